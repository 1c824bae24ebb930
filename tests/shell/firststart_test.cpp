/*
 * Tests the program's first start on the embedded database, with the data folder moved to a
 * temporary one. The fixture points XDG_DATA_HOME at that folder and clears the database and
 * admin-password variables, so prepareEmbeddedDatabase must choose the default path under it.
 * TearDown restores the umask, the test mode and those three variables from the snapshot SetUp
 * took. One test calls prepareEmbeddedDatabase directly and checks the permission bits of the
 * folder and the database files. The other runs the built program in a pseudo-terminal through
 * Terminal, answers its prompts and checks its exit code.
 */
#include "data/connection.h"
#include "data/filemodes.h"
#include "data/serverconfig.h"
#include "shell/firststart.h"
#include "support/testdb.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace wb;

// The first start on the embedded database: the first administrator's password, asked in the
// terminal, and a database that only its owner can read.
namespace {

// Points the default data folder at a temporary one for the test, and puts everything back after.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The snapshot is taken before any variable is changed, since TearDown rebuilds the three
        // variables from it.
        saved = QProcessEnvironment::systemEnvironment();
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        qunsetenv("WARDBOOK_DATABASE");
        qunsetenv("WARDBOOK_ADMIN_PASSWORD");
        // With an empty path and WARDBOOK_DATABASE unset, databasePath() is the location
        // prepareEmbeddedDatabase is expected to pick by itself.
        setEmbeddedDatabasePath(QString());
        QStandardPaths::setTestModeEnabled(false); // the data folder named by XDG_DATA_HOME
        // Under mask 022 new files come out 0644 and folders 0755, so the 0600 and 0700 checks
        // show the program narrows the modes itself.
        oldMask = umask(022);                      // what most accounts have: new files readable by all
    }
    void TearDown() override {
        umask(oldMask);
        QStandardPaths::setTestModeEnabled(true);
        for (const char* name : {"XDG_DATA_HOME", "WARDBOOK_DATABASE", "WARDBOOK_ADMIN_PASSWORD"}) {
            // A variable that was absent before the test is unset again rather than left set to an
            // empty value.
            if (saved.contains(QLatin1String(name)))
                qputenv(name, saved.value(QLatin1String(name)).toLocal8Bit());
            else
                qunsetenv(name);
        }
    }
    QString databasePath() const { return home.filePath(QStringLiteral("Wardbook/Wardbook.sqlite")); }
    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir home;
    QProcessEnvironment saved;
    mode_t oldMask = 0;
};

TEST_F(FirstStart, TheDatabaseAndItsFolderAreTheOwnersOnlyAndAreCheckedAtEveryStart) {
    qputenv("WARDBOOK_ADMIN_PASSWORD", "Short-1");
    // Seven characters, one short of the eight the terminal prompt asks for.
    EXPECT_FALSE(prepareEmbeddedDatabase()); // too short: nothing is created
    EXPECT_FALSE(QFile::exists(databasePath()));

    qputenv("WARDBOOK_ADMIN_PASSWORD", "First-admin-1");
    ASSERT_TRUE(prepareEmbeddedDatabase());
    const QString path = databasePath();
    ASSERT_EQ(embeddedDatabasePath(), path);
    const QString folder = QFileInfo(path).absolutePath();
    // Logs in as ADMIN and makes one write, so the -wal and -shm files checked below exist; Row_no
    // is max plus one, so a second call does not repeat a row number.
    const auto open = [&](Connection& con) {
        con.Open(ServerConfig{}.connectInfo(QStringLiteral("ADMIN"), QStringLiteral("First-admin-1")));
        con.Execute(QStringLiteral("insert into Panel (Row_no, Panel_Code, Panel_Name) values "
                                   "((select coalesce(max(Row_no), 0) + 1 from Panel), 'P', 'A')"));
    };
    {
        Connection con;
        open(con);
        EXPECT_EQ(FileModes::mode(folder), 0700);
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(FileModes::mode(path + QLatin1String(suffix)), 0600) << suffix;
    }
    // Loosened by hand (a copy, a restore): the next start takes the others' rights away again.
    Connection con;
    // This connection stays open through the chmods and the second start, so the -wal and -shm
    // files are still there to be loosened and checked.
    open(con);
    for (const char* suffix : {"", "-wal", "-shm"})
        ASSERT_EQ(chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), 0644), 0) << suffix;
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The second start on an existing database must narrow the modes again, not only create them
    // narrow.
    ASSERT_TRUE(prepareEmbeddedDatabase());
    EXPECT_EQ(FileModes::mode(folder), 0700);
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(FileModes::mode(path + QLatin1String(suffix)), 0600) << suffix;
}

// The program in a pseudo-terminal: what it wrote so far, and lines typed into it.
class Terminal {
public:
    // envp holds pointers into the strings in vars, so vars must live until execve has copied
    // them.
    explicit Terminal(const QProcessEnvironment& env) {
        std::vector<std::string> vars;
        for (const QString& key : env.keys())
            vars.push_back((key + QLatin1Char('=') + env.value(key)).toStdString());
        std::vector<char*> envp;
        for (std::string& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(WARDBOOK_PROGRAM), nullptr};
        // forkpty returns 0 in the child, which runs with the pseudo-terminal as its terminal, and
        // -1 on failure, which started() reports.
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execve(WARDBOOK_PROGRAM, argv, envp.data());
            // Reached only when execve fails; _exit skips the test's own atexit handlers in the
            // forked copy.
            _exit(127);
        }
    }
    ~Terminal() {
        // Only a child that exitCode has not already reaped is killed, and it is waited for so no
        // zombie remains.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }
    bool started() const { return pid_ > 0; }
    // Reads until `text` appears after what was already waited for; false at the end of the output.
    bool waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            // The search starts after the last match, so a repeated prompt is found only when it
            // is written again; the second "Choose the password" must come after "The two
            // passwords differ.".
            const std::size_t at = output_.find(text, consumed_);
            if (at != std::string::npos) {
                consumed_ = at + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd p{master_, POLLIN, 0};
            // A one-second poll, so the 60-second deadline is checked again even when nothing is
            // written.
            if (poll(&p, 1, 1000) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            // An error or end of file on the master side, as when the child has closed the
            // terminal, ends the wait.
            if (n <= 0)
                return false;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    void type(const std::string& line) {
        // An ASSERT here returns only from type; the test goes on to its next waitFor, which then
        // fails.
        ASSERT_EQ(write(master_, line.data(), line.size()), ssize_t(line.size()));
    }
    int exitCode() {
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        // Killed by a signal, the child gives -1, which no expected exit code matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return output_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string output_;
    std::size_t consumed_ = 0;
};

TEST_F(FirstStart, PasswordsThatDifferOrAreTooShortAreAskedAgainAndNothingIsCreated) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("WARDBOOK_DATABASE"));
    env.remove(QStringLiteral("WARDBOOK_ADMIN_PASSWORD"));
    Terminal t(env);
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Choose the password of the first administrator")) << t.output();
    ASSERT_TRUE(t.waitFor("at least 8 characters: ")) << t.output(); // the rule before the typing
    t.type("First-pass-1\n");
    ASSERT_TRUE(t.waitFor("Type it again")) << t.output();
    t.type("Other-pass-2\n");
    ASSERT_TRUE(t.waitFor("The two passwords differ.")) << t.output();
    ASSERT_TRUE(t.waitFor("Choose the password")) << t.output();
    t.type("Short-1\n");
    ASSERT_TRUE(t.waitFor("Type it again")) << t.output();
    t.type("Short-1\n");
    ASSERT_TRUE(t.waitFor("at least 8 characters")) << t.output();
    ASSERT_TRUE(t.waitFor("Choose the password")) << t.output();
    // Ctrl-D at the start of a line is end of input to a terminal in its usual line mode.
    t.type("\x04"); // the end of input at the prompt: the program gives up
    EXPECT_EQ(t.exitCode(), 1) << t.output();
    EXPECT_FALSE(QFile::exists(databasePath()));
}

} // namespace
