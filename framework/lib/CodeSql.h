#pragma once

#include "framework/lib/SqlArg.h"

#include <QString>

namespace insa::db {
class Connection;
}

// SQL builders for common-code names, department paths, the department tree as of a date, an
// employee's order as of a date and the names of pay and reference items. They return SQL text
// that screens embed in their own queries: a whole query, a row source or (sub-select form, in
// parentheses) a scalar sub-select in a select list. Lines are separated by "\n".
//
// Values and expressions (SqlArg.h): a date value is written as a literal when it is a valid date,
// as the workstation's date when it is empty, and as NULL (nothing matches) otherwise; a code or
// employee number value is written as a literal when it has the format of one, else as NULL. An
// SqlExpr is inserted unchanged. An expression date that yields NULL stands for the server's date.
//
// Field lists choose columns by name: "DEPT_NAME,R_CODE". A column is selected when the list names
// it, or when the list is empty and the sub-select form is off; the builder's name column is also
// selected whenever the list is empty. Columns keep the builder's order.

// The common codes of group `head` (ZX010MS): columns ITEM15, DETAIL, DETAIL_NAME (name column).
// Usual call: CodeNameSQL("Q005", SqlExpr("A.EMP_POS_CODE")) gives the name of the code held in
// that column as a scalar sub-select. `head` is a code; anything else throws std::invalid_argument.
QString CodeNameSQL(const QString &head, const SqlArg &detail = {}, const SqlExpr &extra = {},
    const QString &fields = {}, bool subSelect = true);

// A department's place in the department tree valid at `date` (QA160MS_DATE joined with QA160MS
// as XYZ1 and QA170DT as XYZ3; the dated rows are XYZ2). Columns R_CODE, R_NAME (the path of names
// below the root joined by "－", the root's own name for the root), R_SECT_CODE (first 16
// characters of R_CODE), R_TEAM_CODE (first 20), L_NAME (the name after as many blanks as the
// level), SORT_ORD (the chart line's order among its siblings), DEPT_CODE, DEPT_NAME (name column).
// Without `allDepts` only affiliated departments (DEPT_AFF_YN = 'Y'). Without a department every
// department valid at the date, in tree order. `longRoot` is kept for its callers: the root level
// is cut by level, so a long root name needs no special treatment.
QString DeptPathSQL(const SqlArg &dept, const SqlArg &date = {}, const QString &fields = {}, bool allDepts = false,
    const SqlExpr &extra = {}, bool longRoot = false, bool subSelect = true);

// The department rows valid at `date` (QA160MS_DATE): DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,
// L_NAME, R_CODE, R_NAME (with `shortName` the path without the root's name), R_SECT_CODE,
// R_TEAM_CODE, BGN_DATE, END_DATE, SORT_ORD, R_NAME2. The date value "X" means every version (no
// date condition). Without `allDepts` only affiliated departments.
QString DeptAsOfSQL(const SqlArg &date = {}, bool allDepts = false, bool shortName = false, bool paren = true);

// The employee's order as of `date` (QA140HS as ANH): the row with the highest ANN_SEQ_NO among
// the employee's orders dated on or before the date whose codes are in `codes` ("01,02"; any when
// empty) and, with `excludeConcurrent`, not 16 to 19. Columns (each selected when the field list
// names it or is empty): ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NAME, ANN_END_DATE, ANN_KIND_CODE,
// ANN_KIND_NAME, ANN_STAY_CODE, ANN_STAY_NAME, ANN_POS_CODE, ANN_POS_NAME, ANN_CLS_CODE,
// ANN_CLS_NAME, ANN_SAL_CLS_CODE, ANN_SAL_CLS_NAME, ANN_DUTY_CODE, ANN_DUTY_NAME, ANN_WORK_CODE,
// ANN_WORK_NAME, ANN_AFF_DEPT_CODE, ANN_AFF_DEPT_NAME, ANN_ACC_DEPT_CODE, ANN_ACC_DEPT_NAME (names
// as of the order's date). An employee expression must be qualified ("A.EMP_NO").
QString AnnAsOfSQL(const SqlArg &emp, const SqlArg &date = {}, const QString &fields = {}, const QString &codes = {},
    const SqlExpr &extra = {}, bool excludeConcurrent = true, bool subSelect = true);

// Reference tables by kind, name column marked *:
//   0 accounts VA020MS: ACCT_CODE, *ACCT_NAME (name "－" short name); key1 the account code
//   1 salary table QD010MS in force at date key1 for class key2 and step key3: SCLS_BGN_DATE,
//     SCLS_EMP_CLS_CODE, SCLS_EMP_CLS_NAME, SCLS_SAL_CLS_CODE, SCLS_SAL_CLS_NAME, *SCLS_BASIC_AMT
//   2 the employee key1's latest QD050MS step dated on or before key2, when that is after
//     2007-09-30: EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE, *PSCL_SAL_CLS_NAME
//   3 allowances QD020MS: ALLW_CODE, *ALLW_NAME   4 deductions QD030MS: DEDU_CODE, *DEDU_NAME
//   5 fixtures QI030MS: FIXT_CODE, *FIXT_NAME      6 clubs QI110MS: CLUB_CODE, *CLUB_NAME, CLUB_AMT
// Code keys are codes, dates dates, key1 of kind 2 an employee number. Another kind throws
// std::invalid_argument.
QString RefTableSQL(int kind, const SqlArg &key1 = {}, const SqlArg &key2 = {}, const SqlArg &key3 = {},
    const SqlExpr &extra = {}, const QString &fields = {}, bool subSelect = true);

// Runs `sql` (a sub-select in parentheses runs without them) and returns the first row: the fields
// of the list joined by `separator`, or the last column without a list; "" without a row. With
// `moreRows` the separator (or ",") and "Y" or "N" follow, telling whether a second row exists.
// Database errors propagate (DbError).
QString GetQueryValues(insa::db::Connection &db, const QString &sql, const QString &fields = {},
    const QString &separator = {}, bool moreRows = false);
// The same on the shared connection dbsDB.
QString GetQueryValues(
    const QString &sql, const QString &fields = {}, const QString &separator = {}, bool moreRows = false);

// Today as 'YYYY-MM-DD' (with the time: 'YYYY-MM-DD HH:MM:SS'), from the database server's clock,
// or from the workstation's without `fromServer` (the time flag is then ignored).
QString GetToday(insa::db::Connection &db, bool withTime = false);
QString GetToday(bool fromServer = false, bool withTime = false);

// The department code or path cut to a level: level 0, 1, 2 keep the first 12, 16, 20 characters
// of the path (a shorter path stays whole); without `full` only its last 4 characters (the
// department at that level). A 4-character input is a department code whose path as of `date`
// is looked up first. A result "0000" (the root) is returned as "". Another level throws
// std::invalid_argument.
QString DeptLevelCode(
    insa::db::Connection &db, const QString &codeOrPath, int level, bool full = true, const SqlArg &date = {});
QString DeptLevelCode(const QString &codeOrPath, int level, bool full = true, const SqlArg &date = {});
