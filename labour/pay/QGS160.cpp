/*
 * Lists the pay ledger of one month in a grid and prints or exports the rows found. A search
 * checks the month, opens the rows for the typed name and chosen order, and remembers the month in
 * m_month. Printing and Excel work from those rows and that remembered month, so they depend on an
 * earlier search. Preview and print share one path, which builds a print form, prepares it and
 * hands its report to RunReport.
 */
#include "labour/pay/QGS160.h"

#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "labour/pay/QGP160.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QRadioButton>

using namespace insa;

namespace {

// The order is tied to the constructor: the first 14 entries, AFF_NAME to BANK_ACCT_NO, are passed
// as texts, and the first five, up to LAB_K_NAME, are the fixed columns. An entry added among them
// needs those numbers changed too.
const LabCostColumn kQGS160Grid[] = { { "AFF_NAME", "부서명", 90 }, { "ACC_NAME", "회계부서", 90 },
    { "LAB_NAME", "노무등급", 55 }, { "LAB_NO", "노무번호", 65 }, { "LAB_K_NAME", "이름", 55 },
    { "CONT_NAME", "계약종류", 60 }, { "RESINO", "주민등록번호", 105 }, { "LABSEX", "성별", 35 },
    { "LAB_BGN_DATE", "계약시작일자", 80 }, { "LAB_END_DATE", "계약종료일자", 80 }, { "LAB_EMAIL", "메일주소", 120 },
    { "LAB_ADDR", "주소", 200 }, { "BANK_NAME", "거래은행", 70 }, { "BANK_ACCT_NO", "계좌번호", 110 },
    { "DAY_COST", "일급", 70 }, { "TIME_COST", "시급", 60 }, { "OT_COST", "연장단가", 60 },
    { "NI_COST", "야근단가", 60 }, { "TOT_WORK_AMOU", "근무지급액", 80 }, { "PAYM_AMOU", "실지급액", 80 },
    { "TOT_PAYM_AMOU", "지급총액", 80 }, { "DEDU_PAYM", "공제액", 75 }, { "TOT_WORK_DAY", "근무일수", 55 },
    { "WORK_AMOU", "근무수당  (계산용)", 90 }, { "B050_CNT", "휴업일수", 55 }, { "B050_AMT", "휴업수당", 70 },
    { "TOT_HOLI_DAY", "유급휴일", 55 }, { "TOT_HOLI_AMOU", "유급수당", 70 }, { "ACCU_HOLI", "적치휴무일", 65 },
    { "PAYM_HOLI", "적치휴무 정산금액", 100 }, { "TOT_OT_TIME", "연장시간", 55 }, { "TOT_OT_AMOU", "연근금액", 70 },
    { "TOT_NI_TIME", "심야시간", 55 }, { "TOT_NI_AMOU", "심야금액", 70 }, { "ADD_BONUS_DAY", "가산수당일", 65 },
    { "ADD_BONUS_AMOU", "가산수당", 70 }, { "YEAR_HOLI", "년차갯수", 55 }, { "YEAR_AMOU", "년차금액", 70 },
    { "EDUC_DAY", "교육기간", 55 }, { "EDUC_AMOU", "교육비", 70 }, { "DAY_HOLI_CNT", "주휴수당일", 65 },
    { "DAY_HOLI_AMOU", "주휴수당", 70 }, { "ALLW_AMOU", "기타수당", 70 }, { "RETR_PAYM", "전월소급", 70 },
    { "ALLW_FOOD_AMOU", "식대", 70 }, { "ALLW_ADD_AMOU", "추가소득", 70 }, { "TAX_MEDI", "건강보험", 70 },
    { "RETR_MEDI", "의료보험 소급액", 90 }, { "TAX_ANNU", "국민연금", 70 }, { "RETR_ANNU", "국민연금 소급액", 90 },
    { "TAX_UNEM", "고용보험", 70 }, { "RETR_UNEM", "고용보험 소급액", 90 }, { "DEDU_AMOU", "기타공제", 70 },
    { "EQUI_AMOU", "장비    미반납액", 90 }, { "TAX_INCM", "갑근세", 70 }, { "TAX_RESD", "주민세", 70 },
    { "DEDU_ADD_AMOU", "인사과공제", 70 }, { "DEDU_HAIR_AMOU", "미용실공제", 70 } };

} // namespace

TfrmQGS160::TfrmQGS160(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS160"), QStringLiteral("급상여 대장"))
{
    addMonth(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"));
    addName();
    addLedgerOptions();
    m_hourFormat = QStringLiteral("#0.0");
    cdsQG160PRT = forms::Builder::dataSet(this, QStringLiteral("cdsQG160PRT"));
    // The first 14 columns are texts.
    rdgQG160PRT = addGrid(QStringLiteral("rdgQG160PRT"), cdsQG160PRT, labCostGridColumns(kQGS160Grid, 14));
    rdgQG160PRT->setFixedColumns(5);
    // A click on a column title orders the ledger by that column.
    connect(rdgQG160PRT, &widgets::Grid::titleClicked, this, [this](int column) {
        // Titles can be clicked before the first search, while the set is still closed; such a
        // click does nothing.
        if (cdsQG160PRT->isActive())
            cdsQG160PRT->setIndexFieldNames(rdgQG160PRT->column(column).field);
    });
}

void TfrmQGS160::DoSearch()
{
    const labour::pay::LabourMonth month = checkedMonth(medSearch_YM);
    if (!month.isValid())
        return;
    // Kept from the search, so a month typed later without searching does not change the title of
    // the rows already shown.
    m_month = month.shown();
    openList(
        cdsQG160PRT, labour::pay::labCostRowsSql(labour::pay::LabCostRows::Ledger, month, edt_S_Name->text(), sort()));
    searched(cdsQG160PRT);
}

std::unique_ptr<TfrmQGP160> TfrmQGS160::createPrintForm()
{
    std::unique_ptr<TfrmQGP160> form;
    // Only the department order has its own form; the other orders share the second one, which
    // prints the caption of the chosen radio button as its condition.
    if (sort() == labour::pay::LabCostSort::DeptAndNo) {
        form = std::make_unique<TfrmQGP160_1>();
    } else {
        form = std::make_unique<TfrmQGP160_2>();
        form->qrlCondition->setText(rgpSort->items().value(rgpSort->itemIndex()));
    }
    // The unique_ptr owns the form, so closing it must not delete it as well.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setRows(cdsQG160PRT->cloneCursor());
    if (rbtPrintA3->isChecked())
        form->setA3Paper();
    form->setMonth(m_month, QDate::currentDate());
    // Last, because the page total depends on the rows and the paper set above.
    form->qrpReport.prepare();
    return form;
}

void TfrmQGS160::DoPreview()
{
    DoPrint();
}

void TfrmQGS160::DoPrint()
{
    // A preview skips the question, as the first test already fails; otherwise an answer other
    // than 6 ends here, before a form is built.
    if (PreviewFlag != 1
        && MsgBox(
               (rbtPrintA3->isChecked() ? QStringLiteral("[A3] ") : QString()) + QStringLiteral("출력 하시겠습니까?"),
               QStringLiteral("출력"), MsgQuestion)
            != 6)
        return;
    std::unique_ptr<TfrmQGP160> form = createPrintForm();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmQGS160::DoExcel()
{
    ExportDataSetToExcel(rdgQG160PRT, m_month + QStringLiteral(" / 노무비대장"));
}
