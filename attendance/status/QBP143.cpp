/*
 * Prints employee attendance grouped by department, one line per employee. The constructor builds
 * the bands from one column table and gives the report its rows through m_rows, whose callback
 * makes the ROW_NO text. That callback reads m_inGroup, which qrpReportBeforePrint fills, so the
 * numbers stay blank until it has run.
 */
#include "attendance/status/QBP143.h"

using insa::print::px;
using insa::print::ReportBand;

namespace {

constexpr const char *kColumns143[][3]
    = { { "순번", "ROW_NO", "80" }, { "사원번호", "EMP_NO", "80" }, { "성명", "EMP_K_NAME", "90" },
          { "직위", "ANN_POS_NAME", "90" }, { "근태구분", "WORK_KIND_NAME", "100" }, { "비고", "WORK_REM", "250" } };

} // namespace

TfrmQBP143::TfrmQBP143(insa::data::DataSet *rows, QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQBP143"), parent)
    , m_rows(rows, [this](int row, const QString &field) -> QString {
        // Other fields and rows not yet counted give a null string. Row index 4 with an m_inGroup
        // value of 2 gives "[5:2]".
        if (field != u"ROW_NO" || row < 0 || row >= m_inGroup.size())
            return {};
        return QStringLiteral("[%1:%2]").arg(row + 1).arg(m_inGroup.at(row));
    })
{
    setWindowTitle(QStringLiteral("사원근태 출력"));
    qrlTitle->setText(QStringLiteral("출근 보고서 (사원)"));
    qrpReport.setTitle(qrlTitle->text());
    qrpReport.setSource(&m_rows);
    const double rowHeight = px(20);
    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(24));
    qrbGroupHeader = qrpReport.addBand(ReportBand::GroupHeader, QStringLiteral("qrbGroupHeader"), rowHeight);
    // Header and footer break on DEPT_CODE, the field that qrpReportBeforePrint compares, so the
    // inner number restarts where a new header is printed.
    qrbGroupHeader->setGroupField(QStringLiteral("DEPT_CODE"));
    qrbGroupHeader->addLabel(QStringLiteral("qrlDept"), QRectF(0, 0, px(60), rowHeight), QStringLiteral("부서 :"),
        insa::attendance::StatusPrintFont(9, true));
    qrbGroupHeader->addField(QStringLiteral("qrdDEPT_NAME"), QRectF(px(60), 0, px(400), rowHeight),
        QStringLiteral("DEPT_NAME"), insa::attendance::StatusPrintFont(9, true));
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), rowHeight);
    qrbGroupFooter = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGroupFooter"), px(8));
    qrbGroupFooter->setGroupField(QStringLiteral("DEPT_CODE"));
    double x = 0;
    int n = 0;
    for (const auto &c : kColumns143) {
        // The table holds widths as text, and x adds them up so that head and detail cells line
        // up. The detail text is inset by 3 on both sides, so a width of 80 leaves 74.
        const double width = px(QByteArray(c[2]).toDouble());
        const QString field = QLatin1String(c[1]);
        qrbColumnHeader->addShape(QStringLiteral("qrsHead%1").arg(n), QRectF(x, 0, width, px(24)), QPen(Qt::black),
            QBrush(QColor(230, 230, 230)));
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead%1").arg(n), QRectF(x, 0, width, px(24)),
            QString::fromUtf8(c[0]), insa::attendance::StatusPrintFont(9, true), Qt::AlignCenter);
        qrbDetail->addField(QStringLiteral("qrd") + field, QRectF(x + px(3), 0, width - px(6), rowHeight), field,
            insa::attendance::StatusPrintFont(9),
            field == u"ROW_NO" ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        x += width;
        ++n;
    }
    qrpReport.prepare();
}

void TfrmQBP143::qrpReportBeforePrint()
{
    TfrmZZP010::qrpReportBeforePrint();
    // The running number starts again with every department.
    m_inGroup.clear();
    const int count = m_rows.rowCount();
    for (int row = 0; row < count; ++row) {
        // Looks at the previous row alone, so it relies on department order: A, A, B gives 1, 2,
        // 1, while A, B, A would give 1, 1, 1.
        const bool same = row > 0
            && m_rows.text(row, QStringLiteral("DEPT_CODE")) == m_rows.text(row - 1, QStringLiteral("DEPT_CODE"));
        m_inGroup << (same ? m_inGroup.last() + 1 : 1);
    }
}
