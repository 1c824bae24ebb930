#pragma once

#include "support/registertest.h"
#include "support/userdriver.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

class QPushButton;

namespace wbtest {

// A certificate window's test case: the clock fixed, three doctors in the doctor register, and
// helpers to pick a doctor through the real register and to read rows back.
class CertificateTest : public PrintingRegisterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static inline const QDateTime Now{QDate(2026, 12, 8), QTime(10, 15, 30)};

    // The user clicks the window's Find and picks the doctor in the register it opens, by keys; the
    // register closes and the window is active again.
    void pickDoctor(wb::ui::Form& w, QPushButton* find, const QString& doctor);
    // The user opens another window from the menu and closes it: the window is active again.
    void leaveAndComeBack(wb::ui::Form& w);

    static QVariant value(const QString& sql, const QVariantList& params = {});
    // Every column of a row as text, in the table's order.
    static QStringList rowOf(const QString& table, const QString& key, int id);
    static int count(const QString& table);
};

} // namespace wbtest
