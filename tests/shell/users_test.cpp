/*
 * Exercises the user register Frm_User through the UsersTest helpers open, add, pick, column and
 * canLogIn. Each row in User_Information is paired with a database login whose name is the user
 * name with its blanks removed and whose password is the one typed: "NINA  RECEPTION" gets the
 * login NINARECEPTION. The row's PassWard only ever holds Frm_User::passwordMask(). The tests
 * check that a login is created, changed or dropped together with its row, and that nothing is
 * left behind when either step fails. They also check that, on Postgres, the A or U status changes
 * the login's server rights at once, and that only administrators may add users or set other
 * users' passwords.
 */
#include "data/connection.h"
#include "data/dberror.h"
#include "data/loginstore.h"
#include "shell/Frm_User.h"
#include "shell/MDIForm1.h"
#include "shell/module1.h"
#include "support/printed.h"
#include "support/registertest.h"
#include "ui/flexgrid.h"
#include "ui_Frm_User.h"
#include "userstest.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

using namespace wb;

namespace {

// Only count is added here; the window-driving helpers come from wbtest::UsersTest.
class UsersRegisterTest : public wbtest::UsersTest {
protected:
    // Returns the first column of the first row as an int, read through whatever connection
    // Module1::Con holds at the time, which changes when a test reopens the session as another
    // login.
    int count(const QString& sql, const QVariantList& params = {}) {
        return Module1::Con->scalar(sql, params).toInt();
    }
};

TEST_P(UsersRegisterTest, OpensFreshAndPlacedAndTheGridNeverShowsAPassword) {
    auto& w = open();
    // Position is compared in twips, with 15 twips of slack.
    EXPECT_NEAR(w.topTw(), 2000, 15);
    EXPECT_NEAR(w.leftTw(), 3500, 15);
    // There are two search criteria: User Name at index 0, which is the default, and Designation
    // at index 1.
    EXPECT_EQ(w.ui()->cmb_s_cri->count(), 2);
    EXPECT_EQ(w.ui()->cmb_s_cri->currentText(), QStringLiteral("User Name"));
    // A fresh database holds only the ADMIN row.
    EXPECT_EQ(column(w, 2), QStringList{"ADMIN"}); // every user, with an empty search box
    EXPECT_EQ(w.Msh->TextMatrix(0, 2), QStringLiteral("User Name"));
    // Column 4 carries the "PassWard" header, while the two columns before the name stay hidden.
    EXPECT_EQ(w.Msh->TextMatrix(0, 4), QStringLiteral("PassWard"));
    EXPECT_TRUE(w.Msh->isColumnHidden(0));
    EXPECT_TRUE(w.Msh->isColumnHidden(1));
    EXPECT_EQ(w.ui()->txt_User_Nm->maxLength(), 50);

    // Typed in lower case, the name and the designation are stored upper-cased, as the checks
    // below show.
    add(w, QStringLiteral("nina reception"), QStringLiteral("desk-4242"), false,
        QStringLiteral("front desk"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // Row_No 2 and code UC-2 follow the ADMIN row at 1; Status is "U" because the admin flag
    // passed to add was false.
    Module1::OpenRs(QStringLiteral("select * from User_Information where Row_No = 2"));
    ASSERT_EQ(Module1::Rs->RecordCount(), 1);
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("User_Code")), QStringLiteral("UC-2"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("User_Name")), QStringLiteral("NINA RECEPTION"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Designation")), QStringLiteral("FRONT DESK"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Status")), QStringLiteral("U"));
    // The row keeps only the mask, and the grid shows that mask for both users.
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("PassWard")), Frm_User::passwordMask());
    EXPECT_EQ(column(w, 4), (QStringList{Frm_User::passwordMask(), Frm_User::passwordMask()}));
    // Every cell, headers included, is searched case-insensitively for the typed password.
    for (int r = 0; r < w.Msh->Rows(); ++r)
        for (int c = 0; c < w.Msh->Cols(); ++c)
            EXPECT_FALSE(w.Msh->TextMatrix(r, c).contains(QStringLiteral("desk-4242"), Qt::CaseInsensitive));
    EXPECT_TRUE(w.ui()->txt_User_Nm->text().isEmpty()); // cleared after the save

    w.ui()->txt_User_Nm->setText(QStringLiteral("TYPED"));
    auto& again = open(); // unloaded first: what was typed is gone
    EXPECT_TRUE(again.ui()->txt_User_Nm->text().isEmpty());
    // A reopened window starts with the user option checked.
    EXPECT_TRUE(again.ui()->Opt_User->isChecked());
}

TEST_P(UsersRegisterTest, AnAddedUserLogsInWithTheNameWithoutBlanksAndThePasswordAsTyped) {
    auto& w = open();
    // The two blanks between the words are dropped from the login name; the second call passes
    // true to add an administrator.
    add(w, QStringLiteral("NINA  RECEPTION"), QStringLiteral("Nurse#pw1"));
    add(w, QStringLiteral("SECOND ADMIN"), QStringLiteral("boss-pw-7"), true);
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();

    // The password box is masked: what was typed is the password, as the login window takes it.
    EXPECT_TRUE(canLogIn(QStringLiteral("NINARECEPTION"), QStringLiteral("Nurse#pw1")));
    // Passwords are case-sensitive: the same password in upper case fails.
    EXPECT_FALSE(canLogIn(QStringLiteral("NINARECEPTION"), QStringLiteral("NURSE#PW1")));
    EXPECT_TRUE(Module1::Con->logins().list().contains(QStringLiteral("NINARECEPTION")));

    // A user's login may not create logins; an administrator's may.
    auto user = db->connect(QStringLiteral("NINARECEPTION"), QStringLiteral("Nurse#pw1"));
    // Creating a login from a user's login must throw a DbError of kind Refused; the ADD_FAILURE
    // line is reached only if nothing was thrown.
    try {
        user->logins().create(QStringLiteral("SNEAKYLOGIN"), QStringLiteral("X-1"), true);
        ADD_FAILURE() << "a user's login created a login";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Refused) << e.text().toStdString();
    }
    // SECONDADMIN was added with the admin flag, so its login may create logins.
    auto admin = db->connect(QStringLiteral("SECONDADMIN"), QStringLiteral("boss-pw-7"));
    admin->logins().create(QStringLiteral("MADEBYSECOND"), QStringLiteral("X-1"), false);
    EXPECT_TRUE(canLogIn(QStringLiteral("MADEBYSECOND"), QStringLiteral("X-1")));
}

TEST_P(UsersRegisterTest, NamesEqualWithoutBlanksOrEmptyAreRefusedAndWriteNothing) {
    auto& w = open();
    add(w, QStringLiteral("RECEPTION DESK"), QStringLiteral("desk-0001"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();

    auto& fresh = open();
    QApplication::setActiveWindow(main);
    // Both spellings lose their blanks and become RECEPTIONDESK, the login already taken, so each
    // one must be refused with exactly one message.
    for (const QString& name : {QStringLiteral("RECEPTIONDESK"), QStringLiteral("RECEPTION  DESK")}) {
        messages.clear();
        add(fresh, name, QStringLiteral("other-0002"));
        ASSERT_EQ(messages.shown().size(), 1) << name.toStdString();
        EXPECT_EQ(messages.last().text, QStringLiteral("User Name Is already exitis! "));
        EXPECT_EQ(messages.last().style, ui::vbInformation);
        EXPECT_EQ(messages.last().title, ui::appTitle());
        // Focus goes back to the name box and the text is left as typed.
        EXPECT_TRUE(fresh.ui()->txt_User_Nm->hasFocus());
        EXPECT_EQ(fresh.ui()->txt_User_Nm->text(), name); // kept for correcting
    }
    // A lower-case name put into the box by other means is the same user too.
    messages.clear();
    fresh.ui()->txt_User_Nm->setText(QStringLiteral("reception desk"));
    fresh.cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList{"User Name Is already exitis! "});
    // The earlier user's password still works, so the refused saves did not touch its login.
    EXPECT_TRUE(canLogIn(QStringLiteral("RECEPTIONDESK"), QStringLiteral("desk-0001"))); // untouched

    // Blanks only: no login can be made of them.
    messages.clear();
    // Three blanks leave nothing once the blanks are removed, so the save is refused as if the
    // name were empty.
    fresh.ui()->txt_User_Nm->setText(QStringLiteral("   "));
    fresh.cmdSave->click();
    EXPECT_EQ(messages.texts(), QStringList{"Please enter User Name"});
    EXPECT_TRUE(fresh.ui()->txt_User_Nm->hasFocus());
    // A new user needs a password: no login is made that nobody can log in with.
    messages.clear();
    // An empty password for a new user is refused with one message, and focus goes to the password
    // box.
    add(fresh, QStringLiteral("NO PASSWORD"), QString());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(fresh.ui()->txt_User_pass->hasFocus());

    // A login of the name that has no user row (made outside the program) is not taken over.
    Module1::Con->logins().create(QStringLiteral("OUTSIDER"), QStringLiteral("Out-5"), false);
    messages.clear();
    add(fresh, QStringLiteral("OUT SIDER"), QStringLiteral("new-pass-6"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("OUTSIDER")))
        << messages.last().text.toStdString();
    // The outsider's password is unchanged.
    EXPECT_TRUE(canLogIn(QStringLiteral("OUTSIDER"), QStringLiteral("Out-5")));
    EXPECT_TRUE(fresh.ui()->txt_Row_No->text().isEmpty()); // still a new user

    // Only ADMIN and RECEPTION DESK exist, so none of the refused saves wrote a row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information")), 2);
}

TEST_P(UsersRegisterTest, EditingLocksTheNameAndATypedPasswordBecomesTheLoginsPassword) {
    auto& w = open();
    add(w, QStringLiteral("NINA RECEPTION"), QStringLiteral("old-pass-1"), false, QStringLiteral("DESK"));
    // Picking a user loads it on the first tab, with the name box read-only and the password box
    // empty.
    pick(w, QStringLiteral("NINA RECEPTION"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("2"));
    EXPECT_EQ(w.ui()->txt_User_Code->text(), QStringLiteral("UC-2"));
    EXPECT_EQ(w.ui()->txt_Desig->text(), QStringLiteral("DESK"));
    EXPECT_TRUE(w.ui()->txt_User_pass->text().isEmpty()); // no password is kept to show
    EXPECT_TRUE(w.ui()->Opt_User->isChecked());
    EXPECT_TRUE(w.ui()->txt_User_Nm->isReadOnly());
    // Typing into the read-only box leaves the name as it was.
    QTest::keyClicks(w.ui()->txt_User_Nm, QStringLiteral("X"));
    EXPECT_EQ(w.ui()->txt_User_Nm->text(), QStringLiteral("NINA RECEPTION"));

    // An empty password box keeps the login's password.
    w.ui()->txt_Desig->setText(QStringLiteral("WARD"));
    // The user is promoted and saved with an empty password box.
    w.ui()->Opt_Admin->setChecked(true);
    w.cmdSave->click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // The name box is editable again once the save is done.
    EXPECT_FALSE(w.ui()->txt_User_Nm->isReadOnly());
    EXPECT_TRUE(canLogIn(QStringLiteral("NINARECEPTION"), QStringLiteral("old-pass-1")));
    // Row 2 was updated in place: new designation, status A, same code.
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information where Designation = 'WARD' and "
                                   "Status = 'A' and User_Code = 'UC-2'")),
              1);

    pick(w, QStringLiteral("NINA RECEPTION"));
    EXPECT_TRUE(w.ui()->Opt_Admin->isChecked());
    // A typed password replaces the login's password, and the old one stops working.
    QTest::keyClicks(w.ui()->txt_User_pass, QStringLiteral("new-pass-2"));
    w.cmdSave->click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(canLogIn(QStringLiteral("NINARECEPTION"), QStringLiteral("old-pass-1")));
    EXPECT_TRUE(canLogIn(QStringLiteral("NINARECEPTION"), QStringLiteral("new-pass-2")));
    // Still one masked row and two rows in total, so the edit changed row 2 rather than adding a
    // row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information where PassWard = ?"),
                    {Frm_User::passwordMask()}),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information")), 2);
}

TEST_P(UsersRegisterTest, ARowThatCannotBeWrittenLeavesTheLoginAsItWas) {
    auto& w = open();
    // A designation longer than its column fails the row after the login step.
    const QString tooLong(60, QLatin1Char('D'));
    w.ui()->txt_Desig->setMaxLength(100);
    w.ui()->txt_User_Nm->setText(QStringLiteral("HALF DONE"));
    w.ui()->txt_User_pass->setText(QStringLiteral("PW-pass-1"));
    w.ui()->txt_Desig->setText(tooLong);
    w.cmdSave->click();
    // The failed row gives one critical message, no HALFDONE login, no new row and no key filled
    // in.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().style, ui::vbCritical);
    EXPECT_FALSE(Module1::Con->logins().exists(QStringLiteral("HALFDONE")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information")), 1);
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());

    // Once the text fits, the same entries save: nothing was left behind to collide with.
    w.ui()->txt_Desig->setText(QStringLiteral("CLERK"));
    // A successful save adds no message, so the count stays at 1.
    w.cmdSave->click();
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(canLogIn(QStringLiteral("HALFDONE"), QStringLiteral("PW-pass-1")));

    // A new password whose row fails is not given to the login either.
    pick(w, QStringLiteral("HALF DONE"));
    w.ui()->txt_User_pass->setText(QStringLiteral("PW-pass-2"));
    w.ui()->txt_Desig->setText(tooLong);
    w.cmdSave->click();
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(canLogIn(QStringLiteral("HALFDONE"), QStringLiteral("PW-pass-1")));
    EXPECT_FALSE(canLogIn(QStringLiteral("HALFDONE"), QStringLiteral("PW-pass-2")));
}

TEST_P(UsersRegisterTest, DeleteAsksThenDropsTheLoginAndTheMenuRowsWithTheRow) {
    auto& w = open();
    add(w, QStringLiteral("LEAVING SOON"), QStringLiteral("bye-pass-1"));
    add(w, QStringLiteral("STAYING ON"), QStringLiteral("stay-pass-1"));
    // Menu rows are added for user 2 (LEAVING SOON) and user 3 (STAYING ON), so the delete can be
    // shown to drop only its own user's rows.
    for (const char* who : {"2", "3"})
        Module1::Con->Execute(
            QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (?, 'Patient', '1')"),
            {QString::fromLatin1(who).toLongLong()});

    pick(w, QStringLiteral("LEAVING SOON"));
    // The next confirmation is answered No, so the row, the login and the loaded key all stay.
    messages.answer(ui::vbNo);
    w.cmdDelete->click(); // No keeps the login too
    EXPECT_TRUE(canLogIn(QStringLiteral("LEAVINGSOON"), QStringLiteral("bye-pass-1")));
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("2"));

    // The second confirmation prompt is the second message shown.
    w.cmdDelete->click(); // answered Yes
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_FALSE(canLogIn(QStringLiteral("LEAVINGSOON"), QStringLiteral("bye-pass-1")));
    EXPECT_FALSE(Module1::Con->logins().exists(QStringLiteral("LEAVINGSOON")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information where Row_No = 2")), 0);
    // User 2's menu rows are gone while user 3's remain.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Chart_Of_Menus where User_ID = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Chart_Of_Menus where User_ID = 3")), 1);
    EXPECT_TRUE(canLogIn(QStringLiteral("STAYINGON"), QStringLiteral("stay-pass-1")));
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_FALSE(w.ui()->txt_User_Nm->isReadOnly());
    // The grid is left with the remaining users, STAYING ON above ADMIN.
    EXPECT_EQ(column(w, 2), (QStringList{"STAYING ON", "ADMIN"}));

    // The user one is logged in as is not deleted from under the session.
    pick(w, QStringLiteral("ADMIN"));
    messages.clear();
    w.cmdDelete->click();
    // Deleting the logged-in user gives a single information message and asks no question; both
    // the row and the login remain.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().style, ui::vbInformation);
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information where Row_No = 1")), 1);
    EXPECT_TRUE(canLogIn(QStringLiteral("ADMIN"), wbtest::AdminPassword));
}

TEST_P(UsersRegisterTest, PostgresAddingPromotingAndDemotingChangeTheLoginsRightsAtOnce) {
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "the server's rights only";
    // Rights left by a user deleted earlier stand ready for whoever gets the number next.
    for (const char* menu : {"Patient Slips", "Panel"})
        Module1::Con->Execute(
            QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (2, ?, ?)"),
            {QString::fromLatin1(menu), QString::fromLatin1(menu) == QLatin1String("Panel") ? "0" : "1"});
    auto& w = open();
    add(w, QStringLiteral("CASH DESK"), QStringLiteral("cash-pass-1"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    auto desk = db->connect(QStringLiteral("CASHDESK"), QStringLiteral("cash-pass-1"));
    // Runs the SQL on the CASHDESK connection inside a Transaction. A DbError of kind NotPermitted
    // counts as refused; any other kind also fails the expectation.
    const auto allowed = [&](const QString& sql) {
        Transaction t(*desk);
        try {
            desk->Execute(sql);
            return true;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::NotPermitted) << e.text().toStdString();
            return false;
        }
    };
    const QString newSlip = QStringLiteral(
        "insert into SLIPS_MASTER (Row_no, User_Name, p_name) values (1, session_user, 'NEW')");
    const QString dropSlips = QStringLiteral("delete from SLIPS_MASTER");
    // The active Patient Slips right allows a new slip but not deleting slips. Panel is inactive,
    // so deleting from Panel is refused too.
    EXPECT_TRUE(allowed(newSlip));
    EXPECT_FALSE(allowed(dropSlips));
    EXPECT_FALSE(allowed(QStringLiteral("delete from Panel")));

    // Picks the user, checks the option and saves; the ASSERT inside this void lambda only leaves
    // the lambda.
    const auto status = [&](QRadioButton* option) {
        pick(w, QStringLiteral("CASH DESK"));
        option->setChecked(true);
        w.cmdSave->click();
        ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    };
    status(w.ui()->Opt_Admin);
    // The rights change on the already open CASHDESK connection, without logging in again.
    EXPECT_TRUE(allowed(dropSlips));
    status(w.ui()->Opt_User);
    EXPECT_FALSE(allowed(dropSlips));
    EXPECT_TRUE(allowed(newSlip));
}

TEST_P(UsersRegisterTest, OnlyAnAdministratorAddsUsers) {
    auto& w = open();
    add(w, QStringLiteral("PLAIN USER"), QStringLiteral("plain-pass-1"));
    add(w, QStringLiteral("PROMOTED LATER"), QStringLiteral("promo-pass-1"));
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // Unloads the register so it is rebuilt for the next session.
    w.unload();

    // A user ("U") is refused by the window before anything is written.
    ui::Forms::unloadAll();
    // The session is reopened as PLAINUSER, and main is fetched again because unloadAll dropped
    // the forms.
    wbtest::openShared(*db, QStringLiteral("PLAINUSER"), QStringLiteral("plain-pass-1"));
    Module1::UserType = QStringLiteral("U");
    main = &ui::Forms::get<MDIForm1>();
    auto& asUser = open();
    add(asUser, QStringLiteral("NEW FRIEND"), QStringLiteral("friend-pass-1"));
    // With UserType "U", the window refuses before any write, and its message mentions an
    // administrator.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("administrator")));

    // A user marked "A" whose login was made without the right to create logins is refused by the
    // login store: the row is not written either.
    Module1::UserType = QStringLiteral("A");
    add(asUser, QStringLiteral("NEW FRIEND"), QStringLiteral("friend-pass-1"));
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().style, ui::vbCritical);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("administrator")))
        << messages.last().text.toStdString();
    EXPECT_TRUE(asUser.ui()->txt_Row_No->text().isEmpty());

    // Nor can a user give another user's login a new password.
    pick(asUser, QStringLiteral("PROMOTED LATER"));
    asUser.ui()->txt_User_pass->setText(QStringLiteral("Taken-pass-1"));
    asUser.cmdSave->click();
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_TRUE(canLogIn(QStringLiteral("PROMOTEDLATER"), QStringLiteral("promo-pass-1")));

    // Three rows remain: ADMIN and the two users the administrator added.
    EXPECT_EQ(count(QStringLiteral("select count(*) from User_Information")), 3);
    EXPECT_FALSE(Module1::Con->logins().exists(QStringLiteral("NEWFRIEND")));
}

TEST_P(UsersRegisterTest, SearchesByNameOrDesignationAsTheUserTypes) {
    // The names contain an apostrophe and one designation contains '%', to check that both are
    // searched as literal text.
    for (int key : {9, 10})
        Module1::Con->Execute(QStringLiteral("insert into User_Information (Row_No, User_Code, User_Name, "
                                             "Designation, Status) values (?, ?, ?, ?, 'U')"),
                              {key, QStringLiteral("UC-%1").arg(key), QStringLiteral("O'NEIL %1").arg(key),
                               key == 9 ? QStringLiteral("NURSE") : QStringLiteral("100% CLERK")});
    auto& w = open();
    // Codes are ordered as text, descending: "UC-9" comes before "UC-10" because the character '9'
    // sorts after '1'.
    EXPECT_EQ(column(w, 1), (QStringList{"UC-9", "UC-10", "UC-1"})); // code text, descending
    w.SSTab1->setCurrentIndex(1);
    // What is typed is upper-cased; "O'NEIL 1" matches "O'NEIL 10" but not "O'NEIL 9".
    QTest::keyClicks(w.ui()->txt_s_value, QStringLiteral("o'neil 1"));
    EXPECT_EQ(w.ui()->txt_s_value->text(), QStringLiteral("O'NEIL 1"));
    EXPECT_EQ(column(w, 2), QStringList{"O'NEIL 10"});
    w.ui()->cmb_s_cri->setCurrentIndex(1); // Designation
    // '%' matches only the designation that contains it, not NURSE.
    w.ui()->txt_s_value->setText(QStringLiteral("%"));
    EXPECT_EQ(column(w, 3), QStringList{"100% CLERK"});
    w.ui()->txt_s_value->setText(QStringLiteral("nobody"));
    // With no match, the grid keeps a header and one empty row; double-clicking that row stays on
    // the search tab.
    EXPECT_EQ(w.Msh->Rows(), 2);
    w.Msh->setRow(1);
    w.Msh_DblClick(); // the empty row picks nothing
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
}

TEST_P(UsersRegisterTest, ExitOnlyHidesWhilePickModeIsSetAndTheUnloadClearsIt) {
    auto& w = open();
    Module1::PickMode = true; // left over from another window
    pick(w, QStringLiteral("ADMIN"));
    EXPECT_EQ(ui::Forms::loaded<Frm_User>(), &w); // a pick here edits, whatever the flag says
    EXPECT_EQ(w.ui()->txt_User_Nm->text(), QStringLiteral("ADMIN"));
    // With PickMode set, exit only hides the window, which stays loaded with the flag unchanged.
    w.cmdExit_Click();
    EXPECT_EQ(ui::Forms::loaded<Frm_User>(), &w);
    EXPECT_FALSE(w.frame()->isVisible());
    EXPECT_TRUE(Module1::PickMode);
    w.unload();
    // Unloading the window clears the flag.
    EXPECT_FALSE(Module1::PickMode);
}

WB_ENGINES(UsersRegisterTest);

} // namespace

namespace {

// Printing with no user loaded lists every user; after a pick, only that user is printed. Neither
// output contains a typed password.
TEST_P(UsersRegisterTest, PrintsTheLoadedUserOrEveryUserAndNeverAPassword) {
    auto& w = open();
    add(w, QStringLiteral("NURSE ONE"), QStringLiteral("pw-one-11"), false, QStringLiteral("WARD"));
    w.cmdPrint_Click();
    QString text = wbtest::printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("ADMIN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NURSE ONE")));
    EXPECT_FALSE(text.contains(QStringLiteral("pw-one-11"), Qt::CaseInsensitive));

    pick(w, QStringLiteral("NURSE ONE"));
    w.cmdPrint_Click();
    text = wbtest::printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("NURSE ONE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ADMIN")));
}

} // namespace
