/*
 * Builds the splash window: a picture cut to the shape of a mask, with the title and version laid
 * over it. The constructor does the whole job in one pass, from loading the pictures to centring
 * the window. The mask goes through RegionFromMask, which repacks it into padded rows, and then
 * RegionFromMaskBits, which turns those rows into rectangles. The resulting region is kept,
 * because hasShape() answers from it.
 */
#include "framework/shell/TfrmZZC010.h"

#include "framework/lib/CommonUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QVersionNumber>

QRegion RegionFromMaskBits(const QByteArray &bits, int width, int height)
{
    QRegion region;
    const int rowBytes = width / 8;
    // A buffer too short for `height` rows of width / 8 bytes, or a size of zero or less, gives an
    // empty region instead of a read past the end.
    if (width <= 0 || height <= 0 || bits.size() < qsizetype(rowBytes) * height)
        return region;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(bits.constData()) + qsizetype(y) * rowBytes;
        int x0 = -1;
        for (int x = 0; x < width; ++x) {
            // A row of 0xC3 0xFF (width 16) has 0 bits at x = 2 to 5: the run opens at 2, closes
            // at 6 and adds a rectangle 4 wide at x = 2.
            const bool set = row[x >> 3] & (0x80 >> (x & 7));
            if (!set && x0 < 0)
                x0 = x;
            else if (set && x0 >= 0) {
                region += QRect(x0, y, x - x0, 1);
                x0 = -1;
            }
        }
    }
    return region;
}

QRegion RegionFromMask(const QImage &mask)
{
    if (mask.isNull())
        return {};
    const QImage mono = mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // 537 pixels become 544. The bits added on the right stay 0, so they belong to a run that is
    // open at the end of the row and do not reach the region.
    const int width = (mono.width() + 15) / 16 * 16;
    const int height = mono.height();
    // Pixel 0 of the mono colour table may be either colour: a 0 bit here is a dark pixel.
    const bool darkIsZero = qGray(mono.color(0)) < qGray(mono.color(1));
    QByteArray bits(qsizetype(width / 8) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uchar *line = mono.constScanLine(y);
        for (int x = 0; x < mono.width(); ++x) {
            const bool bit = (line[x >> 3] >> (7 - (x & 7))) & 1;
            const bool dark = darkIsZero ? !bit : bit;
            if (!dark)
                bits[qsizetype(y) * (width / 8) + (x >> 3)] |= char(0x80 >> (x & 7));
        }
    }
    return RegionFromMaskBits(bits, width, height);
}

TfrmZZC010::TfrmZZC010(const QString &programDir, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmZZC010"));
    resize(537, 284);
    imgImage = new QLabel(this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setGeometry(rect());
    imgImage->setScaledContents(true);

    QImage mask;
    m_resourceFile = QDir(programDir).filePath(QStringLiteral("MainImg.rcc"));
    if (QFileInfo::exists(m_resourceFile) && QResource::registerResource(m_resourceFile)) {
        imgImage->setPixmap(QPixmap(QStringLiteral(":/MainImg/SPLASH.png")));
        mask = QImage(QStringLiteral(":/MainImg/SMASK.png"));
        // The pixmap and the image hold their own decoded pixels, so the file can be released at
        // once. Without the file the mask stays null and the region empty.
        QResource::unregisterResource(m_resourceFile);
    }
    m_region = RegionFromMask(mask);
    if (!m_region.isEmpty())
        setMask(m_region);

    QFont font(QStringLiteral("바탕"));
    font.setPixelSize(20);
    auto title = [&](const char *name, const QColor &color, int dx) {
        auto *label = new QLabel(ApplicationTitle(), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(color.name()));
        label->setGeometry(20 + dx, 180 + dx, 497, 24);
        return label;
    };
    // The shadow is created first, so the yellow title, a later sibling one pixel up and to the
    // left, is drawn over it.
    lblProjectNameShadow = title("lblProjectNameShadow", QColor(128, 128, 0), 1);
    lblProjectName = title("lblProjectName", QColor(Qt::yellow), 0);
    lblVersion = new QLabel(SplashVersionText(QCoreApplication::applicationVersion()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent"));
    lblVersion->setGeometry(20, 208, 497, 20);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmZZC010::~TfrmZZC010() = default;

QString SplashVersionText(const QString &version)
{
    qsizetype end = 0;
    const QVersionNumber number = QVersionNumber::fromString(version, &end);
    if (number.isNull() || end != version.size())
        return {};
    return QStringLiteral("%1.%2.%3.%4")
        .arg(number.majorVersion())
        .arg(number.minorVersion())
        .arg(number.microVersion())
        .arg(number.segmentAt(3));
}
