#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace insa::db {
class Connection;
}

// The statements of the pay statistics of one run (the tabs of "급상여 각종 조회"), apart from
// the screen so that they run and are measured without one. Tab numbers: 2 pay totals, 3 income
// tax, 4 national pension, 5 health insurance, 6 employment insurance, 7 union dues, 8 HR-section
// deductions, 9 long-service candidates, 10 non-taxable amounts, 11 by accounting department,
// 12 by HR department, 13 by HR and accounting department, 14 family allowance, 15 by class.
namespace insa::payroll {

struct PayStatRun
{
    QString month; // 'YYYYMM'
    QString code; // pay code
    int kind = 0; // 0 "전체", 1 "임원", 2 "정규직", 3 "촉탁직"
    QString fromDate; // the pay period
    QString toDate;
    // The pay codes '01', '71', '81', '91' take departments, posts and names at the period's
    // end; the others at each pay row's own pay date.
    bool asOfIsDate = true;
    // One calendar date of the run where a tab needs one: the period's end for those codes,
    // else the run header's pay date (the period's end without a header).
    QString runDate;
    QStringList excluded; // ExcludedPayEmpNos

    static PayStatRun make(db::Connection &c, const QString &month, const QString &code, int kind,
        const QString &fromDate, const QString &toDate);
};

struct PayStatStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    QString label; // the total row's label field; empty: no total row
    QStringList summed; // empty: every numeric field
    QHash<QString, QString> fixed;
};

PayStatStatement payStatStatement(db::Connection &c, const PayStatRun &run, int tabNo);

// The accounting departments of every version (DEPT_AFF_YN other than 'Y') with
// ACC_DEPT_TYPE_NAME "원가" for 'N' and "판관" for 'P', as a parenthesised row source.
QString accountingDeptsSql();

} // namespace insa::payroll
