/*
 * Drives the program's widgets as a user would, sending Qt test events to the focused or named
 * control. After each step, wait lets the program's posted reactions run before the next step.
 * press, type and click deliver their events at once. typeAhead and pressAhead queue their key
 * events on the application, so the event loop delivers them later, like keys typed before a
 * window is ready. activeWindow, focusedName and textOf read back what the user sees, and a step
 * that cannot be done records a gtest failure and returns without acting.
 */
#include "userdriver.h"

#include "ui/form.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace wbtest::user {

// Four rounds are run, and each flushes deferred deletions after processing events, so an object
// deleted later in one round is gone before the next.
void wait() {
    // A few rounds: an answer may post the next step (a zero timer, a deferred deletion).
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
    if (!QApplication::focusWidget())
        wait(); // the window the program just opened is not active yet
    for (int i = 0; i < times; ++i) {
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "no control has the keyboard focus for the key " << key;
            return;
        }
        // The focus is read again before each press because the previous key may have moved it.
        QTest::keyClick(target, key, modifiers);
        wait();
    }
}

void type(const QString& text) {
    for (const QChar ch : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "no control has the keyboard focus for " << QString(ch).toStdString();
            return;
        }
        // keyClick takes a char, so each character is sent through toLatin1.
        QTest::keyClick(target, ch.toLatin1());
        wait();
    }
}

namespace {

// Queues a key as the keyboard sends it: a press is first offered to the shortcuts (mnemonics,
// menu keys), then sent to the control.
void queueKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
              const QString& typed) {
    // The QPointer turns null if the control is destroyed before the queued call runs, and then
    // nothing is sent.
    QPointer<QWidget> to(target);
    QMetaObject::invokeMethod(
        qApp,
        [to, type, key, modifiers, typed] {
            if (!to)
                return;
            QKeyEvent event(type, key, modifiers, typed);
            // A press that a shortcut takes, such as a mnemonic or menu key, never reaches the
            // control, while a release always goes to the control.
            if (type != QEvent::KeyPress ||
                !qt_sendShortcutOverrideEvent(to, 0, key, modifiers, typed, false, 1))
                QApplication::sendEvent(to, &event);
        },
        Qt::QueuedConnection);
}

} // namespace

void typeAhead(const QString& text) {
    // The target is fixed when the call is made, so every queued key goes to this control even if
    // the focus moves before delivery.
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no control has the keyboard focus for " << text.toStdString();
        return;
    }
    for (const QChar ch : text) {
        const bool back = ch == u'\b';
        // Example: 'a' is queued as Key_A with text "a". 'A' is queued as Shift down, Key_A with
        // Shift and text "A", then Shift up. '\b' is queued as Key_Backspace with no text.
        const int key = back ? int(Qt::Key_Backspace) : int(ch.toUpper().unicode());
        const QString typed = back ? QString() : QString(ch);
        // A capital is typed with Shift held, as on a keyboard: Shift goes down and up on its own.
        const bool shift = ch.isUpper();
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (shift)
            queueKey(target, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {});
        queueKey(target, QEvent::KeyPress, key, modifiers, typed);
        queueKey(target, QEvent::KeyRelease, key, modifiers, typed);
        if (shift)
            queueKey(target, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {});
    }
}

void pressAhead(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no control has the keyboard focus for the key " << key;
        return;
    }
    queueKey(target, QEvent::KeyPress, key, modifiers, {});
    queueKey(target, QEvent::KeyRelease, key, modifiers, {});
}

void click(QWidget* control) {
    wait(); // what the program shows before the click (a viewer in front) is shown
    if (control && !control->window()->isActiveWindow()) { // the user brings the window to the front
        control->window()->activateWindow();
        wait();
    }
    // A control that is hidden or has zero width or height cannot be clicked.
    if (!control || !control->isVisible() || control->width() <= 0 || control->height() <= 0) {
        ADD_FAILURE() << "cannot click " << (control ? control->objectName().toStdString() : "nothing")
                      << ": it is not seen";
        return;
    }
    QWidget* window = control->window();
    const QPoint middle = control->mapTo(window, control->rect().center());
    // Hit-testing the control's centre finds whatever lies on top there. A click on a child of the
    // control counts as a click on the control, but any other covering widget fails the click.
    QWidget* seen = window->childAt(middle);
    if (!seen)
        seen = window;
    if (seen != control && !control->isAncestorOf(seen)) {
        ADD_FAILURE() << "cannot click " << control->objectName().toStdString() << ": "
                      << seen->objectName().toStdString() << " is seen where it should be";
        return;
    }
    // The click goes to the widget found at that point, in that widget's own coordinates.
    QTest::mouseClick(seen, Qt::LeftButton, Qt::NoModifier, seen->mapFrom(window, middle));
    wait();
}

void chooseTab(QTabWidget* tabs, int page) {
    QTabBar* bar = tabs->tabBar();
    // The click lands on the centre of the tab's rectangle in the tab bar.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
    wait();
}

wb::ui::Form* activeWindow() {
    QWidget* top = QApplication::activeWindow();
    if (!top)
        return nullptr;
    QMdiArea* area = wb::ui::Forms::mdiArea();
    // When the active top-level window holds the MDI area, the answer is the form in its active
    // sub-window, or null if that sub-window is missing or hidden.
    if (area && area->window() == top) {
        QMdiSubWindow* sub = area->activeSubWindow();
        if (!sub || !sub->isVisible())
            return nullptr;
        return qobject_cast<wb::ui::Form*>(sub->widget());
    }
    // A top-level window outside the MDI area counts only if it is itself a Form.
    return qobject_cast<wb::ui::Form*>(top);
}

QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    QWidget* w = focused();
    // The editor of a combo or spin box is seen as the box itself.
    if (w && w->parentWidget() &&
        (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        w = w->parentWidget();
    // An unfocused application gives an empty name.
    return w ? w->objectName() : QString();
}

// The first matching widget type decides the text, and any other kind of control gives an empty
// string.
QString textOf(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

} // namespace wbtest::user
