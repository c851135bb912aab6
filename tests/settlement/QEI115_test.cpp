/*
 * Checks the entry of previous employers beside a year-end base row: who is listed, how lines are
 * numbered, what a save or delete does to a calculated year, and who may open the screen. The
 * tests work through function keys and then compare the table or the data set. Sign-in and input
 * period have to be set before the form is created, since the screen decides on opening whether
 * the user may stay.
 */
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "settlement/QEI115.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QMessageBox>
#include <QPointer>

using namespace insa;

namespace {

class QEI115Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10200001", "홍길동", "2010-01-01");
        employee("10200002", "김철수", "2010-01-01");
        // The second employee is left without a base row on purpose; the listing test adds it
        // later to see him appear.
        baseRow("10200001", "2025");
    }
    TfrmQEI115 *searched(const char *empNo = "")
    {
        auto *f = open<TfrmQEI115>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText(QLatin1String(empNo));
        driver->press(Qt::Key_F3);
        return f;
    }
};

TEST_F(QEI115Test, OnlyEmployeesWithABaseRowAreListed)
{
    auto *f = searched();
    EXPECT_EQ(f->cdsEmp->recordCount(), 1);
    EXPECT_EQ(f->cdsEmp->fieldByName("EMP_NO").asString(), "10200001");
    driver->press(Qt::Key_F8);
    dialogs.clear();
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    // A search that finds nobody leaves the data set closed, so its state is checked and not a
    // count of 0. The next F3 works without F8 because no list is shown.
    EXPECT_FALSE(f->cdsEmp->isActive());
    baseRow("10200002", "2025");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsEmp->fieldByName("EMP_NO").asString(), "10200002");
}

TEST_F(QEI115Test, NewProposesTheNextNumberAndEditRenumbers)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F4);
    // The first line of an employee gets 1. The focus then skips the proposed number and goes to
    // the company name.
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_SEQ_NO").asString(), "1");
    EXPECT_EQ(driver->focused(), "dbeYCAL_COMP_NAME");
    driver->type("dbeYCAL_COMP_NAME", "앞회사");
    driver->type("dbeYCAL_SAL_TOT_AMT", "12,000,000");
    driver->type("dbeYCAL_BGN_DATE", "20250101");
    driver->press(Qt::Key_F2);
    driver->press(Qt::Key_F5);
    // The number is part of what is edited: the stored line moves from 1 to 3. Had the save
    // inserted instead, the query below would return two rows.
    driver->type("dbeYCAL_SEQ_NO", "3");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_SAL_TOT_AMT, YCAL_BGN_DATE FROM QE022DT"),
        QStringList { "3|앞회사|12000000|2025-01-01" });
    expectAudited(QStringLiteral("QE022DT"), QStringLiteral("1 = 1"));
    driver->press(Qt::Key_F4);
    // The proposal is the highest number plus one, 3 + 1 = 4; counting the lines would give 1 + 1
    // = 2.
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_SEQ_NO").asString(), "4");
}

// A previous employer saved or deleted beside a calculated year changes what its calculation read:
// the save marks the year to be calculated again, in the same transaction.
TEST_F(QEI115Test, ASaveOrDeleteTakesACalculatedYearBackToBeCalculated)
{
    const QString calculated = QStringLiteral("SELECT YCAL_CALC_YN FROM QE020MS WHERE EMP_NO = '10200001'");
    exec(QStringLiteral("UPDATE QE020MS SET YCAL_CALC_YN = 'Y' WHERE EMP_NO = '10200001'"));
    auto *f = searched("10200001");
    driver->press(Qt::Key_F4);
    driver->type("dbeYCAL_COMP_NAME", "앞회사");
    driver->type("dbeYCAL_SAL_TOT_AMT", "12,000,000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows(calculated), QStringList { "N" });
    // The mark is set back to 'Y' so that the 'N' checked after the delete can come only from the
    // delete and not from the save before it.
    exec(QStringLiteral("UPDATE QE020MS SET YCAL_CALC_YN = 'Y' WHERE EMP_NO = '10200001'"));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE022DT"), QStringList { "0" });
    EXPECT_EQ(rows(calculated), QStringList { "N" });
    EXPECT_EQ(f->cdsDef->recordCount(), 0);
}

TEST_F(QEI115Test, ASelfServiceUserOutsideTheInputPeriodCannotKeepItOpen)
{
    const QString year = selfServiceYear();
    if (year != u"2025")
        baseRow("10200001", year);
    signInAs("10200001");
    // The period starts tomorrow, so today lies just outside it.
    inputPeriod(year, serverDay(1), serverDay(10));
    QPointer<TfrmQEI115> f = forms::createForm<TfrmQEI115>();
    // A form closed with deferred deletion lives on until its event is delivered, and no event
    // loop runs here. Sending those events by hand lets the QPointer turn null before it is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "조회기간이 아닙니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "사용불가");
}

TEST_F(QEI115Test, HrStaffAreNeverTurnedAway)
{
    // The period is as closed as in the test above, but nobody else is signed in, so the fixture's
    // own user opens the screen.
    const QString year = selfServiceYear();
    inputPeriod(year, serverDay(1), serverDay(10));
    auto *f = searched("10200001");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(f->bbtAdd->isEnabled());
}

} // namespace
