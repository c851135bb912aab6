/*
 * Shows the attendance of one day on three pages: head counts per attendance kind, head counts per
 * department with the departments below added in, and the staff of one chosen department. The
 * constructor builds the grids over their datasets, and the loaders then build a query from shared
 * SQL pieces, bind :pWORK_DATE and open the dataset behind the page. Column names in the grids are
 * the aliases in that SQL, so the two must change together. Staff come from QA010MS with
 * attendance in QB040MS, labourers from QG010MS with attendance in QG100MS, and the first two
 * pages set them side by side. OpenPeople reads the current row of the list OpenDeptList opens, so
 * that list has to come first.
 */
#include "attendance/status/QBS140.h"

#include "attendance/status/QBP141.h"
#include "attendance/status/QBP142.h"
#include "attendance/status/QBP143.h"
#include "attendance/status/QBS090.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/SqlArg.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// Labourer kinds: QG100MS kind, the staff kind the totals page counts it as, the department
// page's column (none for kinds the department page does not count).
struct LabourerKindLine
{
    // deptColumn is an empty string, not null, for a kind without a column, because loadDeptPage
    // looks at its first character.
    const char *kind, *totalsKind, *deptColumn;
};
// Several kinds may share a totals code: '2' and '6' both count as '06', '3' and '8' both as '39'.
// The digits in the department column are not that code: kind '3' counts as '39' on the totals
// page but fills LAB_WORK_KIND_04 on the department page.
constexpr LabourerKindLine kLabourerKinds[] = { { "0", "01", "LAB_WORK_KIND_01" }, { "1", "21", "LAB_WORK_KIND_21" },
    { "2", "06", "LAB_WORK_KIND_06" }, { "3", "39", "LAB_WORK_KIND_04" }, { "4", "23", "LAB_WORK_KIND_23" },
    { "5", "02", "" }, { "6", "06", "" }, { "7", "03", "" }, { "8", "39", "" } };
// Code for a labourer kind outside the table, used alike by the SQL and by LabourerKind so that
// both classify a row the same way.
const char *const kOtherLabourerKind = "99";

// The staff kinds of the department page after "근무": code and column title.
constexpr const char *kDeptKinds[][2] = { { "02", "지각" }, { "03", "조퇴" }, { "04", "공결" }, { "05", "결근" },
    { "06", "공가" }, { "07", "출장" }, { "11", "휴직" }, { "12", "공상" }, { "13", "파견" }, { "21", "휴무" },
    { "22", "오전" }, { "23", "오후" }, { "31", "월차" }, { "32", "년차" }, { "33", "정휴" }, { "34", "생휴" },
    { "35", "출산" }, { "36", "경조" }, { "37", "영업" } };

// The counts of the totals page, in column order.
const QStringList kSumCounts
    = { QStringLiteral("EMP_M_02_CNT"), QStringLiteral("EMP_F_02_CNT"), QStringLiteral("EMP_M_03_CNT"),
          QStringLiteral("EMP_F_03_CNT"), QStringLiteral("EMP_T_CNT"), QStringLiteral("LAB_M_CNT"),
          QStringLiteral("LAB_F_CNT"), QStringLiteral("LAB_T_CNT"), QStringLiteral("TOT_T_CNT") };

const QColor kTotalsBack(210, 210, 210);

// The labourer kind of W.WORK_KIND as the totals page counts it.
QString labourerTotalsKindSql()
{
    // Yields CASE W.WORK_KIND WHEN '0' THEN '01' WHEN '1' THEN '21' and so on, closing with ELSE
    // '99' END. The query that takes it in must give QG100MS the alias W. A null kind matches no
    // WHEN and becomes '99' too.
    QString sql = QStringLiteral("CASE W.WORK_KIND");
    for (const LabourerKindLine &l : kLabourerKinds)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(l.kind), QLatin1String(l.totalsKind));
    return sql + QStringLiteral(" ELSE '%1' END").arg(QLatin1String(kOtherLabourerKind));
}

// Labourers on the roll on the day.
QString labourerOnRoll(const QString &alias)
{
    // Both ends are inclusive, so a labourer counts on his first and on his last day, and a null
    // end date means still on the roll. The text starts with AND and uses :pWORK_DATE, so the
    // caller needs a WHERE before it and has to bind the day.
    return QStringLiteral(" AND %1.LAB_BGN_DATE <= :pWORK_DATE AND (%1.LAB_END_DATE IS NULL OR %1.LAB_END_DATE >= "
                          ":pWORK_DATE)")
        .arg(alias);
}

QString countIf(const QString &condition, const QString &name)
{
    // A condition that comes out null adds 0. Over no rows at all SUM gives null rather than 0,
    // which is why the outer queries wrap many of these counts in COALESCE.
    return QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) %2").arg(condition, name);
}

} // namespace

// The C++ counterpart of labourerTotalsKindSql, reading the same table: "3" gives "39" with
// LAB_WORK_KIND_04, "5" gives "02" with an empty column, and an unlisted kind gives "99" with an
// empty column.
LabourerKindCount TfrmQBS140::LabourerKind(const QString &kind)
{
    for (const LabourerKindLine &l : kLabourerKinds)
        if (kind == QLatin1String(l.kind))
            return { QLatin1String(l.totalsKind), QLatin1String(l.deptColumn) };
    return { QLatin1String(kOtherLabourerKind), QString() };
}

TfrmQBS140::TfrmQBS140(QWidget *parent)
    : TfrmDailyStatus(parent, QStringLiteral("frmQBS140"), QStringLiteral("일근태 현황"))
{
    // The search controls belong to m_search; the members set below are further pointers to the
    // same controls, not copies.
    m_search = attendance::StatusSearch::add(panSearch);
    medSearchWORK_MONT = m_search.month;
    grpSearchEMP_KIND_CODE = m_search.kinds;
    rbtSearchEMP_KIND_CODE_All = m_search.all;
    rbtSearchEMP_KIND_CODE_02 = m_search.regular;
    rbtSearchEMP_KIND_CODE_03 = m_search.contract;

    // The sort key and the kind code stay bound to the grid but hidden. loadSumPage fills both for
    // its two closing rows as well.
    widgets::GridColumn item15(QStringLiteral("ITEM15"), QString(), 0), detail(QStringLiteral("DETAIL"), QString(), 0);
    item15.visible = detail.visible = false;
    rgrSumWork = Builder(tshSumWork)
                     .grid(QStringLiteral("rgrSumWork"), cdsSumWork,
                         { { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 100 },
                             { QStringLiteral("EMP_M_02_CNT"), QStringLiteral("(정규)남"), 60 },
                             { QStringLiteral("EMP_F_02_CNT"), QStringLiteral("(정규)여"), 60 },
                             { QStringLiteral("EMP_M_03_CNT"), QStringLiteral("(촉탁)남"), 60 },
                             { QStringLiteral("EMP_F_03_CNT"), QStringLiteral("(촉탁)여"), 60 },
                             { QStringLiteral("EMP_T_CNT"), QStringLiteral("계"), 50 },
                             { QStringLiteral("LAB_M_CNT"), QStringLiteral("남"), 50 },
                             { QStringLiteral("LAB_F_CNT"), QStringLiteral("여"), 50 },
                             { QStringLiteral("LAB_T_CNT"), QStringLiteral("계"), 50 },
                             { QStringLiteral("TOT_T_CNT"), QStringLiteral("총인원"), 60 }, item15, detail });

    // The department columns are generated in step with the aliases of loadDeptPage. A field name
    // made here without a matching alias there would have no data to show.
    QVector<widgets::GridColumn> dept { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 } };
    const char *const groups[][2] = { { "TOT_", "총원" }, { "LAB_", "임시" }, { "EMP_", "상시" } };
    for (const auto &g : groups)
        for (const char *sex : { "M", "F", "" }) {
            // The group prefix already ends in an underscore, so mid(1) drops the leading one:
            // "_M_CNT" becomes "M_CNT" and "TOT_" gives TOT_M_CNT. The empty sex stands for both
            // together and gives TOT_CNT.
            const QString suffix
                = *sex ? QStringLiteral("_%1_CNT").arg(QLatin1String(sex)).mid(1) : QStringLiteral("CNT");
            dept.append({ QLatin1String(g[0]) + suffix,
                QString::fromUtf8(g[1])
                    + (*sex == 'M'        ? QStringLiteral("(남)")
                            : *sex == 'F' ? QStringLiteral("(여)")
                                          : QStringLiteral("(계)")),
                55 });
        }
    // Present staff have no prefix here, unlike the EMP_ of the head counts above: WORK_KIND_01 is
    // staff, LAB_WORK_KIND_01 labourers and TOT_WORK_KIND_01 the two added together.
    const char *const workGroups[][2]
        = { { "TOT_WORK_KIND_01", "근무총" }, { "WORK_KIND_01", "근무상" }, { "LAB_WORK_KIND_01", "근무임" } };
    for (const auto &g : workGroups)
        for (const char *sex : { "_M", "_F", "" }) {
            const char letter = *sex ? sex[1] : '\0'; // "" has no second character
            dept.append({ QLatin1String(g[0]) + QLatin1String(sex),
                QString::fromUtf8(g[1])
                    + (letter == 'M'        ? QStringLiteral("(남)")
                            : letter == 'F' ? QStringLiteral("(여)")
                                            : QStringLiteral("(계)")),
                60 });
        }
    // loadDeptPage walks the same kDeptKinds to make its counts, so a kind added to that table
    // gets its SQL column and its grid column at once.
    for (const auto &k : kDeptKinds)
        dept.append({ QStringLiteral("WORK_KIND_") + QLatin1String(k[0]), QString::fromUtf8(k[1]), 35 });
    // These names repeat the deptColumn entries of kLabourerKinds by hand, without
    // LAB_WORK_KIND_01, which the work groups above already show. A new labourer column has to be
    // added in both places.
    for (const auto &l : { std::pair { "LAB_WORK_KIND_21", "임-휴무" }, std::pair { "LAB_WORK_KIND_06", "임-유급" },
             std::pair { "LAB_WORK_KIND_04", "임-무급" }, std::pair { "LAB_WORK_KIND_23", "임-반일" } })
        dept.append({ QLatin1String(l.first), QString::fromUtf8(l.second), 50 });
    rgrDeptWork = Builder(tshDeptWork).grid(QStringLiteral("rgrDeptWork"), cdsDeptWork, dept);

    Builder emp(tshEmpWork);
    rgrDept = emp.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(230);
    rgrEmpWork = emp.grid(QStringLiteral("rgrEmpWork"), cdsEmpWork,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 70 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고"), 200 } });
    rgrExcel = Builder(panDisp).grid(QStringLiteral("rgrExcel"), cdsExcel,
        { { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 100 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 70 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고"), 200 } });
    finishLists();

    // Every grid: the weekend colours of a day-of-week cell; the closing rows of the totals and
    // the company line of the department table in grey.
    for (widgets::Grid *g : { rgrDate, rgrSumWork, rgrDeptWork, rgrDept, rgrEmpWork, rgrExcel }) {
        // The handler keeps its own copy of g, so one body serves all six grids and tells them
        // apart by pointer. The grids must therefore exist before this loop runs.
        g->setDrawCellHandler([this, g](int row, int column, widgets::CellStyle &style) {
            // A cell can be painted before a search has opened the dataset, and there are no
            // records to ask about then.
            data::DataSet *ds = g->dataSet();
            if (!ds || !ds->isActive())
                return;
            // Rows count from 0. With 20 kinds loadSumPage leaves 22 records, so rows 20 and 21,
            // the total and the roll, turn grey. This holds only while those two rows are appended
            // last; the department rule likewise relies on the sort order putting the company line
            // first.
            if (g == rgrDate && column == 1)
                attendance::paintWeekday(
                    ds->textAt(row, ds->fieldByName(QStringLiteral("DAY_OF_WEEK")).index()), style);
            else if (g == rgrSumWork && row >= ds->recordCount() - 2)
                style.background = kTotalsBack;
            else if (g == rgrDeptWork && row == 0)
                style.background = kTotalsBack;
        });
    }
}

void TfrmQBS140::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    // Without the work variables there is no current month to start from, so the form stays with
    // an empty search and shows no first page.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    // Month and staff kind are set before showFirstPage, so the first page starts out from them.
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    showFirstPage();
}

// Asked again by each loader when it builds its SQL, so a changed choice takes effect at the next
// load and not on rows already shown.
int TfrmQBS140::empKinds() const
{
    return m_search.kindBits();
}

// Staff on the day :pWORK_DATE: not of kind '01', in service, without a work exception.
QString TfrmQBS140::staffOn(const QString &alias) const
{
    // The day serves as both start and end, which narrows the period conditions to a single date.
    // The result is a run of AND conditions, so callers put it after WHERE 1 = 1 and bind
    // :pWORK_DATE themselves.
    const SqlExpr day(QStringLiteral(":pWORK_DATE"));
    return EmpKindFilter(EmpKindRegular, alias, false) + InServiceSQL(day, day, {}, alias)
        + WorkExceptionFilter(SqlExpr(alias + QStringLiteral(".EMP_NO")), day, day, WorkExcpWork, {}, true);
}

bool TfrmQBS140::CheckMonth()
{
    return m_search.checkMonth(this);
}

// Runs two queries for SumPageDate: the counts per attendance kind, and the roll of the day
// whatever the attendance. The second cannot be derived from the first, since a person without an
// attendance row appears under no kind but is still on the roll. The totals are then added to the
// dataset as two extra rows.
void TfrmQBS140::loadSumPage()
{
    // Staff grouped as '02' (kinds 02 and 05) and '03' (the others); the kind chosen applies to
    // the group.
    auto staff = [this](const QString &extra) {
        // The group code is computed in the inner select because a WHERE cannot use an alias of
        // its own select list; the outer one then filters on it. A person of kind '05' becomes
        // '02' and is kept when '02' is chosen. The extra condition goes inside, where alias B is
        // still visible.
        return QStringLiteral(
                   "(SELECT * FROM (SELECT B.EMP_NO, CASE WHEN B.EMP_KIND_CODE IN ('02', '05') THEN '02' ELSE "
                   "'03' END EMP_KIND_CODE, B.EMP_SEX_TYPE FROM QA010MS B WHERE 1 = 1")
            + staffOn(QStringLiteral("B")) + extra + QStringLiteral(") G0 WHERE 1 = 1")
            + EmpKindFilter(empKinds(), QStringLiteral("G0")) + QStringLiteral(")");
    };
    // EMP_T_CNT counts the people themselves rather than adding the four columns, so someone whose
    // sex is neither 'M' nor 'F' is in the total but in none of the four.
    const QString staffCounts
        = countIf(QStringLiteral("G.EMP_KIND_CODE = '02' AND G.EMP_SEX_TYPE = 'M'"), QStringLiteral("EMP_M_02_CNT"))
        + QStringLiteral(", ")
        + countIf(QStringLiteral("G.EMP_KIND_CODE = '02' AND G.EMP_SEX_TYPE = 'F'"), QStringLiteral("EMP_F_02_CNT"))
        + QStringLiteral(", ")
        + countIf(QStringLiteral("G.EMP_KIND_CODE = '03' AND G.EMP_SEX_TYPE = 'M'"), QStringLiteral("EMP_M_03_CNT"))
        + QStringLiteral(", ")
        + countIf(QStringLiteral("G.EMP_KIND_CODE = '03' AND G.EMP_SEX_TYPE = 'F'"), QStringLiteral("EMP_F_03_CNT"))
        + QStringLiteral(", COUNT(G.EMP_NO) EMP_T_CNT");
    QStringList columns;
    // The first eight counts come straight from the subqueries: names starting with E from S
    // (staff), the rest from L (labourers). EMP_M_02_CNT becomes COALESCE(S.EMP_M_02_CNT, 0)
    // EMP_M_02_CNT. The ninth, TOT_T_CNT, is the sum of both sides and is written out in the
    // query.
    for (const QString &c : kSumCounts.mid(0, 8))
        columns << QStringLiteral("COALESCE(%1.%2, 0) %2")
                       .arg(c.startsWith(u'E') ? QStringLiteral("S") : QStringLiteral("L"), c);
    // The code table leads and the counts are left joined, so a kind nobody has that day still
    // gets its row, with zeros. Labourer kinds are translated before grouping: three labourers of
    // kind '2' and one of kind '6' make 4 in row '06'. A translated code that the list of kinds
    // does not hold has no row to appear in.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT K.ITEM15, K.DETAIL, K.DETAIL_NAME WORK_KIND_NAME, ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(", COALESCE(S.EMP_T_CNT, 0) + COALESCE(L.LAB_T_CNT, 0) TOT_T_CNT\nFROM ZX010MS K\n"
                             "LEFT JOIN (SELECT A.WORK_KIND, ")
            + staffCounts + QStringLiteral(" FROM QB040MS A JOIN ") + staff({})
            + QStringLiteral(" G ON G.EMP_NO = A.EMP_NO WHERE A.WORK_DATE = :pWORK_DATE GROUP BY A.WORK_KIND) S ON "
                             "S.WORK_KIND = K.DETAIL\nLEFT JOIN (SELECT M.WORK_KIND, ")
            + countIf(QStringLiteral("M.LAB_SEX = 'M'"), QStringLiteral("LAB_M_CNT")) + QStringLiteral(", ")
            + countIf(QStringLiteral("M.LAB_SEX = 'F'"), QStringLiteral("LAB_F_CNT")) + QStringLiteral(", ")
            + countIf(QStringLiteral("M.LAB_SEX IN ('M', 'F')"), QStringLiteral("LAB_T_CNT"))
            + QStringLiteral(" FROM (SELECT ") + labourerTotalsKindSql()
            + QStringLiteral(" WORK_KIND, R.LAB_SEX FROM QG100MS W JOIN QG010MS R ON R.LAB_NO = W.LAB_NO WHERE "
                             "W.LAB_DATE = :pWORK_DATE")
            + labourerOnRoll(QStringLiteral("R"))
            + QStringLiteral(") M GROUP BY M.WORK_KIND) L ON L.WORK_KIND = K.DETAIL\n"
                             "WHERE K.HEAD = 'Q045' AND K.DETAIL > ' ' AND K.DETAIL NOT IN ('91', '92')\n"
                             "ORDER BY K.ITEM15, K.DETAIL"));
    q.bind(QStringLiteral("pWORK_DATE"), SumPageDate);
    q.exec();
    cdsSumWork->open(q);

    // The roll of the day: staff with a department, and labourers.
    db::Query roll(dbsDB(),
        QStringLiteral("SELECT S.*, L.* FROM (SELECT ") + staffCounts + QStringLiteral(" FROM ")
            + staff(QStringLiteral(" AND B.EMP_AFF_DEPT_CODE IS NOT NULL")) + QStringLiteral(" G) S, (SELECT ")
            + countIf(
                QStringLiteral("SUBSTR(FN_ZA010MS_04(R.RESI_NO), 7, 1) IN ('1', '3')"), QStringLiteral("LAB_M_CNT"))
            + QStringLiteral(", ")
            + countIf(
                QStringLiteral("SUBSTR(FN_ZA010MS_04(R.RESI_NO), 7, 1) IN ('2', '4')"), QStringLiteral("LAB_F_CNT"))
            + QStringLiteral(", COUNT(*) LAB_T_CNT FROM QG010MS R WHERE 1 = 1") + labourerOnRoll(QStringLiteral("R"))
            + QStringLiteral(") L"));
    roll.bind(QStringLiteral("pWORK_DATE"), SumPageDate);
    roll.exec();
    // Both halves are aggregates without GROUP BY, so each gives exactly one row and their cross
    // join gives one as well, even when nobody is on the roll.
    roll.next();
    QHash<QString, qint64> onRoll;
    // Read by column name, so the order of the select list does not matter. A SUM over an empty
    // roll is null and reads as 0 here.
    for (const QString &c : kSumCounts.mid(0, 8))
        onRoll[c] = roll.value(roll.indexOf(c)).toLongLong();
    onRoll[QStringLiteral("TOT_T_CNT")]
        = onRoll.value(QStringLiteral("EMP_T_CNT")) + onRoll.value(QStringLiteral("LAB_T_CNT"));
    roll.close();

    // The total of the kinds (without '39', counted apart) and the roll close the table.
    QHash<QString, qint64> total;
    // Has to run before the closing rows are appended, or they would be added into the total
    // themselves. Leaving out '39' also leaves out labourers of kinds '3' and '8', which are
    // counted there. With rows of 80 and 15 and a '39' row of 5, the total is 95.
    for (cdsSumWork->first(); !cdsSumWork->eof(); cdsSumWork->next())
        if (cdsSumWork->fieldByName(QStringLiteral("DETAIL")).asString() != u"39")
            for (const QString &c : kSumCounts)
                total[c] += cdsSumWork->fieldByName(c).asInteger();
    // '98' is the sum of the kinds, '99' the roll. Both codes are also written to ITEM15, the
    // first sort key of the query. Appending in this order puts the two rows last, where the draw
    // handler expects them.
    for (const auto &[code, name, counts] :
        { std::tuple { "98", "합계", &total }, std::tuple { "99", "총원", &onRoll } }) {
        cdsSumWork->append();
        cdsSumWork->fieldByName(QStringLiteral("ITEM15")).setAsString(QLatin1String(code));
        cdsSumWork->fieldByName(QStringLiteral("DETAIL")).setAsString(QLatin1String(code));
        cdsSumWork->fieldByName(QStringLiteral("WORK_KIND_NAME")).setAsString(QString::fromUtf8(name));
        // value() gives 0 for a count that was never entered, so the total row shows zeros even
        // when the query returned no kinds.
        for (const QString &c : kSumCounts)
            cdsSumWork->fieldByName(c).setValue(counts->value(c));
        cdsSumWork->post();
    }
    cdsSumWork->first();
}

// Counts staff and labourers per department for DeptPageDate, then adds each department's figures
// to all those above it. A person thus appears in several rows, and the column must not be summed
// again down the table.
void TfrmQBS140::loadDeptPage()
{
    const SqlExpr day(QStringLiteral(":pWORK_DATE"));
    // Staff per department C of the day.
    QStringList staff { countIf(QStringLiteral("X.EMP_SEX_TYPE = 'M'"), QStringLiteral("EMP_M_CNT")),
        countIf(QStringLiteral("X.EMP_SEX_TYPE = 'F'"), QStringLiteral("EMP_F_CNT")),
        QStringLiteral("COUNT(*) EMP_CNT"),
        countIf(QStringLiteral("X.WORK_KIND = '01' AND X.EMP_SEX_TYPE = 'M'"), QStringLiteral("WORK_KIND_01_M")),
        countIf(QStringLiteral("X.WORK_KIND = '01' AND X.EMP_SEX_TYPE = 'F'"), QStringLiteral("WORK_KIND_01_F")),
        countIf(QStringLiteral("X.WORK_KIND = '01'"), QStringLiteral("WORK_KIND_01")) };
    // The aliases of the list above, in plain form for the outer sums. A count added to one list
    // has to be added to the other, or it is computed and never selected.
    QStringList staffNames { QStringLiteral("EMP_M_CNT"), QStringLiteral("EMP_F_CNT"), QStringLiteral("EMP_CNT"),
        QStringLiteral("WORK_KIND_01_M"), QStringLiteral("WORK_KIND_01_F"), QStringLiteral("WORK_KIND_01") };
    for (const auto &k : kDeptKinds) {
        const QString name = QStringLiteral("WORK_KIND_") + QLatin1String(k[0]);
        // Staff without an attendance row that day have a null kind: they are in EMP_CNT but in
        // none of the kind columns, which therefore need not add up to the head count.
        staff << countIf(QStringLiteral("X.WORK_KIND = '%1'").arg(QLatin1String(k[0])), name);
        staffNames << name;
    }
    // Labourers per work area: the sex from the resident number ('1' men, '2' women).
    QStringList labour { countIf(QStringLiteral("Y.SEX = '1'"), QStringLiteral("LAB_M_CNT")),
        countIf(QStringLiteral("Y.SEX = '2'"), QStringLiteral("LAB_F_CNT")), QStringLiteral("COUNT(*) LAB_CNT"),
        countIf(QStringLiteral("Y.WORK_KIND = '0' AND Y.SEX = '1'"), QStringLiteral("LAB_WORK_KIND_01_M")),
        countIf(QStringLiteral("Y.WORK_KIND = '0' AND Y.SEX = '2'"), QStringLiteral("LAB_WORK_KIND_01_F")) };
    QStringList labourNames { QStringLiteral("LAB_M_CNT"), QStringLiteral("LAB_F_CNT"), QStringLiteral("LAB_CNT"),
        QStringLiteral("LAB_WORK_KIND_01_M"), QStringLiteral("LAB_WORK_KIND_01_F") };
    // Kinds '5' to '8' have no column and are skipped, yet LAB_CNT still includes them because it
    // counts rows. Here the raw QG100MS code is compared, not the totals code, so only kind '2'
    // reaches LAB_WORK_KIND_06.
    for (const LabourerKindLine &l : kLabourerKinds)
        if (*l.deptColumn) {
            labour << countIf(
                QStringLiteral("Y.WORK_KIND = '%1'").arg(QLatin1String(l.kind)), QLatin1String(l.deptColumn));
            labourNames << QLatin1String(l.deptColumn);
        }
    // Rolled up: a department sums itself and every department below it.
    QStringList columns;
    // Not wrapped in COALESCE, so a department with no staff in itself or below it gets null here,
    // while the labourer columns get 0.
    for (const QString &n : staffNames)
        columns << QStringLiteral("SUM(E.%1) %1").arg(n);
    for (const QString &n : labourNames)
        columns << QStringLiteral("COALESCE(SUM(LB.%1), 0) %1").arg(n);
    // Each side is made 0 before adding, since null plus a number is null: 12 staff and no
    // labourers must give 12, not an empty cell.
    for (const auto &[total, staffCol, labourCol] : { std::tuple { "TOT_M_CNT", "EMP_M_CNT", "LAB_M_CNT" },
             std::tuple { "TOT_F_CNT", "EMP_F_CNT", "LAB_F_CNT" }, std::tuple { "TOT_CNT", "EMP_CNT", "LAB_CNT" },
             std::tuple { "TOT_WORK_KIND_01_M", "WORK_KIND_01_M", "LAB_WORK_KIND_01_M" },
             std::tuple { "TOT_WORK_KIND_01_F", "WORK_KIND_01_F", "LAB_WORK_KIND_01_F" },
             std::tuple { "TOT_WORK_KIND_01", "WORK_KIND_01", "LAB_WORK_KIND_01" } })
        columns << QStringLiteral("COALESCE(SUM(E.%2), 0) + COALESCE(SUM(LB.%3), 0) %1")
                       .arg(QLatin1String(total), QLatin1String(staffCol), QLatin1String(labourCol));
    // P is the department shown, C itself or one below it, found by prefix: an R_CODE of '01'
    // takes in '01' and '0102'. Staff and labourers are grouped per department before they are
    // joined; joined as single rows, 10 staff and 3 labourers would multiply to 30. The type
    // condition applies to P alone, so people in a department that is not listed still count in
    // those above it.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT P.SORT_ORD, P.DEPT_CODE, COALESCE(NULLIF(P.R_NAME, ''), P.DEPT_NAME) R_NAME, P.L_NAME, ")
            + columns.join(QStringLiteral(",\n ")) + QStringLiteral("\nFROM ") + DeptAsOfSQL(day)
            + QStringLiteral(" P\nJOIN ") + DeptAsOfSQL(day)
            + QStringLiteral(" C ON SUBSTR(C.R_CODE, 1, LENGTH(P.R_CODE)) = P.R_CODE\nLEFT JOIN (SELECT X.DEPT_CODE, ")
            + staff.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), day, QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral(" DEPT_CODE, B.EMP_SEX_TYPE, A.WORK_KIND FROM QA010MS B LEFT JOIN QB040MS A ON A.EMP_NO = "
                             "B.EMP_NO AND A.WORK_DATE = :pWORK_DATE WHERE 1 = 1")
            + staffOn(QStringLiteral("B")) + EmpKindFilter(empKinds(), QStringLiteral("B"))
            + QStringLiteral(
                ") X GROUP BY X.DEPT_CODE) E ON E.DEPT_CODE = C.DEPT_CODE\nLEFT JOIN (SELECT Y.DEPT_CODE, ")
            + labour.join(QStringLiteral(", "))
            + QStringLiteral(
                " FROM (SELECT R.WORK_AREA DEPT_CODE, SUBSTR(FN_ZA010MS_04(R.RESI_NO), 7, 1) SEX, W.WORK_KIND "
                "FROM QG100MS W JOIN QG010MS R ON R.LAB_NO = W.LAB_NO WHERE W.LAB_DATE = :pWORK_DATE")
            + labourerOnRoll(QStringLiteral("R"))
            + QStringLiteral(") Y GROUP BY Y.DEPT_CODE) LB ON LB.DEPT_CODE = C.DEPT_CODE\n"
                             "WHERE (COALESCE(P.DEPT_TYPE, ' ') <> '0' OR P.DEPT_CODE = '0000')\n"
                             "GROUP BY P.SORT_ORD, P.DEPT_CODE, P.R_NAME, P.DEPT_NAME, P.L_NAME\n"
                             "ORDER BY P.SORT_ORD, P.DEPT_CODE"));
    q.bind(QStringLiteral("pWORK_DATE"), DeptPageDate);
    q.exec();
    cdsDeptWork->open(q);
}

void TfrmQBS140::OpenDeptList(const QString &day)
{
    // Counts a department's own staff without those below it, unlike the department page. The left
    // join keeps departments without staff at 0, and a department with no type is listed because
    // its null is read as a blank.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, COALESCE(E.EMP_CNT, 0) EMP_CNT FROM ")
            + DeptAsOfSQL(SqlExpr(QStringLiteral(":pWORK_DATE")), false, true)
            + QStringLiteral(" A\nLEFT JOIN (SELECT M.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("B.EMP_NO")), WorkVar.ToDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral(" DEPT_CODE FROM QA010MS B WHERE 1 = 1") + staffOn(QStringLiteral("B"))
            + EmpKindFilter(empKinds(), QStringLiteral("B"))
            + QStringLiteral(") M GROUP BY M.DEPT_CODE) E ON E.DEPT_CODE = A.DEPT_CODE\n"
                             "WHERE COALESCE(A.DEPT_TYPE, ' ') NOT IN ('0', '1')\nORDER BY A.SORT_ORD, A.DEPT_CODE"));
    q.bind(QStringLiteral("pWORK_DATE"), day);
    q.exec();
    cdsDept->open(q);
}

// Lists the staff of the department on the current row of cdsDept, which must be open and
// positioned. Service, exceptions and affiliation are all judged as of workDate.
void TfrmQBS140::OpenPeople(const QString &workDate)
{
    const SqlExpr day(QStringLiteral(":pWORK_DATE"));
    // With chkAllWork checked, the left join also lists staff who have no attendance row, with an
    // empty kind. Unchecked, they disappear together with kind '01', because comparing a null kind
    // with '01' is not true. The column list from EmpColumnsSQL has to end in a comma, as
    // A.WORK_DATE follows it directly.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), day, true)
            + QStringLiteral("A.WORK_DATE, A.WORK_KIND, K.DETAIL_NAME WORK_KIND_NAME, A.WORK_PART, PP.DETAIL_NAME "
                             "WORK_PART_NAME, A.ATTE_TIME, A.LEAV_TIME, A.TEAM_APPR_YN, CASE WHEN A.TEAM_APPR_YN = "
                             "'Y' THEN 'Ｏ' ELSE 'Ｘ' END TEAM_APPR_OX, A.AFF_APPR_YN, CASE WHEN A.AFF_APPR_YN = 'Y' "
                             "THEN 'Ｏ' ELSE 'Ｘ' END AFF_APPR_OX, A.WORK_REM, SUBSTR(A.INPUT_DATE, 1, 16) INPUT_DATE, "
                             "A.INPUT_EMP_NO, (SELECT I.EMP_K_NAME FROM QA010MS I WHERE I.EMP_NO = A.INPUT_EMP_NO) "
                             "INPUT_EMP_K_NAME\nFROM QA010MS C LEFT JOIN QB040MS A ON A.EMP_NO = C.EMP_NO AND "
                             "A.WORK_DATE = :pWORK_DATE LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = "
                             "A.WORK_KIND LEFT JOIN ZX010MS PP ON PP.HEAD = 'Q043' AND PP.DETAIL = A.WORK_PART\n"
                             "WHERE 1 = 1")
            + staffOn(QStringLiteral("C")) + EmpKindFilter(empKinds(), QStringLiteral("C")) + QStringLiteral(" AND ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), day, QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral(" = :pDEPT_CODE")
            + (chkAllWork->isChecked() ? QString() : QStringLiteral(" AND A.WORK_KIND <> '01'"))
            + QStringLiteral("\nORDER BY C.EMP_POS_CODE NULLS LAST, C.EMP_K_NAME, C.EMP_NO"));
    q.bind(QStringLiteral("pWORK_DATE"), workDate);
    q.bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    q.exec();
    cdsEmpWork->open(q);
}

// The same people and the same chkAllWork rule as OpenPeople, but for all departments at once on
// EmpPageDate, sorted by department first. The department is an inner join, so someone whose
// department is not in that day's table is left out.
void TfrmQBS140::LoadAllPeople()
{
    const SqlExpr day(QStringLiteral(":pWORK_DATE"));
    db::Query q(dbsDB(),
        QStringLiteral("SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, C.EMP_POS_CODE, C.EMP_NO, C.EMP_K_NAME, ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), day, QStringLiteral("ANN_POS_NAME"))
            + QStringLiteral(" ANN_POS_NAME, A.WORK_KIND, K.DETAIL_NAME WORK_KIND_NAME, A.WORK_PART, PP.DETAIL_NAME "
                             "WORK_PART_NAME, A.WORK_REM\nFROM QA010MS C JOIN ")
            + DeptAsOfSQL(day) + QStringLiteral(" D ON D.DEPT_CODE = ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), day, QStringLiteral("ANN_AFF_DEPT_CODE"))
            + QStringLiteral(
                "\nLEFT JOIN QB040MS A ON A.EMP_NO = C.EMP_NO AND A.WORK_DATE = :pWORK_DATE LEFT JOIN ZX010MS "
                "K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND LEFT JOIN ZX010MS PP ON PP.HEAD = 'Q043' "
                "AND PP.DETAIL = A.WORK_PART\nWHERE 1 = 1")
            + staffOn(QStringLiteral("C")) + EmpKindFilter(empKinds(), QStringLiteral("C"))
            + (chkAllWork->isChecked() ? QString() : QStringLiteral(" AND A.WORK_KIND <> '01'"))
            + QStringLiteral("\nORDER BY D.SORT_ORD, D.DEPT_CODE, C.EMP_POS_CODE NULLS LAST, C.EMP_K_NAME, C.EMP_NO"));
    q.bind(QStringLiteral("pWORK_DATE"), EmpPageDate);
    q.exec();
    cdsExcel->open(q);
}

QString TfrmQBS140::Subtitle() const
{
    return m_search.subtitle(pgcWork);
}

// Hands the print form the dataset already loaded for the page, so what prints is the last load
// and not a new query. The form is created without a parent, and its lifetime passes to the
// caller.
TfrmZZP010 *TfrmQBS140::CreatePrintForm(int page)
{
    switch (page) {
    case 2:
        return new TfrmQBP141(cdsSumWork);
    case 3:
        return new TfrmQBP142(cdsDeptWork);
    default:
        // The staff page shows one department while the printout covers all of them, so the rows
        // of cdsExcel are asked for before the form receives it.
        ensureAllPeople();
        return new TfrmQBP143(cdsExcel);
    }
}
