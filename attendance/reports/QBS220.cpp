/*
 * Shows planned against recorded rest days per part and weekday for one team. A search lists the
 * team departments the user may see; moving through that list passes the selected R_CODE to
 * LoadWeek, which builds one large SQL statement and fills the weekly table. The weekday table
 * kWeekdays drives the grid columns, the SQL aliases and the weekday comparison together.
 * Department list and weekly table share qryQuery, so each load closes it after filling its data
 * set.
 */
#include "attendance/reports/QBS220.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The rest weight of a work kind (head Q045): a full rest day 1, a half day 0.5, work 0.
QString restWeight(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 IN ('21', '34') THEN 1.0 WHEN %1 IN ('22', '23') THEN 0.5 ELSE 0 END")
        .arg(column);
}

// Must list the same codes that restWeight gives a weight: a kind missing here is filtered out of
// the planned and recorded rest rows, and one missing there would count 0.
const char *const kRestKinds = "('21', '22', '23', '34')";

struct Weekday
{
    const char *field, *title;
};
// The field is both SQL alias and grid column. The title is both column heading and the value
// DAY_OF_WEEK is compared with, so rewording a heading would leave its column without values.
constexpr Weekday kWeekdays[] = { { "MON", "월" }, { "TUE", "화" }, { "WED", "수" }, { "THU", "목" }, { "FRI", "금" },
    { "SAT", "토" }, { "SUN", "일" } };

} // namespace

TfrmQBS220::TfrmQBS220(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBS220"));
    setWindowTitle(QStringLiteral("주간근태보고"));
    Builder s(panSearch);
    medOptBgnDate
        = s.maskEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"), QStringLiteral("9999-99-99;1;_"), 90);
    medOptEndDate
        = s.maskEdit(QStringLiteral("medOptEndDate"), QStringLiteral("-"), QStringLiteral("9999-99-99;1;_"), 90);

    // The team departments on the left, the weekly table on the right.
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = new widgets::Grid(panDisp);
    rgrDept->setObjectName(QStringLiteral("rgrDept"));
    rgrDept->setDataSet(cdsDept);
    rgrDept->setColumns({ { QStringLiteral("R_NAME"), QStringLiteral("부서"), 200 } });
    rgrDept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrDept->setFixedWidth(230);
    row->addWidget(rgrDept);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QList<widgets::GridColumn> columns = { { QStringLiteral("DEPT_NAME"), QStringLiteral("파트"), 120 },
        { QStringLiteral("GUBUN"), QStringLiteral("항목"), 90 } };
    for (const Weekday &d : kWeekdays)
        columns.append({ QLatin1String(d.field), QString::fromUtf8(d.title), 50, QStringLiteral("#,##0.#") });
    columns.append({ QStringLiteral("TOT_HOLI"), QStringLiteral("총계"), 60, QStringLiteral("#,##0.#") });
    rgrDef = new widgets::Grid(panDisp);
    rgrDef->setObjectName(QStringLiteral("rgrDef"));
    rgrDef->setDataSet(cdsDef);
    rgrDef->setColumns(columns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    row->addWidget(rgrDef, 1);

    connect(cdsDept, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQBS220::cdsDeptAfterScroll));
    // The weekly table is counted; both lists close when browsing ends.
    AddLists({ cdsDef, cdsDept });
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { RefreshListState(); }));
}

void TfrmQBS220::FormCreate()
{
    TfrmListForm::FormCreate();
    HideRecordTools(this);
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    // Today and the six days before it make seven dates, so each weekday occurs once: 2024-03-15
    // gives 2024-03-09 to 2024-03-15.
    const QDate today = QDate::currentDate();
    medOptBgnDate->setText(today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")));
    medOptEndDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    RefreshListState();
}

// Excel is HR's.
void TfrmQBS220::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, {}))
        AllowExcel = 0;
}

void TfrmQBS220::DoSearch()
{
    RefreshListState();
    const QString end = medOptEndDate->text();
    // Team departments valid at the end date that the user may see.
    qryQuery->prepare(QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME FROM ")
        + DeptAsOfSQL(end, false, true) + QStringLiteral(" A WHERE A.DEPT_TYPE = '2' AND ")
        + DeptRightsFilter(1, 2, {}, false, QStringLiteral("A"), {}, {}, end, end)
        + QStringLiteral(" ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->exec();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    // With no department the handler still runs, with an empty team code, so the weekly table is
    // queried anew instead of keeping the previous team's rows. Otherwise it is called directly,
    // so the first department's week loads without relying on a scroll signal.
    if (cdsDept->isEmpty()) {
        cdsDeptAfterScroll();
        cdsDept->close();
    } else {
        cdsDept->first();
        cdsDeptAfterScroll();
    }
}

void TfrmQBS220::cdsDeptAfterScroll()
{
    LoadWeek(cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QStringLiteral("R_CODE")).asString()
                                                        : QString());
}

// A part belongs to the team when the first 12 characters of its R_CODE equal teamRCode; type '2'
// departments are admitted too, so staff placed directly in the team can count. Parts must be
// valid on the current day, while the two date fields limit only the day rows.
void TfrmQBS220::LoadWeek(const QString &teamRCode)
{
    // The day rows of each category of a part, then one row per part and category with the
    // largest value of each weekday.
    const QString parts
        = QStringLiteral("(SELECT D.DEPT_CODE, D.DEPT_NAME, D.SORT_ORD, D.R_CODE FROM QA160MS_DATE D "
                         "WHERE D.BGN_DATE <= :pTODAY AND D.END_DATE >= :pTODAY AND D.DEPT_TYPE IN ('2', '3') "
                         "AND SUBSTR(D.R_CODE, 1, 12) = :pTEAM)");
    // The trailing space is needed: the templates below continue with JOIN directly after %5.
    const QString staff = parts + QStringLiteral(" D JOIN QA010MS A ON A.EMP_AFF_DEPT_CODE = D.DEPT_CODE ");
    const QString keys = QStringLiteral("D.DEPT_CODE, D.DEPT_NAME, D.SORT_ORD, D.R_CODE");
    const QString planned
        = QStringLiteral("SELECT %1, %2 ORD, '%3' GUBUN, P.PLAN_DATE WDAY, SUM(%4) VAL FROM %5"
                         "JOIN QB020MS P ON P.EMP_NO = A.EMP_NO WHERE P.PLAN_DATE BETWEEN :pFROM AND :pTO ");
    const QString recorded
        = QStringLiteral("SELECT %1, %2 ORD, '%3' GUBUN, B.WORK_DATE WDAY, SUM(%4) VAL FROM %5"
                         "JOIN QB040MS B ON B.EMP_NO = A.EMP_NO WHERE B.WORK_DATE BETWEEN :pFROM AND :pTO ");
    // Pairs plan and record of the same employee and day, for days on which the two differ. The
    // condition added later fixes one side as work ('01') and the weight comes from the other: a
    // planned half day that was worked adds 0.5, a planned work day adds 0.
    const QString both = QStringLiteral("SELECT %1, %2 ORD, '%3' GUBUN, P.PLAN_DATE WDAY, SUM(%4) VAL FROM %5"
                                        "JOIN QB020MS P ON P.EMP_NO = A.EMP_NO JOIN QB040MS B ON B.EMP_NO = P.EMP_NO "
                                        "AND B.WORK_DATE = P.PLAN_DATE WHERE P.PLAN_DATE BETWEEN :pFROM AND :pTO ");
    const QString planWeight = restWeight(QStringLiteral("P.WORK_KIND"));
    const QString recordWeight = restWeight(QStringLiteral("B.WORK_KIND"));
    // A single arg() fills only %1 and leaves %2 open, so each branch can supply its own date
    // column.
    const QString byDay = QStringLiteral(" GROUP BY %1, %2").arg(keys);
    // Five branches, numbered by ORD: planned rest, recorded rest, rest turned into work, work
    // turned into rest, and planned less recorded. The last takes its two sums without the
    // kRestKinds filter, because the inner join would otherwise drop days with rest on one side
    // only. Planned 2.0 against a day recorded entirely as work gives 2.0 - 0 = 2.0; planned 3.0
    // against 2.5 gives 0.5.
    const QString days = planned.arg(keys, QStringLiteral("1"), QStringLiteral("예정휴무"), planWeight, staff)
        + QStringLiteral("AND P.WORK_KIND IN ") + QLatin1String(kRestKinds) + byDay.arg(QStringLiteral("P.PLAN_DATE"))
        + QStringLiteral(" UNION ALL ")
        + recorded.arg(keys, QStringLiteral("2"), QStringLiteral("확정휴무"), recordWeight, staff)
        + QStringLiteral("AND B.WORK_KIND IN ") + QLatin1String(kRestKinds) + byDay.arg(QStringLiteral("B.WORK_DATE"))
        + QStringLiteral(" UNION ALL ")
        + both.arg(keys, QStringLiteral("3"), QStringLiteral("휴무>>근무"), planWeight, staff)
        + QStringLiteral("AND B.WORK_KIND = '01'") + byDay.arg(QStringLiteral("P.PLAN_DATE"))
        + QStringLiteral(" UNION ALL ")
        + both.arg(keys, QStringLiteral("4"), QStringLiteral("근무>>휴무"), recordWeight, staff)
        + QStringLiteral("AND P.WORK_KIND = '01'")
        + byDay.arg(QStringLiteral("P.PLAN_DATE"))
        // Planned less recorded weights, on days that have both.
        + QStringLiteral(" UNION ALL SELECT X.DEPT_CODE, X.DEPT_NAME, X.SORT_ORD, X.R_CODE, 5, '적치휴무', X.WDAY, "
                         "X.VAL - Y.VAL FROM (")
        + planned.arg(keys, QStringLiteral("5"), QStringLiteral("적치휴무"), planWeight, staff)
        + byDay.arg(QStringLiteral("P.PLAN_DATE")) + QStringLiteral(") X JOIN (")
        + recorded.arg(keys, QStringLiteral("5"), QStringLiteral("적치휴무"), recordWeight, staff)
        + byDay.arg(QStringLiteral("B.WORK_DATE"))
        + QStringLiteral(") Y ON Y.DEPT_CODE = X.DEPT_CODE AND Y.WDAY = X.WDAY");
    // MAX picks one value per weekday, so a range longer than a week shows the largest and not the
    // sum. Mondays of 2 and 3 and a Tuesday of 1 give MON 3, TUE 1 and a total of 4. A weekday
    // without rows stays null, and COALESCE keeps it from making the whole total null.
    QStringList weekdays, total;
    for (const Weekday &d : kWeekdays) {
        weekdays << QStringLiteral("MAX(CASE WHEN DAY_OF_WEEK(T.WDAY) = '%1' THEN T.VAL END) %2")
                        .arg(QString::fromUtf8(d.title), QLatin1String(d.field));
        total << QStringLiteral("COALESCE(W.%1, 0)").arg(QLatin1String(d.field));
    }
    // The outer SELECT is needed because the total adds up the weekday aliases of W. A category
    // without day rows yields no line for that part; the others follow in ORD order. The
    // three-argument arg() replaces in one pass, so inserted SQL is not scanned for markers again.
    const QString sql = QStringLiteral("SELECT W.*, %1 TOT_HOLI FROM (SELECT SUBSTR(T.R_CODE, 1, 12) TEAM_CODE, "
                                       "T.DEPT_CODE, T.DEPT_NAME, T.SORT_ORD, T.ORD, T.GUBUN, %2 FROM (%3) T "
                                       "GROUP BY T.R_CODE, T.DEPT_CODE, T.DEPT_NAME, T.SORT_ORD, T.ORD, T.GUBUN) W "
                                       "ORDER BY W.SORT_ORD, W.DEPT_CODE, W.ORD")
                            .arg(total.join(QStringLiteral(" + ")), weekdays.join(QStringLiteral(", ")), days);
    qryQuery->prepare(sql);
    // The names recur in the text, as the staff subquery is inserted six times, but each is bound
    // once.
    qryQuery->bind(QStringLiteral("pTODAY"), GetToday(true));
    qryQuery->bind(QStringLiteral("pTEAM"), teamRCode);
    qryQuery->bind(QStringLiteral("pFROM"), medOptBgnDate->text());
    qryQuery->bind(QStringLiteral("pTO"), medOptEndDate->text());
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // An empty result refreshes the list state here, without depending on the afterScroll
    // connection.
    if (cdsDef->isEmpty())
        RefreshListState();
}

void TfrmQBS220::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}
