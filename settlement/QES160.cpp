/*
 * Lists the year-end tax settlement rows of one year with the tax already paid, the tax determined
 * and the amounts to collect or refund, and prints or exports that list. The year and employee
 * number of the search panel go into one SQL statement, whose result fills the dataset that the
 * grid, the report and the export share. FormCreate settles once whether the user has the HR
 * right, and the later steps depend on that flag. Without it, the search fields are reset from the
 * user's own scope before each search, and the screen closes when the result period is not open.
 */
#include "settlement/QES160.h"

#include "database/procs/settlement/YearEndRules.h"
#include "database/procs/settlement/YearEndStatements.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/data/HeldControls.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEP160.h"
#include "settlement/ReportViewers.h"

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

namespace {

// The grid: the person, then the four tax groups titled by tax.
QVector<widgets::GridColumn> collectRefundColumns()
{
    // Each title holds the group heading before the line break and the column's own heading after
    // it. The field names must match the column names and aliases that collectRefundSql selects.
    QVector<widgets::GridColumn> columns { { "AFF_NAME", "인적사항\n인사부서", 120 },
        { "DEPT_NAME", "인적사항\n회계부서", 120 }, { "EMP_KIND_NAME", "인적사항\n사원구분", 70 },
        { "EMP_NO", "인적사항\n사원번호", 70 }, { "EMP_CLS_NAME", "인적사항\n직급", 70 },
        { "EMP_K_NAME", "인적사항\n이름", 70 }, { "SOC_ID", "인적사항\n주민등록번호", 110 },
        { "EMP_ENT_DATE", "인적사항\n입사일", 80 }, { "EMP_RET_DATE", "인적사항\n퇴사일", 80 },
        { "BANK_NAME", "인적사항\n은행명", 80 }, { "BANK_ACCT_NO", "인적사항\n계좌번호", 120 } };
    const char *const groups[][2] = { { "기납부세액", "YCAL_TAX_PAYM_%1" }, { "결정세액", "YCAL_TAX_CALC_%1" },
        { "징수", "P_%1" }, { "환급", "M_%1" } };
    const char *const taxes[][2]
        = { { "소득세", "INCM_AMT" }, { "주민세", "RESD_AMT" }, { "농특세", "SPC_AMT" }, { "합계액", "TOT" } };
    // Four groups times four taxes give sixteen amount columns, placed group by group after the
    // personal ones.
    for (const auto &g : groups)
        for (const auto &t : taxes) {
            // "YCAL_TAX_PAYM_%1" with "INCM_AMT" becomes YCAL_TAX_PAYM_INCM_AMT, and with "TOT" it
            // becomes YCAL_TAX_PAYM_TOT, the alias used in the statement. "P_%1" with "TOT" first
            // gives P_TOT and still needs the suffix added below.
            QString field = QString::fromLatin1(g[1]).arg(QLatin1String(t[1]));
            // The split's totals are named like its taxes ("P_TOT_AMT").
            if (field.startsWith(u'P') || field.startsWith(u'M'))
                field.replace(QLatin1String("_TOT"), QLatin1String("_TOT_AMT"));
            widgets::GridColumn c(field, QString::fromUtf8(g[0]) + u'\n' + QString::fromUtf8(t[0]), 90);
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            columns << c;
        }
    return columns;
}

// The statement of the list: the year-end rows of the year with the employee as of year-12-15.
QString collectRefundSql(const QString &year)
{
    // Grade, departments and both department trees are read as of this one day, so for 2024 they
    // show the state on 2024-12-15 and not today's.
    const QString asOf = year + QStringLiteral("-12-15");
    const SqlExpr emp("X.EMP_NO");
    // Builds the sum of a group's three taxes followed by its alias. COALESCE counts a missing tax
    // as 0; without it one null would turn the whole total into null.
    auto tax = [](const char *group, const char *name) {
        QStringList terms;
        for (const char *t : { "INCM", "RESD", "SPC" })
            terms << QStringLiteral("COALESCE(A.%1%2_AMT, 0)").arg(QLatin1String(group), QLatin1String(t));
        return terms.join(QStringLiteral(" + ")) + u' ' + QLatin1String(name);
    };
    QString paid, paidTotal;
    // Adds the two stored parts of the paid tax, _1_ and _0_, for each tax. The same term goes
    // into the tax's own column and into the total, so the total always equals the three columns
    // shown. Each piece in "paid" ends with a comma because the total follows it in the select
    // list.
    for (const char *t : { "INCM", "RESD", "SPC" }) {
        const QString term
            = QStringLiteral("COALESCE(A.YCAL_TAX_PAYM_1_%1_AMT, 0) + COALESCE(A.YCAL_TAX_PAYM_0_%1_AMT, 0)")
                  .arg(QLatin1String(t));
        paid += QStringLiteral("       ") + term + QStringLiteral(" YCAL_TAX_PAYM_%1_AMT,\n").arg(QLatin1String(t));
        paidTotal += (paidTotal.isEmpty() ? QString() : QStringLiteral(" + ")) + term;
    }
    // The joins are left joins, so a year-end row stays listed when its employee, department or
    // bank data is absent. The resident number shows its first six digits, a dash, the next three
    // and four asterisks, while a null number stays null. The employee number matches anywhere in
    // the value: an empty condition becomes '%%' and lets every number through, and "12" also
    // finds "0123".
    return QStringLiteral("SELECT D.SORT_ORD, B.EMP_AFF_DEPT_CODE, AFF.AFF_NAME, AFF.AFFR_NAME, B.EMP_ACC_DEPT_CODE,"
                          " D.DEPT_NAME,\n"
                          "       B.EMP_ENT_DATE, B.EMP_RET_DATE, ")
        + CodeNameSQL(QStringLiteral("Q006"), SqlExpr("B.ANN_CLS_CODE"))
        + QStringLiteral(
            " EMP_CLS_NAME, B.EMP_KIND_CODE, K.EMP_KIND_NAME, A.EMP_NO, B.EMP_K_NAME,\n"
            "       CASE WHEN B.EMP_SOC_ID IS NULL THEN NULL ELSE"
            " SUBSTR(FN_ZA010MS_04(B.EMP_SOC_ID), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(B.EMP_SOC_ID), 7, 3)"
            " || '****' END SOC_ID,\n       ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("E.PAY_BANK_CODE"))
        + QStringLiteral(" BANK_NAME, FN_ZA010MS_04(E.PAY_BANK_ACCT_NO) BANK_ACCT_NO,\n"
                         "       A.YCAL_TAX_CALC_INCM_AMT, A.YCAL_TAX_CALC_RESD_AMT, A.YCAL_TAX_CALC_SPC_AMT,\n       ")
        + tax("YCAL_TAX_CALC_", "YCAL_TAX_CALC_TOT") + QStringLiteral(",\n") + paid + QStringLiteral("       ")
        + paidTotal + QStringLiteral(" YCAL_TAX_PAYM_TOT,\n") + ps::collectRefundColumnsSql(QStringLiteral("A"))
        + QStringLiteral("\n  FROM QE020MS A\n"
                         "  LEFT JOIN (SELECT X.EMP_NO, X.EMP_KIND_CODE, X.EMP_K_NAME, X.EMP_SOC_ID, X.EMP_ENT_DATE,"
                         " X.EMP_RET_DATE,\n                    ")
        + AnnAsOfSQL(emp, SqlArg(asOf), QStringLiteral("ANN_CLS_CODE"))
        + QStringLiteral(" ANN_CLS_CODE,\n                    ")
        + AnnAsOfSQL(emp, SqlArg(asOf), QStringLiteral("ANN_ACC_DEPT_CODE"))
        + QStringLiteral(" EMP_ACC_DEPT_CODE,\n                    ")
        + AnnAsOfSQL(emp, SqlArg(asOf), QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" EMP_AFF_DEPT_CODE\n               FROM QA010MS X) B ON B.EMP_NO = A.EMP_NO\n"
                         "  LEFT JOIN (")
        + GetCodeListSql(QStringLiteral("Q001"), QStringLiteral("EMP_KIND_CODE"), QStringLiteral("EMP_KIND_NAME"))
        + QStringLiteral(") K ON K.EMP_KIND_CODE = B.EMP_KIND_CODE\n  LEFT JOIN (") + GetDeptTreeSql(asOf)
        + QStringLiteral(") D ON D.DEPT_CODE = B.EMP_ACC_DEPT_CODE\n  LEFT JOIN (")
        + GetDeptTreeSql(asOf, QStringLiteral("N"))
        + QStringLiteral(") AFF ON AFF.AFF_CODE = B.EMP_AFF_DEPT_CODE\n"
                         "  LEFT JOIN QD040MS E ON E.EMP_NO = A.EMP_NO\n"
                         " WHERE A.YCAL_YEAR = :pYCAL_YEAR\n"
                         "   AND A.EMP_NO LIKE '%' || COALESCE(CAST(:pEMP_NO AS VARCHAR(8)), '') || '%'\n"
                         " ORDER BY AFF.SORT_ORD, AFF.AFF_CODE, K.EMP_KIND_CODE, B.EMP_K_NAME, A.EMP_NO");
}

} // namespace

TfrmQES160::TfrmQES160(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQES160"));
    setWindowTitle(QStringLiteral("징수환급 내역"));
    // The list is only read here, so the editing buttons go and the input panel is hidden.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearch_Y = s.maskEdit(QStringLiteral("medSearch_Y"), QStringLiteral("조회년월"), QStringLiteral("9999;0;_"), 44);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    s.layout()->addStretch(1);

    BitBtn1 = new widgets::Button(panButtons);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("영수증출력"));
    panButtons->contentLayout()->insertWidget(0, BitBtn1);
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQES160::BitBtn1Click));

    cdsQE160PRT = Builder::dataSet(this, QStringLiteral("cdsQE160PRT"));
    AddList(cdsQE160PRT, AtBrowseEnd::Keep);
    rdgQE160PRT = Builder(panDisp).grid(QStringLiteral("rdgQE160PRT"), cdsQE160PRT, collectRefundColumns());
    // The six fixed columns run up to the employee's name. Inserting a column before the name
    // means raising this number.
    rdgQE160PRT->setFixedColumns(6);
}

void TfrmQES160::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    medSearch_Y->setText(GetToday().left(4));
    // Must be set before holdSelfService and RefreshButtons below, as both branch on it. The year
    // is filled in earlier because the scope and the period check read it.
    m_hr = HasDeptRight(RightAffiliation, QString());
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) { LookupCodeNameDB(this, sender); };
    // The year may have been changed since the last setLookup, and leaving the year field does not
    // refresh the popup, so its date range is rebuilt here before the parameters are set.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        setLookup();
        SetPopupParams(this, sender);
    };
    setLookup();
    holdSelfService();
    RefreshButtons();
}

void TfrmQES160::holdSelfService()
{
    if (m_hr)
        return;
    // The scope's year and number overwrite what the fields hold. The number field is not disabled
    // here, but DoSearch runs this method again before reading it, so a number typed in between is
    // replaced.
    const auto scope = ps::yearEndScope(dbsDB(), false, SessionEmpNo, medSearch_Y->text(), edtSearchEMP_NO->text());
    medSearch_Y->setText(scope.year);
    medSearch_Y->setEnabled(false);
    edtSearchEMP_NO->setText(scope.empNo);
    LookupCodeName(this, edtSearchEMP_NO);
}

// Employees in service in the year typed, or from New Year to today when it is no valid year.
void TfrmQES160::setLookup()
{
    const QString year = medSearch_Y->text();
    // The year is tested as part of a whole date. A typed 2024 gives the range 2024-01-01 to
    // 2024-12-31.
    const bool valid = IsValidDate(year + QStringLiteral("-01-01"), false);
    const QString from = valid ? year + QStringLiteral("-01-01") : GetToday().left(4) + QStringLiteral("-01-01");
    const QString to = valid ? year + QStringLiteral("-12-31") : GetToday();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightSelf, 2, {}, false, {}, from, to, 2);
}

bool TfrmQES160::RefreshButtons()
{
    // Clears the previous result before anything is decided, so a false return leaves an empty
    // list. DoSearch goes on only when this method returns true.
    cdsQE160PRT->close();
    ShowRecordCount(RecordCount, cdsQE160PRT, this, nullptr, true);
    if (!m_hr) {
        if (!ps::yearEndPeriodOpen(dbsDB(), medSearch_Y->text(), ps::YearEndPeriod::Result)) {
            BitBtn1->hide();
            // The flag is set before the message opens, so another call while the screen is
            // closing returns false without a second message or a second close.
            if (!m_closing) {
                m_closing = true;
                MsgBox(QStringLiteral("연말정산 조회기간이 아닙니다."), QStringLiteral("조건오류"), MsgError);
                CloseScreen(this);
            }
            return false;
        }
        // Cleared ahead of SetButtonState. The receipt button is shown again because an earlier
        // call may have hidden it.
        AllowExcel = AllowPrint = AllowPreview = 0;
        BitBtn1->show();
    }
    SetButtonState();
    return true;
}

void TfrmQES160::DoSearch()
{
    // A user without the HR right: his own row of his year, while the result period is open.
    holdSelfService();
    // Checked before the year is built into the statement text. This return comes before
    // RefreshButtons closes the dataset, so a refused year leaves the earlier rows in place.
    if (!ps::isSettlementYear(medSearch_Y->text())) {
        Refuse(medSearch_Y, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    if (!RefreshButtons())
        return;
    qryQuery->close();
    qryQuery->prepare(collectRefundSql(medSearch_Y->text()));
    qryQuery->bind(QStringLiteral("pYCAL_YEAR"), medSearch_Y->text());
    qryQuery->bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed());
    qryQuery->exec();
    cdsQE160PRT->open(*qryQuery);
    qryQuery->close();
    {
        // Every amount's format changes: the bound grid shows the result once.
        const data::HeldControls hold(cdsQE160PRT);
        // The fields are known only once the dataset is open, so the formats are set after each
        // search. 1234567 appears as 1,234,567 and zero as 0.
        for (int i = 0; i < cdsQE160PRT->fieldCount(); ++i)
            if (cdsQE160PRT->field(i).isNumeric())
                cdsQE160PRT->field(i).setDisplayFormat(QStringLiteral("#,##0"));
    }
    rdgQE160PRT->setColumns(rdgQE160PRT->columns());
    RefreshListState();
}

// A user without the HR right neither prints nor exports.
void TfrmQES160::ListStateSet()
{
    // Clears the same three rights as RefreshButtons, so both paths leave them at 0. For HR users
    // they stay as they were.
    if (!m_hr)
        AllowExcel = AllowPrint = AllowPreview = 0;
}

std::unique_ptr<TfrmQEP160> TfrmQES160::PrintForm()
{
    auto form = std::make_unique<TfrmQEP160>();
    // The report gets a cloned cursor instead of the dataset bound to the grid. The caller owns
    // the form and must keep it alive while the report runs.
    form->setRows(cdsQE160PRT->cloneCursor());
    form->qrlTitle->setText(medSearch_Y->text() + QStringLiteral("년 징수환급 내역"));
    form->qrpReport.setTitle(form->qrlTitle->text());
    return form;
}

void TfrmQES160::DoPreview()
{
    // Preview and print share one path. PreviewFlag must already be 1 here, since this method does
    // not set it.
    DoPrint();
}

void TfrmQES160::DoPrint()
{
    // A preview skips the question. When printing, any answer other than 6 stops before the form
    // is built.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != 6)
        return;
    const auto form = PrintForm();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmQES160::DoExcel()
{
    // RefreshButtons closes the dataset when the screen is created, so an export before the first
    // search does nothing.
    if (cdsQE160PRT->isActive())
        ExportDataSetToExcel(rdgQE160PRT, medSearch_Y->text());
}

void TfrmQES160::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        // The popup's year range is refreshed first, so the name lookup that follows works with
        // the year now in the field.
        setLookup();
        LookupCodeName(this, edtSearchEMP_NO);
    }
}

void TfrmQES160::BitBtn1Click()
{
    // The receipt follows the search fields, not the row selected in the grid.
    settlement::openYearEndReceipt(medSearch_Y->text(), edtSearchEMP_NO->text(), QString(), QStringLiteral("1"));
}
