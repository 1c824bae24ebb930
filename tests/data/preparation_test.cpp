/*
 * Tests the PostgreSQL preparation against a live server, skipping when none is configured. The
 * fixture opens two connections: `server`, a superuser connection to the database named postgres,
 * for server-wide catalogues such as pg_authid and pg_database; and `owner`, a connection with the
 * same admin credentials to the test catalogue, for that catalogue's own catalogues. Tests run
 * Setup::preparePostgres, imitate older or conflicting states through these connections, and check
 * the outcome. snapshot flattens roles, memberships, access lists, function and trigger digests
 * and row counts into text rows, so two preparations can be compared with one equality check.
 */
#include "data/connection.h"
#include "data/dberror.h"
#include "data/loginstore.h"
#include "data/scram.h"
#include "data/serverrights.h"
#include "data/setup.h"

#include "support/testdb.h"
#include <QRegularExpression>
#include <QSqlRecord>

using namespace wb;

// The server preparation: who may connect to the catalogue, what the listing account may do, and a
// second preparation of a prepared catalogue.
namespace {

// A user of the register with its login and one row of menu rights (the commands no row names stay
// open, as the main window shows them).
void addDesk(Connection& admin, const QString& name, const QString& menu) {
    // The login's password is its name followed by "-pass-1", so CLERK gets "CLERK-pass-1", which
    // the tests later use to connect.
    admin.logins().create(name, name + QStringLiteral("-pass-1"), false);
    // The register row and the menu row both use the fixed key 2, so a test calls this helper at
    // most once per catalogue.
    admin.Execute(QStringLiteral("insert into User_Information (Row_No, User_Code, User_Name, Status) values "
                                 "(2, 'UC-2', ?, 'U')"),
                  {name});
    // The menu row is tied to the register row above through User_ID 2; its Menus text is the only
    // command row this desk receives.
    admin.Execute(QStringLiteral("insert into Chart_Of_Menus (User_ID, Menus, Active) values (2, ?, '1')"),
                  {menu});
}

class PostgresPreparation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wbtest::postgresConfigured())
            GTEST_SKIP() << "no PostgreSQL server configured (WARDBOOK_TEST_PG)";
        db = std::make_unique<wbtest::TestDatabase>(Engine::Postgres);
        // Both connections are opened before any test body runs; TearDown closes them before the
        // test database object is released.
        server.Open(wbtest::serverAdminInfo(QStringLiteral("postgres")));
        owner.Open(wbtest::serverAdminInfo(db->name()));
    }
    void TearDown() override {
        owner.Close();
        server.Close();
        db.reset();
    }
    // The superuser's server, name and password come from the same admin info `server` uses; tests
    // that need another catalogue change `database` on the returned copy.
    Setup::PostgresSetup setup() const {
        const ConnectInfo super = wbtest::serverAdminInfo(QStringLiteral("postgres"));
        Setup::PostgresSetup s;
        s.server = super.server;
        s.superUser = super.user;
        s.superPassword = super.password;
        s.database = db->name();
        s.adminPassword = wbtest::AdminPassword;
        s.listerPassword = wbtest::TestDatabase::listerPassword();
        return s;
    }
    // Login details for the test catalogue; a caller may replace `database` to reach another one.
    ConnectInfo as(const QString& user, const QString& password) const {
        ConnectInfo info = db->info(user, password);
        return info;
    }
    // Everything the preparation decides, read by the server's superuser.
    QStringList snapshot() {
        // The backslash makes LIKE take the underscore literally rather than as a one-character
        // wildcard. For a catalogue named wb1, "wb1_abc" matches and "wb1xabc" does not.
        const QString like = db->name() + QStringLiteral("\\_%");
        QStringList out;
        // Each row becomes its column values joined by '|', so a row ("ADMIN", "true") reads
        // "ADMIN|true". The order by in every query keeps the list stable between runs, so equal
        // catalogues give equal lists.
        const auto read = [&out](Connection& con, const QString& sql, const QVariantList& params = {}) {
            QSqlQuery q = con.query(sql, params);
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c).toString();
                out << row.join(QLatin1Char('|'));
            }
        };
        // rolpassword is read so that a rewritten password changes the snapshot. ADMIN is named on
        // its own because its name does not carry the catalogue prefix.
        read(
            server,
            QStringLiteral("select rolname, rolcanlogin, rolcreaterole, rolcreatedb, rolinherit, rolpassword "
                           "from pg_authid where rolname like ?::text or rolname = 'ADMIN' order by 1"),
            {like});
        // Lists the members of each of the catalogue's roles. The later query lists the roles
        // those catalogue roles belong to.
        read(server,
             QStringLiteral("select g.rolname, r.rolname from pg_auth_members m join pg_roles g on g.oid = "
                            "m.roleid join pg_roles r on r.oid = m.member where g.rolname like ?::text order "
                            "by 1, 2"),
             {like});
        read(server, QStringLiteral("select datacl::text from pg_database where datname = ?::text"),
             {db->name()});
        read(owner, QStringLiteral("select nspacl::text from pg_namespace where nspname = 'public'"));
        read(owner, QStringLiteral("select relname, relacl::text from pg_class where relnamespace = "
                                   "'public'::regnamespace order by 1"));
        // The function oid is the first column. ACatalogueOfAnEarlierVersion strips it, because
        // functions that are made anew get new oids. The md5 of the source detects a changed body
        // without keeping the whole text.
        read(owner,
             QStringLiteral("select p.oid, proname, proacl::text, pg_get_userbyid(proowner), md5(prosrc), "
                            "proconfig::text from pg_proc p where pronamespace = 'public'::regnamespace "
                            "order by 2"));
        read(owner, QStringLiteral("select attrelid::regclass::text, attname, attacl::text from pg_attribute "
                                   "where attacl is not null order by 1, 2"));
        read(owner, QStringLiteral("select tgrelid::regclass::text, tgname, md5(pg_get_triggerdef(oid)) from "
                                   "pg_trigger where not tgisinternal order by 1, 2"));
        read(server,
             QStringLiteral(
                 "select g.rolname, r.rolname from pg_auth_members m join pg_roles g on g.oid = "
                 "m.roleid join pg_roles r on r.oid = m.member where r.rolname like ?::text order by 1, 2"),
             {like});
        // The two counts show that a second preparation adds no register rows and records no extra
        // migration steps.
        read(owner, QStringLiteral("select count(*) from User_Information"));
        read(owner, QStringLiteral("select count(*), max(Version) from Schema_Version"));
        return out;
    }
    std::unique_ptr<wbtest::TestDatabase> db;
    Connection server;
    Connection owner;
};

TEST_F(PostgresPreparation, OnlyTheProgramsLoginsConnectAndTheListerOnlyConnects) {
    // A role of another application, with a password, cannot connect: PUBLIC has no right on the catalogue.
    const QString outsider = db->name() + QStringLiteral("_other_app");
    // The outsider's name starts with the catalogue name, so it cannot clash with roles of other
    // runs. Its password is stored as a verifier computed through the server connection.
    ServerRights::runQuoted(server, QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"),
                            {outsider, scramVerifier(server, QStringLiteral("Other-app-1"))});
    // This is an EXPECT, not an ASSERT, so the role is still dropped below when the check fails.
    EXPECT_THROW(db->connect(outsider, QStringLiteral("Other-app-1")), DbError);
    ServerRights::runQuoted(server, QStringLiteral("DROP ROLE %I"), {outsider});

    // The lister connects, but the only login it can list is ADMIN.
    auto lister = db->connect(ServerRights::listerRole(db->name()), wbtest::TestDatabase::listerPassword());
    EXPECT_EQ(lister->logins().list(), QStringList{QStringLiteral("ADMIN")});
    // Each statement is one thing the lister must not do: make a temporary table, read the
    // register, read a data table, create a table, or call the password function. Each is checked
    // on its own, and `<< sql` names any statement that was accepted.
    for (const char* sql :
         {"create temporary table lister_scratch (x integer)", "select count(*) from User_Information",
          "select count(*) from Patient_Slips", "create table lister_table (x integer)",
          "select wardbook_set_password('ADMIN', 'SCRAM-SHA-256$4096:AA==$AA==:AA==')"}) {
        EXPECT_THROW(lister->Execute(QString::fromLatin1(sql)), DbError) << sql;
    }
}

TEST_F(PostgresPreparation, PreparingAPreparedCatalogueAgainSucceedsAndChangesNothing) {
    auto admin = db->connect();
    // The desk's login, register row and menu row give the preparation something beyond a bare
    // catalogue that it must leave unchanged.
    addDesk(*admin, QStringLiteral("CLERK"), QStringLiteral("Patient"));
    const QStringList before = snapshot();
    // ASSERT stops the test here if preparation throws, since comparing snapshots would then mean
    // nothing.
    ASSERT_NO_THROW(Setup::preparePostgres(setup()));
    EXPECT_EQ(snapshot(), before);
    // Both the desk login and the lister must still connect with their existing passwords after
    // the second preparation.
    EXPECT_NO_THROW(db->connect(QStringLiteral("CLERK"), QStringLiteral("CLERK-pass-1")));
    EXPECT_NO_THROW(
        db->connect(ServerRights::listerRole(db->name()), wbtest::TestDatabase::listerPassword()));
}

TEST_F(PostgresPreparation, ACatalogueOfAnEarlierVersionIsBroughtToTheRightsOfANewOne) {
    auto admin = db->connect();
    addDesk(*admin, QStringLiteral("CASHIER"), QStringLiteral("Patient Slips"));
    // The admin connection is released. The rest of the test works only through `owner`, `server`
    // and fresh cashier logins.
    admin.reset();
    // The functions are made anew, so their numbers differ: everything else must be the same.
    const auto withoutNumbers = [](QStringList rows) {
        // Only a leading number directly followed by "|wardbook_" is removed.
        // "16423|wardbook_x|..." becomes "wardbook_x|...", while a count row such as "1|15" is
        // left as it is.
        for (QString& row : rows)
            row.remove(QRegularExpression(QStringLiteral("^[0-9]+\\|(?=wardbook_)")));
        return rows;
    };
    const QStringList prepared = withoutNumbers(snapshot());

    // What an earlier version left: every login wrote every data table, and nothing followed the
    // menu rights.
    const QString users = ServerRights::usersRole(db->name());
    QStringList later;
    {
        // Finds the per-table writer roles, named after the catalogue followed by "_writes_", with
        // the underscores escaped for LIKE.
        QSqlQuery q = server.query(QStringLiteral("select rolname from pg_roles where rolname like ?::text"),
                                   {db->name() + QStringLiteral("\\_writes\\_%")});
        while (q.next())
            later << q.value(0).toString();
    }
    // Without such roles, the imitation of an older catalogue below would change nothing, so the
    // test stops.
    ASSERT_FALSE(later.isEmpty()) << "no role holds the writers of a table";
    // All objects and privileges of every role are removed in the catalogue first. Only then are
    // the roles dropped on the server, because a role that still holds privileges cannot be
    // dropped.
    for (const QString& role : later)
        ServerRights::runQuoted(owner, QStringLiteral("DROP OWNED BY %I"), {role});
    for (const QString& role : later)
        ServerRights::runQuoted(server, QStringLiteral("DROP ROLE %I"), {role});
    owner.Execute(QStringLiteral("DROP SCHEMA IF EXISTS wardbook_private CASCADE"));
    {
        // Drops every public wardbook function except the four login functions named here, which
        // remain. The signatures are collected and the query is finished before the drops run on
        // the same connection.
        QSqlQuery q = owner.query(QStringLiteral(
            "select p.oid::regprocedure::text from pg_proc p where pronamespace = 'public'::regnamespace "
            "and proname not in ('wardbook_create_login', 'wardbook_set_password', "
            "'wardbook_set_administrator', 'wardbook_drop_login') and proname like 'wardbook%'"));
        QStringList functions;
        while (q.next())
            functions << q.value(0).toString();
        q.finish();
        for (const QString& f : functions)
            owner.Execute(QStringLiteral("DROP FUNCTION %1 CASCADE").arg(f));
    }
    {
        // Names are compared in lowercase because pg_tables holds unquoted names folded to
        // lowercase. Every other table then gets full read and write rights for the users' role.
        QSqlQuery q = owner.query(
            QStringLiteral("select tablename from pg_tables where schemaname = 'public' and tablename not in "
                           "('user_information', 'chart_of_menus', 'schema_version')"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        q.finish();
        for (const QString& t : tables)
            ServerRights::runQuoted(
                owner, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE %I TO %I"), {t, users});
    }
    // Sequences are opened to the users' role too, completing the older rights.
    ServerRights::runQuoted(
        owner, QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %I"),
        {users});
    {
        auto cashier = db->connect(QStringLiteral("CASHIER"), QStringLiteral("CASHIER-pass-1"));
        // The cashier's menu names only Patient Slips, yet it can delete slip details. This
        // confirms the older rights are now in place.
        ASSERT_NO_THROW(cashier->Execute(QStringLiteral("delete from SLIP_DETAIL")))
            << "not the earlier version's rights";
        // This version's key step is not there yet: the user is told what to do, not the server's text.
        try {
            // The key step must fail with a message that points to --prepare-postgres. The
            // callback is empty because the step is not expected to reach it.
            saveWithNextKey(*cashier, QStringLiteral("Patient_Slips"), QStringLiteral("Row_no"),
                            [](qint64) {});
            ADD_FAILURE() << "a key step taken on an earlier version's catalogue";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String("--prepare-postgres"))) << e.text().toStdString();
        }
    }

    ASSERT_NO_THROW(Setup::preparePostgres(setup()));
    // After preparation, the catalogue must match the freshly prepared snapshot taken before the
    // imitation, except for function numbers.
    EXPECT_EQ(withoutNumbers(snapshot()), prepared);
    auto cashier = db->connect(QStringLiteral("CASHIER"), QStringLiteral("CASHIER-pass-1"));
    // Under the new rights this login is refused deletes on SLIP_DETAIL and updates on
    // SLIPS_MASTER, but may still insert a slip.
    EXPECT_THROW(cashier->Execute(QStringLiteral("delete from SLIP_DETAIL")), DbError);
    EXPECT_THROW(cashier->Execute(QStringLiteral("update SLIPS_MASTER set amount = 0")), DbError);
    EXPECT_NO_THROW(cashier->Execute(QStringLiteral(
        "insert into SLIPS_MASTER (Row_no, User_Name, p_name, amount, n_amou, discount) values "
        "(1, 'CASHIER', 'NEW', 0, 0, 0)")));
}

TEST_F(PostgresPreparation, ASecondCatalogueBesideAnotherOnesAdministratorSaysWhyBeforeChangingAnything) {
    // The first catalogue's ADMIN is a login of the whole server: the second cannot make its own.
    Setup::PostgresSetup s = setup();
    s.database = db->name() + QStringLiteral("_second");
    // Either outcome is accepted. If the preparation succeeds, the second catalogue's
    // administrator must log in. If it is refused, the error must be Refused, must name ADMIN, and
    // must leave no database, users role or lister role behind.
    try {
        Setup::preparePostgres(s);
        // Prepared all the same: its first administrator must then be able to log in.
        Connection second;
        ConnectInfo info = as(s.adminName, s.adminPassword);
        info.database = s.database;
        EXPECT_NO_THROW(second.Open(info)) << "prepared, but its first administrator cannot log in";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Refused);
        EXPECT_TRUE(e.text().contains(QStringLiteral("ADMIN"))) << e.text().toStdString();
        EXPECT_FALSE(
            server.scalar(QStringLiteral("select 1 from pg_database where datname = ?::text"), {s.database})
                .isValid());
        EXPECT_FALSE(ServerRights::roleExists(server, ServerRights::usersRole(s.database)));
        EXPECT_FALSE(ServerRights::roleExists(server, ServerRights::listerRole(s.database)));
    }
    // Cleanup runs whichever branch was taken: it drops the second database if it exists, and any
    // of its catalogue roles that exist.
    if (server.scalar(QStringLiteral("select 1 from pg_database where datname = ?::text"), {s.database})
            .isValid())
        ServerRights::runQuoted(server, QStringLiteral("DROP DATABASE %I WITH (FORCE)"), {s.database});
    for (const QString& role : ServerRights::catalogueRoles(s.database))
        if (ServerRights::roleExists(server, role))
            ServerRights::runQuoted(server, QStringLiteral("DROP ROLE %I"), {role});
    // The first catalogue's administrator still logs in to the first.
    EXPECT_NO_THROW(db->connect());
}

TEST_F(PostgresPreparation, PasswordsThatCannotBeUsedAreRefusedBeforeAnythingIsMade) {
    Setup::PostgresSetup s = setup();
    s.database = db->name() + QStringLiteral("_second");
    // Each call overwrites both passwords in the shared settings `s`. A preparation that goes
    // through counts as a failure.
    const auto refusedWith = [&](const QString& admin, const QString& lister, const QString& says) {
        s.adminPassword = admin;
        s.listerPassword = lister;
        try {
            Setup::preparePostgres(s);
            ADD_FAILURE() << "prepared with " << admin.toStdString() << " / " << lister.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Refused);
            EXPECT_TRUE(e.text().contains(says)) << e.text().toStdString();
        }
    };
    // A lister password with a comma, a double quote or a leading blank is refused with a message
    // naming Server.txt. A short password for either account is refused with one naming 8
    // characters.
    refusedWith(wbtest::AdminPassword, QStringLiteral("with,comma-1"), QStringLiteral("Server.txt"));
    refusedWith(wbtest::AdminPassword, QStringLiteral("with\"quote-1"), QStringLiteral("Server.txt"));
    refusedWith(wbtest::AdminPassword, QStringLiteral(" blank-at-start"), QStringLiteral("Server.txt"));
    refusedWith(wbtest::AdminPassword, QStringLiteral("short"), QStringLiteral("8 characters"));
    refusedWith(QStringLiteral("short"), wbtest::TestDatabase::listerPassword(),
                QStringLiteral("8 characters"));
    // After all the refusals, neither the second database nor its users' role exists, so nothing
    // was made before each check.
    EXPECT_FALSE(
        server.scalar(QStringLiteral("select 1 from pg_database where datname = ?::text"), {s.database})
            .isValid());
    EXPECT_FALSE(ServerRights::roleExists(server, ServerRights::usersRole(s.database)));
}

} // namespace
