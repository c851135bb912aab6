#pragma once

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}

// Work months: their periods and closing flags. A pay month M does not coincide with the calendar
// month: it runs from the pay base day d of the month before M to the day before d in M (for
// d = "01" the whole previous calendar month), the pay run's periods (procs::payPeriod). A pay
// base day that a month lacks (29 to 31) falls on that month's last day: with d = 31 the period of
// 202503 runs from 2025-02-28 to 2025-03-30.
//
// Months are "yyyymm", dates "YYYY-MM-DD". Everything here runs on the caller's connection and
// shows nothing; the screens' forms of these functions (on the shared connection, with their
// messages) are in framework/lib/WorkPeriod.h.

// The fields shared by the working records of staff and labourers.
struct TQWorkVarFields
{
    QString PayDay; // pay base day, "01" to "31"
    QString CurMonth; // pay month of the server's date at load (with the screen's month offset)
    QString Today; // the server's date at load
    QString NowTime; // the server's time at load, "HH:MM:SS"
    QString CloseTime; // daily close time (information code "01", default "10:00:00"); staff only
    bool DateRestrict = false; // information code "02" = "Y" (default "Y"); staff only
    bool PayClosed = false;
    bool WorkClosed = false;
    bool OtClosed = false;
    QString PayClosYN; // "Y", "N", or "" when the month has no closing row
    QString WorkClosYN;
    QString OtClosYN;
    QString Month;
    QString FromDate;
    QString ToDate;
    QString PrevMonth;
    QString PrevFromDate;
    QString PrevToDate;
    QString NextMonth;
    QString NextFromDate;
    QString NextToDate;
};

// Staff (closing flags in QB080MS).
struct TQWorkVar : TQWorkVarFields
{
};
// Labourers (closing flags in QG110MS).
struct TQLabWorkVar : TQWorkVarFields
{
};

// A pay code (common code group Q047) with the closing flag of its pay run (QD100MS) in a month.
struct TQPayClose
{
    QString PayCode;
    QString PayCloseYN; // "Y", "N", or "" when the month has no pay run of the code
};
using TQPayCloseArray = QList<TQPayClose>;

// First call (month ""): the pay base day, the server's date and time, the current pay month and
// (staff) the daily limits; false, with nothing else loaded, when the pay base day is not set.
// Later calls (month "yyyymm"): the month, its period, the periods of the months before and after,
// and the month's closing flags; an invalid month leaves them empty.
bool LoadWorkVar(insa::db::Connection &db, TQWorkVar &var, const QString &month, int monthOffset = 0);
bool LoadWorkVar(insa::db::Connection &db, TQLabWorkVar &var, const QString &month, int monthOffset = 0);

// Every Q047 pay code in code order with its closing flag in the pay month; at least one element
// (an empty one when the group has no codes).
void LoadPayClose(insa::db::Connection &db, TQPayCloseArray &list, const QString &payMonth);
// The closing flag of the pay code's last element; "X" when the list has no such code.
QString FindPayClose(const TQPayCloseArray &list, const QString &payCode);

// The pay base day as two digits, or "" when it is not set (or not a day of the month).
QString GetPayDay(insa::db::Connection &db);

// Closing of a month: kind 0 attendance, 1 overtime, 2 pay (another kind throws
// std::invalid_argument). A month without a closing row is open.
bool IsWorkClosed(insa::db::Connection &db, const QString &month, int kind);
bool IsLabWorkClosed(insa::db::Connection &db, const QString &month, int kind);
// The pay run of the month and code is closed.
bool IsPayClosed(insa::db::Connection &db, const QString &payMonth, const QString &payCode);
// The labour pay of the month ('YYYYMM' or 'YYYY-MM') is closed: it has QG120MS rows whose
// PAY_CLOSE_YN is 'Y'. A text that is no month is never closed.
bool IsLabPayClosed(insa::db::Connection &db, const QString &month);

// The pay month of a date: the date's month when its day is before the pay day, else the next
// month, moved by the offset; "" for an invalid date or pay day.
QString PayMonthOfDay(const QString &date, const QString &payDay, int monthOffset = 0);
// The same, where an empty date is the server's date and an empty pay day GetPayDay.
QString PayMonthOf(insa::db::Connection &db, const QString &date, const QString &payDay, int monthOffset = 0);

// The date a month earlier (kind 0, the day clipped to the month's end) or a day earlier (kind 1);
// "" for an invalid date.
QString PrevDate(const QString &date, int kind);
// The days of a pay month's period, "YYYY-MM-DD" joined by ","; "" for an invalid month.
QString PayPeriodDays(const QString &month, const QString &payDay);
// The last day of a calendar month ("yyyymm" or "yyyy-mm"); 0 for an invalid month.
int DaysInMonth(const QString &month);
// A row source "( ... )" with one column FDATE and one row per day of the pay period (no rows for
// an invalid month).
QString DateListSQL(const QString &month, const QString &payDay);
