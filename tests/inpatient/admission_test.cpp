/*
 * Tests of the admission window, run once for each database engine that WB_ENGINES names, on a
 * fixture that seeds the two patients below. Each test opens the window from its menu and fills
 * boxes through the helpers or simulated typing. It then calls the save, pick, delete and timer
 * handlers directly and checks the window's boxes and grid or the Addmission table. Module1::Rs is
 * one shared recordset that stored() and each test's own OpenRs calls replace, so a check reads
 * whichever query ran last. The clock is fixed with ui::Clock::setFixed and Timer2_Timer is called
 * by hand, so the time box and shift change only when a test ticks it.
 */
#include "data/dialect.h"
#include "inpatient/admissionrules.h"
#include "inpatient/frm_Addmission.h"
#include "inpatienttest.h"
#include "registers/frm_Doc_Infor.h"
#include "session/module1.h"
#include "shell/MDIForm1.h"
#include "shell/module1.h"
#include "support/datepicker.h"
#include "support/enginework.h"
#include "support/printed.h"
#include "support/registertest.h"
#include "support/userdriver.h"
#include "ui/clock.h"
#include "ui/flexgrid.h"
#include "ui_frm_Addmission.h"

#include <QAction>
#include <QMdiArea>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

using namespace wb;

namespace {

using wbtest::at;

// Admission tests share the seeded patients, the menu opener, and helpers that fill, pick and read
// back one admission by its registration number.
class AdmissionTest : public wbtest::InpatientTest {
protected:
    // Patient 1 has every contact field. Patient 2 has a quote in its name and no telephone or
    // address, so saves and searches meet an escaped name and Null columns. The numbers 1 and 2
    // are what fill and pickPatient take as a patient.
    void seedPatients() override {
        run(QStringLiteral(
            "insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex, Tel_no, Addr) "
            "values (1, 'PAT-1', 'ZARA KHAN', 'ALI KHAN', 'F', '0300-1', 'HOUSE 1')"));
        run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex) "
                           "values (2, 'PAT-2', 'ADAM O''NEIL', 'JOHN', 'M')"));
    }
    // Runs the mnu_add menu command; when the window is already open it comes back as it was,
    // typed text included, as the first test checks.
    frm_Addmission& open() { return wbtest::openFromMenu<frm_Addmission>("mnu_add"); }

    // Fills every required box of a new admission.
    static void fill(frm_Addmission& w, long patient, const QString& regNo,
                     const QString& age = QStringLiteral("30")) {
        // The letter tells pickDoctor which box to fill: C the consultant, D the duty doctor, R
        // the referring doctor. Ids 1, 2 and 3 show as DR A, DR B and DR C, and are stored as the
        // codes the first-admission test reads back joined as "123".
        pickPatient(w, patient);
        pickDoctor(w, QStringLiteral("C"), 1);
        pickDoctor(w, QStringLiteral("D"), 2);
        pickDoctor(w, QStringLiteral("R"), 3);
        w.ui()->txt_reg_no->setText(regNo);
        w.ui()->txt_room_no->setText(QStringLiteral("ROOM 7"));
        // Age defaults to "30", which several tests read back after a pick or a save.
        w.ui()->txt_age->setText(age);
    }
    static void pick(frm_Addmission& w, const QString& regNo) {
        // Column 2 of the grid holds the registration number and row 0 is the header, so a found
        // row is at least 1. A failed ASSERT_GT here ends only this helper; the calling test goes
        // on with the failure recorded.
        const int row = rowOf(w, 2, regNo);
        ASSERT_GT(row, 0) << regNo.toStdString();
        w.Msh->setRow(row);
        // Double-clicking the selected row loads that admission into the boxes and switches to the
        // first tab. Later saves then update that admission instead of inserting a new one.
        w.Msh_DblClick();
    }
    QString stored(const QString& column, const QString& regNo) {
        // The number goes as a bound parameter, so "R'1" needs no quoting in the text of the
        // query.
        Module1::OpenRs(QStringLiteral("select * from Addmission where Reg_no = ?"), {regNo});
        // An empty result gives a marker text, so a missing row shows in the failed expectation
        // instead of an empty field.
        if (Module1::Rs->RecordCount() < 1)
            return QStringLiteral("<no row>");
        return Module1::Rs->text(column);
    }
};

TEST_P(AdmissionTest, OpensFromTheMenuWithItsListsAndPlace) {
    EXPECT_TRUE(main->menuControl(QStringLiteral("mnu_add"))->isEnabled());
    auto& w = open();
    // Sizes and places are in twips and may differ by 15, one pixel at 96 dots per inch.
    EXPECT_NEAR(w.widthTw(), 15285, 15);
    EXPECT_NEAR(w.heightTw(), 10215, 15);
    EXPECT_NEAR(w.topTw(), 0, 15);
    EXPECT_NEAR(w.leftTw(), 0, 15);
    // Lists a combo's items in order, so each expectation checks both the items and their order.
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(w.ui()->cmb_sex), (QStringList{"M", "F"}));
    EXPECT_EQ(items(w.ui()->Combo2), (QStringList{"Married", "Un-Married"}));
    EXPECT_EQ(items(w.ui()->cmb_s_cri), (QStringList{"Reg No", "Patient Name", "Date"}));
    EXPECT_EQ(items(w.ui()->cmb_shift), (QStringList{"M", "E", "N"}));
    EXPECT_EQ(items(w.ui()->Combo1),
              (QStringList{"Father", "Mother", "Sister", "Brother", "Husband", "Wife"}));
    EXPECT_EQ(items(w.ui()->cmb_year), (QStringList{"D", "M", "Y"}));
    EXPECT_EQ(w.ui()->Combo1->currentText(), QStringLiteral("Father"));
    // The time box starts at the fixed clock's time and the shift at the letter for it: 10:15:30
    // falls between 09:00:00 and 14:59:59, so M.
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("10:15:30"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("M"));
    // With no admission stored, the grid has its header row and one blank row.
    EXPECT_EQ(w.Msh->Rows(), 2); // no admission yet
    // The second date picker is shown only while the search criterion is Date.
    EXPECT_TRUE(w.ui()->DTPicker2->isHidden());
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
    EXPECT_FALSE(w.ui()->DTPicker2->isHidden());
    // The menu only shows an open window: what was typed stays.
    w.ui()->txt_room_no->setText(QStringLiteral("TYPED"));
    EXPECT_EQ(open().ui()->txt_room_no->text(), QStringLiteral("TYPED"));
}

TEST_P(AdmissionTest, TheAdmissionsCommandFollowsTheUsersMenuRights) {
    // User 5's menu rights come from Chart_Of_Menus: Active '0' hides the Admissions command and
    // '1' shows it.
    Module1::UserRowNo = 5;
    run(QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (5, 'Patient', '1')"));
    run(QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (5, 'Admissions', '0')"));
    // The rights take effect only when ApplyMenuRights runs, so it is run again after each change
    // of the table.
    Module1::ApplyMenuRights();
    EXPECT_FALSE(main->menuControl(QStringLiteral("mnu_add"))->isVisible());
    run(QStringLiteral("update Chart_Of_Menus set Active = '1' where Menus = 'Admissions'"));
    Module1::ApplyMenuRights();
    EXPECT_TRUE(main->menuControl(QStringLiteral("mnu_add"))->isVisible());
}

TEST_P(AdmissionTest, FirstAdmissionIsKeyOneWithItsOwnCodeAndEverythingStored) {
    auto& w = open();
    w.ui()->adm_date->setDate(QDate(2026, 12, 5));
    w.ui()->cmb_year->setCurrentText(QStringLiteral("Y"));
    w.ui()->Combo1->setCurrentText(QStringLiteral("Wife"));
    w.ui()->Combo2->setCurrentText(QStringLiteral("Un-Married"));
    // Uses patient 2 and a registration number holding a quote. The date, year and relation boxes
    // set before fill keep their values, since fill writes other boxes only.
    fill(w, 2, QStringLiteral("R'1"));
    w.ui()->txt_weight->setText(QStringLiteral("62.5"));
    w.ui()->txt_address->setText(QStringLiteral("STREET 9"));
    // A successful save shows no message and clears the boxes for the next admission.
    w.cmdSave_Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_Consultant->text().isEmpty());

    Module1::OpenRs(QStringLiteral("select * from Addmission"));
    ASSERT_EQ(Module1::Rs->RecordCount(), 1);
    const auto f = [](const char* c) { return Module1::Rs->text(QString::fromLatin1(c)); };
    // The first key is 1, and the IPD code is built from the key, so key 1 gives "IPD-1".
    EXPECT_EQ(f("Row_no"), QStringLiteral("1"));
    EXPECT_EQ(f("Ipd_code"), QStringLiteral("IPD-1"));
    EXPECT_EQ(f("Reg_no"), QStringLiteral("R'1"));
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("admdate")).toDate(), QDate(2026, 12, 5));
    // The stored time is the box's text at save, 10:15:30, read back as a time value.
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("admtime")).toTime(), QTime(10, 15, 30));
    EXPECT_EQ(f("Shift"), QStringLiteral("M"));
    EXPECT_EQ(f("Pat_row_id"), QStringLiteral("2"));
    EXPECT_EQ(f("Age"), QStringLiteral("30"));
    EXPECT_EQ(f("Yr"), QStringLiteral("Y"));
    EXPECT_DOUBLE_EQ(Module1::Rs->Fields(QStringLiteral("Weight")).toDouble(), 62.5);
    EXPECT_EQ(f("Rel_pat"), QStringLiteral("Wife"));
    EXPECT_EQ(f("Mei_statue"), QStringLiteral("Un-Married"));
    EXPECT_EQ(f("Addr"), QStringLiteral("STREET 9"));
    // The three doctor columns hold the ids picked in fill, 1, 2 and 3, joined here as "123".
    EXPECT_EQ(f("consultant") + f("duty_doc") + f("reff_doc"), QStringLiteral("123"));
    // Patient 2 has no telephone and no observation was typed, so both columns stay Null rather
    // than empty text.
    EXPECT_TRUE(Module1::Rs->Fields(QStringLiteral("Tel_no")).isNull());
    EXPECT_TRUE(Module1::Rs->Fields(QStringLiteral("Obser")).isNull());
}

TEST_P(AdmissionTest, ReSavingAPickedAdmissionKeepsItsStoredDateTimeShiftAndCode) {
    auto& w = open();
    w.ui()->adm_date->setDate(QDate(2026, 12, 1));
    fill(w, 1, QStringLiteral("R-5"));
    w.ui()->cmb_year->setCurrentText(QStringLiteral("M"));
    w.cmdSave_Click();
    // The first save inserted a row; the correction below must leave this count at one.
    ASSERT_EQ(count(), 1);

    // Evening now: the correction of a morning admission must keep its time and shift.
    ui::Clock::setFixed(QDateTime(QDate(2026, 12, 8), QTime(16, 40, 0)));
    // At 16:40, a tick moves the blank form's shift to E, the letter for 15:00:00 to 20:59:59.
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("E"));
    // Picking loads the stored row back over the clock's values, its time 10:15:30 and shift M
    // included.
    pick(w, QStringLiteral("R-5"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("1"));
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ZARA KHAN"));
    EXPECT_EQ(w.ui()->txt_contact->text(), QStringLiteral("0300-1"));
    EXPECT_EQ(w.ui()->cmb_sex->currentText(), QStringLiteral("F"));
    EXPECT_EQ(w.ui()->txt_Consultant->text(), QStringLiteral("DR A"));
    EXPECT_EQ(w.ui()->txt_reff_doc->text(), QStringLiteral("DR C"));
    // The IPD number box shows the admission's key, 1.
    EXPECT_EQ(w.ui()->txt_IPD_no->text(), QStringLiteral("1"));
    EXPECT_EQ(w.ui()->txt_age->text(), QStringLiteral("30"));
    EXPECT_EQ(w.ui()->cmb_year->currentText(), QStringLiteral("M"));
    EXPECT_EQ(w.ui()->adm_date->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("10:15:30"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("M"));
    for (int i = 0; i < 3; ++i)
        w.Timer2_Timer(); // the clock no longer writes an open admission's time
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("10:15:30"));

    w.ui()->txt_room_no->setText(QStringLiteral("ROOM 9"));
    w.cmdSave_Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    // Still one row, because the save of a picked admission updates it in place.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(stored(QStringLiteral("Room_no"), QStringLiteral("R-5")), QStringLiteral("ROOM 9"));
    EXPECT_EQ(stored(QStringLiteral("Ipd_code"), QStringLiteral("R-5")), QStringLiteral("IPD-1"));
    // Rs->text gives the stored date as day/month/year.
    EXPECT_EQ(stored(QStringLiteral("admdate"), QStringLiteral("R-5")), QStringLiteral("01/12/2026"));
    EXPECT_EQ(stored(QStringLiteral("admtime"), QStringLiteral("R-5")), QStringLiteral("10:15:30"));
    EXPECT_EQ(stored(QStringLiteral("Shift"), QStringLiteral("R-5")), QStringLiteral("M"));
    EXPECT_EQ(stored(QStringLiteral("Pat_row_id"), QStringLiteral("R-5")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("duty_doc"), QStringLiteral("R-5")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Yr"), QStringLiteral("R-5")), QStringLiteral("M"));

    // Cleared for a new admission, the box follows the clock again.
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("16:40:00"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("E"));
}

TEST_P(AdmissionTest, RequiredBoxesAreAskedForInOrder) {
    auto& w = open();
    // Makes the main window the active one, so that hasFocus reports the focus each refused save
    // gives a box.
    QApplication::setActiveWindow(main);
    const QStringList expected = {"please select Patient Name",
                                  "please enter Reg NO",
                                  "please enter Room No",
                                  "please enter Consultant",
                                  "please enter Duty Doctor",
                                  "please enter Reff Doctor",
                                  "please enter Age"};
    QStringList seen;
    // Each save stops at the first empty required box, shows its message and moves focus there.
    // Filling that box lets the next save reach the following one.
    w.cmdSave_Click();
    seen << messages.last().text;
    pickPatient(w, 1);
    w.cmdSave_Click();
    seen << messages.last().text;
    EXPECT_TRUE(w.ui()->txt_reg_no->hasFocus());
    w.ui()->txt_reg_no->setText(QStringLiteral("R-1"));
    w.cmdSave_Click();
    seen << messages.last().text;
    w.ui()->txt_room_no->setText(QStringLiteral("1"));
    w.cmdSave_Click();
    seen << messages.last().text;
    pickDoctor(w, QStringLiteral("C"), 1);
    w.cmdSave_Click();
    seen << messages.last().text;
    pickDoctor(w, QStringLiteral("D"), 2);
    w.cmdSave_Click();
    seen << messages.last().text;
    pickDoctor(w, QStringLiteral("R"), 3);
    w.cmdSave_Click();
    seen << messages.last().text;
    EXPECT_TRUE(w.ui()->txt_age->hasFocus());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(messages.last().style, ui::vbInformation);
    EXPECT_EQ(messages.last().title, ui::appTitle());
    // No save got past the checks, so nothing was written and the boxes already filled stay
    // filled.
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(w.ui()->txt_reg_no->text(), QStringLiteral("R-1"));
}

TEST_P(AdmissionTest, RegistrationNumbersStayUniqueOnInsertAndOnEdit) {
    auto& w = open();
    // Two registration numbers, one with a quote and one without. Both saves succeed, giving keys
    // 1 and 2.
    fill(w, 1, QStringLiteral("R'7"));
    w.cmdSave_Click();
    fill(w, 2, QStringLiteral("R-8"));
    w.cmdSave_Click();
    ASSERT_EQ(count(), 2);

    // Patient 2 again, but with the first admission's number, so the save is refused before any
    // write.
    fill(w, 2, QStringLiteral("R'7"));
    w.cmdSave_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Reg No. already exitis in Addmission"));
    EXPECT_EQ(messages.last().style, ui::vbInformation);
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());                      // still a new admission
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ADAM O'NEIL")); // nothing typed is lost

    // An edit may keep its own number but not take another admission's.
    w.cmdCancel_Click();
    pick(w, QStringLiteral("R-8"));
    // Re-saving R-8 with its own number is accepted: the message count stays at the one left from
    // the refused insert.
    w.cmdSave_Click();
    EXPECT_EQ(messages.shown().size(), 1);
    pick(w, QStringLiteral("R-8"));
    w.ui()->txt_reg_no->setText(QStringLiteral("R'7"));
    w.cmdSave_Click();
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Reg No. already exitis in Addmission"));
    // R-8 is unchanged, and the form still holds key 2, the picked admission.
    EXPECT_EQ(count(QStringLiteral("Reg_no = 'R-8'")), 1);
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("2"));
}

TEST_P(AdmissionTest, TheShiftFollowsTheTimeBox) {
    auto& w = open();
    // Each time is paired with the shift expected for it, on both sides of every boundary. N
    // applies before 09:00:00 and from 21:00:00, M from 09:00:00 to 14:59:59, and E from 15:00:00
    // to 20:59:59.
    const QList<std::pair<const char*, const char*>> bounds = {
        {"08:59:59", "N"}, {"09:00:00", "M"}, {"14:59:59", "M"}, {"15:00:00", "E"},
        {"20:59:59", "E"}, {"21:00:00", "N"}, {"00:00:00", "N"}};
    for (const auto& [time, shift] : bounds) {
        ui::Clock::setFixed(at(QString::fromLatin1(time)));
        w.Timer2_Timer();
        EXPECT_EQ(w.ui()->MaskEdBox1->text(), QString::fromLatin1(time));
        EXPECT_EQ(w.ui()->cmb_shift->currentText(), QString::fromLatin1(shift)) << time;
    }
    // A time typed by the user holds the box, also after a pause in it; the shift follows it.
    wbtest::user::click(w.ui()->MaskEdBox1);
    wbtest::user::press(Qt::Key_Home);
    w.Timer2_Timer();
    wbtest::user::type(QStringLiteral("154500"));
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("15:45:00"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("E"));
    // At 22:00 a tick leaves the typed time in place.
    ui::Clock::setFixed(at(QStringLiteral("22:00:00")));
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("15:45:00"));
    fill(w, 1, QStringLiteral("R-T"));
    // A half-typed or impossible time is asked for again, not stored as nothing.
    for (const char* bad : {"1545", "254500"}) {
        w.ui()->MaskEdBox1->selectAll();
        QTest::keyClicks(w.ui()->MaskEdBox1, QString::fromLatin1(bad));
        w.cmdSave_Click();
        ASSERT_EQ(messages.shown().size(), 1) << bad;
        EXPECT_EQ(messages.last().text, QStringLiteral("please enter Time as HH:MM:SS"));
        EXPECT_EQ(count(), 0);
        // Clearing the recorded messages lets the next pass's size check count from zero.
        messages.clear();
    }
    w.ui()->MaskEdBox1->selectAll();
    QTest::keyClicks(w.ui()->MaskEdBox1, QStringLiteral("154500"));
    w.cmdSave_Click();
    EXPECT_EQ(stored(QStringLiteral("admtime"), QStringLiteral("R-T")), QStringLiteral("15:45:00"));
    EXPECT_EQ(stored(QStringLiteral("Shift"), QStringLiteral("R-T")), QStringLiteral("E"));
    w.ui()->txt_age->setFocus(); // the user has left the time box
    w.Timer2_Timer();            // cleared by the save: the clock again
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("22:00:00"));
}

TEST_P(AdmissionTest, TakesPickedPatientsAndDoctorsOnce) {
    auto& w = open();
    // Picking copies the patient's name, father and address into the boxes and sets the picked row
    // back to 0, so a later activation does not take it again.
    pickPatient(w, 1);
    EXPECT_EQ(w.ui()->txt_Pat_Row_no->text(), QStringLiteral("1"));
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ZARA KHAN"));
    EXPECT_EQ(w.ui()->txt_father->text(), QStringLiteral("ALI KHAN"));
    EXPECT_EQ(w.ui()->txt_address_relative->text(), QStringLiteral("HOUSE 1"));
    EXPECT_EQ(Module1::PickedPatientRowNo, 0);
    for (const auto& [letter, box, code] :
         {std::tuple{"C", w.ui()->txt_Consultant, w.ui()->txt_consul_code},
          std::tuple{"D", w.ui()->txt_duty_doc, w.ui()->txt_duty_code},
          std::tuple{"R", w.ui()->txt_reff_doc, w.ui()->txt_reff_doc_code}}) {
        // The doctor id follows from the letter: C gives 1, D gives 2 and R gives 3.
        const long id = letter[0] == 'C' ? 1 : letter[0] == 'D' ? 2 : 3;
        pickDoctor(w, QString::fromLatin1(letter), id);
        // The shown name's letter is 'A' + id − 1, so id 2 gives "DR B".
        EXPECT_EQ(box->text(), QStringLiteral("DR %1").arg(QChar(char16_t(u'A' + id - 1))));
        EXPECT_EQ(code->text(), QString::number(id));
        // As with patients, the picked doctor id is set back to 0 once taken.
        EXPECT_EQ(Module1::SelDocId, 0);
    }
    // A second activation without a new pick changes nothing.
    w.ui()->txt_Consultant->setText(QStringLiteral("KEPT"));
    // DocPickFor still names the consultant box, but with SelDocId at 0 there is no pick to take.
    Module1::DocPickFor = QStringLiteral("C");
    wbtest::runMenu("mnu_Rate_Reg"); // the user leaves the window and comes back to it
    // Ctrl+F4 closes the window the menu opened and brings the admission window back, which
    // activates it.
    wbtest::user::press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(wbtest::user::activeWindow(), &w);
    EXPECT_EQ(w.ui()->txt_Consultant->text(), QStringLiteral("KEPT"));
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ZARA KHAN"));
    EXPECT_TRUE(messages.shown().isEmpty());

    // Another desk deleted the patient that was picked.
    run(QStringLiteral("delete from Patient_Slips where Row_no = 2"));
    // Picking a row that no longer exists shows "patient not found!" and clears the patient name.
    pickPatient(w, 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("patient not found!"));
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty());
}

TEST_P(AdmissionTest, FindOpensTheDoctorRegisterAndItsPickFillsTheRightBox) {
    auto& w = open();
    // The duty doctor's find button opens the doctor register in pick mode with DocPickFor set to
    // D, so the register's pick goes to the duty doctor box.
    w.ui()->cmd_find_duty_doc->click();
    auto* reg = ui::Forms::loaded<frm_Doc_Infor>();
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(Module1::PickMode);
    EXPECT_EQ(Module1::DocPickFor, QStringLiteral("D"));
    EXPECT_EQ(reg->SSTab1->currentIndex(), 1);
    EXPECT_NEAR(reg->topTw(), 1500, 15);
    EXPECT_NEAR(reg->leftTw(), 2800, 15);
    // In the register, column 2 holds the doctor's name.
    const int row = rowOf(*reg, 2, QStringLiteral("DR B"));
    ASSERT_GT(row, 0);
    reg->Msh->setRow(row);
    reg->Msh_DblClick();
    // Lets the events queued by the double-click run, so activation returns to the admission
    // window.
    wbtest::user::wait();
    ASSERT_EQ(wbtest::user::activeWindow(), &w);
    EXPECT_EQ(w.ui()->txt_duty_doc->text(), QStringLiteral("DR B"));
    EXPECT_EQ(w.ui()->txt_duty_code->text(), QStringLiteral("2"));
    // Only the box named by DocPickFor is filled.
    EXPECT_TRUE(w.ui()->txt_Consultant->text().isEmpty());
}

TEST_P(AdmissionTest, KeyFiltersOfAgeWeightAndRegistrationNumber) {
    auto& w = open();
    w.ui()->txt_age->setFocus();
    // Age keeps digits only, so "4a 5." gives "45".
    QTest::keyClicks(w.ui()->txt_age, QStringLiteral("4a 5."));
    EXPECT_EQ(w.ui()->txt_age->text(), QStringLiteral("45"));
    // Weight keeps digits and its first point. The space, the second point, the quote and the x of
    // "7 0.5.'5x" are dropped, giving "70.55".
    QTest::keyClicks(w.ui()->txt_weight, QStringLiteral("7 0.5.'5x"));
    EXPECT_EQ(w.ui()->txt_weight->text(), QStringLiteral("70.55"));
    // The registration number drops spaces but keeps the letter's case.
    QTest::keyClicks(w.ui()->txt_reg_no, QStringLiteral("r 12"));
    EXPECT_EQ(w.ui()->txt_reg_no->text(), QStringLiteral("r12"));
    // The room number is upper-cased and keeps its space.
    QTest::keyClicks(w.ui()->txt_room_no, QStringLiteral("ward b"));
    EXPECT_EQ(w.ui()->txt_room_no->text(), QStringLiteral("WARD B"));
    EXPECT_EQ(w.ui()->txt_age->maxLength(), 3);
}

TEST_P(AdmissionTest, SearchesByCriterionAndByDay) {
    auto& w = open();
    w.ui()->adm_date->setDate(QDate(2026, 12, 6));
    fill(w, 1, QStringLiteral("A-1"));
    w.cmdSave_Click();
    fill(w, 2, QStringLiteral("A-2"));
    w.cmdSave_Click();
    w.ui()->adm_date->setDate(QDate(2026, 12, 7));
    fill(w, 1, QStringLiteral("B-3"));
    w.cmdSave_Click();
    ASSERT_EQ(count(), 3);
    // The list is sorted by registration number, descending.
    EXPECT_EQ(column(w, 2), (QStringList{"B-3", "A-2", "A-1"}));
    // Column 3 shows the date as day-month-year with dashes.
    EXPECT_EQ(column(w, 3), (QStringList{"07-12-2026", "06-12-2026", "06-12-2026"}));
    EXPECT_EQ(column(w, 4), (QStringList{"ZARA KHAN", "ADAM O'NEIL", "ZARA KHAN"}));
    EXPECT_EQ(column(w, 15).first(), QStringLiteral("DR A"));
    // The weight column's header is spelt "Wight".
    EXPECT_EQ(w.Msh->TextMatrix(0, 7), QStringLiteral("Wight"));
    EXPECT_TRUE(w.Msh->isColumnHidden(0));
    EXPECT_TRUE(w.Msh->isColumnHidden(1));

    // Setting the text searches at once. "a-" finds A-1 and A-2, so the registration number match
    // ignores case.
    w.ui()->txt_s_val->setText(QStringLiteral("a-"));
    EXPECT_EQ(column(w, 2), (QStringList{"A-2", "A-1"}));
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Patient Name"));
    // A quote in the search text still matches the name ADAM O'NEIL.
    w.ui()->txt_s_val->setText(QStringLiteral("O'NE"));
    EXPECT_EQ(column(w, 2), QStringList{"A-2"});
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
    // The Date criterion ignores the text and lists all three admissions.
    w.ui()->txt_s_val->setText(QStringLiteral("anything"));
    EXPECT_EQ(column(w, 2).size(), 3);
    // Choosing the day the picker shows (today) lists that day's admissions.
    w.ui()->SSTab1->setCurrentIndex(1);
    wbtest::chooseShownDay(w.ui()->DTPicker2);
    EXPECT_EQ(column(w, 2), QStringList{"B-3"});

    w.ui()->DTPicker2->setDate(QDate(2026, 12, 6));
    // The chosen day is kept as an ISO date text.
    EXPECT_EQ(Module1::SearchDate, QStringLiteral("2026-12-06"));
    EXPECT_EQ(column(w, 4), (QStringList{"ADAM O'NEIL", "ZARA KHAN"})); // by patient name
    EXPECT_EQ(column(w, 3), (QStringList{"06-12-2026", "06-12-2026"})); // the same columns as the searches
    EXPECT_EQ(w.Msh->TextMatrix(0, 4), QStringLiteral("Patient Name"));
    // A row picked from the day listing loads just like one from a search.
    pick(w, QStringLiteral("A-2"));
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ADAM O'NEIL"));
    EXPECT_EQ(w.ui()->adm_date->date(), QDate(2026, 12, 6));
    EXPECT_EQ(w.ui()->txt_age->text(), QStringLiteral("30"));

    w.ui()->DTPicker2->setDate(QDate(2026, 12, 1));
    EXPECT_TRUE(column(w, 0).join(QString()).isEmpty()); // a day without admissions
    // A-2, picked above, is key 2, and it stays loaded.
    w.Msh_DblClick();
    EXPECT_EQ(w.ui()->txt_Row_No->text(), QStringLiteral("2")); // the empty grid picks nothing
}

TEST_P(AdmissionTest, DeleteAsksThenRemovesTheAdmission) {
    auto& w = open();
    w.cmdDelete_Click(); // nothing loaded: nothing asked
    EXPECT_TRUE(messages.shown().isEmpty());
    fill(w, 1, QStringLiteral("D-1"));
    w.cmdSave_Click();
    // Picking loads the saved admission, which gives delete something to remove.
    pick(w, QStringLiteral("D-1"));
    // messages.answer sets what the next question box returns.
    messages.answer(ui::vbNo);
    w.cmdDelete_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("are you sure delete this information"));
    // The question is a yes/no box with the information icon.
    EXPECT_EQ(messages.last().style, ui::vbYesNo + ui::vbInformation);
    EXPECT_EQ(messages.last().title, QStringLiteral("Confirm"));
    EXPECT_EQ(count(), 1);
    messages.answer(ui::vbYes);
    w.cmdDelete_Click();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty());
    // Removing the only admission leaves the grid with its header and blank row. The registration
    // number box, disabled while an admission is picked, is enabled again.
    EXPECT_EQ(w.Msh->Rows(), 2);
    EXPECT_TRUE(w.ui()->txt_reg_no->isEnabled());
}

TEST_P(AdmissionTest, PrintsTheLoadedAdmissionOrEveryAdmission) {
    auto& w = open();
    fill(w, 1, QStringLiteral("P-1"));
    w.cmdSave_Click();
    fill(w, 2, QStringLiteral("P-2"));
    w.cmdSave_Click();
    // With no admission picked, printing lists every admission followed by a count line.
    QString text = print(w);
    EXPECT_TRUE(text.contains(QStringLiteral("ZARA KHAN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ADAM O'NEIL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Admissions: 2")));

    // With one admission picked, printing gives its own form: its IPD code, consultant DR A and
    // referring doctor DR C, and no count line.
    pick(w, QStringLiteral("P-2"));
    text = print(w);
    EXPECT_TRUE(text.contains(QStringLiteral("ADAM O'NEIL"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("IPD-2")));
    EXPECT_TRUE(text.contains(QStringLiteral("DR A")));
    EXPECT_TRUE(text.contains(QStringLiteral("DR C")));
    EXPECT_FALSE(text.contains(QStringLiteral("ZARA KHAN")));
    EXPECT_FALSE(text.contains(QStringLiteral("Admissions:"))) << "one admission's form is no listing";
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
}

// Another desk stores the number and commits only once this desk's save waits on it: a new
// admission waits for the other desk's key, an edit on the table's unique index, whose refusal must
// reach the user as the registration number message too, never as the server's text.
TEST_P(AdmissionTest, TwoDesksSavingOneRegistrationNumberAtOnceStoreItOnce) {
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "the embedded database lets one desk write at a time";
    auto& w = open();
    // This is the first admission, key 1, which the edit case picks.
    fill(w, 2, QStringLiteral("R-8"));
    w.ui()->cmdSave->click();
    ASSERT_EQ(count(), 1);
    const struct {
        const char* name;
        bool edit;
    } cases[] = {{"a new admission", false}, {"an edit of a picked admission", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is SAME-0 for the new admission and SAME-1 for the edit, so the two cases
        // never meet each other's number.
        const QString regNo = QStringLiteral("SAME-%1").arg(int(c.edit));
        if (c.edit) {
            pick(w, QStringLiteral("R-8"));
            w.ui()->txt_reg_no->setEnabled(true); // another number for the open admission
            w.ui()->txt_reg_no->setText(regNo);
        } else {
            fill(w, 1, regNo);
        }
        // The count is taken before the other desk runs, so the key it stores is expected to be
        // before + 1.
        const int before = count();
        messages.clear();
        // inserted turns true once the other desk's row is written but not yet committed. otherKey
        // stays -1 while the other desk runs, gets the key it stored, or becomes -2 if it threw.
        std::atomic<bool> inserted{false};
        std::atomic<qint64> otherKey{-1};
        // Joined however the save ends, so a failing save fails this case alone.
        std::jthread otherDesk([&] {
            try {
                // con carries the other desk's transaction; watcher is a second session, so its
                // look at pg_stat_activity happens outside that transaction.
                auto con = db->connect();
                auto watcher = db->connect();
                otherKey = saveWithNextKey(
                    *con, QStringLiteral("Addmission"), QStringLiteral("Row_no"), [&](qint64 key) {
                        // The other desk checks that the number is free and inserts a row under
                        // the key saveWithNextKey gave it.
                        inpatient::requireFreeRegNo(*con, regNo, key);
                        con->Execute(
                            QStringLiteral("insert into Addmission (Row_no, Ipd_code, Reg_no, Pat_row_id) "
                                           "values (?, ?, ?, 2)"),
                            {key, inpatient::ipdCode(key), regNo});
                        inserted = true;
                        const QString waiting =
                            QStringLiteral("select count(*) from pg_stat_activity where "
                                           "wait_event_type = 'Lock' and datname = current_database()");
                        // Holds the transaction open until some session of this database waits on
                        // a lock, polling every 5 ms up to 2000 times, about ten seconds. This
                        // desk's save is then already blocked when the other desk commits.
                        for (int i = 0; i < 2000 && watcher->scalar(waiting).toInt() == 0; ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    });
            } catch (...) {
                otherKey = -2;
            }
        });
        // Waits for the uncommitted row, or for the other desk's failure, before this desk saves.
        while (!inserted && otherKey == -1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This save waits on the other desk's uncommitted row; join then waits for the other desk
        // to finish.
        w.ui()->cmdSave->click();
        otherDesk.join();
        EXPECT_EQ(otherKey, before + 1);
        // Exactly one message reaches the user, the registration number text, and no text from the
        // server.
        EXPECT_EQ(messages.texts(), QStringList{"Reg No. already exitis in Addmission"});
        // The number is stored once, by the other desk, and this desk added no row.
        EXPECT_EQ(count(QStringLiteral("Reg_no = '%1'").arg(regNo)), 1);
        EXPECT_EQ(count(), before + 1);
        // An edit keeps its picked key 1 loaded, while a refused new admission has no key.
        EXPECT_EQ(w.ui()->txt_Row_No->text(), c.edit ? QStringLiteral("1") : QString());
        w.ui()->cmdCancel->click();
    }
}

WB_ENGINES(AdmissionTest);

} // namespace

// Registration numbers searched in the list's order, newest first: "R-1", whose admissions all come
// after every "R-2" to "R-9", lists its first screenful from about a screenful of admissions.
TEST_P(AdmissionTest, ARegistrationNumberLateInTheListIsListedFromAScreenfulOfAdmissions) {
    // Inserts 20,000 admissions, R-1 to R-20000, alternately of patients 2 and 1. In descending
    // text order, all 8,889 numbers starting R-2 to R-9 come before the 11,111 starting R-1 (R-1,
    // R-10 to R-19, R-100 to R-199, R-1000 to R-1999, R-10000 to R-19999). A plain walk of the
    // list therefore reads about 8,889 rows before its first match.
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                       "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) select i, 'R-' || i, "
                       "1 + i % 2, ? from n"),
        {QDate(2026, 3, 1)});
    wbtest::settleStatistics(*Module1::Con);
    // The plain query uses the dialect's case-insensitive contains test on Reg_no, the grid's
    // order, and a limit of 64 rows, one screenful.
    const auto plain = [] {
        QStringList regs;
        QSqlQuery q = Module1::Con->query(
            QStringLiteral("select Reg_no from Addmission where %1 order by Reg_no desc, Row_no limit 64")
                .arg(Module1::Con->dialect().containsCI(QStringLiteral("Reg_no"))),
            {likeContains(QStringLiteral("R-1"))});
        while (q.next())
            regs << q.value(0).toString();
        return regs;
    };
    // engineWork counts the engine's work on Addmission while the plain query runs; the window's
    // search must stay under a fifth of that.
    const qint64 walked = wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"), plain);
    auto& w = open();
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    const qint64 searched = wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"),
                                               [&] { w.ui()->txt_s_val->setText(QStringLiteral("R-1")); });
    EXPECT_LT(searched * 5, walked) << searched << " against " << walked;
    // The window lists the same first 64 numbers as the plain query, in the same order.
    EXPECT_EQ(column(w, 2).mid(0, 64), plain());
}
