#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}

// The promotional mail to the resort's members: three pictures uploaded to the web server's
// event folder, one HTML page referring to them, sent in blind-copy batches.
namespace insa::messaging {

// Recipients per message.
inline constexpr int kMemberBatchSize = 2000;

// The three pictures of the mail, top to bottom.
enum class EventPicture { Top, Body, Bottom };

// The name a picture takes on the server: the time as 'YYMMDDHHNN', "_Top", "_Body" or "_Bottom",
// and the extension of the chosen file with its dot ("0912241530_Top.jpg").
QString eventPictureName(const QDateTime &at, EventPicture picture, const QString &localPath);

// A picture this mail put on the server in a year before `currentYear` (two digits): ten digits,
// "_Top", "_Body" or "_Bottom", an extension. Any other file is not ours and stays.
bool isOldEventPicture(const QString &name, int currentYear);

// The page of the mail ("Event.htm"): the 700-pixel table with the top picture and the greeting,
// the body picture, the footer with the home page and the telephone, and the bottom picture.
// Values are escaped; the pictures are addresses on the web server.
QString eventPage(const QString &greetingName, const QString &topUrl, const QString &bodyUrl, const QString &bottomUrl,
    const QString &homePage, const QString &phone);

struct Member
{
    QString no, name;
    QString email; // readable; empty when none is registered
};

// Every member row of BB010MS by number, with its readable address.
QList<Member> readMembers(db::Connection &c);

} // namespace insa::messaging
