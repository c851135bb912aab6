/*
 * Drives the dorm cost screen: its search by village, period and item, and the entry of a new
 * cost. Three seeded costs with different amounts let a search result be recognised by LEXP_AMT
 * alone. searched() fills in the four search fields, searches and returns the form, so a second
 * call in a test works on the same form with new conditions. Saves are judged by the dialog texts
 * and by the row that is stored.
 */
#include "facilities/dorms/QII050.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/dorms/DormFixture.h"

using namespace insa;

namespace {

class CostsTest : public test::DormFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the base class supplies the Q054 villages the costs refer to.
        DormFixture::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q061', ' ', '숙소비용항목'), ('Q061', '01', "
             "'전기료'), "
             "('Q061', '02', '수도료')");
        // The dates 1900 and 2100 lie far outside a usual period, so a search that put narrow
        // bounds in place of empty dates would lose one of these costs.
        exec("INSERT INTO QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT) VALUES "
             "('01', '1900-01-01', '01', 100), ('01', '2025-03-01', '02', 200), ('02', '2100-01-01', '01', 300)");
    }

    TfrmQII050 *searched(const QString &town, const QString &from, const QString &to, const QString &item)
    {
        // The cast is valid as long as the tests of this class open no other kind of form.
        auto *f = m_form ? static_cast<TfrmQII050 *>(m_form.data()) : open<TfrmQII050>();
        f->edtSearchLODG_TOWN_CODE->setText(town);
        f->medSearchLEXP_DATE_From->setText(from);
        f->medSearchLEXP_DATE_To->setText(to);
        f->edtSearchLEXP_ITEM_CODE->setText(item);
        search();
        return f;
    }
};

TEST_F(CostsTest, TheSearchTakesPrefixesAndAnOpenPeriodAndRefusesABadBound)
{
    auto *f = searched({}, {}, {}, {});
    // The latest date comes first, which puts the 300 of 2100 on top.
    EXPECT_EQ(column(f->cdsDef, "LEXP_AMT"), (QStringList { "300", "200", "100" }));
    EXPECT_EQ(column(f->cdsDef, "LEXP_ITEM_NAME"), (QStringList { "전기료", "수도료", "전기료" }));
    searched(QStringLiteral("01"), QStringLiteral("20250101"), {}, {});
    // Village 01 drops the 300 of village 02, and the begin date drops the 100 of 1900.
    EXPECT_EQ(column(f->cdsDef, "LEXP_AMT"), QStringList { "200" });
    dialogs.clear();
    searched({}, QStringLiteral("20251399"), {}, {});
    EXPECT_EQ(texts(), QStringList { "발생일자(From)를 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(CostsTest, NewTakesTheSearchedDayVillageAndItemAndADuplicateIsRefused)
{
    auto *f = open<TfrmQII050>();
    f->medSearchLEXP_DATE_From->setText(QStringLiteral("20250301"));
    f->medSearchLEXP_DATE_To->setText(QStringLiteral("20250301"));
    enter(QStringLiteral("edtSearchLODG_TOWN_CODE"), QStringLiteral("01"), QStringLiteral("edtSearchLEXP_ITEM_CODE"));
    enter(QStringLiteral("edtSearchLEXP_ITEM_CODE"), QStringLiteral("02"), QStringLiteral("edtSearchLODG_TOWN_CODE"));
    search();
    // Both search dates are the same day, so the new cost can take it over together with village
    // and item. The result is the key of the seeded cost of 200, which makes the save below a
    // duplicate.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->medLEXP_DATE->text(), QStringLiteral("2025-03-01"));
    EXPECT_EQ(f->dedLODG_TOWN_NAME->text(), QStringLiteral("하린"));
    EXPECT_EQ(f->dedLEXP_ITEM_NAME->text(), QStringLiteral("수도료"));
    driver->type(QStringLiteral("dedLEXP_AMT"), QStringLiteral("1,500"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "일자 : 2025-03-01\r마을 : 하린\r품목 : 수도료\r\r이미 등록 되어 있습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");

    // A village or item that is no full code of its list (a one-digit one, one outside the list) is refused; amounts
    // with commas are stored as numbers.
    const struct
    {
        const char *edit, *value, *message;
    } refused[] = {
        { "dedLODG_TOWN_CODE", "1", "마을코드(2자리)를 제대로 입력하세요." },
        { "dedLODG_TOWN_CODE", "09", "마을코드(2자리)를 제대로 입력하세요." },
        { "dedLEXP_ITEM_CODE", "2", "품목코드(2자리)를 제대로 입력하세요." },
        { "dedLEXP_ITEM_CODE", "03", "품목코드(2자리)를 제대로 입력하세요." },
    };
    for (const auto &c : refused) {
        dialogs.clear();
        driver->type(QLatin1String(c.edit), QLatin1String(c.value));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) }) << c.edit << ' ' << c.value;
        // Puts a valid 02 back, so that the next case fails by its own field. After the last case
        // village and item are both 02, a key not stored yet, and the same new record can be
        // saved.
        enter(QLatin1String(c.edit), QStringLiteral("02"), QStringLiteral("dedLEXP_AMT"));
    }
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT, U_EMP_NO FROM QI050MS WHERE "
                   "LODG_TOWN_CODE = '02' "
                   "AND LEXP_ITEM_CODE = '02'"),
        QStringList { "02|2025-03-01|02|1500|10000001" });
}

} // namespace
