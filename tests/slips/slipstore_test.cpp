/*
 * Tests the slip store on each database engine the fixture runs, and tests the money and shift
 * helpers with no database. The store tests call saveSlip, cancelSlip and deleteSlip through
 * connections from the engine fixture. One test races two connections for the same slip key using
 * a thread. The other saves a slip, cancels it and deletes it, then acts on the slip that is gone.
 * slipFor builds each saved slip and count reads back a single number, while the money and shift
 * tests check pure functions against tables of inputs.
 */
#include "data/connection.h"
#include "data/dberror.h"
#include "slips/money.h"
#include "slips/shiftrule.h"
#include "slips/slipstore.h"
#include "support/testdb.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace wb;

namespace {

// Each of the `lines` detail lines holds "1", its own number and "100", and the amount is 100 per
// line, so three lines give "300".
slips::SlipRecord slipFor(const QString& patient, int lines) {
    slips::SlipRecord s;
    s.values.insert(QStringLiteral("p_name"), patient);
    s.values.insert(QStringLiteral("amount"), QString::number(lines * 100));
    s.slipDate = QDate(2026, 12, 8);
    s.status = QStringLiteral("OPD");
    for (int i = 1; i <= lines; ++i)
        s.lines.append({QStringLiteral("1"), QString::number(i), QStringLiteral("100")});
    return s;
}

// The first column of the first row is read as an int, and a null or non-numeric value reads as 0
// through QVariant::toInt.
int count(Connection& con, const QString& sql, const QVariantList& params = {}) {
    return con.scalar(sql, params).toInt();
}

class SlipStoreTest : public wbtest::EngineTest {};

// Desk B has taken key 1 in a transaction it has not committed; desk A, saving meanwhile, computes
// the same key, waits on it and must come away with the next one.
TEST_P(SlipStoreTest, TwoDesksSavingAtOnceGetTwoWholeSlips) {
    // Desk B's transaction stays open, so its slip 1 and its detail line are uncommitted while
    // desk A computes its key.
    auto deskB = db->connect();
    deskB->BeginTrans();
    deskB->Execute(
        QStringLiteral("insert into SLIPS_MASTER (Row_no, p_name, status) values (1, 'DESK B', 'OPD')"));
    deskB->Execute(QStringLiteral("insert into SLIP_DETAIL (Row_no, Line_no, service) values (1, 1, 5)"));

    qint64 keyA = 0;
    QString failure;
    // Only the thread writes keyA and failure, and the main thread reads them only after join,
    // which orders the writes before the reads.
    std::thread deskA([&] {
        try {
            auto con = db->connect();
            keyA = slips::saveSlip(*con, slipFor(QStringLiteral("DESK A"), 3), QStringLiteral("A"),
                                   QDateTime::currentDateTime());
        } catch (const DbError& e) {
            failure = e.text();
        }
    });
    QThread::msleep(400); // desk A is now waiting on desk B's key (PostgreSQL) or on its lock (SQLite)
    // The commit releases desk A, which must then find key 1 taken and use 2.
    deskB->CommitTrans();
    deskA.join();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Key 2 is one past desk B's committed key 1.
    EXPECT_EQ(keyA, 2);
    auto con = db->connect();
    EXPECT_EQ(con->scalar(QStringLiteral("select p_name from SLIPS_MASTER where Row_no = 2")).toString(),
              QStringLiteral("DESK A"));
    // Desk A's three lines sit under 2 and desk B's single line stays under 1, so neither save
    // wrote into the other's slip.
    EXPECT_EQ(count(*con, QStringLiteral("select count(*) from SLIP_DETAIL where Row_no = 2")), 3);
    EXPECT_EQ(count(*con, QStringLiteral("select count(*) from SLIP_DETAIL where Row_no = 1")), 1);
}

TEST_P(SlipStoreTest, CancelAndDeleteReportASlipThatIsGoneAndKeepTheReasonAsTyped) {
    auto con = db->connect();
    const qint64 key = slips::saveSlip(*con, slipFor(QStringLiteral("X"), 2), QStringLiteral("A"),
                                       QDateTime::currentDateTime());
    // The quote and the semicolon come back unchanged, which shows the reason is bound as a value
    // and not built into the SQL.
    EXPECT_TRUE(slips::cancelSlip(*con, key, QStringLiteral("patient's request; drop table x")));
    EXPECT_EQ(con->scalar(QStringLiteral("select CanResign from SLIPS_MASTER")).toString(),
              QStringLiteral("patient's request; drop table x"));
    EXPECT_EQ(con->scalar(QStringLiteral("select CancelStatus from SLIPS_MASTER")).toString(),
              QStringLiteral("CANCEL"));
    EXPECT_TRUE(slips::deleteSlip(*con, key));
    EXPECT_EQ(count(*con, QStringLiteral("select count(*) from SLIP_DETAIL")), 0);
    EXPECT_EQ(count(*con, QStringLiteral("select count(*) from SLIPS_MASTER")), 0);
    // A slip that is gone makes both calls return false rather than throw.
    EXPECT_FALSE(slips::cancelSlip(*con, key, QStringLiteral("again")));
    EXPECT_FALSE(slips::deleteSlip(*con, key));
    auto edit = slipFor(QStringLiteral("X"), 1);
    edit.key = key;
    // A save with a key set is an edit; for a deleted key it must throw DbError of kind NotFound,
    // and the count that follows shows the failed edit left no detail lines.
    try {
        slips::saveSlip(*con, edit, QStringLiteral("A"), QDateTime::currentDateTime());
        ADD_FAILURE() << "saving a deleted slip succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotFound);
    }
    EXPECT_EQ(count(*con, QStringLiteral("select count(*) from SLIP_DETAIL")), 0);
}

// Instantiates each TEST_P above once per engine.
WB_ENGINES(SlipStoreTest);

// A money box is read as every number box is read: an amount of zero or more with at most two
// decimals, nothing else (no sign, exponent, letter, blank inside, second point).
TEST(SlipMoney, ReadsAnAmountToTheCentAndWritesTheShortestForm) {
    using namespace slips::money;
    // Amounts are whole cents: "600" is 60000, " 100.5 " is trimmed to 10050 and ".05" is 5.
    EXPECT_EQ(valueOf(QStringLiteral("600")), 60000);
    EXPECT_EQ(valueOf(QStringLiteral(" 100.5 ")), 10050);
    EXPECT_EQ(valueOf(QStringLiteral(".05")), 5);
    EXPECT_EQ(text(60000), QStringLiteral("600"));
    EXPECT_EQ(text(10050), QStringLiteral("100.5"));
    EXPECT_EQ(text(10005), QStringLiteral("100.05"));
    // text drops trailing zeros and keeps a minus sign, although valueOf rejects a signed amount.
    EXPECT_EQ(text(-30), QStringLiteral("-0.3"));
    // Summing in cents is exact: 10 + 20 gives 30 cents, which is written "0.3".
    EXPECT_EQ(text(valueOf(QStringLiteral("0.1")) + valueOf(QStringLiteral("0.2"))), QStringLiteral("0.3"));
    // The double 0.1 + 0.2 lies just above 0.3, and fromNumber turns it into exactly 30 cents.
    EXPECT_EQ(fromNumber(0.1 + 0.2), 30);
    for (const char* bad :
         {"", "   ", ".", "1.2.3", "12X", "-4", "+4", "1e5", "1E5", "3 00", "12.345", "100.5abc"})
        EXPECT_FALSE(amount(QLatin1String(bad))) << bad;
    for (const char* good : {"5", "5.", ".5", "0.25", " 300 ", "0"})
        EXPECT_TRUE(amount(QLatin1String(good))) << good;
}

TEST(SlipShift, OvernightShiftsAndUnreadableTimes) {
    const slips::ShiftTimes morning{QStringLiteral("MORNING"), QStringLiteral("08:00"),
                                    QStringLiteral("14:00")},
        evening{QStringLiteral("EVENING"), QStringLiteral("14:00"), QStringLiteral("22:00")},
        night{QStringLiteral("NIGHT"), QStringLiteral("22:00"), QStringLiteral("08:00")},
        lateNight{QStringLiteral("NIGHT"), QStringLiteral("22:30"), QStringLiteral("08:30")},
        lateEvening{QStringLiteral("EVENING"), QStringLiteral("14:00"), QStringLiteral("22:30")},
        broken{QStringLiteral("X"), QStringLiteral("8"), QString()};
    // In these cases currentShift gives the first letter of the matching shift's name, "M", "E" or
    // "N", or an empty string when no shift matches.
    const QList<slips::ShiftTimes> day = {morning, evening, night};
    const QList<slips::ShiftTimes> late = {lateNight, lateEvening}; // the overnight shift listed first
    // Worked cases: with the late list, 22:10 gives "E" because the night shift starts at 22:30.
    // 8:10 gives "" because the night shift ends in hour 8 and the evening shift has not started.
    // In the broken-then-morning list, the unreadable "8" and blank end are passed over and
    // morning matches 9:00.
    const struct {
        QList<slips::ShiftTimes> shifts;
        QTime now;
        const char* letter;
    } cases[] = {
        {day, QTime(23, 30), "N"},
        {day, QTime(5, 15), "N"},
        {day, QTime(14, 0), "E"},
        {day, QTime(22, 0), "N"},
        // The overnight shift never matches during the hour in which it ends.
        {{night}, QTime(8, 30), ""},
        {{night}, QTime(7, 59), "N"},
        // Its start is a time of day, not only an hour: at 22:10 the 22:30 shift has not begun.
        {late, QTime(22, 10), "E"},
        {late, QTime(22, 29), "E"},
        {late, QTime(22, 30), "N"},
        {late, QTime(22, 40), "N"},
        {late, QTime(7, 0), "N"},
        {late, QTime(8, 10), ""}, // in no shift
        {late, QTime(12, 0), ""},
        {{broken, morning}, QTime(9, 0), "M"},
        {{}, QTime(9, 0), ""},
    };
    // A failure prints the time and the size of the list, so the case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(slips::currentShift(c.shifts, c.now), QLatin1String(c.letter))
            << c.now.toString().toStdString() << " in " << c.shifts.size() << " shifts";
}

} // namespace
