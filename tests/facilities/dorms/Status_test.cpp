/*
 * Checks the dormitory status form, whose tabs count the same stays by class, by building and by
 * department as of one date, and the prints made from it. SetUp stores one set of rooms, stays and
 * orders, and the expected tables are counts over exactly those rows, so changing a seeded row can
 * change several tests. A test calls searched() to open the form and fill its datasets, then
 * flattens them with table() for comparison. The print test also builds the report classes
 * directly, because titles and page layout are easier to read there than from the file F11 writes.
 */
#include "facilities/dorms/DormStatusPrints.h"
#include "facilities/dorms/QIS060.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/dorms/DormFixture.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <QTabWidget>
#include <iostream>

using namespace insa;

namespace {

// Two villages divided into buildings ("01", "06") and one of a single building ("02"); the
// reference date 2025-06-15.
class DormStatusTest : public test::DormFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the updates below change employees that are not
        // inserted here.
        DormFixture::SetUp();
        // Position codes up to "12" are merged into the executives' class.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '12', '상무'), ('Q005', '13', '과장'), "
             "('Q005', '15', '사원')");
        // Code 12 is the last one merged into the executives, so this employee counts under 임원
        // while code 13 keeps its own row.
        employee("10250004", "최상무", "12", "2000");
        exec("UPDATE QA010MS SET EMP_POS_CODE = '13' WHERE EMP_NO = '10250002'");
        exec("UPDATE QA010MS SET EMP_POS_CODE = '15' WHERE EMP_NO IN ('10250001', '10250003')");
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA, LAB_BGN_DATE) VALUES "
             "('16250002', '한노무', '0', '3000', '2025-01-01')");
        room("01", "A", "101", "2");
        // The N room counts among the rooms and places of building A but not among the usable
        // rooms: 3 rooms less 1 gives 2, and the places are 2 + 3 + 2 = 7.
        room("01", "A", "102", "3", "N");
        room("01", "A", "103", "2");
        room("01", "B", "201", "2");
        exec("UPDATE QI010MS SET LODG_END_DATE = '2025-01-31' WHERE LODG_BLD_NO = 'B'"); // out of service
        room("01", "Z", "301", "2"); // a building outside A-G
        room("02", "A", "101", "4");
        room("06", "A", "101", "2");
        // Shortens the stays below to plain literals. The person may be a Korean name, hence
        // fromUtf8 for that argument, and leaving out the last one gives a stay without an end
        // date.
        const auto s = [this](const char *town, const char *bld, const char *no, const char *pers, const char *kind,
                           const char *in, const char *out = "") {
            stay(QLatin1String(town), QLatin1String(bld), QLatin1String(no), QString::fromUtf8(pers),
                QLatin1String(kind), QLatin1String(in), QLatin1String(out));
        };
        s("01", "A", "101", "10250001", "1", "2025-01-01");
        s("01", "A", "101", "10250004", "1", "2025-01-01");
        s("02", "A", "101", "10250002", "1", "2025-01-01");
        // The same employee is present in villages 02 and 06 at once and counts in both, so the
        // totals are of stays, not of people.
        s("06", "A", "101", "10250002", "1", "2025-01-01", "2025-12-31"); // two present stays
        s("01", "Z", "301", "16250001", "2", "2025-01-01");
        s("02", "A", "101", "16250002", "2", "2025-01-01", "2025-05-31"); // ended
        s("06", "A", "101", "17250001", "4", "2025-01-01");
        s("02", "A", "101", "박외부", "3", "2025-01-01");
        // For these two stays the remark becomes the class: both texts appear as class code and
        // class name on the class tab.
        exec("UPDATE QI020MS SET LODG_BIGO = '용역A사' WHERE LODG_PERS = '17250001'");
        exec("UPDATE QI020MS SET LODG_BIGO = '경기도우미' WHERE LODG_PERS = '박외부'");
        confirmedOrder({ "10250001", "1", "2024-01-01", "01", "1000" });
        confirmedOrder({ "10250001", "2", "2025-07-01", "03", "3000" }); // after the date
        confirmedOrder({ "10250002", "1", "2024-01-01", "01", "2000" });
        confirmedOrder({ "10250004", "1", "2024-01-01", "01", "2000" });
    }

    // Opens a new form, sets the date before searching, and returns the form whether or not the
    // date was accepted; the bad-date test depends on that.
    TfrmQIS060 *searched(const QString &date = QStringLiteral("2025-06-15"))
    {
        auto *f = open<TfrmQIS060>();
        f->medSearchWORK_DATE->setText(date);
        search();
        return f;
    }

    // Renders each row as its cells joined by a bar. Fields are found by name, so the column order
    // of the query does not matter, but each name has to exist in the dataset.
    static QStringList table(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << ds->textAt(r, ds->findField(f)->index());
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(DormStatusTest, TheClassTabCountsPresentStaysByClassAndVillage)
{
    auto *f = searched();
    // The rows add up to 7 present stays. Village 1 has 3 of them: the executive, the employee of
    // class 15 and the day labourer in building Z. The stay that ended on 2025-05-31 is not
    // counted, and a class without stays keeps a row of zeros.
    EXPECT_EQ(table(f->cdsDef,
                  { "SELECT_KIND_CODE", "SELECT_KIND_NAME", "lodg_town_1", "lodg_town_2", "lodg_town_3", "lodg_town_4",
                      "lodg_town_5", "lodg_town_6", "CNT_TOT" }),
        (QStringList { "01|임원|1|0|0|0|0|0|1", "13|과장|0|1|0|0|0|1|2", "15|사원|1|0|0|0|0|0|1",
            "990|A/B|0|0|0|0|0|0|0", "992|일용직|1|0|0|0|0|0|1", "경기도우미|경기도우미|0|1|0|0|0|0|1",
            "용역A사|용역A사|0|0|0|0|0|1|1", "|합계|3|2|0|0|0|2|7" }));
    EXPECT_EQ(f->RecordCount, 8);
}

TEST_F(DormStatusTest, TheBuildingTabRanksRoomsPlacesAndOccupants)
{
    auto *f = searched();
    const QStringList fields { "GUBUN", "TOWN1_A", "TOWN1_B", "TOWN1", "TOWN2", "TOWN6_A", "TOWN6", "TOT" };
    // Building B went out of service before the date and gives zeros. Building Z is left out
    // altogether, so village 1 has 2 occupants here against 3 on the class tab. Free rooms are
    // usable less occupied: 2 - 1 = 1.
    EXPECT_EQ(table(f->cdsTOWN, fields),
        (QStringList { "총객실수|3|0|3|1|1|1|5", "공용실/미사용|1|0|1|0|0|0|1", "사용가능객실|2|0|2|1|1|1|4",
            "현사용객실|1|0|1|1|1|1|3", "수용인원|7|0|7|4|2|2|13", "잔여객실|1|0|1|0|0|0|1",
            "현재사용인원|2|0|2|2|2|2|6" }));
}

TEST_F(DormStatusTest, TheDepartmentTabTakesTheOrderValidOnTheDate)
{
    auto *f = searched();
    // Employee 10250001 counts under 영업팀 by the order of 2024; the one that starts on 2025-07-01
    // does not apply yet. The total is 6 rather than 7 because the outside guest in village 2
    // belongs to no department.
    EXPECT_EQ(table(f->cdsDept, { "DEPT_NAME", "TOWN1", "TOWN2", "TOWN6", "TOT" }),
        (QStringList { "영업팀|1|0|0|1", "관리본부|1|1|1|3", "시설팀|1|0|1|2", "합계|3|1|2|6" }));
}

TEST_F(DormStatusTest, ABadDateIsRefusedAndExcelIsForHrUsersOnly)
{
    auto *f = searched(QStringLiteral("2025-13-01"));
    EXPECT_EQ(texts(), QStringList { "기준일자를 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    // A refused date leaves the form in Mode 0, and the same form searches normally once the date
    // is corrected.
    EXPECT_EQ(f->Mode, 0);
    f->medSearchWORK_DATE->setText(QStringLiteral("2025-06-15"));
    search();
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    // The driver is dropped before the form it works on is deleted. The session user is then
    // changed and reloaded before the next form opens, so that form sees the rights of the second
    // employee.
    driver.reset();
    delete m_form.data();
    SessionEmpNo = QStringLiteral("10000002");
    LoadEmpInfo();
    f = searched();
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

TEST_F(DormStatusTest, TheTwoPrintsAndNothingForTheDepartmentTab)
{
    auto *f = searched();
    const QString pdf = QDir::current().filePath(QStringLiteral("QIP060.pdf"));
    // A file left by an earlier run would satisfy the check after F11, so it is removed first.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    ASSERT_TRUE(QFile::exists(pdf));
    QStringList towns;
    for (const QString &code : TfrmQIS060::DisplayTowns())
        towns << code;
    // The title takes its month from the first date and the condition line takes the second one,
    // which is why the two dates differ. Fixed dates also keep the texts independent of the day
    // the test runs.
    TfrmQIP060 cls(QStringLiteral("2025-06-15"), QStringLiteral("2025-06-20"), towns);
    cls.setRecords(f->cdsDef->cloneCursor());
    ASSERT_EQ(cls.qrpReport.prepare(), 1);
    EXPECT_EQ(cls.qrlTitle->text(), "직원숙소 인원현황(2025년06월)");
    EXPECT_EQ(cls.qrlCondition->text(), "2025.  06.  20. 현재");
    ASSERT_FALSE(test::writePagePng(cls.qrpReport, 0, QStringLiteral("QIP060_page1")).isEmpty());
    const QStringList texts = test::pdfPageTexts(pdf);
    // The text check runs only if page texts could be read from the file; an empty list does not
    // fail the test.
    if (!texts.isEmpty()) {
        EXPECT_TRUE(texts.at(0).contains("임원"));
    }

    // The current tab decides which print F11 makes, so the same key now writes the building
    // report.
    f->pgcStatus->setCurrentWidget(f->tshTownSum);
    const QString pdf64 = QDir::current().filePath(QStringLiteral("QIP064.pdf"));
    QFile::remove(pdf64);
    dialogs.setDefaultPrinterFile(pdf64);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    ASSERT_TRUE(QFile::exists(pdf64));
    TfrmQIP064 town(QStringLiteral("2025-06-15"), QStringLiteral("2025-06-20"), towns);
    town.setRecords(f->cdsTOWN->cloneCursor());
    ASSERT_EQ(town.qrpReport.prepare(), 1);
    EXPECT_EQ(town.qrlTitle->text(), "직원숙소 사용현황(2025년06월)");
    EXPECT_EQ(town.qrlCondition->text(), "As of 2025.  06.  20.");
    EXPECT_EQ(town.qrpReport.orientation(), QPageLayout::Landscape);
    ASSERT_FALSE(test::writePagePng(town.qrpReport, 0, QStringLiteral("QIP064_page1")).isEmpty());
    std::cout << "dorm status prints: " << pdf.toStdString() << ", " << pdf64.toStdString() << "\n";

    f->pgcStatus->setCurrentWidget(f->tshDeptSum);
    const QString none = QDir::current().filePath(QStringLiteral("QIS060_dept.pdf"));
    QFile::remove(none);
    dialogs.setDefaultPrinterFile(none);
    // A printer file and a Yes are ready here as well, so the absent file means that this tab
    // prints nothing, not that an answer was lacking.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    EXPECT_FALSE(QFile::exists(none));
    snapshot(f, QStringLiteral("QIS060"));
}

} // namespace
