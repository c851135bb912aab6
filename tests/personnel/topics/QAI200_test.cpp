/*
 * Drives the appraisal period screen with key presses and typed text, then checks what the user
 * sees and what the tables hold. One test opens the screen as a user it refuses; the other walks
 * one form through adding, moving and deleting periods. That walk is one sequence on shared state:
 * the score entered first is what later has to follow its period and block its deletion, so its
 * steps cannot be reordered.
 */
#include "personnel/records/QAI200.h"
#include "tests/personnel/topics/AppraisalFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI200Test : public test::AppraisalFixture
{
protected:
    TfrmQAI200 *f = nullptr;
};

TEST_F(QAI200Test, OnlyAnAppraisalOfficerKeepsTheScreenOpen)
{
    SessionEmpNo = QStringLiteral("10000002");
    QPointer<TfrmQAI200> form = forms::createForm<TfrmQAI200>();
    QApplication::processEvents();
    // Plain processEvents may leave deferred deletions pending outside an event loop, so they are
    // sent explicitly; the QPointer then shows whether the form has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.texts(), QStringList { "고과담당자만 볼 수 있습니다." });
    EXPECT_EQ(lastCaption(), "사용불가");
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    delete form.data();
}

TEST_F(QAI200Test, ANewDateCarriesTheScoresAndAPeriodWithScoresIsKept)
{
    score("2024-06-30", "10000002", 80);
    f = open<TfrmQAI200>();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(f->bbtExcel->isVisible());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsQA200MS, "EVAL_DATE"), QStringList({ "2024-06-30", "2023-12-31" }));
    EXPECT_EQ(f->medEVAL_DATE->text(), "2024-06-30");

    // A new period needs its date.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->medEVAL_DATE->text(), QDate::currentDate().toString(Qt::ISODate));
    type("medEVAL_DATE", "");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "평가일자는 반드시 입력하세요");
    type("medEVAL_DATE", "20251231");
    type("dmmEVAL_TRG", "전 직원");
    type("medEVAL_FROM_DATE", "20260105");
    type("medEVAL_TO_DATE", "20260115");
    // Cleared so that the emptiness check below covers this save alone and not the earlier
    // refusal.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(rows("SELECT EVAL_DATE, EVAL_TRG, EVAL_FROM_DATE, EVAL_TO_DATE, U_EMP_NO FROM QA200MS WHERE EVAL_DATE = "
                   "'2025-12-31'"),
        QStringList { "2025-12-31|전 직원|2026-01-05|2026-01-15|10000001" });
    snapshot("QAI200");

    // The period with a score moves to its new date with the score and its evaluator.
    ASSERT_TRUE(f->cdsQA200MS->locate("EVAL_DATE", { "2024-06-30" }));
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->Mode, 2);
    type("medEVAL_DATE", "20240701");
    EXPECT_EQ(f->medEVAL_DATE->text(), "2024-07-01");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(rows("SELECT EVAL_DATE, EMP_NO FROM QA200DT"), QStringList { "2024-07-01|10000002" });
    EXPECT_EQ(rows("SELECT EVAL_DATE, EMP_NO FROM QA205DT"), QStringList { "2024-07-01|10000001" });

    // It cannot be deleted while it has scores; a period without scores can.
    dialogs.clear();
    // The answer is set before the key, because the question comes up while the key press is
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastText(), "평가점수가 입력된 고과는 삭제할 수 없습니다.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA200MS WHERE EVAL_DATE = '2024-07-01'"), QStringList { "1" });
    ASSERT_TRUE(f->cdsQA200MS->locate("EVAL_DATE", { "2023-12-31" }));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "선택된 자료를 삭제하시겠습니까?" });
    EXPECT_TRUE(rows("SELECT EVAL_DATE FROM QA200MS WHERE EVAL_DATE = '2023-12-31'").isEmpty());
    // Two periods at the start, one added and one deleted: 2 + 1 - 1 = 2.
    EXPECT_EQ(f->RecordCount, 2);
}

} // namespace
