/*
 * Sets up the date picker with a calendar popup and today's date, and lets it take a date as text.
 */
#include "platform/widgets/Controls.h"

namespace insa::widgets {

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setDate(QDate::currentDate());
}

void DatePicker::setDateText(const QString &text)
{
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // Text that is no real date, such as "2024-02-30" or "", leaves the shown date unchanged.
    if (d.isValid())
        setDate(d);
}

} // namespace insa::widgets
