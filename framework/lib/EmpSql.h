#pragma once

#include "database/procs/common/ResiNoSql.h"
#include "framework/lib/SqlArg.h"

#include <QString>

// SQL builders for employees: the derived column lists of the employee master (QA010MS), a whole
// single-employee query, and the standard conditions for being in service in a period, being of
// given kinds, and having an attendance exception in a period. Values and expressions as in
// SqlArg.h; lines are separated by "\n".

// Column groups of EmpColumnsSQL and EmpSQL.
enum EmpColumnGroup : int {
    EmpColsBasic = 0x01, // number, name and the columns of most lists
    EmpColsKey = 0x02, // number and name only
    EmpColsPersonnel = 0x04, // names, resident number, age, codes with their names, departments
    EmpColsEmployment = 0x08, // dates of employment, flags, nationality
    EmpColsFamily = 0x10, // residence, addresses and telephones
    // The particulars that only the HR and personnel groups read on a shared server: the household
    // head flag, the family register's origin and head, marital status and wedding day, birth date
    // and calendar, passport, religion, recommendation, veterans, military, car, health, lunar
    // birthday.
    EmpColsPersonal = 0x20,
    // School and major of the last entries and, placed among the codes of EmpColsPersonnel when
    // both are asked, the master's schooling (EMP_SCH_CODE, EMP_SCH_NAME), which only the HR,
    // personnel and pay groups read on a shared server. EmpColsAllButBasic includes them.
    EmpColsSchooling = 0x40,
    EmpColsAllButBasic = 0x80,
    // The salary step and its name (EMP_SAL_CLS_CODE, EMP_SAL_CLS_NAME), placed among the codes of
    // EmpColsPersonnel: read only by the HR, personnel and pay groups' screens, since with the
    // class and the salary table it gives the basic pay. EmpColsAllButBasic includes it.
    EmpColsStep = 0x100,
    // The union flags (EMP_LUNI_YN, EMP_NEWLUNI_YN): read only by the HR, personnel and pay groups'
    // screens (the pay run deducts the union dues by them). EmpColsAllButBasic includes them.
    EmpColsUnion = 0x200,
};

// "select <EmpColumnsSQL(groups, "A", asOfDate, namesFromOrders)> SYS_DATE() TMP_TODAY
//  from <source> A where A.EMP_NO = <empNo> <extra>": one row, or none when the number has no
// master row (or is not an employee number). `source` is the master or a set of its rows.
QString EmpSQL(const QString &empNo, int groups, const SqlExpr &extra = {}, const SqlArg &asOfDate = {},
    bool namesFromOrders = false, const QString &source = QStringLiteral("QA010MS"));

// The select-list pieces of the groups, each "expr NAME," on its own line (so the text always ends
// with a comma and a line break; the caller's next column closes it). Columns of the table under
// `alias` ("A", "A." or "" for none). Department and code names are current; with
// `namesFromOrders` the kind, status, position, class and department names of the basic group
// come from the employee's order as of the date instead (ANN_KIND_NAME, ANN_STAY_NAME,
// ANN_POS_NAME, ANN_CLS_NAME from the order as of `codeDate`, ANN_AFF_DEPT_NAME as of
// `asOfDate`). An empty as-of date means the employee's own retirement date, or the server's date
// while it is empty; an empty code date means the as-of date. Groups 0x01 and 0x04 (or 0x08) share
// columns: combined, those names come twice.
QString EmpColumnsSQL(int groups, const QString &alias = QStringLiteral("A"), const SqlArg &asOfDate = {},
    bool namesFromOrders = false, const SqlArg &codeDate = {});

// One derived column expression (without a name) over the table under `alias`:
// 0 age in full years from the resident number; 1, 3 the school (Q028 name) of the last entry
// completed as type '1' or '2'; 2, 4 its major subject; 5 the school (Q028) of the last
// graduation; 6 its major subject; 7 its school name (QJ020MS); 8 the name of the department at
// characters 13 to 16 of the row source's R_TEAM_CODE. Other kinds give "".
QString EmpExtraColumnSQL(int kind, const QString &alias = {});

// " and <start> <= <to> and COALESCE(<alias>EMP_RET_DATE, '2100-01-01') >= <from>
//   [and <alias>EMP_NO = <empNo>]": in service at some day of the period. The start is
// EMP_WORK_BGN_DATE with `useWorkStart`, else EMP_ENT_DATE. An empty from-date is today; an empty
// to-date is the from-date. An empty employee number adds no condition.
QString InServiceSQL(const SqlArg &fromDate, const SqlArg &toDate = {}, const SqlArg &empNo = {},
    const QString &alias = {}, bool useWorkStart = false);

// Kind bits of EmpKindFilter.
enum EmpKindBit : int {
    EmpKindAll = 0x01, // with include: every kind (no condition)
    EmpKindRegular = 0x02, // '01'
    EmpKindContract = 0x04, // '02'
    EmpKindOther = 0x08, // '06'
};

// The kind bits of EmpKindFilter by the digit that RadioValue gives for an employee-kind radio
// group with the values "023" ("전체" 0, "정규직" 2, "계약직" 3): 1 every kind, 4 kind '02',
// 8 kind '06' (index 1 is not offered by that group).
inline constexpr int EmpKindFlags[4] = { EmpKindAll, EmpKindRegular, EmpKindContract, EmpKindOther };

// " and <alias>EMP_KIND_CODE [not] in (...) " over the kinds of the bits (not in without
// `include`); "" with `include` and EmpKindAll. Without any of 0x02, 0x04, 0x08 (outside that
// case) throws std::invalid_argument.
QString EmpKindFilter(int kinds, const QString &alias = {}, bool include = true);

// Exception kind bits of WorkExceptionFilter.
enum WorkExceptionBit : int {
    WorkExcpAny = 0x01, // work or holiday exceptions
    WorkExcpWork = 0x02, // WKEX_WORK_EXCP_YN = 'Y'
    WorkExcpHoli = 0x04, // WKEX_HOLI_EXCP_YN = 'Y'
};

// " and [not] exists (...)": the employee has an attendance exception (QB030MS as WE1, the
// employee's master row as WE2) of the kinds that starts on or before the to-date (or on or before
// the employee's start when that start falls in the period) and ends on or after the from-date.
// Dates and employee number as in InServiceSQL (an empty employee matches nothing). Without any
// kind bit throws std::invalid_argument.
QString WorkExceptionFilter(const SqlArg &empNo, const SqlArg &fromDate, const SqlArg &toDate, int kinds,
    const SqlExpr &extra = {}, bool notExists = false, bool useWorkStart = false);
