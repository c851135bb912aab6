/*
 * Builds SQL text that picks the one QA140HS order valid for an employee on a date; it runs no
 * query itself. orderAsOfTable wraps orderAsOfCondition, so the rule for choosing the order stands
 * in one place.
 */
#include "database/OrderAsOf.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

#include <QRegularExpression>

namespace insa::database {

namespace {

QString checkedAlias(const QString &alias)
{
    // The alias becomes part of the statement and cannot be bound, so it has to look like a plain
    // identifier.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(alias).hasMatch())
        throw db::DbError(
            db::native::Generic, db::DbError::oraMessage(db::native::Generic, QStringLiteral("invalid table alias")));
    return alias;
}

} // namespace

QString orderAsOfCondition(const QString &alias, const QString &dateExpr)
{
    const QString a = checkedAlias(alias);
    // With order 3 dated 2024-01-01, order 4 of code 16 dated 2024-03-01 and order 5 dated
    // 2024-06-01, the date 2024-04-01 picks order 3. Without a fitting order MAX is NULL, the
    // comparison is not true and the row drops out.
    return QStringLiteral("%1.ANN_SEQ_NO = (SELECT MAX(X_ASOF.ANN_SEQ_NO) FROM QA140HS X_ASOF "
                          "WHERE X_ASOF.EMP_NO = %1.EMP_NO AND X_ASOF.ANN_DATE <= %2 "
                          "AND X_ASOF.ANN_CODE NOT IN ('16', '17', '18', '19'))")
        .arg(a, dateExpr);
}

QString orderAsOfTable(const QString &dateExpr)
{
    return QStringLiteral(
        "(SELECT H_ASOF.EMP_NO, H_ASOF.ANN_SEQ_NO, H_ASOF.ANN_DATE, H_ASOF.ANN_CODE, H_ASOF.ANN_KIND_CODE, "
        "H_ASOF.ANN_STAY_CODE, H_ASOF.ANN_POS_CODE, H_ASOF.ANN_CLS_CODE, "
        "H_ASOF.ANN_DUTY_CODE, H_ASOF.ANN_WORK_CODE, H_ASOF.ANN_AFF_DEPT_CODE, H_ASOF.ANN_ACC_DEPT_CODE "
        "FROM QA140HS H_ASOF WHERE %1)")
        .arg(orderAsOfCondition(QStringLiteral("H_ASOF"), dateExpr));
}

} // namespace insa::database
