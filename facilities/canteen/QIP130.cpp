/*
 * Lays out meal tickets as a grid of equal boxes on A4 portrait sheets. The constructor builds the
 * boxes once in a single detail band, with field names numbered by box; SetTickets then turns the
 * ticket list into one record per sheet, so a record fills the band and thus a page. Both sides
 * build the names with boxField, which ties a ticket's values to its place. Boxes without a ticket
 * print nothing.
 */
#include "facilities/canteen/QIP130.h"

#include <QFont>
#include <QPen>

using namespace insa;

namespace {

constexpr double kBoxWidth = 60;
constexpr double kBoxHeight = 65;
constexpr double kColumnPitch = 190.0 / TfrmQIP130::kColumns;
constexpr double kRowPitch = 276.0 / TfrmQIP130::kRows;

QFont ticketFont(double points, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The field of box `box` (0 to 11) of a sheet record.
QString boxField(const char *name, int box)
{
    return QLatin1String(name) + QString::number(box);
}

} // namespace

TfrmQIP130::TfrmQIP130(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQIP130"));
    hide();
    qrpReport.setProgramId(QStringLiteral("QIP130"));
    qrpReport.setTitle(QStringLiteral("식권"));
    qrpReport.setOrientation(QPageLayout::Portrait);
    qrpReport.setPageSize(QPageSize(QPageSize::A4));
    // As high as all rows together, so one record takes one sheet.
    qrbDetail = qrpReport.addBand(print::ReportBand::Detail, QStringLiteral("qrbDetail"), kRowPitch * kRows);
    for (int box = 0; box < kTicketsPerPage; ++box)
        buildBox(box);
    // Needs the logo items that buildBox has just created. The empty ticket list after it gives
    // the report a source from the start.
    setCompany(CompanyIdentity::installed());
    SetTickets({});
}

TfrmQIP130::~TfrmQIP130() = default;

void TfrmQIP130::buildBox(int box)
{
    // Boxes run left to right, then down. With three columns box 7 is in column 1 and row 2 (7 % 3
    // and 7 / 3, counted from 0), so its corner is at 63.3 and 138.
    const double x = (box % kColumns) * kColumnPitch;
    const double y = (box / kColumns) * kRowPitch;
    const QString shown = boxField("T", box);
    auto at = [x, y](double left, double top, double width, double height) {
        return QRectF(x + left, y + top, width, height);
    };
    // Ties each item, fixed labels and frame included, to the box's T field, so an unused box
    // stays blank as a whole. An item added without it would print in empty boxes too.
    auto only = [&shown](print::ReportItem *item) { item->setPrintWhenField(shown); };
    const QString n = QString::number(box);
    only(qrbDetail->addShape(
        QStringLiteral("qrsFrame") + n, at(0, 0, kBoxWidth, kBoxHeight), QPen(Qt::black, 3), Qt::NoBrush));
    only(qrbDetail->addField(
        QStringLiteral("qrdNo") + n, at(3, 2, 54, 6), boxField("NO", box), ticketFont(9, true, true)));
    only(qrbDetail->addPicture(QStringLiteral("qriLogo") + n, at(3, 10, 14, 10)));
    only(qrbDetail->addLabel(QStringLiteral("qrlTitle") + n, at(0, 10, kBoxWidth, 10), QStringLiteral("식    권"),
        ticketFont(16, true, true), Qt::AlignCenter));
    only(
        qrbDetail->addLabel(QStringLiteral("qrlDept") + n, at(4, 23, 14, 6), QStringLiteral("부  서:"), ticketFont(9)));
    only(qrbDetail->addField(QStringLiteral("qrdDept") + n, at(18, 23, 40, 6), boxField("DEPT", box), ticketFont(9)));
    only(qrbDetail->addField(QStringLiteral("qrdKind") + n, at(0, 31, kBoxWidth, 10), boxField("KIND", box),
        ticketFont(18, true), Qt::AlignCenter));
    only(qrbDetail->addField(QStringLiteral("qrdDay") + n, at(0, 42, kBoxWidth, 6), boxField("DAY", box),
        ticketFont(11, true), Qt::AlignCenter));
    only(qrbDetail->addLabel(QStringLiteral("qrlCompany") + n, at(0, 49, kBoxWidth, 6),
        QStringLiteral("(주) 하 린 리 조 트"), ticketFont(9), Qt::AlignCenter));
    only(qrbDetail->addLabel(
        QStringLiteral("qrlIssuer") + n, at(3, 57, 13, 6), QStringLiteral("발급자:"), ticketFont(8)));
    only(qrbDetail->addLabel(QStringLiteral("qrlTeam") + n, at(16, 57, 11, 6), QStringLiteral("HR팀"), ticketFont(8)));
    only(qrbDetail->addField(
        QStringLiteral("qrdIssuer") + n, at(27, 57, 31, 6), boxField("ISSUER", box), ticketFont(8)));
}

void TfrmQIP130::setCompany(const CompanyIdentity &company)
{
    // Replaces the picture in all boxes and can be called again; only the logo is taken from the
    // identity, the name line being a fixed label.
    for (int box = 0; box < kTicketsPerPage; ++box)
        qrbDetail->item(QStringLiteral("qriLogo") + QString::number(box))->setPicture(company.logo);
}

// One record per sheet: the fields of its twelve boxes, empty for boxes without a ticket.
void TfrmQIP130::SetTickets(const QList<MealTicket> &tickets)
{
    // The order of these six names is the order in which the values are appended below; twelve
    // boxes make 72 fields a record.
    QStringList fields;
    for (int box = 0; box < kTicketsPerPage; ++box)
        for (const char *name : { "T", "NO", "DEPT", "KIND", "DAY", "ISSUER" })
            fields << boxField(name, box);
    QList<QStringList> sheets;
    // Fourteen tickets give two sheets, the second with two filled boxes and ten empty ones; an
    // empty list gives no sheet.
    for (qsizetype first = 0; first < tickets.size(); first += kTicketsPerPage) {
        QStringList sheet;
        for (int box = 0; box < kTicketsPerPage; ++box) {
            if (first + box >= tickets.size()) {
                // Six empty values, one for each field name, keep the later boxes aligned with
                // their fields.
                for (int i = 0; i < 6; ++i)
                    sheet << QString();
                continue;
            }
            const MealTicket &t = tickets.at(first + box);
            sheet << QStringLiteral("1") << QStringLiteral("NO : ") + t.seq << t.dept << t.kind << t.day
                  << t.issuer + QStringLiteral(" (인)");
        }
        sheets << sheet;
    }
    // m_source owns the table and the report gets a bare pointer, so each replacement must be
    // followed by setSource.
    m_source = std::make_unique<print::TableSource>(fields, sheets);
    qrpReport.setSource(m_source.get());
}
