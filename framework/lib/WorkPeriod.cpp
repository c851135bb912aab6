/*
 * Gives screens the work month functions on the shared connection of frmZZD000, which must exist
 * before a form without a connection argument is called. Both set-up functions run through one
 * template that reports a failed load and closes the screen. CheckOtOpen adds the message for
 * closed overtime and keeps the closed state in the caller's record.
 */
#include "framework/lib/WorkPeriod.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/widgets/Dialogs.h"

namespace {

// One body serves both record types; the type of var selects the LoadWorkVar to call.
template <typename Var>
bool initWorkVar(insa::db::Connection &db, Var &var, const QString &month, QWidget *form, int monthOffset)
{
    if (LoadWorkVar(db, var, month, monthOffset))
        return true;
    // The message uses the form as its parent, so it is shown before the screen is closed. After
    // false the caller must not go on setting up the form.
    insa::widgets::Dialogs::instance().messageBox(form, QMessageBox::Critical, QStringLiteral("작업불가"),
        QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."), QMessageBox::Ok, QMessageBox::Ok);
    CloseScreen(form);
    return false;
}

} // namespace

bool InitWorkVar(insa::db::Connection &db, TQWorkVar &var, const QString &month, QWidget *form, int monthOffset)
{
    return initWorkVar(db, var, month, form, monthOffset);
}

bool InitWorkVar(TQWorkVar &var, const QString &month, QWidget *form, int monthOffset)
{
    return InitWorkVar(frmZZD000->dbsDB(), var, month, form, monthOffset);
}

bool InitLabWorkVar(insa::db::Connection &db, TQLabWorkVar &var, const QString &month, QWidget *form, int monthOffset)
{
    return initWorkVar(db, var, month, form, monthOffset);
}

bool InitLabWorkVar(TQLabWorkVar &var, const QString &month, QWidget *form, int monthOffset)
{
    return InitLabWorkVar(frmZZD000->dbsDB(), var, month, form, monthOffset);
}

void LoadPayClose(TQPayCloseArray &list, const QString &payMonth)
{
    // The connection argument selects the overload that does the work; without it this function
    // would call itself. The wrappers below follow the same pattern.
    LoadPayClose(frmZZD000->dbsDB(), list, payMonth);
}

QString GetPayDay()
{
    return GetPayDay(frmZZD000->dbsDB());
}

bool IsWorkClosed(const QString &month, int kind)
{
    return IsWorkClosed(frmZZD000->dbsDB(), month, kind);
}

bool IsLabWorkClosed(const QString &month, int kind)
{
    return IsLabWorkClosed(frmZZD000->dbsDB(), month, kind);
}

bool IsPayClosed(const QString &payMonth, const QString &payCode)
{
    return IsPayClosed(frmZZD000->dbsDB(), payMonth, payCode);
}

QString PayMonthOf(const QString &date, const QString &payDay, int monthOffset)
{
    // The database is needed only to fill in a missing date or pay day. When both are given, the
    // month is worked out without a connection.
    if (date.trimmed().isEmpty() || payDay.trimmed().isEmpty())
        return PayMonthOf(frmZZD000->dbsDB(), date, payDay, monthOffset);
    return PayMonthOfDay(date, payDay, monthOffset);
}

bool CheckOtOpen(TQWorkVar &var, const QString &action)
{
    // Only a closed month is remembered. While OtClosed is false each call asks again, so a
    // closing made in the meantime is noticed.
    if (!var.OtClosed)
        var.OtClosed = IsWorkClosed(var.Month, 1);
    if (!var.OtClosed)
        return true;
    // Month is cut after four characters, so "202401" is shown as 2024-01.
    MsgBox(QStringLiteral("[%1-%2] 월OT 마감이 완료되었으므로, OT 자료를 %3 할수 없습니다.")
               .arg(var.Month.left(4), var.Month.mid(4), action),
        action + QStringLiteral("불가"), MsgError);
    return false;
}
