/*
 * Lays out the self-introduction form once, in the constructor, as a page header band and a detail
 * band. Labels and frames are fixed, while fields name the columns to be read through the print
 * source, which works on a cloned cursor. No row is read by the layout code itself; positions are
 * computed downwards from a running offset, so changing one height shifts what follows.
 */
#include "labour/applicants/QGP031.h"

#include "labour/applicants/ApplicationPrintSource.h"
#include "platform/data/DataSet.h"

using insa::print::ReportBand;
using insa::print::ReportItem;

// The initialisers depend on the members' declaration order: m_rows comes first, so m_source
// receives the finished clone. With null rows there is no clone and the source is given a null
// pointer.
TfrmQGP031::TfrmQGP031(insa::data::DataSet *rows, QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQGP031"), parent)
    , m_rows(rows ? rows->cloneCursor() : nullptr)
    , m_source(std::make_unique<ApplicationPrintSource>(m_rows.get()))
{
    setWindowTitle(QStringLiteral("자기소개서"));
    qrpReport.setTitle(QStringLiteral("자기소개서"));
    qrpReport.setSource(m_source.get());
    qrbHeader->setVisible(false);
    const double width = qrpReport.contentWidth();

    ReportBand *page = qrpReport.addBand(ReportBand::PageHeader, QStringLiteral("qrbPageHeader"), 16);
    page->addLabel(QStringLiteral("qrlPageTitle"), QRectF(0, 0, width, 14), QStringLiteral("자 기 소 개 서"),
        ApplicationPrintFont(20, true), Qt::AlignCenter);

    // One application fills the page: the name, the five answers, the closing lines.
    ReportBand *detail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 244);
    detail->addLabel(QStringLiteral("qrlNameLabel"), QRectF(width - 70, 0, 20, 8), QStringLiteral("성명 :"),
        ApplicationPrintFont(11));
    detail->addField(QStringLiteral("qrdName"), QRectF(width - 50, 0, 50, 8), QStringLiteral("LAB_K_NAME"),
        ApplicationPrintFont(11, true));
    const struct
    {
        const char *label;
        const char *field;
    } boxes[] = {
        { "성장\n과정", "INTR_GRO_PRO" },
        { "성격의\n장단점", "INTR_CHA_SAW" },
        { "생활\n신조", "INTR_LIFE_STYLE" },
        { "특기\n사항", "INTR_SPEC_MEN" },
        { "지원\n동기\n및\n입사\n후\n포부", "INTR_APL_CAU" },
    };
    // Five boxes of 35 with gaps of 2 take y from 10 to 195. The closing lines then start at 199
    // and the last ends at 241, inside the band's 244; a taller or sixth box needs a new height
    // budget.
    const double boxHeight = 35;
    const QPen frame(Qt::black, 0.3);
    double y = 10;
    int n = 0;
    for (const auto &b : boxes) {
        ++n;
        detail->addShape(QStringLiteral("qrsBox%1").arg(n), QRectF(0, y, width, boxHeight), frame, Qt::NoBrush);
        detail->addShape(
            QStringLiteral("qrsSide%1").arg(n), QRectF(0, y, 22, boxHeight), frame, QBrush(QColor(235, 235, 235)));
        // The side captions hold Korean text and need UTF-8 decoding, whereas the column names are
        // plain ASCII. Their line breaks stack the words within the narrow 22-wide strip.
        detail
            ->addLabel(QStringLiteral("qrlSide%1").arg(n), QRectF(0, y, 22, boxHeight), QString::fromUtf8(b.label),
                ApplicationPrintFont(10, true), Qt::AlignCenter)
            ->setWordWrap(true);
        // The answer starts 3 right of the side strip and ends 3 before the frame, with 2 free
        // above and below.
        detail
            ->addField(QStringLiteral("qrd%1").arg(QLatin1String(b.field)),
                QRectF(25, y + 2, width - 28, boxHeight - 4), QLatin1String(b.field), ApplicationPrintFont(10),
                Qt::AlignLeft | Qt::AlignTop)
            ->setWordWrap(true);
        y += boxHeight + 2;
    }
    y += 4;
    detail->addLabel(QStringLiteral("qrlDeclaration"), QRectF(0, y, width, 8),
        QStringLiteral("본인은 상기사항에 허위 사실이 없음을 확인합니다."), ApplicationPrintFont(11), Qt::AlignCenter);
    detail->addField(QStringLiteral("qrdDate"), QRectF(0, y + 10, width, 8), QStringLiteral("WRI_YMD"),
        ApplicationPrintFont(11), Qt::AlignCenter);
    detail->addLabel(QStringLiteral("qrlApplicant"), QRectF(width - 90, y + 20, 22, 8), QStringLiteral("지원자:"),
        ApplicationPrintFont(11));
    detail->addField(QStringLiteral("qrdApplicant"), QRectF(width - 68, y + 20, 45, 8), QStringLiteral("LAB_K_NAME"),
        ApplicationPrintFont(11), Qt::AlignCenter);
    detail->addLabel(
        QStringLiteral("qrlSeal"), QRectF(width - 22, y + 20, 22, 8), QStringLiteral("(인)"), ApplicationPrintFont(11));
    detail->addLabel(QStringLiteral("qrlCompanyLine"), QRectF(0, y + 32, width, 10),
        QStringLiteral("(주)하린서하산리조트"), ApplicationPrintFont(14, true), Qt::AlignCenter);
}

// Defined here because the header only forward-declares ApplicationPrintSource, and unique_ptr
// needs the complete type to delete it.
TfrmQGP031::~TfrmQGP031() = default;
