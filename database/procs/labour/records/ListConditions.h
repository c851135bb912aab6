#pragma once

#include "database/procs/common/LabourSql.h"

#include <QString>

namespace insa::db {
class Query;
}

// The search conditions the labourer lists share (the list with its photo export and the
// headcounts by department) and the SQL they read with.
namespace insa::labour {

struct ListConditions
{
    QString bgnDate; // 'YYYY-MM-DD'
    QString endDate; // 'YYYY-MM-DD'
    bool stan = false; // "기준일자": under contract on the end date
    int basis = 0; // 0 "접수일자기준", 1 "계약일자기준"
    // Reception basis only: 0 "모든노무자", 1 "계약중", 2 "계약전", 3 a contract start date present
    // (the wage master and the monthly entry screens).
    int contract = 0;
    QString name; // "조회명", trimmed
    // The name matches names that begin with it (the wage master and the entry screens) instead of
    // the name, resident number or department anywhere.
    bool namePrefix = false;
    // The monthly entry screens: the readable resident number begins with it ("생년월일").
    QString birthPrefix;
    bool noInsurance = false; // "보험 미 가입자"
    bool noPledge = false; // "서약서 미 작성자"
    bool noContractPaper = false; // "근로계약서 미 작성자"
};

// The condition over the labourer master under the alias MAI and his HR department's master row
// (QA160MS) under the alias D, with the parameters :pBGN_DATE, :pEND_DATE and, for a name,
// :pNAME. The name matches the labourer's name, the readable resident number or the HR
// department's name anywhere, its own "%" and "_" as plain characters.
QString ListConditionSql(const ListConditions &c);
// Binds the parameters of ListConditionSql that the statement holds.
void BindListConditions(db::Query &query, const ListConditions &c);

inline constexpr int kContractStarted = 3;

// The departments of the labourer lists by department: the tree of `kind` ("N" the affiliated
// departments: AFF_CODE, AFF_NAME, AFFR_NAME, AFFR_CODE; "Y" all: DEPT_CODE, DEPT_NAME, R_NAME,
// R_CODE) valid on the end date, without the company row '0000', each with SORT_ORD and LABCNT,
// the labourers of the conditions whose department `deptColumn` of the master ("WORK_AREA" or
// "DEPT_CODE") lies under it in that tree (its path begins with the department's). Ordered by
// SORT_ORD. Bind with BindListConditions. A column or kind other than these throws
// std::invalid_argument.
QString LabDeptCountSql(const ListConditions &c, const QString &deptColumn, const QString &kind);
// "FROM ... WHERE ..." of the labourers of the conditions under one department of that tree: the
// master under MAI, the tree row of his department under LT; the department's path code bound to
// :pDEPT_PATH through BindDeptPath; `joins` (the caller's own LEFT JOINs) come before the WHERE.
QString LabDeptMembersFromSql(
    const ListConditions &c, const QString &deptColumn, const QString &kind, const QString &joins = {});
void BindDeptPath(db::Query &query, const QString &pathCode);

// The age in completed years on the server's date of the holder of a readable resident number
// (13 digits): the century from the 7th digit ('1', '2', '5', '6' the 1900s, '3', '4', '7', '8'
// the 2000s); NULL for another digit.
QString LabAgeSql(const QString &residentExpr);

} // namespace insa::labour
