#include "app/launcher/DemoDatabase.h"
#include "app/launcher/LauncherSettings.h"
#include "app/launcher/SignIn.h"
#include "app/launcher/TfrmLauncher.h"
#include "database/Database.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/payroll/PayRun.h"
#include "database/procs/personnel/rules/StaffListQuery.h"
#include "database/procs/settlement/DonationFiling.h"
#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "database/procs/settlement/HalfYearStatement.h"
#include "database/procs/settlement/MedicalFiling.h"
#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/SelfService.h"
#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearSatellites.h"
#include "framework/lib/Cipher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/LocalChannels.h"
#include "framework/lib/PasswordHash.h"
#include "framework/lib/SignInToken.h"
#include "framework/shell/Startup.h"
#include "framework/shell/TfrmQ0Main.h"
#include "platform/db/DbError.h"
#include "platform/db/OwnerOnlyFile.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using insa::launcher::SignInResult;

class SignInTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        insa::db::Query q(db(),
            QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN) "
                           "VALUES (:pEMP_NO, :pEMP_NAME, :pPASSWORD_HASH, :pUSE_YN)"));
        for (const auto &[no, name, active] : { std::tuple { "10000001", "관리자", "Y" },
                 std::tuple { "10000009", "퇴사자", "N" }, std::tuple { "10000005", "깨진해시", "Y" } }) {
            q.bind(QStringLiteral("pEMP_NO"), no).bind(QStringLiteral("pEMP_NAME"), name);
            // 10000005's stored hash is malformed: never a match, whatever the password.
            q.bind(QStringLiteral("pPASSWORD_HASH"),
                QString::fromLatin1(no) == QLatin1String("10000005")
                    ? QStringLiteral("pw-10000005")
                    : insa::security::hashPassword(QStringLiteral("pw-") + QString::fromLatin1(no), 1000));
            q.bind(QStringLiteral("pUSE_YN"), active);
            q.exec();
        }
    }
};

TEST_F(SignInTest, ChecksNumberAndPassword)
{
    const struct
    {
        const char *empNo;
        const char *password;
        SignInResult::Status status;
    } cases[] = { { "10000001", "pw-10000001", SignInResult::Ok }, { " 10000001 ", "pw-10000001", SignInResult::Ok },
        { "10000001", "wrong", SignInResult::Refused }, { "10000001", "", SignInResult::Refused },
        { "99999999", "pw-10000001", SignInResult::Refused }, { "", "", SignInResult::Refused },
        { "10000009", "pw-10000009", SignInResult::Inactive }, { "10000009", "wrong", SignInResult::Refused },
        { "10000005", "pw-10000005", SignInResult::Refused } };
    for (const auto &c : cases) {
        const SignInResult r
            = insa::launcher::checkSignIn(db(), QString::fromLatin1(c.empNo), QString::fromLatin1(c.password));
        EXPECT_EQ(r.status, c.status) << c.empNo << " / " << c.password;
        if (c.status == SignInResult::Ok) {
            EXPECT_EQ(r.name, QStringLiteral("관리자"));
        }
    }
    EXPECT_EQ(insa::launcher::signInMessage(SignInResult::Refused),
        QStringLiteral("사번 또는 비밀번호가 올바르지 않습니다."));
}

// Five wrong passwords in a row for one number lock it for ten minutes, on every workstation; the
// right password before that resets the count. Unknown numbers are limited alike.
TEST_F(SignInTest, FiveWrongPasswordsInARowLockTheNumberForTenMinutes)
{
    using insa::launcher::checkSignIn;
    const QString admin = QStringLiteral("10000001");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(checkSignIn(db(), admin, QStringLiteral("wrong")).status, SignInResult::Refused);
    EXPECT_EQ(checkSignIn(db(), admin, QStringLiteral("pw-10000001")).status, SignInResult::Ok);
    for (const QString &no : { admin, QStringLiteral("99999999") }) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(checkSignIn(db(), no, QStringLiteral("wrong")).status, SignInResult::Refused) << i;
    }
    const SignInResult locked = checkSignIn(db(), QStringLiteral(" 10000001 "), QStringLiteral("pw-10000001"));
    EXPECT_EQ(locked.status, SignInResult::Locked);
    const qint64 left = db().serverNow().secsTo(locked.lockedUntil);
    EXPECT_GT(left, 590);
    EXPECT_LE(left, 600);
    EXPECT_EQ(insa::launcher::signInMessage(locked),
        QString("비밀번호를 5회 연속 잘못 입력하여 10분 동안 입력할 수 없습니다.\r%1 이후에 다시 시도하십시오.")
            .arg(locked.lockedUntil.toString("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(checkSignIn(db(), QStringLiteral("99999999"), QStringLiteral("x")).status, SignInResult::Locked);
    EXPECT_EQ(
        checkSignIn(db(), QStringLiteral("10000009"), QStringLiteral("pw-10000009")).status, SignInResult::Inactive);
    if (onPostgres()) {
        auto other = insa::test::openSecondConnection(db());
        EXPECT_EQ(checkSignIn(*other, admin, QStringLiteral("pw-10000001")).status, SignInResult::Locked);
    }
    // Ten minutes later.
    exec(QStringLiteral("UPDATE ZX960MS SET LOCKED_UNTIL = '2000-01-01 00:00:00'"));
    EXPECT_EQ(checkSignIn(db(), admin, QStringLiteral("pw-10000001")).status, SignInResult::Ok);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZX960MS WHERE EMP_NO = '10000001'")), "0");
}

class LauncherTest : public SignInTest
{
protected:
    // The settings files hold secrets: written owner-only, as the demo settings script does.
    insa::files::OwnerOnlyUmask m_ownerOnly;
    void SetUp() override
    {
        SignInTest::SetUp();
        {
            QSettings security(SecuritySettingsFile(m_dir.path()), QSettings::IniFormat);
            security.setValue(QStringLiteral("Cipher/StartKey"), 41957);
            QStringList offsets;
            for (int i = 0; i < 32; ++i)
                offsets << QString::number((i * 7) % 32 + 1);
            security.setValue(QStringLiteral("Cipher/Offsets"), offsets.join(QLatin1Char(',')));
        }
        setLauncherPassword(
            insa::launcher::LauncherSettings::encipherPassword(m_dir.path(), QStringLiteral("db-secret")));
    }
    void setLauncherPassword(const QString &stored)
    {
        QSettings launcher(m_dir.filePath(QStringLiteral("insa-launcher.ini")), QSettings::IniFormat);
        launcher.setValue(QStringLiteral("Database/Alias"), QStringLiteral("INSA"));
        launcher.setValue(QStringLiteral("Database/User"), QStringLiteral("hxuser"));
        launcher.setValue(QStringLiteral("Database/Password"), stored);
    }
    static int modeOf(const QString &path)
    {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    QTemporaryDir m_dir;
    insa::test::ScriptedDialogs m_dialogs;
};

TEST_F(LauncherTest, SignInHandsThePasswordOverAndStartsTheProgram)
{
    const QString channel = QStringLiteral("insa-test-launcher-app-%1").arg(QCoreApplication::applicationPid());
    insa::launcher::TfrmLauncher launcher(m_dir.path(), channel);
    launcher.setConnection(&db());
    QStringList started;
    launcher.setStarter(
        [&](const QString &program, const QStringList &args, const QString &, const QByteArray &, qint64 *) {
            started = QStringList { program } + args;
            return true;
        });

    launcher.edtEmpNo->setText(QStringLiteral("10000001"));
    launcher.edtPassword->setText(QStringLiteral("wrong"));
    EXPECT_FALSE(launcher.signIn());
    EXPECT_EQ(m_dialogs.texts(), QStringList { QStringLiteral("사번 또는 비밀번호가 올바르지 않습니다.") });
    EXPECT_TRUE(started.isEmpty());

    launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
    ASSERT_TRUE(launcher.signIn());
    EXPECT_TRUE(launcher.edtPassword->text().isEmpty());
    EXPECT_EQ(started.mid(1),
        (QStringList {
            QStringLiteral("INSA"), QStringLiteral("hxuser"), QStringLiteral("10000001"), QStringLiteral("관리자") }));
    EXPECT_TRUE(started.first().endsWith(QLatin1String("/insa")));
    // The sign-in token for those parameters, owner-only from the start like CVUpdate.ini.
    EXPECT_EQ(modeOf(insa::signin::tokenFile(m_dir.path())), 0600);
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("CVUpdate.ini"))), 0600);

    // The program reads back the password the launcher wrote.
    const QString pass = QSettings(m_dir.filePath(QStringLiteral("CVUpdate.ini")), QSettings::IniFormat)
                             .value(QStringLiteral("PROGRAM/PASS"))
                             .toString();
    EXPECT_FALSE(pass.contains(QLatin1String("db-secret")));
    EXPECT_EQ(
        QFile::permissions(m_dir.filePath(QStringLiteral("CVUpdate.ini"))) & (QFile::ReadOther | QFile::ReadGroup), 0);
    TfrmZZD000 dm;
    ExeDir = m_dir.path() + QLatin1Char('/');
    dm.setParam(QStringLiteral("USER_NAME"), QStringLiteral("hxuser"));
    EXPECT_EQ(dm.GetDBPassword(), QStringLiteral("db-secret"));

    // The program's notice makes the launcher ready again.
    EXPECT_TRUE(launcher.programRunning());
    EXPECT_TRUE(insa::channels::send(channel, insa::channels::MainClosed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.programRunning(); }, 2000));
}

// In the served session the launcher ends with the program: after the notice it closes once the
// program's process has ended (a screen that refused to close keeps the program, and the
// session, running); otherwise it offers the sign-in again.
// A login whose password is still the employee number, as a labourer's login is created, sets a
// new password before the program starts.
TEST_F(LauncherTest, APasswordThatIsTheNumberIsReplacedBeforeTheProgramStarts)
{
    const QString no = QStringLiteral("16250001");
    insa::db::Query add(db(),
        QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN) VALUES (:pNO, '근로자', :pHASH, "
                       "'Y')"));
    add.bind(QStringLiteral("pNO"), no).bind(QStringLiteral("pHASH"), insa::security::hashPassword(no, 1000)).exec();
    insa::launcher::TfrmLauncher launcher(
        m_dir.path(), QStringLiteral("insa-test-launcher-first-%1").arg(QCoreApplication::applicationPid()));
    launcher.setConnection(&db());
    bool started = false;
    launcher.setStarter([&](const QString &, const QStringList &, const QString &, const QByteArray &, qint64 *) {
        started = true;
        return true;
    });
    const struct
    {
        const char *password;
        const char *confirmation;
        int answer;
        const char *message; // "" when the program starts
    } cases[] = {
        { "", "", QDialog::Rejected, "처음 로그인할 때는 비밀번호를 바꾸어야 합니다." },
        { "", "", QDialog::Accepted, "새 비밀번호를 입력하세요." },
        { "abcdefgh9", "abcdefgh9", QDialog::Accepted, "비밀번호는 10자 이상이어야 합니다." },
        { "16250001", "16250001", QDialog::Accepted, "사번과 같은 비밀번호는 쓸 수 없습니다." },
        { "새비밀번호를바꿉니다1", "새비밀번호를바꿉니다2", QDialog::Accepted,
            "새 비밀번호와 확인이 일치하지 않습니다." },
        { "새비밀번호를바꿉니다1", "새비밀번호를바꿉니다1", QDialog::Accepted, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        m_dialogs.clear();
        bool asked = false;
        m_dialogs.answerDialog([&](QDialog &d) {
            asked = d.objectName() == QLatin1String("dlgNewPassword");
            d.findChild<QLineEdit *>(QStringLiteral("edtNewPassword"))->setText(QString::fromUtf8(c.password));
            d.findChild<QLineEdit *>(QStringLiteral("edtConfirmPassword"))->setText(QString::fromUtf8(c.confirmation));
            return c.answer;
        });
        launcher.edtEmpNo->setText(no);
        launcher.edtPassword->setText(no);
        EXPECT_EQ(launcher.signIn(), !*c.message);
        EXPECT_TRUE(asked);
        EXPECT_EQ(started, !*c.message);
        EXPECT_EQ(m_dialogs.texts(), *c.message ? QStringList { QString::fromUtf8(c.message) } : QStringList());
    }
    EXPECT_EQ(insa::launcher::checkSignIn(db(), no, no).status, SignInResult::Refused);
    const SignInResult changed = insa::launcher::checkSignIn(db(), no, QStringLiteral("새비밀번호를바꿉니다1"));
    EXPECT_EQ(changed.status, SignInResult::Ok);
    EXPECT_FALSE(changed.mustChangePassword);
}

// Whether a widget was closed (a hidden one too).
struct CloseWatch : QObject
{
    explicit CloseWatch(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        closed = closed || e->type() == QEvent::Close;
        return false;
    }
    bool closed = false;
};

TEST_F(LauncherTest, ClosesWithTheProgramWhenAsked)
{
    const QString channel = QStringLiteral("insa-test-launcher-close-%1").arg(QCoreApplication::applicationPid());
    for (const bool closeWithProgram : { false, true }) {
        insa::launcher::TfrmLauncher launcher(m_dir.path(), channel);
        launcher.setConnection(&db());
        // The "program": a process that ends a little after the notice.
        launcher.setStarter([](const QString &, const QStringList &, const QString &, const QByteArray &, qint64 *pid) {
            return QProcess::startDetached(QStringLiteral("sleep"), { QStringLiteral("1.5") }, QString(), pid);
        });
        launcher.setCloseWithProgram(closeWithProgram);
        CloseWatch closed(&launcher);
        launcher.show();
        launcher.edtEmpNo->setText(QStringLiteral("10000001"));
        launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
        ASSERT_TRUE(launcher.signIn());
        EXPECT_FALSE(launcher.isVisible()); // the sign-in window is hidden while the program runs
        EXPECT_TRUE(insa::channels::send(channel, insa::channels::MainClosed));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.programRunning(); }, 2000));
        // The program's process still runs: nothing comes back yet.
        EXPECT_FALSE(launcher.isVisible());
        EXPECT_FALSE(launcher.btnSignIn->isEnabled());
        EXPECT_FALSE(closed.closed);
        if (closeWithProgram) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return closed.closed; }, 5000));
            EXPECT_FALSE(launcher.isVisible());
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return launcher.isVisible(); }, 5000));
            EXPECT_TRUE(launcher.btnSignIn->isEnabled());
            EXPECT_FALSE(closed.closed);
        }
    }
}

// Two sessions of one account (two desktops, two served sessions) each have a launcher channel of
// their own, named by the session's display: the notice of one session's program reaches its own
// launcher only.
TEST_F(LauncherTest, TheLauncherChannelIsNamedPerSession)
{
    const struct
    {
        const char *display;
        const char *wayland;
        const char *session;
    } displays[] = { { ":151", nullptr, "_151" }, { "localhost:10.0", "wayland-0", "localhost_10_0" },
        { nullptr, "wayland-1", "wayland_1" }, { nullptr, nullptr, "" } };
    const QByteArray savedDisplay = qgetenv("DISPLAY"), savedWayland = qgetenv("WAYLAND_DISPLAY");
    for (const auto &d : displays) {
        d.display ? qputenv("DISPLAY", d.display) : qunsetenv("DISPLAY");
        d.wayland ? qputenv("WAYLAND_DISPLAY", d.wayland) : qunsetenv("WAYLAND_DISPLAY");
        EXPECT_EQ(insa::channels::sessionKey(), QLatin1String(d.session)) << d.session;
        EXPECT_EQ(insa::channels::launcherServerName(),
            QStringLiteral("Tfrm_0Main-%1").arg(::getuid())
                + (*d.session ? u'-' + QLatin1String(d.session) : QString()));
    }
    savedDisplay.isNull() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", savedDisplay);
    savedWayland.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", savedWayland);
    EXPECT_NE(insa::channels::programServerName(QStringLiteral("_151")),
        insa::channels::programServerName(QStringLiteral("_152")));

    // Two launchers of this account, in two sessions (named for this test process).
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString first = insa::channels::launcherServerName(QStringLiteral("t") + pid + QStringLiteral("a"));
    const QString second = insa::channels::launcherServerName(QStringLiteral("t") + pid + QStringLiteral("b"));
    ASSERT_NE(first, second);
    insa::launcher::TfrmLauncher one(m_dir.path(), first);
    insa::launcher::TfrmLauncher other(m_dir.path(), second);
    int oneClosed = 0, otherClosed = 0;
    QObject::connect(&one, &insa::launcher::TfrmLauncher::programClosed, [&] { ++oneClosed; });
    QObject::connect(&other, &insa::launcher::TfrmLauncher::programClosed, [&] { ++otherClosed; });
    EXPECT_TRUE(insa::channels::send(second, insa::channels::MainClosed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return otherClosed == 1; }, 2000));
    EXPECT_TRUE(insa::channels::send(first, insa::channels::MainClosed));
    EXPECT_TRUE(QTest::qWaitFor([&] { return oneClosed == 1; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(std::pair(oneClosed, otherClosed), std::pair(1, 1));
}

// The launcher's settings file names the database user and password: one that others can read is
// refused before anything is started.
TEST_F(LauncherTest, SettingsThatOthersCanReadAreRefused)
{
    insa::launcher::TfrmLauncher launcher(
        m_dir.path(), QStringLiteral("insa-test-launcher-mode-%1").arg(QCoreApplication::applicationPid()));
    launcher.setConnection(&db());
    int starts = 0;
    launcher.setStarter([&](const QString &, const QStringList &, const QString &, const QByteArray &, qint64 *) {
        return ++starts > 0;
    });
    const QString path = m_dir.filePath(QStringLiteral("insa-launcher.ini"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    launcher.edtEmpNo->setText(QStringLiteral("10000001"));
    launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
    EXPECT_FALSE(launcher.signIn());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().contains(QStringLiteral("chmod 600 ") + path));
    EXPECT_EQ(starts, 0);
}

// The launcher's settings hold the database password enciphered only: a readable one is refused,
// and no program is started. A CVUpdate.ini that others could read is replaced by an owner-only one.
TEST_F(LauncherTest, PasswordInTheSettingsMustBeEnciphered)
{
    insa::launcher::TfrmLauncher launcher(
        m_dir.path(), QStringLiteral("insa-test-launcher-pw-%1").arg(QCoreApplication::applicationPid()));
    launcher.setConnection(&db());
    int starts = 0;
    launcher.setStarter([&](const QString &, const QStringList &, const QString &, const QByteArray &, qint64 *) {
        return ++starts > 0;
    });
    launcher.edtEmpNo->setText(QStringLiteral("10000001"));

    setLauncherPassword(QStringLiteral("db-secret"));
    launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
    EXPECT_FALSE(launcher.signIn());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().contains(QLatin1String("insa-launcher.ini")));
    EXPECT_EQ(starts, 0);

    setLauncherPassword(insa::launcher::LauncherSettings::encipherPassword(m_dir.path(), QStringLiteral("db-secret")));
    const QString cvUpdate = m_dir.filePath(QStringLiteral("CVUpdate.ini"));
    {
        QFile old(cvUpdate);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[PROGRAM]\nPASS=\n");
    }
    QFile::setPermissions(cvUpdate, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
    EXPECT_TRUE(launcher.signIn()) << m_dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(modeOf(cvUpdate), 0600);
    EXPECT_EQ(insa::launcher::LauncherSettings::read(m_dir.path()).password, QStringLiteral("db-secret"));
}

// The whole hand-over on an SQLite file: the launcher checks the sign-in against the database of
// its settings and starts the program (here in this process), which takes the launcher's token and
// shows its main window; the token is gone afterwards.
TEST_F(LauncherTest, TheLaunchersTokenStartsTheProgram)
{
    {
        QFile ini(m_dir.filePath(QStringLiteral("dbconnections.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[INSA]\nDriver=sqlite\nDatabase=insa.db\n[ORAHX]\nDriver=sqlite\nDatabase=insa.db\n");
    }
    {
        insa::db::Connection c(insa::db::ConnectionConfig::sqliteFile(m_dir.filePath(QStringLiteral("insa.db"))));
        insa::database::migrate(c);
        insa::db::Query q(c,
            QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN) VALUES ('10000001', "
                           "'관리자', :pHASH, 'Y')"));
        q.bind(QStringLiteral("pHASH"), insa::security::hashPassword(QStringLiteral("pw-10000001"), 1000));
        q.exec();
    }
    insa::launcher::TfrmLauncher launcher(
        m_dir.path(), QStringLiteral("insa-test-launcher-run-%1").arg(QCoreApplication::applicationPid()));
    std::unique_ptr<Startup> program;
    launcher.setStarter(
        [&](const QString &, const QStringList &args, const QString &dir, const QByteArray &, qint64 *) {
            program = std::make_unique<Startup>(dir);
            return program->run(args);
        });
    launcher.edtEmpNo->setText(QStringLiteral("10000001"));
    launcher.edtPassword->setText(QStringLiteral("pw-10000001"));
    ASSERT_TRUE(launcher.signIn()) << m_dialogs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(program->mainWindow(), nullptr);
    EXPECT_TRUE(program->mainWindow()->showOnStart());
    EXPECT_TRUE(frmZZD000->dbsDB().isOpen());
    EXPECT_EQ(SessionEmpNo, QStringLiteral("10000001"));
    EXPECT_FALSE(QFile::exists(insa::signin::tokenFile(m_dir.path())));
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("insa.db"))), 0600);
    program.reset();
}

// The demo settings script writes every file owner-only whatever the caller's umask, and the
// launcher's password it writes is the enciphered demo password.
TEST(DemoSettings, FilesAreOwnerOnlyAndThePasswordEnciphered)
{
    QTemporaryDir dir;
    QProcess script;
    script.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("umask 022; exec bash \"$0\" \"$1\""),
            QStringLiteral(INSA_SEED_DIR "/../../scripts/demo-settings"), dir.path() });
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_GE(files.size(), 6);
    for (const QString &file : files) {
        struct stat st
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(QDir(dir.path()).filePath(file)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file.toStdString();
    }
    EXPECT_FALSE(QSettings(QDir(dir.path()).filePath(QStringLiteral("insa-launcher.ini")), QSettings::IniFormat)
                     .value(QStringLiteral("Database/Password"))
                     .toString()
                     .contains(QLatin1String("demo")));
    EXPECT_EQ(insa::launcher::LauncherSettings::read(dir.path()).password, QStringLiteral("demo-db-password"));
}

// The demo database: every seed file applies on both engines, once; the administrator sees every
// menu, the narrower users fewer.
class DemoDatabaseTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        insa::test::DbTest::SetUp();
        // The seed files' rows of an earlier test are gone while their version rows stay
        // (PostgreSQL), so that the demo would not be made again.
        exec(QStringLiteral("DELETE FROM ZZ_SCHEMA_VERSION WHERE VERSION LIKE 'seed/%'"));
    }
    void checkPeopleAsInLife();
};

// The demo's people as a clerk would believe them: each has a bank account of his own at a bank of
// the code list, nobody starts before 18, the company hired in each of the demo's last three years,
// and no wage is below the minimum wage the program holds for its date.
void DemoDatabaseTest::checkPeopleAsInLife()
{
    auto rows = [this](const QString &sql) {
        QList<QStringList> out;
        insa::db::Query q(db(), sql);
        q.exec();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row << q.value(i).toString().trimmed();
            out << row;
        }
        return out;
    };
    // Whose account (an employee by number, a labourer or part-timer by resident number, since one
    // labourer engaged twice is one person), bank and account.
    const auto accounts = rows(QStringLiteral(
        "SELECT 'E' || A.EMP_NO, P.PAY_BANK_CODE, FN_ZA010MS_04(P.PAY_BANK_ACCT_NO) FROM QA010MS A "
        "LEFT JOIN QD040MS P ON P.EMP_NO = A.EMP_NO "
        "UNION ALL SELECT 'R' || FN_ZA010MS_04(RESI_NO), BANK_CODE, FN_ZA010MS_04(BANK_ACCT_NO) FROM QG010MS "
        "UNION ALL SELECT 'R' || FN_ZA010MS_04(L.RESI_NO), W.BANK_CODE, FN_ZA010MS_04(W.BANK_ACCT_NO) FROM QG060MS W "
        "JOIN QG010MS L ON L.LAB_NO = W.LAB_NO "
        "UNION ALL SELECT 'R' || FN_ZA010MS_04(PART_RESI_NO), PART_BANK_CODE, FN_ZA010MS_04(PART_BANK_ACCT_NO) "
        "FROM QK010MS"));
    QStringList banks;
    for (const QStringList &bank : rows(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'Q058'")))
        banks << bank[0];
    QHash<QString, QString> holder;
    int employees = 0;
    for (const QStringList &a : accounts) {
        employees += a[0].startsWith(u'E') ? 1 : 0;
        EXPECT_TRUE(banks.contains(a[1])) << a.join(u' ').toStdString();
        EXPECT_GE(QString(a[2]).remove(u'-').size(), 11) << a.join(u' ').toStdString();
        const QString key = a[1] + u' ' + a[2];
        EXPECT_EQ(holder.value(key, a[0]), a[0]) << "account shared: " << key.toStdString();
        holder.insert(key, a[0]);
    }
    EXPECT_GE(employees, 45);

    // Age at entry from the birth date (employees) or the resident number (labourers).
    const auto hires
        = rows(QStringLiteral("SELECT EMP_NO, EMP_BIRTH_DATE, EMP_ENT_DATE FROM QA010MS UNION ALL SELECT LAB_NO, "
                              "FN_ZA010MS_04(RESI_NO), COALESCE(LAB_BGN_DATE, REQU_DATE) FROM QG010MS"));
    QSet<int> years;
    for (const QStringList &h : hires) {
        QDate birth = QDate::fromString(h[1], QStringLiteral("yyyy-MM-dd"));
        if (!birth.isValid()) { // a resident number: YYMMDD, the seventh digit gives the century
            const int century = QStringLiteral("1256").contains(h[1].mid(6, 1)) ? 1900 : 2000;
            birth = QDate(century + h[1].left(2).toInt(), h[1].mid(2, 2).toInt(), h[1].mid(4, 2).toInt());
        }
        const QDate entry = QDate::fromString(h[2], QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(birth.isValid() && entry.isValid()) << h.join(u' ').toStdString();
        EXPECT_LE(birth.addYears(18), entry) << h.join(u' ').toStdString();
        if (h[0].startsWith(QLatin1String("10")))
            years.insert(entry.year());
    }
    for (int year : { 2024, 2025, 2026 })
        EXPECT_TRUE(years.contains(year)) << year;

    // Wages: every regular pay run of the demo has nobody below the monthly minimum (the run's own
    // check), every labourer's hourly wage and every part-timer's hourly pay is at least the
    // minimum wage in force on the date it applies from, and so are the hourly rates of the
    // labourers' wage codes today.
    // (The leaver's imported settlement of 2024 predates the minimum wages the demo holds.)
    const auto runs = rows(
        QStringLiteral("SELECT PAY_YM FROM QD100MS WHERE PAY_CODE = '01' AND PAY_YM >= '202501' ORDER BY PAY_YM"));
    EXPECT_FALSE(runs.isEmpty());
    for (const QStringList &run : runs)
        EXPECT_EQ(insa::procs::payroll::belowMinimumWage(db(), run[0]), QList<QString>()) << run[0].toStdString();
    const insa::procs::payroll::Figures figures(db());
    const auto hourly = rows(QStringLiteral(
        "SELECT LAB_NO, STAN_DATE, TIME_COST FROM QG060MS UNION ALL SELECT PART_NO, WORK_FROM_DATE, WORK_TIME_PAY "
        "FROM QK020MS UNION ALL SELECT 'Q051-' || DETAIL, SYS_DATE(), CAST(ITEM2 AS NUMERIC(15)) FROM ZX010MS WHERE "
        "HEAD = 'Q051' "
        "AND ITEM2 IS NOT NULL"));
    EXPECT_GE(hourly.size(), 15);
    for (const QStringList &h : hourly) {
        const auto wage = figures.inForceIfAny(h[1], QStringLiteral("MIN_WAGE"));
        ASSERT_FALSE(wage.rows.isEmpty() || !wage.rows.first().baseAmt) << h.join(u' ').toStdString();
        EXPECT_GE(h[2].toLongLong(), wage.rows.first().baseAmt->toInt64()) << h.join(u' ').toStdString();
    }
}

// The demo company settles as a clerk would settle it, through the program's stored code: every
// month of this year with its figures is paid and closed, the part-timers are settled, last year's
// year-end is computed for everyone with its declarations and its filing files are made, a
// leaver dated today is paid, settled and printed, and this year's year-end runs.
TEST_F(DemoDatabaseTest, SettlesLeaversAndYearEndsThroughTheStoredCode)
{
    namespace settlement = insa::procs::settlement;
    insa::launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR));
    const QString today = db().serverDate();
    const QDate day = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    const int payDay = insa::procs::storedPayDay(db());
    const QString current = insa::procs::payroll::payMonthOfDay(today, payDay);

    // Pay: each month of this year before the current one whose pay date has its figures has a
    // closed regular run; the months without figures have none.
    int paidMonths = 0;
    for (QDate m(day.year(), 1, 1); m.toString(QStringLiteral("yyyyMM")) < current; m = m.addMonths(1)) {
        const QString month = m.toString(QStringLiteral("yyyyMM"));
        bool loaded = true;
        try {
            insa::procs::payroll::readPayRunFigures(
                db(), m.toString(QStringLiteral("yyyy-MM-")) + QString::number(payDay).rightJustified(2, u'0'));
        } catch (const insa::db::DbError &) {
            loaded = false;
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QD100MS H WHERE H.PAY_YM = '%1' AND H.PAY_CODE = '01' "
                                        "AND H.PAY_CLOSE_YN = 'Y' AND EXISTS (SELECT 1 FROM QD110MS R WHERE "
                                        "R.PAY_YM = H.PAY_YM AND R.PAY_CODE = '01')")
                             .arg(month)),
            loaded ? QStringLiteral("1") : QStringLiteral("0"))
            << month.toStdString();
        paidMonths += loaded ? 1 : 0;
    }
    if (day.month() > 3) {
        EXPECT_GE(paidMonths, day.month() - 3);
    }
    // Each is paid on the company's pay day (급여기준일, the 16th) of its month, not on a day of
    // its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QD100MS WHERE PAY_CODE = '01' AND PAY_YM >= '%1' AND "
                                    "PAY_DATE <> SUBSTR(PAY_YM, 1, 4) || '-' || SUBSTR(PAY_YM, 5, 2) || '-%2'")
                         .arg(day.toString(QStringLiteral("yyyy01")))
                         .arg(payDay, 2, 10, QLatin1Char('0'))),
        QStringLiteral("0"));
    EXPECT_EQ(payDay, 16);
    // The part-timers' month is settled.
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM QK030MS")).toInt(), 3);

    // The demo leaver's statement follows its formulas: the averages are the totals over three and
    // twelve months, the printed average wage "(1+2+3)" is the sum of its three 30-day shares over
    // the days the calculation kept, and what is paid is the retirement pay less the taxes withheld.
    {
        insa::db::Query q(db(),
            QStringLiteral("SELECT RCAL_CALC_YN, RCAL_SAL_TOT_AMT, RCAL_SAL_AVG_AMT, RCAL_BON_TOT_AMT, "
                           "RCAL_BON_AVG_AMT, RCAL_HOLI_ALOW, RCAL_PAY_AVG_AMT, RCAL_RET_TOT_AMT, "
                           "RCAL_TAX_REAL_INCM_AMT, RCAL_TAX_CALC_RESD_AMT, RCAL_RET_REAL_AMT, RCAL_RET_AMT, "
                           "RCAL_YVAC_ALOW, RCAL_AVG_DAY FROM QE010MS WHERE EMP_NO = '10000009' AND RCAL_TYPE = '1'"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(0), QStringLiteral("Y"));
        EXPECT_EQ(q.int64(2), q.int64(1) / 3);
        EXPECT_EQ(q.int64(4), q.int64(3) / 12);
        const auto parts = settlement::averageWageParts(
            { q.int64(1), q.int64(3), q.int64(12), q.int64(5), static_cast<int>(q.int64(13)), q.int64(6) });
        EXPECT_GT(q.int64(13), 0);
        EXPECT_FALSE(parts.floored);
        EXPECT_EQ(parts.pay + parts.bonusLeave + parts.accumulated, q.int64(6));
        EXPECT_GT(q.int64(11), 0);
        EXPECT_EQ(q.int64(10), q.int64(7) - q.int64(8) - q.int64(9));
    }

    // Last year's year-end: everyone of its list computed, with medical, donation, pension,
    // previous-employer and housing lines, and its filing files made without a refusal.
    const QString lastYear = QString::number(day.year() - 1);
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE YCAL_YEAR = '%1' AND YCAL_CALC_YN = 'Y'").arg(lastYear))
            .toInt(),
        scalar(QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(lastYear)).toInt());
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE YCAL_YEAR = '%1' AND YCAL_INCM_TOT_AMT > 0")
                         .arg(lastYear))
                  .toInt(),
        30);
    // Its tax withheld is what the year's figures give for pay and family alone: whoever declared
    // nothing owes at most the truncations of his months (under 10 won each) and is refunded
    // nothing, and declared deductions are refunded.
    {
        insa::db::Query q(db(),
            QStringLiteral(
                "SELECT B.EMP_NO, B.YCAL_TAX_RSLT_INCM_AMT, (SELECT COUNT(*) FROM QE021DT M WHERE M.EMP_NO = "
                "B.EMP_NO AND M.YCAL_YEAR = B.YCAL_YEAR), CASE WHEN EXISTS (SELECT 1 FROM QE021MS D WHERE "
                "D.EMP_NO = B.EMP_NO AND D.YCAL_YEAR = B.YCAL_YEAR) OR EXISTS (SELECT 1 FROM QE022DT D WHERE "
                "D.EMP_NO = B.EMP_NO AND D.YCAL_YEAR = B.YCAL_YEAR) OR EXISTS (SELECT 1 FROM QE023MS D WHERE "
                "D.EMP_NO = B.EMP_NO AND D.YCAL_YEAR = B.YCAL_YEAR) OR EXISTS (SELECT 1 FROM QE024MS D WHERE "
                "D.EMP_NO = B.EMP_NO AND D.YCAL_YEAR = B.YCAL_YEAR) OR EXISTS (SELECT 1 FROM QE027MS D WHERE "
                "D.EMP_NO = B.EMP_NO AND D.YCAL_YEAR = B.YCAL_YEAR) THEN 'Y' ELSE 'N' END, "
                "(SELECT SUM(M.YCAL_TAX_INCM_AMT) FROM QE021DT M WHERE M.EMP_NO = B.EMP_NO AND M.YCAL_YEAR = "
                "B.YCAL_YEAR) FROM QE020MS B WHERE B.YCAL_YEAR = :pYEAR AND B.YCAL_INCM_TOT_AMT > 0"));
        q.bind(QStringLiteral("pYEAR"), lastYear).exec();
        bool refunded = false;
        while (q.next()) {
            const std::string who = q.str(0).toStdString();
            const qint64 result = q.int64(1), months = q.int64(2);
            if (q.str(3) == u"N") {
                EXPECT_GE(result, 0) << who;
                EXPECT_LT(result, 10 * months) << who;
            }
            refunded = refunded || (q.str(3) == u"Y" && result < 0 && q.int64(4) > 0);
        }
        EXPECT_TRUE(refunded);
    }
    for (const char *table : { "QE021DT", "QE021MS", "QE022DT", "QE023MS", "QE024MS", "QE027MS" })
        EXPECT_GT(
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE YCAL_YEAR = '%2'").arg(QLatin1String(table), lastYear))
                .toInt(),
            0)
            << table;
    // The year-end persons are each employee's personnel family: every supported spouse and child
    // of the year's ages is declared, nobody else beside himself, and the base rows agree with them
    // (the confirmation's check) as the pay bases do; last year's declarations are confirmed.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM QE023DT P WHERE P.YCAL_RERA <> '0' AND NOT EXISTS (SELECT 1 FROM QA020MS F "
                  "WHERE F.EMP_NO = P.EMP_NO AND F.FAM_SOC_ID = P.YCAL_RESI AND F.FAM_SUPT_YN = 'Y' AND "
                  "F.FAM_REL_CODE = CASE P.YCAL_RERA WHEN '3' THEN '03' ELSE '04' END)")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QE020MS B JOIN QA020MS F ON F.EMP_NO = B.EMP_NO AND "
                                    "F.FAM_SUPT_YN = 'Y' AND F.FAM_REL_CODE IN ('03', '04') WHERE NOT EXISTS (SELECT 1 "
                                    "FROM QE023DT P WHERE P.YCAL_YEAR = B.YCAL_YEAR AND P.EMP_NO = B.EMP_NO AND "
                                    "P.YCAL_RESI = F.FAM_SOC_ID)")),
        QStringLiteral("0"));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM QE023DT WHERE YCAL_YEAR = '%1' AND YCAL_RERA = '4' AND "
                                    "YCAL_CHID = '1'")
                         .arg(lastYear))
                  .toInt(),
        0);
    {
        insa::db::Query q(db(), QStringLiteral("SELECT YCAL_YEAR, EMP_NO, YCAL_CHECK_DATE FROM QE020MS"));
        q.exec();
        while (q.next()) {
            EXPECT_EQ(settlement::declarationMismatch(db(), q.str(1), q.str(0)), QString())
                << q.str(0).toStdString() << " " << q.str(1).toStdString();
            if (q.str(0) == lastYear) {
                EXPECT_FALSE(q.str(2).isEmpty()) << q.str(1).toStdString();
            }
        }
    }
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM QD040MS P JOIN QA010MS A ON A.EMP_NO = P.EMP_NO WHERE A.EMP_RET_DATE IS NULL "
                  "AND (P.PAY_HMND_MATE_YN <> CASE WHEN EXISTS (SELECT 1 FROM QA020MS F WHERE F.EMP_NO = P.EMP_NO AND "
                  "F.FAM_REL_CODE = '03' AND F.FAM_SUPT_YN = 'Y') THEN 'Y' ELSE 'N' END OR P.PAY_HMND_CHLD_CNT <> "
                  "(SELECT COUNT(*) FROM QA020MS F WHERE F.EMP_NO = P.EMP_NO AND F.FAM_REL_CODE = '04' AND "
                  "F.FAM_SUPT_YN = 'Y'))")),
        QStringLiteral("0"));
    EXPECT_EQ(settlement::earnedIncomeFilingGuard(db(), lastYear), QString());
    const settlement::FilingCompany company { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
        QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };
    const settlement::FilingContact contact { QStringLiteral("VWOE66"), QStringLiteral("인사팀"),
        QStringLiteral("김인사"), QStringLiteral("033-330-1234") };
    QTemporaryDir dir;
    const QString filed = dir.filePath(QStringLiteral("earned"));
    {
        settlement::EarnedIncomeDetails details = settlement::earnedIncomeDetails();
        const auto rows = settlement::earnedIncomeRows(
            db(), lastYear, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true));
        EXPECT_GE(settlement::writeEarnedIncomeFile(db(),
                      { filed, lastYear, QString(today).remove(u'-'), company, contact, QStringLiteral("10000001"),
                          QStringLiteral("127.0.0.1") },
                      rows, details),
            30);
    }
    EXPECT_GT(settlement::writeMedicalFile(db(), dir.filePath(QStringLiteral("medical")), lastYear, QString(), company,
                  settlement::MedicalFileVariant::PerPatient),
        0);
    EXPECT_GT(settlement::writeDonationFile(db(),
                  { dir.filePath(QStringLiteral("donation")), lastYear, QString(today).remove(u'-'), company, contact })
                  .donations,
        0);
    const auto half = settlement::HalfYear::of(day.toString(QStringLiteral("yyyy")), QStringLiteral("상반기"));
    const auto halfRows = settlement::halfYearRows(
        db(), half, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("CAST(:pST_DATE AS VARCHAR(10))"), true));
    EXPECT_FALSE(halfRows.isEmpty());
    settlement::writeHalfYearFile(
        dir.filePath(QStringLiteral("half")), half, QString(today).remove(u'-'), company, contact, halfRows);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("half"))));

    // A leaver dated today: his leaving gives him a retirement row (as the order's confirmation
    // does), his pay is settled, the preview is saved and the settlement calculated, and the row
    // the print reads is complete.
    const QString leaver = scalar(QStringLiteral("SELECT MAX(EMP_NO) FROM QA010MS WHERE EMP_NO LIKE '1019%' AND "
                                                 "EMP_RET_DATE IS NULL AND EMP_ENT_DATE < '2020'"));
    ASSERT_FALSE(leaver.isEmpty());
    {
        insa::db::Transaction tx(db());
        exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '%1', EMP_STAY_CODE = '02' WHERE EMP_NO = '%2'")
                 .arg(today, leaver));
        ASSERT_TRUE(settlement::ensureRetirementRow(
            db(), leaver, today, QStringLiteral("10000001"), QStringLiteral("127.0.0.1")));
        const QString month = insa::procs::payroll::payMonthOfDay(today, payDay);
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, "
                            "PAY_CLOSE_YN, CONT_PAY_YN) SELECT '%1', '01', '%2', 'N', 'N', 'N', 'Y' WHERE NOT EXISTS "
                            "(SELECT 1 FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01')")
                 .arg(month, month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25")));
        insa::procs::payroll::runPayRun(db(),
            { month, QStringLiteral("01"), leaver, today, QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N"),
                QString(), QString(), QStringLiteral("Y"), QStringLiteral("10000001"), QStringLiteral("127.0.0.1") });
        settlement::runRetirementSettlement(db(),
            { QStringLiteral("3"), today, leaver, QString(), QStringLiteral("10000001"), QStringLiteral("127.0.0.1") });
        settlement::keepRetirementPreview(
            db(), leaver, today, QStringLiteral("3"), QStringLiteral("10000001"), QStringLiteral("127.0.0.1"));
        settlement::runRetirementSettlement(db(),
            { QStringLiteral("1"), today, leaver, QString(), QStringLiteral("10000001"), QStringLiteral("127.0.0.1") });
        tx.commit();
    }
    {
        insa::db::Query q(db(),
            QStringLiteral(
                "SELECT A.RCAL_CALC_YN, A.RCAL_MNG_NO, A.RCAL_SAL_1_AMT, A.RCAL_RET_AMT, A.RCAL_RET_TOT_AMT, "
                "A.RCAL_TAX_REAL_INCM_AMT, A.RCAL_TAX_CALC_RESD_AMT, A.RCAL_RET_REAL_AMT, B.EMP_K_NAME "
                "FROM QE010MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE A.EMP_NO = :pEMP_NO AND "
                "A.RCAL_RET_DATE = :pDAY AND A.RCAL_TYPE = '1'"));
        q.bind(QStringLiteral("pEMP_NO"), leaver).bind(QStringLiteral("pDAY"), today).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(0), QStringLiteral("Y"));
        EXPECT_EQ(q.str(1).left(4), today.left(4));
        EXPECT_GT(q.int64(2), 0);
        EXPECT_GT(q.int64(3), 0);
        EXPECT_GT(q.int64(5), 0);
        EXPECT_EQ(q.int64(7), q.int64(4) - q.int64(5) - q.int64(6));
        EXPECT_FALSE(q.str(8).isEmpty());
    }

    // This year's year-end runs for an employee paid this year.
    const QString thisYear = day.toString(QStringLiteral("yyyy"));
    const QString employee = scalar(QStringLiteral("SELECT MIN(R.EMP_NO) FROM QD110MS R JOIN QA010MS A ON A.EMP_NO = "
                                                   "R.EMP_NO WHERE SUBSTR(R.PAY_YM, 1, 4) = '%1' AND A.EMP_RET_DATE "
                                                   "IS NULL AND A.EMP_KIND_CODE <> '01'")
                                        .arg(thisYear));
    ASSERT_FALSE(employee.isEmpty());
    {
        insa::db::Transaction tx(db());
        settlement::RegisterYearEndRow(
            db(), employee, thisYear, QStringLiteral("1"), { QStringLiteral("10000001"), QStringLiteral("127.0.0.1") });
        settlement::settleYearEnd(
            db(), employee, thisYear, QStringLiteral("1"), { QStringLiteral("10000001"), QStringLiteral("127.0.0.1") });
        tx.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT YCAL_CALC_YN FROM QE020MS WHERE YCAL_YEAR = '%1' AND EMP_NO = '%2'")
                         .arg(thisYear, employee)),
        QStringLiteral("Y"));
    EXPECT_GT(scalar(QStringLiteral("SELECT YCAL_INCM_TOT_AMT FROM QE020MS WHERE YCAL_YEAR = '%1' AND EMP_NO = '%2'")
                         .arg(thisYear, employee))
                  .toLongLong(),
        0);
}

TEST_F(DemoDatabaseTest, SeedAppliesOnceAndMenusFollowTheUsers)
{
    const QStringList applied = insa::launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR));
    EXPECT_FALSE(applied.isEmpty());
    // The demo company: its chart is flattened, its personal data protected and readable.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT R_NAME FROM QA160MS_DATE WHERE DEPT_CODE = '2400' AND END_DATE = '2100-01-01'")),
        QStringLiteral("하린그룹―하린리조트―리조트운영본부―고객서비스팀"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM QA160MS_DATE WHERE DEPT_CODE = '2400'")), QStringLiteral("1"));
    // Every order's departments are in the chart valid at its date (the screens name them so),
    // the earliest orders included.
    EXPECT_EQ(
        scalar(QStringLiteral(
            "SELECT COUNT(*) FROM QA140HS H WHERE NOT EXISTS (SELECT 1 FROM QA160MS_DATE D WHERE D.DEPT_CODE = "
            "H.ANN_AFF_DEPT_CODE AND D.DEPT_AFF_YN = 'Y' AND D.BGN_DATE <= H.ANN_DATE AND D.END_DATE >= H.ANN_DATE) "
            "OR NOT EXISTS (SELECT 1 FROM QA160MS_DATE D WHERE D.DEPT_CODE = H.ANN_ACC_DEPT_CODE "
            "AND D.BGN_DATE <= H.ANN_DATE AND D.END_DATE >= H.ANN_DATE)")),
        QStringLiteral("0"));
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_STAY_CODE = '01'")).toInt(), 30);
    // The contract rows of the action screens: every contract extended since 2025 has its
    // extension as an individual action (QAI170) dated on the contract's start and running its
    // period, and the hires of the last years have their new-hire contracts (QAI210).
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM QA010MS A WHERE A.EMP_CONT_BGN_DATE > A.EMP_ENT_DATE AND "
                  "A.EMP_CONT_BGN_DATE >= '2025-01-01' AND NOT EXISTS (SELECT 1 FROM QA210MS X WHERE X.EMP_NO = "
                  "A.EMP_NO AND X.EMP_DATE = A.EMP_CONT_BGN_DATE AND X.EMP_TO = A.EMP_CONT_BGN_DATE || ' ~ ' || "
                  "A.EMP_CONT_END_DATE AND X.EMP_A001_PAY > 0)")),
        QStringLiteral("0"));
    EXPECT_NE(scalar(QStringLiteral("SELECT MIN(EMP_NO) FROM QA210MS")), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QA220MS R WHERE NOT EXISTS (SELECT 1 FROM QA010MS A "
                                    "WHERE A.EMP_SOC_ID = R.EMP_SOC_ID AND A.EMP_ENT_DATE = R.EMP_DATE)")),
        QStringLiteral("0"));
    EXPECT_NE(scalar(QStringLiteral("SELECT MIN(EMP_DATE) FROM QA220MS")), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(FN_ZA010MS_04(EMP_SOC_ID)) FROM QA010MS WHERE EMP_NO = '10000001'")),
        QStringLiteral("13"));
    EXPECT_NE(scalar(QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = '10000001'")).size(), 13);
    // Every serving employee has a salary step valid today, the master's, which the payroll screens
    // name from the step history.
    const QString stepToday = RefTableSQL(2, SqlExpr("A.EMP_NO"), {}, {}, {}, QStringLiteral("PSCL_SAL_CLS_CODE"));
    const QString stepNameToday = RefTableSQL(2, SqlExpr("A.EMP_NO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QA010MS A WHERE A.EMP_RET_DATE IS NULL AND (COALESCE(")
                  + stepToday + QStringLiteral(", '-') <> COALESCE(A.EMP_SAL_CLS_CODE, '') OR COALESCE(")
                  + stepNameToday + QStringLiteral(", '') = '')")),
        QStringLiteral("0"));
    // The demo labourers are dated relative to today: the latest reception lies in this month, on or
    // before today, and the contracts moved with it.
    const QString today = db().serverDate();
    const QString latest = scalar(QStringLiteral("SELECT MAX(REQU_DATE) FROM QG010MS"));
    EXPECT_EQ(latest.left(7), today.left(7));
    EXPECT_LE(latest, today);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAB_BGN_DATE FROM QG010MS WHERE LAB_NO = '16260001'")),
        QDate::fromString(latest, QStringLiteral("yyyy-MM-dd")).addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG060MS WHERE STAN_DATE > SYS_DATE()")), QStringLiteral("0"));
    // The January pay results the daily-income filing opens on withhold what the labourers' tax rule
    // gives for their taxable pay and days.
    {
        const QString year = today.left(4);
        const insa::labour::pay::DailyTaxRules rules
            = insa::labour::pay::DailyTaxRules::read(db(), year + QStringLiteral("-01-31"));
        insa::db::Query q(db(),
            QStringLiteral("SELECT R.LAB_NO, R.TOT_PAYM_AMOU - COALESCE(F.FREETAX_MEAL, 0), R.TOT_WORK_DAY, R.TAX_INCM,"
                           " R.TAX_RESD FROM QG120MS R LEFT JOIN QG200MS F ON F.LAB_NO = R.LAB_NO AND F.PAY_YM ="
                           " R.OCCU_MONT WHERE R.OCCU_MONT = :pMONTH AND R.U_DATE = :pSEEDED"));
        q.bind(QStringLiteral("pMONTH"), year + QStringLiteral("01"))
            .bind(QStringLiteral("pSEEDED"), year + QStringLiteral("-02-10 09:00:00"))
            .exec();
        while (q.next()) {
            const int days = std::max(1, int(q.decimal(2).toDouble()));
            const insa::labour::pay::DailyTax tax = insa::labour::pay::dailyWorkerTax(rules, q.int64(1), days);
            EXPECT_EQ(q.int64(3), tax.incomeTax) << q.str(0).toStdString();
            EXPECT_EQ(q.int64(4), tax.residentTax) << q.str(0).toStdString();
        }
    }
    // The canteen's meal requests lie in this month, numbered by it, one of them issued.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(FOOD_APPL_DATE) || ' ' || MAX(FOOD_APPL_DATE) FROM QI130MS")),
        today.left(8) + QStringLiteral("01 ") + today);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI130MS WHERE SUBSTR(FOOD_NO, 1, 4) = '%1'")
                         .arg(today.mid(2, 2) + today.mid(5, 2))),
        QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI130DT T JOIN QI130MS A ON A.FOOD_NO = T.FOOD_NO "
                                    "AND A.FOOD_APPL_DATE = T.FOOD_APPL_DATE")),
        QStringLiteral("5"));
    // The staff list names every employee's team (the fourth level of the chart) and the class the
    // orders carry: the screens naming the class from the orders and from the master agree.
    {
        const auto list = insa::stafflist::BuildListQuery(
            insa::stafflist::catalogue(today), 0, insa::stafflist::Search(), today, db().engine());
        insa::db::Query q(db());
        q.prepare(list.sql);
        for (const auto &[name, value] : list.params)
            q.bind(name, value);
        q.exec();
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString who = q.value(QStringLiteral("EMP_NO")).toString();
            EXPECT_FALSE(q.value(QStringLiteral("EMP_AFF_TEAM_NAME")).toString().isEmpty()) << who.toStdString();
        }
        EXPECT_GE(rows, 30);
    }
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM QA010MS A JOIN QA140HS H ON H.EMP_NO = A.EMP_NO "
                              "WHERE H.ANN_CLS_CODE <> A.EMP_CLS_CODE AND NOT EXISTS (SELECT 1 FROM QA140HS L "
                              "WHERE L.EMP_NO = H.EMP_NO AND (L.ANN_DATE > H.ANN_DATE OR (L.ANN_DATE = H.ANN_DATE "
                              "AND L.ANN_SEQ_NO > H.ANN_SEQ_NO)))")),
        QStringLiteral("0"));
    // One class scheme (the company's 1급 to 6급) on every employee and order, each class with
    // step tables; steps and basic pay vary with class and years of service, the basic pay being
    // the step table's amount, and the demo's pay run pays them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = 'Q006' AND DETAIL <> ' '")),
        QStringLiteral("6"));
    EXPECT_EQ(
        scalar(QStringLiteral(
            "SELECT COUNT(*) FROM QA010MS A WHERE A.EMP_CLS_CODE IS NOT NULL AND (NOT EXISTS (SELECT 1 FROM "
            "ZX010MS C WHERE C.HEAD = 'Q006' AND C.DETAIL = A.EMP_CLS_CODE) OR NOT EXISTS (SELECT 1 FROM "
            "QD010MS T WHERE T.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND T.SCLS_SAL_CLS_CODE = A.EMP_SAL_CLS_CODE))")),
        QStringLiteral("0"));
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(DISTINCT EMP_SAL_CLS_CODE) FROM QA010MS WHERE EMP_RET_DATE IS NULL"))
                  .toInt(),
        4);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM QD041DT F JOIN QA010MS A ON A.EMP_NO = F.EMP_NO "
                              "WHERE F.ALLW_CODE = 'A001' AND F.PALW_BGN_DATE = '2026-01-01' AND F.PALW_AMT <> "
                              "(SELECT T.SCLS_BASIC_AMT FROM QD010MS T WHERE T.SCLS_BGN_DATE = '2026-01-01' AND "
                              "T.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND T.SCLS_SAL_CLS_CODE = A.EMP_SAL_CLS_CODE)")),
        QStringLiteral("0"));
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(DISTINCT PALW_AMT) FROM QD041DT WHERE ALLW_CODE = 'A001' "
                                    "AND PALW_BGN_DATE = '2026-01-01'"))
                  .toInt(),
        8);
    EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(DISTINCT R.PAY_ALLW_TOT_AMT) FROM QD110MS R WHERE R.PAY_CODE = '01' "
                                    "AND R.PAY_YM = (SELECT MAX(PAY_YM) FROM QD100MS WHERE PAY_CODE = '01')"))
                  .toInt(),
        8);
    // The premiums on file follow the pay (pension 4.75 % of 2,547,000 for a basic pay of 2,497,750)
    // and the run deducts them from everyone it paid.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QD040MS P JOIN QD041DT F ON F.EMP_NO = P.EMP_NO AND "
                                    "F.ALLW_CODE = 'A001' AND F.PALW_BGN_DATE = '2026-01-01' WHERE F.PALW_AMT = "
                                    "2497750 AND (P.PAY_NPNS_AMT <> 120980 OR P.PAY_HINS_AMT <> 91560 OR "
                                    "P.PAY_HINS_OLD_AMT <> 12030)")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QD110MS R WHERE R.PAY_CODE = '01' AND NOT EXISTS (SELECT 1 "
                                    "FROM QD112DT D WHERE D.PAY_YM = R.PAY_YM AND D.PAY_CODE = R.PAY_CODE AND "
                                    "D.EMP_NO = R.EMP_NO AND D.DEDU_CODE = 'B021')")),
        QStringLiteral("0"));
    checkPeopleAsInLife();
    EXPECT_TRUE(insa::launcher::applySeedFiles(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZA050MS WHERE PROJECT_ID = 'INSA'")), QStringLiteral("241"));
    // The menus and the tabs they open speak the clerk's language: no entry is blank or shows an
    // internal name (a form name such as "frmQGS140", a program id).
    {
        static const QRegularExpression internal(
            QStringLiteral("frm|^T?[A-Z]{2,3}[0-9]{3}[A-Z]?$|^\\s*$"), QRegularExpression::CaseInsensitiveOption);
        insa::db::Query q(db(),
            QStringLiteral("SELECT MENU_ID, MENU_NAME FROM ZA040MS WHERE PROJECT_ID = 'INSA' UNION ALL "
                           "SELECT PROGRAM_ID, PROGRAM_NAME FROM ZA050MS WHERE PROJECT_ID = 'INSA'"));
        q.exec();
        int entries = 0;
        while (q.next()) {
            ++entries;
            const QString caption = q.str(1);
            EXPECT_FALSE(internal.match(caption).hasMatch())
                << q.str(0).toStdString() << " '" << caption.toStdString() << "'";
        }
        EXPECT_EQ(entries, 11 + 241);
    }

    EXPECT_EQ(insa::launcher::checkSignIn(db(), QStringLiteral("10000001"), QStringLiteral("insa-admin")).status,
        SignInResult::Ok);

    insa::test::ScriptedDialogs dialogs;
    TfrmZZD000 dm;
    dm.borrowConnection(db());
    dm.setParam(QStringLiteral("USER_NAME"), QStringLiteral("hxuser"));
    frmZZD000 = &dm;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    auto programs = [](TfrmQ0Main &w) {
        int n = 0;
        for (QAction *menu : w.menuBar()->actions())
            if (menu->menu() != w.mmuMenuWindow)
                n += int(menu->menu()->actions().size());
        return std::pair { int(w.menuBar()->actions().size()) - 1, n };
    };
    const struct
    {
        const char *empNo;
        int menus;
        int programs;
    } cases[] = { { "10000001", 11, 241 }, { "10000002", 7, 6 + 24 + 17 + 16 - 1 + 1 + 40 + 25 },
        { "10000003", 2, 12 + 14 }, { "10190001", 5, 1 + 1 + 2 + 8 + 1 }, { "10190027", 1, 40 } };
    for (const auto &c : cases) {
        SessionEmpNo = QString::fromLatin1(c.empNo);
        TfrmQ0Main w;
        w.setProjectId(QStringLiteral("INSA"));
        w.FormCreate();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("인사/급여(인사급여)"));
        EXPECT_EQ(programs(w), std::pair(c.menus, c.programs)) << c.empNo;
    }
    frmZZD000 = nullptr;
}

} // namespace
