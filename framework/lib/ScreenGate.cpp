/*
 * Decides whether a screen may open for a user and closes it when it may not. The screen is first
 * mapped to a program id, which is looked up in a database list; the answer is then weighed
 * against the first of the user's posts. The HR gate also shows the refusal and closes the screen,
 * while the flag gate only answers and leaves the closing to its caller.
 */
#include "framework/lib/ScreenGate.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/ProgramHost.h"
#include "platform/db/Query.h"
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

QString ScreenProgramId(const QWidget *form)
{
    if (!form)
        return {};
    if (const QString opened = form->property(ScreenProgramProperty).toString(); !opened.isEmpty())
        return opened;
    QString name = QString::fromLatin1(form->metaObject()->className());
    return name.startsWith(QLatin1String("Tfrm")) ? name.mid(4) : name;
}

bool HrReservedProgram(insa::db::Connection &db, const QString &programId)
{
    // The scalar comes back empty when the program is not listed, so a non-empty one means
    // reserved.
    return !insa::db::Query::scalar(db,
        QStringLiteral("SELECT PROGRAM_ID FROM ZA160MS WHERE PROGRAM_ID = :pPROGRAM_ID"),
        { { QStringLiteral("pPROGRAM_ID"), programId } })
                .isEmpty();
}

bool HrScreenOpens(QWidget *form, const QList<TQEmpInfo> &posts)
{
    // The right over all departments settles it without a database query; only the first post
    // counts, even when a later one has the right.
    if (!posts.isEmpty() && posts.first().AffYN)
        return true;
    // Without the data module the list cannot be read, and the screen stays shut.
    return frmZZD000 && !HrReservedProgram(frmZZD000->dbsDB(), ScreenProgramId(form));
}

void RefuseHrScreen(QWidget *form)
{
    insa::widgets::Dialogs::instance().messageBox(form, QMessageBox::Critical, QStringLiteral("사용불가"),
        QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."), QMessageBox::Ok, QMessageBox::Ok);
    CloseScreen(form);
}

bool CheckHrScreen(QWidget *form, const QList<TQEmpInfo> &posts)
{
    if (HrScreenOpens(form, posts))
        return true;
    RefuseHrScreen(form);
    return false;
}

bool CheckHrScreen(QWidget *form)
{
    return CheckHrScreen(form, SessionEmpInfo);
}

bool FlagScreenOpens(QWidget *form, const QList<TQEmpInfo> &posts)
{
    if (!frmZZD000)
        return false;
    const QString flag = insa::db::Query::scalar(frmZZD000->dbsDB(),
        QStringLiteral("SELECT UPPER(POST_FLAG) FROM ZA161MS WHERE PROGRAM_ID = :pPROGRAM_ID"),
        { { QStringLiteral("pPROGRAM_ID"), ScreenProgramId(form) } });
    // An empty flag means that the list names none for this program, so even a user without posts
    // gets in.
    if (flag.isEmpty())
        return true;
    if (posts.isEmpty())
        return false;
    if (flag == QLatin1String("EMP_EVAL_YN"))
        return posts.first().EvalYN;
    if (flag == QLatin1String("EMP_WORK_YN"))
        return posts.first().WorkYN;
    // A listed program whose flag is neither of the two names above opens for nobody.
    return false;
}
