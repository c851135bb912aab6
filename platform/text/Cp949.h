#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace insa::text {

// CP949 (the Korean Windows code page) through glibc iconv. Nothing is lost silently: a character
// the code page lacks is written as a substitute byte and its position is reported, and a byte
// sequence that is not CP949 is read as U+FFFD and its offset reported.

struct Cp949Encoded
{
    QByteArray bytes;
    // Indexes (into the QString, UTF-16 units) of the characters written as the substitute.
    QList<qsizetype> unmappable;
    bool complete() const { return unmappable.isEmpty(); }
};

struct Cp949Decoded
{
    QString text;
    // Byte offsets of the sequences read as U+FFFD.
    QList<qsizetype> invalid;
    bool complete() const { return invalid.isEmpty(); }
};

// The substitute written for a character that CP949 cannot encode.
inline constexpr char kCp949Substitute = '?';

Cp949Encoded toCp949(const QString &text, char substitute = kCp949Substitute);
Cp949Decoded fromCp949(const QByteArray &bytes);

// Byte length of the text in CP949 (a Hangul syllable takes two bytes; an unmappable character
// counts as its one substitute byte).
qsizetype cp949Size(const QString &text);

// The longest start of CP949 bytes that fits maxBytes without splitting a double-byte character.
QByteArray cp949Left(const QByteArray &bytes, qsizetype maxBytes);

} // namespace insa::text
