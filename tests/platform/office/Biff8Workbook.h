/*
 * Builds the bytes of a workbook in layers. The put functions write little-endian values,
 * biffRecord frames them as records, and the Biff8Sheet methods append cell records and return the
 * sheet so that calls can be chained. Biff8Book::stream() joins the globals and the sheets,
 * compoundFile() wraps that stream in sectors, and writeBytes() stores the result. Text cells made
 * with labelSst refer by index to Biff8Book::shared, so both must be filled to match.
 */
#pragma once

// Writes small Excel 97-2003 workbooks for the reader's tests: BIFF8 records (globals with the
// shared strings split into CONTINUE records at a chosen size, one or more worksheets) packed into
// a compound file whose layout the test chooses (mini stream, DIFAT sectors, sector size).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace insa::test {

// The bytes come out low first on any host: 0x0600 is stored as 00 06.
inline void putU16(QByteArray &b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 2);
}
inline void putU32(QByteArray &b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 4);
}
inline void putF64(QByteArray &b, double v)
{
    quint64 bits;
    // Copies the bit pattern into an integer, since the byte order has to be changed on the bits
    // and not on the numeric value.
    std::memcpy(&bits, &v, 8);
    bits = qToLittleEndian(bits);
    b.append(reinterpret_cast<const char *>(&bits), 8);
}

// The four header bytes are type and data length. The length has 16 bits, so data must stay below
// 65536 bytes; an empty record such as type 0x000A becomes 0A 00 00 00.
inline QByteArray biffRecord(quint16 type, const QByteArray &data)
{
    QByteArray out;
    putU16(out, type);
    putU16(out, quint16(data.size()));
    return out + data;
}

// The characters of a unicode string: one byte each when all fit, else two.
inline QByteArray biffChars(const QString &s, bool wide)
{
    QByteArray out;
    // The narrow form keeps just the low byte, so callers ask needsWide first. The cast to void
    // gives both arms of the conditional the same type.
    for (const QChar c : s)
        wide ? putU16(out, c.unicode()) : void(out.append(char(c.unicode())));
    return out;
}
inline bool needsWide(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

// A worksheet's cell records.
struct Biff8Sheet
{
    // Cell records alone; stream() adds the opening BOF and the closing record around them.
    QByteArray records;
    quint8 kind = 0x00; // BOUNDSHEET sheet type: 0 worksheet, 2 chart

    // Six bytes shared by the single-cell records: row, column and a format index of 0.
    QByteArray cellHead(int row, int column) const
    {
        QByteArray b;
        putU16(b, quint16(row));
        putU16(b, quint16(column));
        putU16(b, 0);
        return b;
    }
    // The index is the position in Biff8Book::shared and is written unchecked, so a test can also
    // point past the end.
    Biff8Sheet &labelSst(int row, int column, quint32 index)
    {
        QByteArray b = cellHead(row, column);
        putU32(b, index);
        records += biffRecord(0x00FD, b);
        return *this;
    }
    // Keeps the text in the cell record itself, without the shared strings. The length counts
    // characters, not bytes, and the option byte after it is 1 for two-byte characters.
    Biff8Sheet &label(int row, int column, const QString &text)
    {
        QByteArray b = cellHead(row, column);
        putU16(b, quint16(text.size()));
        b.append(char(needsWide(text) ? 1 : 0));
        records += biffRecord(0x0204, b + biffChars(text, needsWide(text)));
        return *this;
    }
    Biff8Sheet &number(int row, int column, double value)
    {
        QByteArray b = cellHead(row, column);
        putF64(b, value);
        records += biffRecord(0x0203, b);
        return *this;
    }
    // Takes the value already in its packed RK form and stores it unchanged.
    Biff8Sheet &rk(int row, int column, quint32 rkValue)
    {
        QByteArray b = cellHead(row, column);
        putU32(b, rkValue);
        records += biffRecord(0x027E, b);
        return *this;
    }
    // One record for neighbouring cells, closed by the last column: three values from column 2 on
    // give 2 + 3 - 1 = 4. The list must not be empty, or the last column would lie before the
    // first.
    Biff8Sheet &mulRk(int row, int firstColumn, const QList<quint32> &values)
    {
        QByteArray b;
        putU16(b, quint16(row));
        putU16(b, quint16(firstColumn));
        for (const quint32 v : values) {
            putU16(b, 0);
            putU32(b, v);
        }
        putU16(b, quint16(firstColumn + values.size() - 1));
        records += biffRecord(0x00BD, b);
        return *this;
    }
    // The final byte tells how to read the value: 1 makes it an error code, 0 a boolean.
    Biff8Sheet &boolErr(int row, int column, quint8 value, bool isError)
    {
        QByteArray b = cellHead(row, column);
        b.append(char(value));
        b.append(char(isError ? 1 : 0));
        records += biffRecord(0x0205, b);
        return *this;
    }
    // A formula cell with a cached number, or (`text` given) a cached text in a STRING record.
    Biff8Sheet &formula(int row, int column, double value, const QString *text = nullptr)
    {
        QByteArray b = cellHead(row, column);
        // With a text, `value` is ignored. The marker has the same 8 bytes as the double it
        // replaces, so the fields after it keep their offsets.
        if (text)
            b += QByteArray::fromHex("000000000000FFFF"); // result type 0 (text), marked by 0xFFFF
        else
            putF64(b, value);
        putU16(b, 0);
        putU32(b, 0);
        putU16(b, 3); // one token: the integer 1 (ptgInt)
        b += QByteArray::fromHex("1E0100");
        records += biffRecord(0x0006, b);
        // The cached text must follow its formula record directly, as nothing in it names the
        // cell.
        if (text) {
            QByteArray s;
            putU16(s, quint16(text->size()));
            s.append(char(needsWide(*text) ? 1 : 0));
            records += biffRecord(0x0207, s + biffChars(*text, needsWide(*text)));
        }
        return *this;
    }
};

struct Biff8Book
{
    // The position in the list is the index that labelSst takes. Duplicates are kept as separate
    // entries.
    QStringList shared;
    QList<Biff8Sheet> sheets;
    // Small values force splits with short test data. It must be at least 3, so that a CONTINUE
    // record has room for its option byte and one two-byte character; otherwise sst() would make
    // no progress.
    int sstChunk = 8224; // most bytes of the SST and of each CONTINUE record
    bool date1904 = false;
    QByteArray extraGlobals; // records put into the globals before the end

    static QByteArray bof(quint16 kind)
    {
        QByteArray b;
        putU16(b, 0x0600);
        putU16(b, kind);
        putU16(b, 0x0DBB);
        putU16(b, 0x07CC);
        putU32(b, 0);
        putU32(b, 0x06);
        return biffRecord(0x0809, b);
    }

    // The SST and its CONTINUE records. A string's header never splits; its characters do, and
    // each CONTINUE that carries more of them starts with the option byte of its part.
    QByteArray sst() const
    {
        QList<QByteArray> parts;
        QByteArray cur;
        putU32(cur, quint32(shared.size()));
        putU32(cur, quint32(shared.size()));
        for (const QString &s : shared) {
            // The 3 bytes are the string's length and option byte, which have to stay together in
            // one record.
            if (cur.size() + 3 > sstChunk) {
                parts << cur;
                cur.clear();
            }
            qsizetype i = 0;
            bool first = true;
            for (;;) {
                // With sstChunk 20 and a first string of 10 narrow letters, the 8 count bytes
                // leave 20 - 8 - 3 = 9, so 9 letters go here. The next part has room for 20 - 0 -
                // 1 = 19 and takes the last one.
                const qsizetype room = sstChunk - cur.size() - (first ? 3 : 1);
                // Decided anew for each part, so one string may change between one and two bytes
                // per character at a split. The test covers as many characters as would fit
                // narrow; a wide one among them makes the whole part wide, and then room / 2
                // characters fit.
                const bool wide = needsWide(s.mid(i, room));
                const qsizetype n = std::min<qsizetype>(s.size() - i, wide ? room / 2 : room);
                if (first)
                    putU16(cur, quint16(s.size()));
                cur.append(char(wide ? 1 : 0));
                cur += biffChars(s.mid(i, n), wide);
                i += n;
                first = false;
                // Also ends the loop for an empty string, after its header with length 0 has been
                // written.
                if (i == s.size())
                    break;
                parts << cur;
                cur.clear();
            }
        }
        // The last part holds at least the two counts or the tail of a string, so parts.first()
        // exists even without shared strings.
        parts << cur;
        QByteArray out = biffRecord(0x00FC, parts.first());
        for (qsizetype p = 1; p < parts.size(); ++p)
            out += biffRecord(0x003C, parts.at(p));
        return out;
    }

    // The workbook stream: globals, then each sheet at the offset its BOUNDSHEET gives.
    QByteArray stream() const
    {
        // Built twice: sheet offsets depend on the size of the globals, which themselves contain
        // the offsets. As an offset takes 4 bytes whatever its value, the first pass with zeros
        // already has the final size.
        auto globals = [&](const QList<quint32> &offsets) {
            QByteArray g = bof(0x0005);
            if (date1904) {
                QByteArray d;
                putU16(d, 1);
                g += biffRecord(0x0022, d);
            }
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                QByteArray b;
                putU32(b, offsets.value(i));
                b.append(char(0));
                b.append(char(sheets.at(i).kind));
                const QByteArray name = QStringLiteral("Sheet%1").arg(i + 1).toLatin1();
                b.append(char(name.size()));
                b.append(char(0));
                g += biffRecord(0x0085, b + name);
            }
            return g + extraGlobals + sst() + biffRecord(0x000A, {});
        };
        QList<quint32> offsets(sheets.size(), 0);
        quint32 at = quint32(globals(offsets).size());
        QByteArray body;
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            // Points at the sheet's BOF, counted from the start of the stream. With 200 bytes of
            // globals and a first sheet of 60 bytes, the offsets are 200 and 260.
            offsets[i] = at + quint32(body.size());
            body += bof(sheets.at(i).kind == 0 ? 0x0010 : 0x0020) + sheets.at(i).records + biffRecord(0x000A, {});
        }
        return globals(offsets) + body;
    }
};

// The compound file around one stream.
struct CompoundLayout
{
    QString streamName = QStringLiteral("Workbook");
    int sectorShift = 9; // 9: version 3, 512-byte sectors; 12: version 4
    int minFatSectors = 1; // more than 109 needs DIFAT sectors
    // A value that falls inside the sectors placed before the stream has no effect; the stream
    // then starts at the next free one.
    int streamFirstSector = -1; // the stream's first sector, free sectors before it; -1: next free
};

inline QByteArray compoundFile(const QByteArray &stream, const CompoundLayout &layout = {})
{
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
    const int ss = 1 << layout.sectorShift;
    const int perFat = ss / 4;
    // The limit must equal the 4096 written into the header below, since a reader uses that field
    // to decide where to look for the stream.
    const bool mini = stream.size() < 4096; // small streams live in the mini stream
    // Mini sectors have 64 bytes. A stream of 1000 bytes takes 16 of them, which fill 1024 bytes
    // or two 512-byte sectors, plus one sector for the mini FAT.
    const int miniSectors = mini ? int((stream.size() + 63) / 64) : 0;
    const int miniStreamSectors = (miniSectors * 64 + ss - 1) / ss;
    const int miniFatSectors = mini ? (miniSectors * 4 + ss - 1) / ss : 0;
    const int streamSectors = mini ? 0 : int((stream.size() + ss - 1) / ss);

    int fat = layout.minFatSectors, difat = 0, total = 0, dir = 0, miniFatAt = 0, miniAt = 0, streamAt = 0;
    // The FAT also has to cover its own sectors, so adding one can raise the need again; the loop
    // repeats until it fits. With 512-byte sectors, 100000 bytes need 196 sectors: one FAT sector
    // gives a total of 198, more than its 128 entries, and two give 199, which fits in 256.
    for (;;) {
        // The header lists the first 109 FAT sectors. Each DIFAT sector lists perFat - 1 more and
        // keeps its last entry for the link to the next, so with 512-byte sectors 236 FAT sectors
        // need one DIFAT sector and 237 need two.
        difat = fat > 109 ? (fat - 109 + perFat - 2) / (perFat - 1) : 0;
        dir = fat + difat;
        miniFatAt = dir + 1;
        miniAt = miniFatAt + miniFatSectors;
        streamAt = std::max(miniAt + miniStreamSectors, layout.streamFirstSector);
        total = streamAt + streamSectors;
        const int needed = (total + perFat - 1) / perFat;
        if (needed <= fat)
            break;
        fat = needed;
    }
    // Entries not set below stay free, including the gap before a stream that was moved back by
    // streamFirstSector.
    QList<quint32> table(qsizetype(fat) * perFat, kFree);
    for (int i = 0; i < fat; ++i)
        table[i] = kFatSect;
    for (int i = 0; i < difat; ++i)
        table[fat + i] = kDifSect;
    // Links consecutive sectors and ends the chain at the last: chain(5, 3) sets 5 to 6, 6 to 7
    // and 7 to the end mark. A count of 0 writes nothing.
    auto chain = [&](int first, int count) {
        for (int i = 0; i < count; ++i)
            table[first + i] = i + 1 < count ? quint32(first + i + 1) : kEnd;
    };
    chain(dir, 1);
    chain(miniFatAt, miniFatSectors);
    chain(miniAt, miniStreamSectors);
    chain(streamAt, streamSectors);

    // Filled with zeros, so the unused tail of a part's last sector needs no padding of its own.
    QByteArray sectors(qsizetype(total) * ss, '\0');
    auto place = [&](int first, const QByteArray &data) {
        std::memcpy(sectors.data() + qsizetype(first) * ss, data.constData(), data.size());
    };
    QByteArray fatBytes;
    for (const quint32 v : table)
        putU32(fatBytes, v);
    place(0, fatBytes);
    for (int d = 0; d < difat; ++d) {
        QByteArray b;
        for (int i = 0; i < perFat - 1; ++i) {
            // FAT sectors occupy the file's first sectors, so the k-th one has sector number k.
            const int k = 109 + d * (perFat - 1) + i;
            putU32(b, k < fat ? quint32(k) : kFree);
        }
        putU32(b, d + 1 < difat ? quint32(fat + d + 1) : kEnd);
        place(fat + d, b);
    }
    // Directory: the root, a stream of no interest as the tree's root, the workbook to its right.
    auto entry = [](const QString &name, quint8 type, quint32 left, quint32 right, quint32 child, quint32 start,
                     quint64 size) {
        // A directory entry has 128 bytes, the first 64 for the name. The name's length is stored
        // in bytes with the terminator: "Root Entry" has 10 characters and gives 22.
        QByteArray e(128, '\0');
        for (qsizetype i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name.at(i).unicode(), e.data() + 2 * i);
        qToLittleEndian<quint16>(quint16((name.size() + 1) * 2), e.data() + 64);
        e[66] = char(type);
        e[67] = 1;
        qToLittleEndian<quint32>(left, e.data() + 68);
        qToLittleEndian<quint32>(right, e.data() + 72);
        qToLittleEndian<quint32>(child, e.data() + 76);
        qToLittleEndian<quint32>(start, e.data() + 116);
        qToLittleEndian<quint64>(size, e.data() + 120);
        return e;
    };
    // The root's start and size describe the mini stream. Its child is entry 1, whose right
    // neighbour is entry 2, the workbook, so a reader must walk the tree to find it.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, kFree, kFree, 1, mini ? quint32(miniAt) : kEnd,
                               quint64(miniSectors) * 64)
        + entry(QStringLiteral("\x05SummaryInformation"), 2, kFree, 2, kFree, kEnd, 0)
        + entry(layout.streamName, 2, kFree, kFree, kFree, mini ? 0 : quint32(streamAt), quint64(stream.size()));
    // Fills the one directory sector with unused entries: one more for 512 bytes, 29 more for
    // 4096.
    while (directory.size() < ss)
        directory += entry(QString(), 0, kFree, kFree, kFree, 0, 0);
    place(dir, directory.left(ss));
    if (mini) {
        QByteArray miniFat;
        for (int i = 0; i < miniSectors; ++i)
            putU32(miniFat, i + 1 < miniSectors ? quint32(i + 1) : kEnd);
        place(miniFatAt, miniFat);
        place(miniAt, stream);
    } else {
        place(streamAt, stream);
    }

    // The header takes a whole sector even when sectors are larger than 512 bytes, so sector n
    // starts at (n + 1) * ss in the file.
    QByteArray header(ss, '\0');
    std::memcpy(header.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    qToLittleEndian<quint16>(0x3E, header.data() + 0x18);
    qToLittleEndian<quint16>(layout.sectorShift == 9 ? 3 : 4, header.data() + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, header.data() + 0x1C);
    qToLittleEndian<quint16>(quint16(layout.sectorShift), header.data() + 0x1E);
    // The mini sector size as a power of two, 1 << 6 = 64, which must match the 64 used in the
    // counts above.
    qToLittleEndian<quint16>(6, header.data() + 0x20);
    qToLittleEndian<quint32>(quint32(fat), header.data() + 0x2C);
    qToLittleEndian<quint32>(quint32(dir), header.data() + 0x30);
    qToLittleEndian<quint32>(4096, header.data() + 0x38);
    qToLittleEndian<quint32>(mini ? quint32(miniFatAt) : kEnd, header.data() + 0x3C);
    qToLittleEndian<quint32>(quint32(miniFatSectors), header.data() + 0x40);
    // The DIFAT sectors come right after the FAT, so the first has the number fat.
    qToLittleEndian<quint32>(difat ? quint32(fat) : kEnd, header.data() + 0x44);
    qToLittleEndian<quint32>(quint32(difat), header.data() + 0x48);
    for (int i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i < fat ? quint32(i) : kFree, header.data() + 0x4C + 4 * i);
    return header + sectors;
}

// Replaces an existing file. A short write counts as failure, just as a file that cannot be opened
// does.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace insa::test
