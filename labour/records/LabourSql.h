#pragma once

#include <QString>

// SQL pieces every labourer list repeats. Arguments are SQL expressions written by the caller's
// code (an alias such as "A", a column, a parameter such as ":pDATE"), never a user's value.
namespace insa::labour {

// The department a labourer works in on a day: AFF_DEPT of his latest wage-master row (QG060MS)
// on or before the day, else his HR department WORK_AREA. `alias` names the QG010MS row.
QString LabDeptAtSql(const QString &alias, const QString &dateExpr);
// The accounting department on a day: ACCT_DEPT of the same wage-master row, else DEPT_CODE.
QString LabAcctDeptAtSql(const QString &alias, const QString &dateExpr);
// The labourer is under contract on the day: a start on or before it and no end or an end on or
// after it.
QString UnderContractSql(const QString &alias, const QString &dateExpr);
// The contract type's name: "A/B", "계절A/B" ("시즌직" on the one-labourer profile), "일용직",
// "실습", "연수생"; empty for any other code.
QString ContNameSql(const QString &contTypeExpr, bool profile = false);
// The readable resident number as 6 digits, '-', 7 digits (NULL when none is stored).
QString ResiNoShownSql(const QString &protectedExpr);
// A 6-digit postal code as 3 digits, '-', 3 digits; a code of another length (the 5-digit
// codes) as stored; NULL when none is stored.
QString ZipShownSql(const QString &zipExpr);
// "미대상" for a flag '1', else NULL (the insurance names of the lists).
QString NotSubjectNameSql(const QString &flagExpr);

// The age in completed years on `today` ('YYYY-MM-DD') of the holder of a resident number
// ("YYMMDD-Sxxxxxx" or 13 digits): the century from the digit S ('1', '2', '5', '6' the 1900s,
// '3', '4', '7', '8' the 2000s). -1 when the number gives no birth date.
int LabAgeAt(const QString &residentNo, const QString &today);
// The sex of a resident number: "M" when the digit S is '1' or '3', else "F".
QString LabSexOf(const QString &residentNo);

} // namespace insa::labour
