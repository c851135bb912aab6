#include "framework/settings/QJI060.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/settings/SettingsKit.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

using namespace insa;
using forms::Builder;
using settings::column;

bool MayGrantHrRight(db::Connection &connection, const QString &empNo)
{
    db::Query q(connection, QStringLiteral("SELECT EMP_NO FROM ZA010MS\n"
                                           " WHERE EMP_NO = :pEMP_NO AND ADMIN_YN = 'Y' AND USE_YN = 'Y'\n"
                                           "UNION ALL\n"
                                           "SELECT EMP_NO FROM QA010MS\n"
                                           " WHERE EMP_NO = :pEMP_NO AND EMP_AFF_YN = 'Y' AND EMP_RET_DATE IS NULL"));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    return q.next();
}

TfrmQJI060::TfrmQJI060(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQJI060"));
    setWindowTitle(QStringLiteral("권한관리"));
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    auto check = column(QStringLiteral("EMP_AFF_YN"), QStringLiteral("권한"), 60, Qt::AlignCenter);
    check.checkedValue = QStringLiteral("Y");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("R_NAME"), QStringLiteral("부서"), 250),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 60, Qt::AlignCenter), check });

    panInput->hide();
    for (QWidget *b : { static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtAdd),
             static_cast<QWidget *>(bbtEdit), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview),
             static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQJI060::rgrDefDblClick));
}

void TfrmQJI060::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // The screen grants a right: only who holds it (or an administrator) may use it. The same
    // refusal as the other screens reserved to the HR department.
    if (!MayGrantHrRight(dbsDB(), SessionEmpNo)) {
        CheckHrScreen(this, {});
        return;
    }
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAll, 2, {}, false, {}, {}, {}, 2);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, false);
    SetButtonState();
}

void TfrmQJI060::DoSearch()
{
    const QString sql = QStringLiteral("SELECT B.SORT_ORD, B.DEPT_CODE, B.DEPT_NAME, B.R_NAME,\n")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"))
        + QStringLiteral("       A.EMP_AFF_YN\n"
                         "  FROM QA010MS A\n"
                         "  LEFT JOIN ")
        + DeptAsOfSQL(GetToday(), false, true, true)
        + QStringLiteral(" B ON B.DEPT_CODE = A.EMP_AFF_DEPT_CODE\n"
                         " WHERE A.EMP_NO LIKE :pEMP_NO ")
        + QLatin1String(db::kLikeEscape)
        + QStringLiteral("\n   AND A.EMP_RET_DATE IS NULL\n"
                         // Employees without a valid department or a position come last on either engine.
                         " ORDER BY CASE WHEN B.SORT_ORD IS NULL THEN 1 ELSE 0 END, B.SORT_ORD, B.DEPT_CODE,\n"
                         "          CASE WHEN A.EMP_POS_CODE IS NULL THEN 1 ELSE 0 END, A.EMP_POS_CODE, A.EMP_K_NAME");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, false);
    SetButtonState();
}

void TfrmQJI060::edtSearchEMP_NOChange(QObject *sender)
{
    ClearCodeName(this, qobject_cast<QWidget *>(sender));
}

void TfrmQJI060::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    SetPopupParams(this, sender);
}

void TfrmQJI060::ppwSearchEMP_NOClick(QObject *sender)
{
    LookupCodeNameDB(this, sender);
    auto *button = qobject_cast<TPopupBtn *>(sender);
    const bool chosen = button && button->ModalResult == mrOk && !button->ReturnValue.isEmpty();
    if (chosen && edtSearchEMP_NO->text().size() == edtSearchEMP_NO->maxLength())
        bbtSearchClick();
}

void TfrmQJI060::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    EnterControl(this, control);
}

void TfrmQJI060::ControlExit(QWidget *control)
{
    if (control->isEnabled())
        TfrmZQI020::ControlExit(control);
    // A partial employee number stays as typed: the search lists every number starting with it.
    const QString typed = edtSearchEMP_NO->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const bool partialNumber = control == edtSearchEMP_NO && typed.size() < edtSearchEMP_NO->maxLength()
        && digits.match(typed).hasMatch();
    if (HasLookup(this, control) && !partialNumber)
        LookupCodeName(this, control);
}

void TfrmQJI060::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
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
    const QString empNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    if (empNo == SessionEmpNo) {
        MsgBox(QStringLiteral("본인의 권한은 변경할 수 없습니다."), QStringLiteral("권한변경"), MsgError);
        return;
    }
    const QString value = cdsDef->fieldByName(QStringLiteral("EMP_AFF_YN")).asString() == u"Y" ? QStringLiteral("N")
                                                                                                 : QStringLiteral("Y");
    const QString question = QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ")
        + cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString() + QStringLiteral("\r\r")
        + (value == u"Y" ? QStringLiteral("권한을 부여하시겠습니까?") : QStringLiteral("권한을 해제하시겠습니까?"));
    if (MsgBox(question, QStringLiteral("권한변경"), MsgQuestion) != MsgYes)
        return;

    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("UPDATE QA010MS\n"
                                        "   SET EMP_AFF_YN = :pEMP_AFF_YN, U_EMP_NO = :pU_EMP_NO,\n"
                                        "       U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                                        " WHERE EMP_NO = :pEMP_NO\n"
                                        "   AND EMP_RET_DATE IS NULL"));
    q.bind(QStringLiteral("pEMP_AFF_YN"), value);
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();

    cdsDef->edit();
    cdsDef->fieldByName(QStringLiteral("EMP_AFF_YN")).setAsString(value);
    cdsDef->post();
    MsgBox(QStringLiteral("권한 변경이 완료 되었습니다."), QStringLiteral("권한변경"), MsgInformation);
}
