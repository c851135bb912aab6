#pragma once

#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// Company-wide information values (QJ050MS, kept on the information-values screen). Every value
// that the screens once held as a constant lives here under a two-character code with its former
// constant as the default, so that offices change it without a new program:
//   01 daily closing time, 02 date restriction switch, 03 regular-leave days,
//   04..06 holiday-point day-value floor and bases,
//   07 the approver limited to a few departments (default "10472915"),
//   08 those departments, comma-separated (default "0517,0742"),
//   09 the employees who approve like a manager with duty '90', comma-separated
//      (default "10638257,10795364").
// Labourer records use codes from 91 on: 91 the PIN written into a new member row of the resort
// member system (default "7302"); 92 the labourer approver limited to a few departments (default
// "10472915"), 93 those departments (default "0386,0221"), 94 the users who approve labourers like
// a team leader (default "10638257,10583726").
namespace insa::lib {

// The value of `code` with surrounding blanks removed, or `fallback` when the row is missing or
// its value empty.
QString infoValue(db::Connection &connection, const QString &code, const QString &fallback);

// A comma-separated value as a list, blanks trimmed and empty items dropped.
QStringList infoList(db::Connection &connection, const QString &code, const QString &fallback);

// The PIN of a new member row (BA040MS.PASSWORD_NO), information value 91.
QString memberPin(db::Connection &connection);

// The approvers that the daily, plan and overtime approval screens treat apart.
struct ApprovalUsers
{
    QString restrictedApprover; // 07
    QStringList restrictedDepts; // 08
    QStringList teamLikeApprovers; // 09

    static ApprovalUsers read(db::Connection &connection);
    // The same for the labourers' approvals (92, 93, 94).
    static ApprovalUsers readLabour(db::Connection &connection);
    bool isRestricted(const QString &empNo) const { return !empNo.isEmpty() && empNo == restrictedApprover; }
    bool isTeamLike(const QString &empNo) const { return !empNo.isEmpty() && teamLikeApprovers.contains(empNo); }
};

// The employees that payroll screens leave out, by list (payroll's values start at '51'):
//   51 ExcludedPayEmpNos, 52 LedgerExcludedEmpNos, 53 ItemQueryExcludedEmpNos (comma-separated),
//   54 BankExcludedEmpNo (one number); empty by default.
// 66 is the pay ledger's unit-rate floor (payroll/ledgers/QDS150), default 1015740.
struct PayrollExclusions
{
    QStringList pay; // 51
    QStringList ledger; // 52
    QStringList itemQuery; // 53
    QString bank; // 54

    static PayrollExclusions read(db::Connection &connection);
};

} // namespace insa::lib
