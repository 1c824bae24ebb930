#include "data/connection.h"
#include "data/migrations/migrations.h"
#include "data/valuelist.h"

namespace wb {

Migration migrationV33NameCountsPerTransaction() {
    Migration m{33, QStringLiteral("the server's names list counted once a transaction"), {}, {}};
    // The server's list rewrote a name's count for every patient written: a load of many patients in
    // one transaction left it on hundreds of times its pages, all read by every keystroke. It is made
    // again, compact, in the form that adds a transaction's changes up as it commits.
    m.extra = [](Connection& con) {
        if (con.engine() == Engine::Postgres)
            ValueList::recreate(con, {{QStringLiteral("Patient_Slips"), {QStringLiteral("Pat_name")}}});
    };
    return m;
}

} // namespace wb
