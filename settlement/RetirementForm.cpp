/*
 * Shows, edits, calculates and prints one retirement pay settlement, for a final retirement or,
 * with m_interim, an interim one. A search leads to loadSettlement, which shows the stored row or,
 * while its calculation mark is blank, a preview prepared by the procedure PR_QEI010_02. Saving
 * writes the edits and marks the row as not calculated; the calculation then runs on the stored
 * row, and only a calculated row can be printed. CheckCalcAllowed guards editing, saving and
 * calculating alike. The select, the edits in m_edits and the save lists share column names and
 * have to be changed together.
 */
#include "settlement/RetirementForm.h"

#include "database/procs/settlement/SettlementLock.h"
#include "database/procs/settlement/WorkTable.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "settlement/GroupColumns.h"
#include "settlement/RetirementPrintRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

const QString kCalc = QStringLiteral("정산서");
const QString kReceiptTake = QStringLiteral("영수증(수익자)");
const QString kReceiptGive = QStringLiteral("영수증(발행자)");

// The seven columns of each pay month and the three of each bonus month.
QStringList monthColumns()
{
    // The suffix of these names decides how the rest of the code treats a column: _YM, _FROM and
    // _TO are texts, everything else is a number.
    return procs::settlement::settlementMonthColumns();
}

// The tax columns of the calculation, as the screen shows and saves them.
const char *const kTaxColumns[] = { "RCAL_RET_DAMT", "RCAL_ASSE_STND_AMT", "RCAL_ASSE_YEAR_AVG_AMT",
    "RCAL_TAX_YEAR_AVG_AMT", "RCAL_TAX_AMT", "RCAL_TAX_DAMT", "RCAL_TAX_CALC_AMT", "RCAL_TAX_REAL_INCM_AMT",
    "RCAL_TAX_CALC_INCM_AMT", "RCAL_TAX_CALC_RESD_AMT", "RCAL_TAX_CALC_SPC_AMT" };

// A column of the shown row: its expression on the stored row (QE010MS A) and on the preview row
// (QE010TM A); an empty expression is the column of A.
struct ShownColumn
{
    // This becomes the alias in the select, so it must be the field name that the edits and the
    // save ask for.
    QString name;
    QString stored;
    QString preview;
};

QList<ShownColumn> shownColumns(bool interim)
{
    // One list serves both statements, so a stored row and a preview have the same fields in the
    // same order and the screen needs no separate handling for them. Only the interim flag changes
    // which columns exist; code that uses a column of one kind alone has to test it too.
    QList<ShownColumn> out;
    auto same = [&](const QString &name) { out << ShownColumn { name, {}, {} }; };
    auto both = [&](const QString &name, const QString &stored, const QString &preview) {
        out << ShownColumn { name, stored, preview };
    };
    // The preview statement reads rows of type '1' for both kinds of settlement, so the type shown
    // comes from a constant. DoSave uses this field in its WHERE clause and would miss the stored
    // interim row without the '2'.
    both(QStringLiteral("RCAL_TYPE"), {}, interim ? QStringLiteral("'2'") : QStringLiteral("'1'"));
    // A blank mark is neither 'Y' nor 'N': InputStateSet then allows editing, but neither printing
    // nor calculating, until a save has stored the row as 'N'.
    both(QStringLiteral("RCAL_CALC_YN"), {}, QStringLiteral("' '"));
    both(QStringLiteral("RCAL_CLOSE_YN"), {}, QStringLiteral("' '"));
    both(QStringLiteral("RCAL_MNG_NO"), {}, QStringLiteral("'        '"));
    if (!interim)
        both(QStringLiteral("RCAL_RET_TYPE"), {}, QStringLiteral("'1'"));
    for (const char *c :
        { "RCAL_RET_DATE", "RCAL_BGN_DATE", "RCAL_END_DATE", "RCAL_RPT_CONT_YEAR", "RCAL_RPT_CONT_MON" })
        same(QLatin1String(c));
    if (interim) {
        // The start of service as the shown row stores it (a preview takes the stored row's).
        both(QStringLiteral("RCAL_WORK_BGN_DATE"), {}, QStringLiteral("CAST(:pWORK_BGN_DATE AS VARCHAR(10))"));
    } else {
        both(QStringLiteral("RCAL_TOT_YEAR"), {}, QStringLiteral("0"));
        both(QStringLiteral("RCAL_TOT_MON"), {}, QStringLiteral("0"));
    }
    for (const char *c : { "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY" })
        same(QLatin1String(c));
    for (const QString &c : monthColumns())
        same(c);
    for (const char *c : { "RCAL_SAL_TOT_AMT", "RCAL_SAL_AVG_AMT", "RCAL_BON_TOT_AMT", "RCAL_BON_CONV_AMT",
             "RCAL_MVAC_ALOW", "RCAL_YVAC_ALOW", "RCAL_HOLI_ALOW", "RCAL_BON_AVG_AMT", "RCAL_YVAC_AVG_AMT",
             "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_RATE" })
        same(QLatin1String(c));
    for (const char *c :
        { "RCAL_HONR_AMT", "RCAL_RET_INSU_AMT", "RCAL_OTH_PAYM_AMT", "RCAL_INTER_AMT", "RCAL_INTER_TAX" })
        both(QLatin1String(c), {}, QStringLiteral("0"));
    // The preview's other payments are all zero above, so the total is the retirement pay itself:
    // 3,000,000 plus nothing. Its taxes are zero as well, which makes the amount really paid the
    // same figure further down.
    both(QStringLiteral("RCAL_RET_TOT_AMT"), {}, QStringLiteral("A.RCAL_RET_AMT"));
    // The comparison with a string_view is by content; two plain char pointers would be compared
    // by address. The interim row leaves this column out, and savedNumberColumns leaves it out as
    // well.
    for (const char *c : kTaxColumns)
        if (!interim || c != std::string_view("RCAL_TAX_REAL_INCM_AMT"))
            both(QLatin1String(c), {}, QStringLiteral("0"));
    both(QStringLiteral("RCAL_RET_REAL_AMT"), {}, QStringLiteral("A.RCAL_RET_AMT"));
    both(QStringLiteral("RCAL_INSU_YN"), {}, QStringLiteral("'N'"));
    both(QStringLiteral("RCAL_REM"), {}, QStringLiteral("'%1'").arg(QString(100, u' ')));
    for (const char *c : { "RCAL_BANK_NAME", "RCAL_BANK_NO", "RCAL_BANK_ACC" })
        both(QLatin1String(c), {}, QStringLiteral("' '"));
    if (interim) {
        // The deposit date of a preview and the defined-benefit pension date are company settings.
        both(QStringLiteral("RCAL_BANK_DATE"), QStringLiteral("COALESCE(A.RCAL_BANK_DATE, A.RCAL_RET_DATE)"),
            QStringLiteral("CAST(:pBANK_DATE AS VARCHAR(10))"));
        both(QStringLiteral("RCAL_BANK_CR_DATE"), QStringLiteral("CAST(:pBANK_CR_DATE AS VARCHAR(10))"),
            QStringLiteral("CAST(:pBANK_CR_DATE AS VARCHAR(10))"));
    } else {
        both(QStringLiteral("RCAL_BANK_DATE"), QStringLiteral("COALESCE(A.RCAL_BANK_DATE, A.RCAL_RET_DATE)"),
            QStringLiteral("COALESCE(A.RCAL_BANK_DATE, A.RCAL_RET_DATE)"));
        both(QStringLiteral("RCAL_BANK_IN_DATE"), QStringLiteral("COALESCE(A.RCAL_BANK_IN_DATE, A.RCAL_RET_DATE)"),
            QStringLiteral("COALESCE(A.RCAL_BANK_DATE, A.RCAL_RET_DATE)"));
        both(QStringLiteral("RCAL_BANK_CR_DATE"), {}, QStringLiteral("COALESCE(A.RCAL_BANK_CR_DATE, B.EMP_ENT_DATE)"));
    }
    both(QStringLiteral("RCAL_BANK_AMT"), {}, QStringLiteral("0"));
    both(QStringLiteral("RCAL_BANK_TAX"), {}, QStringLiteral("0"));
    // The values shown but not stored.
    auto mark = [](const char *column) {
        return QStringLiteral("CASE A.%1 WHEN 'Y' THEN '%2' WHEN 'N' THEN '%3' END")
            .arg(QLatin1String(column), lib::kMarkYes, lib::kMarkNo);
    };
    // The CASE has no ELSE, so a stored mark other than 'Y' or 'N' gives null, and showFlags
    // paints an empty flag in the ordinary colour.
    both(QStringLiteral("RCAL_CALC_OX"), mark("RCAL_CALC_YN"), QStringLiteral("'  '"));
    both(QStringLiteral("RCAL_CLOSE_OX"), mark("RCAL_CLOSE_YN"), QStringLiteral("'  '"));
    // The bonus average is a monthly figure, tripled to match three months of pay. An average of
    // 200,000, a leave share of 50,000 and a holiday allowance of 30,000 make a bonus total of
    // 680,000; with 6,000,000 of salary the three-month pay is 6,680,000.
    const QString bonus3 = QStringLiteral("A.RCAL_BON_AVG_AMT * 3");
    const QString bonusTotal = bonus3 + QStringLiteral(" + A.RCAL_YVAC_AVG_AMT + A.RCAL_HOLI_ALOW");
    const QString payTotal = QStringLiteral("A.RCAL_SAL_TOT_AMT + ") + bonusTotal;
    // The value is a bound parameter in the select list, where no column gives it a type; the CAST
    // does.
    both(QStringLiteral("TOT_DAY"), QStringLiteral("CAST(:pTOT_DAY AS INTEGER)"),
        QStringLiteral("CAST(:pTOT_DAY AS INTEGER)"));
    if (interim) {
        // A stored interim row shows three months of bonus rounded to tens; its preview the plain
        // figure, and the year's bonuses and leave allowances as their total.
        const QString rounded = QStringLiteral("((A.RCAL_BON_AVG_AMT * 3 + 5) - (A.RCAL_BON_AVG_AMT * 3 + 5) % 10)");
        // Adding 5 before cutting the last digit rounds half up: an average of 33,335 triples to
        // 100,005 and becomes 100,010, while 33,334 gives 100,002 and becomes 100,000. The rounded
        // figure also enters both totals, so they agree with the bonus shown.
        const QString roundedTotal = rounded + QStringLiteral(" + A.RCAL_YVAC_AVG_AMT + A.RCAL_HOLI_ALOW");
        both(QStringLiteral("RCAL_BON_AVG_CAL"), rounded, bonus3);
        both(QStringLiteral("RCAL_BON_YM_TOT_AMT"), roundedTotal,
            QStringLiteral("A.RCAL_BON_TOT_AMT + A.RCAL_MVAC_ALOW + A.RCAL_YVAC_ALOW"));
        both(QStringLiteral("RCAL_PAY_TOT_AMT"), QStringLiteral("A.RCAL_SAL_TOT_AMT + ") + roundedTotal, payTotal);
    } else {
        both(QStringLiteral("RCAL_BON_AVG_CAL"), bonus3, bonus3);
        both(QStringLiteral("RCAL_BON_YM_TOT_AMT"), bonusTotal, bonusTotal);
        both(QStringLiteral("RCAL_PAY_TOT_AMT"), payTotal, payTotal);
    }
    both(QStringLiteral("RCAL_RET_TOT_AMT2"), QStringLiteral("A.RCAL_RET_TOT_AMT + A.RCAL_INTER_AMT"),
        QStringLiteral("0"));
    // The resident tax on the decided income tax: a tenth, cut to tens.
    const QString resident = QStringLiteral("(A.RCAL_TAX_CALC_INCM_AMT - A.RCAL_TAX_CALC_INCM_AMT % 100) / 10");
    // For an income tax of 123,456 the last two digits are cut first, giving 123,400, and a tenth
    // of that is 12,340. Dividing first would leave 12,345, which is not a multiple of ten.
    both(QStringLiteral("RCAL_TAX_CALC_INCM_RESD_AMT"), resident, QStringLiteral("0"));
    both(QStringLiteral("RCAL_TAX_CALC_INCM_TOT_AMT"),
        QStringLiteral("A.RCAL_TAX_CALC_INCM_AMT + %1 + A.RCAL_TAX_CALC_SPC_AMT").arg(resident), QStringLiteral("0"));
    // The withheld total starts from the decided income tax on an interim settlement but from the
    // tax still to be withheld on a retirement.
    both(QStringLiteral("RCAL_TAX_CALC_TOT_AMT"),
        interim ? QStringLiteral("A.RCAL_TAX_CALC_INCM_AMT + A.RCAL_TAX_CALC_RESD_AMT + A.RCAL_TAX_CALC_SPC_AMT")
                : QStringLiteral("A.RCAL_TAX_REAL_INCM_AMT + A.RCAL_TAX_CALC_RESD_AMT + A.RCAL_TAX_CALC_SPC_AMT"),
        QStringLiteral("0"));
    return out;
}

// The select statement of the shown row: the employee's columns as of the settlement date, then
// the settlement's from QE010MS (stored) or QE010TM (preview).
QString shownRowSql(bool preview, bool interim)
{
    // The parameters differ by case: :pEMP_NO and :pTOT_DAY occur in every variant, :pRET_DATE
    // only for a stored row, and the interim columns bring their own. The closing arg() applies to
    // the FROM text alone, so the percent signs inside the column expressions are not touched.
    QStringList columns;
    for (const ShownColumn &c : shownColumns(interim)) {
        const QString expr = preview ? c.preview : c.stored;
        // A column without an expression is taken from A under its own name; an expression gets
        // the name as its alias.
        columns << (expr.isEmpty() ? QStringLiteral("A.") + c.name : expr + u' ' + c.name);
    }
    // An interim row shows the department and position of the order in force at its date.
    return QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), interim)
        + (interim ? AnnAsOfSQL(SqlExpr("B.EMP_NO"), SqlExpr("A.RCAL_RET_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"))
                    + QStringLiteral(" ANN_AFF_DEPT_CODE,")
                   : QString())
        + QStringLiteral(" B.EMP_AFF_DEPT_CODE, B.EMP_CNTRY_CODE, ")
        + CodeNameSQL(QStringLiteral("Z0001"), SqlExpr("B.EMP_CNTRY_CODE"))
        + QStringLiteral(" EMP_CNTRY_NAME, B.EMP_RESIDENT_YN, FN_ZA010MS_04(B.EMP_ADDR1) || ' ' || "
                         "FN_ZA010MS_04(B.EMP_ADDR2) EMP_ADDR, ")
        + columns.join(QStringLiteral(", "))
        + (preview
                ? QStringLiteral(" FROM QE010TM A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE A.RCAL_TYPE = '1' AND "
                                 "A.EMP_NO = :pEMP_NO")
                : QStringLiteral(" FROM QE010MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE A.RCAL_TYPE = '%1' AND "
                                 "A.EMP_NO = :pEMP_NO AND A.RCAL_RET_DATE = :pRET_DATE")
                      .arg(interim ? QStringLiteral("2") : QStringLiteral("1")));
}

// The columns the save writes, text or number.
// An interim save writes neither the reason nor the pension account's opening date (the deposit
// date serves for it), but the start of service.
QStringList savedTextColumns(bool interim)
{
    // Each name here is written as text and must be a field of the shown row, because DoSave reads
    // it from there. The number columns are listed apart since they go through TO_NUM.
    QStringList out { QStringLiteral("RCAL_CALC_YN"), QStringLiteral("RCAL_CLOSE_YN"), QStringLiteral("RCAL_MNG_NO"),
        QStringLiteral("RCAL_RET_TYPE"), QStringLiteral("RCAL_BGN_DATE"), QStringLiteral("RCAL_END_DATE"),
        QStringLiteral("RCAL_INSU_YN"), QStringLiteral("RCAL_REM"), QStringLiteral("RCAL_BANK_NAME"),
        QStringLiteral("RCAL_BANK_NO"), QStringLiteral("RCAL_BANK_ACC"), QStringLiteral("RCAL_BANK_DATE"),
        QStringLiteral("RCAL_BANK_IN_DATE"), QStringLiteral("RCAL_BANK_CR_DATE") };
    // This test and its opposite in savedNumberColumns divide the month columns, so each is saved
    // exactly once.
    for (const QString &c : monthColumns())
        if (c.endsWith(u"_YM") || c.endsWith(u"_FROM") || c.endsWith(u"_TO"))
            out << c;
    if (interim) {
        // The interim select has neither of these two columns, so reading them for the save would
        // ask for fields that do not exist.
        out.removeAll(QStringLiteral("RCAL_RET_TYPE"));
        out.removeAll(QStringLiteral("RCAL_BANK_IN_DATE"));
        out << QStringLiteral("RCAL_WORK_BGN_DATE");
    }
    return out;
}

QStringList savedNumberColumns(bool interim)
{
    // loadSettlement uses this list as well, to give the amounts their thousands separators; a
    // column added here is both saved and formatted.
    QStringList out;
    for (const char *c :
        { "RCAL_RPT_CONT_YEAR", "RCAL_RPT_CONT_MON", "RCAL_CONT_YEAR", "RCAL_INTER_AMT", "RCAL_CONT_MON",
            "RCAL_CONT_DAY", "RCAL_SAL_TOT_AMT", "RCAL_SAL_AVG_AMT", "RCAL_BON_TOT_AMT", "RCAL_BON_CONV_AMT",
            "RCAL_MVAC_ALOW", "RCAL_YVAC_ALOW", "RCAL_HOLI_ALOW", "RCAL_BON_AVG_AMT", "RCAL_YVAC_AVG_AMT",
            "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_HONR_AMT", "RCAL_RET_INSU_AMT", "RCAL_OTH_PAYM_AMT",
            "RCAL_RET_TOT_AMT", "RCAL_RET_REAL_AMT", "RCAL_RATE", "RCAL_BANK_AMT", "RCAL_BANK_TAX" })
        out << QLatin1String(c);
    for (const char *c : kTaxColumns)
        out << QLatin1String(c);
    for (const QString &c : monthColumns())
        if (!c.endsWith(u"_YM") && !c.endsWith(u"_FROM") && !c.endsWith(u"_TO"))
            out << c;
    if (interim) {
        // The leave share is read-only on the interim screen, being derived by the calculation,
        // and the second column is not part of the interim row.
        out.removeAll(QStringLiteral("RCAL_YVAC_AVG_AMT"));
        out.removeAll(QStringLiteral("RCAL_TAX_REAL_INCM_AMT"));
    }
    return out;
}

QString reasonName(const QString &code)
{
    static const char *const names[] = { "정년퇴직", "정리해고", "자발적퇴직", "임원퇴직", "중간정산", "기타" };
    // A code that is no number converts to 0 and falls outside the range, so it yields an empty
    // name just as "7" does; "1" picks the first entry.
    const int n = code.toInt();
    return n >= 1 && n <= 6 ? QString::fromUtf8(names[n - 1]) : QString();
}

} // namespace

TfrmRetirementForm::TfrmRetirementForm(bool interim, QWidget *parent)
    : TfrmRecordForm(parent)
    , m_interim(interim)
{
    // The screen only updates settlement rows that already exist, so adding and deleting have no
    // place on it.
    for (QWidget *b :
        { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    bbtCalculation = addBarButton(QStringLiteral("bbtCalculation"), QStringLiteral("정산"));
    // radioBox fills the three button members through the addresses passed, and FormCreate,
    // SetButtonState and DoPrint rely on them afterwards.
    grpPrintKind = settlement::radioBox(panButtons, QStringLiteral("grpPrintKind"), QStringLiteral("출력구분"),
        { { &rbtPrintCalc, "rbtPrintCalc", kCalc }, { &rbtPrintReceiptTake, "rbtPrintReceiptTake", kReceiptTake },
            { &rbtPrintReceiptGive, "rbtPrintReceiptGive", kReceiptGive } });
    panButtons->contentLayout()->insertWidget(0, grpPrintKind);
    connect(
        bbtCalculation, &QPushButton::clicked, this, widgets::handler(this, &TfrmRetirementForm::bbtCalculationClick));

    // The input panel fills the screen (an interim settlement's dates stand on its left): two
    // columns of groups.
    if (!interim)
        panDisp->hide();
    // Created before the groups, because every data edit below is bound to it; it stays closed
    // until a search.
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // One settlement row, closed when browsing ends; an empty one is closed by the search.
    SetRecordList(cdsDef, nullptr);
    CloseRecordListsAtBrowseEnd();
    CloseEmptyList = false;
    const settlement::GroupColumns columns(panInput);
    QVBoxLayout *left = columns.left(), *right = columns.right();
    // The interim screen's dates take room beside the panel: its captions are narrower.
    auto group = [&](QVBoxLayout *column, const char *name, const char *title) {
        return columns.group(column, name, title, interim ? 60 : 80);
    };
    // Creates an edit, binds it and enters it in m_edits, where ded() finds it later. The first
    // edit of a column has the plain name, so that is the one used for focus and messages. A
    // column can be shown twice at most, as a third edit would take the key of the second.
    // RCAL_RET_TOT_AMT2 is a column in its own right, so RCAL_RET_TOT_AMT cannot be shown a second
    // time.
    auto edit = [&](Builder b, const QString &column, const char *caption, bool readOnly, int width = 90) {
        // A value shown twice gets a second edit, named after it with "2".
        const QString key = m_edits.contains(column) ? column + QStringLiteral("2") : column;
        widgets::DBEdit *e = b.dbEdit(QStringLiteral("ded") + key, QString::fromUtf8(caption), cdsDef, column, width);
        // Ten characters hold a full date such as 2024-03-31; the bank fields that need more raise
        // the limit on the edit returned.
        e->setMaxLength(10);
        if (readOnly)
            e->setReadOnly(true);
        m_edits.insert(key, e);
        return e;
    };

    {
        auto [box, b] = group(left, "grpPeriod", "기간");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_BGN_DATE"), interim ? "정산기산" : "퇴직기산", true);
        edit(r1, QStringLiteral("RCAL_END_DATE"), interim ? "정산일자" : "퇴직일자", true);
        if (interim)
            edit(b.row(), QStringLiteral("RCAL_WORK_BGN_DATE"), "근속시작일", true);
        edit(r1, QStringLiteral("TOT_DAY"), "총근무 일 수", true, 60);
        edit(r2, QStringLiteral("RCAL_CONT_YEAR"), "근속년수", true, 40);
        edit(r2, QStringLiteral("RCAL_CONT_MON"), "근속월수", true, 40);
        edit(r2, QStringLiteral("RCAL_CONT_DAY"), "근속일수", true, 40);
    }
    {
        auto [box, b] = group(left, "grpSal", "급여");
        for (int n = 1; n <= 4; ++n) {
            Builder r = b.row();
            r.label(QStringLiteral("lblSal%1").arg(n), QStringLiteral("%1.").arg(n));
            edit(r, QStringLiteral("RCAL_SAL_%1_YM").arg(n), "지급년월", false, 70);
            edit(r, QStringLiteral("RCAL_SAL_%1_AMT").arg(n), "금    액", false);
        }
        Builder r = b.row();
        edit(r, QStringLiteral("RCAL_SAL_TOT_AMT"), "급여합계", true);
        // "평균급여", hidden.
        edit(r, QStringLiteral("RCAL_SAL_AVG_AMT"), "", true)->hide();
    }
    {
        auto [box, b] = group(left, "grpOther", "기타지급");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_HONR_AMT"), "명예퇴직", false);
        edit(r1, QStringLiteral("RCAL_RET_INSU_AMT"), "퇴직보험", false);
        edit(r1, QStringLiteral("RCAL_OTH_PAYM_AMT"), "기타지급", false);
        edit(r2, QStringLiteral("RCAL_INTER_AMT"), "중간정산", false);
        dckRCAL_INSU_YN = r2.dbCheck(
            QStringLiteral("dckRCAL_INSU_YN"), QStringLiteral("퇴직연금선택"), cdsDef, QStringLiteral("RCAL_INSU_YN"));
        dckRCAL_INSU_YN->setText(QStringLiteral("퇴직연금선택"));
        // Bound to no column: the value goes only to the calculation procedure, so it has to be
        // cleared by hand whenever another row may be shown.
        edtWork_day = r2.edit(QStringLiteral("edtWork_day"), QStringLiteral("평균임금계산근무일수"), 50, 3);
    }
    {
        auto [box, b] = group(left, "grpBon", "상여");
        for (int n = 1; n <= 12; ++n) {
            Builder r = b.row();
            r.label(QStringLiteral("lblBon%1").arg(n), QStringLiteral("%1.").arg(n, 2));
            edit(r, QStringLiteral("RCAL_BON_%1_YM").arg(n), "지급년월", false, 70);
            edit(r, QStringLiteral("RCAL_BON_%1_AMT").arg(n), "금    액", false, 90);
            edit(r, QStringLiteral("RCAL_BON_%1_RATE").arg(n), "비율", false, 40);
        }
        // The interim screen shows the average bonus too and spreads the totals over three rows.
        Builder r1 = b.row(), r2 = b.row();
        // On the retirement screen r3 is the same row as r2, so the code below can place its edits
        // without a further case.
        Builder r3 = interim ? b.row() : r2;
        edit(r1, QStringLiteral("RCAL_BON_TOT_AMT"), "상여합계", true);
        edit(r1, QStringLiteral("RCAL_BON_AVG_CAL"), "상여(3개월)", true);
        // "평    균" (the retirement screen keeps it hidden).
        edit(r1, QStringLiteral("RCAL_BON_AVG_AMT"), interim ? "평균상여" : "", true)->setVisible(interim);
        if (interim) {
            // "상여700%" and "월    차", hidden.
            edit(r1, QStringLiteral("RCAL_BON_CONV_AMT"), "", true)->hide();
            // Hidden but not read-only, so DoSave still transfers and checks its value.
            edit(r1, QStringLiteral("RCAL_MVAC_ALOW"), "", false)->hide();
        }
        edit(interim ? r2 : r1, QStringLiteral("RCAL_YVAC_ALOW"), "년    차", false);
        // The interim calculation derives the three months' share itself.
        edit(r2, QStringLiteral("RCAL_YVAC_AVG_AMT"), "년차(3개월)", interim);
        edit(r3, QStringLiteral("RCAL_HOLI_ALOW"), "적치(3개월)", false);
        edit(r3, QStringLiteral("RCAL_BON_YM_TOT_AMT"), "합    계", true);
    }
    {
        auto [box, b] = group(left, "grpAvg", "평균임금");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_PAY_TOT_AMT"), "3개월합계", true);
        r1.label(QStringLiteral("lblPayTotNote"),
            interim ? QStringLiteral("= 90일급여 + (상여3개월) + (적치3개월) + (년차3개월)")
                    : QStringLiteral("= 90일급여+(상여3개월)+(적치3개월)+(년차3개월)"));
        edit(r2, QStringLiteral("RCAL_PAY_AVG_AMT"), "평균임금", true);
        r2.label(QStringLiteral("lblPayAvgNote"),
            interim ? QStringLiteral("= 3개월합계 / 3개월근무일수(89,90,91,92) * 30일")
                    : QStringLiteral("＝ 3개월합계/90*30"));
    }
    {
        auto [box, b] = group(left, "grpRet", "퇴직금");
        const std::pair<const char *, const char *> lines[] = {
            { "RCAL_RET_AMT", "＝(평균임금 ×총근무일수 ÷ 365) " },
            { "RCAL_RET_TOT_AMT", "＝ 퇴직급여 ＋ 명예퇴직 ＋ 퇴직보험 ＋ 기타지급" },
            { "RCAL_RET_REAL_AMT", "＝ 퇴직금계 － 차감원천징수액계" },
        };
        const char *captions[] = { "퇴직급여", "퇴직금계", "실지급액" };
        for (int n = 0; n < 3; ++n) {
            Builder r = b.row();
            edit(r, QLatin1String(lines[n].first), captions[n], true);
            r.label(QStringLiteral("lblRetNote%1").arg(n + 1), QString::fromUtf8(lines[n].second));
        }
    }
    {
        auto [box, b] = group(right, "grpFlags", "퇴직급여정산");
        Builder r = b.row();
        edit(r, QStringLiteral("RCAL_CALC_OX"), "정산여부", true, 30);
        edit(r, QStringLiteral("RCAL_CLOSE_OX"), "파일생성", true, 30);
    }
    {
        auto [box, b] = group(right, "grpEmp", "사원정보");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("EMP_K_NAME"), "성    명", true);
        // An interim settlement shows the department and position of the order at its date.
        edit(r1, interim ? QStringLiteral("ANN_AFF_DEPT_NAME") : QStringLiteral("EMP_AFF_DEPT_NAME"), "부    서", true,
            120);
        edit(r2, QStringLiteral("EMP_SOC_ID"), "주민번호", true, 110);
        edit(r2, interim ? QStringLiteral("ANN_POS_NAME") : QStringLiteral("EMP_POS_NAME"), "직    위", true);
    }
    {
        auto [box, b] = group(right, "grpWithholding", "퇴직소득원천징수");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_MNG_NO"), "관리번호", true);
        if (interim) {
            // The defined-benefit pension date is the company's (always written from its setting).
            b.captionWidth(150);
            edit(r2, QStringLiteral("RCAL_BANK_CR_DATE"), "확정급여형퇴직연금가입일", true);
        } else {
            // Exists on the retirement screen only; the pointer stays null on the interim one, and
            // each later use tests it.
            cmbRCAL_RET_TYPE = r1.combo(QStringLiteral("cmbRCAL_RET_TYPE"), QStringLiteral("퇴직사유"), {}, 110);
            edit(r2, QStringLiteral("RCAL_BANK_CR_DATE"), "퇴직연금가입일 확정급여형", false);
        }
    }
    {
        auto [box, b] = group(right, "grpCont", "근속");
        Builder r1 = b.row(), r2 = b.row();
        edit(r1, QStringLiteral("RCAL_RPT_CONT_YEAR"), "근속년수", true, 40);
        edit(r1, QStringLiteral("RCAL_RPT_CONT_MON"), "근속월수", true, 40);
        if (!interim) {
            edit(r2, QStringLiteral("RCAL_TOT_YEAR"), "총근속년수", true, 40);
            edit(r2, QStringLiteral("RCAL_TOT_MON"), "총근속월수", true, 40);
        }
    }
    {
        auto [box, b] = group(right, "grpTax", "정산");
        // The entries are placed two to a row in this order, so their number has to stay even.
        // Only the last differs: the decided tax on an interim settlement, the tax already paid on
        // a retirement.
        const std::pair<const char *, const char *> lines[] = { { "RCAL_RET_TOT_AMT2", "퇴 직   급 여 액" },
            { "RCAL_RET_DAMT", "퇴직  소득  공제" }, { "RCAL_ASSE_STND_AMT", "퇴직소득과세표준" },
            { "RCAL_ASSE_YEAR_AVG_AMT", "연평균  과세표준" }, { "RCAL_TAX_YEAR_AVG_AMT", "연평균산출세액" },
            { "RCAL_TAX_AMT", "산  출  세  액" }, { "RCAL_TAX_DAMT", "세  액  공  제" },
            interim ? std::pair { "RCAL_TAX_CALC_AMT", "결  정  세  액" }
                    : std::pair { "RCAL_INTER_TAX", "기 납 부 세 액" } };
        b.captionWidth(interim ? 100 : 110);
        for (int n = 0; n < 8; n += 2) {
            Builder r = b.row();
            edit(r, QLatin1String(lines[n].first), lines[n].second, true);
            edit(r, QLatin1String(lines[n + 1].first), lines[n + 1].second, true);
        }
    }
    {
        auto [box, b] = group(right, "grpPay", "납부 (소득세 / 주민세 / 농특세 / 계)");
        Builder r1 = b.row(), r2 = b.row(), r3 = b.row();
        if (interim) {
            // Decided and withheld are the same on an interim settlement.
            for (auto [r, caption] : { std::pair { r1, "결정세액" }, std::pair { r3, "원천징수세액" } }) {
                // The second pass shows the same four columns again, so its edits get the names
                // ending in "2".
                edit(r, QStringLiteral("RCAL_TAX_CALC_INCM_AMT"), caption, true, 80);
                edit(r, QStringLiteral("RCAL_TAX_CALC_RESD_AMT"), "", true, 70);
                edit(r, QStringLiteral("RCAL_TAX_CALC_SPC_AMT"), "", true, 60);
                edit(r, QStringLiteral("RCAL_TAX_CALC_TOT_AMT"), "", true, 80);
            }
            r2.label(QStringLiteral("lblPrevTax"), QStringLiteral("기납부세액   0   0   0   0"));
        } else {
            // The upper row adds up the decided tax with a resident tax derived from it in the
            // select; the lower one shows the amounts to withhold with the stored resident tax.
            // The two totals are therefore separate columns.
            edit(r1, QStringLiteral("RCAL_TAX_CALC_INCM_AMT"), "결정세액", true, 80);
            edit(r1, QStringLiteral("RCAL_TAX_CALC_INCM_RESD_AMT"), "", true, 70);
            edit(r1, QStringLiteral("RCAL_TAX_CALC_SPC_AMT"), "", true, 60);
            edit(r1, QStringLiteral("RCAL_TAX_CALC_INCM_TOT_AMT"), "", true, 80);
            r2.label(QStringLiteral("lblPrevTax"), QStringLiteral("종(전) 근무지 기납부세액   0   0   0   0"));
            edit(r3, QStringLiteral("RCAL_TAX_REAL_INCM_AMT"), "차감원천징수세액", true, 80);
            edit(r3, QStringLiteral("RCAL_TAX_CALC_RESD_AMT"), "", true, 70);
            edit(r3, QStringLiteral("RCAL_TAX_CALC_SPC_AMT"), "", true, 60);
            edit(r3, QStringLiteral("RCAL_TAX_CALC_TOT_AMT"), "", true, 80);
        }
    }
    {
        auto [box, b] = group(right, "grpRem", "비고");
        dmmRCAL_REM = b.dbMemo(QStringLiteral("dmmRCAL_REM"), QString(), cdsDef, QStringLiteral("RCAL_REM"), 40);
    }
    {
        auto [box, b] = group(right, "grpInputBank", "연금계좌");
        grpInputBank = box;
        Builder r1 = b.row(), r2 = b.row(), r3 = b.row();
        edit(r1, QStringLiteral("RCAL_BANK_NAME"), "사업자명", false, 120)->setMaxLength(50);
        edit(r1, QStringLiteral("RCAL_BANK_NO"), "사업자등록번호", false, 100)->setMaxLength(20);
        if (!interim)
            r1.label(QStringLiteral("lblBankNoNote"), QStringLiteral("(숫자만 입력해주세요)"));
        edit(r2, QStringLiteral("RCAL_BANK_ACC"), "계좌번호", false, 120)->setMaxLength(50);
        if (!interim)
            edit(r2, QStringLiteral("RCAL_BANK_IN_DATE"), "계좌개설일", false);
        edit(r3, QStringLiteral("RCAL_BANK_DATE"), "입 금 일", false);
        edit(r3, QStringLiteral("RCAL_BANK_AMT"), "계좌입금금액", false)->setMaxLength(50);
        edit(interim ? r2 : r3, QStringLiteral("RCAL_BANK_TAX"), "이연소득세", false)->setMaxLength(50);
    }
    left->addStretch(1);
    right->addStretch(1);
    // As wide as its two columns (the input scroller follows the panel's width).
    panInput->setFixedWidth(columns.widget()->sizeHint().width() + 12);

    // The reasons for leaving in code order: the name padded to 100 characters, then the code.
    for (int n = 1; n <= 6 && cmbRCAL_RET_TYPE; ++n)
        cmbRCAL_RET_TYPE->addCodeItem(reasonName(QString::number(n)), QString::number(n));

    // The combo is not bound to the data, so the choice is copied to the field here, and only
    // while the row is being edited. The activated signal comes from the user's choice alone;
    // setting the code in RecordShown does not write back.
    if (cmbRCAL_RET_TYPE)
        connect(cmbRCAL_RET_TYPE, &QComboBox::activated, this, widgets::handler(this, [this] {
            if (cdsDef->isEditing())
                cdsDef->fieldByName(QStringLiteral("RCAL_RET_TYPE")).setAsString(cmbRCAL_RET_TYPE->code());
        }));
    connect(dckRCAL_INSU_YN, &QCheckBox::toggled, this, [this](bool on) { grpInputBank->setVisible(on); });
    // The flags are coloured by their text, so they are repainted whenever it changes, including
    // when DoSave sets the marks.
    for (const char *flag : { "RCAL_CALC_OX", "RCAL_CLOSE_OX" })
        connect(ded(QLatin1String(flag)), &QLineEdit::textChanged, this, [this] { showFlags(); });
}

void TfrmRetirementForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowAdd = AllowDelete = AllowExcel = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Without the right to this screen the remaining setup is skipped.
    if (!CheckHrScreen(this))
        return;
    // One print kind has to be chosen from the start: SetButtonState gives the focus to the
    // checked one, and DoPrint chooses the document by it.
    rbtPrintCalc->setChecked(true);
    // Only employees with a settlement row of the screen's type.
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(QStringLiteral(" and exists (select EMP_NO from QE010MS where EMP_NO = A.EMP_NO and RCAL_TYPE = '%1') ")
                    .arg(settlementType())),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The inputs begin in the state without a record, and a search brings them to the next one.
    SetInputState(0);
}

QString TfrmRetirementForm::field(const char *name) const
{
    // The data set must be open and have the column, so a caller that may run without a row, such
    // as InputStateSet, checks that first.
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

void TfrmRetirementForm::InputStateSet(int)
{
    // Everything starts refused and is granted only for a loaded row and a user with the right. A
    // blank calculation mark leaves editing alone, 'N' adds the calculation and 'Y' replaces it by
    // printing and preview; a filing mark of 'Y' takes editing away.
    AllowEdit = AllowPrint = AllowPreview = 0;
    bool calculable = false;
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && HasDeptRight(RightAffiliation, QString())) {
        AllowEdit = field("RCAL_CLOSE_YN") != u"Y";
        AllowPrint = AllowPreview = field("RCAL_CALC_YN") == u"Y";
        // Not while editing: the calculation works on the stored row, not on the edits.
        calculable = field("RCAL_CALC_YN") == u"N" && Mode != 2;
    }
    bbtCalculation->setEnabled(calculable);
}

void TfrmRetirementForm::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    // The base call may have disabled the button that had the focus. If the focus is then nowhere,
    // outside this form or on a disabled control, it moves to the chosen print kind; a focus on a
    // usable control of the form is left alone, and a hidden form takes none.
    QWidget *focus = QApplication::focusWidget();
    if (isVisible() && (!focus || !isAncestorOf(focus) || !focus->isEnabled()))
        for (QRadioButton *kind : { rbtPrintCalc, rbtPrintReceiptTake, rbtPrintReceiptGive })
            if (kind->isChecked())
                kind->setFocus(Qt::OtherFocusReason);
}

bool TfrmRetirementForm::CheckCalcAllowed(const QString &operation)
{
    // Asked of the database again each time, by the date of the shown row and the settlement type,
    // not by the employee. A row must therefore be loaded. The operation's name only completes the
    // message, so one check serves editing, saving and calculating.
    if (procs::settlement::filedSettlementInWindow(dbsDB(), field("RCAL_RET_DATE"), settlementType())) {
        MsgBox(QStringLiteral("파일생성이 완료되었으므로, %1 할수 없습니다.").arg(operation),
            operation + QStringLiteral("불가"), MsgError);
        return false;
    }
    // An interim settlement has no payroll precondition.
    if (!m_interim && !procs::settlement::leaversPaySettled(dbsDB(), edtSearchEMP_NO->text().trimmed())) {
        MsgBox(QStringLiteral("급여 정산이 완료되지 않았으므로, 퇴직 정산을 할수 없습니다."),
            QStringLiteral("정산불가"), MsgError);
        return false;
    }
    return true;
}

bool TfrmRetirementForm::checkSearchedEmpNo()
{
    // The limit of the edit is also the required length: where it is 8, a number of 7 characters
    // is refused, so the search never works with a partial number.
    const int length = edtSearchEMP_NO->maxLength();
    if (edtSearchEMP_NO->text().trimmed().size() == length)
        return true;
    MsgBox(QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), QStringLiteral("조건오류"), MsgError);
    edtSearchEMP_NO->setFocus(Qt::OtherFocusReason);
    // Returning to the mode without a record comes before the buttons are set, since their state
    // is derived from it.
    Mode = 0;
    SetButtonState();
    return false;
}

void TfrmRetirementForm::DoSearch()
{
    if (!checkSearchedEmpNo())
        return;
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // The previous settlement goes first, so that a search that finds nothing does not leave
    // another employee's figures on the screen. The working-day count belongs to that row too and
    // is cleared with it.
    cdsDef->close();
    SetInputState(0);
    edtWork_day->clear();
    // Lets the emptied screen be repainted before the queries below occupy the program.
    QCoreApplication::processEvents();

    // The employee's retirement row (the latest when he has several).
    const QString retDate = db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT MAX(RCAL_RET_DATE) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    // MAX over no rows is null and arrives as an empty date. That case is reported here; when
    // loadSettlement fails it has already shown its own message, so no second one follows.
    if (retDate.isEmpty() || !loadSettlement(empNo, retDate)) {
        if (retDate.isEmpty())
            MsgBox(QStringLiteral("퇴직정산 대상자가 아닙니다."), QStringLiteral("정산불가"), MsgError);
        Mode = 0;
        SetInputState(1);
        edtSearchEMP_NO->setFocus(Qt::OtherFocusReason);
        return;
    }
    SetInputState(1);
}

bool TfrmRetirementForm::loadSettlement(const QString &empNo, const QString &retDate)
{
    cdsDef->close();
    // A small query comes first because the kind of row, preview or stored, decides which
    // statement is built. It also supplies the period for the day count and the start of service
    // that an interim preview takes over.
    db::Query row(dbsDB(),
        QStringLiteral("SELECT RCAL_CALC_YN, RCAL_BGN_DATE, RCAL_END_DATE, RCAL_WORK_BGN_DATE FROM QE010MS WHERE "
                       "EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRET_DATE AND RCAL_TYPE = :pTYPE"));
    row.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pRET_DATE"), retDate)
        .bind(QStringLiteral("pTYPE"), settlementType())
        .exec();
    const QString kind = m_interim ? QStringLiteral("중간정산") : QStringLiteral("퇴직정산");
    if (!row.next()) {
        MsgBox(kind + QStringLiteral(" 대상자가 아닙니다."), QStringLiteral("정산불가"), MsgError);
        return false;
    }
    // A blank or null mark means the row has not been saved from this screen yet, because DoSave
    // sets 'N'. Until then each load prepares the preview afresh.
    const bool preview = row.str(0).trimmed().isEmpty();
    const QDate bgn = QDate::fromString(row.str(1), QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(row.str(2), QStringLiteral("yyyy-MM-dd"));
    // Both ends count: from 2023-01-01 to 2023-12-31 there are 364 days between the dates and 365
    // in the period. A missing or malformed date gives 0.
    const qint64 totDay = bgn.isValid() && end.isValid() ? bgn.daysTo(end) + 1 : 0;
    const QString workBgn = row.str(3);
    row.close();

    if (preview) {
        // The procedure runs in its own transaction; the screen starts none.
        db::StoredProc proc(dbsDB(), QStringLiteral("PR_QEI010_02"));
        // The calculation button calls the same procedure with the settlement type; this call
        // passes "3", and the row is then read from QE010TM instead of QE010MS.
        proc.setParam(QStringLiteral("pTYPE"), QStringLiteral("3"));
        proc.setParam(QStringLiteral("pRET_DATE"), retDate);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
        // Placed before the select, which reads its preview row from QE010TM.
        procs::settlement::ensureWorkTable(dbsDB());
    }
    qryQuery->prepare(shownRowSql(preview, m_interim));
    // Only the parameters present in the chosen statement are bound. Every variant has these two;
    // the date is added for a stored row, the pension date for an interim one, and the start of
    // service and deposit date for an interim preview.
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pTOT_DAY"), totDay);
    if (!preview)
        qryQuery->bind(QStringLiteral("pRET_DATE"), retDate);
    if (m_interim) {
        qryQuery->bind(QStringLiteral("pBANK_CR_DATE"), pensionDate());
        if (preview)
            qryQuery->bind(QStringLiteral("pWORK_BGN_DATE"), workBgn)
                .bind(QStringLiteral("pBANK_DATE"),
                    lib::infoValue(dbsDB(), QStringLiteral("7B"), QStringLiteral("2014-10-19")));
    }
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // The row was found above, so an empty result in a preview is reported as a failed settlement,
    // not as a wrong employee. The set is closed so that InputStateSet sees no record.
    if (cdsDef->isEmpty()) {
        cdsDef->close();
        MsgBox(preview ? kind + QStringLiteral("이 제대로 처리되지 않았습니다.")
                       : kind + QStringLiteral(" 대상자가 아닙니다."),
            preview ? QStringLiteral("정산오류") : QStringLiteral("정산불가"), MsgError);
        return false;
    }
    // The 0 in the mask keeps the hyphen out of the stored value: the field holds 13 digits and
    // only the display separates them.
    cdsDef->fieldByName(QStringLiteral("EMP_SOC_ID")).setEditMask(QStringLiteral("999999-9999999;0;"));
    cdsDef->fieldByName(QStringLiteral("RCAL_MNG_NO")).setEditMask(QStringLiteral("9999-9999;0;"));
    for (const QString &c : monthColumns()) {
        data::Field &f = cdsDef->fieldByName(c);
        // The months are held without a hyphen, "202403" shown as "2024-03"; DoSave counts on this
        // when it appends a day.
        if (c.endsWith(u"_YM"))
            f.setEditMask(QStringLiteral("9999-99;0;"));
        else if (c.endsWith(u"_RATE"))
            f.setDisplayFormat(QStringLiteral("#0"));
        else if (!c.endsWith(u"_FROM") && !c.endsWith(u"_TO"))
            f.setDisplayFormat(QStringLiteral("#,##0"));
    }
    for (const char *c :
        { "RCAL_RPT_CONT_YEAR", "RCAL_RPT_CONT_MON", "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY" })
        cdsDef->fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("#0"));
    cdsDef->fieldByName(QStringLiteral("RCAL_RATE")).setDisplayFormat(QStringLiteral("#0.00"));
    // Takes the saved numbers together with those that are only displayed. The service periods and
    // rates are left out so that the formats set for them above remain, and findField passes over
    // a name the row does not have.
    for (const QString &c : savedNumberColumns(m_interim)
            + QStringList { QStringLiteral("TOT_DAY"), QStringLiteral("RCAL_BON_AVG_CAL"),
                QStringLiteral("RCAL_BON_YM_TOT_AMT"), QStringLiteral("RCAL_PAY_TOT_AMT"),
                QStringLiteral("RCAL_RET_TOT_AMT2"), QStringLiteral("RCAL_INTER_TAX"),
                QStringLiteral("RCAL_TAX_CALC_TOT_AMT"), QStringLiteral("RCAL_TAX_CALC_INCM_RESD_AMT"),
                QStringLiteral("RCAL_TAX_CALC_INCM_TOT_AMT") })
        if (!c.contains(QStringLiteral("CONT_")) && !c.endsWith(u"_RATE") && c != u"RCAL_RATE")
            if (data::Field *f = cdsDef->findField(c))
                f->setDisplayFormat(QStringLiteral("#,##0"));
    cdsDefAfterScroll();
    return true;
}

QString TfrmRetirementForm::pensionDate()
{
    // Read from the company setting both for display and for saving, so the date written is the
    // current one of the company and not a value kept on the screen.
    return lib::infoValue(dbsDB(), QStringLiteral("7A"), QStringLiteral("2008-06-30"));
}

void TfrmRetirementForm::DoEdit()
{
    // Asked before the base class starts editing, so a refusal leaves the row in browsing mode
    // with its data unchanged.
    if (!CheckCalcAllowed(QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    TfrmRecordForm::DoEdit();
    // The preview's blank placeholders become empty.
    for (const char *c : { "RCAL_MNG_NO", "RCAL_REM" })
        cdsDef->fieldByName(QLatin1String(c)).setAsString(field(c).trimmed());
    // The first salary month is the first field to check, and it is editable on both screens.
    ded(QStringLiteral("RCAL_SAL_1_YM"))->setFocus(Qt::OtherFocusReason);
}

void TfrmRetirementForm::DoSave()
{
    // The edit that has the focus may not have handed its text to the data set yet when a save
    // begins. All writable edits, hidden ones included, are transferred now, because the checks
    // and the UPDATE read the fields and not the edits.
    for (widgets::DBEdit *e : std::as_const(m_edits))
        if (!e->isReadOnly())
            e->updateField();
    dmmRCAL_REM->updateField();
    auto text = [this](const QString &c) { return cdsDef->fieldByName(c).asString().trimmed(); };
    auto refuse
        = [this](const QString &c, const QString &message) { Refuse(ded(c), message, QStringLiteral("입력오류")); };
    // Amounts must be given, may be zero and may hold separators, as in "1,234,567"; the bonus
    // rates accept no comma.
    const int number = NumNotEmpty | NumZeroAllowed | NumComma;
    const int digits = NumNotEmpty | NumZeroAllowed;
    // The retirement screen leaves pay month 4 free; an interim settlement checks all four.
    for (int n = 1; n <= (m_interim ? 4 : 3); ++n) {
        const QString ym = QStringLiteral("RCAL_SAL_%1_YM").arg(n), amt = QStringLiteral("RCAL_SAL_%1_AMT").arg(n);
        // A month is checked by completing it to a day: "202403" becomes "20240301", and "202413"
        // fails. An empty month leaves just "01" and fails too, so these months are required.
        if (!IsValidDate(text(ym) + QStringLiteral("01"), false))
            return refuse(ym, QStringLiteral("급여-지급년월%1을 제대로 입력하세요.").arg(n));
        if (!IsNumber(text(amt), number))
            return refuse(amt, QStringLiteral("급여-금액%1을 제대로 입력하세요.").arg(n));
    }
    for (int n = 1; n <= 12; ++n) {
        const QString ym = QStringLiteral("RCAL_BON_%1_YM").arg(n), amt = QStringLiteral("RCAL_BON_%1_AMT").arg(n),
                      rate = QStringLiteral("RCAL_BON_%1_RATE").arg(n);
        // A bonus month may be empty, but its amount and rate are still checked below and need at
        // least a zero.
        if (!text(ym).isEmpty() && !IsValidDate(text(ym) + QStringLiteral("01"), false))
            return refuse(ym, QStringLiteral("상여-지급년월%1을 제대로 입력하세요.").arg(n));
        if (!IsNumber(text(amt), number))
            return refuse(amt, QStringLiteral("상여-금액%1을 제대로 입력하세요.").arg(n));
        if (!IsNumber(text(rate), digits))
            return refuse(rate, QStringLiteral("상여-비율%1을 제대로 입력하세요.").arg(n));
    }
    // The hidden monthly-leave allowance of an interim settlement: the focus stays where it is.
    if (m_interim && !IsNumber(text(QStringLiteral("RCAL_MVAC_ALOW")), number))
        return (void)Refuse(nullptr, QStringLiteral("월차를 제대로 입력하세요."), QStringLiteral("입력오류"));
    for (const auto &[c, message] : { std::pair { "RCAL_YVAC_ALOW", "년차를 제대로 입력하세요." },
             std::pair { "RCAL_HONR_AMT", "명예퇴직금을 제대로 입력하세요." },
             std::pair { "RCAL_RET_INSU_AMT", "퇴직보험금을 제대로 입력하세요." },
             std::pair { "RCAL_OTH_PAYM_AMT", "기타지급금을 제대로 입력하세요." } })
        if (!IsNumber(text(QLatin1String(c)), number))
            return refuse(QLatin1String(c), QString::fromUtf8(message));
    // The interim pay already settled may stay empty, but is never below zero.
    if (!IsNumber(text(QStringLiteral("RCAL_INTER_AMT")), number & ~NumNotEmpty))
        return refuse(QStringLiteral("RCAL_INTER_AMT"), QStringLiteral("중간정산금을 제대로 입력하세요."));
    // DoEdit asked the same question, but a filing may have been made while the row was being
    // edited. It comes after the field checks, so wrong input is reported first.
    if (!CheckCalcAllowed(QStringLiteral("저장")))
        return;

    // A save invalidates the earlier calculation: with 'N' printing is withdrawn and the
    // calculation offered again. It also ends the preview state, because the mark is no longer
    // blank at the next load.
    for (const auto &[c, value] : { std::pair { "RCAL_CALC_YN", "N" }, std::pair { "RCAL_CLOSE_YN", "N" } })
        cdsDef->fieldByName(QLatin1String(c)).setAsString(QLatin1String(value));
    // The displayed marks come from an expression in the select, so they do not follow the codes
    // by themselves and are set beside them.
    cdsDef->fieldByName(QStringLiteral("RCAL_CALC_OX")).setAsString(lib::kMarkNo);
    cdsDef->fieldByName(QStringLiteral("RCAL_CLOSE_OX")).setAsString(lib::kMarkNo);

    const QStringList texts = savedTextColumns(m_interim), numbers = savedNumberColumns(m_interim);
    // arg() replaces both places of %1, giving "RCAL_REM = :pRCAL_REM". Parameter names are always
    // the column name after a "p", and the bindings below are built by the same rule.
    QStringList sets;
    for (const QString &c : texts)
        sets << QStringLiteral("%1 = :p%1").arg(c);
    for (const QString &c : numbers)
        sets << QStringLiteral("%1 = TO_NUM(:p%1)").arg(c);
    // The deposit date serves for this column as well; its parameter occurs twice in the statement
    // and is bound once, with the other texts.
    if (m_interim)
        sets << QStringLiteral("RCAL_BANK_IN_DATE = :pRCAL_BANK_DATE");
    // Joins a transaction already open or starts one; the commit below ends it in either case.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QE010MS SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO "
                       "= :pEMP_NO AND RCAL_RET_DATE = :pRCAL_RET_DATE AND RCAL_TYPE = :pRCAL_TYPE")
            .arg(sets.join(QStringLiteral(", "))));
    // This loop also binds the pension date from the screen, and for an interim settlement the
    // company's date is bound over it afterwards. The order of the two must stay.
    for (const QString &c : texts)
        q.bind(QStringLiteral("p") + c, text(c));
    // Thousands separators pass the checks but not a conversion to a number, so "1,234,567" is
    // bound as "1234567".
    for (const QString &c : numbers)
        q.bind(QStringLiteral("p") + c, text(c).remove(u','));
    // The defined-benefit pension date of an interim settlement is the company's.
    if (m_interim)
        q.bind(QStringLiteral("pRCAL_BANK_CR_DATE"), pensionDate());
    // The row is found by the key it was shown with; in a preview the type is the constant from
    // the select.
    for (const char *c : { "EMP_NO", "RCAL_RET_DATE", "RCAL_TYPE" })
        q.bind(QStringLiteral("p") + QLatin1String(c), field(c));
    forms::bindAudit(q);
    q.exec();
    // The row on the screen is posted only after the UPDATE has run, so it does not leave the
    // editing state before the database has the values.
    if (cdsDef->isEditing())
        cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    // Set before the input state, since InputStateSet offers the calculation only outside mode 2.
    Mode = 1;
    SetInputState(1);
}

void TfrmRetirementForm::BrowsingEnded()
{
    // Closing the data set does not empty this edit, which is bound to no field.
    edtWork_day->clear();
}

void TfrmRetirementForm::bbtCalculationClick()
{
    if (!CheckCalcAllowed(QStringLiteral("정산")))
        return;
    const QString kind = m_interim ? QStringLiteral("중간정산") : QStringLiteral("퇴직정산");
    if (MsgBox(QStringLiteral("사원번호 : [%1] %2\r\r%3 하시겠습니까?").arg(field("EMP_NO"), field("EMP_K_NAME"), kind),
            kind, MsgQuestion)
        != MsgYes)
        return;
    // Stays 0 until the commit, so a run that breaks off does not count as saved.
    SaveOk = 0;
    dbsDB().beginIfNone();
    db::StoredProc proc(dbsDB(), QStringLiteral("PR_QEI010_02"));
    // Kept in a local because DoSearch below closes and reloads cdsDef, while the final message
    // still has to name the date that was calculated.
    const QString retDate = field("RCAL_RET_DATE");
    proc.setParam(QStringLiteral("pTYPE"), settlementType());
    proc.setParam(QStringLiteral("pRET_DATE"), retDate);
    proc.setParam(QStringLiteral("pEMP_NO"), field("EMP_NO"));
    // Read before DoSearch, which clears the edit. An empty text is passed on as it is.
    proc.setParam(QStringLiteral("pWORK_DAY"), edtWork_day->text());
    proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    proc.setParam(QStringLiteral("pU_IP"), LocalIP);
    proc.execProc();
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    // Reloads after the commit, so the screen shows what the procedure stored and the buttons
    // follow the new calculation mark.
    DoSearch();
    MsgBox(m_interim ? QStringLiteral("[%1] 중간정산이 완료 되었습니다.").arg(retDate)
                     : QStringLiteral("퇴직정산이 완료 되었습니다."),
        QStringLiteral("정산완료"), MsgInformation);
}

void TfrmRetirementForm::DoPrint()
{
    using settlement::RetirementDocument;
    // A refusal by the user ends the print before any row is read.
    if (!settlement::confirmRetirementPrint(PreviewFlag, grpPrintKind))
        return;
    const bool preview = PreviewFlag == 1;
    // The shown row as stored (printing is offered for a calculated row, not while editing), read
    // as the settlement queries read it, so that every path prints the same document.
    const QString retDate = field("RCAL_RET_DATE");
    // The same date as both ends of the range limits the query to the settlement on the screen,
    // and the filter admits it only if calculated.
    const auto rows = settlement::retirementPrintRows(
        dbsDB(), m_interim, { field("EMP_NO"), retDate, retDate, procs::settlement::CalcFilter::Calculated });
    if (rbtPrintCalc->isChecked())
        settlement::printRetirementDocument(RetirementDocument::Statement, *rows, preview);
    else if (rbtPrintReceiptTake->isChecked() || rbtPrintReceiptGive->isChecked())
        // The earner's copy for "영수증(수익자)", the issuer's for "영수증(발행자)".
        settlement::printRetirementDocument(RetirementDocument::Receipt, *rows, preview,
            rbtPrintReceiptTake->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

void TfrmRetirementForm::DoPreview()
{
    // Preview and print differ only in PreviewFlag, which DoPrint reads.
    DoPrint();
}

void TfrmRetirementForm::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmRetirementForm::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    EnterControl(this, control);
}

void TfrmRetirementForm::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // The base class receives the key by reference and may change it, so the search starts only if
    // Enter is still there afterwards.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
}

void TfrmRetirementForm::ControlKeyPress(QWidget *control, QChar &key)
{
    // Only digits in the pay amounts of months 1 to 3, the bonuses and the annual-leave allowance.
    static const QStringList filtered = [] {
        // Built once, on the first key press, from column names; each press then looks up the
        // edits of this form. A name on this list only limits typing, and DoSave checks the values
        // again.
        QStringList out { QStringLiteral("RCAL_YVAC_ALOW"), QStringLiteral("RCAL_MVAC_ALOW") };
        for (int n = 1; n <= 3; ++n)
            out << QStringLiteral("RCAL_SAL_%1_AMT").arg(n);
        for (int n = 1; n <= 12; ++n)
            out << QStringLiteral("RCAL_BON_%1_AMT").arg(n) << QStringLiteral("RCAL_BON_%1_RATE").arg(n);
        return out;
    }();
    for (const QString &c : filtered)
        if (control == ded(c)) {
            // The filter may change the key, so it has to run before the base class handles it.
            // The current text is passed along, as it may matter whether the digit is the first.
            NumberKeyFilter(ded(c)->text(), key, NumZeroAllowed);
            break;
        }
    TfrmRecordForm::ControlKeyPress(control, key);
}

void TfrmRetirementForm::RecordShown()
{
    // The combo is filled by hand for each row shown, being outside the data binding.
    if (cmbRCAL_RET_TYPE)
        cmbRCAL_RET_TYPE->setCode(field("RCAL_RET_TYPE"));
    // The check box hides or shows the group only when its state changes; a row with the same
    // value as the one before sends no signal, so the group is set here as well.
    grpInputBank->setVisible(field("RCAL_INSU_YN") == u"Y");
    showFlags();
}

// A flag that is set but not "Ｏ" stands out.
void TfrmRetirementForm::showFlags()
{
    for (const char *flag : { "RCAL_CALC_OX", "RCAL_CLOSE_OX" }) {
        widgets::DBEdit *e = ded(QLatin1String(flag));
        const QString mark = e->text().trimmed();
        QPalette p = e->palette();
        // Both cases set a colour, so a flag returns to the ordinary one when its mark becomes
        // "yes" or empty; only a filled mark of another kind gets the warning colour.
        p.setColor(QPalette::Base,
            !mark.isEmpty() && mark != lib::kMarkYes ? lib::kMarkNoColor : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}
