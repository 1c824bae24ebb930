#include "data/connection.h"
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
    m.extra = [](Connection& con) {
        // On the embedded engine each listing's order has an index that also holds the numbers it is
        // searched by: a text many certificates hold is tested there as the listing is walked, and a
        // certificate (a wide row) read only when it is listed. The server reads each walked row.
        if (con.engine() != Engine::Sqlite)
            return;
        for (const auto& [index, table, columns] :
             {std::tuple{"Death_Certificate_list", "Death_Certificate", "Add_no, Row_no, Ser_no"},
              {"Discharge_Certificate_list", "Discharge_Certificate", "Pat_name, Row_no, Ser_No, Reg_No"},
              {"Brith_Certificate_list", "Brith_Certificate", "mother_name, row_no, reg_no"}}) {
            con.Execute(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
            con.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(QLatin1String(index), QLatin1String(table), QLatin1String(columns)));
        }
        con.Execute(QStringLiteral("DROP INDEX IF EXISTS brith_certificate_mother")); // its first column only
    };
    return m;
}

} // namespace wb
