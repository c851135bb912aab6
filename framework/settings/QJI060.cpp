#include "framework/settings/QJI060.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace insa;

bool MayGrantHrRight(db::Connection &connection, const QString &empNo)
{
    db::Query q(connection,
        QStringLiteral("SELECT EMP_NO FROM ZA010MS\n"
                       " WHERE EMP_NO = :pEMP_NO AND ADMIN_YN = 'Y' AND USE_YN = 'Y'\n"
                       "UNION ALL\n"
                       "SELECT EMP_NO FROM QA010MS\n"
                       " WHERE EMP_NO = :pEMP_NO AND EMP_AFF_YN = 'Y' AND EMP_RET_DATE IS NULL"));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    return q.next();
}

TfrmQJI060::TfrmQJI060(QWidget *parent)
    : TfrmEmpFlagList(QStringLiteral("EMP_AFF_YN"), QStringLiteral("권한"), parent)
{
    setObjectName(QStringLiteral("frmQJI060"));
    setWindowTitle(QStringLiteral("권한관리"));
}

void TfrmQJI060::FormCreate()
{
    TfrmEmpFlagList::FormCreate();
    // The screen grants a right: only who holds it (or an administrator) may use it. The same
    // refusal as the other screens reserved to the HR department.
    if (!MayGrantHrRight(dbsDB(), SessionEmpNo)) {
        RefuseHrScreen(this);
        return;
    }
    SetUpSearch();
}

// Switches the HR right of the employee of the row, after the confirmation.
void TfrmQJI060::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The right may have been withdrawn since the screen opened: ask the database again.
    if (!MayGrantHrRight(dbsDB(), SessionEmpNo)) {
        MsgBox(QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."), QStringLiteral("사용불가"), MsgError);
        return;
    }
    const QString empNo = RowValue(QStringLiteral("EMP_NO"));
    if (empNo == SessionEmpNo) {
        MsgBox(QStringLiteral("본인의 권한은 변경할 수 없습니다."), QStringLiteral("권한변경"), MsgError);
        return;
    }
    const QString value = SwitchedFlag();
    const QString question = QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ")
        + RowValue(QStringLiteral("EMP_K_NAME")) + QStringLiteral("\r\r")
        + (value == u"Y" ? QStringLiteral("권한을 부여하시겠습니까?") : QStringLiteral("권한을 해제하시겠습니까?"));
    if (MsgBox(question, QStringLiteral("권한변경"), MsgQuestion) != MsgYes)
        return;

    WriteFlag(value, QStringLiteral("\n   AND EMP_RET_DATE IS NULL"));
    MsgBox(QStringLiteral("권한 변경이 완료 되었습니다."), QStringLiteral("권한변경"), MsgInformation);
}
