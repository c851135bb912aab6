/*
 * Maintains the pay exceptions of employees in QD070MS: for a pay code and a span of months, a
 * kind and a pay rate. DoSearch fills cdsDef, which feeds both the grid and the input panel; DoAdd
 * and DoEdit open a row in it, and DoSave checks the row, writes it to the table, posts it and
 * commits. Months are six-digit text such as 202405, so comparing them as text orders them by
 * time, and an empty end month means an open period. OldBgnYm and OldEndYm carry the months as
 * they were before the edit from DoEdit to DoSave. closedRunPays is the common test that keeps
 * periods with closed pay runs from being changed.
 */
#include "payroll/base/QDI080.h"

#include "database/procs/payroll/Months.h"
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
#include "payroll/RunSearch.h"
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
using payroll::shownMonth;
using payroll::validMonth;
using settings::column;

namespace {

// The dash is for display only: the value keeps the six digits that the month comparisons and the
// SUBSTR calls in DoSearch count on. The search box appends its blank character as the mask's last
// part.
const QString kExceptionMonthMask = QStringLiteral("9999-99;0;");
// An open end month in the comparisons.
const QString kOpenEnd = QStringLiteral("999999");

} // namespace

TfrmQDI080::TfrmQDI080(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI080"));
    setWindowTitle(QStringLiteral("급상여 예외자 관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    // The label starts out empty; the minimum width keeps room for the name that will appear in
    // it.
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), kExceptionMonthMask + u'_', 60);
    ppwSearchPAY_YM = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(60);
    edtSearchPYEX_CODE = s.edit(QStringLiteral("edtSearchPYEX_CODE"), QStringLiteral("예외구분"), 30, 2);
    ppwSearchPYEX_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPYEX_CODE"));
    wlbSearchPYEX_NAME = s.label(QStringLiteral("wlbSearchPYEX_NAME"), QString());
    wlbSearchPYEX_NAME->setMinimumWidth(60);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    widgets::GridColumn rate = column(QStringLiteral("PYEX_RATE"), QStringLiteral("지급비율"), 60, Qt::AlignRight);
    rate.format = QStringLiteral("##0.000");
    // The two month columns show the _DISP fields, which DoSearch computes in its query and DoSave
    // refills by hand. The input edits are bound to the raw months instead.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 110),
            column(QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 50),
            column(QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 50),
            column(QStringLiteral("EMP_ENT_DATE"), QStringLiteral("입사일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("PYEX_BGN_YM_DISP"), QStringLiteral("예외시작년월"), 75, Qt::AlignCenter),
            column(QStringLiteral("PYEX_END_YM_DISP"), QStringLiteral("예외종료년월"), 75, Qt::AlignCenter),
            column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 70),
            column(QStringLiteral("PYEX_NAME"), QStringLiteral("예외구분"), 60), rate,
            column(QStringLiteral("PYEX_REM"), QStringLiteral("비고"), 150) });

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
    Builder kind = in.row();
    dedPYEX_CODE = kind.dbEdit(
        QStringLiteral("dedPYEX_CODE"), QStringLiteral("예외구분"), cdsDef, QStringLiteral("PYEX_CODE"), 30);
    dedPYEX_CODE->setMaxLength(2);
    ppwPYEX_CODE = kind.add<TPopupBtn>(QStringLiteral("ppwPYEX_CODE"));
    dedPYEX_NAME = kind.dbEdit(QStringLiteral("dedPYEX_NAME"), QString(), cdsDef, QStringLiteral("PYEX_NAME"));
    // The month edits get no mask here: it belongs to the dataset fields and is set in DoSearch
    // after the dataset is opened.
    dedPYEX_BGN_YM = in.dbEdit(
        QStringLiteral("dedPYEX_BGN_YM"), QStringLiteral("예외시작년월"), cdsDef, QStringLiteral("PYEX_BGN_YM"), 70);
    dedPYEX_END_YM = in.dbEdit(
        QStringLiteral("dedPYEX_END_YM"), QStringLiteral("예외종료년월"), cdsDef, QStringLiteral("PYEX_END_YM"), 70);
    dedPYEX_RATE = in.dbEdit(
        QStringLiteral("dedPYEX_RATE"), QStringLiteral("지급비율"), cdsDef, QStringLiteral("PYEX_RATE"), 70);
    // Seven characters hold the longest value of the format ##0.000, such as 100.000.
    dedPYEX_RATE->setMaxLength(7);
    dedPYEX_RATE->setAlignment(Qt::AlignRight);
    dmmPYEX_REM = in.dbMemo(QStringLiteral("dmmPYEX_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("PYEX_REM"));

    SetRecordList(cdsDef, rgrDef);
    // Cancel back to the search closes the list.
    CloseRecordListsAtBrowseEnd();
    // The handler runs inside append(), so the presets are already in the row when DoAdd goes on.
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQDI080::cdsDefAfterInsert));
}

void TfrmQDI080::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { codeChange(sender); };
    InitFormControls(this, edtSearchEMP_NO);
    // A refusal here or by InitWorkVar leaves at once, with the look-ups not set up and no input
    // state set.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    // The search look-up offers just employees who have a row in QD070MS, while the one in the
    // input panel offers those without a retirement date. An exception of someone who has retired
    // can thus be searched for, but such a person is not offered for entry.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD070MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The pay codes are compared as text, and the search box and the input panel share one limit.
    // The month look-up below has the same limit on its runs.
    for (TPopupBtn *b : { ppwSearchPAY_CODE, ppwPAY_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "));
    for (TPopupBtn *b : { ppwSearchPYEX_CODE, ppwPYEX_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q049"));
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), SqlExpr(" and PAY_CODE < '70' "));
    // The pay-run look-up hands back the run's month (its third column).
    ppwSearchPAY_YM->OnClick = [this](QObject *) {
        // The size test must come before at(2), which needs at least three entries. Without a
        // choice the month stays as it was, and the focus goes back to the month box either way.
        if (ppwSearchPAY_YM->ModalResult == mrOk && ppwSearchPAY_YM->ReturnValue.size() > 2)
            medSearchPAY_YM->setText(ppwSearchPAY_YM->ReturnValue.at(2));
        medSearchPAY_YM->setFocus(Qt::OtherFocusReason);
    };
    SetInputState(0);
}

// Trimmed, so a value of blanks counts as empty in the checks built on it.
QString TfrmQDI080::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

// A changed code makes the name beside it stale, so the name is cleared first. A changed kind can
// also lock or free the rate.
void TfrmQDI080::codeChange(QObject *sender)
{
    auto *edit = qobject_cast<QWidget *>(sender);
    ClearCodeName(this, edit);
    if (edit == dedPYEX_CODE)
        rateFollowsKind();
}

// Kind "01" carries no rate: the edit is locked and the field emptied; with another kind it can be
// typed in. Outside modes 2 and 3 nothing is touched, so browsing cannot alter a row.
void TfrmQDI080::rateFollowsKind()
{
    if (Mode != 2 && Mode != 3)
        return;
    const bool noRate = dedPYEX_CODE->text().trimmed() == QLatin1String("01");
    SetControlEditable(dedPYEX_RATE, noRate, !noRate);
    // DoAdd sets state 2 before it appends, so this can run while no row is being edited. The
    // isEditing test keeps it from clearing the rate of the row that is still current then.
    if (noRate && cdsDef->isEditing())
        cdsDef->fieldByName(QStringLiteral("PYEX_RATE")).clear();
}

void TfrmQDI080::InputStateSet(int state)
{
    if (state != 2)
        SetPanelEditable(panInput, state <= 1, true);
    if (state == 2 || state == 3) {
        for (QWidget *w : { dedEMP_K_NAME, dedPAY_NAME, dedPYEX_NAME })
            SetControlEditable(w, true, true);
        // The employee and the pay code are part of the key by which DoSave's UPDATE finds the
        // row, and no old values are kept for them as OldBgnYm is for the start month. Changed
        // here, they would make it look for another row.
        if (state == 3)
            for (QWidget *w : { dedEMP_NO, dedPAY_CODE })
                SetControlEditable(w, true, true);
        rateFollowsKind();
    }
    // The right to add depends on Mode and not on the state passed in, so Mode has to be current
    // when this runs.
    AllowAdd = Mode != 0 && HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    AllowEdit = AllowDelete = AllowExcel = 0;
    // The rights depend on the current row. In month 202405 a row that ended in 202404 can be
    // neither edited nor deleted, while one ending in 202405 or left open can. The empty end needs
    // its own test, because as text it sorts before every month. Excel needs just a list that is
    // not empty.
    if (cdsDef->isActive() && !cdsDef->isEmpty() && HasDeptRight(RightAffiliation, QString())) {
        const QString end = field("PYEX_END_YM");
        AllowEdit = AllowDelete = end.isEmpty() || end >= WorkVar.CurMonth ? 1 : 0;
        AllowExcel = 1;
    }
}

// Moving to another row while browsing sets state 1 again, which works out the edit and delete
// rights for that row. A row being inserted is left alone, so its input state is not reset.
void TfrmQDI080::cdsDefAfterScroll()
{
    if (!cdsDef->isActive() || cdsDef->state() == data::DataSet::State::Insert)
        return;
    if (Mode == 1)
        SetInputState(1);
}

// Carries the search conditions over into the new row, after InitNewRecord has prepared it. The
// pay code and the kind each bring the name shown beside the search box, but just when the code is
// filled; otherwise a name could stand without its code. preset skips empty values.
void TfrmQDI080::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    auto preset = [this](const char *name, const QString &value) {
        if (!value.isEmpty())
            cdsDef->fieldByName(QLatin1String(name)).setAsString(value);
    };
    const QString payCode = edtSearchPAY_CODE->text().trimmed();
    if (!payCode.isEmpty()) {
        preset("PAY_CODE", payCode);
        preset("PAY_NAME", wlbSearchPAY_NAME->text());
    }
    preset("PYEX_BGN_YM", medSearchPAY_YM->text().trimmed());
    const QString kind = edtSearchPYEX_CODE->text().trimmed();
    if (!kind.isEmpty()) {
        preset("PYEX_CODE", kind);
        preset("PYEX_NAME", wlbSearchPYEX_NAME->text());
    }
}

// Tells whether the employee was paid in a closed run of this pay code between the two months,
// both included. A closed run without a row for the employee in QD110MS does not count. One hit is
// enough, hence LIMIT 1.
bool TfrmQDI080::closedRunPays(
    const QString &empNo, const QString &payCode, const QString &fromYm, const QString &toYm) const
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT 1 FROM QD100MS R JOIN QD110MS P ON P.PAY_YM = R.PAY_YM AND P.PAY_CODE = R.PAY_CODE"
                       " WHERE R.PAY_CLOSE_YN = 'Y' AND R.PAY_CODE = :pPAY_CODE AND P.EMP_NO = :pEMP_NO"
                       " AND R.PAY_YM >= :pFROM_YM AND R.PAY_YM <= :pTO_YM LIMIT 1"));
    q.bind(QStringLiteral("pPAY_CODE"), payCode)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM_YM"), fromYm)
        .bind(QStringLiteral("pTO_YM"), toYm);
    q.exec();
    return q.next();
}

void TfrmQDI080::DoSearch()
{
    const QString month = medSearchPAY_YM->text().trimmed();
    // An empty month is valid and means that periods of any month are listed.
    if (!month.isEmpty() && !validMonth(month)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    // WorkVar is loaded without a month first and then, if one was typed, for that month, which
    // the query's ToDate depends on. If either call fails, the search ends before cdsDef is
    // reopened.
    if (!InitWorkVar(WorkVar, QString(), this) || (!month.isEmpty() && !InitWorkVar(WorkVar, month, this)))
        return;
    // The employee's names as of the pay day of the row's end month (the current month while open).
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.AS_OF_DATE"), true)
        + QStringLiteral(" A.PAY_CODE, ") + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
        + QStringLiteral(" PAY_NAME, A.PYEX_BGN_YM, A.PYEX_END_YM, A.PYEX_CODE, ")
        + CodeNameSQL(QStringLiteral("Q049"), SqlExpr("A.PYEX_CODE"))
        + QStringLiteral(" PYEX_NAME, A.PYEX_RATE, A.PYEX_REM, ")
        + payroll::shownMonthSql(QStringLiteral("A.PYEX_BGN_YM")) + QStringLiteral(" PYEX_BGN_YM_DISP, ")
        + payroll::shownMonthSql(QStringLiteral("A.PYEX_END_YM"))
        + QStringLiteral(
            " PYEX_END_YM_DISP"
            " FROM (SELECT Y.*, SUBSTR(Y.AS_OF_YM, 1, 4) || '-' || SUBSTR(Y.AS_OF_YM, 5, 2) || '-' || :pPAY_DAY"
            " AS_OF_DATE FROM (SELECT X.*, COALESCE(X.PYEX_END_YM, :pCUR_MONTH) AS_OF_YM FROM QD070MS X) Y) A"
            " JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
            " WHERE A.EMP_NO LIKE :pEMP_NO %1 AND A.PAY_CODE LIKE :pPAY_CODE %1"
            " AND COALESCE(A.PYEX_CODE, ' ') LIKE :pPYEX_CODE %1")
              .arg(QLatin1String(db::kLikeEscape));
    // With a month, the list holds the periods that cover it: for 202405, a period from 202403 to
    // 202405 or an open one from 202401 is listed, one from 202406 is not. Employees who retired
    // before ToDate drop out. Without a month neither limit applies, and the latest start comes
    // first.
    if (month.isEmpty())
        sql += QStringLiteral(" ORDER BY A.PYEX_BGN_YM DESC, A.PAY_CODE, A.EMP_NO");
    else
        sql += QStringLiteral(" AND A.PYEX_BGN_YM <= :pYM AND COALESCE(A.PYEX_END_YM, '999999') >= :pYM"
                              " AND COALESCE(B.EMP_RET_DATE, '2100-12-31') >= :pTO_DATE"
                              " ORDER BY A.PAY_CODE, A.PYEX_BGN_YM DESC, A.EMP_NO");
    db::Query q(dbsDB(), sql);
    // The inner SELECT joins the end month and the pay day into a date: 202405 and day 25 give
    // 2024-05-25. The three filters are prefix patterns. A row without a kind is compared as a
    // blank, since LIKE on NULL is never true and would drop the row even from an unfiltered
    // search.
    q.bind(QStringLiteral("pPAY_DAY"), WorkVar.PayDay)
        .bind(QStringLiteral("pCUR_MONTH"), WorkVar.CurMonth)
        .bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pPAY_CODE"), db::likePrefix(edtSearchPAY_CODE->text().trimmed()))
        .bind(QStringLiteral("pPYEX_CODE"), db::likePrefix(edtSearchPYEX_CODE->text().trimmed()));
    // These two parameters occur in the SQL text just when a month was typed, so this condition
    // has to match the one that built the text.
    if (!month.isEmpty())
        q.bind(QStringLiteral("pYM"), month).bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    q.exec();
    cdsDef->open(q);
    q.close();
    for (const char *f : { "PYEX_BGN_YM", "PYEX_END_YM" })
        cdsDef->fieldByName(QLatin1String(f)).setEditMask(kExceptionMonthMask);
    cdsDef->fieldByName(QStringLiteral("PYEX_RATE")).setDisplayFormat(QStringLiteral("##0.000"));
    SetInputState(cdsDef->isEmpty() ? 0 : 1);
}

void TfrmQDI080::DoAdd()
{
    // Months left over from an earlier edit must not reach the comparisons in DoSave.
    OldBgnYm.clear();
    OldEndYm.clear();
    // A row can be appended just to an open dataset, so the search is run first if need be. It can
    // refuse the typed month and leave the dataset closed, hence the second test.
    if (!cdsDef->isActive())
        DoSearch();
    if (!cdsDef->isActive())
        return;
    SetInputState(2);
    cdsDef->append();
    // Needed again after append(): state 2 was set before the row existed, and the row may have
    // been preset with kind "01" from the search box.
    rateFollowsKind();
    dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI080::DoEdit()
{
    const QString end = field("PYEX_END_YM");
    // An open end counts as 999999 here and so never lies before the current month. For a row that
    // has ended, the screen goes back to browsing and the dataset is not put into edit.
    if ((end.isEmpty() ? kOpenEnd : end) < WorkVar.CurMonth) {
        MsgBox(QStringLiteral("종료된 급상여예외 자료는 수정 할수 없습니다."), QStringLiteral("수정불가"), MsgError);
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Taken before the edit begins: DoSave uses the old start as the key of its UPDATE and
    // compares both months with the typed ones to see whether the period moved.
    OldBgnYm = field("PYEX_BGN_YM");
    OldEndYm = end;
    cdsDef->edit();
    SetInputState(3);
    dedPYEX_CODE->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI080::DoSave()
{
    // The checks below read the dataset through field(), so what stands in the edits has to be
    // written there first.
    for (widgets::DBEdit *e : { dedEMP_NO, dedPAY_CODE, dedPYEX_CODE, dedPYEX_BGN_YM, dedPYEX_END_YM, dedPYEX_RATE })
        e->updateField();
    dmmPYEX_REM->updateField();
    auto refuse = [](QWidget *control, const QString &text, const QString &caption = QStringLiteral("입력오류")) {
        Refuse(control, text, caption);
    };
    const QString empNo = field("EMP_NO");
    // The required length is read from the column itself, so the check and its message follow the
    // table's definition. A shorter number is refused, not padded.
    const int empWidth = dbsDB().columnSize(QStringLiteral("QD070MS"), QStringLiteral("EMP_NO"));
    if (empNo.size() != empWidth)
        return refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(empWidth));
    const QString payCode = field("PAY_CODE");
    if (payCode.size() != 2)
        return refuse(dedPAY_CODE, QStringLiteral("급상여구분을 입력하세요."));
    const QString bgn = field("PYEX_BGN_YM"), end = field("PYEX_END_YM");
    if (!validMonth(bgn))
        return refuse(dedPYEX_BGN_YM, QStringLiteral("예외시작년월을 제대로 입력하세요."));
    if (!end.isEmpty() && !validMonth(end))
        return refuse(dedPYEX_END_YM, QStringLiteral("예외종료년월을 제대로 입력하세요."));
    // Equal months pass, as an exception may last a single month. Both values are known to be
    // valid by now, so comparing them as text is sound.
    if (!end.isEmpty() && bgn > end)
        return refuse(dedPYEX_END_YM,
            QStringLiteral("예외종료년월(%1)을 예외시작년월(%2) 이후로 입력하세요.")
                .arg(shownMonth(end), shownMonth(bgn)));
    const QString kind = field("PYEX_CODE");
    if (kind.size() != 2)
        return refuse(dedPYEX_CODE, QStringLiteral("예외구분을 입력하세요."));
    // For kind "01" any rate in the row is dropped and the number check is skipped. For the other
    // kinds a rate is required, and zero is a valid one.
    const QString rate = kind == QLatin1String("01") ? QString() : field("PYEX_RATE");
    if (kind != QLatin1String("01") && !IsNumber(rate, NumNotEmpty | NumZeroAllowed | NumDot))
        return refuse(dedPYEX_RATE, QStringLiteral("지급비율을 제대로 입력하세요."));

    const bool inserting = Mode == 3;
    if (inserting) {
        // An open period of the same employee and pay code refuses the typed one even where the
        // two would not overlap, for example one open from 202405 against 202401 to 202403. The
        // user is told to end the open one first.
        db::Query open(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD070MS WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                           " AND PYEX_END_YM IS NULL"));
        open.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pPAY_CODE"), payCode);
        open.exec();
        if (open.next())
            return refuse(dedPYEX_END_YM,
                QStringLiteral(
                    "종료되지 않은 급상여예외 자료가 존재합니다.\r\r먼저 해당 사원의 미종료 급상여예외 자료를 "
                    "종료하시기 바랍니다."),
                QStringLiteral("등록불가"));
        if (closedRunPays(empNo, payCode, bgn, end.isEmpty() ? QStringLiteral("210001") : end))
            return refuse(dedPYEX_BGN_YM,
                QStringLiteral("급상여예외기간의 급상여지급 자료가 마감 되었으므로, 등록 할수 없습니다."),
                QStringLiteral("등록불가"));
    }
    // The periods of an employee and pay code do not overlap (the edited row left out).
    {
        // Two periods overlap when each starts no later than the other ends. Stored 202401 to
        // 202406 against a typed open period from 202406: 202401 <= 999999 and 202406 >= 202406,
        // so it is refused; from 202407 it would pass. The start month alone is enough to leave a
        // row out, because employee and pay code are already fixed.
        db::Query overlap(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD070MS WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                           " AND PYEX_BGN_YM <> :pOLD_BGN_YM AND PYEX_BGN_YM <= :pEND_YM"
                           " AND COALESCE(PYEX_END_YM, '999999') >= :pBGN_YM LIMIT 1"));
        overlap.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pPAY_CODE"), payCode)
            .bind(QStringLiteral("pOLD_BGN_YM"), inserting ? QStringLiteral("-") : OldBgnYm)
            .bind(QStringLiteral("pEND_YM"), end.isEmpty() ? kOpenEnd : end)
            .bind(QStringLiteral("pBGN_YM"), bgn);
        overlap.exec();
        if (overlap.next())
            return refuse(dedPYEX_BGN_YM,
                QStringLiteral(
                    "예외시작년월이 이미 등록된 예외종료년월 이전 입니다.\r(기 등록된 예외종료년월 보다 크게 "
                    "입력하세요)\r\r예외시작년월을 수정한 후 등록하시기 바랍니다."),
                QStringLiteral("등록불가"));
    }
    if (!inserting) {
        // The earlier of the old and the new start counts, since the months between them gain or
        // lose the exception. Moving 202403 to 202405 is refused if a closed run from 202403 on
        // paid the employee.
        if (bgn != OldBgnYm && closedRunPays(empNo, payCode, qMin(bgn, OldBgnYm), kOpenEnd))
            return refuse(dedPYEX_BGN_YM,
                QStringLiteral("변경전 또는 변경후 예외시작년월 이후의 급상여지급 자료가 마감 되었습니다.\r"
                               "(예외시작년월을 변경 할수 없습니다)"),
                QStringLiteral("변경불가"));
        // Open ends become 999999 on both sides, so that open and closed periods can be compared.
        // Ending an open period in 202406 gives 202406 as the earlier end, and closed runs from
        // that month on refuse the change.
        const QString newEnd = end.isEmpty() ? kOpenEnd : end, oldEnd = OldEndYm.isEmpty() ? kOpenEnd : OldEndYm;
        if (newEnd != oldEnd && closedRunPays(empNo, payCode, qMin(newEnd, oldEnd), kOpenEnd))
            return refuse(dedPYEX_END_YM,
                QStringLiteral("변경전 또는 변경후 예외종료년월 이후의 급상여지급 자료가 마감 되었습니다.\r"
                               "(예외종료년월을 변경 할수 없습니다)"),
                QStringLiteral("변경불가"));
    }
    QString question;
    // At most one question is asked, and the end month comes first. With current month 202405, a
    // newly typed end of 202404 brings the warning that the row will be locked from then on, as
    // DoEdit and DoDelete refuse ended rows. An unchanged month raises no question.
    if (WorkVar.CurMonth > (end.isEmpty() ? QStringLiteral("210001") : end) && end != OldEndYm)
        question = QStringLiteral(
            "예외종료년월을 현재급여년월 전으로 입력하면 변경/삭제 할수 없습니다.\r\r저장 하시겠습니까?");
    else if (bgn != OldBgnYm && bgn < WorkVar.CurMonth)
        question = QStringLiteral("예외시작년월(%1)이 현재급여년월(%2) 보다 작습니다.\r\r저장 하시겠습니까?")
                       .arg(shownMonth(bgn), shownMonth(WorkVar.CurMonth));
    if (!question.isEmpty() && MsgBox(question, QStringLiteral("저장"), MsgQuestion) != MsgYes)
        return;

    // The transaction covers the table write and the updates of the dataset below; the commit
    // follows once the row is posted.
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral(
                "INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_END_YM, PYEX_CODE, PYEX_RATE,"
                " PYEX_REM, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pPAY_CODE, :pPYEX_BGN_YM,"
                " :pPYEX_END_YM, :pPYEX_CODE, TO_NUM(:pPYEX_RATE), :pPYEX_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD070MS SET PYEX_BGN_YM = :pPYEX_BGN_YM, PYEX_END_YM = :pPYEX_END_YM,"
                             " PYEX_CODE = :pPYEX_CODE, PYEX_RATE = TO_NUM(:pPYEX_RATE), PYEX_REM = :pPYEX_REM,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE AND PYEX_BGN_YM = :pOLD_BGN_YM"));
    row.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPAY_CODE"), payCode)
        .bind(QStringLiteral("pPYEX_BGN_YM"), bgn)
        .bind(QStringLiteral("pPYEX_END_YM"), end)
        .bind(QStringLiteral("pPYEX_CODE"), kind)
        .bind(QStringLiteral("pPYEX_RATE"), rate)
        .bind(QStringLiteral("pPYEX_REM"), cdsDef->fieldByName(QStringLiteral("PYEX_REM")).asString());
    if (!inserting)
        row.bind(QStringLiteral("pOLD_BGN_YM"), OldBgnYm);
    forms::bindAudit(row);
    row.exec();

    // The department and position as of the last day of the end month's pay period.
    TQWorkVar period = WorkVar;
    // Works on a copy, so that loading another month does not move WorkVar, whose CurMonth the
    // rights and checks of the screen depend on. If the period cannot be loaded, the old names
    // stay in the row.
    if (InitWorkVar(period, end.isEmpty() ? WorkVar.CurMonth : end, this) && !period.ToDate.isEmpty()) {
        const QString names = GetQueryValues(
            AnnAsOfSQL(empNo, period.ToDate, QStringLiteral("ANN_AFF_DEPT_NAME,ANN_POS_NAME"), {}, {}, true, false),
            QStringLiteral("ANN_AFF_DEPT_NAME,ANN_POS_NAME"), QStringLiteral("\t"));
        cdsDef->fieldByName(QStringLiteral("ANN_AFF_DEPT_NAME")).setAsString(names.section(u'\t', 0, 0));
        cdsDef->fieldByName(QStringLiteral("ANN_POS_NAME")).setAsString(names.section(u'\t', 1, 1));
    }
    if (kind == QLatin1String("01"))
        cdsDef->fieldByName(QStringLiteral("PYEX_RATE")).clear();
    // The list is not read again after a save, so the display months, otherwise computed by the
    // search query, are filled in here. An edited row would go on showing its old period without
    // this.
    cdsDef->fieldByName(QStringLiteral("PYEX_BGN_YM_DISP")).setAsString(shownMonth(bgn));
    cdsDef->fieldByName(QStringLiteral("PYEX_END_YM_DISP")).setAsString(shownMonth(end));
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("급상여예외 등록이 완료 되었습니다."), QStringLiteral("등록완료"), MsgInformation);
    Mode = 1;
    SetInputState(1);
}

// Refuses a row that has ended, then one whose period holds a closed run that paid the employee,
// and asks just when both tests pass. The row leaves the table first and the dataset after it, and
// the commit follows both.
void TfrmQDI080::DoDelete()
{
    const QString empNo = field("EMP_NO"), payCode = field("PAY_CODE");
    const QString bgn = field("PYEX_BGN_YM"), end = field("PYEX_END_YM");
    if ((end.isEmpty() ? kOpenEnd : end) < WorkVar.CurMonth) {
        MsgBox(QStringLiteral("종료된 급상여예외 자료는 삭제 할수 없습니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (closedRunPays(empNo, payCode, bgn, end.isEmpty() ? kOpenEnd : end)) {
        MsgBox(QStringLiteral("급상여예외기간의 급상여지급 자료가 마감 되었으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return;
    }
    // A start in the current month already counts as under way: with current month 202405, a start
    // of 202405 brings the stronger warning and 202406 the plain question.
    const QString text = QStringLiteral("사원　번호 : [%1] %2\r급상여구분 : %3\r시작　년월 : %4\r\r")
                             .arg(empNo, field("EMP_K_NAME"), field("PAY_NAME"), shownMonth(bgn))
        + (bgn > WorkVar.CurMonth ? QStringLiteral("삭제 하시겠습니까?")
                                  : QStringLiteral("급상여예외가 이미 진행 중 입니다.\r삭제 하시겠습니까?"));
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral(
            "DELETE FROM QD070MS WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE AND PYEX_BGN_YM = :pBGN_YM"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPAY_CODE"), payCode)
        .bind(QStringLiteral("pBGN_YM"), bgn);
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    // Deleting the last row takes the screen back to state 0.
    SetInputState(cdsDef->isEmpty() ? 0 : 1);
}

// Every code edit, locked or not, gets its name on leaving, and the kind decides whether a rate is typed.
void TfrmQDI080::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
    // Runs after the name look-up, once the kind is complete, so that the rate edit is locked or
    // freed before the user goes on.
    if (control == dedPYEX_CODE)
        rateFollowsKind();
}

void TfrmQDI080::ControlKeyPress(QWidget *control, QChar &key)
{
    // Lets a decimal point through, in line with the NumDot check in DoSave. The filter comes
    // before the base handler, which gets the key as the filter left it.
    if (control == dedPYEX_RATE)
        NumberKeyFilter(dedPYEX_RATE->text(), key, NumZeroAllowed | NumDot);
    TfrmZQI020::ControlKeyPress(control, key);
}
