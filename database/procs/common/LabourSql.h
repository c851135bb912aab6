#pragma once

#include "platform/db/Engine.h"

#include <QString>

// SQL pieces every labourer list repeats. Arguments are SQL expressions written by the caller's
// code (an alias such as "A", a column, a parameter such as ":pDATE"), never a user's value.
namespace insa::labour {

// The labourer's wage row in force on a day: his QG060MS row with the greatest STAN_DATE on or
// before `dateExpr` (any date when `dateExpr` is empty), with every wage column, as
//   LEFT JOIN QG060MS <alias> ON <alias>.LAB_NO = <labNoExpr> AND <alias>.STAN_DATE = (...)
// The pay settlement reads the row in force on the 15th of the month; the screens and the ledgers
// read theirs through the same join. `dateExpr` is a parameter (":pDATE") or a column.
QString LabWageAsOfSQL(const QString &labNoExpr, const QString &dateExpr, const QString &alias = QStringLiteral("W"));
// The greatest STAN_DATE of the labourer on or before `dateExpr` (any date when empty), as a scalar
// subquery, for callers that join the row themselves (an inner join keeps only paid labourers).
QString LabLatestStanDateSql(const QString &labNoExpr, const QString &dateExpr);
// One column of that row as a scalar subquery (NULL without a row).
QString LabWageColumnAtSql(const QString &column, const QString &labNoExpr, const QString &dateExpr);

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
// The readable resident number as 6 digits, '-', 7 digits (NULL when none is stored), as every
// list shows it (ResiNoShownSQL).
QString ResiNoShownSql(const QString &protectedExpr);
// A 6-digit postal code as 3 digits, '-', 3 digits; a code of another length (the 5-digit
// codes) as stored; NULL when none is stored.
QString ZipShownSql(const QString &zipExpr);
// The outer joins of a labourer's latest dorm stay: `dormAlias` the QI020MS row of the person
// `labNoExpr` with the latest moving-in date, `townAlias` its village's code row (Q054).
QString LatestDormJoinSql(const QString &labNoExpr, const QString &dormAlias, const QString &townAlias);
// "미대상" for a flag '1', else NULL (the insurance names of the lists).
QString NotSubjectNameSql(const QString &flagExpr);
// The insurance flag named in full: '1' "미대상", anything else "대상"; with `deduction`, '1'
// "미공제", anything else "공제".
QString InsuranceFlagNameSql(const QString &flagExpr, bool deduction = false);
// A protected account number read readable; the protected blank of an empty account reads NULL.
QString BankAcctShownSql(const QString &protectedExpr);
// The resident number masked: its first 6 readable digits and "-*******".
QString ResiNoMaskedSql(const QString &protectedExpr);
// The resident number with the sex digit only: 6 digits, "-", the 7th digit and "******".
QString ResiNoSexDigitSql(const QString &protectedExpr);

// Every labourer of `table` with his person, as a derived table of LAB_NO and PERSON_NO: the
// labourers of one resident number share PERSON_NO whatever the IV of its protected text, and one
// without a number has NULL. QG010MS pairs by the number's blind index, on PostgreSQL through the
// server's insa_lab_people (the labour group reads no index); the archive QG010MS_2019, which has
// no index, by its stored texts.
QString LabPeopleSql(db::Engine engine, const QString &table = QStringLiteral("QG010MS"));
// Every person among the labourers of QG010MS, as a derived table of RESI_NO (his number read
// from one of his stored texts, 6 digits, '-', 7 digits, or its masked form for a reader without
// the right to it) and LAB_K_NAME (the greatest name of his engagements): one row per person by
// LabPeopleSql, labourers without a number left out.
QString ResidentPeopleSql(db::Engine engine);
// The resident numbers stored in a labourers' insurance notice table (QG180MS, QG190MS, QG210MS)
// with the name of their labourer, as a derived table of RESI_NO (the notice's stored text) and
// LAB_K_NAME; a number of no labourer is left out.
QString NoticeNamesSql(db::Engine engine, const QString &noticeTable);

// The digits of a text (a resident number, telephone or mobile as typed or shown).
QString DigitsOf(const QString &text);

// The 7th digit of a resident number gives the holder's century and sex: '1', '2', '5', '6' the
// 1900s, '3', '4', '7', '8' the 2000s (0 for any other digit); '1' and '3' a man, '2' and '4' a
// woman. Every reading of these digits, in C++ and in SQL, goes through these rules.
int ResidentCentury(QChar digit);
// "남", "여" or empty; `narrow` knows only '1' "남" and '2' "여" (the print forms and the archive).
QString ResidentSexName(QChar digit, bool narrow = false);
// The same as SQL over an expression holding the readable 13 digits.
QString ResidentSexNameSql(const QString &digitsExpr, bool narrow = false);
// The whole years of age on the day `todayExpr` ('YYYY-MM-DD') as SQL: the months between the day
// and the birth date the digits give, over 12, truncated; NULL without a valid birth date.
QString ResidentAgeSql(const QString &digitsExpr, const QString &todayExpr);

// The age in completed years on `today` ('YYYY-MM-DD') of the holder of a resident number
// ("YYMMDD-Sxxxxxx" or 13 digits): the century from the digit S ('1', '2', '5', '6' the 1900s,
// '3', '4', '7', '8' the 2000s). -1 when the number gives no birth date.
int LabAgeAt(const QString &residentNo, const QString &today);
// The sex of a resident number: "M" when the digit S is '1' or '3', else "F".
QString LabSexOf(const QString &residentNo);

} // namespace insa::labour
