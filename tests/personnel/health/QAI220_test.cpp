/*
 * Tests the TfrmQAI220 screen, which keeps check-up rows in QA180MS, by pressing keys and
 * comparing the cdsDef list, the table and the messages. Special attention goes to the empty list:
 * a search without a result closes cdsDef, New has to open it again, and cancelling must close it
 * once more. The last test covers the search conditions of a user without rights, where a refused
 * search leaves Mode at 0.
 */
#include "personnel/records/QAI220.h"
#include "tests/personnel/health/HealthFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI220Test : public test::HealthFixture
{
protected:
    // Set by each test and not in SetUp, because rows and the signed-in user may have to be in
    // place before the form opens.
    TfrmQAI220 *f = nullptr;
};

TEST_F(QAI220Test, NewOnAnEmptyListOpensAnEmptyListAndSavesTheSearchedEmployee)
{
    f = open<TfrmQAI220>();
    EXPECT_FALSE(f->bbtPrint->isVisible());
    // The employee entered here matters beyond the search: the new row below takes its number and
    // name.
    enter("edtSearchEMP_NO", "10000002", "medSearchMEXA_DATE_From");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "홍길동");
    driver->press(Qt::Key_F3);
    EXPECT_FALSE(f->cdsDef->isActive()); // nothing found: the list is closed

    driver->press(Qt::Key_F4);
    // New has to open the closed list before it can insert; the checks that follow need that row.
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_EQ(f->cdsDef->state(), data::DataSet::State::Insert);
    EXPECT_EQ(f->dedEMP_NO->text(), "10000002");
    EXPECT_EQ(f->dedEMP_K_NAME->text(), "홍길동");
    EXPECT_TRUE(f->dedEMP_NO->isEnabled());

    // Month 13 makes the date invalid. Mode stays 3 after the refusal, so the same new row can be
    // corrected and saved.
    type("medMEXA_DATE", "20101301");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "검진일자를 제대로 입력하세요.");
    EXPECT_EQ(f->Mode, 3);

    dialogs.clear();
    type("medMEXA_DATE", "20240510");
    choose("cmbMEXA_JOB_TYPE", "2");
    choose("cmbMEXA_RESULT", "1");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(f->Mode, 1);
    // 대상여부 not chosen: stored 'N', listed without a name.
    EXPECT_EQ(rows("SELECT EMP_NO, MEXA_DATE, MEXA_YN, MEXA_JOB_TYPE, MEXA_RESULT, U_EMP_NO FROM QA180MS"),
        QStringList { "10000002|2024-05-10|N|2|1|10000001" });
    // The saved row shows the department and position as of the check-up date.
    EXPECT_EQ(column(f->cdsDef, "ANN_AFF_DEPT_NAME"), QStringList { "영업팀" });
    EXPECT_EQ(column(f->cdsDef, "ANN_POS_NAME"), QStringList { "부장" });
    EXPECT_EQ(column(f->cdsDef, "MEXA_JOB_TYPE_NAME"), QStringList { "영업" });

    // The list, read again, names the codes.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsDef, "MEXA_YN_NAME"), QStringList { "" });
    EXPECT_EQ(column(f->cdsDef, "MEXA_RESULT_NAME"), QStringList { "완료" });
    EXPECT_EQ(f->cmbMEXA_RESULT->currentText().trimmed(), "완료");
    snapshot("QAI220");

    // Edit locks the employee; a second row of the same employee is refused by the database.
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->dedEMP_NO->isEnabled());
    EXPECT_FALSE(f->ppwEMP_NO->isEnabled());
    driver->press(Qt::Key_F8);
}

TEST_F(QAI220Test, CancellingTheNewRowOfAnEmptyListClosesItAgain)
{
    f = open<TfrmQAI220>();
    // No row was inserted, so F3 closes the list and F4 opens it just for the new row. F8 must
    // undo both steps, yet Mode ends at 1 and not at 0.
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_TRUE(f->cdsDef->isActive());
    driver->press(Qt::Key_F8);
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QAI220Test, AUserWithoutRightsSearchesTheFullOwnNumberWithinTheDates)
{
    // Both employees have a check-up on the same day, so a result with only 10000005 proves the
    // filter on the number and not on the date.
    exec("INSERT INTO QA180MS (EMP_NO, MEXA_DATE, MEXA_YN) VALUES ('10000005', '2024-03-01', '1')");
    exec("INSERT INTO QA180MS (EMP_NO, MEXA_DATE, MEXA_YN) VALUES ('10000002', '2024-03-01', '1')");
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI220>();
    // Four digits are not accepted as a prefix from this user; the full eight are required.
    type("edtSearchEMP_NO", "1000");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "사원번호(8자리)를 제대로 입력하세요." });
    EXPECT_EQ(lastCaption(), "조건오류");
    EXPECT_EQ(f->Mode, 0);

    // The stored date is 2024-03-01 and both bounds include their own day: 20240301 to 20240301
    // finds it, from 20240302 or up to 20240229 does not.
    const struct
    {
        const char *from, *to;
        bool found;
    } cases[] = {
        { "", "", true }, { "20240301", "20240301", true }, { "20240302", "", false }, { "", "20240229", false },
        { "", "20241399", true }, // an invalid to-date means no upper bound
    };
    for (const auto &c : cases) {
        dialogs.clear();
        type("edtSearchEMP_NO", "10000005");
        type("medSearchMEXA_DATE_From", c.from);
        type("medSearchMEXA_DATE_To", c.to);
        driver->press(Qt::Key_F3);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.from << "~" << c.to;
        EXPECT_EQ(column(f->cdsDef, "EMP_NO"), c.found ? QStringList { "10000005" } : QStringList())
            << c.from << "~" << c.to;
        // Leaves the result, so that the next case can fill in the conditions again.
        driver->press(Qt::Key_F8);
    }
    // Unlike the to-date, an invalid from-date is refused with a message.
    type("medSearchMEXA_DATE_From", "20241301");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lastText(), "검진일자(From)를 제대로 입력하세요.");
}

} // namespace
