// An exported .xls read back by libfreexl, a reader that decodes the texts by the file's
// code-page record and never by the machine's locale, in a process whose locale is C.UTF-8 (the
// Debian default, under which a reader guessing from the locale garbles every Korean text).

#include "Biff8Workbook.h"
#include "platform/office/BiffWriter.h"
#include "platform/office/XlsExport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <freexl.h>
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

using namespace insa::office;

namespace {

// libfreexl opens workbooks only (a compound file with a "Book" stream whose globals name the
// sheets), not the bare worksheet stream of the Excel buttons. The worksheet goes unchanged
// behind globals of its own: a BIFF5 beginning of file, the records the writer puts between its
// beginning of file and its first cell (its code page), one sheet entry and the end of file. A
// worksheet without a code-page record thus gives globals without one.
QByteArray workbookAround(const QByteArray &worksheet)
{
    auto word = [&](qsizetype at) { return qFromLittleEndian<quint16>(worksheet.constData() + at); };
    qsizetype head = 4 + word(2); // past the beginning of file
    const qsizetype firstRecord = head;
    while (head + 4 <= worksheet.size() && word(head) != 0x0204 && word(head) != 0x0203 && word(head) != 0x000A)
        head += 4 + word(head + 2);
    const QByteArray leading = worksheet.mid(firstRecord, head - firstRecord);
    auto globals = [&](quint32 sheetAt) {
        QByteArray bof;
        for (const quint16 w : { quint16(0x0500), quint16(0x0005), quint16(0), quint16(0) })
            insa::test::putU16(bof, w);
        QByteArray sheet;
        insa::test::putU32(sheet, sheetAt);
        sheet.append(char(0)); // visible
        sheet.append(char(0)); // worksheet
        sheet.append(char(6));
        sheet.append("Sheet1");
        return insa::test::biffRecord(0x0809, bof) + leading + insa::test::biffRecord(0x0085, sheet)
            + insa::test::biffRecord(0x000A, {});
    };
    const QByteArray g = globals(quint32(globals(0).size()));
    insa::test::CompoundLayout layout;
    layout.streamName = QStringLiteral("Book");
    return insa::test::compoundFile(g + worksheet, layout);
}

// Sets the process's locale (the environment and the C library's) for the reading and puts the
// previous one back.
class LocaleScope
{
public:
    explicit LocaleScope(const char *locale)
        : m_lang(qgetenv("LANG"))
        , m_all(qgetenv("LC_ALL"))
        , m_c(std::setlocale(LC_ALL, nullptr))
    {
        qputenv("LANG", locale);
        qputenv("LC_ALL", locale);
        std::setlocale(LC_ALL, locale);
    }
    ~LocaleScope()
    {
        qputenv("LANG", m_lang);
        qputenv("LC_ALL", m_all);
        std::setlocale(LC_ALL, m_c.c_str());
    }

private:
    QByteArray m_lang, m_all;
    std::string m_c;
};

struct ReadBack
{
    int opened = -1;
    unsigned codePage = 0;
    std::map<std::pair<unsigned, unsigned>, std::string> cells; // texts as UTF-8, numbers as %g
};

ReadBack readWithFreexl(const QString &path)
{
    ReadBack out;
    const void *handle = nullptr;
    out.opened = freexl_open(path.toLocal8Bit().constData(), &handle);
    if (out.opened != FREEXL_OK)
        return out;
    freexl_get_info(handle, FREEXL_BIFF_CODEPAGE, &out.codePage);
    unsigned rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK)
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    continue;
                if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT)
                    out.cells[{ r, c }] = cell.value.text_value;
                else if (cell.type == FREEXL_CELL_DOUBLE)
                    out.cells[{ r, c }] = QString::number(cell.value.double_value, 'g', 15).toStdString();
            }
    freexl_close(handle);
    return out;
}

QString writtenWorkbook(const QTemporaryDir &dir, const QByteArray &worksheet)
{
    const QString path = dir.filePath(QStringLiteral("export.xls"));
    insa::test::writeBytes(path, workbookAround(worksheet));
    return path;
}

// The Hangul of the title, the column titles and the cells come back intact, numbers as numbers.
TEST(XlsInFreexl, HangulReadsBackUnderAnotherLocale)
{
    Sheet sheet;
    sheet.title = exportTitle(QStringLiteral("급상여 명세서"), QStringLiteral("2026-12 / 급여"));
    sheet.columnTitles = { QStringLiteral("부서"), QStringLiteral("성명"), QStringLiteral("실수령액") };
    const QList<ColumnKind> kinds { ColumnKind::Text, ColumnKind::Text, ColumnKind::Number };
    sheet.appendRow({ QStringLiteral("고객서비스팀"), QStringLiteral("홍길동"), QStringLiteral("2512340") }, kinds);
    sheet.appendRow({ QStringLiteral("Front"), QStringLiteral("김철수·Kim"), QStringLiteral("-15") }, kinds);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);

    QTemporaryDir dir;
    ReadBack back;
    {
        const LocaleScope locale("C.UTF-8");
        back = readWithFreexl(writtenWorkbook(dir, buffer.data()));
    }
    ASSERT_EQ(back.opened, FREEXL_OK);
    EXPECT_EQ(back.codePage, 949u);
    const std::map<std::pair<unsigned, unsigned>, std::string> expected {
        { { 0, 0 }, "급상여 명세서 - 2026-12 / 급여" },
        { { 2, 0 }, "부서" },
        { { 2, 1 }, "성명" },
        { { 2, 2 }, "실수령액" },
        { { 3, 0 }, "고객서비스팀" },
        { { 3, 1 }, "홍길동" },
        { { 3, 2 }, "2512340" },
        { { 4, 0 }, "Front" },
        { { 4, 1 }, "김철수·Kim" },
        { { 4, 2 }, "-15" },
    };
    EXPECT_EQ(back.cells, expected);
}

// The same worksheet without its code-page record leaves libfreexl nothing to decode the texts
// by: it refuses the file rather than guess. The record is what makes the texts readable.
TEST(XlsInFreexl, WithoutTheCodePageRecordTheTextsHaveNoCodePage)
{
    Sheet sheet;
    sheet.title = QStringLiteral("사원조회");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(BiffWriter::write(buffer, sheet).ok);
    QByteArray bare = buffer.data();
    ASSERT_EQ(qFromLittleEndian<quint16>(bare.constData() + 12), 0x0042);
    bare.remove(12, 6);

    QTemporaryDir dir;
    const LocaleScope locale("C.UTF-8");
    const ReadBack back = readWithFreexl(writtenWorkbook(dir, bare));
    EXPECT_EQ(back.codePage, 0u);
    EXPECT_TRUE(back.cells.empty());
}

} // namespace
