/*
 * Tests keyboard work in the windows the main menu opens. forEveryWindow triggers each enabled
 * command from shell::menuEntries, takes the Form of the active MDI sub-window, runs a check on it
 * and closes it, and at the end fails if any message box was shown. The checks cover the focus on
 * opening, Tab and Shift+Tab out of date boxes and grids, digits typed after a click into a date,
 * a patient typed box by box with Return, and number boxes refusing pasted text. The key helpers
 * send to whichever widget has the focus, so each step starts where the previous one left the
 * focus. The parameterized tests are instantiated through WB_ENGINES.
 */
#include "common/registerform.h"
#include "data/schema.h"
#include "registers/frm_patient_detail.h"
#include "shell/MDIForm1.h"
#include "shell/menucommands.h"
#include "shell/module1.h"
#include "support/datepicker.h"
#include "support/registertest.h"
#include "ui/binding.h"
#include "ui/flexgrid.h"
#include "ui/labels.h"
#include "ui/msgbox.h"
#include "ui_frm_patient_detail.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>

using namespace wb;
using wb::shell::MenuEntry;

namespace {

bool focusIsIn(const QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    // The ancestor test also accepts a focused child inside the widget, as a composite control may
    // hold.
    return f && (f == w || w->isAncestorOf(f));
}

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() + QStringLiteral(" (") + f->metaObject()->className() + u')'
             : QStringLiteral("none");
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the focused widget, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Shows the tab page that holds the control.
void bringForward(QWidget* w) {
    // A QTabWidget page's parent is its QStackedWidget, whose parent is the tab widget; every
    // enclosing page up the chain is made current, so nested tabs are handled too.
    for (QWidget* page = w; page && page->parentWidget(); page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
}

class KeyboardFlowTest : public wbtest::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        if (IsSkipped())
            return;
        // Focus only moves inside an active window, so the focus checks need the main window
        // active.
        QApplication::setActiveWindow(main);
    }
    // Opens the window of every enabled menu command, as a click on the command does, and hands it
    // to `check` while it is open; then closes it with its close box.
    void forEveryWindow(const std::function<void(const MenuEntry&, ui::Form&)>& check) {
        int opened = 0;
        for (const MenuEntry& e : shell::menuEntries()) {
            QAction* action = main->menuControl(e.name);
            // The kind test comes first, so isEnabled is only asked of commands.
            if (e.kind != MenuEntry::Command || !action->isEnabled())
                continue;
            action->trigger();
            // The window a command opens is expected to be the active sub-window.
            QMdiSubWindow* sub = ui::Forms::mdiArea()->activeSubWindow();
            auto* form = sub ? qobject_cast<ui::Form*>(sub->widget()) : nullptr;
            // Failing here returns from forEveryWindow, so the remaining windows go unchecked.
            ASSERT_NE(form, nullptr) << e.caption.toStdString();
            check(e, *form);
            // Closed before the next command, so one window is open at a time.
            sub->close();
            ++opened;
        }
        // A lower bound keeps an empty or mostly disabled menu from passing without checking
        // anything.
        EXPECT_GE(opened, 10);
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    }
};

TEST_P(KeyboardFlowTest, EveryWindowOpensWithTheFocusInItsFirstEntryBox) {
    // The first box expected for the windows whose control name is known, keyed by menu control
    // name.
    const QHash<QString, QString> named = {{"mnu_Pat_Reg", "txt_pat_name"}, {"MNU_panel", "txt_panel_name"},
                                           {"mnu_Ser_Reg", "txt_Ser_Name"}, {"mun_Doc_Reg", "txt_Name"},
                                           {"mnu_Emp", "txt_Emp_Nm"},       {"MNU_shift", "txt_shift"},
                                           {"mnu_Com_Inf", "txtCompany"},   {"mnuAddUser", "txt_User_Nm"}};
    forEveryWindow([&](const MenuEntry& e, ui::Form& form) {
        EXPECT_TRUE(focusIsIn(&form))
            << e.caption.toStdString() << ": focus on " << focusName().toStdString();
        // Without a focus widget only the check above reports it.
        if (named.contains(e.name) && QApplication::focusWidget()) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), named.value(e.name))
                << e.caption.toStdString();
        }
    });
    // Opened again over another window, the panel register takes typed text at once.
    main->menuControl(QStringLiteral("mnu_Ser_Reg"))->trigger();
    main->menuControl(QStringLiteral("MNU_panel"))->trigger();
    // Typed in lower case, the text is read back in upper case, so the box converts what is typed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("state life"));
    EXPECT_EQ(QApplication::focusWidget()->property("text").toString(), QStringLiteral("STATE LIFE"));
}

TEST_P(KeyboardFlowTest, TabAndShiftTabLeaveEveryDateBoxFromAnyOfItsParts) {
    int boxes = 0;
    forEveryWindow([&](const MenuEntry& e, ui::Form& form) {
        for (QDateTimeEdit* date : form.findChildren<QDateTimeEdit*>()) {
            bringForward(date);
            // Still hidden or disabled after bringForward means the window itself hides it, so it
            // is skipped.
            if (!date->isVisible() || !date->isEnabled())
                continue;
            ++boxes;
            const std::string where = (e.caption + u' ' + date->objectName()).toStdString();
            date->setFocus();
            date->setCurrentSectionIndex(0); // the first part: Tab used to walk the parts first
            press(Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            EXPECT_FALSE(focusIsIn(date)) << where << ": Tab stayed in the box";
            EXPECT_TRUE(focusIsIn(&form)) << where;
            press(Qt::Key_Tab, Qt::ShiftModifier);
            // next is the widget Tab reached; it is named if Shift+Tab does not come back.
            EXPECT_TRUE(focusIsIn(date)) << where << ": Shift+Tab from " << next->objectName().toStdString();

            // From the last part, Shift+Tab must leave as well as Tab from the first.
            date->setCurrentSectionIndex(date->sectionCount() - 1);
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_FALSE(focusIsIn(date)) << where << ": Shift+Tab stayed in the box";
            EXPECT_TRUE(focusIsIn(&form)) << where;
            press(Qt::Key_Tab);
            EXPECT_TRUE(focusIsIn(date)) << where << ": Tab back";
        }
    });
    EXPECT_GE(boxes, 1);
}

// A click into any date box selects the part under the mouse: the digits typed fill the parts.
TEST_P(KeyboardFlowTest, DigitsTypedAfterAClickFillEveryDateBox) {
    int boxes = 0;
    // Each part differs from the date set below, so an unfilled part shows as a mismatch.
    const QDate typed(2026, 11, 30);
    forEveryWindow([&](const MenuEntry& e, ui::Form& form) {
        for (QDateEdit* date : form.findChildren<QDateEdit*>()) {
            bringForward(date);
            if (!date->isVisible() || !date->isEnabled())
                continue;
            ++boxes;
            const std::string where = (e.caption + u' ' + date->objectName()).toStdString();
            date->setDate(QDate(2009, 6, 24));
            wbtest::clickCharacter(date, 0);
            ASSERT_TRUE(focusIsIn(date)) << where;
            // The typed digits follow the box's own display format; for dd/MM/yyyy they are
            // 30112026.
            QTest::keyClicks(
                QApplication::focusWidget(),
                typed.toString(date->displayFormat()).remove(QRegularExpression(QStringLiteral("\\D"))));
            EXPECT_EQ(date->date(), typed) << where;
        }
    });
    EXPECT_GE(boxes, 10);
}

TEST_P(KeyboardFlowTest, TabAndShiftTabLeaveEveryGrid) {
    int grids = 0;
    forEveryWindow([&](const MenuEntry& e, ui::Form& form) {
        for (ui::FlexGrid* grid : form.findChildren<ui::FlexGrid*>()) {
            bringForward(grid);
            // Grids that take no focus are not in the Tab chain and are left out.
            if (!grid->isVisible() || !grid->isEnabled() || grid->focusPolicy() == Qt::NoFocus)
                continue;
            ++grids;
            const std::string where = (e.caption + u' ' + grid->objectName()).toStdString();
            grid->setFocus(); // a click would pick a row in some grids
            ASSERT_TRUE(grid->hasFocus()) << where << ": focus on " << focusName().toStdString();
            press(Qt::Key_Tab);
            EXPECT_FALSE(grid->hasFocus()) << where << ": Tab stayed in the grid";
            EXPECT_TRUE(focusIsIn(&form)) << where;
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_TRUE(grid->hasFocus()) << where << ": Shift+Tab back";
            // A second Shift+Tab must also leave the grid, not stop on a cell inside it.
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_FALSE(grid->hasFocus()) << where << ": Shift+Tab stayed in the grid";
        }
    });
    EXPECT_GE(grids, 5);
}

TEST_P(KeyboardFlowTest, APatientTypedBoxByBoxIsStoredAsTyped) {
    main->menuControl(QStringLiteral("mnu_Pat_Reg"))->trigger();
    auto& w = ui::Forms::get<frm_patient_detail>();
    ASSERT_TRUE(w.ui()->txt_pat_name->hasFocus()) << focusName().toStdString();

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ahmed khan"));
    // Return moves the focus to the next box, as the boxes that follow show.
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rashid khan"));
    press(Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(w.ui()->cmb_sex));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("f"));
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0300 1234567"));
    press(Qt::Key_Return);
    // The date is typed day, month, year, so 15032024 is read back below as 15 March 2024.
    ASSERT_TRUE(focusIsIn(w.ui()->DTPicker1)) << focusName().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15032024"));
    press(Qt::Key_Tab);
    ASSERT_TRUE(w.ui()->txt_Add->hasFocus()) << focusName().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("house 5, street 9"));
    // Alt+S is the save shortcut.
    press(Qt::Key_S, Qt::AltModifier);
    // The shortcut presses the button as a click does (its press shows first, then it fires).
    for (int i = 0; i < 100 && !w.ui()->txt_Add->text().isEmpty() && messages.shown().isEmpty(); ++i)
        QTest::qWait(20);

    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('|').toStdString();
    Module1::OpenRs(QStringLiteral("select * from Patient_Slips"));
    // Exactly one slip, so the save ran once.
    ASSERT_EQ(Module1::Rs->RecordCount(), 1);
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Pat_name")), QStringLiteral("AHMED KHAN"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Fat_name")), QStringLiteral("RASHID KHAN"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Sex")), QStringLiteral("F"));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Tel_no")), QStringLiteral("0300 1234567"));
    EXPECT_EQ(Module1::Rs->Fields(QStringLiteral("Pat_date")).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(Module1::Rs->text(QStringLiteral("Addr")), QStringLiteral("HOUSE 5, STREET 9"));
    EXPECT_TRUE(w.ui()->txt_pat_name->text().isEmpty()); // cleared for the next patient
}

// Every number box of every window reads a typed or pasted number the one way: a sign, an exponent,
// a blank inside or a number its column cannot hold is refused before anything else of the save, in
// an information box that names the box, with the focus in it and nothing stored; blanks around a
// number, and a plus sign before a whole one, are taken.
TEST_P(KeyboardFlowTest, EveryNumberBoxRefusesWhatItsColumnCannotTakeBeforeAnythingElseOfTheSave) {
    int boxes = 0;
    forEveryWindow([&](const MenuEntry& e, ui::Form& form) {
        // Windows that are not register forms are checked against SLIPS_MASTER.
        auto* reg = qobject_cast<common::RegisterForm*>(&form);
        const Table* table = Schema::table(reg ? reg->definition().table : QStringLiteral("SLIPS_MASTER"));
        auto* save = form.findChild<QPushButton*>(QStringLiteral("cmdSave"));
        // Windows without a table or a cmdSave button have nothing to check.
        if (!table || !save)
            return;
        // Counting rows before and after shows whether a refused save stored anything.
        const auto rows = [&] { return Module1::Con->scalar("select count(*) from " + table->name).toInt(); };
        for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
            const Column* c = table->column(ui::dataField(box));
            bringForward(box);
            // Only visible, enabled, editable boxes bound to an Integer, Decimal or Double column
            // are tested.
            if (!c ||
                (c->type != ColType::Integer && c->type != ColType::Decimal && c->type != ColType::Double) ||
                !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            ++boxes;
            const QString label = ui::labelFor(box);
            const std::string where = (e.caption + u' ' + box->objectName()).toStdString();
            const auto paste = [&](const QString& text) {
                QApplication::clipboard()->setText(text); // as the box's Paste puts it there
                box->setFocus();
                // Selecting all first makes the paste replace the box's text, not add to it.
                box->selectAll();
                box->paste();
                // Cleared before the save, so shown() holds only what this save said.
                messages.clear();
                bringForward(save);
                QTest::mouseClick(save, Qt::LeftButton);
            };
            const int before = rows();
            // A sign, an exponent, a blank inside and twenty digits, each to be refused.
            for (const char* typed : {"-5", "1e5", "5 5", "99999999999999999999"}) {
                paste(QLatin1String(typed));
                // When the box keeps fewer characters than were pasted, its length limit already
                // refused the text, and there is no message to check.
                if (box->text().size() < int(strlen(typed)))
                    continue; // the box keeps no more digits than its column holds
                // With no message, value(0) gives an empty record and the check below fails.
                const ui::MsgRecord said = messages.shown().value(0);
                EXPECT_TRUE(!label.isEmpty() && said.text.startsWith(label) &&
                            said.style == ui::vbInformation &&
                            (said.text.contains(QLatin1String(" must be ")) ||
                             said.text.contains(QLatin1String(" is too large: at most "))) &&
                            messages.shown().size() == 1 && box->hasFocus() && rows() == before)
                    << where << " " << typed << ": " << messages.texts().join('|').toStdString()
                    << ", focus on " << focusName().toStdString();
            }
            for (const char* typed : {" 12 ", "+7"}) {
                if (c->type != ColType::Integer && *typed == '+')
                    continue; // money takes no sign
                paste(QLatin1String(typed));
                // Other messages, such as a missing entry elsewhere, are allowed; only a refusal
                // naming this box fails.
                for (const auto& said : messages.shown())
                    EXPECT_FALSE(said.text.startsWith(label + QLatin1String(" must be")))
                        << where << " " << typed;
            }
            // Emptied, so the next box's save is not refused because of this one.
            box->clear();
            messages.clear();
        }
    });
    EXPECT_GE(boxes, 19);
}

WB_ENGINES(KeyboardFlowTest);

} // namespace
