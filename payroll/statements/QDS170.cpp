/*
 * Lists the pay statements of one pay run and hands that list to a print form. DoSearch composes a
 * single SQL statement whose columns serve both the grid and the print form: totals, family
 * counts, leave, attendance, and a name and amount column for each usable catalogue item. Its rows
 * stay in cdsDef and the run's remark in StatementRemark; printing, preview and the Excel export
 * work from the rows without querying again, so a search has to come first. Text and parameters of
 * the SQL grow together, and the run's pay code decides which parts are real and which are
 * constant zeros.
 */
#include "payroll/statements/QDS170.h"

#include "database/procs/payroll/LedgerSql.h"
#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/EmpKindGroup.h"
#include "payroll/statements/QDP170.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QRegularExpression>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// An item code of the catalogues names the statement's amount column ("ALLW_A001_AMT"); a code
// that could not be part of a column name is left off the statement.
bool usableCode(const QString &code)
{
    // The code is spliced into a column name and cannot be bound there, hence the strict pattern:
    // "A001" passes; an empty code, "A-01" or eleven characters do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    return pattern.match(code).hasMatch();
}

} // namespace

TfrmQDS170::TfrmQDS170(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS170"));
    setWindowTitle(QStringLiteral("급상여 명세서"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    grpSearchEMP_KIND_CODE = payroll::addEmpKindGroup(s, false);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    auto text = [](const char *field, const char *title, int width, Qt::Alignment a = Qt::AlignLeft) {
        return column(QLatin1String(field), QString::fromUtf8(title), width, a);
    };
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { text("ANN_AFF_DEPT_NAME", "부서", 160), text("EMP_NO", "사원번호", 70, Qt::AlignCenter),
            text("EMP_K_NAME", "성명", 60), text("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter),
            text("ANN_POS_NAME", "직위", 60), text("ANN_CLS_NAME", "직급", 60), text("PSCL_SAL_CLS_NAME", "호봉", 50),
            text("PAY_NORM_AMT", "기본임금", 90, Qt::AlignRight),
            text("PAY_ALLW_TOT_AMT", "지급총액", 90, Qt::AlignRight),
            text("PAY_DEDU_TOT_AMT", "공제총액", 90, Qt::AlignRight),
            text("PAY_REAL_AMT", "실수령액", 90, Qt::AlignRight) });
    rgrDef->setFixedColumns(3);
}

void TfrmQDS170::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // A refusal here, or a failed work period below, ends FormCreate before the look-ups are
    // attached and the list state is refreshed.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    m_search.offerRegularRuns(this);
    // The regular pay to start with, so that a search lists a run.
    m_search.openOnRegularPay(this, WorkVar);
    // The popup offers only employees with a row in QD040MS, the table DoSearch inner-joins;
    // anyone else could be picked but would not be listed.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

void TfrmQDS170::DoSearch()
{
    if (!m_search.check(this))
        return;
    // A typed employee number puts the kind group back to its first item, so that a kind picked
    // earlier does not stay in the filter that EmpKindFilter builds from the group below.
    if (!edtSearchEMP_NO->text().trimmed().isEmpty())
        grpSearchEMP_KIND_CODE->setItemIndex(0);
    const QString month = m_search.monthText();
    const QString code = m_search.codeText();
    // Moves WorkVar to the searched month. The period dates and the neighbouring months bound
    // further down come from it, so this has to run before the parameters are collected.
    InitWorkVar(WorkVar, month, this);
    const bool regular = code == u"01";
    const bool withLeave = regular || code == u"04";

    // Cleared first, so that a run without a QD100MS row does not keep the remark of the run
    // searched before.
    StatementRemark.clear();
    {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT PAY_CONT FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"));
        q.bind(QStringLiteral("pPAY_YM"), month).bind(QStringLiteral("pPAY_CODE"), code).exec();
        if (q.next())
            StatementRemark = q.str(0);
    }

    // Regular pay is judged on the period's last day, any other run on each employee's pay date.
    const SqlExpr asOf(regular ? QStringLiteral(":pAS_OF") : QStringLiteral("A.PAY_DATE"));
    // The same date as asOf, but for the inner select, where the pay rows have the alias X instead
    // of A.
    const SqlExpr asOfInRow(regular ? QStringLiteral(":pAS_OF") : QStringLiteral("X.PAY_DATE"));
    QList<QPair<QString, QString>> params;

    // A placeholder and its parameter belong to the same condition: :pAS_OF, for instance, is in
    // the text for regular pay only, and only that branch adds it to params.
    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), asOf, true)
        + RefTableSQL(2, SqlExpr("A.EMP_NO"), asOf)
        + QStringLiteral(
            " PSCL_SAL_CLS_NAME, E.SORT_ORD, E.DEPT_CODE, E.R_NAME, A.PAY_DATE, A.PAY_NORM_AMT,"
            " A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT,"
            " CASE WHEN B.PAY_HMND_MATE_YN = 'Y' THEN 1 ELSE 0 END PAY_HMND_MATE_CNT,"
            " COALESCE(B.PAY_HMND_PRNT_CNT, 0) + COALESCE(B.PAY_HMND_CHLD_CNT, 0)"
            " + COALESCE(B.PAY_HMND_BRTH_CNT, 0) PAY_HMND_FAM_CNT,"
            " COALESCE(B.PAY_HMND_OLD_CNT, 0) PAY_HMND_OLD_CNT, COALESCE(B.PAY_HMND_OBS_CNT, 0) PAY_HMND_OBS_CNT");
    const char *const leave[] = { "PREV_R_MONT_HOLI", "PREV_R_YEAR_HOLI", "MONT_HOLI", "YEAR_HOLI", "N_MONT_HOLI",
        "N_YEAR_HOLI", "R_MONT_HOLI", "R_YEAR_HOLI" };
    // The eight leave columns are selected in either case, so the rows have the same fields for
    // every run. Without leave they are constant 0 and must not refer to D, which is then not
    // joined.
    for (const char *l : leave)
        sql += withLeave ? QStringLiteral(", COALESCE(D.%1, 0) %1").arg(QLatin1String(l))
                         : QStringLiteral(", 0 %1").arg(QLatin1String(l));
    if (regular) {
        sql += QStringLiteral(", ")
            + payroll::attendanceDaysColumnSQL(
                payroll::kWorkedDayKinds, QStringLiteral(":pFROM_DATE"), QStringLiteral(":pTO_DATE"), "WORK_01_CNT");
        for (const char *c : { "B033", "B022", "C003" })
            sql += QStringLiteral(", ") + payroll::remarkHoursColumnSQL(c);
        params << qMakePair(QStringLiteral("pFROM_DATE"), WorkVar.FromDate)
               << qMakePair(QStringLiteral("pTO_DATE"), WorkVar.ToDate)
               << qMakePair(QStringLiteral("pAS_OF"), WorkVar.ToDate);
    } else {
        // Zeros keep the attendance columns in place for the other runs, whose SQL then needs none
        // of the three parameters added above.
        sql += QStringLiteral(", 0 WORK_01_CNT, 0 WORK_B033_HOUR, 0 WORK_B022_HOUR, 0 WORK_C003_HOUR");
    }

    // The item pairs in catalogue order, allowances first: the item's name, then its amount.
    const struct
    {
        // code names a column of both tables: the catalogue that supplies the item names and their
        // order, and the lines table that holds each employee's amounts. prefix starts the names
        // of the resulting columns.
        const char *prefix, *catalogue, *code, *name, *order, *lines, *amount;
    } kinds[] = { { "ALLW", "QD020MS", "ALLW_CODE", "ALLW_NAME", "ALLW_SORT_ORD", "QD111DT", "ALLW_AMT" },
        { "DEDU", "QD030MS", "DEDU_CODE", "DEDU_NAME", "DEDU_SORT_ORD", "QD112DT", "DEDU_AMT" } };
    // Runs on across both kinds to keep the parameter names distinct: after 20 allowances, pITEM0
    // to pITEM19, the first deduction gets pITEM20.
    int item = 0;
    for (const auto &k : kinds) {
        db::Query q(dbsDB(),
            QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4, %1")
                .arg(QLatin1String(k.code), QLatin1String(k.name), QLatin1String(k.catalogue), QLatin1String(k.order)));
        q.exec();
        while (q.next()) {
            const QString itemCode = q.str(0);
            if (!usableCode(itemCode))
                continue;
            const QString p = QStringLiteral("pITEM%1").arg(item++);
            // A first item with code A001 adds ALLW_A001_NAME from :pITEM0N and ALLW_A001_AMT,
            // looked up with :pITEM0C. The name has to stay directly before its amount, because
            // the print form takes the item's name from the field before the amount. An employee
            // without a line for the item gets a null amount.
            sql += QStringLiteral(
                ", CAST(:%1N AS VARCHAR(100)) %2_%3_NAME, (SELECT I.%4 FROM %5 I WHERE I.PAY_YM = A.PAY_YM"
                " AND I.PAY_CODE = A.PAY_CODE AND I.EMP_NO = A.EMP_NO AND I.%6 = :%1C) %2_%3_AMT")
                       .arg(p, QLatin1String(k.prefix), itemCode, QLatin1String(k.amount), QLatin1String(k.lines),
                           QLatin1String(k.code));
            params << qMakePair(p + u'N', q.str(1)) << qMakePair(p + u'C', itemCode);
        }
    }
    // The inner select works out each pay row's DEPT_CODE first, so that the outer query can join
    // the department on it. The arg call applies to the last literal only, since a member call
    // binds tighter than +; a %1 in an earlier piece would stay unfilled.
    sql += QStringLiteral(", ' ' TMP FROM (SELECT X.PAY_YM, X.PAY_CODE, X.EMP_NO, X.PAY_DATE, X.PAY_NORM_AMT,"
                          " X.PAY_ALLW_TOT_AMT, X.PAY_DEDU_TOT_AMT, X.PAY_REAL_AMT, ")
        + AnnAsOfSQL(SqlExpr("X.EMP_NO"), asOfInRow, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"
                         " AND X.EMP_NO LIKE :pEMP_NO %1 AND X.PAY_RCAL_YN = 'N') A"
                         " JOIN QD040MS B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C ON C.EMP_NO = A.EMP_NO")
              .arg(QLatin1String(db::kLikeEscape));
    // For a March run the PREV_ balances come from February's row, MONT_HOLI (less P_MONT_HOLI)
    // and N_MONT_HOLI from April's, and the rest from March's own. A missing February or April row
    // leaves nulls that COALESCE turns into 0. Without a March row D has no row for the employee,
    // and all eight columns are 0 even if the other months exist.
    if (withLeave)
        sql += QStringLiteral(
            " LEFT JOIN (SELECT A1.EMP_NO, B1.R_MONT_HOLI PREV_R_MONT_HOLI, B1.R_YEAR_HOLI PREV_R_YEAR_HOLI,"
            " C1.MONT_HOLI - COALESCE(C1.P_MONT_HOLI, 0) MONT_HOLI, A1.YEAR_HOLI, COALESCE(C1.N_MONT_HOLI, 0) "
            "N_MONT_HOLI,"
            " A1.N_YEAR_HOLI, A1.R_MONT_HOLI, A1.R_YEAR_HOLI FROM QB100MS A1"
            " LEFT JOIN QB100MS B1 ON B1.EMP_NO = A1.EMP_NO AND B1.WORK_MONT = :pPREV_PAY_YM"
            " LEFT JOIN QB100MS C1 ON C1.EMP_NO = A1.EMP_NO AND C1.WORK_MONT = :pNEXT_PAY_YM"
            " WHERE A1.WORK_MONT = :pPAY_YM) D ON D.EMP_NO = A.EMP_NO");
    // An inner join: a pay row whose department has no entry valid on the as-of date is not
    // listed. Both uses of %1 receive that date, either the placeholder :pAS_OF or the column
    // A.PAY_DATE.
    sql += QStringLiteral(" JOIN ") + DeptAsOfSQL(QStringLiteral("X"))
        + QStringLiteral(" E ON E.DEPT_CODE = A.DEPT_CODE AND E.BGN_DATE <= %1 AND E.END_DATE >= %1"
                         " WHERE B.PAY_SPEC_PRT_YN = 'Y'")
              .arg(asOf.text())
        + EmpKindFilter(payroll::empKindBits(grpSearchEMP_KIND_CODE), QStringLiteral("C"))
        + QStringLiteral(" ORDER BY E.SORT_ORD, E.DEPT_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, C.EMP_NO");
    params << qMakePair(QStringLiteral("pPAY_YM"), month) << qMakePair(QStringLiteral("pPAY_CODE"), code)
           << qMakePair(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()));
    if (withLeave)
        params << qMakePair(QStringLiteral("pPREV_PAY_YM"), WorkVar.PrevMonth)
               << qMakePair(QStringLiteral("pNEXT_PAY_YM"), WorkVar.NextMonth);

    qryQuery->prepare(sql);
    for (const auto &[name, value] : std::as_const(params))
        qryQuery->bind(name, value);
    qryQuery->exec();
    // cdsDef keeps the rows it has read, so the shared query can be closed right after.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    for (const char *f : { "PAY_NORM_AMT", "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" })
        cdsDef->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
    RefreshListState();
}

TfrmQDP170 *TfrmQDS170::CreateStatements()
{
    // Created without a parent, so it is left to the caller to free; DoPrint does so through its
    // unique_ptr.
    auto *p = new TfrmQDP170();
    p->SetRows(*cdsDef);
    // DoSearch selects neither PAY_YM nor PAY_NAME for the rows, so the pages take this title. It
    // is read from the search fields as they stand when the form is created.
    p->SetTitle(m_search.monthText(), wlbSearchPAY_NAME->text());
    p->qrrPAY_CONT->setText(StatementRemark);
    return p;
}

void TfrmQDS170::DoPrint()
{
    // Only printing straight to paper asks first; with a non-zero PreviewFlag the question is
    // skipped.
    if (PreviewFlag == 0 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    std::unique_ptr<TfrmQDP170> p(CreateStatements());
    RunReport(p->qrpDef, PreviewFlag == 1);
}

void TfrmQDS170::DoPreview()
{
    // Shares the path of printing: PreviewFlag, which is not set here, makes RunReport show a
    // preview.
    DoPrint();
}

void TfrmQDS170::DoExcel()
{
    const QString month = m_search.monthText();
    const QString name = wlbSearchPAY_NAME->text();
    // The caption reads month / pay name / employee kind, with "전체" in place of an empty month or
    // name. value() gives an empty text instead of failing when the index is outside the list.
    ExportDataSetToExcel(rgrDef,
        (month.isEmpty() ? QStringLiteral("전체") : payroll::shownMonth(m_search.monthText())) + QStringLiteral(" / ")
            + (name.isEmpty() ? QStringLiteral("전체") : name) + QStringLiteral(" / ")
            + grpSearchEMP_KIND_CODE->items().value(grpSearchEMP_KIND_CODE->itemIndex()));
}

// Code edits get their names on leaving, all but the month.
void TfrmQDS170::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    // The month is checked by the search; its run look-up fills it only when picked.
    if (control == medSearchPAY_YM)
        return;
    binding::controlExit(this, control);
}

void TfrmQDS170::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
