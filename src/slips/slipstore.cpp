/*
 * Writes, cancels, deletes and searches stored slips. saveSlip either inserts a new header under a
 * key from saveWithNextKey, or locks and rewrites an existing header. Both paths go through
 * writeHeader for the header columns and insertLines for the detail rows, so the lines are always
 * written afresh from the SlipRecord. searchQuery builds the list's SQL and fills its bound values
 * in placeholder order.
 */
#include "slipstore.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/orderedsearch.h"
#include "data/recordset.h"
#include "data/textsearch.h"

namespace wb::slips {

namespace {

// The screen's named values are written first; the date, admission date, status and panel columns
// are then set from the record's own fields.
void writeHeader(Recordset& rs, const SlipRecord& slip) {
    for (auto it = slip.values.cbegin(); it != slip.values.cend(); ++it)
        rs.setField(it.key(), it.value());
    rs.setField(QStringLiteral("Slip_date"), slip.slipDate);
    rs.setField(QStringLiteral("admdate"), slip.admDate.isValid() ? QVariant(slip.admDate) : QVariant());
    rs.setField(QStringLiteral("status"), slip.status);
    rs.setField(QStringLiteral("PanelStatus"), slip.panelStatus);
}

// Lines without a service are skipped, and the numbering counts only stored lines: service heads
// "A", "", "B" are stored as Line_no 1 and 2.
void insertLines(Connection& con, qint64 key, const SlipRecord& slip) {
    Recordset rs;
    // A query that matches no row opens an empty recordset with the table's columns, ready for
    // AddNew.
    rs.Open(QStringLiteral("select * from SLIP_DETAIL where 0=1"), con);
    int lineNo = 0;
    for (const SlipLine& line : slip.lines) {
        if (line.service.isEmpty())
            continue;
        rs.AddNew();
        rs.setField(QStringLiteral("Row_no"), key);
        rs.setField(QStringLiteral("Line_no"), ++lineNo);
        rs.setField(QStringLiteral("slip_date"), slip.slipDate);
        rs.setField(QStringLiteral("service"), line.service);
        rs.setField(QStringLiteral("rate_list"),
                    line.rateList.isEmpty() ? QVariant() : QVariant(line.rateList));
        rs.setField(QStringLiteral("test_rate"), line.rate.isEmpty() ? QVariant() : QVariant(line.rate));
        rs.Update();
    }
}

// Locks the slip's row until the end of the transaction (the embedded engine locks the whole file
// when the transaction begins).
QString lockedRow(const Connection& con, const QString& select) {
    // Only the Postgres engine gets "for update"; other engines run the select as it is.
    return con.engine() == Engine::Postgres ? select + QStringLiteral(" for update") : select;
}

} // namespace

QString goneMessage() {
    return QStringLiteral("This slip no longer exists: another desk has deleted it. Nothing was saved.");
}

QString keptMessage() {
    return QStringLiteral("You may not change a saved slip: ask an administrator. Nothing was saved.");
}

qint64 saveSlip(Connection& con, const SlipRecord& slip, const QString& userName, const QDateTime& now) {
    if (slip.key == 0) {
        // The callback writes under the key it is given, with a creation time and user that the
        // update path below does not set itself.
        return saveWithNextKey(con, QStringLiteral("SLIPS_MASTER"), QStringLiteral("Row_no"),
                               [&](qint64 key) {
                                   Recordset rs;
                                   rs.Open(QStringLiteral("select * from SLIPS_MASTER where 0=1"), con);
                                   rs.AddNew();
                                   rs.setField(QStringLiteral("Row_no"), key);
                                   rs.setField(QStringLiteral("Slip_Time"), now);
                                   rs.setField(QStringLiteral("User_Name"), userName);
                                   writeHeader(rs, slip);
                                   rs.Update();
                                   insertLines(con, key, slip);
                               });
    }
    Transaction t(con);
    Recordset rs;
    rs.Open(lockedRow(con, QStringLiteral("select * from SLIPS_MASTER where Row_no = ?")), con, {slip.key});
    // No row means the slip is gone; the throw comes before any write.
    if (rs.RecordCount() < 1)
        throw DbError(goneMessage(), DbError::Kind::NotFound);
    rs.MoveFirst();
    writeHeader(rs, slip);
    rs.Update();
    // The old lines are deleted and the current ones inserted, in the same transaction as the
    // header.
    con.Execute(QStringLiteral("delete from SLIP_DETAIL where Row_no = ?"), {slip.key});
    insertLines(con, slip.key, slip);
    t.commit();
    return slip.key;
}

// Returns whether a row was updated; an empty reason is stored as Null.
bool cancelSlip(Connection& con, qint64 key, const QString& reason) {
    Transaction t(con);
    const int n = con.Execute(
        QStringLiteral("update SLIPS_MASTER set CancelStatus = 'CANCEL', CanResign = ? where Row_no = ?"),
        {reason.isEmpty() ? QVariant() : QVariant(reason), key});
    t.commit();
    return n > 0;
}

bool deleteSlip(Connection& con, qint64 key) {
    Transaction t(con);
    // Lines are deleted before the header. The result counts only header rows, so lines without a
    // header are removed and false is still returned.
    con.Execute(QStringLiteral("delete from SLIP_DETAIL where Row_no = ?"), {key});
    const int n = con.Execute(QStringLiteral("delete from SLIPS_MASTER where Row_no = ?"), {key});
    t.commit();
    return n > 0;
}

QString searchQuery(Connection& con, const QString& criterion, const QString& value, const QDate& date,
                    QVariantList& params) {
    // Bound values are appended to params in the order their placeholders appear in the text built
    // below.
    const Dialect& dialect = con.dialect();
    const QString columns = QStringLiteral("select Row_no,%1 as slipdate,Slip_code,Shift,CancelStatus,p_name,"
                                           "(select doc_name from doc where row_no = opd_doc) as opddoc,"
                                           "(select doc_Name from doc where Row_no = r_doc) as panelList,"
                                           "amount,status,User_Name,Slip_Time from ")
                                .arg(dialect.dateAsDdMmYyyy(QStringLiteral("Slip_date")));
    QString sql = columns + QStringLiteral("SLIPS_MASTER a");
    const auto contains = [&](const QString& column) {
        return TextSearch::contains(con, QStringLiteral("SLIPS_MASTER"), column, value, params,
                                    QStringLiteral("a"));
    };
    // An unknown criterion adds no filter and lists every slip.
    if (criterion == QLatin1String("Patient Name")) {
        sql += QStringLiteral(" where ") + contains(QStringLiteral("p_name"));
    } else if (criterion == QLatin1String("Slip Code")) {
        // A reference that holds the text is never Null: the list's order is then that of the walk of
        // the references' trigrams.
        if (const auto walk = OrderedSearch::walk(
                con, QStringLiteral("SLIPS_MASTER"), QStringLiteral("Slip_code"), value, params,
                QStringLiteral("a"), QStringLiteral("a.Slip_code desc, a.Row_no desc")))
            return columns +
                   QStringLiteral("%1 where %2 order by %3").arg(walk->from, walk->filter, walk->order);
        // The plain contains filter is used only when OrderedSearch offers no walk; a walk's own
        // from, filter and order replace the whole query above.
        sql += QStringLiteral(" where ") + contains(QStringLiteral("Slip_code"));
    } else if (criterion == QLatin1String("Slip Date")) {
        sql += QStringLiteral(" where Slip_date = ?");
        params << date;
    } else if (criterion == QLatin1String("OPD") || criterion == QLatin1String("IPD")) {
        // The status value is appended before contains appends its own, matching the placeholder
        // order.
        params << criterion;
        sql += QStringLiteral(" where status = ") + dialect.textParam() + QStringLiteral(" and ") +
               contains(QStringLiteral("p_name"));
    }
    // Newest reference first; slips without one come last on both engines. The list index has
    // this order, so a screenful is read without sorting the book.
    return sql + QStringLiteral(
                     " order by case when Slip_code is null then 1 else 0 end, Slip_code desc, Row_no desc");
}

} // namespace wb::slips
