/*
 * Drives two dormitory forms by key press and checks the messages they raise and the rows they
 * leave in QI030MS and QI040MS. The helpers insert starting rows straight into those tables, after
 * which a test opens a form, searches and works on the current record: F4 begins a new one, F2
 * saves and F9 deletes. Dialog answers have to be queued before the key that raises the question.
 * Shown messages pile up until dialogs.clear(), so a step that checks its own message clears the
 * list first.
 */
#include "facilities/dorms/QII030.h"
#include "facilities/dorms/QII040.h"
#include "platform/widgets/DBControls.h"
#include "tests/facilities/dorms/DormFixture.h"

using namespace insa;

namespace {

class FixturesTest : public test::DormFixture
{
protected:
    // Inserts a kind past the form's own checks, with quantity 10 and price 1000 fixed. Only the
    // code, name and use flag matter to the tests that call it.
    void kind(const char *code, const char *name, const char *useYn = "Y")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN) "
                           "VALUES (:pCODE, :pNAME, 10, 1000, :pUSE)"));
        q.bindAll({ { "pCODE", code }, { "pNAME", QString::fromUtf8(name) }, { "pUSE", useYn } });
        q.exec();
    }

    // Town 01 and building A are fixed in the statement, so the room passed in has to be one
    // seeded there, as room("01", "A", "101") does.
    void issue(const char *room, const char *code, int count)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, "
                           "FIXT_PAYM_CNT) VALUES ('01', 'A', :pROOM, :pCODE, :pCNT)"));
        q.bindAll({ { "pROOM", room }, { "pCODE", code }, { "pCNT", count } });
        q.exec();
    }
};

TEST_F(FixturesTest, AKindNeedsAFullCodeANameAQuantityAndAPrice)
{
    auto *f = open<TfrmQII030>();
    search();
    const struct
    {
        // Every row spoils one field and keeps the others acceptable, so the single message tells
        // which check refused the save. The last row has quantity 0 and still gets the price
        // message, which shows that 0 passes the quantity check.
        const char *code, *name, *count, *price, *message;
    } cases[] = {
        { "001", "TV", "1", "1", "비품코드(4자리)를 제대로 입력하세요." },
        { "0001", " ", "1", "1", "비품명을 입력하세요." },
        { "0001", "TV", "", "1", "비품수량을 제대로 입력하세요." },
        { "0001", "TV", "0", "", "비품가격을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // A record left open by a refused save is reused by the next case; F4 is pressed only when
        // the form is not already in Mode 3.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        for (const auto &[name, value] : { std::pair { "dedFIXT_CODE", c.code }, std::pair { "dedFIXT_NAME", c.name },
                 std::pair { "dedFIXT_CNT", c.count }, std::pair { "dedFIXT_PRICE", c.price } }) {
            driver->type(QLatin1String(name), QString::fromUtf8(value));
            // An empty value needs Delete to remove what the previous case typed, such as the
            // quantity 1 before the third case.
            if (!*value)
                driver->press(Qt::Key_Delete);
        }
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
    }
    // Quantity and price 0 are accepted; a new kind is not in use.
    dialogs.clear();
    // Only the price is retyped. Code 0001, name TV and quantity 0 remain from the last refused
    // case and make up the row expected below.
    driver->type(QStringLiteral("dedFIXT_PRICE"), QStringLiteral("0"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN FROM QI030MS"),
        QStringList { "0001|TV|0|0|N" });
}

TEST_F(FixturesTest, AKindIssuedToAnyRoomIsNotDeleted)
{
    room("01", "A", "101");
    kind("0001", "TV");
    kind("0002", "냉장고");
    issue("101", "0001", 1);
    auto *f = open<TfrmQII030>();
    search();
    // F9 deletes the current record, so the test stops here if the cursor cannot be placed on the
    // issued kind.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("FIXT_CODE"), { QStringLiteral("0001") }));
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(),
        QStringList { "비품코드 : [0001] TV\r\r해당 비품코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다." });
    // Kind 0002 has no row in QI040MS, so its deletion gets as far as the confirmation, answered
    // by the Yes queued next.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("FIXT_CODE"), { QStringLiteral("0002") }));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT FIXT_CODE FROM QI030MS"), QStringList { "0001" });
}

TEST_F(FixturesTest, ARoomHoldsAKindOnceAndCountsTheOccupantsPresentToday)
{
    room("01", "A", "101");
    kind("0001", "TV", "N"); // not in use, still issued
    stay(QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("101"), QStringLiteral("10250001"),
        QStringLiteral("1"), QStringLiteral("2020-01-01"));
    // This stay ended in 2020 while the one above has no end date, so the room counts one
    // occupant, not two.
    stay(QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("101"), QStringLiteral("10250002"),
        QStringLiteral("1"), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"));
    auto *f = open<TfrmQII040>();
    search();
    EXPECT_EQ(column(f->cdsRoom, "LODG_USE_CNT"), QStringList { "1" });

    // A quantity of 0 is issued; the look-up takes a kind not in use.
    driver->press(Qt::Key_F4);
    enter(QStringLiteral("dedFIXT_CODE"), QStringLiteral("0001"), QStringLiteral("dedFIXT_PAYM_CNT"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("FIXT_NAME")).asString(), QStringLiteral("TV"));
    driver->type(QStringLiteral("dedFIXT_PAYM_CNT"), QStringLiteral("0"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT LODG_TOWN_CODE, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT FROM QI040MS"),
        QStringList { "01|101|0001|0" });
    // The same kind again is refused.
    driver->press(Qt::Key_F4);
    enter(QStringLiteral("dedFIXT_CODE"), QStringLiteral("0001"), QStringLiteral("dedFIXT_PAYM_CNT"));
    driver->type(QStringLiteral("dedFIXT_PAYM_CNT"), QStringLiteral("2"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(),
        QStringList { "마을 : 하린\r　동 : A\r　호 : 101\r비품 : TV\r\r해당 비품은 이미 등록 되어 있습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");
    // An empty quantity is refused.
    dialogs.clear();
    // The record still holds the duplicate kind 0001, yet only the quantity message appears: the
    // quantity is checked before the duplicate.
    driver->type(QStringLiteral("dedFIXT_PAYM_CNT"), QString());
    driver->press(Qt::Key_Delete);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "지급수량을 제대로 입력하세요." });
}

} // namespace
