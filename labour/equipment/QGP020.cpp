/*
 * Builds a printed sheet from fixed positions on a page 190 mm wide and fills it afterwards. The
 * constructor lays out the header, detail and summary bands with empty values; the setters then
 * write into items already placed. Labourer values are reached through m_labourerItems, which maps
 * a field name to the labels showing it. The item lines come from a dataset read through m_source,
 * and the attendance figures are looked up in the summary band by item name. The setters do not
 * depend on each other, but their values have to be in place before printing.
 */
#include "labour/equipment/QGP020.h"

#include "platform/data/DataSet.h"

#include <cmath>

using namespace insa;
using print::ReportBand;
using print::ReportItem;

namespace {

// 210 mm less the two 10 mm margins set in the constructor. The position tables below are written
// out to end at this value (126 + 22 + 42 = 190 in the header), so changing it alone would not
// move them.
constexpr double kWidth = 190.0; // A4 portrait between 10 mm margins
// Both the detail band and its cells take this height, so the frames of successive item lines meet
// without a gap.
constexpr double kItemHeight = 7.0;

// The captions are spaced out with blanks, which suits a fixed-pitch face; the TypeWriter hint
// steers the font matching to another such face where this one is not installed.
QFont sheetFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("굴림체"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QPen &thinPen()
{
    static const QPen pen(Qt::black, 0.3);
    return pen;
}

const QBrush &captionBrush()
{
    static const QBrush brush(QColor(235, 235, 235));
    return brush;
}

// A framed cell; a caption cell is shaded and carries its text centred.
void frame(ReportBand *band, const QString &name, const QRectF &rect, bool caption = false)
{
    // The suffix keeps the shape's name apart from the label of the same cell, so looking up the
    // plain name finds the text item and not its border.
    band->addShape(name + QStringLiteral("Frame"), rect, thinPen(), caption ? captionBrush() : QBrush(Qt::NoBrush));
}

// The border takes the whole rectangle and the text is inset by 0.5 at each side: a caption 24
// wide leaves 23 for its text. The label is returned, not the frame.
ReportItem *caption(ReportBand *band, const QString &name, const QRectF &rect, const QString &text, double points = 9)
{
    frame(band, name, rect, true);
    return band->addLabel(name, rect.adjusted(0.5, 0, -0.5, 0), text, sheetFont(points, true), Qt::AlignCenter);
}

// A caption of two lines ("입  사" over "일  자") in one cell.
void caption2(ReportBand *band, const QString &name, const QRectF &rect, const QString &upper, const QString &lower)
{
    // One border surrounds both lines. The upper text is aligned to the bottom of its half and the
    // lower to the top of its own, so they meet in the middle; a cell 10 high is split 5 and 5.
    frame(band, name, rect, true);
    const double half = rect.height() / 2;
    band->addLabel(name + u'1', QRectF(rect.x(), rect.y(), rect.width(), half), upper, sheetFont(8, true),
        Qt::AlignHCenter | Qt::AlignBottom);
    band->addLabel(name + u'2', QRectF(rect.x(), rect.y() + half, rect.width(), half), lower, sheetFont(8, true),
        Qt::AlignHCenter | Qt::AlignTop);
}

// A day count or an hour sum as read: whole numbers without decimals, halves with one.
QString figureText(double value)
{
    // 21.0 gives "21", 21.5 gives "21.5", and 7.28 is rounded to "7.3".
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 1);
}

// For figures that arrive as text. The empty case is tested first because an empty string converts
// to 0 and would print as a real zero.
QString figureText(const QString &value)
{
    return value.isEmpty() ? QString() : figureText(value.toDouble());
}

} // namespace

TfrmQGP020::TfrmQGP020(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQGP020"));
    setWindowTitle(QStringLiteral("퇴직정산서"));
    qrpDef.setOrientation(QPageLayout::Portrait);
    qrpDef.setPageSize(QPageSize(QPageSize::A4));
    qrpDef.setMargins(QMarginsF(10, 10, 10, 10));
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QGP020"));
    buildHeader();
    buildDetail();
    buildSummary();
    // The report is given the address of the member, so setItems only has to change the dataset
    // behind it and need not touch the report again.
    qrpDef.setSource(&m_source);
}

// Defined here, where DataSet.h is included, because the header only declares DataSet and the
// unique_ptr member needs the full type to delete it.
TfrmQGP020::~TfrmQGP020() = default;

// The label starts empty and is remembered under its field until setLabourer fills it. A
// multi-hash is needed since fields repeat: LAB_K_NAME stands in the header, in the confirmation
// line and on both signature lines, four labels under one key.
ReportItem *TfrmQGP020::labourerValue(
    ReportBand *band, const QString &name, const QRectF &rect, const QString &field, Qt::Alignment alignment)
{
    ReportItem *value = band->addLabel(name, rect.adjusted(1, 0, -1, 0), QString(), sheetFont(9), alignment);
    m_labourerItems.insert(field, value);
    return value;
}

void TfrmQGP020::buildHeader()
{
    // The column heads start at 88 and are 12 high, so they end exactly at the band's height of
    // 100 and the first item line joins them directly.
    qrbHeader = qrpDef.addBand(ReportBand::PageHeader, QStringLiteral("qrbHeader"), 100);
    ReportBand *b = qrbHeader;
    b->addLabel(QStringLiteral("qrlTitle"), QRectF(0, 6, 100, 14), QStringLiteral("퇴 직 정 산 서"),
        sheetFont(22, true), Qt::AlignCenter);

    // Two approval boxes: the applying department's and the personnel department's.
    const struct
    {
        const char *name;
        const char *side;
        double x;
    } boxes[] = { { "qrlAppr", "신청\n부서", 104 }, { "qrlHr", "인사\n부서", 148 } };
    // Each box is 8 + 17 + 17 = 42 wide: the first runs from 104 to 146, the second from 148 to
    // the right edge at 190.
    for (const auto &box : boxes) {
        const QString n = QLatin1String(box.name);
        frame(b, n + QStringLiteral("Side"), QRectF(box.x, 0, 8, 24), true);
        // Added without caption() because the text holds a line break and needs a smaller font and
        // word wrap to fit the 8 mm strip.
        ReportItem *side = b->addLabel(n + QStringLiteral("Side"), QRectF(box.x, 1, 8, 22), QString::fromUtf8(box.side),
            sheetFont(7.5, true), Qt::AlignCenter);
        side->setWordWrap(true);
        caption(b, n + QStringLiteral("Staff"), QRectF(box.x + 8, 0, 17, 6), QStringLiteral("담 당"));
        caption(b, n + QStringLiteral("Head"), QRectF(box.x + 25, 0, 17, 6), QStringLiteral("팀  장"));
        frame(b, n + QStringLiteral("StaffSign"), QRectF(box.x + 8, 6, 17, 18));
        frame(b, n + QStringLiteral("HeadSign"), QRectF(box.x + 25, 6, 17, 18));
    }

    b->addLabel(
        QStringLiteral("qrlPersonal"), QRectF(0, 28, 80, 6), QStringLiteral("1. 인적사항"), sheetFont(11, true));
    // Three caption-and-value pairs a row: captions 24, 20 and 22 mm wide, values 40, 42 and 42.
    const double cx[] = { 0, 64, 126 };
    // With cx the widths have to close up: 0 + 24 + 40 = 64, 64 + 20 + 42 = 126 and 126 + 22 + 42
    // = 190. Changing one width means moving the columns to its right.
    const double cw[] = { 24, 20, 22 };
    const double vw[] = { 40, 42, 42 };
    // Places caption, border and value of one column in one step. The item name and the field are
    // passed separately because they differ, as with "LabNo" and LAB_NO.
    const auto pair = [&](int column, double y, double h, const char *name, const QString &text, const char *field) {
        const QString n = QLatin1String(name);
        caption(b, QStringLiteral("qrl") + n, QRectF(cx[column], y, cw[column], h), text);
        frame(b, QStringLiteral("qrd") + n, QRectF(cx[column] + cw[column], y, vw[column], h));
        labourerValue(
            b, QStringLiteral("qrd") + n, QRectF(cx[column] + cw[column], y, vw[column], h), QLatin1String(field));
    };
    // Running top of the current row: 35, 43, 51, 61 and 69. The last row ends at 77, clear of the
    // next heading at 81.
    double y = 35;
    pair(0, y, 8, "LabNo", QStringLiteral("사 번"), "LAB_NO");
    pair(1, y, 8, "Name", QStringLiteral("성  명"), "LAB_K_NAME");
    pair(2, y, 8, "ContName", QStringLiteral("직    책"), "CONT_NAME");
    y += 8;
    pair(0, y, 8, "Resino", QStringLiteral("주민등록번호"), "RESINO");
    pair(1, y, 8, "AffName", QStringLiteral("소  속"), "AFF_NAME");
    pair(2, y, 8, "RetName", QStringLiteral("퇴 직 사 유"), "LAB_RET_NAME");
    y += 8;
    // This row is 10 high instead of 8 to hold the captions of two lines; its single-line cells
    // take the same height so that the borders line up.
    caption2(b, QStringLiteral("qrlBgnDate"), QRectF(cx[0], y, cw[0], 10), QStringLiteral("입  사"),
        QStringLiteral("일  자"));
    frame(b, QStringLiteral("qrdBgnDate"), QRectF(cx[0] + cw[0], y, vw[0], 10));
    labourerValue(b, QStringLiteral("qrdBgnDate"), QRectF(cx[0] + cw[0], y, vw[0], 10), QStringLiteral("LAB_BGN_DATE"));
    caption2(b, QStringLiteral("qrlEndDate"), QRectF(cx[1], y, cw[1], 10), QStringLiteral("퇴  사"),
        QStringLiteral("일  자"));
    frame(b, QStringLiteral("qrdEndDate"), QRectF(cx[1] + cw[1], y, vw[1], 10));
    labourerValue(b, QStringLiteral("qrdEndDate"), QRectF(cx[1] + cw[1], y, vw[1], 10), QStringLiteral("LAB_END_DATE"));
    // The dorm: village, building and room, each followed by its word.
    caption(b, QStringLiteral("qrlLodg"), QRectF(cx[2], y, cw[2], 10), QStringLiteral("숙    소"));
    // The cell runs from 148 to 190. Each value is right-aligned and labourerValue insets it by 1,
    // so its text ends where its word begins: the village box ends at 165, its text at 164, which
    // is dx + 16. The same holds for dx + 29 and dx + 39.
    const double dx = cx[2] + cw[2];
    frame(b, QStringLiteral("qrdLodg"), QRectF(dx, y, vw[2], 10));
    labourerValue(b, QStringLiteral("qrdTownName"), QRectF(dx, y, 17, 10), QStringLiteral("TOWN_NAME"),
        Qt::AlignRight | Qt::AlignVCenter);
    b->addLabel(QStringLiteral("qrlTown"), QRectF(dx + 16, y, 6, 10), QStringLiteral("마을"), sheetFont(8));
    labourerValue(b, QStringLiteral("qrdBldNo"), QRectF(dx + 21, y, 9, 10), QStringLiteral("LODG_BLD_NO"),
        Qt::AlignRight | Qt::AlignVCenter);
    b->addLabel(QStringLiteral("qrlBld"), QRectF(dx + 29, y, 3, 10), QStringLiteral("동"), sheetFont(8));
    labourerValue(b, QStringLiteral("qrdRoomNo"), QRectF(dx + 31, y, 9, 10), QStringLiteral("LODG_ROOM_NO"),
        Qt::AlignRight | Qt::AlignVCenter);
    b->addLabel(QStringLiteral("qrlRoom"), QRectF(dx + 39, y, 3, 10), QStringLiteral("호"), sheetFont(8));
    y += 10;
    caption(b, QStringLiteral("qrlAddr"), QRectF(0, y, cw[0], 8), QStringLiteral("주  소"));
    frame(b, QStringLiteral("qrdAddr"), QRectF(cw[0], y, kWidth - cw[0], 8));
    // The address takes the rest of the row, 190 - 24 = 166.
    labourerValue(b, QStringLiteral("qrdAddr"), QRectF(cw[0], y, kWidth - cw[0], 8), QStringLiteral("LAB_ADDR"));
    y += 8;
    pair(0, y, 8, "Tel", QStringLiteral("자  택"), "LAB_TEL");
    pair(1, y, 8, "Mobi", QStringLiteral("휴대폰"), "LAB_MOBI");
    pair(2, y, 8, "Email", QStringLiteral("E-Mail"), "LAB_EMAIL");

    b->addLabel(QStringLiteral("qrlReturns"), QRectF(0, 81, 80, 6), QStringLiteral("2. 반 납 품"), sheetFont(11, true));
    // The column heads: single heads over both lines, the three groups over their sub-columns.
    y = 88;
    // These heads are 12 high to cover both lines. Each starts where the one before ends (0, 12,
    // 36, 58, 74) and the last ends at 92, where the first group begins.
    const struct
    {
        const char *name, *text;
        double x, w;
    } singles[] = { { "qrlKind", "구분", 0, 12 }, { "qrlProv", "장비", 12, 24 }, { "qrlDept", "관 할 부 서", 36, 22 },
        { "qrlPric", "단  가", 58, 16 }, { "qrlTotal", "총 금 액", 74, 18 } };
    for (const auto &s : singles)
        caption(b, QLatin1String(s.name), QRectF(s.x, y, s.w, 12), QString::fromUtf8(s.text));
    caption(b, QStringLiteral("qrlGiven"), QRectF(92, y, 39, 6), QStringLiteral("지    급"));
    caption(b, QStringLiteral("qrlReturned"), QRectF(131, y, 39, 6), QStringLiteral("반    납"));
    caption(b, QStringLiteral("qrlNotReturned"), QRectF(170, y, 20, 6), QStringLiteral("미반납"));
    // The sub-columns fill their groups: 19 + 10 + 10 = 39 twice, then 10 + 10 = 20. Positions and
    // widths repeat those of the columns in buildDetail, and both tables have to change together
    // or the heads no longer stand over their values.
    const struct
    {
        const char *name, *text;
        double x, w;
    } subs[] = { { "qrlGivenDate", "일자", 92, 19 }, { "qrlGivenCnt", "수량", 111, 10 },
        { "qrlGivenCheck", "확인", 121, 10 }, { "qrlRetuDate", "일자", 131, 19 }, { "qrlRetuCnt", "수량", 150, 10 },
        { "qrlRetuCheck", "확인", 160, 10 }, { "qrlNotCnt", "수량", 170, 10 }, { "qrlNotCheck", "확인", 180, 10 } };
    for (const auto &s : subs)
        caption(b, QLatin1String(s.name), QRectF(s.x, y + 6, s.w, 6), QString::fromUtf8(s.text), 8);
}

void TfrmQGP020::buildDetail()
{
    qrbDetail = qrpDef.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), kItemHeight);
    const struct
    {
        const char *name, *field;
        double x, w;
        bool number;
    } columns[] = { { "qrdKind", "", 0, 12, false }, { "qrdProvName", "PROV_NAME", 12, 24, false },
        { "qrdProvDept", "PROV_DEPT", 36, 22, false }, { "qrdProvPric", "PROV_PRIC", 58, 16, true },
        { "qrdTotPrice", "TOT_PRICE", 74, 18, true }, { "qrdProvDate", "PROV_DATE", 92, 19, false },
        { "qrdProvCnt", "PROV_CNT", 111, 10, true }, { "qrdGivenCheck", "", 121, 10, false },
        { "qrdRetuDate", "RETU_DATE", 131, 19, false }, { "qrdRetuCnt", "RETU_CNT", 150, 10, true },
        { "qrdRetuCheck", "", 160, 10, false }, { "qrdNotCnt", "NOT_CNT", 170, 10, true },
        { "qrdNotCheck", "", 180, 10, false } };
    for (const auto &c : columns) {
        const QRectF rect(c.x, 0, c.w, kItemHeight);
        frame(qrbDetail, QLatin1String(c.name), rect);
        // A column without a field, such as the kind and the check cells, gets its border only and
        // stays blank on paper.
        if (!*c.field)
            continue;
        ReportItem *field = qrbDetail->addField(QLatin1String(c.name), rect.adjusted(1, 0, -1, 0),
            QLatin1String(c.field), sheetFont(8), c.number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        // Groups thousands and drops decimals, so 12500 prints as 12,500.
        if (c.number)
            field->setFormat(QStringLiteral("#,##0"));
    }
}

void TfrmQGP020::buildSummary()
{
    // Header and summary take 100 + 150 = 250 of the 277 mm between the margins. That leaves 27
    // mm, room for three item lines of 7 mm, on a page that carries everything.
    qrbSummary = qrpDef.addBand(ReportBand::Summary, QStringLiteral("qrbSummary"), 150);
    ReportBand *b = qrbSummary;
    const QFont text = sheetFont(9.5);
    const QFont small = sheetFont(8.5);
    b->addLabel(QStringLiteral("qrlConfirm1"), QRectF(0, 5, kWidth, 6),
        QStringLiteral("상기 명 본인은 회사를 퇴사함에 있어 위와 같이 회사 지급품 일체를 반납하였으며 퇴직정산"), text);
    b->addLabel(QStringLiteral("qrlConfirm2"), QRectF(0, 11, kWidth, 6), QStringLiteral("내용을 확인합니다."), text);
    // Who confirms: department, contract kind, name and leaving date.
    const struct
    {
        const char *label, *text, *value, *field;
        double x, lw, vw;
    } who[] = { { "qrlConfAff", "소  속", "qrdConfAff", "AFF_NAME", 0, 14, 38 },
        { "qrlConfCont", "직    책", "qrdConfCont", "CONT_NAME", 52, 16, 24 },
        { "qrlConfName", "성  명", "qrdConfName", "LAB_K_NAME", 92, 14, 30 },
        { "qrlConfEnd", "퇴사일자", "qrdConfEnd", "LAB_END_DATE", 136, 18, 36 } };
    // Label and value widths chain across the line: 0 + 14 + 38 = 52, 52 + 16 + 24 = 92, 92 + 14 +
    // 30 = 136 and 136 + 18 + 36 = 190.
    for (const auto &w : who) {
        b->addLabel(QLatin1String(w.label), QRectF(w.x, 19, w.lw, 6), QString::fromUtf8(w.text), sheetFont(9, true));
        labourerValue(b, QLatin1String(w.value), QRectF(w.x + w.lw, 19, w.vw, 6), QLatin1String(w.field));
    }
    b->addLabel(QStringLiteral("qrlNotice1"), QRectF(0, 28, kWidth, 5),
        QStringLiteral("※ 본 신청서 확인이 완료되지 않을시 퇴직처리가 지연될 수 있으며, 지급된 품목에 대한 "), small);
    b->addLabel(QStringLiteral("qrlNotice2"), QRectF(0, 33, kWidth, 5),
        QStringLiteral("손, 망실 발생시 해당품목에 대하여 급여공제를 할 수 있습니다."), small);
    b->addLabel(QStringLiteral("qrlWriter"), QRectF(86, 41, 16, 6), QStringLiteral("작성자 "), text);
    b->addLabel(QStringLiteral("qrlWriterPos"), QRectF(102, 41, 10, 6), QStringLiteral("직위"), text);
    // A rectangle of almost no height serves as the writing line, set just above the bottom of the
    // labels, which end at 47.
    b->addShape(QStringLiteral("qrsWriterPos"), QRectF(112, 46.5, 26, 0.01), thinPen(), Qt::NoBrush);
    b->addLabel(QStringLiteral("qrlWriterName"), QRectF(140, 41, 10, 6), QStringLiteral("성명"), text);
    b->addShape(QStringLiteral("qrsWriterName"), QRectF(150, 46.5, 30, 0.01), thinPen(), Qt::NoBrush);
    b->addLabel(QStringLiteral("qrlWriterSeal"), QRectF(180, 41, 10, 6), QStringLiteral("(인)"), text);

    b->addLabel(QStringLiteral("qrlAttendance"), QRectF(0, 52, 120, 6), QStringLiteral("3. 근태 확인(부서담당자)"),
        sheetFont(11, true));
    const double y = 59;
    const struct
    {
        const char *name, *text;
        double x, w;
    } heads[] = { { "qrlWorkCnt", "근무일수", 40, 25 }, { "qrlHoliCnt", "휴무일수", 65, 25 },
        { "qrlDayEOt", "연장시간", 90, 25 }, { "qrlDayNOt", "심야시간", 115, 25 },
        { "qrlChecker", "확인자(서명)", 140, 28 }, { "qrlRemark", "비   고", 168, 22 } };
    // The caption is 16 high to match the 7 of the heads plus the 9 of the value cells beside it.
    caption(b, QStringLiteral("qrlPayMonth"), QRectF(0, y, 40, 16), QStringLiteral("퇴직시점   급여  월"));
    for (const auto &h : heads) {
        caption(b, QLatin1String(h.name), QRectF(h.x, y, h.w, 7), QString::fromUtf8(h.text));
        frame(b, QLatin1String(h.name) + QStringLiteral("Value"), QRectF(h.x, y + 7, h.w, 9));
    }
    // The figures with their units; the units stay when a figure is empty.
    const struct
    {
        const char *name, *unit;
        double x;
    } figures[] = { { "qrdWorkCnt", "일", 40 }, { "qrdHoliCnt", "일", 65 }, { "qrdDayEOt", "시간", 90 },
        { "qrdDayNOt", "시간", 115 } };
    // The figure takes f.x + 1 to f.x + 15 and its unit f.x + 16 to f.x + 24, inside a cell 25
    // wide. The names without suffix are the ones setFigures looks up.
    for (const auto &f : figures) {
        b->addLabel(QLatin1String(f.name), QRectF(f.x + 1, y + 7, 14, 9), QString(), sheetFont(9.5),
            Qt::AlignRight | Qt::AlignVCenter);
        b->addLabel(QLatin1String(f.name) + QStringLiteral("Unit"), QRectF(f.x + 16, y + 7, 8, 9),
            QString::fromUtf8(f.unit), sheetFont(9));
    }

    const char *consent[]
        = { "※ 상기 본인은 퇴직월 급여, 퇴직금 및 기타금품에 대해 근로기준법 제36조(금품청산)의  기한",
              "(퇴직후 14일이내)을 지나 아래의 기한까지 지급을 연장하는 것에 동의합니다.",
              "1. 퇴직금 및 기타금품, 퇴직월의 16일 이후 근무에 대한 급여: 퇴직일 기준 익월 급여 지급일",
              "2. 퇴직월의 15일 이전 근무에 대한 급여 : 퇴직 당월 급여 지급일" };
    // The first two lines form one sentence and start at the left edge; the numbered two are
    // indented by 4. The tops are 81, 87, 93 and 99, and the bound of 4 has to match the length of
    // consent.
    for (int i = 0; i < 4; ++i)
        b->addLabel(QStringLiteral("qrlConsent%1").arg(i + 1), QRectF(i < 2 ? 0 : 4, 81 + i * 6, kWidth, 6),
            QString::fromUtf8(consent[i]), small);
    // Two signature lines with the labourer's name: one under the confirmation, one under the consent.
    for (int i = 0; i < 2; ++i) {
        // The lines stand at 110 and 122. Both name labels are registered under LAB_K_NAME, so
        // setLabourer fills them along with the header.
        const double sy = 110 + i * 12;
        const QString n = QString::number(i + 1);
        b->addLabel(QStringLiteral("qrlSignName") + n, QRectF(120, sy, 12, 7), QStringLiteral("성명"), text);
        labourerValue(b, QStringLiteral("qrdSignName") + n, QRectF(132, sy, 46, 7), QStringLiteral("LAB_K_NAME"),
            Qt::AlignCenter);
        b->addShape(QStringLiteral("qrsSignName") + n, QRectF(132, sy + 6.5, 46, 0.01), thinPen(), Qt::NoBrush);
        b->addLabel(QStringLiteral("qrlSignSeal") + n, QRectF(180, sy, 10, 7), QStringLiteral("(인)"), text);
    }
}

// Asks for a value once per label, not once per field, so the callback is called repeatedly for a
// repeated field and has to give the same answer each time. Calling this again overwrites the
// earlier labourer completely.
void TfrmQGP020::setLabourer(const std::function<QString(const QString &field)> &value)
{
    for (auto it = m_labourerItems.begin(); it != m_labourerItems.end(); ++it)
        it.value()->setText(value(it.key()));
}

void TfrmQGP020::setItems(std::unique_ptr<data::DataSet> items)
{
    // The form takes ownership. The assignment frees the former dataset, and m_source still holds
    // its address until the next line, so the two statements belong together.
    m_items = std::move(items);
    m_source.setDataSet(m_items.get());
}

// The names have to match those in the figures table of buildSummary, as the items found are used
// without a test.
void TfrmQGP020::setFigures(const labour::SettlementFigures &figures)
{
    qrbSummary->item(QStringLiteral("qrdWorkCnt"))->setText(figureText(figures.workCnt));
    qrbSummary->item(QStringLiteral("qrdHoliCnt"))->setText(figureText(figures.holiCnt));
    qrbSummary->item(QStringLiteral("qrdDayEOt"))->setText(figureText(figures.dayEOt));
    qrbSummary->item(QStringLiteral("qrdDayNOt"))->setText(figureText(figures.dayNOt));
}
