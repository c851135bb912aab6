#include "database/procs/payroll/PaidMonth.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/common/WorkMonth.h"
#include "platform/db/Query.h"

namespace insa::procs::payroll {

namespace {

// The latest month with pay rows of the code up to `month`, else the latest after it; empty
// when the code has none.
QString paidMonthNear(db::Connection &connection, const QString &month, const QString &payCode)
{
    // The months paid up to `month` sort first, the latest of them on top; then the later ones.
    return db::Query::scalar(connection,
        QStringLiteral("SELECT PAY_YM FROM (SELECT PAY_YM, CASE WHEN PAY_YM <= :pPAY_YM THEN 0 ELSE 1 END LATER"
                       " FROM QD110MS WHERE PAY_CODE = :pPAY_CODE GROUP BY PAY_YM) P"
                       " ORDER BY LATER, PAY_YM DESC LIMIT 1"),
        { { QStringLiteral("pPAY_CODE"), payCode }, { QStringLiteral("pPAY_YM"), month } });
}

} // namespace

QString openingPayMonth(db::Connection &connection, const QString &month, const QString &payCode)
{
    const QString paid = paidMonthNear(connection, month, payCode);
    return paid.isEmpty() ? month : paid;
}

QString openingPayMonth(db::Connection &connection, const TQWorkVarFields &work, const QString &payCode)
{
    const QString today = PayMonthOfDay(work.Today, work.PayDay);
    const QString paid = today.isEmpty() ? QString() : paidMonthNear(connection, today, payCode);
    return paid.isEmpty() ? work.CurMonth : paid;
}

QString monthToRun(
    db::Connection &connection, const QString &lastMonth, const QString &currentMonth, const QString &payCode)
{
    QString month = lastMonth;
    while (month < currentMonth && IsPayClosed(connection, month, payCode))
        month = parseMonth(month).addMonths(1).toString(QStringLiteral("yyyyMM"));
    return month;
}

} // namespace insa::procs::payroll
