#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

class QLabel;

// The window region of a 1-bit mask: rows are read as whole 16-bit words (a width that is not a
// multiple of 16 is widened), most significant bit first; a 0 bit lies inside the window. A run
// of 0 bits still open at the end of its row is not part of the region.
QRegion RegionFromMask(const QImage &mask);
// The same over raw mask bits: `height` rows of `width` bits each (width a multiple of 16).
QRegion RegionFromMaskBits(const QByteArray &bits, int width, int height);

// The version as the splash shows it: four parts "%d.%d.%d.%d" (missing parts 0); empty for a
// text that is no version.
QString SplashVersionText(const QString &version);

// The splash window: a borderless picture with the application title and version. Its pictures
// come from the resource file "MainImg.rcc" in the program folder (":/MainImg/SPLASH.png" and
// the 1-bit ":/MainImg/SMASK.png"); without it the window has an empty region and stays unseen.
class TfrmZZC010 : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmZZC010(const QString &programDir, QWidget *parent = nullptr);
    ~TfrmZZC010() override;

    // True when the window has a shape to show.
    bool hasShape() const { return !m_region.isEmpty(); }

    QLabel *imgImage = nullptr;
    QLabel *lblProjectName = nullptr;
    QLabel *lblProjectNameShadow = nullptr;
    QLabel *lblVersion = nullptr;

private:
    QRegion m_region;
    QString m_resourceFile;
};
