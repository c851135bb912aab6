/*
 * Lists the bank deposits of one pay run and opens the printed report for it. FormCreate checks
 * access, sets up the look-ups and preselects the regular pay. A search builds a statement with
 * named parameters, runs it through qryQuery and loads the rows into cdsDef, which feeds the grid
 * and the Excel export. The search also leaves its as-of date in AsOfDate, and the print button
 * passes that date on to a new viewer, so a search belongs before printing.
 */
#include "payroll/ledgers/QDS160.h"

#include "database/procs/payroll/BankTransferSql.h"
#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/EmpKindGroup.h"
#include "payroll/ReportQuery.h"
#include "payroll/ledgers/QDP165.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

using namespace insa;
using forms::Builder;
using procs::ReportStatement;
using settings::column;

TfrmQDS160::TfrmQDS160(QWidget *parent)
    : TfrmListForm(parent)
    , Server(report::ReportServer::installed())
{
    setObjectName(QStringLiteral("frmQDS160"));
    setWindowTitle(QStringLiteral("급상여 은행이체 대장"));
    // The screen only reads, so the buttons for editing go, and so do the standard print buttons:
    // printing runs through BitBtn1 instead.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    grpSearchEMP_KIND_CODE = payroll::addEmpKindGroup(s, true);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_SOCID"), QStringLiteral("주민번호"), 110, Qt::AlignCenter),
            column(QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 200),
            column(QStringLiteral("PAY_BANK_NAME"), QStringLiteral("예금종류"), 90),
            column(QStringLiteral("PAY_BANK_ACCT_NO"), QStringLiteral("계좌번호"), 140),
            column(QStringLiteral("PAY_REAL_AMT"), QStringLiteral("예입액"), 90, Qt::AlignRight) });

    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("출  력"));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, [this] { BitBtn1Click(); }));
}

// Order matters here: the access check comes before any look-up is offered, and WorkVar has to be
// filled before openOnRegularPay takes the starting month from it. A failed check or period leaves
// the rest of the set-up undone.
void TfrmQDS160::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    m_search.offerRegularRuns(this);
    // The regular pay to start with, so that a search lists a run.
    m_search.openOnRegularPay(this, WorkVar);
    RefreshListState();
}

void TfrmQDS160::DoSearch()
{
    if (!m_search.check(this))
        return;
    const QString month = m_search.monthText();
    const QString code = m_search.codeText();
    InitWorkVar(WorkVar, month, this);
    // Two of its lists are used below: "pay" in finding the run's date and "bank" in choosing the
    // employees to list.
    const lib::PayrollExclusions excluded = lib::PayrollExclusions::read(dbsDB());

    // The as-of date: the period's last day for regular pay, else the run's (first) pay date.
    AsOfDate = payroll::bankTransferAsOfDate(dbsDB(), month, code, WorkVar.ToDate, excluded.pay);
    const ReportStatement list = payroll::bankTransferStatement(
        { month, code, AsOfDate, payroll::empKindBits(grpSearchEMP_KIND_CODE), excluded.bank });
    qryQuery->prepare(list.sql);
    for (const auto &[name, value] : list.params)
        qryQuery->bind(name, value);
    qryQuery->exec();
    // The data set is opened from the query's result, so the query may be closed only after this.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Shows 1234567 as 1,234,567 and zero as 0.
    cdsDef->fieldByName(QStringLiteral("PAY_REAL_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    RefreshListState();
}

void TfrmQDS160::DoExcel()
{
    ExportDataSetToExcel(rgrDef,
        medSearchPAY_YM->text() + QStringLiteral(" / ") + wlbSearchPAY_NAME->text() + QStringLiteral(" / ")
            + grpSearchEMP_KIND_CODE->items().value(grpSearchEMP_KIND_CODE->itemIndex()));
}

QWidget *TfrmQDS160::BitBtn1Click()
{
    // The pay code is put as typed between the brackets of the parameter string, so it is checked
    // first. A refused code gives nullptr and no window.
    if (!payroll::reportValuesAllowed({ edtSearchPAY_CODE }))
        return nullptr;
    // Made without a parent, as a window of its own that frees itself on closing. Each press
    // creates another, so several reports can stand side by side.
    auto *viewer = new TfrmQDP165();
    viewer->Server = Server;
    // The report takes its values by position: month, pay code, as-of date. The month loses its
    // hyphen, so 2024-03 with code 01 and date 2024-03-31 gives "/rp [202403] [01] [2024-03-31]".
    viewer->ReportParams = QStringLiteral("/rp [") + medSearchPAY_YM->text().remove(u'-') + QStringLiteral("] [")
        + edtSearchPAY_CODE->text() + QStringLiteral("] [") + AsOfDate + QStringLiteral("]");
    // Showing the viewer opens the report at once, so Server and ReportParams have to be set
    // before this call.
    viewer->show();
    return viewer;
}

// Code edits get their names on leaving, all but the month.
void TfrmQDS160::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    // The month is checked by the search; its run look-up fills it only when picked.
    if (control == medSearchPAY_YM)
        return;
    binding::controlExit(this, control);
}

void TfrmQDS160::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
