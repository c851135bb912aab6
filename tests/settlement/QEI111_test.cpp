/*
 * Drives the QEI111 screen by keyboard against a test database and compares table rows, grid cells
 * and dialogs. The fixture seeds one employee with a base row for 2025, searched() opens the
 * screen and loads that pair, and addLine() enters and saves one QE021MS line. Rows inserted by
 * SQL have to be in place before searched(), because the search fills the grid. F3 searches, F4
 * starts a line, F5 edits, F2 saves and F9 deletes.
 */
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "settlement/QEI111.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

using namespace insa;

namespace {

class QEI111Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10200001", "홍길동", "2010-01-01");
        baseRow("10200001", "2025");
    }
    TfrmQEI111 *searched()
    {
        auto *f = open<TfrmQEI111>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText("10200001");
        driver->press(Qt::Key_F3);
        return f;
    }
    void addLine(const char *payee, const char *amount)
    {
        driver->press(Qt::Key_F4);
        driver->type("dbePROV_RENO", payee);
        driver->type("dbePROV_PAYM", amount);
        driver->type("medFAMI_RESI", "8001011234567");
        driver->press(Qt::Key_F2);
    }
};

// Deleting the second of three lines leaves numbers 1 and 3. A proposal from the row count would
// be 3 and collide; the largest plus one is 4.
TEST_F(QEI111Test, NewProposesTheNumberAfterTheLargestEvenAfterADelete)
{
    auto *f = searched();
    addLine("1111111111", "10000");
    addLine("2222222222", "20000");
    addLine("3333333333", "30000");
    EXPECT_EQ(rows("SELECT SEQ_NO, PROV_RENO, PROV_PAYM, FAMI_RERA, PROV_MEDI_CODE, FN_ZA010MS_04(FAMI_RESI) FROM "
                   "QE021MS ORDER BY SEQ_NO"),
        (QStringList { "1|1111111111|10000|0|0|8001011234567", "2|2222222222|20000|0|0|8001011234567",
            "3|3333333333|30000|0|0|8001011234567" }));
    expectAudited(QStringLiteral("QE021MS"), QStringLiteral("1 = 1"));
    clickRow(f->rgrDef, 1);
    // The answer is queued before F9 because the question comes up while that key is handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "선택된 자료를 삭제하시겠습니까?");
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->fieldByName("SEQ_NO").asString(), "4");
}

TEST_F(QEI111Test, TheLineShowsItsCodesAndFlagsAndChecksWhatIsMissing)
{
    exec("INSERT INTO QE021MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RENO, PROV_PAYM, FAMI_RERA, FAMI_RESI, HAND_OLD, "
         "PROV_MEDI_CODE, PROV_BABY_YN) VALUES ('2025', '10200001', 1, '1', 100, '3', "
         "FN_ZA010MS_03('8001012234567'), 'B', '7', '1'), ('2025', '10200001', 2, '2', 200, '0', NULL, NULL, '1', "
         "NULL)");
    auto *f = searched();
    EXPECT_EQ(column(f->rgrDef, 3), (QStringList { "형제자매", "국세청장 의료비 자료" }));
    EXPECT_EQ(column(f->rgrDef, 6), (QStringList { "배우자", "본인" }));
    EXPECT_EQ(column(f->rgrDef, 7).first(), "800101-2234567");
    EXPECT_EQ(column(f->rgrDef, 9), (QStringList { "Y", "N" }));
    EXPECT_EQ(f->cmbHAND_OLD->currentIndex(), 2);
    EXPECT_TRUE(f->chkYCAL_BABY_YN->isChecked());
    clickRow(f->rgrDef, 1);
    EXPECT_FALSE(f->chkYCAL_BABY_YN->isChecked());
    EXPECT_EQ(f->cmbHAND_OLD->currentIndex(), 0);
    // The second line has no resident number.
    driver->press(Qt::Key_F5);
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "주민등록 번호를 입력하세요");
    EXPECT_EQ(driver->focused(), "medFAMI_RESI");
}

} // namespace
