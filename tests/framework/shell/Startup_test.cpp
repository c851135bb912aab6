/*
 * Runs the program's start-up with different command-line parameters and checks whether it goes
 * ahead, refuses with a message or opens nothing. The fixture's temporary directory stands for the
 * program directory and holds the connection file, the database and the sign-in token. A test
 * normally calls issue() to leave a token and then start(), which keeps the Startup object so that
 * its main window can be inspected afterwards. The refusals happen at different depths: a bad
 * token leaves no main window, while a wrong parameter count or user leaves one that is not shown.
 */
#include "framework/lib/DataModule.h"
#include "framework/lib/SignInToken.h"
#include "framework/shell/Startup.h"
#include "framework/shell/TfrmQ0Main.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Start-up on an SQLite file database with the system tables and one active and one retired
// user.
class StartupTest : public ::testing::Test
{
protected:
    // Start-up opens its own connections by alias, so the database has to be a file that they can
    // share. Both aliases name the same one: DEMO is passed as a parameter and ORAHX serves the
    // main window's second connection.
    void SetUp() override
    {
        QFile ini(m_dir.filePath(QStringLiteral("dbconnections.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DEMO]\nDriver=sqlite\nDatabase=demo.db\n[ORAHX]\nDriver=sqlite\nDatabase=demo.db\n");
        // Closing writes the buffered text out before start-up reads the file.
        ini.close();
        insa::db::Connection c(insa::db::ConnectionConfig::sqliteFile(m_dir.filePath(QStringLiteral("demo.db"))));
        c.execute(QStringLiteral("CREATE TABLE ZA010MS (EMP_NO VARCHAR(8), EMP_NAME VARCHAR(50), USE_YN VARCHAR(1))"));
        c.execute(
            QStringLiteral("INSERT INTO ZA010MS VALUES ('10000001', '관리자', 'Y'), ('10000009', '퇴사자', 'N')"));
        // These two tables stay empty; the start needs no menu rows to succeed.
        for (const char *t : { "CREATE TABLE ZX010MS (HEAD VARCHAR(10), DETAIL VARCHAR(20), DETAIL_NAME VARCHAR(100))",
                 "CREATE TABLE ZA040MS (PROJECT_ID VARCHAR(20), MENU_ID VARCHAR(20), MENU_NAME VARCHAR(100), "
                 "DISPLAY_SEQ INTEGER)" })
            c.execute(QString::fromLatin1(t));
    }

    // The launcher's token for the parameters, issued at `when`.
    void issue(const QStringList &parameters, const QDateTime &when = QDateTime::currentDateTimeUtc())
    {
        // The first three parameters, alias, database user and employee number, go into the token;
        // the fourth, the user's name, does not. A failing assertion here ends this helper but not
        // the calling test.
        QString error;
        ASSERT_TRUE(
            insa::signin::issueToken(m_dir.path(), parameters.at(0), parameters.at(1), parameters.at(2), &error, when))
            << error.toStdString();
    }

    bool start(const QStringList &parameters)
    {
        // On a repeated call the new object is constructed before the old one is destroyed; a test
        // that needs the first start fully gone resets m_startup.
        m_startup = std::make_unique<Startup>(m_dir.path());
        return m_startup->run(parameters);
    }

    QTemporaryDir m_dir;
    insa::test::ScriptedDialogs m_dialogs;
    std::unique_ptr<Startup> m_startup;
};

TEST_F(StartupTest, ThreeOrFiveParametersShowTheStandaloneMessageAndNoWindow)
{
    // One parameter fewer and one more than the four a start takes. No token was issued, yet the
    // message is the standalone one, so the count is checked before the token.
    for (const QStringList &params :
        { QStringList { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001") },
            QStringList { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001"),
                QStringLiteral("a"), QStringLiteral("b") } }) {
        m_dialogs.clear();
        EXPECT_FALSE(start(params));
        EXPECT_EQ(m_dialogs.texts(),
            QStringList { QStringLiteral(
                "이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Tavo.exe)으로 실행하십시오.") });
        ASSERT_NE(m_startup->mainWindow(), nullptr);
        EXPECT_FALSE(m_startup->mainWindow()->isVisible());
        EXPECT_FALSE(m_startup->mainWindow()->showOnStart());
    }
}

TEST_F(StartupTest, ActiveUserStarts)
{
    issue({ QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001") });
    EXPECT_TRUE(start(
        { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001"), QStringLiteral("관리자") }))
        << m_dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    EXPECT_TRUE(m_startup->mainWindow()->ORAHXConn().isOpen());
    // The address is compared: the data module must hand out the window's own connection and not a
    // second one to the same database.
    EXPECT_EQ(frmZZD000->namedConnection(QStringLiteral("ORAHXConn")), &m_startup->mainWindow()->ORAHXConn());
}

TEST_F(StartupTest, UnknownOrRetiredUserIsRefused)
{
    // 10000009 exists with USE_YN 'N' and 99999999 has no row. Both get a valid token, so the
    // refusal comes from the user check.
    for (const char *empNo : { "10000009", "99999999" }) {
        m_dialogs.clear();
        issue({ QStringLiteral("DEMO"), QStringLiteral("hxuser"), QString::fromLatin1(empNo) });
        EXPECT_FALSE(start(
            { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QString::fromLatin1(empNo), QStringLiteral("x") }));
        ASSERT_EQ(m_dialogs.texts().size(), 1) << empNo;
        EXPECT_TRUE(m_dialogs.texts().first().contains(QString::fromLatin1(empNo)));
        EXPECT_FALSE(m_startup->mainWindow()->showOnStart());
    }
}

// Started other than by the launcher's sign-in, the program refuses with one message before it
// opens the database or any window.
TEST_F(StartupTest, WithoutAValidSignInTokenNothingOpens)
{
    const QStringList params { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001"),
        QStringLiteral("관리자") };
    const QString token = insa::signin::tokenFile(m_dir.path());
    // Each case spoils one thing and leaves the rest in order. The expired token is one second
    // past its lifetime, and the next two differ from the parameters in just the employee number
    // or the database user. The cases need no clean-up between them, because each start removes
    // the token it finds.
    const struct
    {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        { "no token", [] {} },
        { "expired token",
            [&] { issue(params, QDateTime::currentDateTimeUtc().addSecs(-insa::signin::TokenLifetimeSeconds - 1)); } },
        { "another user's token",
            [&] {
                issue({ params.at(0), params.at(1), QStringLiteral("10000009") });
            } },
        { "token for another database user",
            [&] {
                issue({ params.at(0), QStringLiteral("sa"), params.at(2) });
            } },
        { "token others can read",
            [&] {
                // The content is valid and matches the parameters; the wider file permissions
                // alone must cause the refusal.
                issue(params);
                QFile::setPermissions(
                    token, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            } },
        { "forged token",
            [&] {
                QFile f(token);
                // Created for the owner only, so the permissions cannot be the reason for the
                // refusal; the content has to be.
                ASSERT_TRUE(f.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner));
                f.write("EmpNo=10000001\nAlias=DEMO\nUser=hxuser\n");
            } },
    };
    for (const auto &c : cases) {
        m_dialogs.clear();
        c.prepare();
        EXPECT_FALSE(start(params)) << c.name;
        EXPECT_EQ(m_dialogs.texts(), QStringList { insa::signin::refusedMessage() }) << c.name;
        EXPECT_EQ(m_startup->mainWindow(), nullptr) << c.name;
        // Either there is no data module or its database is closed; both mean that the refusal
        // came before the database was opened.
        EXPECT_TRUE(frmZZD000 == nullptr || !frmZZD000->dbsDB().isOpen()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(token)) << c.name << ": a token is taken whatever it holds";
    }

    // A token serves one start: started again with the same (used) token, the program refuses.
    issue(params);
    m_dialogs.clear();
    EXPECT_TRUE(start(params)) << m_dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Ends the first start completely, so the second differs from it only in the token already
    // being used up.
    m_startup.reset();
    EXPECT_FALSE(start(params));
    EXPECT_EQ(m_dialogs.texts(), QStringList { insa::signin::refusedMessage() });
    EXPECT_EQ(m_startup->mainWindow(), nullptr);
}

} // namespace
