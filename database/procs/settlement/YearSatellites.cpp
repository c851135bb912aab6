/*
 * Creates, refreshes and deletes an employee's year-end base row in QE020MS together with the rows
 * that depend on it: dependants, monthly pay, previous employers and donations. RegisterYearEndRow
 * inserts the base row and then calls CreateYearSatellites, which fills the other tables from the
 * employee master, payroll and the previous year; the base row has to exist first because carried
 * donations are also summed into it. RefreshCardSums and MarkYearToRecalculate set the calculated
 * flag back to 'N', so that the settlement is computed again. One call can run several statements
 * and no transaction is opened here, so a caller that wants all or nothing has to open one.
 */
#include "database/procs/settlement/YearSatellites.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/common/HouseholdSql.h"
#include "database/procs/payroll/PayRules.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/YearEndRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>

namespace insa::procs::settlement {

namespace {

// The three values are bound without a hasParam test, so a statement handed to this helper has to
// contain all three placeholders.
void bindSatelliteAudit(db::Query &q, db::Connection &connection, const database::CounterUser &user)
{
    q.bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), procs::auditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip);
}

// One row of the employee and year is enough, whatever its sequence number, so
// CreateYearSatellites fills a table only when it holds nothing at all for that year. The table
// name is spliced into the text and therefore has to be a constant of the code.
bool hasSatelliteOfYear(db::Connection &connection, const char *table, const QString &empNo, const QString &year)
{
    return !db::Query::scalar(connection,
        QStringLiteral("SELECT 1 FROM %1 WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR LIMIT 1")
            .arg(QLatin1String(table)),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pYCAL_YEAR"), year } })
                .isEmpty();
}

bool isBonusPayItem(const QString &code)
{
    // MonthlyPayFromPayroll puts these codes into bon1 and the other items flagged 'N' into sal.
    return code == u"C004" || code == u"B044" || code == u"B045";
}

// The amounts after the employment-insurance premium of a dependant row that start at 0.
const char *const kZeroDependantAmounts[] = { "YCAL_INSU_13_AMT", "YCAL_MEDI_AMT", "YCAL_MEDI2_AMT",
    "YCAL_MEDI_BON_AMT", "YCAL_MEDI_BON2_AMT", "YCAL_MEDI_BABY_AMT", "YCAL_MEDI_BABY2_AMT", "YCAL_MEDI_OBST_AMT",
    "YCAL_MEDI_OBST2_AMT", "YCAL_MEDI_INSU_AMT", "YCAL_MEDI_INSU2_AMT", "YCAL_EDUC_AMT", "YCAL_EDUC2_AMT",
    "YCAL_EDUC3_AMT", "YCAL_EDUC4_AMT", "YCAL_CARD_AMT", "YCAL_CARD2_AMT", "YCAL_DEBT_AMT", "YCAL_DEBT2_AMT",
    "YCAL_CASH_AMT", "YCAL_GIBU_AMT", "YCAL_GIBU2_AMT", "YCAL_MART_3M_AMT", "YCAL_MART2_3M_AMT", "YCAL_MART_AMT",
    "YCAL_MART2_AMT", "YCAL_TRAN_AMT", "YCAL_TRAN2_AMT", "YCAL_BOOK_3M_AMT", "YCAL_BOOK2_3M_AMT", "YCAL_BOOK_AMT",
    "YCAL_BOOK2_AMT", "YCAL_CARD_3M_AMT", "YCAL_CARD2_3M_AMT", "YCAL_CARD_7M_AMT", "YCAL_CARD2_7M_AMT",
    "YCAL_DEBT_3M_AMT", "YCAL_DEBT2_3M_AMT", "YCAL_DEBT_7M_AMT", "YCAL_DEBT2_7M_AMT", "YCAL_CASH_3M_AMT",
    "YCAL_CASH_7M_AMT", "YCAL_TRAN_3M_AMT", "YCAL_TRAN2_3M_AMT", "YCAL_TRAN_7M_AMT", "YCAL_TRAN2_7M_AMT",
    "YCAL_MART_7M_AMT", "YCAL_MART2_7M_AMT", "YCAL_BOOK_7M_AMT", "YCAL_BOOK2_7M_AMT", "YCAL_CARD_2020_AMT",
    "YCAL_CARD2_2020_AMT", "YCAL_MART_PRE_YEAR_AMT", "YCAL_MART2_PRE_YEAR_AMT" };

// The deduction lines of the employee's pay months of the year (:pEMP_NO, :pYCAL_YEAR). On
// PostgreSQL the server gives them (insa_year_end_deduction_lines): a user's role reads his own pay
// lines only after his pay password, which the year-end screens do not ask.
QString yearDeductionLines(db::Connection &connection)
{
    // The function form carries placeholders of its own, so a statement that embeds it has to bind
    // pEMP_NO and pYCAL_YEAR even if it does not use them elsewhere. Both forms are read under the
    // alias D with the same column names.
    return connection.isPostgres()
        ? QStringLiteral("insa_year_end_deduction_lines(:pEMP_NO, CAST(:pYCAL_YEAR AS VARCHAR(4)))")
        : QStringLiteral("QD112DT");
}

// Inserts row 1 of the dependants by selecting from the employee master, so name, resident number
// and the home/foreign code come straight from there. An employee number without a master row
// inserts nothing and raises no error. A NULL EMP_CNTRY_IO_TYPE takes the ELSE branch and gives
// '9'.
void insertOwnDependantRow(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    // Names and zeros grow in the same loop, which keeps the two lists equally long when a column
    // is added to kZeroDependantAmounts.
    QString zeroColumns, zeroValues;
    for (const char *column : kZeroDependantAmounts) {
        zeroColumns += QStringLiteral(", ") + QLatin1String(column);
        zeroValues += QStringLiteral(", 0");
    }
    // The premiums of the employee's own row come from every pay run of the year up to the
    // first retroactive stage ('71').
    const QString premium = QStringLiteral("COALESCE((SELECT SUM(D.DEDU_AMT) FROM ") + yearDeductionLines(connection)
        + QStringLiteral(" D WHERE D.EMP_NO = A.EMP_NO AND SUBSTR(D.PAY_YM, 1, 4) = CAST(:pYCAL_YEAR AS VARCHAR(4))"
                         " AND D.PAY_CODE <= '71' AND D.DEDU_CODE IN (%1)), 0)");
    // The premium text still has a place for its deduction codes and is filled twice: the B01x
    // codes for YCAL_INSU_12_AMT, the A02x codes for YCAL_INSU_14_AMT. The outer arg call replaces
    // its four places in one pass, so the order of its arguments has to follow the order of the
    // columns. An employee without such deductions gets 0 through the COALESCE in the premium.
    db::Query q(connection,
        QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI,"
                       " YCAL_CNTR, YCAL_BASI, U_EMP_NO, U_DATE, U_IP, YCAL_INSU_12_AMT, YCAL_INSU_14_AMT%1)"
                       " SELECT CAST(:pYCAL_YEAR AS VARCHAR(4)), A.EMP_NO, 1, '0', A.EMP_K_NAME, A.EMP_SOC_ID,"
                       " CASE WHEN A.EMP_CNTRY_IO_TYPE = 'I' THEN '1' ELSE '9' END, '1', :pU_EMP_NO, :pU_DATE,"
                       " :pU_IP, %2, %3%4 FROM QA010MS A WHERE A.EMP_NO = :pEMP_NO")
            .arg(zeroColumns, premium.arg(QStringLiteral("'B011', 'B012', 'B013'")),
                premium.arg(QStringLiteral("'A021', 'A022'")), zeroValues));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).bind(QStringLiteral("pEMP_NO"), empNo);
    bindSatelliteAudit(q, connection, user);
    q.exec();
}

// Writes the year's QE021DT rows from payroll and returns how many there are. It does not look for
// existing rows; CreateYearSatellites calls it only when the year has none.
int insertMonthlyPay(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    // On PostgreSQL the server makes the same rows (insa_year_end_pay_months), so that a user's role
    // that writes no month itself gets his months from payroll and from nothing else.
    if (connection.isPostgres()) {
        db::Query q(connection,
            QStringLiteral("SELECT insa_year_end_pay_months(:pEMP_NO, :pYCAL_YEAR, :pU_EMP_NO,"
                           " :pU_DATE, :pU_IP)"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
        bindSatelliteAudit(q, connection, user);
        q.exec();
        // The function's single value is taken as the number of months; a result without a row
        // counts as 0.
        return q.next() ? int(q.int64(0)) : 0;
    }
    // Only months with a counted allowance line are in the list, so an employee who joined in
    // October gets at most three rows.
    const std::vector<MonthlyPay> months = MonthlyPayFromPayroll(connection, empNo, year);
    // One query object is bound again for each month. :pTAX fills both YCAL_TAX_AMT and
    // YCAL_TAX_INCM_AMT, while the amounts that MonthlyPay does not carry, such as YCAL_BON2_AMT
    // and YCAL_TAX_SPC_AMT, start at 0.
    db::Query q(connection,
        QStringLiteral(
            "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT, YCAL_BON2_AMT,"
            " YCAL_TAX_AMT, YCAL_TAX_DAMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_TAX_SPC_AMT, YCAL_NPNS_AMT,"
            " YCAL_HINS_AMT, YCAL_EINS_AMT, YCAL_UNIN_AMT, YCAL_FTAX_FORG_AMT, YCAL_FTAX_NIGHT_AMT,"
            " YCAL_FTAX_OTH_AMT, YCAL_FTAX_OTH_NAME, U_EMP_NO, U_DATE, U_IP)"
            " VALUES (:pEMP_NO, :pYCAL_YEAR, :pYCAL_PAY_YM, :pSAL, :pBON1, 0, :pTAX, 0, :pTAX, :pRESD, 0, :pNPNS,"
            " :pHINS, :pEINS, :pUNIN, 0, 0, :pFTAX_OTH, NULL, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    for (const MonthlyPay &m : months) {
        q.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pYCAL_YEAR"), year)
            .bind(QStringLiteral("pYCAL_PAY_YM"), m.payYm)
            .bind(QStringLiteral("pSAL"), m.sal)
            .bind(QStringLiteral("pBON1"), m.bon1)
            .bind(QStringLiteral("pTAX"), m.tax)
            .bind(QStringLiteral("pRESD"), m.resd)
            .bind(QStringLiteral("pNPNS"), m.npns)
            .bind(QStringLiteral("pHINS"), m.hins)
            .bind(QStringLiteral("pEINS"), m.eins)
            .bind(QStringLiteral("pUNIN"), m.unin)
            .bind(QStringLiteral("pFTAX_OTH"), m.ftaxOth);
        bindSatelliteAudit(q, connection, user);
        q.exec();
    }
    return int(months.size());
}

// Adds the year's union dues as one QE023MS row with SEQ_NO 1 and returns the amount.
// CreateYearSatellites reads the result to learn whether number 1 is taken.
qint64 insertUnionDues(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    // Only pay codes up to '10' count here, a narrower range than the '71' of the insurance
    // premiums; the codes are compared as text. Twelve deductions of 10,000 become one amount of
    // 120,000.
    const qint64 dues = db::Query::scalar(connection,
        QStringLiteral("SELECT COALESCE(SUM(DEDU_AMT), 0) FROM ") + yearDeductionLines(connection)
            + QStringLiteral(" D WHERE EMP_NO = :pEMP_NO AND SUBSTR(PAY_YM, 1, 4) = :pYCAL_YEAR AND PAY_CODE <= '10'"
                             " AND DEDU_CODE = 'C001' AND DEDU_AMT <> 0"),
        { { QStringLiteral("pEMP_NO"), empNo },
            { QStringLiteral("pYCAL_YEAR"),
                year } }).toLongLong();
    // A zero or negative sum writes no row, and the 0 returned leaves SEQ_NO 1 free for the first
    // carried donation.
    if (dues <= 0)
        return 0;
    // The resident number is copied as stored: it is already in its protected form.
    db::Query q(connection,
        QStringLiteral(
            "INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RENO, PROV_NAME, PROV_RERA, PROV_COUN,"
            " PROV_AMT, U_EMP_NO, U_DATE, U_IP, PROV_BILL_NO, PROV_RERA_CODE, PROV_IO_TYPE,"
            " PROV_RERA_NAME, PROV_RESI_NO, PROV_DEDU_AMT, PROV_TRAN_AMT, PROV_DEDU2_AMT,"
            " PROV_TRAN2_AMT, PROV_YEAR, PROV_TOT_AMT, PROV_DIS_AMT, D_SEQ_NO, PROV_GUBUN, PROV_APP_AMT)"
            " SELECT CAST(:pYCAL_YEAR AS VARCHAR(4)), A.EMP_NO, 1, :pPROV_RENO, :pPROV_NAME, '40', 1, :pAMT, "
            ":pU_EMP_NO,"
            " :pU_DATE, :pU_IP, NULL, '1', '1', A.EMP_K_NAME, A.EMP_SOC_ID, 0, :pAMT, 0, 0,"
            " CAST(:pYCAL_YEAR AS VARCHAR(4)), :pAMT, 0, 1, '1', 0 FROM QA010MS A WHERE A.EMP_NO = :pEMP_NO"));
    // :pAMT stands in three columns, PROV_AMT, PROV_TRAN_AMT and PROV_TOT_AMT, so the new row
    // starts with nothing deducted and its whole amount open.
    q.bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPROV_RENO"), unionRegNo(connection))
        .bind(QStringLiteral("pPROV_NAME"), unionName(connection))
        .bind(QStringLiteral("pAMT"), dues);
    bindSatelliteAudit(q, connection, user);
    q.exec();
    return dues;
}

// The base row's carry-over column of a donation kind ('10', '40', '41') and slot (1 to 7).
QString carryOverColumn(const QString &kind, int slot)
{
    // Kind '10' has no number in the name of its first slot: slot 1 is YCAL_SPCD_5_ALL_OLD_AMT,
    // slot 3 is YCAL_SPCD_5_ALL_OLD_3_AMT. The other kinds number every slot, so '40' with slot 1
    // gives YCAL_SPCD_5_KNOW_2_OLD_1_AMT. A kind other than '10' and '40' falls through to the
    // '41' columns, so callers must pass one of the three.
    if (kind == u"10")
        return slot == 1 ? QStringLiteral("YCAL_SPCD_5_ALL_OLD_AMT")
                         : QStringLiteral("YCAL_SPCD_5_ALL_OLD_%1_AMT").arg(slot);
    if (kind == u"40")
        return QStringLiteral("YCAL_SPCD_5_KNOW_2_OLD_%1_AMT").arg(slot);
    return QStringLiteral("YCAL_SPCD_5_KNOW_2_1_OLD_%1_AMT").arg(slot);
}

// Copies last year's donations that still have an open rest into this year, numbered from
// firstSeq, and then writes their sums by kind and slot into the base row. firstSeq has to lie
// above the numbers already used in the year. Returns the number of rows copied. The base row must
// exist, since the closing UPDATE does not create it.
int carryOverDonations(db::Connection &connection, const QString &empNo, const QString &year, int firstSeq,
    const database::CounterUser &user)
{
    const QString previous = QString::number(year.toInt() - 1);
    struct Carried
    {
        QString seqNo, kind, donationYear;
        qint64 amount;
    };
    // The rows are read completely, and the reading query goes out of scope, before the first
    // insert, because the copies go into the same table.
    std::vector<Carried> rows;
    {
        db::Query q(connection,
            QStringLiteral("SELECT SEQ_NO, PROV_RERA, PROV_YEAR, PROV_TRAN2_AMT FROM QE023MS WHERE EMP_NO = :pEMP_NO"
                           " AND YCAL_YEAR = :pPREV_YEAR AND PROV_TRAN2_AMT > 0 ORDER BY SEQ_NO"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pPREV_YEAR"), previous);
        q.exec();
        while (q.next())
            rows.push_back({ q.str(0), q.str(1), q.str(2), q.int64(3) });
    }
    // With nothing to carry over the base row is left alone; its slot columns are not emptied in
    // this case.
    if (rows.empty())
        return 0;

    // The copy moves the rest forward: a row with PROV_TOT_AMT 500,000 and PROV_TRAN2_AMT 200,000
    // becomes one with PROV_DEDU_AMT 300,000 and PROV_TRAN_AMT 200,000, and its own DEDU2 and
    // TRAN2 amounts start at 0. PROV_YEAR is kept, so a donation carried over several times still
    // shows the year it was made, and its slot can be derived from that.
    db::Query copy(connection,
        QStringLiteral("INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RENO, PROV_NAME, PROV_RERA, PROV_COUN,"
                       " PROV_AMT, U_EMP_NO, U_DATE, U_IP, PROV_BILL_NO, PROV_RERA_CODE, PROV_IO_TYPE,"
                       " PROV_RERA_NAME, PROV_RESI_NO, PROV_DEDU_AMT, PROV_TRAN_AMT, PROV_DEDU2_AMT,"
                       " PROV_TRAN2_AMT, PROV_YEAR, PROV_TOT_AMT, PROV_DIS_AMT, D_SEQ_NO, PROV_GUBUN, PROV_APP_AMT)"
                       " SELECT :pYCAL_YEAR, EMP_NO, :pSEQ_NO, PROV_RENO, PROV_NAME, PROV_RERA, PROV_COUN, PROV_AMT,"
                       " :pU_EMP_NO, :pU_DATE, :pU_IP, PROV_BILL_NO, PROV_RERA_CODE, PROV_IO_TYPE, PROV_RERA_NAME,"
                       " PROV_RESI_NO, COALESCE(PROV_TOT_AMT, 0) - PROV_TRAN2_AMT, PROV_TRAN2_AMT, 0, 0, PROV_YEAR,"
                       " PROV_TOT_AMT, 0, D_SEQ_NO, PROV_GUBUN, COALESCE(PROV_APP_AMT, 0) FROM QE023MS"
                       " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pPREV_YEAR AND SEQ_NO = :pOLD_SEQ_NO"));
    std::array<QMap<QString, qint64>, 8> sums; // by slot, then kind
    int seq = firstSeq;
    for (const Carried &row : rows) {
        copy.bind(QStringLiteral("pYCAL_YEAR"), year)
            .bind(QStringLiteral("pSEQ_NO"), seq++)
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pPREV_YEAR"), previous)
            .bind(QStringLiteral("pOLD_SEQ_NO"), row.seqNo);
        bindSatelliteAudit(copy, connection, user);
        copy.exec();
        // A donation year without a slot gives 0: the row is still copied but adds to no column of
        // the base row. Index 0 of sums therefore stays empty.
        const int slot = carryOverSlot(row.donationYear);
        if (slot > 0)
            sums[slot][row.kind] += row.amount;
    }

    // Every slot of the three kinds is written; one without carried donations is emptied.
    QStringList sets;
    QList<std::pair<QString, QVariant>> values;
    // Three kinds with seven slots make 21 assignments in a single UPDATE; the placeholder is the
    // column name with a leading p.
    for (const char *kind : { "10", "40", "41" }) {
        for (int slot = 1; slot <= 7; ++slot) {
            const QString column = carryOverColumn(QLatin1String(kind), slot);
            sets << column + QStringLiteral(" = :p") + column;
            // constFind tells a missing kind from a stored amount without inserting an entry; the
            // missing one is bound as an empty QVariant, which writes NULL and not 0.
            const auto found = sums[slot].constFind(QLatin1String(kind));
            values.append({ QStringLiteral("p") + column,
                found == sums[slot].cend() ? QVariant() : QVariant::fromValue<qint64>(found.value()) });
        }
    }
    db::Query update(connection,
        QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR")
            .arg(sets.join(QStringLiteral(", "))));
    for (const auto &[name, value] : values)
        update.bind(name, value);
    update.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    update.exec();
    return int(rows.size());
}

QString unionInfoValue(db::Connection &connection, const char *code)
{
    // An unknown code gives an empty text, the same as a stored blank value, so callers cannot
    // tell the two apart.
    return db::Query::scalar(connection, QStringLiteral("SELECT INFO_VALUE FROM QJ050MS WHERE INFO_CODE = :pINFO_CODE"),
        { { QStringLiteral("pINFO_CODE"), QString::fromLatin1(code) } })
        .trimmed();
}

} // namespace

// Sums the employee's pay lines by month in two passes. The allowances decide which months exist;
// the deductions only add to those months. On PostgreSQL insertMonthlyPay does not come this way
// but calls a server function, so a change to these rules has to be made there as well.
std::vector<MonthlyPay> MonthlyPayFromPayroll(db::Connection &connection, const QString &empNo, const QString &year)
{
    // The map sorts by PAY_YM, so the months come out in ascending order whatever order the
    // database returns the lines in.
    QMap<QString, MonthlyPay> months;
    {
        // The inner join gives each line its exemption flag; a line whose code is not in QD020MS
        // is left out.
        db::Query q(connection,
            QStringLiteral("SELECT L.PAY_YM, L.PAY_CODE, L.ALLW_CODE, L.ALLW_AMT, I.ALLW_FTAX_YN FROM QD111DT L"
                           " JOIN QD020MS I ON I.ALLW_CODE = L.ALLW_CODE WHERE L.EMP_NO = :pEMP_NO"
                           " AND SUBSTR(L.PAY_YM, 1, 4) = :pYCAL_YEAR"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
        q.exec();
        while (q.next()) {
            if (!payroll::isRunPayCode(q.str(1)))
                continue;
            // The entry is created on first access, before the flag is looked at, so a month whose
            // lines carry neither 'Y' nor 'N' still appears, with no amount added from them.
            MonthlyPay &m = months[q.str(0)];
            m.payYm = q.str(0);
            const qint64 amount = q.int64(3);
            // An item flagged 'Y' goes to ftaxOth whatever its code; only 'N' items are split into
            // bonus and salary. Lines of 2,000,000 ('N'), 300,000 (C004, 'N') and 100,000 ('Y')
            // give sal 2,000,000, bon1 300,000 and ftaxOth 100,000.
            if (q.str(4) == u"Y")
                m.ftaxOth += amount;
            else if (q.str(4) == u"N")
                (isBonusPayItem(q.str(2)) ? m.bon1 : m.sal) += amount;
        }
    }
    db::Query q(connection,
        QStringLiteral("SELECT PAY_YM, PAY_CODE, DEDU_CODE, DEDU_AMT FROM QD112DT WHERE EMP_NO = :pEMP_NO"
                       " AND SUBSTR(PAY_YM, 1, 4) = :pYCAL_YEAR"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    q.exec();
    while (q.next()) {
        const auto month = months.find(q.str(0));
        // A lookup with find creates no month, so deductions of a month without a counted
        // allowance line are skipped.
        if (month == months.end() || !payroll::isRunPayCode(q.str(1)))
            continue;
        const QString code = q.str(2);
        const qint64 amount = q.int64(3);
        MonthlyPay &m = month.value();
        // The first three codes must match exactly, the others by prefix: B011, B012 and B013 all
        // add to hins. No code can meet two of the tests, so their order does not matter, and a
        // code that meets none is ignored.
        if (code == u"A011")
            m.tax += amount;
        else if (code == u"A012")
            m.resd += amount;
        else if (code == u"C001")
            m.unin += amount;
        else if (code.startsWith(u"B02"))
            m.npns += amount;
        else if (code.startsWith(u"B01"))
            m.hins += amount;
        else if (code.startsWith(u"A02"))
            m.eins += amount;
    }
    return { months.cbegin(), months.cend() };
}

namespace {

// Each card sum of the master and the person columns it adds up.
struct CardSum
{
    const char *column;
    std::vector<const char *> sources;
};

// Maps each sum column of QE020MS to the dependant columns behind it. The MART amounts are split
// in two, with the 3M columns in YCAL_NTXD_4_6_AMT and the rest in YCAL_NTXD_4_16_AMT, whereas
// CARD, DEBT, CASH and TRAN keep all their periods in one sum. The list is built on the first call
// and then shared, so the reference returned stays valid.
const std::vector<CardSum> &cardSums()
{
    static const std::vector<CardSum> sums {
        { "YCAL_NTXD_4_1_AMT",
            { "YCAL_CARD_AMT", "YCAL_CARD_3M_AMT", "YCAL_CARD_7M_AMT", "YCAL_CARD2_AMT", "YCAL_CARD2_3M_AMT",
                "YCAL_CARD2_7M_AMT" } },
        { "YCAL_NTXD_4_3_AMT",
            { "YCAL_DEBT_AMT", "YCAL_DEBT_3M_AMT", "YCAL_DEBT_7M_AMT", "YCAL_DEBT2_AMT", "YCAL_DEBT2_3M_AMT",
                "YCAL_DEBT2_7M_AMT" } },
        { "YCAL_NTXD_4_4_AMT", { "YCAL_CASH_AMT", "YCAL_CASH_3M_AMT", "YCAL_CASH_7M_AMT" } },
        { "YCAL_NTXD_4_6_AMT", { "YCAL_MART_3M_AMT", "YCAL_MART2_3M_AMT" } },
        { "YCAL_NTXD_4_16_AMT", { "YCAL_MART_AMT", "YCAL_MART_7M_AMT", "YCAL_MART2_AMT", "YCAL_MART2_7M_AMT" } },
        { "YCAL_NTXD_4_7_AMT",
            { "YCAL_TRAN_AMT", "YCAL_TRAN_3M_AMT", "YCAL_TRAN_7M_AMT", "YCAL_TRAN2_AMT", "YCAL_TRAN2_3M_AMT",
                "YCAL_TRAN2_7M_AMT" } },
    };
    return sums;
}

} // namespace

// Recomputes the six card sums of the base row from all dependant rows of the employee and year,
// and resets the calculated flag in the same UPDATE, so that new sums never stand beside an old
// 'Y'. Without a base row the statement changes nothing.
void RefreshCardSums(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    QStringList assignments;
    for (const CardSum &sum : cardSums()) {
        QStringList terms;
        // The inner COALESCE keeps one NULL column from voiding a person's whole term; the outer
        // one gives 0 when there is no dependant row, because SUM over no rows is NULL. Persons
        // with 100 and NULL add up to 100.
        for (const char *source : sum.sources)
            terms << QStringLiteral("COALESCE(D.%1, 0)").arg(QLatin1String(source));
        assignments << QStringLiteral("%1 = (SELECT COALESCE(SUM(%2), 0) FROM QE023DT D WHERE D.EMP_NO = :pEMP_NO"
                                      " AND D.YCAL_YEAR = :pYCAL_YEAR)")
                           .arg(QLatin1String(sum.column), terms.join(QStringLiteral(" + ")));
    }
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET %1, YCAL_CALC_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                       " U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR")
            .arg(assignments.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    bindSatelliteAudit(q, connection, user);
    q.exec();
}

// Resets the calculated flag without touching the sums. The condition on 'Y' leaves a row that is
// already open alone, so its user, time and address stamp stays as it was.
void MarkYearToRecalculate(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET YCAL_CALC_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND YCAL_CALC_YN = 'Y'"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    bindSatelliteAudit(q, connection, user);
    q.exec();
}

// Gives select-list text for six totals of one dependant row, such as YCAL_CARD_TOT_AMT. The
// addition runs across the columns of the row, not over persons, so no grouping is needed. The
// text has no trailing comma.
QString dependantSpendingTotalsSql(const QString &alias)
{
    QStringList items;
    for (const char *item : { "CARD", "DEBT", "BOOK", "MART", "TRAN", "CASH" }) {
        const QString stem = QLatin1String(item);
        QStringList terms;
        // Two sources with three periods make six terms, from YCAL_CARD_AMT to YCAL_CARD2_7M_AMT;
        // CASH stops after its first source and has three.
        for (const QString &source : { stem, stem + u'2' }) {
            for (const char *period : { "", "_3M", "_7M" })
                terms << QStringLiteral("COALESCE(%1.YCAL_%2%3_AMT, 0)").arg(alias, source, QLatin1String(period));
            // Cash receipts have no other evidence.
            if (stem == u"CASH")
                break;
        }
        items << QStringLiteral("%1 YCAL_%2_TOT_AMT").arg(terms.join(QStringLiteral(" + ")), stem);
    }
    return items.join(QStringLiteral(", "));
}

// Gives the slot from 1 to 7 in which the rest of a donation made in that year is summed, or 0
// when the text is no number or the year lies before 2014.
int carryOverSlot(const QString &donationYear)
{
    bool ok = false;
    const int y = donationYear.toInt(&ok);
    if (!ok || y < 2014)
        return 0;
    // 2014 to 2018 have a slot each, 1 to 5: 2016 gives 3.
    if (y <= 2018)
        return y - 2013;
    if (y == 2021 || y == 2022)
        return 7;
    // What is left shares slot 6: 2019, 2020 and the years from 2023 on.
    return 6;
}

QString unionName(db::Connection &connection)
{
    // The stored setting wins; the fixed name serves only when the setting is missing or blank.
    const QString name = unionInfoValue(connection, kUnionNameInfoCode);
    return name.isEmpty() ? QStringLiteral("(주)하린서하산리조트 노동조합") : name;
}

QString unionRegNo(db::Connection &connection)
{
    // Unlike the name, the number has no fallback, so a missing setting puts an empty text into
    // the donation row.
    return unionInfoValue(connection, kUnionRegNoInfoCode);
}

// Fills in what an employee's year lacks and reports what was made. Own dependant row and months
// are checked at each call and added only where the table has nothing for the year. Union dues and
// carried donations are inserted without such a check, so firstSave may be true only once for a
// base row; a second time would insert the same sequence numbers again.
YearSatellites CreateYearSatellites(db::Connection &connection, const QString &empNo, const QString &year,
    const QString &type, bool firstSave, const database::CounterUser &user)
{
    YearSatellites made;
    if (!hasSatelliteOfYear(connection, "QE023DT", empNo, year)) {
        insertOwnDependantRow(connection, empNo, year, user);
        made.dependantRow = true;
    }
    if (!hasSatelliteOfYear(connection, "QE021DT", empNo, year))
        made.monthRows = insertMonthlyPay(connection, empNo, year, user);
    if (!firstSave)
        return made;
    made.unionDues = insertUnionDues(connection, empNo, year, user);
    // Donations are carried over for type '1' only. When dues were written they hold SEQ_NO 1, so
    // the copies start at 2, otherwise at 1.
    if (type == u"1")
        made.carriedDonations = carryOverDonations(connection, empNo, year, made.unionDues > 0 ? 2 : 1, user);
    return made;
}

// Creates the base row with its satellites. Returns false, with nothing written, when the year
// already has a row or the employee is not in the master table; both tests come before a
// management number is requested.
bool RegisterYearEndRow(db::Connection &connection, const QString &empNo, const QString &year, const QString &type,
    const database::CounterUser &user)
{
    if (hasSatelliteOfYear(connection, "QE020MS", empNo, year))
        return false;
    db::Query master(connection,
        QStringLiteral("SELECT D.EMP_WORK_BGN_DATE, D.EMP_RET_DATE, %1 FROM QA010MS D WHERE D.EMP_NO = :pEMP_NO")
            .arg(EmpHouseholdSql(connection.engine(), QStringLiteral("D"))));
    master.bind(QStringLiteral("pEMP_NO"), empNo);
    master.exec();
    if (!master.next())
        return false;
    db::Query q(connection,
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE,"
                       " YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_EDIT_YN, YCAL_HM1D_HOUSE_YN, YCAL_HM1D_MATE_YN,"
                       " YCAL_HM2D_WOMN_YN, YCAL_HM2D_ONE_YN, YCAL_FORG_SMPL_RATE_YN, U_EMP_NO, U_DATE, U_IP)"
                       " VALUES (:pEMP_NO, :pYCAL_YEAR, :pYCAL_TYPE, :pYCAL_MNG_NO, :pYCAL_BGN_DATE, :pYCAL_END_DATE,"
                       " 'N', 'N', 'N', :pYCAL_HM1D_HOUSE_YN, 'N', 'N', 'N', 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // The master values are read by position: 0 the start of service, 1 the leaving date, 2 the
    // household expression. For 2024, a start of 2024-03-04 and no leaving date give the period
    // 2024-03-04 to 2024-12-31. A household value of '1' gives 'N'; anything else, an empty value
    // included, gives 'Y'.
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pYCAL_TYPE"), type)
        .bind(QStringLiteral("pYCAL_MNG_NO"), nextYearEndMngNo(connection, year, user).value_or(QString()))
        .bind(QStringLiteral("pYCAL_BGN_DATE"), attributionStart(year, master.value(0).toString()))
        .bind(QStringLiteral("pYCAL_END_DATE"), attributionEnd(year, master.value(1).toString()))
        .bind(QStringLiteral("pYCAL_HM1D_HOUSE_YN"),
            master.value(2).toString() == u"1" ? QStringLiteral("N") : QStringLiteral("Y"));
    bindSatelliteAudit(q, connection, user);
    q.exec();
    // The row was inserted just above, so this is its first save, and dues and donations are due
    // now.
    CreateYearSatellites(connection, empNo, year, type, true, user);
    return true;
}

bool PreviousEmployerEntry::isEmpty() const
{
    // Blanks count as empty, and all_of is true for an empty list, so an entry without any amounts
    // is empty as well. One amount other than 0, even a negative one, makes the entry count.
    return compName.trimmed().isEmpty() && busnNo.trimmed().isEmpty()
        && std::all_of(amounts.begin(), amounts.end(), [](qint64 a) { return a == 0; });
}

const std::vector<QString> &previousEmployerAmountColumns()
{
    // The order is a contract: employer.amounts holds its values in this same order, so amounts[0]
    // is YCAL_SAL_TOT_AMT and amounts[11] YCAL_FTAX_OTH_AMT. Inserting a column in the middle
    // shifts every later amount.
    static const std::vector<QString> columns { QStringLiteral("YCAL_SAL_TOT_AMT"), QStringLiteral("YCAL_BON1_TOT_AMT"),
        QStringLiteral("YCAL_BON2_TOT_AMT"), QStringLiteral("YCAL_TAX_INCM_AMT"), QStringLiteral("YCAL_TAX_RESD_AMT"),
        QStringLiteral("YCAL_TAX_SPC_AMT"), QStringLiteral("YCAL_NPNS_AMT"), QStringLiteral("YCAL_HINS_AMT"),
        QStringLiteral("YCAL_EINS_AMT"), QStringLiteral("YCAL_FTAX_FORG_AMT"), QStringLiteral("YCAL_FTAX_NIGHT_AMT"),
        QStringLiteral("YCAL_FTAX_OTH_AMT") };
    return columns;
}

// Stores one previous employer under its sequence number: an empty entry deletes the row, an
// existing row is updated, and otherwise a new one is inserted.
void SavePreviousEmployer(db::Connection &connection, const QString &empNo, const QString &year, int seqNo,
    const PreviousEmployerEntry &employer, const database::CounterUser &user)
{
    // The same key text serves the delete, the existence test and the update, so the three cannot
    // address different rows.
    const QString key = QStringLiteral(" WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND YCAL_SEQ_NO = :pSEQ");
    auto bindKey = [&](db::Query &q) {
        q.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pYCAL_YEAR"), year)
            .bind(QStringLiteral("pSEQ"), seqNo);
    };
    // Clearing the fields is how a user removes an employer; if no row was stored, the delete
    // simply finds nothing.
    if (employer.isEmpty()) {
        db::Query q(connection, QStringLiteral("DELETE FROM QE022DT") + key);
        bindKey(q);
        q.exec();
        return;
    }
    const std::vector<QString> &amounts = previousEmployerAmountColumns();
    QStringList columns { QStringLiteral("YCAL_COMP_NAME"), QStringLiteral("YCAL_BUSN_NO") };
    columns.append(QStringList(amounts.begin(), amounts.end()));
    const bool exists = !db::Query::scalar(connection, QStringLiteral("SELECT 1 FROM QE022DT") + key,
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pYCAL_YEAR"), year },
            { QStringLiteral("pSEQ"),
                seqNo } }).isEmpty();
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = :p") + c;
    // The insert's placeholders come from joining the names with ", :p" behind a leading ":p",
    // which gives :pYCAL_COMP_NAME, :pYCAL_BUSN_NO and so on. The update uses the same names, so
    // the bindings below fit both statements.
    db::Query q(connection,
        exists ? QStringLiteral("UPDATE QE022DT SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP")
                     .arg(sets.join(QStringLiteral(", ")))
                + key
               : QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, %1, U_EMP_NO, U_DATE, U_IP)"
                                " VALUES (:pEMP_NO, :pYCAL_YEAR, :pSEQ, :p%2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                     .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :p"))));
    const QString name = employer.compName.trimmed();
    const QString busnNo = employer.busnNo.trimmed();
    // A blank name or number is stored as NULL and not as an empty text.
    q.bind(QStringLiteral("pYCAL_COMP_NAME"), name.isEmpty() ? QVariant() : QVariant(name))
        .bind(QStringLiteral("pYCAL_BUSN_NO"), busnNo.isEmpty() ? QVariant() : QVariant(busnNo));
    // The column list sets the pace: amounts missing at the end are written as 0, and surplus ones
    // are ignored.
    for (std::size_t i = 0; i < amounts.size(); ++i)
        q.bind(QStringLiteral("p") + amounts[i], i < employer.amounts.size() ? employer.amounts[i] : 0);
    bindKey(q);
    bindSatelliteAudit(q, connection, user);
    q.exec();
}

// Removes everything stored for the employee's year. No check of the filed or settled state
// happens here, so the caller has to ask yearEndFileCreated or yearEndSettled beforehand if the
// year must be protected.
void DeleteYearEndRow(db::Connection &connection, const QString &empNo, const QString &year)
{
    // Satellites first: each refers to the base row.
    for (const char *table :
        { "QE021DT", "QE022DT", "QE023DT", "QE023MS", "QE021MS", "QE024MS", "QE027MS", "QE020MS" }) {
        // The statements run in the order of the list, with QE020MS last; a further table that
        // refers to the base row has to be placed before it. A table without rows for the year is
        // no error.
        db::Query q(connection,
            QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR")
                .arg(QLatin1String(table)));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
        q.exec();
    }
}

} // namespace insa::procs::settlement
