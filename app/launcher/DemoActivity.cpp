#include "app/launcher/DemoActivity.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/payroll/PayClosing.h"
#include "database/procs/payroll/PayRun.h"
#include "database/procs/personnel/rules/OrderRules.h"
#include "database/procs/settlement/DependantRules.h"
#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/SelfService.h"
#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearEndRules.h"
#include "database/procs/settlement/YearSatellites.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <algorithm>

namespace insa::launcher {

namespace {

using procs::payPeriod;
using procs::periodDays;

const QString kIp = QStringLiteral("127.0.0.1");

QString monthOf(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

QString shiftMonth(const QString &month, int by)
{
    return monthOf(QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).addMonths(by));
}

bool isWeekend(const QDate &d)
{
    return d.dayOfWeek() >= 6;
}

// The pay month whose attendance and overtime wait for the demo's team leader: the current one
// once one of its weekdays lies before yesterday (the other team leaders have approved that day,
// and it has overtime), else the month just ended, which then stays open for him. So on the first
// days of a pay month, until the current month's first weekday is two days old, he approves the
// month that ended.
QString leaderMonth(const QDate &today, const QString &current, int payDay)
{
    for (QDate d = procs::parseDay(payPeriod(current, payDay).fromDate); d.daysTo(today) >= 2; d = d.addDays(1))
        if (!isWeekend(d))
            return current;
    return shiftMonth(current, -1);
}

// Staff in service on the day who are not executives: the employees attendance is kept for.
const QString kStaffOfDay
    = QStringLiteral(" FROM QA010MS WHERE EMP_KIND_CODE <> '01' AND EMP_ENT_DATE <= :pDAY "
                     "   AND (EMP_RET_DATE IS NULL OR EMP_RET_DATE = '' OR EMP_RET_DATE >= :pDAY)");

// Plans of a day in both plan tables: weekends rest ('21'), one weekday a month of annual leave
// ('32') per employee, otherwise a day shift.
void planDay(
    db::Connection &c, const QString &month, const QDate &day, bool approved, const QString &user, const QString &now)
{
    const QString yn = approved ? QStringLiteral("Y") : QStringLiteral("N");
    const QString kind = isWeekend(day)
        ? QStringLiteral("'21'")
        : QStringLiteral("CASE WHEN CAST(SUBSTR(EMP_NO, 7, 2) AS INTEGER) % 20 = :pSLOT THEN '32' ELSE '01' END");
    const QString part = isWeekend(day) ? QStringLiteral("NULL") : QStringLiteral("'01'");
    for (const QString &table : { QStringLiteral("QB020MS"), QStringLiteral("QB021MS") }) {
        const bool full = table == QLatin1String("QB020MS");
        db::Query q(c);
        q.prepare(QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, %2"
                                 " AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) "
                                 "SELECT CAST(:pMONTH AS VARCHAR(6)), EMP_NO, CAST(:pDAY AS VARCHAR(10)), %3, %4, "
                                 "CAST(:pYN AS VARCHAR(1)), %5 "
                                 " CAST(:pYN AS VARCHAR(1)), CAST(:pYN AS VARCHAR(1)), CAST(:pUSER AS VARCHAR(8)), "
                                 " CAST(:pNOW AS VARCHAR(19)), CAST(:pIP AS VARCHAR(40))")
                      .arg(table, full ? QStringLiteral("BON_APPR_YN,") : QString(), kind, part,
                          full ? QStringLiteral("CAST(:pYN AS VARCHAR(1)),") : QString())
            + kStaffOfDay);
        q.bind(QStringLiteral("pMONTH"), month);
        q.bind(QStringLiteral("pDAY"), procs::dayText(day));
        if (!isWeekend(day))
            q.bind(QStringLiteral("pSLOT"), day.day() % 20);
        q.bind(QStringLiteral("pYN"), yn);
        q.bind(QStringLiteral("pUSER"), user);
        q.bind(QStringLiteral("pNOW"), now);
        q.bind(QStringLiteral("pIP"), kIp);
        q.exec();
    }
}

// The demo's team leader 10000003 (이팀장, A8-team-leader.sql) leads 객실팀 and, on a concurrent
// post, 고객서비스팀: the attendance and overtime of their open months wait for him.
const QStringList kLeaderTeams = { QStringLiteral("2200"), QStringLiteral("2400") };

// Two hours of overtime after the day shift for a fifth of the staff on a weekday, applied for
// and worked: the day's span from the shift's start (09:00 to 20:00 on the day shift of 09:00 to
// 18:00), as the application screen reads it, and a work place. The part heads approve it as it is
// worked. `approved` gives the levels above, which the team leaders and HR give a month once it is
// closed: in the open months no team has approved its overtime, so that it waits for the team
// leaders and the keepers may still enter overtime (the overtime entry closes a section's month to
// them once one of its teams has approved).
void overtimeDay(db::Connection &c, const QDate &day, bool approved, const QString &user, const QString &now)
{
    const QString yn = approved ? QStringLiteral("'Y'") : QStringLiteral("'N'");
    const QString who
        = QStringLiteral(" AND CAST(SUBSTR(EMP_NO, 7, 2) AS INTEGER) % 5 = :pSLOT "
                         " AND EMP_NO IN (SELECT EMP_NO FROM QB020MS WHERE PLAN_DATE = :pDAY AND WORK_KIND = '01')");
    for (const QString &table : { QStringLiteral("QB060MS"), QStringLiteral("QB070MS") }) {
        const bool applied = table == QLatin1String("QB060MS");
        const QString appliedOnly = applied ? yn + QStringLiteral(",") : QString();
        db::Query q(c);
        q.prepare(QStringLiteral(
                      "INSERT INTO %1 (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_S_OT, DAY_N_OT, OT_REAS, "
                      " SECT_APPR_YN, PART_APPR_YN, %2 AFF_APPR_YN, %3 %4 U_EMP_NO, U_DATE, U_IP) "
                      "SELECT CAST(:pDAY AS VARCHAR(10)), EMP_NO, '0900', '2000', 2, 0, 0, '업무 마감', %5, 'Y', %6 "
                      " %5, %6 %7 CAST(:pUSER AS VARCHAR(8)), CAST(:pNOW AS VARCHAR(19)), CAST(:pIP AS VARCHAR(40))")
                      .arg(table, applied ? QStringLiteral("BON_APPR_YN,") : QString(),
                          applied ? QStringLiteral("FINA_APPR_YN,") : QString(),
                          applied ? QStringLiteral("BIGO,") : QString(), yn, appliedOnly,
                          applied ? QStringLiteral("'본관',") : QString())
            + kStaffOfDay + who);
        q.bind(QStringLiteral("pDAY"), procs::dayText(day));
        q.bind(QStringLiteral("pSLOT"), day.day() % 5);
        q.bind(QStringLiteral("pUSER"), user);
        q.bind(QStringLiteral("pNOW"), now);
        q.bind(QStringLiteral("pIP"), kIp);
        q.exec();
    }
}

void dailyCall(db::Connection &c, const QString &month, const QString &day, const QString &kind, const QString &yn,
    const QString &user, const QString &deptPath = {})
{
    db::StoredProc p(c, QStringLiteral("PR_QBI050_01"));
    p.setParam(QStringLiteral("pWORK_MONT"), month);
    p.setParam(QStringLiteral("pWORK_DATE"), day);
    p.setParam(QStringLiteral("pWORK_DAY"), QString());
    p.setParam(QStringLiteral("pDEPT_DATE"), day);
    p.setParam(QStringLiteral("pDEPT_CODE"), deptPath);
    p.setParam(QStringLiteral("pAPPR_KIND"), kind);
    p.setParam(QStringLiteral("pAPPR_YN"), yn);
    p.setParam(QStringLiteral("pU_EMP_NO"), user);
    p.setParam(QStringLiteral("pU_IP"), kIp);
    p.execProc();
}

// The department paths of `day` that the team approvals of the current month cover: every
// department but the team leader's teams, those below them and those above them (whose path would
// cover them), each path once (none below another one listed).
QStringList pathsBesideLeader(db::Connection &c, const QString &day)
{
    db::Query q(c,
        QStringLiteral("SELECT DEPT_CODE, R_CODE FROM QA160MS_DATE WHERE BGN_DATE <= :pDAY AND END_DATE >= :pDAY "
                       "ORDER BY R_CODE"));
    q.bind(QStringLiteral("pDAY"), day);
    q.exec();
    QStringList paths, leader;
    while (q.next()) {
        paths << q.str(1);
        if (kLeaderTeams.contains(q.str(0)))
            leader << q.str(1);
    }
    QStringList out;
    for (const QString &path : paths) {
        const bool leaders = std::any_of(leader.begin(), leader.end(),
            [&](const QString &team) { return team.startsWith(path) || path.startsWith(team); });
        const bool covered
            = std::any_of(out.begin(), out.end(), [&](const QString &kept) { return path.startsWith(kept); });
        if (!leaders && !covered)
            out << path;
    }
    return out;
}

void balances(db::Connection &c, const QString &month, const QString &user)
{
    db::StoredProc p(c, QStringLiteral("PR_QBI100_01"));
    p.setParam(QStringLiteral("pWORK_MONT"), month);
    p.setParam(QStringLiteral("pEMP_NO"), QString());
    p.setParam(QStringLiteral("pDEL_YN"), QStringLiteral("N"));
    p.setParam(QStringLiteral("pRE_CALC_YN"), QStringLiteral("N"));
    p.setParam(QStringLiteral("pU_EMP_NO"), user);
    p.setParam(QStringLiteral("pU_IP"), kIp);
    p.execProc();
}

QString pickEmployee(db::Connection &c, const QString &aggregate, const QString &condition)
{
    return db::Query::scalar(c,
        QStringLiteral("SELECT %1(EMP_NO) FROM QA010MS WHERE EMP_KIND_CODE <> '01' "
                       " AND EMP_RET_DATE IS NULL AND EMP_NO > '10000003' %2")
            .arg(aggregate, condition));
}

// A work exception (open), a rest-day exception of a month and a maternity leave of three months,
// each from the start of the past pay month, for the exception and leave screens.
void exceptionsAndLeave(db::Connection &c, const QString &from, const QString &user, const QString &now)
{
    const QDate start = procs::parseDay(from);
    const QString working = pickEmployee(c, QStringLiteral("MAX"), {});
    const QString resting = pickEmployee(c, QStringLiteral("MAX"), QStringLiteral("AND EMP_NO < '%1'").arg(working));
    const QString mother = pickEmployee(c, QStringLiteral("MIN"), QStringLiteral("AND EMP_SEX_TYPE = 'F'"));
    db::Query exception(c);
    exception.prepare(QStringLiteral(
        "INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN, "
        " WKEX_ACCU_EXCP_YN, WKEX_REM, U_EMP_NO, U_DATE, U_IP) "
        "VALUES (:pEMP_NO, :pBGN, :pEND, :pWORK, :pHOLI, 'N', :pREM, :pUSER, :pNOW, :pIP)"));
    struct Row
    {
        QString empNo, end, work, holi, remark;
    };
    for (const Row &r :
        { Row { working, QString(), QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("파견 근무") },
            Row { resting, procs::dayText(start.addDays(30)), QStringLiteral("N"), QStringLiteral("Y"),
                QStringLiteral("교육 파견") } }) {
        if (r.empNo.isEmpty())
            continue;
        exception.bind(QStringLiteral("pEMP_NO"), r.empNo);
        exception.bind(QStringLiteral("pBGN"), from);
        exception.bind(QStringLiteral("pEND"), r.end);
        exception.bind(QStringLiteral("pWORK"), r.work);
        exception.bind(QStringLiteral("pHOLI"), r.holi);
        exception.bind(QStringLiteral("pREM"), r.remark);
        exception.bind(QStringLiteral("pUSER"), user);
        exception.bind(QStringLiteral("pNOW"), now);
        exception.bind(QStringLiteral("pIP"), kIp);
        exception.exec();
    }
    if (mother.isEmpty())
        return;
    db::Query leave(c);
    leave.prepare(QStringLiteral("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE, U_EMP_NO, U_DATE, U_IP) "
                                 "VALUES (:pBGN, :pEMP_NO, :pEND, :pUSER, :pNOW, :pIP)"));
    leave.bind(QStringLiteral("pBGN"), from);
    leave.bind(QStringLiteral("pEMP_NO"), mother);
    leave.bind(QStringLiteral("pEND"), procs::dayText(start.addDays(89)));
    leave.bind(QStringLiteral("pUSER"), user);
    leave.bind(QStringLiteral("pNOW"), now);
    leave.bind(QStringLiteral("pIP"), kIp);
    leave.exec();
}

// The employee who leaves the demo company this year, 장서윤 (10190031 of 10-company.sql, with the
// company since 2010): he leaves at the end of the past pay month, his leaving ordered and
// confirmed, his last pay settled with that month's, and his retirement settlement waits for the
// clerk's calculation.
const QString kYearLeaver = QStringLiteral("10190031");

// How the demo pays a month: a month of the demo's attendance pays the days off from the next
// month's leave balances, an earlier one has none to pay them from; a past month is closed with its
// confirmed ledger, a month run ahead stays open. `leaving` is the leaving day of the month's leaver
// (kYearLeaver), whose last pay the month settles before it closes.
struct DemoRun
{
    bool leavePaid = true;
    bool closed = true;
    QString leaving;
};

// Whether the figures of a pay date are loaded: a month before the demo's simplified table has
// none, and the demo's pay starts where its tables do.
bool payFiguresLoaded(db::Connection &c, const QString &payDate)
{
    try {
        procs::payroll::readPayRunFigures(c, payDate);
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

// The pay date of a month's regular pay: the company's pay day (급여기준일, QJ010MS) in the month,
// the day after its pay period, so that each month is paid on the day its period closes.
QString demoPayDate(db::Connection &c, const QString &month)
{
    return procs::dayText(procs::parseDay(payPeriod(month, procs::storedPayDay(c)).toDate).addDays(1));
}

// The regular pay of the month through the pay run, so that the payroll lists (pay run, ledgers,
// item query) have a run to show; a company without pay bases has none, nor a month whose
// figures are not loaded.
void regularPay(db::Connection &c, const QString &month, const QString &user, const QString &now, DemoRun kind = {})
{
    const QString leave = kind.leavePaid ? QStringLiteral("Y") : QStringLiteral("N");
    if (db::Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QD040MS")).toInt() == 0)
        return;
    const QString payDate = demoPayDate(c, month);
    if (!payFiguresLoaded(c, payDate))
        return;
    db::Query header(c);
    header.prepare(
        QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, "
                       "PAY_CLOSE_YN, CONT_PAY_YN, U_EMP_NO, U_DATE, U_IP) "
                       "SELECT CAST(:pMONTH AS VARCHAR(6)), '01', CAST(:pDATE AS VARCHAR(10)), CAST(:pLEAVE AS "
                       "VARCHAR(1)), CAST(:pLEAVE AS VARCHAR(1)), 'N', 'Y', "
                       "CAST(:pUSER AS VARCHAR(8)), CAST(:pNOW AS VARCHAR(19)), CAST(:pIP AS VARCHAR(40)) "
                       "WHERE NOT EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = CAST(:pMONTH AS VARCHAR(6)) "
                       "AND PAY_CODE = '01')"));
    header.bind(QStringLiteral("pMONTH"), month);
    header.bind(QStringLiteral("pDATE"), payDate);
    header.bind(QStringLiteral("pLEAVE"), leave);
    header.bind(QStringLiteral("pUSER"), user);
    header.bind(QStringLiteral("pNOW"), now);
    header.bind(QStringLiteral("pIP"), kIp);
    header.exec();
    // A month outside the seeded tables is refused by the run; the demo then has no pay of it.
    db::Transaction run(c);
    try {
        procs::payroll::runPayRun(c,
            { month, QStringLiteral("01"), QString(), payDate, QStringLiteral("N"), leave, leave, QString(), QString(),
                QStringLiteral("Y"), user, kIp });
        // The leaver's last pay as the leavers' pay settlement (QDI210) settles it: the regular pay
        // for him alone, dated his leaving day; the month's run leaves him out, who left before its end.
        if (!kind.leaving.isEmpty()) {
            db::Transaction leaver(c);
            try {
                procs::payroll::runPayRun(c,
                    { month, QStringLiteral("01"), kYearLeaver, kind.leaving, QStringLiteral("Y"), QStringLiteral("N"),
                        QStringLiteral("N"), QString(), QString(), QStringLiteral("Y"), user, kIp });
                leaver.commit();
            } catch (const db::DbError &e) {
                qWarning("demo leaver's pay of %s refused: %s", qPrintable(month), qPrintable(e.message()));
            }
        }
        if (kind.closed) {
            procs::payroll::setRunClosed(c, month, QStringLiteral("01"), QStringLiteral("Y"), user, kIp);
            procs::payroll::confirmLedger(c, month, QStringLiteral("01"), user, kIp);
        }
        run.commit();
    } catch (const db::DbError &e) {
        qWarning("demo pay run of %s refused: %s", qPrintable(month), qPrintable(e.message()));
    }
}

// The regular pay of the past month, and before it that of every month of this year up to it
// whose figures are loaded (the half-year pay statement opens on the first half), in month order as
// they were paid, the days off paid from `attended` on (the months before have no attendance in
// the demo). Early in January no month of the year is past yet: the current month is then run
// ahead the same way and left open.
void paidMonths(db::Connection &c, const QDate &today, const QString &attended, const QString &past,
    const QString &current, const QString &leaving, const QString &user, const QString &now)
{
    const QString year = today.toString(QStringLiteral("yyyy"));
    const QString first = year + QStringLiteral("01");
    for (QString month = first; month < past; month = shiftMonth(month, 1))
        regularPay(c, month, user, now, { month >= attended, true, {} });
    regularPay(c, past, user, now, { true, true, leaving });
    if (past < first)
        regularPay(c, current, user, now, { false, false, {} });
}

// The employees have confirmed (급여확정, on the personal pay view) their regular pay statements of
// the closed months before the one just paid, each on its pay day; that one waits for them.
void confirmedStatements(db::Connection &c, const QString &past)
{
    db::Query q(c,
        QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'Y', CHECK_DATE = PAY_DATE || ' 09:00:00', U_EMP_NO = EMP_NO, "
                       "U_DATE = PAY_DATE || ' 09:00:00', U_IP = :pIP WHERE PAY_CODE = '01' AND PAY_YM < :pPAST AND "
                       "PAY_YM IN (SELECT PAY_YM FROM QD100MS WHERE PAY_CODE = '01' AND PAY_CLOSE_YN = 'Y')"));
    q.bind(QStringLiteral("pIP"), kIp);
    q.bind(QStringLiteral("pPAST"), past);
    q.exec();
}

// The year-end periods of a year (input in the first two months of the next year), unless it has
// them.
void yearEndPeriods(db::Connection &c, const QString &year, const QString &user, const QString &now)
{
    const QString next = QString::number(year.toInt() + 1);
    db::Query periods(c);
    periods.prepare(
        QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE,"
                       " RE_BGN_DATE, RE_END_DATE, U_EMP_NO, U_DATE, U_IP) SELECT CAST(:pYEAR AS VARCHAR(4)),"
                       " :pIN_BGN, :pIN_END, :pIN_BGN, :pSR_END, :pRE_BGN, :pRE_END, :pUSER, :pNOW, :pIP"
                       " WHERE NOT EXISTS (SELECT 1 FROM QE050MS WHERE YCAL_YEAR = CAST(:pYEAR AS VARCHAR(4)))"));
    periods.bind(QStringLiteral("pYEAR"), year);
    periods.bind(QStringLiteral("pIN_BGN"), next + QStringLiteral("-01-15"));
    periods.bind(QStringLiteral("pIN_END"), next + QStringLiteral("-02-28"));
    periods.bind(QStringLiteral("pSR_END"), next + QStringLiteral("-03-31"));
    periods.bind(QStringLiteral("pRE_BGN"), next + QStringLiteral("-03-01"));
    periods.bind(QStringLiteral("pRE_END"), next + QStringLiteral("-12-31"));
    periods.bind(QStringLiteral("pUSER"), user);
    periods.bind(QStringLiteral("pNOW"), now);
    periods.bind(QStringLiteral("pIP"), kIp);
    periods.exec();
}

// The persons an employee declares for the year-end of `year` from his personnel family: each
// supported spouse (relation 3) and child (relation 4) of QA020MS with the basic deduction, a child
// of the child credit's ages with its box, and his base row's spouse flag and child count set to
// them, as he declares them on the self-service screen.
void familyPersons(
    db::Connection &c, const QString &empNo, const QString &year, const QString &user, const QString &now)
{
    namespace settlement = procs::settlement;
    db::Query family(c,
        QStringLiteral("SELECT FAM_REL_CODE, FAM_NAME, FAM_SOC_ID, FN_ZA010MS_04(FAM_SOC_ID) FROM QA020MS WHERE "
                       "EMP_NO = :pEMP_NO AND FAM_SUPT_YN = 'Y' AND FAM_REL_CODE IN ('03', '04') ORDER BY FAM_SEQ_NO"));
    family.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    db::Query person(c,
        QStringLiteral(
            "INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI, YCAL_CNTR, "
            "YCAL_BASI, YCAL_CHID, U_EMP_NO, U_DATE, U_IP) SELECT CAST(:pYEAR AS VARCHAR(4)), "
            "CAST(:pEMP_NO AS VARCHAR(8)), COALESCE(MAX(YCAL_SEQ_NO), 0) + 1, :pRERA, :pNAME, :pRESI, '1', "
            "'1', :pCHID, :pUSER, :pNOW, :pIP FROM QE023DT WHERE YCAL_YEAR = CAST(:pYEAR AS VARCHAR(4)) "
            "AND EMP_NO = CAST(:pEMP_NO AS VARCHAR(8))"));
    const int childAge = settlement::childCreditAge(c, year);
    settlement::SelfServiceBase base;
    if (!settlement::readSelfServiceBase(c, empNo, year, base))
        return;
    base.mate = false;
    base.children = 0;
    while (family.next()) {
        const bool spouse = family.str(0) == u"03";
        const QString birth = settlement::birthDateOfResidentNumber(family.str(3), year);
        // A child born after the year, or past 20 in it, is none of its dependants.
        if (!spouse
            && (birth.isEmpty() || birth > year + QStringLiteral("-12-31")
                || birth < QString::number(year.toInt() - 20) + QStringLiteral("-01-01")))
            continue;
        base.mate = base.mate || spouse;
        base.children += spouse ? 0 : 1;
        person.bind(QStringLiteral("pYEAR"), year)
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pRERA"), spouse ? QStringLiteral("3") : QStringLiteral("4"))
            .bind(QStringLiteral("pNAME"), family.str(1))
            .bind(QStringLiteral("pRESI"), family.str(2))
            .bind(QStringLiteral("pCHID"),
                !spouse && settlement::childBoxEnabled(year, childAge, birth) ? QVariant(QStringLiteral("1"))
                                                                              : QVariant())
            .bind(QStringLiteral("pUSER"), user)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pIP"), kIp)
            .exec();
    }
    settlement::UpdateSelfServiceBase(c, empNo, year, base, { user, kIp });
}

// The year-end settlement of the current year: its periods and the base rows of a few employees
// paid in the year, registered with their satellites as the base-data screen's first save
// registers them, each declaring the employee's family.
void yearEnd(db::Connection &c, const QString &year, const QString &user, const QString &now)
{
    yearEndPeriods(c, year, user, now);
    db::Query paid(c);
    paid.prepare(QStringLiteral("SELECT DISTINCT EMP_NO FROM QD111DT WHERE SUBSTR(PAY_YM, 1, 4) = :pYEAR"
                                " AND EMP_NO IN (SELECT EMP_NO FROM QA010MS WHERE EMP_KIND_CODE <> '01'"
                                " AND EMP_RET_DATE IS NULL) ORDER BY EMP_NO LIMIT 5"));
    paid.bind(QStringLiteral("pYEAR"), year);
    paid.exec();
    QStringList employees;
    while (paid.next())
        employees << paid.value(0).toString();
    for (const QString &empNo : employees)
        procs::settlement::RegisterYearEndRow(c, empNo, year, QStringLiteral("1"), { user, kIp });
    // Every base row of the year (those of the seed files too) declares the employee's family.
    db::Query rows(c,
        QStringLiteral(
            "SELECT EMP_NO FROM QE020MS B WHERE YCAL_YEAR = :pYEAR AND NOT EXISTS (SELECT 1 FROM QE023DT P "
            "WHERE P.YCAL_YEAR = B.YCAL_YEAR AND P.EMP_NO = B.EMP_NO AND P.YCAL_RERA <> '0') ORDER BY EMP_NO"));
    rows.bind(QStringLiteral("pYEAR"), year).exec();
    employees.clear();
    while (rows.next())
        employees << rows.str(0);
    for (const QString &empNo : employees)
        familyPersons(c, empNo, year, user, now);
}

// A statutory rate in force on the day in thousandths of a percent (3.545 % gives 3545); 0 without
// one.
qint64 rateMilli(const procs::payroll::Figures &figures, const QString &day, const QString &code)
{
    const procs::payroll::FigureSet set = figures.inForceIfAny(day, code);
    if (set.rows.isEmpty() || !set.rows.first().rate)
        return 0;
    return (*set.rows.first().rate * Decimal::fromInt64(1000)).toInt64();
}

// trunc10(amount x rate / 100) for a rate in thousandths of a percent.
qint64 premium(qint64 amount, qint64 milli)
{
    return amount * milli / 100000 / 10 * 10;
}

// The monthly pay of a year before the demo's first pay run, as an installation imports it from the
// system it paid with (QE021DT, the rows the year-end reads): each month of service in the year
// pays the taxable and tax-free items of the employee's pay base in force at the year's end; the
// premiums are those of the year's rates on the taxable pay. The income tax withheld is set after
// the family is declared (withholdAsTheYearGives).
void importYearPay(db::Connection &c, const procs::payroll::Figures &figures, const QString &empNo, const QString &year,
    const QString &user, const QString &now)
{
    const QString yearEndDay = year + QStringLiteral("-12-31");
    db::Query base(c,
        QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN I.ALLW_FTAX_YN = 'Y' THEN 0 ELSE F.PALW_AMT END), 0), "
            " COALESCE(SUM(CASE WHEN I.ALLW_FTAX_YN = 'Y' THEN F.PALW_AMT ELSE 0 END), 0), "
            " MAX(A.EMP_ENT_DATE), MAX(A.EMP_RET_DATE) "
            "FROM QA010MS A JOIN QD040MS P ON P.EMP_NO = A.EMP_NO "
            "JOIN QD041DT F ON F.EMP_NO = A.EMP_NO AND F.PAY_CODE = '01' JOIN QD020MS I ON I.ALLW_CODE = F.ALLW_CODE "
            "WHERE A.EMP_NO = :pEMP_NO AND F.PALW_BGN_DATE <= :pDAY "
            " AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE = '' OR F.PALW_END_DATE >= :pDAY)"));
    base.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), yearEndDay).exec();
    if (!base.next() || base.int64(0) <= 0)
        return;
    const qint64 pay = base.int64(0), taxFree = base.int64(1);
    const QString entry = base.str(2), leaving = base.str(3);
    const qint64 pension = premium(pay, rateMilli(figures, yearEndDay, QStringLiteral("PENS_RATE")));
    const qint64 health = premium(pay, rateMilli(figures, yearEndDay, QStringLiteral("HINS_RATE")));
    const qint64 care = premium(health, rateMilli(figures, yearEndDay, QStringLiteral("LTC_SHARE")));
    const qint64 employment = premium(pay,
        (Decimal::fromInt64(1000)
            * Decimal::parse(
                db::Query::scalar(c,
                    QStringLiteral("SELECT UNEM_RATE FROM QH010MS WHERE FROM_DATE = (SELECT MAX(FROM_DATE) "
                                   "FROM QH010MS WHERE FROM_DATE <= :pDAY)"),
                    { { QStringLiteral("pDAY"), yearEndDay } }))
                  .value_or(Decimal()))
            .toInt64());
    db::Query month(c,
        QStringLiteral(
            "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT, YCAL_BON2_AMT, "
            "YCAL_TAX_AMT, YCAL_TAX_DAMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_TAX_SPC_AMT, "
            "YCAL_NPNS_AMT, YCAL_HINS_AMT, YCAL_EINS_AMT, YCAL_UNIN_AMT, YCAL_FTAX_FORG_AMT, "
            "YCAL_FTAX_NIGHT_AMT, YCAL_FTAX_OTH_AMT, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pYEAR, "
            ":pYM, :pPAY, 0, 0, 0, 0, 0, 0, 0, :pNPNS, :pHINS, :pEINS, 0, 0, 0, :pFREE, "
            ":pUSER, :pNOW, :pIP)"));
    qint64 healthSum = 0, employmentSum = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString ym = year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        if (ym < QString(entry).remove(u'-').left(6)
            || (!leaving.isEmpty() && ym > QString(leaving).remove(u'-').left(6)))
            continue;
        month.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pYEAR"), year)
            .bind(QStringLiteral("pYM"), ym)
            .bind(QStringLiteral("pPAY"), pay)
            .bind(QStringLiteral("pNPNS"), pension)
            .bind(QStringLiteral("pHINS"), health + care)
            .bind(QStringLiteral("pEINS"), employment)
            .bind(QStringLiteral("pFREE"), taxFree)
            .bind(QStringLiteral("pUSER"), user)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pIP"), kIp);
        month.exec();
        healthSum += health + care;
        employmentSum += employment;
    }
    // His own person row carries the premiums of the monthly pay, as the dependants' screen gives them.
    db::Query own(c,
        QStringLiteral("UPDATE QE023DT SET YCAL_INSU_12_AMT = :pHINS, YCAL_INSU_14_AMT = :pEINS WHERE EMP_NO = "
                       ":pEMP_NO AND YCAL_YEAR = :pYEAR AND YCAL_RERA = '0'"));
    own.bind(QStringLiteral("pHINS"), healthSum)
        .bind(QStringLiteral("pEINS"), employmentSum)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYEAR"), year)
        .exec();
}

// The income tax withheld each month of a year whose simplified table the demo does not hold (no
// source gives its rows): what the year's own figures give for the employee's pay, premiums and
// family with nothing else declared, the assumption that table is built on, spread over his months
// of the year (trunc10 each, the resident tax a tenth of it, trunc10). The year-end run afterwards
// settles it against what he declared: a refund for the deductions he declared, the truncations
// to collect when he declared none.
void withholdAsTheYearGives(db::Connection &c, const QString &empNo, const QString &year, const QString &user)
{
    try {
        procs::settlement::settleYearEnd(c, empNo, year, QStringLiteral("1"), { user, kIp });
    } catch (const db::DbError &) {
        return; // the final run reports the refusal
    }
    auto number = [&](const QString &sql) {
        return db::Query::scalar(c, sql, { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pYEAR"), year } })
            .toLongLong();
    };
    const qint64 tax = number(
        QStringLiteral("SELECT YCAL_TAX_CALC_INCM_AMT FROM QE020MS WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYEAR"));
    const qint64 months
        = number(QStringLiteral("SELECT COUNT(*) FROM QE021DT WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYEAR"));
    if (months == 0 || tax <= 0)
        return;
    const qint64 monthly = tax / months / 10 * 10;
    db::Query q(c,
        QStringLiteral("UPDATE QE021DT SET YCAL_TAX_AMT = :pTAX, YCAL_TAX_INCM_AMT = :pTAX, YCAL_TAX_RESD_AMT = "
                       ":pRESD WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYEAR"));
    q.bind(QStringLiteral("pTAX"), monthly)
        .bind(QStringLiteral("pRESD"), monthly / 100 * 10)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYEAR"), year)
        .exec();
}

// A declared line of a satellite table, written over the employee's master row (alias A) with the
// year and the audit columns, and the amount it declares in a column of his base row, as HR enters
// both (the base row's column empty: none).
void declare(db::Connection &c, const QString &table, const QString &columns, const QString &values,
    const QString &baseColumn, qint64 amount, const QString &empNo, const QString &year, const QString &user,
    const QString &now)
{
    const QString year4 = QStringLiteral("CAST(:pYEAR AS VARCHAR(4))");
    db::Query line(c,
        QStringLiteral("INSERT INTO %1 (YCAL_YEAR, EMP_NO, %2, U_EMP_NO, U_DATE, U_IP) SELECT %3, A.EMP_NO, %4, "
                       "CAST(:pUSER AS VARCHAR(8)), CAST(:pNOW AS VARCHAR(19)), CAST(:pIP AS VARCHAR(40)) "
                       "FROM QA010MS A WHERE A.EMP_NO = :pEMP_NO")
            .arg(table, columns, year4, QString(values).replace(QStringLiteral(":pYEAR"), year4)));
    auto run = [&](db::Query &q) {
        q.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pYEAR"), year)
            .bind(QStringLiteral("pUSER"), user)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pIP"), kIp)
            .exec();
    };
    run(line);
    if (baseColumn.isEmpty())
        return;
    db::Query base(c,
        QStringLiteral("UPDATE QE020MS SET %1 = :pAMOUNT, U_EMP_NO = :pUSER, U_DATE = :pNOW, U_IP = :pIP "
                       "WHERE YCAL_YEAR = :pYEAR AND EMP_NO = :pEMP_NO")
            .arg(baseColumn));
    base.bind(QStringLiteral("pAMOUNT"), amount);
    run(base);
}

// What some employees declared for the year, as HR enters it on the satellite screens and the base
// data: pension savings, medical expenses, a donation, a previous employer of the experienced
// hire of the year, and housing (a subscription savings account and a monthly rent). `n` is the
// employee's place in the list.
void declarations(
    db::Connection &c, int n, const QString &empNo, const QString &year, const QString &user, const QString &now)
{
    const QString account = QStringLiteral("SEQ_NO, ANNU_RENO, ANNU_CODE, ANNU_NAME, ANNU_ACCO, ANNU_YEAR, ANNU_AMT, "
                                           "ANNU_DTRG_AMT");
    if (n % 3 == 0)
        declare(c, QStringLiteral("QE024MS"), account,
            QStringLiteral("1, '22', '004', '국민은행', '123-456-7890', 1, 3000000, 0"), {}, 0, empNo, year, user, now);
    if (n % 4 == 1)
        declare(c, QStringLiteral("QE021MS"),
            QStringLiteral("SEQ_NO, PROV_RENO, PROV_NAME, PROV_MEDI_CODE, PROV_COUN, PROV_PAYM, PROV_BABY_YN, "
                           "PROV_PRE_BABY_YN, FAMI_RESI, FAMI_RERA, HAND_OLD"),
            QStringLiteral("1, '2208112345', '평창연세의원', '1', 4, 2400000, 'N', 'N', A.EMP_SOC_ID, '0', 'N'"),
            QStringLiteral("YCAL_SPCD_2_NORM_AMT"), 2400000, empNo, year, user, now);
    if (n % 5 == 2)
        declare(c, QStringLiteral("QE023MS"),
            QStringLiteral("SEQ_NO, PROV_RENO, PROV_NAME, PROV_RERA, PROV_COUN, PROV_AMT, PROV_RERA_CODE, "
                           "PROV_IO_TYPE, PROV_RERA_NAME, PROV_RESI_NO, PROV_DEDU_AMT, PROV_TRAN_AMT, PROV_DEDU2_AMT, "
                           "PROV_TRAN2_AMT, PROV_YEAR, PROV_TOT_AMT, PROV_DIS_AMT, PROV_GUBUN, PROV_APP_AMT"),
            QStringLiteral("(SELECT COALESCE(MAX(D.SEQ_NO), 0) + 1 FROM QE023MS D WHERE D.YCAL_YEAR = :pYEAR AND "
                           "D.EMP_NO = A.EMP_NO), '2228200123', '평창복지재단', '40', 12, 600000, '1', '1', "
                           "A.EMP_K_NAME, A.EMP_SOC_ID, 600000, 0, 0, 0, :pYEAR, 600000, 0, '1', 0"),
            QStringLiteral("YCAL_SPCD_5_KNOW_2_AMT"), 600000, empNo, year, user, now);
    if (n % 7 == 3) {
        declare(c, QStringLiteral("QE024MS"), account,
            QStringLiteral("2, '32', '011', '농협은행', '351-2233-4455-66', 1, 2400000, 0"), {}, 0, empNo, year, user,
            now);
        declare(c, QStringLiteral("QE027MS"),
            QStringLiteral("SEQ_NO, MONT_NAME, MONT_RESI_NO, MONT_ADDRESS, MONT_FROM_DATE, MONT_TO_DATE, MONT_AMT, "
                           "MONT_DAMT, HOUSE_TYPE, HOUSE_SPACE"),
            QStringLiteral("1, '최임대', FN_ZA010MS_03('6503151234568'), '강원특별자치도 평창군 대관령면 솔봉로 12', "
                           ":pYEAR || '-01-01', :pYEAR || '-12-31', 6000000, 6000000, '1', 59.5"),
            QStringLiteral("YCAL_SPCD_4_6_MONT_AMT"), 6000000, empNo, year, user, now);
    }
    // The experienced hire of the year worked elsewhere from January until he joined.
    const QString entry = db::Query::scalar(c,
        QStringLiteral("SELECT EMP_ENT_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO AND EMP_ENT_CODE = '02'"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    if (entry.startsWith(year) && entry > year + QStringLiteral("-01-01")) {
        const int months = procs::parseDay(entry).month() - 1;
        db::Query q(c,
            QStringLiteral(
                "INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_BUSN_NO, YCAL_SAL_TOT_AMT, "
                "YCAL_BON1_TOT_AMT, YCAL_BON2_TOT_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_TAX_SPC_AMT, "
                "YCAL_NPNS_AMT, YCAL_HINS_AMT, YCAL_EINS_AMT, YCAL_FTAX_FORG_AMT, YCAL_FTAX_NIGHT_AMT, "
                "YCAL_FTAX_OTH_AMT, YCAL_BGN_DATE, YCAL_END_DATE, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pYEAR, 1, "
                "'대관령관광(주)', '2208712343', :pPAY, 0, 0, :pTAX, :pRESD, 0, :pNPNS, :pHINS, :pEINS, 0, 0, 0, "
                ":pBGN, :pEND, :pUSER, :pNOW, :pIP)"));
        q.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pYEAR"), year)
            .bind(QStringLiteral("pPAY"), qint64(3200000) * months)
            .bind(QStringLiteral("pTAX"), qint64(91460) * months)
            .bind(QStringLiteral("pRESD"), qint64(9140) * months)
            .bind(QStringLiteral("pNPNS"), qint64(144000) * months)
            .bind(QStringLiteral("pHINS"), qint64(128130) * months)
            .bind(QStringLiteral("pEINS"), qint64(28800) * months)
            .bind(QStringLiteral("pBGN"), year + QStringLiteral("-01-01"))
            .bind(QStringLiteral("pEND"), procs::dayText(procs::parseDay(entry).addDays(-1)))
            .bind(QStringLiteral("pUSER"), user)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pIP"), kIp)
            .exec();
    }
}

// The year-end settlement of last year for everyone it lists (its leaver window), computed through
// the run's stored code: the year's periods, each employee's base row registered as a first save
// does, the year's monthly pay imported (the demo's pay runs start in this year), some
// declarations, then the run. A run refused (figures missing) leaves that employee uncomputed.
void lastYearEnd(db::Connection &c, const QString &year, const QString &user, const QString &now)
{
    if (!procs::settlement::isSettlementYear(year))
        return;
    yearEndPeriods(c, year, user, now);
    db::Query listed(c,
        QStringLiteral("SELECT A.EMP_NO FROM QA010MS A WHERE EXISTS (SELECT 1 FROM QD040MS P WHERE P.EMP_NO = "
                       "A.EMP_NO)")
            + procs::settlement::leaverWindowSql(QStringLiteral("A")) + QStringLiteral(" ORDER BY A.EMP_NO"));
    procs::settlement::bindLeaverWindow(listed, year);
    listed.exec();
    QStringList employees;
    while (listed.next())
        employees << listed.str(0);
    const procs::payroll::Figures figures(c);
    for (int n = 0; n < employees.size(); ++n) {
        const QString &empNo = employees.at(n);
        if (!procs::settlement::RegisterYearEndRow(c, empNo, year, QStringLiteral("1"), { user, kIp }))
            continue;
        importYearPay(c, figures, empNo, year, user, now);
        familyPersons(c, empNo, year, user, now);
        withholdAsTheYearGives(c, empNo, year, user);
        declarations(c, n, empNo, year, user, now);
        // Everyone has confirmed his declaration.
        if (procs::settlement::declarationMismatch(c, empNo, year).isEmpty())
            procs::settlement::ConfirmDeclaration(c, empNo, year, { user, kIp });
        try {
            procs::settlement::settleYearEnd(c, empNo, year, QStringLiteral("1"), { user, kIp });
        } catch (const db::DbError &e) {
            qWarning(
                "demo year-end of %s for %s refused: %s", qPrintable(year), qPrintable(empNo), qPrintable(e.message()));
        }
    }
}

// The demo leaver 박퇴사 of 10-company.sql: his pay settlement is imported history
// (95-retirement-pay-demo.sql), so his retirement settlement is calculated anew through the
// settlement's stored code and its columns follow its rules.
void leaverRetirement(db::Connection &c, const QString &user)
{
    const QString retDate
        = db::Query::scalar(c, QStringLiteral("SELECT EMP_RET_DATE FROM QA010MS WHERE EMP_NO = '10000009'"));
    if (retDate.isEmpty())
        return;
    try {
        procs::settlement::runRetirementSettlement(
            c, { QStringLiteral("1"), retDate, QStringLiteral("10000009"), QString(), user, kIp });
    } catch (const db::DbError &e) {
        qWarning("demo retirement settlement refused: %s", qPrintable(e.message()));
    }
}

// The demo's interim settlements (95-retirement-filing-demo.sql) were seeded with their result
// only. Their pay months are the three calendar months up to the settlement date at the
// employee's ordinary monthly wage, and the settlement's stored code calculates them, so that
// the retirement pay, its deductions and its tax follow its rules.
void interimSettlements(db::Connection &c, const QString &user)
{
    db::Query rows(c,
        QStringLiteral("SELECT EMP_NO, RCAL_RET_DATE FROM QE010MS WHERE RCAL_TYPE = '2' AND RCAL_CALC_YN = 'Y' AND "
                       "COALESCE(RCAL_SAL_TOT_AMT, 0) = 0 ORDER BY EMP_NO"));
    rows.exec();
    QList<std::pair<QString, QString>> list;
    while (rows.next())
        list.append({ rows.str(0), rows.str(1) });
    for (const auto &[empNo, retDate] : list) {
        const QDate end = procs::parseDay(retDate);
        if (!end.isValid())
            continue;
        const qint64 monthly = procs::settlement::ordinaryWageAt(c, empNo, retDate);
        QStringList sets;
        db::Query update(c);
        QList<std::pair<QString, QVariant>> values;
        for (int n = 1; n <= 3; ++n) {
            const QDate first = QDate(end.year(), end.month(), 1).addMonths(1 - n);
            const QDate last = std::min(first.addMonths(1).addDays(-1), end);
            const QString stem = QStringLiteral("RCAL_SAL_%1_").arg(n);
            for (const auto &[column, value] :
                { std::pair { QStringLiteral("YM"), QVariant(first.toString(QStringLiteral("yyyyMM"))) },
                    std::pair { QStringLiteral("FROM"), QVariant(procs::dayText(first)) },
                    std::pair { QStringLiteral("TO"), QVariant(procs::dayText(last)) },
                    std::pair { QStringLiteral("DAY"), QVariant(int(first.daysTo(last)) + 1) },
                    std::pair { QStringLiteral("AMT"), QVariant(monthly) },
                    std::pair { QStringLiteral("A001"), QVariant(monthly) },
                    std::pair { QStringLiteral("OTH"), QVariant(0) } }) {
                sets << stem + column + QStringLiteral(" = :p") + stem + column;
                values.append({ QStringLiteral("p") + stem + column, value });
            }
        }
        update.prepare(QStringLiteral("UPDATE QE010MS SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(", RCAL_SAL_TOT_AMT = :pTOT WHERE EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRET_DATE AND "
                             "RCAL_TYPE = '2'"));
        for (const auto &[name, value] : values)
            update.bind(name, value);
        update.bind(QStringLiteral("pTOT"), 3 * monthly);
        update.bind(QStringLiteral("pEMP_NO"), empNo);
        update.bind(QStringLiteral("pRET_DATE"), retDate);
        update.exec();
        try {
            procs::settlement::runRetirementSettlement(
                c, { QStringLiteral("2"), retDate, empNo, QString(), user, kIp });
        } catch (const db::DbError &e) {
            qWarning("demo interim settlement of %s refused: %s", qPrintable(empNo), qPrintable(e.message()));
        }
    }
}

// His leaving order (퇴직, '10', for his own wish '03') in his post of the day, entered as the order
// screen (QAI150) enters an order and confirmed through its confirmation (PR_QAI150_01), which
// records his leaving and makes his retirement row. He leaves on the last day of the past pay
// month. Returns the leaving date, empty when the order is refused.
QString leavingOrder(db::Connection &c, const QString &past, int payDay, const QString &user, const QString &now)
{
    const QString leaving = payPeriod(past, payDay).toDate;
    db::Query post(c,
        QStringLiteral("SELECT EMP_POS_CODE, EMP_CLS_CODE, EMP_DUTY_CODE, EMP_WORK_CODE, EMP_AFF_DEPT_CODE, "
                       "EMP_ACC_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO AND EMP_RET_DATE IS NULL"));
    post.bind(QStringLiteral("pEMP_NO"), kYearLeaver);
    post.exec();
    if (!post.next())
        return {};
    personnel::OrderValues order { kYearLeaver, {}, leaving, QStringLiteral("10"), QStringLiteral("퇴직"),
        QStringLiteral("03"), post.str(0), post.str(1), post.str(2), post.str(3), post.str(4), post.str(5), {}, {} };
    post.close();
    if (const auto refused = personnel::checkOrderSave(c, order, personnel::OrderMode::Insert)) {
        qWarning("demo leaving order refused: %s", qPrintable(refused->message));
        return {};
    }
    order.annSeqNo = personnel::nextAnnSeqNo(c, kYearLeaver, leaving);
    db::Transaction step(c);
    db::Query insert(c,
        QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, "
                       "ANN_FIX_DATE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, "
                       "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_REIN_DATE, ANN_REM, ANN_INTER_YN, U_EMP_NO, U_DATE, "
                       "U_IP, INPUT_DATE) VALUES (:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, :pANN_CODE, :pANN_REAS_CODE, "
                       ":pANN_NO, NULL, :pANN_POS_CODE, :pANN_CLS_CODE, NULL, :pANN_DUTY_CODE, :pANN_WORK_CODE, "
                       ":pANN_AFF_DEPT_CODE, :pANN_ACC_DEPT_CODE, NULL, NULL, 'N', :pUSER, :pNOW, :pIP, :pNOW)"));
    insert.bindAll({ { QStringLiteral("pEMP_NO"), order.empNo }, { QStringLiteral("pANN_SEQ_NO"), order.annSeqNo },
        { QStringLiteral("pANN_DATE"), order.annDate }, { QStringLiteral("pANN_CODE"), order.annCode },
        { QStringLiteral("pANN_REAS_CODE"), order.annReasCode }, { QStringLiteral("pANN_NO"), order.annSeqNo },
        { QStringLiteral("pANN_POS_CODE"), order.annPosCode }, { QStringLiteral("pANN_CLS_CODE"), order.annClsCode },
        { QStringLiteral("pANN_DUTY_CODE"), order.annDutyCode },
        { QStringLiteral("pANN_WORK_CODE"), order.annWorkCode },
        { QStringLiteral("pANN_AFF_DEPT_CODE"), order.annAffDeptCode },
        { QStringLiteral("pANN_ACC_DEPT_CODE"), order.annAccDeptCode }, { QStringLiteral("pUSER"), user },
        { QStringLiteral("pNOW"), now }, { QStringLiteral("pIP"), kIp } });
    insert.exec();
    if (const auto refused = personnel::checkConfirmOne(c, order)) {
        qWarning("demo leaving order not confirmed: %s", qPrintable(refused->message));
        step.rollback();
        return {};
    }
    try {
        db::StoredProc confirm(c, QStringLiteral("PR_QAI150_01"));
        confirm.setParam(QStringLiteral("pANN_NO"), QString());
        confirm.setParam(QStringLiteral("pEMP_NO"), order.empNo);
        confirm.setParam(QStringLiteral("pANN_SEQ_NO"), order.annSeqNo);
        confirm.setParam(QStringLiteral("pU_EMP_NO"), user);
        confirm.setParam(QStringLiteral("pU_IP"), kIp);
        confirm.execProc();
        step.commit();
    } catch (const db::DbError &e) {
        qWarning("demo leaving order not confirmed: %s", qPrintable(e.message()));
        step.rollback();
        return {};
    }
    return leaving;
}

// After his last pay: his retirement row is previewed and saved as the retirement screen's first
// save keeps an untouched preview, so that it waits for 정산.
void leaverSettlementWaits(db::Connection &c, const QString &leaving, const QString &user)
{
    if (leaving.isEmpty())
        return;
    db::Transaction step(c);
    try {
        procs::settlement::runRetirementSettlement(
            c, { QStringLiteral("3"), leaving, kYearLeaver, QString(), user, kIp });
        procs::settlement::keepRetirementPreview(c, kYearLeaver, leaving, QStringLiteral("3"), user, kIp);
        step.commit();
    } catch (const db::DbError &e) {
        qWarning("demo leaver's retirement settlement refused: %s", qPrintable(e.message()));
    }
}

// The demo leaver of A6-labourer-leaver-demo.sql leaves in the labourer month `current` the
// insurance settlement at leaving opens on (the pay month of today): yesterday, or the month's first
// day when that is today. His insurance ends the day after, and he worked the weekdays of the
// labourer month of today's calendar month (the one the labourers' pay settles) up to his leaving
// and before today, planned and approved, so that the settlement pays him.
void demoLeaver(db::Connection &c, const QDate &today, const QString &current, const QString &user, const QString &now)
{
    const QString labNo = QStringLiteral("16250025");
    const QString start
        = db::Query::scalar(c, QStringLiteral("SELECT LAB_BGN_DATE FROM QG010MS WHERE LAB_NO = :pLAB_NO"),
            { { QStringLiteral("pLAB_NO"), labNo } });
    if (start.isEmpty())
        return;
    const QDate leaving = std::max(today.addDays(-1), procs::parseDay(labour::pay::LabourMonth::of(current).fromDate));
    db::Query leave(c,
        QStringLiteral(
            "UPDATE QG010MS SET LAB_END_DATE = :pEND, INSU_OUT_DATE = :pOUT, NPNS_OUT_DATE = :pOUT, "
            "EINS_OUT_DATE = :pOUT, U_EMP_NO = :pUSER, U_DATE = :pNOW, U_IP = :pIP WHERE LAB_NO = :pLAB_NO"));
    leave.bind(QStringLiteral("pEND"), procs::dayText(leaving));
    leave.bind(QStringLiteral("pOUT"), procs::dayText(leaving.addDays(1)));
    leave.bind(QStringLiteral("pUSER"), user);
    leave.bind(QStringLiteral("pNOW"), now);
    leave.bind(QStringLiteral("pIP"), kIp);
    leave.bind(QStringLiteral("pLAB_NO"), labNo);
    leave.exec();
    const labour::pay::LabourMonth settled = labour::pay::LabourMonth::of(monthOf(today));
    const QDate from = procs::parseDay(std::max(settled.fromDate, start));
    const QDate to = std::min({ procs::parseDay(settled.toDate), leaving, today.addDays(-1) });
    db::Query plan(c,
        QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, "
                       "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pMONT, :pLAB_NO, "
                       ":pDAY, :pKIND, '01', 'Y', 'Y', 'Y', 'Y', :pUSER, :pNOW, :pIP)"));
    db::Query day(c,
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME, "
                       "NI_TIME, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, "
                       "U_EMP_NO, U_DATE, U_IP) VALUES (:pLAB_NO, :pDAY, :pKIND, '01', :pIN, :pOUT, 0, 0, 'Y', 'Y', "
                       "'Y', 'Y', :pNOW, :pUSER, :pUSER, :pNOW, :pIP)"));
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const bool rest = isWeekend(d);
        const QString kind = rest ? QStringLiteral("1") : QStringLiteral("0");
        plan.bind(QStringLiteral("pMONT"), settled.month);
        day.bind(QStringLiteral("pIN"), rest ? QString() : QStringLiteral("0900"));
        day.bind(QStringLiteral("pOUT"), rest ? QString() : QStringLiteral("1800"));
        for (db::Query *q : { &plan, &day }) {
            q->bind(QStringLiteral("pLAB_NO"), labNo);
            q->bind(QStringLiteral("pDAY"), procs::dayText(d));
            q->bind(QStringLiteral("pKIND"), kind);
            q->bind(QStringLiteral("pUSER"), user);
            q->bind(QStringLiteral("pNOW"), now);
            q->bind(QStringLiteral("pIP"), kIp);
            q->exec();
        }
    }
}

// The labourers' pay of the calendar month of today, settled and left open through the
// settlement's stored code, so that the settlement screen and the pay history open on results; a
// month the rate tables do not cover is refused and the demo then has none.
void labourPay(db::Connection &c, const QDate &today, const QString &user)
{
    try {
        db::StoredProc settle(c, QStringLiteral("PR_QGI120_01"));
        settle.setParam(QStringLiteral("pPAY_YM"), today.toString(QStringLiteral("yyyy-MM")));
        settle.setParam(QStringLiteral("pPAY_DATE"), QString());
        settle.setParam(QStringLiteral("pU_EMP_NO"), user);
        settle.setParam(QStringLiteral("pU_IP"), kIp);
        settle.execProc();
    } catch (const db::DbError &e) {
        qWarning("demo labourer pay of %s refused: %s", qPrintable(monthOf(today)), qPrintable(e.message()));
    }
}

// What an installation loads beside the labourers' pay of `month` (docs/operations.md), made from
// the settled results: the non-taxable amounts of each labourer paid (the company's shares of
// pension, health and employment insurance, as much as he paid, and meals of 8,000 won a day
// worked) and the labour cost per department.
void labourPayFigures(db::Connection &c, const QString &month, const QString &user, const QString &now)
{
    const QString paid
        = QStringLiteral("FROM QG120MS R JOIN QG010MS M ON M.LAB_NO = R.LAB_NO WHERE R.OCCU_MONT = :pMONT ");
    db::Query freeTax(c,
        QStringLiteral("INSERT INTO QG200MS (LAB_NO, PAY_YM, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, "
                       "FREETAX_UNEM, FREETAX_MEAL, FREETAX_ETC, U_EMP_NO, U_DATE, U_IP) SELECT R.LAB_NO, R.OCCU_MONT, "
                       "0, COALESCE(R.TAX_ANNU, 0), COALESCE(R.TAX_MEDI, 0), COALESCE(R.TAX_UNEM, 0), "
                       "CAST(COALESCE(R.TOT_WORK_DAY, 0) * 8000 AS BIGINT), 0, :pUSER, :pNOW, :pIP ")
            + paid
            + QStringLiteral("AND NOT EXISTS (SELECT 1 FROM QG200MS F WHERE F.LAB_NO = R.LAB_NO AND F.PAY_YM = "
                             "R.OCCU_MONT)"));
    db::Query cost(c,
        QStringLiteral(
            "INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PAY_BASI, PAY_OVER, PENS_ANNU, PENS_MEDI, PENS_UNEM, "
            "WORK_DAY, HOLI_DAY, OT_TIME, NI_TIME, U_EMP_NO, U_DATE, U_IP) SELECT R.OCCU_MONT, M.DEPT_CODE, "
            "SUM(COALESCE(R.TOT_WORK_AMOU, 0) + COALESCE(R.TOT_HOLI_AMOU, 0)), SUM(COALESCE(R.TOT_OT_AMOU, "
            "0) + COALESCE(R.TOT_NI_AMOU, 0)), SUM(COALESCE(R.TAX_ANNU, 0)), SUM(COALESCE(R.TAX_MEDI, 0)), "
            "SUM(COALESCE(R.TAX_UNEM, 0)), SUM(COALESCE(R.TOT_WORK_DAY, 0)), SUM(COALESCE(R.TOT_HOLI_DAY, "
            "0)), SUM(COALESCE(R.TOT_OT_TIME, 0)), SUM(COALESCE(R.TOT_NI_TIME, 0)), :pUSER, :pNOW, :pIP ")
            + paid
            + QStringLiteral("AND M.DEPT_CODE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QG130MS C WHERE C.OCCU_MONT = "
                             "R.OCCU_MONT AND C.DEPT_CODE = M.DEPT_CODE) GROUP BY R.OCCU_MONT, M.DEPT_CODE"));
    for (db::Query *q : { &freeTax, &cost }) {
        q->bind(QStringLiteral("pMONT"), month);
        q->bind(QStringLiteral("pUSER"), user);
        q->bind(QStringLiteral("pNOW"), now);
        q->bind(QStringLiteral("pIP"), kIp);
        q->exec();
    }
}

} // namespace

bool generateDemoActivity(db::Connection &c, const QString &user, const QDate &asOf)
{
    if (db::Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QB040MS")).toInt() > 0
        || db::Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QA010MS")).toInt() == 0)
        return false;
    const int payDay = procs::storedPayDay(c);
    if (payDay <= 0)
        return false;
    const QDate today = asOf.isValid() ? asOf : procs::parseDay(c.serverDate());
    const QString now = procs::auditNow(c);
    const QString current = procs::payMonthOf(today, payDay);
    const QString past = shiftMonth(current, -1);
    // The months of the demo's attendance: the closed one, then the open ones up to the current
    // month, the first of them the team leader's.
    const QString closed = shiftMonth(leaderMonth(today, current, payDay), -1);

    db::Transaction work(c);
    const QString leaving = leavingOrder(c, past, payDay, user, now);
    exceptionsAndLeave(c, payPeriod(past, payDay).fromDate, user, now);
    // Plans: the attendance months and the next (the plan screens work ahead).
    for (QString month = closed; month <= shiftMonth(current, 1); month = shiftMonth(month, 1)) {
        const auto period = payPeriod(month, payDay);
        for (const QString &dayText : periodDays(period.fromDate, period.toDate))
            planDay(c, month, procs::parseDay(dayText), month <= current, user, now);
    }
    // Days: overtime first (the generation reads it), then attendance and its approvals.
    for (QString month = closed; month <= current; month = shiftMonth(month, 1)) {
        const bool closing = month == closed;
        const auto period = payPeriod(month, payDay);
        for (const QString &dayText : periodDays(period.fromDate, period.toDate)) {
            const QDate day = procs::parseDay(dayText);
            if (day > today)
                break;
            const bool settled = closing || day.daysTo(today) > 7;
            if (!isWeekend(day))
                overtimeDay(c, day, closing, user, now);
            dailyCall(c, month, dayText, QStringLiteral("X"), QStringLiteral("X"), user);
            db::Query clock(c);
            clock.prepare(QStringLiteral("UPDATE QB040MS SET ATTE_TIME = '0852', LEAV_TIME = "
                                         " CASE WHEN EMP_NO IN (SELECT EMP_NO FROM QB070MS WHERE WORK_DATE = :pDAY) "
                                         "      THEN '2004' ELSE '1806' END "
                                         " WHERE WORK_DATE = :pDAY AND WORK_KIND = '01'"));
            clock.bind(QStringLiteral("pDAY"), dayText);
            if (day < today)
                clock.exec();
            // The closed month is approved at every level. In the open months the team leaders
            // approve every day but the last, the demo's team leader none: his teams' days wait for
            // him. The division and HR approve what is a week old.
            if (closing)
                dailyCall(c, month, dayText, QStringLiteral("T"), QStringLiteral("Y"), user);
            else if (day.daysTo(today) > 1)
                for (const QString &path : pathsBesideLeader(c, dayText))
                    dailyCall(c, month, dayText, QStringLiteral("T"), QStringLiteral("Y"), user, path);
            if (settled) {
                dailyCall(c, month, dayText, QStringLiteral("B"), QStringLiteral("Y"), user);
                dailyCall(c, month, dayText, QStringLiteral("A"), QStringLiteral("Y"), user);
            }
            if (closing)
                dailyCall(c, month, dayText, QStringLiteral("F"), QStringLiteral("Y"), user);
        }
        balances(c, month, user);
    }
    // The closed month's closing.
    db::Query close(c);
    close.prepare(
        QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS, U_EMP_NO, U_DATE, U_IP) "
                       "VALUES (:pMONTH, '1', '1', '0', :pUSER, :pNOW, :pIP)"));
    close.bind(QStringLiteral("pMONTH"), closed);
    close.bind(QStringLiteral("pUSER"), user);
    close.bind(QStringLiteral("pNOW"), now);
    close.bind(QStringLiteral("pIP"), kIp);
    close.exec();
    paidMonths(c, today, closed, past, current, leaving, user, now);
    confirmedStatements(c, past);
    yearEnd(c, today.toString(QStringLiteral("yyyy")), user, now);
    lastYearEnd(c, QString::number(today.year() - 1), user, now);
    leaverRetirement(c, user);
    interimSettlements(c, user);
    leaverSettlementWaits(c, leaving, user);
    demoLeaver(c, today, current, user, now);
    work.commit();
    labourPay(c, today, user);
    labourPayFigures(c, monthOf(today), user, now);
    return true;
}

} // namespace insa::launcher
