/*
 * Drives the certificate request screen by keyboard and checks dialogs, focus, mode and the rows
 * stored in QA130MS. Requests that a test needs beforehand are inserted first, then the screen is
 * opened, an employee is searched and New, Edit, Delete or Save is pressed; a different session
 * user must be set before the screen opens. In the checks Mode is 1 while browsing and 3 while a
 * new request is being entered.
 */
#include "personnel/certificates/QAI110.h"
#include "tests/personnel/certscreens/CertScreenFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI110Test : public test::CertScreenFixture
{
protected:
    TfrmQAI110 *f = nullptr;

    // Goes through the fixture's search, which cancels first when Search is disabled, so it can be
    // called again while rows are shown.
    void searchFor(const QString &empNo)
    {
        f->edtSearchEMP_NO->setText(empNo);
        search();
    }

    void fillRequest(const QString &code, const QString &use, const QString &submitTo, const QString &copies)
    {
        type("dedCERT_CODE", code);
        type("dedCERT_USE", use);
        type("dedCERT_SUBM_NAME", submitTo);
        type("dedCERT_APPL_CNT", copies);
    }
};

// The limit counts rows while the number follows the highest one. Nine rows with top number 10
// still allow one more, stored as 11, and that makes ten rows; the next save is refused although
// the gap at 2 is free.
TEST_F(QAI110Test, TheEleventhRequestOfADayIsRefused)
{
    // Nine requests today, numbered 1 and 3 to 10 (number 2 was deleted), one of them issued.
    for (int seq : { 1, 3, 4, 5, 6, 7, 8, 9, 10 })
        request("10000002", today, seq, "01", seq == 1 ? year + "0001" : QString());
    f = open<TfrmQAI110>();
    searchFor("10000002");
    EXPECT_EQ(f->cdsCert->recordCount(), 9);

    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->Mode, 3);
    // The address to print starts as the employee's address, shown first.
    EXPECT_EQ(lastText(), "강원도 평창군 대관령면 1");
    EXPECT_EQ(f->dedEMP_CERT_ADDR->text(), "강원도 평창군 대관령면 1");
    EXPECT_EQ(f->dedCERT_APPL_DATE->text(), today);
    fillRequest("02", "비자 발급", "대사관", "2");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << lastText().toStdString();
    EXPECT_EQ(
        rows("SELECT CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME, CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN,"
             " EMP_CERT_ADDR, U_EMP_NO FROM QA130MS WHERE CERT_APPL_SEQ_NO = 11"),
        QStringList { "11|02|비자 발급|대사관|2|0|N|강원도 평창군 대관령면 1|10000001" });

    dialogs.clear();
    driver->press(Qt::Key_F4);
    fillRequest("01", "은행 제출", "하린은행", "1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "초과");
    EXPECT_EQ(lastText(), "하루 재증명 신청건수(10)를 초과 하였습니다.");
    EXPECT_EQ(driver->focused(), "dedCERT_CODE");
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA130MS"), "10");
    snapshot("QAI110");
}

TEST_F(QAI110Test, ARequestNeedsKindUseRecipientAndCopies)
{
    f = open<TfrmQAI110>();
    searchFor("10000002");
    driver->press(Qt::Key_F4);
    const struct
    {
        const char *code, *use, *submitTo, *copies, *message, *focus;
    } cases[] = {
        { "1", "은행 제출", "하린은행", "1", "재증명구분을 입력하세요.", "dedCERT_CODE" },
        { "01", "  ", "하린은행", "1", "사용용도를 입력하세요.", "dedCERT_USE" },
        { "01", "은행 제출", "", "1", "제출처를 입력하세요.", "dedCERT_SUBM_NAME" },
        { "01", "은행 제출", "하린은행", "", "신청부수를 제대로 입력하세요.", "dedCERT_APPL_CNT" },
    };
    // A refused save keeps the screen in entry, so all four fields are typed anew in each round
    // and only the one under test is bad: a one-digit kind, a use of blanks only, an empty
    // recipient, empty copies.
    for (const auto &c : cases) {
        dialogs.clear();
        fillRequest(c.code, c.use, c.submitTo, c.copies);
        driver->press(Qt::Key_F2);
        EXPECT_EQ(lastText(), QString::fromUtf8(c.message)) << c.message;
        EXPECT_EQ(lastCaption(), "입력오류");
        EXPECT_EQ(driver->focused(), c.focus) << c.message;
    }
    // A leading zero cannot be typed: "05" stays "5", "0" alone stays empty.
    type("dedCERT_APPL_CNT", "");
    driver->type("dedCERT_APPL_CNT", "05");
    EXPECT_EQ(f->dedCERT_APPL_CNT->text(), "5");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA130MS"), "0");
}

TEST_F(QAI110Test, ARequestIssuedElsewhereIsNeitherChangedNorDeleted)
{
    request("10000002", "2025-03-03", 1, "01");
    f = open<TfrmQAI110>();
    searchFor("10000002");
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    // Changes the row behind the screen's back: its dataset still holds the request as not issued,
    // so Edit and Delete must look at the database again when pressed.
    exec("UPDATE QA130MS SET CERT_PUBL_YN = 'Y', CERT_PUBL_NO = '20250001', CERT_PUBL_DATE = '2025-03-04'");
    const struct
    {
        int key;
        const char *caption, *word;
    } actions[] = { { Qt::Key_F5, "수정불가", "수정" }, { Qt::Key_F9, "삭제불가", "삭제" } };
    for (const auto &a : actions) {
        dialogs.clear();
        driver->press(a.key);
        EXPECT_EQ(lastCaption(), QString::fromUtf8(a.caption));
        EXPECT_EQ(lastText(),
            QStringLiteral("발행된 자료입니다.\r(이미 발행이 완료되었으므로, ") + QString::fromUtf8(a.word)
                + QStringLiteral(" 할수 없습니다.)"));
        EXPECT_EQ(f->Mode, 1);
    }
    // Neither key wrote anything: the row keeps its issue number and use.
    EXPECT_EQ(rows("SELECT CERT_PUBL_NO, CERT_USE FROM QA130MS"), QStringList { "20250001|은행 제출" });
    // Searched again, the issued row offers neither Edit nor Delete.
    search();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QAI110Test, AnEmployeeSeesAndRequestsOnlyTheOwnCertificates)
{
    request("10000002", "2025-03-03", 1, "01");
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI110>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000005");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "이사원");
    // Another employee's number typed by hand lists nothing and offers no New.
    searchFor("10000002");
    EXPECT_FALSE(f->cdsCert->isActive());
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    // The own number: a first request of one's own.
    searchFor("10000005");
    // Stops here if New is disabled, because the key presses below would then say nothing about
    // saving.
    ASSERT_TRUE(f->bbtAdd->isEnabled());
    driver->press(Qt::Key_F4);
    fillRequest("01", "은행 제출", "하린은행", "1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << lastText().toStdString();
    // The other employee's request, also on another date, does not raise the number, so this one
    // starts at 1.
    EXPECT_EQ(
        rows("SELECT EMP_NO, CERT_APPL_SEQ_NO FROM QA130MS WHERE EMP_NO = '10000005'"), QStringList { "10000005|1" });
}

} // namespace
