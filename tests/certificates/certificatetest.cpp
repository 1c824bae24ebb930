/*
 * Implements the shared fixture for the certificate window tests. SetUp runs the base register
 * setup, fixes the clock at Now and inserts three doctors with Row_no 1 to 3, and TearDown
 * releases the clock before the base teardown. The helpers act through the user driver or read the
 * database through Module1::Con.
 */
#include "certificatetest.h"

#include "registers/frm_Doc_Infor.h"
#include "session/module1.h"
#include "ui/clock.h"
#include "ui/flexgrid.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace wbtest {

namespace user = wbtest::user;

void CertificateTest::SetUp() {
    PrintingRegisterTest::SetUp();
    // A skipped engine gets no fixed clock and no doctors.
    if (IsSkipped())
        return;
    wb::ui::Clock::setFixed(Now);
    for (const auto& [id, name] : {std::pair{1, "DR ALI"}, {2, "DR BANO"}, {3, "DR CHAUDHRY"}})
        Module1::Con->Execute(
            QStringLiteral("insert into doc (Row_no, doc_code, doc_name, Status) values (?, ?, ?, 'Doctor')"),
            {id, QStringLiteral("DOC-%1").arg(id), QString::fromLatin1(name)});
}

void CertificateTest::TearDown() {
    wb::ui::Clock::reset();
    PrintingRegisterTest::TearDown();
}

void CertificateTest::leaveAndComeBack(wb::ui::Form& w) {
    runMenu("mnu_Rate_Reg");
    ASSERT_NE(user::activeWindow(), &w);
    // Ctrl+F4 closes the rate register just opened from the menu, which makes the certificate
    // window active again.
    user::press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(user::activeWindow(), &w);
}

void CertificateTest::pickDoctor(wb::ui::Form& w, QPushButton* find, const QString& doctor) {
    user::click(find);
    auto* reg = wb::ui::Forms::loaded<frm_Doc_Infor>();
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(user::activeWindow(), reg);
    ASSERT_EQ(reg->SSTab1->currentIndex(), 1);
    user::type(doctor); // into its search box
    user::press(Qt::Key_Down);
    user::press(Qt::Key_Return);
    // Return picks the highlighted doctor and unloads the register. A failed ASSERT here stops
    // only this helper.
    ASSERT_EQ(wb::ui::Forms::loaded<frm_Doc_Infor>(), nullptr);
    ASSERT_EQ(user::activeWindow(), &w);
}

QVariant CertificateTest::value(const QString& sql, const QVariantList& params) {
    return Module1::Con->scalar(sql, params);
}

QStringList CertificateTest::rowOf(const QString& table, const QString& key, int id) {
    QSqlQuery q = Module1::Con->query(QStringLiteral("select * from %1 where %2 = ?").arg(table, key), {id});
    QStringList out;
    if (!q.next())
        return out;
    // Column names are lowercased so that engines reporting them in different case still compare
    // equal. NULL is written as "<null>" so that it differs from an empty string.
    for (int i = 0; i < q.record().count(); ++i)
        out << q.record().fieldName(i).toLower() + QLatin1Char('=') +
                   (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return out;
}

int CertificateTest::count(const QString& table) {
    return value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

} // namespace wbtest
