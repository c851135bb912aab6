/*
 * Maintains the table QB110MS, which holds a number of days per employee and month. A search loads
 * the rows of one month into cdsDef, and the grid and the input fields are both bound to that
 * dataset. DoAdd and DoEdit open a record there; DoSave checks it, writes it with its own SQL and
 * then posts the same values to cdsDef. Mode and the argument of SetInputState are separate
 * numberings: Mode 3 means a new record here, while SetInputState(3) prepares an edit.
 */
#include "payroll/QDI340.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/ExtraImports.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Whole days: not empty, zero and one minus sign allowed, thousands separators, no decimals.
constexpr int kDaysFlags = NumNotEmpty | NumZeroAllowed | NumMinus | NumComma;

} // namespace

TfrmQDI340::TfrmQDI340(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQDI340"));
    setWindowTitle(QStringLiteral("추가휴업관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("적용년월"), QStringLiteral("9999-99;0;_"), 60);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 110),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 50),
            column(QStringLiteral("EMP_CLS_NAME"), QStringLiteral("직급"), 50),
            column(QStringLiteral("ADD_HOLI_DAY"), QStringLiteral("추가휴업일"), 70, Qt::AlignRight) });
    rgrDef->setFixedColumns(2);

    Builder in(panInput);
    in.captionWidth(80);
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원  번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"));
    dedWORK_MONT = in.dbEdit(
        QStringLiteral("dedWORK_MONT"), QStringLiteral("급여적용월"), cdsDef, QStringLiteral("WORK_MONT"), 70);
    dedWORK_MONT->setMaxLength(6);
    dedADD_HOLI_DAY = in.dbEdit(
        QStringLiteral("dedADD_HOLI_DAY"), QStringLiteral("추가휴업일"), cdsDef, QStringLiteral("ADD_HOLI_DAY"), 70);
    dedADD_HOLI_DAY->setAlignment(Qt::AlignRight);

    bbtExcelImport3 = addBarButton(QStringLiteral("bbtExcelImport3"), QStringLiteral("Excel Import(휴업)"));
    connect(bbtExcelImport3, &QAbstractButton::clicked, this,
        widgets::handler(this, [this] { payroll::importSuspensionDays(this); }));
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI340::cdsDefAfterScroll));
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, [this] { InitNewRecord(this, cdsDef); }));
}

void TfrmQDI340::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
    InitFormControls(this, edtSearchEMP_NO);
    // When this check or the next one fails, the rest is skipped and the month and both popups
    // stay unset.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    SetEmpPopup(ppwSearchEMP_NO, {}, 646, 2, {}, false, {}, {}, {}, 2);
    // Only the entry popup carries the condition that EMP_RET_DATE is null; the search popup has
    // none, so days of employees who have left can still be looked up.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetInputState(0);
}

// Reads the current record of cdsDef, not the edit on the screen. Outer blanks are dropped because
// DoSave compares the length with the column width: 1234 followed by four blanks counts as 4, not
// 8.
QString TfrmQDI340::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

// Mode is read here but not changed, so a caller that changes it must do so first. Kind 1 has no
// branch of its own and leaves panInput as the last call with 0 or 2 set it.
void TfrmQDI340::SetInputState(int kind)
{
    if (kind == 0 || kind == 2)
        SetPanelEditable(panInput, false, false);
    // An edit gives the employee number the same setting as the name below. The UPDATE in DoSave
    // finds its row by this number, so it has to stay the one the row was read with.
    for (QWidget *w : { static_cast<QWidget *>(dedEMP_NO), static_cast<QWidget *>(ppwEMP_NO) })
        SetControlEditable(w, kind == 3, true);
    SetControlEditable(dedEMP_K_NAME, true, true);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, Mode != 3);
    // Cleared first, because Mode 0 skips the block below and export must then be off. AllowAdd is
    // not cleared and keeps its last value.
    AllowExcel = 0;
    if (Mode != 0) {
        AllowAdd = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
        AllowExcel = cdsDef->isActive() && HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    }
    SetButtonState();
}

void TfrmQDI340::cdsDefAfterScroll()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        SetInputState(0);
        return;
    }
    // DoAdd has already chosen state 2 when append() moves the dataset, so a record in Insert
    // state is passed over; otherwise the browse state would replace it.
    if (cdsDef->state() != data::DataSet::State::Insert && Mode != 0)
        SetInputState(1);
}

void TfrmQDI340::DoSearch()
{
    SetInputState(0);
    WorkVar.Month = medSearchPAY_YM->text().trimmed();
    cdsDef->close();
    // EmpColumnsSQL has to end with a comma, since A.WORK_MONT follows it directly. %1 takes the
    // escape clause that goes with likePrefix. The inner join leaves out rows whose employee is
    // not in QA010MS.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
            + QStringLiteral(" A.WORK_MONT, A.ADD_HOLI_DAY FROM QB110MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
                             " WHERE A.EMP_NO LIKE :pEMP_NO %1 AND A.WORK_MONT = :pWORK_MONT"
                             " ORDER BY A.WORK_MONT DESC, A.EMP_NO")
                  .arg(QLatin1String(db::kLikeEscape)));
    q.bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pWORK_MONT"), WorkVar.Month);
    q.exec();
    cdsDef->open(q);
    q.close();
    SetInputState(1);
    // Takes back the browse state just set when nothing was found: an empty dataset goes to state
    // 0.
    cdsDefAfterScroll();
}

void TfrmQDI340::DoAdd()
{
    if (!cdsDef->isActive())
        DoSearch();
    OldWorkMont.clear();
    SetInputState(2);
    cdsDef->append();
    dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI340::DoEdit()
{
    SetInputState(3);
    // Kept before the month can be changed, since DoSave finds the row by it. Changing 202403 to
    // 202404 sets WORK_MONT to 202404 where it is 202403.
    OldWorkMont = field("WORK_MONT");
    cdsDef->edit();
    dedWORK_MONT->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI340::DoSave()
{
    // These two are read from cdsDef below, so text still pending in the edits must reach it
    // first. The days are read straight from their edit.
    for (widgets::DBEdit *e : { dedEMP_NO, dedWORK_MONT })
        e->updateField();
    auto refuse = [](QWidget *control, const QString &text) { settings::refuseInput(control, text); };
    const QString empNo = field("EMP_NO");
    const int empWidth = dbsDB().columnSize(QStringLiteral("QB110MS"), QStringLiteral("EMP_NO"));
    if (empNo.size() != empWidth)
        return refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(empWidth));
    // A month the pay run would never find is refused.
    const QString month = field("WORK_MONT");
    if (!payroll::validWorkMonth(month))
        return refuse(dedWORK_MONT, payroll::kWorkMonthFault);
    const QString days = dedADD_HOLI_DAY->text().trimmed();
    if (!IsNumber(days, kDaysFlags))
        return refuse(dedADD_HOLI_DAY, QStringLiteral("추가휴업일을 제대로 입력하세요."));
    const bool inserting = Mode == 3;
    // An edit that keeps its month would find its own row, so only a new record is looked up. Like
    // the checks above, a refusal returns before a transaction begins.
    if (inserting) {
        db::Query dup(
            dbsDB(), QStringLiteral("SELECT EMP_NO FROM QB110MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pWORK_MONT"));
        dup.bindAll({ { "pEMP_NO", empNo }, { "pWORK_MONT", month } });
        dup.exec();
        if (dup.next())
            return settings::refuseInput(
                dedADD_HOLI_DAY, QStringLiteral("해당 월 휴업일수를 이미 등록하였습니다. "), QStringLiteral("중복"));
    }
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, :pWORK_MONT, TO_NUM(:pADD_HOLI_DAY), :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QB110MS SET ADD_HOLI_DAY = TO_NUM(:pADD_HOLI_DAY), WORK_MONT = :pWORK_MONT,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pOLD_WORK_MONT"));
    // The check lets thousands separators through, but TO_NUM gets the number without them:
    // '1,200' becomes '1200', and '-3' stays as it is.
    const QString plainDays = QString(days).remove(u',');
    row.bindAll({ { "pEMP_NO", empNo }, { "pWORK_MONT", month }, { "pADD_HOLI_DAY", plainDays } });
    // This placeholder occurs only in the UPDATE text. The three U_ placeholders are left for
    // bindAudit.
    if (!inserting)
        row.bind(QStringLiteral("pOLD_WORK_MONT"), OldWorkMont);
    forms::bindAudit(row);
    row.exec();
    // The statement has run by now; this brings the record in the list in line with it, so that no
    // new search is needed.
    if (cdsDef->isEditing()) {
        cdsDef->fieldByName(QStringLiteral("ADD_HOLI_DAY")).setAsString(plainDays);
        payroll::refillEmployeeNames(cdsDef, empNo);
        cdsDef->post();
    }
    dbsDB().commit();
    SaveOk = 1;
    // Set before SetInputState, which reads Mode for the record count and for the rights to add
    // and export.
    Mode = 1;
    SetInputState(1);
}

void TfrmQDI340::DoDelete()
{
    const QString text = QStringLiteral("해당월 : %1\r휴업일수 : %2\r\r삭제 하시겠습니까?")
                             .arg(field("WORK_MONT"), field("ADD_HOLI_DAY"));
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QB110MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pWORK_MONT"));
    // The key comes from the current record, so it must be read before deleteRecord() takes that
    // record away.
    q.bindAll({ { "pEMP_NO", field("EMP_NO") }, { "pWORK_MONT", field("WORK_MONT") } });
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQDI340::DoCancel()
{
    if (cdsDef->isActive() && cdsDef->isEditing())
        cdsDef->cancel();
    cdsDefAfterScroll();
    if (Mode == 0) {
        cdsDef->close();
        SetInputState(0);
        return;
    }
    // Kind 1 does not touch panInput, so the idle setting that cdsDefAfterScroll made for an empty
    // list stays in force.
    SetInputState(1);
}

void TfrmQDI340::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQDI340::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    if (control->isEnabled())
        binding::controlExit(this, control);
}

void TfrmQDI340::ControlKeyPress(QWidget *control, QChar &key)
{
    // The flags are those DoSave checks with. The filter comes first, so the base handler sees the
    // key as the filter left it.
    if (control == dedADD_HOLI_DAY)
        NumberKeyFilter(dedADD_HOLI_DAY->text(), key, kDaysFlags);
    TfrmZQI020::ControlKeyPress(control, key);
}
