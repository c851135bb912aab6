#pragma once

#include <QString>

namespace insa::labour::pay {

// The labourer pay month M: stored 'YYYYMM', typed and shown 'YYYY-MM'. It covers the work from
// the 16th of the month before M through the 15th of M, whatever the staff pay base day; the 15th
// is the reference day of the department trees and the wage rows.
struct LabourMonth
{
    QString month; // 'YYYYMM'
    QString fromDate; // 'YYYY-MM-16' of the month before
    QString toDate; // 'YYYY-MM-15' of M
    QString prevMonth; // 'YYYYMM' of the calendar month before
    QString nextMonth; // 'YYYYMM' of the calendar month after

    bool isValid() const { return !month.isEmpty(); }
    // 'YYYY-MM'.
    QString shown() const;

    // The month of 'YYYYMM' or 'YYYY-MM'; anything else gives an invalid month (all empty).
    static LabourMonth of(const QString &month);
};

} // namespace insa::labour::pay
