/*
 * Fills a test database with one complete pay month whose figures are fixed, so that tests can
 * compare exact results. payMonth is the entry point: it loads the rates, closes the month before,
 * then adds three labourers with their days and extras, one statement at a time through payRun.
 * The rows are plain inserts into existing tables, so it is meant to be called once per fresh
 * database.
 */
#pragma once

// The pay month 2025-06 (2025-05-16 .. 2025-06-15) on LabourFixture's company, for the settlement
// and its screens:
// - the rate tables: insurance period 2025 (UNEM_RATE 0.9; grade 25 pension 225,000, health
//   177,250; grade 33 pension 297,000, health 233,970), income tax from 2024 (EXCE_DAIL 150,000,
//   RESD_RATE 10, lowest bands 6 and 55), the meal item B011 tax-free up to 200,000, the labour
//   pay figures, Monday-to-Sunday weeks from 2025-05-12 to 2025-06-15;
// - W1 16259001 (seasonal, wage 200,000 / 25,000): 18 days '0', 2 '4', 1 '2', 2 '1'; approved
//   overtime 10.0 extended and 4.0 night, an unapproved 3.0; 1.5 weekly-holiday days, the meal
//   100,000 from 202501, other deduction 20,000, salon 12,000;
// - W2 16259002 (contract 2025-05-16 .. 2025-06-10, wage 220,000 / 27,500, grades 33): 15 days
//   '0' and one item of 30,000 not returned;
// - W3 16259003 (W1's wage, ADD_AMOU_YN 'Y'): six days '0' in the week from 2025-05-19.
// The month before, 202505, is settled and closed for 16240001.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QVariantMap>

namespace insa::test {

// Binds by name, without the colon, so the order of the map does not matter and a name used twice
// in the statement, such as :pGRADE, is given once.
inline void payRun(db::Connection &c, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(c, sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

// Both grade tables keep their amount in a column called PENS_AMOU, but QH011MS holds the health
// figures and QH012MS the pension ones. A NULL TODA_DATE leaves a rate without an end.
inline void payRates(db::Connection &c)
{
    // The two parameter codes are deleted before they are inserted, so the values below are the
    // ones in force even if the database already had some.
    const char *sqls[] = {
        "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2025-01-01', NULL, 0.9)",
        "INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES "
        "('2025-01-01', 25, 5000000, 5999999, 177250), ('2025-01-01', 33, 6000000, 6999999, 233970)",
        "INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES "
        "('2025-01-01', 25, 5000000, 5999999, 225000), ('2025-01-01', 33, 6000000, 6999999, 297000)",
        "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2024-01-01', NULL, 150000, 10)",
        "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2024-01-01', 0, 14000000, 6), "
        "('2024-01-01', 14000000, 50000000, 15)",
        "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2024-01-01', 0, 1300000, 55), "
        "('2024-01-01', 1300000, 99999999, 30)",
        "DELETE FROM QH027MS WHERE PARM_CODE IN ('SMALL_TAX', 'LAB_PREM')",
        "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES "
        "('2020-01-01', 'SMALL_TAX', 1, 1000, NULL), ('2018-03-20', 'LAB_PREM', 1, NULL, 150), "
        "('2018-03-20', 'LAB_PREM', 2, NULL, 50), ('2018-03-20', 'LAB_PREM', 3, NULL, 50)",
        "INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN, ALLW_FTAX_LIMIT) VALUES ('B011', '식대', 'Y', "
        "200000)",
    };
    // The statements contain Korean text, so they are read as UTF-8.
    for (const char *sql : sqls)
        payRun(c, QString::fromUtf8(sql));
    // Writes five weeks, the Mondays 12, 19 and 26 May and 2 and 9 June. The first begins before
    // the pay month because 16 May is a Friday; the last ends on 15 June, the month's final day.
    // The key is the Monday itself, such as 20250519.
    for (QDate monday(2025, 5, 12); monday <= QDate(2025, 6, 9); monday = monday.addDays(7))
        payRun(c,
            QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES (:pN, :pF, :pT)"),
            { { "pN", monday.toString(QStringLiteral("yyyyMMdd")) }, { "pF", monday.toString(Qt::ISODate) },
                { "pT", monday.addDays(6).toString(Qt::ISODate) } });
}

// A labourer of the month with his wage row of 2025-01-01 (all insurances deducted).
inline void payLabourer(db::Connection &c, const QString &no, const QString &name, const QString &contType,
    const QString &bgn, const QString &end, qint64 day, qint64 hour, const QString &grade, const QString &addAmou)
{
    // The '0' in the three insurance columns means deducted. An empty `end` stands for a contract
    // without an end date.
    payRun(c,
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, LAB_BGN_DATE, LAB_END_DATE, DEPT_CODE, "
                       "WORK_AREA, LAB_CLAS, MEDI_YN, NPNS_YN, EINS_YN) VALUES (:pNO, :pNAME, :pCONT, :pBGN, :pEND, "
                       "'3300', '3300', '01', '0', '0', '0')"),
        { { "pNO", no }, { "pNAME", name }, { "pCONT", contType }, { "pBGN", bgn }, { "pEND", end } });
    // ISO dates sort as text, so std::min picks the earlier one: a contract from 2025-05-16 gets
    // its wage row on 2025-01-01, and one begun earlier gets it on its own first day. The wage is
    // thus in force from the start of the contract. One grade serves both pension and health.
    payRun(c,
        QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ANNU_GRAD, MEDI_GRAD, "
                       "AFF_DEPT, ACCT_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES (:pNO, :pSTAN, :pDAY, "
                       ":pHOUR, '0', :pGRADE, :pGRADE, '3300', '3300', :pADD, 'N', 'N')"),
        { { "pNO", no }, { "pSTAN", std::min(bgn, QStringLiteral("2025-01-01")) }, { "pDAY", day }, { "pHOUR", hour },
            { "pGRADE", grade }, { "pADD", addAmou } });
}

// Days of one kind from `first` on.
inline void payDays(db::Connection &c, const QString &no, QDate first, int count, const QString &kind)
{
    // Counts calendar days without skipping weekends, so callers must choose start dates that do
    // not run into an earlier block.
    for (int i = 0; i < count; ++i)
        payRun(c, QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES (:pNO, :pDATE, :pKIND)"),
            { { "pNO", no }, { "pDATE", first.addDays(i).toString(Qt::ISODate) }, { "pKIND", kind } });
}

inline void payMonth(db::Connection &c)
{
    payRates(c);
    // The month before is closed.
    payRun(
        c, QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202505', '16240001', 'Y')"));

    payLabourer(c, QStringLiteral("16259001"), QStringLiteral("가정산"), QStringLiteral("1"),
        QStringLiteral("2025-01-01"), QString(), 200000, 25000, QStringLiteral("25"), QStringLiteral("N"));
    const QString w1 = QStringLiteral("16259001");
    // The four blocks join without a gap: 18 days reach 2 June, then 3 and 4 June, 5 June, and 6
    // and 7 June, 23 days in total. Lengthening one block means moving those after it.
    payDays(c, w1, QDate(2025, 5, 16), 18, QStringLiteral("0"));
    payDays(c, w1, QDate(2025, 6, 3), 2, QStringLiteral("4"));
    payDays(c, w1, QDate(2025, 6, 5), 1, QStringLiteral("2"));
    payDays(c, w1, QDate(2025, 6, 6), 2, QStringLiteral("1"));
    // Written as date:extended:night:approved. The approved rows add up to 5.0 + 5.0 = 10.0
    // extended and 1.0 + 3.0 = 4.0 night; the 'N' row would make it 13.0 if it were counted by
    // mistake.
    const char *overtime[] = { "2025-05-16:5.0:1.0:Y", "2025-05-17:5.0:3.0:Y", "2025-05-19:3.0:0:N" };
    for (const char *o : overtime) {
        const QStringList p = QString::fromLatin1(o).split(u':');
        payRun(c,
            QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT, AFF_APPR_YN) VALUES (:pD, "
                           ":pNO, :pE, :pN, :pA)"),
            { { "pD", p[0] }, { "pNO", w1 }, { "pE", p[1].toDouble() }, { "pN", p[2].toDouble() }, { "pA", p[3] } });
    }
    payRun(c, QStringLiteral("INSERT INTO QG122DT (OCCU_MONT, LAB_NO, DAY_HOLI_CNT) VALUES ('202506', :pNO, 1.5)"),
        { { "pNO", w1 } });
    // No end month is given, so the range from 202501 is still running in 202506.
    payRun(c,
        QStringLiteral("INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_AMOU) VALUES (:pNO, 'B011', "
                       "'202501', 100000)"),
        { { "pNO", w1 } });
    payRun(c, QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, DEDU_AMOU) VALUES ('202506', :pNO, 20000)"),
        { { "pNO", w1 } });
    payRun(c, QStringLiteral("INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202506', :pNO, 12000)"),
        { { "pNO", w1 } });

    // The contract ends on 10 June, inside the pay month, which makes this the case of somebody
    // leaving. His 15 days run from 16 to 30 May.
    payLabourer(c, QStringLiteral("16259002"), QStringLiteral("나퇴직"), QStringLiteral("0"),
        QStringLiteral("2025-05-16"), QStringLiteral("2025-06-10"), 220000, 27500, QStringLiteral("33"),
        QStringLiteral("N"));
    payDays(c, QStringLiteral("16259002"), QDate(2025, 5, 16), 15, QStringLiteral("0"));
    // One item was handed out and none returned, so 1 x 30,000 is still outstanding.
    payRun(c,
        QStringLiteral("INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT, RETU_CNT) VALUES "
                       "('16259002', '01', 30000, '2025-05-16', 1, 0)"));

    // Wage and grade equal those of the first labourer; the last argument 'Y' sets him apart, so a
    // test can look at that flag.
    payLabourer(c, QStringLiteral("16259003"), QStringLiteral("다가산"), QStringLiteral("1"),
        QStringLiteral("2025-01-01"), QString(), 200000, 25000, QStringLiteral("25"), QStringLiteral("Y"));
    // Monday 19 to Saturday 24 May, six days inside the single week 20250519.
    payDays(c, QStringLiteral("16259003"), QDate(2025, 5, 19), 6, QStringLiteral("0"));
}

} // namespace insa::test
