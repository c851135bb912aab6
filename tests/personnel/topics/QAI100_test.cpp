/*
 * Drives the course screen TfrmQAI100 through its keys and checks the list, the messages and the
 * rows in QA090MS. The first test runs combinations of the kind, date and refund radios over three
 * prepared courses. The second enters one course with mistakes, repairs them one by one until F2
 * stores it, then edits and deletes it. Later steps build on the values typed before them, so
 * their order matters.
 */
#include "personnel/records/QAI100.h"
#include "tests/personnel/health/HealthFixture.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// Of the three courses, two have a refund and one has none, and one is a training (type 2) while
// the others are type 1, so the radios can be told apart by the start dates listed.
class QAI100Test : public test::HealthFixture
{
protected:
    void SetUp() override
    {
        HealthFixture::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q033', '01', '리더십'), ('Q033', '02', '안전')");
        // 홍길동 moves to 관리팀 on 2022-01-01.
        confirmedOrder({ "10000002", "2022010101", "2022-01-01", "03", "2000", "2000", "06" });
        course("10000002", "2021-12-20", "2022-01-10", "1", "2022-02-01", "30000");
        course("10000002", "2023-03-02", "2023-03-03", "2", "", "");
        course("10000003", "2024-05-02", "2024-05-03", "1", "2024-06-30", "10000");
    }

    // Course code 01, the external type, a cost of 50000 and "completed" are the same for all
    // rows.
    void course(
        const char *emp, const char *bgn, const char *end, const char *type, const char *retnDate, const char *retnAmt)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA090MS (EMP_NO, EDUC_BGN_DATE, EDUC_END_DATE, EDUC_TYPE, "
                           "EDUC_COUR_CODE, EDUC_IO_TYPE, EDUC_EXP, EDUC_RETN_DATE, EDUC_RETN_AMT, "
                           "EDUC_FINI_YN) VALUES (:pEMP, :pBGN, :pEND, :pTYPE, '01', 'O', 50000, "
                           ":pRD, :pRA, 'Y')"));
        // *retnAmt looks at the first character: "" binds a null amount, "30000" the number 30000.
        q.bindAll({ { "pEMP", emp }, { "pBGN", bgn }, { "pEND", end }, { "pTYPE", type }, { "pRD", retnDate },
            { "pRA", *retnAmt ? QVariant(QString::fromLatin1(retnAmt).toLongLong()) : QVariant() } });
        q.exec();
    }

    // Takes the name and not the pointer, so the case table can hold plain texts and print them
    // when a case fails.
    void checkRadio(const QString &name) { driver->find<QRadioButton>(name)->setChecked(true); }

    TfrmQAI100 *f = nullptr;
};

TEST_F(QAI100Test, TheRefundAndKindRadiosFilterTheList)
{
    f = open<TfrmQAI100>();
    // Both date ranges are hidden at first, because they belong to radios that are not chosen when
    // the screen opens.
    EXPECT_FALSE(f->medSearchDateFrom->isVisible());
    EXPECT_FALSE(f->medSearchEDUC_RETN_DATE_From->isVisible());
    // from and to are course dates, except with rbtSearchRetnTypeYes, where from is the first
    // refund date and to is not typed.
    const struct
    {
        const char *kind, *dates, *refund, *from, *to;
        QStringList starts;
    } cases[] = {
        { "rbtSearchEDUC_TYPE_All", "rbtSearchDateTypeAll", "rbtSearchRetnTypeAll", "", "",
            { "2024-05-02", "2023-03-02", "2021-12-20" } },
        { "rbtSearchEDUC_TYPE_All", "rbtSearchDateTypeAll", "rbtSearchRetnTypeNo", "", "", { "2023-03-02" } },
        // 환급 with empty dates: every course with a refund date.
        { "rbtSearchEDUC_TYPE_All", "rbtSearchDateTypeAll", "rbtSearchRetnTypeYes", "", "",
            { "2024-05-02", "2021-12-20" } },
        { "rbtSearchEDUC_TYPE_All", "rbtSearchDateTypeAll", "rbtSearchRetnTypeYes", "20240101", "", { "2024-05-02" } },
        { "rbtSearchEDUC_TYPE_2", "rbtSearchDateTypeAll", "rbtSearchRetnTypeAll", "", "", { "2023-03-02" } },
        { "rbtSearchEDUC_TYPE_All", "rbtSearchDateTypeEnd", "rbtSearchRetnTypeAll", "20220105", "20230302",
            { "2021-12-20" } },
    };
    for (const auto &c : cases) {
        checkRadio(QLatin1String(c.kind));
        checkRadio(QLatin1String(c.dates));
        checkRadio(QLatin1String(c.refund));
        const bool refundRange = QLatin1String(c.refund) == QLatin1String("rbtSearchRetnTypeYes");
        // Checked before typing, as the radio alone has to show or hide the refund dates.
        EXPECT_EQ(f->medSearchEDUC_RETN_DATE_From->isVisible(), refundRange);
        if (refundRange)
            type("medSearchEDUC_RETN_DATE_From", QLatin1String(c.from));
        else if (f->medSearchDateFrom->isVisible()) {
            // In the last case the range is 2022-01-05 to 2023-03-02. The first course ends on
            // 2022-01-10 and is listed; the second ends on 2023-03-03, one day too late, though it
            // starts inside the range.
            type("medSearchDateFrom", QLatin1String(c.from));
            type("medSearchDateTo", QLatin1String(c.to));
        }
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(f->cdsEduc, "EDUC_BGN_DATE"), c.starts) << c.kind << ' ' << c.dates << ' ' << c.refund;
        driver->press(Qt::Key_F8);
    }
    // The department is the one at the end of the course; amounts show thousands.
    checkRadio("rbtSearchDateTypeAll");
    checkRadio("rbtSearchRetnTypeAll");
    driver->press(Qt::Key_F3);
    // The newest course comes first, so last() is the one that began on 2021-12-20, before the
    // move.
    EXPECT_EQ(column(f->cdsEduc, "ANN_AFF_DEPT_NAME").last(), "관리팀");
    // Any current row will do, because the three costs are equal.
    EXPECT_EQ(f->cdsEduc->fieldByName("EDUC_EXP").displayText(), "50,000");
    EXPECT_EQ(column(f->cdsEduc, "EDUC_TYPE_NAME"), QStringList({ "교육", "훈련", "교육" }));

    // A bad search date names the chosen button.
    driver->press(Qt::Key_F8);
    checkRadio("rbtSearchDateTypeBgn");
    // 30 February does not exist. The message starts with 시작일 because the radio for the start date
    // is chosen.
    type("medSearchDateFrom", "20100230");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lastText(), "시작일(From)을 제대로 입력하세요.");
}

// F2 reports only the first failing check, in the order dates, kind, course, internal/external,
// cost, refund. After each message one thing is repaired, so the next message proves the order.
TEST_F(QAI100Test, ACourseIsCheckedBeforeItIsWritten)
{
    f = open<TfrmQAI100>();
    type("edtSearchEMP_NO", "10000003");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    // A new course starts as not completed.
    EXPECT_EQ(f->cdsEduc->fieldByName("EDUC_FINI_YN").asString(), "N");
    EXPECT_EQ(f->cmbEDUC_FINI_YN->code(), "N");
    // The start is three days after the end, so the save must refuse and put the cursor on the end
    // date.
    type("medEDUC_BGN_DATE", "20100305");
    type("medEDUC_END_DATE", "20100302");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "종료일자를 시작일자 보다 크게 입력하세요.");
    EXPECT_EQ(driver->focused(), "medEDUC_END_DATE");
    type("medEDUC_BGN_DATE", "20100302"); // the same day is accepted
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "교육／훈련구분을 선택하세요.");
    choose("cmbEDUC_TYPE", "1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "교육과정을 입력하세요.");
    // 02 is one of the two codes set up under Q033, so its name is filled in.
    enter("dedEDUC_COUR_CODE", "02", "dedEDUC_ORGN_NAME");
    EXPECT_EQ(f->dedEDUC_COUR_NAME->text(), "안전");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "내／외부구분을 선택하세요.");
    choose("cmbEDUC_IO_TYPE", "I");

    // A cost of 0 cannot be typed, and is refused when present.
    type("dedEDUC_EXP", "0");
    EXPECT_EQ(f->dedEDUC_EXP->text(), "");
    // Written straight into the dataset, past the edit field that drops a typed 0, so that the
    // check at saving is reached.
    f->cdsEduc->fieldByName("EDUC_EXP").setAsString("0");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "교육비를 제대로 입력하세요.");
    type("dedEDUC_EXP", "5000");

    // The refund: an amount needs a date, a date needs an amount.
    type("dedEDUC_RETN_AMT", "3000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "환급일자를 제대로 입력하세요.");
    // Turns the case around: the amount is emptied and a date entered, so the other half of the
    // rule has to refuse.
    type("dedEDUC_RETN_AMT", "");
    type("medEDUC_RETN_DATE", "20100401");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "환급금을 제대로 입력하세요.");
    type("dedEDUC_RETN_AMT", "3000");
    // Drops the messages of the refused saves, so that the next check sees only what this save
    // shows.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // The final N is the value the new course started with, as the test does not touch that field.
    // The start date in the condition is the corrected 2010-03-02.
    EXPECT_EQ(
        rows("SELECT EDUC_END_DATE, EDUC_TYPE, EDUC_COUR_CODE, EDUC_IO_TYPE, EDUC_EXP, EDUC_RETN_DATE, "
             "EDUC_RETN_AMT, EDUC_FINI_YN FROM QA090MS WHERE EMP_NO = '10000003' AND EDUC_BGN_DATE = '2010-03-02'"),
        QStringList { "2010-03-02|1|02|I|5000|2010-04-01|3000|N" });
    snapshot("QAI100");

    // An empty cost is accepted and stored as no cost; the delete names the course.
    driver->press(Qt::Key_F5);
    type("dedEDUC_EXP", "");
    driver->press(Qt::Key_F2);
    // Only the course just edited can match: the employee's other course has a cost of 50000. An
    // empty cost therefore has to be stored as NULL and not as 0.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA090MS WHERE EMP_NO = '10000003' AND EDUC_EXP IS NULL"), QStringList { "1" });
    // Set before the key press, because F9 asks its question before it returns.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastText(), "사         원 : [10000003] 김영희\r교육／훈련 : [2010-03-02] 안전\r\r삭제 하시겠습니까?");
    // The course of 2024-05-02 from SetUp remains, so the delete took only the selected one.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA090MS WHERE EMP_NO = '10000003'"), QStringList { "1" });
}

} // namespace
