/*
 * Keeps the money boxes consistent. showTotal writes the total and net, then rechecks cash and
 * balance against the new net, and each path ends in showDiscount. settle repeats the checks
 * before a save.
 */
#include "slipamounts.h"

#include "money.h"
#include "ui/msgbox.h"

#include <QLineEdit>

namespace wb::slips {

using money::valueOf;

namespace {

const QString tooMuch = QStringLiteral("cash amount Equal or less then net amount");

} // namespace

void SlipAmounts::showTotal(qint64 cents) const {
    amount->setText(money::text(cents));
    // The net is read back from the amount box just written, so it always equals the total.
    net->setText(money::text(valueOf(amount->text())));
    if (!cash->text().isEmpty())
        cashChanged();
    if (!balance->text().isEmpty())
        balanceChanged();
    showDiscount();
}

void SlipAmounts::cashChanged() const {
    const auto received = money::amount(cash->text());
    if (received && valueOf(net->text()) < *received) {
        ui::MsgBox(tooMuch, ui::vbInformation);
        cash->clear();
    }
    showDiscount();
}

void SlipAmounts::balanceChanged() const {
    const auto left = money::amount(balance->text());
    // The balance may not exceed net minus cash; a cash box that holds no amount counts as 0.
    if (left && valueOf(net->text()) - money::amount(cash->text()).value_or(0) < *left)
        balance->clear();
    showDiscount();
}

void SlipAmounts::showDiscount() const {
    const auto received = money::amount(cash->text());
    if (!received) {
        discount->setText(QStringLiteral("0"));
        return;
    }
    // Net 600, cash 500 and balance 50 give a discount of 50; cash 600 with balance 50 gives -50
    // and an empty box.
    const qint64 rest = valueOf(net->text()) - *received - money::amount(balance->text()).value_or(0);
    if (rest < 0)
        discount->clear();
    else
        discount->setText(money::text(rest));
}

bool SlipAmounts::settle() const {
    const auto received = money::amount(cash->text());
    const qint64 netValue = valueOf(net->text());
    const qint64 left = money::amount(balance->text()).value_or(0);
    if (!received || *received + left > netValue) {
        ui::MsgBox(received ? tooMuch : QStringLiteral("please enter Cash Received"), ui::vbInformation);
        cash->setFocus();
        return false;
    }
    discount->setText(money::text(netValue - *received - left));
    return true;
}

} // namespace wb::slips
