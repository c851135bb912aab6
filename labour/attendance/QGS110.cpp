/*
 * Shows the labourers' attendance of a day in three views: totals by kind, counts by department,
 * and the people of one department. The lists are built from labourersOfDay, which pairs the
 * labourers on the books with their record of the day, except the totals by kind, which start from
 * the records themselves. openList runs each list's SQL with the day bound and loads the result
 * into the page's data set. For printing, CreatePrintForm copies the loaded rows into cdsPrint
 * under the field names the print forms expect, so a print shows what was last loaded.
 */
#include "labour/attendance/QGS110.h"

#include "attendance/status/QBP141.h"
#include "attendance/status/QBP142.h"
#include "attendance/status/QBP143.h"
#include "database/procs/common/LabourSql.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "workforce/StatusSearch.h"

#include <QTabWidget>

using namespace insa;
using forms::Builder;

namespace {

const QColor kTotalBack(210, 210, 210);

// The name of the attendance kind W.WORK_KIND.
const QString kKindName
    = QStringLiteral("CASE W.WORK_KIND WHEN '0' THEN '근무' WHEN '1' THEN '휴무' WHEN '2' THEN '유급' "
                     "WHEN '3' THEN '무급' WHEN '4' THEN '반일근무' ELSE '' END");

// The labourer L is on the books on :pDAY: a missing start or end stands for 2999-12-31.
const char *const kOnBooks = "COALESCE(NULLIF(L.LAB_BGN_DATE, ''), '2999-12-31') <= :pDAY AND "
                             "COALESCE(NULLIF(L.LAB_END_DATE, ''), '2999-12-31') >= :pDAY";

// The labourers on the books on :pDAY with their department (AFF_DEPT of the wage row in force,
// else WORK_AREA), sex and record of the day (W, absent when none).
QString labourersOfDay(const QString &columns)
{
    // The date condition on W belongs in the join: in the WHERE clause it would drop labourers
    // without a record, who must stay with NULL in the W columns. `columns` is put straight after
    // DEPT_CODE, so it is either empty or starts with a comma. A labourer with no start date is
    // left out, since 2999-12-31 lies after the day asked for.
    return QStringLiteral("SELECT L.LAB_NO, L.LAB_K_NAME, L.LAB_SEX, %1 DEPT_CODE%2 FROM QG010MS L "
                          "LEFT JOIN QG100MS W ON W.LAB_NO = L.LAB_NO AND W.LAB_DATE = :pDAY WHERE %3")
        .arg(labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")), columns, QLatin1String(kOnBooks));
}

QString countIf(const QString &condition, const QString &name)
{
    // A condition that comes out NULL counts as 0, so labourers without a record add nothing to a
    // kind. Over no rows at all the SUM itself is NULL.
    return QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) %2").arg(condition, name);
}

// The labourer columns of a day record.
QString dayColumns()
{
    // The test on W.LAB_NO separates "no record" (an empty mark) from "not approved" (Ｘ). A record
    // whose approval flag is NULL also shows Ｘ.
    return QStringLiteral(", W.WORK_KIND, %1 WORK_NAME, W.OT_TIME, W.NI_TIME, CASE WHEN W.LAB_NO IS NULL THEN NULL "
                          "WHEN W.TEAM_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END TEAM_APPR_OX, CASE WHEN W.LAB_NO IS NULL "
                          "THEN NULL WHEN W.AFF_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END AFF_APPR_OX, "
                          "(SELECT I.EMP_K_NAME FROM QA010MS I WHERE I.EMP_NO = W.INPUT_EMP_NO) INPUT_EMP_K_NAME")
        .arg(kKindName);
}

// Fills `to` (text fields) for a print form from the rows of `from`: each print field takes a field
// of the list, or a fixed text written "=text".
void copyForPrint(data::DataSet *from, data::DataSet *to, const QList<std::pair<const char *, const char *>> &fields)
{
    // The target is shared by all print pages, so its old fields must go before the new ones are
    // defined.
    to->close();
    to->clearFields();
    for (const auto &f : fields)
        to->addField(QLatin1String(f.first), data::FieldType::String, 200);
    to->createDataSet();
    // A list that was never loaded yields an open set with the right fields and no rows.
    if (!from->isActive())
        return;
    // Rows are read by index, which leaves the cursor of `from`, and so the selected row on
    // screen, where it is.
    for (int row = 0; row < from->recordCount(); ++row) {
        to->append();
        for (const auto &f : fields) {
            const QString source = QString::fromUtf8(f.second);
            // "=0" writes "0" in every row and "=" alone writes an empty text; without the sign
            // the text names a field, whose displayed text is copied.
            const data::Field *field = source.startsWith(u'=') ? nullptr : from->findField(source);
            to->fieldByName(QLatin1String(f.first))
                .setAsString(field ? from->displayTextAt(row, field->index()) : source.mid(1));
        }
        to->post();
    }
    to->first();
}

} // namespace

TfrmQGS110::TfrmQGS110(QWidget *parent)
    : TfrmDailyStatus(parent, QStringLiteral("frmQGS110"), QStringLiteral("일근태 현황"))
{
    medSearchWORK_MONT = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    rgrSumWork = Builder(tshSumWork)
                     .grid(QStringLiteral("rgrSumWork"), cdsSumWork,
                         { { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 120 },
                             { QStringLiteral("EMP_M_CNT"), QStringLiteral("남"), 60 },
                             { QStringLiteral("EMP_F_CNT"), QStringLiteral("여"), 60 },
                             { QStringLiteral("EMP_T_CNT"), QStringLiteral("계"), 60 } });
    rgrDeptWork = Builder(tshDeptWork)
                      .grid(QStringLiteral("rgrDeptWork"), cdsDeptWork,
                          { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 180 },
                              { QStringLiteral("EMP_M_CNT"), QStringLiteral("인원(남)"), 60 },
                              { QStringLiteral("EMP_F_CNT"), QStringLiteral("인원(여)"), 60 },
                              { QStringLiteral("EMP_T_CNT"), QStringLiteral("인원(계)"), 60 },
                              { QStringLiteral("WORK_KIND_0_M"), QStringLiteral("근무(남)"), 60 },
                              { QStringLiteral("WORK_KIND_0_F"), QStringLiteral("근무(여)"), 60 },
                              { QStringLiteral("WORK_KIND_0"), QStringLiteral("근무(계)"), 60 },
                              { QStringLiteral("WORK_KIND_1"), QStringLiteral("휴무"), 50 },
                              { QStringLiteral("WORK_KIND_2"), QStringLiteral("공가(유급)"), 70 },
                              { QStringLiteral("WORK_KIND_3"), QStringLiteral("병가(무급)"), 70 },
                              { QStringLiteral("WORK_KIND_4"), QStringLiteral("반일근무"), 60 } });
    Builder emp(tshEmpWork);
    rgrDept = emp.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 160 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(230);
    // Shared by the department's list and the export grid, which puts the department name in
    // front, so a column added here appears in both.
    const QVector<widgets::GridColumn> labourerColumns { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
        { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 70 },
        { QStringLiteral("OT_TIME"), QStringLiteral("연장근무"), 60 },
        { QStringLiteral("NI_TIME"), QStringLiteral("심야근무"), 60 },
        { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 },
        { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 },
        { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력사원"), 70 } };
    rgrEmpWork = emp.grid(QStringLiteral("rgrEmpWork"), cdsEmpWork, labourerColumns);
    QVector<widgets::GridColumn> all { { QStringLiteral("AFF_NAME"), QStringLiteral("부서"), 120 } };
    all += labourerColumns;
    rgrExcel = Builder(panDisp).grid(QStringLiteral("rgrExcel"), cdsExcel, all);
    cdsPrint = Builder::dataSet(this, QStringLiteral("cdsPrint"));
    finishLists();

    // The weekend in the day list; the total and head-count rows in grey.
    for (widgets::Grid *g : { rgrDate, rgrSumWork, rgrDeptWork }) {
        // One handler serves three grids. Rows past the last record are skipped, and a list
        // without the name field gives an empty name, which lets the day list fall through to the
        // weekday colouring of column 1.
        g->setDrawCellHandler([this, g](int row, int column, widgets::CellStyle &style) {
            data::DataSet *ds = g->dataSet();
            if (!ds || !ds->isActive() || row >= ds->recordCount())
                return;
            const data::Field *name
                = ds->findField(g == rgrSumWork ? QStringLiteral("WORK_NAME") : QStringLiteral("AFFR_NAME"));
            const QString first = name ? ds->textAt(row, name->index()) : QString();
            if (first == u"합계" || first == u"총원")
                style.background = kTotalBack;
            else if (g == rgrDate && column == 1)
                attendance::paintWeekday(
                    ds->textAt(row, ds->fieldByName(QStringLiteral("DAY_OF_WEEK")).index()), style);
        });
    }
}

void TfrmQGS110::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    // Both checks come before the first page is shown; if either fails, the month stays unset and
    // no page is loaded from here. CurMonth is read only after InitWorkVar has filled WorkVar.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    showFirstPage();
}

bool TfrmQGS110::CheckMonth()
{
    attendance::StatusSearch search;
    search.month = medSearchWORK_MONT;
    return search.checkMonth(this);
}

void TfrmQGS110::openList(data::DataSet *list, const QString &sql, const QString &day, const QString &dept)
{
    // The day is bound once by name although the SQL may use :pDAY in several places. :pDEPT is
    // bound only when `dept` is not null, so SQL that contains it needs a department, and an empty
    // but non-null one is still bound.
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pDAY"), day);
    if (!dept.isNull())
        q.bind(QStringLiteral("pDEPT"), dept);
    q.exec();
    list->open(q);
}

void TfrmQGS110::loadSumPage()
{
    // One row per kind present among the day's records, whether or not the labourer is on the books.
    openList(cdsSumWork,
        QStringLiteral("SELECT W.WORK_KIND, %1 WORK_NAME, %2, %3, COUNT(*) EMP_T_CNT FROM QG100MS W JOIN QG010MS L ON "
                       "L.LAB_NO = W.LAB_NO WHERE W.LAB_DATE = :pDAY GROUP BY W.WORK_KIND ORDER BY W.WORK_KIND")
            .arg(kKindName, countIf(QStringLiteral("L.LAB_SEX = 'M'"), QStringLiteral("EMP_M_CNT")),
                countIf(QStringLiteral("L.LAB_SEX = 'F'"), QStringLiteral("EMP_F_CNT"))),
        SumPageDate);
    // Summed before the two extra rows are appended, so the totals do not count themselves. With
    // 10 men and 5 women in kind 0 and 2 men and 1 woman in kind 1, the sums are 12, 6 and 18.
    qint64 sums[3] = {};
    const char *const counts[3] = { "EMP_M_CNT", "EMP_F_CNT", "EMP_T_CNT" };
    for (cdsSumWork->first(); !cdsSumWork->eof(); cdsSumWork->next())
        for (int i = 0; i < 3; ++i)
            sums[i] += cdsSumWork->fieldByName(QLatin1String(counts[i])).asInteger();
    // The head count comes from the books, not from the records, so it can differ from the sum
    // above: 20 on the books against 18 records. An aggregate without GROUP BY returns exactly one
    // row, so next() needs no test, and NULL sums on an empty day read as 0.
    db::Query heads(dbsDB(),
        QStringLiteral("SELECT %1, %2, COUNT(*) FROM QG010MS L WHERE %3")
            .arg(countIf(QStringLiteral("L.LAB_SEX = 'M'"), QStringLiteral("M")),
                countIf(QStringLiteral("L.LAB_SEX = 'F'"), QStringLiteral("F")), QLatin1String(kOnBooks)));
    heads.bind(QStringLiteral("pDAY"), SumPageDate).exec();
    heads.next();
    qint64 onBooks[3] = { heads.value(0).toLongLong(), heads.value(1).toLongLong(), heads.value(2).toLongLong() };
    // Kinds "8" and "9" lie beyond the real kinds 0 to 4 and keep the extra rows in order after
    // them. Both arrays decay to pointers here, which gives the two tuples the same type.
    for (const auto &[kind, name, values] : { std::tuple { "8", "합계", sums }, std::tuple { "9", "총원", onBooks } }) {
        cdsSumWork->append();
        cdsSumWork->fieldByName(QStringLiteral("WORK_KIND")).setAsString(QLatin1String(kind));
        cdsSumWork->fieldByName(QStringLiteral("WORK_NAME")).setAsString(QString::fromUtf8(name));
        for (int i = 0; i < 3; ++i)
            cdsSumWork->fieldByName(QLatin1String(counts[i])).setValue(values[i]);
        cdsSumWork->post();
    }
    cdsSumWork->first();
}

void TfrmQGS110::loadDeptPage()
{
    // COUNT(X.LAB_NO) rather than COUNT(*): a department nobody belongs to still has one joined
    // row, which must count as 0.
    QStringList columns { countIf(QStringLiteral("X.LAB_SEX = 'M'"), QStringLiteral("EMP_M_CNT")),
        countIf(QStringLiteral("X.LAB_SEX = 'F'"), QStringLiteral("EMP_F_CNT")),
        QStringLiteral("COUNT(X.LAB_NO) EMP_T_CNT"),
        countIf(QStringLiteral("X.WORK_KIND = '0' AND X.LAB_SEX = 'M'"), QStringLiteral("WORK_KIND_0_M")),
        countIf(QStringLiteral("X.WORK_KIND = '0' AND X.LAB_SEX = 'F'"), QStringLiteral("WORK_KIND_0_F")) };
    for (int kind = 0; kind <= 4; ++kind)
        columns << countIf(QStringLiteral("X.WORK_KIND = '%1'").arg(kind), QStringLiteral("WORK_KIND_%1").arg(kind));
    // The conditions touch only D, so departments without labourers stay in the list; a NULL
    // DEPT_TYPE is read as ' ' and kept. Labourers without a record count in EMP_T_CNT but in no
    // kind: with 20 on the books, 15 working and 2 resting, 3 have no record.
    openList(cdsDeptWork,
        QStringLiteral(
            "SELECT D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, COALESCE(NULLIF(D.AFFR_NAME, ''), D.AFF_NAME) AFFR_NAME, "
            "%1 FROM (%2) D LEFT JOIN (%3) X ON X.DEPT_CODE = D.AFF_CODE WHERE D.AFF_CODE <> '0000' AND "
            "COALESCE(D.DEPT_TYPE, ' ') <> '0' GROUP BY D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, D.AFFR_NAME "
            "ORDER BY D.SORT_ORD, D.AFF_CODE")
            .arg(columns.join(QStringLiteral(", ")), GetDeptTreeSql(DeptPageDate, QStringLiteral("N")),
                labourersOfDay(QStringLiteral(", W.WORK_KIND"))),
        DeptPageDate);
}

void TfrmQGS110::OpenDeptList(const QString &day)
{
    // The inner join lists only departments that have a labourer on the books that day, unlike the
    // department page, so COUNT(*) is right here.
    openList(cdsDept,
        QStringLiteral("SELECT D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, COALESCE(NULLIF(D.AFFR_NAME, ''), D.AFF_NAME) "
                       "AFFR_NAME, COUNT(*) EMP_CNT FROM (%1) D JOIN (%2) X ON X.DEPT_CODE = D.AFF_CODE GROUP BY "
                       "D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, D.AFFR_NAME ORDER BY D.SORT_ORD, D.AFF_CODE")
            .arg(GetDeptTreeSql(day, QStringLiteral("N")), labourersOfDay({})),
        day);
}

void TfrmQGS110::OpenPeople(const QString &day)
{
    // Takes the department from the current row of cdsDept, which must be loaded first. Without
    // chkAllWork the condition removes those at work and also those without a record, because NULL
    // <> '0' is not true.
    openList(cdsEmpWork,
        QStringLiteral("SELECT X.* FROM (%1) X WHERE X.DEPT_CODE = :pDEPT%2 ORDER BY X.LAB_NO")
            .arg(labourersOfDay(dayColumns()),
                chkAllWork->isChecked() ? QString() : QStringLiteral(" AND X.WORK_KIND <> '0'")),
        day, cdsDept->fieldByName(QStringLiteral("AFF_CODE")).asString());
}

void TfrmQGS110::LoadAllPeople()
{
    // Starts from the people, so a labourer whose department is not in the day's tree is still
    // exported, with an empty name. The chkAllWork filter does not apply: everyone on the books is
    // included.
    openList(cdsExcel,
        QStringLiteral("SELECT D.AFF_NAME, X.* FROM (%1) X LEFT JOIN (%2) D ON D.AFF_CODE = X.DEPT_CODE "
                       "ORDER BY D.SORT_ORD, X.DEPT_CODE, X.LAB_NO")
            .arg(labourersOfDay(dayColumns()), GetDeptTreeSql(EmpPageDate, QStringLiteral("N"))),
        EmpPageDate);
}

TfrmZZP010 *TfrmQGS110::CreatePrintForm(int page)
{
    // The print forms take the labourers' rows under their own field names: the labourers'
    // columns of the totals, the department page's kinds under the staff kinds they stand for,
    // the department's labourers as listed.
    switch (page) {
    case 2:
        // The columns not fed by labourers are fixed at 0, so the grand total equals the
        // labourers' own: 10 men and 5 women give 15 in both LAB_T_CNT and TOT_T_CNT.
        copyForPrint(cdsSumWork, cdsPrint,
            { { "WORK_KIND_NAME", "WORK_NAME" }, { "EMP_M_02_CNT", "=0" }, { "EMP_F_02_CNT", "=0" },
                { "EMP_M_03_CNT", "=0" }, { "EMP_F_03_CNT", "=0" }, { "EMP_T_CNT", "=0" }, { "LAB_M_CNT", "EMP_M_CNT" },
                { "LAB_F_CNT", "EMP_F_CNT" }, { "LAB_T_CNT", "EMP_T_CNT" }, { "TOT_T_CNT", "EMP_T_CNT" } });
        return new TfrmQBP141(cdsPrint);
    case 3:
        // The kind numbers do not carry over: labourer kind 1 goes to WORK_KIND_21, 2 to 06, 3 to
        // 04 and 4 to 23. A new kind needs its own pair here.
        copyForPrint(cdsDeptWork, cdsPrint,
            { { "L_NAME", "AFFR_NAME" }, { "EMP_M_CNT", "EMP_M_CNT" }, { "EMP_F_CNT", "EMP_F_CNT" },
                { "EMP_CNT", "EMP_T_CNT" }, { "WORK_KIND_01_M", "WORK_KIND_0_M" },
                { "WORK_KIND_01_F", "WORK_KIND_0_F" }, { "WORK_KIND_01", "WORK_KIND_0" },
                { "WORK_KIND_21", "WORK_KIND_1" }, { "WORK_KIND_06", "WORK_KIND_2" }, { "WORK_KIND_04", "WORK_KIND_3" },
                { "WORK_KIND_23", "WORK_KIND_4" } });
        return new TfrmQBP142(cdsPrint);
    default: {
        // The field list holds bare pointers, so these byte arrays must be named locals that
        // outlive the copyForPrint call. The leading "=" makes the department a fixed text
        // repeated on every row.
        const QByteArray code = ("=" + cdsDept->fieldByName(QStringLiteral("AFF_CODE")).asString()).toUtf8();
        const QByteArray name = ("=" + cdsDept->fieldByName(QStringLiteral("AFF_NAME")).asString()).toUtf8();
        copyForPrint(cdsEmpWork, cdsPrint,
            { { "DEPT_CODE", code.constData() }, { "DEPT_NAME", name.constData() }, { "EMP_NO", "LAB_NO" },
                { "EMP_K_NAME", "LAB_K_NAME" }, { "ANN_POS_NAME", "=" }, { "WORK_KIND_NAME", "WORK_NAME" },
                { "WORK_REM", "=" } });
        return new TfrmQBP143(cdsPrint);
    }
    }
}
