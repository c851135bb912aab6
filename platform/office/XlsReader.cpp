/*
 * Turns the bytes of an .xls file into rows of cell texts in two layers. CompoundFile checks the
 * container, loads its sector tables and hands out the workbook stream. readWorkbookStream then
 * walks the records of that stream: the globals first, for shared strings, date system and sheet
 * position, then the first worksheet, whose cells go into a SheetGrid. Offsets and counts come
 * from the file, so reads are bounds-checked through need() and loops over links are capped. Code
 * after a refuse() relies on it not returning, and both entry points run the work inside
 * refusedAsNothing.
 */
#include "platform/office/XlsReader.h"

#include "platform/office/SheetGrid.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace insa::office {

// Named so that the unity build keeps these apart from the other office sources' helpers.
namespace biff8 {

// Limits against hostile or broken files: a plan workbook is a few hundred kilobytes.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
constexpr int kRows = 65536; // BIFF8 sheets have 65536 rows of 256 columns
constexpr int kColumns = 256;

// Compound file markers.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
// In the directory this marks a missing child or sibling; in the header it can also stand for an
// absent mini FAT.
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kDirEntryBytes = 128;

// BIFF8 record types.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;

// Little-endian values at `at`, refusing to read past the end of `data`.
void need(const QByteArray &data, qint64 at, qint64 count)
{
    // Subtracting from the size avoids an overflow that `at + count` could have. With 10 bytes and
    // count 4, position 6 passes and 7 is refused; a count above the size makes the difference
    // negative, so every position fails.
    if (at < 0 || count < 0 || at > data.size() - count)
        refuse(QStringLiteral("파일이 잘렸거나 손상되었습니다."));
}
quint8 u8(const QByteArray &data, qint64 at)
{
    need(data, at, 1);
    return quint8(data.at(at));
}
quint16 u16(const QByteArray &data, qint64 at)
{
    need(data, at, 2);
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray &data, qint64 at)
{
    need(data, at, 4);
    return qFromLittleEndian<quint32>(data.constData() + at);
}
quint64 u64(const QByteArray &data, qint64 at)
{
    need(data, at, 8);
    return qFromLittleEndian<quint64>(data.constData() + at);
}
double f64(const QByteArray &data, qint64 at)
{
    // Going through the integer puts the bytes into the host's order, and memcpy then reinterprets
    // the bits without alignment or aliasing trouble.
    const quint64 bits = u64(data, at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The compound file (OLE2) container: sectors chained by the FAT, small streams in the mini
// stream, named streams in the directory.
class CompoundFile
{
public:
    // The order of the steps matters: the sector size and count are needed by readFat(), the FAT
    // by each chain() call here, and the directory by streamSize().
    explicit CompoundFile(QByteArray file)
        : m_file(std::move(file))
    {
        static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
        // The 512-byte minimum covers all fixed header reads, up to the end of the 109 FAT entries
        // at 0x4C + 436 = 512.
        if (m_file.size() < 512 || !m_file.startsWith(signature))
            refuse(QStringLiteral("Excel 97-2003 통합 문서(.xls)가 아닙니다."));
        const quint16 major = u16(m_file, 0x1A);
        const quint16 shift = u16(m_file, 0x1E);
        if (u16(m_file, 0x1C) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12))
            || u16(m_file, 0x20) != 6)
            refuse(QStringLiteral("복합 문서의 머리글이 올바르지 않습니다."));
        // A shift of 9 gives 512-byte sectors, 12 gives 4096.
        m_sectorBytes = 1 << shift;
        m_major = major;
        // The header takes the place of one sector, hence the - 1, and a cut-off last sector still
        // counts. A file of 2600 bytes with 512-byte sectors has 5 - 1 + 1 = 5 sectors, the last
        // one holding 40 bytes.
        m_sectorCount = m_file.size() / m_sectorBytes - 1 + (m_file.size() % m_sectorBytes ? 1 : 0);
        m_miniCutoff = u32(m_file, 0x38);
        readFat();
        // No length is passed for the directory, so its chain is followed to the end marker. Entry
        // 0 must then be the root, type 5, because the code below reads the root's fields at fixed
        // offsets.
        m_directory = chain(m_fat, u32(m_file, 0x30), -1, false);
        if (m_directory.size() < kDirEntryBytes || u8(m_directory, 66) != 5)
            refuse(QStringLiteral("복합 문서의 목록이 올바르지 않습니다."));
        // The mini FAT and the mini stream (held by the root entry) only matter for small streams.
        const quint32 miniFatStart = u32(m_file, 0x3C);
        if (miniFatStart != kEndOfChain && miniFatStart != kNoStream) {
            const QByteArray miniFat = chain(m_fat, miniFatStart, -1, false);
            for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4)
                m_miniFat << u32(miniFat, at);
            // The root entry's start and size describe the mini stream itself, which lies in
            // ordinary sectors. It is therefore chained through the FAT; the mini FAT only links
            // the 64-byte pieces inside it.
            m_miniStream = chain(m_fat, u32(m_directory, 116), streamSize(0), false);
        }
    }

    // The stream named "Workbook" (or the older "Book") in the root storage.
    QByteArray workbook() const
    {
        const int entryCount = int(m_directory.size() / kDirEntryBytes);
        int found = -1;
        // The entries of a storage form a binary tree. The walk starts at the root's child (offset
        // 76) and follows only the left and right siblings (68 and 72), so streams inside nested
        // storages are not found.
        QList<quint32> pending { u32(m_directory, 76) };
        QSet<quint32> seen;
        while (!pending.isEmpty()) {
            const quint32 id = pending.takeLast();
            if (id == kNoStream)
                continue;
            // An id met twice means the links form a loop or share a node. Refusing it guarantees
            // that the walk ends.
            if (id >= quint32(entryCount) || seen.contains(id))
                refuse(QStringLiteral("복합 문서의 목록이 올바르지 않습니다."));
            seen.insert(id);
            const qint64 at = qint64(id) * kDirEntryBytes;
            const int nameBytes = u16(m_directory, at + 64);
            if (nameBytes > 64 || nameBytes % 2)
                refuse(QStringLiteral("복합 문서의 목록이 올바르지 않습니다."));
            QString name;
            // The stored length is in bytes and includes the closing null, so the last unit is
            // left out: "Book" has a length of 10, five units, of which four are copied.
            for (int i = 0; i + 1 < nameBytes / 2; ++i)
                name += QChar(u16(m_directory, at + 2 * i));
            // Type 2 is a stream. "Workbook" replaces an earlier find, while "Book" only fills an
            // empty one, so the result does not depend on the order of the walk when both exist.
            if (u8(m_directory, at + 66) == 2) {
                if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0)
                    found = int(id);
                else if (found < 0 && name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)
                    found = int(id);
            }
            pending << u32(m_directory, at + 68) << u32(m_directory, at + 72);
        }
        if (found < 0)
            refuse(QStringLiteral("통합 문서 스트림(Workbook)이 없습니다."));
        const qint64 size = streamSize(found);
        const quint32 start = u32(m_directory, qint64(found) * kDirEntryBytes + 116);
        // The size decides where a stream lives. With a cutoff of 4096, a stream of 4095 bytes is
        // in the mini stream and one of 4096 bytes in ordinary sectors; the wrong table would give
        // unrelated bytes.
        if (size < m_miniCutoff)
            return chain(m_miniFat, start, size, true);
        return chain(m_fat, start, size, false);
    }

private:
    // The FAT sectors are listed by the header's first 109 entries, then by the DIFAT sectors,
    // each ending with the number of the next.
    void readFat()
    {
        const quint32 fatSectors = u32(m_file, 0x2C);
        // There cannot be more FAT sectors than sectors in the file. This bounds the list before
        // the loops below grow it.
        if (fatSectors > quint32(m_sectorCount))
            refuse(QStringLiteral("복합 문서의 할당표가 올바르지 않습니다."));
        QList<quint32> fatList;
        for (int i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
            fatList << u32(m_file, 0x4C + 4 * i);
        quint32 difat = u32(m_file, 0x44);
        // The last number of a DIFAT sector links to the next one, so a 512-byte sector carries
        // 128 - 1 = 127 entries.
        const int perDifat = m_sectorBytes / 4 - 1;
        qint64 difatRead = 0;
        while (quint32(fatList.size()) < fatSectors) {
            // Counting the sectors read stops a DIFAT chain that leads back into itself.
            if (difat >= quint32(m_sectorCount) || ++difatRead > m_sectorCount)
                refuse(QStringLiteral("복합 문서의 할당표가 올바르지 않습니다."));
            const QByteArray block = sector(difat);
            for (int i = 0; i < perDifat && quint32(fatList.size()) < fatSectors; ++i)
                fatList << u32(block, 4 * i);
            difat = u32(block, 4 * perDifat);
        }
        // The position of an entry in m_fat is the number of the sector it describes, so the
        // blocks must be appended in list order. Each 512-byte FAT sector covers 128 sectors.
        for (const quint32 s : fatList) {
            if (s >= quint32(m_sectorCount))
                refuse(QStringLiteral("복합 문서의 할당표가 올바르지 않습니다."));
            const QByteArray block = sector(s);
            for (int at = 0; at < m_sectorBytes; at += 4)
                m_fat << u32(block, at);
        }
    }

    QByteArray sector(quint32 n) const
    {
        // Sector 0 follows the header, so with 512-byte sectors it starts at 512 and sector 3 at
        // 2048. Only the first byte has to exist: the file's last sector may be short, and the
        // callers check the length they need.
        const qint64 at = (qint64(n) + 1) * m_sectorBytes;
        need(m_file, at, 1);
        return m_file.mid(at, m_sectorBytes);
    }

    QByteArray miniSector(quint32 n) const
    {
        // Mini sectors count from the start of the mini stream, with no header before them, and
        // must be complete.
        const qint64 at = qint64(n) * 64;
        need(m_miniStream, at, 64);
        return m_miniStream.mid(at, 64);
    }

    // The stream size of a directory entry; version 3 files only use the low 32 bits.
    qint64 streamSize(int entry) const
    {
        const qint64 at = qint64(entry) * kDirEntryBytes + 120;
        const quint64 size = m_major == 3 ? u32(m_directory, at) : u64(m_directory, at);
        // Compared before the cast: a huge 64-bit size could turn negative, and chain() takes a
        // negative size to mean "up to the end marker".
        if (size > quint64(kMaxFileBytes))
            refuse(QStringLiteral("복합 문서의 스트림이 너무 큽니다."));
        return qint64(size);
    }

    // The bytes of a chain of (mini) sectors: `size` bytes, or up to the end of the chain when -1.
    QByteArray chain(const QList<quint32> &table, quint32 start, qint64 size, bool mini) const
    {
        QByteArray out;
        quint32 s = start;
        qint64 steps = 0;
        // With a known size the loop stops as soon as enough bytes are there: 1000 bytes take two
        // 512-byte sectors, cut to 1000 below, and size 0 reads none. The end marker is larger
        // than any table index, so a chain that ends too early is refused.
        while (size < 0 ? s != kEndOfChain : out.size() < size) {
            // A chain without repeats cannot have more links than the table has entries, so the
            // step count catches loops.
            if (s >= quint32(table.size()) || ++steps > table.size())
                refuse(QStringLiteral("복합 문서의 섹터 연결이 올바르지 않습니다."));
            out += mini ? miniSector(s) : sector(s);
            if (out.size() > kMaxFileBytes)
                refuse(QStringLiteral("복합 문서의 스트림이 너무 큽니다."));
            s = table.at(s);
        }
        if (size >= 0) {
            if (out.size() < size)
                refuse(QStringLiteral("파일이 잘렸거나 손상되었습니다."));
            out.truncate(size);
        }
        return out;
    }

    QByteArray m_file;
    int m_sectorBytes = 512;
    int m_major = 3;
    qint64 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

// One record without its four header bytes. `data` holds its own part only; Continued joins what
// follows in CONTINUE records.
struct Record
{
    quint16 type = 0;
    QByteArray data;
};

// The records of the workbook stream from a position on.
class RecordReader
{
public:
    RecordReader(const QByteArray &stream, qint64 pos)
        : m_stream(stream)
        , m_pos(pos)
    {
    }

    // The header is a type and a length of two bytes each. A body reaching past the stream is
    // refused, so a stream without its closing EOF record ends in a refusal and not in an endless
    // loop.
    Record next()
    {
        Record r;
        r.type = u16(m_stream, m_pos);
        const quint16 length = u16(m_stream, m_pos + 2);
        need(m_stream, m_pos + 4, length);
        r.data = m_stream.mid(m_pos + 4, length);
        m_pos += 4 + length;
        return r;
    }
    // Peeks without moving. The end of the stream gives false here, where next() would refuse.
    bool nextIsContinue() const { return m_pos + 4 <= m_stream.size() && u16(m_stream, m_pos) == kContinue; }

private:
    // Held by reference, so the stream must outlive the reader.
    const QByteArray &m_stream;
    qint64 m_pos;
};

// A record with its CONTINUE records: the joined bytes and where each record's part ends.
class Continued
{
public:
    // Takes the CONTINUE records out of the caller's reader, whose next record is then the one
    // after them. m_ends is ascending and closes with the total size, which string() relies on for
    // its search.
    Continued(const Record &first, RecordReader &records)
        : m_data(first.data)
    {
        m_ends << m_data.size();
        while (records.nextIsContinue()) {
            m_data += records.next().data;
            if (m_data.size() > kMaxFileBytes)
                refuse(QStringLiteral("파일이 잘렸거나 손상되었습니다."));
            m_ends << m_data.size();
        }
    }

    const QByteArray &data() const { return m_data; }
    // The caller sets this to the start of a string. string() leaves it just behind the one it
    // read, so repeated calls walk through a table of strings.
    qint64 pos = 0;

    // A unicode string: a 16-bit character count, the option byte (1: two bytes a character,
    // 4: phonetic block, 8: formatting runs), then the characters. When the characters go on in
    // the next record, that record starts with a new option byte for the rest of them.
    QString string()
    {
        int count = u16(m_data, pos);
        const quint8 options = u8(m_data, pos + 2);
        pos += 3;
        qint64 runs = 0, phonetic = 0;
        if (options & 0x08) {
            runs = u16(m_data, pos);
            pos += 2;
        }
        if (options & 0x04) {
            phonetic = u32(m_data, pos);
            pos += 4;
        }
        bool wide = options & 0x01;
        QString out;
        out.reserve(count);
        for (;;) {
            // Finds the end of the record part that holds `pos`. One always exists, because `pos`
            // only moves past bytes already checked. When the header closes a part exactly, `end`
            // equals `pos`, no characters are taken, and the next part supplies them.
            const qint64 end = *std::lower_bound(m_ends.cbegin(), m_ends.cend(), pos);
            const int width = wide ? 2 : 1;
            // Takes what fits in this part: of 10 two-byte characters with 8 bytes left, 4 are
            // read here and 6 remain for the next part.
            const int n = int(std::min<qint64>(count, (end - pos) / width));
            if (wide) {
                QString piece(n, Qt::Uninitialized);
                for (int i = 0; i < n; ++i)
                    piece[i] = QChar(u16(m_data, pos + 2 * i));
                out += piece;
            } else {
                need(m_data, pos, n);
                // One-byte characters are the low halves of UTF-16 units with a zero high half,
                // which is Latin-1 and not the system's code page.
                out += QLatin1StringView(m_data.constData() + pos, n);
            }
            pos += qint64(n) * width;
            count -= n;
            if (count == 0)
                break;
            // A break is only allowed at the very end of a part that has a successor. With 7 bytes
            // left for two-byte characters, 3 are read, one byte remains, and the string is
            // refused.
            if (pos != end || end == m_data.size())
                refuse(QStringLiteral("문자열이 잘렸습니다."));
            // The width may change at the break, so one string can start with one-byte characters
            // and go on with two-byte ones.
            wide = u8(m_data, pos) & 0x01;
            ++pos;
        }
        // The formatting runs, four bytes each, and the phonetic block follow the characters and
        // are skipped: 2 runs and a block of 10 bytes move `pos` by 18. Without this the next
        // string would start in the wrong place; the check refuses a skip past the end.
        pos += 4 * runs + phonetic;
        need(m_data, 0, pos);
        return out;
    }

private:
    QByteArray m_data;
    QList<qint64> m_ends;
};

// The stored text of a number as a spreadsheet writes it: whole numbers without a fraction,
// others in their shortest exact form.
QString numberText(double value)
{
    // The limit keeps the cast within range and excludes infinities and NaN. 3.0 gives "3" and 2.5
    // goes to the shortest form below.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An RK value: 30 bits of either an integer or the high bits of a double, optionally / 100.
double rkValue(quint32 rk)
{
    double value;
    // Bit 1 marks an integer, bit 0 a division by 100. 4939 is 1234 * 4 + 3, so both are set: the
    // shift gives 1234 and the result is 12.34. Shifting as a signed number keeps negative values.
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        // The two flag bits are cleared and the rest becomes the top of the double, whose lower 34
        // bits are zero.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    }
    // An unknown code still gives an error text, so the cell does not look empty.
    return QStringLiteral("#N/A");
}

// The version is tested before the kind, as the offsets used for all later records hold for BIFF8
// only.
void checkBof(const Record &r, quint16 kind)
{
    if (r.type != kBof || u16(r.data, 0) != kBiff8)
        refuse(QStringLiteral("Excel 97-2003(BIFF8) 형식이 아닙니다."));
    if (u16(r.data, 2) != kind)
        refuse(QStringLiteral("통합 문서의 구조가 올바르지 않습니다."));
}

QList<QStringList> readWorkbookStream(const QByteArray &stream, int dateRow)
{
    // The globals: the shared strings, the date system and where the first worksheet starts.
    RecordReader globals(stream, 0);
    checkBof(globals.next(), kGlobals);
    SharedStrings shared;
    bool date1904 = false;
    qint64 sheetAt = -1;
    for (;;) {
        const Record r = globals.next();
        if (r.type == kEof)
            break;
        // The contents of the records after this one are encrypted, so reading on would give
        // nonsense.
        if (r.type == kFilePass)
            refuse(QStringLiteral("암호가 걸린 통합 문서는 읽을 수 없습니다."));
        if (r.type == kDateMode)
            date1904 = u16(r.data, 0) == 1;
        // Byte 5 is the sheet's type, 0 for a worksheet, so chart and macro sheets are passed
        // over. The test of sheetAt keeps the first match; bytes 0 to 3 hold its position in this
        // same stream.
        if (r.type == kBoundSheet && sheetAt < 0 && u8(r.data, 5) == 0)
            sheetAt = u32(r.data, 0);
        if (r.type == kSst) {
            Continued sst(r, globals);
            // Offset 0 counts the uses of strings and offset 4 the different ones, which are those
            // stored from offset 8 on. They are added in file order because LABELSST cells refer
            // to them by position.
            const quint32 unique = u32(sst.data(), 4);
            if (unique > quint32(SheetGrid::kMaxCells))
                refuse(QStringLiteral("시트가 너무 큽니다."));
            sst.pos = 8;
            for (quint32 i = 0; i < unique; ++i)
                shared.add(sst.string());
        }
    }
    if (sheetAt < 0)
        refuse(QStringLiteral("통합 문서에 워크시트가 없습니다."));

    // The first worksheet; charts embedded in it are sub-streams of their own and skipped.
    SheetGrid grid(dateRow, date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), kRows, kColumns);
    RecordReader sheet(stream, sheetAt);
    checkBof(sheet.next(), kWorksheet);
    // The worksheet's own BOF is already read, so the depth starts at 1. An embedded chart raises
    // it to 2 until its EOF, and the worksheet's EOF brings it to 0.
    int depth = 1;
    int formulaRow = -1, formulaColumn = -1; // a formula whose text result follows in a STRING
    while (depth > 0) {
        const Record r = sheet.next();
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof) {
            --depth;
            continue;
        }
        if (depth != 1)
            continue;
        const QByteArray &d = r.data;
        // The cell records start with row and column, two bytes each, and a two-byte format index,
        // so single values begin at offset 6. put() gets true for numbers only; booleans pass
        // false although their text is "1" or "0".
        switch (r.type) {
        case kLabelSst: {
            const quint32 index = u32(d, 6);
            if (index >= quint32(shared.size()))
                refuse(QStringLiteral("공유 문자열 번호가 범위를 벗어났습니다."));
            grid.put(u16(d, 0), u16(d, 2), shared.value(index), false);
            break;
        }
        case kLabel: {
            Continued text(r, sheet);
            text.pos = 6;
            grid.put(u16(d, 0), u16(d, 2), text.string(), false);
            break;
        }
        case kNumber:
            grid.put(u16(d, 0), u16(d, 2), numberText(f64(d, 6)), true);
            break;
        case kRk:
            grid.put(u16(d, 0), u16(d, 2), numberText(rkValue(u32(d, 6))), true);
            break;
        case kMulRk: {
            // Row and first column take 4 bytes, each cell 6 (format index, then RK value) and the
            // last column 2. A body of 18 bytes holds (18 - 6) / 6 = 2 cells, with values at
            // offsets 6 and 12.
            if (d.size() < 6 || (d.size() - 6) % 6)
                refuse(QStringLiteral("MULRK 레코드의 길이가 올바르지 않습니다."));
            const int row = u16(d, 0), first = u16(d, 2), count = int((d.size() - 6) / 6);
            for (int i = 0; i < count; ++i)
                grid.put(row, first + i, numberText(rkValue(u32(d, 4 + 6 * i + 2))), true);
            break;
        }
        case kBoolErr:
            // Byte 7 tells whether byte 6 is an error code or a boolean.
            if (u8(d, 7))
                grid.put(u16(d, 0), u16(d, 2), errorText(u8(d, 6)), false);
            else
                grid.put(u16(d, 0), u16(d, 2), u8(d, 6) ? QStringLiteral("1") : QStringLiteral("0"), false);
            break;
        case kFormula: {
            const int row = u16(d, 0), column = u16(d, 2);
            // Forgets an earlier formula that got no STRING record, so a later text cannot land in
            // its cell.
            formulaRow = -1;
            // The eight result bytes at offset 6 are a double unless the last two are 0xFFFF. Then
            // byte 6 gives the kind (0 text, 1 boolean, 2 error) and byte 8 the value.
            if (u16(d, 12) != 0xFFFF) {
                grid.put(row, column, numberText(f64(d, 6)), true);
                break;
            }
            const quint8 kind = u8(d, 6);
            if (kind == 1)
                grid.put(row, column, u8(d, 8) ? QStringLiteral("1") : QStringLiteral("0"), false);
            else if (kind == 2)
                grid.put(row, column, errorText(u8(d, 8)), false);
            else
                grid.put(row, column, QString(), false);
            // The text itself comes in a later STRING record. The cell is put as empty for now,
            // and other record types in between leave the remembered position alone.
            if (kind == 0) {
                formulaRow = row;
                formulaColumn = column;
            }
            break;
        }
        case kString: {
            Continued text(r, sheet);
            const QString value = text.string();
            if (formulaRow >= 0)
                grid.put(formulaRow, formulaColumn, value, false);
            formulaRow = -1;
            break;
        }
        default:
            break;
        }
    }
    return grid.rows;
}

QList<QStringList> readXlsBytes(const QByteArray &file, int dateRow)
{
    // Repeated here because readXlsSheet passes bytes that did not come through readWorkbookFile
    // and its limit.
    if (file.size() > kMaxFileBytes)
        refuse(QStringLiteral("파일이 너무 큽니다."));
    const CompoundFile compound(file);
    // The stream is a temporary that lives until the call returns, long enough for the readers
    // that refer to it; the result holds its own texts.
    return readWorkbookStream(compound.workbook(), dateRow);
}

} // namespace biff8

std::optional<QList<QStringList>> readFirstXlsSheet(const QString &file, int dateRow, QString *error)
{
    // The file is read inside the lambda too, so a refusal there is handled like one from the
    // parser.
    return refusedAsNothing(
        [&] { return biff8::readXlsBytes(readWorkbookFile(file, biff8::kMaxFileBytes), dateRow); }, error);
}

std::optional<QList<QStringList>> readXlsSheet(const QByteArray &bytes, int dateRow, QString *error)
{
    return refusedAsNothing([&] { return biff8::readXlsBytes(bytes, dateRow); }, error);
}

} // namespace insa::office
