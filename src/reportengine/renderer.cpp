/*
 * Turns a report template into a paged Document of positioned text and rule items. buildQuery
 * derives one SQL statement from the template's fields, tables, filters, groups and order, and
 * formatValue renders each fetched value by its column type. Layouter::run fetches the main rows
 * and reserves room for the page footer. It then emits the report header, the page header, the
 * grouped body and the report footer, cutting a new page whenever a band no longer fits. Subreport
 * rows are fetched once per template and cached. Page-number segments are written as marks and are
 * not measured.
 */
#include "renderer.h"

#include "data/connection.h"

#include <QFontMetricsF>
#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace wb::report {

namespace {

// Accepts a QDate, a QDateTime, or text whose first ten characters are the ISO yyyy-MM-dd part;
// anything else gives an invalid date.
QDate toDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QDateTime toDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    QString s = v.toString();
    // A "yyyy-MM-dd hh:mm:ss" text gets its space at index 10 turned into 'T', so the ISO parser
    // accepts it.
    if (s.size() > 10 && s.at(10) == u' ')
        s[10] = u'T';
    return QDateTime::fromString(s, Qt::ISODate);
}

// Fixed notation with exactly `places` decimals; for example 2.5 with 2 gives "2.50".
QString numberText(double d, int places) {
    return QString::number(d, 'f', places);
}

} // namespace

QString formatValue(const QVariant& v, const Column& column) {
    // Null or invalid values show as empty text, whatever the column type.
    if (!v.isValid() || v.isNull())
        return {};
    switch (column.type) {
    case ColType::Integer: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        // A value that does not convert keeps its raw text instead of showing 0.
        return ok ? QString::number(n) : v.toString();
    }
    case ColType::Decimal:
    case ColType::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Decimal columns use their own scale and Double columns always use 2 places; for example
        // 3.14159 in a Double column gives "3.14".
        return ok ? numberText(d, column.type == ColType::Decimal ? column.scale : 2) : v.toString();
    }
    case ColType::Date: {
        const QDate d = toDate(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    case ColType::Timestamp: {
        const QDateTime d = toDateTime(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : v.toString();
    }
    case ColType::Time: {
        // A Time value may come as a QTime or as ISO text; an unparsable one falls back to its raw
        // text below.
        const QTime t =
            v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString(), Qt::ISODate);
        return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : v.toString();
    }
    case ColType::Text:
        break;
    }
    return v.toString();
}

// The clauses are built in order: select list, tables in the order of t.tables, WHERE, then ORDER
// BY. The bound values collect in the same order as their placeholders.
ReportQuery buildQuery(const ReportTemplate& t) {
    ReportQuery q;
    QStringList select;
    for (const ResolvedField& f : t.fields)
        select << f.sql;
    if (select.isEmpty())
        select << QStringLiteral("1");
    q.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", "));
    for (const TableUse& use : t.tables) {
        switch (use.join) {
        // From and Cross need no ON clause, so `continue` skips the ON builder below, while Inner
        // and Left `break` into it.
        case TableUse::From:
            q.sql += QStringLiteral(" FROM %1 %2").arg(use.table, use.alias);
            continue;
        case TableUse::Cross:
            q.sql += QStringLiteral(" CROSS JOIN %1 %2").arg(use.table, use.alias);
            continue;
        case TableUse::Inner:
            q.sql += QStringLiteral(" JOIN %1 %2 ON ").arg(use.table, use.alias);
            break;
        case TableUse::Left:
            q.sql += QStringLiteral(" LEFT JOIN %1 %2 ON ").arg(use.table, use.alias);
            break;
        case TableUse::Lookup: {
            // At most one row: the match with the lowest key, so no row of the report is repeated.
            const QString inner = use.alias + QStringLiteral("l");
            QStringList match;
            for (const TableUse::Match& m : use.on) {
                // `&use - t.tables.data()` is this table use's index; comparing it with the
                // field's source shows which side of the match belongs to the looked-up table.
                const bool ownFirst = t.fields.at(m.a).source == int(&use - t.tables.data());
                const ResolvedField& own = t.fields.at(ownFirst ? m.a : m.b);
                const ResolvedField& other = t.fields.at(ownFirst ? m.b : m.a);
                // The own side names the inner alias, so the subquery is correlated to the outer
                // row through `other.sql`.
                const QString ownField = QStringLiteral("%1.%2").arg(inner, own.column.name);
                // With a prefix only the first characters are compared; for example prefix 3 gives
                // "substr(al.col, 1, 3) = <other>".
                match << QStringLiteral("%1 = %2").arg(
                    m.prefix > 0 ? QStringLiteral("substr(%1, 1, %2)").arg(ownField).arg(m.prefix) : ownField,
                    other.sql);
            }
            // For table T, alias a and key K this reads "LEFT JOIN T a ON a.K = (SELECT MIN(al.K)
            // FROM T al WHERE ...)". Without a match the subquery is null and the row keeps null
            // lookup fields.
            q.sql += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = (SELECT MIN(%4.%3) FROM %1 %4 WHERE %5)")
                         .arg(use.table, use.alias, use.def->key, inner, match.join(QStringLiteral(" AND ")));
            continue;
        }
        }
        // Inner and Left joins compare the resolved SQL of both fields of each match, joined by
        // AND.
        QStringList on;
        for (const TableUse::Match& m : use.on)
            on << QStringLiteral("%1 = %2").arg(t.fields.at(m.a).sql, t.fields.at(m.b).sql);
        q.sql += on.join(QStringLiteral(" AND "));
    }
    QStringList where;
    // The filter and the record selection each add their SQL and values in the same order, so
    // positional placeholders line up with q.values.
    const SqlFilter filter = translateSelection(t.filter, t, QStringLiteral("Filter of %1").arg(t.where()));
    if (!filter.isEmpty()) {
        where << filter.sql;
        q.values += filter.values;
    }
    const SqlFilter selection = translateSelection(
        t.activeSelection(), t, QStringLiteral("Record selection formula of %1").arg(t.where()));
    if (!selection.isEmpty()) {
        where << selection.sql;
        q.values += selection.values;
    }
    if (!where.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Rows without a value come after the others, in either direction and on both engines.
    QStringList order;
    // Group fields lead the ORDER BY in group order, so a group's rows are adjacent. body and
    // groupEnd rely on this when they compare consecutive rows.
    for (const GroupDef& g : t.groups)
        order << t.fields.at(g.field).sql + QStringLiteral(" NULLS LAST");
    for (const OrderDef& o : t.order)
        order << t.fields.at(o.field).sql +
                     (o.descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS LAST"));
    if (!order.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return q;
}

namespace {

// The rows of a report, one value per field of its template.
struct Rows {
    // At least 1, matching the constant select used when a template has no fields.
    int columns = 1;
    int count = 0;
    QVector<QVariant> cells;
    // Row-major: cell (row, column) sits at row * columns + column, computed in qsizetype.
    const QVariant& at(int row, int column) const { return cells.at(qsizetype(row) * columns + column); }
};

Rows fetch(const ReportTemplate& t, Connection& con) {
    const ReportQuery q = buildQuery(t);
    QSqlQuery query = con.query(q.sql, q.values);
    Rows rows;
    // Must agree with buildQuery's select list: one column per field, or the single constant.
    rows.columns = std::max<int>(1, int(t.fields.size()));
    while (query.next()) {
        for (int c = 0; c < rows.columns; ++c)
            rows.cells.append(query.value(c));
        ++rows.count;
    }
    return rows;
}

// Where a section is drawn: which report, which row, and the rows its summaries count.
struct Context {
    const ReportTemplate* t = nullptr;
    const Rows* rows = nullptr;
    int row = -1; // -1: no row (a report without rows)
    int from = 0; // summaries count rows from..to-1
    int to = 0;
    // What a RecordNumber segment shows: r + 1 for detail and group headers of row r, the row
    // count after it for footers, and 0 for the report header.
    int recordNumber = 0;
};

struct Line {
    double height = 0;
    QVector<TextItem> texts; // y relative to the line's top
    QVector<RuleItem> rules;
};

class Layouter {
public:
    // Margins are converted from millimetres to units, leaving a printable box of left_, top_,
    // width_ and bottom_.
    Layouter(const ReportTemplate& main, Connection& con, const QDateTime& now)
        : main_(main), con_(con), now_(now), doc_(std::make_shared<Document>()) {
        doc_->title = main.title.isEmpty() ? main.fileName : main.title;
        doc_->record = main.record;
        doc_->pageSize = main.pageSize;
        doc_->orientation = main.orientation;
        const QSizeF page = doc_->pageSizeUnits();
        const QMarginsF m = main.marginsMm * kUnitsPerMm;
        left_ = m.left();
        top_ = m.top();
        width_ = page.width() - m.left() - m.right();
        bottom_ = page.height() - m.bottom();
        // Less than an inch of width or height is refused before any row is fetched.
        if (width_ < kUnitsPerInch || bottom_ - top_ < kUnitsPerInch)
            throw ReportError(
                QStringLiteral("The margins of %1 leave no room on the page").arg(main.fileName));
    }

    std::shared_ptr<Document> run() {
        const Rows rows = fetch(main_, con_);
        const int n = rows.count;
        // The whole-report context uses row 0, or -1 (no row) when there are no rows, and
        // summaries over all n rows.
        const Context whole{&main_, &rows, n ? 0 : -1, 0, n, 0};
        // Seeded so that page header and footer lines have a context before any main section is
        // emitted.
        last_ = whole;
        // The footer is measured once with the whole context, and the body may only use the space
        // above it (bodyBottom_).
        double footer = 0;
        for (const LineDef& def : main_.pageFooter.lines)
            footer += layout(def, whole).height;
        bodyBottom_ = bottom_ - footer;
        if (bodyBottom_ - top_ < kUnitsPerInch)
            throw ReportError(
                QStringLiteral("The page footer of %1 leaves no room on the page").arg(main_.fileName));

        startPage();
        // pageHeaderOn_ is still false, so the first page shows the report header first and then
        // the page header, emitted by hand next.
        emitSection(main_.reportHeader, whole);
        pageHeaderOn_ = true;
        pageHeader();
        body(main_, rows);
        // The report footer uses the last row, n - 1; with no rows that is -1, so its fields show
        // empty.
        emitSection(main_.reportFooter, Context{&main_, &rows, n - 1, 0, n, n});
        finishPage();
        return doc_;
    }

private:
    // ---- pages

    void startPage() {
        // Each new page starts at the top margin with no body; once the page header is on, it
        // repeats here.
        doc_->pages.append(Page());
        y_ = top_;
        pageHasBody_ = false;
        if (pageHeaderOn_)
            pageHeader();
    }

    // Uses last_, the context of the latest main-template section, so header fields show the row
    // being printed; subreport lines are skipped here and in the footer.
    void pageHeader() {
        for (const LineDef& def : main_.pageHeader.lines) {
            if (def.kind != LineDef::Subreport)
                put(layout(def, last_));
        }
    }

    // The footer is laid out again with the current last_ and placed so that its last line ends at
    // bottom_.
    void finishPage() {
        QVector<Line> lines;
        double height = 0;
        for (const LineDef& def : main_.pageFooter.lines) {
            if (def.kind == LineDef::Subreport)
                continue;
            lines.append(layout(def, last_));
            height += lines.last().height;
        }
        y_ = bottom_ - height;
        for (const Line& line : lines)
            put(line);
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // Line items are stored relative to the line's top; they are shifted down by y_ and y_ then
    // advances by the line's height.
    void put(const Line& line) {
        Page& page = doc_->pages.last();
        for (TextItem item : line.texts) {
            item.pos.ry() += y_;
            page.texts.append(item);
        }
        for (RuleItem rule : line.rules) {
            rule.line.translate(0, y_);
            page.rules.append(rule);
        }
        y_ += line.height;
    }

    // Keeps the lines of one section together on a page when they fit on one.
    void place(const QVector<Line>& band) {
        double height = 0;
        for (const Line& line : band)
            height += line.height;
        if (band.isEmpty())
            return;
        // A band that does not fit moves whole to a new page, for example with y_ 80, height 30
        // and bodyBottom_ 100. A band taller than a page then breaks line by line below.
        if (y_ + height > bodyBottom_ && pageHasBody_)
            newPage();
        for (const Line& line : band) {
            // pageHasBody_ lets the first body line of a page be placed even when it overflows, so
            // an oversized line cannot cause endless new pages.
            if (y_ + line.height > bodyBottom_ && pageHasBody_)
                newPage();
            put(line);
            pageHasBody_ = true;
        }
    }

    // ---- sections

    void emitSection(const SectionDef& section, const Context& ctx) {
        // An empty section emits nothing and leaves last_ unchanged.
        if (section.isEmpty())
            return;
        // Only main-template contexts update last_, so subreport rows never reach the page header
        // or footer.
        if (ctx.t == &main_)
            last_ = ctx;
        QVector<Line> band;
        for (const LineDef& def : section.lines) {
            // The lines gathered so far are placed before the subreport output, keeping the
            // section's order, and a new band starts after it.
            if (def.kind == LineDef::Subreport) {
                place(band);
                band.clear();
                subreport(*ctx.t->subreport(def.subreport));
                continue;
            }
            band.append(layout(def, ctx));
        }
        place(band);
    }

    void body(const ReportTemplate& t, const Rows& rows) {
        const int n = rows.count;
        const int groups = int(t.groups.size());
        QVector<int> start(groups, 0);
        for (int r = 0; r < n; ++r) {
            // changed is the outermost group level whose field differs from the previous row;
            // `groups` means none changed, so no group sections are emitted.
            int changed = groups;
            if (r == 0) {
                changed = 0;
            } else {
                for (int g = 0; g < groups; ++g) {
                    const int f = t.groups.at(g).field;
                    if (rows.at(r, f) != rows.at(r - 1, f)) {
                        changed = g;
                        break;
                    }
                }
                // Footers close innermost first, each showing the group's last row (r - 1) and
                // summing rows start[g]..r-1.
                for (int g = groups - 1; g >= changed; --g)
                    emitSection(t.groups.at(g).footer, Context{&t, &rows, r - 1, start[g], r, r});
            }
            // Headers open from `changed` inwards, and their summaries look ahead to the group's
            // end. For groups A and B with rows (1,x), (1,y), (2,y): row 1 closes and opens B, and
            // row 2 closes B then A and opens A then B.
            for (int g = changed; g < groups; ++g) {
                start[g] = r;
                emitSection(t.groups.at(g).header, Context{&t, &rows, r, r, groupEnd(t, rows, g, r), r + 1});
            }
            // Detail summaries span all rows of the template, not only the current group.
            emitSection(t.detail, Context{&t, &rows, r, 0, n, r + 1});
        }
        // After the last row every open group closes, innermost first; with no rows no group
        // section is emitted at all.
        if (n > 0) {
            for (int g = groups - 1; g >= 0; --g)
                emitSection(t.groups.at(g).footer, Context{&t, &rows, n - 1, start[g], n, n});
        }
    }

    // Returns the first row after `first` whose field differs at any level from 0 to `level`, or
    // rows.count when none does.
    static int groupEnd(const ReportTemplate& t, const Rows& rows, int level, int first) {
        int r = first + 1;
        for (; r < rows.count; ++r) {
            for (int g = 0; g <= level; ++g) {
                const int f = t.groups.at(g).field;
                if (rows.at(r, f) != rows.at(first, f))
                    return r;
            }
        }
        return r;
    }

    // The query depends only on the template, so each appearance of the same subreport shows the
    // same cached rows.
    void subreport(const ReportTemplate& sub) {
        auto it = subRows_.find(&sub);
        if (it == subRows_.end())
            it = subRows_.insert(&sub, fetch(sub, con_));
        const Rows& rows = it.value();
        const int n = rows.count;
        emitSection(sub.reportHeader, Context{&sub, &rows, n ? 0 : -1, 0, n, 0});
        body(sub, rows);
        emitSection(sub.reportFooter, Context{&sub, &rows, n - 1, 0, n, n});
    }

    // ---- lines

    struct FontEntry {
        QString key;
        QFontMetricsF metrics;
    };

    int font(const ReportTemplate& t, const LineStyle& style) {
        // A subreport takes its family and size from its parent, so it prints in the main report's
        // font.
        const ReportTemplate& owner = t.parent ? *t.parent : t;
        // Ten pixels per point, scaled and at least 10; for example size 9 with scale 1 gives 90.
        const int pixels = std::max(10, int(std::lround(owner.fontSize * 10 * style.scale)));
        const QString key = QStringLiteral("%1|%2|%3%4%5")
                                .arg(owner.fontFamily)
                                .arg(pixels)
                                .arg(int(style.bold))
                                .arg(int(style.italic))
                                .arg(int(style.underline));
        // Equal keys reuse the same index. A new font is appended to doc_->fonts and fonts_
        // together, so an index means the same font in both.
        for (int i = 0; i < int(fonts_.size()); ++i) {
            if (fonts_.at(i).key == key)
                return i;
        }
        QFont f(owner.fontFamily);
        f.setPixelSize(pixels);
        f.setBold(style.bold);
        f.setItalic(style.italic);
        f.setUnderline(style.underline);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        doc_->fonts.append(f);
        fonts_.push_back(FontEntry{key, QFontMetricsF(f)});
        return int(fonts_.size() - 1);
    }

    Line layout(const LineDef& def, const Context& ctx) {
        Line line;
        // Listing lines are dropped when main_.record is set, and suppressible lines when blank;
        // the returned line has height 0.
        if ((def.style.listing && !main_.record.isEmpty()) || (def.style.suppressBlank && blank(def, ctx)))
            return line; // left out: takes no room

        // Space and Rule lines use the default style, so their height follows only the template's
        // font size.
        const int fi =
            font(*ctx.t, def.kind == LineDef::Space || def.kind == LineDef::Rule ? LineStyle() : def.style);
        const QFontMetricsF& fm = fonts_.at(fi).metrics;
        const double spacing = fm.lineSpacing();
        switch (def.kind) {
        case LineDef::Space:
            // amount counts line spacings; for example 2 leaves two lines of space.
            line.height = spacing * def.amount;
            return line;
        case LineDef::Rule: {
            // The pen is amount * 10 units thick, and the rule is drawn at mid-height of a
            // half-line-plus-pen band.
            const double pen = def.amount * 10;
            line.height = spacing * 0.5 + pen;
            const double y = line.height / 2;
            line.rules.append(RuleItem{QLineF(left_, y, left_ + width_, y), pen});
            return line;
        }
        case LineDef::Text: {
            const int align = def.style.align ? def.style.align : int(Qt::AlignLeft);
            // A Text line is one cell across the full width and always wraps.
            const int count =
                cell(line, def.cells.at(0), ctx, fi, left_, width_, align, true, def.style.zero);
            line.height = spacing * count;
            return line;
        }
        case LineDef::Row: {
            int lines = 1;
            double x = left_;
            const int cells = int(def.cells.size());
            for (int i = 0; i < cells; ++i) {
                double fraction = def.columns.at(i);
                // The last cell absorbs any column fractions left without cells; for example
                // columns .2 .3 .5 with two cells give the second cell .8.
                if (i == cells - 1) {
                    for (int j = i + 1; j < def.columns.size(); ++j)
                        fraction += def.columns.at(j);
                }
                const double w = fraction * width_;
                const int align = def.style.align ? def.style.align : def.aligns.value(i, Qt::AlignLeft);
                // Each side is padded by an eighth of the column, at most 20 units.
                const double pad = std::min(20.0, w / 8);
                // The row is as tall as its tallest cell.
                lines = std::max(lines, cell(line, def.cells.at(i), ctx, fi, x + pad, w - 2 * pad, align,
                                             def.style.wrap, def.style.zero));
                x += w;
            }
            line.height = spacing * lines;
            return line;
        }
        case LineDef::Subreport:
            break;
        }
        return line;
    }

    // Lays out one cell's text in [x, x + w); returns the number of lines it takes.
    int cell(Line& line, const TextDef& content, const Context& ctx, int fi, double x, double w, int align,
             bool wrap, bool zero) {
        const QFontMetricsF& fm = fonts_.at(fi).metrics;
        const double ascent = fm.ascent();
        QString s = text(content, ctx, zero);
        // Text with page marks is stored whole with its box width and alignment, and is not
        // measured, wrapped or elided here.
        if (content.pageMarks) {
            TextItem item;
            item.pos = QPointF(x, ascent);
            item.width = w;
            item.text = s;
            item.font = quint16(fi);
            item.align = quint8(align);
            item.pageMarks = true;
            line.texts.append(item);
            return 1;
        }
        QStringList parts;
        if (wrap) {
            parts = wrapLines(s, fm, w);
        } else {
            // Without wrapping, newlines become spaces so the cell stays one line.
            s.replace(u'\n', u' ');
            parts << s;
        }
        for (int i = 0; i < parts.size(); ++i) {
            QString part = parts.at(i);
            // An empty part draws nothing but still counts as a line in the result.
            if (part.isEmpty())
                continue;
            double advance = fm.horizontalAdvance(part);
            // A part still too wide is cut with a trailing ellipsis to fit w.
            if (advance > w) {
                part = fm.elidedText(part, Qt::ElideRight, w);
                advance = fm.horizontalAdvance(part);
            }
            double px = x;
            if (align == Qt::AlignRight)
                px = x + w - advance;
            else if (align == Qt::AlignHCenter)
                px = x + (w - advance) / 2;
            TextItem item;
            // The baseline of part i sits at ascent + i * lineSpacing from the line's top.
            item.pos = QPointF(px, ascent + i * fm.lineSpacing());
            item.text = part;
            item.font = quint16(fi);
            line.texts.append(item);
        }
        // An empty cell still takes one line.
        return std::max<int>(1, int(parts.size()));
    }

    // Splits on newlines, then fills each line greedily word by word, and splits a single word
    // wider than `width` by characters.
    static QStringList wrapLines(const QString& text, const QFontMetricsF& fm, double width) {
        QStringList out;
        for (const QString& paragraph : text.split(u'\n')) {
            if (fm.horizontalAdvance(paragraph) <= width) {
                out << paragraph;
                continue;
            }
            QString line;
            for (const QString& word : paragraph.split(u' ')) {
                const QString candidate = line.isEmpty() ? word : line + u' ' + word;
                if (fm.horizontalAdvance(candidate) <= width) {
                    line = candidate;
                    continue;
                }
                if (!line.isEmpty())
                    out << line;
                QString rest = word;
                // Cuts the longest prefix that fits, down to one character, and repeats on the
                // rest; the final remainder starts the next line.
                while (rest.size() > 1 && fm.horizontalAdvance(rest) > width) {
                    qsizetype k = rest.size() - 1;
                    while (k > 1 && fm.horizontalAdvance(rest.left(k)) > width)
                        --k;
                    out << rest.left(k);
                    rest = rest.mid(k);
                }
                line = rest;
            }
            // The paragraph's last line is always added, so an empty paragraph gives an empty
            // part.
            out << line;
        }
        return out;
    }

    // ---- values

    // Whether a line shows fields and every one of them is empty.
    bool blank(const LineDef& def, const Context& ctx) const {
        // Only field, formula and parameter segments count; a line with none of them is never
        // blank and is kept.
        int fields = 0;
        for (const TextDef& cell : def.cells) {
            for (const Segment& s : cell.segments) {
                QString value;
                if (s.kind == Segment::Field)
                    value = field(s, ctx, false);
                else if (s.kind == Segment::Formula)
                    value = formula(*ctx.t->formula(s.text), ctx);
                else if (s.kind == Segment::Parameter)
                    value = parameter(*ctx.t, s.text);
                else
                    continue;
                ++fields;
                if (!value.trimmed().isEmpty())
                    return false;
            }
        }
        return fields > 0;
    }

    // A field of the current row; with `zero`, a number field without a value shows as zero.
    static QString field(const Segment& s, const Context& ctx, bool zero) {
        const Column& column = ctx.t->fields.at(s.field).column;
        QVariant v = ctx.row >= 0 ? ctx.rows->at(ctx.row, s.field) : QVariant();
        const bool number = kindOf(column.type) == ValueKind::Number;
        // With zero, a null number field shows as 0.
        if (zero && number && (!v.isValid() || v.isNull()))
            v = 0;
        // Explicit places override the column format; for example places 1 with 2.345 gives "2.3".
        if (s.places >= 0 && number && v.isValid() && !v.isNull())
            return numberText(v.toDouble(), s.places);
        QString shown = formatValue(v, column);
        // shortest trims trailing zeros and a bare point: "12.50" becomes "12.5" and "3.00"
        // becomes "3".
        if (s.shortest && number && shown.contains(u'.')) {
            while (shown.endsWith(u'0'))
                shown.chop(1);
            if (shown.endsWith(u'.'))
                shown.chop(1);
        }
        return shown;
    }

    QString text(const TextDef& content, const Context& ctx, bool zero = false) const {
        QString out;
        for (const Segment& s : content.segments) {
            switch (s.kind) {
            case Segment::Literal:
                out += s.text;
                break;
            case Segment::Field:
                out += field(s, ctx, zero);
                break;
            case Segment::Formula:
                out += formula(*ctx.t->formula(s.text), ctx);
                break;
            case Segment::Parameter:
                out += parameter(*ctx.t, s.text);
                break;
            case Segment::PageNumber:
                out += kPageNumberMark;
                break;
            case Segment::TotalPages:
                out += kPageCountMark;
                break;
            case Segment::PrintDate:
                out += now_.date().toString(QStringLiteral("dd/MM/yyyy"));
                break;
            case Segment::PrintTime:
                out += now_.time().toString(QStringLiteral("hh:mm"));
                break;
            case Segment::RecordNumber:
                out += QString::number(ctx.recordNumber);
                break;
            case Segment::Title:
                out += main_.title;
                break;
            case Segment::Count:
                // Count is the size of the summary range, nulls included, unlike CountOf, which
                // counts only values.
                out += QString::number(ctx.to - ctx.from);
                break;
            // Every remaining kind is a summary over the context's rows.
            default:
                out += summary(s, ctx);
                break;
            }
        }
        return out;
    }

    QString formula(const FormulaDef& def, const Context& ctx) const {
        QString out;
        for (const DisplayTerm& term : def.terms) {
            switch (term.kind) {
            case DisplayTerm::Literal:
                out += term.text;
                break;
            case DisplayTerm::Field:
                // Without a row, field terms add nothing.
                if (ctx.row >= 0)
                    out += formatValue(ctx.rows->at(ctx.row, term.fieldIndex), term.field.column);
                break;
            case DisplayTerm::Parameter:
                out += parameter(*ctx.t, term.text);
                break;
            }
        }
        return out;
    }

    static QString parameter(const ReportTemplate& t, const QString& name) {
        const ParameterDecl* p = t.parameter(name);
        // A missing or null parameter shows as empty text.
        if (!p || p->value.isNull())
            return {};
        if (p->value.typeId() == QMetaType::QDate)
            return p->value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return p->value.toString();
    }

    static QString summary(const Segment& s, const Context& ctx) {
        const Column& column = ctx.t->fields.at(s.field).column;
        const bool numeric = kindOf(column.type) == ValueKind::Number;
        int count = 0;
        double sum = 0;
        qlonglong whole = 0;
        QVariant best;
        // Nulls are skipped by every summary, so count is the number of non-null values.
        for (int r = ctx.from; r < ctx.to; ++r) {
            const QVariant& v = ctx.rows->at(r, s.field);
            if (v.isNull())
                continue;
            ++count;
            if (s.kind == Segment::Sum || s.kind == Segment::Average) {
                sum += v.toDouble();
                // Both sums are kept: Integer columns show the whole-number sum and the others the
                // double sum.
                whole += v.toLongLong();
            } else if (s.kind == Segment::Minimum || s.kind == Segment::Maximum) {
                if (!best.isValid()) {
                    best = v;
                    continue;
                }
                // Numbers compare by value and others by text.
                const bool less = numeric ? v.toDouble() < best.toDouble() : v.toString() < best.toString();
                const bool greater =
                    numeric ? v.toDouble() > best.toDouble() : v.toString() > best.toString();
                if ((s.kind == Segment::Minimum && less) || (s.kind == Segment::Maximum && greater))
                    best = v;
            }
        }
        switch (s.kind) {
        case Segment::CountOf:
            return QString::number(count);
        case Segment::Sum:
            if (column.type == ColType::Integer)
                return QString::number(whole);
            return numberText(sum, column.type == ColType::Decimal ? column.scale : 2);
        case Segment::Average:
            // The average of no values is empty, and it shows at least 2 places; for example scale
            // 4 gives 4 and scale 0 gives 2.
            if (count == 0)
                return {};
            return numberText(sum / count, std::max(2, column.type == ColType::Decimal ? column.scale : 2));
        // Minimum and Maximum show the best value; with no values it stays invalid and shows as
        // empty text.
        default:
            return formatValue(best, column);
        }
    }

    const ReportTemplate& main_;
    Connection& con_;
    QDateTime now_;
    std::shared_ptr<Document> doc_;
    // Measured metrics, indexed the same as doc_->fonts.
    std::vector<FontEntry> fonts_;
    // Rows of each subreport template, fetched on first use.
    QHash<const ReportTemplate*, Rows> subRows_;
    // Context of the latest main-template section, used for page headers and footers.
    Context last_;
    double left_ = 0, top_ = 0, width_ = 0, bottom_ = 0, bodyBottom_ = 0;
    // Top of the next line on the current page, in units.
    double y_ = 0;
    // Whether the current page has a body line yet; this decides whether an overflowing band
    // starts a new page.
    bool pageHasBody_ = false;
    // Stays false until the report header is out, so startPage does not draw a page header before
    // it.
    bool pageHeaderOn_ = false;
};

} // namespace

std::shared_ptr<Document> renderReport(const ReportTemplate& t, Connection& con, const QDateTime& now) {
    // Lays out from t.root() and returns the document of that one run.
    return Layouter(t.root(), con, now).run();
}

} // namespace wb::report
