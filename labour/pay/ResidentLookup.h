#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class TPopupBtn;

// The look-up of people among the labourers: one row per person of the labourer master (his
// engagements paired by resident number whatever the IV of their texts, labourers without a
// number left out), with the number 'NNNNNN-NNNNNNN' (masked for a reader without the right to
// it) and the greatest name; the linked edit's text narrows it to the numbers or names that
// contain it. `chosen` receives the number of the row picked (empty when it reads masked) and
// its name. The statement is the connected engine's: a form sets it up once connected
// (FormCreate), never while it is constructed.
void SetResidentPopup(
    TPopupBtn *button, QLineEdit *link, std::function<void(const QString &residentNo, const QString &name)> chosen);
