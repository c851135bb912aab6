/*
 * Decides whether a month's attendance or overtime may be closed or reopened, writes the flag, and
 * builds the two lists of the closing screen. The checks and the write are written once against a
 * ClosingBook; the public overloads pass in kStaff or kLabour, so a rule changed in the shared
 * functions changes for both. A closing runs as lock, check, write, and the month's record carries
 * periods and flags through the checks, which refresh it from the database. The lists take a
 * separate path: SQL is put together from an employee part and a department part, opened into the
 * data set, and the total rows are appended in memory.
 */
#include "database/procs/attendance/MonthClosing.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/common/Calendar.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/TotalRow.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>
#include <functional>

namespace insa::attendance {

// Each code becomes part of the SQL text and of a column name in openWorkList. Day rows of a kind
// that is not listed here get no column, though their employees still count in EMP_CNT. The array
// size is repeated in the header's declaration.
const char *const kClosingWorkKinds[20] = { "01", "02", "03", "04", "05", "06", "07", "11", "12", "13", "21", "22",
    "23", "31", "32", "33", "34", "35", "36", "39" };

namespace {

ClosingVerdict refuse(const QString &text, const QString &caption)
{
    return ClosingRefusal { text, caption };
}

// The statement has to be a SELECT COUNT(*): the single value is compared as text with "0", so a
// query returning other values would not tell rows from no rows.
bool hasRows(db::Connection &db, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    return db::Query::scalar(db, sql, values) != u"0";
}

// The tables of one closing book: staff (QB080MS over the day rows and the applied overtime) or
// labourers (QG110MS over their day rows and overtime results). Labourer overtime closes only on
// rows that exist and that HR approved once the division had.
struct ClosingBook
{
    // Picks the closing lookup and record type, and adds the overtime row checks in closeRefusal.
    bool labour;
    const char *flags;
    const char *days;
    const char *overtime;
    // The day column must have the same name in the book's `days` and `overtime` tables, because
    // closeRefusal puts it into queries on either one.
    const char *date;
};
const ClosingBook kStaff { false, "QB080MS", "QB040MS", "QB060MS", "WORK_DATE" };
const ClosingBook kLabour { true, "QG110MS", "QG100MS", "QG106MS", "LAB_DATE" };

// Gives the flag as the record last loaded it, so callers run reload first when the current state
// matters.
QString yn(ClosingFlag flag, const TQWorkVarFields &var)
{
    return flag == ClosingFlag::Work ? var.WorkClosYN : var.OtClosYN;
}

// The callers here pass kind 0 for attendance, 1 for overtime and 2 for pay.
bool isClosed(db::Connection &db, const ClosingBook &book, const QString &month, int kind)
{
    return book.labour ? IsLabWorkClosed(db, month, kind) : IsWorkClosed(db, month, kind);
}

// Reads the month's closing flags again, keeping the rest of the record.
void reload(db::Connection &db, const ClosingBook &book, TQWorkVarFields &var)
{
    // LoadWorkVar takes the book's own record type, while the checks hold only the shared base.
    // The base fields are copied into a fresh record, loaded, and then assigned back, which keeps
    // just the base part.
    if (book.labour) {
        TQLabWorkVar fresh;
        static_cast<TQWorkVarFields &>(fresh) = var;
        LoadWorkVar(db, fresh, var.Month);
        var = fresh;
    } else {
        TQWorkVar fresh;
        static_cast<TQWorkVarFields &>(fresh) = var;
        LoadWorkVar(db, fresh, var.Month);
        var = fresh;
    }
}

// The two enumerations name the same codes differently: Regular maps to EmpKindContract. Go by the
// code in the trailing comments when changing this, not by the names.
int kindFlags(ClosingKinds kinds)
{
    switch (kinds) {
    case ClosingKinds::Regular:
        return EmpKindContract; // '02'
    case ClosingKinds::Contract:
        return EmpKindOther; // '06'
    default:
        return EmpKindAll;
    }
}

ClosingVerdict payRefusal(db::Connection &db, const ClosingBook &book, TQWorkVarFields &var, const QString &action)
{
    // A flag that is already true is trusted without a query; a false one is looked up again on
    // each call, so a pay closing made in the meantime is noticed.
    if (!var.PayClosed)
        var.PayClosed = isClosed(db, book, var.Month, 2);
    if (var.PayClosed)
        return refuse(QStringLiteral("[%1] 급여 마감이 완료되었으므로, %2 할수 없습니다.")
                          .arg(closingMonthText(var.Month), action),
            action + QStringLiteral("불가"));
    // Dates compare as year-first text. The last day itself passes: with a period ending
    // 2024-03-20 the action is refused on the 19th and allowed on the 20th.
    if (var.ToDate > var.Today)
        return refuse(QStringLiteral("[%1] 급여종료일(%2) 전에는 %3 할수 없습니다.").arg(var.Today, var.ToDate, action),
            action + QStringLiteral("불가"));
    return std::nullopt;
}

// Returns the first refusal found, in the order previous month, own rows, own flag. A refusal by
// the first two leaves the flags in `var` as they were, since the reload comes after them.
ClosingVerdict closeRefusal(db::Connection &db, const ClosingBook &book, TQWorkVarFields &var, ClosingFlag flag)
{
    const bool work = flag == ClosingFlag::Work;
    const QString month = closingMonthText(var.Month);
    const QString what = work ? QStringLiteral("월근태") : QStringLiteral("월OT");
    const QString caption = work ? QStringLiteral("근태마감불가") : QStringLiteral("OT마감불가");
    const QString table = QLatin1String(work ? book.days : book.overtime);
    const QString date = QLatin1String(book.date);
    // An open previous month blocks only if there is something in it to close. Its own period is
    // tested first, then everything before that period, with a different message. When both are
    // empty, as in the first month with data, the closing goes on. When the previous month is
    // closed, older months are not looked at.
    if (!isClosed(db, book, var.PrevMonth, work ? 0 : 1)) {
        if (hasRows(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN :pFROM AND :pTO").arg(table, date),
                { { QStringLiteral("pFROM"), var.PrevFromDate }, { QStringLiteral("pTO"), var.PrevToDate } }))
            return refuse(QStringLiteral("[%1] 전월 %2가 마감되지 않았습니다.\r(전월 %2를 먼저 마감하시기 바랍니다)")
                              .arg(closingMonthText(var.PrevMonth), what),
                caption);
        if (hasRows(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < :pFROM").arg(table, date),
                { { QStringLiteral("pFROM"), var.PrevFromDate } }))
            return refuse(QStringLiteral("[%1] 당월 %2 마감을 할수 없습니다.").arg(month, what), caption);
    }
    // The month's own rows: attendance always, overtime on the labourers' book.
    if (work || book.labour) {
        const std::initializer_list<std::pair<QString, QVariant>> period { { QStringLiteral("pFROM"), var.FromDate },
            { QStringLiteral("pTO"), var.ToDate } };
        const QString inPeriod
            = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 BETWEEN :pFROM AND :pTO").arg(table, date);
        const QString kind = work ? QStringLiteral("근태") : QStringLiteral("OT");
        // The empty month needs its own test, because the count of unapproved rows below would
        // also be zero and let it through.
        if (!hasRows(db, inPeriod, period))
            return refuse(QStringLiteral("[%1] %2 자료가 존재하지 않습니다.").arg(month, kind), caption);
        // Only rows holding 'N' block. On the labourers' overtime, a row with AFF_APPR_YN 'N' and
        // BON_APPR_YN 'N' passes, while one with 'N' and 'Y' is refused.
        if (hasRows(db,
                inPeriod
                    + (work ? QStringLiteral(" AND AFF_APPR_YN = 'N'")
                            : QStringLiteral(" AND AFF_APPR_YN = 'N' AND BON_APPR_YN = 'Y'")),
                period))
            return refuse(QStringLiteral("[%1] 미결재 %2 자료가 존재합니다.").arg(month, kind), caption);
    }
    // The flags in `var` may be as old as the screen that loaded them. Reading them here, which
    // under applyClosing is after the month lock, makes the test below see a closing committed by
    // someone else.
    reload(db, book, var);
    if (yn(flag, var) == u"Y")
        return refuse(QStringLiteral("[%1] 이미 %2 마감이 완료 되었습니다.").arg(month, what), caption);
    return std::nullopt;
}

ClosingVerdict reopenRefusal(db::Connection &db, const ClosingBook &book, TQWorkVarFields &var, ClosingFlag flag)
{
    const bool work = flag == ClosingFlag::Work;
    const QString what = work ? QStringLiteral("월근태") : QStringLiteral("월OT");
    const QString caption = work ? QStringLiteral("근태마감취소불가") : QStringLiteral("OT마감취소불가");
    // Months are reopened from the latest backwards: with 202403 and 202404 both closed, 202404
    // has to be reopened before 202403. Only the directly following month is looked at.
    if (isClosed(db, book, var.NextMonth, work ? 0 : 1))
        return refuse(QStringLiteral("[%1] 다음월의 %2가 마감되었으므로, 당월 %2 마감취소를 할수 없습니다.")
                          .arg(closingMonthText(var.NextMonth), what),
            caption);
    reload(db, book, var);
    if (yn(flag, var) == u"N")
        return refuse(
            QStringLiteral("[%1] 이미 %2 마감취소가 완료 되었습니다.").arg(closingMonthText(var.Month), what), caption);
    return std::nullopt;
}

// `otherEmpty`: a row created by an attendance closing leaves OT_CLOS empty instead of '0'.
void writeClosingFlag(db::Connection &db, const ClosingBook &book, const QString &yearMonth, ClosingFlag flag,
    bool closed, const ClosingWriter &writer, bool otherEmpty)
{
    // Table and column names cannot be bound as parameters, so they are set into the SQL text;
    // they come from the constants here and in the book, while the values are bound.
    const QString column = flag == ClosingFlag::Work ? QStringLiteral("WORK_CLOS") : QStringLiteral("OT_CLOS");
    const QString value = closed ? QStringLiteral("1") : QStringLiteral("0");
    const QString table = QLatin1String(book.flags);
    db::Query q(db);
    if (closed) {
        // The VALUES part matters only for a month without a row. On an existing row the conflict
        // branch changes the one flag and the audit columns, so the other flag and PAYM_CLOS keep
        // their values.
        q.prepare(QStringLiteral("INSERT INTO %2 (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS, U_EMP_NO, U_DATE, U_IP)"
                                 " VALUES (:pCLOS_MONT, :pWORK_CLOS, :pOT_CLOS, '0', :pU_EMP_NO, :pU_DATE, :pU_IP)"
                                 " ON CONFLICT (CLOS_MONT) DO UPDATE SET %1 = :pFLAG, U_EMP_NO = :pU_EMP_NO,"
                                 " U_DATE = :pU_DATE, U_IP = :pU_IP")
                      .arg(column, table));
        // `other` reaches OT_CLOS only when attendance is being closed. An overtime closing of a
        // new month inserts WORK_CLOS '0' and OT_CLOS '1' whatever `otherEmpty` says.
        const QString other = otherEmpty ? QString() : QStringLiteral("0");
        q.bind(QStringLiteral("pWORK_CLOS"), flag == ClosingFlag::Work ? value : QStringLiteral("0"))
            .bind(QStringLiteral("pOT_CLOS"), flag == ClosingFlag::Overtime ? value : other);
    } else {
        q.prepare(QStringLiteral("UPDATE %2 SET %1 = :pFLAG, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                                 " WHERE CLOS_MONT = :pCLOS_MONT")
                      .arg(column, table));
    }
    // These parameters occur in both statements; pWORK_CLOS and pOT_CLOS exist only in the insert
    // and are therefore bound in its branch.
    q.bind(QStringLiteral("pCLOS_MONT"), yearMonth).bind(QStringLiteral("pFLAG"), value);
    q.bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_IP"), writer.ip)
        .bind(QStringLiteral("pU_DATE"), procs::auditNow(db));
    q.exec();
}

ClosingVerdict applyClosing(db::Connection &db, const ClosingBook &book, TQWorkVarFields &var, ClosingFlag flag,
    bool closed, const ClosingWriter &writer, bool otherEmpty)
{
    // The lock must come before the checks, or another workstation could change the month between
    // check and write. The pay check is not repeated here, so a caller that needs it runs
    // payRefusal itself. After a successful write `var` still holds the flag as it was before.
    procs::attendance::lockMonth(db, var.Month);
    ClosingVerdict verdict = closed ? closeRefusal(db, book, var, flag) : reopenRefusal(db, book, var, flag);
    if (!verdict)
        writeClosingFlag(db, book, var.Month, flag, closed, writer, otherEmpty);
    return verdict;
}

// The day row W lies within a work exception of its employee.
const char *kDayOutsideException = " AND NOT EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = W.EMP_NO"
                                   " AND X.WKEX_WORK_EXCP_YN = 'Y' AND X.WKEX_BGN_DATE <= W.WORK_DATE"
                                   " AND COALESCE(NULLIF(X.WKEX_END_DATE, ''), '2100-01-01') >= W.WORK_DATE)";

// The employees of the lists with their department as of the period's end: in service during the
// period, of the kinds, without a work exception over the whole period, plus `extra`.
QString employeesSql(const TQWorkVar &var, ClosingKinds kinds, const QString &extra)
{
    // Every filter is appended to one chain of AND conditions, which the WHERE 1 = 1 opens, so
    // `extra` has to begin with AND too. Since the department is the one at ToDate, an employee
    // who moved during the period counts there with all day rows of the period.
    return QStringLiteral("SELECT A.EMP_NO, ")
        + AnnAsOfSQL(SqlExpr("A.EMP_NO"), var.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QA010MS A WHERE 1 = 1 ")
        + InServiceSQL(var.FromDate, var.ToDate, {}, QStringLiteral("A"))
        + EmpKindFilter(kindFlags(kinds), QStringLiteral("A"))
        // Over the whole period: begun by its start (or the entry) and not ended before its end.
        + WorkExceptionFilter(SqlExpr("A.EMP_NO"), var.ToDate, var.FromDate, WorkExcpWork, {}, true) + extra;
}

QString listSql(const QString &columns, const QString &employees, const QString &rows)
{
    // Both joins are left joins, and the conditions on W stand in the ON part: in the WHERE part
    // they would drop departments without employees or day rows. The join repeats an employee for
    // each day row, so 20 employees with 30 rows each give 600 rows, and only COUNT(DISTINCT)
    // still yields 20. `columns` must begin with a comma, and `rows` must name a table with EMP_NO
    // and WORK_DATE.
    return QStringLiteral("SELECT D.SORT_ORD, D.DEPT_CODE, D.R_NAME, COUNT(DISTINCT E.EMP_NO) EMP_CNT") + columns
        + QStringLiteral(" FROM ") + DeptAsOfSQL(SqlExpr(":pTO"), false, true) + QStringLiteral(" D LEFT JOIN (")
        + employees + QStringLiteral(") E ON E.DEPT_CODE = D.DEPT_CODE LEFT JOIN ") + rows
        + QStringLiteral(" W ON W.EMP_NO = E.EMP_NO AND W.WORK_DATE BETWEEN :pFROM AND :pTO")
        + QLatin1String(kDayOutsideException)
        + QStringLiteral(" WHERE COALESCE(D.DEPT_TYPE, ' ') NOT IN ('0', '1')"
                         " GROUP BY D.SORT_ORD, D.DEPT_CODE, D.R_NAME ORDER BY D.SORT_ORD, D.DEPT_CODE");
}

} // namespace

QString closingMonthText(const QString &yearMonth)
{
    return FormatYMD(yearMonth, QStringLiteral("-"), QString(), false);
}

// The type of `var` selects the book in these overloads: TQWorkVar means kStaff and TQLabWorkVar
// means kLabour. The leading book argument keeps the calls below from resolving to the overload
// itself.
ClosingVerdict payRefusal(db::Connection &db, TQWorkVar &var, const QString &action)
{
    return payRefusal(db, kStaff, var, action);
}

ClosingVerdict closeRefusal(db::Connection &db, TQWorkVar &var, ClosingFlag flag)
{
    return closeRefusal(db, kStaff, var, flag);
}

ClosingVerdict reopenRefusal(db::Connection &db, TQWorkVar &var, ClosingFlag flag)
{
    return reopenRefusal(db, kStaff, var, flag);
}

void writeClosingFlag(
    db::Connection &db, const QString &yearMonth, ClosingFlag flag, bool closed, const ClosingWriter &writer)
{
    writeClosingFlag(db, kStaff, yearMonth, flag, closed, writer, false);
}

ClosingVerdict applyClosing(
    db::Connection &db, TQWorkVar &var, ClosingFlag flag, bool closed, const ClosingWriter &writer)
{
    return applyClosing(db, kStaff, var, flag, closed, writer, false);
}

ClosingVerdict payRefusal(db::Connection &db, TQLabWorkVar &var, const QString &action)
{
    return payRefusal(db, kLabour, var, action);
}

ClosingVerdict closeRefusal(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag)
{
    return closeRefusal(db, kLabour, var, flag);
}

ClosingVerdict reopenRefusal(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag)
{
    return reopenRefusal(db, kLabour, var, flag);
}

// Has a name of its own because, without a record argument, its first five parameters would be the
// same as those of the staff version.
void writeLabourClosingFlag(db::Connection &db, const QString &yearMonth, ClosingFlag flag, bool closed,
    const ClosingWriter &writer, LabourClosingRow row)
{
    writeClosingFlag(db, kLabour, yearMonth, flag, closed, writer, row == LabourClosingRow::WorkOnly);
}

ClosingVerdict applyClosing(db::Connection &db, TQLabWorkVar &var, ClosingFlag flag, bool closed,
    const ClosingWriter &writer, LabourClosingRow row)
{
    return applyClosing(db, kLabour, var, flag, closed, writer, row == LabourClosingRow::WorkOnly);
}

namespace {

void openList(db::Connection &db, const TQWorkVar &var, const QString &sql, data::DataSet &list)
{
    db::Query q(db, sql);
    q.bind(QStringLiteral("pFROM"), var.FromDate).bind(QStringLiteral("pTO"), var.ToDate);
    q.exec();
    list.open(q);
}

// Appends a total row after the departments: the sums of the figures (every column after the
// department's name), or the value of `value` where it gives one.
void appendTotal(
    data::DataSet &list, const QString &name, const std::function<std::optional<qint64>(const QString &)> &value)
{
    lib::TotalRow total;
    total.labelField = QStringLiteral("R_NAME");
    total.label = name;
    // Skips SORT_ORD, DEPT_CODE and R_NAME, the first three columns of listSql. A new column
    // placed before EMP_CNT there would need a new offset here.
    total.summed = list.fieldNames().mid(3);
    total.value = [&value](const QString &field, const Decimal &) -> std::optional<Decimal> {
        // Any given value replaces the sum, zero included; only nullopt leaves the sum standing.
        if (const std::optional<qint64> given = value(field))
            return Decimal::fromInt64(*given);
        return std::nullopt;
    };
    lib::appendTotalRow(list, total);
}

} // namespace

void openWorkList(db::Connection &db, const TQWorkVar &var, ClosingKinds kinds, data::DataSet &list)
{
    QString columns;
    // The column names made here are the same strings used as keys of `company` below, and the
    // second total finds its figures through them.
    for (const char *kind : kClosingWorkKinds)
        columns += QStringLiteral(", SUM(CASE WHEN W.WORK_KIND = '%1' THEN 1 ELSE 0 END) WORK_KIND_%1")
                       .arg(QLatin1String(kind));
    // Executives are not closed through attendance.
    openList(db, var,
        listSql(columns, employeesSql(var, kinds, EmpKindFilter(EmpKindRegular, QStringLiteral("A"), false)),
            QStringLiteral("QB040MS")),
        list);
    if (list.isEmpty())
        return;
    QHash<QString, qint64> company;
    // Counts people, not day rows, and over the whole table: neither the chosen kinds nor the
    // department, service and exception filters apply. An employee with three '01' days adds 3 to
    // the sums but 1 here.
    db::Query q(db,
        QStringLiteral("SELECT WORK_KIND, COUNT(DISTINCT EMP_NO) FROM QB040MS WHERE WORK_DATE BETWEEN :pFROM AND :pTO"
                       " GROUP BY WORK_KIND"));
    q.bind(QStringLiteral("pFROM"), var.FromDate).bind(QStringLiteral("pTO"), var.ToDate).exec();
    while (q.next())
        company.insert(QStringLiteral("WORK_KIND_") + q.str(0), q.str(1).toLongLong());
    appendTotal(list, QStringLiteral("합계"), [](const QString &) { return std::nullopt; });
    // Gives a value for every summed column, so the total row just added cannot flow into this
    // one. EMP_CNT shows 0, as does a kind without day rows.
    appendTotal(list, QStringLiteral("대상인원"), [&](const QString &field) -> std::optional<qint64> {
        return field == u"EMP_CNT" ? 0 : company.value(field, 0);
    });
    list.first();
}

void openOvertimeList(db::Connection &db, const TQWorkVar &var, ClosingKinds kinds, data::DataSet &list)
{
    const QString positions = QStringLiteral(" IN ('13', '14', '15', '16', '17', '18', '19', '51', '23')");
    // The position is tested at both ends, so someone who held '13' at the start and an unlisted
    // position at the end stays in the list. The outer parentheses keep the OR parts together
    // within the AND chain. Employees of kind '03' pass whatever their position, but still have to
    // pass the `kinds` filter.
    const QString eligible = QStringLiteral(" AND (A.EMP_KIND_CODE = '03' OR ")
        + AnnAsOfSQL(SqlExpr("A.EMP_NO"), var.FromDate, QStringLiteral("ANN_POS_CODE")) + positions
        + QStringLiteral(" OR ") + AnnAsOfSQL(SqlExpr("A.EMP_NO"), var.ToDate, QStringLiteral("ANN_POS_CODE"))
        + positions + QStringLiteral(")");
    // Each figure is made zero before adding, because a null on either side would make the sum
    // null: 2 extended hours and no Saturday value give 2. Departments without overtime rows show
    // 0.
    openList(db, var,
        listSql(QStringLiteral(", SUM(COALESCE(W.DAY_E_OT, 0) + COALESCE(W.DAY_S_OT, 0)) DAY_E_OT_TOT,"
                               " SUM(COALESCE(W.DAY_N_OT, 0)) DAY_N_OT_TOT"),
            employeesSql(var, kinds, eligible), QStringLiteral("QB070MS")),
        list);
    if (list.isEmpty())
        return;
    appendTotal(list, QStringLiteral("합계"), [](const QString &) { return std::nullopt; });
    list.first();
}

} // namespace insa::attendance
