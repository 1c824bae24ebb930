/*
 * Two helpers for a test's service head. holdHead re-reads the head's row in Services with the
 * dialect's share lock, so it must be called inside the saving transaction. headFormula builds the
 * report selection formula that matches a head by name.
 */
#include "ratelistrules.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "session/module1.h"

namespace wb::ratelist {

void holdHead(const QVariant& head, const QString& name) {
    Connection& con = *Module1::Con;
    const QVariant found = con.scalar(QStringLiteral("select Row_no from Services where Row_no = ?") +
                                          con.dialect().lockForShare(),
                                      {head});
    // An invalid scalar means no row matched, so the head is gone and the save is refused before
    // anything is written.
    if (!found.isValid())
        throw DbError(QStringLiteral("The service head \"%1\" no longer exists: another desk has deleted it. "
                                     "Nothing was saved.")
                          .arg(name),
                      DbError::Kind::Refused);
}

QString headFormula(const QString& name) {
    // A quote inside a formula text is written as two quotes.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("{Services.S_name} ='") + quoted + QLatin1Char('\'');
}

} // namespace wb::ratelist
