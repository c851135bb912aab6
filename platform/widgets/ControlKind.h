#pragma once

#include <QColor>

class QWidget;

namespace insa::widgets {

// The kinds of controls that the forms treat differently (colours, key handling, clearing).
enum class ControlKind {
    Other,
    Edit, // single-line edit
    MaskEdit,
    Memo,
    CheckBox,
    RadioButton,
    DatePicker,
    DBEdit,
    DBComboBox,
    DBMemo,
    DBCheckBox,
    ComboBox,
    MemGrid,
    Grid,
    TreeView,
    Panel,
    GroupBox,
    PageControl,
    TabSheet,
    ScrollBox, // a scroll area marked as a container (markScrollBox), and its viewport
};

// The most specific kind of a control (data-aware kinds before the plain ones they extend).
ControlKind controlKind(const QWidget *widget);
// Panels, group boxes (also radio groups), page controls and their tab sheets, scroll boxes.
bool isContainerKind(ControlKind kind);
// Marks a scroll area (and its viewport) as a container whose controls the forms treat as their
// own, as if the scrolled panel sat in the area's place.
void markScrollBox(QWidget *scrollArea);
// The read-only state of edits, memos, data-aware controls and pickers; false for others.
bool isControlReadOnly(const QWidget *widget);

// Background colour of a control: the base colour of edits, combo boxes, memos and pickers, the
// window colour (filled) of check boxes and others.
void setControlColor(QWidget *widget, const QColor &color);
QColor controlColor(const QWidget *widget);

// The colours of the standard form's control handling.
namespace colors {
inline QColor highlight()
{
    return QColor(255, 255, 0);
}
inline QColor readOnlyFocused()
{
    return QColor(128, 128, 128);
}
inline QColor window()
{
    return QColor(255, 255, 255);
}
QColor buttonFace();
QColor infoBackground();
} // namespace colors

} // namespace insa::widgets
