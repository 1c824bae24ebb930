#include "admissionsbyname.h"

#include "connection.h"
#include "textsearch.h"
#include "valuelist.h"

namespace wb::AdmissionsByName {

QString from(Connection& con) {
    return con.engine() == Engine::Sqlite
               ? QStringLiteral("Addmission_by_name n join Addmission a on a.Row_no = n.Row_no")
               : QStringLiteral("Addmission_by_name n cross join lateral (select * from Addmission x "
                                "where x.Row_no = n.Row_no offset 0) a");
}

QString nameContains(Connection& con, const QString& text, QVariantList& params) {
    const QString table = QStringLiteral("Patient_Slips");
    const QString column = QStringLiteral("Pat_name");
    const auto listed = ValueList::count(con, table, column, text);
    if (listed ? TextSearch::manyListed(listed->matching, listed->rows)
               : TextSearch::manyMatches(con, table, column, text, TextSearch::CoveredReach)) {
        // Each walked name is tested in the few names that hold the text, where the names are listed.
        if (listed) {
            const QString walked =
                ValueList::walkedFilter(con, table, column, QStringLiteral("n."), text, params);
            if (!walked.isEmpty())
                return walked;
        }
        params << likeContains(text);
        return con.dialect().containsCI(QStringLiteral("n.Pat_name"));
    }
    // The names that hold the text are those of the patients that do.
    const QString patients = listed
                                 ? ValueList::filter(con, table, column, QStringLiteral("p."), text, params)
                                 : TextSearch::found(con, table, column, text, params, QStringLiteral("p"));
    return QStringLiteral("n.Pat_name IN (select p.Pat_name from Patient_Slips p where %1)").arg(patients);
}

} // namespace wb::AdmissionsByName
