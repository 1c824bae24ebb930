#include "data/migrations/migrations.h"

namespace wb {

Migration migrationV29CertificateSearches() {
    Migration m{29, QStringLiteral("search indexes of the certificates' searched columns"), {}, {}};
    // The certificate windows search their serial and registration numbers and the mothers' names as
    // the user types: a text that few certificates hold is found through the index, not by reading
    // every certificate.
    m.searchIndexes = {
        {QStringLiteral("Brith_Certificate"), {QStringLiteral("mother_name"), QStringLiteral("reg_no")}},
        {QStringLiteral("Death_Certificate"), {QStringLiteral("Ser_no"), QStringLiteral("Add_no")}},
        {QStringLiteral("Discharge_Certificate"), {QStringLiteral("Ser_No"), QStringLiteral("Reg_No")}},
    };
    return m;
}

} // namespace wb
