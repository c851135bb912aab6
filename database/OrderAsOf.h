#pragma once

#include <QString>

namespace insa::database {

// The confirmed personnel order that gives an employee's department, position, class, duty
// (and kind, status, job) as of a date: among the employee's QA140HS rows dated on or
// before the date, the one with the highest ANN_SEQ_NO, leaving out the acting and concurrent
// posts and their ends (order codes 16 to 19). An employee without such a row has no value.
//
// `dateExpr` is SQL that yields the 'YYYY-MM-DD' date: normally a parameter such as
// ":pBASE_DATE" (bind the server's date, Connection::serverDate(), when the user gave none)
// or a column of the outer query such as "A.WORK_DATE". It is code, never a user's value.

// A condition on the QA140HS row under `alias` that holds for exactly that order:
//   ... FROM QA010MS E JOIN QA140HS H ON H.EMP_NO = E.EMP_NO AND <orderAsOfCondition("H", ":pD")>
QString orderAsOfCondition(const QString &alias, const QString &dateExpr);

// A row source with one row per employee that has such an order, with the columns EMP_NO,
// ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE,
// ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE (not the salary step, which
// only the HR, personnel and pay groups read), in parentheses, to be used with an alias:
//   ... FROM QA010MS E LEFT JOIN <orderAsOfTable(":pD")> O ON O.EMP_NO = E.EMP_NO
QString orderAsOfTable(const QString &dateExpr);

} // namespace insa::database
