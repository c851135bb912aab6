#include "StatusFixture.h"

#include "attendance/status/QBS090.h"
#include "framework/forms/ReportViewerForm.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MemGrid.h"

#include <gtest/gtest.h>

namespace {

// March 2024 (pay month 202404): 10000001 worked on the 5th with no overtime, took annual leave on
// the 6th with 2.5 extended and 1 night hours recorded, and has an overtime row on the 7th without
// attendance.
class QBS095Test : public StatusFixture
{
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        work("10000001", "2024-03-05", "01");
        work("10000001", "2024-03-06", "32");
        exec("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES ('2024-03-06', '10000001', 2.5, 1), "
             "('2024-03-07', '10000001', 3, 0)");
        f = open<TfrmQBS095>();
    }

    void search(const QString &month)
    {
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        driver->type("medSearchWORK_MONT", month);
        driver->press(Qt::Key_F3);
        f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2300") });
    }
    // The values of the 5th to 7th of March on a row of a grid with `fixed` fixed columns.
    static QStringList days5to7(insa::widgets::MemGrid *grid, int row, int fixed)
    {
        return { grid->text(row, fixed + 4), grid->text(row, fixed + 5), grid->text(row, fixed + 6) };
    }
    // The all-departments export of the daily page.
    QStringList exportAll(const QString &name)
    {
        f->chkExcelAllData->setChecked(true);
        const QString path = nextExport(name);
        f->bbtExcel->click();
        return sheet(path);
    }

    TfrmQBS095 *f = nullptr;
};

TEST_F(QBS095Test, TheDailyPageShowsTheKindOverExtendedAndNightHours)
{
    EXPECT_EQ(f->windowTitle(), "월근태 현황_전체");
    EXPECT_EQ(f->chk_part, nullptr);
    EXPECT_EQ(f->bbtWeek6, nullptr);
    EXPECT_EQ(f->BitBtn4, nullptr);
    EXPECT_EQ(f->Button1->text(), "근무결과표(ALL)");
    search("202404");
    ASSERT_TRUE(f->cdsDayWork->isActive());
    ASSERT_EQ(f->rgrDef->rowCount(), 6); // three rows per employee
    EXPECT_EQ(f->rgrDef->rowTexts(0).mid(0, 3), (QStringList { "", "10000001", "근태" }));
    EXPECT_EQ(f->rgrDef->rowTexts(1).mid(0, 3), (QStringList { "1", "김일", "연장" }));
    EXPECT_EQ(f->rgrDef->rowTexts(2).mid(0, 3), (QStringList { "", "과장", "심야" }));
    // A work day stays on the page; the overtime of a day without attendance does not show.
    EXPECT_EQ(days5to7(f->rgrDef, 0, 3), (QStringList { "근무", "년차", "" }));
    EXPECT_EQ(days5to7(f->rgrDef, 1, 3), (QStringList { "", "2.5", "" }));
    EXPECT_EQ(days5to7(f->rgrDef, 2, 3), (QStringList { "", "1", "" }));
    EXPECT_EQ(f->rgrDef->rowTexts(4).mid(0, 3), (QStringList { "2", "이이", "연장" }));
}

TEST_F(QBS095Test, TheAllDepartmentsExportLeavesWorkDaysOutAndFollowsTheSearchedPeriod)
{
    search("202503"); // February 2025: 28 days
    QStringList cells = exportAll(QStringLiteral("feb"));
    EXPECT_EQ(sheetRow(cells, 2).size(), 4 + 28);
    EXPECT_EQ(sheetRow(cells, 2).last(), "28  (금)");

    search("202404"); // March 2024: 31 days
    cells = exportAll(QStringLiteral("mar"));
    const QStringList header = sheetRow(cells, 2);
    ASSERT_EQ(header.size(), 4 + 31);
    EXPECT_EQ(header.mid(1, 4), (QStringList { "부서", "사원", "구분", "01  (금)" }));
    EXPECT_EQ(header.last(), "31  (일)");
    // 객실팀's employee first (three rows from row 3), then 10000001 from row 6.
    EXPECT_EQ(sheetRow(cells, 6).mid(2, 2), (QStringList { "10000001", "근태" }));
    EXPECT_EQ(QStringList({ sheetRow(cells, 6).value(8), sheetRow(cells, 6).value(9) }), (QStringList { "", "년차" }));
    EXPECT_EQ(sheetRow(cells, 7).mid(0, 4), (QStringList { "2", "식음팀", "김일", "연장" }));
    EXPECT_EQ(sheetRow(cells, 7).value(9), "2.5");
    // The page itself still shows the work day.
    EXPECT_EQ(days5to7(f->rgrDef, 0, 3).value(0), "근무");
}

TEST_F(QBS095Test, TheAllStaffReportsPassTheirOwnValues)
{
    search("202404");
    const struct
    {
        const char *button, *definition, *params;
    } cases[] = {
        { "BitBtn2", "WORK_RESULT2.mrd", "/rp [2024-03-01][2024-03-31][2300][202404][]" },
        { "Button1", "WORK_RESULT_tatal_2.mrd", "/rp [2024-03-01][2024-03-31][ ][202404][전체]" },
    };
    for (const auto &c : cases) {
        f->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        insa::forms::TfrmReportViewer *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<insa::forms::TfrmReportViewer *>(w))
                opened = v;
        ASSERT_NE(opened, nullptr) << c.button;
        EXPECT_EQ(opened->DefinitionFile(), QString::fromLatin1(c.definition));
        EXPECT_EQ(opened->ReportParams, QString::fromUtf8(c.params));
        delete opened;
    }
}

} // namespace
