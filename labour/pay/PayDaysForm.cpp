/*
 * Lists the labourers whose contract touches a pay month, shows the selected one's attendance as
 * two one-row calendars, and writes a day count picked from a popup menu to the table named in the
 * settings. DoSearch sets m_month and both month grids before it opens the list. Scrolling the
 * list reloads the calendars through loadCalendar, which depends on those grids. A menu click
 * saves for the labourer shown in the current calendar and then patches that row instead of
 * reading it again.
 */
#include "labour/pay/PayDaysForm.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "database/procs/labour/pay/LabourInputs.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "framework/binding/Binding.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
namespace pay = insa::labour::pay;

namespace {

// The day columns of the grids and the day fields in loadCalendar's select are both named from
// this prefix, so each column finds its field.
const QString kDayPrefix = QStringLiteral("WORK_KIND_NAME_");

// The labour-pay month of the workstation's day: the 16th on belongs to the next month.
QString currentLabourMonth()
{
    const QDate today = QDate::currentDate();
    // 15 March gives March and 16 March gives April. Qt clamps 31 January plus one month to the
    // last day of February, so no month is skipped.
    return (today.day() >= 16 ? today.addMonths(1) : today).toString(QStringLiteral("yyyyMM"));
}

} // namespace

PayDaysForm::PayDaysForm(QWidget *parent, const Settings &settings)
    : TfrmListForm(parent)
    , m_settings(settings)
{
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    // Stays hidden; DoSearch writes the month before the searched one into it.
    medSearchPre_MONT = s.maskEdit(QStringLiteral("medSearchPre_MONT"), QString(), QStringLiteral("9999-99;0;_"), 70);
    medSearchPre_MONT->hide();
    // The order of the items is part of the query: DoSearch binds the index minus one as
    // CONT_TYPE, so A/B is 0, 계절A/B 1, 일용직 2 and 실습 3.
    rgpSearchCONT_TYPE = s.radioGroup(QStringLiteral("rgpSearchCONT_TYPE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("A/B"), QStringLiteral("계절A/B"), QStringLiteral("일용직"),
            QStringLiteral("실습") },
        5);
    edtSearchLAB_NO = s.edit(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("성   명 :"), 80, 10);
    ppwSearchLAB_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchLAB_NO"));
    wlbSearchLAB_K_NAME = s.label(QStringLiteral("wlbSearchLAB_K_NAME"), QString());
    wlbSearchLAB_K_NAME->setMinimumWidth(60);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cdsPreWork = Builder::dataSet(this, QStringLiteral("cdsPreWork"));
    cdsNowWork = Builder::dataSet(this, QStringLiteral("cdsNowWork"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder left(panDisp, row);
    QVector<widgets::GridColumn> listing { { "AFF_NAME", "부서명", 90 }, { "LAB_NO", "노무번호", 70 },
        { "LAB_K_NAME", "이름", 60 } };
    if (m_settings.startColumn)
        listing.append({ "LAB_BGN_DATE", "근무시작일", 80 });
    rgrDef = left.grid(QStringLiteral("rgrDef"), cdsDef, listing);
    rgrDef->setMaximumWidth(m_settings.startColumn ? 330 : 250);
    auto *calendars = new QVBoxLayout;
    row->addLayout(calendars, 1);
    Builder right(panDisp, calendars);
    lblPre_Month = right.label(QStringLiteral("lblPre_Month"), QStringLiteral("전달"));
    // The two fixed columns here and the three of rgrNowWork are the 2 and 3 passed to
    // setDayColumns and dayCellStyle. Adding or removing one means changing those numbers too.
    rgrPreWork = right.grid(
        QStringLiteral("rgrPreWork"), cdsPreWork, { { "LAB_NO", "노무번호", 70 }, { "LAB_K_NAME", "성명", 60 } });
    lblWork_Month = right.label(QStringLiteral("lblWork_Month"), QStringLiteral("현재"));
    rgrNowWork = right.grid(QStringLiteral("rgrNowWork"), cdsNowWork,
        { { "LAB_NO", "노무번호", 70 }, { "LAB_K_NAME", "성명", 60 }, { "REG_YN", "입력여부", 55 } });
    for (widgets::Grid *g : { rgrDef, rgrPreWork, rgrNowWork })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (widgets::Grid *g : { rgrPreWork, rgrNowWork })
        g->setMaximumHeight(90);
    calendars->addStretch(1);

    popWork = new QMenu(this);
    popWork->setObjectName(QStringLiteral("popWork"));
    // Doubles because of the half day: with halfDay the menu offers 0, 1, 1.5, 2 and so on up to
    // 8, without it the whole numbers only.
    QList<double> values;
    for (int v = 0; v <= 8; ++v) {
        values << v;
        if (v == 1 && m_settings.halfDay)
            values << 1.5;
    }
    for (double v : values) {
        // The number is formatted without needless decimals, so 2 shows as "2" and 1.5 as "1.5";
        // popWorkClick formats the stored count the same way.
        const QString n = QString::number(v);
        QAction *item = popWork->addAction(u'[' + n + QStringLiteral("] ") + m_settings.menuWord + n);
        connect(item, &QAction::triggered, this, widgets::handler(this, [this, v] { popWorkClick(v); }));
    }
    rgrNowWork->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal of a scroll area gives the point in viewport coordinates, so the viewport and not
    // the grid maps it to the screen.
    connect(rgrNowWork, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { popWork->popup(rgrNowWork->viewport()->mapToGlobal(at)); });

    for (QWidget *button : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    panInput->hide();
    AddList(cdsDef, AtBrowseEnd::Keep);
    AddLists({ cdsPreWork, cdsNowWork });
    // Blocked while DoSearch opens the list, so that cursor moves during loading start no calendar
    // queries. DoSearch loads the calendars itself afterwards.
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            cdsDefAfterScroll();
    }));
}

// Nothing is read here: the weekly-holiday screen is also a hidden start-up form.
void PayDaysForm::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    medSearchWORK_MONT->setText(currentLabourMonth());
    // Item 3, counted from 전체 at 0, is 일용직, so the first search is limited to CONT_TYPE 2.
    rgpSearchCONT_TYPE->setItemIndex(3);
    // The handlers read the day vectors through `this` at each drawing, so a later search only has
    // to replace the vectors and the handlers stay installed.
    rgrPreWork->setDrawCellHandler(
        [this](int, int column, widgets::CellStyle &style) { attendance::dayCellStyle(m_preDays, 2, column, style); });
    rgrNowWork->setDrawCellHandler(
        [this](int, int column, widgets::CellStyle &style) { attendance::dayCellStyle(m_nowDays, 3, column, style); });
    ppwSearchLAB_NO->setSQL(
        QStringLiteral("SELECT LAB_K_NAME, LAB_NO, %1 AS CONT_NAME, %2 AS RESI_NO FROM QG010MS ORDER BY LAB_K_NAME, "
                       "LAB_NO")
            .arg(labour::ContNameSql(QStringLiteral("CONT_TYPE"), true),
                labour::ResiNoMaskedSql(QStringLiteral("RESI_NO"))));
    // The labourers whose number or name holds the typed text.
    ppwSearchLAB_NO->setLinkSQL(
        QStringLiteral("SELECT LAB_K_NAME, LAB_NO, %1 AS CONT_NAME, %2 AS RESI_NO FROM QG010MS WHERE LAB_NO LIKE '%' "
                       "|| COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') ESCAPE '!' OR LAB_K_NAME LIKE '%' || "
                       "COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') ESCAPE '!' ORDER BY LAB_K_NAME, LAB_NO")
            .arg(labour::ContNameSql(QStringLiteral("CONT_TYPE"), true),
                labour::ResiNoMaskedSql(QStringLiteral("RESI_NO"))));
    // The titles follow the select order of both queries above: name, number, contract kind,
    // masked resident number.
    ppwSearchLAB_NO->ColumnTitles = { QStringLiteral("이름"), QStringLiteral("노무번호"), QStringLiteral("계약종류"),
        QStringLiteral("주민등록번호") };
    ppwSearchLAB_NO->LinkControl = edtSearchLAB_NO;
    ppwSearchLAB_NO->OnClick = [this](QObject *) { ppwSearchLAB_NOClick(); };
    SetButtonState();
}

void PayDaysForm::ppwSearchLAB_NOClick()
{
    // The name is value 0 and the number value 1, the reverse of the order on the part-timer
    // look-up. A cancelled popup changes nothing.
    if (ppwSearchLAB_NO->ModalResult != mrOk || ppwSearchLAB_NO->ReturnValue.size() < 2)
        return;
    wlbSearchLAB_K_NAME->setText(ppwSearchLAB_NO->ReturnValue.at(0).trimmed());
    edtSearchLAB_NO->setText(ppwSearchLAB_NO->ReturnValue.at(1).trimmed());
}

void PayDaysForm::ControlExit(QWidget *control)
{
    // Leaving the number edit with text opens the look-up, and ppwSearchLAB_NOClick takes the
    // chosen row. Empty text only clears the name, and DoSearch then applies no labourer filter.
    TfrmListForm::ControlExit(control);
    if (control != edtSearchLAB_NO)
        return;
    if (edtSearchLAB_NO->text().trimmed().isEmpty())
        wlbSearchLAB_K_NAME->clear();
    else
        ppwSearchLAB_NO->PopupClick();
}

// Needs m_month to be set. The grids built here also supply loadCalendar's select list and day
// bindings, so columns and fields match until the next search builds them anew.
void PayDaysForm::buildDayColumns()
{
    const pay::LabourMonth now = pay::LabourMonth::of(m_month);
    const pay::LabourMonth pre = pay::LabourMonth::of(now.prevMonth);
    m_nowGrid = attendance::MonthGrid(now.fromDate, now.toDate);
    m_preGrid = attendance::MonthGrid(pre.fromDate, pre.toDate);
    m_nowDays = m_nowGrid.columns(kDayPrefix);
    m_preDays = m_preGrid.columns(kDayPrefix);
    // The count column has the same field name in both calendars, because loadCalendar selects the
    // count under dayColumn even when it is read from YEAR_HOLI.
    attendance::setDayColumns(
        *rgrPreWork, 2, m_preDays, { { m_settings.dayColumn, m_settings.preTitle, 27, QString() } });
    attendance::setDayColumns(
        *rgrNowWork, 3, m_nowDays, { { m_settings.dayColumn, m_settings.nowTitle, 27, QString() } });
}

void PayDaysForm::DoSearch()
{
    // The mask keeps the hyphen out of the text, so a complete month such as 202403 has six
    // characters. A refused month leaves m_month at its earlier value.
    const QString typed = medSearchWORK_MONT->text().trimmed();
    const pay::LabourMonth month = pay::LabourMonth::of(typed);
    if (typed.size() != 6 || !month.isValid()) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    m_month = month.month;
    medSearchPre_MONT->setText(month.prevMonth);
    lblPre_Month->setText(QStringLiteral("전달 ") + pay::LabourMonth::of(month.prevMonth).shown());
    lblWork_Month->setText(QStringLiteral("현재 ") + month.shown());
    buildDayColumns();

    m_loading = true;
    // The calendars are closed before the list is read, so a search that finds nobody leaves no
    // labourer of the former search on them.
    cdsPreWork->close();
    cdsNowWork->close();
    // The contract has to overlap the period: begun by its last day and not ended before its
    // first. An end date equal to the first day still counts, a missing end date means still
    // employed, and a missing start date excludes the labourer. The left join keeps those whose
    // work area has no department row.
    QString sql = QStringLiteral(
        "SELECT T.AFF_NAME, L.LAB_NO, L.LAB_K_NAME, L.LAB_BGN_DATE FROM QG010MS L LEFT JOIN (%1) T ON T.AFF_CODE = "
        "L.WORK_AREA WHERE L.LAB_BGN_DATE IS NOT NULL AND L.LAB_BGN_DATE <= :pTO_DATE AND (L.LAB_END_DATE IS NULL "
        "OR L.LAB_END_DATE >= :pFROM_DATE)")
                      .arg(GetDeptTreeSql(month.toDate, QStringLiteral("N")));
    const int kind = rgpSearchCONT_TYPE->itemIndex();
    if (kind > 0)
        sql += QStringLiteral(" AND L.CONT_TYPE = :pCONT_TYPE");
    const QString labNo = edtSearchLAB_NO->text().trimmed();
    if (!labNo.isEmpty())
        sql += QStringLiteral(" AND L.LAB_NO = :pLAB_NO");
    // Labourers without a department order are sorted last explicitly, as databases differ in
    // where they place nulls.
    sql += QStringLiteral(
        " ORDER BY CASE WHEN T.SORT_ORD IS NULL THEN 1 ELSE 0 END, T.SORT_ORD, L.LAB_K_NAME, L.LAB_NO");
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pFROM_DATE"), month.fromDate).bind(QStringLiteral("pTO_DATE"), month.toDate);
    // The binds repeat the tests that added the conditions, so a placeholder is bound exactly when
    // it is in the text. Item 3 is bound as '2'.
    if (kind > 0)
        q.bind(QStringLiteral("pCONT_TYPE"), QString::number(kind - 1));
    if (!labNo.isEmpty())
        q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    cdsDef->open(q);
    m_loading = false;
    if (!cdsDef->isEmpty()) {
        cdsDef->first();
        cdsDefAfterScroll();
    }
    RefreshListState();
}

// One labourer's row of a calendar: the attendance kinds of the period by day with the days
// recorded for the month.
void PayDaysForm::loadCalendar(data::DataSet *target, const QString &labNo, const QString &month, bool previous)
{
    const pay::LabourMonth m = pay::LabourMonth::of(month);
    // The grid has to cover the same period as `month`: callers pass m_month with false and the
    // month before it with true, the two periods buildDayColumns prepared.
    const attendance::MonthGrid &grid = previous ? m_preGrid : m_nowGrid;
    const bool fromResult = previous && m_settings.preFromResult;
    // MAX only satisfies the GROUP BY, since the joined value repeats on each attendance row.
    // COALESCE shows 0 when nothing is recorded.
    const QString days = fromResult ? QStringLiteral("COALESCE(MAX(R.YEAR_HOLI), 0)")
                                    : QStringLiteral("COALESCE(MAX(D.%1), 0)").arg(m_settings.dayColumn);
    // The month test belongs to the join. In the WHERE clause it would drop the attendance of a
    // labourer who has no recorded days yet.
    const QString joined = fromResult
        ? QStringLiteral("LEFT JOIN QG120MS R ON R.LAB_NO = A.LAB_NO AND R.OCCU_MONT = :pMONT")
        : QStringLiteral("LEFT JOIN %1 D ON D.LAB_NO = A.LAB_NO AND D.OCCU_MONT = :pMONT").arg(m_settings.table);
    // Grouping folds the attendance rows of the period into one row with a field per day. Without
    // attendance no row comes back at all, and cdsDefAfterScroll tests for that. REG_YN tells
    // whether the settings table already holds a row for the month; it is a fixed 'N' when the
    // days come from the pay result, because that table is not joined then.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT A.LAB_NO, L.LAB_K_NAME, %1 AS REG_YN, %2, %3 AS %4 FROM QG100MS A JOIN QG010MS L ON "
                       "L.LAB_NO = A.LAB_NO %5 WHERE A.LAB_NO = :pLAB_NO AND A.LAB_DATE BETWEEN :pFROM_DATE AND "
                       ":pTO_DATE GROUP BY A.LAB_NO, L.LAB_K_NAME")
            .arg(fromResult ? QStringLiteral("'N'")
                            : QStringLiteral("CASE WHEN MAX(D.LAB_NO) IS NULL THEN 'N' ELSE 'Y' END"),
                grid.select(kDayPrefix, QStringLiteral("A.LAB_DATE"),
                    procs::labour::workKindNameSql(QStringLiteral("A.WORK_KIND"), procs::labour::KindView::PayDays)),
                days, m_settings.dayColumn, joined));
    q.bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pMONT"), m.month)
        .bind(QStringLiteral("pFROM_DATE"), m.fromDate)
        .bind(QStringLiteral("pTO_DATE"), m.toDate);
    // The day expressions in the select came from this same grid, so its bindings have to come
    // from it too.
    grid.bindDays(q);
    q.exec();
    target->open(q);
}

void PayDaysForm::cdsDefAfterScroll()
{
    // Both calendars are emptied before anything else. popWorkClick saves for the labourer in
    // cdsNowWork, so a row left from the former selection would send the count to the wrong
    // person.
    cdsPreWork->close();
    cdsNowWork->close();
    if (!cdsDef->isActive() || cdsDef->isEmpty() || m_month.isEmpty())
        return;
    const QString labNo = cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
    loadCalendar(cdsNowWork, labNo, m_month, false);
    // The month before only for a labourer with attendance in the month.
    if (!cdsNowWork->isEmpty())
        loadCalendar(cdsPreWork, labNo, pay::LabourMonth::of(m_month).prevMonth, true);
}

void PayDaysForm::popWorkClick(double days)
{
    // The labourer is taken from the calendar and not from the list, so one without attendance in
    // the month cannot be given days here.
    if (!cdsNowWork->isActive() || cdsNowWork->isEmpty() || m_month.isEmpty())
        return;
    // An empty text means the month may be changed; otherwise the text is shown and nothing is
    // written. The check comes before the transaction is begun.
    const QString refusal = pay::closedMonthRefusal(dbsDB(), m_month, pay::InputAction::Save);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("작업불가"), MsgError);
        return;
    }
    const QString labNo = cdsNowWork->fieldByName(QStringLiteral("LAB_NO")).asString();
    const QString count = QString::number(days);
    const bool registered = cdsNowWork->fieldByName(QStringLiteral("REG_YN")).asString() == u"Y";
    const pay::ColumnValues key { { QStringLiteral("OCCU_MONT"), m_month }, { QStringLiteral("LAB_NO"), labNo } };
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // An existing row gets only a new day count and its amount column is left out. The key is
    // passed a second time to name the row being changed.
    if (registered) {
        pay::saveInputRow(db,
            { m_settings.table, { QStringLiteral("OCCU_MONT"), QStringLiteral("LAB_NO") }, { m_settings.dayColumn },
                {} },
            key + pay::ColumnValues { { m_settings.dayColumn, count } }, key, { SessionEmpNo, LocalIP });
    } else {
        // A new row has no former key, so that argument is empty, and its amount column starts at
        // 0.
        pay::saveInputRow(db,
            { m_settings.table, { QStringLiteral("OCCU_MONT"), QStringLiteral("LAB_NO") },
                { m_settings.dayColumn, m_settings.amountColumn }, { m_settings.amountColumn } },
            key
                + pay::ColumnValues { { m_settings.dayColumn, count },
                    { m_settings.amountColumn, QStringLiteral("0") } },
            {}, { SessionEmpNo, LocalIP });
    }
    db.commit();
    // After the commit the shown row is patched to match the table. REG_YN has to become Y, or the
    // next pick for this labourer would take the insert branch again for the same month and
    // number.
    cdsNowWork->edit();
    cdsNowWork->fieldByName(m_settings.dayColumn).setAsString(count);
    cdsNowWork->fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("Y"));
    cdsNowWork->post();
    SetButtonState();
}
