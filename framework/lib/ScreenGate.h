#pragma once

#include <QList>
#include <QString>

class QWidget;
struct TQEmpInfo;

namespace insa::db {
class Connection;
}

// Closes a screen from inside: through its tab (the screen's signal closeRequested()) when a
// main window hosts it, otherwise with QWidget::close().
void CloseScreen(QWidget *form);

// The dynamic property that names the program a screen was opened as (ProgramRegistry::create
// sets it), so that a screen class serving several programs knows which one it serves.
inline constexpr const char *ScreenProgramProperty = "programId";

// The program a screen serves: the one it was opened as (ScreenProgramProperty), else the one its
// class is named after ("TfrmQDI340" -> "QDI340").
QString ScreenProgramId(const QWidget *form);

// Whether only the HR department opens the program's screen: the list ZA160MS, which the
// database reads as well (a user without the right over all departments holds nothing of such a
// program's tables).
bool HrReservedProgram(insa::db::Connection &db, const QString &programId);

// Whether the screen opens for a user with these posts: a program that is not reserved to the HR
// department opens for everyone, a reserved one when his own post has the right over all
// departments (AffYN).
bool HrScreenOpens(QWidget *form, const QList<TQEmpInfo> &posts);

// "인사부서에서만 사용이 가능한 화면입니다." (caption "사용불가", error), then the screen closes.
void RefuseHrScreen(QWidget *form);

// The gate of the screens reserved to the HR department: true when the screen opens for the user
// (HrScreenOpens), otherwise RefuseHrScreen and false.
bool CheckHrScreen(QWidget *form, const QList<TQEmpInfo> &posts);
// The same for the signed-in user (SessionEmpInfo).
bool CheckHrScreen(QWidget *form);

// Whether the screen opens for a user with these posts by the flag of his own post that the list
// ZA161MS names for its program (the database reads the list as well): a program not listed opens
// for everyone, a listed one when his own post carries the flag (the appraisal periods: EvalYN).
bool FlagScreenOpens(QWidget *form, const QList<TQEmpInfo> &posts);
