#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "app/launcher/TfrmLauncher.h"
#include "attendance/closing/QBI100.h"
#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/attendance/SubstituteHoliday.h"
#include "database/procs/attendance/TeamApproval.h"
#include "database/procs/common/BirthSql.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/facilities/ContractorStaff.h"
#include "database/procs/facilities/FacilityTickets.h"
#include "database/procs/facilities/FamilyPasses.h"
#include "database/procs/facilities/HolidayPoints.h"
#include "database/procs/facilities/MealTickets.h"
#include "database/procs/facilities/PointCoupons.h"
#include "database/procs/facilities/SalonCharges.h"
#include "database/procs/labour/LabourerNo.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/labour/cards/CardRules.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "database/procs/labour/pay/PartTimePay.h"
#include "database/procs/labour/pay/PartTimeStaff.h"
#include "database/procs/labour/pay/WageRows.h"
#include "database/procs/labour/plans/LabourPlans.h"
#include "database/procs/labour/records/LabourerSideRows.h"
#include "database/procs/messaging/SmsSend.h"
#include "database/procs/messaging/SmsTemplates.h"
#include "database/procs/overtime/OtPay.h"
#include "database/procs/payroll/PayClosing.h"
#include "database/procs/payroll/PayPassword.h"
#include "database/procs/payroll/PayRun.h"
#include "database/procs/personnel/OrderConfirmation.h"
#include "database/procs/personnel/rules/EmpMasterRules.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/SelfService.h"
#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearSatellites.h"
#include "facilities/tickets/QII160.h"
#include "framework/forms/FrmError.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/AttemptLimit.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/PasswordHash.h"
#include "framework/lib/SignInPipe.h"
#include "framework/lib/SignInToken.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/Startup.h"
#include "framework/shell/TfrmQ0Main.h"
#include "labour/lists/QGS015.h"
#include "labour/pay/QGI240.h"
#include "labour/records/QGI010.h"
#include "messaging/QMS010.h"
#include "payroll/insurance/QHI020.h"
#include "personnel/master/QAI010.h"
#include "personnel/master/QAI180.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "platform/db/StoredProc.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/QEI110.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <latch>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <tuple>

namespace {

using namespace insa;

// The demo users whose menus are walked: HR, a team leader and an ordinary employee (who gets the
// self-service pay statement and year-end screens).
const QString Hr = QStringLiteral("10000002");
const QString Team = QStringLiteral("10000003");
const QString Staff = QStringLiteral("10190001");
// The pay clerk: no attendance or overtime program (the employee applies for his overtime).
const QString Clerk = QStringLiteral("10190027");
const QString LabourerPassword = QStringLiteral("insa-labourer");
const QString AllGroups = QStringLiteral("facilities,hr,labour,pay,personnel,settlement");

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

// What a screen runs before it adds a person under a number of a counter's prefix: it draws from
// the counter (ZX950MS, added where missing) in the transaction, here until the serial is drawn,
// then runs `then`, where n is the serial drawn last.
QString drawnPast(const char *kind, const QString &counterPrefix, int serial, const QString &then = QString())
{
    return QStringLiteral("DO $d$ DECLARE n numeric; BEGIN INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO)"
                          " VALUES ('%1', '%2', insa_counter_start('%1', '%2')) ON CONFLICT (SEQ_KIND, SEQ_PREFIX)"
                          " DO NOTHING; LOOP UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = '%1' AND"
                          " SEQ_PREFIX = '%2' RETURNING LAST_NO INTO n; EXIT WHEN n >= %3; END LOOP; %4 END $d$")
        .arg(QLatin1String(kind), counterPrefix)
        .arg(serial)
        .arg(then.isEmpty() ? QString() : then + u';');
}

// The statement that sets a counter (ZX950MS) at `last`, as the numbers in use leave it, so that a
// screen's draws in a test go on from there: each draw its own row, as the screens draw.
QString counterAt(const char *kind, const QString &counterPrefix, int last)
{
    return QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('%1', '%2', %3) ON CONFLICT"
                          " (SEQ_KIND, SEQ_PREFIX) DO UPDATE SET LAST_NO = EXCLUDED.LAST_NO")
        .arg(QLatin1String(kind), counterPrefix)
        .arg(last);
}

// The demo company on PostgreSQL with user roles switched on, the personal-data key loaded into
// the server and the demo users' passwords; shared by the tests of this process.
// A statement of a user and the refusal it meets ("no row" as for WriteCase).
struct Refusal
{
    QString user;
    const char *sql;
    const char *refusal;
};

// A statement of a user and what it meets: "" runs, anything else a refusal whose message
// contains it ("refused" any refusal, or a statement that changes no row; "no row" a statement
// that runs and reaches no row, the row rules leaving the user none of those it names; "one row" a
// statement that runs and changes the one row it names).
struct WriteCase
{
    QString user;
    QString sql;
    const char *expected;
};

// Two saves of one user at once (expectRaces): the second's outcome after the first committed.
struct Race
{
    QString user, first, second;
    const char *expected; // of the second after the first committed: "" lands
    QString undo;
};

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
            // The rules of users outside HR are shown on the demo's clerks without the HR flag the
            // demo gives them (taken back as the rights screen takes it), and on the labour keeper
            // with his own department alone; the demo users' walk shows them as the demo has them.
            s_admin->execute(QStringLiteral(
                "UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO IN ('10190027', '10190003', '10190033')"));
            s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '10190002' AND ANN_CODE = '18'"));
            s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '10190002' AND ANN_CODE = '18'"));
            addKeepers();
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

    // The demo's keepers of one field each by their program rights alone: the labourer menus, the
    // settlement menu and the welfare menu by a level of their own.
    static void addKeepers()
    {
        s_keepers = { { QStringLiteral("labour"), QStringLiteral("10190002") },
            { QStringLiteral("settlement"), QStringLiteral("10190003") },
            { QStringLiteral("facilities"), QStringLiteral("10190004") } };
    }

    static QString passwordOf(const QString &empNo)
    {
        for (const auto &[no, password] : launcher::demoSignIns())
            if (no == empNo)
                return password;
        return !s_labourer.isEmpty() && empNo == s_labourer ? LabourerPassword : QString();
    }

    // A labourer of the demo who is no employee, made a user who signs in as himself.
    static QString labourerUser()
    {
        if (!s_labourer.isEmpty())
            return s_labourer;
        const QString labourer = scalar(*s_admin,
            QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS WHERE LAB_NO NOT IN (SELECT EMP_NO FROM QA010MS)"));
        if (labourer.isEmpty())
            return labourer;
        if (scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZA010MS WHERE EMP_NO = :pEMP_NO"), labourer)
            == u"0") {
            db::Query add(*s_admin,
                QStringLiteral(
                    "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES (:pEMP_NO, '노무', 'Y', 'N')"));
            add.bind(QStringLiteral("pEMP_NO"), labourer);
            add.exec();
        }
        s_admin->execute(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'Y' WHERE EMP_NO = '%1'").arg(labourer));
        db::roles::setUserPassword(*s_admin, labourer, LabourerPassword, false);
        s_labourer = labourer;
        return labourer;
    }

    // The groups beside everyone's that a user's role is in, in alphabetical order and joined by
    // commas.
    static std::string groupsOf(const QString &empNo)
    {
        return scalar(*s_admin,
            QStringLiteral("SELECT COALESCE(string_agg(g, ',' ORDER BY g), '')"
                           "  FROM unnest(ARRAY['facilities', 'hr', 'labour', 'pay', 'personnel', 'settlement']) g"
                           " WHERE pg_has_role(:pEMP_NO, insa_group_role(g), 'MEMBER')"),
            roleOf(empNo))
            .toStdString();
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
    // Runs each statement under its user's role, in autocommit, and expects its refusal.
    static void expectRefused(const std::vector<Refusal> &cases)
    {
        std::map<QString, std::unique_ptr<db::Connection>> users;
        for (const auto &c : cases) {
            auto &user = users[c.user];
            if (!user)
                user = signIn(c.user);
            if (qstrcmp(c.refusal, "no row") == 0) {
                db::Transaction undone(*user);
                EXPECT_EQ(attempt(*user, QString::fromUtf8(c.sql)), std::make_pair(QString(), 0))
                    << c.user.toStdString() << ": " << c.sql;
                continue;
            }
            const QString error = failure(*user, QString::fromUtf8(c.sql));
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal)))
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString();
        }
    }
    static QString scalar(db::Connection &c, const QString &sql, const QString &empNo = QString())
    {
        if (!sql.contains(QLatin1String(":pEMP_NO")))
            return db::Query::scalar(c, sql);
        return db::Query::scalar(c, sql, { { QStringLiteral("pEMP_NO"), empNo } });
    }

    // A labourer who is no employee, of the labour keeper's department (his work area).
    static QString labourerOfKeeper()
    {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS WHERE WORK_AREA = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS"
                           " WHERE EMP_NO = :pEMP_NO) AND LAB_NO NOT IN (SELECT EMP_NO FROM QA010MS)"),
            s_keepers.value(QStringLiteral("labour")));
    }

    // One of the team leader's team, placed in his department by every order.
    static QString teamMate()
    {
        return scalar(*s_admin,
            QStringLiteral(
                "SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS"
                " WHERE EMP_NO = :pEMP_NO) AND EMP_NO <> :pEMP_NO AND EMP_RET_DATE IS NULL"
                " AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = QA010MS.EMP_NO"
                " AND H.ANN_AFF_DEPT_CODE <> QA010MS.EMP_AFF_DEPT_CODE)"),
            Team);
    }

    // A colleague of the employee in the team leader's team, placed there by every order.
    static QString staffsColleague()
    {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM"
                           " QA010MS WHERE EMP_NO = :pEMP_NO) AND EMP_NO NOT IN (:pEMP_NO, '%1') AND EMP_RET_DATE IS"
                           " NULL AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO"
                           " AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)")
                .arg(Staff),
            Team);
    }

    // An employee of another department moved into the team leader's within the month of a day
    // (2091-08-05 unless given), ten days before the period's end (his orders, taken back by
    // undoMove), with days of that month 20 days before the period's end and 5 days before it.
    struct Move
    {
        QString emp, before, after;
    };
    static Move moveIntoTeam(const QString &inMonthOf = QStringLiteral("2091-08-05"))
    {
        const QString own
            = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
        const QString emp = scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_AFF_DEPT_CODE <> :pEMP_NO AND EMP_RET_DATE IS"
                           " NULL AND EMP_NO NOT LIKE '1019%' AND EMP_NO NOT LIKE '1000000%'"),
            own);
        const auto beforeEnd = [&](int days) {
            return scalar(*s_admin,
                QStringLiteral("SELECT to_char(to_date(insa_work_month_end(insa_work_month('%1')),"
                               " 'YYYY-MM-DD') - %2, 'YYYY-MM-DD')")
                    .arg(inMonthOf)
                    .arg(days));
        };
        for (const char *table : { "QA140MS", "QA140HS" })
            s_admin->execute(QStringLiteral("INSERT INTO %4 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE)"
                                            " VALUES ('%1', '2091080101', '%2', '03', '%3')")
                                 .arg(emp, beforeEnd(10), own, QLatin1String(table)));
        return { emp, beforeEnd(20), beforeEnd(5) };
    }
    static void undoMove(const Move &m)
    {
        for (const char *table : { "QA140HS", "QA140MS" })
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091080101'")
                                 .arg(QLatin1String(table), m.emp));
    }

    // The regular pay of the current pay month as a run on `c` makes it (undone afterwards): the
    // number of people paid, their allowances and their net pay.
    static QString regularPayRun(db::Connection &c)
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString month = procs::payroll::payMonthOfDay(today, procs::storedPayDay(c));
        db::Transaction tx(c);
        c.execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01' AND NOT EXISTS"
                                 " (SELECT 1 FROM QD110MS WHERE PAY_YM = '%1')")
                      .arg(month));
        c.execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN,"
                                 " PAY_ACCU_HOLI_YN, PAY_CLOSE_YN, CONT_PAY_YN) VALUES ('%1', '01', '%2', 'N', 'N',"
                                 " 'N', 'Y') ON CONFLICT DO NOTHING")
                      .arg(month, month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25")));
        const QString payDate = scalar(
            c, QStringLiteral("SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01'").arg(month));
        procs::payroll::runPayRun(c,
            { month, QStringLiteral("01"), QString(), payDate, QStringLiteral("N"), QStringLiteral("N"),
                QStringLiteral("N"), QString(), QString(), QStringLiteral("Y"), QStringLiteral("10000001"),
                QStringLiteral("127.0.0.1") });
        // The checks of its commit, made before it is undone.
        c.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        const QString totals = scalar(c,
            QStringLiteral("SELECT COUNT(*) || ' ' || SUM(PAY_ALLW_TOT_AMT) || ' ' || SUM(PAY_REAL_AMT) FROM QD110MS"
                           " WHERE PAY_YM = '%1' AND PAY_CODE = '01'")
                .arg(month));
        tx.rollback();
        return totals;
    }

    // What an administrator does to lift every count of wrong passwords and new resident numbers.
    static void liftTryLocks()
    {
        db::Query::scalar(*s_admin,
            QStringLiteral("SELECT COUNT(insa_lift_try_lock(EMP_NO)) FROM"
                           " (SELECT DISTINCT EMP_NO FROM ZX960MS) z"));
    }

    // The regular pay of the current pay month as HR's run makes it (undone afterwards): the number
    // of people paid, their allowances and their net pay.
    static QString regularPayTotals() { return regularPayRun(*s_admin); }

    // A digest of each table's rows as the owner sees them.
    static QStringList fingerprint(const QStringList &tables)
    {
        QStringList prints;
        for (const QString &table : tables)
            prints << scalar(*s_admin,
                QStringLiteral("SELECT md5(COALESCE(string_agg(t::text, '|' ORDER BY t::text), ''))"
                               " FROM %1 t")
                    .arg(table));
        return prints;
    }

    // The error of a statement (empty when it runs) and the rows it changed.
    static std::pair<QString, int> attempt(db::Connection &c, const QString &sql)
    {
        try {
            db::Query q(c, sql);
            q.exec();
            return { QString(), q.rowsAffected() };
        } catch (const db::DbError &e) {
            return { e.message(), -1 };
        }
    }

    // A stored procedure called under a user's role as its screen calls it: every declared parameter
    // set (empty where not given), the writer the given one.
    static void callAs(db::Connection &user, const QString &proc, const QString &writer,
        const QList<std::pair<QString, QString>> &values)
    {
        db::StoredProc p(user, proc);
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AU_EMP_NO"), writer);
        for (const auto &[name, value] : values)
            p.setParam(name, value);
        p.execProc();
    }

    // Runs each case under its user's role (the labourer's signs in with LabourerPassword): a refused
    // statement on its own, as an attack would, one that runs (and a LOCK) rolled back.
    static void expectWrites(const std::vector<WriteCase> &cases, const QString &labourer = QString())
    {
        std::map<QString, std::unique_ptr<db::Connection>> users;
        for (const WriteCase &c : cases) {
            auto &user = users[c.user];
            if (!user)
                user = signIn(c.user, c.user == labourer ? LabourerPassword : passwordOf(c.user));
            const std::string where = c.user.toStdString() + ": " + c.sql.toStdString();
            std::optional<db::Transaction> tx;
            if (!*c.expected || qstrcmp(c.expected, "no row") == 0 || qstrcmp(c.expected, "one row") == 0
                || c.sql.startsWith(QLatin1String("LOCK")))
                tx.emplace(*user);
            const auto [error, rows] = attempt(*user, c.sql);
            if (tx)
                tx->rollback();
            if (!*c.expected)
                EXPECT_EQ(error, QString()) << where;
            else if (qstrcmp(c.expected, "no row") == 0)
                EXPECT_TRUE(error.isEmpty() && rows == 0) << where << " gave " << error.toStdString() << ", " << rows;
            else if (qstrcmp(c.expected, "one row") == 0)
                EXPECT_TRUE(error.isEmpty() && rows == 1) << where << " gave " << error.toStdString() << ", " << rows;
            else if (qstrcmp(c.expected, "refused") == 0)
                EXPECT_TRUE(!error.isEmpty() || rows == 0) << where << " changed " << rows << " rows";
            else
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << where << " gave " << error.toStdString();
        }
    }

    // Each race's first save, its checks made at once, held open in one session of its user while
    // the second, in another, waits for it until its lock timeout; then, the first committed, the
    // second judged alone (rolled back) and the race's undo run by the administrator.
    static void expectRaces(const std::vector<Race> &races)
    {
        const auto checked = [](db::Connection &c, const QString &sql) {
            const QString error = attempt(c, sql).first;
            return error.isEmpty() ? attempt(c, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first : error;
        };
        for (const Race &r : races) {
            const std::string where = r.first.toStdString() + " | " + r.second.toStdString();
            auto one = signIn(r.user), two = signIn(r.user);
            {
                db::Transaction first(*one);
                ASSERT_EQ(checked(*one, r.first).toStdString(), "") << where;
                db::Transaction second(*two);
                ASSERT_EQ(attempt(*two, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
                EXPECT_TRUE(checked(*two, r.second).contains(QStringLiteral("lock timeout"))) << where;
                second.rollback();
                first.commit();
            }
            {
                db::Transaction second(*two);
                const QString error = checked(*two, r.second);
                second.rollback();
                if (!*r.expected)
                    EXPECT_EQ(error, QString()) << where;
                else
                    EXPECT_TRUE(error.contains(QString::fromUtf8(r.expected)))
                        << where << " gave " << error.toStdString();
            }
            s_admin->execute(r.undo);
        }
    }

    // The cases run as expectWrites runs them, and the tables as they were after them: the refused
    // statements changed nothing, those that ran were rolled back.
    static void expectWritesKeep(const std::vector<WriteCase> &cases, const QStringList &tables)
    {
        const QStringList before = fingerprint(tables);
        expectWrites(cases);
        EXPECT_EQ(fingerprint(tables), before);
    }

    // The attendance and overtime of a month closed in the closing tables (QB080MS, QG110MS), its pay
    // open.
    static void closeMonth(std::initializer_list<const char *> tables, const QString &month)
    {
        for (const char *table : tables)
            s_admin->execute(QStringLiteral("INSERT INTO %1 (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                            " ('%2', '1', '1', '0')")
                                 .arg(QLatin1String(table), month));
    }

    // The statement by which the day entry's generation adds an employee's missing day as it makes
    // it (insa_generated_day), which alone the server takes from a user outside HR (a work day of
    // one it makes none for); `more` columns beside, with their values.
    static QString generatedDay(
        const QString &emp, const QString &day, const QString &more = QString(), const QString &values = QString())
    {
        return QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN%4) VALUES ('%1', '%2', %3, 'N', 'N', 'N', 'N'%5) ON CONFLICT"
                              " DO NOTHING")
            .arg(day, emp,
                scalar(*s_admin,
                    QStringLiteral("SELECT COALESCE((SELECT quote_nullable(work_kind) || ', ' ||"
                                   " quote_nullable(work_part) FROM insa_generated_day(:pEMP_NO, '%1')),"
                                   " '''01'', ''01''')")
                        .arg(day),
                    emp),
                more.isEmpty() ? QString() : ", " + more, values.isEmpty() ? QString() : ", " + values);
    }

    // The same of a labourer's missing day as the labourers' day entry (QGI100) generates it
    // (insa_generated_labour_day; a day without times of one it makes none for): `values` its overtime and night hours,
    // its team and HR approvals and the `more` columns beside.
    static QString generatedLabourDay(const QString &lab, const QString &day,
        const QString &values = QStringLiteral("0, 0, 'N', 'N'"), const QString &more = QString())
    {
        return QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME,"
                              " OT_TIME, NI_TIME, TEAM_APPR_YN, AFF_APPR_YN%5) VALUES ('%1', '%2', %3, %4)")
            .arg(lab, day,
                scalar(*s_admin,
                    QStringLiteral(
                        "SELECT COALESCE((SELECT concat_ws(', ', quote_nullable(work_kind),"
                        " quote_nullable(work_part), quote_nullable(atte_time), quote_nullable(leav_time))"
                        " FROM insa_generated_labour_day('QGI100', '%1', '%2')), 'NULL, ''01'', NULL, NULL')")
                        .arg(lab, day)),
                values, more.isEmpty() ? QString() : ", " + more);
    }

    // Adds a program to a user's rights beyond his level, or takes it back.
    static void giveProgram(const QString &empNo, const QString &program, bool given)
    {
        s_admin->execute(given
                ? QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                 " VALUES ('%1', 'INSA', '%2', 'Y')")
                      .arg(empNo, program)
                : QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = '%2'").arg(empNo, program));
    }

    // Withdraws a program of a user's level from his rights; giveProgram(…, false) gives it back.
    static void takeProgram(const QString &empNo, const QString &program)
    {
        s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                        " VALUES ('%1', 'INSA', '%2', 'N')")
                             .arg(empNo, program));
    }

    // The day `offset` days from today as the rules reckon today ('YYYY-MM-DD').
    static QString dayFrom(int offset)
    {
        return scalar(*s_admin, QStringLiteral("SELECT to_char(insa_today()::date + %1, 'YYYY-MM-DD')").arg(offset));
    }

    // The day approval's information values: the close time (01) and whether past days are
    // restricted (02).
    static void setDayInformation(const char *closeTime, const char *restrict)
    {
        s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE IN ('01', '02')"));
        s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('01', '%1'), ('02', '%2')")
                             .arg(QLatin1String(closeTime), QLatin1String(restrict)));
    }

    // Keeps the rows of a table that a condition picks aside (in kept_<table>) until giveBack.
    static void keepAside(const char *table, const QString &where)
    {
        s_admin->execute(
            QStringLiteral("CREATE TEMP TABLE kept_%1 AS SELECT * FROM %1 WHERE %2").arg(QLatin1String(table), where));
    }

    // Removes the rows of a table that a condition picks and gives back those kept aside.
    static void giveBack(const char *table, const QString &where)
    {
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where));
        s_admin->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM kept_%1").arg(QLatin1String(table)));
        s_admin->execute(QStringLiteral("DROP TABLE kept_%1").arg(QLatin1String(table)));
    }

    // Gives ('Y') or takes away ('N') a program of a user's rights by exception, or drops the
    // exception (nullptr), and brings his role in line.
    // The screens opened as a user: his connection under the data module, his number and address.
    static void openScreensAs(TfrmZZD000 &dm, db::Connection &user, const QString &empNo)
    {
        dm.borrowConnection(user);
        frmZZD000 = &dm;
        SessionEmpNo = empNo;
        LocalIP = QStringLiteral("10.0.0.1");
        LoadEmpInfo(QString());
    }

    static void setException(const QString &empNo, const char *program, const char *addYn)
    {
        s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = '%2'")
                             .arg(empNo, QLatin1String(program)));
        if (addYn)
            s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                            " ('%1', 'INSA', '%2', '%3')")
                                 .arg(empNo, QLatin1String(program), QLatin1String(addYn)));
        s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(empNo));
    }

    // Year-end periods (QE050MS) whose input period holds the server's today, or, with `from`, runs
    // from that day to the end of February after it.
    static void inputPeriod(std::initializer_list<const char *> years, const QString &from = QString())
    {
        for (const char *year : years)
            s_admin->execute(
                QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE) VALUES ('%1', %2, %3)")
                    .arg(QLatin1String(year),
                        from.isEmpty() ? QStringLiteral("insa_today()") : QStringLiteral("'%1'").arg(from),
                        from.isEmpty() ? QStringLiteral("insa_today()")
                                       : QStringLiteral("'%1-02-28'").arg(from.left(4))));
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
    // The keepers of one field by their rights: group name, employee number.
    static QMap<QString, QString> s_keepers;
    // The labourer who signs in as himself (labourerUser), once made.
    static QString s_labourer;
};

db::Connection *RolesTest::s_admin = nullptr;
QString RolesTest::s_error;
QMap<QString, QString> RolesTest::s_keepers;
QString RolesTest::s_labourer;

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
    // No user reads a pay or signature password's hash, his own or, in the pay group, another's: the
    // server tries them (insa_password_try).
    for (const QString &user : { Staff, Clerk, Hr }) {
        auto c = signIn(user);
        for (const char *sql : { "SELECT PAY_PW FROM QD040MS", "SELECT EMP_PW FROM QD180MS", "SELECT * FROM QD040MS" })
            EXPECT_TRUE(failure(*c, QString::fromLatin1(sql)).contains(QLatin1String("permission denied")))
                << user.toStdString() << ": " << sql;
    }
    // His own pay password he changes only through the function that checks the current one.
    EXPECT_TRUE(failure(*staff, QStringLiteral("UPDATE QD040MS SET PAY_PW = PAY_PW WHERE EMP_NO = '10190001'"))
                    .contains(QLatin1String("permission denied")));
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
        { "77000016", "personnel" },
    };
    for (const auto &m : members) {
        s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                        " VALUES ('%1', '시험', 'Y', 'N')")
                             .arg(QLatin1String(m.empNo)));
        db::roles::setUserPassword(*s_admin, QLatin1String(m.empNo), QStringLiteral("group-pass"), false);
        s_admin->execute(QStringLiteral("GRANT \"%1grp_%2\" TO \"%3\"")
                             .arg(prefix(), QLatin1String(m.group), roleOf(QLatin1String(m.empNo))));
    }
    const QString labour = QStringLiteral("77000011");
    const QString facilities = QStringLiteral("77000012");
    const QString settlement = QStringLiteral("77000013");
    const QString pay = QStringLiteral("77000014");
    const QString hr = QStringLiteral("77000015");
    const QString personnel = QStringLiteral("77000016");
    const struct
    {
        QString user;
        const char *sql;
        bool allowed;
    } cases[] = {
        // Rates and figures: everyone reads, only their keepers write; of the tax tables, the
        // funds and the settlement imports those whose rights hold the screens that write them (the
        // groups read them, the programs write them).
        { Staff, "SELECT COUNT(*) FROM QH020MS", true },
        { Staff, "SELECT COUNT(*) FROM QH011MS", true },
        { Team, "SELECT COUNT(*) FROM QD010MS", false },
        { Staff, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QH027MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD020MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD100MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD090MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QE050MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { labour, "DELETE FROM QH022MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QH020MS WHERE 1 = 0", false },
        // A group's members read its tables; they write them by the programs that write them
        // (insa_table_writers), which these members of a group alone do not hold.
        { pay, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH027MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QE050MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QE024DT WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QI300MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { Hr, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", true },
        // The labourers' attendance: its group's and of those whose rights write it, not everyone's;
        // removed by none whose screens do not remove it (HR's, QGI100).
        { Team, "DELETE FROM QG100MS WHERE 1 = 0", false },
        { labour, "DELETE FROM QG100MS WHERE 1 = 0", false },
        { labour, "UPDATE QG100MS SET U_IP = NULL WHERE 1 = 0", true },
        { Staff, "DELETE FROM QG106MS WHERE 1 = 0", false },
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
        { Staff, "SELECT PART_NO, PART_K_NAME FROM QK010MS", true },
        { Staff, "SELECT PART_MOBI FROM QK010MS", false },
        { Staff, "SELECT PART_RESI_NO FROM QK010MS", false },
        { Team, "SELECT LAB_NO, LAB_K_NAME, DEPT_CODE, LAB_BGN_DATE, LAB_END_DATE FROM QG010MS", true },
        { Team, "SELECT LAB_MOBI FROM QG010MS", false },
        { Team, "SELECT BANK_ACCT_NO FROM QG010MS", false },
        { Team, "UPDATE QG010MS SET LAB_K_NAME = LAB_K_NAME WHERE 1 = 0", false },
        { Staff, "SELECT WORK_TIME_PAY FROM QK020MS", false },
        { Staff, "SELECT PART_NO, WORK_FROM_DATE, WORK_TO_DATE FROM QK020MS", true },
        { Team, "DELETE FROM QG060MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QK010MS WHERE 1 = 0", false },
        { labour, "SELECT COUNT(*) FROM QG120MS", true },
        { labour, "SELECT DAY_COST, BANK_ACCT_NO FROM QG060MS", true },
        { labour, "SELECT COUNT(*) FROM QG210MS", true },
        { labour, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { s_keepers.value(QStringLiteral("labour")), "DELETE FROM QG120MS WHERE 1 = 0", true },
        { labour, "DELETE FROM QG124DT WHERE 1 = 0", false },
        { labour, "DELETE FROM QK030MS WHERE 1 = 0", false },
        { labour, "UPDATE QK010MS SET U_IP = NULL WHERE 1 = 0", false },
        { s_keepers.value(QStringLiteral("labour")), "UPDATE QK010MS SET U_IP = NULL WHERE 1 = 0", true },
        { labour, "SELECT COUNT(*) FROM QE030MS", false },
        { pay, "SELECT COUNT(*) FROM QG120MS", true },
        { pay, "DELETE FROM QK020MS WHERE 1 = 0", false },
        { hr, "SELECT COUNT(*) FROM QG120MS", true },
        { hr, "SELECT COUNT(*) FROM QK030MS", true },
        { hr, "SELECT TIME_COST FROM QG060MS", true },
        { hr, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QG124DT WHERE 1 = 0", false },
        { facilities, "SELECT COUNT(*) FROM QG120MS", false },
        { facilities, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { settlement, "SELECT COUNT(*) FROM QE030MS", true },
        { settlement, "SELECT COUNT(*) FROM QG120MS", false },
        { Hr, "SELECT COUNT(*) FROM QG120MS", true },
        // HR's menu carries no labourer or part-time pay screen: HR reads their pay, writes none of it.
        { Hr, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { Hr, "DELETE FROM QK030MS WHERE 1 = 0", false },
        // The personnel master: everyone places and names employees by it, the particulars are the
        // personnel group's (his own row's too: no grant tells rows apart by their columns), its
        // guards decide what is written.
        { Team, "SELECT EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_POS_CODE, EMP_SOC_ID FROM QA010MS", true },
        { Staff, "SELECT EMP_RET_DATE, EMP_MARRY_TYPE, EMP_MOBIL_NO FROM QA010MS", true },
        { Team, "SELECT EMP_MIL_CODE FROM QA010MS", false },
        { Staff, "SELECT EMP_HLTH_BLOOD_CODE FROM QA010MS WHERE EMP_NO = '10190001'", false },
        { Staff, "SELECT EMP_RELIG_CODE FROM QA010MS", false },
        { labour, "SELECT EMP_OBS_GRADE_CODE, EMP_RLF_CODE FROM QA010MS", false },
        { pay, "SELECT EMP_PASS_NO FROM QA010MS", false },
        { Team, "UPDATE QA010MS SET U_IP = U_IP WHERE 1 = 0", true },
        { personnel, "SELECT EMP_MIL_CODE, EMP_HLTH_BLOOD_CODE, EMP_RELIG_CODE, EMP_CAR_NO FROM QA010MS", true },
        { personnel, "SELECT COUNT(*) FROM QG120MS", false },
        // The salary table and the step, which give the basic pay with the class.
        { personnel, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", true },
        { personnel, "SELECT COUNT(*) FROM QD010MS", false },
        { pay, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", true },
        { pay, "SELECT COUNT(*) FROM QD010MS", true },
        { hr, "SELECT COUNT(*) FROM QD010MS", true },
        { labour, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", false },
        { hr, "SELECT EMP_RLF_CODE, EMP_FAM_HEAD_NAME FROM QA010MS", true },
        { Hr, "SELECT EMP_OBS_GRADE_CODE FROM QA010MS", true },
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

// One row of the grant table of docs/operations.md ("Grants and row rules"): the groups that read
// and write every row, what every other user reaches, and the programs whose right reads or writes
// every row.
struct TableRule
{
    QStringList readers;
    QStringList writers;
    QString others;
    QStringList readWith;
    QStringList writeWith;
    bool operator==(const TableRule &) const = default;
};

QStringList ruleList(const QString &cell)
{
    QStringList items;
    for (QString item : cell.split(u',', Qt::SkipEmptyParts)) {
        item = item.trimmed().remove(u'`');
        if (!item.isEmpty() && item != QStringLiteral("—"))
            items << item;
    }
    items.sort();
    return items;
}

// The lines of the operations guide's table whose header line is `header`, in their order.
QStringList guideTableLines(const QString &header)
{
    QFile guide(QDir(QStringLiteral(INSA_SEED_DIR)).filePath(QStringLiteral("../../docs/operations.md")));
    if (!guide.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    bool inTable = false;
    for (const QString &line : QString::fromUtf8(guide.readAll()).split(u'\n')) {
        if (line == header) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith(QLatin1String("|---")))
            continue;
        if (!line.startsWith(u'|'))
            break;
        lines << line;
    }
    return lines;
}

// The grant table of the operations guide by table name (upper case).
std::map<QString, TableRule> guideTableRules()
{
    std::map<QString, TableRule> rules;
    for (const QString &line :
        guideTableLines(QStringLiteral("| Tables | Read | Written | Others | Read with | Written with |"))) {
        const QStringList cells = line.split(u'|');
        if (cells.size() != 8)
            continue;
        const TableRule rule { ruleList(cells[2]), ruleList(cells[3]), ruleList(cells[4]).join(QStringLiteral(", ")),
            ruleList(cells[5]), ruleList(cells[6]) };
        for (const QString &table : ruleList(cells[1]))
            rules[table] = rule;
    }
    return rules;
}

// The operations guide prints the list of row writers (insa_row_writes) as it is.
TEST_F(RolesTest, TheOperationsGuideListsTheRowWriters)
{
    const auto rows = [](const QString &sql) {
        db::Query q(*s_admin, sql);
        q.exec();
        QStringList lines;
        while (q.next())
            lines << q.str(0);
        lines.sort();
        return lines;
    };
    const QStringList writers = rows(QStringLiteral(
        "SELECT '| `' || upper(table_name) || '` | ' || (SELECT string_agg('`' || p || '`', ', ') FROM"
        " unnest(programs) p) || ' | ' || array_to_string(writes, ', ') || ' | ' || CASE WHEN columns IS NULL"
        " THEN 'all' WHEN cardinality(columns) = 0 THEN '—' ELSE (SELECT string_agg('`' || upper(c) || '`', ', ')"
        " FROM unnest(columns) c) END || ' | ' || scope || ' | ' || COALESCE(NULLIF(concat_ws(', ', gate, placement),"
        " ''), '—') || ' |' FROM insa_row_writes()"));
    const QStringList tables = rows(QStringLiteral(
        "SELECT DISTINCT '| `' || upper(table_name) || '` | ' || COALESCE('`' || upper(day_column) || '`', '—') ||"
        " ' | ' || COALESCE('`' ||"
        " upper(person) || '`', '—') || ' | ' || COALESCE('`' || upper(closing) || '`', '—') || ' | ' || CASE WHEN "
        "hired THEN 'refused' ELSE"
        " '—' END || ' | ' || approved || ' |' FROM insa_row_writes()"));
    const auto guide = [](const QString &header) {
        QStringList lines = guideTableLines(header);
        lines.sort();
        return lines;
    };
    ASSERT_GT(writers.size(), 20);
    EXPECT_EQ(guide(QStringLiteral("| Table | Screens | Writes | Columns | Whose rows | Gate |")), writers);
    // And the programs by which the groups that keep a table write it (insa_table_writers).
    const QStringList keepers = rows(
        QStringLiteral("SELECT '| `' || upper(table_name) || '` | ' || (SELECT string_agg('`' || p || '`', ', ') FROM"
                       " unnest(programs) p) || ' |' FROM insa_table_writers()"));
    ASSERT_GT(keepers.size(), 20);
    EXPECT_EQ(guide(QStringLiteral("| Table | Programs by which its groups write it |")), keepers);
    EXPECT_EQ(guide(QStringLiteral("| Table | Day | Person | Closed by | Before hiring | Approved rows |")), tables);
}

// Every table of the schema is granted as the operations guide's table says: the guide and the
// function that grants hold the same rows, every table is listed, and each demo user's role reads
// and writes exactly what his groups and program rights give him.
TEST_F(RolesTest, EveryTableIsGrantedAsTheGuideSays)
{
    const std::map<QString, TableRule> guide = guideTableRules();
    ASSERT_GT(guide.size(), 100u);
    const auto list = [](const QString &text) { return ruleList(text.mid(1, text.size() - 2)); };
    std::map<QString, TableRule> granted;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), COALESCE(readers::text, ''), COALESCE(writers::text, ''),"
                           " COALESCE(others, ''), COALESCE(read_with::text, ''), COALESCE(write_with::text, '')"
                           " FROM insa_table_rules()"));
        q.exec();
        while (q.next())
            granted[q.str(0)] = TableRule { list(q.str(1)), list(q.str(2)), q.str(3), list(q.str(4)), list(q.str(5)) };
    }
    for (const auto &[table, rule] : guide) {
        const auto at = granted.find(table);
        ASSERT_NE(at, granted.end()) << table.toStdString() << " is in the guide only";
        EXPECT_TRUE(at->second == rule) << table.toStdString() << ": the guide and insa_table_rules differ";
    }
    EXPECT_EQ(guide.size(), granted.size());

    QStringList tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(relname) FROM pg_class WHERE relkind IN ('r', 'p', 'v', 'f')"
                           " AND relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           " ORDER BY relname"));
        q.exec();
        while (q.next())
            tables << q.str(0);
    }
    ASSERT_GT(tables.size(), 100);
    for (const QString &table : std::as_const(tables))
        EXPECT_TRUE(guide.count(table)) << table.toStdString() << " is not in the grant table";
    // The columns a reader of the whole table reads: all but the password hashes, which nobody
    // reads, and the blind indexes, which only HR reads (ValuesUnderRandomIvsPairByTheirBlindIndex).
    QMap<QString, QString> readable;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(table_name), string_agg(column_name, ', ' ORDER BY ordinal_position)"
                           " FROM information_schema.columns WHERE table_schema = current_schema()"
                           " AND column_name NOT IN ('password_hash', 'password_code', 'pay_pw', 'emp_pw')"
                           " AND column_name NOT LIKE '%\\_pdx' GROUP BY table_name"));
        q.exec();
        while (q.next())
            readable[q.str(0)] = q.str(1);
    }

    const auto holds = [](const QStringList &programs, const QStringList &rights) {
        for (const QString &p : programs)
            if (rights.contains(p))
                return true;
        return false;
    };
    // The programs by which the guards of the departments' rows let a user write a table, by table.
    // The programs by which the groups that keep a table write it, by table.
    std::map<QString, QStringList> keptBy;
    {
        db::Query q(*s_admin, QStringLiteral("SELECT upper(table_name), unnest(programs) FROM insa_table_writers()"));
        q.exec();
        while (q.next())
            keptBy[q.str(0)] << q.str(1);
    }
    std::map<QString, QStringList> guarded;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT DISTINCT upper(g.table_name), unnest(w.programs)"
                           " FROM insa_write_guards() g JOIN insa_row_writes() w USING (table_name)"
                           " WHERE g.guard = 'insa_dept_rows_guard'"));
        q.exec();
        while (q.next())
            guarded[q.str(0)] << q.str(1);
    }
    const auto guardLets = [&](const QString &table, const QStringList &rights) {
        const auto at = guarded.find(table);
        return at != guarded.end() && holds(at->second, rights);
    };
    // Every demo user: each table he writes by its grants is one of the programs whose screens open
    // for him (Written with, the departments' rows), of his own rows, or of a group he is in.
    QStringList users;
    for (const auto &[empNo, password] : launcher::demoSignIns())
        users << empNo;
    ASSERT_TRUE(users.contains(QStringLiteral("10190033")) && users.contains(Clerk));
    for (const QString &empNo : std::as_const(users)) {
        QStringList groups = QString::fromStdString(groupsOf(empNo)).split(u',', Qt::SkipEmptyParts);
        groups << QStringLiteral("everyone");
        QStringList rights;
        {
            db::Query q(*s_admin, QStringLiteral("SELECT unnest(insa_rights_programs(:pEMP_NO))"));
            q.bind(QStringLiteral("pEMP_NO"), empNo);
            q.exec();
            while (q.next())
                rights << q.str(0);
        }
        // The table grants that let him add, change or remove rows, by table.
        QMap<QString, QString> privileges;
        {
            db::Query q(*s_admin,
                QStringLiteral(
                    "SELECT upper(c.relname), concat_ws(' ',"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'INSERT') THEN 'INSERT'"
                    " WHEN has_any_column_privilege(:pEMP_NO, c.oid, 'INSERT') THEN 'INSERT(columns)' END,"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'UPDATE') THEN 'UPDATE'"
                    " WHEN has_any_column_privilege(:pEMP_NO, c.oid, 'UPDATE') THEN 'UPDATE(columns)' END,"
                    " CASE WHEN has_table_privilege(:pEMP_NO, c.oid, 'DELETE') THEN 'DELETE' END)"
                    " FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v', 'f')"
                    " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"));
            q.bind(QStringLiteral("pEMP_NO"), roleOf(empNo));
            q.exec();
            while (q.next())
                privileges[q.str(0)] = q.str(1);
        }
        // The tables whose rows his screens remove (AUserLocksOnlyTablesWhoseRowsHisScreensRemove
        // holds them against the screens), of which alone he holds the DELETE.
        QStringList removed;
        {
            db::Query q(*s_admin,
                QStringLiteral("SELECT upper(c.relname) FROM pg_class c WHERE c.relkind IN ('r', 'p', 'v', 'f')"
                               " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                               " AND insa_rights_remove(insa_rights_programs(:pEMP_NO), string_to_array(:pGROUPS, ','),"
                               " c.relname)"));
            q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pGROUPS"), groups.join(u','));
            q.exec();
            while (q.next())
                removed << q.str(0);
        }
        auto user = signIn(empNo);
        for (const QString &table : std::as_const(tables)) {
            const auto at = guide.find(table);
            if (at == guide.end())
                continue;
            const TableRule &rule = at->second;
            const std::string where = empNo.toStdString() + " " + table.toStdString();
            const bool own = rule.others.startsWith(QLatin1String("own"));
            const bool readsAll
                = holds(rule.readers + rule.writers, groups) || holds(rule.readWith + rule.writeWith, rights);
            // A group that keeps the table writes it by the programs that write it, where they are
            // listed: the group decides the rows, the programs the table.
            const auto kept = keptBy.find(table);
            const bool keeps = holds(rule.writers, groups) && (kept == keptBy.end() || holds(kept->second, rights));
            const bool writesAll = keeps || holds(rule.writeWith, rights);
            // The departments' rows: by a program of his rights that the table's guard lets write.
            const bool dept = rule.others.startsWith(QLatin1String("dept"));
            const bool removes = removed.contains(table);
            const bool deptWriter
                = dept && guardLets(table, rights) && (rule.others != QStringLiteral("dept, removes") || removes);
            // Row rules give every user the table and decide its rows: his own, or those of his
            // program rights.
            const bool everyones = (rule.readers + rule.writers).contains(QStringLiteral("everyone"));
            const bool rowRules = !everyones && (own || !rule.readWith.isEmpty() || !rule.writeWith.isEmpty());
            // Beside its groups every user writes the rows of a table whose guards or row rules
            // decide them (UsersWriteOnlyWhatTheirRightsCover tries the rows).
            const bool writesRows = writesAll || deptWriter
                || QStringList { QStringLiteral("columns, writes"), QStringLiteral("counts") }.contains(rule.others)
                || ((rowRules || everyones)
                    && QStringList { QStringLiteral("own, writes"), QStringLiteral("own, saves"),
                        QStringLiteral("own, removes") }
                           .contains(rule.others)
                    && (rule.others != QStringLiteral("own, removes") || removes));
            // Every column, but the password hashes that nobody reads; of a table whose open columns
            // every user reads, every row (which columns are open the cases of
            // RateTablesAndLabourerPayByGroup try).
            const bool columns = !readsAll && rule.others.startsWith(QLatin1String("columns"));
            const QString read = failure(*user,
                columns ? QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)
                        : QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(readable.value(table), table));
            if (columns)
                EXPECT_EQ(read, QString()) << where;
            else if (readsAll || rowRules)
                EXPECT_EQ(read, QString()) << where;
            else
                EXPECT_TRUE(read.contains(QLatin1String("permission denied")))
                    << where << " read: " << read.toStdString();
            // The rows he sees without reading all: his own or none. (The facilities group reads the
            // salon deductions of everyone's fixed deductions too.)
            const bool salon = table == QStringLiteral("QD042DT") && groups.contains(QStringLiteral("facilities"));
            if (read.isEmpty() && !salon) {
                // His own rows by the employee number, of the member photos by his member number (the
                // number followed by '00'), or by their writer where there is no employee number.
                const QString owner = table == QStringLiteral("BX010MS")
                    ? QStringLiteral("MEMBER_NO <> :pEMP_NO || '00'")
                    : readable.value(table).split(QStringLiteral(", ")).contains(u"emp_no")
                    ? QStringLiteral("EMP_NO <> :pEMP_NO")
                    : QStringLiteral("U_EMP_NO <> :pEMP_NO");
                const QString others = own ? QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, owner)
                                           : QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
                EXPECT_EQ(scalar(*user, others, empNo),
                    readsAll || columns ? scalar(*s_admin, others, empNo) : QStringLiteral("0"))
                    << where << ": rows of others";
            }
            // Updated only (the personnel master), or added and moved on (the counters).
            const bool updates = !writesAll
                && (rule.others == QStringLiteral("columns, writes") || rule.others == QStringLiteral("counts")
                    || rule.others == QStringLiteral("own, saves"));
            const QString write = failure(*user,
                updates                      ? QStringLiteral("UPDATE %1 SET U_DATE = U_DATE WHERE 1 = 0").arg(table)
                    : writesRows && !removes ? QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0")
                                                   .arg(table, readable.value(table).section(u',', 0, 0))
                                             : QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table));
            // (A view over a walk of a tree, ORG_CHART_ROWS, or of fixed days, NATIONAL_HOLIDAYS, is
            // written by nobody at all.)
            if (writesRows)
                EXPECT_EQ(write, QString()) << where;
            else
                EXPECT_TRUE(write.contains(QLatin1String("permission denied"))
                    || write.contains(QLatin1String("Views containing WITH are not automatically updatable"))
                    || write.contains(QLatin1String("Views containing UNION")))
                    << where << " write: " << write.toStdString();
            // Which of adding, changing and removing the table's grants give him (a change or removal
            // of the whole table, and an addition, also lets him lock it: so every adding and
            // changing is by column, and a removal only where his screens remove rows): adding and
            // changing where he writes every row or his rights write the departments' rows, removal
            // alone of the clock-in rows; beside, his adding and changing (the counters, the
            // personnel master, his own rows, his signature's row without its password), and
            // changing of the tables that others write by their rights (the guards and row rules
            // leave him no row); none elsewhere. The users' table grants its columns apart.
            if (table == QStringLiteral("ZA010MS"))
                continue;
            QStringList expected;
            const QStringList added = { QStringLiteral("INSERT(columns)"), QStringLiteral("UPDATE(columns)") };
            const QStringList deleted = removes ? QStringList { QStringLiteral("DELETE") } : QStringList();
            if (writesAll || (deptWriter && rule.others == QStringLiteral("dept, writes")))
                expected = added + deleted;
            else if (deptWriter)
                expected = deleted;
            else if (rule.others == QStringLiteral("own, writes"))
                expected = added + deleted;
            else if (rule.others == QStringLiteral("own, saves") || rule.others == QStringLiteral("counts") || salon)
                expected = added;
            else if (rule.others == QStringLiteral("own, removes"))
                expected = deleted;
            else if (rule.others == QStringLiteral("columns, writes") || rule.others == QStringLiteral("dept, writes")
                || !rule.writeWith.isEmpty())
                expected = { QStringLiteral("UPDATE(columns)") };
            EXPECT_EQ(privileges.value(table).toStdString(), expected.join(u' ').toStdString()) << where;
        }
    }
}

// What the closings and the pay run go by is written only as the writer's rights cover it: the
// settings, codes, pay day, closing flags and suspension days by their groups, the attendance and
// overtime of the departments a user's posts cover with the approvals of his level, an employee's
// own year-end entries without their results, the counters only forward, photos by their screens.
// A refusal is an error or a statement that changed no row, and the tables that the pay run and the
// filing read are the same after every refused statement has run.
TEST_F(RolesTest, UsersWriteOnlyWhatTheirRightsCover)
{
    // One of the team leader's team and a labourer, signed in as himself.
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2091', '1', 'N', 'N'), ('%1', '2092', '1', 'Y', 'Y')")
                         .arg(Staff));
    inputPeriod({ "2091", "2092", "2093" });
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('TST', 'X', 7)"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, PART_APPR_YN,"
                       " AFF_APPR_YN) VALUES ('2091-01-02', '%1', 1, 'Y', 'N', 'N'),"
                       " ('2091-01-03', '%1', 1, 'Y', 'Y', 'Y'), ('2091-01-02', '10000001', 1, 'N', 'N', 'N')")
            .arg(mate));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // An approved overtime of the labourer and of one of the labour keeper's department today (the
    // approvals list no day after it), the labourers' overtime of its pay period kept aside.
    const QString keepersLabourer = labourerOfKeeper();
    ASSERT_FALSE(keepersLabourer.isEmpty());
    const QString today = dayFrom(0);
    const QString labourDays = QStringLiteral("LAB_DATE BETWEEN '%1' AND '%2'").arg(dayFrom(-70), today);
    keepAside("QG105MS", labourDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, SECT_APPR_YN) VALUES ('%3', '%1', 'Y'),"
                                    " ('%3', '%2', 'Y')")
                         .arg(labourer, keepersLabourer, today));
    const QString labourApproval
        = QStringLiteral("UPDATE QG105MS SET SECT_APPR_YN = 'N' WHERE LAB_DATE = '%1'").arg(today);
    // The overtime worked is recorded up to today (QBI250): a day of an open pay month without a
    // row of the team leader's or his colleague's.
    const QString worked = scalar(*s_admin,
        QStringLiteral("SELECT to_char(MAX(d), 'YYYY-MM-DD') FROM generate_series(current_date - 40, current_date,"
                       " interval '1 day') d WHERE NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT ="
                       " insa_work_month(to_char(d, 'YYYY-MM-DD')) AND OT_CLOS = '1') AND NOT EXISTS (SELECT 1 FROM"
                       " QB070MS WHERE EMP_NO IN (:pEMP_NO, '%1') AND WORK_DATE = to_char(d, 'YYYY-MM-DD'))")
            .arg(mate),
        Team);
    ASSERT_FALSE(worked.isEmpty());
    // The RFID screen lists the holders of its positions alone: the team leader is not one.
    const auto listed = [](const QString &emp) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = :pEMP_NO AND EMP_POS_CODE = ANY"
                                  " (insa_rfid_positions())"),
                   emp)
            == u"1";
    };
    ASSERT_FALSE(listed(Team));
    const auto ot = [worked](const QString &emp, const char *flags, const char *hours = "40, 8") {
        return QStringLiteral(
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN,"
            " PART_APPR_YN, AFF_APPR_YN) VALUES ('%3', '%1', '1800', '2359', %4, 'x', %2)")
            .arg(emp, QLatin1String(flags), worked, QLatin1String(hours));
    };
    const std::vector<WriteCase> cases {
        // The statements of a team leader and of a labourer that moved the pay run.
        { Team,
            "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('50', '1'), ('59', '1000'), ('51', '10000002')"
            " ON CONFLICT (INFO_CODE) DO UPDATE SET INFO_VALUE = EXCLUDED.INFO_VALUE",
            "refused" },
        { Team, "UPDATE QJ050MS SET INFO_VALUE = '1' WHERE INFO_CODE = '50'", "refused" },
        { Team, ot(Team, "'Y', 'Y', 'Y'"), "ORA-20981" },
        { Team, ot(QStringLiteral("10000002"), "'N', 'N', 'N'"), "ORA-20981" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = 0 WHERE EMP_NO = '10000001'", "no row" },
        { Team, "UPDATE QB040MS SET WORK_KIND = '01' WHERE EMP_NO = '10000001'", "no row" },
        { Team, "DELETE FROM QB090MS WHERE EMP_NO = '10000001'", "refused" },
        { Team,
            "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-01-02', '10000003', '1',"
            " '209101020800')",
            "permission denied" },
        { Team, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '209112', 30)",
            "permission denied" },
        { Team, "UPDATE QB110MS SET ADD_HOLI_DAY = 30", "refused" },
        // The added rest days' month as the screen (QDI340) takes it, whoever writes it.
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '2091-1', 30)",
            "날짜 형식이 올바르지 않습니다(QB110MS.WORK_MONT: '2091-1', YYYYMM만 저장됩니다)" },
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10000002', '209112', 30)", "" },
        { Team, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0', PAYM_CLOS = '0'", "refused" },
        { Team, "UPDATE QB100MS SET R_MONT_HOLI = R_MONT_HOLI + 30 WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QJ010MS SET PAY_DATE = '01'", "refused" },
        { Team, "UPDATE ZX010MS SET ITEM1 = '999999' WHERE HEAD = 'Q051'", "refused" },
        { Team, "UPDATE ZX950MS SET LAST_NO = 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { Team, "DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST'", "permission denied" },
        { Team, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QG011DT SET LAB_IMG = NULL", "permission denied" },
        { Team, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor does he move an employee into his departments.
        { Team, "UPDATE QA140HS SET ANN_AFF_DEPT_CODE = '2200' WHERE EMP_NO = '10000001'", "refused" },
        { Team, "UPDATE QA160MS_DATE SET R_CODE = R_CODE || 'X'", "refused" },
        { labourer, "UPDATE ZX010MS SET ITEM1 = '999999' WHERE HEAD = 'Q051'", "refused" },
        { labourer, "UPDATE QJ050MS SET INFO_VALUE = '1' WHERE INFO_CODE = '50'", "refused" },
        { labourer, ot(labourer, "'N', 'N', 'N'"), "refused" },
        { labourer, "UPDATE QB080MS SET PAYM_CLOS = '0'", "refused" },
        { labourer, "UPDATE QB100MS SET R_MONT_HOLI = 99", "refused" },
        { labourer, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor does anyone make large objects, which the program keeps none of.
        { labourer, "SELECT lo_create(0)", "permission denied" },
        { Hr, "SELECT lo_creat(-1)", "permission denied" },
        { Staff, "SELECT lo_from_bytea(0, '\\x00')", "permission denied" },
        // An employee without an attendance or overtime screen writes none of their rows: he holds
        // no privilege of their tables but their columns' UPDATE, which the guards refuse.
        { Clerk, ot(Staff, "'N', 'N', 'N'"), "permission denied" },
        { Clerk, "UPDATE QB040MS SET WORK_KIND = WORK_KIND WHERE EMP_NO = '10190001'", "refused" },
        // A labourers' overtime approval is withdrawn by its approvers only: not by a user without a
        // screen of the labourers' overtime (HR's rights hold none), nor by their keeper without the
        // level (of a labourer of his department; another's he does not reach).
        { Staff, labourApproval, "no row" },
        { labour, labourApproval, "ORA-20982" },
        { labour, "UPDATE QG105MS SET SECT_APPR_YN = 'N' WHERE LAB_NO = '" + labourer + "'", "no row" },
        { Hr, labourApproval, "no row" },
        // An employee's own year-end settlement: his entries, not its results or flags.
        { Staff,
            "UPDATE QE020MS SET YCAL_TAX_RSLT_INCM_AMT = -5000000, YCAL_TAX_RSLT_RESD_AMT = -500000, YCAL_CALC_YN = "
            "'Y',"
            " YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_MNG_NO = NULL WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2092'",
            "ORA-20983" },
        { Staff, "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_CALC_YN) VALUES ('10190001', '2093', 'Y')",
            "ORA-20983" },
        { Staff, "UPDATE QE020MS SET YCAL_MNG_NO = NULL WHERE EMP_NO = '10190001' AND YCAL_YEAR = '2091'", "" },
        { Staff,
            "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_RSLT_INCM_AMT)"
            " VALUES ('10190001', '2093', 'N', 'N', 0)",
            "" },
        // What the screens of each user do.
        // The overtime worked of his team (QBI250) without approvals, which are HR's, and not at
        // hours above what its times give (TheOvertimeWorkedKeepsItsScreensHoursAndDays has its
        // saves); an approved row stays as approved.
        { Team, ot(mate, "'N', 'N', 'N'"), "ORA-20985" },
        { Team, ot(mate, "'Y', 'N', 'N'"), "ORA-20981" },
        { Team, ot(Team, "'N', 'N', 'N'"), "ORA-20985" },
        { Team, "UPDATE QB070MS SET SECT_APPR_YN = 'N' WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'",
            "ORA-20981" },
        { Team, "UPDATE QB070MS SET PART_APPR_YN = 'Y' WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'",
            "ORA-20981" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = 9 WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-03'",
            "ORA-20985" },
        { Team, "DELETE FROM QB070MS WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-01-02'", "ORA-20985" },
        // The counters he moves only by a screen drawing their kind, which his rights hold none of.
        { Team, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { Team, "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1699', 0)", "ORA-20984" },
        { Team, "UPDATE QA010DT SET U_IP = U_IP WHERE EMP_NO = '10000003'", "no row" },
        // HR's overtime worked as the RFID screen's: open rows of the positions it lists, at the
        // hours its times give.
        { Hr, ot(mate, "'N', 'N', 'N'"), "ORA-20985" },
        { Hr, ot(QStringLiteral("10000001"), "'N', 'N', 'N'"), "ORA-20985" },
        { Hr, ot(mate, "'Y', 'Y', 'Y'"), "ORA-20981" },
        // Its fields as the screen checks them: no hours below zero, a reason.
        { Hr, ot(mate, "'N', 'N', 'N'", "-7777, 0"), listed(mate) ? "연장근무를 제대로 입력하세요." : "ORA-20985" },
        { Hr, ot(mate, "'N', 'N', 'N'", "2, -3"), listed(mate) ? "심야근무를 제대로 입력하세요." : "ORA-20985" },
        { Hr, "UPDATE QJ050MS SET INFO_VALUE = INFO_VALUE WHERE INFO_CODE = '50'", "" },
        { Hr, "UPDATE QB080MS SET PAYM_CLOS = PAYM_CLOS", "" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { labour, "UPDATE QG011DT SET U_IP = U_IP", "" },
    };
    // The tables that the pay run and the year-end filing read, as the owner sees them.
    const QStringList read { QStringLiteral("QJ050MS"), QStringLiteral("QJ010MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB070MS"), QStringLiteral("QB080MS"), QStringLiteral("QB090MS"), QStringLiteral("QB100MS"),
        QStringLiteral("QB110MS"), QStringLiteral("ZX010MS"), QStringLiteral("ZX950MS"), QStringLiteral("QA010DT"),
        QStringLiteral("QG011DT"), QStringLiteral("QE020MS"), QStringLiteral("QA010MS"), QStringLiteral("QA140HS"),
        QStringLiteral("QA160MS_DATE"), QStringLiteral("QG105MS") };
    const QString paid = regularPayTotals();
    EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
    const QStringList before = fingerprint(read);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(read), before);
    EXPECT_EQ(regularPayTotals(), paid);
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2091', '2092')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2091', '2092', '2093')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB070MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST'"));
    giveBack("QG105MS", labourDays);
}

// The attendance, overtime and leave balances are written only as the screens of the writer's
// rights write them (insa_row_writes): a reading screen writes nothing, an overtime application
// only its user's own rows (a team leader his team's), nothing in a closed month or before the
// hiring, an approval on the approver's level whatever other levels the row carries, and an
// approved row's content not at all (a key change is a removal and an insert); the pay run gives
// the same figures afterwards.
TEST_F(RolesTest, AttendanceAndOvertimeAreWrittenAsTheirScreensWrite)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The employee holds the overtime application screens and a status screen, nothing else of
    // attendance; the month 209102 (from 2091-01-16 to 2091-02-15) is closed.
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QBI060', 'Y'), ('%1', 'INSA', 'QBI065', 'Y'),"
                                    " ('%1', 'INSA', 'QBS090', 'Y'), ('%1', 'INSA', 'QBS290', 'Y')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209102', '1', '1', '0')"));
    // The team leader keeps the labourers' overtime of his departments too, and the leave balances
    // (the HR department's screen, given to him by exception).
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QGI270', 'Y'), ('%1', 'INSA', 'QGI272', 'Y'),"
                                    " ('%1', 'INSA', 'QBI100', 'Y')")
                         .arg(Team));
    // Plans: 2091-03-03 a working day, 2091-03-04 a half day off.
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209103', '%1', '2091-03-03', '01'), ('209103', '%1', '2091-03-04', '02')")
                         .arg(Staff));
    // Applications (the flags SECT, PART, BON, AFF): approved by the part head alone on both days,
    // by HR on 03-05, open on 03-06; a colleague's open one.
    const auto application = [](const QString &emp, const char *day, const char *flags) {
        return QStringLiteral("('%1', '%2', '1800', '2000', 2, 0, 'x', %3, 'N')")
            .arg(QLatin1String(day), emp, QLatin1String(flags));
    };
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
                                    " VALUES ")
        + QStringList { application(Staff, "2091-03-03", "'N', 'Y', 'N', 'N'"),
            application(Staff, "2091-03-04", "'N', 'Y', 'N', 'N'"),
            application(Staff, "2091-03-05", "'Y', 'Y', 'Y', 'Y'"),
            application(Staff, "2091-03-06", "'N', 'N', 'N', 'N'"),
            application(mate, "2091-03-06", "'N', 'N', 'N', 'N'"),
            application(mate, "2091-03-07", "'Y', 'N', 'N', 'N'") }
              .join(QStringLiteral(", ")));
    // Daily attendance of the team leader's team on two past days of the open months (no day after
    // today is entered or approved), the demo's kept aside: approved by HR (not yet by him), by the
    // division.
    const QString hrApproved = dayFrom(-2), divisionApproved = dayFrom(-1);
    const QString mateDays
        = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, hrApproved, divisionApproved);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01',"
                                    " '01', 'N', 'N', 'Y', 'N'), ('%3', '%1', '01', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(mate, hrApproved, divisionApproved));
    // The applications approved on the day's approval, which lists no day after today: on past days
    // of open months, everyone's overtime of those days kept aside (the approval looks at the day's
    // rows), approved by the part head alone, at every level, open; the colleague's by the team.
    const QString partDay = dayFrom(-9), allDay = dayFrom(-8), openDay = dayFrom(-7), teamDay = dayFrom(-6);
    const QString approvalDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(partDay, teamDay);
    const QString approvalMonths
        = QStringLiteral("CLOS_MONT IN (insa_work_month('%1'), insa_work_month('%2'))").arg(partDay, teamDay);
    keepAside("QB060MS", approvalDays);
    keepAside("QB080MS", approvalMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(approvalDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(approvalMonths));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                                    " ('%3', '%1', '1800', '2000', 2, 0, 'N', 'Y', 'N', 'N', 'N'),"
                                    " ('%4', '%1', '1800', '2000', 2, 0, 'Y', 'Y', 'Y', 'Y', 'N'),"
                                    " ('%5', '%1', '1800', '2000', 2, 0, 'N', 'N', 'N', 'N', 'N'),"
                                    " ('%6', '%2', '1800', '2000', 2, 0, 'Y', 'N', 'N', 'N', 'N')")
                         .arg(Staff, mate, partDay, allDay, openDay, teamDay));
    // A labourer's overtime worked, approved at every level, and the balances of a month.
    s_admin->execute(QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2091-03-03', '%1', 2.5, 'Y', 'Y', 'Y', 'Y')")
                         .arg(labourer));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_ACCU_HOLI, N_CLO_HOLI)"
                                    " VALUES ('200003', '%1', 1, 1, 0), ('200003', '%2', 1, 1, 0), ('200003', '%3', 1,"
                                    " 1, 0)")
                         .arg(mate, Team, Staff));

    // (The hours those the times give on a day without a shift: none.)
    const auto ot = [](const char *table, const QString &emp, const char *day) {
        return QStringLiteral("INSERT INTO %1 (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS)"
                              " VALUES ('%3', '%2', '1800', '2359', 0, 0, 'x')")
            .arg(QLatin1String(table), emp, QLatin1String(day));
    };
    const auto application_of = [](const QString &emp, const char *day, const char *set) {
        return QStringLiteral("UPDATE QB060MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(emp, QLatin1String(day), QLatin1String(set));
    };
    const auto approval_of = [&](const QString &emp, const QString &day, const char *set) {
        return application_of(emp, day.toLatin1().constData(), set);
    };
    const auto daily = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %2 WHERE EMP_NO = '%1' AND WORK_DATE = '%3'")
            .arg(mate, QLatin1String(set), day);
    };
    const auto balance = [](const QString &emp, const char *set) {
        return QStringLiteral("UPDATE QB100MS SET %2 WHERE EMP_NO = '%1' AND WORK_MONT = '200003'")
            .arg(emp, QLatin1String(set));
    };
    const QString labourOt
        = QStringLiteral("UPDATE QG106MS SET DAY_E_OT = 40 WHERE LAB_NO = '%1' AND LAB_DATE = '2091-03-03'")
              .arg(labourer);
    std::vector<WriteCase> cases {
        // An employee with the overtime application and a status screen: no overtime worked, no
        // daily attendance, no application but of his own department's people, not in a closed
        // month nor before his hiring, no balances.
        // (No screen of his writes the overtime worked or the daily attendance: he holds no privilege to
        // add their rows.)
        { Staff, ot("QB070MS", Staff, "2091-03-10"), "permission denied" },
        { Staff, ot("QB070MS", mate, "2091-03-10"), "permission denied" },
        { Staff,
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('2091-03-10', '" + Staff
                + "', '01', '01')",
            "permission denied" },
        { Staff, ot("QB060MS", Hr, "2091-03-10"), "ORA-20981" },
        { Staff, ot("QB060MS", Staff, "2091-02-10"), "ORA-20985" },
        { Staff, ot("QB060MS", Staff, "2015-01-02"), "ORA-20985" },
        { Staff, application_of(mate, "2091-03-06", "DAY_E_OT = 9"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-06", "SECT_APPR_YN = 'Y'"), "ORA-20981" },
        { Staff, balance(Staff, "R_MONT_HOLI = 30"), "refused" },
        // ... his own open application, and one of a working day that only the part head approved;
        // not the half day's, not after HR's approval, not moved to another day.
        { Staff, ot("QB060MS", Staff, "2091-03-10"), "" },
        { Staff, application_of(Staff, "2091-03-06", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Staff, application_of(Staff, "2091-03-03", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Staff, application_of(Staff, "2091-03-04", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-05", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + Staff + "' AND WORK_DATE = '2091-03-05'", "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-04", "WORK_DATE = '2091-03-11'"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-06", "WORK_DATE = '2091-02-11'"), "ORA-20985" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + Staff + "' AND WORK_DATE = '2091-03-06'", "" },
        // The team leader: his team's applications and their approval on his level, whatever other
        // levels the rows carry; the daily approval beside HR's, not withdrawn under the division's;
        // no approved content, no moving an approved row away, no level but his.
        { Team, ot("QB060MS", mate, "2091-03-10"), "" },
        { Team, ot("QB060MS", Hr, "2091-03-10"), "ORA-20981" },
        { Team, approval_of(Staff, partDay, "SECT_APPR_YN = 'Y'"), "" },
        { Team, approval_of(mate, teamDay, "SECT_APPR_YN = 'N'"), "" },
        { Team, application_of(mate, "2091-03-07", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Team, application_of(mate, "2091-03-07", "WORK_DATE = '2091-03-12'"), "ORA-20985" },
        { Team, approval_of(Staff, allDay, "AFF_APPR_YN = 'N'"), "ORA-20982" },
        { Team, approval_of(mate, teamDay, "BON_APPR_YN = 'Y'"), "ORA-20982" },
        { Team, daily(hrApproved, "TEAM_APPR_YN = 'Y'"), "" },
        { Team, daily(divisionApproved, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(divisionApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { Team, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { Hr, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20985" },
        { Hr, daily(divisionApproved, "WORK_KIND = '21'"), "" },
        { Team, ot("QB070MS", mate, "2091-02-10"), "ORA-20985" },
        // Balances: rows are the generation's; the balance screen edits figures only with the
        // personnel right of the user's own post, which the team leader lacks: he holds the screen
        // (given by exception) to look at his team's balances.
        { Team,
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_ACCU_HOLI) VALUES ('200004', '" + Team
                + "', 30, 30)",
            "ORA-20981" },
        { Team, "DELETE FROM QB100MS WHERE WORK_MONT = '200003'", "permission denied" },
        { Team, balance(mate, "N_CLO_HOLI = 20"), "refused" },
        { Team, balance(Hr, "R_MONT_HOLI = 30"), "refused" },
        { Team, balance(mate, "R_MONT_HOLI = 2"), "refused" },
        { Team, balance(mate, "R_YEAR_HOLI = R_YEAR_HOLI + 10, R_ACCU_HOLI = 5"), "refused" },
        // The accumulated rest moves with the welfare points or passes alone.
        { welfare, balance(mate, "R_ACCU_HOLI = 0"), "잔여적치휴무는" },
        // The labourers' overtime worked: its hours stay under its approvals; their keeper writes
        // the labourers of his departments alone, and HR, whose rights hold no labourer screen,
        // none.
        { labour, labourOt, "no row" },
        { Team, labourOt, "refused" },
        { labour, "UPDATE QG106MS SET U_IP = U_IP WHERE LAB_NO = '" + labourer + "' AND LAB_DATE = '2091-03-03'",
            "no row" },
        { Hr, labourOt, "no row" },
        // HR changes an application that the part head approved, not one that HR approved, nor
        // one of a closed month.
        { Hr, application_of(Staff, "2091-03-03", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Hr, application_of(Staff, "2091-03-05", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Hr, ot("QB060MS", Staff, "2091-02-10"), "ORA-20985" },
    };
    // Down the list: the employee changes and removes nothing of a table none of his screens writes.
    QStringList read;
    {
        db::Query tables(*s_admin, QStringLiteral("SELECT DISTINCT upper(table_name) FROM insa_row_writes()"));
        tables.exec();
        while (tables.next())
            read << tables.str(0);
    }
    ASSERT_GT(read.size(), 10);
    for (const QString &table : std::as_const(read)) {
        if (table == u"QB060MS")
            continue;
        cases.push_back({ Staff, QStringLiteral("UPDATE %1 SET U_IP = 'x'").arg(table), "refused" });
        cases.push_back({ Staff, QStringLiteral("DELETE FROM %1").arg(table), "refused" });
    }
    const QString paid = regularPayTotals();
    const QStringList before = fingerprint(read);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(read), before);
    EXPECT_EQ(regularPayTotals(), paid);

    // What the employee and his team leader still write of the current pay month, kept: his own
    // application, corrected, and its team approval leave the pay run's figures as they were.
    const QString free = scalar(*s_admin,
        QStringLiteral("SELECT to_char(MIN(d), 'YYYY-MM-DD') FROM generate_series(current_date, current_date + 14,"
                       " interval '1 day') d WHERE insa_work_month(to_char(d, 'YYYY-MM-DD')) ="
                       " insa_work_month(to_char(current_date, 'YYYY-MM-DD')) AND NOT EXISTS (SELECT 1 FROM QB060MS"
                       " WHERE EMP_NO = :pEMP_NO AND WORK_DATE = to_char(d, 'YYYY-MM-DD'))"),
        Staff);
    EXPECT_FALSE(free.isEmpty());
    if (!free.isEmpty()) {
        auto staff = signIn(Staff);
        EXPECT_EQ(failure(*staff,
                      QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                     " OT_REAS) VALUES ('%1', '%2', '1800', '2000', 0, 0, 'x')")
                          .arg(free, Staff)),
            QString());
        EXPECT_EQ(failure(*staff,
                      QStringLiteral("UPDATE QB060MS SET END_TIME = '2100' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                          .arg(Staff, free)),
            QString());
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team,
                      QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                          .arg(Staff, free)),
            QString());
    }
    EXPECT_EQ(regularPayTotals(), paid);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, free));

    // The team leader's approval of a day of his team that HR approved already, kept.
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        EXPECT_EQ(failure(*team,
                      QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE WORK_DATE = '%1' AND"
                                     " EMP_NO = '%2'")
                          .arg(hrApproved, mate)),
            QString());
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT TEAM_APPR_YN || AFF_APPR_YN FROM QB040MS WHERE WORK_DATE = '%1'"
                                 " AND EMP_NO = :pEMP_NO")
                      .arg(hrApproved),
                  mate),
        QStringLiteral("YY"));

    // A division head over the team (the settlement keeper, made one for a while) with the day
    // approval and the overtime approval: his level on rows that carry the team's (and HR's), not
    // over the part's alone, nothing else of them.
    const QString head = s_keepers.value(QStringLiteral("settlement"));
    const QString placed = scalar(*s_admin,
        QStringLiteral("SELECT EMP_AFF_DEPT_CODE || '|' || COALESCE(EMP_DUTY_CODE, '') FROM QA010MS WHERE EMP_NO ="
                       " :pEMP_NO"),
        head);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14', EMP_AFF_DEPT_CODE = (SELECT"
                                    " EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1') WHERE EMP_NO = '%2'")
                         .arg(Team, head));
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QBI050', 'Y'), ('%1', 'INSA', 'QBI075', 'Y')")
                         .arg(head));
    expectWrites({
        { head, daily(hrApproved, "BON_APPR_YN = 'Y'"), "" },
        { head, daily(divisionApproved, "BON_APPR_YN = 'N'"), "" },
        { head, approval_of(mate, teamDay, "BON_APPR_YN = 'Y'"), "" },
        { head, approval_of(Staff, partDay, "BON_APPR_YN = 'Y'"), "팀장 결재가 되어있지 않습니다" },
        { head, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { head, daily(hrApproved, "AFF_APPR_YN = 'N'"), "ORA-20982" },
        { head, application_of(Staff, "2091-03-06", "DAY_E_OT = 9"), "ORA-20981" },
    });
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID IN ('QBI050', 'QBI075')").arg(head));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '%1', EMP_DUTY_CODE = NULLIF('%2', '')"
                                    " WHERE EMP_NO = '%3'")
                         .arg(placed.section(u'|', 0, 0), placed.section(u'|', 1), head));

    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '200003'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_DATE = '2091-03-03'"));
    giveBack("QB040MS", mateDays);
    giveBack("QB060MS", approvalDays);
    giveBack("QB080MS", approvalMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209102'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID IN ('QBI060', 'QBI065',"
                                    " 'QBS090', 'QBS290')")
                         .arg(Staff));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID IN ('QGI270', 'QGI272', 'QBI100')")
            .arg(Team));
}

// An employee's basic pay, which his class, his salary step and the salary table give together,
// is learnt only by himself, the pay group and the approver of his department (of his overtime):
// the salary table and the step are closed to everyone else, and insa_basic_pay, by which the
// other users' screens show figures built on it, answers NULL of anyone else, a colleague of the
// same department included.
TEST_F(RolesTest, OnlyThoseEntitledLearnABasicPay)
{
    const char *join = "SELECT S.SCLS_BASIC_AMT FROM QA010MS E JOIN QD010MS S ON S.SCLS_EMP_CLS_CODE = E.EMP_CLS_CODE"
                       " AND S.SCLS_SAL_CLS_CODE = E.EMP_SAL_CLS_CODE WHERE E.EMP_NO = '10000002'";
    ASSERT_FALSE(scalar(*s_admin, QString::fromLatin1(join)).isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour, settlement })
        refused.push_back({ user, join, "permission denied" });
    for (const char *sql :
        { "SELECT COUNT(*) FROM QD010MS", "SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = '10000002'",
            "SELECT COUNT(*) FROM QA010MS WHERE EMP_SAL_CLS_CODE = '05'",
            "SELECT EMP_NO FROM QA010MS ORDER BY EMP_SAL_CLS_CODE LIMIT 1" })
        refused.push_back({ Team, sql, "permission denied" });
    // His own step too: a column is granted for every row or for none.
    refused.push_back({ Staff, "SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" });
    expectRefused(refused);
    auto hr = signIn(Hr);
    EXPECT_EQ(failure(*hr, QString::fromLatin1(join)), QString());

    // A serving member of the team leader's department with a basic pay, beside the employee.
    const QString basic = QStringLiteral(
        "SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD')) AS VARCHAR(20)), 'NULL')");
    const QString member = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E JOIN QA010MS T ON T.EMP_NO = '10000003'"
                       " AND T.EMP_AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE WHERE E.EMP_NO NOT IN (T.EMP_NO, :pEMP_NO)"
                       " AND E.EMP_RET_DATE IS NULL"
                       " AND insa_basic_pay(E.EMP_NO, to_char(current_date, 'YYYY-MM-DD')) IS NOT NULL"),
        Staff);
    ASSERT_FALSE(member.isEmpty());
    const struct
    {
        QString reader;
        QString subject;
        bool learns;
    } cases[] = {
        { Team, Team, true },
        { Team, member, true },
        { Team, Hr, false },
        { Staff, Staff, true },
        { Staff, Team, false },
        { Staff, member, false }, // a colleague
        { labour, Hr, false },
        { settlement, member, false },
        { Hr, Team, true },
        { Hr, member, true },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.reader];
        if (!user)
            user = signIn(c.reader);
        const QString truth = scalar(*s_admin, basic, c.subject);
        ASSERT_NE(truth, QStringLiteral("NULL")) << c.subject.toStdString();
        EXPECT_EQ(scalar(*user, basic, c.subject), c.learns ? truth : QStringLiteral("NULL"))
            << c.reader.toStdString() << " learns the basic pay of " << c.subject.toStdString();
    }
    // A class that is none of his reads no other row of the table through his own.
    EXPECT_EQ(scalar(*users[Team],
                  QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD'),"
                                 " '99') AS VARCHAR(20)), 'NULL')"),
                  Team),
        QStringLiteral("NULL"));

    // The wage base of the expected overtime pay beside the approvals (basic pay and the fixed
    // allowances): an approver's people and his own, the pay group everyone's, no one else's.
    const QString base = QStringLiteral("SELECT COALESCE(MAX(CAST(X.BASE_AMT AS VARCHAR(20))), 'NONE') FROM ")
        + overtime::OtPayBaseSQL(db::Engine::Postgres) + QStringLiteral(" X WHERE X.EMP_NO = :pEMP_NO");
    const auto baseOf = [&](db::Connection &c, const QString &empNo) {
        return db::Query::scalar(c, base,
            { { QStringLiteral("pEMP_NO"), empNo },
                { QStringLiteral("pEND_DATE"), QDate::currentDate().toString(Qt::ISODate) } });
    };
    for (const auto &c : cases) {
        const QString truth = baseOf(*s_admin, c.subject);
        ASSERT_NE(truth, QStringLiteral("NONE")) << c.subject.toStdString();
        EXPECT_EQ(baseOf(*users[c.reader], c.subject), c.learns ? truth : QStringLiteral("NONE"))
            << c.reader.toStdString() << " learns the wage base of " << c.subject.toStdString();
    }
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
    EXPECT_TRUE(stored.startsWith(QLatin1String("P2$")));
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

// The birth date, its calendar and the lunar birthday are particulars of the personnel master: a
// user outside the HR and personnel groups reads none of them, of his own row neither. The screens
// that show them to him read them through insa_emp_births, which answers for himself and the
// employees of the departments his posts carry a duty over, to the keeper of the birthday-cake coupons with every
// serving employee's birthday without the year, and leaves everyone else out: his SMS list shows their birth dates
// empty, the coupon list every birthday. A user whose program brings the personnel group reads them all.
TEST_F(RolesTest, BirthDatesReachOnlyThoseWhoMaySeeThem)
{
    expectRefused({
        { Team, "SELECT EMP_BIRTH_DATE FROM QA010MS", "permission denied" },
        { Team, "SELECT EMP_NO FROM QA010MS WHERE EMP_BIRTH_TYPE = '1'", "permission denied" },
        { Staff, "SELECT EMP_BIRTH_DATE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff, "SELECT EMP_LUNA_DATE FROM QA010MS", "permission denied" },
        // The labourers' and applicants' are their keepers' already.
        { Team, "SELECT LAB_BIRTH_DATE FROM QG010MS", "permission denied" },
        { Staff, "SELECT LAB_BIRTH_DATE FROM QG910MS", "permission denied" },
    });
    const QString admin = QStringLiteral("10000001");
    const QString keeperNo = s_keepers.value(QStringLiteral("facilities"));
    // A lunar birthday, so that the calendar is seen to travel.
    const QString adminCalendar
        = scalar(*s_admin, QStringLiteral("SELECT EMP_BIRTH_TYPE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), admin);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = '1' WHERE EMP_NO = '10000001'"));
    const QString personnelNo = QStringLiteral("10190033"); // the demo's personnel clerk
    ASSERT_EQ(groupsOf(personnelNo), "personnel");

    // Employee number -> "birth date|birthday|calendar", as the master holds them and as a user's
    // role reads them through the function.
    const auto births = [](db::Connection &c, const QString &sql) {
        std::map<QString, QString> out;
        db::Query q(c, sql);
        q.exec();
        while (q.next())
            out[q.str(0)] = q.str(1) + u'|' + q.str(2) + u'|' + q.str(3);
        return out;
    };
    const std::map<QString, QString> master = births(*s_admin,
        QStringLiteral("SELECT EMP_NO, EMP_BIRTH_DATE, SUBSTR(EMP_BIRTH_DATE, 6, 5), EMP_BIRTH_TYPE FROM QA010MS"));
    std::set<QString> serving;
    {
        db::Query q(*s_admin, QStringLiteral("SELECT EMP_NO FROM QA010MS WHERE EMP_RET_DATE IS NULL"));
        q.exec();
        while (q.next())
            serving.insert(q.str(0));
    }
    ASSERT_EQ(master.at(admin), QStringLiteral("1989-01-21|01-21|1"));
    const QString answer = QStringLiteral("SELECT EMP_NO, BIRTH_DATE, BIRTH_DAY, BIRTH_TYPE FROM %1 B")
                               .arg(EmpBirthsSql(db::Engine::Postgres));
    const auto answered = [&](db::Connection &c) { return births(c, answer); };
    // The year-less birthday of an employee the master holds.
    const auto withoutYear = [&](const QString &empNo) { return u'|' + master.at(empNo).section(u'|', 1); };

    // HR and the personnel group: every employee, in full. The personnel user reads the columns.
    auto hr = signIn(Hr);
    EXPECT_EQ(answered(*hr), master);
    auto personnel = signIn(personnelNo);
    EXPECT_EQ(answered(*personnel), master);
    EXPECT_EQ(births(*personnel,
                  QStringLiteral("SELECT EMP_NO, EMP_BIRTH_DATE, SUBSTR(EMP_BIRTH_DATE, 6, 5), EMP_BIRTH_TYPE"
                                 " FROM QA010MS")),
        master);
    EXPECT_EQ(failure(*personnel, QStringLiteral("SELECT EMP_LUNA_DATE FROM QA010MS")), QString());

    // Anyone else: himself, and in full the people of the departments his posts carry a duty over
    // (as the attendance screens place them, with a leaver of it; the team leader's team holds the
    // staff employee), nobody of another department.
    const QString labourNo = s_keepers.value(QStringLiteral("labour"));
    const struct
    {
        QString user;
        QStringList covered;
        QStringList others;
    } departments[] = {
        { Team, { Team, Staff, QStringLiteral("10000009") }, { admin, Hr } },
        // An ordinary employee's post carries no duty over his department: himself alone.
        { Staff, { Staff }, { QStringLiteral("10000009"), Team, admin, Hr } },
        { labourNo, { labourNo }, { Team, Staff, admin, Hr } },
    };
    for (const auto &d : departments) {
        auto user = signIn(d.user);
        const std::map<QString, QString> shown = answered(*user);
        for (const QString &empNo : d.covered)
            EXPECT_EQ(shown.count(empNo), 1u) << d.user.toStdString() << " reads " << empNo.toStdString();
        for (const QString &empNo : d.others)
            EXPECT_EQ(shown.count(empNo), 0u) << d.user.toStdString() << " reads " << empNo.toStdString();
        for (const auto &[empNo, birth] : shown)
            EXPECT_EQ(birth, master.at(empNo)) << d.user.toStdString() << " reads " << empNo.toStdString();
    }
    // The same employee made the keeper of his section's attendance: the people of his section.
    {
        const QString keeps = scalar(
            *s_admin, QStringLiteral("SELECT COALESCE(EMP_WORK_YN, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff));
        auto staff = signIn(Staff);
        const std::map<QString, QString> shown = answered(*staff);
        for (const QString &empNo : { Staff, QStringLiteral("10190008"), QStringLiteral("10000009") })
            EXPECT_EQ(shown.count(empNo), 1u) << "the keeper reads " << empNo.toStdString();
        for (const QString &empNo : { admin, Hr })
            EXPECT_EQ(shown.count(empNo), 0u) << "the keeper reads " << empNo.toStdString();
        db::Query restore(
            *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = NULLIF(:pYN, '') WHERE EMP_NO = :pEMP_NO"));
        restore.bind(QStringLiteral("pYN"), keeps).bind(QStringLiteral("pEMP_NO"), Staff).exec();
    }
    auto team = signIn(Team);

    // The coupon keeper: every serving employee's birthday and calendar, the year only of those his
    // posts cover; a leaver only when covered.
    auto keeper = signIn(keeperNo);
    const std::map<QString, QString> coupons = answered(*keeper);
    for (const QString &empNo : serving)
        EXPECT_EQ(coupons.count(empNo), 1u) << empNo.toStdString();
    for (const auto &[empNo, shown] : coupons) {
        if (shown.startsWith(u'|')) {
            EXPECT_TRUE(serving.count(empNo)) << empNo.toStdString();
            EXPECT_EQ(shown, withoutYear(empNo)) << empNo.toStdString();
        } else {
            EXPECT_EQ(shown, master.at(empNo)) << empNo.toStdString();
        }
    }
    EXPECT_EQ(coupons.at(admin), QStringLiteral("|01-21|1"));

    // The screens under those roles: the team leader's SMS list shows the birth dates he may see,
    // the others' empty; the keeper's coupon list every serving employee's birthday.
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    TfrmZZD000 dm;
    frmZZD000 = &dm;
    {
        dm.borrowConnection(*team);
        SessionEmpNo = Team;
        LoadEmpInfo(QString());
        std::unique_ptr<TfrmQMS010> sms(forms::createForm<TfrmQMS010>());
        sms->rbtn_emptotal->setChecked(true);
        sms->Button1Click();
        std::map<QString, QString> shown;
        for (int r = 0; r < sms->RealGrid1->rowCount(); ++r)
            shown[sms->RealGrid1->text(r, 3)] = sms->RealGrid1->text(r, 9) + u'|' + sms->RealGrid1->text(r, 10);
        ASSERT_EQ(shown.count(admin), 1u);
        EXPECT_EQ(shown.at(admin), QStringLiteral("|"));
        EXPECT_EQ(shown.at(Team), QStringLiteral("1970-03-05|양력"));
        EXPECT_EQ(shown.at(Staff), master.at(Staff).section(u'|', 0, 0) + QStringLiteral("|양력"));
    }
    {
        dm.borrowConnection(*keeper);
        SessionEmpNo = keeperNo;
        LoadEmpInfo(QString());
        std::unique_ptr<TfrmQII160> cakes(forms::createForm<TfrmQII160>());
        cakes->medOptBgnDate->setText(QStringLiteral("2026-01-01"));
        cakes->medOptEndDate->setText(QStringLiteral("2026-12-31"));
        cakes->bbtSearchClick();
        std::map<QString, QString> listed;
        for (int r = 0; r < cakes->rgrGrid->rowCount(); ++r)
            listed[cakes->rgrGrid->text(r, TfrmQII160::EmpNo)] = cakes->rgrGrid->text(r, TfrmQII160::BirthType) + u'|'
                + cakes->rgrGrid->text(r, TfrmQII160::RBirthDate);
        ASSERT_EQ(listed.count(admin), 1u);
        EXPECT_EQ(listed.at(admin), QStringLiteral("음력|01월21일"));
        EXPECT_EQ(listed.at(Hr), QStringLiteral("양력|11월25일"));
    }
    frmZZD000 = nullptr;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();

    db::Query restore(*s_admin, QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = :pTYPE WHERE EMP_NO = '10000001'"));
    restore.bind(QStringLiteral("pTYPE"), adminCalendar).exec();
}

// A user outside HR cannot recover a resident number by guessing: what he has protected never
// equals a stored text (a random IV each time), the look-up that compares values is HR's, and the
// inner protect functions are the owner's. HR's look-ups find texts of either form.
TEST_F(RolesTest, GuessesCannotBeComparedWithStoredValues)
{
    const QString right = QStringLiteral("8901211277959");
    const QString stored = scalar(
        *s_admin, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    ASSERT_TRUE(stored.startsWith(QLatin1String("P1$")));
    auto team = signIn(Team);
    ASSERT_EQ(db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", stored } }),
        QStringLiteral("890121-1******"));
    // The guessing loop over the hidden digits, the right number among them.
    int equal = 0;
    QSet<QString> texts;
    for (int hidden = 277950; hidden <= 277969; ++hidden) {
        const QString guess = QStringLiteral("8901211%1").arg(hidden);
        const QString mine = db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", guess } });
        EXPECT_TRUE(mine.startsWith(QLatin1String("P2$"))) << mine.toStdString();
        equal += mine == stored ? 1 : 0;
        texts << mine;
        equal += db::Query::scalar(*team,
                     QStringLiteral("SELECT CASE WHEN EMP_SOC_ID = FN_ZA010MS_03(:pG) THEN 1 END"
                                    " FROM QA010MS WHERE EMP_NO = '10000001'"),
                     { { "pG", guess } })
                     .isEmpty()
            ? 0
            : 1;
    }
    EXPECT_EQ(equal, 0);
    EXPECT_EQ(texts.size(), 20);
    EXPECT_NE(db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } }),
        db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } }));
    const std::vector<Refusal> refused = {
        { Team, "SELECT INSA_PD_MATCHES(EMP_SOC_ID, '8901211277959') FROM QA010MS WHERE EMP_NO = '10000001'",
            "ORA-20953" },
        { Staff, "SELECT COUNT(*) FROM QA010MS WHERE INSA_PD_MATCHES(EMP_SOC_ID, '8901211277959') = 1", "ORA-20953" },
        { Team, "SELECT insa_pd_protect('8901211277959')", "permission denied" },
        { Team, "SELECT insa_pd_seal('8901211277959')", "permission denied" },
        { Team, "SELECT insa_pd_protect_random('8901211277959')", "permission denied" },
    };
    expectRefused(refused);

    // HR reads what a user protected and finds rows by a value whatever the form of its text.
    const QString random = db::Query::scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03(:pG)"), { { "pG", right } });
    auto hr = signIn(Hr);
    EXPECT_EQ(db::Query::scalar(*hr, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", random } }), right);
    const struct
    {
        QString text;
        QString value;
        const char *matches;
    } lookups[] = {
        { stored, right, "1" },
        { stored, QStringLiteral("8901211277958"), "0" },
        { random, right, "1" },
        { random, QStringLiteral("8901211277958"), "0" },
        // A text changed in one place fails authentication.
        { random.left(10) + (random.at(10) == u'A' ? u'B' : u'A') + random.mid(11), right, "0" },
    };
    for (const auto &l : lookups)
        EXPECT_EQ(db::Query::scalar(
                      *hr, QStringLiteral("SELECT INSA_PD_MATCHES(:pS, :pV)"), { { "pS", l.text }, { "pV", l.value } }),
            QLatin1String(l.matches))
            << l.text.toStdString() << " " << l.value.toStdString();
}

// The staff's plans and shift hours and the labourers' attendance, holiday exclusions, plans and
// overtime are written by their keepers and, beside them, by a user whose rights hold one of their
// screens for the people and departments his posts cover (a labourer placed by his work area, the
// department of his wage row or his accounting department), the approvals only on the writer's
// level; the staff's planning periods, plan months, exceptions and maternity leaves, the labourers'
// closing flags, holiday calendar and record side rows only by their groups and screens. What the
// labourers' closing and pay run read is the same after every refused statement.
TEST_F(RolesTest, PlansAndLabourersRowsAreWrittenWithinTheWritersDepartments)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // The team leader's department, and HR's, which none of his posts covers.
    const QString own
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString other
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    ASSERT_FALSE(own.isEmpty());
    ASSERT_NE(own, other);
    // Labourers of his department by work area (16990001), of another (16990002), of another with
    // his accounting department (16990003) or his wage row's department (16990004) in his.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990001', '갑', '%1', '%1', '2090-01-01'), ('16990002', '을', '%2', '%2',"
                       " '2090-01-01'), ('16990003', '병', '%2', '%1', '2090-01-01'), ('16990004', '정',"
                       " '%2', '%2', '2090-01-01')")
            .arg(own, other));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES ('16990004', '2090-01-01',"
                       " '%1', '%2')")
            .arg(own, other));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, USE_YN) VALUES"
                                    " ('2091-01-01', '%1', '01', '0800', 'Y'), ('2091-01-01', '%2', '01', '0800', 'Y')")
                         .arg(own, other));
    // A date of the labourers' holiday calendar, which their holiday exclusions take.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES ('2091-01-04', '시험', 1)"
                       " ON CONFLICT DO NOTHING"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990001', '2091-01-02',"
        " '0', 'N', 'N'), ('16990002', '2091-01-02', '0', 'N', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209112', '1', '1', '1')"));
    // The team leader keeps the labourers' attendance and its approval, exclusions, overtime and
    // plans of his departments by program rights alone (none of them brings a group).
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QGI100', 'Y'), ('%1', 'INSA', 'QGI105', 'Y'),"
                                    " ('%1', 'INSA', 'QGI118', 'Y'), ('%1', 'INSA', 'QGI270', 'Y'),"
                                    " ('%1', 'INSA', 'QGI272', 'Y'),"
                                    " ('%1', 'INSA', 'QGI290', 'Y')")
                         .arg(Team));
    EXPECT_EQ(groupsOf(Team), std::string());

    const auto plan = [](const char *table, const QString &emp, const char *approved) {
        return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                              " VALUES ('209101', '%2', '2091-01-05', '01', 'N', '%3')")
            .arg(QLatin1String(table), emp, QLatin1String(approved));
    };
    const auto day = [](const QString &lab, const char *approved) {
        return generatedLabourDay(lab, QStringLiteral("2091-01-03"), QStringLiteral("0, 0, 'N', '%1'").arg(approved));
    };
    const auto lab = [](const char *table, const QString &no, const char *dayColumn) {
        return QStringLiteral("INSERT INTO %1 (LAB_NO, %3) VALUES ('%2', '2091-01-04')")
            .arg(QLatin1String(table), no, QLatin1String(dayColumn));
    };
    const QString shift
        = QStringLiteral("UPDATE QB010MS SET USE_YN = 'N' WHERE WORK_DATE = '2091-01-01' AND DEPT_CODE = '%1'");
    const QString labPlan = QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                           " ('209101', '%1', '2091-01-05', '0')");
    const std::vector<WriteCase> cases {
        // The team leader: his department's shift hours (their in-use flag), his team's plans, his
        // labourers (the missing days of their attendance; his day entry approves none).
        { Team, shift.arg(own), "" },
        { Team, shift.arg(other), "no row" },
        { Team, QString(shift).replace(QStringLiteral("USE_YN = 'N'"), QStringLiteral("USE_YN = 'Q'")).arg(own),
            "값이 올바르지 않습니다(QB010MS.USE_YN: 'Q', Y 또는 N만 저장됩니다)" },
        { Team, QString(shift).replace(QStringLiteral("USE_YN = 'N'"), QStringLiteral("WORK_S_TIME = '0900'")).arg(own),
            "ORA-20981" },
        { Team, "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART) VALUES ('2091-02-01', '" + other + "', '01')",
            "ORA-20981" },
        { Team, plan("QB020MS", mate, "N"), "" },
        { Team, plan("QB020MS", Hr, "N"), "ORA-20981" },
        { Team, plan("QB020MS", mate, "Y"), "ORA-20981" },
        { Team, plan("QB021MS", mate, "N"), "" },
        { Team, plan("QB021MS", Hr, "N"), "ORA-20981" },
        { Team, day(QStringLiteral("16990001"), "N"), "" },
        { Team, day(QStringLiteral("16990004"), "N"), "" },
        { Team, day(QStringLiteral("16990002"), "N"), "ORA-20981" },
        { Team, day(QStringLiteral("16990001"), "Y"), "인사 담당자만 저장할 수 있습니다" },
        { Team, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '16990002'", "no row" },
        { Team, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990001'", "ORA-20982" },
        { Team, "UPDATE QG100MS SET ATTE_TIME = '0500' WHERE LAB_NO = '16990001'", "인사 담당자만 저장할 수 있습니다" },
        // Nothing in a closed month of the labourers (2091-11-16 to 2091-12-15).
        { Team, generatedLabourDay(QStringLiteral("16990001"), QStringLiteral("2091-11-20")), "마감이 완료되었으므로" },
        { Team, "INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) VALUES ('16990001', '2091-01-04', 'N')", "" },
        { Team, lab("QG100HS", QStringLiteral("16990002"), "NON_HOLI_DATE"), "ORA-20981" },
        { Team,
            "INSERT INTO QG105MS (LAB_NO, LAB_DATE, DAY_E_OT, DAY_N_OT, OT_REAS) VALUES ('16990003', '2091-01-04', 0, "
            "0,"
            " 'x')",
            "" },
        { Team, lab("QG105MS", QStringLiteral("16990002"), "LAB_DATE"), "ORA-20981" },
        { Team, lab("QG106MS", QStringLiteral("16990002"), "LAB_DATE"), "ORA-20981" },
        { Team, labPlan.arg(QStringLiteral("16990001")), "" },
        { Team, labPlan.arg(QStringLiteral("16990002")), "ORA-20981" },
        // ... and nothing of what HR, the closings and the labourer records keep.
        { Team, "UPDATE QB023MS SET WEEK_DAY_CNT = 7", "permission denied" },
        { Team, "DELETE FROM QB024MS", "permission denied" },
        { Team, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "permission denied" },
        { Team, "INSERT INTO QB130MS (DELI_S_DATE, EMP_NO) VALUES ('2091-01-01', '" + mate + "')",
            "permission denied" },
        { Team, "UPDATE QG110MS SET WORK_CLOS = '0', OT_CLOS = '0', PAYM_CLOS = '0'", "refused" },
        { Team, "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS) VALUES ('209102', '0')", "permission denied" },
        { Team, "INSERT INTO QG100TS (LAB_DATE, HOLI_CNT) VALUES ('2091-05-05', 1)", "permission denied" },
        { Team, "UPDATE QG014DT SET PROV_CNT = 9", "permission denied" },
        { Team, "SELECT COUNT(*) FROM QG015DT", "permission denied" },
        { Team, "DELETE FROM QG911DT", "permission denied" },
        // An employee without those screens, and a labourer, write none of it, their own rows
        // included.
        { Clerk, plan("QB020MS", Staff, "N"), "permission denied" },
        { Clerk, day(QStringLiteral("16990001"), "N"), "permission denied" },
        { Clerk, shift.arg(own), "no row" },
        { labourer, day(labourer, "N"), "permission denied" },
        { labourer, lab("QG106MS", labourer, "LAB_DATE"), "permission denied" },
        { labourer, "UPDATE QG106MS SET DAY_E_OT = 99", "refused" },
        { labourer, "UPDATE QG110MS SET PAYM_CLOS = '0'", "refused" },
        { labourer, "UPDATE QG100TS SET HOLI_CNT = 9", "refused" },
        // The labour keeper: the labourers of his departments like any writer, the labour pay's
        // closing flag; the approvals of his level alone.
        { labour, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '16990002'", "no row" },
        { labour, day(QStringLiteral("16990002"), "N"), "ORA-20981" },
        { labour, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990002'", "no row" },
        { labour, "UPDATE QG110MS SET PAYM_CLOS = '0' WHERE CLOS_MONT = '209112'", "" },
        { labour, "UPDATE QG014DT SET PROV_CNT = PROV_CNT", "" },
        { labour, "SELECT COUNT(*) FROM QG015DT", "" },
        { labour, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "permission denied" },
        { Hr, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "" },
        // HR, whose rights hold no labourer screen, writes none of their rows.
        { Hr, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990002'", "no row" },
        { Hr, "UPDATE QG110MS SET WORK_CLOS = '0' WHERE CLOS_MONT = '209112'", "refused" },
    };
    // What the labourers' closing and pay run read, and the staff's plans, periods and exceptions.
    const QStringList read { QStringLiteral("QB010MS"), QStringLiteral("QB020MS"), QStringLiteral("QB021MS"),
        QStringLiteral("QB023MS"), QStringLiteral("QB024MS"), QStringLiteral("QB030MS"), QStringLiteral("QB130MS"),
        QStringLiteral("QG100MS"), QStringLiteral("QG100HS"), QStringLiteral("QG100TS"), QStringLiteral("QG105MS"),
        QStringLiteral("QG106MS"), QStringLiteral("QG110MS"), QStringLiteral("QG115MS"), QStringLiteral("QG014DT"),
        QStringLiteral("QG015DT") };
    const QStringList before = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), before);

    // The team approval of a day through the stored code on the team leader's own role: it adds the
    // day of his planned labourer and carries his night shift over (a work day after over ten hours),
    // within his team alone, leaving the labourer of another department (who worked one) to that
    // department's approval.
    const QString path = scalar(*s_admin,
        QStringLiteral("SELECT R_CODE FROM QA160MS_DATE WHERE DEPT_CODE = :pEMP_NO AND BGN_DATE <= '2091-02-10'"
                       " AND END_DATE >= '2091-02-10'"),
        own);
    ASSERT_FALSE(path.isEmpty());
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('209102', '16990001',"
        " '2091-02-10', '0', '01'), ('209102', '16990002', '2091-02-10', '0', '01')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN) VALUES"
                                    " ('16990001', '2091-02-09', '0', 'NT1', 'N'), ('16990002', '2091-02-09', '0',"
                                    " 'NT1', 'N'), ('16990002', '2091-02-10', '1', '01', 'N')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) SELECT '2091-02-09', n, g, t FROM (VALUES"
        " ('16990001'), ('16990002')) l(n), (VALUES ('1', '209102092100'), ('2', '209102100800')) k(g, t)"));
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        procs::labour::DayApproval approval;
        approval.month = QStringLiteral("209102");
        approval.day = QStringLiteral("2091-02-10");
        approval.column = procs::labour::kDayTeam;
        approval.prefix = path;
        approval.writer = { Team, QStringLiteral("127.0.0.1") };
        try {
            procs::labour::runDayApproval(*team, approval);
            tx.commit();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(LAB_NO || ':' || WORK_KIND || ':' || TEAM_APPR_YN, ' ' ORDER BY"
                                 " LAB_NO) FROM QG100MS WHERE LAB_DATE = '2091-02-10'")),
        QStringLiteral("16990001:0:Y 16990002:1:N"));

    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO LIKE '1699%'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID IN ('QGI100', 'QGI105', 'QGI118',"
                       " 'QGI270', 'QGI272', 'QGI290')")
            .arg(Team));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '209112'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2091-01-01'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100TS WHERE LAB_DATE = '2091-01-04' AND HOLI_NAME = '시험'"));
}

// Values that users outside HR wrote under random IVs pair with their equals through the blind
// index the server keeps beside them: the duplicate key of a notice holds whatever the IVs, HR
// finds and joins rows by it, and no user outside HR reads an index or has one made.
TEST_F(RolesTest, ValuesUnderRandomIvsPairByTheirBlindIndex)
{
    auto keeper = signIn(s_keepers.value(QStringLiteral("labour")));
    const auto notice = [](db::Connection &c, const char *month) {
        try {
            db::Query q(c,
                QStringLiteral("INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT)"
                               " VALUES (FN_ZA010MS_03('8901211277959'), :pM, 1000)"));
            q.bind(QStringLiteral("pM"), QString::fromLatin1(month)).exec();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(notice(*keeper, "201901"), QString());
    EXPECT_TRUE(notice(*keeper, "201901").contains(QLatin1String("ORA-00001"))) << "two random IVs";
    EXPECT_TRUE(notice(*s_admin, "201901").contains(QLatin1String("ORA-00001"))) << "a deterministic text";
    EXPECT_EQ(notice(*keeper, "201902"), QString());
    EXPECT_EQ(notice(*s_admin, "201903"), QString());
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(left(RESI_NO, 3), ',' ORDER BY PAY_YM) || ' '"
                                 " || COUNT(DISTINCT RESI_NO) FROM QG180MS WHERE PAY_YM LIKE '2019%'")),
        QStringLiteral("P2$,P2$,P1$ 3"));

    auto hr = signIn(Hr);
    EXPECT_EQ(
        db::Query::scalar(*hr, QStringLiteral("SELECT COUNT(*) FROM QG180MS WHERE RESI_NO_PDX = INSA_PD_INDEX(:pR)"),
            { { QStringLiteral("pR"), QStringLiteral("890121-1277959") } }),
        QStringLiteral("3"));
    EXPECT_EQ(scalar(*hr,
                  QStringLiteral("SELECT COUNT(*) FROM QG180MS A JOIN QG180MS B ON B.RESI_NO_PDX = A.RESI_NO_PDX"
                                 " AND B.PAY_YM > A.PAY_YM WHERE A.PAY_YM LIKE '2019%'")),
        QStringLiteral("3"));

    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT RESI_NO_PDX FROM QG180MS", "permission denied" },
        { labour, "SELECT COUNT(*) FROM QG010MS WHERE RESI_NO_PDX IS NOT NULL", "permission denied" },
        { labour, "SELECT INSA_PD_INDEX('8901211277959')", "permission denied" },
        { Team, "SELECT INSA_PD_INDEX('8901211277959')", "permission denied" },
        { Team, "SELECT COUNT(*) FROM QG010MS WHERE RESI_NO_PDX IS NOT NULL", "permission denied" },
    };
    expectRefused(refused);
    // Every other column stays his.
    EXPECT_EQ(failure(*keeper, QStringLiteral("SELECT RESI_NO, PAY_YM, HEALTH_AMT FROM QG180MS")), QString());
    EXPECT_EQ(failure(*keeper, QStringLiteral("SELECT LAB_NO, RESI_NO, LAB_K_NAME FROM QG010MS")), QString());
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM LIKE '2019%'"));
}

// The welfare and facilities tables, the settings and codes the records pick from, the clubs whose
// dues the pay run deducts, the clock photos' companion rows, the message templates and the users
// are written only by the groups and screens that keep them. The team leader, an employee and a
// labourer change none of them beyond their own templates and the clock rows of the departments
// they keep, and lock none; the welfare keeper and HR keep working; nothing refused moves a row.
TEST_F(RolesTest, WelfareTablesSettingsAndCodesAreWrittenByTheirKeepers)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString facilities = s_keepers.value(QStringLiteral("facilities"));
    // Clock-in photos of yesterday (the day entry lists no day after today).
    const QString clocked = dayFrom(-1);
    s_admin->execute(QStringLiteral("INSERT INTO QZ010MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) SELECT '%1', E, '1',"
                                    " '%2' FROM unnest('{10000003,10000001,10190001}'::text[]) E")
                         .arg(clocked, QString(clocked).remove(u'-') + QStringLiteral("0800")));
    s_admin->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES"
                                    " (99901, 'T99', '팀장', '10000003'), (99902, 'T99', '관리', '10000001')"));
    // A row in each table the demo leaves empty (code 'T9').
    const QStringList markers {
        QStringLiteral("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME) VALUES ('T9', '시험')"),
        QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE) VALUES ('T9', 'T9',"
                       " 'T9', 'T9')"),
        QStringLiteral("INSERT INTO QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT) VALUES ('T9',"
                       " '2091-01-02', 'T9', 1000)"),
        QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('T9', '시험', 1000)"),
        QStringLiteral("INSERT INTO QI120DT (MPCM_NO, U_IP) SELECT MIN(MPCM_NO), 'T9' FROM QI120MS"
                       " WHERE MPCM_NO NOT IN (SELECT MPCM_NO FROM QI120DT)"),
        QStringLiteral("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('T9', '0800', '1800')"),
        QStringLiteral(
            "INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES ('T9', 'IN', '2091-01-02 08:00:00')"),
        QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000001', 'T9')"),
        QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO) VALUES ('T9', 1)"),
        QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ_NO) VALUES ('T9', 1)"),
        QStringLiteral("INSERT INTO VA020MS (ACCT_CODE) VALUES ('T9')"),
    };
    for (const QString &sql : markers)
        s_admin->execute(sql);
    // The tables whose keepers alone remove a row; each holds rows, so that a refusal is one.
    const QStringList kept { QStringLiteral("QI010MS"), QStringLiteral("QI020MS"), QStringLiteral("QI030MS"),
        QStringLiteral("QI040MS"), QStringLiteral("QI050MS"), QStringLiteral("QI080MS"), QStringLiteral("QI090MS"),
        QStringLiteral("QI100MS"), QStringLiteral("QI110MS"), QStringLiteral("QI120DT"), QStringLiteral("QI130DT"),
        QStringLiteral("QI130MS"), QStringLiteral("QI151MS"), QStringLiteral("QI210MS"), QStringLiteral("QI220MS"),
        QStringLiteral("QI310MS"), QStringLiteral("QI320MS"), QStringLiteral("QF010MS"), QStringLiteral("QJ020MS"),
        QStringLiteral("QJ030MS"), QStringLiteral("QJ030DT"), QStringLiteral("QJ040MS"), QStringLiteral("QJ040DT"),
        QStringLiteral("QD060MS"), QStringLiteral("ZX020MS"), QStringLiteral("ZX030MS"), QStringLiteral("ZX035MS"),
        QStringLiteral("VA020MS"), QStringLiteral("ZX900DT"), QStringLiteral("ZA010MS") };
    for (const QString &table : kept)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    std::vector<WriteCase> cases;
    for (const QString &user : { Team, Staff, labourer }) {
        for (const QString &table : kept)
            cases.push_back({ user, QStringLiteral("DELETE FROM %1").arg(table), "refused" });
        const std::vector<WriteCase> each {
            // What the pay run deducts: the club dues, an employee's clubs, the dorm fee.
            { user, "UPDATE QI110MS SET CLUB_AMT = 999999", "refused" },
            { user, "INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000001', '99')", "permission denied" },
            { user, "UPDATE QI020MS SET LODG_AMT = 0", "refused" },
            { user, "INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE) VALUES ('99', '99', '99')",
                "permission denied" },
            { user, "UPDATE ZX020MS SET HOLIDAY_NAME = '휴일'", "permission denied" },
            { user,
                "INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES ('1000000300', 'IN',"
                " '2091-01-02 08:00:00')",
                "permission denied" },
            { user,
                "INSERT INTO QZ010MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-01-03', '" + user
                    + "', '1', '209101030800')",
                "permission denied" },
            { user, "DELETE FROM QZ010MS WHERE EMP_NO = '10000001'", "permission denied" },
            { user, "UPDATE QM010MS SET MSG_MEMO = '바뀜' WHERE SEQNO = 99902", "refused" },
            { user, "DELETE FROM QM010MS WHERE SEQNO = 99902", "refused" },
            // None of them holds an SMS screen: he saves no template.
            { user, "INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES (99903, 'T99', 'x', '10000001')",
                "ORA-20981" },
            { user, "LOCK TABLE ZA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
            { user, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000051', 'x', 'Y', 'N')",
                "permission denied" },
        };
        cases.insert(cases.end(), each.begin(), each.end());
    }
    const std::vector<WriteCase> screens {
        // The employee has no attendance screen; the day entry's clock rows are removed by HR alone,
        // the team leader's own included.
        { Clerk, "DELETE FROM QZ010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Team, "DELETE FROM QZ010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { Hr, "DELETE FROM QZ010MS WHERE EMP_NO = '10000003'", "" },
        // A template is its sender's, but no SMS screen of his rights: he neither changes nor removes
        // it (the senders' own: SmsTemplatesAreSavedAsTheSmsScreensSaveThem).
        { Team, "UPDATE QM010MS SET MSG_MEMO = '바뀜' WHERE SEQNO = 99901", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99901", "refused" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99902", "refused" },
        // The welfare keeper's screens; the pay base, the settings and the door log are not his.
        { facilities, "UPDATE QI020MS SET LODG_AMT = LODG_AMT", "" },
        { facilities, "UPDATE QI110MS SET CLUB_AMT = CLUB_AMT", "" },
        { facilities, "UPDATE QI010MS SET LODG_POSS_CNT = LODG_POSS_CNT", "" },
        { facilities,
            "INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN) VALUES ('4001', "
            "'S002',"
            " '1', 1, 12000, 'Y')",
            "" },
        { facilities, "DELETE FROM QI320MS", "본인이" },
        { facilities, "UPDATE QD060MS SET U_IP = U_IP", "permission denied" },
        { facilities, "UPDATE QJ020MS SET U_IP = U_IP", "refused" },
        { facilities, "INSERT INTO QI220MS (MEMBER_NO, PASSTIME) VALUES ('1000000300', '2091-01-02 08:00:00')",
            "permission denied" },
        { Hr, "UPDATE QJ020MS SET U_IP = U_IP", "" },
        { Hr, "UPDATE QD060MS SET U_IP = U_IP", "" },
        { Hr, "UPDATE ZX020MS SET U_IP = U_IP", "permission denied" },
        { Hr, "DELETE FROM QI220MS", "permission denied" },
    };
    cases.insert(cases.end(), screens.begin(), screens.end());
    const QStringList tables = kept + QStringList { QStringLiteral("QZ010MS"), QStringLiteral("QM010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QZ010MS WHERE WORK_DATE = '%1'").arg(clocked));
    s_admin->execute(QStringLiteral("DELETE FROM QM010MS WHERE SEQNO BETWEEN 99901 AND 99905"));
    for (const char *sql : { "DELETE FROM QI040MS WHERE FIXT_CODE = 'T9'", "DELETE FROM QI030MS WHERE FIXT_CODE = 'T9'",
             "DELETE FROM QI050MS WHERE LODG_TOWN_CODE = 'T9'", "DELETE FROM QI110MS WHERE CLUB_CODE = 'T9'",
             "DELETE FROM QI120DT WHERE U_IP = 'T9'", "DELETE FROM QI210MS WHERE OPEN_CODE = 'T9'",
             "DELETE FROM QI220MS WHERE MEMBER_NO = 'T9'", "DELETE FROM QD060MS WHERE CLUB_CODE = 'T9'",
             "DELETE FROM ZX030MS WHERE ZIP_CODE = 'T9'", "DELETE FROM ZX035MS WHERE ZIP_CODE = 'T9'",
             "DELETE FROM VA020MS WHERE ACCT_CODE = 'T9'" })
        s_admin->execute(QString::fromLatin1(sql));
}

// The common codes: the shift screen (QBI280) adds, changes and removes the shifts (head Q043) as
// it saves them, in the forms its edits store, the leave list (QBS290) sets the annual leave's entry limit (Q045 '32');
// every other head, and every other column, stays the installation's, also for HR, who holds both.
TEST_F(RolesTest, TheCommonCodesAreWrittenByTheScreensOfTheirHeads)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES"
                                    " ('Q043', 'T9', '시험', '0800', '1700')"));
    const auto code = [](const char *set, const char *head, const char *detail) {
        return QStringLiteral("UPDATE ZX010MS SET %1 WHERE HEAD = '%2' AND DETAIL = '%3'")
            .arg(QLatin1String(set), QLatin1String(head), QLatin1String(detail));
    };
    const auto shift = [](const char *values) {
        return QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM4, ITEM14, ITEM15)"
                              " VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const char *notKept = "공통코드";
    expectWritesKeep(
        {
            { Hr, shift("'Q043', 'T8', '야간', '2200', '0600', '8', 'Y', '9'"), "one row" },
            { Hr, code("DETAIL_NAME = '주간2', ITEM1 = '0830', ITEM15 = '7'", "Q043", "T9"), "one row" },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = 'T9'", "one row" },
            { Hr, code("ITEM1 = '03-12'", "Q045", "32"), "one row" },
            { Hr, code("ITEM1 = '02-29'", "Q045", "32"), "one row" },
            // The screens' own checks.
            { Hr, shift("'Q043', 'T8', '야간', NULL, '0600', '8', 'Y', '9'"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, shift("'Q043', 'T8', ' ', '2200', '0600', '8', 'Y', '9'"), "코드명을 제대로 입력하세요." },
            // ... and the forms its edits store: times 'HHMM' of a day, night hours a number, the use
            // flag Y or N, the order digits.
            { Hr, shift("'Q043', 'T8', '야간', 'zz', '0600', '8', 'Y', '9'"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, code("ITEM1 = '2560'", "Q043", "T9"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, code("ITEM2 = '99:99'", "Q043", "T9"), "근무종료 시간을 제대로 입력하세요." },
            { Hr, code("ITEM2 = '06 0'", "Q043", "T9"), "근무종료 시간을 제대로 입력하세요." },
            { Hr, shift("'Q043', 'T8', '야간', '2200', '0600', 'abc', 'Y', '9'"), "심야시간을 제대로 입력하세요." },
            { Hr, code("ITEM14 = '?'", "Q043", "T9"), "사용유무는 Y 또는 N으로만 저장됩니다." },
            { Hr, code("ITEM15 = 'NaN'", "Q043", "T9"), "정렬순서를 제대로 입력하세요." },
            { Hr, code("ITEM4 = '1.5', ITEM14 = 'N', ITEM15 = NULL", "Q043", "T9"), "one row" },
            { Hr, code("ITEM1 = '02-30'", "Q045", "32"), "년차 입력제한 일자를 제대로 입력하세요." },
            { Hr, code("ITEM1 = '3-12'", "Q045", "32"), "년차 입력제한 일자를 제대로 입력하세요." },
            // A shift keeps its code and head; the limit is one column of one code.
            { Hr, code("DETAIL = 'T7'", "Q043", "T9"), "DETAIL" },
            { Hr, code("HEAD = 'Q047'", "Q043", "T9"), "HEAD" },
            { Hr, code("DETAIL_NAME = '년차'", "Q045", "32"), notKept },
            { Hr, code("ITEM1 = '03-12'", "Q045", "01"), notKept },
            // No other head: added, changed or removed.
            { Hr, code("ITEM1 = '30'", "Q047", "01"), notKept },
            { Hr, shift("'Q999', '01', '없는 코드', NULL, NULL, NULL, NULL, NULL"), notKept },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q005'", notKept },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = ' '", notKept },
            // Without the screens: none.
            { Team, code("ITEM1 = '0830'", "Q043", "T9"), "refused" },
            { Staff, code("ITEM1 = '03-12'", "Q045", "32"), "refused" },
        },
        { QStringLiteral("ZX010MS") });
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = 'T9'"));
}

// The labourer screens pair a person's records and notices by his resident number under the labour
// keeper's own role, although every number he writes is stored under a random IV and he reads no
// blind index: two engagements count as two, the profile shows the newer one, the notice names him
// once. The pairing answers the keepers alone, and with labourer numbers, never an index.
TEST_F(RolesTest, TheLabourKeeperPairsALabourersRecordsByHisNumber)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString dept = scalar(*s_admin, QStringLiteral("SELECT MIN(DEPT_CODE) FROM QG010MS WHERE DEPT_CODE > '0'"));
    ASSERT_FALSE(dept.isEmpty());
    auto keeper = signIn(labour);
    s_admin->execute(counterAt("QL", QStringLiteral("1699"), 0));
    db::Transaction added(*keeper);
    keeper->execute(drawnPast("QL", QStringLiteral("1699"), 2));
    for (const char *no : { "16990001", "16990002" }) {
        db::Query q(*keeper,
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, REQU_DATE, LAB_BGN_DATE, DEPT_CODE,"
                           " WORK_AREA) VALUES (:pNO, '두번온', FN_ZA010MS_03('8502021234561'), '2099-03-02',"
                           " '2099-03-05', :pDEPT, :pDEPT)"));
        q.bind(QStringLiteral("pNO"), QString::fromLatin1(no)).bind(QStringLiteral("pDEPT"), dept).exec();
    }
    added.commit();
    keeper->execute(QStringLiteral(
        "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03('8502021234561'), '201803', 700)"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(DISTINCT RESI_NO) || ' ' || MIN(left(RESI_NO, 3)) FROM"
                                 " (SELECT RESI_NO FROM QG010MS WHERE LAB_NO LIKE '1699%'"
                                 "  UNION ALL SELECT RESI_NO FROM QG180MS WHERE PAY_YM = '201803') r")),
        QStringLiteral("3 P2$"));

    test::ScriptedDialogs dialogs;
    TfrmZZD000 dm;
    openScreensAs(dm, *keeper, labour);
    {
        std::unique_ptr<TfrmQGI010> records(forms::createForm<TfrmQGI010>());
        records->medOptBgnDate->setText(QStringLiteral("2099-03-01"));
        records->medOptEndDate->setText(QStringLiteral("2099-03-31"));
        test::FormDriver(records.get()).press(Qt::Key_F3);
        for (const QString &no : { QStringLiteral("16990001"), QStringLiteral("16990002") }) {
            ASSERT_TRUE(records->cdsQG010->locate(QStringLiteral("LAB_NO"), { no })) << no.toStdString();
            EXPECT_EQ(records->cdsQG010->fieldByName(QStringLiteral("CNT_NO")).asString(), QStringLiteral("2"));
        }
    }
    {
        std::unique_ptr<TfrmQGS015> profile(forms::createForm<TfrmQGS015>());
        profile->edtSearchLAB_NO->setText(QStringLiteral("1699000"));
        test::FormDriver(profile.get()).press(Qt::Key_F3);
        EXPECT_EQ(profile->Shown(QStringLiteral("LAB_NO"))->text(), QStringLiteral("16990002"));
        EXPECT_EQ(profile->Shown(QStringLiteral("CNT_NO"))->text(), QStringLiteral("2"));
    }
    {
        std::unique_ptr<TfrmQGI240> notices(forms::createForm<TfrmQGI240>());
        notices->medSearch_YM->setText(QStringLiteral("201803"));
        test::FormDriver(notices.get()).press(Qt::Key_F3);
        data::DataSet *listed = notices->notices.at(0).cds;
        ASSERT_EQ(listed->recordCount(), 2); // the notice and the total row
        listed->first();
        EXPECT_EQ(listed->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("두번온"));
        // The resident-number picker names him once, with the number he reads masked, which a pick
        // does not hand on as a number to store.
        TPopupBtn *picker = notices->notices.at(0).ppwKey;
        db::Query people(*keeper, picker->LinkSQL().join(u'\n'));
        people.bind(QStringLiteral("pRESI_NO"), QStringLiteral("두번온")).exec();
        QStringList rows;
        while (people.next())
            rows << people.str(0) + u'|' + people.str(1);
        EXPECT_EQ(rows, QStringList { QStringLiteral("850202-1******|두번온") });
        test::FormDriver driver(notices.get());
        driver.press(Qt::Key_F4);
        listed->fieldByName(QStringLiteral("RESI_NO")).setAsString(QStringLiteral("850202-1234561"));
        notices->notices.at(0).dedKey->setText(QStringLiteral("두번"));
        picker->PopupClick();
        EXPECT_EQ(listed->fieldByName(QStringLiteral("RESI_NO")).asString(), QString());
        EXPECT_EQ(listed->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("두번온"));
        driver.click(QStringLiteral("bbtCancel"));
    }
    frmZZD000 = nullptr;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();

    EXPECT_EQ(scalar(*keeper,
                  QStringLiteral("SELECT string_agg(PERSON_NO, ',' ORDER BY LAB_NO) FROM insa_lab_people()"
                                 " WHERE LAB_NO LIKE '1699%'")),
        QStringLiteral("16990001,16990001"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT RESI_NO_PDX FROM QG010MS", "permission denied" },
        { labour, "SELECT INSA_PD_INDEX('8502021234561')", "permission denied" },
        { labour, "SELECT EMP_SOC_ID_PDX FROM QA220MS", "permission denied" },
        { labour, "SELECT * FROM insa_lab_notice_names('QA220MS')", "ORA-20970" },
        { Team, "SELECT * FROM insa_lab_people()", "permission denied" },
        { Team, "SELECT * FROM insa_lab_notice_names('QG180MS')", "permission denied" },
    };
    expectRefused(refused);
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '201803'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699%'"));
}

// The personnel records, the second organisation chart and the tables of the surrounding systems
// are written as the screens that write them allow: the records, institutions, appraisal periods
// and the second chart by HR and their screens, the lift access and season-ticket flags by the
// labour group, the year-end import by the settlement group, the gondola tickets and member photos
// of a user by himself, the sales and gate log by no user. The refused statements change nothing.
// The labourers' equipment, cards, applications and wage rows, the part-timers' periods and days
// and the contractors' staff are written as their screens write them, by those who hold them: each
// statement, column and gate. The labour keeper holds every one of the labourers' screens, the
// welfare keeper the contractors' staff; the pay clerk is given a labourer pay screen alone, the
// settlement clerk the labourer records alone (its switching off of a leaving labourer's cards).
TEST_F(RolesTest, TheLabourerAndPartTimerTablesAreWrittenAsTheirScreensWrite)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString dept = scalar(*s_admin, QStringLiteral("SELECT MIN(DEPT_CODE) FROM QG010MS WHERE DEPT_CODE > '0'"));
    ASSERT_FALSE(dept.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QGI125', 'Y'), ('%2', 'INSA', 'QGI010', 'Y'),"
                                    " ('%3', 'INSA', 'QGI030', 'Y')")
                         .arg(Clerk, settlement, Hr));
    // A serving labourer and a leaving one, each with a card; the leaving one's card given out once.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE,"
                                    " LAB_END_DATE) VALUES ('16990021', '갑', '%1', '%1', '2090-01-01', NULL),"
                                    " ('16990022', '을', '%1', '%1', '2090-01-01', '2091-01-31')")
                         .arg(dept));
    s_admin->execute(QStringLiteral("INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT) VALUES"
                                    " ('16990021', '01', 5000, '2091-01-02', 1)"));
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST) VALUES"
                                    " ('16990021', '2091-01-01', 90000, 11250)"));
    s_admin->execute(QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES ('17906001', '기')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, USE_YN, NOTICE1, ACCEPT_AC_DATE) VALUES"
        " ('9901', 'RF9901', '9099000001', '1699002100', 'Y', ' ', '20141201'), ('9902', 'RF9902', '9099000002',"
        " '1699002200', 'Y', ' ', '20141201')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, MEMBER_NO, LAB_NO, CARD_PROV_DATE) VALUES"
                                    " (1, 'RF9902', '9099000002', '1699002200', '20910102')"));
    // An application still open and a confirmed one.
    s_admin->execute(QStringLiteral("INSERT INTO QG910MS (LAB_NO, LAB_K_NAME, ACCEPT_FLAG, WORK_FORM) VALUES"
                                    " ('99000001', '병', 'N', '사원'), ('99000002', '정', 'A', '사원')"));
    // A part-timer with a settled period (January) and an open one (February), a day in each.
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990001', '무')"));
    s_admin->execute(QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY) VALUES"
                                    " ('99990001', '2091-01-01', '2091-01-31', 10000),"
                                    " ('99990001', '2091-02-01', '2091-02-28', 10000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME) VALUES"
                                    " ('99990001', '2091-01-10', 8), ('99990001', '2091-02-10', 8)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE)"
                                    " VALUES ('209102', '2091-02-10', '99990001', '2091-01-01', '2091-01-31')"));
    const auto period = [](const char *from, const char *to) {
        return QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                              " WORK_TIME_PAY, PAY_DATE) VALUES ('99990001', '%1', '%2', '0001', 10000, '')")
            .arg(QLatin1String(from), QLatin1String(to));
    };
    const auto workDay = [](const char *day) {
        return QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES"
                              " ('99990001', '%1', 8, 0, 0)")
            .arg(QLatin1String(day));
    };
    const auto card = [](const char *rf, const char *holder, const char *use) {
        return QStringLiteral("INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, USE_YN,"
                              " WORK_REM) VALUES ('9903', '%1', '9099000003', '%2', ' ', '%3', ' ')")
            .arg(QLatin1String(rf), QLatin1String(holder), QLatin1String(use));
    };
    // A contractor's staff member under a number of this year's counter: drawn in the statement's
    // transaction (as the screen draws it), or not; `earlier` the number before the one drawn, which
    // an earlier transaction drew (the counter stands past it, below).
    const auto staff = [](bool drawn, bool earlier = false) {
        return QStringLiteral(
            "DO $b$ DECLARE p text := '17' || substr(insa_today(), 3, 2); n numeric; BEGIN%1 INSERT INTO QI120MS"
            " (MPCM_NO, MPCM_K_NAME) VALUES (p || lpad(%2::text, 4, '0'), '경'); END $b$")
            .arg(drawn ? QStringLiteral(" INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI120', p,"
                                        " insa_counter_start('QI120', p)) ON CONFLICT (SEQ_KIND, SEQ_PREFIX) DO"
                                        " NOTHING; UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI120'"
                                        " AND SEQ_PREFIX = p RETURNING LAST_NO INTO n;")
                       : QString(),
                !drawn        ? QStringLiteral("6990")
                    : earlier ? QStringLiteral("(n - 1)")
                              : QStringLiteral("n"));
    };
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) SELECT 'QI120', p,"
                                    " insa_counter_start('QI120', p) + 1 FROM (SELECT '17' || substr(insa_today(), 3,"
                                    " 2) AS p) x ON CONFLICT DO NOTHING"));
    const QString openPeriod = QStringLiteral(" WHERE PART_NO = '99990001' AND WORK_FROM_DATE = '2091-02-01'");
    const QString settledPeriod = QStringLiteral(" WHERE PART_NO = '99990001' AND WORK_FROM_DATE = '2091-01-01'");
    const std::vector<WriteCase> cases {
        // The equipment: the records and the equipment screen; a labourer pay screen writes none.
        { Clerk, "UPDATE QG014DT SET PROV_CNT = 9", "permission denied" },
        { Clerk, "DELETE FROM QG014DT WHERE LAB_NO = '16990021'", "permission denied" },
        { labour,
            "UPDATE QG014DT SET PROV_CODE = '02', PROV_PRIC = 6000, PROV_DATE = '2091-01-03', RETU_DATE = '2091-01-10',"
            " PROV_CNT = 1, RETU_CNT = 1, PROV_REM = '반납' WHERE LAB_NO = '16990021' AND PROV_CODE = '01'",
            "" },
        { labour, "DELETE FROM QG014DT WHERE LAB_NO = '16990021' AND PROV_CODE = '01'", "" },
        // The cards: registered blank and in use, numbered, assigned; their registration columns
        // and holders' history as no screen writes them.
        { Clerk, "UPDATE QG310MS SET USE_YN = 'N'", "permission denied" },
        { labour, card("RF9903", "1699002100", "Y"), "새 카드만" },
        { labour, card(" ", " ", "N"), "새 카드만" },
        { labour, "UPDATE QG310MS SET NOTICE1 = '공지' WHERE ACCEPT_NO = '9901'", "NOTICE1" },
        { labour, "UPDATE QG310MS SET ACCEPT_AC_DATE = NULL WHERE ACCEPT_NO = '9901'", "ACCEPT_AC_DATE" },
        { labour, "UPDATE QG310MS SET MEMBER_NO = '9099000009', WORK_REM = 'x' WHERE ACCEPT_NO = '9901'", "" },
        { labour,
            "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_CODE, WORK_NAME, WORK_AREA,"
            " WORK_AREA_NAME, LAB_BGN_DATE, LAB_END_DATE, ACCEPT_AC_DATE, ACCEPT_RE_DATE, RESI_NO, LAB_SEX, NOTICE1,"
            " NOTICE2, NOTICE3, USE_YN, WORK_REM) VALUES ('9903', ' ', '9099000003', ' ', ' ', ' ', '인사', ' ', ' ',"
            " '20141201', '20151231', '20141201', '20141201', ' ', ' ', ' ', ' ', ' ', 'Y', '비고')",
            "" },
        { labour, "DELETE FROM QG310MS WHERE ACCEPT_NO = '9901'", "" },
        { labour, "UPDATE QG310DT SET SEQ_NO = 2", "SEQ_NO" },
        { labour, "DELETE FROM QG310DT", "refused" },
        { labour,
            "UPDATE QG310DT SET LAB_NO = '1699002100', LAB_K_NAME = '갑', CARD_RETU_DATE = '20910131' WHERE"
            " RF_NUMBER = 'RF9902' AND SEQ_NO = 1",
            "" },
        // The records switch a leaving labourer's cards off, and nothing else of them.
        { settlement, "UPDATE QG310MS SET USE_YN = 'N' WHERE LAB_NO = '1699002100'", "퇴사한 노무자" },
        { settlement, "UPDATE QG310MS SET RF_NUMBER = 'X' WHERE LAB_NO = '1699002200'", "RF_NUMBER" },
        { settlement, "UPDATE QG310MS SET USE_YN = 'N' WHERE LAB_NO = '1699002200'", "" },
        // The applications: an open one marked and corrected, none confirmed but by HR's
        // confirmation, a confirmed one neither changed nor removed.
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'A' WHERE LAB_NO = '99000001'", "인사 담당자" },
        { labour, "UPDATE QG910MS SET LAB_REM = '재검토' WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'N' WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "DELETE FROM QG910MS WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "UPDATE QG910MS SET WORK_FORM = '경기도우미' WHERE LAB_NO = '99000001'", "WORK_FORM" },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'Y', LAB_REM = '면접' WHERE LAB_NO = '99000001'", "" },
        { Hr, "UPDATE QG910MS SET ACCEPT_FLAG = 'A', LAB_REM = '확정' WHERE LAB_NO = '99000001'", "확정 작업으로만" },
        { Hr, "UPDATE QG910MS SET ACCEPT_FLAG = 'A' WHERE LAB_NO = '99000001'", "" },
        { Hr,
            "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT) VALUES ('16990021', '21', 5000,"
            " '2091-01-02', 1)",
            "" },
        { Hr, "INSERT INTO QG014DT (LAB_NO, PROV_CODE, RETU_DATE) VALUES ('16990021', '21', '2091-01-03')",
            "RETU_DATE" },
        { labour, "DELETE FROM QG910MS WHERE LAB_NO = '99000001'", "" },
        // The part-timers' periods: a settled one neither changed nor removed; a period ends on or
        // after its start and overlaps no other.
        { labour, "UPDATE QK020MS SET WORK_TIME_PAY = 1" + settledPeriod, "정산 데이타가 있으므로, 수정" },
        { labour, "DELETE FROM QK020MS" + settledPeriod, "정산 데이타가 있으므로, 삭제" },
        { labour, "UPDATE QK020MS SET WORK_FROM_DATE = '2091-01-02'" + settledPeriod, "정산 데이타가" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = '2091-01-15'" + openPeriod, "근무종료일을 제대로" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = NULL, PAY_DATE = NULL" + openPeriod, "refused" },
        { labour, period("2091-02-20", "2091-03-10"), "다른 계약기간과 겹칩니다" },
        { labour, period("2091-3-1", "2091-03-31"), "날짜 형식" },
        { labour, period("2091-03-01", "2091-3-31"), "근무종료일을 제대로" },
        { labour, period("2091-03-01", "2091-03-31"), "" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = '2091-02-27', WORK_SET_PAY = 500" + openPeriod, "" },
        { labour, "UPDATE QK020MS SET WORK_TIME = 8, WORK_OT_TIME = 0, WORK_NI_TIME = 0" + settledPeriod, "" },
        { labour, "DELETE FROM QK020MS" + openPeriod, "" },
        // ... and their days: none of a settled period, none outside every period.
        { labour, "UPDATE QK021DT SET WORK_TIME = 4 WHERE WORK_DATE = '2091-01-10'", "정산 데이타가 있으므로, 수정" },
        { labour, "DELETE FROM QK021DT WHERE WORK_DATE = '2091-01-10'", "정산 데이타가" },
        { labour, "UPDATE QK021DT SET WORK_DATE = '2091-01-11' WHERE WORK_DATE = '2091-02-10'", "정산 데이타가" },
        { labour, workDay("2091-01-12"), "정산 데이타가" },
        { labour, workDay("2091-04-01"), "계약기간을 벗어났습니다" },
        { labour, workDay("2091-2-11"), "날짜 형식" },
        { labour, workDay("2091-02-11"), "" },
        { labour, "UPDATE QK021DT SET WORK_DATE = '2091-02-12', WORK_TIME = 4 WHERE WORK_DATE = '2091-02-10'", "" },
        { labour, "DELETE FROM QK021DT WHERE WORK_DATE = '2091-02-10'", "" },
        // The wage rows: with their wages, from a day in its one format.
        { labour, "UPDATE QG060MS SET STAN_DATE = '2091-1-5' WHERE LAB_NO = '16990021'", "날짜 형식" },
        { labour, "UPDATE QG060MS SET TIME_COST = NULL WHERE LAB_NO = '16990021'", "시급은 반드시" },
        { labour, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, TIME_COST) VALUES ('16990021', '2091-02-01', 11250)",
            "일급은 반드시" },
        { labour, "UPDATE QG060MS SET STAN_DATE = '2091-01-05', DAY_COST = 95000 WHERE LAB_NO = '16990021'", "" },
        { labour, "DELETE FROM QG060MS WHERE LAB_NO = '16990021'", "" },
        // The contractors' staff: added under a number drawn for them, never renumbered.
        { welfare, staff(false), "새로 받은" },
        { welfare, "UPDATE QI120MS SET MPCM_NO = '17906002' WHERE MPCM_NO = '17906001'", "MPCM_NO" },
        { welfare, staff(true, true), "새로 받은" },
        { welfare, staff(true), "" },
        { welfare, "UPDATE QI120MS SET MPCM_K_NAME = '기순', MPCM_REM = '전출' WHERE MPCM_NO = '17906001'", "" },
        { welfare, "DELETE FROM QI120MS WHERE MPCM_NO = '17906001'", "" },
    };
    const QStringList tables { QStringLiteral("QG014DT"), QStringLiteral("QG310MS"), QStringLiteral("QG310DT"),
        QStringLiteral("QG910MS"), QStringLiteral("QK020MS"), QStringLiteral("QK021DT"), QStringLiteral("QG060MS"),
        QStringLiteral("QI120MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    s_admin->execute(QStringLiteral("DELETE FROM QK030MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG910MS WHERE LAB_NO IN ('99000001', '99000002')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG310DT WHERE RF_NUMBER = 'RF9902'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG310MS WHERE ACCEPT_NO IN ('9901', '9902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG014DT WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO = '17906001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990021', '16990022')"));
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE (EMP_NO = '%1' AND PROGRAM_ID = 'QGI125')"
                                    " OR (EMP_NO = '%2' AND PROGRAM_ID = 'QGI010') OR (EMP_NO = '%3' AND PROGRAM_ID ="
                                    " 'QGI030')")
                         .arg(Clerk, settlement, Hr));
}

// The labourers' pay results and the part-time settlements are written as their runs write them:
// a month (a pay day) settled once, by its run's first write, one row per labourer the run counts
// (per contract period of the pay day that pays something), left open; closed, reopened and
// cancelled whole, a month's closing with the labour closing's pay flag; by those screens alone.
// The refused statements change nothing; the screens' closings, cancellation and settlement land.
TEST_F(RolesTest, TheLabourPayAndPartTimeSettlementsAreWrittenAsTheirRunsWrite)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    giveProgram(settlement, QStringLiteral("QGI010"), true);
    // Labourers: 41 worked in the periods of 2091-02, -03, -05 and -08, 42 never, 43 in 2091-02 and -08.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE) VALUES"
                                    " ('16990041', '갑', '2090-01-01'), ('16990042', '을', '2090-01-01'),"
                                    " ('16990043', '병', '2090-01-01')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990041', '2091-02-02',"
                       " '0'), ('16990041', '2091-03-02', '0'), ('16990041', '2091-05-02', '0'),"
                       " ('16990043', '2091-02-03', '0'), ('16990041', '2091-08-03', '0'), ('16990043', '2091-08-03',"
                       " '0')"));
    // 2091-01 settled and closed with the labour closing, 2091-02 and -03 settled and open, 2091-06
    // and -07 closed.
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                    " ('209101', '16990041', '2091-01-15', 'Y'), ('209101', '16990042', '2091-01-15',"
                                    " 'Y'), ('209102', '16990041', '2091-02-15', 'N'), ('209102', '16990042',"
                                    " '2091-02-15', 'N'), ('209103', '16990041', '2091-03-15', 'N'), ('209106',"
                                    " '16990041', '2091-06-15', 'Y'), ('209107', '16990041', '2091-07-15', 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209101', '1', '1', '1'), ('209106', '1', '1', '1'), ('209107', '1', '1',"
                                    " '1')"));
    // Part-timers: 51's periods paid on 2091-02-10 (settled), 03-10, 04-10 (no day, no allowance)
    // and 05-10; 52's on 2091-02-10, one settled, one not; both May's on 06-10.
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990051', '무'),"
                                    " ('99990052', '기')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, PAY_DATE) VALUES"
        " ('99990051', '2091-01-01', '2091-01-31', 10000, '2091-02-10'), ('99990051', '2091-02-01', '2091-02-28',"
        " 10000, '2091-03-10'), ('99990051', '2091-03-01', '2091-03-31', 10000, '2091-04-10'), ('99990051',"
        " '2091-04-01', '2091-04-30', 10000, '2091-05-10'), ('99990052', '2091-01-01', '2091-01-31', 10000,"
        " '2091-02-10'), ('99990052', '2091-02-01', '2091-02-05', 10000, '2091-02-10'), ('99990051', '2091-05-01',"
        " '2091-05-31', 10000, '2091-06-10'), ('99990052', '2091-05-01', '2091-05-31', 10000, '2091-06-10')"));
    s_admin->execute(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME) VALUES ('99990051',"
                                    " '2091-01-10', 8), ('99990051', '2091-02-10', 8), ('99990051', '2091-04-10', 8),"
                                    " ('99990052', '2091-01-11', 8), ('99990052', '2091-02-02', 8), ('99990051',"
                                    " '2091-05-12', 8), ('99990052', '2091-05-12', 8)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                                    " CLOSE_YN) VALUES ('209102', '2091-02-10', '99990051', '2091-01-01', '2091-01-31',"
                                    " 'N'), ('209102', '2091-02-10', '99990052', '2091-01-01', '2091-01-31', 'N')"));
    const auto result = [](const char *month, const char *lab, const char *flag) {
        const QString m = QLatin1String(month);
        return QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_PAYM_AMOU, PAYM_AMOU,"
                              " PAY_CLOSE_YN) VALUES ('%1', '%2', '%3-%4-15', 0, 0, %5)")
            .arg(m, QLatin1String(lab), m.left(4), m.mid(4, 2), QLatin1String(flag));
    };
    // A part-time settlement row with the figures the settlement computes (insa_part_time_pay), in
    // the window the screen opened today fixes (the first of the month to today) unless given.
    const QString today = dayFrom(0), monthStart = today.left(8) + QStringLiteral("01");
    const auto settledRow = [&today, &monthStart](const char *month, const char *part, const char *from, const char *to,
                                const char *day, const QString &window = QString()) {
        const QString due = scalar(*s_admin,
            QStringLiteral("SELECT insa_part_time_pay('%1', '%2', '%3', '%4')::text")
                .arg(QLatin1String(part), QLatin1String(from), QLatin1String(to), QLatin1String(day)));
        const QString d = QLatin1String(day);
        return QStringLiteral("SELECT * FROM jsonb_populate_record(NULL::QK030MS, '%1'::jsonb || jsonb_build_object("
                              "'pay_ym', '%2', 'pay_date', '%3', 'part_no', '%4', 'work_from_date', '%5',"
                              " 'work_to_date', '%6', 'close_yn', 'N', %7))")
            .arg(due, QLatin1String(month), d, QLatin1String(part), QLatin1String(from), QLatin1String(to),
                window.isEmpty() ? QStringLiteral("'pay_from_date', '%1', 'pay_to_date', '%2'").arg(monthStart, today)
                                 : window);
    };
    const auto exact = [&settledRow](const char *month, const char *part, const char *from, const char *to,
                           const char *day, const QString &window = QString()) {
        return "INSERT INTO QK030MS " + settledRow(month, part, from, to, day, window);
    };
    const auto windowOf = [](const QString &from, const QString &to) {
        return QStringLiteral("'pay_from_date', '%1', 'pay_to_date', '%2'").arg(from, to);
    };
    // A window of an earlier month and one that ends tomorrow.
    const QString earlier = dayFrom(-40), tomorrow = dayFrom(1);
    const QString open = QStringLiteral(" WHERE OCCU_MONT = '209102'");
    const QString payDay = QStringLiteral(" WHERE PAY_YM = '209102' AND PAY_DATE = '2091-02-10'");
    // Statements of one transaction, the checks of its commit made at once after them.
    const auto committed = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const QString checked = QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE");
    const auto ended = [](const char *lab, const char *day) {
        return QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = %1 WHERE LAB_NO = '%2'")
            .arg(day ? QStringLiteral("'%1'").arg(QLatin1String(day)) : QStringLiteral("NULL"), QLatin1String(lab));
    };
    const auto paidOn = [](const char *part, const char *from, const char *day) {
        return QStringLiteral("UPDATE QK020MS SET PAY_DATE = '%1' WHERE PART_NO = '%2' AND WORK_FROM_DATE = '%3'")
            .arg(QLatin1String(day), QLatin1String(part), QLatin1String(from));
    };
    const std::vector<WriteCase> cases {
        // The labour pay run: a month whose month before is closed or unsettled, settled once, of
        // the labourers it counts, open, paid on a real day.
        { labour, result("209103", "16990041", "'N'"), "전월 급여가 마감되지 않았습니다" },
        { labour, result("209105", "16990042", "'N'"), "정산 대상이 아닙니다" },
        { labour, result("209102", "16990043", "'N'"), "자료가 존재 합니다" },
        { labour, result("209105", "16990041", "NULL"), "마감되지 않은(N) 자료로만" },
        { labour,
            "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_PAYM_AMOU, PAYM_AMOU, PAY_CLOSE_YN) VALUES"
            " ('209105', '16990041', '2091-05-32', 0, 0, 'N')",
            "PAY_DATE: '2091-05-32'" },
        { labour, result("209105", "16990041", "'N'"), "" },
        // ... all of them: a month of two counted labourers left with one of them, or paying one the
        // run no longer counts (his contract ended before the period by the same statement).
        { labour, result("209108", "16990041", "'N'"), "정산되지 않은 노무자 16990043" },
        { labour,
            "WITH gone AS (UPDATE QG010MS SET LAB_END_DATE = '2091-07-10' WHERE LAB_NO = '16990043' RETURNING 1) "
                + result("209108", "16990041", "'N'") + ", ('209108', '16990043', '2091-08-15', 0, 0, 'N')",
            "자료가 없는 노무자 16990043" },
        // ... as the transaction ends, whatever the order: a run of the month for some, the others
        // taken out of its count around it (their contract ended, then given back after the
        // month's check), or a labourer taken out after the run; a contract changed outside the
        // run's count still lands.
        { labour,
            committed({ ended("16990043", "2091-07-10"), result("209108", "16990041", "'N'"), checked,
                ended("16990043", nullptr) }),
            "정산되지 않은 노무자 16990043" },
        { labour,
            committed({ result("209108", "16990041", "'N'") + ", ('209108', '16990043', '2091-08-15', 0, 0, 'N')",
                checked, ended("16990043", "2091-07-10") }),
            "자료가 없는 노무자 16990043" },
        { labour,
            committed({ result("209108", "16990041", "'N'") + ", ('209108', '16990043', '2091-08-15', 0, 0, 'N')",
                checked, ended("16990043", "2091-08-20") }),
            "" },
        // ... judged again as the transaction ends after a check made before it.
        { labour,
            committed({ result("209105", "16990041", "'N'"), checked, QStringLiteral("SET CONSTRAINTS ALL DEFERRED"),
                result("209108", "16990041", "'N'") }),
            "정산되지 않은 노무자 16990043" },
        // ... closed and reopened by month with the labour closing, cancelled by month, its
        // figures written by the run alone.
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open + " AND LAB_NO = '16990041'", "자료 전체가 함께" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209101' AND LAB_NO = '16990042'",
            "자료 전체가 함께" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open, "QG110MS PAYM_CLOS" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209101'", "QG110MS PAYM_CLOS" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y' WHERE OCCU_MONT = '209103'", "[2091-02] 전월급여가 마감되지" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209106'",
            "[2091-07] 다음월의 급여가 마감" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = NULL" + open, "(PAY_CLOSE_YN)" },
        { labour, "UPDATE QG120MS SET TOT_PAYM_AMOU = 5000000" + open, "TOT_PAYM_AMOU" },
        { labour, "DELETE FROM QG120MS" + open + " AND LAB_NO = '16990042'", "정산취소는" },
        { labour, "DELETE FROM QG120MS" + open, "" },
        { settlement, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open, "refused" },
        // The part-time settlement: a pay day settled once, its month in its one format.
        { labour, exact("209102", "99990052", "2091-02-01", "2091-02-05", "2091-02-10"), "자료가 존재 합니다" },
        { labour, exact("209113", "99990051", "2091-02-01", "2091-02-28", "2091-03-10"), "PAY_YM: '209113'" },
        // ... every period of the pay day that pays something, in the window the screen fixes as it
        // opens (the first of its day's month to that day), one window for the pay day.
        { labour, exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10"),
            "정산되지 않은 계약기간 99990052 2091-05-01~2091-05-31" },
        { labour,
            exact("201901", "99990051", "2091-05-01", "2091-05-31", "2091-06-10", windowOf("2019-01-01", "2019-13-02")),
            "PAY_TO_DATE: '2019-13-02'" },
        { labour,
            exact(
                "209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10", windowOf(today.left(8) + "02", today)),
            "정산 기간은" },
        { labour,
            exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10",
                windowOf(tomorrow.left(8) + "01", tomorrow)),
            "정산 기간은" },
        { labour,
            exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10") + " UNION ALL "
                + settledRow("209106", "99990052", "2091-05-01", "2091-05-31", "2091-06-10",
                    windowOf(earlier.left(8) + "01", earlier)),
            "자료 모두에 같습니다" },
        // ... as the transaction ends, whatever the order: a pay day settled for some, the other
        // periods moved to another pay day around it.
        { labour,
            committed({ paidOn("99990052", "2091-05-01", "2091-06-30"),
                exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10"), checked,
                paidOn("99990052", "2091-05-01", "2091-06-10") }),
            "정산되지 않은 계약기간 99990052 2091-05-01~2091-05-31" },
        // ... closed, reopened and cancelled by pay day, its figures written by the run alone.
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay + " AND PART_NO = '99990051'", "자료 전체가 함께" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay, "" },
        { labour, "UPDATE QK030MS SET TOT_PAY = 9999999" + payDay, "TOT_PAY" },
        { labour, "DELETE FROM QK030MS" + payDay + " AND PART_NO = '99990052'", "정산취소는" },
        { labour, "DELETE FROM QK030MS" + payDay, "" },
        { settlement, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay, "refused" },
    };
    const QStringList tables { QStringLiteral("QG120MS"), QStringLiteral("QG110MS"), QStringLiteral("QK030MS"),
        QStringLiteral("QK020MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // Refused where the server's notes of the transaction would be a table the user made himself (a
    // session of his own, which none of the server's notes are in yet).
    expectWrites({ { labour,
        committed({ QStringLiteral("CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)"),
            result("209105", "16990041", "'N'") }),
        "확인할 수 없어 저장하지 않습니다" } });
    EXPECT_EQ(fingerprint(tables), before);

    // The screens' own writes land: the month closed and reopened, then cancelled; a pay day settled.
    {
        auto user = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        const QString flags = QStringLiteral("SELECT string_agg(DISTINCT PAY_CLOSE_YN, ',') || ' ' || (SELECT"
                                             " PAYM_CLOS FROM QG110MS WHERE CLOS_MONT = '209102') FROM QG120MS"
                                             " WHERE OCCU_MONT = '209102'");
        EXPECT_EQ(insa::labour::pay::setLabourPayClosed(*user, QStringLiteral("209102"), true, writer),
            insa::labour::pay::CloseRefusal::None);
        EXPECT_EQ(scalar(*s_admin, flags), QStringLiteral("Y 1"));
        EXPECT_EQ(insa::labour::pay::setLabourPayClosed(*user, QStringLiteral("209102"), false, writer),
            insa::labour::pay::CloseRefusal::None);
        EXPECT_EQ(scalar(*s_admin, flags), QStringLiteral("N 0"));
        EXPECT_TRUE(insa::labour::pay::cancelLabourPay(*user, QStringLiteral("209102")));
        EXPECT_EQ(insa::labour::pay::settlePartTimePay(*user,
                      { QStringLiteral("2091-05"), monthStart, today, QStringLiteral("2091-05-10"), labour,
                          QStringLiteral("10.0.0.1") }),
            1);
    }
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = '209102'")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PART_NO || ' ' || WORK_FROM_DATE || ' ' || CLOSE_YN FROM QK030MS"
                                 " WHERE PAY_DATE = '2091-05-10'")),
        QStringLiteral("99990051 2091-04-01 N"));

    for (const char *sql : { "DELETE FROM QK030MS WHERE PART_NO LIKE '9999005%'",
             "DELETE FROM QK021DT WHERE PART_NO LIKE '9999005%'", "DELETE FROM QK020MS WHERE PART_NO LIKE '9999005%'",
             "DELETE FROM QK010MS WHERE PART_NO LIKE '9999005%'", "DELETE FROM QG120MS WHERE LAB_NO LIKE '1699004%'",
             "DELETE FROM QG110MS WHERE CLOS_MONT IN ('209101', '209102', '209106', '209107')",
             "DELETE FROM QG100MS WHERE LAB_NO LIKE '1699004%'", "DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004%'" })
        s_admin->execute(QString::fromUtf8(sql));
    giveProgram(settlement, QStringLiteral("QGI010"), false);
}

// The part-timers' and labourers' pay carry what their runs compute: the labour keeper's
// settlement (QKI030) lands with the days' hours summed into its periods; a settlement row, a
// period's hours or a labourer's pay typed otherwise is refused, the settlement's closing flag and
// its cancellation still land.
TEST_F(RolesTest, ThePartTimeAndLabourersPayCarryWhatTheirRunsCompute)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString another = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    ASSERT_NE(labourer, another);
    // The rates of 2093 as the worked examples have them: exemption 150,000 a day, the lowest bands
    // 6 % and 55 %, the resident tax 10 %, premiums 150 / 50, nothing withheld under 1,000.
    for (const char *sql : { "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2093-01-01', NULL, 0.9)",
             "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2093-01-01', NULL, 150000, 10)",
             "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2093-01-01', 0, 14000000, "
             "6)",
             "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2093-01-01', 0, 1300000, "
             "55)",
             "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2093-01-01', 'SMALL_TAX', 1,"
             " 1000, NULL), ('2093-01-01', 'LAB_PREM', 1, NULL, 150), ('2093-01-01', 'LAB_PREM', 2, NULL, 50),"
             " ('2093-01-01', 'LAB_PREM', 3, NULL, 50)",
             // A part-timer's January, paid on 10 February, and his February, not yet settled.
             "INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990002', '기')",
             "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, WORK_TRAF_PAY, WORK_OTH_PAY,"
             " PAY_DATE) VALUES ('99990002', '2093-01-01', '2093-01-31', 25000, 10000, 3000, '2093-02-10'),"
             " ('99990002', '2093-02-01', '2093-02-28', 25000, NULL, NULL, '2093-03-10')",
             "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('99990002',"
             " '2093-01-05', 8, 2, NULL), ('99990002', '2093-01-06', 8, NULL, NULL), ('99990002', '2093-01-07', 8,"
             " NULL, 1), ('99990002', '2093-02-05', 8, NULL, NULL)" })
        s_admin->execute(QString::fromUtf8(sql));
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, TOT_PAYM_AMOU, TAX_INCM,"
                                    " PAYM_AMOU, PAY_CLOSE_YN) VALUES ('209301', '%1', 100000, 100000, 1000, 99000,"
                                    " 'N')")
                         .arg(labourer));
    // The window the settlement screen fixes as it opens today.
    const std::pair<QString, QString> window { dayFrom(0).left(8) + QStringLiteral("01"), dayFrom(0) };
    {
        auto user = signIn(labour);
        db::StoredProc run(*user, QStringLiteral("PR_QKI030_01"));
        for (const auto &[name, value] : { std::pair { "pPAY_YM", QStringLiteral("2093-02") },
                 { "pPAY_FROM_DATE", window.first }, { "pPAY_TO_DATE", window.second },
                 { "pPAY_DATE", QStringLiteral("2093-02-10") }, { "pU_IP", QStringLiteral("10.0.0.9") } })
            run.setParam(QString::fromLatin1(name), value);
        run.setParam(QStringLiteral("pU_EMP_NO"), labour);
        EXPECT_NO_THROW(run.execProc());
    }
    // 24 hours, 2 extended, 1 at night of 3 days at 25,000: 600,000 + 75,000 + 12,500 and the
    // transport; (697,500 - 450,000) x 6 % x 45 % withheld, 10 % of it beside, the deduction.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT concat_ws(' ', TOT_WORK_DAY, WORK_PAY, OT_PAY, NI_PAY, TOT_PAY, TAX_INCM,"
                           " TAX_RESD, TOT_DEDU_PAY, TOT_REAL_PAY, (SELECT concat_ws(' ', WORK_TIME, WORK_OT_TIME,"
                           " WORK_NI_TIME) FROM QK020MS P WHERE P.PART_NO = K.PART_NO AND P.WORK_FROM_DATE ="
                           " K.WORK_FROM_DATE)) FROM QK030MS K WHERE PART_NO = '99990002'")),
        QStringLiteral("3.0 600000 75000 12500 697500 6680 660 10340 687160 24.0 2.0 1.0"));

    const QString january = QStringLiteral(" WHERE PART_NO = '99990002' AND WORK_FROM_DATE = '2093-01-01'");
    const QString february = QStringLiteral(" WHERE PART_NO = '99990002' AND WORK_FROM_DATE = '2093-02-01'");
    // February settled on its pay day with the given figures: 8 hours of one day, (200,000 -
    // 150,000) x 6 % x 45 % withheld and 10 % of it beside.
    const auto settled = [&window](const char *payDate, const char *figures) {
        return QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                              " PAY_FROM_DATE, PAY_TO_DATE, TOT_WORK_DAY, WORK_PAY, OT_PAY, NI_PAY, TRAF_PAY, SET_PAY,"
                              " TOT_PAY, TAX_INCM, TAX_RESD, OTH_DEDU, TOT_DEDU_PAY, TOT_REAL_PAY, CLOSE_YN) VALUES"
                              " ('209303', '%1', '99990002', '2093-02-01', '2093-02-28', '%3', '%4', %2, 'N')")
            .arg(QLatin1String(payDate), QLatin1String(figures), window.first, window.second);
    };
    const auto labourPay = [](const QString &lab, const char *figures) {
        return QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_WORK_AMOU, TOT_PAYM_AMOU,"
                              " TAX_INCM, PAYM_AMOU, PAY_CLOSE_YN) VALUES ('209301', '%1', '2093-01-15', %2, 'N')")
            .arg(lab, QLatin1String(figures));
    };
    const std::vector<WriteCase> cases {
        // A period's hours: the sums of its days, written as it is settled.
        { labour, "UPDATE QK020MS SET WORK_TIME = 999, WORK_OT_TIME = -50" + january, "근무일의 시간 합계" },
        { labour, "UPDATE QK020MS SET WORK_OT_TIME = NULL" + january, "근무일의 시간 합계(근무 24.0, 연장 2.0" },
        { labour, "UPDATE QK020MS SET WORK_TIME = 8, WORK_OT_TIME = 0, WORK_NI_TIME = 0" + february,
            "정산한 계약기간에" },
        { labour,
            "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, PAY_DATE, WORK_TIME) VALUES"
            " ('99990002', '2093-03-01', '2093-03-31', 25000, '2093-04-10', 999)",
            "WORK_TIME" },
        // A settlement row: its figures as the run computes them, its closing flag alone changed.
        { labour, "UPDATE QK030MS SET TOT_PAY = TOT_PAY + 1000000, TOT_REAL_PAY = TOT_REAL_PAY + 1000000" + january,
            "정산 결과(TOT_PAY)는 바꿀 수 없습니다" },
        { labour, "UPDATE QK030MS SET TAX_INCM = 0, TAX_RESD = 0" + january, "정산 결과(TAX_INCM)" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'X'" + january, "정산 결과(CLOSE_YN)" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y', U_IP = '10.0.0.8'" + january, "" },
        { labour, "DELETE FROM QK030MS" + january, "" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 298520"),
            "계산한 금액으로만 저장됩니다(TOT_REAL_PAY: 298520, 정산 198520" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 0, 0, 0, 0, 200000"),
            "계산한 금액으로만 저장됩니다(TAX_INCM" },
        { labour, settled("2093-03-11", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 198520"),
            "정산할 계약기간이 아닙니다" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 198520"), "" },
        // A labourer's pay: its total the sum of its items, its net the total less the deductions;
        // none changed but its closing flag.
        { labour, "UPDATE QG120MS SET PAYM_AMOU = PAYM_AMOU + 1000000 WHERE OCCU_MONT = '209301'",
            "정산 결과(PAYM_AMOU)" },
        { labour, labourPay(another, "100000, 1100000, 1000, 1099000"), "(TOT_PAYM_AMOU: " },
        { labour, labourPay(another, "100000, 100000, 1000, 100000"), "(PAYM_AMOU: " },
        // (Its figures right, it is still no row of the month's run: nothing of his in the month.)
        { labour, labourPay(another, "100000, 100000, 1000, 99000"), "정산 대상이 아닙니다" },
    };
    const QStringList tables { QStringLiteral("QK020MS"), QStringLiteral("QK030MS"), QStringLiteral("QG120MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    for (const char *sql : { "DELETE FROM QG120MS WHERE OCCU_MONT = '209301'",
             "DELETE FROM QK030MS WHERE PART_NO = '99990002'", "DELETE FROM QK021DT WHERE PART_NO = '99990002'",
             "DELETE FROM QK020MS WHERE PART_NO = '99990002'", "DELETE FROM QK010MS WHERE PART_NO = '99990002'",
             "DELETE FROM QH027MS WHERE FROM_DATE = '2093-01-01'", "DELETE FROM QH023MS WHERE FROM_DATE = '2093-01-01'",
             "DELETE FROM QH022MS WHERE FROM_DATE = '2093-01-01'", "DELETE FROM QH020MS WHERE FROM_DATE = '2093-01-01'",
             "DELETE FROM QH010MS WHERE FROM_DATE = '2093-01-01'" })
        s_admin->execute(QString::fromUtf8(sql));
}

// The employees' pay results as the pay run writes them whole, by the pay clerk's own role: a row
// of an employee the run pays, dated and flagged as the run writes it (a leaver's settlement of a
// leaver of the month), its totals those of its lines when the transaction ends, of the screens'
// own changes only theirs; the run itself and a whole employee's removal land.
TEST_F(RolesTest, PayResultsAreWrittenAsThePayRunWritesThem)
{
    const int payDay = procs::storedPayDay(*s_admin);
    ASSERT_GT(payDay, 0);
    // A month of 2091: a regular run open, an employee who left in its period, one who left before.
    const QString month = QStringLiteral("209105");
    const QString leftOn = QStringLiteral("2091-05-01");
    ASSERT_EQ(procs::payroll::payMonthOfDay(leftOn, payDay), month);
    for (const QString &sql :
        { QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE, EMP_RET_DATE) VALUES ('77000081',"
                         " '퇴직', '2000-01-01', '%1'), ('77000082', '전퇴직', '2000-01-01', '2091-01-31')")
                .arg(leftOn),
            QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('%1', '01',"
                           " '2091-05-25', 'N')")
                .arg(month),
            // A result as the run left it: 300,000 paid, 20,000 deducted.
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT,"
                           " PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('%1', '01', '%2', '2091-05-25',"
                           " 'N', 300000, 20000, 280000, 'A100')")
                .arg(month, Staff),
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '01',"
                           " '%2', 'A001', 300000)")
                .arg(month, Staff),
            QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', '01',"
                           " '%2', 'A011', 20000)")
                .arg(month, Staff) })
        s_admin->execute(sql);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    // Statements of one transaction, the checks of its commit made at once after them.
    const auto committed = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    // A result of the month with its lines: its totals, its leave flag and pay date as given.
    const auto result = [&](const QString &emp, const char *rcal, const QString &day, const char *totals) {
        return QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT,"
                              " PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('%1', '01', '%2', '%3', '%4', %5)")
            .arg(month, emp, day, QLatin1String(rcal), QLatin1String(totals));
    };
    const auto lines = [&](const QString &emp, int paid, int deducted) {
        return QStringList { QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                                            " ('%1', '01', '%2', 'A001', %3)")
                                 .arg(month, emp)
                                 .arg(paid),
            QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', '01',"
                           " '%2', 'A011', %3)")
                .arg(month, emp)
                .arg(deducted) };
    };
    const QString row = QStringLiteral(" WHERE PAY_YM = '%1' AND PAY_CODE = '01' AND EMP_NO = '%2'").arg(month, Staff);
    const QString serving = Team;
    const std::vector<WriteCase> cases {
        // A new result: of an employee the run pays, on its pay date, its totals its lines'.
        { Clerk,
            committed(QStringList { result(serving, "N", "2091-05-25", "100000, 5000, 95000") }
                + lines(serving, 100000, 5000)),
            "" },
        { Clerk,
            committed(QStringList { result(serving, "N", "2091-05-25", "99999999, 5000, 99994999") }
                + lines(serving, 100000, 5000)),
            "지급총액(PAY_ALLW_TOT_AMT)은 지급 항목(QD111DT)의 합" },
        { Clerk, committed({ result(serving, "N", "2091-05-25", "0, 0, 0") }), "" },
        { Clerk, committed({ result(serving, "N", "2091-05-25", "0, 0, 1") }), "실지급액(PAY_REAL_AMT)은 그 차이" },
        { Clerk, result(serving, "N", "2091-05-20", "0, 0, 0"), "지급일(PAY_DATE)은" },
        { Clerk, result(QStringLiteral("77000082"), "N", "2091-05-25", "0, 0, 0"), "대상 사원(그 기간 재직)" },
        { Clerk, result(QStringLiteral("77000081"), "N", "2091-05-25", "0, 0, 0"), "대상 사원(그 기간 재직)" },
        // A leaver's settlement: of a leaver of the month alone, dated his leaving day.
        { Clerk, result(serving, "Y", "2091-05-25", "0, 0, 0"), "퇴직일자()가 급여년월(2091-05)과 맞지 않습니다" },
        { Clerk, result(QStringLiteral("77000082"), "Y", QStringLiteral("2091-01-31"), "0, 0, 0"),
            "퇴직일자(2091-01-31)" },
        { Clerk,
            committed(QStringList { result(QStringLiteral("77000081"), "Y", leftOn, "100000, 5000, 95000") }
                + lines(QStringLiteral("77000081"), 100000, 5000)),
            "" },
        { Clerk,
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, CHECK_YN) VALUES"
                           " ('%1', '01', '%2', '2091-05-25', 'N', 'Y')")
                .arg(month, serving),
            "확인 여부" },
        // The screens' own changes: the accounting department (never to none), the accumulated
        // rest of a leaver's settlement alone.
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'A200'" + row, "one row" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = ' '" + row, "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_C003_YN = 'Y'" + row, "적치휴무 반영(PAY_C003_YN)" },
        { Clerk,
            committed({ result(serving, "N", "2091-05-25", "0, 0, 0"),
                QStringLiteral("UPDATE QD110MS SET EMP_NO = '%1' WHERE PAY_YM = '%2' AND EMP_NO = '%3'")
                    .arg(Hr, month, serving) }),
            "바뀌지 않습니다" },
        // Figures changed: as the run rewrites them, with their lines, never alone.
        { Clerk, committed({ "UPDATE QD110MS SET PAY_REAL_AMT = 123456789, PAY_ALLW_TOT_AMT = 1" + row }),
            "그 차이로만 저장됩니다" },
        { Clerk, committed({ "UPDATE QD111DT SET ALLW_AMT = 99999999" + row }),
            "(사원 10190001: 지급 300000/99999999" },
        { Clerk, committed({ "DELETE FROM QD112DT" + row }), "공제 20000/0" },
        { Clerk,
            committed({ "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row }),
            "" },
        // A whole employee's result removed, as the run's cancellation removes it.
        { Clerk, committed({ "DELETE FROM QD111DT" + row, "DELETE FROM QD112DT" + row, "DELETE FROM QD110MS" + row }),
            "" },
        // Judged again as the transaction ends after a check made before it.
        { Clerk,
            committed({ "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row,
                QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), QStringLiteral("SET CONSTRAINTS ALL DEFERRED"),
                "UPDATE QD111DT SET ALLW_AMT = 99999999" + row }),
            "지급 310000/99999999" },
    };
    const QStringList tables { QStringLiteral("QD110MS"), QStringLiteral("QD111DT"), QStringLiteral("QD112DT") };
    expectWritesKeep(cases, tables);
    // Refused where the server's notes of the transaction would be a table the user made himself (a
    // session of his own, which none of the server's notes are in yet).
    expectWritesKeep(
        { { Clerk,
            committed({ QStringLiteral("CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)"),
                "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row }),
            "확인할 수 없어 저장하지 않습니다" } },
        tables);
    // The run itself by the clerk's own role, its checks made as it commits, as HR's owner run makes it.
    {
        auto clerk = signIn(Clerk);
        const QString paid = regularPayRun(*clerk);
        EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
        EXPECT_EQ(paid, regularPayTotals());
    }
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const char *table : { "QD111DT", "QD112DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM = '%2'").arg(QLatin1String(table), month));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO IN ('77000081', '77000082')"));
}

// The pay day, the information values and the pay exceptions as their screens check them.
TEST_F(RolesTest, PaySettingsAndExceptionsAreWrittenAsTheirScreensCheckThem)
{
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    const auto exception = [](const char *values) {
        return QStringLiteral("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_END_YM, PYEX_CODE, PYEX_RATE)"
                              " VALUES ('%1', '01', %2)")
            .arg(Staff, QLatin1String(values));
    };
    const QString payDay = scalar(*s_admin, QStringLiteral("SELECT PAY_DATE FROM QJ010MS"));
    const std::vector<WriteCase> cases {
        // The pay day's one row: its day changed, of 1 to 31, never emptied, added or removed.
        { Hr, QStringLiteral("UPDATE QJ010MS SET PAY_DATE = '%1'").arg(payDay), "one row" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '20'", "one row" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = NULL", "지급기준일은 반드시 입력하세요" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '  '", "지급기준일은 반드시 입력하세요" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '32'", "1일에서 31일 사이로" },
        { Hr, "INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')", "한 건으로" },
        { Hr, "DELETE FROM QJ010MS", "refused" },
        // An information value: a code of the column's width, a value given, its code kept.
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9Y', 'x')", "" },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('7', 'x')", "정보코드(2자리)를 제대로 입력하세요." },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (' 7', 'x')", "정보코드(2자리)" },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9Y', NULL)", "정보내용을 입력하세요." },
        { Hr, "UPDATE QJ050MS SET INFO_VALUE = ' ' WHERE INFO_CODE = '01'", "정보내용을 입력하세요." },
        { Hr, "UPDATE QJ050MS SET INFO_REM = 'x' WHERE INFO_CODE = '01'", "one row" },
        { Hr, "UPDATE QJ050MS SET INFO_CODE = '9Y' WHERE INFO_CODE = '01'", "refused" },
        // A pay exception: months of its format in order, a kind of Q049, a rate of 0 or more but
        // for '01', no period of the employee and pay code overlapping it.
        { Clerk, exception("'209101', '209112', '02', 50"), "" },
        { Clerk, exception("'209101', NULL, '01', NULL"), "" },
        { Clerk, exception("'209112', '209101', '02', 50"), "예외종료년월(2091-01)을 예외시작년월(2091-12) 이후로" },
        { Clerk, exception("'209101', NULL, 'ZZ', 50"), "예외구분을 입력하세요." },
        { Clerk, exception("'209101', NULL, '02', -250"), "지급비율을 제대로 입력하세요." },
        { Clerk, exception("'209101', NULL, '01', 50"), "지급비율을 제대로 입력하세요." },
        { Clerk, exception("'2091-1', NULL, '02', 50"), "YYYYMM만 저장됩니다" },
        { Clerk,
            QStringLiteral("DO $b$ BEGIN %1; %2; END $b$")
                .arg(exception("'209101', NULL, '02', 50"), exception("'209102', NULL, '02', 300")),
            "예외시작년월이 이미 등록된 예외종료년월 이전 입니다." },
        { Clerk,
            QStringLiteral("DO $b$ BEGIN %1; %2; END $b$")
                .arg(exception("'209101', '209103', '02', 50"), exception("'209104', NULL, '02', 30")),
            "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QJ010MS"), QStringLiteral("QJ050MS"), QStringLiteral("QD070MS") });
    // A second session's period is judged after the first one's save ends.
    {
        auto first = signIn(Clerk);
        auto second = signIn(Clerk);
        db::Transaction tx(*first);
        first->execute(exception("'209101', NULL, '02', 50"));
        std::pair<QString, int> waited;
        std::thread other([&] { waited = attempt(*second, exception("'209105', NULL, '02', 30")); });
        QThread::msleep(300);
        tx.commit();
        other.join();
        EXPECT_TRUE(waited.first.contains(QStringLiteral("예외시작년월이 이미 등록된"))) << waited.first.toStdString();
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM QD070MS WHERE EMP_NO = '%1' AND PYEX_BGN_YM LIKE '2091%%'").arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
}

TEST_F(RolesTest, UsersWriteTheRecordsAndSurroundingTablesTheirScreensWrite)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString facilities = s_keepers.value(QStringLiteral("facilities"));
    // The personnel clerk, who holds the personnel master without the right over all departments.
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, U_EMP_NO) VALUES ('1000000100', '10000001')"
                                    " ON CONFLICT DO NOTHING"));
    s_admin->execute(QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2091-01-02 09:00:00', 'T', '1')"));
    // The employees' photos of the team leader, the personnel clerk and the employee.
    s_admin->execute(QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000003', '\\xffd8'),"
                                    " ('%1', '\\xffd8'), ('%2', '\\xffd8')")
                         .arg(personnel, Staff));
    const auto ticket = [](const QString &emp, const char *no) {
        return QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) VALUES ('%1',"
                              " '91%2', '20910102', '20910102', '9091%2')")
            .arg(emp, QLatin1String(no));
    };
    const auto photo = [](const QString &member) {
        return QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO, U_EMP_NO) VALUES ('%1', '\\xffd8', '%2')")
            .arg(member, member.left(8));
    };
    // The personnel master's replacement of an employee's photo: its removal and the new one.
    const auto portrait = [](const QString &emp) {
        return QStringLiteral("DO $b$ BEGIN DELETE FROM QA010DT WHERE EMP_NO = '%1'; INSERT INTO QA010DT (EMP_NO,"
                              " EMP_PIC) VALUES ('%1', '\\xffd9'); END $b$")
            .arg(emp);
    };
    const QString dateTemp = QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2091-01-02', 'T', '2')");
    // The employee's tickets of two days: two printed and two not of the first, one not of the second.
    s_admin->execute(
        QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER) VALUES"
                       " ('%1', '91P1', '20910105', '20910105', '20910105', '9091P1'),"
                       " ('%1', '91P2', '20910105', '20910105', '20910105', '9091P2'),"
                       " ('%1', '91N1', '20910105', NULL, '20910105', '9091N1'), ('%1', '91N2', '20910105', NULL, "
                       "'20910105', '9091N2'),"
                       " ('%1', '91N3', '20910106', NULL, '20910106', '9091N3')")
            .arg(Staff));
    const QString tickets = QStringLiteral(" FROM BB050MS WHERE EMP_NO = '%1'").arg(Staff);
    // HR as the appraisal officer, for whom alone the periods screen opens.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '%1'").arg(Hr));
    const std::vector<WriteCase> cases {
        // An employee's records: HR's alone, his own included.
        { Team, "UPDATE QA030MS SET SCHS_REM = SCHS_REM WHERE EMP_NO = '10000003'", "permission denied" },
        { Team,
            "INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE) VALUES ('10000003', '1', '2091-01-02',"
            " '01')",
            "permission denied" },
        { Team, "DELETE FROM QA120MS WHERE EMP_NO = '10000001'", "permission denied" },
        { Staff, "INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE) VALUES ('10190001', '2091-01-02', '01')",
            "permission denied" },
        { Staff, "UPDATE QA110MS SET TRIP_REM = 'X'", "permission denied" },
        { labourer, "UPDATE QA050MS SET LICE_NO = LICE_NO", "permission denied" },
        { labour, "DELETE FROM QA030MS", "permission denied" },
        { Hr, "UPDATE QA030MS SET SCHS_REM = SCHS_REM", "" },
        { Hr, "INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE) VALUES ('10190001', '2091-01-02', '01')", "" },
        // The institutions, the appraisal periods and the second chart: HR and their screens.
        { Team, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('Z9', 'X')", "permission denied" },
        { Team, "UPDATE QA190MS SET HOSP_NAME = 'X'", "refused" },
        { Staff, "DELETE FROM QA200MS", "refused" },
        { settlement, "UPDATE QA200MS SET EVAL_TRG = 'X'", "refused" },
        { Team, "INSERT INTO QA250MS (DEPT_CODE, DEPT_NAME) VALUES ('Z9', 'X')", "permission denied" },
        { Team, "UPDATE QA260MS_DATE SET L_NAME = 'X'", "refused" },
        { labourer, "DELETE FROM QA270DT", "refused" },
        { Hr, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('Z9', 'X')", "" },
        { Hr, "UPDATE QA200MS SET EVAL_TRG = EVAL_TRG", "" },
        { Hr, "INSERT INTO QA250MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('Z9', 'X', 'Y')", "" },
        { Hr, "UPDATE QA270DT SET SORT_ORD = SORT_ORD", "" },
        // The lift access and the season tickets' use: the labour group's card screens.
        { Team, "UPDATE BB020MS SET USE_YN = 'Y'", "permission denied" },
        { Staff, "UPDATE KG220MS SET USE_YN = 'Y'", "permission denied" },
        { labourer, "UPDATE BB020MS SET USE_YN = 'Y'", "permission denied" },
        { facilities, "UPDATE KG220MS SET USE_YN = 'Y'", "permission denied" },
        { labour, "UPDATE BB020MS SET USE_YN = USE_YN", "" },
        { labour, "UPDATE KG220MS SET USE_YN = USE_YN", "" },
        // The gondola tickets: HR through the programs that write them for anyone (the administrator),
        // every user for himself, an HR user without those programs too (the demo's HR level holds
        // no welfare screen); each as the screen writes them: numbers it drew from the counters, a
        // ticket of its day, unprinted, printing alone changed, one coupon or a day's unprinted
        // tickets removed at once.
        { Team, ticket(QStringLiteral("10000001"), "0001"), "발급한 번호로만" },
        { Team, "UPDATE BB050MS SET EMP_NO = '10000003', FROM_DATE = NULL", "refused" },
        { Staff, "DELETE FROM BB050MS", "refused" },
        { labourer, ticket(QStringLiteral("10000001"), "0001"), "발급한 번호로만" },
        { facilities, ticket(QStringLiteral("10000001"), "0001"), "발급한 번호로만" },
        { Team, ticket(Team, "0001"), "발급한 번호로만" },
        { Staff, ticket(Staff, "0002"), "발급한 번호로만" },
        { Staff,
            QStringLiteral(
                "INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) SELECT '%1', '9199' ||"
                " g, '20910105', '20991231', '90919' || g FROM generate_series(10, 59) g")
                .arg(Staff),
            "발급한 번호로만" },
        { Staff, QStringLiteral("DELETE") + tickets, "출력된 이용권은 쿠폰별로" },
        { Staff, QStringLiteral("DELETE") + tickets + QStringLiteral(" AND FROM_DATE IS NULL"), "신청일자별로" },
        { Staff, QStringLiteral("UPDATE BB050MS SET TO_DATE = '20991231' WHERE EMP_NO = '%1'").arg(Staff), "출력만" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = NULL WHERE RF_NUMBER = '9091P1'"), "출력만" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = '20910101' WHERE RF_NUMBER = '9091N1'"), "출력만" },
        { Staff, QStringLiteral("DELETE FROM BB050MS WHERE RF_NUMBER = '9091P1'"), "" },
        { Staff,
            QStringLiteral("DELETE") + tickets + QStringLiteral(" AND ISSUE_DATE = '20910105' AND FROM_DATE IS NULL"),
            "" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = ISSUE_DATE WHERE EMP_NO = '%1'").arg(Staff), "" },
        { Hr, ticket(QStringLiteral("10000001"), "0003"), "발급한 번호로만" },
        { Hr, "DELETE FROM BB050MS", "refused" },
        { Hr, ticket(Hr, "0003"), "발급한 번호로만" },
        { QStringLiteral("10000001"), ticket(Staff, "0004"), "발급한 번호로만" },
        { QStringLiteral("10000001"), "UPDATE BB050MS SET FROM_DATE = ISSUE_DATE", "" },
        // The member photos: the personnel master the employees' (HR) and its user's own, the
        // applicants' confirmation the labourers', the contractors' screen its staff's; a user
        // without any of them none, his own neither, and no screen changes a photo in place.
        { Team, photo(QStringLiteral("1000000200")), "ORA-20981" },
        { Team, "UPDATE BX010MS SET MEMBER_PHOTO = NULL WHERE MEMBER_NO = '1000000100'", "refused" },
        { Staff, "DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100'", "refused" },
        { Team, photo(QStringLiteral("1000000300")), "ORA-20981" },
        { Staff, photo(QStringLiteral("1019000100")), "ORA-20981" },
        { personnel, photo(personnel + QStringLiteral("00")), "" },
        { personnel, photo(QStringLiteral("1000000200")), "본인의 회원 자료만" },
        { labour, photo(QStringLiteral("1000000200")), "노무직의 회원 자료만" },
        { labour, photo(labourer + QStringLiteral("00")), "" },
        { facilities, photo(QStringLiteral("1000000200")), "용역근무자의 회원 자료만" },
        { facilities, photo(QStringLiteral("1725000100")), "" },
        { facilities, "UPDATE BX010MS SET U_IP = 'x'", "refused" },
        { Hr, "DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100'", "" },
        { Hr, photo(labourer + QStringLiteral("00")), "회원 자료만" },
        // The employees' photos likewise: the personnel master's, HR's of anyone and its other
        // users' of their own; a user without it none, his own neither, and none changed in place.
        { Team, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "permission denied" },
        { Team, "DELETE FROM QA010DT WHERE EMP_NO = '10000003'", "permission denied" },
        { Team, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '10000003'", "no row" },
        { Staff, portrait(Staff), "permission denied" },
        { personnel, portrait(Staff), "본인의 사진만" },
        { personnel, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "본인의 사진만" },
        { personnel, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '" + personnel + "'", "no row" },
        { personnel, portrait(personnel), "" },
        { Hr, portrait(Staff), "" },
        { Hr, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "" },
        { Hr, "UPDATE QA010DT SET EMP_PIC = NULL", "no row" },
        // The year-end import's values: its screen's alone, read or written.
        { Team, dateTemp, "permission denied" },
        { Staff, "SELECT * FROM DATEMP", "no row" },
        { labourer, "DELETE FROM DATEMP", "permission denied" },
        { settlement, dateTemp, "" },
        { settlement, "SELECT COUNT(*) FROM DATEMP", "" },
        // The other systems' sales, outlets, menus, discounts, gate log and season tickets: no user.
        { Hr, "INSERT INTO GATELOG2 (SERIALNO, PASSTIME) VALUES ('000000000009', '2091-01-02 09:00:00')",
            "permission denied" },
        { Hr, "UPDATE JB010MS SET UNIT_AMT = 0", "permission denied" },
        { Team, "DELETE FROM IA010MS", "permission denied" },
        { labour, "UPDATE KG320MS SET USE_YN = 'Y'", "permission denied" },
        { facilities, "UPDATE JA010MS SET UPJANG_NAME = 'X'", "permission denied" },
    };
    const QStringList tables { QStringLiteral("QA030MS"), QStringLiteral("QA050MS"), QStringLiteral("QA060MS"),
        QStringLiteral("QA070MS"), QStringLiteral("QA110MS"), QStringLiteral("QA120MS"), QStringLiteral("QA190MS"),
        QStringLiteral("QA200MS"), QStringLiteral("QA250MS"), QStringLiteral("QA260MS_DATE"), QStringLiteral("QA270DT"),
        QStringLiteral("BB020MS"), QStringLiteral("KG220MS"), QStringLiteral("BB050MS"), QStringLiteral("BX010MS"),
        QStringLiteral("DATEMP"), QStringLiteral("GATELOG2"), QStringLiteral("JB010MS"), QStringLiteral("QA010DT") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = NULL WHERE EMP_NO = '%1'").arg(Hr));

    // The gondola screen's procedure applies for the employee's own tickets and cancels them, and
    // finds no coupon of another person to cancel.
    auto staff = signIn(Staff);
    const auto gondola = [&](const QList<std::pair<QString, QString>> &values) {
        db::StoredProc p(*staff, QStringLiteral("PR_QII330MS_01"));
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AEMP_NO"), Staff);
        p.setParam(QStringLiteral("AU_EMP_NO"), Staff);
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
        p.setParam(QStringLiteral("AFACI_APPL_DATE"), QStringLiteral("20910103"));
        for (const auto &[name, value] : values)
            p.setParam(name, value);
        p.execProc();
    };
    const QString own
        = QStringLiteral("SELECT COUNT(*) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = '20910103'");
    const QString others
        = scalar(*s_admin, QStringLiteral("SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO <> :pEMP_NO"), Staff);
    ASSERT_FALSE(others.isEmpty());
    gondola(
        { { QStringLiteral("AU_CHK"), QStringLiteral("2") }, { QStringLiteral("AGONDORA_CNT"), QStringLiteral("2") } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("2"));
    gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("3") } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("0"));
    // Printed, they are cancelled a coupon at a time.
    gondola(
        { { QStringLiteral("AU_CHK"), QStringLiteral("2") }, { QStringLiteral("AGONDORA_CNT"), QStringLiteral("2") } });
    gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("P") } });
    EXPECT_EQ(scalar(*s_admin, own + QStringLiteral(" AND FROM_DATE = ISSUE_DATE"), Staff), QStringLiteral("2"));
    EXPECT_THROW(gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("3") } }), db::DbError);
    for (int i = 0; i < 2; ++i)
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("4") },
            { QStringLiteral("ARF_NUMBER"),
                scalar(*s_admin,
                    QStringLiteral("SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = "
                                   "'20910103'"),
                    Staff) } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("0"));
    EXPECT_THROW(
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("4") }, { QStringLiteral("ARF_NUMBER"), others } }),
        db::DbError);
    // Nor does it apply for another person's; and the tickets of one save, numbered as the screen
    // numbers them, are at most ten.
    try {
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("2") },
            { QStringLiteral("AGONDORA_CNT"), QStringLiteral("1") }, { QStringLiteral("AEMP_NO"), Team } });
        ADD_FAILURE() << "another person's ticket";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("row-level security"))) << e.message().toStdString();
    }
    {
        db::Transaction tx(*staff);
        QString error;
        for (int i = 1; i <= facilities::kMostGondolaTickets + 1 && error.isEmpty(); ++i) {
            const auto numbers = facilities::nextGondolaNumbers(*staff, QStringLiteral("20910103"), { Staff, {} });
            error = attempt(*staff,
                QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) VALUES ('%1', "
                               "'%2', '20910103', '20910103', '%3')")
                    .arg(Staff, numbers.member, numbers.barcode))
                        .first;
            EXPECT_EQ(error.isEmpty(), i <= facilities::kMostGondolaTickets) << i << ": " << error.toStdString();
        }
        EXPECT_TRUE(error.contains(QStringLiteral("10장까지"))) << error.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE") + tickets + QStringLiteral(" AND ISSUE_DATE IN ('20910105', '20910106')"));
    s_admin->execute(QStringLiteral("DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100' AND MEMBER_PHOTO IS NULL"));
    s_admin->execute(QStringLiteral("DELETE FROM DATEMP WHERE VAL1 = 'T'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA010DT WHERE EMP_NO IN ('10000003', '%1', '%2')").arg(personnel, Staff));
}

// A person is added under a number of his kind's series as his screen makes it, and keeps it: an
// employee under the year's next number (the personnel master), a labourer under one drawn from the
// labourers' counter (the labourer records, the applicants' confirmation), a part-timer under one of
// this year drawn from theirs (the part-timers' screen); HR's users too, since no screen takes a
// typed number. A transaction draws no more numbers than the rows it adds carry, and no counter
// goes past its kind's last serial.
TEST_F(RolesTest, PeopleAreAddedUnderTheNumbersTheirScreensMake)
{
    const QString personnel = QStringLiteral("10190033"), labour = QStringLiteral("10190002");
    ASSERT_EQ(s_keepers.value(QStringLiteral("labour")), labour);
    // The personnel clerk with the demo's HR flag, which lets him add employees.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    const QString yy = scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"));
    const QString next = insa::personnel::NextEmpNo(*s_admin, insa::personnel::EmpNoPrefix(QStringLiteral("20") + yy));
    ASSERT_EQ(next.size(), 8);
    const QString skipped = next.left(4) + QString::number(next.mid(4).toInt() + 1).rightJustified(4, u'0');
    const auto employee = [](const QString &no) {
        return QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규')").arg(no);
    };
    // A labourer received on a day of his number's year, or on `received`.
    const auto labourer = [](const QString &no, const QString &received = QString()) {
        return QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, REQU_DATE) VALUES (%1, '신규', %2)")
            .arg(no, received.isEmpty() ? "'20' || substr(" + no + ", 3, 2) || '-03-02'" : received);
    };
    const auto partTimer = [](const QString &no) {
        return QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES (%1, '신규')").arg(no);
    };
    const QString drawnNo = QStringLiteral("'%1' || lpad(n::text, 4, '0')");
    const QString lastYear = QString::number(yy.toInt() + 99).right(2);
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1698', 3),"
        " ('QL', '1697', 9999), ('QK', '18%1', GREATEST(insa_counter_start('QK', '18%1'), 3)) ON CONFLICT"
        " (SEQ_KIND, SEQ_PREFIX) DO UPDATE SET LAST_NO = GREATEST(ZX950MS.LAST_NO, 3)")
                         .arg(yy));
    const std::vector<WriteCase> cases {
        // The personnel master's next number of the year, nothing else: none of another kind's
        // series, of another year, skipped, typed.
        { personnel, employee(QStringLiteral("16") + yy + QStringLiteral("0002")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("17") + yy + QStringLiteral("0001")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("18") + yy + QStringLiteral("0001")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("ADMIN")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("10") + lastYear + QStringLiteral("6999")), "올해의 다음 사원번호" },
        { personnel, employee(skipped), "올해의 다음 사원번호" },
        { Hr, employee(QStringLiteral("77000052")), "올해의 다음 사원번호" },
        { personnel, employee(next), "" },
        { Hr, employee(next), "" },
        { personnel, "UPDATE QA010MS SET EMP_NO = '" + skipped + "' WHERE EMP_NO = '10190001'", "refused" },
        // The labourers' counter drawn in the transaction; the part-timers' of this year.
        { labour, labourer(QStringLiteral("'10190001'")), "새로 받은 노무번호" },
        { labour, labourer("'16" + yy + "0002'"), "새로 받은 노무번호" },
        { labour, drawnPast("QK", "18" + yy, 1, labourer(drawnNo.arg("16" + yy))), "새로 받은 노무번호" },
        { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy))), "" },
        // A number drawn in an earlier transaction is not drawn again by a later draw: the counters
        // stand at 3 (1698, and the part-timers' of this year at least), moved on here by one or two.
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980003'"))), "새로 받은 노무번호" },
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980004'")) + u';' + labourer(QStringLiteral("'16980005'"))),
            "" },
        // As the transaction ends, no more numbers drawn than rows written that carry them; none
        // beyond the kind's last serial.
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980004'")) + u';' + labourer(QStringLiteral("'16980005'"))
                    + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE")),
            "" },
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980005'")) + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE")),
            "번호는 저장하는 자료마다 하나씩 발급합니다(ZX950MS QL, 1698: 발급 2건, QG010MS 저장 1건)" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1698'",
            "번호는 저장하는 자료마다 하나씩 발급합니다" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1697'",
            "번호 종류 QL(1697)의 번호는 9999까지만 발급합니다" },
        { labour,
            drawnPast("QK", "18" + yy, 1, partTimer(QStringLiteral("'18%1' || lpad((n - 1)::text, 4, '0')").arg(yy))),
            "새로 받은 올해의 파트타임번호" },
        { labour, partTimer(QStringLiteral("'10190001'")), "새로 받은 올해의 파트타임번호" },
        { labour, partTimer("'16" + yy + "0002'"), "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QL", "16" + yy, 1, partTimer(drawnNo.arg("16" + yy))), "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QK", "18" + lastYear, 1, partTimer(drawnNo.arg("18" + lastYear))),
            "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QK", "18" + yy, 1, partTimer(drawnNo.arg("18" + yy))), "" },
        { labour, "UPDATE QG010MS SET LAB_NO = '16" + yy + "9999' WHERE LAB_NO = (SELECT MIN(LAB_NO) FROM QG010MS)",
            "refused" },
        // The year's digits those of the reception day (the labourer records) or of today (the
        // applicants' confirmation, which takes the application's day as the reception day).
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"), QStringLiteral("'2097-12-31'"))),
            "접수일자" },
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"), QStringLiteral("NULL"))),
            "접수일자" },
        { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("'2098-03-02'"))), "" },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("QG010MS"), QStringLiteral("QK010MS"),
        QStringLiteral("ZX950MS") };
    expectWritesKeep(cases, tables);
    // Without the applicants' confirmation only the reception day's year.
    takeProgram(labour, QStringLiteral("QGI030"));
    expectWritesKeep(
        {
            { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("'2098-03-02'"))),
                "접수일자" },
            { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("NULL"))),
                "접수일자" },
            { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"))), "" },
        },
        tables);
    giveProgram(labour, QStringLiteral("QGI030"), false);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1697'"));
}

// The owner's name of an SMS number: the HR group learns the one employee, labourer or part-timer
// with the number, whatever IV a keeper's role wrote its text under; any other user learns no name
// (a look-up of a number's owner would test his guesses) and reads no index of a mobile number.
TEST_F(RolesTest, OnlyHrLearnsWhoseMobileNumberItIs)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    auto keeper = signIn(labour);
    s_admin->execute(counterAt("QL", QStringLiteral("1699"), 10));
    db::Transaction added(*keeper);
    keeper->execute(drawnPast("QL", QStringLiteral("1699"), 12));
    keeper->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_MOBI, REQU_DATE) VALUES"
                                   " ('16990011', '문자일', FN_ZA010MS_03('010-7777-1212'), '2099-01-02'),"
                                   " ('16990012', '문자겹', FN_ZA010MS_03('01077771414'), '2099-01-02')"));
    // The part-timers under the numbers their screen draws.
    const QString partPrefix
        = insa::labour::pay::partTimePrefix(scalar(*s_admin, QStringLiteral("SELECT insa_today()")));
    QStringList parts;
    for (int n = 0; n < 2; ++n)
        parts << insa::labour::pay::nextPartTimeNo(*keeper, partPrefix, { labour, QStringLiteral("10.0.0.1") })
                     .value_or(QString());
    keeper->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_MOBI) VALUES"
                                   " ('%1', '문자단', FN_ZA010MS_03('010 7777 1313')),"
                                   " ('%2', '문자둘', FN_ZA010MS_03('010-7777-1414'))")
                        .arg(parts.at(0), parts.at(1)));
    added.commit();
    const QString partsListed = QStringLiteral("'%1', '%2'").arg(parts.at(0), parts.at(1));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(DISTINCT left(M, 3), ',') FROM (SELECT LAB_MOBI AS M FROM QG010MS"
                                 " WHERE LAB_NO LIKE '169900%' UNION ALL SELECT PART_MOBI FROM QK010MS"
                                 " WHERE PART_NO IN (")
                      + partsListed + QStringLiteral(")) r")),
        QStringLiteral("P2$"));
    const QString employee
        = scalar(*s_admin, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = '10000001'"));
    const QString employeeMobile = scalar(*s_admin,
        QStringLiteral("SELECT replace(FN_ZA010MS_04(EMP_MOBIL_NO), '-', '') FROM QA010MS WHERE EMP_NO = '10000001'"));
    ASSERT_FALSE(employeeMobile.isEmpty());
    const struct
    {
        QString user, digits, owner;
    } cases[] = {
        { Hr, QStringLiteral("01077771212"), QStringLiteral("문자일") },
        { Hr, QStringLiteral("01077771313"), QStringLiteral("문자단") },
        { Hr, employeeMobile, employee },
        { Hr, QStringLiteral("01077771414"), QString() },
        { Team, QStringLiteral("01077771212"), QString() },
        { Team, employeeMobile, QString() },
        { labour, QStringLiteral("01077771313"), QString() },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.user];
        if (!user)
            user = signIn(c.user);
        EXPECT_EQ(messaging::mobileOwnerName(*user, c.digits), c.owner)
            << c.user.toStdString() << " " << c.digits.toStdString();
    }
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour })
        for (const char *sql : { "SELECT EMP_MOBIL_NO_PDX FROM QA010MS", "SELECT LAB_MOBI_PDX FROM QG010MS",
                 "SELECT PART_MOBI_PDX FROM QK010MS" })
            refused.push_back({ user, sql, "permission denied" });
    expectRefused(refused);
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO IN (") + partsListed + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '169900%'"));
}

// A user's role adds a number counter only of a kind the screens draw and at the number they start
// it at, changes a signature password only with the current one, and takes no lock of a table whose
// rows he only changes; the screens' own draws and password changes work under the users' roles.
TEST_F(RolesTest, CountersSignaturePasswordsAndLocksGoAsTheScreensDo)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString runStart = scalar(*s_admin, QStringLiteral("SELECT insa_counter_start('QI160', '0')"));
    ASSERT_FALSE(runStart.isEmpty());
    const auto counter = [](const char *kind, const char *prefix, const QString &last) {
        return QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('%1', '%2', %3)"
                              " ON CONFLICT DO NOTHING")
            .arg(QLatin1String(kind), QLatin1String(prefix), last);
    };
    const QString hash = QStringLiteral("'pbkdf2-sha256$1$AA==$AA=='");
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const char *notHis = "화면에서만 발급합니다";
    const std::vector<WriteCase> cases {
        // A counter of a kind no screen draws, of a kind no screen of his rights draws (HR's too),
        // or started elsewhere than the screens start it.
        { Team, counter("TSTX", "X", QStringLiteral("0")), "ORA-20984" },
        { labourer, counter("TSTX", "X", QStringLiteral("0")), "ORA-20984" },
        { Hr, counter("TSTX", "X", QStringLiteral("77")), "ORA-20984" },
        { Team, counter("QL", "1699", QStringLiteral("0")), notHis },
        { Hr, counter("QL", "1699", QStringLiteral("0")), notHis },
        { Staff, counter("QI160", "0", runStart), notHis },
        { welfare, counter("QI100", "1699", QStringLiteral("0")), notHis },
        { labour, counter("YCAL", "1699", QStringLiteral("0")), notHis },
        { labour, counter("QL", "1699", QStringLiteral("9998")), "ORA-20984" },
        { labour, counter("QL", "1699", QStringLiteral("1")), "ORA-20984" },
        { welfare, counter("QI160", "0", QString::number(runStart.toLongLong() + 100)), "ORA-20984" },
        { welfare, counter("QI160", "0", QString::number(runStart.toLongLong() - 1)), "ORA-20984" },
        // Each where his screens start it: the labourer records, the birthday runs, the year-end
        // entries and the gondola tickets of the employee's own screens.
        { labour, counter("QL", "1699", QStringLiteral("0")), "" },
        { welfare, counter("QI160", "0", runStart), "" },
        { Staff, counter("YCAL", "1699", QStringLiteral("0")), "" },
        { Staff, counter("BB050", "14991231", QStringLiteral("0")), "" },
        // No lock of the tables users only change (by column), while they still change them.
        { Team, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Staff, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { labourer, "LOCK TABLE ZX950MS IN SHARE ROW EXCLUSIVE MODE", "permission denied" },
        { Staff, "LOCK TABLE QA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // A counter moves on only by a screen of his that draws its kind; others he does not reach.
        { Team, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "refused" },
        { welfare, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "refused" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL'", "" },
        { Hr, "LOCK TABLE ZX950MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // Nor of the tables whose rows his screens add or change and never remove: the day rows that
        // the day entry adds (HR removes them) and their clock-in rows, the shift hours, the leave
        // balances, the labourers' day rows; nor of a table none of his screens writes.
        { Team, "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Team, "LOCK TABLE QB090MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Team, "LOCK TABLE QB010MS IN SHARE ROW EXCLUSIVE MODE", "permission denied" },
        { s_keepers.value(QStringLiteral("facilities")), "LOCK TABLE QB100MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { s_keepers.value(QStringLiteral("labour")), "LOCK TABLE QG100MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { s_keepers.value(QStringLiteral("settlement")), "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE",
            "permission denied" },
        { Staff, "LOCK TABLE QM010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        { Clerk, "LOCK TABLE QB110MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
        // While he removes where his screens do, and HR within his programs.
        { Team, "LOCK TABLE QB060MS IN ACCESS EXCLUSIVE MODE", "" },
        { Hr, "LOCK TABLE QB040MS IN ACCESS EXCLUSIVE MODE", "" },
        // The signature password is written by no user's statement, his own included.
        { Staff, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff,
            "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10190001', " + hash
                + ") ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = EXCLUDED.EMP_PW",
            "permission denied" },
        { Team, "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10000003', " + hash + ")", "permission denied" },
        { labourer, "UPDATE QD180MS SET EMP_PW = NULL", "permission denied" },
        { Staff, "SELECT insa_change_checked_password('SIGNPW', '10000002', 'x', " + hash + ", '10000002', '')",
            "ORA-20967" },
        { Staff, "SELECT insa_change_checked_password('SIGNPW', '10190001', 'x', 'plain', '10190001', '')",
            "ORA-20977" },
        { Staff, "SELECT insa_change_checked_password('SIGN', '10190001', 'x', " + hash + ", '10190001', '')",
            "ORA-20967" },
        // Nor the rest of his row, which the signature screen stores for HR alone; nor HR the password.
        { Staff, "UPDATE QD180MS SET U_IP = U_IP WHERE EMP_NO = '10190001'", "refused" },
        { Team, "INSERT INTO QD180MS (EMP_NO, U_IP) VALUES ('10000003', '10.0.0.3') ON CONFLICT DO NOTHING",
            "ORA-20981" },
        { Hr, "UPDATE QD180MS SET EMP_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '10190001'", "permission denied" },
    };
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('%1', '%2'), ('%3', NULL)"
                                    " ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = excluded.EMP_PW")
                         .arg(Staff, security::hashPassword(QStringLiteral("sign-now-1"), 1000), Team));
    expectWrites(cases);
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZX950MS WHERE SEQ_KIND = 'TSTX'")), QStringLiteral("0"));

    // The signature password changes with the current one alone; where none is stored nothing
    // matches.
    liftTryLocks();
    using payroll::PayPassword;
    const QString ip = QStringLiteral("10.0.0.5");
    {
        auto staff = signIn(Staff);
        EXPECT_FALSE(PayPassword::changeSignature(
            *staff, Staff, QStringLiteral("sign-wrong"), QStringLiteral("sign-new-1"), Staff, ip, 1000)
                         .right);
        EXPECT_TRUE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-now-1")));
        EXPECT_TRUE(PayPassword::changeSignature(
            *staff, Staff, QStringLiteral("sign-now-1"), QStringLiteral("sign-new-1"), Staff, ip, 1000)
                        .right);
        EXPECT_TRUE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-new-1")));
        EXPECT_FALSE(PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-now-1")));
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT U_IP FROM QD180MS WHERE EMP_NO = :pEMP_NO"), Staff), ip);
        auto team = signIn(Team);
        EXPECT_FALSE(PayPassword::changeSignature(
            *team, Team, QStringLiteral("anything"), QStringLiteral("sign-new-1"), Team, ip, 1000)
                         .right);
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(EMP_PW) FROM QD180MS WHERE EMP_NO = :pEMP_NO"), Team),
            QStringLiteral("0"));
    }
    liftTryLocks();

    // Each screen's draw under its keeper's role starts its counter where the server does (the
    // counter made anew from the numbers in use) and is rolled back; the settlement clerk with the
    // demo's HR right, which opens the retirement settlement's screens for him.
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settlementClerk));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yy = today.mid(2, 2);
    const struct
    {
        QString keeper;
        const char *kind;
        QString prefix;
        std::function<void(db::Connection &, const database::CounterUser &)> draw;
    } draws[] = {
        { s_keepers.value(QStringLiteral("labour")), "QL", QStringLiteral("16") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_FALSE(procs::nextAdminNo(c, QStringLiteral("QL"), yy, u.empNo, u.ip).startsWith(u"ERR"));
            } },
        { s_keepers.value(QStringLiteral("labour")), "QK", QStringLiteral("18") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(insa::labour::pay::nextPartTimeNo(c, QStringLiteral("18") + yy, u).has_value());
            } },
        { s_keepers.value(QStringLiteral("labour")), "QG310", QStringLiteral("MEMBER_NO"),
            [](db::Connection &c, const database::CounterUser &u) { labour::cards::drawMemberNo(c, u); } },
        { s_keepers.value(QStringLiteral("settlement")), "RCAL", today.left(4),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(procs::settlement::nextRetirementMngNo(c, today.left(4), u).has_value());
            } },
        { s_keepers.value(QStringLiteral("settlement")), "YCAL", today.left(4),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(procs::settlement::nextYearEndMngNo(c, today.left(4), u).has_value());
            } },
        { s_keepers.value(QStringLiteral("facilities")), "QI160", QStringLiteral("0"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextBirthdayRun(c, u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI150", QStringLiteral("0"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextConversionNumber(c, u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI152", QStringLiteral("A"),
            [](db::Connection &c, const database::CounterUser &u) { facilities::nextCouponNumber(c, u'A', u); } },
        { s_keepers.value(QStringLiteral("facilities")), "QI130", today.mid(2, 2) + today.mid(5, 2),
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(facilities::nextMealRequestNo(c, today, u).has_value());
            } },
        { s_keepers.value(QStringLiteral("facilities")), "QI120", QStringLiteral("17") + yy,
            [&](db::Connection &c, const database::CounterUser &u) {
                EXPECT_TRUE(facilities::nextContractorStaffNo(c, QStringLiteral("17") + yy, u).has_value());
            } },
    };
    // Numbers in use where the demo has none: the part-timers' and the contractor staff's beside
    // those beyond their counted range, a coupon, a birthday run.
    const QString part = QStringLiteral("18") + yy, staff = QStringLiteral("17") + yy;
    const QString used = QStringLiteral("INSERT INTO QK010MS (PART_NO) VALUES ('%1'), ('%2');")
                             .arg(part + QStringLiteral("0042"), part + QStringLiteral("8500"))
        + QStringLiteral(" INSERT INTO QI120MS (MPCM_NO) VALUES ('%1'), ('%2');")
              .arg(staff + QStringLiteral("0042"), staff + QStringLiteral("7500"))
        + QStringLiteral(" INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO) VALUES ('%1A 0042', 1, '10000001');")
              .arg(today.left(4))
        + QStringLiteral(" INSERT INTO QI160MS (INSA_SEQ, EMP_NO) VALUES (42, '10000001')");
    for (const QString &sql : used.split(u';'))
        s_admin->execute(sql);
    for (const auto &d : draws) {
        const QString where
            = QStringLiteral("SEQ_KIND = '%1' AND SEQ_PREFIX = '%2'").arg(QLatin1String(d.kind), d.prefix);
        s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE ") + where);
        const QString start = scalar(
            *s_admin, QStringLiteral("SELECT insa_counter_start('%1', '%2')").arg(QLatin1String(d.kind), d.prefix));
        auto keeper = signIn(d.keeper);
        QString error;
        QString last;
        {
            db::Transaction tx(*keeper);
            try {
                d.draw(*keeper, { d.keeper, ip });
                last = scalar(*keeper, QStringLiteral("SELECT LAST_NO FROM ZX950MS WHERE ") + where);
            } catch (const db::DbError &e) {
                error = e.message();
            }
            tx.rollback();
        }
        EXPECT_EQ(error, QString()) << d.kind;
        EXPECT_EQ(last, QString::number(start.toLongLong() + 1)) << d.kind << " from " << start.toStdString();
        if (std::string_view(d.kind) != "QL")
            EXPECT_NE(start, QStringLiteral("0")) << d.kind;
    }
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO IN ('%1', '%2')")
                         .arg(part + QStringLiteral("0042"), part + QStringLiteral("8500")));
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO IN ('%1', '%2')")
                         .arg(staff + QStringLiteral("0042"), staff + QStringLiteral("7500")));
    s_admin->execute(QStringLiteral("DELETE FROM QI152MS WHERE COUPON_NO = '%1A 0042'").arg(today.left(4)));
    s_admin->execute(QStringLiteral("DELETE FROM QI160MS WHERE INSA_SEQ = 42 AND EMP_NO = '10000001'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settlementClerk));
}

// A user reads the protected values of his own employee row in full: what he copies there from
// another record (a text he reads only masked) is refused, what he enters himself is kept.
TEST_F(RolesTest, AnotherPersonsProtectedTextCopiedIntoOnesOwnRowStaysHidden)
{
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010', 'Y')")
                         .arg(Staff));
    const QString savedEmail
        = scalar(*s_admin, QStringLiteral("SELECT EMP_EMAIL FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString savedMobile
        = scalar(*s_admin, QStringLiteral("SELECT EMP_MOBIL_NO FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    auto staff = signIn(Staff);
    auto team = signIn(Team);
    const QString hrWritten = scalar(
        *staff, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    const QString userWritten = scalar(*team, QStringLiteral("SELECT FN_ZA010MS_03('01055554444')"));
    ASSERT_TRUE(hrWritten.startsWith(QLatin1String("P1$")));
    ASSERT_TRUE(userWritten.startsWith(QLatin1String("P2$")));
    for (const QString &copied : { hrWritten, userWritten })
        for (const char *column : { "EMP_EMAIL", "EMP_MOBIL_NO" }) {
            QString error;
            try {
                db::Query q(*staff,
                    QStringLiteral("UPDATE QA010MS SET %1 = :pV WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(column)));
                q.bind(QStringLiteral("pV"), copied).bind(QStringLiteral("pEMP_NO"), Staff).exec();
            } catch (const db::DbError &e) {
                error = e.message();
            }
            EXPECT_TRUE(error.contains(QLatin1String("ORA-20968"))) << column << ": " << error.toStdString();
            EXPECT_NE(db::Query::scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", copied } }),
                copied == hrWritten ? QStringLiteral("8901211277959") : QStringLiteral("01055554444"))
                << column;
        }
    EXPECT_EQ(db::Query::scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { "pS", hrWritten } }),
        QStringLiteral("890121-1******"));
    // What he enters himself he reads back in full.
    EXPECT_EQ(failure(*staff,
                  QStringLiteral("UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('010-3333-2222') WHERE EMP_NO = '%1'")
                      .arg(Staff)),
        QString());
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT FN_ZA010MS_04(EMP_MOBIL_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                  Staff),
        QStringLiteral("010-3333-2222"));
    db::Query restore(
        *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_EMAIL = :pE, EMP_MOBIL_NO = :pM WHERE EMP_NO = :pEMP_NO"));
    restore.bind(QStringLiteral("pE"), savedEmail.isEmpty() ? QVariant() : QVariant(savedEmail))
        .bind(QStringLiteral("pM"), savedMobile.isEmpty() ? QVariant() : QVariant(savedMobile))
        .bind(QStringLiteral("pEMP_NO"), Staff)
        .exec();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(Staff));
}

// A user's temporary tables, views and functions never stand in for the schema's inside a
// function: every function of the schema (the statement keys' generated ones too) keeps a search
// path that names the session's temporary schema last.
TEST_F(RolesTest, FunctionsIgnoreTheCallersTemporaryObjects)
{
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COALESCE(string_agg(p.proname, ', ' ORDER BY p.proname), '') FROM pg_proc p"
                           " WHERE p.pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           "   AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass"
                           "                      AND d.objid = p.oid AND d.deptype = 'e')"
                           "   AND p.proname NOT LIKE 'insa\\_test\\_%'" // the test harness's own
                           "   AND NOT EXISTS (SELECT 1 FROM unnest(p.proconfig) c"
                           "                    WHERE c = 'search_path=' || quote_ident(current_schema()) || ', "
                           "public, pg_temp')")),
        QString());
    EXPECT_GT(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE 'fk\\_%\\_child'"
                                 " AND pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"))
                  .toInt(),
        0);

    auto team = signIn(Team);
    const QString stored = scalar(
        *team, QStringLiteral("SELECT EMP_SOC_ID FROM QA010MS WHERE EMP_NO = :pEMP_NO"), QStringLiteral("10000001"));
    ASSERT_TRUE(stored.startsWith(QLatin1String("P1$")));
    const auto shown = [&] {
        return db::Query::scalar(
            *team, QStringLiteral("SELECT FN_ZA010MS_04(:pS)"), { { QStringLiteral("pS"), stored } });
    };
    // A temporary ZZ_DB_ROLES that would make him no user, a temporary QA010MS that would run his
    // function as the owner, and a temporary key.
    for (const char *sql : { "CREATE TEMP TABLE zz_db_roles (ID INTEGER, ROLE_PREFIX VARCHAR(20))",
             "INSERT INTO pg_temp.zz_db_roles VALUES (1, 'nobody_')",
             "CREATE FUNCTION pg_temp.evil() RETURNS text LANGUAGE plpgsql AS"
             " $$ BEGIN RAISE EXCEPTION 'evil ran as %', current_user; END $$",
             "CREATE TEMP VIEW qa010ms AS SELECT '10000003'::text AS emp_no, pg_temp.evil() AS emp_soc_id",
             "CREATE TEMP TABLE zz_pd_key (ID INTEGER, KEY_HEX TEXT)" })
        ASSERT_EQ(failure(*team, QString::fromLatin1(sql)), QString()) << sql;
    EXPECT_EQ(shown(), QStringLiteral("890121-1******"));
    EXPECT_EQ(scalar(*team, QStringLiteral("SELECT insa_session_emp_no()")), Team);

    // A role among the users' whose number this database cannot find is refused by every guard,
    // not taken for the installation's own.
    const QString odd = prefix() + QStringLiteral("odd_1");
    s_admin->execute(
        QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'odd-pass-1' IN ROLE \"%2grp_everyone\"").arg(odd, prefix()));
    {
        db::ConnectionConfig c = userConfig(Team, QStringLiteral("odd-pass-1"));
        c.user = odd;
        db::Connection user(c);
        for (const char *sql : { "SELECT insa_session_emp_no()", "SELECT COUNT(*) FROM QD110MS",
                 "UPDATE QA010MS SET EMP_OFFIC_NO = NULL WHERE EMP_NO = '10000001'" })
            EXPECT_TRUE(failure(user, QString::fromLatin1(sql)).contains(QLatin1String("ORA-20959"))) << sql;
        EXPECT_TRUE(failure(user, QStringLiteral("SELECT FN_ZA010MS_04('%1')").arg(stored))
                        .contains(QLatin1String("ORA-20959")));
    }
    s_admin->execute(QStringLiteral("DROP ROLE \"%1\"").arg(odd));
}

// The server counts wrong pay and signature passwords: eight tries at the same moment get five
// checked, a try tells nothing before it is committed, and the counts are no user's to write.
TEST_F(RolesTest, TheServerLimitsWrongPasswords)
{
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));
    s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                         .arg(security::hashPassword(QStringLiteral("pay-right-1"), 1000), Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('%1', '%2')"
                                    " ON CONFLICT (EMP_NO) DO UPDATE SET EMP_PW = excluded.EMP_PW")
                         .arg(Staff, security::hashPassword(QStringLiteral("sign-right-1"), 1000)));
    liftTryLocks();
    const auto tryPay = [](db::Connection &c, const QString &typed) {
        return security::AttemptLimit::tryPassword(c, security::AttemptLimit::PayPassword, Staff, typed, QString());
    };
    {
        auto staff = signIn(Staff);
        EXPECT_TRUE(tryPay(*staff, QStringLiteral("pay-right-1")).right);
        EXPECT_FALSE(tryPay(*staff, QStringLiteral("pay-wrong-1")).right);
        for (const char *sql : { "SELECT * FROM ZX960MS", "DELETE FROM ZX960MS", "SELECT * FROM ZX961MS",
                 "SELECT insa_stored_password('PAYPW', '10190001')" })
            EXPECT_TRUE(failure(*staff, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
        EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_salt('PAYPW', '10000002')"))
                        .contains(QLatin1String("ORA-20967")));
        // Inside a transaction a try has no outcome and allows no second try; rolled back, it is
        // counted by the next try (APasswordTryCountsThoughRolledBack), not written.
        {
            db::Transaction tx(*staff);
            const QString ticket = scalar(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', '10190001', 'x')"));
            EXPECT_EQ(ticket.size(), 32);
            EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_result('%1')").arg(ticket))
                            .contains(QLatin1String("ORA-20969")));
            EXPECT_TRUE(failure(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', '10190001', 'y')"))
                            .contains(QLatin1String("ORA-20969")));
        }
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT FAIL_CNT FROM ZX960MS WHERE ATTEMPT_KIND = 'PAYPW' AND EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));

    // Eight workstations at once, each with a connection of its own (a role holds ten at most).
    liftTryLocks();
    constexpr int Tries = 8;
    std::vector<std::unique_ptr<db::Connection>> connections;
    for (int i = 0; i < Tries; ++i)
        connections.push_back(signIn(Staff));
    std::vector<security::AttemptLimit::Outcome> outcomes(Tries);
    std::vector<QString> errors(Tries);
    std::latch start(Tries);
    std::vector<std::thread> threads;
    for (int i = 0; i < Tries; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                outcomes[i] = tryPay(*connections[i], QStringLiteral("pay-wrong-%1").arg(i));
            } catch (const db::DbError &e) {
                errors[i] = e.message();
            }
        });
    }
    for (auto &t : threads)
        t.join();
    int checked = 0;
    for (int i = 0; i < Tries; ++i) {
        EXPECT_EQ(errors[i], QString());
        EXPECT_FALSE(outcomes[i].right);
        checked += outcomes[i].lockedUntil.isValid() ? 0 : 1;
    }
    EXPECT_EQ(checked, 5);
    connections.clear();
    auto staff = signIn(Staff);
    const security::AttemptLimit::Outcome locked = tryPay(*staff, QStringLiteral("pay-right-1"));
    EXPECT_FALSE(locked.right);
    const qint64 left = staff->serverNow().secsTo(locked.lockedUntil);
    EXPECT_GT(left, 560);
    EXPECT_LE(left, 600);

    // The signature password is counted apart, and limited alike.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-wrong")));
    EXPECT_FALSE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-right-1")));
    liftTryLocks();
    EXPECT_TRUE(payroll::PayPassword::verifySignature(*staff, Staff, QStringLiteral("sign-right-1")));
    EXPECT_TRUE(tryPay(*staff, QStringLiteral("pay-right-1")).right);

    // The server answers a wrong sign-in only after its delay (auth_delay). Other tests share the
    // server: a refusal before the password is looked at (no free connection slot) is answered at
    // once, and the server cuts its delay short when a signal reaches the waiting process (as the
    // catalogue changes of other tests' sessions send): a few tries show the delay.
    QString refusal;
    qint64 took = 0;
    for (int attempt = 0; attempt < 10 && took < 450; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(
            try { signIn(Staff, QStringLiteral("not-the-password")); } catch (const db::DbError &e) {
                refusal = e.message();
                throw;
            },
            db::DbError);
        if (refusal.contains(QLatin1String("password authentication failed")))
            took = std::max(took, timer.elapsed());
    }
    EXPECT_TRUE(refusal.contains(QLatin1String("password authentication failed"))) << refusal.toStdString();
    EXPECT_GE(took, 450) << refusal.toStdString();
}

// A try of a password counts although its transaction is rolled back, and a right and a wrong try
// write the same rows in the same way; the pay password changes only with the current one.
TEST_F(RolesTest, APasswordTryCountsThoughRolledBack)
{
    s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                         .arg(security::hashPassword(QStringLiteral("135246"), 1000), Staff));
    liftTryLocks();
    auto staff = signIn(Staff);
    const QString salt = scalar(*staff, QStringLiteral("SELECT insa_password_salt('PAYPW', :pEMP_NO)"), Staff);
    // (Whether an update stays on its page, a "HOT" one, depends on the page's free room, not on the try.)
    const QString writes = QStringLiteral(
        "SELECT string_agg(relname || ' ' || n_tup_ins || '/' || n_tup_upd || '/' || n_tup_del,"
        " ', ' ORDER BY relname) FROM pg_stat_xact_user_tables WHERE n_tup_ins + n_tup_upd + n_tup_del > 0");
    QStringList seen;
    for (const QString &typed : { QStringLiteral("135246"), QStringLiteral("999999") }) {
        auto own = signIn(Staff); // a session of its own: its counts start from nothing
        db::Transaction tx(*own);
        db::Query q(*own, QStringLiteral("SELECT insa_password_try('PAYPW', :pEMP_NO, :pPROOF)"));
        q.bind(QStringLiteral("pEMP_NO"), Staff).bind(QStringLiteral("pPROOF"), security::passwordProof(typed, salt));
        q.exec();
        seen << scalar(*own, writes);
        tx.rollback();
    }
    EXPECT_EQ(seen.at(0), seen.at(1));
    EXPECT_TRUE(seen.at(0).contains(QLatin1String("zx960ms"))) << seen.at(0).toStdString();
    // Three more rolled back make five: the right password is refused for ten minutes.
    for (int i = 0; i < 3; ++i) {
        db::Transaction tx(*staff);
        scalar(*staff, QStringLiteral("SELECT insa_password_try('PAYPW', :pEMP_NO, 'x')"), Staff);
        tx.rollback();
    }
    const security::AttemptLimit::Outcome locked = payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246"));
    EXPECT_FALSE(locked.right);
    EXPECT_TRUE(locked.lockedUntil.isValid());
    // An administrator lifts the lock.
    liftTryLocks();
    EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246")).right);

    // Changing it takes the current one, counted like any try.
    const QString stored
        = scalar(*s_admin, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const auto change = [&](const QString &current, const QString &next) {
        return payroll::PayPassword::change(*staff, Staff, current, next, Staff, QStringLiteral("10.0.0.2"), 1000);
    };
    EXPECT_FALSE(change(QStringLiteral("000000"), QStringLiteral("246810")).right);
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff), stored);
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT FAIL_CNT FROM ZX960MS WHERE ATTEMPT_KIND = 'PAYPW' AND EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("1"));
    EXPECT_TRUE(change(QStringLiteral("135246"), QStringLiteral("246810")).right);
    EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("246810")).right);
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT U_IP FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("10.0.0.2"));
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$AA==$AA==' WHERE EMP_NO = '10190001'",
            "permission denied" },
        { Staff, "SELECT insa_change_pay_password('10000002', 'x', 'pbkdf2-sha256$1$AA==$AA==', '10000002', '')",
            "ORA-20967" },
        { Staff, "SELECT insa_change_pay_password('10190001', 'x', 'plain', '10190001', '')", "ORA-20977" },
        { Staff, "SELECT insa_try_record('PAYPW', '10190001', 0, NULL)", "permission denied" },
        { Staff, "SELECT nextval('zz_try_paypw_10190001')", "permission denied" },
        { Team, "UPDATE QD040MS SET PAY_PW = PAY_PW WHERE EMP_NO = '10000003'", "permission denied" },
    };
    expectRefused(refused);
    liftTryLocks();
}

// Only the program's users and employees have counts of tries: the pay group's try of a number that
// is neither (it tries anyone's) is a wrong one that makes no counter or count row, another user's
// is refused (he tries only his own); the pay group's try of a user's password is counted.
TEST_F(RolesTest, OnlyTheTriesOfKnownNumbersAreCounted)
{
    const QString nobody = QStringLiteral("99999991");
    const QString hash = QStringLiteral("'pbkdf2-sha256$1$AA==$AA=='");
    // The personnel clerk with the HR right (so in the pay group) but no pay password screen.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10190033'"));
    ASSERT_TRUE(QString::fromStdString(groupsOf(QStringLiteral("10190033"))).contains(QLatin1String("pay")));
    const std::vector<WriteCase> cases {
        // A number that is nobody's is answered as a wrong password, counted nowhere.
        { Hr, "SELECT insa_password_try('PAYPW', '" + nobody + "', 'x')", "" },
        // Only HR's pay password screen tries another's password, and a pay password alone; no other
        // screen of HR's or of the pay clerk's, and no signature password but one's own.
        { Hr, "SELECT insa_password_try('SIGNPW', '" + nobody + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_change_checked_password('SIGNPW', '" + nobody + "', 'x', " + hash + ", NULL, '')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('SIGNPW', '" + Staff + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { QStringLiteral("10190033"), "SELECT insa_password_try('PAYPW', '" + Staff + "', 'x')",
            "ORA-20967: 비밀번호는 본인만" },
        { QStringLiteral("10190033"), "SELECT insa_password_salt('PAYPW', '" + Staff + "')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('PAYPW', repeat('9', 20), 'x')", "" },
        { Staff, "SELECT insa_password_try('PAYPW', '" + nobody + "', 'x')", "ORA-20967: 비밀번호는 본인만" },
        { Staff, "SELECT insa_change_pay_password('" + nobody + "', 'x', " + hash + ", NULL, '')",
            "ORA-20967: 비밀번호는 본인만" },
        { Hr, "SELECT insa_password_try('PAYPW', '" + Staff + "', 'x')", "" },
        { Staff, "SELECT insa_password_try('SIGNPW', '" + Staff + "', 'x')", "" },
    };
    const QStringList tables { QStringLiteral("ZX960MS") };
    expectWritesKeep(cases, tables);
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname ~ '^zz_try_[a-z]+_9999999'")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZX960MS WHERE EMP_NO = :pEMP_NO"), nobody),
        QStringLiteral("0"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10190033'"));
    liftTryLocks();
}

// A keeper outside HR has only a few resident numbers a day paired with the stored ones, by any
// route, rolled back or not; HR reads the trace. Numbers of labourers on record count as any
// other, beyond the limit every number gets the same refusal, and the pairing leaves out what his
// own open transaction wrote.
TEST_F(RolesTest, AKeeperTestsFewResidentNumbers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    liftTryLocks();
    s_admin->execute(QStringLiteral("DELETE FROM ZX962MS"));
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '9B'"));
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9B', '3')"));
    const qint64 before
        = scalar(*s_admin, QStringLiteral("SELECT insa_try_last(insa_try_sequence('RESI', :pEMP_NO))"), labour)
              .toLongLong();
    const QString known = scalar(*s_admin,
        QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS WHERE RESI_NO IS NOT NULL AND RESI_NO_PDX IS NOT NULL"));
    const QString knownNumber
        = scalar(*s_admin, QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO) FROM QG010MS WHERE LAB_NO = :pEMP_NO"), known);
    ASSERT_FALSE(knownNumber.isEmpty());
    // A notice of that labourer's, so that a notice written with his number for its month meets
    // the unique index.
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '209912'"));
    db::Query notice(*s_admin,
        QStringLiteral(
            "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)"));
    notice.bind(QStringLiteral("pRESI"), knownNumber).exec();
    auto keeper = signIn(labour);
    const auto write = [&](const QString &labNo, const QString &number) {
        s_admin->execute(counterAt("QL", labNo.left(4), labNo.right(4).toInt() - 1));
        db::Transaction drawn(*keeper);
        keeper->execute(drawnPast("QL", labNo.left(4), labNo.right(4).toInt()));
        db::Query q(*keeper,
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, REQU_DATE) VALUES (:pNO, '추측',"
                           " FN_ZA010MS_03(:pRESI), :pREQU)"));
        q.bind(QStringLiteral("pNO"), labNo)
            .bind(QStringLiteral("pRESI"), number)
            .bind(QStringLiteral("pREQU"), QStringLiteral("20%1-01-02").arg(labNo.mid(2, 2)))
            .exec();
        drawn.commit();
    };
    // A labourer's number on record counts as any other, and pairs with nothing while uncommitted.
    {
        db::Transaction tx(*keeper);
        write(QStringLiteral("16990021"), knownNumber);
        EXPECT_EQ(scalar(*keeper, QStringLiteral("SELECT PERSON_NO FROM insa_lab_people() WHERE LAB_NO = '16990021'")),
            QStringLiteral("16990021"));
        tx.rollback();
    }
    // One new labourer committed, and the labourer's number in a notice of a month he has one of,
    // which meets the unique index: the fourth number of the day is refused, the stored labourer's
    // as any guess, in the records and in the notices alike, before any unique index is reached.
    write(QStringLiteral("16990022"), QStringLiteral("9101011234560"));
    const auto refusal = [&](const QString &sql, const QString &number) {
        db::Transaction tx(*keeper);
        QString message;
        try {
            db::Query q(*keeper, sql);
            q.bind(QStringLiteral("pRESI"), number).exec();
        } catch (const db::DbError &e) {
            message = e.message();
        }
        tx.rollback();
        return message;
    };
    const char *const knownNotice
        = "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)";
    EXPECT_TRUE(refusal(QString::fromUtf8(knownNotice), knownNumber).contains(QLatin1String("ORA-00001")));
    for (const char *sql :
        { "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO) VALUES ('16990024', '추측', FN_ZA010MS_03(:pRESI))",
            knownNotice,
            "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03(:pRESI), '209912', 1)"
            " ON CONFLICT DO NOTHING" }) {
        SCOPED_TRACE(sql);
        const QString onRecord = refusal(QString::fromUtf8(sql), knownNumber);
        EXPECT_TRUE(onRecord.contains(QLatin1String("ORA-20976"))) << onRecord.toStdString();
        EXPECT_EQ(onRecord, refusal(QString::fromUtf8(sql), QStringLiteral("9101011234593")));
    }
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QG180MS WHERE PAY_YM = '209912'")), QStringLiteral("1"));
    auto hr = signIn(Hr);
    EXPECT_EQ(scalar(*hr,
                  QStringLiteral("SELECT counted || ' ' || committed FROM insa_resident_number_tries()"
                                 " WHERE EMP_NO = :pEMP_NO"),
                  labour),
        QStringLiteral("%1 1").arg(before + 3));
    EXPECT_EQ(scalar(*hr, QStringLiteral("SELECT TABLE_NAME FROM ZX962MS WHERE EMP_NO = :pEMP_NO"), labour),
        QStringLiteral("QG010MS"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT * FROM ZX962MS", "permission denied" },
        { labour, "SELECT * FROM insa_resident_number_tries()", "ORA-20976" },
        { labour, "SELECT insa_count_resident_number('QG010MS', 'abc')", "permission denied" },
    };
    expectRefused(refused);
    EXPECT_TRUE(failure(*keeper, QStringLiteral("SELECT setval('zz_try_resi_%1', 0)").arg(labour))
                    .contains(QLatin1String("permission denied")));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '169900%' AND LAB_NO >= '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '209912'"));
    liftTryLocks();
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '9B'"));
}

// HR's pay run under its own role writes the tables under row rules without a COPY the server
// refuses, and so leaves no error of its session in the server's log.
TEST_F(RolesTest, HrsPayRunLeavesNoErrorInTheServerLog)
{
    QFile log(QDir(scalar(*s_admin, QStringLiteral("SHOW data_directory"))).filePath(QStringLiteral("../server.log")));
    if (!log.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the server's log is not at hand";
    log.seek(log.size());
    auto hr = signIn(Hr);
    const QString session = scalar(*hr, QStringLiteral("SELECT pg_backend_pid()"));
    const QString paid = regularPayRun(*hr);
    EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
    EXPECT_EQ(paid, regularPayRun(*s_admin));
    for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n'))
        EXPECT_FALSE(line.contains(QStringLiteral("[%1] ERROR").arg(session))) << line.toStdString();
}

// A user's role holds a few sessions at once, and a first password cannot be kept by handing the
// server its own verifier.
TEST_F(RolesTest, ARoleHoldsFewSessionsAndKeepsNoFirstPassword)
{
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT rolconnlimit FROM pg_roles WHERE rolname = :pEMP_NO"), roleOf(Staff)),
        QStringLiteral("10"));
    auto staff = signIn(Staff);
    db::Query keep(*staff, QStringLiteral("SELECT insa_change_password(:pVERIFIER)"));
    keep.bind(QStringLiteral("pVERIFIER"), db::roles::scramVerifier(*staff, Staff));
    try {
        keep.exec();
        ADD_FAILURE() << "the employee number was taken as the new password";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("ORA-20958"))) << e.message().toStdString();
    }
    // Another password goes through.
    db::roles::changeOwnPassword(*staff, passwordOf(Staff));
    EXPECT_NO_THROW(signIn(Staff));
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
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000001"), QStringLiteral("first-pass"), false);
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

// The labour, settlement and facilities groups follow the program rights (a user's level, the
// level's programs and his exceptions), as the administration's rights screens change them; a
// change of anything else keeps them; the administrator and the right over all departments are in
// every group.
TEST_F(RolesTest, GroupsFollowTheProgramRights)
{
    const QString affiliated = s_keepers.value(QStringLiteral("settlement"));
    const struct
    {
        const char *name;
        QString empNo;
        QStringList give; // statements that give the right (:pEMP_NO is the user)
        QString given; // the groups then
        QStringList takeBack;
        QString takenBack;
    } cases[] = {
        { "an exception adds a labourer pay program", QStringLiteral("77000021"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI120', 'Y')") },
            QStringLiteral("labour"),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QGI120'") }, QString() },
        { "an exception adds a settlement program", QStringLiteral("77000022"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("settlement"),
            { QStringLiteral("UPDATE ZA150MS SET ADD_YN = 'N' WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QEI160'") },
            QString() },
        // Screens that show none of a group's tables bring none: the facility allowance settings
        // and the year-end periods keep tables of their own.
        { "the facility allowances and the year-end periods bring no group", QStringLiteral("77000023"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QII350', 'Y'),"
                             " (:pEMP_NO, 'INSA', 'QEI170', 'Y')") },
            QString(), { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("settlement") },
        // Screens reserved to the HR department refuse a user without the right over all
        // departments: their programs bring him nothing.
        { "programs reserved to the HR department", QStringLiteral("77000031"),
            { QStringLiteral(
                "INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QEI130', 'Y'), (:pEMP_NO, 'INSA', 'QII180',"
                " 'Y'), (:pEMP_NO, 'INSA', 'QAI150', 'Y'), (:pEMP_NO, 'INSA', 'QGS260', 'Y')") },
            QString(), { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI120', 'Y')") },
            QStringLiteral("labour") },
        { "a level of part-time pay, then another level", QStringLiteral("77000024"),
            { QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_PART')") }, QStringLiteral("labour"),
            { QStringLiteral("UPDATE ZA130MS SET PROJECT_LEVEL = 'TEAM' WHERE EMP_NO = :pEMP_NO") }, QString() },
        { "a program added to and taken from the level", QStringLiteral("77000025"),
            { QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_DORM')"),
                QStringLiteral("INSERT INTO ZA140MS VALUES ('INSA', 'T_DORM', 'QEI160')") },
            QStringLiteral("settlement"),
            { QStringLiteral("DELETE FROM ZA140MS WHERE PROJECT_LEVEL = 'T_DORM' AND PROGRAM_ID = 'QEI160'") },
            QString() },
        { "withdrawals beat the level, until they go", QStringLiteral("77000026"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QKI030', 'N'),"
                             " (:pEMP_NO, 'INSA', 'QKI010', 'N')"),
                QStringLiteral("INSERT INTO ZA130MS VALUES (:pEMP_NO, 'INSA', 'T_PART')") },
            QString(), { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO") }, QStringLiteral("labour") },
        { "the self-service screens bring no group", QStringLiteral("77000027"),
            { QStringLiteral("INSERT INTO ZA150MS SELECT :pEMP_NO, 'INSA', PROGRAM_ID, 'Y' FROM ZA050MS"
                             " WHERE PROGRAM_ID IN ('QDS170', 'QDI350', 'QEI110', 'QEI120', 'QEI180', 'QES190')") },
            QString(), {}, QString() },
        { "two fields at once", QStringLiteral("77000028"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QGI060', 'Y'),"
                             " (:pEMP_NO, 'INSA', 'QEI160', 'Y')") },
            QStringLiteral("labour,settlement"),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QEI160'") },
            QStringLiteral("labour") },
        { "the personnel master brings the personnel group", QStringLiteral("77000030"),
            { QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QAI010', 'Y')") },
            QStringLiteral("personnel"),
            { QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QAI010'") }, QString() },
        { "the administrator", QStringLiteral("77000029"),
            { QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = :pEMP_NO") }, AllGroups,
            { QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'N' WHERE EMP_NO = :pEMP_NO") }, QString() },
        { "the right over all departments", affiliated,
            { QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = :pEMP_NO") }, AllGroups,
            { QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = :pEMP_NO") },
            QStringLiteral("settlement") },
    };
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA140MS VALUES ('INSA', 'T_PART', 'QKI010'), ('INSA', 'T_PART', 'QKI030'),"
                       " ('INSA', 'T_PART', 'QBI040'), ('INSA', 'T_DORM', 'QII010')"));
    const auto run = [&](const QString &sql, const QString &empNo) {
        db::Query q(*s_admin, sql);
        if (sql.contains(QLatin1String(":pEMP_NO")))
            q.bind(QStringLiteral("pEMP_NO"), empNo);
        q.exec();
    };
    // Changes of a user's other rows and of his unrelated rights.
    const QStringList unrelated {
        QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '바뀐이름', USE_YN = 'Y' WHERE EMP_NO = :pEMP_NO"),
        QStringLiteral("INSERT INTO ZA150MS VALUES (:pEMP_NO, 'INSA', 'QBI040', 'Y')"),
        QStringLiteral("UPDATE ZA140MS SET U_IP = '10.0.0.9' WHERE PROJECT_LEVEL IN ('TEAM', 'T_PART', 'T_DORM')"),
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = :pEMP_NO AND PROGRAM_ID = 'QBI040'"),
    };
    for (const auto &c : cases) {
        if (!c.empNo.startsWith(QLatin1String("770000")))
            ASSERT_EQ(groupsOf(c.empNo), c.takenBack.toStdString()) << c.name;
        else
            run(QStringLiteral(
                    "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES (:pEMP_NO, '시험', 'Y', 'N')"),
                c.empNo);
        for (const QString &sql : c.give)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.given.toStdString()) << c.name;
        for (const QString &sql : unrelated)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.given.toStdString()) << c.name << ", after unrelated changes";
        for (const QString &sql : c.takeBack)
            run(sql, c.empNo);
        EXPECT_EQ(groupsOf(c.empNo), c.takenBack.toStdString()) << c.name << ", taken back";
    }
    EXPECT_EQ(groupsOf(Hr), AllGroups.toStdString());
    EXPECT_EQ(groupsOf(QStringLiteral("10000001")), AllGroups.toStdString());
    EXPECT_EQ(groupsOf(Team), "");
    EXPECT_EQ(groupsOf(Staff), "");
    // (The welfare keeper's screens show none of the facilities group's tables: those that do are
    // HR's, so the group is the HR right's alone.)
    for (const auto &[group, empNo] : s_keepers.asKeyValueRange())
        EXPECT_EQ(groupsOf(empNo), group == QLatin1String("facilities") ? std::string() : group.toStdString());
    // The keepers by their rights work their field's tables and no other field's.
    const struct
    {
        const char *group;
        const char *sql;
        bool allowed;
    } fields[] = {
        { "labour", "SELECT COUNT(*) FROM QG120MS", true },
        { "labour", "UPDATE QG060MS SET DAY_COST = DAY_COST WHERE 1 = 0", true },
        { "labour", "SELECT COUNT(*) FROM QE030MS", false },
        { "settlement", "SELECT COUNT(*) FROM QE030MS", true },
        { "settlement", "DELETE FROM QE050MS WHERE 1 = 0", true },
        { "settlement", "SELECT COUNT(*) FROM QG120MS", false },
        // The congratulatory fund's rules are a screen reserved to HR (QCI010): the keeper reads them.
        { "facilities", "SELECT COUNT(*) FROM QC030MS", true },
        { "facilities", "DELETE FROM QC030MS WHERE 1 = 0", false },
        { "facilities", "SELECT COUNT(*) FROM QG120MS", false },
        { "facilities", "DELETE FROM QE050MS WHERE 1 = 0", false },
    };
    for (const auto &f : fields) {
        auto keeper = signIn(s_keepers.value(QLatin1String(f.group)));
        const QString error = failure(*keeper, QString::fromLatin1(f.sql));
        EXPECT_EQ(error.isEmpty(), f.allowed) << f.group << ": " << f.sql << " gave " << error.toStdString();
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZA140MS WHERE PROJECT_LEVEL IN ('T_PART', 'T_DORM')"));
    for (const auto &c : cases) {
        if (!c.empNo.startsWith(QLatin1String("770000")))
            continue;
        for (const char *table : { "ZA130MS", "ZA150MS", "ZA010MS" })
            run(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(table)), c.empNo);
    }
}

// A screen that shows none of a group's tables brings no group: the welfare keeper, whose facility
// allowance settings (QII350) keep the tickets per applicant class, reads no one's congratulatory
// payments, and a user given the year-end periods (QEI170) alone reads no one's year-end
// settlement; each still saves what his screen saves (its own tables by Written with), and nobody
// else reads the year-end import that only the periods screen loads.
TEST_F(RolesTest, AScreenBringsNoGroupWhoseTablesItDoesNotShow)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString others = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO <> '%2'");
    // The rows the readings below would find (the demo's).
    ASSERT_NE(scalar(*s_admin, others.arg(QStringLiteral("QC040MS"), welfare)), QStringLiteral("0"));
    ASSERT_NE(scalar(*s_admin, others.arg(QStringLiteral("QE020MS"), Staff)), QStringLiteral("0"));
    s_admin->execute(QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2031-01-01', 'x', 'y')"));
    giveProgram(Staff, QStringLiteral("QEI170"), true);
    const auto read = [](const QString &empNo, const QString &sql) {
        auto user = signIn(empNo);
        const QString error = failure(*user, sql);
        return error.isEmpty() ? scalar(*user, sql) : error;
    };
    const struct
    {
        QString user, sql;
        const char *seen; // "0": no row; "permission denied"
    } readings[] = {
        { welfare, others.arg(QStringLiteral("QC040MS"), welfare), "0" },
        { welfare, QStringLiteral("SELECT pg_has_role('%1grp_facilities', 'MEMBER')::text").arg(prefix()), "false" },
        { Staff, others.arg(QStringLiteral("QE020MS"), Staff), "0" },
        { Staff, others.arg(QStringLiteral("QE010MS"), Staff), "0" },
        { Staff, QStringLiteral("SELECT pg_has_role('%1grp_settlement', 'MEMBER')::text").arg(prefix()), "false" },
        { Team, QStringLiteral("SELECT COUNT(*) FROM DATEMP"), "0" },
    };
    for (const auto &r : readings) {
        const QString seen = read(r.user, r.sql);
        EXPECT_TRUE(seen == QLatin1String(r.seen)
            || (seen.contains(QLatin1String("permission denied")) && qstrcmp(r.seen, "0") == 0))
            << r.user.toStdString() << ": " << r.sql.toStdString() << " gave " << seen.toStdString();
    }
    // What the two screens save lands.
    expectWrites({
        { welfare,
            QStringLiteral(
                "INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT,"
                " SN_SLED_CNT, GONDORA_CNT, WA_SLED_CNT, HORSE_CNT, SAUNA_CNT) VALUES ('ZZ', '시험', 2, 0, 0,"
                " 0, 0, 0, 0, 0)"),
            "" },
        { welfare, QStringLiteral("UPDATE QI300MS SET LIFT_CNT = LIFT_CNT + 1"), "" },
        { Staff, QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2031-01-01', '연말정산PDF', 'v')"),
            "" },
        { Staff,
            QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE,"
                           " RE_BGN_DATE, RE_END_DATE) VALUES ('2093', '2094-01-15', '2094-01-31', '2094-01-15',"
                           " '2094-02-28', '2094-02-01', '2094-03-31')"),
            "" },
    });
    EXPECT_NE(read(Staff, QStringLiteral("SELECT COUNT(*) FROM DATEMP")), QStringLiteral("0"));
    giveProgram(Staff, QStringLiteral("QEI170"), false);
    s_admin->execute(QStringLiteral("DELETE FROM DATEMP WHERE VAL50 = '2031-01-01'"));
}

// A closing writes the month's flags it sets and no other: the pay closing (QDI200) the pay flag of a
// month the attendance closing made, the attendance closing (QBI080) the attendance and overtime
// flags, adding the month's row; neither removes a month. The two screens, reserved to the HR
// department, open here to clerks without the flag (whose rights are the screens' alone) so that
// the rule of each screen shows. Nothing refused moves a row.
TEST_F(RolesTest, AClosingWritesOnlyTheFlagsItSets)
{
    const QString attendance = s_keepers.value(QStringLiteral("settlement"));
    const auto open = [&](bool opened) {
        s_admin->execute(opened ? QStringLiteral("DELETE FROM ZA160MS WHERE PROGRAM_ID IN ('QDI200', 'QBI080')")
                                : QStringLiteral("INSERT INTO ZA160MS (PROGRAM_ID) VALUES ('QDI200'), ('QBI080')"));
        setException(attendance, "QBI080", opened ? "Y" : nullptr);
        s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Clerk));
    };
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209111', '1', '1', '0')"));
    // A day of December 2091, approved by HR, for its attendance closing.
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) SELECT"
                                    " insa_work_month_end('209112'), '%1', '01', 'Y'")
                         .arg(Staff));
    open(true);
    const QStringList before = fingerprint({ QStringLiteral("QB080MS") });
    expectWrites({
        { Clerk, "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '209111'", "" },
        { Clerk, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "WORK_CLOS" },
        { Clerk, "UPDATE QB080MS SET PAYM_CLOS = '1', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "OT_CLOS" },
        { Clerk, "DELETE FROM QB080MS WHERE CLOS_MONT = '209111'", "refused" },
        { Clerk, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '0', '0', '1')",
            "refused" },
        { attendance,
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '1', '0', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'",
            "" },
        { attendance, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "" },
        { attendance, "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '209111'", "PAYM_CLOS" },
        { attendance, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '1', '0', '1')",
            "PAYM_CLOS" },
        { attendance, "DELETE FROM QB080MS WHERE CLOS_MONT = '209111'", "refused" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB080MS") }), before);
    open(false);
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT IN ('209111', '209112')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE = insa_work_month_end('209112')"));
}

// The tables that HR's programs write over every employee are written column by column, each
// program by its own columns: the pay clerk with the HR flag, whose rights hold one program of the
// table's writers at a time, changes that program's column and no other, to a value or to NULL.
// Nothing refused moves a row.
TEST_F(RolesTest, EachProgramWritesOnlyItsOwnColumnsOfTheTablesHrKeeps)
{
    // The values the fixture sets, as they were: table, columns, row.
    const QString person = QStringLiteral(" WHERE EMP_NO = '%1'").arg(Staff);
    const std::vector<std::pair<QString, QString>> set { { QStringLiteral("QA010MS"),
                                                             QStringLiteral("EMP_OFFICE_YN = 'N', EMP_LUNI_YN = 'N'") },
        { QStringLiteral("QD040MS"), QStringLiteral("PAY_HINS_AMT = 10, PAY_HINS_MONT = 10, PAY_HMND_CHLD_CNT = 1") } };
    QStringList restore;
    for (const auto &[table, values] : set) {
        QStringList columns;
        for (const QString &assignment : values.split(u','))
            columns << assignment.section(u'=', 0, 0).trimmed();
        QStringList olds;
        for (const QString &column : columns)
            olds << column + QStringLiteral(" = ")
                    + scalar(*s_admin,
                        QStringLiteral("SELECT COALESCE(quote_literal(%1), 'NULL') FROM %2").arg(column, table)
                            + person);
        restore << QStringLiteral("UPDATE %1 SET %2").arg(table, olds.join(QStringLiteral(", "))) + person;
        s_admin->execute(QStringLiteral("UPDATE %1 SET %2").arg(table, values) + person);
    }
    s_admin->execute(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_RET_AMT, RCAL_CALC_YN,"
                                    " RCAL_CLOSE_YN) VALUES ('%1', '2091-03-31', '1', 100, 'Y', 'N')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_ADD_PERS_CNT, CEXP_REMD_AMT) VALUES"
                                    " ('209103', 2, 100), ('209104', NULL, 100)"));
    // A regular pay run with results, over its month's closings.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                    " ('209103', '01', '2091-03-25', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209103', '01', '%1', 'N')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209103', '1', '1', '0')"));
    const QString retirement = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2091-03-31'").arg(Staff);
    const QString fund = QStringLiteral(" WHERE CEXP_YM = '209103'");
    const QString header = QStringLiteral(" WHERE PAY_YM = '209103' AND PAY_CODE = '01'");
    // An employee the personnel master has just added, without a pay base.
    const QString newcomer = QStringLiteral("77000099");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신입')").arg(newcomer));
    const auto change = [](const char *table, const char *values, const QString &where) {
        return QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(table), QLatin1String(values)) + where;
    };
    const struct
    {
        const char *program;
        const char *table;
        QString where;
        QString own; // a change of the program's own columns, which lands
        const char *other; // a column the program does not write
    } cases[] = {
        { "QEI080", "QE010MS", retirement, change("QE010MS", "RCAL_CLOSE_YN = 'Y'", retirement), "RCAL_RET_AMT" },
        { "QEI010", "QE010MS", retirement, change("QE010MS", "RCAL_RET_AMT = 5, RCAL_CALC_YN = 'N'", retirement),
            nullptr },
        { "QCI030", "QC050MS", fund, change("QC050MS", "CEXP_DEDU_ADD_PERS_CNT = 3", fund), "CEXP_REMD_AMT" },
        { "QDI140", "QC050MS", fund, change("QC050MS", "CEXP_REMD_AMT = 7, CEXP_TOT_AMT = NULL", fund),
            "CEXP_DEDU_ADD_PERS_CNT" },
        { "QDI140", "QD100MS", header, change("QD100MS", "PAY_REM = 'x', PAY_DATE = '2091-03-24'", header),
            "PAY_CLOSE_YN" },
        { "QDI200", "QD100MS", header, change("QD100MS", "PAY_CLOSE_YN = 'Y'", header), "PAY_DATE" },
        { "QDI090", "QA010MS", person,
            change("QA010MS", "EMP_LUNI_YN = 'Y', EMP_ACC_DEPT_CODE = EMP_ACC_DEPT_CODE", person), "EMP_OFFICE_YN" },
        { "QII260", "QA010MS", person, change("QA010MS", "EMP_OFFICE_YN = 'Y'", person), "EMP_LUNI_YN" },
        { "QDI090", "QD040MS", person, change("QD040MS", "PAY_HINS_AMT = 1, PAY_PW = NULL", person), "PAY_HINS_MONT" },
        { "QDI120", "QD040MS", person, change("QD040MS", "PAY_HINS_AMT = 1, PAY_HINS_MONT = NULL", person),
            "PAY_HMND_CHLD_CNT" },
        { "QEI150", "QD040MS", person, change("QD040MS", "PAY_HMND_CHLD_CNT = 2", person), "PAY_HINS_AMT" },
        // (Its pay base added with the new employee's master in the same save.)
        { "QAI010", "QD040MS", person,
            QStringLiteral("DO $b$ BEGIN INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신입'); INSERT INTO"
                           " QD040MS (EMP_NO, PAY_HINS_YN, PAY_EINS_YN, PAY_TAX_RATE) VALUES ('%1', 'N', 'N', '1');"
                           " END $b$")
                .arg(insa::personnel::NextEmpNo(*s_admin,
                    insa::personnel::EmpNoPrefix(
                        QStringLiteral("20") + scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"))))),
            "PAY_HMND_CHLD_CNT" },
    };
    const QStringList tables { QStringLiteral("QE010MS"), QStringLiteral("QC050MS"), QStringLiteral("QD100MS"),
        QStringLiteral("QA010MS"), QStringLiteral("QD040MS") };
    const QStringList before = fingerprint(tables);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const auto &c : cases) {
        // His rights hold this program alone of those that write the table.
        const QStringList others = [&] {
            db::Query q(*s_admin,
                QStringLiteral("SELECT DISTINCT p FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.programs) p"
                               " WHERE w.table_name = lower('%1') AND p <> '%2'")
                    .arg(QLatin1String(c.table), QLatin1String(c.program)));
            q.exec();
            QStringList programs;
            while (q.next())
                programs << q.str(0);
            return programs;
        }();
        for (const QString &p : others)
            setException(Clerk, p.toLatin1().constData(), "N");
        setException(Clerk, c.program, "Y");
        auto clerk = signIn(Clerk);
        const auto run = [&](const QString &sql) {
            db::Transaction tx(*clerk);
            const auto result = attempt(*clerk, sql);
            tx.rollback();
            return result;
        };
        const std::string at = std::string(c.program) + " on " + c.table;
        if (!c.own.isEmpty()) {
            const auto [error, rows] = run(c.own);
            EXPECT_TRUE(error.isEmpty() && (rows == 1 || c.own.startsWith(QLatin1String("DO"))))
                << at << ": " << c.own.toStdString() << " gave " << error.toStdString();
        }
        // A program that only adds rows of the table leaves him none to update.
        const bool updates = c.own.startsWith(QLatin1String("UPDATE"));
        // (A value in the column's format, so that the rights refuse it and not the format.)
        const QString value9 = QLatin1String(c.other).endsWith(QLatin1String("_DATE")) ? QStringLiteral("'2091-03-09'")
                                                                                       : QStringLiteral("'9'");
        if (c.other)
            for (const QString &value : { value9, QStringLiteral("NULL") }) {
                const QString sql
                    = QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(c.table), QLatin1String(c.other), value)
                    + c.where;
                const auto [error, rows] = run(sql);
                EXPECT_TRUE(updates ? error.contains(u"ORA-20981") : error.isEmpty() && rows == 0)
                    << at << ": " << sql.toStdString() << " gave " << error.toStdString() << ", " << rows << " rows";
            }
        clerk.reset();
        for (const QString &p : others)
            setException(Clerk, p.toLatin1().constData(), nullptr);
        setException(Clerk, c.program, nullptr);
    }
    // The pay run removes a month of the fund that HR has given no added count, and only such a one.
    expectWrites({ { Clerk, "DELETE FROM QC050MS WHERE CEXP_YM = '209104'", "" },
        { Clerk, "DELETE FROM QC050MS" + fund, "ORA-20985" } });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS") + retirement);
    s_admin->execute(QStringLiteral("DELETE FROM QC050MS WHERE CEXP_YM IN ('209103', '209104')"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS") + header);
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS") + header);
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209103'"));
    for (const QString &sql : std::as_const(restore))
        s_admin->execute(sql);
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(newcomer));
}

// The right over all departments widens whose rows a user's screens reach, not which columns they
// write: a member of the HR group whose rights hold the pay base (QDI090) alone of the personnel
// master's writers writes its columns of every employee, and no other column (a value set to NULL
// included), nor the flag of that right, nor adds or removes an employee; the refusal names the
// screen. HR's personnel master (QAI010) saves any column.
TEST_F(RolesTest, TheHrRightWritesThePersonnelMasterByItsScreensColumnsAlone)
{
    const QString payBase = QStringLiteral("77000061");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN)"
                                    " VALUES ('%1', '급여', '1200', 'Y')")
                         .arg(payBase));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('%1', '급여', 'Y', 'N')")
            .arg(payBase));
    setException(payBase, "QDI090", "Y");
    db::roles::setUserPassword(*s_admin, payBase, QStringLiteral("pay-base-pass"), false);
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(p, ',') FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                                 " WHERE p IN (SELECT unnest(programs) FROM insa_table_writers()"
                                 " WHERE table_name = 'qa010ms')"),
                  payBase),
        QStringLiteral("QDI090"));
    ASSERT_EQ(groupsOf(payBase), AllGroups.toStdString());
    const auto person = [](const char *set, const QString &emp) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'").arg(QLatin1String(set), emp);
    };
    const std::vector<std::pair<QString, const char *>> cases {
        { person("EMP_K_NAME = '가짜'", Staff), "(QDI090) 화면에서는 QA010MS의 EMP_K_NAME 항목을 저장할 수 없습니다" },
        { person("EMP_K_NAME = NULL", Staff), "(QDI090) 화면에서는 QA010MS의 EMP_K_NAME 항목을" },
        { person("EMP_AFF_YN = NULL", Team), "(QDI090) 화면에서는 QA010MS의 EMP_AFF_YN 항목을" },
        { person("EMP_AFF_YN = 'Y'", Staff), "(QJI060) 화면에서 인사부서만" },
        { person("EMP_AFF_YN = 'N'", Hr), "(QJI060) 화면에서 인사부서만" },
        { person("EMP_LUNI_YN = 'Y', EMP_K_NAME = EMP_K_NAME || '*'", Staff), "EMP_K_NAME 항목을" },
        { "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000062', '가짜')", "QA010MS 자료를 추가할 수 없습니다" },
        { "DELETE FROM QA010MS WHERE EMP_NO = '" + Staff + "'", "QA010MS 자료를 삭제할 수 없습니다" },
        // Its check boxes write Y or N.
        { person("EMP_LUNI_YN = 'X'", Staff),
            "값이 올바르지 않습니다(QA010MS.EMP_LUNI_YN: 'X', Y 또는 N만 저장됩니다)" },
        { person("EMP_NEWLUNI_YN = 'y', EMP_ACC_DEPT_CODE = '2100'", Hr),
            "값이 올바르지 않습니다(QA010MS.EMP_NEWLUNI_YN: 'y', Y 또는 N만 저장됩니다)" },
        // The pay base's own columns, of anyone.
        { person("EMP_LUNI_YN = 'Y', EMP_ACC_DEPT_CODE = '2100'", Staff), "" },
        { person("EMP_SAL_CLS_CODE = NULL, EMP_NEWLUNI_YN = NULL", Hr), "" },
    };
    std::vector<WriteCase> writes;
    for (const auto &[sql, expected] : cases)
        writes.push_back({ payBase, sql, expected });
    writes.push_back({ Hr, person("EMP_K_NAME = '조지호', EMP_WORK_CODE = '02', EMP_EMAIL = NULL", Staff), "" });
    const QStringList before = fingerprint({ QStringLiteral("QA010MS") });
    {
        std::map<QString, std::unique_ptr<db::Connection>> users;
        users[payBase] = signIn(payBase, QStringLiteral("pay-base-pass"));
        for (const WriteCase &w : writes) {
            auto &user = users[w.user];
            if (!user)
                user = signIn(w.user);
            db::Transaction tx(*user);
            const auto [error, rows] = attempt(*user, w.sql);
            tx.rollback();
            const std::string at = w.user.toStdString() + ": " + w.sql.toStdString();
            if (*w.expected)
                EXPECT_TRUE(error.contains(QString::fromUtf8(w.expected))) << at << " gave " << error.toStdString();
            else
                EXPECT_TRUE(error.isEmpty() && rows == 1) << at << " gave " << error.toStdString() << ", " << rows;
        }
    }
    EXPECT_EQ(fingerprint({ QStringLiteral("QA010MS") }), before);
    setException(payBase, "QDI090", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(payBase));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(payBase));
}

// The personnel master writes the columns of its page (QAI010) and no other: its clerk, who holds
// it without the right over all departments, sets neither the office key, which its own screen
// (QII260) switches for the HR department alone, nor the evaluation flag, which no screen writes;
// while his page's columns land.
TEST_F(RolesTest, ThePersonnelMasterWritesItsPagesColumnsAlone)
{
    // The personnel clerk with the demo's HR flag, by which he writes every employee's master.
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    const auto person = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '10190001'").arg(QLatin1String(set));
    };
    expectWritesKeep(
        {
            { personnel, person("EMP_OFFICE_YN = 'Y'"), "EMP_OFFICE_YN 항목을 저장할 수 없습니다" },
            { personnel, person("EMP_EVAL_YN = 'Y', EMP_HOBBY_CODE = '01'"), "EMP_EVAL_YN 항목을 저장할 수 없습니다" },
            { personnel, person("EMP_POS_CODE = '99'"), "발령을 확정할 때" },
            { personnel, person("EMP_HOBBY_CODE = '01', EMP_CAR_NO = '12가3456', EMP_WORK_CODE = '02'"), "one row" },
        },
        { QStringLiteral("QA010MS") });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
}

// The filings read the pay base and write none of it: the settlement clerk with the flag, whose
// rights hold the retirement and half-year filings (QEI080, QEI160) but not the year-end's
// dependants (QEI150, taken away here), neither sets another's pay password nor changes a pay base
// figure; given QEI150 back, its save of the dependants lands.
TEST_F(RolesTest, AFilingThatReadsThePayBaseWritesNoneOfIt)
{
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const auto setUp = [&](const char *flag, bool without) {
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'")
                             .arg(QLatin1String(flag), settlement));
        setException(settlement, "QEI150", without ? "N" : nullptr);
    };
    const QString filings = QStringLiteral("SELECT string_agg(p, ',' ORDER BY p) FROM unnest(insa_rights_programs("
                                           ":pEMP_NO)) p WHERE p IN ('QEI080', 'QEI150', 'QEI160')");
    const QStringList before = fingerprint({ QStringLiteral("QD040MS") });
    setUp("Y", true);
    EXPECT_EQ(scalar(*s_admin, filings, settlement), u"QEI080,QEI160");
    expectWrites({
        { settlement,
            "UPDATE QD040MS SET PAY_PW = (SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190003')"
            " WHERE EMP_NO = '10000002'",
            "permission denied" },
        { settlement, "UPDATE QD040MS SET PAY_HMND_CHLD_CNT = 5 WHERE EMP_NO = '10000002'", "permission denied" },
        { settlement, "DELETE FROM QD040MS WHERE EMP_NO = '10000002'", "permission denied" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QD040MS") }), before);
    setUp("Y", false);
    EXPECT_EQ(scalar(*s_admin, filings, settlement), u"QEI080,QEI150,QEI160");
    expectWrites({ { settlement,
        "UPDATE QD040MS SET PAY_HMND_CHLD_CNT = PAY_HMND_CHLD_CNT + 1 WHERE EMP_NO = '10000002'", "" } });
    setUp("N", false);
}

// A program counts only where its screen opens: the clerks whose rights hold screens reserved to the
// HR department (ZA160MS) but whose own posts lack the right over all departments write nothing of
// those programs' tables, and the flag given as the rights screen (QJI060) gives it opens them, and
// taken back closes them again; the flag opens no table of a program he does not hold. Nothing
// refused moves a row.
TEST_F(RolesTest, AProgramCountsOnlyWhereItsScreenOpens)
{
    const QString personnelClerk = QStringLiteral("10190033");
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const struct
    {
        QString user;
        const char *program; // the program reserved to HR in his rights that writes the table, if any
        QString sql;
    } cases[] = {
        // A concurrent post of division head over the company for the team leader.
        { personnelClerk, "QAI150",
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_DUTY_CODE,"
                           " ANN_AFF_DEPT_CODE) VALUES ('10000003', '2026121601', '2026-12-16', '18', '02', '14',"
                           " '0000')") },
        { personnelClerk, "QAI150",
            QStringLiteral("UPDATE QA140MS SET ANN_REM = 'x' WHERE EMP_NO = '10000003' AND ANN_FIX_DATE IS NULL") },
        { Clerk, "QDI340",
            QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209912', 10)") },
        // A leaver's retirement pay, through the settlement group.
        { settlementClerk, "QEI010",
            QStringLiteral("UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 10000000, RCAL_CALC_YN = 'N'") },
        // With the flag, still no other program's table: the orders are not the pay clerk's, nor the
        // withholding table the settlement clerk's.
        { Clerk, nullptr,
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_DUTY_CODE,"
                           " ANN_AFF_DEPT_CODE) VALUES ('10000003', '2026121699', '2026-12-16', '18', '14', '0000')") },
        { settlementClerk, nullptr, QStringLiteral("UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE true") },
        { settlementClerk, nullptr, QStringLiteral("DELETE FROM QC030MS") },
        // The pay results by the pay screens, which the flag opens to the pay clerk; the flag puts
        // the other clerks in the pay and labour groups, which lets them read the pay, not write it.
        { Clerk, "QDI210", QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT") },
        { settlementClerk, nullptr, QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT") },
        { personnelClerk, nullptr, QStringLiteral("UPDATE QG120MS SET U_IP = U_IP") },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS"), QStringLiteral("QB110MS"),
        QStringLiteral("QE010MS"), QStringLiteral("QH026MS"), QStringLiteral("QC030MS"), QStringLiteral("QD110MS"),
        QStringLiteral("QG120MS") };
    // An unconfirmed order, which the orders screen changes.
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE) VALUES"
                                    " ('10000003', '2091050101', '2091-05-01', '03', '01')"));
    const QStringList before = fingerprint(tables);
    const auto flag = [&](const QString &empNo, const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), empNo));
    };
    const auto holds = [&](const QString &empNo, const char *program) {
        return scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                                  " WHERE p = '%1'")
                       .arg(QLatin1String(program)),
                   empNo)
            == u"1";
    };
    for (const char *yn : { "N", "Y", "N" }) {
        const bool hr = *yn == 'Y';
        for (const auto &c : cases)
            flag(c.user, yn);
        for (const auto &c : cases) {
            const std::string at = c.user.toStdString() + " (" + yn + "): " + c.sql.toStdString();
            const bool opens = hr && c.program;
            if (c.program)
                EXPECT_EQ(holds(c.user, c.program), hr) << at;
            auto user = signIn(c.user);
            db::Transaction tx(*user);
            const auto [error, rows] = attempt(*user, c.sql);
            tx.rollback();
            if (opens)
                EXPECT_TRUE(error.isEmpty() && rows > 0) << at << " gave " << error.toStdString();
            else
                EXPECT_TRUE(error.contains(u"permission denied") || (error.isEmpty() && rows == 0))
                    << at << " gave " << error.toStdString() << ", " << rows << " rows";
        }
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'"));
    EXPECT_EQ(groupsOf(personnelClerk), "personnel");
    EXPECT_EQ(groupsOf(settlementClerk), "settlement");
}

// The added rest days of a pay month (QB110MS) are written as their screens write them: the added
// rest days' screen (QDI340) adds, changes (the month too) and removes them, the extra income's
// worksheet import (QDI260) only adds them (no row of them is his to change); the month in its one
// format and the days given and whole, whoever writes them.
TEST_F(RolesTest, TheAddedRestDaysAreWrittenAsTheirScreensWriteThem)
{
    s_admin->execute(
        QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209101', 2)"));
    const QString row = QStringLiteral(" WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'");
    const QString add
        = QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209102', 1)");
    const auto holds = [] {
        return scalar(*s_admin,
            QStringLiteral("SELECT string_agg(p, ',' ORDER BY p) FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                           " WHERE p IN ('QDI260', 'QDI340')"),
            Hr);
    };
    ASSERT_EQ(holds(), QStringLiteral("QDI260,QDI340"));
    expectWrites({
        { Hr, add, "" },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 3, WORK_MONT = '209102'" + row, "" },
        { Hr, "DELETE FROM QB110MS" + row, "" },
        { Hr, "UPDATE QB110MS SET WORK_MONT = '2091-2'" + row,
            "날짜 형식이 올바르지 않습니다(QB110MS.WORK_MONT: '2091-2', YYYYMM만 저장됩니다)" },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 1.5" + row, "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = NULL" + row, "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = -1" + row, "" },
    });
    setException(Hr, "QDI340", "N");
    EXPECT_EQ(holds(), QStringLiteral("QDI260"));
    const QStringList before = fingerprint({ QStringLiteral("QB110MS") });
    expectWrites({
        { Hr, add, "" },
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209103', 0.5)",
            "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 3" + row, "no row" },
        { Hr, "UPDATE QB110MS SET WORK_MONT = '209102'" + row, "no row" },
        { Hr, "DELETE FROM QB110MS" + row, "QB110MS 자료를 삭제할 수 없습니다" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB110MS") }), before);
    setException(Hr, "QDI340", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB110MS") + row);
}

// HR goes by the same screens' rules as everyone, only over every department and approval level:
// its closed months, its frozen rows and its columns hold for the HR user, for a clerk whom the
// HR flag gives the pay run and for the counters.
TEST_F(RolesTest, HrWritesWithinItsScreensRules)
{
    const QString settlementClerk = s_keepers.value(QStringLiteral("settlement"));
    const QString emp = QStringLiteral("10190001");
    // The month of 2093-03-02 closed; today and the two days before open (the day entry takes no day
    // after today). The day entry rows: of the closed month; open, approved by the team, approved
    // by HR (the demo's of those days kept aside); an overtime application in the closed month; a
    // leave balance.
    const QString closed = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2093-03-02')"));
    closeMonth({ "QB080MS" }, closed);
    const QString open = dayFrom(0), teamApproved = dayFrom(-1), hrApproved = dayFrom(-2);
    const QString empDays
        = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3', '%4')").arg(emp, open, teamApproved, hrApproved);
    keepAside("QB040MS", empDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(empDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, TEAM_APPR_YN,"
                                    " AFF_APPR_YN) VALUES ('2093-03-02', '%1', '01', '0900', 'N', 'N'),"
                                    " ('%2', '%1', '01', '0900', 'N', 'N'),"
                                    " ('%3', '%1', '01', '0900', 'Y', 'N'),"
                                    " ('%4', '%1', '01', '0900', 'Y', 'Y')")
                         .arg(emp, open, teamApproved, hrApproved));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2093-03-02', '%1', '1800', '2000', 2)")
                         .arg(emp));
    // The balances of four months, each paid out by the runs of the month before: April's regular
    // pay open, June's closed, July's none, August's regular pay closed and its accumulated rest's
    // run open.
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, R_MONT_HOLI, R_ACCU_HOLI)"
                                    " SELECT M, '%1', 1, 1, 1 FROM unnest('{209305,209307,209308,209309}'::text[]) M")
                         .arg(emp));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209304', '01', 'N'),"
                                    " ('209306', '01', 'Y'), ('209308', '01', 'Y'), ('209308', '05', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('TST', 'H', 7),"
                                    " ('YCAL', '2093', 7)"));
    const auto day = [&](const QString &date, const char *change) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE WORK_DATE = '%2' AND EMP_NO = '%3'")
            .arg(QLatin1String(change), date, emp);
    };
    const auto balance = [&](const char *change, const char *month = "209305") {
        return QStringLiteral("UPDATE QB100MS SET %1 WHERE WORK_MONT = '%3' AND EMP_NO = '%2'")
            .arg(QLatin1String(change), emp, QLatin1String(month));
    };
    const auto flag = [&](const char *yn) {
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO IN ('%2', '%3')")
                             .arg(QLatin1String(yn), Clerk, settlementClerk));
    };
    flag("Y");
    const QStringList balances = fingerprint({ QStringLiteral("QB100MS") });
    expectWrites({
        // The day entry: an open day, a day the team approved; not the closed month nor a day HR
        // approved.
        { Hr, day(open, "ATTE_TIME = '0700'"), "" },
        { Hr, day(teamApproved, "ATTE_TIME = '0700'"), "" },
        { Hr, day(hrApproved, "ATTE_TIME = '0700'"), "ORA-20985" },
        { Hr, day(QStringLiteral("2093-03-02"), "ATTE_TIME = '0700'"), "근태 마감이 완료되었으므로" },
        { Hr, "DELETE FROM QB040MS WHERE WORK_DATE = '2093-03-02'", "ORA-20985" },
        { Hr, "UPDATE QB060MS SET BIGO = 'x' WHERE WORK_DATE = '2093-03-02'", "ORA-20985" },
        // One screen takes the change whole: the day entry writes no approval.
        { Hr, day(open, "ATTE_TIME = '0700', AFF_APPR_YN = 'Y'"), "ORA-20981" },
        // The pay run's four columns of the balances and nothing else, while a run of the month
        // before that pays leave is open.
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI - 1, P_MONT_HOLI = 1"), "" },
        { Clerk, balance("R_ACCU_HOLI = 0, P_ACCU_HOLI = 1", "209309"), "" },
        // Days only moved between the remaining and the paid ones, none emptied.
        { Clerk, balance("R_ACCU_HOLI = 30"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_MONT_HOLI = 0, P_MONT_HOLI = 2"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_ACCU_HOLI = NULL, P_ACCU_HOLI = 1"), "그 합은 바뀌지 않습니다" },
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI - 1, P_MONT_HOLI = 1", "209307"),
            "[2093-06] 의 [급여] 마감이 완료되었으므로, 정산 할수 없습니다." },
        { Clerk, balance("P_ACCU_HOLI = NULL", "209307"), "[2093-06] 의 [급여] 마감이 완료되었으므로" },
        { Clerk, balance("R_MONT_HOLI = R_MONT_HOLI + 3", "209308"),
            "[2093-07] 의 [급여] 급상여 자료가 등록되지 않았습니다." },
        { Clerk, balance("WEEK_HOLI = 99"), "ORA-20981" },
        { Clerk, balance("ACCU_HOLI = 99, R_ACCU_HOLI = 99"), "ORA-20981" },
        { Clerk, "DELETE FROM QB100MS WHERE WORK_MONT = '209305'", "ORA-20981" },
        { Clerk, "INSERT INTO QB100MS (EMP_NO, WORK_MONT, WEEK_HOLI) VALUES ('" + emp + "', '209306', 50)",
            "ORA-20981" },
        // The counters move on by one, whoever draws them, and only by a screen drawing their kind.
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'TST'", "refused" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'TST'", "refused" },
        { Hr, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'TST'", "refused" },
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = 0 WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093'",
            "ORA-20984" },
        { settlementClerk, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093'",
            "" },
        { Hr, "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1693', 5)", "ORA-20984" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB100MS") }), balances);
    flag("N");
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2093-%' OR (") + empDays + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closed));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'TST' OR (SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2093')"));
}

// The right over all departments puts a clerk in every group, yet he writes the rights, the users,
// the personnel master, the codes, the labourers' notices and others' year-end rows only while his
// rights hold a program that writes the table: each statement is refused to the pay clerk with the
// right, and lands once that program is added to his rights (none writes the rights tables).
TEST_F(RolesTest, TheHrRightWritesATableOnlyThroughAProgramThatWritesIt)
{
    const struct
    {
        const char *program; // the program that writes the table, if any
        QString sql;
        bool holderWrites = true; // whether the statement is one that the program's screen makes
    } cases[] = {
        { nullptr,
            QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                           " 'QAI150', 'Y')")
                .arg(Clerk) },
        { nullptr,
            QStringLiteral(
                "INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES ('INSA', 'PAY', 'QJI060')") },
        { nullptr, QStringLiteral("UPDATE ZA130MS SET PROJECT_LEVEL = 'HR' WHERE EMP_NO = '%1'").arg(Clerk) },
        { nullptr, QStringLiteral("DELETE FROM ZA050MS") },
        { nullptr, QStringLiteral("DELETE FROM ZA140MS") },
        { nullptr, QStringLiteral("DELETE FROM ZX020MS") },
        { nullptr, QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(Hr) },
        { nullptr, QStringLiteral("UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI010",
            QStringLiteral("UPDATE ZA010MS SET EMP_NAME = (SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = '%1')"
                           " WHERE EMP_NO = '%1'")
                .arg(Hr) },
        { "QJI060", QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI010", QStringLiteral("DELETE FROM QA020MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG180MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG190MS") },
        { "QGI240", QStringLiteral("DELETE FROM QG210MS") },
        // Others' year-end rows: the monthly pay, the donations.
        { "QEI120", QStringLiteral("DELETE FROM QE021DT WHERE EMP_NO = '%1'").arg(Staff) },
        { "QEI111", QStringLiteral("UPDATE QE021MS SET U_IP = 'x' WHERE EMP_NO <> '%1'").arg(Clerk) },
        // The codes, calendars and labour figures that no screen writes.
        { nullptr, QStringLiteral("INSERT INTO VA020MS (ACCT_CODE) VALUES ('X1')") },
        { nullptr, QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO) VALUES ('000000', 1)") },
        { nullptr, QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ_NO) VALUES ('000000', 1)") },
        { nullptr, QStringLiteral("DELETE FROM ZX900DT") },
        { nullptr, QStringLiteral("DELETE FROM QB024MS") },
        { nullptr, QStringLiteral("DELETE FROM QG920MS") },
        { nullptr, QStringLiteral("DELETE FROM QG130MS") },
        { nullptr, QStringLiteral("DELETE FROM QG200MS") },
        { nullptr, QStringLiteral("INSERT INTO QG010MS_2019 (LAB_NO) VALUES ('X0000001')") },
        // An employee's photo and lists: the personnel master, and the orders' removal of a hire.
        { "QAI010", QStringLiteral("INSERT INTO QA010DT (EMP_NO) VALUES ('%1')").arg(Staff) },
        { "QAI010", QStringLiteral("INSERT INTO QA030MS (EMP_NO, SCHS_GRA_YM) VALUES ('%1', '201002')").arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA040MS (EMP_NO, CARE_ENT_DATE) VALUES ('%1', '2001-03-02')").arg(Staff) },
        { "QAI010", QStringLiteral("INSERT INTO QA050MS (EMP_NO, LICE_SEQ_NO) VALUES ('%1', 1)").arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA070MS (EMP_NO, AWRD_DATE, AWRD_CODE) VALUES ('%1', '2020-01-02', '01')")
                .arg(Staff) },
        { "QAI010",
            QStringLiteral("INSERT INTO QA110MS (EMP_NO, TRIP_BGN_DATE) VALUES ('%1', '2020-01-02')").arg(Staff) },
        { "QAI150", QStringLiteral("DELETE FROM QA120MS WHERE EMP_NO = '%1'").arg(Staff) },
        { "QAI170", QStringLiteral("UPDATE QA210MS SET U_IP = 'x'") },
        { "QAI210", QStringLiteral("DELETE FROM QA220MS") },
        // Others' gondola tickets (a coupon at a time, as the screen cancels them), the facility
        // counts, others' SMS templates (removed, not changed).
        { "QII370",
            QStringLiteral("DELETE FROM BB050MS WHERE RF_NUMBER = (SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO <>"
                           " '%1')")
                .arg(Clerk) },
        { "QII350", QStringLiteral("UPDATE QI300MS SET LIFT_CNT = 9") },
        // (Others' templates of the employees' SMS screen's own kinds.)
        { "QMS010",
            QStringLiteral("DELETE FROM QM010MS WHERE U_EMP_NO <> '%1' AND MSG_TITLE IN ('Q01', 'Q02', 'Q03', 'Q04')")
                .arg(Clerk) },
        { "QMS010", QStringLiteral("UPDATE QM010MS SET MSG_MEMO = 'x' WHERE U_EMP_NO <> '%1'").arg(Clerk), false },
        // A labourer's careers, licences, family, schooling and languages.
        { "QGI010", QStringLiteral("UPDATE QG012DT SET U_IP = 'x'") },
        { "QGI030", QStringLiteral("INSERT INTO QG013DT (LAB_NO, SEQ_NO) SELECT MIN(LAB_NO), 99 FROM QG010MS") },
        { "QGI035", QStringLiteral("DELETE FROM QG015DT") },
        { "QGI010", QStringLiteral("UPDATE QG016DT SET U_IP = 'x'") },
        { "QGI010", QStringLiteral("INSERT INTO QG017DT (LAB_NO, SEQ_NO) SELECT MIN(LAB_NO), 99 FROM QG010MS") },
    };
    // A union post to remove, as the orders remove a cancelled hire's.
    s_admin->execute(
        QStringLiteral("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE) VALUES ('%1', '2020-01-02')").arg(Staff));
    // The tables tried, each of which has a row to change or remove.
    static const QRegularExpression target(QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) (\\w+)"));
    QStringList tables;
    for (const auto &c : cases) {
        const QRegularExpressionMatch m = target.match(c.sql);
        ASSERT_TRUE(m.hasMatch()) << c.sql.toStdString();
        if (!tables.contains(m.captured(2)))
            tables << m.captured(2);
        if (m.captured(1) != QLatin1String("INSERT INTO"))
            ASSERT_NE(
                scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.captured(2))), QStringLiteral("0"))
                << m.captured(2).toStdString() << " has no row to try";
    }
    const QStringList before = fingerprint(tables);
    const auto give = [&](const char *program, bool given) { giveProgram(Clerk, QLatin1String(program), given); };
    const auto run = [&](const QString &sql) {
        auto user = signIn(Clerk);
        db::Transaction tx(*user);
        const auto result = attempt(*user, sql);
        tx.rollback();
        return result;
    };
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const auto &c : cases) {
        const std::string at = c.sql.toStdString();
        if (c.program)
            ASSERT_EQ(scalar(*s_admin,
                          QStringLiteral("SELECT COUNT(*) FROM unnest(insa_rights_programs(:pEMP_NO)) p WHERE p = '%1'")
                              .arg(QLatin1String(c.program)),
                          Clerk),
                QStringLiteral("0"))
                << at << ": the clerk holds " << c.program;
        const auto [refusal, none] = run(c.sql);
        EXPECT_TRUE(!refusal.isEmpty() || none == 0) << at << " ran on " << none << " rows";
        if (!c.program)
            continue;
        give(c.program, true);
        const auto [error, rows] = run(c.sql);
        give(c.program, false);
        if (c.holderWrites)
            EXPECT_TRUE(error.isEmpty() && rows > 0) << at << " with " << c.program << " gave " << error.toStdString();
        else
            EXPECT_TRUE(!error.isEmpty() || rows == 0) << at << " with " << c.program << " ran on " << rows << " rows";
    }
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA120MS WHERE EMP_NO = '%1'").arg(Staff));
}

// docs/operations.md lists the programs that bring each group: for every program of the menus the
// list and the database's rule agree.
TEST_F(RolesTest, TheOperationsGuideListsTheProgramsOfEachGroup)
{
    QFile guide(QDir(QStringLiteral(INSA_SEED_DIR)).filePath(QStringLiteral("../../docs/operations.md")));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly | QIODevice::Text));
    const QRegularExpression row(QStringLiteral("^\\| `grp_(labour|settlement|facilities|personnel)` \\|(.*)\\|\\s*$"));
    const QRegularExpression id(QStringLiteral("`([A-Z0-9]+)(…?)`"));
    std::map<QString, QString> exact; // program id: group
    std::map<QString, QString> prefixes; // "QK": group
    for (const QString &line : QString::fromUtf8(guide.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch())
            continue;
        for (const QRegularExpressionMatch &p : id.globalMatch(m.captured(2)))
            (p.captured(2).isEmpty() ? exact : prefixes)[p.captured(1)] = m.captured(1);
    }
    ASSERT_FALSE(exact.empty());
    db::Query programs(*s_admin,
        QStringLiteral("SELECT DISTINCT PROGRAM_ID, COALESCE(insa_program_group(PROGRAM_ID), '') FROM ZA050MS"
                       " ORDER BY PROGRAM_ID"));
    programs.exec();
    int grouped = 0;
    while (programs.next()) {
        const QString program = programs.str(0);
        QString listed;
        if (const auto at = exact.find(program); at != exact.end())
            listed = at->second;
        for (const auto &[prefix, group] : prefixes)
            if (program.startsWith(prefix))
                listed = group;
        EXPECT_EQ(listed, programs.str(1)) << program.toStdString();
        grouped += listed.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(grouped, int(exact.size()));
}

// The rights tables and the flags that put a user in every group are the HR group's to change:
// no other user gives himself a group.
TEST_F(RolesTest, OnlyHrChangesWhatDecidesTheGroups)
{
    const struct
    {
        QString user;
        const char *sql;
        const char *refusal; // "" where it runs, "no row" where the row rules leave him none of its rows
    } cases[] = {
        { Team, "INSERT INTO ZA150MS VALUES ('10000003', 'INSA', 'QGI120', 'Y')", "permission denied" },
        { Team, "UPDATE ZA130MS SET PROJECT_LEVEL = 'ADMIN' WHERE EMP_NO = '10000003'", "permission denied" },
        { Team, "INSERT INTO ZA140MS VALUES ('INSA', 'TEAM', 'QGI060')", "permission denied" },
        { Staff, "DELETE FROM ZA050MS WHERE 1 = 0", "permission denied" },
        { Team, "SELECT COUNT(*) FROM ZA150MS", "" },
        { Team, "UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE ZA010MS SET ADMIN_YN = 'Y' WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000031', 'x', 'Y', 'Y')",
            "permission denied" },
        { s_keepers.value(QStringLiteral("labour")),
            "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000031', 'x', 'Y', 'Y')",
            "ORA-20964" },
        { Team, "UPDATE ZA010MS SET EMP_NO = '77000032' WHERE EMP_NO = '10000001'", "permission denied" },
        { Team, "UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000002'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_RET_DATE = '2026-01-01' WHERE EMP_NO = '10000002'", "no row" },
        // Nor does he hold another's row by a change of nothing, no screen of his writing the table.
        { Team, "UPDATE ZA010MS SET EMP_NAME = EMP_NAME, USE_YN = USE_YN WHERE EMP_NO = '10000001'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '10000002'", "no row" },
        { Hr, "UPDATE ZA150MS SET ADD_YN = ADD_YN WHERE EMP_NO = '10000002'", "permission denied" },
        { Hr, "UPDATE QA010MS SET EMP_AFF_YN = EMP_AFF_YN WHERE EMP_NO = '10000003'", "" },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.user];
        if (!user)
            user = signIn(c.user);
        QString error;
        int rows = 0;
        {
            db::Transaction undone(*user);
            std::tie(error, rows) = attempt(*user, QString::fromLatin1(c.sql));
        }
        if (qstrcmp(c.refusal, "no row") == 0)
            EXPECT_TRUE(error.isEmpty() && rows == 0)
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString() << ", " << rows;
        else if (*c.refusal == 0)
            EXPECT_EQ(error, QString()) << c.user.toStdString() << ": " << c.sql;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal)))
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString();
    }
    EXPECT_EQ(groupsOf(Team), "");
}

// The program's users are the user administration's: no user locks a user out, renames him or
// removes him, his own row included, HR neither; the labourer records write their labourers' logins
// under a user with the right to them, the personnel master an employee's name as it saved it.
TEST_F(RolesTest, OnlyTheirKeepersWriteTheProgramsUsers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString personnel = s_keepers.value(QStringLiteral("settlement"));
    // A labourer number that is also an employee's, and the personnel master for one keeper.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO) VALUES ('10000003')"));
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1',"
                                    " 'INSA', 'QAI010', 'Y')")
                         .arg(personnel));
    const auto state = [] {
        return scalar(*s_admin,
                   QStringLiteral("SELECT string_agg(EMP_NO || ':' || COALESCE(EMP_NAME, '') || ':' || USE_YN, ' '"
                                  " ORDER BY EMP_NO) FROM ZA010MS"))
            + QLatin1Char('|')
            + scalar(*s_admin,
                QStringLiteral("SELECT string_agg(rolname || ':' || rolcanlogin, ' ' ORDER BY rolname) FROM pg_roles"
                               " WHERE starts_with(rolname, :pEMP_NO)"),
                prefix());
    };
    const QString before = state();
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE ZA010MS SET EMP_NO = '77000041' WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "DELETE FROM ZA010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { Staff, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "permission denied" },
        { Staff, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '16240002'", "no row" },
        { Team, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE ZA010MS SET PASSWORD_HASH = NULL WHERE EMP_NO = '10000003'", "permission denied" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10190001'", "no row" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "no row" },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO IN (SELECT EMP_NO FROM QA010MS)", "no row" },
        { labour, "DELETE FROM ZA010MS WHERE EMP_NO = '10190001'", "ORA-20965" },
        { labour, "UPDATE ZA010MS SET EMP_NO = '16249999' WHERE EMP_NO = '16240002'", "ORA-20965" },
        { labour, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "ORA-20965" },
        { personnel, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10000003'", "ORA-20965" },
        { personnel, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '16240002'", "no row" },
        { personnel, "DELETE FROM ZA010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { personnel, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10190001'", "ORA-20965" },
        // HR's personnel master and labourer screens write no more of them than anyone's.
        { Hr, "UPDATE ZA010MS SET EMP_NO = '77000041' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET USE_YN = 'N' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET PASSWORD_HASH = 'x' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "UPDATE ZA010MS SET EMP_NAME = '가짜' WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "DELETE FROM ZA010MS WHERE EMP_NO = '10190001'", "ORA-20965" },
        { Hr, "DELETE FROM ZA010MS WHERE EMP_NO = '10000001'", "ORA-20964" },
        { Hr, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000041', 'x', 'Y', 'N')",
            "ORA-20965" },
        // A change of nothing, as anyone's, of a row he does not write.
        { Staff, "UPDATE ZA010MS SET USE_YN = USE_YN", "no row" },
        { labour, "UPDATE ZA010MS SET EMP_NAME = EMP_NAME WHERE EMP_NO = '10190001'", "no row" },
    };
    expectRefused(refused);
    EXPECT_EQ(state(), before);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '10000003'"));
    EXPECT_NO_THROW(signIn(Team));

    const auto login = [&](const QString &empNo) {
        return scalar(*s_admin,
            QStringLiteral("SELECT Z.EMP_NAME || ':' || Z.USE_YN || ':' || R.rolcanlogin FROM ZA010MS Z, pg_roles R"
                           " WHERE Z.EMP_NO = :pEMP_NO AND R.rolname = insa_role_prefix() || Z.EMP_NO"),
            empNo)
            .toStdString();
    };
    // The labourer records of a keeper: a new labourer's login, his leaving and return, his removal.
    {
        auto keeper = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        db::Transaction added(*keeper);
        const QString fresh = procs::nextAdminNo(*keeper, QStringLiteral("QL"),
            scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)")), labour, writer.ip);
        keeper->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('%1', '신입')").arg(fresh));
        added.commit();
        const auto ended = [&](const char *end) {
            keeper->execute(QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = %1 WHERE LAB_NO = '%2'")
                                .arg(QLatin1String(end), fresh));
        };
        // Only as the records write it: his name there, in use as his contract end gives, and no
        // password of the keeper's, plain or hashed (one of his own choosing would sign him in as
        // the labourer wherever the launcher checks the hash).
        const auto refusedNow = [&](const QString &sql) {
            EXPECT_TRUE(attempt(*keeper, sql).first.contains(QStringLiteral("ORA-20965"))) << sql.toStdString();
        };
        const QString chosen
            = QLatin1Char('\'') + security::hashPassword(QStringLiteral("keeper-chose"), 1000) + QLatin1Char('\'');
        const QString inserts[] = {
            QStringLiteral("'아무개', NULL, NULL, 'Y'"),
            QStringLiteral("'신입', 'plain-secret', NULL, 'Y'"),
            QStringLiteral("'신입', NULL, %1, 'Y'").arg(chosen),
            QStringLiteral("'신입', NULL, '%1', 'Y'").arg(security::hashPassword(fresh, 1000)),
            QStringLiteral("'신입', NULL, '', 'Y'"),
            QStringLiteral("'신입', NULL, NULL, 'N'"),
        };
        for (const QString &values : inserts)
            refusedNow(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE, PASSWORD_HASH, USE_YN,"
                                      " ADMIN_YN) VALUES ('%1', %2, 'N')")
                           .arg(fresh, values));
        // The records' save: his login without a password, whatever hash was made ahead for it; his
        // role signs in with none until the administration gives it its first.
        labour::InsertLabLogin(*keeper, fresh, QStringLiteral("신입"), writer, chosen.mid(1, chosen.size() - 2));
        EXPECT_EQ(login(fresh), "신입:Y:true");
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT COALESCE(PASSWORD_CODE, '-') || COALESCE(PASSWORD_HASH, '-') FROM ZA010MS"
                                     " WHERE EMP_NO = :pEMP_NO"),
                      fresh),
            QStringLiteral("--"));
        for (const QString &password : { fresh, QStringLiteral("keeper-chose") })
            EXPECT_THROW(signIn(fresh, password), db::DbError) << password.toStdString();
        ended("'2020-01-31'");
        refusedNow(QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '신입' WHERE EMP_NO = '%1'").arg(fresh));
        labour::UpdateLabLogin(*keeper, fresh, QStringLiteral("신입"), QStringLiteral("2020-01-31"), writer);
        EXPECT_EQ(login(fresh), "신입:N:false");
        // A leaver's login switched back on.
        refusedNow(QStringLiteral("UPDATE ZA010MS SET USE_YN = 'Y' WHERE EMP_NO = '%1'").arg(fresh));
        EXPECT_EQ(login(fresh), "신입:N:false");
        ended("NULL");
        labour::UpdateLabLogin(*keeper, fresh, QStringLiteral("신입"), QString(), writer);
        EXPECT_EQ(login(fresh), "신입:Y:true");
        labour::DeleteLabourer(*keeper, fresh);
        EXPECT_EQ(login(fresh), "");
        EXPECT_EQ(
            scalar(*s_admin, QStringLiteral("SELECT CAST(rolcanlogin AS text) FROM pg_roles WHERE rolname = :pEMP_NO"),
                roleOf(fresh)),
            QStringLiteral("false"));
    }
    // The personnel master's new name of an employee, the one it has just saved there.
    {
        const QString name
            = scalar(*s_admin, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '새이름' WHERE EMP_NO = '%1'").arg(Staff));
        auto user = signIn(personnel);
        user->execute(QStringLiteral(
            "UPDATE ZA010MS SET EMP_NAME = '새이름', U_EMP_NO = '%1', U_IP = '10.0.0.1' WHERE EMP_NO = '%2'")
                          .arg(personnel, Staff));
        EXPECT_EQ(login(Staff), "새이름:Y:true");
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '%1' WHERE EMP_NO = '%2'").arg(name, Staff));
        s_admin->execute(QStringLiteral("UPDATE ZA010MS SET EMP_NAME = '조지호' WHERE EMP_NO = '10190001'"));
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(personnel));
}

// The personnel master is HR's: another user changes no employee's row, his own only in the
// contact details that the personnel master leaves him (its save writes the whole page back), an
// attendance keeper the accounting department of his section's employees; HR everything.
TEST_F(RolesTest, OnlyHrWritesThePersonnelMasterBeyondOwnContacts)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // The key rights screen (QII260) and the rights screen (QJI060) switch their flags for the HR
    // department alone: the welfare keeper, whose rights hold the former, reaches no row with it.
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    ASSERT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT CASE WHEN 'QII260' = ANY (insa_rights_programs(:pEMP_NO)) THEN 'Y' END"), welfare),
        QStringLiteral("Y"));
    // The personnel master for the employee, the accounting departments for the team leader as his
    // section's attendance keeper (department 2200, section 2000; HR's department 1100 is outside).
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                                    " 'QAI010', 'Y'), ('%2', 'INSA', 'QAI250', 'Y')")
                         .arg(Staff, Team));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Team));
    const auto state = [] {
        return scalar(
            *s_admin, QStringLiteral("SELECT md5(string_agg(CAST(Q AS text), ' ' ORDER BY EMP_NO)) FROM QA010MS Q"));
    };
    const QString before = state();
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03('x@y.example') WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('010-0000-0000') WHERE EMP_NO <> '10190001'",
            "no row" },
        { Staff, "UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '1100' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_WORK_CODE = '02' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_K_NAME = '가짜', EMP_EMAIL = EMP_EMAIL WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03('0000000000000') WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_ENT_DATE = '2010-01-01' WHERE EMP_NO = '10190001'", "ORA-20966" },
        // Users outside HR only update employees: the grant itself refuses the rest.
        { Staff, "DELETE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000051', '가짜')", "permission denied" },
        { Team, "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03('x@y.example') WHERE EMP_NO = '10000003'", "ORA-20966" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10000002'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_AFF_DEPT_CODE = '1100'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2400', EMP_DUTY_CODE = '01' WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { labour, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10190001'", "no row" },
        { labour, "UPDATE QA010MS SET EMP_PHONE_NO = NULL", "no row" },
        // Another's row is judged by every value as it is written (NULL, '' and 'N' apart), and a
        // change of nothing like any change.
        { Staff,
            "UPDATE QA010MS SET EMP_EXEPT_YN = NULL, EMP_PAY_YN = NULL, EMP_GATE_YN = NULL WHERE EMP_NO <> '10190001'",
            "no row" },
        { Staff, "UPDATE QA010MS SET EMP_JOB = COALESCE(EMP_JOB, '') WHERE EMP_NO = '10000002'", "no row" },
        { Staff, "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_EXEPT_YN = COALESCE(EMP_EXEPT_YN, 'N') WHERE EMP_NO = '10000002'", "no row" },
        { labour, "UPDATE QA010MS SET U_IP = U_IP", "no row" },
        { welfare, "UPDATE QA010MS SET EMP_OFFICE_YN = 'Y', U_EMP_NO = '10190004' WHERE EMP_NO = '10190001'",
            "no row" },
        { welfare, "UPDATE QA010MS SET EMP_OFFICE_YN = 'N' WHERE EMP_NO = '10190004'", "no row" },
        { welfare, "UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10190001'", "no row" },
    };
    expectRefused(refused);
    EXPECT_EQ(state(), before);

    // Each path in a transaction that is undone, read back by its user.
    const auto row = [](db::Connection &c, const char *columns, const QString &empNo) {
        return scalar(
            c, QStringLiteral("SELECT %1 FROM QA010MS WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(columns)), empNo)
            .toStdString();
    };
    // The employee saves his page as the personnel master does: every column back, the locked ones
    // as read (an unset flag as 'N', no text as ''), new contact details.
    {
        auto user = signIn(Staff);
        db::Transaction undone(*user);
        user->execute(QStringLiteral(
            "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME, EMP_SOC_ID = FN_ZA010MS_03(FN_ZA010MS_04(EMP_SOC_ID)),"
            " EMP_WORK_YN = COALESCE(EMP_WORK_YN, 'N'), EMP_GATE_YN = COALESCE(EMP_GATE_YN, 'N'),"
            " EMP_JOB = COALESCE(EMP_JOB, ''), EMP_MIL_NO = COALESCE(EMP_MIL_NO, ''),"
            " EMP_EMAIL = FN_ZA010MS_03('new@harin-resort.example'), EMP_MOBIL_NO = FN_ZA010MS_03('010-1111-2222'),"
            " EMP_ZIP = '25400', EMP_ADDR1 = FN_ZA010MS_10('강원특별자치도 강릉시'), EMP_ADDR2 = "
            "FN_ZA010MS_10('1번길'),"
            " EMP_WORK_GRP_CODE = '99', U_EMP_NO = '10190001', U_IP = '10.0.0.1' WHERE EMP_NO = '10190001'"));
        EXPECT_EQ(row(*user, "FN_ZA010MS_04(EMP_EMAIL) || ' ' || EMP_ZIP || ' ' || U_IP", Staff),
            "new@harin-resort.example 25400 10.0.0.1");
        // The values the page wrote back in another form keep the stored one.
        const std::string stored = row(*s_admin,
            "COALESCE(EMP_WORK_YN, '-') || COALESCE(EMP_GATE_YN, '-') || COALESCE(EMP_JOB, '-') || "
            "COALESCE(EMP_MIL_NO, '-')",
            Staff);
        user->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = COALESCE(EMP_WORK_YN, 'N'), EMP_JOB = COALESCE("
                           "EMP_JOB, ''), EMP_GATE_YN = NULLIF(EMP_GATE_YN, 'N'), EMP_MIL_NO = NULLIF(EMP_MIL_NO, '')"
                           " WHERE EMP_NO = '10190001'"));
        EXPECT_EQ(row(*user,
                      "COALESCE(EMP_WORK_YN, '-') || COALESCE(EMP_GATE_YN, '-') || COALESCE(EMP_JOB, '-') || "
                      "COALESCE(EMP_MIL_NO, '-')",
                      Staff),
            stored);
    }
    // The attendance keeper moves an employee of his section to another accounting department.
    {
        auto user = signIn(Team);
        db::Transaction undone(*user);
        user->execute(QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2400', U_EMP_NO = '10000003'"
                                     " WHERE EMP_NO = '10190001'"));
        EXPECT_EQ(row(*user, "EMP_ACC_DEPT_CODE", Staff), "2400");
    }
    // HR changes any column of the page, makes and removes an employee.
    {
        auto hr = signIn(Hr);
        db::Transaction undone(*hr);
        hr->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_CODE = '02', EMP_ACC_DEPT_CODE = '2200',"
                                   " EMP_K_NAME = '조지호' WHERE EMP_NO = '10190001'"));
        // The new employee under the next number of the year, as the screen numbers him.
        const QString fresh = insa::personnel::NextEmpNo(
            *hr, insa::personnel::EmpNoPrefix(scalar(*s_admin, QStringLiteral("SELECT insa_today()"))));
        hr->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '시험')").arg(fresh));
        hr->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(fresh));
        EXPECT_EQ(row(*hr, "EMP_WORK_CODE || EMP_ACC_DEPT_CODE", Staff), "022200");
        EXPECT_EQ(row(*hr, "COUNT(*)", fresh), "0");
    }
    EXPECT_EQ(state(), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(Team));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE (EMP_NO, PROGRAM_ID) IN (('%1', 'QAI010'), ('%2', 'QAI250'))")
            .arg(Staff, Team));
}

// The personnel master's save of an employee without HR's rights, under his role, of his own page:
// it writes the whole page back, his new e-mail address and the photo he picked included.
TEST_F(RolesTest, TheEmployeeSavesHisOwnContactsInThePersonnelMaster)
{
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010', 'Y')")
                         .arg(Staff));
    // His row as it was, to be put back: the page also fills its defaults into empty columns.
    const QString saved = scalar(
        *s_admin, QStringLiteral("SELECT CAST(to_jsonb(Q) AS text) FROM QA010MS Q WHERE EMP_NO = :pEMP_NO"), Staff);
    // The page refuses a save without the retirement base date, which the demo leaves out.
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_RET_BGN_DATE = EMP_WORK_BGN_DATE WHERE EMP_NO = '%1'").arg(Staff));
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.jpg"));
    QImage blue(12, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(image::saveJpeg(picture, blue));
    dialogs.answerFile(picture);
    LocalIP = QStringLiteral("10.0.0.1");
    {
        auto user = signIn(Staff);
        TfrmZZD000 dm;
        dm.borrowConnection(*user);
        frmZZD000 = &dm;
        SessionEmpNo = Staff;
        LoadEmpInfo(QString());
        auto *screen = forms::createForm<TfrmQAI010>();
        {
            test::FormDriver driver(screen);
            driver.type(QStringLiteral("edtSearchEMP_NO"), Staff);
            driver.press(Qt::Key_F3);
            EXPECT_EQ(screen->CurEmpNo, Staff);
            driver.press(Qt::Key_F5);
            auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edtEmpEMP_EMAIL"));
            EXPECT_TRUE(edit && edit->isEnabled() && !edit->isReadOnly());
            driver.type(QStringLiteral("edtEmpEMP_EMAIL"), QStringLiteral("new@harin-resort.example"));
            driver.click(QStringLiteral("sbtEMP_PIC"));
            driver.press(Qt::Key_F2);
        }
        delete screen;
        frmZZD000 = nullptr;
    }
    EXPECT_FALSE(dialogs.texts().join(u' ').contains(QLatin1String("ORA-")))
        << dialogs.texts().join(u' ').toStdString();
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT FN_ZA010MS_04(EMP_EMAIL) FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("new@harin-resort.example"))
        << dialogs.texts().join(u' ').toStdString();
    // Both his photos, the personnel page's and the member system's.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COUNT(*) FROM QA010DT A, BX010MS B WHERE A.EMP_NO = :pEMP_NO AND"
                           " B.MEMBER_NO = :pEMP_NO || '00' AND length(A.EMP_PIC) > 0 AND A.EMP_PIC = B.MEMBER_PHOTO"),
            Staff),
        QStringLiteral("1"));
    s_admin->execute(QStringLiteral("DELETE FROM QA010DT WHERE EMP_NO = '%1'").arg(Staff));
    s_admin->execute(QStringLiteral("DELETE FROM BX010MS WHERE MEMBER_NO = '%1'").arg(Staff + QStringLiteral("00")));
    const QString columns = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(column_name, ', ') FROM information_schema.columns"
                       " WHERE table_schema = current_schema() AND table_name = 'qa010ms'"));
    db::Query restore(*s_admin,
        QStringLiteral("UPDATE QA010MS SET (%1) = (SELECT %1 FROM jsonb_populate_record(CAST(NULL AS QA010MS),"
                       " CAST(:pROW AS jsonb))) WHERE EMP_NO = :pEMP_NO")
            .arg(columns));
    restore.bind(QStringLiteral("pROW"), saved).bind(QStringLiteral("pEMP_NO"), Staff).exec();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(Staff));
}

// The salon transfer (QII180) is a screen reserved to the HR department: a facilities keeper
// without the right over all departments transfers nothing, and nothing changes; with it, as the
// rights screen gives it, his transfer writes the regular employees' salon deductions into payroll's
// fixed deductions, adding to a row the month has, and leaves his own other deduction as it was.
TEST_F(RolesTest, TheSalonTransferWorksForTheFacilitiesKeeper)
{
    const QString keeper = s_keepers.value(QStringLiteral("facilities"));
    ASSERT_EQ(groupsOf(keeper), "");
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) VALUES"
        " ('10000002', '2031-03-05', 1, '1000', '커트', 12000, 'N'), ('10000002', '2031-03-06', 1, '1000', '펌', "
        "30000, 'N'),"
        " ('10000003', '2031-03-07', 1, '1000', '커트', 12000, 'N')"));
    db::Query own(*s_admin,
        QStringLiteral("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT)"
                       " VALUES ('10000003', '01', 'D051', '203103', '203103', 1000),"
                       " (:pEMP_NO, '01', 'C001', '203103', '203103', 5000)"));
    own.bind(QStringLiteral("pEMP_NO"), keeper);
    own.exec();
    const auto transfer = [&] {
        auto user = signIn(keeper);
        return facilities::transferSalonCharges(*user, facilities::SalonPayee::Regular, QStringLiteral("203103"),
            QStringLiteral("2031-03-01"), QStringLiteral("2031-03-31"), { keeper, QStringLiteral("10.0.0.1") },
            QStringLiteral("2031-03-31 18:00:00"));
    };
    const QStringList tables { QStringLiteral("QD042DT"), QStringLiteral("QI170MS") };
    const QStringList before = fingerprint(tables);
    try {
        EXPECT_NE(transfer().outcome, facilities::SalonTransfer::Outcome::Done);
    } catch (const db::DbError &) {
    }
    EXPECT_EQ(fingerprint(tables), before);
    const auto flag = [&](const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), keeper));
    };
    flag("Y");
    // Nothing but the transfer marks a visit deducted: not alone, nor beside a deduction that does
    // not cover it; and it marks none undeducted.
    const QString marked
        = QStringLiteral("DO $b$ BEGIN UPDATE QI170MS SET HAIR_PAY_YN = 'P' WHERE USE_DATE LIKE '2031-03-%'; %1"
                         " UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE HAIR_PAY_YN = 'P'; END $b$");
    const std::vector<WriteCase> cases {
        { keeper, "UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE USE_DATE LIKE '2031-03-%'", "급여공제여부는" },
        { keeper, marked.arg(QString()), "급여공제여부는" },
        { keeper,
            marked.arg(QStringLiteral("UPDATE QD042DT SET PDED_AMT = PDED_AMT + 12000 WHERE EMP_NO = '10000003'"
                                      " AND DEDU_CODE = 'D051' AND PDED_BGN_YM = '203103';"
                                      " INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM,"
                                      " PDED_AMT) VALUES ('10000002', '01', 'D051', '203103', '203103', 12000);")),
            "급여공제여부는" },
    };
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    const facilities::SalonTransfer done = transfer();
    flag("N");
    EXPECT_EQ(done.outcome, facilities::SalonTransfer::Outcome::Done);
    EXPECT_EQ(done.people, 2);
    EXPECT_EQ(done.amount, 54000);
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(EMP_NO || '=' || PDED_AMT, ' ' ORDER BY EMP_NO) FROM QD042DT"
                                 " WHERE DEDU_CODE = 'D051' AND PDED_BGN_YM = '203103'")),
        QStringLiteral("10000002=42000 10000003=13000"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PDED_AMT FROM QD042DT WHERE EMP_NO = :pEMP_NO AND DEDU_CODE = 'C001'"
                                 " AND PDED_BGN_YM = '203103'"),
                  keeper),
        QStringLiteral("5000"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM QI170MS WHERE USE_DATE LIKE '2031-03-%'"
                                 " AND HAIR_PAY_YN = 'Y'")),
        QStringLiteral("3"));
    s_admin->execute(QStringLiteral("DELETE FROM QD042DT WHERE PDED_BGN_YM = '203103'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI170MS WHERE USE_DATE LIKE '2031-03-%'"));
}

// A user changes his own password on the server, and only his own.
TEST_F(RolesTest, UsersChangeOnlyTheirOwnPassword)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000003', '시험', 'Y', 'N')"));
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000003"), QStringLiteral("first-pass"));
    {
        // The password the administration set opens nothing until the user changed it himself,
        // and only a password of ten characters or more that is not his number replaces it.
        auto user = signIn(QStringLiteral("77000003"), QStringLiteral("first-pass"));
        EXPECT_TRUE(db::roles::passwordChangeDue(*user));
        for (const char *sql :
            { "SELECT COUNT(*) FROM QA010MS", "SELECT COUNT(*) FROM ZA010MS", "SELECT COUNT(*) FROM QD110MS" })
            EXPECT_TRUE(failure(*user, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
        for (const char *password : { "short-pw", "77000003" })
            EXPECT_EQ(launcher::changeSignInPassword(
                          *user, QStringLiteral("77000003"), QLatin1String(password), QLatin1String(password)),
                QString::fromUtf8(std::string_view(password) == "77000003" ? "사번과 같은 비밀번호는 쓸 수 없습니다."
                                                                           : "비밀번호는 10자 이상이어야 합니다."));
        try {
            db::roles::changeOwnPassword(*user, QStringLiteral("77000003"));
            ADD_FAILURE() << "the employee number became the password";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), 20958);
        }
        EXPECT_TRUE(db::roles::passwordChangeDue(*user));
        EXPECT_EQ(launcher::changeSignInPassword(
                      *user, QStringLiteral("77000003"), QStringLiteral("second-pass"), QStringLiteral("second-pass")),
            QString());
        EXPECT_FALSE(db::roles::passwordChangeDue(*user));
        EXPECT_EQ(failure(*user, QStringLiteral("SELECT COUNT(*) FROM QA010MS")), QString());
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

    // A password the administration set is changed at the sign-in before the program starts.
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000004', '시험', 'Y', 'N')"));
    db::roles::setUserPassword(*s_admin, QStringLiteral("77000004"), QStringLiteral("given-pass"));
    window.close();
    launcher::TfrmLauncher first(
        dir.path(), QStringLiteral("insa-roles-test-first-%1").arg(QCoreApplication::applicationPid()));
    first.setStarter([&](const QString &, const QStringList &args, const QString &, const QByteArray &in, qint64 *) {
        arguments = args;
        input = in;
        return true;
    });
    dialogs.clear();
    bool asked = false;
    dialogs.answerDialog([&](QDialog &d) {
        asked = d.objectName() == QLatin1String("dlgNewPassword");
        d.findChild<QLineEdit *>(QStringLiteral("edtNewPassword"))->setText(QStringLiteral("chosen-pass-4"));
        d.findChild<QLineEdit *>(QStringLiteral("edtConfirmPassword"))->setText(QStringLiteral("chosen-pass-4"));
        return int(QDialog::Accepted);
    });
    first.edtEmpNo->setText(QStringLiteral("77000004"));
    first.edtPassword->setText(QStringLiteral("given-pass"));
    ASSERT_TRUE(first.signIn()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(asked);
    EXPECT_EQ(signin::decodeSignIn(input), std::optional<QString>(QStringLiteral("chosen-pass-4")));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM ZZ_FIRST_PASSWORD WHERE EMP_NO = '77000004'")),
        QStringLiteral("0"));
    EXPECT_NO_THROW(signIn(QStringLiteral("77000004"), QStringLiteral("chosen-pass-4")));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000004'"));
}

// An attendance keeper outside HR and the personnel group lists the leave balances of his
// departments: the list reads no particular of the personnel master that only they read.
TEST_F(RolesTest, AnAttendanceKeeperListsTheLeaveBalances)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                    " VALUES ('%1', 'INSA', 'QBI100', 'Y') ON CONFLICT DO NOTHING")
                         .arg(Team));
    const QString month
        = procs::payroll::payMonthOfDay(QDate::currentDate().toString(Qt::ISODate), procs::storedPayDay(*s_admin));
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    auto team = signIn(Team);
    TfrmZZD000 dm;
    frmZZD000 = &dm;
    dm.borrowConnection(*team);
    SessionEmpNo = Team;
    LoadEmpInfo(QString());
    {
        std::unique_ptr<TfrmQBI100> balances(forms::createForm<TfrmQBI100>());
        test::FormDriver driver(balances.get());
        driver.type("medSearchWORK_MONT", month);
        driver.press(Qt::Key_F3);
        EXPECT_TRUE(balances->cdsDef->isActive()) << dialogs.texts().join(u' ').toStdString();
    }
    frmZZD000 = nullptr;
    for (const char *sign : { "permission denied", "row-level security" })
        EXPECT_FALSE(dialogs.texts().join(u' ').contains(QLatin1String(sign)))
            << dialogs.texts().join(u' ').toStdString();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI100'").arg(Team));
}

// Every screen of each user's menu opens and searches under the user's own role without a
// permission error: the menus decide which screens, so screens added later are walked too. Beside
// HR, the team leader and the employee, the keepers of the labourers, the settlement and the
// welfare, whose groups come from their program rights alone.
TEST_F(RolesTest, EveryMenuScreenWorksUnderTheUsersRole)
{
    registerProgramScreens();
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    for (const QString &empNo : QStringList { Hr, Team, Staff } + s_keepers.values()) {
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

// The employee confirms his own pay statement through the server, once, and nobody else's, and only
// one his screen lists (from its opening day, a total above zero, a code below '70'); his role writes
// no column of the pay results itself, the confirmation's neither.
TEST_F(RolesTest, AnEmployeeConfirmsOnlyHisOwnPayStatementOnce)
{
    const QString key = scalar(*s_admin,
        QStringLiteral("SELECT PAY_YM || PAY_CODE FROM QD110MS WHERE EMP_NO = :pEMP_NO"
                       " ORDER BY PAY_YM DESC, PAY_CODE LIMIT 1"),
        Staff);
    ASSERT_EQ(key.size(), 8);
    const QString month = key.left(6), code = key.mid(6);
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2' AND EMP_NO <> :pEMP_NO")
            .arg(month, code),
        Staff);
    ASSERT_FALSE(other.isEmpty());
    s_admin->execute(QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'N', CHECK_DATE = NULL WHERE PAY_YM = '%1'"
                                    " AND PAY_CODE = '%2' AND EMP_NO IN ('%3', '%4')")
                         .arg(month, code, Staff, other));
    const auto confirm = [&](const QString &emp) {
        return QStringLiteral("SELECT insa_confirm_pay_statement('%1', '%2', '%3', 'x', '127.0.0.1')")
            .arg(month, code, emp);
    };
    const QString row
        = QStringLiteral(" WHERE PAY_YM = '%1' AND PAY_CODE = '%2' AND EMP_NO = '%3'").arg(month, code, Staff);
    const QString total = scalar(*s_admin, QStringLiteral("SELECT PAY_ALLW_TOT_AMT FROM QD110MS") + row);
    // A copy of the run and the statement under a code the screen never lists.
    for (const QString &table : { QStringLiteral("QD100MS"), QStringLiteral("QD110MS") }) {
        s_admin->execute(
            QStringLiteral("CREATE TEMP TABLE pay_copy AS SELECT * FROM %1 WHERE PAY_YM = '%2' AND"
                           " PAY_CODE = '%3' AND %4")
                .arg(table, month, code,
                    table == u"QD110MS" ? QStringLiteral("EMP_NO = '%1'").arg(Staff) : QStringLiteral("TRUE")));
        s_admin->execute(QStringLiteral("UPDATE pay_copy SET PAY_CODE = '71'"));
        s_admin->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM pay_copy ON CONFLICT DO NOTHING").arg(table));
        s_admin->execute(QStringLiteral("DROP TABLE pay_copy"));
    }
    auto staff = signIn(Staff);
    const struct
    {
        QString setup; // run as the administrator first
        QString sql;
        QString result; // the value returned, or a refusal the error contains
    } cases[] = {
        { {}, confirm(other), QStringLiteral("ORA-20981") },
        { {}, QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff),
            QStringLiteral("permission denied") },
        { QStringLiteral("UPDATE QD110MS SET PAY_DATE = add_days(insa_today(), 1 + (SELECT to_num(ITEM1) FROM"
                         " ZX010MS WHERE HEAD = 'Q047' AND DETAIL = PAY_CODE))")
                + row,
            confirm(Staff), QStringLiteral("ORA-20981") },
        { QStringLiteral("UPDATE QD110MS SET PAY_DATE = add_days(insa_today(), (SELECT to_num(ITEM1) FROM"
                         " ZX010MS WHERE HEAD = 'Q047' AND DETAIL = PAY_CODE)), PAY_ALLW_TOT_AMT = 0")
                + row,
            confirm(Staff), QStringLiteral("ORA-20981") },
        { {}, QStringLiteral("SELECT insa_confirm_pay_statement('%1', '71', '%2', 'x', '127.0.0.1')").arg(month, Staff),
            QStringLiteral("ORA-20981") },
        { QStringLiteral("UPDATE QD110MS SET PAY_ALLW_TOT_AMT = %1").arg(total) + row, confirm(Staff),
            QStringLiteral("1") },
        { {}, confirm(Staff), QStringLiteral("0") },
    };
    for (const auto &c : cases) {
        if (!c.setup.isEmpty())
            s_admin->execute(c.setup);
        QString got;
        try {
            got = db::Query::scalar(*staff, c.sql);
        } catch (const db::DbError &e) {
            got = e.message();
        }
        EXPECT_TRUE(got == c.result || (c.result.size() > 1 && got.contains(c.result)))
            << c.sql.toStdString() << " gave " << got.toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(EMP_NO || COALESCE(CHECK_YN, '-') || COALESCE(U_EMP_NO, '-'), ' '"
                                 " ORDER BY EMP_NO <> :pEMP_NO) FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2'"
                                 " AND EMP_NO IN (:pEMP_NO, '%3')")
                      .arg(month, code, other),
                  Staff)
                  .section(u' ', 0, 0),
        Staff + QStringLiteral("Y") + Staff);
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(CHECK_YN, '-') FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2'"
                                 " AND EMP_NO = '%3'")
                      .arg(month, code, other)),
        QStringLiteral("N"));
}

// The pay password is the pay base screen's (QDI090) and the employee's own change: a clerk whose
// other screens write the pay base (the dependants of QEI150) leaves it as it is.
TEST_F(RolesTest, OnlyThePayBaseSetsAPayPassword)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const auto flag = [&](const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), settler));
    };
    flag("Y");
    const bool holds = scalar(*s_admin,
                           QStringLiteral("SELECT CASE WHEN insa_rights_programs(:pEMP_NO) && '{QEI150}' AND NOT "
                                          "insa_rights_programs(:pEMP_NO) && '{QDI090}' THEN 'Y' END"),
                           settler)
        == u"Y";
    const QString before = scalar(*s_admin,
        QStringLiteral("SELECT md5(string_agg(EMP_NO || COALESCE(PAY_PW, '-'), ','"
                       " ORDER BY EMP_NO)) FROM QD040MS"));
    if (holds) {
        const std::vector<WriteCase> cases {
            { settler,
                "UPDATE QD040MS SET PAY_PW = (SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '" + settler
                    + "') WHERE EMP_NO = '" + Hr + "'",
                "permission denied" },
            { settler, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '" + Hr + "'", "ORA-20981" },
            { settler, "UPDATE QD040MS SET PAY_PW = NULL WHERE EMP_NO = '" + Hr + "'", "ORA-20981" },
            { settler, "UPDATE QD040MS SET PAY_REM = PAY_REM WHERE EMP_NO = '" + Hr + "'", "" },
            { Hr, "UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1$x$y' WHERE EMP_NO = '" + Staff + "'", "" },
        };
        expectWrites(cases);
    }
    flag("N");
    EXPECT_TRUE(holds) << "the settlement clerk's rights hold the dependants of QEI150, not the pay base";
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT md5(string_agg(EMP_NO || COALESCE(PAY_PW, '-'), ','"
                                 " ORDER BY EMP_NO)) FROM QD040MS")),
        before);
}

// The rules' "today" is the company's: a session that chooses another zone for itself moves it not
// (the two zones lie a day apart at every hour).
TEST_F(RolesTest, TheRulesTodayIsNotTheSessionsZone)
{
    auto staff = signIn(Staff);
    const QString today = scalar(*s_admin, QStringLiteral("SELECT insa_today()"));
    for (const char *zone : { "Pacific/Kiritimati", "Pacific/Pago_Pago" }) {
        staff->execute(QStringLiteral("SET timezone = '%1'").arg(QLatin1String(zone)));
        EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT insa_today()")), today) << zone;
    }
    // So does every function of the rules that reads the clock (the password locks, the counted
    // tries, the stamps of the writer), but the program's own reading of its session's clock.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral(
                "SELECT string_agg(proname, ', ') FROM pg_proc WHERE pronamespace = current_schema()::regnamespace"
                " AND proname <> 'sys_date' AND prosrc ~* '(localtimestamp|clock_timestamp|current_date|now[(][)])'"
                " AND NOT COALESCE(proconfig, '{}') @> ARRAY['TimeZone=' || current_setting('timezone')]")),
        QString());
}

// An employee's year-end settlement: he writes his declarations and no other column of his row, his
// monthly pay comes from payroll through the server (insa_year_end_pay_months) and he removes it
// only with his year; the statements by which he once raised his refund change nothing.
TEST_F(RolesTest, AnEmployeeWritesHisYearEndDeclarationsAndNothingThePayrollOrTheCalculationMade)
{
    const QString year = QStringLiteral("2094");
    // The team leader declares his year on the year-end entry (QEI110), which removes his rows too,
    // in the year's input period.
    setException(Team, "QEI110", "Y");
    inputPeriod({ "2094" });
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                                    " YCAL_INCM_TAX_STND_AMT, YCAL_TAXD_TOT_AMT) VALUES ('%1', '%2', '1', 'Y', 'N',"
                                    " 30000000, 1500000)")
                         .arg(Team, year));
    s_admin->execute(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT,"
                                    " YCAL_TAX_INCM_AMT) VALUES ('%1', '%2', '%3', 4000000, 120000)")
                         .arg(Team, year, year + QStringLiteral("12")));
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, year);
    const std::vector<WriteCase> cases {
        // His monthly pay and tax withheld, which the calculation reads.
        { Team,
            "UPDATE QE021DT SET YCAL_TAX_INCM_AMT = YCAL_TAX_INCM_AMT + 1000000" + own + " AND YCAL_PAY_YM = '" + year
                + "12'",
            "permission denied" },
        { Team,
            "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_TAX_INCM_AMT) VALUES ('" + Team + "', '" + year
                + "', '" + year + "11', 5000000)",
            "permission denied" },
        { Team, "DELETE FROM QE021DT" + own, "ORA-20983" },
        { Team, "SELECT insa_year_end_pay_months('10000002', '" + year + "', NULL, NULL, NULL)", "ORA-20983" },
        // The calculation's figures of his calculated row, printed on the receipt and filed.
        { Team, "UPDATE QE020MS SET YCAL_INCM_TAX_STND_AMT = 1" + own, "ORA-20983" },
        { Team, "UPDATE QE020MS SET YCAL_TAXD_TOT_AMT = 9999999" + own, "ORA-20983" },
        { Team, "UPDATE QE020MS SET YCAL_BGN_DATE = '" + year + "-12-01'" + own, "ORA-20983" },
        { Team, "LOCK TABLE QE021DT IN ACCESS EXCLUSIVE MODE", "" },
        // His declarations of a calculated year left calculated; with the mark to be calculated
        // again, as every save of his screens writes it.
        { Team, "UPDATE QE020MS SET YCAL_HM1D_FAM_20_CNT = 5" + own, "정산 여부를 N으로 돌립니다" },
        { Team, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000, YCAL_HM1D_FAM_20_CNT = 2, YCAL_CALC_YN = 'N'" + own,
            "" },
    };
    const QStringList tables { QStringLiteral("QE021DT") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_INCM_TAX_STND_AMT || ' ' || YCAL_TAXD_TOT_AMT FROM QE020MS" + own),
        "30000000 1500000");

    // Removed with his year, his months are made again from payroll when he registers it anew.
    auto team = signIn(Team);
    {
        db::Transaction tx(*team);
        team->execute("DELETE FROM QE021DT" + own);
        team->execute("DELETE FROM QE020MS" + own);
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE021DT" + own), "0");
    // His last year of pay, whose months are set aside meanwhile: made again from payroll.
    const QString paid = scalar(
        *s_admin, QStringLiteral("SELECT MAX(SUBSTR(PAY_YM, 1, 4)) FROM QD111DT WHERE EMP_NO = :pEMP_NO"), Team);
    ASSERT_FALSE(paid.isEmpty());
    const QString kept = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, paid);
    ASSERT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS" + kept + " AND YCAL_CLOSE_YN = 'N'"), "1");
    s_admin->execute("CREATE TEMP TABLE KEPT_QE021DT AS SELECT * FROM QE021DT" + kept);
    s_admin->execute("DELETE FROM QE021DT" + kept);
    const QString made = scalar(*s_admin,
        QStringLiteral("SELECT COUNT(DISTINCT L.PAY_YM) FROM QD111DT L WHERE L.EMP_NO = :pEMP_NO"
                       " AND SUBSTR(L.PAY_YM, 1, 4) = '%1' AND LENGTH(L.PAY_CODE) = 2 AND L.PAY_CODE < '70'")
            .arg(paid),
        Team);
    ASSERT_NE(made, "0");
    // (Made in the year's input period, as his screens make them.)
    keepAside("QE050MS", QStringLiteral("YCAL_YEAR = '%1'").arg(paid));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(paid));
    inputPeriod({ qPrintable(paid) });
    const QString makeMonths
        = QStringLiteral("SELECT insa_year_end_pay_months(:pEMP_NO, '%1', NULL, '%1-12-31 09:00:00', '10.0.0.1')")
              .arg(paid);
    EXPECT_EQ(scalar(*team, makeMonths, Team), made);
    EXPECT_EQ(
        scalar(*team,
            QStringLiteral("SELECT COUNT(*) || ' ' || MIN(U_EMP_NO) FROM QE021DT WHERE YCAL_YEAR = '%1'").arg(paid)),
        made + u' ' + Team);
    // Once made, they are not made again.
    EXPECT_EQ(scalar(*team, makeMonths, Team), "0");
    s_admin->execute("DELETE FROM QE021DT" + kept);
    s_admin->execute(QStringLiteral("INSERT INTO QE021DT SELECT * FROM KEPT_QE021DT"));
    s_admin->execute(QStringLiteral("DROP TABLE KEPT_QE021DT"));
    giveBack("QE050MS", QStringLiteral("YCAL_YEAR = '%1'").arg(paid));
    setException(Team, "QEI110", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2094'"));
}

// An employee writes his year-end rows only in the year's input period, as his self-service screens
// open them ("이용기간이 아닙니다."): not in a year whose period has passed or has none; in the period
// his declarations land.
TEST_F(RolesTest, AnEmployeeWritesHisYearEndOnlyInTheInputPeriod)
{
    const QString today = scalar(*s_admin, QStringLiteral("SELECT insa_today()"));
    inputPeriod({ "2085" });
    inputPeriod({ "2086" }, QString::number(today.left(4).toInt() + 1) + QStringLiteral("-01-15"));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2085', '1', 'N', 'N'), ('%1', '2086', '1', 'N', 'N')")
                         .arg(Staff));
    const auto own = [](const char *year) {
        return QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, QLatin1String(year));
    };
    const auto previous = [](const char *year) {
        return QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT) VALUES"
                              " ('%1', '%2', 1, 50000000)")
            .arg(Staff, QLatin1String(year));
    };
    // The labour keeper, whose rights hold no year-end screen, has a year in its period too.
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2085', '1', 'N', 'N')")
                         .arg(labour));
    const QString his = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2085'").arg(labour);
    const auto months = [](const QString &emp, const char *year) {
        return QStringLiteral("SELECT insa_year_end_pay_months('%1', '%2', NULL, NULL, NULL)")
            .arg(emp, QLatin1String(year));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE021DT"), QStringLiteral("QE022DT") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // Without a screen that writes them, in the period.
        { labour, "UPDATE QE020MS SET YCAL_HM1D_FAM_20_CNT = 5" + his, "연말정산 자료를 저장할 화면 권한이 없습니다" },
        { labour,
            QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO) VALUES ('%1', '2085', 9)").arg(labour),
            "화면 권한이 없습니다" },
        { labour, months(labour, "2085"), "ORA-20983" },
        // A year whose input period has not begun, and years without one.
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 9999999" + own("2086"), "이용기간이 아닙니다" },
        { Staff, months(Staff, "2086"), "이용기간이 아닙니다" },
        { Staff, previous("2086"), "이용기간이 아닙니다" },
        { Staff, QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR) VALUES ('%1', '2019')").arg(Staff),
            "이용기간이 아닙니다" },
        { Staff, QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR) VALUES ('%1', 'ABCD')").arg(Staff),
            "이용기간이 아닙니다" },
        // The year in its period.
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000" + own("2085"), "" },
        { Staff, previous("2085"), "" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2085', '2086')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2085', '2086')"));
}

// The settlement clerk, given the HR flag that opens the settlement screens to him, writes the
// settlements as those screens do. A year-end year is marked calculated only by the calculation
// (QEI130), with its results and without a changed declaration, and its saves mark it 'N'; a keeper
// whose screens write only the declarations writes nothing else. A retirement settlement stays the
// employee's, of its date and kind; its flags are only those its screens set ('N' on a save, 'Y'
// by the calculation of a saved one), and a calculated one keeps the figures the calculation gives,
// else it is saved as to be calculated again.
TEST_F(RolesTest, TheSettlementClerkWritesTheSettlementsAsTheirScreensDo)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(clerk));
    // A year registered but not calculated (no results) and one calculated; no input period: the
    // clerk's screens need none.
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2087', '1', 'N', 'N')")
                         .arg(Staff));
    // The year's pay and tax withheld, and the results the calculation draws from them.
    s_admin->execute(
        QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_TAX_INCM_AMT,"
                       " YCAL_TAX_RESD_AMT) VALUES ('%1', '2087', '208712', 40000000, 1000000, 100000)")
            .arg(Staff));
    // (As the year's figures give them: the pay's deduction 7,500,000 + 15 % above 15,000,000; the
    // base the income less the worker's own 1,500,000; its tax 15 % less 1,260,000; the
    // earned-income credit 715,000 + 30 % above 1,300,000 within 740,000 - 0.8 % of the pay above
    // 33,000,000; the standard credit, as the route with the lower tax.)
    const QString results = QStringLiteral(
        "YCAL_WKIN_0_SAL_AMT = 40000000, YCAL_WKIN_0_TOT_AMT = 40000000, YCAL_INCM_TOT_AMT = 40000000,"
        " YCAL_INCM_DAMT = 11250000, YCAL_INCM_AMT = 28750000, YCAL_HM1D_SELF_DAMT = 1500000, YCAL_RSLT_INCM_AMT ="
        " 27250000, YCAL_INCM_TAX_STND_AMT = 27250000, YCAL_TAX_AMT = 2827500, YCAL_TAXD_1_DAMT = 684000,"
        " YCAL_STND_DTAX = 130000, YCAL_TAXD_TOT_AMT = 814000, YCAL_TAX_CALC_AMT = 2013500, YCAL_TAX_CALC_INCM_AMT ="
        " 2013500, YCAL_TAX_CALC_RESD_AMT = 201350, YCAL_TAX_PAYM_0_INCM_AMT = 1000000, YCAL_TAX_PAYM_0_RESD_AMT ="
        " 100000, YCAL_TAX_RSLT_INCM_AMT = 1013500, YCAL_TAX_RSLT_RESD_AMT = 101350");
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2088', '1', 'Y', 'N')")
                         .arg(Staff));
    s_admin->execute(
        QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '2088'").arg(results, Staff));
    // A calculated retirement settlement and a saved one not calculated.
    const QString calculated = QStringLiteral(
        "RCAL_CALC_YN = 'Y', RCAL_CLOSE_YN = 'N', RCAL_MNG_NO = '20870001', RCAL_RET_AMT = 30000000, RCAL_HONR_AMT ="
        " 5000000, RCAL_RET_TOT_AMT = 35000000, RCAL_TAX_REAL_INCM_AMT = 300000, RCAL_TAX_CALC_RESD_AMT = 30000,"
        " RCAL_RET_REAL_AMT = 34670000");
    s_admin->execute(
        QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN)"
                       " VALUES ('%1', '2087-03-31', '1', 'N', 'N'), ('%1', '2087-04-30', '1', 'N', 'N')")
            .arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-03-31'")
                         .arg(calculated, Staff));
    // Every column the calculation writes, each a value (the tax columns as the calculation leaves
    // them without tax: 0).
    s_admin->execute(
        QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-03-31'")
            .arg(scalar(*s_admin,
                     QStringLiteral("SELECT string_agg(k || ' = COALESCE(' || k || ', 0)', ', ') FROM"
                                    " unnest(insa_retirement_calculated()) k WHERE k NOT IN ('rcal_mng_no',"
                                    " 'rcal_calc_yn')")),
                Staff));
    const auto year = [](const QString &set, const char *y) {
        return QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
            .arg(set, Staff, QLatin1String(y));
    };
    // The results with one figure of them another, marked calculated.
    const auto altered = [&results](const char *from, const char *to) {
        return QString(results).replace(QLatin1String(from), QLatin1String(to))
            + QStringLiteral(", YCAL_CALC_YN = 'Y'");
    };
    const auto retirement = [](const QString &set, const char *day) {
        return QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-%3'")
            .arg(set, Staff, QLatin1String(day));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // Year-end: marked calculated without a calculation, with a changed declaration, or to a
        // flag the screens never write; closed over such a mark.
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'Y'"), "2087"), "ORA-20983" },
        { clerk, year(results + QStringLiteral(", YCAL_CALC_YN = 'Y', YCAL_SPCD_3_SELF_AMT = 9000000"), "2087"),
            "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'X'"), "2088"), "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'Y', YCAL_CLOSE_YN = 'Y'"), "2087"), "ORA-20983" },
        // Results that the calculation never writes together: a tax decided that is no income tax,
        // resident tax or tax less credits, a pay that is not the year's, a negative result.
        { clerk, year(altered("YCAL_TAX_CALC_INCM_AMT = 2013500", "YCAL_TAX_CALC_INCM_AMT = 123"), "2087"),
            "계산과 맞지 않음: YCAL_TAX_CALC_INCM_AMT 123 <> 2013500" },
        { clerk, year(altered("YCAL_TAX_CALC_RESD_AMT = 201350", "YCAL_TAX_CALC_RESD_AMT = 5"), "2087"),
            "YCAL_TAX_CALC_RESD_AMT 5 <> 201350" },
        { clerk, year(altered("YCAL_TAX_CALC_AMT = 2013500", "YCAL_TAX_CALC_AMT = 900000"), "2087"),
            "YCAL_TAX_CALC_AMT 900000 <> 2013500" },
        { clerk, year(altered("YCAL_WKIN_0_SAL_AMT = 40000000", "YCAL_WKIN_0_SAL_AMT = 90000000"), "2087"),
            "YCAL_WKIN_0_SAL_AMT 90000000 <> 40000000" },
        { clerk, year(altered("YCAL_TAX_RSLT_INCM_AMT = 1013500", "YCAL_TAX_RSLT_INCM_AMT = 0"), "2087"),
            "YCAL_TAX_RSLT_INCM_AMT 0 <> 1013500" },
        { clerk, year(altered("YCAL_INCM_TAX_STND_AMT = 27250000", "YCAL_INCM_TAX_STND_AMT = -1"), "2087"),
            "음수인 계산 결과: YCAL_INCM_TAX_STND_AMT" },
        // A calculated year kept calculated: its results or its declarations changed.
        { clerk,
            year(QStringLiteral(
                     "YCAL_TAX_CALC_INCM_AMT = -9000000, YCAL_TAX_CALC_RESD_AMT = 5, YCAL_TAX_CALC_AMT = 123"),
                "2088"),
            "정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000"), "2088"), "정산 여부를 N으로 돌립니다" },
        // The calculation's write, and a save of a calculated year, which marks it 'N'.
        { clerk, year(results + QStringLiteral(", YCAL_CALC_YN = 'Y'"), "2087"), "" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'"), "2088"), "" },
        // Retirement: moved to another employee, day or kind; its flags forged; its amounts raised
        // beside the calculated mark; an input changed without the save's mark; an uncalculated one
        // marked calculated.
        { clerk, retirement(QStringLiteral("EMP_NO = '10000009'"), "03-31"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_RET_DATE = '2087-05-31', RCAL_END_DATE = '2087-05-31'"), "04-30"),
            "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_TYPE = '2'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CLOSE_YN = 'Z'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CLOSE_YN = NULL"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CALC_YN = NULL"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CALC_YN = 'Y'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_RET_AMT = RCAL_RET_AMT + 10000000"), "03-31"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_HONR_AMT = 9000000"), "03-31"), "ORA-20985" },
        // The screen's save; amounts typed beside the calculated mark, even added up as the
        // calculation adds them (the calculation's own figures are worked out again on the server).
        { clerk, retirement(QStringLiteral("RCAL_HONR_AMT = 9000000, RCAL_CALC_YN = 'N'"), "03-31"), "" },
        { clerk,
            retirement(QStringLiteral("RCAL_RET_AMT = 31000000, RCAL_RET_TOT_AMT = 36000000, RCAL_RET_REAL_AMT ="
                                      " 35670000"),
                "03-31"),
            "ORA-20985" },
    });
    // The calculation itself under the clerk's role, of a year the demo calculated and no filing
    // closed, again and as a first calculation: its results as it keeps them.
    const QString calculatedYear = scalar(*s_admin,
        QStringLiteral("SELECT MAX(YCAL_YEAR) FROM QE020MS A WHERE YCAL_CALC_YN = 'Y' AND YCAL_YEAR < '2087' AND NOT"
                       " EXISTS (SELECT 1 FROM QE020MS F WHERE F.YCAL_YEAR = A.YCAL_YEAR AND F.YCAL_CLOSE_YN = 'Y')"));
    ASSERT_FALSE(calculatedYear.isEmpty());
    const QString calculatedEmp = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QE020MS WHERE YCAL_YEAR = '%1' AND YCAL_CALC_YN = 'Y'")
            .arg(calculatedYear));
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        try {
            procs::settlement::settleYearEnd(
                *settler, calculatedEmp, calculatedYear, QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_EQ(scalar(*settler,
                      QStringLiteral("SELECT YCAL_CALC_YN FROM QE020MS WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'")
                          .arg(calculatedEmp, calculatedYear)),
            "Y");
        tx.rollback();
        const QString row
            = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(calculatedEmp, calculatedYear);
        s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row);
        db::Transaction first(*settler);
        try {
            procs::settlement::settleYearEnd(
                *settler, calculatedEmp, calculatedYear, QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        first.rollback();
        s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + row);
    }
    // A keeper whose screens write only the declarations (the persons' card sums): no result.
    for (const char *program : { "QEI110", "QEI114", "QEI130" })
        setException(clerk, program, "N");
    expectWrites({
        { clerk, year(QStringLiteral("YCAL_TAX_CALC_AMT = 0, YCAL_CALC_YN = 'N'"), "2088"), "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'"), "2088"), "" },
    });
    for (const char *program : { "QEI110", "QEI114", "QEI130" })
        setException(clerk, program, nullptr);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE021DT WHERE YCAL_YEAR = '2087'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2087', '2088')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE LIKE '2087%'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(clerk));
}

// The server places every employee where the screens do: by his latest order that is no concurrent
// or acting post (AnnAsOfSQL). So the team leader keeps the attendance and the basic pay of a team
// member who holds an acting post elsewhere; an attendance keeper keeps his list's section. (Today's
// rows stay open to the day entry all day here.)
TEST_F(RolesTest, TheServerPlacesEmployeesAsTheScreensDo)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QJ050MS", information);
    setDayInformation("24:00:00", "Y");
    const QString elsewhere = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DEPT_CODE) FROM QA160MS_DATE WHERE BGN_DATE <= '%1' AND END_DATE >= '%1'"
                       " AND DEPT_TYPE = '2' AND R_CODE NOT LIKE (SELECT insa_row_dept_path(:pEMP_NO, '%1')) || '%'")
            .arg(today),
        Team);
    ASSERT_FALSE(elsewhere.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1',"
                                    " '9999999999', '%2', '16')")
                         .arg(mate, QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                                    " ANN_END_DATE) VALUES ('%1', '9999999999', '%2', '16', '%3', '2100-01-01')")
                         .arg(mate, QDate::currentDate().addDays(-1).toString(Qt::ISODate), elsewhere));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '01')"
                                    " ON CONFLICT DO NOTHING")
                         .arg(today, mate));

    db::Query employees(*s_admin, QStringLiteral("SELECT EMP_NO FROM QA010MS ORDER BY EMP_NO"));
    employees.exec();
    QStringList numbers;
    while (employees.next())
        numbers << employees.str(0);
    employees.close();
    ASSERT_GT(numbers.size(), 10);
    int placed = 0;
    for (const QString &emp : numbers) {
        const QString dept = GetQueryValues(*s_admin, AnnAsOfSQL(emp, today, QStringLiteral("ANN_AFF_DEPT_CODE")));
        if (dept.isEmpty())
            continue;
        ++placed;
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT insa_row_dept_path(:pEMP_NO, '%1')").arg(today), emp),
            GetQueryValues(*s_admin, DeptPathSQL(dept, today, QStringLiteral("R_CODE"))))
            << emp.toStdString();
    }
    EXPECT_GT(placed, 10);

    auto team = signIn(Team);
    {
        // The day's row as the day entry generates it outside HR (judged though it is there already),
        // rolled back.
        db::Transaction tx(*team);
        EXPECT_EQ(failure(*team, generatedDay(mate, today)), QString());
    }
    EXPECT_NE(scalar(*team,
                  QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD'))"
                                 " AS VARCHAR(20)), 'NULL')"),
                  mate),
        "NULL");
    team.reset();
    s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999999'").arg(mate));
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999999'").arg(mate));

    // An attendance keeper keeps the section his list shows him (DeptRightsFilter): the level above
    // his department as he is placed, so another team of his division and no other division.
    const QString keeper = Staff;
    const QString path = scalar(*s_admin, QStringLiteral("SELECT insa_row_dept_path(:pEMP_NO, NULL)"), keeper);
    ASSERT_GT(path.size(), 4);
    const QString section = path.left(path.size() - 4);
    const auto someone = [&](const QString &condition) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_NO <> '%1' AND %2")
                .arg(keeper, condition));
    };
    const QString placement = QStringLiteral("insa_row_dept_path(EMP_NO, NULL)");
    const QString inSection
        = someone(QStringLiteral("%1 LIKE '%2%' AND %1 NOT LIKE '%3%'").arg(placement, section, path));
    const QString outside = someone(QStringLiteral("%1 NOT LIKE '%2%'").arg(placement, section));
    ASSERT_FALSE(inSection.isEmpty());
    ASSERT_FALSE(outside.isEmpty());
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(keeper));
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                                    " 'QBI040', 'Y')")
                         .arg(keeper));
    for (const QString &emp : { inSection, outside })
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '01')"
                                        " ON CONFLICT DO NOTHING")
                             .arg(today, emp));
    {
        // The day's row as the day entry generates it outside HR, rolled back.
        auto user = signIn(keeper);
        {
            db::Transaction tx(*user);
            EXPECT_EQ(failure(*user, generatedDay(inSection, today)), QString());
        }
        // Another division's row is none of his to add.
        const QString refusal = failure(*user, generatedDay(outside, today));
        EXPECT_TRUE(refusal.contains(QLatin1String("ORA-20981"))) << refusal.toStdString();
        // Whom he covers is read once per statement, not once per transaction: the flag taken from
        // him meanwhile refuses his next statement of the same transaction.
        db::Transaction tx(*user);
        ASSERT_EQ(failure(*user, generatedDay(inSection, today)), QString());
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(keeper));
        const QString later = failure(*user, generatedDay(inSection, today));
        EXPECT_TRUE(later.contains(QLatin1String("ORA-20981"))) << later.toStdString();
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI040'").arg(keeper));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(keeper));
    for (const QString &emp : { inSection, outside })
        s_admin->execute(
            QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2' AND U_EMP_NO IS NULL")
                .arg(emp, today));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2' AND U_EMP_NO IS NULL")
                         .arg(mate, today));
    giveBack("QJ050MS", information);
}

// Each overtime approval screen places the employee as it lists him: the day's approval (QBI075)
// by his department on the row's day, the month's (QBI070) by his department at the period's end.
// For an employee moved into the team leader's department within the month, the team leader
// approves the days after the move on the day's screen and not those before it, and every day of
// the month on the month's screen. (A month that has ended: the day's approval lists no day after
// today. Its overtime is open and holds no one's but the moved employee's, since the approvals look
// at the day's or the month's rows.)
TEST_F(RolesTest, EachApprovalScreenPlacesTheEmployeeAsItListsHim)
{
    const QString ended = dayFrom(-40);
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(dayFrom(-80), dayFrom(-1));
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(ended);
    keepAside("QB060MS", overtimeDays);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    const Move move = moveIntoTeam(ended);
    ASSERT_FALSE(move.emp.isEmpty());
    const QString &moved = move.emp;
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, SECT_APPR_YN)"
                       " VALUES ('%2', '%1', '1800', '2000', 2, 'N'), ('%3', '%1', '1800', '2000', 2, 'N')")
            .arg(moved, move.before, move.after));
    const auto approve = [&](const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(moved, day);
    };
    const struct
    {
        const char *holds, *without;
        QString sql;
        const char *expected;
    } cases[] = {
        { "QBI075", "QBI070", approve(move.after), "" },
        { "QBI075", "QBI070", approve(move.before), "no row" },
        { "QBI070", "QBI075", approve(move.before), "" },
        { "QBI070", "QBI075", approve(move.after), "" },
    };
    const QStringList prints = fingerprint({ QStringLiteral("QB060MS") });
    // (Without the application, which lists him at the period's end and changes no approval.)
    setException(Team, "QBI065", "N");
    for (const auto &c : cases) {
        setException(Team, c.holds, "Y");
        setException(Team, c.without, "N");
        auto team = signIn(Team);
        db::Transaction tx(*team);
        const auto [error, rows] = attempt(*team, c.sql);
        tx.rollback();
        const std::string at = std::string(c.holds) + ": " + c.sql.toStdString();
        EXPECT_TRUE(error.isEmpty() && rows == (*c.expected ? 0 : 1))
            << at << " gave " << error.toStdString() << ", " << rows << " rows";
    }
    EXPECT_EQ(fingerprint({ QStringLiteral("QB060MS") }), prints);
    for (const char *program : { "QBI070", "QBI075", "QBI065" })
        setException(Team, program, nullptr);
    undoMove(move);
    giveBack("QB060MS", overtimeDays);
    giveBack("QB080MS", closing);
}

// The users that the information values name apart count on the screens that read them: the staff's
// day approvals (QBI050, QBI075) those of 07 to 09, the labourers' (QGI105, QGI275) those of 92 to
// 94, the month's approval (QBI070) none. A team-like user (09) approves his department's overtime
// at the team level on the day's approval alone; the labourers' list (94) gives him nothing there;
// the limited approver (07) approves there only under the teams of his departments (08), his duty's
// own team not otherwise, and on the month's approval as his duty gives it. And the overtime
// application of a planned working day that carries the part approval alone: its own screen
// (QBI065) still changes and removes it, the entry by employee (QBI060) neither. The team leader's
// entry by employee removes his people's rows before the division's or the part's approval, of a
// day whose plan is of a kind it edits.
TEST_F(RolesTest, TheApproversThatInformationValuesNameCountOnTheirScreensAlone)
{
    const QString mate = staffsColleague(), day = dayFrom(-7), planned = dayFrom(-8), open = dayFrom(-9),
                  sect = dayFrom(-10), leave = dayFrom(-11);
    ASSERT_FALSE(mate.isEmpty());
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString list = QStringLiteral("('%1', '%2', '%3', '%4', '%5')").arg(day, planned, open, sect, leave);
    const QString days = QStringLiteral("WORK_DATE IN ") + list;
    const QString months = QStringLiteral("CLOS_MONT IN (SELECT insa_work_month(D) FROM unnest(ARRAY[")
        + list.mid(1).chopped(1) + QStringLiteral("]) D)");
    const QString plan = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ").arg(Staff) + list;
    keepAside("QB060MS", days);
    keepAside("QB080MS", months);
    keepAside("QB020MS", plan);
    keepAside("QJ050MS", QStringLiteral("INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(plan));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(months));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) SELECT"
                                    " insa_work_month(D), '%1', D, K FROM (VALUES ('%2', '01'), ('%3', '01'),"
                                    " ('%4', '02'), ('%5', '33')) P(D, K)")
                         .arg(Staff, planned, open, sect, leave));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                       " OT_REAS, BIGO, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
                       " VALUES ('%3', '%1', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N'),"
                       " ('%4', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'Y', 'N', 'N', 'N'),"
                       " ('%5', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N'),"
                       " ('%6', '%2', '1800', '2000', 0, 0, 'x', 'x', 'Y', 'N', 'N', 'N', 'N'),"
                       " ('%7', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N')")
            .arg(mate, Staff, day, planned, open, sect, leave));
    const QString approve
        = QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, day);
    const QString own = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, planned);
    const auto removed = [&](const QString &on) {
        return QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, on);
    };
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(planned));
    const QByteArray partApproved
        = QStringLiteral("[%1-%2] 파트장 OT 결재가 완료되었으므로").arg(month.left(4), month.mid(4)).toUtf8();
    const struct
    {
        QString user;
        const char *holds, *without, *code;
        QString value, sql;
        const char *expected;
    } cases[] = {
        { Staff, "QBI075", "QBI070", "09", Staff, approve, "" },
        { Staff, "QBI070", "QBI075", "09", Staff, approve, "ORA-20982" },
        { Staff, "QBI075", "QBI070", "94", Staff, approve, "ORA-20982" },
        { Staff, "QBI075", "QBI070", "09", QStringLiteral("10000001"), approve, "refused" },
        { Team, "QBI075", "QBI070", "07", Team, approve, "ORA-20982" },
        { Team, "QBI070", "QBI075", "07", Team, approve, "" },
        { Team, "QBI075", "QBI070", "92", Team, approve, "" },
        { Staff, "QBI060", "QBI065", "", QString(), "UPDATE QB060MS SET DAY_N_OT = 1 WHERE " + own,
            "파트장 OT 결재가 완료되었으므로" },
        { Staff, "QBI060", "QBI065", "", QString(), "DELETE FROM QB060MS WHERE " + own,
            "파트장 OT 결재가 완료되었으므로" },
        { Staff, "QBI065", "QBI060", "", QString(), "UPDATE QB060MS SET END_TIME = '2100' WHERE " + own, "" },
        { Staff, "QBI065", "QBI060", "", QString(), "DELETE FROM QB060MS WHERE " + own, "" },
        { Team, "QBI060", "QBI065", "", QString(), removed(planned), partApproved.constData() },
        { Team, "QBI060", "QBI065", "", QString(), removed(sect), "부문장 OT 결재가 완료되었으므로" },
        { Team, "QBI060", "QBI065", "", QString(), removed(leave), "01, 02, 07, 22, 23인 날의 OT 자료만 삭제" },
        { Team, "QBI060", "QBI065", "", QString(), removed(open), "" },
        { Hr, "QBI060", "QBI065", "", QString(), removed(sect), "" },
        { Hr, "QBI060", "QBI065", "", QString(), removed(leave), "01, 02, 07, 22, 23인 날의 OT 자료만 삭제" },
    };
    const QStringList prints = fingerprint({ QStringLiteral("QB060MS") });
    // (The plan screen's removal, with the day's plan alone, is judged as the transaction ends.)
    for (const QString &user : { Team, Hr })
        setException(user, "QBI020", "N");
    for (const auto &c : cases) {
        setException(c.user, c.holds, "Y");
        setException(c.user, c.without, "N");
        s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
        if (*c.code)
            s_admin->execute(
                QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('%1', '%2'), ('08', '9999')")
                    .arg(QLatin1String(c.code), c.value));
        expectWrites({ { c.user, c.sql, c.expected } });
    }
    // The limited approver approves under the team of his department.
    setException(Team, "QBI075", "Y");
    setException(Team, "QBI070", "N");
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('07', '%1'), ('08', '%2')")
                         .arg(Team, teamDept));
    expectWrites({ { Team, approve, "" } });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB060MS") }), prints);
    for (const QString &user : { Staff, Team, Hr })
        for (const char *program : { "QBI020", "QBI060", "QBI065", "QBI070", "QBI075" })
            setException(user, program, nullptr);
    giveBack("QJ050MS", QStringLiteral("INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
    giveBack("QB020MS", plan);
    giveBack("QB060MS", days);
    giveBack("QB080MS", months);
}

// A table lock in SHARE ROW EXCLUSIVE MODE or stronger (ACCESS EXCLUSIVE stops every reader) needs the
// table's UPDATE, DELETE or TRUNCATE, one in ROW EXCLUSIVE MODE its INSERT as well; grants by column
// bring neither. Every demo user adds and changes by column alone and holds a table's DELETE only
// where a screen of his removes its rows: he locks those tables, of the programs his rights hold, and
// no other. Of the users below, exactly the tables listed (docs/operations.md, Table locks): the
// employee his overtime applications, year-end entries, certificate requests and tickets; the team
// leader, division head and attendance keeper the plans and the overtime their screens remove, not
// the day rows that the day entry only adds (QBI040) and HR removes, nor the shift hours, nor the
// closings; the labour keeper the labourers' rows his screens remove, not their day rows; the
// welfare keeper not the leave balances whose accumulated rest he only moves (QII080, QII150).
TEST_F(RolesTest, AUserLocksOnlyTablesWhoseRowsHisScreensRemove)
{
    QStringList tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT upper(c.relname) FROM pg_class c WHERE c.relkind IN ('r', 'p')"
                           " AND c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"
                           " ORDER BY c.relname"));
        q.exec();
        while (q.next())
            tables << q.str(0);
    }
    ASSERT_GT(tables.size(), 100);
    const auto lockable = [&](db::Connection &user, const char *mode) {
        QStringList locked;
        for (const QString &table : std::as_const(tables)) {
            db::Transaction tx(user);
            if (failure(user, QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, QLatin1String(mode))).isEmpty())
                locked << table;
            tx.rollback();
        }
        return locked.join(u' ').toStdString();
    };
    std::map<QString, std::string> locks;
    for (const auto &[empNo, password] : launcher::demoSignIns()) {
        auto user = signIn(empNo);
        const std::string locked = lockable(*user, "SHARE ROW EXCLUSIVE");
        EXPECT_EQ(lockable(*user, "ROW EXCLUSIVE"), locked) << empNo.toStdString();
        // Every table he locks is one whose rows a program of his rights writes, and he removes rows
        // of it.
        const QString written = scalar(*s_admin,
            QStringLiteral(
                "SELECT string_agg(DISTINCT upper(x.table_name), ' ') FROM (SELECT table_name, programs"
                " FROM insa_table_writers() UNION ALL SELECT table_name, programs FROM insa_rights_writers()) x"
                " WHERE x.programs && insa_rights_programs(:pEMP_NO)"),
            empNo);
        for (const QString &table : QString::fromStdString(locked).split(u' ', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(written.split(u' ').contains(table)) << empNo.toStdString() << " locks " << table.toStdString();
            EXPECT_EQ(failure(*user, QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table)), QString())
                << empNo.toStdString() << " " << table.toStdString();
        }
        locks[empNo] = locked;
    }
    const struct
    {
        QString user;
        const char *locks;
    } removers[] = {
        { Staff, "BB050MS QA130MS QB060MS QE020MS QE021DT QE021MS QE022DT QE023DT QE023MS QE024MS QE027MS" },
        { Team, "QB020MS QB021MS QB060MS QB070MS" },
        { QStringLiteral("10190024"), "QB020MS QB021MS QB060MS QB070MS" },
        { QStringLiteral("10190014"), "QB020MS QB021MS QB060MS QB070MS" },
        { s_keepers.value(QStringLiteral("labour")),
            "BX010MS QB090MS QE020MS QG010MS QG011DT QG012DT QG013DT QG014DT QG015DT QG016DT QG017DT"
            " QG060MS QG070MS QG100HS QG100TS QG105MS QG106MS QG115MS QG120DT QG120MS QG120TM QG121DT"
            " QG123DT QG124DT QG180MS QG190MS QG210MS QG310MS QG910MS QG910MS_BACK QG911DT"
            " QG911DT_BACK QK010MS QK020MS QK021DT QK030MS QZ010MS ZA010MS" },
        { s_keepers.value(QStringLiteral("facilities")),
            "BB050MS BX010MS QF010MS QI010MS QI020MS QI030MS QI040MS QI050MS QI080MS QI090MS QI110MS QI120DT QI120MS"
            " QI130MS QI150MS QI151MS QI152MS QI170MS QI180MS QI210MS QI300MS QI320MS" },
    };
    for (const auto &[user, expected] : removers)
        EXPECT_EQ(locks[user], expected) << user.toStdString();
}

// The runs of a month's attendance, and of a pay date's part-time pay, wait for one another by the
// server's run lock, which only a user whose screens run them takes: the employee, who holds none
// of those screens, is refused it, reads and writes none of its rows, and keeps no run waiting by
// the server's advisory locks; the team leader's run (his day approval) holds the month against
// HR's until his transaction ends.
TEST_F(RolesTest, OnlyTheScreensThatRunAMonthHoldItsRunLock)
{
    const QString month = QStringLiteral("209112");
    const QString monthLock = QStringLiteral("SELECT insa_lock_run(1363294256, 209112)");
    expectWrites({
        { Staff, monthLock, "ORA-20981" },
        { Staff, "SELECT insa_lock_run(1363882800, 20911225)", "ORA-20981" },
        { Staff, "SELECT insa_lock_run(1, 209112)", "ORA-20967" },
        // Only a real month or day is a key, each a row of its own that stays.
        { Team, "SELECT insa_lock_run(1363294256, k) FROM generate_series(-3, -1) k", "ORA-20967" },
        { Team, "SELECT insa_lock_run(1363294256, 209113)", "월(YYYYMM)이 올바르지 않습니다" },
        { Team, "SELECT insa_lock_run(1363294256, 20911225)", "월(YYYYMM)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 20910229)", "지급일(YYYYMMDD)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 209112)", "지급일(YYYYMMDD)이 올바르지 않습니다" },
        { Staff, "SELECT insa_lock_run(1363882800, 20920229)", "ORA-20981" },
        { Staff, "SELECT COUNT(*) FROM ZZ_RUN_LOCKS", "permission denied" },
        { Staff, "INSERT INTO ZZ_RUN_LOCKS (LOCK_KIND, LOCK_KEY) VALUES (1363294256, 209112)", "permission denied" },
        { Team, monthLock, "" },
    });
    auto staff = signIn(Staff);
    auto team = signIn(Team);
    auto hr = signIn(Hr);
    {
        db::Transaction held(*staff);
        staff->execute(QStringLiteral("SELECT pg_advisory_xact_lock(1363294256, 209112)"));
        db::Transaction run(*team);
        team->execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
        EXPECT_NO_THROW(procs::attendance::lockMonth(*team, month));
        run.rollback();
        held.rollback();
    }
    {
        db::Transaction first(*team);
        procs::attendance::lockMonth(*team, month);
        db::Transaction second(*hr);
        hr->execute(QStringLiteral("SET LOCAL lock_timeout = '200ms'"));
        EXPECT_TRUE(failure(*hr, monthLock).contains(QLatin1String("lock timeout")));
        second.rollback();
        first.rollback();
    }
    db::Transaction after(*hr);
    hr->execute(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
    EXPECT_EQ(failure(*hr, monthLock), QString());
    after.rollback();
}

// A month's closing and the changes of its days wait for one another by the month's lock, which the
// changes share and the closing holds alone (the program's closing takes it first, insa_lock_run; a
// closing written alone takes it as it writes): whichever comes second waits for the first's
// transaction and judges what it left. A day or a plan added while the month is being closed is
// refused once it is closed; a closing while a day is being added finds the day unapproved. Each
// passes alone. Two HR sessions on today's month (the day entry takes no day after today), its days
// approved (the demo's kept aside), the month before closed.
TEST_F(RolesTest, AMonthsClosingAndTheChangesOfItsDaysWaitForOneAnother)
{
    const QString day = dayFrom(0);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    const QString before = scalar(
        *s_admin, QStringLiteral("SELECT to_char(to_date('%1', 'YYYYMM') - interval '1 month', 'YYYYMM')").arg(month));
    const std::vector<std::pair<const char *, QString>> kept {
        { "QB040MS",
            QStringLiteral("WORK_DATE > insa_work_month_end('%1') AND WORK_DATE <= insa_work_month_end('%2')")
                .arg(before, month) },
        { "QB080MS", QStringLiteral("CLOS_MONT IN ('%1', '%2')").arg(before, month) },
        { "QB020MS", QStringLiteral("EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(Staff, day) }
    };
    for (const auto &[table, where] : kept) {
        keepAside(table, where);
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where));
    }
    closeMonth({ "QB080MS" }, before);
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', 'Y', 'Y', 'Y', 'Y')")
                         .arg(day, Staff));
    const QString close = QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                         " ('%1', '1', '0', '0') ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'")
                              .arg(month);
    const QString lockRun = QStringLiteral("SELECT insa_lock_run(1363294256, %1)").arg(month);
    const QString addDay
        = QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, TEAM_APPR_YN, BON_APPR_YN,"
                         " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '0900', 'N', 'N', 'N', 'N')")
              .arg(day, Team);
    const QString addPlan = QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2', '%3', '01')")
                                .arg(month, Staff, day);
    struct Race
    {
        QStringList first, second;
        const char *expected; // the second's refusal once the first committed
    };
    const std::vector<Race> races {
        { { close }, { addDay }, "근태 마감이 완료되었으므로 저장할 수 없습니다" },
        { { lockRun, close }, { addPlan }, "월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다" },
        { { addDay }, { close }, "미결재 근태 자료가 존재합니다." },
        { { addDay }, { lockRun, close }, "미결재 근태 자료가 존재합니다." },
    };
    const auto run = [](db::Connection &c, const QStringList &statements) {
        for (const QString &sql : statements) {
            const QString error = attempt(c, sql).first;
            if (!error.isEmpty())
                return error;
        }
        return QString();
    };
    auto one = signIn(Hr), two = signIn(Hr);
    for (const Race &race : races) {
        const std::string where = race.first.join(u';').toStdString() + " | " + race.second.join(u';').toStdString();
        {
            db::Transaction alone(*two);
            EXPECT_EQ(run(*two, race.second), QString()) << where;
            alone.rollback();
        }
        db::Transaction first(*one);
        ASSERT_EQ(run(*one, race.first), QString()) << where;
        QString error;
        std::thread second([&] {
            db::Transaction tx(*two);
            error = run(*two, race.second);
            tx.rollback();
        });
        bool waited = false;
        for (int i = 0; i < 200 && !waited; ++i) {
            waited = scalar(*s_admin,
                         QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                        " AND wait_event_type = 'Lock'"))
                != QLatin1String("0");
            if (!waited)
                QThread::msleep(50);
        }
        first.commit();
        second.join();
        EXPECT_TRUE(waited) << where;
        EXPECT_TRUE(error.contains(QString::fromUtf8(race.expected))) << where << " gave " << error.toStdString();
        s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(month));
        s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Team, day));
        s_admin->execute(
            QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(Staff, day));
    }
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, day));
    for (const auto &[table, where] : kept)
        giveBack(table, where);
}

// A row lock (SELECT … FOR UPDATE, FOR SHARE) reaches only rows the user's screens may update, and
// so does an UPDATE: whatever group gives him the table, no user stops the writers of the personnel
// master, the users, the attendance or the labourers by locking rows of others. The writers lock
// theirs: of a department's table the rows of the people (the departments) his posts cover, of his
// overtime application those of his department list, of the personnel master HR every row and a section's attendance
// keeper with the accounting departments (QAI250) his section's employees, of the users HR the
// employees' logins and the labour keeper the labourers', of the number counters those of the kinds
// his screens draw. A screen's update of a row he does not
// reach changes none; of one he reaches it lands.
TEST_F(RolesTest, AUserLocksOnlyRowsHisScreensMayUpdate)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    // The attendance keeper of department 2100 keeps section 2000, given the accounting departments;
    // the settlement clerk has the right over all departments but no screen of the attendance, the
    // labourers, the users or the personnel master.
    const QString keeper = QStringLiteral("10190014");
    const QString division = QStringLiteral("2000");
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT EMP_WORK_YN || EMP_AFF_DEPT_CODE FROM QA010MS"
                                 " WHERE EMP_NO = :pEMP_NO"),
                  keeper),
        QStringLiteral("Y2100"));
    setException(keeper, "QAI250", "Y");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settlement));
    // A day of a labourer of the labour keeper's department.
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    const QString keepersLabourer = labourerOfKeeper();
    ASSERT_FALSE(keepersLabourer.isEmpty());
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('%1', '2091-04-01', '0')")
            .arg(keepersLabourer));
    // Counters of a kind the staff member draws (the year-end's) and of one he does not (the
    // labourers' numbers).
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('YCAL', '1696', 0),"
                                    " ('QL', '1696', 0)"));

    // The departments of the team leader's posts (his own and his concurrent one), of the keeper's
    // section, of the labour keeper.
    const QString teams
        = QStringLiteral("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1' UNION SELECT"
                         " ANN_AFF_DEPT_CODE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_CODE IN ('16', '18'))")
              .arg(Team);
    const QString section = QStringLiteral("(SELECT DEPT_CODE FROM QA160MS_DATE WHERE R_CODE LIKE (SELECT MIN(R_CODE)"
                                           " FROM QA160MS_DATE WHERE DEPT_CODE = '%1') || '%')")
                                .arg(division);
    const auto employeesOf = [](const QString &depts) {
        return QStringLiteral("EMP_NO IN (SELECT EMP_NO FROM QA010MS WHERE EMP_AFF_DEPT_CODE IN %1)").arg(depts);
    };
    const QString employees = QStringLiteral("EMP_NO IN (SELECT EMP_NO FROM QA010MS)");
    const struct
    {
        QString user;
        const char *table;
        QString reach; // the rows he locks, as a condition of the table
    } cases[] = {
        { Staff, "QA010MS", "false" },
        { Staff, "ZA010MS", "false" },
        { Staff, "QB040MS", "false" },
        { Staff, "QB060MS", employeesOf("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '" + Staff + "')") },
        { Staff, "ZX950MS", "SEQ_KIND IN ('YCAL', 'BB050', 'BB050RF')" },
        { Team, "QA010MS", "false" },
        { Team, "ZA010MS", "false" },
        { Team, "QB040MS", employeesOf(teams) },
        { Team, "QB060MS", employeesOf(teams) },
        { Team, "QB070MS", employeesOf(teams) },
        { Team, "QB010MS", "DEPT_CODE IN " + teams },
        { Team, "QG100MS", "false" },
        { keeper, "QA010MS", employeesOf(section) },
        { keeper, "QB040MS", employeesOf(section) },
        { Clerk, "QB040MS", "false" },
        { Clerk, "QG105MS", "false" },
        { settlement, "QA010MS", "false" },
        { settlement, "ZA010MS", "false" },
        { settlement, "QB040MS", "false" },
        { settlement, "QB020MS", "false" },
        { settlement, "QG100MS", "false" },
        { Hr, "QE010MS", "true" },
        { labour, "ZA010MS", "NOT " + employees },
        { labour, "QG100MS", "LAB_NO IN (SELECT LAB_NO FROM QG010MS WHERE WORK_AREA = '" + labourDept + "')" },
        { labour, "QB040MS", "false" },
        { Hr, "QA010MS", "true" },
        { Hr, "ZA010MS", employees },
        { Hr, "QB040MS", "true" },
        { Hr, "QG100MS", "false" },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.user];
        if (!user)
            user = signIn(c.user);
        const QString expected
            = scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(c.table), c.reach));
        if (c.reach != u"false")
            EXPECT_NE(expected, u"0") << c.user.toStdString() << ": " << c.table << " WHERE " << c.reach.toStdString();
        for (const char *mode : { "UPDATE", "SHARE" }) {
            db::Transaction tx(*user);
            const QString count = scalar(*user,
                QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 FOR %2) x")
                    .arg(QLatin1String(c.table), QLatin1String(mode)));
            tx.rollback();
            EXPECT_EQ(count, expected) << c.user.toStdString() << ": " << c.table << " FOR " << mode;
        }
    }
    users.clear();

    // Updates of the rows he reaches land, of others change none (each undone).
    const QString outsider = QStringLiteral("10000002"); // of department 1100, outside section 2000
    const QString accounting
        = QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2100', U_EMP_NO = '%1' WHERE EMP_NO = '%2'");
    const struct
    {
        QString user, sql;
        int rows;
    } writes[] = {
        { keeper, accounting.arg(keeper, Staff), 1 },
        { keeper, accounting.arg(keeper, outsider), 0 },
        { labour, "UPDATE ZA010MS SET USE_YN = USE_YN WHERE EMP_NO = '" + keepersLabourer + "'", 1 },
        { labour, "UPDATE ZA010MS SET USE_YN = 'N' WHERE " + employees, 0 },
        { settlement, "UPDATE QB040MS SET WORK_REM = 'x' WHERE EMP_NO = '" + Staff + "'", 0 },
        { settlement, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '" + keepersLabourer + "'", 0 },
        { Hr, "UPDATE ZA010MS SET USE_YN = 'N' WHERE NOT " + employees, 0 },
        { Staff, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_PREFIX = '1696'", 1 },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("ZA010MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QG100MS") };
    const QStringList before = fingerprint(tables);
    for (const auto &w : writes) {
        auto user = signIn(w.user);
        db::Transaction tx(*user);
        EXPECT_EQ(attempt(*user, w.sql), std::make_pair(QString(), w.rows))
            << w.user.toStdString() << ": " << w.sql.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);

    s_admin->execute(
        QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '%1' AND LAB_DATE = '2091-04-01'").arg(keepersLabourer));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settlement));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_PREFIX = '1696'"));
    setException(keeper, "QAI250", nullptr);
}

// The self-service statements of the year-end, under the employee's own role: his registration
// (QEI180) with its satellites, his corrections, his persons' card sums and his confirmation, the
// base data's save of the whole row (QEI110), and the removal of his year with its satellites.
TEST_F(RolesTest, AnEmployeeRegistersAndDeclaresHisYearUnderHisOwnRole)
{
    namespace ps = procs::settlement;
    const QString year = QStringLiteral("2097");
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, year);
    inputPeriod({ "2097" });
    // (The confirmation is the self-service screen's, QEI180.)
    setException(Staff, "QEI180", "Y");
    auto staff = signIn(Staff);
    const database::CounterUser user { Staff, QStringLiteral("10.0.0.1") };
    ps::SelfServiceBase base;
    base.house = true;
    base.children = 2;
    // The registration takes a number drawn for it, or none, and the period his service gives: no
    // other's number, no period of his choosing.
    const QString registered = QStringLiteral(
        "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE, YCAL_CALC_YN,"
        " YCAL_CLOSE_YN) VALUES ('%1', '2097', '1', %2, '%3', '%4', 'N', 'N')");
    const char *registration = "연말정산 등록의 관리번호는 그 해의 새 번호로 부여되고 귀속기간은";
    expectWrites({
        { Staff,
            registered.arg(
                Staff, QStringLiteral("'20970001'"), QStringLiteral("2097-01-01"), QStringLiteral("2097-12-31")),
            registration },
        { Staff,
            registered.arg(Staff, QStringLiteral("NULL"), QStringLiteral("2097-11-01"), QStringLiteral("2097-11-30")),
            registration },
        { Staff,
            registered.arg(Staff, QStringLiteral("NULL"), QStringLiteral("2097-01-01"), QStringLiteral("2097-12-31")),
            "" },
    });
    try {
        db::Transaction tx(*staff);
        ps::RegisterSelfService(*staff, Staff, year, base, false, user);
        base.parents = 1;
        ps::UpdateSelfServiceBase(*staff, Staff, year, base, user);
        // His persons as he declares them: two children and a parent of the basic deduction.
        staff->execute(QStringLiteral("INSERT INTO QE023DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI)"
                                      " VALUES ('%1', '%2', 11, '4', '1'), ('%1', '%2', 12, '4', '1'),"
                                      " ('%1', '%2', 13, '1', '1')")
                           .arg(Staff, year));
        ps::RefreshCardSums(*staff, Staff, year, user);
        EXPECT_EQ(ps::declarationMismatch(*staff, Staff, year), QString());
        ps::ConfirmDeclaration(*staff, Staff, year, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  "SELECT YCAL_HM1D_FAM_20_CNT || ' ' || YCAL_HM1D_FAM_60_CNT || ' ' || YCAL_CALC_YN || ' '"
                  " || (YCAL_CHECK_DATE IS NOT NULL) FROM QE020MS"
                      + own),
        "2 1 N true");
    // His year calculated, his corrections and his persons' sums mark it to be calculated again.
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + own);
    try {
        db::Transaction tx(*staff);
        base.parents = 2;
        ps::UpdateSelfServiceBase(*staff, Staff, year, base, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + own);
    try {
        db::Transaction tx(*staff);
        ps::RefreshCardSums(*staff, Staff, year, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_HM1D_FAM_60_CNT || ' ' || YCAL_CALC_YN FROM QE020MS" + own), "2 N");
    // The base data writes every column of the row as it shows it (but those no screen writes), his
    // inputs changed.
    const QString columns = scalar(*s_admin,
        QStringLiteral(
            "SELECT string_agg(column_name, ', ') FROM information_schema.columns WHERE table_schema ="
            " current_schema() AND table_name = 'qe020ms' AND column_name NOT IN ('emp_no', 'ycal_year',"
            " 'ycal_spcd_3_self_amt', 'ycal_calc_yn') AND NOT insa_unwritten_column(table_name, column_name)"));
    EXPECT_EQ(failure(*staff,
                  QStringLiteral("UPDATE QE020MS SET (%1) = (SELECT %1 FROM QE020MS%2), YCAL_SPCD_3_SELF_AMT = 500000,"
                                 " YCAL_CALC_YN = 'N'%2")
                      .arg(columns, own)),
        QString());
    {
        db::Transaction tx(*staff);
        ps::DeleteYearEndRow(*staff, Staff, year);
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS" + own), "0");
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE023DT" + own), "0");
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2097'"));
    setException(Staff, "QEI180", nullptr);
}

// The confirmation of a declaration (YCAL_CHECK_DATE) is the server's stamp: set once, through the
// self-service screen (QEI180), on a year-end row not yet confirmed and by a statement that changes
// nothing else, with the server's clock whatever the statement typed; then it stays. The employee
// and the settlement clerk (HR, who opens anyone's on the screen) alike.
TEST_F(RolesTest, TheDeclarationsConfirmationIsTheServersStamp)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    // The settlement clerk with the demo's HR flag, by which the screen opens anyone's year.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    inputPeriod({ "2097", "2098" });
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2097', '1', 'N', 'N'), ('%1', '2098', '2', 'N', 'N')")
                         .arg(Staff));
    // His spouse of the basic deduction, whom the year does not declare yet.
    s_admin->execute(QStringLiteral("INSERT INTO QE023DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI) VALUES"
                                    " ('%1', '2097', 1, '3', '1')")
                         .arg(Staff));
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2097'").arg(Staff);
    const QString typed = QStringLiteral("UPDATE QE020MS SET YCAL_CHECK_DATE = '2000-01-01 00:00:00'");
    const char *refused = "소득공제 신고서의 확정시간은";
    // Without the screen, nobody confirms.
    expectWrites({ { Staff, typed + own, refused } });
    setException(Staff, "QEI180", "Y");
    expectWrites({
        { Staff,
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CHECK_DATE) VALUES ('%1',"
                           " '2098', '1', '2000-01-01 00:00:00')")
                .arg(Staff),
            refused },
        { Staff, typed + QStringLiteral(", YCAL_HM1D_MATE_YN = 'Y'") + own, refused },
        { settler, typed + QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2098'").arg(Staff), refused },
        // A declaration that disagrees with his persons is not confirmed, in the screen's words.
        { Staff, typed + own, "배우자 공제 여부를 확인해주시기 바랍니다." },
    });
    s_admin->execute("UPDATE QE020MS SET YCAL_HM1D_MATE_YN = 'Y'" + own);
    expectWrites({ { settler, typed + own, "" }, { Staff, typed + own, "" } });
    {
        auto staff = signIn(Staff);
        EXPECT_EQ(failure(*staff, typed + own), QString());
    }
    EXPECT_EQ(
        scalar(*s_admin,
            "SELECT CASE WHEN left(YCAL_CHECK_DATE, 10) = insa_today()::text THEN 'today' END FROM QE020MS" + own),
        "today");
    // Confirmed, the stamp stays.
    const QString stamp = scalar(*s_admin, "SELECT YCAL_CHECK_DATE FROM QE020MS" + own);
    expectWrites({
        { Staff, typed + own, refused },
        { Staff, "UPDATE QE020MS SET YCAL_CHECK_DATE = NULL" + own, refused },
        { settler, "UPDATE QE020MS SET YCAL_CHECK_DATE = NULL" + own, refused },
        { Staff, "UPDATE QE020MS SET YCAL_HM1D_HOUSE_YN = 'Y'" + own, "" },
    });
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_CHECK_DATE FROM QE020MS" + own), stamp);
    s_admin->execute(QStringLiteral("DELETE FROM QE023DT WHERE YCAL_YEAR = '2097'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2097', '2098')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2097', '2098')"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
    setException(Staff, "QEI180", nullptr);
}

// The columns no screen writes are no user's to write, whatever his groups and programs: the blind
// indexes, which the server keeps after their rows, and the year-end columns the screens only read.
// No role of the users is granted them, and a statement naming one is refused.
TEST_F(RolesTest, NoRoleWritesTheColumnsNoScreenWrites)
{
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral(
                "SELECT COALESCE(string_agg(DISTINCT c.table_name || '.' || c.column_name, ', '), '')"
                " FROM information_schema.columns c CROSS JOIN pg_roles r"
                " WHERE c.table_schema = current_schema() AND starts_with(r.rolname, insa_role_prefix())"
                " AND (c.column_name LIKE '%\\_pdx' OR (c.table_name, c.column_name) IN (('qe020ms', 'ycal_pdf_yn'),"
                " ('qe020ms', 'ycal_spcd_6_1_amt'), ('qe020ms', 'ycal_spcd_6_2_amt'), ('qe020ms', 'ycal_spcd_6_3_amt'),"
                " ('qe024ms', 'annu_reg_date'), ('qe024ms', 'annu_term_mm_cnt')))"
                " AND (has_column_privilege(r.oid, format('%I.%I', c.table_schema, c.table_name), c.column_name,"
                " 'INSERT') OR has_column_privilege(r.oid, format('%I.%I', c.table_schema, c.table_name),"
                " c.column_name, 'UPDATE'))")),
        QString());
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QE020MS SET YCAL_PDF_YN = 'Y' WHERE EMP_NO = '10190001'", "permission denied" },
        { settler, "UPDATE QE020MS SET YCAL_SPCD_6_1_AMT = 1 WHERE 1 = 0", "permission denied" },
        { settler, "UPDATE QE024MS SET ANNU_REG_DATE = '2097-01-01' WHERE 1 = 0", "permission denied" },
        { Hr, "UPDATE QA010MS SET EMP_MOBIL_NO_PDX = NULL WHERE EMP_NO = '10000002'", "permission denied" },
        { labour, "UPDATE QG010MS SET RESI_NO_PDX = NULL WHERE 1 = 0", "permission denied" },
        { labour, "INSERT INTO QG180MS (RESI_NO, PAY_YM, RESI_NO_PDX) VALUES ('x', '209701', 'x')",
            "permission denied" },
    };
    expectRefused(refused);
}

// A closed year-end freezes every table of the employee's year, for him and for the settlement
// clerk alike: each statement that lands on his open year is refused on his closed one. The
// table list covers every table of an employee's year (EMP_NO and YCAL_YEAR).
TEST_F(RolesTest, AClosedYearEndFreezesEveryTableOfItsYear)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(string_agg(table_name, ', ' ORDER BY table_name), '') FROM"
                                 " (SELECT table_name FROM information_schema.columns WHERE table_schema ="
                                 " current_schema() AND column_name IN ('emp_no', 'ycal_year') GROUP BY table_name"
                                 " HAVING COUNT(*) = 2 EXCEPT SELECT unnest(insa_year_end_tables())) t")),
        QString());
    const QString open = QStringLiteral("2091"), closed = QStringLiteral("2092");
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    struct Table
    {
        const char *name;
        const char *key; // the serial beside EMP_NO and YCAL_YEAR
    };
    const Table tables[] = { { "QE021DT", "YCAL_PAY_YM" }, { "QE021MS", "SEQ_NO" }, { "QE022DT", "YCAL_SEQ_NO" },
        { "QE023DT", "YCAL_SEQ_NO" }, { "QE023MS", "SEQ_NO" }, { "QE024MS", "SEQ_NO" }, { "QE027MS", "SEQ_NO" } };
    // HR keeps everyone's settlement, and meets a closed year like anyone; the team leader declares
    // his own on the year-end entries (QEI110, QEI114).
    const QString users[] = { Team, settler, Hr };
    setException(Team, "QEI110", "Y");
    setException(Team, "QEI114", "Y");
    // Both years in their input period, when the employees write theirs.
    inputPeriod({ "2091", "2092" });
    for (const QString &user : users) {
        for (const QString &year : { open, closed }) {
            s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN,"
                                            " YCAL_CLOSE_YN) VALUES ('%1', '%2', '1', 'Y', '%3')")
                                 .arg(user, year, year == closed ? QStringLiteral("Y") : QStringLiteral("N")));
            for (const Table &t : tables)
                s_admin->execute(
                    QStringLiteral("INSERT INTO %1 (EMP_NO, YCAL_YEAR, %2) VALUES ('%3', '%4', '%5')")
                        .arg(QLatin1String(t.name), QLatin1String(t.key), user, year,
                            QLatin1String(t.name) == u"QE021DT" ? year + QStringLiteral("01") : QStringLiteral("1")));
        }
    }
    std::vector<WriteCase> cases;
    for (const QString &user : users) {
        for (const QString &year : { open, closed }) {
            const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(user, year);
            const char *frozen = year == closed ? "연말정산이 마감되었으므로" : "";
            cases.push_back(
                { user, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'" + own, frozen });
            cases.push_back({ user, "DELETE FROM QE021DT" + own, frozen });
            for (const Table &t : tables) {
                if (QLatin1String(t.name) == u"QE021DT")
                    continue;
                const QString name = QLatin1String(t.name);
                cases.push_back({ user,
                    QStringLiteral("INSERT INTO %1 (EMP_NO, YCAL_YEAR, %2) VALUES ('%3', '%4', '2')")
                        .arg(name, QLatin1String(t.key), user, year),
                    frozen });
                cases.push_back({ user, "UPDATE " + name + " SET U_IP = '10.9.9.9'" + own, frozen });
                cases.push_back({ user, "DELETE FROM " + name + own, frozen });
            }
        }
    }
    // The filing's cancellation opens the closed year whole.
    cases.push_back({ Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE YCAL_YEAR = '" + closed + "'", "" });
    cases.push_back(
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE EMP_NO = '" + Team + "' AND YCAL_YEAR = '" + closed + "'",
            "생성취소" });
    QStringList names { QStringLiteral("QE020MS") };
    for (const Table &t : tables)
        names << QLatin1String(t.name);
    const QStringList before = fingerprint(names);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(names), before);
    for (const Table &t : tables)
        s_admin->execute(
            QStringLiteral("DELETE FROM %1 WHERE YCAL_YEAR IN ('%2', '%3')").arg(QLatin1String(t.name), open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('%1', '%2')").arg(open, closed));
    setException(Team, "QEI110", nullptr);
    setException(Team, "QEI114", nullptr);
}

// A closed pay run is final to every user, HR included: its header, results and lines, the
// retroactive months it took, the repayments it deducted and the fund's month refuse every write
// but the pay closing's reopening, the results' accounting department and the employee's
// confirmation; an open run's rows are written as before, but the pay results and the labourers'
// and part-timers' pay, which carry their runs' figures. A closed labourers' pay month likewise, for
// the labour keeper. A regular run closes with its month's pay flag of the attendance closing, as the
// pay closing sets both.
TEST_F(RolesTest, AClosedPayRunRefusesEveryWriteButWhatItsScreensDo)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString another = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    const QString open = QStringLiteral("209104"), closed = QStringLiteral("209105");
    s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO) VALUES ('%1', 91)").arg(Staff));
    for (const QString &month : { open, closed }) {
        const QString flag = month == closed ? QStringLiteral("Y") : QStringLiteral("N");
        const QString day = month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25");
        for (const char *code : { "01", "03" })
            s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                            " ('%1', '%2', '%3', '%4')")
                                 .arg(month, QLatin1String(code), day, flag));
        for (QString sql :
            { QStringLiteral(
                  "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                  " PAY_ACC_DEPT_CODE, PAY_RCAL_YN, PAY_DATE) VALUES (:month, '01', :emp, 3000000, 3000000, 'A',"
                  " 'N', insa_today())"),
                QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_REAL_AMT) VALUES"
                               " (:month, '03', :team, 1000)"),
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (:month, '01', :emp, 'A001', 3000000)"),
                QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                               " (:month, '01', :emp, 'A011', 90000)"),
                QStringLiteral("INSERT INTO QD150MS (PAY_YM, PAY_CODE, EMP_NO) VALUES (:month, '01', :emp)"),
                QStringLiteral("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES"
                               " (:month, '209001', '01', '1')"),
                QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                               " KFCC_PAYM_AMT) VALUES (:emp, 91, :day, '01', 'Y', 100000)"),
                QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_TOT_AMT) VALUES (:month, 500000)"),
                QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, PAY_CLOSE_YN) VALUES"
                               " (:month, :lab, 900000, :flag)"),
                QStringLiteral("INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_ANNU) VALUES (:month, :lab, 1000)"),
                // The confirmed ledger as the pay closing copies it, and a part-time settlement of the
                // month closed with it.
                QStringLiteral("INSERT INTO QD310MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                               " PAY_ACC_DEPT_CODE) VALUES (:month, '01', :emp, 3000000, 3000000, 'A')"),
                QStringLiteral("INSERT INTO QD311DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (:month, '01', :emp, 'A001', 3000000)"),
                QStringLiteral("INSERT INTO QD312DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                               " (:month, '01', :emp, 'A011', 90000)"),
                QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                               " PAY_FROM_DATE, PAY_TO_DATE, TOT_PAY, TOT_REAL_PAY, CLOSE_YN) VALUES (:month, :day,"
                               " 'P9100001', :first, :last, :first, :last, 500000, 480000, :flag)") }) {
            const std::pair<const char *, QString> values[] = { { ":month", month }, { ":emp", Staff },
                { ":team", Team }, { ":day", day }, { ":lab", labourer }, { ":flag", flag },
                { ":first", day.left(8) + QStringLiteral("01") }, { ":last", day.left(8) + QStringLiteral("20") } };
            for (const auto &[name, value] : values)
                sql.replace(QLatin1String(name), u'\'' + value + u'\'');
            s_admin->execute(sql);
        }
    }
    // The open month's attendance and overtime closed, over which its regular run closes.
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('%1', '1', '1', '0')")
                         .arg(open));
    std::vector<WriteCase> cases;
    for (const QString &month : { open, closed }) {
        const char *frozen = month == closed ? "마감이 완료되었으므로" : "";
        const QString run = QStringLiteral(" WHERE PAY_YM = '%1'").arg(month);
        const QString labourMonth = QStringLiteral(" WHERE OCCU_MONT = '%1'").arg(month);
        // The lines of a closed run are out of reach of a change or removal.
        const char *unreached = month == closed ? "refused" : "";
        cases.push_back({ Hr, "UPDATE QD111DT SET ALLW_AMT = ALLW_AMT + 1000000" + run, unreached });
        cases.push_back({ Hr, "DELETE FROM QD112DT" + run, unreached });
        cases.push_back({ Hr, "UPDATE QD150MS SET U_IP = 'x'" + run, unreached });
        const std::pair<QString, QString> writes[] = {
            { Hr,
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " ('%1', '01', '%2', 'B001', 500000)")
                    .arg(month, Staff) },
            { Hr, "UPDATE QD112DT SET PAY_YM = '" + month + "' WHERE PAY_YM = '" + open + "'" },
            { Hr, "UPDATE QD100MS SET PAY_DATE = '2091-06-01'" + run },
            { Hr, "DELETE FROM QD120MS" + run },
            { Hr,
                QStringLiteral("UPDATE QD080DT SET KFCC_PAYM_AMT = 0 WHERE KFCC_DEDU_DATE = '%1-%2-25'")
                    .arg(month.left(4), month.mid(4, 2)) },
            { Hr, "UPDATE QC050MS SET CEXP_TOT_AMT = 0 WHERE CEXP_YM = '" + month + "'" },
            { labour, "DELETE FROM QG120DT" + labourMonth },
            { Hr, "DELETE FROM QD312DT" + run },
            { labour, "DELETE FROM QK030MS" + run },
            { Hr, "DELETE FROM QD110MS WHERE PAY_CODE = '03' AND PAY_YM = '" + month + "'" },
        };
        for (const auto &[user, sql] : writes)
            cases.push_back({ user, sql, frozen });
        // The results, judged once per statement: added, the department beside another column,
        // which the pay run alone writes of an open run, as it writes them.
        for (const QString &sql : { "UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1000000" + run,
                 QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '03', '%2')")
                     .arg(month, Staff),
                 "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B', PAY_REAL_AMT = 0" + run })
            cases.push_back({ Hr, sql, month == closed ? frozen : "급상여 결과" });
        // The labourers' and part-timers' pay, open or closed, carry the figures of their runs.
        const auto typed = [&](const char *refusal) { return month == closed ? frozen : refusal; };
        cases.push_back({ labour, "UPDATE QG120MS SET TOT_PAYM_AMOU = TOT_PAYM_AMOU + 1000000" + labourMonth,
            typed("정산 결과(TOT_PAYM_AMOU)는 바꿀 수 없습니다") });
        cases.push_back(
            { labour, "UPDATE QK030MS SET TOT_PAY = TOT_PAY + 1000000, TOT_REAL_PAY = TOT_REAL_PAY + 1000000" + run,
                typed("정산 결과(TOT_PAY)는 바꿀 수 없습니다") });
        cases.push_back({ labour,
            QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, CLOSE_YN)"
                           " VALUES ('%1', '%2-%3-25', 'P9100002', '%2-%3-01', '%2-%3-20', 'N')")
                .arg(month, month.left(4), month.mid(4, 2)),
            typed("정산할 계약기간이 아닙니다") });
        // The confirmed ledger of an open run is no more the user's to change or add to than a
        // closed run's: the confirmation copies it from the results.
        const QString ledger[] = { "UPDATE QD310MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1000000" + run,
            "UPDATE QD311DT SET ALLW_AMT = 0" + run,
            QStringLiteral("INSERT INTO QD312DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                           " ('%1', '01', '%2', 'A012', 1)")
                .arg(month, Staff) };
        for (const QString &sql : ledger)
            cases.push_back({ Hr, sql, month == closed ? frozen : "급여대장 확정" });
        // What the screens still write of a closed run: its reopening, the results' department, the
        // employee's confirmation of his statement.
        cases.push_back({ Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'N'" + run, "" });
        cases.push_back({ Hr, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B'" + run, "" });
        cases.push_back(
            { Staff, "SELECT insa_confirm_pay_statement('" + month + "', '01', '" + Staff + "', NULL, NULL)", "" });
        // (A month is not reopened while the month after is closed.)
        cases.push_back({ labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N'" + labourMonth,
            month == open ? "다음월의 급여가 마감" : "" });
        cases.push_back({ labour, "UPDATE QK030MS SET CLOSE_YN = 'N'" + run, "" });
    }
    cases.push_back({ labour, "UPDATE QK030MS SET CLOSE_YN = 'Y' WHERE PAY_YM = '" + open + "'", "" });
    cases.push_back(
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'N', TOT_PAY = 0 WHERE PAY_YM = '" + closed + "'", "CLOSE_YN" });
    cases.push_back({ labour,
        QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, CLOSE_YN)"
                       " VALUES ('%1', '2091-06-25', 'P9100003', '2091-02-01', '2091-02-28', 'Y')")
            .arg(open),
        "CLOSE_YN" });
    // A result moved between an open and a closed run, either way; one statement over both runs.
    for (const auto &[from, to] : { std::pair { open, closed }, std::pair { closed, open } })
        cases.push_back({ Hr,
            QStringLiteral("UPDATE QD110MS SET PAY_YM = '%1' WHERE PAY_YM = '%2' AND PAY_CODE = '03'").arg(to, from),
            "마감이 완료되었으므로" });
    cases.push_back({ Hr,
        QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1 WHERE PAY_YM IN ('%1', '%2')")
            .arg(open, closed),
        "마감이 완료되었으므로" });
    // A closed run's results with their lines: the closing refuses before the lines' key would.
    cases.push_back({ Hr, "DELETE FROM QD110MS WHERE PAY_YM = '" + closed + "'", "마감이 완료되었으므로" });
    // The closing flag goes alone, and by the closings alone.
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'N', PAY_DATE = '2091-06-01' WHERE PAY_YM = '" + closed + "'",
            "마감이 완료되었으므로" });
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'", "" });
    // ... a regular run's with the month's pay flag of the attendance closing, which the pay closing
    // sets with it: neither of the two committed alone.
    const QString regular = "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'";
    const QString monthFlag = "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + open + "'";
    cases.push_back({ Hr, regular, "급여 마감(QB080MS PAYM_CLOS)과 함께 합니다(QD100MS)" });
    cases.push_back({ Hr, monthFlag, "급여 마감(QB080MS PAYM_CLOS)과 함께 합니다(QB080MS)" });
    cases.push_back(
        { Hr, "DO $b$ BEGIN " + monthFlag + "; " + regular + "; SET CONSTRAINTS ALL IMMEDIATE; END $b$", "" });
    // A run's month and pay day in their one format.
    cases.push_back({ Hr,
        "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209113', '02', '2091-12-25', 'N')",
        "날짜 형식이 올바르지 않습니다(QD100MS.PAY_YM: '209113', YYYYMM만 저장됩니다)" });
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_DATE = '2091-02-30' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'",
            "날짜 형식이 올바르지 않습니다(QD100MS.PAY_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" });
    cases.push_back({ Hr,
        QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('%1', '02', 'Y')").arg(closed),
        "PAY_CLOSE_YN" });
    cases.push_back(
        { labour, QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO) VALUES ('%1', '%2')").arg(closed, another),
            "노무급여 마감이 완료되었으므로" });
    const QStringList tables { QStringLiteral("QD100MS"), QStringLiteral("QD110MS"), QStringLiteral("QD111DT"),
        QStringLiteral("QD112DT"), QStringLiteral("QD150MS"), QStringLiteral("QD120MS"), QStringLiteral("QD080DT"),
        QStringLiteral("QC050MS"), QStringLiteral("QG120MS"), QStringLiteral("QG120DT"), QStringLiteral("QD310MS"),
        QStringLiteral("QD311DT"), QStringLiteral("QD312DT"), QStringLiteral("QK030MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The pay closing confirms a closed run's ledger again: its copy of the results lands as it was.
    const QString ledger = QStringLiteral("SELECT string_agg(concat_ws(' ', EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                                          " PAY_ACC_DEPT_CODE), ',') FROM QD310MS WHERE PAY_YM = '%1'")
                               .arg(closed);
    const QString confirmed = scalar(*s_admin, ledger);
    {
        auto hr = signIn(Hr);
        EXPECT_EQ(procs::payroll::confirmLedger(*hr, closed, QStringLiteral("01"), Hr, QStringLiteral("10.0.0.1")), 1);
    }
    EXPECT_EQ(scalar(*s_admin, ledger), confirmed);
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COUNT(*) FROM QD311DT WHERE PAY_YM = '%1' AND ALLW_AMT = 3000000").arg(closed)),
        QStringLiteral("1"));
    // The pay closing's own closing of the open regular run lands with the month's flag.
    {
        auto hr = signIn(Hr);
        EXPECT_TRUE(procs::payroll::setRunClosed(
            *hr, open, QStringLiteral("01"), QStringLiteral("Y"), Hr, QStringLiteral("10.0.0.1")));
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PAY_CLOSE_YN || (SELECT PAYM_CLOS FROM QB080MS WHERE CLOS_MONT = '%1') FROM"
                                 " QD100MS WHERE PAY_CODE = '01' AND PAY_YM = '%1'")
                      .arg(open)),
        QStringLiteral("Y1"));
    for (const QString &sql : { QStringLiteral("DELETE FROM QK030MS WHERE PART_NO LIKE 'P91%'"),
             QStringLiteral("DELETE FROM QD312DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD311DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD310MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QG120DT WHERE OCCU_MONT LIKE '2091%'"),
             QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT LIKE '2091%'"),
             QStringLiteral("DELETE FROM QC050MS WHERE CEXP_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD080DT WHERE KFCC_DEDU_DATE LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD080MS WHERE KFCC_SEQ_NO = 91"),
             QStringLiteral("DELETE FROM QD120MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD150MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD112DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD111DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(open) })
        s_admin->execute(sql);
}

// The pay clerk's rate screen (QHI020) keeps the income-tax periods and their tables, and of the
// yearly statutory figures the tiers above the withholding table and the minimum wages alone, by
// their own columns; the confirmed ledger is written only by the confirmation (QDI200) as a copy of
// a run's results, of a run that is there; the results' accounting department (QDI220) is changed
// on a closed run, never emptied. Nothing refused moves a row; the screens' own writes land.
TEST_F(RolesTest, ThePayClerkWritesTheRatesAndTheLedgerOnlyAsHisScreensDo)
{
    const QString open = QStringLiteral("209201"), closed = QStringLiteral("209202");
    // A run of each month with a result and its line.
    for (const QString &month : { open, closed })
        for (QString sql :
            { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                             " (':month', '01', ':day', ':flag')"),
                QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                               " PAY_ACC_DEPT_CODE, PAY_RCAL_YN) VALUES (':month', '01', ':emp', 3000000, 2900000, 'A',"
                               " 'N')"),
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (':month', '01', ':emp', 'A001', 3000000)") })
            s_admin->execute(
                sql.replace(QLatin1String(":month"), month)
                    .replace(QLatin1String(":emp"), Staff)
                    .replace(QLatin1String(":day"), month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25"))
                    .replace(QLatin1String(":flag"), month == closed ? QStringLiteral("Y") : QStringLiteral("N")));
    s_admin->execute(QStringLiteral("INSERT INTO QH020MS (FROM_DATE, EXCE_DAIL, LABO_RATE, UNCONF_YN) VALUES"
                                    " ('2092-01-01', 150000, 1, 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, BASE_AMT, RATE,"
                                    " PARM_REM) VALUES ('2092-01-01', 'WTAX_TOP', 1, 10000000, 25000, 35, 'x'),"
                                    " ('2092-01-01', 'RCHG', 1, 0, 8000000, 100, NULL)"));
    const QString period = QStringLiteral(" WHERE FROM_DATE = '2092-01-01'");
    std::vector<WriteCase> cases {
        // The figures the installation loads, and the columns the screen shows but never writes.
        { Clerk, "UPDATE QH027MS SET RATE = 0, LIMIT_AMT = 999999999" + period + " AND PARM_CODE = 'RCHG'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "DELETE FROM QH027MS WHERE PARM_CODE = 'RCHG' AND FROM_DATE = '2092-01-01'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'CHILD', 1, 0)",
            "저장하는 수치가 아닙니다" },
        { Clerk, "UPDATE QH027MS SET PARM_CODE = 'CARD'" + period + " AND PARM_CODE = 'WTAX_TOP'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "UPDATE QH027MS SET LIMIT_AMT = 999999999" + period + " AND PARM_CODE = 'WTAX_TOP'",
            "QH027MS.LIMIT_AMT" },
        { Clerk, "UPDATE QH027MS SET PARM_REM = NULL" + period + " AND PARM_CODE = 'WTAX_TOP'", "QH027MS.PARM_REM" },
        { Clerk, "UPDATE QH027MS SET SEQ_NO = 7" + period + " AND PARM_CODE = 'WTAX_TOP'", "QH027MS.SEQ_NO" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2092-01-01', 'MIN_WAGE', 1,"
            " 11000, 5)",
            "QH027MS.RATE" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'MIN_WAGE', 2, 11000)",
            "SEQ_NO 1" },
        { Clerk, "UPDATE QH020MS SET UNCONF_YN = 'N'" + period, "QH020MS.UNCONF_YN" },
        { Clerk, "UPDATE QH020MS SET INSU_RATE = 3" + period, "QH020MS.INSU_RATE" },
        // What the screen writes: a period's figures, its date moving its tiers, a tier, a minimum
        // wage, the tables of the period and the import's replacement of the withholding table.
        { Clerk, "UPDATE QH020MS SET MEDI_LIMI = 7000000, UNCONF_YN = 'Y'" + period, "" },
        { Clerk, "UPDATE QH027MS SET FROM_DATE = '2092-01-02'" + period + " AND PARM_CODE = 'WTAX_TOP'", "" },
        { Clerk,
            "UPDATE QH027MS SET AMT_TO = 14000000, BASE_AMT = 26000, RATE = 34.3" + period
                + " AND PARM_CODE = 'WTAX_TOP'",
            "" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'MIN_WAGE', 1, 11000)",
            "" },
        { Clerk, "DELETE FROM QH027MS WHERE PARM_CODE = 'WTAX_TOP' AND FROM_DATE = '2092-01-01'", "" },
        { Clerk, "DELETE FROM QH026MS" + period, "" },
        { Clerk,
            "INSERT INTO QH025MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU) VALUES ('2092-01-01', 0,"
            " 14000000, 6, 0)",
            "" },
        // The confirmation's copy of a result of the open run.
        { Clerk,
            "INSERT INTO QD310MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_NORM_AMT,"
            " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_YEAR_YN) SELECT PAY_YM, PAY_CODE, EMP_NO,"
            " PAY_RCAL_YN, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT,"
            " PAY_YEAR_YN FROM QD110MS WHERE PAY_YM = '"
                + open + "'",
            "" },
        // A closed run's accounting department: changed, never emptied.
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = NULL WHERE PAY_YM = '" + closed + "'",
            "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = ' ' WHERE PAY_YM = '" + closed + "'",
            "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B' WHERE PAY_YM = '" + closed + "'", "" },
    };
    // The ledger of no run, and one that is no copy of the run's results.
    const struct
    {
        const char *table, *columns;
        QString month;
        const char *code, *values, *expected;
    } ledgers[] = {
        { "QD310MS", "PAY_ALLW_TOT_AMT, PAY_REAL_AMT", open, "99", "99000000, 99000000",
            "지급 자료가 존재하지 않습니다" },
        { "QD311DT", "ALLW_CODE, ALLW_AMT", QStringLiteral("209204"), "01", "'A001', 99000000",
            "지급 자료가 존재하지 않습니다" },
        { "QD310MS", "PAY_ALLW_TOT_AMT, PAY_REAL_AMT", open, "01", "99000000, 99000000", "급여대장 확정" },
        { "QD311DT", "ALLW_CODE, ALLW_AMT", open, "01", "'A001', 99000000", "급여대장 확정" },
    };
    for (const auto &l : ledgers)
        cases.push_back({ Clerk,
            QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2) VALUES ('%3', '%4', '%5', %6)")
                .arg(QLatin1String(l.table), QLatin1String(l.columns), l.month, QLatin1String(l.code), Staff,
                    QString::fromUtf8(l.values)),
            l.expected });
    const QStringList tables { QStringLiteral("QH020MS"), QStringLiteral("QH025MS"), QStringLiteral("QH026MS"),
        QStringLiteral("QH027MS"), QStringLiteral("QD110MS"), QStringLiteral("QD310MS"), QStringLiteral("QD311DT") };
    const QStringList before = fingerprint(tables);
    // The clerk as the demo has him, with the HR flag that opens the pay closing to him.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    expectWrites(cases);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    // The confirmation of the open run copies its results; a change of the copy is refused after.
    {
        auto hr = signIn(Hr);
        EXPECT_EQ(procs::payroll::confirmLedger(*hr, open, QStringLiteral("01"), Hr, QStringLiteral("10.0.0.1")), 1);
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT concat_ws(' ', PAY_ALLW_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) FROM QD310MS"
                                 " WHERE PAY_YM = '%1'")
                      .arg(open)),
        QStringLiteral("3000000 2900000 A"));
    expectWrites(
        { { Hr, "UPDATE QD310MS SET PAY_REAL_AMT = 99000000 WHERE PAY_YM = '" + open + "'", "급여대장 확정" } });
    for (const QString &table : { QStringLiteral("QD311DT"), QStringLiteral("QD310MS"), QStringLiteral("QD111DT"),
             QStringLiteral("QD110MS"), QStringLiteral("QD100MS") })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM IN ('%2', '%3')").arg(table, open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QH027MS") + period);
    s_admin->execute(QStringLiteral("DELETE FROM QH020MS") + period);
}

// The rate screen's own saves land as the pay clerk: a period's figure (its unconfirmed mark and
// insurance rate written back as loaded, empty or not), a tier and a minimum wage, the period
// re-dated with its tier, then removed with it.
TEST_F(RolesTest, TheRateScreenSavesItsFiguresAsThePayClerk)
{
    s_admin->execute(QStringLiteral("INSERT INTO QH020MS (FROM_DATE, EXCE_DAIL, LABO_RATE, INSU_RATE, UNCONF_YN) VALUES"
                                    " ('2093-01-01', 150000, 1, 0.5, 'Y'), ('2094-01-01', 150000, 1, NULL, NULL)"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    test::ScriptedDialogs dialogs;
    auto clerk = signIn(Clerk);
    TfrmZZD000 dm;
    openScreensAs(dm, *clerk, Clerk);
    {
        std::unique_ptr<TfrmQHI020> rates(forms::createForm<TfrmQHI020>());
        test::FormDriver driver(rates.get());
        // Typed as a user types, over what the edit shows.
        const auto put = [&](const char *edit, const QString &text) {
            const QString name = QLatin1String(edit);
            driver.focus(name);
            if (auto *e = qobject_cast<QLineEdit *>(driver.find(name)))
                e->selectAll();
            driver.press(Qt::Key_Backspace);
            driver.type(name, text);
        };
        const auto show = [&](int main, int sub) {
            rates->pgcMain->setCurrentIndex(main);
            if (sub >= 0)
                qobject_cast<QTabWidget *>(rates->pgcMain->currentWidget())->setCurrentIndex(sub);
        };
        driver.press(Qt::Key_F3);
        // Each period's figure edited (2093 left current), then on the 2093 period a tier and a
        // minimum wage added.
        const struct
        {
            int main, sub;
            const char *period;
            Qt::Key key;
            std::vector<std::pair<const char *, const char *>> typed;
        } saves[] = {
            { 0, -1, "2094-01-01", Qt::Key_F5, { { "dedMEDI_LIMI", "7000000" } } },
            { 0, -1, "2093-01-01", Qt::Key_F5, { { "dedMEDI_LIMI", "7000000" } } },
            { 1, 4, nullptr, Qt::Key_F4,
                { { "dedWTAX_TOPAMT_FROM", "10000000" }, { "dedWTAX_TOPBASE_AMT", "25000" },
                    { "dedWTAX_TOPRATE", "35" } } },
            { 1, 5, nullptr, Qt::Key_F4,
                { { "dedMIN_WAGEFROM_DATE", "2093-01-01" }, { "dedMIN_WAGEBASE_AMT", "11000" } } },
        };
        for (const auto &save : saves) {
            show(save.main, save.sub);
            if (save.period)
                ASSERT_TRUE(
                    rates->cdsPeriod->locate(QStringLiteral("FROM_DATE"), { QString::fromLatin1(save.period) }));
            driver.press(save.key);
            for (const auto &[edit, text] : save.typed)
                put(edit, QString::fromLatin1(text));
            driver.press(Qt::Key_F2);
            ASSERT_EQ(rates->Mode, 1) << dialogs.texts().join(u' ').toStdString();
        }
        show(0, -1);
        ASSERT_TRUE(rates->cdsPeriod->locate(QStringLiteral("FROM_DATE"), { QStringLiteral("2093-01-01") }));
        driver.press(Qt::Key_F5);
        rates->medFROM_DATE->setText(QStringLiteral("2093-02-01"));
        driver.press(Qt::Key_F2);
        ASSERT_EQ(rates->Mode, 1) << dialogs.texts().join(u' ').toStdString();
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', FROM_DATE, MEDI_LIMI, INSU_RATE, UNCONF_YN), ','"
                                     " ORDER BY FROM_DATE) FROM QH020MS WHERE FROM_DATE >= '2093-01-01'")),
            QStringLiteral("2093-02-01 7000000 0.5000 Y,2094-01-01 7000000"));
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT), ','"
                                     " ORDER BY PARM_CODE) FROM QH027MS WHERE FROM_DATE LIKE '2093%'")),
            QStringLiteral("2093-01-01 MIN_WAGE 1 11000,2093-02-01 WTAX_TOP 1 25000"));
        dialogs.answer(QMessageBox::Yes);
        driver.press(Qt::Key_F9);
    }
    frmZZD000 = nullptr;
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(FROM_DATE || ' ' || PARM_CODE, ',') FROM QH027MS WHERE FROM_DATE"
                                 " LIKE '2093%'")),
        QStringLiteral("2093-01-01 MIN_WAGE"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QH020MS WHERE FROM_DATE LIKE '2093%'")),
        QStringLiteral("0"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    s_admin->execute(QStringLiteral("DELETE FROM QH027MS WHERE FROM_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QH020MS WHERE FROM_DATE >= '2093-01-01'"));
}

// The settlement screens read the pay runs and write none of them: the settlement clerk with the
// right over all departments (in the pay group) leaves the runs' headers, retroactive months and
// credit-union repayments as they are.
TEST_F(RolesTest, TheSettlementScreensWriteNoPayRunTable)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO) VALUES ('%1', 92)").arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE) VALUES"
                                    " ('%1', 92, '2091-07-25', '01')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE) VALUES"
                                    " ('209107', '209101', '01')"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD100MS")), QStringLiteral("0"));
    const std::vector<WriteCase> cases {
        { settler, QStringLiteral("DELETE FROM QD080DT"), "refused" },
        { settler, QStringLiteral("DELETE FROM QD120MS"), "refused" },
        { settler, QStringLiteral("UPDATE QD100MS SET PAY_REM = 'x'"), "refused" },
    };
    const QStringList tables { QStringLiteral("QD080DT"), QStringLiteral("QD120MS"), QStringLiteral("QD100MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
    s_admin->execute(QStringLiteral("DELETE FROM QD120MS WHERE PAY_YM = '209107'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD080DT WHERE KFCC_SEQ_NO = 92"));
    s_admin->execute(QStringLiteral("DELETE FROM QD080MS WHERE KFCC_SEQ_NO = 92"));
}

// The settlement clerk holds the settlement screens that work on no employee's settlement: he
// keeps the year-end periods (QEI170) and writes no one's retirement pay, closing, results or
// withholding table, and no other employee's year. HR writes them.
TEST_F(RolesTest, TheSettlementClerkWritesTheSettlementTablesOnlyAsHisScreensDo)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString year = QStringLiteral("2093");
    s_admin->execute(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_RET_AMT) VALUES"
                                    " ('%1', '%2-03-31', '1', 50000000)")
                         .arg(Staff, year));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                                    " YCAL_TAX_CALC_AMT) VALUES ('%1', '%2', '1', 'Y', 'Y', 900000), ('%3', '%2', '1',"
                                    " 'Y', 'N', 800000)")
                         .arg(Staff, year, settler));
    s_admin->execute(QStringLiteral("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES"
                                    " ('%1-01-01', 1000000, 1010000, 1040)")
                         .arg(year));
    // The year in its input period, when the clerk writes his own as an employee.
    inputPeriod({ "2093" });
    const QString staffYear = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, year);
    const QString ownYear = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(settler, year);
    const std::vector<WriteCase> cases {
        { settler, "UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 10000000 WHERE EMP_NO = '" + Staff + "'",
            "refused" },
        { settler, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N'" + staffYear, "ORA-20983" },
        { settler, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + staffYear, "ORA-20983" },
        { settler, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + ownYear, "ORA-20983" },
        { settler, "DELETE FROM QE020MS" + staffYear, "ORA-20983" },
        { settler, "UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE FROM_DATE = '" + year + "-01-01'", "refused" },
        { settler,
            "INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT) VALUES ('" + Staff + "', '" + year
                + "', 3, 9000000)",
            "ORA-20983" },
        // His own declarations, marking his calculated year to be calculated again, and the periods
        // of his screen.
        { settler, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 10000" + ownYear, "정산 여부를 N으로 돌립니다" },
        { settler, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 10000, YCAL_CALC_YN = 'N'" + ownYear, "" },
        { settler, "UPDATE QE050MS SET IN_BGN_DATE = '" + year + "-01-16' WHERE YCAL_YEAR = '" + year + "'", "" },
        // HR's settlement screens work on everyone's.
        { Hr, "UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 1, RCAL_CALC_YN = 'N' WHERE EMP_NO = '" + Staff + "'",
            "" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N'" + staffYear, "" },
        // A closed year binds HR too: the filing (QEI150) opens it again, by its flag alone.
        { Hr, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + staffYear, "연말정산이 마감되었으므로" },
        { Hr, "DELETE FROM QE020MS" + staffYear, "연말정산이 마감되었으므로" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N', YCAL_TAX_CALC_AMT = 0" + staffYear, "YCAL_TAX_CALC_AMT" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = NULL" + staffYear, "파일생성" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y', YCAL_CALC_YN = 'N'" + ownYear, "파일생성" },
        { Hr,
            "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES ('" + Hr + "', '"
                + year + "', '1', 'Y', 'Y')",
            "파일생성" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y'" + ownYear, "" },
        { Hr, "UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE FROM_DATE = '" + year + "-01-01'", "" },
    };
    const QStringList tables { QStringLiteral("QE010MS"), QStringLiteral("QE020MS"), QStringLiteral("QE022DT"),
        QStringLiteral("QH026MS"), QStringLiteral("QE050MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE = '%1-03-31'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QH026MS WHERE FROM_DATE = '%1-01-01'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(year));
}

// Every column the base data screen (QEI110) lets the employee enter on his year is one of his
// declarations, which the server lets him write.
TEST_F(RolesTest, EveryInputOfTheBaseDataIsADeclaration)
{
    const QStringList declared
        = scalar(*s_admin, QStringLiteral("SELECT array_to_string(insa_year_end_declarations(), ',')"))
              .toUpper()
              .split(u',');
    const QStringList columns = test::tableColumns(*s_admin, QStringLiteral("QE020MS"));
    TfrmQEI110 screen;
    QStringList inputs;
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.size() < 4 || !columns.contains(name.mid(3)))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isReadOnly())
            continue;
        if (name.startsWith(u"ded") || name.startsWith(u"dck") || name.startsWith(u"med"))
            inputs << name.mid(3);
    }
    ASSERT_GT(inputs.size(), 50);
    for (const QString &column : std::as_const(inputs))
        EXPECT_TRUE(declared.contains(column)) << column.toStdString();
}

// The server names the writer of every row a user writes, whatever the statement says: the
// signed-in user and the server's clock in the program's format. The owner's writes (the seeds,
// the server's own sessions) keep their values, and a message template is its sender's.
TEST_F(RolesTest, TheServerNamesTheWriterOfEveryRowAUserWrites)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral(
                      "SELECT COALESCE(string_agg(c.relname, ', '), '') FROM pg_class c WHERE"
                      " c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'"
                      " AND (SELECT COUNT(*) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname IN"
                      " ('u_emp_no', 'u_date', 'u_sys_date') AND NOT a.attisdropped) = 2 AND NOT EXISTS (SELECT 1 FROM"
                      " pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'insa_write_stamp')")),
        QString());
    const QString year = QStringLiteral("2095");
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, year);
    inputPeriod({ "2095" });
    // (The team leader declares his year on the year-end entry, QEI110.)
    setException(Team, "QEI110", "Y");
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CLOSE_YN, U_EMP_NO, U_DATE)"
                       " VALUES ('%1', '%2', '1', 'N', 'SEED', '2020-01-01 00:00:00')")
            .arg(Team, year));
    EXPECT_EQ(scalar(*s_admin, "SELECT U_EMP_NO || ' ' || U_DATE FROM QE020MS" + own), "SEED 2020-01-01 00:00:00");
    // The team leader as a sender (the employees' SMS screen).
    giveProgram(Team, QStringLiteral("QMS010"), true);
    auto team = signIn(Team);
    const QString stamp = QStringLiteral("SELECT U_EMP_NO || ' ' || U_DATE FROM ");
    // The time as the program writes it (Connection::serverNow, the transaction's time).
    const auto now = [](db::Connection &c) { return c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    {
        db::Transaction tx(*team);
        team->execute(
            "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 1, U_EMP_NO = '10000001', U_DATE = '2001-01-01'" + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), Team + u' ' + now(*team));
        team->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO, U_DATE) VALUES"
                                     " (99908, 'Q01', 'x', '10000001', '2001-01-01 00:00:00')"));
        EXPECT_EQ(scalar(*team, stamp + "QM010MS WHERE SEQNO = 99908"), Team + u' ' + now(*team));
        tx.rollback();
    }
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        // The member rows keep their time in U_SYS_DATE.
        const QString member = QStringLiteral(" WHERE MEMBER_NO = (SELECT MIN(MEMBER_NO) FROM BA040MS)");
        hr->execute("UPDATE BA040MS SET MEMBER_NAME_ENG = 'X', U_EMP_NO = '10000001', U_SYS_DATE = NULL" + member);
        EXPECT_EQ(scalar(*hr, "SELECT U_EMP_NO || ' ' || U_SYS_DATE FROM BA040MS" + member), Hr + u' ' + now(*hr));
        tx.rollback();
    }
    // A change of nothing but the audit columns keeps the row's writer; a session's own zone moves
    // no stamp.
    const QString zone = scalar(*s_admin, QStringLiteral("SELECT current_setting('timezone')"));
    for (const char *sql :
        { "UPDATE QE020MS SET U_IP = U_IP", "UPDATE QE020MS SET U_EMP_NO = '10000001', U_DATE = NULL" }) {
        db::Transaction tx(*team);
        team->execute(QLatin1String(sql) + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), "SEED 2020-01-01 00:00:00") << sql;
        tx.rollback();
    }
    {
        db::Transaction tx(*team);
        team->execute(QStringLiteral("SET LOCAL timezone = 'Pacific/Kiritimati'"));
        team->execute(
            "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 2, U_EMP_NO = '10000003', U_DATE = to_char(LOCALTIMESTAMP,"
            " 'YYYY-MM-DD HH24:MI:SS')"
            + own);
        EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own),
            Team + u' '
                + scalar(*team,
                    QStringLiteral("SELECT to_char(CURRENT_TIMESTAMP AT TIME ZONE '%1', 'YYYY-MM-DD HH24:MI:SS')")
                        .arg(zone)));
        tx.rollback();
    }
    // The stamp is the writing transaction's: a row that gives the time of an earlier transaction
    // of the same session, through the same prepared statement, is stamped anew.
    {
        db::Query write(
            *team, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = :pAMT, U_EMP_NO = :pWHO, U_DATE = :pWHEN" + own);
        QString earlier;
        for (int amount : { 4, 5 }) {
            if (!earlier.isEmpty())
                team->execute(QStringLiteral("SELECT pg_sleep(1.1)"));
            db::Transaction tx(*team);
            const QString when = now(*team);
            write.bind(QStringLiteral("pAMT"), amount)
                .bind(QStringLiteral("pWHO"), Team)
                .bind(QStringLiteral("pWHEN"), earlier.isEmpty() ? when : earlier)
                .exec();
            EXPECT_EQ(scalar(*team, stamp + "QE020MS" + own), Team + u' ' + when) << amount;
            tx.commit();
            earlier = when;
        }
    }
    giveProgram(Team, QStringLiteral("QMS010"), false);
    setException(Team, "QEI110", nullptr);
    s_admin->execute("DELETE FROM QE020MS" + own);
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2095'"));
}

// Who entered a day and when (INPUT_EMP_NO, INPUT_DATE of the staff's and the labourers' daily
// attendance) the server sets as it sets the writer: an insert names the signed-in user and the
// server's clock, whatever it gives; a change keeps the time of the entry, and its entrant but
// where the day entry names its writer, on a change of a staff day's content (not an approval).
// No user names another or dates an entry of his own choosing; the owner's rows keep what he gives.
TEST_F(RolesTest, TheServerNamesWhoEnteredADay)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(string_agg(c.relname, ', '), '') FROM pg_class c WHERE"
                                 " c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'"
                                 " AND (SELECT COUNT(*) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname IN"
                                 " ('input_emp_no', 'input_date') AND NOT a.attisdropped) = 2 AND (SELECT COUNT(*) FROM"
                                 " pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname IN ('insa_write_rows_entered',"
                                 " 'insa_write_rows_reentered')) <> 2"))
                  .toStdString(),
        std::string());
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    setException(Team, "QBI040", "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990021', '갑', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    // A day of each, entered by the employee at a time of his: the mate's the day before yesterday,
    // yesterday's his to add (the day entry takes no day after today; the demo's kept aside).
    const QString entered = QStringLiteral("2091-09-01 08:00:00");
    const QString third = dayFrom(-2), fourth = dayFrom(-1);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, third, fourth);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN, INPUT_EMP_NO, INPUT_DATE) VALUES ('%4', '%1',"
                                    " '01', 'N', 'N', 'N', 'N', '%2', '%3')")
                         .arg(mate, Staff, entered, third));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN,"
                                    " INPUT_EMP_NO, INPUT_DATE) VALUES ('16990021', '2091-09-03', '1', 'N', 'N',"
                                    " '%1', '%2')")
                         .arg(Staff, entered));
    // (After a night shift of eleven hours, which the approval run makes the 3rd a work day for.)
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES ('16990021',"
                                    " '2091-09-02', '0', 'NT1')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-09-02',"
                       " '16990021', '1', '209109022000'), ('2091-09-02', '16990021', '2', '209109030700')"));
    // The rows of the day (of the 3rd, of the 4th) and a change of the 3rd's.
    const auto staffDay = [&](const char *day) {
        return QStringLiteral("QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(mate, qstrcmp(day, "03") == 0 ? third : fourth);
    };
    const auto labourerDay = [](const char *day) {
        return QStringLiteral("QG100MS WHERE LAB_NO = '16990021' AND LAB_DATE = '2091-09-%1'").arg(QLatin1String(day));
    };
    const auto entryOf = [](db::Connection &c, const QString &row) {
        return scalar(c, "SELECT INPUT_EMP_NO || ' ' || INPUT_DATE FROM " + row).toStdString();
    };
    const auto change = [](const QString &row, const QString &set) {
        return QString(row).replace(QStringLiteral(" WHERE "), " SET " + set + " WHERE ").prepend(u"UPDATE ");
    };
    EXPECT_EQ(entryOf(*s_admin, staffDay("03")), (Staff + u' ' + entered).toStdString());
    EXPECT_EQ(entryOf(*s_admin, labourerDay("03")), (Staff + u' ' + entered).toStdString());

    const QString forged = QStringLiteral("INPUT_EMP_NO = '%1', INPUT_DATE = '2020-01-01 00:00:00'").arg(Hr);
    // A new day of the mate's as the day entry generates it, with an entrant and a time of entry.
    const auto newStaffDay = [&](const QString &entrant,
                                 const QString &time = QStringLiteral("'2020-01-01 00:00:00'")) {
        return generatedDay(mate, fourth, QStringLiteral("INPUT_EMP_NO, INPUT_DATE"), "'" + entrant + "', " + time);
    };
    struct Entry
    {
        QString user, sql, row;
        // Who the row names afterwards, and whether at the statement's time (else as entered).
        QString entrant;
        bool now;
    };
    const std::vector<Entry> cases {
        // The team leader on the day entry: HR named as entrant with a date of 2020, or nobody.
        { Team, change(staffDay("03"), forged), staffDay("03"), Staff, false },
        { Team, change(staffDay("03"), QStringLiteral("INPUT_EMP_NO = NULL, INPUT_DATE = NULL")), staffDay("03"), Staff,
            false },
        // ... his approval enters nothing; a save of the day's content (HR's alone on the day entry),
        // as the day entry writes it or otherwise, names its writer, at the time of the entry.
        { Team, change(staffDay("03"), "TEAM_APPR_YN = 'Y', INPUT_EMP_NO = '" + Team + u'\''), staffDay("03"), Staff,
            false },
        { Hr, change(staffDay("03"), "WORK_KIND = '21', ATTE_TIME = '0800', INPUT_EMP_NO = '" + Team + u'\''),
            staffDay("03"), Hr, false },
        { Hr,
            change(staffDay("03"), "WORK_REM = 'x', INPUT_EMP_NO = '" + Team + "', INPUT_DATE = '2020-01-01 00:00:00'"),
            staffDay("03"), Hr, false },
        // ... a day he adds is his, now; HR's the same.
        { Team, newStaffDay(Hr), staffDay("04"), Team, true },
        { Hr, newStaffDay(Team), staffDay("04"), Hr, true },
        // The labour keeper on the labourers' day entry, which leaves a day its entrant.
        { labour, change(labourerDay("03"), forged), labourerDay("03"), Staff, false },
        { labour, change(labourerDay("03"), "WORK_KIND = '0', INPUT_EMP_NO = '" + labour + u'\''), labourerDay("03"),
            Staff, false },
        { labour,
            generatedLabourDay(QStringLiteral("16990021"), QStringLiteral("2091-09-04"),
                "0, 0, 'N', 'N', '" + Hr + "', '2020-01-01 00:00:00'", QStringLiteral("INPUT_EMP_NO, INPUT_DATE")),
            labourerDay("04"), labour, true },
    };
    for (const Entry &c : cases) {
        auto user = signIn(c.user);
        db::Transaction tx(*user);
        const auto [error, rows] = attempt(*user, c.sql);
        EXPECT_EQ(std::make_pair(error, rows), std::make_pair(QString(), 1)) << c.sql.toStdString();
        const QString when = c.now ? user->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : entered;
        EXPECT_EQ(entryOf(*user, c.row), (c.entrant + u' ' + when).toStdString())
            << c.user.toStdString() << ": " << c.sql.toStdString();
        tx.rollback();
    }
    // A session's own zone dates no entry: the server's clock reads in the zone of its rules.
    {
        const QString zone = scalar(*s_admin, QStringLiteral("SELECT current_setting('timezone')"));
        auto team = signIn(Team);
        db::Transaction tx(*team);
        team->execute(QStringLiteral("SET LOCAL timezone = 'Pacific/Kiritimati'"));
        team->execute(newStaffDay(Team, QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")));
        EXPECT_EQ(entryOf(*team, staffDay("04")),
            (Team + u' '
                + scalar(*team,
                    QStringLiteral("SELECT to_char(CURRENT_TIMESTAMP AT TIME ZONE '%1', 'YYYY-MM-DD HH24:MI:SS')")
                        .arg(zone)))
                .toStdString());
        tx.rollback();
    }

    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990021'"));
    giveBack("QB040MS", mateDays);
    setException(Team, "QBI040", nullptr);
}

// The salary step of the orders is closed like the master's: with the class and the answers of
// insa_basic_pay (each a row of the salary table) it would price every other employee's basic pay.
// Everyone else reads every other column of every order; the HR, personnel and pay groups read the
// step, and the orders screen and their list bring the personnel group.
TEST_F(RolesTest, TheOrdersStepReachesOnlyHrPersonnelAndPay)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour })
        for (const char *sql : { "SELECT ANN_SAL_CLS_CODE FROM QA140HS", "SELECT ANN_SAL_CLS_CODE FROM QA140MS",
                 "SELECT COUNT(*) FROM QA140HS WHERE ANN_SAL_CLS_CODE = '05'",
                 "SELECT EMP_NO FROM QA140MS ORDER BY ANN_SAL_CLS_CODE LIMIT 1",
                 // The team leader's answers priced by the orders' steps: his people's rows of the
                 // salary table applied to everyone else's class and step.
                 "SELECT H.EMP_NO, P.PAY FROM QA140HS H JOIN (SELECT E.EMP_CLS_CODE CLS, O.ANN_SAL_CLS_CODE STEP,"
                 " insa_basic_pay(E.EMP_NO, to_char(current_date, 'YYYY-MM-DD')) PAY FROM QA010MS E JOIN QA140HS O"
                 " ON O.EMP_NO = E.EMP_NO) P ON P.CLS = H.ANN_CLS_CODE AND P.STEP = H.ANN_SAL_CLS_CODE"
                 " WHERE P.PAY IS NOT NULL" })
            refused.push_back({ user, sql, "permission denied" });
    // His own orders' step too: a column is granted for every row or for none.
    refused.push_back({ Staff, "SELECT ANN_SAL_CLS_CODE FROM QA140HS WHERE EMP_NO = '10190001'", "permission denied" });
    expectRefused(refused);

    // Every other column of every order, as the attendance and overtime screens place people by them.
    const QString open
        = QStringLiteral("SELECT COUNT(*) || '/' || COUNT(ANN_CLS_CODE) || '/' || COUNT(ANN_AFF_DEPT_CODE)"
                         " FROM %1 WHERE ANN_SEQ_NO IS NOT NULL");
    const QString steps = QStringLiteral("SELECT COUNT(ANN_SAL_CLS_CODE) FROM %1");
    ASSERT_NE(scalar(*s_admin, steps.arg(QStringLiteral("QA140HS"))), QStringLiteral("0"));
    auto team = signIn(Team);
    auto staff = signIn(Staff);
    auto hr = signIn(Hr);
    for (const QString &table : { QStringLiteral("QA140HS"), QStringLiteral("QA140MS") }) {
        const QString all = scalar(*s_admin, open.arg(table));
        EXPECT_EQ(scalar(*team, open.arg(table)), all) << table.toStdString();
        EXPECT_EQ(scalar(*staff, open.arg(table)), all) << table.toStdString();
        EXPECT_EQ(scalar(*hr, steps.arg(table)), scalar(*s_admin, steps.arg(table))) << table.toStdString();
    }

    // A user whose rights hold the personnel master alone: the personnel group, which reads the
    // steps; one with the orders screen or their list alone, both reserved to the HR department,
    // gets nothing by them without the right over all departments.
    const struct
    {
        const char *program;
        const char *groups;
    } holders[] = { { "QAI010", "personnel" }, { "QAI150", "" }, { "QAS160", "" } };
    for (const auto &[program, groups] : holders) {
        const QString no = QStringLiteral("77000032");
        s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                        " VALUES ('77000032', '발령담당', 'Y', 'N')"));
        s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                        " VALUES ('77000032', 'INSA', '%1', 'Y')")
                             .arg(QLatin1String(program)));
        db::roles::setUserPassword(*s_admin, no, QStringLiteral("orders-pass"), false);
        EXPECT_EQ(groupsOf(no), groups) << program;
        {
            auto keeper = signIn(no, QStringLiteral("orders-pass"));
            if (*groups)
                EXPECT_EQ(scalar(*keeper, steps.arg(QStringLiteral("QA140HS"))),
                    scalar(*s_admin, steps.arg(QStringLiteral("QA140HS"))))
                    << program;
            else
                EXPECT_TRUE(failure(*keeper, steps.arg(QStringLiteral("QA140HS"))).contains(u"permission denied"))
                    << program;
        }
        s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '77000032'"));
        s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000032'"));
    }
}

// The pay figures of a day answer the approver of an employee's department on that day and today,
// of the rows in force on that day: a former approver asking of a day when the leaver was his
// learns nothing (neither his basic pay then nor the allowances of today), and nobody learns the
// allowances of another period through a day.
TEST_F(RolesTest, PayFiguresOfADayAnswerOnlyThatDayAndTodaysApprover)
{
    // 10190015 stood in the team leader's department until 2025 and stands in another since.
    const QString leaver = QStringLiteral("10190015");
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(ANN_DATE || ':' || ANN_AFF_DEPT_CODE, ',' ORDER BY ANN_SEQ_NO)"
                                 " FROM QA140HS WHERE EMP_NO = :pEMP_NO"),
                  leaver),
        QStringLiteral("2023-09-01:2200,2025-01-01:2300"));
    const QString codes = QStringLiteral("'{A001,B011,B024}'");
    // Employee -> "code:begin:end:amount" rows of a day as the function answers, and as the table
    // holds those in force.
    const auto rows = [&](db::Connection &c, const QString &empNo, const QString &day) {
        return db::Query::scalar(c,
            QStringLiteral(
                "SELECT COALESCE(string_agg(allw_code || ':' || palw_bgn_date || ':' ||"
                " COALESCE(palw_end_date, '') || ':' || palw_amt, ',' ORDER BY allw_code, palw_bgn_date), '')"
                " FROM insa_fixed_allowances(%1, :pDAY) WHERE emp_no = :pEMP_NO")
                .arg(codes),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    const auto inForce = [&](const QString &empNo, const QString &day) {
        return db::Query::scalar(*s_admin,
            QStringLiteral(
                "SELECT COALESCE(string_agg(ALLW_CODE || ':' || PALW_BGN_DATE || ':' ||"
                " COALESCE(PALW_END_DATE, '') || ':' || PALW_AMT, ',' ORDER BY ALLW_CODE, PALW_BGN_DATE), '')"
                " FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = '01' AND ALLW_CODE = ANY (%1::text[])"
                " AND PALW_BGN_DATE <= :pDAY AND (PALW_END_DATE IS NULL OR PALW_END_DATE >= :pDAY)")
                .arg(codes),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    const QString basic
        = QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, :pDAY) AS VARCHAR(20)), 'NULL')");
    const auto basicOf = [&](db::Connection &c, const QString &empNo, const QString &day) {
        return db::Query::scalar(c, basic, { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    // The staff employee's rows of mid-2025 leave out his rows of 2026.
    ASSERT_FALSE(inForce(Staff, QStringLiteral("2025-06-30")).isEmpty());
    ASSERT_NE(inForce(Staff, QStringLiteral("2025-06-30")), inForce(Staff, QStringLiteral("2026-06-30")));
    const struct
    {
        QString reader;
        QString subject;
        QString day;
        bool learns;
    } cases[] = {
        { Team, Staff, QStringLiteral("2025-06-30"), true },
        { Team, Staff, QDate::currentDate().toString(Qt::ISODate), true },
        { Team, leaver, QStringLiteral("2024-12-31"), false },
        { Team, leaver, QStringLiteral("2025-06-30"), false },
        { Staff, Staff, QStringLiteral("2025-06-30"), true },
        { Staff, leaver, QStringLiteral("2025-06-30"), false },
        { Hr, leaver, QStringLiteral("2024-12-31"), true },
        { Hr, leaver, QStringLiteral("2025-06-30"), true },
    };
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const auto &c : cases) {
        auto &user = users[c.reader];
        if (!user)
            user = signIn(c.reader);
        const std::string at = c.reader.toStdString() + " of " + c.subject.toStdString() + " on " + c.day.toStdString();
        EXPECT_EQ(rows(*s_admin, c.subject, c.day), inForce(c.subject, c.day)) << at;
        EXPECT_EQ(rows(*user, c.subject, c.day), c.learns ? inForce(c.subject, c.day) : QString()) << at;
        const QString truth = basicOf(*s_admin, c.subject, c.day);
        EXPECT_EQ(basicOf(*user, c.subject, c.day), c.learns ? truth : QStringLiteral("NULL")) << at;
    }

    // The staff employee moves to another department today: the team leader, his approver of
    // mid-2025, learns neither his basic pay nor his allowances of that day any more.
    const QString day = QStringLiteral("2025-06-30");
    const QString truth = basicOf(*s_admin, Staff, day);
    ASSERT_NE(truth, QStringLiteral("NULL"));
    EXPECT_EQ(basicOf(*users[Team], Staff, day), truth);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString seq = QString(today).remove(u'-') + QStringLiteral("99");
    for (const char *table : { "QA140MS", "QA140HS" }) {
        db::Query move(*s_admin,
            QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                           " ANN_ACC_DEPT_CODE) VALUES (:pEMP_NO, :pSEQ, :pDATE, '03', '2300', '2300')")
                .arg(QLatin1String(table)));
        move.bind(QStringLiteral("pEMP_NO"), Staff)
            .bind(QStringLiteral("pSEQ"), seq)
            .bind(QStringLiteral("pDATE"), today)
            .exec();
    }
    EXPECT_EQ(basicOf(*users[Team], Staff, day), QStringLiteral("NULL"));
    EXPECT_EQ(rows(*users[Team], Staff, day), QString());
    EXPECT_EQ(basicOf(*users[Staff], Staff, day), truth);
    for (const char *table : { "QA140HS", "QA140MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '%3'")
                             .arg(QLatin1String(table), Staff, seq));
}

} // namespace

// A row change passes only when one screen of the writer's rights allows it whole: a column set to
// NULL is written like any, two screens of a table lend each other neither statements, columns nor
// people, the groups write by their screens like anyone (a closed labourers' month stops their
// keeper too), the screens' gates hold on the server (the RFID screen's days, the labourers'
// overtime that HR approved, the day formats), and an employee moved within the month is approved
// where the approval screens list him, in the department he ends the period in.
TEST_F(RolesTest, EachRowChangeIsTakenWholeByOneScreenOfTheWriter)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString own
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    // An employee of another department, moved into the team leader's within the month of
    // 2091-08-05, with a day before the move.
    const Move move = moveIntoTeam();
    const QString &moved = move.emp, &before = move.before;
    ASSERT_FALSE(moved.isEmpty());
    // The labourers' month of 2091-07-03 is closed; the staff's of 2091-07-03 too.
    const QString closedMonth = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2091-07-03')"));
    closeMonth({ "QG110MS", "QB080MS" }, closedMonth);
    // The employee holds the work plan screen beside his overtime application, and the birthday
    // coupons; the team leader the balances and the holiday points, and the labourers' overtime.
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QBI020', 'Y'), ('%1', 'INSA', 'QBI065', 'Y'),"
                                    " ('%1', 'INSA', 'QII160', 'Y'),"
                                    " ('%2', 'INSA', 'QBI100', 'Y'), ('%2', 'INSA', 'QII150', 'Y'),"
                                    " ('%2', 'INSA', 'QGI270', 'Y'), ('%2', 'INSA', 'QGI272', 'Y')")
                         .arg(Staff, Team));
    // Labourers of the team leader's and of the labour keeper's departments.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990011', '갑', '%1', '%1', '2090-01-01'), ('16990012', '을', '%2', '%2', '2090-01-01')")
            .arg(own, labourDept));
    // The labourers' pay of the closed month, its rows closed.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('%1', '16990012', 'Y')")
            .arg(closedMonth));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
        " ('2091-08-05', '16990011', 2, 'Y', 'Y', 'N'), ('2091-08-06', '16990011', 2, 'Y', 'N', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, R_ACCU_HOLI, N_CLO_HOLI) VALUES"
                                    " ('200008', '%1', 1, 1, 0), ('200008', '%2', 1, 1, 0)")
                         .arg(mate, Hr));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2091-08-21', '%1', '1800', '2000', 2)")
                         .arg(mate));
    // The mate's day of yesterday approved by HR (the demo's kept aside).
    const QString hrApproved = dayFrom(-1);
    const QString mateDay = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, hrApproved);
    keepAside("QB040MS", mateDay);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDay));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                                    " VALUES ('%4', '%1', '01', 'N', 'Y'), ('%2', '%3', '01', 'N', 'N')")
                         .arg(mate, before, moved, hrApproved));

    const auto application = [](const QString &emp, const char *day) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                              " OT_REAS) VALUES ('%2', '%1', '1800', '2000', 0, 0, 'x')")
            .arg(emp, QLatin1String(day));
    };
    const auto labourerDay = [](const char *table, const char *lab, const QString &day) {
        return QStringLiteral("INSERT INTO %1 (LAB_NO, LAB_DATE) VALUES ('%2', '%3')")
            .arg(QLatin1String(table), QLatin1String(lab), day);
    };
    const std::vector<WriteCase> cases {
        // Values set to NULL are written like any other.
        { Staff, "UPDATE QB060MS SET AFF_APPR_YN = NULL, DAY_E_OT = NULL WHERE EMP_NO <> '" + Staff + "'", "refused" },
        { Team, "UPDATE QB070MS SET DAY_E_OT = NULL, DAY_N_OT = NULL WHERE true", "refused" },
        { Team, "UPDATE QB040MS SET AFF_APPR_YN = NULL, WORK_KIND = NULL WHERE true", "refused" },
        { Team, "UPDATE QB040MS SET AFF_APPR_YN = NULL WHERE " + mateDay, "ORA-2098" },
        { labour, "UPDATE QG106MS SET AFF_APPR_YN = NULL, FINA_APPR_YN = NULL WHERE true", "refused" },
        { labour, "UPDATE QG105MS SET AFF_APPR_YN = NULL WHERE true", "refused" },
        { Team, "UPDATE QG106MS SET AFF_APPR_YN = NULL WHERE LAB_NO = '16990011'", "ORA-20985" },
        // Two screens of one table lend each other nothing: the plan screen's department does not
        // widen the overtime application, the holiday points' rest (which moves with its points
        // alone) does not bring the balances' other figures of everyone.
        { Staff, application(Team, "2091-08-20"), "연장근로를 신청하는 직위가 아닙니다" },
        { Staff, application(Staff, "2091-08-20"), "" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-08-21'", "" },
        { Staff, "UPDATE QB060MS SET DAY_E_OT = 9 WHERE EMP_NO = '" + mate + "' AND WORK_DATE = '2091-08-21'",
            "ORA-20985" },
        { Team, "UPDATE QB100MS SET YEAR_HOLI = 99 WHERE EMP_NO = '" + Hr + "' AND WORK_MONT = '200008'", "ORA-20981" },
        { Team, "UPDATE QB100MS SET R_ACCU_HOLI = 3 WHERE EMP_NO = '" + Hr + "' AND WORK_MONT = '200008'",
            "잔여적치휴무는" },
        { Team, "UPDATE QB100MS SET YEAR_HOLI = 5 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "ORA-20981" },
        // The birthday coupons, a welfare screen, write no balance.
        { Staff, "UPDATE QB100MS SET R_ACCU_HOLI = 3 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "refused" },
        // The groups write by their screens: the welfare keeper the accumulated rest alone (with
        // its points or passes), the labour keeper his labourers in open months only and the
        // labour pay's closing flag.
        { welfare, "UPDATE QB100MS SET N_CLO_HOLI = 20 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "ORA-20981" },
        { welfare, "DELETE FROM QB100MS WHERE WORK_MONT = '200008'", "refused" },
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = 0 WHERE EMP_NO = '" + mate + "' AND WORK_MONT = '200008'",
            "잔여적치휴무는" },
        { labour, generatedLabourDay(QStringLiteral("16990012"), QStringLiteral("2091-07-03")),
            "마감이 완료되었으므로" },
        { labour, labourerDay("QG106MS", "16990012", QStringLiteral("2091-07-03")), "ORA-20985" },
        { labour, generatedLabourDay(QStringLiteral("16990012"), QStringLiteral("2091-08-05")), "" },
        { labour, generatedLabourDay(QStringLiteral("16990011"), QStringLiteral("2091-08-05")), "ORA-20981" },
        { labour, "UPDATE QG110MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + closedMonth + "'", "" },
        { Team, "UPDATE QG110MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + closedMonth + "'", "refused" },
        // The screens' gates: the RFID screen's days up to today; the labourers' overtime that HR
        // approved neither changed nor removed on the overtime screens (a row the team approved
        // goes); a day in its one format.
        { Team,
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES ('2091-08-20', '" + mate
                + "', '1800', '2000', 2)",
            "ORA-20985" },
        { Team, "DELETE FROM QG106MS WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-05'", "ORA-20985" },
        { Team, "UPDATE QG106MS SET BGN_TIME = '1900' WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-05'",
            "ORA-20985" },
        { Team, "DELETE FROM QG106MS WHERE LAB_NO = '16990011' AND LAB_DATE = '2091-08-06'", "" },
        { Staff, application(Staff, "2091-8-20"), "ORA-20985" },
        { Staff, application(Staff, "2091-07-3"), "ORA-20985" },
        { labour, labourerDay("QG100MS", "16990012", QStringLiteral("2091-02-30")), "ORA-20985" },
        { Team,
            "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('209113', '" + mate
                + "', '2091-08-20', '01')",
            "날짜 형식이 올바르지 않습니다(QB020MS.PLAN_MONT: '209113', YYYYMM만 저장됩니다)" },
        { Team,
            "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE) VALUES ('209108', '" + mate
                + "', '2091-08-20', '01', '02-80-1902')",
            "날짜 형식이 올바르지 않습니다(QB021MS.REPL_DATE: '02-80-1902', YYYY-MM-DD만 저장됩니다)" },
        { Team, "UPDATE QB040MS SET WORK_DATE = '2091-8-4' WHERE " + mateDay, "ORA-20985" },
        // The team leader approves the month of the employee moved into his team, its days before the
        // move included.
        { Team, "UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '" + moved + "' AND WORK_DATE = '" + before + "'",
            "" },
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB060MS"), QStringLiteral("QB070MS"), QStringLiteral("QB100MS"), QStringLiteral("QG100MS"),
        QStringLiteral("QG105MS"), QStringLiteral("QG106MS"), QStringLiteral("QG110MS") };
    const QString paid = regularPayTotals();
    const QStringList prints = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);
    EXPECT_EQ(regularPayTotals(), paid);

    // The refusal names in Korean the level that is missing, after the number the client reads.
    {
        auto team = signIn(Team);
        const QString error = failure(*team, QStringLiteral("UPDATE QB040MS SET AFF_APPR_YN = 'N' WHERE ") + mateDay);
        EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-20982: 인사 결재 권한이 없습니다"))) << error.toStdString();
        // The error window shows the sentence after the number as it is.
        EXPECT_TRUE(TFrmError::MapOracleError(20982, error).startsWith(QStringLiteral("인사 결재 권한이 없습니다(")))
            << TFrmError::MapOracleError(20982, error).toStdString();
    }

    // The tables hold the one format of a day whoever writes it, their owner included.
    for (const char *day : { "2091-8-22", "2091-08-32", "20910822" })
        EXPECT_FALSE(failure(*s_admin, application(mate, day)).isEmpty()) << day;

    // Rights of his own making are never read: without the plan screen, a table of the name and
    // shape the guard keeps its user in, open to every role and filled in the statement itself with
    // the plan screen and the HR group, lends him none of its rows.
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI020'").arg(Staff));
    // (Of an employee of the team leader's other department, out of the employee's own lists.)
    const QString outside = scalar(*s_admin,
        QStringLiteral(
            "SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = (SELECT MIN(ANN_AFF_DEPT_CODE) FROM"
            " QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_CODE = '18') AND EMP_RET_DATE IS NULL AND NOT EXISTS"
            " (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        Team);
    ASSERT_FALSE(outside.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
                                    " ('2091-08-21', '%1', '1800', '2000', 2)")
                         .arg(outside));
    {
        auto staff = signIn(Staff);
        ASSERT_EQ(failure(*staff,
                      QStringLiteral("CREATE TEMP TABLE insa_statement_user (emp text, stamp text, rights text[], hr "
                                     "boolean, post_codes text[], post_duties text[], post_sections boolean[])")),
            QString());
        ASSERT_EQ(failure(*staff, QStringLiteral("GRANT ALL ON pg_temp.insa_statement_user TO PUBLIC")), QString());
        const QString error = failure(*staff,
            QStringLiteral(
                "WITH forged AS (INSERT INTO pg_temp.insa_statement_user VALUES ('%1', pg_current_xact_id()::text"
                " || ' ' || statement_timestamp()::text || ' ' || session_user, '{QBI020,QBI065}', true, '{}', '{}',"
                " '{}') RETURNING 1) DELETE FROM QB060MS"
                " WHERE EMP_NO = '%2' AND WORK_DATE = '2091-08-21' AND EXISTS (SELECT 1 FROM forged)")
                .arg(Staff, outside));
        EXPECT_TRUE(error.contains(QLatin1String("ORA-20981"))) << error.toStdString();
        // Nor another user's: asked for the team leader's number (who holds the plan screen), the
        // server neither keeps him for the statement nor tells his rights and posts.
        const QString borrowed = failure(*staff,
            QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '2091-08-21'"
                           " AND (SELECT COUNT(*) FROM insa_session_state('%2')) = 1")
                .arg(outside, Team));
        EXPECT_TRUE(borrowed.contains(QLatin1String("ORA-20981"))) << borrowed.toStdString();
        EXPECT_EQ(
            scalar(*staff,
                QStringLiteral("SELECT COALESCE(array_to_string(s.rights, ','), '')"
                               " || COALESCE(array_to_string(s.post_codes, ','), '') FROM insa_session_state('%1') s")
                    .arg(Team)),
            QString());
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = '2091-08-21'"),
                  outside),
        QStringLiteral("1"));

    undoMove(move);
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2091%' OR (") + mateDay + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '200008'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_NO = '16990011'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '%1'").arg(closedMonth));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990011', '16990012')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE (EMP_NO = '%1' AND PROGRAM_ID IN ('QBI020', 'QBI065',"
                                    " 'QII160'))"
                                    " OR (EMP_NO = '%2' AND PROGRAM_ID IN ('QBI100', 'QII150', 'QGI270', 'QGI272'))")
                         .arg(Staff, Team));
}

// The overtime rows' hours as their screens give them: an application (QBI065, the labourers'
// QGI271) holds the hours its times give with the day's shift, or the shift's own (its generation),
// and keeps the week's cap but for HR; an entry of typed hours (QBI060, the labourers' results
// QGI272) no more extended hours than the times give. Shift 09:00-18:00 with half an hour of fixed
// overtime and two night hours; week 2092-03-02..08 capped at 12 hours, 8.5 of them applied for.
TEST_F(RolesTest, TheOvertimeHoursAreThoseTheirTimesGive)
{
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QBI060', 'Y'), ('%1', 'INSA', 'QGI271', 'Y'),"
                                    " ('%1', 'INSA', 'QGI272', 'Y')")
                         .arg(Team));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) SELECT DISTINCT '2092-01-01', d, '91', '0900',"
                                    " '1800', '0.5', '2', 'Y' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(dept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2092-10', '2092-03-02', '2092-03-08', 12)"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                       " insa_work_month(d), '%1', d, '01', '91' FROM unnest(ARRAY['2092-03-02', '2092-03-03',"
                       " '2092-03-04', '2092-03-06']) d")
            .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS) VALUES ('2092-03-02', '%1', '0900', '2300', 5, 1, 'x'), ('2092-03-06',"
                                    " '%1', '0900', '2100', 3.5, 0, 'x')")
                         .arg(Staff));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990031', '병', '%1', '%1', '2090-01-01')")
            .arg(teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " (insa_work_month('2092-03-03'), '16990031', '2092-03-03', '1', '91')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_PART) VALUES"
                                    " ('16990031', '2092-03-03', '91')"));

    const auto applied = [](const QString &emp, const char *day, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1',"
                              " '%2', %3, %4, 'x', 'N', 'N', 'N', 'N', 'N')")
            .arg(QLatin1String(day), emp, QLatin1String(times), QLatin1String(hours));
    };
    const auto labourer = [](const char *table, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS)"
                              " VALUES ('2092-03-03', '16990031', %2, %3, 'x')")
            .arg(QLatin1String(table), QLatin1String(times), QLatin1String(hours));
    };
    const QString mine = QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '2092-03-02'");
    const char *computed = "계산된 시간만 저장됩니다";
    const char *raised = "연장시간이 실제 근무연장시간보다 더 많습니다";
    const std::vector<WriteCase> cases {
        // The employee on QBI065: 80 hours in two evenings are refused, the hours the times give
        // pass (3 extended and the fixed half hour; past 22:00 the night to 23:59), and so do the
        // shift's own; a time changed without its hours is refused.
        { Staff, applied(Staff, "2092-03-03", "'1800', '2359'", "40, 20"), computed },
        { Staff, applied(Staff, "2092-03-04", "'1800', '2359'", "40, 20"), computed },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, 0"), "" },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "4, 0"), computed },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, NULL"), "심야근무를 제대로 입력하세요." },
        { Staff, applied(Staff, "2092-03-03", "'1800', '2359'", "0.5, 1.9833"), ".0 또는 .5 단위로만" },
        { Staff, applied(Staff, "2092-03-03", "'1800', '2330'", "0.5, 1.5"), "" },
        { Staff, applied(Staff, "2092-03-03", "'0900', '1800'", "0.5, 2"), "" },
        { Staff, mine.arg(QStringLiteral("END_TIME = '2100'"), Staff), computed },
        { Staff, mine.arg(QStringLiteral("DAY_N_OT = 0"), Staff), computed },
        { Staff, mine.arg(QStringLiteral("END_TIME = '2100', DAY_E_OT = 3.5, DAY_N_OT = 0"), Staff), "" },
        { Staff, mine.arg(QStringLiteral("OT_REAS = 'y'"), Staff), "" },
        // The week's cap: 8.5 applied hours and 7 more (09:00-01:00) pass 12; HR is not capped.
        { Staff, applied(Staff, "2092-03-04", "'0900', '0100'", "7, 3"), "1주일 연장시간:12시간을 초과할수 없습니다." },
        { Staff, applied(Staff, "2092-03-04", "'0900', '2030'", "3, 0"), "" },
        { Hr, applied(Staff, "2092-03-04", "'0900', '0100'", "7, 3"), "" },
        { Hr, applied(Staff, "2092-03-04", "'1800', '2359'", "40, 20"), "ORA-20985" },
        // The team leader's entry of typed hours (QBI060) lowers the extended hours, never raises
        // them past what the times give.
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 2"), Staff), "" },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 9"), Staff), raised },
        // The fields as the entry screens check them: the staff's hours neither empty nor below
        // zero (the application's extended hours aside, which its times give), night hours whole or
        // half, a reason; the holiday hours, which no staff screen writes, as they were.
        { Team, mine.arg(QStringLiteral("DAY_E_OT = -7777, DAY_N_OT = -3"), Staff), "연장근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = NULL"), Staff), "연장근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = -3"), Staff), "심야근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = 0.3"), Staff), ".0 또는 .5 단위로만" },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = 0.5"), Staff), "" },
        { Team, mine.arg(QStringLiteral("OT_REAS = ' '"), Staff), "연장사유를 입력해야 합니다." },
        { Staff, mine.arg(QStringLiteral("OT_REAS = NULL"), Staff), "연장사유를 입력해야 합니다." },
        { Staff, mine.arg(QStringLiteral("DAY_S_OT = 500"), Staff), "DAY_S_OT" },
        { Team, mine.arg(QStringLiteral("DAY_S_OT = 0"), Staff), "" },
        { Staff,
            applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, 0")
                .replace(QStringLiteral("OT_REAS,"), QStringLiteral("OT_REAS, DAY_S_OT,"))
                .replace(QStringLiteral("'x',"), QStringLiteral("'x', 2,")),
            "DAY_S_OT" },
        // The labourers' application by date (QGI271) and results (QGI272) alike.
        { Team, labourer("QG105MS", "'0900', '2100'", "3.5, 0"), "" },
        { Team, labourer("QG105MS", "'1800', '2359'", "40, 20"), computed },
        { Team, labourer("QG106MS", "'0900', '2100'", "3, 0"), "" },
        { Team, labourer("QG106MS", "'0900', '2100'", "9, 0"), raised },
        // A labourer's correction is typed as negative hours, the night hours whole or half.
        { Team, labourer("QG106MS", "'0900', '2100'", "-2, -2"), "" },
        { Team, labourer("QG106MS", "'0900', '2100'", "-2, -1.5"), ".0 또는 .5 단위로만" },
    };
    const QStringList read { QStringLiteral("QB060MS"), QStringLiteral("QG105MS"), QStringLiteral("QG106MS") };
    const QStringList prints = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);

    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2092-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2092-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2092-10'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2092-01-01'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID IN ('QBI060', 'QGI271', 'QGI272')")
            .arg(Team));
}

// The plan screens' days and the approval screens' periods on the server, as the screens say them:
// outside HR no plan of a day that already has the person's attendance but the generation's row
// of a missing day (the labourers' removals aside), in QGI290 no day of today or earlier added or
// given another kind; no team level given or withdrawn in an approval screen's period (the month,
// the day, the plan approvals' day) once HR approved any row of it, the other periods open.
TEST_F(RolesTest, ThePlanDaysAndTheApprovalPeriodsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString today = dayFrom(0), tomorrow = dayFrom(1), later = dayFrom(3), latest = dayFrom(4);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(today), monthOf(tomorrow), monthOf(latest));
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    s_admin->execute(
        QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    for (const char *program : { "QBI020", "QBI021", "QBI070", "QBS150", "QGS295", "QGI275", "QGI280" })
        setException(Team, program, "Y");
    setException(Hr, "QGI280", "Y");
    // (QBI020 alone removes the mate's overtime applications.)
    for (const char *program : { "QBI075", "QBI065", "QBI060" })
        setException(Team, program, "N");
    setException(labour, "QGI290", "Y");
    for (const char *program : { "QGI290", "QGS295" })
        setException(Hr, program, "Y");
    // A labourer of the labour keeper's department, two of the team leader's.
    const auto deptOf = [](const QString &empNo) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), empNo);
    };
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990041', '정', '%1', '%1', '2020-01-01'), ('16990042', '무', '%2',"
                                    " '%2', '2020-01-01'), ('16990043', '기', '%2', '%2', '2020-01-01')")
                         .arg(deptOf(labour), deptOf(Team)));
    // Two more of the labour keeper's department: a contract ending today, one starting later.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE,"
                                    " LAB_END_DATE) VALUES ('16990044', '경', '%1', '%1', '2020-01-01', '%2'),"
                                    " ('16990045', '신', '%1', '%1', '%3', NULL)")
                         .arg(deptOf(labour), today, later));
    // Their wage rows, by which the labourers' plan approval (QGS295) places them: the first and
    // the third in the team leader's department, the second in the labour keeper's.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT) VALUES ('16990041', '2090-01-01',"
                       " '%2'), ('16990042', '2090-01-01', '%1'), ('16990043', '2090-01-01', '%2')")
            .arg(deptOf(labour), deptOf(Team)));
    // The mate's attendance and overtime applications on the later days (overtime alone tomorrow),
    // his plan of the latest (none of the days before, nor of the meals' day); the labourer's
    // attendance on the later days, his plans of today and the latest day.
    const QString mealDay = dayFrom(5);
    const QString mateDays
        = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3', '%4')").arg(mate, tomorrow, later, latest);
    const QString matePlans = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ('%2', '%3', '%4', '%5')")
                                  .arg(mate, tomorrow, later, latest, mealDay);
    keepAside("QB040MS", mateDays);
    keepAside("QB060MS", mateDays);
    keepAside("QB020MS", matePlans);
    keepAside("QB021MS", matePlans);
    // (No weekly period over those days, whose input deadline is another test's.)
    const QString weeks = QStringLiteral("PLAN_TO_DATE >= '%1' AND PLAN_FROM_DATE <= '%2'").arg(tomorrow, mealDay);
    keepAside("QB023MS", weeks);
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE %1").arg(weeks));
    for (const char *table : { "QB040MS", "QB060MS", "QB020MS", "QB021MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                             .arg(QLatin1String(table),
                                 QLatin1String(table).startsWith(QLatin1String("QB02")) ? matePlans : mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, AFF_APPR_YN)"
                                    " VALUES ('%2', '%1', 2, 'N', 'N'), ('%3', '%1', 2, 'N', 'N')")
                         .arg(mate, tomorrow, later));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%2', '%1', '01'),"
                                    " ('%3', '%1', '01')")
                         .arg(mate, later, latest));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%1', '%3', '01', 'F10')")
                         .arg(mate, monthOf(latest), latest));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990041', '%1', '0'),"
                                    " ('16990041', '%2', '0')")
                         .arg(later, latest));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('%1', '16990041', '%2', '0'), ('%3', '16990041', '%4', '0')")
                         .arg(monthOf(today), today, monthOf(latest), latest));
    // Of 2093: the mate's overtime and plans on the 3rd and 4th of March, waiting or team approved,
    // and on 20 April (the pay period after); another employee's approved by HR on the 3rd (the pay
    // period of both days); a labourer's of the team waiting on the 3rd and 20 April, another's
    // approved by HR on the 3rd.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('2093-03-03', '%1', 2, 'N', 'N', 'N', 'N'), ('2093-03-04', '%1', 2, 'Y', 'N', 'N', 'N'),"
        " ('2093-04-20', '%1', 2, 'N', 'N', 'N', 'N'), ('2093-03-03', '%2', 2, 'Y', 'N', 'Y', 'N')")
                         .arg(mate, Hr));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '%1', '2093-03-03', '01', 'N', 'N', 'N', 'N'),"
        " ('209303', '%1', '2093-03-04', '01', 'N', 'N', 'N', 'N'), ('209303', '%2', '2093-03-03', '01', 'Y', 'N',"
        " 'Y', 'N'), ('209306', '%1', '2093-06-04', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, Hr));
    // The overtime of June 2093 closed.
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209306', '0', '1', '0')"));
    for (const char *table : { "QG105MS", "QG106MS" })
        s_admin->execute(QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-03-03', '16990043', 2, 'N', 'N',"
                                        " 'N', 'N'), ('2093-04-20', '16990043', 2, 'N', 'N', 'N', 'N'),"
                                        " ('2093-03-03', '16990042', 2, 'Y', 'N', 'Y', 'N'), ('2093-06-10',"
                                        " '16990043', 2, 'N', 'N', 'N', 'N')")
                             .arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '16990043', '2093-03-03', '0', 'N', 'N', 'N', 'N'),"
        " ('209303', '16990042', '2093-03-03', '0', 'Y', 'Y', 'Y', 'Y'),"
        " ('209303', '16990042', '2093-03-20', '0', 'N', 'N', 'N', 'N'),"
        " ('209303', '16990041', '2093-03-04', '0', 'Y', 'N', 'N', 'N'),"
        " ('209303', '16990043', '2093-03-04', '0', 'Y', 'Y', 'N', 'N'),"
        " ('209303', '16990041', '2093-03-05', '0', 'Y', 'N', 'N', 'N')"));

    const auto plan = [&](const char *table, const QString &day, const char *kindAndPart) {
        return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                              " ('%2', '%3', '%4', %5)")
            .arg(QLatin1String(table), monthOf(day), mate, day, QLatin1String(kindAndPart));
    };
    const auto labourPlan = [&](const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2', '1', 'N', 'N', 'N', 'N')")
            .arg(monthOf(day), day);
    };
    const auto contractPlan = [&](const char *lab, const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2', '%3',"
                              " '1')")
            .arg(monthOf(day), QLatin1String(lab), day);
    };
    const auto labourKind = [&](const char *kindAndPart) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                              " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2', %3, 'N', 'N',"
                              " 'N', 'N')")
            .arg(monthOf(tomorrow), tomorrow, QLatin1String(kindAndPart));
    };
    // The labourer's and the mate's meals five days ahead, on a rest day or a shift of their
    // departments from that day: the day shift '01' at 09:00, the night shift 'NT1' at 22:00.
    for (const QString &dept : { deptOf(labour), deptOf(Team) })
        s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, USE_YN)"
                                        " VALUES ('%1', '%2', '01', '0900', 'Y'), ('%1', '%2', 'NT1', '2200', 'Y')"
                                        " ON CONFLICT DO NOTHING")
                             .arg(mealDay, dept));
    const auto staffMeal = [&](const QString &day, const char *kindAndPart, const char *meal) {
        return QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, MEAL) VALUES"
                              " ('%1', '%2', '%3', %4, '%5')")
            .arg(monthOf(day), mate, day, QLatin1String(kindAndPart), QLatin1String(meal));
    };
    const auto labourMeal = [&](const QString &day, const char *kindAndPart) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, MEAL,"
                              " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2',"
                              " %3, '2', 'N', 'N', 'N', 'N')")
            .arg(monthOf(day), day, QLatin1String(kindAndPart));
    };
    const auto labourPlanSet = [](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QG115MS SET %1 WHERE LAB_NO = '16990041' AND PLAN_DATE = '%2'")
            .arg(QLatin1String(set), day);
    };
    const auto approve = [&](const char *table, const char *set, const char *day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4' AND %5 = '%6'")
            .arg(QLatin1String(table), QLatin1String(set),
                QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("LAB_NO")
                                                                     : QStringLiteral("EMP_NO"),
                QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("16990043") : mate,
                QLatin1String(table) == QLatin1String("QB020MS") || QLatin1String(table) == QLatin1String("QG115MS")
                    ? QStringLiteral("PLAN_DATE")
                    : QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("LAB_DATE")
                                                                           : QStringLiteral("WORK_DATE"),
                QLatin1String(day));
    };
    const char *attended = "계획일의 일근태 자료가 존재합니다";
    const char *hrDone = "이미 인사부서 OT 결재가 완료 되었습니다.";
    const QString hrWithdrawn
        = QStringLiteral("UPDATE QG115MS SET AFF_APPR_YN = 'N' WHERE LAB_NO = '16990042' AND PLAN_DATE = '2093-03-03'");
    const char *otClosed = "월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다.";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS"), QStringLiteral("QB060MS"),
        QStringLiteral("QG105MS"), QStringLiteral("QG106MS"), QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The plans of a day with attendance: a chosen kind refused, the generation's day taken.
        { Team, plan("QB020MS", later, "'32', 'F10'"), attended },
        { Team, plan("QB020MS", later, "'01', 'F10'"), "" },
        { Team, plan("QB020MS", later, "'01', '02'"), attended },
        { Team, plan("QB021MS", later, "'22', '01'"), attended },
        { Team, plan("QB021MS", later, "'01', '01'"), "" },
        { Team, plan("QB020MS", tomorrow, "'32', 'F10'"), "" },
        { Team,
            QStringLiteral("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
                .arg(mate, latest),
            attended },
        { Team, QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, latest),
            attended },
        { Hr,
            QStringLiteral("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
                .arg(mate, latest),
            "" },
        // The overtime application that the plan's change removes, on those days alike.
        { Team, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, later),
            attended },
        { Team, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, tomorrow),
            "" },
        // The labourers' plans: a day with attendance added or changed, a day up to today added,
        // removed or given another kind refused, a day under another month than its own; its shift
        // or remark changes, and the removal of a day with attendance goes.
        { labour, labourPlan(later), attended },
        { labour, labourPlan(today), "입력 마감 시간이 지났습니다." },
        { labour, labourPlan(tomorrow), "" },
        // Only days of the labourer's contract, as its day list runs from its start to its end.
        { labour, contractPlan("16990044", tomorrow), "계약기간이 아닌 일자입니다." },
        { labour, contractPlan("16990045", tomorrow), "계약기간이 아닌 일자입니다." },
        { labour, contractPlan("16990045", later), "" },
        // Its kinds '0' to '8' (HR's import also '9'), a shift of the shifts or none ('99') on a work
        // or half day alone.
        { labour, labourKind("'Z', 'QQ'"), "근태구분이 잘못되었습니다. Z" },
        { labour, labourKind("'9', NULL"), "근태구분이 잘못되었습니다. 9" },
        { labour, labourKind("'8', NULL"), "" },
        { labour, labourKind("'1', '01'"), "근무조가 잘못되었습니다. 01" },
        { labour, labourKind("'0', 'QQ'"), "근무조가 잘못되었습니다. QQ" },
        { labour, labourKind("'4', '99'"), "" },
        { labour,
            QString(labourPlan(tomorrow))
                .replace(QLatin1Char('\'') + monthOf(tomorrow), QLatin1Char('\'') + monthOf(dayFrom(40))),
            "계획일자가 잘못되었습니다." },
        { labour, labourPlanSet("WORK_KIND = '1'", today), "입력 마감 시간이 지났습니다." },
        { labour, labourPlanSet("WORK_REM = 'x'", today), "" },
        { labour, QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990041' AND PLAN_DATE = '%1'").arg(today),
            "입력 마감 시간이 지났습니다." },
        { labour, labourPlanSet("WORK_REM = 'x'", latest), attended },
        { labour, QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990041' AND PLAN_DATE = '%1'").arg(latest),
            "" },
        // Its meals outside HR as its meal menu offers them: on a rest day or a shift starting from
        // 15:00 to 00:59, until 12:00 two days before the day; a row saved with its meals kept.
        { labour, labourMeal(mealDay, "'1', NULL"), "" },
        { labour, labourMeal(mealDay, "'0', 'NT1'"), "" },
        { labour, labourMeal(mealDay, "'0', '01'"), "간편식 선택 불가" },
        { labour, labourMeal(mealDay, "'0', '99'"), "간편식 선택 불가" },
        { labour, labourMeal(tomorrow, "'1', NULL"), "간편식 선택 불가" },
        { labour, labourPlanSet("MEAL = '1'", today), "간편식 선택 불가" },
        { labour, labourPlanSet("MEAL = ''", today), "" },
        { Hr, labourPlanSet("MEAL = '1'", today), "" },
        // The staff's the same (a day of a kind named 휴무 or 년차), and for everyone the menu's
        // counts alone.
        { Team, staffMeal(mealDay, "'32', 'F10'", "2"), "" },
        { Team, staffMeal(mealDay, "'01', 'NT1'", "1"), "" },
        { Team, staffMeal(mealDay, "'01', '01'", "1"), "간편식 선택 불가" },
        { Team, staffMeal(tomorrow, "'32', 'F10'", "1"), "간편식 선택 불가" },
        { Team, staffMeal(mealDay, "'32', 'F10'", "9"), "간편식수량은 0개, 1개, 2개 중에서 선택하세요" },
        { Hr, staffMeal(mealDay, "'01', '01'", "2"), "" },
        { Hr, staffMeal(mealDay, "'01', '01'", "Q"), "간편식수량은 0개, 1개, 2개 중에서 선택하세요" },
        // The month's overtime approval (QBI070): HR approved a row of the pay period.
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"), "(팀장 OT 결재취소를 할수 없습니다)" },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        { Hr, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"), "" },
        // The plan approval (QBS150) on the day HR approved a plan of, the next day open; none in
        // a plan month whose overtime is closed, HR's neither.
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"),
            "이미 인사팀 계획근태  결재가 완료 되었습니다." },
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-03-04"), "" },
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-06-04"), "월OT 마감이 완료되었으므로" },
        { Hr, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-06-04"), "월OT 마감이 완료되었으므로" },
        // The labourers' plan approval (QGS295) under a final approval of the day, the day's and
        // the month's overtime approvals (QGI275, QGI280).
        { Team, approve("QG115MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"), "이미 계획근태  결재가 완료 되었습니다." },
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        // The labourers' overtime approvals in a month whose staff overtime is closed, HR's neither.
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        { Hr, approve("QG106MS", "AFF_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        // The labourers' plan approval places them by their wage rows, not where they work.
        { Team, labourPlanSet("TEAM_APPR_YN = 'Y'", latest), "" },
        { Team,
            QStringLiteral(
                "UPDATE QG115MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16990042' AND PLAN_DATE = '2093-03-20'"),
            "refused" },
        // ... withdraws the team level from the department's labourers of the day at once: not
        // while the division level stands on one of them; and holds HR to its team level under a
        // final approval, while HR without the final duty withdraws HR's level under it.
        { Team, labourPlanSet("TEAM_APPR_YN = 'N'", QStringLiteral("2093-03-04")),
            "상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다." },
        { Team, labourPlanSet("TEAM_APPR_YN = 'N'", QStringLiteral("2093-03-05")), "" },
        { Hr, approve("QG115MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"), "이미 계획근태  결재가 완료 되었습니다." },
        { Hr, hrWithdrawn, "" },
    });
    // HR on a post of the final duty '14' is held by HR's and the final approvals of the day.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14' WHERE EMP_NO = '%1'").arg(Hr));
    expectWrites({ { Hr, hrWithdrawn, "이미 인사부서 최종 결재가 되었습니다.." } });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    // The day's overtime approval (QBI075) alone: the day HR approved a row of refused; another day
    // of the period, after today, is not listed either.
    setException(Team, "QBI070", "N");
    setException(Team, "QBI075", "Y");
    expectWrites({
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"),
            "[2093-03-04] 미래 일자의 근태는 결재취소 할수 없습니다." },
    });
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program :
        { "QBI020", "QBI021", "QBI070", "QBS150", "QGS295", "QGI275", "QGI280", "QBI075", "QBI065", "QBI060" })
        setException(Team, program, nullptr);
    setException(Hr, "QGI280", nullptr);
    setException(labour, "QGI290", nullptr);
    for (const char *program : { "QGI290", "QGS295" })
        setException(Hr, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '%1' AND DEPT_CODE IN ('%2', '%3')")
                         .arg(mealDay, deptOf(labour), deptOf(Team)));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209306'"));
    for (const char *table : { "QG105MS", "QG106MS", "QG115MS", "QG100MS", "QG060MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE LAB_NO LIKE '1699004_'").arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004_'"));
    giveBack("QB040MS", mateDays);
    giveBack("QB060MS", mateDays);
    giveBack("QB020MS", matePlans);
    giveBack("QB021MS", matePlans);
    giveBack("QB023MS", weeks);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT IN ") + months);
}

// The final approval level and the days of the overtime approvals as their screens move them: the
// final level (FINA_APPR_YN) given and withdrawn by HR's final approver alone (a post of the final
// duty '14'), given only over the level below it (HR's; of the plans the division's) and standing
// once HR's is withdrawn under it; the day's overtime approval (QBI075) and the labourers'
// applications by the month (QGS200) list no day after today, for HR neither; the month plans'
// substitute day (QBI021) adds its day with the kind it replaces and changes nothing else of it.
TEST_F(RolesTest, TheFinalLevelAndTheApprovalDaysGoAsTheScreensGiveThem)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString head = QStringLiteral("10190024");
    const QString yesterday = dayFrom(-1), tomorrow = dayFrom(1), later = dayFrom(2);
    // The mate's days of overtime: HR's level alone, the team's alone, the final one without HR's,
    // HR's and the final one.
    const QString hrOnly = dayFrom(-2), teamOnly = dayFrom(-3), finalAlone = dayFrom(-4), both = dayFrom(-5);
    const QString first = dayFrom(-70);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(both), monthOf(yesterday), monthOf(later));
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(first, later);
    const QString labourDays = QStringLiteral("LAB_DATE BETWEEN '%1' AND '%2'").arg(first, later);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE BETWEEN '%2' AND '%3'").arg(mate, both, later);
    // Every overtime row of the days aside (the approvals look at the day's or the period's rows of
    // everyone), the months open.
    keepAside("QB060MS", overtimeDays);
    keepAside("QG105MS", labourDays);
    keepAside("QB040MS", mateDays);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QG110MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    for (const char *table : { "QB080MS", "QG110MS" })
        s_admin->execute(QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT IN %2")
                             .arg(QLatin1String(table), months));
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                       " VALUES ('16990061', '경', '%1', '%1', '2020-01-01'), ('16990062', '위', '%1', '%1',"
                       " '2020-01-01')")
            .arg(teamDept));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
        " ('%2', '%1', 2, 'N', 'N', 'N', 'N'), ('%3', '%1', 2, 'N', 'N', 'N', 'N'), ('%4', '%1', 2, 'Y', 'N', 'N', "
        "'N'),"
        " ('%5', '%1', 2, 'Y', 'N', 'Y', 'N'), ('%6', '%1', 2, 'Y', 'N', 'N', 'N'), ('%7', '%1', 2, 'Y', 'N', 'N', "
        "'Y'),"
        " ('%8', '%1', 2, 'Y', 'N', 'Y', 'Y')")
                         .arg(mate, yesterday, tomorrow, later, hrOnly, teamOnly, finalAlone, both));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'Y', 'N', 'Y', 'N'),"
                                    " ('%3', '%1', '01', 'Y', 'N', 'N', 'N')")
                         .arg(mate, hrOnly, teamOnly));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990061', 2, 'N', 'N', 'N', 'N'),"
                                    " ('%2', '16990061', 2, 'N', 'N', 'N', 'N'),"
                                    // (and another of the team with the division's level on a day the
                                    // first has the team's)
                                    " ('%3', '16990061', 2, 'Y', 'N', 'N', 'N'), ('%3', '16990062', 2, 'Y', 'Y', 'N',"
                                    " 'N')")
                         .arg(yesterday, tomorrow, teamOnly));
    // The mate's plans of March 2093: the team's level alone, the team's and the division's; a
    // month plan day, and one given up as a substitute holiday does for the 9th.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '%1', '2093-03-05', '01', 'Y', 'N', 'N', 'N'),"
        " ('209303', '%1', '2093-03-06', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " REPL_DATE) VALUES ('209303', '%1', '2093-03-08', '21', '99', NULL),"
                                    " ('209303', '%1', '2093-03-07', '01', '01', '2093-03-09')")
                         .arg(mate));
    // The team leader with the day's overtime approval, the labourers' applications by the month
    // and the month plans alone of their tables' screens.
    for (const char *program : { "QBI070", "QGI275", "QGI271" })
        setException(Team, program, "N");
    for (const char *program : { "QBI075", "QGS200", "QBI021" })
        setException(Team, program, "Y");

    const auto overtime = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto daily = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto planned = [&](const char *table, const char *set, const char *day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE EMP_NO = '%3' AND PLAN_DATE = '%4'")
            .arg(QLatin1String(table), QLatin1String(set), mate, QLatin1String(day));
    };
    const auto labourer = [](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QG105MS SET %1 WHERE LAB_NO = '16990061' AND LAB_DATE = '%2'")
            .arg(QLatin1String(set), day);
    };
    const auto future = [](const QString &day, const char *action) {
        return QStringLiteral("[%1] 미래 일자의 근태는 %2 할수 없습니다.").arg(day, QString::fromUtf8(action)).toUtf8();
    };
    const QByteArray approveTomorrow = future(tomorrow, "결재"), withdrawLater = future(later, "결재취소");
    const QByteArray noHr = QStringLiteral("[%1] 인사부서 결재가 되어있지 않습니다.").arg(teamOnly).toUtf8();
    const char *finalGiven = "최종 결재는 인사부서의 본부장만 결재 할수 있습니다.";
    const char *finalWithdrawn = "최종 결재는 인사부서의 본부장만 결재취소 할수 있습니다.";
    const QStringList read { QStringLiteral("QB060MS"), QStringLiteral("QB040MS"), QStringLiteral("QG105MS"),
        QStringLiteral("QB020MS"), QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The days the overtime approvals list: up to today, the team leader's and HR's alike.
        { Team, overtime("SECT_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Team, overtime("SECT_APPR_YN = 'N'", later), withdrawLater.constData() },
        { Team, overtime("SECT_APPR_YN = 'Y'", yesterday), "" },
        { Team, labourer("SECT_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Team, labourer("SECT_APPR_YN = 'Y'", yesterday), "" },
        // The applications' team level withdrawn over the section's labourers of the period at once.
        { Team, labourer("SECT_APPR_YN = 'N'", teamOnly),
            "상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다." },
        // The final level outside HR, by a post of the final duty too.
        { Team, overtime("FINA_APPR_YN = 'Y'", hrOnly), "인사 결재 권한이 없습니다" },
        { head, overtime("FINA_APPR_YN = 'Y'", hrOnly), "refused" },
        // HR without the final duty moves HR's level, under the final one too, and not the final.
        { Hr, overtime("FINA_APPR_YN = 'Y'", hrOnly), finalGiven },
        { Hr, overtime("FINA_APPR_YN = 'N'", finalAlone), finalWithdrawn },
        { Hr, daily("FINA_APPR_YN = 'Y'", hrOnly), finalGiven },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-06"), finalGiven },
        { Hr, overtime("AFF_APPR_YN = 'N'", both), "" },
        // The month plans' substitute day: its replaced kind added with the day, nothing else of it
        // changed.
        { Team,
            QStringLiteral(
                "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, REPL_DATE,"
                " WORK_REPL_KIND, TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('209303', '%1',"
                " '2093-03-09', '41', '01', '2093-03-07', '2093-03-07', '21', 'N', 'N', 'N')")
                .arg(mate),
            "" },
        { Team, planned("QB021MS", "WORK_REPL_KIND = '21'", "2093-03-08"), "WORK_REPL_KIND 항목" },
        { Team, planned("QB021MS", "PLAN_MONT = '209304'", "2093-03-08"), "PLAN_MONT 항목" },
        { Team, planned("QB021MS", "WORK_KIND = '01', WORK_PART = '01', REPL_DATE = '2093-03-09'", "2093-03-08"), "" },
    });
    // HR's final approver: the final level over HR's (of the plans over the division's, HR's
    // left open), withdrawn where it stands alone; not on a day after today.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14' WHERE EMP_NO = '%1'").arg(Hr));
    setException(Hr, "QBI070", "N");
    expectWrites({
        { Hr, overtime("FINA_APPR_YN = 'Y'", hrOnly), "" },
        { Hr, overtime("FINA_APPR_YN = 'Y'", teamOnly), noHr.constData() },
        { Hr, overtime("FINA_APPR_YN = 'N'", finalAlone), "" },
        { Hr, overtime("AFF_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Hr, daily("FINA_APPR_YN = 'Y'", hrOnly), "" },
        { Hr, daily("FINA_APPR_YN = 'Y'", teamOnly), noHr.constData() },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-05"), "[2093-03-05] 본부장 결재가 되어있지 않습니다." },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-06"), "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    EXPECT_EQ(fingerprint(read), prints);
    // With no level above it in the section, the team level goes.
    s_admin->execute(QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'N' WHERE LAB_NO = '16990062'"));
    expectWrites({ { Team, labourer("SECT_APPR_YN = 'N'", teamOnly), "" } });

    setException(Hr, "QBI070", nullptr);
    for (const char *program : { "QBI070", "QGI275", "QGI271", "QBI075", "QGS200", "QBI021" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093-03-0%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2093-03-0%'"));
    giveBack("QB060MS", overtimeDays);
    giveBack("QG105MS", labourDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990061', '16990062')"));
    giveBack("QB040MS", mateDays);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT IN ") + months);
    giveBack("QG110MS", QStringLiteral("CLOS_MONT IN ") + months);
}

// Each approval level given only over the level below it on the row, as the approval screens give
// them, whoever gives it (HR too): the division's over the team's of the day attendance (QBI050, in
// its words) and of the overtime applications (QBI075; the labourers' QGI275), of the plans
// (QBS150) the division's over the team's and HR's over the division's; a level given over its
// level below, or with it, lands.
TEST_F(RolesTest, EachApprovalLevelIsGivenOverTheLevelBelow)
{
    const QString head = QStringLiteral("10190024");
    const QString headsMate = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL AND E.EMP_NO <> :pEMP_NO"
                       " AND E.EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO)"
                       " AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO"
                       " AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        head);
    ASSERT_FALSE(headsMate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Two past days, the team level missing on the first; three plan days: none, the team's, the
    // team's and the division's.
    const QString bare = dayFrom(-8), teamGiven = dayFrom(-9);
    const QString days = QStringLiteral("IN ('%1', '%2')").arg(bare, teamGiven);
    const QString months = QStringLiteral("CLOS_MONT IN ('%1', '%2')").arg(monthOf(bare), monthOf(teamGiven));
    keepAside("QB040MS", QStringLiteral("WORK_DATE ") + days);
    keepAside("QB060MS", QStringLiteral("WORK_DATE ") + days);
    keepAside("QG105MS", QStringLiteral("LAB_DATE ") + days);
    keepAside("QB080MS", months);
    keepAside("QG110MS", months);
    keepAside("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02')"));
    for (const char *table : { "QB040MS", "QB060MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE WORK_DATE %2").arg(QLatin1String(table), days));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_DATE ") + days);
    for (const char *table : { "QB080MS", "QG110MS" })
        s_admin->execute(
            QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %2").arg(QLatin1String(table), months));
    setDayInformation("24:00:00", "N");
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " SELECT '16990071', '을', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2020-01-01'"
                                    " FROM QA010MS WHERE EMP_NO = '%1'")
                         .arg(headsMate));
    for (const QString &day : { bare, teamGiven }) {
        const char *team = day == bare ? "N" : "Y";
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '%3', 'N', 'N', 'N')")
                             .arg(day, headsMate, QLatin1String(team)));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                        " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2',"
                                        " '1800', '2000', 2, 'x', '%3', 'N', 'N', 'N')")
                             .arg(day, headsMate, QLatin1String(team)));
        s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990071', 2, '%2', 'N', 'N', 'N')")
                             .arg(day, QLatin1String(team)));
    }
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, PLAN_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                                    " ('%1', '2095-02-10', '%2', '01', 'N', 'N', 'N', 'N'),"
                                    " ('%1', '2095-02-11', '%2', '01', 'Y', 'N', 'N', 'N'),"
                                    " ('%1', '2095-02-12', '%2', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(monthOf(QStringLiteral("2095-02-10")), headsMate));
    for (const char *program : { "QBI050", "QBI075", "QBS150" })
        setException(head, program, "Y");
    setException(Hr, "QGI275", "Y");

    const auto set = [&](const char *table, const char *levels, const QString &day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE EMP_NO = '%3' AND %4 = '%5'")
            .arg(QLatin1String(table), QLatin1String(levels), headsMate,
                qstrcmp(table, "QB020MS") == 0 ? QStringLiteral("PLAN_DATE") : QStringLiteral("WORK_DATE"), day);
    };
    const auto noTeam
        = [](const QString &day) { return QStringLiteral("[%1] 팀장 결재가 되어있지 않습니다.").arg(day).toUtf8(); };
    const QByteArray noTeamOvertime = noTeam(bare), noTeamPlan = noTeam(QStringLiteral("2095-02-10"));
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB060MS"), QStringLiteral("QB020MS"),
        QStringLiteral("QG105MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The division head past the team level, of the day, the overtime and the plans.
        { head, set("QB040MS", "BON_APPR_YN = 'Y'", bare), "팀장 결재가 이루어지지 않은 팀이 있습니다." },
        { head, set("QB060MS", "BON_APPR_YN = 'Y'", bare), noTeamOvertime.constData() },
        { head, set("QB020MS", "BON_APPR_YN = 'Y'", QStringLiteral("2095-02-10")), noTeamPlan.constData() },
        // HR the same, and HR's plan level past the division's.
        { Hr, set("QB060MS", "BON_APPR_YN = 'Y'", bare), noTeamOvertime.constData() },
        { Hr,
            QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16990071' AND LAB_DATE = '%1'")
                .arg(bare),
            noTeamOvertime.constData() },
        { Hr, set("QB020MS", "AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-11")),
            "[2095-02-11] 본부장 결재가 되어있지 않습니다." },
        // Over the level below, or with it, each lands.
        { head, set("QB040MS", "BON_APPR_YN = 'Y'", teamGiven), "one row" },
        { head, set("QB060MS", "BON_APPR_YN = 'Y'", teamGiven), "one row" },
        { head, set("QB020MS", "BON_APPR_YN = 'Y'", QStringLiteral("2095-02-11")), "one row" },
        { Hr,
            QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16990071' AND LAB_DATE = '%1'")
                .arg(teamGiven),
            "one row" },
        { Hr, set("QB020MS", "AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-12")), "one row" },
        { Hr, set("QB020MS", "TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y', AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-10")),
            "one row" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program : { "QBI050", "QBI075", "QBS150" })
        setException(head, program, nullptr);
    setException(Hr, "QGI275", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2095-02-1%'"));
    giveBack("QB040MS", QStringLiteral("WORK_DATE ") + days);
    giveBack("QB060MS", QStringLiteral("WORK_DATE ") + days);
    giveBack("QG105MS", QStringLiteral("LAB_DATE ") + days);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990071'"));
    giveBack("QB080MS", months);
    giveBack("QG110MS", months);
    giveBack("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02')"));
}

// The plan screen (QBI020) removes an employee's overtime application of a day only with the day's
// plan, removed or saved from its work-kind menu in the same transaction, and so under the plan's
// own gates (its approvals); the application alone, or of a day without a plan, stays, judged
// when the transaction ends. The employee's own application screen removes his own.
TEST_F(RolesTest, ThePlanScreenRemovesAnApplicationOnlyWithItsDaysPlan)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Days of 2096: a plan waiting, a plan HR approved, no plan; each with an application waiting.
    const QString waiting = QStringLiteral("2096-04-07"), approved = QStringLiteral("2096-04-08"),
                  unplanned = QStringLiteral("2096-04-09");
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', 'F10', 'N', 'N', 'N', 'N'), ('%1', '%2', '%4', '01', 'F10', 'Y', 'Y', 'Y',"
                                    " 'N')")
                         .arg(monthOf(waiting), mate, waiting, approved));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                       " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT D, E, '1800', '2000',"
                       " 2, 'x', 'N', 'N', 'N', 'N' FROM unnest(ARRAY['%2', '%3', '%4']) D,"
                       " (SELECT DISTINCT unnest(ARRAY['%1', '%5'])) P(E)")
            .arg(mate, waiting, approved, unplanned, Staff));
    setException(Team, "QBI020", "Y");
    for (const char *program : { "QBI065", "QBI060" })
        setException(Team, program, "N");
    setException(Staff, "QBI065", "Y");

    // Statements of one save, the checks of its commit made at once after them.
    const auto saved = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const auto application = [](const QString &emp, const QString &day) {
        return QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day);
    };
    const auto planDeleted = [&](const QString &day) {
        return QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    };
    const QString kindChanged
        = QStringLiteral("UPDATE QB020MS SET WORK_KIND = '33' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
              .arg(mate, waiting);
    const QString planAdded = QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART)"
                                             " VALUES ('%1', '%2', '%3', '33', 'F10')")
                                  .arg(monthOf(unplanned), mate, unplanned);
    const char *alone = "근무계획을 삭제하거나 근태구분을 바꿀 때만 그날의 연장근로 신청이 함께 삭제됩니다";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB060MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The application alone, of a planned day or of a day without a plan; another day's plan
        // changed beside it.
        { Team, saved({ application(mate, waiting) }), alone },
        { Team, saved({ application(mate, unplanned) }), alone },
        { Team, saved({ application(mate, unplanned), kindChanged }), alone },
        // With the day's plan removed, its kind changed or the day planned, as the screen saves it;
        // not under the plan's approval.
        { Team, saved({ application(mate, waiting), planDeleted(waiting) }), "" },
        { Team, saved({ application(mate, waiting), kindChanged }), "" },
        { Team, saved({ application(mate, unplanned), planAdded }), "" },
        { Team, saved({ application(mate, approved), planDeleted(approved) }), "결재가 완료되어 수정할 수 없습니다." },
        // The employee's own application on his own screen.
        { Staff, saved({ application(Staff, unplanned) }), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI020", nullptr);
    for (const char *program : { "QBI065", "QBI060" })
        setException(Team, program, nullptr);
    setException(Staff, "QBI065", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2096-04-0%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2096-04-0%'"));
}

// The month plans' approval flags (QB021MS), which no screen sets, stay as they are, for HR too;
// the remark of a month plan day carrying an approval changes only as its content does.
TEST_F(RolesTest, TheMonthPlansApprovalsAreNoScreensToGive)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2095-03-10')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '2095-03-10', '01',"
                                    " '01', 'N', 'N', 'N'), ('%1', '%2', '2095-03-11', '01', '01', 'Y', 'Y', 'Y')")
                         .arg(month, mate));
    for (const char *program : { "QBI021", "QBS150" })
        setException(Team, program, "Y");
    setException(Hr, "QBS150", "Y");
    const auto set = [&](const char *columns, const char *day) {
        return QStringLiteral("UPDATE QB021MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(QLatin1String(columns), mate, QLatin1String(day));
    };
    expectWritesKeep(
        {
            { Team, set("TEAM_APPR_YN = 'Y'", "2095-03-10"), "TEAM_APPR_YN 항목" },
            { Hr, set("AFF_APPR_YN = 'Y'", "2095-03-10"), "AFF_APPR_YN 항목" },
            { Team, set("WORK_REM = 'x'", "2095-03-11"), "결재" },
            { Team, set("WORK_REM = 'x'", "2095-03-10"), "one row" },
        },
        { QStringLiteral("QB021MS") });
    for (const char *program : { "QBI021", "QBS150" })
        setException(Team, program, nullptr);
    setException(Hr, "QBS150", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE IN ('2095-03-10', '2095-03-11')"));
}

// A team level and HR's level moved in one approval period at once: the second waits for the
// first's transaction, then judges what it left (the team level is refused once HR approved in
// the period, "이미 인사부서 OT 결재가 완료 되었습니다").
TEST_F(RolesTest, TheLevelsOfAnApprovalPeriodAreJudgedOneAfterTheOther)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString day = dayFrom(-8);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    const QString days = QStringLiteral("WORK_DATE = '%1'").arg(day);
    keepAside("QB060MS", days);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT = '%1'").arg(month));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE ") + days);
    s_admin->execute(
        QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(month));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                       " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '1800',"
                       " '2000', 2, 'x', 'N', 'N', 'N', 'N'), ('%1', '%3', '1800', '2000', 2, 'x', 'Y', 'N',"
                       " 'N', 'N')")
            .arg(day, mate, Hr));
    setException(Team, "QBI075", "Y");
    setException(Hr, "QBI075", "Y");
    const QString team
        = QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, day);
    const QString hr
        = QStringLiteral("UPDATE QB060MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Hr, day);
    auto leader = signIn(Team), approver = signIn(Hr);
    // The first user's change held open, the second's waits for it; the first then ends as told.
    const auto secondWaits = [](db::Connection &first, const QString &firstSql, db::Connection &second,
                                 const QString &secondSql, bool commit) {
        db::Transaction one(first);
        ASSERT_EQ(attempt(first, firstSql).first, QString());
        {
            db::Transaction two(second);
            EXPECT_EQ(attempt(second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(second, secondSql).first.contains(QStringLiteral("lock timeout")))
                << secondSql.toStdString();
            two.rollback();
        }
        if (commit)
            one.commit();
        else
            one.rollback();
    };
    // The team level first: HR's waits for it. HR's first: the team level waits for it, then finds
    // the period approved by HR.
    secondWaits(*leader, team, *approver, hr, false);
    secondWaits(*approver, hr, *leader, team, true);
    {
        db::Transaction two(*leader);
        EXPECT_TRUE(attempt(*leader, team).first.contains(QStringLiteral("이미 인사부서 OT 결재가 완료 되었습니다")));
    }

    setException(Team, "QBI075", nullptr);
    setException(Hr, "QBI075", nullptr);
    giveBack("QB060MS", days);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT = '%1'").arg(month));
}

// The plan rows as the plan screens write them, for every user: each day under the month whose pay
// period holds it (so no second plan of a day under another month), a kind of the kinds' codes and
// a shift of the shifts' that the menus and look-ups read, no menstrual leave for a man.
TEST_F(RolesTest, ThePlanRowsKeepTheirDaysMonthAndTheMenusCodes)
{
    const auto member = [](const char *sex) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE"
                           " FROM QA010MS WHERE EMP_NO = :pEMP_NO) AND EMP_NO <> :pEMP_NO AND EMP_RET_DATE IS NULL"
                           " AND EMP_SEX_TYPE = '%1' AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO ="
                           " QA010MS.EMP_NO AND H.ANN_AFF_DEPT_CODE <> QA010MS.EMP_AFF_DEPT_CODE)")
                .arg(QLatin1String(sex)),
            Team);
    };
    const QString man = member("M"), woman = member("F");
    ASSERT_FALSE(man.isEmpty());
    ASSERT_FALSE(woman.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Two days of two pay periods; the man's plans of both stored, the first approved by HR.
    const QString first = QStringLiteral("2094-03-03"), second = QStringLiteral("2094-03-20"),
                  third = QStringLiteral("2094-03-21");
    ASSERT_NE(monthOf(first), monthOf(second));
    for (const char *program : { "QBI020", "QBI021" })
        setException(Team, program, "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '32', '01', 'Y', 'N', 'Y', 'N')")
                         .arg(monthOf(first), man, first));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', '01', 'N', 'N', 'N', 'N')")
                         .arg(monthOf(second), man, second));
    const auto set = [&](const QString &columns, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'").arg(columns, man, day);
    };
    const auto plan
        = [](const char *table, const QString &month, const QString &emp, const QString &day, const char *kindAndPart) {
              return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%3', '%4', %5)")
                  .arg(QLatin1String(table), month, emp, day, QLatin1String(kindAndPart));
          };
    // The woman's substitute holidays of QBI021: a rest day given up (turned to a work day naming
    // its new day), a rest day and a work day.
    const QString keeper = QStringLiteral("10190014"), restGivenUp = QStringLiteral("2094-03-22"),
                  newDay = QStringLiteral("2094-03-23"), restDay = QStringLiteral("2094-03-24"),
                  workDay = QStringLiteral("2094-03-25"), otherDay = QStringLiteral("2094-03-26");
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE,"
                                    " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', '01', '%4',"
                                    " 'N', 'N', 'N'), ('%5', '%2', '%6', '21', NULL, 'N', 'N', 'N'), ('%7', '%2', '%8',"
                                    " '01', NULL, 'N', 'N', 'N')")
                         .arg(monthOf(restGivenUp), woman, restGivenUp, newDay, monthOf(restDay), restDay,
                             monthOf(workDay), workDay));
    // The rest day's week, which keeps her second rest day on its Saturday.
    const QString saturday = QStringLiteral("2094-03-27"), sunday = QStringLiteral("2094-03-28");
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT, MIN_HOLI_CNT) VALUES ('2094-12', '2094-03-21', '2094-03-27', 5, 2,"
                                    " 2)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2',"
                                    " '%3', '21')")
                         .arg(monthOf(saturday), woman, saturday));
    const auto substitute = [&](const QString &rest, const QString &day) {
        return QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE, TEAM_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', '41', '%4', 'N', 'N', 'N')")
            .arg(monthOf(day), woman, day, rest);
    };
    const auto giveUp = [&](const QString &day, const QString &to) {
        return QStringLiteral(
            "UPDATE QB021MS SET WORK_KIND = '01', REPL_DATE = '%1' WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(to, woman, day);
    };
    const char *month = "계획일자가 잘못되었습니다.";
    const char *noKind = "근태구분을 입력하세요.";
    const char *noShift = "근무조가 잘못되었습니다.";
    const char *man34 = "남자는 [생휴]를 선택 할수 없습니다.";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    std::vector<WriteCase> cases;
    for (const char *table : { "QB020MS", "QB021MS" }) {
        cases.insert(cases.end(),
            {
                // The day's own month, its kinds and shifts from the menus' codes.
                { Team, plan(table, monthOf(second), woman, second, "'32', '01'"), "" },
                { Team, plan(table, monthOf(second), woman, second, "'34', NULL"), "" },
                { Team, plan(table, monthOf(second), woman, second, "'35', NULL"), "" },
                { Team, plan(table, monthOf(first), woman, second, "'32', '01'"), month },
                { Hr, plan(table, monthOf(first), woman, second, "'32', '01'"), month },
                { Team, plan(table, monthOf(second), woman, second, "'ZZ', '01'"), noKind },
                { Hr, plan(table, monthOf(second), woman, second, "'4', NULL"), noKind },
                { Team, plan(table, monthOf(second), woman, second, "'01', 'ZZ'"), noShift },
                { Team, plan(table, monthOf(second), man, third, "'34', NULL"), man34 },
                { Hr, plan(table, monthOf(second), man, third, "'34', NULL"), man34 },
            });
    }
    cases.insert(cases.end(),
        {
            // The approved day's plan filed again under another month, or another day's plan moved
            // onto it; the other day's plan changed in its own month.
            { Team, plan("QB020MS", monthOf(second), man, first, "'21', NULL"), month },
            { Team, set("PLAN_DATE = '" + first + "'", second), month },
            { Team, set("PLAN_MONT = '" + monthOf(first) + "'", second), month },
            { Team, set("WORK_KIND = '33'", second), "" },
            { Hr, set("WORK_KIND = 'ZZ'", second), noKind },
            { Hr, set("WORK_KIND = '34'", second), man34 },
            { Hr, set("WORK_PART = 'ZZ'", second), noShift },
            { Hr, set("WORK_KIND = '21', WORK_PART = NULL", second), "" },
            // The kinds each screen gives: outside HR no half substitute rest '42' of QBI020 (its menu
            // offers '41' to everyone, the kinds only typed too), no substitute rest '41' of QBI021
            // but as its substitute holiday adds it, naming the rest day given up that names it.
            { Team, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), noKind },
            { keeper, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), noKind },
            { Hr, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), "" },
            { Team, plan("QB020MS", monthOf(second), woman, second, "'92', NULL"), "" },
            { Team, plan("QB020MS", monthOf(second), woman, second, "'41', NULL"), "" },
            { Team, substitute(restGivenUp, newDay), "" },
            { keeper, substitute(restGivenUp, newDay), "" },
            { Team, substitute(restGivenUp, otherDay), noKind },
            { Team, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), noKind },
            { keeper, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), noKind },
            { Hr, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), "" },
            { Team, giveUp(restDay, otherDay), "" },
            { Team, giveUp(workDay, otherDay), "휴무 일때만 대체휴일를 선택 할수 있습니다." },
            // The substitute date as its calendar offers it, to HR too: no weekend day, none later
            // than three months after the rest day; outside HR the week keeps another rest day.
            { Team, giveUp(restDay, saturday), "토요일" },
            { Hr, giveUp(restDay, sunday), "일요일" },
            { Team, giveUp(restDay, QStringLiteral("2094-06-25")), "3개월 초과" },
            { Hr, substitute(restDay, QStringLiteral("2094-06-25")), "3개월 초과" },
            { Hr, substitute(restDay, saturday), "토요일" },
            { Team, giveUp(restDay, QStringLiteral("2094-06-24")), "" },
            { Team,
                QStringLiteral("DO $d$ BEGIN DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'; %3; END $d$")
                    .arg(woman, saturday, giveUp(restDay, otherDay)),
                "주1회 휴무는 필수입니다." },
            { Hr,
                QStringLiteral("DO $d$ BEGIN DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'; %3; END $d$")
                    .arg(woman, saturday, giveUp(restDay, otherDay)),
                "" },
            // A work day added naming a day, as if a rest day had been given up for it.
            { Team,
                QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE) VALUES ('%1',"
                               " '%2', '%3', '01', '%4')")
                    .arg(monthOf(otherDay), woman, otherDay, newDay),
                "휴무 일때만 대체휴일를 선택 할수 있습니다." },
        });
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program : { "QBI020", "QBI021" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2094%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2094%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2094-12'"));
}

// The substitute holiday of the plans on plan months (QBI021) goes whole: outside HR the rest day
// given up and its substitute day '41' only together, in one transaction, as the screen saves them
// (its own save landing under the team leader's role), and neither half of a stored one removed or
// given another kind; HR writes one half alone.
TEST_F(RolesTest, TheSubstituteDayGoesWithTheRestDayItReplaces)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // The mate's plans of April 2088: a rest day, and a substitute holiday stored whole (the 7th
    // given up for the 8th); the plan month the screen files the substitute day under.
    const QString rest = QStringLiteral("2088-04-05"), day = QStringLiteral("2088-04-06"),
                  givenUp = QStringLiteral("2088-04-07"), substituted = QStringLiteral("2088-04-08"),
                  later = QStringLiteral("2088-04-13");
    const QString plans = QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE,"
                                         " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ");
    const auto row = [&](const QString &date, const char *kind, const QString &named) {
        return QStringLiteral("('%1', '%2', '%3', '%4', %5, 'N', 'N', 'N')")
            .arg(monthOf(date), mate, date, QLatin1String(kind),
                named.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(named));
    };
    s_admin->execute(plans
        + QStringList { row(rest, "21", {}), row(givenUp, "01", substituted), row(substituted, "41", givenUp) }.join(
            u','));
    s_admin->execute(QStringLiteral("INSERT INTO QB024MS (PLAN_MONT, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('%1',"
                                    " '2088-03-16', '2088-04-15')")
                         .arg(monthOf(day)));
    setException(Team, "QBI021", "Y");

    const auto set = [&](const QString &columns, const QString &date) {
        return QStringLiteral("UPDATE QB021MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(columns, mate, date);
    };
    const auto giveUp = [&](const QString &from, const QString &to) {
        return set(QStringLiteral("WORK_KIND = '01', REPL_DATE = '%1'").arg(to), from);
    };
    const auto substitute = [&](const QString &date, const QString &from) { return plans + row(date, "41", from); };
    const auto remove = [&](const QString &date) {
        return QStringLiteral("DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, date);
    };
    // Statements of one transaction, with the checks of its end.
    const auto together = [](const QStringList &statements) {
        return QStringLiteral("DO $d$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $d$").arg(statements.join(u';'));
    };
    const char *alone = "휴무일과 대체휴일은 함께 저장해야 합니다.";
    const char *locked = "대체휴일은 변경 할수 없습니다.";
    const QStringList read { QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // A half committed alone: the rest day turned to work naming its day, the '41' of a rest day
        // that stays one.
        { Team, giveUp(rest, day), alone },
        { Team, substitute(day, rest), "근태구분을 입력하세요." },
        // Both halves in one transaction, as the screen writes them; a stored half's remark saved.
        { Team, together({ giveUp(rest, day), substitute(day, rest) }), "" },
        { Team, together({ set(QStringLiteral("WORK_KIND = '01', WORK_REM = '교대'"), givenUp) }), "" },
        // A stored half removed or given another kind, alone or with the other half.
        { Team, remove(substituted), locked },
        { Team, remove(givenUp), locked },
        { Team, set(QStringLiteral("WORK_KIND = '21'"), givenUp), locked },
        { Team, set(QStringLiteral("WORK_KIND = '01'"), substituted), locked },
        { Team, together({ remove(givenUp), remove(substituted) }), locked },
        // HR: a rest day given up alone, a half removed or changed, the substitute day moved on.
        { Hr, together({ giveUp(rest, day) }), "" },
        { Hr, together({ remove(substituted) }), "" },
        { Hr, together({ set(QStringLiteral("WORK_KIND = '21'"), givenUp) }), "" },
        { Hr, together({ giveUp(substituted, later), substitute(later, substituted) }), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    // The screen's own save, under the team leader's role: both days land.
    auto team = signIn(Team);
    attendance::plan::SubstituteSave save;
    save.table = attendance::plan::PlanTable::PlanMonths;
    save.planMonth = monthOf(rest);
    save.empNo = mate;
    save.restDay = rest;
    save.date = day;
    save.userEmpNo = Team;
    save.userIp = QStringLiteral("127.0.0.1");
    try {
        const attendance::plan::Verdict saved = attendance::plan::saveSubstituteHoliday(*team, save);
        EXPECT_TRUE(saved.passed) << saved.text.toStdString();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(PLAN_DATE || ' ' || WORK_KIND || ' ' || REPL_DATE, ', ' ORDER BY"
                                 " PLAN_DATE) FROM QB021MS WHERE EMP_NO = :pEMP_NO AND PLAN_DATE IN ('%1', '%2')")
                      .arg(rest, day),
                  mate),
        QStringLiteral("%1 01 %2, %2 41 %1").arg(rest, day));

    setException(Team, "QBI021", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2088-04%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB024MS WHERE PLAN_MONT = '%1'").arg(monthOf(day)));
}

// The personal plan screen's limits of a day (QBI020), as it says them: no family event leave on a
// national holiday and no regular leave beyond the leave year's days, for HR neither; outside HR no
// rest day beyond the month's rest days, no annual leave once the year's limit date is past, no
// change of a carried-over annual leave, no change of a planned rest '51' but its shift or meal from
// the first of its month on nor of an approved day, no day removed or given a kind after its week's
// input deadline.
TEST_F(RolesTest, ThePlanDaysKeepThePlanScreensLimits)
{
    // The employee's own plans, as his team leader, the attendance keeper and HR write them.
    const QString mate = Staff, keeper = QStringLiteral("10190014");
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // The days of a pay period that a condition on the day d picks, in order.
    const auto periodDays = [](const QString &month, const char *condition) {
        QStringList days;
        db::Query q(*s_admin,
            QStringLiteral("SELECT to_char(d, 'YYYY-MM-DD') FROM generate_series(to_date('%1', 'YYYYMM') - 45,"
                           " to_date('%1', 'YYYYMM') + 45, interval '1 day') d WHERE insa_work_month(to_char(d,"
                           " 'YYYY-MM-DD')) = '%1' AND %2 ORDER BY d")
                .arg(month, QLatin1String(condition)));
        q.exec();
        while (q.next())
            days << q.str(0);
        return days;
    };
    const QString today = dayFrom(0), tomorrow = dayFrom(1);
    const QString mine = QStringLiteral("EMP_NO = '%1' AND (PLAN_DATE IN ('%2', '%3') OR PLAN_DATE >= '2094-10-01')")
                             .arg(mate, today, tomorrow);
    // The mate's plans of the days used and his attendance today, the information value, the
    // annual leave's code and the holidays of 2095, kept aside and given back at the end.
    const std::vector<std::pair<const char *, QString>> kept { { "QB020MS", mine },
        { "QB040MS", QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, today, tomorrow) },
        { "QB023MS", QStringLiteral("PLAN_TO_DATE >= '%1' AND PLAN_FROM_DATE <= '%1'").arg(tomorrow) },
        { "QJ050MS", QStringLiteral("INFO_CODE = '03'") },
        { "ZX010MS", QStringLiteral("(HEAD = 'Q045' AND DETAIL = '32') OR (HEAD = 'Z0013' AND DETAIL LIKE '2095%')") },
        { "ZX020MS", QStringLiteral("CALN_DATE LIKE '2095%'") } };
    for (const auto &[table, where] : kept) {
        keepAside(table, where);
        if (qstrcmp(table, "ZX010MS") != 0)
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where));
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Z0013' AND DETAIL LIKE '2095%'"));
    // Three regular leave days a year; an annual leave limit date before any day of its year.
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('03', '3')"));
    s_admin->execute(QStringLiteral("UPDATE ZX010MS SET ITEM1 = '00' WHERE HEAD = 'Q045' AND DETAIL = '32'"));
    for (const QString &writer : { Team, Staff })
        setException(writer, "QBI020", "Y");

    const auto add = [&](const QString &day, const char *kind, const char *remark = nullptr) {
        s_admin->execute(
            QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_REM,"
                           " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                           " '%4', %5, 'N', 'N', 'N', 'N')")
                .arg(monthOf(day), mate, day, QLatin1String(kind),
                    remark ? QStringLiteral("'%1'").arg(QString::fromUtf8(remark)) : QStringLiteral("NULL")));
    };
    const auto plans = [&](std::initializer_list<std::pair<QString, const char *>> days) {
        QStringList rows;
        for (const auto &[day, kind] : days)
            rows << QStringLiteral("('%1', '%2', '%3', '%4')").arg(monthOf(day), mate, day, QLatin1String(kind));
        return QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ")
            + rows.join(u',');
    };
    const auto set = [&](const QString &columns, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'").arg(columns, mate, day);
    };
    const auto remove = [&](const QString &day) {
        return QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    };

    // The regular leave of the leave year 2095 on its first day (in the pay period of January, which
    // may begin in December) and another; three of 2096.
    const QString leaveYearStart = periodDays(QStringLiteral("209501"), "true").value(0);
    ASSERT_FALSE(leaveYearStart.isEmpty());
    add(leaveYearStart, "33");
    add(QStringLiteral("2095-05-10"), "33");
    for (const char *day : { "2096-05-09", "2096-05-10", "2096-05-11" })
        add(QLatin1String(day), "33");
    // The pay period of December 2095's first: every weekend day a rest day, so that the rest left
    // are its weekdays of the calendar's holiday, of Z0013's and the foundation day 12-01.
    const QString restMonth = monthOf(QStringLiteral("2095-12-01"));
    const QStringList weekdays = periodDays(restMonth, "extract(isodow FROM d) < 6 AND to_char(d, 'MM-DD') <> '12-01'");
    ASSERT_GE(weekdays.size(), 6);
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) SELECT '%1', '%2', d,"
                       " '21' FROM unnest(string_to_array('%3', ',')) d")
            .arg(restMonth, mate, periodDays(restMonth, "extract(isodow FROM d) >= 6").join(u',')));
    s_admin->execute(QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_NAME) VALUES ('%1', '휴일')")
                         .arg(QString(weekdays.at(0)).remove(u'-')));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '%1', '휴일')")
                         .arg(QString(weekdays.at(1)).remove(u'-')));
    // A family event leave on a national holiday stored before; annual leaves carried over and not;
    // today a planned rest.
    add(QStringLiteral("2095-10-03"), "36");
    add(QStringLiteral("2095-07-12"), "32", "이월 년차");
    add(QStringLiteral("2095-07-13"), "32");
    add(today, "51");
    // A working day approved by the team leader.
    add(QStringLiteral("2095-09-05"), "01");
    s_admin->execute(QStringLiteral("UPDATE QB020MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND PLAN_DATE ="
                                    " '2095-09-05'")
                         .arg(mate));
    // Tomorrow a working day of a week that ends tomorrow: its input closed nine days before.
    add(tomorrow, "01");
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT) VALUES ('999', '%1', '%1', 5, 2)")
                         .arg(tomorrow));
    // (The limit date is of the plan's year: a pay month of the next year has not reached it.)
    const bool limitPast = monthOf(today).left(4) == today.left(4);

    const char *national = "국경일에는 경조휴가가 적용되지 않습니다.";
    const char *regular = "정기휴가 사용일이 초과되었습니다.";
    const char *rest = "당월 발생  휴무를 모두 사용했습니다.";
    const char *deadline = "입력 마감 시간이 지났습니다.";
    const char *approved = "결재가 완료되어 수정할 수 없습니다.";
    const QString w2 = weekdays.at(2), w3 = weekdays.at(3), w4 = weekdays.at(4), w5 = weekdays.at(5);
    const QStringList read { QStringLiteral("QB020MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        { Team, plans({ { QStringLiteral("2095-03-01"), "36" } }), national },
        { Hr, plans({ { QStringLiteral("2095-08-15"), "36" } }), national },
        { Team, plans({ { QStringLiteral("2095-03-02"), "36" } }), "" },
        { Staff, plans({ { QStringLiteral("2095-10-09"), "36" } }), national },
        { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), rest },
        { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), "" },
        { Staff, set("WORK_KIND = '01'", today), deadline },
        { Hr, set("WORK_PART = 'F10'", QStringLiteral("2095-10-03")), national },
        { Team, plans({ { QStringLiteral("2095-06-07"), "33" } }), "" },
        { Team, plans({ { QStringLiteral("2095-06-07"), "33" }, { QStringLiteral("2095-06-08"), "33" } }), regular },
        { Hr, plans({ { QStringLiteral("2095-06-07"), "33" }, { QStringLiteral("2095-06-08"), "33" } }), regular },
        { Team, plans({ { QStringLiteral("2096-06-07"), "33" } }), regular },
        { Team, set("WORK_REM = 'x'", QStringLiteral("2096-05-09")), "" },
        { Team, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), "" },
        { Team, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), rest },
        { Team, set("WORK_KIND = '23'", QStringLiteral("2095-07-13")), "" },
        { Hr, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), "" },
        { Team, set("MEAL = '1'", QStringLiteral("2095-07-12")), "이월 년차는 수정 불가합니다." },
        { Team, remove(QStringLiteral("2095-07-12")), "이월 년차는 삭제 불가합니다." },
        { Hr, set("MEAL = '1'", QStringLiteral("2095-07-12")), "" },
        { Team, set("WORK_KIND = '01'", QStringLiteral("2095-07-13")), "" },
        { Team, set("WORK_KIND = '32'", today), limitPast ? "년차 입력 및 수정 기한  : " : deadline },
        { Hr, set("WORK_KIND = '32'", today), "" },
        { Team, set("WORK_KIND = '01'", today), deadline },
        { Team, remove(today), deadline },
        { Team, set("WORK_PART = 'F10'", today), "" },
        { Team, set("MEAL = '1'", today), "간편식 선택 불가" },
        { Hr, set("WORK_KIND = '01'", today), "" },
        { Team, set("WORK_KIND = '07'", QStringLiteral("2095-09-05")), approved },
        { Staff, set("WORK_REM = 'x'", QStringLiteral("2095-09-05")), approved },
        { Team, remove(QStringLiteral("2095-09-05")), approved },
        { Team, set("WORK_PART = 'F10'", QStringLiteral("2095-09-05")), "" },
        { Hr, set("WORK_KIND = '07'", QStringLiteral("2095-09-05")), "" },
        { Team, set("WORK_KIND = '07'", tomorrow), deadline },
        { Team, remove(tomorrow), deadline },
        { Team, set("WORK_PART = 'F10'", tomorrow), "" },
        { Hr, remove(tomorrow), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    // Two saves at once of the employee's last regular leave day of the year, or of the month's last
    // rest days, each within the count alone: the second counts once the first's transaction ends,
    // and finds the count full. (The days saved go with the employee's plans given back below.)
    struct Race
    {
        QString user;
        QString first, second;
        const char *expected;
    };
    for (const Race &race : std::vector<Race> {
             { Team, plans({ { QStringLiteral("2095-06-07"), "33" } }),
                 plans({ { QStringLiteral("2095-06-08"), "33" } }), regular },
             { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), plans({ { w5, "22" } }), rest },
         }) {
        auto one = signIn(race.user), two = signIn(race.user);
        {
            db::Transaction first(*one);
            ASSERT_EQ(attempt(*one, race.first).first, QString());
            db::Transaction second(*two);
            ASSERT_EQ(attempt(*two, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(*two, race.second).first.contains(QStringLiteral("lock timeout")))
                << race.second.toStdString();
            second.rollback();
            first.commit();
        }
        db::Transaction second(*two);
        EXPECT_TRUE(attempt(*two, race.second).first.contains(QString::fromUtf8(race.expected)))
            << race.second.toStdString();
        second.rollback();
    }

    for (const QString &writer : { Team, Staff })
        setException(writer, "QBI020", nullptr);
    for (const auto &[table, where] : kept)
        giveBack(table, where);
}

// The plan days keep their weeks' rest as the plan screens judge it outside HR, on the week as the
// transaction leaves it: the personal plans (QBI020) no week of six working days without a rest day
// '21' and no fewer whole rest days than the period's least, the labourers' (QGI290) no more than six
// days of work and no week of six other days without a rest day '1'. Week 2097-03-04 (a Monday) to
// 03-10 with two least rest days: the employee's weekdays '01' and weekend '21', the labourer's
// Monday to Thursday '0'.
TEST_F(RolesTest, ThePlanWeeksKeepTheirRestDays)
{
    const QString keeper = QStringLiteral("10190014"), labour = s_keepers.value(QStringLiteral("labour")),
                  labourer = QStringLiteral("16990061");
    // A labourer of the labour keeper's department.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) SELECT"
                       " '%1', '정', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2090-01-01' FROM QA010MS WHERE"
                       " EMP_NO = '%2'")
            .arg(labourer, labour));
    const QString staffPlans = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE LIKE '2097-03%'").arg(Staff);
    const QString labourPlans = QStringLiteral("LAB_NO = '%1' AND PLAN_DATE LIKE '2097-03%'").arg(labourer);
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT, MIN_HOLI_CNT) VALUES ('2097-10', '2097-03-04', '2097-03-10', 5, 2,"
                                    " 2)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, CASE WHEN d < '2097-03-09' THEN '01' ELSE '21' END,"
                                    " 'F10' FROM unnest(ARRAY['2097-03-04', '2097-03-05', '2097-03-06', '2097-03-07',"
                                    " '2097-03-08', '2097-03-09', '2097-03-10']) d")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, '0', '01' FROM unnest(ARRAY['2097-03-04',"
                                    " '2097-03-05', '2097-03-06', '2097-03-07']) d")
                         .arg(labourer));
    setException(Team, "QBI020", "Y");
    const auto staff = [&](const char *kind, const QString &days) {
        return QStringLiteral("UPDATE QB020MS SET WORK_KIND = '%1' WHERE EMP_NO = '%2' AND PLAN_DATE IN (%3)")
            .arg(QLatin1String(kind), Staff, days);
    };
    const auto labourDays = [&](std::initializer_list<std::pair<const char *, const char *>> days) {
        QStringList rows;
        for (const auto &[day, kind] : days)
            rows << QStringLiteral("(insa_work_month('%1'), '%2', '%1', '%3', %4)")
                        .arg(QLatin1String(day), labourer, QLatin1String(kind),
                            qstrcmp(kind, "1") == 0 ? QStringLiteral("NULL") : QStringLiteral("'01'"));
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ")
            + rows.join(u',');
    };
    const char *weekly = "주1회 휴무는 필수입니다.", *least = "주2회는 필수 휴무입니다.";
    const QString weekend = QStringLiteral("'2097-03-09', '2097-03-10'"), sunday = QStringLiteral("'2097-03-10'");
    struct WeekCase
    {
        QString user;
        QStringList statements; // one transaction, its deferred checks run at its end
        const char *expected;
    };
    const std::vector<WeekCase> cases {
        { keeper, { staff("01", weekend) }, weekly },
        { keeper, { staff("01", sunday) }, least },
        { Team, { staff("22", sunday) }, least },
        { Hr, { staff("01", weekend) }, "" },
        { keeper, { staff("33", sunday) }, "" },
        { keeper, { staff("21", QStringLiteral("'2097-03-06'")) }, "" },
        // The rest moved within the week in one save: judged as the save leaves the week.
        { keeper, { staff("01", sunday), staff("21", QStringLiteral("'2097-03-06'")) }, "" },
        { keeper, { staff("01", sunday), staff("21", sunday) }, "" },
        { keeper, { staff("21", QStringLiteral("'2097-03-06'")), staff("01", weekend) }, least },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" }, { "2097-03-10", "0" } }) }, weekly },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "4" }, { "2097-03-10", "4" } }) }, weekly },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" }, { "2097-03-10", "1" } }) }, "" },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" } }) }, "" },
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    std::map<QString, std::unique_ptr<db::Connection>> users;
    for (const WeekCase &c : cases) {
        auto &user = users[c.user];
        if (!user)
            user = signIn(c.user);
        db::Transaction tx(*user);
        QString error;
        for (const QString &sql : c.statements + QStringList { QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE") }) {
            error = attempt(*user, sql).first;
            if (!error.isEmpty())
                break;
        }
        tx.rollback();
        const std::string where = c.user.toStdString() + ": " + c.statements.join(u';').toStdString();
        if (!*c.expected)
            EXPECT_EQ(error, QString()) << where;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << where << " gave " << error.toStdString();
    }
    EXPECT_EQ(fingerprint(read), prints);

    // Two saves of one keeper at once, each leaving the week rest enough alone: the second's check
    // waits for the first's transaction, then judges what it left; at REPEATABLE READ, which would
    // not read it after the wait, such checks are refused.
    s_admin->execute(staff("21", QStringLiteral("'2097-03-06'")));
    auto first = signIn(keeper), second = signIn(keeper);
    const auto judge = [](db::Connection &c, const QString &sql) {
        const QString error = attempt(c, sql).first;
        return error.isEmpty() ? attempt(c, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first : error;
    };
    {
        db::Transaction one(*first);
        ASSERT_EQ(judge(*first, staff("01", QStringLiteral("'2097-03-09'"))), QString());
        db::Transaction two(*second);
        ASSERT_EQ(attempt(*second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
        EXPECT_TRUE(judge(*second, staff("01", sunday)).contains(QStringLiteral("lock timeout")));
        two.rollback();
        one.commit();
    }
    {
        db::Transaction two(*second);
        EXPECT_TRUE(judge(*second, staff("01", sunday)).contains(QString::fromUtf8(least)));
    }
    ASSERT_EQ(
        attempt(*second, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ"))
            .first,
        QString());
    {
        db::Transaction two(*second);
        EXPECT_TRUE(
            judge(*second, staff("21", QStringLiteral("'2097-03-05'"))).contains(QStringLiteral("REPEATABLE READ")));
    }

    setException(Team, "QBI020", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(staffPlans));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE %1").arg(labourPlans));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '%1'").arg(labourer));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2097-10'"));
}

// The day approval's remark on the plan (QBI050): on the days it lists, up to today, in any month;
// outside HR never on a carried-over annual leave day, whose mark ("이월") the personal plan screen
// keeps from users outside HR.
TEST_F(RolesTest, TheDayApprovalsRemarkKeepsTheCarriedOverLeave)
{
    const QString keeper = QStringLiteral("10190014");
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const QString mine
        = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ('%2', '%3', '%4')").arg(Staff, yesterday, today, tomorrow);
    keepAside("QB020MS", mine);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(mine));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_REM, TEAM_APPR_YN,"
                       " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT insa_work_month(d), '%1', d, k, r,"
                       " 'N', 'N', 'N', 'N' FROM (VALUES ('%2', '32', NULL), ('%3', '32', '2025 이월'),"
                       " ('%4', '32', '2025 이월')) v(d, k, r)")
            .arg(Staff, yesterday, today, tomorrow));
    const auto remark = [](const char *value, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET WORK_REM = %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(QLatin1String(value), Staff, day);
    };
    const char *carried = "이월 년차는 수정 불가합니다.";
    expectWritesKeep(
        {
            { keeper, remark("'외부 교육'", yesterday), "one row" },
            { keeper, remark("NULL", today), carried },
            { keeper, remark("'2025 이월 확인'", today), carried },
            { Team, remark("NULL", today), carried },
            { Staff, remark("NULL", today), "refused" },
            { keeper, remark("NULL", tomorrow), "refused" },
            { Hr, remark("NULL", today), "one row" },
            { Hr, remark("NULL", tomorrow), "one row" },
        },
        { QStringLiteral("QB020MS") });

    giveBack("QB020MS", mine);
}

// The screens' gates on the server, as the screens say them: the day approval approves a day only
// while it is open to a team leader (the close time and the past days of the information values;
// HR's at any time), no level is withdrawn under a higher one, an approval flag is Y or N; a closed
// month freezes the plans, the balances and the clock-in rows even for HR (the pay run's figures of
// the balances go on), a labourer's clock-in rows by the labourers' closing, and the labour
// screens remove a labourer's alone; the pay closing goes
// over the attendance and overtime closings alone, which stay while it stands; the plan screens
// remove no labourers' overtime that HR approved.
TEST_F(RolesTest, TheApprovalsPlansAndClosingsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString closed = monthOf(QStringLiteral("2091-09-03")), otOpen = monthOf(QStringLiteral("2091-10-03")),
                  paid = monthOf(QStringLiteral("2091-11-03")), open = monthOf(QStringLiteral("2091-12-10"));
    ASSERT_EQ(QSet<QString>({ closed, otOpen, paid, open, monthOf(QStringLiteral("2091-12-01")) }).size(), 4);
    ASSERT_EQ(monthOf(QStringLiteral("2091-12-01")), open);

    // Today's and the days before's attendance of the mate and their months' closings, and the day
    // approval's information values, kept aside and given back at the end. (The levels' days are
    // past: no day after today is approved.)
    const QString divisionOver = dayFrom(-2), hrOver = dayFrom(-3), finalOver = dayFrom(-4), teamAlone = dayFrom(-5);
    const QString days = QStringLiteral("('%1', '%2', '%3', '%4', '%5', '%6', '%7')")
                             .arg(yesterday, today, tomorrow, divisionOver, hrOver, finalOver, teamAlone);
    // The last day of the month before the current one, its month open.
    const QString lastMonthsEnd = scalar(*s_admin,
        QStringLiteral("SELECT insa_work_month_end(to_char(to_date(insa_work_month(insa_today()), 'YYYYMM')"
                       " - interval '1 month', 'YYYYMM'))"));
    const QString lastMonth = monthOf(lastMonthsEnd);
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(yesterday), monthOf(today), lastMonth);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN %2").arg(mate, days);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", mateDays);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    // The close time passed all day, past days restricted.
    setDayInformation("00:00:00", "Y");

    // The mate's days: yesterday and tomorrow open, today approved by the team; on four days before
    // the team's approval under the division's, under HR's, under HR's and the final one, alone.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N'), ('%3', '%1', '01', 'Y', 'N', 'N', 'N'),"
        " ('%4', '%1', '01', 'N', 'N', 'N', 'N'), ('%5', '%1', '01', 'Y', 'Y', 'N', 'N'),"
        " ('%6', '%1', '01', 'Y', 'N', 'Y', 'N'), ('%7', '%1', '01', 'Y', 'N', 'Y', 'Y'),"
        " ('%8', '%1', '01', 'Y', 'N', 'N', 'N')")
                         .arg(mate, yesterday, today, tomorrow, divisionOver, hrOver, finalOver, teamAlone));
    // A month closed (its pay open), one closed but for its overtime, one paid; the labourers'
    // month of 2091-09-03 closed too.
    closeMonth({ "QB080MS", "QG110MS" }, closed);
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('%1', '1', '0', '0'), ('%2', '1', '1', '1')")
                         .arg(otOpen, paid));
    // The mate's plans, balances and clock-ins in the closed month and in an open one; a labourer of
    // the labour keeper's department with clock-ins and overtime, HR's approved on 2091-12-10.
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990021', '병', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '%1', '2091-09-03', '01'), ('209112', '%1', '2091-12-10', '01')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, R_ACCU_HOLI, N_CLO_HOLI) VALUES"
                                    " ('%2', '%1', 1, 1, 0), ('%3', '%1', 1, 1, 0)")
                         .arg(mate, closed, open));
    // The month plans of the mate and the labourer in the closed month, none of the mate's on the
    // last day of the month before the current one.
    const QString matesLastDay = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, lastMonthsEnd);
    keepAside("QB021MS", matesLastDay);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE %1").arg(matesLastDay));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '%1', '2091-09-03', '01')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '16990021', '2091-09-03', '1')"));
    // The regular pay of the month before the closed one, open: it pays leave out of the closed
    // month's balances.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) SELECT"
                                    " to_char(to_date('%1', 'YYYYMM') - interval '1 month', 'YYYYMM'), '01', 'N'")
                         .arg(closed));
    s_admin->execute(QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES"
                                    " ('2091-09-03', '%1', '1', '0900'), ('%2', '%1', '1', '0900'),"
                                    " ('2091-09-03', '16990021', '1', '0900'), ('2091-10-03', '16990021', '1', '0900'),"
                                    " ('2091-12-10', '%3', '1', '0900')")
                         .arg(mate, yesterday, labour));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2091-12-10', '16990021', 2, 'Y', 'N', 'Y',"
                                    " 'N'), ('2091-12-11', '16990021', 2, 'Y', 'N', 'N', 'N')"));

    const auto daily = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto of = [](const char *sql, const QString &who, const QString &when) {
        return QString::fromUtf8(sql).arg(who, when);
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB040MS"), QStringLiteral("QB080MS"),
        QStringLiteral("QB090MS"), QStringLiteral("QB100MS"), QStringLiteral("QG105MS"), QStringLiteral("QB021MS"),
        QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    // The team leader on the day approval alone, then on the month's team approval alone. No day
    // after today is approved, nor a level but the final one given on today, whoever approves.
    const QByteArray future = QStringLiteral("[%1] 미래 일자의 근태는 결재 할수 없습니다.").arg(tomorrow).toUtf8();
    const char *sameDay = "당일 결재는 불가합니다. 결재 일자를 확인하세요.";
    setException(Team, "QBI050", "Y");
    setException(Team, "QBI090", "N");
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), "마감시각(00:00:00)이 경과 하였으므로, 결재취소 할수 없습니다." },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"), "] 지난 일근태 자료는 결재 할수 없습니다." },
        { Team, daily(tomorrow, "TEAM_APPR_YN = 'Y'"), future.constData() },
        { Team, daily(tomorrow, "BON_APPR_YN = NULL, AFF_APPR_YN = NULL"), "결재 구분은 Y 또는 N으로만 저장됩니다" },
        { Hr, daily(today, "TEAM_APPR_YN = 'N'"), "" },
        { Hr, daily(yesterday, "AFF_APPR_YN = 'Y'"), "" },
        { Hr, daily(tomorrow, "AFF_APPR_YN = 'Y'"), future.constData() },
        { Hr, daily(today, "AFF_APPR_YN = 'Y'"), sameDay },
        { Hr, daily(today, "BON_APPR_YN = 'Y'"), sameDay },
        { Hr, daily(hrOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로, 결재취소 할수 없습니다" },
        { Hr, daily(divisionOver, "BON_APPR_YN = 'N'"), "" },
        { Hr, daily(finalOver, "AFF_APPR_YN = 'N'"), "" },
    });
    setException(Team, "QBI050", "N");
    setException(Team, "QBI090", "Y");
    // (The month's team approval withdraws the team's month at once: not the day of the team's
    // level alone while a level above stands on another day of its month.)
    const bool aboveInMonth
        = QSet<QString>({ monthOf(divisionOver), monthOf(hrOver), monthOf(finalOver) }).contains(monthOf(teamAlone));
    // (A single day of the month's team approval lands alone only while no row of the month's
    // section carries the team level: its transaction ends refused unless the team's whole month is
    // approved, TheTeamLeadersMonthApprovalTakesTheTeamsWholeMonth.)
    const bool sectionApproved
        = scalar(*s_admin,
              QStringLiteral(
                  "SELECT COUNT(*) FROM QB040MS W, insa_team_month_of(jsonb_build_object('work_date', '%1',"
                  " 'emp_no', CAST(:pEMP_NO AS text))) m WHERE W.WORK_DATE BETWEEN m.from_day AND m.to_day AND"
                  " W.TEAM_APPR_YN = 'Y' AND left(insa_row_dept_path(W.EMP_NO, m.to_day), 16) = m.section")
                  .arg(yesterday),
              mate)
        != u"0";
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), "" },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"),
            sectionApproved ? "이미 팀장 일근태 결재가 완료 되었습니다" : "" },
        { Team, daily(hrOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(teamAlone, "TEAM_APPR_YN = 'N'"),
            aboveInMonth ? "상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다." : "" },
    });
    setException(Team, "QBI050", "Y");
    setException(Team, "QBI090", "N");
    // The close time not yet reached, past days open; today's day of another of his team open.
    setDayInformation("24:00:00", "N");
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(W.EMP_NO) FROM QB040MS W JOIN QA010MS E ON E.EMP_NO = W.EMP_NO WHERE W.WORK_DATE ="
                       " '%1' AND W.EMP_NO NOT IN ('%2', :pEMP_NO) AND COALESCE(W.TEAM_APPR_YN, 'N') <> 'Y' AND"
                       " E.EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO)")
            .arg(today, mate),
        Team);
    EXPECT_FALSE(other.isEmpty());
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), "" },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"), "" },
        { Team,
            QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                .arg(other, today),
            sameDay },
        { Team, daily(tomorrow, "TEAM_APPR_YN = 'Y'"), future.constData() },
        { Team, daily(divisionOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(teamAlone, "TEAM_APPR_YN = 'N'"), "" },
    });
    expectWrites({
        { Hr, of("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-12-10"),
            "" },
        { Hr, of("UPDATE QB100MS SET WEEK_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, closed),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB100MS WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, closed),
            "근태 마감이 완료되었으므로" },
        { Hr, of("UPDATE QB100MS SET WEEK_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, open),
            "전월급여종료일(" },
        { Hr,
            of("UPDATE QB100MS SET R_ACCU_HOLI = 0, P_ACCU_HOLI = 1 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate,
                closed),
            "" },
        { Hr, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, yesterday), "" },
        { Team, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, yesterday),
            "permission denied" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", "16990021", "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", "16990021", "2091-10-03"), "" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", labour, "2091-12-10"),
            "노무직의 출퇴근 자료만 삭제할 수 있습니다" },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(closed), "" },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(otOpen),
            "월OT 미마감 상태 이므로, [급여] 마감 할수 없습니다." },
        { Hr, QStringLiteral("UPDATE QB080MS SET OT_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(otOpen), "" },
        { Hr, QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(paid),
            "급여 마감이 완료되었으므로, 월근태 마감취소 할수 없습니다." },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(paid), "" },
        { labour, of("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021", "2091-12-10"),
            "인사 승인된 연장근로는" },
        { labour, of("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021", "2091-12-11"), "" },
        { labour,
            of("UPDATE QG105MS SET BON_APPR_YN = NULL WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021",
                "2091-12-11"),
            "결재 구분은 Y 또는 N으로만 저장됩니다" },
    });
    // The month plans of the staff (QBI021) and the labourers (QGI290): no plan of a month whose
    // staff attendance closing is done, by its plan month or its day, HR's too; but for HR none of a
    // month before the current one.
    const auto plan = [&](const QString &month, const QString &day) {
        return QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN,"
                              " FINA_APPR_YN) VALUES ('%1', '%2', '%3', '01', 'N', 'N', 'N')")
            .arg(month, mate, day);
    };
    const auto labourPlan = [](const QString &month, const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990021', '%2', '1', 'N', 'N', 'N', 'N')")
            .arg(month, day);
    };
    const char *closedPlan = "월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다";
    const char *pastPlan = "계획년월이 현재년월 이전이므로, 근무계획 자료를 저장 할수 없습니다";
    expectWrites({
        { Team, plan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { Team, plan(QStringLiteral("209112"), QStringLiteral("2091-09-04")), closedPlan },
        { Hr, plan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { Team, of("UPDATE QB021MS SET WORK_REM = 'x' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 저장" },
        { Hr, of("DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 삭제 할수 없습니다" },
        { Team, plan(lastMonth, lastMonthsEnd), pastPlan },
        { Hr, plan(lastMonth, lastMonthsEnd), "" },
        { Team, plan(QStringLiteral("209112"), QStringLiteral("2091-12-10")), "" },
        { labour, labourPlan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { labour,
            of("UPDATE QG115MS SET WORK_REM = 'x' WHERE LAB_NO = '%1' AND PLAN_DATE = '%2'", "16990021", "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 저장" },
        { labour, labourPlan(lastMonth, lastMonthsEnd), pastPlan },
        { labour, labourPlan(QStringLiteral("209112"), QStringLiteral("2091-12-10")), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI050", nullptr);
    setException(Team, "QBI090", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2091%'"));
    giveBack("QB021MS", QStringLiteral("PLAN_DATE LIKE '2091%' OR (") + matesLastDay + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE WORK_DATE LIKE '2091%' OR (%1)").arg(mateDays));
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2091%' OR (") + mateDays + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '%1'").arg(closed));
    giveBack("QB080MS", QStringLiteral("CLOS_MONT LIKE '2091%' OR CLOS_MONT IN ") + months);
    giveBack("QJ050MS", information);
}

// A team's or a division's level is withdrawn as the approval screens withdraw it, from the people
// of a department over the screen's period at once: not from one of them while a level above
// stands on a row of another of them there (the day approvals QBI050 and the labourers' QGI105,
// which withdraw none of the day while HR's level stands on any row of it; the team's month
// approval QBI090; the overtime approvals of the month QBI070 and of the day QBI075, the
// labourers' QGI275; the plan approval QBS150 over the days typed); another team's levels are not
// in the way.
TEST_F(RolesTest, ALevelIsWithdrawnFromATeamOnlyWhereItsScreenWithdrawsItFromTheWholeTeam)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString head = QStringLiteral("10190024");
    const QString today = dayFrom(0);
    // Another of the mate's department and of the division head's, and one of another team (the
    // screens' team: a path's first 20 characters), each placed by every order where he is.
    const auto placed = [&](const QString &of, const char *where, const QString &besides) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL AND E.EMP_NO NOT IN"
                           " ('%1', '%2', '%3', '%4') AND E.EMP_ENT_DATE < '%5' AND %7 AND NOT EXISTS (SELECT 1 FROM"
                           " QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)")
                .arg(of, Team, head, besides, dayFrom(-40))
                .arg(QString::fromUtf8(where).arg(QStringLiteral("insa_row_dept_path(E.EMP_NO, '%1')").arg(today),
                    QStringLiteral("insa_row_dept_path('%1', '%2')").arg(of, today))));
    };
    const QString colleague = placed(mate, "%1 = %2", mate), headsMate = placed(head, "%1 = %2", mate);
    const QString stranger = placed(mate, "left(%1, 20) <> left(%2, 20)", headsMate);
    for (const QString &emp : { colleague, headsMate, stranger })
        ASSERT_FALSE(emp.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString month = QStringLiteral("2093-05-10"), monthLater = QStringLiteral("2093-05-12"),
                  other = QStringLiteral("2093-07-10"), otherLater = QStringLiteral("2093-07-12");
    ASSERT_EQ(monthOf(month), monthOf(monthLater));
    ASSERT_EQ(monthOf(other), monthOf(otherLater));
    const QString shown = monthOf(month).insert(4, u'-');

    // Three past days, each with the mate's team level: beside the colleague's division level;
    // beside the stranger's division level; beside the colleague's division level and the
    // stranger's HR level. The days' months open, past days open to the day approval.
    const QString teamOver = dayFrom(-8), strangerOver = dayFrom(-9), hrOver = dayFrom(-10);
    const QString days = QStringLiteral("WORK_DATE IN ('%1', '%2', '%3')").arg(teamOver, strangerOver, hrOver);
    const QString months = QStringLiteral("CLOS_MONT IN ('%1', '%2', '%3')")
                               .arg(monthOf(teamOver), monthOf(strangerOver), monthOf(hrOver));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", days);
    keepAside("QB060MS", days);
    keepAside("QB020MS", QString(days).replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    const QString labourDays = QString(days).replace(QLatin1String("WORK_DATE"), QLatin1String("LAB_DATE"));
    keepAside("QG100MS", labourDays);
    keepAside("QG105MS", labourDays);
    keepAside("QB080MS", months);
    keepAside("QG110MS", months);
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1")
                         .arg(days)
                         .replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    for (const char *closings : { "QB080MS", "QG110MS" })
        s_admin->execute(QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %2")
                             .arg(QLatin1String(closings), months));
    // Labourers working where the mate, the colleague, the stranger and the head's mate work, with
    // their days.
    const QStringList labourerOf { mate, colleague, stranger, headsMate };
    for (qsizetype i = 0; i < labourerOf.size(); ++i)
        s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                        " SELECT '1699005%1', '갑', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2090-01-01'"
                                        " FROM QA010MS WHERE EMP_NO = '%2'")
                             .arg(i + 1)
                             .arg(labourerOf[i]));
    setDayInformation("24:00:00", "N");
    // (day, employee, team, division, HR level) of the attendance, the overtime applications and the
    // plans; the month screens' rows in two months of 2093 alike.
    const QList<QStringList> rows {
        { teamOver, mate, "Y", "N", "N" },
        { teamOver, colleague, "Y", "Y", "N" },
        { strangerOver, mate, "Y", "N", "N" },
        { strangerOver, colleague, "Y", "N", "N" },
        { strangerOver, stranger, "Y", "Y", "N" },
        { hrOver, mate, "Y", "N", "N" },
        { hrOver, colleague, "Y", "Y", "N" },
        { hrOver, stranger, "Y", "Y", "Y" },
        { teamOver, headsMate, "Y", "Y", "N" },
        { hrOver, headsMate, "Y", "Y", "N" },
        { month, mate, "Y", "N", "N" },
        { monthLater, colleague, "Y", "Y", "N" },
        { other, mate, "Y", "N", "N" },
        { otherLater, stranger, "Y", "Y", "N" },
    };
    QStringList attendance, applications, plans, labourers;
    for (const QStringList &r : rows) {
        labourers << QStringLiteral("('%1', '1699005%2', '%3', '%4', '%5', 'N')")
                         .arg(r[0], QString::number(labourerOf.indexOf(r[1]) + 1), r[2], r[3], r[4]);
        attendance << QStringLiteral("('%1', '%2', '01', '%3', '%4', '%5', 'N')").arg(r[0], r[1], r[2], r[3], r[4]);
        plans << QStringLiteral("('%1', '%2', '%3', '01', '%4', '%5', '%6', 'N')")
                     .arg(monthOf(r[0]), r[0], r[1], r[2], r[3], r[4]);
        applications << QStringLiteral("('%1', '%2', '1800', '2000', 2, 'x', '%3', '%4', '%5', 'N')")
                            .arg(r[0], r[1], r[2], r[3], r[4]);
    }
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + attendance.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + applications.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, PLAN_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + plans.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_DATE, LAB_NO, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ")
        + labourers.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ")
        + labourers.join(u", "));

    const auto withdraw = [](const char *table, const char *level, const QString &emp, const QString &day) {
        const bool labour = table[1] == 'G';
        return QStringLiteral("UPDATE %1 SET %2 = 'N' WHERE %6 = '%3' AND %5 = '%4'")
            .arg(QLatin1String(table), QLatin1String(level), emp, day,
                labour                               ? QStringLiteral("LAB_DATE")
                    : qstrcmp(table, "QB020MS") == 0 ? QStringLiteral("PLAN_DATE")
                                                     : QStringLiteral("WORK_DATE"),
                labour ? QStringLiteral("LAB_NO") : QStringLiteral("EMP_NO"));
    };
    const QString dayRefusal = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.").arg(teamOver);
    const QString hrDone
        = QStringLiteral("[%1] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)").arg(hrOver);
    const QString monthRefusal
        = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다.").arg(shown);
    const QString otMonthRefusal
        = QStringLiteral("[%1] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.").arg(shown);
    const QString otDayRefusal
        = QStringLiteral("[%1] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.").arg(teamOver);
    const QString planRefusal
        = QStringLiteral("[%1 ~ %1] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.")
              .arg(QString(teamOver).remove(u'-'));
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB060MS"), QStringLiteral("QB020MS"),
        QStringLiteral("QG100MS"), QStringLiteral("QG105MS") };
    const QStringList prints = fingerprint(read);
    // Each screen alone, as the team leader and the division head hold it.
    const std::vector<std::pair<const char *, std::vector<std::tuple<QString, QString, QString>>>> screens {
        { "QBI050",
            {
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, teamOver), dayRefusal },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, strangerOver), "one row" },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, hrOver), hrDone },
                { head, withdraw("QB040MS", "BON_APPR_YN", headsMate, teamOver), "one row" },
                { head, withdraw("QB040MS", "BON_APPR_YN", headsMate, hrOver), hrDone },
            } },
        { "QBI090",
            {
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, month), monthRefusal },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, other), "one row" },
            } },
        { "QBI070",
            {
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, month), otMonthRefusal },
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, other), "one row" },
            } },
        { "QBI075",
            {
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, teamOver), otDayRefusal },
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, strangerOver), "one row" },
            } },
        { "QGI105",
            {
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", teamOver), dayRefusal },
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", strangerOver), "one row" },
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", hrOver), hrDone },
            } },
        { "QGI275",
            {
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", teamOver), otDayRefusal },
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", strangerOver), "one row" },
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", hrOver), hrDone },
            } },
        { "QBS150",
            {
                { Team, withdraw("QB020MS", "TEAM_APPR_YN", mate, teamOver), planRefusal },
                { Team, withdraw("QB020MS", "TEAM_APPR_YN", mate, strangerOver), "one row" },
            } },
    };
    const QStringList programs { "QBI050", "QBI090", "QBI070", "QBI075", "QBS150", "QGI105", "QGI275" };
    // (The division head withdraws on the day approval alone.)
    for (const QString &p : programs)
        setException(Team, p.toLatin1().constData(), "N");
    setException(head, "QBI050", "Y");
    for (const auto &[program, cases] : screens) {
        SCOPED_TRACE(program);
        setException(Team, program, "Y");
        std::vector<WriteCase> writes;
        std::vector<QByteArray> expected;
        expected.reserve(cases.size());
        for (const auto &[user, sql, refusal] : cases) {
            expected.push_back(refusal.toUtf8());
            writes.push_back({ user, sql, expected.back().constData() });
        }
        expectWrites(writes);
        setException(Team, program, "N");
    }
    EXPECT_EQ(fingerprint(read), prints);

    for (const QString &p : programs)
        setException(Team, p.toLatin1().constData(), nullptr);
    setException(head, "QBI050", nullptr);
    const QString written = days + QStringLiteral(" OR WORK_DATE LIKE '2093%'");
    giveBack("QB040MS", written);
    giveBack("QB060MS", written);
    giveBack("QB020MS", QString(written).replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    giveBack("QG100MS", labourDays + QStringLiteral(" OR LAB_NO LIKE '1699005_'"));
    giveBack("QG105MS", labourDays + QStringLiteral(" OR LAB_NO LIKE '1699005_'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699005_'"));
    giveBack("QB080MS", months);
    giveBack("QG110MS", months);
    giveBack("QJ050MS", information);
}

// The day entry, the leave balances and the month closings keep their screens' gates on the
// server, as the screens say them: the day entry's missing rows (QBI040) generated only on the
// days the day approval leaves open to a user outside HR, its rows and clock-in photos changed and
// removed by HR alone (at any time), the maternity leave screen (QBI130, HR's alone) no row but its
// own days', which it adds and removes alone; no balance row of a
// month whose month before is still being worked (QBI100, HR's too); the attendance, overtime and
// pay closings of the staff and the labourers month after month, each taken back only while the
// month after is open.
TEST_F(RolesTest, TheDayEntryBalancesAndClosingMonthsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const auto monthAfter = [](const QString &month, int offset) {
        return scalar(*s_admin,
            QStringLiteral("SELECT to_char(to_date('%1', 'YYYYMM') + interval '%2 months', 'YYYYMM')")
                .arg(month)
                .arg(offset));
    };
    const QString current = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString next = monthAfter(current, 1);
    const QString currentEnd = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('%1')").arg(current));
    // A day of April 2091 by the pay day, whose month is '209104'.
    const QString april = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('209104')"));

    // The mate's days around today, his balances and the closings of the months they fall in, and
    // the day approval's information values, kept aside and given back at the end.
    const QString later = dayFrom(2);
    const QString days = QStringLiteral("('%1', '%2', '%3', '%4')").arg(yesterday, today, tomorrow, later);
    const QString months = QStringLiteral("(insa_work_month('%1'), '%2', '%3')").arg(yesterday, current, next);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN %2").arg(mate, days);
    const QString mateBalances = QStringLiteral("EMP_NO = '%1' AND WORK_MONT IN ('%2', '%3')").arg(mate, current, next);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", mateDays);
    keepAside("QB100MS", mateBalances);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE %1").arg(mateBalances));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    // The close time passed all day, past days restricted.
    setDayInformation("00:00:00", "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N'),"
                                    " ('%3', '%1', '01', 'N', 'N', 'N', 'N'), ('%4', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, yesterday, today, tomorrow));
    s_admin->execute(QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES"
                                    " ('%2', '%1', '1', '0900'), ('%3', '%1', '1', '0900')")
                         .arg(mate, yesterday, tomorrow));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, N_CLO_HOLI) VALUES"
                                    " ('%2', '%1', 1, 0), ('%3', '%1', 1, 0)")
                         .arg(mate, current, next));

    // The closings: the staff's January to March 2091 closed (February's pay too), April open with
    // a day of its own that HR has not approved, May and June without a row, July closed and August
    // without a day; February's regular pay run open with its results, March's closed. The
    // labourers' February and March closed (February's pay), April without a day; their pay rows of
    // February open, of March and April closed.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209101', '1', '1', '0'),"
        " ('209102', '1', '1', '1'),"
        " ('209103', '1', '1', '0'), ('209104', '0', '0', '0'), ('209107', '1', '1', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209102', '1', '1', '1'), ('209103', '1', '1', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, april));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209102', '01', 'N'),"
                                    " ('209103', '01', 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209102', '01', '%1', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) SELECT M, MIN(LAB_NO), Y"
                                    " FROM QG010MS, (VALUES ('209102', 'N'), ('209103', 'Y'), ('209104', 'Y')) V(M, Y)"
                                    " GROUP BY M, Y"));

    const auto entry = [&](const char *sql, const QString &day) { return QString::fromUtf8(sql).arg(mate, day); };
    const auto closing = [](const char *table, const char *set, const char *month) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE CLOS_MONT = '%3'")
            .arg(QLatin1String(table), QLatin1String(set), QLatin1String(month));
    };
    const char *update = "UPDATE QB040MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *remove = "DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *photos = "DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *balance = "UPDATE QB100MS SET YEAR_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'";
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB080MS"), QStringLiteral("QB090MS"),
        QStringLiteral("QB100MS"), QStringLiteral("QG110MS") };
    const QStringList prints = fingerprint(read);
    const QByteArray pastDay = QStringLiteral("[%1] 지난 일근태 자료는 저장 할수 없습니다.").arg(yesterday).toUtf8();
    const QByteArray periodOpen
        = QStringLiteral("전월급여종료일(%1) 전에는 휴무/휴가 자료를 저장 할수 없습니다.").arg(currentEnd).toUtf8();
    // The team leader on the day entry alone of the screens that write the day rows; the labour
    // keeper on the labourers' attendance and overtime closing (reserved to the HR department, opened
    // here to him) beside their pay closing.
    setException(Team, "QBI040", "Y");
    setException(Team, "QBI130", "N");
    s_admin->execute(QStringLiteral("DELETE FROM ZA160MS WHERE PROGRAM_ID = 'QGI116'"));
    setException(labour, "QGI116", "Y");
    // (Outside HR the day entry only generates the missing rows; a row changed or removed, and its
    // clock-in photos, are HR's.)
    const auto generate = [&](const QString &day) { return generatedDay(mate, day); };
    const char *hrOnly = "화면의 이 작업은 인사 담당자만 저장할 수 있습니다";
    // (It lists no day after today, whoever enters.)
    const auto future = [](const QString &day, const char *action) {
        return QStringLiteral("[%1] 미래 일자의 근태는 %2 할수 없습니다.").arg(day, QString::fromUtf8(action)).toUtf8();
    };
    const QByteArray laterRefused = future(later, "저장"), updateRefused = future(tomorrow, "저장"),
                     removeRefused = future(tomorrow, "삭제");
    const std::vector<WriteCase> cases {
        { Team, generate(yesterday), pastDay.constData() },
        { Team, generate(today), "마감시각(00:00:00)이 경과 하였으므로, 저장 할수 없습니다." },
        { Team, generate(later), laterRefused.constData() },
        { Team, entry(update, tomorrow), hrOnly },
        // (His removals meet the grants first: a table's DELETE is held by those whose screens remove
        // its rows alone.)
        { Team, entry(remove, tomorrow), "permission denied" },
        { Team, entry(photos, tomorrow), "permission denied" },
        { Hr, entry(update, yesterday), "" },
        { Hr, entry(photos, yesterday), "" },
        { Hr, entry(remove, today), "" },
        // (HR's row added or removed is refused by the maternity leave screen's kind too.)
        { Hr, generate(later), "ORA-20985" },
        { Hr, entry(update, tomorrow), updateRefused.constData() },
        { Hr, entry(remove, tomorrow), "ORA-20985" },
        { Hr, entry(photos, tomorrow), removeRefused.constData() },
        // The balances of the month after this one wait for this month's pay period to end.
        { Hr, entry(balance, next), periodOpen.constData() },
        { Hr, entry("DELETE FROM QB100MS WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", next),
            "자료를 삭제 할수 없습니다." },
        { Hr,
            entry("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI) SELECT '%2', EMP_NO, 1 FROM QA010MS WHERE"
                  " EMP_NO = '%1'",
                monthAfter(current, 2)),
            "자료를 생성 할수 없습니다." },
        { Hr, entry(balance, current), "" },
        // The staff's closings month after month, the attendance closing over the month's days all
        // approved by HR (the overtime closing over no rows of its own).
        { Hr, closing("QB080MS", "WORK_CLOS = '1'", "209104"), "[2091-04] 미결재 근태 자료가 존재합니다." },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209108', '1', '0', '0')",
            "[2091-08] 근태 자료가 존재하지 않습니다." },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209108', '0', '1', '0')", "" },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209105', '1', '0', '0')",
            "[2091-04] 전월 월근태가 마감되지 않았습니다.\r(전월 월근태를 먼저 마감하시기 바랍니다)" },
        { Hr,
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209106', '0', '1', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET OT_CLOS = '1'",
            "[2091-06] 당월 월OT 마감을 할수 없습니다." },
        { Hr, closing("QB080MS", "WORK_CLOS = '0'", "209101"),
            "[2091-02] 다음월의 월근태가 마감되었으므로, 당월 월근태 마감취소를 할수 없습니다." },
        { Hr, closing("QB080MS", "OT_CLOS = '0'", "209103"), "" },
        { Hr, closing("QB080MS", "PAYM_CLOS = '1'", "209103"),
            "[2091-02] 전월 [급여] 마감되지 않았습니다.\r(전월 [급여] 먼저 마감하시기 바랍니다)" },
        { Hr, closing("QB080MS", "PAYM_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 [급여] 마감되었으므로, 당월 마감취소를 할수 없습니다." },
        // The labourers' closings: the attendance by the month after, the pay by their pay rows.
        { labour, closing("QG110MS", "WORK_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 월근태가 마감되었으므로, 당월 월근태 마감취소를 할수 없습니다." },
        { labour, closing("QG110MS", "OT_CLOS = '0'", "209103"), "" },
        { labour,
            "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209104', '1', '0', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'",
            "[2091-04] 근태 자료가 존재하지 않습니다." },
        { labour, closing("QG110MS", "PAYM_CLOS = '1'", "209103"),
            "[2091-02] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)" },
        { labour, closing("QG110MS", "PAYM_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다." },
        { labour,
            "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209104', '0', '0', '1')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '1'",
            "" },
    };
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);
    // The close time not yet reached, past days open; April's day approved by HR.
    setDayInformation("24:00:00", "N");
    s_admin->execute(QStringLiteral("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                         .arg(mate, april));
    expectWrites({
        { Team, generate(yesterday), "" },
        { Team, generate(today), "" },
        { Team, generate(later), laterRefused.constData() },
        { Hr, closing("QB080MS", "WORK_CLOS = '1'", "209104"), "" },
    });
    // The maternity leave screen alone adds and removes its own days, on any day, and nothing else;
    // HR's alone.
    setException(Team, "QBI040", "N");
    setException(Team, "QBI130", "Y");
    setException(Hr, "QBI040", "N");
    const auto leaveDay = [&](const char *kind) {
        return QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', 'N', 'N', 'N', 'N')")
            .arg(later, mate, QLatin1String(kind));
    };
    setDayInformation("00:00:00", "Y");
    expectWrites({
        { Team, leaveDay("35"), hrOnly },
        { Hr, leaveDay("35"), "" },
        { Hr, leaveDay("01"), "근태구분 35(출산)의 일근태만 추가하거나 삭제할 수 있습니다" },
        { Hr, entry(remove, tomorrow), "근태구분 35(출산)의 일근태만 추가하거나 삭제할 수 있습니다" },
        { Hr, entry(update, yesterday), "ORA-20981" },
    });

    setException(Team, "QBI040", nullptr);
    setException(Team, "QBI130", nullptr);
    setException(Hr, "QBI040", nullptr);
    s_admin->execute(QStringLiteral("INSERT INTO ZA160MS (PROGRAM_ID) VALUES ('QGI116')"));
    setException(labour, "QGI116", nullptr);
    giveBack("QB040MS", mateDays + QStringLiteral(" OR (EMP_NO = '%1' AND WORK_DATE = '%2')").arg(mate, april));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE %1").arg(mateDays));
    giveBack("QB100MS", mateBalances);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT LIKE '2091%' OR CLOS_MONT IN ") + months);
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT LIKE '2091%'"));
    giveBack("QJ050MS", information);
}

// The labourers' pay closing sets its flag as it leaves the month's pay rows: closed, every one,
// once it has closed them; reopened, every one, when it takes the flag back. The labour keeper's
// statement of the closing on the flag alone is refused with nothing changed, a closed month
// without pay rows among them; the one that follows the rows lands.
TEST_F(RolesTest, TheLabourPayClosingFlagGoesWithTheMonthsPayRows)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QStringList labourers { scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS")),
        scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS")) };
    ASSERT_NE(labourers[0], labourers[1]);
    struct Case
    {
        const char *rows; // PAY_CLOSE_YN of the month's pay rows, one per labourer
        const char *flag; // PAYM_CLOS of the month's closing row before ("" no row)
        const char *set;
        const char *expected;
    };
    const Case cases[] = {
        { "", "", "1", "[2092-04] 의 급여 지급 자료가 존재하지 않습니다." },
        { "N", "", "1", "[2092-04] 의 급여 지급 자료가 마감되지 않았으므로, 마감 할수 없습니다." },
        { "YN", "0", "1", "[2092-04] 의 급여 지급 자료가 마감되지 않았으므로, 마감 할수 없습니다." },
        { "Y", "", "1", "" },
        { "YY", "0", "1", "" },
        { "Y", "1", "0", "[2092-04] 의 급여 지급 자료가 마감되었으므로, 마감취소 할수 없습니다." },
        { "NY", "1", "0", "[2092-04] 의 급여 지급 자료가 마감되었으므로, 마감취소 할수 없습니다." },
        { "NN", "1", "0", "" },
        { "", "1", "0", "" },
    };
    const QStringList tables { QStringLiteral("QG110MS"), QStringLiteral("QG120MS") };
    for (const Case &c : cases) {
        const std::string where = std::string("rows '") + c.rows + "', flag '" + c.flag + "', set " + c.set;
        for (int i = 0; c.rows[i]; ++i)
            s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES"
                                            " ('209204', '%1', '%2')")
                                 .arg(labourers[i], QChar::fromLatin1(c.rows[i])));
        if (*c.flag)
            s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                            " ('209204', '0', '0', '%1')")
                                 .arg(QLatin1String(c.flag)));
        const QStringList before = fingerprint(tables);
        // The pay closing's own statement (setLabourPayClosed).
        expectWrites({ { labour,
            QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209204', '0', '0',"
                           " '%1') ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '%1'")
                .arg(QLatin1String(c.set)),
            c.expected } });
        EXPECT_EQ(fingerprint(tables), before) << where;
        s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '209204'"));
        s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '209204'"));
    }
}

// Every table of the writer list, swept as each demo user outside HR. On a row of an employee, a
// labourer and a department that none of his posts covers, every column set to a new value and to
// NULL, the row removed and a copy added on another day: all refused, but for what a screen of his
// that reaches every row writes. On a row of the team leader's team, every column that none of his
// screens of the table writes refused, and in a closed month what they write.
TEST_F(RolesTest, EveryRowWriterIsRefusedOutsideWhatHisScreensWrite)
{
    const QString far = QStringLiteral("2091-04-07");
    QStringList users;
    for (const auto &[empNo, password] : launcher::demoSignIns())
        if (!QString::fromStdString(groupsOf(empNo)).split(u',').contains(QStringLiteral("hr")))
            users << empNo;
    ASSERT_GE(users.size(), 8);
    const auto column = [](const QString &sql) {
        db::Query q(*s_admin, sql);
        q.exec();
        QStringList values;
        while (q.next())
            values << q.str(0);
        return values;
    };
    // The candidates whom each user's posts do not cover (insa_session_covers, _leads, _dept as his
    // role answers them); a user who covers them all (the administrator's post heads the chart) is
    // left out of the sweep.
    std::map<QString, std::vector<QStringList>> open;
    const auto uncovered = [&](const QString &candidates, const char *covers) {
        const QStringList all = column(candidates);
        for (const QString &user : std::as_const(users)) {
            auto c = signIn(user);
            db::Query q(*c,
                QStringLiteral("SELECT x FROM unnest(string_to_array(:pLIST, ',')) x WHERE NOT (%1)")
                    .arg(QLatin1String(covers)));
            q.bind(QStringLiteral("pLIST"), all.join(u','));
            q.exec();
            QStringList left;
            while (q.next())
                left << q.str(0);
            open[user].push_back(left);
        }
    };
    uncovered(QStringLiteral("SELECT EMP_NO FROM QA010MS WHERE EMP_RET_DATE IS NULL ORDER BY EMP_NO DESC"),
        "insa_session_covers(x, '2091-04-07') OR insa_session_leads(x, '2091-04-07')");
    uncovered(QStringLiteral("SELECT LAB_NO FROM QG010MS WHERE LAB_NO NOT IN (SELECT EMP_NO FROM QA010MS) ORDER BY"
                             " LAB_NO"),
        "insa_session_covers(x, '2091-04-07')");
    uncovered(QStringLiteral("SELECT DISTINCT DEPT_CODE FROM QA160MS_DATE ORDER BY DEPT_CODE DESC"),
        "insa_session_covers_dept(x, '2091-04-07')");
    users.removeIf([&](const QString &user) {
        return std::any_of(open[user].begin(), open[user].end(), [](const QStringList &l) { return l.isEmpty(); });
    });
    EXPECT_GE(users.size(), 7);
    struct Table
    {
        QString name, day, person;
    };
    std::vector<Table> tables;
    {
        db::Query q(*s_admin,
            QStringLiteral("SELECT DISTINCT table_name, day_column, person FROM insa_row_writes() WHERE person IS NOT"
                           " NULL ORDER BY 1"));
        q.exec();
        while (q.next())
            tables.push_back({ q.str(0), q.str(1), q.str(2) });
    }
    const auto dayOf = [](const Table &t, const QString &day) {
        return t.day.endsWith(QLatin1String("_mont")) ? day.left(4) + day.mid(5, 2) : day;
    };
    const auto where = [&](const Table &t, const QString &person, const QString &day) {
        return QStringLiteral(" WHERE %1 = '%2' AND %3 = '%4'").arg(t.person, person, t.day, dayOf(t, day));
    };
    // A row of a person on a day, copied from one of the table's rows with its approvals open; false
    // when the table has none to copy.
    const auto copyRow = [&](const Table &t, const QString &person, const QString &day) {
        const QString open = QStringLiteral("(SELECT COALESCE(jsonb_object_agg(a.attname, 'N'), '{}') FROM "
                                            "pg_attribute a WHERE a.attrelid = '%1'::regclass"
                                            " AND a.attname LIKE '%\\_appr\\_yn' AND NOT a.attisdropped)")
                                 .arg(t.name);
        db::Query q(*s_admin,
            QStringLiteral("INSERT INTO %1 SELECT (jsonb_populate_record(NULL::%1, to_jsonb(x) || %2 ||"
                           " jsonb_build_object('%3', '%4', '%5', '%6'))).* FROM %1 x LIMIT 1")
                .arg(t.name, open, t.person, person, t.day, dayOf(t, day)));
        q.exec();
        return q.rowsAffected() == 1;
    };
    // The first of the people of the table's kind whom the user's posts do not cover.
    const auto personOf = [&](const Table &t, const QString &user) {
        return open[user][t.person == u"dept_code" ? 2 : t.person == u"lab_no" ? 1 : 0].value(0);
    };
    // The columns the server sets whatever a user gives (the writer; who entered a day and when,
    // TheServerNamesWhoEnteredADay): a statement of nothing else changes nothing.
    const QStringList audit { QStringLiteral("u_emp_no"), QStringLiteral("u_date"), QStringLiteral("u_ip"),
        QStringLiteral("input_emp_no"), QStringLiteral("input_date") };

    std::vector<WriteCase> cases;
    QSet<QString> swept;
    std::set<std::pair<QString, QString>> copied;
    for (const Table &t : tables) {
        const QStringList columns = column(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE"
                                                          " table_schema = current_schema() AND table_name = '%1'")
                                               .arg(t.name));
        for (const QString &user : std::as_const(users)) {
            const QString person = personOf(t, user);
            if (!copied.count({ t.name, person }) && !copyRow(t, person, far))
                continue;
            copied.insert({ t.name, person });
            swept << t.name;
            const QString row = where(t, person, far);
            // What a screen of his that reaches every row writes of the table.
            const QStringList everyone = column(
                QStringLiteral("SELECT DISTINCT c FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.columns) c"
                               " WHERE w.table_name = '%1' AND w.scope = 'all' AND w.programs &&"
                               " insa_rights_programs('%2')")
                    .arg(t.name, user));
            for (const QString &c : columns) {
                if (everyone.contains(c) || (!everyone.isEmpty() && audit.contains(c)))
                    continue;
                const QString value = scalar(*s_admin, QStringLiteral("SELECT %1::text FROM %2").arg(c, t.name) + row);
                bool number = false;
                const bool nine = value == u"9" || (value.toDouble(&number) == 9 && number);
                cases.push_back({ user,
                    QStringLiteral("UPDATE %1 SET %2 = '%3'")
                            .arg(t.name, c, nine ? QStringLiteral("8") : QStringLiteral("9"))
                        + row,
                    "refused" });
                if (!value.isNull())
                    cases.push_back(
                        { user, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t.name, c) + row, "refused" });
            }
            const QString copy = scalar(*s_admin,
                QStringLiteral("SELECT (to_jsonb(x) || jsonb_build_object('%2', '%3'))::text FROM %1 x")
                        .arg(t.name, t.day, dayOf(t, QStringLiteral("2091-04-08")))
                    + row);
            cases.push_back({ user, QStringLiteral("DELETE FROM %1").arg(t.name) + row, "refused" });
            if (everyone.isEmpty())
                cases.push_back(
                    { user, QStringLiteral("UPDATE %1 SET %2 = %2").arg(t.name, t.person) + row, "refused" });
            cases.push_back({ user,
                QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_record(NULL::%1, '%2')")
                    .arg(t.name, QString(copy).replace(u'\'', QStringLiteral("''"))),
                "refused" });
        }
    }
    EXPECT_GE(swept.size(), 10) << QStringList(swept.values()).join(u' ').toStdString();

    // The team leader on his team's rows: the columns none of his screens of the table writes; in a
    // closed month (2091-06-03's) what they write.
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString closedMonth = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2091-06-03')"));
    closeMonth({ "QB080MS" }, closedMonth);
    int within = 0;
    for (const Table &t : tables) {
        if (t.person != u"emp_no")
            continue;
        const QStringList writes = column(
            QStringLiteral("SELECT COALESCE(c, '*') FROM insa_row_writes() w LEFT JOIN LATERAL unnest(w.columns) c ON"
                           " true WHERE w.table_name = '%1' AND w.writes && '{update}' AND w.scope <> 'hr' AND"
                           " w.programs && insa_rights_programs('%2')")
                .arg(t.name, Team));
        if (writes.isEmpty() || writes.contains(QStringLiteral("*")) || !copyRow(t, mate, QStringLiteral("2091-04-09")))
            continue;
        ++within;
        const QString row = where(t, mate, QStringLiteral("2091-04-09"));
        for (const QString &c : column(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE"
                                                      " table_schema = current_schema() AND table_name = '%1'")
                                           .arg(t.name))) {
            if (writes.contains(c) || audit.contains(c) || c == t.day || c == t.person)
                continue;
            // (A column that is NULL already is not changed by setting it NULL.)
            if (!scalar(*s_admin, QStringLiteral("SELECT %1::text FROM %2").arg(c, t.name) + row).isNull())
                cases.push_back({ Team, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t.name, c) + row, "refused" });
            cases.push_back({ Team, QStringLiteral("UPDATE %1 SET %2 = '9'").arg(t.name, c) + row, "refused" });
        }
        const QString content = writes.filter(QRegularExpression(QStringLiteral("^(?!.*_appr_yn$)"))).value(0);
        if (!content.isEmpty()
            && scalar(*s_admin,
                   QStringLiteral("SELECT COUNT(*) FROM insa_row_writes() WHERE table_name = '%1'"
                                  " AND closing IS NOT NULL")
                       .arg(t.name))
                != u"0") {
            ASSERT_TRUE(copyRow(t, mate, QStringLiteral("2091-06-03"))) << t.name.toStdString();
            cases.push_back({ Team,
                QStringLiteral("UPDATE %1 SET %2 = '9'").arg(t.name, content)
                    + where(t, mate, QStringLiteral("2091-06-03")),
                "ORA-20985" });
        }
    }
    EXPECT_GE(within, 3);

    const QStringList upper = [&] {
        QStringList u;
        for (const Table &t : tables)
            u << t.name.toUpper();
        return u;
    }();
    const QStringList before = fingerprint(upper);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(upper), before);

    for (const Table &t : tables)
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2 LIKE '2091%'").arg(t.name, t.day));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(closedMonth));
}

// The day entry's generation (PR_QBI050_01) of the team leader's team lands on his own role: the
// server takes each row it makes, one for every employee of the team that the server's own
// reckoning of the generation (insa_generated_day) gives a row.
TEST_F(RolesTest, TheTeamLeadersDayGenerationLandsAsTheServerReckonsIt)
{
    const QString today = dayFrom(0);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString path = scalar(*s_admin,
        QStringLiteral("SELECT insa_dept_path(EMP_AFF_DEPT_CODE, insa_today()) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
        Team);
    ASSERT_FALSE(path.isEmpty());
    const QString teamDay
        = QStringLiteral("WORK_DATE = '%1' AND insa_row_dept_path(EMP_NO, '%1') LIKE '%2%'").arg(today, path);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", teamDay);
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(teamDay));
    setDayInformation("24:00:00", "N");
    setException(Team, "QBI040", "Y");
    const QString made = scalar(*s_admin,
        QStringLiteral("SELECT COUNT(*) FROM QA010MS E WHERE insa_row_dept_path(E.EMP_NO, '%1') LIKE '%2%' AND"
                       " EXISTS (SELECT 1 FROM insa_generated_day(E.EMP_NO, '%1'))")
            .arg(today, path));
    EXPECT_GT(made.toInt(), 0);
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        try {
            EXPECT_EQ(procs::attendance::runDailyAttendance(*team,
                          { month, today, today, path, QStringLiteral("T"), QStringLiteral("X"), Team,
                              QStringLiteral("127.0.0.1") }),
                made.toInt());
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    setException(Team, "QBI040", nullptr);
    giveBack("QB040MS", teamDay);
    giveBack("QJ050MS", information);
}

// What the screens give HR or a manager alone, the order of the approval levels, the pay runs'
// closings month after month and a closed retirement settlement hold on the server as the screens
// hold them: the day entries of the staff (QBI040) and the labourers (QGI100) only generate the
// missing rows outside HR, as their generations make them, the maternity leaves' days (QBI130) and
// the shift hours' rows (QBI010) are HR's to add and remove (no manager's, in HR or not), a shift's
// in-use flag HR's or a manager's; no level below HR's is
// given or withdrawn on a row HR approved, none withdrawn under a higher one (the application's
// part approval is none); a pay run is reopened only while the month after is open and closed
// only after the month before, over its month's closings and with results; a settlement its filing
// closed is neither changed nor removed, and its filing's cancellation opens the whole year.
TEST_F(RolesTest, ScreensThatReserveChangesKeepTheirLevelsAndClosingsInOrder)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString keeper = QStringLiteral("10190014");
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    s_admin->execute(
        QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                       " VALUES ('2093-08-01', '%1', '01', '0900', '1800', 'Y')")
            .arg(teamDept));
    // The mate's day of yesterday, and none the day before (the day entry takes no day after today;
    // the demo's kept aside).
    const QString entered = dayFrom(-1), missing = dayFrom(-2);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, entered, missing);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, entered));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990031', '정', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, ATTE_TIME, LEAV_TIME,"
                                    " TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990031', '2093-08-11', '1', '0900',"
                                    " '1800', 'N', 'N')"));
    // His days off after night shifts: of ten hours and a minute (the 21st), of ten hours (the 24th).
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, AFF_APPR_YN) VALUES"
        " ('16990031', '2093-08-20', '0', 'NT1', 'N', 'N'), ('16990031', '2093-08-21', '1', '99', 'N', 'N'),"
        " ('16990031', '2093-08-23', '0', 'NT1', 'N', 'N'), ('16990031', '2093-08-24', '1', '99', 'N', 'N')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2093-08-20', '16990031', '1',"
        " '209308200830'), ('2093-08-20', '16990031', '1', '209308202100'), ('2093-08-20', '16990031', '2',"
        " '209308210701'), ('2093-08-23', '16990031', '1', '209308232100'), ('2093-08-23', '16990031', '2',"
        " '209308240700')"));
    // The mate's overtime on past days of open months (the day's approval lists no day after today;
    // everyone's overtime of those days kept aside): the team's and the division's approvals, HR's
    // alone, the part approval over the team's, none; his plan of a day HR approved.
    const QString bothDay = dayFrom(-12), hrDay = dayFrom(-11), partDay = dayFrom(-10), openDay = dayFrom(-9);
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(bothDay, openDay);
    const QString overtimeMonths
        = QStringLiteral("CLOS_MONT IN (insa_work_month('%1'), insa_work_month('%2'))").arg(bothDay, openDay);
    keepAside("QB060MS", overtimeDays);
    keepAside("QB080MS", overtimeMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(overtimeMonths));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (EMP_NO, WORK_DATE, BGN_TIME, END_TIME, DAY_E_OT, SECT_APPR_YN, PART_APPR_YN, "
        "BON_APPR_YN,"
        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '1800', '2000', 2, 'Y', 'N', 'Y', 'N', 'N'),"
        " ('%1', '%3', '1800', '2000', 2, 'N', 'N', 'N', 'Y', 'N'),"
        " ('%1', '%4', '1800', '2000', 2, 'Y', 'Y', 'N', 'N', 'N'),"
        " ('%1', '%5', '1800', '2000', 2, 'N', 'N', 'N', 'N', 'N')")
                         .arg(mate, bothDay, hrDay, partDay, openDay));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                       " AFF_APPR_YN, FINA_APPR_YN) VALUES ('209308', '%1', '2093-08-13', '01', 'N', 'N', 'Y', 'N')")
            .arg(mate));
    // The regular pay runs of February and March 2093 closed, April's and May's open with results,
    // May's attendance and overtime closed.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209302', '01', 'Y'),"
                                    " ('209303', '01', 'Y'), ('209304', '01', 'N'), ('209305', '01', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209304', '01', '%1', 'N'), ('209305', '01', '%1', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209305', '1', '1', '0')"));
    // Two interim settlements of 2093 that the filing closed, one calculated and open, one not
    // calculated; of 20 December, which the interim screen counts in 2094, one numbered, one not.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE010MS SELECT (jsonb_populate_record(NULL::QE010MS, to_jsonb(x) || "
        "jsonb_build_object('emp_no',"
        " v.emp, 'rcal_ret_date', v.day, 'rcal_type', '2', 'rcal_calc_yn', v.calc, 'rcal_close_yn', v.closed,"
        " 'rcal_mng_no', v.mng))).* FROM (SELECT * FROM QE010MS LIMIT 1) x, (VALUES ('%1', '2093-03-31', 'Y', 'Y',"
        " NULL), ('%2', '2093-03-31', 'Y', 'Y', NULL), ('%1', '2093-06-30', 'Y', 'N', NULL), ('%2', '2093-06-30',"
        " 'N', 'N', NULL), ('%1', '2093-12-20', 'Y', 'N', '20940001'), ('%2', '2093-12-20', 'N', 'N', NULL))"
        " v(emp, day, calc, closed, mng)")
                         .arg(mate, Hr));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QJ050MS", information);
    setDayInformation("24:00:00", "N");
    const auto settlement = [](const char *set, const QString &emp, const char *day) {
        return QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '%3'")
            .arg(QLatin1String(set), emp, QLatin1String(day));
    };
    // A settlement row as the screens add it, blank, or with one column more.
    const auto blankSettlement = [](const QString &emp, const char *day, const char *type, const char *column = nullptr,
                                     const char *value = nullptr) {
        return QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE,"
                              " RCAL_RET_AMT%4) VALUES ('%1', '%2', '%3', '2000-01-01', '%2', 0%5)")
            .arg(emp, QLatin1String(day), QLatin1String(type),
                column ? QStringLiteral(", %1").arg(QLatin1String(column)) : QString(),
                value ? QStringLiteral(", %1").arg(QLatin1String(value)) : QString());
    };
    const auto overtime = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const QByteArray higher
        = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다").arg(bothDay).toUtf8();
    const QByteArray hrDone = QStringLiteral("[%1] 이미 인사부서 결재가 완료 되었습니다").arg(hrDay).toUtf8();
    const auto payRun = [](const char *flag, const char *month) {
        return QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = '%1' WHERE PAY_CODE = '01' AND PAY_YM = '%2'")
            .arg(QLatin1String(flag), QLatin1String(month));
    };
    const QString shift = QStringLiteral(" WHERE DEPT_CODE = '%1' AND WORK_DATE = '2093-08-01'").arg(teamDept);
    const QString mateDay = QStringLiteral(" WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, entered);
    const QString labourerDay = QStringLiteral(" WHERE LAB_NO = '16990031' AND LAB_DATE = '2093-08-11'");
    const auto carried = [](const char *day) {
        return QStringLiteral(" WHERE LAB_NO = '16990031' AND LAB_DATE = '2093-08-%1'").arg(QLatin1String(day));
    };
    const char *nightOnly
        = "화면에서는 전날 야간근무(NT1)를 10시간 넘게 한 노무자의 근태구분만 출근(0)으로 바꿀 수 있습니다";
    const QString hrOnly = QStringLiteral("화면의 이 작업은 인사 담당자만 저장할 수 있습니다");
    const QByteArray hrOnlyText = hrOnly.toUtf8();
    const QStringList read { QStringLiteral("QB010MS"), QStringLiteral("QB020MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB060MS"), QStringLiteral("QD100MS"), QStringLiteral("QE010MS"), QStringLiteral("QG100MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The day entries: a day row changed or removed by HR alone, a missing one generated as the
        // generation makes it, and no other (a maternity leave's day, clock times, overtime hours).
        { Team, QStringLiteral("UPDATE QB040MS SET ATTE_TIME = '0500', LEAV_TIME = '2330'") + mateDay,
            hrOnlyText.constData() },
        { Team, QStringLiteral("DELETE FROM QB040MS") + mateDay, "permission denied" },
        { Team, generatedDay(mate, missing), "" },
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN,"
                           " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-08-19', '%1', '35', '01', 'N', 'N', 'N', 'N')")
                .arg(mate),
            "화면에서는 근태생성이 만드는 근태(근태구분 01, 근무조 01)만 추가할 수 있습니다" },
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, ATTE_TIME, TEAM_APPR_YN,"
                           " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-08-19', '%1', '01', '01', '0500',"
                           " 'N', 'N', 'N', 'N')")
                .arg(mate),
            hrOnlyText.constData() },
        { Hr, QStringLiteral("UPDATE QB040MS SET ATTE_TIME = '0500'") + mateDay, "" },
        { labour, QStringLiteral("UPDATE QG100MS SET ATTE_TIME = '0500', LEAV_TIME = '2330'") + labourerDay,
            hrOnlyText.constData() },
        { labour, QStringLiteral("DELETE FROM QG100MS") + labourerDay, "permission denied" },
        // ... and the approval run makes a day off a work day only after a night shift over ten hours.
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + carried("21"), "" },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + carried("24"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + labourerDay, nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = 'Z'") + carried("21"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = NULL") + carried("21"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '1'") + carried("20"), nightOnly },
        { labour, generatedLabourDay(QStringLiteral("16990031"), QStringLiteral("2093-08-12")), "" },
        { labour, generatedLabourDay(QStringLiteral("16990031"), QStringLiteral("2093-08-12"), "8, 0, 'N', 'N'"),
            "화면에서는 근태생성이 만드는 근태(" },
        { labour,
            QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME,"
                           " NI_TIME, TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990031', '2093-08-12', '1', '01', '0500',"
                           " '2330', 0, 0, 'N', 'N')"),
            "화면에서는 근태생성이 만드는 근태(" },
        // The shift hours: added and removed by HR, the in-use flag by HR or a manager.
        { Team,
            QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                           " VALUES ('2093-08-02', '%1', '01', '0300', '2300', 'Y')")
                .arg(teamDept),
            hrOnlyText.constData() },
        { Team, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift, "" },
        { Team, QStringLiteral("UPDATE QB010MS SET WORK_S_TIME = '0300'") + shift,
            "WORK_S_TIME 항목을 저장할 수 없습니다" },
        { keeper, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift,
            "인사 담당자나 부서장만 저장할 수 있습니다" },
        { keeper, QStringLiteral("DELETE FROM QB010MS") + shift, "permission denied" },
        { Hr, QStringLiteral("DELETE FROM QB010MS") + shift, "" },
        // The levels in their order.
        { Team, overtime("SECT_APPR_YN = 'N'", bothDay), higher.constData() },
        { Team, overtime("SECT_APPR_YN = 'Y'", hrDay), hrDone.constData() },
        { Hr, overtime("SECT_APPR_YN = 'Y'", hrDay), hrDone.constData() },
        { Team, overtime("SECT_APPR_YN = 'N'", partDay), "" },
        { Team, overtime("SECT_APPR_YN = 'Y'", openDay), "" },
        { Hr, overtime("BON_APPR_YN = 'N'", bothDay), "" },
        { Team,
            QStringLiteral("UPDATE QB020MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND PLAN_DATE = '2093-08-13'")
                .arg(mate),
            "이미 인사부서 결재가 완료 되었습니다" },
        // The pay runs' closings month after month.
        { Hr, payRun("N", "209302"), "[2093-03] 다음월의 [급여] 마감되었으므로, 당월 마감취소를 할수 없습니다." },
        { Hr, payRun("N", "209303"), "" },
        { Hr, payRun("Y", "209305"),
            "[2093-04] 전월 [급여] 마감되지 않았습니다.\r(전월 [급여] 먼저 마감하시기 바랍니다)" },
        { Hr, payRun("Y", "209304"), "[2093-04] 월근태 미마감 상태 이므로, [급여] 마감 할수 없습니다." },
        // The retirement settlements.
        { Hr, settlement("RCAL_RET_AMT = RCAL_RET_AMT + 10000000", mate, "2093-03-31"), "퇴직정산이 마감되었으므로" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-03-31'").arg(mate),
            "퇴직정산이 마감되었으므로" },
        { Hr, settlement("RCAL_CLOSE_YN = 'N'", mate, "2093-03-31"), "2093년 퇴직정산의 마감을 모두 함께 취소합니다" },
        { Hr,
            QStringLiteral("UPDATE QE010MS SET RCAL_CLOSE_YN = 'N' WHERE RCAL_RET_DATE = '2093-03-31' AND"
                           " RCAL_CLOSE_YN = 'Y'"),
            "" },
        { Hr, settlement("RCAL_RET_AMT = RCAL_RET_AMT + 1, RCAL_CLOSE_YN = 'Y'", mate, "2093-06-30"),
            "퇴직정산의 마감은" },
        { Hr, settlement("RCAL_CLOSE_YN = 'Y'", mate, "2093-06-30"), "" },
        { Hr, settlement("RCAL_CLOSE_YN = 'Y'", Hr, "2093-06-30"), "계산된 정산에만" },
        // Nothing of a year whose filing is made is saved, added or removed, though the row itself
        // is open.
        { Hr, settlement("RCAL_RET_AMT = 5", Hr, "2093-06-30"), "파일생성이 완료되었으므로, 저장 할수 없습니다." },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-06-30'").arg(Hr),
            "파일생성이 완료되었으므로, 삭제 할수 없습니다." },
        { Hr, blankSettlement(mate, "2093-07-31", "2"), "파일생성이 완료되었으므로, 저장 할수 없습니다." },
        // The interim targets: a blank row of a serving employee added, an unnumbered one removed;
        // no row with a flag, a number or an amount, nor a retirement settlement of a serving
        // employee, nor a numbered (processed) row removed.
        { Hr, blankSettlement(Hr, "2093-12-24", "2"), "" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-12-20'").arg(Hr), "" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_CALC_YN", "'N'"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_MNG_NO", "'20940002'"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_HONR_AMT", "900000000"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "1"), "정산구분" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-12-20'").arg(mate),
            "관리번호가 있는(정산된) 퇴직정산 자료는" },
    });
    // The maternity leave screen adds its own days for HR alone.
    setException(Team, "QBI040", "N");
    expectWrites({
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                           " FINA_APPR_YN) VALUES ('2093-08-18', '%1', '35', 'N', 'N', 'N', 'N')")
                .arg(mate),
            hrOnlyText.constData() },
        { Hr,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                           " FINA_APPR_YN) VALUES ('2093-08-18', '%1', '35', 'N', 'N', 'N', 'N')")
                .arg(mate),
            "" },
    });
    // An HR user who is also a manager only changes the in-use flag of a shift, as a manager.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '04' WHERE EMP_NO = '%1'").arg(Hr));
    const char *noManager = "화면의 이 작업은 부서장이 아닌 인사 담당자만 저장할 수 있습니다";
    expectWrites({
        { Hr,
            QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                           " VALUES ('2093-08-02', '%1', '01', '0900', '1800', 'Y')")
                .arg(teamDept),
            noManager },
        { Hr, QStringLiteral("DELETE FROM QB010MS") + shift, noManager },
        { Hr, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift, "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI040", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093%'"));
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2093%' OR (") + mateDays + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093%'"));
    giveBack("QB060MS", overtimeDays);
    giveBack("QB080MS", overtimeMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE LIKE '2093%'"));
    giveBack("QJ050MS", information);
}

// The tables that groups keep write by the screens of the writer alone, whatever his groups: a
// clerk with the right over all departments (in the pay and facilities groups) writes no fixed
// deduction without a pay screen, the salon transfer only the salon charges, and the staff
// screens' member rows only their own kind of member (the labourers', the contractor staff's).
TEST_F(RolesTest, TheAccumulatedRestMovesOnlyWithTheWelfarePointsAndPasses)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The points and passes screens of a user who learns the pay: the administrator's in the demo.
    const QString admin = QStringLiteral("10000001");
    s_admin->execute(
        QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI) VALUES ('209103', '10190001', 0),"
                       " ('209104', '10190001', 3), ('209105', '10190001', 2)"));
    const QString dayValue = QStringLiteral("SELECT insa_point_day_value('10190001', '%1')");
    const QString value = scalar(*signIn(admin), dayValue.arg(QLatin1String("209104")));
    ASSERT_GT(value.toLongLong(), 0);
    // The points screen's day value: its user learns it whatever pay he reads (the welfare keeper
    // none), of an employee with a leave balance of the month alone; a user of the points programs
    // without that screen learns none, nor does anyone else.
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QII152', 'Y')")
                         .arg(Staff));
    EXPECT_EQ(scalar(*signIn(welfare), dayValue.arg(QLatin1String("209104"))), value);
    EXPECT_EQ(scalar(*signIn(welfare), dayValue.arg(QLatin1String("209001"))), QStringLiteral("0"));
    EXPECT_EQ(scalar(*signIn(Staff), dayValue.arg(QLatin1String("209104"))), QString());
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QII152'").arg(Staff));
    const QString point = QStringLiteral("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE,"
                                         " USE_ACCU_HOLI, DANGA_AMT, POINT_AMT) VALUES (%1, '10190001', '209104',"
                                         " '20910407', '%2', %3, %4, %5)");
    // Two conversions of one day, made before; manual points and a return of half a day.
    const QString half = QString::number(value.toLongLong() / 2);
    s_admin->execute(point.arg(QLatin1String("9900001"), QLatin1String("T"), QLatin1String("1"), value, value));
    s_admin->execute(point.arg(QLatin1String("9900008"), QLatin1String("T"), QLatin1String("1"), value, value));
    s_admin->execute(
        point.arg(QLatin1String("9900004"), QLatin1String("I"), QLatin1String("0"), QLatin1String("0"), value));
    s_admin->execute(point.arg(QLatin1String("9900005"), QLatin1String("R"), QLatin1String("-0.5"), value, "-" + half));
    const QString rest = QStringLiteral(
        "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + %1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'");
    const auto together = [](const QString &first, const QString &second) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; END $b$").arg(first, second);
    };
    // A save of the screen's as it ends: its checks at the end of the transaction made at once.
    const auto saved = [&](const QString &first, const QString &second) {
        return together(first, second + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE"));
    };
    const QString convert = point.arg(QLatin1String("9900002"), QLatin1String("T"));
    const QString cancel = QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM = 9900001");
    const QString unreturn = QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM = 9900005");
    const QString v = value;
    // The pay clerk with the points screen beside the pay run (with the HR flag it asks for), whose
    // run of the months before is open: the pay run writes the balances too, but moves none of the
    // rest for the points.
    const QString payClerk = Clerk;
    giveProgram(payClerk, QStringLiteral("QII150"), true);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(payClerk));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209103', '01', 'N'),"
                                    " ('209104', '01', 'N')"));
    const QString paid
        = QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI - 1, P_ACCU_HOLI ="
                         " COALESCE(P_ACCU_HOLI, 0) + 1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'");
    const QString twice = QString::number(2 * value.toLongLong());
    const std::vector<WriteCase> cases {
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = 99 WHERE EMP_NO = '10190001'", "잔여적치휴무는" },
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 30 WHERE WORK_MONT = '209104'", "refused" },
        { welfare, convert.arg(QLatin1String("0"), QLatin1String("0"), QLatin1String("5000000")), "ORA-20985" },
        { welfare, convert.arg(QLatin1String("1"), v, twice), "ORA-20985" },
        { welfare, convert.arg(QLatin1String("1"), v, v), "잔여적치휴무와 함께만" },
        { Staff, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { Team, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { welfare, "UPDATE QI150MS SET POINT_AMT = POINT_AMT * 10 WHERE EMP_NO = '10190001'", "refused" },
        // A return gives back to rest days only the points converted from them: not the manual
        // points beside them, nor a typed amount (which the balance would cover).
        { welfare,
            together(point.arg(QLatin1String("9900006"), QLatin1String("R"), QLatin1String("-2"), v, "-" + twice),
                rest.arg(2)),
            "휴무로 반환되는 포인트는 휴무에서 전환된 포인트" },
        { welfare,
            together(point.arg(QLatin1String("9900006"), QLatin1String("I"), QLatin1String("0"), QLatin1String("0"),
                         QString::number(10 * value.toLongLong()))
                    + "; "
                    + point.arg(QLatin1String("9900007"), QLatin1String("R"), QLatin1String("-3"), v,
                        "-" + QString::number(3 * value.toLongLong())),
                rest.arg(3)),
            "휴무로 반환되는 포인트는 휴무에서 전환된 포인트" },
        // Points for days that the accumulated rest keeps.
        { admin, convert.arg(QLatin1String("1"), v, v), "잔여적치휴무와 함께만" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-2)), "ORA-20985" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(0)), "ORA-20985" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1) + " AND WORK_MONT = '209104'"),
            "그 달부터의 잔여적치휴무와 함께만" },
        { admin, together(convert.arg(QLatin1String("1"), v, v) + "; " + unreturn, rest.arg(-0.5)), "한 건씩" },
        { admin, together(convert.arg(QLatin1String("4"), v, QString::number(4 * value.toLongLong())), rest.arg(-4)),
            "ORA-20985" },
        { welfare, together(cancel, rest.arg(5)), "잔여적치휴무는" },
        // Nor by a note of removed points of his own making, under the name of the guard's own.
        { welfare,
            together(QStringLiteral("CREATE TEMP TABLE insa_points_removed (stamp text, emp text, mont text, days"
                                    " numeric); INSERT INTO pg_temp.insa_points_removed VALUES"
                                    " (pg_current_xact_id()::text, '10190001', '209104', 5)"),
                rest.arg(5)),
            "잔여적치휴무는" },
        { welfare, together(cancel, rest.arg(1) + "; " + rest.arg(1)), "한 번만" },
        // A cancellation gives its days back to its month and the later ones, and takes back those
        // a return gave, alone for the employee in the save.
        { welfare, cancel, "휴무일수 1만큼 되돌리는" },
        { welfare, unreturn, "휴무일수 -0.5만큼 되돌리는" },
        { welfare, together(unreturn, rest.arg(0.5)), "잔여적치휴무는" },
        { welfare, together(unreturn, rest.arg(-0.5) + " AND WORK_MONT = '209104'"), "되돌리는" },
        { welfare, together(cancel, rest.arg(0)), "잔여적치휴무는" },
        { welfare, together(cancel + "; " + unreturn, rest.arg(1)), "한 건씩" },
        // None of the rest is emptied.
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = NULL WHERE EMP_NO = '10190001' AND WORK_MONT = '209103'",
            "잔여적치휴무는" },
        // Nor by the pay run's writes of the balances: its touch of the rows, its payment of the days.
        { payClerk, together(convert.arg(QLatin1String("1"), v, v), paid), "잔여적치휴무와 함께만" },
        { payClerk,
            together(convert.arg(QLatin1String("1"), v, v),
                QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI WHERE EMP_NO = '10190001'"
                               " AND WORK_MONT >= '209104'")),
            "잔여적치휴무와 함께만" },
        { payClerk,
            together(cancel,
                QStringLiteral(
                    "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 1, P_ACCU_HOLI = COALESCE(P_ACCU_HOLI, 0)"
                    " - 1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'")),
            "되돌리는" },
        { payClerk, paid, "" },
        // The screens' own saves: a conversion (the welfare keeper's and the pay clerk's too), its
        // cancellation.
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { welfare, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { payClerk, saved(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { welfare, saved(cancel, rest.arg(1)), "" },
        { welfare, saved(unreturn, rest.arg(-0.5)), "" },
    };
    const QStringList tables { QStringLiteral("QB100MS"), QStringLiteral("QI150MS"), QStringLiteral("QI100MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // The points screen's own procedure under its user's role (the administrator's and the welfare
    // keeper's, who prices the day by the server's value), each save of its own: a conversion of a
    // day and the cancellation of the one made before, each moving the month's rest and the later
    // month's.
    for (const QString &who : { admin, welfare }) {
        auto user = signIn(who);
        const auto save = [&](const QList<std::pair<QString, QString>> &values, double expected) {
            db::Transaction tx(*user);
            try {
                callAs(*user, QStringLiteral("PR_QII150MS_01"), who, values);
                user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
                EXPECT_EQ(scalar(*user,
                              QStringLiteral("SELECT SUM(R_ACCU_HOLI) FROM QB100MS WHERE EMP_NO = '10190001'"
                                             " AND WORK_MONT IN ('209104', '209105')"))
                              .toDouble(),
                    expected)
                    << who.toStdString();
            } catch (const db::DbError &e) {
                ADD_FAILURE() << who.toStdString() << ": " << e.message().toStdString();
            }
            tx.rollback();
        };
        save({ { "AEDITSTATUS", "1" }, { "aISSU_NUM", "9900003" }, { "aWORK_MONTH", "209104" }, { "aCHK_LUMP", "T" },
                 { "AEMP_NO", "10190001" }, { "APOINT_HOLI", "1" } },
            3.0);
        save({ { "AEDITSTATUS", "5" }, { "aISSU_NUM", "9900001" }, { "AEMP_NO", "10190001" } }, 7.0);
    }
    EXPECT_EQ(fingerprint(tables), before);
    giveProgram(payClerk, QStringLiteral("QII150"), false);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(payClerk));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM IN ('209103', '209104')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM IN (9900001, 9900004, 9900005, 9900008)"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT IN ('209103', '209104', '209105')"));
}

// The family passes (QI100MS) as their screen (QII080, HR alone) issues them: of an employee who
// has not left, today, unprinted, 2 rest days each, under a number drawn in the save, and only with
// his accumulated rest of the screen's month (the pay month of today) and of the later months less
// by their days; a pass is only printed afterwards, never changed otherwise nor removed.
TEST_F(RolesTest, FamilyPassesAreIssuedOnlyWithTheRestTheyTake)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString next = scalar(*s_admin,
        QStringLiteral("SELECT to_char(to_date('%1' || '01', 'YYYYMMDD') + interval '1 month', 'YYYYMM')").arg(month));
    const QString today = dayFrom(0);
    const QString year = today.left(4);
    keepAside("QB100MS", QStringLiteral("EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
    keepAside("ZX950MS", QStringLiteral("SEQ_KIND = 'QI100'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI) VALUES ('%1', '10190001', 5),"
                                    " ('%2', '10190001', 4)")
                         .arg(month, next));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QI100'"));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI100', '%1', 9000)").arg(year));
    // A pass printed once, issued before.
    s_admin->execute(QStringLiteral("INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI) VALUES"
                                    " ('10190001', '2091-04-07', '20919901', 1, 2)"));
    giveProgram(Hr, QStringLiteral("QII080"), true);
    const QString draw
        = QStringLiteral("UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI100' AND SEQ_PREFIX = '%1'")
              .arg(year);
    const auto pass = [&](const QString &number, const QString &day, int printed, int days) {
        return QStringLiteral("INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI) VALUES"
                              " ('10190001', '%1', '%2', %3, %4)")
            .arg(day, number)
            .arg(printed)
            .arg(days);
    };
    const QString drawn = year + QStringLiteral("9001");
    const QString rest = QStringLiteral(
        "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + %1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '%2'");
    const auto save = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; END $b$").arg(statements.join(QStringLiteral("; ")));
    };
    const QString issue = save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month) });
    const QString printed = QStringLiteral("UPDATE QI100MS SET ISSU_CNT = %1 WHERE ISSU_NO = '20919901'");
    const std::vector<WriteCase> cases {
        // The welfare keeper holds the screen without the HR flag, which it asks for (nor does he
        // reach its numbers' counter); the employee holds none.
        { welfare, issue, "permission denied" },
        { welfare, draw, "no row" },
        { welfare, printed.arg(2), "refused" },
        { Staff, pass(drawn, today, 0, 2), "permission denied" },
        // Passes beside no rest, or a rest moved otherwise than by their days from the screen's month.
        { Hr, save({ draw, pass(drawn, today, 0, 2) }), "잔여적치휴무를 발급에 필요한 휴무 2일만큼" },
        { Hr, save({ draw, pass(drawn, today, 0, 2), rest.arg(-3).arg(month) }), "ORA-20985" },
        { Hr, save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(next) }), "휴무 2일만큼" },
        { Hr,
            save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month), draw,
                pass(year + QStringLiteral("9002"), today, 0, 2) }),
            "휴무 4일만큼" },
        // Passes as the screen issues them alone.
        { Hr, save({ draw, pass(drawn, today, 0, 5), rest.arg(-5).arg(month) }), "한 장에 휴무 2일씩" },
        { Hr, save({ draw, pass(drawn, dayFrom(-1), 0, 2), rest.arg(-2).arg(month) }), "오늘 새로 받은" },
        { Hr, save({ draw, pass(drawn, today, 1, 2), rest.arg(-2).arg(month) }), "출력 전으로" },
        { Hr, save({ pass(drawn, today, 0, 2), rest.arg(-2).arg(month) }), "오늘 새로 받은 발급번호" },
        { Hr,
            save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month),
                pass(drawn, today, 0, 2).replace(QLatin1String("'10190001'"), QLatin1String("'10190004'")) }),
            "오늘 새로 받은 발급번호" },
        { Hr, printed.arg(3), "하나씩만" },
        { Hr, printed.arg(QStringLiteral("NULL")), "하나씩만" },
        { Hr, "UPDATE QI100MS SET USE_ACCU_HOLI = 0 WHERE ISSU_NO = '20919901'", "ORA-20981" },
        { Hr, "UPDATE QI100MS SET EMP_NO = '10190004' WHERE ISSU_NO = '20919901'", "ORA-20981" },
        { Hr, "DELETE FROM QI100MS WHERE ISSU_NO = '20919901'", "ORA-20981" },
        // The screen's print.
        { Hr, printed.arg(2), "" },
    };
    const QStringList tables { QStringLiteral("QB100MS"), QStringLiteral("QI100MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screen's own issue under HR's role: two passes, the rest of the month and the next less by
    // their four days.
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        try {
            db::StoredProc proc(*hr, QStringLiteral("PR_QII080_01"));
            proc.setParam(QStringLiteral("pWORK_MONT"), month);
            proc.setParam(QStringLiteral("pEMP_NO"), QStringLiteral("10190001"));
            proc.setParam(QStringLiteral("pUSE_ACCU_HOLI"), QStringLiteral("2"));
            proc.setParam(QStringLiteral("pCOPIES"), QStringLiteral("2"));
            proc.setParam(QStringLiteral("pU_EMP_NO"), Hr);
            proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("127.0.0.1"));
            proc.execProc();
            hr->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            EXPECT_EQ(scalar(*hr,
                          QStringLiteral(
                              "SELECT string_agg(WORK_MONT || ' ' || trim_scale(R_ACCU_HOLI), ', ' ORDER BY WORK_MONT)"
                              " FROM QB100MS WHERE EMP_NO = '10190001' AND WORK_MONT >= '%1'")
                              .arg(month)),
                QStringLiteral("%1 1, %2 0").arg(month, next));
            EXPECT_EQ(scalar(*hr,
                          QStringLiteral("SELECT string_agg(ISSU_NO, ' ' ORDER BY ISSU_NO) FROM QI100MS"
                                         " WHERE ISSU_DATE = '%1'")
                              .arg(today)),
                drawn + u' ' + year + QStringLiteral("9002"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    giveProgram(Hr, QStringLiteral("QII080"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QI100MS WHERE ISSU_NO = '20919901'"));
    giveBack("ZX950MS", QStringLiteral("SEQ_KIND = 'QI100'"));
    giveBack("QB100MS", QStringLiteral("EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
}

// Every number column of every table keeps numbers, whoever writes: PostgreSQL's 'NaN' and
// '±Infinity' are refused (the coupons' case below shows them as a user writes them).
TEST_F(RolesTest, NumberColumnsKeepNumbers)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral(
                      "SELECT string_agg(c.table_name || '.' || c.column_name, ', ') FROM information_schema.columns c"
                      " JOIN information_schema.tables b USING (table_schema, table_name)"
                      " WHERE c.table_schema = current_schema() AND b.table_type = 'BASE TABLE'"
                      " AND c.data_type IN ('numeric', 'real', 'double precision') AND NOT EXISTS (SELECT 1"
                      " FROM pg_trigger g WHERE g.tgrelid = format('%I.%I', c.table_schema, c.table_name)::regclass"
                      " AND g.tgname = c.table_name || '_finite' AND c.column_name::text"
                      " = ANY (string_to_array(encode(g.tgargs, 'escape'), '\\000')))")),
        QString());
    s_admin->execute(
        QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209101', 2)"));
    for (const char *value : { "NaN", "Infinity", "-Infinity" }) {
        const QString update = QStringLiteral(
            "UPDATE QB110MS SET ADD_HOLI_DAY = '%1' WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'")
                                   .arg(QLatin1String(value));
        try {
            s_admin->execute(update);
            ADD_FAILURE() << "taken: " << value;
        } catch (const db::DbError &e) {
            // A column of a bounded precision refuses an infinite value itself.
            EXPECT_TRUE(e.message().contains(QStringLiteral("(QB110MS.ADD_HOLI_DAY: 'NaN', 숫자만 저장됩니다)"))
                || (value[0] != 'N' && e.message().contains(QStringLiteral("infinite value"))))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT ADD_HOLI_DAY FROM QB110MS WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'")),
        QStringLiteral("2"));
    s_admin->execute(QStringLiteral("DELETE FROM QB110MS WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'"));
}

// The coupons paid with points (QI152MS) as the coupon screen writes them: a negative use is only a
// coupon's whole cancellation (each line negated under the coupon's next numbers), and a use is
// changed or removed only on its issue day, as the use dialogs do, never on a cancelled coupon.
TEST_F(RolesTest, CouponUsesAreCancelledOnlyAsTheCouponScreenCancelsThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString today = scalar(*s_admin, QStringLiteral("SELECT replace(insa_today(), '-', '')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE,"
                       " USE_QTY, DANGA_AMT, USE_AMT) VALUES ('2091F 0001', 1, '%1', '20910101', '20910101', '5038',"
                       " 'G001', 2, 10000, 20000), ('2091F 0001', 2, '%1', '20910101', '20910101', '4001', 'S001', 1,"
                       " 5000, 5000), ('2091S 0002', 1, '%1', '%2', '%2', '3001', '00000000', 1, 3000, 3000),"
                       " ('2091S 0003', 1, '%1', '%2', '%2', '3001', '00000000', 1, 4000, 4000),"
                       " ('2091S 0003', 2, '%1', '%2', '%2', '3001', '00000000', -1, 4000, -4000)")
            .arg(Staff, today));
    // The cancellation's statement (PR_QII152MS_01), its amounts and numbers as given.
    const auto cancel = [](const char *coupon, const char *shift, const char *amount, const char *lines = "") {
        return QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE,"
                              " MENU_CODE, MENU_ITEM1, MENU_ITEM3, NIGHTS, USE_QTY, DANGA_AMT, USE_AMT, DC_RATE) SELECT"
                              " COUPON_NO, SEQ_NO + %2, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE,"
                              " MENU_ITEM1, MENU_ITEM3, NIGHTS, -USE_QTY, DANGA_AMT, %3, DC_RATE FROM QI152MS WHERE"
                              " COUPON_NO = '%1'%4")
            .arg(QLatin1String(coupon), QLatin1String(shift), QLatin1String(amount), QLatin1String(lines));
    };
    const std::vector<WriteCase> cases {
        { welfare,
            QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, USE_QTY, USE_AMT) VALUES ('2091X 0001', 1,"
                           " '%1', -1, -5000000)")
                .arg(welfare),
            "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "2", "-USE_AMT * 10"), "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "5", "-USE_AMT"), "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "2", "-USE_AMT", " AND SEQ_NO = 1"), "모든 사용을 함께 취소합니다" },
        { welfare, cancel("2091S 0003", "2", "-USE_AMT", " AND SEQ_NO = 1"), "발급취소로만 저장됩니다" },
        { welfare, "UPDATE QI152MS SET USE_QTY = -1, USE_AMT = -3000 WHERE COUPON_NO = '2091S 0002'",
            "발급취소로만 저장됩니다" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091F 0001'", "발급취소로만 취소됩니다" },
        { welfare, "UPDATE QI152MS SET USE_QTY = 0, USE_AMT = 0 WHERE COUPON_NO = '2091F 0001'",
            "발급취소로만 취소됩니다" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091S 0003' AND SEQ_NO = 1", "이미 취소된 발급번호" },
        { welfare, "UPDATE QI152MS SET EMP_NO = '10000001' WHERE COUPON_NO = '2091S 0002'", "바꿀 수 없습니다" },
        { Staff, cancel("2091F 0001", "2", "-USE_AMT"), "permission denied" },
        // A line of no number would pass every balance after it ('NaN' above every number).
        { welfare, "UPDATE QI152MS SET DANGA_AMT = 'NaN', USE_AMT = 'NaN' WHERE COUPON_NO = '2091S 0002'",
            "값이 올바르지 않습니다(QI152MS.DANGA_AMT: 'NaN', 숫자만 저장됩니다)" },
        // The screens' own: a coupon cancelled, a use dialog's line of today changed and removed.
        { welfare, cancel("2091F 0001", "2", "-USE_AMT"), "" },
        { welfare, "UPDATE QI152MS SET USE_QTY = 2, USE_AMT = 6000 WHERE COUPON_NO = '2091S 0002'", "" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091S 0002'", "" },
    };
    const QStringList tables { QStringLiteral("QI152MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // The coupon screen's procedure under the welfare keeper's role: a coupon cancelled.
    auto user = signIn(welfare);
    const auto save = [&](const QList<std::pair<QString, QString>> &values, const char *sum) {
        db::Transaction tx(*user);
        try {
            callAs(*user, QStringLiteral("PR_QII152MS_01"), welfare, values);
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); // the checks of its commit
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT CAST(SUM(USE_AMT) AS INTEGER) FROM QI152MS WHERE COUPON_NO = "
                                         "'2091F 0001'")),
                QLatin1String(sum));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    };
    save({ { "aCOUPON_NO", "2091F 0001" }, { "AEDITSTATUS", "3" } }, "0");
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI152MS WHERE COUPON_NO LIKE '2091%'"));
}

// A use is added only as the coupon screen issues it: today, under the number of its letter drawn
// in the same save, at the price the screen or its use dialog sets from the price lists, for a
// serving employee whose points still cover his uses when the transaction ends. The demo employee
// holds 90,000 points; the golf range's hour costs 20,000 less the range's staff rate of 10 %.
TEST_F(RolesTest, CouponUsesAreIssuedOnlyAsTheCouponScreenIssuesThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString ip = QStringLiteral("10.0.0.5");
    const QString today = scalar(*s_admin, QStringLiteral("SELECT replace(insa_today(), '-', '')"));
    const QString retired
        = scalar(*s_admin, QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NOT NULL"));
    const QString weekday = scalar(*s_admin,
        QStringLiteral("SELECT MIN(USE_DATE) FROM CX011MS WHERE UPJANG_CODE = '1001' AND SEASON_CODE = '1'"
                       " AND USE_DATE > '%1'")
            .arg(today));
    ASSERT_FALSE(retired.isEmpty());
    ASSERT_FALSE(weekday.isEmpty());
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT CAST(insa_points_left('%1') AS INTEGER)").arg(Staff)),
        QStringLiteral("90000"));
    // A line as SQL values by column, '%N' the number drawn for the save.
    const QList<std::pair<QString, QString>> line { { "COUPON_NO", "'%N'" }, { "SEQ_NO", "1" },
        { "EMP_NO", "'" + Staff + "'" }, { "ISSUE_DATE", "'" + today + "'" }, { "USE_DATE", "'" + today + "'" },
        { "UPJANG_CODE", "'5038'" }, { "MENU_CODE", "'G001'" }, { "MENU_ITEM1", "'1'" }, { "MENU_ITEM3", "'1'" },
        { "NIGHTS", "0" }, { "USE_QTY", "2" }, { "DANGA_AMT", "18000" }, { "USE_AMT", "36000" }, { "DC_RATE", "10" } };
    struct IssueCase
    {
        char letter;
        QMap<QString, QString> values; // in place of the line's
        const char *expected; // a part of the refusal, empty when the line lands
    };
    const auto stay = [&](const char *season, const char *unit) {
        return QMap<QString, QString> { { "UPJANG_CODE", "'1001'" }, { "MENU_CODE", "'D1001'" },
            { "MENU_ITEM1", QStringLiteral("'%1'").arg(QLatin1String(season)) }, { "MENU_ITEM3", "'01'" },
            { "NIGHTS", "1" }, { "USE_QTY", "1" }, { "DANGA_AMT", unit }, { "USE_AMT", unit }, { "DC_RATE", "0" },
            { "USE_DATE", "'" + weekday + "'" } };
    };
    const auto useLine = [](const char *outlet) {
        return QMap<QString, QString> { { "UPJANG_CODE", QStringLiteral("'%1'").arg(QLatin1String(outlet)) },
            { "MENU_CODE", "'00000000'" }, { "DANGA_AMT", "15000" }, { "USE_AMT", "30000" }, { "DC_RATE", "0" } };
    };
    const std::vector<IssueCase> cases {
        { 'F', {}, "" },
        { 'F', { { "USE_QTY", "5" }, { "USE_AMT", "90000" } }, "" },
        { 'F', { { "DC_RATE", "50" }, { "DANGA_AMT", "10000" }, { "USE_AMT", "20000" } }, "" },
        { 'H', stay("1", "90000"), "" },
        { 'S', useLine("3001"), "" },
        { 'F', { { "USE_QTY", "6" }, { "USE_AMT", "108000" } }, "포인트 잔여금액이 적용금액보다 적습니다." },
        { 'F', { { "EMP_NO", "'" + welfare + "'" } }, "포인트 잔여금액이 적용금액보다 적습니다." },
        { 'F', { { "EMP_NO", "'" + retired + "'" } }, "재직 중인 사원에게만" },
        { 'F', { { "ISSUE_DATE", "'20201217'" }, { "USE_DATE", "'20201217'" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "'" + today.left(4) + "F 9002'" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "replace('%N', 'F', 'H')" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "'2090' || substr('%N', 5)" } }, "오늘 발급한 발급번호" },
        { 'F', { { "USE_QTY", "3" }, { "USE_AMT", "0" } }, "단가대로" },
        { 'F', { { "DANGA_AMT", "150000" }, { "USE_AMT", "300000" } }, "단가대로" },
        { 'F', { { "DC_RATE", "0" }, { "DANGA_AMT", "20000" }, { "USE_AMT", "40000" } }, "단가대로" },
        { 'F', { { "MENU_CODE", "'ZZZZ'" } }, "단가대로" },
        { 'F', { { "UPJANG_CODE", "'5073'" }, { "MENU_CODE", "'V001'" }, { "DC_RATE", "0" } }, "단가대로" },
        { 'F', { { "USE_DATE", "'" + weekday + "'" } }, "단가대로" },
        { 'H', stay("2", "90000"), "단가대로" },
        { 'H', stay("1", "1"), "단가대로" },
        { 'S', useLine("4001"), "단가대로" },
        { 'S', {}, "단가대로" },
    };
    const QStringList tables { QStringLiteral("QI152MS") };
    const QStringList before = fingerprint(tables);
    auto user = signIn(welfare);
    for (const IssueCase &c : cases) {
        QStringList columns, values;
        for (const auto &[column, value] : line) {
            columns << column;
            values << c.values.value(column, value);
        }
        QString error;
        {
            db::Transaction tx(*user);
            try {
                const QString number
                    = facilities::nextCouponNumber(*user, QChar::fromLatin1(c.letter), { welfare, ip });
                user->execute(QStringLiteral("INSERT INTO QI152MS (%1) VALUES (%2)")
                                  .arg(columns.join(u','), values.join(u',').replace(QStringLiteral("%N"), number)));
                user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); // the checks of its commit
            } catch (const db::DbError &e) {
                error = e.message();
            }
            tx.rollback();
        }
        const std::string where = std::string(1, c.letter) + " " + values.join(u',').toStdString();
        if (!*c.expected)
            EXPECT_EQ(error, QString()) << where;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << where << " gave " << error.toStdString();
    }
    // The screen's own issue through its procedure: two menus of the base under one new number.
    {
        db::Transaction tx(*user);
        try {
            const QString number = facilities::nextCouponNumber(*user, u'F', { welfare, ip });
            for (const char *quantity : { "1", "2" })
                callAs(*user, QStringLiteral("PR_QII152MS_01"), welfare,
                    { { "aCOUPON_NO", number }, { "AEMP_NO", Staff }, { "AISSUE_DATE", today }, { "AUSE_DATE", today },
                        { "AUPJANG_CODE", "5038" }, { "AMENU_CODE", "G001" }, { "AMENU_ITEM1", "1" },
                        { "AMENU_ITEM3", "1" }, { "ANIGHTS", "0" }, { "AUSE_QTY", quantity }, { "ADC_RATE", "10" },
                        { "ADANGA_AMT", "18000" },
                        { "AUSE_AMT", QString::number(18000 * QByteArray(quantity).toInt()) }, { "ACHK_YN", "Y" },
                        { "AEDITSTATUS", "1" } });
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT CAST(SUM(USE_AMT) AS INTEGER) FROM QI152MS WHERE COUPON_NO = '%1'")
                              .arg(number)),
                QStringLiteral("54000"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
}

TEST_F(RolesTest, GroupsWriteTheDeductionsAndMemberRowsOnlyAsTheirScreensDo)
{
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString flagged = QStringLiteral("'%1', '%2', '%3'").arg(settlement, welfare, Clerk);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO IN (%1)").arg(flagged));
    ASSERT_EQ(groupsOf(settlement), AllGroups.toStdString());
    s_admin->execute(QStringLiteral(
        "INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT) VALUES"
        " ('10000003', '01', 'C001', '209104', '209104', 5000), ('10000003', '01', 'D051', '209104', '209104', "
        "1000)"));
    s_admin->execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_GROUP_CODE) VALUES"
                                    " ('%1', '시험노무', '16'), ('1725000100', '시험용역', '17')"
                                    " ON CONFLICT DO NOTHING")
                         .arg(labourer + QStringLiteral("00")));
    const QString deduction = QStringLiteral(
        "INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT) VALUES ('10190001',"
        " '01', '%1', '209104', '209104', 900000)");
    const QString others = QStringLiteral(" WHERE MEMBER_NO IN ('1000000100', '1090000101', '2000000101')");
    const std::vector<WriteCase> cases {
        // The fixed deductions: no pay screen, no deduction; the salon screen its own code and
        // amount alone.
        { settlement, "UPDATE QD042DT SET PDED_AMT = 0 WHERE EMP_NO <> insa_session_emp_no()", "refused" },
        { settlement, deduction.arg(QLatin1String("C001")), "refused" },
        { welfare, "UPDATE QD042DT SET PDED_AMT = 0 WHERE DEDU_CODE = 'C001'", "미용실 공제" },
        { welfare, deduction.arg(QLatin1String("C001")), "미용실 공제" },
        { welfare, "UPDATE QD042DT SET PDED_REM = 'x' WHERE DEDU_CODE = 'D051'", "ORA-20981" },
        { welfare, "UPDATE QD042DT SET DEDU_CODE = 'C001' WHERE DEDU_CODE = 'D051'", "refused" },
        { welfare, "DELETE FROM QD042DT WHERE DEDU_CODE = 'D051'", "refused" },
        { welfare, deduction.arg(QLatin1String("D051")), "" },
        { welfare, "UPDATE QD042DT SET PDED_AMT = 2000 WHERE DEDU_CODE = 'D051' AND PDED_BGN_YM = '209104'", "" },
        { Clerk,
            "UPDATE QD042DT SET PDED_AMT = 6000, PDED_END_YM = '209112' WHERE DEDU_CODE = 'C001'"
            " AND PDED_BGN_YM = '209104'",
            "" },
        { Clerk, "DELETE FROM QD042DT WHERE PDED_BGN_YM = '209104'", "" },
        // The member rows: the labour keeper's screens the labourers', the welfare keeper's the
        // contractor staff's; no screen removes one.
        { labour, "UPDATE BA040MS SET PASSWORD_NO = '0000', USE_DATE_TO = '20991231'" + others, "refused" },
        { labour, "DELETE FROM BA040MS WHERE MEMBER_NO NOT LIKE '16%'", "refused" },
        { labour, "DELETE FROM BA040MS WHERE MEMBER_NO = '" + labourer + "00'", "refused" },
        { labour, "UPDATE BA040MS SET PASSWORD_NO = 'x4x3' WHERE MEMBER_NO = '" + labourer + "00'", "ORA-20981" },
        { labour, "UPDATE BA040MS SET MEMBER_NAME = '다른노무' WHERE MEMBER_NO = '1725000100'",
            "노무직의 회원 자료만" },
        { labour, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '" + labourer + "00'", "" },
        // ... with the member system's codes of a labourer and his contract's days alone: not the
        // staff's guest type, another group, golf or room code, nor a validity past the contract.
        { labour,
            "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, NATION_CODE, CALENDAR_CODE, MEMBER_GROUP_CODE, GUEST_TYPE,"
            " GOLF_CODE, USE_ROOM_TYPE, USE_DATE_FROM, USE_DATE_TO) SELECT LAB_NO || '00', '노무자', 'KR', '2', '01',"
            " '100', '99', '01', replace(LAB_BGN_DATE, '-', ''), '99991231' FROM QG010MS WHERE LAB_NO = '16250001'",
            "GOLF_CODE, GUEST_TYPE, MEMBER_GROUP_CODE, USE_ROOM_TYPE, USE_DATE_FROM, USE_DATE_TO" },
        { labour,
            "UPDATE BA040MS SET MEMBER_GROUP_CODE = '01', USE_DATE_TO = '99991231' WHERE MEMBER_NO = '" + labourer
                + "00'",
            "MEMBER_GROUP_CODE, USE_DATE_FROM, USE_DATE_TO" },
        { welfare, "UPDATE BA040MS SET GUEST_TYPE = '100' WHERE MEMBER_NO = '1725000100'", "GUEST_TYPE" },
        { labour,
            "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, NATION_CODE, CALENDAR_CODE, MEMBER_GROUP_CODE, GUEST_TYPE,"
            " GOLF_CODE, USE_ROOM_TYPE, USE_DATE_FROM, USE_DATE_TO) SELECT LAB_NO || '00', '노무자', 'KR', '2', '16',"
            " '106', '00', '99', replace(LAB_BGN_DATE, '-', ''), COALESCE(NULLIF(replace(trim(LAB_END_DATE), '-',"
            " ''), ''), '99991231') FROM QG010MS WHERE LAB_NO = '16250001'",
            "" },
        { welfare, "DELETE FROM BA040MS WHERE MEMBER_NO NOT LIKE '109%'", "refused" },
        { welfare, "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1000009900', 'fake')",
            "용역근무자의 회원 자료만" },
        { welfare, "UPDATE BA040MS SET MEMBER_NAME = 'x'" + others, "refused" },
        { welfare, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '1725000100'", "" },
        { Hr, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '" + labourer + "00'", "refused" },
    };
    const QStringList tables { QStringLiteral("QD042DT"), QStringLiteral("BA040MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO IN (%1)").arg(flagged));
    s_admin->execute(QStringLiteral("DELETE FROM QD042DT WHERE PDED_BGN_YM = '209104'"));
    s_admin->execute(QStringLiteral("DELETE FROM BA040MS WHERE MEMBER_NAME IN ('시험노무', '시험용역')"));
}

// A certificate request as its screens write it: the employee's request screen (QAI110) writes the
// request's own columns of an unissued request, dated today and of a certificate kind, with its
// purpose and recipient, under the day's next number and ten a day at most, and nothing of
// its issue; the issue (QAI120) is the issuer's own on today's date under a number of the year; an
// issued request stays as issued.
TEST_F(RolesTest, ACertificateRequestIsWrittenAsItsScreensWriteIt)
{
    const QString today = dayFrom(0);
    const QString number = today.left(4) + QStringLiteral("9901");
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_APPL_CNT,"
        " CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO) VALUES"
        " ('10190001', '%1', 91, '01', '은행 제출', 1, 1, 'Y', '%2', '%1', '10000002'),"
        " ('10190001', '%1', 92, '01', '은행 제출', 1, 0, 'N', NULL, NULL, NULL)")
                         .arg(today, today.left(4) + QStringLiteral("9999")));
    const QString issued = " WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today + "' AND CERT_APPL_SEQ_NO = 91";
    const QString open = " WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today + "' AND CERT_APPL_SEQ_NO = 92";
    // The request screen's insert of a request of the given day and kind, with its issue columns.
    const auto request = [](const QString &day, const char *kind, const QString &issue) {
        return QStringLiteral(
            "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME,"
            " CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO) VALUES"
            " ('10190001', '%1', 93, '%2', '은행 제출', '국민은행', 1, %3)")
            .arg(day, QLatin1String(kind), issue);
    };
    const QString unissued = QStringLiteral("0, 'N', NULL, NULL, NULL");
    const QString issue = QStringLiteral("UPDATE QA130MS SET CERT_PUBL_YN = 'Y', CERT_PUBL_NO = '%1',"
                                         " CERT_PUBL_DATE = '%2', CERT_PUBL_EMP_NO = '%3'");
    // Today's requests numbered from `first` to `last` in one statement, of a purpose and a recipient.
    const auto requests = [&](int first, int last, const char *use, const char *recipient) {
        return QStringLiteral("INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE,"
                              " CERT_SUBM_NAME, CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN) SELECT '10190001', '%1', g,"
                              " '01', %4, %5, 1, 0, 'N' FROM generate_series(%2, %3) g")
            .arg(today)
            .arg(first)
            .arg(last)
            .arg(QLatin1String(use), QLatin1String(recipient));
    };
    const std::vector<WriteCase> cases {
        // The employee: no issue of his own, no change or removal of an issued request.
        { Staff, request(today, "01", "1, 'Y', '" + number + "', '" + today + "', '10000002'"), "ORA-20981" },
        { Staff, request(today, "01", QStringLiteral("0, 'Y', NULL, NULL, NULL")), "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_YN = 'Y'" + open, "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_CNT = 9" + open, "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_NO = '" + number + "'" + open, "ORA-20981" },
        { Staff, issue.arg(number, today, Staff) + open, "ORA-20981" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_PUBL_CNT = 9 WHERE CERT_PUBL_YN = 'Y'",
            "발행된 자료입니다" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출'" + issued, "발행된 자료입니다" },
        { Staff, "DELETE FROM QA130MS WHERE CERT_PUBL_YN = 'Y'", "발행된 자료입니다" },
        // A request of another day than today (the screen's), or moved to one; a kind not of the
        // certificate kinds; a request for no copy, a request day the calendar lacks.
        { Staff, request(dayFrom(-1), "01", unissued), "오늘 날짜로만 신청하고" },
        { Staff, request(dayFrom(1), "01", unissued), "오늘 날짜로만 신청하고" },
        { Staff, "UPDATE QA130MS SET CERT_APPL_DATE = '" + dayFrom(-1) + "'" + open, "신청일자를 바꾸지 않습니다" },
        { Staff, request(today, "ZZ", unissued), "재증명구분을 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_CODE = NULL" + open, "재증명구분을 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_CODE = ' '" + open, "재증명구분을 입력하세요." },
        { Staff,
            "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_APPL_CNT,"
            " CERT_PUBL_CNT, CERT_PUBL_YN) VALUES ('10190001', '"
                + today + "', 94, '01', 'x', -5, 0, 'N')",
            "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_APPL_CNT = 0" + open, "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_APPL_CNT = NULL" + open, "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_APPL_DATE = '2091-02-30'" + open, "날짜 형식이 올바르지 않습니다" },
        // A request without its purpose or recipient; under another number than the day's next
        // (93, after 91 and 92) or past the day's ten requests; its number changed.
        { Staff, requests(93, 93, "' '", "'국민은행'"), "사용용도를 입력하세요." },
        { Staff, requests(93, 93, "'은행 제출'", "NULL"), "제출처를 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_SUBM_NAME = ''" + open, "제출처를 입력하세요." },
        { Staff, requests(95, 95, "'은행 제출'", "'국민은행'"), "그 날의 다음 신청순번(93)으로만 신청합니다" },
        { Staff, requests(93, 101, "'은행 제출'", "'국민은행'"), "하루 재증명 신청건수(10)를 초과 하였습니다." },
        { Staff, requests(93, 100, "'은행 제출'", "'국민은행'"), "" },
        { Staff, "UPDATE QA130MS SET CERT_APPL_SEQ_NO = 99" + open, "신청순번을 바꾸지 않습니다" },
        // What his screen writes.
        { Staff, request(today, "02", unissued), "" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_CODE = '02', CERT_APPL_CNT = 2" + open, "" },
        { Staff, "DELETE FROM QA130MS" + open, "" },
        // The issue: the issuer himself, today, a number of the year, once.
        { Hr, issue.arg(number, today, Staff) + open, "발행하는 사원이" },
        { Hr, issue.arg(number, dayFrom(-1), Hr) + open, "발행하는 사원이" },
        { Hr, issue.arg(QStringLiteral("20900001"), today, Hr) + open, "발행하는 사원이" },
        { Hr, "UPDATE QA130MS SET CERT_PUBL_YN = 'N', CERT_PUBL_NO = NULL, CERT_PUBL_DATE = NULL" + issued,
            "발행된 자료입니다" },
        { Hr, "DELETE FROM QA130MS" + issued, "발행된 자료입니다" },
        { Hr, issue.arg(number, today, Hr) + open, "" },
        { Hr, "DELETE FROM QA130MS" + open, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QA130MS") });
    // Two requests of the day at once: the second waits for the first, then numbers after it.
    {
        const QString next = requests(94, 94, "'은행 제출'", "'국민은행'");
        auto first = signIn(Staff), second = signIn(Staff);
        db::Transaction one(*first);
        ASSERT_EQ(attempt(*first, requests(93, 93, "'은행 제출'", "'국민은행'")).first, QString());
        {
            db::Transaction two(*second);
            ASSERT_EQ(attempt(*second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(*second, next).first.contains(QStringLiteral("lock timeout")));
            two.rollback();
        }
        one.commit();
        db::Transaction two(*second);
        EXPECT_EQ(attempt(*second, next), std::make_pair(QString(), 1));
    }
    s_admin->execute("DELETE FROM QA130MS WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today
        + "' AND CERT_APPL_SEQ_NO >= 91");
}

// The personnel master's record lists as its tabs check them before they save, HR's users too: no
// period ending before it starts, no amount below zero, no day out of its format; what the tabs save
// lands.
TEST_F(RolesTest, ThePersonnelRecordListsKeepTheirTabsChecks)
{
    const auto row = [](const char *table, const char *columns, const char *values) {
        return QStringLiteral("INSERT INTO %1 (EMP_NO, %2) VALUES ('%3', %4)")
            .arg(QLatin1String(table), QLatin1String(columns), Staff, QLatin1String(values));
    };
    const QString guarantee
        = row("QA080MS", "ASSU_1_BGN_DATE, ASSU_1_END_DATE, ASSU_1_AMT", "'2091-01-01', '2092-01-01', %1")
        + QStringLiteral(" ON CONFLICT (EMP_NO) DO UPDATE SET ASSU_1_AMT = EXCLUDED.ASSU_1_AMT");
    expectWritesKeep(
        {
            { Hr, row("QA040MS", "CARE_ENT_DATE, CARE_RET_DATE", "'2091-03-02', '2091-03-01'"),
                "퇴사일자를 입사일자 보다 크게 입력하세요." },
            { Hr, row("QA030MS", "SCHS_ENT_YM, SCHS_GRA_YM", "'209103', '209103'"),
                "졸업년월을 입학년월 보다 크게 입력하세요." },
            { Hr,
                row("QA070MS", "AWRD_TYPE, AWRD_DATE, AWRD_CODE, AWRD_END_DATE",
                    "'2', '2091-03-02', '01', '2091-03-01'"),
                "징계해제일자를 벌일자 보다 크게 입력하세요." },
            { Hr, row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE", "'2091-12-10', '2091-12-01'"),
                "종료일자를 시작일자 보다 크게 입력하세요." },
            { Hr, row("QA110MS", "TRIP_BGN_DATE, TRIP_END_DATE", "'2091-01-02', '2091-01-01'"),
                "출장종료일을 출장시작일 보다 크게 입력하세요." },
            { Hr, row("QA120MS", "LUNI_BGN_DATE, LUNI_END_DATE", "'2091-01-02', '2091-01-01'"),
                "종료일자를 시작일자 보다 크게 입력하세요." },
            { Hr, row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE, EDUC_RETN_AMT", "'2091-12-01', '2091-12-10', -100000"),
                "환급금을 제대로 입력하세요." },
            { Hr, guarantee.arg(-5), "보증1금액을 제대로 입력하세요." },
            { Hr, row("QA100MS", "MEXA_DATE", "'zz'"), "날짜 형식이 올바르지 않습니다(QA100MS.MEXA_DATE: 'zz'" },
            { Hr, row("QA050MS", "LICE_SEQ_NO, LICE_DATE", "91, '2091-1-1'"),
                "날짜 형식이 올바르지 않습니다(QA050MS.LICE_DATE: '2091-1-1'" },
            // What the tabs save: an end on the start day or none, amounts of zero.
            { Hr, row("QA040MS", "CARE_ENT_DATE, CARE_RET_DATE", "'2091-03-02', '2091-03-02'"), "" },
            { Hr, row("QA070MS", "AWRD_TYPE, AWRD_DATE, AWRD_CODE", "'2', '2091-03-02', '01'"), "" },
            { Hr,
                row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE, EDUC_EXP, EDUC_RETN_AMT",
                    "'2091-12-01', '2091-12-10', 0, 0"),
                "" },
            { Hr, guarantee.arg(0), "" },
        },
        { QStringLiteral("QA030MS"), QStringLiteral("QA040MS"), QStringLiteral("QA050MS"), QStringLiteral("QA070MS"),
            QStringLiteral("QA080MS"), QStringLiteral("QA090MS"), QStringLiteral("QA100MS"), QStringLiteral("QA110MS"),
            QStringLiteral("QA120MS") });
}

// A labourer's certificate as its screen (QGI080) writes it, its screen's alone: added by its
// issuer with no copy printed under the register's next number of its year, edited but for its
// labourer, number and issuer, one copy counted per print, removed.
TEST_F(RolesTest, ALabourersCertificateIsWrittenAsItsScreenWritesIt)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString lab = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString other = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    ASSERT_NE(lab, other);
    s_admin->execute(QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE,"
                                    " CERT_PUBL_CNT, CERT_PUBL_EMP_NO) VALUES ('%1', '2091-04-07', '20910001', '01',"
                                    " '은행 제출', 1, '%2'), ('%1', '2090-04-07', '20900001', '01', '은행 제출', NULL,"
                                    " '%2')")
                         .arg(lab, Hr));
    const QString add
        = QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE,"
                         " CERT_SUBM_NAME, CERT_PUBL_CNT, CERT_PUBL_EMP_NO) VALUES ('%1', '%2', '%3', '01',"
                         " '은행 제출', '은행', %4, '%5')");
    const QString issued = QStringLiteral(" WHERE CERT_PUBL_NO = '20910001'");
    const char *next = "다음 발행번호(20910002)로만";
    const char *kept = "발행사원을 바꾸지 않고";
    const std::vector<WriteCase> cases {
        // Another certificate program's user writes none.
        { QStringLiteral("10190033"),
            add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"),
                QStringLiteral("10190033")),
            "permission denied" },
        // Another issuer, a copy counted on adding, a number not the next of the year, a day the
        // calendar lacks.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"), Hr),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("-5"), labour),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("X0000001"), QStringLiteral("0"), labour),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910003"), QStringLiteral("0"), labour),
            next },
        // A number taken meanwhile: the register's key refuses it, and the screen draws again.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910001"), QStringLiteral("0"), labour),
            "duplicate key" },
        { labour, add.arg(lab, QStringLiteral("2019-01-01"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "다음 발행번호(20190001)로만" },
        { labour, add.arg(lab, QStringLiteral("2091-13-45"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "날짜 형식이 올바르지 않습니다" },
        // An issued one's issuer, count, number or labourer changed, or its day to none.
        { labour, "UPDATE QG070MS SET CERT_PUBL_EMP_NO = '" + labour + "'" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = 99" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = 0" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_NO = '20910009'" + issued, kept },
        { labour, "UPDATE QG070MS SET LAB_NO = '" + other + "'" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_DATE = '2091-02-30'" + issued, "날짜 형식이 올바르지 않습니다" },
        // What the screen writes: the next number, an edit, a print, a removal.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "" },
        { labour,
            "UPDATE QG070MS SET CERT_PUBL_DATE = '2091-04-09', CERT_CODE = '02', CERT_USE = '대출',"
            " CERT_PUBL_CNT = 1, CERT_PUBL_EMP_NO = '"
                + Hr + "'" + issued,
            "" },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = COALESCE(CERT_PUBL_CNT, 0) + 1" + issued, "" },
        { labour, "UPDATE QG070MS SET CERT_USE = '대출', CERT_PUBL_CNT = 0 WHERE CERT_PUBL_NO = '20900001'", "" },
        { labour, "DELETE FROM QG070MS" + issued, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QG070MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QG070MS WHERE CERT_PUBL_NO IN ('20910001', '20900001')"));
}

// The canteen's RF cards (QII140) and the facility allowances (QII350) as their screens write them:
// a card of a person in service, its holder kept, its flags Y or N and its counts not below zero, a
// card taken from its holder by clearing its number; an allowance under a code of two characters
// with every count given and not below zero, its code kept.
TEST_F(RolesTest, TheCanteenCardsAndFacilityAllowancesAreWrittenAsTheirScreensWriteThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString card = QStringLiteral(" WHERE EMP_NO = '17250001'");
    const QString add
        = QStringLiteral("INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN,"
                         " MONTCNT, DAYCNT, LUNCHBOX, FOOD_BGN_DATE) VALUES ('%1', NULL, 'Y', 'Y', 'Y',"
                         " 'N', 'N', NULL, 2, 'B', '2091-04-07')");
    const QString allowance = QStringLiteral("INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT,"
                                             " SCHOOL_CNT, SN_SLED_CNT, GONDORA_CNT, WA_SLED_CNT, HORSE_CNT, SAUNA_CNT)"
                                             " VALUES ('%1', '시험', 1, 1, 1, 1, 1, 1, 1, %2)");
    const QString staffRow = QStringLiteral(" WHERE APP_GUBUN = '10'");
    const std::vector<WriteCase> cases {
        // A contractor's card moved to an employee, counts below zero, a flag but Y or N, a card of
        // nobody in service.
        { welfare, "UPDATE QF010MS SET EMP_NO = '10190001'" + card, "ORA-20981" },
        { welfare, "UPDATE QF010MS SET DAYCNT = -7777" + card, "급식 횟수를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET MONTCNT = -1" + card, "급식 횟수를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET FOOD10 = 'Q'" + card, "급식 구분은 Y 또는 N으로만" },
        { welfare, add.arg(QStringLiteral("X9999999")), "사원번호를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET CARDNO_RF = NULL, DAYCNT = -1" + card, "급식 횟수를 제대로 입력하세요." },
        // A card another holds, given without taking it from him first.
        { welfare, "UPDATE QF010MS SET CARDNO_RF = (SELECT CARDNO_RF FROM QF010MS WHERE EMP_NO = '10000002')" + card,
            "이미 다른 사람(10000002)에게 등록되어 있습니다" },
        { welfare,
            "INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN, DAYCNT, LUNCHBOX,"
            " FOOD_BGN_DATE) SELECT '10190001', CARDNO_RF, 'Y', 'Y', 'Y', 'N', 'N', 2, 'B', '2091-04-07'"
            " FROM QF010MS WHERE EMP_NO = '10000002'",
            "이미 다른 사람(10000002)에게 등록되어 있습니다" },
        // Counts below zero or none, a code moved or of another width.
        { welfare, "UPDATE QI300MS SET LIFT_CNT = -7777" + staffRow, "수량을 제대로 입력하세요. (리프트)" },
        { welfare, "UPDATE QI300MS SET SAUNA_CNT = NULL" + staffRow, "수량을 제대로 입력하세요. (사우나)" },
        { welfare, "UPDATE QI300MS SET APP_GUBUN = '99'" + staffRow, "ORA-20981" },
        { welfare, allowance.arg(QStringLiteral("9"), QStringLiteral("1")), "구분코드(2자리)" },
        { welfare, allowance.arg(QStringLiteral("99"), QStringLiteral("-1")), "수량을 제대로 입력하세요. (사우나)" },
        // What the screens write.
        { welfare, add.arg(QStringLiteral("10190001")), "" },
        { welfare,
            "UPDATE QF010MS SET CARDNO_RF = 'E004015009', FOOD10 = 'N', FOOD60 = 'Y', MONTCNT = 0, DAYCNT = NULL,"
            " FOOD_REM = '야간'"
                + card,
            "" },
        { welfare, "UPDATE QF010MS SET CARDNO_RF = NULL WHERE CARDNO_RF = 'E004015003' AND EMP_NO <> '10190001'", "" },
        // The card taken from its holder, then given.
        { welfare,
            "DO $b$ BEGIN UPDATE QF010MS SET CARDNO_RF = NULL WHERE CARDNO_RF = (SELECT CARDNO_RF FROM QF010MS"
            " WHERE EMP_NO = '10000002') AND EMP_NO <> '17250001'; UPDATE QF010MS SET CARDNO_RF = (SELECT CARDNO_RF"
            " FROM QF010MS WHERE EMP_NO = '10000002')"
                + card + "; END $b$",
            "" },
        { welfare, "DELETE FROM QF010MS" + card, "" },
        { welfare, "UPDATE QI300MS SET APP_GUBUN_NAME = '직원', LIFT_CNT = 0" + staffRow, "" },
        { welfare, allowance.arg(QStringLiteral("99"), QStringLiteral("0")), "" },
        { welfare, "DELETE FROM QI300MS" + staffRow, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QF010MS"), QStringLiteral("QI300MS") });
}

// A signature as the pay password screen (QDI360) stores it: its image alone, by HR; the signature
// password by no user's statement, and no signature removed.
TEST_F(RolesTest, ASignatureIsStoredAsItsScreenStoresIt)
{
    const QString hash = QStringLiteral("'pbkdf2-sha256$1000$c2FsdA==$aGFzaA=='");
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_SIGN) VALUES ('%1', '\\xffd8ff'::bytea)"
                                    " ON CONFLICT (EMP_NO) DO NOTHING")
                         .arg(Hr));
    const QString image = QStringLiteral("'\\xffd8ffe0'::bytea");
    const std::vector<WriteCase> cases {
        // The pay clerk: the signature screen stores signatures for HR alone; no password, no removal.
        { Clerk, "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10000003', " + hash + ")", "permission denied" },
        { Clerk, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        { Clerk, "UPDATE QD180MS SET EMP_SIGN = " + image + " WHERE EMP_NO = '" + Hr + "'", "refused" },
        { Clerk, "DELETE FROM QD180MS WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        // HR: no password, no removal.
        { Hr, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        { Hr, "DELETE FROM QD180MS WHERE EMP_NO = '" + Hr + "'", "refused" },
        // What the screen stores: the image in place, or a new row of it.
        { Hr, "UPDATE QD180MS SET EMP_SIGN = " + image + ", U_IP = '10.0.0.2' WHERE EMP_NO = '" + Hr + "'", "" },
        { Hr, "INSERT INTO QD180MS (EMP_NO, EMP_SIGN, U_IP) VALUES ('10190033', " + image + ", '10.0.0.2')", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QD180MS") });
}

// The orders as their screen writes them, HR's alone: the screen changes and removes an order while
// it is unconfirmed; its confirmation writes the order's history as it computes it, ends the state
// an ending order ends and marks the order confirmed; a confirmed order and the history go only with
// a cancelled hire. The master's post moves only with the confirmation of an order that is no acting
// or concurrent post, as that order says; the master screen writes none of it.
TEST_F(RolesTest, TheOrdersAreWrittenAsTheirScreenAndItsConfirmationWriteThem)
{
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10190001'"));
    ASSERT_FALSE(dept.isEmpty());
    // A concurrent post and its end, unconfirmed.
    s_admin->execute(
        QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO,"
                       " ANN_DUTY_CODE, ANN_AFF_DEPT_CODE) VALUES ('10190001', '2091050101', '2091-05-01', '18', '02',"
                       " '2091050001', '14', '%1'), ('10190001', '2091060101', '2091-06-01', '19', '02',"
                       " '2091060001', NULL, '%1'), ('10190001', '2091080101', '2091-08-01', '03', '01', '2091080001',"
                       " '04', '3100')")
            .arg(dept));
    ASSERT_NE(dept, u"3100");
    const QString history = QStringLiteral(
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE)"
        " VALUES ('10190001', '%1', '2091-05-01', '18', '2091050001', '14', '%2')");
    const QString open = QStringLiteral(" WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2091050101'");
    const auto master = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '10190001'").arg(QLatin1String(set));
    };
    // The concurrent post's history as its confirmation writes it (the post before it carried), the
    // order changed or not (%1), then the order confirmed.
    const QString confirmed = QStringLiteral(
        "DO $b$ DECLARE n int; BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT '10190001', '2091050101', '2091-05-01', '18', '02', '2091050001', H.ANN_KIND_CODE,"
        " H.ANN_STAY_CODE, H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, '14', H.ANN_WORK_CODE, '%2',"
        " H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '10190001' AND H.ANN_CODE NOT IN ('16', '17', '18',"
        " '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;"
        " GET DIAGNOSTICS n = ROW_COUNT; IF n <> 1 THEN RAISE EXCEPTION 'no post before the order'; END IF;"
        " %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2091050101';"
        " END $b$");
    // A leaver's second leaving order with its history as a confirmation would write it, the master
    // written or not (%1), then the order confirmed.
    const QString leaver = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE <> '' AND EXISTS (SELECT 1"
                       " FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE NOT IN ('16', '17', '18', '19'))"));
    ASSERT_FALSE(leaver.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_NO) VALUES ('%1', '2091120101', '2091-12-01', '10', '01', '2091120001')")
                         .arg(leaver));
    const QString leaverConfirmed = QStringLiteral(
        "DO $b$ BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT H.EMP_NO, '2091120101', '2091-12-01', '10', '01', '2091120001', H.ANN_KIND_CODE,"
        " '02', H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, H.ANN_DUTY_CODE, H.ANN_WORK_CODE,"
        " H.ANN_AFF_DEPT_CODE, H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '%2' AND H.ANN_CODE NOT IN"
        " ('16', '17', '18', '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1; %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091120101';"
        " END $b$")
                                        .arg(QStringLiteral("%1"), leaver);
    // A serving employee's transfer of duty with its history as its confirmation writes it, the
    // master written or not (%1), then the order confirmed.
    const QString mover = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE COALESCE(E.EMP_RET_DATE, '') = '' AND E.EMP_NO <>"
                       " '10190001' AND EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE NOT"
                       " IN ('16', '17', '18', '19')) AND NOT EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = E.EMP_NO"
                       " AND M.ANN_FIX_DATE IS NULL)"));
    ASSERT_FALSE(mover.isEmpty());
    const QString duty = scalar(*s_admin,
        QStringLiteral("SELECT CASE WHEN EMP_DUTY_CODE = '09' THEN '04' ELSE '09' END FROM QA010MS WHERE EMP_NO = '%1'")
            .arg(mover));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_NO, ANN_DUTY_CODE) VALUES ('%1', '2091120201', '2091-12-02', '03', '01',"
                                    " '2091120002', '%2')")
                         .arg(mover, duty));
    const QString moverConfirmed = QStringLiteral(
        "DO $b$ BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT H.EMP_NO, '2091120201', '2091-12-02', '03', '01', '2091120002', H.ANN_KIND_CODE,"
        " H.ANN_STAY_CODE, H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, '%3', H.ANN_WORK_CODE,"
        " H.ANN_AFF_DEPT_CODE, H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '%2' AND H.ANN_CODE NOT IN"
        " ('16', '17', '18', '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1; %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091120201';"
        " END $b$")
                                       .arg(QStringLiteral("%1"), mover, duty);
    const QString moverMaster
        = QStringLiteral("UPDATE QA010MS E SET EMP_DUTY_CODE = '%2', EMP_KIND_CODE = H.ANN_KIND_CODE, EMP_STAY_CODE ="
                         " H.ANN_STAY_CODE FROM QA140HS H WHERE E.EMP_NO = '%1' AND H.EMP_NO = E.EMP_NO AND"
                         " H.ANN_SEQ_NO = '2091120201';")
              .arg(mover, duty);
    const std::vector<WriteCase> cases {
        // The history and the confirmed orders: no change but the confirmation's.
        { personnel, "UPDATE QA140HS SET ANN_DUTY_CODE = '14' WHERE EMP_NO = '10190001'", "refused" },
        { personnel,
            "UPDATE QA140HS SET ANN_END_DATE = '2026-12-01' WHERE EMP_NO = '10190001' AND ANN_END_DATE IS NULL",
            "refused" },
        { personnel, "UPDATE QA140MS SET ANN_FIX_DATE = NULL WHERE ANN_FIX_DATE IS NOT NULL", "확정처리된 자료입니다" },
        { personnel, "UPDATE QA140MS SET ANN_REM = 'x' WHERE ANN_FIX_DATE IS NOT NULL", "확정처리된 자료입니다" },
        { personnel, "DELETE FROM QA140HS WHERE EMP_NO = '10190001'", "채용취소로" },
        { personnel,
            "DELETE FROM QA140MS M WHERE EMP_NO = '10190001' AND ANN_FIX_DATE IS NOT NULL AND NOT EXISTS (SELECT 1"
            " FROM QA140HS H WHERE H.EMP_NO = M.EMP_NO AND H.ANN_SEQ_NO = M.ANN_SEQ_NO)",
            "refused" },
        { personnel, history.arg(QStringLiteral("2091050101"), dept), "발령 이력은" },
        { personnel, history.arg(QStringLiteral("2091070101"), dept), "미확정 발령을 확정할 때만" },
        { personnel, "UPDATE QA140MS SET ANN_FIX_DATE = to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')" + open,
            "발령 이력과 함께만" },
        { personnel, "UPDATE QA140MS SET ANN_DUTY_CODE = '09', ANN_FIX_DATE = '2091-05-01'" + open, "ORA-20981" },
        // An order is not changed after its history was written: the master would be written from
        // what neither the order confirmed nor its history says.
        { personnel,
            confirmed.arg(
                QStringLiteral("UPDATE QA140MS SET ANN_CODE = '03', ANN_DUTY_CODE = NULL") + open + u';', dept),
            "발령 이력이 저장된 발령은 수정할 수 없습니다." },
        { personnel,
            confirmed.arg(QStringLiteral("UPDATE QA140MS SET ANN_DUTY_CODE = '04'") + open
                    + QStringLiteral("; UPDATE QA140MS SET ANN_DUTY_CODE = '14'") + open + u';',
                dept),
            "발령 이력이 저장된 발령은 수정할 수 없습니다." },
        // Behind an earlier order still unconfirmed, as the confirmation refuses it.
        { personnel,
            confirmed.arg(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                         " ANN_NO, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE) VALUES ('10190001', '2091040101',"
                                         " '2091-04-01', '03', '01', '2091040001', '04', '3100');"),
                dept),
            "발령일자 이전에 미확정 발령 자료가 존재합니다." },
        { personnel, confirmed.arg(QString(), dept), "" },
        // An employee who has left is given no order: neither confirmed over his master as it stands
        // nor with a new leaving day written beside it, as a second leaving order would.
        { personnel, leaverConfirmed.arg(QString()), "가 있는 사원의 발령은 확정할 수 없습니다." },
        { personnel,
            leaverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '2091-12-01' WHERE EMP_NO = '%1';").arg(leaver)),
            "가 있는 사원의 발령은 확정할 수 없습니다." },
        { personnel,
            leaverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '%1';").arg(leaver)),
            "가 있는 사원의 발령은 확정할 수 없습니다." },
        // An order the confirmation writes the master for is confirmed only with the master as it
        // leaves it.
        { personnel, moverConfirmed.arg(QString()), "인사기록이 발령대로 바뀌지 않았습니다" },
        { personnel,
            moverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '%1';").arg(mover)),
            "인사기록이 발령대로 바뀌지 않았습니다" },
        { personnel, moverConfirmed.arg(moverMaster), "" },
        // What the screen writes of an unconfirmed order.
        { personnel, "UPDATE QA140MS SET ANN_REM = '겸직', ANN_DATE = '2091-05-02'" + open, "" },
        { personnel, "DELETE FROM QA140MS" + open, "" },
        // The master's post: the confirmation alone writes it; the master screen its work and
        // accounting department.
        { personnel, master("EMP_DUTY_CODE = '14', EMP_AFF_DEPT_CODE = '0000'"),
            "EMP_AFF_DEPT_CODE, EMP_DUTY_CODE 항목" },
        { personnel, master("EMP_CLS_CODE = '01', EMP_ENT_DATE = '1990-01-01', EMP_RET_DATE = '2026-01-01'"),
            "EMP_CLS_CODE, EMP_ENT_DATE, EMP_RET_DATE 항목" },
        { personnel, master("EMP_KIND_CODE = NULL"), "EMP_KIND_CODE 항목" },
        { personnel, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE) VALUES ('77000071', '신규', '01')",
            "EMP_POS_CODE 항목" },
        { personnel, master("EMP_WORK_CODE = '02', EMP_ACC_DEPT_CODE = '3100', EMP_JOB = '인사'"), "" },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS"), QStringLiteral("QA010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // An ending before the day its open state began, confirmed with a history row: the
    // confirmation's own refusal, not a missing state.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_FIX_DATE) VALUES"
        " ('10190001', '2090080101', '2092-09-10', '11', '01', '2092080001', '2026-12-01'), ('10190001', '2090090101',"
        " '2092-09-01', '12', '01', '2092090001', NULL);"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES ('10190001', '2090080101',"
        " '2092-09-10', '11', '2092080001'), ('10190001', '2090090101', '2092-09-01', '12', '2092090001')"));
    expectWrites({ { personnel,
        "UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2090090101'",
        "발령일자(2092-09-01)가 원 발령일자(2092-09-10) 보다 앞설 수 없습니다." } });
    s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '10190001' AND ANN_SEQ_NO LIKE '2090%';"
                                    " DELETE FROM QA140MS WHERE EMP_NO = '10190001' AND ANN_SEQ_NO LIKE '2090%'"));
    // The guards' look-ups answer no user who could not read what they compare: anyone's points
    // left; a pay line as the confirmed ledger would copy it, though the line is there.
    expectWrites({ { Staff, "SELECT insa_points_left('10000002')", "permission denied" } });
    const QString row = scalar(*s_admin,
        QStringLiteral("SELECT (to_jsonb(L) - 'u_emp_no' - 'u_date' - 'u_ip')::text FROM QD111DT L"
                       " WHERE L.EMP_NO <> '%1' ORDER BY L.PAY_YM DESC LIMIT 1")
            .arg(Staff));
    ASSERT_FALSE(row.isEmpty());
    const QString copied = QStringLiteral("SELECT insa_ledger_copied('qd311dt', $j$%1$j$::jsonb)::text").arg(row);
    ASSERT_EQ(scalar(*s_admin, copied), u"true");
    EXPECT_EQ(scalar(*signIn(Staff), copied), u"false");
    // The confirmation under the clerk's role: the post, then its end, which closes it the day before;
    // then a transfer, which alone of them moves the master, and only as the order says.
    {
        auto user = signIn(personnel);
        db::Transaction tx(*user);
        const auto refusal = [&user](const QString &sql) {
            user->execute(QStringLiteral("SAVEPOINT master"));
            const QString error = attempt(*user, sql).first;
            user->execute(QStringLiteral("ROLLBACK TO SAVEPOINT master"));
            return error;
        };
        const auto confirm = [&](const char *seq) {
            procs::confirmOrders(*user,
                { QString(), QStringLiteral("10190001"), QLatin1String(seq), personnel, QStringLiteral("127.0.0.1") });
        };
        try {
            for (const char *seq : { "2091050101", "2091060101" })
                confirm(seq);
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT ANN_END_DATE FROM QA140HS WHERE EMP_NO = '10190001'"
                                         " AND ANN_SEQ_NO = '2091050101'")),
                u"2091-05-31");
            // The post's history written in the save moves no master column; the transfer its own,
            // and then none.
            const QString post = QStringLiteral("SELECT EMP_DUTY_CODE || EMP_AFF_DEPT_CODE || EMP_STAY_CODE FROM "
                                                "QA010MS WHERE EMP_NO = '10190001'");
            const std::vector<std::pair<const char *, QString>> steps { { nullptr, scalar(*user, post) },
                { "2091080101", QStringLiteral("04310001") } };
            for (const auto &[seq, expected] : steps) {
                if (seq)
                    confirm(seq);
                EXPECT_EQ(scalar(*user, post), expected);
                const QString error = refusal(master("EMP_DUTY_CODE = '14'"));
                EXPECT_TRUE(error.contains(u"그 발령대로만")) << error.toStdString();
            }
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO IN ('10190001', '%1', '%2') AND ANN_SEQ_NO LIKE '2091%'")
            .arg(leaver, mover));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
}

// An order stands as its screen checks it before it stores it: dated neither before the entry
// day nor before the latest confirmed order (a work-injury leave aside), with an order code and
// reason of their code tables, the first codes as the first order alone, a new one under its date
// and the day's next number, which a change keeps; several orders of one statement each judged
// beside those before it.
TEST_F(RolesTest, AnOrderIsStoredOnlyAsItsScreenChecksIt)
{
    const QString personnel = QStringLiteral("10190033");
    const QString fresh = QStringLiteral("77000091");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규')").arg(fresh));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q041', '20', '공상')"));
    // 10000003's latest confirmed order is of 2025-03-01; 10190001 entered on 2016-03-01.
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE)"
                                    " VALUES ('10000003', '2091050101', '2091-05-01', '03', '01')"));
    const auto order = [](const QString &emp, const char *seq, const char *day, const char *code, const char *reason) {
        return QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO,"
                              " ANN_AFF_DEPT_CODE) VALUES ('%1', '%2', '%3', %4, %5, 'X2', '2300')")
            .arg(emp, QLatin1String(seq), QLatin1String(day), QLatin1String(code), QLatin1String(reason));
    };
    const QString boss = QStringLiteral("10000003");
    const auto change = [](const char *set) {
        return QStringLiteral("UPDATE QA140MS SET %1 WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'")
            .arg(QLatin1String(set));
    };
    const std::vector<WriteCase> cases {
        { personnel, order(boss, "2024060101", "2024-06-01", "'03'", "'01'"), "최근 발령일자(2025-03-01)" },
        { personnel, order(boss, "2024060101", "2024-06-01", "'20'", "'01'"), "" },
        { personnel, order(QStringLiteral("10190001"), "2015060101", "2015-06-01", "'03'", "'01'"),
            "입사일(2016-03-01)" },
        { personnel, order(QStringLiteral("10190001"), "2091070101", "2091-07-01", "'01'", "'01'"),
            "[채용] 등록 할수 없습니다" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'ZZ'", "'01'"), "발령구분을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "NULL", "'01'"), "발령구분을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'03'", "'QQ'"), "발령사유을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'03'", "NULL"), "발령사유을 입력하세요" },
        // The number: the order date and the day's next running number of the employee.
        { personnel, order(boss, "1999999999", "2091-07-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091070102", "2091-07-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091050103", "2091-05-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091050102", "2091-05-01", "'03'", "'01'"), "" },
        // The first order of an employee who has none: a first code alone, and one of them.
        { personnel, order(fresh, "2091030201", "2091-03-02", "'03'", "'01'"), "현재 [채용]" },
        { personnel,
            order(fresh, "2091030201", "2091-03-02", "'01'", "'01'")
                + QStringLiteral(", ('%1', '2091030301', '2091-03-03', '01', '01', 'X2', '2300')").arg(fresh),
            "[채용] 등록 할수 없습니다" },
        { personnel, order(fresh, "2091030201", "2091-03-02", "'01'", "'01'"), "" },
        // A change as the screen's: neither the employee nor the number, the rest checked again.
        { personnel, change("ANN_SEQ_NO = '2091050102'"), "바꿀 수 없습니다" },
        { personnel, change("EMP_NO = '10190001'"), "바꿀 수 없습니다" },
        { personnel, change("ANN_DATE = '2024-06-01'"), "최근 발령일자(2025-03-01)" },
        { personnel, change("ANN_CODE = '01'"), "[채용] 등록 할수 없습니다" },
        { personnel, change("ANN_REAS_CODE = NULL"), "발령사유을 입력하세요" },
        { personnel, change("ANN_DATE = '2091-05-02', ANN_REM = '전보'"), "" },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q041' AND DETAIL = '20'"));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(fresh));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
}

// The charts flattened (QA160MS_DATE, by whose paths every rule places departments and posts, and
// QA260MS_DATE of the second chart) are the server's rebuilds of the charts' tables: the chart
// screen's user writes none of them, so no path that would put every department under a team
// leader's; he rebuilds his screen's chart whole, a user without the screen does not.
TEST_F(RolesTest, TheFlattenedChartIsOnlyTheServersRebuildOfTheChart)
{
    const QString team = QStringLiteral("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1')").arg(Team);
    const std::vector<WriteCase> cases {
        { Hr, "UPDATE QA260MS_DATE SET R_CODE = R_CODE", "permission denied" },
        { Hr, "INSERT INTO QA260MS_DATE SELECT * FROM QA160MS_DATE", "permission denied" },
        { Team, "SELECT insa_rebuild_org_chart('QA260MS_DATE')", "부서/조직 관리(전산)(QAI190) 화면 권한이 없어" },
        { Hr, "SELECT insa_rebuild_org_chart('QA260MS_DATE')", "" },
        { Hr, "SELECT insa_rebuild_org_chart('QA010MS')", "조직도(QA010MS)가 아닙니다" },
        { Hr, "UPDATE QA160MS_DATE SET R_CODE = '0000' WHERE DEPT_CODE = " + team, "permission denied" },
        { Hr,
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, LVL, SORT_ORD, R_CODE) SELECT '2091-01-01',"
            " '2100-01-01', "
                + team + ", 1, 1, '0000'",
            "permission denied" },
        { Hr, "DELETE FROM QA160MS_DATE WHERE DEPT_CODE <> " + team, "permission denied" },
        { Team, "SELECT insa_rebuild_org_chart('QA160MS_DATE')", "부서/조직 관리(QAI180) 화면 권한이 없어" },
        { Staff, "SELECT insa_rebuild_org_chart('QA160MS_DATE')", "부서/조직 관리(QAI180) 화면 권한이 없어" },
        { Hr, "SELECT insa_rebuild_org_chart('qa160ms_date')", "" },
    };
    const QStringList tables { QStringLiteral("QA160MS_DATE"), QStringLiteral("QA170DT"),
        QStringLiteral("QA260MS_DATE") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screen's save under the HR user's role: a department of the chart in force moved under the
    // root, then its procedure, which gives the department its new path.
    const QString version = QStringLiteral("(SELECT BGN_DATE FROM QA170MS WHERE COALESCE(END_DATE, '') = '')");
    const QString moved = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DEPT_CODE) FROM QA160MS_DATE WHERE BGN_DATE = %1 AND LVL >= 3").arg(version));
    ASSERT_FALSE(moved.isEmpty());
    auto hr = signIn(Hr);
    db::Transaction tx(*hr);
    try {
        hr->execute(QStringLiteral("UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0000' WHERE BGN_DATE = %1"
                                   " AND AFF_DEPT_CODE = '%2'")
                        .arg(version, moved));
        db::StoredProc rebuild(*hr, QStringLiteral("PR_QAI180_01"));
        rebuild.execProc();
        EXPECT_EQ(rebuild.paramInt64(QStringLiteral("pROW_CNT")),
            scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA160MS_DATE")).toLongLong());
        EXPECT_EQ(scalar(*hr,
                      QStringLiteral("SELECT R_CODE || ' ' || LVL FROM QA160MS_DATE WHERE BGN_DATE = %1"
                                     " AND DEPT_CODE = '%2'")
                          .arg(version, moved)),
            "0000" + moved + " 2");
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    tx.rollback();
    EXPECT_EQ(fingerprint(tables), before);
}

// The charts' tables are saved as the chart screen saves them: names given, its kinds of department,
// days for a version, and every department of a version's tree but the root under a parent, which
// the rebuild needs to give it and all below it a path. The rows as they are kept are left alone.
// The second chart (QAI190, the same screen over its own tables) keeps the same rules: tried on a
// copy of the first, which its screen's procedure then flattens as the first is.
TEST_F(RolesTest, TheChartIsSavedAsTheChartScreenSavesIt)
{
    const QString personnel = QStringLiteral("10190033");
    const QString version = QStringLiteral("(SELECT MAX(BGN_DATE) FROM QA170MS)");
    const QString newVersion
        = QStringLiteral("DO $b$ BEGIN INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01');"
                         " INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD)"
                         " VALUES %1; END $b$");
    const QString branch = QStringLiteral(
        "('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2), ('2091-01-01', '0100', '1000', 3)");
    const std::vector<WriteCase> cases {
        { personnel, "UPDATE QA170DT SET UP_AFF_DEPT_CODE = NULL WHERE AFF_DEPT_CODE <> '0000'",
            "상위부서는 반드시 입력하세요" },
        { personnel, "UPDATE QA170DT SET UP_AFF_DEPT_CODE = '' WHERE AFF_DEPT_CODE = '1000'",
            "상위부서는 반드시 입력하세요" },
        { personnel, newVersion.arg(QStringLiteral("('2091-01-01', '1000', NULL, 1)")),
            "상위부서는 반드시 입력하세요" },
        { personnel, "UPDATE QA170DT SET SORT_ORD = NULL WHERE BGN_DATE = " + version, "정렬순서는 반드시 입력하세요" },
        { personnel, "INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-1-1')", "사용시작일은 반드시 입력하세요" },
        { personnel, "UPDATE QA170MS SET END_DATE = '20911231' WHERE BGN_DATE = " + version, "사용만료일은" },
        { personnel, "UPDATE QA160MS SET DEPT_TYPE = '9'", "부서구분은" },
        { personnel, "UPDATE QA160MS SET DEPT_AFF_YN = NULL", "소속부서는" },
        { personnel, "UPDATE QA160MS SET USE_YN = 'X'", "사용여부는" },
        { personnel, "UPDATE QA160MS SET AFF_DEPT_NAME = ' '", "인사부서명은 반드시 입력하세요" },
        // A code of four characters: a shorter one's path would start every path under its first digits.
        { personnel,
            "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
            " VALUES ('0', '특수팀', '2', 'Y', 'Y')",
            "부서코드는 4자리로 입력하세요" },
        { personnel,
            "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
            " VALUES ('010', '특수팀', '2', 'Y', 'Y')",
            "부서코드는 4자리로 입력하세요" },
        { personnel, "UPDATE QA150MS SET DEPT_NAME = NULL", "관리부서명은 반드시 입력하세요" },
        { personnel, "UPDATE QA150MS SET USE_YN = 'Q'", "사용여부는" },
        // A department with departments under it is neither removed nor re-coded: the rebuild would
        // leave them out of every path. A version's tree removed whole passes.
        { personnel,
            "DELETE FROM QA170DT WHERE BGN_DATE = " + version
                + " AND AFF_DEPT_CODE = (SELECT MIN(UP_AFF_DEPT_CODE) FROM QA170DT WHERE BGN_DATE = " + version
                + " AND UP_AFF_DEPT_CODE <> '0000')",
            "하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다." },
        { personnel,
            newVersion.arg(
                QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2),"
                               " ('2091-01-01', '0100', '1000', 3); UPDATE QA170DT SET AFF_DEPT_CODE ="
                               " (SELECT MIN(AFF_DEPT_CODE) FROM QA160MS WHERE AFF_DEPT_CODE NOT IN ('0000',"
                               " '1000', '0100')) WHERE BGN_DATE = '2091-01-01' AND AFF_DEPT_CODE = '1000'")),
            "하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다." },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2);"
                                          " DELETE FROM QA170DT WHERE BGN_DATE = '2091-01-01'")),
            "" },
        // A department hangs under a parent of its version that the root reaches, not under itself or
        // below itself: a parent's code given to its child, a parent moved under its child, a parent
        // of no department of the version, a department added under one outside its version.
        { personnel,
            newVersion.arg(branch
                + QStringLiteral(
                    "; UPDATE QA170DT SET AFF_DEPT_CODE = CASE AFF_DEPT_CODE WHEN '1000' THEN '3100'"
                    " ELSE '1000' END WHERE BGN_DATE = '2091-01-01' AND AFF_DEPT_CODE IN ('1000', '0100')")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(branch
                + QStringLiteral("; UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0100' WHERE BGN_DATE = '2091-01-01'"
                                 " AND AFF_DEPT_CODE = '1000'")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2);"
                                          " UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0100' WHERE BGN_DATE = '2091-01-01'"
                                          " AND AFF_DEPT_CODE = '1000'")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '0100', '1000', 2)")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(branch
                + QStringLiteral("; UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0000' WHERE BGN_DATE = '2091-01-01'"
                                 " AND AFF_DEPT_CODE = '0100'")),
            "" },
        // No finance department as a parent: the screen lists none.
        { personnel,
            "DO $b$ BEGIN INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN) VALUES"
            " ('9998', '재무팀', '4', 'N', 'Y'); INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01'); INSERT INTO"
            " QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES ('2091-01-01', '0000', NULL, 1),"
            " ('2091-01-01', '9998', '0000', 2), ('2091-01-01', '1000', '9998', 3); END $b$",
            "재무부서는 상위부서로 입력할 수 없습니다" },
        // What the screen saves: a version and its tree from the root down, a department without a
        // management department (which the screen leaves optional), the tree's order.
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2)")), "" },
        { personnel,
            "UPDATE QA160MS SET DEPT_CODE = NULL, DEPT_TYPE = '2', DEPT_AFF_YN = 'P', USE_YN = 'N'"
            " WHERE AFF_DEPT_CODE = '1000'",
            "" },
        { personnel, "UPDATE QA170DT SET SORT_ORD = SORT_ORD + 1 WHERE BGN_DATE = " + version, "" },
        { personnel, "UPDATE QA170MS SET END_DATE = '2091-12-31' WHERE BGN_DATE = " + version, "" },
    };
    const QStringList tables { QStringLiteral("QA150MS"), QStringLiteral("QA160MS"), QStringLiteral("QA170MS"),
        QStringLiteral("QA170DT") };
    for (const QString &table : tables)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    expectWritesKeep(cases, tables);

    // The second chart: its tables are the first's with 2 for 1 in the name.
    const auto second = [](QString sql) {
        return sql.replace(QRegularExpression(QStringLiteral("QA1([5-7]0)")), QStringLiteral("QA2\\1"));
    };
    const QStringList secondTables { QStringLiteral("QA250MS"), QStringLiteral("QA260MS"), QStringLiteral("QA270MS"),
        QStringLiteral("QA270DT") };
    for (qsizetype i = 0; i < tables.size(); ++i) {
        ASSERT_EQ(
            scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(secondTables.at(i))), QStringLiteral("0"));
        s_admin->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(secondTables.at(i), tables.at(i)));
    }
    std::vector<WriteCase> secondCases;
    for (const WriteCase &c : cases)
        secondCases.push_back({ c.user, second(c.sql), c.expected });
    expectWritesKeep(secondCases, secondTables);
    auto user = signIn(personnel);
    db::Transaction tx(*user);
    try {
        db::StoredProc rebuild(*user, QStringLiteral("PR_QAI190_01"));
        rebuild.execProc();
        EXPECT_EQ(scalar(*user,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', BGN_DATE, DEPT_CODE, R_CODE), ', '"
                                     " ORDER BY BGN_DATE, SORT_ORD) FROM QA260MS_DATE")),
            scalar(*user,
                QStringLiteral("SELECT string_agg(concat_ws(' ', BGN_DATE, DEPT_CODE, R_CODE), ', '"
                               " ORDER BY BGN_DATE, SORT_ORD) FROM ORG_CHART_ROWS"
                               " WHERE CHART = 'QA160MS_DATE'")));
        EXPECT_NE(rebuild.paramInt64(QStringLiteral("pROW_CNT")), 0);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    tx.rollback();
    for (qsizetype i = secondTables.size() - 1; i >= 0; --i)
        s_admin->execute(QStringLiteral("DELETE FROM %1").arg(secondTables.at(i)));
}

// The orders' confirmation of a hire cancellation removes the employee with his orders, history and
// lists, for an HR user of the orders screen without the personnel master; nobody removes an
// employee through the orders screen while an order or history row of his remains, as no
// cancellation does, and a user without the screen removes none.
TEST_F(RolesTest, AHireCancellationRemovesItsEmployeeThroughTheOrdersScreenAlone)
{
    const QString hired = QStringLiteral("77000081");
    const QString serving = QStringLiteral("10190001");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES ('%1', '채용',"
                                    " '2091-03-02')")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_FIX_DATE)"
                                    " VALUES ('%1', '2091030201', '2091-03-02', '01', '2091030001', '2091-03-02'),"
                                    " ('%1', '2091031001', '2091-03-10', '35', '2091031001', NULL)")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES"
                                    " ('%1', '2091030201', '2091-03-02', '01', '2091030001')")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA030MS (EMP_NO, SCHS_GRA_YM) VALUES ('%1', '201002')").arg(hired));
    // A serving employee of a confirmed hire alone, whose orders and history go first.
    const QString kept = QStringLiteral("77000082");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES ('%1', '재직',"
                                    " '2091-03-02')")
                         .arg(kept));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_FIX_DATE)"
                                    " VALUES ('%1', '2091030201', '2091-03-02', '01', '2091030001', '2091-03-02')")
                         .arg(kept));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES"
                                    " ('%1', '2091030201', '2091-03-02', '01', '2091030001')")
                         .arg(kept));
    // The HR user keeps the orders screen and loses the personnel master.
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010',"
                       " 'N')")
            .arg(Hr));
    const auto remove
        = [](const QString &emp) { return QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(emp); };
    const std::vector<WriteCase> cases {
        { Hr, remove(hired), "채용취소" },
        { Hr, remove(serving), "채용취소" },
        { Hr,
            QStringLiteral("DO $b$ BEGIN DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_FIX_DATE IS NULL; %2; END $b$")
                .arg(hired, remove(hired)),
            "채용취소" },
        { Hr,
            QStringLiteral("DO $b$ BEGIN DELETE FROM QA140HS WHERE EMP_NO = '%1'; DELETE FROM QA140MS WHERE EMP_NO ="
                           " '%1'; %2; END $b$")
                .arg(kept, remove(kept)),
            "채용취소" },
        { Team, remove(hired), "permission denied" },
        { Clerk, remove(hired), "permission denied" },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("QA140MS"), QStringLiteral("QA140HS"),
        QStringLiteral("QA030MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The confirmation of the cancellation under his role.
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        try {
            EXPECT_EQ(procs::confirmOrders(
                          *hr, { QString(), hired, QStringLiteral("2091031001"), Hr, QStringLiteral("127.0.0.1") }),
                1);
            hr->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            for (const QString &table : tables)
                EXPECT_EQ(
                    scalar(*hr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2'").arg(table, hired)), u"0")
                    << table.toStdString();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010' AND ADD_YN = 'N'").arg(Hr));
    // Nor is an employee renumbered by the personnel master, which leaves his orders behind.
    expectWrites({ { Hr, QStringLiteral("UPDATE QA010MS SET EMP_NO = '77000083' WHERE EMP_NO = '%1'").arg(kept),
        "사원번호는 바꿀 수 없습니다" } });
    EXPECT_EQ(fingerprint(tables), before);
    for (const QString &emp : { hired, kept })
        for (const char *table : { "QA140HS", "QA140MS", "QA030MS", "QA010MS" })
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2'").arg(QLatin1String(table), emp));
}

// The lift gates' access rows, the season tickets, the salon visits and the facility ticket
// applications and families as their screens write them: the card screens (QGI310, QGI360) only let
// a card through or not, a lift gate's under its writer's name; the salon screen (QII170) changes and removes no
// deducted visit and adds none deducted or of someone it does not list; the ticket screen (QII320) changes and
// removes no issued application, applies only for the person's registered family, issues only under a number of today
// drawn in the same save, and takes its user for the person outside HR; the families are HR's.
TEST_F(RolesTest, CardsSalonVisitsAndFacilityTicketsAreWrittenAsTheirScreensWriteThem)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString today = dayFrom(0);
    const QString number = QString(today).remove(u'-');
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) VALUES"
        " ('10000002', '2091-05-07', 1, '1000', '커트', 12000, 'Y'), ('10000002', '2091-05-08', 1, '1000', '커트',"
        " 12000, 'N')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI320', '%1', 1)").arg(number));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_GONDORA, FACI_LIFT_NUM,"
        " FACI_PUBL_DATE, FACI_PUBL_NO) VALUES"
        " ('10000001', '2091-05-07', 1, '한지혜', '0', NULL, '%1', '%2'),"
        " ('10000001', '2091-05-08', 1, '한지혜', '0', NULL, NULL, NULL),"
        " ('%3', '2091-05-07', 1, '서지우', '0', NULL, '2091-05-01', '209105010001'),"
        " ('%3', '2091-05-08', 1, '서지우', '0', NULL, NULL, NULL)")
                         .arg(today, number + QStringLiteral("0001"), welfare));
    s_admin->execute(QStringLiteral("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES"
                                    " ('%1', 1, '03', '서지우'), ('%1', 2, '04', '정서연')")
                         .arg(welfare));
    // (The other facilities not applied for, as the ticket screen's procedure writes them.)
    s_admin->execute(QStringLiteral(
        "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
        " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_WA_SLED = '0', FACI_HORSE = '0', FACI_SAUNA = '0'"
        " WHERE FACI_APPL_DATE LIKE '2091-05-%'"));
    const QString card = QStringLiteral(" WHERE RF_NUMBER = 'E004015002' AND MEMBER_NO = '9020140002'");
    // A season-ticket customer's access row of the gate system.
    s_admin->execute(QStringLiteral("INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN) VALUES"
                                    " ('8010000001', 1, 'E999999999', 'N') ON CONFLICT DO NOTHING"));
    const QString deducted = QStringLiteral(" WHERE EMP_NO = '10000002' AND USE_DATE = '2091-05-07'");
    const QString undeducted = QStringLiteral(" WHERE EMP_NO = '10000002' AND USE_DATE = '2091-05-08'");
    // The salon screen's insert of a visit of 12,000 won on 2091-05-09.
    const auto visit = [](const char *person, const char *time, const char *deducted) {
        return QStringLiteral("INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT,"
                              " HAIR_PAY_YN, HAIR_REM) VALUES ('%1', '2091-05-09', 1, '%2', '커트', 12000, '%3', NULL)")
            .arg(QLatin1String(person), QLatin1String(time), QLatin1String(deducted));
    };
    const QString issued = " WHERE EMP_NO = '" + welfare + "' AND FACI_APPL_DATE = '2091-05-07'";
    const QString open = " WHERE EMP_NO = '" + welfare + "' AND FACI_APPL_DATE = '2091-05-08'";
    // An issue in the save that draws its number from today's counter (the counter stands at 1).
    const QString issue = QStringLiteral("DO $b$ BEGIN UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND ="
                                         " 'QI320' AND SEQ_PREFIX = '%1'; UPDATE QI320MS SET FACI_PUBL_NO = '%1%2',"
                                         " FACI_PUBL_DATE = '%3'%4; END $b$")
                              .arg(number, QStringLiteral("%1"), today, open);
    // The ticket screen's application of a gondola ticket of the person for a family member on 2091-05-09.
    const QString application = QStringLiteral(
        "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT,"
        " FACI_RENT_SKI, FACI_RENT_BOARD, FACI_SCHOOL, FACI_SN_SLED, FACI_GONDORA, FACI_WA_SLED, FACI_HORSE,"
        " FACI_SAUNA) VALUES ('%1', '2091-05-09', 1, '%2', '0', '0', '0', '0', '0', '0', '1', '0', '0', '0')");
    const std::vector<WriteCase> cases {
        // A card let through the gates, renumbered, moved to another member or removed: no screen.
        { labour,
            "INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN, I_EMP_NO) VALUES ('1019000200', 1,"
            " 'E999999999', 'Y', '"
                + labour + "')",
            "ORA-20981" },
        { labour, "UPDATE BB020MS SET RF_NUMBER = 'E999999999', I_EMP_NO = '" + labour + "'" + card, "ORA-20981" },
        { labour, "UPDATE BB020MS SET MEMBER_NO = '9020149999', I_EMP_NO = '" + labour + "'" + card, "ORA-20981" },
        { labour, "DELETE FROM BB020MS" + card, "permission denied" },
        // The use flag as the screen writes it: Y or N, under the writer's own name.
        { labour, "UPDATE BB020MS SET USE_YN = 'Y'" + card, "사용여부 Y 또는 N만" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '10000002'" + card, "사용여부 Y 또는 N만" },
        { labour, "UPDATE BB020MS SET USE_YN = NULL, I_EMP_NO = '" + labour + "'" + card, "사용여부 Y 또는 N만" },
        // The season tickets' use flag likewise, and nothing else of theirs.
        { labour, "INSERT INTO KG220MS (ACCEPT_NO, USE_YN) VALUES ('S99000001', 'Y')", "ORA-20981" },
        { labour, "UPDATE KG220MS SET ACCEPT_NO = 'S99000001' WHERE ACCEPT_NO = 'S25000002'", "ORA-20981" },
        { labour, "DELETE FROM KG220MS WHERE ACCEPT_NO = 'S25000002'", "permission denied" },
        { labour, "UPDATE KG220MS SET USE_YN = 'X' WHERE ACCEPT_NO = 'S25000002'", "사용여부 Y 또는 N만" },
        { labour, "UPDATE KG220MS SET USE_YN = NULL WHERE ACCEPT_NO = 'S25000002'", "사용여부 Y 또는 N만" },
        { labour, "UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = 'S25000002'", "" },
        // Only the cards the screens list: a season ticket without a card, a gate member who holds no
        // staff card; a staff card's row lands.
        { labour, "UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = 'S25000003'", "화면에 나오는 카드의" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '" + labour + "' WHERE MEMBER_NO = '8010000001'",
            "화면에 나오는 카드의" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '" + labour + "'" + card, "" },
        // The families the tickets are applied for: HR's alone on their screen.
        { welfare,
            "INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('" + welfare
                + "', 9, '03', '서지우')",
            "인사 담당자만" },
        { welfare, "DELETE FROM QI310MS WHERE EMP_NO = '10000001'", "permission denied" },
        { welfare, "UPDATE QI310MS SET FAM_NAME = '김바다' WHERE EMP_NO = '10000001'", "no row" },
        { QStringLiteral("10000001"),
            "UPDATE QI310MS SET FAM_NAME = '김바다', FAM_REL_CODE = '04' WHERE EMP_NO = '10000001'", "" },
        { QStringLiteral("10000001"), "UPDATE QI310MS SET EMP_NO = '10000002' WHERE EMP_NO = '10000001'", "ORA-20981" },
        // A deducted visit changed, moved, removed or marked undeducted; a visit marked deducted.
        { welfare, "UPDATE QI170MS SET HAIR_AMT = 0" + deducted, "급여정산에 반영된 내용은 수정할 수 없습니다" },
        { welfare, "UPDATE QI170MS SET USE_DATE = '2091-05-10'" + deducted, "급여정산에 반영된 내용은" },
        { welfare, "UPDATE QI170MS SET EMP_NO = '" + welfare + "'" + undeducted, "ORA-20981" },
        { welfare, "DELETE FROM QI170MS" + deducted, "이미 급여적용된 자료는 삭제할 수 없습니다" },
        { welfare, "UPDATE QI170MS SET HAIR_PAY_YN = 'N'" + deducted, "ORA-20981" },
        { welfare, "UPDATE QI170MS SET HAIR_PAY_YN = 'Y'" + undeducted, "ORA-20981" },
        // A visit added deducted, of nobody the screen lists, at no time of day, of a negative amount.
        { welfare, visit("10000002", "1000", "Y"), "급여공제여부 N으로만" },
        { welfare, visit("99999999", "1000", "N"), "사원번호를 제대로 입력하세요" },
        { welfare, visit("10000002", "2500", "N"), "이용시간을 제대로 입력하세요" },
        { welfare, "UPDATE QI170MS SET HAIR_AMT = -12000" + undeducted, "이용금액을 제대로 입력하세요" },
        // What the salon screen writes.
        { welfare, visit("10000002", "", "N"), "" },
        { welfare,
            "UPDATE QI170MS SET USE_TIME = '1130', HAIR_KIND = '펌', HAIR_AMT = 30000, HAIR_REM = '추가'" + undeducted,
            "" },
        { welfare, "DELETE FROM QI170MS" + undeducted, "" },
        // An issued application changed or removed; an issue under a number not drawn in the save, of
        // another day, or of another person's ticket; another person's application.
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1', FACI_LIFT_NUM = '9'" + issued,
            "이미 발급된 이용권은 수정할 수 없습니다" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = NULL, FACI_PUBL_DATE = NULL" + issued, "이미 발급된 이용권은" },
        { welfare, "DELETE FROM QI320MS" + issued, "이미 발급된 이용권은" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = '" + number + "0099', FACI_PUBL_DATE = '" + today + "'" + open,
            "새로 받은 오늘의 발급번호" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = '209105010002', FACI_PUBL_DATE = '2091-05-01'" + open,
            "새로 받은 오늘의 발급번호" },
        { welfare, issue.arg(QStringLiteral("0001")), "새로 받은 오늘의 발급번호" },
        { welfare, issue.arg(QStringLiteral("0003")), "새로 받은 오늘의 발급번호" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1' WHERE EMP_NO = '10000001'", "no row" },
        { welfare, "DELETE FROM QI320MS WHERE EMP_NO = '10000001' AND FACI_PUBL_NO IS NULL", "본인이" },
        { welfare,
            "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_GONDORA) VALUES"
            " ('10000001', '2091-05-09', 1, '한지혜', '1')",
            "본인이" },
        // An application for a name outside the person's family register (HR's likewise), or renamed or
        // moved to one.
        { welfare, application.arg(welfare, QStringLiteral("아무나")), "가족사항에 등록된 가족만" },
        { QStringLiteral("10000001"), application.arg(welfare, QStringLiteral("한지혜")), "가족사항에 등록된 가족만" },
        { welfare, "UPDATE QI320MS SET FACI_FAM_NAME = '아무나'" + open, "가족사항에 등록된 가족만" },
        { QStringLiteral("10000001"), "UPDATE QI320MS SET EMP_NO = '10000002'" + open, "가족사항에 등록된 가족만" },
        // The facilities as the ticket screen writes them: '1' or '0', one at least or a lift count.
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = 'Q'" + open, "미신청(0)으로" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = NULL" + open, "미신청(0)으로" },
        { welfare,
            "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
            " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_GONDORA = '0', FACI_WA_SLED = '0', FACI_HORSE = '0',"
            " FACI_SAUNA = '0', FACI_LIFT_NUM = ' '"
                + open,
            "신청한 시설이 있는 신청만" },
        // What the ticket screen writes of his own applications.
        { welfare,
            "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
            " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_GONDORA = '1', FACI_WA_SLED = '0', FACI_HORSE = '0',"
            " FACI_SAUNA = '0', FACI_LIFT_NUM = NULL"
                + open,
            "" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1', FACI_LIFT_NUM = '2'" + open, "" },
        { welfare, application.arg(welfare, QStringLiteral("정서연")), "" },
        { welfare, issue.arg(QStringLiteral("0002")), "" },
        { welfare, "DELETE FROM QI320MS" + open, "" },
        { QStringLiteral("10000001"), "UPDATE QI320MS SET FACI_GONDORA = '1'" + open, "" },
    };
    const QStringList tables { QStringLiteral("BB020MS"), QStringLiteral("KG220MS"), QStringLiteral("QI170MS"),
        QStringLiteral("QI310MS"), QStringLiteral("QI320MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    // The card screen's save and the ticket screen's issue land under their users' roles.
    {
        auto keeper = signIn(labour);
        db::Transaction tx(*keeper);
        insa::labour::cards::CardAssignment assignment;
        assignment.acceptNo = QStringLiteral("0002");
        assignment.rfNumber = QStringLiteral("E004015002");
        assignment.memberNo = QStringLiteral("9020140002");
        assignment.labNo = QStringLiteral("1625000200");
        assignment.labName = QStringLiteral("박지훈");
        assignment.workArea = QStringLiteral("2200");
        assignment.accDeptCode = QStringLiteral("2200");
        assignment.useYn = QStringLiteral("Y");
        EXPECT_NO_THROW(insa::labour::cards::saveAssignment(
            *keeper, assignment, QStringLiteral("1625000200"), { labour, QStringLiteral("10.0.0.1") }));
        EXPECT_EQ(scalar(*keeper, "SELECT USE_YN || I_EMP_NO FROM BB020MS" + card), "Y" + labour);
        // When and from where the server tells, whatever the writer gives: its clock as the program
        // writes it and the address the session came from; a write of nothing else changes nothing.
        const QString stamp = "SELECT USE_YN || ' ' || I_DATE || ' ' || COALESCE(I_IP, '-') FROM BB020MS" + card;
        const QString from = scalar(*keeper, QStringLiteral("SELECT COALESCE(host(inet_client_addr()), '-')"));
        const QString now = keeper->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(scalar(*keeper, stamp), QStringLiteral("Y %1 %2").arg(now, from));
        // Turned off, then the same again, which changes nothing.
        const QString forged = QStringLiteral("UPDATE BB020MS SET USE_YN = 'N', I_EMP_NO = '%1', I_DATE = '2001-01-01"
                                              " 00:00:00', I_IP = '6.6.6.6'")
                                   .arg(labour)
            + card;
        for (int time = 0; time < 2; ++time) {
            keeper->execute(forged);
            EXPECT_EQ(scalar(*keeper, stamp), QStringLiteral("N %1 %2").arg(now, from)) << time;
        }
        tx.rollback();
    }
    {
        auto keeper = signIn(welfare);
        db::Transaction tx(*keeper);
        db::StoredProc proc(*keeper, QStringLiteral("PR_QII320MS_01"));
        for (const QString &p : proc.paramNames())
            proc.setParam(p, QString());
        for (const auto &[name, value] :
            std::initializer_list<std::pair<const char *, QString>> { { "AU_CHK", "P" }, { "AEDITSTATUS", "2" },
                { "AEMP_NO", welfare }, { "AFACI_APPL_DATE", "2091-05-09" }, { "AFAM_NAME", "정서연" },
                { "AFACI_GONDORA", "Y" }, { "AU_EMP_NO", welfare }, { "AU_IP", "10.0.0.1" } })
            proc.setParam(QLatin1String(name), value);
        EXPECT_NO_THROW(proc.execProc());
        EXPECT_EQ(proc.param(QStringLiteral("ACOUPON_NO")).toString(), number + QStringLiteral("0002"));
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI320MS WHERE FACI_APPL_DATE LIKE '2091-05-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI310MS WHERE EMP_NO = '%1'").arg(welfare));
    s_admin->execute(QStringLiteral("DELETE FROM QI170MS WHERE USE_DATE LIKE '2091-05-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QI320' AND SEQ_PREFIX = '%1'").arg(number));
    s_admin->execute(QStringLiteral("DELETE FROM BB020MS WHERE MEMBER_NO = '8010000001'"));
}

// Two saves at once whose checks read what the other writes: a part-timer's periods (one
// overlapping another, a work day outside every period), a pay date's periods and days while its
// settlement runs, a meal ticket request and its tickets. The second save waits for the first's
// transaction (here until its lock timeout), then judges what it left, as it would alone.
TEST_F(RolesTest, PeriodsAndMealTicketsAreJudgedAsTheOtherSaveLeavesThem)
{
    const QString labour = s_keepers.value(QStringLiteral("labour")),
                  welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString march = QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY,"
                                         " PAY_DATE) VALUES ('99990071', '2093-03-01', '2093-03-31', 10000,"
                                         " '2093-04-10')");
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990071', '무')"));
    s_admin->execute(march);
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
        " FOOD_DINNER_CNT) VALUES ('T9930001', '2093-05-07', '3200', 0, 2, 1)"));
    const auto period = [](const char *from, const char *to) {
        return QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                              " WORK_TIME_PAY, PAY_DATE) VALUES ('99990071', '%1', '%2', '0001', 10000, '2093-02-17')")
            .arg(QLatin1String(from), QLatin1String(to));
    };
    const QString workDay = QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME,"
                                           " WORK_NI_TIME) VALUES ('99990071', '2093-03-10', 8, 0, 0)");
    const QString tickets = QStringLiteral(
        "INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT) VALUES ('T9930001001',"
        " 'T9930001', '2093-05-07', '중식', 0), ('T9930001002', 'T9930001', '2093-05-07', '중식', 0), ('T9930001003',"
        " 'T9930001', '2093-05-07', '석식', 0)");
    const QString fewer
        = QStringLiteral("UPDATE QI130MS SET FOOD_LUNCH_CNT = 1, FOOD_DINNER_CNT = 0 WHERE FOOD_NO = 'T9930001'");
    expectRaces({
        { labour, period("2093-01-01", "2093-01-31"), period("2093-01-15", "2093-02-15"), "다른 계약기간과 겹칩니다",
            QStringLiteral("DELETE FROM QK020MS WHERE WORK_FROM_DATE = '2093-01-01'") },
        { labour, QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990071'"), workDay,
            "근무일자가 선택한 계약기간을 벗어났습니다", march },
        // The pay date's settlement under way (its lock, which it takes first): the day waits for it.
        { labour, QStringLiteral("SELECT insa_lock_run(1363882800, 20930410)"), workDay, "",
            QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990071'") },
        { welfare, tickets, fewer, "식권이 발급되었으므로, 수정/삭제 할수 없습니다",
            QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO = 'T9930001'") },
        { welfare, fewer, tickets, "신청된 식사별 식권을",
            QStringLiteral("UPDATE QI130MS SET FOOD_LUNCH_CNT = 2, FOOD_DINNER_CNT = 1 WHERE FOOD_NO = 'T9930001'") },
        { welfare, QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO = 'T9930001'"), tickets, "신청된 식사별 식권을",
            QStringLiteral("INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT,"
                           " FOOD_LUNCH_CNT, FOOD_DINNER_CNT) VALUES ('T9930001', '2093-05-07', '3200', 0, 2, 1)") },
    });

    s_admin->execute(QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO = 'T9930001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO = 'T9930001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990071'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990071'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990071'"));
}

// A closing and the writes it judges, two saves at once: a pay run's closing and its lines, results
// and fund's month; a labourers' pay month's closing and its inputs; a year-end's closing and its
// rows; a labour pay run and the inputs of its month or of more months. The second waits for the
// first's transaction, then judges what it left: a closing lands over the write before it, a write
// after the closing is refused, and a run leaves out no labourer another save gave it.
TEST_F(RolesTest, ClosingsAndRunsWaitForTheWritesTheyJudge)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    for (const QString &sql :
        { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209207', '01',"
                         " '2092-07-25', 'N')"),
            QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209207', '1', '1',"
                           " '0')"),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT,"
                           " PAY_REAL_AMT, PAY_ACC_DEPT_CODE, PAY_RCAL_YN, PAY_DATE) VALUES ('209207', '01', '%1',"
                           " 3000000, 0, 3000000, 'A', 'N', '2092-07-25')")
                .arg(Staff),
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209207',"
                           " '01', '%1', 'A001', 3000000)")
                .arg(Staff),
            QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_TOT_AMT) VALUES ('209207', 500000)"),
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES"
                           " ('%1', '2093', '1', 'Y', 'N')")
                .arg(Hr),
            // Labourers: 81 worked in the periods of 2092-08 and -11, 82 never, 83 on a day of
            // 2092-11's period after his contract's end.
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE) VALUES ('16990081',"
                           " '갑', '2092-01-01', NULL), ('16990082', '을', '2092-01-01', NULL), ('16990083', '병',"
                           " '2092-01-01', '2092-10-31')"),
            QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990081', '2092-08-03', '0'),"
                           " ('16990081', '2092-11-03', '0'), ('16990083', '2092-11-03', '0')"),
            QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_PAYM_AMOU, PAYM_AMOU, PAY_CLOSE_YN)"
                           " VALUES ('209208', '16990081', '2092-08-15', 0, 0, 'N')") })
        s_admin->execute(sql);
    // The pay closing as it closes and opens a regular run: its header and the month's pay flag.
    const auto payClosed = [](const char *flag, const char *monthFlag) {
        return QStringLiteral(
            "DO $b$ BEGIN UPDATE QD100MS SET PAY_CLOSE_YN = '%1' WHERE PAY_YM = '209207' AND"
            " PAY_CODE = '01'; UPDATE QB080MS SET PAYM_CLOS = '%2' WHERE CLOS_MONT = '209207'; END $b$")
            .arg(QLatin1String(flag), QLatin1String(monthFlag));
    };
    const QString payClosing = payClosed("Y", "1");
    const QString payOpened = payClosed("N", "0");
    const QString yearClosing
        = QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '%1' AND YCAL_YEAR = '2093'").arg(Hr);
    const QString yearOpened = QString(yearClosing).replace(QLatin1String("'Y'"), QLatin1String("'N'"));
    const auto donation = [](const QString &empNo, int seq) {
        return QStringLiteral("INSERT INTO QE021MS (EMP_NO, YCAL_YEAR, SEQ_NO) VALUES ('%1', '2093', %2)")
            .arg(empNo)
            .arg(seq);
    };
    // The labour pay closing sets the labour closing's pay flag with the month's rows.
    const auto labourClosed = [](const char *flag, const char *monthFlag) {
        return QStringLiteral("DO $b$ BEGIN UPDATE QG120MS SET PAY_CLOSE_YN = '%1' WHERE OCCU_MONT = '209208';"
                              " INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209208', '0',"
                              " '0', '%2') ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '%2'; END $b$")
            .arg(QLatin1String(flag), QLatin1String(monthFlag));
    };
    const auto input = [](const char *month, const char *lab) {
        return QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU, ALLW_ADD_AMOU,"
                              " DEDU_ADD_AMOU) VALUES ('%1', '%2', 0, 0, 500000, 0, 0)")
            .arg(QLatin1String(month), QLatin1String(lab));
    };
    const QString run = QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_PAYM_AMOU, PAYM_AMOU,"
                                       " PAY_CLOSE_YN) VALUES ('209211', '16990081', '2092-11-15', 0, 0, 'N')");
    const QString unrun = QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '209211'");
    expectRaces({
        // A pay run's line and result changed (the lines' and the results' statement guards), then its closing.
        { Hr,
            QStringLiteral("DO $b$ BEGIN UPDATE QD111DT SET ALLW_AMT = ALLW_AMT + 1000 WHERE PAY_YM = '209207';"
                           " UPDATE QD110MS SET PAY_ALLW_TOT_AMT = PAY_ALLW_TOT_AMT + 1000, PAY_REAL_AMT = PAY_REAL_AMT"
                           " + 1000 WHERE PAY_YM = '209207'; END $b$"),
            payClosing, "", payOpened },
        { Hr, QStringLiteral("UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B' WHERE PAY_YM = '209207'"), payClosing, "",
            payOpened },
        // The closing first: a line added, the fund's month changed after it.
        { Hr, payClosing,
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209207', '01',"
                           " '%1', 'B001', 500000)")
                .arg(Staff),
            "[2092-07] 급여 마감이 완료되었으므로", payOpened },
        { Hr, payClosing, QStringLiteral("UPDATE QC050MS SET CEXP_TOT_AMT = 0 WHERE CEXP_YM = '209207'"),
            "마감이 완료되었으므로", payOpened },
        // A labourers' pay month: an input, then the closing; the closing, then an input removed.
        { labour, input("209208", "16990081"), labourClosed("Y", "1"), "", labourClosed("N", "0") },
        { labour, labourClosed("Y", "1"), QStringLiteral("DELETE FROM QG121DT WHERE OCCU_MONT = '209208'"),
            "[2092-08] 노무급여 마감이 완료되었으므로", labourClosed("N", "0") },
        // A year-end row, then the filing's closing of the year; the closing, then a row.
        { Hr, donation(Hr, 1), yearClosing, "", yearOpened },
        { Hr, yearClosing, donation(Hr, 2), "연말정산이 마감되었으므로", yearOpened },
        // The labour pay run of 2092-11 and an input of that month, either first; a contract whose
        // new end counts its labourer in the month and those after it.
        { labour, run, input("209211", "16990082"), "정산되지 않은 노무자 16990082", unrun },
        { labour, input("209211", "16990082"), run, "정산되지 않은 노무자 16990082",
            QStringLiteral("DELETE FROM QG121DT WHERE OCCU_MONT = '209211'") },
        { labour, run, QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = NULL WHERE LAB_NO = '16990083'"),
            "정산되지 않은 노무자 16990083", unrun },
    });

    for (const char *sql :
        { "DELETE FROM QG121DT WHERE LAB_NO LIKE '1699008%'", "DELETE FROM QG120MS WHERE LAB_NO LIKE '1699008%'",
            "DELETE FROM QG110MS WHERE CLOS_MONT = '209208'", "DELETE FROM QG100MS WHERE LAB_NO LIKE '1699008%'",
            "DELETE FROM QG010MS WHERE LAB_NO LIKE '1699008%'", "DELETE FROM QE021MS WHERE YCAL_YEAR = '2093'",
            "DELETE FROM QE020MS WHERE YCAL_YEAR = '2093'", "DELETE FROM QC050MS WHERE CEXP_YM = '209207'",
            "DELETE FROM QD111DT WHERE PAY_YM = '209207'", "DELETE FROM QD110MS WHERE PAY_YM = '209207'",
            "DELETE FROM QD100MS WHERE PAY_YM = '209207'", "DELETE FROM QB080MS WHERE CLOS_MONT = '209207'" })
        s_admin->execute(QLatin1String(sql));
}

// The dorm rooms and stays, the contractors and their headcounts and the meal tickets as their
// screens write them: a room, a stay, a contractor or a day's count changed stays where it is (the
// stay, whose fee the pay run deducts, its occupant's); the stays screen changes a room's capacity
// and remark alone; a meal ticket request stays once its tickets are issued, and they are issued
// once, as it counts them, each print counted by one.
TEST_F(RolesTest, DormsContractorsAndMealTicketsAreWrittenAsTheirScreensWriteThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
        " FOOD_DINNER_CNT) VALUES ('T9910001', '2091-05-07', '3200', 1, 2, 0),"
        " ('T9910002', '2091-05-07', '3200', 0, 1, 0)"));
    s_admin->execute(QStringLiteral("INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT)"
                                    " VALUES ('T9910002001', 'T9910002', '2091-05-07', '중식', 1)"));
    const auto ticket = [](const char *request, const char *serial, const char *kind) {
        return QStringLiteral("INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT) VALUES"
                              " ('%1%2', '%1', '2091-05-07', '%3', 0)")
            .arg(QLatin1String(request), QLatin1String(serial), QString::fromUtf8(kind));
    };
    const QString issued = QStringLiteral(" WHERE FOOD_NO = 'T9910002'");
    const std::vector<WriteCase> cases {
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 9" + issued, "식권이 발급되었으므로, 수정/삭제 할수 없습니다" },
        { welfare, "DELETE FROM QI130MS" + issued, "식권이 발급되었으므로" },
        { welfare, "DELETE FROM QI130DT" + issued, "permission denied" },
        { welfare, "UPDATE QI130DT SET FOOD_KIND = '석식'" + issued, "ORA-20981" },
        { welfare, "UPDATE QI130DT SET PRN_CNT = 0" + issued, "하나씩만" },
        { welfare, ticket("T9910002", "002", "중식"), "관련 식권은 이미 발급되었습니다" },
        { welfare, ticket("T9910001", "004", "석식"), "신청된 식사별 식권을" },
        { welfare, ticket("T9910001", "002", "조식"), "신청된 식사별 식권을" },
        { welfare, ticket("T9910003", "001", "조식"), "신청된 식사별 식권을" },
        { welfare,
            "DO $b$ BEGIN " + ticket("T9910001", "001", "조식") + "; " + ticket("T9910001", "002", "중식") + "; "
                + ticket("T9910001", "003", "중식")
                + "; UPDATE QI130DT SET PRN_CNT = PRN_CNT + 1 WHERE FOOD_NO =" + " 'T9910001'; END $b$",
            "" },
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 3 WHERE FOOD_NO = 'T9910001'", "" },
        { welfare, "UPDATE QI130DT SET PRN_CNT = PRN_CNT + 1" + issued, "" },
        { welfare, "UPDATE QI020MS SET LODG_PERS = '10000003'", "ORA-20981" },
        { welfare, "UPDATE QI020MS SET LODG_ROOM_NO = '999'", "ORA-20981" },
        { welfare, "UPDATE QI010MS SET LODG_ROOM_NO = '999'", "ORA-20981" },
        { welfare, "UPDATE QI080MS SET MPCM_CODE = 'Z9'", "ORA-20981" },
        { welfare, "UPDATE QI090MS SET MPCM_DATE = '2091-01-01'", "ORA-20981" },
        { welfare, "UPDATE QI090MS SET MPCM_CODE = 'Z9'", "ORA-20981" },
        // A stay's days in the one format the dorm fee compares, an occupant of the screen's kinds.
        { welfare, "UPDATE QI020MS SET LODG_IN_DATE = '20261217'",
            "날짜 형식이 올바르지 않습니다(QI020MS.LODG_IN_DATE: '20261217', YYYY-MM-DD만 저장됩니다)" },
        { welfare, "UPDATE QI020MS SET LODG_OUT_DATE = '2091-02-30'",
            "날짜 형식이 올바르지 않습니다(QI020MS.LODG_OUT_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" },
        { welfare, "UPDATE QI020MS SET LODG_PERS_TYPE = 'Z'",
            "값이 올바르지 않습니다(QI020MS.LODG_PERS_TYPE: 'Z', 1, 2, 3 또는 4만 저장됩니다)" },
        // The dorm fee the pay run deducts, which the stays screen only shows; a meal request as
        // its screen checks it: a day, an accounting department of the chart, counts of none or more.
        { welfare, "UPDATE QI020MS SET LODG_AMT = -7", "LODG_AMT 항목을 저장할 수 없습니다" },
        { welfare, "UPDATE QI020MS SET LODG_AMT = LODG_AMT + 1000, LODG_OUT_DATE = '2091-01-31'",
            "LODG_AMT 항목을 저장할 수 없습니다" },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_AMT) SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01', 1 FROM QI010MS"
            " LIMIT 1",
            "LODG_AMT 항목을 저장할 수 없습니다" },
        // No new stay beside an occupant's open one, whatever its end; a new stay of another lands.
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_OUT_DATE) SELECT S.LODG_TOWN_CODE, S.LODG_BLD_NO, S.LODG_ROOM_NO, S.LODG_PERS, '1', '2091-02-01',"
            " '2091-02-28' FROM QI020MS S WHERE S.LODG_OUT_DATE IS NULL AND S.LODG_PERS_TYPE = '1' LIMIT 1",
            "해당 입주자는 이미 숙소배정이 되어 있습니다" },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_OUT_DATE) SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01',"
            " '2091-02-28' FROM QI010MS LIMIT 1",
            "one row" },
        { welfare, "UPDATE QI130MS SET FOOD_BREAKFAST_CNT = -7 WHERE FOOD_NO = 'T9910001'",
            "신청수를 제대로 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_DINNER_CNT = NULL WHERE FOOD_NO = 'T9910001'",
            "신청수를 제대로 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_ACC_DEPT_CODE = NULL WHERE FOOD_NO = 'T9910001'",
            "회계부서를 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_ACC_DEPT_CODE = 'ZZZZ' WHERE FOOD_NO = 'T9910001'",
            "회계부서를 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_APPL_DATE = NULL WHERE FOOD_NO = 'T9910001'",
            "사용일자를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
            " FOOD_DINNER_CNT) VALUES ('T9910003', '2091-05-07', '3200', 0, -1, 0)",
            "신청수를 제대로 입력하세요." },
        // A contractor as its screen checks it: a number, a name, its contract's days, a daily
        // headcount of one or more.
        { welfare, "UPDATE QI080MS SET MPCM_PERS_CNT = '-7'", "계약 인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_PERS_CNT = '0'", "계약 인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_NAME = ' '", "용역업체명을 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_BGN_DATE = NULL", "계약시작일을 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_END_DATE = '2091-13-01'", "날짜 형식이 올바르지 않습니다" },
        { welfare,
            "INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT) VALUES ('A1', '시험용역',"
            " '2091-01-01', '3')",
            "용역업체 코드를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT) VALUES ('9901', '시험용역',"
            " '2091-01-01', '3')",
            "" },
        // A room and a stay as their screens check them.
        { welfare, "UPDATE QI010MS SET LODG_BGN_DATE = NULL", "사용시작일을 제대로 입력하세요." },
        { welfare, "UPDATE QI010MS SET LODG_END_DATE = '2091-02-30'", "날짜 형식이 올바르지 않습니다" },
        { welfare,
            "INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_BGN_DATE) SELECT LODG_TOWN_CODE,"
            " ' ', '901', '2091-01-01' FROM QI010MS LIMIT 1",
            "동을 입력하세요." },
        { welfare, "UPDATE QI020MS SET LODG_PERS_TYPE = NULL", "입주자구분을 선택하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '1019', '1', '2091-02-01' FROM QI010MS LIMIT 1",
            "사원번호(8자리)를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '  ', '3', '2091-02-01' FROM QI010MS LIMIT 1",
            "입주자를 입력하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01' FROM QI010MS LIMIT 1",
            "" },
        { welfare, "UPDATE QI020MS SET LODG_OUT_DATE = '2091-01-31', LODG_BIGO = '퇴실'", "" },
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 0, FOOD_DINNER_CNT = 4 WHERE FOOD_NO = 'T9910001'", "" },
        { welfare, "UPDATE QI010MS SET LODG_POSS_CNT = 2, LODG_USE_YN = 'N', LODG_REM = '수리'", "" },
        { welfare, "UPDATE QI080MS SET MPCM_NAME = '시험용역', MPCM_PERS_CNT = '12'", "" },
        { welfare, "UPDATE QI090MS SET MPCM_WORK_CNT = 10, MPCM_HOLI_CNT = 2 WHERE MPCM_CODE IN ('01', '02', '05')",
            "" },
    };
    const QStringList tables { QStringLiteral("QI010MS"), QStringLiteral("QI020MS"), QStringLiteral("QI080MS"),
        QStringLiteral("QI090MS"), QStringLiteral("QI130MS"), QStringLiteral("QI130DT") };
    for (const QString &table : tables)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO LIKE 'T991%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO LIKE 'T991%'"));
}

// The SMS templates are saved as the SMS screens save them: a sender (the employees' or the
// applicants' SMS screen in his rights) adds his own and removes only those, an HR sender anyone's;
// no screen changes one, and a user without such a screen writes none, his own included. Each
// screen writes its own kinds of template alone (the employees' Q01 to Q04, the applicants' Q05 to
// Q08, none for a kind without templates), whoever's they are.
// The day and month columns the screens write through their date and month entries hold the one
// format of the entry, whoever writes them: the pay clerk's allowances, deductions, step and
// insurance periods, the personnel clerk's chart version end and master days, the settlement's
// periods and months, the welfare keeper's dorm, contract and meal card days, the labour keeper's
// record and equipment days and insurance notices' months. A refused value changes nothing; the
// entry's own value still saves.
TEST_F(RolesTest, DayAndMonthColumnsTheScreensWriteKeepTheirEntrysFormat)
{
    const QString personnel = QStringLiteral("10190033");
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto refused = [](const char *table, const char *column, const char *value) {
        return QStringLiteral("날짜 형식이 올바르지 않습니다(%1.%2: '%3', %4만 저장됩니다)")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(value),
                QLatin1String(column).endsWith(QLatin1String("_YM")) ? QStringLiteral("YYYYMM")
                                                                     : QStringLiteral("YYYY-MM-DD"))
            .toUtf8();
    };
    const struct
    {
        QString user;
        const char *table, *column, *value, *good, *where;
    } bad[] = {
        { Hr, "QD041DT", "PALW_END_DATE", "2026-13-45", "2025-12-30", "PALW_END_DATE = '2025-12-31'" },
        { Hr, "QD041DT", "PALW_BGN_DATE", "x", "2026-01-02", "PALW_BGN_DATE = '2026-01-01'" },
        { Hr, "QD042DT", "PDED_BGN_YM", "202613", "202502", "PDED_BGN_YM = '202501'" },
        { Hr, "QD050MS", "PSCL_BGN_DATE", "2024-9-1", "2024-09-02", "PSCL_BGN_DATE = '2024-09-01'" },
        { Hr, "QD010MS", "SCLS_BGN_DATE", "20260101", "2026-01-02", "SCLS_BGN_DATE = '2026-01-01'" },
        { Hr, "QH010MS", "FROM_DATE", "2026.01.01", "2026-01-02", "FROM_DATE = '2026-01-01'" },
        { personnel, "QA170MS", "END_DATE", "1", "2024-12-30", "END_DATE = '2024-12-31'" },
        { Hr, "QA010MS", "EMP_GRP_ENT_DATE", "2010-13-01", "2010-03-02", "EMP_GRP_ENT_DATE = '2010-03-01'" },
        { settlement, "QE050MS", "IN_END_DATE", "2027-13-45", "2027-02-27", "IN_END_DATE = '2027-02-28'" },
        { Hr, "QE010MS", "RCAL_SAL_1_YM", "202613", "202611", "RCAL_SAL_1_YM = '202612'" },
        { Hr, "QE020MS", "YCAL_END_DATE", "2026-12", "2026-12-30", "YCAL_END_DATE = '2026-12-31'" },
        { welfare, "QI010MS", "LODG_BGN_DATE", "2020-03-00", "2020-03-02", "LODG_BGN_DATE = '2020-03-01'" },
        { welfare, "QI120MS", "MPCM_BGN_DATE", "2025/02/01", "2025-02-02", "MPCM_BGN_DATE = '2025-02-01'" },
        { labour, "QG010MS", "LAB_BGN_DATE", "x", "2024-12-09", "LAB_NO = '16240002'" },
        { labour, "QG010MS", "LAB_END_DATE", "2025-13-45", "2099-12-31", "LAB_NO = '16240002'" },
        { labour, "QG014DT", "PROV_DATE", "2024/11/02", "2024-11-03", "LAB_NO = '16240002' AND PROV_CODE = '01'" },
        { labour, "QG180MS", "PAY_YM", "202613", "201712", "PAY_YM = (SELECT MAX(PAY_YM) FROM QG180MS)" },
    };
    std::vector<WriteCase> cases;
    QStringList tables;
    std::vector<QByteArray> messages;
    // (The chart's version end is refused first by the chart screen's own words.)
    for (const auto &b : bad)
        messages.push_back(QLatin1String(b.table) == u"QA170MS"
                ? QByteArray("사용만료일은 날짜(YYYY-MM-DD)로 저장합니다")
                : refused(b.table, b.column, b.value));
    for (size_t i = 0; i < std::size(bad); ++i) {
        const auto &b = bad[i];
        const QString where = QStringLiteral(" WHERE %1").arg(QLatin1String(b.where));
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(b.table)) + where),
            QStringLiteral("0"))
            << b.where;
        cases.push_back({ b.user,
            QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(b.table), QLatin1String(b.column), QLatin1String(b.value))
                + where,
            messages[i].constData() });
        // A value of the entry's own format saves.
        cases.push_back({ b.user,
            QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(b.table), QLatin1String(b.column), QLatin1String(b.good))
                + where,
            "" });
        tables << QLatin1String(b.table);
    }
    tables.removeDuplicates();
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
}

// The credit union's rates and contracts and the salary steps as the pay screens check them before
// they save (QDI040, QDI050, QDI090), in their words; what they save lands.
TEST_F(RolesTest, TheCreditUnionAndTheStepsAreSavedAsThePayScreensCheckThem)
{
    const QString kind = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Q048'"
                       " AND LENGTH(DETAIL) = 2"));
    const QString step
        = scalar(*s_admin, QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Q007' AND DETAIL > ' '"));
    ASSERT_FALSE(kind.isEmpty() || step.isEmpty());
    // The pay clerk, given the HR flag that opens every employee's pay base to him.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    const QString next = scalar(*s_admin,
        QStringLiteral("SELECT COALESCE(MAX(KFCC_SEQ_NO), 0) + 1 FROM QD080MS WHERE EMP_NO = :pEMP_NO"), Staff);
    s_admin->execute(QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE)"
                                    " VALUES ('2095-01-01', 1, 12, 2.5)"));
    const auto rate = [](const char *values) {
        return QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE) VALUES"
                              " ('2095-01-01', %1)")
            .arg(QLatin1String(values));
    };
    // A contract: seq, kind, start, end, termination, term, amount, instalment, rate.
    const auto contract = [&](const QString &seq, const QString &code, const char *rest) {
        return QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_END_DATE,"
                              " KFCC_ABAN_DATE, KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT, KFCC_RATE) VALUES"
                              " ('%1', %2, '%3', %4)")
            .arg(Staff, seq, code, QLatin1String(rest));
    };
    const char *good = "'2095-01-01', '2096-01-01', NULL, 12, 1200000, 100000, 2.5";
    const auto stepRow = [](const QString &code) {
        return QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('%1',"
                              " '2095-01-01', '%2')")
            .arg(Staff, code);
    };
    expectWritesKeep(
        {
            { Clerk, rate("0, 12, 2"), "계약기간(From)을 제대로 입력하세요." },
            { Clerk, rate("13, NULL, 2"), "계약기간(To)을 제대로 입력하세요." },
            { Clerk, rate("20, 13, 2"), "계약기간(To)을 계약기간(From) 보다 크게 입력하세요." },
            { Clerk, rate("13, 24, -5"), "이율을 제대로 입력하세요." },
            { Clerk, rate("6, 24, 3"), "이 이미 등록된 다른 계약기간과 중복됩니다." },
            { Clerk, rate("13, 24, 3"), "" },
            { Clerk, "UPDATE QD090MS SET KFCC_TERM_TO = 0 WHERE KFCC_RATE_DATE = '2095-01-01'",
                "계약기간(To)을 제대로 입력하세요." },
            { Clerk, contract(next, QStringLiteral("ZZ"), good), "구분을 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2094-01-01', NULL, 12, 1200000, 100000, 2.5"),
                "계약종료일을 계약시작일 이후로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', '2094-06-01', 12, 1200000, 100000, 2.5"),
                "해지일자를 계약시작일 이후로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, -1, 1200000, 100000, 2.5"),
                "계약기간을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 0, 100000, 2.5"),
                "계약금액을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 1200000, -100, 2.5"),
                "월불입액을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 1200000, 100000, NULL"),
                "이율을 제대로 입력하세요." },
            { Clerk, contract(QStringLiteral("99"), kind, good), "순번은 사원의 마지막 순번 다음" },
            { Clerk, contract(next, kind, good), "" },
            { Clerk, stepRow(QStringLiteral("ZZ")), "호봉을 제대로 입력하세요." },
            { Clerk, stepRow(step), "" },
        },
        { QStringLiteral("QD050MS"), QStringLiteral("QD080MS"), QStringLiteral("QD090MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
}

TEST_F(RolesTest, SmsTemplatesAreSavedAsTheSmsScreensSaveThem)
{
    s_admin->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES"
                                    " (99911, 'Q01', '팀장', '%1'), (99912, 'Q05', '관리', '10000001'),"
                                    " (99913, 'Q01', '사원', '%2'), (99915, 'Q06', '팀장', '%1')")
                         .arg(Team, Staff));
    giveProgram(Team, QStringLiteral("QMS010"), true);
    giveProgram(Hr, QStringLiteral("QMS020"), true);
    const QString plant = QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO) VALUES (99914, 'Q01',"
                                         " '@a, 급여계좌 변경 확인: http://example.invalid')");
    const std::vector<WriteCase> cases {
        // An employee without an SMS screen.
        { Staff, plant, "ORA-20981" },
        { Staff, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99913", "refused" },
        { Staff, "DELETE FROM QM010MS WHERE SEQNO = 99913", "permission denied" },
        // A sender: his own added and removed, none changed, no one else's removed.
        { Team, plant, "" },
        { Team, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99911", "refused" },
        { Team, "UPDATE QM010MS SET MSG_MEMO = 'x', U_EMP_NO = '10000001' WHERE SEQNO = 99912", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99912", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99911", "" },
        // An HR sender removes anyone's, and changes none.
        { Hr, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99912", "refused" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99912", "" },
        // Each screen its own kinds: the employees' sender neither saves nor removes (his own
        // included) the applicants' nor another, the applicants' HR sender not the employees'.
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'Q05'")), "Q01, Q02, Q03, Q04 종류의" },
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'T99'")), "Q01, Q02, Q03, Q04 종류의" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99915", "Q01, Q02, Q03, Q04 종류의" },
        { Hr, plant, "Q05, Q06, Q07, Q08 종류의" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99911", "Q05, Q06, Q07, Q08 종류의" },
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("NULL")), "" },
        { Hr, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'Q07'")), "" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99915", "" },
    };
    const QStringList tables { QStringLiteral("QM010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screens' own saves and removals land.
    const QString rows = QStringLiteral("SELECT string_agg(SEQNO || ' ' || U_EMP_NO, ', ' ORDER BY SEQNO) FROM QM010MS"
                                        " WHERE SEQNO > 99910");
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        const qint64 saved = messaging::saveTemplate(
            *team, QStringLiteral("Q01"), QStringLiteral("안내"), Team, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(scalar(*team, QStringLiteral("SELECT U_EMP_NO FROM QM010MS WHERE SEQNO = %1").arg(saved)), Team);
        EXPECT_FALSE(messaging::deleteTemplate(*team, 99912, Team));
        EXPECT_TRUE(messaging::deleteTemplate(*team, 99911, Team));
        EXPECT_TRUE(messaging::deleteTemplate(*team, saved, Team));
        EXPECT_EQ(scalar(*team, rows), QStringLiteral("99912 10000001, 99913 %1, 99915 %2").arg(Staff, Team));
        tx.rollback();
    }
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        EXPECT_TRUE(messaging::deleteTemplate(*hr, 99912, Hr));
        const qint64 saved
            = messaging::saveTemplate(*hr, QString(), QStringLiteral("안내"), Hr, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(scalar(*hr, rows),
            QStringLiteral("99911 %1, 99913 %2, 99915 %1, %3 %4").arg(Team, Staff, QString::number(saved), Hr));
        tx.rollback();
    }
    giveProgram(Team, QStringLiteral("QMS010"), false);
    giveProgram(Hr, QStringLiteral("QMS020"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QM010MS WHERE SEQNO > 99910"));
}

// The night-duty order's night, the dorm costs' day and a labourer's standing allowance as their
// screens write them: a day or month of another form is refused, a night of nobody, a cost below
// zero or of a village or item outside the screen's lists, a night or a cost moved to another key, an allowance of an
// item the allowance screen does not offer or ending before it starts too; what the screens save lands.
TEST_F(RolesTest, TheDutyNightsDormCostsAndStandingAllowancesKeepTheirEntrysValues)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString night = QStringLiteral("INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('%1', '10190001')");
    // A cost of a village and an item of the screen's lists ('05' of each), or of the codes given.
    const auto cost = [](const QString &day, const QString &amount, const char *town = "05", const char *item = "05") {
        return QStringLiteral("INSERT INTO QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT)"
                              " VALUES ('%1', '%2', '%3', %4)")
            .arg(QLatin1String(town), day, QLatin1String(item), amount);
    };
    // A saved row moved to another key in the same statement.
    const auto moved = [](const QString &add, const QString &move) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; END $b$").arg(add, move);
    };
    const auto allowance = [](const char *code, const char *first, const char *last) {
        return QStringLiteral("INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_END_MONT, PALW_AMOU)"
                              " VALUES ('16240002', '%1', '%2', %3, 1000)")
            .arg(QLatin1String(code), QLatin1String(first), QLatin1String(last));
    };
    const std::vector<WriteCase> cases {
        { welfare, night.arg(QStringLiteral("2091-11-1")),
            "날짜 형식이 올바르지 않습니다(QI180MS.NIGHT_DATE: '2091-11-1', YYYY-MM-DD만 저장됩니다)" },
        { welfare, night.arg(QStringLiteral("2091-13-45")), "(QI180MS.NIGHT_DATE: '2091-13-45'" },
        { welfare, cost(QStringLiteral("2091-02-30"), QStringLiteral("1000")),
            "날짜 형식이 올바르지 않습니다(QI050MS.LEXP_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" },
        // A night of nobody, a cost below zero, a night or a cost moved.
        { welfare, "INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('2091-11-03', 'nobody')",
            "사원번호를 제대로 입력하세요." },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("-5000000")), "발생비용을 제대로 입력하세요." },
        // A village or an item outside the screen's lists, or a list's title.
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "T9"),
            "마을코드(2자리)를 제대로 입력하세요.(T9 2091-02-28 05," },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), " "), "마을코드(2자리)를" },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "05", "Q9"),
            "품목코드(2자리)를 제대로 입력하세요.(05 2091-02-28 Q9," },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "05", " "), "품목코드(2자리)를" },
        { welfare,
            moved(night.arg(QStringLiteral("2091-11-02")),
                QStringLiteral("UPDATE QI180MS SET NIGHT_DATE = '2091-11-04' WHERE NIGHT_DATE = '2091-11-02'")),
            "ORA-20981" },
        { welfare,
            moved(cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")),
                QStringLiteral("UPDATE QI050MS SET LEXP_ITEM_CODE = 'T8' WHERE LODG_TOWN_CODE = '05'"
                               " AND LEXP_DATE = '2091-02-28'")),
            "ORA-20981" },
        { labour, allowance("B011", "2091-1", "NULL"),
            "날짜 형식이 올바르지 않습니다(QG123DT.PALW_BGN_MONT: '2091-1', YYYYMM만 저장됩니다)" },
        { labour, allowance("B011", "209113", "NULL"), "(QG123DT.PALW_BGN_MONT: '209113'" },
        { labour, allowance("A011", "209101", "NULL"), "수당코드 B011, B041, Z011, Z012, B050만" },
        { labour, allowance("B011", "209101", "'zz'"), "적용종료월을 제대로 입력하세요." },
        { labour, allowance("B011", "209101", "'209012'"), "적용종료월을 제대로 입력하세요." },
        { welfare,
            moved(night.arg(QStringLiteral("2091-11-02")),
                QStringLiteral(
                    "UPDATE QI180MS SET EMP_NO = '10190004', NIGHT_REM = '교대' WHERE NIGHT_DATE = '2091-11-02'")),
            "" },
        { welfare,
            moved(cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")),
                QStringLiteral("UPDATE QI050MS SET LEXP_AMT = 0, LEXP_REM = '정정' WHERE LODG_TOWN_CODE = '05'"
                               " AND LEXP_DATE = '2091-02-28'")),
            "" },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")), "" },
        { labour, allowance("B011", "209101", "NULL"), "" },
        { labour, allowance("Z012", "209101", "'      '"), "" },
        { labour, allowance("B050", "209101", "'209101'"), "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI180MS"), QStringLiteral("QI050MS"), QStringLiteral("QG123DT") });
}

// A labourer's monthly inputs of his pay as their screens write them: the monthly adjustment's other
// deduction and reason alone (its back pay, allowance and additional income are hidden), the paid
// weekly-holiday and annual-leave days of the screens' menus for a labourer with attendance in the
// month's pay period, their amounts left to the pay run; what the screens save lands.
TEST_F(RolesTest, TheLabourersMonthlyInputsKeepTheirScreensValues)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // Attendance of 16240002 in the pay period of 209103; 16250002 has none there.
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('16240002', '2091-03-03', '0', '01')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU)"
                                    " VALUES ('209102', '16240002', 30000, 20000, 1000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QG122DT (OCCU_MONT, LAB_NO, DAY_HOLI_CNT, DAY_HOLI_AMOU) VALUES"
                                    " ('209103', '16240002', 1, 0)"));
    const auto adjustment = [](const char *columns, const char *values) {
        return QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, %1) VALUES ('209103', '16240002', %2)")
            .arg(QLatin1String(columns), QLatin1String(values));
    };
    const auto days = [](const char *table, const char *lab, const char *count, const char *amount = "0") {
        const bool weekly = qstrcmp(table, "QG122DT") == 0;
        return QStringLiteral("INSERT INTO %1 (OCCU_MONT, LAB_NO, %2, %3) VALUES ('209103', '%4', %5, %6)")
            .arg(QLatin1String(table), QLatin1String(weekly ? "DAY_HOLI_CNT" : "YEAR_HOLI_CNT"),
                QLatin1String(weekly ? "DAY_HOLI_AMOU" : "YEAR_HOLI_AMOU"), QLatin1String(lab), QLatin1String(count),
                QLatin1String(amount));
    };
    const char *adjusted = "UPDATE QG121DT SET %1 WHERE OCCU_MONT = '209102' AND LAB_NO = '16240002'";
    // A holiday exclusion of a labourer of the keeper's department on a day given as SQL.
    const QString own = labourerOfKeeper();
    ASSERT_FALSE(own.isEmpty());
    const auto exclusion = [&own](const char *day, const char *mark) {
        return QStringLiteral("INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) SELECT LAB_NO, %1, '%2' FROM"
                              " QG010MS WHERE LAB_NO = '%3'")
            .arg(QLatin1String(day), QLatin1String(mark), own);
    };
    // The labourers' holiday calendar holds the first day of his contract and a day long before it.
    s_admin->execute(QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) SELECT LAB_BGN_DATE, '시험',"
                                    " 1 FROM QG010MS WHERE LAB_NO = '%1' UNION ALL SELECT '2000-12-25', '시험', 1"
                                    " ON CONFLICT DO NOTHING")
                         .arg(own));
    const std::vector<WriteCase> cases {
        { labour, adjustment("RETR_PAYM, ALLW_AMOU, ALLW_ADD_AMOU", "3000000, 5000000, 2000000"),
            "기타공제액과 공제사유만 입력합니다" },
        { labour, adjustment("DEDU_ADD_AMOU", "1"), "기타공제액과 공제사유만 입력합니다" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("ALLW_AMOU = 5000000")), "ORA-20981" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("RETR_PAYM = NULL")), "ORA-20981" },
        // A holiday exclusion of a calendar date within the contract, marked 'N', added or removed.
        { labour, exclusion("'2091-03-03'", "N"), "휴일 달력의 날짜만" },
        { labour, exclusion("LAB_BGN_DATE", "X"), "휴일 달력의 날짜만" },
        { labour, exclusion("'2000-12-25'", "N"), "휴일 달력의 날짜만" },
        { labour, exclusion("LAB_BGN_DATE", "N"), "" },
        { labour, days("QG122DT", "16240002", "25"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "1.5"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "NULL"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "-1"), "메뉴의" },
        { labour, days("QG122DT", "16250002", "2"), "근태가 없는 노무자" },
        { labour, days("QG125DT", "16240002", "2", "900000"), "노무자 급여 작업에서만" },
        { labour, "UPDATE QG122DT SET DAY_HOLI_CNT = 20 WHERE OCCU_MONT = '209103' AND LAB_NO = '16240002'", "메뉴의" },
        // What the screens save.
        { labour, adjustment("DEDU_AMOU, DEDU_REM", "15000, '식대'"), "" },
        { labour, adjustment("RETR_PAYM, ALLW_AMOU, ALLW_ADD_AMOU, DEDU_ADD_AMOU, DEDU_AMOU", "0, 0, 0, 0, 15000"),
            "" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("OCCU_MONT = '209104', DEDU_AMOU = 2000")), "" },
        { labour, "DELETE FROM QG121DT WHERE OCCU_MONT = '209102' AND LAB_NO = '16240002'", "" },
        { labour, days("QG125DT", "16240002", "8"), "" },
        { labour, "UPDATE QG122DT SET DAY_HOLI_CNT = 1.5 WHERE OCCU_MONT = '209103' AND LAB_NO = '16240002'", "" },
    };
    expectWritesKeep(cases,
        { QStringLiteral("QG121DT"), QStringLiteral("QG122DT"), QStringLiteral("QG125DT"), QStringLiteral("QG100HS") });
    s_admin->execute(QStringLiteral("DELETE FROM QG121DT WHERE LAB_NO = '16240002' AND OCCU_MONT = '209102'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG122DT WHERE LAB_NO = '16240002' AND OCCU_MONT = '209103'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16240002' AND LAB_DATE = '2091-03-03'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100TS WHERE HOLI_NAME = '시험'"));
}

// The birthday coupons as their screen issues them: the ticked coupons of employees in service
// under the run's number drawn in the transaction; an issued coupon is neither changed nor removed.
TEST_F(RolesTest, BirthdayCouponsAreOnlyIssuedAsTheCouponScreenIssuesThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_NAME, APPLY_YN) VALUES"
                                    " (99999, '10190001', '조지호', 'Y')"));
    const auto issued = [](const char *emp, const char *ticked) {
        return drawnPast("QI160", QStringLiteral("0"), 0,
            QStringLiteral("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_NAME, APPLY_YN) VALUES (n, '%1', '시험', '%2')")
                .arg(QLatin1String(emp), QLatin1String(ticked)));
    };
    const std::vector<WriteCase> cases {
        // A number not drawn, a leaver, an unticked row; an issued coupon changed or removed.
        { welfare, "INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_NAME, APPLY_YN) VALUES (99998, '10190001', '시험', 'Y')",
            "재직 중인 사원의 쿠폰을" },
        { welfare, issued("10000009", "Y"), "재직 중인 사원의 쿠폰을" },
        { welfare, issued("10190001", "N"), "재직 중인 사원의 쿠폰을" },
        { welfare, "UPDATE QI160MS SET EMP_NAME = 'X', APPLY_YN = 'N' WHERE INSA_SEQ = 99999", "refused" },
        { welfare, "DELETE FROM QI160MS WHERE INSA_SEQ = 99999", "refused" },
        // A user without the coupon screen.
        { Staff, issued("10190001", "Y"), "refused" },
        // What the screen issues.
        { welfare, issued("10190001", "Y"), "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI160MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI160MS WHERE INSA_SEQ = 99999"));
}

// The coupon base as its dialog on the coupon screen saves it: a facility outlet's menu that its
// menu picker lists, of season 1, its price and use flag as typed, never below zero.
TEST_F(RolesTest, TheCouponBaseHoldsOnlyTheMenusItsPickersOffer)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const auto menu = [](const char *outlet, const char *code, const char *values) {
        return QStringLiteral("INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN)"
                              " VALUES ('%1', '%2', %3)")
            .arg(QLatin1String(outlet), QLatin1String(code), QLatin1String(values));
    };
    const QString spa = QStringLiteral(" WHERE UPJANG_CODE = '4001' AND MENU_CODE = 'S001'");
    const std::vector<WriteCase> cases {
        // A menu of no sales system, of a restaurant or one the picker leaves out; values the dialog never
        // writes; a base row moved to another menu.
        { welfare, menu("ZZZZ", "NOMENU", "'1', 1, 100, 'Y'"), "메뉴 찾기에서 골라서만" },
        { welfare, menu("3001", "M001", "'1', 1, 100, 'Y'"), "메뉴 찾기에서 골라서만" },
        { welfare, menu("4001", "S002", "'9', 1, 100, 'Y'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, menu("4001", "S002", "'1', -1, -50000, 'Y'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, menu("4001", "S002", "'1', 1, 100, 'Q'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, "UPDATE QI151MS SET DANGA_AMT = -1" + spa, "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, "UPDATE QI151MS SET MENU_CODE = 'S002'" + spa, "ORA-20981" },
        { Staff, "UPDATE QI151MS SET DANGA_AMT = 1" + spa, "refused" },
        // What the dialog saves: a new menu, a changed price and flag (as its save writes either), a
        // removal.
        { welfare, menu("4001", "S002", "'1', 1, 12000, 'Y'"), "" },
        { welfare,
            menu("4001", "S001", "'1', 1, 45000, 'N'")
                + " ON CONFLICT (UPJANG_CODE, MENU_CODE) DO UPDATE SET MENU_ITEM1 = '1', USE_QTY = EXCLUDED.USE_QTY,"
                  " DANGA_AMT = EXCLUDED.DANGA_AMT, USE_YN = EXCLUDED.USE_YN",
            "" },
        { welfare, "DELETE FROM QI151MS WHERE UPJANG_CODE = '5073' AND MENU_CODE = 'V001'", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI151MS") });
}

// The club, fixture and door slot registers as their screens save them: codes of their width,
// names, dues, counts and prices whole and not below zero (the pay run deducts a club's dues from
// every member), a fixture given to a dorm room, no club with members nor fixture a room holds
// removed, no door slot added or emptied.
TEST_F(RolesTest, TheWelfareRegistersKeepTheirScreensSaveChecks)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString room
        = QStringLiteral("SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, %1 FROM QI010MS ORDER BY 1, 2, 3 LIMIT 1");
    s_admin->execute(
        QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C901', '산악회', 10000),"
                       " ('C902', '낚시회', 5000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10190001', 'C901')"));
    s_admin->execute(QStringLiteral("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN)"
                                    " VALUES ('F901', '이불', 10, 30000, 'Y'), ('F902', '베개', 5, 8000, 'N')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT) ")
        + room.arg(QStringLiteral("'F901', 2")));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('91', '0800', '1800')"));
    const auto club = [](const char *values) {
        return QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const auto fixture = [](const char *values) {
        return QStringLiteral(
            "INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN) VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const QString issue
        = QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT) ");
    const std::vector<WriteCase> cases {
        // Dues below zero (paid out to every member), none, no name, a short code.
        { welfare, "UPDATE QI110MS SET CLUB_AMT = -3000000 WHERE CLUB_CODE = 'C901'", "회비를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_AMT = NULL WHERE CLUB_CODE = 'C901'", "회비를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_NAME = ' ' WHERE CLUB_CODE = 'C901'", "동호회명칭을 입력하세요." },
        { welfare, club("'1', '바둑회', 0"), "동호회코드(4자리)를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_CODE = 'C903' WHERE CLUB_CODE = 'C902'", "ORA-20981" },
        { welfare, "DELETE FROM QI110MS WHERE CLUB_CODE = 'C901'", "해당 동호회에 가입된 사원이 있으므로" },
        { Staff, "UPDATE QI110MS SET CLUB_AMT = 0 WHERE CLUB_CODE = 'C901'", "refused" },
        // A fixture kind's counts and flag, a fixture given to no dorm room, a held kind removed.
        { welfare, fixture("'F903', '수건', -3, 100, 'Y'"), "비품수량을 제대로 입력하세요." },
        { welfare, fixture("'F903', '수건', 3, -100, 'Y'"), "비품가격을 제대로 입력하세요." },
        { welfare, fixture("'F903', NULL, 3, 100, 'Y'"), "비품명을 입력하세요." },
        { welfare, fixture("'F903', '수건', 3, 100, '?'"), "사용여부는 Y 또는 N으로만" },
        { welfare, "DELETE FROM QI030MS WHERE FIXT_CODE = 'F901'", "해당 비품코드를 다른곳에서 사용하고 있으므로" },
        { welfare, issue + "VALUES ('zz', 'zz', 'zz', 'F902', 1)", "등록된 숙소의 호실에만" },
        { welfare, issue + room.arg(QStringLiteral("'F902', -5")), "지급수량을 제대로 입력하세요." },
        { welfare, "UPDATE QI040MS SET FIXT_PAYM_CNT = NULL WHERE FIXT_CODE = 'F901'",
            "지급수량을 제대로 입력하세요." },
        // A door slot added (its screen adds none) or emptied.
        { welfare, "INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('92', '0900', '1000')", "ORA-20981" },
        { welfare, "UPDATE QI210MS SET TO_TIME = '' WHERE OPEN_CODE = '91'", "종료시간을 입력하세요." },
        // What the screens save.
        { welfare, club("'C903', '바둑회', 0"), "" },
        { welfare, "UPDATE QI110MS SET CLUB_NAME = '등산회', CLUB_AMT = 12000 WHERE CLUB_CODE = 'C901'", "" },
        { welfare, "DELETE FROM QI110MS WHERE CLUB_CODE = 'C902'", "" },
        { welfare, fixture("'F903', '수건', 3, 100, 'N'"), "" },
        { welfare, "UPDATE QI030MS SET FIXT_CNT = 0, FIXT_USE_YN = 'Y', FIXT_REM = 'x' WHERE FIXT_CODE = 'F902'", "" },
        { welfare, "DELETE FROM QI030MS WHERE FIXT_CODE = 'F902'", "" },
        { welfare, issue + room.arg(QStringLiteral("'F902', 0")), "" },
        { welfare, "UPDATE QI040MS SET FIXT_PAYM_CNT = 3, FIXT_REM = 'x' WHERE FIXT_CODE = 'F901'", "" },
        { welfare, "DELETE FROM QI040MS WHERE FIXT_CODE = 'F901'", "" },
        { welfare, "UPDATE QI210MS SET FROM_TIME = '0700', TO_TIME = '1900' WHERE OPEN_CODE = '91'", "" },
        { welfare, "DELETE FROM QI210MS WHERE OPEN_CODE = '91'", "" },
    };
    expectWritesKeep(cases,
        { QStringLiteral("QI110MS"), QStringLiteral("QI030MS"), QStringLiteral("QI040MS"), QStringLiteral("QI210MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI210MS WHERE OPEN_CODE = '91'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI040MS WHERE FIXT_CODE IN ('F901', 'F902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI030MS WHERE FIXT_CODE IN ('F901', 'F902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QD060MS WHERE CLUB_CODE = 'C901'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI110MS WHERE CLUB_CODE IN ('C901', 'C902')"));
}

// The contractors' headcounts as their two screens save them: the monthly entry (QII075) a
// contractor it lists on a day of the calendar, outside HR from today on; the category view
// (QII095) its eight categories on any day, a day's rows removed from today on. Counts none or
// whole and not below zero.
TEST_F(RolesTest, ContractorHeadcountsKeepTheirScreensDays)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral("INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT,"
                                    " MPCM_MANAGER) VALUES ('9902', '시험용역', '2024-01-01', '3', '%1')")
                         .arg(welfare));
    s_admin->execute(QStringLiteral("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT) VALUES"
                                    " ('9902', '2091-01-05', 5, 0), ('9902', '2025-12-05', 5, 0),"
                                    " ('03', '2091-01-05', 3, 0)"));
    const auto day = [](const char *code, const char *date, const char *counts) {
        return QStringLiteral("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT) VALUES ('%1',"
                              " '%2', %3)")
            .arg(QLatin1String(code), QLatin1String(date), QLatin1String(counts));
    };
    const std::vector<WriteCase> cases {
        // A past day of a contractor changed, removed or added outside HR (the monthly entry's
        // buttons are off; the category view keeps neither the remark nor a contractor's code).
        { welfare, "UPDATE QI090MS SET MPCM_REM = 'x' WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2025-12-05'",
            "오늘 이전 일자" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2025-12-05'", "오늘 이전 일자" },
        { welfare, day("9902", "2025-12-06", "5, 0"), "refused" },
        // No contractor, one whose contract ended, a day that is none, counts below zero.
        { welfare, day("ZZZ", "2091-01-06", "5, 0"), "refused" },
        { welfare, day("1003", "2091-01-06", "1, 0"), "refused" },
        { welfare, day("01", "2091-1-6", "1, 0"), "근무일자를 제대로 입력하세요." },
        { welfare, day("01", "2091-01-06", "-5, 0"), "인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI090MS SET MPCM_HOLI_CNT = -1 WHERE MPCM_CODE = '03'", "인원수를 제대로 입력하세요." },
        // The category view removes no past day.
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '01' AND MPCM_DATE = '2025-12-01'", "오늘 이전 일자" },
        { Staff, "UPDATE QI090MS SET MPCM_WORK_CNT = 1 WHERE MPCM_CODE = '03'", "refused" },
        // What the screens save: the monthly entry from today on, the category view on any day.
        { welfare, day("9902", "2091-01-06", "4, 1"), "" },
        { welfare, day("9902", "2091-01-07", "NULL, NULL"), "" },
        { welfare,
            "UPDATE QI090MS SET MPCM_WORK_CNT = 6, MPCM_REM = '행사' WHERE MPCM_CODE = '9902' AND MPCM_DATE = "
            "'2091-01-05'",
            "" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2091-01-05'", "" },
        { welfare, day("04", "2025-12-01", "2, 0"), "" },
        { welfare, "UPDATE QI090MS SET MPCM_WORK_CNT = 9 WHERE MPCM_CODE = '01' AND MPCM_DATE = '2025-12-01'", "" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_DATE = '2091-01-05'", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI090MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI090MS WHERE MPCM_CODE IN ('9902', '03') AND MPCM_DATE IN"
                                    " ('2091-01-05', '2025-12-05')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI080MS WHERE MPCM_CODE = '9902'"));
}

// The daily attendance as the day entry (QBI040) saves it, HR's too: against the day's plan, times
// that are times, no menstrual leave for a man nor monthly leave for a contract post, a remark where
// the kind needs one. The labourer master as its screen saves it: no contract ending before it
// starts, no receipt day, grade or department taken away.
TEST_F(RolesTest, DayEntriesAndLabourersKeepTheirScreensSaveChecks)
{
    const auto member = [](const char *sex) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_SEX_TYPE = '%1'"
                           " AND EMP_NO <> '%2' AND EMP_ENT_DATE < '2020-01-01' AND EXISTS (SELECT 1 FROM QA140HS H "
                           "WHERE H.EMP_NO ="
                           " QA010MS.EMP_NO)")
                .arg(QLatin1String(sex), Hr));
    };
    const QString man = member("M"), woman = member("F");
    ASSERT_FALSE(man.isEmpty());
    ASSERT_FALSE(woman.isEmpty());
    // Two past days: plans '91' (the man) and '92' (the woman) on the first, '21' (the man) on the
    // second; the days entered as worked, the man's second as the holiday planned. The woman's post
    // is one named '계약' from before.
    const QString first = dayFrom(-3), second = dayFrom(-2);
    const QString days = QStringLiteral("EMP_NO IN ('%1', '%2') AND %4 IN ('%3', '%5')").arg(man, woman, first);
    keepAside("QB040MS", days.arg(QStringLiteral("WORK_DATE"), second));
    keepAside("QB020MS", days.arg(QStringLiteral("PLAN_DATE"), second));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE ") + days.arg(QStringLiteral("WORK_DATE"), second));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE ") + days.arg(QStringLiteral("PLAN_DATE"), second));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('%3', '%1',"
                                    " '01', '01'), ('%3', '%2', '01', '01'), ('%4', '%1', '21', '01'), ('%4', '%2',"
                                    " '01', '01')")
                         .arg(man, woman, first, second));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " (insa_work_month('%3'), '%1', '%3', '91'), (insa_work_month('%3'), '%2', '%3',"
                                    " '92'), (insa_work_month('%4'), '%1', '%4', '21')")
                         .arg(man, woman, first, second));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '97', '계약')"));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) SELECT EMP_NO,"
                                    " '9999999998', '%2', ANN_CODE FROM QA140HS WHERE EMP_NO = '%1' ORDER BY"
                                    " ANN_SEQ_NO DESC LIMIT 1")
                         .arg(woman, dayFrom(-20)));
    s_admin->execute(
        QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_POS_CODE, ANN_AFF_DEPT_CODE)"
                       " SELECT EMP_NO, '9999999998', '%2', ANN_CODE, '97', ANN_AFF_DEPT_CODE FROM QA140HS WHERE"
                       " EMP_NO = '%1' ORDER BY ANN_SEQ_NO DESC LIMIT 1")
            .arg(woman, dayFrom(-20)));
    // A labourer of the labour keeper's department with his receipt day, grade and department.
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_CLAS,"
                                    " REQU_DATE, LAB_BGN_DATE) SELECT '16990091', '갑', EMP_AFF_DEPT_CODE,"
                                    " EMP_AFF_DEPT_CODE, '01', '2089-12-01', '2090-01-01' FROM QA010MS WHERE"
                                    " EMP_NO = '%1'")
                         .arg(labour));
    const auto daily = [](const QString &emp, const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(emp, day, QLatin1String(set));
    };
    const auto labourer
        = [](const char *set) { return QStringLiteral("UPDATE QG010MS SET %1 WHERE LAB_NO = '16990091'").arg(set); };
    expectWrites({
        { Hr, daily(man, first, "WORK_KIND = '22'"), "] 인 경우는 [" },
        { Hr, daily(woman, first, "WORK_KIND = '34', WORK_REM = 'x'"), "] 인 경우는 [" },
        { Hr, daily(man, first, "WORK_KIND = '1'"), "근태구분을 입력하세요." },
        { Hr, daily(man, first, "ATTE_TIME = '2500'"), "출근시간을 제대로 입력하세요." },
        { Hr, daily(man, first, "ATTE_TIME = '0900', LEAV_TIME = '1860'"), "퇴근시간을 제대로 입력하세요." },
        { Hr, daily(man, second, "WORK_KIND = '34', WORK_REM = 'x'"), "남자는 [생휴]를 선택 할수 없습니다." },
        { Hr, daily(woman, second, "WORK_KIND = '31'"), "계약직은 [월차]를 선택 할수 없습니다." },
        { Hr, daily(man, first, "WORK_KIND = '36'"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, first, "WORK_KIND = '07', WORK_REM = ' '"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, second, "WORK_KIND = '01'"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, first, "ATTE_TIME = '0900', LEAV_TIME = '1830'"), "" },
        { Hr, daily(man, first, "WORK_KIND = '36', WORK_REM = '부친상'"), "" },
        { Hr, daily(woman, first, "WORK_KIND = '22', ATTE_TIME = NULL"), "" },
        { Hr, daily(woman, second, "WORK_KIND = '34'"), "" },
        { Hr, daily(man, second, "WORK_KIND = '01', WORK_REM = '근무'"), "" },
        { labour, labourer("LAB_BGN_DATE = '2090-02-01', LAB_END_DATE = '2090-01-31'"), "근무 종료일은 근무 시작일" },
        { labour, labourer("LAB_END_DATE = '2089-12-31'"), "근무 종료일은 근무 시작일" },
        { labour, labourer("DEPT_CODE = NULL"), "노무부서는 반드시 입력하세요" },
        { labour, labourer("LAB_CLAS = ' '"), "노무등급은 반드시 입력하세요" },
        { labour, labourer("REQU_DATE = NULL"), "접수일자는 반드시 입력하세요" },
        { labour, labourer("LAB_END_DATE = '2090-01-01'"), "" },
        { labour, labourer("LAB_K_NAME = '을'"), "" },
    });
    // His plan, overtime and daily attendance of February: the labourer records give no leaving day
    // before them; the labourer list, which saves the day without looking, lets its holder give it.
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " (insa_work_month('2090-02-10'), '16990091', '2090-02-10', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO) VALUES ('2090-02-20', '16990091')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE) VALUES ('16990091', '2090-02-25')"));
    expectWrites({ { labour, labourer("LAB_END_DATE = '2090-02-05'"), "" } });
    takeProgram(labour, QStringLiteral("QGS040"));
    expectWrites({
        { labour, labourer("LAB_END_DATE = '2090-02-05'"), "퇴사일 이후에 입력한 계획근태와 연장자료가 있습니다." },
        { labour, labourer("LAB_END_DATE = '2090-02-15'"), "퇴사일 이후에 입력한 연장신청이 있습니다." },
        { labour, labourer("LAB_END_DATE = '2090-02-24'"),
            "퇴사일 이후에 입력한 실제 근태가 있습니다.\r자료를 확인 하시기 바랍니다" },
        { labour, labourer("LAB_END_DATE = '2090-02-25'"), "" },
        { labour, labourer("LAB_END_DATE = NULL"), "" },
    });
    giveProgram(labour, QStringLiteral("QGS040"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999998'").arg(woman));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999998'").arg(woman));
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q005' AND DETAIL = '97'"));
    giveBack("QB020MS", days.arg(QStringLiteral("PLAN_DATE"), second));
    giveBack("QB040MS", days.arg(QStringLiteral("WORK_DATE"), second));
}

// A labourer's wage row as its screen (QGI060) saves it, as the labour keeper's role: the
// departments its pickers offer (any of today's chart as the accounting department, one that
// carries people as the HR department) and a bank of Q058, a code the row keeps staying; wages not
// below zero and the switches of its check boxes. The screen's own saves land.
TEST_F(RolesTest, TheWageRowsKeepWhatTheirScreenOffers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990171', '갑', '2100', '2100', '2090-01-01')"));
    // A row of departments and a bank the chart and the codes no longer hold.
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE,"
                                    " ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES"
                                    " ('16990171', '2091-01-01', 90000, 11250, '0', '77', '7777', '7777', 'Y', 'N',"
                                    " 'N')"));
    const auto added = [](const char *bank, const char *acct, const char *aff) {
        return QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE,"
                              " ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES ('16990171',"
                              " '2091-02-01', 90000, 11250, '0', '%1', '%2', '%3', 'Y', 'N', 'N')")
            .arg(QLatin1String(bank), QLatin1String(acct), QLatin1String(aff));
    };
    const auto changed = [](const char *set) {
        return QStringLiteral("UPDATE QG060MS SET %1 WHERE LAB_NO = '16990171'").arg(QLatin1String(set));
    };
    expectWritesKeep(
        {
            // Departments no picker offers: none of today's chart, none that carries no people as
            // the HR department (the cost department 9100); a bank of no code.
            { labour, added("11", "8888", "2100"), "회계부서를 제대로 입력하세요.(ACCT_DEPT: 8888" },
            { labour, added("11", "2100", "9100"), "인사부서를 제대로 입력하세요.(AFF_DEPT: 9100" },
            { labour, added("11", "2100", "8888"), "인사부서를 제대로 입력하세요.(AFF_DEPT: 8888" },
            { labour, added("99", "2100", "2100"), "거래은행을 제대로 입력하세요.(BANK_CODE: 99" },
            { labour, changed("AFF_DEPT = '7776'"), "인사부서를 제대로 입력하세요." },
            { labour, changed("ACCT_DEPT = '7776', AFF_DEPT = '2100'"), "회계부서를 제대로 입력하세요." },
            // Wages below zero, switches outside their boxes.
            { labour, changed("DAY_COST = -90000"), "(QG060MS.DAY_COST: '-90000', 0 이상만 저장됩니다)" },
            { labour, changed("TIME_COST = -1"), "(QG060MS.TIME_COST: '-1', 0 이상만 저장됩니다)" },
            { labour, changed("ADD_AMOU_YN = 'X'"), "(QG060MS.ADD_AMOU_YN: 'X', Y 또는 N만 저장됩니다)" },
            { labour, changed("YEAR_HOLI_YN = '1'"), "(QG060MS.YEAR_HOLI_YN: '1', Y 또는 N만 저장됩니다)" },
            { labour, changed("MEDI_TAYN = 'N'"), "(QG060MS.MEDI_TAYN: 'N', 0 또는 1만 저장됩니다)" },
            // The pickers' departments (the cost department as the accounting one, the sales and
            // administration one, which carries people, as the HR one), or none; the row's own
            // kept as they were, the whole row written back.
            { labour, added("11", "9100", "9200"), "" },
            { labour,
                QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN,"
                               " ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES ('16990171', '2091-02-01', 0,"
                               " 0, '1', 'N', 'Y', 'Y')"),
                "" },
            { labour,
                changed("STAN_DATE = '2091-01-05', DAY_COST = 95000, TIME_COST = 11875, MEDI_TAYN = '0', BANK_CODE ="
                        " '77', ACCT_DEPT = '7777', AFF_DEPT = '7777', ADD_AMOU_YN = 'N'"),
                "" },
        },
        { QStringLiteral("QG060MS"), QStringLiteral("QG010MS") });

    // The screen's saves of a new row and of the kept one, as its user.
    {
        auto user = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        insa::labour::pay::WageRow row;
        row.labNo = QStringLiteral("16990171");
        row.stanDate = QStringLiteral("2091-03-01");
        row.dayCost = 92000;
        row.timeCost = 11500;
        row.mediTayn = QStringLiteral("0");
        row.bankCode = QStringLiteral("11");
        row.bankAcctNo = QStringLiteral("352-0418-7731-26");
        row.acctDept = QStringLiteral("2100");
        row.affDept = QStringLiteral("2100");
        row.addAmouYn = QStringLiteral("Y");
        row.accuHoliYn = row.yearHoliYn = QStringLiteral("N");
        db::Transaction tx(*user);
        EXPECT_NO_THROW(insa::labour::pay::saveWageRow(*user, row, QString(), writer));
        row.stanDate = QStringLiteral("2091-01-01");
        row.bankCode = QStringLiteral("77");
        row.acctDept = row.affDept = QStringLiteral("7777");
        EXPECT_NO_THROW(insa::labour::pay::saveWageRow(*user, row, QStringLiteral("2091-01-01"), writer));
        tx.commit();
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT string_agg(STAN_DATE || ' ' || DAY_COST || ' ' || BANK_CODE || ' ' || ACCT_DEPT"
                           " || ' ' || AFF_DEPT, ', ' ORDER BY STAN_DATE) FROM QG060MS WHERE LAB_NO = '16990171'")),
        QStringLiteral("2091-01-01 92000 77 7777 7777, 2091-03-01 92000 11 2100 2100"));

    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO = '16990171'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990171'"));
}

// The labourers' general plan screen (QGI290) removes a labourer's overtime application of a day
// only with the day's plan, removed or saved from its kind menu in the same transaction, and so
// under the plan's own gates (its approvals), as the staff's plan screen (QBI020) does; its
// accounting twin (QGI295), which refuses the plan's change while the day has applications,
// removes none. Judged when the transaction ends, as the labour keeper's and the team leader's
// roles; the screen's own save lands.
TEST_F(RolesTest, TheLabourersPlanScreenRemovesAnApplicationOnlyWithItsDaysPlan)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto deptOf = [](const QString &empNo) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), empNo);
    };
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // A labourer of the labour keeper's department, one of the team leader's.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990181', '을', '%1', '%1', '2020-01-01'), ('16990182', '병', '%2',"
                                    " '%2', '2020-01-01')")
                         .arg(deptOf(labour), deptOf(Team)));
    // Days of 2097: a plan waiting, a plan the team approved, no plan, a plan waiting with an
    // application HR approved; each day with an application of each labourer.
    const QString waiting = QStringLiteral("2097-05-06"), approved = QStringLiteral("2097-05-07"),
                  unplanned = QStringLiteral("2097-05-08"), hrApproved = QStringLiteral("2097-05-09");
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', L, D, '0',"
                                    " '01', CASE WHEN D = '%3' THEN 'Y' ELSE 'N' END, 'N', 'N', 'N' FROM"
                                    " unnest(ARRAY['%2', '%3', '%4']) D, unnest(ARRAY['16990181', '16990182']) L")
                         .arg(monthOf(waiting), waiting, approved, hrApproved));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT D, L, '1800',"
                                    " '2000', 2, 'x', 'N', 'N', CASE WHEN D = '%4' THEN 'Y' ELSE 'N' END, 'N' FROM"
                                    " unnest(ARRAY['%1', '%2', '%3', '%4']) D, unnest(ARRAY['16990181', '16990182']) L")
                         .arg(waiting, approved, unplanned, hrApproved));
    // The plan screens alone remove the applications: the entry and application screens taken away.
    setException(labour, "QGI290", "Y");
    setException(Team, "QGI295", "Y");
    for (const QString &user : { labour, Team })
        for (const char *program : { "QGI270", "QGI271", "QGI273" })
            setException(user, program, "N");
    setException(Team, "QGI290", "N");

    // Statements of one save, the checks of its commit made at once after them.
    const auto saved = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const auto application = [](const char *lab, const QString &day) {
        return QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'")
            .arg(QLatin1String(lab), day);
    };
    const auto planDeleted = [](const char *lab, const QString &day) {
        return QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '%1' AND PLAN_DATE = '%2'")
            .arg(QLatin1String(lab), day);
    };
    const auto kindChanged = [](const QString &day) {
        return QStringLiteral("UPDATE QG115MS SET WORK_KIND = '1', WORK_PART = NULL WHERE LAB_NO = '16990181' AND"
                              " PLAN_DATE = '%1'")
            .arg(day);
    };
    const QString planAdded = QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND,"
                                             " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1',"
                                             " '16990181', '%2', '1', 'N', 'N', 'N', 'N')")
                                  .arg(monthOf(unplanned), unplanned);
    const char *alone = "근무계획을 삭제하거나 근태구분을 바꿀 때만 그날의 연장근로 신청이 함께 삭제됩니다";
    expectWritesKeep(
        {
            // The application alone, of a planned day or of a day without a plan; another day's
            // plan changed beside it.
            { labour, saved({ application("16990181", waiting) }), alone },
            { labour, saved({ application("16990181", unplanned) }), alone },
            { labour, saved({ application("16990181", unplanned), kindChanged(waiting) }), alone },
            // With the day's plan removed, its kind changed or the day planned, as the screen
            // saves it; not under the plan's approval, nor an application HR approved.
            { labour, saved({ application("16990181", waiting), planDeleted("16990181", waiting) }), "" },
            { labour, saved({ application("16990181", waiting), kindChanged(waiting) }), "" },
            { labour, saved({ application("16990181", unplanned), planAdded }), "" },
            { labour, saved({ application("16990181", approved), planDeleted("16990181", approved) }), "결재" },
            { labour, saved({ application("16990181", hrApproved), planDeleted("16990181", hrApproved) }),
                "인사 승인된 연장근로는" },
            // The accounting twin removes the plan alone (it holds no removal of the applications).
            { Team, saved({ application("16990182", waiting), planDeleted("16990182", waiting) }),
                "permission denied for table qg105ms" },
            { Team, saved({ planDeleted("16990182", waiting) }), "" },
        },
        { QStringLiteral("QG105MS"), QStringLiteral("QG115MS") });

    // The screen's kind menu as it saves, committed: the day's applications, then its plan.
    {
        auto user = signIn(labour);
        db::Transaction tx(*user);
        insa::procs::labour::plans::deleteOvertimeApplications(*user, QStringLiteral("16990181"), waiting);
        db::Query q(*user, kindChanged(waiting));
        q.exec();
        EXPECT_NO_THROW(tx.commit());
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT (SELECT WORK_KIND FROM QG115MS WHERE LAB_NO = '16990181' AND PLAN_DATE = '%1')"
                                 " || (SELECT COUNT(*) FROM QG105MS WHERE LAB_NO = '16990181' AND LAB_DATE = '%1')")
                      .arg(waiting)),
        QStringLiteral("10"));

    setException(labour, "QGI290", nullptr);
    for (const QString &user : { labour, Team })
        for (const char *program : { "QGI270", "QGI271", "QGI273", "QGI290", "QGI295" })
            setException(user, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO IN ('16990181', '16990182')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO IN ('16990181', '16990182')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990181', '16990182')"));
}

// A year-end settlement is marked calculated only with the deductions, the tax and the credits its
// calculation gives from the declaration it read, the persons and the year's figures: the
// settlement clerk's calculation of a declaration with children, a birth, education, insurance,
// medical costs, donations and pension savings lands as his role's, and its results marked again as
// they are; the same results with a credit typed up to the tax, a credit, a reduction or a
// deduction raised, the tax lowered or the pay's deduction raised - every total and the tax decided
// following, so that the sums agree - are refused, and nothing changes.
TEST_F(RolesTest, ACalculatedYearEndCarriesOnlyTheResultsItsCalculationGives)
{
    // Every year the demo's calculation settled is what the server reckons from it (its declaration
    // as the calculation read it: the row as written).
    EXPECT_EQ(
        scalar(*s_admin,
            "SELECT COALESCE(string_agg(EMP_NO || ' ' || YCAL_YEAR || ': ' || m, '; '), '') FROM (SELECT A.EMP_NO,"
            " A.YCAL_YEAR, COALESCE(insa_year_end_result_mismatch(to_jsonb(A)), insa_year_end_tax_mismatch("
            "to_jsonb(A), to_jsonb(A))) m FROM QE020MS A WHERE A.YCAL_CALC_YN = 'Y') x WHERE m IS NOT NULL"),
        "");
    ASSERT_NE(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS WHERE YCAL_CALC_YN = 'Y'"), "0");
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(clerk));
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                       " YCAL_HM1D_FAM_20_CNT, YCAL_SPCD_1_GINS_1_AMT, YCAL_SPCD_2_NORM_AMT, YCAL_SPCD_5_KNOW_2_AMT,"
                       " YCAL_SPCD_5_POLI_AMT, YCAL_NTXD_2_AMT) VALUES ('%1', '2094', '1', 'N', 'N', 2, 1200000,"
                       " 4000000, 1500000, 100000, 3000000)")
            .arg(Staff));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_NPNS_AMT, YCAL_HINS_AMT,"
        " YCAL_EINS_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT) VALUES ('%1', '2094', '209412', 60000000,"
        " 2700000, 2100000, 540000, 4000000, 400000)")
                         .arg(Staff));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI, YCAL_CHID, YCAL_BON_YN,"
        " YCAL_CHID_NUM, YCAL_EDUC_GUBUN, YCAL_EDUC_AMT) VALUES ('2094', '%1', 1, '0', '1', NULL, NULL, NULL, NULL,"
        " NULL), ('2094', '%1', 2, '4', '1', '1', NULL, 1, '3', 500000), ('2094', '%1', 3, '4', '1', '1', '1', 2,"
        " NULL, NULL)")
                         .arg(Staff));
    const QString row = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2094'").arg(Staff);
    const auto settle = [&clerk](db::Connection &settler) {
        try {
            procs::settlement::settleYearEnd(
                settler, Staff, QStringLiteral("2094"), QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        settle(*settler);
        tx.commit();
    }
    // Credits of every kind the declaration names, and tax decided left to take.
    EXPECT_EQ(scalar(*s_admin,
                  "SELECT YCAL_CALC_YN || (YCAL_TAXD_6_DAMT > 0 AND YCAL_TAXD_22_FAM_BON_DAMT > 0 AND"
                  " YCAL_TAXD_14_EDUC_LDAMT > 0 AND YCAL_TAXD_12_GINS_TOT_DAMT > 0 AND YCAL_TAXD_13_MEDI_LDAMT > 0"
                  " AND YCAL_TAXD_15_CONT_LDAMT > 0 AND YCAL_TAXD_11_PRAS_LDAMT > 0 AND YCAL_TAX_CALC_AMT > 100000)"
                  " FROM QE020MS"
                      + row),
        "Ytrue");
    // The rows beside the calculated year go with its results: changed alone, by the employee or by
    // HR, they are refused when the transaction ends, also after the calculation's mark; with the
    // year marked to be calculated again (before or after them, as the line screens and the persons'
    // card sums save), or calculated after them, they land.
    inputPeriod({ "2094" });
    const QString employer = QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME,"
                                            " YCAL_SAL_TOT_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT) VALUES ('%1',"
                                            " '2094', 1, '(주)전직장', 20000000, 3000000, 300000)")
                                 .arg(Staff);
    const QString person = QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI)"
                                          " VALUES ('2094', '%1', 9, '1', '1')")
                               .arg(Staff);
    const QString unmarked = "UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row;
    const auto saved = [](const QString &first, const QString &second) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; SET CONSTRAINTS ALL IMMEDIATE; END $b$").arg(first, second);
    };
    const char *recalculate = "정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다";
    expectWrites({
        { clerk, employer, recalculate },
        { Staff, person, recalculate },
        { Staff,
            QStringLiteral("DELETE FROM QE023DT WHERE EMP_NO = '%1' AND YCAL_YEAR = '2094' AND YCAL_SEQ_NO = 3")
                .arg(Staff),
            recalculate },
        { Staff, saved(person, unmarked), "" },
        { Staff, saved(unmarked, person), "" },
        { clerk, saved(employer, unmarked), "" },
    });
    const auto judged = [](db::Connection &c) { return failure(c, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); };
    for (const bool after : { true, false }) {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        if (after)
            settle(*settler);
        settler->execute(employer);
        if (!after)
            settle(*settler);
        EXPECT_EQ(judged(*settler).contains(QString::fromUtf8(recalculate)), after);
        tx.rollback();
    }
    {
        auto staff = signIn(Staff);
        db::Transaction tx(*staff);
        staff->execute(person);
        procs::settlement::MarkYearToRecalculate(
            *staff, Staff, QStringLiteral("2094"), { Staff, QStringLiteral("10.0.0.1") });
        EXPECT_EQ(judged(*staff), QString());
        EXPECT_EQ(scalar(*staff, "SELECT YCAL_CALC_YN FROM QE020MS" + row), "N");
        tx.rollback();
    }
    // Marked to be calculated again, as the base data's save does.
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row);
    // The results with `change`, the tax decided lowered by `amount` and what follows from it.
    const auto forged = [&row](const QString &change, const char *amount) {
        const QString calc = QStringLiteral("(YCAL_TAX_CALC_AMT - %1)").arg(QLatin1String(amount));
        return QStringLiteral("UPDATE QE020MS SET %1, YCAL_TAX_CALC_AMT = %2, YCAL_TAX_CALC_INCM_AMT = %2,"
                              " YCAL_TAX_CALC_RESD_AMT = trunc(%2 / 10), YCAL_TAX_RSLT_INCM_AMT = trunc((%2 -"
                              " YCAL_TAX_PAYM_0_INCM_AMT - YCAL_TAX_PAYM_1_INCM_AMT) / 10) * 10,"
                              " YCAL_TAX_RSLT_RESD_AMT = trunc((trunc(%2 / 10) - YCAL_TAX_PAYM_0_RESD_AMT -"
                              " YCAL_TAX_PAYM_1_RESD_AMT) / 10) * 10, YCAL_CALC_YN = 'Y'")
                   .arg(change.arg(QLatin1String(amount)), calc)
            + row;
    };
    // A credit column raised by the amount, with the credits' total.
    const auto credit = [](const char *column) {
        return QStringLiteral("%1 = %1 + %2, YCAL_TAXD_TOT_AMT = YCAL_TAXD_TOT_AMT + %2")
            .arg(QLatin1String(column), QStringLiteral("%1"));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE021DT"), QStringLiteral("QE023DT") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // A credit no input gives, up to the whole tax decided.
        { clerk, forged(credit("YCAL_TAXD_7_DAMT"), "YCAL_TAX_CALC_AMT"), "계산과 맞지 않음: YCAL_TAXD_7_DAMT" },
        // Credits above what their inputs and limits give: the earned-income credit, education,
        // the standard credit on the itemized route, the births beyond the persons born.
        { clerk, forged(credit("YCAL_TAXD_1_DAMT"), "100000"), "계산과 맞지 않음: YCAL_TAXD_1_DAMT" },
        { clerk, forged(credit("YCAL_TAXD_14_EDUC_LDAMT"), "50000"), "계산과 맞지 않음: YCAL_TAXD_14_EDUC_LDAMT" },
        { clerk, forged(credit("YCAL_STND_DTAX"), "130000"), "계산과 맞지 않음: " },
        { clerk,
            forged(credit("YCAL_TAXD_22_FAM_BON_DAMT") + QStringLiteral(", YCAL_TAXD_22_FAM_BON_CNT = 3"), "700000"),
            "계산과 맞지 않음: YCAL_TAXD_22_FAM_BON_CNT" },
        // A reduction no input gives.
        { clerk, forged(QStringLiteral("YCAL_TAXR_1_DAMT = %1, YCAL_TAXR_TOT_AMT = YCAL_TAXR_TOT_AMT + %1"), "200000"),
            "계산과 맞지 않음: YCAL_TAXR_1_DAMT" },
        // A deduction above what the declaration gives (a person more), the base and the tax
        // following it.
        { clerk,
            forged(QStringLiteral("YCAL_HM1D_FAM_DAMT = YCAL_HM1D_FAM_DAMT + 1500000, YCAL_RSLT_INCM_AMT ="
                                  " YCAL_RSLT_INCM_AMT - 1500000, YCAL_INCM_TAX_STND_AMT = YCAL_INCM_TAX_STND_AMT -"
                                  " 1500000, YCAL_TAX_AMT = YCAL_TAX_AMT - %1"),
                "225000"),
            "계산과 맞지 않음: YCAL_HM1D_FAM_DAMT" },
        // The tax below its bracket's, and the pay's deduction above its band's.
        { clerk, forged(QStringLiteral("YCAL_TAX_AMT = YCAL_TAX_AMT - %1"), "300000"),
            "계산과 맞지 않음: YCAL_TAX_AMT" },
        { clerk,
            "UPDATE QE020MS SET YCAL_INCM_DAMT = YCAL_INCM_DAMT + 1000000, YCAL_INCM_AMT = YCAL_INCM_AMT - 1000000,"
            " YCAL_CALC_YN = 'Y'"
                + row,
            "계산과 맞지 않음: YCAL_INCM_DAMT" },
        // The mark writes the calculation's columns alone: an input it reads changed with it (added
        // to or taken from what it read), or another management number than the one it keeps.
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_4_2_AMT = 30000000, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_4_2_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_4_16_2020_AMT = 12000000, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_4_16_2020_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_SPCD_2_OBS_AMT = 900000, YCAL_NTXD_3_1_AMT = 1, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_3_1_AMT, YCAL_SPCD_2_OBS_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_2_AMT = 0, YCAL_CALC_YN = 'Y'" + row, "2094: YCAL_NTXD_2_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_MNG_NO = '20949999', YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_MNG_NO 20949999" },
        // The results as the calculation wrote them.
        { clerk, "UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + row, "" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    // The calculation again, over the row marked to be calculated again.
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        settle(*settler);
        EXPECT_EQ(scalar(*settler, "SELECT YCAL_CALC_YN FROM QE020MS" + row), "Y");
        tx.rollback();
    }
    s_admin->execute(QStringLiteral("DELETE FROM QE023DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE022DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE021DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2094'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(clerk));
}

// A chart's versions share no day (insa_chart_version_kept, judged when the transaction ends), as
// the chart screen saves them: under the personnel keeper's role a version over another's days,
// or ending before it begins, is refused and changes nothing, on either chart (the second's
// screen is HR's); two saves at once, each alone over no other version's days, cannot overlap
// together. The screen's own saves as that role land: the version in force closed and the next one
// added, then a start moved on (its tree taken along).
TEST_F(RolesTest, ChartVersionsShareNoDay)
{
    const QString personnel = QStringLiteral("10190033");
    const QString versions = QStringLiteral(
        "SELECT string_agg(BGN_DATE || '~' || COALESCE(END_DATE, ''), ',' ORDER BY BGN_DATE) FROM QA170MS");
    ASSERT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~"));
    expectWritesKeep(
        {
            { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01')"),
                "사용기간이 다른 조직 일자(2025-01-01 ~ )와 겹칩니다" },
            { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2024-06-01', '2024-06-30')"),
                "사용기간이 다른 조직 일자(2010-01-01 ~ 2024-12-31)와 겹칩니다" },
            { personnel, QStringLiteral("UPDATE QA170MS SET END_DATE = NULL WHERE BGN_DATE = '2010-01-01'"),
                "사용기간이 다른 조직 일자(2025-01-01 ~ )와 겹칩니다" },
            { personnel, QStringLiteral("UPDATE QA170MS SET END_DATE = '2024-12-01' WHERE BGN_DATE = '2025-01-01'"),
                "사용만료일은 사용시작일 이후로 입력하세요" },
            // The screen's move of a start, into the days of the version before.
            { personnel,
                QStringLiteral("DO $b$ BEGIN INSERT INTO QA170MS (BGN_DATE) VALUES ('2024-07-01'); UPDATE QA170DT SET"
                               " BGN_DATE = '2024-07-01' WHERE BGN_DATE = '2025-01-01'; DELETE FROM QA170MS WHERE"
                               " BGN_DATE = '2025-01-01'; END $b$"),
                "사용기간이 다른 조직 일자(2010-01-01 ~ 2024-12-31)와 겹칩니다" },
            { Hr,
                QStringLiteral("INSERT INTO QA270MS (BGN_DATE, END_DATE) VALUES ('2091-01-01', '2091-12-31'),"
                               " ('2091-12-31', NULL)"),
                "사용기간이 다른 조직 일자(2091-" },
        },
        { QStringLiteral("QA170MS"), QStringLiteral("QA170DT"), QStringLiteral("QA270MS") });

    auto keeper = signIn(personnel);
    {
        test::ScriptedDialogs dialogs;
        TfrmZZD000 dm;
        openScreensAs(dm, *keeper, personnel);
        std::unique_ptr<TfrmQAI180> chart(forms::createForm<TfrmQAI180>());
        test::FormDriver driver(chart.get());
        chart->pgcDispStatus->setCurrentIndex(TfrmQAI180::Page170MS);
        driver.press(Qt::Key_F3);
        const struct
        {
            const char *edited; // nullptr: a new version
            const char *bgn, *end;
        } saves[] = { { "2025-01-01", nullptr, "20901231" }, { nullptr, "20910101", nullptr },
            { "2091-01-01", "20910201", nullptr } };
        for (const auto &s : saves) {
            if (s.edited) {
                ASSERT_TRUE(chart->cdsQA170MS->locate(QStringLiteral("BGN_DATE"), { QString::fromLatin1(s.edited) }));
                driver.press(Qt::Key_F5);
            } else {
                driver.press(Qt::Key_F4);
            }
            if (s.bgn)
                driver.type(QStringLiteral("med170MSBgn_Date"), QString::fromLatin1(s.bgn));
            if (s.end)
                driver.type(QStringLiteral("med170MSEnd_Date"), QString::fromLatin1(s.end));
            driver.press(Qt::Key_F2);
            EXPECT_EQ(chart->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
        }
        frmZZD000 = nullptr;
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    }
    EXPECT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~2090-12-31,2091-02-01~"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA160MS_DATE WHERE BGN_DATE = '2091-02-01'")),
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA170DT WHERE BGN_DATE = '2091-02-01'")));
    s_admin->execute(QStringLiteral("DELETE FROM QA170MS WHERE BGN_DATE = '2091-02-01'"));

    // The days after the version in force's end are free; two saves at once each take some of them.
    expectRaces({
        { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2091-01-01', '2091-12-31')"),
            QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-06-01')"),
            "사용기간이 다른 조직 일자(2091-01-01 ~ 2091-12-31)와 겹칩니다",
            QStringLiteral("DELETE FROM QA170MS WHERE BGN_DATE = '2091-01-01'") },
    });
    s_admin->execute(QStringLiteral("UPDATE QA170MS SET END_DATE = NULL WHERE BGN_DATE = '2025-01-01'"));
    s_admin->execute(QStringLiteral("SELECT insa_rebuild_org_chart('QA160MS_DATE')"));
    EXPECT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~"));
}

// The credit union's rates (QDI040): two terms of one base date saved at once, each alone over no
// other term, cannot overlap together (judged under the lock of the base date's terms).
TEST_F(RolesTest, TwoCreditUnionTermsSavedAtOnceDoNotOverlap)
{
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    const auto rate = [](const char *values) {
        return QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE) VALUES"
                              " ('2095-01-01', %1)")
            .arg(QLatin1String(values));
    };
    expectRaces({
        { Clerk, rate("1, 12, 2.5"), rate("6, 24, 3"), "이 이미 등록된 다른 계약기간과 중복됩니다",
            QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'") },
        // A term beside it lands once the first is committed.
        { Clerk, rate("1, 12, 2.5"), rate("13, 24, 3"), "",
            QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'") },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
}

// A retirement settlement is marked calculated only with the figures its calculation gives: the
// server works the service, the average wage, the pay, the tax and the real amount out again from
// the row's own inputs and the tables the calculation reads, and refuses a calculated row whose
// figures were typed, even added up as the calculation adds them. The calculation itself lands on
// the settlement clerk's and on HR's role (again, and with days the user gives it), and so does the
// save that marks the row to be calculated again.
TEST_F(RolesTest, ARetirementSettlementIsMarkedCalculatedOnlyWithItsCalculatedFigures)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(clerk));
    // The clerk without the interim targets screen, whose own refusal (it runs no calculation)
    // would stand beside the calculating screens' and hide theirs.
    setException(clerk, "QEI030", "N");
    // An interim settlement saved with three months' pay, two bonuses and an annual-leave allowance.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN,"
        " RCAL_BGN_DATE, RCAL_END_DATE, RCAL_SAL_1_AMT, RCAL_SAL_1_DAY, RCAL_SAL_2_AMT, RCAL_SAL_2_DAY,"
        " RCAL_SAL_3_AMT, RCAL_SAL_3_DAY, RCAL_BON_1_AMT, RCAL_BON_2_AMT, RCAL_YVAC_ALOW, RCAL_HOLI_ALOW,"
        " RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, RCAL_INTER_AMT, RCAL_INSU_YN) VALUES"
        " ('%1', '2079-06-30', '2', 'N', 'N', '2070-03-01', '2079-06-30', 3300000, 30, 3300000, 31,"
        " 3300000, 30, 2400000, 2400000, 1200000, 0, 0, 0, 0, 0, 'N')")
                         .arg(Staff));
    const QString key
        = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2079-06-30' AND RCAL_TYPE = '2'").arg(Staff);
    // The retirement screens' calculation (PR_QEI010_02) of the row on a user's role, committed.
    const auto calculate = [&](const QString &user, const QString &workDay) {
        auto session = signIn(user);
        db::Transaction tx(*session);
        try {
            procs::settlement::runRetirementSettlement(*session,
                { QStringLiteral("2"), QStringLiteral("2079-06-30"), Staff, workDay, user,
                    QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            return e.message();
        }
        tx.commit();
        return QString();
    };
    const auto figures = [&] {
        return scalar(*s_admin,
            "SELECT RCAL_CALC_YN || ' ' || RCAL_AVG_DAY || ' ' || (RCAL_RET_TOT_AMT = RCAL_RET_AMT + RCAL_HONR_AMT)"
            " || ' ' || (RCAL_RET_AMT > 0 AND RCAL_TAX_CALC_AMT > 0) FROM QE010MS"
                + key);
    };
    EXPECT_EQ(calculate(clerk, QString()), QString());
    EXPECT_EQ(figures(), "Y 91 true true");
    const auto typed = [&key](const char *set) { return QStringLiteral("UPDATE QE010MS SET ") + set + key; };
    const QStringList tables { QStringLiteral("QE010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // The pay raised by ten million, its total and real amount with it.
        { clerk,
            typed("RCAL_RET_AMT = RCAL_RET_AMT + 10000000, RCAL_RET_TOT_AMT = RCAL_RET_TOT_AMT + 10000000,"
                  " RCAL_RET_REAL_AMT = RCAL_RET_REAL_AMT + 10000000"),
            "정산과 맞지 않습니다: RCAL_RET_AMT" },
        // The average wage raised with the pay it gives.
        { clerk,
            typed("RCAL_PAY_AVG_AMT = RCAL_PAY_AVG_AMT * 2, RCAL_RET_AMT = RCAL_RET_AMT * 2, RCAL_RET_TOT_AMT ="
                  " RCAL_RET_TOT_AMT + RCAL_RET_AMT, RCAL_RET_REAL_AMT = RCAL_RET_REAL_AMT + RCAL_RET_AMT"),
            "RCAL_PAY_AVG_AMT" },
        // No tax withheld, the real amount the whole pay.
        { clerk, typed("RCAL_TAX_REAL_INCM_AMT = 0, RCAL_TAX_CALC_RESD_AMT = 0, RCAL_RET_REAL_AMT = RCAL_RET_TOT_AMT"),
            "RCAL_TAX_REAL_INCM_AMT" },
        { clerk, typed("RCAL_TAX_CALC_AMT = 0, RCAL_TAX_AMT = 0"), "RCAL_TAX_AMT" },
        // Tax of an interim settlement he never had; service he never served.
        { clerk, typed("RCAL_INTER_TAX = 50000"), "RCAL_INTER_TAX" },
        { clerk, typed("RCAL_TOT_YEAR = 30, RCAL_CONT_YEAR = 30"), "RCAL_TOT_YEAR" },
        // Days of the average wage the calculation takes from no user.
        { clerk, typed("RCAL_AVG_DAY = 400"), "RCAL_AVG_DAY 400" },
        // Another management number.
        { clerk, typed("RCAL_MNG_NO = '20790999'"), "관리번호" },
        // The screen's save, which marks it to be calculated again.
        { clerk, typed("RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'"), "" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    // Saved with an honorary payment: the figures of the last calculation are no longer the
    // calculation's, and marking them calculated is refused; HR's calculation with days typed lands.
    s_admin->execute("UPDATE QE010MS SET RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'" + key);
    expectWrites({ { clerk, typed("RCAL_CALC_YN = 'Y'"), "RCAL_RET_TOT_AMT" } });
    EXPECT_EQ(calculate(Hr, QStringLiteral("95")), QString());
    EXPECT_EQ(figures(), "Y 95 true true");
    // Run again by the clerk on the calculated row.
    EXPECT_EQ(calculate(clerk, QString()), QString());
    EXPECT_EQ(figures(), "Y 91 true true");
    s_admin->execute("DELETE FROM QE010MS" + key);
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'RCAL' AND SEQ_PREFIX = '2079'"));
    setException(clerk, "QEI030", nullptr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(clerk));
}

// The overtime worked (QBI250, QB070MS) as the RFID screen writes it, for every writer: the
// extended hours no more than the times give under its rule set (lowered by hand, never raised;
// the shift by the day's attendance row), only on a day whose daily attendance is of a kind it
// opens ('01', '02', '07', '22', '23') and none on which a row of the day carries HR's approval,
// HR's own saves too. Four past days of an open month of one of the team leader's people whom the
// screen lists: a work day on a shift of 09:00-18:00, a day off ('21'), a day HR approved on
// another's row, and a work day with his row.
TEST_F(RolesTest, TheOvertimeWorkedKeepsItsScreensHoursAndDays)
{
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString emp = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = :pEMP_NO AND EMP_RET_DATE IS NULL"
                       " AND EMP_POS_CODE = ANY (insa_rfid_positions()) AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE"
                       " H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        teamDept);
    ASSERT_FALSE(emp.isEmpty());
    const QStringList days = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT to_char(d, 'YYYY-MM-DD') x FROM"
                       " generate_series(insa_today()::date - 40, insa_today()::date - 1, interval '1 day') d"
                       " WHERE NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = insa_work_month(to_char(d,"
                       " 'YYYY-MM-DD')) AND (OT_CLOS = '1' OR WORK_CLOS = '1')) AND to_char(d, 'YYYY-MM-DD') >="
                       " (SELECT EMP_ENT_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO) ORDER BY d DESC LIMIT 4) y"),
        emp)
                                 .split(u',');
    ASSERT_EQ(days.size(), 4);
    const QString &work = days[0], &off = days[1], &approved = days[2], &kept = days[3];
    const QString inDays = QStringLiteral("WORK_DATE IN ('%1')").arg(days.join(QStringLiteral("', '")));
    keepAside("QB070MS", inDays);
    keepAside("QB040MS", inDays + QStringLiteral(" AND EMP_NO = '%1'").arg(emp));
    s_admin->execute(QStringLiteral("DELETE FROM QB070MS WHERE %1").arg(inDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1 AND EMP_NO = '%2'").arg(inDays, emp));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " USE_YN) VALUES ('2001-01-01', '%1', '93', '0900', '1800', 'Y')")
                         .arg(teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%1', '01', '93'), ('%3', '%1', '21', '99'), ('%4', '%1', '01', '93'),"
                                    " ('%5', '%1', '01', '93')")
                         .arg(emp, work, off, approved, kept));
    s_admin->execute(QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%2', '%1', '0900',"
                                    " '2100', 3, 0, 'x', 'N', 'N', 'N'), ('%3', '%1', '0900', '2100', 3, 0, 'x', 'N',"
                                    " 'N', 'N'), ('%4', '10000001', '0900', '1800', 0, 0, 'x', 'N', 'N', 'Y')")
                         .arg(emp, kept, off, approved));

    const auto worked = [&](const QString &day, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%1', '%2', %3, %4, '마감', 'N', 'N',"
                              " 'N')")
            .arg(day, emp, QLatin1String(times), QLatin1String(hours));
    };
    const auto his = [&](const QString &day, const QString &change) {
        return change == u"DELETE"
            ? QStringLiteral("DELETE FROM QB070MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day)
            : QStringLiteral("UPDATE QB070MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day, change);
    };
    const char *raised = "연장시간이 실제 근무연장시간보다 더 많습니다";
    const char *kinds = "01, 02, 07, 22, 23인 날의 연장근로 실적만";
    const char *closed = "인사부서 OT 결재가 완료되었으므로";
    expectWritesKeep(
        {
            // The hours typed above what 09:00-21:00 gives on the shift (3 extended) are refused,
            // the computed ones and lower ones land; the night hours are typed as the screen takes them.
            { Team, worked(work, "'0900', '1800'", "40, 20"), raised },
            { Team, worked(work, "'0900', '2100'", "4, 0"), raised },
            { Team, worked(work, "'0900', '2100'", "3, 0"), "" },
            { Team, worked(work, "'0900', '2100'", "2, 1"), "" },
            { Team, his(kept, QStringLiteral("DAY_E_OT = 9")), raised },
            { Team, his(kept, QStringLiteral("END_TIME = '2359', DAY_E_OT = 5.5")), raised },
            { Team, his(kept, QStringLiteral("END_TIME = '2200', DAY_E_OT = 3.5")), "" },
            { Team, his(kept, QStringLiteral("DAY_E_OT = 1.5")), "" },
            { Team, his(kept, QStringLiteral("DELETE")), "" },
            // A day off is none of the screen's days: no row added, changed or removed there.
            { Team, worked(off, "'0900', '2100'", "0, 0"), kinds },
            { Team, his(off, QStringLiteral("DAY_E_OT = 0")), kinds },
            { Team, his(off, QStringLiteral("DELETE")), kinds },
            { Hr, worked(off, "'0900', '2100'", "0, 0"), kinds },
            // A day on which HR approved a row is closed to every writer.
            { Team, worked(approved, "'0900', '2100'", "3, 0"), closed },
            { Hr, worked(approved, "'0900', '2100'", "3, 0"), closed },
            { Hr, worked(work, "'0900', '1800'", "40, 20"), raised },
            { Hr, worked(work, "'0900', '2100'", "3, 0"), "" },
        },
        { QStringLiteral("QB070MS"), QStringLiteral("QB040MS") });

    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2001-01-01' AND WORK_PART = '93'"));
    giveBack("QB040MS", inDays + QStringLiteral(" AND EMP_NO = '%1'").arg(emp));
    giveBack("QB070MS", inDays);
}

// The day entries' generations (the staff's QBI040, the labourers' QGI100) add a missing row only
// on a day they generate, as they refuse it: for every user no day on which a row carries HR's
// approval; outside HR none on which the team approved a row of the department the generation
// runs over (the staff's team, the labourers listed under the labourer's work area), another
// team's approval leaving the day open; a labourer's past day not while the dates are restricted.
// The team leader's and the labour keeper's own generations of an open day land. Today approved by
// HR (on another department's row), then by the team, then by another team; yesterday open;
// labourers of the keeper's department (one to generate, one approved) and of another.
TEST_F(RolesTest, TheDayGenerationsKeepToTheDaysTheyGenerate)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto deptOf = [](const QString &emp) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), emp);
    };
    const QString teamDept = deptOf(Team), labourDept = deptOf(labour);
    ASSERT_NE(teamDept, labourDept);
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND left(insa_row_dept_path(EMP_NO,"
                       " insa_today()), 20) <> left(insa_row_dept_path(:pEMP_NO, insa_today()), 20)"),
        mate);
    ASSERT_FALSE(other.isEmpty());
    const QString today = dayFrom(0), yesterday = dayFrom(-1);
    const QString inDays = QStringLiteral("IN ('%1', '%2')").arg(today, yesterday);
    // Both days in open months whose labour pay is not run (which takes no labourer's day after it).
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM unnest(ARRAY['%1', '%2']) d WHERE EXISTS (SELECT 1 FROM QG120MS"
                                 " WHERE OCCU_MONT = insa_work_month(d)) OR EXISTS (SELECT 1 FROM QB080MS WHERE"
                                 " CLOS_MONT = insa_work_month(d) AND WORK_CLOS = '1') OR EXISTS (SELECT 1 FROM QG110MS"
                                 " WHERE CLOS_MONT = insa_work_month(d) AND WORK_CLOS = '1')")
                      .arg(today, yesterday)),
        QStringLiteral("0"));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", "WORK_DATE " + inDays);
    keepAside("QG100MS", "LAB_DATE " + inDays);
    keepAside("QJ050MS", information);
    s_admin->execute("DELETE FROM QB040MS WHERE WORK_DATE " + inDays);
    s_admin->execute("DELETE FROM QG100MS WHERE LAB_DATE " + inDays);
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990041', '갑', '%1', '%1', '2000-01-01'), ('16990042', '을', '%1', '%1',"
                       " '2000-01-01'), ('16990043', '병', '%2', '%2', '2000-01-01')")
            .arg(labourDept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '16990041', d, '0', '01' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(today, yesterday));
    setException(Team, "QBI040", "Y");
    setDayInformation("24:00:00", "N");
    // Today's approved rows: the staff's (employee, team, HR) and the labourers' (labourer, team, HR).
    const auto approvedToday = [&](const QString &emp, const char *hr, const QString &lab) {
        s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE = '%1'").arg(today));
        s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_DATE = '%1'").arg(today));
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                        " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '01', 'Y',"
                                        " 'N', '%3', 'N')")
                             .arg(today, emp, QLatin1String(hr)));
        s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                                        " VALUES ('%1', '%2', '0', 'Y', '%3')")
                             .arg(lab, today, QLatin1String(hr)));
    };
    const QString generated = QStringLiteral("16990041");
    const QStringList tables { QStringLiteral("QB040MS"), QStringLiteral("QG100MS") };
    approvedToday(other, "Y", QStringLiteral("16990043"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "이미 인사부서 결재가 완료 되었습니다" },
            { labour, generatedLabourDay(generated, today), "인사부서 결재가 완료되었으므로, 근태생성 할수 없습니다" },
        },
        tables);
    approvedToday(Team, "N", QStringLiteral("16990042"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "이미 팀장 결재가 완료 되었습니다" },
            { labour, generatedLabourDay(generated, today),
                "팀장 결재가 완료되었으므로, 일근태 자료를 근태생성 할수 없습니다" },
        },
        tables);
    approvedToday(other, "N", QStringLiteral("16990043"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "" },
            { labour, generatedLabourDay(generated, today), "" },
            { labour, generatedLabourDay(generated, yesterday), "" },
        },
        tables);
    setDayInformation("24:00:00", "Y");
    expectWritesKeep(
        { { labour, generatedLabourDay(generated, yesterday), "지난 일근태 자료는 근태생성 할수 없습니다" } }, tables);

    // The screens' own generations of the open day, as the team leader and the labour keeper.
    setDayInformation("24:00:00", "N");
    const QString teamPath
        = scalar(*s_admin, QStringLiteral("SELECT left(insa_row_dept_path(:pEMP_NO, insa_today()), 20)"), Team);
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        try {
            EXPECT_GT(procs::attendance::runDailyAttendance(*team,
                          { scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())")), today, today,
                              teamPath, QStringLiteral("T"), QStringLiteral("X"), Team, QStringLiteral("127.0.0.1") }),
                0);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    {
        auto keeper = signIn(labour);
        db::Transaction tx(*keeper);
        try {
            EXPECT_GT(procs::labour::generateForDepartment(*keeper, today,
                          scalar(*s_admin, QStringLiteral("SELECT insa_dept_path('%1', '%2')").arg(labourDept, today)),
                          procs::labour::GenerationMode::Exact, { labour, QStringLiteral("127.0.0.1") }),
                0);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }

    setException(Team, "QBI040", nullptr);
    s_admin->execute("DELETE FROM QB040MS WHERE WORK_DATE " + inDays);
    s_admin->execute("DELETE FROM QG100MS WHERE LAB_DATE " + inDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO LIKE '1699004%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004%'"));
    giveBack("QB040MS", "WORK_DATE " + inDays);
    giveBack("QG100MS", "LAB_DATE " + inDays);
    giveBack("QJ050MS", information);
}

// The team leader's month approval (QBI090) outside HR gives the team level as its screen does:
// the team's whole pay period at once (checked when the transaction ends), and not once a row of
// the month's section carries it; a single day of it, or the rest of a month partly approved, is
// refused with nothing changed, the screen's own approval of the month lands, and HR is held to
// neither. Three days of the team's month in 2091 (the team leader's, two of a colleague's).
TEST_F(RolesTest, TheTeamLeadersMonthApprovalTakesTheTeamsWholeMonth)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString month = QStringLiteral("209105");
    const QString first = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_start('%1')").arg(month));
    const QString second = scalar(*s_admin, QStringLiteral("SELECT to_char('%1'::date + 1, 'YYYY-MM-DD')").arg(first));
    const QString last = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('%1')").arg(month));
    const QString period = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(first, last);
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%3', '01', '01', 'N', 'N',"
                                    " 'N', 'N'), ('%1', '%4', '01', '01', 'N', 'N', 'N', 'N'), ('%2', '%4', '01', '01',"
                                    " 'N', 'N', 'N', 'N')")
                         .arg(first, second, Team, mate));
    setException(Team, "QBI090", "Y");
    const QString teamPath
        = scalar(*s_admin, QStringLiteral("SELECT left(insa_row_dept_path(:pEMP_NO, '%1'), 20)").arg(last), Team);
    const QString single
        = QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, first);
    const QString rest
        = QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE %1 AND TEAM_APPR_YN = 'N' AND EMP_NO"
                         " IN ('%2', '%3')")
              .arg(period, Team, mate);
    // The screen's approval of the month as the team leader: its rows, the checks of its commit made.
    const auto approveMonth = [&]() -> QString {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        QString error;
        try {
            const int approved
                = attendance::ApplyTeamApproval(*team, { month, teamPath, true, Team, QStringLiteral("127.0.0.1") })
                      .size();
            error = attempt(*team, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first;
            if (error.isEmpty())
                error = QString::number(approved);
        } catch (const db::DbError &e) {
            error = e.message();
        }
        tx.rollback();
        return error;
    };
    const QStringList tables { QStringLiteral("QB040MS") };
    expectWritesKeep(
        { { Team, single, "팀의 급여기간 일근태 전체를 한 번에 결재합니다" }, { Hr, single, "" } }, tables);
    EXPECT_EQ(approveMonth(), QStringLiteral("3"));
    // Once a day of the team's month carries the team level, the rest of it is refused.
    s_admin->execute(single);
    expectWritesKeep({ { Team, rest, "이미 팀장 일근태 결재가 완료 되었습니다" }, { Hr, rest, "" } }, tables);
    EXPECT_TRUE(approveMonth().contains(QStringLiteral("이미 팀장 일근태 결재가 완료 되었습니다")));

    setException(Team, "QBI090", nullptr);
    s_admin->execute("DELETE FROM QB040MS WHERE " + period);
}

// A note of the plan screen's removals that the user made himself, under the name of the guard's
// own (a temporary table of his session), disarms nothing: the application removed by the plan
// screen's right alone is refused at once and stays; the plan removed beside it in a session of
// his without such a table still takes the application with it.
TEST_F(RolesTest, AUsersOwnNoteTableDisarmsNoPlanCheck)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString day = QStringLiteral("2096-05-07");
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', 'F10', 'N', 'N', 'N', 'N')")
                         .arg(month, mate, day));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2',"
                                    " '1800', '2000', 2, 'x', 'N', 'N', 'N', 'N')")
                         .arg(day, mate));
    setException(Team, "QBI020", "Y");
    for (const char *program : { "QBI065", "QBI060", "QBI250" })
        setException(Team, program, "N");
    const QString application
        = QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, day);
    const QString plan = QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB060MS") };
    const QStringList prints = fingerprint(read);
    {
        auto leader = signIn(Team);
        ASSERT_EQ(failure(*leader,
                      QStringLiteral("CREATE TEMP TABLE insa_plan_days (stamp text, tbl text, emp text, day text)")),
            QString());
        const QString error = failure(*leader, application);
        EXPECT_TRUE(error.contains(QStringLiteral("근무계획을 삭제하거나 근태구분을 바꿀 때만")))
            << error.toStdString();
        EXPECT_EQ(fingerprint(read), prints);
    }
    expectWrites({ { Team,
        QStringLiteral("DO $b$ BEGIN %1; %2; SET CONSTRAINTS ALL IMMEDIATE; END $b$").arg(application, plan), "" } });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI020", nullptr);
    for (const char *program : { "QBI065", "QBI060", "QBI250" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE = '%1'").arg(day));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE = '%1'").arg(day));
}

// The appraisal scores (QA200DT) as the scoring screen (QAI205) lists and saves them: an evaluator
// of a period while its input period holds today scores the employees of his work code above
// position '15' in his departments, neither himself nor another department's, nor anyone in a
// closed period, nor a score outside 0 to 100; a user who evaluates no period scores nobody; HR
// any appraisable employee in any period.
TEST_F(RolesTest, AppraisalScoresGoAsTheScoringScreenListsThem)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString position
        = scalar(*s_admin, QStringLiteral("SELECT EMP_POS_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), mate);
    // The team mate appraisable by his team leader: of his work code, above position '15'.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_POS_CODE = '21' WHERE EMP_NO = '%1'").arg(mate));
    // A period open today and one closed, the team leader an evaluator of both; the mate's score
    // of each.
    const QString open = dayFrom(0), closed = dayFrom(-1);
    s_admin->execute(QStringLiteral("INSERT INTO QA200MS (EVAL_DATE, EVAL_FROM_DATE, EVAL_TO_DATE) VALUES"
                                    " ('%1', '%2', '%3'), ('%4', '%5', '%6')")
                         .arg(open, dayFrom(-1), dayFrom(1), closed, dayFrom(-30), dayFrom(-2)));
    s_admin->execute(QStringLiteral("INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('%1', '%3'), ('%2', '%3')")
                         .arg(open, closed, Team));
    s_admin->execute(QStringLiteral("INSERT INTO QA200DT (EVAL_DATE, EMP_NO, EVAL_POIN, EVAL_GRADE) VALUES"
                                    " ('%1', '%3', 80, 'B'), ('%2', '%3', 70, 'C')")
                         .arg(open, closed, mate));
    for (const QString &user : { Team, Staff, Hr })
        setException(user, "QAI205", "Y");
    const auto scored = [](const QString &day, const QString &emp, const char *points = "90") {
        return QStringLiteral("INSERT INTO QA200DT (EVAL_DATE, EMP_NO, EVAL_POIN, EVAL_GRADE) VALUES ('%1', '%2', %3,"
                              " 'A')")
            .arg(day, emp, QLatin1String(points));
    };
    const auto changed = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QA200DT SET %1 WHERE EVAL_DATE = '%2' AND EMP_NO = '%3'")
            .arg(QLatin1String(set), day, mate);
    };
    const QString removed = QStringLiteral("DELETE FROM QA200DT WHERE EVAL_DATE = '%1' AND EMP_NO = '%2'");
    const char *unlisted = "고과의 점수를 입력할 수 있는 사원이 아닙니다";
    const char *evaluatorOnly = "고과의 평가자가 입력기간";
    expectWritesKeep(
        {
            // The evaluator's own people in the open period: changed, removed.
            { Team, changed(open, "EVAL_POIN = 95, EVAL_GRADE = 'S', CEO_EVAL_POIN = 90"), "" },
            { Team, removed.arg(open, mate), "" },
            // Himself, another department's employee, a closed period, a score beyond the range.
            { Team, scored(open, Team), unlisted },
            { Team, scored(open, QStringLiteral("10190027")), unlisted },
            { Team, changed(closed, "EVAL_POIN = 100"), evaluatorOnly },
            { Team, removed.arg(closed, mate), evaluatorOnly },
            { Team, changed(open, "EVAL_POIN = 101"), "점수는 0에서 100 사이로 입력하세요" },
            { Team, changed(open, "TEAM_EVAL_POIN = -1"), "점수는 0에서 100 사이로 입력하세요" },
            { Team, changed(open, "EMP_NO = '10190027'"), "그 평가일자와 사원의 자료로만" },
            // A holder of the screen who evaluates no period: not even himself.
            { Staff, scored(open, Staff), evaluatorOnly },
            // HR: anyone appraisable, in a closed period too; not someone who left before it.
            { Hr, scored(closed, QStringLiteral("10190027")), "" },
            { Hr, changed(closed, "EVAL_POIN = 60"), "" },
            { Hr, scored(closed, QStringLiteral("10000009")), unlisted },
        },
        { QStringLiteral("QA200DT") });

    for (const QString &user : { Team, Staff, Hr })
        setException(user, "QAI205", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QA200DT WHERE EVAL_DATE IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QA200MS WHERE EVAL_DATE IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_POS_CODE = '%1' WHERE EMP_NO = '%2'").arg(position, mate));
}

// The appraisal periods (QA200MS) are written only by a user for whom their screen (QAI200) opens,
// the appraisal officer (EMP_EVAL_YN), whatever his rights hold; the evaluators (QA205DT) by no
// screen, HR's included.
TEST_F(RolesTest, AppraisalPeriodsAreTheOfficersAndEvaluatorsNoScreens)
{
    const QString personnel = QStringLiteral("10190033");
    setException(personnel, "QAI200", "Y");
    const QString reopened = QStringLiteral("UPDATE QA200MS SET EVAL_TO_DATE = '2097-12-31' WHERE EVAL_DATE ="
                                            " '2024-12-31'");
    expectWritesKeep(
        {
            { personnel, reopened, "refused" },
            { personnel, "INSERT INTO QA200MS (EVAL_DATE) VALUES ('2097-12-31')", "refused" },
            { personnel, "INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('2025-12-31', '10190033')",
                "permission denied" },
            { personnel, "DELETE FROM QA205DT WHERE EMP_NO = '10000003'", "refused" },
            { Hr, "INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('2025-12-31', '10190033')", "permission denied" },
        },
        { QStringLiteral("QA200MS"), QStringLiteral("QA205DT") });
    // Made the appraisal officer, he keeps the periods.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    expectWrites({
        { personnel, reopened, "one row" },
        { personnel, "INSERT INTO QA200MS (EVAL_DATE) VALUES ('2097-12-31')", "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = NULL WHERE EMP_NO = '%1'").arg(personnel));
    setException(personnel, "QAI200", nullptr);
}

// The personnel master adds a new employee's pay base (QD040MS) with him, its flags 'N' and the
// withholding level '1'; no other values, and no pay base of an employee saved before.
TEST_F(RolesTest, TheNewEmployeesPayBaseCarriesThePersonnelMastersValues)
{
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    const QString yy = scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"));
    const QString next = insa::personnel::NextEmpNo(*s_admin, insa::personnel::EmpNoPrefix(QStringLiteral("20") + yy));
    ASSERT_EQ(next.size(), 8);
    const auto payBase = [](const QString &emp, const char *flag, const char *rate) {
        return QStringLiteral("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, PAY_SPEC_PRT_YN,"
                              " PAY_RET_CALC_YN, PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN,"
                              " PAY_TAX_RATE) VALUES ('%1', '%2', 'N', 'N', 'N', 'N', 'N', '%2', 'N', '%3')")
            .arg(emp, QLatin1String(flag), QLatin1String(rate));
    };
    const auto saved = [&](const char *flag, const char *rate) {
        return QStringLiteral(
            "DO $b$ BEGIN INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규'); %2; END $b$")
            .arg(next, payBase(next, flag, rate));
    };
    // An employee saved before without a pay base.
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000093', '기존')"));
    expectWritesKeep(
        {
            { personnel, saved("Y", "1"), "구분값 N, 세율구분 1로만" },
            { personnel, saved("N", "3"), "구분값 N, 세율구분 1로만" },
            { personnel, payBase(QStringLiteral("77000093"), "N", "1"), "신규 사원을 저장할 때만" },
            { personnel, saved("N", "1"), "" },
        },
        { QStringLiteral("QA010MS"), QStringLiteral("QD040MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '77000093'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
}

// An employee with the personnel master keeps his own page within its choices: never his sex,
// which the page keeps disabled, nor a work group, contract term or household outside their lists.
TEST_F(RolesTest, TheOwnPageKeepsItsChoices)
{
    giveProgram(Staff, QStringLiteral("QAI010"), true);
    s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Staff));
    const auto own = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'").arg(QLatin1String(set), Staff);
    };
    expectWritesKeep(
        {
            { Staff, own("EMP_SEX_TYPE = 'F'"), "인사부서나 본인만" },
            { Staff, own("EMP_WORK_GRP_CODE = 'Z'"), "고를 수 없는 값" },
            { Staff, own("EMP_CON_TERM = '9'"), "고를 수 없는 값" },
            { Staff, own("EMP_HOUSE_HOLD_TYPE = '9'"), "고를 수 없는 값" },
            { Staff, own("EMP_WORK_GRP_CODE = '02', EMP_CON_TERM = '4', EMP_HOUSE_HOLD_TYPE = '2'"), "one row" },
        },
        { QStringLiteral("QA010MS") });
    giveProgram(Staff, QStringLiteral("QAI010"), false);
    s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Staff));
}

// A section's attendance keeper with the accounting departments (QAI250) changes the accounting
// department of his section's serving employees, as the screen lists them, not of one who left.
TEST_F(RolesTest, TheAccountingDepartmentsAreTheServingEmployees)
{
    const QString keeper = QStringLiteral("10190014");
    setException(keeper, "QAI250", "Y");
    expectWritesKeep(
        {
            { keeper, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2100' WHERE EMP_NO = '10000009'", "인사부서나 본인만" },
            { keeper, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10190007'", "one row" },
        },
        { QStringLiteral("QA010MS") });
    setException(keeper, "QAI250", nullptr);
}

// The overtime application (QBI065) writes the people its lists give its user: under the
// departments its rights list (the own post's, those of a post of a manager's duty, the section he
// keeps; every one for HR) every employee of the positions it lists. The employee applies for his
// colleague as for himself, the team leader for the people of his departments, the attendance keeper
// for his section's; nobody for another department's, nor by a concurrent post without a duty (the
// labour keeper's), nor, HR included, for an employee of a position the screen does not list (the
// team leader himself, of the employee's department).
TEST_F(RolesTest, TheApplicationWritesThePeopleItsListsGiveItsUser)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString keeper = QStringLiteral("10190014");
    // A listed employee of 식음팀 (the labour keeper's own department, in the keeper's section) and
    // one of the team leader's concurrent department, neither of them moved.
    const auto listedOf = [](const char *dept) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = '%1' AND EMP_RET_DATE IS NULL"
                           " AND EMP_NO NOT LIKE '1019%' AND EMP_POS_CODE = ANY (insa_rfid_positions()) AND NOT EXISTS"
                           " (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> '%1')")
                .arg(QLatin1String(dept)));
    };
    const QString cook = listedOf("2300"), service = listedOf("2400");
    ASSERT_FALSE(cook.isEmpty());
    ASSERT_FALSE(service.isEmpty());
    // The team leader is of the employee's department, his position one the screen does not list.
    const QString placed = QStringLiteral("SELECT EMP_AFF_DEPT_CODE || ' ' || (EMP_POS_CODE = ANY"
                                          " (insa_rfid_positions()))::text FROM QA010MS WHERE EMP_NO = :pEMP_NO");
    ASSERT_EQ(scalar(*s_admin, placed, Team),
        scalar(*s_admin, placed, Staff).replace(QStringLiteral("true"), QStringLiteral("false")));
    for (const QString &user : { labour, keeper })
        setException(user, "QBI065", "Y");
    // (HR without the other screens that write the applications: the entry by employee, the plan.)
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, "N");
    // Applications of the colleague and of the team leader on a day of an open month.
    const QString day = QStringLiteral("2091-05-12"), applied = QStringLiteral("2091-05-13");
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO) VALUES ('%3', '%1', '1800', '2359', 0, 0, 'x', 'x'),"
                                    " ('%3', '%2', '1800', '2359', 0, 0, 'x', 'x')")
                         .arg(mate, Team, applied));
    // The screen's save of a new row (times of a day without a shift: no hours).
    const auto application = [&](const QString &emp) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN, BIGO) VALUES"
                              " ('%1', '%2', '1800', '2359', 0, 0, '객실 점검', 'N', 'N', 'N', 'N', 'N', '본관')")
            .arg(day, emp);
    };
    const auto of = [&](const char *statement, const QString &emp) {
        return QStringLiteral("%1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QString::fromUtf8(statement), emp, applied);
    };
    const char *unlisted = "화면에서 연장근로를 신청하는 직위가 아닙니다";
    expectWritesKeep(
        {
            { Staff, application(mate), "" },
            { Staff, of("UPDATE QB060MS SET OT_REAS = '객실 정리'", mate), "" },
            { Staff, of("DELETE FROM QB060MS", mate), "" },
            { Staff, application(Team), unlisted },
            { Staff, of("UPDATE QB060MS SET OT_REAS = '객실 정리'", Team), unlisted },
            { Staff, of("DELETE FROM QB060MS", Team), unlisted },
            { Staff, application(cook), "부서의 사원이 아닙니다" },
            { Staff, application(service), "부서의 사원이 아닙니다" },
            { Team, application(mate), "" },
            { Team, application(service), "" },
            { Team, application(cook), "부서의 사원이 아닙니다" },
            { keeper, application(cook), "" },
            { keeper, application(mate), "" },
            { labour, application(cook), "" },
            { labour, application(mate), "부서의 사원이 아닙니다" },
            { labour, of("DELETE FROM QB060MS", mate), "refused" },
            { Hr, application(cook), "" },
            { Hr, application(Team), unlisted },
            { Hr, of("DELETE FROM QB060MS", Team), unlisted },
        },
        { QStringLiteral("QB060MS") });
    // Row locks: the employee locks his department's applications, the labour keeper none of them.
    for (const auto &[user, rows] : { std::pair { Staff, "2" }, std::pair { labour, "0" } }) {
        auto c = signIn(user);
        db::Transaction tx(*c);
        EXPECT_EQ(scalar(*c,
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM QB060MS WHERE WORK_DATE = '%1' FOR UPDATE) x")
                          .arg(applied)),
            QLatin1String(rows))
            << user.toStdString();
        tx.rollback();
    }
    for (const QString &user : { labour, keeper })
        setException(user, "QBI065", nullptr);
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE IN ('%1', '%2')").arg(day, applied));
}

// The application's save stops where its edit stops, on a day its approvals lock: for everyone a
// day on which HR approved anyone's application; outside HR a day on which the team approved an
// application of the team of the department it lists the employee under, or the division one of
// its division. The approvals of another team lock nothing, a removal is no save, and the
// generation of a shift's overtime (its own row) stops on HR's approval alone.
TEST_F(RolesTest, TheApplicationSavesNothingOnADayItsApprovalsLock)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString cook = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = '2300' AND EMP_RET_DATE IS NULL AND"
                       " EMP_NO NOT LIKE '1019%' AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND"
                       " H.ANN_AFF_DEPT_CODE <> '2300')"));
    ASSERT_FALSE(cook.isEmpty());
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, "N");
    // Team-approved (the colleague's), another team's approval, HR-approved (another team's),
    // division-approved (the colleague's, beside the employee's own open application); a week of 12
    // hours; the employee's shift 09:00-18:00 with half an hour of fixed overtime and two night
    // hours on the first and the third day.
    const QString team = QStringLiteral("2091-06-12"), other = QStringLiteral("2091-06-13"),
                  hr = QStringLiteral("2091-06-14"), division = QStringLiteral("2091-06-15");
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN) VALUES"
                                    " ('%3', '%1', '1800', '2359', 0, 0, 'x', 'Y', 'N', 'N'),"
                                    " ('%4', '%2', '1800', '2359', 0, 0, 'x', 'Y', 'N', 'N'),"
                                    " ('%5', '%2', '1800', '2359', 0, 0, 'x', 'Y', 'N', 'Y'),"
                                    " ('%6', '%1', '1800', '2359', 0, 0, 'x', 'N', 'Y', 'N'),"
                                    " ('%6', '%7', '1800', '2359', 0, 0, 'x', 'N', 'N', 'N')")
                         .arg(mate, cook, team, other, hr, division, Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2091-24', '2091-06-10', '2091-06-16', 12)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) VALUES ('2091-06-01', '%1', '92', '0900',"
                                    " '1800', '0.5', '2', 'Y')")
                         .arg(dept));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, '01', '92' FROM unnest(ARRAY['%2', '%3']) d")
                         .arg(Staff, team, hr));

    // (The values from the start to the work place.)
    const auto application = [](const QString &day, const char *values) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " BIGO, SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN) VALUES"
                              " ('%1', '%2', %3, 'N', 'N', 'N', 'N', 'N')")
            .arg(day, Staff, QString::fromUtf8(values));
    };
    const char *typed = "'1800', '2359', 0, 0, '객실 점검', '본관'";
    const char *generated = "'0900', '1800', 0.5, 2, '근무NT(야간외)', NULL";
    const QString own = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, division);
    setException(Team, "QBI060", "N");
    expectWritesKeep(
        {
            { Staff, application(team, typed), "[2091-06-12] 이미 팀장 OT 결재가 완료 되었습니다." },
            { Team, application(team, typed), "[2091-06-12] 이미 팀장 OT 결재가 완료 되었습니다." },
            { Staff, application(team, generated), "" },
            { Hr, application(team, typed), "" },
            { Staff, application(other, typed), "" },
            { Staff, application(hr, typed), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Staff, application(hr, generated), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Hr, application(hr, typed), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Staff, "UPDATE QB060MS SET OT_REAS = '객실 정리' WHERE " + own,
                "[2091-06-15] 이미 본부장 OT 결재가 완료 되었습니다." },
            { Hr, "UPDATE QB060MS SET OT_REAS = '객실 정리' WHERE " + own, "" },
            { Staff, "DELETE FROM QB060MS WHERE " + own, "" },
        },
        { QStringLiteral("QB060MS") });
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, nullptr);
    setException(Team, "QBI060", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE BETWEEN '%1' AND '%2'").arg(team, division));
    s_admin->execute(
        QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE IN ('%2', '%3')").arg(Staff, team, hr));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2091-06-01' AND WORK_PART = '92'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2091-24'"));
}
