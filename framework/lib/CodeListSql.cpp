/*
 * Builds SQL text for code lists and the dated department tree; nothing is run here. The two code
 * list functions share codeList() and differ only in the search condition on DETAIL. Values that
 * go into the text pass through isCode, identifier, quote or dateLiteral first, while the searched
 * code stays a bound parameter.
 */
#include "framework/lib/CodeListSql.h"

#include "framework/lib/SqlArg.h"

#include <stdexcept>

using namespace insa::sqltext;

namespace {

QString codeList(const QString &head, const QString &codeAlias, const QString &nameAlias, bool like)
{
    if (!isCode(head))
        throw std::invalid_argument("not a common-code group: " + head.toStdString());
    // Aliases stand unquoted in the statement, so they go through identifier() rather than
    // quote().
    const QString code = identifier(codeAlias.isEmpty() ? QStringLiteral("CODE_NO") : codeAlias);
    const QString name = identifier(nameAlias.isEmpty() ? QStringLiteral("CODE_NAME") : nameAlias);
    QString sql = QStringLiteral("SELECT *\n"
                                 "  FROM (SELECT DETAIL %1,\n"
                                 "               DETAIL_NAME %2,\n"
                                 "               TO_NUM(ITEM15) SORT_ORD\n"
                                 "          FROM ZX010MS\n"
                                 "         WHERE HEAD = %3\n"
                                 "           AND COALESCE(TRIM(DETAIL), '') <> ''\n")
                      .arg(code, name, quote(head));
    // An empty or null parameter makes the pattern '%%', which matches every code. A caller
    // searching for a literal "10%" has to bind "10!%".
    if (like)
        // The look-up escapes the typed code's % and _ with '!'.
        sql += QStringLiteral(
            "           AND DETAIL LIKE '%' || COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') || '%' ESCAPE '!'\n");
    // The sort runs outside the inner select because PostgreSQL does not accept a column alias
    // inside an ORDER BY expression. The CASE puts codes without a number last on either database,
    // whatever its own order of nulls.
    sql += QStringLiteral("       ) A\n"
                          " ORDER BY CASE WHEN SORT_ORD IS NULL THEN 1 ELSE 0 END, SORT_ORD, %1")
               .arg(code);
    return sql;
}

} // namespace

QString GetCodeListSql(const QString &head, const QString &codeAlias, const QString &nameAlias)
{
    return codeList(head, codeAlias, nameAlias, false);
}

QString GetCodeListLikeSql(const QString &head, const QString &codeAlias, const QString &nameAlias)
{
    return codeList(head, codeAlias, nameAlias, true);
}

QString GetDeptTreeSql(const QString &baseDate, const QString &kind)
{
    const bool affiliation = kind == u"N";
    // The window uses the same order as the final ORDER BY, and the conditions below apply before
    // the numbering. The numbers therefore follow the row order without gaps even when departments
    // or versions are filtered out.
    QString sql = QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY BGN_DATE, SORT_ORD) - 1 ROWCNT,\n"
                                 "       LVL,\n");
    if (affiliation) {
        sql += QStringLiteral(
            "       DEPT_CODE AFF_CODE,\n"
            "       DEPT_NAME AFF_NAME,\n"
            "       MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, SORT_ORD, R_NAME2, L_NAME,\n"
            "       R_NAME AFFR_NAME,\n"
            "       R_CODE AFFR_CODE,\n"
            "       SUBSTR(R_CODE, 1, 20) R_TEAM_CODE,\n"
            "       SUBSTR(R_CODE, 1, 16) R_SECT_CODE,\n");
    } else {
        sql += QStringLiteral("       DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,\n"
                              "       SORT_ORD, L_NAME, R_NAME, R_CODE,\n"
                              "       SUBSTR(R_CODE, 1, 20) R_TEAM_CODE,\n");
    }
    sql += QStringLiteral("       BGN_DATE, END_DATE\n"
                          "  FROM QA160MS_DATE\n"
                          " WHERE 1 = 1\n");
    if (affiliation)
        sql += QStringLiteral("   AND DEPT_AFF_YN = 'Y'\n");
    // A blank date adds no condition, so all versions come back. Both ends of a version's period
    // count as valid days.
    if (!baseDate.trimmed().isEmpty()) {
        const QString d = dateLiteral(baseDate);
        sql += QStringLiteral("   AND %1 BETWEEN BGN_DATE AND END_DATE\n").arg(d);
    }
    sql += QStringLiteral(" ORDER BY BGN_DATE, SORT_ORD");
    return sql;
}
