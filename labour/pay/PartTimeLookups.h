#pragma once

#include <QString>

class TPopupBtn;
class QWidget;
namespace insa::widgets {
class Edit;
class Label;
} // namespace insa::widgets

// The search number of the part-time screens: the look-up of every part-timer (or those whose
// number or name contains the typed text) that fills the edit and the name label.
void SetPartTimerPopup(TPopupBtn *button, insa::widgets::Edit *edit, insa::widgets::Label *name);
// Leaving the search number: with text its look-up opens filtered by it, empty it clears the name.
void PartTimerSearchExit(TPopupBtn *button, insa::widgets::Edit *edit, insa::widgets::Label *name);

// The part-timer's masked resident number: the first six digits of the readable number and
// "-*******" (`readable` an expression of the readable digits).
QString PartResiNoMaskedSql(const QString &readable);
