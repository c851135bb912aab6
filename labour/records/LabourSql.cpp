/*
 * Builds the SQL fragments shared by the labourer lists and reads age and sex from a resident
 * number. The SQL functions run nothing: they return text with the caller's alias, column or
 * parameter put in, for the caller to place in a larger statement. The two department functions
 * rest on one lookup in the wage master; age and sex share a digit filter, so the number may come
 * with or without its hyphen.
 */
#include "labour/records/LabourSql.h"

#include <QDate>

namespace insa::labour {

namespace {

// The inner MAX finds the latest STAN_DATE up to the day, and the outer query reads the column
// from that row. With rows of 2024-01-01 and 2024-07-01, the day 2024-06-30 gets January's.
// Without such a row the result is NULL, and the callers' COALESCE takes the labourer's own
// column.
QString wageColumnAt(const QString &column, const QString &alias, const QString &dateExpr)
{
    return QStringLiteral(
        "(SELECT W.%1 FROM QG060MS W WHERE W.LAB_NO = %2.LAB_NO AND W.STAN_DATE = "
        "(SELECT MAX(W2.STAN_DATE) FROM QG060MS W2 WHERE W2.LAB_NO = %2.LAB_NO AND W2.STAN_DATE <= %3))")
        .arg(column, alias, dateExpr);
}

} // namespace

QString LabDeptAtSql(const QString &alias, const QString &dateExpr)
{
    return QStringLiteral("COALESCE(%1, %2.WORK_AREA)")
        .arg(wageColumnAt(QStringLiteral("AFF_DEPT"), alias, dateExpr), alias);
}

QString LabAcctDeptAtSql(const QString &alias, const QString &dateExpr)
{
    return QStringLiteral("COALESCE(%1, %2.DEPT_CODE)")
        .arg(wageColumnAt(QStringLiteral("ACCT_DEPT"), alias, dateExpr), alias);
}

QString UnderContractSql(const QString &alias, const QString &dateExpr)
{
    return QStringLiteral("(%1.LAB_BGN_DATE IS NOT NULL AND %1.LAB_BGN_DATE <= %2 AND (%1.LAB_END_DATE IS NULL OR "
                          "%1.LAB_END_DATE >= %2))")
        .arg(alias, dateExpr);
}

QString ContNameSql(const QString &contTypeExpr, bool profile)
{
    return QStringLiteral("(CASE %1 WHEN '0' THEN 'A/B' WHEN '1' THEN '%2' WHEN '2' THEN '일용직' WHEN '3' THEN '실습' "
                          "WHEN '4' THEN '연수생' END)")
        .arg(contTypeExpr, profile ? QStringLiteral("시즌직") : QStringLiteral("계절A/B"));
}

QString ResiNoShownSql(const QString &protectedExpr)
{
    return QStringLiteral("(SUBSTR(FN_ZA010MS_04(%1), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(%1), 7, 7))")
        .arg(protectedExpr);
}

QString ZipShownSql(const QString &zipExpr)
{
    return QStringLiteral("(CASE WHEN LENGTH(%1) = 6 THEN SUBSTR(%1, 1, 3) || '-' || SUBSTR(%1, 4, 3) ELSE %1 END)")
        .arg(zipExpr);
}

QString NotSubjectNameSql(const QString &flagExpr)
{
    return QStringLiteral("(CASE WHEN %1 = '1' THEN '미대상' END)").arg(flagExpr);
}

namespace {

QString digitsOf(const QString &residentNo)
{
    QString digits;
    for (QChar c : residentNo)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

int LabAgeAt(const QString &residentNo, const QString &today)
{
    const QString d = digitsOf(residentNo);
    if (d.size() < 7)
        return -1;
    const QChar s = d.at(6);
    int century = 0;
    if (QStringLiteral("1256").contains(s))
        century = 1900;
    else if (QStringLiteral("3478").contains(s))
        century = 2000;
    else
        return -1;
    const QDate birth(century + d.mid(0, 2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
    const QDate now = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    if (!birth.isValid() || !now.isValid())
        return -1;
    // The year difference already counts a birthday still to come, so that year is taken back.
    // Born 1964-06-15: on 2024-06-14 the age is 60 - 1 = 59, a day later 60.
    int age = now.year() - birth.year();
    if (now.month() < birth.month() || (now.month() == birth.month() && now.day() < birth.day()))
        --age;
    return age;
}

QString LabSexOf(const QString &residentNo)
{
    const QString d = digitsOf(residentNo);
    return d.size() >= 7 && (d.at(6) == u'1' || d.at(6) == u'3') ? QStringLiteral("M") : QStringLiteral("F");
}

} // namespace insa::labour
