#include "buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace wb::ui::keys {

void enterClicksButtons(QWidget* root) {
    // Outside a dialog a push button ignores Enter unless it is an auto-default button, which
    // clicks on Enter while it has the focus.
    for (QPushButton* button : root->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

namespace {

class OptionArrows : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool forward = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
        const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
        auto* from = qobject_cast<QRadioButton*>(watched);
        if ((!forward && !back) || (key->modifiers() & ~Qt::KeypadModifier) || !from ||
            !from->autoExclusive())
            return false;
        QList<QRadioButton*> options;
        for (QRadioButton* b : from->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b == from || (b->autoExclusive() && b->isVisible() && b->isEnabled()))
                options << b;
        std::stable_sort(options.begin(), options.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        const qsizetype to = options.indexOf(from) + (forward ? 1 : -1);
        if (to < 0 || to >= options.size())
            return false; // no option that way: as the toolkit does
        QRadioButton* next = options.at(to);
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->click();
        return true;
    }
};

} // namespace

void optionButtonArrows(QWidget* root) {
    static auto* filter = new OptionArrows;
    for (QRadioButton* option : root->findChildren<QRadioButton*>())
        option->installEventFilter(filter); // installed once however often asked
}

} // namespace wb::ui::keys
