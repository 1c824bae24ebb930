/*
 * Drives the slip screen's search page against slips stored straight through slips::saveSlip, as
 * another desk would save them. It covers the listing's order and columns, narrowing by name,
 * reference, status and day, cancelling with a reason and password, reopening, correcting,
 * deleting and a long list. seed lazily creates doctors, a head and two tests through fillDoctors,
 * then saves a two-line slip of 300 on the given day and returns its key. The small helpers set a
 * grid row or a box and call the window's handlers directly instead of using mouse events.
 */
#include "data/connection.h"
#include "report/frmViewer.h"
#include "report/reportviewer.h"
#include "shell/MDIForm1.h"
#include "slipfixture.h"
#include "slips/slipstore.h"
#include "support/datepicker.h"
#include "support/userdriver.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace wb;

namespace {

class SlipSearchTest : public SlipTest {
protected:
    // A stored slip, as another desk saved it.
    qint64 seed(const QString& patient, const QString& code, const QDate& day,
                const QString& status = QStringLiteral("OPD")) {
        // opd stays 0 until the first seed creates the doctors and tests, so later seeds reuse
        // those rows.
        if (opd == 0)
            fillDoctors();
        slips::SlipRecord s;
        s.values.insert(QStringLiteral("p_name"), patient);
        // An empty code is stored as Null. Such slips sort after all coded ones in the list.
        s.values.insert(QStringLiteral("Slip_code"), code.isEmpty() ? QVariant() : QVariant(code));
        s.values.insert(QStringLiteral("Age"), QStringLiteral("20"));
        s.values.insert(QStringLiteral("Yr"), QStringLiteral("Y"));
        s.values.insert(QStringLiteral("Shift"), QStringLiteral("M"));
        s.values.insert(QStringLiteral("opd_doc"), opd);
        s.values.insert(QStringLiteral("r_doc"), referrer);
        s.values.insert(QStringLiteral("amount"), QStringLiteral("300"));
        s.values.insert(QStringLiteral("n_amou"), QStringLiteral("300"));
        s.values.insert(QStringLiteral("Cash_rece"), QStringLiteral("300"));
        s.slipDate = day;
        s.status = status;
        s.panelStatus = QStringLiteral("Doctor");
        // Each line is head key, test key and rate. The rates 100 + 200 make up the 300 stored as
        // amount, net and cash.
        s.lines = {{QString::number(lab), QString::number(tests[0]), QStringLiteral("100")},
                   {QString::number(lab), QString::number(tests[1]), QStringLiteral("200")}};
        // Every seeded slip is saved by "DESK 2" at 21:05:09 on its day, which the Time column
        // shows as "09:05:09 PM".
        return slips::saveSlip(*Module1::Con, s, QStringLiteral("DESK 2"), QDateTime(day, QTime(21, 5, 9)));
    }
    void fillDoctors() {
        opd = doctor(QStringLiteral("DR. AHMED"));
        referrer = doctor(QStringLiteral("DR. BUTT"));
        lab = head(QStringLiteral("LABORATORY"));
        tests = {test(lab, QStringLiteral("CBC"), 100), test(lab, QStringLiteral("ESR"), 200)};
    }
    static QStringList column(frm_Test_Slips& w, int col) {
        return wbtest::gridColumn(*w.ui()->MshSearching, col);
    }
    // Changing the criterion alone re-runs the search, as the IPD and OPD checks show without any
    // typing.
    static void criterion(frm_Test_Slips& w, const QString& c) { w.ui()->cmb_s_cri->setCurrentText(c); }
    static void typeSearch(frm_Test_Slips& w, const QString& text) {
        w.ui()->txt_s_val->clear();
        // Typing key by key lets the list narrow at each keystroke, as it does for the user.
        QTest::keyClicks(w.ui()->txt_s_val, text);
    }
    static void clickRow(frm_Test_Slips& w, int row) {
        w.ui()->MshSearching->setRow(row);
        w.MshSearching_Click();
    }
    static void reopen(frm_Test_Slips& w, int row) {
        w.ui()->MshSearching->setRow(row);
        w.MshSearching_DblClick();
    }
    static void password(frm_Test_Slips& w, const QString& text) {
        w.ui()->txtPassword->setText(text);
        // 13 is the Enter key's code, which submits the password.
        w.txtPassword_KeyPress(13);
    }
    int lineCount() {
        return Module1::Con->scalar(QStringLiteral("select count(*) from SLIP_DETAIL")).toInt();
    }

    // Three consecutive days, so a search by day can tell the slips apart.
    const QDate monday{2026, 12, 7}, tuesday{2026, 12, 8}, wednesday{2026, 12, 9};
};

TEST_P(SlipSearchTest, ListsNewestReferenceFirstWithTwelveColumnsAndNarrowsAtEveryKeystroke) {
    seed(QStringLiteral("ALI KHAN"), QStringLiteral("B-9"), monday);
    seed(QStringLiteral("SARA O'NEIL"), QStringLiteral("B-10"), tuesday, QStringLiteral("IPD"));
    seed(QStringLiteral("ALIA"), QStringLiteral("C-1"), wednesday);
    auto& w = open();
    auto* g = w.ui()->MshSearching;
    // Text order is character by character, descending: B-9 comes before B-10 because '9' is
    // greater than '1'.
    EXPECT_EQ(column(w, 2), (QStringList{"C-1", "B-9", "B-10"})); // text order of the reference
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Slip No"));
    EXPECT_EQ(g->TextMatrix(0, 7), QStringLiteral("Reffered By"));
    EXPECT_EQ(g->TextMatrix(0, 11), QStringLiteral("Time"));
    // The widths are allowed a tolerance of 15 on either side.
    EXPECT_NEAR(g->colWidth(5), 4000, 15);
    EXPECT_NEAR(g->colWidth(3), 500, 15);
    const int b9 = wbtest::gridRow(*g, 2, QStringLiteral("B-9"));
    EXPECT_EQ(g->TextMatrix(b9, 1), QStringLiteral("07-12-2026"));
    EXPECT_EQ(g->TextMatrix(b9, 6), QStringLiteral("DR. AHMED"));
    EXPECT_EQ(g->TextMatrix(b9, 7), QStringLiteral("DR. BUTT"));
    EXPECT_EQ(g->TextMatrix(b9, 8), QStringLiteral("300"));
    EXPECT_EQ(g->TextMatrix(b9, 9), QStringLiteral("OPD"));
    EXPECT_EQ(g->TextMatrix(b9, 10), QStringLiteral("DESK 2"));
    EXPECT_EQ(g->TextMatrix(b9, 11), QStringLiteral("07/12/2026 09:05:09 PM"));

    QTest::keyClicks(w.ui()->txt_s_val, QStringLiteral("al"));
    // The typed "al" shows upper-cased, and the match ignores case.
    EXPECT_EQ(w.ui()->txt_s_val->text(), QStringLiteral("AL"));
    // ALIA lists before ALI KHAN because its reference C-1 sorts above B-9.
    EXPECT_EQ(column(w, 5), (QStringList{"ALIA", "ALI KHAN"}));
    // The search now reads "ALI " with a trailing space, which ALIA does not contain.
    QTest::keyClicks(w.ui()->txt_s_val, QStringLiteral("i "));
    EXPECT_EQ(column(w, 5), QStringList{"ALI KHAN"});
    typeSearch(w, QStringLiteral("o'n")); // an apostrophe is searched as typed
    EXPECT_EQ(column(w, 5), QStringList{"SARA O'NEIL"});

    criterion(w, QStringLiteral("Slip Code"));
    // "b-1" is contained in B-10 only, the match again ignoring case.
    typeSearch(w, QStringLiteral("b-1"));
    EXPECT_EQ(column(w, 2), QStringList{"B-10"});
    typeSearch(w, QString());
    EXPECT_EQ(column(w, 2).size(), 3);

    criterion(w, QStringLiteral("IPD"));
    EXPECT_EQ(column(w, 5), QStringList{"SARA O'NEIL"});
    criterion(w, QStringLiteral("OPD"));
    EXPECT_EQ(column(w, 5), (QStringList{"ALIA", "ALI KHAN"}));
    typeSearch(w, QStringLiteral("KHAN"));
    EXPECT_EQ(column(w, 5), QStringList{"ALI KHAN"});

    // No hit: an empty grid of two rows without headers; the next hit brings the headers back.
    typeSearch(w, QStringLiteral("NOBODY"));
    // With no hit the grid still keeps one empty data row below an empty header row.
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_TRUE(g->TextMatrix(0, 0).isEmpty());
    EXPECT_TRUE(g->TextMatrix(1, 0).isEmpty());
    typeSearch(w, QStringLiteral("A"));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Slip No"));
    EXPECT_EQ(g->TextMatrix(0, 11), QStringLiteral("Time"));
}

TEST_P(SlipSearchTest, SlipDateShowsThePickerAndListsExactlyThatDay) {
    seed(QStringLiteral("MONDAY"), QStringLiteral("1"), monday);
    seed(QStringLiteral("TUESDAY A"), QStringLiteral("2"), tuesday);
    seed(QStringLiteral("TUESDAY B"), QStringLiteral("3"), tuesday);
    seed(QStringLiteral("WEDNESDAY"), QStringLiteral("4"), wednesday);
    auto& w = open();
    EXPECT_TRUE(w.ui()->DTPicker1->isHidden());
    criterion(w, QStringLiteral("Slip Date"));
    EXPECT_FALSE(w.ui()->DTPicker1->isHidden());
    // Setting the date runs the search for that day and records it in Module1::SearchDate as
    // year-month-day text.
    w.ui()->DTPicker1->setDate(tuesday);
    EXPECT_EQ(column(w, 5), (QStringList{"TUESDAY B", "TUESDAY A"}));
    EXPECT_EQ(Module1::SearchDate, QStringLiteral("2026-12-08"));
    seed(QStringLiteral("TUESDAY C"), QStringLiteral("5"), tuesday); // saved at another desk meanwhile
    wbtest::user::chooseTab(w.ui()->SSTab1, 1);
    wbtest::chooseShownDay(w.ui()->DTPicker1); // the day shown, chosen again
    // Choosing the same day again queries afresh and finds the slip saved since.
    EXPECT_EQ(column(w, 5).size(), 3);
    w.ui()->DTPicker1->setDate(QDate(2026, 12, 10));
    // A day without slips gives the two-row empty grid.
    EXPECT_EQ(w.ui()->MshSearching->Rows(), 2);
    criterion(w, QStringLiteral("Patient Name"));
    EXPECT_TRUE(w.ui()->DTPicker1->isHidden());
    // Back on the name criterion, the empty search text lists all five slips.
    EXPECT_EQ(column(w, 5).size(), 5);
}

TEST_P(SlipSearchTest, CancelAsksForNumberReasonAndThePasswordAndStoresTheReasonAsTyped) {
    const qint64 key = seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    auto& w = open();
    auto* u = w.ui();
    QApplication::setActiveWindow(main);
    u->SSTab1->setCurrentIndex(1);

    // A click on an empty row does nothing.
    typeSearch(w, QStringLiteral("NOBODY"));
    // Clicking the empty row of a no-hit search selects no slip for cancelling.
    clickRow(w, 1);
    EXPECT_TRUE(u->txtCancelSlip->text().isEmpty());
    typeSearch(w, QString());

    w.cmdCancelSlip_Click();
    EXPECT_EQ(messages.texts(), QStringList{"Please Select Slip No."});
    EXPECT_TRUE(u->framePassword->isHidden());
    clickRow(w, 1);
    EXPECT_EQ(u->txtCancelSlip->text(), QString::number(key));
    messages.clear();
    w.cmdCancelSlip_Click();
    EXPECT_EQ(messages.texts(), QStringList{"Please must be enter resign"});
    EXPECT_TRUE(u->framePassword->isHidden());

    u->txtResign->setText(QStringLiteral("patient's mistake"));
    messages.clear();
    w.cmdCancelSlip_Click();
    EXPECT_TRUE(messages.shown().isEmpty());
    // With a slip and a reason given, no message is shown; the password prompt opens with the
    // cursor in it.
    EXPECT_FALSE(u->framePassword->isHidden());
    EXPECT_TRUE(u->txtPassword->hasFocus());
    EXPECT_EQ(u->txtPassword->echoMode(), QLineEdit::Password);

    password(w, QString());
    EXPECT_EQ(messages.texts(), QStringList{"please enter password"});
    // Only the whole password: a wrong digit, or the first digits of it, are wrong.
    for (const char* wrong : {"584", "5", "58", "5830"}) {
        messages.clear();
        password(w, QLatin1String(wrong));
        EXPECT_EQ(messages.texts(), QStringList{"wrong password"}) << wrong;
        // After a wrong password the box is emptied and the prompt stays open, and nothing about
        // the cancel is stored.
        EXPECT_TRUE(u->txtPassword->text().isEmpty()) << wrong;
        EXPECT_FALSE(u->framePassword->isHidden()) << wrong;
        EXPECT_TRUE(stored(key, QStringLiteral("CancelStatus")).isNull()) << wrong;
        EXPECT_TRUE(stored(key, QStringLiteral("CanResign")).isNull()) << wrong;
    }

    // Search text is set here so the test can see that a completed cancel clears it.
    u->txt_s_val->setText(QStringLiteral("AL"));
    messages.clear();
    password(w, QStringLiteral("583"));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(stored(key, QStringLiteral("CancelStatus")).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(stored(key, QStringLiteral("CanResign")).toString(), QStringLiteral("patient's mistake"));
    EXPECT_TRUE(u->framePassword->isHidden());
    EXPECT_TRUE(u->txtCancelSlip->text().isEmpty());
    EXPECT_TRUE(u->txt_s_val->text().isEmpty());
    // The reason stays in its box after the cancel, while the slip number and search text are
    // cleared.
    EXPECT_EQ(u->txtResign->text(), QStringLiteral("patient's mistake"));
    // Column 4 shows the slip's cancel status once the list refreshes.
    EXPECT_EQ(column(w, 4), QStringList{"CANCEL"});
    EXPECT_EQ(lineCount(), 2); // a cancelled slip keeps its lines

    // Cancelling it again stores the new reason as typed.
    clickRow(w, 1);
    // A reason with a comma and apostrophes must come back exactly as typed.
    u->txtResign->setText(QStringLiteral("billed twice, O'Brien's desk"));
    w.cmdCancelSlip_Click();
    password(w, QStringLiteral("583"));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("CancelStatus")).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(stored(key, QStringLiteral("CanResign")).toString(),
              QStringLiteral("billed twice, O'Brien's desk"));
}

TEST_P(SlipSearchTest, LeavingThePasswordPromptAbandonsTheCancel) {
    const qint64 key = seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    auto& w = open();
    auto* u = w.ui();
    QApplication::setActiveWindow(main);
    u->SSTab1->setCurrentIndex(1);
    clickRow(w, 1);
    u->txtResign->setText(QStringLiteral("duplicate"));
    w.cmdCancelSlip_Click();
    ASSERT_TRUE(u->txtPassword->hasFocus());
    QTest::keyClicks(u->txtPassword, QStringLiteral("58"));
    // Moving focus away from the password box hides the prompt, clears the number and password,
    // and stores nothing.
    u->txtResign->setFocus();
    EXPECT_TRUE(u->framePassword->isHidden());
    EXPECT_TRUE(u->txtPassword->text().isEmpty());
    EXPECT_TRUE(u->txtCancelSlip->text().isEmpty());
    EXPECT_TRUE(u->MshSearching->hasFocus());
    EXPECT_TRUE(stored(key, QStringLiteral("CancelStatus")).isNull());

    // With the prompt open again, Enter typed in the box completes the cancel.
    clickRow(w, 1);
    w.cmdCancelSlip_Click();
    QTest::keyClicks(u->txtPassword, QStringLiteral("583"));
    // Enter typed as a key in the box takes the same path as password() with key code 13.
    QTest::keyClick(u->txtPassword, Qt::Key_Return);
    EXPECT_EQ(stored(key, QStringLiteral("CancelStatus")).toString(), QStringLiteral("CANCEL"));
}

TEST_P(SlipSearchTest, CancellingASlipAnotherDeskDeletedSaysSo) {
    const qint64 key = seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    seed(QStringLiteral("BABAR"), QStringLiteral("8"), tuesday);
    auto& w = open();
    clickRow(w, wbtest::gridRow(*w.ui()->MshSearching, 0, QString::number(key)));
    w.ui()->txtResign->setText(QStringLiteral("wrong patient"));
    w.cmdCancelSlip_Click();
    // The slip is deleted between opening the prompt and giving the password.
    slips::deleteSlip(*Module1::Con, key);
    password(w, QStringLiteral("583"));
    EXPECT_EQ(messages.texts(), QStringList{"This slip no longer exists"});
    EXPECT_EQ(slipCount(), 1);
    // The other slip, seeded next with key + 1, is not cancelled in its place.
    EXPECT_TRUE(stored(key + 1, QStringLiteral("CancelStatus")).isNull());
    EXPECT_EQ(column(w, 5), QStringList{"BABAR"});
}

TEST_P(SlipSearchTest, AnOrdinaryUserReopensAndPrintsButCannotSaveOrDelete) {
    seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    // The user type is set before open() so the screen applies it when it opens.
    Module1::UserType = QStringLiteral("U");
    auto& w = open();
    auto* u = w.ui();
    EXPECT_FALSE(u->cmdDelete->isEnabled());
    u->SSTab1->setCurrentIndex(1);
    reopen(w, 1);
    EXPECT_EQ(u->SSTab1->currentIndex(), 0);
    EXPECT_FALSE(u->frmSlipNo->isHidden());
    EXPECT_EQ(u->txt_Row_No->text(), QStringLiteral("1"));
    EXPECT_EQ(u->txt_pat_name->text(), QStringLiteral("ALI"));
    EXPECT_TRUE(u->lblCancel->isHidden());
    EXPECT_FALSE(u->cmdSave->isEnabled());
    EXPECT_FALSE(u->cmdDelete->isEnabled());
    EXPECT_EQ(lineTexts(w, 3), (QStringList{"CBC", "ESR"}));
    // The print output must hold the reopened slip's patient and its lines.
    const QString printed = print(w);
    EXPECT_TRUE(printed.contains(QStringLiteral("ALI")));
    EXPECT_TRUE(printed.contains(QStringLiteral("ESR")));
    // A new slip may be saved again.
    w.cmdCancel_Click();
    EXPECT_TRUE(u->cmdSave->isEnabled());
    EXPECT_TRUE(u->frmSlipNo->isHidden());
}

TEST_P(SlipSearchTest, AnAdministratorCorrectsACancelledSlipAndItStaysCancelled) {
    const qint64 key = seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    slips::cancelSlip(*Module1::Con, key, QStringLiteral("mistake"));
    // The clock is fixed to the next day, so re-dating the slip on save would show in Slip_date.
    ui::Clock::setFixed(QDateTime(wednesday, QTime(9, 0))); // the slip was saved yesterday
    auto& w = open();
    auto* u = w.ui();
    reopen(w, 1);
    EXPECT_FALSE(u->lblCancel->isHidden());
    EXPECT_TRUE(u->cmdSave->isEnabled());
    EXPECT_TRUE(u->cmdDelete->isEnabled());
    u->txt_pat_name->setText(QStringLiteral("ALI RAZA"));
    w.cmdSave_Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(key, QStringLiteral("p_name")).toString(), QStringLiteral("ALI RAZA"));
    EXPECT_EQ(stored(key, QStringLiteral("CancelStatus")).toString(), QStringLiteral("CANCEL"));
    EXPECT_EQ(stored(key, QStringLiteral("CanResign")).toString(), QStringLiteral("mistake"));
    // The correction keeps the desk that first saved the slip.
    EXPECT_EQ(stored(key, QStringLiteral("User_Name")).toString(), QStringLiteral("DESK 2"));
    EXPECT_EQ(stored(key, QStringLiteral("Slip_date")).toDate(), tuesday); // not re-dated to today
    EXPECT_EQ(lineCount(), 2);
    EXPECT_TRUE(u->lblCancel->isHidden()); // the screen is clear again
    EXPECT_EQ(column(w, 5), QStringList{"ALI RAZA"});
}

TEST_P(SlipSearchTest, DeleteAsksThenRemovesLinesAndHeaderAndEmptiesTheScreen) {
    seed(QStringLiteral("ALI"), QStringLiteral("7"), tuesday);
    seed(QStringLiteral("BABAR"), QStringLiteral("8"), tuesday);
    auto& w = open();
    auto* u = w.ui();
    // With no slip open, Delete asks nothing.
    w.cmdDelete_Click(); // nothing open: no question
    EXPECT_TRUE(messages.shown().isEmpty());
    reopen(w, wbtest::gridRow(*u->MshSearching, 5, QStringLiteral("ALI")));
    // Only the first question is answered No; the second Delete then goes through.
    messages.answer(ui::vbNo);
    w.cmdDelete_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Are you sure Delete this Slip No"));
    EXPECT_EQ(messages.last().style, ui::vbYesNo + ui::vbInformation);
    EXPECT_EQ(slipCount(), 2);
    EXPECT_EQ(u->txt_pat_name->text(), QStringLiteral("ALI"));
    w.cmdDelete_Click();
    EXPECT_EQ(slipCount(), 1);
    // The two lines left belong to the remaining slip.
    EXPECT_EQ(lineCount(), 2);
    EXPECT_TRUE(u->txt_pat_name->text().isEmpty());
    EXPECT_TRUE(u->txt_Row_No->text().isEmpty());
    EXPECT_EQ(u->MshEntry->Rows(), 1);
    EXPECT_FALSE(u->cmdDelete->isEnabled());
    EXPECT_EQ(column(w, 5), QStringList{"BABAR"});

    // A slip another desk deleted meanwhile is reported, not silently "deleted".
    reopen(w, 1);
    slips::deleteSlip(*Module1::Con, u->txt_Row_No->text().toLongLong());
    messages.clear();
    w.cmdDelete_Click();
    // The question is still asked, then the missing slip is reported.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Are you sure Delete this Slip No", "This slip no longer exists"}));
}

TEST_P(SlipSearchTest, ALongBookKeepsItsOrderPastTheFirstScreenfulAndReopensARowFurtherDown) {
    // More slips than the grid reads at first, and a few without a reference, which come last.
    QStringList expected;
    QList<qint64> keys;
    for (int i = 1; i <= 150; ++i)
        keys << seed(QStringLiteral("PATIENT %1").arg(i), QStringLiteral("R-%1").arg(i, 3, 10, QChar(u'0')),
                     monday);
    const qint64 withoutCode1 = seed(QStringLiteral("NO CODE A"), QString(), tuesday);
    const qint64 withoutCode2 = seed(QStringLiteral("NO CODE B"), QString(), tuesday);
    for (int i = 150; i >= 1; --i)
        expected << QStringLiteral("PATIENT %1").arg(i);
    expected << QStringLiteral("NO CODE B") << QStringLiteral("NO CODE A");
    auto& w = open();
    auto* g = w.ui()->MshSearching;
    // 150 coded slips plus 2 without a code, plus the header row, make 153 rows.
    EXPECT_EQ(g->Rows(), 153);
    EXPECT_EQ(column(w, 5), expected);
    // Among slips without a code, the higher key comes first.
    EXPECT_EQ(g->TextMatrix(152, 0), QString::number(withoutCode1));
    EXPECT_EQ(g->TextMatrix(151, 0), QString::number(withoutCode2));
    EXPECT_EQ(g->TextMatrix(140, 11), QStringLiteral("07/12/2026 09:05:09 PM"));

    // A row far below the first screenful: the slip reopened is the one the row shows.
    const int row = wbtest::gridRow(*g, 5, QStringLiteral("PATIENT 11"));
    // Rows 1 to 150 hold patients 150 down to 1, so patient 11 sits at row 150 - 11 + 1 = 140.
    ASSERT_EQ(row, 140);
    reopen(w, row);
    // keys[10] is the eleventh seeded slip, the one named PATIENT 11.
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QString::number(keys[10]));
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("PATIENT 11"));

    // A narrower search through the index keeps the same order.
    w.ui()->SSTab1->setCurrentIndex(1);
    criterion(w, QStringLiteral("Slip Code"));
    // "r-1" is contained in R-100 to R-150 but not in R-001 to R-099, leaving patients 150 down to
    // 100.
    typeSearch(w, QStringLiteral("r-1"));
    QStringList narrowed;
    for (int i = 150; i >= 100; --i)
        narrowed << QStringLiteral("PATIENT %1").arg(i);
    EXPECT_EQ(column(w, 5), narrowed);
}

// A reference searched walks the references in the list's order (slips sharing one newest key first);
// a name many slips hold walks the list, one few hold is found through its names: each lists what the
// plain query lists.
TEST_P(SlipSearchTest, ReferencesAndNamesSearchedListWhatThePlainQueryLists) {
    // Inserts 600 slips: every ninth has a Null reference and the rest cycle through B-0 to B-149.
    // Names cycle with i % 4, and i % 4 = 3 matches no branch of the case, so those names are
    // Null.
    Module1::Con->Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                         "where i < 600) insert into SLIPS_MASTER "
                                         "(Row_no, Slip_code, p_name) select i, case when i % 9 = 0 then "
                                         "null else 'B-' || (i % 150) end, case i "
                                         "% 4 when 0 then 'ZARA KHAN' when 1 then 'zara bibi' when 2 then "
                                         "'ADAM O''NEIL ' || (i % 40) end from n"));
    auto& w = open();
    // The search texts include an empty string, substrings, an apostrophe, a lone character and
    // texts that match nothing.
    for (const auto& [by, column, texts] :
         {std::tuple{"Slip Code", "Slip_code", QStringList{"B-1", "b-14", "-", "1", "B-149", ""}},
          std::tuple{"Patient Name", "p_name", QStringList{"ZARA", "'NEIL 3", "O'NEIL", "A", "Q"}}}) {
        criterion(w, QLatin1String(by));
        for (const QString& text : texts) {
            w.ui()->txt_s_val->setText(text);
            QStringList expected;
            // The expected list uses the same containment test and the listing's order: Null
            // references last, then reference and key both descending.
            QSqlQuery q = Module1::Con->query(
                QStringLiteral(
                    "select Row_no from SLIPS_MASTER where %1 order by case when Slip_code is null then "
                    "1 else 0 end, Slip_code desc, Row_no desc")
                    .arg(Module1::Con->dialect().containsCI(QLatin1String(column))),
                {likeContains(text)});
            while (q.next())
                expected << q.value(0).toString();
            // Filtering on "." drops empty cells, so the empty grid of a no-hit search compares
            // equal to an empty query result.
            EXPECT_EQ(SlipSearchTest::column(w, 0).filter(QRegularExpression(QStringLiteral("."))), expected)
                << by << " " << text.toStdString();
        }
    }
}

TEST_P(SlipSearchTest, PrintWithoutASlipShowsNothing) {
    auto& w = open();
    w.cmdPrint_Click();
    auto* viewer = ui::Forms::loaded<frmViewer>();
    // Either no viewer opened or it holds no document.
    EXPECT_TRUE(viewer == nullptr || viewer->CRViewer91->document() == nullptr);
}

WB_ENGINES(SlipSearchTest);

} // namespace
