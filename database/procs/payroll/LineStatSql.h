#pragma once

#include <QString>

// The line statistics of pay runs: per group of pay rows the head count, the fixed pay and the
// bonus, and for overtime, night work, annual leave, accumulated days off and holiday work (and
// the six-day week) the number of lines, their hours or days and their amounts, with the total and
// the subtotal. One statement serves the aggregate tabs of the pay statistics (by HR and
// accounting department, by HR department, by class: one run, posts as of :pEND_DATE) and the
// period pay query (by month and pay code over :pPAY_YM..:pPAY_YM2).
//
// Parameters of the run groupings: :pPAY_YM, :pPAY_CODE, :pEND_DATE, :pSKIND_CODE (a LIKE
// pattern of the employee kind, kLikeEscape). Of the period grouping: :pPAY_YM, :pPAY_YM2,
// :pPAY_CODE and :pEMP_NO (LIKE patterns), :pSKIND_CODE.
namespace insa::payroll {

enum class LineStatGroup {
    HrAndAccDept, // AFF_DEPT_NAME, ACC_DEPT_NAME
    HrDept, // AFF_DEPT_NAME
    Class, // ANN_CLS_NAME
    MonthAndCode, // PAY_YM, PAY_CODE, PAY_NAME
};

QString lineStatSql(LineStatGroup group);

// A remark of a pay line (hours or days) as a number: 0 when it is no number.
QString remarkNumberSql(const QString &column);

// The employee-kind prefix bound for the radio group "전체", "임원", "정규직", "촉탁직" by its
// index: "0" (every kind beginning with 0), "01", "02", "06".
QString kindPrefix(int radioIndex);

} // namespace insa::payroll
