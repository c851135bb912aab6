/*
 * Runs two screens that compare headcount at a chosen date with an earlier one: a grid with
 * printout and Excel export for the weekly comparison, and a report viewer for the yearly one.
 * Both share one constructor, whose flag picks the columns and, later, the distance between the
 * dates. A search parses the date, runs the headcount statement and fills cdsDef; the yearly
 * screen then inserts total rows and opens its report. Printing hands the rows already in cdsDef
 * to a new print form. FormCreate must have read Settings before a search uses them.
 */
#include "attendance/reports/QBS170.h"

#include "attendance/reports/QBP170.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/report/OpenDefinition.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>

#include <stdexcept>

using namespace insa;
using forms::Builder;

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TfrmQBS170::TfrmQBS170(QWidget *parent)
    : TfrmQBS170(parent, false)
{
}

TfrmQBS170::TfrmQBS170(QWidget *parent, bool yearly)
    : TfrmListForm(parent)
    , m_yearly(yearly)
{
    setObjectName(yearly ? QStringLiteral("frmQBS190") : QStringLiteral("frmQBS170"));
    setWindowTitle(QStringLiteral("주간보고"));
    medSearchWORK_DATE = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_DATE"), QStringLiteral("기준일자"), QStringLiteral("9999-99-99;1;_"), 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QList<widgets::GridColumn> columns = { { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("인사부서"), 110 },
        { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서"), 110 } };
    if (yearly)
        columns.prepend({ QStringLiteral("DEPT_NAME"), QStringLiteral("TEAM"), 110 });
    const QStringList titles = { QStringLiteral("정규"), QStringLiteral("1년이상"), QStringLiteral("1년미만"),
        QStringLiteral("계약직합계"), QStringLiteral("A/B"), QStringLiteral("시즌직"), QStringLiteral("일용직"),
        QStringLiteral("합계"), QStringLiteral("정규직"), QStringLiteral("계약직"), QStringLiteral("A/B"),
        QStringLiteral("시즌직"), QStringLiteral("일용직"), QStringLiteral("합계"), QStringLiteral("정규-차이"),
        QStringLiteral("계약_차이"), QStringLiteral("A/B차이"), QStringLiteral("시즌직_차이"),
        QStringLiteral("일용직_차이"), QStringLiteral("합계_차이"), QStringLiteral("노조") };
    // Titles pair with Figures() by position, so a figure added or moved there needs the same
    // change in titles; with fewer titles than figures, titles[i] would read past the end.
    const QStringList &figures = TfrmQBP170::Figures();
    for (int i = 0; i < figures.size(); ++i)
        columns.append({ figures[i], titles[i], 60 });
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    // The departments stay in view while the figures scroll.
    rgrDef->setFixedColumns(yearly ? 3 : 2);

    panInput->hide();
    for (QWidget *b : std::initializer_list<QWidget *> { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        b->hide();
}

// The date is set before FormOpened because the yearly override parses it at once. A failed HR
// check leaves before Settings are read and before FormOpened, so no report opens. FormOpened is
// called here because a virtual call from the base constructor would not reach the override.
void TfrmQBS170::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    if (m_yearly) {
        AllowPrint = 0;
        AllowPreview = 0;
        AllowExcel = 0;
    }
    InitFormControls(this, nullptr, nullptr);
    medSearchWORK_DATE->setText(GetToday(true));
    if (!CheckHrScreen(this))
        return;
    Settings = WeeklyHeadcountSettings::read(dbsDB());
    FormOpened();
    RefreshListState();
}

void TfrmQBS170::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, {}))
        AllowExcel = 0;
}

// Parses strictly as yyyy-MM-dd: 2024-02-30 or a half-typed date throws, so a caller gets a real
// date or does not continue.
QDate TfrmQBS170::SearchDate() const
{
    const QString text = medSearchWORK_DATE->text();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return date;
}

// EarlierDate goes back whole weeks, 7 days or 364 (52 weeks), so both dates share a weekday:
// Friday 2024-03-15 is compared with 2024-03-08 weekly and with 2023-03-17 yearly.
void TfrmQBS170::LoadComparison(const QDate &date)
{
    const procs::ReportStatement s
        = procs::attendance::weeklyHeadcountStatement(Settings, date, EarlierDate(date), m_yearly);
    qryQuery->prepare(s.sql);
    for (const auto &[name, value] : s.params)
        qryQuery->bind(name, value);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
}

void TfrmQBS170::DoSearch()
{
    const QDate date = SearchDate();
    LoadComparison(date);
    RefreshListState();
}

// Serves print and preview alike: PreviewFlag 0 asks for confirmation first, 1 goes to the preview
// without asking. The print form has no parent, so it must be closed here to be freed.
void TfrmQBS170::DoPrint()
{
    if (PreviewFlag == 0 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    TfrmQBP170 *p = CreateReport();
    RunReport(p->qrpReport, PreviewFlag == 1);
    p->close();
}

TfrmQBP170 *TfrmQBS170::CreateReport()
{
    // The date is parsed before the form is created, so an invalid one throws with no form left
    // behind. For 2024-03-15 the headers read "Current (03/15 ①)" and "Last Week (03/08 ②)".
    const QDate date = SearchDate();
    const QDate earlier = EarlierDate(date);
    auto *p = new TfrmQBP170();
    p->SetData(*cdsDef);
    p->SEARCH_DATE->setText(QStringLiteral("(") + medSearchWORK_DATE->text() + QStringLiteral(") "));
    p->print_date->setText(QStringLiteral("As Of ") + date.toString(QStringLiteral("yyyy.MM.dd")));
    p->current_title->setText(
        QStringLiteral("Current (") + date.toString(QStringLiteral("MM/dd")) + QStringLiteral(" ①)"));
    p->last_title->setText(
        QStringLiteral("Last Week (") + earlier.toString(QStringLiteral("MM/dd")) + QStringLiteral(" ②)"));
    p->ApplySettings(Settings);
    p->qrpReport.setZoom(70);
    return p;
}

void TfrmQBS170::DoPreview()
{
    DoPrint();
}

void TfrmQBS170::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQBS170::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearch->click();
}

TfrmQBS190::TfrmQBS190(QWidget *parent)
    : TfrmQBS170(parent, true)
{
    // The report fills the display area; the rows stay in the hidden grid.
    rgrDef->hide();
    Rdviewer401 = new report::ReportViewer(panDisp);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    panDisp->contentLayout()->addWidget(Rdviewer401, 1);
    for (QWidget *b : std::initializer_list<QWidget *> { bbtPrint, bbtPreview, bbtExcel })
        b->hide();
}

void TfrmQBS190::FormOpened()
{
    OpenReport(SearchDate());
}

void TfrmQBS190::OpenReport(const QDate &date)
{
    Rdviewer401->prepareReportForm();
    // The program makes the report itself unless the installation sends reports to its server.
    report::openDefinition(*Rdviewer401, Server, QStringLiteral("주간보고.mrd"),
        report::parameterString({ dateText(date), dateText(EarlierDate(date)) }, QStringLiteral("] [")), dbsDB());
}

// AddTotals must run once per fresh load: a second run over the same rows would count the Total
// and Grand rows into the sums.
void TfrmQBS190::DoSearch()
{
    const QDate date = SearchDate();
    LoadComparison(date);
    AddTotals();
    OpenReport(date);
    RefreshListState();
}

// Copies the rows out, inserts the sums and writes everything back. A team ends where DEPT_NAME
// changes between neighbouring rows, so the rows must arrive grouped by team; a split team would
// get two totals. Figures 3 and 4 for one team and 5 for the next become 3, 4, Total 7, 5, Total
// 5, Grand 12.
void TfrmQBS190::AddTotals()
{
    struct Row
    {
        QVariantList values;
        bool total = false;
    };
    const QStringList &figures = TfrmQBP170::Figures();
    const int teamField = cdsDef->fieldByName(QStringLiteral("DEPT_NAME")).index();
    const int affField = cdsDef->fieldByName(QStringLiteral("AFF_DEPT_NAME")).index();
    QList<int> figureFields;
    for (const QString &f : figures)
        figureFields << cdsDef->fieldByName(f).index();
    QList<Row> rows;
    QList<qint64> team(figures.size(), 0), grand(figures.size(), 0);
    const auto totalRow = [&](const QVariant &teamName, const QString &label, const QList<qint64> &sums) {
        Row row;
        // Starts with one null per field, so fields other than team, label and figures stay null
        // and the list is as long as a copied row.
        row.values = QVariantList(cdsDef->fieldCount());
        row.values[teamField] = teamName;
        row.values[affField] = label;
        for (int i = 0; i < figureFields.size(); ++i)
            row.values[figureFields[i]] = sums[i];
        return row;
    };
    const int count = cdsDef->recordCount();
    for (int r = 0; r < count; ++r) {
        Row row;
        for (int c = 0; c < cdsDef->fieldCount(); ++c)
            row.values << cdsDef->valueAt(r, c);
        for (int i = 0; i < figureFields.size(); ++i) {
            team[i] += row.values[figureFields[i]].toLongLong();
            grand[i] += row.values[figureFields[i]].toLongLong();
        }
        rows << row;
        // The end test comes first, so the look-ahead does not ask for a row past the last.
        if (r + 1 == count || cdsDef->valueAt(r + 1, teamField) != row.values[teamField]) {
            rows << totalRow(row.values[teamField], QStringLiteral("Total"), team);
            team.fill(0);
        }
    }
    // An empty result gets no Grand row and stays empty.
    if (count > 0)
        rows << totalRow(QVariant(), QStringLiteral("Grand"), grand);
    cdsDef->disableControls();
    // Emptied only now that all values are held in rows, since the loop above still read cdsDef
    // for each look-ahead.
    cdsDef->emptyDataSet();
    for (const Row &row : rows) {
        cdsDef->append();
        for (int c = 0; c < row.values.size(); ++c)
            cdsDef->field(c).setValue(row.values[c]);
        cdsDef->post();
    }
    cdsDef->first();
    cdsDef->enableControls();
}
