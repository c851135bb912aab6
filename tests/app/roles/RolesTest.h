// The fixture of the roles tests: the demo company on PostgreSQL with user roles switched on,
// its demo users and the helpers the tests of this folder share.
#pragma once

#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "app/launcher/TfrmLauncher.h"
#include "attendance/closing/QBI100.h"
#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/PlanRules.h"
#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/attendance/SubstituteHoliday.h"
#include "database/procs/attendance/TeamApproval.h"
#include "database/procs/common/BirthSql.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/HouseholdSql.h"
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
#include "database/procs/labour/pay/LeavingInsurance.h"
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
#include "database/procs/settlement/EarnedIncomeFiling.h"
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
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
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

namespace insa::rolestest {
// The demo users whose menus are walked: HR, a team leader and an ordinary employee (who gets the
// self-service pay statement and year-end screens).
inline const QString Hr = QStringLiteral("10000002");
inline const QString Team = QStringLiteral("10000003");
inline const QString Staff = QStringLiteral("10190001");
// The pay clerk: no attendance or overtime program (the employee applies for his overtime).
inline const QString Clerk = QStringLiteral("10190027");
inline const QString LabourerPassword = QStringLiteral("insa-labourer");
inline const QString AllGroups = QStringLiteral("facilities,hr,labour,parttime,pay,personnel,settlement");

// This process's role prefix: roles belong to the whole server, schemas to one test process.
inline QString prefix()
{
    static const QString p = QStringLiteral("t%1_").arg(QCoreApplication::applicationPid());
    return p;
}

inline QString roleOf(const QString &empNo)
{
    return db::roles::userRoleName(prefix(), empNo);
}

// What a screen runs before it adds a person under a number of a counter's prefix: it draws from
// the counter (ZX950MS, added where missing) in the transaction, here until the serial is drawn,
// then runs `then`, where n is the serial drawn last.
inline QString drawnPast(const char *kind, const QString &counterPrefix, int serial, const QString &then = QString())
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
inline QString counterAt(const char *kind, const QString &counterPrefix, int last)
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

// A table read by a user, a program given him for the case (nullptr: none), and what he reaches of
// it (expectTableRead).
template <typename Reach> struct TableReading
{
    QString reader;
    const char *given;
    const char *table;
    Reach reach;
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
                           "  FROM unnest(ARRAY['facilities', 'hr', 'labour', 'parttime', 'pay', 'personnel',"
                           " 'settlement']) g"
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

    // One session of each user, signed in at his first use (with his demo password unless another
    // is given) and kept for the next ones.
    class Sessions
    {
    public:
        db::Connection &of(const QString &empNo, const QString &password = QString())
        {
            auto &user = m_users[empNo];
            if (!user)
                user = signIn(empNo, password.isEmpty() ? passwordOf(empNo) : password);
            return *user;
        }
        void clear() { m_users.clear(); }

    private:
        std::map<QString, std::unique_ptr<db::Connection>> m_users;
    };

    // The year-end filing's copy of the dependants of the year's results it lists (its button
    // "부양가족 처리"), as `empNo` in `c`: the pay base rows it changes.
    static int copyDependants(db::Connection &c, const QString &empNo, const QString &year)
    {
        return procs::settlement::updatePayDependants(c,
            procs::settlement::earnedIncomeRows(
                c, year, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true)),
            [&](db::Query &q) {
                q.bind(QStringLiteral("pU_EMP_NO"), empNo)
                    .bind(QStringLiteral("pU_IP"), QStringLiteral("127.0.0.1"))
                    .bind(QStringLiteral("pU_DATE"), c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            });
    }

    // Statements of one transaction as a single statement (in autocommit, it commits), every
    // constraint first set to be checked at once, as any user may set them: the checks made when
    // the transaction ends are still made.
    static QString immediately(const QStringList &statements)
    {
        return QStringLiteral("DO $i$ BEGIN SET CONSTRAINTS ALL IMMEDIATE; %1; END $i$")
            .arg(statements.join(QStringLiteral("; ")));
    }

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
        Sessions users;
        for (const auto &c : cases) {
            db::Connection &user = users.of(c.user);
            if (qstrcmp(c.refusal, "no row") == 0) {
                db::Transaction undone(user);
                EXPECT_EQ(attempt(user, QString::fromUtf8(c.sql)), std::make_pair(QString(), 0))
                    << c.user.toStdString() << ": " << c.sql;
                continue;
            }
            const QString error = failure(user, QString::fromUtf8(c.sql));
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

    // The first employee in service since 40 days before today, besides the user and `besides`,
    // that the condition `where` places on a day (%1 his department path, %2 the user's, both as
    // the approvals place them), and whom every order keeps in his department.
    static QString placedBeside(const QString &user, const QString &day, const char *where, const QString &besides)
    {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL AND E.EMP_NO NOT IN"
                           " (:pEMP_NO, '%1') AND E.EMP_ENT_DATE < '%2' AND %3 AND NOT EXISTS (SELECT 1 FROM QA140HS H"
                           " WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)")
                .arg(besides, dayFrom(-40),
                    QString::fromUtf8(where).arg(QStringLiteral("insa_row_dept_path(E.EMP_NO, '%1')").arg(day),
                        QStringLiteral("insa_row_dept_path(:pEMP_NO, '%1')").arg(day))),
            user);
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

    // The header of the regular run of `month` as the run screen registers it on `c` (one without
    // results made anew, one with results kept): its pay date.
    static QString regularRunHeader(db::Connection &c, const QString &month)
    {
        c.execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01' AND NOT EXISTS"
                                 " (SELECT 1 FROM QD110MS WHERE PAY_YM = '%1')")
                      .arg(month));
        c.execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN,"
                                 " PAY_ACCU_HOLI_YN, PAY_CLOSE_YN, CONT_PAY_YN) VALUES ('%1', '01', '%2', 'N', 'N',"
                                 " 'N', 'Y') ON CONFLICT DO NOTHING")
                      .arg(month, month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25")));
        return scalar(
            c, QStringLiteral("SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01'").arg(month));
    }

    // The regular pay of the current pay month as a run on `c` makes it (undone afterwards): the
    // number of people paid, their allowances and their net pay.
    static QString regularPayRun(db::Connection &c)
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString month = procs::payroll::payMonthOfDay(today, procs::storedPayDay(c));
        db::Transaction tx(c);
        const QString payDate = regularRunHeader(c, month);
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

    // The employee's pay password given as the personal pay view (QDI350) takes it, a known one set
    // first by the administrator: it opens his own pay results to the session.
    static void givePayPassword(db::Connection &user, const QString &empNo)
    {
        s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                             .arg(security::hashPassword(QStringLiteral("135246"), 1000), empNo));
        liftTryLocks();
        ASSERT_TRUE(payroll::PayPassword::check(user, empNo, QStringLiteral("135246")).right);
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
        Sessions users;
        for (const WriteCase &c : cases) {
            db::Connection &user = users.of(c.user, c.user == labourer ? LabourerPassword : QString());
            const std::string where = c.user.toStdString() + ": " + c.sql.toStdString();
            std::optional<db::Transaction> tx;
            if (!*c.expected || qstrcmp(c.expected, "no row") == 0 || qstrcmp(c.expected, "one row") == 0
                || c.sql.startsWith(QLatin1String("LOCK")))
                tx.emplace(user);
            const auto [error, rows] = attempt(user, c.sql);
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

    // The labour pay run's row of a labourer and month, paid on the period's 15th and flagged `flag`
    // (SQL), with the figures the server works out for it (insa_labour_pay_due) from what stands now;
    // a SELECT of it (none of the figures where the run settles no such row).
    // Columns of `given` (jsonb) are the row's own before its figures are worked out.
    static QString labourPayRow(const QString &month, const QString &lab, const QString &flag = QStringLiteral("'N'"),
        const QString &given = QStringLiteral("{}"))
    {
        const QString key = QStringLiteral("(jsonb_build_object('occu_mont', '%1', 'lab_no', '%2', 'pay_date',"
                                           " '%3-%4-15') || '%5'::jsonb)")
                                .arg(month, lab, month.left(4), month.mid(4, 2), given);
        const QString due
            = scalar(*s_admin, QStringLiteral("SELECT COALESCE(insa_labour_pay_due(%1), '{}'::jsonb)::text").arg(key));
        return QStringLiteral("SELECT * FROM jsonb_populate_record(NULL::QG120MS, '%1'::jsonb || %2 ||"
                              " jsonb_build_object('pay_close_yn', %3))")
            .arg(due, key, flag);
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

    // The same of several programs of one user.
    static void givePrograms(const QString &empNo, std::initializer_list<const char *> programs, bool given)
    {
        for (const char *program : programs)
            giveProgram(empNo, QString::fromLatin1(program), given);
    }

    // The right over all departments of an employee's own post, given while it lives and taken
    // back after: the demo's clerks have it, the suite takes it from them (SetUpTestSuite). Only
    // with it does the personnel master reach every employee and bring the personnel group.
    struct HrFlagGiven
    {
        QString empNo;
        explicit HrFlagGiven(QString no)
            : empNo(std::move(no))
        {
            set("Y");
        }
        ~HrFlagGiven() { set("N"); }
        HrFlagGiven(const HrFlagGiven &) = delete;
        HrFlagGiven &operator=(const HrFlagGiven &) = delete;
        void set(const char *yn) const
        {
            s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'")
                                 .arg(QLatin1String(yn), empNo));
        }
    };

    // The ticket screen's save that issues (PR_QII320MS_01, "P") a gondola ticket of `person` for his
    // family member `family` on 2091-05-09, as his user: the issue number it gives.
    static QString issueGondolaTicket(db::Connection &user, const QString &person, const QString &family)
    {
        db::StoredProc proc(user, QStringLiteral("PR_QII320MS_01"));
        for (const QString &p : proc.paramNames())
            proc.setParam(p, QString());
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QString>> { { "AU_CHK", "P" },
                 { "AEDITSTATUS", "2" }, { "AEMP_NO", person }, { "AFACI_APPL_DATE", "2091-05-09" },
                 { "AFAM_NAME", family }, { "AFACI_GONDORA", "Y" }, { "AU_EMP_NO", person }, { "AU_IP", "10.0.0.1" } })
            proc.setParam(QLatin1String(name), value);
        EXPECT_NO_THROW(proc.execProc());
        return proc.param(QStringLiteral("ACOUPON_NO")).toString();
    }

    // Runs `read` on a connection of `reader`, a program given him for it where `given` names one
    // (taken back after).
    static void readAs(const QString &reader, const char *given, const std::function<void(db::Connection &)> &read)
    {
        if (given)
            giveProgram(reader, QString::fromLatin1(given), true);
        {
            auto user = signIn(reader);
            read(*user);
        }
        if (given)
            giveProgram(reader, QString::fromLatin1(given), false);
    }

    // A table's rows counted as `reader` (readAs): the table holds rows, and his count is refused
    // (permission denied) where `denied` and runs otherwise; then `check` with his connection, the
    // count, its error and the case's name.
    static void expectTableRead(const QString &reader, const char *given, const char *table, bool denied,
        const std::function<void(db::Connection &, const QString &, const QString &, const std::string &)> &check)
    {
        const std::string where = reader.toStdString() + (given ? std::string(" with ") + given : "") + ": " + table;
        const QString all = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table));
        ASSERT_NE(scalar(*s_admin, all), QStringLiteral("0")) << where << ": no row to read";
        readAs(reader, given, [&](db::Connection &user) {
            const QString error = failure(user, all);
            if (denied)
                EXPECT_TRUE(error.contains(QLatin1String("permission denied")))
                    << where << " gave " << error.toStdString();
            else
                EXPECT_EQ(error, QString()) << where;
            check(user, all, error, where);
        });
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

    // A past day open to the day approvals: its month's closings undone and the approval's close
    // time not reached, past days open (information values 01, 02); both, and the approvers that
    // information values name (07 to 09), kept aside until closeApprovalDay gives them back.
    static void openApprovalDay(const QString &day)
    {
        const QString closing = QStringLiteral("CLOS_MONT = (SELECT insa_work_month('%1'))").arg(day);
        keepAside("QB080MS", closing);
        keepAside("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02', '07', '08', '09')"));
        s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
        setDayInformation("24:00:00", "N");
    }

    // Gives back what openApprovalDay kept aside.
    static void closeApprovalDay(const QString &day)
    {
        giveBack("QB080MS", QStringLiteral("CLOS_MONT = (SELECT insa_work_month('%1'))").arg(day));
        giveBack("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02', '07', '08', '09')"));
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

    inline static db::Connection *s_admin = nullptr;
    inline static QString s_error;
    // The keepers of one field by their rights: group name, employee number.
    inline static QMap<QString, QString> s_keepers;
    // The labourer who signs in as himself (labourerUser), once made.
    inline static QString s_labourer;
};

} // namespace insa::rolestest
