/*
 * Builds the SQL of three cost statements that set staff pay beside labourers' pay, per
 * department. Each takes the allowance and deduction lines, lets classSums turn them into one row
 * per employee with a column per class, adds department and kind of staff in a subquery E, and
 * sums E by kind in the outer query. Labourers' figures are totalled in subqueries of their own
 * before they meet the staff. The parts are tied together only by column names, aliases and named
 * parameters inside text, so a renamed class or alias has to be followed through the expressions
 * that use it.
 */
#include "database/procs/payroll/CostStatements.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/payroll/LineStatSql.h"
#include "database/procs/payroll/Months.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::payroll {

namespace {

// Per employee the amounts of each class over rows (EMP_NO, T 'A' allowance or 'D' deduction,
// CODE, AMT, REM): the classes, Y_OTH for every other allowance, the hours R_B022033 and R_C003,
// HAS_Y (an allowance of a class beginning with Y), HAS_<class> for the classes beginning with N,
// and the insurance deductions BY_A021, BY_B021 (with B022), BY_B011 (with B012) and BY_B013.
struct ClassSums
{
    // A parenthesised subquery without an alias; the user gives it one, and the expressions here
    // expect B.
    QString sql;
    // The columns of sql after EMP_NO, in the same order, so that coalesced can list them again.
    QStringList names;
};

// Limits which deduction lines are read. The BY_ columns of classSums split the same codes, so a
// code added here also needs a place there, or it is read and summed nowhere.
const char kInsuranceCodes[] = "'A021', 'B021', 'B022', 'B011', 'B012', 'B013'";

// Turns lines into columns with one conditional SUM or MAX per column, grouped by employee. `rows`
// must be a parenthesised subquery with the columns EMP_NO, T, CODE, AMT and REM. The class list
// needs at least one name beginning with N, because HAS_Y puts their codes in a NOT IN list and an
// empty list is not valid SQL.
ClassSums classSums(const QString &rows, const QList<PayItemClass> &classes)
{
    ClassSums s;
    QStringList cols, known, nonY;
    // Lines outside the condition add 0, so an employee who has lines but none of this class gets
    // 0 rather than NULL.
    auto sum = [](const QString &cond, const QString &value) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(cond, value);
    };
    // Keeps the column text and its name in step; a column appended to cols directly would be lost
    // to coalesced.
    auto add = [&](const QString &expr, const QString &name) {
        cols << expr + u' ' + name;
        s.names << name;
    };
    // A class named Y_B022033 with the codes 'B022', 'B033' becomes SUM(CASE WHEN B.T = 'A' AND
    // B.CODE IN ('B022', 'B033') THEN B.AMT ELSE 0 END) Y_B022033. The test on T matters because
    // B022 is also a deduction code.
    for (const PayItemClass &c : classes) {
        const QString in = QStringLiteral("B.T = 'A' AND B.CODE IN (%1)").arg(QLatin1String(c.codes));
        add(sum(in, QStringLiteral("B.AMT")), QLatin1String(c.name));
        known << QLatin1String(c.codes);
        // The first letter of the name decides how an employee is counted. An N class gets its own
        // HAS_ flag and its codes are kept out of HAS_Y, so someone whose only allowance line is
        // B023 has HAS_N_B023 = 1 and HAS_Y = 0.
        if (c.name[0] == 'N') {
            nonY << QLatin1String(c.codes);
            add(QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(in),
                QStringLiteral("HAS_") + QLatin1String(c.name));
        }
    }
    // The rest is found by exclusion from the codes of the classes, N classes included. Giving a
    // code its own class therefore takes its amount out of Y_OTH, and the totals built from Y_OTH
    // must then add the new column.
    add(sum(QStringLiteral("B.T = 'A' AND B.CODE NOT IN (%1)").arg(known.join(QStringLiteral(", "))),
            QStringLiteral("B.AMT")),
        QStringLiteral("Y_OTH"));
    // The R_ columns add up numbers taken from the remark of a line, not its amount.
    const QString rem = remarkNumberSql(QStringLiteral("B.REM"));
    add(sum(QStringLiteral("B.T = 'A' AND B.CODE IN ('B022', 'B033')"), rem), QStringLiteral("R_B022033"));
    add(sum(QStringLiteral("B.T = 'A' AND B.CODE = 'C003'"), rem), QStringLiteral("R_C003"));
    // Despite the name this flag looks at each allowance code outside the N classes, so a line
    // that lands in Y_OTH sets it too. It tests that a line exists, not its amount: a line of 0
    // won still counts.
    add(QStringLiteral("MAX(CASE WHEN B.T = 'A' AND B.CODE NOT IN (%1) THEN 1 ELSE 0 END)")
            .arg(nonY.join(QStringLiteral(", "))),
        QStringLiteral("HAS_Y"));
    // Here T must be 'D', since allowances use some of the same codes. The paired codes are
    // merged: deductions of 100 under B021 and 40 under B022 give BY_B021 = 140.
    for (const auto &d : { std::pair { "BY_A021", "'A021'" }, { "BY_B021", "'B021', 'B022'" },
             { "BY_B011", "'B011', 'B012'" }, { "BY_B013", "'B013'" } })
        add(sum(QStringLiteral("B.T = 'D' AND B.CODE IN (%1)").arg(QLatin1String(d.second)), QStringLiteral("B.AMT")),
            QLatin1String(d.first));
    // There is no filter on T, so an employee with deductions alone still gets a row, with his
    // allowance columns at 0.
    s.sql = QStringLiteral("(SELECT B.EMP_NO, %1 FROM %2 B GROUP BY B.EMP_NO)")
                .arg(cols.join(QStringLiteral(", ")), rows);
    return s;
}

// The class columns of B as "COALESCE(B.x, 0) x, ...".
QString coalesced(const ClassSums &s)
{
    // An employee without lines has no B row after a LEFT JOIN and all its columns are NULL. Zeros
    // are needed because later expressions add these columns, and a single NULL would blank the
    // whole sum.
    QStringList out;
    for (const QString &n : s.names)
        out << QStringLiteral("COALESCE(B.%1, 0) %1").arg(n);
    return out.join(QStringLiteral(", "));
}

// The allowance lines (those kept on the ledger) and insurance deductions of one run.
QString runLines()
{
    // UNION ALL keeps lines that happen to be equal, which a plain UNION would merge and so lose
    // money. The remark is coalesced because NULL <> '대장제외' is not true and would drop the lines
    // without a remark. Deductions carry NULL as REM only to match the columns of the first half.
    return QStringLiteral("(SELECT EMP_NO, 'A' T, ALLW_CODE CODE, ALLW_AMT AMT, ALLW_REM REM FROM QD111DT WHERE PAY_YM "
                          "= :pPAY_YM AND PAY_CODE = :pPAY_CODE AND COALESCE(ALLW_REM, ' ') <> '대장제외' UNION ALL "
                          "SELECT EMP_NO, 'D' T, DEDU_CODE CODE, DEDU_AMT AMT, NULL REM FROM QD112DT WHERE PAY_YM = "
                          ":pPAY_YM AND PAY_CODE = :pPAY_CODE AND DEDU_CODE IN (%1))")
        .arg(QLatin1String(kInsuranceCodes));
}

// The leave rules of a pay record under `a`: the annual-leave rule, and the days-off rule.
QString annualLeaveRule(const QString &a)
{
    // In effect the two flags must be equal: 'N' and 'N', or 'Y' and 'Y'. With a NULL flag the
    // rule is not true, and the CASE around it yields 0.
    return QStringLiteral("((%1.PAY_RCAL_YN = 'N' AND %1.PAY_YEAR_YN = 'N') OR (%1.PAY_RCAL_YN = 'Y' AND "
                          "%1.PAY_YEAR_YN = 'Y'))")
        .arg(a);
}
QString daysOffRule(const QString &a)
{
    // Widens the annual-leave rule by one case: a recalculated record with PAY_YEAR_YN 'N'
    // qualifies once PAY_C003_YN is 'Y'. So RCAL 'Y', YEAR 'N', C003 'Y' gives 1 here and 0 under
    // the annual-leave rule.
    return QStringLiteral("(%1 OR (%2.PAY_RCAL_YN = 'Y' AND %2.PAY_YEAR_YN = 'N' AND %2.PAY_C003_YN = 'Y'))")
        .arg(annualLeaveRule(a), a);
}

// The HR department of the employee under `emp`: that of his order with the highest sequence
// among those dated on or before `date` whose codes are not in `leftOut`.
QString orderDeptJoin(const QString &alias, const QString &emp, const QString &date, const char *leftOut)
{
    // The join is inner, so an employee without a matching order drops out of the statement.
    // Sequence decides, not date: among orders 4 and 5, both dated in time, 5 wins even if its
    // date is earlier. Two orders of one employee sharing the highest number would double his
    // amounts. The inner alias is the outer one with an X added, such as H and HX.
    return QStringLiteral(" JOIN QA140HS %1 ON %1.EMP_NO = %2 AND %1.ANN_SEQ_NO = (SELECT MAX(%1X.ANN_SEQ_NO) FROM "
                          "QA140HS %1X WHERE %1X.EMP_NO = %2 AND %1X.ANN_DATE <= %3 AND %1X.ANN_CODE NOT IN (%4))")
        .arg(alias, emp, date, QLatin1String(leftOut));
}

// "SUM(CASE WHEN E.<column> = 'kind' THEN value ELSE 0 END)".
QString byKind(const char *column, const char *kind, const QString &value)
{
    // When a department has no staff the LEFT JOIN leaves E.KIND NULL, the comparison is not true
    // and the sum is 0, so these columns need no COALESCE. Pass KIND for the merged groups or
    // EMP_KIND_CODE for the employee's own code.
    return QStringLiteral("SUM(CASE WHEN E.%1 = '%2' THEN %3 ELSE 0 END)")
        .arg(QLatin1String(column), QLatin1String(kind), value);
}

// Returns the condition and appends its values to params, so text and values come from the same
// loop. Two employees give " AND A.EMP_NO NOT IN (:pEXCL0, :pEXCL1)". Call it once per statement,
// since a second call would use the same names again.
QString excludedSql(const QStringList &excluded, const QString &column, QList<QPair<QString, QVariant>> &params)
{
    // NOT IN with an empty list is not valid SQL, so nobody excluded means no condition at all.
    if (excluded.isEmpty())
        return QString();
    QStringList holders;
    for (int i = 0; i < excluded.size(); ++i) {
        holders << QStringLiteral(":pEXCL%1").arg(i);
        params << qMakePair(QStringLiteral("pEXCL%1").arg(i), QVariant(excluded.at(i)));
    }
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(column, holders.join(QStringLiteral(", ")));
}

// Column list helper: expression and name.
struct Columns
{
    QStringList list;
    // The name goes after the last space and must not contain one itself; hrAccDeptCostStatement
    // reads it back from there.
    void add(const QString &expr, const QString &name) { list << expr + u' ' + name; }
    QString sql() const { return list.join(QStringLiteral(", ")); }
};

// Builds the HAVING condition: a department stays when at least one of the values is not zero,
// negative ones included. COALESCE makes a sum over nothing count as zero. The list must not be
// empty, or HAVING would have no condition.
QString keepAny(const QStringList &values)
{
    QStringList keep;
    for (const QString &v : values)
        keep << QStringLiteral("COALESCE(%1, 0) <> 0").arg(v);
    return keep.join(QStringLiteral(" OR "));
}

} // namespace

// The four listed codes use the given end date directly; other runs are dated by their own pay
// records.
QString accAsOfDate(db::Connection &c, const QString &month, const QString &code, const QString &toDate)
{
    static const QStringList dated { QStringLiteral("01"), QStringLiteral("71"), QStringLiteral("81"),
        QStringLiteral("91") };
    if (dated.contains(code))
        return toDate;
    // Recalculated records are left out, so their pay dates cannot shift the date. If the run was
    // paid on several days, the order puts the earliest first.
    return db::Query::scalar(c,
        QStringLiteral("SELECT DISTINCT PAY_DATE FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                       "PAY_RCAL_YN = 'N' ORDER BY PAY_DATE"),
        { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code } });
}

// Lays out the query that a shape fills in. E brings one row per pay record, while LC has one row
// per department, so after the join the labourers' figures repeat on each staff row. Expressions
// in the shape must therefore sum E columns and take L and LC columns with MAX. They may use the
// aliases D, E, L and LC.
PayStatStatement accDeptStatement(const AccDeptShape &shape, const QString &month, const QString &code,
    const QString &asOfDate, const QStringList &excluded)
{
    PayStatStatement s;
    // The labourers' overtime runs from the 16th of the month before to the 15th: for 202403 the
    // 16 March built here moves back to 2024-02-16, and :pMID_DATE is 2024-03-15. The month must
    // be yyyyMM text; otherwise the date is invalid and turns into an empty string.
    const QDate prev = QDate::fromString(month + QStringLiteral("16"), QStringLiteral("yyyyMMdd")).addMonths(-1);
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(code))
             << qMakePair(QStringLiteral("pAS_OF_DATE"), QVariant(asOfDate))
             << qMakePair(QStringLiteral("pMID_DATE"), QVariant(shownMonth(month) + QStringLiteral("-15")))
             << qMakePair(QStringLiteral("pLAB_FROM"), QVariant(prev.toString(QStringLiteral("yyyy-MM-dd"))));
    // This also appends the :pEXCL values to s.params, and the text has to go into the query on
    // pay records, where A is the alias.
    const QString excl = excludedSql(excluded, QStringLiteral("A.EMP_NO"), s.params);
    const ClassSums b = classSums(runLines(), shape.classes);
    // Per pay record: the kind, the leave rules and the classes.
    const QString employees
        = QStringLiteral("(SELECT A.EMP_NO, A.PAY_ACC_DEPT_CODE, C.EMP_KIND_CODE, %1 KIND, CASE WHEN %2 THEN 1 ELSE 0 "
                         "END ANN_RULE, CASE WHEN %3 THEN 1 ELSE 0 END ACC_RULE, %4 FROM QD110MS A LEFT JOIN %5 B ON "
                         "B.EMP_NO = A.EMP_NO LEFT JOIN QA010MS C ON C.EMP_NO = A.EMP_NO WHERE A.PAY_YM = :pPAY_YM AND "
                         "A.PAY_CODE = :pPAY_CODE%6%7)")
              .arg(shape.kind, annualLeaveRule(QStringLiteral("A")), daysOffRule(QStringLiteral("A")), coalesced(b),
                  b.sql, excl, shape.recordFilter);
    // Per accounting department (the wage master in force on the 15th): the labourers' pay and
    // their overtime hours from the 16th of the month before to the 15th.
    const QString labourers = QStringLiteral(
        "(SELECT W.ACCT_DEPT DEPT_CODE, COUNT(*) LAB_CNT, SUM(COALESCE(T.OT_TIME, 0)) OT_TIME, SUM(COALESCE(T.NI_TIME, "
        "0)) NI_TIME, SUM(COALESCE(P.TOT_PAYM_AMOU, 0)) TOT_PAYM_AMOU, SUM(COALESCE(P.ALLW_ADD_AMOU, 0)) "
        "ALLW_ADD_AMOU, "
        "SUM(COALESCE(P.TOT_OT_AMOU, 0)) TOT_OT_AMOU, SUM(COALESCE(P.TOT_NI_AMOU, 0)) TOT_NI_AMOU FROM QG120MS P JOIN "
        "QG060MS W ON W.LAB_NO = P.LAB_NO AND W.STAN_DATE = %4 LEFT JOIN (SELECT LAB_NO, SUM(%1) OT_TIME, SUM(%2) "
        "NI_TIME FROM %3 "
        "WHERE LAB_DATE >= :pLAB_FROM AND LAB_DATE <= :pMID_DATE GROUP BY LAB_NO) T ON T.LAB_NO = P.LAB_NO WHERE "
        "P.OCCU_MONT = :pPAY_YM GROUP BY W.ACCT_DEPT)")
                                  .arg(QLatin1String(shape.overtime.day), QLatin1String(shape.overtime.night),
                                      QLatin1String(shape.overtime.table),
                                      insa::labour::LabLatestStanDateSql(
                                          QStringLiteral("P.LAB_NO"), QStringLiteral(":pMID_DATE")));
    // The shape's expressions are copied as they are, so their names become the output columns.
    Columns cols;
    for (const auto &c : shape.columns)
        cols.add(c.first, c.second);
    // The LEFT JOINs start from the departments, so one with labourers but no staff can still
    // appear. The shape's list filter goes into WHERE, after the joins; when it tests a column of
    // E, it also removes departments that have no matching staff row. HAVING then drops those with
    // nothing to show. The grouping columns all describe one department, so there is one row for
    // each.
    s.sql = QStringLiteral(
        "SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME, D.ACC_DEPT_TYPE_NAME, %1 FROM %2 D "
        "LEFT JOIN %3 E ON E.PAY_ACC_DEPT_CODE = D.DEPT_CODE LEFT JOIN QG130MS L ON L.OCCU_MONT = "
        ":pPAY_YM AND L.DEPT_CODE = D.DEPT_CODE LEFT JOIN %4 LC ON LC.DEPT_CODE = D.DEPT_CODE WHERE "
        "D.BGN_DATE <= :pAS_OF_DATE AND D.END_DATE >= :pAS_OF_DATE%5 GROUP BY D.SORT_ORD, D.DEPT_CODE, "
        "D.DEPT_NAME, D.R_NAME, D.ACC_DEPT_TYPE_NAME HAVING %6 ORDER BY D.SORT_ORD, D.DEPT_CODE")
                .arg(cols.sql(), accountingDeptsSql(), employees, labourers, shape.listFilter, keepAny(shape.keep));
    s.label = QStringLiteral("R_NAME");
    return s;
}

// Only fills in a shape: the classes, the grouping of kinds, the columns and the values that keep
// a department listed. accDeptStatement turns it into the query, so the text here relies on its
// aliases and on the class names given to classSums.
PayStatStatement accDeptCostStatement(
    const QString &month, const QString &code, int kind, const QString &asOfDate, const QStringList &excluded)
{
    AccDeptShape shape;
    // The Z classes begin with N, so a record with only such lines does not add to the head
    // counts. Their codes also leave Y_OTH and are shown in columns of their own.
    shape.classes = { { "Y_A001", "'A001'" }, { "Y_B047", "'B047'" }, { "Y_B022033", "'B022', 'B033'" },
        { "Y_C002", "'C002'" }, { "Y_C003", "'C003'" }, { "Y_C004", "'C004'" }, { "N_B023", "'B023'" },
        { "N_B024", "'B024'" }, { "N_Z012", "'Z012'" }, { "N_Z013", "'Z013'" }, { "N_Z014", "'Z014'" } };
    // Kind '06' counts with '03'; with a kind chosen only departments with staff of the kind remain.
    shape.kind = QStringLiteral("CASE WHEN C.EMP_KIND_CODE = '06' THEN '03' ELSE C.EMP_KIND_CODE END");
    // A kind outside 0 to 3 falls back to entry 0: both -1 and 7 give the same filter as 0.
    shape.listFilter = EmpKindFilter(EmpKindFlags[kind >= 0 && kind < 4 ? kind : 0], QStringLiteral("E"));
    auto add = [&shape](const QString &expr, const QString &name) { shape.columns << qMakePair(expr, name); };
    // HAS_Y is 0 or 1 on each pay record, so its sum by kind is the head count.
    const QString cnt = QStringLiteral("E.HAS_Y");
    // Kind '01' gets no award columns, so its B024 amount is part of the other allowances here,
    // unlike in the groups below.
    const QString oth01 = QStringLiteral("E.Y_B047 + E.Y_B022033 + E.N_B024 + E.Y_OTH");
    // The part of a total that no leave rule touches. C003 and, for kind '03', C002 are added
    // separately because they are multiplied by a rule.
    const QString list = QStringLiteral("E.Y_A001 + E.Y_B047 + E.Y_B022033 + E.Y_C004 + E.Y_OTH");
    add(byKind("KIND", "01", cnt), QStringLiteral("Y_01_CNT"));
    add(byKind("KIND", "01", QStringLiteral("E.Y_A001")), QStringLiteral("Y_01_A001_AMT"));
    add(byKind("KIND", "01", oth01), QStringLiteral("Y_01_OTH_AMT"));
    // The total repeats the two expressions before it, so a basic 5000 and others of 700 show as
    // 5700. Change them together or the row no longer adds up.
    add(byKind("KIND", "01", QStringLiteral("E.Y_A001 + ") + oth01), QStringLiteral("Y_01_TOT_AMT"));
    // The regular staff take accumulated days off under the days-off rule, the contract staff
    // their leave under the annual-leave rule, special staff and interns without a rule.
    struct Group
    {
        // Compared with E.KIND, where '06' has already become '03'.
        const char *kind;
        // The rules are SQL factors, not conditions: a flag of 1 or 0 from E, or the literal 1
        // when nothing restricts the leave. An amount of 300 with a flag of 0 counts as 0.
        QString c003Rule;
        QString c002Rule; // empty: no annual leave column
        // Decides whether the group gets the N_ columns, a count and an amount each for B023 and
        // B024.
        bool awards;
    };
    for (const Group &g : { Group { "02", QStringLiteral("E.ACC_RULE"), QStringLiteral("E.ANN_RULE"), true },
             Group { "03", QStringLiteral("E.ANN_RULE"), QStringLiteral("E.ANN_RULE"), false },
             Group { "04", QStringLiteral("1"), QString(), true },
             Group { "05", QStringLiteral("1"), QString(), true } }) {
        const QString y = QStringLiteral("Y_%1_").arg(QLatin1String(g.kind));
        const QString n = QStringLiteral("N_%1_").arg(QLatin1String(g.kind));
        auto col = [&](const QString &value, const QString &name) { add(byKind("KIND", g.kind, value), name); };
        // The same factor is used for the C003 column and for the total, so leave that is hidden
        // in one is not counted in the other.
        QString tot = list + QStringLiteral(" + E.Y_C003 * ") + g.c003Rule;
        // The total of kind '03' takes in C002 under the same rule as its column. For '02' the
        // C002 column stands outside the total.
        if (QLatin1String(g.kind) == u"03")
            tot += QStringLiteral(" + E.Y_C002 * E.ANN_RULE");
        col(cnt, y + QStringLiteral("CNT"));
        col(QStringLiteral("E.Y_A001"), y + QStringLiteral("A001_AMT"));
        col(QStringLiteral("E.Y_B047"), y + QStringLiteral("B047_AMT"));
        col(QStringLiteral("E.Y_B022033"), y + QStringLiteral("B022033AMT"));
        col(QStringLiteral("E.R_B022033"), y + QStringLiteral("B022033REM"));
        col(QStringLiteral("E.Y_C004"), y + QStringLiteral("C004_AMT"));
        col(QStringLiteral("E.Y_C003 * ") + g.c003Rule, y + QStringLiteral("C003_AMT"));
        // The number from the remarks follows the rule of the amount, so the two columns stay
        // consistent.
        col(QStringLiteral("E.R_C003 * ") + g.c003Rule, y + QStringLiteral("C003_REM"));
        // An empty rule means the group has no C002 column at all, rather than one of zeros.
        if (!g.c002Rule.isEmpty())
            col(QStringLiteral("E.Y_C002 * ") + g.c002Rule, y + QStringLiteral("C002_AMT"));
        col(QStringLiteral("E.Y_OTH"), y + QStringLiteral("OTH_AMT"));
        col(tot, y + QStringLiteral("TOT_AMT"));
        if (g.awards) {
            col(QStringLiteral("E.HAS_N_B023"), n + QStringLiteral("B023_CNT"));
            col(QStringLiteral("E.N_B023"), n + QStringLiteral("B023_AMT"));
            col(QStringLiteral("E.HAS_N_B024"), n + QStringLiteral("B024_CNT"));
            col(QStringLiteral("E.N_B024"), n + QStringLiteral("B024_AMT"));
        }
    }
    // MAX takes a department figure once. With three staff rows and LAB_CNT = 5 the joined rows
    // hold 5 three times, and a SUM would show 15.
    auto lab = [](const QString &value) { return QStringLiteral("MAX(COALESCE(%1, 0))").arg(value); };
    // These sums have no CASE, so for a department without staff they run over NULL alone;
    // COALESCE turns that into 0.
    add(QStringLiteral("COALESCE(SUM(E.BY_A021), 0)"), QStringLiteral("Y_TOT_A021AMT"));
    add(QStringLiteral("COALESCE(SUM(E.BY_B021), 0)"), QStringLiteral("Y_TOT_B021AMT"));
    add(QStringLiteral("COALESCE(SUM(E.BY_B011 + E.BY_B013), 0)"), QStringLiteral("Y_TOT_B011AMT"));
    add(lab(QStringLiteral("LC.LAB_CNT")), QStringLiteral("L_LAB_CNT"));
    // Basic pay is what remains of the total after additions, overtime and night pay: 1000 less
    // 100, 200 and 50 gives 650.
    add(lab(QStringLiteral("LC.TOT_PAYM_AMOU - LC.ALLW_ADD_AMOU - LC.TOT_OT_AMOU - LC.TOT_NI_AMOU")),
        QStringLiteral("L_PAY_BASI"));
    add(lab(QStringLiteral("LC.TOT_OT_AMOU + LC.TOT_NI_AMOU")), QStringLiteral("L_PAY_OVER"));
    add(lab(QStringLiteral("LC.OT_TIME + LC.NI_TIME")), QStringLiteral("L_OT_TIME"));
    add(lab(QStringLiteral("L.PENS_ANNU")), QStringLiteral("L_PENS_ANNU"));
    add(lab(QStringLiteral("L.PENS_MEDI")), QStringLiteral("L_PENS_MEDI"));
    add(lab(QStringLiteral("L.PENS_UNEM")), QStringLiteral("L_PENS_UNEM"));
    // Each part needs its own COALESCE, because 20 + NULL is NULL and would end up as 0. The
    // expression is stored since the list of kept values uses it too.
    const QString workDay = lab(QStringLiteral("COALESCE(L.WORK_DAY, 0) + COALESCE(L.HOLI_DAY, 0)"));
    add(workDay, QStringLiteral("L_WORK_DAY"));
    // Joins staff and labourers in one column: the staff part is summed over its rows, the
    // labourers' part is a department figure and is taken once.
    add(QStringLiteral("COALESCE(SUM(E.N_Z012), 0) + ") + lab(QStringLiteral("LC.ALLW_ADD_AMOU")),
        QStringLiteral("Y_Z012AMT"));
    add(QStringLiteral("COALESCE(SUM(E.N_Z013), 0)"), QStringLiteral("Y_Z013AMT"));
    add(QStringLiteral("COALESCE(SUM(E.N_Z014), 0)"), QStringLiteral("Y_Z014AMT"));
    // A department is listed when any of these is not zero; the contract staff are tested as
    // kind '03' alone, special staff, interns and kind '06' not at all.
    shape.keep
        = { byKind("KIND", "01", cnt), byKind("KIND", "01", QStringLiteral("E.Y_A001")), byKind("KIND", "01", oth01),
              byKind("KIND", "01", QStringLiteral("E.Y_A001 + ") + oth01), byKind("KIND", "02", cnt),
              byKind("KIND", "02", QStringLiteral("E.Y_A001")), byKind("KIND", "02", QStringLiteral("E.Y_B047")),
              byKind("KIND", "02", QStringLiteral("E.Y_B022033")), byKind("KIND", "02", QStringLiteral("E.Y_C004")),
              byKind("KIND", "02", QStringLiteral("E.Y_OTH")), byKind("KIND", "02", list),
              byKind("KIND", "02", QStringLiteral("E.HAS_N_B023")), byKind("KIND", "02", QStringLiteral("E.N_B023")),
              byKind("KIND", "02", QStringLiteral("E.HAS_N_B024")), byKind("KIND", "02", QStringLiteral("E.N_B024")),
              byKind("EMP_KIND_CODE", "03", cnt), byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_A001")),
              byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_B047")),
              byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_B022033")),
              byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_OTH")),
              byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_C004")), byKind("EMP_KIND_CODE", "03", list),
              byKind("EMP_KIND_CODE", "03", QStringLiteral("E.Y_C002 * E.ANN_RULE")), QStringLiteral("SUM(E.BY_A021)"),
              QStringLiteral("SUM(E.BY_B021)"), QStringLiteral("SUM(E.BY_B011)"), lab(QStringLiteral("LC.LAB_CNT")),
              lab(QStringLiteral("L.PAY_BASI")), lab(QStringLiteral("L.PAY_OVER")), lab(QStringLiteral("L.PENS_ANNU")),
              lab(QStringLiteral("L.PENS_MEDI")), lab(QStringLiteral("L.PENS_UNEM")), workDay };
    return accDeptStatement(shape, month, code, asOfDate, excluded);
}

// Works by pairs of accounting and HR department. Staff and labourers are grouped separately and
// stacked with UNION ALL, then summed again, so neither side multiplies the other and plain sums
// are enough. A pair found on one side only still appears.
PayStatStatement hrAccDeptCostStatement(const QString &month, const QString &code, const QString &endDate)
{
    PayStatStatement s;
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(month))
             << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(code))
             << qMakePair(QStringLiteral("pEND_DATE"), QVariant(endDate));
    // Here the Z classes begin with Y, so an employee whose only lines are Z012 does count in
    // HAS_Y, unlike in accDeptCostStatement. Their amounts are in none of the group totals and
    // appear only in the Y_TOT_Z columns.
    const ClassSums b = classSums(runLines(),
        { { "Y_A001", "'A001'" }, { "Y_B047", "'B047'" }, { "Y_B022033", "'B022', 'B033'" }, { "Y_C002", "'C002'" },
            { "Y_C003", "'C003'" }, { "Y_C004", "'C004'" }, { "N_B023", "'B023'" }, { "N_B024", "'B024'" },
            { "Y_Z012", "'Z012'" }, { "Y_Z013", "'Z013'" }, { "Y_Z014", "'Z014'" }, { "Y_B009", "'B009'" } });
    // Per pay record: the HR department of the latest order, interns counted as regular staff and
    // kinds '04' and '06' as contract staff.
    const QString employees
        = QStringLiteral(
            "(SELECT A.PAY_ACC_DEPT_CODE ACC_DEPT, H.ANN_AFF_DEPT_CODE AFF_DEPT, CASE WHEN C.EMP_KIND_CODE "
            "= '05' THEN '02' WHEN C.EMP_KIND_CODE IN ('04', '06') THEN '03' ELSE C.EMP_KIND_CODE END "
            "KIND, CASE WHEN %1 THEN 1 ELSE 0 END ACC_RULE, %2 FROM QD110MS A%3 LEFT JOIN %4 B ON "
            "B.EMP_NO = A.EMP_NO LEFT JOIN QA010MS C ON C.EMP_NO = A.EMP_NO WHERE A.PAY_YM = :pPAY_YM AND "
            "A.PAY_CODE = :pPAY_CODE)")
              .arg(daysOffRule(QStringLiteral("A")), coalesced(b),
                  orderDeptJoin(QStringLiteral("H"), QStringLiteral("A.EMP_NO"), QStringLiteral(":pEND_DATE"),
                      "'16', '17', '18', '19', '20', '37', '11', '12'"),
                  b.sql);
    const QString cnt = QStringLiteral("E.HAS_Y");
    const QString oth01 = QStringLiteral("E.Y_B009 + E.Y_B022033 + E.N_B024 + E.Y_OTH");
    const QString list = QStringLiteral("E.Y_A001 + E.Y_B009 + E.Y_B022033 + E.Y_B047 + E.Y_C004 + E.Y_OTH");
    Columns staff;
    staff.add(byKind("KIND", "01", cnt), QStringLiteral("Y_01_CNT"));
    staff.add(byKind("KIND", "01", QStringLiteral("E.Y_A001")), QStringLiteral("Y_01_A001_AMT"));
    staff.add(byKind("KIND", "01", oth01), QStringLiteral("Y_01_OTH_AMT"));
    staff.add(byKind("KIND", "01", QStringLiteral("E.Y_A001 + ") + oth01), QStringLiteral("Y_01_TOT_AMT"));
    // Each pair is a kind and the factor for its C003 amount. Kind '02' follows the days-off rule;
    // '03', which includes '04' and '06' here, takes the amount whole.
    for (const auto &g : { std::pair { "02", "E.ACC_RULE" }, { "03", "1" } }) {
        const QString y = QStringLiteral("Y_%1_").arg(QLatin1String(g.first));
        const QString c003 = QStringLiteral("E.Y_C003 * ") + QLatin1String(g.second);
        auto col = [&](const QString &value, const QString &name) { staff.add(byKind("KIND", g.first, value), name); };
        col(cnt, y + QStringLiteral("CNT"));
        col(QStringLiteral("E.Y_A001"), y + QStringLiteral("A001_AMT"));
        col(c003, y + QStringLiteral("C003_AMT"));
        col(QStringLiteral("E.Y_B022033"), y + QStringLiteral("B022033AMT"));
        col(QStringLiteral("E.Y_C004"), y + QStringLiteral("C004_AMT"));
        col(QStringLiteral("E.Y_B047"), y + QStringLiteral("B047_AMT"));
        col(QStringLiteral("E.Y_OTH"), y + QStringLiteral("OTH_AMT"));
        // Adds the same C003 expression as the column above, so a leave amount ruled out there is
        // missing from the total as well.
        col(list + QStringLiteral(" + ") + c003, y + QStringLiteral("TOT_AMT"));
        if (QLatin1String(g.first) == u"02") {
            col(QStringLiteral("E.HAS_N_B023"), QStringLiteral("N_02_B023_CNT"));
            col(QStringLiteral("E.N_B023"), QStringLiteral("N_02_B023_AMT"));
            col(QStringLiteral("E.HAS_N_B024"), QStringLiteral("N_02_B024_CNT"));
            col(QStringLiteral("E.N_B024"), QStringLiteral("N_02_B024_AMT"));
        }
    }
    // E is the base table of this half, so each group has at least one row and its values are
    // already coalesced; no further COALESCE is needed.
    staff.add(QStringLiteral("SUM(E.BY_A021)"), QStringLiteral("Y_TOT_A021AMT"));
    staff.add(QStringLiteral("SUM(E.BY_B021)"), QStringLiteral("Y_TOT_B021AMT"));
    staff.add(QStringLiteral("SUM(E.BY_B011 + E.BY_B013)"), QStringLiteral("Y_TOT_B011AMT"));
    staff.add(QStringLiteral("SUM(E.Y_Z012)"), QStringLiteral("Y_TOT_Z012AMT"));
    staff.add(QStringLiteral("SUM(E.Y_Z013)"), QStringLiteral("Y_TOT_Z013AMT"));
    staff.add(QStringLiteral("SUM(E.Y_Z014)"), QStringLiteral("Y_TOT_Z014AMT"));
    // The expressions below read the labourers' monthly rows P directly, before grouping, so each
    // column is coalesced on its own: one NULL would otherwise drop that labourer's whole amount
    // from the sum.
    Columns labour;
    labour.add(QStringLiteral("COUNT(*)"), QStringLiteral("L_LAB_CNT"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.TOT_WORK_DAY, 0) + COALESCE(P.TOT_HOLI_DAY, 0))"), QStringLiteral("L_WORK_DAY"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.TOT_PAYM_AMOU, 0) - COALESCE(P.ALLW_ADD_AMOU, 0) - COALESCE(P.TOT_OT_AMOU, "
                       "0) - COALESCE(P.TOT_NI_AMOU, 0))"),
        QStringLiteral("L_PAY_BASI"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.RETR_UNEM, 0) + COALESCE(P.TAX_UNEM, 0))"), QStringLiteral("L_PENS_UNEM"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.RETR_ANNU, 0) + COALESCE(P.TAX_ANNU, 0))"), QStringLiteral("L_PENS_ANNU"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.RETR_MEDI, 0) + COALESCE(P.TAX_MEDI, 0))"), QStringLiteral("L_PENS_MEDI"));
    labour.add(
        QStringLiteral("SUM(COALESCE(P.TOT_OT_AMOU, 0) + COALESCE(P.TOT_NI_AMOU, 0))"), QStringLiteral("L_PAY_OVER"));
    // A helper column: the outer query adds it to Y_TOT_Z012AMT and does not show it by itself.
    labour.add(QStringLiteral("SUM(COALESCE(P.ALLW_ADD_AMOU, 0))"), QStringLiteral("L_PENS_ADD"));
    // Both parts with the same columns, zeros for the other part's.
    QStringList staffNames, labourNames;
    // Takes the text after the last space, so "SUM(E.BY_A021) Y_TOT_A021AMT" gives Y_TOT_A021AMT.
    // Spaces inside the expression do no harm.
    for (const QString &c : staff.list)
        staffNames << c.section(u' ', -1);
    for (const QString &c : labour.list)
        labourNames << c.section(u' ', -1);
    // UNION ALL matches columns by position, so both halves must list the staff columns first and
    // then the labour columns. Each half fills the other's places with entries such as "0
    // L_LAB_CNT".
    QStringList zeroLabour, zeroStaff, outer;
    for (const QString &n : labourNames)
        zeroLabour << QStringLiteral("0 ") + n;
    for (const QString &n : staffNames) {
        zeroStaff << QStringLiteral("0 ") + n;
        // The labourers' additions are merged into this total. The two values sit on different
        // rows of U, which is why each is summed before adding.
        if (n == u"Y_TOT_Z012AMT")
            outer << QStringLiteral("SUM(U.Y_TOT_Z012AMT) + SUM(U.L_PENS_ADD) Y_TOT_Z012AMT");
        else
            outer << QStringLiteral("SUM(U.%1) %1").arg(n);
    }
    // L_PENS_ADD is skipped because its amount is already in Y_TOT_Z012AMT.
    for (const QString &n : labourNames)
        if (n != u"L_PENS_ADD")
            outer << QStringLiteral("SUM(U.%1) %1").arg(n);
    // Both joins to QA160MS_DATE are inner, so a pair is dropped when either department is not in
    // force on :pEND_DATE. The result is grouped by names and sort orders, not codes: departments
    // that agree in both are shown as one row.
    s.sql
        = QStringLiteral("SELECT D.DEPT_NAME, G.DEPT_NAME ACC_DEPT_NAME, G.SORT_ORD ACC_SORT_ORD, D.SORT_ORD, %1 FROM "
                         "(SELECT E.ACC_DEPT, E.AFF_DEPT, %2, %3 FROM %4 E GROUP BY E.ACC_DEPT, E.AFF_DEPT UNION ALL "
                         "SELECT Q.DEPT_CODE ACC_DEPT, Q.WORK_AREA AFF_DEPT, %5, %6 FROM QG120MS P JOIN QG010MS Q ON "
                         "Q.LAB_NO = P.LAB_NO WHERE P.OCCU_MONT = :pPAY_YM GROUP BY Q.DEPT_CODE, Q.WORK_AREA) U JOIN "
                         "QA160MS_DATE D ON D.DEPT_CODE = U.AFF_DEPT AND D.BGN_DATE <= :pEND_DATE AND D.END_DATE >= "
                         ":pEND_DATE JOIN QA160MS_DATE G ON G.DEPT_CODE = U.ACC_DEPT AND G.BGN_DATE <= :pEND_DATE AND "
                         "G.END_DATE >= :pEND_DATE GROUP BY D.DEPT_NAME, G.DEPT_NAME, G.SORT_ORD, D.SORT_ORD ORDER BY "
                         "G.SORT_ORD, D.SORT_ORD, G.DEPT_NAME, D.DEPT_NAME")
              .arg(outer.join(QStringLiteral(", ")), staff.sql(), zeroLabour.join(QStringLiteral(", ")), employees,
                  zeroStaff.join(QStringLiteral(", ")), labour.sql());
    s.label = QStringLiteral("DEPT_NAME");
    // The keys are column names of the SELECT above and have to be changed along with its aliases.
    s.fixed.insert(QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("    "));
    s.fixed.insert(QStringLiteral("SORT_ORD"), QStringLiteral("999"));
    s.fixed.insert(QStringLiteral("ACC_SORT_ORD"), QStringLiteral("999"));
    return s;
}

// Covers a whole month instead of one run, by the HR department of :pDATE. Staff join as one row
// per employee; labourers of two contract groups and part-timers join as one row per department
// each. As in accDeptStatement, the staff columns are summed and the others are taken with MAX.
PayStatStatement monthlyCostStatement(const QString &month, const QString &date, const QStringList &excluded)
{
    PayStatStatement s;
    s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(month))
             << qMakePair(QStringLiteral("pDATE"), QVariant(date));
    const QString excl = excludedSql(excluded, QStringLiteral("L.EMP_NO"), s.params);
    // The allowances of every run up to '70' with a pay record, and the insurance deductions of
    // the pay records that are no recalculation.
    const QString rows = QStringLiteral(
        "(SELECT L.EMP_NO, 'A' T, L.ALLW_CODE CODE, L.ALLW_AMT AMT, L.ALLW_REM REM FROM QD111DT L JOIN QD110MS P ON "
        "P.PAY_YM = L.PAY_YM AND P.PAY_CODE = L.PAY_CODE AND P.EMP_NO = L.EMP_NO WHERE L.PAY_YM = :pPAY_YM AND "
        "L.PAY_CODE <= '70'%1 UNION ALL SELECT L.EMP_NO, 'D' T, L.DEDU_CODE CODE, L.DEDU_AMT AMT, NULL REM FROM "
        "QD112DT "
        "L JOIN QD110MS P ON P.PAY_YM = L.PAY_YM AND P.PAY_CODE = L.PAY_CODE AND P.EMP_NO = L.EMP_NO WHERE L.PAY_YM = "
        ":pPAY_YM AND L.PAY_CODE <= '70' AND COALESCE(P.PAY_RCAL_YN, 'N') <> 'Y' AND L.DEDU_CODE IN (%2))")
                             .arg(excl, QLatin1String(kInsuranceCodes));
    // B047 and C002 have no class here, so their amounts fall into Y_OTH and enter the totals that
    // way.
    const ClassSums b = classSums(rows,
        { { "Y_A001", "'A001'" }, { "Y_B009", "'B009'" }, { "Y_B022033", "'B022', 'B033'" }, { "Y_C003", "'C003'" },
            { "Y_C004", "'C004'" }, { "N_B023", "'B023'" }, { "N_B024", "'B024'" }, { "N_Z012", "'Z012'" },
            { "N_Z013", "'Z013'" }, { "N_Z014", "'Z014'" } });
    // Kinds '03', '04' and '05' form one group; '06' belongs to none.
    const QString employees
        = QStringLiteral("(SELECT H.ANN_AFF_DEPT_CODE DEPT_CODE, C.EMP_KIND_CODE, CASE WHEN C.EMP_KIND_CODE IN ('04', "
                         "'05') THEN '03' ELSE C.EMP_KIND_CODE END KIND, B.* FROM %1 B JOIN QA010MS C ON C.EMP_NO = "
                         "B.EMP_NO%2)")
              .arg(b.sql,
                  orderDeptJoin(QStringLiteral("H"), QStringLiteral("B.EMP_NO"), QStringLiteral(":pDATE"),
                      "'16', '17', '18', '19'"));
    // Contract type '2' forms one group and the rest, NULL included, forms '0', so a department
    // has at most one row for each value of CT. A labourer without a QG010MS row has a NULL work
    // area, which matches no department.
    const QString labourers = QStringLiteral(
        "(SELECT G.WORK_AREA DEPT_CODE, CASE WHEN G.CONT_TYPE = '2' THEN '2' ELSE '0' END CT, COUNT(*) LAB_CNT, "
        "SUM(COALESCE(P.TOT_WORK_AMOU, 0) + COALESCE(P.RETR_PAYM, 0) + COALESCE(P.PAYM_HOLI, 0) + "
        "COALESCE(P.ALLW_AMOU, "
        "0) + COALESCE(P.YEAR_AMOU, 0) + COALESCE(P.EDUC_AMOU, 0) + COALESCE(P.ADD_BONUS_AMOU, 0) + "
        "COALESCE(P.DAY_HOLI_AMOU, 0)) PAY_BASI, SUM(COALESCE(P.TOT_OT_AMOU, 0) + COALESCE(P.TOT_NI_AMOU, 0)) "
        "PAY_OVER, "
        "SUM(COALESCE(P.TOT_OT_TIME, 0) + COALESCE(P.TOT_NI_TIME, 0)) OT_TIME, SUM(COALESCE(P.RETR_ANNU, 0) + "
        "COALESCE(P.TAX_ANNU, 0)) PENS_ANNU, SUM(COALESCE(P.RETR_MEDI, 0) + COALESCE(P.TAX_MEDI, 0)) PENS_MEDI, "
        "SUM(COALESCE(P.RETR_UNEM, 0) + COALESCE(P.TAX_UNEM, 0)) PENS_UNEM, SUM(COALESCE(P.TOT_WORK_DAY, 0) + "
        "COALESCE(P.TOT_HOLI_DAY, 0)) WORK_DAY FROM QG120MS P LEFT JOIN QG010MS G ON G.LAB_NO = P.LAB_NO WHERE "
        "P.OCCU_MONT = :pPAY_YM GROUP BY G.WORK_AREA, CASE WHEN G.CONT_TYPE = '2' THEN '2' ELSE '0' END)");
    // Part-time settlements of the month with the hours of the contract of the same pay date.
    const QString partTime = QStringLiteral(
        "(SELECT K.PART_AFF_DEPT_CODE DEPT_CODE, SUM(COALESCE(S.TOT_WORK_DAY, 0)) TOT_WORK_DAY, "
        "SUM(COALESCE(S.WORK_PAY, "
        "0)) WORK_PAY, SUM(COALESCE(S.OT_PAY, 0)) OT_PAY, SUM(COALESCE(S.NI_PAY, 0)) NI_PAY, SUM(COALESCE(S.TRAF_PAY, "
        "0)) TRAF_PAY, SUM(COALESCE(S.SET_PAY, 0)) SET_PAY, SUM(COALESCE(S.OTH_DEDU, 0)) OTH_DEDU, "
        "SUM(COALESCE(S.TAX_INCM, 0)) TAX_INCM, SUM(COALESCE(S.TAX_RESD, 0)) TAX_RESD, SUM(COALESCE(K.WORK_TIME, 0)) "
        "WORK_TIME, SUM(COALESCE(K.WORK_OT_TIME, 0)) WORK_OT_TIME, SUM(COALESCE(K.WORK_NI_TIME, 0)) WORK_NI_TIME FROM "
        "QK030MS S JOIN (SELECT K.PART_NO, K.PAY_DATE, K.PART_AFF_DEPT_CODE, SUM(W.WORK_TIME) WORK_TIME, "
        "SUM(W.WORK_OT_TIME) WORK_OT_TIME, SUM(W.WORK_NI_TIME) WORK_NI_TIME FROM QK020MS K LEFT JOIN QK021DT W ON "
        "W.PART_NO = K.PART_NO AND W.WORK_DATE >= K.WORK_FROM_DATE AND W.WORK_DATE <= K.WORK_TO_DATE WHERE K.PAY_DATE "
        "IN (SELECT PAY_DATE FROM QK030MS WHERE PAY_YM = :pPAY_YM) GROUP BY K.PART_NO, K.WORK_FROM_DATE, "
        "K.WORK_TO_DATE, K.PAY_DATE, K.PART_AFF_DEPT_CODE) K ON K.PART_NO = S.PART_NO AND K.PAY_DATE = S.PAY_DATE "
        "WHERE S.PAY_YM = :pPAY_YM GROUP BY K.PART_AFF_DEPT_CODE)");
    // The lines of all runs are grouped by employee before this, so someone paid in two runs of
    // the month counts once.
    const QString cnt = QStringLiteral("E.HAS_Y");
    const QString oth01 = QStringLiteral("E.Y_B009 + E.Y_B022033 + E.N_B024 + E.Y_OTH");
    const QString list = QStringLiteral("E.Y_A001 + E.Y_B009 + E.Y_B022033 + E.Y_C004 + E.Y_OTH");
    Columns cols;
    cols.add(byKind("KIND", "01", cnt), QStringLiteral("Y_01_CNT"));
    cols.add(byKind("KIND", "01", QStringLiteral("E.Y_A001")), QStringLiteral("Y_01_A001_AMT"));
    cols.add(byKind("KIND", "01", oth01), QStringLiteral("Y_01_OTH_AMT"));
    cols.add(byKind("KIND", "01", QStringLiteral("E.Y_A001 + ") + oth01), QStringLiteral("Y_01_TOT_AMT"));
    // Kind '03' stands for '03', '04' and '05' together, as merged in the staff subquery.
    for (const char *kind : { "02", "03" }) {
        const QString y = QStringLiteral("Y_%1_").arg(QLatin1String(kind));
        auto col = [&](const QString &value, const QString &name) { cols.add(byKind("KIND", kind, value), name); };
        col(cnt, y + QStringLiteral("CNT"));
        col(QStringLiteral("E.Y_A001"), y + QStringLiteral("A001_AMT"));
        col(QStringLiteral("E.Y_B009"), y + QStringLiteral("B009_AMT"));
        col(QStringLiteral("E.Y_B022033"), y + QStringLiteral("B022033AMT"));
        col(QStringLiteral("E.R_B022033"), y + QStringLiteral("B022033REM"));
        col(QStringLiteral("E.Y_C004"), y + QStringLiteral("C004_AMT"));
        col(QStringLiteral("E.Y_C003"), y + QStringLiteral("C003_AMT"));
        col(QStringLiteral("E.R_C003"), y + QStringLiteral("C003_REM"));
        col(QStringLiteral("E.Y_OTH"), y + QStringLiteral("OTH_AMT"));
        // C003 is added in full: no leave rule applies in this statement, so the column and the
        // total both take E.Y_C003 as it is.
        col(list + QStringLiteral(" + E.Y_C003"), y + QStringLiteral("TOT_AMT"));
        if (QLatin1String(kind) == u"02") {
            col(QStringLiteral("E.HAS_N_B023"), QStringLiteral("N_02_B023_CNT"));
            col(QStringLiteral("E.N_B023"), QStringLiteral("N_02_B023_AMT"));
            col(QStringLiteral("E.HAS_N_B024"), QStringLiteral("N_02_B024_CNT"));
            col(QStringLiteral("E.N_B024"), QStringLiteral("N_02_B024_AMT"));
        }
    }
    cols.add(QStringLiteral("COALESCE(SUM(E.BY_A021), 0)"), QStringLiteral("Y_TOT_A021AMT"));
    cols.add(QStringLiteral("COALESCE(SUM(E.BY_B021), 0)"), QStringLiteral("Y_TOT_B021AMT"));
    cols.add(QStringLiteral("COALESCE(SUM(E.BY_B011 + E.BY_B013), 0)"), QStringLiteral("Y_TOT_B011AMT"));
    // L0, L02 and PA repeat on each staff row of a department, so MAX is used to take their
    // figures once.
    auto max = [](const QString &value) { return QStringLiteral("MAX(COALESCE(%1, 0))").arg(value); };
    QStringList keepValues;
    // The loop value is the suffix of both the alias and the column name: "0" reads L0 into
    // L_LAB_CNT_0, and "02" reads L02, the rows with CT '2', into L_LAB_CNT_02.
    for (const char *t : { "0", "02" }) {
        const QString a = QStringLiteral("L%1").arg(QLatin1String(t));
        for (const char *f :
            { "LAB_CNT", "PAY_BASI", "PAY_OVER", "OT_TIME", "PENS_ANNU", "PENS_MEDI", "PENS_UNEM", "WORK_DAY" }) {
            const QString v = max(a + u'.' + QLatin1String(f));
            cols.add(v, QStringLiteral("L_%1_%2").arg(QLatin1String(f), QLatin1String(t)));
            // Each labour figure shown also keeps its department listed, so the two lists cannot
            // drift apart.
            keepValues << v;
        }
    }
    cols.add(QStringLiteral("COALESCE(SUM(E.N_Z012), 0)"), QStringLiteral("Y_Z012AMT"));
    cols.add(QStringLiteral("COALESCE(SUM(E.N_Z013), 0)"), QStringLiteral("Y_Z013AMT"));
    cols.add(QStringLiteral("COALESCE(SUM(E.N_Z014), 0)"), QStringLiteral("Y_Z014AMT"));
    for (const char *f :
        { "TOT_WORK_DAY", "WORK_PAY", "TRAF_PAY", "SET_PAY", "OTH_DEDU", "TAX_INCM", "TAX_RESD", "WORK_TIME" })
        cols.add(max(QStringLiteral("PA.") + QLatin1String(f)), QLatin1String(f));
    // The output column OT_PAY holds overtime and night pay together, 200 and 50 giving 250,
    // although the PA column of that name is overtime alone. WORK_OT_TIME is combined likewise.
    cols.add(max(QStringLiteral("PA.OT_PAY + PA.NI_PAY")), QStringLiteral("OT_PAY"));
    cols.add(max(QStringLiteral("PA.WORK_OT_TIME + PA.WORK_NI_TIME")), QStringLiteral("WORK_OT_TIME"));
    // Overtime and night figures are tested separately here, so a department stays even if the two
    // would cancel out in the combined column.
    for (const char *f : { "TOT_WORK_DAY", "WORK_PAY", "OT_PAY", "NI_PAY", "TRAF_PAY", "SET_PAY", "OTH_DEDU",
             "TAX_INCM", "TAX_RESD", "WORK_TIME", "WORK_OT_TIME", "WORK_NI_TIME" })
        keepValues << max(QStringLiteral("PA.") + QLatin1String(f));
    keepValues << byKind("KIND", "01", cnt) << byKind("KIND", "01", QStringLiteral("E.Y_A001"))
               << byKind("KIND", "01", oth01) << byKind("KIND", "01", QStringLiteral("E.Y_A001 + ") + oth01);
    for (const char *v : { "E.HAS_Y", "E.Y_A001", "E.Y_B009", "E.Y_B022033", "E.Y_C004", "E.Y_OTH" })
        keepValues << byKind("KIND", "02", QLatin1String(v));
    keepValues << byKind("KIND", "02", list);
    for (const char *v : { "E.HAS_N_B023", "E.N_B023", "E.HAS_N_B024", "E.N_B024" })
        keepValues << byKind("KIND", "02", QLatin1String(v));
    // This tests the employee's own code, not the merged kind. Amounts of kinds '04' and '05' are
    // shown under '03' but do not keep a department listed through these tests.
    for (const char *v : { "E.HAS_Y", "E.Y_A001", "E.Y_B009", "E.Y_B022033", "E.Y_OTH", "E.Y_C004" })
        keepValues << byKind("EMP_KIND_CODE", "03", QLatin1String(v));
    // A NULL sum is fine here because keepAny wraps each value in COALESCE.
    keepValues << QStringLiteral("SUM(E.BY_A021)") << QStringLiteral("SUM(E.BY_B021)")
               << QStringLiteral("SUM(E.BY_B011)");
    // The labourers' subquery is joined twice, once for each CT value; without that condition a
    // department's staff rows would double. Departments come from the left side of the joins, so
    // staff or labourers whose department is not in that list are not shown.
    s.sql = QStringLiteral(
        "SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME, %1 FROM %2 D LEFT JOIN %3 E ON "
        "E.DEPT_CODE = D.DEPT_CODE LEFT JOIN %4 L0 ON L0.DEPT_CODE = D.DEPT_CODE AND L0.CT = '0' LEFT "
        "JOIN %4 L02 ON L02.DEPT_CODE = D.DEPT_CODE AND L02.CT = '2' LEFT JOIN %5 PA ON PA.DEPT_CODE = "
        "D.DEPT_CODE GROUP BY D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME HAVING %6 ORDER BY "
        "D.SORT_ORD, D.DEPT_CODE")
                .arg(cols.sql(), DeptAsOfSQL(SqlExpr(":pDATE"), true, true), employees, labourers, partTime,
                    keepAny(keepValues));
    s.label = QStringLiteral("R_NAME");
    s.fixed.insert(QStringLiteral("SORT_ORD"), QStringLiteral("999"));
    s.fixed.insert(QStringLiteral("DEPT_CODE"), QStringLiteral("ZZZZ"));
    return s;
}

} // namespace insa::payroll
