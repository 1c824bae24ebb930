#include "data/connection.h"
#include "data/migrations/migrations.h"

namespace wb {

Migration migrationV31AdmissionsByRegistration() {
    Migration m{
        31, QStringLiteral("the admissions' list by name also in the admission list's order"), {}, {}};
    m.extra = [](Connection& con) {
        // The admission list (by registration number, newest first) searched by patient name walks
        // the admissions' list by name in that order and tests each name in this index; the rows of
        // its key order (the observation list and the admission search by name) are the list's own.
        con.Execute(
            con.engine() == Engine::Postgres
                ? QStringLiteral("CREATE INDEX Addmission_by_name_reg ON Addmission_by_name (Reg_no DESC, "
                                 "Row_no) INCLUDE (Pat_name)")
                : QStringLiteral("CREATE INDEX Addmission_by_name_reg ON Addmission_by_name (Reg_no DESC, "
                                 "Row_no, Pat_name)"));
    };
    return m;
}

} // namespace wb
