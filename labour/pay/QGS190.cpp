/*
 * Lists the net pay to be transferred to the labourers' banks for one month, and prints or exports
 * the rows. A search sets both the rows and m_month, and the print form and the Excel title take
 * their month from there. Preview goes through the print path, where PreviewFlag decides between
 * the two.
 */
#include "labour/pay/QGS190.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "labour/pay/QGP190.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>
#include <QDate>

using namespace insa;

TfrmQGS190::TfrmQGS190(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS190"), QStringLiteral("급상여 은행이체 대장"))
{
    medSearchPAY_YM = addMonth(QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"));
    panSearch->contentLayout()->addStretch(1);
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    widgets::GridColumn amount(QStringLiteral("PAYM_AMOU"), QStringLiteral("예입액"), 100, QStringLiteral("#,##0"));
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rgrDef = addGrid(QStringLiteral("rgrDef"), cdsDef,
        { { "AFF_DEPT_NAME", "부서명", 140 }, { "LAB_NO", "노무번호", 80 }, { "LAB_K_NAME", "성명", 80 },
            { "RESI_NO", "주민번호", 120 }, { "BANK_NAME", "은행명", 100 }, { "BANK_ACCT_NO", "계좌번호", 160 },
            amount });
}

void TfrmQGS190::DoSearch()
{
    QString month;
    // A blank month is not refused: the statement runs with an empty month and m_month is cleared,
    // so no title of an earlier search remains. A typed month has to pass the check, and a failed
    // one returns before the rows shown are touched.
    if (!medSearchPAY_YM->isBlank()) {
        const labour::pay::LabourMonth m
            = checkedMonth(medSearchPAY_YM, QStringLiteral("급상여년월을 제대로 입력하세요."));
        if (!m.isValid())
            return;
        month = m.month;
        m_month = m.shown();
    } else {
        m_month.clear();
    }
    openList(cdsDef, labour::pay::labBankLedgerSql(month));
    cdsDef->fieldByName(QStringLiteral("PAYM_AMOU")).setDisplayFormat(QStringLiteral("#,##0"));
    searched(cdsDef);
}

std::unique_ptr<TfrmQGP190> TfrmQGS190::createPrintForm()
{
    auto form = std::make_unique<TfrmQGP190>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setRows(cdsDef->cloneCursor());
    form->setMonth(m_month, QDate::currentDate());
    // Prepared only after the rows and the month are set, as the report is laid out from them.
    form->qrpReport.prepare();
    return form;
}

void TfrmQGS190::DoPreview()
{
    DoPrint();
}

void TfrmQGS190::DoPrint()
{
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != 6)
        return;
    // The form has to outlive RunReport, which works on the report it holds.
    std::unique_ptr<TfrmQGP190> form = createPrintForm();
    RunReport(form->qrpReport, PreviewFlag == 1);
}

void TfrmQGS190::DoExcel()
{
    ExportDataSetToExcel(rgrDef, m_month + QStringLiteral(" / "));
}
