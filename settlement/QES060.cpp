/*
 * Estimates the retirement pay of one employee for a leaving date and shows it read-only. The
 * constructor builds the search fields and the bound edits; FormCreate() then sets the date, the
 * look-up and the rights. DoSearch() checks number and date, runs PR_QEI010_01, reads the estimate
 * back from QE010TM and opens cdsDef with it, which feeds the edits. The HR right is asked in
 * FormCreate(), to lock the number, and again in DoSearch(), where the number to use is chosen. A
 * search that ends without an estimate sets Mode to 0 and renews the button state.
 */
#include "settlement/QES060.h"

#include "database/procs/settlement/EstimateColumns.h"
#include "database/procs/settlement/RetirementEstimate.h"
#include "database/procs/settlement/WorkTable.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "settlement/GroupColumns.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>

using namespace insa;
using forms::Builder;

TfrmQES060::TfrmQES060(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQES060"));
    setWindowTitle(QStringLiteral("예상 퇴직금 조회"));
    // The screen neither changes nor prints data, so these buttons go and the Allow flags are
    // cleared to match.
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    medSearchRCAL_RET_DATE = s.dateEdit(QStringLiteral("medSearchRCAL_RET_DATE"), QStringLiteral("퇴직일자"));
    s.layout()->addStretch(1);

    // No grid: the input panel fills the screen with read-only fields in two columns.
    panDisp->hide();
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    const settlement::GroupColumns columns(panInput);
    QVBoxLayout *left = columns.left(), *right = columns.right();
    auto group = [&](QVBoxLayout *column, const char *name, const char *title) {
        return columns.group(column, name, title, 70).second;
    };
    // Creates a read-only edit bound to a column of cdsDef and files it in m_edits under that
    // column, which is how clearDisplay() reaches it. A data field added without this lambda would
    // be left out there.
    auto edit = [&](Builder b, const QString &column, const QString &caption, int width = 90) {
        widgets::DBEdit *e = b.dbEdit(QStringLiteral("ded") + column, caption, cdsDef, column, width);
        e->setReadOnly(true);
        m_edits.insert(column, e);
        return e;
    };

    {
        Builder b = group(left, "grpEmp", "사원정보");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("EMP_K_NAME"), QStringLiteral("성    명"));
        edit(r1, QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부    서"), 140);
        edit(r2, QStringLiteral("EMP_SOC_ID"), QStringLiteral("주민번호"), 110);
        edit(r2, QStringLiteral("EMP_POS_NAME"), QStringLiteral("직    위"));
    }
    {
        Builder b = group(left, "grpPeriod", "기간");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_BGN_DATE"), QStringLiteral("퇴직기산"), 80);
        edit(r1, QStringLiteral("RCAL_END_DATE"), QStringLiteral("퇴직일자"), 80);
        edit(r2, QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("근속년수"), 40);
        edit(r2, QStringLiteral("RCAL_CONT_MON"), QStringLiteral("근속월수"), 40);
        edit(r2, QStringLiteral("RCAL_CONT_DAY"), QStringLiteral("근속일수"), 40);
    }
    {
        Builder b = group(left, "grpSal", "급여");
        for (int n = 1; n <= 4; ++n) {
            Builder r = b.row();
            r.label(QStringLiteral("lblSal%1").arg(n), QStringLiteral("%1.").arg(n));
            edit(r, QStringLiteral("RCAL_SAL_%1_YM").arg(n), QStringLiteral("지급년월"), 70);
            edit(r, QStringLiteral("RCAL_SAL_%1_AMT").arg(n), QStringLiteral("금    액"));
        }
        Builder r = b.row();
        edit(r, QStringLiteral("RCAL_SAL_TOT_AMT"), QStringLiteral("급여합계"));
        edit(r, QStringLiteral("RCAL_SAL_AVG_AMT"), QStringLiteral("평균급여"));
    }
    {
        Builder b = group(left, "grpAvg", "평균임금");
        Builder r = b.row();
        edit(r, QStringLiteral("RCAL_PAY_AVG_AMT"), QStringLiteral("평균임금"));
        r.label(QStringLiteral("lblPayAvgNote"), QStringLiteral("＝ 평균급여 ＋ 평균상여"));
    }
    {
        Builder b = group(left, "grpRet", "퇴직금");
        Builder r = b.row();
        edit(r, QStringLiteral("RCAL_RET_AMT"), QStringLiteral("퇴직급여"));
        Builder note = b.row();
        // Only a caption: the amount itself comes from the query. By this formula an average wage
        // of 3,000,000 with 5 years, 6 months and 73 days gives 15,000,000 + 1,500,000 + 600,000 =
        // 17,100,000.
        widgets::Label *formula = note.label(QStringLiteral("lblRetNote"),
            QStringLiteral("＝ (평균임금 × 근속년수) ＋ (평균임금 × 근속월수 ÷ 12) ＋ (평균임금 × 근속일수 ÷ 365)"));
        // The whole formula: the column takes its width.
        formula->setMinimumWidth(formula->sizeHint().width() + 4);
    }
    left->addStretch(1);
    {
        Builder b = group(right, "grpBon", "상여");
        for (int n = 1; n <= 12; ++n) {
            Builder r = b.row();
            // Width 2 pads the printed number with a blank, so " 1." has as many characters as
            // "12."; the column names below take n unpadded, as in RCAL_BON_1_YM.
            r.label(QStringLiteral("lblBon%1").arg(n), QStringLiteral("%1.").arg(n, 2));
            edit(r, QStringLiteral("RCAL_BON_%1_YM").arg(n), QStringLiteral("지급년월"), 70);
            edit(r, QStringLiteral("RCAL_BON_%1_AMT").arg(n), QStringLiteral("금    액"));
            edit(r, QStringLiteral("RCAL_BON_%1_RATE").arg(n), QStringLiteral("비율"), 40);
        }
        Builder r1 = b.row(), r2 = b.row(), r3 = b.row();
        edit(r1, QStringLiteral("RCAL_BON_TOT_AMT"), QStringLiteral("상여합계"));
        edit(r1, QStringLiteral("RCAL_BON_AVG_AMT"), QStringLiteral("평균상여"));
        edit(r2, QStringLiteral("RCAL_BON_CONV_AMT"), QStringLiteral("상여700%"));
        edit(r2, QStringLiteral("RCAL_YVAC_ALOW"), QStringLiteral("년    차"));
        edit(r3, QStringLiteral("RCAL_MVAC_ALOW"), QStringLiteral("월    차"));
        edit(r3, QStringLiteral("RCAL_HOLI_ALOW"), QStringLiteral("적치수당"));
        edit(b.row(), QStringLiteral("RCAL_BON_YM_TOT_AMT"), QStringLiteral("합    계"));
    }
    right->addStretch(1);
    // Measured last, when all groups are in place: an earlier size hint would miss those still to
    // come.
    panInput->setFixedWidth(columns.widget()->sizeHint().width() + 12);
}

void TfrmQES060::FormCreate()
{
    TfrmZQI020::FormCreate();
    // Cleared again because the base's FormCreate() has run since the constructor, and
    // SetButtonState() below must find the flags at 0.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Set before setLookup(), which takes its date from this edit.
    medSearchRCAL_RET_DATE->setText(GetToday());
    setLookup();
    // An employee chosen in the look-up is searched at once.
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) {
        LookupCodeNameDB(this, sender);
        // The search starts only if the choice was confirmed, the number has its full length and
        // the search button is enabled; a cancelled look-up starts none.
        if (ppwSearchEMP_NO->ModalResult == mrOk
            && edtSearchEMP_NO->text().trimmed().size() == edtSearchEMP_NO->maxLength() && bbtSearch->isEnabled())
            bbtSearchClick();
    };
    // The look-up's condition holds the date as text, so it is built again here to take in a date
    // changed since the last time.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        setLookup();
        SetPopupParams(this, sender);
    };
    clearDisplay();
    // Without the HR right a user sees only his own retirement pay.
    if (!HasDeptRight(RightAffiliation, QString())) {
        edtSearchEMP_NO->setText(SessionEmpNo);
        edtSearchEMP_NO->setReadOnly(true);
        // Setting the text in code is not the same as leaving the edit, so the exit handling is
        // called by hand for the number.
        ControlExit(edtSearchEMP_NO);
    }
    SetButtonState();
}

// Serving employees with twelve months of service at the date who are not executives; the
// look-up's rights leave a user without the HR right only himself.
void TfrmQES060::setLookup()
{
    // An unfinished or wrong date falls back to today, so that the condition below can be built
    // while the user is still typing.
    const QString date
        = IsValidDate(medSearchRCAL_RET_DATE->text(), false) ? medSearchRCAL_RET_DATE->text() : GetToday();
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(QStringLiteral(" and ")
            + procs::settlement::twelveMonthsServedSql(
                sqltext::dateLiteral(date), QStringLiteral("A.EMP_WORK_BGN_DATE"))
            + QStringLiteral(" and EMP_RET_DATE is null and EMP_KIND_CODE <> '01' ")),
        RightAffiliation | RightSelf, 2, {}, false, {}, date, date, 2);
}

void TfrmQES060::clearDisplay()
{
    cdsDef->close();
    for (widgets::DBEdit *e : std::as_const(m_edits))
        e->clear();
}

void TfrmQES060::DoSearch()
{
    // A user without the HR right is held to his own number whatever the edit holds.
    const QString empNo = HasDeptRight(RightAffiliation, QString()) ? edtSearchEMP_NO->text().trimmed() : SessionEmpNo;
    // The number must fill the edit's maxLength exactly: with a length of 8, seven characters are
    // refused. The session's own number passes through the same check.
    const int length = edtSearchEMP_NO->maxLength();
    if (empNo.size() != length) {
        Refuse(edtSearchEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length),
            QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    const QString date = medSearchRCAL_RET_DATE->text();
    if (!IsValidDate(date, false)) {
        Refuse(medSearchRCAL_RET_DATE, QStringLiteral("퇴직일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // Only now, with both inputs accepted, is the old estimate removed; the refusals above do not
    // clear it. processEvents() lets the empty fields be painted before the database work holds up
    // the window. It can also run other waiting events, but empNo and date are already copies.
    clearDisplay();
    QCoreApplication::processEvents();

    db::StoredProc proc(dbsDB(), QStringLiteral("PR_QEI010_01"));
    proc.setParam(QStringLiteral("pTYPE"), QStringLiteral("3"));
    proc.setParam(QStringLiteral("pRET_DATE"), date);
    proc.setParam(QStringLiteral("pEMP_NO"), empNo);
    proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    proc.setParam(QStringLiteral("pU_IP"), LocalIP);
    // The estimate is not taken from the procedure's parameters but read from QE010TM by the query
    // below, so the two must run in this order.
    proc.execProc();

    procs::settlement::ensureWorkTable(dbsDB());
    // The edits find their values by column name, so a column dropped from this list leaves its
    // edit without data. The sum handed to estimateColumnsSql() is the bonus total plus
    // RCAL_MVAC_ALOW and RCAL_YVAC_ALOW; RCAL_HOLI_ALOW is not part of it.
    qryQuery->prepare(QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlArg(date))
        + estimateColumnsSql(QStringLiteral("A.RCAL_BON_TOT_AMT + A.RCAL_MVAC_ALOW + A.RCAL_YVAC_ALOW"))
        + QStringLiteral(" FROM QE010TM A JOIN QA010MS B ON A.EMP_NO = B.EMP_NO WHERE A.RCAL_TYPE = '1' AND A.EMP_NO "
                         "= :pEMP_NO"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    // Closed only after cdsDef has been opened from it; from here on the rows are read from cdsDef
    // alone.
    qryQuery->close();
    // No row counts as a failed estimate, not as an empty result: a message is shown and the focus
    // goes back to the number.
    if (cdsDef->isEmpty()) {
        clearDisplay();
        MsgBox(QStringLiteral("예상 퇴직금 정산이 제대로 처리되지 않았습니다."), QStringLiteral("정산오류"), MsgError);
        Mode = 0;
        SetButtonState();
        edtSearchEMP_NO->setFocus(Qt::OtherFocusReason);
        return;
    }
    setEstimateFormats(cdsDef);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    SetButtonState();
}

void TfrmQES060::DoCancel()
{
    if (Mode == 0)
        clearDisplay();
}

void TfrmQES060::ControlExit(QWidget *control)
{
    // The base's handling runs first, then this form's own for the same control; ControlEnter()
    // keeps the same order.
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQES060::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    EnterControl(this, control);
}
