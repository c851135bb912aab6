/*
 * Covers the start of the data module: reading the start parameters, fetching and deciphering the
 * database password, connecting, and telling the user when a step fails. The start tests run
 * against settings files in a temporary directory and collect the messages through
 * ScriptedDialogs. DataModuleCreate also fills the globals SessionEmpNo, SessionUserName and
 * ExeDir, which outlive a single module object. The last test skips the start and lends the module
 * an open connection.
 */
#include "framework/lib/DataModule.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/OwnerOnlyFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString TooMany
    = QStringLiteral("현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.");
const QString Standalone
    = QStringLiteral("이 프로그램은 단독으로 실행되지 않습니다.\r메인 프로그램(Tavo.exe)으로 실행하십시오.");

TEST(DataModule, ConnectionErrorTexts)
{
    using insa::db::DbError;
    // The first error has 18 as both code and text. The second carries the code 600 and only its
    // text names ORA-00019, yet it gives the same message, so the text is enough without a
    // matching code. Other errors get the general message with the database text appended.
    EXPECT_EQ(ConnectErrorText(DbError(18, QStringLiteral("ORA-00018: maximum number of sessions exceeded"))), TooMany);
    EXPECT_EQ(ConnectErrorText(DbError(600, QStringLiteral("ORA-00019: maximum number of session licenses exceeded"))),
        TooMany);
    EXPECT_EQ(ConnectErrorText(DbError(1017, QStringLiteral("ORA-01017: invalid username/password"))),
        QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\rORA-01017: invalid username/password"));
}

// The order of the members matters. The umask is set before any file is created, and the module is
// destroyed first, while the dialogs and the directory it works with still exist.
class DataModuleStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile ini(m_dir.filePath(QStringLiteral("dbconnections.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DEMO]\nDriver=sqlite\nDatabase=demo.db\n[PG]\nDriver=postgres\nHost=127.0.0.1\nPort=1\nDatabase="
                  "x\nConnectTimeout=1\n");
    }
    // The temporary QSettings writes its file when it is destroyed at the end of the statement, so
    // CVUpdate.ini is on disk when this returns.
    void writePass(const QString &pass)
    {
        QSettings(m_dir.filePath(QStringLiteral("CVUpdate.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("PROGRAM/PASS"), pass);
    }
    // The settings files hold secrets: written owner-only, as the launcher writes them.
    insa::files::OwnerOnlyUmask m_ownerOnly;
    QTemporaryDir m_dir;
    insa::test::ScriptedDialogs m_dialogs;
    TfrmZZD000 m_dm;
};

TEST_F(DataModuleStart, WrongParameterCountGivesTheStandaloneMessage)
{
    // Exactly four parameters are expected, so one too few and one too many are tried.
    for (const QStringList &params :
        { QStringList { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001") },
            QStringList { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001"),
                QStringLiteral("관리자"), QStringLiteral("x") } }) {
        m_dialogs.clear();
        // A separate module for each case, so that a termination request from the first cannot
        // satisfy the check in the second.
        TfrmZZD000 dm;
        dm.DataModuleCreate(params, m_dir.path());
        EXPECT_EQ(m_dialogs.texts(), QStringList { Standalone });
        EXPECT_TRUE(dm.terminateRequested());
        EXPECT_FALSE(dm.dbsDB().isOpen());
        // The employee number is taken from the third parameter even though the start is refused.
        EXPECT_EQ(SessionEmpNo, QStringLiteral("10000001"));
        // The directory is passed without a trailing slash; the module adds it, so file names can
        // be appended to ExeDir directly.
        EXPECT_TRUE(ExeDir.endsWith(QLatin1Char('/')));
    }
}

TEST_F(DataModuleStart, FourParametersConnectAndSetTheSession)
{
    // In order: the section of dbconnections.ini, the database user, the employee number and the
    // user's name.
    m_dm.DataModuleCreate(
        { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("10000001"), QStringLiteral("관리자") },
        m_dir.path());
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_dm.dbsDB().isOpen());
    EXPECT_FALSE(m_dm.terminateRequested());
    EXPECT_EQ(SessionEmpNo, QStringLiteral("10000001"));
    EXPECT_EQ(SessionUserName, QStringLiteral("관리자"));
    // No PASS: no password (the user name is never taken for one).
    EXPECT_EQ(m_dm.param(QStringLiteral("PASSWORD")), QString());
    // Runs a statement to show that the query object is tied to the opened connection, which
    // isOpen alone would not prove.
    m_dm.qryQuery().exec(QStringLiteral("SELECT 1 AS ONE"));
    EXPECT_TRUE(m_dm.qryQuery().next());
    m_dm.DisconnectDB();
    EXPECT_FALSE(m_dm.dbsDB().isOpen());
}

TEST_F(DataModuleStart, PassIsDecipheredWithTheSettingsKeys)
{
    QSettings security(SecuritySettingsFile(m_dir.path()), QSettings::IniFormat);
    security.setValue(QStringLiteral("Cipher/StartKey"), 41957);
    QStringList offsets;
    // Descending offsets, joined into one string. QSettings puts a string with commas in quotes,
    // so the loader meets a quoted list here and has to accept that form too.
    for (int i = 32; i >= 1; --i)
        offsets << QString::number(i);
    security.setValue(QStringLiteral("Cipher/Offsets"), offsets.join(QLatin1Char(',')));
    // QSettings may delay writing, and LoadCipherKeys opens the file by its path, so the keys must
    // reach the disk first.
    security.sync();
    const CipherKeys keys = LoadCipherKeys(SecuritySettingsFile(m_dir.path()));
    writePass(EncipherText(QStringLiteral("db-secret"), 41957, keys.offsets));
    // DataModuleCreate is not called here, so the test sets what it would have set. GetDBPassword
    // takes no path and finds the settings through ExeDir.
    ExeDir = m_dir.path() + QLatin1Char('/');
    m_dm.setParam(QStringLiteral("USER_NAME"), QStringLiteral("hxuser"));
    EXPECT_EQ(m_dm.GetDBPassword(), QStringLiteral("db-secret"));
}

// An unusable password ends the start with a single message; no connection is tried with an empty
// or raw value instead.
TEST_F(DataModuleStart, PassThatIsNotHexadecimalStopsBeforeConnecting)
{
    writePass(QStringLiteral("not-hex"));
    m_dm.DataModuleCreate(
        { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("1"), QStringLiteral("n") }, m_dir.path());
    EXPECT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_FALSE(m_dm.dbsDB().isOpen());
}

TEST_F(DataModuleStart, PassFileThatOthersCanReadStopsBeforeConnecting)
{
    writePass(QStringLiteral("44302F2C"));
    const QString path = m_dir.filePath(QStringLiteral("CVUpdate.ini"));
    // The fixture's umask creates the file for the owner only, so the read bits have to be added
    // explicitly.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    m_dm.DataModuleCreate(
        { QStringLiteral("DEMO"), QStringLiteral("hxuser"), QStringLiteral("1"), QStringLiteral("n") }, m_dir.path());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    // The message must contain the complete command with the path, so that the user can correct
    // the mode from the text alone.
    EXPECT_TRUE(m_dialogs.texts().first().contains(QStringLiteral("chmod 600 ") + path));
    EXPECT_FALSE(m_dm.dbsDB().isOpen());
}

TEST_F(DataModuleStart, RefusedConnectionShowsTheGenericText)
{
    // dbconnections.ini has no section of this name. Only the fixed beginning of the message is
    // compared, because the detail after it depends on the error.
    m_dm.DataModuleCreate(
        { QStringLiteral("NOSUCH"), QStringLiteral("hxuser"), QStringLiteral("1"), QStringLiteral("n") }, m_dir.path());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(
        m_dialogs.texts().first().startsWith(QStringLiteral("데이터베이스와 연결할 수 없습니다.\r\r에러내용:\r")));
    // A later attempt reports failure through its return value and does not throw.
    EXPECT_FALSE(m_dm.ConnectDB());
}

class DataModuleDb : public insa::test::DbTest
{
};

TEST_F(DataModuleDb, BorrowedConnectionServesTheQueries)
{
    TfrmZZD000 dm;
    // With a borrowed connection ConnectDB succeeds without start parameters, settings files or a
    // password.
    dm.borrowConnection(db());
    EXPECT_TRUE(dm.ConnectDB());
    dm.qryQuery().prepare(QStringLiteral("SELECT COUNT(*) AS N FROM ZA010MS WHERE EMP_NO = :pEMP_NO"));
    // The name is bound without the colon that marks it in the statement.
    dm.qryQuery().bind(QStringLiteral("pEMP_NO"), QStringLiteral("10000001"));
    dm.qryQuery().exec();
    // COUNT(*) returns one row even when nothing matches, so next() is true and the count itself
    // is 0.
    ASSERT_TRUE(dm.qryQuery().next());
    EXPECT_EQ(dm.qryQuery().int64(0), 0);
}

} // namespace
