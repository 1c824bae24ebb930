/*
 * Tracks whether the user holds a box that a clock writes. The focus holds it for the moment. Any
 * printable key, Backspace, Delete or edit marks it typed until forgetTyped.
 */
#include "clockbox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace wb::ui {

ClockBox::ClockBox(QLineEdit* box, QObject* parent) : QObject(parent), box_(box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { typed_ = true; }); // a paste too
}

bool ClockBox::heldByUser() const {
    return box_ && (typed_ || box_->hasFocus());
}

bool ClockBox::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if ((!text.isEmpty() && text.at(0).isPrint()) || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Delete)
            typed_ = true;
    }
    // Returns false so that every key still reaches the box.
    return false;
}

} // namespace wb::ui
