#pragma once

#include <QRect>

class QWidget;

namespace insa::widgets {

// Where a window of its own that the clerk reads (a report viewer, a print preview) opens: most
// of the screen's available area (85 % of its width and height), centred on it, so that it neither
// sits small in the corner over the main window's menu nor runs off the screen.
QRect readableCentredGeometry(const QRect &available);

// Gives `window` that geometry on the screen of the window it opens from: its parent's window,
// else the active window, else the primary screen.
void placeReadableCentred(QWidget *window);

} // namespace insa::widgets
