/*
 * Turns one ListConditions into SQL text and, in a separate step, into bound values.
 * ListConditionSql writes the bare condition that LabDeptCountSql and LabDeptMembersFromSql set
 * into their statements, beside the department tree of the end date. The caller prepares the
 * finished text and then calls BindListConditions, and BindDeptPath too for the members of a
 * department. Text and binding need the same ListConditions, because its flags decide both which
 * parameters appear and which pattern a name becomes.
 */
#include "database/procs/labour/records/ListConditions.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/CodeListSql.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace insa::labour {

QString ListConditionSql(const ListConditions &c)
{
    // Each branch of the first choice sets a condition, so the later parts can begin with " AND ".
    // The result carries no WHERE of its own. `stan` wins over `basis`, and `contract` is read on
    // the reception basis only.
    QString where;
    if (c.stan) {
        where = UnderContractSql(QStringLiteral("MAI"), QStringLiteral(":pEND_DATE"));
    } else if (c.basis == 0) {
        where = QStringLiteral("MAI.REQU_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
        // With the end date 2024-03-31, value 1 keeps a contract ending that day and drops one
        // ending on 2024-03-30. Value 0 adds nothing.
        if (c.contract == 1)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NOT NULL AND (MAI.LAB_END_DATE IS NULL OR "
                                    "MAI.LAB_END_DATE >= :pEND_DATE)");
        else if (c.contract == 2)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NULL");
        else if (c.contract == kContractStarted)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NOT NULL");
    } else {
        where = QStringLiteral("MAI.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    }
    if (c.noInsurance)
        where += QStringLiteral(" AND MAI.INSU_ENTE_DATE IS NULL");
    if (c.noPledge)
        where += QStringLiteral(" AND MAI.PLED_PAPE_DATE IS NULL");
    if (c.noContractPaper)
        where += QStringLiteral(" AND MAI.CONT_PAPE_DATE IS NULL");
    if (!c.name.isEmpty() && c.namePrefix) {
        where += QStringLiteral(" AND MAI.LAB_K_NAME LIKE :pNAME ") + QLatin1String(db::kLikeEscape);
    } else if (!c.name.isEmpty()) {
        // The brackets hold the three OR tests together. Without them AND would bind tighter, and
        // a hit on the department name would let a row past the date condition. This form reads D,
        // so the statement around it must join QA160MS under that alias.
        const QString like = QStringLiteral(" LIKE :pNAME ") + QLatin1String(db::kLikeEscape);
        where += QStringLiteral(" AND (MAI.LAB_K_NAME") + like + QStringLiteral(" OR FN_ZA010MS_04(MAI.RESI_NO)") + like
            + QStringLiteral(" OR D.AFF_DEPT_NAME") + like + u')';
    }
    if (!c.birthPrefix.isEmpty())
        where += QStringLiteral(" AND FN_ZA010MS_04(MAI.RESI_NO) LIKE :pBIRTH ") + QLatin1String(db::kLikeEscape);
    return where;
}

void BindListConditions(db::Query &query, const ListConditions &c)
{
    // Walks the names the statement really holds, compared in upper case, so a parameter left out
    // of the text is not bound. Names unknown here, such as that of :pDEPT_PATH or those in the
    // caller's joins, are passed over and stay the caller's to bind.
    for (const QString &param : query.paramNames()) {
        if (param == QLatin1String("PBGN_DATE"))
            query.bind(param, c.bgnDate);
        else if (param == QLatin1String("PEND_DATE"))
            query.bind(param, c.endDate);
        else if (param == QLatin1String("PNAME"))
            query.bind(param, c.namePrefix ? db::likePrefix(c.name) : db::likeContains(c.name));
        else if (param == QLatin1String("PBIRTH"))
            query.bind(param, db::likePrefix(c.birthPrefix));
    }
}

namespace {

// The two tree columns a query needs: `code` is matched with the labourer's department, `path` is
// compared by its beginning to find what lies below a department.
struct TreeColumns
{
    QString code, path;
};

TreeColumns treeColumns(const QString &deptColumn, const QString &kind)
{
    // The column name goes into the SQL as text and cannot be bound, so just these two spellings
    // get through.
    if (deptColumn != u"WORK_AREA" && deptColumn != u"DEPT_CODE")
        throw std::invalid_argument("labourer department column: " + deptColumn.toStdString());
    if (kind == u"N")
        return { QStringLiteral("AFF_CODE"), QStringLiteral("AFFR_CODE") };
    if (kind == u"Y")
        return { QStringLiteral("DEPT_CODE"), QStringLiteral("R_CODE") };
    throw std::invalid_argument("department tree kind: " + kind.toStdString());
}

// The tree valid on the end date; a date that is none gives no rows.
QString treeOn(const ListConditions &c, const QString &kind)
{
    // The brackets let the same text serve as the body of the WITH clause and as a joined
    // subquery.
    return u'(' + GetDeptTreeSql(c.endDate, kind) + u')';
}

} // namespace

QString LabDeptCountSql(const ListConditions &c, const QString &deptColumn, const QString &kind)
{
    const TreeColumns t = treeColumns(deptColumn, kind);
    // This list stands in both SELECT and GROUP BY, so a column added here reaches both.
    const QString names = kind == u"N" ? QStringLiteral("T.AFF_CODE, T.AFF_NAME, T.AFFR_NAME, T.AFFR_CODE")
                                       : QStringLiteral("T.DEPT_CODE, T.DEPT_NAME, T.R_NAME, T.R_CODE");
    // Each labourer's path once, then every department counts the paths under its own.
    return QStringLiteral("WITH TR AS %1, LB AS (SELECT LT.%2 AS PATH FROM QG010MS MAI JOIN TR LT ON LT.%3 = MAI.%4 "
                          "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.WORK_AREA WHERE %5) "
                          "SELECT T.SORT_ORD, %6, COUNT(LB.PATH) AS LABCNT FROM TR T LEFT JOIN LB ON "
                          "SUBSTR(LB.PATH, 1, LENGTH(T.%2)) = T.%2 WHERE T.%3 <> '0000' "
                          "GROUP BY T.SORT_ORD, %6 ORDER BY T.SORT_ORD, T.%3")
        .arg(treeOn(c, kind), t.path, t.code, deptColumn, ListConditionSql(c), names);
}

QString LabDeptMembersFromSql(
    const ListConditions &c, const QString &deptColumn, const QString &kind, const QString &joins)
{
    const TreeColumns t = treeColumns(deptColumn, kind);
    // One arg() call fills all markers in a single pass, so a percent sign inside the inserted
    // tree, condition or joins is not taken for a marker. The text begins and ends with a blank:
    // the caller puts the column list before it and may add an ORDER BY after it.
    return QStringLiteral(" FROM QG010MS MAI JOIN %1 LT ON LT.%2 = MAI.%3 LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = "
                          "MAI.WORK_AREA %7 WHERE %4 AND LT.%5 LIKE :pDEPT_PATH %6 ")
        .arg(treeOn(c, kind), t.code, deptColumn, ListConditionSql(c), t.path, QLatin1String(db::kLikeEscape), joins);
}

void BindDeptPath(db::Query &query, const QString &pathCode)
{
    query.bind(QStringLiteral("pDEPT_PATH"), db::likePrefix(pathCode));
}

QString LabAgeSql(const QString &residentExpr)
{
    // `residentExpr` is written into the text four times, so it must give the same value each
    // time. For 900515 with 7th digit '1' on 2024-03-10: 2024 - (1900 + 90) = 34, less 1 because
    // '0310' sorts before '0515', gives 33; from 15 May on it is 34.
    return QStringLiteral(
        "(CAST(SUBSTR(SYS_DATE(), 1, 4) AS INTEGER) - (CASE WHEN SUBSTR(%1, 7, 1) IN ('1', '2', '5', '6') THEN 1900 "
        "WHEN SUBSTR(%1, 7, 1) IN ('3', '4', '7', '8') THEN 2000 END + CAST(SUBSTR(%1, 1, 2) AS INTEGER)) - "
        "(CASE WHEN SUBSTR(SYS_DATE(), 6, 2) || SUBSTR(SYS_DATE(), 9, 2) < SUBSTR(%1, 3, 4) THEN 1 ELSE 0 END))")
        .arg(residentExpr);
}

} // namespace insa::labour
