#pragma once

#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

namespace wb::ui {

// Marks a box as holding money: an amount of zero or more with at most two decimals, no sign.
void markAmount(QLineEdit* box);

// What the user is told when the box's text is not a number that the box and the numeric column of
// `table` its DataField names can take (empty when it can, when the box is empty, or when it is bound
// to no numeric column). Every number box takes zero or more, read by readNumber; a money box also
// takes no sign and at most two decimals. The message names the box by its label.
QString numberRefusal(const QLineEdit* box, const QString& table);

// Holds each box against its column before anything is saved, in the order given: the first it
// refuses is told (an information box), gets the focus, and false is returned.
bool numberBoxesFit(const QList<QLineEdit*>& boxes, const QString& table);
// The same for every text box of the window bound by its DataField to a numeric column of `table`,
// in designed order, whatever its Tag.
bool numbersFit(const QWidget* window, const QString& table);

} // namespace wb::ui
