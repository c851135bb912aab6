/*
 * Answers whether a retirement settlement is still open to change, by looking for a filed
 * settlement in its calendar year and for the employee's settled pay as a leaver.
 */
#include "database/procs/settlement/SettlementLock.h"

#include "platform/db/Query.h"

namespace insa::procs::settlement {

QString retirementFilingYear(const QString &date)
{
    // Takes the first four characters as they are, so the date has to begin with its year:
    // "2024-05-31" gives "2024".
    return date.left(4);
}

FilingWindow retirementFilingWindow(const QString &year)
{
    return { year + QStringLiteral("-01-01"), year + QStringLiteral("-12-31") };
}

bool filedSettlementInWindow(db::Connection &connection, const QString &retDate, const QString &type)
{
    Q_UNUSED(type);
    // A date of 2024-05-31 searches 2024-01-01 to 2024-12-31, both days included.
    const FilingWindow window = retirementFilingWindow(retirementFilingYear(retDate));
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QE010MS WHERE RCAL_RET_DATE >= :pFROM AND RCAL_RET_DATE <= :pTO AND "
                       "RCAL_CLOSE_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pFROM"), window.from).bind(QStringLiteral("pTO"), window.to).exec();
    return q.next();
}

bool leaversPaySettled(db::Connection &connection, const QString &empNo)
{
    db::Query q(connection,
        QStringLiteral(
            "SELECT 1 FROM QD110MS WHERE PAY_CODE = '01' AND EMP_NO = :pEMP_NO AND PAY_RCAL_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next();
}

} // namespace insa::procs::settlement
