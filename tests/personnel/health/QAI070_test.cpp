/*
 * Checks how the check-up screen edits, adds, deletes and lists rows of QA100MS, working it
 * through function keys as a user would. The fixture stores three check-ups for two employees
 * before the screen opens; the tests then compare messages, the focused control and the stored
 * rows. An employee may have one check-up per date, which is why changed and new dates are tried
 * against existing ones. The last test signs in an employee without rights before opening the
 * screen.
 */
#include "personnel/records/QAI070.h"
#include "tests/personnel/health/HealthFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI070Test : public test::HealthFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it stores the employees and prepares the connection used by
        // the inserts.
        HealthFixture::SetUp();
        exec("INSERT INTO QA100MS (EMP_NO, MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME) VALUES ('10000002', '2023-04-01', "
             "'정상', '서울병원')");
        exec("INSERT INTO QA100MS (EMP_NO, MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME, MEXA_OPIN) VALUES ('10000002', "
             "'2024-04-01', '주의', '부산병원', '혈압')");
        // Shares its date with a row of 10000002, which is allowed because the employees differ.
        exec("INSERT INTO QA100MS (EMP_NO, MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME) VALUES ('10000003', '2024-04-01', "
             "'정상', '서울병원')");
    }
    TfrmQAI070 *f = nullptr;
};

TEST_F(QAI070Test, ADateChangedOntoAnExistingOneIsRefused)
{
    f = open<TfrmQAI070>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), ""); // the affiliation right opens on everyone
    EXPECT_FALSE(f->bbtExcel->isVisible());
    driver->press(Qt::Key_F3);
    // Newest check-ups first.
    EXPECT_EQ(column(f->cdsMexa, "EMP_NO"), QStringList({ "10000002", "10000003", "10000002" }));
    EXPECT_EQ(column(f->cdsMexa, "MEXA_DATE"), QStringList({ "2024-04-01", "2024-04-01", "2023-04-01" }));

    // The third row is the older check-up of 10000002; the date typed below is that of the same
    // employee's newer one.
    f->cdsMexa->setRecNo(3);
    EXPECT_EQ(f->medMEXA_DATE->text(), "2023-04-01");
    driver->press(Qt::Key_F5);
    EXPECT_TRUE(f->medMEXA_DATE->isEnabled());
    type("medMEXA_DATE", "20240401");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "중복");
    EXPECT_EQ(lastText(), "사원번호 : [10000002] 홍길동\r검진일자 : 2024-04-01\r\r같은 자료가 이미 존재합니다.");
    EXPECT_EQ(driver->focused(), "medMEXA_DATE");

    // Another date moves the row; its other values stay.
    dialogs.clear();
    // The refusal leaves the row in editing, so the date can be corrected without pressing F5
    // again.
    type("medMEXA_DATE", "20230405");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // Still two rows: the old date is gone, so the save changed the row's key and did not add a
    // copy.
    EXPECT_EQ(
        rows("SELECT MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME FROM QA100MS WHERE EMP_NO = '10000002' ORDER BY MEXA_DATE"),
        QStringList({ "2023-04-05|정상|서울병원", "2024-04-01|주의|부산병원" }));

    // Saving without changing the date needs no check.
    driver->press(Qt::Key_F5);
    type("dedMEXA_JUDG", "재검");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(rows("SELECT MEXA_JUDG FROM QA100MS WHERE EMP_NO = '10000002' AND MEXA_DATE = '2023-04-05'"),
        QStringList { "재검" });
    snapshot("QAI070");

    // Delete names the employee and the check-up.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // The question shows the moved date and the new judgment, so the list already carries the
    // saved values.
    EXPECT_EQ(lastText(), "사원 : [10000002] 홍길동\r검진 : [2023-04-05] 재검\r\r삭제 하시겠습니까?");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA100MS"), QStringList { "2" });
}

TEST_F(QAI070Test, ANewRowIsCheckedBeforeAnyWrite)
{
    f = open<TfrmQAI070>();
    type("edtSearchEMP_NO", "10000003");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->dedEMP_NO->text(), "10000003");
    type("medMEXA_DATE", "20240401");
    // Required fields are checked one at a time, judgment before hospital. The date typed here is
    // already taken, but that is reported only once both are filled in.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "종합판정을 입력하세요.");
    type("dedMEXA_JUDG", "정상");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "의료기관을 입력하세요.");
    type("dedMEXA_HOSP_NAME", "대구병원");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "중복");
    type("medMEXA_DATE", "20250102");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The refused attempts wrote nothing: the old row keeps its hospital and one new row was
    // added.
    EXPECT_EQ(
        rows("SELECT MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME FROM QA100MS WHERE EMP_NO = '10000003' ORDER BY MEXA_DATE"),
        QStringList({ "2024-04-01|정상|서울병원", "2025-01-02|정상|대구병원" }));
}

TEST_F(QAI070Test, AUserWithoutRightsOpensOnTheOwnNumber)
{
    exec("INSERT INTO QA100MS (EMP_NO, MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME) VALUES ('10000005', '2024-04-01', '정상', "
         "'서울병원')");
    // Set before opening, because the screen fills in the employee number while it is created.
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI070>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000005");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "");
    // 30 February does not exist, so the search stops with a message before listing anything.
    type("medSearchMEXA_DATE_To", "20100230");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "검진일자(To)를 제대로 입력하세요." });
    type("medSearchMEXA_DATE_To", "");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsMexa, "EMP_NO"), QStringList { "10000005" });
    // Another employee's number shows nothing: the rights keep the user to the own rows.
    driver->press(Qt::Key_F8);
    type("edtSearchEMP_NO", "10000002");
    driver->press(Qt::Key_F3);
    // column() gives an empty list for a closed dataset as well as for one without rows, so either
    // state passes.
    EXPECT_EQ(column(f->cdsMexa, "EMP_NO"), QStringList());
}

} // namespace
