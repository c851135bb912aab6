/*
 * Checks how the QEI112 screen shows, defaults and saves the lines of QE023MS. Lines are inserted
 * by SQL through line(), then searched() opens the screen and loads them for the seeded employee
 * and 2025, so the inserts have to come first. The tests then edit or add lines with the function
 * keys and read the table back.
 */
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "settlement/QEI112.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

using namespace insa;

namespace {

class QEI112Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10200001", "홍길동", "2010-01-01");
        baseRow("10200001", "2025");
    }
    TfrmQEI112 *searched()
    {
        auto *f = open<TfrmQEI112>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText("10200001");
        driver->press(Qt::Key_F3);
        return f;
    }
    void line(int seq, const char *kind, const char *io = "9")
    {
        // An empty kind goes in as a bare NULL, which is why the quotes belong to the argument and
        // not to the statement. The fixed 7 and the default 9 differ from what a new line gets, so
        // an edit that reset them would show.
        exec(QStringLiteral("INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RENO, PROV_NAME, PROV_RERA, "
                            "PROV_AMT, D_SEQ_NO, PROV_IO_TYPE) VALUES ('2025', '10200001', %1, '123', '노동조합', %2, "
                            "1000, 7, '%3')")
                 .arg(seq)
                 .arg(*kind ? QStringLiteral("'%1'").arg(QLatin1String(kind)) : QStringLiteral("NULL"),
                     QLatin1String(io)));
    }
};

// Each stored kind shows its item and its name in the list; a kind the list does not know, or
// none, is the last item and is saved so.
TEST_F(QEI112Test, KindsShowTheirItemAndAnUnknownKindFallsBackToFifty)
{
    const struct
    {
        const char *stored;
        int item;
        const char *listed, *saved;
    } cases[] = {
        { "10", 0, "법정기부금", "10" },
        { "20", 1, "정치자금", "20" },
        { "30", 2, "특례기부금", "30" },
        { "31", 3, "공익법인기부신탁기부금", "31" },
        { "40", 4, "종교단체외지정기부금", "40" },
        { "41", 5, "종교단체기부금", "41" },
        { "42", 6, "우리사주조합기부금", "42" },
        { "43", 7, "고향사랑기부금", "43" },
        { "50", 8, "기타", "50" },
        { "99", 8, "기타", "50" },
        { "", 8, "기타", "50" },
    };
    int seq = 0;
    for (const auto &c : cases)
        line(++seq, c.stored);
    auto *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), seq);
    // Numbers start at 1, so grid row i holds cases[i] and SEQ_NO i + 1; row 9 is the stored 99
    // with number 10.
    for (int i = 0; i < seq; ++i) {
        const auto &c = cases[i];
        clickRow(f->rgrDef, i);
        EXPECT_EQ(f->cmbPROV_RERA->currentIndex(), c.item) << c.stored;
        EXPECT_EQ(f->rgrDef->cellText(i, 5), QString::fromUtf8(c.listed)) << c.stored;
        // Nothing is changed between edit and save, so the saved kind is the one the combo box
        // stands on: 99 is shown as item 8 and comes back as 50.
        driver->press(Qt::Key_F5);
        driver->press(Qt::Key_F2);
        EXPECT_EQ(rows(QStringLiteral("SELECT PROV_RERA FROM QE023MS WHERE SEQ_NO = %1").arg(i + 1)),
            QStringList { QLatin1String(c.saved) })
            << c.stored;
    }
    // An edit keeps the line's union-dues sequence and its donor's nationality.
    EXPECT_EQ(rows("SELECT DISTINCT D_SEQ_NO, PROV_IO_TYPE FROM QE023MS"), QStringList { "7|9" });
    expectAudited(QStringLiteral("QE023MS"), QStringLiteral("1 = 1"));
}

TEST_F(QEI112Test, ANewLineIsALegalDonationOfADomesticDonor)
{
    // The existing line has kind 40, item 4, so a new line that copied it would not show item 0.
    line(1, "40");
    auto *f = searched();
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->fieldByName("SEQ_NO").asString(), "2");
    EXPECT_EQ(f->cmbPROV_RERA->currentIndex(), 0);
    // The edit mask may leave its dash and blanks in the text, so both are stripped before the
    // comparison with empty.
    EXPECT_EQ(f->medPROV_RESI_NO->text().remove(QLatin1Char('-')).trimmed(), "");
    // Missing fields are reported one per save, the business number before the name. A refused
    // save keeps the entry open, so typing goes on in the same line.
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "사업자 등록번호를 입력하세요");
    driver->type("dbePROV_RENO", "1234567890");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.shown().last().text, "지급처 상호를 입력하세요");
    driver->type("dbePROV_NAME", "적십자");
    driver->type("medPROV_RESI_NO", "8001011234567");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT SEQ_NO, PROV_RERA, PROV_IO_TYPE, D_SEQ_NO, FN_ZA010MS_04(PROV_RESI_NO) FROM QE023MS "
                   "WHERE SEQ_NO = 2"),
        QStringList { "2|10|1||8001011234567" });
}

} // namespace
