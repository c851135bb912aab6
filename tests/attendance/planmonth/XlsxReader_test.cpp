#include "platform/office/XlsxReader.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// The plan worksheets come from Excel: dates typed into row 1 are day numbers, kinds typed as 1
// are numbers, names are shared strings; cells left empty are missing from the file.
TEST(XlsxReader, ReadsTheFirstSheetAsTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.xlsx");
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *first = workbook_add_worksheet(book, "계획");
    lxw_worksheet *second = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(first, 0, 0, "월", nullptr);
    worksheet_write_number(first, 0, 2, QDate(1899, 12, 30).daysTo(QDate(2024, 2, 16)), nullptr);
    worksheet_write_string(first, 0, 3, "2024-02-17", nullptr);
    worksheet_write_string(first, 1, 0, "202403", nullptr);
    worksheet_write_string(first, 1, 1, "10000001", nullptr);
    worksheet_write_number(first, 1, 2, 1, nullptr);
    worksheet_write_string(first, 1, 3, "휴무", nullptr);
    worksheet_write_number(first, 2, 3, 2.5, nullptr);
    worksheet_write_string(second, 0, 0, "other", nullptr);
    workbook_close(book);

    const std::optional<QList<QStringList>> rows = insa::office::readFirstSheet(path, 0);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0), (QStringList { "월", "", "2024-02-16", "2024-02-17" }));
    EXPECT_EQ(rows->at(1), (QStringList { "202403", "10000001", "1", "휴무" }));
    EXPECT_EQ(rows->at(2), (QStringList { "", "", "", "2.5" }));
    // Day numbers are read as dates only in the date row; by default there is none.
    EXPECT_EQ(insa::office::readFirstSheet(path)->at(0).at(2).toStdString(),
        QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 16))).toStdString());
}

TEST(XlsxReader, AFileThatIsNoWorkbookReadsAsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.xls");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xD0\xCF\x11\xE0 not a zip");
    f.close();
    EXPECT_FALSE(insa::office::readFirstSheet(path));
    EXPECT_FALSE(insa::office::readFirstSheet(dir.filePath("missing.xlsx")));
}

} // namespace
