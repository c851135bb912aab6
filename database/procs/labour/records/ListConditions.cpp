#include "database/procs/labour/records/ListConditions.h"

#include "database/procs/labour/records/LabourSql.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

namespace insa::labour {

QString ListConditionSql(const ListConditions &c)
{
    QString where;
    if (c.stan) {
        where = UnderContractSql(QStringLiteral("MAI"), QStringLiteral(":pEND_DATE"));
    } else if (c.basis == 0) {
        where = QStringLiteral("MAI.REQU_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
        if (c.contract == 1)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NOT NULL AND (MAI.LAB_END_DATE IS NULL OR "
                                    "MAI.LAB_END_DATE >= :pEND_DATE)");
        else if (c.contract == 2)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NULL");
    } else {
        where = QStringLiteral("MAI.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    }
    if (c.noInsurance)
        where += QStringLiteral(" AND MAI.INSU_ENTE_DATE IS NULL");
    if (c.noPledge)
        where += QStringLiteral(" AND MAI.PLED_PAPE_DATE IS NULL");
    if (c.noContractPaper)
        where += QStringLiteral(" AND MAI.CONT_PAPE_DATE IS NULL");
    if (!c.name.isEmpty()) {
        const QString like = QStringLiteral(" LIKE :pNAME ") + QLatin1String(db::kLikeEscape);
        where += QStringLiteral(" AND (MAI.LAB_K_NAME") + like + QStringLiteral(" OR FN_ZA010MS_04(MAI.RESI_NO)") + like
            + QStringLiteral(" OR D.AFF_DEPT_NAME") + like + u')';
    }
    return where;
}

void BindListConditions(db::Query &query, const ListConditions &c)
{
    for (const QString &param : query.paramNames()) {
        if (param == QLatin1String("PBGN_DATE"))
            query.bind(param, c.bgnDate);
        else if (param == QLatin1String("PEND_DATE"))
            query.bind(param, c.endDate);
        else if (param == QLatin1String("PNAME"))
            query.bind(param, db::likeContains(c.name));
    }
}

QString LabAgeSql(const QString &residentExpr)
{
    return QStringLiteral(
        "(CAST(SUBSTR(SYS_DATE(), 1, 4) AS INTEGER) - (CASE WHEN SUBSTR(%1, 7, 1) IN ('1', '2', '5', '6') THEN 1900 "
        "WHEN SUBSTR(%1, 7, 1) IN ('3', '4', '7', '8') THEN 2000 END + CAST(SUBSTR(%1, 1, 2) AS INTEGER)) - "
        "(CASE WHEN SUBSTR(SYS_DATE(), 6, 2) || SUBSTR(SYS_DATE(), 9, 2) < SUBSTR(%1, 3, 4) THEN 1 ELSE 0 END))")
        .arg(residentExpr);
}

} // namespace insa::labour
