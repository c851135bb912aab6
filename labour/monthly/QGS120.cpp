/*
 * Shows a month's attendance by department, on one page as a grid of days and on the other as
 * counts per labourer with his single days below. DoSearch sets the period, builds the day columns
 * and fills the departments; cdsDeptAfterScroll then loads just the page in view. The department
 * last read is kept per page in m_dayDept and m_sumDept, so the same list is not read twice.
 * WorkVar holds the period for the queries, and the report and check buttons first set it back to
 * the month searched. Exports for all departments go through hidden grids.
 */
#include "labour/monthly/QGS120.h"

#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/HolidayBalance.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/binding/Binding.h"
#include "framework/forms/DailyLists.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "labour/attendance/LabourLists.h"
#include "labour/monthly/MonthlyShared.h"
#include "labour/monthly/QGP125.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "workforce/MonthGridColumns.h"
#include "workforce/StatusSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using insa::labour::monthly::hrUser;
using insa::labour::monthly::kDayPrefix;
namespace holidays = procs::labour::holidays;

namespace {

// SQL that turns a kind code into its name. The day grids take the first two characters of it, the
// list of single days the whole name.
QString kindName(const QString &expr)
{
    return procs::labour::workKindNameSql(expr, procs::labour::KindView::Overview);
}

// The columns of the summary; the all-departments export shows the class '05' days too.
QVector<widgets::GridColumn> summaryColumns(bool monthHoliShown)
{
    // The shown summary and the all-departments export share these columns, so a change here
    // reaches both. The field names have to be those that the balance query gives in either scope.
    QVector<widgets::GridColumn> c { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 75 },
        { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("WORK_KIND_0"), QStringLiteral("출근"), 40 },
        { QStringLiteral("WORK_KIND_1"), QStringLiteral("휴무"), 40 },
        { QStringLiteral("WORK_KIND_2"), QStringLiteral("유급"), 40 },
        { QStringLiteral("WORK_KIND_3"), QStringLiteral("무급"), 40 },
        { QStringLiteral("WORK_KIND_4"), QStringLiteral("반일"), 40 },
        { QStringLiteral("TOT_CNT"), QStringLiteral("월근무일수"), 60 },
        { QStringLiteral("TOT_HOLI"), QStringLiteral("당월발생 휴무"), 60 },
        { QStringLiteral("TOT_PAY_DAY"), QStringLiteral("총근무일   (누적)"), 60 },
        { QStringLiteral("TOT_PAY_HOLI"), QStringLiteral("총유급휴무"), 60 },
        { QStringLiteral("PUBLIC_HOLI_DAY"), QStringLiteral("공휴일"), 50 },
        { QStringLiteral("TOT_USE_HOLI"), QStringLiteral("근무기간 총사용휴무"), 70 },
        { QStringLiteral("ACCU_PAY_HOLI"), QStringLiteral("급여차감휴무"), 60 },
        { QStringLiteral("TOT_R_HOLI"), QStringLiteral("잔여휴무"), 50 },
        { QStringLiteral("PAY_HOLI"), QStringLiteral("급여적용 휴무"), 60 } };
    // Added in both cases and only hidden on the shown page, so the order of the columns is the
    // same in both grids.
    widgets::GridColumn month(QStringLiteral("MONTH_HOLI"), QStringLiteral("  월차    (도우미)"), 60);
    month.visible = monthHoliShown;
    c << month;
    return c;
}

} // namespace

TfrmQGS120::TfrmQGS120(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS120"));
    setWindowTitle(QStringLiteral("노무자월별근태현황"));
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    chkAllView = attendance::AddStripCheck(this, "chkAllView", "전체보기");
    chkAllWork = attendance::AddStripCheck(this, "chkAllWork", "전체근태");

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(220);
    pgcWork = new QTabWidget(lists.container());
    pgcWork->setObjectName(QStringLiteral("pgcWork"));
    lists.layout()->addWidget(pgcWork, 1);
    // The pages were added with a stretch of 1; the row's own closing stretch would otherwise
    // compete with them for the width.
    labour::monthly::dropTrailingStretch(lists.layout());
    tshDayWork = attendance::AddStatusPage(pgcWork, "tshDayWork", "일별근태");
    tshSumWork = attendance::AddStatusPage(pgcWork, "tshSumWork", "집계근태");
    Builder day(tshDayWork, tshDayWork->contentLayout());
    cdsDayWork = Builder::dataSet(this, QStringLiteral("cdsDayWork"));
    rgrDayWork = day.grid(QStringLiteral("rgrDayWork"), cdsDayWork,
        { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 } });
    // The number and the name stay in place while the days scroll sideways. The same 2 goes to
    // setDayColumns and dayCellStyle as the count of columns before the first day, so a further
    // leading column has to change all three.
    rgrDayWork->setFixedColumns(2);
    Builder sum(tshSumWork, tshSumWork->contentLayout());
    cdsSumWork = Builder::dataSet(this, QStringLiteral("cdsSumWork"));
    rgrSumWork = sum.grid(QStringLiteral("rgrSumWork"), cdsSumWork, summaryColumns(false));
    cdsSumWorkList = Builder::dataSet(this, QStringLiteral("cdsSumWorkList"));
    // The lists of the pages stay when browsing ends; the page shown gives the count, empty or not.
    AddList(cdsDayWork, AtBrowseEnd::Keep);
    AddList(cdsSumWork, AtBrowseEnd::Keep);
    CloseEmptyList = false;
    rgrSumWorkList = sum.grid(QStringLiteral("rgrSumWorkList"), cdsSumWorkList,
        { { QStringLiteral("LAB_DATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 40 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("OT_TIME"), QStringLiteral("연장근무"), 60 },
            { QStringLiteral("NI_TIME"), QStringLiteral("심야근무"), 60 },
            { QStringLiteral("INPUT_DATE"), QStringLiteral("입력일시"), 120 },
            { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력자"), 70 } });

    // The hidden grids of the exports.
    cdsExcel1 = Builder::dataSet(this, QStringLiteral("cdsExcel1"));
    // This grid has three columns before the days, one more than the shown grid, which is why
    // BuildDayColumns passes 3 for it.
    rgrExcel1 = disp.grid(QStringLiteral("rgrExcel1"), cdsExcel1,
        { { QStringLiteral("AFF_NAME"), QStringLiteral("부서"), 100 },
            { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 } });
    rgrExcel1->hide();
    cdsExcel2 = Builder::dataSet(this, QStringLiteral("cdsExcel2"));
    QVector<widgets::GridColumn> all { { QStringLiteral("AFF_NAME"), QStringLiteral("부서"), 100 },
        { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서"), 100 } };
    all += summaryColumns(true);
    // Index 2 is LAB_NO, because two department columns stand before those of summaryColumns.
    // Another column in front would move the title to the wrong place.
    all[2].title = QStringLiteral("사원번호");
    rgrExcel2 = disp.grid(QStringLiteral("rgrExcel2"), cdsExcel2, all);
    rgrExcel2->hide();
    cdsWeek = Builder::dataSet(this, QStringLiteral("cdsWeek"));
    rgrWEEK = disp.grid(QStringLiteral("rgrWEEK"), cdsWeek,
        { { QStringLiteral("NUM"), QStringLiteral("순번"), 40 },
            { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 75 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 100 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 100 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("WEEK_6"), QStringLiteral("주6일근무일수"), 80, QStringLiteral("#0.0") },
            { QStringLiteral("DAY_COST"), QStringLiteral("일당"), 80, QStringLiteral("#,##0") } });
    rgrWEEK->hide();

    // The list of days awaiting the personnel approval.
    panResult = disp.panel(QStringLiteral("panResult"), widgets::Panel::Bevel::Raised);
    Builder result(panResult, new QVBoxLayout(panResult));
    cdsNon = Builder::dataSet(this, QStringLiteral("cdsNon"));
    rgrNon = result.grid(QStringLiteral("rgrNon"), cdsNon,
        { { QStringLiteral("LAB_DATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 75 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("WORK_AREA_NAME"), QStringLiteral("인사부서"), 100 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("회계부서"), 100 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 60 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장결재"), 60 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사결재"), 60 } });
    bbt_Cal_Cancel = result.button(QStringLiteral("bbt_Cal_Cancel"), QStringLiteral("취소(F8)"));
    panResult->hide();
    for (widgets::Grid *g : { rgrDept, rgrDayWork, rgrSumWork, rgrSumWorkList, rgrNon })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    HideRecordTools(this);
    grpExcelKind = new QGroupBox(QStringLiteral("Excel구분"), panButtons);
    grpExcelKind->setObjectName(QStringLiteral("grpExcelKind"));
    auto *excelKinds = new QHBoxLayout(grpExcelKind);
    excelKinds->setContentsMargins(4, 0, 4, 0);
    // Each tuple holds the address of a member, so the loop fills rbtExcelKindSum and
    // rbtExcelKindList themselves. Both buttons get the group box as parent, which makes them one
    // exclusive choice in Qt.
    for (auto [button, name, caption] : { std::tuple { &rbtExcelKindSum, "rbtExcelKindSum", "집계" },
             std::tuple { &rbtExcelKindList, "rbtExcelKindList", "내역" } }) {
        *button = new QRadioButton(QString::fromUtf8(caption), grpExcelKind);
        (*button)->setObjectName(QLatin1String(name));
        excelKinds->addWidget(*button);
    }
    panButtons->contentLayout()->insertWidget(1, grpExcelKind);
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("근무결과표"));
    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("근무결과표_ALL"));
    BitBtn4 = addBarButton(QStringLiteral("BitBtn4"), QStringLiteral("미결재확인"));
    bbtWeek6 = addBarButton(QStringLiteral("bbtWeek6"), QStringLiteral("주6일 근무현황"));

    auto on = [this](QAbstractButton *b, void (TfrmQGS120::*f)()) {
        connect(b, &QAbstractButton::clicked, this, widgets::handler(this, f));
    };
    on(BitBtn2, &TfrmQGS120::BitBtn2Click);
    on(Button1, &TfrmQGS120::Button1Click);
    on(BitBtn4, &TfrmQGS120::BitBtn4Click);
    on(bbtWeek6, &TfrmQGS120::bbtWeek6Click);
    on(bbt_Cal_Cancel, &TfrmQGS120::bbt_Cal_CancelClick);
    // toggled also fires when code sets the box, so the department list follows it in both cases;
    // chkAllWork below uses clicked and reacts to the user alone.
    connect(chkAllView, &QCheckBox::toggled, this, [this](bool checked) { rgrDept->setVisible(!checked); });
    // The box changes the filter of the queries on both pages, so both remembered departments are
    // forgotten. Otherwise cdsDeptAfterScroll would take the lists as current and not read them
    // again. The page out of view is read when it is next shown.
    connect(chkAllWork, &QCheckBox::clicked, this, widgets::handler(this, [this] {
        m_dayDept.clear();
        m_sumDept.clear();
        if (cdsDept->isActive() && !cdsDept->isEmpty())
            cdsDeptAfterScroll(cdsDept);
    }));
    // Connected only after the pages and lists exist: a QTabWidget signals currentChanged when its
    // first page is added, and the handler reads the datasets.
    connect(pgcWork, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQGS120::pgcWorkChange));
}

void TfrmQGS120::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    // The department list and the summary share one handler, which tells them apart by the sender.
    AfterScroll(cdsDept) = [this](QObject *sender) { cdsDeptAfterScroll(sender); };
    AfterScroll(cdsSumWork) = [this](QObject *sender) { cdsDeptAfterScroll(sender); };
    // The handler reads m_dayColumns each time a cell is drawn, so BuildDayColumns can replace the
    // columns without setting it again.
    rgrDayWork->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        attendance::dayCellStyle(m_dayColumns, 2, column, style);
    });
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    // Taken once when the form opens; both balance queries are bound with it.
    Today = GetToday(true);
    // The month has to be in the box before BuildDayColumns, which works out the period from its
    // text.
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    pgcWork->setCurrentWidget(tshDayWork);
    chkAllView->setChecked(false);
    BuildDayColumns();
    rbtExcelKindSum->setChecked(true);
    RefreshPageState();
}

// Gives 3 for the summary page and 2 otherwise, so the page of days is also the answer when no
// page is current.
int TfrmQGS120::ActivePageKind() const
{
    return pgcWork->currentWidget() == tshSumWork ? 3 : 2;
}

// Works out the period from the month box and gives the shown grid and the export grid their day
// columns. It has to run before openDayWork and openExcel1: they select their day fields from
// m_grid under the same prefix, and the columns find the values by those field names.
void TfrmQGS120::BuildDayColumns()
{
    InitWorkVar(WorkVar, medSearchWORK_MONT->text(), this);
    m_grid = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    m_dayColumns = m_grid.columns(kDayPrefix);
    attendance::setDayColumns(*rgrDayWork, 2, m_dayColumns);
    attendance::setDayColumns(*rgrExcel1, 3, m_dayColumns);
}

// Tells whether the page in view can be exported; nothing can be before a search or in Mode 0. The
// summary needs rows and a user of the personnel department, whatever withRows says. The page of
// days only has to be open, unless withRows asks for rows too.
bool TfrmQGS120::pageExportable(bool withRows) const
{
    if (m_searchedMonth.isEmpty() || Mode == 0)
        return false;
    if (ActivePageKind() == 3)
        return hrUser() && cdsSumWork->isActive() && !cdsSumWork->isEmpty();
    return cdsDayWork->isActive() && (!withRows || !cdsDayWork->isEmpty());
}

void TfrmQGS120::ListStateSet()
{
    // DoExcel asks for this choice on the summary page alone, so it is hidden on the other.
    grpExcelKind->setVisible(ActivePageKind() == 3);
    grpExcel->setVisible(true);
    // Asked without rows, so an open but empty page of days still allows the export;
    // RefreshPageState asks with rows for the all-data box.
    AllowExcel = pageExportable(false) ? 1 : 0;
}

// Brings the count, the buttons and the all-data box in line with the page in view. It is called
// after a search and after a change of page or department, as each of these can alter the answer
// of pageExportable.
void TfrmQGS120::RefreshPageState()
{
    SetCountedList(ActivePageKind() == 3 ? cdsSumWork : cdsDayWork);
    RefreshListState();
    const bool allData = pageExportable(true);
    // The box is cleared as well as disabled, so an old tick does not come back when it is enabled
    // again.
    chkExcelAllData->setEnabled(allData);
    if (!allData)
        chkExcelAllData->setChecked(false);
}

QString TfrmQGS120::dept(const char *field) const
{
    return labour::currentText(cdsDept, field);
}

// Extra condition that leaves out kind '0' unless chkAllWork is ticked. The COALESCE keeps days
// without a kind: NULL <> '0' is not true in SQL and would drop them. It starts with AND, so it
// has to follow another condition.
QString TfrmQGS120::kindFilter(const QString &alias) const
{
    return chkAllWork->isChecked() ? QString() : QStringLiteral(" AND COALESCE(%1.WORK_KIND, '') <> '0'").arg(alias);
}

void TfrmQGS120::DoSearch()
{
    // A wrong month ends the search before anything is cleared, so the earlier lists, the period
    // and m_searchedMonth stay as they were.
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    // A new month often begins with the same first department. Without this its code would equal
    // the remembered one, and the lists of the old month would stay.
    m_dayDept.clear();
    m_sumDept.clear();
    BuildDayColumns();
    // Kept apart from the month box, which the user can change without searching.
    m_searchedMonth = WorkVar.Month;
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // LABS holds one row per labourer whose contract touches the period, with his department on
    // its last day, and LAB_CNT counts those rows per department. The contract has to start by the
    // period's end and must not end before its start: for 2024-05-01 to 2024-05-31 an end of
    // 2024-05-01 still counts, one of 2024-04-30 does not. Departments of type '0' and '1' are not
    // listed.
    qryQuery->prepare(QStringLiteral(
        "WITH LABS AS (SELECT %1 AS DEPT FROM QG010MS L WHERE COALESCE(L.LAB_BGN_DATE, '') <> '' AND L.LAB_BGN_DATE <= "
        ":pTO_DATE "
        "AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE)) "
        "SELECT A.SORT_ORD, A.DEPT_CODE AS AFF_CODE, A.DEPT_NAME AS AFF_NAME, A.R_NAME, "
        "(SELECT T.AFF_DEPT_NAME FROM QA160MS T WHERE T.AFF_DEPT_CODE = SUBSTR(A.R_CODE, 13, 4)) AS TEAM_NAME, "
        "(SELECT COUNT(*) FROM LABS X WHERE X.DEPT = A.DEPT_CODE) AS LAB_CNT FROM %2 A "
        "WHERE A.DEPT_TYPE NOT IN ('0', '1')%3 ORDER BY A.SORT_ORD, A.DEPT_CODE")
                          .arg(labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE")),
                              DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
                              rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights));
    qryQuery->bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    cdsExcel1->close();
    cdsExcel2->close();
    labour::fillList(cdsDept, *qryQuery);
    // An empty list goes through the same handler, which closes the page lists and forgets the
    // remembered departments; only then is it closed itself.
    if (cdsDept->isEmpty()) {
        cdsDeptAfterScroll(cdsDept);
        cdsDept->close();
    } else {
        cdsDept->first();
        // Loads the first department even if first() raises no scroll event. If it did raise one,
        // the code is already remembered and this call reads nothing again.
        cdsDeptAfterScroll(cdsDept);
    }
    RefreshPageState();
}

// The list of the new page is read only if its remembered department is no longer the current one,
// so going back and forth between the pages costs no query.
void TfrmQGS120::pgcWorkChange()
{
    RefreshPageState();
    if (cdsDept->isActive() && !cdsDept->isEmpty())
        cdsDeptAfterScroll(cdsDept);
}

void TfrmQGS120::cdsDeptAfterScroll(QObject *sender)
{
    // A move in the summary reads the single days of the labourer now current. During an export
    // this is left out, since stepping through the rows would start a query for each.
    if (sender == cdsSumWork) {
        if (!m_exporting)
            openSumWorkList();
        return;
    }
    if (sender != cdsDept)
        return;
    const bool listed = cdsDept->isActive() && !cdsDept->isEmpty();
    if (!listed) {
        // Without a department nothing on the pages has an owner, so the lists close and both
        // remembered codes go.
        for (data::DataSet *d : { cdsDayWork, cdsSumWork, cdsSumWorkList })
            d->close();
        m_dayDept.clear();
        m_sumDept.clear();
        RefreshPageState();
        return;
    }
    const QString code = dept("AFF_CODE");
    // With both pages read for '1000' and a move to '2000' on the page of days, m_dayDept becomes
    // '2000' while m_sumDept stays '1000'. The summary is therefore read for '2000' only when its
    // page is next shown.
    if (ActivePageKind() == 2 && code != m_dayDept) {
        m_dayDept = code;
        openDayWork();
    } else if (ActivePageKind() == 3 && code != m_sumDept) {
        m_sumDept = code;
        openSumWork();
    }
    RefreshPageState();
}

// Every labourer of the department under contract in the period, his kinds by day up to his end.
void TfrmQGS120::openDayWork()
{
    const QString kind2 = QStringLiteral("SUBSTR(%1, 1, 2)").arg(kindName(QStringLiteral("R.WORK_KIND")));
    // One row per labourer: the join brings his days, m_grid.select gives each its own field and
    // GROUP BY folds them together. The conditions on the days stand in the join and not in WHERE,
    // so a labourer without a matching day is still listed with empty cells. With an end of
    // 2024-05-10 in a period up to 2024-05-31, his kinds show up to the 10th.
    const QString sql = QStringLiteral(
        "SELECT L.LAB_NO, L.LAB_K_NAME%1 FROM QG010MS L LEFT JOIN QG100MS R ON R.LAB_NO = L.LAB_NO "
        "AND R.LAB_DATE >= :pFROM_DATE AND R.LAB_DATE <= :pTO_DATE "
        "AND R.LAB_DATE <= COALESCE(NULLIF(L.LAB_END_DATE, ''), :pTO_DATE)%2 "
        "WHERE %3 = :pDEPT_CODE AND COALESCE(L.LAB_BGN_DATE, '') <> '' AND L.LAB_BGN_DATE <= :pTO_DATE "
        "AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE) "
        "GROUP BY L.LAB_NO, L.LAB_K_NAME ORDER BY L.LAB_K_NAME, L.LAB_NO")
                            .arg(m_grid.dayCount() ? QStringLiteral(", ")
                                        + m_grid.select(kDayPrefix, QStringLiteral("R.LAB_DATE"), kind2)
                                                   : QString(),
                                kindFilter(QStringLiteral("R")),
                                labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE")));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate)
        .bind(QStringLiteral("pDEPT_CODE"), dept("AFF_CODE"));
    // The day fields came from m_grid, so the same object has to bind their parameters, before it
    // is built for another period.
    m_grid.bindDays(q);
    q.exec();
    cdsDayWork->open(q);
    q.close();
}

void TfrmQGS120::openSumWork()
{
    // The same balance SQL serves openExcel2 in its wider scope; here the department is bound as
    // well.
    db::Query q(dbsDB(), holidays::balanceSql(holidays::BalanceScope::Department));
    holidays::bindBalance(q, { WorkVar.Month, WorkVar.FromDate, WorkVar.ToDate, Today }, dept("AFF_CODE"));
    q.exec();
    // Keeps the controls from following the dataset while its rows are exchanged.
    cdsSumWork->disableControls();
    cdsSumWork->open(q);
    q.close();
    cdsSumWork->enableControls();
    // openSumWorkList runs for an empty summary too: it finds no labourer number and closes the
    // days of the labourer shown before.
    if (cdsSumWork->isEmpty()) {
        openSumWorkList();
        cdsSumWork->close();
        return;
    }
    cdsSumWork->first();
    openSumWorkList();
}

void TfrmQGS120::openSumWorkList()
{
    const QString lab = labour::currentText(cdsSumWork, "LAB_NO");
    if (lab.isEmpty()) {
        cdsSumWorkList->close();
        return;
    }
    // The kind filter stands in WHERE here, as a day that is filtered out should not show at all.
    // The dates are limited by the period alone; the labourer's end date is not asked. The name of
    // the person who entered a day comes from a subquery, so a day without a match stays listed
    // with an empty name.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT R.LAB_DATE, DAY_OF_WEEK(R.LAB_DATE) AS DAY_OF_WEEK, %1 AS WORK_KIND_NAME, R.OT_TIME, R.NI_TIME, "
            "SUBSTR(R.INPUT_DATE, 1, 16) AS INPUT_DATE, (SELECT E.EMP_K_NAME FROM QA010MS E WHERE E.EMP_NO = "
            "R.INPUT_EMP_NO AND E.EMP_AFF_DEPT_CODE IS NOT NULL) AS INPUT_EMP_K_NAME FROM QG100MS R "
            "WHERE R.LAB_NO = :pLAB_NO AND R.LAB_DATE BETWEEN :pFROM_DATE AND :pTO_DATE%2 ORDER BY R.LAB_DATE")
            .arg(kindName(QStringLiteral("R.WORK_KIND")), kindFilter(QStringLiteral("R"))));
    q.bind(QStringLiteral("pLAB_NO"), lab)
        .bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    q.exec();
    cdsSumWorkList->open(q);
    q.close();
    if (cdsSumWorkList->isEmpty())
        cdsSumWorkList->close();
}

// Condition for the end of a WHERE clause that limits deptExpr to the departments within the
// user's rights; it is empty for users of the personnel department. It contains :pTO_DATE, so the
// statement that takes it has to bind that parameter. A blank rights filter leaves the inner
// SELECT without a WHERE, which admits each department of that day.
QString TfrmQGS120::visibleDepts(const QString &deptExpr) const
{
    if (hrUser())
        return {};
    const QString rights
        = DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("C"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    return QStringLiteral(" AND %1 IN (SELECT C.DEPT_CODE FROM %2 C%3)")
        .arg(deptExpr, DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true),
            rights.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + rights);
}

// Every labourer of the affiliated departments the user may see, all his kinds of the period.
void TfrmQGS120::openExcel1()
{
    // The same expression joins the department and goes to visibleDepts, so the department printed
    // is also the one checked against the rights.
    const QString labDept = labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"));
    const QString kind2 = QStringLiteral("SUBSTR(%1, 1, 2)").arg(kindName(QStringLiteral("R.WORK_KIND")));
    const QString sql = QStringLiteral(
        "SELECT C.DEPT_CODE, C.DEPT_NAME AS AFF_NAME, L.LAB_NO, L.LAB_K_NAME%1 FROM QG010MS L JOIN %2 C ON C.DEPT_CODE "
        "= %3 "
        "LEFT JOIN QG100MS R ON R.LAB_NO = L.LAB_NO AND R.LAB_DATE BETWEEN :pFROM_DATE AND :pTO_DATE "
        "WHERE (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE)%4 "
        "GROUP BY C.DEPT_CODE, C.DEPT_NAME, L.LAB_NO, L.LAB_K_NAME ORDER BY C.DEPT_CODE, L.LAB_K_NAME, L.LAB_NO")
                            .arg(m_grid.dayCount() ? QStringLiteral(", ")
                                        + m_grid.select(kDayPrefix, QStringLiteral("R.LAB_DATE"), kind2)
                                                   : QString(),
                                DeptAsOfSQL(SqlExpr(":pTO_DATE"), false, true), labDept, visibleDepts(labDept));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate).bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    m_grid.bindDays(q);
    q.exec();
    cdsExcel1->open(q);
    q.close();
}

void TfrmQGS120::openExcel2()
{
    // Reached through the all-data box, which on the summary page is enabled only for users of the
    // personnel department, so no rights filter is added here.
    db::Query q(dbsDB(), holidays::balanceSql(holidays::BalanceScope::Everyone));
    holidays::bindBalance(q, { WorkVar.Month, WorkVar.FromDate, WorkVar.ToDate, Today });
    q.exec();
    cdsExcel2->open(q);
    q.close();
}

// Chooses the grid by the page, then by the all-data box, then by the kind of export. The all-data
// exports read their rows afresh into a hidden grid; the others write the grid on the page and add
// the department to the subtitle.
void TfrmQGS120::DoExcel()
{
    const QString subtitle
        = medSearchWORK_MONT->editText() + QStringLiteral(" / ") + pgcWork->tabText(pgcWork->currentIndex());
    // A tick counts only while the box is enabled.
    const bool all = chkExcelAllData->isChecked() && chkExcelAllData->isEnabled();
    if (ActivePageKind() == 2) {
        if (all) {
            openExcel1();
            ExportDataSetToExcel(rgrExcel1, subtitle);
        } else {
            ExportDataSetToExcel(rgrDayWork, subtitle + QStringLiteral(" / ") + dept("AFF_NAME"));
        }
        return;
    }
    const bool list = rbtExcelKindList->isChecked();
    // Refused before a query runs: the single days are read for one labourer at a time, so there
    // is no list of them for all.
    if (all && list) {
        MsgBox(QStringLiteral("근태내역은 전체 자료를 Excel Download 하지 않습니다."), QStringLiteral("Excel불가"),
            MsgError);
        return;
    }
    if (all) {
        openExcel2();
        ExportDataSetToExcel(rgrExcel2, subtitle);
        return;
    }
    // This list belongs to the labourer current in the summary, so the subtitle names him too.
    if (list) {
        ExportDataSetToExcel(rgrSumWorkList,
            subtitle + QStringLiteral(" / ") + dept("AFF_NAME") + QStringLiteral(" / ")
                + labour::currentText(cdsSumWork, "LAB_NO") + QStringLiteral(" / ")
                + labour::currentText(cdsSumWork, "LAB_K_NAME"));
        return;
    }
    // Stops cdsDeptAfterScroll from reading single days while the export runs. The flag is cleared
    // on both ways out, because if it stayed set after an error, the list of days would no longer
    // follow the summary.
    m_exporting = true;
    try {
        ExportDataSetToExcel(rgrSumWork, subtitle + QStringLiteral(" / ") + dept("AFF_NAME"));
    } catch (...) {
        m_exporting = false;
        throw;
    }
    m_exporting = false;
}

// Sets WorkVar back to the month last searched, so that a report fits the lists on the screen even
// when the month box has since been changed.
void TfrmQGS120::searchedPeriod()
{
    InitWorkVar(WorkVar, m_searchedMonth, this);
}

// The kind selects the definition file in TfrmQGP125 and the values become its parameters in the
// order given; both are set before OpenReport().
void TfrmQGS120::openViewer(const QString &kind, const QStringList &values)
{
    auto *viewer = new TfrmQGP125();
    viewer->ReportKind = kind;
    viewer->ReportParams = forms::ReportParamString(values, forms::ParamJoin::Adjacent);
    viewer->OpenReport();
    viewer->show();
}

void TfrmQGS120::BitBtn2Click()
{
    searchedPeriod();
    // The report reads its values by position: from, to, department, month, team name. Kind "3" is
    // neither "1" nor "2" and so falls to the report of one department.
    openViewer(
        QStringLiteral("3"), { WorkVar.FromDate, WorkVar.ToDate, dept("AFF_CODE"), WorkVar.Month, dept("TEAM_NAME") });
}

void TfrmQGS120::Button1Click()
{
    searchedPeriod();
    // The blank third value holds the place of the department, since the report reads the month
    // from the fourth.
    openViewer(QStringLiteral("2"),
        { WorkVar.FromDate, WorkVar.ToDate, QStringLiteral(" "), WorkVar.Month, QStringLiteral("전체") });
}

// The days of the period still awaiting the personnel approval, of the departments the user may see.
void TfrmQGS120::BitBtn4Click()
{
    searchedPeriod();
    // A missing personnel approval counts as still open, because COALESCE turns NULL into 'N'. The
    // rights are checked on WORK_AREA, the department shown in the first of the two name columns.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT R.LAB_DATE, R.LAB_NO, L.LAB_K_NAME, "
            "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = L.WORK_AREA) AS WORK_AREA_NAME, "
            "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = L.DEPT_CODE) AS DEPT_NAME, %1, %2, %3 "
            "FROM QG100MS R JOIN QG010MS L ON L.LAB_NO = R.LAB_NO WHERE R.LAB_DATE BETWEEN :pFROM_DATE AND :pTO_DATE "
            "AND COALESCE(R.AFF_APPR_YN, 'N') <> 'Y'%4 ORDER BY R.LAB_DATE, L.WORK_AREA, R.LAB_NO")
            .arg(lib::flagMarkSql(QStringLiteral("R.TEAM_APPR_YN"), QStringLiteral("TEAM_APPR_OX")),
                lib::flagMarkSql(QStringLiteral("R.BON_APPR_YN"), QStringLiteral("BON_APPR_OX")),
                lib::flagMarkSql(QStringLiteral("R.AFF_APPR_YN"), QStringLiteral("AFF_APPR_OX")),
                visibleDepts(QStringLiteral("L.WORK_AREA"))));
    // pTO_DATE serves the range of days and also the condition that visibleDepts adds for users
    // outside the personnel department.
    q.bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate).bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    q.exec();
    cdsNon->open(q);
    q.close();
    // An earlier click may have left the panel open, so it is hidden before the message.
    if (cdsNon->isEmpty()) {
        cdsNon->close();
        panResult->hide();
        MsgBox(QStringLiteral("미결재 자료가 없습니다."), QStringLiteral("입력완료"), MsgInformation);
        return;
    }
    panResult->show();
}

void TfrmQGS120::bbt_Cal_CancelClick()
{
    cdsNon->close();
    panResult->hide();
}

// The sixth working days per week of the labourers of the departments the user may see.
void TfrmQGS120::bbtWeek6Click()
{
    searchedPeriod();
    // The weeks need not begin and end with the period, so their range is worked out first and
    // then bound to the list statement.
    const procs::attendance::SixDayWeekRange range
        = procs::attendance::sixDayWeekRange(dbsDB(), WorkVar.FromDate, WorkVar.ToDate);
    // The same rule as in visibleDepts, but passed as a bare filter on alias C, because
    // sixDayWeekListSql builds it into its own statement.
    const QString rights = hrUser()
        ? QString()
        : DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("C"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    db::Query q(dbsDB(), procs::labour::sixDayWeekListSql(rights));
    procs::attendance::bindSixDayWeeks(q, range);
    q.bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    q.exec();
    cdsWeek->open(q);
    q.close();
    // Month holds the year and the month without a separator: '202405' gives '2024' and '05', so
    // the title reads 2024년05월 주6일근무현황.
    const QString month = WorkVar.Month;
    ExportDataSetToExcel(
        rgrWEEK, month.left(4) + QStringLiteral("년") + month.mid(4, 2) + QStringLiteral("월 주6일근무현황"));
}
