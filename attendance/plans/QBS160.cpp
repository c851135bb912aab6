/*
 * Builds a month grid of rest days per team, with carried, accrued, taken and remaining figures.
 * BuildDayColumns turns the chosen month into WorkVar and PeriodDays, and DoSearch uses both to
 * write the SQL, bind its dates and name its day fields, so the columns have to be rebuilt before
 * the statement is put together. The result goes into cdsDef, where appendTotals fills in the
 * rates, which the SQL leaves blank, and adds a closing row of sums.
 */
#include "attendance/plans/QBS160.h"

#include "database/procs/attendance/LeaveBalances.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/TotalRow.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// Has to equal the number of columns the constructor gives rgrDef, because the day columns are
// placed and styled from this index on.
constexpr int kRestFixedColumns = 5;
const QColor kRestFigureColour(220, 215, 200);

// A team's code: the department path cut to 20 characters when it has them, else to 16.
const QString kRestTeamCode
    = QStringLiteral("CASE WHEN LENGTH(D.R_CODE) >= 20 THEN SUBSTR(D.R_CODE, 1, 20) ELSE SUBSTR(D.R_CODE, 1, 16) END");

} // namespace

TfrmQBS160::TfrmQBS160(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBS160"));
    setWindowTitle(QStringLiteral("월별휴무현황집계"));
    medSearchWORK_MONT = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 130 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("R_ACCU_HOLI"), QStringLiteral("전월 잔여"), 55 },
            { QStringLiteral("HOLI"), QStringLiteral("당월 발생"), 55 },
            { QStringLiteral("TOT_HOLI"), QStringLiteral("계"), 45 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef->setFixedColumns(kRestFixedColumns);
    // Columns 2 to 4 (carried, accrued, sum) get the figure colour; department, headcount and
    // everything from column 5 on go to dayCellStyle. The handler reads m_dayColumns when a cell
    // is drawn, so a rebuilt month needs no new handler.
    rgrDef->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        if (column >= 2 && column < kRestFixedColumns)
            style.background = kRestFigureColour;
        else
            attendance::dayCellStyle(m_dayColumns, kRestFixedColumns, column, style);
    });
}

void TfrmQBS160::FormCreate()
{
    TfrmListForm::FormCreate();
    HideRecordTools(this);
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    // The empty month is passed to obtain CurMonth, which then fills the search box and the first
    // set of day columns. On failure the form opens with neither.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    BuildDayColumns(WorkVar.CurMonth);
    RefreshListState();
}

// Sets WorkVar and PeriodDays as well as the grid's columns, so a caller changes the period
// DoSearch queries, not just the display. When the month can't be initialised, PeriodDays and the
// present columns stay as they were.
void TfrmQBS160::BuildDayColumns(const QString &month)
{
    if (!InitWorkVar(WorkVar, month, this))
        return;
    PeriodDays = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    // The prefix has to match the one DoSearch and appendTotals use, since the grid finds its day
    // values by these field names.
    m_dayColumns = PeriodDays.columns(QStringLiteral("WORK_KIND_NAME_"));
    widgets::GridColumn total(QStringLiteral("TOT_WORK_KIND"), QStringLiteral("합계"), 37);
    widgets::GridColumn rate(QStringLiteral("TOT_RATE"), QStringLiteral("당월발생대비휴무율"), 50);
    widgets::GridColumn rest(QStringLiteral("TOT_R_HOLI"), QStringLiteral("총잔여휴무"), 50);
    for (widgets::GridColumn *c : { &total, &rate, &rest })
        c->alignment = Qt::AlignCenter;
    attendance::setDayColumns(*rgrDef, kRestFixedColumns, m_dayColumns, { total, rate, rest });
}

// Can only take the export away: a user with the affiliation right keeps whatever AllowExcel
// already held.
void TfrmQBS160::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, {}))
        AllowExcel = 0;
}

QString TfrmQBS160::RestRate(insa::Decimal taken, insa::Decimal accrued)
{
    // A team without accrual gets an empty rate instead of a division by zero. Otherwise 2.5 days
    // taken of 8 accrued gives 250 / 8 = 31.25, shown as "31%"; taking more than accrued gives
    // over 100%.
    if (accrued.isZero())
        return {};
    return QString::number((taken * insa::Decimal::fromInt64(100) / accrued).toInt64()) + u'%';
}

void TfrmQBS160::DoSearch()
{
    const QString month = medSearchWORK_MONT->editText();
    // The edit text holds the hyphen of the mask, so adding "-01" makes a full date. A month such
    // as 2024-13 or one left partly blank fails to parse and is refused before the columns or the
    // list change.
    if (!QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    BuildDayColumns(medSearchWORK_MONT->text());
    widgets::WaitWindowGuard wait(QStringLiteral("조회중 입니다."));

    // The balances' rest days alone, of the month before and of the month.
    const db::Engine engine = dbsDB().engine();
    // Both texts serve as tables, twice each: in the employee conditions and in the sums of BAL.
    // Their month placeholders are bound further down, to PrevMonth and Month.
    const QString previous = procs::attendance::restBalancesSql(engine, QStringLiteral(":pPrevYM"));
    // In the conditions that follow, a missing retirement or exception end date counts as
    // 2100-01-01, that is, still open. An exception has to start by the later of the entry date
    // and the period's start: someone who joined on the 10th with an exception from the 10th
    // through the period's end is left out.
    const QString current = procs::attendance::restBalancesSql(engine, QStringLiteral(":pWORK_YM"));
    // The employees counted: in the team of their current department, with balance rows of both
    // months, in service in the period, not executives, and without a work exception covering
    // the whole period.
    const QString employees = QStringLiteral(
        "SELECT X.EMP_NO, T.TEAM FROM QA010MS X JOIN DEPTS T ON T.DEPT_CODE = X.EMP_AFF_DEPT_CODE "
        "WHERE X.EMP_ENT_DATE <= :pEND_DATE AND COALESCE(X.EMP_RET_DATE, '2100-01-01') >= :pBGN_DATE "
        "AND COALESCE(X.EMP_KIND_CODE, ' ') <> '01' "
        "AND EXISTS (SELECT 1 FROM %1 P WHERE P.EMP_NO = X.EMP_NO) "
        "AND EXISTS (SELECT 1 FROM %2 M WHERE M.EMP_NO = X.EMP_NO) "
        "AND NOT EXISTS (SELECT 1 FROM QB030MS W WHERE W.EMP_NO = X.EMP_NO AND W.WKEX_WORK_EXCP_YN = 'Y' "
        "AND W.WKEX_BGN_DATE <= CASE WHEN X.EMP_ENT_DATE > :pBGN_DATE THEN X.EMP_ENT_DATE ELSE :pBGN_DATE END "
        "AND COALESCE(W.WKEX_END_DATE, '2100-01-01') >= :pEND_DATE)")
                                  .arg(previous, current);
    // Weighs a full rest day as 1 and the two half kinds as 0.5, so one '21' and two '22' make 2
    // days. The day columns and TOT_WORK_KIND share this expression, which keeps the row total
    // equal to the sum of its days.
    const QString rest
        = QStringLiteral("CASE R.WORK_KIND WHEN '21' THEN 1 WHEN '22' THEN 0.5 WHEN '23' THEN 0.5 ELSE 0 END");
    // BAL and TAKEN are grouped by team and joined to the departments in force on the period's
    // last day, so a listed row shows its whole team's figures. Types '0' and '1' are dropped only
    // from the listing; their employees still count in their team. The carried figure is last
    // month's carry plus its accruals less N_REST_HOLI: 2 + 5 - 3 = 4. With 5 accrued now and 6
    // taken, 3 remain.
    const QString sql = QStringLiteral(
        "WITH DEPTS AS (SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.DEPT_TYPE, %1 AS TEAM FROM QA160MS_DATE D "
        "WHERE D.BGN_DATE <= :pEND_DATE AND D.END_DATE >= :pEND_DATE AND D.DEPT_AFF_YN = 'Y'), "
        "EMPS AS (%2), "
        "BAL AS (SELECT E.TEAM, COUNT(*) AS EMP_CNT, "
        "SUM(COALESCE(P.R_ACCU_HOLI, 0) + COALESCE(P.WEEK_HOLI, 0) + COALESCE(P.SAT_HOLI, 0) + COALESCE(P.PAY_HOLI, 0) "
        "- COALESCE(P.N_REST_HOLI, 0)) AS R_ACCU_HOLI, "
        "SUM(COALESCE(M.WEEK_HOLI, 0) + COALESCE(M.SAT_HOLI, 0) + COALESCE(M.PAY_HOLI, 0)) AS HOLI "
        "FROM EMPS E JOIN %6 P ON P.EMP_NO = E.EMP_NO JOIN %7 M ON M.EMP_NO = E.EMP_NO GROUP BY E.TEAM), "
        "TAKEN AS (SELECT E.TEAM, %3, SUM(%4) AS TOT_WORK_KIND FROM EMPS E JOIN QB040MS R ON R.EMP_NO = E.EMP_NO "
        "AND R.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND R.WORK_KIND IN ('21', '22', '23') GROUP BY E.TEAM) "
        "SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.TEAM AS R_TEAM_CODE, COALESCE(B.EMP_CNT, 0) AS EMP_CNT, "
        "COALESCE(B.R_ACCU_HOLI, 0) AS R_ACCU_HOLI, COALESCE(B.HOLI, 0) AS HOLI, "
        "COALESCE(B.R_ACCU_HOLI, 0) + COALESCE(B.HOLI, 0) AS TOT_HOLI, %5, "
        "COALESCE(T.TOT_WORK_KIND, 0) AS TOT_WORK_KIND, '' AS TOT_RATE, "
        "COALESCE(B.R_ACCU_HOLI, 0) + COALESCE(B.HOLI, 0) - COALESCE(T.TOT_WORK_KIND, 0) AS TOT_R_HOLI "
        "FROM DEPTS D LEFT JOIN BAL B ON B.TEAM = D.TEAM LEFT JOIN TAKEN T ON T.TEAM = D.TEAM "
        "WHERE D.DEPT_TYPE NOT IN ('0', '1') ORDER BY D.SORT_ORD, D.TEAM, D.DEPT_CODE");
    QStringList dayValues;
    for (const attendance::GridDay &day : PeriodDays.days()) {
        const QString field = attendance::MonthGrid::field(QStringLiteral("WORK_KIND_NAME_"), day);
        // A team that took no rest has no TAKEN row, so the outer join gives nulls, which become 0
        // here.
        dayValues << QStringLiteral("COALESCE(T.%1, 0) AS %1").arg(field);
    }
    // One arg call with all seven texts replaces the markers in a single pass, so inserted SQL is
    // not searched for markers again. The order of the arguments has to follow %1 to %7.
    qryQuery->prepare(sql.arg(kRestTeamCode, employees,
        PeriodDays.select(
            QStringLiteral("WORK_KIND_NAME_"), QStringLiteral("R.WORK_DATE"), rest, attendance::DayAggregate::Sum),
        rest, dayValues.join(QStringLiteral(", ")), previous, current));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->bind(QStringLiteral("pWORK_YM"), WorkVar.Month);
    qryQuery->bind(QStringLiteral("pPrevYM"), WorkVar.PrevMonth);
    PeriodDays.bindDays(*qryQuery);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // An empty result gets no totals row, so the list stays truly empty.
    if (!cdsDef->isEmpty())
        appendTotals();
    RefreshListState();
}

// The rate of every team row, then the totals row with the sums of the figures and days.
void TfrmQBS160::appendTotals()
{
    cdsDef->disableControls();
    QStringList summed = { QStringLiteral("EMP_CNT"), QStringLiteral("R_ACCU_HOLI"), QStringLiteral("HOLI"),
        QStringLiteral("TOT_HOLI"), QStringLiteral("TOT_WORK_KIND"), QStringLiteral("TOT_R_HOLI") };
    // The day fields differ with the length of the period, so they are taken from PeriodDays, as
    // in the query.
    for (const attendance::GridDay &day : PeriodDays.days())
        summed << attendance::MonthGrid::field(QStringLiteral("WORK_KIND_NAME_"), day);
    // Works on the current row and divides by HOLI, this month's accrual alone, not by TOT_HOLI
    // with the carried days.
    const auto setRate = [this] {
        cdsDef->edit();
        cdsDef->fieldByName(QStringLiteral("TOT_RATE"))
            .setAsString(RestRate(cdsDef->fieldByName(QStringLiteral("TOT_WORK_KIND")).asDecimal(),
                cdsDef->fieldByName(QStringLiteral("HOLI")).asDecimal()));
        cdsDef->post();
    };
    for (cdsDef->first(); !cdsDef->eof(); cdsDef->next())
        setRate();
    lib::TotalRow total;
    total.labelField = QStringLiteral("DEPT_NAME");
    total.summed = summed;
    total.fixed.insert(QStringLiteral("R_TEAM_CODE"), QStringLiteral("999"));
    lib::appendTotalRow(*cdsDef, total);
    // The cursor is expected on the row just appended. Its rate is worked out from the summed
    // figures, since team percentages can't be added: 1 of 2 and 1 of 8 make 2 of 10, "20%", not
    // 50 + 12.
    setRate();
    cdsDef->first();
    cdsDef->enableControls();
}

void TfrmQBS160::DoExcel()
{
    ExportDataSetToExcel(rgrDef, QString());
}
