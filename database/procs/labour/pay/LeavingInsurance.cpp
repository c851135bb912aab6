/*
 * Works out what labourers who leave in a month still owe, or are owed, on health and employment
 * insurance for the leaving year and the year before, and stores the outcome. The leavers come
 * with their pay and withheld premiums summed per year, and the rate look-ups give the figures in
 * force on a date. The calculation itself touches no database: it turns those sums and rates into
 * month counts, amounts due and differences. The result is then joined with the leaver's sums into
 * a row for QG120TM, while employment differences go to QG120DT separately. Both inserts leave an
 * existing row alone and hand back the labourer numbers they skipped.
 */
#include "database/procs/labour/pay/LeavingInsurance.h"

#include "database/procs/labour/pay/LabourInputs.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/payroll/Figures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::labour::pay {

namespace leaving {

using Int128 = __int128;

constexpr qint64 kScale = 10'000'000'000; // the ten fraction digits of Decimal

// The rate as a whole number of ten-thousand-millionths (0.009 -> 90,000,000).
Int128 unitsOf(const Decimal &rate)
{
    // Holding rates as integers keeps the later products exact, so the only rounding is the
    // deliberate cut in cut10.
    return Int128((rate * Decimal::fromInt64(kScale)).toInt64());
}

// Divides and clears the last digit in one step, both toward zero: 311,111 becomes 311,110 and -15
// becomes -10. The denominator must not be zero, which is why compute tests its month counts
// before it builds one from them.
qint64 cut10(Int128 numerator, Int128 denominator)
{
    const Int128 q = numerator / denominator; // toward zero
    return qint64(q - q % 10);
}

// Reads the month by position, so the date must be 'YYYY-MM-DD'; an empty date gives 0.
int monthOf(const QString &date)
{
    return date.mid(5, 2).toInt();
}

// The rate (per cent) of the first row of a yearly figure in force on `date`; none before the
// code's first row or without a rate.
std::optional<Decimal> figureRate(db::Connection &db, const QString &date, const QString &code)
{
    const procs::payroll::FigureSet set = procs::payroll::Figures(db).inForceIfAny(date, code);
    return set.rows.isEmpty() ? std::nullopt : set.rows.first().rate;
}

} // namespace leaving

// Cuts toward zero, so a negative amount shrinks in size: -1,239 becomes -1,230.
qint64 LeavingInsurance::trunc10(qint64 x)
{
    return x - x % 10;
}

// The health rates and the employment rate are fractions (0.009), but careShare is a percentage of
// the health premium and is divided by 100 where it is used. A missing health rate leaves that
// year's health amounts unset instead of zero.
LeavingInsurance::Result LeavingInsurance::compute(const Input &in)
{
    Result r;
    const int yB = in.startDate.left(4).toInt();
    const int mB = leaving::monthOf(in.startDate);
    const bool firstDay = in.startDate.mid(8, 2) == QLatin1String("01");
    const int mE = leaving::monthOf(in.leavingDate);
    // When the start lies before last year both flags are false: the counts for last year are then
    // 0 and the current year runs from January.
    const bool startedLastYear = yB == in.year - 1;
    const bool startedThisYear = yB == in.year;

    // A start in March gives 9. A start in December gives 0, which the health part below has to
    // catch before dividing.
    r.lastCalMonths = startedLastYear ? 12 - mB : 0;
    // Both end months count: from March to August is 6. This is the divisor for the average month,
    // while yearPayMonths is the number of months charged; a start on 15 March makes that 5.
    r.yearCalMonths = startedThisYear ? mE - mB + 1 : mE;
    r.lastPayMonths = startedLastYear ? (firstDay ? 11 - mB : 12 - mB) : 0;
    // A labourer who started before Y pays from January: the months up to the leaving month.
    r.yearPayMonths = startedThisYear ? (firstDay ? mE - mB + 1 : mE - mB) : mE;
    const int firstMonth = startedThisYear ? mB : 1;
    r.lastCareMonths = 0;
    // Counts from the later of the first month worked and the month the share began, through the
    // leaving month: a start in March, a share from July and leaving in August give 2. A share
    // that begins after the leaving month gives zero or less, so the sum below clamps it.
    r.yearCareMonths = in.careShare ? mE - std::max(firstMonth, in.careFromMonth) + 1 : 0;

    if (in.lastHealthRate) {
        // No month to average over: everything is set to 0, the difference included, without
        // looking at what was withheld.
        if (r.lastCalMonths == 0) {
            r.lastMonthly = r.lastDue = r.lastHealthBack = 0;
        } else {
            const leaving::Int128 rate = leaving::unitsOf(*in.lastHealthRate);
            const leaving::Int128 den = leaving::Int128(r.lastCalMonths) * leaving::kScale;
            r.lastMonthly = leaving::cut10(leaving::Int128(in.last.pay) * rate, den);
            // Multiplies before dividing, so the cut happens once on the whole amount. With pay
            // 10,000,000, rate 0.035, 9 calendar months and 8 pay months, the monthly figure is
            // 38,880 but the due amount is 311,110, not 8 times 38,880 = 311,040.
            r.lastDue = leaving::cut10(leaving::Int128(in.last.pay) * rate * r.lastPayMonths, den);
            r.lastHealthBack = *r.lastDue - in.last.health;
        }
    }
    if (in.yearHealthRate) {
        const leaving::Int128 rate = leaving::unitsOf(*in.yearHealthRate);
        // Reached when the leaving month is before the start month or cannot be read. The withheld
        // premium is still subtracted below, so the difference becomes minus that amount.
        if (r.yearCalMonths <= 0) {
            r.yearMonthly = 0;
            r.yearDue = 0;
        } else {
            const leaving::Int128 den = leaving::Int128(r.yearCalMonths) * leaving::kScale;
            r.yearMonthly = leaving::cut10(leaving::Int128(in.current.pay) * rate, den);
            qint64 care = 0;
            // The share is a scaled percentage, so the divisor takes a second kScale and the 100.
            // These products outgrow 64 bits, hence Int128. Pay 10,000,000 over 6 months at 0.035
            // with a share of 12 gives 7,000 a month.
            if (in.careShare)
                care = leaving::cut10(leaving::Int128(in.current.pay) * rate * leaving::unitsOf(*in.careShare),
                    den * leaving::kScale * 100);
            // Unlike last year, the monthly amounts are cut first and then multiplied, the premium
            // and the care share each by its own month count. With 58,330 for 5 months and 7,000
            // for 6 months the due amount is 333,650.
            r.yearDue = *r.yearMonthly * r.yearPayMonths + care * std::max(0, r.yearCareMonths);
        }
        // Due minus withheld: positive when too little was withheld, negative when too much.
        r.yearHealthBack = *r.yearDue - in.current.health;
    }
    // One known year is enough for a total, the other counting as 0. With neither known the total
    // stays empty, so it is stored as NULL and not as a settled zero.
    if (r.lastHealthBack || r.yearHealthBack)
        r.healthBackTotal = r.lastHealthBack.value_or(0) + r.yearHealthBack.value_or(0);

    // Employment insurance needs no month counts: each year's whole pay is multiplied by the same
    // rate. Pay of 10,000,000 at 0.009 is 90,000 due; with 85,000 withheld the difference is
    // 5,000.
    const leaving::Int128 employment = leaving::unitsOf(in.employmentRate);
    r.lastEmploymentBack
        = leaving::cut10(leaving::Int128(in.last.pay) * employment, leaving::kScale) - in.last.employment;
    r.yearEmploymentBack
        = leaving::cut10(leaving::Int128(in.current.pay) * employment, leaving::kScale) - in.current.employment;
    r.employmentBackTotal = r.lastEmploymentBack + r.yearEmploymentBack;
    return r;
}

// Lists the labourers whose leaving date falls within the month's period, with totals for that
// year and the year before. An invalid month gives an empty list. With `computed` set a start date
// is required; otherwise a pay result in one of the two years is.
QList<Leaver> readLeavers(db::Connection &db, const QString &month, bool computed)
{
    const LabourMonth m = LabourMonth::of(month);
    if (!m.isValid())
        return {};
    const QString year = m.month.left(4);
    const QString pre = QString::number(year.toInt() - 1);
    // One pass over the labourers' pay results, summed per year.
    const QString sum
        = QStringLiteral("SUM(CASE WHEN SUBSTR(P.OCCU_MONT, 1, 4) = :p%1 THEN COALESCE(P.%2, 0) ELSE 0 END)");
    // Builds one total from several columns, each as its own conditional SUM. Rows of other years
    // and NULL amounts add 0, so a labourer without results in a year gets 0 there.
    auto yearSum = [&sum](const char *which, std::initializer_list<const char *> columns) {
        QStringList parts;
        for (const char *c : columns)
            parts << sum.arg(QLatin1String(which), QLatin1String(c));
        return parts.join(QStringLiteral(" + "));
    };
    QStringList sums;
    // The order here, PRE before NOW and pay, health, employment, pension within each, is what the
    // reading loop relies on by position.
    for (const char *which : { "PRE", "NOW" }) {
        sums << yearSum(which, { "TOT_PAYM_AMOU" }) << yearSum(which, { "RETR_MEDI", "TAX_MEDI" })
             << yearSum(which, { "RETR_UNEM", "TAX_UNEM" }) << yearSum(which, { "RETR_ANNU", "TAX_ANNU" });
    }
    // The inner join to QG120MS drops leavers without a pay result. The department is joined
    // loosely, so an unknown work area still gives a row; MAX only serves to keep the name out of
    // the GROUP BY.
    QString sql = QStringLiteral(
        "SELECT A.LAB_NO, A.LAB_K_NAME, MAX(D.AFF_DEPT_NAME), CASE WHEN A.CONT_TYPE = '2' THEN '일용' ELSE 'A/B' END, "
        "A.LAB_BGN_DATE, A.LAB_END_DATE, A.INSU_IN_DATE, A.INSU_OUT_DATE, %1 "
        "FROM QG010MS A JOIN QG120MS P ON P.LAB_NO = A.LAB_NO "
        "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.WORK_AREA "
        "WHERE A.LAB_END_DATE >= :pFROM AND A.LAB_END_DATE <= :pTO %2"
        "GROUP BY A.LAB_NO, A.LAB_K_NAME, A.CONT_TYPE, A.LAB_BGN_DATE, A.LAB_END_DATE, A.INSU_IN_DATE, A.INSU_OUT_DATE "
        "ORDER BY A.LAB_NO")
                      .arg(sums.join(QStringLiteral(", ")),
                          computed ? QStringLiteral("AND A.LAB_BGN_DATE IS NOT NULL ")
                                   : QStringLiteral("AND SUBSTR(P.OCCU_MONT, 1, 4) IN (:pPRE, :pNOW) "));
    db::Query q(db, sql);
    q.bind(QStringLiteral("pPRE"), pre)
        .bind(QStringLiteral("pNOW"), year)
        .bind(QStringLiteral("pFROM"), m.fromDate)
        .bind(QStringLiteral("pTO"), m.toDate);
    q.exec();
    QList<Leaver> out;
    while (q.next()) {
        Leaver l;
        l.labNo = q.str(0);
        l.name = q.str(1);
        l.deptName = q.str(2);
        l.contName = q.str(3);
        l.startDate = q.str(4);
        l.leavingDate = q.str(5);
        l.insuInDate = q.str(6);
        l.insuOutDate = q.str(7);
        for (int y = 0; y < 2; ++y) {
            LeavingInsurance::YearSums &s = y == 0 ? l.last : l.current;
            // Eight labourer columns come first, then four sums per year: last year starts at 8,
            // the current year at 12. A column added to the SELECT shifts these.
            const int base = 8 + 4 * y;
            s.pay = q.int64(base);
            s.health = q.int64(base + 1);
            s.employment = q.int64(base + 2);
            s.pension = q.int64(base + 3);
        }
        out << l;
    }
    return out;
}

// An open end date counts as 2100-01-01, and where periods overlap the latest start wins. If that
// row has no rate the answer is none; earlier rows are not tried. The stored per cent becomes a
// fraction, 0.9 to 0.009.
std::optional<Decimal> employmentRateAt(db::Connection &db, const QString &date)
{
    db::Query q(db,
        QStringLiteral("SELECT UNEM_RATE FROM QH010MS WHERE FROM_DATE <= :pDATE AND COALESCE(TODA_DATE, "
                       "'2100-01-01') >= :pDATE ORDER BY FROM_DATE DESC"));
    q.bind(QStringLiteral("pDATE"), date);
    q.exec();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.decimal(0) / Decimal::fromInt64(100);
}

// Turns the per cent into the fraction compute expects; a missing figure stays missing, so that
// year's health part is left out.
std::optional<Decimal> healthRateAt(db::Connection &db, const QString &date)
{
    const std::optional<Decimal> percent = leaving::figureRate(db, date, QStringLiteral("HINS_RATE"));
    if (!percent)
        return std::nullopt;
    return *percent / Decimal::fromInt64(100);
}

// Takes the rate in force on 31 December for the whole year and leaves it in per cent, as compute
// expects.
CareShare careShareOf(db::Connection &db, int year)
{
    const QString yearEnd = QStringLiteral("%1-12-31").arg(year, 4, 10, QLatin1Char('0'));
    CareShare share;
    share.rate = leaving::figureRate(db, yearEnd, QStringLiteral("LTC_SHARE"));
    if (!share.rate)
        return {};
    // The share began within the year: the months before it carry none.
    db::Query first(
        db, QStringLiteral("SELECT MIN(FROM_DATE) FROM QH027MS WHERE PARM_CODE = 'LTC_SHARE' AND FROM_DATE <= :pDATE"));
    first.bind(QStringLiteral("pDATE"), yearEnd);
    first.exec();
    const QString since = first.next() ? first.str(0) : QString();
    // The earliest row decides, not the one in force, so a rate change within a later year does
    // not move the start. A first row dated 1 July of `year` gives month 7.
    if (since.left(4).toInt() == year)
        share.fromMonth = leaving::monthOf(since);
    return share;
}

// Copies the inputs next to the results, so the row shows what the amounts were worked out from.
// The employment differences and the pension sums are not part of it.
StoredSettlement storedSettlementOf(const Leaver &l, const QString &month, const LeavingInsurance::Result &r)
{
    StoredSettlement s;
    s.labNo = l.labNo;
    s.month = month;
    s.lastTotPay = l.last.pay;
    s.yearTotPay = l.current.pay;
    s.lastCalMont = r.lastCalMonths;
    s.yearCalMont = r.yearCalMonths;
    s.lastCntMont = r.lastPayMonths;
    s.yearCntMont = r.yearPayMonths;
    s.lastYoCnt = r.lastCareMonths;
    s.yearYoCnt = r.yearCareMonths;
    s.lastMontPay = r.lastMonthly;
    s.yearMontPay = r.yearMonthly;
    s.lastTotAmt = r.lastDue;
    s.yearTotAmt = r.yearDue;
    s.lastTotMedi = l.last.health;
    s.yearTotMedi = l.current.health;
    s.lastTotUnem = l.last.employment;
    s.yearTotUnem = l.current.employment;
    s.lastRetrMedi = r.lastHealthBack;
    s.yearRetrMedi = r.yearHealthBack;
    s.totMediAmt = r.healthBackTotal;
    return s;
}

// Helpers of the writes below, in their own namespace (this file is built together with the other
// rules of the library).
namespace leaving {

// The caller's statement must name all three parameters. The time is asked from the database
// connection for each row written.
void bindWriter(db::Query &q, db::Connection &db, const Writer &writer)
{
    q.bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_IP"), writer.ip)
        .bind(QStringLiteral("pU_DATE"), db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Binds an explicit NULL for a missing amount. As the insert is reused, this also replaces the
// value bound for the previous row.
void bindAmount(db::Query &q, const QString &name, const std::optional<qint64> &value)
{
    q.bind(name, value ? QVariant(*value) : QVariant());
}

// A table name cannot be a bound parameter, so it is put into the text; the callers here pass
// literals.
bool hasRow(db::Connection &db, const QString &table, const QString &labNo, const QString &month)
{
    return !db::Query::scalar(db,
        QStringLiteral("SELECT 1 FROM %1 WHERE LAB_NO = :pLAB_NO AND OCCU_MONT = :pOCCU_MONT").arg(table),
        { { QStringLiteral("pLAB_NO"), labNo }, { QStringLiteral("pOCCU_MONT"), month } })
                .isEmpty();
}

} // namespace leaving

// Adds the employment differences as input rows of the month, with a health amount of 0. A closed
// month raises 20941 before anything is written.
QStringList writeEmploymentBackPay(
    db::Connection &db, const QString &month, const QList<std::pair<QString, qint64>> &amounts, const Writer &writer)
{
    const QString refusal = closedMonthRefusal(db, month, InputAction::Save);
    if (!refusal.isEmpty())
        db::DbError::raise(20941, refusal);
    db::Transaction t(db);
    QStringList skipped;
    db::Query insert(db,
        QStringLiteral("INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_MEDI, RETR_UNEM, U_EMP_NO, U_DATE, U_IP) VALUES "
                       "(:pOCCU_MONT, :pLAB_NO, 0, :pRETR_UNEM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    for (const auto &[labNo, amount] : amounts) {
        // An existing row may hold other input, so it is neither changed nor added to. The test
        // sees rows inserted earlier in this loop: a labourer listed twice is written once and
        // then reported as skipped.
        if (leaving::hasRow(db, QStringLiteral("QG120DT"), labNo, month)) {
            skipped << labNo;
            continue;
        }
        insert.bind(QStringLiteral("pOCCU_MONT"), month)
            .bind(QStringLiteral("pLAB_NO"), labNo)
            .bind(QStringLiteral("pRETR_UNEM"), amount);
        leaving::bindWriter(insert, db, writer);
        insert.exec();
    }
    // Reached only after the whole list went through, so the rows are committed together.
    t.commit();
    return skipped;
}

// Stores new settlements only; a labourer already stored for that month keeps the old row and is
// returned. Each row carries its own month.
QStringList storeSettlements(db::Connection &db, const QList<StoredSettlement> &rows, const Writer &writer)
{
    db::Transaction t(db);
    QStringList skipped;
    db::Query insert(db,
        QStringLiteral(
            "INSERT INTO QG120TM (LAB_NO, OCCU_MONT, LAST_TOT_PAY, YEAR_TOT_PAY, LAST_CAL_MONT, YEAR_CAL_MONT, "
            "LAST_CNT_MONT, YEAR_CNT_MONT, LAST_YO_CNT, YEAR_YO_CNT, LAST_MONT_PAY, YEAR_MONT_PAY, LAST_TOT_AMT, "
            "YEAR_TOT_AMT, LAST_TOT_MEDI, YEAR_TOT_MEDI, LAST_TOT_UNEM, YEAR_TOT_UNEM, LAST_RETR_MEDI, YEAR_RETR_MEDI, "
            "TOT_MEDI_AMT, U_EMP_NO, U_DATE, U_IP) VALUES (:pLAB_NO, :pOCCU_MONT, :pLAST_TOT_PAY, :pYEAR_TOT_PAY, "
            ":pLAST_CAL_MONT, :pYEAR_CAL_MONT, :pLAST_CNT_MONT, :pYEAR_CNT_MONT, :pLAST_YO_CNT, :pYEAR_YO_CNT, "
            ":pLAST_MONT_PAY, :pYEAR_MONT_PAY, :pLAST_TOT_AMT, :pYEAR_TOT_AMT, :pLAST_TOT_MEDI, :pYEAR_TOT_MEDI, "
            ":pLAST_TOT_UNEM, :pYEAR_TOT_UNEM, :pLAST_RETR_MEDI, :pYEAR_RETR_MEDI, :pTOT_MEDI_AMT, :pU_EMP_NO, "
            ":pU_DATE, :pU_IP)"));
    for (const StoredSettlement &s : rows) {
        if (leaving::hasRow(db, QStringLiteral("QG120TM"), s.labNo, s.month)) {
            skipped << s.labNo;
            continue;
        }
        insert.bind(QStringLiteral("pLAB_NO"), s.labNo)
            .bind(QStringLiteral("pOCCU_MONT"), s.month)
            .bind(QStringLiteral("pLAST_TOT_PAY"), s.lastTotPay)
            .bind(QStringLiteral("pYEAR_TOT_PAY"), s.yearTotPay)
            .bind(QStringLiteral("pLAST_CAL_MONT"), s.lastCalMont)
            .bind(QStringLiteral("pYEAR_CAL_MONT"), s.yearCalMont)
            .bind(QStringLiteral("pLAST_CNT_MONT"), s.lastCntMont)
            .bind(QStringLiteral("pYEAR_CNT_MONT"), s.yearCntMont)
            .bind(QStringLiteral("pLAST_YO_CNT"), s.lastYoCnt)
            .bind(QStringLiteral("pYEAR_YO_CNT"), s.yearYoCnt)
            .bind(QStringLiteral("pLAST_TOT_MEDI"), s.lastTotMedi)
            .bind(QStringLiteral("pYEAR_TOT_MEDI"), s.yearTotMedi)
            .bind(QStringLiteral("pLAST_TOT_UNEM"), s.lastTotUnem)
            .bind(QStringLiteral("pYEAR_TOT_UNEM"), s.yearTotUnem);
        // These amounts can be missing when a health rate was not found, and NULL keeps that apart
        // from a real 0.
        leaving::bindAmount(insert, QStringLiteral("pLAST_MONT_PAY"), s.lastMontPay);
        leaving::bindAmount(insert, QStringLiteral("pYEAR_MONT_PAY"), s.yearMontPay);
        leaving::bindAmount(insert, QStringLiteral("pLAST_TOT_AMT"), s.lastTotAmt);
        leaving::bindAmount(insert, QStringLiteral("pYEAR_TOT_AMT"), s.yearTotAmt);
        leaving::bindAmount(insert, QStringLiteral("pLAST_RETR_MEDI"), s.lastRetrMedi);
        leaving::bindAmount(insert, QStringLiteral("pYEAR_RETR_MEDI"), s.yearRetrMedi);
        leaving::bindAmount(insert, QStringLiteral("pTOT_MEDI_AMT"), s.totMediAmt);
        leaving::bindWriter(insert, db, writer);
        insert.exec();
    }
    t.commit();
    return skipped;
}

// Changes the six totals and the audit columns only. The month counts, monthly and due amounts and
// health differences keep their stored values, as nothing is recalculated here. Without a matching
// row nothing is updated, and the caller is not told.
void updateStoredSettlement(
    db::Connection &db, const QString &labNo, const QString &month, const StoredAmounts &a, const Writer &writer)
{
    db::Transaction t(db);
    db::Query q(db,
        QStringLiteral("UPDATE QG120TM SET LAST_TOT_PAY = :pLAST_TOT_PAY, YEAR_TOT_PAY = :pYEAR_TOT_PAY, "
                       "LAST_TOT_MEDI = :pLAST_TOT_MEDI, YEAR_TOT_MEDI = :pYEAR_TOT_MEDI, LAST_TOT_UNEM = "
                       ":pLAST_TOT_UNEM, YEAR_TOT_UNEM = :pYEAR_TOT_UNEM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO AND OCCU_MONT = :pOCCU_MONT"));
    q.bind(QStringLiteral("pLAST_TOT_PAY"), a.lastTotPay)
        .bind(QStringLiteral("pYEAR_TOT_PAY"), a.yearTotPay)
        .bind(QStringLiteral("pLAST_TOT_MEDI"), a.lastTotMedi)
        .bind(QStringLiteral("pYEAR_TOT_MEDI"), a.yearTotMedi)
        .bind(QStringLiteral("pLAST_TOT_UNEM"), a.lastTotUnem)
        .bind(QStringLiteral("pYEAR_TOT_UNEM"), a.yearTotUnem)
        .bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pOCCU_MONT"), month);
    leaving::bindWriter(q, db, writer);
    q.exec();
    t.commit();
}

int storedSettlementCount(db::Connection &db, const QString &month)
{
    return db::Query::scalar(db, QStringLiteral("SELECT COUNT(*) FROM QG120TM WHERE OCCU_MONT = :pOCCU_MONT"),
        { { QStringLiteral("pOCCU_MONT"), month } })
        .toInt();
}

} // namespace insa::labour::pay
