/*
 * Builds records as CP949 bytes and streams them into a file that takes its final name only on
 * commit. Each append adds exactly its width, whatever the value, so later fields keep their
 * offsets; problems are kept beside the bytes as warnings or as one error. The file writer checks
 * that error and the length before it writes a record, then copies the record's warnings. A file
 * is opened, written record by record, and then closed or discarded.
 */
#include "platform/text/FixedWidthRecord.h"

#include "platform/text/ControlCharacters.h"
#include "platform/text/Cp949.h"

#include <cmath>
#include <utility>

namespace insa::text {

void FixedWidthRecord::appendText(const QString &value, int width, bool alignRight)
{
    // Counted before any check, because the messages, the warning details and refuse() take the
    // field number from m_fields.
    ++m_fields;
    for (QChar c : value)
        if (isControlCharacter(c.unicode())) {
            refuse(
                QStringLiteral("field %1: the text holds a control character (code %2)").arg(m_fields).arg(c.unicode()),
                true);
            m_bytes += QByteArray(width, ' ');
            return;
        }
    const Cp949Encoded enc = toCp949(value);
    QByteArray bytes = enc.bytes;
    if (!enc.complete()) {
        m_warnings << QStringLiteral("field %1: %2 character(s) not in CP949 written as '?' in \"%3\"")
                          .arg(m_fields)
                          .arg(enc.unmappable.size())
                          .arg(value);
        // A value can both lack characters and be cut, giving two warnings; each message gets its
        // detail entry at once, which keeps the two lists parallel.
        m_warningDetails.append({ m_fields, value, false });
    }
    // The width counts bytes: three Hangul syllables take 6, so for a width of 5 cp949Left() keeps
    // 4 and the padding adds one blank.
    if (bytes.size() > width) {
        bytes = cp949Left(bytes, width);
        m_warnings << QStringLiteral("field %1: \"%2\" cut to %3 bytes").arg(m_fields).arg(value).arg(width);
        m_warningDetails.append({ m_fields, value, true });
    }
    const QByteArray pad(width - bytes.size(), ' ');
    m_bytes += alignRight ? pad + bytes : bytes + pad;
}

FixedWidthRecord &FixedWidthRecord::left(const QString &value, int width)
{
    appendText(value, width, false);
    return *this;
}

FixedWidthRecord &FixedWidthRecord::right(const QString &value, int width)
{
    appendText(value, width, true);
    return *this;
}

FixedWidthRecord &FixedWidthRecord::number(qint64 value, int width)
{
    ++m_fields;
    const bool negative = value < 0;
    // The magnitude as text; the minimum value has no positive qint64 counterpart.
    const QByteArray digits
        = negative ? QByteArray::number(static_cast<quint64>(-(value + 1)) + 1) : QByteArray::number(value);
    // The sign uses one byte: -45 in a width of 6 leaves room for 5 digits and gives "-00045",
    // while -123456 is refused.
    const int room = negative ? width - 1 : width;
    if (digits.size() > room) {
        refuse(QStringLiteral("field %1: the number %2 does not fit %3 bytes").arg(m_fields).arg(value).arg(width));
        m_bytes += QByteArray(width, '0');
        return *this;
    }
    if (negative)
        m_bytes += '-';
    m_bytes += QByteArray(room - digits.size(), '0') + digits;
    return *this;
}

FixedWidthRecord &FixedWidthRecord::number(double value, int width)
{
    return number(static_cast<qint64>(std::llround(value)), width);
}

FixedWidthRecord &FixedWidthRecord::amount(std::optional<qint64> value, int width)
{
    if (value.value_or(0) >= 0)
        return number(value.value_or(0), width);
    // number() counts the field itself, so only this path, which does not call it, raises the
    // counter.
    ++m_fields;
    refuse(QStringLiteral("field %1: the amount %2 is negative").arg(m_fields).arg(*value));
    m_bytes += QByteArray(width, '0');
    return *this;
}

FixedWidthRecord &FixedWidthRecord::amount(const std::optional<Decimal> &value, int width)
{
    if (!value)
        return amount(std::optional<qint64>(), width);
    // Rounding comes before the sign check, so -0.4 becomes 0 and is accepted, while -0.5 becomes
    // -1 and is refused.
    return amount(std::optional<qint64>(value->rounded(0).toInt64()), width);
}

void FixedWidthRecord::refuse(const QString &message, bool control)
{
    // The first refusal stays, so that message, field number and control flag describe the same
    // field.
    if (!m_error.isEmpty())
        return;
    m_error = message;
    m_errorField = m_fields;
    m_errorControl = control;
}

FixedWidthRecord &FixedWidthRecord::literal(const QString &text)
{
    // Measured with the same encoding that appendText() uses, so the text is neither cut nor
    // padded.
    const int width = int(cp949Size(text));
    appendText(text, width, false);
    return *this;
}

FixedWidthRecord &FixedWidthRecord::filler(int width)
{
    ++m_fields;
    m_bytes += QByteArray(width, ' ');
    return *this;
}

FixedWidthRecord &FixedWidthRecord::date(const QString &value, int width)
{
    // "2024-03-05" gives "20240305". A text of another length leaves this empty, and the field
    // becomes blanks without a warning.
    QString digits;
    if (value.size() == 10)
        digits = value.mid(0, 4) + value.mid(5, 2) + value.mid(8, 2);
    else if (value.size() == 8)
        digits = value;
    // Only digits make a date; "2024-3-5" has eight characters but is no yyyymmdd.
    for (QChar c : std::as_const(digits))
        if (!c.isDigit() || c.unicode() >= 0x80) {
            // isDigit() also accepts digits of other scripts, such as full-width ones, which the
            // code limit turns down.
            digits.clear();
            break;
        }
    appendText(digits, width, false);
    return *this;
}

bool FixedWidthFile::open(const QString &path, int recordLength)
{
    m_file.setFileName(path);
    m_recordLength = recordLength;
    m_records = 0;
    m_error.clear();
    m_warnings.clear();
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_error = m_file.errorString();
        return false;
    }
    // The temporary file takes the permissions of a file it replaces; the records (names,
    // resident numbers, amounts) are for the owner only. Nothing is written before this.
    if (!m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_error = m_file.errorString();
        // After cancelWriting() the commit does not replace the chosen file; it closes the device
        // and removes the temporary one.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    return true;
}

bool FixedWidthFile::write(const FixedWidthRecord &record)
{
    // m_records rises only after a successful write, so a refused record is reported under the
    // number it would have had.
    const int number = m_records + 1;
    if (!record.isValid()) {
        m_error = QStringLiteral("record %1: %2").arg(number).arg(record.error());
        return false;
    }
    if (m_recordLength > 0 && record.size() != m_recordLength) {
        m_error
            = QStringLiteral("record %1 has %2 bytes instead of %3").arg(number).arg(record.size()).arg(m_recordLength);
        return false;
    }
    // The CR is not part of the record length: a record of 100 bytes must write 101.
    if (m_file.write(record.bytes() + '\r') != record.size() + 1) {
        m_error = m_file.errorString();
        return false;
    }
    ++m_records;
    for (const QString &w : record.warnings())
        m_warnings << QStringLiteral("record %1, %2").arg(number).arg(w);
    return true;
}

bool FixedWidthFile::close()
{
    // With nothing open the result follows the stored error, so closing after a failed open() or
    // commit gives false again.
    if (!m_file.isOpen())
        return m_error.isEmpty();
    if (m_file.commit())
        return true;
    // A message stored by an earlier failure is kept, as it is closer to the cause.
    if (m_error.isEmpty())
        m_error = m_file.errorString();
    return false;
}

void FixedWidthFile::discard()
{
    if (!m_file.isOpen())
        return;
    m_file.cancelWriting();
    m_file.commit(); // removes the temporary file and reports the cancel
}

} // namespace insa::text
