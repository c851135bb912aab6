/*
 * Supplies the parts of the promotional mail: server names for its pictures, the test for outdated
 * ones, the HTML page and the list of members. eventPictureName and isOldEventPicture belong
 * together, since the pattern of the second recognises the names the first builds; a change to the
 * name format has to be made in both. None of the functions uploads or sends.
 */
#include "database/procs/messaging/MemberMail.h"

#include "platform/db/Query.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace insa::messaging {

QString eventPictureName(const QDateTime &at, EventPicture picture, const QString &localPath)
{
    // Indexed by the enum's value, so the order must follow EventPicture.
    static const char *const parts[] = { "_Top", "_Body", "_Bottom" };
    // Only the part after the last dot counts. The name is exact to the minute: the same picture
    // with the same extension gets the same name again within that minute.
    const QString suffix = QFileInfo(localPath).suffix();
    return at.toString(QStringLiteral("yyMMddHHmm")) + QLatin1String(parts[int(picture)])
        + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

bool isOldEventPicture(const QString &name, int currentYear)
{
    // The first two digits are the year: "0912241530_Top.jpg" is old for 10 but not for 9. A
    // four-digit year would make every matching name old, this year's included. The extension may
    // hold no dot or slash, so paths do not match.
    static const QRegularExpression ours(QStringLiteral("^(\\d{2})\\d{8}_(Top|Body|Bottom)\\.[^./\\\\]+$"));
    const QRegularExpressionMatch m = ours.match(name);
    return m.hasMatch() && m.captured(1).toInt() < currentYear;
}

QString eventPage(const QString &greetingName, const QString &topUrl, const QString &bodyUrl, const QString &bottomUrl,
    const QString &homePage, const QString &phone)
{
    // Caller's values pass through here before they enter the markup. The arg() calls below take
    // their values together, so a "%20" in a picture's address is not mistaken for a marker.
    const auto esc = [](const QString &t) { return t.toHtmlEscaped(); };
    const QString alt = QStringLiteral("이미지 교환 가능합니다.");
    // The page declares euc-kr, so whoever writes this string out has to encode it that way.
    QStringList h { QStringLiteral("<html>"), QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=euc-kr\">"),
        QStringLiteral("<style>td { font-family: '돋움'; font-size: 10pt; }</style>"), QStringLiteral("</head>"),
        QStringLiteral("<body>"), QStringLiteral("<table width=\"700\" cellspacing=\"0\" cellpadding=\"0\">") };
    // The top picture is the background of the greeting's cell.
    h << QStringLiteral("<tr><td height=\"150\" align=\"right\" valign=\"bottom\" background=\"%1\" title=\"%2\">"
                        "안녕하세요. %3님 본 메일은 홍보용 메일입니다.</td></tr>")
             .arg(esc(topUrl), alt, esc(greetingName))
      << QStringLiteral("<tr><td bgcolor=\"#E8E8E8\"><table width=\"679\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>"
                        "<img src=\"%1\" width=\"700\" alt=\"%2\"></td></tr></table></td></tr>")
             .arg(esc(bodyUrl), alt)
      << QStringLiteral(
             "<tr><td align=\"center\" height=\"75\" bgcolor=\"#BBBABA\">본 메일은 발송 전용 메일입니다.<br>"
             "문의사항은 <a href=\"%1\" target=\"_blank\">홈페이지</a>나 %2 으로 문의하시기 바랍니다.</td></tr>")
             .arg(esc(homePage), esc(phone))
      << QStringLiteral("<tr><td height=\"75\"><img src=\"%1\" alt=\"%2\"></td></tr>").arg(esc(bottomUrl), alt)
      << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // Lines are parted by a lone carriage return; only the end of the page has a line feed.
    return h.join(u'\r') + QStringLiteral("\r\n");
}

QList<Member> readMembers(db::Connection &c)
{
    // Members without an address are returned as well, so the caller has to leave them out when
    // sending. Trimming turns an address of blanks into an empty one.
    db::Query q(
        c, QStringLiteral("SELECT MEMBER_NO, MEMBER_NAME, FN_ZA010MS_04(E_MAIL) FROM BB010MS ORDER BY MEMBER_NO"));
    q.exec();
    QList<Member> members;
    while (q.next())
        members << Member { q.str(0), q.str(1), q.str(2).trimmed() };
    return members;
}

} // namespace insa::messaging
