/*
 * Shows the attendance of one month day by day: a list of dates on the left and three pages for
 * the selected day, totals, departments and people. A search fills the date list, and moving in it
 * loads the visible page; on the people's page the department list in turn loads its people. Each
 * page remembers the day it was loaded for, so a hidden page is read only when it is opened. The
 * selected department and person are remembered too and found again when the day changes.
 */
#include "workforce/DailyStatusForm.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/print/ZZP010.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "workforce/StatusSearch.h"

#include <QTabWidget>

using namespace insa;
using forms::Builder;

// A weekday name other than these two leaves the style as it was.
void insa::attendance::paintWeekday(const QString &weekday, widgets::CellStyle &style)
{
    if (weekday == u"토") {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
    } else if (weekday == u"일") {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
    }
}

TfrmDailyStatus::TfrmDailyStatus(QWidget *parent, const QString &objectName, const QString &caption)
    : TfrmListForm(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    chkAllView = attendance::AddStripCheck(this, "chkAllView", "전체보기");
    chkAllWork = attendance::AddStripCheck(this, "chkAllWork", "전체근태");

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 30 } });
    rgrDate->setMaximumWidth(140);
    pgcWork = lists.add<QTabWidget>(QStringLiteral("pgcWork"));
    tshSumWork = attendance::AddStatusPage(pgcWork, "tshSumWork", "집계근태");
    tshDeptWork = attendance::AddStatusPage(pgcWork, "tshDeptWork", "부서근태");
    tshEmpWork = attendance::AddStatusPage(pgcWork, "tshEmpWork", "사원근태", true);
    cdsSumWork = Builder::dataSet(this, QStringLiteral("cdsSumWork"));
    cdsDeptWork = Builder::dataSet(this, QStringLiteral("cdsDeptWork"));
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    cdsEmpWork = Builder::dataSet(this, QStringLiteral("cdsEmpWork"));
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    AddLists({ cdsSumWork, cdsDeptWork, cdsDept, cdsEmpWork, cdsExcel });

    for (QWidget *b : std::initializer_list<QWidget *> { bbtAdd, bbtEdit, bbtDelete, bbtSave })
        b->hide();
    // The form only displays: the buttons are hidden and the matching permissions cleared as well.
    AllowAdd = AllowEdit = AllowDelete = 0;
    panInput->hide();

    // Connected after the pages and lists are built, so that adding the first page does not
    // already run pgcWorkChange().
    connect(chkAllView, &QCheckBox::clicked, this, widgets::handler(this, &TfrmDailyStatus::chkAllViewClick));
    connect(chkAllWork, &QCheckBox::clicked, this, widgets::handler(this, &TfrmDailyStatus::chkAllWorkClick));
    connect(pgcWork, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmDailyStatus::pgcWorkChange));
    // The three lists share one handler, which tells them apart by the dataset passed to it.
    for (data::DataSet *d : { cdsDate, cdsDept, cdsEmpWork })
        connect(d, &data::DataSet::afterScroll, this, widgets::handler(this, [this, d] { cdsDateAfterScroll(d); }));
}

void TfrmDailyStatus::finishLists()
{
    // Needs all six grids, of which the constructor creates only rgrDate. rgrExcel is never looked
    // at; it serves as the source for exporting everyone.
    rgrExcel->hide();
    for (widgets::Grid *g : { rgrDate, rgrSumWork, rgrDeptWork, rgrDept, rgrEmpWork, rgrExcel })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TfrmDailyStatus::showFirstPage()
{
    pgcWork->setCurrentWidget(tshSumWork);
    // Called directly because the tab widget sends no signal when the first page is already the
    // current one.
    pgcWorkChange();
    RefreshListState();
}

int TfrmDailyStatus::ActivePageKind() const
{
    // The numbers 2, 3 and 4 stand for totals, departments and people; the loading, the export and
    // the choice of the print form depend on them.
    if (pgcWork->currentWidget() == tshDeptWork)
        return 3;
    return pgcWork->currentWidget() == tshEmpWork ? 4 : 2;
}

QString TfrmDailyStatus::currentDay() const
{
    // An empty text means that no day is selected, and the loading methods then just close their
    // lists.
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

void TfrmDailyStatus::DoSearch()
{
    if (!CheckMonth())
        return;
    // Clearing the days makes each page load again when it is next opened, and clearing department
    // and person drops the selection of the previous search.
    EmpPageDept.clear();
    EmpPageEmp.clear();
    SumPageDate.clear();
    DeptPageDate.clear();
    EmpPageDate.clear();
    cdsExcel->close();
    InitWorkVar(WorkVar, medSearchWORK_MONT->text(), this);
    // Days after today are not listed.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
    // The weekday names of the function library, whatever the database's language.
    qryQuery->prepare(QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK FROM ")
        + DateListSQL(WorkVar.Month, WorkVar.PayDay)
        + QStringLiteral(" D WHERE D.FDATE BETWEEN :pBGN_DATE AND :pEND_DATE ORDER BY D.FDATE"));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    cdsDate->open(*qryQuery);
    qryQuery->close();
    if (cdsDate->isEmpty()) {
        // With no days there is no row to scroll to, so the handler is called by hand to close the
        // lists of the previous search.
        cdsDateAfterScroll(cdsDate);
        cdsDate->close();
    } else {
        // Moving to today scrolls the date list, and that loads the visible page.
        cdsDate->locate(QStringLiteral("FDATE"), { WorkVar.Today });
    }
    RefreshListState();
}

void TfrmDailyStatus::BrowsingEnded()
{
    rgrDate->show();
}

void TfrmDailyStatus::cdsDateAfterScroll(data::DataSet *dataSet)
{
    if (dataSet == cdsDate) {
        // The list of everyone belongs to the day that was left, so the next export has to read it
        // again.
        cdsExcel->close();
        loadActivePage();
    } else if (dataSet == cdsDept) {
        // Only a selection by the user is remembered. While a list is being reloaded
        // TrackSelection is off, otherwise its first row would replace the department that is
        // about to be looked up.
        if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
            EmpPageDept = cdsDept->fieldByName(DeptKey()).asString();
        loadPeople();
    } else if (dataSet == cdsEmpWork) {
        if (TrackSelection && cdsEmpWork->isActive() && !cdsEmpWork->isEmpty())
            EmpPageEmp = cdsEmpWork->fieldByName(PersonKey()).asString();
    }
}

void TfrmDailyStatus::loadActivePage()
{
    switch (ActivePageKind()) {
    case 3:
        // The day is noted even when nothing is loaded, so pgcWorkChange() can tell that this page
        // is up to date.
        DeptPageDate = currentDay();
        cdsDeptWork->close();
        if (!DeptPageDate.isEmpty())
            loadDeptPage();
        break;
    case 4:
        loadEmpPage();
        break;
    default:
        SumPageDate = currentDay();
        cdsSumWork->close();
        if (!SumPageDate.isEmpty())
            loadSumPage();
        break;
    }
    if (Mode != 0)
        RefreshListState();
}

void TfrmDailyStatus::loadEmpPage()
{
    EmpPageDate = currentDay();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDept->close();
    if (!EmpPageDate.isEmpty()) {
        OpenDeptList(EmpPageDate);
        if (!EmpPageDept.isEmpty())
            cdsDept->locate(DeptKey(), { EmpPageDept });
    }
    // An empty department list does not lead to its people by scrolling, so the handler is called
    // here to close the people of the previous day.
    if (!cdsDept->isActive() || cdsDept->isEmpty()) {
        cdsDateAfterScroll(cdsDept);
        cdsDept->close();
    }
    // The old value is put back instead of true: opening the departments can run loadPeople()
    // inside this method, and its own restore must leave tracking off until this one is done.
    TrackSelection = track;
}

void TfrmDailyStatus::loadPeople()
{
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsEmpWork->close();
    if (cdsDept->isActive() && !cdsDept->isEmpty() && !EmpPageDate.isEmpty()) {
        OpenPeople(EmpPageDate);
        // The same person is looked up again after a change of day or filter, provided the
        // department still lists them.
        if (!EmpPageEmp.isEmpty())
            cdsEmpWork->locate(PersonKey(), { EmpPageEmp });
    }
    TrackSelection = track;
    if (Mode != 0)
        RefreshListState();
}

void TfrmDailyStatus::countPage()
{
    switch (ActivePageKind()) {
    case 3:
        SetCountedList(cdsDeptWork);
        break;
    case 4:
        SetCountedList(cdsEmpWork, false);
        break;
    default:
        SetCountedList(cdsSumWork);
        break;
    }
}

// The people's page exports while a department is listed (and prints only everyone of the day,
// with all data ticked); the other pages while their list is open.
void TfrmDailyStatus::ListStateSet()
{
    // Everything starts as forbidden, so the early return below leaves an empty people's page
    // without print or export.
    AllowPrint = AllowPreview = AllowExcel = 0;
    if (ActivePageKind() == 4) {
        if (Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty()) {
            AllowExcel = 1;
            AllowPrint = AllowPreview = chkExcelAllData->isChecked() ? 1 : 0;
        }
        return;
    }
    // Looks at the list chosen by countPage(), which therefore has to run before the state is
    // refreshed on a change of page.
    if (Mode != 0 && countedList()->isActive())
        AllowPrint = AllowPreview = AllowExcel = 1;
}

void TfrmDailyStatus::pgcWorkChange()
{
    countPage();
    const bool people = ActivePageKind() == 4;
    chkAllWork->setVisible(people);
    grpExcel->setVisible(people);
    if (Mode != 0 && cdsDate->isActive()) {
        const QString day = currentDay();
        const int page = ActivePageKind();
        // Loads only if the page shows another day. If the totals were read for the 8th and the
        // user moves to the 9th on the department page, going back to the totals reads the 9th.
        if ((page == 2 && SumPageDate != day) || (page == 3 && DeptPageDate != day)
            || (page == 4 && EmpPageDate != day))
            loadActivePage();
    }
    if (Mode != 0)
        RefreshListState();
}

void TfrmDailyStatus::chkAllWorkClick()
{
    if (ActivePageKind() == 4 && cdsDept->isActive()) {
        // Both the visible people and the prepared list of everyone were read under the previous
        // setting of the box.
        cdsExcel->close();
        loadPeople();
    }
}

void TfrmDailyStatus::chkAllViewClick()
{
    rgrDate->setVisible(!chkAllView->isChecked());
}

void TfrmDailyStatus::chkExcelAllDataClick()
{
    // The inherited handler goes first; the refresh is needed because printing on the people's
    // page depends on this box.
    TfrmZQI020::chkExcelAllDataClick();
    if (ActivePageKind() == 4)
        RefreshListState();
}

void TfrmDailyStatus::ensureAllPeople()
{
    // Everyone of the day is read at the first export and kept until a search, another day or the
    // all-attendance box closes the list.
    if (!cdsExcel->isActive() && !EmpPageDate.isEmpty())
        LoadAllPeople();
}

QString TfrmDailyStatus::Subtitle() const
{
    return medSearchWORK_MONT->editText() + QStringLiteral(" / ") + pgcWork->tabText(pgcWork->currentIndex());
}

void TfrmDailyStatus::DoExcel()
{
    switch (ActivePageKind()) {
    case 2:
        ExportDataSetToExcel(rgrSumWork, Subtitle());
        break;
    case 3:
        ExportDataSetToExcel(rgrDeptWork, Subtitle());
        break;
    default:
        if (chkExcelAllData->isChecked()) {
            ensureAllPeople();
            ExportDataSetToExcel(rgrExcel, Subtitle());
        } else {
            // The department's name comes from the current row of cdsDept; ListStateSet() allows
            // the export only while a department is listed.
            ExportDataSetToExcel(
                rgrEmpWork, Subtitle() + QStringLiteral(" / ") + cdsDept->fieldByName(DeptNameField()).asString());
        }
        break;
    }
}

void TfrmDailyStatus::DoPreview()
{
    // Preview and print share one path, and PreviewFlag decides between them.
    DoPrint();
}

void TfrmDailyStatus::DoPrint()
{
    // The question is asked only before real printing, not for a preview.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    TfrmZZP010 *form = CreatePrintForm(ActivePageKind());
    form->qrlCondition->setText(QStringLiteral("일자 : ") + currentDay() + QStringLiteral(" (")
        + cdsDate->fieldByName(QStringLiteral("DAY_OF_WEEK")).asString() + QStringLiteral(")"));
    // Closes the form on every way out of the method, also when running the report throws.
    struct Close
    {
        TfrmZZP010 *form;
        ~Close() { form->close(); }
    } close { form };
    RunReport(form->qrpReport, PreviewFlag == 1);
}
