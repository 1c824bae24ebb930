/*
 * Gathers every schema step into the single list Schema::migrations() returns, in the order
 * written, which runs from version 1 upward with some version numbers not present.
 */
#include "migrations/migrations.h"

namespace wb {

const QList<Migration>& Schema::migrations() {
    // Built once, on the first call, and kept for the program's life; returning a reference lets a
    // step such as version 27's walk this same list during its own work.
    static const QList<Migration> all = {
        migrationV1Users(),
        migrationV2Patients(),
        migrationV3Doctors(),
        migrationV4Services(),
        migrationV5Staff(),
        migrationV6ShiftCompany(),
        migrationV7Admissions(),
        migrationV8Slips(),
        migrationV9Certificates(),
        migrationV12AccountReports(),
        migrationV13SearchIndexes(),
        migrationV14RegistrationNumbers(),
        migrationV15SearchCase(),
        migrationV16ShortSearch(),
        migrationV17ListOrders(),
        migrationV18MissingPatients(),
        migrationV19OrderedSearch(),
        migrationV20WalkedColumns(),
        migrationV21CoveredOrders(),
        migrationV22NameStatistics(),
        migrationV23AdmissionsByName(),
        migrationV24NameValues(),
        migrationV25FoldedValues(),
        migrationV27EmptiedLists(),
        migrationV29CertificateSearches(),
        migrationV30SlipReferences(),
        migrationV31AdmissionsByRegistration(),
        migrationV32SlipNames(),
        migrationV33NameCountsPerTransaction(),
    };
    return all;
}

} // namespace wb
