#pragma once

#include "database/procs/labour/records/LabourerSideRows.h"
#include "platform/db/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::labour::pay {

// The insurance settlement of a labourer who leaves in year Y: the health insurance the pay of
// Y-1 and Y calls for against what was withheld, and the employment insurance likewise
// (docs/labour-pay.md). Money is whole won; rates are exact decimals.
class LeavingInsurance
{
public:
    // One year's pay results of a labourer: T (pay), H, E and P (health, employment insurance and
    // national pension withheld, back pay included).
    struct YearSums
    {
        qint64 pay = 0;
        qint64 health = 0;
        qint64 employment = 0;
        qint64 pension = 0;
    };

    struct Input
    {
        int year = 0; // Y
        QString startDate; // 'YYYY-MM-DD'
        QString leavingDate; // 'YYYY-MM-DD'
        YearSums last; // Y-1
        YearSums current; // Y
        // The health-insurance rates of Y-1 and Y; none leaves that year's health lines empty.
        std::optional<Decimal> lastHealthRate;
        std::optional<Decimal> yearHealthRate;
        // This year's employment-insurance rate, used for both years.
        Decimal employmentRate;
        // The long-term care share in per cent of the health premium in force at the end of Y
        // (none: no care premium) and the first month of Y it applies to.
        std::optional<Decimal> careShare;
        int careFromMonth = 1;
    };

    struct Result
    {
        int lastCalMonths = 0; // months for the computation
        int yearCalMonths = 0;
        int lastPayMonths = 0; // months to pay
        int yearPayMonths = 0;
        int lastCareMonths = 0; // long-term care months (always 0 for Y-1)
        int yearCareMonths = 0;
        std::optional<qint64> lastMonthly; // monthly health contribution
        std::optional<qint64> yearMonthly;
        std::optional<qint64> lastDue; // health contribution due
        std::optional<qint64> yearDue;
        std::optional<qint64> lastHealthBack; // due less withheld
        std::optional<qint64> yearHealthBack;
        std::optional<qint64> healthBackTotal;
        qint64 lastEmploymentBack = 0;
        qint64 yearEmploymentBack = 0;
        qint64 employmentBackTotal = 0;
    };

    static Result compute(const Input &input);

    // x cut toward zero to a multiple of 10, also below zero (-1,234 gives -1,230).
    static qint64 trunc10(qint64 x);
};

// One leaver of a settlement month as the screens list him: the labourer data and the year sums.
struct Leaver
{
    QString labNo, name, deptName, contName, startDate, leavingDate, insuInDate, insuOutDate;
    LeavingInsurance::YearSums last, current;
};

// The leavers of the labourer month `month` ('YYYYMM'): LAB_END_DATE from the 16th of the month
// before to the 15th of the month, with their pay results of Y-1 and Y (missing values 0).
// `computed` (the settlement screen): a contract start is required and any pay result qualifies;
// otherwise (the listing screen) pay results of Y-1 or Y are required. Ordered by labourer.
QList<Leaver> readLeavers(db::Connection &db, const QString &month, bool computed);

// The employment-insurance rate (UNEM_RATE / 100) of the QH010MS period in force on `date`; none
// without a period.
std::optional<Decimal> employmentRateAt(db::Connection &db, const QString &date);

// The labourer's share of the health-insurance premium in per cent of pay (QH027MS HINS_RATE,
// RATE of SEQ_NO 1) in force on `date`, as a fraction (3.545 gives 0.03545); none before the first
// row.
std::optional<Decimal> healthRateAt(db::Connection &db, const QString &date);

// The long-term care share of year `year` (QH027MS LTC_SHARE, RATE per cent, in force on 31
// December) and the first month of that year it covers (1 unless it starts within the year);
// no share before the first row.
struct CareShare
{
    std::optional<Decimal> rate;
    int fromMonth = 1;
};
CareShare careShareOf(db::Connection &db, int year);

// The row of QG120TM under a labourer and month (each pair Y-1, then Y).
struct StoredSettlement
{
    QString labNo, month;
    qint64 lastTotPay = 0, yearTotPay = 0;
    int lastCalMont = 0, yearCalMont = 0, lastCntMont = 0, yearCntMont = 0, lastYoCnt = 0, yearYoCnt = 0;
    std::optional<qint64> lastMontPay, yearMontPay, lastTotAmt, yearTotAmt;
    qint64 lastTotMedi = 0, yearTotMedi = 0, lastTotUnem = 0, yearTotUnem = 0;
    std::optional<qint64> lastRetrMedi, yearRetrMedi, totMediAmt;
};
StoredSettlement storedSettlementOf(const Leaver &leaver, const QString &month, const LeavingInsurance::Result &r);

// "급여반영": the employment-insurance back pay of each (labourer, amount) into QG120DT of the month
// with RETR_MEDI 0, in one transaction (all or nothing). Labourers who already have a row of the
// month are skipped and returned. A closed month is refused before anything is written (the
// refusal's text is thrown as a database error).
QStringList writeEmploymentBackPay(
    db::Connection &db, const QString &month, const QList<std::pair<QString, qint64>> &amounts, const Writer &writer);

// "임시등록": the settlements into QG120TM in one transaction; those whose labourer already has a
// row of the month are skipped and returned.
QStringList storeSettlements(db::Connection &db, const QList<StoredSettlement> &rows, const Writer &writer);

// Updates the year amounts the row stores (pay, health and employment insurance of both years)
// and the audit columns of the stored row of `labNo` and `month`.
struct StoredAmounts
{
    qint64 lastTotPay = 0, yearTotPay = 0, lastTotMedi = 0, yearTotMedi = 0, lastTotUnem = 0, yearTotUnem = 0;
};
void updateStoredSettlement(
    db::Connection &db, const QString &labNo, const QString &month, const StoredAmounts &a, const Writer &writer);

// The number of QG120TM rows of the month.
int storedSettlementCount(db::Connection &db, const QString &month);

} // namespace insa::labour::pay
