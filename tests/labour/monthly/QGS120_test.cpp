/*
 * Drives the monthly work overview form as a user would, from sign-in and search to the day grid,
 * summary, report viewers, pending approvals and six-day-week export. Day records written through
 * the fixture feed the form, and searchAt() leaves it on department 5100 with its messages
 * cleared, so said() holds only what later clicks caused. The approval and week tests run under
 * both the personnel user and the team leader of 5100, because the signed-in user decides which
 * departments count.
 */
#include "labour/monthly/QGP125.h"
#include "labour/monthly/QGS120.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/labour/monthly/MonthlyFixture.h"

#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace insa;

namespace {

class QGS120Test : public MonthlyFixture
{
protected:
    // The user is set before the form opens, and the month before F3 runs the search. A second
    // call in one test opens the form again under the new user and replaces f.
    TfrmQGS120 *searchAt(const char *emp = "10240001", const char *month = "202509")
    {
        SessionEmpNo = QLatin1String(emp);
        f = open<TfrmQGS120>();
        f->medSearchWORK_MONT->setText(QLatin1String(month));
        driver->press(Qt::Key_F3);
        if (f->cdsDept->isActive())
            f->cdsDept->locate("AFF_CODE", { QStringLiteral("5100") });
        // said() joins the messages shown since the last clear, so those of opening and searching
        // are dropped here.
        dialogs.clear();
        return f;
    }
    // Moves ds to the labourer's row as a side effect. A missing labourer gives "none", so he
    // cannot pass for a blank day.
    QString cell(data::DataSet *ds, const char *lab, const char *field)
    {
        return ds->locate("LAB_NO", { QLatin1String(lab) }) ? ds->fieldByName(QLatin1String(field)).asString()
                                                            : QStringLiteral("none");
    }
    TfrmQGS120 *f = nullptr;
};

TEST_F(QGS120Test, DayGridWithAndWithoutAllKinds)
{
    day("16260001", "2025-09-01", "0");
    day("16260001", "2025-09-02", "4");
    day("16260007", "2025-09-03", "1");
    searchAt();
    ASSERT_EQ(f->cdsDept->fieldByName("AFF_CODE").asString(), "5100");
    EXPECT_EQ(f->cdsDept->fieldByName("LAB_CNT").asString(), "3");
    // Three rows although only two labourers have day records: a labourer without records keeps
    // his row.
    EXPECT_EQ(f->cdsDayWork->recordCount(), 3);
    // Without the all-kinds box an ordinary day of work stays blank, while half days and rests
    // show.
    EXPECT_EQ(cell(f->cdsDayWork, "16260001", "WORK_KIND_NAME_0901"), "");
    EXPECT_EQ(cell(f->cdsDayWork, "16260001", "WORK_KIND_NAME_0902"), "반일");
    EXPECT_EQ(cell(f->cdsDayWork, "16260007", "WORK_KIND_NAME_0903"), "휴무");
    // Two columns besides the days from 2025-08-16 to 2025-09-15, which are 16 + 15 = 31.
    EXPECT_EQ(f->rgrDayWork->columnCount(), 2 + 31);
    f->chkAllWork->click();
    EXPECT_EQ(cell(f->cdsDayWork, "16260001", "WORK_KIND_NAME_0901"), "출근");
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    EXPECT_TRUE(f->chkExcelAllData->isEnabled());
    EXPECT_FALSE(f->grpExcelKind->isVisible());

    // The summary with the day list of the chosen labourer.
    f->pgcWork->setCurrentWidget(f->tshSumWork);
    EXPECT_TRUE(f->grpExcelKind->isVisible());
    // Unlike the day grid, the summary leaves out the labourer without records.
    ASSERT_EQ(f->cdsSumWork->recordCount(), 2);
    // The day list follows the summary's current row, so this must come before the list is read.
    ASSERT_TRUE(f->cdsSumWork->locate("LAB_NO", { QStringLiteral("16260001") }));
    EXPECT_EQ(f->cdsSumWork->fieldByName("WORK_KIND_4").asString().toDouble(), 0.5);
    EXPECT_EQ(f->cdsSumWorkList->recordCount(), 2);
    EXPECT_EQ(f->cdsSumWorkList->fieldByName("WORK_KIND_NAME").asString(), "출근");
    savePng(f, "QGS120");

    // The all-departments list export is refused.
    f->chkExcelAllData->setChecked(true);
    f->rbtExcelKindList->setChecked(true);
    f->bbtExcel->click();
    EXPECT_EQ(said(), "Excel불가:근태내역은 전체 자료를 Excel Download 하지 않습니다.");
}

TEST_F(QGS120Test, WorkResultReports)
{
    searchAt();
    const struct
    {
        // The period comes from the month searched, 202509 giving 2025-08-16 to 2025-09-15. The
        // company-wide report has a blank in place of the department code.
        const char *button, *file, *params;
    } cases[] = {
        { "BitBtn2", "ABWORK_RESULT.mrd", "/rp [2025-08-16][2025-09-15][5100][202509][운영본부]" },
        { "Button1", "ABWORK_RESULT_ALL.mrd", "/rp [2025-08-16][2025-09-15][ ][202509][전체]" },
    };
    for (const auto &c : cases) {
        driver->click(QLatin1String(c.button));
        auto *v = viewer<TfrmQGP125>();
        ASSERT_TRUE(v) << c.button;
        EXPECT_EQ(v->DefinitionFile(), QLatin1String(c.file));
        EXPECT_EQ(v->ReportParams, QString::fromUtf8(c.params));
        // viewer() looks among visible windows, so this one is closed before the next button is
        // tried.
        v->close();
        QApplication::processEvents();
    }
}

TEST_F(QGS120Test, PendingApprovalsOfTheVisibleDepartments)
{
    // Y in AFF_APPR_YN keeps this day off the pending list.
    day("16260001", "2025-09-01", "0", "Y");
    searchAt();
    f->BitBtn4->click();
    EXPECT_EQ(said(), "입력완료:미결재 자료가 없습니다.");
    EXPECT_FALSE(f->panResult->isVisibleTo(f));

    // Added without a new search, as the button reads the table at each click. The approved 1st
    // stays out, hence 2 rows.
    day("16260001", "2025-09-02", "0");
    day("16260004", "2025-09-02", "0");
    f->BitBtn4->click();
    EXPECT_TRUE(f->panResult->isVisibleTo(f));
    EXPECT_EQ(f->cdsNon->recordCount(), 2);
    EXPECT_EQ(cell(f->cdsNon, "16260001", "AFF_APPR_OX"), "Ｘ");
    driver->click("bbt_Cal_Cancel");
    EXPECT_FALSE(f->panResult->isVisibleTo(f));

    // The team leader of 5100 sees only his department's days.
    searchAt("10000004");
    f->BitBtn4->click();
    EXPECT_EQ(f->cdsNon->recordCount(), 1);
    EXPECT_EQ(f->cdsNon->fieldByName("LAB_NO").asString(), "16260001");
}

TEST_F(QGS120Test, SixDayWeeksOfTheVisibleDepartments)
{
    int n = 1;
    // Weeks run Monday to Sunday, numbered from 1: 08-04 to 08-10 is the first, 08-18 to 08-24 the
    // third.
    for (QDate d(2025, 8, 4); d < QDate(2025, 9, 30); d = d.addDays(7))
        run("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES (:pN, :pF, :pT)",
            { { "pN", QString::number(n++) }, { "pF", d.toString(Qt::ISODate) },
                { "pT", d.addDays(6).toString(Qt::ISODate) } });
    // Monday 18 to Saturday 23 August lie in one week and inside the pay month, which gives WEEK_6
    // its 1.
    for (const char *lab : { "16260001", "16260004" })
        for (int i = 0; i < 6; ++i)
            day(lab, QDate(2025, 8, 18).addDays(i).toString(Qt::ISODate).toLatin1().constData(), "0");
    for (const auto &[emp, expected] : { std::pair { "10240001", 2 }, std::pair { "10000004", 1 } }) {
        searchAt(emp);
        // Must precede the click, since the export takes its file name and answer from here. It
        // also removes the previous user's file, so the check below proves a new one.
        const QString path = nextExport(QStringLiteral("week6"));
        f->bbtWeek6->click();
        EXPECT_TRUE(QFile::exists(path)) << emp;
        EXPECT_EQ(f->cdsWeek->recordCount(), expected) << emp;
        ASSERT_TRUE(f->cdsWeek->locate("LAB_NO", { QStringLiteral("16260001") })) << emp;
        EXPECT_EQ(f->cdsWeek->fieldByName("WEEK_6").asString().toDouble(), 1);
        EXPECT_EQ(f->cdsWeek->fieldByName("DAY_COST").asString().toDouble(), 80000);
    }
}

} // namespace
