#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "app/launcher/TfrmLauncher.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/SignInPipe.h"
#include "framework/lib/SignInToken.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/Startup.h"
#include "framework/shell/TfrmQ0Main.h"
#include "platform/db/DbError.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>

namespace {

using namespace insa;

// The demo users whose menus are walked: HR, a team leader and an ordinary employee (who gets the
// self-service pay statement and year-end screens).
const QString Hr = QStringLiteral("10000002");
const QString Team = QStringLiteral("10000003");
const QString Staff = QStringLiteral("10190001");
const QString StaffPassword = QStringLiteral("insa-staff");

// This process's role prefix: roles belong to the whole server, schemas to one test process.
QString prefix()
{
    static const QString p = QStringLiteral("t%1_").arg(QCoreApplication::applicationPid());
    return p;
}

QString roleOf(const QString &empNo)
{
    return db::roles::userRoleName(prefix(), empNo);
}

// The demo company on PostgreSQL with user roles switched on, the personal-data key loaded into
// the server and the demo users' passwords; shared by the tests of this process.
class RolesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!test::testingPostgres())
            return;
        try {
            s_admin = test::openTestDatabase().release();
            launcher::prepareDatabase(*s_admin, QStringLiteral(INSA_SEED_DIR));
            db::roles::storeServerKey(*s_admin, *db::PersonalDataKey::fromFile(test::testKeyFile()));
            launcher::createDemoRoles(*s_admin, prefix());
            s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                            " VALUES ('10190001', '조지호', 'Y', 'N')"));
            s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                            " ('10190001', 'INSA', 'QDS170', 'Y'), ('10190001', 'INSA', 'QEI110', 'Y'),"
                                            " ('10190001', 'INSA', 'QEI120', 'Y')"));
            db::roles::setUserPassword(*s_admin, Staff, StaffPassword);
        } catch (const db::DbError &e) {
            s_error = e.message();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_admin;
        s_admin = nullptr;
    }
    void SetUp() override
    {
        if (!test::testingPostgres())
            GTEST_SKIP() << "the users' own roles are a PostgreSQL matter";
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
        ASSERT_NE(s_admin, nullptr);
    }

    static QString passwordOf(const QString &empNo)
    {
        for (const auto &[no, password] : launcher::demoSignIns())
            if (no == empNo)
                return password;
        return empNo == Staff ? StaffPassword : QString();
    }
    static db::ConnectionConfig userConfig(const QString &empNo, const QString &password)
    {
        db::ConnectionConfig c = s_admin->config();
        c.keyFile.clear();
        c.user = roleOf(empNo);
        c.password = password;
        return c;
    }
    static std::unique_ptr<db::Connection> signIn(const QString &empNo, const QString &password)
    {
        return std::make_unique<db::Connection>(userConfig(empNo, password));
    }
    static std::unique_ptr<db::Connection> signIn(const QString &empNo) { return signIn(empNo, passwordOf(empNo)); }

    // The error of a statement, empty when it runs.
    static QString failure(db::Connection &c, const QString &sql)
    {
        try {
            db::Query q(c, sql);
            q.exec();
            while (q.next()) { }
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }
    static QString scalar(db::Connection &c, const QString &sql, const QString &empNo = QString())
    {
        if (!sql.contains(QLatin1String(":pEMP_NO")))
            return db::Query::scalar(c, sql);
        return db::Query::scalar(c, sql, { { QStringLiteral("pEMP_NO"), empNo } });
    }

    // A program folder whose aliases PGT and ORAHX name the test database.
    static void writeSettings(const QString &dir)
    {
        const db::ConnectionConfig &c = s_admin->config();
        QFile ini(QDir(dir).filePath(QStringLiteral("dbconnections.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner));
        for (const char *alias : { "PGT", "ORAHX" })
            ini.write(QStringLiteral("[%1]\nDriver=postgres\nHost=%2\nPort=%3\nDatabase=%4\nSslMode=%5\n"
                                     "SslRootCert=%6\nSchema=%7\nRolePrefix=%8\n\n")
                          .arg(QLatin1String(alias), c.host)
                          .arg(c.port)
                          .arg(c.database, c.sslMode, c.sslRootCert, c.schema, prefix())
                          .toUtf8());
        QFile launcherIni(QDir(dir).filePath(QStringLiteral("insa-launcher.ini")));
        ASSERT_TRUE(launcherIni.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner));
        launcherIni.write("[Database]\nAlias=PGT\n[Program]\nPath=insa\n");
    }

    static db::Connection *s_admin;
    static QString s_error;
};

db::Connection *RolesTest::s_admin = nullptr;
QString RolesTest::s_error;

// A role name is the prefix and the employee number, and nothing that could leave the name.
TEST(UserRoleName, TakesOnlyPlainEmployeeNumbersAndPrefixes)
{
    const struct
    {
        const char *prefix;
        const char *empNo;
        const char *role; // "" where none may be made
    } cases[] = {
        { "insa_", "10000001", "insa_10000001" },
        { "t123_", "L0012", "t123_L0012" },
        { "insa_", "", "" },
        { "insa_", "1000'0003", "" },
        { "insa_", "10000001\"", "" },
        { "insa_", "1000 0001", "" },
        { "insa_", "10000001;", "" },
        { "Insa_", "10000001", "" },
        { "insa", "10000001", "" },
        { "1nsa_", "10000001", "" },
        { "insa\"_", "10000001", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            db::roles::userRoleName(QString::fromUtf8(c.prefix), QString::fromUtf8(c.empNo)), QString::fromUtf8(c.role))
            << c.prefix << " " << c.empNo;
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("dbconnections.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Shared]\nDriver=postgres\nRolePrefix=site_\n[Other]\nDriver=postgres\n");
    ini.close();
    EXPECT_EQ(db::roles::rolePrefixOfAlias(ini.fileName(), QStringLiteral("SHARED")), QStringLiteral("site_"));
    EXPECT_EQ(db::roles::rolePrefixOfAlias(ini.fileName(), QStringLiteral("Other")), QStringLiteral("insa_"));
}

TEST(SignInHandOver, CarriesThePasswordAndNothingElse)
{
    for (const QString &password :
        { QStringLiteral("insa-team"), QStringLiteral("비밀 번호\t=;'\""), QStringLiteral("a\nb") }) {
        EXPECT_EQ(signin::decodeSignIn(signin::encodeSignIn(password)), std::optional<QString>(password));
    }
    const struct
    {
        const char *name;
        QByteArray text;
    } refused[] = {
        { "nothing", QByteArray() },
        { "a token file's text", QByteArrayLiteral("EmpNo=10000001\nAlias=INSA\nUser=HXUSER\n") },
        { "an empty password", QByteArrayLiteral("insa-signin 1\n\n") },
        { "no line end", QByteArrayLiteral("insa-signin 1\naW5zYQ==") },
        { "two lines", QByteArrayLiteral("insa-signin 1\naW5zYQ==\naW5zYQ==\n") },
        { "not base64", QByteArrayLiteral("insa-signin 1\ninsa-team!\n") },
        { "another version", QByteArrayLiteral("insa-signin 2\naW5zYQ==\n") },
    };
    for (const auto &c : refused)
        EXPECT_FALSE(signin::decodeSignIn(c.text).has_value()) << c.name;
}

// The launcher's hand-over reaches the started program's standard input whole; a program started
// from a terminal or with a file as input reads none.
TEST(SignInHandOver, ReachesTheProgramThroughAPipe)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("received"));
    const QByteArray input = signin::encodeSignIn(QStringLiteral("insa-team"));
    qint64 pid = 0;
    ASSERT_TRUE(signin::startWithInput(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("cat > '%1'.part && mv '%1'.part '%1'").arg(out) }, dir.path(), input,
        &pid));
    for (int i = 0; i < 500 && !QFile::exists(out); ++i)
        QThread::msleep(10);
    QFile received(out);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), input);

    QFile file(dir.filePath(QStringLiteral("input")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(input);
    file.seek(0);
    EXPECT_TRUE(signin::readHandOver(file.handle()).isEmpty());
}

// A role without the pay right reads his own rows of the pay tables or none, writes none of them,
// and never reads a password hash or the server's key; HR reads every row.
TEST_F(RolesTest, PayTablesShowTheirRowsByRight)
{
    const QString everyone = scalar(*s_admin, QStringLiteral("SELECT COUNT(DISTINCT EMP_NO) FROM QD110MS"));
    ASSERT_GT(everyone.toInt(), 1);
    ASSERT_GT(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE EMP_NO = :pEMP_NO"), Staff).toInt(), 0);
    const struct
    {
        QString empNo;
        QString distinct; // distinct employees of QD110MS seen
        QString others; // rows of other employees seen
    } cases[] = {
        { Hr, everyone, QString() },
        { Team, QString(), QStringLiteral("0") },
        { Staff, QStringLiteral("1"), QStringLiteral("0") },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.empNo);
        if (!c.distinct.isEmpty()) {
            EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(DISTINCT EMP_NO) FROM QD110MS")), c.distinct)
                << c.empNo.toStdString();
        }
        if (c.others.isEmpty())
            continue;
        for (const char *table : { "QD110MS", "QD111DT", "QD040MS", "QD070MS", "QE020MS", "QC040MS" }) {
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO <> :pEMP_NO").arg(QLatin1String(table)),
                          c.empNo),
                c.others)
                << c.empNo.toStdString() << " " << table;
        }
    }

    auto staff = signIn(Staff);
    for (const char *sql : { "UPDATE QD110MS SET PAY_REAL_AMT = 0 WHERE EMP_NO = '10190001'",
             "DELETE FROM QD111DT WHERE EMP_NO = '10190001'", "SELECT PASSWORD_HASH FROM ZA010MS",
             "SELECT * FROM ZZ_PD_KEY", "SELECT insa_pd_key()", "SELECT insa_pd_reveal('P1$x')",
             "SELECT insa_set_user_password('10190001', 'x')", "UPDATE ZZ_DB_ROLES SET ROLE_PREFIX = 'x_'" })
        EXPECT_TRUE(failure(*staff, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
    EXPECT_EQ(failure(*staff, QStringLiteral("SELECT EMP_NO, EMP_NAME, USE_YN FROM ZA010MS")), QString());
    EXPECT_EQ(
        failure(*staff, QStringLiteral("UPDATE QD040MS SET PAY_PW = PAY_PW WHERE EMP_NO = '10190001'")), QString());
}

// The rate and figure tables are read by everyone and written by the groups that keep them; the
// labourers' and part-timers' pay is the labour and pay groups', read by HR, and of the wage rows,
// staff, contracts and work days everyone reads only what carries no pay.
TEST_F(RolesTest, RateTablesAndLabourerPayByGroup)
{
    // A user in one group only, beside everyone's.
    const struct
    {
        const char *empNo;
        const char *group;
    } members[] = {
        { "77000011", "labour" },
        { "77000012", "facilities" },
        { "77000013", "settlement" },
        { "77000014", "pay" },
        { "77000015", "hr" },
    };
    for (const auto &m : members) {
        s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                        " VALUES ('%1', '시험', 'Y', 'N')")
                             .arg(QLatin1String(m.empNo)));
        db::roles::setUserPassword(*s_admin, QLatin1String(m.empNo), QStringLiteral("group-pass"));
        s_admin->execute(QStringLiteral("GRANT \"%1grp_%2\" TO \"%3\"")
                             .arg(prefix(), QLatin1String(m.group), roleOf(QLatin1String(m.empNo))));
    }
    const QString labour = QStringLiteral("77000011");
    const QString facilities = QStringLiteral("77000012");
    const QString settlement = QStringLiteral("77000013");
    const QString pay = QStringLiteral("77000014");
    const QString hr = QStringLiteral("77000015");
    const struct
    {
        QString user;
        const char *sql;
        bool allowed;
    } cases[] = {
        // Rates and figures: everyone reads, only their keepers write.
        { Staff, "SELECT COUNT(*) FROM QH020MS", true },
        { Staff, "SELECT COUNT(*) FROM QH011MS", true },
        { Team, "SELECT COUNT(*) FROM QD010MS", true },
        { Staff, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", false },
        { Team, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QH027MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD020MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD100MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD090MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QE050MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { labour, "DELETE FROM QH022MS WHERE 1 = 0", false },
        { pay, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", true },
        { pay, "DELETE FROM QH011MS WHERE 1 = 0", true },
        { pay, "DELETE FROM QD010MS WHERE 1 = 0", true },
        { pay, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { settlement, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", true },
        { settlement, "DELETE FROM QH027MS WHERE 1 = 0", true },
        { settlement, "DELETE FROM QE050MS WHERE 1 = 0", true },
        { settlement, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QC030MS WHERE 1 = 0", true },
        { facilities, "DELETE FROM QI300MS WHERE 1 = 0", true },
        { facilities, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { Hr, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", true },
        // The program's other tables stay everyone's.
        { Team, "DELETE FROM QG100MS WHERE 1 = 0", true },
        { Staff, "DELETE FROM QG106MS WHERE 1 = 0", true },
        // Labourers' and part-timers' pay.
        { Staff, "SELECT COUNT(*) FROM QG120MS", false },
        { Team, "SELECT COUNT(*) FROM QG121DT", false },
        { Team, "SELECT COUNT(*) FROM QG180MS", false },
        { Staff, "SELECT COUNT(*) FROM QG200MS", false },
        { Team, "SELECT COUNT(*) FROM QG130MS", false },
        { Staff, "SELECT COUNT(*) FROM QK030MS", false },
        { Team, "SELECT COUNT(*) FROM QK021DT", true },
        { Team, "DELETE FROM QK021DT WHERE 1 = 0", false },
        { Staff, "SELECT COUNT(*) FROM QE030MS", false },
        { Team, "SELECT DAY_COST FROM QG060MS", false },
        { Team, "SELECT BANK_ACCT_NO FROM QG060MS", false },
        { Team, "SELECT LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT FROM QG060MS", true },
        { Staff, "SELECT COUNT(*) FROM QG060MS", true },
        { Staff, "SELECT PART_BANK_ACCT_NO FROM QK010MS", false },
        { Staff, "SELECT PART_NO, PART_K_NAME, PART_MOBI FROM QK010MS", true },
        { Staff, "SELECT WORK_TIME_PAY FROM QK020MS", false },
        { Staff, "SELECT PART_NO, WORK_FROM_DATE, WORK_TO_DATE FROM QK020MS", true },
        { Team, "DELETE FROM QG060MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QK010MS WHERE 1 = 0", false },
        { labour, "SELECT COUNT(*) FROM QG120MS", true },
        { labour, "SELECT DAY_COST, BANK_ACCT_NO FROM QG060MS", true },
        { labour, "SELECT COUNT(*) FROM QG210MS", true },
        { labour, "DELETE FROM QG120MS WHERE 1 = 0", true },
        { labour, "DELETE FROM QG124DT WHERE 1 = 0", true },
        { labour, "DELETE FROM QK030MS WHERE 1 = 0", true },
        { labour, "UPDATE QK010MS SET U_IP = NULL WHERE 1 = 0", true },
        { labour, "SELECT COUNT(*) FROM QE030MS", false },
        { pay, "SELECT COUNT(*) FROM QG120MS", true },
        { pay, "DELETE FROM QK020MS WHERE 1 = 0", true },
        { hr, "SELECT COUNT(*) FROM QG120MS", true },
        { hr, "SELECT COUNT(*) FROM QK030MS", true },
        { hr, "SELECT TIME_COST FROM QG060MS", true },
        { hr, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QG124DT WHERE 1 = 0", true },
        { facilities, "SELECT COUNT(*) FROM QG120MS", false },
        { facilities, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { settlement, "SELECT COUNT(*) FROM QE030MS", true },
        { settlement, "SELECT COUNT(*) FROM QG120MS", false },
        { Hr, "SELECT COUNT(*) FROM QG120MS", true },
        { Hr, "DELETE FROM QK030MS WHERE 1 = 0", true },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.user];
        if (!user)
            user = c.user.startsWith(QLatin1String("770000")) ? signIn(c.user, QStringLiteral("group-pass"))
                                                              : signIn(c.user);
        const QString error = failure(*user, QString::fromLatin1(c.sql));
        if (c.allowed)
            EXPECT_EQ(error, QString()) << c.user.toStdString() << ": " << c.sql;
        else
            EXPECT_TRUE(error.contains(QLatin1String("permission denied")))
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString();
    }
    // A member of the labour group reads no one else's staff pay.
    EXPECT_EQ(scalar(*users[labour], QStringLiteral("SELECT COUNT(*) FROM QD110MS")), QStringLiteral("0"));
    users.clear();
    for (const auto &m : members)
        s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(QLatin1String(m.empNo)));
}

// A personal value reads in full for HR and for its owner, masked for everyone else.
TEST_F(RolesTest, PersonalValuesAreMaskedForReadersWithoutTheRight)
{
    EXPECT_TRUE(db::roles::hasServerKey(*s_admin));
    const struct
    {
        QString reader;
        QString subject;
        QString shown;
    } cases[] = {
        { Hr, QStringLiteral("10000001"), QStringLiteral("8901211277959") },
        { Team, QStringLiteral("10000001"), QStringLiteral("890121-1******") },
        { Team, Team, QStringLiteral("7003051549156") },
        { Staff, Hr, QStringLiteral("711125-2******") },
        { Staff, Staff, QStringLiteral("8712121279603") },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.reader);
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT FN_ZA010MS_04(EMP_SOC_ID) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                      c.subject),
            c.shown)
            << c.reader.toStdString() << " reads " << c.subject.toStdString();
    }
    // The telephone number of another employee: its first third.
    auto team = signIn(Team);
    const QString phone
        = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_04(EMP_MOBIL_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
            QStringLiteral("10000001"));
    EXPECT_EQ(phone, QStringLiteral("010-9********"));
    // Protected by a user without a key file of his own, a value reads back for HR.
    const QString stored = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03('9001011234567')"));
    EXPECT_TRUE(stored.startsWith(QLatin1String("P1$")));
    auto hr = signIn(Hr);
    EXPECT_EQ(db::Query::scalar(*hr, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { QStringLiteral("pS"), stored } }),
        QStringLiteral("9001011234567"));
    // Another key is refused: the values protected under the stored one would no longer read.
    try {
        db::roles::storeServerKey(*s_admin, *db::PersonalDataKey::fromMaster(QByteArray(32, '\x5a')));
        ADD_FAILURE() << "another key was stored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20963);
    }
    db::roles::storeServerKey(*s_admin, *db::PersonalDataKey::fromFile(test::testKeyFile()));
}

// The user administration's rows make, rename and disable the roles; the rights decide the groups.
TEST_F(RolesTest, RolesFollowTheUserAdministration)
{
    auto role = [&](const QString &empNo) {
        return scalar(*s_admin,
            QStringLiteral("SELECT CASE WHEN rolcanlogin THEN 'login' ELSE 'nologin' END FROM pg_roles"
                           " WHERE rolname = :pEMP_NO"),
            roleOf(empNo));
    };
    auto inHr = [&](const QString &empNo) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT CASE WHEN pg_has_role(:pEMP_NO, insa_group_role('hr'), 'MEMBER')"
                                  " THEN 'Y' ELSE 'N' END"),
                   roleOf(empNo))
            == QLatin1String("Y");
    };
    auto canSignIn = [&](const QString &empNo, const QString &password) {
        try {
            signIn(empNo, password);
            return QString();
        } catch (const db::DbError &e) {
            return e.message();
        }
    };
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000001', '시험', 'Y', 'N')"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QStringLiteral("login"));
    EXPECT_FALSE(inHr(QStringLiteral("77000001")));
    // No password until the administration gives one: not even the employee number.
    EXPECT_FALSE(canSignIn(QStringLiteral("77000001"), QStringLiteral("77000001")).isEmpty());
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000001"), QStringLiteral("first-pass"));
    EXPECT_EQ(canSignIn(QStringLiteral("77000001"), QStringLiteral("first-pass")), QString());

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '77000001'"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QStringLiteral("nologin"));
    EXPECT_TRUE(
        canSignIn(QStringLiteral("77000001"), QStringLiteral("first-pass")).contains(QLatin1String("not permitted")));

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'Y', ADMIN_YN = 'Y', EMP_NO = '77000002'"
                                    " WHERE EMP_NO = '77000001'"));
    EXPECT_EQ(role(QStringLiteral("77000001")), QString());
    EXPECT_EQ(role(QStringLiteral("77000002")), QStringLiteral("login"));
    EXPECT_TRUE(inHr(QStringLiteral("77000002")));
    EXPECT_EQ(canSignIn(QStringLiteral("77000002"), QStringLiteral("first-pass")), QString());

    s_admin->execute(QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'N' WHERE EMP_NO = '77000002'"));
    EXPECT_FALSE(inHr(QStringLiteral("77000002")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000002'"));
    EXPECT_EQ(role(QStringLiteral("77000002")), QStringLiteral("nologin"));

    // The demo: HR is in the HR group, the team leader and the employee are not.
    EXPECT_TRUE(inHr(Hr));
    EXPECT_FALSE(inHr(Team));
    EXPECT_FALSE(inHr(Staff));
}

// A user changes his own password on the server, and only his own.
TEST_F(RolesTest, UsersChangeOnlyTheirOwnPassword)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000003', '시험', 'Y', 'N')"));
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000003"), QStringLiteral("first-pass"));
    {
        auto user = signIn(QStringLiteral("77000003"), QStringLiteral("first-pass"));
        EXPECT_EQ(launcher::changeSignInPassword(
                      *user, QStringLiteral("77000003"), QStringLiteral("second-pass"), QStringLiteral("second-pass")),
            QString());
        EXPECT_TRUE(failure(*user, QStringLiteral("SELECT insa_change_password('second-pass')"))
                        .contains(QLatin1String("ORA-20961")));
        const QString verifier = db::roles::scramVerifier(*user, QStringLiteral("taken-over"));
        EXPECT_TRUE(failure(*user, QStringLiteral("SELECT insa_set_user_password('10000002', '%1')").arg(verifier))
                        .contains(QLatin1String("permission denied")));
    }
    EXPECT_THROW(signIn(QStringLiteral("77000003"), QStringLiteral("first-pass")), db::DbError);
    EXPECT_NO_THROW(signIn(QStringLiteral("77000003"), QStringLiteral("second-pass")));
    EXPECT_NO_THROW(signIn(Hr));
    // A role that is not a user's changes nothing through the users' function.
    EXPECT_TRUE(failure(*s_admin,
        QStringLiteral("SELECT insa_change_password('%1')")
            .arg(db::roles::scramVerifier(*s_admin, QStringLiteral("x-pass"))))
                    .contains(QLatin1String("ORA-20960")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000003'"));
}

// The program starts only with the launcher's hand-over of the user's own password, as the
// user's own role: anything written by hand opens nothing.
TEST_F(RolesTest, OnlyTheServersSignInStartsTheProgram)
{
    registerProgramScreens();
    QTemporaryDir dir;
    writeSettings(dir.path());
    test::ScriptedDialogs dialogs;
    const QString teamPassword = passwordOf(Team);
    const struct
    {
        const char *name;
        QString dbUser;
        QString empNo;
        QByteArray handOver;
        bool issueToken;
    } refused[] = {
        { "no hand-over", roleOf(Team), Team, QByteArray(), false },
        { "a token written by hand", roleOf(Team), Team, QByteArray(), true },
        { "not a hand-over", roleOf(Team), Team, QByteArrayLiteral("EmpNo=10000003\n"), false },
        { "a wrong password", roleOf(Team), Team, signin::encodeSignIn(QStringLiteral("insa-wrong")), false },
        { "another's role", roleOf(Hr), Hr, signin::encodeSignIn(teamPassword), false },
        { "one's own role under another number", roleOf(Team), Hr, signin::encodeSignIn(teamPassword), false },
    };
    for (const auto &c : refused) {
        dialogs.clear();
        if (c.issueToken) {
            QString error;
            ASSERT_TRUE(signin::issueToken(dir.path(), QStringLiteral("PGT"), c.dbUser, c.empNo, &error));
        }
        Startup startup(dir.path());
        startup.setHandOverReader([&] { return c.handOver; });
        EXPECT_FALSE(startup.run({ QStringLiteral("PGT"), c.dbUser, c.empNo, QStringLiteral("x") })) << c.name;
        EXPECT_FALSE(dialogs.texts().isEmpty()) << c.name;
        EXPECT_TRUE(frmZZD000 == nullptr || !frmZZD000->dbsDB().isOpen()) << c.name;
        QFile::remove(signin::tokenFile(dir.path()));
    }

    dialogs.clear();
    Startup startup(dir.path());
    startup.setHandOverReader([&] { return signin::encodeSignIn(teamPassword); });
    ASSERT_TRUE(startup.run({ QStringLiteral("PGT"), roleOf(Team), Team, QStringLiteral("이팀장") }))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(db::Query::scalar(frmZZD000->dbsDB(), QStringLiteral("SELECT session_user")), roleOf(Team));
    ASSERT_TRUE(startup.mainWindow()->ORAHXConn().isOpen());
    EXPECT_EQ(
        db::Query::scalar(startup.mainWindow()->ORAHXConn(), QStringLiteral("SELECT session_user")), roleOf(Team));
}

// The launcher signs in as the employee's role and hands the password over on standard input:
// no password file, no token; a wrong password or unknown number starts nothing.
TEST_F(RolesTest, TheLauncherSignsInAsTheUsersRole)
{
    QTemporaryDir dir;
    writeSettings(dir.path());
    test::ScriptedDialogs dialogs;
    launcher::TfrmLauncher window(
        dir.path(), QStringLiteral("insa-roles-test-%1").arg(QCoreApplication::applicationPid()));
    QStringList arguments;
    QByteArray input;
    int starts = 0;
    window.setStarter([&](const QString &, const QStringList &args, const QString &, const QByteArray &in, qint64 *) {
        arguments = args;
        input = in;
        ++starts;
        return true;
    });
    const struct
    {
        QString empNo;
        QString password;
    } refused[] = {
        { Team, QStringLiteral("insa-wrong") },
        { QStringLiteral("99999999"), QStringLiteral("insa-team") },
        { QStringLiteral("10000009"), QStringLiteral("insa-gone") },
        { QStringLiteral("1000'0003"), QStringLiteral("insa-team") },
    };
    for (const auto &c : refused) {
        dialogs.clear();
        window.edtEmpNo->setText(c.empNo);
        window.edtPassword->setText(c.password);
        EXPECT_FALSE(window.signIn()) << c.empNo.toStdString();
        EXPECT_EQ(dialogs.texts(), QStringList { launcher::signInMessage(launcher::SignInResult::Refused) })
            << c.empNo.toStdString();
    }
    EXPECT_EQ(starts, 0);

    dialogs.clear();
    window.edtEmpNo->setText(Team);
    window.edtPassword->setText(passwordOf(Team));
    ASSERT_TRUE(window.signIn()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(arguments, (QStringList { QStringLiteral("PGT"), roleOf(Team), Team, QStringLiteral("이팀장") }));
    EXPECT_EQ(signin::decodeSignIn(input), std::optional<QString>(passwordOf(Team)));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("CVUpdate.ini"))));
    EXPECT_FALSE(QFile::exists(signin::tokenFile(dir.path())));
}

// Every screen of each user's menu opens and searches under the user's own role without a
// permission error: the menus decide which screens, so screens added later are walked too.
TEST_F(RolesTest, EveryMenuScreenWorksUnderTheUsersRole)
{
    registerProgramScreens();
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    for (const QString &empNo : { Hr, Team, Staff }) {
        auto user = signIn(empNo);
        TfrmZZD000 dm;
        dm.borrowConnection(*user);
        frmZZD000 = &dm;
        SessionEmpNo = empNo;
        LoadEmpInfo(QString());
        int walked = 0;
        {
            TfrmQ0Main main;
            main.ProgramCount = -1;
            main.resize(1024, 768);
            main.setProjectId(QStringLiteral("INSA"));
            main.BuildMenu();
            QList<QPair<QString, QString>> programs;
            for (QAction *menu : main.menuBar()->actions())
                if (menu->menu())
                    for (QAction *item : menu->menu()->actions())
                        if (!item->data().toString().isEmpty())
                            programs << qMakePair(item->text(), item->data().toString());
            EXPECT_FALSE(programs.isEmpty()) << empNo.toStdString();
            for (const auto &[caption, id] : programs) {
                dialogs.clear();
                const std::string at = empNo.toStdString() + " " + id.toStdString();
                if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
                    continue;
                main.OpenProgram(caption, id);
                QPointer<QWidget> screen = main.findProgram(id);
                QApplication::processEvents();
                if (screen) {
                    if (auto *form = qobject_cast<TfrmZQI020 *>(screen.data()); form && form->bbtSearch->isEnabled()) {
                        test::FormDriver driver(form);
                        driver.press(Qt::Key_F3);
                    }
                    QApplication::processEvents();
                    ++walked;
                }
                const QString shown = dialogs.texts().join(u' ');
                for (const char *sign : { "permission denied", "row-level security", "ORA-01031" })
                    EXPECT_FALSE(shown.contains(QLatin1String(sign))) << at << ": " << shown.toStdString();
                if (screen)
                    main.closeProgram(screen);
                QApplication::processEvents();
            }
        }
        EXPECT_GT(walked, 0) << empNo.toStdString();
        frmZZD000 = nullptr;
    }
}

// The employee's self-service pay statement shows his own pay under his role.
TEST_F(RolesTest, SelfServiceReadsTheUsersOwnPay)
{
    auto staff = signIn(Staff);
    const QString own = scalar(
        *s_admin, QStringLiteral("SELECT COALESCE(SUM(PAY_REAL_AMT), 0) FROM QD110MS WHERE EMP_NO = :pEMP_NO"), Staff);
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT COALESCE(SUM(PAY_REAL_AMT), 0) FROM QD110MS")), own);
    EXPECT_EQ(scalar(*staff,
                  QStringLiteral("SELECT COALESCE(SUM(PAY_REAL_AMT), 0) FROM QD110MS WHERE EMP_NO = :pEMP_NO"), Staff),
        own);
}

} // namespace
