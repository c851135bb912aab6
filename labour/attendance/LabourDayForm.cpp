/*
 * Carries the steps that the labourers' daily screens have in common. Creation prepares the lists
 * and the work month; each search then fixes the period, the window end and the rights condition,
 * in that order. The department list is filled before the labourer list, which binds the current
 * department. Row actions pass through one rule check, and two handlers open the clock-in viewers
 * for the current selection.
 */
#include "labour/attendance/LabourDayForm.h"

#include "database/procs/labour/attendance/LabourDaily.h"
#include "framework/forms/DailyLists.h"
#include "labour/attendance/LabourLists.h"
#include "labour/attendance/QGP105.h"
#include "labour/attendance/QGP107.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

TLabourDayForm::TLabourDayForm(QWidget *parent, const QStringList &sortTitles)
    : TDayEntryForm(parent,
        { QStringLiteral("QG100MS"), QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME"), QStringLiteral("노무번호"),
            QStringLiteral("LAB_DATE"), QStringLiteral("WORK_NAME"), QStringLiteral("AFF_CODE"), sortTitles })
{
    // The end of browsing leaves no labourer chosen.
    RowShownAtBrowseEnd = false;
}

// Expects BitBtn3 and the grids to exist already; without the button its click is simply not
// connected.
bool TLabourDayForm::createDayLists(QWidget *codeEdit, QWidget *lookupButton)
{
    TfrmZQI020::FormCreate();
    if (BitBtn3)
        connect(BitBtn3, &QPushButton::clicked, this, widgets::handler(this, &TLabourDayForm::BitBtn3Click));
    InitFormControls(this, codeEdit, lookupButton, nullptr, nullptr, cdsDef);
    watchDayLists();
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef, rgrNon })
        g->setDrawCellHandler(
            [this, g](int row, int column, widgets::CellStyle &style) { drawCell(g, row, column, style); });
    // Called with an empty month; the month it settles on is then shown in the search box. On
    // failure the steps below are skipped and FDateRestrict keeps its initial true.
    if (!InitLabWorkVar(WorkVar, QString(), this))
        return false;
    FDateRestrict = procs::labour::dateRestrictOn(dbsDB());
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    chkAllView->setChecked(false);
    return true;
}

bool TLabourDayForm::startSearch()
{
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return false;
    }
    InitLabWorkVar(WorkVar, medSearchWORK_MONT->text(), this);
    // The earlier of the two dates: with a period ending 2025-05-31 and today 2025-05-17 the
    // window ends on the 17th, while a past month keeps its own end. The rights condition uses
    // this value, so it has to come after.
    FWindowEnd = WorkVar.ToDate > WorkVar.Today ? WorkVar.Today : WorkVar.ToDate;
    FRights = DeptRightsFilterAffr(RightAll, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, FWindowEnd);
    return true;
}

void TLabourDayForm::fillDepts(const QString &sql)
{
    // Lowered while the list is rebuilt and raised again afterwards, so that the rows passed
    // during filling do not count as the user's choice.
    FRemember = false;
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pDAY"), day());
    qryQuery->exec();
    labour::fillList(cdsDept, *qryQuery, QStringLiteral("AFF_CODE"), FRememberDept);
    FRemember = true;
    // A day without departments leaves the remembered code as it was, so a later day can return to
    // it.
    if (!dept("AFF_CODE").isEmpty())
        FRememberDept = dept("AFF_CODE");
}

void TLabourDayForm::fillLabourers(const QString &sql, const QStringList &timeFields)
{
    FRemember = false;
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pDAY"), day());
    // Binds the department that is current now, so fillDepts has to run first.
    qryQuery->bind(QStringLiteral("pDEPT"), dept("AFF_CODE"));
    qryQuery->exec();
    labour::fillList(cdsDef, *qryQuery, QStringLiteral("LAB_NO"), FRememberRow);
    for (const QString &time : timeFields)
        cdsDef->fieldByName(time).setEditMask(QStringLiteral("99:99;0;"));
    FRemember = true;
}

void TLabourDayForm::showMissing(bool teamOpen, const QString &emptyText)
{
    labour::showMissingLabourers(cdsNon, panResult, *qryQuery, day(), teamOpen, emptyText);
}

bool TLabourDayForm::passesRowRules(const QString &action, procs::labour::RowRuleFacts facts)
{
    // An open month is asked again before each action, which catches a closing made since the
    // search. Once closed, it is not asked again until the next search reloads WorkVar.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsLabWorkClosed(medSearchWORK_MONT->text(), 0);
    // `facts` is a copy; the fields set here replace the caller's values, and the rest reach the
    // rules as the caller gave them.
    facts.action = action;
    facts.month = medSearchWORK_MONT->text();
    facts.day = day();
    facts.today = WorkVar.Today;
    facts.monthClosed = WorkVar.WorkClosed;
    facts.hrUser = hrUser();
    facts.dateRestrict = FDateRestrict;
    // An empty text means the action is allowed.
    const QString refusal = procs::labour::rowRuleRefusal(facts);
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, action + QStringLiteral("불가"), MsgError);
    return false;
}

void TLabourDayForm::BitBtn3Click()
{
    // The viewers take AFFR_CODE, while the lists on the screen are read by AFF_CODE.
    if (day().isEmpty() || dept("AFFR_CODE").isEmpty())
        return;
    attendance::showClockViewer<TfrmQGP105>(day(), dept("AFFR_CODE"), clockDeptName());
}

void TLabourDayForm::rgrDefDblClick()
{
    // A double click on an empty or unopened list has no labourer to show.
    if (day().isEmpty() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    attendance::showClockViewer<TfrmQGP107>(day(), dept("AFFR_CODE"), cur("LAB_NO"));
}

void TLabourDayForm::drawCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style)
{
    attendance::drawDailyCell(grid, row, column, style, grid == rgrDept, labour::kOpenMark);
}
