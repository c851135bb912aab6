/*
 * Prints the rows of a caller's dataset as a table whose last two rows are set apart in a summary
 * band. StatusPrintRows walks the dataset by row number and answers the report's field requests,
 * asking the form's computing function before the dataset. The TfrmQBP141 constructor lays out the
 * header, detail and summary from one column table; qrpReportBeforePrint then fills the summary
 * and shortens the detail, so it has to run before the rows are walked.
 */
#include "attendance/status/QBP141.h"

#include "platform/data/DataSet.h"

using insa::print::px;
using insa::print::ReportBand;

namespace insa::attendance {

QFont StatusPrintFont(int points, bool bold)
{
    QFont f(QStringLiteral("굴림체"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

StatusPrintRows::StatusPrintRows(data::DataSet *rows, Computed computed)
    : m_rows(rows)
    , m_computed(std::move(computed))
{
}

int StatusPrintRows::rowCount() const
{
    // A dataset that is closed or already destroyed counts as 0 rows. With 10 records a limit of 8
    // gives 8, a limit of 12 gives 10 and a negative limit gives 10.
    const int all = m_rows && m_rows->isActive() ? m_rows->recordCount() : 0;
    return m_count < 0 ? all : std::clamp(m_count, 0, all);
}

bool StatusPrintRows::first()
{
    m_row = 0;
    return m_row < rowCount();
}

bool StatusPrintRows::next()
{
    // Moves on even at the end, leaving m_row past the last row; first() resets it for another
    // pass.
    ++m_row;
    return m_row < rowCount();
}

QString StatusPrintRows::text(int row, const QString &field) const
{
    // Checked against the dataset's own count and not the limit from setCount, so rows kept out of
    // the detail can still be read.
    if (!m_rows || !m_rows->isActive() || row < 0 || row >= m_rows->recordCount())
        return {};
    const data::Field *f = m_rows->findField(field);
    return f ? m_rows->displayTextAt(row, f->index()) : QString();
}

QString StatusPrintRows::value(int row, const QString &field) const
{
    if (m_computed) {
        const QString computed = m_computed(row, field);
        // Null and empty differ here: an empty but non-null result is printed as a blank, and only
        // null falls through to the dataset.
        if (!computed.isNull())
            return computed;
    }
    return text(row, field);
}

QString StatusPrintRows::fieldText(const QString &name) const
{
    return value(m_row, name);
}

} // namespace insa::attendance

namespace {

struct PrintColumn
{
    const char *title, *field;
    double width; // pixels
};

// "근태구분" and the seven counts.
constexpr PrintColumn kColumns141[] = { { "근태구분", "WORK_KIND_NAME", 150 }, { "정규직 남", "EMP_M_CNT", 70 },
    { "정규직 여", "EMP_F_CNT", 70 }, { "정규직 계", "EMP_T_CNT", 70 }, { "노무직 남", "LAB_M_CNT", 70 },
    { "노무직 여", "LAB_F_CNT", 70 }, { "노무직 계", "LAB_T_CNT", 70 }, { "총인원", "TOT_T_CNT", 80 } };

} // namespace

TfrmQBP141::TfrmQBP141(insa::data::DataSet *rows, QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQBP141"), parent)
    , m_rows(rows, [this](int row, const QString &field) -> QString {
        // The staff by sex: both staff groups added.
        if (field == u"EMP_M_CNT" || field == u"EMP_F_CNT") {
            // Position 4 of "EMP_M_CNT" is the M, which leads to EMP_M_02_CNT and EMP_M_03_CNT.
            const QChar sex = field.at(4);
            // Display texts may carry thousands separators, which toLongLong would reject, so they
            // are removed first: "1,234" and "56" give 1290. An empty text counts as 0.
            const qint64 sum = m_rows.text(row, QStringLiteral("EMP_%1_02_CNT").arg(sex)).remove(u',').toLongLong()
                + m_rows.text(row, QStringLiteral("EMP_%1_03_CNT").arg(sex)).remove(u',').toLongLong();
            return QString::number(sum);
        }
        return {};
    })
{
    setWindowTitle(QStringLiteral("집계근태 출력"));
    qrlTitle->setText(QStringLiteral("출근 보고서 (집계)"));
    qrpReport.setTitle(qrlTitle->text());
    qrpReport.setSource(&m_rows);
    const double rowHeight = px(22);
    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(26));
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), rowHeight);
    // Two rows of 22 pixels and 4 more for the lines: the last line starts at 46 and ends at 47 of
    // 48.
    qrbSummary = qrpReport.addBand(ReportBand::Summary, QStringLiteral("qrbSummary"), 2 * rowHeight + px(4));
    double x = 0;
    int i = 0;
    for (const PrintColumn &c : kColumns141) {
        const QRectF cell(x, 0, px(c.width), rowHeight);
        const Qt::Alignment align = i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
        const QString name = QString::fromLatin1(c.field);
        qrbColumnHeader->addShape(QStringLiteral("qrsHead%1").arg(i), QRectF(x, 0, px(c.width), px(26)),
            QPen(Qt::black), QBrush(QColor(230, 230, 230)));
        qrbColumnHeader->addLabel(QStringLiteral("qrlHead%1").arg(i), QRectF(x, 0, px(c.width), px(26)),
            QString::fromUtf8(c.title), insa::attendance::StatusPrintFont(9, true), Qt::AlignCenter);
        qrbDetail->addField(QStringLiteral("qrd") + name, cell.adjusted(px(4), 0, -px(4), 0), name,
            insa::attendance::StatusPrintFont(9), align);
        // The summary labels start empty. qrpReportBeforePrint finds them by these names, qrlSUM_
        // or qrlALL_ plus the field, so both places must build the name alike.
        for (int r = 0; r < 2; ++r)
            qrbSummary->addLabel(
                QStringLiteral("qrl%1_%2").arg(r == 0 ? QStringLiteral("SUM") : QStringLiteral("ALL"), name),
                cell.translated(0, px(2) + r * rowHeight).adjusted(px(4), 0, -px(4), 0), QString(),
                insa::attendance::StatusPrintFont(9, true), align);
        x += px(c.width);
        ++i;
    }
    // The total with a line above; the head count between two lines.
    auto line = [&](const char *name, double y) {
        // x is captured by reference and holds the full table width only after the column loop,
        // 650 pixels with the present columns.
        qrbSummary->addShape(QLatin1String(name), QRectF(0, y, x, px(1)), QPen(Qt::black), QBrush(Qt::black));
    };
    line("qrsSumTop", px(1));
    line("qrsAllTop", px(1) + rowHeight);
    line("qrsAllBottom", px(2) + 2 * rowHeight);
    qrpReport.prepare();
}

void TfrmQBP141::qrpReportBeforePrint()
{
    TfrmZZP010::qrpReportBeforePrint();
    // Every row but the last two in the detail; those two in the summary.
    m_rows.setCount(-1);
    // Needs the limit lifted just before: on a second print the shortened count would otherwise be
    // taken as the full one, and 12 rows would shrink to 10 and then 8.
    const int all = m_rows.rowCount();
    for (int r = 0; r < 2; ++r) {
        // With 12 rows this picks rows 10 and 11. With one row it gives -1 and 0, so the first
        // summary line stays blank.
        const int row = all - 2 + r;
        for (const PrintColumn &c : kColumns141) {
            const QString name = QString::fromLatin1(c.field);
            qrbSummary
                ->item(QStringLiteral("qrl%1_%2").arg(r == 0 ? QStringLiteral("SUM") : QStringLiteral("ALL"), name))
                ->setText(row >= 0 ? m_rows.value(row, name) : QString());
        }
    }
    // The floor of 0 matters because a negative limit means all rows: a single row would give -1
    // and be printed in the detail as well as the summary.
    m_rows.setCount(std::max(0, all - 2));
}
