/*
 * Draws two copies of one pass on a page and supplies their rows when the report is about to
 * print. The constructor builds an upper and a lower band through addPass, which ties the variable
 * texts to columns such as TITLE and ISSU_NO. qrpDefBeforePrint turns cdsDef, TeamName and EmpName
 * into a table with those columns, plus POS, which picks the band for each row. The caller
 * therefore has to fill these members before printing starts.
 */
#include "facilities/tickets/QIP080.h"

#include "framework/lib/CompanyIdentity.h"
#include "platform/data/DataSet.h"

using namespace insa;
using print::ReportBand;
using print::ReportItem;

namespace {

// The height of one pass: half the paper between the margins.
constexpr double kPassHeight = 95.0;
// A4 landscape is 297 by 210; margins of 10 on every side leave 277 by 190, which this width and
// two passes of 95 fill exactly. Other margins or paper need both constants changed.
constexpr double kWidth = 277.0;

QFont passFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("굴림체"));
    // Where the family is not installed, the hint makes Qt look for a fixed-pitch substitute.
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

TfrmQIP080::TfrmQIP080(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQIP080"));
    setWindowTitle(QStringLiteral("직원가족 시설이용권 출력"));
    qrpDef.setOrientation(QPageLayout::Landscape);
    qrpDef.setPageSize(QPageSize(QPageSize::A4));
    qrpDef.setMargins(QMarginsF(10, 10, 10, 10));
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QIP080"));
    // Passes come in pairs: the upper band prints the odd ones, the lower band the even ones;
    // two bands fill a page.
    qrbUpper = qrpDef.addBand(ReportBand::Detail, QStringLiteral("qrbUpper"), kPassHeight);
    qrbUpper->setPrintWhen(QStringLiteral("POS"), { QStringLiteral("U") });
    qrbLower = qrpDef.addBand(ReportBand::Detail, QStringLiteral("qrbLower"), kPassHeight);
    qrbLower->setPrintWhen(QStringLiteral("POS"), { QStringLiteral("L") });
    addPass(qrbUpper, QStringLiteral("U"), true);
    addPass(qrbLower, QStringLiteral("L"), false);
    // addPass has already run with an empty Picture, so the logo reaches the bands only through
    // qrpDefBeforePrint. A caller may replace Picture up to that point.
    Picture = CompanyIdentity::installed().logo;
    qrpDef.beforePrint = [this] { qrpDefBeforePrint(); };
}

// Defined here, where DataSet is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TfrmQIP080::~TfrmQIP080() = default;

void TfrmQIP080::addPass(ReportBand *band, const QString &prefix, bool cutLine)
{
    // The prefix keeps the item names of the two bands apart, as in "qrUiPicture" and
    // "qrLiPicture". qrpDefBeforePrint rebuilds the picture's name the same way, so both places
    // must change together.
    auto name = [&](const char *n) { return QStringLiteral("qr") + prefix + QLatin1String(n); };
    const QPen outer(Qt::black, 0.8);
    const QPen inner(Qt::black, 0.3);
    band->addShape(name("sFrameOuter"), QRectF(2, 2, kWidth - 4, kPassHeight - 9), outer, Qt::NoBrush);
    band->addShape(name("sFrameInner"), QRectF(3.5, 3.5, kWidth - 7, kPassHeight - 12), inner, Qt::NoBrush);
    if (cutLine) {
        QPen dashed(Qt::black, 0.3);
        dashed.setStyle(Qt::DashLine);
        // The line lies at 92.5, midway between this frame's lower edge at 88 and the next frame's
        // upper edge at 97.
        band->addShape(name("sCut"), QRectF(0, kPassHeight - 2.5, kWidth, 0.01), dashed, Qt::NoBrush);
    }
    band->addField(
        name("dTitle"), QRectF(10, 8, 200, 13), QStringLiteral("TITLE"), passFont(20, true), Qt::AlignCenter);
    band->addLabel(name("lLimit"), QRectF(10, 21, 200, 7), QStringLiteral("(5인 한도)"), passFont(11), Qt::AlignCenter);
    band->addPicture(name("iPicture"), QRectF(225, 8, 42, 20), Picture);

    const QFont head = passFont(11, true);
    const QFont text = passFont(10);
    band->addLabel(name("lUser"), QRectF(10, 31, 60, 6), QStringLiteral("■ 이 용 자"), head);
    band->addLabel(name("lTeam"), QRectF(16, 37, 18, 6), QStringLiteral("팀 명 :"), text);
    band->addField(name("dTeam"), QRectF(34, 37, 90, 6), QStringLiteral("TEAM_NAME"), text);
    band->addLabel(name("lName"), QRectF(126, 37, 18, 6), QStringLiteral("성 명 :"), text);
    band->addField(name("dName"), QRectF(144, 37, 60, 6), QStringLiteral("EMP_NAME"), text);

    band->addLabel(name("lFacility"), QRectF(10, 45, 60, 6), QStringLiteral("■ 이용시설"), head);
    band->addLabel(
        name("lHotel"), QRectF(16, 51, 120, 6), QStringLiteral("1. 가족호텔 :          동          호"), text);
    band->addLabel(name("lCasta"), QRectF(16, 57, 120, 6), QStringLiteral("2. 케스타호텔 :          호"), text);
    band->addLabel(name("lSports"), QRectF(16, 63, 120, 6), QStringLiteral("3. 스포츠시설(3개 선택 이용)"), text);
    static const char *const kChoices[]
        = { "① 곤도라", "② 물썰매", "③ 후름라이드", "④ 바이킹", "⑤ 회전목마", "⑥ 미니골프" };
    band->addLabel(name("lCheck"), QRectF(16, 69, 22, 5), QStringLiteral("확인"), text, Qt::AlignCenter);
    for (int i = 0; i < 6; ++i) {
        // Six columns of 27 run from 40 to 202 and so end before the notes, which start at 208.
        const double x = 40 + i * 27;
        band->addLabel(name("lChoice") + QString::number(i + 1), QRectF(x, 69, 27, 5), QString::fromUtf8(kChoices[i]),
            text, Qt::AlignCenter);
        band->addLabel(name("lBox") + QString::number(i + 1), QRectF(x, 74, 27, 6), QStringLiteral("□"), passFont(12),
            Qt::AlignCenter);
    }

    band->addLabel(name("lNotes"), QRectF(208, 31, 60, 6), QStringLiteral("■ 주의사항"), head);
    static const char *const kNotes[]
        = { "① 이용시 해당부서에서 확인란(□)에 체크해 주십시오.", "② 스포츠시설(①∼⑥)중 3개를 선택하실 수 있습니다.",
              "③ 본 이용권은 5인 한도 무료로 이용하실 수 있습니다.", "④ 이용후 웰컴센터에 반납하여 주시기 바랍니다." };
    for (int i = 0; i < 4; ++i) {
        ReportItem *note = band->addLabel(name("lNote") + QString::number(i + 1), QRectF(208, 38 + i * 10, 62, 10),
            QString::fromUtf8(kNotes[i]), passFont(8));
        note->setWordWrap(true);
    }
    band->addLabel(name("lNo"), QRectF(208, 78, 14, 6), QStringLiteral("NO :"), head);
    band->addField(name("dIssuNo"), QRectF(222, 78, 45, 6), QStringLiteral("ISSU_NO"), head);
}

void TfrmQIP080::qrpDefBeforePrint()
{
    for (ReportBand *band : { qrbUpper, qrbLower })
        if (ReportItem *picture
            = band->item(QStringLiteral("qr") + (band == qrbUpper ? u'U' : u'L') + QStringLiteral("iPicture")))
            picture->setPicture(Picture);
    QList<QStringList> rows;
    if (cdsDef && cdsDef->isActive()) {
        const int at = cdsDef->fieldByName(QStringLiteral("ISSU_NO")).index();
        for (int r = 0; r < cdsDef->recordCount(); ++r) {
            const QString no = cdsDef->textAt(r, at);
            // Rows 0, 2, 4 go to the upper band and 1, 3, 5 to the lower. The title takes the year
            // from the first four characters of the number: "20240017" gives "2024년 ...".
            rows << QStringList { r % 2 == 0 ? QStringLiteral("U") : QStringLiteral("L"), no,
                no.left(4) + QStringLiteral("년 직원가족 시설 자유이용권"), TeamName, EmpName };
        }
    }
    m_passes = std::make_unique<print::TableSource>(
        QStringList { QStringLiteral("POS"), QStringLiteral("ISSU_NO"), QStringLiteral("TITLE"),
            QStringLiteral("TEAM_NAME"), QStringLiteral("EMP_NAME") },
        rows);
    // The report gets a plain pointer while m_passes keeps the table, so the source must be set
    // anew after each rebuild. Without an open cdsDef the table has its columns but no rows.
    qrpDef.setSource(m_passes.get());
}
