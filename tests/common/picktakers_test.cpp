// Every window that takes a value from a pick list takes it only when it answers the window's own
// last Find: a doctor or patient picked in a register opened from the menu, or after a Find that
// ended without a pick (EXIT, the window cleared), never replaces what the window shows.
#include "certificates/Brith_Certificate.h"
#include "certificates/frm_Death_Cer.h"
#include "certificates/frm_Discharge_Cer.h"
#include "inpatient/frm_Addmission.h"
#include "inpatient/frm_Observation.h"
#include "inpatient/frm_Operation.h"
#include "registers/frm_Doc_Infor.h"
#include "registers/frm_patient_detail.h"
#include "session/module1.h"
#include "slips/frmRPTAccounts.h"
#include "slips/frm_Test_Slips.h"
#include "support/registertest.h"
#include "support/userdriver.h"

#include <QTabWidget>
#include <functional>

using namespace wb;
namespace user = wbtest::user;

namespace {

enum class From { Doctors, Patients };

struct Taker {
    const char* name;
    std::function<ui::Form&()> open;
    const char* find; // the Find button
    const char* box;  // the box that shows the picked doctor or patient
    From from;
    const char* cancel; // the button that clears the window (nullptr: none)
    // Another window whose Find of the same register is open when this one's is pressed.
    std::function<ui::Form&()> askedFirst = {};
};

template <class W> std::function<ui::Form&()> fromMenu(const char* menu) {
    return [menu]() -> ui::Form& { return wbtest::openFromMenu<W>(menu); };
}

template <class W> std::function<ui::Form&()> shown() {
    return []() -> ui::Form& {
        auto& w = ui::Forms::get<W>();
        w.Show();
        return w;
    };
}

class PickTakersTest : public wbtest::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        if (IsSkipped())
            return;
        Module1::LoginUserName = QStringLiteral("ADMIN");
        Module1::UserType = QStringLiteral("A");
        for (int i = 1; i <= 2; ++i) {
            Module1::Con->Execute(
                QStringLiteral(
                    "insert into doc (Row_no, doc_code, doc_name, Status) values (?, ?, ?, 'Doctor')"),
                {i, QStringLiteral("DOC-%1").arg(i), doctor(i)});
            Module1::Con->Execute(
                QStringLiteral("insert into Patient_Slips (Row_no, Code_no, Pat_name, Fat_name, Sex, Addr) "
                               "values (?, ?, ?, 'FATHER', 'M', 'STREET')"),
                {i, QStringLiteral("PAT-%1").arg(i), patient(i)});
        }
    }
    static QString doctor(int i) { return i == 1 ? QStringLiteral("DR ONE") : QStringLiteral("DR TWO"); }
    static QString patient(int i) {
        return i == 1 ? QStringLiteral("PATIENT ONE") : QStringLiteral("PATIENT TWO");
    }
    static QString value(const Taker& t, int i) { return t.from == From::Doctors ? doctor(i) : patient(i); }

    static ui::Form* openRegister(From from) {
        if (from == From::Doctors)
            return ui::Forms::loaded<frm_Doc_Infor>();
        return ui::Forms::loaded<frm_patient_detail>();
    }
    static QWidget* control(ui::Form& w, const char* name) {
        auto* c = w.findChild<QWidget*>(QLatin1String(name));
        if (!c)
            ADD_FAILURE() << w.objectName().toStdString() << " has no " << name;
        return c;
    }
    // The user picks the name in the register: on its search page the name typed into the search
    // box, on to the grid's first row, Enter. The register closes or opens the row for editing.
    static void pickIn(ui::Form* reg, const QString& name) {
        ASSERT_NE(reg, nullptr);
        if (auto* tabs = reg->findChild<QTabWidget*>(QStringLiteral("SSTab1")); tabs->currentIndex() != 1)
            user::chooseTab(tabs, 1);
        user::click(control(*reg, "txt_s_value"));
        user::type(name);
        user::press(qobject_cast<frm_Doc_Infor*>(reg) ? Qt::Key_Down : Qt::Key_Return);
        user::press(Qt::Key_Return);
    }
    // The register opened from the menu, a row picked there (editing it), the register closed with
    // its Exit; the window the user was in is active again.
    void pickFromTheMenu(From from, const QString& name) {
        wbtest::runMenu(from == From::Doctors ? "mun_Doc_Reg" : "mnu_Pat_Reg");
        pickIn(openRegister(from), name);
        if (ui::Form* still = openRegister(from))
            user::click(control(*still, "cmdExit"));
    }
};

TEST_P(PickTakersTest, AValueIsTakenOnlyWhenItAnswersTheWindowsOwnLastFind) {
    const QList<Taker> takers{
        {"slip, checkup doctor", fromMenu<frm_Test_Slips>("mnu_test_slip"), "cmd_find_opd_doc", "txt_opd_doc",
         From::Doctors, "cmdCancel"},
        {"slip, patient", fromMenu<frm_Test_Slips>("mnu_test_slip"), "Find_Pat_Detail", "txt_pat_name",
         From::Patients, "cmdCancel"},
        {"admission, consultant", fromMenu<frm_Addmission>("mnu_add"), "cmd_find_con", "txt_Consultant",
         From::Doctors, "cmdCancel"},
        {"admission, patient", fromMenu<frm_Addmission>("mnu_add"), "cmb_pat_search", "txt_pat_name",
         From::Patients, "cmdCancel"},
        {"observation, referring doctor", fromMenu<frm_Observation>("mnu_obser"), "cmd_find_R_doc",
         "txt_reff_doc", From::Doctors, "cmdCancel"},
        {"observation, patient", fromMenu<frm_Observation>("mnu_obser"), "cmb_pat_search", "txt_pat_name",
         From::Patients, "cmdCancel"},
        {"operation, duty doctor", shown<frm_Operation>(), "cmd_find_duty_doc", "txt_duty_doc", From::Doctors,
         "cmdCancel"},
        {"birth certificate, duty doctor", fromMenu<Brith_Certificate>("mnu_birth_cer"), "cmd_find_duty_doc",
         "txt_duty_doc", From::Doctors, "cmdCancel"},
        {"death certificate, consultant", shown<frm_Death_Cer>(), "cmd_find_con", "txt_Consultant",
         From::Doctors, "cmdCancel"},
        {"discharge certificate, consultant", fromMenu<frm_Discharge_Cer>("mnu_dis_cer"), "cmd_find_con",
         "txt_Consultant", From::Doctors, nullptr}, // its &CANCEL does nothing
        {"account reports, doctor", fromMenu<frmRPTAccounts>("mnu_Rep"), "cmdFind_Doc", "txtDocName",
         From::Doctors, nullptr},
        {"account reports, patient", fromMenu<frmRPTAccounts>("mnu_Rep"), "cmdFind_Patient", "txtPatName",
         From::Patients, nullptr},
        {"observation after the admission, consultant", fromMenu<frm_Observation>("mnu_obser"),
         "cmd_find_con", "txt_Consultant", From::Doctors, nullptr, fromMenu<frm_Addmission>("mnu_add")},
    };
    for (const Taker& t : takers) {
        SCOPED_TRACE(t.name);
        ui::Form* first = t.askedFirst ? &t.askedFirst() : nullptr;
        if (first)
            user::click(control(*first, t.find));
        ui::Form& w = t.open();
        user::wait();
        const auto shows = [&w, &t] { return user::textOf(control(w, t.box)); };

        // Its own Find, answered by a pick: taken, and the window is active again.
        user::click(control(w, t.find));
        if (first) { // this window closed, the pick goes back to the other one: its Find was replaced
            user::press(Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_EQ(user::activeWindow(), &w);
            user::press(Qt::Key_F4, Qt::ControlModifier);
            pickIn(openRegister(t.from), value(t, 1));
            ASSERT_EQ(user::activeWindow(), first);
            EXPECT_TRUE(user::textOf(control(*first, t.box)).isEmpty());
            first->unload();
            continue;
        }
        pickIn(openRegister(t.from), value(t, 1));
        ASSERT_EQ(user::activeWindow(), &w);
        ASSERT_EQ(shows(), value(t, 1));

        // A row picked in the register opened from the menu is no answer to this window.
        pickFromTheMenu(t.from, value(t, 2));
        ASSERT_EQ(user::activeWindow(), &w);
        EXPECT_EQ(shows(), value(t, 1));

        // A Find ended with EXIT leaves nothing pending, also with an earlier pick lying in the
        // shared variables: a later pick from the menu is no answer either.
        pickFromTheMenu(t.from, value(t, 2));
        user::click(control(w, t.find));
        user::click(control(*openRegister(t.from), "cmdExit"));
        ASSERT_EQ(user::activeWindow(), &w);
        EXPECT_EQ(shows(), value(t, 1));
        pickFromTheMenu(t.from, value(t, 2));
        EXPECT_EQ(shows(), value(t, 1));

        // A Find ended by clearing the window: the register's pick that follows is no answer.
        if (t.cancel) {
            user::click(control(w, t.find));
            ui::Form* reg = openRegister(t.from);
            user::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); // back to the window
            ASSERT_EQ(user::activeWindow(), &w);
            user::click(control(w, t.cancel));
            const QString cleared = shows();
            user::press(Qt::Key_Tab, Qt::ControlModifier); // on to the register
            ASSERT_EQ(user::activeWindow(), reg);
            pickIn(reg, value(t, 2));
            ASSERT_EQ(user::activeWindow(), &w);
            EXPECT_EQ(shows(), cleared);
        }
        for (ui::Form* f : {openRegister(From::Doctors), openRegister(From::Patients), &w})
            if (f)
                f->unload();
        user::wait();
    }
}

WB_ENGINES(PickTakersTest);

} // namespace
