#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class TPopupBtn;

// The look-up of people among the labourers: the labourer master grouped by stored resident
// number, each with the greatest name and the readable number 'NNNNNN-NNNNNNN'; the linked edit's
// text narrows it to the numbers or names that contain it. `chosen` receives the readable number
// and the name of the row picked.
void SetResidentPopup(
    TPopupBtn *button, QLineEdit *link, std::function<void(const QString &residentNo, const QString &name)> chosen);
