#include "platform/office/Workbook.h"
#include "tests/platform/office/Biff8Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using insa::office::readFirstWorksheet;

namespace {

// The extension chooses the reader, whatever its case; the row of dates is the caller's choice.
TEST(Workbook, TheExtensionChoosesTheReaderAndNoRowOfDatesKeepsNumbers)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("sheet.xlsx");
    lxw_workbook *book = workbook_new(xlsx.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_number(sheet, 0, 0, 45658, nullptr);
    worksheet_write_string(sheet, 1, 1, "등급", nullptr);
    workbook_close(book);

    insa::test::Biff8Book legacy;
    insa::test::Biff8Sheet cells;
    cells.number(0, 0, 45658).label(1, 1, "등급");
    legacy.sheets = { cells };
    const QString xls = dir.filePath("sheet.XLS");
    ASSERT_TRUE(insa::test::writeBytes(xls, insa::test::compoundFile(legacy.stream())));

    for (const QString &file : { xlsx, xls }) {
        SCOPED_TRACE(file.toStdString());
        QString error = "stale";
        const auto rows = readFirstWorksheet(file, -1, &error);
        ASSERT_TRUE(rows);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(*rows, (QList<QStringList> { { "45658" }, { "", "등급" } }));
        EXPECT_EQ(readFirstWorksheet(file, 0)->first(), QStringList { "2025-01-01" });
    }

    // An .xlsx named .xls goes to the legacy reader, which says why it refuses it.
    const QString misnamed = dir.filePath("misnamed.xls");
    ASSERT_TRUE(QFile::copy(xlsx, misnamed));
    QString error;
    EXPECT_FALSE(readFirstWorksheet(misnamed, -1, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
