/*
 * Prints a month of work kinds per employee on a fixed row of kColumns narrow cells. The
 * constructor creates the boxes, titles and fields under numbered names, with the day cells still
 * blank. setRows then supplies the data and setDays finds the cells by those names and ties them
 * to the month's days, so both have to run before the report does.
 */
#include "attendance/daily/QBP090.h"

#include "platform/data/DataSet.h"

using namespace insa;
using print::ReportBand;

namespace {

QFont printFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// Geometry (mm): the name, number and position columns, then the day columns.
constexpr double kNameWidth = 17;
constexpr double kNoWidth = 15;
constexpr double kPosWidth = 12;
// 17 + 15 + 12 = 44 mm; the constructor divides the rest of the content width evenly among the
// kColumns cells.
constexpr double kFixedWidth = kNameWidth + kNoWidth + kPosWidth;
constexpr double kTitleHeight = 9;
constexpr double kLineHeight = 5;

} // namespace

TfrmQBP090::TfrmQBP090(QWidget *parent)
    : TfrmZZP020(QStringLiteral("frmQBP090"), parent)
{
    qrpReport.setTitle(QStringLiteral("월별휴무"));
    qrpReport.setProgramId(QStringLiteral("QBP090"));
    const double dayWidth = (qrpReport.contentWidth() - kFixedWidth) / kColumns;
    const QPen line(Qt::black, 0.2);
    const QFont title = printFont(7, true);
    const QFont cell = printFont(7);

    qrbColumns = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumns"), kTitleHeight);
    const auto titleCell = [&](const QString &name, double x, double w, const QString &text) {
        qrbColumns->addShape(
            name + QStringLiteral("Box"), QRectF(x, 0, w, kTitleHeight), line, QBrush(QColor(230, 230, 230)));
        auto *item = qrbColumns->addLabel(name, QRectF(x, 0, w, kTitleHeight), text, title, Qt::AlignCenter);
        item->setWordWrap(true);
        return item;
    };
    titleCell(QStringLiteral("qrlEMP_K_NAME"), 0, kNameWidth, QStringLiteral("성명"));
    titleCell(QStringLiteral("qrlEMP_NO"), kNameWidth, kNoWidth, QStringLiteral("사원번호"));
    titleCell(QStringLiteral("qrlANN_POS_NAME"), kNameWidth + kNoWidth, kPosWidth, QStringLiteral("직위"));
    for (int n = 1; n <= kColumns; ++n)
        titleCell(QStringLiteral("WORK_DATE%1").arg(n), kFixedWidth + (n - 1) * dayWidth, dayWidth, QString());

    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), kLineHeight);
    const auto detailCell = [&](const QString &name, double x, double w, const QString &field, Qt::Alignment align) {
        qrbDetail->addShape(name + QStringLiteral("Box"), QRectF(x, 0, w, kLineHeight), line, Qt::NoBrush);
        // The text is inset by 0.5 mm on each side, so it does not touch the box lines.
        return qrbDetail->addField(name, QRectF(x + 0.5, 0, w - 1, kLineHeight), field, cell, align);
    };
    detailCell(
        QStringLiteral("qrdEMP_K_NAME"), 0, kNameWidth, QStringLiteral("EMP_K_NAME"), Qt::AlignLeft | Qt::AlignVCenter);
    detailCell(QStringLiteral("qrdEMP_NO"), kNameWidth, kNoWidth, QStringLiteral("EMP_NO"), Qt::AlignCenter);
    detailCell(QStringLiteral("qrdANN_POS_NAME"), kNameWidth + kNoWidth, kPosWidth, QStringLiteral("ANN_POS_NAME"),
        Qt::AlignCenter);
    // The fields stay unbound here because their names depend on the month; setDays looks the
    // cells up as DET_WORK_DATE1 onwards.
    for (int n = 1; n <= kColumns; ++n)
        detailCell(QStringLiteral("DET_WORK_DATE%1").arg(n), kFixedWidth + (n - 1) * dayWidth, dayWidth, QString(),
            Qt::AlignCenter);

    qrbSummary = qrpReport.addBand(ReportBand::Summary, QStringLiteral("qrbSummary"), 2);
    qrbSummary->addShape(
        QStringLiteral("qrsClosingLine"), QRectF(0, 0, qrpReport.contentWidth(), 0.4), line, QBrush(Qt::black));
}

TfrmQBP090::~TfrmQBP090()
{
    // The report keeps a pointer to m_rows, so it is detached before the members are destroyed.
    qrpReport.setSource(nullptr);
}

void TfrmQBP090::setRows(std::unique_ptr<data::DataSet> rows)
{
    // The form owns the rows, while m_rows and the report hold plain pointers, so the dataset has
    // to stay here as long as the report is used.
    cdsDef = std::move(rows);
    m_rows.setDataSet(cdsDef.get());
    qrpReport.setSource(&m_rows);
}

// With 30 days, cells 1 to 30 are days, 31 is accrued and 32 is used. kColumns has to be at least
// the number of days plus 2, or the last ones are not printed.
void TfrmQBP090::setDays(const QStringList &days, const QStringList &weekdays)
{
    // Position n shows the n-th day, then the accrued and the used rest days; the rest stay blank.
    for (int n = 1; n <= kColumns; ++n) {
        print::ReportItem *title = qrbColumns->item(QStringLiteral("WORK_DATE%1").arg(n));
        print::ReportItem *cell = qrbDetail->item(QStringLiteral("DET_WORK_DATE%1").arg(n));
        const int i = n - 1;
        if (i < days.size()) {
            const QString &day = days.at(i);
            // For 2024-03-05 the title is 05 above the weekday and the field is
            // WORK_KIND_NAME_0305. A missing weekday gives an empty second line.
            title->setText(day.mid(8, 2) + u'\n' + weekdays.value(i));
            cell->setField(QStringLiteral("WORK_KIND_NAME_") + day.mid(5, 2) + day.mid(8, 2));
        } else if (i == days.size()) {
            title->setText(QStringLiteral("발\n생"));
            cell->setField(QStringLiteral("WORK_HOLI_CNT"));
        } else if (i == days.size() + 1) {
            title->setText(QStringLiteral("사\n용"));
            cell->setField(QStringLiteral("USE_HOLI"));
        } else {
            // Cleared explicitly, so a second call with a shorter month leaves no old titles or
            // fields behind.
            title->setText(QString());
            cell->setField(QString());
        }
    }
}
