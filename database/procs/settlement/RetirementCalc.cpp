/*
 * Calculates retirement pay and its tax for one employee and keeps the settlement rows that hold
 * them. runRetirementSettlement checks the request, reads the row from QE010MS and hands it either
 * to calculate or to preview. The first turns the stored inputs into a wage, the wage into a tax,
 * and writes both back; the second builds the wage from payroll and leaves it in the work table
 * QE010TM, from where keepRetirementPreview copies it into the stored row. ensureRetirementRow
 * supplies the row that the other steps need. The functions work on the caller's connection and
 * commit nothing themselves.
 */
#include "database/procs/settlement/RetirementCalc.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/settlement/CalcSupport.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/PayPreview.h"
#include "database/procs/settlement/SettlementLock.h"
#include "database/procs/settlement/WorkTable.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <algorithm>
#include <utility>

namespace insa::procs::settlement {

using db::DbError;
using db::Query;

namespace {

using calc::day;
using calc::daysOf;
using calc::dayText;
using calc::mulDiv;
using calc::trunc10;
using Columns = QList<std::pair<QString, QVariant>>;

// trunc(x x rate / 100)
qint64 percentOf(qint64 x, const Decimal &rate)
{
    return (Decimal::fromInt64(x) * rate / Decimal::fromInt64(100)).toInt64();
}

// The refusal names the missing table and where it is loaded.
[[noreturn]] void noTaxTable(const QString &endDate, const QString &table, const QString &place)
{
    // This never returns, and callers count on it: they dereference the band pointer straight
    // after calling it for a null one.
    DbError::raise(kRcalNoTaxTable,
        QStringLiteral("[%1] 퇴직소득 세율 자료가 존재하지 않습니다.").arg(endDate)
            + payroll::loadGuidance(table, endDate, place));
}

// The band of the table holding x: the last one starting at or below x whose end is open or not
// below x. The tables' bands meet without gap, so a value on a boundary gives the same result in
// either neighbour.
const RetirementBand *bandOf(const QList<RetirementBand> &bands, qint64 x)
{
    // The last match wins, so with bands in ascending order a value on a shared boundary gets the
    // upper one. Null means that the value lies outside the table. The pointer refers into the
    // list and is valid only as long as that list is.
    const RetirementBand *found = nullptr;
    for (const RetirementBand &b : bands)
        if (b.from <= x && (!b.to || *b.to >= x))
            found = &b;
    return found;
}

// Adds up in 64 bits whatever the element type, since it serves both the amounts and the int day
// counts.
qint64 sum(const auto &values)
{
    qint64 total = 0;
    for (const auto v : values)
        total += v;
    return total;
}

// Key placeholders carry their own prefix, so a column can be both set and searched for in one
// statement. ensureRetirementRow needs this to move a row to another RCAL_RET_DATE. Table and
// column names become part of the statement text; only values are bound.
void runUpdate(db::Connection &c, const QString &table, const Columns &columns, const Columns &keys)
{
    QStringList sets, where;
    for (const auto &[column, value] : columns)
        sets << QStringLiteral("%1 = :p%1").arg(column);
    for (const auto &[column, value] : keys)
        where << QStringLiteral("%1 = :pKEY_%1").arg(column);
    Query q(c,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
    for (const auto &[column, value] : columns)
        q.bind(QStringLiteral("p") + column, value);
    for (const auto &[column, value] : keys)
        q.bind(QStringLiteral("pKEY_") + column, value);
    q.exec();
}

// Names and placeholders are built in the same pass, which keeps them paired. A column may appear
// only once in the list.
void runInsert(db::Connection &c, const QString &table, const Columns &columns)
{
    QStringList names, values;
    for (const auto &[column, value] : columns) {
        names << column;
        values << QStringLiteral(":p") + column;
    }
    Query q(c,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (const auto &[column, value] : columns)
        q.bind(QStringLiteral("p") + column, value);
    q.exec();
}

QVariant amount(qint64 v)
{
    return QVariant(static_cast<qlonglong>(v));
}

// The time comes from the database server, so rows written from different machines share one
// clock.
Columns auditColumns(db::Connection &c, const QString &userEmpNo, const QString &userIp)
{
    return { { QStringLiteral("U_EMP_NO"), userEmpNo },
        { QStringLiteral("U_DATE"), c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
        { QStringLiteral("U_IP"), userIp } };
}

// The settlement row as the calculation reads it.
struct StoredRow
{
    // Blank until the row has been saved, 'N' once a preview was kept, 'Y' after calculation.
    // calculate refuses a blank one.
    QString calcYn;
    // Blank until the first calculation draws a number; kept afterwards.
    QString mngNo;
    // readRow fills the stored part. The work days, the ordinary wage and the start of the whole
    // service are added by calculate.
    RetirementInputs inputs;
    // Pay of earlier interim settlements. Above 0 it joins the taxed income and makes a retirement
    // look up the interim tax.
    qint64 interAmt = 0;
    // Whether part of the tax is left out of the withholding, in proportion to bankAmt.
    bool pension = false;
    qint64 bankAmt = 0;
};

// Reads by column name, so the order of the list is free, but a column used below has to be in it.
// No matching row gives no value, which the caller turns into a refusal or a second try.
std::optional<StoredRow> readRow(db::Connection &c, const QString &empNo, const QString &retDate, const QString &type)
{
    QStringList columns { QStringLiteral("RCAL_CALC_YN"), QStringLiteral("RCAL_MNG_NO"),
        QStringLiteral("RCAL_BGN_DATE"), QStringLiteral("RCAL_END_DATE"), QStringLiteral("RCAL_YVAC_ALOW"),
        QStringLiteral("RCAL_HOLI_ALOW"), QStringLiteral("RCAL_HONR_AMT"), QStringLiteral("RCAL_RET_INSU_AMT"),
        QStringLiteral("RCAL_OTH_PAYM_AMT"), QStringLiteral("RCAL_INTER_AMT"), QStringLiteral("RCAL_INSU_YN"),
        QStringLiteral("RCAL_BANK_AMT") };
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("RCAL_SAL_%1_AMT").arg(n) << QStringLiteral("RCAL_SAL_%1_DAY").arg(n);
    for (int n = 1; n <= 12; ++n)
        columns << QStringLiteral("RCAL_BON_%1_AMT").arg(n);
    Query q(c,
        QStringLiteral("SELECT %1 FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRET_DATE AND "
                       "RCAL_TYPE = :pTYPE")
            .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pRET_DATE"), retDate)
        .bind(QStringLiteral("pTYPE"), type);
    q.exec();
    if (!q.next())
        return std::nullopt;
    StoredRow row;
    row.calcYn = q.str(QStringLiteral("RCAL_CALC_YN")).trimmed();
    row.mngNo = q.str(QStringLiteral("RCAL_MNG_NO")).trimmed();
    RetirementInputs &in = row.inputs;
    in.bgnDate = q.str(QStringLiteral("RCAL_BGN_DATE"));
    in.endDate = q.str(QStringLiteral("RCAL_END_DATE"));
    in.yvacAlow = q.int64(QStringLiteral("RCAL_YVAC_ALOW"));
    in.holiAlow = q.int64(QStringLiteral("RCAL_HOLI_ALOW"));
    in.honrAmt = q.int64(QStringLiteral("RCAL_HONR_AMT"));
    in.retInsuAmt = q.int64(QStringLiteral("RCAL_RET_INSU_AMT"));
    in.othPaymAmt = q.int64(QStringLiteral("RCAL_OTH_PAYM_AMT"));
    // The columns count from 1, the arrays from 0.
    for (int n = 0; n < 4; ++n) {
        in.salAmt[n] = q.int64(QStringLiteral("RCAL_SAL_%1_AMT").arg(n + 1));
        in.salDay[n] = static_cast<int>(q.int64(QStringLiteral("RCAL_SAL_%1_DAY").arg(n + 1)));
    }
    for (int n = 0; n < 12; ++n)
        in.bonAmt[n] = q.int64(QStringLiteral("RCAL_BON_%1_AMT").arg(n + 1));
    row.interAmt = q.int64(QStringLiteral("RCAL_INTER_AMT"));
    row.pension = q.str(QStringLiteral("RCAL_INSU_YN")) == u"Y";
    row.bankAmt = q.int64(QStringLiteral("RCAL_BANK_AMT"));
    return row;
}

void requireDates(const RetirementInputs &in)
{
    // Both dates are tested for validity first; the comparison of the plain texts then follows
    // date order as long as they are written year first with fixed width. A period of a single day
    // passes.
    if (!day(in.bgnDate).isValid() || !day(in.endDate).isValid() || in.bgnDate > in.endDate)
        DbError::raise(kRcalBadDate, QStringLiteral("정산일자를 제대로 입력하세요."));
}

void requireUnfiled(db::Connection &c, const QString &retDate, const QString &type)
{
    if (filedSettlementInWindow(c, retDate, type))
        DbError::raise(kRcalFiled, QStringLiteral("파일생성이 완료되었으므로, 정산 할수 없습니다."));
}

// The retirement (type '1') and interim (type '2') calculation into the stored row.
void calculate(db::Connection &c, const RetirementRequest &r, const QString &type, StoredRow row)
{
    // A row made by insertBlankSettlementRow has no flag yet, so it cannot be calculated before
    // somebody has saved it.
    if (row.calcYn.isEmpty())
        DbError::raise(kRcalNotSaved, QStringLiteral("정산자료가 저장되지 않았습니다. 먼저 저장하시기 바랍니다."));
    requireUnfiled(c, r.retDate, type);
    // Only a final retirement depends on the leaver's pay being settled; an interim settlement
    // goes on without it.
    if (type == u"1" && !leaversPaySettled(c, r.empNo))
        DbError::raise(
            kRcalPayNotSettled, QStringLiteral("급여 정산이 완료되지 않았으므로, 퇴직 정산을 할수 없습니다."));
    // An empty entry leaves the work days unset, and retirementWage then finds the days itself. A
    // given one must be a whole number from 1 to 366.
    const QString workDay = r.workDay.trimmed();
    if (!workDay.isEmpty()) {
        bool ok = false;
        const int days = workDay.toInt(&ok);
        if (!ok || days < 1 || days > 366)
            DbError::raise(kRcalBadWorkDays, QStringLiteral("평균임금계산근무일수를 제대로 입력하세요."));
        row.inputs.workDay = days;
    }
    RetirementInputs &in = row.inputs;
    requireDates(in);
    // Read after the dates are checked, because the end date picks the wage in force.
    in.ordinaryWage = ordinaryWageAt(c, r.empNo, in.endDate);

    // Earlier interim settlements count their service and their tax withheld.
    RetirementTaxInputs taxIn;
    taxIn.interAmt = row.interAmt;
    taxIn.pension = row.pension;
    taxIn.bankAmt = row.bankAmt;
    // Applies to a final retirement that follows an interim settlement. All other cases are taxed
    // on the service of their own period with no earlier tax to credit.
    if (type == u"1" && row.interAmt > 0) {
        in.serviceBgnDate
            = Query::scalar(c, QStringLiteral("SELECT EMP_WORK_BGN_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                { { QStringLiteral("pEMP_NO"), r.empNo } });
        // An unusable or later start falls back to the start of this period, so the service used
        // for the tax is never shorter than the period being paid.
        if (!day(in.serviceBgnDate).isValid() || in.serviceBgnDate > in.bgnDate)
            in.serviceBgnDate = in.bgnDate;
        // Sums the calculated tax of finished interim settlements from the start of service up to,
        // but not including, the end date. Without any the sum is 0.
        taxIn.interTax = Query::scalar(c,
            QStringLiteral("SELECT COALESCE(SUM(RCAL_TAX_CALC_AMT), 0) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND "
                           "RCAL_TYPE = '2' AND RCAL_CALC_YN = 'Y' AND RCAL_RET_DATE >= :pFROM AND "
                           "RCAL_RET_DATE < :pTO"),
            { { QStringLiteral("pEMP_NO"), r.empNo }, { QStringLiteral("pFROM"), in.serviceBgnDate },
                { QStringLiteral("pTO"), in.endDate } })
                             .toLongLong();
    }
    // The wage comes first because the tax is computed from its total pay and its total service
    // years.
    const RetirementWage wage = retirementWage(in);
    const RetirementTax tax = retirementTax(wage, taxIn, readRetirementTaxTables(c, in.endDate), in.endDate);

    // A number already given is kept, so recalculating a row uses up no new one. Drawing comes
    // after the calculation, which means that bad input or a missing tax table refuses before a
    // number is taken.
    QString mngNo = row.mngNo;
    if (mngNo.isEmpty()) {
        const auto drawn = nextRetirementMngNo(c, retirementFilingYear(r.retDate), { r.userEmpNo, r.userIp });
        if (!drawn)
            DbError::raise(kRcalNoMngNo, QStringLiteral("관리번호를 더 부여할 수 없습니다."));
        mngNo = *drawn;
    }
    // Checked a second time just before the write, so that a filing file created since the first
    // check still stops it.
    requireUnfiled(c, r.retDate, type);

    // These wage columns are the same ones that the preview writes; the four added next exist for
    // the calculated row alone.
    Columns columns = retirementWageColumns(wage);
    columns << std::pair { QStringLiteral("RCAL_TOT_YEAR"), QVariant(wage.totYear) }
            << std::pair { QStringLiteral("RCAL_TOT_MON"), QVariant(wage.totMon) }
            << std::pair { QStringLiteral("RCAL_RET_TOT_AMT"), amount(wage.retTotAmt) }
            << std::pair { QStringLiteral("RCAL_AVG_DAY"), QVariant(wage.days) };
    // Several figures go into more than one column: the calculated tax fills four, the service
    // deduction two. The fixed zeros replace whatever the row held there before. RCAL_TAX_CALC_AMT
    // is the one that a later retirement sums up as interim tax.
    const std::pair<const char *, qint64> taxColumns[] = {
        { "RCAL_YEAR_DAMT", tax.serviceDeduction },
        { "RCAL_RET_DAMT", tax.serviceDeduction },
        { "RCAL_CHANGE_AMT", tax.converted },
        { "RCAL_ASSE_YEAR_AVG_AMT", tax.converted },
        { "RCAL_CHANGE_DAMT", tax.convertedDeduction },
        { "RCAL_ASSE_STND_2016_AMT", tax.base },
        { "RCAL_ASSE_STND_AMT", tax.base },
        { "RCAL_TAX_YEAR_AVG_AMT3", tax.yearTax },
        { "RCAL_TAX_YEAR_AVG_AMT", tax.yearTax },
        { "RCAL_TAX_AMT3", tax.tax },
        { "RCAL_TAX_AMT_2016", tax.tax },
        { "RCAL_TAX_AMT", tax.tax },
        { "RCAL_TAX_CALC_AMT", tax.tax },
        { "RCAL_TAX_DAMT", 0 },
        { "RCAL_TAX_AMT1", 0 },
        { "RCAL_TAX_AMT2", 0 },
        { "RCAL_TAX_YEAR_AVG_AMT1", 0 },
        { "RCAL_TAX_YEAR_AVG_AMT2", 0 },
        { "RCAL_TAX_CALC_SPC_AMT", 0 },
        { "RCAL_INTER_TAX", taxIn.interTax },
        { "RCAL_TAX_CALC_INCM_AMT", tax.decided },
        { "RCAL_BANK_TAX", tax.bankTax },
        { "RCAL_TAX_REAL_INCM_AMT", tax.realIncomeTax },
        { "RCAL_TAX_CALC_RESD_AMT", tax.residentTax },
        { "RCAL_RET_REAL_AMT", tax.realAmt },
    };
    for (const auto &[column, value] : taxColumns)
        columns << std::pair { QString::fromLatin1(column), amount(value) };
    // The flag is set in the same update as the figures, so a row marked 'Y' carries its results.
    // The interim tax query above reads only such rows.
    columns << std::pair { QStringLiteral("RCAL_MNG_NO"), QVariant(mngNo) }
            << std::pair { QStringLiteral("RCAL_CALC_YN"), QVariant(QStringLiteral("Y")) };
    columns << auditColumns(c, r.userEmpNo, r.userIp);
    runUpdate(c, QStringLiteral("QE010MS"), columns,
        { { QStringLiteral("EMP_NO"), r.empNo }, { QStringLiteral("RCAL_RET_DATE"), r.retDate },
            { QStringLiteral("RCAL_TYPE"), type } });
}

// The retirement row's preview from payroll into QE010TM.
void preview(db::Connection &c, const RetirementRequest &r, const StoredRow &row)
{
    // A pay day of 0 means that none is settled; without it the pay months cannot be told apart.
    const int payDay = procs::storedPayDay(c);
    if (payDay == 0)
        DbError::raise(kRcalNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    requireDates(row.inputs);
    const QString b = row.inputs.bgnDate, e = row.inputs.endDate;
    const auto [fromMonth, toMonth] = previewPayMonths(e, payDay);
    // An employee without pay lines gets an empty list rather than a refusal. The last argument
    // switches projection off, so a month not yet paid is not estimated.
    const PayPreview pay
        = payPreview(readPayKindLines(c, fromMonth, toMonth, r.empNo).value(r.empNo), b, e, payDay, false);
    const RetirementWage wage = previewWage(pay, b, e, ordinaryWageAt(c, r.empNo, e));
    // The type is written as '1' even when the row shown is an interim one, since the deletion
    // below and keepRetirementPreview look for '1'.
    const Columns columns = previewRowColumns(r.empNo, QStringLiteral("1"), r.retDate, b, e, pay, wage)
        + auditColumns(c, r.userEmpNo, r.userIp);
    ensureWorkTable(c);
    // Removes the employee's earlier preview whatever its date. One row per employee is left after
    // the insert, which the subqueries of keepRetirementPreview need.
    Query remove(c, QStringLiteral("DELETE FROM QE010TM WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"));
    remove.bind(QStringLiteral("pEMP_NO"), r.empNo).exec();
    runInsert(c, QStringLiteral("QE010TM"), columns);
}

} // namespace

// The service and wage columns shared by the stored row and the preview row.
QList<std::pair<QString, QVariant>> retirementWageColumns(const RetirementWage &w)
{
    // The bonus total fills both RCAL_BON_TOT_AMT and RCAL_BON_CONV_AMT. The rate is handed over
    // as text, which spares its decimals a detour through floating point.
    return { { QStringLiteral("RCAL_CONT_YEAR"), w.contYear }, { QStringLiteral("RCAL_CONT_MON"), w.contMon },
        { QStringLiteral("RCAL_CONT_DAY"), w.contDay }, { QStringLiteral("RCAL_RPT_CONT_YEAR"), w.rptContYear },
        { QStringLiteral("RCAL_RPT_CONT_MON"), w.rptContMon },
        { QStringLiteral("RCAL_SAL_TOT_AMT"), amount(w.salTotAmt) },
        { QStringLiteral("RCAL_SAL_AVG_AMT"), amount(w.salAvgAmt) },
        { QStringLiteral("RCAL_BON_TOT_AMT"), amount(w.bonTotAmt) },
        { QStringLiteral("RCAL_BON_CONV_AMT"), amount(w.bonTotAmt) },
        { QStringLiteral("RCAL_BON_AVG_AMT"), amount(w.bonAvgAmt) },
        { QStringLiteral("RCAL_YVAC_AVG_AMT"), amount(w.yvacAvgAmt) },
        { QStringLiteral("RCAL_PAY_AVG_AMT"), amount(w.payAvgAmt) },
        { QStringLiteral("RCAL_RET_AMT"), amount(w.retAmt) }, { QStringLiteral("RCAL_RATE"), w.rate.toString() } };
}

// Derives service, average wage and retirement pay from the inputs alone, with no database access.
// The dates must be valid and in order, as requireDates ensures for the calls made here.
RetirementWage retirementWage(const RetirementInputs &in)
{
    RetirementWage w;
    const QDate b = day(in.bgnDate), e = day(in.endDate);
    // Both end days count, so 2023-01-01 to 2023-12-31 gives 365.
    w.totDay = static_cast<int>(b.daysTo(e)) + 1;
    const ServiceSpan span = serviceSpan(b, e);
    // The same span is kept in two ways, exact and rounded up. A service of 30 months and 5 days
    // gives 2 years, 6 months and 5 days, but 31 reported months and (31 + 11) / 12 = 3 reported
    // years.
    w.contYear = span.months / 12;
    w.contMon = span.months % 12;
    w.contDay = span.days;
    w.rptContMon = span.months + (span.days > 0 ? 1 : 0);
    w.rptContYear = (w.rptContMon + 11) / 12;
    // The whole service, which sets the years for the tax. It equals the period itself unless an
    // earlier start was supplied.
    const ServiceSpan total = serviceSpan(in.serviceBgnDate.isEmpty() ? b : day(in.serviceBgnDate), e);
    w.totMon = total.months + (total.days > 0 ? 1 : 0);
    w.totYear = (w.totMon + 11) / 12;

    w.salTotAmt = sum(in.salAmt);
    // Divided by 3 although there are four slots: the three months before the end date can touch
    // four pay months.
    w.salAvgAmt = w.salTotAmt / 3;
    w.bonTotAmt = sum(in.bonAmt);
    w.bonAvgAmt = w.bonTotAmt / 12;
    // Three twelfths of the year's leave allowance, multiplied before dividing so that the
    // fraction is cut only once.
    w.yvacAvgAmt = in.yvacAlow * 3 / 12;

    // The entered days win over the stored days of the pay months. Failing both, the calendar days
    // of the last three months count, starting no earlier than the period. Adding a day before
    // going back keeps month ends right: 2024-05-31 becomes 06-01 and then 03-01, not 02-29.
    if (in.workDay > 0)
        w.days = in.workDay;
    else if (sum(in.salDay) > 0)
        w.days = static_cast<int>(sum(in.salDay));
    else
        w.days = daysOf(std::max(dayText(e.addDays(1).addMonths(-3)), in.bgnDate), in.endDate);

    // N is twelve times the pay of the d days; its daily average never falls below the ordinary
    // wage's (eight hours of a 209-hour month): N / 12d >= 8 O / 209.
    qint64 n = 12 * w.salTotAmt + 3 * w.bonTotAmt + 3 * in.yvacAlow + 12 * in.holiAlow;
    // Held in 64 bits for the products below. With 0 days the average wage and the retirement pay
    // are not computed, which also avoids dividing by zero.
    const qint64 d = w.days;
    if (d > 0) {
        // 96 is 12 x 8, and cross-multiplying avoids fractions; the 128-bit type keeps the
        // products from overflowing. An ordinary wage of 2,090,000 over 90 days gives
        // 18,057,600,000 / 209 = 86,400,000 as the least N, and 30 x N / 1,080 is then a monthly
        // average of 2,400,000.
        const __int128 floor = static_cast<__int128>(96) * in.ordinaryWage * d;
        if (static_cast<__int128>(209) * n < floor)
            n = static_cast<qint64>(floor / 209);
        w.payAvgAmt = mulDiv(30, n, 12 * d);
        // Retirement pay needs twelve months of service. It is computed from N and not from the
        // average wage above, so only one division cuts a fraction. With that average of 2,400,000
        // and 730 days it comes to 4,800,000.
        if (serviceEnd(b, 12) <= e)
            w.retAmt = static_cast<qint64>(static_cast<__int128>(30) * n * w.totDay / (12 * d * 365));
    }
    // For the record only: 500 days give 1.37, but the pay above uses the exact days.
    w.rate = (Decimal::fromInt64(w.totDay) / Decimal::fromInt64(365)).rounded(2);
    // The extra payments count even when the service was too short for retirement pay.
    w.retTotAmt = w.retAmt + in.honrAmt + in.retInsuAmt + in.othPaymAmt;
    return w;
}

// Splits an average wage into the shares of pay, of bonuses with annual leave, and of accumulated
// leave. The first two sums mirror the weights in retirementWage: three twelfths for bonuses and
// annual leave, the full amount for accumulated leave.
AverageWageParts averageWageParts(const AverageWageFigures &f)
{
    AverageWageParts p;
    if (f.days <= 0)
        return p;
    const qint64 d12 = 12 * static_cast<qint64>(f.days);
    p.bonusLeave = mulDiv(30, 3 * f.bonusTotal + 3 * f.annualLeave, d12);
    p.accumulated = mulDiv(30, 12 * f.accumulatedLeave, d12);
    // What the pay alone yields, without the ordinary-wage floor. Pay of 9,000,000 and bonuses of
    // 1,200,000 over 90 days give 30 x 111,600,000 / 1,080 = 3,100,000, of which 100,000 is the
    // bonus share.
    const qint64 fromPay
        = mulDiv(30, 12 * f.payTotal + 3 * f.bonusTotal + 3 * f.annualLeave + 12 * f.accumulatedLeave, d12);
    // An average wage above that figure must have been raised by the floor.
    p.floored = f.averageWage > fromPay;
    // Normally the pay share is the remainder, 3,000,000 in the example, so the three parts add up
    // exactly despite rounding. With the floor applied it is computed from the pay itself, and the
    // parts then stay below the average wage.
    p.pay = p.floored ? mulDiv(30, 12 * f.payTotal, d12) : f.averageWage - p.bonusLeave - p.accumulated;
    return p;
}

// Taxes the pay as if it were a yearly income: deduct for service, convert to a year, deduct
// again, apply the brackets and scale back to the years served. A value that no band holds refuses
// through noTaxTable.
RetirementTax retirementTax(const RetirementWage &wage, const RetirementTaxInputs &in,
    const RetirementTaxTables &tables, const QString &endDate)
{
    RetirementTax t;
    // Interim pay is taxed together with the current pay, whereas the amount paid out starts from
    // the current pay only.
    t.income = wage.retTotAmt + in.interAmt;
    t.realAmt = wage.retTotAmt;
    const qint64 n = wage.totYear;
    // Without income or service there is no tax, and the full current pay stays as the amount paid
    // out. Past this point both serve as divisors.
    if (t.income <= 0 || n <= 0)
        return t;
    const RetirementBand *service = bandOf(tables.service, n);
    if (!service)
        noTaxTable(endDate, QStringLiteral("QH024MS 퇴직소득공제"), payroll::rateScreenPlace());
    // The band's base plus its addition for each year beyond exceYear. The cap at the income keeps
    // the converted amount from turning negative.
    t.serviceDeduction = std::min(service->base + service->add * (n - service->exceYear), t.income);
    // Brings the rest to one year: 40,000,000 over 10 years becomes 40,000,000 x 12 / 10 =
    // 48,000,000.
    t.converted = mulDiv(t.income - t.serviceDeduction, 12, n);
    const RetirementBand *converted = bandOf(tables.converted, t.converted);
    if (!converted)
        noTaxTable(endDate, QStringLiteral("QH027MS RCHG 환산급여공제"), payroll::figureInsertPlace());
    // The base covers everything up to the start of the band, and the rate applies only to what
    // exceeds it.
    t.convertedDeduction = converted->base + percentOf(t.converted - converted->from, converted->rate);
    t.base = std::max<qint64>(0, t.converted - t.convertedDeduction);
    const RetirementBand *rate = bandOf(tables.rates, t.base);
    if (!rate)
        noTaxTable(endDate, QStringLiteral("QH025MS 퇴직과세표준세율"), payroll::rateScreenPlace());
    // Here the band's base is subtracted, not added as in the two deductions, and the fraction is
    // cut only after that. A base of 20,000,000 at 15 % with 1,000,000 to subtract gives
    // 2,000,000.
    t.yearTax = (Decimal::fromInt64(t.base) * rate->rate / Decimal::fromInt64(100) - Decimal::fromInt64(rate->base))
                    .toInt64();
    // Undoes the conversion: a yearly tax of 1,200,000 over 10 years gives 1,200,000 x 10 / 12 =
    // 1,000,000.
    t.tax = mulDiv(t.yearTax, n, 12);
    // Interim tax larger than the total leaves 0; nothing is refunded.
    t.decided = std::max<qint64>(0, t.tax - in.interTax);
    // The tax share of the amount in bankAmt. With 30,000,000 out of an income of 50,000,000, a
    // tax of 1,000,000 gives 600,000. Clamping to the income keeps this share from exceeding the
    // tax itself.
    if (in.pension)
        t.bankTax = mulDiv(t.decided, std::clamp<qint64>(in.bankAmt, 0, t.income), t.income);
    t.realIncomeTax = trunc10(t.decided - t.bankTax);
    // A tenth of the remaining tax before trunc10 shortened it, so the two taxes are cut
    // independently of each other.
    t.residentTax = trunc10((t.decided - t.bankTax) / 10);
    t.realAmt = wage.retTotAmt - t.realIncomeTax - t.residentTax;
    return t;
}

// Collects three tables, each with its own period, for one end date. A table without any period
// for the date refuses here, while a gap inside a table shows only when retirementTax looks for a
// band.
RetirementTaxTables readRetirementTaxTables(db::Connection &c, const QString &endDate)
{
    // Each table holds from its own FROM_DATE: the service-years deduction and the brackets of the
    // retirement date, whatever income-tax period payroll opened since.
    RetirementTaxTables tables;
    const QString serviceFrom = payroll::tableFromDate(c, QStringLiteral("QH024MS"), endDate);
    if (serviceFrom.isEmpty())
        noTaxTable(endDate, QStringLiteral("QH024MS 퇴직소득공제"), payroll::rateScreenPlace());
    // Ascending order matters: bandOf takes the last match, so the upper band wins on a boundary.
    Query service(c,
        QStringLiteral("SELECT WORK_YEAR_FROM, WORK_YEAR_TO, PENS_BASI, ADD_PENS, EXCE_YEAR FROM QH024MS WHERE "
                       "FROM_DATE = :pFROM ORDER BY WORK_YEAR_FROM"));
    service.bind(QStringLiteral("pFROM"), serviceFrom).exec();
    // An empty upper end is kept as no value, which bandOf reads as open. The rate stays unset
    // because this table works with amounts per year.
    while (service.next())
        tables.service << RetirementBand { service.int64(0),
            service.isNull(1) ? std::nullopt : std::optional(service.int64(1)), service.int64(2), service.int64(3),
            service.int64(4), {} };
    const QString ratesFrom = payroll::tableFromDate(c, QStringLiteral("QH025MS"), endDate);
    if (ratesFrom.isEmpty())
        noTaxTable(endDate, QStringLiteral("QH025MS 퇴직과세표준세율"), payroll::rateScreenPlace());
    Query rates(c,
        QStringLiteral("SELECT TAX_BASI_FROM, TAX_BASI_TO, SUCC_AMOU, TAX_RATE FROM QH025MS WHERE FROM_DATE = :pFROM "
                       "ORDER BY TAX_BASI_FROM"));
    rates.bind(QStringLiteral("pFROM"), ratesFrom).exec();
    // SUCC_AMOU lands in the base field, which retirementTax subtracts for this table. The two
    // fields for service years do not apply and are 0.
    while (rates.next())
        tables.rates << RetirementBand { rates.int64(0), rates.isNull(1) ? std::nullopt : std::optional(rates.int64(1)),
            rates.int64(2), 0, 0, rates.decimal(3) };
    // This table comes from the yearly figures instead of a table of its own. A missing start,
    // base or rate counts as 0, a missing end as open.
    const payroll::FigureSet rchg = payroll::Figures(c).inForceIfAny(endDate, QStringLiteral("RCHG"));
    for (const payroll::FigureRow &row : rchg.rows)
        tables.converted << RetirementBand { row.amtFrom.value_or(Decimal()).toInt64(),
            row.amtTo ? std::optional(row.amtTo->toInt64()) : std::nullopt, row.baseAmt.value_or(Decimal()).toInt64(),
            0, 0, row.rate.value_or(Decimal()) };
    if (tables.converted.isEmpty())
        noTaxTable(endDate, QStringLiteral("QH027MS RCHG 환산급여공제"), payroll::figureInsertPlace());
    return tables;
}

// Asks the set-based reader for one employee; an employee without an entry gets 0, and a wage of 0
// raises nothing in retirementWage.
qint64 ordinaryWageAt(db::Connection &c, const QString &empNo, const QString &date)
{
    return ordinaryWages(c, date, empNo).value(empNo);
}

// Takes type '1' for a retirement, '2' for an interim settlement and '3' for a preview. The
// request is checked in full before the first read.
void runRetirementSettlement(db::Connection &c, const RetirementRequest &r)
{
    if (r.type != u"1" && r.type != u"2" && r.type != u"3")
        DbError::raise(kRcalBadType, QStringLiteral("정산구분을 확인하세요."));
    if (r.empNo.trimmed().size() != 8)
        DbError::raise(kRcalBadEmpNo, QStringLiteral("사원번호(8자리)를 제대로 입력하세요."));
    if (!day(r.retDate).isValid())
        DbError::raise(kRcalBadDate, QStringLiteral("정산일자를 제대로 입력하세요."));
    // A preview starts out as a retirement. This also picks the wording of the refusal when it
    // finds no row of either type.
    const QString type = r.type == u"2" ? QStringLiteral("2") : QStringLiteral("1");
    auto row = readRow(c, r.empNo, r.retDate, type);
    // A preview shows the retirement row of the date, else the interim row of the date.
    if (!row && r.type == u"3")
        row = readRow(c, r.empNo, r.retDate, QStringLiteral("2"));
    if (!row)
        DbError::raise(kRcalNoRow,
            type == u"1" ? QStringLiteral("퇴직정산 대상자가 아닙니다.")
                         : QStringLiteral("중간정산 대상자가 아닙니다."));
    if (r.type == u"3")
        preview(c, r, *row);
    else
        calculate(c, r, type, *row);
}

// The end of the period is set to the retirement date. It does not look for an existing row with
// the same key; ensureRetirementRow does so before calling.
void insertBlankSettlementRow(db::Connection &c, const QString &empNo, const QString &retDate, const QString &type,
    const QString &bgnDate, const QString &userEmpNo, const QString &userIp)
{
    // The blank row: no flags and no number, the period set, every amount 0.
    Columns columns { { QStringLiteral("EMP_NO"), empNo }, { QStringLiteral("RCAL_RET_DATE"), retDate },
        { QStringLiteral("RCAL_TYPE"), type }, { QStringLiteral("RCAL_BGN_DATE"), bgnDate },
        { QStringLiteral("RCAL_END_DATE"), retDate } };
    // The calculated flag and the management number are not among these columns, which is how
    // calculate recognises a row nobody has saved.
    QStringList zeros { QStringLiteral("RCAL_RPT_CONT_YEAR"), QStringLiteral("RCAL_RPT_CONT_MON"),
        QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("RCAL_CONT_MON"), QStringLiteral("RCAL_CONT_DAY"),
        QStringLiteral("RCAL_SAL_1_AMT"), QStringLiteral("RCAL_SAL_2_AMT"), QStringLiteral("RCAL_SAL_3_AMT"),
        QStringLiteral("RCAL_SAL_TOT_AMT"), QStringLiteral("RCAL_SAL_AVG_AMT") };
    for (int n = 1; n <= 12; ++n)
        zeros << QStringLiteral("RCAL_BON_%1_AMT").arg(n);
    for (const char *column : { "RCAL_BON_TOT_AMT", "RCAL_BON_CONV_AMT", "RCAL_MVAC_ALOW", "RCAL_YVAC_ALOW",
             "RCAL_BON_AVG_AMT", "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_HONR_AMT", "RCAL_RET_INSU_AMT",
             "RCAL_OTH_PAYM_AMT", "RCAL_RET_TOT_AMT", "RCAL_RET_DAMT", "RCAL_ASSE_STND_AMT", "RCAL_ASSE_YEAR_AVG_AMT",
             "RCAL_TAX_YEAR_AVG_AMT", "RCAL_TAX_AMT", "RCAL_TAX_DAMT", "RCAL_TAX_CALC_AMT", "RCAL_TAX_CALC_INCM_AMT",
             "RCAL_TAX_CALC_RESD_AMT", "RCAL_TAX_CALC_SPC_AMT", "RCAL_RET_REAL_AMT" })
        zeros << QString::fromLatin1(column);
    for (const QString &column : zeros)
        columns << std::pair { column, amount(0) };
    runInsert(c, QStringLiteral("QE010MS"), columns + auditColumns(c, userEmpNo, userIp));
}

// Makes sure that a retirement row for this date is there, by moving an unsaved one or adding a
// blank one. True means that something was written; false covers an invalid date, a row already
// present and a service too short.
bool ensureRetirementRow(
    db::Connection &c, const QString &empNo, const QString &retDate, const QString &userEmpNo, const QString &userIp)
{
    if (!day(retDate).isValid())
        return false;
    const auto key = std::initializer_list<std::pair<QString, QVariant>> { { QStringLiteral("pEMP_NO"), empNo },
        { QStringLiteral("pRET_DATE"), retDate } };
    // The count comes back as text, hence the comparison with "0". Any row for this date,
    // calculated or not, is left untouched.
    if (Query::scalar(c,
            QStringLiteral("SELECT COUNT(*) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRET_DATE AND "
                           "RCAL_TYPE = '1'"),
            key)
        != u"0")
        return false;
    const Columns audit = auditColumns(c, userEmpNo, userIp);
    // The latest row with a blank calculated flag. It holds no saved work, so it can follow the
    // new retirement date instead of leaving a second open row behind.
    const QString unsaved = Query::scalar(c,
        QStringLiteral("SELECT MAX(RCAL_RET_DATE) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1' AND "
                       "TRIM(COALESCE(RCAL_CALC_YN, '')) = ''"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    if (!unsaved.isEmpty()) {
        // The end of the period moves along with the date. The old date goes into the key, the new
        // one into the set part.
        Columns columns { { QStringLiteral("RCAL_RET_DATE"), retDate }, { QStringLiteral("RCAL_END_DATE"), retDate } };
        runUpdate(c, QStringLiteral("QE010MS"), columns + audit,
            { { QStringLiteral("EMP_NO"), empNo }, { QStringLiteral("RCAL_RET_DATE"), unsaved },
                { QStringLiteral("RCAL_TYPE"), QStringLiteral("1") } });
        return true;
    }
    const QString bgn = Query::scalar(c, QStringLiteral("SELECT EMP_RET_BGN_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    // The same twelve-month condition that retirementWage sets for retirement pay, so no blank row
    // is added for a service that would earn none.
    if (!day(bgn).isValid() || serviceEnd(day(bgn), 12) > day(retDate))
        return false;

    insertBlankSettlementRow(c, empNo, retDate, QStringLiteral("1"), bgn, userEmpNo, userIp);
    return true;
}

// Copies the employee's preview from QE010TM into the retirement row of the date. The preview has
// to be made first; a date without such a row simply updates nothing.
void keepRetirementPreview(db::Connection &c, const QString &empNo, const QString &retDate, const QString &retType,
    const QString &userEmpNo, const QString &userIp)
{
    // The names listed here have to exist in both tables, since the statement below uses each one
    // for target and source.
    QStringList kept { QStringLiteral("RCAL_BGN_DATE"), QStringLiteral("RCAL_END_DATE"),
        QStringLiteral("RCAL_RPT_CONT_YEAR"), QStringLiteral("RCAL_RPT_CONT_MON"), QStringLiteral("RCAL_CONT_YEAR"),
        QStringLiteral("RCAL_CONT_MON"), QStringLiteral("RCAL_CONT_DAY") };
    kept << settlementMonthColumns();
    for (const char *column : { "RCAL_SAL_TOT_AMT", "RCAL_SAL_AVG_AMT", "RCAL_BON_TOT_AMT", "RCAL_BON_CONV_AMT",
             "RCAL_MVAC_ALOW", "RCAL_YVAC_ALOW", "RCAL_HOLI_ALOW", "RCAL_BON_AVG_AMT", "RCAL_YVAC_AVG_AMT",
             "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_RATE", "RCAL_BANK_DATE", "RCAL_BANK_CR_DATE" })
        kept << QLatin1String(column);
    // Comes before the count, which needs the work table to be there.
    ensureWorkTable(c);
    const auto key = std::initializer_list<std::pair<QString, QVariant>> { { QStringLiteral("pEMP_NO"), empNo } };
    // Without a preview the subqueries would give null and wipe the stored figures, so the row is
    // left as it is.
    if (Query::scalar(
            c, QStringLiteral("SELECT COUNT(*) FROM QE010TM WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"), key)
        == u"0")
        return;
    QStringList set;
    // A subquery per column has to find a single row, which holds because preview deletes the old
    // one before inserting.
    for (const QString &column : kept)
        set << QStringLiteral("%1 = (SELECT T.%1 FROM QE010TM T WHERE T.EMP_NO = :pEMP_NO AND T.RCAL_TYPE = '1')")
                   .arg(column);
    // 'N' marks the row as saved but not calculated: calculate now accepts it, and an earlier 'Y'
    // no longer stands for the replaced figures.
    Query save(c,
        QStringLiteral("UPDATE QE010MS SET %1, RCAL_RET_TYPE = :pRET_TYPE, RCAL_CALC_YN = 'N', RCAL_CLOSE_YN = 'N', "
                       "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND "
                       "RCAL_RET_DATE = :pRET_DATE AND RCAL_TYPE = '1'")
            .arg(set.join(QStringLiteral(", "))));
    // The employee number is bound once by name, although it appears in every subquery and in the
    // condition.
    save.bindAll({ { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pRET_DATE"), retDate },
        { QStringLiteral("pRET_TYPE"), retType }, { QStringLiteral("pU_EMP_NO"), userEmpNo },
        { QStringLiteral("pU_DATE"), c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
        { QStringLiteral("pU_IP"), userIp } });
    save.exec();
}

} // namespace insa::procs::settlement
