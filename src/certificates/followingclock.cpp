/*
 * Keeps a new certificate's time boxes on the clock: each box is wrapped in a ui::ClockBox, and a
 * one-second timer calls tick(), which writes the current time into each box not held by the user,
 * unless the key box holds text.
 */
#include "followingclock.h"

#include "timeofday.h"
#include "ui/clock.h"
#include "ui/clockbox.h"
#include "ui/guard.h"

#include <QLineEdit>
#include <QTimer>

namespace wb::certificates {

FollowingClock::FollowingClock(QObject* owner, const QLineEdit* keyBox, QList<QLineEdit*> boxes)
    : QObject(owner), keyBox_(keyBox), timer_(new QTimer(this)) {
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, ui::handler([this] { tick(); }));
    for (QLineEdit* box : boxes)
        boxes_ << new ui::ClockBox(box, this);
}

void FollowingClock::tick() {
    if (!keyBox_->text().isEmpty())
        return; // a loaded certificate shows its own times
    // The clock is read once per tick, so every box written in one tick shows the same time.
    const QTime now = ui::Clock::now().time();
    for (const ui::ClockBox* box : std::as_const(boxes_))
        if (!box->heldByUser())
            showTime(box->box(), now);
}

void FollowingClock::forgetTyped() {
    for (ui::ClockBox* box : std::as_const(boxes_))
        box->forgetTyped();
}

} // namespace wb::certificates
