/*
 * Checks the screen that keeps coded values with remarks in QJ050MS, including who may open it.
 * SetUp seeds two rows, searched() opens the form and lists them with F3, and fill() types a whole
 * record. The tests send function keys, answer or read the scripted dialogs and compare the grid
 * with the table. Mode is 1 at rest and 3 while a row is being added.
 */
#include "SettingsFixture.h"

#include "framework/settings/QJI050.h"

using namespace insa;

namespace {

class QJI050Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The second row has a NULL remark, which rows() later shows as an empty last cell,
        // "02|Y|".
        exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE, INFO_REM) VALUES ('01', '10:00:00', '마감'), ('02', 'Y', "
             "NULL)");
    }
    TfrmQJI050 *searched()
    {
        auto *f = open<TfrmQJI050>();
        driver->press(Qt::Key_F3);
        return f;
    }
    // Types into all three fields, so it suits adding. An edit has the code field read-only and
    // types the value alone.
    void fill(const QString &code, const QString &value, const QString &remark)
    {
        driver->type(QStringLiteral("dedINFO_CODE"), code);
        driver->type(QStringLiteral("dedINFO_VALUE"), value);
        driver->type(QStringLiteral("dedINFO_REM"), remark);
    }
};

TEST_F(QJI050Test, OnlyTheHrDepartmentMayOpenIt)
{
    // The base fixture gives the signed-in employee the right 'Y'. Clearing it to NULL is enough
    // to be refused.
    exec("UPDATE QA010MS SET EMP_AFF_YN = NULL WHERE EMP_NO = '10000001'");
    // createForm is called directly because open() would build a driver on a form that is about to
    // go away. The QPointer turns null once the form is destroyed.
    QPointer<TfrmQJI050> f = forms::createForm<TfrmQJI050>();
    // deleteLater only posts an event, and no event loop is running here, so the pending deletions
    // are delivered by hand before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "인사부서에서만 사용이 가능한 화면입니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "사용불가");
    EXPECT_EQ(dialogs.shown().first().icon, QMessageBox::Critical);
}

TEST_F(QJI050Test, SearchAddChangeAndDelete)
{
    auto *f = open<TfrmQJI050>();
    // Opening alone lists nothing; the two seeded rows appear after F3.
    EXPECT_EQ(f->RecordCount, 0);
    for (QWidget *hidden : { static_cast<QWidget *>(f->bbtExcel), static_cast<QWidget *>(f->bbtPrint),
             static_cast<QWidget *>(f->bbtPreview) })
        EXPECT_FALSE(hidden->isVisible());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "01", "02" }));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");

    driver->press(Qt::Key_F4);
    EXPECT_EQ(driver->focused(), "dedINFO_CODE");
    fill(QStringLiteral("03"), QStringLiteral("N"), QStringLiteral("예비"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT INFO_CODE, INFO_VALUE, INFO_REM FROM QJ050MS ORDER BY INFO_CODE"),
        (QStringList { "01|10:00:00|마감", "02|Y|", "03|N|예비" }));
    expectAudited(QStringLiteral("QJ050MS"), QStringLiteral("INFO_CODE = '03'"));

    // Editing keeps the code.
    clickRow(f->rgrDef, 0);
    driver->press(Qt::Key_F5);
    // The code is locked for the length of the edit and free again after the save, as the check
    // after F2 shows.
    EXPECT_TRUE(f->dedINFO_CODE->isReadOnly());
    driver->type(QStringLiteral("dedINFO_VALUE"), QStringLiteral("09:30:00"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_FALSE(f->dedINFO_CODE->isReadOnly());
    EXPECT_EQ(rows("SELECT INFO_VALUE FROM QJ050MS WHERE INFO_CODE = '01'"), QStringList { "09:30:00" });
    expectAudited(QStringLiteral("QJ050MS"), QStringLiteral("INFO_CODE = '01'"));
    screenshot(f, QStringLiteral("QJI050"));

    // Delete: No keeps the row, Yes removes it.
    clickRow(f->rgrDef, 1);
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The question quotes the code and the value of the selected row, so it also proves that row 1
    // is the one to be deleted.
    EXPECT_EQ(dialogs.shown().last().text, "정보코드 : [02] Y\r\r삭제 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().last().caption, "삭제");
    EXPECT_EQ(dialogs.shown().last().defaultButton, QMessageBox::No);
    // Two seeded rows and the added 03 make three, all still there after No.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QJ050MS"), QStringList { "3" });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT INFO_CODE FROM QJ050MS ORDER BY INFO_CODE"), (QStringList { "01", "03" }));
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "01", "03" }));
    EXPECT_EQ(f->RecordCount, 2);
}

TEST_F(QJI050Test, ChecksBeforeTheInsert)
{
    auto *f = searched();
    // The duplicate case has a valid code and a value, so it gets past the first two checks and is
    // refused for the existing 02 alone. A one-character code and a blank one share a message,
    // since two characters are required.
    const struct
    {
        const char *code, *value;
        const char *message, *caption, *focus;
    } cases[] = {
        { "1", "N", "정보코드(2자리)를 제대로 입력하세요.", "입력오류", "dedINFO_CODE" },
        { " ", "N", "정보코드(2자리)를 제대로 입력하세요.", "입력오류", "dedINFO_CODE" },
        { "03", " ", "정보내용을 입력하세요.", "입력오류", "dedINFO_VALUE" },
        { "02", "N", "정보코드 : 02\r\r같은 자료가 이미 존재합니다.", "중복", "dedINFO_CODE" },
    };
    // One F4 serves the whole loop, because each refusal leaves the form in Mode 3 and the next
    // case overwrites all three fields.
    driver->press(Qt::Key_F4);
    for (const auto &c : cases) {
        dialogs.clear();
        fill(QString::fromUtf8(c.code), QString::fromUtf8(c.value), {});
        driver->press(Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.code;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown().first().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(driver->focused(), QString::fromUtf8(c.focus));
        EXPECT_EQ(f->Mode, 3);
    }
    // None of the four refused saves reached the table.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QJ050MS"), QStringList { "2" });

    // Cancel leaves the list as it was.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "01", "02" }));
}

TEST_F(QJI050Test, AnEmptyListStartsOverAndAddSearchesFirst)
{
    exec("DELETE FROM QJ050MS");
    auto *f = open<TfrmQJI050>();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 0);
    // A search without a hit leaves the data set closed. Adding must still work from that state,
    // which the following F4 and save check.
    EXPECT_FALSE(f->cdsDef->isActive());
    driver->press(Qt::Key_F4);
    fill(QStringLiteral("01"), QStringLiteral("11:00:00"), {});
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT INFO_CODE, INFO_VALUE FROM QJ050MS"), QStringList { "01|11:00:00" });
    // The saved row is counted at once, without another F3.
    EXPECT_EQ(f->RecordCount, 1);
}

} // namespace
