#include "database/procs/settlement/SettlementLock.h"

#include "platform/db/Query.h"

namespace insa::procs::settlement {

QString settlementLockYear(const QString &retDate)
{
    const QString year = retDate.left(4);
    return retDate.mid(5, 5) < u"12-16" ? year : QString::number(year.toInt() + 1);
}

bool filedSettlementInWindow(db::Connection &connection, const QString &retDate, const QString &type)
{
    const QString year = settlementLockYear(retDate);
    const bool interim = type == u"2";
    const QString from
        = interim ? year + QStringLiteral("-01-01") : QString::number(year.toInt() - 1) + QStringLiteral("-12-31");
    const QString to = year + (interim ? QStringLiteral("-12-31") : QStringLiteral("-12-15"));
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QE010MS WHERE RCAL_RET_DATE %1 :pFROM AND RCAL_RET_DATE <= :pTO AND "
                       "RCAL_CLOSE_YN = 'Y' LIMIT 1")
            .arg(interim ? QStringLiteral(">=") : QStringLiteral(">")));
    q.bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to).exec();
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
