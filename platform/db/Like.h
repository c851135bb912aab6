#pragma once

#include <QString>

namespace insa::db {

// Text typed by a user that a LIKE compares as plain characters: its own "%" and "_" (and the
// escape character "!") are escaped. The statement writes the LIKE with kLikeEscape, e.g.
//   "ADDRESS3 LIKE :pADDRESS3 " + kLikeEscape   bound to likeContains(typed)
inline constexpr const char *kLikeEscape = "ESCAPE '!'";

inline QString likeEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

// "%text%": the text anywhere.
inline QString likeContains(const QString &text)
{
    return u'%' + likeEscaped(text) + u'%';
}

// "text%": values that begin with the text.
inline QString likePrefix(const QString &text)
{
    return likeEscaped(text) + u'%';
}

// The SQL that escapes a text expression the way likeEscaped does, for values that code outside
// the statement binds as they were typed (look-up parameters); the LIKE is written with
// kLikeEscape, e.g. "CODE like " + likeEscapedSql("COALESCE(:pCODE, '')") + " || '%' " + kLikeEscape.
inline QString likeEscapedSql(const QString &expr)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + expr + QStringLiteral(", '!', '!!'), '%', '!%'), '_', '!_')");
}

} // namespace insa::db
