#pragma once

#include "database/procs/payroll/PayStatStatements.h"

// The personnel-cost statements read each month by the cost accountants: the pay totals of a run
// by accounting department and by pair of HR and accounting department ("급여 회계부서별 집계"),
// and the personnel cost of a pay month by HR department ("월간인건비조회"). Each returns the
// statement with its bound values and the total row's label, as the pay statistics do.
namespace insa::payroll {

// The date on which the accounting departments of a run are taken: the period's end for the pay
// codes '01', '71', '81' and '91'; else the pay date of the run's first pay record that is no
// recalculation ("" when there is none, so that no department is valid).
QString accAsOfDate(db::Connection &c, const QString &month, const QString &code, const QString &toDate);

// One class of pay items of a run: its column and the quoted item codes it takes ("'B022',
// 'B033'"). Classes beginning with N are no pay of their own: they count no head and get a
// HAS_<class> mark per employee.
struct PayItemClass
{
    const char *name;
    const char *codes;
};

// What the statements of a run by accounting department differ in. The builder gives, per pay
// record E: KIND (from `kind`), EMP_KIND_CODE, ANN_RULE and ACC_RULE (the annual-leave and
// days-off rules as 1 or 0), every class of `classes` with Y_OTH (every other allowance), the
// hours R_B022033 and R_C003, HAS_Y, HAS_<N class>, and the insurance deductions BY_A021, BY_B021
// (with B022), BY_B011 (with B012) and BY_B013; per department L, the QG130MS row of the month,
// and LC, the labourers' pay by the wage master in force on the 15th: LAB_CNT, TOT_PAYM_AMOU,
// ALLW_ADD_AMOU, TOT_OT_AMOU, TOT_NI_AMOU and OT_TIME, NI_TIME from `overtime` (16th of the month
// before to the 15th).
struct AccDeptShape
{
    QList<PayItemClass> classes;
    QString kind; // SQL over C.EMP_KIND_CODE
    QString recordFilter; // further conditions on the pay records A and employees C
    QString listFilter; // further conditions on the grouped records E
    QList<QPair<QString, QString>> columns; // expression and name
    QStringList keep; // the department is listed when one of these is not zero
    struct Overtime
    {
        const char *table, *day, *night;
    } overtime { "QG105MS", "DAY_E_OT", "DAY_N_OT" };
};

// The statement of a run by accounting department valid at `asOfDate` in the given shape, with
// the pay records of `excluded` left out.
PayStatStatement accDeptStatement(const AccDeptShape &shape, const QString &month, const QString &code,
    const QString &asOfDate, const QStringList &excluded);

// The run's totals by accounting department valid at `asOfDate`, with the labourers' pay and
// cost of the month beside the staff. `kind` is the "사원구분" button (0 전체, 1 임원, 2 정규직,
// 3 계약직 = kind '06'); `excluded` the employees whose pay records are left out.
PayStatStatement accDeptCostStatement(
    const QString &month, const QString &code, int kind, const QString &asOfDate, const QStringList &excluded);

// The run's totals by pair of HR department (latest order on or before `endDate`) and accounting
// department, staff and labourers alike; interns count as regular staff.
PayStatStatement hrAccDeptCostStatement(const QString &month, const QString &code, const QString &endDate);

// The personnel cost of a pay month by HR department valid at `date`: every run up to '70',
// labourers and daily workers, part-time staff. `excluded` loses its allowances.
PayStatStatement monthlyCostStatement(const QString &month, const QString &date, const QStringList &excluded);

} // namespace insa::payroll
