#include "framework/lib/ScreenGate.h"

#include "framework/lib/EmpInfo.h"
#include "framework/lib/ProgramHost.h"
#include "platform/widgets/Dialogs.h"

#include <QMetaObject>
#include <QWidget>

void CloseScreen(QWidget *form)
{
    if (!form)
        return;
    if (ProgramHost::instance() && form->metaObject()->indexOfSignal("closeRequested()") >= 0)
        QMetaObject::invokeMethod(form, "closeRequested");
    else
        form->close();
}

bool CheckHrScreen(QWidget *form, const QList<TQEmpInfo> &posts)
{
    if (!posts.isEmpty() && posts.first().AffYN)
        return true;
    insa::widgets::Dialogs::instance().messageBox(form, QMessageBox::Critical, QStringLiteral("사용불가"),
        QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."), QMessageBox::Ok, QMessageBox::Ok);
    CloseScreen(form);
    return false;
}

bool CheckHrScreen(QWidget *form)
{
    return CheckHrScreen(form, SessionEmpInfo);
}
