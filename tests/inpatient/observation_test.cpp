#include "inpatient/frm_Addmission.h"
#include "inpatient/frm_Observation.h"
#include "inpatient/frm_Operation.h"
#include "inpatienttest.h"
#include "session/module1.h"
#include "shell/MDIForm1.h"
#include "slips/frm_Add_Search.h"
#include "support/datepicker.h"
#include "support/enginework.h"
#include "support/registertest.h"
#include "support/userdriver.h"
#include "ui/clock.h"
#include "ui/flexgrid.h"
#include "ui_frm_Add_Search.h"
#include "ui_frm_Addmission.h"
#include "ui_frm_Observation.h"
#include "ui_frm_Operation.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace wb;

namespace {

using wbtest::at;

// The observation and operation screens share one behaviour; each case runs on the observation
// screen unless it is about the operation screen's own differences.
class ObservationTest : public wbtest::InpatientTest {
protected:
    void seedPatients() override {
        run(QStringLiteral(
            "insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex, Tel_no, Addr) "
            "values (1, 'PAT-1', 'ZARA KHAN', 'ALI KHAN', 'F', '0300-1', 'HOUSE 1')"));
        run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex, Addr) "
                           "values (2, 'PAT-2', 'ADAM O''NEIL', 'JOHN', 'M', 'STREET 2')"));
        run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name, Sex, Addr) "
                           "values (3, 'PAT-3', 'NO FATHER', 'M', 'LANE 3')"));
        run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex) "
                           "values (4, 'PAT-4', 'NO ADDRESS', 'X', 'M')"));
    }
    frm_Observation& open() { return wbtest::openFromMenu<frm_Observation>("mnu_obser"); }

    // Every required entry of a new observation.
    static void fill(frm_Observation& w, long patient, const QString& regNo) {
        pickPatient(w, patient);
        pickDoctor(w, QStringLiteral("C"), 1);
        pickDoctor(w, QStringLiteral("D"), 2);
        pickDoctor(w, QStringLiteral("R"), 3);
        w.ui()->txt_reg_no->setText(regNo);
        w.ui()->Text1->setText(QStringLiteral("ROOM 7"));
    }
    static void pick(frm_Observation& w, const QString& regNo) {
        w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
        w.FillGird();
        const int row = rowOf(w, 2, regNo);
        ASSERT_GT(row, 0) << regNo.toStdString();
        wbtest::user::chooseTab(w.ui()->SSTab1, 1); // the user double-clicks the row on the search page
        const QModelIndex at = w.Msh->model()->index(row - 1, 2);
        QTest::mouseDClick(w.Msh->viewport(), Qt::LeftButton, {}, w.Msh->visualRect(at).center());
    }
    // Every column of the row, as text.
    static QStringList row(const QString& regNo) {
        Module1::OpenRs(QStringLiteral("select * from Addmission where Reg_no = ?"), {regNo});
        QStringList out;
        if (Module1::Rs->RecordCount() < 1)
            return out;
        for (const QString& f : Module1::Rs->fieldNames())
            out << f + u'=' + Module1::Rs->text(f);
        return out;
    }
    static QString stored(const QString& column, const QString& regNo) {
        Module1::OpenRs(QStringLiteral("select * from Addmission where Reg_no = ?"), {regNo});
        return Module1::Rs->RecordCount() < 1 ? QStringLiteral("<no row>") : Module1::Rs->text(column);
    }
};

TEST_P(ObservationTest, OpensFromTheMenuAtItsPlaceWithItsListsAndTodaysPickers) {
    EXPECT_TRUE(main->menuControl(QStringLiteral("mnu_obser"))->isEnabled());
    auto& w = open();
    EXPECT_NEAR(w.heightTw(), 9660, 15);
    EXPECT_NEAR(w.widthTw(), 15255, 15);
    EXPECT_EQ(w.ui()->Label30->text(), QStringLiteral("OBSERVATION  FORM"));
    EXPECT_EQ(w.ui()->cmb_sex->currentText(), QStringLiteral("Male"));
    EXPECT_EQ(w.ui()->Combo2->currentText(), QStringLiteral("Married"));
    EXPECT_EQ(w.ui()->Combo1->currentText(), QStringLiteral("Father"));
    EXPECT_EQ(w.ui()->cmb_s_cri->currentText(), QStringLiteral("Reg No"));
    EXPECT_TRUE(w.ui()->cmb_year->currentText().isEmpty());
    for (QDateEdit* d : {w.ui()->DTPicker1, w.ui()->DTPicker2, w.ui()->DTPicker3})
        EXPECT_EQ(d->date(), QDate(2026, 12, 7)) << d->objectName().toStdString();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("10:15:30"));
    EXPECT_EQ(w.Msh->Rows(), 1); // only the header row: nothing recorded yet
}

TEST_P(ObservationTest, RequiredEntriesAreAskedForInOrderAndNothingIsWritten) {
    auto& w = open();
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("please select Patient Name"));
    EXPECT_EQ(messages.last().style, ui::vbInformation);

    pickPatient(w, 3); // no father's name in the register
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("please enter Father Name"));
    pickPatient(w, 4); // no address
    w.ui()->txt_reg_no->setText(QStringLiteral("R1"));
    w.ui()->Text1->setText(QStringLiteral("9"));
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("please enter Patient Relative Address "));

    pickPatient(w, 1);
    w.ui()->Text1->clear();
    QApplication::setActiveWindow(main);
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("please enter Room No"));
    EXPECT_TRUE(w.ui()->Text1->hasFocus());
    w.ui()->Text1->setText(QStringLiteral("9"));
    const QStringList doctors{QStringLiteral("please enter Consultant"),
                              QStringLiteral("please enter Duty Doctor"),
                              QStringLiteral("please enter Reff Doctor")};
    for (int i = 0; i < 3; ++i) {
        w.cmdSave_Click();
        EXPECT_EQ(messages.last().text, doctors[i]);
        pickDoctor(w, QStringLiteral("CDR").mid(i, 1), i + 1);
    }
    EXPECT_EQ(count(), 0);
}

TEST_P(ObservationTest, SaveShowsOneColumnBoxPerTaggedBoxThenWritesRefreshesAndClears) {
    auto& w = open();
    fill(w, 2, QStringLiteral("R'1"));
    w.ui()->txt_weight->setText(QStringLiteral("62.5"));
    w.ui()->txt_observation->setText(QStringLiteral("FEVER"));
    w.ui()->txt_name_responsible->setText(QStringLiteral("JOHN"));
    w.ui()->Text2->setText(QStringLiteral("0300"));
    w.ui()->Text3->setText(QStringLiteral("LANE 1"));
    w.ui()->txt_age->setText(QStringLiteral("40"));
    w.ui()->cmb_year->setCurrentText(QStringLiteral("Y"));
    w.ui()->DTPicker1->setDate(QDate(2026, 12, 5));
    w.cmdSave_Click();

    // Twelve boxes: the column of a filled box, the name of an empty one; the new row's key is taken
    // first, so its box names its column.
    ASSERT_EQ(messages.shown().size(), 12) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.texts().first(), QStringLiteral("Row_no"));
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Reg_no")));
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("reff_doc")));
    for (const auto& m : messages.shown())
        EXPECT_EQ(m.style, ui::vbOKOnly);

    EXPECT_EQ(stored(QStringLiteral("Row_no"), QStringLiteral("R'1")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Ipd_code"), QStringLiteral("R'1")), QStringLiteral("IPD-1"));
    EXPECT_EQ(stored(QStringLiteral("Pat_row_id"), QStringLiteral("R'1")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Age"), QStringLiteral("R'1")), QStringLiteral("40"));
    EXPECT_EQ(stored(QStringLiteral("Yr"), QStringLiteral("R'1")), QStringLiteral("Y"));
    EXPECT_EQ(stored(QStringLiteral("Shift"), QStringLiteral("R'1")), QStringLiteral("M"));
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("admdate")).toDate(), QDate(2026, 12, 5));
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("admtime")).toTime(), QTime(10, 15, 30));
    EXPECT_TRUE(Module1::Rs->Fields(QStringLiteral("Mei_statue")).isNull());
    EXPECT_TRUE(Module1::Rs->Fields(QStringLiteral("Rel_pat")).isNull());
    EXPECT_EQ(stored(QStringLiteral("consultant"), QStringLiteral("R'1")), QStringLiteral("1"));

    EXPECT_TRUE(w.ui()->txt_Row_No->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty());
    EXPECT_TRUE(w.ui()->txt_Consultant->text().isEmpty());
    EXPECT_EQ(w.Msh->TextMatrix(1, 2), QStringLiteral("R'1")); // the grid was refreshed

    // An empty age box stores Null.
    messages.clear();
    fill(w, 1, QStringLiteral("R2"));
    w.cmdSave_Click();
    EXPECT_TRUE(
        Module1::Con->scalar(QStringLiteral("select Age from Addmission where Reg_no = 'R2'")).isNull());
}

TEST_P(ObservationTest, RegistrationNumberOfAnyScreenIsRefusedForANewRow) {
    // A number the admission screen gave.
    run(QStringLiteral("insert into Addmission (Row_no, Reg_no, Ipd_code) values (5, 'R7', 'IPD-5')"));
    auto& w = open();
    fill(w, 1, QStringLiteral("R7"));
    w.cmdSave_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Reg No. already exitis in Addmission"));
    EXPECT_EQ(count(), 1);

    // Correcting another row to that number is refused as well.
    messages.clear();
    w.ui()->txt_reg_no->setText(QStringLiteral("R8"));
    w.cmdSave_Click();
    messages.clear();
    pick(w, QStringLiteral("R8"));
    w.ui()->txt_reg_no->setText(QStringLiteral("R7"));
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Reg No. already exitis in Addmission"));
    EXPECT_EQ(stored(QStringLiteral("Row_no"), QStringLiteral("R8")), QStringLiteral("6"));
}

TEST_P(ObservationTest, ReSavingAPickedRowLeavesItAsItWas) {
    run(QStringLiteral(
            "insert into Addmission (Row_no, Ipd_code, Reg_no, admdate, Pat_row_id, Age, Yr, Weight, "
            "Mei_statue, Tel_no, Room_no, Addr, Obser, Name_responsible, Rel_pat, consultant, duty_doc, "
            "reff_doc, Shift, admtime) values (3, 'IPD-3', 'R3', ?, 1, 12, 'M', 7.5, 'Un-Married', "
            "'0311', 'B2', 'LANE', 'OBS', 'RESP', 'Wife', 1, 2, 3, 'E', ?)"),
        {QDate(2026, 1, 2), QTime(16, 5, 9)});
    const QStringList before = row(QStringLiteral("R3"));
    auto& w = open();
    pick(w, QStringLiteral("R3"));
    EXPECT_FALSE(w.ui()->txt_reg_no->isEnabled());
    EXPECT_EQ(wbtest::user::focusedName(), QStringLiteral("DTPicker1")); // the first box that takes typing
    EXPECT_EQ(w.ui()->txt_pat_name->text(), QStringLiteral("ZARA KHAN"));
    EXPECT_EQ(w.ui()->txt_Consultant->text(), QStringLiteral("DR A"));
    // The clock no longer writes the time box of an open row.
    ui::Clock::setFixed(at(QStringLiteral("22:00:00")));
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("16:05:09"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("E"));
    messages.clear();
    w.cmdSave_Click();
    EXPECT_EQ(messages.shown().size(), 12);
    EXPECT_EQ(row(QStringLiteral("R3")), before);
    EXPECT_TRUE(w.ui()->txt_reg_no->isEnabled());
    // Cleared for a new row, the time box follows the clock again.
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("22:00:00"));
}

TEST_P(ObservationTest, ShiftFollowsTheClockForANewRow) {
    auto& w = open();
    const QList<QPair<QString, QString>> cases{{"08:59:59", "N"}, {"09:00:00", "M"}, {"14:59:59", "M"},
                                               {"15:00:00", "E"}, {"20:59:59", "E"}, {"21:00:00", "N"}};
    for (const auto& [time, shift] : cases) {
        ui::Clock::setFixed(at(time));
        w.Timer2_Timer();
        EXPECT_EQ(w.ui()->cmb_shift->currentText(), shift) << time.toStdString();
    }
    // A letter chosen by hand stands until the next tick.
    w.ui()->cmb_shift->setCurrentText(QStringLiteral("M"));
    ui::Clock::setFixed(at(QStringLiteral("21:00:01")));
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("N"));
    // A time typed by the user, also after a pause in the box, stops the clock until the screen is
    // cleared.
    wbtest::user::click(w.ui()->MaskEdBox1);
    wbtest::user::press(Qt::Key_Home);
    w.Timer2_Timer();
    wbtest::user::type(QStringLiteral("093000"));
    ui::Clock::setFixed(at(QStringLiteral("21:00:02")));
    w.Timer2_Timer();
    EXPECT_EQ(w.ui()->MaskEdBox1->text(), QStringLiteral("09:30:00"));
    EXPECT_EQ(w.ui()->cmb_shift->currentText(), QStringLiteral("M"));
}

TEST_P(ObservationTest, KeyFiltersOfAgeWeightAndRegistrationNumber) {
    auto& w = open();
    QTest::keyClicks(w.ui()->txt_age, QStringLiteral("4a 2"));
    EXPECT_EQ(w.ui()->txt_age->text(), QStringLiteral("42"));
    QTest::keyClicks(w.ui()->txt_weight, QStringLiteral("6'2.5.1"));
    EXPECT_EQ(w.ui()->txt_weight->text(), QStringLiteral("62.51"));
    QTest::keyClicks(w.ui()->txt_reg_no, QStringLiteral("R 12"));
    EXPECT_EQ(w.ui()->txt_reg_no->text(), QStringLiteral("R12"));
}

TEST_P(ObservationTest, BoxesTakeNoMoreThanTheirColumns) {
    auto& w = open();
    auto* u = w.ui();
    EXPECT_EQ(u->txt_reg_no->maxLength(), 20);
    EXPECT_EQ(u->Text1->maxLength(), 20); // Room_no
    EXPECT_EQ(u->txt_observation->maxLength(), 250);
    EXPECT_EQ(u->txt_weight->maxLength(), 5);       // a number: its digits
    EXPECT_EQ(u->txt_age->maxLength(), 3);          // not tagged, limited all the same
    EXPECT_EQ(u->txt_pat_name->maxLength(), 32767); // not tagged: as designed
}

TEST_P(ObservationTest, CriteriaShowallAndEachDatePicker) {
    run(QStringLiteral("insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (1, 'A1', 1, ?)"),
        {QDate(2026, 3, 1)});
    run(QStringLiteral("insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (2, 'B2', 2, ?)"),
        {QDate(2026, 3, 2)});
    run(QStringLiteral("insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (3, 'C3', 1, ?)"),
        {QDate(2026, 3, 2)});
    auto& w = open();
    auto regNos = [&] {
        QStringList r = column(w, 2);
        return r;
    };
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
    w.ui()->txt_s_val->setText(QStringLiteral("ZZZ")); // the text is not used by "Date"
    EXPECT_EQ(column(w, 4), (QStringList{"ADAM O'NEIL", "ZARA KHAN", "ZARA KHAN"}));
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Patient Name"));
    w.ui()->txt_s_val->setText(QStringLiteral("ZARA"));
    QStringList zara = regNos();
    zara.sort();
    EXPECT_EQ(zara, (QStringList{"A1", "C3"}));
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    w.ui()->txt_s_val->setText(QStringLiteral("O'"));
    EXPECT_EQ(w.Msh->Rows(), 1);
    w.ui()->txt_s_val->setText(QStringLiteral("B"));
    EXPECT_EQ(regNos(), (QStringList{"B2"}));
    // Showall runs the patient-name search whatever the criterion.
    w.ui()->txt_s_val->setText(QStringLiteral("O'NEIL"));
    w.cmdshowall_Click();
    EXPECT_EQ(regNos(), (QStringList{"B2"}));
    EXPECT_EQ(w.Msh->TextMatrix(1, 3), QStringLiteral("02-03-2026"));

    w.ui()->DTPicker2->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(regNos(), (QStringList{"A1"}));
    w.ui()->DTPicker3->setDate(QDate(2026, 3, 2));
    QStringList second = regNos();
    second.sort();
    EXPECT_EQ(second, (QStringList{"B2", "C3"}));

    // Choosing the day a picker already shows lists that day again.
    w.ui()->SSTab1->setCurrentIndex(1);
    const struct {
        QDateEdit* picker;
        QStringList regNos;
    } pickers[] = {{w.ui()->DTPicker2, {"A1"}}, {w.ui()->DTPicker3, {"B2", "C3"}}};
    for (const auto& p : pickers) {
        w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
        w.ui()->txt_s_val->clear();
        w.ui()->cmdfind->click();
        ASSERT_EQ(regNos().size(), 3); // every row
        wbtest::chooseShownDay(p.picker);
        QStringList listed = regNos();
        listed.sort();
        EXPECT_EQ(listed, p.regNos) << p.picker->objectName().toStdString();
    }
}

// Many rows of one patient tie on the patient's name: every listing of the search page still
// shows each row once, page after page, whatever the criterion.
TEST_P(ObservationTest, EveryListingShowsEachRowOnceWhenManyRowsTieOnTheName) {
    constexpr int Rows = 1500;
    {
        Transaction t(*Module1::Con);
        for (int i = 1; i <= Rows; ++i)
            run(QStringLiteral(
                    "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (?, ?, 1, ?)"),
                {i, QStringLiteral("R%1").arg(i), QDate(2026, 3, 1)});
        t.commit();
    }
    QStringList all;
    for (int i = 1; i <= Rows; ++i)
        all << QString::number(i);
    all.sort();
    auto& w = open();
    auto listed = [&] {
        QStringList keys = column(w, 0);
        keys.sort();
        return keys;
    };
    for (const char* criterion : {"Date", "Reg No", "Patient Name"}) {
        w.ui()->cmb_s_cri->setCurrentText(QString::fromLatin1(criterion));
        w.ui()->txt_s_val->setText(criterion == std::string("Patient Name") ? QStringLiteral("ZARA")
                                                                            : QStringLiteral("R"));
        EXPECT_EQ(listed(), all) << criterion;
    }
    w.cmdshowall_Click();
    EXPECT_EQ(listed(), all) << "showall";
    w.ui()->DTPicker2->setDate(QDate(2026, 3, 2));
    w.ui()->DTPicker2->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(listed(), all) << "day";
}

// Over several pages: patients that share a name, a patient without a name, and admissions whose
// patient row is missing (no patient at all, or one since deleted). Every listing in name order
// shows each row once, the rows without a name where the engine puts a Null.
TEST_P(ObservationTest, ListsInNameOrderShowRowsWithoutAPatientWhereANullNameGoes) {
    run(QStringLiteral(
        "insert into Patient_Slips (Row_no, Code_no, Pat_name) values (5, 'PAT-5', 'ZARA KHAN')"));
    run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no) values (6, 'PAT-6')"));
    constexpr int Rows = 700;
    QStringList names;
    {
        Transaction t(*Module1::Con);
        const QVariant patients[] = {5, 1, QVariant(), 2, 9, 6, 3};
        const QString named[] = {"ZARA KHAN", "ZARA KHAN", "", "ADAM O'NEIL", "", "", "NO FATHER"};
        for (int i = 1; i <= Rows; ++i) {
            run(QStringLiteral(
                    "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (?, ?, ?, ?)"),
                {i, QStringLiteral("R%1").arg(i), patients[i % 7], QDate(2026, 3, 1)});
            names << named[i % 7];
        }
        t.commit();
    }
    names.sort();
    const int blank = static_cast<int>(names.count(QString()));
    if (Module1::Con->engine() == Engine::Postgres) // a Null comes after every name there
        names = names.mid(blank) + names.mid(0, blank);
    QStringList keys;
    for (int i = 1; i <= Rows; ++i)
        keys << QString::number(i);
    keys.sort();
    auto& w = open();
    const struct {
        const char* listing;
        std::function<void()> list;
    } listings[] = {
        {"every row",
         [&] {
             w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
             w.FillGird();
         }},
        {"registration number",
         [&] {
             w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
             w.ui()->txt_s_val->setText(QStringLiteral("R"));
         }},
        {"day",
         [&] {
             w.ui()->DTPicker2->setDate(QDate(2026, 3, 2));
             w.ui()->DTPicker2->setDate(QDate(2026, 3, 1));
         }},
    };
    for (const auto& l : listings) {
        l.list();
        EXPECT_EQ(column(w, 4), names) << l.listing;
        QStringList listed = column(w, 0);
        listed.sort();
        EXPECT_EQ(listed, keys) << l.listing;
    }
    // A patient row deleted leaves its admissions without a name; one written for a key that had
    // none gives them its name; a patient renamed or given another key, an admission moved to
    // another patient, renumbered, added or deleted: each listing follows.
    run(QStringLiteral("delete from Patient_Slips where Row_no = 2"));
    run(QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name) values (9, 'PAT-9', 'NINE')"));
    run(QStringLiteral("update Addmission set Pat_row_id = 3 where Row_no = 3"));
    run(QStringLiteral("update Patient_Slips set Pat_name = 'AARON' where Row_no = 3"));
    run(QStringLiteral("update Patient_Slips set Row_no = 8 where Row_no = 6"));
    run(QStringLiteral("update Addmission set Reg_no = 'RQ5' where Row_no = 5"));
    run(QStringLiteral("update Addmission set Pat_row_id = 8, Row_no = 800 where Row_no = 12"));
    run(QStringLiteral("delete from Addmission where Row_no = 10"));
    run(QStringLiteral(
            "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) values (701, 'R701', 5, ?)"),
        {QDate(2026, 3, 1)});
    Module1::OpenRs(
        QStringLiteral("select a.Row_no, a.Reg_no, p.Pat_name from Addmission a left join Patient_Slips p on "
                       "p.Row_no = a.Pat_row_id order by p.Pat_name, p.Row_no, a.Row_no"));
    QStringList expected;
    for (int r = 0; r < Module1::Rs->RecordCount(); ++r)
        expected << QStringList{Module1::Rs->value(r, 0).toString(), Module1::Rs->value(r, 1).toString(),
                                Module1::Rs->value(r, 2).toString()}
                        .join(u' ');
    for (const auto& l : listings) {
        l.list();
        QStringList listed;
        const QStringList codes = column(w, 0);
        const QStringList numbers = column(w, 2);
        const QStringList named = column(w, 4);
        for (int r = 0; r < codes.size(); ++r)
            listed << QStringList{codes[r], numbers[r], named[r]}.join(u' ');
        EXPECT_EQ(listed, expected) << l.listing << " after the patients changed";
    }
}

// Opening the list in name order reads its first screenful, not every admission, also with
// admissions whose patient row is missing among them.
TEST_P(ObservationTest, TheListInNameOrderOpensWithoutReadingEveryAdmission) {
    constexpr int Rows = 20000; // four admissions for each of 5,000 patients
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                       "insert into Patient_Slips (Row_no, Code_no, Pat_name) select 100 + i, 'C' || i, "
                       "'NAME ' || i from n"));
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                       "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) select i, 'R-' || i, "
                       "case when i % 5000 = 0 then 99999 else 100 + i % 5000 end, ? from n")
            .arg(Rows),
        {QDate(2026, 3, 1)});
    auto& w = open();
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
    const qint64 work =
        wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"), [&] { w.FillGird(); });
    EXPECT_LT(work, Module1::Con->engine() == Engine::Sqlite ? Rows : Rows / 20);
    // A registration number that many admissions hold is found by walking the list too, not by
    // sorting every match: typing "R-1" reads a screenful.
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    const qint64 searched = wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"),
                                               [&] { w.ui()->txt_s_val->setText(QStringLiteral("R-1")); });
    EXPECT_LT(searched, Module1::Con->engine() == Engine::Sqlite ? Rows : Rows / 20);
    EXPECT_TRUE(w.Msh->TextMatrix(1, 2).startsWith(QStringLiteral("R-1")))
        << w.Msh->TextMatrix(1, 2).toStdString();
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Date"));
    w.FillGird();
    const QStringList codes = column(w, 0);
    if (Module1::Con->engine() == Engine::Sqlite) { // the four without a patient row first
        EXPECT_EQ(codes.mid(0, 4), (QStringList{"5000", "10000", "15000", "20000"}));
    }
}

// Registration numbers are entered in an order of their own: one admission in twenty holds "QX-",
// none of the first few hundred entered. A screenful of them is found by walking the admissions in
// name order, about 1,300, testing each number in the list's index; the trigram index would read
// and sort every one of the 2,000.
TEST_P(ObservationTest, ARegistrationNumberManyAdmissionsHoldIsFoundByWalkingTheNames) {
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                       "insert into Patient_Slips (Row_no, Code_no, Pat_name) select 100 + i, 'C' || i, "
                       "'NAME ' || i from n"));
    run(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
            "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) select i, case when "
            "i % 20 = 0 and i > 160 then 'QX-' || i else 'R-' || i end, 101 + i % 10000, ? from n"),
        {QDate(2026, 3, 1)});
    wbtest::settleStatistics(*Module1::Con);
    const auto plain = [](int rows) {
        QStringList numbers;
        QSqlQuery q = Module1::Con->query(
            QStringLiteral(
                "select a.Reg_no from Addmission a join Patient_Slips p on p.Row_no = a.Pat_row_id "
                "where a.Reg_no like 'QX-%' order by p.Pat_name, p.Row_no, a.Row_no limit %1")
                .arg(rows));
        while (q.next())
            numbers << q.value(0).toString();
        return numbers;
    };
    auto& w = open();
    w.SSTab1->setCurrentIndex(1);
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    const auto search = [&] { w.ui()->txt_s_val->setText(QStringLiteral("QX-")); };
    // The embedded engine's pages (walking the patients and looking up each one's admissions read
    // 680); the server's rows, fewer than a third of the matches (the look at the first rows
    // entered included).
    if (Module1::Con->engine() == Engine::Sqlite) {
        const qint64 pages = wbtest::pagesRead(*Module1::Con, search);
        EXPECT_LT(pages, 200) << pages;
    } else {
        constexpr int Matches = (40000 - 180) / 20 + 1;
        const qint64 rows = wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"), search);
        EXPECT_LT(rows, Matches / 3) << rows;
    }
    w.ui()->txt_s_val->clear();
    wbtest::user::click(w.ui()->txt_s_val);
    wbtest::user::type(QStringLiteral("qx-"));
    EXPECT_EQ(wbtest::user::textOf(w.ui()->txt_s_val), QStringLiteral("QX-"));
    EXPECT_EQ(column(w, 2).mid(0, 64), plain(64));
}

// A name that one patient in twenty holds, listed by admission key: the admissions are walked in
// that order and each name tested in the list of admissions by name, without reading each walked
// admission and looking up its patient.
TEST_P(ObservationTest, ANameManyPatientsHoldIsListedWithoutLookingUpEachWalkedAdmission) {
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                       "insert into Patient_Slips (Row_no, Code_no, Pat_name) select 100 + i, 'C' || i, case "
                       "when i % 20 = 0 then 'ZAINAB ' else 'NAME ' end || i from n"));
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
                       "insert into Addmission (Row_no, Reg_no, Pat_row_id, admdate) select i, 'R-' || i, "
                       "101 + i % 10000, ? from n"),
        {QDate(2026, 3, 1)});
    wbtest::settleStatistics(*Module1::Con);
    QStringList expected;
    QSqlQuery q = Module1::Con->query(
        QStringLiteral("select a.Row_no from Addmission a join Patient_Slips p on p.Row_no = a.Pat_row_id "
                       "where p.Pat_name like '%ZAINAB%' order by a.Row_no limit 64"));
    while (q.next())
        expected << q.value(0).toString();
    auto& w = open();
    w.SSTab1->setCurrentIndex(1);
    w.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Patient Name"));
    const auto search = [&] { w.ui()->txt_s_val->setText(QStringLiteral("ZAINAB")); };
    // A screenful is about 1,300 admissions walked: the embedded engine's pages (157 when each walked
    // admission was read and its patient looked up), the server's admissions read (1,279 so).
    if (Module1::Con->engine() == Engine::Sqlite) {
        const qint64 pages = wbtest::pagesRead(*Module1::Con, search);
        EXPECT_LT(pages, 120) << pages;
    } else {
        const qint64 rows = wbtest::engineWork(*Module1::Con, QStringLiteral("Addmission"), search);
        EXPECT_LE(rows, 2 * 64) << rows;
    }
    EXPECT_EQ(column(w, 0).mid(0, 64), expected);
    w.ui()->txt_s_val->clear();
    wbtest::user::click(w.ui()->txt_s_val);
    wbtest::user::type(QStringLiteral("zainab"));
    EXPECT_EQ(wbtest::user::textOf(w.ui()->txt_s_val), QStringLiteral("ZAINAB"));
    EXPECT_EQ(column(w, 0).mid(0, 64), expected);
}

// Every list of admissions searched by patient name (the observation list by key, the admission list
// by registration number, the admission search by key) lists what the plain query lists, whether many
// patients hold the text (the admissions' list by name walked) or few (found by the names holding it).
TEST_P(ObservationTest, EveryListOfAdmissionsSearchedByPatientNameListsWhatThePlainQueryLists) {
    run(QStringLiteral(
        "with recursive n(i) as (select 5 union all select i + 1 from n where i < 200) insert "
        "into Patient_Slips (Row_no, Code_no, Pat_name) select i, 'PAT-' || i, case i % 5 when 0 "
        "then 'zara bibi' when 1 then 'ZARA KHAN' when 2 then 'ADAM O''NEIL' when 3 then 'SAM' end "
        "from n"));
    run(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) insert "
        "into Addmission (Row_no, Reg_no, Pat_row_id) select i, 'R-' || (i * 7 % 600), i % 210 from n"));
    run(QStringLiteral("update Patient_Slips set Pat_name = 'ZARA NOW' where Row_no = 7"));
    auto& obs = open();
    auto& adm = wbtest::openFromMenu<frm_Addmission>("mnu_add");
    auto& search = ui::Forms::get<frm_Add_Search>();
    search.Show();
    obs.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Patient Name"));
    adm.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Patient Name"));
    const QString plain =
        QStringLiteral("select a.Row_no from Addmission a join Patient_Slips p on p.Row_no = "
                       "a.Pat_row_id where %1 order by %2");
    for (const QString& text : QStringList{"ZARA", "zara", "'NEIL", "ZARA N", "Q", "A", ""}) {
        const QString filter = Module1::Con->dialect().containsCI(QStringLiteral("p.Pat_name"));
        const auto keys = [&](const QString& order) {
            QStringList out;
            QSqlQuery q = Module1::Con->query(plain.arg(filter, order), {likeContains(text)});
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        obs.ui()->txt_s_val->setText(text);
        adm.ui()->txt_s_val->setText(text);
        search.ui()->txt_s_val->setText(text);
        const QRegularExpression row(QStringLiteral(".")); // an empty list's blank row is no admission
        EXPECT_EQ(column(obs, 0).filter(row), keys(QStringLiteral("a.Row_no"))) << text.toStdString();
        EXPECT_EQ(column(adm, 0).filter(row), keys(QStringLiteral("a.Reg_no desc, a.Row_no")))
            << text.toStdString();
        EXPECT_EQ(column(search, 0).filter(row), keys(QStringLiteral("a.Row_no"))) << text.toStdString();
    }
}

TEST_P(ObservationTest, RowsAreSharedWithTheAdmissionScreen) {
    auto& w = open();
    fill(w, 1, QStringLiteral("OBS1"));
    w.cmdSave_Click();
    auto& adm = wbtest::openFromMenu<frm_Addmission>("mnu_add");
    adm.ui()->cmb_s_cri->setCurrentText(QStringLiteral("Reg No"));
    adm.ui()->txt_s_val->setText(QStringLiteral("OBS"));
    const int r = rowOf(adm, 2, QStringLiteral("OBS1"));
    ASSERT_GT(r, 0);
    adm.Msh->setRow(r);
    adm.Msh_DblClick();
    messages.answer(ui::vbYes);
    adm.cmdDelete_Click();
    EXPECT_EQ(count(), 0);
    w.FillGird();
    EXPECT_EQ(rowOf(w, 2, QStringLiteral("OBS1")), -1);
}

TEST_P(ObservationTest, PickingARowWhosePatientWasDeleted) {
    run(QStringLiteral("insert into Addmission (Row_no, Reg_no, Pat_row_id, Age) values (1, 'G1', 9, 5)"));
    auto& w = open();
    pick(w, QStringLiteral("G1"));
    EXPECT_EQ(messages.last().text, QStringLiteral("patient not found!"));
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty());
    EXPECT_EQ(w.ui()->txt_age->text(), QStringLiteral("5"));
    messages.clear();
    w.cmdSave_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("please enter Father Name"));
}

TEST_P(ObservationTest, DeleteAsksAndNoKeepsTheRow) {
    auto& w = open();
    fill(w, 1, QStringLiteral("D1"));
    w.cmdSave_Click();
    pick(w, QStringLiteral("D1"));
    messages.clear();
    messages.answer(ui::vbNo);
    w.cmdDelete_Click();
    EXPECT_EQ(messages.last().text, QStringLiteral("are you sure delete this information"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Confirm"));
    EXPECT_EQ(count(), 1);
    messages.answer(ui::vbYes);
    w.cmdDelete_Click();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(w.ui()->txt_reg_no->isEnabled());
}

TEST_P(ObservationTest, PrintsOneRowOrEveryRow) {
    auto& w = open();
    fill(w, 1, QStringLiteral("P1"));
    w.cmdSave_Click();
    fill(w, 2, QStringLiteral("P2"));
    w.cmdSave_Click();
    const QString all = print(w);
    EXPECT_TRUE(all.contains(QStringLiteral("ZARA KHAN")));
    EXPECT_TRUE(all.contains(QStringLiteral("ADAM O'NEIL")));
    EXPECT_TRUE(all.contains(QStringLiteral("Observations: 2")));
    pick(w, QStringLiteral("P2"));
    const QString one = print(w);
    EXPECT_TRUE(one.contains(QStringLiteral("ADAM O'NEIL")));
    EXPECT_FALSE(one.contains(QStringLiteral("ZARA KHAN")));
}

TEST_P(ObservationTest, OperationScreenIsTheObservationScreenWithTheConsentPanel) {
    auto& obs = open();
    const int observationHeight = obs.heightTw();
    obs.unload();
    auto& w = ui::Forms::get<frm_Operation>();
    w.Show();
    EXPECT_NEAR(w.heightTw() - observationHeight, 465, 15);
    EXPECT_EQ(w.ui()->Label30->text(), QStringLiteral("OPERATION  FORM"));
    EXPECT_TRUE(
        w.consent()->Label11->text().startsWith(QStringLiteral("I here by consent to undergo an operation")));
    EXPECT_TRUE(w.consent()->Frame1->isVisibleTo(&w));

    fill(w, 1, QStringLiteral("OP1"));
    w.cmdSave_Click();
    EXPECT_EQ(messages.shown().size(), 12);
    fill(w, 2, QStringLiteral("OP2"));
    w.cmdSave_Click();
    const QString all = print(w);
    EXPECT_TRUE(all.contains(QStringLiteral("Admissions: 2")));
    EXPECT_TRUE(all.contains(QStringLiteral("ZARA KHAN")));
    EXPECT_TRUE(all.contains(QStringLiteral("ADAM O'NEIL")));
    pick(w, QStringLiteral("OP1"));
    const QString one = print(w);
    EXPECT_TRUE(one.contains(QStringLiteral("ZARA KHAN")));
    EXPECT_FALSE(one.contains(QStringLiteral("ADAM O'NEIL")));
}

WB_ENGINES(ObservationTest);

} // namespace
