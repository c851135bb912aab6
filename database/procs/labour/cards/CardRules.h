#pragma once

#include "database/Counter.h"
#include "platform/db/Engine.h"

#include <QString>
#include <QVector>
#include <optional>

namespace insa::db {
class Connection;
}

// The attendance cards (QG310MS) and their holders (QG310DT): numbering, the holder number, the
// derived lift use, the time slots and the writers of the registration and assignment screens.
// Writers run inside the caller's transaction.
namespace insa::labour::cards {

// The reader gives serial numbers of at most this many characters; cards store no more.
inline constexpr int kSerialLength = 10;

// The management number proposed for a new card: the greatest existing one read as a number,
// plus 1, with at least four digits ("0001" on an empty table).
QString nextAcceptNo(db::Connection &connection);
// The member number proposed for a new card: the greatest existing one plus 1, ten digits
// (9020140001 on an empty table).
QString nextMemberNo(db::Connection &connection);
// The member number of a card being registered, drawn from the counter (seeded from the card
// table's greatest number) inside the caller's transaction: concurrent registrations never share
// one. A number already on a card is skipped.
QString drawMemberNo(db::Connection &connection, const database::CounterUser &user);
bool acceptNoExists(db::Connection &connection, const QString &acceptNo);

// A new blank card: no serial number, no holder, in use, the fixed registration dates.
void insertCard(db::Connection &connection, const QString &acceptNo, const QString &memberNo, const QString &remark,
    const database::CounterUser &user);
// The serial number read for a card and its remark.
void updateCardNumber(db::Connection &connection, const QString &acceptNo, const QString &rfNumber,
    const QString &remark, const database::CounterUser &user);
// The card row only: its holder history stays.
void deleteCard(db::Connection &connection, const QString &acceptNo);

// The stored holder number of a typed one: 8 characters (an employee or labourer number) get
// "00", 10 stay; any other length (empty included) is refused.
std::optional<QString> holderNumber(const QString &typed);
// Two holder numbers name the same person when their first 8 characters agree (a number picked
// from the look-up has 8, a stored one 10).
bool sameHolder(const QString &a, const QString &b);

// Lift use of a card: 'Y' with any pass flag (patrol or ski school, day, late night, lift or
// snow-making) or a use window, else empty. Education counts through its window.
QString skiUseYn(
    const QString &skiYn, const QString &jooYn, const QString &hooYn, const QString &liftYn, const QString &fromTime);

// The daily use windows; the first entry is the empty choice.
struct TimeSlot
{
    QString caption;
    QString from;
    QString to;
};
const QVector<TimeSlot> &timeSlots();
// The slot whose start equals `fromTime`; 0 (the empty choice) for any other start.
int timeSlotOf(const QString &fromTime);
// The window of education.
inline constexpr const char *kEducationFrom = "0600";
inline constexpr const char *kEducationTo = "2359";

// What the assignment screen saves for a card.
struct CardAssignment
{
    QString acceptNo;
    QString rfNumber;
    QString memberNo;
    QString labNo; // as typed: 8 or 10 characters
    QString labName;
    QString workArea;
    QString workAreaName;
    QString accDeptCode;
    QString provDate;
    QString retuDate;
    QString bgnDate;
    QString endDate;
    QString useYn;
    QString skiYn;
    QString skiAllYn;
    QString jooYn;
    QString hooYn;
    QString liftYn;
    QString fromTime;
    QString toTime;
    QString workKind;
    QString workRem;
    QString cardStatus;
};

// Saves an assignment: the card row (with the converted holder number and the derived lift use),
// the holder history (a new row when the holder differs from `holderAtEdit`, else the current row
// updated), and the use flag of the card's lift-access row. Returns the derived lift use, or
// nothing, writing nothing, when the holder number is refused.
std::optional<QString> saveAssignment(db::Connection &connection, const CardAssignment &card,
    const QString &holderAtEdit, const database::CounterUser &user);

// The card list of the assignment screen: cards the lift-gate system knows (the current access
// row of a "9020" member number with the card's serial number), with holder, history, names and
// last passage (on PostgreSQL through the server, insa_card_last_pass, which tells the labour group
// the passages of those cards alone). With `byHolder` the condition :pLAB_NO (a LIKE pattern,
// escaped) is added.
QString assignmentListSql(bool byHolder, db::Engine engine);
// The holder history of :pRF_NUMBER, newest first.
QString historySql();

} // namespace insa::labour::cards
