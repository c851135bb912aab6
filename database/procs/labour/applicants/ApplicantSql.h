#pragma once

#include <QString>
#include <QStringList>

// The one reading of web applications (QG910MS and its archive twin) that the screening list, its
// print data set and the confirmation share: every column as the screens use it, the protected
// ones readable, and the derived columns (the flag's name, the readable resident number, sex and
// age, the shown mobile, the highest schooling, the career starts, the code and catalogue names).
namespace insa::labour {

struct ApplicationSqlOptions
{
    // QG910MS, or QG910MS_BACK for the archive.
    QString table = QStringLiteral("QG910MS");
    // The print data set: career starts as stored, sex only from '1' and '2', and no RESINO,
    // EMP_AGE, WRI_DATE2, TRAINING_YN or LAB_REM.
    bool print = false;
    // The archive's list: sex only from '1' and '2', and no RESINO, EMP_AGE, WRI_DATE2 or
    // INTR_LIFE_STYLE.
    bool archive = false;
    // The day of EMP_AGE ('YYYY-MM-DD'), an SQL expression: a bound parameter of the server's date.
    QString todayExpr = QStringLiteral(":pTODAY");
};

// "SELECT <columns> FROM (<table> with its readable values) A": the caller appends its WHERE and
// ORDER BY over the alias A. Conditions on the resident number use ApplicationResidentDigits.
QString ApplicationSelectSql(const ApplicationSqlOptions &options = {});

// The readable 13 digits of the resident number inside ApplicationSelectSql's row source.
inline constexpr const char *kApplicationResidentDigits = "A.RESI_TXT";

// The fixed career start of a slot (1 to 4) without one: "1999-01-01" to "1999-01-04".
QString CareerStartOfSlot(int slot);

} // namespace insa::labour
