/*
 * Builds a month screen from a layout and loads it in two steps: first the department list, then
 * the matrix and the row list of the department the cursor is on. DoSearch takes the month from
 * the search edit, rebuilds the day columns and opens the departments; readDepartment fills the
 * rest, for a search and for later moves through the list. BuildDayColumns sets WorkVar and
 * m_grid, which the statements bind, so it has to run before them. LastDeptCode, TrackSelection
 * and m_holdReads together decide which department a reload selects and keep it from being read
 * twice.
 */
#include "workforce/OtMonthForm.h"

#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMonth.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "workforce/MonthGridColumns.h"
#include "workforce/OtDayApproval.h"
#include "workforce/OtEntry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>

using namespace insa;
using forms::Builder;
using widgets::GridColumn;

TfrmOtMonth::TfrmOtMonth(const Layout &layout, QWidget *parent)
    : TfrmListForm(parent)
    , m_layout(layout)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = overtime::addEmpKindGroup(
        s, rbtSearchEMP_KIND_CODE_All, rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03);

    Builder disp(panDisp);
    chkAllView = disp.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    auto lists = disp.row();
    panDept = lists.panel(QStringLiteral("panDept"));
    // The department list is as wide as its columns (the path grown to its rows), with its marks.
    Builder dept(panDept);
    auto aff = dept.row();
    aff.label(QStringLiteral("lblAFF_APPR_OX"), QStringLiteral("인사부서결재"));
    edtAFF_APPR_OX = aff.edit(QStringLiteral("edtAFF_APPR_OX"), QString(), 40);
    edtAFF_APPR_OX->setReadOnly(true);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = dept.grid(layout.deptGridName, cdsDept, layout.deptColumns);
    auto *panOT = lists.panel(QStringLiteral("panOT"));
    Builder ot(panOT);
    rgrDef = ot.memGrid(layout.matrixGridName, layout.matrixFixed);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    rgrList = ot.grid(layout.listGridName, cdsList,
        !layout.listColumns.isEmpty()
            ? layout.listColumns
            : QVector<GridColumn> { { QStringLiteral("WORK_DATE"), QStringLiteral("근태일자"), 80 },
                { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
                { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
                { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
                { QStringLiteral("BGN_TIME"), QStringLiteral("시작시간"), 60 },
                { QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60 },
                { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
                { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
                { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
                { QStringLiteral("SECT_APPR_OX"), layout.listTeamTitle, 45 },
                { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 } });
    // The group is hidden, not left out, because FormCreate checks one of its buttons and
    // kindFlags reads it whatever the layout says.
    grpSearchEMP_KIND_CODE->setVisible(layout.employeeKinds);
    auto *split = new QSplitter(Qt::Vertical, panOT);
    split->setObjectName(QStringLiteral("splOT"));
    split->addWidget(rgrDef);
    split->addWidget(rgrList);
    panOT->contentLayout()->addWidget(split);
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    // This grid stays hidden: LoadExcelSummary fills it and DoExcel exports from it, so a full
    // export leaves the matrix on screen alone.
    rgrExcel = ot.memGrid(QStringLiteral("rgrExcel"), layout.excelFixed);
    rgrExcel->hide();
    for (widgets::Grid *g : { rgrDept, rgrList })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (widgets::MemGrid *g : { rgrDef, rgrExcel })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddLists({ cdsDef, cdsList, cdsDept, cdsExcel });

    Builder buttons(panButtons);
    // The layout may leave addButtons unset, and calling an empty std::function throws.
    if (layout.addButtons)
        layout.addButtons(buttons);
    grpExcelKind = buttons.add<QGroupBox>(QStringLiteral("grpExcelKind"));
    grpExcelKind->setTitle(QStringLiteral("Excel구분"));
    auto *excelKinds = new QHBoxLayout(grpExcelKind);
    excelKinds->setContentsMargins(4, 0, 4, 0);
    rbtExcelKindSum = new QRadioButton(QStringLiteral("집계"), grpExcelKind);
    rbtExcelKindSum->setObjectName(QStringLiteral("rbtExcelKindSum"));
    rbtExcelKindList = new QRadioButton(QStringLiteral("내역"), grpExcelKind);
    rbtExcelKindList->setObjectName(QStringLiteral("rbtExcelKindList"));
    excelKinds->addWidget(rbtExcelKindSum);
    excelKinds->addWidget(rbtExcelKindList);
    HideRecordTools(this);
    grpExcel->show();
    // Hooks of the controls
    connect(chkAllView, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmOtMonth::chkAllViewClick));
    connect(edtAFF_APPR_OX, &QLineEdit::textChanged, this, [this] { edtAFF_APPR_OXChange(); });
    connect(chkExcelAllData, &QAbstractButton::toggled, this, [this](bool) {
        rbtExcelKindSum->setEnabled(chkExcelAllData->isEnabled());
        rbtExcelKindList->setEnabled(chkExcelAllData->isEnabled());
    });
}

void TfrmOtMonth::FormCreate()
{
    TfrmListForm::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDept) = &TfrmOtDayApproval::DrawApprovalCell;
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDept);
    for (widgets::MemGrid *grid : { rgrDef, rgrExcel }) {
        // Counted before BuildDayColumns adds the day columns, so it holds just the fixed ones.
        // The handler captures this number by value but reads m_grid at each paint, and so follows
        // a change of month.
        const int fixedCount = grid->columnCount();
        grid->setDrawCellHandler([this, fixedCount](int, int column, widgets::CellStyle &style) {
            attendance::dayCellStyle(m_grid.columns(QStringLiteral("DAY_")), fixedCount, column, style);
        });
    }
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    // The edit has to hold the month before BuildDayColumns runs, since that method reads its
    // month from there.
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    chkAllView->setChecked(false);
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    rbtExcelKindSum->setChecked(true);
    edtAFF_APPR_OXChange();
    RefreshListState();
}

// A closed or empty department list gives an empty string; readDepartment takes an empty code as
// no department chosen.
QString TfrmOtMonth::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

int TfrmOtMonth::kindFlags() const
{
    return EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
}

QString TfrmOtMonth::shownMonth() const
{
    return WorkVar.Month.left(4) + u'-' + WorkVar.Month.mid(4);
}

void TfrmOtMonth::BuildDayColumns(widgets::MemGrid *grid)
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    InitWorkVar(WorkVar, month, this);
    // m_grid serves both grids and the day parameters of openOn, so the columns and the data read
    // for them cover the same days.
    m_grid = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    attendance::setDayColumns(*grid, int((grid == rgrExcel ? m_layout.excelFixed : m_layout.matrixFixed).size()),
        m_grid.columns(QStringLiteral("DAY_"), m_layout.dayWidth), m_layout.closing);
}

void TfrmOtMonth::DoSearch()
{
    QString month;
    if (!overtime::acceptSearchMonth(*this, medSearchWORK_MONT, month))
        return;
    // A search by the user forgets the kept department and starts at the top of the list.
    // reloadKeepingDepartment turns TrackSelection off first, so the code survives for the locate
    // below.
    if (TrackSelection)
        LastDeptCode.clear();
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    const QString rights = DeptRightsFilter(m_layout.rightsFlags, 2, m_layout.rightsDuties, true, QStringLiteral("A"),
        {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    // LoadExcelSummary reads again only when cdsExcel is closed; left open, the next full export
    // would still carry the previous search's figures.
    cdsExcel->close();
    rgrExcel->clear();

    MonthAffApproval = readMonthApproval();
    edtAFF_APPR_OX->setText(MonthAffApproval.isEmpty() ? QString()
            : MonthAffApproval == u"Y"                 ? overtime::kOtMark
                                                       : overtime::kOtNoMark);

    qryQuery->prepare(departmentListSQL(rights));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    if (qryQuery->hasParam(QStringLiteral("pROWS_END")))
        qryQuery->bind(QStringLiteral("pROWS_END"), rowsEndDate());
    qryQuery->exec();
    // Saved and put back at the end, because reloadKeepingDepartment calls with it already off.
    const bool track = TrackSelection;
    TrackSelection = false;
    // The department's matrix and rows are read once, for the department the list ends on: the
    // list's opening and the moves to the kept department would each read them again.
    bool empty = true;
    {
        // Restored at the end of this block, also if opening throws, so that later moves in the
        // list read their department again.
        const QScopedValueRollback hold(m_holdReads, true);
        cdsDept->open(*qryQuery);
        qryQuery->close();
        empty = cdsDept->isEmpty();
        // With A10 kept, the cursor goes to A10 if the new list has it; with nothing kept, or A10
        // gone, it goes to the first row.
        if (!empty && (LastDeptCode.isEmpty() || !cdsDept->locate(QStringLiteral("DEPT_CODE"), { LastDeptCode })))
            cdsDept->first();
    }
    // No department means no matrix or list, so what the previous search left is closed and
    // cleared here instead of by readDepartment.
    if (empty) {
        cdsDef->close();
        cdsList->close();
        rgrDef->clear();
        cdsDept->close();
    } else {
        readDepartment();
    }
    TrackSelection = track;
    RefreshListState();
}

// If no department was scrolled to since the last search, LastDeptCode is empty and the list opens
// on its first row, where that search had put the cursor.
void TfrmOtMonth::reloadKeepingDepartment()
{
    TrackSelection = false;
    DoSearch();
    TrackSelection = true;
}

void TfrmOtMonth::cdsDefAfterScroll(QObject *sender)
{
    // Only moves in the department list load anything; scrolls of the matrix data, and those
    // DoSearch causes while it holds the reads, are dropped.
    if (sender != cdsDept || m_holdReads)
        return;
    if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
        LastDeptCode = deptField("DEPT_CODE");
    readDepartment();
}

// An empty deptCode leaves pDEPT_CODE unbound, so such a statement must not contain the parameter.
// The end date is rowsEndDate, which a screen may set apart from WorkVar.ToDate.
void TfrmOtMonth::openOn(data::DataSet *target, const QString &sql, const QString &deptCode)
{
    db::Query q(dbsDB(), sql);
    m_grid.bindDays(q);
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), rowsEndDate());
    if (!deptCode.isEmpty())
        q.bind(QStringLiteral("pDEPT_CODE"), deptCode);
    q.exec();
    target->open(q);
    q.close();
}

void TfrmOtMonth::readDepartment()
{
    cdsDef->close();
    cdsList->close();
    const QString dept = deptField("DEPT_CODE");
    if (dept.isEmpty()) {
        rgrDef->clear();
        return;
    }
    openMatrix(cdsDef, dept);
    FillOtMatrix(rgrDef);
    openOn(cdsList, rowListSQL(), dept);
    overtime::FormatOtRowList(*cdsList, m_layout.listHoursFormat);
    // In Mode 0 the refresh is left to the end of DoSearch; otherwise a move to another department
    // has to bring the buttons up to date here.
    if (Mode != 0)
        RefreshListState();
}

void TfrmOtMonth::FillOtMatrix(widgets::MemGrid *grid)
{
    const bool excel = grid == rgrExcel;
    const QVector<QStringList> lines
        = overtime::FillOtMatrix(m_grid, excel ? *cdsExcel : *cdsDef, excel ? m_layout.excel : m_layout.matrix);
    grid->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size() && c < grid->columnCount(); ++c)
            grid->setText(r, c, lines[r][c]);
}

void TfrmOtMonth::LoadExcelSummary()
{
    // Open data means this search was already read for export, so a second full export reuses the
    // filled grid.
    if (cdsExcel->isActive())
        return;
    openMatrix(cdsExcel, {});
    FillOtMatrix(rgrExcel);
}

void TfrmOtMonth::DoExcel()
{
    const bool summary = rbtExcelKindSum->isChecked();
    // The month and the chosen employee kind (전체, 정규직, 계약직), whichever Excel kind.
    QString title = shownMonth();
    if (m_layout.employeeKinds)
        title += QStringLiteral(" / ") + RadioValue(grpSearchEMP_KIND_CODE, {});
    // The full export leaves before the department name is added, so its title reads like 2024-03
    // / 전체, while a department's export adds its name as a further part.
    if (chkExcelAllData->isChecked()) {
        if (!summary) {
            MsgBox(QStringLiteral("OT내역은 전체 자료를 Excel Download 하지 않습니다."), QStringLiteral("Excel불가"),
                MsgError);
            return;
        }
        LoadExcelSummary();
        ExportGridToExcel(rgrExcel, title);
        return;
    }
    title += QStringLiteral(" / ") + deptField("DEPT_NAME");
    if (summary)
        ExportGridToExcel(rgrDef, title);
    else
        ExportDataSetToExcel(rgrList, title);
}

void TfrmOtMonth::BrowsingEnded()
{
    // The matrices hold copied texts, not a link to the data sets, so closing the data does not
    // empty them.
    rgrDef->clear();
    rgrExcel->clear();
}

void TfrmOtMonth::SetButtonState()
{
    TfrmListForm::SetButtonState();
    if (!ExcelKindsFollowAllData)
        return;
    rbtExcelKindSum->setEnabled(chkExcelAllData->isEnabled());
    rbtExcelKindList->setEnabled(chkExcelAllData->isEnabled());
}

// Controls disabled under the focus are not checked on leaving.
void TfrmOtMonth::chkAllViewClick()
{
    // Only the panel's visibility changes; cdsDept stays on its row, so the matrix and the list
    // remain those of the chosen department.
    panDept->setVisible(!chkAllView->isChecked());
}

void TfrmOtMonth::edtAFF_APPR_OXChange()
{
    // Any text but kOtNoMark, empty included, gets the button colour, so the pale blue stands out
    // for a month marked as not approved.
    QPalette palette = edtAFF_APPR_OX->palette();
    palette.setColor(QPalette::Base,
        edtAFF_APPR_OX->text() == overtime::kOtNoMark ? QColor(200, 220, 255) : palette.color(QPalette::Button));
    edtAFF_APPR_OX->setPalette(palette);
}
