#pragma once

#include <QtGlobal>

class QLineEdit;

// The money boxes of a slip: the total bill, the net amount (equal to it), the cash received, the
// balance left unpaid and the discount, which is whatever part of the net amount is neither received
// nor left as balance. Amounts are exact to the cent (see money.h); a box whose text is no amount
// counts for nothing here, and the save refuses it.
namespace wb::slips {

struct SlipAmounts {
    QLineEdit* amount;
    QLineEdit* discount;
    QLineEdit* net;
    QLineEdit* cash;
    QLineEdit* balance;

    // Shows the total of the lines as total bill and net amount. The cash and the balance typed so far
    // are then held against the new net by their own rules, and the discount follows.
    void showTotal(qint64 cents) const;
    // After the cash changed: more than the net amount is refused with a message and emptied; the
    // discount follows.
    void cashChanged() const;
    // After the balance changed: more than is left after the cash is emptied silently; the discount
    // follows.
    void balanceChanged() const;
    // Before a save: without an amount of cash received the save is refused ("please enter Cash
    // Received"); cash and balance together above the net amount are refused with the cash message.
    // Either refusal puts the focus in the cash box and returns false. Otherwise the discount is what
    // is neither received nor left as balance, so that the stored slip adds up.
    bool settle() const;

private:
    // What a save would store as the discount: "0" until the cash holds an amount (0 included), then
    // net - cash - balance; empty when that is below zero.
    void showDiscount() const;
};

} // namespace wb::slips
