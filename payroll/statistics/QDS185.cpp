/*
 * Shows the staff and labour cost of one pay run on two tabs, one by accounting department and one
 * by pair of HR and accounting department. The constructor builds both grids. SearchRun then
 * copies the search line into m_searched and derives AccAsOfDate, and LoadTab builds a tab's
 * statement from those stored values, so a search has to come before a tab load or an export.
 * Column names drive the layout: formatOf turns a name into a display format, which sets the grid
 * column's width and is applied again to the data fields after each read.
 */
#include "payroll/statistics/QDS185.h"

#include "database/procs/payroll/CostStatements.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/TotalRow.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// The display format of a column by its name: head counts "#0" (the labourers' "#,##0"), hours
// and days "#,##0.0", amounts "#,##0".
QString formatOf(const QString &field)
{
    // This exact name has to be tested before the CNT suffix below, which it also matches;
    // otherwise the labourers' count would lose its thousands separator and its wider column.
    if (field.compare(u"L_LAB_CNT", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0");
    // Case is ignored in all these tests because the field lists mix it, as in Y_02_c003_AMT.
    if (field.endsWith(u"CNT", Qt::CaseInsensitive))
        return QStringLiteral("#0");
    // The suffix is REM without an underscore, so it catches both Y_02_C003_REM and
    // Y_02_B022033REM. L_OT_TIME and L_WORK_DAY share no suffix with them and are named in full.
    if (field.endsWith(u"REM", Qt::CaseInsensitive) || field.compare(u"L_OT_TIME", Qt::CaseInsensitive) == 0
        || field.compare(u"L_WORK_DAY", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.0");
    // Any name not matched above ends here, including numeric fields of the result that have no
    // grid column, since LoadTab asks for a format for each numeric field.
    return QStringLiteral("#,##0");
}

// The grid columns: the first `names` are left-aligned department names, the others figures.
QVector<widgets::GridColumn> columnsOf(std::initializer_list<std::pair<const char *, const char *>> list, int names)
{
    QVector<widgets::GridColumn> out;
    for (const auto &[field, title] : list) {
        const QString name = QLatin1String(field);
        // The size of the list so far is the position of the column about to be added. With names
        // = 2, positions 0 and 1 become text columns of width 150 without a format, and position 2
        // is the first figure.
        if (out.size() < names) {
            out << settings::column(name, QString::fromUtf8(title), 150);
            continue;
        }
        const QString format = formatOf(name);
        // The width follows the format: Y_02_CNT gets 60, Y_02_C003_REM 75 and Y_02_TOT_AMT 90.
        // L_LAB_CNT also gets 90, because its format is the one for amounts.
        widgets::GridColumn c = settings::column(name, QString::fromUtf8(title),
            format == u"#0"            ? 60
                : format == u"#,##0.0" ? 75
                                       : 90,
            Qt::AlignRight);
        c.format = format;
        out << c;
    }
    return out;
}

// The order matters beyond the display: the constructor tints this grid by column position, so
// inserting, moving or removing an entry shifts the tinted ranges there.
QVector<widgets::GridColumn> accColumns()
{
    return columnsOf(
        { { "R_NAME", "회계부서" }, { "ACC_DEPT_TYPE_NAME", "구분" }, { "Y_01_CNT", "임원인원" },
            { "Y_01_A001_AMT", "임원기본급" }, { "Y_01_OTH_AMT", "임원기타금액" }, { "Y_01_TOT_AMT", "임원지급총액" },
            { "Y_02_CNT", "정규직인원" }, { "Y_02_A001_AMT", "정규직기본급" }, { "Y_02_B047_AMT", "정규직휴가비" },
            { "Y_02_B022033AMT", "정규직O/T수당" }, { "Y_02_B022033REM", "정규직O/T시간" },
            { "Y_02_C004_AMT", "정규직상여" }, { "Y_02_C003_AMT", "정규직적치금액" },
            { "Y_02_C003_REM", "정규직적치휴무갯수" }, { "Y_02_C002_AMT", "정규직 년차" },
            { "Y_02_OTH_AMT", "정규직기타금액" }, { "Y_02_TOT_AMT", "정규직지급총액" },
            { "N_02_B023_CNT", "정규직포상금인원" }, { "N_02_B023_AMT", "정규직포상금" },
            { "N_02_B024_CNT", "정규직통신비인원" }, { "N_02_B024_AMT", "정규직통신비" }, { "Y_03_CNT", "계약직인원" },
            { "Y_03_A001_AMT", "계약직기본급" }, { "Y_03_B047_AMT", "계약직휴가비" },
            { "Y_03_B022033AMT", "계약직O/T수당" }, { "Y_03_B022033REM", "비정규직 O/T시간" },
            { "Y_03_C004_AMT", "계약직상여" }, { "Y_03_C003_AMT", "계약직적치금액" },
            { "Y_03_C003_REM", "계약직 적치휴무갯수" }, { "Y_03_C002_AMT", "계약직년차" },
            { "Y_03_OTH_AMT", "계약직기타금액" }, { "Y_03_TOT_AMT", "계약직지급총액" }, { "Y_TOT_A021AMT", "고용보험" },
            { "Y_TOT_B021AMT", "국민연금" }, { "Y_TOT_B011AMT", "건강보험" }, { "Y_04_CNT", "별정인원" },
            { "Y_04_A001_AMT", "별정기본급" }, { "Y_04_B047_AMT", "별정휴가비" }, { "Y_04_B022033AMT", "별정O/T수당" },
            { "Y_04_B022033REM", "별정O/T시간" }, { "Y_04_C004_AMT", "별정상여" }, { "Y_04_C003_AMT", "별정적치금액" },
            { "Y_04_C003_REM", "별정적치휴무갯수" }, { "Y_04_OTH_AMT", "별정기타금액" }, { "Y_04_TOT_AMT", "별정총액" },
            { "N_04_B023_CNT", "인턴포상금인원" }, { "N_04_B023_AMT", "인턴포상금" },
            { "N_04_B024_CNT", "인턴통신비인원" }, { "N_04_B024_AMT", "인턴통신비" }, { "Y_05_CNT", "인턴인원" },
            { "Y_05_A001_AMT", "인턴기본급" }, { "Y_05_B047_AMT", "인턴휴가비" }, { "Y_05_B022033AMT", "인턴O/T수당" },
            { "Y_05_B022033REM", "인턴O/T시간" }, { "Y_05_C004_AMT", "인턴상여" }, { "Y_05_C003_AMT", "인턴적치금액" },
            { "Y_05_C003_REM", "인턴적치휴무갯수" }, { "Y_05_OTH_AMT", "인턴기타금액" }, { "Y_05_TOT_AMT", "인턴총액" },
            { "N_05_B023_CNT", "별정포상금인원" }, { "N_05_B023_AMT", "별정포상인원" },
            { "N_05_B024_CNT", "별정통신비인원" }, { "N_05_B024_AMT", "별정통신비" }, { "L_LAB_CNT", "노무자 인원" },
            { "L_PAY_BASI", "노무자 기본급" }, { "L_PAY_OVER", "노무자 연장근로비" },
            { "L_OT_TIME", "  노무자   O/T시간" }, { "L_PENS_ANNU", "노무자 국민연금" },
            { "L_PENS_MEDI", "노무자 건강보험" }, { "L_PENS_UNEM", "노무자 고용보험" },
            { "L_WORK_DAY", "노무자 근무일자" }, { "Y_Z012AMT", "추가소득" }, { "Y_Z013AMT", "추가소득1" },
            { "Y_Z014AMT", "추가소득2" } },
        2);
}

// Unlike the accounting tab, this list has no overtime hours or REM columns, so L_WORK_DAY is the
// one column shown with a decimal. Its order is likewise tied to the tint ranges of the
// constructor.
QVector<widgets::GridColumn> accAffColumns()
{
    return columnsOf(
        { { "dept_name", "인사부서" }, { "acc_DEPT_NAME", "회계부서" }, { "Y_01_CNT", "임원인원" },
            { "Y_01_A001_AMT", "임원기본급" }, { "Y_01_OTH_AMT", "임원기타금액" }, { "Y_01_TOT_AMT", "임원지급총액" },
            { "Y_02_CNT", "정규직인원" }, { "Y_02_A001_AMT", "정규직기본급" }, { "Y_02_c003_AMT", "정규직적치금액" },
            { "Y_02_B022033AMT", "정규직O/T수당" }, { "Y_02_C004_AMT", "정규직상여" },
            { "Y_02_B047_AMT", "정규직휴가비" }, { "Y_02_OTH_AMT", "정규직기타금액" },
            { "Y_02_TOT_AMT", "정규직지급총액" }, { "N_02_B023_CNT", "정규직포상금인원" },
            { "N_02_B023_AMT", "정규직포상금" }, { "N_02_B024_CNT", "정규직통신비인원" },
            { "N_02_B024_AMT", "정규직통신비" }, { "Y_03_CNT", "계약직인원" }, { "Y_03_A001_AMT", "계약직기본급" },
            { "Y_03_c003_AMT", "계약직적치수당" }, { "Y_03_B022033AMT", "계약직O/T수당" },
            { "Y_03_C004_AMT", "계약직상여" }, { "Y_03_B047_AMT", "계약직휴가비" },
            { "Y_03_OTH_AMT", "계약직기타금액" }, { "Y_03_TOT_AMT", "계약직지급총액" }, { "Y_TOT_A021AMT", "고용보험" },
            { "Y_TOT_B011AMT", "건강보험" }, { "Y_TOT_B021AMT", "국민연금" }, { "L_LAB_CNT", "노무자 인원" },
            { "L_PAY_BASI", "노무자 기본급" }, { "L_PAY_OVER", "노무자 연장근로비" },
            { "L_PENS_ANNU", "노무자 국민연금" }, { "L_PENS_MEDI", "노무자 건강보험" },
            { "L_PENS_UNEM", "노무자 고용보험" }, { "L_WORK_DAY", "노무자 근무일자" }, { "Y_TOT_Z012AMT", "추가소득" },
            { "Y_TOT_Z013AMT", "추가소득1" }, { "Y_TOT_Z014AMT", "추가소득2" } },
        2);
}

} // namespace

// The base class receives the address of QDS185WorkVar before that member is constructed, since
// bases are built first. The base constructor may keep the pointer but must not read through it.
TfrmQDS185::TfrmQDS185(QWidget *parent)
    : TfrmPayRunTabs(parent, &QDS185WorkVar)
{
    setObjectName(QStringLiteral("frmQDS185"));
    setWindowTitle(QStringLiteral("frmQDS185"));
    ExcelForAffiliation = true;
    CountWhenIdle = true;
    kinds.kind03->setText(QStringLiteral("계약직"));
    // The suffixes "Acc" and "AccAff" are keys: tabGrid looks the grids up by them below, and
    // LoadTab picks its statement by comparing with "Acc". Rename them in all these places
    // together.
    buildTab("Acc", 0, "회계부서별집계", accColumns());
    buildTab("AccAff", 0, "인사회계부서별집계", accAffColumns());

    // Light tints by group of columns.
    const QColor red(220, 200, 200), blue(200, 215, 230), violet(200, 200, 230), green(200, 230, 200),
        olive(200, 215, 200), grey(200, 215, 210), teal(200, 215, 215);
    // Each entry is a first and last column position, counted from 0, and a tint. Here 2 to 5 runs
    // from Y_01_CNT to Y_01_TOT_AMT, and 71 to 73 covers the three Z columns at the end. Positions
    // 32 to 34 and 63 to 70 are given no tint.
    payroll::setColumnColours(tabGrid(QStringLiteral("Acc")),
        { { 2, 5, red }, { 6, 15, blue }, { 16, 20, violet }, { 21, 31, green }, { 35, 44, blue }, { 45, 48, violet },
            { 49, 58, blue }, { 59, 62, violet }, { 71, 73, teal } });
    // The same scheme for the shorter list: 18 to 25 runs from Y_03_CNT to Y_03_TOT_AMT, and the
    // last three columns, 36 to 38, are given no tint.
    payroll::setColumnColours(tabGrid(QStringLiteral("AccAff")),
        { { 2, 5, red }, { 6, 13, blue }, { 14, 17, violet }, { 18, 25, green }, { 26, 31, olive }, { 32, 35, grey } });
}

void TfrmQDS185::SearchRun()
{
    m_searched.month = m_search.monthText();
    m_searched.code = m_search.codeText();
    m_searched.name = wlbSearchPAY_NAME->text().trimmed();
    m_searched.kind = kinds.index();
    m_searched.kindCaption = kinds.caption();
    // Reading the exclusions here, not in LoadTab, keeps the list as it was at the time of the
    // search even if the tab is opened later.
    m_searched.excluded = lib::PayrollExclusions::read(dbsDB()).pay;
    // Uses the month and code stored above, so it has to follow them. QDS185WorkVar.ToDate must
    // already belong to this search, as nothing here sets it.
    AccAsOfDate = payroll::accAsOfDate(dbsDB(), m_searched.month, m_searched.code, QDS185WorkVar.ToDate);
}

void TfrmQDS185::LoadTab(Tab &tab)
{
    // Any suffix other than "Acc" takes the second statement, so a third tab would need its own
    // case here.
    const bool acc = tab.suffix == u"Acc";
    const payroll::PayStatStatement s = acc
        ? payroll::accDeptCostStatement(
            m_searched.month, m_searched.code, m_searched.kind, AccAsOfDate, m_searched.excluded)
        : payroll::hrAccDeptCostStatement(m_searched.month, m_searched.code, QDS185WorkVar.ToDate);
    // The callback holds references to s, acc and tab, which end with this call, so it must run
    // before OpenTab returns. It also needs the dataset open, because it walks the fields of the
    // result.
    OpenTab(tab, s.sql, s.params, [&](lib::TotalRow &total) {
        for (const QString &name : tab.data->fieldNames())
            if (tab.data->fieldByName(name).isNumeric())
                tab.data->fieldByName(name).setDisplayFormat(formatOf(name));
        // The total row: the accounting tab keeps the decimals of its hours, every other column adds
        // each row's value as a whole number.
        total.labelField = s.label;
        total.fixed = s.fixed;
        // Builds the list of totalled columns from the result itself, so a numeric column added to
        // the statement is totalled without a change here. Text fields, the fields with a fixed
        // value and SORT_ORD are left out. The names in s.fixed must be upper case, because the
        // field name is raised to upper case before the lookup.
        for (const QString &name : tab.data->fieldNames()) {
            if (!tab.data->fieldByName(name).isNumeric() || s.fixed.contains(name.toUpper())
                || name.compare(u"SORT_ORD", Qt::CaseInsensitive) == 0)
                continue;
            total.summed << name;
            // On the accounting tab, Y_02_B022033REM values of 1.5 and 2.5 total 4.0 with their
            // decimals kept. L_WORK_DAY is not among the exceptions, so it is added in whole
            // numbers on both tabs although its rows show a decimal. On the other tab every
            // totalled column goes into wholeRows.
            if (!acc
                || !(
                    name.endsWith(u"REM", Qt::CaseInsensitive) || name.compare(u"L_OT_TIME", Qt::CaseInsensitive) == 0))
                total.wholeRows << name;
        }
        return true;
    });
}

void TfrmQDS185::DoExcel()
{
    ExportFront(m_searched.month, m_searched.name, m_searched.kindCaption);
}
