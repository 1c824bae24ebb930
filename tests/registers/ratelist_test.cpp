/*
 * Drives the rate list window, which keeps priced tests under service heads. Each case seeds
 * Services and Rate_List rows directly with head() and test(), opens the window from the menu, and
 * checks the head combo, the grid limited to the chosen head, rate validation at save, searching
 * and printing. RateTaker is a small form that opens the list as a picker with find(). When a pick
 * unloads the list and the taker becomes active again, its Form_Activate collects the
 * Module1::SelRate* values. The last pick case follows the PickMode flag, still set afterwards,
 * into the services register.
 */
#include "common/picker.h"
#include "registers/frm_Rate_List.h"
#include "registers/frm_Services.h"
#include "shell/MDIForm1.h"
#include "shell/module1.h"
#include "support/registertest.h"
#include "support/userdriver.h"
#include "ui/flexgrid.h"
#include "ui_frm_Rate_List.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>

using namespace wb;

namespace {

// The slip screen's side of the test pick: it takes the test when it becomes active again.
class RateTaker : public ui::Form {
public:
    // Runs whenever the taker becomes active. A positive SelRateId signals a pick waiting to be
    // taken, and setting it back to 0 stops a later activation from taking the same pick twice.
    void Form_Activate() override {
        if (Module1::SelRateId > 0) {
            taken = Module1::SelRateTest;
            takenId = Module1::SelRateId;
            Module1::SelRateId = 0;
        }
    }
    // Opens the list as a picker at 1200 by 3300 twips, unloading any list already open.
    void find() { common::openPicker<frm_Rate_List>({.unloadFirst = true, .top = 1200, .left = 3300}); }
    QString taken;
    // 0 until a pick has been taken.
    qint64 takenId = 0;
};

class RateListTest : public wbtest::PrintingRegisterTest {
protected:
    frm_Rate_List& open() { return wbtest::openFromMenu<frm_Rate_List>("mnu_Rate_Reg"); }
    // Inserts a head with a fixed code and returns its key; this relies on the new row having the
    // highest Row_no.
    long head(const QString& name) {
        Module1::Con->Execute(QStringLiteral("insert into Services (S_name, S_code) values (?, 'CAT-')"),
                              {name});
        return Module1::Con->scalar(QStringLiteral("select max(Row_no) from Services")).toLongLong();
    }
    // An empty QVariant as the rate stores Null. The default status matches the combo's first
    // choice checked in the first case.
    void test(long headKey, const QString& name, const QVariant& rate, const QString& status = "Rountine") {
        Module1::Con->Execute(
            QStringLiteral("insert into Rate_List (S_code, Cata, Rate, Status) values (?, ?, ?, ?)"),
            {qlonglong(headKey), name, rate, status});
    }
    // Setting the combo text is what makes the window refill the grid for that head.
    static void choose(frm_Rate_List& w, const QString& headName) {
        w.ui()->data_cmbo_ser_name->setCurrentText(headName);
    }
    static int rowOf(frm_Rate_List& w, const QString& testName) {
        // Finds the grid row whose test-name column (column 2) holds the name.
        return wbtest::gridRow(*w.Msh, 2, testName);
    }
    // Leaves the head and status choices as they are, so the row goes under whatever head is
    // chosen.
    static void save(frm_Rate_List& w, const QString& testName, const QString& rate) {
        w.ui()->txt_Test->setText(testName);
        w.ui()->txt_Rate->setText(rate);
        w.cmdSave_Click();
    }
    int count() { return Module1::Con->scalar(QStringLiteral("select count(*) from Rate_List")).toInt(); }
};

TEST_P(RateListTest, OpensOnTheFirstHeadInNameOrderAndListsOnlyItsTests) {
    const long xray = head(QStringLiteral("X-RAY"));
    const long lab = head(QStringLiteral("LABORATORY"));
    // ECG has no tests, and it sorts first.
    head(QStringLiteral("ECG"));
    test(xray, QStringLiteral("CHEST"), 500);
    test(lab, QStringLiteral("CBC"), 350.5, QStringLiteral("Special"));
    test(lab, QStringLiteral("SUGAR"), QVariant());

    auto& w = open();
    EXPECT_NEAR(w.topTw(), 1200, 15);
    EXPECT_NEAR(w.leftTw(), 3300, 15);
    EXPECT_EQ(w.rsService()->RecordCount(), 3);
    ASSERT_EQ(w.ui()->data_cmbo_ser_name->count(), 3);
    // The first head in name order is chosen on opening, and Label3 repeats its name.
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->itemText(0), QStringLiteral("ECG"));
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->currentText(), QStringLiteral("ECG"));
    EXPECT_EQ(w.ui()->Label3->text(), QStringLiteral("ECG"));
    EXPECT_EQ(w.ui()->cmb_status->currentText(), QStringLiteral("Rountine"));
    EXPECT_EQ(w.ui()->cmb_status->count(), 2);
    // Unlike the employee grid, an empty list here shows only the header row.
    EXPECT_EQ(w.Msh->Rows(), 1); // a head without tests: the header row only

    choose(w, QStringLiteral("LABORATORY"));
    EXPECT_EQ(w.ui()->Label3->text(), QStringLiteral("LABORATORY"));
    // The combo's bound value is the chosen head's key, which is also what column 1 holds.
    EXPECT_EQ(w.boundValue().toLongLong(), lab);
    EXPECT_EQ(column(w, 2), (QStringList{"CBC", "SUGAR"}));
    // A Null rate shows as an empty cell, and 350.5 is shown without trailing zeros.
    EXPECT_EQ(column(w, 3), (QStringList{"350.5", ""}));
    EXPECT_EQ(column(w, 4), (QStringList{"Special", "Rountine"}));
    EXPECT_EQ(column(w, 5), (QStringList{"LABORATORY", "LABORATORY"}));
    EXPECT_EQ(column(w, 1), (QStringList{QString::number(lab), QString::number(lab)}));
    EXPECT_EQ(w.Msh->TextMatrix(0, 0), QStringLiteral("Service code"));
    EXPECT_EQ(w.Msh->TextMatrix(0, 2), QStringLiteral("Test"));
    EXPECT_EQ(w.Msh->TextMatrix(0, 5), QStringLiteral("Services Name"));
    EXPECT_TRUE(w.Msh->isColumnHidden(0));
    EXPECT_TRUE(w.Msh->isColumnHidden(1));

    // The heads are read once: one added meanwhile is not offered until the window opens again.
    head(QStringLiteral("AUDIOLOGY"));
    choose(w, QStringLiteral("X-RAY"));
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->count(), 3);
    EXPECT_EQ(column(w, 2), QStringList{"CHEST"});

    // Enter in the combo moves on to the grid.
    QApplication::setActiveWindow(main);
    w.ui()->data_cmbo_ser_name->setFocus();
    // Enter in the head combo moves focus into the grid.
    QTest::keyClick(w.ui()->data_cmbo_ser_name, Qt::Key_Return);
    EXPECT_TRUE(w.Msh->hasFocus());
}

TEST_P(RateListTest, SaveWritesTheChosenHeadAndStatusAndListsUnnamedTests) {
    head(QStringLiteral("ECG"));
    const long lab = head(QStringLiteral("LAB"));
    auto& w = open();
    choose(w, QStringLiteral("LAB"));
    // Typed letters are upper-cased in the test name box.
    QTest::keyClicks(w.ui()->txt_Test, QStringLiteral("lipid profile"));
    EXPECT_EQ(w.ui()->txt_Test->text(), QStringLiteral("LIPID PROFILE"));
    w.ui()->txt_Rate->clear();
    // Traced through the filter: 1 kept, a dropped, 2 kept, quote dropped, point kept, space
    // dropped, 5 kept, second point dropped, 0 kept, giving "12.50".
    QTest::keyClicks(w.ui()->txt_Rate, QStringLiteral("1a2'. 5.0"));
    EXPECT_EQ(w.ui()->txt_Rate->text(), QStringLiteral("12.50")); // digits and one point only
    w.ui()->cmb_status->setCurrentText(QStringLiteral("Special"));
    w.cmdSave_Click();
    // The second save has no test name and is still accepted.
    save(w, QString(), QStringLiteral("75")); // no name: stored as Null
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w.ui()->txt_Test->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_Rate->text().isEmpty());
    EXPECT_EQ(w.ui()->cmb_status->currentText(), QStringLiteral("Special")); // the choices stay
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->currentText(), QStringLiteral("LAB"));

    Module1::OpenRs(QStringLiteral("select * from Rate_List order by Row_no"));
    ASSERT_EQ(Module1::Rs->RecordCount(), 2);
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("S_code")).toLongLong(), lab);
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Cata")), QStringLiteral("LIPID PROFILE"));
    // "12.50" is stored as the number 12.5.
    EXPECT_DOUBLE_EQ(Module1::Rs->Fields(QStringLiteral("Rate")).toDouble(), 12.5);
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Status")), QStringLiteral("Special"));
    Module1::Rs->MoveNext();
    EXPECT_TRUE(Module1::Rs->Fields(QStringLiteral("Cata")).isNull());
    // Both are listed, the unnamed one too, so that it can still be corrected or deleted.
    EXPECT_EQ(column(w, 2), (QStringList{"LIPID PROFILE", ""}));
    EXPECT_EQ(column(w, 3), (QStringList{"12.5", "75"}));
}

TEST_P(RateListTest, AMalformedRateIsRefusedBeforeAnythingIsWritten) {
    head(QStringLiteral("LAB"));
    auto& w = open();
    QApplication::setActiveWindow(main);
    // A lone point typed, or text pasted past the key filter.
    for (const QString& bad : {QStringLiteral("."), QStringLiteral("1.2.3"), QStringLiteral("12abc"),
                               QStringLiteral("1e5"), QStringLiteral("-4"), QStringLiteral("1.255")}) {
        messages.clear();
        save(w, QStringLiteral("CBC"), bad);
        ASSERT_EQ(messages.shown().size(), 1) << bad.toStdString();
        EXPECT_EQ(
            messages.last().text,
            QStringLiteral("Rate must be an amount: type digits with at most one point and two decimals."))
            << bad.toStdString();
        // Focus goes back to the rate box for correction.
        EXPECT_TRUE(w.ui()->txt_Rate->hasFocus());
        EXPECT_EQ(w.ui()->txt_Test->text(), QStringLiteral("CBC")); // nothing typed is lost
    }
    EXPECT_EQ(count(), 0);
    // A trailing point, a leading point and a bare 0 are all accepted as amounts.
    for (const QString& good : {QStringLiteral("5."), QStringLiteral(".5"), QStringLiteral("0")})
        save(w, QStringLiteral("CBC"), good);
    EXPECT_EQ(count(), 3);
}

TEST_P(RateListTest, WithNoServiceHeadsTheWindowOpensAndSavesNothing) {
    auto& w = open();
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->count(), 0);
    // With no heads there is no bound key to save under.
    EXPECT_FALSE(w.boundValue().isValid());
    EXPECT_EQ(w.Msh->Rows(), 1);
    w.ui()->txt_s_value->setText(QStringLiteral("X")); // searching is harmless too
    EXPECT_EQ(w.Msh->Rows(), 1);
    // The save is refused with a message pointing to the Services register, and the typed name is
    // kept.
    save(w, QStringLiteral("CBC"), QStringLiteral("100"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Services register first")));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(w.ui()->txt_Test->text(), QStringLiteral("CBC"));
}

TEST_P(RateListTest, SearchNarrowsWithinTheChosenHeadOnly) {
    // The apostrophe in the head name tests quoting in the head filter.
    const long lab = head(QStringLiteral("O'BRIEN LAB"));
    const long xray = head(QStringLiteral("X-RAY"));
    // Both heads have a test containing X-RAY, so a search for it shows whether results stay
    // within the chosen head.
    test(lab, QStringLiteral("X-RAY REVIEW"), 100);
    test(lab, QStringLiteral("CBC"), 200);
    test(lab, QStringLiteral("50% PANEL"), 300);
    test(xray, QStringLiteral("X-RAY CHEST"), 400);
    auto& w = open();
    // O'BRIEN LAB sorts before X-RAY, so it is chosen on opening.
    EXPECT_EQ(w.ui()->data_cmbo_ser_name->currentText(), QStringLiteral("O'BRIEN LAB"));
    EXPECT_EQ(column(w, 2).size(), 3);

    // The apostrophe is dropped as it is typed, and lower case is kept in this box.
    QTest::keyClicks(w.ui()->txt_s_value, QStringLiteral("x-'ray"));
    EXPECT_EQ(w.ui()->txt_s_value->text(), QStringLiteral("x-ray")); // the apostrophe is dropped
    EXPECT_EQ(column(w, 2), QStringList{"X-RAY REVIEW"});            // case-insensitive, this head only
    w.ui()->txt_s_value->setText(QStringLiteral("%"));
    EXPECT_EQ(column(w, 2), QStringList{"50% PANEL"}); // a percent sign is searched as typed
    w.ui()->txt_s_value->setText(QStringLiteral("NO SUCH"));
    EXPECT_EQ(w.Msh->Rows(), 1);

    // Changing the head keeps the search text and applies it to the new head.
    w.ui()->txt_s_value->setText(QStringLiteral("ray"));
    choose(w, QStringLiteral("X-RAY"));
    // The kept text "ray" is applied to the new head's tests.
    EXPECT_EQ(column(w, 2), QStringList{"X-RAY CHEST"});
    w.ui()->txt_s_value->clear();
    choose(w, QStringLiteral("O'BRIEN LAB"));
    EXPECT_EQ(column(w, 2).size(), 3);
}

TEST_P(RateListTest, APickLoadsTheTestForCorrectingItsRateAndStatus) {
    const long lab = head(QStringLiteral("LAB"));
    test(lab, QStringLiteral("CBC"), 200, QStringLiteral("Special"));
    test(lab, QStringLiteral("ESR"), 90);
    auto& w = open();
    QApplication::setActiveWindow(main);
    w.Msh->setRow(rowOf(w, QStringLiteral("CBC")));
    // The double-click loads the test with its rate, status and key, then puts focus on the name
    // box.
    w.Msh_DblClick();
    EXPECT_NE(ui::Forms::loaded<frm_Rate_List>(), nullptr);
    EXPECT_EQ(w.ui()->txt_Test->text(), QStringLiteral("CBC"));
    EXPECT_EQ(w.ui()->txt_Rate->text(), QStringLiteral("200"));
    EXPECT_EQ(w.ui()->cmb_status->currentText(), QStringLiteral("Special"));
    EXPECT_FALSE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_Test->hasFocus());
    EXPECT_EQ(Module1::SelRateTest, QStringLiteral("CBC")); // written at every pick

    w.ui()->txt_Rate->setText(QStringLiteral("250"));
    w.ui()->cmb_status->setCurrentText(QStringLiteral("Rountine"));
    // The loaded key makes this save an update, so the count stays at 2.
    w.cmdSave_Click();
    EXPECT_EQ(count(), 2);
    EXPECT_DOUBLE_EQ(
        Module1::Con->scalar(QStringLiteral("select Rate from Rate_List where Cata = 'CBC'")).toDouble(),
        250);
    EXPECT_EQ(
        Module1::Con->scalar(QStringLiteral("select Status from Rate_List where Cata = 'CBC'")).toString(),
        QStringLiteral("Rountine"));
}

TEST_P(RateListTest, APickHandsBackFiveValuesAndLeavesPickModeSet) {
    const long lab = head(QStringLiteral("LAB"));
    test(lab, QStringLiteral("URINE"), QVariant());
    test(lab, QStringLiteral("CBC"), 350.25);
    // URINE's key, to compare with what the taker collects.
    const long urine =
        Module1::Con->scalar(QStringLiteral("select Row_no from Rate_List where Cata = 'URINE'"))
            .toLongLong();

    RateTaker taker;
    // The taker is shown inside the main window's MDI area so that it can become active again
    // after the pick.
    ui::Forms::setMdiArea(main->area());
    taker.Show();
    taker.find();
    auto* reg = ui::Forms::loaded<frm_Rate_List>();
    ASSERT_NE(reg, nullptr);
    // Opening through find() sets pick mode.
    EXPECT_TRUE(Module1::PickMode);
    const int row = rowOf(*reg, QStringLiteral("URINE"));
    reg->Msh->setRow(row);
    // The view's model row is one less than the grid row, as the index below uses.
    QTest::mouseDClick(reg->Msh->viewport(), Qt::LeftButton, {},
                       reg->Msh->visualRect(reg->Msh->model()->index(row - 1, 2)).center());
    EXPECT_EQ(ui::Forms::loaded<frm_Rate_List>(), nullptr);
    // The taker is the active window again at once, and has taken the test.
    EXPECT_EQ(wbtest::user::activeWindow(), &taker);
    EXPECT_EQ(taker.takenId, urine);
    EXPECT_EQ(taker.taken, QStringLiteral("URINE"));
    EXPECT_EQ(Module1::SelServiceId, lab);
    EXPECT_EQ(Module1::SelServiceName, QStringLiteral("LAB"));
    EXPECT_EQ(Module1::SelRateTest, QStringLiteral("URINE"));
    // A Null rate is handed back as 0.0.
    EXPECT_EQ(Module1::SelRateAmount, 0.0); // an empty rate cell
    EXPECT_TRUE(Module1::PickMode);         // the rate list's unload leaves the flag set

    // Enter in the grid picks too; the rate comes back as a number.
    taker.find();
    reg = ui::Forms::loaded<frm_Rate_List>();
    reg->Msh->setRow(rowOf(*reg, QStringLiteral("CBC")));
    reg->Msh->setFocus();
    QTest::keyClick(reg->Msh, Qt::Key_Return);
    EXPECT_EQ(ui::Forms::loaded<frm_Rate_List>(), nullptr);
    EXPECT_DOUBLE_EQ(Module1::SelRateAmount, 350.25);

    // The lingering flag: the services register opened from the menu closes at a pick instead of
    // loading the head, and its unload ends pick mode.
    wbtest::runMenu("mnu_Ser_Reg");
    auto& services = ui::Forms::get<frm_Services>();
    services.Msh->setRow(1);
    // Instead of loading the head, the double-click hands back LAB, the only head, and unloads the
    // register, which clears the flag.
    services.Msh_DblClick();
    EXPECT_EQ(ui::Forms::loaded<frm_Services>(), nullptr);
    EXPECT_EQ(Module1::SelServiceName, QStringLiteral("LAB"));
    EXPECT_FALSE(Module1::PickMode);
    // Closed so the taker does not outlast the test.
    taker.close();
}

TEST_P(RateListTest, PrintsTheTestsOfTheChosenHeadOnlyEvenWithATestLoaded) {
    const long lab = head(QStringLiteral("O'BRIEN LAB"));
    const long xray = head(QStringLiteral("X-RAY"));
    test(lab, QStringLiteral("CBC"), 350.5, QStringLiteral("Special"));
    test(lab, QStringLiteral("ESR"), 90);
    test(xray, QStringLiteral("CHEST PA"), 500);
    auto& w = open();
    ASSERT_EQ(w.ui()->data_cmbo_ser_name->currentText(), QStringLiteral("O'BRIEN LAB"));
    const QString lab1 = print(w); // a name with an apostrophe selects its own tests
    EXPECT_TRUE(lab1.contains(QStringLiteral("O'BRIEN LAB"))) << lab1.toStdString();
    EXPECT_TRUE(lab1.contains(QStringLiteral("CBC")));
    EXPECT_TRUE(lab1.contains(QStringLiteral("350.5")));
    EXPECT_TRUE(lab1.contains(QStringLiteral("Special")));
    EXPECT_TRUE(lab1.contains(QStringLiteral("ESR")));
    // The print ends with the number of tests under the head.
    EXPECT_TRUE(lab1.contains(QStringLiteral("Tests: 2")));
    EXPECT_FALSE(lab1.contains(QStringLiteral("CHEST PA")));

    choose(w, QStringLiteral("X-RAY"));
    w.Msh->setRow(1);
    w.Msh_DblClick(); // a loaded test does not narrow the print to itself
    // Added after the grid was filled; it appears in the print below, so the print reads the table
    // for the chosen head rather than the grid.
    test(xray, QStringLiteral("SKULL"), 700);
    const QString xray1 = print(w);
    EXPECT_TRUE(xray1.contains(QStringLiteral("CHEST PA"))) << xray1.toStdString();
    EXPECT_TRUE(xray1.contains(QStringLiteral("SKULL")));
    EXPECT_FALSE(xray1.contains(QStringLiteral("CBC")));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
}

WB_ENGINES(RateListTest);

} // namespace
