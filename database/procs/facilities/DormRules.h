#pragma once

#include <QString>

// The dorm rules that the room, assignment, fixture and status screens count alike, as SQL
// conditions over a table alias with the date bound as a named parameter (":pDATE" is passed as
// "pDATE"). Dates are 'YYYY-MM-DD' text, so they compare as text.
namespace insa::facilities {

// A stay (QI020MS) is present on D: moved in on or before D and not ended before D.
QString StayPresentSQL(const QString &alias, const QString &dateParam);

// A room (QI010MS) is in service on D: in service from its first day on, until its last day; a
// room without a last day is in service until the server's date (`todayParam`).
QString RoomInServiceSQL(const QString &alias, const QString &dateParam, const QString &todayParam);

// The villages (code group Q054): DETAIL, DETAIL_NAME in code order.
QString VillagesSQL();

// The name of an occupant kind ("1" 사원, "2" 노무, "3" 외부, "4" 용역) of a column, as a CASE.
QString StayKindNameSQL(const QString &column);

} // namespace insa::facilities
