/*
 * Composes SQL text in two steps, first bare digits, then the cut, which repeats the digits
 * expression and its FN_ZA010MS_04 call.
 */
#include "database/procs/common/ResiNoSql.h"

QString ResiDigitsSQL(const QString &protectedExpr)
{
    return QStringLiteral("REPLACE(FN_ZA010MS_04(%1), '-', '')").arg(protectedExpr);
}

QString ResiFromDigitsSQL(const QString &digitsExpr)
{
    return QStringLiteral("(SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7, 7))").arg(digitsExpr);
}

QString ResiNoShownSQL(const QString &protectedExpr)
{
    return ResiFromDigitsSQL(ResiDigitsSQL(protectedExpr));
}
