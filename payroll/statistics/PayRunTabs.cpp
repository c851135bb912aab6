/*
 * Runs tabbed statistics of one pay run and reads a statement only when its tab comes to the
 * front. DoSearch prepares the run, clears the read marks and calls pgcPayChange, which calls the
 * screen's LoadTab for the front tab; LoadTab is meant to come back to OpenTab with its SQL. Mode
 * and the sheet's Tag decide together whether a tab change reads: a search must have been made and
 * the sheet must still be unread.
 */
#include "payroll/statistics/PayRunTabs.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;

namespace {

const char *const kTag = "Tag";

} // namespace

TfrmPayRunTabs::TfrmPayRunTabs(QWidget *parent, TQWorkVar *workVar)
    : TfrmListForm(parent)
    , m_workVar(workVar)
{
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    forms::Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    kinds = payroll::KindRadios::build(s);
    s.layout()->addStretch(1);

    panInput->hide();
    pgcPay = new QTabWidget(panDisp);
    pgcPay->setObjectName(QStringLiteral("pgcPay"));
    panDisp->contentLayout()->addWidget(pgcPay);

    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

void TfrmPayRunTabs::buildTab(
    const char *suffix, int no, const char *caption, const QVector<widgets::GridColumn> &columns)
{
    Tab t;
    // Assigns the GridTab part alone; the screen's number is not part of it and is set separately.
    static_cast<payroll::GridTab &>(t) = payroll::addGridTab(this, pgcPay, suffix, caption, columns);
    t.no = no;
    t.sheet->setProperty(kTag, 0);
    // Each tab's rows stay listed when browsing ends; the tab in front is counted.
    AddList(t.data, AtBrowseEnd::Keep);
    // front() and the suffix lookup hand out pointers into this list, so a pointer taken earlier
    // must not be used after another tab is added.
    m_tabs << t;
}

QWidget *TfrmPayRunTabs::tabSheet(const QString &suffix) const
{
    const Tab *t = payroll::tabBySuffix(m_tabs, suffix);
    return t ? t->sheet : nullptr;
}

data::DataSet *TfrmPayRunTabs::tabData(const QString &suffix) const
{
    const Tab *t = payroll::tabBySuffix(m_tabs, suffix);
    return t ? t->data : nullptr;
}

widgets::Grid *TfrmPayRunTabs::tabGrid(const QString &suffix) const
{
    const Tab *t = payroll::tabBySuffix(m_tabs, suffix);
    return t ? t->grid : nullptr;
}

TfrmPayRunTabs::Tab *TfrmPayRunTabs::front()
{
    for (Tab &t : m_tabs)
        if (t.sheet == pgcPay->currentWidget())
            return &t;
    return nullptr;
}

void TfrmPayRunTabs::FormCreate()
{
    // Connected once the screen has built its tabs: adding the first one changes the current tab.
    connect(pgcPay, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmPayRunTabs::pgcPayChange));
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(*m_workVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(m_workVar->CurMonth);
    kinds.all->setChecked(true);
    pgcPay->setCurrentIndex(0);
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), {}, 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    RefreshListState();
}

void TfrmPayRunTabs::ListStateSet()
{
    if (ExcelForAffiliation)
        AllowExcel = !SessionEmpInfo.isEmpty() && SessionEmpInfo.first().AffYN ? 1 : 0;
}

void TfrmPayRunTabs::DoSearch()
{
    if (!m_search.check(this))
        return;
    InitWorkVar(*m_workVar, m_search.monthText(), nullptr, 0);
    // SearchRun may use the pay period, so it follows InitWorkVar, and it precedes pgcPayChange
    // because LoadTab relies on what it prepares.
    SearchRun();
    for (Tab &t : m_tabs)
        t.sheet->setProperty(kTag, 0);
    // Set before the call below, which reads nothing while Mode is 0.
    Mode = 1;
    pgcPayChange();
}

void TfrmPayRunTabs::pgcPayChange()
{
    Tab *t = front();
    // Done before the early return, so the counted list follows the front tab even when nothing is
    // read.
    if (t)
        SetCountedList(t->data);
    if (Mode == 0 && !CountWhenIdle)
        return;
    // After a search with Emp in front, Emp is read at once and Incm on the first change to it;
    // going back to Emp reads nothing until the next search clears the marks.
    if (Mode != 0 && t && t->sheet->property(kTag).toInt() == 0) {
        ShowWaitWindow(
            QStringLiteral("[") + pgcPay->tabText(pgcPay->indexOf(t->sheet)) + QStringLiteral("] 조회중 입니다."));
        // Lets the wait window paint before the read blocks the event loop.
        QApplication::processEvents();
        try {
            LoadTab(*t);
        } catch (...) {
            // Without this the wait window would stay up after a failed read. The mark below is
            // then not reached, so the tab is read again the next time it comes to the front.
            HideWaitWindow();
            throw;
        }
        HideWaitWindow();
        t->sheet->setProperty(kTag, 1);
    }
    RefreshListState();
}

void TfrmPayRunTabs::OpenTab(Tab &tab, const QString &sql, const QList<QPair<QString, QVariant>> &params,
    const std::function<bool(lib::TotalRow &)> &total)
{
    tab.data->close();
    db::Query q(dbsDB(), sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    // Runs before the controls are disabled, so an exception from the statement leaves them
    // enabled.
    q.exec();
    tab.data->disableControls();
    tab.data->clearFields();
    tab.data->open(q);
    q.close();
    SetNumericFormats(tab.data);
    lib::TotalRow row;
    // The callback runs on the open dataset and can therefore test which fields exist. When it
    // returns false, appendTotalRow is not called.
    if (total(row) && lib::appendTotalRow(*tab.data, row))
        tab.data->first();
    tab.data->enableControls();
}

void TfrmPayRunTabs::ExportFront(const QString &month, const QString &payName, const QString &kindCaption)
{
    Tab *t = front();
    if (!t)
        return;
    const QString subtitle = payroll::shownMonth(month) + QStringLiteral(" / ") + payName + QStringLiteral(" / ")
        + kindCaption + QStringLiteral(" / ") + pgcPay->tabText(pgcPay->indexOf(t->sheet));
    ExportDataSetToExcel(t->grid, subtitle);
}

// Code edits get their names while usable; the month is left to the search.
void TfrmPayRunTabs::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == medSearchPAY_YM || !control->isEnabled())
        return;
    binding::controlExit(this, control);
}
