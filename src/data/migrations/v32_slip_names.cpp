#include "data/connection.h"
#include "data/migrations/migrations.h"

namespace wb {

Migration migrationV32SlipNames() {
    Migration m{32,
                QStringLiteral("the slips' patient names listed by value, and held by the slip list's index"),
                {},
                {}};
    m.extra = [](Connection& con) {
        // A name many slips hold is found by walking the slip list in its order, each name tested in
        // the list's index: the slip row is read only for the slips listed.
        con.Execute(QStringLiteral("DROP INDEX SLIPS_MASTER_list"));
        con.Execute(
            con.engine() == Engine::Postgres
                ? QStringLiteral("CREATE INDEX SLIPS_MASTER_list ON SLIPS_MASTER ((case when Slip_code "
                                 "is null then 1 else 0 end), Slip_code desc, Row_no desc) INCLUDE (p_name)")
                : QStringLiteral("CREATE INDEX SLIPS_MASTER_list ON SLIPS_MASTER ((case when Slip_code "
                                 "is null then 1 else 0 end), Slip_code desc, Row_no desc, p_name)"));
    };
    // The slips' names are the patients' names: a few thousand, most of them common words. A part of a
    // name is tested in their list, and the slips of the names that hold it read through the name's
    // index, as the patient register's are.
    m.valueLists = {{QStringLiteral("SLIPS_MASTER"), {QStringLiteral("p_name")}}};
    return m;
}

} // namespace wb
