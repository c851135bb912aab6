#pragma once

#include <QString>

class QWidget;
class TPopupBtn;
namespace insa::db {
class Connection;
}

// The people of the beauty salon: employees, labourers and contractor staff, as the canteen cards
// unite them, who had not gone before a day.
namespace insa::facilities {

// Sets up a person look-up ("사번", "이름", "주민번호" (its first six digits), "인사부서",
// "회계부서") over the people not gone on or before `goneAfter` ('YYYY-MM-DD'); a link-mode
// look-up finds the number or name containing the text of `link`.
void setUpSalonPeopleLookup(TPopupBtn *button, QWidget *link, const QString &goneAfter);

// The person may have a salon visit: one of the look-up's people.
bool isSalonPerson(db::Connection &connection, const QString &empNo, const QString &goneAfter);

// The last day of the people whose visits the salon no longer takes: the day before the first day
// of the people it keeps (information value 'F9', default 2008-11-01); those gone on or before it
// are neither looked up nor accepted for a visit.
QString salonPeopleGoneAfter(db::Connection &connection);

} // namespace insa::facilities
