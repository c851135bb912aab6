/*
 * Produces the other-income file of a year from the rows of QE030MS. The rows are read once into a
 * list; record B's totals are summed from that list and the C records are written from it, so the
 * totals agree with the records that follow. The file order is A, B, then one C per earner in
 * sorted order, numbered from 1. Each record's widths have to add up to kOtherIncomeRecordLength.
 */
#include "database/procs/settlement/OtherIncomeFiling.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <tuple>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

const QString kOtherIncomeDataCode = QStringLiteral("23");

} // namespace

// Cost and tax rate are not summed because record B has no field for them. An empty list gives
// zeros throughout.
OtherIncomeTotals OtherIncomeTotals::of(const QVector<OtherIncomeEarner> &earners)
{
    OtherIncomeTotals t;
    for (const OtherIncomeEarner &e : earners) {
        ++t.earners;
        t.payCnt += e.payCnt;
        t.totPay += e.totPay;
        t.pay += e.pay;
        t.incmAmt += e.incmAmt;
        t.resdAmt += e.resdAmt;
        t.totAmt += e.totAmt;
    }
    return t;
}

QVector<OtherIncomeEarner> otherIncomeEarners(db::Connection &connection, const QString &year)
{
    db::Query q(connection,
        QStringLiteral("SELECT YCAL_YEAR, FN_ZA010MS_04(SOC_ID) SOC_ID, K_NAME, RESI_GUBUN, IO_GUBUN, PAY_GUBUN, "
                       "PAY_CNT, TOT_PAY_SIGN, TOT_PAY, COST_SIGN, COST, PAY_SIGN, PAY, TAX_RATE, INCM_SIGN, "
                       "INCM_AMT, RESD_SIGN, RESD_AMT, TOT_SIGN, TOT_AMT FROM QE030MS WHERE YCAL_YEAR = "
                       ":pYCAL_YEAR"));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    QVector<OtherIncomeEarner> earners;
    while (q.next()) {
        OtherIncomeEarner e;
        auto s = [&](const char *name) { return q.str(QLatin1String(name)); };
        // Reads through a decimal and rounds to a whole number before the integer conversion, so
        // 1000.6 becomes 1001 instead of losing its fraction.
        auto n = [&](const char *name) { return q.decimal(QLatin1String(name)).rounded(0).toInt64(); };
        e.year = s("YCAL_YEAR");
        // Without the hyphen the number fits the 13 places it has in record C.
        e.socId = s("SOC_ID").remove(u'-');
        e.name = s("K_NAME");
        e.resiGubun = s("RESI_GUBUN");
        e.ioGubun = s("IO_GUBUN");
        e.payGubun = s("PAY_GUBUN");
        e.payCnt = n("PAY_CNT");
        e.totPaySign = s("TOT_PAY_SIGN");
        e.totPay = n("TOT_PAY");
        e.costSign = s("COST_SIGN");
        e.cost = n("COST");
        e.paySign = s("PAY_SIGN");
        e.pay = n("PAY");
        e.taxRate = s("TAX_RATE");
        e.incmSign = s("INCM_SIGN");
        e.incmAmt = n("INCM_AMT");
        e.resdSign = s("RESD_SIGN");
        e.resdAmt = n("RESD_AMT");
        e.totSign = s("TOT_SIGN");
        e.totAmt = n("TOT_AMT");
        earners << e;
    }
    // One fixed order on every engine (the table has no key of its own).
    std::sort(earners.begin(), earners.end(), [](const OtherIncomeEarner &a, const OtherIncomeEarner &b) {
        // The pay kind and total pay settle the order when one person has several rows, which
        // keeps the serials the same from one run to the next.
        return std::tie(a.name, a.socId, a.payGubun, a.totPay) < std::tie(b.name, b.socId, b.payGubun, b.totPay);
    });
    return earners;
}

QString otherIncomeFilingGuard(db::Connection &connection, const QString &year)
{
    // One row is enough to answer, hence LIMIT 1. writeOtherIncomeFile does not ask this itself:
    // for a year without rows it would go on to write A and a B of zero totals, so callers have to
    // check first that the text returned is empty.
    db::Query q(connection, QStringLiteral("SELECT 1 FROM QE030MS WHERE YCAL_YEAR = :pYCAL_YEAR LIMIT 1"));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    return q.next() ? QString() : QStringLiteral("정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다.");
}

FixedWidthRecord otherIncomeRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate)
{
    FixedWidthRecord r = submitterRecord(kOtherIncomeDataCode, submissionDate, company, contact, 30);
    // Completes the shared front part of the record with 1 + 4 bytes, so submitterRecord has to
    // supply 165 of the 170.
    r.literal(QStringLiteral("1")).filler(4);
    return r;
}

FixedWidthRecord otherIncomeRecordB(const FilingCompany &company, const OtherIncomeTotals &t)
{
    FixedWidthRecord r;
    // The serial is a constant 1 because the file holds a single B record. The payment count has
    // 10 places here against 4 in record C, as it adds up all earners. The widths come to 143
    // before the filler of 27, 170 in all.
    r.literal(QStringLiteral("B"))
        .literal(kOtherIncomeDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(1), 6)
        .right(company.bizNo, 10) // 5
        .left(company.name, 30)
        .amount(t.earners, 6)
        .amount(t.payCnt, 10)
        .amount(t.totPay, 15)
        .amount(t.pay, 15) // 10
        .amount(t.incmAmt, 15)
        .amount(t.resdAmt, 15)
        .amount(t.totAmt, 15)
        .filler(27);
    return r;
}

FixedWidthRecord otherIncomeRecordC(const OtherIncomeEarner &e, int serial, const FilingCompany &company)
{
    FixedWidthRecord r;
    // Each sign takes one byte directly before its 13-place amount, so the two have to stay
    // together and in this order. The earner's year fills two neighbouring fields. The widths come
    // to 167 before the filler of 3.
    r.literal(QStringLiteral("C"))
        .literal(kOtherIncomeDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(company.bizNo, 10) // 5
        .right(e.socId, 13)
        .right(e.name, 30)
        .right(e.resiGubun, 1)
        .right(e.ioGubun, 1)
        .right(e.payGubun, 2) // 10
        .right(e.year, 4)
        .right(e.year, 4)
        .amount(e.payCnt, 4)
        .right(e.totPaySign, 1)
        .amount(e.totPay, 13) // 15
        .right(e.costSign, 1)
        .amount(e.cost, 13)
        .right(e.paySign, 1)
        .amount(e.pay, 13)
        .right(e.taxRate, 2) // 20
        .right(e.incmSign, 1)
        .amount(e.incmAmt, 13)
        .right(e.resdSign, 1)
        .amount(e.resdAmt, 13)
        .right(e.totSign, 1) // 25
        .amount(e.totAmt, 13)
        .filler(3);
    return r;
}

int writeOtherIncomeFile(db::Connection &connection, const QString &path, const QString &year,
    const QString &submissionDate, const FilingCompany &company, const FilingContact &contact, FilingWarnings *warnings)
{
    // Done before anything is read or opened, so a refused company leaves no work behind.
    requireCompany(company);
    const QVector<OtherIncomeEarner> earners = otherIncomeEarners(connection, year);
    FilingWriter file(path, kOtherIncomeRecordLength);
    file.write(otherIncomeRecordA(company, contact, submissionDate));
    file.write(otherIncomeRecordB(company, OtherIncomeTotals::of(earners)));
    int serial = 0;
    // The earner's name goes along with the record, since these rows carry no employee number.
    for (const OtherIncomeEarner &e : earners)
        file.write(otherIncomeRecordC(e, ++serial, company), e.name);
    file.close(warnings);
    // Counts the C records only: a file of three earners has five records and returns 3.
    return serial;
}

} // namespace insa::procs::settlement
