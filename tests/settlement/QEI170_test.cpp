/*
 * Drives the TfrmQEI170 form through simulated key presses and checks both what it shows and what
 * ends up in QE050MS. Every test starts from one seeded row for 2025, and most reach the form
 * through a helper that opens it and runs a search. F4 starts a new row, F5 an edit, F2 saves and
 * F9 deletes. Replies to dialogs are set before the action that raises them.
 */
#include "settlement/QEI170.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QTemporaryDir>

using namespace insa;

namespace {

class QEI170Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        // Tests that read QE050MS without a WHERE clause count on this being its only row, so a
        // second seeded row would break their expected lists.
        exec("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE, SR_END_DATE, RE_BGN_DATE, "
             "RE_END_DATE) VALUES ('2025', '2026-01-15', '2026-01-31', '2026-02-01', '2026-02-10', '2026-02-11', "
             "'2026-02-28')");
    }
    // Typing the year and pressing F3 leaves the form in its after-search state, whether or not
    // the year has a row.
    TfrmQEI170 *searched(const QString &year)
    {
        auto *f = open<TfrmQEI170>();
        driver->type(QStringLiteral("medSearchYCAL_YEAR"), year);
        driver->press(Qt::Key_F3);
        return f;
    }
};

TEST_F(QEI170Test, SearchShowsTheYearsRowOrNothing)
{
    auto *f = searched("2025");
    EXPECT_EQ(column(f->rgrDef, 1), QStringList { "2026-01-15" });
    EXPECT_EQ(f->medYCAL_YEAR->text(), "2025");
    EXPECT_EQ(f->medIN_END_DATE->text(), "2026-01-31");
    EXPECT_FALSE(f->Button1->isVisible());
    driver->press(Qt::Key_F8);
    driver->type(QStringLiteral("medSearchYCAL_YEAR"), "2024");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_TRUE(f->medYCAL_YEAR->isBlank());
}

TEST_F(QEI170Test, ASecondRowForAYearIsRefusedAndANewYearIsStored)
{
    auto *f = searched("2026");
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("medYCAL_YEAR"), "2025");
    driver->type(QStringLiteral("medIN_BGN_DATE"), "2027-01-10");
    driver->press(Qt::Key_F2);
    // ASSERT rather than EXPECT, because first() below must not run on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "해당 년도는  : 2025\r\r이미 등록되어 있습니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "중복");
    EXPECT_EQ(driver->focused(), "medYCAL_YEAR");
    // The refusal keeps the form in insert mode with its input intact, so only the year needs
    // retyping.
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(rows("SELECT IN_BGN_DATE FROM QE050MS"), QStringList { "2026-01-15" });

    driver->type(QStringLiteral("medYCAL_YEAR"), "2026");
    driver->type(QStringLiteral("medIN_END_DATE"), "2027-01-31");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The start date typed before the refusal is stored with the new year; the untouched
    // SR_BGN_DATE comes back empty, hence the trailing bar.
    EXPECT_EQ(rows("SELECT YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, SR_BGN_DATE FROM QE050MS WHERE YCAL_YEAR = '2026'"),
        QStringList { "2026|2027-01-10|2027-01-31|" });
    expectAudited(QStringLiteral("QE050MS"), QStringLiteral("YCAL_YEAR = '2026'"));
}

TEST_F(QEI170Test, AnUpdateNeverChangesTheYear)
{
    auto *f = searched("2025");
    driver->press(Qt::Key_F5);
    EXPECT_TRUE(f->medYCAL_YEAR->isReadOnly() || !f->medYCAL_YEAR->isEnabled());
    // setText works even on a read-only or disabled field, so this checks that saving ignores a
    // changed year: 2030 must not reach the table.
    f->medYCAL_YEAR->setText("2030");
    driver->type(QStringLiteral("medIN_END_DATE"), "2026-02-05");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT YCAL_YEAR, IN_END_DATE FROM QE050MS"), QStringList { "2025|2026-02-05" });
    screenshot(f, QStringLiteral("QEI170"));
}

TEST_F(QEI170Test, DeleteAsksFirst)
{
    auto *f = searched("2025");
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "정산년도: 2025\r삭제 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE050MS"), QStringList { "1" });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE050MS"), QStringList { "0" });
    EXPECT_EQ(f->RecordCount, 0);
}

TEST_F(QEI170Test, TheHiddenImportStoresTheValuesOfTheSimplifiedServiceForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><form form_cd=\"O101M\"><man resid=\"X1\" "
               "name=\"홍\"><data/></man><man resid=\"X2\"><data/></man><note/></form>"
               "<form form_cd=\"J301Y\"><man name=\"김\" resid=\"Y\"><data><amt>1</amt></data></man></form></doc>");
    // Closing flushes the buffered XML to disk before the form opens the file.
    file.close();
    auto *f = open<TfrmQEI170>();
    dialogs.answerFile(path);
    // Called directly because the button is not visible to click.
    f->Button1Click();
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(rows("SELECT VAL1, VAL2 FROM DATEMP"), (QStringList { "연말정산PDF|X1", "연말정산PDF|X1" }));
    EXPECT_THROW(settlement::simplifiedServiceValues("<a><b>"), std::runtime_error);
}

} // namespace
