/*
 * Looks up the sales-system codes stored under the information values F5 to F8, each with its
 * default.
 */
#include "database/procs/facilities/PointCodes.h"

#include "framework/lib/InfoValues.h"

namespace insa::facilities {

QString roomLineOutlet(db::Connection &connection)
{
    return lib::infoValue(connection, QStringLiteral("F5"), QStringLiteral("1001"));
}

QStringList leisureOutlets(db::Connection &connection)
{
    QStringList codes = lib::infoList(connection, QStringLiteral("F6"), QStringLiteral("5073,5101"));
    // Guarantees two entries, so callers can read both positions: a stored "5073" alone gives
    // "5073" and an empty code.
    while (codes.size() < 2)
        codes << QString();
    return codes;
}

QString golfRangeOutlet(db::Connection &connection)
{
    return lib::infoValue(connection, QStringLiteral("F7"), QStringLiteral("5038"));
}

QString staffDiscountMember(db::Connection &connection)
{
    return lib::infoValue(connection, QStringLiteral("F8"), QStringLiteral("9099999800"));
}

} // namespace insa::facilities
