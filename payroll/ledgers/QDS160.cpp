#include "payroll/ledgers/QDS160.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/EmpKindGroup.h"
#include "payroll/ReportQuery.h"
#include "payroll/ledgers/QDP165.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The amount to deposit of a pay row A: its net pay, except on a leaver's settlement row
// (PAY_RCAL_YN 'Y') without leave in the bases (PAY_YEAR_YN 'N'), which deposits its allowances
// less the first-year and accumulated leave allowances (C002, C003) and less its deductions;
// once the ledger has taken the accumulated leave over (PAY_C003_YN 'Y') the C003 line stays in
// and the lines marked "대장제외" come off instead. Deduction lines marked "대장제외" are never
// subtracted.
const char kDepositSql[]
    = "CASE WHEN A.PAY_RCAL_YN = A.PAY_YEAR_YN THEN A.PAY_REAL_AMT"
      " WHEN A.PAY_RCAL_YN = 'Y' AND A.PAY_YEAR_YN = 'N' AND A.PAY_C003_YN = 'Y' THEN A.PAY_ALLW_TOT_AMT"
      " - (SELECT COALESCE(SUM(L.ALLW_AMT), 0) FROM QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE"
      " AND L.EMP_NO = A.EMP_NO AND (L.ALLW_CODE = 'C002' OR COALESCE(L.ALLW_REM, ' ') = '대장제외'))"
      " - (SELECT COALESCE(SUM(M.DEDU_AMT), 0) FROM QD112DT M WHERE M.PAY_YM = A.PAY_YM AND M.PAY_CODE = A.PAY_CODE"
      " AND M.EMP_NO = A.EMP_NO AND COALESCE(M.DEDU_REM, ' ') <> '대장제외')"
      " ELSE A.PAY_ALLW_TOT_AMT"
      " - (SELECT COALESCE(SUM(L.ALLW_AMT), 0) FROM QD111DT L WHERE L.PAY_YM = A.PAY_YM AND L.PAY_CODE = A.PAY_CODE"
      " AND L.EMP_NO = A.EMP_NO AND L.ALLW_CODE IN ('C002', 'C003'))"
      " - (SELECT COALESCE(SUM(M.DEDU_AMT), 0) FROM QD112DT M WHERE M.PAY_YM = A.PAY_YM AND M.PAY_CODE = A.PAY_CODE"
      " AND M.EMP_NO = A.EMP_NO AND COALESCE(M.DEDU_REM, ' ') <> '대장제외') END";

} // namespace

TfrmQDS160::TfrmQDS160(QWidget *parent)
    : TfrmZQI020(parent)
    , Server(report::ReportServer::installed())
{
    setObjectName(QStringLiteral("frmQDS160"));
    setWindowTitle(QStringLiteral("급상여 은행이체 대장"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    grpSearchEMP_KIND_CODE = payroll::addEmpKindGroup(s, true);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_SOCID"), QStringLiteral("주민번호"), 110, Qt::AlignCenter),
            column(QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 200),
            column(QStringLiteral("PAY_BANK_NAME"), QStringLiteral("예금종류"), 90),
            column(QStringLiteral("PAY_BANK_ACCT_NO"), QStringLiteral("계좌번호"), 140),
            column(QStringLiteral("PAY_REAL_AMT"), QStringLiteral("예입액"), 90, Qt::AlignRight) });

    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("출  력"));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, [this] { BitBtn1Click(); }));
}

void TfrmQDS160::FormCreate()
{
    TfrmZQI020::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    m_search.offerRegularRuns(this);
    refreshList();
}

void TfrmQDS160::refreshList()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    SetButtonState();
}

void TfrmQDS160::DoSearch()
{
    if (!m_search.check(this))
        return;
    const QString month = m_search.monthText();
    const QString code = m_search.codeText();
    InitWorkVar(WorkVar, month, this);
    const lib::PayrollExclusions excluded = lib::PayrollExclusions::read(dbsDB());

    // The as-of date: the period's last day for regular pay, else the run's (first) pay date.
    if (code == u"01") {
        AsOfDate = WorkVar.ToDate;
    } else {
        QString sql
            = QStringLiteral("SELECT DISTINCT PAY_DATE FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE");
        for (int i = 0; i < excluded.pay.size(); ++i)
            sql += QStringLiteral(" AND EMP_NO <> :pEXCL%1").arg(i);
        db::Query q(dbsDB(), sql + QStringLiteral(" ORDER BY PAY_DATE"));
        q.bind(QStringLiteral("pPAY_YM"), month).bind(QStringLiteral("pPAY_CODE"), code);
        for (int i = 0; i < excluded.pay.size(); ++i)
            q.bind(QStringLiteral("pEXCL%1").arg(i), excluded.pay.at(i));
        q.exec();
        AsOfDate = q.next() ? q.str(0) : QString();
    }

    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), SqlExpr(":pAS_OF"), true)
        + QStringLiteral(" D.SORT_ORD, D.DEPT_CODE, D.R_NAME, ") + QString::fromUtf8(kDepositSql)
        + QStringLiteral(" PAY_REAL_AMT, B.PAY_BANK_CODE, ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("B.PAY_BANK_CODE"))
        + QStringLiteral(" PAY_BANK_NAME, FN_ZA010MS_04(B.PAY_BANK_ACCT_NO) PAY_BANK_ACCT_NO"
                         " FROM (SELECT X.EMP_NO, X.PAY_CODE, X.PAY_YM, X.PAY_DATE, X.PAY_NORM_AMT, X.PAY_ALLW_TOT_AMT,"
                         " X.PAY_DEDU_TOT_AMT, X.PAY_REAL_AMT, COALESCE(X.PAY_RCAL_YN, 'N') PAY_RCAL_YN,"
                         " COALESCE(X.PAY_C003_YN, 'N') PAY_C003_YN, COALESCE(X.PAY_YEAR_YN, 'N') PAY_YEAR_YN, ")
        + AnnAsOfSQL(SqlExpr("X.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"
                         " AND COALESCE(X.PAY_EXCEPT_YN, 'N') = 'N') A"
                         " JOIN QD040MS B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C ON C.EMP_NO = A.EMP_NO JOIN ")
        + DeptAsOfSQL(QStringLiteral("X"), false, true, true)
        + QStringLiteral(" D ON D.DEPT_CODE = A.DEPT_CODE AND D.BGN_DATE <= :pAS_OF AND D.END_DATE >= :pAS_OF"
                         " WHERE 1 = 1");
    if (!excluded.bank.isEmpty())
        sql += QStringLiteral(" AND A.EMP_NO <> :pBANK_EXCL");
    sql += EmpKindFilter(payroll::empKindBits(grpSearchEMP_KIND_CODE), QStringLiteral("C"))
        + QStringLiteral(" ORDER BY B.PAY_BANK_CODE, D.SORT_ORD, D.DEPT_CODE, C.EMP_K_NAME, C.EMP_NO");

    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pPAY_YM"), month).bind(QStringLiteral("pPAY_CODE"), code);
    qryQuery->bind(QStringLiteral("pAS_OF"), AsOfDate);
    if (!excluded.bank.isEmpty())
        qryQuery->bind(QStringLiteral("pBANK_EXCL"), excluded.bank);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDef->fieldByName(QStringLiteral("PAY_REAL_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    refreshList();
}

void TfrmQDS160::DoExcel()
{
    ExportDataSetToExcel(rgrDef,
        medSearchPAY_YM->text() + QStringLiteral(" / ") + wlbSearchPAY_NAME->text() + QStringLiteral(" / ")
            + grpSearchEMP_KIND_CODE->items().value(grpSearchEMP_KIND_CODE->itemIndex()));
}

QWidget *TfrmQDS160::BitBtn1Click()
{
    if (!payroll::reportValuesAllowed({ edtSearchPAY_CODE }))
        return nullptr;
    auto *viewer = new TfrmQDP165();
    viewer->Server = Server;
    viewer->ReportParams = QStringLiteral("/rp [") + medSearchPAY_YM->text().remove(u'-') + QStringLiteral("] [")
        + edtSearchPAY_CODE->text() + QStringLiteral("] [") + AsOfDate + QStringLiteral("]");
    viewer->show();
    return viewer;
}

// Code edits get their names on leaving, all but the month.
void TfrmQDS160::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    // The month is checked by the search; its run look-up fills it only when picked.
    if (control == medSearchPAY_YM)
        return;
    binding::controlExit(this, control);
}

void TfrmQDS160::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    EnterControl(this, control);
}
