/*
 * Runs the search, list and edit cycle for the allowance rows in QD041DT. DoSearch fills cdsDef,
 * which the grid and the bound edits share, and cdsDefAfterScroll brings the current row into the
 * input panel. DoAdd and DoEdit open a row in cdsDef and set the old key values; DoSave checks the
 * input, writes the table with its own SQL and then posts the same values to cdsDef, so the list
 * follows without a new search. These steps pass through SetInputState, which adjusts controls,
 * record count and buttons.
 */
#include "payroll/QDI260.h"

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

// An amount: not empty, zero and one minus sign allowed, thousands separators, no decimals.
constexpr int kAmountFlags = NumNotEmpty | NumZeroAllowed | NumMinus | NumComma;

} // namespace

TfrmQDI260::TfrmQDI260(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQDI260"));
    setWindowTitle(QStringLiteral("추가소득관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(60);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    widgets::GridColumn amount = column(QStringLiteral("PALW_AMT"), QStringLiteral("지급금액"), 80, Qt::AlignRight);
    amount.format = QStringLiteral("#,##0");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 110),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 50),
            column(QStringLiteral("EMP_CLS_NAME"), QStringLiteral("직급"), 50),
            column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 70),
            column(QStringLiteral("PALW_BGN_DATE"), QStringLiteral("지급시작일"), 80, Qt::AlignCenter),
            column(QStringLiteral("PALW_END_DATE"), QStringLiteral("지급종료일"), 80, Qt::AlignCenter), amount,
            column(QStringLiteral("PALW_REM"), QStringLiteral("비고"), 150) });
    // The first two columns, employee number and name, are the fixed ones.
    rgrDef->setFixedColumns(2);

    Builder in(panInput);
    in.captionWidth(80);
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원  번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"));
    Builder pay = in.row();
    dedPAY_CODE = pay.dbEdit(
        QStringLiteral("dedPAY_CODE"), QStringLiteral("급상여구분"), cdsDef, QStringLiteral("PAY_CODE"), 30);
    dedPAY_CODE->setMaxLength(2);
    ppwPAY_CODE = pay.add<TPopupBtn>(QStringLiteral("ppwPAY_CODE"));
    dedPAY_NAME = pay.dbEdit(QStringLiteral("dedPAY_NAME"), QString(), cdsDef, QStringLiteral("PAY_NAME"));
    Builder item = in.row();
    dedALLW_CODE = item.dbEdit(
        QStringLiteral("dedALLW_CODE"), QStringLiteral("지급  항목"), cdsDef, QStringLiteral("ALLW_CODE"), 50);
    // Four characters, the length of item codes such as Z012.
    dedALLW_CODE->setMaxLength(4);
    ppwALLW_CODE = item.add<TPopupBtn>(QStringLiteral("ppwALLW_CODE"));
    dedALLW_NAME = item.dbEdit(QStringLiteral("dedALLW_NAME"), QString(), cdsDef, QStringLiteral("ALLW_NAME"));
    // Unlike the bound edits, the two date edits get no data set or field. DoSave therefore reads
    // their text itself and copies it into the row before posting.
    medPALW_BGN_DATE = in.dateEdit(QStringLiteral("medPALW_BGN_DATE"), QStringLiteral("지급시작일"));
    medPALW_END_DATE = in.dateEdit(QStringLiteral("medPALW_END_DATE"), QStringLiteral("지급종료일"));
    dedPALW_AMT = in.dbEdit(
        QStringLiteral("dedPALW_AMT"), QStringLiteral("지급  금액"), cdsDef, QStringLiteral("PALW_AMT"), 90);
    // The limit counts separators and the sign too: -1,234,567 uses all ten characters.
    dedPALW_AMT->setMaxLength(10);
    dedPALW_AMT->setAlignment(Qt::AlignRight);
    dedPALW_REM
        = in.dbEdit(QStringLiteral("dedPALW_REM"), QStringLiteral("비      고"), cdsDef, QStringLiteral("PALW_REM"));

    bbtExcelImport = addBarButton(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import(지급)"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("Excel Import(공제)"));
    bbtExcelImport3 = addBarButton(QStringLiteral("bbtExcelImport3"), QStringLiteral("Excel Import(휴업)"));
    connect(bbtExcelImport, &QAbstractButton::clicked, this,
        widgets::handler(this, [this] { payroll::importExtraAllowances(this); }));
    connect(BitBtn1, &QAbstractButton::clicked, this,
        widgets::handler(this, [this] { payroll::importExtraDeductions(this); }));
    connect(bbtExcelImport3, &QAbstractButton::clicked, this,
        widgets::handler(this, [this] { payroll::importSuspensionDays(this); }));

    // Handlers are connected after the controls exist, since both reach into the input panel
    // through this form.
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI260::cdsDefAfterScroll));
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, [this] { InitNewRecord(this, cdsDef); }));
}

void TfrmQDI260::FormCreate()
{
    TfrmZQI020::FormCreate();
    // Set after the base FormCreate so that nothing it assigns replaces these values; the two
    // buttons were dropped in the constructor.
    AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
    InitFormControls(this, edtSearchEMP_NO);
    // When the check fails the setup ends here: the look-ups stay unconfigured and the idle state
    // is not applied.
    if (!CheckHrScreen(this))
        return;
    SetEmpPopup(ppwSearchEMP_NO, {}, 646, 2, {}, false, {}, {}, {}, 2);
    for (TPopupBtn *b : { ppwSearchPAY_CODE, ppwPAY_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "));
    // New rows are offered employees without a retirement date. The search look-up above passes no
    // such condition, so rows of retired staff can still be looked for.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwALLW_CODE, 9, QString());
    SetInputState(0);
}

// Trimmed text of the current row, used for codes, keys and messages. DoSave reads PALW_REM
// directly instead, which keeps the spaces of the remark.
QString TfrmQDI260::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

// The argument is not the form's Mode, and the numbers differ: DoSave takes Mode 3 as a new row,
// while 3 here means edit. This method reads Mode but does not change it, so a caller that needs
// another Mode must set it first.
void TfrmQDI260::SetInputState(int kind)
{
    if (kind == 0 || kind == 2)
        SetPanelEditable(panInput, false, false);
    // Employee and pay code are the key parts that the UPDATE in DoSave leaves unchanged, so edit
    // is the state that treats them differently. Item and start date can change, because their old
    // values are kept.
    for (QWidget *w : { static_cast<QWidget *>(dedEMP_NO), static_cast<QWidget *>(ppwEMP_NO),
             static_cast<QWidget *>(dedPAY_CODE), static_cast<QWidget *>(ppwPAY_CODE) })
        SetControlEditable(w, kind == 3, true);
    // These names follow from the codes beside them, so they get the same setting in every state.
    for (QWidget *w : { dedEMP_K_NAME, dedPAY_NAME, dedALLW_NAME })
        SetControlEditable(w, true, true);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, Mode != 3);
    AllowExcel = 0;
    // Export needs an open list as well as the HR right. In Mode 0 it stays off and AllowAdd keeps
    // its former value. SetButtonState comes last because the flags must be final by then.
    if (Mode != 0) {
        AllowAdd = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
        AllowExcel = cdsDef->isActive() && HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    }
    SetButtonState();
}

// Follows the cursor of cdsDef and is also called directly by DoSearch and DoCancel. A closed or
// empty list leads to the idle state.
void TfrmQDI260::cdsDefAfterScroll()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        SetInputState(0);
        return;
    }
    // Appending moves the cursor and can bring control here during DoAdd. Returning keeps the
    // new-row state; otherwise the screen would fall back to browse before anything is typed.
    if (cdsDef->state() == data::DataSet::State::Insert)
        return;
    LoadRecordToControls(this, cdsDef);
    if (Mode != 0)
        SetInputState(1);
}

void TfrmQDI260::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B")) + QStringLiteral(" A.PAY_CODE, ")
            + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
            + QStringLiteral(
                " PAY_NAME, A.ALLW_CODE, (SELECT ALLW_NAME FROM QD020MS WHERE ALLW_CODE = A.ALLW_CODE) ALLW_NAME,"
                " A.PALW_BGN_DATE, A.PALW_END_DATE, A.PALW_AMT, A.PALW_REM"
                " FROM QD041DT A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
                " WHERE A.ALLW_CODE IN ('Z012', 'Z013', 'Z014')"
                " AND A.EMP_NO LIKE :pEMP_NO %1 AND A.PAY_CODE LIKE :pPAY_CODE %1"
                " ORDER BY A.PALW_BGN_DATE DESC, A.PAY_CODE, A.EMP_NO")
                  .arg(QLatin1String(db::kLikeEscape)));
    // Both conditions match from the start of the code, so typing 12 as the employee number finds
    // the numbers that begin with 12.
    q.bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pPAY_CODE"), db::likePrefix(edtSearchPAY_CODE->text().trimmed()));
    q.exec();
    cdsDef->open(q);
    q.close();
    // Applied again after each search, because the field belongs to the result just opened.
    cdsDef->fieldByName(QStringLiteral("PALW_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    SetInputState(1);
    // The direct call settles the state for both outcomes: an empty result goes from browse back
    // to idle, and a filled one has its current row loaded.
    cdsDefAfterScroll();
}

void TfrmQDI260::DoAdd()
{
    // A row can be appended only to an open data set, so a closed list is searched first. That
    // search ends in browse or idle, which is why the new-row state is set after it.
    if (!cdsDef->isActive())
        DoSearch();
    OldAllwCode.clear();
    OldBgnDate.clear();
    SetInputState(2);
    cdsDef->append();
    dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI260::DoEdit()
{
    // The old item and start date are taken before the row can change. If the start moves from 1
    // January to 1 February, the UPDATE must still look for 1 January, or it would find no row.
    SetInputState(3);
    OldAllwCode = field("ALLW_CODE");
    OldBgnDate = field("PALW_BGN_DATE");
    cdsDef->edit();
    dedALLW_CODE->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI260::DoSave()
{
    // The focused edit may still hold text that has not reached cdsDef. It is pushed there first
    // because field() reads the row, not the controls.
    for (widgets::DBEdit *e : { dedEMP_NO, dedPAY_CODE, dedALLW_CODE, dedPALW_AMT, dedPALW_REM })
        e->updateField();
    auto refuse = [](QWidget *control, const QString &text) { settings::refuseInput(control, text); };
    const QString empNo = field("EMP_NO");
    // The required length comes from the table column, so the check and its message follow the
    // database rather than the edit's limit of 8.
    const int empWidth = dbsDB().columnSize(QStringLiteral("QD041DT"), QStringLiteral("EMP_NO"));
    if (empNo.size() != empWidth)
        return refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(empWidth));
    const QString payCode = field("PAY_CODE");
    if (payCode.size() != 2)
        return refuse(dedPAY_CODE, QStringLiteral("급상여구분을 입력하세요."));
    const QString bgn = medPALW_BGN_DATE->text().trimmed(), end = medPALW_END_DATE->text().trimmed();
    if (medPALW_BGN_DATE->isBlank() || !IsValidDate(bgn, false))
        return refuse(medPALW_BGN_DATE, QStringLiteral("지급시작일을 제대로 입력하세요."));
    // A blank end date means an open end: it skips both checks below and is stored as an empty
    // value.
    const bool noEnd = medPALW_END_DATE->isBlank();
    if (!noEnd && !IsValidDate(end, false))
        return refuse(medPALW_END_DATE, QStringLiteral("지급종료일을 제대로 입력하세요."));
    // This compares text, which matches date order as long as both dates have the same fixed-width
    // form with the year first. Equal dates pass, so an allowance may cover a single day.
    if (!noEnd && bgn > end)
        return refuse(
            medPALW_END_DATE, QStringLiteral("지급종료일(%1)을 지급시작일(%2) 이후로 입력하세요.").arg(end, bgn));
    // Taken from the control as typed. Zero and negative amounts pass, an empty one does not;
    // 1,234,000 is accepted here and loses its commas before it is bound.
    const QString amount = dedPALW_AMT->text().trimmed();
    if (!IsNumber(amount, kAmountFlags))
        return refuse(dedPALW_AMT, QStringLiteral("지급금액을 제대로 입력하세요."));
    const QString allwCode = field("ALLW_CODE");
    const bool inserting = Mode == 3;
    if (inserting) {
        // Looks for the same four columns by which DoDelete finds a row, so the user gets a
        // message naming the existing entry and nothing is written.
        db::Query dup(dbsDB(),
            QStringLiteral("SELECT EMP_NO FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                           " AND ALLW_CODE = :pALLW_CODE AND PALW_BGN_DATE = :pPALW_BGN_DATE"));
        dup.bindAll(
            { { "pEMP_NO", empNo }, { "pPAY_CODE", payCode }, { "pALLW_CODE", allwCode }, { "pPALW_BGN_DATE", bgn } });
        dup.exec();
        if (dup.next())
            return settings::refuseInput(dedALLW_CODE,
                QStringLiteral("구분 : %1\r항목 : %2\r일자 : %3\r\r해당 지급항목/지급시작일이 이미 존재합니다.")
                    .arg(field("PAY_NAME"), field("ALLW_NAME"), bgn),
                QStringLiteral("중복"));
    }
    // Joins a transaction that is already open or starts one. If the statement throws, neither the
    // post nor the commit below is reached, and the list does not show a row that was not written.
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral(
                "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT,"
                " PALW_REM, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pPAY_CODE, :pALLW_CODE,"
                " :pPALW_BGN_DATE, :pPALW_END_DATE, TO_NUM(:pPALW_AMT), :pPALW_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD041DT SET ALLW_CODE = :pALLW_CODE, PALW_BGN_DATE = :pPALW_BGN_DATE,"
                             " PALW_END_DATE = :pPALW_END_DATE, PALW_AMT = TO_NUM(:pPALW_AMT), PALW_REM = :pPALW_REM,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"
                             " AND PAY_CODE = :pPAY_CODE AND ALLW_CODE = :pOLD_ALLW_CODE"
                             " AND PALW_BGN_DATE = :pOLD_PALW_BGN_DATE"));
    row.bindAll({ { "pEMP_NO", empNo }, { "pPAY_CODE", payCode }, { "pALLW_CODE", allwCode }, { "pPALW_BGN_DATE", bgn },
        { "pPALW_END_DATE", noEnd ? QString() : end }, { "pPALW_AMT", QString(amount).remove(u',') },
        { "pPALW_REM", cdsDef->fieldByName(QStringLiteral("PALW_REM")).asString() } });
    // The old-key parameters occur in the UPDATE text alone, so they are bound only for an edit.
    if (!inserting)
        row.bind(QStringLiteral("pOLD_ALLW_CODE"), OldAllwCode).bind(QStringLiteral("pOLD_PALW_BGN_DATE"), OldBgnDate);
    forms::bindAudit(row);
    row.exec();
    // Brings the list row in line with what was written: the dates come from unbound edits, the
    // amount goes in without commas, and the employee names are filled again for the number that
    // was saved.
    if (cdsDef->isEditing()) {
        cdsDef->fieldByName(QStringLiteral("PALW_BGN_DATE")).setAsString(bgn);
        cdsDef->fieldByName(QStringLiteral("PALW_END_DATE")).setAsString(noEnd ? QString() : end);
        cdsDef->fieldByName(QStringLiteral("PALW_AMT")).setAsString(QString(amount).remove(u','));
        payroll::refillEmployeeNames(cdsDef, empNo);
        cdsDef->post();
    }
    dbsDB().commit();
    SaveOk = 1;
    // Must come before SetInputState, which reads Mode: after an insert it would otherwise still
    // find 3 and report the record count as for a new row.
    Mode = 1;
    SetInputState(1);
}

void TfrmQDI260::DoDelete()
{
    const QString text = QStringLiteral("구분 : %1\r항목 : %2\r일자 : %3\r\r삭제 하시겠습니까?")
                             .arg(field("PAY_NAME"), field("ALLW_NAME"), field("PALW_BGN_DATE"));
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                       " AND ALLW_CODE = :pALLW_CODE AND PALW_BGN_DATE = :pPALW_BGN_DATE"));
    // The key is read from the current row, so the statement has to run before deleteRecord;
    // afterwards field() would no longer describe the deleted row.
    q.bindAll({ { "pEMP_NO", field("EMP_NO") }, { "pPAY_CODE", field("PAY_CODE") },
        { "pALLW_CODE", field("ALLW_CODE") }, { "pPALW_BGN_DATE", field("PALW_BGN_DATE") } });
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQDI260::DoCancel()
{
    // Drops the pending insert or edit first, so that the handler below loads the stored row
    // instead of returning early on the Insert state.
    if (cdsDef->isActive() && cdsDef->isEditing())
        cdsDef->cancel();
    cdsDefAfterScroll();
    // In Mode 0 cancelling also closes the list; in the other modes the rows stay and the screen
    // returns to browse.
    if (Mode == 0) {
        cdsDef->close();
        SetInputState(0);
        return;
    }
    SetInputState(1);
}

void TfrmQDI260::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQDI260::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    // Tested after the base call, so a control that is disabled by then is left out of the binding
    // step.
    if (control->isEnabled())
        binding::controlExit(this, control);
}

void TfrmQDI260::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is passed by reference, so the filter sees it before the base class does. It uses
    // the same flags as the check in DoSave, which keeps typing and saving under one rule.
    if (control == dedPALW_AMT)
        NumberKeyFilter(dedPALW_AMT->text(), key, kAmountFlags);
    TfrmZQI020::ControlKeyPress(control, key);
}
