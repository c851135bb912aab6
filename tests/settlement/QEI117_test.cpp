/*
 * Checks the entry of rent contracts: the numbers of persons are stored protected, and the type of
 * home travels between a combo item and a one-digit code. Each test searches one employee of 2025,
 * saves with F2 and compares the stored row.
 */
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "settlement/QEI117.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

using namespace insa;

namespace {

class QEI117Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10200001", "홍길동", "2010-01-01");
        baseRow("10200001", "2025");
    }
    TfrmQEI117 *searched()
    {
        auto *f = open<TfrmQEI117>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText("10200001");
        driver->press(Qt::Key_F3);
        return f;
    }
};

TEST_F(QEI117Test, HrStaffAddContractsWithProtectedNumbersAndTheTypeOfHome)
{
    auto *f = searched();
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    driver->press(Qt::Key_F4);
    // A new contract starts with a type already selected; it is saved below as HOUSE_TYPE 2
    // without the test touching the combo. nameOf takes the name out of the item's text.
    EXPECT_EQ(widgets::ComboBox::nameOf(f->cmbWork_Kind->currentText()).trimmed(), "다가구");
    EXPECT_EQ(driver->focused(), "dedMONT_NAME");
    driver->type("dedMONT_NAME", "임대인");
    driver->type("dedMONT_RESI_NO", "7001011234567");
    driver->type("dedLESSOR_RESI_NO", "6001011234567");
    driver->type("dedMONT_AMT", "6,000,000");
    driver->press(Qt::Key_F2);
    // FN_ZA010MS_04 turns the stored values back into the typed numbers. LENDER_RESI_NO was not
    // typed and stays empty.
    EXPECT_EQ(rows("SELECT SEQ_NO, HOUSE_TYPE, MONT_AMT, FN_ZA010MS_04(MONT_RESI_NO), FN_ZA010MS_04(LESSOR_RESI_NO), "
                   "LENDER_RESI_NO FROM QE027MS"),
        QStringList { "1|2|6000000|7001011234567|6001011234567|" });
    // Stored protected, never as typed.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE027MS WHERE MONT_RESI_NO = '7001011234567'"), QStringList { "0" });
    expectAudited(QStringLiteral("QE027MS"), QStringLiteral("1 = 1"));
}

TEST_F(QEI117Test, AContractWithoutATypeOfHomeIsSavedAsZero)
{
    exec("INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, MONT_NAME) VALUES ('2025', '10200001', 1, '임대인')");
    auto *f = searched();
    // The row was inserted without HOUSE_TYPE, so no item is selected. Saving it unchanged must
    // still write '0' in place of the missing value.
    EXPECT_EQ(f->cmbWork_Kind->currentIndex(), -1);
    driver->press(Qt::Key_F5);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT HOUSE_TYPE, MONT_NAME FROM QE027MS"), QStringList { "0|임대인" });
    // A stored type selects its item.
    exec("UPDATE QE027MS SET HOUSE_TYPE = '5'");
    // The code was changed behind the screen, so the list is left with F8 and searched again to
    // load it.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(widgets::ComboBox::nameOf(f->cmbWork_Kind->currentText()).trimmed(), "아파트");
}

} // namespace
