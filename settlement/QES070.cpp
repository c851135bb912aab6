/*
 * Takes one date, has the database estimate retirement pay as of that date, and lists the result
 * in a grid. DoSearch checks the date, closes the old rows and calls estimate(), which runs the
 * stored procedure and then reads the work table into cdsDef, the dataset the grid is bound to.
 * The order inside estimate() matters: the SELECT finds this search's figures only after the
 * procedure has run. The wait window stays up for that whole step and is taken down on success and
 * on failure.
 */
#include "settlement/QES070.h"

#include "database/procs/settlement/EstimateColumns.h"
#include "database/procs/settlement/WorkTable.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

namespace {

// Builds the columns in display order: 15 fixed ones, 10 for salary, 36 for bonus and 10 closing
// ones, 71 in all. The field names are the link to the SELECT in estimate(), so a column renamed
// there must be renamed here too.
QVector<widgets::GridColumn> gridColumns()
{
    QVector<widgets::GridColumn> out { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 60 },
        { "EMP_AFF_DEPT_NAME", "부서", 100 }, { "EMP_ACC_DEPT_NAME", "회계부서", 92 }, { "EMP_POS_NAME", "직위", 60 },
        { "EMP_CLS_NAME", "직급", 60 }, { "EMP_ENT_DATE", "입사일자", 78 }, { "EMP_WORK_BGN_DATE", "근속시작일", 78 },
        { "RCAL_BGN_DATE", "퇴직기산일", 80 }, { "RCAL_END_DATE", "퇴직일자", 80 },
        { "RCAL_CONT_YEAR", "근속년수", 60 }, { "RCAL_CONT_MON", "근속월수", 60 }, { "RCAL_CONT_DAY", "근속일수", 60 },
        { "RCAL_PAY_AVG_AMT", "평균임금", 70 }, { "RCAL_RET_AMT", "퇴직금", 70 } };
    auto add = [&](const QString &field, const QString &title, int width) {
        out << widgets::GridColumn { field, title, width };
    };
    for (int n = 1; n <= 4; ++n) {
        add(QStringLiteral("RCAL_SAL_%1_YM").arg(n), QStringLiteral("급여년월%1").arg(n), 65);
        add(QStringLiteral("RCAL_SAL_%1_AMT").arg(n), QStringLiteral("급여%1").arg(n), 70);
    }
    add(QStringLiteral("RCAL_SAL_TOT_AMT"), QStringLiteral("급여합계"), 70);
    add(QStringLiteral("RCAL_SAL_AVG_AMT"), QStringLiteral("평균급여"), 70);
    // Month, amount and rate of one bonus stand side by side: n = 12 gives RCAL_BON_12_YM,
    // RCAL_BON_12_AMT and RCAL_BON_12_RATE.
    for (int n = 1; n <= 12; ++n) {
        add(QStringLiteral("RCAL_BON_%1_YM").arg(n), QStringLiteral("상여년월%1").arg(n), 65);
        add(QStringLiteral("RCAL_BON_%1_AMT").arg(n), QStringLiteral("상여%1").arg(n), 70);
        add(QStringLiteral("RCAL_BON_%1_RATE").arg(n), QStringLiteral("상여비율%1").arg(n), 70);
    }
    out << widgets::GridColumn { "RCAL_BON_TOT_AMT", "상여합계", 70 }
        << widgets::GridColumn { "RCAL_BON_CONV_AMT", "상여700%", 70 }
        << widgets::GridColumn { "RCAL_MVAC_ALOW", "격려금", 70 }
        << widgets::GridColumn { "RCAL_YVAC_ALOW", "년차수당", 70 }
        << widgets::GridColumn { "RCAL_HOLI_ALOW", "적치수당", 70 }
        << widgets::GridColumn { "RCAL_BON_YM_TOT_AMT", "합계(상여+년월차)", 110 }
        << widgets::GridColumn { "RCAL_BON_AVG_AMT", "평균상여", 70 }
        << widgets::GridColumn { "EMP_EMAIL", "이메일", 64 } << widgets::GridColumn { "EMP_SOC_ID", "주민등록번호", 85 }
        << widgets::GridColumn { "EMP_ADDR", "주소", 150 };
    return out;
}

} // namespace

TfrmQES070::TfrmQES070(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQES070"));
    setWindowTitle(QStringLiteral("퇴직 추계액 조회 "));
    Builder s(panSearch);
    medSearchRCAL_RET_DATE = s.dateEdit(QStringLiteral("medSearchRCAL_RET_DATE"), QStringLiteral("퇴직일자"));
    s.layout()->addStretch(1);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, gridColumns());
    HideRecordTools(this);
}

void TfrmQES070::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // A user turned away here gets neither the default date nor the refresh of the list state
    // below.
    if (!CheckHrScreen(this))
        return;
    medSearchRCAL_RET_DATE->setText(GetToday());
    RefreshListState();
}

void TfrmQES070::ListStateSet()
{
    AllowExcel = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
}

void TfrmQES070::DoSearch()
{
    const QString date = medSearchRCAL_RET_DATE->text();
    if (!IsValidDate(date, false)) {
        Refuse(medSearchRCAL_RET_DATE, QStringLiteral("퇴직일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // The old rows are closed only after the date has passed its check, so a mistyped date leaves
    // the dataset as it was.
    cdsDef->close();
    ShowWaitWindow(QStringLiteral("퇴직 추계액 계산중 입니다."));
    try {
        estimate(date);
    } catch (...) {
        // The window has to go before the error travels on, or it would stay up after the search
        // has ended.
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    // An empty result is taken as a failed calculation, not as a valid empty list. Closing the
    // dataset also keeps DoExcel from exporting it.
    if (cdsDef->isEmpty()) {
        cdsDef->close();
        MsgBox(QStringLiteral("퇴직 추계액 계산이 제대로 처리되지 않았습니다."), QStringLiteral("계산오류"), MsgError);
        Mode = 0;
        SetButtonState();
        medSearchRCAL_RET_DATE->setFocus(Qt::OtherFocusReason);
        return;
    }
    setEstimateFormats(cdsDef);
    RefreshListState();
    MsgBox(QStringLiteral("퇴직 추계액 계산이 완료 되었습니다."), QStringLiteral("계산완료"), MsgInformation);
}

// The estimate of everybody at the date into the work table, and its rows into cdsDef.
void TfrmQES070::estimate(const QString &date)
{
    db::StoredProc proc(dbsDB(), QStringLiteral("PR_QEI010_01"));
    proc.setParam(QStringLiteral("pTYPE"), QStringLiteral("4"));
    proc.setParam(QStringLiteral("pRET_DATE"), date);
    proc.setParam(QStringLiteral("pEMP_NO"), QString());
    proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    proc.setParam(QStringLiteral("pU_IP"), LocalIP);
    proc.execProc();

    procs::settlement::ensureWorkTable(dbsDB());
    // The inner join drops a work row whose employee number is not in QA010MS. The department tree
    // is a LEFT JOIN, so an employee whose department is not in the tree at this date stays in the
    // list, just without a sort order. The expression handed to estimateColumnsSql adds the
    // converted bonus and the three allowances.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT C.SORT_ORD, C.DEPT_CODE, ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlArg(date))
            + DeptPathSQL(SqlExpr("B.EMP_ACC_DEPT_CODE"), SqlArg(date), {}, true)
            + QStringLiteral(" EMP_ACC_DEPT_NAME, ")
            + estimateColumnsSql(
                QStringLiteral("A.RCAL_BON_CONV_AMT + A.RCAL_MVAC_ALOW + A.RCAL_YVAC_ALOW + A.RCAL_HOLI_ALOW"))
            + QStringLiteral(", FN_ZA010MS_04(B.EMP_EMAIL) EMP_EMAIL, FN_ZA010MS_04(B.EMP_ADDR1) || ' ' || "
                             "FN_ZA010MS_04(B.EMP_ADDR2) EMP_ADDR FROM QE010TM A JOIN QA010MS B ON B.EMP_NO = "
                             "A.EMP_NO LEFT JOIN (")
            + GetDeptTreeSql(date)
            + QStringLiteral(") C ON C.DEPT_CODE = B.EMP_AFF_DEPT_CODE WHERE A.RCAL_TYPE = '2' ORDER BY C.SORT_ORD, "
                             "C.DEPT_CODE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO"));
    q.exec();
    cdsDef->open(q);
}

void TfrmQES070::DoExcel()
{
    if (cdsDef->isActive())
        ExportDataSetToExcel(rgrDef, medSearchRCAL_RET_DATE->text());
}

void TfrmQES070::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base class gets the key first and by reference, so the test below sees whatever value it
    // leaves. The control is not looked at: Enter starts the search from any control whose key
    // arrives here.
    TfrmListForm::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
}
