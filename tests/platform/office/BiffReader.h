#pragma once

// Reads back the records of an exported .xls so that tests can state what a sheet holds. Like a
// reader on a machine whose locale is not Korean, it decodes the texts as CP949 only after a
// code-page record naming 949, and as Latin-1 otherwise; the code-page record itself is not
// listed.

#include "platform/text/Cp949.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace insa::test {

struct BiffRecord
{
    quint16 type = 0;
    int row = -1;
    int column = -1;
    QString text; // LABEL
    double number = 0; // NUMBER

    QString describe() const
    {
        switch (type) {
        case 0x0809:
            return QStringLiteral("BOF");
        case 0x000A:
            return QStringLiteral("EOF");
        case 0x0204:
            return QStringLiteral("L%1,%2:%3").arg(row).arg(column).arg(text);
        case 0x0203:
            return QStringLiteral("N%1,%2:%3").arg(row).arg(column).arg(number, 0, 'g', 15);
        }
        return QStringLiteral("?%1").arg(type, 4, 16, QLatin1Char('0'));
    }
};

inline QStringList readBiff(const QByteArray &bytes)
{
    QStringList out;
    qsizetype pos = 0;
    bool korean = false;
    auto word = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    while (pos + 4 <= bytes.size()) {
        BiffRecord r;
        r.type = word(pos);
        const quint16 length = word(pos + 2);
        const qsizetype body = pos + 4;
        if (r.type == 0x0204 || r.type == 0x0203) {
            r.row = word(body);
            r.column = word(body + 2);
        }
        if (r.type == 0x0042 && length == 2) {
            korean = word(body) == 949;
            pos = body + length;
            continue;
        }
        if (r.type == 0x0204) {
            const QByteArray raw = bytes.mid(body + 8, word(body + 6));
            r.text = korean ? text::fromCp949(raw).text : QString::fromLatin1(raw);
        }
        if (r.type == 0x0203) {
            quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + body + 6);
            std::memcpy(&r.number, &bits, 8);
        }
        out << r.describe();
        pos = body + length;
    }
    if (pos != bytes.size())
        out << QStringLiteral("trailing bytes");
    return out;
}

} // namespace insa::test
