/*
 * Tests the TfrmQAI240 screen, which maintains the check-up institutions in QA190MS. The form
 * opens on a table without institutions, and a test calls institutions() when it needs some, even
 * after a first search. The tests go through new, edit and delete by function keys and compare the
 * list, the table and the messages. Whether an institution can be deleted depends on the results
 * in QA180DT that refer to it.
 */
#include "personnel/records/QAI240.h"
#include "tests/personnel/health/HealthFixture.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI240Test : public test::HealthFixture
{
protected:
    void SetUp() override
    {
        HealthFixture::SetUp();
        f = open<TfrmQAI240>();
    }

    void institutions()
    {
        // H001 is used by the check-up result inserted below and H002 is not; the delete test
        // depends on this difference.
        exec(QStringLiteral("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H001', '서울병원')"));
        exec(QStringLiteral("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H002', '부산병원')"));
        exec(QStringLiteral(
            "INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_HOSP_CODE) VALUES ('10000002', '2024-05-01', 'H001')"));
    }

    TfrmQAI240 *f = nullptr;
};

TEST_F(QAI240Test, NewOnAnEmptyListFirstListsEveryInstitutionAndSavesTheNewOne)
{
    EXPECT_FALSE(f->bbtPrint->isVisible());
    EXPECT_FALSE(f->bbtPreview->isVisible());
    // A search that finds nothing closes the list; meanwhile institutions are entered elsewhere.
    driver->press(Qt::Key_F3);
    EXPECT_FALSE(f->cdsDef->isActive());
    institutions();
    // New on a closed list reads the institutions first, so both rows entered since the search
    // appear before the insert begins.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(column(f->cdsDef, "HOSP_CODE"), QStringList({ "H001", "H002" }));
    EXPECT_EQ(f->cdsDef->state(), data::DataSet::State::Insert);
    EXPECT_EQ(driver->focused(), "dedHOSP_CODE");

    // Three characters fail the length check, and the focus goes back to the code. H002 has the
    // right length but is already stored, so it fails as a duplicate instead.
    type("dedHOSP_CODE", "H03");
    type("dedHOSP_NAME", "대구병원");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "검진기관코드(4자리)를 제대로 입력하세요." });
    EXPECT_EQ(driver->focused(), "dedHOSP_CODE");

    type("dedHOSP_CODE", "H002");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "중복");
    EXPECT_EQ(lastText(), "검진기관코드 : H002\r\r같은 자료가 이미 존재합니다.");
    EXPECT_EQ(f->Mode, 3);

    type("dedHOSP_CODE", "H003");
    // The typed name has 12 characters, but only the first 10 are stored, as the row below shows.
    type("dedHOSP_PERSON", "김담당자입니다아주긴이름");
    type("dedHOSP_TEL", "0531234567");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(
        rows(
            "SELECT HOSP_CODE, HOSP_NAME, HOSP_PERSON, HOSP_TEL, U_EMP_NO, U_IP FROM QA190MS WHERE HOSP_CODE = 'H003'"),
        QStringList { "H003|대구병원|김담당자입니다아주긴|0531234567|10000001|10.1.2.3" });
    // The new row joins the list without another search, and the record count follows.
    EXPECT_EQ(column(f->cdsDef, "HOSP_CODE"), QStringList({ "H001", "H002", "H003" }));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 3");
    snapshot("QAI240");
}

TEST_F(QAI240Test, EditKeepsTheCodeAndChangesTheRest)
{
    institutions();
    driver->press(Qt::Key_F3);
    // Record numbers start at 1, so 2 is H002 in the order of the codes.
    f->cdsDef->setRecNo(2);
    driver->press(Qt::Key_F5);
    // The code identifies the institution, so Edit locks it and only the other fields can change.
    EXPECT_FALSE(f->dedHOSP_CODE->isEnabled());
    type("dedHOSP_NAME", "부산대병원");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(rows("SELECT HOSP_CODE, HOSP_NAME FROM QA190MS ORDER BY HOSP_CODE"),
        QStringList({ "H001|서울병원", "H002|부산대병원" }));
}

TEST_F(QAI240Test, AnInstitutionInUseCannotBeDeleted)
{
    institutions();
    driver->press(Qt::Key_F3);
    f->cdsDef->setRecNo(1);
    driver->press(Qt::Key_F9);
    // Exactly one dialog means that the use is checked before the user is asked to confirm.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, "삭제불가");
    EXPECT_EQ(dialogs.texts().first(),
        "검진기관코드 : [H001] 서울병원\r\r해당 검진기관코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA190MS"), QStringList { "2" });

    // An unused one goes after the question, from the database and from the list.
    dialogs.clear();
    f->cdsDef->setRecNo(2);
    // The answer must be queued before F9, because the question comes up while the key is handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "검진기관코드 : [H002] 부산병원\r\r삭제 하시겠습니까?" });
    // No is the default, so pressing Enter without reading does not delete.
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    EXPECT_EQ(rows("SELECT HOSP_CODE FROM QA190MS"), QStringList { "H001" });
    EXPECT_EQ(column(f->cdsDef, "HOSP_CODE"), QStringList { "H001" });
}

} // namespace
