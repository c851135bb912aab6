#pragma once

#include "database/procs/attendance/MonthGrid.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace insa::data {
class DataSet;
}

// The overtime month matrix of the approval by month and the monthly totals, without widgets:
// three lines per employee (extended hours, night hours, attendance kind) under one column per day
// of the pay period, the month's totals and a closing figure.
namespace insa::overtime {

// The select-list fragment of the day columns, for a statement grouped by employee over the daily
// rows (QB040MS) with the overtime rows outer-joined: per day DAY_E_OT_mmdd, DAY_N_OT_mmdd and
// DAY_S_OT_mmdd (the day's sums, 0 without overtime) and WORK_KIND_NAME_mmdd (the largest kind
// name of the day, empty without a daily row), then DAY_E_OT_TOT, DAY_N_OT_TOT and DAY_S_OT_TOT.
// `otAlias` names the overtime rows, `dateExpr` the day of a daily row and `kindNameExpr` its kind
// name; all are the caller's own SQL. The days are bound with grid.bindDays.
QString OtDayColumnsSQL(
    const attendance::MonthGrid &grid, const QString &otAlias, const QString &dateExpr, const QString &kindNameExpr);

struct OtMatrixLayout
{
    // What follows "합계": nothing, the expected pay (E_OT_AMT and N_OT_AMT on the first two
    // lines) or the basic wage (NORM_AMT on the first line).
    enum class Closing { None, Pay, Wage };
    bool departmentColumn = false; // DEPT_NAME before the employee, on the first line
    bool accountDepartment = false; // with the department column: ANN_ACC_DEPT_NAME on the second line
    Closing closing = Closing::None;
    // Two closing lines with each day's extended and night hours and, under "합계", the sum of
    // the employees' month totals.
    bool dayTotals = false;
    // How many characters of a day's kind name the third line shows.
    int kindLetters = 2;
};

// The labels of the three lines of an employee.
inline const QStringList kOtMatrixLabels = { QStringLiteral("연장"), QStringLiteral("심야"), QStringLiteral("근태") };

// The matrix lines of the source's records in their order: the running number (first line), the
// department (when laid out), the employee (EMP_NO, EMP_K_NAME, ANN_POS_NAME), the label, the
// days, "합계" and the closing column. A day shows its hours ("#0.0") and the first two characters
// of its kind only when the day has a kind name; otherwise its three cells are empty. The source's
// cursor is not moved.
QVector<QStringList> FillOtMatrix(
    const attendance::MonthGrid &grid, const data::DataSet &source, const OtMatrixLayout &layout);

} // namespace insa::overtime
