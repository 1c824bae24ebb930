/*
 * Drives the birth certificate window as a user would, against a real database, once for each
 * parameter the suite is instantiated with. The fixture turns a Birth record into typed entries
 * with fill. It saves with save, reads a stored column back with field, and reopens a stored
 * certificate with pick, which lists every row on the search page and double-clicks the one whose
 * mother-name column matches. Each test checks the window through its widgets, through the
 * question and message boxes recorded in `messages`, and through the Brith_Certificate table. The
 * clock is fixed at Now, and doctors 1 to 3 are in the doctor register.
 */
#include "certificates/Brith_Certificate.h"
#include "certificatetest.h"
#include "data/connection.h"
#include "registers/frm_Doc_Infor.h"
#include "session/module1.h"
#include "shell/MDIForm1.h"
#include "support/datepicker.h"
#include "support/printed.h"
#include "ui/clock.h"
#include "ui/flexgrid.h"
#include "ui_Brith_Certificate.h"
#include "ui_frm_Doc_Infor.h"

#include <QSet>
#include <QTest>

using namespace wb;

namespace {

// One certificate as a test wants it typed. An empty string or an invalid date leaves that widget
// at the value the window gave it.
struct Birth {
    QString mother, father, reg, delivery;
    // Defaults to doctor Row_no 1 from SetUp, so a test that names no doctor still passes the
    // duty-doctor check and stores duty_doc 1.
    QString doctor = QStringLiteral("DR ALI");
    QString weight, address, remark, sex, shift;
    QDate born, issued;
    QString bornAt, issuedAt;
};

class BirthCertificateTest : public wbtest::CertificateTest {
protected:
    // The menu returns the window that is already open rather than a new one, so calling this
    // twice gives the same form.
    Brith_Certificate& open() { return wbtest::openFromMenu<Brith_Certificate>("mnu_birth_cer"); }
    // The seven text boxes are always overwritten, so an empty field clears what an earlier fill
    // typed. The combos, pickers, times and doctor are set only when given, so they keep the
    // window's defaults: sex M, today's date, 10:15:30.
    void fill(Brith_Certificate& w, const Birth& b) {
        auto* u = w.ui();
        u->txt_M_Name->setText(b.mother);
        u->txt_F_Name->setText(b.father);
        u->txt_reg_no->setText(b.reg);
        u->txt_Del_no->setText(b.delivery);
        u->txt_Weight->setText(b.weight);
        u->txt_Add->setText(b.address);
        u->txt_Remark->setText(b.remark);
        if (!b.sex.isEmpty())
            u->cmb_sex->setCurrentText(b.sex);
        if (!b.shift.isEmpty())
            u->cmb_shift->setCurrentText(b.shift);
        if (b.born.isValid())
            u->DTPicker2->setDate(b.born);
        if (b.issued.isValid())
            u->DTPicker1->setDate(b.issued);
        if (!b.bornAt.isEmpty())
            u->msk_time_birth->setText(b.bornAt);
        if (!b.issuedAt.isEmpty())
            u->msk_issu_time->setText(b.issuedAt);
        // Goes through the real Find button and doctor register, because that pick fills both the
        // visible name and the hidden duty code.
        if (!b.doctor.isEmpty())
            pickDoctor(w, u->cmd_find_duty_doc, b.doctor);
    }
    void save(Brith_Certificate& w, const Birth& b) {
        fill(w, b);
        w.cmdSave_Click();
    }
    // The column name is spliced into the SQL text while the key is bound, so only literal column
    // names from the tests belong here.
    static QVariant field(int id, const char* column) {
        return value(
            QStringLiteral("select %1 from Brith_Certificate where row_no = ?").arg(QLatin1String(column)),
            {id});
    }
    // Clearing the search value with Mother Name selected relists every certificate, so a row left
    // filtered by an earlier search can still be found. Column 4 holds the mother's name, and row
    // 0 is the header. A failed ASSERT here returns only from this helper, not from the test.
    void pick(Brith_Certificate& w, const QString& mother) {
        w.ui()->SSTab1->setCurrentIndex(1);
        w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Mother Name"));
        w.ui()->txt_s_val->clear();
        const int row = wbtest::gridRow(*w.Msh, 4, mother);
        ASSERT_GT(row, 0) << mother.toStdString();
        w.Msh->setRow(row);
        w.Msh_DblClick();
    }
};

// Checks the designed geometry, the lists, the hidden key boxes and the clock-filled times, and
// that reopening from the menu keeps what was typed.
TEST_P(BirthCertificateTest, OpensFromTheMenuPlacedWithItsListsClockAndPickers) {
    auto& w = open();
    // The sizes are in twips. A tolerance of 15 twips is one pixel at 96 dots per inch (1440 /
    // 96), which allows for rounding.
    EXPECT_NEAR(w.widthTw(), 12060, 15);
    EXPECT_NEAR(w.heightTw(), 7905, 15);
    EXPECT_NEAR(w.topTw(), 400, 15);
    EXPECT_NEAR(w.leftTw(), 1500, 15);
    auto* u = w.ui();
    EXPECT_EQ(u->SSTab1->tabText(0), QStringLiteral("BRITH CERTIFICATE"));
    EXPECT_EQ(u->SSTab1->tabText(1), QStringLiteral("SEARCH"));
    EXPECT_EQ(u->Label21->text(), QStringLiteral("BRITH CERTIFICATE "));
    EXPECT_EQ(u->cmb_sex->currentText(), QStringLiteral("M"));
    EXPECT_EQ(u->cmb_sex->count(), 2);
    EXPECT_EQ(u->cmb_shift->count(), 3);
    ASSERT_EQ(u->cmb_s_cri->count(), 4);
    EXPECT_EQ(u->cmb_s_cri->itemText(2), QStringLiteral("Date Of Birth"));
    EXPECT_EQ(u->cmb_s_cri->currentText(), QStringLiteral("Mother Name"));
    // Both time boxes take the fixed clock Now, 10:15:30, when the window opens.
    EXPECT_EQ(u->msk_time_birth->text(), QStringLiteral("10:15:30"));
    EXPECT_EQ(u->msk_issu_time->text(), QStringLiteral("10:15:30"));
    for (QDateEdit* d : {u->DTPicker1, u->DTPicker2, u->dtpFrom, u->dtpTo})
        EXPECT_EQ(d->date(), Now.date());
    // With the table empty the grid still has two rows: the header and one blank row. The death
    // grid has only the header.
    EXPECT_EQ(w.Msh->Rows(), 2);
    EXPECT_FALSE(u->txt_Row_No->isVisibleTo(&w));
    EXPECT_FALSE(u->txt_ser_no->isVisibleTo(&w));
    EXPECT_FALSE(u->txt_duty_code->isVisibleTo(&w));
    // Six characters is what stops the weight at "3.2512" in the weight test.
    EXPECT_EQ(u->txt_Weight->maxLength(), 6);

    // Not unloaded first: the menu shows the open window as it is.
    u->txt_M_Name->setText(QStringLiteral("TYPED"));
    EXPECT_EQ(&open(), &w);
    EXPECT_EQ(u->txt_M_Name->text(), QStringLiteral("TYPED"));
}

// Each save with an empty required box names only the first empty box, puts the focus there, and
// stops. Filling that box moves the refusal on to the next, in the order listed. After the last
// box is filled no save follows, so the count shows that none of the five refused saves wrote a
// row.
TEST_P(BirthCertificateTest, RequiredBoxesAreTestedInOrderAndNothingIsSaved) {
    auto& w = open();
    auto* u = w.ui();
    // QWidget::hasFocus reports true only for a widget in the active window, so the main window is
    // made active before the focus checks.
    QApplication::setActiveWindow(main);
    const QList<std::pair<QLineEdit*, QString>> steps = {
        {u->txt_M_Name, QStringLiteral("please enter Mother Name")},
        {u->txt_F_Name, QStringLiteral("please enter Father Name")},
        {u->txt_reg_no, QStringLiteral("please enter Reg No")},
        {u->txt_Del_no, QStringLiteral("please enter Delivery No")},
        {u->txt_duty_doc, QStringLiteral("please enter Duty Doctor")}};
    for (const auto& [box, message] : steps) {
        messages.clear();
        w.cmdSave_Click();
        ASSERT_EQ(messages.texts(), QStringList{message});
        EXPECT_EQ(messages.last().style, ui::vbInformation);
        EXPECT_EQ(messages.last().title, ui::appTitle());
        EXPECT_TRUE(box->hasFocus()) << message.toStdString();
        // The duty doctor is filled by a real pick, which also sets the hidden code, rather than
        // by typing.
        if (box == u->txt_duty_doc)
            pickDoctor(w, u->cmd_find_duty_doc, QStringLiteral("DR ALI"));
        else
            box->setText(QStringLiteral("X"));
    }
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 0);
}

// A first save takes key 1 and serial Brith-1, and shows one OK box per filled bound box. The
// defaults of the combos, pickers and times are stored. A second save takes key 2.
TEST_P(BirthCertificateTest, ANewCertificateTakesTheNextKeyItsSerialAndAsksOncePerFilledBox) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("BILAL"),
             .reg = QStringLiteral("R-1"),
             .delivery = QStringLiteral("D-1"),
             .weight = QStringLiteral("3.25")});
    // One plain box per filled bound box in the window's order: the hidden doctor code and the new
    // key included, the empty address and remark and the serial box not.
    EXPECT_EQ(messages.texts(), (QStringList{"reg_no", "delivery_no", "mother_name", "father_name", "weight",
                                             "duty_doc", "row_no"}));
    for (const auto& m : messages.shown()) {
        EXPECT_EQ(m.style, ui::vbOKOnly);
        EXPECT_EQ(m.title, ui::appTitle());
    }
    // The serial is "Brith-" followed by the new key, which is 1 in an empty table.
    EXPECT_EQ(field(1, "serial_no").toString(), QStringLiteral("Brith-1"));
    EXPECT_EQ(field(1, "mother_name").toString(), QStringLiteral("AMNA"));
    EXPECT_DOUBLE_EQ(field(1, "weight").toDouble(), 3.25);
    // 1 is the Row_no of DR ALI, the Birth default.
    EXPECT_EQ(field(1, "duty_doc").toInt(), 1);
    // Neither sex nor shift was given, so both store the combos' first choice, "M".
    EXPECT_EQ(field(1, "sex").toString(), QStringLiteral("M"));
    EXPECT_EQ(field(1, "shift").toString(), QStringLiteral("M"));
    EXPECT_EQ(field(1, "date_brith").toDate(), Now.date());
    EXPECT_EQ(field(1, "issu_date").toDate(), Now.date());
    EXPECT_EQ(field(1, "time_brith").toTime(), QTime(10, 15, 30));
    // An empty address or remark is stored as NULL, not as an empty string.
    EXPECT_TRUE(field(1, "address").isNull());
    EXPECT_TRUE(field(1, "remark").isNull());
    // The entry page is cleared; the combos, pickers and times keep theirs.
    EXPECT_TRUE(w.ui()->txt_M_Name->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_duty_doc->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_EQ(w.ui()->msk_time_birth->text(), QStringLiteral("10:15:30"));

    // Three filled boxes besides the key and the doctor code: five boxes before the row is written.
    messages.clear();
    save(w, {.mother = QStringLiteral("BUSHRA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R-2"),
             .delivery = QString()});
    // fill typed an empty delivery number, so this save stops at that required box with one
    // message and writes nothing.
    EXPECT_EQ(messages.texts().size(), 1); // the delivery number is required
    w.ui()->txt_Del_no->setText(QStringLiteral("D-2"));
    messages.clear();
    w.cmdSave_Click();
    EXPECT_EQ(messages.texts(),
              (QStringList{"reg_no", "delivery_no", "mother_name", "father_name", "duty_doc", "row_no"}));
    // The refused attempt did not use up a key: the next saved row is still Brith-2.
    EXPECT_EQ(field(2, "serial_no").toString(), QStringLiteral("Brith-2"));
}

// The box filters keys as they are typed. From "3 .2a.5'" the space, the letter, the second point
// and the apostrophe are dropped, which leaves "3.25". Of "1234" only 1 and 2 fit before the
// six-character limit.
TEST_P(BirthCertificateTest, TheWeightTakesDigitsAndOnePointUpToTheColumnsDigits) {
    auto& w = open();
    auto* weight = w.ui()->txt_Weight;
    weight->setFocus();
    QTest::keyClicks(weight, QStringLiteral("3 .2a.5'"));
    EXPECT_EQ(weight->text(), QStringLiteral("3.25"));
    QTest::keyClicks(weight, QStringLiteral("1234"));
    EXPECT_EQ(weight->text(), QStringLiteral("3.2512"));
}

// The weight is checked on save against the weight column's range. 1234.5 exceeds 999.999, and a
// lone point is no number. Each case refuses the save, names the box by its label, writes no row,
// and keeps what was typed.
TEST_P(BirthCertificateTest, AWeightItsColumnCannotTakeIsToldByTheBoxLabelAndNothingIsSaved) {
    auto& w = open();
    auto* weight = w.ui()->txt_Weight;
    QApplication::setActiveWindow(main);
    fill(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("BILAL"),
             .reg = QStringLiteral("R-1"),
             .delivery = QStringLiteral("D-1")});
    for (const auto& [typed, said] :
         {std::pair{"1234.5", "Weight is too large: at most 999.999"},
          std::pair{".", "Weight must be a number: type digits with at most one point."}}) {
        // The box is emptied key by key through real clicks and backspaces, so the box receives
        // these edits as keys rather than through setText.
        QTest::mouseClick(weight, Qt::LeftButton);
        QTest::keyClick(weight, Qt::Key_End);
        while (!weight->text().isEmpty())
            QTest::keyClick(weight, Qt::Key_Backspace);
        QTest::keyClicks(weight, QLatin1String(typed));
        messages.clear();
        // A real mouse click on Save, so the check runs from the button as the user reaches it.
        QTest::mouseClick(w.ui()->cmdSave, Qt::LeftButton);
        ASSERT_FALSE(messages.shown().isEmpty());
        EXPECT_EQ(messages.last().text, QLatin1String(said));
        EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 0);
        EXPECT_EQ(weight->text(), QLatin1String(typed)); // what was typed stays
    }
}

// The birth time is checked before any per-column box is shown or a key is taken. "25:61:00" is
// out of range and "2359" is incomplete, and each refuses the save with one message. Emptying the
// box stores a NULL time.
TEST_P(BirthCertificateTest, ATimeThatIsNoTimeOfDayIsRefusedBeforeAnythingIsAskedOrWritten) {
    auto& w = open();
    fill(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R"),
             .delivery = QStringLiteral("D")});
    w.ui()->msk_time_birth->setText(QStringLiteral("25:61:00"));
    messages.clear();
    w.cmdSave_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(
        messages.last().text.startsWith(QStringLiteral("Time of Birth \"25:61:00\" is not a time of day")))
        << messages.last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 0);
    EXPECT_EQ(w.ui()->txt_M_Name->text(), QStringLiteral("AMNA"));
    // The key box is still empty, so no key was taken before the refusal.
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());

    w.ui()->msk_time_birth->setText(QStringLiteral("2359"));
    messages.clear();
    w.cmdSave_Click();
    EXPECT_EQ(messages.shown().size(), 1); // a half-typed time is no time either
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 0);

    w.ui()->msk_time_birth->clear(); // nothing typed: no time
    w.cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 1);
    EXPECT_TRUE(field(1, "time_brith").isNull());
}

// Saves every field, checks how the grid shows them, reopens the row by pick, and checks that two
// further saves leave every stored column as it was, serial included.
TEST_P(BirthCertificateTest, AGridPickLoadsWhatIsStoredAndSavingAgainChangesNothing) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("O'HARA"),
             .father = QStringLiteral("SEAN"),
             .reg = QStringLiteral("R-7"),
             .delivery = QStringLiteral("D-7"),
             .doctor = QStringLiteral("DR BANO"),
             .weight = QStringLiteral("2.975"),
             .address = QStringLiteral("MAIN ROAD"),
             .remark = QStringLiteral("TWINS"),
             .sex = QStringLiteral("F"),
             .shift = QStringLiteral("N"),
             .born = QDate(2026, 11, 30),
             .issued = QDate(2026, 12, 1),
             .bornAt = QStringLiteral("21:05:07"),
             .issuedAt = QStringLiteral("09:04:03")});
    // A snapshot of all columns as "name=value" text, to compare after the resaves.
    const QStringList stored = rowOf(QStringLiteral("Brith_Certificate"), QStringLiteral("row_no"), 1);
    ASSERT_FALSE(stored.isEmpty());

    // The listing: dates as dd-mm-yyyy, times on the 12-hour clock, the doctor's name.
    const int row = wbtest::gridRow(*w.Msh, 4, QStringLiteral("O'HARA"));
    ASSERT_EQ(row, 1);
    EXPECT_EQ(w.Msh->TextMatrix(row, 8), QStringLiteral("30-11-2026"));
    // 21:05:07 is listed as " 9:05PM": the seconds are dropped and a one-digit hour is padded with
    // a space to two characters. 09:04:03 becomes " 9:04AM" the same way.
    EXPECT_EQ(w.Msh->TextMatrix(row, 9), QStringLiteral(" 9:05PM"));
    EXPECT_EQ(w.Msh->TextMatrix(row, 14), QStringLiteral(" 9:04AM"));
    EXPECT_EQ(w.Msh->TextMatrix(row, 11), QStringLiteral("DR BANO"));
    EXPECT_EQ(w.Msh->TextMatrix(0, 7), QStringLiteral("Wight"));
    // Columns 0 and 1 are hidden.
    EXPECT_TRUE(w.Msh->isColumnHidden(0));
    EXPECT_TRUE(w.Msh->isColumnHidden(1));

    // The pickers and times have moved on meanwhile; the pick brings back the stored ones.
    w.ui()->DTPicker2->setDate(Now.date());
    w.ui()->cmb_sex->setCurrentText(QStringLiteral("M"));
    pick(w, QStringLiteral("O'HARA"));
    auto* u = w.ui();
    EXPECT_EQ(u->SSTab1->currentIndex(), 0);
    EXPECT_EQ(u->txt_Row_No->text(), QStringLiteral("1"));
    EXPECT_EQ(u->txt_ser_no->text(), QStringLiteral("Brith-1"));
    // 2 is DR BANO's Row_no, kept in the hidden code box.
    EXPECT_EQ(u->txt_duty_code->text(), QStringLiteral("2"));
    EXPECT_EQ(u->txt_duty_doc->text(), QStringLiteral("DR BANO"));
    EXPECT_EQ(u->cmb_sex->currentText(), QStringLiteral("F"));
    EXPECT_EQ(u->cmb_shift->currentText(), QStringLiteral("N"));
    EXPECT_EQ(u->DTPicker2->date(), QDate(2026, 11, 30));
    EXPECT_EQ(u->DTPicker1->date(), QDate(2026, 12, 1));
    EXPECT_EQ(u->msk_time_birth->text(), QStringLiteral("21:05:07"));
    EXPECT_EQ(u->msk_issu_time->text(), QStringLiteral("09:04:03"));
    EXPECT_EQ(u->txt_Weight->text().toDouble(), 2.975);

    w.cmdSave_Click();
    EXPECT_EQ(rowOf(QStringLiteral("Brith_Certificate"), QStringLiteral("row_no"), 1), stored);
    pick(w, QStringLiteral("O'HARA"));
    w.cmdSave_Click(); // and again: the serial does not grow
    EXPECT_EQ(rowOf(QStringLiteral("Brith_Certificate"), QStringLiteral("row_no"), 1), stored);
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 1);
}

TEST_P(BirthCertificateTest, EnterInTheGridOpensTheRowAsADoubleClickDoes) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R"),
             .delivery = QStringLiteral("D")});
    w.Msh->setRow(1);
    // 13 is the Enter key code. It is sent straight to the grid's key handler.
    w.Msh_KeyPress(13);
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("1"));
    EXPECT_EQ(w.ui()->txt_M_Name->text(), QStringLiteral("AMNA"));
    EXPECT_EQ(ui::Forms::loaded<Brith_Certificate>(), &w);
}

// The shared Module1 pick variables can hold a pick made in another window. This window ignores
// such a pick when it is activated. A pick made through this window's own Find fills name and code
// once and resets SelDocId to 0, so coming back later changes nothing.
TEST_P(BirthCertificateTest, AStalePickLeavesTheOpenCertificatesDoctorAndAFreshPickReplacesIt) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R"),
             .delivery = QStringLiteral("D")});
    pick(w, QStringLiteral("AMNA"));
    ASSERT_EQ(w.ui()->txt_duty_doc->text(), QStringLiteral("DR ALI"));

    // A doctor opened for editing in the doctor register leaves its pick lying in the shared
    // variables, with the duty-doctor letter of the last pick.
    auto& reg = wbtest::openFromMenu<frm_Doc_Infor>("mun_Doc_Reg");
    // In the doctor register's grid, column 2 holds the doctor's name.
    reg.Msh->setRow(wbtest::gridRow(*reg.Msh, 2, QStringLiteral("DR CHAUDHRY")));
    reg.Msh_DblClick();
    ASSERT_EQ(Module1::SelDocId, 3);
    ASSERT_EQ(Module1::DocPickFor, QStringLiteral("D"));
    wbtest::user::click(reg.cmdExit);
    leaveAndComeBack(w);
    EXPECT_EQ(w.ui()->txt_duty_doc->text(), QStringLiteral("DR ALI"));
    EXPECT_EQ(w.ui()->txt_duty_code->text(), QStringLiteral("1"));
    w.cmdSave_Click();
    EXPECT_EQ(field(1, "duty_doc").toInt(), 1);

    // A pick made for this window is taken once, and consumed.
    pick(w, QStringLiteral("AMNA"));
    pickDoctor(w, w.ui()->cmd_find_duty_doc, QStringLiteral("DR BANO"));
    EXPECT_EQ(w.ui()->txt_duty_doc->text(), QStringLiteral("DR BANO"));
    EXPECT_EQ(w.ui()->txt_duty_code->text(), QStringLiteral("2"));
    // SelDocId back at 0 shows the pick was consumed when this window took it.
    EXPECT_EQ(Module1::SelDocId, 0);
    w.ui()->txt_duty_doc->clear();
    leaveAndComeBack(w);
    EXPECT_TRUE(w.ui()->txt_duty_doc->text().isEmpty());
    w.ui()->txt_duty_doc->setText(QStringLiteral("DR BANO"));
    w.cmdSave_Click();
    // 2 matches the code the pick left in the hidden box, which stayed after the name box was
    // cleared and typed again.
    EXPECT_EQ(field(1, "duty_doc").toInt(), 2);
}

// Delete asks only when a certificate is loaded. Answering No keeps the row and the entries. Yes
// deletes the row, empties the key box and relists the grid.
TEST_P(BirthCertificateTest, DeleteAsksFirstAndNoKeepsTheCertificate) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R"),
             .delivery = QStringLiteral("D")});
    messages.clear();
    w.cmdDelete_Click(); // nothing loaded: nothing asked
    EXPECT_TRUE(messages.shown().isEmpty());

    pick(w, QStringLiteral("AMNA"));
    // Sets the reply given to the next question box.
    messages.answer(ui::vbNo);
    w.cmdDelete_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("are you sure delete this information"));
    EXPECT_EQ(messages.last().style, ui::vbYesNo + ui::vbInformation);
    EXPECT_EQ(messages.last().title, QStringLiteral("Confirm"));
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 1);
    EXPECT_EQ(w.ui()->txt_M_Name->text(), QStringLiteral("AMNA"));

    messages.answer(ui::vbYes);
    w.cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("Brith_Certificate")), 0);
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    // Two rows again: the header and one blank row, as for an empty table.
    EXPECT_EQ(w.Msh->Rows(), 2);

    // Cancel empties the entry page.
    w.ui()->txt_M_Name->setText(QStringLiteral("TYPED"));
    w.ui()->cmdCancel->click();
    EXPECT_TRUE(w.ui()->txt_M_Name->text().isEmpty());
}

// Three certificates are chosen so that each criterion selects a different subset. Every listing
// is in mother-name order, whatever the criterion.
TEST_P(BirthCertificateTest, EachCriterionListsInMotherNameOrder) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("ZARA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R-10"),
             .delivery = QStringLiteral("D"),
             .born = QDate(2026, 12, 1),
             .issued = QDate(2026, 12, 5)});
    save(w, {.mother = QStringLiteral("MARIA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R-2"),
             .delivery = QStringLiteral("D"),
             .born = QDate(2026, 12, 1),
             .issued = QDate(2026, 12, 6)});
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("F"),
             .reg = QStringLiteral("R-11"),
             .delivery = QStringLiteral("D"),
             .born = QDate(2026, 12, 2),
             .issued = QDate(2026, 12, 5)});
    auto* u = w.ui();
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "MARIA", "ZARA"}));

    u->SSTab1->setCurrentIndex(1);
    u->txt_s_val->setText(QStringLiteral("ar"));
    // The match is case-insensitive and anywhere in the name: "ar" is in MARIA and ZARA but not
    // AMNA.
    EXPECT_EQ(column(w, 4), (QStringList{"MARIA", "ZARA"}));
    u->txt_s_val->setText(QStringLiteral("o'"));
    EXPECT_EQ(w.Msh->Rows(), 2); // nothing found, and the apostrophe breaks nothing
    EXPECT_TRUE(column(w, 4).join(QString()).isEmpty());

    u->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    u->txt_s_val->setText(QStringLiteral("R-1"));
    // "R-1" matches R-10 and R-11 but not R-2, and the matches are still listed by mother name:
    // AMNA before ZARA.
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "ZARA"}));

    // Date Of Birth: the From date's births, whatever is typed.
    u->dtpFrom->blockSignals(true);
    u->dtpFrom->setDate(QDate(2026, 12, 1));
    u->dtpFrom->blockSignals(false);
    u->cmb_s_cri->setCurrentText(QStringLiteral("Date Of Birth"));
    u->txt_s_val->setText(QStringLiteral("anything"));
    EXPECT_EQ(column(w, 4), (QStringList{"MARIA", "ZARA"}));
    // The chosen From date is kept in Module1 as text in year-month-day form.
    EXPECT_EQ(Module1::SearchFromDate, QStringLiteral("2026-12-01"));

    // Issu Date: every certificate.
    u->cmb_s_cri->setCurrentText(QStringLiteral("Issu Date"));
    u->txt_s_val->setText(QStringLiteral("x"));
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "MARIA", "ZARA"}));

    // The From picker lists that day's births at once; the To picker the certificates issued that day.
    u->dtpFrom->setDate(QDate(2026, 12, 2));
    EXPECT_EQ(column(w, 4), QStringList{"AMNA"});
    u->dtpFrom->setDate(QDate(2026, 12, 3));
    // Unlike the empty table, an empty search result leaves no blank row.
    EXPECT_EQ(w.Msh->Rows(), 1);       // the header only
    // A key typed into the criterion list, then erased with backspace, leaves the empty listing
    // unchanged.
    wbtest::user::click(u->cmb_s_cri); // a key typed into the criterion list lists nothing
    wbtest::user::type(QStringLiteral("X\b"));
    EXPECT_EQ(w.Msh->Rows(), 1);
    // ZARA and AMNA were both issued on 2026-12-05. MARIA was issued on the 6th.
    u->dtpTo->setDate(QDate(2026, 12, 5));
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "ZARA"}));
    EXPECT_EQ(Module1::SearchToDate, QStringLiteral("2026-12-05"));
    EXPECT_EQ(w.Msh->TextMatrix(0, 4), QStringLiteral("Mother Name"));
    // Choosing the day already shown relists it, so the From picker's 2026-12-03 empties the grid
    // again and the To picker's 2026-12-05 brings back its two rows.
    wbtest::chooseShownDay(u->dtpFrom); // the day a picker shows, chosen again, is listed again
    EXPECT_EQ(w.Msh->Rows(), 1);
    wbtest::chooseShownDay(u->dtpTo);
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "ZARA"}));

    // A pick opens the row and leaves the search page's pickers where they were.
    w.Msh->setRow(1);
    w.Msh_DblClick();
    EXPECT_EQ(u->txt_M_Name->text(), QStringLiteral("AMNA"));
    EXPECT_EQ(u->dtpFrom->date(), QDate(2026, 12, 3));
    EXPECT_EQ(u->dtpTo->date(), QDate(2026, 12, 5));
    EXPECT_EQ(u->cmb_s_cri->currentText(), QStringLiteral("Issu Date"));
    u->SSTab1->setCurrentIndex(1);

    // A criterion typed that the list does not know lists every certificate.
    u->cmb_s_cri->setCurrentText(QStringLiteral("NONSENSE"));
    u->txt_s_val->setText(QStringLiteral("y"));
    EXPECT_EQ(column(w, 4), (QStringList{"AMNA", "MARIA", "ZARA"}));
}

// 700 rows are written straight to the table. Every third row, 233 of them (3 to 699), is ZAINAB
// and the other 467 are ASMA. In mother-name order, grid rows 1 to 467 are ASMA and rows 468 to
// 700 are ZAINAB. Each key must appear exactly once across the grid's pages.
TEST_P(BirthCertificateTest, MothersOfOneNameAreEachListedOnceAcrossTheGridsPages) {
    {
        Transaction t(*Module1::Con);
        for (int i = 1; i <= 700; ++i)
            Module1::Con->Execute(
                QStringLiteral(
                    "insert into Brith_Certificate (row_no, serial_no, mother_name) values (?, ?, ?)"),
                {i, QStringLiteral("Brith-%1").arg(i),
                 i % 3 == 0 ? QStringLiteral("ZAINAB") : QStringLiteral("ASMA")});
        // Committed before the window opens, so its first listing reads all 700 rows.
        t.commit();
    }
    auto& w = open();
    // Collects the row_no cell of every grid row below the header, found by column name.
    const auto keys = [&] {
        QStringList out;
        for (int r = 1; r < w.Msh->Rows(); ++r)
            out << w.cell(r, QStringLiteral("row_no"));
        return out;
    };
    const QStringList listed = keys();
    ASSERT_EQ(listed.size(), 700);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), 700)
        << "a row listed twice, another missed";
    // Row 467 is the last ASMA and row 468 the first ZAINAB.
    EXPECT_EQ(w.cell(700 - 233, QStringLiteral("mother_name")), QStringLiteral("ASMA"));
    EXPECT_EQ(w.cell(700 - 232, QStringLiteral("mother_name")), QStringLiteral("ZAINAB"));
    // A search for one name lists each of its certificates once as well.
    w.ui()->txt_s_val->setText(QStringLiteral("asma"));
    const QStringList found = keys();
    ASSERT_EQ(found.size(), 467);
    EXPECT_EQ(QSet<QString>(found.begin(), found.end()).size(), 467);
}

// With nothing loaded, Print lists every certificate and ends with a count. With a certificate
// loaded, it prints that one alone, with its serial, doctor name and birth date, and no count.
TEST_P(BirthCertificateTest, PrintsTheLoadedCertificateOrEveryCertificate) {
    auto& w = open();
    save(w, {.mother = QStringLiteral("AMNA"),
             .father = QStringLiteral("BILAL"),
             .reg = QStringLiteral("R-1"),
             .delivery = QStringLiteral("D-1"),
             .doctor = QStringLiteral("DR BANO"),
             .weight = QStringLiteral("3.5"),
             .born = QDate(2026, 11, 30),
             .bornAt = QStringLiteral("21:05:07")});
    save(w, {.mother = QStringLiteral("ZARA"),
             .father = QStringLiteral("KHALID"),
             .reg = QStringLiteral("R-2"),
             .delivery = QStringLiteral("D-2")});
    QString text = print(w);
    EXPECT_TRUE(text.contains(QStringLiteral("BIRTH CERTIFICATE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AMNA")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZARA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Number of births: 2"))) << text.toStdString();

    pick(w, QStringLiteral("AMNA"));
    text = print(w);
    EXPECT_TRUE(text.contains(QStringLiteral("AMNA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Brith-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("DR BANO")));
    // The printed birth date uses slashes, where the grid's listing uses dashes.
    EXPECT_TRUE(text.contains(QStringLiteral("30/11/2026")));
    EXPECT_FALSE(text.contains(QStringLiteral("ZARA")));
    EXPECT_FALSE(text.contains(QStringLiteral("Number of births"))) << "one certificate is no listing";
}

// Instantiates the parameterised suite. GoogleTest does not run TEST_P cases without an
// instantiation.
WB_ENGINES(BirthCertificateTest);

} // namespace
