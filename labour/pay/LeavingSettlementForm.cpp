/*
 * Lists leaving labourers of a month with their pay and insurance totals of the previous and the
 * current year, and writes edited totals back to the stored settlement. One class serves two
 * screens: m_computes, fixed at construction, decides the rate boxes, columns, fields and whether
 * editing is allowed. A listing is built by openListing, then an append and post per row, then
 * finishListing. m_month and m_stored describe the rows on show, so that saving depends on the
 * month listed and not on what the search box holds by then.
 */
#include "labour/pay/LeavingSettlementForm.h"

#include "database/procs/labour/pay/LabourMonth.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The labourer data of every listing.
const char *const kPersonFields[] = { "LAB_NO", "LAB_K_NAME", "AFF_DEPT_NAME", "CONT_NAME", "LAB_BGN_DATE",
    "LAB_END_DATE", "INSU_IN_DATE", "INSU_OUT_DATE" };
// The year amounts, Y-1 then Y, with their row captions.
const struct
{
    // The order of the pairs is relied on elsewhere: appendLeaver lists its values in it, and the
    // constructor fills yearEdits in it.
    const char *last, *current, *caption;
} kYearPairs[] = { { "LAST_YEAR_TOT", "THIS_YEAR_TOT", "지급총액" }, { "LAST_YEAR_MEDI", "THIS_YEAR_MEDI", "건강보헙" },
    { "LAST_YEAR_ANNU", "THIS_YEAR_ANNU", "국민연금" }, { "LAST_YEAR_UNEM", "THIS_YEAR_UNEM", "고용보험" } };
// The computed columns of the settlement screen.
const char *const kComputedFields[] = { "LAST_CAL_MONT", "YEAR_CAL_MONT", "LAST_CNT_MONT", "YEAR_CNT_MONT",
    "LAST_YO_CNT", "YEAR_YO_CNT", "LAST_MONT_PAY", "YEAR_MONT_PAY", "LAST_TOT_AMT", "YEAR_TOT_AMT", "LAST_RETR_MEDI",
    "YEAR_RETR_MEDI", "TOT_MEDI_AMT", "LAST_RETR_UNEM", "YEAR_RETR_UNEM", "TOT_UNEM_AMT" };

// The format groups thousands and keeps a zero visible: 1234567 shows as 1,234,567 and 0 as 0.
widgets::GridColumn settlementAmountColumn(const char *field, const char *title, int width = 90)
{
    widgets::GridColumn c = column(QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight);
    c.format = QStringLiteral("#,##0");
    return c;
}

} // namespace

// The controls are bound to the data set by field name before defineFields adds the fields, so a
// name used here must also appear there.
LeavingSettlementForm::LeavingSettlementForm(
    QWidget *parent, const QString &programId, const QString &caption, bool computes)
    : TfrmRecordForm(parent)
    , m_computes(computes)
{
    setObjectName(QStringLiteral("frm") + programId);
    setWindowTitle(caption);
    settings::dropButton(bbtAdd);
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    medSearch_YM
        = s.maskEdit(QStringLiteral("medSearch_YM"), QStringLiteral("정산년월"), QStringLiteral("9999-99;0;_"), 60);
    // Makes a titled pair of rate boxes. The pointers come in by reference because the members
    // themselves are filled.
    auto rateGroup
        = [&](const char *title, const char *preName, const char *yearName, widgets::Edit *&pre, widgets::Edit *&year) {
              auto *group = s.add<QGroupBox>(QLatin1String(preName) + QStringLiteral("_group"));
              group->setTitle(QString::fromUtf8(title));
              auto *layout = new QHBoxLayout(group);
              layout->setContentsMargins(4, 2, 4, 2);
              Builder g(group, layout);
              pre = g.edit(QLatin1String(preName), QStringLiteral("전년 요율"), 60);
              year = g.edit(QLatin1String(yearName), QStringLiteral("당해 요율"), 60);
          };
    rateGroup("고용보험", "pre_rate", "year_rate", pre_rate, year_rate);
    // Only the computing screen gets health rates; showRatesOf and checkedRates test these
    // pointers for null on the other one.
    if (computes)
        rateGroup("건강보험", "pre_medi_rate", "year_medi_rate", pre_medi_rate, year_medi_rate);
    panSearch->contentLayout()->addStretch(1);

    cdsQG125MS = Builder::dataSet(this, QStringLiteral("cdsQG125MS"));
    QVector<widgets::GridColumn> columns { column(QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("부서"), 110),
        column(QStringLiteral("LAB_NO"), QStringLiteral("사번"), 75, Qt::AlignCenter),
        column(QStringLiteral("CONT_NAME"), QStringLiteral("노무등급"), 60, Qt::AlignCenter),
        column(QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 70),
        column(QStringLiteral("LAB_BGN_DATE"), QStringLiteral("입사일자"), 80, Qt::AlignCenter),
        column(QStringLiteral("INSU_IN_DATE"), QStringLiteral("보험가입일"), 80, Qt::AlignCenter),
        column(QStringLiteral("LAB_END_DATE"), QStringLiteral("퇴직일자"), 80, Qt::AlignCenter),
        column(QStringLiteral("INSU_OUT_DATE"), QStringLiteral("보험상실일"), 80, Qt::AlignCenter) };
    if (!computes)
        columns << column(QStringLiteral("LAST_YEAR"), QStringLiteral("전년도"), 50, Qt::AlignCenter);
    columns << settlementAmountColumn("LAST_YEAR_TOT", "전년도총액", 100)
            << settlementAmountColumn("LAST_YEAR_MEDI", "전년 건강보험")
            << settlementAmountColumn("LAST_YEAR_ANNU", "전년 국민연금")
            << settlementAmountColumn("LAST_YEAR_UNEM", "전년 고용보험");
    if (!computes)
        columns << column(QStringLiteral("THIS_YEAR"), QStringLiteral("금년"), 50, Qt::AlignCenter);
    columns << settlementAmountColumn("THIS_YEAR_TOT", "해당년도 총액", 100)
            << settlementAmountColumn("THIS_YEAR_MEDI", "당해 건강보헙")
            << settlementAmountColumn("THIS_YEAR_ANNU", "당해 국민연금")
            << settlementAmountColumn("THIS_YEAR_UNEM", "당해 고용보험");
    // Of the computed fields only this total has a column; the others are carried in the data set,
    // two of them also shown in the input panel.
    if (computes)
        columns << settlementAmountColumn("TOT_UNEM_AMT", "고용보험소급액", 100);
    rdgQG125MS = Builder(panDisp).grid(QStringLiteral("rdgQG125MS"), cdsQG125MS, columns);
    // The first four columns, department to name, stay in view while the amounts scroll sideways.
    rdgQG125MS->setFixedColumns(4);

    // The year amounts in two columns, Y-1 ("전년") and Y ("당해"), one line per amount.
    auto *amounts = Builder(panInput).add<QWidget>(QStringLiteral("panYearAmounts"));
    auto *grid = new QGridLayout(amounts);
    grid->setContentsMargins(4, 4, 4, 4);
    // Row 0 holds the headings and column 0 the captions, so the two years stand in columns 1 and
    // 2.
    int row = 0;
    const char *const heads[] = { "전년", "당해" };
    for (int c = 0; c < 2; ++c) {
        auto *head = new widgets::Label(amounts);
        head->setObjectName(QStringLiteral("lblInputYear%1").arg(c));
        head->setText(QString::fromUtf8(heads[c]));
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, row, c + 1);
    }
    auto edit = [&](const char *field, int column) {
        auto *e = new widgets::DBEdit(amounts);
        e->setObjectName(QStringLiteral("dbe") + QLatin1String(field));
        e->setDataField(cdsQG125MS, QLatin1String(field));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        grid->addWidget(e, row, column);
        return e;
    };
    // Adds one captioned row and returns its two edits. The row number rises first, so the first
    // amount goes to row 1 below the headings; without a current field the second edit is null.
    auto line = [&](const char *caption, const char *last, const char *current) {
        ++row;
        auto *label = new widgets::Label(amounts);
        label->setText(QString::fromUtf8(caption));
        grid->addWidget(label, row, 0);
        widgets::DBEdit *a = edit(last, 1);
        return std::make_pair(a, current ? edit(current, 2) : nullptr);
    };
    for (const auto &p : kYearPairs) {
        const auto edits = line(p.caption, p.last, p.current);
        // Eight edits result, previous year before current year in each pair. DoEdit focuses the
        // first, and DoSave and ControlExit walk them all.
        yearEdits << edits.first << edits.second;
    }
    // The back pay and its total are results, so they are read only and stay out of yearEdits.
    if (computes) {
        const auto back = line("고용보험소급", "LAST_RETR_UNEM", "YEAR_RETR_UNEM");
        const auto total = line("합계", "TOT_UNEM_AMT", nullptr);
        for (widgets::DBEdit *e : { back.first, back.second, total.first })
            e->setReadOnly(true);
    }
    // The empty fourth column takes the spare width and keeps the edits next to their captions.
    grid->setColumnStretch(3, 1);
    defineFields();
    SetRecordList(cdsQG125MS, rdgQG125MS);
    CloseRecordListsAtBrowseEnd();
    // The listing is filled row by row into an open empty list and walked row by row; the toolbar
    // follows the search and the edit.
    CloseEmptyList = false;
    ScrollSetsState = false;
    // The labourer of the row in edit.
    KeepValueOf(QStringLiteral("LAB_NO"));
}

// Rebuilds the field list from nothing, so it can run again for each listing. The person fields
// must come first: appendLeaver and listStored write them by position, 0 to 7.
void LeavingSettlementForm::defineFields()
{
    cdsQG125MS->clearFields();
    for (const char *f : kPersonFields)
        cdsQG125MS->addField(QLatin1String(f), data::FieldType::String, 40);
    // The year fields differ by screen: LAST_YEAR and THIS_YEAR exist only where nothing is
    // computed, and DoSearch relies on them.
    const QStringList years = m_computes ? QStringList { QStringLiteral("PRE_YEAR"), QStringLiteral("NOW_YEAR"),
        QStringLiteral("PRE_RATE"), QStringLiteral("YEAR_RATE") }
                                         : QStringList { QStringLiteral("LAST_YEAR"), QStringLiteral("THIS_YEAR") };
    for (const QString &f : years)
        cdsQG125MS->addField(f, data::FieldType::String, 20);
    for (const auto &p : kYearPairs) {
        cdsQG125MS->addField(QLatin1String(p.last), data::FieldType::LargeInt);
        cdsQG125MS->addField(QLatin1String(p.current), data::FieldType::LargeInt);
    }
    if (m_computes)
        for (const char *f : kComputedFields)
            cdsQG125MS->addField(QLatin1String(f), data::FieldType::LargeInt);
}

void LeavingSettlementForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // Set after the base class has run, so that its own start values cannot replace them.
    AllowAdd = AllowPrint = AllowPreview = AllowDelete = 0;
    // The year listing is read only; the settlement screen allows editing of stored settlements.
    if (!m_computes)
        AllowEdit = 0;
    TQWorkVar work;
    // If this fails the month box keeps its text, and showRatesOf does nothing when that is no
    // valid month.
    if (InitWorkVar(work, QString(), this))
        medSearch_YM->setText(work.CurMonth);
    showRatesOf(medSearch_YM->text());
    ClearInputPanel();
}

// The rates in force for the month's year Y: those of 31 December of Y-1 and of the month's 15th;
// a box stays empty where none is.
void LeavingSettlementForm::showRatesOf(const QString &month)
{
    // For March 2024 the two dates are 2023-12-31 and 2024-03-15. An invalid month leaves the
    // boxes as they are.
    const labour::pay::LabourMonth m = labour::pay::LabourMonth::of(month);
    if (!m.isValid())
        return;
    const QString lastYearEnd = QStringLiteral("%1-12-31").arg(m.month.left(4).toInt() - 1);
    // A missing rate clears the box, so a rate shown for an earlier month does not linger.
    auto show = [](widgets::Edit *box, const std::optional<Decimal> &rate) {
        if (box)
            box->setText(rate ? rate->toString() : QString());
    };
    show(pre_rate, labour::pay::employmentRateAt(dbsDB(), lastYearEnd));
    show(year_rate, labour::pay::employmentRateAt(dbsDB(), m.toDate));
    // Both health boxes are created together, so one test covers the two and spares the lookups
    // where they are absent.
    if (pre_medi_rate) {
        show(pre_medi_rate, labour::pay::healthRateAt(dbsDB(), lastYearEnd));
        show(year_medi_rate, labour::pay::healthRateAt(dbsDB(), m.toDate));
    }
}

// Returns the month in its normal form, or an empty string once the user has been told and the
// form is idle again; a caller then only has to return.
QString LeavingSettlementForm::checkedMonth()
{
    const labour::pay::LabourMonth m = labour::pay::LabourMonth::of(medSearch_YM->text());
    if (!m.isValid()) {
        Refuse(medSearch_YM, QStringLiteral("급상여년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return {};
    }
    return m.month;
}

// An empty optional means a box was refused and the form is already idle. Employment rates are
// required; a health rate left empty comes back as an empty optional inside Rates.
std::optional<LeavingSettlementForm::Rates> LeavingSettlementForm::checkedRates()
{
    Rates rates;
    auto read = [this](widgets::Edit *box, bool emptyAllowed, std::optional<Decimal> &out) {
        const QString text = box ? box->text().trimmed() : QString();
        // A box that does not exist passes, which lets the screen without health rates through. An
        // empty required box goes on to the parse below.
        if (text.isEmpty() && (emptyAllowed || !box))
            return true;
        out = Decimal::parse(text);
        if (!out) {
            Refuse(box, QStringLiteral("요율을 제대로 입력하세요."), QStringLiteral("조건오류"));
            Mode = 0;
            SetButtonState();
        }
        return out.has_value();
    };
    std::optional<Decimal> pre, year;
    // The chain stops at the first refused box, so the user gets one message at a time.
    if (!read(pre_rate, false, pre) || !read(year_rate, false, year) || !read(pre_medi_rate, true, rates.preHealth)
        || !read(year_medi_rate, true, rates.yearHealth))
        return std::nullopt;
    // Both hold a value here: the constructor always creates the employment boxes, and for a
    // required box read succeeds only after a parse.
    rates.pre = *pre;
    rates.year = *year;
    return rates;
}

// Drops the previous rows and leaves an open, empty data set ready for append.
void LeavingSettlementForm::openListing()
{
    cdsQG125MS->close();
    defineFields();
    cdsQG125MS->createDataSet();
}

void LeavingSettlementForm::finishListing()
{
    // Appending leaves the cursor on the last row, so it is moved back to the top before the list
    // is shown.
    cdsQG125MS->first();
    SetNumericFormats(cdsQG125MS);
    RecordCount = cdsQG125MS->recordCount();
    SetButtonState();
}

// Serves the screen that does not compute, since it fills LAST_YEAR and THIS_YEAR. A refused month
// leaves the former listing and m_month untouched.
void LeavingSettlementForm::DoSearch()
{
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    m_month = month;
    m_stored = false;
    openListing();
    // A month in 2024 gives 2023 here and 2024 for THIS_YEAR.
    const QString pre = QString::number(month.left(4).toInt() - 1);
    for (const labour::pay::Leaver &l : labour::pay::readLeavers(dbsDB(), month, false)) {
        appendLeaver(l);
        cdsQG125MS->fieldByName(QStringLiteral("LAST_YEAR")).setAsString(pre);
        cdsQG125MS->fieldByName(QStringLiteral("THIS_YEAR")).setAsString(month.left(4));
        cdsQG125MS->post();
    }
    finishListing();
}

// Appends a row and fills the person fields and year amounts but does not post it, so the caller
// can add its own fields first and must then post.
void LeavingSettlementForm::appendLeaver(const labour::pay::Leaver &l)
{
    cdsQG125MS->append();
    // Same order as kPersonFields; the leaving date, for instance, lands in LAB_END_DATE at
    // position 5.
    const QString person[]
        = { l.labNo, l.name, l.deptName, l.contName, l.startDate, l.leavingDate, l.insuInDate, l.insuOutDate };
    for (int i = 0; i < 8; ++i)
        cdsQG125MS->field(i).setAsString(person[i]);
    // Previous and current year alternate in the order of kYearPairs: values[0] goes to
    // LAST_YEAR_TOT, values[1] to THIS_YEAR_TOT and values[4], the previous pension, to
    // LAST_YEAR_ANNU.
    const qint64 values[] = { l.last.pay, l.current.pay, l.last.health, l.current.health, l.last.pension,
        l.current.pension, l.last.employment, l.current.employment };
    int i = 0;
    for (const auto &p : kYearPairs) {
        cdsQG125MS->fieldByName(QLatin1String(p.last)).setAsInteger(values[i++]);
        cdsQG125MS->fieldByName(QLatin1String(p.current)).setAsInteger(values[i++]);
    }
}

// Lists the settlements stored for the month and returns whether there were any; if not, the
// listing is open but empty. It sets neither m_month nor the record count, so the caller has to
// set the month before a save and call finishListing.
bool LeavingSettlementForm::listStored(const QString &month)
{
    // The first eight columns must keep the order of kPersonFields. A settlement without its
    // labourer in QG010MS is left out, while one whose department is unknown stays, without a
    // department name. A CONT_TYPE other than '2', null included, reads 'A/B'.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT A.LAB_NO, A.LAB_K_NAME, D.AFF_DEPT_NAME, CASE WHEN A.CONT_TYPE = '2' THEN '일용' ELSE "
                       "'A/B' END AS CONT_NAME, A.LAB_BGN_DATE, A.LAB_END_DATE, A.INSU_IN_DATE, A.INSU_OUT_DATE, "
                       "T.LAST_TOT_PAY, T.YEAR_TOT_PAY, T.LAST_TOT_MEDI, T.YEAR_TOT_MEDI, T.LAST_TOT_UNEM, "
                       "T.YEAR_TOT_UNEM, T.LAST_CAL_MONT, T.YEAR_CAL_MONT, T.LAST_CNT_MONT, T.YEAR_CNT_MONT, "
                       "T.LAST_YO_CNT, T.YEAR_YO_CNT, T.LAST_MONT_PAY, T.YEAR_MONT_PAY, T.LAST_TOT_AMT, "
                       "T.YEAR_TOT_AMT, T.LAST_RETR_MEDI, T.YEAR_RETR_MEDI, T.TOT_MEDI_AMT FROM QG120TM T JOIN "
                       "QG010MS A ON A.LAB_NO = T.LAB_NO LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.WORK_AREA "
                       "WHERE T.OCCU_MONT = :pOCCU_MONT ORDER BY T.LAB_NO"));
    q.bind(QStringLiteral("pOCCU_MONT"), month);
    q.exec();
    openListing();
    // The stored amounts under the listing's names; the row keeps no pension nor employment back pay.
    const char *const amounts[][2] = { { "LAST_TOT_PAY", "LAST_YEAR_TOT" }, { "YEAR_TOT_PAY", "THIS_YEAR_TOT" },
        { "LAST_TOT_MEDI", "LAST_YEAR_MEDI" }, { "YEAR_TOT_MEDI", "THIS_YEAR_MEDI" },
        { "LAST_TOT_UNEM", "LAST_YEAR_UNEM" }, { "YEAR_TOT_UNEM", "THIS_YEAR_UNEM" } };
    bool any = false;
    while (q.next()) {
        any = true;
        cdsQG125MS->append();
        for (int i = 0; i < 8; ++i)
            cdsQG125MS->field(i).setAsString(q.str(i));
        for (const auto &a : amounts)
            cdsQG125MS->fieldByName(QLatin1String(a[1])).setValue(q.value(QLatin1String(a[0])));
        // LAST_RETR_UNEM, YEAR_RETR_UNEM and TOT_UNEM_AMT are not selected, so the index test
        // skips them and they stay unset.
        for (const char *f : kComputedFields)
            if (q.indexOf(QLatin1String(f)) >= 0)
                cdsQG125MS->fieldByName(QLatin1String(f)).setValue(q.value(QLatin1String(f)));
        cdsQG125MS->post();
    }
    m_stored = any;
    return any;
}

void LeavingSettlementForm::DoEdit()
{
    // With no row to edit the base class is not called and the form goes to mode 1 instead of into
    // editing.
    if (!cdsQG125MS->isActive() || cdsQG125MS->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    TfrmRecordForm::DoEdit();
    yearEdits.first()->setFocus(Qt::OtherFocusReason);
}

void LeavingSettlementForm::DoSave()
{
    // Text still in the focused edit may not have reached its field yet, and the amounts below are
    // read from the fields.
    for (widgets::DBEdit *e : yearEdits)
        e->updateField();
    auto amount = [this](const char *field) { return cdsQG125MS->fieldByName(QLatin1String(field)).asInteger(); };
    // Six of the eight amounts are handed over; the two pension amounts have no place in
    // StoredAmounts as filled here.
    labour::pay::StoredAmounts a;
    a.lastTotPay = amount("LAST_YEAR_TOT");
    a.yearTotPay = amount("THIS_YEAR_TOT");
    a.lastTotMedi = amount("LAST_YEAR_MEDI");
    a.yearTotMedi = amount("THIS_YEAR_MEDI");
    a.lastTotUnem = amount("LAST_YEAR_UNEM");
    a.yearTotUnem = amount("THIS_YEAR_UNEM");
    // The row is found by the LAB_NO kept for the edit and by the month listed. The database is
    // written before the post, so if the update throws, the row stays unposted and SaveOk is not
    // set.
    labour::pay::updateStoredSettlement(dbsDB(), KeptValue(), m_month, a, { SessionEmpNo, LocalIP });
    cdsQG125MS->post();
    SaveOk = 1;
}

void LeavingSettlementForm::DoExcel()
{
    // The box text carries no separator, so 202403 is split into 2024-03 for the title.
    ExportDataSetToExcel(rdgQG125MS,
        medSearch_YM->text().left(4) + u'-' + medSearch_YM->text().mid(4, 2)
            + QStringLiteral(" / 노무자 건강보험소급"));
}

// Leaving a year amount while editing shows the eight amounts as plain numbers.
void LeavingSettlementForm::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    // Mode 2 is editing. A control of another type casts to null, which yearEdits does not
    // contain, so it is ignored as well.
    if (Mode != 2 || !yearEdits.contains(qobject_cast<widgets::DBEdit *>(control)))
        return;
    for (widgets::DBEdit *e : yearEdits) {
        // The typed text goes into the field first and is then shown from it, so the display
        // matches what DoSave will read: 1234567 without grouping.
        e->updateField();
        if (e->field())
            e->setText(QString::number(e->field()->asInteger()));
    }
}
