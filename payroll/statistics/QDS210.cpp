/*
 * Lists, for one month, the employees' days off and remaining leave together with their value in
 * money. DoSearch does the work: it checks the month, refreshes WorkVar, nests a balance query
 * inside an outer query that adds names, amounts and employment status, and reloads cdsDef, which
 * the grid shows. FormCreate must have run first, since it sets up WorkVar and the starting month.
 * Nothing is written back to the database.
 */
#include "payroll/statistics/QDS210.h"

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The orders that give the employment status, and the status each one stands for; any other
// order dated the same day shows "ERR".
const QString kStayOrders = QStringLiteral("'01', '10', '11', '12', '20', '37'");
// The branches cover the six codes of kStayOrders; a code added there without a branch here would
// show as ERR. The alias S is the order row joined in DoSearch, so this text works only inside
// that query.
const QString kStayName = QStringLiteral(
    "CASE S.ANN_CODE WHEN '10' THEN '퇴직' WHEN '11' THEN '휴직' WHEN '20' THEN '공상' WHEN '01' THEN '재직' "
    "WHEN '12' THEN '재직' WHEN '37' THEN '재직' ELSE 'ERR' END");

} // namespace

TfrmQDS210::TfrmQDS210(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS210"));
    setWindowTitle(QStringLiteral("월별적치휴무"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    Builder s(panSearch);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급여기준년월"), QStringLiteral("9999-99;0;_"), 70);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    auto figure = [](const char *field, const char *title) {
        // Days may be halves.
        widgets::GridColumn c = column(QLatin1String(field), QString::fromUtf8(title), 60, Qt::AlignRight);
        c.format = QStringLiteral("#,##0.#");
        return c;
    };
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("부서"), 120),
            column(QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서"), 120),
            column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70),
            column(QStringLiteral("EMP_SEX_TYPE"), QStringLiteral("성별"), 40, Qt::AlignCenter),
            column(QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70), figure("ACC_HOLI", "발생휴무"),
            figure("USED_HOLI", "사용휴무"), figure("COMP_HOLI", "적치휴무"),
            payroll::amountColumn("PAY_NORM_AMT", "통상임금"), payroll::amountColumn("HOLI_AMT", "적치휴무금액"),
            figure("R_YEAR_HOLI", "잔여년차"), payroll::amountColumn("R_YEAR_AMT", "잔여년차금액"),
            column(QStringLiteral("EMP_STAY_CODE"), QStringLiteral("재직구분"), 60, Qt::AlignCenter) });
    // The list is calculated by the query, so cells are not editable.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The month's list stays, also empty and when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    CloseEmptyList = false;
    panInput->hide();
}

void TfrmQDS210::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this);
    // A refused user leaves here, before the month is filled in.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    SetButtonState();
}

void TfrmQDS210::DoSearch()
{
    // Takes the dash of the mask out, so "2024-03" becomes "202403", the form that is checked and
    // bound below.
    const QString month = medSearchPAY_YM->text().remove(u'-').trimmed();
    if (!payroll::validMonth(month)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    // Recalculates WorkVar for the month entered. The query depends on it: PrevMonth selects the
    // carried-over balances and ToDate limits the orders that count for the status.
    InitWorkVar(WorkVar, month, this);
    // A: the month's balances, F: the previous month's (missing values count 0), B: the regular
    // pay of the month.
    auto n = [](const char *alias, const char *column) {
        // An employee without a row for the previous month has nulls in all F columns after the
        // LEFT JOIN, and one null would make the whole sum null.
        return QStringLiteral("COALESCE(%1.%2, 0)").arg(QLatin1String(alias), QLatin1String(column));
    };
    // The days earned in the month. The text is used twice below, as ACC_HOLI itself and as the
    // start of COMP_HOLI.
    const QString accrued
        = QStringLiteral("(%1 + %2 + %3)").arg(n("A", "WEEK_HOLI"), n("A", "SAT_HOLI"), n("A", "PAY_HOLI"));
    // The first arg call fills %1 to %9 and the second %10 to %12, so the order of the arguments
    // is the formula. Example for COMP_HOLI: 9 days earned, 6 + 1 used, 0.5 in P_ACCU_HOLI, 2
    // carried over and 0 in ACCU_HOLI give 9 - 7.5 + 2 = 3.5. R_YEAR_HOLI adds the annual and
    // monthly remainders: (10 + 0 - 1) + (1 + 1 - 0) = 11. The inner join to QD110MS drops
    // employees without a pay row of code '01' for the month.
    const QString balances
        = QStringLiteral(
            "SELECT A.EMP_NO, B.PAY_NORM_AMT, %1 ACC_HOLI, %2 + %3 USED_HOLI, "
            "%1 - (%2 + %3 + %4) + (%5 + %6) COMP_HOLI, (%7 + %8 - %9) + (%10 + %11 - %12) R_YEAR_HOLI "
            "FROM QB100MS A JOIN QD110MS B ON B.EMP_NO = A.EMP_NO AND B.PAY_YM = :pPAY_YM AND B.PAY_CODE = '01' "
            "LEFT JOIN QB100MS F ON F.EMP_NO = A.EMP_NO AND F.WORK_MONT = :pPREV_PAY_YM WHERE A.WORK_MONT = :pPAY_YM")
              .arg(accrued, n("A", "N_REST_HOLI"), n("A", "N_ACCU_HOLI"), n("A", "P_ACCU_HOLI"), n("F", "R_ACCU_HOLI"),
                  n("A", "ACCU_HOLI"), n("F", "R_YEAR_HOLI"), n("A", "YEAR_HOLI"), n("A", "N_YEAR_HOLI"))
              .arg(n("F", "R_MONT_HOLI"), n("A", "MONT_HOLI"), n("A", "N_MONT_HOLI"));
    // The monthly hours of the hourly wage: information value 50.
    const QString divisor = QString::number(procs::payroll::storedPayDivisor(dbsDB()));
    // Each product is divided once, so that the value is rounded from its exact quotient.
    const QString sql = QStringLiteral(
        "SELECT G.AFF_DEPT_NAME, H.AFF_DEPT_NAME ACC_DEPT_NAME, E.EMP_NO, E.EMP_K_NAME, "
        "CASE WHEN E.EMP_SEX_TYPE = 'M' THEN '남' ELSE '여' END EMP_SEX_TYPE, P.DETAIL_NAME ANN_POS_NAME, "
        "E.EMP_POS_CODE, V.ACC_HOLI, V.USED_HOLI, V.COMP_HOLI, V.PAY_NORM_AMT, "
        "CAST(ROUND(COALESCE(V.PAY_NORM_AMT, 0) * 12 * V.COMP_HOLI / %4.0) AS BIGINT) HOLI_AMT, V.R_YEAR_HOLI, "
        "CAST(ROUND(COALESCE(V.PAY_NORM_AMT, 0) * V.R_YEAR_HOLI / 30.0) AS BIGINT) R_YEAR_AMT, %1 EMP_STAY_CODE "
        "FROM (%2) V JOIN QA010MS E ON E.EMP_NO = V.EMP_NO "
        "JOIN QA160MS G ON G.AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE "
        "JOIN QA160MS H ON H.AFF_DEPT_CODE = E.EMP_ACC_DEPT_CODE "
        "JOIN ZX010MS P ON P.HEAD = 'Q005' AND P.DETAIL = E.EMP_POS_CODE "
        "JOIN QA140HS S ON S.EMP_NO = E.EMP_NO AND S.ANN_DATE = (SELECT MAX(T.ANN_DATE) FROM QA140HS T WHERE "
        "T.EMP_NO = E.EMP_NO AND T.ANN_CODE IN (%3) AND T.ANN_DATE <= :pPAY_DAT_TO) "
        "ORDER BY G.AFF_DEPT_NAME, H.AFF_DEPT_NAME, E.EMP_POS_CODE, E.EMP_NO, S.ANN_CODE, S.ANN_SEQ_NO")
                            .arg(kStayName, balances, kStayOrders, divisor);
    // With a wage of 2,090,000, a divisor of 209 and 3.5 days, HOLI_AMT is 2,090,000 * 12 * 3.5 /
    // 209 = 420,000; the 12 is 1.5 times 8 hours. For 11 leave days, R_YEAR_AMT is 2,090,000 * 11
    // / 30, rounded to 766,333. The ".0" after each divisor forces a division with decimals;
    // between whole numbers SQL could cut the fraction off before ROUND sees it.
    db::Query q(dbsDB(), sql);
    // pPAY_YM appears twice in the balance query, for the pay row and for the balance row, and one
    // binding serves both.
    q.bindAll({ { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPREV_PAY_YM"), WorkVar.PrevMonth },
        { QStringLiteral("pPAY_DAT_TO"), WorkVar.ToDate } });
    q.exec();
    // The fields' kinds come from this result (SQLite tells them from the first row's values).
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->open(q);
    q.close();
    // The formats belong to the fields, which were just rebuilt, so they have to be set again
    // after each search.
    SetNumericFormats(cdsDef);
    RefreshListState();
}

void TfrmQDS210::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}
