/*
 * Builds the SQL that shows flags as marks, and gives the same marks for a value already fetched.
 * Names and expressions go into the statement unquoted, so callers must pass valid SQL.
 */
#include "framework/lib/FlagMarkSql.h"

namespace insa::lib {

QString flagMarkSql(const QString &flag, const QString &name)
{
    QString sql = QStringLiteral("CASE WHEN %1 = 'Y' THEN '%2' ELSE '%3' END").arg(flag, kMarkYes, kMarkNo);
    if (!name.isEmpty())
        sql += QLatin1Char(' ') + name;
    return sql;
}

// The aggregates rely on 'N' sorting before 'Y': the flags Y, N, Y have minimum N and maximum Y,
// so AllApproved gives the no mark and AnyApproved the yes mark.
QString flagGroupMarkSql(MarkOver over, const QString &flag)
{
    const QString value = QStringLiteral("COALESCE(%1, 'N')").arg(flag);
    switch (over) {
    case MarkOver::AllApproved:
        return QStringLiteral("CASE MIN(%1) WHEN 'Y' THEN '%2' WHEN 'N' THEN '%3' END").arg(value, kMarkYes, kMarkNo);
    case MarkOver::AnyApproved:
        return QStringLiteral("CASE WHEN MAX(%1) = 'Y' THEN '%2' ELSE '%3' END").arg(value, kMarkYes, kMarkNo);
    case MarkOver::NoneOpen:
        break;
    }
    return QStringLiteral("CASE WHEN MAX(%1) = 'N' THEN '%3' ELSE '%2' END").arg(value, kMarkYes, kMarkNo);
}

QString flagMarkColumnSql(const QString &alias, const QString &stem)
{
    return flagMarkSql(alias + QLatin1Char('.') + stem + QStringLiteral("_YN"), stem + QStringLiteral("_OX"));
}

QString flagMark(const QString &yn)
{
    return yn == u"Y" ? kMarkYes : yn == u"N" ? kMarkNo : QString();
}

} // namespace insa::lib
