#pragma once

#include "database/Counter.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

namespace insa::db {
class Connection;
}

// The settlement of an employee's pension and savings accounts of a year (QE024MS) into his
// year-end row (QE020MS), without widgets.
namespace insa::procs::settlement {

// One account line as the settlement reads it.
struct PensionAccount
{
    int seqNo = 0;
    QString kind; // ANNU_RENO
    qint64 amount = 0; // ANNU_AMT
    QString payYear; // ANNU_YEAR, the year of payment 1 to 3 of a long-term stock savings account
    QString investYear; // ANNU_INVE_YEAR
    QString investKind; // ANNU_INVE_GUBUN, '2' a venture company
    std::optional<qint64> storedDeductible; // ANNU_DTRG_AMT as stored, none when empty
};

// The caps of the capped pools in won: the pension pool of kinds '11', '12' and '22' with its
// part for pension savings ('22'), the housing savings pool of kinds '31' to '34', the personal
// pension savings ('21'), the long-term collective investment savings ('51') and the young
// people's kind ('81'); and the upper bounds of a year's venture investments counted at 100 % and
// at 70 % (the rest at 30 %).
struct PensionCaps
{
    qint64 pension = 0;
    qint64 pensionSavings = 0;
    qint64 housing = 0;
    qint64 personal = 0;
    qint64 collective = 0;
    qint64 young = 0;
    qint64 ventureFull = 0;
    qint64 ventureSeventy = 0;
};

// What the accounts come to: the amount of every mapped QE020MS column (0 where no account adds
// to it) and each account's deductible amount, in the order of the accounts.
struct PensionSettlement
{
    std::map<QString, qint64> columns;
    std::vector<qint64> deductible;
};

// Settles the accounts (in SEQ_NO order) of `year`'s row. Sums by kind: '11', '12' the retirement
// pension; '21' personal pension; '22' pension savings; '31', '32', '33', '34' the four housing
// savings; '41' long-term stock savings by year of payment 1 to 3 (another year counts nowhere);
// '51' and '81' the collective investments; '61' a venture investment of 2022, 2023 or 2024
// split by that year's tiers (up to ventureFull at 100 %, up to ventureSeventy at 70 %, the rest
// at 30 %), any other '61' the general investment column; '71', '72' the ISA transfer. Each
// account is deductible up to what remains of its pool's cap; '41' never, '61', '71' and '72'
// in full.
PensionSettlement settlePensionAccounts(const std::vector<PensionAccount> &accounts, const PensionCaps &caps);

// The caps of the pools for a year, from the yearly figures in force on its last day: the pension
// pool the largest PENS_ACCT limit, its pension-savings part the largest limit below it, the
// housing pool the HOUS_SUB limit, the personal pension, collective and young people's pools the
// limits of ACCT_CAP 1, 2 and 3, the venture investments' tiers the AMT_TO of VENT_SHARE 4 (100 %)
// and 3 (70 %). Without one of these figures: ORA-20653.
PensionCaps pensionCaps(db::Connection &connection, const QString &year);

// The settlement of one employee and year in the caller's transaction. Refuses a year that is no
// settlement year (20652) and a year whose filing file exists (20651); without a master row or
// without accounts nothing changes. Otherwise writes every mapped column, the accounts'
// ANNU_DTRG_AMT, and clears YCAL_CALC_YN when a written value changed; a second call changes
// nothing.
void settlePensionSavings(
    db::Connection &connection, const QString &year, const QString &empNo, const database::CounterUser &user);

} // namespace insa::procs::settlement
