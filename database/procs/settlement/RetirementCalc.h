#pragma once

#include "platform/db/Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

namespace insa::db {
class Connection;
}

// The retirement settlement of the stored code: service length, average wage, retirement pay and
// the retirement income tax of a QE010MS row (PR_QEI010_02), the preview from payroll into the
// work table QE010TM, and the blank retirement row of a leaver. docs/settlement.md gives the rules
// and worked examples. The server works the calculated row out again by the same rules
// (insa_retirement_calc_mismatch, database/functions/C0-settlement-rules.sql) and refuses a user's
// row marked calculated that differs: a change of a rule here changes it there too.
namespace insa::procs::settlement {

enum RetirementError {
    kRcalBadType = 20601, // pTYPE is not "1", "2" or "3"
    kRcalNoRow = 20602, // no settlement row of the employee, date and type
    kRcalFiled = 20603, // a filed settlement lies in the row's filing year
    kRcalPayNotSettled = 20604, // the leaver's regular pay is not settled yet
    kRcalNotSaved = 20605, // the row was never saved on a settlement screen
    kRcalBadWorkDays = 20606, // pWORK_DAY is neither empty nor a day count 1..366
    kRcalNoTaxTable = 20607, // no retirement income tax tables in force at the end date
    kRcalNoPayDay = 20608, // QJ010MS has no pay day (preview)
    kRcalBadDate = 20609, // pRET_DATE is not a date
    kRcalBadEmpNo = 20610, // pEMP_NO is not 8 characters
    kRcalNoMngNo = 20611, // the year's management numbers are used up
};

// The inputs of the wage part: the reckoning period, the pay of the last months, the bonuses and
// leave allowances, the extra payments and the ordinary wage that floors the average wage.
struct RetirementInputs
{
    QString bgnDate; // B, 'YYYY-MM-DD'
    QString endDate; // E
    QString serviceBgnDate; // start of the total service (empty: B)
    std::array<qint64, 4> salAmt {};
    std::array<int, 4> salDay {};
    std::array<qint64, 12> bonAmt {};
    qint64 yvacAlow = 0;
    qint64 holiAlow = 0;
    qint64 honrAmt = 0;
    qint64 retInsuAmt = 0;
    qint64 othPaymAmt = 0;
    qint64 ordinaryWage = 0; // O, the monthly ordinary wage
    int workDay = 0; // the working days given by the user (0: none)
};

// Service length and wage (no tax).
struct RetirementWage
{
    int totDay = 0;
    int contYear = 0, contMon = 0, contDay = 0;
    int rptContMon = 0, rptContYear = 0;
    int totMon = 0, totYear = 0;
    int days = 0; // d, the days of the pay months
    qint64 salTotAmt = 0, salAvgAmt = 0;
    qint64 bonTotAmt = 0, bonAvgAmt = 0;
    qint64 yvacAvgAmt = 0;
    qint64 payAvgAmt = 0;
    qint64 retAmt = 0;
    qint64 retTotAmt = 0;
    Decimal rate;
};

// One band of a table: `from` .. `to` (inclusive; none = open). The service deduction is
// base + add x (years - exceYear); the converted pay's deduction base + (pay - from) x rate / 100;
// the tax base x rate / 100 - base.
struct RetirementBand
{
    qint64 from = 0;
    std::optional<qint64> to;
    qint64 base = 0;
    qint64 add = 0;
    qint64 exceYear = 0;
    Decimal rate;
};

// The tables in force at E: the service deduction (QH024MS), the deduction of the converted pay
// (QH027MS 'RCHG') and the tax rates (QH025MS).
struct RetirementTaxTables
{
    QList<RetirementBand> service; // from/to years, base = PENS_BASI, add = ADD_PENS, exceYear
    QList<RetirementBand> converted; // from/to amounts, base = BASE_AMT, rate
    QList<RetirementBand> rates; // from/to amounts, base = SUCC_AMOU, rate = TAX_RATE
};

struct RetirementTaxInputs
{
    qint64 interAmt = 0; // earlier interim settlements' pay
    qint64 interTax = 0; // tax withheld at them
    bool pension = false; // INSU_YN 'Y'
    qint64 bankAmt = 0; // paid into the pension account
};

struct RetirementTax
{
    qint64 income = 0; // P
    qint64 serviceDeduction = 0; // D1
    qint64 converted = 0; // C
    qint64 convertedDeduction = 0; // D2
    qint64 base = 0;
    qint64 yearTax = 0; // T12
    qint64 tax = 0; // T
    qint64 decided = 0; // I
    qint64 bankTax = 0;
    qint64 realIncomeTax = 0;
    qint64 residentTax = 0;
    qint64 realAmt = 0;
};

// The service and wage columns of a settlement row (QE010MS and QE010TM alike).
QList<std::pair<QString, QVariant>> retirementWageColumns(const RetirementWage &wage);

// The wage part. Throws nothing; dates must be valid.
RetirementWage retirementWage(const RetirementInputs &in);

// The average wage of a settlement row as its statement shows it, "1＋2+3": the 30-day shares of
// the pay of the d days (1), of the year's bonuses and annual-leave allowance (2) and of the
// accumulated-leave allowance (3), from the stored totals. Without the ordinary wage's floor they
// add up to the average wage used (what truncation leaves over goes to 1); with it (`floored`)
// the average is the ordinary wage's and the parts show what the pay gave.
struct AverageWageFigures
{
    qint64 payTotal = 0; // RCAL_SAL_TOT_AMT
    qint64 bonusTotal = 0; // RCAL_BON_TOT_AMT
    qint64 annualLeave = 0; // RCAL_YVAC_ALOW
    qint64 accumulatedLeave = 0; // RCAL_HOLI_ALOW
    int days = 0; // RCAL_AVG_DAY, d
    qint64 averageWage = 0; // RCAL_PAY_AVG_AMT
};
struct AverageWageParts
{
    qint64 pay = 0;
    qint64 bonusLeave = 0;
    qint64 accumulated = 0;
    bool floored = false;
};
// Nothing (all 0) without days: a row calculated before the days were kept.
AverageWageParts averageWageParts(const AverageWageFigures &figures);
// The tax part on the wage; throws kRcalNoTaxTable when a band is missing.
RetirementTax retirementTax(const RetirementWage &wage, const RetirementTaxInputs &in,
    const RetirementTaxTables &tables, const QString &endDate);

// The tables in force at `endDate`; throws kRcalNoTaxTable when one is missing.
RetirementTaxTables readRetirementTaxTables(db::Connection &connection, const QString &endDate);

// The ordinary monthly wage of an employee at a date: 'A001', 'B001' and 'B002' of his fixed pay
// ('01') in force, a basic pay of 0 taking the salary step table's.
qint64 ordinaryWageAt(db::Connection &connection, const QString &empNo, const QString &date);

struct RetirementRequest
{
    QString type; // "1" retirement, "2" interim, "3" preview
    QString retDate;
    QString empNo;
    QString workDay;
    QString userEmpNo;
    QString userIp;
};

// PR_QEI010_02: "1" and "2" calculate the stored row into itself; "3" previews the retirement row
// from payroll into QE010TM. Runs in the caller's transaction; refusals write nothing.
void runRetirementSettlement(db::Connection &connection, const RetirementRequest &request);

// A blank settlement row of QE010MS: no flags and no management number, the period from `bgnDate`
// to `retDate`, every amount 0.
void insertBlankSettlementRow(db::Connection &connection, const QString &empNo, const QString &retDate,
    const QString &type, const QString &bgnDate, const QString &userEmpNo, const QString &userIp);

// The leaver's retirement row: kept when one of the date exists, else his never-saved retirement
// row moves to the date, else a blank row is inserted when the reckoning start lies a year or more
// before the day after the date. Returns whether a row was written.
bool ensureRetirementRow(db::Connection &connection, const QString &empNo, const QString &retDate,
    const QString &userEmpNo, const QString &userIp);

// The retirement settlement screen's first save of a preview left as it was: the stored row of
// `retDate` takes the preview's period, months, bonuses and averages (QE010TM, as PR_QEI010_02
// pTYPE "3" left it for the employee) and the reason for leaving `retType` ("1" to "6"), and is saved
// uncalculated ('N'), so that it waits for its calculation. Nothing happens without a preview.
void keepRetirementPreview(db::Connection &connection, const QString &empNo, const QString &retDate,
    const QString &retType, const QString &userEmpNo, const QString &userIp);

} // namespace insa::procs::settlement
