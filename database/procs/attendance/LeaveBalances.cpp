/*
 * Generates and recalculates the monthly rest-day and leave balances in QB100MS, one row per
 * employee and month. runLeaveBalances checks the request, takes a snapshot with load, then either
 * inserts the missing rows built by generateRow or has recalculate rewrite the existing ones. Both
 * paths share computeUsed, which counts approved attendance, and computeRemaining, which carries
 * the balances on from the previous row; computeUsed has to run first because the remaining
 * figures subtract what it stored. As each row builds on the one before it, a recalculation goes
 * on through the employee's later rows. recalculateAfterApproval starts the same walk for a list
 * of employees.
 */
#include "database/procs/attendance/LeaveBalances.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/Batch.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace insa::procs::attendance {

using db::DbError;
using db::Query;

namespace {

// The figures of a row, in the order they are written.
const QStringList kGenerated = { QStringLiteral("WEEK_HOLI"), QStringLiteral("SAT_HOLI"), QStringLiteral("PAY_HOLI"),
    QStringLiteral("ACCU_HOLI"), QStringLiteral("MONT_HOLI"), QStringLiteral("YEAR_HOLI"),
    QStringLiteral("T_YEAR_HOLI"), QStringLiteral("FIXE_HOLI"), QStringLiteral("T_FIXE_HOLI"),
    QStringLiteral("MENS_HOLI"), QStringLiteral("P_MONT_HOLI"), QStringLiteral("P_ACCU_HOLI"),
    QStringLiteral("B_YEAR_HOLI") };
// computeUsed clears all of these before counting. It builds the last three names from the Q045
// bucket as N_ + bucket + _HOLI, so a new bucket needs a column here that fits the pattern, or its
// count is neither reset nor written.
const QStringList kUsed = { QStringLiteral("N_REST_HOLI"), QStringLiteral("N_ACCU_HOLI"), QStringLiteral("N_MONT_HOLI"),
    QStringLiteral("N_YEAR_HOLI"), QStringLiteral("N_FIXE_HOLI"), QStringLiteral("N_MENS_HOLI"),
    QStringLiteral("N_SALE_HOLI"), QStringLiteral("N_BUSY_HOLI"), QStringLiteral("N_CLO_HOLI") };
// computeRemaining sets these except R_ACCU_HOLI, which generateRow and recalculate each work out
// in their own way.
const QStringList kRemaining = { QStringLiteral("R_ACCU_HOLI"), QStringLiteral("R_MONT_HOLI"),
    QStringLiteral("R_YEAR_HOLI"), QStringLiteral("TR_YEAR_HOLI"), QStringLiteral("R_FIXE_HOLI"),
    QStringLiteral("TR_FIXE_HOLI"), QStringLiteral("PRE_R_YEAR_HOLI"), QStringLiteral("PRE_TR_YEAR_HOLI") };

// The attendance kinds the balances look at: leave and half days (computeUsed) and an absence
// ('05', which withholds first-year leave); the Q045 bucket kinds come from the database.
const QStringList kCountedKinds = { QStringLiteral("05"), QStringLiteral("21"), QStringLiteral("22"),
    QStringLiteral("23"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"), QStringLiteral("34"),
    QStringLiteral("41"), QStringLiteral("42") };

// balanceColumns selects in this order and readBalance reads by position in the same order, so the
// two stay in step as long as both go through this list.
QStringList allColumns()
{
    return kGenerated + kUsed + kRemaining;
}

Decimal num(int v)
{
    return Decimal::fromInt64(v);
}

const Decimal kHalf = Decimal::fromInt64(1) / Decimal::fromInt64(2);

// One QB100MS row: its month and its figures by column (empty read as 0).
struct Balance
{
    QString month;
    QHash<QString, Decimal> v;

    // The const lookup gives 0 for a missing column and leaves the hash alone; the other overload
    // inserts the column even when it is only read.
    Decimal operator[](const QString &column) const { return v.value(column); }
    Decimal &operator[](const QString &column) { return v[column]; }
    // Compares figures only, not the month. A column that is missing on one side equals a stored 0
    // on the other, so recalculate does not write a row just because a lookup inserted a zero.
    bool operator==(const Balance &other) const
    {
        for (const QString &column : allColumns())
            if ((*this)[column] != other[column])
                return false;
        return true;
    }
};

// Dates here and in the other structs are 'YYYY-MM-DD' text, so comparing them as strings compares
// them in time.
struct Employee
{
    // load fills these by position from its SELECT, so the order here and the column order there
    // must change together.
    QString empNo, kind, sex, entDate, workBgnDate, retDate;
    // Service for the leave rules starts at the work start date, else at the entry.
    QString start() const { return workBgnDate.isEmpty() ? entDate : workBgnDate; }
    // Someone without a leaving date gets the open end date, which lets the range comparisons do
    // without a case for empty.
    QString lastDay() const { return retDate.isEmpty() ? kOpenEndDate : retDate; }
};

struct Exception
{
    QString begin, end;
    // The flags act separately: work blocks first-year leave, restDays takes days out of both the
    // rest-day counts and the used figures, accumulated stops the banking of unused rest days.
    bool work = false, restDays = false, accumulated = false;
    // Both ends are inclusive, so a single shared day is an overlap.
    bool overlaps(const QString &from, const QString &to) const { return begin <= to && end >= from; }
    bool covers(const QString &day) const { return begin <= day && end >= day; }
};

struct Attendance
{
    QString day, kind;
};

// Everything the rules read, loaded for one month and one employee or all of them.
struct MonthData
{
    QString month;
    // The previous period is kept as well because first-year leave is earned by the period before
    // the month, not by the month itself.
    Period period, prevPeriod;
    QHash<QString, Employee> employees;
    QHash<QString, QList<Exception>> exceptions;
    QHash<QString, QList<Attendance>> attendance; // HR-approved rows of the previous and this period
    QHash<QString, Balance> rows; // this month's rows
    QHash<QString, Balance> prevRows; // each employee's latest earlier row
    QHash<QString, Decimal> montBefore; // first-year leave generated before this month
    QHash<QString, QString> buckets; // Q045 kind -> "CLO", "BUSY", "SALE"
};

// Works from the first of the month, which exists in every month, so the day is never clamped;
// \"202501\" with -1 gives \"202412\".
QString addMonths(const QString &month, int n)
{
    return QDate::fromString(month + QStringLiteral("01"), u"yyyyMMdd").addMonths(n).toString(u"yyyyMM");
}

// The condition that limits a statement to :pEMP_NO, or to nobody in particular when it is empty.
QString empFilter(const QString &column)
{
    // The cast gives the parameter a type, which a bare IS NULL test would not tell the server.
    return QStringLiteral("(CAST(:pEMP_NO AS VARCHAR(8)) IS NULL OR %1 = :pEMP_NO)").arg(column);
}

// `first` is the position of WORK_MONT; the figures follow it in the order of allColumns. load
// passes 1 because its statements put EMP_NO at 0.
Balance readBalance(const Query &q, int first)
{
    Balance b;
    b.month = q.str(first);
    const QStringList columns = allColumns();
    for (int i = 0; i < columns.size(); ++i)
        b[columns[i]] = q.decimal(first + 1 + i);
    return b;
}

QString balanceColumns(const QString &alias)
{
    QStringList out { alias + QStringLiteral(".WORK_MONT") };
    for (const QString &column : allColumns())
        out << alias + u'.' + column;
    return out.join(QStringLiteral(", "));
}

// Reads everything in a handful of statements, so that the rules afterwards run on memory alone.
// An empty `empNo` loads all employees, including those eligible will turn down later.
MonthData load(db::Connection &c, const QString &month, int payDay, const QString &empNo)
{
    MonthData d;
    d.month = month;
    d.period = payPeriod(month, payDay);
    d.prevPeriod = payPeriod(addMonths(month, -1), payDay);

    Query e(c,
        QStringLiteral("SELECT EMP_NO, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE "
                       "FROM QA010MS WHERE %1")
            .arg(empFilter(QStringLiteral("EMP_NO"))));
    e.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (e.next())
        d.employees.insert(e.str(0), { e.str(0), e.str(1), e.str(2), e.str(3), e.str(4), e.str(5) });
    e.close();

    // An exception without an end gets the open end date here, so covers and overlaps can compare
    // it like any other.
    Query x(c,
        QStringLiteral("SELECT EMP_NO, WKEX_BGN_DATE, COALESCE(WKEX_END_DATE, '%1'), WKEX_WORK_EXCP_YN, "
                       "WKEX_HOLI_EXCP_YN, WKEX_ACCU_EXCP_YN FROM QB030MS WHERE %2")
            .arg(kOpenEndDate, empFilter(QStringLiteral("EMP_NO"))));
    x.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (x.next())
        d.exceptions[x.str(0)].append({ x.str(1), x.str(2), x.str(3) == u"Y", x.str(4) == u"Y", x.str(5) == u"Y" });
    x.close();

    Query k(c,
        QStringLiteral("SELECT DETAIL, ITEM2 FROM ZX010MS WHERE HEAD = 'Q045' AND ITEM2 IN ('CLO', 'BUSY', 'SALE')"));
    k.exec();
    while (k.next())
        d.buckets.insert(k.str(0), k.str(1));
    k.close();

    // Only the kinds the balances count are read (leave, absence and the bucket kinds): regular
    // work, most of the rows, counts for nothing here.
    QStringList kinds = kCountedKinds;
    // A bucket kind may also be one of the counted kinds; it is added once so that the IN list has
    // no repeats.
    for (auto it = d.buckets.cbegin(); it != d.buckets.cend(); ++it)
        if (!kinds.contains(it.key()))
            kinds << it.key();
    QStringList kindParams;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        kindParams << QStringLiteral(":pKIND%1").arg(i);
    Query a(c,
        QStringLiteral("SELECT EMP_NO, WORK_DATE, WORK_KIND FROM QB040MS WHERE WORK_DATE >= :pFROM "
                       "AND WORK_DATE <= :pTO AND AFF_APPR_YN = 'Y' AND WORK_KIND IN (%2) AND %1 ORDER BY EMP_NO")
            .arg(empFilter(QStringLiteral("EMP_NO")), kindParams.join(QStringLiteral(", "))));
    // The range starts at the previous period for the absence check in generateRow, so computeUsed
    // has to filter out the days before the month's own period.
    a.bind(QStringLiteral("pFROM"), d.prevPeriod.fromDate)
        .bind(QStringLiteral("pTO"), d.period.toDate)
        .bind(QStringLiteral("pEMP_NO"), empNo);
    // The list holds the names with their colon for the SQL text, while bind takes them without
    // it: \":pKIND0\" is bound as \"pKIND0\".
    for (qsizetype i = 0; i < kinds.size(); ++i)
        a.bind(kindParams.at(i).mid(1), kinds.at(i));
    a.exec();
    QList<Attendance> *current = nullptr;
    QString currentEmp;
    while (a.next()) {
        const QString emp = a.str(0);
        // With rows sorted by employee the hash is searched once per employee rather than once per
        // row. The pointer is renewed at each change of employee, which is also the only time an
        // insertion could move the lists.
        if (!current || emp != currentEmp) {
            currentEmp = emp;
            current = &d.attendance[emp];
        }
        current->append({ a.str(1), a.str(2) });
    }
    a.close();

    Query r(c,
        QStringLiteral("SELECT B.EMP_NO, %1 FROM QB100MS B WHERE B.WORK_MONT = :pWORK_MONT AND %2")
            .arg(balanceColumns(QStringLiteral("B")), empFilter(QStringLiteral("B.EMP_NO"))));
    r.bind(QStringLiteral("pWORK_MONT"), month).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (r.next())
        d.rows.insert(r.str(0), readBalance(r, 1));
    r.close();

    // The latest earlier row need not be last month's: an employee with gaps gets whichever month
    // he last had.
    Query p(c,
        QStringLiteral("SELECT B.EMP_NO, %1 FROM QB100MS B WHERE B.WORK_MONT = (SELECT MAX(X.WORK_MONT) "
                       "FROM QB100MS X WHERE X.EMP_NO = B.EMP_NO AND X.WORK_MONT < :pWORK_MONT) AND %2")
            .arg(balanceColumns(QStringLiteral("B")), empFilter(QStringLiteral("B.EMP_NO"))));
    p.bind(QStringLiteral("pWORK_MONT"), month).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (p.next())
        d.prevRows.insert(p.str(0), readBalance(p, 1));
    p.close();

    // Strictly earlier months only, so the sum stays free of the month being generated.
    Query m(c,
        QStringLiteral("SELECT EMP_NO, SUM(COALESCE(MONT_HOLI, 0)) FROM QB100MS WHERE WORK_MONT < :pWORK_MONT "
                       "AND %1 GROUP BY EMP_NO")
            .arg(empFilter(QStringLiteral("EMP_NO"))));
    m.bind(QStringLiteral("pWORK_MONT"), month).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (m.next())
        d.montBefore.insert(m.str(0), m.decimal(1));
    m.close();

    return d;
}

bool restDayExcluded(const QList<Exception> &exceptions, const QString &day)
{
    return std::any_of(
        exceptions.begin(), exceptions.end(), [&](const Exception &x) { return x.restDays && x.covers(day); });
}

// The day after the first year of service from `day` (serviceEnd counts the year).
QString oneYearAfter(const QString &day)
{
    const QDate first = QDate::fromString(day, Qt::ISODate);
    // An unreadable or empty start date gives an empty text. No day sorts before that, so
    // first-year leave is not granted and kind '32' counts as annual leave.
    return first.isValid() ? dayText(serviceEnd(first, 12).addDays(1)) : QString();
}

// The used figures of the month from the HR-approved attendance of its period; `restDays` is the
// month's W + S + P, of which rest days are used first.
void computeUsed(const MonthData &d, const Employee &e, Balance &b, Decimal restDays)
{
    const QList<Exception> exceptions = d.exceptions.value(e.empNo);
    const QString firstYearEnd = oneYearAfter(e.start());
    Decimal used;
    // Recalculation passes in a copy of the stored row, so without this reset the old counts would
    // be added to the new ones.
    for (const QString &column : kUsed)
        b[column] = Decimal();
    for (const Attendance &a : d.attendance.value(e.empNo)) {
        // Skips the previous period's rows that load also fetched, and days under a rest-day
        // exception, which use up nothing.
        if (a.day < d.period.fromDate || a.day > d.period.toDate || restDayExcluded(exceptions, a.day))
            continue;
        const QString &k = a.kind;
        // Whole days and halves are summed first and split between rest and banked days after the
        // loop. Kind '32' taken within the first year of service is charged to N_MONT_HOLI, later
        // to N_YEAR_HOLI. A kind that matches no branch and no bucket, such as an ordinary '05',
        // changes nothing.
        if (k == u"21" || k == u"41")
            used = used + num(1);
        else if (k == u"22" || k == u"23" || k == u"42")
            used = used + kHalf;
        else if (k == u"31" || (k == u"32" && a.day < firstYearEnd))
            b[QStringLiteral("N_MONT_HOLI")] = b[QStringLiteral("N_MONT_HOLI")] + num(1);
        else if (k == u"32")
            b[QStringLiteral("N_YEAR_HOLI")] = b[QStringLiteral("N_YEAR_HOLI")] + num(1);
        else if (k == u"33")
            b[QStringLiteral("N_FIXE_HOLI")] = b[QStringLiteral("N_FIXE_HOLI")] + num(1);
        else if (k == u"34")
            b[QStringLiteral("N_MENS_HOLI")] = b[QStringLiteral("N_MENS_HOLI")] + num(1);
        else if (const QString bucket = d.buckets.value(k); !bucket.isEmpty())
            b[QStringLiteral("N_") + bucket + QStringLiteral("_HOLI")]
                = b[QStringLiteral("N_") + bucket + QStringLiteral("_HOLI")] + num(1);
    }
    // Rest days of the month go first and the excess falls on banked days: 6.5 used against 5 rest
    // days gives N_REST_HOLI 5 and N_ACCU_HOLI 1.5. The inner max keeps a negative allowance from
    // turning into negative use.
    const Decimal rest = std::min(used, std::max(restDays, Decimal()));
    b[QStringLiteral("N_REST_HOLI")] = rest;
    b[QStringLiteral("N_ACCU_HOLI")] = used - rest;
}

// The remaining figures from the previous row; an opening row (the first of its leave year)
// starts annual, carried and regular leave from 0. R_ACCU_HOLI is left to the caller.
void computeRemaining(Balance &b, const Balance *prev)
{
    // Months are 'YYYYMM', so the first four characters are the leave year. Having no earlier row
    // also counts as an opening.
    const bool opening = !prev || prev->month.left(4) != b.month.left(4);
    auto prevOf = [&](const char *column) { return prev ? (*prev)[QLatin1String(column)] : Decimal(); };
    // Unlike prevOf, this drops the previous value in an opening row; which of the two a figure
    // uses decides whether it survives the change of year.
    auto base = [&](const char *column) { return opening ? Decimal() : prevOf(column); };
    // Taken as a copy, since adding columns to the hash below may move its values.
    const Decimal nYear = b[QStringLiteral("N_YEAR_HOLI")];
    // Carried-over annual leave is used before this year's.
    const Decimal carriedUsed
        = std::min(std::max(Decimal(), base("TR_YEAR_HOLI") + b[QStringLiteral("T_YEAR_HOLI")]), nYear);
    // Monthly leave runs on across the change of year, hence prevOf. The result is not held at 0:
    // using more than is left shows as a negative balance.
    b[QStringLiteral("R_MONT_HOLI")] = prevOf("R_MONT_HOLI") + b[QStringLiteral("MONT_HOLI")]
        - b[QStringLiteral("N_MONT_HOLI")] - b[QStringLiteral("P_MONT_HOLI")];
    // Only the part not covered by carried-over leave is charged here. With 10 days left, 2
    // carried and 5 used, carriedUsed is 2, so R_YEAR_HOLI becomes 10 - 3 = 7 and TR_YEAR_HOLI 2 -
    // 2 = 0.
    b[QStringLiteral("R_YEAR_HOLI")] = base("R_YEAR_HOLI") + b[QStringLiteral("YEAR_HOLI")] - (nYear - carriedUsed)
        - b[QStringLiteral("B_YEAR_HOLI")];
    b[QStringLiteral("TR_YEAR_HOLI")] = base("TR_YEAR_HOLI") + b[QStringLiteral("T_YEAR_HOLI")] - carriedUsed;
    b[QStringLiteral("R_FIXE_HOLI")]
        = base("R_FIXE_HOLI") + b[QStringLiteral("FIXE_HOLI")] - b[QStringLiteral("N_FIXE_HOLI")];
    b[QStringLiteral("TR_FIXE_HOLI")] = base("TR_FIXE_HOLI") + b[QStringLiteral("T_FIXE_HOLI")];
    // These use prevOf even in an opening row, so the balances that base resets at the new year
    // remain readable here.
    b[QStringLiteral("PRE_R_YEAR_HOLI")] = prevOf("R_YEAR_HOLI");
    b[QStringLiteral("PRE_TR_YEAR_HOLI")] = prevOf("TR_YEAR_HOLI");
}

// The work month whose pay period holds the day.
QString workMonthOf(const QString &day, int payDay)
{
    // Starts from the calendar month of the day and moves by at most one month. If the period of
    // 202503 ended on 2025-03-20, then 2025-03-25 would belong to 202504.
    QString month = day.left(4) + day.mid(5, 2);
    const Period p = payPeriod(month, payDay);
    if (day > p.toDate)
        month = addMonths(month, 1);
    else if (day < p.fromDate)
        month = addMonths(month, -1);
    return month;
}

// Counts both ends, so a day to itself is 1. A reversed range is 0, which is what someone who
// started after the previous year gets as days served.
int daysBetween(const QString &from, const QString &to)
{
    if (from > to)
        return 0;
    return static_cast<int>(QDate::fromString(from, Qt::ISODate).daysTo(QDate::fromString(to, Qt::ISODate))) + 1;
}

// Read once per run and shared by all generated rows. runLeaveBalances fills it by position, so
// the field order matters.
struct Settings
{
    int payDay = 0;
    Decimal regularLeave;
    QList<RestDay> restDays; // of the month's period
};

// A new row of the month for the employee.
Balance generateRow(const MonthData &d, const Settings &s, const Employee &e)
{
    const QList<Exception> exceptions = d.exceptions.value(e.empNo);
    // Points into the snapshot, so it is valid only while `d` is left unchanged; null when the
    // employee has no earlier row.
    const Balance *prev = d.prevRows.contains(e.empNo) ? &*d.prevRows.constFind(e.empNo) : nullptr;
    const bool opening = !prev || prev->month.left(4) != d.month.left(4);
    Balance b;
    b.month = d.month;

    // Rest days of his service days in the period, outside rest-day exceptions.
    const QString serviceFrom = std::max(d.period.fromDate, e.entDate);
    const QString serviceTo = std::min(d.period.toDate, e.lastDay());
    // Indexed by the numeric value of RestDayClass, so the array must have a slot for every class
    // that restDays returns.
    int counts[3] = { 0, 0, 0 };
    for (const RestDay &r : s.restDays)
        if (r.day >= serviceFrom && r.day <= serviceTo && !restDayExcluded(exceptions, r.day))
            ++counts[static_cast<int>(r.restClass)];
    b[QStringLiteral("WEEK_HOLI")] = num(counts[static_cast<int>(RestDayClass::Sunday)]);
    b[QStringLiteral("SAT_HOLI")] = num(counts[static_cast<int>(RestDayClass::Saturday)]);
    b[QStringLiteral("PAY_HOLI")] = num(counts[static_cast<int>(RestDayClass::WeekdayHoliday)]);

    // Banked: the previous row's rest days left unused, unless an accumulation exception touched its period.
    if (prev) {
        // The period of the row itself, which can lie further back than d.prevPeriod when months
        // are missing in between.
        const Period pp = payPeriod(prev->month, s.payDay);
        const bool accuException = std::any_of(exceptions.begin(), exceptions.end(),
            [&](const Exception &x) { return x.accumulated && x.overlaps(pp.fromDate, pp.toDate); });
        // A previous row with 4 Sundays, 4 Saturdays and 1 holiday, of which 6 were used as rest
        // and 1 as N_BUSY_HOLI, banks 2 days. With an exception nothing is stored and the figure
        // reads as 0.
        if (!accuException)
            b[QStringLiteral("ACCU_HOLI")] = std::max(Decimal(),
                (*prev)[QStringLiteral("WEEK_HOLI")] + (*prev)[QStringLiteral("SAT_HOLI")]
                    + (*prev)[QStringLiteral("PAY_HOLI")] - (*prev)[QStringLiteral("N_REST_HOLI")]
                    - (*prev)[QStringLiteral("N_BUSY_HOLI")]);
    }

    // First-year leave: one day for a full previous period in the first year of service, fewer
    // than 11 so far, without an approved absence or a work exception in that period.
    const Period &pp = d.prevPeriod;
    // Someone who started or left partway through the previous period did not complete it and
    // earns no day for it.
    const bool fullPeriod = e.start() <= pp.fromDate && e.lastDay() >= pp.toDate;
    // The period has to end before the anniversary; one that reaches it no longer counts as
    // first-year service.
    const bool firstYear = pp.toDate < oneYearAfter(e.start());
    const QList<Attendance> attendance = d.attendance.value(e.empNo);
    const bool absent = std::any_of(attendance.begin(), attendance.end(),
        [&](const Attendance &a) { return a.kind == u"05" && a.day >= pp.fromDate && a.day <= pp.toDate; });
    const bool excepted = std::any_of(exceptions.begin(), exceptions.end(),
        [&](const Exception &x) { return x.work && x.overlaps(pp.fromDate, pp.toDate); });
    // montBefore gives 0 for an employee without earlier rows. With 10 days generated so far the
    // eleventh is still given, after that no more.
    if (fullPeriod && firstYear && !absent && !excepted && d.montBefore.value(e.empNo) < num(11))
        b[QStringLiteral("MONT_HOLI")] = num(1);

    // Annual and regular leave are granted only in the first row of a leave year; a second grant
    // in a later month would add to the balance again.
    if (opening) {
        const int year = d.month.left(4).toInt();
        const QString prevYearFrom = payPeriod(QString::number(year - 1) + QStringLiteral("01"), s.payDay).fromDate;
        const QString prevYearTo = payPeriod(QString::number(year - 1) + QStringLiteral("12"), s.payDay).toDate;
        // Service is clipped to the previous leave year, which runs from the start of its January
        // pay period to the end of its December one.
        const int served = daysBetween(std::max(prevYearFrom, e.start()), std::min(prevYearTo, e.lastDay()));
        // The start is turned into its work month, so a start in late December whose pay period is
        // January's counts towards the new year.
        b[QStringLiteral("YEAR_HOLI")]
            = annualLeave(year, workMonthOf(e.start(), s.payDay), served, daysBetween(prevYearFrom, prevYearTo));
        // Goes by the entry date and not by start(): regular leave needs an entry on or before the
        // first day of this leave year.
        const QString yearFrom = payPeriod(d.month.left(4) + QStringLiteral("01"), s.payDay).fromDate;
        if (e.entDate <= yearFrom)
            b[QStringLiteral("FIXE_HOLI")] = s.regularLeave;
    }
    if (e.sex == u"F")
        b[QStringLiteral("MENS_HOLI")] = num(1);

    // Attendance of the period may already be approved when the row is created, so the used
    // figures are counted at once. The three rest-day counts must be set before this call.
    computeUsed(
        d, e, b, b[QStringLiteral("WEEK_HOLI")] + b[QStringLiteral("SAT_HOLI")] + b[QStringLiteral("PAY_HOLI")]);
    // Built up from the previous balance, as a new row has no stored value yet; recalculate
    // adjusts the stored value instead.
    b[QStringLiteral("R_ACCU_HOLI")] = (prev ? (*prev)[QStringLiteral("R_ACCU_HOLI")] : Decimal())
        + b[QStringLiteral("ACCU_HOLI")] - b[QStringLiteral("N_ACCU_HOLI")];
    computeRemaining(b, prev);
    return b;
}

void bindFigures(Query &q, const Balance &b, const QStringList &columns)
{
    // The names match the ':p' + column placeholders that insertStatement and updateRow build. A
    // figure missing from the balance is bound as 0.
    for (const QString &column : columns)
        q.bind(QStringLiteral("p") + column, b[column]);
}

// The insert of one balance row; a month's rows go through the bulk path.
QString insertStatement()
{
    const QStringList columns = allColumns();
    QStringList params;
    for (const QString &column : columns)
        params << QStringLiteral(":p") + column;
    // Another workstation's row of the same month stays; there is never a second one.
    return QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, %1, U_EMP_NO, U_DATE, U_IP) "
                          "VALUES (:pWORK_MONT, :pEMP_NO, %2, :pU_EMP_NO, :pU_DATE, :pU_IP) "
                          "ON CONFLICT (WORK_MONT, EMP_NO) DO NOTHING")
        .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

void addRow(db::BulkStatement &insert, const QString &empNo, const Balance &b, const QString &user, const QString &ip,
    const QString &now)
{
    Query &q = insert.row();
    q.bind(QStringLiteral("pWORK_MONT"), b.month).bind(QStringLiteral("pEMP_NO"), empNo);
    bindFigures(q, b, allColumns());
    q.bind(QStringLiteral("pU_EMP_NO"), user).bind(QStringLiteral("pU_DATE"), now).bind(QStringLiteral("pU_IP"), ip);
    insert.add(empNo);
}

void updateRow(db::Connection &c, const QString &empNo, const Balance &b, const QString &user, const QString &ip,
    const QString &now)
{
    // Generated figures are not in the SET list, so a recalculation cannot alter what was granted.
    const QStringList columns = kUsed + kRemaining;
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral(" = :p") + column;
    Query q(c,
        QStringLiteral("UPDATE QB100MS SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE WORK_MONT = :pWORK_MONT AND EMP_NO = :pEMP_NO")
            .arg(sets.join(QStringLiteral(", "))));
    bindFigures(q, b, columns);
    q.bind(QStringLiteral("pU_EMP_NO"), user).bind(QStringLiteral("pU_DATE"), now).bind(QStringLiteral("pU_IP"), ip);
    q.bind(QStringLiteral("pWORK_MONT"), b.month).bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
}

// Recalculates the employee's row of the month and every later row of his: used figures anew,
// the remaining ones by the rules, banked rest days moved only by the change of what was used
// (the pay run and holiday points move them too). Generated figures stay as they are. Returns
// the rows written (only changed rows are written).
int recalculate(db::Connection &c, int payDay, const QString &month, const QString &empNo, const QString &user,
    const QString &ip, const QString &now)
{
    MonthData d = load(c, month, payDay, empNo);
    // Without a row in the starting month nothing happens, even if the employee has later rows.
    if (!d.rows.contains(empNo) || !d.employees.contains(empNo))
        return 0;
    // A copy, because `d` is replaced by the next month's snapshot at the end of each round.
    const Employee e = d.employees.value(empNo);
    std::optional<Balance> prev;
    if (d.prevRows.contains(empNo))
        prev = d.prevRows.value(empNo);
    Decimal prevAccuChange;
    int written = 0;
    for (;;) {
        const Balance old = d.rows.value(empNo);
        Balance b = old;
        computeUsed(d, e, b,
            old[QStringLiteral("WEEK_HOLI")] + old[QStringLiteral("SAT_HOLI")] + old[QStringLiteral("PAY_HOLI")]);
        // Moves the stored balance by differences only. If N_ACCU_HOLI rises from 1 to 2, a stored
        // 4 becomes 3, and the change of -1 then takes a stored 6 in the next row to 5. Rebuilding
        // it from scratch would lose what other processes added.
        b[QStringLiteral("R_ACCU_HOLI")] = old[QStringLiteral("R_ACCU_HOLI")] + prevAccuChange
            - (b[QStringLiteral("N_ACCU_HOLI")] - old[QStringLiteral("N_ACCU_HOLI")]);
        computeRemaining(b, prev ? &*prev : nullptr);
        // An unchanged row is not written, which keeps its user and time stamp, but the walk still
        // goes on to the later rows.
        if (!(b == old)) {
            updateRow(c, empNo, b, user, ip, now);
            ++written;
        }
        prevAccuChange = b[QStringLiteral("R_ACCU_HOLI")] - old[QStringLiteral("R_ACCU_HOLI")];
        // The next row has to continue from the figures just computed, not from those that were
        // stored before.
        prev = b;
        // Takes the nearest later month that has a row, so gaps are stepped over; an empty result
        // ends the walk.
        const QString next = Query::scalar(c,
            QStringLiteral("SELECT MIN(WORK_MONT) FROM QB100MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT > :pWORK_MONT"),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pWORK_MONT"), b.month } });
        if (next.isEmpty())
            return written;
        d = load(c, next, payDay, empNo);
    }
}

// Not an executive and in service during the period.
bool eligible(const Employee &e, const Period &p)
{
    // One day of service within the period is enough. An empty entry date is tested separately
    // because it would sort before every date and pass as an early entry.
    return e.kind != u"01" && !e.entDate.isEmpty() && e.entDate <= p.toDate && e.lastDay() >= p.fromDate;
}

// A rest-day exception covering the whole period (from the entry when he entered within it).
bool restDaysExceptedAllPeriod(const MonthData &d, const Employee &e)
{
    // One exception has to span the whole stretch by itself; two that adjoin are not joined
    // together.
    const QString from = e.entDate > d.period.fromDate ? e.entDate : d.period.fromDate;
    const QList<Exception> exceptions = d.exceptions.value(e.empNo);
    return std::any_of(exceptions.begin(), exceptions.end(),
        [&](const Exception &x) { return x.restDays && x.begin <= from && x.end >= d.period.toDate; });
}

} // namespace

Decimal annualLeave(int year, const QString &startMonth, int daysServedBefore, int daysOfYearBefore)
{
    // Number of leave years completed between the starting year and this one: a start in 2024
    // gives 0 for 2025, and a start in the same year gives -1 and no leave.
    const int k = year - startMonth.left(4).toInt() - 1;
    if (k < 0)
        return {};
    // The first grant is 15 days in proportion to the days served, rounded up: 184 of 365 days
    // gives (2760 + 364) / 365 = 8. A year length of 0 gives 0 instead of a division by zero.
    if (k == 0)
        return daysOfYearBefore > 0 ? num((15 * daysServedBefore + daysOfYearBefore - 1) / daysOfYearBefore)
                                    : Decimal();
    // One more day for every two further years: k = 1 and 2 give 15, k = 3 gives 16, and from k =
    // 21 on the limit of 25 holds.
    return num(std::min(25, 15 + (k - 1) / 2));
}

Decimal regularLeaveDays(db::Connection &connection)
{
    const QString value
        = Query::scalar(connection, QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = '03'"));
    // A missing or blank setting means 3 days, whereas a text that is not a number gives 0.
    if (value.trimmed().isEmpty())
        return num(3);
    return Decimal::parse(value).value_or(Decimal());
}

int runLeaveBalances(db::Connection &c, const LeaveRequest &r)
{
    BatchScope batch(c);
    if (!isRealMonth(r.workMonth))
        DbError::raise(kLeaveBadMonth, QStringLiteral("작업년월을 확인하세요. [%1]").arg(r.workMonth));
    const QString delYn = r.delYn.isEmpty() ? QStringLiteral("N") : r.delYn;
    const QString reCalcYn = r.reCalcYn.isEmpty() ? QStringLiteral("N") : r.reCalcYn;
    // Empty flags count as 'N'. For delYn nothing but 'N' is accepted, so a request to delete is
    // refused here.
    if (delYn != u"N" || (reCalcYn != u"Y" && reCalcYn != u"N"))
        DbError::raise(kLeaveBadFlags, QStringLiteral("처리구분을 확인하세요. [%1][%2]").arg(r.delYn, r.reCalcYn));
    const bool recalc = reCalcYn == u"Y";
    const QString action = recalc ? QStringLiteral("재계산") : QStringLiteral("생성");
    const int payDay = storedPayDay(c);
    if (payDay == 0)
        DbError::raise(kLeaveNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    if (isMonthClosed(c, r.workMonth, ClosingKind::Work))
        DbError::raise(kLeaveClosedMonth,
            QStringLiteral("[%1] 월근태 마감이 완료되었으므로, 휴무/휴가 자료를 %2 할수 없습니다.")
                .arg(shownMonth(r.workMonth), action));
    const QString today = c.serverDate();
    const Period prevPeriod = payPeriod(addMonths(r.workMonth, -1), payDay);
    // Work may begin on the last day of the previous period itself: if that ends on 2025-03-20,
    // the 19th is refused and the 20th accepted.
    if (prevPeriod.toDate > today)
        DbError::raise(kLeaveTooEarly,
            QStringLiteral("[%1] 전월급여종료일(%2) 전에는 휴무/휴가 자료를 %3 할수 없습니다.")
                .arg(today, prevPeriod.toDate, action));

    db::Transaction tx(c);
    MonthData d = load(c, r.workMonth, payDay, r.empNo);
    // An employee asked for by number raises an error when he does not qualify; in a run for the
    // whole month such employees are passed over silently.
    if (!r.empNo.isEmpty() && (!d.employees.contains(r.empNo) || !eligible(d.employees.value(r.empNo), d.period)))
        DbError::raise(kLeaveNotEligible,
            QStringLiteral("사원번호 : [%1] 휴무/휴가 대상 사원이 아닙니다. (임원, 비재직)").arg(r.empNo));

    const QString now = auditNow(c);
    int written = 0;
    QStringList empNos = d.employees.keys();
    // The keys of a hash come in no fixed order; sorting makes each run handle the employees in
    // the same sequence.
    std::sort(empNos.begin(), empNos.end());
    // The snapshot only tells who has a row in the month; recalculate loads its own data for each
    // employee, as it goes on into later months.
    if (recalc) {
        for (const QString &empNo : empNos)
            if (d.rows.contains(empNo))
                written += recalculate(c, payDay, r.workMonth, empNo, r.userEmpNo, r.userIp, now);
    } else {
        Settings s { payDay, regularLeaveDays(c), restDays(c, d.period.fromDate, d.period.toDate) };
        // One round trip a row is what a month of a large company would spend its time on.
        db::BulkStatement insert(c, insertStatement());
        for (const QString &empNo : empNos) {
            const Employee &e = *d.employees.constFind(empNo);
            // A month that already has a row is left alone, so generating again fills only the
            // gaps.
            if (d.rows.contains(empNo) || !eligible(e, d.period))
                continue;
            // The whole month leaves out employees kept out of the balances for the whole period.
            if (r.empNo.isEmpty() && restDaysExceptedAllPeriod(d, e))
                continue;
            addRow(insert, empNo, generateRow(d, s, e), r.userEmpNo, r.userIp, now);
        }
        insert.finish();
        // Counts what was really inserted; a row that met an existing one for the same month and
        // employee is not included.
        written = static_cast<int>(insert.rowsAffected());
    }
    tx.commit();
    return written;
}

void recalculateAfterApproval(db::Connection &connection, const QString &workMonth, const QStringList &empNos,
    const QString &userEmpNo, const QString &userIp)
{
    BatchScope batch(connection);
    const int payDay = storedPayDay(connection);
    // Without a pay day no period can be worked out. Here that ends quietly, while
    // runLeaveBalances raises an error for it.
    if (payDay == 0)
        return;
    const QString now = auditNow(connection);
    // Opens no transaction of its own, so these updates belong to the one the caller has open.
    // Employees without a row in the month are passed over.
    for (const QString &empNo : empNos)
        recalculate(connection, payDay, workMonth, empNo, userEmpNo, userIp, now);
}

// Gives the text of a table source for a FROM clause. `month` goes in as it stands, without
// quotes, so it must already be an SQL expression such as a parameter placeholder.
QString restBalancesSql(db::Engine engine, const QString &month)
{
    if (engine == db::Engine::Postgres)
        return QStringLiteral("insa_rest_balances(%1)").arg(month);
    return QStringLiteral("(SELECT EMP_NO, R_ACCU_HOLI, WEEK_HOLI, SAT_HOLI, PAY_HOLI, N_REST_HOLI FROM QB100MS"
                          " WHERE WORK_MONT = %1)")
        .arg(month);
}

} // namespace insa::procs::attendance
