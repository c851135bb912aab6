/*
 * Lays out a wide table of attendance counts, one detail line per dataset row, under a header two
 * rows high. The constructor does it all from left to right: two small helpers share a running
 * position x and column number n, so the order of their calls is the order of the columns. The
 * department and the two groups by sex have fixed widths, and the single kinds divide what is left
 * of the page.
 */
#include "attendance/status/QBP142.h"

using insa::print::px;
using insa::print::ReportBand;

namespace {

// The kinds after "근무": title and field.
constexpr const char *kKinds142[][2] = { { "지각", "WORK_KIND_02" }, { "조퇴", "WORK_KIND_03" },
    { "공결", "WORK_KIND_04" }, { "결근", "WORK_KIND_05" }, { "공가", "WORK_KIND_06" }, { "출장", "WORK_KIND_07" },
    { "휴직", "WORK_KIND_11" }, { "공상", "WORK_KIND_12" }, { "파견", "WORK_KIND_13" }, { "휴무", "WORK_KIND_21" },
    { "오전", "WORK_KIND_22" }, { "오후", "WORK_KIND_23" }, { "월차", "WORK_KIND_31" }, { "년차", "WORK_KIND_32" },
    { "정휴", "WORK_KIND_33" }, { "생휴", "WORK_KIND_34" }, { "출산", "WORK_KIND_35" }, { "경조", "WORK_KIND_36" } };

} // namespace

TfrmQBP142::TfrmQBP142(insa::data::DataSet *rows, QWidget *parent)
    : TfrmZZP020(QStringLiteral("frmQBP142"), parent)
    , m_rows(rows)
{
    setWindowTitle(QStringLiteral("부서근태 출력"));
    qrlTitle->setText(QStringLiteral("출근 보고서 (부서)"));
    qrpReport.setTitle(qrlTitle->text());
    qrpReport.setSource(&m_rows);
    const double head = px(20), rowHeight = px(20);
    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), 2 * head);
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), rowHeight);
    const QPen pen(Qt::black);
    const QBrush shade(QColor(230, 230, 230));
    double x = 0;
    int n = 0;
    // One column: its header cell (over both header rows, or under a group) and its field.
    auto column = [&](const QString &title, const QString &field, double width, bool grouped) {
        // A grouped column takes only the lower header row, since its group title fills the upper
        // one; any other column spans both rows.
        const QRectF cell(x, grouped ? head : 0, width, grouped ? head : 2 * head);
        qrbColumnHeader->addShape(QStringLiteral("qrsHead%1").arg(n), cell, pen, shade);
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead%1").arg(n), cell, title,
            insa::attendance::StatusPrintFont(7, true), Qt::AlignCenter);
        qrbDetail->addShape(QStringLiteral("qrsCell%1").arg(n), QRectF(x, 0, width, rowHeight), pen, Qt::NoBrush);
        // The text is inset by 2 pixels on each side, hence the width less 4, so it does not touch
        // the cell border. Names align left, counts right.
        qrbDetail->addField(QStringLiteral("qrd") + field, QRectF(x + px(2), 0, width - px(4), rowHeight), field,
            insa::attendance::StatusPrintFont(7),
            field == u"L_NAME" ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        x += width;
        ++n;
    };
    auto group = [&](const QString &title, const QStringList &fields) {
        const double width = px(30);
        // The group cell must be drawn before its columns, because column() advances x and n. It
        // spans three columns of 30 pixels and takes the number of the first of them: qrsGroup1,
        // then qrsGroup4.
        qrbColumnHeader->addShape(QStringLiteral("qrsGroup%1").arg(n), QRectF(x, 0, 3 * width, head), pen, shade);
        qrbColumnHeader->addLabel(QStringLiteral("qrlGroup%1").arg(n), QRectF(x, 0, 3 * width, head), title,
            insa::attendance::StatusPrintFont(7, true), Qt::AlignCenter);
        const QStringList sexes { QStringLiteral("남"), QStringLiteral("여"), QStringLiteral("계") };
        for (int i = 0; i < 3; ++i)
            column(sexes.at(i), fields.at(i), width, true);
    };
    column(QStringLiteral("부서"), QStringLiteral("L_NAME"), px(150), false);
    group(QStringLiteral("총원"),
        { QStringLiteral("EMP_M_CNT"), QStringLiteral("EMP_F_CNT"), QStringLiteral("EMP_CNT") });
    group(QStringLiteral("근무"),
        { QStringLiteral("WORK_KIND_01_M"), QStringLiteral("WORK_KIND_01_F"), QStringLiteral("WORK_KIND_01") });
    // Has to be worked out after the fixed columns and before the loop, while x still marks their
    // end: 150 + 6 * 30 = 330 pixels. The remaining width is split evenly over the 18 kinds, so a
    // further kind makes each of these columns narrower and the table still ends at the content
    // edge.
    const double rest = (qrpReport.contentWidth() - x) / std::size(kKinds142);
    for (const auto &k : kKinds142)
        column(QString::fromUtf8(k[0]), QLatin1String(k[1]), rest, false);
    qrpReport.prepare();
}
