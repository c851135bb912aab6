#include "framework/lib/InfoValues.h"

#include "platform/db/Query.h"

namespace insa::lib {

QString infoValue(db::Connection &connection, const QString &code, const QString &fallback)
{
    const QString value = db::Query::scalar(connection,
        QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = :pCODE"), { { QStringLiteral("pCODE"), code } })
                              .trimmed();
    return value.isEmpty() ? fallback : value;
}

QStringList infoList(db::Connection &connection, const QString &code, const QString &fallback)
{
    QStringList out;
    for (const QString &item : infoValue(connection, code, fallback).split(u','))
        if (!item.trimmed().isEmpty())
            out << item.trimmed();
    return out;
}

QString memberPin(db::Connection &connection)
{
    return infoValue(connection, QStringLiteral("91"), QStringLiteral("7302"));
}

ApprovalUsers ApprovalUsers::read(db::Connection &connection)
{
    ApprovalUsers users;
    users.restrictedApprover = infoValue(connection, QStringLiteral("07"), QStringLiteral("10472915"));
    users.restrictedDepts = infoList(connection, QStringLiteral("08"), QStringLiteral("0517,0742"));
    users.teamLikeApprovers = infoList(connection, QStringLiteral("09"), QStringLiteral("10638257,10795364"));
    return users;
}

ApprovalUsers ApprovalUsers::readLabour(db::Connection &connection)
{
    ApprovalUsers users;
    users.restrictedApprover = infoValue(connection, QStringLiteral("92"), QStringLiteral("10472915"));
    users.restrictedDepts = infoList(connection, QStringLiteral("93"), QStringLiteral("0386,0221"));
    users.teamLikeApprovers = infoList(connection, QStringLiteral("94"), QStringLiteral("10638257,10583726"));
    return users;
}

PayrollExclusions PayrollExclusions::read(db::Connection &connection)
{
    PayrollExclusions out;
    out.pay = infoList(connection, QStringLiteral("51"), QString());
    out.ledger = infoList(connection, QStringLiteral("52"), QString());
    out.itemQuery = infoList(connection, QStringLiteral("53"), QString());
    out.bank = infoValue(connection, QStringLiteral("54"), QString());
    return out;
}

} // namespace insa::lib
