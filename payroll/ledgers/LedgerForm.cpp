/*
 * Common part of the pay ledger screens: a search line picks a month and pay code, a grid lists
 * the rows, and one of three print forms puts them on paper. A derived screen has to call
 * buildGrid before openLedger, which walks the grid's columns to format the fields. openLedger
 * fills cdsDef from a statement. DoPrint then prints whatever cdsDef holds at that moment, without
 * querying again, and reads the radio buttons to choose the form and the paper.
 */
#include "payroll/ledgers/LedgerForm.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "payroll/ledgers/QDP150.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/print/RecordSource.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

#include <memory>

using namespace insa;
using forms::Builder;

LedgerForm::LedgerForm(QWidget *parent)
    : TfrmListForm(parent)
{
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    grpDataKind = s.radioGroup(QStringLiteral("grpDataKind"), QStringLiteral("출력물구분"),
        { QStringLiteral("부서별"), QStringLiteral("직위별"), QStringLiteral("사번순") }, 3);
    // Object names in the order of the captions above: 0 by department, 1 by position, 2 by
    // employee number. DoPrint picks the print form by the same index, so these lists and its
    // switch change together.
    const char *const dataNames[] = { "rbtDataDept", "rbtDataCls", "rbtDataEmpNo" };
    for (int i = 0; i < 3; ++i)
        grpDataKind->button(i)->setObjectName(QLatin1String(dataNames[i]));

    // The paper on the button bar, in one line like the bar's other groups.
    grpPrintKind = new QGroupBox(QStringLiteral("용지구분"), panButtons);
    grpPrintKind->setObjectName(QStringLiteral("grpPrintKind"));
    auto *paperRow = new QHBoxLayout(grpPrintKind);
    paperRow->setContentsMargins(4, 0, 4, 0);
    // The two buttons have the group box as their common parent, which makes Qt treat them as
    // exclusive. Checking one clears the other, so DoPrint needs to ask only rbtPrintA3.
    rbtPrintNormal = new QRadioButton(QStringLiteral("일반"), grpPrintKind);
    rbtPrintNormal->setObjectName(QStringLiteral("rbtPrintNormal"));
    rbtPrintA3 = new QRadioButton(QStringLiteral("A3"), grpPrintKind);
    rbtPrintA3->setObjectName(QStringLiteral("rbtPrintA3"));
    paperRow->addWidget(rbtPrintNormal);
    paperRow->addWidget(rbtPrintA3);
    panButtons->contentLayout()->insertWidget(0, grpPrintKind);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    // The run look-up fills the month, the pay code and its name.
    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

// Each band is first made to reach the grid's last column and is cut back when the next one is
// added: if the second group starts at column 9, the first band ends at 8. The last band keeps the
// rest. Every group's first field must therefore be among the columns, in the order listed here.
void LedgerForm::buildGrid(const QVector<widgets::GridColumn> &columns, const QString &basicFirstField)
{
    // The stretch takes up the spare width of the search line, so a control appended after this
    // call would land to the right of it.
    panSearch->contentLayout()->addStretch(1);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    const std::pair<QString, QString> groups[] = { { QStringLiteral("인적사항"), QStringLiteral("ANN_AFF_DEPT_NAME") },
        { QStringLiteral("기본사항"), basicFirstField }, { QStringLiteral("근무성적"), QStringLiteral("WORK_01_CNT") },
        { QStringLiteral("소득내역"), QStringLiteral("ALLW_B033_AMT") },
        { QStringLiteral("공제내역"), QStringLiteral("DEDU_A011_AMT") },
        { QStringLiteral("소득종합"), QStringLiteral("PAY_ALLW_TOT_AMT") } };
    QVector<widgets::GridBand> bands;
    for (const auto &[caption, field] : groups) {
        const int first = rgrDef->columnOf(field);
        Q_ASSERT(first >= 0);
        if (!bands.isEmpty())
            bands.last().last = first - 1;
        bands << widgets::GridBand { caption, first, int(columns.size()) - 1, {} };
    }
    rgrDef->setBands(bands);
}

// If either check fails, the set-up stops there: the look-ups stay unconfigured and no default run
// is opened. InitWorkVar has to come before openOnRegularPay, which is given WorkVar.
void LedgerForm::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    grpDataKind->setItemIndex(0);
    rbtPrintNormal->setChecked(true);
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), {}, 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    // The regular pay to start with, so that a search lists a run.
    m_search.openOnRegularPay(this, WorkVar);
    RefreshListState();
}

QString LedgerForm::month() const
{
    return m_search.monthText();
}

QString LedgerForm::payCode() const
{
    return m_search.codeText();
}

void LedgerForm::openLedger(const payroll::LedgerStatement &statement, const QStringList &plainFields)
{
    cdsDef->close();
    qryQuery->prepare(statement.sql);
    // The values are bound from the statement's pairs, not written into its text.
    for (const auto &p : statement.params)
        qryQuery->bind(p.first, p.second);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // One reload of the grid after the formats, not one per column.
    cdsDef->disableControls();
    // Fields named in plainFields keep their own format, and a column without a field in the
    // result is passed over. The others get separators and no decimals: 1234567 shows as
    // 1,234,567.
    for (const widgets::GridColumn &c : rgrDef->columns())
        if (!plainFields.contains(c.field))
            if (data::Field *f = cdsDef->findField(c.field))
                f->setDisplayFormat(QStringLiteral("#,##0"));
    cdsDef->enableControls();
    rgrDef->setColumns(rgrDef->columns());
    RefreshListState();
}

// Takes the same path as printing; PreviewFlag, tested in DoPrint, tells the two apart.
void LedgerForm::DoPreview()
{
    DoPrint();
}

void LedgerForm::DoPrint()
{
    const bool a3 = rbtPrintA3->isChecked();
    // The question is skipped when PreviewFlag is 1. Any answer but 6 leaves before a form is
    // created, so there is nothing to close yet.
    if (PreviewFlag != 1
        && MsgBox((a3 ? QStringLiteral("[A3] ") : QString()) + QStringLiteral("출력 하시겠습니까?"),
               QStringLiteral("출력"), MsgQuestion)
            != 6)
        return;
    TfrmQDP150 *form = nullptr;
    // Any index other than 1 or 2 falls to the department form.
    switch (grpDataKind->itemIndex()) {
    case 1:
        form = new TfrmQDP150_02();
        break;
    case 2:
        form = new TfrmQDP150_03();
        break;
    default:
        form = new TfrmQDP150_01();
        break;
    }
    // Closes the form on every way out of the method, so a step added below may return early.
    struct Close
    {
        TfrmQDP150 *form;
        ~Close() { form->close(); }
    } close { form };
    // The rows as read, without the grid's display formats (half days keep their fraction).
    QStringList fields = cdsDef->fieldNames();
    QList<QStringList> rows;
    for (int r = 0; r < cdsDef->recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < fields.size(); ++f)
            row << cdsDef->textAt(r, f);
        rows << row;
    }
    print::TableSource source(fields, rows);
    // The report is given the address of a local, so it has to be prepared and run before this
    // method returns.
    form->qrpReport.setSource(&source);
    if (a3)
        form->setA3();
    // The pay name is taken from the label on the search line, not from the rows, so the title
    // shows what the screen shows when printing starts.
    form->qrlTitle->setText(payroll::shownMonth(month()) + u' ' + wlbSearchPAY_NAME->text() + QStringLiteral(" 대장"));
    form->qrpReport.setTitle(form->qrlTitle->text());
    form->qrpReport.prepare();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

// Code edits with a look-up get their names while usable; the month is left to the search.
void LedgerForm::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == medSearchPAY_YM || !control->isEnabled())
        return;
    if (HasLookup(this, control))
        binding::controlExit(this, control);
}

void LedgerForm::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
