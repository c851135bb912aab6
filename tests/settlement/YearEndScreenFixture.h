#pragma once

#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/YearEndFixture.h"

#include <QDate>

namespace insa::test {

// The year-end screens driven as a user does: the signed-in HR user 10000001 of the settings
// fixture, the year-end data helpers, and the periods of QE050MS relative to the server's date.
class YearEndScreenTest : public YearEndData<SettingsTest>
{
protected:
    // A day relative to the server's date, 'YYYY-MM-DD'.
    QString serverDay(int days)
    {
        return QDate::fromString(db().serverDate(), Qt::ISODate).addDays(days).toString(Qt::ISODate);
    }
    // The year a user without the HR right works on: that of the server's date less 365 days.
    QString selfServiceYear()
    {
        return QString::number(QDate::fromString(db().serverDate(), Qt::ISODate).addDays(-365).year());
    }
    void inputPeriod(const QString &year, const QString &bgn, const QString &end)
    {
        exec(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(year));
        exec(QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, RE_BGN_DATE, RE_END_DATE) "
                            "VALUES ('%1', '%2', '%3', '%2', '%3')")
                 .arg(year, bgn, end));
    }
    // Signs in as an employee without the HR right.
    void signInAs(const QString &empNo) { SessionEmpNo = empNo; }
};

} // namespace insa::test
