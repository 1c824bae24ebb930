/*
 * Turns the text of a report template into a ReportTemplate tree: a main template that owns its
 * subreports, field list, formulas, parameters, sections and groups. Reader does this in two
 * passes. split cuts the text into blocks of "key = value" lines and keeps each subreport's blocks
 * apart. build then fills one template at a time, in a fixed order, so that settings, tables,
 * parameters and formulas already exist when the sections refer to them. Every field that a
 * template reads is registered once through ReportTemplate::addField, and later parts of the
 * template refer to it by index. Errors are thrown as ReportError and carry the file name and line
 * number.
 */
#include "reporttemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace wb::report {

// The returned lookup gives the table from Schema::table, or nullptr when that table is missing or
// flagged embeddedOnly, so templates can never name such a table.
TableLookup schemaLookup() {
    // The embedded database's logins (password hashes) are never a report's data.
    return [](const QString& name) -> const Table* {
        const Table* t = Schema::table(name);
        return t && !t->embeddedOnly ? t : nullptr;
    };
}

namespace {

// Matches the column name case-insensitively and returns a pointer into table.columns, which stays
// valid as long as that Table does.
const Column* findColumn(const Table& table, const QString& name) {
    for (const Column& c : table.columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

} // namespace

// ---- ReportTemplate

ResolvedField ReportTemplate::field(const QString& table, const QString& fieldName) const {
    // Resolves "Table.Field" against the tables this template reads. table is compared with each
    // use's name, which is its alias if one was given, and not with the schema name. For example,
    // "from = Customers as Buyer" makes Buyer.Name resolve while Customers.Name does not.
    for (int i = 0; i < tables.size(); ++i) {
        const TableUse& use = tables.at(i);
        if (use.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const Column* column = findColumn(*use.def, fieldName);
        if (!column)
            throw ReportError(QStringLiteral("the table %1 has no field %2").arg(use.table, fieldName));
        ResolvedField f;
        // The SQL form uses the generated alias, such as "t1.Name". The display form uses the name
        // written in the template, such as "Buyer.Name". Column names come from the schema, so
        // their case is normalised.
        f.sql = use.alias + u'.' + column->name;
        f.display = use.name + u'.' + column->name;
        f.column = *column;
        // source is the index of the TableUse in tables. Lookup joins use it to tell which side of
        // a condition belongs to the joined table.
        f.source = i;
        return f;
    }
    // When no table matches, two errors are possible: a known table that the report does not read,
    // which lists the tables it does read, or a table that does not exist at all.
    QStringList names;
    for (const TableUse& use : tables)
        names << use.name;
    if (lookup && lookup(table)) {
        throw ReportError(QStringLiteral("the report does not read the table %1 (it reads %2)")
                              .arg(table, names.join(QStringLiteral(", "))));
    }
    throw ReportError(QStringLiteral("there is no table %1").arg(table));
}

// Parameters live only on the root template, so a subreport's lookups find the main report's
// declarations. Names match case-insensitively.
const ParameterDecl* ReportTemplate::parameter(const QString& paramName) const {
    const ReportTemplate& main = root();
    for (const ParameterDecl& p : main.parameters) {
        if (p.name.compare(paramName, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// Deduplicates by the SQL expression, so the same column read twice through one alias keeps a
// single index. The same column through two aliases gets two entries. The returned index is what
// segments, groups, order items and join conditions store.
int ReportTemplate::addField(const ResolvedField& f) {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).sql == f.sql)
            return i;
    }
    fields.append(f);
    return int(fields.size() - 1);
}

// Returns a non-owning pointer into formulas. The unique_ptr keeps the address fixed when more
// formulas are appended.
FormulaDef* ReportTemplate::formula(const QString& formulaName) const {
    for (const auto& f : formulas) {
        if (f->name.compare(formulaName, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

// Matches subreport names case-insensitively. The main template's subreports are all created
// before any section is built, so section lines can check them.
ReportTemplate* ReportTemplate::subreport(const QString& subName) const {
    for (const auto& s : subreports) {
        if (s->name.compare(subName, Qt::CaseInsensitive) == 0)
            return s.get();
    }
    return nullptr;
}

// The main template has an empty name and is described by its file name. A subreport is described
// as "file, subreport Name", using the root's file name.
QString ReportTemplate::where() const {
    if (name.isEmpty())
        return fileName;
    return QStringLiteral("%1, subreport %2").arg(root().fileName, name);
}

// Compiles the text before changing def. If compilation throws, def keeps its old text and terms,
// though fields already added by this call stay in the field list.
void ReportTemplate::setFormulaText(FormulaDef& def, const QString& text) {
    QVector<DisplayTerm> terms =
        compileDisplayFormula(text, *this, QStringLiteral("Formula field %1 of %2").arg(def.name, where()));
    for (DisplayTerm& term : terms) {
        // Each field term is registered in this template's field list, and its index is stored so
        // the compiled terms can refer to the fetched columns by position.
        if (term.kind == DisplayTerm::Field)
            term.fieldIndex = addField(term.field);
    }
    def.text = text;
    def.terms = terms;
}

// ---- Reading a template

namespace {

// A line inside a block. hasValue tells "key =" (empty value) apart from a line with no "=", such
// as "rule".
struct RawLine {
    int lineNo = 0;
    QString left;  // before "=" (or the whole line), trimmed
    QString value; // after "=", trimmed
    bool hasValue = false;
};

// A block header such as "[Group Header Orders.Customer]" gives kind "group header" and arg
// "Orders.Customer". Other headers keep the whole lowered header as kind and leave arg empty.
struct RawBlock {
    int lineNo = 0;
    QString kind; // lower case, single blanks
    QString arg;  // the rest of the header as written
    QVector<RawLine> lines;
};

// name is empty for the main template. lineNo is the line of the [subreport ...] header, or 0 for
// the main template.
struct RawTemplate {
    QString name;
    int lineNo = 0;
    QVector<RawBlock> blocks;
};

// Collapses inner whitespace and lowers case, so "Inner   Join" compares equal to "inner join".
QString simplifiedLower(const QString& s) {
    return s.simplified().toLower();
}

// Holds the state shared by both passes: the raw blocks of the main template and of each
// subreport, plus the [report] column widths and alignments of each template, which section blocks
// later use as their defaults.
class Reader {
public:
    Reader(const QString& fileName, const TableLookup& lookup) : fileName_(fileName), lookup_(lookup) {}

    // Subreport templates are created and attached before anything is built. That way a "subreport
    // = Name" line in the main template's sections can already find them. The main template is
    // built first, then each subreport in file order.
    std::unique_ptr<ReportTemplate> read(const QString& text) {
        split(text);
        auto main = std::make_unique<ReportTemplate>();
        main->fileName = fileName_;
        main->lookup = lookup_;
        for (const RawTemplate& raw : subs_) {
            auto sub = std::make_unique<ReportTemplate>();
            sub->fileName = fileName_;
            sub->name = raw.name;
            // The parent link ties each subreport to the main template, so root-based lookups
            // (file name, parameters, default columns) reach the main one.
            sub->parent = main.get();
            sub->lookup = lookup_;
            main->subreports.push_back(std::move(sub));
        }
        build(*main, mainRaw_);
        for (qsizetype i = 0; i < subs_.size(); ++i)
            build(*main->subreports.at(std::size_t(i)), subs_.at(i));
        return main;
    }

private:
    [[noreturn]] void fail(int lineNo, const QString& message) const {
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(fileName_).arg(lineNo).arg(message));
    }

    // First pass: blocks and their lines; subreports apart.
    void split(const QString& text) {
        // Splitting only on '\n' and then trimming also drops a trailing '\r', so CRLF files read
        // the same. Line numbers count from 1 and include blank and comment lines.
        const QStringList lines = text.split(u'\n');
        RawTemplate* current = &mainRaw_;
        RawBlock* block = nullptr;
        for (int i = 0; i < lines.size(); ++i) {
            const int lineNo = i + 1;
            QString line = lines.at(i).trimmed();
            // A '#' starts a comment only as the first character after trimming. Inside a value it
            // is kept.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[')) {
                if (!line.endsWith(u']'))
                    fail(lineNo, QStringLiteral("a block name is written between [ and ]"));
                // The header is kept as written, for names and arguments. Its simplified
                // lower-case form decides the block kind.
                const QString header = line.mid(1, line.size() - 2).trimmed();
                const QString lower = simplifiedLower(header);
                if (lower.startsWith(QStringLiteral("subreport "))) {
                    // Only the main template may open a subreport. A nested [subreport ...] is
                    // rejected rather than silently closing the open one.
                    if (current != &mainRaw_)
                        fail(lineNo, QStringLiteral("a subreport cannot hold another subreport "
                                                    "(close the first one with [end subreport])"));
                    RawTemplate sub;
                    // The name is everything after the first blank of the trimmed header. It must
                    // then be a single identifier, so "[subreport A B]" fails.
                    sub.name = header.mid(header.indexOf(u' ')).trimmed();
                    sub.lineNo = lineNo;
                    static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                    if (!id.match(sub.name).hasMatch())
                        fail(lineNo,
                             QStringLiteral("a subreport's name is one word of letters, digits and _"));
                    // Subreport names must be unique case-insensitively, because subreport() looks
                    // them up that way.
                    for (const RawTemplate& other : subs_) {
                        if (other.name.compare(sub.name, Qt::CaseInsensitive) == 0)
                            fail(lineNo, QStringLiteral("there is already a subreport %1").arg(sub.name));
                    }
                    subs_.append(sub);
                    // current points into subs_. This is safe because the next append to subs_
                    // only happens after [end subreport] has pointed current back at mainRaw_.
                    current = &subs_.last();
                    // Resetting block means a content line right after a subreport header, before
                    // any [block], is an error and cannot fall into the previous block.
                    block = nullptr;
                    continue;
                }
                if (lower == u"end subreport") {
                    if (current == &mainRaw_)
                        fail(lineNo, QStringLiteral("[end subreport] without [subreport ...]"));
                    current = &mainRaw_;
                    block = nullptr;
                    continue;
                }
                RawBlock b;
                b.lineNo = lineNo;
                static const QStringList twoWords = {QStringLiteral("group header"),
                                                     QStringLiteral("group footer")};
                b.kind = lower;
                // For group headers and footers, the kind is cut to the two words and the rest
                // becomes arg. "[group header]" with no field keeps the kind "group header" and an
                // empty arg, which resolveField later rejects.
                for (const QString& k : twoWords) {
                    if (lower.startsWith(k + u' ')) {
                        b.kind = k;
                        b.arg = header.simplified().mid(k.size() + 1);
                    }
                }
                current->blocks.append(b);
                // block points at the last block of current. It is replaced whenever a new block
                // is appended, so it never refers to an element that moved.
                block = &current->blocks.last();
                continue;
            }
            if (!block)
                fail(lineNo, QStringLiteral("this line stands before the first [block]"));
            RawLine raw;
            raw.lineNo = lineNo;
            // The line splits at the first '=' only, so "join = Codes on Codes.Id = Orders.CodeId"
            // gives left "join" and value "Codes on Codes.Id = Orders.CodeId".
            const int eq = int(line.indexOf(u'='));
            if (eq >= 0) {
                raw.left = line.left(eq).trimmed();
                raw.value = line.mid(eq + 1).trimmed();
                raw.hasValue = true;
            } else {
                raw.left = line;
            }
            block->lines.append(raw);
        }
        // An unclosed subreport is reported at the last line of the file.
        if (current != &mainRaw_)
            fail(int(lines.size()),
                 QStringLiteral("the subreport %1 is not closed with [end subreport]").arg(current->name));
    }

    // Second pass: one template (the main one or a subreport).
    void build(ReportTemplate& t, const RawTemplate& raw) {
        // Subreports are the templates with a non-empty name. This is how the checks below tell
        // them apart from the main template.
        const bool isSub = !t.name.isEmpty();
        static const QStringList order = {QStringLiteral("report"), QStringLiteral("parameters"),
                                          QStringLiteral("data"), QStringLiteral("formulas")};
        // Settings, parameters, data and formulas first: the sections use them.
        for (const QString& kind : order) {
            // Each kind is processed across all blocks before the next kind, so a [formulas] block
            // written before [data] still sees the tables. Several blocks of one kind are read in
            // file order.
            for (const RawBlock& b : raw.blocks) {
                if (b.kind != kind)
                    continue;
                if (kind == u"report")
                    reportBlock(t, b);
                else if (kind == u"data")
                    dataBlock(t, b);
                else if (kind == u"parameters") {
                    if (isSub)
                        fail(b.lineNo, QStringLiteral("a subreport uses the parameters of the main report"));
                    parametersBlock(t, b);
                } else
                    formulasBlock(t, b);
            }
        }
        if (t.tables.isEmpty()) {
            fail(raw.lineNo ? raw.lineNo : 1,
                 QStringLiteral("the %1 names no table: add a [data] block with \"from = Table\"")
                     .arg(isSub ? QStringLiteral("subreport %1").arg(t.name) : QStringLiteral("report")));
        }
        // Second loop: every block that is not a settings kind is a section, handled in file
        // order. Several blocks naming the same section append their lines to it.
        for (const RawBlock& b : raw.blocks) {
            if (order.contains(b.kind))
                continue;
            SectionDef* section = nullptr;
            if (b.kind == u"report header")
                section = &t.reportHeader;
            else if (b.kind == u"report footer")
                section = &t.reportFooter;
            else if (b.kind == u"detail")
                section = &t.detail;
            else if (b.kind == u"page header" || b.kind == u"page footer") {
                if (isSub)
                    fail(b.lineNo, QStringLiteral("a subreport has no page header or footer"));
                section = b.kind == u"page header" ? &t.pageHeader : &t.pageFooter;
            } else if (b.kind == u"group header" || b.kind == u"group footer") {
                // A group header and footer on the same field share one GroupDef. Groups are
                // created in the order their first block appears.
                GroupDef& g = group(t, b);
                section = b.kind == u"group header" ? &g.header : &g.footer;
            } else {
                fail(b.lineNo, QStringLiteral("unknown block [%1]").arg(b.kind));
            }
            // Page sections are flagged so that they cannot show a subreport.
            sectionBlock(t, b, *section, b.kind.startsWith(QStringLiteral("page ")));
        }
    }

    // Each line sets one value on the template, and a later line overrides an earlier one. Unknown
    // keys fail rather than being ignored.
    void reportBlock(ReportTemplate& t, const RawBlock& b) {
        for (const RawLine& l : b.lines) {
            const QString key = simplifiedLower(l.left);
            const QString v = l.value;
            if (key == u"title") {
                t.title = v;
            } else if (key == u"page") {
                static const QList<QPair<QString, QPageSize::PageSizeId>> sizes = {
                    {QStringLiteral("a4"), QPageSize::A4},
                    {QStringLiteral("a5"), QPageSize::A5},
                    {QStringLiteral("a3"), QPageSize::A3},
                    {QStringLiteral("letter"), QPageSize::Letter},
                    {QStringLiteral("legal"), QPageSize::Legal}};
                bool found = false;
                for (const auto& [n, id] : sizes) {
                    // Page sizes match case-insensitively by name, for example "Letter" or "a4".
                    if (n == v.toLower()) {
                        t.pageSize = QPageSize(id);
                        found = true;
                    }
                }
                if (!found)
                    fail(l.lineNo, QStringLiteral("page is A4, A5, A3, Letter or Legal"));
            } else if (key == u"orientation") {
                if (v.toLower() == u"portrait")
                    t.orientation = QPageLayout::Portrait;
                else if (v.toLower() == u"landscape")
                    t.orientation = QPageLayout::Landscape;
                else
                    fail(l.lineNo, QStringLiteral("orientation is portrait or landscape"));
            } else if (key == u"margins") {
                // numbers rejects negative values. For example "margins = 10 15 20 25" means top
                // 10, right 15, bottom 20 and left 25. QMarginsF takes left, top, right, bottom,
                // so it receives 25, 10, 15, 20.
                const QVector<double> m = numbers(l, QStringLiteral("margins"));
                if (m.size() == 1)
                    t.marginsMm = QMarginsF(m[0], m[0], m[0], m[0]);
                else if (m.size() == 4)
                    t.marginsMm = QMarginsF(m[3], m[0], m[1], m[2]);
                else
                    fail(l.lineNo, QStringLiteral("margins are one number of millimetres, or four: "
                                                  "top right bottom left"));
            } else if (key == u"font") {
                if (v.isEmpty())
                    fail(l.lineNo, QStringLiteral("font names a font family"));
                t.fontFamily = v;
            } else if (key == u"size") {
                const QVector<double> s = numbers(l, QStringLiteral("size"));
                if (s.size() != 1 || s[0] < 4 || s[0] > 72)
                    fail(l.lineNo, QStringLiteral("size is the font size in points, from 4 to 72"));
                t.fontSize = s[0];
            } else if (key == u"columns") {
                // The widths are only stored here, per template. sectionBlock reads them as the
                // default column layout for that template's rows.
                baseColumns_[&t] = columnWidths(l);
            } else if (key == u"align") {
                baseAligns_[&t] = alignments(l);
            } else {
                fail(l.lineNo, QStringLiteral("[report] has no setting \"%1\"").arg(l.left));
            }
        }
    }

    // Splits on any run of blanks or commas, so "10, 20 30" gives three numbers. An empty value
    // gives an empty vector, and each caller decides whether that is allowed.
    QVector<double> numbers(const RawLine& l, const QString& what) const {
        QVector<double> out;
        const QStringList parts =
            l.value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        for (const QString& p : parts) {
            bool ok = false;
            const double d = p.toDouble(&ok);
            if (!ok || d < 0)
                fail(l.lineNo, QStringLiteral("%1 takes numbers, not \"%2\"").arg(what, p));
            out.append(d);
        }
        return out;
    }

    // Widths are relative and normalised to fractions of the line. For example "columns = 20 50
    // 30" totals 100 and becomes 0.2, 0.5 and 0.3.
    QVector<double> columnWidths(const RawLine& l) const {
        const QVector<double> widths = numbers(l, QStringLiteral("columns"));
        double total = 0;
        for (double w : widths)
            total += w;
        if (widths.isEmpty() || total <= 0)
            fail(l.lineNo,
                 QStringLiteral("columns lists the columns' widths, for example: columns = 20 50 30"));
        QVector<double> out;
        for (double w : widths)
            out.append(w / total);
        return out;
    }

    // An empty value gives no alignments. Rows then carry an empty aligns list.
    QVector<int> alignments(const RawLine& l) const {
        QVector<int> out;
        for (const QString& a :
             l.value.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
            const int align = alignment(a);
            if (!align)
                fail(l.lineNo, QStringLiteral("align takes left, center or right, not \"%1\"").arg(a));
            out.append(align);
        }
        return out;
    }

    // Returns 0 for an unknown word. The Qt flags are all non-zero, so 0 can serve as "not an
    // alignment" for callers.
    static int alignment(const QString& word) {
        const QString w = word.toLower();
        if (w == u"left")
            return Qt::AlignLeft;
        if (w == u"center" || w == u"centre")
            return Qt::AlignHCenter;
        if (w == u"right")
            return Qt::AlignRight;
        return 0;
    }

    // "Table" or "Table as Alias"
    TableUse tableUse(ReportTemplate& t, const QString& text, int lineNo) {
        // The table and alias must be identifiers, and "as" is matched in any case. The table name
        // is resolved through lookup_, so tables that the lookup hides read as nonexistent.
        static const QRegularExpression re(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+as\\s+([A-Za-z_][A-Za-z0-9_]*))?$"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(text.trimmed());
        if (!m.hasMatch())
            fail(lineNo, QStringLiteral("a table is written Table or Table as Name, not \"%1\"").arg(text));
        const Table* def = lookup_ ? lookup_(m.captured(1)) : nullptr;
        if (!def)
            fail(lineNo, QStringLiteral("there is no table %1").arg(m.captured(1)));
        TableUse use;
        use.def = def;
        // table keeps the schema's spelling. name is what fields are written with: the alias if
        // given, otherwise the schema name.
        use.table = def->name;
        use.name = m.captured(2).isEmpty() ? def->name : m.captured(2);
        // The alias comes from the table's position: the "from" table is t0 and each join the next
        // number. SQL therefore never depends on the names written in the template.
        use.alias = QStringLiteral("t%1").arg(t.tables.size());
        // Reading one table twice needs a second name, because field() resolves by name and would
        // otherwise always find the first one.
        for (const TableUse& other : t.tables) {
            if (other.name.compare(use.name, Qt::CaseInsensitive) == 0)
                fail(lineNo, QStringLiteral("the report reads %1 twice: give the second one a name "
                                            "(join = %2 as OtherName ...)")
                                 .arg(use.name, def->name));
        }
        return use;
    }

    // Accepts "{Table.Field}" or "Table.Field", with blanks allowed around the dot. A ReportError
    // from field() is re-thrown with this line number.
    int resolveField(ReportTemplate& t, QString text, int lineNo) {
        text = text.trimmed();
        if (text.startsWith(u'{') && text.endsWith(u'}'))
            text = text.mid(1, text.size() - 2).trimmed();
        static const QRegularExpression re(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*([A-Za-z_][A-Za-z0-9_]*)$"));
        const auto m = re.match(text);
        if (!m.hasMatch())
            fail(lineNo, QStringLiteral("a field is written {Table.Field}, not \"%1\"").arg(text));
        try {
            return t.addField(t.field(m.captured(1), m.captured(2)));
        } catch (const ReportError& e) {
            fail(lineNo, e.text());
        }
    }

    void dataBlock(ReportTemplate& t, const RawBlock& b) {
        // Filter and selection text are checked only after the whole block is read, because a join
        // written after them may add tables that they refer to.
        QVector<QPair<RawLine, QString>> formulas; // checked once every table is known
        for (const RawLine& l : b.lines) {
            const QString key = simplifiedLower(l.left);
            if (key == u"from") {
                // Only one "from" per template. Every other table must come in through a join or
                // lookup line.
                if (!t.tables.isEmpty())
                    fail(l.lineNo,
                         QStringLiteral("the report has one \"from\" table; add the others with join"));
                t.tables.append(tableUse(t, l.value, l.lineNo));
            } else if (key == u"join" || key == u"inner join" || key == u"left join" ||
                       key == u"cross join" || key == u"lookup") {
                if (t.tables.isEmpty())
                    fail(l.lineNo, QStringLiteral("\"from\" comes before the joins"));
                join(t, key, l);
            } else if (key == u"filter") {
                t.filter = l.value;
                formulas.append({l, QStringLiteral("Filter")});
            } else if (key == u"selection") {
                t.defaultSelection = l.value;
                formulas.append({l, QStringLiteral("Selection formula")});
            } else if (key == u"order") {
                // Each comma-separated item may end in asc or desc, in any case. For example
                // "order = Orders.Date desc, Buyer.Name" gives a descending then an ascending key.
                // Without a suffix an item keeps the OrderDef default.
                for (const QString& part : l.value.split(u',', Qt::SkipEmptyParts)) {
                    QString item = part.trimmed();
                    OrderDef o;
                    static const QRegularExpression dir(QStringLiteral("\\s+(asc|desc)$"),
                                                        QRegularExpression::CaseInsensitiveOption);
                    const auto m = dir.match(item);
                    if (m.hasMatch()) {
                        o.descending = m.captured(1).toLower() == u"desc";
                        item = item.left(m.capturedStart()).trimmed();
                    }
                    o.field = resolveField(t, item, l.lineNo);
                    t.order.append(o);
                }
            } else {
                fail(l.lineNo, QStringLiteral("[data] has no setting \"%1\"").arg(l.left));
            }
        }
        for (const auto& [line, what] : formulas)
            checkFormula(t, line, what);
    }

    // Checks the text by translating it against this template's tables. The context string names
    // the formula kind, template and line for any error it raises.
    static void checkFormula(ReportTemplate& t, const RawLine& l, const QString& what) {
        translateSelection(l.value, t, QStringLiteral("%1 of %2, line %3").arg(what, t.where()).arg(l.lineNo),
                           true);
    }

    // Parses "Table [as Name] [on A.f = B.g [and ...]]". The join kind follows from the key and
    // from whether an "on" part is present.
    void join(ReportTemplate& t, const QString& key, const RawLine& l) {
        static const QRegularExpression onRe(QStringLiteral("\\s+on\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto m = onRe.match(l.value);
        const QString tablePart = m.hasMatch() ? l.value.left(m.capturedStart()) : l.value;
        TableUse use = tableUse(t, tablePart, l.lineNo);
        if (key == u"lookup") {
            use.join = TableUse::Lookup;
            if (!m.hasMatch())
                fail(l.lineNo, QStringLiteral("a lookup needs \"on Table.Field = Table.Field\""));
            if (use.def->key.isEmpty())
                fail(l.lineNo,
                     QStringLiteral("a lookup reads a table with a key; %1 has none").arg(use.table));
        } else if (key == u"left join")
            use.join = TableUse::Left;
        else if (key == u"cross join" || !m.hasMatch())
            use.join = TableUse::Cross;
        else
            use.join = TableUse::Inner;
        if (key == u"cross join" && m.hasMatch())
            fail(l.lineNo, QStringLiteral("a cross join has no \"on\""));
        if (key == u"left join" && !m.hasMatch())
            fail(l.lineNo, QStringLiteral("a left join needs \"on Table.Field = Table.Field\""));
        // The table is appended before its condition is resolved, so the condition can name the
        // table being joined.
        t.tables.append(use);
        if (!m.hasMatch())
            return;
        const QString condition = l.value.mid(m.capturedEnd());
        static const QRegularExpression andRe(QStringLiteral("\\s+and\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
        // In a lookup, one side may compare only the first characters of a field: left(Table.Field, n).
        static const QRegularExpression leftRe(
            QStringLiteral("^\\s*left\\s*\\(\\s*([^,]+?)\\s*,\\s*(\\d+)\\s*\\)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        // Conditions are split on " and ". Each part must have exactly one '=', so a value holding
        // another '=' fails.
        for (const QString& part : condition.split(andRe)) {
            QStringList sides = part.split(u'=');
            if (sides.size() != 2)
                fail(l.lineNo, QStringLiteral("a join is written on Table.Field = Table.Field [and ...]"));
            int prefix = 0;
            int prefixed = -1;
            // At most one side may be written left(Table.Field, n) with n at least 1, and only in
            // a lookup. For example, "lookup = Codes on left(Codes.Code, 3) = Orders.Ref" compares
            // the first three characters of Codes.Code with Orders.Ref.
            for (int i = 0; i < 2; ++i) {
                const auto left = leftRe.match(sides[i]);
                if (!left.hasMatch())
                    continue;
                if (use.join != TableUse::Lookup || prefixed >= 0 || left.captured(2).toInt() < 1)
                    fail(l.lineNo, QStringLiteral("left(Table.Field, n) compares the first n characters of a "
                                                  "lookup's own field, on one side only"));
                prefix = left.captured(2).toInt();
                prefixed = i;
                sides[i] = left.captured(1);
            }
            const int a = resolveField(t, sides[0], l.lineNo);
            const int b = resolveField(t, sides[1], l.lineNo);
            // Both sides must have the same kind of value. Because the kinds are equal past this
            // point, checking field a below for Text covers the prefixed side too.
            if (kindOf(t.fields[a].column.type) != kindOf(t.fields[b].column.type))
                fail(l.lineNo, QStringLiteral("%1 and %2 hold different kinds of values")
                                   .arg(t.fields[a].display, t.fields[b].display));
            if (use.join == TableUse::Lookup) {
                const int own = int(t.tables.size() - 1);
                // Exactly one side of each lookup condition must come from the lookup's own table,
                // which is the last one appended. The other side must come from an earlier table.
                // A condition with both sides, or neither, on it fails.
                if ((t.fields[a].source == own) == (t.fields[b].source == own))
                    fail(l.lineNo, QStringLiteral("a lookup compares a field of %1 with a field of the "
                                                  "tables before it")
                                       .arg(use.name));
                if (prefixed >= 0 && (t.fields[prefixed == 0 ? a : b].source != own ||
                                      kindOf(t.fields[a].column.type) != ValueKind::Text))
                    fail(l.lineNo,
                         QStringLiteral("left(Table.Field, n) takes a text field of %1").arg(use.name));
            }
            // The condition is stored as the two field indices plus the prefix length, where 0
            // means the whole value.
            t.tables.last().on.append({a, b, prefix});
        }
    }

    // Each line is "Name = type" or "Name = type, default". For example "Limit = number, 10"
    // declares a number with default 10. Only the main template reaches here, and duplicate names
    // fail case-insensitively.
    void parametersBlock(ReportTemplate& t, const RawBlock& b) {
        for (const RawLine& l : b.lines) {
            static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!id.match(l.left).hasMatch() || !l.hasValue)
                fail(l.lineNo, QStringLiteral("a parameter is written Name = date, number or text"));
            if (t.parameter(l.left))
                fail(l.lineNo, QStringLiteral("the parameter %1 is declared twice").arg(l.left));
            const int comma = int(l.value.indexOf(u','));
            // The type is the text before the first comma. The rest, if there is a comma, is
            // parsed as the default value for that kind.
            const QString type = (comma < 0 ? l.value : l.value.left(comma)).trimmed().toLower();
            ParameterDecl p;
            p.name = l.left;
            if (type == u"date")
                p.kind = ValueKind::Date;
            else if (type == u"number")
                p.kind = ValueKind::Number;
            else if (type == u"text")
                p.kind = ValueKind::Text;
            else
                fail(l.lineNo, QStringLiteral("a parameter is a date, a number or a text"));
            if (comma >= 0) {
                try {
                    p.value = parameterValue(l.value.mid(comma + 1).trimmed(), p.kind, p.name);
                } catch (const ReportError& e) {
                    fail(l.lineNo, e.text());
                }
            }
            t.parameters.push_back(p);
        }
    }

    // Each formula is compiled as it is declared. The formula is added to the list only after
    // compiling, so its own name is not yet known while it is compiled. Compile errors come as
    // FormulaError and are re-thrown with the line number.
    void formulasBlock(ReportTemplate& t, const RawBlock& b) {
        for (const RawLine& l : b.lines) {
            static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!id.match(l.left).hasMatch() || !l.hasValue)
                fail(l.lineNo, QStringLiteral("a formula field is written Name = \"text\""));
            if (t.formula(l.left))
                fail(l.lineNo, QStringLiteral("the formula field %1 is declared twice").arg(l.left));
            auto def = std::make_unique<FormulaDef>();
            def->name = l.left;
            try {
                t.setFormulaText(*def, l.value);
            } catch (const FormulaError& e) {
                fail(l.lineNo, e.text());
            }
            t.formulas.push_back(std::move(def));
        }
    }

    // Returns the existing group for the field if there is one, so a header and footer on
    // Orders.Customer share one group. The reference points into t.groups and is valid only until
    // the next group is appended.
    GroupDef& group(ReportTemplate& t, const RawBlock& b) {
        const int f = resolveField(t, b.arg, b.lineNo);
        for (GroupDef& g : t.groups) {
            if (g.field == f)
                return g;
        }
        GroupDef g;
        g.field = f;
        g.display = t.fields[f].display;
        t.groups.append(g);
        return t.groups.last();
    }

    void sectionBlock(ReportTemplate& t, const RawBlock& b, SectionDef& section, bool pageSection) {
        // The layout starts from this template's [report] columns and align. If those are missing
        // it uses the root's, so a subreport inherits the main report's layout. A "columns" or
        // "align" line inside the section then replaces it for the lines after it.
        QVector<double> columns = baseColumns_.value(&t, baseColumns_.value(&t.root()));
        QVector<int> aligns = baseAligns_.value(&t, baseAligns_.value(&t.root()));
        for (const RawLine& l : b.lines) {
            // The first word is the line kind, and any further words before "=" are style options.
            // For example "row bold small = ..." is a bold, small row.
            const QStringList words = l.left.split(u' ', Qt::SkipEmptyParts);
            const QString key = words.value(0).toLower();
            // "columns" and "align" change the layout only when written alone. With options after
            // them they fall through and fail as an unknown line kind.
            if (key == u"columns" && words.size() == 1) {
                columns = columnWidths(l);
                continue;
            }
            if (key == u"align" && words.size() == 1) {
                aligns = alignments(l);
                continue;
            }
            LineDef line;
            line.lineNo = l.lineNo;
            line.style = style(words.mid(1), l.lineNo);
            if (key == u"text") {
                line.kind = LineDef::Text;
                line.cells.append(text(t, l.value, l.lineNo));
            } else if (key == u"row") {
                line.kind = LineDef::Row;
                // Cells are split on '|'. Three cells and no columns give each cell a third of the
                // width. Fewer cells than columns are allowed, but more fail.
                for (const QString& cell : l.value.split(u'|'))
                    line.cells.append(text(t, cell.trimmed(), l.lineNo));
                // Without columns the cells share the width equally.
                const QVector<double> cols =
                    columns.isEmpty() ? QVector<double>(line.cells.size(), 1.0 / double(line.cells.size()))
                                      : columns;
                if (line.cells.size() > cols.size())
                    fail(l.lineNo, QStringLiteral("the row has %1 cells but the columns are %2")
                                       .arg(line.cells.size())
                                       .arg(cols.size()));
                line.columns = cols;
                line.aligns = aligns;
            } else if (key == u"rule" || key == u"space") {
                line.kind = key == u"rule" ? LineDef::Rule : LineDef::Space;
                // Without a value, a rule defaults to 0.8 and a space to 1.0. A given value must
                // be a number from 0 to 50.
                line.amount = key == u"rule" ? 0.8 : 1.0;
                if (l.hasValue) {
                    bool ok = false;
                    line.amount = l.value.toDouble(&ok);
                    if (!ok || line.amount < 0 || line.amount > 50)
                        fail(l.lineNo, QStringLiteral("%1 takes a number").arg(key));
                }
            } else if (key == u"subreport") {
                // Only the main template may show a subreport, and only outside page sections. The
                // name must match a [subreport] in the same file, compared case-insensitively.
                if (!t.name.isEmpty())
                    fail(l.lineNo, QStringLiteral("a subreport cannot show another subreport"));
                if (pageSection)
                    fail(l.lineNo,
                         QStringLiteral("a subreport is shown in the report's sections, not in the page "
                                        "header or footer"));
                if (!t.subreport(l.value))
                    fail(l.lineNo, QStringLiteral("there is no [subreport %1] in this file").arg(l.value));
                line.kind = LineDef::Subreport;
                line.subreport = l.value;
            } else {
                fail(l.lineNo, QStringLiteral("a section holds text, row, rule, space, subreport, columns "
                                              "and align lines, not \"%1\"")
                                   .arg(words.value(0)));
            }
            // A text or row line must have "=". The check comes after the cells are built, which
            // for such a line only produces empty text.
            if ((line.kind == LineDef::Text || line.kind == LineDef::Row) && !l.hasValue)
                fail(l.lineNo, QStringLiteral("%1 needs \"= ...\"").arg(key));
            section.lines.append(line);
        }
    }

    // Options may come in any order, and the last scale word wins, so "small large" gives 1.3.
    // Alignment words are accepted as options too.
    LineStyle style(const QStringList& options, int lineNo) const {
        LineStyle s;
        for (const QString& o : options) {
            const QString w = o.toLower();
            if (w == u"bold")
                s.bold = true;
            else if (w == u"italic")
                s.italic = true;
            else if (w == u"underline")
                s.underline = true;
            else if (w == u"small")
                s.scale = 0.85;
            else if (w == u"large")
                s.scale = 1.3;
            else if (w == u"huge")
                s.scale = 1.8;
            else if (w == u"wrap")
                s.wrap = true;
            else if (w == u"suppressblank")
                s.suppressBlank = true;
            else if (w == u"zero")
                s.zero = true;
            else if (w == u"listing")
                s.listing = true;
            else if (int a = alignment(w))
                s.align = a;
            else
                fail(lineNo,
                     QStringLiteral("unknown option \"%1\" (bold, italic, underline, small, large, huge, "
                                    "left, center, right, wrap, suppressblank, zero, listing)")
                         .arg(o));
        }
        return s;
    }

    // Splits the value into literal and placeholder segments. "{{" and "}}" stand for single
    // braces, and a lone '}' is literal. For example "Total {{net}}: {Orders.Amount}" gives the
    // literal "Total {net}: " followed by one field segment.
    TextDef text(ReportTemplate& t, const QString& value, int lineNo) {
        TextDef result;
        QString literal;
        // Adjacent literal characters are gathered into one segment, and an empty run adds none.
        auto flush = [&] {
            if (!literal.isEmpty()) {
                Segment s;
                s.text = literal;
                result.segments.append(s);
                literal.clear();
            }
        };
        const int n = int(value.size());
        for (int i = 0; i < n; ++i) {
            const QChar c = value.at(i);
            if (c == u'{' && i + 1 < n && value.at(i + 1) == u'{') {
                literal.append(c);
                ++i;
                continue;
            }
            if (c == u'}' && i + 1 < n && value.at(i + 1) == u'}') {
                literal.append(c);
                ++i;
                continue;
            }
            if (c != u'{') {
                literal.append(c);
                continue;
            }
            // The placeholder ends at the first '}' after the '{', so braces cannot nest inside
            // it.
            const int close = int(value.indexOf(u'}', i + 1));
            if (close < 0)
                fail(lineNo, QStringLiteral("a { is not closed with } (write {{ for the character itself)"));
            flush();
            Segment s = placeholder(t, value.mid(i + 1, close - i - 1).trimmed(), lineNo);
            // pageMarks records whether the text needs page numbers or the total page count.
            if (s.kind == Segment::PageNumber || s.kind == Segment::TotalPages)
                result.pageMarks = true;
            result.segments.append(s);
            i = close;
        }
        flush();
        return result;
    }

    // The prefix chooses the kind: '@' is a formula field and '?' a parameter, and both must
    // already be declared. Everything else is tried in order: decimals, summary, special word,
    // then plain field.
    Segment placeholder(ReportTemplate& t, const QString& inner, int lineNo) {
        Segment s;
        if (inner.startsWith(u'@')) {
            s.kind = Segment::Formula;
            s.text = inner.mid(1).trimmed();
            if (!t.formula(s.text))
                fail(
                    lineNo,
                    QStringLiteral("there is no formula field %1 (declare it under [formulas])").arg(s.text));
            return s;
        }
        if (inner.startsWith(u'?')) {
            s.kind = Segment::Parameter;
            s.text = inner.mid(1).trimmed();
            if (!t.parameter(s.text))
                fail(lineNo,
                     QStringLiteral("there is no parameter %1 (declare it under [parameters])").arg(s.text));
            return s;
        }
        const QString lower = inner.toLower();
        // {Table.Field:0}: a number with that many decimals (0: none, for a count); {Table.Field:#}: with
        // only the decimals its value needs (an age as it was typed).
        static const QRegularExpression placesRe(QStringLiteral("^([^:]+\\.[^:]+):\\s*(\\d|#)$"));
        // "Orders.Amount:2" formats with two decimals and "Orders.Amount:#" with as many as the
        // value needs, stored as places -1. This is tried before the summaries because a summary
        // name has no dot before its colon, so "sum:Orders.Amount" cannot match here.
        if (const auto m = placesRe.match(inner); m.hasMatch()) {
            s.kind = Segment::Field;
            s.field = resolveField(t, m.captured(1), lineNo);
            s.shortest = m.captured(2) == u"#";
            s.places = s.shortest ? -1 : m.captured(2).toInt();
            if (kindOf(t.fields[s.field].column.type) != ValueKind::Number)
                fail(lineNo, QStringLiteral("{%1} sets decimals; %2 is not a number field")
                                 .arg(inner, t.fields[s.field].display));
            return s;
        }
        const int colon = int(inner.indexOf(u':'));
        // "fn:Table.Field" is a summary. Count, min and max take any field, while sum and average
        // require a number field. An unknown name before the colon fails.
        if (colon > 0) {
            const QString fn = lower.left(colon).trimmed();
            static const QList<QPair<QString, Segment::Kind>> functions = {
                {QStringLiteral("sum"), Segment::Sum},     {QStringLiteral("count"), Segment::CountOf},
                {QStringLiteral("avg"), Segment::Average}, {QStringLiteral("average"), Segment::Average},
                {QStringLiteral("min"), Segment::Minimum}, {QStringLiteral("max"), Segment::Maximum}};
            for (const auto& [n, kind] : functions) {
                if (n != fn)
                    continue;
                s.kind = kind;
                s.field = resolveField(t, inner.mid(colon + 1), lineNo);
                if ((kind == Segment::Sum || kind == Segment::Average) &&
                    kindOf(t.fields[s.field].column.type) != ValueKind::Number)
                    fail(lineNo, QStringLiteral("%1 adds up numbers; %2 is not a number field")
                                     .arg(fn, t.fields[s.field].display));
                return s;
            }
            fail(lineNo, QStringLiteral("unknown summary \"%1\" (sum, count, avg, min, max)").arg(fn));
        }
        // Special words match the whole placeholder case-insensitively. A bare {count} is Count,
        // and {count:Table.Field} is the summary CountOf.
        static const QList<QPair<QString, Segment::Kind>> specials = {
            {QStringLiteral("pagenumber"), Segment::PageNumber},
            {QStringLiteral("totalpages"), Segment::TotalPages},
            {QStringLiteral("printdate"), Segment::PrintDate},
            {QStringLiteral("printtime"), Segment::PrintTime},
            {QStringLiteral("recordnumber"), Segment::RecordNumber},
            {QStringLiteral("title"), Segment::Title},
            {QStringLiteral("count"), Segment::Count}};
        for (const auto& [n, kind] : specials) {
            if (n == lower) {
                s.kind = kind;
                return s;
            }
        }
        // Any other placeholder with a dot is read as a field. Text without a dot that matched
        // nothing above fails.
        if (inner.contains(u'.')) {
            s.kind = Segment::Field;
            s.field = resolveField(t, inner, lineNo);
            return s;
        }
        fail(lineNo, QStringLiteral("unknown value {%1}").arg(inner));
    }

    QString fileName_;
    TableLookup lookup_;
    RawTemplate mainRaw_;
    QVector<RawTemplate> subs_;
    // Keyed by template address, so the main template and each subreport keep their own [report]
    // layout. An empty vector means none was set.
    QHash<const ReportTemplate*, QVector<double>> baseColumns_;
    QHash<const ReportTemplate*, QVector<int>> baseAligns_;
};

} // namespace

std::unique_ptr<ReportTemplate> parseTemplate(const QString& text, const QString& fileName,
                                              const TableLookup& lookup) {
    // Both passes run inside one Reader, which is used once and then dropped. fileName is used
    // only in messages and in the templates' fileName.
    return Reader(fileName, lookup).read(text);
}

// Only the file name, not the whole path, is passed on, so parse errors show the short name. A
// missing file is reported with its full path.
std::unique_ptr<ReportTemplate> readTemplate(const QString& path, const TableLookup& lookup) {
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.exists())
        throw ReportError(QStringLiteral("The report template %1 cannot be found (%2)").arg(name, path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("The report template %1 cannot be opened: %2").arg(name, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Decoding is strict: any invalid UTF-8 sequence makes the whole template fail instead of
    // being replaced.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw ReportError(QStringLiteral("The report template %1 is not UTF-8 text").arg(name));
    // A leading byte-order mark is dropped so it cannot become part of the first line's text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return parseTemplate(text, name, lookup);
}

} // namespace wb::report
