#pragma once

#include "database/Counter.h"

#include <QString>
#include <QtGlobal>
#include <vector>

namespace insa::db {
class Connection;
}

// The rows a year-end base row brings with it when it is saved (no widgets): the monthly pay of
// the year taken from payroll (QE021DT), the employee's own dependant row (QE023DT), the union
// dues as a donation (QE023MS) and last year's donations still to be carried over.
namespace insa::procs::settlement {

// One pay month of the year as payroll paid it. The sums take every pay run of the month below
// '70' (isRunPayCode); retroactive runs are left out.
struct MonthlyPay
{
    QString payYm; // 'YYYYMM'
    qint64 sal = 0; // taxable items other than the bonus items
    qint64 bon1 = 0; // the taxable bonus items 'C004', 'B044', 'B045'
    qint64 ftaxOth = 0; // tax-exempt items
    qint64 tax = 0; // 'A011', also the table tax
    qint64 resd = 0; // 'A012'
    qint64 npns = 0; // deductions 'B02...'
    qint64 hins = 0; // deductions 'B01...'
    qint64 eins = 0; // deductions 'A02...'
    qint64 unin = 0; // union dues 'C001'
};

// The pay months of `year` (four digits) that have allowance lines for the employee, in month
// order. A month with deductions only has no row.
std::vector<MonthlyPay> MonthlyPayFromPayroll(db::Connection &connection, const QString &empNo, const QString &year);

// The carry-over slot (1 to 7) of the base row's donation columns for a donation year: 2014 to
// 2018 are slots 1 to 5, 2021 and 2022 slot 7, 2019, 2020 and every year from 2023 slot 6
// (the screen's "이월(19/20/23)"); 0 for a year before 2014 or no year.
int carryOverSlot(const QString &donationYear);

// The information values (QJ050MS) of the labour union that receives the union dues, and the
// name used when the value is empty. The registration number has no default.
inline constexpr const char *kUnionNameInfoCode = "71";
inline constexpr const char *kUnionRegNoInfoCode = "72";
QString unionName(db::Connection &connection);
QString unionRegNo(db::Connection &connection);

// What CreateYearSatellites wrote.
struct YearSatellites
{
    bool dependantRow = false;
    int monthRows = 0;
    qint64 unionDues = 0; // 0: no union-dues donation row
    int carriedDonations = 0;
};

// Creates the satellites of the employee's QE020MS row of `year` (which must exist) in the
// caller's transaction, every insert naming its columns:
// - his own QE023DT row (sequence 1, relation '0') when he has no QE023DT row of the year, with
//   the health ('B011', 'B012', 'B013') and employment ('A021', 'A022') insurance deducted in pay
//   runs up to '71' of the year;
// - the QE021DT rows of MonthlyPayFromPayroll when he has no QE021DT row of the year;
// - on a first save, the union dues of pay runs up to '10' as QE023MS row 1 (kind '40');
// - on a first save of type '1', a copy of every QE023MS row of the year before with an amount
//   still to carry (PROV_TRAN2_AMT > 0), numbered in the order of the old SEQ_NO from 1 (from 2
//   after a union-dues row), and the 21 carry-over columns of the base row by kind and slot.
YearSatellites CreateYearSatellites(db::Connection &connection, const QString &empNo, const QString &year,
    const QString &type, bool firstSave, const database::CounterUser &user);

// Registers the employee's QE020MS row of `year` as a first save of the base data with nothing
// declared yet: the type, the attribution period of his service in the year, head of household
// unless his master row says otherwise, every other flag 'N', a management number, then its
// satellites (CreateYearSatellites). In the caller's transaction; false when the row exists.
bool RegisterYearEndRow(db::Connection &connection, const QString &empNo, const QString &year, const QString &type,
    const database::CounterUser &user);

// The six card sums of the employee's QE020MS row of `year` from every QE023DT row of the year,
// both sources and every period split (no rows: 0): YCAL_NTXD_4_1_AMT credit and _4_3_ debit
// card (each _AMT, _3M_AMT, _7M_AMT), _4_4_ the three cash-receipt columns, _4_6_ the market's
// January to March, _4_16_ the market's other months, _4_7_ public transit (_AMT, _3M_, _7M_),
// with the audit columns; the row is marked to be calculated again (YCAL_CALC_YN 'N'), its persons
// having changed. Without a master row nothing changes. In the caller's transaction.
void RefreshCardSums(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user);

// Marks the employee's calculated QE020MS row of `year` to be calculated again (YCAL_CALC_YN 'N',
// with the audit columns), as a save of the rows beside it changes what the calculation and the
// filings read. A row not calculated is left as it is. In the caller's transaction.
void MarkYearToRecalculate(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user);

// A previous employer of the year as the base data shows it: QE022DT's sequence 1 or 2.
struct PreviousEmployerEntry
{
    QString compName;
    QString busnNo; // ten digits, without the dashes
    // The amounts, in the order of previousEmployerAmountColumns().
    std::vector<qint64> amounts;
    // No name, no business number and no amount other than 0.
    bool isEmpty() const;
};

// The amount columns of QE022DT that the base data shows: pay, bonus, deemed bonus, the three
// taxes, the three premiums and the three tax-exempt amounts.
const std::vector<QString> &previousEmployerAmountColumns();

// Writes the previous employer of sequence `seqNo` of the employee's QE020MS row of `year` (which
// must exist) in the caller's transaction: an existing row gets the name, the business number
// and the amounts (its period of work stays), a missing one is inserted; an empty employer
// removes the row of that sequence.
void SavePreviousEmployer(db::Connection &connection, const QString &empNo, const QString &year, int seqNo,
    const PreviousEmployerEntry &employer, const database::CounterUser &user);

// The six spending totals of a person row of QE023DT (alias `alias`) over both sources and every
// period split, as select-list items: YCAL_CARD_TOT_AMT, YCAL_DEBT_TOT_AMT, YCAL_BOOK_TOT_AMT,
// YCAL_MART_TOT_AMT and YCAL_TRAN_TOT_AMT of six columns each (_AMT, _3M_AMT, _7M_AMT and the
// other evidence's 2_AMT, 2_3M_AMT, 2_7M_AMT), YCAL_CASH_TOT_AMT of the three cash-receipt columns.
// A missing amount counts 0.
QString dependantSpendingTotalsSql(const QString &alias);

// Deletes the employee's year-end row of `year` with every satellite, in the caller's
// transaction (previous employers of every sequence).
void DeleteYearEndRow(db::Connection &connection, const QString &empNo, const QString &year);

} // namespace insa::procs::settlement
