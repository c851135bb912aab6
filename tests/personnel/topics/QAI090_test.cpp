/*
 * Drives the language test screen TfrmQAI090 through its keys and checks the dataset, the message
 * texts and the stored QA060MS rows. The usual path is to fill the search fields, press F3 to
 * list, then F4 or F5 to add or edit, F2 to save and F9 to delete. A refused save leaves the
 * screen in its entry state, so one test can correct a field at a time and meet the next check.
 */
#include "personnel/records/QAI090.h"
#include "tests/personnel/health/HealthFixture.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// The rows are chosen so that the radios give different lists: 10000002 has one test of each type,
// 10000003 has one of type '2' and one without a type.
class QAI090Test : public test::HealthFixture
{
protected:
    void SetUp() override
    {
        HealthFixture::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q034', '01', '영어'), ('Q034', '02', '일본어')");
        lang("10000002", "2023-05-01", "01", "1");
        lang("10000002", "2024-05-01", "02", "2");
        lang("10000003", "2024-06-01", "01", "2");
        lang("10000003", "2022-01-01", "01", "");
    }

    // An empty ba is stored as NULL through NULLIF, which makes the row that no radio lists. The
    // points are the same in each row, as no test filters on them.
    void lang(const char *emp, const char *date, const char *code, const char *ba)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE, LANG_TOT_PNT, LANG_COMP_BA_TYPE) "
                           "VALUES (:pEMP, :pDATE, :pCODE, '850/990', NULLIF(:pBA, ''))"));
        q.bindAll({ { "pEMP", emp }, { "pDATE", date }, { "pCODE", code }, { "pBA", ba } });
        q.exec();
    }

    // Set by each test and not in SetUp, because the last test has to change the user before the
    // screen opens.
    TfrmQAI090 *f = nullptr;
};

TEST_F(QAI090Test, TheBeforeAfterRadioAndTheLanguageFilterTheList)
{
    f = open<TfrmQAI090>();
    EXPECT_FALSE(f->bbtPrint->isVisible());
    EXPECT_TRUE(f->rbtSearchLANG_COMP_BA_TYPE_All->isChecked());
    const struct
    {
        QRadioButton *radio;
        const char *code;
        QStringList dates;
    } cases[] = {
        // 전체 lists '1' and '2' only: the row without a value is not listed. Newest first.
        { f->rbtSearchLANG_COMP_BA_TYPE_All, "", { "2024-06-01", "2024-05-01", "2023-05-01" } },
        { f->rbtSearchLANG_COMP_BA_TYPE_1, "", { "2023-05-01" } },
        { f->rbtSearchLANG_COMP_BA_TYPE_2, "", { "2024-06-01", "2024-05-01" } },
        { f->rbtSearchLANG_COMP_BA_TYPE_2, "01", { "2024-06-01" } },
    };
    for (const auto &c : cases) {
        c.radio->setChecked(true);
        // An empty code sets no language condition. In the last case radio and code work together:
        // of the two tests of type '2', only the one of 2024-06-01 has language 01.
        type("edtSearchLANG_CODE", QLatin1String(c.code));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(f->cdsLang, "LANG_DATE"), c.dates) << c.radio->objectName().toStdString() << c.code;
        driver->press(Qt::Key_F8);
    }
    // The last case left radio '2' and code 01 as the conditions, so both are set back before the
    // complete list is read.
    f->rbtSearchLANG_COMP_BA_TYPE_All->setChecked(true);
    type("edtSearchLANG_CODE", "");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsLang, "LANG_NAME"), QStringList({ "영어", "일본어", "영어" }));
    EXPECT_EQ(column(f->cdsLang, "LANG_COMP_BA_TYPE_NAME"), QStringList({ "후", "후", "전" }));
    // Row 1 is the test of 10000002 on 2024-05-01.
    EXPECT_EQ(column(f->cdsLang, "ANN_AFF_DEPT_NAME").at(1), "영업팀"); // from the orders as of the test date
}

// F2 stops at the first check that fails: date, language code, before/after choice, then the
// duplicate. Each step repairs just one of them, so the message that follows shows the order.
TEST_F(QAI090Test, SaveChecksTheCodeTheChoiceAndTheDateInOrder)
{
    f = open<TfrmQAI090>();
    // The employee number for the new row comes from the search field, so it is typed and searched
    // before F4.
    type("edtSearchEMP_NO", "10000002");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->dedEMP_NO->text(), "10000002");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "평가일자를 제대로 입력하세요.");
    type("medLANG_DATE", "20240501");
    // "1" is not a code under Q034, where the codes are 01 and 02, so the save is refused as if
    // the field were empty.
    type("dedLANG_CODE", "1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "어학구분을 입력하세요.");
    EXPECT_EQ(lastCaption(), "입력오류");
    enter("dedLANG_CODE", "01", "dedLANG_TOT_PNT");
    EXPECT_EQ(f->dedLANG_NAME->text(), "영어");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "입사전후를 선택하세요.");
    choose("cmbLANG_COMP_BA_TYPE", "2");
    type("dedLANG_TOT_PNT", "900/990");
    driver->press(Qt::Key_F2);
    // The stored test of that day has language 02 and the new one 01, yet they collide: employee
    // and date alone identify a test.
    EXPECT_EQ(lastCaption(), "중복");
    EXPECT_EQ(lastText(), "사원번호 : [10000002] 홍길동\r평가일자 : 2024-05-01\r\r같은 자료가 이미 존재합니다.");
    type("medLANG_DATE", "20250105");
    // The earlier refusals are still recorded, and would fail the check that this save shows no
    // message.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // U_EMP_NO holds the signed-in user, not the employee the test belongs to.
    EXPECT_EQ(rows("SELECT LANG_CODE, LANG_TOT_PNT, LANG_COMP_BA_TYPE, U_EMP_NO FROM QA060MS "
                   "WHERE EMP_NO = '10000002' AND LANG_DATE = '2025-01-05'"),
        QStringList { "01|900/990|2|10000001" });
    snapshot("QAI090");

    // An edit moves the row to its new date; delete names the test.
    driver->press(Qt::Key_F5);
    // The date is part of what identifies the row, so the save has to find it by the old date.
    // Otherwise 2025-01-05 would remain in the list below.
    type("medLANG_DATE", "20250106");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT LANG_DATE FROM QA060MS WHERE EMP_NO = '10000002' ORDER BY LANG_DATE"),
        QStringList({ "2023-05-01", "2024-05-01", "2025-01-06" }));
    // The answer is set before F9, since the question is asked while the key press is being
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastText(), "사원 : [10000002] 홍길동\r어학 : [2025-01-06] 영어\r\r삭제 하시겠습니까?");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA060MS WHERE EMP_NO = '10000002'"), QStringList { "2" });
}

TEST_F(QAI090Test, AUserWithoutTheAffiliationRightOnlyBrowses)
{
    // Gives this user a row of its own, so the list shows both that it is found and that the rows
    // of the others are not.
    lang("10000005", "2024-01-01", "01", "1");
    // Must precede open(), as the screen fills the search field with this number when it opens.
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI090>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000005");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsLang, "EMP_NO"), QStringList { "10000005" });
    // The buttons stay disabled although a row is listed and belongs to the user.
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
