#pragma once

class QWidget;

namespace insa::forms {

// Focus moves of the forms, over the form's tab order (the focus chain), wrapping around and
// staying inside `form`. Only controls that are visible, enabled and tab stops take the focus.
bool canTakeFocus(const QWidget *widget);
// The next (or previous) control after `from`; nullptr when there is none.
QWidget *nextControl(QWidget *form, QWidget *from, bool forward);
// Gives the focus to the first control inside `container` (as focusing a panel and pressing Tab).
bool focusFirstIn(QWidget *container);
// Moves `widget` behind the last other control of `container` in the tab order (the search
// button stands right of the conditions that screens add to the search panel).
void placeLastInTabOrder(QWidget *container, QWidget *widget);

} // namespace insa::forms
