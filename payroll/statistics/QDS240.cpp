/*
 * Shows the labour cost of one month by department, with staff, labourers, day workers and
 * part-timers side by side and a total row at the end. The table kColumns drives both the grid
 * built in the constructor and the display formats set after each read. DoSearch checks the month,
 * refreshes WorkVar, runs the monthly cost statement, loads cdsDef and appends the total.
 * FormCreate has to run before the first search, and ListStateSet decides whether the export is
 * allowed.
 */
#include "payroll/statistics/QDS240.h"

#include "database/procs/payroll/CostStatements.h"
#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "payroll/statistics/LineStats.h"
#include "platform/data/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// These arrays also serve as identities: gridColumns compares their addresses, not their text. An
// entry of kColumns must name one of them; an equal literal such as "#0" written in place would
// format correctly but get the default width of 90.
const char kCostCount[] = "#0";
const char kCostAmount[] = "#,##0";
const char kCostHours[] = "#,##0.0";

// The list's columns in their order: field, title and display format.
struct CostColumn
{
    // Must match a field name of the monthly cost statement, because DoSearch looks up each
    // formatted column in the result by this name.
    const char *field;
    const char *title;
    // A null format marks a text column: left-aligned, 160 wide and skipped when the display
    // formats are set.
    const char *format;
};

// The position of an entry, counted from 0, is what the tint ranges in the constructor refer to,
// so adding or moving a column means adjusting them. The labourers' fields end in _0 and the day
// workers' in _02, with the insurance columns in a different order in the two groups.
const CostColumn kColumns[] = {
    { "R_NAME", "부서", nullptr },
    { "Y_01_CNT", "임원인원", kCostCount },
    { "Y_01_A001_AMT", "임원기본급", kCostAmount },
    { "Y_01_OTH_AMT", "임원기타금액", kCostAmount },
    { "Y_01_TOT_AMT", "임원지급총액", kCostAmount },
    { "Y_02_CNT", "정규직인원", kCostCount },
    { "Y_02_A001_AMT", "정규직기본급", kCostAmount },
    { "Y_02_B009_AMT", "정규직봉사료", kCostAmount },
    { "Y_02_B022033AMT", "정규직O/T수당", kCostAmount },
    { "Y_02_B022033REM", "정규직O/T시간", kCostHours },
    { "Y_02_C004_AMT", "정규직상여", kCostAmount },
    { "Y_02_C003_AMT", "정규직적치금액", kCostAmount },
    { "Y_02_C003_REM", "정규직적치휴무갯수", kCostHours },
    { "Y_02_OTH_AMT", "정규직기타금액", kCostAmount },
    { "Y_02_TOT_AMT", "정규직지급총액", kCostAmount },
    { "N_02_B023_CNT", "정규직포상금인원", kCostCount },
    { "N_02_B023_AMT", "정규직포상금", kCostAmount },
    { "N_02_B024_CNT", "정규직통신비인원", kCostCount },
    { "N_02_B024_AMT", "정규직통신비", kCostAmount },
    { "Y_03_CNT", "계약직인원", kCostCount },
    { "Y_03_A001_AMT", "계약직기본급", kCostAmount },
    { "Y_03_B009_AMT", "계약직봉사료", kCostAmount },
    { "Y_03_B022033AMT", "계약직O/T수당", kCostAmount },
    { "Y_03_B022033REM", "비정규직 O/T시간", kCostHours },
    { "Y_03_C004_AMT", "계약직상여", kCostAmount },
    { "Y_03_C003_AMT", "계약직적치금액", kCostAmount },
    { "Y_03_C003_REM", "계약직 적치휴무갯수", kCostHours },
    { "Y_03_OTH_AMT", "계약직기타금액", kCostAmount },
    { "Y_03_TOT_AMT", "계약직지급총액", kCostAmount },
    { "Y_TOT_A021AMT", "고용보험", kCostAmount },
    { "Y_TOT_B021AMT", "국민연금", kCostAmount },
    { "Y_TOT_B011AMT", "건강보험", kCostAmount },
    { "L_LAB_CNT_0", "노무자 인원", kCostAmount },
    { "L_PAY_BASI_0", "노무자 기본급", kCostAmount },
    { "L_PAY_OVER_0", "노무자 연장근로비", kCostAmount },
    { "L_OT_TIME_0", "  노무자   O/T시간", kCostHours },
    { "L_PENS_ANNU_0", "노무자 국민연금", kCostAmount },
    { "L_PENS_MEDI_0", "노무자 건강보험", kCostAmount },
    { "L_PENS_UNEM_0", "노무자 고용보험", kCostAmount },
    { "L_WORK_DAY_0", "노무자근무일수", kCostHours },
    { "L_LAB_CNT_02", "일용직인원", kCostAmount },
    { "L_PAY_BASI_02", "일용직기본급", kCostAmount },
    { "L_PAY_OVER_02", "일용직 연장근로비", kCostAmount },
    { "L_OT_TIME_02", "일용직연장시간", kCostHours },
    { "L_PENS_ANNU_02", "일용직국민연금", kCostAmount },
    { "L_PENS_UNEM_02", "일용직고용보험", kCostAmount },
    { "L_PENS_MEDI_02", "일용직건강보험", kCostAmount },
    { "L_WORK_DAY_02", "일용직근무일수", kCostHours },
    { "Y_Z012AMT", "추가소득", kCostAmount },
    { "Y_Z013AMT", "추가소득1", kCostAmount },
    { "Y_Z014AMT", "추가소득2", kCostAmount },
    { "TOT_WORK_DAY", "파트타임근무일수", kCostAmount },
    { "WORK_PAY", "파트타임근무금액", kCostAmount },
    { "OT_PAY", "파트타임연장금액", kCostAmount },
    { "WORK_OT_TIME", "파트타임연장시간", kCostHours },
    { "TRAF_PAY", "파트타임교통", kCostAmount },
    { "SET_PAY", "파트타임조정", kCostAmount },
    { "WORK_TIME", "파트타임근무시간", kCostHours },
};

// The columns whose total adds each row's value as a whole number, though the rows show decimals.
const char *const kWholeTotals[] = { "TOT_WORK_DAY", "WORK_TIME" };

// Sets only titles, widths and alignment. The formats are left out here and put on the data fields
// in DoSearch, once the result has created them.
QVector<widgets::GridColumn> gridColumns()
{
    QVector<widgets::GridColumn> out;
    for (const CostColumn &c : kColumns) {
        const QString title = QString::fromUtf8(c.title);
        if (!c.format) {
            out << settings::column(QLatin1String(c.field), title, 160);
            continue;
        }
        // Pointer comparison with the three format arrays: counts get 60, hours and days 80,
        // amounts 90. L_LAB_CNT_0 is a count but uses the amount format, so it gets 90.
        const int width = c.format == kCostCount ? 60 : c.format == kCostHours ? 80 : 90;
        out << settings::column(QLatin1String(c.field), title, width, Qt::AlignRight);
    }
    return out;
}

} // namespace

TfrmQDS240::TfrmQDS240(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS240"));
    setWindowTitle(QStringLiteral("월간인건비조회"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    panInput->hide();

    Builder s(panSearch);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // Keep leaves the month's list in place when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, gridColumns());
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // First and last column position with a tint: 1 to 4 covers Y_01_CNT to Y_01_TOT_AMT, 40 to 47
    // the day workers and 51 to 57 the part-timers. The labourers at 32 to 39 are given no tint.
    payroll::setColumnColours(rgrDef,
        { { 1, 4, QColor(220, 200, 200) }, { 5, 14, QColor(200, 215, 230) }, { 15, 18, QColor(200, 200, 230) },
            { 19, 28, QColor(200, 230, 200) }, { 29, 31, QColor(200, 215, 200) }, { 40, 47, QColor(200, 220, 210) },
            { 48, 50, QColor(200, 215, 215) }, { 51, 57, QColor(200, 220, 210) } });
}

void TfrmQDS240::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, nullptr, rgrDef);
    if (!CheckHrScreen(this))
        return;
    // If the work period cannot be set up, the form stops here with the month left unfilled.
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    RefreshListState();
}

QString TfrmQDS240::month() const
{
    // Reads the edit field at each call and only strips the dash and blanks, so "2024-03" gives
    // "202403". It does not check the month; DoSearch does that itself.
    return medSearchPAY_YM->text().remove(u'-').trimmed();
}

void TfrmQDS240::ListStateSet()
{
    // The test for an empty list comes first because first() must not be called on one; without
    // session data the export is simply off. The conditional applies to the whole && expression.
    AllowExcel = !SessionEmpInfo.isEmpty() && SessionEmpInfo.first().AffYN ? 1 : 0;
}

void TfrmQDS240::DoSearch()
{
    const QString ym = month();
    if (!payroll::validMonth(ym)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    // Has to succeed before the statement is built, since WorkVar.ToDate goes into it.
    if (!InitWorkVar(WorkVar, ym, this, 0))
        return;
    const payroll::PayStatStatement st
        = payroll::monthlyCostStatement(ym, WorkVar.ToDate, lib::PayrollExclusions::read(dbsDB()).pay);
    db::Query q(dbsDB(), st.sql);
    // The statement carries its own parameter names and values, so a change to its SQL needs no
    // change here.
    for (const auto &p : st.params)
        q.bind(p.first, p.second);
    q.exec();
    // The controls stay detached while the dataset is closed, rebuilt and extended by the total
    // row, so the grid does not follow each step. Each path from here must reach enableControls
    // below.
    cdsDef->disableControls();
    cdsDef->close();
    // Drops the fields of the previous search so that open creates them from the new result. This
    // also discards their formats, which is why the loop below runs each time.
    cdsDef->clearFields();
    cdsDef->open(q);
    q.close();
    for (const CostColumn &c : kColumns)
        if (c.format)
            cdsDef->fieldByName(QLatin1String(c.field)).setDisplayFormat(QLatin1String(c.format));

    // The part-time days and working hours are totalled as whole numbers, each row's value
    // rounded; every other column adds the rows exactly.
    lib::TotalRow total;
    total.labelField = st.label;
    total.fixed = st.fixed;
    // Example: WORK_TIME values of 7.6 and 7.6 are rounded row by row to 8 + 8 = 16, while an
    // exact sum would be 15.2. WORK_OT_TIME is not listed and keeps its decimals.
    for (const char *f : kWholeTotals)
        total.wholeRows << QLatin1String(f);
    // The total row goes in at the end, so after it the list is moved back to its first row.
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    cdsDef->enableControls();
    RefreshListState();
}

void TfrmQDS240::DoExcel()
{
    ExportDataSetToExcel(rgrDef, payroll::shownMonth(month()) + QStringLiteral("인건비 내역 "));
}
