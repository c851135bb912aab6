/*
 * Implements four read-only cost screens on top of LabourCostForm. Each constructor builds the
 * search line, one data set and its grid without querying; DoSearch checks the input, opens the
 * statement and shows the count, with a total row on all but the department tree screen. The two
 * screens for a single month keep the month of the last search, so that an export carries the
 * month listed even when the edit has since been changed.
 */
#include "labour/pay/LabourCostReports.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// Has no width, unlike LabCostColumn: costColumns derives it from the field name.
struct CostTitle
{
    const char *field, *title;
};

// The cost columns of the department and month lists after their first columns.
const CostTitle kCostColumns[] = { { "INWON", "인원" }, { "BASIC_AMOU", "제수당" }, { "TOT_WORK_AMOU", "근무지급액" },
    { "TOT_PAYM_AMOU", "소득총액" }, { "OT_INWON", "연장인원" }, { "TOT_OT_TIME", "연장시간" },
    { "TOT_OT_AMOU", "연장금액" }, { "NI_INWON", "심야인원" }, { "TOT_NI_TIME", "야근시간" },
    { "TOT_NI_AMOU", "야근금액" }, { "ADD_BONUS_INWON", "가산인원" }, { "ADD_BONUS_DAY", "가산수당일" },
    { "ADD_BONUS_AMOU", "가산수당" }, { "YEAR_HOLI_INWON", "년차인원" }, { "YEAR_HOLI", "년차" },
    { "YEAR_AMOU", "년차금액" }, { "EDUC_DAY_INWON", "교육인원" }, { "EDUC_DAY", "교육일" }, { "EDUC_AMOU", "교육비" },
    { "ACCU_HOLI_INWON", "적치인원" }, { "ACCU_HOLI", "적치휴무일" }, { "PAYM_HOLI", "적치휴무정산" },
    { "TOT_WORK_DAY", "근무일수" }, { "WORK_AMOU", "근무수당" }, { "TOT_HOLI_DAY", "유급휴일" },
    { "HOLI_AMOU", "유급수당" }, { "DAY_HOLI_INWON", "주휴인원" }, { "DAY_HOLI_CNT", "주휴수당일" },
    { "DAY_HOLI_AMOU", "주휴수당" }, { "SUB_AMOU", "소계" } };

// The first columns (text), then the cost columns (numbers), without the work and holiday
// amounts when `withWage` is off.
QVector<widgets::GridColumn> costColumns(const QVector<widgets::GridColumn> &first, bool withWage)
{
    QVector<widgets::GridColumn> out = first;
    // The order of the table is the order in the grid. A head count, such as "OT_INWON", is 55
    // wide and an amount or time, such as "TOT_OT_TIME", is 75.
    for (const CostTitle &c : kCostColumns) {
        const QLatin1String field(c.field);
        // The flag must agree with the one given to labCostSummedFields for the same list, so that
        // the total row fits the columns shown.
        if (!withWage && (field == u"WORK_AMOU" || field == u"HOLI_AMOU"))
            continue;
        widgets::GridColumn column(field, QString::fromUtf8(c.title), field.endsWith(QLatin1String("INWON")) ? 55 : 75);
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        out << column;
    }
    return out;
}

// The item groups of the department list (first and last field), tinted by turns so that
// neighbouring groups differ.
const char *const kCostGroups[][2]
    = { { "OT_INWON", "TOT_OT_AMOU" }, { "NI_INWON", "TOT_NI_AMOU" }, { "ADD_BONUS_INWON", "ADD_BONUS_AMOU" },
          { "YEAR_HOLI_INWON", "YEAR_AMOU" }, { "EDUC_DAY_INWON", "EDUC_AMOU" }, { "ACCU_HOLI_INWON", "PAYM_HOLI" },
          { "TOT_WORK_DAY", "WORK_AMOU" }, { "TOT_HOLI_DAY", "HOLI_AMOU" }, { "DAY_HOLI_INWON", "DAY_HOLI_AMOU" } };

// Looks the columns up in the finished grid, so it can run only after the grid has its columns.
// Two groups end at WORK_AMOU and HOLI_AMOU, so the grid must have been built with `withWage` on.
QVector<widgets::GridBand> costTints(const widgets::Grid &grid)
{
    const QColor tints[] = { QColor(226, 238, 255), QColor(255, 244, 214) };
    QVector<widgets::GridBand> bands;
    // The number of bands so far picks the colour: the first group (0) is blue, the second (1)
    // yellow, the third (2) blue again.
    for (const auto &group : kCostGroups)
        bands.append({ QString(), grid.columnOf(QLatin1String(group[0])), grid.columnOf(QLatin1String(group[1])),
            tints[bands.size() % 2] });
    return bands;
}

} // namespace

TfrmQGS270::TfrmQGS270(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS270"), QStringLiteral("노무비 지급 항목"))
{
    addMonth(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"));
    addLedgerOptions();
    dropButtons({ bbtPrint, bbtPreview });
    cdsQG160PRT = Builder::dataSet(this, QStringLiteral("cdsQG160PRT"));
    rdgQG160PRT = addGrid(QStringLiteral("rdgQG160PRT"), cdsQG160PRT,
        costColumns(
            { { "AFF_NAME", "부서명", 110 }, { "ACC_NAME", "회계부서", 110 }, { "AFF_YN", "부서구분", 60 } }, true));
    rdgQG160PRT->setBands(costTints(*rdgQG160PRT));
    // The three text columns stay in view while the many cost columns scroll sideways.
    rdgQG160PRT->setFixedColumns(3);
}

void TfrmQGS270::DoSearch()
{
    // A refused month ends the search here, with the former list and its m_month untouched.
    const labour::pay::LabourMonth month = checkedMonth(medSearch_YM);
    if (!month.isValid())
        return;
    m_month = month.shown();
    openList(cdsQG160PRT, labour::pay::labCostByDeptSql(month));
    // The total row belongs to no department, so it gets the code "0000" and a blank accounting
    // department in place of sums. The labels are fixed text, and the summed fields include the
    // work and holiday amounts because the grid shows them.
    appendTotal(cdsQG160PRT, QStringLiteral("AFF_NAME"), QStringLiteral("합계"), labour::pay::labCostSummedFields(true),
        { { QStringLiteral("AFF_CODE"), QStringLiteral("0000") },
            { QStringLiteral("ACC_NAME"), QStringLiteral("    ") } });
    searched(cdsQG160PRT);
}

void TfrmQGS270::DoExcel()
{
    ExportDataSetToExcel(rdgQG160PRT, m_month + QStringLiteral(" / 노무비대장"));
}

TfrmQGS340::TfrmQGS340(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS340"), QStringLiteral("기간별 노무비 조회 _합계"))
{
    // Neither edit bears the name that addMonth looks for, so the inherited medSearch_YM stays
    // null and DoSearch uses these two. Both start at the current month, since FormCreate finds
    // them by their mask.
    medSearch_From_YM = addMonth(QStringLiteral("medSearch_From_YM"), QStringLiteral("조회년월"));
    medSearch_To_YM = addMonth(QStringLiteral("medSearch_To_YM"), QStringLiteral("~"));
    addLedgerOptions();
    dropButtons({ bbtPrint, bbtPreview });
    cdsQG160PRT = Builder::dataSet(this, QStringLiteral("cdsQG160PRT"));
    // Built without the work and holiday amounts; the sums in DoSearch leave them out with the
    // same flag.
    rdgQG160PRT
        = addGrid(QStringLiteral("rdgQG160PRT"), cdsQG160PRT, costColumns({ { "OCCU_MONT", "발생월", 70 } }, false));
    rdgQG160PRT->setFixedColumns(1);
}

void TfrmQGS340::DoSearch()
{
    // The edits are checked one after the other, so two wrong months give one message, for the
    // first, and the focus goes there.
    const labour::pay::LabourMonth from = checkedMonth(medSearch_From_YM);
    if (!from.isValid())
        return;
    const labour::pay::LabourMonth to = checkedMonth(medSearch_To_YM);
    if (!to.isValid())
        return;
    openList(cdsQG160PRT, labour::pay::labCostByMonthSql(from, to));
    appendTotal(
        cdsQG160PRT, QStringLiteral("OCCU_MONT"), QStringLiteral("합  계"), labour::pay::labCostSummedFields(false));
    searched(cdsQG160PRT);
}

void TfrmQGS340::DoExcel()
{
    ExportDataSetToExcel(rdgQG160PRT, QStringLiteral(" / 노무비대장"));
}

TfrmQGS350::TfrmQGS350(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS350"), QStringLiteral("노무회계부서별인원"))
{
    Builder s(panSearch);
    // The control is named like a month edit but holds a whole day. It is not made by addMonth, so
    // the inherited medSearch_YM stays null and only medSearch_Date leads to it.
    medSearch_Date
        = s.maskEdit(QStringLiteral("medSearch_YM"), QStringLiteral("조회일자"), QStringLiteral("!9999/99/99;1;_"), 80);
    s.label(QStringLiteral("lblStandard"), QStringLiteral("재직 기준"));
    addLedgerOptions();
    dropButtons({ bbtPrint, bbtPreview, bbtExcel });
    grpExcel->hide();
    cdsQG160PRT = Builder::dataSet(this, QStringLiteral("cdsQG160PRT"));
    widgets::GridColumn pre(QStringLiteral("PRE_CNT"), QStringLiteral("현재인원"), 70);
    widgets::GridColumn last(QStringLiteral("LAST_CNT"), QStringLiteral("전년인원"), 70);
    widgets::GridColumn change(QStringLiteral("CNT_CHA"), QStringLiteral("차이"), 70);
    // The numeric columns are built beforehand because their alignment is set after construction;
    // the changes have to be made before addGrid takes the columns.
    for (widgets::GridColumn *c : { &pre, &last, &change })
        c->alignment = Qt::AlignRight | Qt::AlignVCenter;
    rdgQG160PRT = addGrid(QStringLiteral("rdgQG160PRT"), cdsQG160PRT,
        { { "AFF_DEPT_NAME", "부서명", 150 }, { "ACC_DEPT_NAME", "회계부서", 150 }, { "AFF_YN", "부서구분", 70 }, pre,
            last, change });
}

// Adds to the base what this screen does differently: a day from the database server, where the
// month edits use the PC's clock, and no export or print. SetButtonState runs again because the
// base called it before these rights were cleared.
void TfrmQGS350::FormCreate()
{
    LabourCostForm::FormCreate();
    AllowExcel = AllowPrint = AllowPreview = 0;
    medSearch_Date->setText(dbsDB().serverNow().date().toString(QStringLiteral("yyyyMMdd")));
    SetButtonState();
}

void TfrmQGS350::DoSearch()
{
    // Two tests are needed: labCostIsoDate only arranges the digits, so "2024/02/30" becomes
    // "2024-02-30" and it is QDate that rejects it. Fewer than eight digits give an empty text,
    // which is no date either.
    const QString date = labCostIsoDate(medSearch_Date->text());
    if (medSearch_Date->isBlank() || !QDate::fromString(date, Qt::ISODate).isValid()) {
        Refuse(medSearch_Date, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    openList(cdsQG160PRT, labour::pay::labHeadcountSql(date));
    // The three counts are summed; the blanks fill the text columns of a row that stands for no
    // single department.
    appendTotal(cdsQG160PRT, QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("합  계"),
        { QStringLiteral("PRE_CNT"), QStringLiteral("LAST_CNT"), QStringLiteral("CNT_CHA") },
        { { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("    ") },
            { QStringLiteral("AFF_YN"), QStringLiteral("  ") } });
    searched(cdsQG160PRT);
}

TfrmQGS180::TfrmQGS180(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS180"), QStringLiteral("부서별 노무비조회"))
{
    addMonth(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"));
    auto *box = Builder(panSearch).add<QGroupBox>(QStringLiteral("grpDept"));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(4, 0, 4, 0);
    // The group box is the parent of both buttons, so checking one clears the other; DoSearch
    // therefore needs to ask only one of them.
    rbtAllDept = new QRadioButton(QStringLiteral("전체 부서"), box);
    rbtAllDept->setObjectName(QStringLiteral("rbtAllDept"));
    rbtDataDept = new QRadioButton(QStringLiteral("자료 부서"), box);
    rbtDataDept->setObjectName(QStringLiteral("rbtDataDept"));
    line->addWidget(rbtAllDept);
    line->addWidget(rbtDataDept);
    panSearch->contentLayout()->addStretch(1);
    dropButtons({ bbtPrint, bbtPreview });
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    static const LabCostColumn columns[] = { { "R_NAME", "부서명", 220 }, { "PAY_BASI", "기본급", 85 },
        { "PAY_OVER", "연장근로비", 85 }, { "PENS_ANNU", "국민연금", 85 }, { "PENS_MEDI", "건강보험", 85 },
        { "PENS_UNEM", "고용보험", 85 }, { "WORK_DAY", "근무일자", 85 }, { "HOLI_DAY", "유급휴무일", 85 },
        { "OT_TIME", "연장근무", 85 }, { "NI_TIME", "심야근무", 85 } };
    // Only the department name is text; the columns from position 1 on are numbers, aligned right.
    rgrDef = addGrid(QStringLiteral("rgrDef"), cdsDef, labCostGridColumns(columns, 1));
}

void TfrmQGS180::FormCreate()
{
    // The base skips the paper and sort choices here: this screen does not build them, so their
    // pointers are null.
    LabourCostForm::FormCreate();
    // "자료 부서" at start.
    rbtDataDept->setChecked(true);
}

void TfrmQGS180::DoSearch()
{
    const labour::pay::LabourMonth month = checkedMonth(medSearch_YM);
    if (!month.isValid())
        return;
    // Kept for DoExcel, which must name the month listed and not the one in the edit by then.
    m_month = month.shown();
    // The statement needs only one flag: true for all departments, false for those with data. No
    // total row is appended to this list.
    openList(cdsDef, labour::pay::labDeptCostSql(month, rbtAllDept->isChecked()));
    searched(cdsDef);
}

void TfrmQGS180::DoExcel()
{
    ExportDataSetToExcel(rgrDef, m_month);
}
