/*
 * Shows one month of attendance by department, as day columns per employee and as counts per
 * attendance kind, and exports or prints it. DoSearch fixes the period and fills the department
 * list; scrolling that list loads the current page through cdsDeptAfterScroll, and scrolling the
 * totals loads the selected employee's days. WorkVar, m_grid and m_dayColumnsSql carry the period
 * into the queries, grids and reports, so BuildDayColumns has to run before a page is loaded.
 * m_allStaff selects between comparing attendance with the plan and comparing it with overtime.
 */
#include "attendance/status/QBS090.h"

#include "attendance/status/QBP095.h"
#include "attendance/status/QBP097.h"
#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/common/PaySql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/Panel.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The attendance kinds counted per employee, in column order: code and column title.
constexpr const char *kKinds[][2] = { { "01", "근무" }, { "02", "지각" }, { "03", "조퇴" }, { "04", "공결" },
    { "05", "결근" }, { "06", "공가" }, { "07", "출장" }, { "11", "휴직" }, { "12", "공상" }, { "13", "파견" },
    { "21", "휴무" }, { "22", "오전" }, { "23", "오후" }, { "31", "월차" }, { "32", "년차" }, { "33", "정휴" },
    { "34", "생휴" }, { "35", "출산" }, { "36", "경조" } };

const QColor kSaturdayFont(0, 0, 255), kSaturdayBack(200, 220, 255);
const QColor kSundayFont(255, 0, 0), kSundayBack(240, 220, 200);

// Builds the column name shared by the SQL and the grids, for example "01" gives WORK_KIND_01. The
// name is used unquoted in SQL, so a code may hold nothing but characters valid in an identifier.
QString kindField(const char *code)
{
    return QStringLiteral("WORK_KIND_") + QLatin1String(code);
}

// The count of each kind in the period, per A.EMP_NO.
QString kindCountsSql()
{
    // Gives one SUM per entry of kKinds, for example SUM(CASE WHEN A.WORK_KIND = '02' THEN 1 ELSE
    // 0 END) WORK_KIND_02. The query around it must name the attendance table A and group by
    // employee.
    QStringList items;
    for (const auto &k : kKinds)
        items << QStringLiteral("SUM(CASE WHEN A.WORK_KIND = '%1' THEN 1 ELSE 0 END) %2")
                     .arg(QLatin1String(k[0]), kindField(k[0]));
    return items.join(QStringLiteral(", "));
}

// Lists the same names as kindCountsSql, read from the subquery given by alias, for example
// D.WORK_KIND_01. As both walk kKinds, a kind added there reaches the counts, the outer select and
// the grids together.
QString kindCountColumns(const QString &alias)
{
    QStringList items;
    for (const auto &k : kKinds)
        items << alias + u'.' + kindField(k[0]);
    return items.join(QStringLiteral(", "));
}

// The grid side of the kind counts, in the order of kKinds. The screen totals and the export grid
// both append it to their own employee columns.
QVector<widgets::GridColumn> kindCountGridColumns()
{
    QVector<widgets::GridColumn> columns;
    for (const auto &k : kKinds)
        columns.append({ kindField(k[0]), QString::fromUtf8(k[1]), 30 });
    return columns;
}

// The Q045 and Q043 names that the day columns read.
const QString kNameJoins = QStringLiteral(" LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND"
                                          " LEFT JOIN ZX010MS PP ON PP.HEAD = 'Q043' AND PP.DETAIL = A.WORK_PART");

// Colours a cell by its one-letter Korean weekday: Saturday or Sunday. Other text, the empty
// string included, leaves the style as it came, so callers need no test for working days.
void weekendStyle(const QString &weekday, widgets::CellStyle &style)
{
    if (weekday == u"토") {
        style.foreground = kSaturdayFont;
        style.background = kSaturdayBack;
    } else if (weekday == u"일") {
        style.foreground = kSundayFont;
        style.background = kSundayBack;
    }
}

} // namespace

using attendance::AddStatusPage;
using attendance::AddStripCheck;

// The variant by department, which compares attendance with the plan. TfrmQBS095 passes true to
// the other constructor instead.
TfrmQBS090::TfrmQBS090(QWidget *parent)
    : TfrmQBS090(parent, false)
{
}

// build() creates the data sets, so it has to come before AddLists and SetCountedList, which take
// their pointers. It also reads m_allStaff, which the initializer list has set by then.
TfrmQBS090::TfrmQBS090(QWidget *parent, bool allStaff)
    : TfrmListForm(parent)
    , m_allStaff(allStaff)
{
    setObjectName(allStaff ? QStringLiteral("frmQBS095") : QStringLiteral("frmQBS090"));
    setWindowTitle(allStaff ? QStringLiteral("월근태 현황_전체") : QStringLiteral("월근태 현황"));
    build();
    // The pages' lists close when browsing ends; the department list and the totals stay.
    AddLists({ cdsDayWork, cdsExcel1, cdsExcel2, cdsSumWorkList });
    SetCountedList(cdsDayWork);
}

void TfrmQBS090::build()
{
    // Search conditions
    m_search = attendance::StatusSearch::add(panSearch);
    // These members point at the controls that m_search created and are not second copies. Reading
    // the month through medSearchWORK_MONT or through m_search gives the same field.
    medSearchWORK_MONT = m_search.month;
    grpSearchEMP_KIND_CODE = m_search.kinds;
    rbtSearchEMP_KIND_CODE_All = m_search.all;
    rbtSearchEMP_KIND_CODE_02 = m_search.regular;
    rbtSearchEMP_KIND_CODE_03 = m_search.contract;

    // The strip above the lists: the record count and the display switches.
    chkAllView = AddStripCheck(this, "chkAllView", "전체보기");
    chkAllWork = AddStripCheck(this, "chkAllWork", "전체근태");
    // The shift switch exists in the department variant alone. Code that touches chk_part
    // therefore tests the pointer first or goes through partShown().
    if (!m_allStaff)
        chk_part = AddStripCheck(this, "chk_part", "근무조");

    // The department list and the two pages.
    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    // The code column is hidden but kept in the grid; the pages are loaded by the DEPT_CODE of the
    // current record, not by the name shown.
    widgets::GridColumn deptCode(QStringLiteral("DEPT_CODE"), QString(), 0);
    deptCode.visible = false;
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { deptCode, { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(230);
    pgcWork = lists.add<QTabWidget>(QStringLiteral("pgcWork"));
    tshDayWork = AddStatusPage(pgcWork, "tshDayWork", "일별근태");
    tshSumWork = AddStatusPage(pgcWork, "tshSumWork", "집계근태");

    cdsDayWork = Builder::dataSet(this, QStringLiteral("cdsDayWork"));
    cdsExcel1 = Builder::dataSet(this, QStringLiteral("cdsExcel1"));
    Builder day(tshDayWork);
    rgrDef = day.memGrid(QStringLiteral("rgrDef"),
        { widgets::MemColumn(QString(), 20), widgets::MemColumn(QStringLiteral("사원"), 60),
            widgets::MemColumn(QStringLiteral("성명"), 30) });
    // The export twin of rgrDef has one more fixed column, the department, because its rows come
    // from many departments. It stays hidden and is filled by DoExcel just before the export.
    rgrExcel = day.memGrid(QStringLiteral("rgrExcel"),
        { widgets::MemColumn(QString(), 20), widgets::MemColumn(QStringLiteral("부서"), 100),
            widgets::MemColumn(QStringLiteral("사원"), 60), widgets::MemColumn(QStringLiteral("구분"), 30) });
    rgrExcel->hide();
    for (widgets::MemGrid *g : { rgrDef, rgrExcel }) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The number of columns before the first day: 3 on screen, 4 in the export grid.
        // BuildDayColumns and FillDayGrid use the same two numbers, so a new fixed column means
        // changing them in step.
        const int fixed = g == rgrDef ? 3 : 4;
        // The handler reads m_grid when a cell is drawn, so it follows a new month without being
        // set again. In rgrDef column 5 is day index 2; fixed columns give a negative index and
        // columns past the period fail the upper test, so neither reaches at().
        g->setDrawCellHandler([this, fixed](int, int column, widgets::CellStyle &style) {
            const int day = column - fixed;
            if (day >= 0 && day < m_grid.dayCount())
                weekendStyle(m_grid.days().at(day).weekday, style);
        });
    }

    cdsSumWork = Builder::dataSet(this, QStringLiteral("cdsSumWork"));
    cdsSumWorkList = Builder::dataSet(this, QStringLiteral("cdsSumWorkList"));
    Builder sum(tshSumWork);
    QVector<widgets::GridColumn> totals { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
        { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 } };
    totals += kindCountGridColumns();
    rgrSumWork = sum.grid(QStringLiteral("rgrSumWork"), cdsSumWork, totals);
    rgrSumWorkList = sum.grid(QStringLiteral("rgrSumWorkList"), cdsSumWorkList,
        { { QStringLiteral("WORK_DATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 30 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 70 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고"), 200 },
            { QStringLiteral("INPUT_DATE"), QStringLiteral("입력일시"), 110 },
            { QStringLiteral("INPUT_EMP_NO"), QStringLiteral("입력사번"), 65 },
            { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력자명"), 60 } });
    auto *splitter = new QSplitter(Qt::Vertical, tshSumWork);
    splitter->setObjectName(QStringLiteral("splSumWork"));
    // The splitter becomes the parent of both grids, which sum.grid had created for the page. The
    // totals go in first and so stand above the day list of the selected employee.
    splitter->addWidget(rgrSumWork);
    splitter->addWidget(rgrSumWorkList);
    tshSumWork->contentLayout()->addWidget(splitter);
    // Column 1 is the weekday column in the list defined above, so moving that column means
    // changing this index. The active test keeps fieldByName from being called on a closed data
    // set.
    rgrSumWorkList->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        if (column == 1 && cdsSumWorkList->isActive())
            weekendStyle(
                cdsSumWorkList->textAt(row, cdsSumWorkList->fieldByName(QStringLiteral("DAY_OF_WEEK")).index()), style);
    });

    // The hidden grids of the exports.
    cdsExcel2 = Builder::dataSet(this, QStringLiteral("cdsExcel2"));
    QVector<widgets::GridColumn> all { { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 100 },
        { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 } };
    all += kindCountGridColumns();
    // A hidden grid that gives the totals export its columns and titles. Its data set is filled by
    // LoadAllDepartments when the whole data is asked for.
    rgrExcel2 = disp.grid(QStringLiteral("rgrExcel2"), cdsExcel2, all);
    rgrExcel2->hide();
    // The six-day-week list belongs to the department variant. Its grid is not shown either;
    // bbtWeek6Click opens the data set and exports it through this grid.
    if (!m_allStaff) {
        cdsWeek = Builder::dataSet(this, QStringLiteral("cdsWeek"));
        rgrWEEK = disp.grid(QStringLiteral("rgrWEEK"), cdsWeek,
            { { QStringLiteral("NUM"), QStringLiteral("순번"), 40 },
                { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
                { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 100 },
                { QStringLiteral("ANN_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 100 },
                { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
                { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
                { QStringLiteral("PSCL_SAL_CLS_NAME"), QStringLiteral("호봉"), 50 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("BASIC_AMT"), QStringLiteral("기본임금"), 80, QStringLiteral("#,##0") },
                { QStringLiteral("WEEK_6"), QStringLiteral("주6일근무일수"), 80, QStringLiteral("#0.0") } });
        rgrWEEK->hide();
    }
    for (widgets::Grid *g : { rgrDept, rgrSumWork, rgrSumWorkList })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Buttons
    HideRecordTools(this);
    grpExcelKind = new QGroupBox(QStringLiteral("Excel구분"), panButtons);
    grpExcelKind->setObjectName(QStringLiteral("grpExcelKind"));
    auto *excelKinds = new QHBoxLayout(grpExcelKind);
    excelKinds->setContentsMargins(4, 0, 4, 0);
    // The tuples hold the addresses of the member pointers, so the assignment through *button sets
    // rbtExcelKindSum and rbtExcelKindList themselves. FormCreate can check the first one because
    // of this.
    for (auto [button, name, caption] : { std::tuple { &rbtExcelKindSum, "rbtExcelKindSum", "집계" },
             std::tuple { &rbtExcelKindList, "rbtExcelKindList", "내역" } }) {
        *button = new QRadioButton(QString::fromUtf8(caption), grpExcelKind);
        (*button)->setObjectName(QLatin1String(name));
        excelKinds->addWidget(*button);
    }
    panButtons->contentLayout()->insertWidget(1, grpExcelKind);
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("근무결과표(NEW)"));
    if (m_allStaff)
        Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("근무결과표(ALL)"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("개인별결과표"));
    BitBtn3 = addBarButton(QStringLiteral("BitBtn3"), QStringLiteral("근무계획표"));
    // Starts hidden; ListStateSet shows it once the day page has rows and the user has the
    // affiliation right.
    BitBtn3->hide();
    if (!m_allStaff) {
        bbtWeek6 = addBarButton(QStringLiteral("bbtWeek6"), QStringLiteral("주6일 근무현황"));
        BitBtn4 = addBarButton(QStringLiteral("BitBtn4"), QStringLiteral("팀별근무현황"));
    }

    // Hooks of the controls
    connect(chkAllView, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQBS090::chkAllViewClick));
    connect(chkAllWork, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQBS090::chkAllWorkClick));
    if (chk_part)
        connect(chk_part, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQBS090::chk_partClick));
    // Connected after the pages were added, because QTabWidget also emits currentChanged when its
    // first page goes in, and pgcWorkChange needs controls that are created later in this method.
    connect(pgcWork, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQBS090::pgcWorkChange));
    // Both lists share one scroll handler, which tells them apart by the data set passed in: a
    // department loads a page, an employee of the totals loads the day list.
    connect(
        cdsDept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { cdsDeptAfterScroll(cdsDept); }));
    connect(cdsSumWork, &data::DataSet::afterScroll, this,
        widgets::handler(this, [this] { cdsDeptAfterScroll(cdsSumWork); }));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::BitBtn3Click));
    if (BitBtn4)
        connect(BitBtn4, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::BitBtn4Click));
    // The pointers of the variant's own buttons are tested here, so both variants can share this
    // block.
    if (bbtWeek6)
        connect(bbtWeek6, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::bbtWeek6Click));
    if (Button1)
        connect(Button1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBS090::Button1Click));
}

// Brings the form to its first state: current month, every staff kind, day page, counts as the
// export kind. The month has to be set before BuildDayColumns, which reads it back from the field.
// When InitWorkVar fails, the method ends before any of this.
void TfrmQBS090::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    pgcWork->setCurrentWidget(tshDayWork);
    // Called directly because setCurrentWidget emits no signal when the day page is already the
    // current one, and the export boxes and the counted list would then not be set.
    pgcWorkChange();
    chkAllView->setChecked(false);
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    rbtExcelKindSum->setChecked(true);
    RefreshListState();
}

// True with the shift switch on, and false in the all-staff variant, which has no such switch. It
// decides the day columns' content and width, the row labels and the kind filters.
bool TfrmQBS090::partShown() const
{
    return chk_part && chk_part->isChecked();
}

int TfrmQBS090::empKinds() const
{
    return m_search.kindBits();
}

// Gives 3 for the totals page and 2 for the day page. Callers compare with these numbers, so both
// have to keep their meaning.
int TfrmQBS090::ActivePageKind() const
{
    return pgcWork->currentWidget() == tshSumWork ? 3 : 2;
}

QString TfrmQBS090::monthText() const
{
    return medSearchWORK_MONT->text();
}

// The condition on the attendance kind for the day page and the day list of one employee. The
// switch for the full attendance lifts it; otherwise the all-staff variant leaves out '99' and the
// department variant leaves out '01', ordinary work, unless shifts are shown. The text begins with
// AND, so it must follow an existing condition.
QString TfrmQBS090::pageKindFilter() const
{
    if (chkAllWork->isChecked())
        return {};
    if (m_allStaff)
        return QStringLiteral(" AND A.WORK_KIND <> '99'");
    return partShown() ? QString() : QStringLiteral(" AND A.WORK_KIND <> '01'");
}

// The filter of the daily whole-data export. Either switch, full attendance or shifts, lifts it;
// without them kind '01' is left out.
QString TfrmQBS090::exportKindFilter() const
{
    return chkAllWork->isChecked() || partShown() ? QString() : QStringLiteral(" AND A.WORK_KIND <> '01'");
}

// The staff of the lists: in service in the period, not of kind '01', of the chosen kind, without
// a work exception.
QString TfrmQBS090::staffConditions(const QString &alias) const
{
    // The parts are appended straight after a condition, which is why the callers open with WHERE
    // 1 = 1. Alias names the employee table of the calling query, B for the lists and X for the
    // six-day-week list.
    const QString &from = WorkVar.FromDate, &to = WorkVar.ToDate;
    return InServiceSQL(from, to, {}, alias) + EmpKindFilter(EmpKindRegular, alias, false)
        + EmpKindFilter(empKinds(), alias)
        + WorkExceptionFilter(SqlExpr(alias + QStringLiteral(".EMP_NO")), from, to, WorkExcpWork, {}, true);
}

// The day values per employee: attendance A with the plan C (or the actual overtime C of the
// all-staff variant) of the same day.
QString TfrmQBS090::dayColumnsFor(const QString &kindAlias, const QString &otherAlias) const
{
    // Builds the select list that turns day rows into columns, one per day and prefix. It uses the
    // fixed aliases K, PP and KP besides the two passed in, so a query that takes this text must
    // join the code tables under those names.
    const QString a = kindAlias + QStringLiteral(".WORK_DATE");
    const QString kind2 = QStringLiteral("SUBSTR(K.DETAIL_NAME, 1, 2)");
    QStringList parts;
    if (m_allStaff) {
        // Three values per day: the first two characters of the kind's name, then DAY_E_OT and
        // DAY_N_OT of the overtime row. FillDayGrid puts them on three rows in this order.
        parts << m_grid.select(QStringLiteral("WORK_KIND_NAME_"), a, kind2)
              << m_grid.select(QStringLiteral("PWORK_KIND_NAME_"), otherAlias + QStringLiteral(".WORK_DATE"),
                     otherAlias + QStringLiteral(".DAY_E_OT"))
              << m_grid.select(QStringLiteral("NWORK_KIND_NAME_"), otherAlias + QStringLiteral(".WORK_DATE"),
                     otherAlias + QStringLiteral(".DAY_N_OT"));
    } else if (partShown()) {
        // With shifts shown the prefixes change their content: PWORK_KIND_NAME_ holds the
        // attendance kind and WORK_KIND_NAME_ the first four characters of the shift name.
        // FillDayGrid prints PWORK_KIND_NAME_ first in this variant, so the kind stays above the
        // shift.
        parts << m_grid.select(QStringLiteral("PWORK_KIND_NAME_"), a, kind2)
              << m_grid.select(QStringLiteral("WORK_KIND_NAME_"), a, QStringLiteral("SUBSTR(PP.DETAIL_NAME, 1, 4)"));
    } else {
        // Without shifts WORK_KIND_NAME_ is the actual kind and PWORK_KIND_NAME_ the planned one,
        // taken by the plan's own date. The plan row ends up on top in the grid.
        parts << m_grid.select(QStringLiteral("WORK_KIND_NAME_"), a, kind2)
              << m_grid.select(QStringLiteral("PWORK_KIND_NAME_"), otherAlias + QStringLiteral(".PLAN_DATE"),
                     QStringLiteral("SUBSTR(KP.DETAIL_NAME, 1, 2)"));
    }
    return parts.join(QStringLiteral(", "));
}

// Sets up the period from the month field and gives the grid its day columns. The order matters:
// InitWorkVar fills WorkVar, m_grid is made from its dates, and the day SQL is made from m_grid.
// Besides the grid it changes WorkVar, PeriodDays, m_grid and m_dayColumnsSql, which later loads
// and exports read.
void TfrmQBS090::BuildDayColumns(widgets::MemGrid *grid)
{
    InitWorkVar(WorkVar, monthText(), this);
    PeriodDays = PayPeriodDays(WorkVar.Month, WorkVar.PayDay).split(u',', Qt::SkipEmptyParts);
    m_grid = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    m_dayColumnsSql = dayColumnsFor(QStringLiteral("A"), QStringLiteral("C"));
    const bool wide = partShown();
    // Day columns start after the fixed ones. Shift names take up to four characters against two
    // for a kind, so the columns widen from 27 to 47 and use the compact title.
    attendance::setDayColumns(*grid, grid == rgrExcel ? 4 : 3,
        m_grid.columns(QStringLiteral("WORK_KIND_NAME_"), wide ? 47 : 27,
            wide ? attendance::DayTitle::Compact : attendance::DayTitle::Spaced));
}

// Copies the open data set into a grid, one block of rows per employee: two rows in the department
// variant, three in the all-staff one. The grid is cleared first, so a closed source leaves it
// empty.
void TfrmQBS090::FillDayGrid(widgets::MemGrid *grid)
{
    data::DataSet *source = grid == rgrExcel ? cdsExcel1 : cdsDayWork;
    const int fixed = grid == rgrExcel ? 4 : 3;
    grid->clear();
    if (!source->isActive())
        return;
    QStringList labels;
    QStringList prefixes;
    // Row r of a block takes labels[r], prefixes[r] and keys[r], so the three lists must have the
    // same length. The prefixes must also match what dayColumnsFor selected for the same variant
    // and switch.
    if (m_allStaff) {
        labels = { QStringLiteral("근태"), QStringLiteral("연장"), QStringLiteral("심야") };
        prefixes = { QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("PWORK_KIND_NAME_"),
            QStringLiteral("NWORK_KIND_NAME_") };
    } else {
        labels = partShown() ? QStringList { QStringLiteral("근태"), QStringLiteral("조") }
                             : QStringList { QStringLiteral("계획"), QStringLiteral("실적") };
        prefixes = { QStringLiteral("PWORK_KIND_NAME_"), QStringLiteral("WORK_KIND_NAME_") };
    }
    // The number (and department) stand on the first row of the staff's pair, on the middle row of
    // the all-staff triple; the number, name and position fill the key column from the top.
    const int numberRow = m_allStaff ? 1 : 0;
    const QStringList keys = m_allStaff
        ? QStringList { QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME"), QStringLiteral("ANN_POS_NAME") }
        : QStringList { QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME") };
    int number = 0;
    // The loop moves the source's cursor, so its position is kept and set again afterwards.
    // Controls are disabled meanwhile, so that attached views need not follow every step.
    const int bookmark = source->recNo();
    source->disableControls();
    for (source->first(); !source->eof(); source->next()) {
        ++number;
        // The block begins at the current row count. In the department variant an employee
        // starting at row 6 takes rows 6 and 7, and the next one starts at 8.
        const int top = grid->rowCount();
        grid->setRowCount(top + int(labels.size()));
        for (int r = 0; r < labels.size(); ++r) {
            const int row = top + r;
            if (r == numberRow) {
                grid->setText(row, 0, QString::number(number));
                if (fixed == 4)
                    grid->setText(row, 1, source->fieldByName(QStringLiteral("DEPT_NAME")).asString());
            }
            // The key goes two columns before the first day and the label one before it: columns 1
            // and 2 on screen, 2 and 3 in the export grid, where column 1 holds the department.
            grid->setText(row, fixed - 2, source->fieldByName(keys.at(r)).asString());
            grid->setText(row, fixed - 1, labels.at(r));
            for (int j = 0; j < m_grid.dayCount(); ++j) {
                // findField is used because a missing day column has to give a blank cell.
                const data::Field *f
                    = source->findField(attendance::MonthGrid::field(prefixes.at(r), m_grid.days().at(j)));
                grid->setText(row, fixed + j, f ? f->asString() : QString());
            }
        }
    }
    if (bookmark > 0)
        source->setRecNo(bookmark);
    source->enableControls();
}

// Starts a new search: fixes the period, forgets what the pages had loaded, then opens the
// department list with the head count of each. A month that fails the check leaves the earlier
// result as it is.
void TfrmQBS090::DoSearch()
{
    if (!m_search.checkMonth(this))
        return;
    ExportingTotals = false;
    // An empty department marks a page as not loaded. Without this, pgcWorkChange would take the
    // page of the same department from the last search as current and keep showing the old month.
    DayPageDept.clear();
    SumPageDept.clear();
    // Has to come before the query, as it sets the WorkVar dates that the references below read.
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    const QString &from = WorkVar.FromDate, &to = WorkVar.ToDate;
    // The department an employee belongs to at the end of the period. The head count groups by it,
    // and deptStaffWith picks the page's staff by the same expression, which keeps the count and
    // the page in agreement.
    const QString dept = AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The counts are joined from the left with COALESCE, so a department without matching staff
    // still appears, with 0. The team name is looked up by the four characters of R_TEAM_CODE
    // starting at position 17.
    qryQuery->prepare(QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME,\n"
                                     " (SELECT T.AFF_DEPT_NAME FROM QA160MS T WHERE T.AFF_DEPT_CODE = "
                                     "SUBSTR(A.R_TEAM_CODE, 17, 4)) TEAM_NAME,\n COALESCE(E.EMP_CNT, 0) EMP_CNT FROM ")
        + DeptAsOfSQL(to, false, true)
        + QStringLiteral(" A\nLEFT JOIN (SELECT M.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ") + dept
        + QStringLiteral(" DEPT_CODE FROM QA010MS B WHERE 1 = 1") + staffConditions(QStringLiteral("B"))
        + QStringLiteral(
            ") M GROUP BY M.DEPT_CODE) E ON E.DEPT_CODE = A.DEPT_CODE\nWHERE A.DEPT_TYPE NOT IN ('0') AND ")
        + DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("A"), {}, {}, from, to)
        + QStringLiteral("\nORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->exec();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    LocateFirstStaffedDept(cdsDept);
    // With no department found, the handler is called while the list is still open, so the current
    // page clears itself through its empty branch. The list is closed after that.
    if (cdsDept->isEmpty()) {
        cdsDeptAfterScroll(cdsDept);
        cdsDept->close();
    }
    RefreshListState();
}

// Browsing's end also clears the pages' grids and choices.
void TfrmQBS090::BrowsingEnded()
{
    rgrDef->clear();
    rgrExcel->clear();
    // chk_part is null in the all-staff variant. As setChecked does not run the click handlers,
    // the department list is shown again by hand below.
    for (widgets::CheckBox *c : { chkAllView, chkAllWork, chk_part })
        if (c)
            c->setChecked(false);
    rgrDept->show();
    DayPageDept.clear();
    SumPageDept.clear();
}

// Loads the page in front alone; the other one is loaded by pgcWorkChange when it is opened. While
// the totals are being exported, scrolling them must not run the day list query for every employee
// passed.
void TfrmQBS090::cdsDeptAfterScroll(data::DataSet *dataSet)
{
    if (dataSet == cdsDept) {
        if (ActivePageKind() == 2)
            loadDayPage();
        else
            loadSumPage();
    } else if (dataSet == cdsSumWork && !ExportingTotals) {
        loadSumList();
    }
}

// Reads a field of the selected department, or gives an empty string when the list is closed or
// has no rows. Titles and report values can therefore call it without a test.
QString TfrmQBS090::deptValue(const char *field) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

// The department's staff as E, the select list of the employee and the order of the two pages.
namespace {

// Starts a statement with the common table E, the numbers of the staff who belong to the
// department at the date given by to. The caller must append its SELECT and bind :pDEPT_CODE.
QString deptStaffWith(const QString &conditions, const QString &to)
{
    return QStringLiteral("WITH E AS (SELECT B.EMP_NO FROM QA010MS B WHERE 1 = 1") + conditions
        + QStringLiteral(" AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = :pDEPT_CODE)\n");
}

} // namespace

// Loads the day page for the selected department and fills rgrDef. The department is noted first,
// even when there is none, so that pgcWorkChange can tell whether the page is up to date.
void TfrmQBS090::loadDayPage()
{
    DayPageDept = deptValue("DEPT_CODE");
    cdsDayWork->close();
    // Without a department the closed data set goes through FillDayGrid, which just clears the
    // grid. The list state is refreshed while Mode is not 0.
    if (!cdsDept->isActive() || cdsDept->isEmpty()) {
        FillDayGrid(rgrDef);
        if (Mode != 0)
            RefreshListState();
        return;
    }
    const QString &to = WorkVar.ToDate;
    QStringList outer;
    const QStringList prefixes = m_allStaff
        ? QStringList { QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("PWORK_KIND_NAME_"),
              QStringLiteral("NWORK_KIND_NAME_") }
        : QStringList { QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("PWORK_KIND_NAME_") };
    // The outer list must name the same day fields that m_dayColumnsSql produced, so both go by
    // m_grid. The order of the prefixes does not matter here, because FillDayGrid finds the fields
    // by name.
    for (const QString &p : prefixes)
        for (const attendance::GridDay &d : m_grid.days())
            outer << QStringLiteral("D.") + attendance::MonthGrid::field(p, d);
    QString inner;
    // The all-staff variant starts from the attendance and adds overtime of the same day; the
    // other starts from the plan and adds attendance. Both call the second table C, as
    // BuildDayColumns assumed, and group by employee to fold the days into one row.
    if (m_allStaff)
        inner = QStringLiteral("SELECT A.EMP_NO, ") + m_dayColumnsSql
            + QStringLiteral(
                "\n FROM QB040MS A LEFT JOIN QB070MS C ON C.WORK_DATE = A.WORK_DATE AND C.EMP_NO = A.EMP_NO")
            + kNameJoins
            + QStringLiteral(
                "\n WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND A.EMP_NO IN (SELECT EMP_NO FROM E)")
            + pageKindFilter()
            + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.WORK_DATE")),
                SqlExpr(QStringLiteral("A.WORK_DATE")), WorkExcpWork, {}, true)
            + QStringLiteral(" GROUP BY A.EMP_NO");
    else
        inner = QStringLiteral("SELECT C.EMP_NO, ") + m_dayColumnsSql
            + QStringLiteral(
                "\n FROM QB020MS C LEFT JOIN QB040MS A ON A.EMP_NO = C.EMP_NO AND A.WORK_DATE = C.PLAN_DATE")
            + kNameJoins + QStringLiteral(" LEFT JOIN ZX010MS KP ON KP.HEAD = 'Q045' AND KP.DETAIL = C.WORK_KIND")
            + QStringLiteral(
                "\n WHERE C.PLAN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND C.EMP_NO IN (SELECT EMP_NO FROM E)")
            + pageKindFilter()
            + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.WORK_DATE")),
                SqlExpr(QStringLiteral("A.WORK_DATE")), WorkExcpWork, {}, true)
            + QStringLiteral(" GROUP BY C.EMP_NO");
    // The staff drive the statement and the day values are joined from the left, so an employee
    // without day rows still gets a block, with blank days.
    db::Query q(dbsDB(),
        deptStaffWith(staffConditions(QStringLiteral("B")), to) + QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), to, true) + outer.join(QStringLiteral(", "))
            + QStringLiteral("\nFROM QA010MS B JOIN E ON E.EMP_NO = B.EMP_NO LEFT JOIN (")
            + inner
            // The step of the period's end from the step history, as the week list shows it: the
            // master's step is closed to the users outside HR and the personnel and pay groups,
            // and of the history they read their own row only.
            + QStringLiteral(
                ") D ON D.EMP_NO = B.EMP_NO\nORDER BY B.EMP_ACC_DEPT_CODE DESC NULLS FIRST, B.EMP_POS_CODE NULLS LAST, "
                "B.EMP_CLS_CODE NULLS LAST, ")
            + procs::payroll::salaryStepSql(QStringLiteral("B.EMP_NO"), QStringLiteral(":pEND_DATE"))
            + QStringLiteral(" DESC NULLS FIRST, B.EMP_K_NAME, B.EMP_NO"));
    q.bind(QStringLiteral("pDEPT_CODE"), DayPageDept);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    q.bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    // Binds the day values that the columns made by m_grid.select refer to. It must be the same
    // m_grid that produced m_dayColumnsSql, so nothing may rebuild it between the two.
    m_grid.bindDays(q);
    q.exec();
    // The field names depend on the days of the period, so the fields of the earlier month are
    // dropped before the new result is opened.
    cdsDayWork->clearFields();
    cdsDayWork->open(q);
    FillDayGrid(rgrDef);
    if (Mode != 0)
        RefreshListState();
}

// Loads the counts per kind for the selected department. The day list is closed first, since it
// belongs to an employee of the former result.
void TfrmQBS090::loadSumPage()
{
    SumPageDept = deptValue("DEPT_CODE");
    cdsSumWorkList->close();
    if (!cdsDept->isActive() || cdsDept->isEmpty()) {
        cdsSumWork->close();
        if (Mode != 0)
            RefreshListState();
        return;
    }
    const QString &to = WorkVar.ToDate;
    // The counts cover the attendance without the kind filter, so the switch for the full
    // attendance does not change them. An employee without attendance comes from the left join
    // with empty counts, not zeros.
    db::Query q(dbsDB(),
        deptStaffWith(staffConditions(QStringLiteral("B")), to) + QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), to, true) + kindCountColumns(QStringLiteral("D"))
            + QStringLiteral("\nFROM QA010MS B JOIN E ON E.EMP_NO = B.EMP_NO LEFT JOIN (SELECT A.EMP_NO, ")
            + kindCountsSql()
            + QStringLiteral(" FROM QB040MS A WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE"
                             " AND A.EMP_NO IN (SELECT EMP_NO FROM E)")
            + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.WORK_DATE")),
                SqlExpr(QStringLiteral("A.WORK_DATE")), WorkExcpWork, {}, true)
            + QStringLiteral(
                " GROUP BY A.EMP_NO) D ON D.EMP_NO = B.EMP_NO\nORDER BY B.EMP_ACC_DEPT_CODE DESC NULLS FIRST, "
                "B.EMP_POS_CODE NULLS LAST, B.EMP_CLS_CODE NULLS LAST, B.EMP_K_NAME, B.EMP_NO"));
    q.bind(QStringLiteral("pDEPT_CODE"), SumPageDept);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    q.bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    q.exec();
    cdsSumWork->open(q);
    // An empty result is handed to the scroll handler while still open, so loadSumList takes its
    // empty branch; then the data set is closed, which ListStateSet reads as nothing to export.
    if (cdsSumWork->isEmpty()) {
        cdsDeptAfterScroll(cdsSumWork);
        cdsSumWork->close();
    }
    if (Mode != 0)
        RefreshListState();
}

// Shows the days of the employee selected in the totals. It runs at each scroll of cdsSumWork
// except during the totals export, and again when the full attendance switch is clicked.
void TfrmQBS090::loadSumList()
{
    cdsSumWorkList->close();
    if (!cdsSumWork->isActive() || cdsSumWork->isEmpty()) {
        if (Mode != 0)
            RefreshListState();
        return;
    }
    // The same work exception filter as in the totals is applied, but here pageKindFilter follows.
    // With the switch off the list can therefore hold fewer days than the counts above it add up
    // to.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT A.WORK_DATE, DAY_OF_WEEK(A.WORK_DATE) DAY_OF_WEEK, A.WORK_KIND, K.DETAIL_NAME WORK_KIND_NAME,"
            " A.WORK_PART, PP.DETAIL_NAME WORK_PART_NAME, A.ATTE_TIME, A.LEAV_TIME, A.WORK_REM,"
            " SUBSTR(A.INPUT_DATE, 1, 16) INPUT_DATE, A.INPUT_EMP_NO,"
            " (SELECT I.EMP_K_NAME FROM QA010MS I WHERE I.EMP_NO = A.INPUT_EMP_NO) INPUT_EMP_K_NAME"
            "\nFROM QB040MS A")
            + kNameJoins
            + QStringLiteral("\nWHERE A.EMP_NO = :pEMP_NO AND A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
            + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.WORK_DATE")),
                SqlExpr(QStringLiteral("A.WORK_DATE")), WorkExcpWork, {}, true)
            + pageKindFilter() + QStringLiteral("\nORDER BY A.WORK_DATE"));
    q.bind(QStringLiteral("pEMP_NO"), cdsSumWork->fieldByName(QStringLiteral("EMP_NO")).asString());
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    q.bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    q.exec();
    cdsSumWorkList->open(q);
    // An empty list is closed, and the weekday colouring tests isActive before it reads a field.
    if (cdsSumWorkList->isEmpty())
        cdsSumWorkList->close();
    if (Mode != 0)
        RefreshListState();
}

// The page's list is counted; Excel needs a searched page, the whole data HR and rows.
void TfrmQBS090::ListStateSet()
{
    // Starts from nothing allowed and grants by page. On the day page an open list is enough for
    // Excel, while the whole data also needs the affiliation right and rows. On the totals page
    // right and rows are needed for both.
    AllowExcel = 0;
    BitBtn1->hide();
    m_allData = false;
    const bool hr = Mode != 0 && HasDeptRight(RightAffiliation, {});
    if (ActivePageKind() == 2) {
        if (Mode != 0 && cdsDayWork->isActive()) {
            AllowExcel = 1;
            if (hr && !cdsDayWork->isEmpty()) {
                BitBtn3->show();
                m_allData = true;
            }
        }
    } else {
        BitBtn1->show();
        if (Mode != 0 && cdsSumWork->isActive() && hr && !cdsSumWork->isEmpty()) {
            AllowExcel = 1;
            m_allData = true;
        }
    }
    // Unchecks the box when the whole data is not allowed, so that an earlier choice does not come
    // back when it is enabled again.
    if (!m_allData)
        chkExcelAllData->setChecked(false);
}

// The whole-data export and its kinds only where the page allows it.
void TfrmQBS090::SetButtonState()
{
    // The base goes first, so the settings below have the last word. They rely on m_allData as
    // ListStateSet left it.
    TfrmListForm::SetButtonState();
    chkExcelAllData->setEnabled(m_allData);
    rbtExcelKindSum->setEnabled(m_allData);
    rbtExcelKindList->setEnabled(m_allData);
}

// Switches the counted list and the export boxes to the page now in front, then loads that page if
// it was last loaded for another department. Going back and forth within one department therefore
// runs no query.
void TfrmQBS090::pgcWorkChange()
{
    const bool totals = ActivePageKind() == 3;
    SetCountedList(totals ? cdsSumWork : cdsDayWork);
    grpExcelKind->setVisible(totals);
    grpExcel->setVisible(!totals);
    if (Mode != 0 && cdsDept->isActive()) {
        const QString dept = deptValue("DEPT_CODE");
        if (totals && SumPageDept != dept)
            loadSumPage();
        else if (!totals && DayPageDept != dept)
            loadDayPage();
    }
    if (Mode != 0)
        RefreshListState();
}

void TfrmQBS090::chkAllViewClick()
{
    rgrDept->setVisible(!chkAllView->isChecked());
}

// On the totals page just the day list is loaded again, because the counts do not depend on this
// switch. On the day page the filter is part of the query, so the page is loaded anew.
void TfrmQBS090::chkAllWorkClick()
{
    if (ActivePageKind() == 2 && cdsDayWork->isActive())
        loadDayPage();
    else if (ActivePageKind() == 3 && cdsSumWork->isActive())
        loadSumList();
}

// The day columns have to be rebuilt before the load, since the switch changes both their width
// and the SQL in m_dayColumnsSql.
void TfrmQBS090::chk_partClick()
{
    BuildDayColumns(rgrDef);
    if (ActivePageKind() == 2 && cdsDayWork->isActive())
        loadDayPage();
}

QString TfrmQBS090::subtitle() const
{
    return m_search.subtitle(pgcWork);
}

// Picks what to export from the page, the whole-data box and the export kind. The box counts only
// while it is enabled, which SetButtonState ties to m_allData.
void TfrmQBS090::DoExcel()
{
    const bool allData = chkExcelAllData->isEnabled() && chkExcelAllData->isChecked();
    const QString title = subtitle();
    if (ActivePageKind() == 2) {
        if (allData) {
            // The export grid is filled from cdsExcel1, so the data has to be loaded first. The
            // department name is left out of the title, as the rows carry it.
            LoadAllDepartments(cdsExcel1);
            FillDayGrid(rgrExcel);
            ExportGridToExcel(rgrExcel, title);
        } else {
            ExportGridToExcel(rgrDef, title + QStringLiteral(" / ") + deptValue("DEPT_NAME"));
        }
        return;
    }
    if (allData) {
        // The day list belongs to one employee, so it is refused for the whole data with a message
        // instead of being exported.
        if (rbtExcelKindList->isChecked()) {
            MsgBox(QStringLiteral("근태내역은 전체 자료를 Excel Download 하지 않습니다."), QStringLiteral("Excel불가"),
                MsgError);
            return;
        }
        LoadAllDepartments(cdsExcel2);
        ExportDataSetToExcel(rgrExcel2, title);
        return;
    }
    if (rbtExcelKindList->isChecked()) {
        // Reads the selected employee of the totals, whose days the list shows, so that the title
        // ends with department, number, name and position.
        auto row = [this](const char *field) { return cdsSumWork->fieldByName(QLatin1String(field)).asString(); };
        ExportDataSetToExcel(rgrSumWorkList,
            title + QStringLiteral(" / ") + deptValue("DEPT_NAME") + QStringLiteral(" / ") + row("EMP_NO")
                + QStringLiteral(" / ") + row("EMP_K_NAME") + QStringLiteral(" / ") + row("ANN_POS_NAME"));
        return;
    }
    // Tells cdsDeptAfterScroll to ignore the scrolling of cdsSumWork during the export. The local
    // object clears the flag when the block is left, by an exception as well, for otherwise the
    // day list would no longer follow the totals.
    ExportingTotals = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done { ExportingTotals };
    ExportDataSetToExcel(rgrSumWork, title + QStringLiteral(" / ") + deptValue("DEPT_NAME"));
}

void TfrmQBS090::LoadAllDepartments(data::DataSet *dataSet)
{
    if (dataSet->isActive())
        return;
    const QString &to = WorkVar.ToDate;
    // The data set passed in decides the content: cdsExcel1 takes the day columns, and anything
    // else the counts per kind.
    const bool daily = dataSet == cdsExcel1;
    QString inner;
    QStringList columns;
    if (daily) {
        // The joined table must be called C and the planned kind KP, because m_dayColumnsSql was
        // written with these aliases.
        const QString other = m_allStaff
            ? QStringLiteral(" LEFT JOIN QB070MS C ON C.EMP_NO = A.EMP_NO AND C.WORK_DATE = A.WORK_DATE")
            : QStringLiteral(" LEFT JOIN QB020MS C ON C.EMP_NO = A.EMP_NO AND C.PLAN_DATE = A.WORK_DATE"
                             " LEFT JOIN ZX010MS KP ON KP.HEAD = 'Q045' AND KP.DETAIL = C.WORK_KIND");
        inner = QStringLiteral("SELECT A.EMP_NO, ") + m_dayColumnsSql + QStringLiteral("\n FROM QB040MS A") + other
            + kNameJoins + QStringLiteral("\n WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE")
            + WorkExceptionFilter(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.WORK_DATE")),
                SqlExpr(QStringLiteral("A.WORK_DATE")), WorkExcpWork, {}, true)
            + exportKindFilter() + QStringLiteral(" GROUP BY A.EMP_NO");
        const QStringList prefixes = m_allStaff
            ? QStringList { QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("PWORK_KIND_NAME_"),
                  QStringLiteral("NWORK_KIND_NAME_") }
            : QStringList { QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("PWORK_KIND_NAME_") };
        for (const QString &p : prefixes)
            for (const attendance::GridDay &d : m_grid.days())
                columns << QStringLiteral("D.") + attendance::MonthGrid::field(p, d);
    } else {
        inner = QStringLiteral("SELECT A.EMP_NO, ") + kindCountsSql()
            + QStringLiteral(" FROM QB040MS A WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE GROUP BY A.EMP_NO");
        columns << kindCountColumns(QStringLiteral("D"));
    }
    // The outer C is the department as of the period's end, while the C inside the daily subquery
    // is the plan or overtime; the brackets keep them apart. Staff drive the statement, so those
    // without attendance are exported too, with empty values.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, B.EMP_POS_CODE, B.EMP_NO, B.EMP_K_NAME, ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), to, QStringLiteral("ANN_POS_NAME"))
            + QStringLiteral(" ANN_POS_NAME, ") + columns.join(QStringLiteral(", "))
            + QStringLiteral("\nFROM QA010MS B JOIN ") + DeptAsOfSQL(to) + QStringLiteral(" C ON C.DEPT_CODE = ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral("\nLEFT JOIN (") + inner + QStringLiteral(") D ON D.EMP_NO = B.EMP_NO\nWHERE 1 = 1")
            + staffConditions(QStringLiteral("B"))
            + QStringLiteral("\nORDER BY C.SORT_ORD, C.DEPT_CODE, B.EMP_POS_CODE NULLS LAST, B.EMP_K_NAME, B.EMP_NO"));
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    q.bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    // The counts contain no day columns, so there is nothing for bindDays to bind in that
    // statement.
    if (daily)
        m_grid.bindDays(q);
    q.exec();
    dataSet->clearFields();
    dataSet->open(q);
}

// Guards the buttons: a search must have found departments and the month field must hold a real
// month. The field's edited text gets "-01" appended, so 2024-05 is tested as the date 2024-05-01.
// On failure it shows the message and returns to the field.
bool TfrmQBS090::CheckSearched()
{
    if (Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty()
        && IsValidDate(medSearchWORK_MONT->editText() + QStringLiteral("-01"), false))
        return true;
    MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    if (medSearchWORK_MONT->isEnabled())
        medSearchWORK_MONT->setFocus();
    return false;
}

// Opens a report window. The viewer must be a TfrmReportViewer, since the cast is unchecked.
// Parameters and kind are set before OpenReport so that they are in place when it runs, and the
// window is shown last.
void TfrmQBS090::openViewer(QWidget *viewer, const QStringList &values, const QString &kind)
{
    auto *v = static_cast<forms::TfrmReportViewer *>(viewer);
    v->ReportParams = forms::ReportParamString(values, forms::ParamJoin::Adjacent);
    v->ReportKind = kind;
    v->OpenReport();
    v->show();
}

void TfrmQBS090::BitBtn2Click()
{
    if (!CheckSearched())
        return;
    // The values go into one parameter string without names, so their order has to be kept. The
    // department variant adds the previous month as a sixth value.
    QStringList values { WorkVar.FromDate, WorkVar.ToDate, deptValue("DEPT_CODE"), monthText(),
        deptValue("TEAM_NAME") };
    if (!m_allStaff)
        values << WorkVar.PrevMonth;
    openViewer(new TfrmQBP095(), values, {});
}

void TfrmQBS090::BitBtn1Click()
{
    if (!CheckSearched())
        return;
    // The report is for one employee, the current row of the totals, so without such a row the
    // button does nothing.
    if (!cdsSumWork->isActive() || cdsSumWork->isEmpty())
        return;
    openViewer(new TfrmQBP095(),
        { WorkVar.FromDate, WorkVar.ToDate, cdsSumWork->fieldByName(QStringLiteral("EMP_NO")).asString(),
            cdsSumWork->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), deptValue("TEAM_NAME") },
        QStringLiteral("2"));
}

void TfrmQBS090::BitBtn3Click()
{
    if (!CheckSearched())
        return;
    // The plan report takes six values, with the department name where BitBtn2Click passes the
    // team name and the previous month last.
    openViewer(new TfrmQBP097(),
        { WorkVar.FromDate, WorkVar.ToDate, deptValue("DEPT_CODE"), monthText(), deptValue("DEPT_NAME"),
            WorkVar.PrevMonth },
        QStringLiteral("3"));
}

void TfrmQBS090::BitBtn4Click()
{
    if (!CheckSearched())
        return;
    openViewer(new TfrmQBP095(), { WorkVar.FromDate, WorkVar.ToDate, monthText() }, QStringLiteral("4"));
}

void TfrmQBS090::Button1Click()
{
    if (!CheckSearched())
        return;
    // Covers the whole staff: a single space stands where BitBtn2Click passes the department code,
    // and a fixed word for "whole" stands in place of the team name.
    openViewer(new TfrmQBP095(),
        { WorkVar.FromDate, WorkVar.ToDate, QStringLiteral(" "), monthText(), QStringLiteral("전체") },
        QStringLiteral("3"));
}

// Exports the six-day-week list for the month in the field. WorkVar is set from that month again,
// the range of weeks is worked out from its dates, and the result goes to Excel through the hidden
// grid without being shown.
void TfrmQBS090::bbtWeek6Click()
{
    if (!CheckSearched())
        return;
    InitWorkVar(WorkVar, monthText(), this);
    const QString &from = WorkVar.FromDate, &to = WorkVar.ToDate;
    const procs::attendance::SixDayWeekRange weekRange = procs::attendance::sixDayWeekRange(dbsDB(), from, to);

    const QString emp = QStringLiteral("B.EMP_NO");
    // Reads a personnel field as it stood at the end of the period, so position, grade and
    // department all refer to the same date.
    auto ann = [&](const char *field) { return AnnAsOfSQL(SqlExpr(emp), to, QLatin1String(field)); };
    // NUM is numbered by the same order as the final ORDER BY, so it runs from 1 without jumps in
    // the output. BASIC_AMT is empty without allowance rows; if A001 sums to 0, the basic pay is
    // added: 2,000,000 and allowances of 300,000 give 2,300,000. Otherwise the sum stands as it
    // is.
    const QString sql = QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY C.SORT_ORD, B.EMP_POS_CODE NULLS LAST, "
                                       "B.EMP_NO) NUM, C.SORT_ORD, C.DEPT_CODE,"
                                       " C.DEPT_NAME, B.EMP_POS_CODE, B.EMP_NO, B.EMP_K_NAME, ")
        + ann("ANN_POS_NAME") + QStringLiteral(" ANN_POS_NAME, ") + ann("ANN_CLS_NAME")
        + QStringLiteral(" ANN_CLS_NAME, ") + ann("ANN_ACC_DEPT_NAME")
        + QStringLiteral(" ANN_ACC_DEPT_NAME,\n (SELECT Q.DETAIL_NAME FROM ZX010MS Q WHERE Q.HEAD = 'Q007' AND "
                         "Q.DETAIL = B.STEP) PSCL_SAL_CLS_NAME,\n"
                         " CASE WHEN P.EMP_NO IS NULL THEN NULL WHEN P.ALLW_A001 = 0 THEN COALESCE(")
        + procs::payroll::basicPaySql(
            dbsDB().engine(), QStringLiteral("B.EMP_NO"), QStringLiteral(":pADD_END"), QStringLiteral("B.CLS_CODE"))
        + QStringLiteral(", 0) + P.PALW_AMT ELSE P.PALW_AMT END BASIC_AMT,\n W.WEEK_6\n"
                         "FROM (SELECT X.EMP_NO, X.EMP_K_NAME, X.EMP_POS_CODE, ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("X.EMP_NO")), to, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" AFF_DEPT_CODE, ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("X.EMP_NO")), to, QStringLiteral("ANN_CLS_CODE"))
        + QStringLiteral(
            " CLS_CODE, (SELECT S.PSCL_SAL_CLS_CODE FROM QD050MS S WHERE S.EMP_NO = X.EMP_NO AND "
            "S.PSCL_BGN_DATE = (SELECT MAX(S2.PSCL_BGN_DATE) FROM QD050MS S2 WHERE S2.EMP_NO = X.EMP_NO AND "
            "S2.PSCL_BGN_DATE <= :pADD_END)) STEP\n FROM QA010MS X WHERE 1 = 1")
        + staffConditions(QStringLiteral("X")) + QStringLiteral(") B\nJOIN ") + DeptAsOfSQL(to)
        + QStringLiteral(" C ON C.DEPT_CODE = B.AFF_DEPT_CODE\n"
                         "LEFT JOIN ")
        + procs::attendance::sixDayWeeksSql()
        + QStringLiteral(
            " W ON W.EMP_NO = B.EMP_NO\n"
            "LEFT JOIN (SELECT D.EMP_NO, SUM(D.PALW_AMT) PALW_AMT, SUM(CASE WHEN D.ALLW_CODE = 'A001' THEN "
            "D.PALW_AMT ELSE 0 END) ALLW_A001 FROM QD041DT D JOIN QD020MS Q ON Q.ALLW_CODE = D.ALLW_CODE "
            "WHERE Q.ALLW_NPAY_YN = 'Y' AND D.PAY_CODE = '01' AND D.PALW_BGN_DATE <= :pADD_END AND "
            "(D.PALW_END_DATE IS NULL OR D.PALW_END_DATE >= :pADD_END) GROUP BY D.EMP_NO) P ON "
            "P.EMP_NO = B.EMP_NO\nWHERE ")
        // Only the departments the user may see, as in the department list.
        + DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("C"), {}, {}, from, to)
        + QStringLiteral("\nORDER BY C.SORT_ORD, B.EMP_POS_CODE NULLS LAST, B.EMP_NO");
    db::Query q(dbsDB(), sql);
    // The one binding step of this statement, so the value of :pADD_END, used for the pay step,
    // the basic pay and the allowances, has to come from here as well.
    procs::attendance::bindSixDayWeeks(q, weekRange);
    q.exec();
    cdsWeek->open(q);
    // The formats are set after opening, when the fields of the result are there to be found.
    cdsWeek->fieldByName(QStringLiteral("WEEK_6")).setDisplayFormat(QStringLiteral("#0.0"));
    cdsWeek->fieldByName(QStringLiteral("BASIC_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    // The month text has the year in its first four characters and the month in the next two, so
    // 202405 gives a title beginning with 2024년05월.
    const QString month = monthText();
    ExportDataSetToExcel(
        rgrWEEK, month.left(4) + QStringLiteral("년") + month.mid(4, 2) + QStringLiteral("월 주6일근무현황"));
}

// The all-staff variant: the same form with m_allStaff true, which brings the overtime rows and
// Button1 and leaves out the shift switch and the six-day-week list.
TfrmQBS095::TfrmQBS095(QWidget *parent)
    : TfrmQBS090(parent, true)
{
}
