/*
 * Shows a query's rows in a table view, either held whole or read in pages of PageSize rows.
 * bindQuery reads the first page; fetchMore and ensureRow read later ones by keyset, after the
 * order values of the last row read. Those values arrive as extra trailing columns that dropOrder
 * cuts off. hold stamps each page's use and empties the least recently used pages beyond
 * HeldPages, and row() reads an emptied page again from the order values saved before its first
 * row. Every edit first calls materialise, which reads everything and drops the query. readFirst
 * may wait for a background read that supersede abandons.
 */
#include "flexmodel.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "flexgrid.h"
#include "msgbox.h"
#include "typingwait.h"

#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <stdexcept>

namespace wb::ui {

FlexModel::~FlexModel() {
    supersede();
}

int FlexModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlexModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant FlexModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    try {
        return cell(index.row(), index.column());
    } catch (const std::exception& e) {
        // Called from the view's painting, outside any handler: the page shows empty (it is not
        // read again for every cell), and the user is told once the view is done.
        hold(index.row() / PageSize);
        const QString text =
            QStringLiteral("The list could not be read: %1").arg(QString::fromUtf8(e.what()));
        QTimer::singleShot(0, [text] { MsgBox(text, vbCritical); });
        return {};
    }
}

QVariant FlexModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return header(section);
}

Qt::ItemFlags FlexModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FlexModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && source_.more;
}

void FlexModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !source_.more)
        return;
    try {
        readPages(1, true);
    } catch (const std::exception& e) {
        // Called from the view's scrolling, outside any handler: stop reading and tell the user
        // once the view is done, so the list never looks complete when it is not.
        source_.more = false;
        const QString text =
            QStringLiteral("The rest of the list could not be read: %1").arg(QString::fromUtf8(e.what()));
        QTimer::singleShot(0, [text] { MsgBox(text, vbCritical); });
    }
}

int FlexModel::totalRows() const {
    if (!source_.more)
        return static_cast<int>(rows_.size());
    // The count query runs once and is cached; the larger of it and the rows read wins, so a count
    // of 230 with 250 rows read gives 250.
    if (source_.total < 0)
        source_.total = source_.con->scalar(source_.query.count(), source_.query.params()).toLongLong();
    return static_cast<int>(qMax<qint64>(source_.total, rows_.size()));
}

bool FlexModel::ensureRow(int row) {
    while (row >= rows_.size() && source_.more) {
        // Reads enough pages to reach row, between 1 and HeldPages at a time. Were PageSize 100,
        // with 200 rows read and row 450 asked, (450 + 100 - 200) / 100 = 3 pages bring rows 200
        // to 499.
        const int pages = (row + PageSize - static_cast<int>(rows_.size())) / PageSize;
        readPages(qBound(1, pages, HeldPages), true);
    }
    return row >= 0 && row < rows_.size();
}

const FlexModel::Row& FlexModel::row(int r) const {
    if (source_.con) {
        const int page = r / PageSize;
        // A used stamp of 0 means hold emptied the page, so it is read again before its row is
        // returned.
        if (source_.used.at(page) == 0)
            readAgain(page);
        hold(page);
    }
    return rows_.at(r);
}

QVector<FlexModel::Row> FlexModel::readRows(const Row& after, int offset, int count) const {
    const PagedQuery& query = source_.query;
    QVariantList params;
    Recordset page;
    page.Open(offset == 0 ? query.first(count, params) : query.after(after, offset, count, params),
              *source_.con, params);
    QVector<Row> rows = page.takeRows();
    // The rows whose first order term is Null, when they follow the rows with a value and are read apart.
    if (offset > 0 && rows.size() < count) {
        const QString rest = query.afterNulls(after, count - static_cast<int>(rows.size()), params);
        if (!rest.isEmpty()) {
            Recordset nulls;
            nulls.Open(rest, *source_.con, params);
            rows += nulls.takeRows();
        }
    }
    return rows;
}

// For each row that starts a page, records the order values of the row before it (the incoming
// `last` for the first row), so that readAgain can start there. It then strips the key columns.
void FlexModel::dropOrder(QVector<Row>& rows, int first, Row& last, QVector<Row>* starts) const {
    // Two rows that tie on the whole order could be listed twice or never at a page's edge: the
    // list is refused before any of its rows is taken.
    const int keys = source_.query.keyCount();
    for (int i = 0; i < rows.size(); ++i) {
        Row& line = rows[i];
        if (starts && (first + i) % PageSize == 0)
            *starts << last;
        const int fields = static_cast<int>(line.size()) - keys;
        if (keys > 0) {
            Row order = line.mid(fields);
            // Rows arrive in query order, so a tie shows as two equal neighbours; only neighbours
            // are compared.
            if (order == last)
                throw std::logic_error("The list's order is not total: end it with the key.");
            last = std::move(order);
        }
        // A row with fewer fields than the columns shows empty cells.
        line.resize(qMin(fields, cols_));
        // The first resize drops fields beyond cols_ and the second pads to cols_, so every row
        // ends with exactly cols_ values.
        line.resize(cols_);
    }
}

int FlexModel::readPages(int pages, bool notify) {
    const int first = static_cast<int>(rows_.size()); // whole pages, while more remain
    const int count = pages * PageSize;
    QVector<Row> rows = readRows(source_.last, first, count);
    Row last = source_.last;
    QVector<Row> starts;
    dropOrder(rows, first, last, &starts);
    const int read = static_cast<int>(rows.size());
    // A short read ends the list; a full one leaves more on, and the next read may return none.
    if (read < count)
        source_.more = false;
    if (read == 0)
        return 0;
    source_.last = std::move(last);
    source_.starts += starts;
    source_.used.resize(source_.starts.size());
    if (notify)
        beginInsertRows({}, first, first + read - 1);
    for (Row& line : rows)
        rows_.append(std::move(line));
    // Every new page is stamped, which may empty the least recently used older pages.
    for (int page = first / PageSize; page < source_.starts.size(); ++page)
        hold(page);
    if (notify)
        endInsertRows();
    return read;
}

void FlexModel::readAgain(int page) const {
    const int first = page * PageSize;
    // The last page may be partial: were PageSize 100 with 250 rows, page 2 rereads 50 rows.
    const int count = qMin(PageSize, static_cast<int>(rows_.size()) - first);
    Row last = source_.starts.at(page);
    QVector<Row> rows = readRows(last, first, count);
    dropOrder(rows, first, last, nullptr);
    // Rows deleted since the page was first read leave its end empty.
    for (int i = 0; i < count; ++i)
        rows_[first + i] = i < rows.size() ? std::move(rows[i]) : Row(cols_);
    hold(page);
}

// used[page] holds the clock value of the page's last use, or 0 when its rows are emptied; held
// counts the nonzero stamps.
void FlexModel::hold(int page) const {
    if (!source_.con)
        return; // every row is held
    if (source_.used[page] == 0)
        ++source_.held;
    source_.used[page] = ++source_.clock;
    // While materialise sets holdAll, nothing is emptied, so the whole list can be gathered.
    while (source_.held > HeldPages && !source_.holdAll) {
        int oldest = -1;
        for (int p = 0; p < source_.used.size(); ++p)
            if (source_.used[p] != 0 && (oldest < 0 || source_.used[p] < source_.used[oldest]))
                oldest = p;
        const int end = qMin((oldest + 1) * PageSize, static_cast<int>(rows_.size()));
        for (int r = oldest * PageSize; r < end; ++r)
            rows_[r] = Row();
        source_.used[oldest] = 0;
        --source_.held;
    }
}

// Rereads every emptied page and reads the rest HeldPages at a time. It then clears the source, so
// the rows in memory are the whole list and later holds do nothing.
void FlexModel::materialise() {
    if (!source_.con)
        return;
    source_.holdAll = true;
    for (int page = 0; page < source_.used.size(); ++page)
        if (source_.used[page] == 0)
            readAgain(page);
    while (source_.more)
        readPages(HeldPages, true);
    source_ = Source{};
}

void FlexModel::setColumnFormat(int col, CellFormat format) {
    if (formats_.size() <= col)
        formats_.resize(col + 1);
    formats_[col] = format;
    // Only the existing rows of a column within cols_ are repainted; a format for a later column
    // waits until that column exists.
    if (col < cols_ && !rows_.isEmpty())
        emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::DisplayRole});
}

QString FlexModel::cell(int r, int col) const {
    const Row& values = row(r);
    if (col >= values.size())
        return {};
    const CellFormat format = col < formats_.size() ? formats_.at(col) : nullptr;
    return format ? format(values.at(col)) : FlexGrid::cellText(values.at(col));
}

QString FlexModel::header(int col) const {
    return col < headers_.size() ? headers_.at(col) : QString();
}

void FlexModel::setCell(int row, int col, const QString& text) {
    // Materialising first means the edit lands in a row that is never emptied and read again from
    // the database.
    supersede();
    materialise();
    QVector<QVariant>& r = rows_[row];
    if (r.size() <= col)
        r.resize(cols_);
    r[col] = text;
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void FlexModel::setHeader(int col, const QString& text) {
    if (col < headers_.size() && headers_.at(col) == text)
        return;
    if (headers_.size() <= col)
        headers_.resize(cols_);
    headers_[col] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void FlexModel::setRowCount(int count) {
    supersede();
    materialise();
    const int now = rowCount();
    if (count > now) {
        beginInsertRows({}, now, count - 1);
        rows_.resize(count);
        endInsertRows();
    } else if (count < now) {
        beginRemoveRows({}, count, now - 1);
        rows_.resize(count);
        endRemoveRows();
    }
}

// Shrinking trims the headers and any longer rows; growing leaves rows short, and cell() shows
// their new cells empty.
void FlexModel::setColumnCount(int count) {
    supersede();
    materialise();
    if (count > cols_) {
        beginInsertColumns({}, cols_, count - 1);
        cols_ = count;
        endInsertColumns();
    } else if (count < cols_) {
        beginRemoveColumns({}, count, cols_ - 1);
        cols_ = count;
        headers_ = headers_.mid(0, count);
        for (QVector<QVariant>& r : rows_)
            if (r.size() > count)
                r.resize(count);
        endRemoveColumns();
    }
}

void FlexModel::clearTexts() {
    supersede();
    // totalRows may run the count query once; the padding keeps the row count of the whole list.
    if (source_.more) {
        // Rows not read yet are cleared without reading them.
        const int total = totalRows();
        if (total > rows_.size()) {
            beginInsertRows({}, static_cast<int>(rows_.size()), total - 1);
            rows_.resize(total);
            endInsertRows();
        }
    }
    source_ = Source{};
    headers_.clear();
    for (QVector<QVariant>& r : rows_)
        r.clear();
    if (cols_ > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (!rows_.isEmpty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1), {Qt::DisplayRole});
    }
}

void FlexModel::replace(const Recordset& rs) {
    supersede();
    // take works on this copy, since rs is const.
    Recordset rows(rs);
    beginResetModel();
    source_ = Source{};
    take(rows);
    endResetModel();
}

void FlexModel::take(Recordset& rs, const QStringList& captions) {
    // Trailing key columns are not shown: 7 fields with 2 order keys give 5 columns.
    cols_ = rs.fieldCount() - source_.query.keyCount();
    headers_ = rs.fieldNames().mid(0, cols_);
    for (int c = 0; c < cols_ && c < captions.size(); ++c)
        if (!captions.at(c).isEmpty())
            headers_[c] = captions.at(c);
    QVector<Row> rows = rs.takeRows();
    Row last;
    QVector<Row> starts;
    dropOrder(rows, 0, last, &starts);
    rows_ = std::move(rows);
    if (!source_.con)
        return;
    source_.last = std::move(last);
    source_.starts = std::move(starts);
    source_.used.resize(source_.starts.size());
    if (!rows_.isEmpty())
        hold(0);
}

int FlexModel::bindQuery(Connection& con, const QString& sql, const QVariantList& params,
                         const QStringList& captions) {
    PagedQuery query(sql, params, con.engine());
    QVariantList values;
    const QString firstPage = query.first(PageSize, values);
    Recordset first = readFirst(con, firstPage, values);
    const int read = first.RecordCount();
    const bool more = read == PageSize;
    // Without an order that ends in its key, later pages could not be read after the last row, so
    // a list longer than a page is refused before the model changes.
    if (more && !query.ordered())
        throw std::logic_error("A paged list needs an order that ends with its key.");
    beginResetModel();
    source_ = Source{&con, std::move(query), more};
    try {
        take(first, captions);
    } catch (...) {
        source_ = Source{};
        rows_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
    return read;
}

Recordset FlexModel::readFirst(Connection& con, const QString& sql, const QVariantList& params) {
    supersede();
    // A background read is used only when typingTarget and inHandler hold and the connection
    // offers a reader; otherwise the read blocks.
    BackgroundReader* reader = typingTarget() && inHandler() ? con.backgroundReader() : nullptr;
    if (!reader) {
        Recordset rs;
        rs.Open(sql, con, params);
        return rs;
    }
    QEventLoop loop;
    Waiting waiting{reader, reader->start(sql, params, [&loop] { loop.quit(); }), &loop};
    waiting_ = &waiting;
    // The nested loop runs until the read's callback quits it or supersede does.
    waitLettingTypingThrough(loop);
    // A newer read may already have replaced waiting_, so only this call's own entry is cleared.
    if (waiting_ == &waiting)
        waiting_ = nullptr;
    const bool finished = waiting.read->finished();
    reader->abandon(waiting.read); // no call of `done` after this: the loop is gone
    // A stale or unfinished read throws Superseded, so the caller never uses old rows.
    if (waiting.stale || !finished)
        throw Superseded{};
    return waiting.read->take();
}

// Marks the awaited read stale, abandons it and quits its loop, so that readFirst throws
// Superseded; it is called before the rows are replaced or edited.
void FlexModel::supersede() {
    if (!waiting_)
        return;
    waiting_->stale = true;
    waiting_->reader->abandon(waiting_->read);
    waiting_->loop->quit();
    waiting_ = nullptr;
}

} // namespace wb::ui
