#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The attendance kinds of a labourer's day (QG100MS.WORK_KIND '0' to '9') and the names each
// screen shows them by. One table yields the texts and the SQL CASE, so a name is written once.
namespace insa::procs::labour {

enum class KindView {
    Popup, // the quick-entry menu of the daily screen: "[0] 근무"
    KindList, // the kind list of the daily screen's input panel, position = code
    DailyGrid, // the daily screen's grid
    ApprovalGrid, // the approval screen's grid
    OvertimePlan, // the overtime application screens: the planned kind (two names after a blank)
    OvertimeResult, // the overtime results screen: the attended kind
    Overview, // the monthly overview's day list and day grid
    PayDays, // the calendars of the weekly-holiday and annual-leave days ('3' "병가")
};

// The name of a kind in a view; empty when the view offers no entry for it (or for another code).
QString workKindName(const QString &code, KindView view);

// The kinds a view offers, in code order.
QStringList workKindCodes(KindView view);

// "CASE <expr> WHEN '0' THEN '근무' ... END" for a view (NULL for a code it does not name).
// `expr` is an SQL expression written by the caller's code, never a user's value.
QString workKindNameSql(const QString &expr, KindView view);

// Kinds that keep the shift and clock times when a row is saved singly.
bool keepsTimes(const QString &code);

// Kinds refused beside an overtime application of the day.
bool refusedBesideOvertime(const QString &code);

// What a day of the kind counts in half days: worked ('0', '5', '6', '7' a whole day, '4' half a
// day) and paid off ('1', '2' a whole day, '4' the other half). Other kinds count nothing.
int workedHalfDays(const QString &code);
int paidOffHalfDays(const QString &code);

} // namespace insa::procs::labour
