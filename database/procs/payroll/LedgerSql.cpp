/*
 * Builds the SQL text and named parameters for the payroll ledgers and the per-item pay query;
 * only ledgerAsOfDate runs a query itself. A statement selects from a row source A (pay rows with
 * an as-of date and the department at that date) joined to the employee row B and the department
 * row C. Amounts stored as one line per code are turned into columns by LinePivot: asking for a
 * column registers an aggregate and returns a reference to it, and join() later writes the grouped
 * subquery. So the joins must be written after the last column is requested. LedgerColumns also
 * remembers the codes already shown, which is why the "other" columns have to follow all the
 * listed amount columns. finished() then removes the parameters that the final text does not
 * mention.
 */
#include "database/procs/payroll/LedgerSql.h"

#include "database/procs/payroll/PayRules.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <stdexcept>

namespace insa::payroll {

using procs::payroll::accumulatedLeaveRuleSql;
using procs::payroll::annualLeaveRuleSql;

namespace {

// Pasted between single quotes without escaping by unmarked(), so the constant must not contain a
// quote.
const QString kMarked = QString::fromUtf8(kLedgerExcludedRemark);

// Codes that pass this test are written straight into SQL literals and column aliases, so a wider
// pattern would have to keep out quotes and anything else that cannot stand in an alias.
bool isCode(const QString &code, int size)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
    return code.size() == size && re.match(code).hasMatch();
}

// A comma-separated list of program constants as quoted literals; anything else is a
// programming error.
QStringList checkedCodes(const QString &codes, int size)
{
    // Empty input gives an empty list rather than an error; the allowance and deduction columns
    // take that as "no code filter", which is a total over all codes their other conditions admit.
    QStringList out;
    for (const QString &c : codes.split(u',', Qt::SkipEmptyParts)) {
        const QString code = c.trimmed();
        if (!isCode(code, size))
            throw std::invalid_argument("ledger column: not a code: " + code.toStdString());
        out << code;
    }
    return out;
}

// An empty list gives empty text, and IN () is not valid SQL, so the allowance and deduction
// callers test the list first.
QString quotedList(const QStringList &codes)
{
    QStringList quoted;
    for (const QString &c : codes)
        quoted << u'\'' + c + u'\'';
    return quoted.join(QStringLiteral(", "));
}

// The name part of an alias: the given name (letters, digits, '_') or the codes joined by '_'.
QString aliasName(const QString &name, const QStringList &codes)
{
    // Without a name, "Z011,Z021" becomes Z011_Z021. With neither name nor codes the text is
    // empty, fails the pattern and throws.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString n = name.isEmpty() ? codes.join(u'_') : name;
    if (!re.match(n).hasMatch())
        throw std::invalid_argument("ledger column: not a name: " + n.toStdString());
    return n;
}

// A remark read as a number: a remark that holds none counts 0.
QString remarkNumber(const QString &column)
{
    return QStringLiteral("CASE WHEN IS_NUM(%1) = 1 THEN TO_NUM(%1) ELSE 0 END").arg(column);
}

// The NULL test keeps lines without a remark, since NULL <> 'x' is unknown and would drop them. It
// also means the whole condition is true or false for each line, so payLedgerSql can put NOT in
// front of it to get the marked lines.
QString unmarked(const QString &column)
{
    return QStringLiteral("(%1 IS NULL OR %1 <> '%2')").arg(column, kMarked);
}

// Ends with a comma, so a select list built from these pieces needs a last column without one; the
// statements close with ' ' TMP for that.
QString item(const QString &expr, const QString &name)
{
    return expr + u' ' + name + QStringLiteral(",\n");
}

// Numbers the placeholders from 0 (pEXCL0, pEXCL1, ...) and appends the matching values to
// `params`, which the caller must bind. Callers skip the whole NOT IN condition when the list is
// empty.
QString boundList(const QStringList &values, const QString &stem, QList<QPair<QString, QString>> &params)
{
    if (values.isEmpty())
        return QString();
    QStringList names;
    for (const QString &v : values) {
        const QString p = stem + QString::number(names.size());
        names << u':' + p;
        params << qMakePair(p, v);
    }
    return names.join(QStringLiteral(", "));
}

// Drops the values of parameters the statement does not use (work counts of a bonus run).
LedgerStatement finished(LedgerStatement st)
{
    QList<QPair<QString, QString>> used;
    for (const auto &p : std::as_const(st.params)) {
        // The word boundary keeps :pEXCL1 from being found inside :pEXCL10.
        const QRegularExpression re(u':' + p.first + QStringLiteral("\\b"));
        if (re.match(st.sql).hasMatch())
            used << p;
    }
    st.params = used;
    return st;
}

// The as-of date inside the row source: a bound date or the row's own.
const QString kDate = QStringLiteral("CAST(:pDATE AS VARCHAR(10))");

// Whole won of a non-negative whole amount times num / den, rounded to tens or truncated: integer
// division truncates on both engines.
QString rateSql(const QString &wage, int num, int den, bool roundToTens)
{
    // Adding half of the divisor before the division does the rounding. For a wage of 1,000,000 at
    // 3 / 418: (3,000,000 + 2,090) / 4,180 = 718, times 10 = 7,180; the truncating form gives
    // 7,177. BIGINT leaves room for the product.
    const QString w = QStringLiteral("CAST(%1 AS BIGINT)").arg(wage);
    if (roundToTens)
        return QStringLiteral("((%1 * %2 + %3) / %4 * 10)").arg(w).arg(num).arg(den * 5).arg(den * 10);
    return QStringLiteral("(%1 * %2 / %3)").arg(w).arg(num).arg(den);
}

// The whole months from `from` to `to` ('YYYY-MM-DD' texts), as MONTHS_BETWEEN(to, from) rounded
// down counts them: the calendar months between the two, one less when the day of `to` comes
// before the day of `from`, unless both are month ends; NULL when either is not a date of digits
// (an empty mask's text included). In plain arithmetic, since the server's MONTHS_BETWEEN costs
// about half a millisecond a call on PostgreSQL (a ledger row called it four times); LAST_DAY
// only for a day that comes before.
QString wholeMonthsSql(const QString &from, const QString &to)
{
    // Checks the shape and that the eight other characters are digits, so that the CASTs to
    // INTEGER below are reached only with digits.
    const auto isDate = [](const QString &date) {
        return QStringLiteral("%1 LIKE '____-__-__'"
                              " AND LTRIM(SUBSTR(%1, 1, 4) || SUBSTR(%1, 6, 2) || SUBSTR(%1, 9, 2), '0123456789') = ''")
            .arg(date);
    };
    const auto number = [](const QString &date, int position, int length) {
        return QStringLiteral("CAST(SUBSTR(%1, %2, %3) AS INTEGER)").arg(date).arg(position).arg(length);
    };
    // From 2023-01-31 to 2023-02-28 the month difference is 1 and day 28 comes before 31, but both
    // are month ends, so the result stays 1; to 2023-02-27 it is 1 - 1 = 0. The days are compared
    // as text, which works because both have two digits. All eight arguments go into one arg()
    // call so that inserted text is not scanned again for markers.
    return QStringLiteral("(CASE WHEN %1 AND %2"
                          " THEN (%3 - %4) * 12 + %5 - %6 - CASE WHEN SUBSTR(%8, 9, 2) >= SUBSTR(%7, 9, 2) THEN 0"
                          " WHEN %8 <> LAST_DAY(%8) OR %7 <> LAST_DAY(%7) THEN 1 ELSE 0 END END)")
        .arg(isDate(to), isDate(from), number(to, 1, 4), number(from, 1, 4), number(to, 6, 2), number(from, 6, 2), from,
            to);
}

// Length of service "N년M월" from the work start to the as-of date (none under a month: "0년0월").
QString workTermSql(const QString &from, const QString &to)
{
    // Months below 1, negative ones included, count as 0. NULL fails the test and passes through
    // ELSE as NULL.
    const QString months = QStringLiteral("(CASE WHEN %1 < 1 THEN 0 ELSE %1 END)").arg(wholeMonthsSql(from, to));
    // 30 months give 30 / 12 = 2 and 30 % 12 = 6, so "2년6월". The space after the modulo sign
    // matters: without it arg() would read %12 as a place marker.
    return QStringLiteral("CAST(%1 / 12 AS VARCHAR(10)) || '년' || CAST(%1 % 12 AS VARCHAR(10)) || '월'").arg(months);
}

} // namespace

// The order is pay rows, allowance lines, deduction lines; LedgerColumns and plainLedgerSql pick
// the tables by these roles.
LedgerTables LedgerTables::live()
{
    return { QStringLiteral("QD110MS"), QStringLiteral("QD111DT"), QStringLiteral("QD112DT") };
}

// The same three roles in the same order as live(), so plainLedgerSql can read either set without
// other changes.
LedgerTables LedgerTables::confirmed()
{
    return { QStringLiteral("QD310MS"), QStringLiteral("QD311DT"), QStringLiteral("QD312DT") };
}

// `keys` are both the grouping columns of the lines and the columns matched against row source A,
// so they must exist under the same names on both sides.
LinePivot::LinePivot(const QString &alias, const QString &table, const QStringList &keys)
    : m_alias(alias)
    , m_table(table)
    , m_keys(keys)
{
}

// Registers the aggregate under the next free name (P0, P1, ...) and returns the outer reference,
// such as AL.P0. The expression must address the lines by the alias L. The reference is valid only
// in a statement that also contains this pivot's join(), and it is NULL for a row that has no
// lines.
QString LinePivot::aggregate(const QString &aggregate)
{
    const QString column = QStringLiteral("P%1").arg(m_columns.size());
    m_columns << aggregate + u' ' + column;
    return m_alias + u'.' + column;
}

// COALESCE covers two cases: a row without lines, where the LEFT JOIN gives NULL, and a row whose
// lines all miss the condition, where SUM sees only NULLs.
QString LinePivot::sum(const QString &value, const QString &condition)
{
    return QStringLiteral("COALESCE(%1, 0)")
        .arg(aggregate(QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condition, value)));
}

// Writes the columns registered so far, so a column requested after this call would refer to a
// name the subquery lacks. Grouping by all the keys leaves at most one row per key, so the join
// cannot multiply the rows of A. With no columns requested the join is left out, and the line
// table is not read. `filter` must use the alias L and limits the lines before they are grouped.
QString LinePivot::join(const QString &filter) const
{
    if (m_columns.isEmpty())
        return QString();
    QStringList keys, on;
    for (const QString &k : m_keys) {
        keys << QStringLiteral("L.") + k;
        on << QStringLiteral("%1.%2 = A.%2").arg(m_alias, k);
    }
    return QStringLiteral("LEFT JOIN (SELECT %1, %2 FROM %3 L WHERE %4 GROUP BY %1) %5 ON %6\n")
        .arg(keys.join(QStringLiteral(", ")), m_columns.join(QStringLiteral(", ")), m_table, filter, m_alias,
            on.join(QStringLiteral(" AND ")));
}

namespace {

const QStringList kLineKeys = { QStringLiteral("PAY_YM"), QStringLiteral("PAY_CODE"), QStringLiteral("EMP_NO") };

} // namespace

// The work rows are keyed by employee only, having no pay month or code to match; the date range
// in joins() decides which days belong to the run.
LedgerColumns::LedgerColumns(Kind kind, const LedgerTables &tables, bool countsWork)
    : m_kind(kind)
    , m_tables(tables)
    , m_countsWork(countsWork)
    , m_allowanceLines(QStringLiteral("AL"), tables.allowances, kLineKeys)
    , m_deductionLines(QStringLiteral("DL"), tables.deductions, kLineKeys)
    , m_workRows(QStringLiteral("WK"), QStringLiteral("QB040MS"), { QStringLiteral("EMP_NO") })
{
}

// Both date bounds are inclusive. When no work count was registered the third join is empty,
// :pFROM_DATE and :pTO_DATE do not appear, and finished() drops their values.
QString LedgerColumns::joins(const QString &lineFilter) const
{
    return m_allowanceLines.join(lineFilter) + m_deductionLines.join(lineFilter)
        + m_workRows.join(QStringLiteral("L.WORK_DATE >= CAST(:pFROM_DATE AS VARCHAR(10))"
                                         " AND L.WORK_DATE <= CAST(:pTO_DATE AS VARCHAR(10))"));
}

// With codes, returns a complete select item such as ALLW_Z011_Z021_AMT with its comma; without
// codes, returns the bare sum for use inside another expression. For the Pay kind the sums leave
// out marked lines and the leave codes C002 and C003, which payLedgerSql shows under their own
// rules.
QString LedgerColumns::AllowanceColumnSQL(const QString &codes, const QString &name, bool isAmount)
{
    const QStringList list = checkedCodes(codes, 4);
    QString condition = QStringLiteral("1 = 1");
    if (m_kind == Pay)
        condition
            += QStringLiteral(" AND L.ALLW_CODE NOT IN ('C002', 'C003') AND ") + unmarked(QStringLiteral("L.ALLW_REM"));
    if (!list.isEmpty())
        condition += QStringLiteral(" AND L.ALLW_CODE IN (") + quotedList(list) + u')';
    const QString expr = m_allowanceLines.sum(
        isAmount ? QStringLiteral("L.ALLW_AMT") : remarkNumber(QStringLiteral("L.ALLW_REM")), condition);
    if (list.isEmpty())
        return expr;
    // Only amounts are recorded: a code shown just as a remark still has its amount counted in the
    // "other" column.
    if (isAmount)
        m_allowanceCodes << list;
    return item(expr,
        QStringLiteral("ALLW_") + aliasName(name, list) + (isAmount ? QStringLiteral("_AMT") : QStringLiteral("_REM")));
}

// Like AllowanceColumnSQL, gives a finished item when there are codes and a bare sum when there
// are none; payLedgerSql uses the bare form as the recalculated deduction total.
QString LedgerColumns::DeductionColumnSQL(const QString &codes, const QString &name, bool isAmount)
{
    Q_UNUSED(isAmount) // deductions have amounts only
    QStringList list;
    QString condition = QStringLiteral("1 = 1");
    // The name alone selects this case: `codes` is not read, and the condition on the remark is
    // not added even for the Pay kind. The list built here serves to record the codes for the
    // "other" column.
    if (name == u"D02") {
        // Every club fee, whatever its remark.
        for (int i = 1; i <= 9; ++i)
            list << QStringLiteral("D02%1").arg(i);
        condition += QStringLiteral(" AND L.DEDU_CODE LIKE 'D02%'");
    } else {
        list = checkedCodes(codes, 4);
        if (m_kind == Pay)
            condition += QStringLiteral(" AND ") + unmarked(QStringLiteral("L.DEDU_REM"));
        if (!list.isEmpty())
            condition += QStringLiteral(" AND L.DEDU_CODE IN (") + quotedList(list) + u')';
    }
    const QString expr = m_deductionLines.sum(QStringLiteral("L.DEDU_AMT"), condition);
    if (list.isEmpty())
        return expr;
    m_deductionCodes << list;
    return item(expr, QStringLiteral("DEDU_") + aliasName(name, list) + QStringLiteral("_AMT"));
}

// Sums 1 per matching day instead of using COUNT so that half days fit in: two days of kind 01 and
// one of kind 22 give 2.5.
QString LedgerColumns::WorkCountColumnSQL(const QString &kinds, const QString &name)
{
    const QStringList list = checkedCodes(kinds, 2);
    const QString alias = QStringLiteral("WORK_") + aliasName(name, list) + QStringLiteral("_CNT");
    // A constant 0 keeps the column in the result, so readers find the same columns whether or not
    // the run counts work. The codes and the alias were already checked above.
    if (!m_countsWork)
        return item(QStringLiteral("0"), alias);
    // Half days count a half.
    return item(m_workRows.sum(QStringLiteral("CASE WHEN L.WORK_KIND IN ('22', '23') THEN 0.5 ELSE 1 END"),
                    QStringLiteral("L.WORK_KIND IN (%1)").arg(quotedList(list))),
        alias);
}

// Everything the earlier amount columns did not show. Call it after the last of them, because a
// code added later would be counted both there and here. Remark columns may come at any point.
QString LedgerColumns::OtherAllowanceColumnSQL()
{
    QString condition = QStringLiteral("1 = 1");
    if (m_kind == Pay)
        condition
            += QStringLiteral(" AND L.ALLW_CODE NOT IN ('C002', 'C003') AND ") + unmarked(QStringLiteral("L.ALLW_REM"));
    if (!m_allowanceCodes.isEmpty())
        condition += QStringLiteral(" AND L.ALLW_CODE NOT IN (") + quotedList(m_allowanceCodes) + u')';
    return item(m_allowanceLines.sum(QStringLiteral("L.ALLW_AMT"), condition), QStringLiteral("ALLW_OTH_AMT"));
}

// The same order rule holds here: all listed deductions first, then this one.
QString LedgerColumns::OtherDeductionColumnSQL()
{
    QString condition = QStringLiteral("1 = 1");
    if (m_kind == Pay)
        condition += QStringLiteral(" AND ") + unmarked(QStringLiteral("L.DEDU_REM"));
    if (!m_deductionCodes.isEmpty())
        condition += QStringLiteral(" AND L.DEDU_CODE NOT IN (") + quotedList(m_deductionCodes) + u')';
    return item(m_deductionLines.sum(QStringLiteral("L.DEDU_AMT"), condition), QStringLiteral("DEDU_OTH_AMT"));
}

int ledgerEmpKindFlags(int choice)
{
    // Indexed by the choice, so the order of the entries is part of the contract and the bound 5
    // below must follow the size of the table. Choice 4 combines regular and contract; anything
    // outside 0 to 4 means all.
    static const int flags[]
        = { EmpKindAll, EmpKindRegular, EmpKindContract, EmpKindOther, EmpKindRegular | EmpKindContract };
    return choice >= 0 && choice < 5 ? flags[choice] : EmpKindAll;
}

// The regular pay uses the period end without a query. Other runs take the earliest pay date among
// the remaining rows, since the dates are sorted and only the first is read; the result is a null
// string when no row has one.
QString ledgerAsOfDate(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &toDate,
    bool regularRowsOnly, const QStringList &excluded)
{
    if (payCode == procs::payroll::kRegularPay)
        return toDate;
    QList<QPair<QString, QString>> params;
    QString sql
        = QStringLiteral("SELECT DISTINCT PAY_DATE FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"
                         " AND PAY_DATE IS NOT NULL");
    if (regularRowsOnly)
        sql += QStringLiteral(" AND PAY_RCAL_YN = 'N'");
    if (!excluded.isEmpty())
        sql += QStringLiteral(" AND EMP_NO NOT IN (") + boundList(excluded, QStringLiteral("pEXCL"), params) + u')';
    sql += QStringLiteral(" ORDER BY PAY_DATE");
    db::Query q(connection, sql);
    q.bind("pPAY_YM", payYm).bind("pPAY_CODE", payCode);
    // The placeholder names exist only if the exclusion list was written above, and boundList
    // filled `params` together with them.
    for (const auto &p : params)
        q.bind(p.first, p.second);
    q.exec();
    return q.next() ? q.str(0) : QString();
}

namespace {

// The columns of the ledger's item part shared by the pay and plain ledgers (before the rates).
struct ItemRow
{
    // An empty name lets the alias come from the codes; empty codes are used only with the name
    // D02, which DeductionColumnSQL treats as a case of its own.
    const char *codes, *name;
};

// Refers to A and B, so it fits only statements built on rowSource(). The salary class name is a
// scalar subquery with an alias, which the default order of payLedgerSql sorts by.
QString personalColumns()
{
    return EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr(QStringLiteral("A.AS_OF_DATE")), true)
        + QStringLiteral("(")
        + RefTableSQL(2, SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.AS_OF_DATE")), {}, {},
            QStringLiteral("PSCL_SAL_CLS_NAME"), false)
        + QStringLiteral(") PSCL_SAL_CLS_NAME,\n");
}

// The row source A: the run's rows with the as-of date and the department as of that date, and
// the department rows C valid at the date.
QString rowSource(const QString &table, const QString &date, const QString &extraColumns, const QString &where)
{
    // The date and department are worked out inside the derived table so that the joins and the
    // select list can use them by name. `where` must address the pay table as X, and
    // `extraColumns` follows DEPT_CODE directly, so its text would have to begin with a comma.
    // Both joins are inner: a pay row drops out when it has no employee row or no department row
    // valid on the date, and also when the date is NULL.
    return QStringLiteral("FROM (SELECT X.*, %1 AS_OF_DATE, %2 DEPT_CODE%3 FROM %4 X WHERE %5) A\n"
                          "JOIN QA010MS B ON B.EMP_NO = A.EMP_NO\n"
                          "JOIN %6 C ON C.DEPT_CODE = A.DEPT_CODE AND C.BGN_DATE <= A.AS_OF_DATE"
                          " AND C.END_DATE >= A.AS_OF_DATE\n")
        .arg(date, AnnAsOfSQL(SqlExpr(QStringLiteral("X.EMP_NO")), SqlExpr(date), QStringLiteral("ANN_AFF_DEPT_CODE")),
            extraColumns, table, where, DeptAsOfSQL(QStringLiteral("X"), false, true, true));
}

} // namespace

// The pay ledger of one run on the live tables. The leave rules decide per row whether stored or
// recalculated totals are shown, so the three totals of a row come from the same source. Work days
// are counted only for the regular pay; other runs get zeros in those columns.
LedgerStatement payLedgerSql(const PayLedgerQuery &query)
{
    LedgerStatement st;
    LedgerColumns b(LedgerColumns::Pay, LedgerTables::live(), query.payCode == procs::payroll::kRegularPay);
    // A reference, not a copy: the aggregates registered directly here and those registered
    // through `b` have to end up in the same AL join.
    LinePivot &lines = b.allowanceLines();
    const QString annual = annualLeaveRuleSql(QStringLiteral("A"));
    const QString accumulated = accumulatedLeaveRuleSql(QStringLiteral("A"));
    const QString marked = QStringLiteral("NOT ") + unmarked(QStringLiteral("L.ALLW_REM"));
    // Ledger totals: the stored ones when the annual-leave rule holds; otherwise the allowance
    // total without the annual-leave lines, the marked lines and (where the accumulated-leave rule
    // fails) the accumulated-leave lines, and the deductions of the unmarked lines.
    const QString dropped
        = QStringLiteral("(%1 + CASE WHEN %2 THEN 0 ELSE %3 END)")
              .arg(lines.sum(QStringLiteral("L.ALLW_AMT"), QStringLiteral("L.ALLW_CODE = 'C002' OR ") + marked),
                  accumulated,
                  lines.sum(QStringLiteral("L.ALLW_AMT"),
                      QStringLiteral("L.ALLW_CODE = 'C003' AND ") + unmarked(QStringLiteral("L.ALLW_REM"))));
    // The second sum in `dropped` takes only unmarked C003 lines, as marked ones are already in
    // the first and would be subtracted twice. With a total of 3,000,000, C002 of 100,000, a
    // marked line of 50,000 and an unmarked C003 of 200,000, the result is 2,850,000 when the
    // accumulated-leave rule holds and 2,650,000 when it fails.
    const QString allowanceTotal = QStringLiteral("(COALESCE(A.PAY_ALLW_TOT_AMT, 0) - %1)").arg(dropped);
    // Called without codes, so it yields a bare sum over the unmarked lines and records nothing
    // that would shrink the "other" deductions.
    const QString deductionTotal = b.DeductionColumnSQL(QString());
    QString sql = QStringLiteral("SELECT\n") + personalColumns();
    sql += item(AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.AS_OF_DATE")),
                    QStringLiteral("ANN_DUTY_NAME")),
        QStringLiteral("ANN_DUTY_NAME"));
    sql += item(workTermSql(QStringLiteral("B.EMP_WORK_BGN_DATE"), QStringLiteral("A.AS_OF_DATE")),
        QStringLiteral("WORK_TERM"));
    sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.R_NAME, A.PAY_ACC_DEPT_CODE,\n");
    sql += item(QStringLiteral("(SELECT D.AFF_DEPT_NAME FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.PAY_ACC_DEPT_CODE)"),
        QStringLiteral("PAY_ACC_DEPT_NAME"));
    sql += QStringLiteral("A.PAY_NORM_AMT,\n");
    sql += item(QStringLiteral("CASE WHEN %1 THEN A.PAY_ALLW_TOT_AMT ELSE %2 END").arg(annual, allowanceTotal),
        QStringLiteral("PAY_ALLW_TOT_AMT"));
    sql += item(QStringLiteral("CASE WHEN %1 THEN A.PAY_DEDU_TOT_AMT ELSE %2 END").arg(annual, deductionTotal),
        QStringLiteral("PAY_DEDU_TOT_AMT"));
    sql += item(
        QStringLiteral("CASE WHEN %1 THEN A.PAY_REAL_AMT ELSE %2 - %3 END").arg(annual, allowanceTotal, deductionTotal),
        QStringLiteral("PAY_REAL_AMT"));
    // Uses aggregate() rather than sum(), so FIX_AMT is NULL, not 0, when no line qualifies.
    sql += item(
        lines.aggregate(QStringLiteral("SUM(CASE WHEN L.ALLW_CODE NOT IN ('B022', 'B033', 'B028', 'C002', 'C003',"
                                       " 'B051') AND %1 THEN L.ALLW_AMT END)")
                            .arg(unmarked(QStringLiteral("L.ALLW_REM")))),
        QStringLiteral("FIX_AMT"));
    sql += b.AllowanceColumnSQL(QStringLiteral("A001")) + b.AllowanceColumnSQL(QStringLiteral("C004"));
    // Unit rates: none for retroactive and bonus runs; the wage has a floor.
    const QString wage = QStringLiteral("CASE WHEN COALESCE(A.PAY_NORM_AMT, 0) < CAST(:pRATE_FLOOR AS BIGINT)"
                                        " THEN CAST(:pRATE_FLOOR AS BIGINT) ELSE A.PAY_NORM_AMT END");
    const QString noRates = QStringLiteral("A.PAY_CODE IN ('03', '04', '05')");
    // A NULL wage is compared as 0 and so takes any floor above 0. With a floor of 2,000,000 and a
    // wage of 1,800,000 the rate is (6,000,000 + 2,090) / 4,180 = 1,435, times 10 = 14,350.
    sql += item(QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(noRates, rateSql(wage, 3, 418, true)),
        QStringLiteral("ALLW_B033_1H_AMT"));
    sql += item(QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(noRates, rateSql(wage, 1, 418, true)),
        QStringLiteral("ALLW_B022_1H_AMT"));
    // The given name keeps the alias short: WORK_01_CNT. Kinds 02 and 03 are counted here and
    // again in columns of their own below, so the work counts must not be added up.
    sql += b.WorkCountColumnSQL(QStringLiteral("01,02,03,06,07,13,22,23"), QStringLiteral("01"));
    sql += b.AllowanceColumnSQL(QStringLiteral("B033"), {}, false)
        + b.AllowanceColumnSQL(QStringLiteral("B022"), {}, false);
    // The remark is kept as text, so MAX serves to pick one value from the group; '0' stands in
    // when there is no C005 remark.
    sql += item(QStringLiteral("COALESCE(%1, '0')")
                    .arg(lines.aggregate(QStringLiteral("MAX(CASE WHEN L.ALLW_CODE = 'C005' THEN L.ALLW_REM END)"))),
        QStringLiteral("ALLW_C005_REM"));
    // The leave columns follow the rules, marked lines included.
    auto leave = [&](const char *code, bool amount, const QString &rule) {
        return item(
            QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END")
                .arg(rule,
                    lines.sum(amount ? QStringLiteral("L.ALLW_AMT") : remarkNumber(QStringLiteral("L.ALLW_REM")),
                        QStringLiteral("L.ALLW_CODE = '%1'").arg(QLatin1String(code)))),
            QStringLiteral("ALLW_%1_%2")
                .arg(QLatin1String(code), amount ? QStringLiteral("AMT") : QStringLiteral("REM")));
    };
    // The leave columns bypass the list of shown codes. They are still not counted twice, because
    // the "other" column of the Pay kind leaves out C002 and C003 itself.
    sql += leave("C003", false, accumulated);
    sql += b.AllowanceColumnSQL(QStringLiteral("B028"), {}, false);
    sql += b.WorkCountColumnSQL(QStringLiteral("04,05"), {}) + b.WorkCountColumnSQL(QStringLiteral("02"), {})
        + b.WorkCountColumnSQL(QStringLiteral("03"), {});
    for (const char *c : { "B033", "B001", "B004", "B006", "B008", "Z011,Z021", "B047", "B022", "B042", "B005", "B021",
             "B017", "Z012", "B044" })
        sql += b.AllowanceColumnSQL(QLatin1String(c));
    sql += leave("C003", true, accumulated);
    for (const char *c : { "B025", "B028", "B016", "B002", "C005", "B013", "B023" })
        sql += b.AllowanceColumnSQL(QLatin1String(c));
    sql += leave("C002", true, annual) + leave("C002", false, annual);
    for (const char *c : { "A002", "B018", "B010", "B019", "B011", "B024" })
        sql += b.AllowanceColumnSQL(QLatin1String(c));
    sql += b.AllowanceColumnSQL(QStringLiteral("B050"), {}, false) + b.AllowanceColumnSQL(QStringLiteral("B050"));
    sql += b.AllowanceColumnSQL(QStringLiteral("B051"), {}, false) + b.AllowanceColumnSQL(QStringLiteral("B051"));
    // Must stay below the last amount column. Codes not listed above, such as B009 and B045, which
    // have columns in the plain ledger, are summed here.
    sql += b.OtherAllowanceColumnSQL();
    const ItemRow deductions[] = { { "A011", "" }, { "D011", "" }, { "A021,A022", "A021" }, { "F001", "" },
        { "A012", "" }, { "", "D02" }, { "C001", "" }, { "Y001", "" }, { "Y002", "" }, { "B011,B012,B013", "B01" },
        { "D031,D041", "" }, { "E011,E021,E022,E032", "" }, { "B021,B022", "B02" }, { "Z000", "" }, { "Z001", "" },
        { "Z002", "" }, { "D051", "" }, { "E031", "" }, { "X001", "" }, { "X002", "" } };
    for (const ItemRow &d : deductions)
        sql += b.DeductionColumnSQL(QLatin1String(d.codes), QLatin1String(d.name));
    sql += b.OtherDeductionColumnSQL();
    // Each half has its own COALESCE because joining text with NULL gives NULL on PostgreSQL, and
    // one missing part would then blank the whole address.
    sql += item(
        QStringLiteral("COALESCE(FN_ZA010MS_04(B.EMP_ADDR1), '') || ' ' || COALESCE(FN_ZA010MS_04(B.EMP_ADDR2), '')"),
        QStringLiteral("EMP_ADDR"));
    sql += item(
        CodeNameSQL(QStringLiteral("Q028"), SqlExpr(QStringLiteral("B.EMP_SCH_CODE"))), QStringLiteral("EMP_SCH_NAME"));
    // The resident number read once per row (each read deciphers it on the server).
    sql += item(QStringLiteral("(SELECT CASE WHEN SUBSTR(SOC.S, 7, 1) IN ('1', '2', '5', '6') THEN '19'"
                               " WHEN SUBSTR(SOC.S, 7, 1) IN ('3', '4', '7', '8') THEN '20' END"
                               " || SUBSTR(SOC.S, 1, 2) || '-' || SUBSTR(SOC.S, 3, 2) || '-' || SUBSTR(SOC.S, 5, 2)"
                               " FROM (SELECT FN_ZA010MS_04(B.EMP_SOC_ID) S) SOC)"),
        QStringLiteral("EMP_BIRTH_DATE"));
    sql += QStringLiteral("' ' TMP\n");
    // A NULL exception flag counts as not excepted; a plain comparison with 'N' would lose those
    // rows.
    QString where = QStringLiteral("X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"
                                   " AND (X.PAY_EXCEPT_YN IS NULL OR X.PAY_EXCEPT_YN = 'N')");
    if (!query.excludedEmpNos.isEmpty())
        where += QStringLiteral(" AND X.EMP_NO NOT IN (")
            + boundList(query.excludedEmpNos, QStringLiteral("pEXCL"), st.params) + u')';
    sql += rowSource(QStringLiteral("QD110MS"), kDate, QString(), where);
    // Has to come after the last column request above, since it writes out what they registered.
    // The run is repeated as a filter on the lines so that only this run's lines are grouped.
    sql += b.joins(QStringLiteral("L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE"));
    sql += QStringLiteral("WHERE 1 = 1") + EmpKindFilter(query.empKindFlags, QStringLiteral("B")) + u'\n';
    // Each order ends in the employee number, which settles ties between people of the same name.
    switch (query.order) {
    case 1:
        sql += QStringLiteral("ORDER BY B.EMP_POS_CODE, C.SORT_ORD, C.DEPT_CODE, B.EMP_K_NAME, B.EMP_NO");
        break;
    case 2:
        sql += QStringLiteral("ORDER BY B.EMP_NO");
        break;
    default:
        sql += QStringLiteral("ORDER BY C.SORT_ORD, C.DEPT_CODE, A.PAY_ACC_DEPT_CODE, B.EMP_POS_CODE, B.EMP_CLS_CODE,"
                              " PSCL_SAL_CLS_NAME, B.EMP_K_NAME, B.EMP_NO");
        break;
    }
    st.sql = sql;
    st.params << qMakePair(QStringLiteral("pPAY_YM"), query.payYm)
              << qMakePair(QStringLiteral("pPAY_CODE"), query.payCode)
              << qMakePair(QStringLiteral("pDATE"), query.asOfDate)
              << qMakePair(QStringLiteral("pFROM_DATE"), query.fromDate)
              << qMakePair(QStringLiteral("pTO_DATE"), query.toDate)
              << qMakePair(QStringLiteral("pRATE_FLOOR"), query.rateFloor);
    return finished(st);
}

// Shows a run as stored, from the tables the query names: totals are not recalculated, marked
// lines and leave codes count like any other, and no employees are filtered out. Work is counted
// for every pay code, and the period end serves as the as-of date.
LedgerStatement plainLedgerSql(const PlainLedgerQuery &query)
{
    LedgerStatement st;
    LedgerColumns b(LedgerColumns::Plain, query.tables, true);
    QString sql = QStringLiteral("SELECT\n") + personalColumns();
    sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.R_NAME, A.PAY_NORM_AMT, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT,"
                          " A.PAY_REAL_AMT,\n");
    sql += b.AllowanceColumnSQL(QStringLiteral("A001")) + b.AllowanceColumnSQL(QStringLiteral("C004"));
    // Truncated and without a floor, unlike the pay ledger: a wage of 2,000,000 gives 6,000,000 /
    // 418 = 14,354 here and 14,350 there. A NULL wage gives 0.
    sql += item(
        rateSql(QStringLiteral("COALESCE(A.PAY_NORM_AMT, 0)"), 3, 418, false), QStringLiteral("ALLW_B033_1H_AMT"));
    sql += item(
        rateSql(QStringLiteral("COALESCE(A.PAY_NORM_AMT, 0)"), 1, 418, false), QStringLiteral("ALLW_B022_1H_AMT"));
    sql += b.WorkCountColumnSQL(QStringLiteral("01,02,03,06,07,13,22,23,37"), QStringLiteral("01"));
    for (const char *c : { "B033", "B022", "C003", "B028", "C005", "B051" })
        sql += b.AllowanceColumnSQL(QLatin1String(c), {}, false);
    sql += b.WorkCountColumnSQL(QStringLiteral("04,05"), {}) + b.WorkCountColumnSQL(QStringLiteral("02"), {})
        + b.WorkCountColumnSQL(QStringLiteral("03"), {});
    // B051 is the print form's column; listed before the "other" column, it is counted once.
    for (const char *c : { "B033", "B001", "B004", "B006", "B008", "Z011,Z021", "B009", "B022", "B047", "B042", "B005",
             "B021", "B017", "Z012", "B044", "B045", "B025", "B028", "B016", "B002", "C005", "B013", "B023", "C003",
             "C002", "A002", "B018", "B010", "B019", "B011", "B024", "B051" })
        sql += b.AllowanceColumnSQL(QLatin1String(c));
    // The lists differ from those of the pay ledger, and so does what is left over: B050 has no
    // column here and falls into this sum. Likewise deduction B013 goes to the "other" deductions,
    // because B01 covers only B011 and B012 below.
    sql += b.OtherAllowanceColumnSQL();
    const ItemRow deductions[] = { { "A011", "" }, { "D011", "" }, { "A021,A022", "A021" }, { "F001", "" },
        { "A012", "" }, { "", "D02" }, { "C001", "" }, { "Y001", "" }, { "B011,B012", "B01" }, { "D031,D041", "" },
        { "E011,E021,E022,E032", "" }, { "B021,B022", "B02" }, { "Z000", "" }, { "Z001", "" }, { "Z002", "" },
        { "D051", "" }, { "E031", "" }, { "Y002", "" }, { "X001", "" }, { "X002", "" } };
    for (const ItemRow &d : deductions)
        sql += b.DeductionColumnSQL(QLatin1String(d.codes), QLatin1String(d.name));
    sql += b.OtherDeductionColumnSQL();
    sql += QStringLiteral("' ' TMP\n");
    sql += rowSource(
        query.tables.pay, kDate, QString(), QStringLiteral("X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"));
    sql += b.joins(QStringLiteral("L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE"));
    sql += QStringLiteral("ORDER BY C.SORT_ORD, C.DEPT_CODE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO");
    st.sql = sql;
    st.params << qMakePair(QStringLiteral("pPAY_YM"), query.payYm)
              << qMakePair(QStringLiteral("pPAY_CODE"), query.payCode)
              << qMakePair(QStringLiteral("pDATE"), query.toDate)
              << qMakePair(QStringLiteral("pFROM_DATE"), query.fromDate)
              << qMakePair(QStringLiteral("pTO_DATE"), query.toDate);
    return finished(st);
}

// Returns an empty name for a malformed code instead of throwing as checkedCodes does, so callers
// can test and skip it.
QString itemColumnName(bool allowance, const QString &code)
{
    if (!isCode(code, 4))
        return QString();
    return (allowance ? QStringLiteral("ALLW_") : QStringLiteral("DEDU_")) + code + QStringLiteral("_AMT");
}

// Adds one column per well-formed item and passes over the rest. The sums are registered in the
// caller's pivots, so the caller must write both joins after this call. The name check comes
// before the code is pasted into the condition.
QString ItemColumnsSQL(const QList<LedgerItem> &allowances, const QList<LedgerItem> &deductions,
    LinePivot &allowanceLines, LinePivot &deductionLines)
{
    QString sql;
    for (const LedgerItem &i : allowances) {
        const QString column = itemColumnName(true, i.code);
        if (column.isEmpty())
            continue;
        const QString sum
            = allowanceLines.sum(QStringLiteral("L.ALLW_AMT"), QStringLiteral("L.ALLW_CODE = '%1'").arg(i.code));
        // A NULL PAY_YEAR_YN counts as 'N' here, while a NULL PAY_RCAL_YN fails the test and shows
        // the sum.
        if (i.code == u"C002" || i.code == u"C003")
            // A leaver's settlement without the annual leave shows none.
            sql += item(QStringLiteral("CASE WHEN A.PAY_RCAL_YN = 'Y' AND COALESCE(A.PAY_YEAR_YN, 'N') = 'N' THEN 0"
                                       " ELSE %1 END")
                            .arg(sum),
                column);
        else
            sql += item(sum, column);
    }
    for (const LedgerItem &i : deductions) {
        const QString column = itemColumnName(false, i.code);
        if (!column.isEmpty())
            sql += item(
                deductionLines.sum(QStringLiteral("L.DEDU_AMT"), QStringLiteral("L.DEDU_CODE = '%1'").arg(i.code)),
                column);
    }
    return sql;
}

// A correlated subquery on row A, independent of any pivot, and without a trailing comma, so the
// caller adds the separator. `code` goes unchecked into both the literal and the alias: B022 gives
// WORK_B022_HOUR.
QString remarkHoursColumnSQL(const char *code)
{
    return QStringLiteral(
        "(SELECT COALESCE(SUM(CASE WHEN IS_NUM(L.ALLW_REM) = 1 THEN TO_NUM(L.ALLW_REM) ELSE 0 END), 0)"
        " FROM QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE AND L.EMP_NO = A.EMP_NO"
        " AND L.ALLW_CODE = '%1') WORK_%1_HOUR")
        .arg(QLatin1String(code));
}

// `from` and `to` are SQL expressions, so a date must arrive quoted or as a placeholder; `kinds`
// must already be a quoted list such as '01', '22'. Both dates are inclusive, kinds 22 and 23
// count a half, and no comma follows the alias.
QString attendanceDaysColumnSQL(const char *kinds, const QString &from, const QString &to, const char *name)
{
    return QStringLiteral("(SELECT COALESCE(SUM(CASE WHEN W.WORK_KIND IN ('22', '23') THEN 0.5 ELSE 1 END), 0)"
                          " FROM QB040MS W WHERE W.EMP_NO = A.EMP_NO AND W.WORK_DATE >= %1 AND W.WORK_DATE <= %2"
                          " AND W.WORK_KIND IN (%3)) %4")
        .arg(from, to, QLatin1String(kinds), QLatin1String(name));
}

// Lists pay rows over the months, pay codes and employees that match the patterns, one row per pay
// record. Unlike the pay ledger, a failed annual-leave rule takes only the C002 and C003 lines off
// the stored totals, and the deduction total is shown as stored.
LedgerStatement itemQuerySql(const ItemQuery &query)
{
    LedgerStatement st;
    const QString annual = annualLeaveRuleSql(QStringLiteral("A"));
    LinePivot allowanceLines(QStringLiteral("AL"), QStringLiteral("QD111DT"), kLineKeys);
    LinePivot deductionLines(QStringLiteral("DL"), QStringLiteral("QD112DT"), kLineKeys);
    const QString leave
        = allowanceLines.sum(QStringLiteral("L.ALLW_AMT"), QStringLiteral("L.ALLW_CODE IN ('C002', 'C003')"));
    // Each row's own as-of date: the end of its pay period for the regular pay (the day before
    // the pay base day, clipped to the month; the whole previous month for day 01), else its pay
    // date.
    QString date = kDate;
    // For month 202403 and pay day 25, `first` is 2024-03-01 and `day` adds 23 days: 2024-03-24.
    // Day 1 gives 2024-02-29. Day 31 in 202302 would reach 2023-03-02 and is clipped to
    // 2023-02-28.
    if (query.asOfDate.isEmpty()) {
        const QString first = QStringLiteral("(SUBSTR(X.PAY_YM, 1, 4) || '-' || SUBSTR(X.PAY_YM, 5, 2) || '-01')");
        const QString day = QStringLiteral("ADD_DAYS(%1, CAST(:pPAY_DAY AS INTEGER) - 2)").arg(first);
        date = QStringLiteral("(CASE WHEN X.PAY_CODE <> '01' THEN X.PAY_DATE"
                              " WHEN CAST(:pPAY_DAY AS INTEGER) <= 1 THEN ADD_DAYS(%1, -1)"
                              " WHEN %2 > LAST_DAY(%1) THEN LAST_DAY(%1) ELSE %2 END)")
                   .arg(first, day);
        // A missing pay day is taken as 1, which makes the as-of date the end of the previous
        // month.
        st.params << qMakePair(QStringLiteral("pPAY_DAY"), query.payDay.isEmpty() ? QStringLiteral("1") : query.payDay);
    } else {
        st.params << qMakePair(QStringLiteral("pDATE"), query.asOfDate);
    }
    QString sql = QStringLiteral("SELECT\n")
        + EmpColumnsSQL(
            EmpColsBasic | EmpColsPersonnel, QStringLiteral("B"), SqlExpr(QStringLiteral("A.AS_OF_DATE")), true)
        + QStringLiteral("(")
        + RefTableSQL(2, SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.AS_OF_DATE")), {}, {},
            QStringLiteral("PSCL_SAL_CLS_NAME"), false)
        + QStringLiteral(") PSCL_SAL_CLS_NAME,\n");
    sql += QStringLiteral("C.SORT_ORD, C.DEPT_CODE, C.R_NAME, A.PAY_YM,\n");
    sql += item(CodeNameSQL(QStringLiteral("Q047"), SqlExpr(QStringLiteral("A.PAY_CODE"))), QStringLiteral("PAY_NAME"));
    sql += QStringLiteral("A.PAY_CODE, A.PAY_DATE, D.AFF_DEPT_NAME, A.PAY_NORM_AMT,\n");
    // The leave sum is 0 for a row without such lines, so the subtraction does not turn the total
    // into NULL.
    sql += item(
        QStringLiteral("CASE WHEN %1 THEN A.PAY_ALLW_TOT_AMT ELSE A.PAY_ALLW_TOT_AMT - %2 END").arg(annual, leave),
        QStringLiteral("PAY_ALLW_TOT_AMT"));
    sql += QStringLiteral("A.PAY_DEDU_TOT_AMT,\n");
    sql += item(QStringLiteral("CASE WHEN %1 THEN A.PAY_REAL_AMT ELSE A.PAY_REAL_AMT - %2 END").arg(annual, leave),
        QStringLiteral("PAY_REAL_AMT"));
    sql += ItemColumnsSQL(query.allowances, query.deductions, allowanceLines, deductionLines);
    sql += QStringLiteral("' ' TMP\n");
    QString where
        = QStringLiteral("X.PAY_YM LIKE :pPAY_YM %1 AND X.PAY_CODE LIKE :pPAY_CODE %1 AND X.EMP_NO LIKE :pEMP_NO %1")
              .arg(QLatin1String(db::kLikeEscape));
    if (!query.excludedEmpNos.isEmpty())
        where += QStringLiteral(" AND X.EMP_NO NOT IN (")
            + boundList(query.excludedEmpNos, QStringLiteral("pEXCL"), st.params) + u')';
    sql += rowSource(QStringLiteral("QD110MS"), date, QString(), where);
    // The same patterns as for the pay rows, so that only lines that can match are grouped; the
    // pivot keys then keep months and pay codes apart. Excluded employees need no mention, as
    // their groups find no row in A.
    const QString lineFilter
        = QStringLiteral("L.PAY_YM LIKE :pPAY_YM %1 AND L.PAY_CODE LIKE :pPAY_CODE %1 AND L.EMP_NO LIKE :pEMP_NO %1")
              .arg(QLatin1String(db::kLikeEscape));
    sql += allowanceLines.join(lineFilter) + deductionLines.join(lineFilter);
    // An inner join: a pay row whose accounting department is not in QA160MS drops out, whereas
    // payLedgerSql reads the name by subquery and keeps the row.
    sql += QStringLiteral("JOIN QA160MS D ON D.AFF_DEPT_CODE = A.PAY_ACC_DEPT_CODE\n");
    sql += QStringLiteral("WHERE 1 = 1") + EmpKindFilter(query.empKindFlags, QStringLiteral("B")) + u'\n';
    sql += QStringLiteral(
        "ORDER BY A.PAY_YM DESC, A.PAY_CODE, C.SORT_ORD, C.DEPT_CODE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO");
    st.sql = sql;
    // These values are LIKE patterns for both the pay rows and the lines, so they must be built to
    // suit the escape clause written into the conditions above.
    st.params << qMakePair(QStringLiteral("pPAY_YM"), db::likePrefix(query.payYm))
              << qMakePair(QStringLiteral("pPAY_CODE"), db::likePrefix(query.payCode))
              << qMakePair(QStringLiteral("pEMP_NO"), db::likePrefix(query.empNo));
    return finished(st);
}

} // namespace insa::payroll
