/*
 * Shows the pay of a half-year in two views, a list per employee and a summary per month, and
 * writes the half-year statement file. The radio buttons choose the view, and DoSearch() fills the
 * one chosen. Only the per-employee search sets m_rows and m_shownHalf, from which the file is
 * written, so that search has to come first. The statement print and the further files read the
 * search controls at the moment of the click instead. A double click on a summary month opens the
 * leave detail below it.
 */
#include "settlement/QEI160.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEP150.h"
#include "settlement/ReportViewers.h"
#include "settlement/RetirementPrintRun.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

using namespace insa;
using forms::Builder;
namespace filing = procs::settlement;

namespace {

// Used both to fill the combo box and to preselect it: setCurrentText() on a box that is not
// editable picks an entry only if the text matches exactly. The chosen text also goes to
// HalfYear::of(), so a change of wording reaches further than the display.
const QString kFirstHalf = QStringLiteral("상반기");

// The per-employee list's columns, then the month values it keeps unseen: ALLW_FTAX_AMT_01 to
// ALLW_TOT_AMT_06.
std::span<const FilingListColumn> employeeListColumns()
{
    // Builds 18 names, three stems by six months, with the number padded to two digits: month 3 of
    // the first stem gives ALLW_FTAX_AMT_03. The list is static because the columns below take
    // constData() pointers into it; it must outlive them and stay unchanged.
    static const QList<QByteArray> monthFields = [] {
        QList<QByteArray> out;
        for (const char *stem : { "ALLW_FTAX_AMT_", "ALLW_TAX_AMT_", "ALLW_TOT_AMT_" })
            for (int month = 1; month <= 6; ++month)
                out << QByteArray(stem) + QByteArray::number(month).rightJustified(2, '0');
        return out;
    }();
    static const std::vector<FilingListColumn> columns = [] {
        std::vector<FilingListColumn> out { { "EMP_NO", "사원번호", 70, false, Qt::AlignCenter },
            { "EMP_K_NAME", "성명", 60, false, Qt::AlignCenter },
            { "ANN_AFF_DEPT_NAME", "부서", 100, false, Qt::AlignLeft },
            { "ANN_KIND_NAME", "사원", 60, false, Qt::AlignCenter },
            { "ANN_POS_NAME", "직위", 80, false, Qt::AlignCenter },
            { "ANN_CLS_NAME", "직급", 60, false, Qt::AlignCenter },
            { "ST_BGN_DATE", "시작일", 96, false, Qt::AlignCenter },
            { "ST_END_DATE", "종료일", 109, false, Qt::AlignCenter },
            { "ALLW_TAX_AMT", "과세소득", 118, true, Qt::AlignRight },
            { "ALLW_FTAX_AMT", "비과세소득", 116, true, Qt::AlignRight },
            { "ALLW_TOT_AMT", "소득 총액", 115, true, Qt::AlignRight } };
        // Adds the 18 month fields behind the 11 visible columns, 29 in all. The last value,
        // false, is what keeps them out of sight.
        for (const QByteArray &field : monthFields)
            out.push_back({ field.constData(), "", 80, true, Qt::AlignRight, false });
        return out;
    }();
    // The span returned owns nothing; it stays valid because the vector behind it is static.
    return columns;
}

// A dataset of text and amount fields (the amounts shown "#,##0"), created empty.
void defineFields(data::DataSet *ds, const QStringList &texts, const QStringList &amounts)
{
    // Closing and clearing first lets the same dataset be defined again on each search or double
    // click: the old rows go, and the fields are not added twice.
    ds->close();
    ds->clearFields();
    for (const QString &name : texts)
        ds->addField(name, data::FieldType::String, 40);
    for (const QString &name : amounts)
        ds->addField(name, data::FieldType::LargeInt).setDisplayFormat(QStringLiteral("#,##0"));
    ds->createDataSet();
}

widgets::GridColumn column(const char *field, const char *title, int width, bool amount)
{
    widgets::GridColumn c(
        QLatin1String(field), QString::fromUtf8(title), width, amount ? QStringLiteral("#,##0") : QString());
    // The horizontal part depends on the kind of value; the vertical part has to be named too,
    // since the assignment replaces the whole alignment.
    c.alignment = (amount ? Qt::AlignRight : Qt::AlignCenter) | Qt::AlignVCenter;
    return c;
}

} // namespace

// This class has its own static, so a file created here does not count as created on the year-end
// screen.
FilingRun &TfrmQEI160::filing()
{
    static FilingRun run;
    return run;
}

TfrmQEI160::TfrmQEI160(QWidget *parent)
    : FilingForm(parent, filing(), QStringLiteral("YCAL"))
{
    setObjectName(QStringLiteral("frmQEI160"));
    setWindowTitle(QStringLiteral("근로소득간이지급명세"));
    // The Excel button is not dropped, because DoExcel() can export either view.
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);
    cmbGUBUN = s.add<QComboBox>(QStringLiteral("cmbGUBUN"), QStringLiteral("구분"), 80);
    cmbGUBUN->addItems({ kFirstHalf, QStringLiteral("하반기") });
    // radioBox() fills the two button members through the addresses given, so the connections
    // below have to come after it.
    grpSearchGUBUN_CODE = settlement::radioBox(s.container(), QStringLiteral("grpSearchGUBUN_CODE"), QString(),
        { { &rbtSearchEMP_KIND_CODE_All, "rbtSearchEMP_KIND_CODE_All", QStringLiteral("개인별") },
            { &rbtSearchEMP_KIND_CODE_02, "rbtSearchEMP_KIND_CODE_02", QStringLiteral("집계") } });
    s.layout()->addWidget(grpSearchGUBUN_CODE);
    s.layout()->addStretch(1);
    // The view follows the choice when the choice is left, and at once when it is clicked.
    connect(rbtSearchEMP_KIND_CODE_All, &QRadioButton::clicked, this,
        widgets::handler(this, &TfrmQEI160::rbtSearchEMP_KIND_CODE_AllExit));
    connect(rbtSearchEMP_KIND_CODE_02, &QRadioButton::clicked, this,
        widgets::handler(this, &TfrmQEI160::rbtSearchEMP_KIND_CODE_02Exit));

    // The year-end screen's further files: present, hidden, the medical one also disabled.
    bbtCreateMediFile = addFileButton(QStringLiteral("bbtCreateMediFile"), QStringLiteral("의료파일"));
    connect(
        bbtCreateMediFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI160::bbtCreateMediFileClick));
    bbtCreateProvFile = addFileButton(QStringLiteral("bbtCreateProvFile"), QStringLiteral("기부금파일"));
    connect(
        bbtCreateProvFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI160::bbtCreateProvFileClick));
    bbtCreateEtcFile = addFileButton(QStringLiteral("bbtCreateEtcFile"), QStringLiteral("기타소득"));
    connect(bbtCreateEtcFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI160::bbtCreateEtcFileClick));
    for (widgets::Button *b : { bbtCreateMediFile, bbtCreateProvFile, bbtCreateEtcFile })
        b->hide();
    medSubm_Date = addSubmissionDateEdit();

    // The statement print and its copy.
    GroupBox1 = settlement::radioBox(panButtons, QStringLiteral("GroupBox1"), QStringLiteral("구분"),
        { { &RadioButton1, "RadioButton1", QStringLiteral("보관용") },
            { &RadioButton2, "RadioButton2", QStringLiteral("제출용") } });
    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("지급명세서"));
    // Inserting at the index of Button1 puts the choice of copy directly in front of the print
    // button, which therefore has to exist first.
    panButtons->contentLayout()->insertWidget(panButtons->contentLayout()->indexOf(Button1), GroupBox1);
    connect(Button1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI160::Button1Click));
    edtYCAL_CLOSE_OX = m_fileMark;

    rgrDef = buildList(employeeListColumns(), {});
    // The per-employee dataset is the base class's own list, so startList() and finishList() in
    // DoSearch() act on what cdsDef shows.
    cdsDef = m_list;

    Builder disp(panDisp);
    cdsSum = Builder::dataSet(this, QStringLiteral("cdsSum"));
    // The sums close when browsing ends; the employees stay listed.
    AddList(cdsSum);
    rgrSUM = disp.grid(QStringLiteral("rgrSUM"), cdsSum,
        { column("PAY_YM", "월", 89, false), column("TOT_AMT", "합계", 194, true),
            column("ALLW_FTAX_AMT", "비과세소득", 99, true), column("C002_C003", "퇴사자적치년차", 174, true) });
    // Matches the per-employee view that FormCreate() starts with; showView() swaps the two grids
    // from then on.
    rgrSUM->hide();
    connect(rgrSUM, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQEI160::rgrSUMDblClick));

    // The leave detail of a month, under the summary.
    PanDetail = disp.panel(QStringLiteral("PanDetail"), widgets::Panel::Bevel::Raised, 220);
    auto *detail = new QVBoxLayout(PanDetail);
    detail->setContentsMargins(4, 4, 4, 4);
    // The heading and the CLOSE button get a row of their own inside the panel's vertical layout.
    Builder head(PanDetail, new QHBoxLayout);
    detail->addLayout(head.layout());
    head.label(QStringLiteral("lblDetail"), QStringLiteral("적치년차 상세 현황"));
    head.layout()->addStretch(1);
    Button2 = head.button(QStringLiteral("Button2"), QStringLiteral("CLOSE"));
    connect(Button2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI160::Button2Click));
    cdsDetail = Builder::dataSet(this, QStringLiteral("cdsDetail"));
    // A second builder on the vertical layout places the grid under that heading row; the first
    // one would have put it beside the button.
    rdgDetail = Builder(PanDetail, detail)
                    .grid(QStringLiteral("rdgDetail"), cdsDetail,
                        { column("EMP_NO", "사원번호", 80, false), column("EMP_K_NAME", "성명", 79, false),
                            column("PAY_YM", "해당월", 64, false), column("C002_C003", "적치연차", 108, true) });
    rdgDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stays hidden until rgrSUMDblClick() has filled it.
    PanDetail->hide();
}

void TfrmQEI160::FormCreate()
{
    FilingForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this);
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    cmbGUBUN->setCurrentText(kFirstHalf);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    rbtSearchEMP_KIND_CODE_02->setChecked(false);
    // Called directly because setChecked() does not emit clicked(), so the handlers connected to
    // the buttons do not run here.
    showView(true);
    SetFileButtons();
}

// A company set on the screen wins; otherwise the installation's settings are asked for anew on
// each call.
filing::FilingCompany TfrmQEI160::company() const
{
    return m_company ? *m_company : installedFilingCompany();
}

// Reads the year and the half from the controls as they stand now, which may differ from
// m_shownHalf once the user has changed them after a search.
filing::HalfYear TfrmQEI160::half() const
{
    return filing::HalfYear::of(medSearchYCAL_YEAR->text().trimmed(), cmbGUBUN->currentText());
}

void TfrmQEI160::showView(bool perEmployee)
{
    rgrDef->setVisible(perEmployee);
    rgrSUM->setVisible(!perEmployee);
    // The detail belongs to a summary month, so it goes when the employees come up. Going back to
    // the summary does not reopen it; that takes another double click.
    if (perEmployee)
        PanDetail->hide();
}

void TfrmQEI160::DoSearch()
{
    if (searchedYear(medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요.")).isEmpty())
        return;
    db::Connection &c = dbsDB();
    // Taken once, so that the query and m_shownHalf speak of the same half-year.
    const filing::HalfYear h = half();
    if (rbtSearchEMP_KIND_CODE_All->isChecked()) {
        // The date expression handed over is a bind parameter, so the statement that takes in
        // these columns must give :pST_DATE a value.
        m_rows = filing::halfYearRows(
            c, h, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("CAST(:pST_DATE AS VARCHAR(10))"), true));
        m_shownHalf = h;
        startList(employeeListColumns());
        for (const filing::HalfYearRow &r : std::as_const(m_rows)) {
            cdsDef->append();
            auto set = [&](const QString &field, const QVariant &value) { cdsDef->fieldByName(field).setValue(value); };
            set(QStringLiteral("EMP_NO"), r.empNo);
            set(QStringLiteral("EMP_K_NAME"), r.empName);
            set(QStringLiteral("ANN_AFF_DEPT_NAME"), r.deptName);
            set(QStringLiteral("ANN_KIND_NAME"), r.kindName);
            set(QStringLiteral("ANN_POS_NAME"), r.posName);
            set(QStringLiteral("ANN_CLS_NAME"), r.clsName);
            set(QStringLiteral("ST_BGN_DATE"), r.stBgnDate);
            set(QStringLiteral("ST_END_DATE"), r.stEndDate);
            set(QStringLiteral("ALLW_TAX_AMT"), r.taxTotal());
            set(QStringLiteral("ALLW_FTAX_AMT"), r.ftaxTotal());
            set(QStringLiteral("ALLW_TOT_AMT"), r.totTotal());
            // The suffix is the place within the half-year, counted from 1 and padded: m = 0 fills
            // the fields ending in 01, m = 5 those ending in 06. The same six fields serve both
            // halves, so the suffix is not a calendar month. The names have to match those built
            // in employeeListColumns().
            for (int m = 0; m < 6; ++m) {
                const QString month = QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
                set(QStringLiteral("ALLW_FTAX_AMT_") + month, r.ftax[m]);
                set(QStringLiteral("ALLW_TAX_AMT_") + month, r.tax[m]);
                set(QStringLiteral("ALLW_TOT_AMT_") + month, r.tot[m]);
            }
            cdsDef->post();
        }
        finishList();
        return;
    }
    // The summary branch leaves m_rows and m_shownHalf alone; a file created afterwards still
    // holds the employees of the last per-employee search.
    defineFields(cdsSum, { QStringLiteral("PAY_YM") },
        { QStringLiteral("TOT_AMT"), QStringLiteral("ALLW_FTAX_AMT"), QStringLiteral("C002_C003") });
    // Keeps the grid from following each appended row; enableControls() after the loop has to
    // balance it, or the grid would stay frozen.
    cdsSum->disableControls();
    for (const filing::HalfYearMonth &m : filing::halfYearSummary(c, h)) {
        cdsSum->append();
        cdsSum->fieldByName(QStringLiteral("PAY_YM")).setValue(m.payYm);
        cdsSum->fieldByName(QStringLiteral("TOT_AMT")).setValue(m.totAmt);
        cdsSum->fieldByName(QStringLiteral("ALLW_FTAX_AMT")).setValue(m.ftaxAmt);
        cdsSum->fieldByName(QStringLiteral("C002_C003")).setValue(m.leaveAmt);
        cdsSum->post();
    }
    cdsSum->enableControls();
    cdsSum->first();
    SetFileButtons();
}

void TfrmQEI160::SetFileButtons()
{
    FilingForm::SetFileButtons();
    // Set after the base call so that it has the last word: the Excel button is enabled whatever
    // state the base class found.
    bbtExcel->setEnabled(true);
}

void TfrmQEI160::ListStateSet()
{
    AllowPrint = AllowPreview = 0;
    // The test looks at the employee list, not at cdsSum, so a summary search alone does not open
    // the file buttons.
    const bool allowed = Mode != 0 && cdsDef->isActive();
    // Printing needs a created file as well, since the sample is printed from it. With Mode at 0
    // or the list closed, print and preview stay at 0 even if an earlier run left FileCreated set.
    if (allowed)
        AllowPrint = AllowPreview = filing().FileCreated;
    bbtCreateFile->setEnabled(allowed);
    for (widgets::Button *b : { bbtCreateProvFile, bbtCreateEtcFile })
        b->setEnabled(allowed);
    bbtCreateMediFile->setEnabled(false);
    // The half-year file sets no mark that could be taken back.
    bbtCancelFile->setEnabled(false);
}

void TfrmQEI160::DoExcel()
{
    // Follows the radio button, the same choice that decides which grid DoSearch() fills.
    ExportDataSetToExcel(rbtSearchEMP_KIND_CODE_All->isChecked() ? rgrDef : rgrSUM, QString());
}

// Covers leaving a choice by keyboard, where no click arrives. The handlers test the button again,
// because focus can also leave one that is not checked, and the view must not change then.
void TfrmQEI160::ControlExit(QWidget *control)
{
    FilingForm::ControlExit(control);
    if (control == rbtSearchEMP_KIND_CODE_All)
        rbtSearchEMP_KIND_CODE_AllExit();
    else if (control == rbtSearchEMP_KIND_CODE_02)
        rbtSearchEMP_KIND_CODE_02Exit();
}

void TfrmQEI160::rbtSearchEMP_KIND_CODE_AllExit()
{
    if (rbtSearchEMP_KIND_CODE_All->isChecked())
        showView(true);
}

void TfrmQEI160::rbtSearchEMP_KIND_CODE_02Exit()
{
    if (rbtSearchEMP_KIND_CODE_02->isChecked())
        showView(false);
}

void TfrmQEI160::bbtCreateFileClick()
{
    // A copy, because the search at the end of the run may assign m_shownHalf anew. The writing
    // function captures these locals by reference, so it must not be kept beyond this call.
    const filing::HalfYear h = m_shownHalf;
    const filing::FilingCompany company = this->company();
    db::Connection &c = dbsDB();
    const FilingRun::Spec spec { QStringLiteral("SC"), QStringLiteral("정산년도 : "), h.year,
        QStringLiteral("근로소득 간이지급명세서 파일생성중 입니다."), company.bizNo };
    // The run gets the writing step and a follow-up search as two functions. That search goes by
    // the controls as they stand, so with the summary chosen it refreshes the summary and not the
    // employees.
    filing().run(
        this, spec,
        [&](const QString &path, filing::FilingWarnings &warnings) {
            filing::writeHalfYearFile(path, h, GetToday(), company, filingContact(c, 1, 0), m_rows, &warnings);
        },
        [this] { DoSearch(); });
}

void TfrmQEI160::bbtCancelFileClick()
{
    // Never enabled: the file sets no mark.
}

void TfrmQEI160::bbtCreateMediFileClick()
{
    // This and the two handlers below take the year from the search box, so they do not depend on
    // a search. The medical file is asked for in its PerLine variant here.
    createMedicalFile(
        medSearchYCAL_YEAR->text().trimmed(), medSubm_Date->text(), filing::MedicalFileVariant::PerLine, company());
}

void TfrmQEI160::bbtCreateProvFileClick()
{
    createDonationFile(medSearchYCAL_YEAR->text().trimmed(), company());
}

void TfrmQEI160::bbtCreateEtcFileClick()
{
    createOtherIncomeFile(medSearchYCAL_YEAR->text().trimmed(), company());
}

// Builds the report's argument text: first month, last month, half-year code, last day, first day,
// copy. The last day stands before the first, and the positions must be kept. The copy is 1 for
// the one to keep (RadioButton1) and 2 otherwise, also when neither button is checked. Passing the
// values in one arg() call means that a percent sign inside one is not taken for a placeholder.
QString TfrmQEI160::statementParams() const
{
    const filing::HalfYear h = half();
    return QStringLiteral("/rp [%1] [%2] [%3] [%4][%5][%6]")
        .arg(h.firstMonth(), h.lastMonth(), h.code(), h.lastDay(), h.firstDay(),
            RadioButton1->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

void TfrmQEI160::Button1Click()
{
    auto *viewer = new TfrmQEP165();
    // The parameters have to be in place before OpenReport(), which is given none itself.
    viewer->ReportParams = statementParams();
    viewer->OpenReport();
    viewer->show();
}

void TfrmQEI160::rgrSUMDblClick()
{
    // Without a current row there is no month to look up, so a double click on an empty summary
    // does nothing.
    if (!cdsSum->isActive() || cdsSum->isEmpty())
        return;
    const QString payYm = cdsSum->fieldByName(QStringLiteral("PAY_YM")).asString();
    // Defined afresh each time, so the detail holds the leavers of the month just clicked and
    // nothing from an earlier one.
    defineFields(cdsDetail, { QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME"), QStringLiteral("PAY_YM") },
        { QStringLiteral("C002_C003") });
    cdsDetail->disableControls();
    for (const filing::LeaverLeave &l : filing::leaversLeave(dbsDB(), payYm)) {
        cdsDetail->append();
        cdsDetail->fieldByName(QStringLiteral("EMP_NO")).setValue(l.empNo);
        cdsDetail->fieldByName(QStringLiteral("EMP_K_NAME")).setValue(l.empName);
        cdsDetail->fieldByName(QStringLiteral("PAY_YM")).setValue(l.payYm);
        cdsDetail->fieldByName(QStringLiteral("C002_C003")).setValue(l.amount);
        cdsDetail->post();
    }
    cdsDetail->enableControls();
    cdsDetail->first();
    PanDetail->show();
}

void TfrmQEI160::Button2Click()
{
    // Closing drops the detail rows as well; the summary above stays open and another month can be
    // clicked.
    cdsDetail->close();
    PanDetail->hide();
}

std::unique_ptr<TfrmQEP080> TfrmQEI160::sampleForm()
{
    // A new form on each call, owned by the caller through the returned pointer.
    return std::make_unique<TfrmQEP150>(this);
}
