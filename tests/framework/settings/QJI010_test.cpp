/*
 * Drives the one-value pay day screen with keys and checks what lands in PAY_DATE of QJ010MS. The
 * tests seed the table with exec, open the form, send F5, a typed day and F2, then compare the
 * form, the row and the recorded dialogs. open() has to run before saveDay, because it creates the
 * driver that the helper uses. Mode is 1 while the form is at rest and 2 while an edit is going
 * on.
 */
#include "SettingsFixture.h"

#include "framework/lib/WorkPeriod.h"
#include "framework/settings/QJI010.h"

using namespace insa;

namespace {

class QJI010Test : public test::SettingsTest
{
protected:
    // Edit, type the day, save.
    void saveDay(const QString &day)
    {
        driver->press(Qt::Key_F5);
        driver->type(QStringLiteral("dbePay_Date"), day);
        driver->press(Qt::Key_F2);
    }
};

TEST_F(QJI010Test, TheDayIsReadAtOnceAndOnlyEditingIsAllowed)
{
    // Seeded before open(), since the form shows the day without any search key being pressed.
    exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('21')");
    auto *f = open<TfrmQJI010>();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->dbeListPay_Date->text(), "21");
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    for (QWidget *hidden : { static_cast<QWidget *>(f->bbtExcel), static_cast<QWidget *>(f->bbtPrint),
             static_cast<QWidget *>(f->bbtPreview), static_cast<QWidget *>(f->panRecordCount) })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    screenshot(f, QStringLiteral("QJI010"));

    saveDay(QStringLiteral("5"));
    EXPECT_EQ(f->Mode, 1);
    // A typed 5 is stored padded to two digits, and both GetPayDay and the list field give back
    // the same "05".
    EXPECT_EQ(rows("SELECT PAY_DATE FROM QJ010MS"), QStringList { "05" });
    expectAudited(QStringLiteral("QJ010MS"), QStringLiteral("1 = 1"));
    EXPECT_EQ(GetPayDay(db()), "05");
    EXPECT_EQ(f->dbeListPay_Date->text(), "05");
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(QJI010Test, AnEmptyOrImpossibleDayIsRefusedAndTheEditGoesOn)
{
    exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('21')");
    auto *f = open<TfrmQJI010>();
    // A blank has its own message. 32 and 0 lie just outside 1 to 31, and x, which is no number,
    // gets the range message too.
    const struct
    {
        const char *typed;
        const char *message;
    } cases[] = { { " ", "지급기준일은 반드시 입력하세요" }, { "32", "지급기준일은 1일에서 31일 사이로 입력하세요" },
        { "0", "지급기준일은 1일에서 31일 사이로 입력하세요" },
        { "x", "지급기준일은 1일에서 31일 사이로 입력하세요" } };
    for (const auto &c : cases) {
        dialogs.clear();
        // A refused save leaves Mode at 2, so F5 is pressed for the first case only and the later
        // days are typed into the same edit.
        if (f->Mode == 1)
            driver->press(Qt::Key_F5);
        driver->type(QStringLiteral("dbePay_Date"), QString::fromUtf8(c.typed));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.typed;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown().first().caption, "입력오류");
        EXPECT_EQ(dialogs.shown().first().icon, QMessageBox::Critical);
        EXPECT_EQ(f->Mode, 2);
        EXPECT_EQ(driver->focused(), "dbePay_Date");
    }
    // F8 gives up the edit, and both the field and the row still hold 21.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->dbeListPay_Date->text(), "21");
    EXPECT_EQ(rows("SELECT PAY_DATE FROM QJ010MS"), QStringList { "21" });
}

// The one setting row is written even while the table has none.
TEST_F(QJI010Test, AnEmptyTableGetsItsRow)
{
    auto *f = open<TfrmQJI010>();
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    saveDay(QStringLiteral("25"));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT PAY_DATE FROM QJ010MS"), QStringList { "25" });
    expectAudited(QStringLiteral("QJ010MS"), QStringLiteral("1 = 1"));
    // The second save meets the row made by the first. One result line, "10", shows that it was
    // changed and no second row was added.
    saveDay(QStringLiteral("10"));
    EXPECT_EQ(rows("SELECT PAY_DATE FROM QJ010MS"), QStringList { "10" });
}

} // namespace
