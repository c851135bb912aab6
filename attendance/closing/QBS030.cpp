/*
 * Lists the employees who are exempt from normal attendance in a chosen month, drawn from
 * attendance exceptions, maternity leave and two kinds of personnel order. DoSearch checks the
 * month, lets InitWorkVar set the period in WorkVar, then runs one query that joins the three
 * sources to the employee master and applies the rights, service and employee kind filters. One
 * table of reasons feeds both the SQL and ExceptionReason, so the two give the same wording for
 * the same flags.
 */
#include "attendance/closing/QBS030.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// Order matters: lines asking for more flags stand before those asking for fewer, or a single-flag
// line would hide the combinations. Each line needs at least one 'Y', because a line of '*' alone
// would give a WHEN without a condition.
struct ExceptionReasonLine
{
    char work, holi, accu; // 'Y' required, '*' any
    const char *reason;
};

// The first matching line names the reason.
constexpr ExceptionReasonLine kExceptionReasons[] = {
    { 'Y', 'Y', 'Y', "[근태]+[휴무/휴가]+[적치휴무] 예외" },
    { 'Y', 'Y', '*', "[근태]+[휴무/휴가] 예외" },
    { 'Y', '*', 'Y', "[근태]+[적치휴무] 예외" },
    { '*', 'Y', 'Y', "[휴무/휴가]+[적치휴무] 예외" },
    { 'Y', '*', '*', "[근태] 예외" },
    { '*', 'Y', '*', "[휴무/휴가] 예외" },
    { '*', '*', 'Y', "[적치휴무] 예외" },
};
// Used when no flag is set. The list's own query requires at least one flag, so its rows get a
// reason from the table.
const char *const kOtherExceptionReason = "예외";

// A '*' accepts a flag that is set as well as one that is not, which is why the line order decides
// between several matches.
bool reasonFlagMatches(char wanted, bool set)
{
    return wanted == '*' || set;
}

// The reason table as a CASE over the flags of the row under alias W.
QString exceptionReasonSql()
{
    // CASE takes the first true WHEN, just as ExceptionReason takes the first matching line. The
    // third line, for instance, becomes WHEN W.WKEX_WORK_EXCP_YN = 'Y' AND W.WKEX_ACCU_EXCP_YN =
    // 'Y' THEN and its reason.
    QString sql = QStringLiteral("CASE");
    for (const ExceptionReasonLine &line : kExceptionReasons) {
        QStringList conditions;
        for (auto [wanted, column] : { std::pair { line.work, "W.WKEX_WORK_EXCP_YN" },
                 std::pair { line.holi, "W.WKEX_HOLI_EXCP_YN" }, std::pair { line.accu, "W.WKEX_ACCU_EXCP_YN" } })
            if (wanted == 'Y')
                conditions << QLatin1String(column) + QStringLiteral(" = 'Y'");
        // The reason goes between single quotes as it stands, so the texts in the table must not
        // contain one.
        sql += QStringLiteral(" WHEN ") + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN '")
            + QString::fromUtf8(line.reason) + u'\'';
    }
    return sql + QStringLiteral(" ELSE '") + QString::fromUtf8(kOtherExceptionReason) + QStringLiteral("' END");
}

} // namespace

// With work and accu set but not holi, the first two lines fail on holi and the third one matches.
QString TfrmQBS030::ExceptionReason(bool work, bool holi, bool accu)
{
    for (const ExceptionReasonLine &line : kExceptionReasons)
        if (reasonFlagMatches(line.work, work) && reasonFlagMatches(line.holi, holi)
            && reasonFlagMatches(line.accu, accu))
            return QString::fromUtf8(line.reason);
    return QString::fromUtf8(kOtherExceptionReason);
}

TfrmQBS030::TfrmQBS030(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBS030"));
    setWindowTitle(QStringLiteral("근태 예외자 현황"));
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 3);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70 },
            { QStringLiteral("EXCP_NAME"), QStringLiteral("예외사유"), 220 },
            { QStringLiteral("BGN_DATE"), QStringLiteral("예외시작일"), 100 },
            { QStringLiteral("END_DATE"), QStringLiteral("예외종료일"), 100 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AddList(cdsDef, AtBrowseEnd::Keep);
}

void TfrmQBS030::FormCreate()
{
    TfrmListForm::FormCreate();
    HideRecordTools(this);
    InitFormControls(this, nullptr, nullptr);
    // When the work period cannot be set up, the search fields stay without their starting values.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    RefreshListState();
}

void TfrmQBS030::ListStateSet()
{
    AllowExcel = HasDeptRight(RightAffiliation, {}) ? 1 : 0;
}

void TfrmQBS030::DoSearch()
{
    const QString month = medSearchWORK_MONT->editText();
    // Adding a first day turns the month into a date that can be checked: 2024-05 becomes
    // 2024-05-01 and passes, 2024-13 fails. This uses editText(), which includes the dash.
    if (!QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    RefreshListState();
    // Sets the FromDate and ToDate used below, both in the filters and as query parameters, so it
    // must come before the SQL is built.
    if (!InitWorkVar(WorkVar, medSearchWORK_MONT->text(), this))
        return;
    static const int kKinds[] = { EmpKindAll, EmpKindContract, EmpKindOther };
    // The bounds keep the index inside the array; with no button selected, -1 becomes 0 and stands
    // for all employees.
    const int kind = kKinds[qBound(0, grpSearchEMP_KIND_CODE->itemIndex(), 2)];
    // The three sources, each overlapping the period; open ends read as 2100-01-01.
    const QString sources = QStringLiteral("SELECT '2' SRC, W.EMP_NO, ") + exceptionReasonSql()
        + QStringLiteral(
            " EXCP_NAME, W.WKEX_BGN_DATE BGN_DATE, W.WKEX_END_DATE END_DATE FROM QB030MS W "
            "WHERE (W.WKEX_WORK_EXCP_YN = 'Y' OR W.WKEX_HOLI_EXCP_YN = 'Y' OR W.WKEX_ACCU_EXCP_YN = 'Y') "
            "AND W.WKEX_BGN_DATE <= :pTO AND COALESCE(W.WKEX_END_DATE, '2100-01-01') >= :pFROM "
            "UNION SELECT '3', M.EMP_NO, '출산', M.DELI_S_DATE, M.DELI_E_DATE FROM QB130MS M "
            "WHERE M.DELI_S_DATE <= :pTO AND COALESCE(M.DELI_E_DATE, '2100-01-01') >= :pFROM "
            "UNION SELECT '4', H.EMP_NO, CASE H.ANN_CODE WHEN '11' THEN '휴직' ELSE '공상' END, H.ANN_DATE, "
            "H.ANN_END_DATE FROM QA140HS H WHERE H.ANN_CODE IN ('11', '20') "
            "AND H.ANN_DATE <= :pTO AND COALESCE(H.ANN_END_DATE, '2100-01-01') >= :pFROM");
    // Identical rows once; the outer select orders by the result's own columns.
    const QString sql = QStringLiteral("SELECT * FROM (SELECT DISTINCT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr("X.END_DATE"), true)
        + QStringLiteral("X.EXCP_NAME, X.BGN_DATE, X.END_DATE, X.SRC FROM (") + sources
        + QStringLiteral(") X JOIN QA010MS A ON A.EMP_NO = X.EMP_NO ")
        // The rights filter opens the WHERE clause.
        + DeptRightsFilter(1, 2, {}, false, {}, QStringLiteral("A"), {}, WorkVar.FromDate, WorkVar.ToDate)
        + InServiceSQL(WorkVar.FromDate, WorkVar.ToDate, {}, QStringLiteral("A"))
        + EmpKindFilter(kind, QStringLiteral("A"))
        + QStringLiteral(") L ORDER BY L.SRC, L.BGN_DATE DESC, L.EMP_NO, L.END_DATE, L.EXCP_NAME");
    // Each source uses both parameters, which are bound once by name. For a period from 2024-05-01
    // to 2024-05-31, a row from 2024-04-20 to 2024-05-02 is listed, as it starts by the last day
    // and ends on or after the first.
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}

void TfrmQBS030::DoExcel()
{
    const int kind = grpSearchEMP_KIND_CODE->itemIndex();
    // The title joins the month and the label of the chosen employee kind, as in 2024-05 / 전체.
    ExportDataSetToExcel(
        rgrDef, medSearchWORK_MONT->editText() + QStringLiteral(" / ") + grpSearchEMP_KIND_CODE->items().value(kind));
}
