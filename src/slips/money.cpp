/*
 * Converts money between box text and whole cents, and between cents and the doubles that numeric
 * columns take.
 */
#include "money.h"

#include "data/numbercheck.h"

#include <cmath>

namespace wb::slips::money {

std::optional<qint64> amount(const QString& text) {
    const TypedNumber n = readNumber(text);
    // At most 15 whole digits keep the cents inside qint64.
    if (!n.isNumber() || !n.sign.isNull() || n.places.size() > 2 || n.whole.size() > 15)
        return std::nullopt;
    // "20.5" gives whole 20 and places "5", padded to "50": 2050 cents.
    return n.whole.toLongLong() * 100 + n.places.leftJustified(2, u'0').toLongLong();
}

QString text(qint64 cents) {
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    QString out = QString::number(a / 100);
    const qint64 c = a % 100;
    // 10050 prints "100.5" and 25 prints "0.25".
    if (c != 0)
        out += c % 10 == 0 ? QStringLiteral(".%1").arg(c / 10)
                           : QStringLiteral(".%1").arg(c, 2, 10, QChar(u'0'));
    return negative ? u'-' + out : out;
}

qint64 fromNumber(double value) {
    return std::llround(value * 100.0);
}

} // namespace wb::slips::money
