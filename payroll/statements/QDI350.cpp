/*
 * Lists pay results with the allowances and deductions of the selected row, lets an employee
 * confirm a pay, and opens the statement and the dorm bill. DoSearch checks the conditions,
 * verifies the password of a user who may not see everyone's pay, and opens the list; each move to
 * another row then passes through rowChanged, which reloads the details and sets the buttons. The
 * number verified last is kept in m_verifiedEmpNo and limits what such a user can confirm. WorkVar
 * carries the period of the last search and is the starting point for a statement's own period.
 */
#include "payroll/statements/QDI350.h"

#include "database/procs/payroll/StatementConfirmation.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/AttemptLimit.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/PayPasswordEntry.h"
#include "payroll/statements/QDP360.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Ends before the blank character: the search box appends '_' to show open places, while the
// PAY_YM field uses the mask as it stands and shows 202405 as 2024-05.
const QString kMonthMask = QStringLiteral("9999-99;0;");
const QString kAmount = QStringLiteral("#,##0");

} // namespace

TfrmQDI350::TfrmQDI350(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDI350"));
    setWindowTitle(QStringLiteral("개인별급여조회"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    Builder s(panSearch);
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), kMonthMask + u'_', 60);
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(60);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edit_pass = s.edit(QStringLiteral("edit_pass"), QStringLiteral("비밀번호"), 70);
    edit_pass->setEchoMode(QLineEdit::Password);
    s.layout()->addStretch(1);

    cdsHPay = Builder::dataSet(this, QStringLiteral("cdsHPay"));
    cdsHPayAllw = Builder::dataSet(this, QStringLiteral("cdsHPayAllw"));
    cdsHPayDedu = Builder::dataSet(this, QStringLiteral("cdsHPayDedu"));
    auto c = [](const char *f, const char *title, int width, Qt::Alignment a = Qt::AlignLeft) {
        return column(QLatin1String(f), QString::fromUtf8(title), width, a);
    };
    auto amount = [&](const char *f, const char *title) {
        widgets::GridColumn col = c(f, title, 80, Qt::AlignRight);
        col.format = kAmount;
        return col;
    };
    // The mark is a plain 'Y' or 'N' in the loaded rows; the column counts 'Y' as checked.
    widgets::GridColumn youth = c("YOUTH_YN", "daro", 40, Qt::AlignCenter);
    youth.checkedValue = QStringLiteral("Y");
    auto *split = new QWidget(panDisp);
    auto *row = new QHBoxLayout(split);
    row->setContentsMargins(0, 0, 0, 0);
    Builder d(split, row);
    rgrHPay = d.grid(QStringLiteral("rgrHPay"), cdsHPay,
        { youth, c("PAY_YM", "지급년월", 60, Qt::AlignCenter), c("PAY_NAME", "구분", 60),
            c("PAY_DATE", "지급일자", 80, Qt::AlignCenter), c("EMP_K_NAME", "성명", 60),
            c("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter), c("ANN_CLS_NAME", "직급", 60),
            c("PSCL_SAL_CLS_NAME", "호봉", 50), c("ANN_AFF_DEPT_NAME", "인사부서", 100),
            amount("PAY_NORM_AMT", "통상임금"), amount("PAY_ALLW_TOT_AMT", "지급총액"),
            amount("PAY_DEDU_TOT_AMT", "공제총액"), amount("PAY_REAL_AMT", "실수령액"),
            c("CHECK_YN", "급여본인확인", 80, Qt::AlignCenter), c("CHECK_DATE", "확정시간", 130, Qt::AlignCenter) });
    rgrHPayAllw = d.grid(QStringLiteral("rgrHPayAllw"), cdsHPayAllw,
        { c("ALLW_NAME", "지급명", 90), amount("ALLW_AMT", "지급금액"), c("ALLW_REM", "비고", 60) });
    rgrHPayDedu = d.grid(QStringLiteral("rgrHPayDedu"), cdsHPayDedu,
        { c("DEDU_NAME", "공제명", 90), amount("DEDU_AMT", "공제금액"), c("DEDU_REM", "비고", 60) });
    // The list gets three fifths of the spare width and each detail grid one fifth.
    row->setStretch(0, 3);
    row->setStretch(1, 1);
    row->setStretch(2, 1);
    panDisp->layout()->addWidget(split);
    // A confirmed row blue on light blue.
    OnDrawCell(rgrHPay) = [this](QObject *, int r, int col, widgets::CellStyle &style) {
        // The test is made per cell, so only the CHECK_YN cell of a confirmed row is coloured and
        // its other cells keep their style.
        if (rgrHPay->column(col).field == u"CHECK_YN" && rgrHPay->cellText(r, col) == u"Y") {
            style.foreground = QColor(0, 0, 255);
            style.background = QColor(200, 220, 255);
        }
    };
    // A double click marks or unmarks the row for the dorm bill (in the list only).
    connect(rgrHPay, &QTableView::doubleClicked, this, [this] {
        if (!cdsHPay->isActive() || cdsHPay->isEmpty())
            return;
        // Changes the loaded row only. PayListSQL selects 'N' for this column, so a new search
        // clears the marks.
        cdsHPay->edit();
        data::Field &f = cdsHPay->fieldByName(QStringLiteral("YOUTH_YN"));
        f.setAsString(f.asString() == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
        cdsHPay->post();
    });
    // Sorts the loaded rows by the clicked column without a new query. This also changes which row
    // comes last, and DormBillParams takes the month and code from that one.
    connect(rgrHPay, &widgets::Grid::titleClicked, this, [this](int col) {
        if (cdsHPay->isActive())
            cdsHPay->setIndexFieldNames(rgrHPay->column(col).field);
    });
    panInput->hide();

    bbtCheck = addBarButton(QStringLiteral("bbtCheck"), QStringLiteral("급여확정"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("명세서출력"));
    btn_Youth = addBarButton(QStringLiteral("btn_Youth"), QStringLiteral("daro청구서"));
    connect(bbtCheck, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI350::bbtCheckClick));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI350::BitBtn1Click));
    connect(btn_Youth, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI350::btn_YouthClick));
    // The pays stay listed when browsing ends.
    AddList(cdsHPay, AtBrowseEnd::Keep);
    connect(cdsHPay, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI350::rowChanged));
}

// The base form has to be set up first. If the pay period cannot be loaded, the method ends early
// and neither the look-ups nor the buttons are prepared.
void TfrmQDI350::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL <= '10' "));
    // The employee look-up is configured anew on every press, for the workstation's date of that
    // press: HR users pick anybody in service, others only themselves.
    configureEmpPopup();
    // The present handler is copied before it is replaced, and the new one calls the copy after
    // configuring the look-up. Calling OnMouseUp from inside the lambda instead would make it call
    // itself.
    const TNotifyEvent params = ppwSearchEMP_NO->OnMouseUp;
    ppwSearchEMP_NO->OnMouseUp = [this, params](QObject *sender) {
        configureEmpPopup();
        if (params)
            params(sender);
    };
    if (!payroll::seesEveryonesPay()) {
        edtSearchEMP_NO->setText(SessionEmpNo);
        // Leaving the edit is what fills in the name, so the exit is run by hand for a number set
        // by code.
        ControlExit(edtSearchEMP_NO);
    }
    refreshButtons();
}

// Today serves as both date arguments, which is why the result goes stale if the form stays open
// past midnight, and why it is called again on each press.
void TfrmQDI350::configureEmpPopup()
{
    const QString today = GetToday();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightSelf, 2, {}, false, {}, today, today, 2);
}

// Reads the row the cursor is on, so the list must be open; callers test isActive() and isEmpty()
// first.
QString TfrmQDI350::field(const char *name) const
{
    return cdsHPay->fieldByName(QLatin1String(name)).asString().trimmed();
}

QString TfrmQDI350::PayListSQL(bool hr, const QString &payCode)
{
    // Pay code '01' is judged on the 15th of the pay date's month: from '2024-05-25' the first
    // eight characters '2024-05-' plus '15' give '2024-05-15'. Other codes use the pay date
    // itself. Department, grade and pay step are all looked up for this date, not for today.
    const QString asOf
        = QStringLiteral("CASE WHEN A.PAY_CODE = '01' THEN SUBSTR(A.PAY_DATE, 1, 8) || '15' ELSE A.PAY_DATE END");
    const SqlExpr emp("A.EMP_NO");
    const SqlExpr date(asOf);
    // The department order as of the period's end, or the run's pay date for other codes.
    const QString sortDate = payCode.isEmpty() || QStringList { "01", "71", "81", "91" }.contains(payCode)
        ? QStringLiteral(":pTO_DATE")
        : QStringLiteral("(SELECT PAY_DATE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE)");
    // The arg() at the end applies to the last literal only, so the texts of the helpers are not
    // searched for %1. Pays without a positive allowance total are left out, as are codes from
    // '70' on, compared as text.
    QString inner = QStringLiteral("SELECT A.PAY_YM, A.EMP_NO, E.EMP_ENT_DATE, E.EMP_K_NAME, ")
        + payroll::statementMonthsSql(QStringLiteral("A")) + QStringLiteral(", ")
        + AnnAsOfSQL(emp, date, QStringLiteral("ANN_AFF_DEPT_CODE")) + QStringLiteral(" ANN_AFF_DEPT_CODE, ")
        + AnnAsOfSQL(emp, date, QStringLiteral("ANN_AFF_DEPT_NAME")) + QStringLiteral(" ANN_AFF_DEPT_NAME, ")
        + AnnAsOfSQL(emp, date, QStringLiteral("ANN_CLS_CODE")) + QStringLiteral(" ANN_CLS_CODE, ")
        + AnnAsOfSQL(emp, date, QStringLiteral("ANN_CLS_NAME")) + QStringLiteral(" ANN_CLS_NAME, ")
        + RefTableSQL(2, emp, date) + QStringLiteral(" PSCL_SAL_CLS_NAME, A.PAY_CODE, ")
        + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
        + QStringLiteral(" PAY_NAME, A.PAY_RCAL_YN, A.PAY_DATE, A.PAY_ACC_DEPT_CODE, ")
        + DeptPathSQL(SqlExpr("A.PAY_ACC_DEPT_CODE"), SqlExpr("A.PAY_DATE"), QStringLiteral("DEPT_NAME"), true)
        + QStringLiteral(
            " PAY_ACC_DEPT_NAME, A.PAY_NORM_AMT, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT,"
            " CASE WHEN A.CHECK_YN = 'Y' THEN 'Y' ELSE 'N' END CHECK_YN, A.CHECK_DATE,"
            " (SELECT R.PAY_REM FROM QD100MS R WHERE R.PAY_YM = A.PAY_YM AND R.PAY_CODE = A.PAY_CODE) PAY_REM"
            " FROM QD110MS A JOIN QA010MS E ON E.EMP_NO = A.EMP_NO"
            " WHERE A.PAY_YM LIKE :pPAY_YM_LIKE %1 AND A.PAY_CODE LIKE :pPAY_CODE_LIKE %1"
            " AND A.PAY_ALLW_TOT_AMT > 0 AND A.PAY_CODE < '70'")
              .arg(QLatin1String(db::kLikeEscape));
    // With a pay date of 2024-05-25 and ITEM1 '3', an employee sees the pay from 2024-05-22 on. If
    // the code has no ITEM1, the subtraction gives null, the comparison is not true and the pay
    // stays hidden. HR users have no such limit and may search by the beginning of a number.
    if (hr)
        inner += QStringLiteral(" AND A.EMP_NO LIKE :pEMP_NO_LIKE ") + QLatin1String(db::kLikeEscape);
    else
        // Exactly the verified employee, and a pay only from its opening day on.
        inner += QStringLiteral(
            " AND A.EMP_NO = :pEMP_NO AND ADD_DAYS(A.PAY_DATE,"
            " -(SELECT TO_NUM(Z.ITEM1) FROM ZX010MS Z WHERE Z.HEAD = 'Q047' AND Z.DETAIL = A.PAY_CODE))"
            " <= :pTODAY");
    // The left join keeps a pay whose department is not found for the sort date; it only lacks a
    // sort order.
    return QStringLiteral("SELECT X.*, 'N' YOUTH_YN, D.SORT_ORD FROM (") + inner + QStringLiteral(") X LEFT JOIN ")
        + DeptAsOfSQL(SqlExpr(sortDate))
        + QStringLiteral(" D ON D.DEPT_CODE = X.ANN_AFF_DEPT_CODE"
                         " ORDER BY D.SORT_ORD, X.ANN_CLS_CODE, X.PAY_YM DESC, X.PAY_DATE DESC, X.PAY_CODE, X.EMP_NO");
}

// The order matters: conditions first, then the password, then the period, and only then the
// query. Each failure returns before the list is reopened, so rows already shown are not replaced
// by a refused search.
void TfrmQDI350::DoSearch()
{
    const QString shown = medSearchPAY_YM->text();
    const QString month = QString(shown).remove(u'-').trimmed();
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // The month may be empty only when an employee number is given, and the search then covers all
    // months. Anything entered must form a real month: '202405' is tested as '2024-05-01', while
    // '202413' becomes '2024-13-01' and is refused.
    if ((!month.isEmpty() || empNo.isEmpty())
        && !IsValidDate(month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-01"), false)) {
        MsgBox(QStringLiteral("급상여년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchPAY_YM->setFocus(Qt::OtherFocusReason);
        Mode = 0;
        refreshButtons();
        return;
    }
    const bool hr = payroll::seesEveryonesPay();
    if (!hr) {
        if (edit_pass->text().isEmpty()) {
            MsgBox(QStringLiteral("비밀번호를 입력하세요."), QStringLiteral("조건오류"), MsgError);
            edit_pass->setFocus(Qt::OtherFocusReason);
            Mode = 0;
            refreshButtons();
            return;
        }
        // The password is checked for the number in the box, which need not be the user's own. The
        // result also carries the state of the attempt limit, from which the refusal text is made.
        const payroll::PayPassword::Check password = payroll::PayPassword::check(dbsDB(), empNo, edit_pass->text());
        if (!password.right) {
            MsgBox(security::AttemptLimit::refusal(
                       password, QStringLiteral("비밀번호가 일치하지 않습니다.\r다시 입력해주세요")),
                QStringLiteral("오류"), MsgError);
            // A list verified before stays shown; without one the search boxes stay open for
            // another try.
            Mode = cdsHPay->isActive() ? 1 : 0;
            edit_pass->setFocus(Qt::OtherFocusReason);
            refreshButtons();
            return;
        }
        // Kept apart from the edit box, whose text can change after the search; bbtCheckClick
        // compares against this value.
        m_verifiedEmpNo = empNo;
    }
    // Has to come before the binding below, which uses the ToDate it loads for the searched month.
    if (!InitWorkVar(WorkVar, month, this, 0))
        return;
    const QString payCode = edtSearchPAY_CODE->text().trimmed();
    db::Query q(dbsDB(), PayListSQL(hr, payCode));
    q.bind(QStringLiteral("pPAY_YM_LIKE"), db::likePrefix(month));
    q.bind(QStringLiteral("pPAY_CODE_LIKE"), db::likePrefix(payCode));
    // This condition must stay the same as the one for sortDate in PayListSQL, because each branch
    // there leaves different parameters in the text. Code '01' needs pTO_DATE; code '02' needs
    // pPAY_YM and pPAY_CODE instead. A code added in one place only would leave a parameter
    // unbound.
    if (payCode.isEmpty() || QStringList { "01", "71", "81", "91" }.contains(payCode))
        q.bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    else
        q.bind(QStringLiteral("pPAY_YM"), month).bind(QStringLiteral("pPAY_CODE"), payCode);
    if (hr) {
        q.bind(QStringLiteral("pEMP_NO_LIKE"), db::likePrefix(empNo));
    } else {
        q.bind(QStringLiteral("pEMP_NO"), m_verifiedEmpNo);
        // The day is asked through the database connection, unlike the workstation's date used for
        // the look-up, so the clock of the PC does not decide when a pay opens.
        q.bind(QStringLiteral("pTODAY"), GetToday(dbsDB()));
    }
    q.exec();
    cdsHPay->open(q);
    q.close();
    // Mask and formats are set after the open, when the fields of the result exist, and again with
    // each search.
    cdsHPay->fieldByName(QStringLiteral("PAY_YM")).setEditMask(kMonthMask);
    for (const char *f : { "PAY_NORM_AMT", "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" })
        cdsHPay->fieldByName(QLatin1String(f)).setDisplayFormat(kAmount);
    Mode = 1;
    // An empty list has no row to move to, so the details of the previous search are closed by a
    // direct call.
    if (cdsHPay->isEmpty())
        rowChanged();
    refreshButtons();
}

// RefreshListState sets the general state first and the lines after it narrow that down; in the
// reverse order it could enable again what is barred here.
void TfrmQDI350::refreshButtons()
{
    AllowExcel = 1;
    RefreshListState();
    const bool hr = payroll::seesEveryonesPay();
    if (!hr) {
        bbtExcel->setEnabled(false);
        btn_Youth->setEnabled(false);
    } else {
        btn_Youth->setEnabled(cdsHPay->isActive() && !cdsHPay->isEmpty());
    }
    const bool row = cdsHPay->isActive() && !cdsHPay->isEmpty();
    const bool confirmed = row && field("CHECK_YN") == u"Y";
    bbtCheck->setEnabled(row && !confirmed);
    // An employee gets the statement only after confirming the pay, while HR users may print it
    // before. BitBtn1Click repeats this test.
    BitBtn1->setEnabled(row && (confirmed || hr));
}

void TfrmQDI350::rowChanged()
{
    openDetails();
    refreshButtons();
}

void TfrmQDI350::openDetails()
{
    const bool row = cdsHPay->isActive() && !cdsHPay->isEmpty();
    // The two queries differ in one condition: allowances are listed only above zero, deductions
    // whatever their amount. Both use left joins, so an item missing from its master table still
    // shows, without a name.
    struct Detail
    {
        data::DataSet *set;
        QString sql;
        const char *amount;
    } details[] = {
        { cdsHPayAllw,
            QStringLiteral(
                "SELECT B.ALLW_SORT_ORD, A.PAY_YM, A.PAY_CODE, A.ALLW_CODE, B.ALLW_NAME, A.ALLW_AMT, A.ALLW_REM"
                " FROM QD111DT A LEFT JOIN QD020MS B ON B.ALLW_CODE = A.ALLW_CODE"
                " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO AND A.ALLW_AMT > 0"
                " ORDER BY B.ALLW_SORT_ORD, A.ALLW_CODE"),
            "ALLW_AMT" },
        { cdsHPayDedu,
            QStringLiteral(
                "SELECT B.DEDU_SORT_ORD, A.PAY_YM, A.PAY_CODE, A.DEDU_CODE, B.DEDU_NAME, A.DEDU_AMT, A.DEDU_REM"
                " FROM QD112DT A LEFT JOIN QD030MS B ON B.DEDU_CODE = A.DEDU_CODE"
                " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO"
                " ORDER BY B.DEDU_SORT_ORD, A.DEDU_CODE"),
            "DEDU_AMT" },
    };
    // Each set is closed before the row test, so that with no row selected the items of the last
    // employee do not stay on screen.
    for (Detail &d : details) {
        d.set->close();
        if (!row)
            continue;
        db::Query q(dbsDB(), d.sql);
        q.bind(QStringLiteral("pPAY_YM"), field("PAY_YM"))
            .bind(QStringLiteral("pPAY_CODE"), field("PAY_CODE"))
            .bind(QStringLiteral("pEMP_NO"), field("EMP_NO"));
        q.exec();
        d.set->open(q);
        q.close();
        d.set->fieldByName(QLatin1String(d.amount)).setDisplayFormat(kAmount);
        // A set without items is closed rather than left open and empty, so code using the details
        // must test isActive() first.
        if (d.set->isEmpty())
            d.set->close();
    }
}

// Repeats the button's conditions before acting. The employee comes from the selected row, not
// from the search box.
void TfrmQDI350::bbtCheckClick()
{
    if (!cdsHPay->isActive() || cdsHPay->isEmpty() || field("CHECK_YN") == u"Y")
        return;
    const QString empNo = field("EMP_NO");
    // A user outside the HR department confirms only the rows of the employee he verified.
    if (!payroll::seesEveryonesPay() && (m_verifiedEmpNo.isEmpty() || empNo != m_verifiedEmpNo))
        return;
    const QString head = QStringLiteral("급여년월 : [") + field("PAY_YM") + QStringLiteral("] \r급여구분 : [")
        + field("PAY_NAME") + QStringLiteral("]\r");
    // Code '01' asks the employee to confirm the hours worked; for other codes the run's remark
    // PAY_REM takes that place, which may be empty.
    const QString body = field("PAY_CODE") == u"01"
        ? QStringLiteral("급여에 포함된 근로시간 범위내에서 당월 급여명세서에 명시된,\r연장근로,야간근로, 휴일근로 "
                         "시간을 근무하였음을 "
                         "\r본인이 직접 확인하고 서명합니다.\r")
        : cdsHPay->fieldByName(QStringLiteral("PAY_REM")).asString() + u'\r';
    if (MsgBox(head + body + QStringLiteral("확정 하시겠습니까?"), QStringLiteral("급여본인확인"), MsgQuestion)
        != MsgYes)
        return;
    // Joins a transaction already open or begins one; the commit below then ends it either way.
    dbsDB().beginIfNone();
    // The row's employee and the signed-in user are passed separately, as an HR user may confirm
    // for somebody else.
    payroll::confirmStatement(dbsDB(), field("PAY_YM"), field("PAY_CODE"), empNo, SessionEmpNo, LocalIP);
    dbsDB().commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("급여가 확인되었습니다. "), QStringLiteral("급여확인"), MsgInformation);
    // Reloads the list to show the new CHECK_YN and CHECK_DATE. For a user outside HR this runs
    // the password check again, with what is still in the box.
    DoSearch();
}

// The values are told apart by position only: month, code, pay date, employee, previous month,
// next month, from, to. It yields for example '/rp [202405] [01] [2024-05-25] ...', and the last
// two brackets follow each other without a space. An empty value keeps its brackets, so the later
// ones do not move up.
QString TfrmQDI350::StatementParams(const data::DataSet &rows, const QString &fromDate, const QString &toDate)
{
    auto v = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString().trimmed(); };
    return QStringLiteral("/rp [") + v("PAY_YM") + QStringLiteral("] [") + v("PAY_CODE") + QStringLiteral("] [")
        + v("PAY_DATE") + QStringLiteral("] [") + v("EMP_NO") + QStringLiteral("] [") + v("PAY_PREV_YM")
        + QStringLiteral("] [") + v("PAY_NEXT_YM") + QStringLiteral("] [") + fromDate + QStringLiteral("][") + toDate
        + u']';
}

// The statement's working period is that of its own pay month: a list of every month (no month
// searched) or of another month would print no period, or another month's, on the statement.
QString TfrmQDI350::CurrentStatementParams()
{
    // Works on a copy, so WorkVar keeps the period of the search. If the month cannot be loaded,
    // both dates are emptied and the statement gets '[][]' rather than the searched period.
    TQWorkVar period = WorkVar; // the pay base day its search loaded
    if (!LoadWorkVar(dbsDB(), period, field("PAY_YM")))
        period.FromDate = period.ToDate = QString();
    return StatementParams(*cdsHPay, period.FromDate, period.ToDate);
}

void TfrmQDI350::BitBtn1Click()
{
    if (!cdsHPay->isActive() || cdsHPay->isEmpty())
        return;
    if (!payroll::seesEveryonesPay() && field("CHECK_YN") != u"Y")
        return;
    auto *viewer = new TfrmQDP360();
    // The viewer has no parent, so it deletes itself when closed.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    // Month and parameters have to be set before OpenStatement is called.
    viewer->ReportPayMonth = field("PAY_YM");
    viewer->ReportParams = CurrentStatementParams();
    viewer->OpenStatement(dbsDB());
    viewer->show();
}

// Joins the numbers of the marked rows and cuts the result into two pieces of eight: '20240001'
// and '20240002' become '[20240001] [20240002]'. This needs numbers of exactly eight characters.
// With one mark the second bracket is empty, and a third marked number is not passed on.
QString TfrmQDI350::DormBillParams(data::DataSet &rows)
{
    QString joined, month, code;
    // The walk moves the cursor of the visible list, so the position is saved here and restored
    // after the loop.
    const int at = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("YOUTH_YN")).asString() == u"Y")
            joined += rows.fieldByName(QStringLiteral("EMP_NO")).asString().trimmed();
        // Taken from every row, marked or not, so the last row in the present order decides; the
        // list should therefore hold a single month and pay code.
        month = rows.fieldByName(QStringLiteral("PAY_YM")).asString().trimmed();
        code = rows.fieldByName(QStringLiteral("PAY_CODE")).asString().trimmed();
    }
    rows.setRecNo(at);
    return QStringLiteral("/rp [") + month + QStringLiteral("] [") + code + QStringLiteral("] [") + joined.mid(0, 8)
        + QStringLiteral("] [") + joined.mid(8, 8) + u']';
}

// Works for HR users only, whatever the button shows. Marks are not required: without any, both
// employee brackets are empty.
void TfrmQDI350::btn_YouthClick()
{
    if (!payroll::seesEveryonesPay() || !cdsHPay->isActive() || cdsHPay->isEmpty())
        return;
    auto *viewer = new TfrmQDP370();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->ReportParams = DormBillParams(*cdsHPay);
    viewer->OpenReport();
    viewer->show();
}

// The HR test stands here as well as in refreshButtons, so the export does not depend on the
// button being disabled. The title joins the month and the pay name from the search boxes as they
// are now, which may differ from the listed search.
void TfrmQDI350::DoExcel()
{
    if (payroll::seesEveryonesPay())
        ExportDataSetToExcel(rgrHPay, medSearchPAY_YM->text() + QStringLiteral(" / ") + wlbSearchPAY_NAME->text());
}

// Code edits get their names on leaving.
void TfrmQDI350::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}
