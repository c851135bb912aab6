#pragma once

#include "database/procs/common/WorkMonth.h"
#include "framework/lib/TextUtils.h"

#include <QString>

class QWidget;

// The screens' forms of the work months (database/procs/common/WorkMonth.h): on the shared
// connection dbsDB, and with the messages a screen shows.

// As LoadWorkVar; without a pay base day on the first call: "급여기준일이 확정된후 작업하여 주시기
// 바랍니다." (caption "작업불가", error), the screen closes and the result is false; callers stop
// their set-up.
bool InitWorkVar(insa::db::Connection &db, TQWorkVar &var, const QString &month, QWidget *form, int monthOffset = 0);
bool InitWorkVar(TQWorkVar &var, const QString &month, QWidget *form, int monthOffset = 0);
bool InitLabWorkVar(
    insa::db::Connection &db, TQLabWorkVar &var, const QString &month, QWidget *form, int monthOffset = 0);
bool InitLabWorkVar(TQLabWorkVar &var, const QString &month, QWidget *form, int monthOffset = 0);

void LoadPayClose(TQPayCloseArray &list, const QString &payMonth);
QString GetPayDay();
bool IsWorkClosed(const QString &month, int kind);
bool IsLabWorkClosed(const QString &month, int kind);
bool IsPayClosed(const QString &payMonth, const QString &payCode);

// The overtime closing of the record's month, asked once and kept in the record: an open month
// gives true; a closed one shows "[YYYY-MM] 월OT 마감이 완료되었으므로, OT 자료를 <action> 할수
// 없습니다." (caption <action> + "불가", error) and gives false.
bool CheckOtOpen(TQWorkVar &var, const QString &action);

// PayMonthOfDay; an empty date is the server's date, an empty pay day GetPayDay.
QString PayMonthOf(const QString &date, const QString &payDay, int monthOffset = 0);
