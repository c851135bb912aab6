/*
 * Builds the bank-transfer ledger as a banded report: one column table drives both the column
 * header and the detail line, and a group on the bank code gives each bank its own pages and a
 * closing footer. Count and sum are made per bank; no summary band is added here. setRows supplies
 * the data, setMonth the title and the disposal date, and both belong before the run.
 */
#include "labour/pay/QGP190.h"

#include "labour/pay/LabourCostForm.h"
#include "platform/data/DataSet.h"

#include <QDate>

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

struct BankColumn
{
    const char *caption, *field;
    int x, width;
    bool number;
};

// Each x is the sum of the widths before it, written by hand; the last column ends at 540 + 110 =
// 650, which is k190Width. Changing a width means moving every later x, k190Width and the sum in
// the footer.
const BankColumn k190Columns[] = { { "부서", "AFF_DEPT_NAME", 0, 120, false }, { "사번", "LAB_NO", 120, 70, false },
    { "성명", "LAB_K_NAME", 190, 70, false }, { "주민등록번호", "RESI_NO", 260, 110, false },
    { "통장번호", "BANK_ACCT_NO", 370, 170, false }, { "예 입 액", "PAYM_AMOU", 540, 110, true } };
constexpr double k190Line = 20;
constexpr double k190Width = 650;

} // namespace

TfrmQGP190::TfrmQGP190()
    : TfrmZZP010(QStringLiteral("frmQGP190"))
{
    setWindowTitle(QStringLiteral("급상여 은행이체 대장 출력"));
    qrpReport.setSource(&m_source);
    const QPen pen(Qt::black);

    // The page header: the title box, the bank of the page, the print and disposal dates.
    qrbHeader->setKind(ReportBand::PageHeader);
    // Leaves room for the lowest row, the disposal date, which runs from 68 to 86.
    qrbHeader->setHeight(px(90));
    qrlCondition->setVisible(false);
    qrbHeader->addLabel(QStringLiteral("qrlBankCaption"), QRectF(0, px(50), px(50), px(18)), QStringLiteral("은행 : "),
        labCostPrintFont(10));
    qrbHeader->addField(QStringLiteral("qrlBANK_NAME"), QRectF(px(50), px(50), px(200), px(18)),
        QStringLiteral("BANK_NAME"), labCostPrintFont(10));
    qrbHeader->addLabel(QStringLiteral("qrlPrintDateCaption"), QRectF(px(k190Width - 170), px(50), px(70), px(18)),
        QStringLiteral("출력일자 :"), labCostPrintFont(9));
    qrbHeader->addSystem(QStringLiteral("qrlPrintDate"), QRectF(px(k190Width - 100), px(50), px(100), px(18)),
        ReportItem::PrintDate, labCostPrintFont(9));
    qrbHeader->addLabel(QStringLiteral("qrlDis_dateCaption"), QRectF(px(k190Width - 170), px(68), px(70), px(18)),
        QStringLiteral("폐기일자 :"), labCostPrintFont(9));
    qrlDis_date = qrbHeader->addLabel(QStringLiteral("qrlDis_date"),
        QRectF(px(k190Width - 100), px(68), px(100), px(18)), QString(), labCostPrintFont(9));

    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(k190Line));
    qrbGroupHeader = qrpReport.addBand(ReportBand::GroupHeader, QStringLiteral("qrbGroupHeader"), 0);
    // Groups by the code while the page header prints the name, so two banks with the same name
    // still get separate pages. The band has no height and serves only the break.
    qrbGroupHeader->setGroupField(QStringLiteral("BANK_CODE"));
    qrbGroupHeader->setStartsNewPage(true);
    DetailBand1 = qrpReport.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), px(k190Line));
    for (const BankColumn &c : k190Columns) {
        const QRectF r(px(c.x), 0, px(c.width), px(k190Line));
        const QString field = QLatin1String(c.field);
        qrbColumnHeader->addShape(QStringLiteral("qrsHead") + field, r, pen, QBrush(QColor(230, 230, 230)));
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead") + field, r, QString::fromUtf8(c.caption),
            labCostPrintFont(9, true), Qt::AlignCenter);
        DetailBand1->addShape(QStringLiteral("qrsLine") + field, r, pen, QBrush());
        ReportItem *i = DetailBand1->addField(QStringLiteral("qrl") + field, r.adjusted(px(3), 0, -px(3), 0), field,
            labCostPrintFont(9), c.number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (c.number)
            i->setFormat(QStringLiteral("#,##0"));
    }

    // The bank's footer: head count, sum and the bank's confirmation.
    qrbGrpFoot = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot"), px(5 * k190Line));
    qrbGrpFoot->setGroupField(QStringLiteral("BANK_CODE"));
    qrbGrpFoot->addShape(QStringLiteral("qrsFoot"), QRectF(0, 0, px(k190Width), px(k190Line)), pen, QBrush());
    qrbGrpFoot->addLabel(QStringLiteral("qrlCountCaption"), QRectF(px(4), 0, px(60), px(k190Line)),
        QStringLiteral("인원수:"), labCostPrintFont(9, true));
    qrbGrpFoot->addCount(
        QStringLiteral("qrlCount"), QRectF(px(64), 0, px(60), px(k190Line)), labCostPrintFont(9, true));
    qrbGrpFoot->addLabel(QStringLiteral("qrlSumCaption"), QRectF(px(400), 0, px(80), px(k190Line)),
        QStringLiteral("합계액 :"), labCostPrintFont(9, true));
    // Runs from 540 to 647, the same right edge as the amounts above it after their inset of 3
    // pixels.
    qrbGrpFoot->addSum(QStringLiteral("qrlSumPAYM_AMOU"), QRectF(px(540), 0, px(107), px(k190Line)),
        QStringLiteral("PAYM_AMOU"), QStringLiteral("#,##0"), labCostPrintFont(9, true));
    const char *const confirmation[] = { "상기와 같이 당 은행에 입금 (                          ) 되었음을 확인함",
        "년      월      일", "은행         지점장                 (인)" };
    // The lines start at 30, 50 and 70 pixels, half a line below the totals box, and end at 90 in
    // a band of 100. The first is a full sentence and gets 600 pixels; the other two stand at the
    // right, from 380 to 650.
    for (int l = 0; l < 3; ++l)
        qrbGrpFoot->addLabel(QStringLiteral("qrlConfirm%1").arg(l + 1),
            QRectF(px(l == 0 ? 20 : 380), px((l + 1.5) * k190Line), px(l == 0 ? 600 : 270), px(k190Line)),
            QString::fromUtf8(confirmation[l]), labCostPrintFont(9));
}

// Ownership passes to the form. The source only points to the data set, which therefore has to
// stay in m_rows while the report reads it.
void TfrmQGP190::setRows(std::unique_ptr<insa::data::DataSet> rows)
{
    m_rows = std::move(rows);
    m_source.setDataSet(m_rows.get());
}

void TfrmQGP190::setMonth(const QString &monthText, const QDate &today)
{
    qrlTitle->setText(monthText + QStringLiteral("  노무자 예입 (지급) 명세서"));
    qrpReport.setTitle(qrlTitle->text());
    // A day the next month lacks becomes its last one: 2024-01-31 gives 2024-02-29.
    qrlDis_date->setText(today.addMonths(1).toString(Qt::ISODate));
}
