/*
 * Shows how the dorm villages are occupied on a chosen date in three read-only lists: by personnel
 * class, by village and building, and by department. FormCreate loads the village names first,
 * because the grid headings are built from them. DoSearch checks the date and then fills the lists
 * one after the other: the class and department lists come straight from SQL, while LoadBuildings
 * assembles the building list in memory. The stays in all three come from the same common table.
 * Grid columns, SQL aliases and dataset fields are matched by name, so they have to be changed
 * together. Printing and export work on the tab in front.
 */
#include "facilities/dorms/QIS060.h"

#include "database/procs/facilities/DormRules.h"
#include "facilities/dorms/DormStatusPrints.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QMap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

using namespace insa;
using forms::Builder;

namespace {

// The building columns of the two villages divided into buildings.
const QString kTown1Blds = QStringLiteral("ABCDEFG");
// The letters of both strings drive the dataset fields, the grid columns and the village sums
// alike: "A" here becomes TOWN6_A. A building whose letter is not listed enters neither a column
// nor the sum of its village, so a new building has to be added here.
const QString kTown6Blds = QStringLiteral("ABCD");

// The building tab's rows: rank and caption.
const struct
{
    // The rank is also the index into the figures array of LoadBuildings, so it must stay below 10
    // and agree with the slots filled there.
    int rank;
    const char *gubun;
} kBuildingRows[] = { { 1, "총객실수" }, { 2, "공용실/미사용" }, { 3, "사용가능객실" }, { 4, "현사용객실" },
    { 5, "수용인원" }, { 6, "잔여객실" }, { 9, "현재사용인원" } };

// The present stays (of :pDATE) in villages of Q054, as a common table S.
QString presentStaysCTE()
{
    // The caller has to bind :pDATE. The village check uses exists instead of a join so that it
    // can only filter stays and never repeat one. The text ends in a blank because the main select
    // is appended directly to it.
    return QStringLiteral(
        "with S as (select P.* from QI020MS P where %1 "
        "and exists (select 1 from ZX010MS T where T.HEAD = 'Q054' and T.DETAIL = P.LODG_TOWN_CODE)) ")
        .arg(facilities::StayPresentSQL(QStringLiteral("P"), QStringLiteral("pDATE")));
}

// The layout set here is the one the constructor later adds the grid to through page->layout().
widgets::Panel *addListPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *page = new widgets::Panel(pages);
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    pages->addTab(page, caption);
    return page;
}

// Appends the "합계" row of the numeric fields to a list (on the screen only).
void appendTotal(data::DataSet *ds, const QString &captionField, const QStringList &fields)
{
    // An empty list stays empty instead of showing a lone row of zeros.
    if (!ds->isActive() || ds->isEmpty())
        return;
    QVector<qint64> sums(fields.size(), 0);
    // The sums are taken before the total row is appended, so it doesn't count itself. It then
    // becomes an ordinary row, so a second call on the same rows would double the result: 3 and 4
    // give 7, then 14. Each name passed in must exist in the dataset, as findField's result is
    // used unchecked.
    for (int r = 0; r < ds->recordCount(); ++r)
        for (int i = 0; i < fields.size(); ++i)
            sums[i] += ds->valueAt(r, ds->findField(fields.at(i))->index()).toLongLong();
    ds->disableControls();
    ds->append();
    ds->fieldByName(captionField).setAsString(QStringLiteral("합계"));
    for (int i = 0; i < fields.size(); ++i)
        ds->fieldByName(fields.at(i)).setValue(sums.at(i));
    ds->post();
    // Appending leaves the cursor on the total row, so it is moved back to the top before the
    // controls are enabled again.
    ds->first();
    ds->enableControls();
}

} // namespace

// The order of the villages in the class list, which puts 04 before 03. The position, not the
// code, numbers the columns: lodg_town_3 is village 04 and lodg_town_4 is village 03. Headings,
// SQL and the printed sheet all take the order from here, and the loops over it expect exactly six
// entries. The building and department lists use the plain number instead, so TOWN3 there is
// village 03.
const QStringList &TfrmQIS060::DisplayTowns()
{
    static const QStringList towns { QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"),
        QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06") };
    return towns;
}

TfrmQIS060::TfrmQIS060(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS060"));
    setWindowTitle(QStringLiteral("숙소배정현황"));
    Builder s(panSearch);
    medSearchWORK_DATE = s.dateEdit(QStringLiteral("medSearchWORK_DATE"), QStringLiteral("기준일자"));

    pgcStatus = new QTabWidget(panDisp);
    pgcStatus->setObjectName(QStringLiteral("pgcStatus"));
    panDisp->contentLayout()->addWidget(pgcStatus, 1);
    tshClsSum = addListPage(pgcStatus, QStringLiteral("tshClsSum"), QStringLiteral("직급별집계"));
    tshTownSum = addListPage(pgcStatus, QStringLiteral("tshTownSum"), QStringLiteral("숙소별집계"));
    tshDeptSum = addListPage(pgcStatus, QStringLiteral("tshDeptSum"), QStringLiteral("부서별집계"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cdsTOWN = Builder::dataSet(this, QStringLiteral("cdsTOWN"));
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    // The three lists stay listed when browsing ends; the class list gives the count.
    for (data::DataSet *list : { cdsDef, cdsTOWN, cdsDept })
        AddList(list, AtBrowseEnd::Keep);
    const auto grid = [](QWidget *page, const QString &name, data::DataSet *ds) {
        auto *g = new widgets::Grid(page);
        g->setObjectName(name);
        g->setDataSet(ds);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page->layout()->addWidget(g);
        return g;
    };
    rgrDef = grid(tshClsSum, QStringLiteral("rgrDef"), cdsDef);
    rgrTown = grid(tshTownSum, QStringLiteral("rgrTown"), cdsTOWN);
    rgrDept = grid(tshDeptSum, QStringLiteral("rgrDept"), cdsDept);

    // The rows are sums over many records and have no single record behind them, so the input
    // panel and the editing buttons are hidden and the matching permissions are set to 0.
    panInput->hide();
    for (QWidget *b : std::initializer_list<QWidget *> { bbtAdd, bbtEdit, bbtDelete, bbtSave })
        b->hide();
    AllowAdd = AllowEdit = AllowDelete = 0;
}

void TfrmQIS060::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // Has to run before the columns are built, since TownName reads the map filled here.
    db::Query towns(dbsDB(), facilities::VillagesSQL());
    towns.exec();
    while (towns.next())
        m_townNames.insert(towns.str(0), towns.str(1));
    // The columns name the villages.
    QVector<widgets::GridColumn> cls { { QStringLiteral("SELECT_KIND_NAME"), QStringLiteral("구분"), 110 } };
    // Heading i and field lodg_town_(i+1) must both follow DisplayTowns, just as ClassSQL does;
    // otherwise figures would appear under another village's name.
    for (int i = 0; i < 6; ++i)
        cls.append(
            { QStringLiteral("lodg_town_%1").arg(i + 1), TownName(DisplayTowns().at(i)), 75, QStringLiteral("#,##0") });
    cls.append({ QStringLiteral("CNT_TOT"), QStringLiteral("계"), 60, QStringLiteral("#,##0") });
    rgrDef->setColumns(cls);
    QVector<widgets::GridColumn> town { { QStringLiteral("GUBUN"), QStringLiteral("구분"), 100 } };
    // The buildings come first, then the village's own sum in TOWN1. The field names repeat those
    // created in LoadBuildings.
    for (QChar b : kTown1Blds)
        town.append(
            { QStringLiteral("TOWN1_") + b, TownName(QStringLiteral("01")) + u'_' + b, 70, QStringLiteral("#,##0") });
    town.append({ QStringLiteral("TOWN1"), TownName(QStringLiteral("01")), 70, QStringLiteral("#,##0") });
    for (int t = 2; t <= 5; ++t)
        town.append(
            { QStringLiteral("TOWN%1").arg(t), TownName(QStringLiteral("0%1").arg(t)), 70, QStringLiteral("#,##0") });
    for (QChar b : kTown6Blds)
        town.append(
            { QStringLiteral("TOWN6_") + b, TownName(QStringLiteral("06")) + u'_' + b, 70, QStringLiteral("#,##0") });
    town.append({ QStringLiteral("TOWN6"), TownName(QStringLiteral("06")), 70, QStringLiteral("#,##0") });
    town.append({ QStringLiteral("TOT"), QStringLiteral("합계"), 60, QStringLiteral("#,##0") });
    rgrTown->setColumns(town);
    QVector<widgets::GridColumn> dept { { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 140 } };
    for (int t = 1; t <= 6; ++t)
        dept.append(
            { QStringLiteral("TOWN%1").arg(t), TownName(QStringLiteral("0%1").arg(t)), 75, QStringLiteral("#,##0") });
    dept.append({ QStringLiteral("TOT"), QStringLiteral("계"), 60, QStringLiteral("#,##0") });
    rgrDept->setColumns(dept);
    medSearchWORK_DATE->setText(GetToday(true));
    SetButtonState();
}

QString TfrmQIS060::TownName(const QString &code) const
{
    // A code without a name is shown as the code itself, so a heading is not left blank.
    return m_townNames.value(code, code);
}

// Counts stays per personnel class and village from three groups joined by union all: employees,
// the workers of QG010MS and stays of person types 3 and 4. The left joins keep classes with
// nobody in a dorm, whose rows show zeros. Stays are counted rather than persons, so someone with
// two present stays counts twice. The caller binds :pDATE.
QString TfrmQIS060::ClassSQL()
{
    QString counts;
    // One counting column per village in display order; the second one reads village '02' as
    // lodg_town_2. Each fragment ends in a comma because the total column follows it in the
    // select.
    for (int i = 0; i < 6; ++i)
        counts += QStringLiteral("SUM(case when X.TOWN = '%1' then 1 else 0 end) as lodg_town_%2, ")
                      .arg(DisplayTowns().at(i))
                      .arg(i + 1);
    // Positions up to '12' are merged under code '01', compared as text: '05' and '12' join that
    // row, '13' keeps its own. The workers get '99' plus their contract type, so type '0' becomes
    // '990' and sorts after two-digit position codes. The last group uses the stay's remark as
    // both key and name, giving one row per distinct remark. CNT_TOT counts stays in any Q054
    // village, including one that has no column of its own.
    return presentStaysCTE()
        + QStringLiteral(
            "select X.SELECT_KIND_CODE, X.SELECT_KIND_NAME, %1 "
            "       SUM(case when X.TOWN is null then 0 else 1 end) as CNT_TOT "
            "  from (select case when E.EMP_POS_CODE <= '12' then '01' else E.EMP_POS_CODE end as SELECT_KIND_CODE, "
            "               case when E.EMP_POS_CODE <= '12' then '임원' else Z.DETAIL_NAME end as SELECT_KIND_NAME, "
            "               S.LODG_TOWN_CODE as TOWN "
            "          from QA010MS E "
            "          join ZX010MS Z on Z.HEAD = 'Q005' and Z.DETAIL = E.EMP_POS_CODE "
            "          left outer join S on S.LODG_PERS = E.EMP_NO "
            "         where E.EMP_ENT_DATE <= :pDATE and COALESCE(E.EMP_RET_DATE, '2100-01-01') >= :pDATE "
            "        union all "
            "        select '99' || L.CONT_TYPE, "
            "               case L.CONT_TYPE when '0' then 'A/B' when '1' then '계절A/B' when '2' then '일용직' "
            "                                when '3' then '실습' when '4' then '연수생' end, S.LODG_TOWN_CODE "
            "          from QG010MS L "
            "          left outer join S on S.LODG_PERS = L.LAB_NO "
            "         where L.LAB_END_DATE is null or L.LAB_END_DATE >= :pDATE "
            "        union all "
            "        select COALESCE(S.LODG_BIGO, ''), S.LODG_BIGO, S.LODG_TOWN_CODE from S where S.LODG_PERS_TYPE in "
            "('3', '4')) X "
            " group by X.SELECT_KIND_CODE, X.SELECT_KIND_NAME "
            " order by X.SELECT_KIND_CODE, X.SELECT_KIND_NAME")
              .arg(counts);
}

// Counts stays per department. A person's department comes from one of three tables: for employees
// it is the one valid on the given date, for the other two groups the one in their record. The
// joins are inner, so departments without stays don't appear, and neither do stays whose person is
// in none of the tables. The date passed in must be the one later bound to :pDATE, or stays and
// departments would refer to different days.
QString TfrmQIS060::DeptSQL(const QString &date)
{
    // A department without a type is kept: the null becomes a blank, which differs from '0',
    // whereas a bare comparison with null would drop the row. SORT_ORD is grouped only because the
    // ordering needs it. Both placeholders are filled by a single arg call, so a percent sign
    // inside the first inserted text can't be taken for the second placeholder.
    return presentStaysCTE()
        + QStringLiteral(
            "select D.DEPT_CODE, D.DEPT_NAME, "
            "       SUM(case when X.TOWN = '01' then 1 else 0 end) as TOWN1, SUM(case when X.TOWN = '02' then 1 else 0 "
            "end) as TOWN2, "
            "       SUM(case when X.TOWN = '03' then 1 else 0 end) as TOWN3, SUM(case when X.TOWN = '04' then 1 else 0 "
            "end) as TOWN4, "
            "       SUM(case when X.TOWN = '05' then 1 else 0 end) as TOWN5, SUM(case when X.TOWN = '06' then 1 else 0 "
            "end) as TOWN6, "
            "       COUNT(*) as TOT "
            "  from (select %1 as DEPT, S.LODG_TOWN_CODE as TOWN from S join QA010MS E on E.EMP_NO = S.LODG_PERS "
            "        union all "
            "        select L.WORK_AREA, S.LODG_TOWN_CODE from S join QG010MS L on L.LAB_NO = S.LODG_PERS "
            "        union all "
            "        select M.MPCM_AFF_DEPT_CODE, S.LODG_TOWN_CODE from S join QI120MS M on M.MPCM_NO = S.LODG_PERS) X "
            "  join %2 D on D.DEPT_CODE = X.DEPT "
            " where COALESCE(D.DEPT_TYPE, ' ') <> '0' "
            " group by D.DEPT_CODE, D.DEPT_NAME, D.SORT_ORD "
            " order by D.SORT_ORD, D.DEPT_CODE")
              .arg(AnnAsOfSQL(SqlExpr("E.EMP_NO"), date, QStringLiteral("ANN_AFF_DEPT_CODE")),
                  DeptAsOfSQL(date, true) + QStringLiteral(" "));
}

void TfrmQIS060::DoSearch()
{
    QString date = medSearchWORK_DATE->text();
    // A date the database could not compare is refused before any query.
    if (!IsValidDate(date, false)) {
        MsgBox(QStringLiteral("기준일자를 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_DATE->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    // From here one and the same value feeds all the queries, so the three lists describe the same
    // day.
    date = DateOrDefault(date, 0);
    for (data::DataSet *ds : { cdsDef, cdsTOWN, cdsDept }) {
        // The field definitions have to go as well as the rows, because LoadBuildings adds its
        // fields to cdsTOWN again on each search.
        ds->close();
        ds->clearFields();
    }
    db::Query cls(dbsDB(), ClassSQL());
    cls.bind(QStringLiteral("pDATE"), date);
    cls.exec();
    cdsDef->open(cls);
    appendTotal(cdsDef, QStringLiteral("SELECT_KIND_NAME"),
        { QStringLiteral("lodg_town_1"), QStringLiteral("lodg_town_2"), QStringLiteral("lodg_town_3"),
            QStringLiteral("lodg_town_4"), QStringLiteral("lodg_town_5"), QStringLiteral("lodg_town_6"),
            QStringLiteral("CNT_TOT") });
    // No total row is appended to this list: its rows hold different measures, such as rooms and
    // persons, whose sum would mean nothing.
    LoadBuildings(date);
    db::Query dept(dbsDB(), DeptSQL(date));
    dept.bind(QStringLiteral("pDATE"), date);
    dept.exec();
    cdsDept->open(dept);
    appendTotal(cdsDept, QStringLiteral("DEPT_NAME"),
        { QStringLiteral("TOWN1"), QStringLiteral("TOWN2"), QStringLiteral("TOWN3"), QStringLiteral("TOWN4"),
            QStringLiteral("TOWN5"), QStringLiteral("TOWN6"), QStringLiteral("TOT") });
    // Comes last so that the state is worked out from the newly filled lists.
    RefreshListState();
}

void TfrmQIS060::ListStateSet()
{
    AllowExcel = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
}

// Builds the building list in three steps: two queries collect figures per village and building,
// the free rooms are derived from them, and the result is turned round so that each measure
// becomes a row and each building a column. cdsTOWN must arrive closed and without fields, as
// DoSearch leaves it.
void TfrmQIS060::LoadBuildings(const QString &date)
{
    // Figures per village and building, by rank.
    QMap<QString, std::array<qint64, 10>> figures;
    // Finds the figures of a building under a key such as "01|A" and creates them as zeros on
    // first use. A building that occurs in only one of the two queries therefore still has a
    // complete set.
    const auto at = [&](const QString &town, const QString &bld) -> std::array<qint64, 10> & {
        auto it = figures.find(town + u'|' + bld);
        if (it == figures.end())
            it = figures.insert(town + u'|' + bld, std::array<qint64, 10> {});
        return *it;
    };
    // Rooms are counted by their use flag: 'N' goes to slot 2 and 'Y' to slot 3, while a room with
    // any other flag counts only in the overall number in slot 1. The capacity in slot 5 sums all
    // rooms in service, whatever their flag, and is 0 when none has a capacity entered.
    db::Query rooms(dbsDB(),
        QStringLiteral(
            "select R.LODG_TOWN_CODE, R.LODG_BLD_NO, COUNT(*), SUM(case when R.LODG_USE_YN = 'N' then 1 else 0 end), "
            "       SUM(case when R.LODG_USE_YN = 'Y' then 1 else 0 end), COALESCE(SUM(R.LODG_POSS_CNT), 0) "
            "  from QI010MS R where %1 group by R.LODG_TOWN_CODE, R.LODG_BLD_NO")
            .arg(facilities::RoomInServiceSQL(QStringLiteral("R"), QStringLiteral("pDATE"), QStringLiteral("pTODAY"))));
    rooms.bindAll({ { "pDATE", date }, { "pTODAY", GetToday(true) } });
    rooms.exec();
    while (rooms.next()) {
        auto &f = at(rooms.str(0), rooms.str(1));
        f[1] = rooms.str(2).toLongLong();
        f[2] = rooms.str(3).toLongLong();
        f[3] = rooms.str(4).toLongLong();
        f[5] = rooms.str(5).toLongLong();
    }
    // Two persons sharing a room make one occupied room and two occupants. A person with two stay
    // rows in the same room counts once, but in two rooms twice. The separator keeps room 1 with
    // person 23 apart from room 12 with person 3.
    db::Query stays(dbsDB(),
        presentStaysCTE()
            + QStringLiteral("select S.LODG_TOWN_CODE, S.LODG_BLD_NO, COUNT(DISTINCT S.LODG_ROOM_NO), "
                             "COUNT(DISTINCT S.LODG_ROOM_NO || '|' || S.LODG_PERS) from S group by S.LODG_TOWN_CODE, "
                             "S.LODG_BLD_NO"));
    stays.bind(QStringLiteral("pDATE"), date);
    stays.exec();
    while (stays.next()) {
        auto &f = at(stays.str(0), stays.str(1));
        f[4] = stays.str(2).toLongLong();
        f[9] = stays.str(3).toLongLong();
    }
    // Needs the results of both queries, so it can't move up. With 20 usable and 17 occupied rooms
    // 3 are left; a building without usable rooms shows 0 instead of a negative number.
    for (auto &f : figures)
        f[6] = f[3] > 0 ? f[3] - f[4] : 0;

    // No query result stands behind this list, so its fields are defined by hand and must all
    // exist before createDataSet. Their names have to match the columns set in FormCreate.
    cdsTOWN->addField(QStringLiteral("GUBUN"), data::FieldType::String, 20);
    QStringList columns;
    for (QChar b : kTown1Blds)
        columns << QStringLiteral("TOWN1_") + b;
    columns << QStringLiteral("TOWN1") << QStringLiteral("TOWN2") << QStringLiteral("TOWN3") << QStringLiteral("TOWN4")
            << QStringLiteral("TOWN5");
    for (QChar b : kTown6Blds)
        columns << QStringLiteral("TOWN6_") + b;
    columns << QStringLiteral("TOWN6") << QStringLiteral("TOT");
    for (const QString &c : columns)
        cdsTOWN->addField(c, data::FieldType::LargeInt);
    cdsTOWN->createDataSet();
    cdsTOWN->disableControls();
    for (const auto &row : kBuildingRows) {
        const int rank = row.rank;
        cdsTOWN->append();
        cdsTOWN->fieldByName(QStringLiteral("GUBUN")).setAsString(QString::fromUtf8(row.gubun));
        qint64 total = 0;
        // Fills the cells of a village divided into buildings, writes their sum to the village's
        // column and adds it to the row total. The last digit of the code makes the field name, so
        // "06" and "B" lead to TOWN6_B. A building without figures shows 0.
        const auto split = [&](const QString &town, const QString &letters) {
            qint64 sum = 0;
            for (QChar b : letters) {
                const auto it = figures.constFind(town + u'|' + b);
                const qint64 v = it == figures.cend() ? 0 : (*it)[rank];
                cdsTOWN->fieldByName(QStringLiteral("TOWN%1_").arg(town.right(1)) + b).setValue(v);
                sum += v;
            }
            cdsTOWN->fieldByName(QStringLiteral("TOWN%1").arg(town.right(1))).setValue(sum);
            total += sum;
        };
        split(QStringLiteral("01"), kTown1Blds);
        split(QStringLiteral("06"), kTown6Blds);
        // A village of one building: its largest figure.
        for (int t = 2; t <= 5; ++t) {
            // Takes the maximum over all buildings stored for the village: entries of 12 and 2
            // show 12, not 14. Starting from 0 also means that a village without entries shows 0.
            // The separator in the prefix ends the village code, so the match covers the whole
            // code.
            qint64 v = 0;
            const QString prefix = QStringLiteral("0%1|").arg(t);
            for (auto it = figures.cbegin(); it != figures.cend(); ++it)
                if (it.key().startsWith(prefix))
                    v = qMax(v, (*it)[rank]);
            cdsTOWN->fieldByName(QStringLiteral("TOWN%1").arg(t)).setValue(v);
            total += v;
        }
        cdsTOWN->fieldByName(QStringLiteral("TOT")).setValue(total);
        cdsTOWN->post();
    }
    cdsTOWN->first();
    cdsTOWN->enableControls();
}

void TfrmQIS060::DoPrint()
{
    // Preview and printing share this method; only actual printing asks for confirmation first.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    const QString date = DateOrDefault(medSearchWORK_DATE->text(), 0);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (pgcStatus->currentWidget() == tshClsSum) {
        // The names must be in the same order as the fields of the list: display order for the
        // class sheet here, plain number order for the village sheet below.
        QStringList towns;
        for (const QString &code : DisplayTowns())
            towns << TownName(code);
        TfrmQIP060 form(date, today, towns);
        // The report walks a cursor of its own, so the row selected on the screen stays where it
        // is. The sheet lives only within this block, so RunReport has to be finished with it on
        // return.
        form.setRecords(cdsDef->cloneCursor());
        RunReport(form.qrpReport, PreviewFlag == 1);
    } else if (pgcStatus->currentWidget() == tshTownSum) {
        QStringList towns;
        for (int t = 1; t <= 6; ++t)
            towns << TownName(QStringLiteral("0%1").arg(t));
        TfrmQIP064 form(date, today, towns);
        form.setRecords(cdsTOWN->cloneCursor());
        RunReport(form.qrpReport, PreviewFlag == 1);
    }
}

// Differs from printing only through PreviewFlag, which must already be 1 here; otherwise DoPrint
// would ask and print.
void TfrmQIS060::DoPreview()
{
    DoPrint();
}

void TfrmQIS060::DoExcel()
{
    QWidget *page = pgcStatus->currentWidget();
    ExportDataSetToExcel(page == tshClsSum ? rgrDef : page == tshTownSum ? rgrTown : rgrDept, QString());
}

void TfrmQIS060::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Noted before the base handler runs, because key is passed by reference and may be changed
    // there. Enter with Ctrl is left out and doesn't start a search.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    // Calls the handler of TfrmZQI020 by name instead of that of the direct base TfrmListForm, so
    // an override in between would be passed over.
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if (enter && bbtSearch->isEnabled())
        bbtSearch->click();
}
