/*
 * Lays out the labourers' pay statement as one detail band per data row, without page header or
 * footer. The constructor places everything from two tables of captions and field names, so the
 * fields printed depend on those tables and on the data set having fields of the same names.
 * setRows() supplies that data set, and the source bound to the report in the constructor passes
 * it on. The month text starts empty and is reachable through qrlPrtMonth.
 */
#include "labour/pay/QGP140.h"

#include "labour/pay/LabourCostForm.h"
#include "platform/data/DataSet.h"

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

// The items in four columns of five lines: caption and field.
const char *const k140Items[][2] = { { "근무비", "TOT_WORK_AMOU" }, { "연장 근무비", "TOT_OT_AMOU" },
    { "심야 근무비", "TOT_NI_AMOU" }, { "수당 지급액", "ALLW_AMOU" }, { "소급액", "RETR_PAYM" },
    { "적치휴무 지급", "PAYM_HOLI" }, { "교육비", "EDUC_AMOU" }, { "가산수당", "ADD_BONUS_AMOU" },
    { "주휴수당", "DAY_HOLI_AMOU" }, { "추가소득", "ALLW_ADD_AMOU" }, { "고용보험 공제", "TAX_UNEM" },
    { "국민연금 공제", "TAX_ANNU" }, { "건강보험 공제", "TAX_MEDI" }, { "고용보험 소급", "RETR_UNEM" },
    { "국민연금 소급", "RETR_ANNU" }, { "건강보험 소급", "RETR_MEDI" }, { "기타공제", "D_AMOU" },
    { "갑근세", "TAX_INCM" }, { "주민세", "TAX_RESD" }, { "인사과 공제", "DEDU_ADD_AMOU" } };
// The heading values: caption and field, in two lines of four.
const char *const k140Heads[][2] = { { "부서", "AFF_NAME" }, { "계약", "CONT_NAME" }, { "성명", "LAB_K_NAME" },
    { "번호", "LAB_NO" }, { "근무일수", "TOT_DAY" }, { "적치휴무", "ACCU_HOLI" }, { "연장시간", "TOT_OT_TIME" },
    { "심야시간", "TOT_NI_TIME" }, { "지급총액", "TOT_PAYM_AMOU" }, { "공제총액", "DEDU_AMOU" },
    { "실지급액", "PAYM_AMOU" } };

// Line height and block width, in the units that px() converts; all positions in the block derive
// from these two.
constexpr double k140Line = 18;
constexpr double k140Width = 700;

} // namespace

TfrmQGP140::TfrmQGP140()
    : TfrmZZP010(QStringLiteral("frmQGP140"))
{
    setWindowTitle(QStringLiteral("노무비명세서"));
    // The statement paper: A4 wide, a third of its height per statement.
    qrpReport.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter, QStringLiteral("QGP140")));
    qrpReport.setMargins(QMarginsF(8, 8, 8, 8));
    qrpReport.setSource(&m_source);
    qrbHeader->setVisible(false);
    qrbFooter->setVisible(false);
    const QPen pen(Qt::black);

    // Four lines for caption and headings plus five for the items, and 10 spare: 9 * 18 + 10 =
    // 172. The last item line ends at 8 * 18 + 6 + 18 = 168, just inside the frame, so a further
    // line needs a taller band.
    const double height = (4 + 5) * k140Line + 10;
    DetailBand1 = qrpReport.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), px(height));
    // The frame: the top and the sides of the block; the next block's top or the closing band
    // closes it.
    DetailBand1->addShape(QStringLiteral("qrsTop"), QRectF(0, 0, px(k140Width), 0.3), pen, QBrush(Qt::black));
    DetailBand1->addShape(QStringLiteral("qrsLeft"), QRectF(0, 0, 0.3, px(height)), pen, QBrush(Qt::black));
    DetailBand1->addShape(
        QStringLiteral("qrsRight"), QRectF(px(k140Width), 0, 0.3, px(height)), pen, QBrush(Qt::black));
    DetailBand1->addLabel(QStringLiteral("qrlCaption"), QRectF(px(4), px(2), px(200), px(k140Line)),
        QStringLiteral("노무비명세서"), labCostPrintFont(11, true));
    qrlPrtMonth = DetailBand1->addLabel(QStringLiteral("qrlPrtMonth"),
        QRectF(px(k140Width - 120), px(2), px(116), px(k140Line)), QString(), labCostPrintFont(10),
        Qt::AlignRight | Qt::AlignVCenter);
    const double cell = k140Width / 4;
    for (int h = 0; h < int(std::size(k140Heads)); ++h) {
        const int line = 1 + h / 4;
        const double x = (h % 4) * cell;
        const QString field = QLatin1String(k140Heads[h][1]);
        // The first four entries are text and align left; from index 4 on they are numbers. An
        // entry inserted into the table must respect this split.
        const bool number = h >= 4;
        DetailBand1->addLabel(QStringLiteral("qrlHead") + field,
            QRectF(px(x + 4), px(line * k140Line + 2), px(60), px(k140Line)), QString::fromUtf8(k140Heads[h][0]),
            labCostPrintFont(8, true));
        ReportItem *i = DetailBand1->addField(QStringLiteral("qrl") + field,
            QRectF(px(x + 64), px(line * k140Line + 2), px(cell - 72), px(k140Line)), field, labCostPrintFont(8),
            number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (number)
            i->setFormat(field == u"TOT_DAY" || field == u"ACCU_HOLI" || field.endsWith(QLatin1String("_TIME"))
                    ? QStringLiteral("#,##0.0")
                    : QStringLiteral("#,##0"));
    }
    for (int n = 0; n < int(std::size(k140Items)); ++n) {
        const int line = 4 + n % 5;
        const double x = (n / 5) * cell;
        const QString field = QLatin1String(k140Items[n][1]);
        DetailBand1->addShape(QStringLiteral("qrsItem") + field,
            QRectF(px(x), px(line * k140Line + 6), px(cell), px(k140Line)), QPen(Qt::gray), QBrush());
        DetailBand1->addLabel(QStringLiteral("qrlItem") + field,
            QRectF(px(x + 4), px(line * k140Line + 6), px(80), px(k140Line)), QString::fromUtf8(k140Items[n][0]),
            labCostPrintFont(8));
        DetailBand1
            ->addField(QStringLiteral("qrl") + field,
                QRectF(px(x + 84), px(line * k140Line + 6), px(cell - 90), px(k140Line)), field, labCostPrintFont(8),
                Qt::AlignRight | Qt::AlignVCenter)
            ->setFormat(QStringLiteral("#,##0"));
    }
    // Printed after the last block, this band draws the bottom line that the detail bands leave
    // out.
    qrbClose = qrpReport.addBand(ReportBand::Summary, QStringLiteral("qrbClose"), px(2));
    qrbClose->addShape(QStringLiteral("qrsBottom"), QRectF(0, 0, px(k140Width), 0.3), pen, QBrush(Qt::black));
}

// Takes ownership of the rows; m_source gets only a bare pointer, so the data set must stay in
// m_rows for as long as the report may read it.
void TfrmQGP140::setRows(std::unique_ptr<insa::data::DataSet> rows)
{
    m_rows = std::move(rows);
    m_source.setDataSet(m_rows.get());
}
