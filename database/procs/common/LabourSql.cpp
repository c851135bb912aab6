/*
 * Builds SQL fragments for labourers' wages, departments, contracts and resident numbers, with C++
 * counterparts for age and sex. The callers' expressions and aliases are pasted into the text as
 * they are, so they must be SQL written by the program. The wage and department fragments all rest
 * on LabLatestStanDateSql, which finds the wage row in force. The sex and age functions share the
 * digit tables below, so that SQL and C++ read the seventh digit alike.
 */
#include "database/procs/common/LabourSql.h"

#include "database/procs/common/ResiNoSql.h"

#include <QDate>

namespace insa::labour {

QString LabLatestStanDateSql(const QString &labNoExpr, const QString &dateExpr)
{
    // An empty dateExpr means the newest row of all; otherwise the newest on or before the date.
    // The result is NULL when the labourer has no such row.
    QString sql = QStringLiteral("(SELECT MAX(LW2.STAN_DATE) FROM QG060MS LW2 WHERE LW2.LAB_NO = %1").arg(labNoExpr);
    if (!dateExpr.isEmpty())
        sql += QStringLiteral(" AND LW2.STAN_DATE <= %1").arg(dateExpr);
    return sql + u')';
}

QString LabWageAsOfSQL(const QString &labNoExpr, const QString &dateExpr, const QString &alias)
{
    // The LEFT JOIN keeps a labourer without a wage row in force, with NULL in the alias's
    // columns.
    return QStringLiteral(" LEFT JOIN QG060MS %1 ON %1.LAB_NO = %2 AND %1.STAN_DATE = %3 ")
        .arg(alias, labNoExpr, LabLatestStanDateSql(labNoExpr, dateExpr));
}

QString LabWageColumnAtSql(const QString &column, const QString &labNoExpr, const QString &dateExpr)
{
    return QStringLiteral("(SELECT LW1.%1 FROM QG060MS LW1 WHERE LW1.LAB_NO = %2 AND LW1.STAN_DATE = %3)")
        .arg(column, labNoExpr, LabLatestStanDateSql(labNoExpr, dateExpr));
}

QString LabDeptAtSql(const QString &alias, const QString &dateExpr)
{
    // The labourer's own WORK_AREA stands in both when no wage row is in force and when that row
    // has no AFF_DEPT.
    return QStringLiteral("COALESCE(%1, %2.WORK_AREA)")
        .arg(LabWageColumnAtSql(QStringLiteral("AFF_DEPT"), alias + QStringLiteral(".LAB_NO"), dateExpr), alias);
}

QString LabAcctDeptAtSql(const QString &alias, const QString &dateExpr)
{
    return QStringLiteral("COALESCE(%1, %2.DEPT_CODE)")
        .arg(LabWageColumnAtSql(QStringLiteral("ACCT_DEPT"), alias + QStringLiteral(".LAB_NO"), dateExpr), alias);
}

QString UnderContractSql(const QString &alias, const QString &dateExpr)
{
    // Both ends are inclusive: a contract ending on 2025-03-10 still holds on that day. A labourer
    // without a start date is not under contract.
    return QStringLiteral("(%1.LAB_BGN_DATE IS NOT NULL AND %1.LAB_BGN_DATE <= %2 AND (%1.LAB_END_DATE IS NULL OR "
                          "%1.LAB_END_DATE >= %2))")
        .arg(alias, dateExpr);
}

QString ContNameSql(const QString &contTypeExpr, bool profile)
{
    // The profile flag changes the name of type '1' only; a type outside '0' to '4' gives NULL.
    return QStringLiteral("(CASE %1 WHEN '0' THEN 'A/B' WHEN '1' THEN '%2' WHEN '2' THEN '일용직' WHEN '3' THEN '실습' "
                          "WHEN '4' THEN '연수생' END)")
        .arg(contTypeExpr, profile ? QStringLiteral("시즌직") : QStringLiteral("계절A/B"));
}

QString ResiNoShownSql(const QString &protectedExpr)
{
    return ResiNoShownSQL(protectedExpr);
}

QString LabPeopleSql(db::Engine engine, const QString &table)
{
    // Tables other than QG010MS give their own RESI_NO as PERSON_NO, whichever the engine; the
    // engine matters only for the labourer master.
    if (table.compare(QLatin1String("QG010MS"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("(SELECT LAB_NO, RESI_NO AS PERSON_NO FROM %1)").arg(table);
    if (engine == db::Engine::Postgres)
        return QStringLiteral("(SELECT LAB_NO, PERSON_NO FROM insa_lab_people())");
    return QStringLiteral("(SELECT LAB_NO, RESI_NO_PDX AS PERSON_NO FROM QG010MS)");
}

QString ResidentPeopleSql(db::Engine engine)
{
    // The number is shown from its digits, so that a text stored with its dash and the masked form
    // ("NNNNNN-N******") read as 'NNNNNN-NNNNNNN' does.
    return QStringLiteral("(SELECT %2 AS RESI_NO, S.LAB_K_NAME FROM (SELECT %3 AS N, MAX(L.LAB_K_NAME) AS"
                          " LAB_K_NAME FROM QG010MS L JOIN %1 LP ON LP.LAB_NO = L.LAB_NO WHERE LP.PERSON_NO IS NOT NULL"
                          " GROUP BY LP.PERSON_NO) S)")
        .arg(LabPeopleSql(engine), ResiFromDigitsSQL(QStringLiteral("S.N")),
            ResiDigitsSQL(QStringLiteral("MIN(L.RESI_NO)")));
}

QString NoticeNamesSql(db::Engine engine, const QString &noticeTable)
{
    if (engine == db::Engine::Postgres)
        return QStringLiteral("(SELECT RESI_NO, LAB_K_NAME FROM insa_lab_notice_names('%1'))").arg(noticeTable);
    // A person may have several rows in QG010MS, so the grouping with MAX yields one name per
    // notice number and a join on it does not multiply rows.
    return QStringLiteral("(SELECT N.RESI_NO, MAX(L.LAB_K_NAME) AS LAB_K_NAME FROM %1 N"
                          " JOIN QG010MS L ON L.RESI_NO_PDX = N.RESI_NO_PDX GROUP BY N.RESI_NO)")
        .arg(noticeTable);
}

QString ZipShownSql(const QString &zipExpr)
{
    // Only a code of six characters is split, '123456' to '123-456'; other lengths pass unchanged.
    return QStringLiteral("(CASE WHEN LENGTH(%1) = 6 THEN SUBSTR(%1, 1, 3) || '-' || SUBSTR(%1, 4, 3) ELSE %1 END)")
        .arg(zipExpr);
}

QString LatestDormJoinSql(const QString &labNoExpr, const QString &dormAlias, const QString &townAlias)
{
    // Only the stay with the latest move-in date is joined. Both joins are LEFT, so a labourer
    // without a stay, or a stay without a known town code, keeps his row.
    return QStringLiteral("LEFT JOIN QI020MS %2 ON %2.LODG_PERS = %1 AND %2.LODG_IN_DATE = "
                          "(SELECT MAX(X.LODG_IN_DATE) FROM QI020MS X WHERE X.LODG_PERS = %1) "
                          "LEFT JOIN ZX010MS %3 ON %3.HEAD = 'Q054' AND %3.DETAIL = %2.LODG_TOWN_CODE ")
        .arg(labNoExpr, dormAlias, townAlias);
}

QString NotSubjectNameSql(const QString &flagExpr)
{
    return QStringLiteral("(CASE WHEN %1 = '1' THEN '미대상' END)").arg(flagExpr);
}

QString InsuranceFlagNameSql(const QString &flagExpr, bool deduction)
{
    // The ELSE also catches NULL and empty flags, so a flag that was not filled in reads as
    // insured or deducted. NotSubjectNameSql has no ELSE and gives NULL there.
    return deduction ? QStringLiteral("(CASE WHEN %1 = '1' THEN '미공제' ELSE '공제' END)").arg(flagExpr)
                     : QStringLiteral("(CASE WHEN %1 = '1' THEN '미대상' ELSE '대상' END)").arg(flagExpr);
}

QString BankAcctShownSql(const QString &protectedExpr)
{
    return QStringLiteral("TRIM(FN_ZA010MS_04(%1))").arg(protectedExpr);
}

QString ResiNoMaskedSql(const QString &protectedExpr)
{
    return QStringLiteral("(SUBSTR(%1, 1, 6) || '-*******')").arg(ResiDigitsSQL(protectedExpr));
}

QString ResiNoSexDigitSql(const QString &protectedExpr)
{
    // Unlike ResiNoMaskedSql, this keeps the seventh digit, from which century and sex are read.
    return QStringLiteral("(SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7, 1) || '******')")
        .arg(ResiDigitsSQL(protectedExpr));
}

namespace {

const QString kCentury1900 = QStringLiteral("1256");
const QString kCentury2000 = QStringLiteral("3478");
const QString kMale = QStringLiteral("13");
const QString kFemale = QStringLiteral("24");

// "WHEN 'd' THEN value" for every digit of `digits`.
QString whenDigits(const QString &digits, const QString &value)
{
    // For "13" and '남' this gives " WHEN '1' THEN '남' WHEN '3' THEN '남'". The leading blank lets
    // the pieces follow each other inside a CASE.
    QString out;
    for (QChar d : digits)
        out += QStringLiteral(" WHEN '%1' THEN '%2'").arg(d).arg(value);
    return out;
}

} // namespace

QString DigitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

int ResidentCentury(QChar digit)
{
    if (kCentury1900.contains(digit))
        return 1900;
    if (kCentury2000.contains(digit))
        return 2000;
    return 0;
}

QString ResidentSexName(QChar digit, bool narrow)
{
    // The narrow form keeps the first digit of each list, so only 1 and 2 name a sex; a digit in
    // neither list gives an empty text.
    const QString male = narrow ? kMale.left(1) : kMale;
    const QString female = narrow ? kFemale.left(1) : kFemale;
    if (male.contains(digit))
        return QStringLiteral("남");
    if (female.contains(digit))
        return QStringLiteral("여");
    return QString();
}

QString ResidentSexNameSql(const QString &digitsExpr, bool narrow)
{
    return QStringLiteral("(CASE SUBSTR(%1, 7, 1)%2%3 END)")
        .arg(digitsExpr, whenDigits(narrow ? kMale.left(1) : kMale, QStringLiteral("남")),
            whenDigits(narrow ? kFemale.left(1) : kFemale, QStringLiteral("여")));
}

// The nested selects name the digits S, the dates T and B and the months M, so that each input
// expression is written once. Digits beginning '900315' with a seventh digit 1 give B
// '1990-03-15'. At 2025-03-14 the years differ by 35, but the months between fall short of 420, so
// the age is 34. An unknown seventh digit makes the century NULL, and with it B, M and the age.
QString ResidentAgeSql(const QString &digitsExpr, const QString &todayExpr)
{
    // Whole years: the difference of the years, less one while the months between fall short of it.
    return QStringLiteral(
        "(SELECT CASE WHEN AG2.M IS NULL THEN NULL ELSE CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER) - "
        "CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER) - CASE WHEN AG2.M < (CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER) - "
        "CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER)) * 12 THEN 1 ELSE 0 END END "
        "FROM (SELECT AG1.T, AG1.B, MONTHS_BETWEEN(AG1.T, AG1.B) AS M FROM (SELECT CAST(%2 AS VARCHAR(10)) AS T, "
        "(CASE SUBSTR(AG0.S, 7, 1)%3%4 END) || SUBSTR(AG0.S, 1, 2) || '-' || SUBSTR(AG0.S, 3, 2) || '-' || "
        "SUBSTR(AG0.S, 5, 2) AS B FROM (SELECT %1 AS S) AG0) AG1) AG2)")
        .arg(digitsExpr, todayExpr, whenDigits(kCentury1900, QStringLiteral("19")),
            whenDigits(kCentury2000, QStringLiteral("20")));
}

// The same age in C++, with -1 where no age can be told: fewer than seven digits, an unknown
// century digit or an unreal date. "900315-1******" still works, as its seven digits suffice,
// while the form of ResiNoMaskedSql leaves six and gives -1.
int LabAgeAt(const QString &residentNo, const QString &today)
{
    const QString d = DigitsOf(residentNo);
    if (d.size() < 7)
        return -1;
    const int century = ResidentCentury(d.at(6));
    if (century == 0)
        return -1;
    const QDate birth(century + d.mid(0, 2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
    const QDate now = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    if (!birth.isValid() || !now.isValid())
        return -1;
    int age = now.year() - birth.year();
    // The year counts only once the birthday is reached: born on 2000-02-29, a person is 24 on
    // 2025-02-28 and 25 on 2025-03-01.
    if (now.month() < birth.month() || (now.month() == birth.month() && now.day() < birth.day()))
        --age;
    return age;
}

QString LabSexOf(const QString &residentNo)
{
    const QString d = DigitsOf(residentNo);
    // The length is tested first, because at(6) needs a seventh digit. 'M' takes a seventh digit
    // of 1 or 3; other input, short numbers included, gives 'F'.
    return d.size() >= 7 && ResidentSexName(d.at(6)) == QStringLiteral("남") ? QStringLiteral("M")
                                                                             : QStringLiteral("F");
}

} // namespace insa::labour
