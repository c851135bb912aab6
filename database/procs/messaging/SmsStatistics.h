#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// The price of one delivered message in won unless information value M3 gives another.
inline constexpr int kSmsPriceDefault = 17;

// The period choices of the statistics screen.
enum class SmsPeriod { Today, OneMonth, ThreeMonths, SixMonths, Between };

// A search window over TR_SENDDATE, both bounds included: 'YYYY-MM-DD 00:00:00' texts.
struct SmsWindow
{
    QString from, to;
};

// The window of a period choice: today to tomorrow, the from-date to the day after the to-date,
// or 30, 90 or 180 days before today to tomorrow. `today` is the server's date.
SmsWindow smsWindow(SmsPeriod period, const QDate &today, const QDate &from = {}, const QDate &to = {});

// The text of a gateway result code; empty for a code outside the table.
QString smsResultText(const QString &code);

// A part of the organisation chart in force.
struct SmsPart
{
    QString code, name;
};

// The parts (department type 3) of the chart in force at `today` ('YYYY-MM-DD'), by code; with
// `teams` the teams (type 2) too, which hold the staff of a chart without parts.
QList<SmsPart> currentParts(db::Connection &main, const QString &today, bool teams = false);
// The code of the part of that name in the chart in force; empty when there is none.
QString partCode(db::Connection &main, const QString &name, const QString &today);
// The serving employees of the part (not left, department valid at `today`, a duty of Q008).
QStringList partEmployees(db::Connection &main, const QString &code, const QString &today);
// The user name of ZA010MS, blanks trimmed; empty when there is none.
QString userName(db::Connection &main, const QString &empNo);

// What one search counts. The list of "수신 완료" of the all-staff counters takes states 2 and 6.
struct SmsCounts
{
    qint64 waiting = 0; // state 0, "대기중"
    qint64 sent = 0; // state 1, "수신 대기"
    qint64 done = 0; // "수신 완료"
    qint64 total = 0; // "총 건수"
    qint64 delivered = 0; // done with result code 6: what the cost counts
    qint64 cost = 0; // "총액수": price times delivered
};

// One message of the result list.
struct SmsMessage
{
    QString sender, senderName, partName, dutyName, recipientName, recipientPhone, sendTime, result;
};

} // namespace insa::messaging

// Texts only: the list moves its messages in memory as it grows.
Q_DECLARE_TYPEINFO(insa::messaging::SmsMessage, Q_RELOCATABLE_TYPE);

namespace insa::messaging {

struct SmsStatistics
{
    SmsCounts counts;
    QList<SmsMessage> messages;
};

// What to search. The counters count every message of the scope in the window; the list holds the
// same messages, limited to the viewer's own (TR_ID) unless `viewer` is empty (and the counters
// too with `countVisible`).
struct SmsSearch
{
    enum class Scope { Part, User, AllStaff };
    Scope scope = Scope::AllStaff;
    QString partCode; // Part and User: the part
    QString empNo; // User: the sender
    SmsWindow window;
    QString today; // the server's date, 'YYYY-MM-DD': the chart and departments in force
    QString viewer; // empty: every sender's messages are listed
    bool countVisible = false; // the counters count only the messages listed for the viewer
    int price = kSmsPriceDefault;
};

// The statistics of a search. The employees are read on `main` and the send table on `sms`; the
// senders' numbers are bound into the send table's statements, since the SMS database has no
// way back to the main database.
//   Part: the serving employees of the part.
//   User: counters of the sender as an employee of the part; the list of the sender's messages as
//         a serving employee of any part.
//   AllStaff: every message in the window; senders who are no serving employee of the chart in
//         force are listed with empty name, part and duty.
SmsStatistics smsStatistics(db::Connection &main, db::Connection &sms, const SmsSearch &search);

} // namespace insa::messaging
