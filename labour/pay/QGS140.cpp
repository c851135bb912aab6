/*
 * Lists one month's pay results and hands the same rows to the statement report or to Excel.
 * DoSearch checks the month, remembers its shown form and opens the list; printing and export then
 * work from that list and that month without querying again. Preview and print share one path,
 * told apart by PreviewFlag.
 */
#include "labour/pay/QGS140.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "labour/pay/QGP140.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>

using namespace insa;

namespace {

// The first 7 entries, up to LABSEX, are the texts; the constructor passes that number on, so a
// text column added among them must raise it.
const LabCostColumn kQGS140Grid[] = { { "AFF_NAME", "부서명", 90 }, { "LAB_NAME", "노무등급", 55 },
    { "LAB_NO", "노무번호", 65 }, { "LAB_K_NAME", "이름", 55 }, { "CONT_NAME", "계약종류", 60 },
    { "RESINO", "주민등록번호", 105 }, { "LABSEX", "성별", 35 }, { "PAYM_AMOU", "실지급액", 80 },
    { "TOT_PAYM_AMOU", "지급총액", 80 }, { "DEDU_AMOU", "공제액", 75 }, { "TOT_WORK_DAY", "근무일수", 55 },
    { "TOT_OT_TIME", "연근시간", 55 }, { "TOT_NI_TIME", "심야시간", 55 }, { "TOT_WORK_AMOU", "근무비", 80 },
    { "TOT_OT_AMOU", "연근비", 70 }, { "TOT_NI_AMOU", "심야비", 70 }, { "ALLW_AMOU", "수당지급액", 75 },
    { "RETR_PAYM", "노무비소급", 75 }, { "ADD_BONUS_AMOU", "가산수당", 70 }, { "DAY_HOLI_AMOU", "주휴수당", 70 },
    { "EDUC_DAY", "교육일", 50 }, { "EDUC_AMOU", "교육비", 70 }, { "ACCU_HOLI", "적치휴무일", 65 },
    { "PAYM_HOLI", "적치휴무 정산금액", 100 }, { "TOT_OT_AMOU", "연근금액", 70 }, { "TOT_NI_AMOU", "심야금액", 70 },
    { "ALLW_ADD_AMOU", "추가소득", 70 }, { "RETR_UNEM", "고용보험 소급액", 90 }, { "RETR_ANNU", "국민연금 소급액", 90 },
    { "RETR_MEDI", "의료보험 소급액", 90 }, { "TAX_UNEM", "고용보험", 70 }, { "TAX_ANNU", "국민연금", 70 },
    { "TAX_MEDI", "건강보험", 70 }, { "D_AMOU", "기타공제", 70 }, { "EQUI_AMOU", "장비   미반납액", 90 },
    { "DEDU_ADD_AMOU", "기타공제", 70 } };

} // namespace

TfrmQGS140::TfrmQGS140(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS140"), QString())
{
    addMonth(QStringLiteral("medSearch_YM"), QStringLiteral("조회년월"));
    addName();
    addSort();
    panSearch->contentLayout()->addStretch(1);
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The first 7 columns are texts.
    rgrDef = addGrid(QStringLiteral("rgrDef"), cdsDef, labCostGridColumns(kQGS140Grid, 7));
    rgrDef->setFixedColumns(4);
}

void TfrmQGS140::DoSearch()
{
    const labour::pay::LabourMonth month = checkedMonth(medSearch_YM);
    if (!month.isValid())
        return;
    // Kept from the search, so that print and export name the month of the listed rows even after
    // the input was changed.
    m_month = month.shown();
    openList(
        cdsDef, labour::pay::labCostRowsSql(labour::pay::LabCostRows::Statements, month, edt_S_Name->text(), sort()));
    searched(cdsDef);
}

std::unique_ptr<TfrmQGP140> TfrmQGS140::createPrintForm()
{
    auto form = std::make_unique<TfrmQGP140>();
    // The unique_ptr owns the form; deletion on close as well would free it twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setRows(cdsDef->cloneCursor());
    form->qrlPrtMonth->setText(m_month);
    form->qrpReport.setTitle(QStringLiteral("노무비명세서"));
    // Comes last because rows, month and title must be in place when the report is prepared.
    form->qrpReport.prepare();
    return form;
}

void TfrmQGS140::DoPreview()
{
    DoPrint();
}

void TfrmQGS140::DoPrint()
{
    // A preview skips the question; otherwise any answer but 6 stops before a form is built.
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != 6)
        return;
    // Lives until DoPrint returns, so the report must be finished with it when RunReport comes
    // back.
    std::unique_ptr<TfrmQGP140> form = createPrintForm();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmQGS140::DoExcel()
{
    ExportDataSetToExcel(rgrDef, m_month);
}
