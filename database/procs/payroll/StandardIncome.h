#pragma once

#include <QString>
#include <QtGlobal>

namespace insa::db {
class Connection;
}

// The standard monthly income of a social-insurance grade band (QH011MS health, QH012MS
// pension): the band's midpoint raised by 5,000 won and cut down to whole ten-thousands,
// trunc((AMOU_FROM + AMOU_TO) / 2 + 5000, -4); the table's top grade instead takes AMOU_FROM
// plus a fixed addition. The top grades and additions are information values (QJ050MS):
//   61 pension top grade (45), 62 its addition (150000),
//   63 health top grade (100), 64 its addition (1000000).
namespace insa::procs::payroll {

enum class InsuranceTable { Health, Pension };

struct TopGrade
{
    qint64 grade = 0;
    qint64 addition = 0;
};

struct StandardIncomeRule
{
    TopGrade health { 100, 1000000 };
    TopGrade pension { 45, 150000 };

    // The information values, each with its default when missing, empty or no whole number.
    static StandardIncomeRule read(db::Connection &connection);
    const TopGrade &top(InsuranceTable table) const { return table == InsuranceTable::Health ? health : pension; }

    // The standard monthly income of a band of `table`.
    qint64 income(InsuranceTable table, qint64 grade, qint64 amouFrom, qint64 amouTo) const;
    // The same as an SQL expression over the band columns CLAS_GRAD, AMOU_FROM and AMOU_TO of
    // `alias`; NULL when a bound it needs is empty.
    QString incomeSql(InsuranceTable table, const QString &alias) const;
};

// The grade table of an insurance: "QH011MS" or "QH012MS".
QString gradeTable(InsuranceTable table);

// The band of a grade in the period in force at a day (FROM_DATE <= day <= nvl(TODA_DATE,
// '2100-01-01')): its premium PENS_AMOU and standard monthly income; `found` false and both 0
// when the grade has no band there.
struct GradeBand
{
    bool found = false;
    qint64 premium = 0;
    qint64 standardIncome = 0;
};
GradeBand gradeBandAt(db::Connection &connection, InsuranceTable table, const QString &grade, const QString &day);

} // namespace insa::procs::payroll
