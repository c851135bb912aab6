#pragma once

#include "attendance/plans/QBI021.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::db {
class Connection;
}

// The personal work plan family besides the work plan on plan months: two older forms on QB020MS,
// built from the same class with their own values. Neither has a program id; start-up creates one
// hidden instance of each, and they serve the worksheet import of plans.
namespace insa::attendance::plan {

// The values of the three members.
PlanFormVariant planMonthsVariant(); // QBI021: QB021MS
PlanFormVariant substituteVariant(); // QBI026: QB020MS with substitute holidays for everyone's rules
PlanFormVariant importVariant(); // QBI022: QB020MS with the worksheet import, no substitute holidays

// The weekly working-day limit of a kind chosen from the menu: the week's allowed working days
// (none without a weekly period: nothing is allowed) and the employee's stored load in the week,
// in half days ('01' counts 2, '22' and '23' count 1 when `halfDays`), the day's own row included.
struct WeekWorkLoad
{
    std::optional<int> allowedDays;
    int halfDays = 0;
};
WeekWorkLoad weeklyWorkLoad(
    db::Connection &db, PlanTable table, const QString &empNo, const QString &day, bool halfDays);
// '01' weighs a day, '22' and '23' half a day; refused with "근무를 선택 할수 없습니다." when the
// allowed days are below the load plus the weight.
Verdict weeklyWorkLimit(const WeekWorkLoad &load, const QString &kind);

// The worksheet of plans: row 1 holds the plan dates from column 3 on; each employee takes two rows,
// the first with the plan month, the employee number and the kind of each date, the second with the
// shifts. A first row without a plan month is skipped by one row.
struct ImportResult
{
    bool ok = true;
    int inserted = 0;
    QString message; // the failure, with the employee number of the row being read
};
// `userEmpNo` and `userIp` go into the audit columns.
ImportResult importPlanRows(db::Connection &db, PlanTable table, const QList<QStringList> &rows,
    const QString &userEmpNo, const QString &userIp);
// The first worksheet of an .xls or .xlsx workbook (by the file's extension), then importPlanRows.
ImportResult importPlanWorkbook(
    db::Connection &db, PlanTable table, const QString &file, const QString &userEmpNo, const QString &userIp);

} // namespace insa::attendance::plan

// The older form with substitute holidays on QB020MS.
class TfrmQBI026 : public TfrmQBI021
{
    Q_OBJECT
public:
    explicit TfrmQBI026(QWidget *parent = nullptr);
};

// The older form with the worksheet import on QB020MS.
class TfrmQBI022 : public TfrmQBI021
{
    Q_OBJECT
public:
    explicit TfrmQBI022(QWidget *parent = nullptr);
};
