/*
 * Tests how typed text and numbers are checked on their way to the database, on each engine
 * WB_ENGINES runs the fixture with. TypedTextTest connects in SetUp and writes either through a
 * Recordset (addUser) or through Execute and query. refusal runs a write and returns the text of
 * the Refused DbError it must raise. The tests cover control characters, characters counted by
 * code point, broken surrogates, case-insensitive search across alphabets, per-column number
 * limits and rounding, and the program's own wording for engine failures.
 */
#include "data/dberror.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/textcheck.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <unistd.h>

using namespace wb;
using wbtest::EngineTest;

namespace {

class TypedTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The connection is made only when the base set-up raised no failure; otherwise `con`
        // stays empty.
        if (!HasFailure())
            con = db->connect();
    }
    void addUser(int key, const QString& name, const QString& designation = QStringLiteral("DESK")) {
        // The false condition opens a recordset with the table's columns but no rows. AddNew and
        // Update then write one row, so the text checks on the Recordset path apply.
        Recordset rs;
        rs.Open(QStringLiteral("select * from User_Information where 0 = 1"), *con);
        rs.AddNew();
        rs.setField(QStringLiteral("Row_No"), key);
        rs.setField(QStringLiteral("User_Name"), name);
        rs.setField(QStringLiteral("Designation"), designation);
        rs.Update();
    }
    // The refusal of a typed text, whichever way it reaches the database.
    static QString refusal(const std::function<void()>& write) {
        // Only a DbError is caught, and its kind must be Refused. A write that succeeds records a
        // failure and returns an empty string. Any other exception passes through.
        try {
            write();
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Refused) << e.text().toStdString();
            return e.text();
        }
        ADD_FAILURE() << "the text was accepted";
        return {};
    }
    int users() { return con->scalar(QStringLiteral("select count(*) from User_Information")).toInt(); }
    std::unique_ptr<Connection> con;
};

TEST_P(TypedTextTest, ControlCharactersAreRefusedInPlainWordsAndNothingIsWritten) {
    const int before = users();
    // QChar(0) keeps a NUL inside the QString, giving the six characters N, I, N, A, NUL, X.
    const QString nul = QStringLiteral("NINA") + QChar(0) + QStringLiteral("X");
    // The designation is a distinctive value, so the message can be checked for leaking other
    // values of the statement.
    const QString text = refusal([&] { addUser(7, nul, QStringLiteral("SECRET DESIGNATION")); });
    EXPECT_TRUE(text.contains(QLatin1String("control character"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("SECRET"))); // never the statement's other values
    // A bound value in a statement of its own and a search text are refused the same way.
    EXPECT_EQ(refusal([&] {
                  con->Execute(
                      QStringLiteral("insert into User_Information (Row_No, User_Name) values (8, ?)"),
                      {nul});
              }),
              text);
    EXPECT_EQ(refusal([&] {
                  // The search text holds an escape character (0x1b), a control character passed
                  // through likeContains.
                  con->query(QStringLiteral("select * from User_Information where ") +
                                 con->dialect().containsCI(QStringLiteral("User_Name")),
                             {likeContains(QStringLiteral("A\x1b"))});
              }),
              text);
    // None of the three refused writes stored a row.
    EXPECT_EQ(users(), before);
    // Tabs and line breaks are ordinary typed text.
    addUser(9, QStringLiteral("LINE\tONE\nLINE TWO"));
    EXPECT_EQ(users(), before + 1);
}

TEST_P(TypedTextTest, ColumnSizesCountCharactersAndABrokenCharacterIsRefused) {
    QString fifty;
    // Each emoji is one character but two UTF-16 units, so the name has QString length 100 and 50
    // characters.
    for (int i = 0; i < 50; ++i)
        fifty += QString::fromUtf8("\U0001F600"); // two UTF-16 units each
    // The 50-character name fits the 50-character column and must read back unchanged.
    addUser(10, fifty);
    EXPECT_EQ(
        con->scalar(QStringLiteral("select User_Name from User_Information where Row_No = 10")).toString(),
        fifty);
    try {
        // One more character makes 51, which must fail as TooLong rather than Refused.
        addUser(11, fifty + QStringLiteral("X"));
        ADD_FAILURE() << "51 characters accepted in a column of 50";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::TooLong);
    }
    // 0xD83D is a high surrogate followed here by 'C' instead of its low half. The next case is a
    // lone low surrogate (0xDE00) at the end of the text.
    const QString broken = QStringLiteral("AB") + QChar(0xD83D) + QStringLiteral("C");
    EXPECT_TRUE(refusal([&] { addUser(12, broken); }).contains(QLatin1String("broken character")));
    EXPECT_TRUE(refusal([&] {
                    addUser(13, QStringLiteral("AB") + QChar(0xDE00));
                }).contains(QLatin1String("broken")));
    // characterCount counts code points: 50 here, not the 100 UTF-16 units.
    EXPECT_EQ(characterCount(fifty), 50);
}

TEST_P(TypedTextTest, CaseInsensitiveSearchFoldsEveryAlphabetOnBothEngines) {
    addUser(20, QStringLiteral("JOSÉ ÁLVAREZ"));
    addUser(21, QStringLiteral("ÇAĞRI ÖZ"));
    addUser(22, QStringLiteral("ДМИТРИЙ"));
    // The unaccented name shows that the search folds letter case but not accents: "josé" finds
    // only the accented name and "jose" only this one.
    addUser(23, QStringLiteral("JOSE ALVAREZ"));
    const auto found = [&](const QString& text) {
        QStringList names;
        QSqlQuery q = con->query(QStringLiteral("select User_Name from User_Information where ") +
                                     con->dialect().containsCI(QStringLiteral("User_Name")) +
                                     QStringLiteral(" order by Row_No"),
                                 {likeContains(text)});
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    EXPECT_EQ(found(QStringLiteral("josé")), QStringList{QStringLiteral("JOSÉ ÁLVAREZ")});
    EXPECT_EQ(found(QStringLiteral("álv")), QStringList{QStringLiteral("JOSÉ ÁLVAREZ")});
    EXPECT_EQ(found(QStringLiteral("öz")), QStringList{QStringLiteral("ÇAĞRI ÖZ")});
    EXPECT_EQ(found(QStringLiteral("дмит")), QStringList{QStringLiteral("ДМИТРИЙ")});
    EXPECT_EQ(found(QStringLiteral("jose")), QStringList{QStringLiteral("JOSE ALVAREZ")});
    // equalsCI matches the whole value regardless of case, so lower-case Cyrillic finds the one
    // upper-case name.
    EXPECT_EQ(con->scalar(QStringLiteral("select count(*) from User_Information where ") +
                              con->dialect().equalsCI(QStringLiteral("User_Name")),
                          {QStringLiteral("дмитрий")})
                  .toInt(),
              1);
}

// What a numeric column takes from a box, the same on both engines: Null for a blank box, the
// number rounded to the column's places, and a refusal that names the column and its limit before
// anything reaches the server.
TEST_P(TypedTextTest, NumbersAreHeldAgainstTheirColumnBeforeTheServerSeesThem) {
    struct Case {
        const char* table;
        const char* column;
        const char* typed;
        // An empty `stored` goes with a refusal; `takes` is the limit the error reports, and is
        // empty when the value is accepted.
        const char* stored; // the stored value, "-" for Null; empty when refused
        DbError::Kind refusal;
        const char* takes;
    };
    using K = DbError::Kind;
    // Values are rounded to the column's places: 100.255 becomes 100.26 and 0.005 becomes 0.01.
    // 9999999999.995 would round past 9,999,999,999.99, so it is refused. A blank box stores Null.
    // An exponent such as 1e-05 or a second point is not a number, and Addmission.Age takes only
    // whole numbers.
    const Case cases[] = {
        {"SLIP_DETAIL", "test_rate", "9999999999.99", "9999999999.99", K::General, ""},
        {"SLIP_DETAIL", "test_rate", "12345678901", "", K::TooLarge, "9,999,999,999.99"},
        {"SLIP_DETAIL", "test_rate", "123456789012345678901234", "", K::TooLarge, "9,999,999,999.99"},
        {"SLIP_DETAIL", "test_rate", "9999999999.995", "", K::TooLarge, "9,999,999,999.99"},
        {"SLIPS_MASTER", "Cash_rece", "100.255", "100.26", K::General, ""},
        {"SLIPS_MASTER", "Cash_rece", "100.254", "100.25", K::General, ""},
        {"SLIPS_MASTER", "Cash_rece", "0.005", "0.01", K::General, ""},
        {"SLIPS_MASTER", "Bal", "   ", "-", K::General, ""},
        {"SLIPS_MASTER", "Bal", " 20.5 ", "20.50", K::General, ""},
        {"SLIPS_MASTER", "Age", "123456", "", K::TooLarge, "9,999.99"},
        {"SLIPS_MASTER", "Age", "2.5", "2.50", K::General, ""},
        {"SLIPS_MASTER", "Age", "12X", "", K::NotANumber, "a number"},
        {"Brith_Certificate", "weight", "1234.5", "", K::TooLarge, "999.999"},
        {"Brith_Certificate", "weight", "3.2505", "3.251", K::General, ""},
        {"Brith_Certificate", "weight", ".", "", K::NotANumber, "a number"},
        {"Addmission", "Age", "1000", "", K::TooLarge, "999"},
        {"Addmission", "Age", "2.5", "", K::NotANumber, "a whole number"},
        {"Addmission", "Weight", "70.25", "70.3", K::General, ""},
        {"Rate_List", "Rate", "1234567890123456", "", K::TooLarge, "999,999,999,999,999"},
        {"SLIPS_MASTER", "Cash_rece", "1e-05", "", K::NotANumber, "a number"},
        {"SLIPS_MASTER", "Cash_rece", "1.2.3", "", K::NotANumber, "a number"},
        {"Addmission", "Age", "999", "999", K::General, ""},
        {"Addmission", "Age", " +7 ", "7", K::General, ""},
        {"SLIPS_MASTER", "opd_doc", "2147483647", "2147483647", K::General, ""},
        {"SLIPS_MASTER", "Cash_rece", "-12.5", "-12.50", K::General, ""},
        {"SLIPS_MASTER", "opd_doc", "99999999999", "", K::TooLarge, "2,147,483,647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = \"" + c.typed + "\"");
        const Table* table = Schema::table(QLatin1String(c.table));
        ASSERT_NE(table, nullptr);
        // The table is emptied so the stored-value read and the zero-count check concern only this
        // case's row.
        con->Execute(QStringLiteral("delete from %1").arg(table->name));
        Recordset rs;
        rs.Open(QStringLiteral("select * from %1 where 0 = 1").arg(table->name), *con);
        rs.AddNew();
        // A key the database does not assign is set to 1. SLIP_DETAIL also needs Row_no and
        // Line_no.
        if (!table->key.isEmpty() && !table->keyByDatabase)
            rs.setField(table->key, 1);
        if (table->name == QLatin1String("SLIP_DETAIL")) {
            rs.setField(QStringLiteral("Row_no"), 1);
            rs.setField(QStringLiteral("Line_no"), 1);
        }
        try {
            // setField is inside the try because a refusal may come as soon as the value is set,
            // before Update reaches the server.
            rs.setField(QLatin1String(c.column), QLatin1String(c.typed));
            rs.Update();
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.refusal) << e.text().toStdString();
            EXPECT_EQ(e.column().compare(QLatin1String(c.column), Qt::CaseInsensitive), 0)
                << e.column().toStdString();
            EXPECT_EQ(e.takes(), QLatin1String(c.takes));
            // The message must not contain the column name; the column is given separately through
            // column().
            EXPECT_FALSE(e.text().contains(QLatin1String(c.column), Qt::CaseInsensitive))
                << e.text().toStdString();
            // A refused value must leave the table empty.
            EXPECT_EQ(con->scalar(QStringLiteral("select count(*) from %1").arg(table->name)).toInt(), 0);
            continue;
        }
        EXPECT_EQ(c.refusal, K::General) << "accepted";
        const QVariant v =
            con->scalar(QStringLiteral("select %1 from %2").arg(QLatin1String(c.column), table->name));
        const Column* col = table->column(QLatin1String(c.column));
        // The stored value is printed with the column's scale for decimals and zero places
        // otherwise, with "-" for Null. A stored 100.26 in Cash_rece prints "100.26".
        const QString got =
            v.isNull() ? QStringLiteral("-")
                       : QString::number(v.toDouble(), 'f', col->type == ColType::Decimal ? col->scale : 0);
        EXPECT_EQ(got, QLatin1String(c.stored));
    }
}

// The engines' words never reach the user: each failure a user can meet says what happened and what
// to do, in the program's own words.
TEST_P(TypedTextTest, TheUserReadsWhatToDoNeverTheEnginesWords) {
    const bool embedded = GetParam() == Engine::Sqlite;
    // Returns the DbError raised. If none is raised, it records a failure and returns one with
    // empty text, so the checks below still run.
    const auto failure = [](const std::function<void()>& provoke) {
        try {
            provoke();
        } catch (const DbError& e) {
            return e;
        }
        ADD_FAILURE() << "nothing failed";
        return DbError(QString());
    };
    struct Case {
        const char* name;
        bool embeddedOnly;
        bool serverOnly;
        std::function<void()> provoke;
        const char* startsWith;
    };
    // The admin info's server value is used below as the file whose mode is changed.
    const QString file = db->adminInfo().server;
    const Case cases[] = {
        {"a full disk", true, false,
         [&] {
             con->Execute(QStringLiteral("create table Filler (x text)"));
             // Capping the page count at the file's current size stops the 200000-character insert
             // from growing it, which produces the full-disk failure.
             const int pages = con->scalar(QStringLiteral("PRAGMA page_count")).toInt();
             con->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
             con->Execute(QStringLiteral("insert into Filler (x) values (?)"), {QString(200000, u'x')});
         },
         "The disk that holds the database is full: nothing was saved. Free some space"},
        {"a database that cannot be written while the program runs", true, false,
         [&] {
             // query_only makes this connection refuse writes, so the next addUser fails.
             con->scalar(QStringLiteral("PRAGMA query_only = 1"));
             addUser(30, QStringLiteral("READ ONLY"));
         },
         "The database cannot be written now: nothing was saved."},
        {"a read-only database file at start", true, false,
         [&] {
             // root writes any file whatever its mode: the file is made immutable instead.
             const bool root = ::geteuid() == 0;
             // Run as root, the file is marked immutable with chattr +i and released with -i.
             // Otherwise the owner's write permission is removed and later restored.
             const auto mark = [&](bool on) {
                 if (root)
                     ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"),
                                                 {on ? QStringLiteral("+i") : QStringLiteral("-i"), file}),
                               0);
                 else
                     QFile::setPermissions(file,
                                           on ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
             };
             mark(true);
             // The guard restores the file when the lambda ends, including when Open throws, so
             // later cases can write the file again.
             const auto restore = qScopeGuard([&] { mark(false); });
             Connection other;
             // Opening a new connection on the protected file must fail with the read-only
             // message.
             other.Open(db->adminInfo());
         },
         "the file, or the folder that holds it, is read-only for this user"},
        {"a wrong password", false, true,
         [&] {
             Connection other;
             other.Open(db->info(QStringLiteral("ADMIN"), QStringLiteral("wrong-password")));
         },
         "Login failed for user 'ADMIN': the user name or the password is wrong."},
        {"a login the server does not know", false, true,
         [&] {
             Connection other;
             other.Open(db->info(QStringLiteral("NOBODY_HERE"), QStringLiteral("x-password")));
         },
         "Login failed for user 'NOBODY_HERE': the user name or the password is wrong."},
        {"a text too long for its column", false, false, [&] { addUser(31, QString(51, u'N')); },
         "A text is too long: at most 50 characters. Shorten it"},
        {"a number too large for its column", false, false,
         [&] {
             Recordset rs;
             rs.Open(QStringLiteral("select * from SLIPS_MASTER where 0 = 1"), *con);
             rs.AddNew();
             rs.setField(QStringLiteral("Row_no"), 1);
             rs.setField(QStringLiteral("Age"), QStringLiteral("123456"));
         },
         "A number is too large for its box: at most 9,999.99."},
    };
    for (const Case& c : cases) {
        // Cases meant only for the other engine are skipped.
        if ((c.embeddedOnly && !embedded) || (c.serverOnly && embedded))
            continue;
        SCOPED_TRACE(c.name);
        const DbError e = failure(c.provoke);
        EXPECT_TRUE(e.text().startsWith(QLatin1String(c.startsWith))) << e.text().toStdString();
        // Each word is engine wording or an internal name such as the User_Name column or "(Age)".
        // None may appear in the user's text, in any letter case.
        for (const char* engineWord : {"FATAL", "ERROR:", "SQLITE", "readonly", "disk is full", "libpq",
                                       "authentication", "User_Name", "(Age)"})
            EXPECT_FALSE(e.text().contains(QLatin1String(engineWord), Qt::CaseInsensitive))
                << engineWord << ": " << e.text().toStdString();
    }
}

WB_ENGINES(TypedTextTest);

} // namespace
