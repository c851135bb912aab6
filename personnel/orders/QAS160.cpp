/*
 * Builds a search screen over personnel orders, checks the typed conditions, assembles one SQL
 * statement from those that are filled and shows the rows in a read-only grid that can go to
 * Excel. The constructor creates the controls, and FormCreate() connects their handlers and
 * lookups after the base form is ready. DoSearch() does the main work: the same conditions decide
 * first which clauses are written and then which parameters are bound, so the two parts must
 * change together. The confirmation radio buttons control both the visible date fields and the
 * clause on the confirmation date.
 */
#include "personnel/orders/QAS160.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "personnel/orders/QAI150.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The rights flags of the list: affiliation, manager posts, own rows, no automatic post terms.
constexpr int kListRights = RightAffiliation | RightManager | RightSelf | RightNoPostTerms;

// Reads the literal as UTF-8, so the Korean captions and the plain char messages of the date table
// in DoSearch() arrive intact.
QString txt(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TfrmQAS160::TfrmQAS160(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQAS160"));
    setWindowTitle(txt("발령내역"));

    // Two lines: the numbers and names, then the order's kind and dates (one line does not fit
    // 1024 pixels).
    auto *lines = new QVBoxLayout;
    panSearch->contentLayout()->addLayout(lines);
    // Starts a new row under the previous one and returns a builder that places controls in it.
    // Assigning the result to s moves all further controls to the new row.
    auto line = [&] {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        lines->addLayout(l);
        return Builder(panSearch, l);
    };
    Builder s = line();
    edtSearchANN_NO = s.edit(QStringLiteral("edtSearchANN_NO"), txt("발령번호"), 90, 10);
    ppwSearchANN_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchANN_NO"));
    wlbSearchANN_NO_NAME = s.label(QStringLiteral("wlbSearchANN_NO_NAME"), QString());
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), txt("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    edtSearchEMP_K_NAME = s.edit(QStringLiteral("edtSearchEMP_K_NAME"), txt("성명"), 70);
    // The 0 in the mask keeps the dash out of the text, so the search works with bare digits.
    medSearchEMP_SOC_ID
        = s.maskEdit(QStringLiteral("medSearchEMP_SOC_ID"), txt("주민번호"), QStringLiteral("999999-9999999;0;_"), 110);
    s.layout()->addStretch();
    s = line();
    edtSearchANN_CODE = s.edit(QStringLiteral("edtSearchANN_CODE"), txt("발령구분"), 30, 2);
    ppwSearchANN_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchANN_CODE"));
    wlbSearchANN_NAME = s.label(QStringLiteral("wlbSearchANN_NAME"), QString());
    medSearchANN_DATE_From = s.dateEdit(QStringLiteral("medSearchANN_DATE_From"), txt("발령일자"));
    s.label(QStringLiteral("lblSearchANN_DATE_Tilde"), QStringLiteral("~"));
    medSearchANN_DATE_To = s.dateEdit(QStringLiteral("medSearchANN_DATE_To"));
    // Radio buttons exclude one another within a common parent, so the three get a panel of their
    // own.
    panSearchANN_FIX_YN = s.panel(QStringLiteral("panSearchANN_FIX_YN"));
    Builder radios(panSearchANN_FIX_YN);
    rbtSearchANN_FIX_YN_All = radios.add<QRadioButton>(QStringLiteral("rbtSearchANN_FIX_YN_All"));
    rbtSearchANN_FIX_YN_All->setText(txt("전체"));
    rbtSearchANN_FIX_YN_Y = radios.add<QRadioButton>(QStringLiteral("rbtSearchANN_FIX_YN_Y"));
    rbtSearchANN_FIX_YN_Y->setText(txt("확정"));
    rbtSearchANN_FIX_YN_N = radios.add<QRadioButton>(QStringLiteral("rbtSearchANN_FIX_YN_N"));
    rbtSearchANN_FIX_YN_N->setText(txt("미확정"));
    medSearchANN_FIX_DATE_From = s.dateEdit(QStringLiteral("medSearchANN_FIX_DATE_From"), txt("확정일자"));
    lblSearchANN_FIX_DATE_Tilde = s.label(QStringLiteral("lblSearchANN_FIX_DATE_Tilde"), QStringLiteral("~"));
    medSearchANN_FIX_DATE_To = s.dateEdit(QStringLiteral("medSearchANN_FIX_DATE_To"));
    s.layout()->addStretch();

    // This list form needs neither the editing and printing buttons nor the input panel. The casts
    // give the list one element type, which the braced loop requires.
    for (QWidget *hidden : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(panInput) })
        hidden->setVisible(false);

    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    // The HS_ columns come from the confirmed copy of the order, or from the employee's master row
    // where the copy has no code; the ANN_ columns come from the order itself. The two position
    // columns can therefore differ in one row.
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
        { { "EMP_NO", txt("사원번호"), 70 }, { "EMP_K_NAME", txt("성명"), 70 },
            { "HS_ANN_AFF_DEPT_NAME", txt("부서"), 110 }, { "HS_ANN_POS_NAME", txt("직위"), 60 },
            { "ANN_NO", txt("발령번호"), 90 }, { "ANN_DATE", txt("발령일자"), 80 }, { "ANN_NAME", txt("발령구분"), 80 },
            { "ANN_REAS_NAME", txt("발령사유"), 80 }, { "ANN_FIX_DATE", txt("확정일자"), 80 },
            { "ANN_POS_NAME", txt("직위"), 60 }, { "ANN_CLS_NAME", txt("직급"), 60 },
            { "ANN_DUTY_NAME", txt("직책"), 60 }, { "ANN_WORK_NAME", txt("직무"), 60 },
            { "ANN_AFF_DEPT_NAME", txt("인사부서"), 110 }, { "ANN_ACC_DEPT_NAME", txt("회계부서"), 110 },
            { "ANN_REIN_DATE", txt("복직예정일"), 80 }, { "ANN_REM", txt("비고"), 150 } });
    rgrList->setFixedColumns(2);
    // The rows stay listed when browsing ends.
    AddList(cdsList, AtBrowseEnd::Keep);
}

// Handlers are connected before the access check and the popups configured after it. When
// CheckHrScreen() fails, the form stays without a preset radio button and without its lookups.
void TfrmQAS160::FormCreate()
{
    TfrmListForm::FormCreate();
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    OnClick(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    OnClick(rbtSearchANN_FIX_YN_All) = [this](QObject *sender) { rbtSearchANN_FIX_YN_AllClick(sender); };
    personnel::markUnconfirmed(rgrList);
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    rbtSearchANN_FIX_YN_All->setChecked(true);
    // setChecked() emits toggled but not clicked, so the handler is called directly to hide the
    // confirmation dates at the start.
    rbtSearchANN_FIX_YN_AllClick(rbtSearchANN_FIX_YN_All);

    SetCodePopup(ppwSearchANN_NO, 7, QString(), {}, 2);
    SetEmpPopup(ppwSearchEMP_NO, {}, kListRights, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchANN_CODE, 0, QStringLiteral("Q041"), {}, 2);
    RefreshListState();
}

// Without the affiliation right the export is switched off; the search itself stays available and
// is narrowed by the rights filter in DoSearch().
void TfrmQAS160::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowExcel = 0;
}

void TfrmQAS160::refuseSearch(QWidget *control, const QString &message, const QString &caption, bool idle)
{
    Refuse(control, message, caption);
    // An idle refusal also puts the form back into mode 0 and updates the buttons to match.
    // DoSearch() asks for this on a wrong order number or date, but not on a wrong resident
    // number.
    if (idle) {
        Mode = 0;
        SetButtonState();
    }
}

// Checks come first, so a refused condition leaves the previous rows on screen. After them the
// list is closed, the statement is built, its parameters are bound and the result is loaded.
void TfrmQAS160::DoSearch()
{
    const QString annNo = edtSearchANN_NO->text();
    const QString socId = medSearchEMP_SOC_ID->text().trimmed();
    const bool confirmed = rbtSearchANN_FIX_YN_Y->isChecked();
    // The order number may be left empty, but a partial one is refused: nine characters stop here
    // although the clause below would accept a prefix.
    if (!annNo.isEmpty() && annNo.size() != 10)
        return refuseSearch(edtSearchANN_NO, txt("발령번호(") + QString::number(10) + txt("자리)를 제대로 입력하세요."),
            txt("조건오류"), true);
    if (!socId.isEmpty() && !CheckResidentNo(socId, false))
        return refuseSearch(medSearchEMP_SOC_ID, txt("주민번호를 제대로 입력하세요."), txt("입력오류"), false);
    struct DateCheck
    {
        widgets::MaskEdit *edit;
        const char *message;
        bool applies;
    };
    // The confirmation dates count only while the confirmed button is selected. Text left in those
    // fields while they are hidden must not block the search, and it is ignored by the SQL and the
    // binding as well.
    const DateCheck dates[] = { { medSearchANN_DATE_From, "발령일자(From)를 제대로 입력하세요.", true },
        { medSearchANN_DATE_To, "발령일자(To)를 제대로 입력하세요.", true },
        { medSearchANN_FIX_DATE_From, "확정일자(From)를 제대로 입력하세요.", confirmed },
        { medSearchANN_FIX_DATE_To, "확정일자(To)를 제대로 입력하세요.", confirmed } };
    for (const DateCheck &d : dates)
        if (d.applies && !d.edit->isBlank() && !IsValidDate(d.edit->text(), true))
            return refuseSearch(d.edit, txt(d.message), txt("조건오류"), true);

    RefreshListState();
    // Closing before the query runs means that a failing statement leaves no rows of the previous
    // search under the new conditions.
    cdsList->close();

    const QString empNo = edtSearchEMP_NO->text();
    // The filter depends on whether an employee number was typed: 2 is passed without one, 0 with
    // one. The conditions appended after it all begin with "and", so it has to stay in front of
    // them.
    const QString rights
        = DeptRightsFilter(kListRights, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("C"), empNo, {}, {});
    // A is the order, B its confirmed copy, C the employee and D the department valid on the order
    // date. B and D are left joins, so an order without a confirmed copy or a matching department
    // period stays listed; the inner join to C drops an order whose employee is not in QA010MS.
    // COALESCE takes the department and position from B and falls back to C.
    QString sql = QStringLiteral("select ") + EmpColumnsSQL(EmpColsKey, QStringLiteral("C"))
        + DeptPathSQL(SqlExpr("COALESCE(B.ANN_AFF_DEPT_CODE, C.EMP_AFF_DEPT_CODE)"), SqlExpr("B.ANN_DATE"),
            QStringLiteral("DEPT_NAME"))
        + QStringLiteral(" HS_ANN_AFF_DEPT_NAME,\n")
        + CodeNameSQL(QStringLiteral("Q005"), SqlExpr("COALESCE(B.ANN_POS_CODE, C.EMP_POS_CODE)"))
        + QStringLiteral(" HS_ANN_POS_NAME,\n") + personnel::orderCodeColumnsSQL()
        + QStringLiteral("A.ANN_AFF_DEPT_CODE,\nD.R_NAME ANN_AFF_DEPT_NAME,\nA.ANN_ACC_DEPT_CODE,\n")
        + DeptPathSQL(SqlExpr("A.ANN_ACC_DEPT_CODE"), SqlExpr("A.ANN_DATE"), QStringLiteral("DEPT_NAME"), true)
        + QStringLiteral(" ANN_ACC_DEPT_NAME,\nA.ANN_REIN_DATE,\nA.ANN_REM\n"
                         "  from QA140MS A\n"
                         "  left join QA140HS B on B.EMP_NO = A.EMP_NO and B.ANN_DATE = A.ANN_DATE\n"
                         "                     and B.ANN_SEQ_NO = A.ANN_SEQ_NO\n"
                         "  left join ")
        + DeptAsOfSQL(QStringLiteral("X"), false, true)
        + QStringLiteral(" D on D.DEPT_CODE = A.ANN_AFF_DEPT_CODE and A.ANN_DATE between D.BGN_DATE and D.END_DATE\n"
                         "  join QA010MS C on C.EMP_NO = A.EMP_NO\n")
        + rights;
    // Each filled condition: a prefix match of the typed text.
    struct Prefix
    {
        const char *column;
        const char *param;
        QString text;
    };
    // This table drives both the clauses and the binding further down. A new prefix condition
    // needs just one more entry, with a parameter name not yet used in the statement.
    const Prefix prefixes[] = { { "A.ANN_NO", "pANN_NO", annNo }, { "A.EMP_NO", "pEMP_NO", empNo },
        { "C.EMP_K_NAME", "pEMP_K_NAME", edtSearchEMP_K_NAME->text().trimmed() },
        { "A.ANN_CODE", "pANN_CODE", edtSearchANN_CODE->text() } };
    for (const Prefix &p : prefixes)
        if (!p.text.isEmpty())
            sql += QStringLiteral("   and %1 like :%2 %3\n")
                       .arg(QLatin1String(p.column), QLatin1String(p.param), QLatin1String(db::kLikeEscape));
    // The stored resident number is protected: compare its readable value with the typed digits.
    if (!socId.isEmpty())
        sql += QStringLiteral("   and FN_ZA010MS_04(C.EMP_SOC_ID) like :pEMP_SOC_ID %1\n")
                   .arg(QLatin1String(db::kLikeEscape));
    // This clause is always present, so blank date fields need the defaults given at the binding.
    // An order without a date never matches it.
    sql += QStringLiteral("   and A.ANN_DATE between :pANN_DATE_From and :pANN_DATE_To\n");
    // The range also keeps out unconfirmed orders, because a null confirmation date is never
    // between two values. With neither the confirmed nor the unconfirmed button selected, no
    // clause is added and both kinds are listed.
    if (confirmed)
        sql += QStringLiteral("   and A.ANN_FIX_DATE between :pANN_FIX_DATE_From and :pANN_FIX_DATE_To\n");
    else if (rbtSearchANN_FIX_YN_N->isChecked())
        sql += QStringLiteral("   and A.ANN_FIX_DATE is null \n");
    // The highest order number comes first, and within it the highest sequence number; the
    // employee number settles the remaining ties.
    sql += QStringLiteral(" order by A.ANN_NO     desc, \n          A.ANN_SEQ_NO desc, A.EMP_NO");

    db::Query query(dbsDB(), sql);
    // The test for empty text must match the one used when the clauses were written, or a
    // parameter would be bound that the statement lacks, or one left unbound.
    for (const Prefix &p : prefixes)
        if (!p.text.isEmpty())
            query.bind(QLatin1String(p.param), db::likePrefix(p.text));
    if (!socId.isEmpty())
        query.bind(QStringLiteral("pEMP_SOC_ID"), db::likePrefix(socId));
    // The second argument picks the default for a blank field: 2 for the lower bound, 3 for the
    // upper.
    query.bind(QStringLiteral("pANN_DATE_From"), DateOrDefault(medSearchANN_DATE_From->text(), 2));
    query.bind(QStringLiteral("pANN_DATE_To"), DateOrDefault(medSearchANN_DATE_To->text(), 3));
    if (confirmed) {
        query.bind(QStringLiteral("pANN_FIX_DATE_From"), DateOrDefault(medSearchANN_FIX_DATE_From->text(), 2));
        query.bind(QStringLiteral("pANN_FIX_DATE_To"), DateOrDefault(medSearchANN_FIX_DATE_To->text(), 3));
    }
    query.exec();
    cdsList->open(query);
    // Called a second time because the state set before the query was based on a closed list.
    RefreshListState();
}

void TfrmQAS160::DoExcel()
{
    ExportDataSetToExcel(rgrList);
}

// Codes get their names when left; the searched order number is left as typed, the search checks it.
void TfrmQAS160::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    // The null test has to come first, since focus can leave without a control to work on. A
    // disabled control is not looked up.
    if (control && control->isEnabled() && control != edtSearchANN_NO && HasLookup(this, control))
        LookupCodeName(this, control);
}

void TfrmQAS160::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmZQI020::ControlKeyPress(control, key);
    // The base class may already have consumed the key, which shows as a null character; the
    // filter then has nothing left to judge. Zero is allowed because it can occur anywhere in an
    // order number.
    if (control == edtSearchANN_NO && !key.isNull())
        NumberKeyFilter(edtSearchANN_NO->text(), key, NumZeroAllowed);
}

// Clears the name shown for a code as soon as the code is edited, so an old name never stands
// beside a new code. The control comes from the sender, and the order number is exempt, as it is
// in ControlExit().
void TfrmQAS160::edtSearchEMP_NOChange(QObject *sender)
{
    if (sender != edtSearchANN_NO)
        ClearCodeName(this, qobject_cast<QWidget *>(sender));
}

void TfrmQAS160::ppwSearchEMP_NOClick(QObject *sender)
{
    LookupCodeNameDB(this, sender);
}

// Refreshes the popup's parameters from the form when the mouse button is released over it.
void TfrmQAS160::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    SetPopupParams(this, sender);
}

// Reads the state of the confirmed button instead of the sender, so FormCreate() can call it
// directly. The caption in front of the range has no member and is found by its object name; the
// null test covers a missing one.
void TfrmQAS160::rbtSearchANN_FIX_YN_AllClick(QObject *)
{
    const bool shown = rbtSearchANN_FIX_YN_Y->isChecked();
    for (QWidget *w : { binding::component<QWidget>(this, QStringLiteral("lblSearchANN_FIX_DATE_From")),
             static_cast<QWidget *>(medSearchANN_FIX_DATE_From), static_cast<QWidget *>(lblSearchANN_FIX_DATE_Tilde),
             static_cast<QWidget *>(medSearchANN_FIX_DATE_To) })
        if (w)
            w->setVisible(shown);
}
