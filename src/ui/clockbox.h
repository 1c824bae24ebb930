#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

namespace wb::ui {

// A box a clock writes every second (a time box). The user holds it while the keyboard focus is in
// it, so that each digit typed lands where it is typed, and for good once a key has been typed in it,
// until forgetTyped() (the screen cleared for the next record). The clock writes it only when free.
class ClockBox : public QObject {
    Q_OBJECT
public:
    explicit ClockBox(QLineEdit* box, QObject* parent = nullptr);

    QLineEdit* box() const { return box_; }
    bool heldByUser() const;
    bool typedIn() const { return typed_; }
    void forgetTyped() { typed_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> box_;
    bool typed_ = false;
};

} // namespace wb::ui
