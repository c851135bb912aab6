/*
 * Lays out and feeds a weekly headcount report in A4 portrait, with one row per outlet and
 * subtotals by department, by team and for the whole report. The constructor sets up the page,
 * builds the bands once and applies default settings. SetData then supplies the rows and
 * ApplySettings can change which subtotals and team names print. The bands pull their text through
 * the nested Rows source, which passes data set columns through and computes one extra field,
 * TEAM_LABEL. The order of Figures() ties everything together, as titles, detail fields and sums
 * are all placed by index into it.
 */
#include "attendance/reports/QBP170.h"

#include "attendance/reports/QBS170.h"
#include "platform/data/DataSet.h"

using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

// The zoom the report is designed for: its bands are this much wider than the paper's width.
constexpr int kDesignZoom = 70;
// Widths of the three name columns, in the enlarged units of buildBands; the figure columns share
// what remains.
constexpr double kTeamWidth = 26, kPartWidth = 28, kOutletWidth = 28;
const QString kNumber = QStringLiteral("#,###.#");

QFont reportFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

// The 21 figure columns from left to right: 0-7 for the current date, 8-13 for last week, 14-19
// for the difference, 20 for the union count. The header in buildBands hard-codes these positions
// and spans, so adding or moving a name here means changing the titles there too.
const QStringList &TfrmQBP170::Figures()
{
    static const QStringList figures = { "REGULAR", "CONTRACT", "CONTRACT1", "SUMCON", "AB_1", "SEASON_1", "DAY_LAB_1",
        "TOT1", "L_REGULAR", "L_CONTRACT", "AB_2", "SEASON_2", "DAY_LAB_2", "TOT2", "D_REG", "D_CON", "D_LAB",
        "D_SEASON", "D_DAY", "D_TOT", "CNT" };
    return figures;
}

TfrmQBP170::TfrmQBP170(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQBP170"));
    // Freed when it closes, after its one print or preview.
    setAttribute(Qt::WA_DeleteOnClose);
    // The page must be set before buildBands, which derives its column widths from contentWidth().
    qrpReport.setOrientation(QPageLayout::Portrait);
    qrpReport.setPageSize(QPageSize(QPageSize::A4));
    qrpReport.setZoom(kDesignZoom);
    qrpReport.setProgramId(QStringLiteral("QBP170"));
    qrpReport.setTitle(QStringLiteral("주간보고"));
    // The report keeps the address of m_rows, so SetData can exchange the data set behind it
    // without touching the bands.
    qrpReport.setSource(&m_rows);
    buildBands();
    // Must follow buildBands, because it dereferences QRBand2, which is created there.
    ApplySettings(WeeklyHeadcountSettings());
}

void TfrmQBP170::SetData(const insa::data::DataSet &rows)
{
    // The form works on its own cursor, so moving through the report leaves the caller's position
    // alone. The old cursor is deleted before the new one is cloned, so rows must not be cdsDef
    // itself.
    delete cdsDef;
    cdsDef = rows.cloneCursor(this).release();
    cdsDef->setObjectName(QStringLiteral("cdsDef"));
    cdsDef->first();
    m_rows.setDataSet(cdsDef);
}

void TfrmQBP170::ApplySettings(const WeeklyHeadcountSettings &settings)
{
    // The department subtotal is tied to the department's code, although its band groups by
    // AFF_DEPT_NAME. The same code decides the team name in Rows::fieldText.
    QRBand2->setPrintWhen(QStringLiteral("ANN_AFF_DEPT_CODE"), settings.subtotalDepts);
    m_rows.alwaysDept = settings.teamNameAlways;
    m_rows.neverDept = settings.teamNameNever;
}

void TfrmQBP170::buildBands()
{
    // Undoes the zoom so that the shrunken bands fill the paper: a content width of 196 gives 196
    // * 100 / 70 = 280. The name columns take 82 of it, and each of the 21 figures gets 198 / 21,
    // about 9.4.
    const double width = qrpReport.contentWidth() * 100.0 / kDesignZoom;
    const double figuresLeft = kTeamWidth + kPartWidth + kOutletWidth;
    const double cell = (width - figuresLeft) / Figures().size();
    // Rectangle of figure column i, widened over span columns for group titles.
    const auto figureRect = [&](int i, double top, double height, int span = 1) {
        return QRectF(figuresLeft + i * cell, top, cell * span, height);
    };
    const QPen line(Qt::black, 0.5);
    // Draws a title cell as a frame plus a centred label. The label wraps because the figure
    // columns are narrow.
    const auto box = [&](ReportBand *band, const QString &name, const QRectF &rect, const QString &text,
                         bool bold = false, int points = 8) {
        band->addShape(name + QStringLiteral("Box"), rect, line, Qt::NoBrush);
        ReportItem *label = band->addLabel(name, rect, text, reportFont(points, bold), Qt::AlignCenter);
        label->setWordWrap(true);
        return label;
    };

    // Page header: the title, the dates and the two rows of column titles.
    ReportBand *header = qrpReport.addBand(ReportBand::PageHeader, QStringLiteral("qrbPageHeader"), 36);
    header->addLabel(
        QStringLiteral("qrlTitle"), QRectF(0, 0, 80, 10), QStringLiteral("■Manning Status"), reportFont(14, true));
    // Created empty and kept in a member, like print_date, current_title and last_title; each
    // stays blank until its text is set.
    SEARCH_DATE = header->addLabel(QStringLiteral("SEARCH_DATE"), QRectF(80, 2, 60, 8), QString(), reportFont(10));
    print_date = header->addLabel(QStringLiteral("print_date"), QRectF(width - 60, 2, 60, 8), QString(), reportFont(10),
        Qt::AlignRight | Qt::AlignVCenter);
    // The titles fill three rows of 8 below the title line, from 12 to 36, which is exactly the
    // band's height.
    const double top = 12, half = 8, full = 24;
    box(header, QStringLiteral("qrlTeamTitle"), QRectF(0, top, kTeamWidth, full), QStringLiteral("Team"), true);
    box(header, QStringLiteral("qrlPartTitle"), QRectF(kTeamWidth, top, kPartWidth, full), QStringLiteral("Part"),
        true);
    box(header, QStringLiteral("qrlOutletTitle"), QRectF(kTeamWidth + kPartWidth, top, kOutletWidth, full),
        QStringLiteral("Outlet"), true);
    current_title = box(header, QStringLiteral("current_title"), figureRect(0, top, half, 8), QString(), true);
    last_title = box(header, QStringLiteral("last_title"), figureRect(8, top, half, 6), QString(), true);
    box(header, QStringLiteral("qrlDiffTitle"), figureRect(14, top, half, 6),
        QStringLiteral("Difference③(①-②) -vs Last Week"), true);
    box(header, QStringLiteral("qrlUnionTitle"), figureRect(20, top, full), QStringLiteral("No of\nUnion"), true, 6);
    // The contract columns of the current date have a title over both kinds and their sum.
    box(header, QStringLiteral("qrlContractTitle"), figureRect(1, top + half, half, 3), QStringLiteral("Contract"));
    const QStringList contract
        = { QStringLiteral("More than\n1YEAR"), QStringLiteral("Less than\n1YEAR"), QStringLiteral("Sub Total") };
    for (int i = 0; i < contract.size(); ++i)
        box(header, QStringLiteral("qrlContract%1").arg(i), figureRect(1 + i, top + 2 * half, half), contract[i], false,
            6);
    // Entries 1 to 3 are empty because the contract titles above already cover those columns. The
    // loop skips them but keeps the index, so "AB" still lands on column 4.
    const QStringList current = { QStringLiteral("Regular"), {}, {}, {}, QStringLiteral("AB"),
        QStringLiteral("Summer\nArbeit"), QStringLiteral("Daily"), QStringLiteral("Total") };
    const QStringList other = { QStringLiteral("Regular"), QStringLiteral("Contract"), QStringLiteral("AB"),
        QStringLiteral("Summer\nArbeit"), QStringLiteral("Daily"), QStringLiteral("Total") };
    for (int i = 0; i < current.size(); ++i)
        if (!current[i].isEmpty())
            box(header, QStringLiteral("qrlSub%1").arg(i), figureRect(i, top + half, 2 * half), current[i], false, 6);
    // Last week and the difference share the same six titles, at offsets 8 and 14. The offset also
    // goes into the item name, which keeps the names distinct.
    for (int i = 0; i < other.size(); ++i) {
        box(header, QStringLiteral("qrlSub%1").arg(8 + i), figureRect(8 + i, top + half, 2 * half), other[i], false, 6);
        box(header, QStringLiteral("qrlSub%1").arg(14 + i), figureRect(14 + i, top + half, 2 * half), other[i], false,
            6);
    }

    // Group footers: the team (outer) before the HR department (inner).
    const double rowHeight = 6;
    // Fills one band with all figures, as sums on a grey ground or as plain fields for the detail
    // row. The prefix keeps item names distinct between bands, and the caption spans the Part and
    // Outlet columns.
    const auto figureRow = [&](ReportBand *band, const QString &prefix, const QString &caption, bool sums) {
        const QRectF captionRect(kTeamWidth, 0, kPartWidth + kOutletWidth, rowHeight);
        band->addShape(prefix + QStringLiteral("Box"), QRectF(0, 0, width, rowHeight), line,
            sums ? QBrush(QColor(235, 235, 235)) : QBrush(Qt::NoBrush));
        if (!caption.isEmpty())
            band->addLabel(
                prefix + QStringLiteral("Caption"), captionRect, caption, reportFont(8, true), Qt::AlignCenter);
        for (int i = 0; i < Figures().size(); ++i) {
            const QString name = prefix + Figures()[i];
            const QRectF rect = figureRect(i, 0, rowHeight).adjusted(0, 0, -0.8, 0);
            ReportItem *item = sums
                ? band->addSum(name, rect, Figures()[i], kNumber, reportFont(8, true))
                : band->addField(name, rect, Figures()[i], reportFont(8), Qt::AlignRight | Qt::AlignVCenter);
            item->setFormat(kNumber);
        }
    };
    qrbGrpFoot = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot"), rowHeight);
    qrbGrpFoot->setGroupField(QStringLiteral("DEPT_NAME"));
    figureRow(qrbGrpFoot, QStringLiteral("qrlGroup"), QStringLiteral("Total"), true);
    QRBand2 = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("QRBand2"), rowHeight);
    QRBand2->setGroupField(QStringLiteral("AFF_DEPT_NAME"));
    figureRow(QRBand2, QStringLiteral("qrlGroup2"), QStringLiteral("subTotal"), true);

    ReportBand *detail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), rowHeight);
    figureRow(detail, QStringLiteral("qrl"), QString(), false);
    // TEAM_LABEL is not a data set column; Rows::fieldText works it out for each row.
    detail->addField(QStringLiteral("qrlDEPT_NAME"), QRectF(1, 0, kTeamWidth - 1, rowHeight),
        QStringLiteral("TEAM_LABEL"), reportFont(8));
    detail->addField(QStringLiteral("qrlAFF_DEPT_NAME"), QRectF(kTeamWidth + 1, 0, kPartWidth - 1, rowHeight),
        QStringLiteral("AFF_DEPT_NAME"), reportFont(8));
    detail->addField(QStringLiteral("qrlACC_DEPT_NAME"),
        QRectF(kTeamWidth + kPartWidth + 1, 0, kOutletWidth - 1, rowHeight), QStringLiteral("ACC_DEPT_NAME"),
        reportFont(8));

    QRBand1 = qrpReport.addBand(ReportBand::Summary, QStringLiteral("QRBand1"), rowHeight);
    figureRow(QRBand1, QStringLiteral("qrlTot"), QStringLiteral("Grand Total"), true);

    ReportBand *footer = qrpReport.addBand(ReportBand::PageFooter, QStringLiteral("qrbFooter"), 8);
    footer->addSystem(QStringLiteral("qrlPageCurrent"), QRectF(width / 2 - 12, 2, 10, 6), ReportItem::PageNumber,
        reportFont(8), Qt::AlignRight | Qt::AlignVCenter);
    footer->addLabel(QStringLiteral("qrlPageSlash"), QRectF(width / 2 - 2, 2, 4, 6), QStringLiteral("/"), reportFont(8),
        Qt::AlignCenter);
    footer->addSystem(
        QStringLiteral("qrlPageTotal"), QRectF(width / 2 + 2, 2, 10, 6), ReportItem::PageCount, reportFont(8));
    footer->addSystem(QStringLiteral("qrlProgramID"), QRectF(0, 2, 40, 6), ReportItem::ProgramId, reportFont(8));
}

// m_row shadows the cursor position so that fieldText can look at the row before. Both moves must
// therefore go through this class.
bool TfrmQBP170::Rows::first()
{
    m_row = 0;
    return DataSetSource::first();
}

bool TfrmQBP170::Rows::next()
{
    // Counts up even when the base finds no further row; fieldText checks m_row against the record
    // count for that case.
    ++m_row;
    return DataSetSource::next();
}

QString TfrmQBP170::Rows::fieldText(const QString &name) const
{
    if (name != QLatin1String("TEAM_LABEL"))
        return DataSetSource::fieldText(name);
    const insa::data::DataSet *rows = dataSet();
    if (!rows || m_row >= rows->recordCount())
        return QString();
    // Only the neighbouring row is compared, so a team's rows must be adjacent: teams A, A, B
    // print "A", blank, "B", while A, B, A would print "A" twice. A page break does not repeat the
    // name.
    const int team = rows->fieldByName(QStringLiteral("DEPT_NAME")).index();
    const QString dept = rows->textAt(m_row, rows->fieldByName(QStringLiteral("ANN_AFF_DEPT_CODE")).index());
    const QString teamName = rows->displayTextAt(m_row, team);
    // Tested first, so a department named in both settings prints its team name on every row.
    if (dept == alwaysDept)
        return teamName;
    if (dept == neverDept)
        return QString();
    // The team's first row.
    return m_row == 0 || rows->displayTextAt(m_row - 1, team) != teamName ? teamName : QString();
}
