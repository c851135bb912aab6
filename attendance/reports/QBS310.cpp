/*
 * Counts attendance rows per day and employee kind and shows them as one grid line per day with a
 * total line at the end. DoSearch joins a staff query and a labourer query, turns the kinds into
 * columns, loads the result into cdsDef and appends the sums there. The kind table drives both the
 * grid columns and the SQL columns, and the period fields are the only search input. ListStateSet
 * withdraws the export from users without the affiliation right.
 */
#include "attendance/reports/QBS310.h"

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

using namespace insa;
using forms::Builder;

namespace {

// One kind as a column: `field` is both the SQL alias and the grid field, `kind` the value matched
// in the query. An entry added to the table therefore appears in the SQL, the grid and the total
// row at once. Kinds are compared as text, which keeps staff kind "02" apart from labourer kind
// "2".
struct KindColumn
{
    const char *field, *title, *kind;
};
// Staff kinds of head Q009 and the two labourer kinds.
constexpr KindColumn kKindColumns[] = { { "EMP_KIND_CODE_02", "정규직", "02" }, { "EMP_KIND_CODE_03", "계약직", "03" },
    { "EMP_KIND_CODE_04", "별정직", "04" }, { "EMP_KIND_CODE_05", "인턴", "05" },
    { "EMP_KIND_CODE_06", "촉탁직", "06" }, { "EMP_KIND_CODE_1", "계절A/B", "1" },
    { "EMP_KIND_CODE_2", "일용직", "2" } };

} // namespace

TfrmQBS310::TfrmQBS310(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBS310"));
    setWindowTitle(QStringLiteral("기간별/직급별 재직인원(근태입력기준)"));
    Builder s(panSearch);
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회기간"), QStringLiteral("9999-99-99;1;_"), 90);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QList<widgets::GridColumn> columns = { { QStringLiteral("WORK_DATE"), QStringLiteral("날짜"), 90 },
        { QStringLiteral("TOTAL_CNT"), QStringLiteral("전체"), 70, QStringLiteral("#,##0") } };
    for (const KindColumn &c : kKindColumns)
        columns.append({ QLatin1String(c.field), QString::fromUtf8(c.title), 70, QStringLiteral("#,##0") });
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
}

void TfrmQBS310::FormCreate()
{
    TfrmListForm::FormCreate();
    HideRecordTools(this);
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    // "전체" and the staff kinds in their colours.
    rgrDef->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        // The prefix ends in 0, so it matches the staff columns 02 to 06 but not EMP_KIND_CODE_1
        // and EMP_KIND_CODE_2; the labourer columns and the date keep the default background.
        const QString field = rgrDef->column(column).field;
        if (field == QLatin1String("TOTAL_CNT"))
            style.background = QColor(220, 215, 200);
        else if (field.startsWith(QLatin1String("EMP_KIND_CODE_0")))
            style.background = QColor(220, 210, 200);
    });
    RefreshListState();
}

void TfrmQBS310::ListStateSet()
{
    // Only ever takes the export away; with the right, AllowExcel keeps the value it already has.
    if (!HasDeptRight(RightAffiliation, {}))
        AllowExcel = 0;
}

void TfrmQBS310::DoSearch()
{
    // Staff by the kind of their latest order on the day (concurrent posts aside), labourers by
    // contract type up to the end of their contract (an open contract runs to today).
    const QString counts
        = QStringLiteral("SELECT B.WORK_DATE, (SELECT H.ANN_KIND_CODE FROM QA140HS H WHERE H.EMP_NO = B.EMP_NO "
                         "AND H.ANN_SEQ_NO = (SELECT MAX(X.ANN_SEQ_NO) FROM QA140HS X WHERE X.EMP_NO = B.EMP_NO "
                         "AND X.ANN_DATE <= B.WORK_DATE AND X.ANN_CODE NOT IN ('16', '17', '18', '19'))) KIND "
                         "FROM QB040MS B WHERE B.WORK_DATE BETWEEN :pFROM AND :pTO");
    // An empty end date becomes null through NULLIF and then today through COALESCE. A contract
    // ending 2024-03-10 keeps the row of 2024-03-10 and drops that of 2024-03-11. Contract type 2
    // stays "2"; any other type, null included, counts as "1".
    const QString labourers
        = QStringLiteral("SELECT D.LAB_DATE, CASE WHEN G.CONT_TYPE = '2' THEN '2' ELSE '1' END KIND FROM QG100MS D "
                         "JOIN QG010MS G ON G.LAB_NO = D.LAB_NO WHERE D.LAB_DATE BETWEEN :pFROM AND :pTO "
                         "AND D.LAB_DATE <= COALESCE(NULLIF(G.LAB_END_DATE, ''), :pTODAY)");
    QStringList spread;
    // Each kind becomes a sum that takes the count on a match and 0 otherwise, so a day without
    // that kind shows 0 and not null.
    for (const KindColumn &c : kKindColumns)
        spread << QStringLiteral("CAST(SUM(CASE WHEN T.KIND = '%1' THEN T.CNT ELSE 0 END) AS INTEGER) %2")
                      .arg(QLatin1String(c.kind), QLatin1String(c.field));
    // The inner queries give one line per day and kind, the outer one folds them into one line per
    // day. UNION drops equal lines, so the two halves must share no kind value. TOTAL_CNT adds
    // every line, also one whose kind is null or not in the table, and can then exceed the sum of
    // the kind columns.
    const QString sql
        = QStringLiteral("SELECT T.WORK_DATE, CAST(SUM(T.CNT) AS INTEGER) TOTAL_CNT, %1 FROM ("
                         "SELECT S.WORK_DATE, S.KIND, COUNT(*) CNT FROM (%2) S GROUP BY S.WORK_DATE, S.KIND "
                         "UNION SELECT L.LAB_DATE, L.KIND, COUNT(*) FROM (%3) L GROUP BY L.LAB_DATE, L.KIND) T "
                         "GROUP BY T.WORK_DATE ORDER BY T.WORK_DATE")
              .arg(spread.join(QStringLiteral(", ")), counts, labourers);
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM"), medSearchWORK_FROM_DATE->text());
    qryQuery->bind(QStringLiteral("pTO"), medSearchWORK_TO_DATE->text());
    qryQuery->bind(QStringLiteral("pTODAY"), GetToday(true));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    if (!cdsDef->isEmpty()) {
        // The total row: every column summed, the date left empty.
        QList<qint64> sums(cdsDef->fieldCount(), 0);
        // Starts at column 1 because the SELECT puts the date at 0 and numbers after it; a text
        // column added there would be summed as 0. The sums are complete before the append, so the
        // new row is not read into itself. Days with 40 and 42 people total 82, counting someone
        // present on both days twice.
        for (int r = 0; r < cdsDef->recordCount(); ++r)
            for (int c = 1; c < cdsDef->fieldCount(); ++c)
                sums[c] += cdsDef->valueAt(r, c).toLongLong();
        cdsDef->append();
        for (int c = 1; c < cdsDef->fieldCount(); ++c)
            cdsDef->field(c).setAsInteger(sums[c]);
        cdsDef->post();
        // The append leaves the cursor on the total row, so the list is put back to its first day.
        cdsDef->first();
    }
    RefreshListState();
}

void TfrmQBS310::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}
