/*
 * Shows and maintains the monthly leave figures of QB100MS: a department list drives an employee
 * list, whose current row can be edited, generated or deleted. A search fills WorkVar and opens
 * cdsDept; moving in it loads cdsDef through listSQL and bindList, and later steps rely on WorkVar
 * and the current cdsDef row. DoEdit keeps the old figures in m_kept, and DoSave needs them to
 * move the remaining days and to detect a row changed meanwhile. Generation runs a stored
 * procedure and deletion a plain DELETE, for one employee or the whole month. CheckEditable stands
 * before saving, generation and deletion.
 */
#include "attendance/closing/QBI100.h"

#include "attendance/closing/QBP290.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Decimal.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"
#include "workforce/StaffSearch.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

using namespace insa;
using forms::Builder;

namespace {

// The figures of a row as the edit keeps them, in the order of the concurrency check.
const char *const kKept[25] = { "WEEK_HOLI", "SAT_HOLI", "PAY_HOLI", "ACCU_HOLI", "MONT_HOLI", "YEAR_HOLI",
    "T_YEAR_HOLI", "FIXE_HOLI", "MENS_HOLI", "N_REST_HOLI", "N_ACCU_HOLI", "N_MONT_HOLI", "N_YEAR_HOLI", "N_FIXE_HOLI",
    "N_MENS_HOLI", "N_SALE_HOLI", "N_BUSY_HOLI", "R_ACCU_HOLI", "R_MONT_HOLI", "R_YEAR_HOLI", "TR_YEAR_HOLI",
    "R_FIXE_HOLI", "P_MONT_HOLI", "P_ACCU_HOLI", "B_YEAR_HOLI" };

// The figures a deletion empties and a one-employee generation copies back.
const char *const kRowFigures[] = { "PREV_R_ACCU_HOLI", "PREV_TR_YEAR_HOLI", "PREV_R_MONT_HOLI", "PREV_R_YEAR_HOLI",
    "PREV_R_FIXE_HOLI", "WEEK_HOLI", "SAT_HOLI", "PAY_HOLI", "ACCU_HOLI", "MONT_HOLI", "YEAR_HOLI", "T_YEAR_HOLI",
    "FIXE_HOLI", "MENS_HOLI", "N_REST_HOLI", "N_ACCU_HOLI", "N_MONT_HOLI", "N_YEAR_HOLI", "N_FIXE_HOLI", "N_MENS_HOLI",
    "N_SALE_HOLI", "N_BUSY_HOLI", "C_ACCU_HOLI", "R_ACCU_HOLI", "R_MONT_HOLI", "R_YEAR_HOLI", "R_FIXE_HOLI",
    "P_MONT_HOLI", "P_ACCU_HOLI", "B_YEAR_HOLI", "TR_YEAR_HOLI" };

// The month's stored figures the lists show beside the previous month's remaining ones.
const char *const kMonthFigures[] = { "WEEK_HOLI", "SAT_HOLI", "PAY_HOLI", "ACCU_HOLI", "MONT_HOLI", "YEAR_HOLI",
    "T_YEAR_HOLI", "FIXE_HOLI", "T_FIXE_HOLI", "MENS_HOLI", "N_REST_HOLI", "N_ACCU_HOLI", "N_MONT_HOLI", "N_YEAR_HOLI",
    "N_FIXE_HOLI", "N_MENS_HOLI", "N_SALE_HOLI", "N_BUSY_HOLI", "N_CLO_HOLI", "R_ACCU_HOLI", "R_MONT_HOLI",
    "R_YEAR_HOLI", "TR_YEAR_HOLI", "R_FIXE_HOLI", "TR_FIXE_HOLI", "P_MONT_HOLI", "P_ACCU_HOLI", "B_YEAR_HOLI" };

// Each kind needs one parameter that bindList does not bind: Department takes pDEPT_CODE,
// OneEmployee takes pEMP_NO and Everyone takes pPAY_YM. The caller adds it after bindList.
enum class ListKind { Department, OneEmployee, Everyone };

// Both hints begin with a carriage return, so they can be appended to a refusal text and stand on
// a line of their own.
const QString kHalfDays = QStringLiteral("\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)");
const QString kWholeDays = QStringLiteral("\r(소숫점 이하는 .0 만 입력이 가능합니다)");

// Text that does not parse counts as zero instead of raising an error. A caller that must turn
// away bad input therefore tests it with IsNumber first, as DoSave does.
Decimal dec(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

// Cutting off the decimals must change nothing: 3.0 stays 3 and passes, 2.5 becomes 2 and fails.
// The sign plays no part.
bool isWhole(Decimal v)
{
    return v.truncated(0) == v;
}

// Doubling turns halves into whole numbers: 1.5 gives 3 and passes, 1.3 gives 2.6 and fails. Whole
// values pass as well.
bool isHalf(Decimal v)
{
    return isWhole(v * Decimal::fromInt64(2));
}

// The whole part of a non-negative expression with the rounding both engines share
// (half away from zero), and of a negative one towards zero.
QString wholePart(const QString &e)
{
    // For 2.7 the first branch gives ROUND(3.2) - 1 = 2, and for 2.0 it gives ROUND(2.5) - 1 = 2.
    // For -2.3 the second gives 1 - ROUND(2.8) = -2. The expression is inserted as text behind a
    // minus sign, so a sum or difference has to come in brackets. A null reaches the ELSE branch
    // and stays null.
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN ROUND(%1 + 0.5) - 1 ELSE 1 - ROUND(0.5 - %1) END)").arg(e);
}

// An information value of QJ050MS, or the default when it is missing or not a number.
Decimal setting(const QString &code, qint64 fallback)
{
    // MAX makes the query return a row even when the code is not stored, with a null that then
    // leads to the fallback. If a code is stored more than once, the largest value counts.
    db::Query q(TfrmZZI000::dbsDB(), QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = :pCODE"));
    q.bind(QStringLiteral("pCODE"), code).exec();
    const auto v = q.next() ? Decimal::parse(q.str(0).trimmed()) : std::nullopt;
    return v.value_or(Decimal::fromInt64(fallback));
}

// The day value of holiday points for a base wage below the floor: base / monthly hours × 8 × 1.5
// to ten won.
Decimal dayValueBelowFloor(Decimal base, qint64 monthlyHours)
{
    // The factor 12 is 8 × 1.5. A base of 957220 with 200 monthly hours gives 11486640 / 200 =
    // 57433.2, rounded to 57430. The hours are a divisor and must not be zero.
    return (base * Decimal::fromInt64(12) / Decimal::fromInt64(monthlyHours)).rounded(-1);
}

} // namespace

// Builds the controls from top to bottom: search line, lists, input panel, leave buttons, then the
// signal connections. Each data set is created before the grids and boxes bound to it, so that
// order has to be kept. No data is read here; the month is set up in FormCreate.
TfrmQBI100::TfrmQBI100(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQBI100"));
    setWindowTitle(QStringLiteral("월별 휴무 및 휴가"));
    // Controls
    Builder s(panSearch);
    // The 0 in the mask keeps the hyphen out of text(), so the month is read as plain digits such
    // as 202403. DoSearch can then append 01 to get a date, and the queries can compare it with
    // WORK_MONT. Where the hyphen is wanted, editText() is used.
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;
    chkAllView = s.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    // The department's own name: its path (company, division, team) would show only the company
    // in the list's width; the list is in chart order, so each team stands under its division.
    widgets::GridColumn sortOrd(QStringLiteral("SORT_ORD"), QString(), 0),
        deptCode(QStringLiteral("DEPT_CODE"), QString(), 0), pathName(QStringLiteral("R_NAME"), QString(), 0);
    sortOrd.visible = deptCode.visible = pathName.visible = false;
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { sortOrd, deptCode, pathName, { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 110 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMinimumWidth(175);
    rgrDept->setMaximumWidth(230);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QVector<widgets::GridColumn> columns { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
        { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
        { QStringLiteral("ANN_STAY_NAME"), QStringLiteral("재직"), 40 } };
    const char *const figures[][2] = { { "PREV_R_ACCU_HOLI", "전월적치" }, { "PREV_TR_YEAR_HOLI", "전월이월연차" },
        { "PREV_R_MONT_HOLI", "전월1년차" }, { "PREV_R_YEAR_HOLI", "전월년차" }, { "PREV_R_FIXE_HOLI", "전월정휴" },
        { "WEEK_HOLI", "주휴" }, { "SAT_HOLI", "토요" }, { "PAY_HOLI", "유급" }, { "ACCU_HOLI", "적치" },
        { "MONT_HOLI", "1년차" }, { "YEAR_HOLI", "년차" }, { "T_YEAR_HOLI", "이월년차" }, { "FIXE_HOLI", "정휴" },
        { "MENS_HOLI", "보건" }, { "N_REST_HOLI", "사용휴무" }, { "N_ACCU_HOLI", "적치대체" },
        { "N_MONT_HOLI", "사용1년차" }, { "N_YEAR_HOLI", "사용년차" }, { "N_FIXE_HOLI", "사용정휴" },
        { "N_MENS_HOLI", "사용보건" }, { "N_CLO_HOLI", "사용휴업" }, { "C_ACCU_HOLI", "당월적치" },
        { "R_ACCU_HOLI", "잔여적치" }, { "R_MONT_HOLI", "잔여1년차" }, { "R_YEAR_HOLI", "잔여년차" },
        { "TR_YEAR_HOLI", "이월년차" }, { "B_YEAR_HOLI", "반납년차" }, { "R_FIXE_HOLI", "잔여정휴" },
        { "P_ACCU_HOLI", "급여적치" }, { "HOLI_CNT", "포인트휴무" }, { "REPL_CNT", "사용대체" },
        { "CRE_MONT", "전체발생1년차" }, { "CRE_YEAR", "전체발생년차" }, { "CRE_T_YEAR", "전체이월년차" } };
    for (const auto &f : figures)
        columns.append({ QLatin1String(f[0]), QString::fromUtf8(f[1]), 50, QStringLiteral("#0.0") });
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef, columns);
    // The colours go by column position and not by field. Five fixed columns come first, so the
    // figures begin at position 5, and inserting or moving a column shifts the bands for all that
    // follow. Positions 0 to 3 and 33 to 35 match no band and keep the default background.
    rgrDef->setDrawCellHandler([](int, int column, widgets::CellStyle &style) {
        if (column >= 4 && column <= 9)
            style.background = QColor(205, 205, 205);
        else if (column >= 10 && column <= 19)
            style.background = QColor(200, 215, 230);
        else if (column >= 20 && column <= 25)
            style.background = QColor(200, 230, 200);
        else if (column >= 26 && column <= 31)
            style.background = QColor(210, 210, 210);
        else if (column == 32)
            style.background = QColor(220, 200, 200);
        else if (column >= 36 && column <= 38)
            style.background = QColor(220, 210, 200);
    });
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    QVector<widgets::GridColumn> excel;
    const char *const exported[][2] = { { "NUM", "순번" }, { "DEPT_NAME", "부서" }, { "ACC_DEPT_NAME", "회계부서" },
        { "EMP_NO", "사원번호" }, { "EMP_K_NAME", "성명" }, { "ANN_POS_NAME", "직위" }, { "ANN_CLS_NAME", "직급" },
        { "EMP_WORK_BGN_DATE", "근속일자" }, { "PREV_R_ACCU_HOLI", "전월적치" },
        { "PREV_TR_YEAR_HOLI", "전월이월년차" }, { "PREV_R_MONT_HOLI", "전월1년차" },
        { "PREV_R_YEAR_HOLI", "전월년차" }, { "PREV_R_FIXE_HOLI", "전월정휴" }, { "WEEK_HOLI", "주휴" },
        { "SAT_HOLI", "토요" }, { "PAY_HOLI", "유급" }, { "ACCU_HOLI", "적치" }, { "MONT_HOLI", "1년차" },
        { "T_YEAR_HOLI", "발생이월년차" }, { "YEAR_HOLI", "년차" }, { "FIXE_HOLI", "정휴" },
        { "T_FIXE_HOLI", "이월정휴" }, { "MENS_HOLI", "생휴" }, { "N_REST_HOLI", "사용휴무" },
        { "N_ACCU_HOLI", "적치대체" }, { "N_MONT_HOLI", "사용1년차" }, { "N_YEAR_HOLI", "사용년차" },
        { "N_FIXE_HOLI", "사용정휴" }, { "N_MENS_HOLI", "사용생휴" }, { "N_BUSY_HOLI", "영업휴가" },
        { "B_YEAR_HOLI", "반납년차" }, { "C_ACCU_HOLI", "당월적치" }, { "R_ACCU_HOLI", "잔여적치" },
        { "R_MONT_HOLI", "잔여1년차" }, { "R_YEAR_HOLI", "잔여년차" }, { "TR_FIXE_HOLI", "잔여이월정휴" },
        { "R_FIXE_HOLI", "잔여정휴" }, { "TR_YEAR_HOLI", "이월년차" }, { "P_ACCU_HOLI", "급여적치" },
        { "HOLI_CNT", "포인트적치" }, { "PAY_NORM_AMT", "기본임금" }, { "REPL_CNT", "사용대체" },
        { "CRE_MONT", "전체발생1년차" }, { "CRE_YEAR", "전체발생년차" }, { "CRE_T_YEAR", "전체발생이월년차" } };
    for (const auto &f : exported)
        excel.append({ QLatin1String(f[0]), QString::fromUtf8(f[1]), 60 });
    // This grid is never shown: it gives the whole-data export its columns, titles and their
    // order. DoExcel fills its data set when that export is asked for.
    rgrExcel = lists.grid(QStringLiteral("rgrExcel"), cdsExcel, excel);
    rgrExcel->hide();
    // Figures are changed through the input boxes. Typing into a cell would bypass DoEdit, and
    // with it the kept figures that the save compares against.
    for (widgets::Grid *g : { rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);

    Builder in(panInput);
    // Two columns of figures (generated and used on the left, remaining and the previous month on
    // the right), so that the panel fits the display area.
    auto *figureColumns = new QWidget(panInput);
    figureColumns->setObjectName(QStringLiteral("panFigures"));
    auto *pair = new QHBoxLayout(figureColumns);
    pair->setContentsMargins(0, 0, 0, 0);
    // Each call adds one more column to the pair and returns a builder that stacks its controls
    // there. The order of the calls therefore decides which column stands on the left.
    auto column = [&] {
        auto *w = new QWidget(figureColumns);
        pair->addWidget(w);
        auto *lines = new QVBoxLayout(w);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        Builder b(w, lines);
        b.captionWidth(60);
        return b;
    };
    Builder left = column(), right = column();
    panInput->contentLayout()->addWidget(figureColumns);
    // The two lambdas below build into whichever column this pointer names. It is moved to the
    // right column further down, so moving a box line across that point also moves the box to the
    // other side.
    Builder *at = &left;
    auto box = [&](const char *name, const char *caption) {
        // The field name is the control name without its first three characters: dedWEEK_HOLI is
        // bound to WEEK_HOLI. A box added here has to follow that naming, or it is bound to a
        // field of another name.
        return at->dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(name).mid(3), 60);
    };
    auto shown = [&](const char *name, const char *caption) {
        widgets::DBEdit *e = box(name, caption);
        e->setReadOnly(true);
        return e;
    };
    at->label(QStringLiteral("lblGenerated"), QStringLiteral("발생"));
    dedWEEK_HOLI = box("dedWEEK_HOLI", "주 휴");
    dedSAT_HOLI = box("dedSAT_HOLI", "토 요");
    dedPAY_HOLI = box("dedPAY_HOLI", "유 급");
    dedACCU_HOLI = box("dedACCU_HOLI", "적 치");
    dedMONT_HOLI = box("dedMONT_HOLI", "1년차");
    dedYEAR_HOLI = box("dedYEAR_HOLI", "년 차");
    dedT_YEAR_HOLI = box("dedT_YEAR_HOLI", "이 월");
    dedFIXE_HOLI = box("dedFIXE_HOLI", "정 휴");
    dedMENS_HOLI = box("dedMENS_HOLI", "보 건");
    at->label(QStringLiteral("lblUsed"), QStringLiteral("사용"));
    shown("dedN_REST_HOLI", "휴 무");
    shown("dedN_ACCU_HOLI", "적 치");
    shown("dedN_MONT_HOLI", "1년차");
    shown("dedN_YEAR_HOLI", "년 차");
    shown("dedN_FIXE_HOLI", "정 휴");
    shown("dedN_MENS_HOLI", "보 건");
    shown("dedN_CLO_HOLI", "휴 업");
    at = &right;
    at->label(QStringLiteral("lblRemaining"), QStringLiteral("잔여"));
    shown("dedR_YEAR_HOLI", "년 차");
    shown("dedR_FIXE_HOLI", "정 휴");
    shown("dedR_ACCU_HOLI", "적 치");
    shown("dedR_MONT_HOLI", "1년차");
    shown("dedTR_YEAR_HOLI", "이 월");
    dedB_YEAR_HOLI = box("dedB_YEAR_HOLI", "반 납");
    at->label(QStringLiteral("lblPrevious"), QStringLiteral("전월"));
    shown("dedPREV_R_YEAR_HOLI", "년 차");
    shown("dedPREV_R_FIXE_HOLI", "정 휴");
    shown("dedPREV_R_ACCU_HOLI", "적 치");
    shown("dedPREV_R_MONT_HOLI", "1년차");
    shown("dedPREV_TR_YEAR_HOLI", "이 월");
    shown("dedP_ACCU_HOLI", "급여적치");
    shown("dedC_ACCU_HOLI", "당월적치");
    shown("dedHOLI_CNT", "포인트휴무");
    // Created and hidden at once, so the field has its bound control without taking room on the
    // panel.
    shown("dedP_MONT_HOLI", QByteArray().constData())->hide();
    grpT_FIXE_HOLI = in.add<QGroupBox>(QStringLiteral("grpT_FIXE_HOLI"));
    grpT_FIXE_HOLI->setTitle(QStringLiteral("이월정휴"));
    auto *carried = new QHBoxLayout(grpT_FIXE_HOLI);
    Builder c(grpT_FIXE_HOLI, carried);
    // The carried-over regular leave is shown only: the save neither checks nor writes it.
    dedT_FIXE_HOLI
        = c.dbEdit(QStringLiteral("dedT_FIXE_HOLI"), QStringLiteral("발생"), cdsDef, QStringLiteral("T_FIXE_HOLI"), 50);
    dedT_FIXE_HOLI->setReadOnly(true);
    c.dbEdit(QStringLiteral("dedTR_FIXE_HOLI"), QStringLiteral("잔여"), cdsDef, QStringLiteral("TR_FIXE_HOLI"), 50)
        ->setReadOnly(true);

    // The leave run's buttons and fields on a line of their own above the button bar: beside the
    // standard buttons they do not fit a 1024-pixel window.
    auto *leaveBar = new widgets::Panel(this);
    leaveBar->setObjectName(QStringLiteral("panLeaveButtons"));
    auto *leaveLine = new QHBoxLayout(leaveBar);
    leaveLine->setContentsMargins(6, 2, 6, 2);
    leaveLine->setSpacing(4);
    formLayout()->insertWidget(formLayout()->indexOf(panButtons), leaveBar);
    Builder buttons(leaveBar, leaveLine);
    bbtCreateData = buttons.button(QStringLiteral("bbtCreateData"), QStringLiteral("휴무/휴가 생성"));
    bbtDeleteData = buttons.button(QStringLiteral("bbtDeleteData"), QStringLiteral("휴무/휴가 삭제"));
    BitBtn2 = buttons.button(QStringLiteral("BitBtn2"), QStringLiteral("연차사용통보촉구서출력"));
    medWork_YM = buttons.maskEdit(
        QStringLiteral("medWork_YM"), QStringLiteral("근태마감월"), QStringLiteral("9999-99;0;_"), 60);
    // The deadline with the date separator ('YYYY-MM-DD'), as the date check on leaving the box reads it.
    medSt_date = buttons.maskEdit(
        QStringLiteral("medSt_date"), QStringLiteral("제출기한"), QStringLiteral("!9999-99-99;1;_"), 80);
    // The builder has appended the controls by now. A stretch put in front of them at position 0
    // takes the free width and pushes them to the right.
    leaveLine->insertStretch(0, 1);

    // Adding does not open an empty row on this form: it generates the figures of the employee
    // shown, see DoAdd. The standard button is renamed accordingly.
    bbtAdd->setText(QStringLiteral("생성(F4)"));
    bbtPrint->hide();
    bbtPreview->hide();
    AllowPrint = 0;
    AllowPreview = 0;
    // Hooks of the controls
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQBI100::rgrDefColumnTitleClick));
    connect(bbtCreateData, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI100::bbtCreateDataClick));
    connect(bbtDeleteData, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI100::bbtDeleteDataClick));
    connect(BitBtn2, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI100::BitBtn2Click));
    connect(chkAllView, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI100::chkAllViewClick));
}

// The scroll hook is set here, before any department list is opened, so that every later move in
// cdsDept loads its employees. The number box and its look-up button are registered together with
// cdsDef.
void TfrmQBI100::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AfterScroll(cdsDept) = [this](QObject *) { loadEmployees(); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    // No month has been entered yet, so an empty one is passed and the search box then takes
    // CurMonth from the filled WorkVar. If that fails, the month, the kind choice and the look-up
    // stay as they were built.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, 1, 2, {}, false, {}, {}, {}, 2);
    SetInputState(0);
}

QString TfrmQBI100::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

// Reads the search box as it stands, while WorkVar.Month belongs to the last search. The save,
// generation and deletion take the month from here and their dates from WorkVar, so they count on
// the box still holding the month that was searched.
QString TfrmQBI100::month() const
{
    return medSearchWORK_MONT->text();
}

QString TfrmQBI100::monthText() const
{
    return FormatYMD(month(), QStringLiteral("-"), QString(), false);
}

void TfrmQBI100::ppwSearchEMP_NOMouseUp(QObject *)
{
    attendance::SetMonthEmpPopup(ppwSearchEMP_NO, this, medSearchWORK_MONT->editText(), WorkVar, 647);
}

// The search number sets its month's look-up; every control, also a disabled one, has the binding's exit.
void TfrmQBI100::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    if (control == edtSearchEMP_NO)
        ppwSearchEMP_NOMouseUp(ppwSearchEMP_NO);
    binding::controlExit(this, control);
}

// The key is passed by reference, so the filter can alter it before the base class sees it. The
// filter lets a minus through in all the listed boxes; DoSave decides later where a negative
// figure is accepted, and turns it down for weekly, paid and health leave.
void TfrmQBI100::ControlKeyPress(QWidget *control, QChar &key)
{
    for (widgets::DBEdit *e : { dedWEEK_HOLI, dedSAT_HOLI, dedPAY_HOLI, dedACCU_HOLI, dedYEAR_HOLI, dedMONT_HOLI,
             dedFIXE_HOLI, dedMENS_HOLI })
        if (control == e) {
            NumberKeyFilter(e->text(), key, NumZeroAllowed | NumMinus | NumDot);
            break;
        }
    TfrmRecordForm::ControlKeyPress(control, key);
}

// Four conditions have to hold together: a mode other than 0, an open department list, the
// affiliation right and at least one department. The result governs the month buttons, the
// whole-data check box and the export itself, so loosening it here opens all of them.
bool TfrmQBI100::departmentsListed() const
{
    return Mode != 0 && cdsDept->isActive() && HasDeptRight(RightAffiliation, {}) && !cdsDept->isEmpty();
}

// The figures open by the employee's kind and sex; the rights follow the month and the registration.
void TfrmQBI100::InputStateSet(int kind)
{
    // The test for an open list with a row comes first, because without one there is no kind or
    // sex to read. Both flags are then false.
    const bool regular = cdsDef->isActive() && !cdsDef->isEmpty() && field("EMP_KIND_CODE") == u"02";
    const bool woman = cdsDef->isActive() && !cdsDef->isEmpty() && field("EMP_SEX_TYPE") == u"F";
    // State 3 is the one DoEdit enters, and only there do kind and sex matter: both first-year and
    // health leave depend on kind 02, and health leave also on sex F. Every other state puts the
    // three boxes back to a common setting, so nothing carries over from the employee edited
    // before.
    if (kind == 3) {
        if (!regular) {
            SetControlEditable(dedMONT_HOLI, true, true);
            SetControlEditable(dedMENS_HOLI, true, true);
        }
        if (!woman)
            SetControlEditable(dedMENS_HOLI, true, true);
    } else {
        for (widgets::DBEdit *e : { dedSAT_HOLI, dedMONT_HOLI, dedMENS_HOLI })
            SetControlEditable(e, false, true);
    }
    // The rights to add, edit and delete start from none and are granted again below, so a right
    // from the previous row or month cannot remain.
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 1;
    grpT_FIXE_HOLI->hide();
    const bool hr = HasDeptRight(RightAffiliation, {});
    if (Mode != 0) {
        if (departmentsListed()) {
            AllowExcel = 1;
            grpT_FIXE_HOLI->show();
        }
        // The two dates are texts, and comparing them gives the date order because the year comes
        // first. Today may equal the end of the previous pay period: the rights open on that day
        // itself, in line with CheckEditable.
        if (cdsDef->isActive() && !cdsDef->isEmpty() && !WorkVar.WorkClosed && WorkVar.PrevToDate <= WorkVar.Today
            && hr) {
            // REG_YN comes from listSQL and says whether the employee has a QB100MS row for the
            // month. Generation needs the row to be absent, editing and deleting need it to exist,
            // so the two sides are never allowed at once.
            const bool registered = field("REG_YN") == u"Y";
            AllowAdd = registered ? 0 : 1;
            AllowEdit = registered ? 1 : 0;
            AllowDelete = registered ? 1 : 0;
        }
    }
    // The month's generation and deletion: from the department list, not while a row is entered.
    const bool monthButtons = departmentsListed() && kind != 2 && kind != 3;
    bbtCreateData->setEnabled(monthButtons);
    bbtDeleteData->setEnabled(monthButtons);
}

// The whole-data export only with the department list open to HR, whenever the toolbar is set.
void TfrmQBI100::SetButtonState()
{
    // The base class runs first because it sets the toolbar as a whole. Done the other way round,
    // it could enable the check box again.
    TfrmRecordForm::SetButtonState();
    if (!departmentsListed())
        chkExcelAllData->setEnabled(false);
}

// Tells whether the leave rows of the month may be changed; a refusal has already been shown to
// the user when it returns. A month that was open at the search is asked about again, since it may
// have been closed meanwhile, while a closed one stays closed until WorkVar is filled anew. The
// action is a Korean word that goes into the message and its title.
bool TfrmQBI100::CheckEditable(const QString &action)
{
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(month(), 0);
    if (WorkVar.WorkClosed)
        return Refuse(nullptr,
            QStringLiteral("[") + monthText() + QStringLiteral("] 월근태 마감이 완료되었으므로, 휴무/휴가 자료를 ")
                + action + QStringLiteral(" 할수 없습니다."),
            action + QStringLiteral("불가"));
    // With a previous pay period ending on 20240325, an attempt on the 24th is refused and one on
    // the 25th goes through.
    if (WorkVar.PrevToDate > WorkVar.Today)
        return Refuse(nullptr,
            QStringLiteral("[") + WorkVar.Today + QStringLiteral("] 전월급여종료일(") + WorkVar.PrevToDate
                + QStringLiteral(") 전에는 휴무/휴가 자료를 ") + action + QStringLiteral(" 할수 없습니다."),
            action + QStringLiteral("불가"));
    return true;
}

namespace {

// The employees of the lists with their month's and previous month's figures and the figures
// derived from points, pay data and attendance; the kind chooses the rows and the extra columns.
QString listSQL(db::Engine engine, ListKind kind, const TQWorkVar &w, int empKinds, const QString &empNo)
{
    const QString &from = w.FromDate, &to = w.ToDate;
    // This is a piece of SQL giving the employee's department as of the month's end, not a value.
    // It serves as the join condition for Everyone and as the filter for Department.
    const QString dept = AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The statement is nested three deep, because a column computed in a select list cannot be
    // used again in the same list. The innermost level, built here, collects the raw figures
    // including BASE_AMT and TOT_REM_POINT, the middle one adds DAY_PAY and the outer one
    // HOLI_CNT.
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic | EmpColsPersonnel, QStringLiteral("C"), to, true, to)
        + QStringLiteral(
            "C.EMP_DUTY_CODE K_DUTY_CODE, C.EMP_CLS_CODE K_CLS_CODE, C.EMP_POS_CODE K_POS_CODE, "
            "C.EMP_K_NAME K_NAME,\nCASE WHEN A.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN, A.WORK_MONT,\n"
            "B.R_ACCU_HOLI PREV_R_ACCU_HOLI, B.TR_YEAR_HOLI PREV_TR_YEAR_HOLI, B.R_MONT_HOLI PREV_R_MONT_HOLI,\n"
            "B.R_YEAR_HOLI PREV_R_YEAR_HOLI, B.R_FIXE_HOLI PREV_R_FIXE_HOLI,\n");
    for (const char *f : kMonthFigures)
        sql += QStringLiteral("A.") + QLatin1String(f) + QStringLiteral(", ");
    // C_ACCU_HOLI is what the month granted less what was used, not below zero: 4 + 4 + 1 granted
    // and 7 used leave 2, while 10 used give 0. REPL_CNT counts approved days, kind 41 as 1 and
    // kind 42 as 0.5. The CRE_ sums run from January to the month shown, but the pay lines
    // subtracted in CRE_T_YEAR cover the whole year. A remark that is not a number becomes null
    // there and SUM passes over it; reportSkippedRemarks names these.
    sql += QStringLiteral(
        "\nCASE WHEN A.WEEK_HOLI IS NULL THEN NULL WHEN (COALESCE(A.WEEK_HOLI, 0) + COALESCE(A.SAT_HOLI, 0) + "
        "COALESCE(A.PAY_HOLI, 0)) - (COALESCE(A.N_REST_HOLI, 0) + COALESCE(A.N_BUSY_HOLI, 0)) > 0 THEN "
        "(COALESCE(A.WEEK_HOLI, 0) + COALESCE(A.SAT_HOLI, 0) + COALESCE(A.PAY_HOLI, 0)) - (COALESCE(A.N_REST_HOLI, 0) "
        "+ "
        "COALESCE(A.N_BUSY_HOLI, 0)) ELSE 0 END C_ACCU_HOLI,\n"
        "(SELECT SUM(P.POINT_AMT) FROM QI150MS P WHERE P.EMP_NO = C.EMP_NO) - COALESCE((SELECT SUM(U.USE_AMT) FROM "
        "QI152MS U WHERE U.EMP_NO = C.EMP_NO), 0) TOT_REM_POINT,\n"
        "COALESCE(%1, 0) + (SELECT SUM(COALESCE(F.PALW_AMT, 0)) FROM QD041DT F WHERE "
        "F.EMP_NO = C.EMP_NO AND F.ALLW_CODE IN ('A001', 'B001', 'B002') AND F.PALW_BGN_DATE <= :pTODAY AND "
        "(F.PALW_END_DATE IS NULL OR F.PALW_END_DATE = '' OR F.PALW_END_DATE >= :pTODAY)) BASE_AMT,\n"
        "(SELECT SUM(CASE WHEN R.WORK_KIND = '41' THEN 1 ELSE 0.5 END) FROM QB040MS R WHERE R.EMP_NO = C.EMP_NO AND "
        "R.WORK_DATE >= :pFROM_DATE AND R.WORK_DATE <= :pTO_DATE AND R.WORK_KIND IN ('41', '42') AND "
        "R.AFF_APPR_YN = 'Y') REPL_CNT,\n"
        "(SELECT SUM(Y.MONT_HOLI) FROM QB100MS Y WHERE Y.EMP_NO = C.EMP_NO AND Y.WORK_MONT >= :pYEAR_FIRST AND "
        "Y.WORK_MONT <= :pWORK_MONT) CRE_MONT,\n"
        "(SELECT SUM(Y.YEAR_HOLI) FROM QB100MS Y WHERE Y.EMP_NO = C.EMP_NO AND Y.WORK_MONT >= :pYEAR_FIRST AND "
        "Y.WORK_MONT <= :pWORK_MONT) CRE_YEAR,\n"
        "(SELECT SUM(Y.T_YEAR_HOLI) FROM QB100MS Y WHERE Y.EMP_NO = C.EMP_NO AND Y.WORK_MONT >= :pYEAR_FIRST AND "
        "Y.WORK_MONT <= :pWORK_MONT) - COALESCE((SELECT SUM(CASE WHEN IS_NUM(L.ALLW_REM) = 1 THEN TO_NUM(L.ALLW_REM) "
        "END) "
        "FROM QD111DT L WHERE L.EMP_NO = C.EMP_NO AND L.PAY_CODE = '04' AND L.PAY_YM >= :pYEAR_FIRST AND "
        "L.PAY_YM <= :pYEAR_LAST), 0) CRE_T_YEAR,\n")
               .arg(procs::payroll::basicPaySql(engine, QStringLiteral("C.EMP_NO"), QStringLiteral(":pTODAY")));
    if (kind == ListKind::Everyone) {
        const QString acc = AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), to, QStringLiteral("ANN_ACC_DEPT_CODE"));
        sql += QStringLiteral("D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, ") + acc
            + QStringLiteral(" ACC_DEPT_CODE,\n(SELECT "
                             "MAX(Q.AFF_DEPT_NAME) FROM QA160MS Q WHERE Q.AFF_DEPT_CODE = ")
            + acc
            + QStringLiteral(") ACC_DEPT_NAME,\n"
                             "COALESCE((SELECT MAX(N.PAY_NORM_AMT) FROM QD110MS N WHERE N.PAY_YM = :pPAY_YM AND "
                             "N.PAY_CODE = '01' AND "
                             "N.EMP_NO = C.EMP_NO), 0) PAY_NORM_AMT\nFROM QA010MS C\n");
    } else {
        // These two kinds join no department table, so the sort order is fetched by a subquery.
        // MAX keeps it to one value should the code have several rows.
        sql += QStringLiteral("(SELECT MAX(D.SORT_ORD) FROM ") + DeptAsOfSQL(to, true)
            + QStringLiteral(" D WHERE D.DEPT_CODE = C.EMP_ACC_DEPT_CODE) SORT_ORD\nFROM QA010MS C\n");
    }
    // A is the row of the month and B that of the previous month. Both are left joins, so an
    // employee without generated figures still appears, with nulls and REG_YN N, and can then be
    // generated from the list.
    sql += QStringLiteral("LEFT JOIN QB100MS A ON A.EMP_NO = C.EMP_NO AND A.WORK_MONT = :pWORK_MONT\n"
                          "LEFT JOIN QB100MS B ON B.EMP_NO = C.EMP_NO AND B.WORK_MONT = :pPREV_MONT\n");
    // This join is an inner one: an employee whose department at the month's end is not among the
    // departments of that date does not come into the export.
    if (kind == ListKind::Everyone)
        sql += QStringLiteral("JOIN ") + DeptAsOfSQL(to, false, true) + QStringLiteral(" D ON D.DEPT_CODE = ") + dept
            + QStringLiteral("\n");
    // A single employee is fetched by number alone, without the service, kind and exception
    // filters. generate uses this to read back a row it has just made, so empKinds has no effect
    // here.
    if (kind == ListKind::OneEmployee) {
        sql += QStringLiteral("WHERE C.EMP_NO = :pEMP_NO");
    } else {
        // The condition 1 = 1 gives the filters something to be appended to. DoSearch counts heads
        // with the same filters, so a change belongs in both places; otherwise EMP_CNT no longer
        // matches the number of employees listed.
        sql += QStringLiteral("WHERE 1 = 1") + InServiceSQL(from, to, empNo, QStringLiteral("C."))
            + EmpKindFilter(EmpKindRegular, QStringLiteral("C."), false) + EmpKindFilter(empKinds, QStringLiteral("C."))
            + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), to, from, WorkExcpHoli, {}, true);
        if (kind == ListKind::Department)
            sql += QStringLiteral(" AND ") + dept + QStringLiteral(" = :pDEPT_CODE");
    }
    // The day value of the points and the point days, from the figures above.
    const QString q = QStringLiteral("(X.TOT_REM_POINT * 1.0 / NULLIF(X.DAY_PAY, 0))");
    // The point days are cut down to half days and built as text. A quotient of 3.7 has the whole
    // part 3, and 37 - 30 = 7 is at least 5, so the result is 3.5; for 3.4 the difference is 4 and
    // the result 3.0. NULLIF turns a day value of zero into null, which avoids a division by zero.
    // Duty code 00 gets 0.0 without any calculation.
    QString out = QStringLiteral("SELECT X.*, CASE WHEN X.K_DUTY_CODE = '00' THEN '0.0' ELSE COALESCE(CAST(CAST(")
        + wholePart(q) + QStringLiteral(" AS INTEGER) AS VARCHAR(20)), '') || CASE WHEN ")
        + wholePart(q + QStringLiteral(" * 10")) + QStringLiteral(" - 10 * ") + wholePart(q)
        + QStringLiteral(" >= 5 THEN '.5' ELSE '.0' END END HOLI_CNT");
    // The numbering repeats the final ORDER BY of this kind. The two have to stay identical for
    // NUM to run 1, 2, 3 down the sheet.
    if (kind == ListKind::Everyone)
        out += QStringLiteral(", ROW_NUMBER() OVER (ORDER BY X.SORT_ORD, X.K_POS_CODE, X.K_NAME, X.EMP_NO) NUM");
    // From the floor upwards the day value is computed in SQL: a base of 2090000 with a divisor of
    // 209 gives 10000 × 8 × 1.5 = 120000. Below the floor the ready value pBELOW is used for
    // everybody. The divisor is filled into this piece before sql is joined on, so a percent sign
    // within sql is not taken for a placeholder.
    out += QStringLiteral("\nFROM (SELECT Y.*, CASE WHEN Y.BASE_AMT IS NULL THEN NULL WHEN Y.BASE_AMT >= :pFLOOR THEN "
                          "ROUND(Y.BASE_AMT * 1.0 / %1 * 8 * 1.5) ELSE :pBELOW END DAY_PAY FROM (\n")
               .arg(procs::payroll::storedPayDivisor(TfrmZZI000::dbsDB()))
        + sql + QStringLiteral("\n) Y) X\n");
    out += kind == ListKind::Everyone
        ? QStringLiteral("ORDER BY X.SORT_ORD, X.K_POS_CODE, X.K_NAME, X.EMP_NO")
        : QStringLiteral("ORDER BY X.K_DUTY_CODE, X.SORT_ORD, X.K_CLS_CODE, X.K_NAME, X.EMP_NO");
    return out;
}

// Binds the parameters that all list kinds share. For month 202403 the year runs from 202401 to
// 202412. The export takes the wage behind pBELOW from setting 06 and the screen from 05, each
// with its own default, while the floor is the same for both.
void bindList(db::Query &q, const TQWorkVar &w, bool forExport)
{
    const Decimal floor = setting(QStringLiteral("04"), 957220);
    const Decimal below = dayValueBelowFloor(
        setting(forExport ? QStringLiteral("06") : QStringLiteral("05"), forExport ? 1914440 : 957220),
        procs::payroll::storedPayDivisor(TfrmZZI000::dbsDB()));
    const QString year = w.Month.left(4);
    q.bind(QStringLiteral("pWORK_MONT"), w.Month)
        .bind(QStringLiteral("pPREV_MONT"), w.PrevMonth)
        .bind(QStringLiteral("pFROM_DATE"), w.FromDate)
        .bind(QStringLiteral("pTO_DATE"), w.ToDate)
        .bind(QStringLiteral("pTODAY"), w.Today)
        .bind(QStringLiteral("pYEAR_FIRST"), year + QStringLiteral("01"))
        .bind(QStringLiteral("pYEAR_LAST"), year + QStringLiteral("12"))
        .bind(QStringLiteral("pFLOOR"), floor)
        .bind(QStringLiteral("pBELOW"), below);
}

} // namespace

// Opens the departments with their head counts and, through them, the employees. The order
// matters: the month is checked, the remembered position is dropped or kept, WorkVar is filled,
// and only then can the SQL be built from its dates. An invalid month sets Mode to 0, which also
// makes departmentsListed false.
void TfrmQBI100::DoSearch()
{
    // The first day is appended to get a full date to check: 202413 becomes 20241301 and is
    // refused.
    if (!IsValidDate(month() + QStringLiteral("01"), false)) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // A typed number takes precedence over the kind. With contract staff still chosen, the number
    // of a regular employee would find nobody.
    if (!empNo.isEmpty())
        rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetInputState(0);
    // A search started by the user begins without a remembered position. reload switches
    // TrackSelection off beforehand, so that the department and employee survive and can be found
    // again.
    if (TrackSelection) {
        LastDeptCode.clear();
        LastEmpNo.clear();
    }
    if (!InitWorkVar(WorkVar, month(), this))
        return;
    const QString &from = WorkVar.FromDate, &to = WorkVar.ToDate;
    // Each radio button stands for one character of 023, so the index into EmpKindFlags is 0, 2 or
    // 3 and not the position of the button. loadEmployees and DoExcel derive the kinds in the same
    // way.
    const int kinds = EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
    const QString dept = AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The head count is left joined, so departments without matching employees stay in the list
    // with 0. A typed number narrows the counting and also changes the rights filter, whose second
    // argument is then 0 instead of 2.
    qryQuery->prepare(
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, COALESCE(E.EMP_CNT, 0) EMP_CNT FROM ")
        + DeptAsOfSQL(to, false, true)
        + QStringLiteral(" A\nLEFT JOIN (SELECT M.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ") + dept
        + QStringLiteral(" DEPT_CODE FROM QA010MS C WHERE 1 = 1") + InServiceSQL(from, to, empNo, QStringLiteral("C."))
        + EmpKindFilter(EmpKindRegular, QStringLiteral("C."), false) + EmpKindFilter(kinds, QStringLiteral("C."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), to, from, WorkExcpHoli, {}, true)
        + QStringLiteral(") M GROUP BY M.DEPT_CODE) E ON E.DEPT_CODE = A.DEPT_CODE\nWHERE A.DEPT_TYPE <> '0' AND ")
        + DeptRightsFilter(654, empNo.isEmpty() ? 2 : 0, {}, true, QStringLiteral("A"), {}, {}, from, to)
        + QStringLiteral("\nORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->exec();
    // Tracking is off while the list is opened and positioned. Otherwise the load triggered by the
    // first department would store that one in LastDeptCode before the old one could be located.
    TrackSelection = false;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    // The department chosen before, else the first with employees (not a division without any).
    if (LastDeptCode.isEmpty() || !cdsDept->locate(QStringLiteral("DEPT_CODE"), { LastDeptCode.toUpper() }))
        LocateFirstStaffedDept(cdsDept, QStringLiteral("EMP_CNT"));
    // With no department there is nothing to scroll to, so the load is called by hand to empty the
    // employee list. Closing cdsDept afterwards also keeps the month buttons disabled.
    if (cdsDept->isEmpty()) {
        loadEmployees();
        cdsDept->close();
    }
    TrackSelection = true;
    SetInputState(1);
    // After a generation or deletion the search runs as a refresh, and the user gets the message
    // about that action instead of this list once more.
    if (!m_reloading)
        reportSkippedRemarks();
}

// The year's leave-allowance pay lines whose remark holds no number: the carried-over leave
// leaves them out, and the user is told which they are.
void TfrmQBI100::reportSkippedRemarks()
{
    // The conditions are the counterpart of CRE_T_YEAR in listSQL: the same pay code and year, but
    // IS_NUM = 0. Empty remarks are left out, as they hold nothing to subtract. The query is not
    // narrowed by the department, kind or number searched for. If the rule in listSQL changes,
    // this one has to follow.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT L.EMP_NO, L.PAY_YM, L.ALLW_CODE, L.ALLW_REM FROM QD111DT L WHERE "
                       "L.PAY_CODE = '04' AND L.PAY_YM >= :pYEAR_FIRST AND L.PAY_YM <= :pYEAR_LAST AND "
                       "L.ALLW_REM IS NOT NULL AND TRIM(L.ALLW_REM) <> '' AND IS_NUM(L.ALLW_REM) = 0 "
                       "ORDER BY L.EMP_NO, L.PAY_YM, L.ALLW_CODE"));
    const QString year = WorkVar.Month.left(4);
    q.bind(QStringLiteral("pYEAR_FIRST"), year + QStringLiteral("01"))
        .bind(QStringLiteral("pYEAR_LAST"), year + QStringLiteral("12"))
        .exec();
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString()
                + QStringLiteral(": ") + q.value(3).toString();
    if (lines.isEmpty())
        return;
    MsgBox(QStringLiteral("연차수당 비고가 숫자가 아닌 급여 자료는 전체이월년차에서 빼지 않았습니다.\r\r")
            + lines.join(u'\r'),
        QStringLiteral("확인"), MsgInformation);
}

// Repeats the search after a month-wide generation or deletion and returns to the same department
// and employee. The guard clears m_reloading however DoSearch ends, also by an exception, so the
// next search by the user reports skipped remarks again.
void TfrmQBI100::reload()
{
    TrackSelection = false;
    m_reloading = true;
    const auto done = qScopeGuard([this] { m_reloading = false; });
    DoSearch();
    // DoSearch returns early on an invalid month or a failed InitWorkVar, before it switches
    // tracking on. This line covers those cases.
    TrackSelection = true;
}

// Runs on each move in the department list, and from DoSearch when that list is empty. With no
// department the employee list is closed, and its scroll handler is called so that the form
// follows.
void TfrmQBI100::loadEmployees()
{
    if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
        LastDeptCode = cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString();
    if (!cdsDept->isActive() || cdsDept->isEmpty()) {
        cdsDef->close();
        cdsDefAfterScroll();
        return;
    }
    const int kinds = EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
    db::Query q(
        dbsDB(), listSQL(dbsDB().engine(), ListKind::Department, WorkVar, kinds, edtSearchEMP_NO->text().trimmed()));
    bindList(q, WorkVar, false);
    q.bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    q.exec();
    // Opening cdsDef shows its first row, and RecordShown would store that employee in LastEmpNo
    // before the locate below could look for the old one. The earlier value is put back at the
    // end, not simply true, because DoSearch also comes through here with tracking off.
    const bool track = TrackSelection;
    TrackSelection = false;
    // Clears a sorting chosen by a click on a title, so that the new rows appear in the order of
    // the query.
    cdsDef->setIndexFieldNames(QString());
    cdsDef->open(q);
    // The ending _HOLI covers generated, used, remaining and previous figures alike, for example
    // PREV_R_ACCU_HOLI. A figure with another kind of name has to be added here and in the same
    // loop in DoExcel.
    for (const QString &name : cdsDef->fieldNames())
        if (name.endsWith(QLatin1String("_HOLI")) || name == u"REPL_CNT" || name.startsWith(QLatin1String("CRE_")))
            cdsDef->fieldByName(name).setDisplayFormat(QStringLiteral("#0.0"));
    if (!LastEmpNo.isEmpty())
        cdsDef->locate(QStringLiteral("EMP_NO"), { LastEmpNo.toUpper() });
    if (cdsDef->isEmpty()) {
        cdsDefAfterScroll();
        cdsDef->close();
    }
    TrackSelection = track;
}

// The employee shown is remembered, so that a search again stands on him.
void TfrmQBI100::RecordShown()
{
    if (TrackSelection)
        LastEmpNo = field("EMP_NO");
}

// Opens the row for editing if the month's figures exist. Without them there is nothing to update,
// so the form goes back to state 1 and the user is sent to generate them first.
void TfrmQBI100::DoEdit()
{
    if (field("REG_YN") != u"Y") {
        Mode = 1;
        SetInputState(1);
        Refuse(nullptr, QStringLiteral("휴무/휴가 자료가 미생성 되어 있습니다.\r먼저 사원의 휴무/휴가를 생성하세요."),
            QStringLiteral("수정불가"));
        return;
    }
    // The figures are copied before the data set goes into edit, in the order of kKept and with
    // null as 0.0. DoSave uses the copy three times: for the days already used, for the change in
    // each remaining figure and for the condition of its update.
    m_kept.clear();
    for (const char *name : kKept) {
        const data::Field &f = cdsDef->fieldByName(QLatin1String(name));
        m_kept << (f.isNull() ? QStringLiteral("0.0") : f.asDecimal().toString());
    }
    SetInputState(3);
    cdsDef->edit();
    dedWEEK_HOLI->setFocus();
}

// Passes through fixed stages: the boxes are written to their fields, the input is checked, the
// remaining figures are worked out, the closing is asked about again and the row is updated. The
// first failed check ends the save and leads the user to the box concerned.
void TfrmQBI100::DoSave()
{
    // A box that still has the focus may not have passed its text on yet. The checks below read
    // partly the box and partly the field, so both have to agree first.
    for (widgets::DBEdit *e : { dedWEEK_HOLI, dedSAT_HOLI, dedPAY_HOLI, dedACCU_HOLI, dedMONT_HOLI, dedYEAR_HOLI,
             dedT_YEAR_HOLI, dedFIXE_HOLI, dedMENS_HOLI, dedB_YEAR_HOLI })
        e->updateField();
    auto value = [this](const char *name) { return cdsDef->fieldByName(QLatin1String(name)).asDecimal(); };
    // The kept figures carry no names, so the position is looked up in kKept. A name not listed
    // there gives zero without any notice; a figure has to be in kKept before it can be used here.
    auto kept = [this](const char *name) {
        for (int i = 0; i < 25; ++i)
            if (qstrcmp(kKept[i], name) == 0)
                return dec(m_kept.value(i));
        return Decimal();
    };
    // Both rules refuse an empty box and accept zero and decimals. The signed one also accepts a
    // minus, for figures that may be corrected below zero.
    const int plain = NumNotEmpty | NumZeroAllowed | NumDot;
    const int signedNumber = plain | NumMinus;
    const QString week = dedWEEK_HOLI->text().trimmed();
    if (!IsNumber(week, plain))
        return (void)Refuse(dedWEEK_HOLI, QStringLiteral("주휴를 제대로 입력하세요."), QStringLiteral("입력오류"));
    if (!isHalf(dec(week)))
        return (void)Refuse(
            dedWEEK_HOLI, QStringLiteral("주휴를 제대로 입력하세요.") + kHalfDays, QStringLiteral("입력오류"));
    const QString pay = dedPAY_HOLI->text().trimmed();
    if (!IsNumber(pay, plain))
        return (void)Refuse(dedPAY_HOLI, QStringLiteral("유급휴무를 제대로 입력하세요."), QStringLiteral("입력오류"));
    if (!isHalf(dec(pay)))
        return (void)Refuse(
            dedPAY_HOLI, QStringLiteral("유급휴무를 제대로 입력하세요.") + kHalfDays, QStringLiteral("입력오류"));
    if (!IsNumber(dedACCU_HOLI->text().trimmed(), signedNumber))
        return (void)Refuse(dedACCU_HOLI, QStringLiteral("적치휴무를 제대로 입력하세요."), QStringLiteral("입력오류"));
    Decimal prevAccu = value("PREV_R_ACCU_HOLI");
    if (prevAccu < Decimal())
        prevAccu = -prevAccu;
    // With 4 Saturday, 4 weekly and 1 paid day, no accrued day and 2 left from the previous month,
    // 11 days are usable. A use of 11 passes and 11.5 is refused.
    const Decimal usable = value("SAT_HOLI") + value("WEEK_HOLI") + value("PAY_HOLI") + value("ACCU_HOLI") + prevAccu;
    if (value("N_REST_HOLI") > usable)
        return (void)Refuse(dedWEEK_HOLI,
            QStringLiteral("총사용가능휴무(") + usable.toString() + QStringLiteral(")가 사용휴무(")
                + (value("N_REST_HOLI") + value("N_ACCU_HOLI")).toString() + QStringLiteral(") 보다 작습니다.\r")
                + QStringLiteral("주휴/토요휴무/유급휴무/적치휴무를 조정하여 다시 입력하세요."),
            QStringLiteral("입력오류"));
    const bool regular = field("EMP_KIND_CODE") == u"02";
    if (regular) {
        if (!IsNumber(dedMONT_HOLI->text().trimmed(), signedNumber))
            return (void)Refuse(dedMONT_HOLI, QStringLiteral("월차를 제대로 입력하세요."), QStringLiteral("입력오류"));
        if (!IsNumber(dedYEAR_HOLI->text().trimmed(), signedNumber))
            return (void)Refuse(dedYEAR_HOLI, QStringLiteral("년차를 제대로 입력하세요."), QStringLiteral("입력오류"));
        if (!isWhole(value("YEAR_HOLI")))
            return (void)Refuse(
                dedYEAR_HOLI, QStringLiteral("년차를 제대로 입력하세요.") + kWholeDays, QStringLiteral("입력오류"));
        // The days used are the old generated figure less the old remaining one: 15 generated and
        // 12 remaining mean 3 used, so the new figure may be 3 but not 2. The kept values are
        // needed because YEAR_HOLI already holds the new input.
        const Decimal used = kept("YEAR_HOLI") - kept("R_YEAR_HOLI");
        if (used > value("YEAR_HOLI"))
            return (void)Refuse(dedYEAR_HOLI,
                QStringLiteral("년차를 (") + used.toString() + QStringLiteral(") 이상으로 입력하세요."),
                QStringLiteral("입력오류"));
    }
    if (!IsNumber(dedFIXE_HOLI->text().trimmed(), signedNumber))
        return (void)Refuse(dedFIXE_HOLI, QStringLiteral("정기휴가를 제대로 입력하세요."), QStringLiteral("입력오류"));
    if (!isWhole(value("FIXE_HOLI")))
        return (void)Refuse(
            dedFIXE_HOLI, QStringLiteral("정기휴가를 제대로 입력하세요.") + kWholeDays, QStringLiteral("입력오류"));
    // The same lower limit as for annual leave, but for every employee kind: 5 generated with 3
    // remaining means at least 2 must stay.
    const Decimal usedFixe = kept("FIXE_HOLI") - kept("R_FIXE_HOLI");
    if (usedFixe > value("FIXE_HOLI"))
        return (void)Refuse(dedFIXE_HOLI,
            QStringLiteral("정기휴가를 (") + usedFixe.toString() + QStringLiteral(") 이상으로 입력하세요."),
            QStringLiteral("입력오류"));
    if (regular && field("EMP_SEX_TYPE") == u"F") {
        if (!IsNumber(dedMENS_HOLI->text().trimmed(), plain))
            return (void)Refuse(dedMENS_HOLI, QStringLiteral("생휴를 제대로 입력하세요."), QStringLiteral("입력오류"));
        const Decimal mens = value("MENS_HOLI");
        if (mens != Decimal() && mens != Decimal::fromInt64(1))
            return (void)Refuse(dedMENS_HOLI,
                QStringLiteral("생휴를 제대로 입력하세요.\r(생휴는 0.0 또는 1.0 만 입력이 가능합니다)"),
                QStringLiteral("입력오류"));
        // Only 0 and 1 get this far. If a day has been used in the month, 0 is below it, and 1 is
        // what the message asks for.
        if (mens < value("N_MENS_HOLI"))
            return (void)Refuse(
                dedMENS_HOLI, QStringLiteral("생휴를 1.0 으로 입력하세요."), QStringLiteral("입력오류"));
    }
    // The remaining figures move by the change of their generated figures.
    auto set = [this](const char *name, Decimal v) {
        cdsDef->fieldByName(QLatin1String(name)).setValue(QVariant(v.toDouble()));
    };
    // C_ACCU_HOLI is worked out afresh and not moved like the others. It is not written to the
    // table either, since listSQL derives it. As an example of the moved figures, annual leave
    // raised from 15 to 16 with 12 remaining and the given-back days raised from 0 to 2 leaves 12
    // + 1 - 2 = 11.
    const Decimal cAccu = value("SAT_HOLI") + value("WEEK_HOLI") + value("PAY_HOLI") - value("N_REST_HOLI");
    set("C_ACCU_HOLI", cAccu < Decimal() ? Decimal() : cAccu);
    set("R_ACCU_HOLI", value("R_ACCU_HOLI") + (value("ACCU_HOLI") - kept("ACCU_HOLI")));
    set("R_MONT_HOLI", value("R_MONT_HOLI") + (value("MONT_HOLI") - kept("MONT_HOLI")));
    set("R_YEAR_HOLI",
        value("R_YEAR_HOLI") + (value("YEAR_HOLI") - kept("YEAR_HOLI")) - (value("B_YEAR_HOLI") - kept("B_YEAR_HOLI")));
    set("R_FIXE_HOLI", value("R_FIXE_HOLI") + (value("FIXE_HOLI") - kept("FIXE_HOLI")));
    set("TR_YEAR_HOLI", value("TR_YEAR_HOLI") + (value("T_YEAR_HOLI") - kept("T_YEAR_HOLI")));
    // The edit may have stood open for some time, so the closing is asked about once more directly
    // before the write.
    if (!CheckEditable(QStringLiteral("저장")))
        return;

    // One update whose condition holds every kept figure: a row changed since the edit began
    // is left alone.
    const char *const written[]
        = { "WEEK_HOLI", "SAT_HOLI", "PAY_HOLI", "ACCU_HOLI", "MONT_HOLI", "YEAR_HOLI", "T_YEAR_HOLI", "FIXE_HOLI",
              "MENS_HOLI", "R_ACCU_HOLI", "R_MONT_HOLI", "R_YEAR_HOLI", "R_FIXE_HOLI", "B_YEAR_HOLI", "TR_YEAR_HOLI" };
    // The two lists differ on purpose of use: written names the columns that are set, while kKept
    // also holds the used days. A use booked since the edit began therefore stops the save,
    // although this form does not write those columns.
    QString sql = QStringLiteral("UPDATE QB100MS SET ");
    for (const char *name : written)
        sql += QLatin1String(name) + QStringLiteral(" = :p") + QLatin1String(name) + QStringLiteral(", ");
    sql += QStringLiteral("U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE WORK_MONT = :pWORK_MONT AND "
                          "EMP_NO = :pEMP_NO");
    // Taking null as 0 matches the way DoEdit keeps it; without that, a row with a null figure
    // would never meet the condition. The cast makes the comparison numeric, so 1 and 1.0 count as
    // equal.
    for (const char *name : kKept)
        sql += QStringLiteral(" AND COALESCE(") + QLatin1String(name) + QStringLiteral(", 0) = CAST(:pOLD_")
            + QLatin1String(name) + QStringLiteral(" AS NUMERIC)");
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, sql);
    for (const char *name : written)
        q.bind(QStringLiteral("p") + QLatin1String(name), value(name).rounded(1));
    // The index ties each kept figure to its name in kKept, so DoEdit must have filled m_kept for
    // this very row.
    for (int i = 0; i < 25; ++i)
        q.bind(QStringLiteral("pOLD_") + QLatin1String(kKept[i]), dec(m_kept[i]));
    q.bind(QStringLiteral("pWORK_MONT"), month()).bind(QStringLiteral("pEMP_NO"), field("EMP_NO"));
    forms::bindAudit(q);
    q.exec();
    // No row matched: either it has been deleted or one of its kept figures is now different.
    // Nothing is overwritten, and the user is asked to search again.
    if (q.rowsAffected() == 0) {
        db.rollback();
        Refuse(nullptr,
            QStringLiteral("사원번호 : [") + field("EMP_NO") + QStringLiteral("] ") + field("EMP_K_NAME")
                + QStringLiteral("\r\r작업도중 해당 사원의 휴무/휴가 자료에 변동 사항이 발생하였습니다.\r(재 조회후 "
                                 "다시 작업 하시기 바랍니다)"),
            QStringLiteral("저장불가"));
        return;
    }
    // The data set is posted after the update has found its row, so the list does not take over
    // figures that the table did not accept.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// Gives the messages about one employee a first line with number and name. For the whole month it
// is empty, so the callers can put it in front in either case.
QString TfrmQBI100::prefix(bool oneEmployee) const
{
    return oneEmployee ? QStringLiteral("사원번호 : [") + field("EMP_NO") + QStringLiteral("] ") + field("EMP_K_NAME")
            + QStringLiteral("\r\r")
                       : QString();
}

// The rows of the month that a generation or deletion works on: the one employee's own (his number
// exactly, not every number it begins), or every row when no number is given.
QString TfrmQBI100::scopePattern(const QString &empNo)
{
    // An escaped number works together with the clause db::kLikeEscape, which has to follow the
    // LIKE in each statement using it. An empty number means the whole month, so a caller that
    // wants one employee has to make sure the number is filled, above all before a deletion.
    return empNo.isEmpty() ? QStringLiteral("%") : db::likeEscaped(empNo);
}

// The condition is appended to the statement as SQL text, so it has to begin with AND. Here it
// comes from fixed literals; values belong in bound parameters.
bool TfrmQBI100::scopeHasRows(const QString &empNo, const QString &condition)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB100MS WHERE WORK_MONT = :pWORK_MONT AND EMP_NO LIKE :pEMP_NO ")
            + QLatin1String(db::kLikeEscape) + condition);
    q.bind(QStringLiteral("pWORK_MONT"), month()).bind(QStringLiteral("pEMP_NO"), scopePattern(empNo)).exec();
    return q.next() && q.int64(0) > 0;
}

// The form returns to state 1 before anything else, because generation has no entry phase: the
// figures come from the procedure and are copied into the row already shown.
void TfrmQBI100::DoAdd()
{
    Mode = 1;
    SetInputState(1);
    if (field("REG_YN") == u"Y") {
        Refuse(nullptr, QStringLiteral("이미 사원의 휴무/휴가 자료가 생성 되어 있습니다."), QStringLiteral("생성불가"));
        return;
    }
    generate(true);
}

void TfrmQBI100::DoDelete()
{
    rgrDef->setFocus();
    if (field("REG_YN") != u"Y") {
        Refuse(nullptr, QStringLiteral("휴무/휴가 자료가 미생성 되어 있습니다."), QStringLiteral("삭제불가"));
        return;
    }
    remove(true);
}

// This covers the whole month for every department and kind, not just the list on the screen.
void TfrmQBI100::bbtCreateDataClick()
{
    generate(false);
}

void TfrmQBI100::bbtDeleteDataClick()
{
    remove(false);
}

void TfrmQBI100::generate(bool oneEmployee)
{
    if (!CheckEditable(QStringLiteral("생성")))
        return;
    const QString refused = QStringLiteral("생성불가");
    const QString prevText = FormatYMD(WorkVar.PrevMonth, QStringLiteral("-"), QString(), false);
    // A closed previous month must have leave rows, because the new month follows on from them. If
    // it is not closed, the branch below finds out whether this can be the first month in use.
    if (IsWorkClosed(WorkVar.PrevMonth, 0)) {
        db::Query q(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QB100MS WHERE WORK_MONT = :pWORK_MONT"));
        q.bind(QStringLiteral("pWORK_MONT"), WorkVar.PrevMonth).exec();
        if (!q.next() || q.int64(0) == 0)
            return (void)Refuse(nullptr,
                QStringLiteral("[") + prevText + QStringLiteral("] 전월 휴무/휴가 자료가 생성되지 않았습니다.\r")
                    + QStringLiteral("(전월 휴무/휴가 자료를 먼저 생성하시기 바랍니다)"),
                refused);
    } else {
        // Attendance in the previous period shows that the month was worked with, so it has to be
        // closed before this one can be generated.
        db::Query inPrev(
            dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE >= :pFROM AND WORK_DATE <= :pTO"));
        inPrev.bind(QStringLiteral("pFROM"), WorkVar.PrevFromDate)
            .bind(QStringLiteral("pTO"), WorkVar.PrevToDate)
            .exec();
        if (inPrev.next() && inPrev.int64(0) > 0)
            return (void)Refuse(nullptr,
                QStringLiteral("[") + prevText + QStringLiteral("] 전월 월근태가 마감되지 않았습니다.\r")
                    + QStringLiteral("(전월 월근태를 먼저 마감하시기 바랍니다)"),
                refused);
        // Reached when the previous period itself has no attendance. If there is still older
        // attendance, a gap lies between and generation is refused. With none at all, the month
        // counts as the first one and needs no predecessor.
        db::Query before(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE WORK_DATE < :pFROM"));
        before.bind(QStringLiteral("pFROM"), WorkVar.PrevFromDate).exec();
        if (before.next() && before.int64(0) > 0)
            return (void)Refuse(nullptr,
                QStringLiteral("[") + monthText() + QStringLiteral("] 당월 휴무/휴가 자료는 생성 할수 없습니다."),
                refused);
    }
    const QString empNo = oneEmployee ? field("EMP_NO") : QString();
    const QString head = prefix(oneEmployee) + QStringLiteral("[") + monthText() + QStringLiteral("] ");
    // The table is asked here and not the list, so a row generated elsewhere since the search is
    // noticed. With no rows the user confirms a plain generation. If rows exist, one employee is
    // refused, while for the whole month the user may go on with those still lacking figures.
    if (!scopeHasRows(empNo)) {
        if (MsgBox(head + QStringLiteral("휴무/휴가 자료를 생성하시겠습니까?\r")
                    + (oneEmployee ? QString() : QStringLiteral("(사원구분에 상관없이 전체 생성 됩니다)")),
                QStringLiteral("자료생성"), MsgQuestion)
            != MsgYes)
            return;
    } else if (oneEmployee) {
        return (void)Refuse(nullptr, head + QStringLiteral("휴무/휴가가 이미 생성되어 있습니다."), refused);
    } else if (MsgBox(head
                       + QStringLiteral("휴무/휴가가 이미 생성되어 있습니다.\r\r미 생성된 사원의 휴무/휴가 자료만 "
                                        "생성하시겠습니까?\r")
                       + QStringLiteral("(미 생성자의 사원구분에 상관없이 전체 생성 됩니다)"),
                   QStringLiteral("자료생성"), MsgQuestion)
        != MsgYes) {
        return;
    }
    {
        // The wait window lives in the optional, so it appears for the whole month and is left out
        // for one employee. It closes at the end of this block, before the list is reloaded and
        // the final message opens.
        std::optional<widgets::WaitWindowGuard> wait;
        if (!oneEmployee)
            wait.emplace(QStringLiteral("[") + monthText() + QStringLiteral("] 휴무/휴가 자료 생성중 입니다."));
        // SaveOk becomes 1 after the commit. If the procedure or the commit ends in an exception,
        // it stays 0.
        SaveOk = 0;
        db::Connection &db = dbsDB();
        db.beginIfNone();
        db::StoredProc proc(db, QStringLiteral("PR_QBI100_01"));
        proc.setParam(QStringLiteral("pWORK_MONT"), month());
        // An empty number stands for the whole month here too, the same convention as in
        // scopePattern.
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pDEL_YN"), "N");
        proc.setParam(QStringLiteral("pRE_CALC_YN"), "N");
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
        // The new row is read back within the same transaction, before the commit, and copied into
        // the current row, so the list keeps its position and need not be opened again. REG_YN is
        // tested because the procedure may have made no row; the list is then left as it is.
        if (oneEmployee) {
            db::Query q(db, listSQL(db.engine(), ListKind::OneEmployee, WorkVar, EmpKindAll, empNo));
            bindList(q, WorkVar, false);
            q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
            if (q.next() && q.value(QStringLiteral("REG_YN")).toString() == u"Y") {
                cdsDef->edit();
                cdsDef->fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("Y"));
                cdsDef->fieldByName(QStringLiteral("WORK_MONT")).setAsString(month());
                for (const char *name : kRowFigures)
                    cdsDef->fieldByName(QLatin1String(name)).setValue(q.value(QLatin1String(name)));
                cdsDef->post();
            }
        }
        db.commit();
        SaveOk = 1;
    }
    // For one employee it is enough to set the state again: REG_YN has changed, so the right to
    // generate gives way to those to edit and delete. The whole month affects other rows too and
    // needs a new search.
    if (oneEmployee)
        SetInputState(1);
    else
        reload();
    MsgBox(head + QStringLiteral("휴무/휴가 자료 생성이 완료 되었습니다."), QStringLiteral("생성완료"), MsgInformation);
}

void TfrmQBI100::remove(bool oneEmployee)
{
    if (!CheckEditable(QStringLiteral("삭제")))
        return;
    const QString refused = QStringLiteral("삭제불가");
    // generate requires the leave rows of a closed month before it builds the next one, so this
    // month's rows have to stay once the following month is closed.
    if (IsWorkClosed(WorkVar.NextMonth, 0))
        return (void)Refuse(nullptr,
            QStringLiteral("[") + FormatYMD(WorkVar.NextMonth, QStringLiteral("-"), QString(), false)
                + QStringLiteral("] 다음월의 월근태가 마감되었으므로, 휴무/휴가 자료를 삭제 할수 없습니다."),
            refused);
    const QString empNo = oneEmployee ? field("EMP_NO") : QString();
    const QString head = prefix(oneEmployee) + QStringLiteral("[") + monthText() + QStringLiteral("] ");
    if (!scopeHasRows(empNo))
        return (void)Refuse(
            nullptr, head + QStringLiteral("휴무/휴가 자료가 존재하지 않습니다."), QStringLiteral("자료없음"));
    // Rows whose rest days or first-year leave the pay run has paid stay: generated again, they
    // would be paid a second time.
    if (scopeHasRows(empNo, QStringLiteral(" AND (COALESCE(P_ACCU_HOLI, 0) > 0 OR COALESCE(P_MONT_HOLI, 0) > 0)")))
        return (void)Refuse(
            nullptr, head + QStringLiteral("급여에 지급된 휴무/휴가 자료가 있으므로, 삭제 할수 없습니다."), refused);
    // Used days do not prevent the deletion. They add a sentence to the question, saying that the
    // figures have to be generated again afterwards.
    const bool used = scopeHasRows(empNo,
        QStringLiteral(" AND COALESCE(N_REST_HOLI, 0) + COALESCE(N_ACCU_HOLI, 0) + COALESCE(N_MONT_HOLI, 0) + "
                       "COALESCE(N_YEAR_HOLI, 0) + COALESCE(N_FIXE_HOLI, 0) + COALESCE(N_MENS_HOLI, 0) > 0"));
    if (MsgBox(head + QStringLiteral("휴무/휴가 자료를 삭제하시겠습니까?\r")
                + (used ? QStringLiteral(
                       "(휴무/휴가 사용이 발생되었으므로, 삭제후 다시 휴무/휴가 자료를 생성 하셔야 합니다.)\r")
                        : QString())
                + (oneEmployee ? QString() : QStringLiteral("(사원구분에 상관없이 전체 삭제 됩니다)")),
            QStringLiteral("자료삭제"), MsgQuestion)
        != MsgYes)
        return;
    SaveOk = 0;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The same month and pattern as in the checks above are used, so the rows deleted are those
    // the questions and refusals were about.
    db::Query q(db,
        QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = :pWORK_MONT AND EMP_NO LIKE :pEMP_NO ")
            + QLatin1String(db::kLikeEscape));
    q.bind(QStringLiteral("pWORK_MONT"), month()).bind(QStringLiteral("pEMP_NO"), scopePattern(empNo)).exec();
    db.commit();
    SaveOk = 1;
    // The list is built from the employees and not from QB100MS, so the employee stays in it. The
    // row is turned into one without figures, which opens the right to generate again.
    if (oneEmployee) {
        cdsDef->edit();
        cdsDef->fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("N"));
        for (const char *name : kRowFigures)
            cdsDef->fieldByName(QLatin1String(name)).clear();
        cdsDef->post();
        SetInputState(1);
    } else {
        reload();
    }
    MsgBox(head + QStringLiteral("휴무/휴가 자료 삭제가 완료 되었습니다."), QStringLiteral("삭제완료"), MsgInformation);
}

// Exports either the employee list as shown or, with the check box ticked, all departments. The
// subtitle names the month and kind in both cases, for example 2024-03 / 전체, and the department
// for the shown list.
void TfrmQBI100::DoExcel()
{
    const QString kind = rbtSearchEMP_KIND_CODE_02->isChecked() ? rbtSearchEMP_KIND_CODE_02->text()
        : rbtSearchEMP_KIND_CODE_03->isChecked()                ? rbtSearchEMP_KIND_CODE_03->text()
                                                                : rbtSearchEMP_KIND_CODE_All->text();
    QString subtitle = medSearchWORK_MONT->editText() + QStringLiteral(" / ") + kind;
    if (chkExcelAllData->isChecked()) {
        // Every employee's ordinary wage goes out with it: the HR right is checked when pressed,
        // not only by the check box that a state change left ticked.
        if (!departmentsListed()) {
            Refuse(chkExcelAllData, QStringLiteral("전체 자료는 인사 권한이 있어야 내려받을 수 있습니다."),
                QStringLiteral("권한없음"));
            return;
        }
        // The regular pay run of the month once it has results, else the previous month's.
        db::Query run(
            dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_RCAL_YN = 'N'"));
        run.bind(QStringLiteral("pPAY_YM"), WorkVar.Month).exec();
        const QString payMonth = run.next() && run.int64(0) > 0 ? WorkVar.Month : WorkVar.PrevMonth;
        const int kinds = EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
        // The kind and the typed number still narrow this export; the chosen department does not.
        // The rows go into a data set of their own, so the list on the screen and its position
        // stay untouched.
        db::Query q(
            dbsDB(), listSQL(dbsDB().engine(), ListKind::Everyone, WorkVar, kinds, edtSearchEMP_NO->text().trimmed()));
        bindList(q, WorkVar, true);
        q.bind(QStringLiteral("pPAY_YM"), payMonth).exec();
        cdsExcel->open(q);
        for (const QString &name : cdsExcel->fieldNames())
            if (name.endsWith(QLatin1String("_HOLI")) || name == u"REPL_CNT" || name.startsWith(QLatin1String("CRE_")))
                cdsExcel->fieldByName(name).setDisplayFormat(QStringLiteral("#0.0"));
        ExportDataSetToExcel(rgrExcel, subtitle);
        return;
    }
    if (cdsDept->isActive() && !cdsDept->isEmpty())
        subtitle += QStringLiteral(" / ") + cdsDept->fieldByName(QStringLiteral("DEPT_NAME")).asString();
    ExportDataSetToExcel(rgrDef, subtitle);
}

void TfrmQBI100::BitBtn2Click()
{
    // The viewer has no parent, so nothing else would free it: WA_DeleteOnClose does so when the
    // user closes it. It therefore has to be created on the heap.
    auto *viewer = new TfrmQBP290();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->ReportKind = QStringLiteral("1");
    const QString dept = cdsDept->isActive() && !cdsDept->isEmpty()
        ? cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString()
        : QString();
    // The values are told apart by their order: an empty first one, the deadline with its
    // separators, the closing month without, and the department code. One without a value still
    // keeps its pair of brackets, so the later ones do not move up.
    viewer->ReportParams = QStringLiteral("/rp [") + QString() + QStringLiteral("]") + QStringLiteral(" [")
        + medSt_date->text() + QStringLiteral("]") + QStringLiteral("[") + medWork_YM->text() + QStringLiteral("]")
        + QStringLiteral("[") + dept + QStringLiteral("]");
    viewer->OpenReport();
    viewer->show();
}

void TfrmQBI100::chkAllViewClick()
{
    // Only the department list is hidden, to leave the employee list more width. The chosen
    // department stays in force and nothing is loaded again.
    rgrDept->setVisible(!chkAllView->isChecked());
}

void TfrmQBI100::rgrDefColumnTitleClick(int column)
{
    // A position outside the columns gives an empty field name, which is ignored below. A chosen
    // sorting lasts until loadEmployees opens the list again.
    const QString name = rgrDef->columns().value(column).field;
    if (cdsDef->isActive() && !name.isEmpty())
        cdsDef->setIndexFieldNames(name);
}
