/*
 * Builds the labourers' attendance books as table reports. A registry maps each definition file
 * name to a check, which returns a refusal text or an empty string, and to a builder, which gets
 * the connection and the parameters by position. A builder turns away a day that is not real,
 * reads the rows, describes totals and headings, and hands both to the shared table functions.
 * Three entries share one builder with different arguments; the fourth covers one labourer over
 * the pay period around the day.
 */
#include "labour/attendance/LabourAttendanceReports.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/labour/attendance/ClockBook.h"
#include "framework/reports/ReportRows.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

namespace insa::labour {

using report::TableLayout;
using reports::ReportRowsSpec;

namespace {

const auto value = reports::parameter;
const auto text = reports::textColumn;

const QString kBadDay = QStringLiteral("조회일자를 제대로 입력하세요.");

// The day with its weekday, "2025-05-17 (토)".
QString dayWithWeekday(const QString &day)
{
    return day + QStringLiteral(" (") + procs::koreanWeekday(day) + u')';
}

// The columns of a book; `withDay` adds the day (the book of one labourer over days).
QList<report::TableColumn> bookColumns(bool withDay)
{
    QList<report::TableColumn> columns;
    // A book over days identifies its rows by date and weekday, a book of one day by department,
    // number, name and contract. DAY_OF_WEEK has to be present in the rows of the first kind;
    // labourerBook adds it.
    if (withDay)
        columns << text("LAB_DATE", "근태일자", 20) << text("DAY_OF_WEEK", "요일", 9);
    else
        columns << text("DEPT_NAME", "부서", 28) << text("LAB_NO", "노무번호", 18) << text("LAB_K_NAME", "성명", 16)
                << text("CONT_NAME", "계약", 14);
    // The day variant has fewer leading columns and gives some of the room to the remark and the
    // signature: its widths add up to 187, those of the department variant to 216.
    columns << text("WORK_NAME", "근태", 14) << text("WORK_PART_NAME", "근무조", 18) << text("ATTE_TIME", "출근", 12)
            << text("LEAV_TIME", "퇴근", 12) << text("OT_TIME", "연장", 11) << text("NI_TIME", "심야", 11)
            << text("WORK_REM", "비고", withDay ? 40 : 26) << text("TEAM_APPR_OX", "팀장", 10)
            << text("AFF_APPR_OX", "인사", 10) << text("SIGN", "확인", withDay ? 20 : 16);
    return columns;
}

// AB_출퇴근.mrd (day, the department's path code, its name) and, over every department,
// AB_WEEKAND.mrd / AB_WEEKAND_WORK.mrd (day).
report::BuiltInResult departmentBook(db::Connection &c, const QString &day, const QString &rCode,
    const QString &deptName, bool workingOnly, const QString &title, const QString &programId)
{
    // Checked before any statement is built; the result then carries just the message.
    if (!procs::isRealDay(day))
        return { kBadDay, nullptr, nullptr };
    auto list = reports::readRows(c, procs::labour::clockBookStatement(day, rCode, workingOnly));
    ReportRowsSpec spec;
    // Label and count of the total line go into the LAB_NO and LAB_K_NAME columns, and the
    // subtotals per DEPT_CODE name the same two. Both columns have to stay in bookColumns(false).
    spec.totalLabelField = QStringLiteral("LAB_NO");
    spec.totalCountField = QStringLiteral("LAB_K_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("DEPT_CODE"), QStringLiteral("LAB_NO"), QStringLiteral("소계"),
        QStringLiteral("LAB_K_NAME"), QStringLiteral("DEPT_NAME") };
    TableLayout layout;
    layout.title = title;
    layout.programId = programId;
    layout.landscape = true;
    // The two-argument arg() fills both places in one pass, so a percent sign in a department name
    // is not taken for a placeholder. Without a name the heading shows the date alone.
    layout.headerLines << QStringLiteral("근태일자: %1%2")
                              .arg(dayWithWeekday(day),
                                  deptName.isEmpty() ? QString() : QStringLiteral("   부서: ") + deptName);
    layout.columns = bookColumns(false);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// The pay period that holds the day.
procs::Period periodOf(db::Connection &c, const QString &day)
{
    // A stored pay day of zero or less counts as 1.
    const int payDay = procs::storedPayDay(c);
    const QDate d = procs::parseDay(day);
    // The period of a month need not match the calendar month, so the day's own month is tried
    // first, then the next, then the previous one. If the period of 202505 ended on 2025-05-20,
    // the day 2025-05-25 would miss it and be looked for in 202506.
    for (int shift : { 0, 1, -1 }) {
        const QDate month = d.addMonths(shift);
        const procs::Period p = procs::payPeriod(month.toString(QStringLiteral("yyyyMM")), payDay > 0 ? payDay : 1);
        // The comparison is between strings, which follows the calendar because the dates are
        // written year first with leading zeros.
        if (p.fromDate <= day && day <= p.toDate)
            return p;
    }
    // No period matched: the book shrinks to the day itself.
    return { day, day };
}

// AB_출퇴근_개인별.mrd (day, the department's path code, the labourer): his rows of the pay period
// of the day. The path is not read: the right is asked of the labourer's department of the day.
report::BuiltInResult labourerBook(db::Connection &c, const QStringList &v)
{
    const QString day = value(v, 0);
    const QString labNo = value(v, 2);
    if (!procs::isRealDay(day))
        return { kBadDay, nullptr, nullptr };
    const procs::Period period = periodOf(c, day);
    reports::ReportStatement s = procs::labour::labourerClockBookStatement(labNo, period.fromDate, period.toDate);
    // The weekday is filled in here, not by the database (whose names depend on its language).
    s.sql = QStringLiteral("SELECT Y.*, '--' DAY_OF_WEEK FROM (%1) Y ORDER BY Y.LAB_DATE").arg(s.sql);
    // The wrapped statement gives every row a DAY_OF_WEEK column holding a placeholder, which the
    // loop below overwrites. Its order by date matters later, when the last row is taken as the
    // latest.
    auto list = reports::readRows(c, s);
    for (list->first(); !list->eof(); list->next()) {
        list->edit();
        list->fieldByName(QStringLiteral("DAY_OF_WEEK"))
            .setAsString(procs::koreanWeekday(list->fieldByName(QStringLiteral("LAB_DATE")).asString()));
        list->post();
    }
    // The name is read from the labourer's master row, not from the list, so the heading shows it
    // even when the period has no attendance rows.
    db::Query head(c, QStringLiteral("SELECT LAB_K_NAME FROM QG010MS WHERE LAB_NO = :pLAB_NO"));
    head.bind(QStringLiteral("pLAB_NO"), labNo).exec();
    const QString name = head.next() ? head.str(0) : QString();
    QString dept;
    if (list->recordCount() > 0) {
        // The loop has left the cursor past the end. The last row is the latest day, so the
        // heading shows the department of that day, which can differ from that of the requested
        // day; without rows it stays empty.
        list->last();
        dept = list->fieldByName(QStringLiteral("DEPT_NAME")).asString();
    }
    ReportRowsSpec spec;
    // No total line: the heading counts the days, and this book lacks the LAB_NO and LAB_K_NAME
    // columns that hold a total in the department book.
    spec.total = false;
    TableLayout layout;
    layout.title = QStringLiteral("출퇴근기록부(개인별)");
    layout.programId = QStringLiteral("QGI100");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("노무번호: %1   성명: %2   부서: %3").arg(labNo, name, dept)
                       << QStringLiteral("기간: %1 ~ %2   근태일수: %3일")
                              .arg(period.fromDate, period.toDate)
                              .arg(list->recordCount());
    layout.columns = bookColumns(true);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace

const report::BuiltInRegistry &labourAttendanceReports()
{
    // Built once, on the first call; later calls return the same object.
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // Checks the path code at position 1, the same parameter the builder then reads the rows
        // by.
        auto ownDept = [](const QStringList &v) { return reports::deptRefusal(value(v, 1)); };
        r.add({ QStringLiteral("AB_출퇴근.mrd"), ownDept, [](db::Connection &c, const QStringList &v) {
                   return departmentBook(c, value(v, 0), value(v, 1), value(v, 2), false,
                       QStringLiteral("출퇴근기록부"), QStringLiteral("QGI100"));
               } });
        // The labourer's own department of the day decides, not the path handed with him.
        auto anyUser = [](const QStringList &) { return QString(); };
        // The open first check is completed by labourerChecked: 2 and 0 are the positions of the
        // labourer number and the day, as labourerBook reads them.
        r.add({ QStringLiteral("AB_출퇴근_개인별.mrd"), anyUser, reports::labourerChecked(2, 0, labourerBook) });
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // The empty code and name stand for all departments; just the day is taken from the
        // parameters.
        r.add({ QStringLiteral("AB_WEEKAND.mrd"), hrOnly, [](db::Connection &c, const QStringList &v) {
                   return departmentBook(c, value(v, 0), QString(), QString(), false,
                       QStringLiteral("주말 인원 보고 (AB 휴무포함)"), QStringLiteral("QGP108"));
               } });
        r.add({ QStringLiteral("AB_WEEKAND_WORK.mrd"), hrOnly, [](db::Connection &c, const QStringList &v) {
                   return departmentBook(c, value(v, 0), QString(), QString(), true,
                       QStringLiteral("주말 인원 보고 (근무자)"), QStringLiteral("QGP108"));
               } });
        return r;
    }();
    return registry;
}

} // namespace insa::labour
