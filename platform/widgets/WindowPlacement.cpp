/*
 * Computes an 85 % rectangle centred in a screen's available area and applies it to a window.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace insa::widgets {

QRect readableCentredGeometry(const QRect &available)
{
    // Multiplying before the integer division keeps the precision: 1920 x 1040 gives 1632 x 884.
    QRect placed(QPoint(), QSize(available.width() * 85 / 100, available.height() * 85 / 100));
    placed.moveCenter(available.center());
    return placed;
}

void placeReadableCentred(QWidget *window)
{
    if (!window)
        return;
    const QWidget *from = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    // If the active window is `window` itself, the primary screen is used.
    QScreen *screen = from && from != window ? from->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(readableCentredGeometry(screen->availableGeometry()));
}

} // namespace insa::widgets
