#pragma once

#include <QList>

class QWidget;
struct TQEmpInfo;

// Closes a screen from inside: through its tab (the screen's signal closeRequested()) when a
// main window hosts it, otherwise with QWidget::close().
void CloseScreen(QWidget *form);

// The gate of the screens reserved to the HR department: true when the signed-in user's own post
// has the right over all departments (AffYN); otherwise "인사부서에서만 사용이 가능한 화면입니다."
// (caption "사용불가", error), the screen closes and the result is false.
bool CheckHrScreen(QWidget *form, const QList<TQEmpInfo> &posts);
// The same for the signed-in user (SessionEmpInfo).
bool CheckHrScreen(QWidget *form);
