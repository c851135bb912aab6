/*
 * Lays out two dorm reports, one of occupants and one of room use, each as a framed table with one
 * column per village. The constructors set title and date line, work out the column widths from
 * the printable width and pass a column list to buildTable, which creates the header and detail
 * bands. The rows arrive afterwards through setRecords, which takes ownership of them and connects
 * them to the report through m_source. The destructors break that connection before the rows are
 * freed.
 */
#include "facilities/dorms/DormStatusPrints.h"

#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"

using namespace insa;
using print::ReportBand;

namespace {

QFont statusFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// One table column. An empty field leaves the detail cell framed but blank; a non-empty note
// splits the header cell into a title above and small print below. The width is in the same unit
// as contentWidth().
struct Column
{
    QString title;
    QString field;
    double width;
    QString note;
};

// The header and detail bands of a table of columns, each cell framed.
void buildTable(
    print::Report &report, ReportBand *&header, ReportBand *&detail, const QVector<Column> &columns, double headHeight)
{
    constexpr double row = 7;
    header = report.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), headHeight);
    detail = report.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), row);
    const QPen line(Qt::black, 0.3);
    const QFont head = statusFont(9, true), normal = statusFont(9), small = statusFont(7);
    double x = 0;
    int i = 0;
    for (const Column &c : columns) {
        header->addShape(QStringLiteral("qrsHead%1").arg(i), QRectF(x, 0, c.width, headHeight), line, Qt::NoBrush);
        // With a note the header height is halved: 14 gives 7 for the title and 7 for the note,
        // inside one shared frame.
        const double titleHeight = c.note.isEmpty() ? headHeight : headHeight / 2;
        header->addLabel(
            QStringLiteral("qrlHead%1").arg(i), QRectF(x, 0, c.width, titleHeight), c.title, head, Qt::AlignCenter);
        if (!c.note.isEmpty())
            header->addLabel(QStringLiteral("qrlNote%1").arg(i), QRectF(x, titleHeight, c.width, titleHeight), c.note,
                small, Qt::AlignCenter);
        detail->addShape(QStringLiteral("qrsCell%1").arg(i), QRectF(x, 0, c.width, row), line, Qt::NoBrush);
        if (!c.field.isEmpty()) {
            // The text is inset by 1 on each side to keep it off the frame, hence the width less
            // 2. The first column holds the row's caption and is left-aligned; the others hold
            // numbers, right-aligned with thousands separators.
            print::ReportItem *item
                = detail->addField(QStringLiteral("qrd") + c.field, QRectF(x + 1, 0, c.width - 2, row), c.field, normal,
                    i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (i > 0)
                item->setFormat(QStringLiteral("#,##0"));
        }
        x += c.width;
        ++i;
    }
}

QString dateLine(const QString &today)
{
    return FormatYMD(today, QStringLiteral("."), QStringLiteral("  "), true);
}

} // namespace

namespace insa::facilities {

// Cuts by position, so the separators must be there: '2024-03-15' gives "(2024년03월)", while
// '20240315' would give month "31".
QString StatusTitleMonth(const QString &date)
{
    return u'(' + date.left(4) + QStringLiteral("년") + date.mid(5, 2) + QStringLiteral("월)");
}

} // namespace insa::facilities

TfrmQIP060::TfrmQIP060(const QString &date, const QString &today, const QStringList &towns, QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQIP060"), parent)
{
    qrlTitle->setText(QStringLiteral("직원숙소 인원현황") + facilities::StatusTitleMonth(date));
    qrpReport.setTitle(qrlTitle->text());
    qrlCondition->setText(dateLine(today) + QStringLiteral(" 현재"));
    qrlCondition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const double width = qrpReport.contentWidth();
    QVector<Column> columns { { QStringLiteral("구분"), QStringLiteral("SELECT_KIND_NAME"), 38, {} } };
    // The six villages share what the three fixed columns leave over. A content width of 190 would
    // give (190 - 84) / 6, about 17.7 each.
    const double each = (width - 38 - 22 - 24) / 6;
    for (int i = 0; i < 6; ++i)
        columns.append({ towns.value(i), QStringLiteral("lodg_town_%1").arg(i + 1), each, {} });
    columns.append({ QStringLiteral("계"), QStringLiteral("CNT_TOT"), 22, {} });
    columns.append({ QStringLiteral("비고"), QString(), 24, {} });
    buildTable(qrpReport, qrbColumnHeader, qrbDetail, columns, 9);
}

// m_source and m_records are destroyed before the base class that holds qrpReport, so the report
// must let go of the source first.
TfrmQIP060::~TfrmQIP060()
{
    qrpReport.setSource(nullptr);
}

// A second call frees the earlier rows, so m_source is pointed at the new ones at once, before the
// report is given the source.
void TfrmQIP060::setRecords(std::unique_ptr<data::DataSet> records)
{
    m_records = std::move(records);
    m_source.setDataSet(m_records.get());
    qrpReport.setSource(&m_source);
}

TfrmQIP064::TfrmQIP064(const QString &date, const QString &today, const QStringList &towns, QWidget *parent)
    : TfrmZZP020(QStringLiteral("frmQIP064"), parent)
{
    qrlTitle->setText(QStringLiteral("직원숙소 사용현황") + facilities::StatusTitleMonth(date));
    qrpReport.setTitle(qrlTitle->text());
    qrlCondition->setText(QStringLiteral("As of ") + dateLine(today));
    qrlCondition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const double width = qrpReport.contentWidth();
    // Matched to the villages by index, so the order of `towns` must be the code order for each
    // note to stand under its own village.
    static const char *const notes[] = { "과장이상/여자A/B", "남자", "여자", "남자A/B", "남자A/B", "여자A/B" };
    static const char *const fields[] = { "TOWN1", "TOWN2", "TOWN3", "TOWN4", "TOWN5", "TOWN6" };
    QVector<Column> columns { { QStringLiteral("구    분"), QStringLiteral("GUBUN"), 40, {} } };
    const double each = (width - 40 - 28 - 40) / 6;
    for (int i = 0; i < 6; ++i)
        columns.append({ towns.value(i), QLatin1String(fields[i]), each, QString::fromUtf8(notes[i]) });
    columns.append({ QStringLiteral("합  계"), QStringLiteral("TOT"), 28, {} });
    columns.append({ QStringLiteral("비고"), QString(), 40, {} });
    buildTable(qrpReport, qrbColumnHeader, qrbDetail, columns, 14);

    // The empty table of places to be filled in by hand.
    qrbSummary = qrpReport.addBand(ReportBand::Summary, QStringLiteral("qrbSummary"), 40);
    const QPen line(Qt::black, 0.3);
    const QFont normal = statusFont(9);
    const double top = 8, row = 7;
    // "수용가능" over the lines "비수기" and "성수기", beside "추후배정가능인원" and "비    고".
    const char *const heads[] = { "수용가능", "추후배정가능인원", "비    고" };
    // The last width takes the rest, so the three columns add up to the full content width.
    const double widths[] = { 40, 50, width - 90 };
    const char *const lines[] = { "비수기", "성수기" };
    double x = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            qrbSummary->addShape(QStringLiteral("qrsPlaces%1_%2").arg(c).arg(r),
                QRectF(x, top + r * row, widths[c], row), line, Qt::NoBrush);
        qrbSummary->addLabel(QStringLiteral("qrlPlaces%1").arg(c), QRectF(x, top, widths[c], row),
            QString::fromUtf8(heads[c]), normal, Qt::AlignCenter);
        x += widths[c];
    }
    // The season lines go in the first column beneath its heading, at 15 and 22; the cells beside
    // them stay blank.
    for (int r = 0; r < 2; ++r)
        qrbSummary->addLabel(QStringLiteral("qrlSeason%1").arg(r), QRectF(0, top + (r + 1) * row, widths[0], row),
            QString::fromUtf8(lines[r]), normal, Qt::AlignCenter);
}

TfrmQIP064::~TfrmQIP064()
{
    qrpReport.setSource(nullptr);
}

// Takes over the rows and replaces earlier ones in the same order as TfrmQIP060::setRecords.
void TfrmQIP064::setRecords(std::unique_ptr<data::DataSet> records)
{
    m_records = std::move(records);
    m_source.setDataSet(m_records.get());
    qrpReport.setSource(&m_source);
}
