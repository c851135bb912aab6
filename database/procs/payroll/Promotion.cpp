/*
 * Selects employees for a salary-step promotion and carries it out. The SQL builders return text
 * with named placeholders and append the values to the caller's list, so both must reach the same
 * query. The step arithmetic works on ITEM1 numbers, while employees hold DETAIL codes;
 * promotedStepCodes links the two, and promoteSalarySteps uses its pairs to update the master and
 * write the history in one transaction.
 */
#include "database/procs/payroll/Promotion.h"

#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QHash>

namespace insa::payroll {

// The parameter names are fixed, so this text can appear only once in a statement. Classes are
// compared as text.
QString promotionEligibleSql(const QString &alias, const PromotionConditions &c, QList<QPair<QString, QString>> &params)
{
    const QString a = alias + u'.';
    QString sql
        = QStringLiteral(" AND %1EMP_KIND_CODE IN ('02') AND %1EMP_RET_DATE IS NULL AND %1EMP_CLS_CODE >= '11'"
                         " AND %1EMP_CLS_CODE NOT IN ('98') AND %1EMP_HOLI_YN <> 'Y'"
                         " AND COALESCE(%1EMP_EXEPT_YN, 'N') = 'N' AND COALESCE(%1EMP_SAL_CLS_CODE, ' ') <> '99'"
                         " AND COALESCE(%1EMP_PAY_YN, 'N') = 'N'")
              .arg(a);
    // The typed text travels as a bound pattern; the escape clause must stay beside LIKE for the
    // pattern's escaped characters to be read literally.
    auto prefix = [&](const QString &expr, const QString &param, const QString &typed) {
        sql += QStringLiteral(" AND %1 LIKE :%2 %3").arg(expr, param, QLatin1String(db::kLikeEscape));
        params << qMakePair(param, db::likePrefix(typed.trimmed()));
    };
    prefix(a + QStringLiteral("EMP_NO"), QStringLiteral("pPRM_EMP_NO"), c.empNo);
    prefix(a + QStringLiteral("EMP_STAY_CODE"), QStringLiteral("pPRM_STAY_CODE"), c.stayCode);
    prefix(a + QStringLiteral("EMP_POS_CODE"), QStringLiteral("pPRM_POS_CODE"), c.posCode);
    prefix(a + QStringLiteral("EMP_DUTY_CODE"), QStringLiteral("pPRM_DUTY_CODE"), c.dutyCode);
    prefix(a + QStringLiteral("EMP_CLS_CODE"), QStringLiteral("pPRM_CLS_CODE"), c.clsCode);
    // LIKE on NULL is never true, so a null step code is read as a blank to keep it comparable.
    prefix(
        QStringLiteral("COALESCE(%1EMP_SAL_CLS_CODE, ' ')").arg(a), QStringLiteral("pPRM_SAL_CLS_CODE"), c.salClsCode);
    // An open end becomes a far date, so the SQL has the same shape whatever was typed. A null
    // column value matches no range, even with both ends open.
    auto between = [&](const QString &column, const QString &param, const QString &from, const QString &to) {
        sql += QStringLiteral(" AND %1%2 BETWEEN :%3_FROM AND :%3_TO").arg(a, column, param);
        params << qMakePair(param + QStringLiteral("_FROM"), from.isEmpty() ? QStringLiteral("1900-01-01") : from)
               << qMakePair(param + QStringLiteral("_TO"), to.isEmpty() ? QStringLiteral("2100-01-01") : to);
    };
    between(QStringLiteral("EMP_WORK_BGN_DATE"), QStringLiteral("pPRM_WORK"), c.workFrom, c.workTo);
    between(QStringLiteral("EMP_ENT_DATE"), QStringLiteral("pPRM_ENT"), c.entFrom, c.entTo);
    return sql;
}

// For example, "013" raised by 2 steps gives 13 + 8 = 21, returned as "021". Text that is not a
// number counts as 0, and a result above 999 keeps its extra digit.
QString promotedStepNumber(const QString &item1, int steps)
{
    bool ok = false;
    const qint64 n = item1.trimmed().toLongLong(&ok);
    return QString::number((ok ? n : 0) + 4 * qint64(steps)).rightJustified(3, u'0');
}

// All codes are read before any is matched, because a target may come later in the order than its
// source.
QList<QPair<QString, QString>> promotedStepCodes(db::Connection &connection, int steps)
{
    QList<QPair<QString, QString>> codes;
    QHash<QString, QString> codeOf;
    db::Query q(connection,
        QStringLiteral("SELECT DETAIL, ITEM1 FROM ZX010MS WHERE HEAD = 'Q007' AND DETAIL > '0' ORDER BY DETAIL"));
    q.exec();
    while (q.next()) {
        codes << qMakePair(q.str(0), q.str(1));
        // When codes share an ITEM1, the first one, with the lowest DETAIL, is the target.
        if (!codeOf.contains(q.str(1)))
            codeOf.insert(q.str(1), q.str(0));
    }
    QList<QPair<QString, QString>> promoted;
    for (const auto &[code, number] : std::as_const(codes)) {
        // The match is on text, so a target's ITEM1 must be stored with its leading zeros. Codes
        // too near the top find nothing and drop out.
        const QString next = codeOf.value(promotedStepNumber(number, steps));
        if (!next.isEmpty())
            promoted << qMakePair(code, next);
    }
    return promoted;
}

QString stepCodeTableSql(const QList<QPair<QString, QString>> &codes, QList<QPair<QString, QString>> &params)
{
    // Joining no rows would leave empty parentheses, which is not valid SQL; this select keeps the
    // column names and types.
    if (codes.isEmpty())
        return QStringLiteral("(SELECT CAST(NULL AS VARCHAR(2)) FROM_CODE, CAST(NULL AS VARCHAR(2)) TO_CODE"
                              " FROM ZX010MS WHERE 1 = 0)");
    QStringList rows;
    for (int i = 0; i < codes.size(); ++i) {
        const QString from = QStringLiteral("pSTEP_FROM_%1").arg(i), to = QStringLiteral("pSTEP_TO_%1").arg(i);
        // The casts give the bare parameters a column type. Numbering by position keeps the names
        // distinct.
        rows << QStringLiteral("SELECT CAST(:%1 AS VARCHAR(2)) FROM_CODE, CAST(:%2 AS VARCHAR(2)) TO_CODE")
                    .arg(from, to);
        params << qMakePair(from, codes.at(i).first) << qMakePair(to, codes.at(i).second);
    }
    return u'(' + rows.join(QStringLiteral(" UNION ALL ")) + u')';
}

// Eligibility is not tested here: the list is taken as given. It must name each employee once,
// since a repeat would read the step just raised and add a second history row for the same date.
int promoteSalarySteps(db::Connection &connection, const QStringList &empNos, int steps, const QString &date,
    const QString &userEmpNo, const QString &now, const QString &ip)
{
    QHash<QString, QString> nextOf;
    for (const auto &[code, next] : promotedStepCodes(connection, steps))
        nextOf.insert(code, next);
    db::Transaction tx(connection);
    db::Query current(connection, QStringLiteral("SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    db::Query master(
        connection, QStringLiteral("UPDATE QA010MS SET EMP_SAL_CLS_CODE = :pSTEP WHERE EMP_NO = :pEMP_NO"));
    db::Query history(connection,
        QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE, U_EMP_NO, U_DATE, U_IP)"
                       " VALUES (:pEMP_NO, :pDATE, :pSTEP, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    int promoted = 0;
    for (const QString &empNo : empNos) {
        current.bind(QStringLiteral("pEMP_NO"), empNo);
        current.exec();
        // An unknown employee and a step without a target both end as an empty code, which skips
        // the employee before anything is written.
        const QString next = current.next() ? nextOf.value(current.str(0)) : QString();
        current.close();
        if (next.isEmpty())
            continue;
        master.bind(QStringLiteral("pSTEP"), next).bind(QStringLiteral("pEMP_NO"), empNo);
        master.exec();
        history.bindAll({ { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDATE"), date },
            { QStringLiteral("pSTEP"), next }, { QStringLiteral("pU_EMP_NO"), userEmpNo },
            { QStringLiteral("pU_DATE"), now }, { QStringLiteral("pU_IP"), ip } });
        history.exec();
        ++promoted;
    }
    tx.commit();
    return promoted;
}

} // namespace insa::payroll
