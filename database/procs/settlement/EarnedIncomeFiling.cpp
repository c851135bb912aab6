/*
 * Reads the computed settlements of a year, writes them as the earned-income file and marks them
 * as filed. Two tables drive it: one gives the amount fields of record C in layout order, the
 * other the SQL of columns that are not taken as stored. The select list is built from both, each
 * row keeps its amounts under the column names, and the record functions look them up by those
 * names. The writer puts A and B first, then for each employee a C and the detail records that
 * apply. Cancelling the mark and copying dependant counts to the pay table are separate
 * transactions.
 */
#include "database/procs/settlement/EarnedIncomeFiling.h"

#include "database/procs/settlement/EarnedIncomeRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

const QString kEarnedIncomeDataCode = QStringLiteral("20");

// The amount part of record C (fields 26 to 207), in layout order: the column of the employee
// row and the width; a column "0" is a field of zeros, two columns joined by "+" their sum, and
// a column ending in "+" its value with a negative one written as 0.
struct AmountField
{
    // The name is looked up in the row's amounts, so it has to be a column that amountColumns()
    // selects, or REAL_RATE.
    const char *column;
    int width;
    // Number of consecutive fields that get the same value: { "0", 11, 6 } fills fields 29 to 34.
    int repeat = 1;
};

// The position in this table is the position in the record, so an entry added, dropped or widened
// shifts everything after it. The widths times their repeats add up to 1737 bytes; with 185 for
// fields 1 to 25 and the closing filler of 88, record C comes to 2010, the same as record B.
constexpr AmountField kAmountFields[] = {
    { "YCAL_WKIN_0_SAL_AMT", 11 }, // 26
    { "YCAL_WKIN_0_BON1_AMT", 11 },
    { "YCAL_WKIN_0_BON2_AMT", 11 },
    { "0", 11, 6 }, // 29-34
    { "YCAL_WKIN_0_TOT_AMT", 11 },
    { "0", 10, 18 }, // 36-53
    { "YCAL_FTAX_FORG_AMT", 10 },
    { "YCAL_FTAX_NIGHT_AMT", 10 },
    { "0", 10, 23 }, // 56-78
    { "YCAL_FTAX_TOT_AMT", 10 },
    { "0", 10, 2 }, // 80-81
    { "YCAL_INCM_TOT_AMT", 11 },
    { "YCAL_INCM_DAMT", 10 },
    { "YCAL_INCM_AMT", 11 },
    { "YCAL_HM1D_SELF_DAMT", 8 }, // 85
    { "YCAL_HM1D_MATE_DAMT", 8 },
    { "YCAL_HM1D_FAM_CNT", 2 },
    { "YCAL_HM1D_FAM_DAMT", 8 },
    { "YCAL_HM2D_OLD_CNT", 2 },
    { "YCAL_HM2D_OLD_DAMT", 8 }, // 90
    { "YCAL_HM2D_OBS_CNT", 2 },
    { "YCAL_HM2D_OBS_DAMT", 8 },
    { "YCAL_HM2D_WOMN_DAMT", 8 },
    { "YCAL_HM2D_ONE_DAMT", 10 },
    { "YCAL_PENS_DAMT+", 10, 2 }, // 95-96
    { "0", 10, 8 }, // 97-104
    { "YCAL_SPCD_1_HINS_AMT", 10, 2 }, // 105-106
    { "YCAL_SPCD_1_EINS_AMT", 10, 2 }, // 107-108
    { "YCAL_SPCD_4_2_DAMT", 8 },
    { "YCAL_SPCD_4_2_2_DAMT", 8 }, // 110
    { "YCAL_SPCD_4_3_1_DAMT", 8 },
    { "YCAL_SPCD_4_3_2_DAMT", 8 },
    { "YCAL_SPCD_4_3_3_DAMT", 8 },
    { "YCAL_SPCD_4_3_4_DAMT", 8 },
    { "YCAL_SPCD_4_3_5_DAMT", 8 }, // 115
    { "YCAL_SPCD_4_15_1_I_REFN_DAMT", 8 },
    { "YCAL_SPCD_4_15_2_I_REFN_DAMT", 8 },
    { "YCAL_SPCD_4_15_3_I_REFN_DAMT", 8 },
    { "YCAL_SPCD_4_15_4_I_REFN_DAMT", 8 },
    { "0", 11, 2 }, // 120-121
    { "YCAL_SPCD_TOT_AMT", 11 },
    { "YCAL_RSLT_INCM_AMT", 11 },
    { "YCAL_NTXD_1_DAMT", 8 },
    { "YCAL_NTXD_7_DAMT", 10 }, // 125
    { "YCAL_SPCD_4_1_2_DAMT", 10 },
    { "YCAL_SPCD_4_1_1_DAMT", 10 },
    { "YCAL_SPCD_4_1_3_DAMT", 10 },
    { "YCAL_NTXD_3_DAMT", 10 },
    { "YCAL_NTXD_4_DAMT", 8 }, // 130
    { "YCAL_NTXD_5_DAMT", 10 },
    { "0", 10 },
    { "YCAL_NTXD_10_DAMT", 10 },
    { "YCAL_NTXD_11_DAMT", 10 },
    { "0", 10 }, // 135
    { "YCAL_NTXD_TOT_AMT", 11 },
    { "YCAL_TOT_LIM_AMT", 11 },
    { "YCAL_INCM_TAX_STND_AMT", 11 },
    { "YCAL_TAX_AMT", 11 },
    { "YCAL_TAXR_1_DAMT", 10 }, // 140
    { "YCAL_TAXR_2_DAMT", 10 },
    { "0", 10, 3 }, // 142-144
    { "YCAL_TAXR_TOT_AMT", 10 },
    { "YCAL_TAXD_1_DAMT", 10 },
    { "YCAL_SPCD_6_DAMT", 10 },
    { "YCAL_TAXD_21_REAR_CNT", 2 },
    { "YCAL_TAXD_6_DAMT", 10 },
    { "YCAL_TAXD_22_FAM_BON_CNT", 2 }, // 150
    { "YCAL_TAXD_22_FAM_BON_DAMT", 10 },
    { "0", 10, 2 }, // 152-153
    { "YCAL_TAXD_11_RETI_DAMT", 10 },
    { "YCAL_TAXD_11_RETI_LDAMT", 10 }, // 155
    { "YCAL_TAXD_11_PRAS_DAMT", 10 },
    { "YCAL_TAXD_11_PRAS_LDAMT", 10 },
    { "YCAL_TAXD_11_ISA_DAMT", 10 },
    { "YCAL_TAXD_11_ISA_LDAMT", 10 },
    { "YCAL_SPCD_1_GINS_DAMT", 10 }, // 160
    { "YCAL_TAXD_12_GINS_DAMT", 10 },
    { "YCAL_SPCD_1_GINS_OBS_DAMT", 10 },
    { "YCAL_TAXD_12_GINS_OBS_DAMT", 10 },
    { "YCAL_SPCD_2_DAMT", 10 },
    { "YCAL_TAXD_13_MEDI_LDAMT+YCAL_TAXD_13_MEDI_OBS_LDAMT", 10 }, // 165
    { "YCAL_TAXD_14_EDUC_DAMT", 10 },
    { "YCAL_TAXD_14_EDUC_LDAMT", 10 },
    { "YCAL_SPCD_5_POLI_AMT", 10 },
    { "YCAL_SPCD_5_POLI_DAMT", 10 },
    { "YCAL_TAXD_16_1_DTRG_AMT", 11 }, // 170
    { "YCAL_TAXD_16_1_DAMT", 10 },
    { "YCAL_SPCD_5_TOWN_AMT", 11 },
    { "YCAL_SPCD_5_TOWN_DAMT", 10 },
    { "YCAL_TAXD_16_7_DTRG_AMT", 11 },
    { "YCAL_TAXD_16_7_DAMT", 10 }, // 175
    { "YCAL_TAXD_16_2_DTRG_AMT", 11 },
    { "YCAL_TAXD_16_2_DAMT", 10 },
    { "YCAL_TAXD_16_4_DTRG_AMT", 11 },
    { "YCAL_TAXD_16_4_DAMT", 10 },
    { "YCAL_TAXD_16_6_DTRG_AMT", 11 }, // 180
    { "YCAL_TAXD_16_6_DAMT", 10 },
    { "YCAL_TAXD_16_5_DTRG_AMT", 11 },
    { "YCAL_TAXD_16_5_DAMT", 10 },
    { "YCAL_SPCD_TAXD_DAMT", 10 },
    { "YCAL_STND_DTAX", 10 }, // 185
    { "YCAL_TAXD_2_DAMT", 10 },
    { "YCAL_TAXD_3_DAMT", 10 },
    { "YCAL_TAXD_5_DAMT", 10 },
    { "YCAL_TAXD_17_MONT_AMT", 10 },
    { "YCAL_TAXD_17_MONT_DTRG_AMT", 8 }, // 190
    { "YCAL_TAXD_TOT_AMT", 10 },
    { "YCAL_TAX_CALC_INCM_AMT", 11 },
    { "YCAL_TAX_CALC_RESD_AMT", 10 },
    { "YCAL_TAX_CALC_SPC_AMT", 10 },
    { "REAL_RATE", 3 }, // 195
    { "YCAL_TAX_PAYM_0_INCM_AMT", 11 },
    { "YCAL_TAX_PAYM_0_RESD_AMT", 10 },
    { "YCAL_TAX_PAYM_0_SPC_AMT", 10 },
    { "0", 11 },
    { "0", 10, 2 }, // 200-201
    { "YCAL_TAX_RSLT_INCM_SIGN", 1 },
    { "YCAL_TAX_RSLT_INCM_AMT", 11 },
    { "YCAL_TAX_RSLT_RESD_SIGN", 1 },
    { "YCAL_TAX_RSLT_RESD_AMT", 10 }, // 205
    { "YCAL_TAX_RSLT_SPC_SIGN", 1 },
    { "YCAL_TAX_RSLT_SPC_AMT", 10 },
};

// The employee row's derived columns, each under the name the records read.
struct DerivedColumn
{
    // May equal the name of a stored column, in which case the expression takes its place and
    // row.amount() gives the derived value.
    const char *column;
    const char *expression;
};

// A donation kept to 100,000 when it reaches it, and given only with a deduction.
#define INSA_CAPPED_DONATION(AMT, DAMT)                                                                                \
    "CASE WHEN COALESCE(A." DAMT ", 0) = 0 THEN 0 WHEN A." AMT " >= 100000 THEN 100000 ELSE A." AMT " END"
// A result's sign ('0' owed, '1' refunded or nothing) and its absolute value.
#define INSA_RESULT_SIGN(AMT) "CASE WHEN A." AMT " > 0 THEN 0 ELSE 1 END"
// Used in pairs with the sign on the same column: 5000 gives sign 0 and 5000, -5000 gives sign 1
// and 5000, and 0 gives sign 1 and 0.
#define INSA_RESULT_ABS(AMT) "CASE WHEN A." AMT " < 0 THEN -A." AMT " ELSE A." AMT " END"
// The prefixes A, SUB, FAM, ANNU, HOUS and PROV are the table aliases of the query in
// earnedIncomeRows, so the two must change together. The counts from the joined subqueries need
// COALESCE because an employee without detail rows has no match there and would get NULL. As an
// example of the donation cap, 150,000 with a deduction becomes 100,000, 80,000 stays as it is,
// and either becomes 0 when the deduction is 0 or NULL.
constexpr DerivedColumn kDerivedColumns[] = {
    { "YCAL_FTAX_TOT_AMT", "COALESCE(A.YCAL_FTAX_FORG_AMT, 0) + COALESCE(A.YCAL_FTAX_NIGHT_AMT, 0)" },
    { "YCAL_HM1D_FAM_CNT",
        "COALESCE(A.YCAL_HM1D_FAM_20_CNT, 0) + COALESCE(A.YCAL_HM1D_FAM_60_CNT, 0) + "
        "COALESCE(A.YCAL_HM1D_FAM_YO_CNT, 0)" },
    { "YCAL_HM2D_OLD_CNT", "COALESCE(A.YCAL_HM2D_OLD_CNT, 0) + COALESCE(A.YCAL_HM2D_OLD70_CNT, 0)" },
    { "YCAL_SPCD_1_HINS_AMT", "CASE WHEN A.YCAL_STND_DTAX > 0 THEN 0 ELSE A.YCAL_SPCD_1_HINS_AMT END" },
    { "YCAL_SPCD_1_EINS_AMT", "CASE WHEN A.YCAL_STND_DTAX > 0 THEN 0 ELSE A.YCAL_SPCD_1_EINS_AMT END" },
    { "YCAL_SPCD_2_DAMT", "COALESCE(A.YCAL_SPCD_2_DAMT, 0) - COALESCE(A.YCAL_SPCD_2_OBS_DAMT, 0)" },
    { "YCAL_SPCD_5_POLI_AMT", INSA_CAPPED_DONATION("YCAL_SPCD_5_POLI_AMT", "YCAL_SPCD_5_POLI_DAMT") },
    { "YCAL_SPCD_5_TOWN_AMT", INSA_CAPPED_DONATION("YCAL_SPCD_5_TOWN_AMT", "YCAL_SPCD_5_TOWN_DAMT") },
    { "YCAL_TAXD_16_1_DTRG_AMT",
        "CASE WHEN COALESCE(A.YCAL_TAXD_16_1_DAMT, 0) = 0 THEN 0 ELSE A.YCAL_TAXD_16_1_DTRG_AMT END" },
    { "YCAL_SPCD_TAXD_DAMT",
        "COALESCE(A.YCAL_TAXD_12_GINS_TOT_DAMT, 0) + COALESCE(A.YCAL_TAXD_14_EDUC_LDAMT, 0) + "
        "COALESCE(A.YCAL_TAXD_13_MEDI_LDAMT, 0) + COALESCE(A.YCAL_TAXD_13_MEDI_OBS_LDAMT, 0) + "
        "COALESCE(A.YCAL_SPCD_5_POLI_DAMT, 0) + COALESCE(A.YCAL_SPCD_5_TOWN_DAMT, 0) + "
        "COALESCE(A.YCAL_TAXD_16_7_DAMT, 0) + COALESCE(A.YCAL_TAXD_16_1_DAMT, 0) + "
        "COALESCE(A.YCAL_TAXD_16_2_DAMT, 0) + COALESCE(A.YCAL_TAXD_16_5_DAMT, 0) + "
        "COALESCE(A.YCAL_TAXD_16_6_DAMT, 0)" },
    { "YCAL_TAXD_21_REAR_CNT", "COALESCE(FAM.REAR_CNT, 0)" },
    { "YCAL_TAX_RSLT_INCM_SIGN", INSA_RESULT_SIGN("YCAL_TAX_RSLT_INCM_AMT") },
    { "YCAL_TAX_RSLT_INCM_AMT", INSA_RESULT_ABS("YCAL_TAX_RSLT_INCM_AMT") },
    { "YCAL_TAX_RSLT_RESD_SIGN", INSA_RESULT_SIGN("YCAL_TAX_RSLT_RESD_AMT") },
    { "YCAL_TAX_RSLT_RESD_AMT", INSA_RESULT_ABS("YCAL_TAX_RSLT_RESD_AMT") },
    { "YCAL_TAX_RSLT_SPC_SIGN", INSA_RESULT_SIGN("YCAL_TAX_RSLT_SPC_AMT") },
    { "YCAL_TAX_RSLT_SPC_AMT", INSA_RESULT_ABS("YCAL_TAX_RSLT_SPC_AMT") },
    { "YCAL_SUB_CNT", "COALESCE(SUB.SUB_CNT, 0)" },
    { "YCAL_FAM_CNT", "COALESCE(FAM.FAM_CNT, 0)" },
    { "YCAL_ANNU_CNT", "COALESCE(ANNU.ANNU_CNT, 0)" },
    { "YCAL_HOUS_CNT", "COALESCE(HOUS.HOUS_CNT, 0)" },
    // What decides the E and G records: the highest dependant number from 1 to 9, and the
    // contracts numbered 1 and 2.
    { "YCAL_FAM_LAST_NO", "COALESCE(FAM.FAM_LAST_NO, 0)" },
    { "YCAL_HOUS_FILE_CNT", "COALESCE(HOUS.HOUS_FILE_CNT, 0)" },
    { "YCAL_PROV_CNT", "COALESCE(PROV.PROV_CNT, 0)" },
    { "YCAL_THIS_PROV_CNT", "COALESCE(PROV.THIS_PROV_CNT, 0)" },
};

#undef INSA_CAPPED_DONATION
#undef INSA_RESULT_SIGN
#undef INSA_RESULT_ABS

// Stored amounts the list and the rules read besides the record's fields.
constexpr const char *kOtherAmounts[]
    = { "YCAL_TAX_CALC_AMT", "YCAL_HM1D_FAM_20_CNT", "YCAL_HM1D_FAM_60_CNT", "YCAL_HM1D_FAM_YO_CNT" };

// The select list of the amounts: every column of record C, derived or stored, once; the
// columns of a sum and REAL_RATE (computed from the row) are read on their own.
const QStringList &amountColumns()
{
    // Built once, on the first call. The order is that of first appearance and stays fixed, which
    // earnedIncomeRows needs to match names with result positions.
    static const QStringList columns = [] {
        QStringList out;
        auto add = [&](const QString &column) {
            // "0" and REAL_RATE are no columns of the query. A name met a second time is skipped,
            // as many derived columns are also fields of record C and would otherwise be selected
            // twice.
            if (column != u"0" && column != u"REAL_RATE" && !out.contains(column))
                out << column;
        };
        // Skipping empty parts lets the one split serve both forms: "X+Y" gives X and Y, and "X+"
        // gives just X.
        for (const AmountField &f : kAmountFields)
            for (const QString &part : QString::fromLatin1(f.column).split(u'+', Qt::SkipEmptyParts))
                add(part);
        for (const DerivedColumn &d : kDerivedColumns)
            add(QString::fromLatin1(d.column));
        for (const char *column : kOtherAmounts)
            add(QString::fromLatin1(column));
        return out;
    }();
    return columns;
}

// A derived column is selected as its expression and any other as the stored column of QE020MS. So
// YCAL_FAM_CNT becomes "COALESCE(FAM.FAM_CNT, 0) YCAL_FAM_CNT", and YCAL_TAX_AMT becomes
// "A.YCAL_TAX_AMT YCAL_TAX_AMT". The alias repeats the plain name, since the rows are read back by
// it.
QString amountSelectList()
{
    QHash<QString, QString> derived;
    for (const DerivedColumn &d : kDerivedColumns)
        derived.insert(QString::fromLatin1(d.column), QString::fromLatin1(d.expression));
    QStringList out;
    for (const QString &column : amountColumns())
        out << derived.value(column, QStringLiteral("A.") + column) + u' ' + column;
    return out.join(QStringLiteral(",\n "));
}

// Turns a table entry into the number to write, following the three forms described at
// AmountField.
qint64 fieldValue(const EarnedIncomeRow &row, const AmountField &field)
{
    const QString column = QString::fromLatin1(field.column);
    // Tested before the split, because a trailing "+" would there yield an empty second name. A
    // stored -300 is written as 0 and 300 stays 300.
    if (column.endsWith(u'+'))
        return std::max<qint64>(row.amount(column.chopped(1)), 0);
    qint64 sum = 0;
    // A single name runs through the same loop as a sum of one part.
    for (const QString &part : column.split(u'+'))
        sum += part == u"0" ? 0 : row.amount(part);
    return sum;
}

} // namespace

// The tax as a share of the income in thousandths, rounded to a whole number: 1,234,000 of
// 50,000,000 is 24.68 and gives 25. It fills the three-digit REAL_RATE field.
qint64 realRate(qint64 taxCalcAmt, qint64 incmTotAmt)
{
    // Also keeps a zero income out of the division below.
    if (taxCalcAmt == 0 || incmTotAmt == 0)
        return 0;
    return (Decimal::fromInt64(taxCalcAmt) * Decimal::fromInt64(1000) / Decimal::fromInt64(incmTotAmt))
        .rounded(0)
        .toInt64();
}

// `employeeColumns` is SQL text placed at the head of the select list, directly before
// B.EMP_RESIDENT_YN, so it has to end with a comma. It must supply the columns read below that the
// query does not name itself: EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_CNTRY_IO_TYPE and the four ANN_
// names. It can use the aliases A and B.
QVector<EarnedIncomeRow> earnedIncomeRows(
    db::Connection &connection, const QString &year, const QString &employeeColumns)
{
    // Each detail table is reduced to one row per employee before the join; joined directly,
    // several dependants and several contracts would multiply the settlement row. Dependants
    // numbered 1, 2 and 5 give FAM_CNT 3 but FAM_LAST_NO 5, and contracts 1 and 2 give HOUS_CNT 1
    // but HOUS_FILE_CNT 2. EMP_NO closes the ORDER BY, so rows with equal number and name still
    // have a definite order, and with it a definite serial in the file. Both parts go in through
    // one arg() call, which does not search the inserted text for placeholders.
    db::Query q(connection,
        QStringLiteral("SELECT %1\n"
                       " B.EMP_RESIDENT_YN, B.EMP_CNTRY_CODE,\n"
                       " (SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Z0001' AND Z.DETAIL = B.EMP_CNTRY_CODE) "
                       "EMP_CNTRY_NAME,\n"
                       " A.YCAL_TYPE, A.YCAL_CALC_YN, A.YCAL_CLOSE_YN, A.YCAL_MNG_NO, A.YCAL_BGN_DATE, "
                       "A.YCAL_END_DATE,\n"
                       " CASE WHEN A.YCAL_HM1D_HOUSE_YN = 'Y' THEN '1' ELSE '2' END YCAL_HM1D_HOUSE_NAME,\n"
                       " A.YCAL_HM1D_MATE_YN, A.YCAL_HM2D_WOMN_YN,\n"
                       " %2\n"
                       "FROM QE020MS A\n"
                       "JOIN QA010MS B ON B.EMP_NO = A.EMP_NO\n"
                       // The counts of the employee's detail rows, each table grouped once.
                       "LEFT JOIN (SELECT EMP_NO, COUNT(*) SUB_CNT FROM QE022DT WHERE YCAL_YEAR = :pYCAL_YEAR AND "
                       "YCAL_SEQ_NO < 20 GROUP BY EMP_NO) SUB ON SUB.EMP_NO = A.EMP_NO\n"
                       "LEFT JOIN (SELECT EMP_NO, SUM(CASE WHEN YCAL_SEQ_NO < 9 THEN 1 ELSE 0 END) FAM_CNT,\n"
                       " SUM(CASE WHEN YCAL_CHID = '1' THEN 1 ELSE 0 END) REAR_CNT,\n"
                       " MAX(CASE WHEN YCAL_SEQ_NO BETWEEN 1 AND 9 THEN YCAL_SEQ_NO ELSE 0 END) FAM_LAST_NO\n"
                       " FROM QE023DT WHERE YCAL_YEAR = :pYCAL_YEAR GROUP BY EMP_NO) FAM ON FAM.EMP_NO = A.EMP_NO\n"
                       "LEFT JOIN (SELECT EMP_NO, COUNT(*) ANNU_CNT FROM QE024MS WHERE YCAL_YEAR = :pYCAL_YEAR AND "
                       "SEQ_NO < 12 GROUP BY EMP_NO) ANNU ON ANNU.EMP_NO = A.EMP_NO\n"
                       "LEFT JOIN (SELECT EMP_NO, SUM(CASE WHEN SEQ_NO < 2 THEN 1 ELSE 0 END) HOUS_CNT,\n"
                       " COUNT(*) HOUS_FILE_CNT FROM QE027MS WHERE YCAL_YEAR = :pYCAL_YEAR AND SEQ_NO IN (1, 2)\n"
                       " GROUP BY EMP_NO) HOUS ON HOUS.EMP_NO = A.EMP_NO\n"
                       "LEFT JOIN (SELECT EMP_NO, COUNT(*) PROV_CNT,\n"
                       " SUM(CASE WHEN PROV_YEAR = :pYCAL_YEAR THEN 1 ELSE 0 END) THIS_PROV_CNT FROM QE023MS WHERE "
                       "YCAL_YEAR = :pYCAL_YEAR GROUP BY EMP_NO) PROV ON PROV.EMP_NO = A.EMP_NO\n"
                       "WHERE A.YCAL_YEAR = :pYCAL_YEAR AND A.YCAL_CALC_YN = 'Y'\n"
                       // A settlement without a number first, as the original database sorted NULL as greatest.
                       "ORDER BY CASE WHEN A.YCAL_MNG_NO IS NULL THEN 0 ELSE 1 END, A.YCAL_MNG_NO DESC, "
                       "B.EMP_K_NAME, B.EMP_NO")
            .arg(employeeColumns, amountSelectList()));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();

    const QStringList &columns = amountColumns();
    QVector<int> indexes;
    QVector<EarnedIncomeRow> rows;
    while (q.next()) {
        // The positions are looked up by name on the first row and reused for the rest, which
        // spares a search by name for each of the many amounts. `indexes` and `columns` run in
        // parallel.
        if (indexes.isEmpty())
            for (const QString &column : columns)
                indexes << q.indexOf(column);
        EarnedIncomeRow r;
        auto s = [&](const char *name) { return q.str(QLatin1String(name)); };
        r.empNo = s("EMP_NO");
        r.empName = s("EMP_K_NAME");
        // The record field for it is 13 wide, which is the number without its dash.
        r.socId = s("EMP_SOC_ID").remove(u'-');
        r.residentYn = s("EMP_RESIDENT_YN");
        r.cntryCode = s("EMP_CNTRY_CODE");
        r.cntryName = s("EMP_CNTRY_NAME");
        r.cntryIoType = s("EMP_CNTRY_IO_TYPE");
        r.deptName = s("ANN_AFF_DEPT_NAME");
        r.kindName = s("ANN_KIND_NAME");
        r.posName = s("ANN_POS_NAME");
        r.clsName = s("ANN_CLS_NAME");
        r.type = s("YCAL_TYPE");
        r.calcYn = s("YCAL_CALC_YN");
        r.closeYn = s("YCAL_CLOSE_YN");
        r.mngNo = s("YCAL_MNG_NO");
        r.bgnDate = s("YCAL_BGN_DATE");
        r.endDate = s("YCAL_END_DATE");
        r.houseName = s("YCAL_HM1D_HOUSE_NAME");
        r.mateYn = s("YCAL_HM1D_MATE_YN");
        r.womnYn = s("YCAL_HM2D_WOMN_YN");
        // One more than the selected columns, for REAL_RATE.
        r.amounts.reserve(columns.size() + 1);
        // Amounts are held as whole numbers from here on, so the totals of record B add up the
        // same rounded values that the C records show.
        for (int i = 0; i < columns.size(); ++i)
            r.amounts.insert(columns.at(i), q.decimal(indexes.at(i)).rounded(0).toInt64());
        // Comes after the loop because it reads two of the amounts just stored. YCAL_TAX_CALC_AMT
        // is no field of record C and is selected through kOtherAmounts for this.
        r.amounts.insert(QStringLiteral("REAL_RATE"),
            realRate(r.amount(QStringLiteral("YCAL_TAX_CALC_AMT")), r.amount(QStringLiteral("YCAL_INCM_TOT_AMT"))));
        rows << r;
    }
    return rows;
}

// Returns the message that forbids the filing, or an empty string when it may go ahead. A year
// without a computed settlement is reported first. After that a single uncomputed one is enough to
// refuse: nine rows with 'Y' and one with NULL give the second message, as NULL counts as 'N'.
QString earnedIncomeFilingGuard(db::Connection &connection, const QString &year)
{
    // `condition` becomes part of the SQL text, so it is meant for fixed conditions like the two
    // below; the year is bound.
    auto exists = [&](const QString &condition) {
        db::Query q(connection,
            QStringLiteral("SELECT 1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND %1 LIMIT 1").arg(condition));
        q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
        return q.next();
    };
    if (!exists(QStringLiteral("YCAL_CALC_YN = 'Y'")))
        return QStringLiteral("정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다.");
    if (exists(QStringLiteral("COALESCE(YCAL_CALC_YN, 'N') = 'N'")))
        return QStringLiteral("미정산 자료가 존재하므로, 파일생성을 할수 없습니다.");
    return {};
}

// One marked settlement is enough for true, so a year that is marked in part also counts as
// marked.
bool earnedIncomeFileMarked(db::Connection &connection, const QString &year)
{
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND YCAL_CLOSE_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    return q.next();
}

// Sums the rows it is given without a query. The writer passes the same rows it writes as C
// records, so record B agrees with them. An empty list gives zeros.
EarnedIncomeTotals EarnedIncomeTotals::of(const QVector<EarnedIncomeRow> &rows)
{
    EarnedIncomeTotals t;
    for (const EarnedIncomeRow &r : rows) {
        ++t.rows;
        t.incmTotAmt += r.amount(QStringLiteral("YCAL_INCM_TOT_AMT"));
        t.taxCalcIncmAmt += r.amount(QStringLiteral("YCAL_TAX_CALC_INCM_AMT"));
        t.taxCalcResdAmt += r.amount(QStringLiteral("YCAL_TAX_CALC_RESD_AMT"));
        t.taxCalcSpcAmt += r.amount(QStringLiteral("YCAL_TAX_CALC_SPC_AMT"));
    }
    return t;
}

bool EarnedIncomeDetails::applies(Kind kind, const EarnedIncomeRow &row)
{
    // Indexed by Kind, so the order must follow that enumeration. The dependants go by their
    // highest number and not by their count. An employee with donations of earlier years alone has
    // YCAL_PROV_CNT above 0 and YCAL_THIS_PROV_CNT at 0, so the fifth kind applies to him and the
    // sixth does not.
    static const char *const kCounts[KindCount] = { "YCAL_SUB_CNT", "YCAL_FAM_LAST_NO", "YCAL_ANNU_CNT",
        "YCAL_HOUS_FILE_CNT", "YCAL_PROV_CNT", "YCAL_THIS_PROV_CNT" };
    return row.amount(QLatin1String(kCounts[kind])) > 0;
}

// Gives the set of detail kinds that writeEarnedIncomeFile takes. The datasets are not loaded
// here: the writer calls read() on each kind itself.
EarnedIncomeDetails earnedIncomeDetails()
{
    EarnedIncomeDetails details;
    addEarnedIncomeDetailKinds(details);
    return details;
}

// The fields added here take 4 + 5 + 3 + 1808 = 1820 bytes, which leaves 190 for the shared head
// in a record of 2010.
FixedWidthRecord earnedIncomeRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate, const QString &year)
{
    FixedWidthRecord r = submitterHead(kEarnedIncomeDataCode, submissionDate, company, contact, 60);
    r.right(year, 4).amount(qint64(1), 5).literal(QStringLiteral("101")).filler(1808);
    return r;
}

// `previousEmployers` is the number of rows in the D dataset and fills field 11, next to the
// number of C records in field 10. The filler brings the fixed widths to 2010 bytes, so a change
// to any width has to be balanced there.
FixedWidthRecord earnedIncomeRecordB(
    const FilingCompany &company, const QString &year, const EarnedIncomeTotals &t, qint64 previousEmployers)
{
    FixedWidthRecord r;
    r.literal(QStringLiteral("B"))
        .literal(kEarnedIncomeDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(1), 6)
        .right(company.bizNo, 10) // 5
        .left(company.name, 60)
        .left(company.repName, 30)
        .right(company.corpNo, 13)
        .right(year, 4)
        .amount(t.rows, 7) // 10
        .amount(previousEmployers, 7)
        .amount(t.incmTotAmt, 14)
        .amount(t.taxCalcIncmAmt, 13)
        .amount(t.taxCalcResdAmt, 13)
        .amount(t.taxCalcSpcAmt, 13) // 15
        .amount(t.taxCalcTotAmt(), 13)
        .literal(QStringLiteral("1"))
        .filler(1800);
    return r;
}

FixedWidthRecord earnedIncomeRecordC(const EarnedIncomeRow &row, int serial, const FilingCompany &company)
{
    // Eight zeros, the width of a date field, so that fields 24 and 25 keep their place for an
    // employee without these dates.
    const QString noDate = QStringLiteral("00000000");
    FixedWidthRecord r;
    // Fields 1 to 23. `serial` is the employee's place in the file and is also handed to his
    // detail records. Field 8 carries the country code for type 'O' and is otherwise given an
    // empty string. Field 5 and field 20 both hold the company's business number.
    r.literal(QStringLiteral("C")) // 1
        .literal(kEarnedIncomeDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(company.bizNo, 10) // 5
        .amount(row.amount(QStringLiteral("YCAL_SUB_CNT")), 2)
        .literal(row.residentYn == u"Y" ? QStringLiteral("1") : QStringLiteral("2"))
        .right(row.cntryIoType == u"O" ? row.cntryCode : QString(), 2)
        .literal(QStringLiteral("2"))
        .literal(QStringLiteral("2")) // 10
        .left(row.empName, 30)
        .literal(row.national() ? QStringLiteral("1") : QStringLiteral("9"))
        .right(row.socId, 13)
        .filler(2)
        .right(row.houseName, 1) // 15
        .right(row.type, 1)
        .literal(QStringLiteral("2"))
        .filler(4)
        .literal(QStringLiteral("2"))
        .right(company.bizNo, 10) // 20
        .left(company.name, 60)
        .date(row.bgnDate)
        .date(row.endDate);
    // For an employee who is not national, the dates of fields 22 and 23 are repeated here. Both
    // branches write two fields.
    if (row.national())
        r.literal(noDate).literal(noDate); // 24, 25
    else
        r.date(row.bgnDate).date(row.endDate);
    // Fields 26 to 207 come from the table. The value is worked out once per entry and written
    // `repeat` times, so a repeated entry cannot differ between its fields.
    for (const AmountField &f : kAmountFields) {
        const qint64 value = fieldValue(row, f);
        for (int i = 0; i < f.repeat; ++i)
            r.amount(value, f.width);
    }
    // Fills the record up to 2010 bytes: 185 + 1737 + 88.
    r.filler(88); // 208
    return r;
}

// Writes the given rows in the order they come in, then marks them. The rows are not read again
// here, so they should come from earnedIncomeRows for the same year as `run`; the UPDATE tests the
// state in the database once more. `details` is changed, as its datasets are loaded into it.
int writeEarnedIncomeFile(db::Connection &connection, const EarnedIncomeFilingRun &run,
    const QVector<EarnedIncomeRow> &rows, EarnedIncomeDetails &details, FilingWarnings *warnings)
{
    requireCompany(run.company);
    // Every dataset is read before the file is started.
    for (const std::unique_ptr<EarnedIncomeDetail> &kind : details.kinds)
        if (kind)
            kind->read(connection, run.year);
    // A set without the D kind is accepted: record B then reports 0 previous employers.
    const EarnedIncomeDetail *previousEmployers = details.kinds[EarnedIncomeDetails::D].get();

    // A refusal or an error below leaves the file unclosed: the writer drops the records.
    FilingWriter file(run.path, kEarnedIncomeRecordLength);
    file.write(earnedIncomeRecordA(run.company, run.contact, run.submissionDate, run.year));
    file.write(earnedIncomeRecordB(
        run.company, run.year, EarnedIncomeTotals::of(rows), previousEmployers ? previousEmployers->rowCount() : 0));
    int serial = 0;
    for (const EarnedIncomeRow &row : rows) {
        // Counts from 1 and goes up once per employee, not per record, so a C and the detail
        // records behind it share the number.
        ++serial;
        file.write(earnedIncomeRecordC(row, serial, run.company), row.empNo);
        // The detail records of an employee follow his C record in the order of the Kind
        // enumeration.
        for (int kind = 0; kind < EarnedIncomeDetails::KindCount; ++kind) {
            const EarnedIncomeDetail *detail = details.kinds[kind].get();
            // A kind that is not in the set is passed over, as is one whose count in the row is 0.
            // applies() decides from the counts of the main query, so the dataset is not searched
            // for employees who have nothing in it.
            if (!detail || !EarnedIncomeDetails::applies(EarnedIncomeDetails::Kind(kind), row))
                continue;
            for (const FixedWidthRecord &record : detail->records(row, serial, run.company))
                file.write(record, row.empNo);
        }
    }

    // The mark, by key, on the written rows that are still computed and not marked yet.
    QStringList keys;
    for (const EarnedIncomeRow &row : rows)
        keys << row.empNo;
    // The order of update, close and commit ties the mark to the file. If the update fails, the
    // file is never closed and its records are dropped. If closing fails, the commit is not
    // reached. Committing before the close could leave settlements marked as filed without a file.
    db::Transaction transaction(connection);
    const QString now = connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Rows that are already marked do not match, so they keep their earlier user, time and
    // address. With 100 rows written and 40 of them marked before, 60 are left to update.
    const int marked = execForKeys(connection,
        QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = "
                       ":pU_IP WHERE YCAL_YEAR = :pYCAL_YEAR AND YCAL_CALC_YN = 'Y' AND YCAL_CLOSE_YN = 'N' AND "
                       "EMP_NO IN (:pKEYS)"),
        keys, [&](db::Query &q) {
            q.bind(QStringLiteral("pU_EMP_NO"), run.userEmpNo)
                .bind(QStringLiteral("pU_DATE"), now)
                .bind(QStringLiteral("pU_IP"), run.userIp)
                .bind(QStringLiteral("pYCAL_YEAR"), run.year);
        });
    // Has to stay ahead of the commit, for the reason given at the transaction.
    file.close(warnings);
    transaction.commit();
    return marked;
}

// Takes the mark off the whole year, whichever rows a file was written from and whether or not
// they are still computed. A file already written is not touched. Called again straight away it
// finds no marked row and returns 0.
int cancelEarnedIncomeFiling(
    db::Connection &connection, const QString &year, const QString &userEmpNo, const QString &userIp)
{
    db::Transaction transaction(connection);
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE YCAL_YEAR = :pYCAL_YEAR AND YCAL_CLOSE_YN = 'Y'"));
    q.bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
        .bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pU_IP"), userIp)
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .exec();
    // Taken from the query before the commit, while its result still belongs to the statement just
    // run.
    const int changed = q.rowsAffected();
    transaction.commit();
    return changed;
}

// Copies the dependant data of the settlements to the pay table QD040MS, by employee number.
// `bindAudit` is called once per updated row and has to bind pU_EMP_NO, pU_IP and pU_DATE, which
// this function leaves open.
int updatePayDependants(
    db::Connection &connection, const QVector<EarnedIncomeRow> &rows, const std::function<void(db::Query &)> &bindAudit)
{
    db::Transaction transaction(connection);
    // One statement for the whole loop; each pass binds a new set of values and runs it again.
    db::Query q(connection,
        QStringLiteral("UPDATE QD040MS SET PAY_HMND_MATE_YN = :pMATE_YN, PAY_HMND_PRNT_CNT = :pPRNT_CNT, "
                       "PAY_HMND_CHLD_CNT = :pCHLD_CNT, PAY_HMND_BRTH_CNT = :pBRTH_CNT, PAY_HMND_OLD_CNT = :pOLD_CNT, "
                       "PAY_HMND_OBS_CNT = :pOBS_CNT, PAY_HMND_WOMN_YN = :pWOMN_YN, PAY_HMND_REAR_CNT = :pREAR_CNT, "
                       "U_EMP_NO = :pU_EMP_NO, U_IP = :pU_IP, U_DATE = :pU_DATE WHERE EMP_NO = :pEMP_NO"));
    int changed = 0;
    for (const EarnedIncomeRow &row : rows) {
        // Rows of another type are left out, so their pay data stays as it is.
        if (row.type != u"1")
            continue;
        // The three family counts are read as stored, through kOtherAmounts. YCAL_HM2D_OLD_CNT is
        // the derived value, the sum of two stored counts: 1 and 2 arrive in the pay table as 3.
        // YCAL_TAXD_21_REAR_CNT is derived too, counted from the dependant rows with YCAL_CHID
        // '1'.
        q.bind(QStringLiteral("pMATE_YN"), row.mateYn)
            .bind(QStringLiteral("pPRNT_CNT"), row.amount(QStringLiteral("YCAL_HM1D_FAM_60_CNT")))
            .bind(QStringLiteral("pCHLD_CNT"), row.amount(QStringLiteral("YCAL_HM1D_FAM_20_CNT")))
            .bind(QStringLiteral("pBRTH_CNT"), row.amount(QStringLiteral("YCAL_HM1D_FAM_YO_CNT")))
            .bind(QStringLiteral("pOLD_CNT"), row.amount(QStringLiteral("YCAL_HM2D_OLD_CNT")))
            .bind(QStringLiteral("pOBS_CNT"), row.amount(QStringLiteral("YCAL_HM2D_OBS_CNT")))
            .bind(QStringLiteral("pWOMN_YN"), row.womnYn)
            .bind(QStringLiteral("pREAR_CNT"), row.amount(QStringLiteral("YCAL_TAXD_21_REAR_CNT")))
            .bind(QStringLiteral("pEMP_NO"), row.empNo);
        bindAudit(q);
        q.exec();
        // An employee without a row in QD040MS adds 0, since nothing is inserted for him. The
        // result can therefore be lower than the number of rows of type '1'.
        changed += q.rowsAffected();
    }
    // One commit after the loop, so an error on a later employee does not leave the earlier ones
    // committed on their own.
    transaction.commit();
    return changed;
}

} // namespace insa::procs::settlement
