#include "data/migrations/migrations.h"

namespace wb {

Migration migrationV30SlipReferences() {
    Migration m{30, QStringLiteral("the slips' references searched in their list's order"), {}, {}};
    // The slip list is ordered by reference, newest first (ties by the key, newest first too), and
    // searched on it: the references' trigrams are walked in that order, as the patient codes are.
    OrderedSearchColumn references{QStringLiteral("SLIPS_MASTER"), QStringLiteral("Slip_code"),
                                   QStringLiteral("Row_no")};
    references.keyDescending = true;
    m.orderedSearches = {references};
    return m;
}

} // namespace wb
