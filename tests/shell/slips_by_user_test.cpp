/*
 * Drives the slip screen as a cashier login whose menu rights switch on only "Patient Slips", then
 * checks what reaches SLIPS_MASTER, SLIP_DETAIL and Patient_Slips. beforeMainWindow seeds two
 * doctors, a LABORATORY service with a CBC rate, the CASHIER login with its User_Information and
 * Chart_Of_Menus rows, and then reopens the shared connection as that login and sets the Module1
 * session globals to match. fill answers the patient, doctor and rate pick lists through Module1's
 * Sel* globals and adds one test line with its cash. clickSlip and stored read results back
 * through the search grid and a separate connection. A derived fixture reruns the same setup with
 * the row's status set to "A", and WB_ENGINES instantiates each fixture once per engine.
 */
#include "data/connection.h"
#include "data/loginstore.h"
#include "registers/frm_Doc_Infor.h"
#include "registers/frm_Rate_List.h"
#include "registers/frm_patient_detail.h"
#include "report/frmViewer.h"
#include "session/module1.h"
#include "shell/MDIForm1.h"
#include "slips/frm_Test_Slips.h"
#include "support/registertest.h"
#include "support/userdriver.h"
#include "ui/flexgrid.h"
#include "ui_frm_Test_Slips.h"
#include "ui_frm_patient_detail.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTabBar>
#include <QTest>

using namespace wb;

// The front desk's cashier, a user ("U") whose menu rights open only the patient slips, at work in
// the slip screen: on the server the login's own rights, not the window, decide what is written.
namespace {

// Seeds through whatever connection Module1::Con holds before the main window is built, so every
// row below is written before the session is switched to the cashier.
class SlipsByUserTest : public wbtest::PrintingRegisterTest {
protected:
    // The order matters: all seeding goes through the connection in Module1::Con first, openShared
    // then switches the session to CASHIER, and the Module1 user globals are set last so they
    // agree with the login just opened.
    void beforeMainWindow() override {
        Connection& admin = *Module1::Con;
        // Each Row_no is computed as max+1 inside its own insert, so on an empty doc table DR.
        // AHMED gets 1 and DR. BUTT gets 2; fill hands back those ids as its doctor picks.
        for (const char* name : {"DR. AHMED", "DR. BUTT"})
            admin.Execute(QStringLiteral("insert into doc (Row_no, doc_name, Status) values "
                                         "((select coalesce(max(Row_no),0)+1 from doc), ?, 'Doctor')"),
                          {QString::fromLatin1(name)});
        admin.Execute(QStringLiteral("insert into Services (S_name, S_code) values ('LABORATORY', 'CAT-')"));
        // Read back with max(Row_no) straight after the insert, so lab holds the new service's
        // key, which becomes the S_code of the rate row below.
        lab = admin.scalar(QStringLiteral("select max(Row_no) from Services")).toLongLong();
        admin.Execute(
            QStringLiteral("insert into Rate_List (S_code, Cata, Rate, Status) values (?, 'CBC', 100, "
                           "'Rountine')"),
            {lab});
        // cbc is the rate row's key, which fill hands back as SelRateId.
        cbc = admin.scalar(QStringLiteral("select max(Row_no) from Rate_List")).toLongLong();
        // The false flag makes a login without administrator rights, and both fixtures keep it
        // that way even when the user row says "A".
        admin.logins().create(QStringLiteral("CASHIER"), QStringLiteral("Cashier-1"), false);
        // Row_No 2 is the key that the Chart_Of_Menus rows and Module1::UserRowNo refer to; status
        // is "U" here and "A" in the derived fixture.
        admin.Execute(QStringLiteral("insert into User_Information (Row_No, User_Code, User_Name, Status) "
                                     "values (2, 'UC-2', 'CASHIER', ?)"),
                      {status});
        // Every other menu is written with Active '0', so the row written just below is the only
        // right switched on for user 2.
        for (const char* menu : {"Patient", "Doctor", "Services", "RateList", "Panel", "Employees", "SHIFT",
                                 "Admissions", "Observations", "Birth Certificate", "Discharge Certificate",
                                 "Death Certificate", "Company Information"})
            admin.Execute(
                QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (2, ?, '0')"),
                {QString::fromLatin1(menu)});
        admin.Execute(QStringLiteral(
            "insert into Chart_Of_Menus (User_ID, Menus, Active) values (2, 'Patient Slips', '1')"));
        // From here on, statements from the screens run under the CASHIER login and its own server
        // rights.
        wbtest::openShared(*db, QStringLiteral("CASHIER"), QStringLiteral("Cashier-1"));
        Module1::LoginUserName = QStringLiteral("CASHIER");
        Module1::UserType = status;
        Module1::UserRowNo = 2;
    }
    // Opens the slip screen through its menu action, as the cashier would.
    frm_Test_Slips& open() { return wbtest::openFromMenu<frm_Test_Slips>("mnu_test_slip"); }

    // The patient, the doctors and a test, as the pick lists hand them back.
    void fill(frm_Test_Slips& w) {
        // Each answerFind is given the form, the button that opens a pick list and a lambda that
        // sets the Module1 Sel* globals, which the slip then reads as the picked record.
        auto* u = w.ui();
        wbtest::answerFind<frm_patient_detail>(w, u->Find_Pat_Detail, [] {
            Module1::SelPatId = 1;
            Module1::SelPatName = QStringLiteral("ASLAM");
            Module1::SelPatSex = QStringLiteral("M");
        });
        QTest::keyClicks(u->txt_age, QStringLiteral("30"));
        // One loop drives both doctor finds; ids 1 and 2 match the Row_no values the seeding gave
        // DR. AHMED and DR. BUTT.
        for (const auto& [find, id, name] : {std::tuple{u->cmd_find_opd_doc, 1, "DR. AHMED"},
                                             std::tuple{u->cmd_find_Reff_doc, 2, "DR. BUTT"}})
            wbtest::answerFind<frm_Doc_Infor>(w, find, [&] {
                Module1::SelDocId = id;
                Module1::SelDocName = QString::fromLatin1(name);
                // "Doctor" matches the Status stored with both seeded doctors.
                Module1::PickedPanelStatus = QStringLiteral("Doctor");
            });
        // lab and cbc are the keys read in beforeMainWindow; the amount 100 equals the seeded
        // Rate.
        wbtest::answerFind<frm_Rate_List>(w, u->cmd_Rate_List, [&] {
            Module1::SelServiceId = lab;
            Module1::SelServiceName = QStringLiteral("LABORATORY");
            Module1::SelRateId = cbc;
            Module1::SelRateTest = QStringLiteral("CBC");
            Module1::SelRateAmount = 100;
        });
        // The picked test is added as a line before the cash is typed; the 100 paid equals the
        // line's rate.
        QTest::mouseClick(u->cmd_ADD_1, Qt::LeftButton);
        QTest::keyClicks(u->txt_cash_rece, QStringLiteral("100"));
    }
    // A click on the search grid's row of the slip.
    static void clickSlip(frm_Test_Slips& w, qint64 key) {
        // Scans column 0 of every row for the key written as decimal text, so key 1 matches the
        // cell "1". The first match is scrolled into view so that its visualRect lies on the
        // viewport before the click.
        ui::FlexGrid* grid = w.ui()->MshSearching;
        QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex cell = model->index(r, 0);
            if (cell.data().toString() == QString::number(key)) {
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                return;
            }
        }
        // This is a non-fatal failure: the test goes on without a slip selected.
        ADD_FAILURE() << "slip " << key << " is not in the list";
    }
    // The column name is spliced into the SQL text because it cannot be a bound parameter; only
    // the key is bound. The read goes through its own connection from db->connect(), not through
    // Module1::Con.
    QVariant stored(qint64 key, const char* column) {
        auto owner = db->connect();
        return owner->scalar(
            QStringLiteral("select %1 from SLIPS_MASTER where Row_no = ?").arg(QLatin1String(column)), {key});
    }

    // beforeMainWindow uses this both for the user row's Status and for Module1::UserType; the
    // derived fixture changes it before calling the base.
    QString status = QStringLiteral("U");
    // These stay zero until beforeMainWindow reads the keys of the seeded service and rate.
    qint64 lab = 0, cbc = 0;
};

TEST_P(SlipsByUserTest, ACashierSavesCancelsAndSearchesSlips) {
    auto& w = open();
    auto* u = w.ui();
    // The main window is made active before any input, so the clicks and keystrokes below reach
    // the application's windows.
    QApplication::setActiveWindow(main);
    fill(w);
    QTest::mouseClick(u->cmdSave, Qt::LeftButton);
    // This stops the test if any message box appeared and prints all of their texts joined by '|'.
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // The first slip saved on an empty SLIPS_MASTER has key 1; its User_Name is the login that
    // saved it.
    EXPECT_EQ(stored(1, "p_name").toString(), QStringLiteral("ASLAM"));
    EXPECT_EQ(stored(1, "User_Name").toString(), QStringLiteral("CASHIER"));
    auto owner = db->connect();
    // One SLIP_DETAIL row is expected for the single CBC line that fill added.
    EXPECT_EQ(owner->scalar(QStringLiteral("select count(*) from SLIP_DETAIL where Row_no = 1")).toInt(), 1);
    // The slip was printed into the viewer; the cashier closes it and is back on the slip.
    auto* viewer = ui::Forms::loaded<frmViewer>();
    // Saving also printed the slip, which leaves a viewer loaded.
    ASSERT_NE(viewer, nullptr);
    viewer->window()->close();
    wbtest::user::wait();
    QApplication::setActiveWindow(main); // as the window manager does when the viewer has closed
    wbtest::user::wait();

    // Index 1 is the search tab; focus is put in the search box before typing.
    u->SSTab1->setCurrentIndex(1);
    u->txt_s_val->setFocus();
    QTest::keyClicks(u->txt_s_val, QStringLiteral("ASL"));
    // Typing "ASL" narrows the grid to the one slip, whose column 5 holds the patient's name.
    EXPECT_EQ(wbtest::gridColumn(*u->MshSearching, 5), QStringList{"ASLAM"});
    clickSlip(w, 1);
    // Clicking the slip's row copies its key into the cancel box.
    EXPECT_EQ(u->txtCancelSlip->text(), QStringLiteral("1"));
    QTest::keyClicks(u->txtResign, QStringLiteral("WRONG PATIENT"));
    QTest::mouseClick(u->cmdCancelSlip, Qt::LeftButton);
    // The cancel button hands focus to the password box, and the cancel completes only when Return
    // is pressed there.
    ASSERT_TRUE(u->txtPassword->hasFocus());
    QTest::keyClicks(u->txtPassword, QStringLiteral("583"));
    QTest::keyClick(u->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // The stored CancelStatus changes, and the search grid's column 4 is refreshed to show it.
    EXPECT_EQ(stored(1, "CancelStatus").toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(wbtest::gridColumn(*u->MshSearching, 4), QStringList{"CANCEL"});

    // Cancelled once more, with another reason.
    clickSlip(w, 1);
    // The reason box is cleared first because keyClicks appends to the text already there.
    u->txtResign->clear();
    QTest::keyClicks(u->txtResign, QStringLiteral("TWICE"));
    QTest::mouseClick(u->cmdCancelSlip, Qt::LeftButton);
    QTest::keyClicks(u->txtPassword, QStringLiteral("583"));
    QTest::keyClick(u->txtPassword, Qt::Key_Return);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // CanResign holds the latest reason, so the second cancel overwrote the first.
    EXPECT_EQ(stored(1, "CanResign").toString(), QStringLiteral("TWICE"));
}

// The patient register opened from the slip's Find is a full register: the cashier adds a patient
// there, on either engine.
TEST_P(SlipsByUserTest, ACashierAddsAPatientInTheSlipsPatientFind) {
    namespace user = wbtest::user;
    auto& w = open();
    QApplication::setActiveWindow(main);
    // Opens the patient register from the slip's Find button.
    user::click(w.ui()->Find_Pat_Detail);
    auto* picker = ui::Forms::loaded<frm_patient_detail>();
    ASSERT_NE(picker, nullptr);
    auto* p = picker->ui();
    QTabBar* tabs = p->SSTab1->tabBar();
    // Clicks the first tab, which holds the entry fields, at the centre of its tab rectangle.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    user::click(p->txt_pat_name);
    user::type(QStringLiteral("NEW PATIENT"));
    user::click(p->txt_F_name);
    user::type(QStringLiteral("HIS FATHER"));
    user::click(p->cmdSave);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    auto owner = db->connect();
    // Row_no 1 is the first patient written to a fresh Patient_Slips.
    EXPECT_EQ(owner->scalar(QStringLiteral("select Pat_name from Patient_Slips where Row_no = 1")).toString(),
              QStringLiteral("NEW PATIENT"));
}

// A user whose row says "A" while the login is not an administrator's (as an earlier version could
// leave them): the window lets the slip be changed, the server does not, and the user is told so.
class SlipsByMislabelledUserTest : public SlipsByUserTest {
protected:
    // status is set before the base runs, so the user row and Module1::UserType both say "A" while
    // the login stays without administrator rights.
    void beforeMainWindow() override {
        status = QStringLiteral("A");
        SlipsByUserTest::beforeMainWindow();
    }
};

TEST_P(SlipsByMislabelledUserTest, PostgresChangingASavedSlipIsRefusedWithAPlainMessage) {
    // Only the Postgres engine enforces the login's rights on the server, so other engines skip
    // this test.
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "the server's rights only";
    auto& w = open();
    auto* u = w.ui();
    QApplication::setActiveWindow(main);
    fill(w);
    QTest::mouseClick(u->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();

    u->SSTab1->setCurrentIndex(1);
    ui::FlexGrid* grid = u->MshSearching;
    const QModelIndex cell = grid->model()->index(0, 0);
    // Double-clicking the first search row loads slip 1 into the entry tab; the save button
    // staying enabled shows that the window allows the edit.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    ASSERT_EQ(u->txt_Row_No->text(), QStringLiteral("1"));
    ASSERT_TRUE(u->cmdSave->isEnabled());
    u->txt_pat_name->clear();
    QTest::keyClicks(u->txt_pat_name, QStringLiteral("SOMEONE ELSE"));
    QTest::mouseClick(u->cmdSave, Qt::LeftButton);
    // The refusal reaches the user as this single message text.
    EXPECT_EQ(messages.texts(),
              QStringList{"You may not change a saved slip: ask an administrator. Nothing was saved."});
    // The stored name is unchanged while the form keeps what was typed, so the user can see what
    // was not saved.
    EXPECT_EQ(stored(1, "p_name").toString(), QStringLiteral("ASLAM"));
    EXPECT_EQ(u->txt_pat_name->text(), QStringLiteral("SOMEONE ELSE"));
}

// Each fixture runs once per engine, which is what GetParam() reports in the tests.
WB_ENGINES(SlipsByUserTest);
WB_ENGINES(SlipsByMislabelledUserTest);

} // namespace
