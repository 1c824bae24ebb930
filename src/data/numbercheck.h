#pragma once

#include <QString>
#include <QVariant>

namespace wb {

struct Column;

// A number as a user types it, read the one way every box, check and save reads it: blanks at
// either end are ignored; a sign may lead; then digits with at most one point, and at least one
// digit. Nothing else is a number: no exponent ("1E5"), no blank inside, no second point, no letter.
struct TypedNumber {
    enum class Form { Empty, Number, NotANumber };
    Form form = Form::Empty; // Empty: nothing but blanks
    QChar sign;              // the sign typed before the digits, if any
    QString whole;           // the digits before the point, without leading zeros ("0" at least)
    QString places;          // the digits after the point

    bool isNumber() const { return form == Form::Number; }
    bool negative() const { return sign == u'-'; }
};
TypedNumber readNumber(const QString& text);

// What a numeric column (whole number, decimal or double) makes of a value typed into a box or
// handed over by the program, the same on both engines and before anything reaches the server:
// an empty or blank text is Null; a text is read by readNumber, exactly, and rounded to the
// column's places (half away from zero), so money is stored to the cent. A text that is not a
// number raises DbError (Kind::NotANumber), a number the column cannot hold DbError
// (Kind::TooLarge); both name the column (DbError::column) and what it takes (DbError::takes), so
// that the window can name the box bound to it.
QVariant columnNumber(const Column& column, const QVariant& value);

// The largest number the column holds, as the user reads it: "9,999,999,999.99".
QString largestNumber(const Column& column);

} // namespace wb
