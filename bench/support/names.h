#pragma once

#include "data/connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <random>

namespace wbbench {

// Patients' names as a desk meets them, the same on every run (a fixed seed), skewed as a hospital's
// names are: first names and surnames each drawn with weights falling as 1/rank (ALI 12.7% of the
// men, the last of forty 0.3%; FATIMA 11% of the women, PARVEEN 0.8%), KHAN 15% of the surnames,
// 45% of the men "MUHAMMAD <name> <surname>". About 4,500 full names, half of them held by fewer
// than one patient in 10,000 ("NOREEN KAZMI" 0.005%). Besides, one name in a hundred comes from a
// tail of 100 names of rare words, each held by exactly one patient in 20,000 (0.005%).
class Names {
public:
    explicit Names(unsigned seed = 29) : random_(seed) {}
    // The next name; `male` tells whose it is.
    QString next(bool* male = nullptr);
    // The next woman's name (a mother's).
    QString woman();
    // A mobile number and a street address as a desk writes them.
    QString phone();
    QString address();

private:
    QString surname();
    std::mt19937 random_;
    long long drawn_ = 0;
};

// The registration numbers (and slip references) of `n` rows: n/2 + 1 to n/2 + n, the first half
// given in key order, the second half in an order of their own (a fixed seed), as numbers typed in
// sequence and numbers imported from another book. At 1,000,000 rows the text "R-1" is held by 50%
// of the rows, "R-14" by 10%, "R-149" by 1%, "R-14999" by 0.01% (all out of key order), "R-9" by
// 10%, "R-9999" by 0.01% (in key order), and "R-3" by none.
QVector<int> numbers(int n, unsigned seed = 29);

// 1..n in an order of their own (a fixed seed): codes and references that are not in the list's order.
QVector<int> shuffled(int n, unsigned seed = 29);

// Inserts `count` rows into `table` (`columns`), a batch of rows per statement; `row(i)` gives the
// values of row i (from 0). One transaction for every `Committed` rows, as a hospital's import
// writes them (inside a transaction the caller holds open, all of them in that one).
constexpr int Committed = 10000;
void insertRows(wb::Connection& con, const QString& table, const QStringList& columns, int count,
                const std::function<QVariantList(int)>& row);

} // namespace wbbench
