#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Amounts of money in whole cents, so that totals, discounts and stored amounts are exact.
namespace wb::slips::money {

// The amount a money box holds, read as every number box is read: zero or more, with at most two
// decimals and no sign ("300", "20.5", " 0.25 "); nothing for an empty box or any other text.
std::optional<qint64> amount(const QString& text);
// The amount of a text the program wrote (a line's rate, the net amount), 0 when it holds none.
inline qint64 valueOf(const QString& text) {
    return amount(text).value_or(0);
}
// The amount in its shortest form: "600", "100.5", "0.25", "-3".
QString text(qint64 cents);
// An amount as the number a numeric column takes.
inline double toNumber(qint64 cents) {
    return static_cast<double>(cents) / 100.0;
}
// A number read from a numeric column, rounded to the cent.
qint64 fromNumber(double value);

} // namespace wb::slips::money
