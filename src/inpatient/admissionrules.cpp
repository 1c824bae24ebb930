/*
 * Implements the rules shared by the admission screens: in-patient codes with a single "IPD-"
 * prefix, the shift a time of day falls in, registration numbers compared in one normal form, and
 * the clock behind the time box. saveUniqueRegNo wraps a window's save. It gives the same refusal
 * whether the number is caught by requireFreeRegNo during the save or by the database's
 * duplicate-key error. AdmissionClock writes the time only while neither hold() nor the user's
 * ClockBox holds the box, and each change of the box's text resets the shift list.
 */
#include "admissionrules.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "ui/clock.h"
#include "ui/clockbox.h"
#include "ui/msgbox.h"

#include <QComboBox>
#include <QLineEdit>

namespace wb::inpatient {

QString ipdCode(qint64 key) {
    return ipdPrefix + QString::number(key);
}

QString withoutIpdPrefix(const QString& code) {
    QString rest = code;
    // Strips every leading prefix, not just one: "IPD-IPD-7" gives "7", so ipdCode of the result
    // has exactly one prefix again.
    while (rest.startsWith(ipdPrefix))
        rest = rest.mid(ipdPrefix.size());
    return rest;
}

QString shiftFor(const QTime& t) {
    // The ranges are half-open: 14:59:59 is "M", 15:00:00 is "E", and 21:00:00 or 08:59:59 fall
    // through to "N".
    if (t >= QTime(9, 0) && t < QTime(15, 0))
        return QStringLiteral("M");
    if (t >= QTime(15, 0) && t < QTime(21, 0))
        return QStringLiteral("E");
    return QStringLiteral("N");
}

QTime timeOfBox(const QString& text) {
    // The format is strict, so a half-typed box yields an invalid QTime, which callers test before
    // using it.
    return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
}

QString normalRegNo(const QString& typed) {
    return typed.trimmed().toUpper();
}

bool regNoTaken(Connection& con, const QString& regNo, qint64 key) {
    // Both sides are trimmed and upper-cased, so "r-100 " matches a stored "R-100". The row whose
    // key is `key` is left out, so an edit does not collide with itself.
    return con.scalar(QStringLiteral("select count(*) from Addmission where upper(trim(Reg_no)) = %1 "
                                     "and Row_no <> ?")
                          .arg(con.dialect().textParam()),
                      {normalRegNo(regNo), key})
               .toLongLong() > 0;
}

void requireFreeRegNo(Connection& con, const QString& regNo, qint64 key) {
    if (regNoTaken(con, regNo, key))
        throw RegNoTaken{};
}

bool saveUniqueRegNo(Connection& con, QLineEdit* regNoBox, QLineEdit* keyBox,
                     const std::function<void()>& save) {
    const auto refuse = [&] {
        ui::MsgBox(duplicateRegNoMessage, ui::vbInformation);
        regNoBox->setFocus();
        return false;
    };
    try {
        save();
        return true;
    } catch (const RegNoTaken&) {
        return refuse();
    } catch (const DbError& e) {
        // Errors other than a duplicate key go to the caller unchanged.
        if (e.kind() != DbError::Kind::Duplicate)
            throw;
        // A duplicate key may come from another unique index, so the number is checked again. Only
        // if it is now taken does the save count as refused; otherwise the original DbError is
        // rethrown below.
        try {
            requireFreeRegNo(con, regNoBox->text(), keyBox->text().toLongLong());
        } catch (const RegNoTaken&) {
            return refuse();
        }
        throw;
    }
}

AdmissionClock::AdmissionClock(QLineEdit* timeBox, QComboBox* shift, QObject* parent)
    : QObject(parent), timeBox_(timeBox), shift_(shift), user_(new ui::ClockBox(timeBox, this)) {
    // Fires for typed text and for tick()'s writes alike, so the shift follows the clock too.
    connect(timeBox, &QLineEdit::textChanged, this, &AdmissionClock::timeChanged);
}

void AdmissionClock::release() {
    held_ = false;
    user_->forgetTyped();
}

bool AdmissionClock::isHeld() const {
    // Held either by hold() or because the user typed a time; release() clears both.
    return held_ || user_->typedIn();
}

void AdmissionClock::tick() {
    // The QPointer becomes null if the box is destroyed, which ends the ticking.
    if (isHeld() || user_->heldByUser() || !timeBox_)
        return;
    timeBox_->setText(ui::Clock::now().time().toString(QStringLiteral("HH:mm:ss")));
}

void AdmissionClock::timeChanged() {
    if (!timeBox_ || !shift_)
        return;
    const QTime t = timeOfBox(timeBox_->text());
    if (t.isValid()) // a half-typed time leaves the shift as it is
        shift_->setCurrentText(shiftFor(t));
}

} // namespace wb::inpatient
