#include "personnel/records/QAI205.h"
#include "tests/personnel/topics/AppraisalFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI205Test : public test::AppraisalFixture
{
protected:
    // Opens the screen as the user, searches and picks the period.
    void openOn(const char *user, int periodRow)
    {
        SessionEmpNo = QString::fromLatin1(user);
        f = open<TfrmQAI205>();
        driver->press(Qt::Key_F3);
        f->cdsQA200MS->setRecNo(periodRow);
    }

    TfrmQAI205 *f = nullptr;
};

TEST_F(QAI205Test, TheStandingDecidesWhoIsListed)
{
    const struct
    {
        const char *user;
        int periodRow; // 1 the open period, 2 the closed one
        QString state;
        bool evaluator;
        QStringList departments, counts, employees; // employees of the first department
        bool mayEdit;
    } cases[] = {
        // An evaluator in an open period: his work code above position '15'; the newcomer and the
        // retired employee are never counted.
        { "10000001", 1, "Y", true, { "영업팀", "관리팀" }, { "1", "1" }, { "10000002" }, true },
        // The same user in a closed period, where he is no evaluator: the HR standing shows all.
        { "10000001", 2, "N", false, { "영업팀", "관리팀", "시설팀" }, { "2", "1", "1" }, { "10000003", "10000002" },
            true },
        // A user without rights sees only himself, in a closed period and in an open one.
        { "10000005", 2, "N", false, { "시설팀" }, { "1" }, { "10000005" }, false },
        { "10000005", 1, "Y", false, { "시설팀" }, { "1" }, { "10000005" }, false },
    };
    for (const auto &c : cases) {
        openOn(c.user, c.periodRow);
        SCOPED_TRACE(std::string(c.user) + " period " + std::to_string(c.periodRow));
        EXPECT_EQ(f->PeriodState, c.state);
        EXPECT_EQ(f->Evaluator, c.evaluator);
        EXPECT_EQ(column(f->cdsQA200Dept, "R_NAME"), c.departments);
        EXPECT_EQ(column(f->cdsQA200Dept, "EMP_CNT"), c.counts);
        EXPECT_EQ(column(f->cdsQA200DT, "EMP_NO"), c.employees);
        EXPECT_EQ(f->bbtEdit->isEnabled(), c.mayEdit);
        EXPECT_EQ(f->bbtDelete->isEnabled(), c.mayEdit);
        driver.reset();
        delete m_form.data();
    }
}

TEST_F(QAI205Test, AScoreIsInsertedThenUpdatedAndItsRemovalKeepsTheEmployeeListed)
{
    openOn("10000001", 1);
    EXPECT_EQ(column(f->cdsQA200MS, "EVAL_DATE"), QStringList({ "2024-06-30", "2023-12-31" }));
    EXPECT_EQ(column(f->cdsQA200DT, "DATA_CHK"), QStringList { "N" });
    EXPECT_EQ(f->dedR_Name->text(), "영업팀");
    EXPECT_EQ(column(f->cdsQA200DT, "SOC_ID"), QStringList { socId(QDate::currentDate().year() - 35).insert(6, '-') });

    driver->press(Qt::Key_F5);
    type("dbeCEO_EVAL_POIN", "90");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "평가점수는 반드시 입력하세요");
    EXPECT_EQ(driver->focused(), "dbeEval_Poin");
    type("dbeEval_Poin", "150");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "점수는 0에서 100 사이로 입력하세요");
    type("dbeEval_Poin", "85.5");
    type("dbeEVAL_GRADE", "A");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT EMP_NO, CEO_EVAL_POIN, EVAL_POIN, EVAL_GRADE, U_EMP_NO FROM QA200DT"),
        QStringList { "10000002|90|85.5|A|10000001" });
    EXPECT_EQ(f->cdsQA200DT->fieldByName("EVAL_POIN").displayText(), "85.50");
    snapshot("QAI205");

    // The second save updates the row.
    driver->press(Qt::Key_F5);
    type("dbeEval_Poin", "88");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT EMP_NO, EVAL_POIN FROM QA200DT"), QStringList { "10000002|88" });

    // Removing the score keeps the employee listed without a total.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastText(), "선택된 자료를 삭제하시겠습니까?");
    EXPECT_TRUE(rows("SELECT EMP_NO FROM QA200DT").isEmpty());
    EXPECT_EQ(column(f->cdsQA200DT, "EMP_NO"), QStringList { "10000002" });
    EXPECT_EQ(column(f->cdsQA200DT, "DATA_CHK"), QStringList { "N" });
    EXPECT_EQ(column(f->cdsQA200DT, "EVAL_POIN"), QStringList { "" });
}

} // namespace
