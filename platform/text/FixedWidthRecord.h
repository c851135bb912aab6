#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::text {

// One record of a fixed-width filing file: fields appended in layout order, each rendered to its
// width in CP949 bytes (a Hangul syllable takes two). See docs/formats.md for the rules.
//
// A value never shifts the fields after it: a text longer than its width is cut at a character
// boundary (a Hangul syllable that would be split becomes a blank) and noted in warnings(); a
// number with more digits than its width makes the record invalid (error()), because a cut
// amount would be a wrong amount. So does a text holding a control character (CR, LF, TAB, ...,
// DEL): a CR would end the record in the middle of the file, whose records CR separates.
class FixedWidthRecord
{
public:
    // Text, left-aligned: the value followed by blanks.
    FixedWidthRecord &left(const QString &value, int width);
    // Text, right-aligned: blanks followed by the value.
    FixedWidthRecord &right(const QString &value, int width);
    // Whole number with leading zeros to the width; a negative number has "-" in its first byte
    // and the zero-padded magnitude in the rest.
    FixedWidthRecord &number(qint64 value, int width);
    // A fractional value rounded to the nearest whole number, halves away from zero.
    FixedWidthRecord &number(double value, int width);
    // An amount field of the filing layouts: unsigned, so a negative value makes the record
    // invalid like a value with too many digits; a missing (NULL) value gives zeros.
    FixedWidthRecord &amount(std::optional<qint64> value, int width);
    // An exact fraction (a tenth of a tax, a stored decimal) rounded to a whole number, halves
    // away from zero, then written as amount().
    FixedWidthRecord &amount(const std::optional<Decimal> &value, int width);
    // A fixed text of the layout; its width is its own byte length.
    FixedWidthRecord &literal(const QString &text);
    // Blanks.
    FixedWidthRecord &filler(int width);
    // A date "yyyy-mm-dd" or "yyyymmdd" as eight digits, left-aligned in the width; any other
    // text (also one of those lengths with other characters than digits) gives blanks.
    FixedWidthRecord &date(const QString &value, int width = 8);

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    // Values cut to their width and characters CP949 lacks (written as '?').
    const QStringList &warnings() const { return m_warnings; }
    // What each of warnings() is about, in the same order: the field (from 1, in layout order),
    // the value as given, and whether it was cut (else it lacked characters in CP949).
    struct WarningDetail
    {
        int field = 0;
        QString value;
        bool cut = false;
    };
    const QList<WarningDetail> &warningDetails() const { return m_warningDetails; }
    // Empty unless a number did not fit its width (or was negative in an amount field) or a text
    // held a control character.
    const QString &error() const { return m_error; }
    bool isValid() const { return m_error.isEmpty(); }
    // The number (from 1, in layout order) of the first field that made the record invalid; 0
    // while it is valid.
    int errorField() const { return m_errorField; }
    // Whether that field was a text with a control character.
    bool errorIsControlCharacter() const { return m_errorControl; }

private:
    void appendText(const QString &value, int width, bool alignRight);
    void refuse(const QString &message, bool control = false);

    QByteArray m_bytes;
    QStringList m_warnings;
    QList<WarningDetail> m_warningDetails;
    QString m_error;
    int m_fields = 0;
    int m_errorField = 0;
    bool m_errorControl = false;
};

// A filing file: records one after another, each followed by a single carriage return (0x0D);
// no line feed, header or end mark. Records are written as they are built (streamed) into a
// temporary file beside the chosen one, readable by its owner only; close() moves it into place,
// so that a file is either complete or not there, and an older file of that name stays as it was
// until then. A file neither closed nor kept is removed with its writer.
class FixedWidthFile
{
public:
    // Starts the file. recordLength > 0 makes write() refuse a record of another length.
    bool open(const QString &path, int recordLength);
    // Writes the record and its CR; refuses an invalid record or one of the wrong length.
    bool write(const FixedWidthRecord &record);
    // Flushes and moves the file into place, replacing one of that name; false when a write
    // failed (disk full) or the file could not be moved, and then nothing was replaced.
    bool close();
    // Drops the written records; the chosen path stays as it was.
    void discard();
    const QString &errorString() const { return m_error; }
    // Warnings of every record written so far, prefixed with the record's number (from 1).
    const QStringList &warnings() const { return m_warnings; }

private:
    QSaveFile m_file;
    int m_recordLength = 0;
    int m_records = 0;
    QString m_error;
    QStringList m_warnings;
};

} // namespace insa::text
