#pragma once

#include "database/procs/labour/records/LabourSql.h"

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
    int contract = 0; // 0 "모든노무자", 1 "계약중", 2 "계약전" (reception basis only)
    QString name; // "조회명", trimmed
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

// The age in completed years on the server's date of the holder of a readable resident number
// (13 digits): the century from the 7th digit ('1', '2', '5', '6' the 1900s, '3', '4', '7', '8'
// the 2000s); NULL for another digit.
QString LabAgeSql(const QString &residentExpr);

} // namespace insa::labour
