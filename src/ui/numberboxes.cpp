/*
 * Checks the text boxes that hold numeric columns of a table. numberRefusal gives one box's
 * refusal message, or an empty string when the box is accepted. numberBoxesFit reports the first
 * refusal among the boxes and puts the focus there. numbersFit first gathers every text box of a
 * window. Boxes flagged by markAmount follow stricter amount rules.
 */
#include "numberboxes.h"

#include "binding.h"
#include "data/dberror.h"
#include "data/numbercheck.h"
#include "data/schema.h"
#include "labels.h"
#include "msgbox.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace wb::ui {

namespace {

const char* const AmountProperty = "wbAmount";

// Returns nullptr, so the box is never refused, when the table is not in the schema or the box's
// data field is not an Integer, Decimal or Double column.
const Column* numericColumn(const QLineEdit* box, const QString& table) {
    const Table* t = Schema::table(table);
    const Column* c = t ? t->column(dataField(box)) : nullptr;
    return c && (c->type == ColType::Integer || c->type == ColType::Decimal || c->type == ColType::Double)
               ? c
               : nullptr;
}

// The text boxes of a window in designed order; the editors of combo and spin boxes are theirs.
void collect(const QObject* parent, QList<QLineEdit*>& out) {
    for (QObject* child : parent->children()) {
        if (auto* box = qobject_cast<QLineEdit*>(child))
            out.append(box);
        // Combo and spin boxes are not searched, so their own line editors are left out.
        if (child->isWidgetType() && !qobject_cast<QComboBox*>(child) &&
            !qobject_cast<QAbstractSpinBox*>(child))
            collect(child, out);
    }
}

} // namespace

void markAmount(QLineEdit* box) {
    box->setProperty(AmountProperty, true);
}

QString numberRefusal(const QLineEdit* box, const QString& table) {
    const Column* c = numericColumn(box, table);
    if (!c)
        return {};
    const TypedNumber n = readNumber(box->text());
    // An empty box is accepted here.
    if (n.form == TypedNumber::Form::Empty)
        return {};
    const bool amount = box->property(AmountProperty).toBool();
    QString label = labelFor(box);
    if (label.isEmpty())
        label = QStringLiteral("This box");
    // An amount also refuses any typed sign and more than two decimals; for example "12.345" is
    // refused for an amount but passes for a Decimal column.
    if (!n.isNumber() || n.negative() || (amount && (!n.sign.isNull() || n.places.size() > 2))) {
        if (amount)
            return QStringLiteral(
                       "%1 must be an amount: type digits with at most one point and two decimals.")
                .arg(label);
        return c->type == ColType::Integer
                   ? QStringLiteral("%1 must be a whole number: type digits.").arg(label)
                   : QStringLiteral("%1 must be a number: type digits with at most one point.").arg(label);
    }
    // The column itself may still refuse the value; the message uses the limit or type that the
    // DbError reports through takes().
    try {
        columnNumber(*c, box->text());
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::TooLarge)
            return QStringLiteral("%1 is too large: at most %2").arg(label, e.takes());
        return QStringLiteral("%1 must be %2: type digits.").arg(label, e.takes());
    }
    return {};
}

bool numberBoxesFit(const QList<QLineEdit*>& boxes, const QString& table) {
    for (QLineEdit* box : boxes) {
        const QString refusal = numberRefusal(box, table);
        // Only the first refused box is reported.
        if (refusal.isEmpty())
            continue;
        MsgBox(refusal, vbInformation);
        box->setFocus();
        return false;
    }
    return true;
}

bool numbersFit(const QWidget* window, const QString& table) {
    QList<QLineEdit*> boxes;
    collect(window, boxes);
    return numberBoxesFit(boxes, table);
}

} // namespace wb::ui
