/*
 * Checks numbers for numeric columns without going through floating point. columnNumber writes any
 * value as text, readNumber splits that text into a sign, whole digits and places, roundTo rounds
 * the places for Decimal columns, and the digit counts are then checked against the column's
 * precision. Failures are thrown as DbError built by notANumber or tooLarge, and the TooLarge
 * message quotes largestNumber.
 */
#include "numbercheck.h"

#include "dberror.h"
#include "schema.h"

#include <limits>

namespace wb {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Rounds to `scale` places, half away from zero.
void roundTo(TypedNumber& d, int scale) {
    // Nothing to round when the places already fit, and short places are not padded: "1.5" at
    // scale 2 stays "1.5".
    if (d.places.size() <= scale)
        return;
    const bool up = d.places.at(scale) >= u'5';
    d.places.truncate(scale);
    if (!up)
        return;
    // The carry runs over whole and places as one string: 9.995 at scale 2 keeps "99", "999"
    // becomes "1000", and splitting by scale gives whole "10" and places "00".
    QString all = d.whole + d.places;
    qsizetype i = all.size() - 1;
    for (; i >= 0 && all.at(i) == u'9'; --i)
        all[i] = u'0';
    if (i < 0)
        all.prepend(u'1');
    else
        all[i] = QChar(all.at(i).unicode() + 1);
    d.whole = all.left(all.size() - scale);
    d.places = all.right(scale);
}

// The largest whole number of the column's kind: its digits, within the engine's integer types.
qint64 largestWhole(const Column& c) {
    // Precision 10 or less is bounded by the 32-bit maximum: precision 10 gives min(9,999,999,999,
    // 2,147,483,647) = 2,147,483,647.
    const qint64 engineMax =
        c.precision > 10 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint32>::max();
    qint64 digits = 0;
    // At most 18 nines are built, which qint64 holds; precision 19 or more returns the engine's
    // maximum instead.
    for (int i = 0; i < c.precision && i < 18; ++i)
        digits = digits * 10 + 9;
    return c.precision >= 19 ? engineMax : std::min(digits, engineMax);
}

int wholeDigits(const Column& c) {
    return c.type == ColType::Decimal ? c.precision - c.scale : c.precision;
}

QString grouped(const QString& whole) {
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += whole.at(i);
    }
    return out;
}

QString asText(const Column& c, const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values are written in fixed-point form with six places past the column's scale,
        // so readNumber never meets an exponent and roundTo sees the deciding digit. A Decimal of
        // scale 2 gets 8 places.
        return QString::number(value.toDouble(), 'f', c.type == ColType::Decimal ? c.scale + 6 : 6);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    return value.toString();
}

DbError notANumber(const Column& c, const QString& text) {
    const bool whole = c.type == ColType::Integer;
    return DbError(QStringLiteral("\"%1\" is not %2: type digits%3, then save again.")
                       .arg(text, whole ? QStringLiteral("a whole number") : QStringLiteral("a number"),
                            whole ? QString() : QStringLiteral(" with at most one point")),
                   DbError::Kind::NotANumber)
        .numberFor(c.name, whole ? QStringLiteral("a whole number") : QStringLiteral("a number"));
}

DbError tooLarge(const Column& c) {
    const QString largest = largestNumber(c);
    return DbError(
               QStringLiteral("A number is too large for its box: at most %1. Correct it, then save again.")
                   .arg(largest),
               DbError::Kind::TooLarge)
        .numberFor(c.name, largest);
}

} // namespace

TypedNumber readNumber(const QString& text) {
    TypedNumber out;
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i).isSpace())
        ++i;
    while (end > i && text.at(end - 1).isSpace())
        --end;
    if (i == end)
        return out;
    out.form = TypedNumber::Form::NotANumber;
    if (text.at(i) == u'-' || text.at(i) == u'+')
        out.sign = text.at(i++);
    bool point = false;
    bool digit = false;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            digit = true;
            (point ? out.places : out.whole) += c;
        } else {
            return out;
        }
    }
    if (!digit)
        return out;
    // Leading zeros are stripped but one digit is kept: "007" reads "7", "000" reads "0", and ".5"
    // gets the whole "0".
    while (out.whole.size() > 1 && out.whole.startsWith(u'0'))
        out.whole.remove(0, 1);
    if (out.whole.isEmpty())
        out.whole = QStringLiteral("0");
    out.form = TypedNumber::Form::Number;
    return out;
}

QString largestNumber(const Column& c) {
    if (c.type == ColType::Integer)
        return grouped(QString::number(largestWhole(c)));
    QString out = grouped(QString(wholeDigits(c), u'9'));
    if (c.type == ColType::Decimal && c.scale > 0)
        out += u'.' + QString(c.scale, u'9');
    return out;
}

QVariant columnNumber(const Column& c, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    TypedNumber d = readNumber(asText(c, value));
    if (d.form == TypedNumber::Form::Empty)
        return {};
    if (!d.isNumber())
        throw notANumber(c, value.toString());
    switch (c.type) {
    case ColType::Integer: {
        // An integer column takes places only when they are all zeros: "12.00" is 12, but "12.5"
        // is not a whole number.
        if (!d.places.isEmpty() && d.places.count(u'0') != d.places.size())
            throw notANumber(c, value.toString());
        bool ok = false;
        // A whole of more than 18 digits skips toLongLong and leaves ok false, so it is reported
        // as too large.
        const qint64 n = d.whole.size() <= 18 ? d.whole.toLongLong(&ok) : 0;
        if (!ok || n > largestWhole(c))
            throw tooLarge(c);
        return d.negative() ? -n : n;
    }
    case ColType::Decimal:
        roundTo(d, c.scale);
        break;
    default:
        break;
    }
    // A whole of "0" uses no digit, so 0.75 fits Decimal(2,2). The check comes after rounding, so
    // 99.995 in Decimal(4,2) becomes 100.00, has three whole digits and is too large.
    const qsizetype used = d.whole == QLatin1String("0") ? 0 : d.whole.size();
    if (used > wholeDigits(c))
        throw tooLarge(c);
    // The double comes from the rounded decimal text in one conversion, not from the value as it
    // was handed over.
    const QString exact = (d.negative() ? QStringLiteral("-") : QString()) + d.whole +
                          (d.places.isEmpty() ? QString() : u'.' + d.places);
    return exact.toDouble();
}

} // namespace wb
