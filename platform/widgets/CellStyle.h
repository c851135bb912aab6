#pragma once

#include <QColor>

namespace insa::widgets {

// Colours of one cell, filled by a grid's draw handler.
struct CellStyle
{
    QColor background;
    QColor foreground;
    bool bold = false;
};

} // namespace insa::widgets
