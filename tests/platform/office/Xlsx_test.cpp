/*
 * Checks the workbook writer by opening the .xlsx it made as a zip archive and searching the XML
 * parts inside, so no spreadsheet program is needed. One sheet, wide enough to need a two-letter
 * column, feeds the layout, error and export tests. The export test passes a callback in place of
 * the desktop's opener and lets scripted dialogs record what the user would have been told.
 */
#include "platform/office/XlsxWriter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace insa::office;
using insa::test::ScriptedDialogs;

namespace {

QByteArray zipEntry(const QString &archive, const char *name)
{
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    if (!zip)
        return {};
    QByteArray out;
    if (zip_file_t *f = zip_fopen(zip, name, 0)) {
        char buf[4096];
        zip_int64_t n;
        // zip_fread gives 0 at the end and -1 on an error; both end the loop, so a failed read
        // returns the bytes read so far.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, n);
        zip_fclose(f);
    }
    zip_close(zip);
    return out;
}

// A query result of 27 fields and one record: the columns run from A to AA.
Sheet wideSheet()
{
    Sheet sheet;
    sheet.title = QStringLiteral("인원현황");
    QStringList record;
    for (int i = 1; i <= 27; ++i) {
        sheet.columnTitles << QStringLiteral("F%1").arg(i);
        record << QStringLiteral("v%1").arg(i);
    }
    sheet.appendRow(record, {});
    return sheet;
}

TEST(XlsxWriter, LaysOutTitleColumnTitlesAndRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.xlsx"));
    // An empty string means success; a failure returns a text instead.
    ASSERT_EQ(XlsxWriter::writeFile(path, wideSheet()), QString());
    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.isEmpty());
    // Row 1 holds the title, row 2 the column titles and row 3 the record; column 27 is AA, since
    // A to Z cover 26.
    for (const char *cell : { "r=\"A1\"", "r=\"A2\"", "r=\"AA2\"", "r=\"A3\"", "r=\"AA3\"" })
        EXPECT_TRUE(sheet.contains(cell)) << cell;
    // A 28th column would be AB, and the title fills A1 alone.
    EXPECT_FALSE(sheet.contains("r=\"AB2\""));
    EXPECT_FALSE(sheet.contains("r=\"B1\""));
    // Columns are fitted: one width per column.
    EXPECT_EQ(sheet.count("<col "), 27);
    for (const char *text : { "인원현황", "F27", "v27" })
        EXPECT_TRUE(strings.contains(text)) << text;
}

TEST(XlsxWriter, ReportsAnUnwritablePath)
{
    EXPECT_FALSE(XlsxWriter::writeFile(QStringLiteral("/nonexistent-folder/q.xlsx"), wideSheet()).isEmpty());
}

TEST(Workbook, IsHandedToTheDesktopOrReportedAsNotInstalled)
{
    ScriptedDialogs dialogs;
    QString handed;
    // The callback returns true when it took the file; then the path comes back and the file
    // remains for the caller to remove.
    const QString path = exportToWorkbook(nullptr, wideSheet(), [&](const QString &p) {
        handed = p;
        return true;
    });
    EXPECT_EQ(path, handed);
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    EXPECT_FALSE(zipEntry(path, "xl/worksheets/sheet1.xml").isEmpty());
    QFile::remove(path);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    QString offered;
    EXPECT_EQ(exportToWorkbook(nullptr, wideSheet(),
                  [&](const QString &p) {
                      offered = p;
                      return false;
                  }),
        QString());
    // The list was still empty after the first export, so this one message belongs to the second.
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The workbook stays, and the user learns where it is.
    EXPECT_TRUE(QFile::exists(offered));
    EXPECT_EQ(dialogs.shown().at(0).text,
        QStringLiteral("Excel이 설치 되지 않았습니다.\r\r저장한 파일: ") + QDir::toNativeSeparators(offered));
    QFile::remove(offered);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("확인"));
    EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Critical);
}

} // namespace
