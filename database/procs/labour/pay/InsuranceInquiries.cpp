/*
 * Builds the statements of three insurance inquiries: the labourers of a month, the records of one
 * person, and one person's months over two years. Each function returns the SQL text together with
 * its named bind values for the caller to run, so a placeholder added to a text needs its pair in
 * `params`. The two inquiries on a person search by INSA_PD_INDEX of the given number against
 * RESI_NO_PDX, not by the resident number column itself.
 */
#include "database/procs/labour/pay/InsuranceInquiries.h"

#include "database/procs/common/LabourSql.h"
#include "platform/db/Like.h"

namespace insa::labour::pay {

namespace {

// Only '0' means subject; every other value, NULL included, falls to the ELSE.
QString subjectName(const QString &flag)
{
    return QStringLiteral("(CASE WHEN %1 = '0' THEN '대상' ELSE '미대상' END)").arg(flag);
}

// The left join keeps a labourer whose code has no entry, with a NULL name. The same table is
// joined once per code, so each call needs an alias of its own. `head` is set between quotes as it
// stands and must be a fixed text.
QString codeNameJoin(const QString &alias, const QString &head, const QString &column)
{
    return QStringLiteral(" LEFT JOIN ZX010MS %1 ON %1.HEAD = '%2' AND %1.DETAIL = %3").arg(alias, head, column);
}

// Each part has its own COALESCE because on PostgreSQL a NULL operand would make the whole
// concatenation NULL. TRIM then removes the joining space when one part is missing.
QString readableAddress(const QString &alias)
{
    return QStringLiteral(
        "TRIM(COALESCE(FN_ZA010MS_04(%1.LAB_ADDR1), '') || ' ' || COALESCE(FN_ZA010MS_04(%1.LAB_ADDR2), "
        "''))")
        .arg(alias);
}

} // namespace

LabCostStatement insuranceSubjectsSql(const LabourMonth &month, const QString &name, LabCostSort sort)
{
    LabCostStatement s;
    // REPORT_KEY takes the first case that fits: '0' without an insurance entry date, '1' when the
    // contract has ended without a leaving date, '2' otherwise. Somebody lacking both dates whose
    // contract has ended is therefore '0'. The inner join on QA160MS drops labourers whose work
    // area has no department there. The W columns come from the join text of LabWageAsOfSQL, which
    // must stay in the statement as long as they are selected.
    s.sql
        = QStringLiteral(
              "SELECT D.AFF_DEPT_NAME, CL.DETAIL_NAME AS LAB_NAME, A.LAB_NO, A.LAB_K_NAME, %1 AS CONT_NAME, %2 AS "
              "SOC_ID, "
              "CASE A.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END AS LABSEX, A.LAB_BGN_DATE, A.INSU_ENTE_DATE, "
              "A.LAB_END_DATE, A.INSU_LEAV_DATE, W.DAY_COST, W.TIME_COST, SC.DETAIL_NAME AS LAB_SCH_NAME, "
              "%3 AS NPNS_YN_NAME, A.NPNS_AMT, %4 AS MEDI_YN_NAME, A.MEDI_AMT, %5 AS EINS_YN_NAME, A.EINS_AMT, "
              "TRIM(FN_ZA010MS_04(A.LAB_TEL)) AS LAB_TEL, TRIM(FN_ZA010MS_04(A.LAB_MOBI)) AS LAB_MOBI, "
              "SUBSTR(%6, 1, 10) || '**********************' AS LAB_ADDR, RC.DETAIL_NAME AS LAB_RET_NAME, A.INSU_REAS, "
              "CASE WHEN A.INSU_ENTE_DATE IS NULL THEN '0' WHEN A.LAB_END_DATE IS NOT NULL AND A.INSU_LEAV_DATE IS "
              "NULL "
              "THEN '1' ELSE '2' END AS REPORT_KEY "
              "FROM QG010MS A JOIN QA160MS D ON D.AFF_DEPT_CODE = A.WORK_AREA")
              .arg(ContNameSql(QStringLiteral("A.CONT_TYPE")), ResiNoShownSql(QStringLiteral("A.RESI_NO")),
                  subjectName(QStringLiteral("A.NPNS_YN")), subjectName(QStringLiteral("A.MEDI_YN")),
                  subjectName(QStringLiteral("A.EINS_YN")), readableAddress(QStringLiteral("A")))
        + codeNameJoin(QStringLiteral("CL"), QStringLiteral("Q051"), QStringLiteral("A.LAB_CLAS"))
        + codeNameJoin(QStringLiteral("SC"), QStringLiteral("Q028"), QStringLiteral("A.LAB_SCH_CODE"))
        + codeNameJoin(QStringLiteral("RC"), QStringLiteral("Q004"), QStringLiteral("A.LAB_RET_CODE"))
        + LabWageAsOfSQL(QStringLiteral("A.LAB_NO"), QStringLiteral(":pTO_DATE"))
        + QStringLiteral(" WHERE A.LAB_BGN_DATE IS NOT NULL AND A.LAB_BGN_DATE <= :pTO_DATE AND (A.LAB_END_DATE IS "
                         "NULL OR A.LAB_END_DATE >= :pFROM_DATE)");
    s.params << qMakePair(QStringLiteral("pTO_DATE"), QVariant(month.toDate))
             << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(month.fromDate));
    const QString typed = name.trimmed();
    // A blank name adds neither condition nor parameter. Otherwise one value serves both LIKEs, so
    // the text may be part of the number or of the name, and each LIKE needs the escape clause
    // that goes with the pattern.
    if (!typed.isEmpty()) {
        s.sql += QStringLiteral(" AND (A.LAB_NO LIKE :pNAME %1 OR A.LAB_K_NAME LIKE :pNAME %1)")
                     .arg(QLatin1String(db::kLikeEscape));
        s.params << qMakePair(QStringLiteral("pNAME"), QVariant(db::likeContains(typed)));
    }
    // The orders use REPORT_KEY, an output column, so the select list has to keep that name.
    // Sorting by department puts the labourers without an entry date first within each work area.
    switch (sort) {
    case LabCostSort::DeptAndNo:
        s.sql += QStringLiteral(" ORDER BY A.WORK_AREA, REPORT_KEY, A.LAB_NO");
        break;
    case LabCostSort::No:
        s.sql += QStringLiteral(" ORDER BY A.LAB_NO, REPORT_KEY");
        break;
    case LabCostSort::Name:
        s.sql += QStringLiteral(" ORDER BY A.LAB_K_NAME, A.LAB_NO, REPORT_KEY");
        break;
    }
    return s;
}

LabCostStatement insurancePersonSql(const QString &residentDigits)
{
    LabCostStatement s;
    // The department is joined from the left here, so a record with an unknown work area still
    // shows. A person can have several records; the greatest labourer number comes first.
    s.sql = QStringLiteral("SELECT A.LAB_NO, A.LAB_K_NAME, A.LAB_END_DATE, %1 AS CONT_NAME, D.AFF_DEPT_NAME, "
                           "%2 AS SOC_ID, A.LAB_BGN_DATE, A.INSU_IN_DATE, A.INSU_OUT_DATE, A.LAB_ZIP, %3 AS LAB_ADDR "
                           "FROM QG010MS A LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.WORK_AREA "
                           "WHERE A.RESI_NO_PDX = INSA_PD_INDEX(:pRESI_NO) ORDER BY A.LAB_NO DESC")
                .arg(ContNameSql(QStringLiteral("A.CONT_TYPE")), ResiNoShownSql(QStringLiteral("A.RESI_NO")),
                    readableAddress(QStringLiteral("A")));
    s.params << qMakePair(QStringLiteral("pRESI_NO"), QVariant(residentDigits));
    return s;
}

LabCostStatement insuranceMonthsSql(const QString &residentDigits, int year)
{
    // Twelve constant rows drive the statement, so each month appears even when nothing was paid.
    // The padding matters because the month is appended to a year: "3" must be "03" to make
    // "202503".
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("SELECT '%1' AS MON").arg(m, 2, 10, QLatin1Char('0'));
    // The person's pay results of the two years, per month, over every record of the person.
    const QString pay = QStringLiteral(
        "(SELECT P.OCCU_MONT, SUM(COALESCE(P.TOT_PAYM_AMOU, 0)) AS PAY, SUM(COALESCE(P.RETR_UNEM, 0)) + "
        "SUM(COALESCE(P.TAX_UNEM, 0)) AS UNEM, SUM(COALESCE(P.RETR_ANNU, 0)) + SUM(COALESCE(P.TAX_ANNU, 0)) AS ANNU, "
        "SUM(COALESCE(P.RETR_MEDI, 0)) + SUM(COALESCE(P.TAX_MEDI, 0)) AS MEDI FROM QG120MS P WHERE P.LAB_NO IN "
        "(SELECT L.LAB_NO FROM QG010MS L WHERE L.RESI_NO_PDX = INSA_PD_INDEX(:pRESI_NO)) AND P.OCCU_MONT >= :pFIRST "
        "AND "
        "P.OCCU_MONT <= :pLAST GROUP BY P.OCCU_MONT)");
    // `year` is the ending of a parameter name, not a year: "PREV" gives :pPREV and "CURR" gives
    // :pCURR. The table should hold one row per person and month, since a second one would repeat
    // that month's line in the result.
    auto notice = [](const QString &table, const QString &alias, const QString &year) {
        return QStringLiteral(
            " LEFT JOIN %1 %2 ON %2.RESI_NO_PDX = INSA_PD_INDEX(:pRESI_NO) AND %2.PAY_YM = :p%3 || M.MON")
            .arg(table, alias, year);
    };
    // Turns '202503' into '2025-03'.
    auto shown
        = [](const QString &month) { return QStringLiteral("SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2)").arg(month); };
    LabCostStatement s;
    // The pay subquery is set in twice, as PP and PC. It covers both years each time, and the join
    // on year plus month picks the right one. The left joins leave NULL where a month has no pay
    // or notice, and the COALESCEs show it as 0.
    s.sql
        = QStringLiteral(
              "SELECT M.MON, %1 AS PREV_PAY_YM, COALESCE(PP.PAY, 0) AS PREV_ALLW_TAX_TOT_AMT, COALESCE(PP.UNEM, 0) AS "
              "PREV_DEDU_A021_AMT, COALESCE(EP.EMPLOY_AMT, 0) AS PREV_EMPLOY_AMT, COALESCE(PP.ANNU, 0) AS "
              "PREV_DEDU_B02_AMT, "
              "COALESCE(RP.RETIRE_AMT, 0) AS PREV_RETIRE_AMT, COALESCE(PP.MEDI, 0) AS PREV_DEDU_B01_AMT, "
              "COALESCE(HP.HEALTH_AMT, 0) AS PREV_HEALTH_AMT, %2 AS CURR_PAY_YM, COALESCE(PC.PAY, 0) AS "
              "CURR_ALLW_TAX_TOT_AMT, COALESCE(PC.UNEM, 0) AS CURR_DEDU_A021_AMT, COALESCE(EC.EMPLOY_AMT, 0) AS "
              "CURR_EMPLOY_AMT, COALESCE(PC.ANNU, 0) AS CURR_DEDU_B02_AMT, COALESCE(RC.RETIRE_AMT, 0) AS "
              "CURR_RETIRE_AMT, "
              "COALESCE(PC.MEDI, 0) AS CURR_DEDU_B01_AMT, COALESCE(HC.HEALTH_AMT, 0) AS CURR_HEALTH_AMT FROM (%3) M "
              "LEFT JOIN %4 PP ON PP.OCCU_MONT = :pPREV || M.MON LEFT JOIN %4 PC ON PC.OCCU_MONT = :pCURR || M.MON")
              .arg(shown(QStringLiteral("PP.OCCU_MONT")), shown(QStringLiteral("COALESCE(PC.OCCU_MONT, HC.PAY_YM)")),
                  months.join(QStringLiteral(" UNION ALL ")), pay)
        + notice(QStringLiteral("QG180MS"), QStringLiteral("HP"), QStringLiteral("PREV"))
        + notice(QStringLiteral("QG190MS"), QStringLiteral("RP"), QStringLiteral("PREV"))
        + notice(QStringLiteral("QG210MS"), QStringLiteral("EP"), QStringLiteral("PREV"))
        + notice(QStringLiteral("QG180MS"), QStringLiteral("HC"), QStringLiteral("CURR"))
        + notice(QStringLiteral("QG190MS"), QStringLiteral("RC"), QStringLiteral("CURR"))
        + notice(QStringLiteral("QG210MS"), QStringLiteral("EC"), QStringLiteral("CURR"))
        + QStringLiteral(" ORDER BY M.MON");
    const QString prev = QString::number(year - 1);
    const QString curr = QString::number(year);
    // For 2025 the range runs from '202401' to '202512', so one pair of limits spans both years of
    // the pay subquery.
    s.params << qMakePair(QStringLiteral("pRESI_NO"), QVariant(residentDigits))
             << qMakePair(QStringLiteral("pFIRST"), QVariant(prev + QStringLiteral("01")))
             << qMakePair(QStringLiteral("pLAST"), QVariant(curr + QStringLiteral("12")))
             << qMakePair(QStringLiteral("pPREV"), QVariant(prev))
             << qMakePair(QStringLiteral("pCURR"), QVariant(curr));
    return s;
}

} // namespace insa::labour::pay
