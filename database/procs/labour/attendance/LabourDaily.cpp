/*
 * Creates and changes the labourers' day rows in QG100MS. Three generators insert rows for
 * labourers under contract who have none yet, sharing one column list, one test for missing rows
 * and one routine that binds and runs the insert. carryOverNightShift then corrects the kind of
 * rows that already exist, so it has to run after a generation to reach the new ones. saveDay
 * writes a single entered row, and the refusal functions return a message for the user, where an
 * empty string means there is no objection.
 */
#include "database/procs/labour/attendance/LabourDaily.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QList>

namespace insa::procs::labour {

using db::Query;

namespace {

const QString kDay = QStringLiteral("CAST(:pDAY AS VARCHAR(10))");

// WORK_S_TIME or WORK_E_TIME of the department's shift in force on :pDAY (latest WORK_DATE on or
// before it); NULL without such a row.
QString shiftTimeSql(const char *column, const QString &deptExpr, const QString &partExpr)
{
    // The inner query picks the version in force: with versions of 2024-01-01 and 2024-03-01, the
    // day 2024-02-10 takes the January one. Department and part are repeated inside, because the
    // latest date of another shift could match no row here.
    return QStringLiteral("(SELECT H.%1 FROM QB010MS H WHERE H.DEPT_CODE = %2 AND H.WORK_PART = %3 AND H.WORK_DATE = "
                          "(SELECT MAX(H2.WORK_DATE) FROM QB010MS H2 WHERE H2.DEPT_CODE = %2 AND H2.WORK_PART = %3 "
                          "AND H2.WORK_DATE <= :pDAY))")
        .arg(QLatin1String(column), deptExpr, partExpr);
}

// The labourers of L under contract on :pDAY without a row of the day.
QString missingSql()
{
    return underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY"))
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QG100MS G WHERE G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY)");
}

// The labourer's department in the affiliated tree valid on :pDAY, as T.
const QString kTreeJoin = QStringLiteral(" JOIN QA160MS_DATE T ON T.DEPT_CODE = L.WORK_AREA AND T.DEPT_AFF_YN = 'Y' "
                                         "AND T.BGN_DATE <= :pDAY AND T.END_DATE >= :pDAY ");

// The generations open the team and personnel levels ('N') and leave the division and final
// levels empty; the single save opens every level but the division's.
const QString kInsertColumns
    = QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME, "
                     "NI_TIME, TEAM_APPR_YN, "
                     "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, U_IP) ");
// Covers a row written by someone else after the NOT EXISTS test: the existing row stays as it is,
// and the skipped insert is not counted.
const QString kOnConflict = QStringLiteral(" ON CONFLICT (LAB_NO, LAB_DATE) DO NOTHING");

int runInsert(db::Connection &c, const QString &sql, const QString &day, const Writer &writer,
    const QList<std::pair<QString, QString>> &more = {})
{
    // Each statement passed in uses these four parameters; `more` carries the ones that only some
    // of them have, such as the department path.
    Query q(c, sql);
    q.bind(QStringLiteral("pDAY"), day)
        .bind(QStringLiteral("pNOW"), procs::auditNow(c))
        .bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_IP"), writer.ip);
    for (const auto &[name, value] : more)
        q.bind(name, value);
    q.exec();
    return q.rowsAffected();
}

} // namespace

QString underContractSql(const QString &alias, const QString &dayExpr, ContractTest test)
{
    // The test decides only the last day: a contract ending 2024-05-31 covers that day when
    // Inclusive, and otherwise ends with 2024-05-30. Without an end date it runs on; without a
    // begin date it never applies.
    return QStringLiteral("(%1.LAB_BGN_DATE IS NOT NULL AND %1.LAB_BGN_DATE <= %2 AND (%1.LAB_END_DATE IS NULL OR "
                          "%1.LAB_END_DATE %3 %2))")
        .arg(alias, dayExpr, test == ContractTest::Inclusive ? QStringLiteral(">=") : QStringLiteral(">"));
}

int generateForDepartment(
    db::Connection &connection, const QString &day, const QString &pathCode, GenerationMode mode, const Writer &writer)
{
    // The prefix form compares as many characters as the given path has, so a 16-character path
    // takes in every department whose code begins with it.
    const QString scope = mode == GenerationMode::Exact
        ? QStringLiteral("T.R_CODE = CAST(:pPATH AS VARCHAR(200))")
        : QStringLiteral("SUBSTR(T.R_CODE, 1, LENGTH(CAST(:pPATH AS VARCHAR(200)))) = CAST(:pPATH AS VARCHAR(200))");
    // The plan is left-joined, so a labourer without one still gets a row, with an empty
    // WORK_KIND. The part is fixed at '01' whatever the plan says, and the times are those of that
    // shift in his work area.
    const QString sql = kInsertColumns
        + QStringLiteral(
            "SELECT L.LAB_NO, %1, P.WORK_KIND, '01', %2, %3, 0, 0, 'N', NULL, 'N', NULL, :pNOW, :pU_EMP_NO, "
            ":pU_EMP_NO, :pNOW, :pU_IP FROM QG010MS L %4 "
            "LEFT JOIN QG115MS P ON P.LAB_NO = L.LAB_NO AND P.PLAN_DATE = :pDAY WHERE %5 AND %6")
              .arg(kDay, shiftTimeSql("WORK_S_TIME", QStringLiteral("L.WORK_AREA"), QStringLiteral("'01'")),
                  shiftTimeSql("WORK_E_TIME", QStringLiteral("L.WORK_AREA"), QStringLiteral("'01'")), kTreeJoin,
                  missingSql(), scope)
        + kOnConflict;
    return runInsert(connection, sql, day, writer, { { QStringLiteral("pPATH"), pathCode } });
}

int generateForCompany(db::Connection &connection, const QString &day, const Writer &writer)
{
    // There is no join to the department tree, so labourers whose work area has no valid
    // department are included too. The NULL test on CONT_TYPE is needed because NULL <> '2' is not
    // true in SQL and would drop them.
    const QString sql = kInsertColumns
        + QStringLiteral(
            "SELECT L.LAB_NO, %1, '1', '01', NULL, NULL, 0, 0, 'N', NULL, 'N', NULL, :pNOW, :pU_EMP_NO, "
            ":pU_EMP_NO, :pNOW, :pU_IP FROM QG010MS L WHERE %2 AND (L.CONT_TYPE IS NULL OR L.CONT_TYPE <> '2')")
              .arg(kDay, missingSql())
        + kOnConflict;
    return runInsert(connection, sql, day, writer);
}

int generateAtApproval(db::Connection &connection, const QString &day, const QString &teamPrefix, const Writer &writer)
{
    const QString team = teamPrefix.isEmpty()
        ? QString()
        : QStringLiteral(
            " AND SUBSTR(T.R_CODE, 1, LENGTH(CAST(:pTEAM AS VARCHAR(200)))) = CAST(:pTEAM AS VARCHAR(200))");
    // X: each missing planned labourer with his plan and the count of his clock rows of the day.
    const QString sql = kInsertColumns
        + QStringLiteral(
            "SELECT X.LAB_NO, %1, X.WORK_KIND, X.WORK_PART, %2, %3, 0, 0, 'N', NULL, 'N', NULL, NULL, NULL, "
            ":pU_EMP_NO, :pNOW, :pU_IP FROM (SELECT Y.LAB_NO, Y.WORK_AREA, "
            "CASE WHEN Y.PLAN_KIND IN ('9', '3') THEN Y.PLAN_KIND WHEN Y.CLOCKS = 0 THEN '1' "
            "ELSE Y.PLAN_KIND END AS WORK_KIND, "
            "CASE WHEN Y.CLOCKS = 0 THEN '99' ELSE Y.PLAN_PART END AS WORK_PART FROM ("
            "SELECT L.LAB_NO, L.WORK_AREA, P.WORK_KIND AS PLAN_KIND, P.WORK_PART AS PLAN_PART, "
            "(SELECT COUNT(*) FROM QB090MS K WHERE K.EMP_NO = L.LAB_NO AND K.WORK_DATE = :pDAY) AS CLOCKS "
            "FROM QG010MS L %4 JOIN QG115MS P ON P.LAB_NO = L.LAB_NO AND P.PLAN_DATE = :pDAY "
            "WHERE %5%6) Y) X WHERE 1 = 1")
              .arg(kDay, shiftTimeSql("WORK_S_TIME", QStringLiteral("X.WORK_AREA"), QStringLiteral("X.WORK_PART")),
                  shiftTimeSql("WORK_E_TIME", QStringLiteral("X.WORK_AREA"), QStringLiteral("X.WORK_PART")), kTreeJoin,
                  missingSql(), team)
        + kOnConflict;
    QList<std::pair<QString, QString>> more;
    // The parameter exists in the statement only when a prefix was given.
    if (!teamPrefix.isEmpty())
        more.append({ QStringLiteral("pTEAM"), teamPrefix });
    // No input date: the statement still binds :pNOW for the audit date.
    return runInsert(connection, sql, day, writer, more);
}

std::optional<int> clockSpanMinutes(const QString &clockIn, const QString &clockOut)
{
    // Read as UTC so that no clock change of the workstation's zone moves a span.
    const auto read = [](const QString &text) {
        // Expects exactly twelve digits, date then time; any other length or an impossible date
        // gives an invalid value, which ends as nullopt below.
        const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
        const QTime time = QTime::fromString(text.mid(8), QStringLiteral("HHmm"));
        return text.size() == 12 && date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
    };
    const QDateTime in = read(clockIn);
    const QDateTime out = read(clockOut);
    if (!in.isValid() || !out.isValid())
        return std::nullopt;
    // 202405012200 to 202405020630 gives 510. A clock-out before the clock-in gives a negative
    // span, so callers must not take the result as positive.
    return int(in.secsTo(out) / 60);
}

int carryOverNightShift(db::Connection &connection, const QString &day, const Writer &writer, const QString &deptPrefix)
{
    // Calendar arithmetic, so months and leap years are handled: 2024-03-01 gives 2024-02-29.
    const QString before = QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    // The department is the one in the tree valid on :pDAY, not on the night before. kTreeJoin
    // refers to the alias L, which is why the subquery must use that name.
    const QString scope = deptPrefix.isEmpty()
        ? QString()
        : QStringLiteral(" AND EXISTS (SELECT 1 FROM QG010MS L %1 WHERE L.LAB_NO = G.LAB_NO AND SUBSTR(T.R_CODE, 1, "
                         "LENGTH(CAST(:pPREFIX AS VARCHAR(200)))) = CAST(:pPREFIX AS VARCHAR(200)))")
              .arg(kTreeJoin);
    // The rows of the day whose labourer worked a night shift the day before, with that day's
    // latest clock-in and clock-out.
    Query q(connection,
        QStringLiteral("SELECT G.LAB_NO, (SELECT MAX(K.WORK_TIME) FROM QB090MS K WHERE K.EMP_NO = G.LAB_NO "
                       "AND K.WORK_DATE = :pBEFORE AND K.GUBUN = '1'), (SELECT MAX(K.WORK_TIME) FROM QB090MS K "
                       "WHERE K.EMP_NO = G.LAB_NO AND K.WORK_DATE = :pBEFORE AND K.GUBUN = '2') FROM QG100MS G "
                       "WHERE G.LAB_DATE = :pDAY AND EXISTS (SELECT 1 FROM QG100MS N WHERE N.LAB_NO = G.LAB_NO "
                       "AND N.LAB_DATE = :pBEFORE AND N.WORK_KIND = '0' AND N.WORK_PART = 'NT1')%1 ORDER BY G.LAB_NO")
            .arg(scope));
    q.bind(QStringLiteral("pDAY"), day).bind(QStringLiteral("pBEFORE"), before);
    if (!deptPrefix.isEmpty())
        q.bind(QStringLiteral("pPREFIX"), deptPrefix);
    q.exec();
    QStringList labourers;
    while (q.next()) {
        const std::optional<int> span = clockSpanMinutes(q.str(1), q.str(2));
        // The span must exceed 600 minutes: 18:00 to 04:30 is 630 and counts, exactly ten hours
        // does not. A missing or unreadable clock time gives no span and leaves the row alone.
        if (span && *span > 10 * 60)
            labourers << q.str(0);
    }
    // The labourers are gathered first and the reading query is closed before the updates start on
    // the same connection.
    q.close();
    if (labourers.isEmpty())
        return 0;
    Query update(connection,
        QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0', U_EMP_NO = :pU_EMP_NO, U_DATE = :pNOW, U_IP = :pU_IP "
                       "WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"));
    // Taken once before the loop, so all rows changed by one run carry the same audit time.
    const QString now = procs::auditNow(connection);
    int changed = 0;
    for (const QString &labNo : labourers) {
        update.bind(QStringLiteral("pLAB_NO"), labNo)
            .bind(QStringLiteral("pDAY"), day)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
            .bind(QStringLiteral("pU_IP"), writer.ip);
        update.exec();
        changed += update.rowsAffected();
    }
    return changed;
}

QString overtimeConflict(db::Connection &connection, const DayEntry &entry)
{
    // Kinds that may stand beside overtime are let through without a query.
    if (!refusedBesideOvertime(entry.workKind))
        return {};
    Query q(connection, QStringLiteral("SELECT 1 FROM QG105MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"));
    q.bind(QStringLiteral("pLAB_NO"), entry.labNo).bind(QStringLiteral("pDAY"), entry.day);
    q.exec();
    if (!q.next())
        return {};
    return QStringLiteral("노무번호 : [") + entry.labNo + QStringLiteral("] ") + entry.labName
        + QStringLiteral("\r근태일자 : ") + entry.day
        + QStringLiteral("\r\r에 입력한 연장,심야 자료가 존재합니다.\r연장,심야 삭제 후에 등록하시기 바랍니다");
}

QString saveDay(db::Connection &connection, const DayEntry &entry, const Writer &writer)
{
    // Checked before anything is written, so a refused entry leaves the existing row untouched.
    const QString refusal = overtimeConflict(connection, entry);
    if (!refusal.isEmpty())
        return refusal;
    // For a kind that keeps no times, the part and both clock times are replaced by null strings
    // even if the entry holds values, so nothing remains from an earlier kind.
    const bool times = keepsTimes(entry.workKind);
    const QString now = procs::auditNow(connection);
    // One binder serves both statements, so the UPDATE and the INSERT must keep the same set of
    // parameter names.
    const auto bindRow = [&](Query &q) {
        q.bind(QStringLiteral("pLAB_NO"), entry.labNo)
            .bind(QStringLiteral("pDAY"), entry.day)
            .bind(QStringLiteral("pWORK_KIND"), entry.workKind)
            .bind(QStringLiteral("pWORK_PART"), times ? entry.workPart : QString())
            .bind(QStringLiteral("pATTE_TIME"), times ? entry.atteTime : QString())
            .bind(QStringLiteral("pLEAV_TIME"), times ? entry.leavTime : QString())
            .bind(QStringLiteral("pWORK_REM"), entry.workRem)
            .bind(QStringLiteral("pNOW"), now)
            .bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
            .bind(QStringLiteral("pU_IP"), writer.ip);
    };
    // The approval flags and the overtime sums are not in this update, so saving over an existing
    // row keeps them. Only when no row was hit does the insert below run.
    Query update(connection,
        QStringLiteral("UPDATE QG100MS SET WORK_KIND = :pWORK_KIND, WORK_PART = :pWORK_PART, ATTE_TIME = :pATTE_TIME, "
                       "LEAV_TIME = :pLEAV_TIME, WORK_REM = :pWORK_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pNOW, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"));
    bindRow(update);
    update.exec();
    if (update.rowsAffected() > 0)
        return {};
    Query insert(connection,
        QStringLiteral(
            "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, WORK_REM, "
            "TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, "
            "U_IP) VALUES (:pLAB_NO, :pDAY, :pWORK_KIND, :pWORK_PART, :pATTE_TIME, :pLEAV_TIME, :pWORK_REM, "
            "'N', NULL, 'N', 'N', :pNOW, :pU_EMP_NO, :pU_EMP_NO, :pNOW, :pU_IP)"));
    bindRow(insert);
    insert.exec();
    return {};
}

QString rowRuleRefusal(const RowRuleFacts &f)
{
    // The order decides who is bound and which message appears. A closed month stops everybody,
    // personnel users included.
    if (f.monthClosed)
        return QStringLiteral("[") + procs::shownMonth(f.month)
            + QStringLiteral("] 월근태 마감이 완료되었으므로, 일근태 자료를 ") + f.action
            + QStringLiteral(" 할수 없습니다.");
    // Only days before today are refused, so today's row stays open. Personnel users and a
    // switched-off restriction pass.
    if (!f.hrUser && f.dateRestrict && f.day < f.today)
        return QStringLiteral("[") + f.day + QStringLiteral("] 지난 일근태 자료는 ") + f.action
            + QStringLiteral(" 할수 없습니다.");
    // This stands before the personnel exit below, so on the daily screen a day approved by
    // personnel is closed to personnel users as well.
    if (f.dailyScreen && f.dayHrApproved)
        return QStringLiteral("[") + f.day + QStringLiteral("] 인사부서 결재가 완료되었으므로, ") + f.action
            + QStringLiteral(" 할수 없습니다.");
    if (f.hrUser)
        return {};
    if (f.dailyScreen && f.deptTeamApproved)
        return QStringLiteral("[") + f.day + QStringLiteral("] 팀장 결재가 완료되었으므로, 일근태 자료를 ") + f.action
            + QStringLiteral(" 할수 없습니다.");
    return {};
}

bool dateRestrictOn(db::Connection &connection)
{
    // MAX returns one row even when the setting is absent, and COALESCE then makes it 'Y': without
    // a setting the restriction is on.
    const QString value = Query::scalar(
        connection, QStringLiteral("SELECT COALESCE(MAX(INFO_VALUE), 'Y') FROM QJ050MS WHERE INFO_CODE = '02'"));
    return value.trimmed() == u"Y";
}

bool dayHrApproved(db::Connection &connection, const QString &day)
{
    // One approved row of any department is enough for the whole day to count as approved, so the
    // search stops at the first.
    Query q(connection, QStringLiteral("SELECT 1 FROM QG100MS WHERE LAB_DATE = :pDAY AND AFF_APPR_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pDAY"), day);
    q.exec();
    return q.next();
}

} // namespace insa::procs::labour
