#pragma once

#include <QList>
#include <QObject>

class QLineEdit;
class QTimer;

namespace wb::ui {
class ClockBox;
}

namespace wb::certificates {

// Time boxes that follow the clock, one tick a second, while the certificate is a new one (its key
// box empty). The clock leaves a box alone while the user is in it, and a box the user has typed a
// time into keeps that time until forgetTyped(), when the next certificate is started.
class FollowingClock : public QObject {
    Q_OBJECT
public:
    // The boxes in the order each tick writes them.
    FollowingClock(QObject* owner, const QLineEdit* keyBox, QList<QLineEdit*> boxes);

    QTimer* timer() const { return timer_; }
    void tick();
    void forgetTyped();

private:
    const QLineEdit* keyBox_;
    QList<ui::ClockBox*> boxes_;
    QTimer* timer_;
};

} // namespace wb::certificates
