#pragma once

#include "database/Counter.h"

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The year-end income-tax settlement of one employee and year (no widgets): the declaration of
// the QE020MS row, the monthly pay and taxes of QE021DT, the previous employers of QE022DT and
// the persons of QE023DT give the run columns of the row, under the figures of the year in force
// on its last day (QH020MS to QH023MS and QH027MS).
namespace insa::procs::settlement {

// The settlement years whose figures the program carries: each has its own stored procedure
// name, PR_QEI130_01_<year>, all of them the same engine.
inline constexpr int kYearEndFirstFiguresYear = 2020;
inline constexpr int kYearEndLastFiguresYear = 2027;
// "PR_QEI130_01_" + the year: the stored procedure the run screen calls for a row of that year.
QString yearEndRunProcName(const QString &year);
// The names of every year with figures, in year order.
QStringList yearEndRunProcNames();

// The card check of the run: the employee's QE023DT rows carry card, debit-card, cash-receipt,
// book, market and transit amounts (both sources, every period split) whose sum differs from the
// twelve card totals of his QE020MS row. Then "사원번호 : [" + empNo + "] " + name + CR +
// "카드관련 금액을 확인하세요."; empty when the sums agree or he has no QE023DT row.
QString yearEndCardRefusal(db::Connection &connection, const QString &empNo, const QString &year);

// Settles the employee's QE020MS row of `year` in the caller's transaction and returns the codes
// of the flagged figures (UNCONF_YN 'Y') the calculation used, once each, in code order.
// Refusals (ORA-20nnn, nothing written): 20635 a year that is no settlement year, 20631 no row,
// 20632 a filed year, 20633 the card check, 20634 no rates or figures of the year. A `type`
// other than the row's YCAL_TYPE does nothing (an empty one matches every row). An employee with
// QE024MS accounts has them settled into the row first (settlePensionSavings). The row then gets
// every run column in one UPDATE, YCAL_CALC_YN 'Y' and its management number when it had none.
QStringList settleYearEnd(db::Connection &connection, const QString &empNo, const QString &year, const QString &type,
    const database::CounterUser &user);

// Reads every figure a settlement of `year` may need (the tables and period figures of the year's
// last day and each QH027MS code the run reads) and refuses with 20634, naming the missing table
// or code and where it is loaded, as the run would; returns the flagged codes among them.
QStringList readYearEndFigures(db::Connection &connection, const QString &year);

} // namespace insa::procs::settlement
