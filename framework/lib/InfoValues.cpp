/*
 * Reads configured values from QJ050MS by code and falls back to built-in defaults. The list and
 * set readers all go through infoValue, and nothing is cached, so each call queries the database
 * again.
 */
#include "framework/lib/InfoValues.h"

#include "platform/db/Query.h"

namespace insa::lib {

QString infoValue(db::Connection &connection, const QString &code, const QString &fallback)
{
    // MAX makes the query return one row even when the code is missing, so a missing row and a
    // blank value both end in the fallback.
    const QString value = db::Query::scalar(connection,
        QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = :pCODE"),
        { { QStringLiteral("pCODE"),
            code } }).trimmed();
    return value.isEmpty() ? fallback : value;
}

QStringList infoList(db::Connection &connection, const QString &code, const QString &fallback)
{
    QStringList out;
    // The fallback replaces only a wholly blank value and is split the same way. A stored "," is
    // not blank, so it gives an empty list and not the default.
    for (const QString &item : infoValue(connection, code, fallback).split(u','))
        if (!item.trimmed().isEmpty())
            out << item.trimmed();
    return out;
}

QString memberPin(db::Connection &connection)
{
    return infoValue(connection, QStringLiteral("91"), QStringLiteral("7302"));
}

namespace {

// The three values of an approvers' set: the limited approver, his departments, the team-like users.
ApprovalUsers approvalUsers(db::Connection &connection, const char *const codes[3], const char *const defaults[3])
{
    ApprovalUsers users;
    users.restrictedApprover = infoValue(connection, QLatin1String(codes[0]), QLatin1String(defaults[0]));
    users.restrictedDepts = infoList(connection, QLatin1String(codes[1]), QLatin1String(defaults[1]));
    users.teamLikeApprovers = infoList(connection, QLatin1String(codes[2]), QLatin1String(defaults[2]));
    return users;
}

} // namespace

// Codes and defaults match by position: approver, departments, then team-like users.
ApprovalUsers ApprovalUsers::read(db::Connection &connection)
{
    static const char *const codes[3] = { "07", "08", "09" };
    static const char *const defaults[3] = { "10472915", "0517,0742", "10638257,10795364" };
    return approvalUsers(connection, codes, defaults);
}

ApprovalUsers ApprovalUsers::readLabour(db::Connection &connection)
{
    static const char *const codes[3] = { "92", "93", "94" };
    static const char *const defaults[3] = { "10472915", "0386,0221", "10638257,10583726" };
    return approvalUsers(connection, codes, defaults);
}

PayrollExclusions PayrollExclusions::read(db::Connection &connection)
{
    PayrollExclusions out;
    out.pay = infoList(connection, QStringLiteral("51"), QString());
    out.ledger = infoList(connection, QStringLiteral("52"), QString());
    out.itemQuery = infoList(connection, QStringLiteral("53"), QString());
    // Read as one value, so a comma in it would not separate two employees.
    out.bank = infoValue(connection, QStringLiteral("54"), QString());
    return out;
}

} // namespace insa::lib
