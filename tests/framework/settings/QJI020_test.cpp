/*
 * Checks the school screen, where a kind (Q064) and an area (Q063) together choose which QJ020MS
 * rows are listed. SetUp seeds the two code groups and four schools, searched() opens the form and
 * presses F3, and schools() reads the whole table back. The tests click through the kind and area
 * grids, then add, change and delete with function keys, comparing the grid with the table after
 * the steps. Mode is 1 at rest and 3 while a school is being added.
 */
#include "SettingsFixture.h"

#include "framework/settings/QJI020.h"

using namespace insa;

namespace {

class QJI020Test : public test::SettingsTest
{
protected:
    // The base SetUp comes first because code() and exec() need the database it prepares.
    void SetUp() override
    {
        SettingsTest::SetUp();
        code("Q064", "1", "고등학교", "1");
        code("Q064", "3", "대학교", "2");
        code("Q063", "01", "서울", "1");
        code("Q063", "02", "강원", "2");
        // Code 0002 goes in before 0001, so the expected list order shows sorting and not
        // insertion order. 0001 appears under three kind and area pairs, which means that a code
        // is unique only within its pair.
        exec("INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME) VALUES"
             " ('1', '01', '0002', '서울고등학교'), ('1', '01', '0001', '경기고등학교'),"
             " ('1', '02', '0001', '강릉고등학교'), ('3', '01', '0001', '한국대학교')");
    }
    // After F3 the first kind and the first area are selected, so the school grid starts with the
    // pair 1 and 01.
    TfrmQJI020 *searched()
    {
        auto *f = open<TfrmQJI020>();
        driver->press(Qt::Key_F3);
        return f;
    }
    QStringList schools()
    {
        return rows(
            "SELECT EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME FROM QJ020MS ORDER BY EDUC_CLAS, AREA_CODE, EDUC_CODE");
    }
};

// A school is listed only under the kind and area it was saved with.
TEST_F(QJI020Test, KindAndAreaSelectTheSchools)
{
    auto *f = searched();
    EXPECT_EQ(column(f->rgrClas, 0), (QStringList { "고등학교", "대학교" }));
    EXPECT_EQ(column(f->rgrArea, 0), (QStringList { "서울", "강원" }));
    EXPECT_EQ(column(f->rgrDef, 1), (QStringList { "경기고등학교", "서울고등학교" }));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
    EXPECT_EQ(f->dedCLAS_NAME->text(), "고등학교");
    EXPECT_EQ(f->dedAREA_NAME->text(), "서울");
    screenshot(f, QStringLiteral("QJI020"));

    clickRow(f->rgrArea, 1);
    EXPECT_EQ(column(f->rgrDef, 1), QStringList { "강릉고등학교" });
    // The area stays on its second row when the kind changes. The pair is now 3 and 02, which has
    // no school, hence the empty grid and the count of 0.
    clickRow(f->rgrClas, 1);
    EXPECT_TRUE(column(f->rgrDef, 1).isEmpty());
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    clickRow(f->rgrArea, 0);
    EXPECT_EQ(column(f->rgrDef, 1), QStringList { "한국대학교" });
}

TEST_F(QJI020Test, AddChangeTheCodeAndDelete)
{
    auto *f = searched();
    clickRow(f->rgrArea, 1);
    // A new school takes its kind and area from the selected rows, here 1 and 02. Only the code
    // and the name are typed.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(driver->focused(), "dedEDUC_CODE");
    EXPECT_EQ(f->dedCLAS_NAME->text(), "고등학교");
    EXPECT_EQ(f->dedAREA_NAME->text(), "강원");
    driver->type(QStringLiteral("dedEDUC_CODE"), QStringLiteral("0009"));
    driver->type(QStringLiteral("dedEDUC_NAME"), QStringLiteral("평창고등학교"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_TRUE(schools().contains("1|02|0009|평창고등학교"));
    expectAudited(QStringLiteral("QJ020MS"), QStringLiteral("EDUC_CODE = '0009'"));
    // 0001 was seeded for this pair and 0009 has just been added, so the list was refreshed by the
    // save.
    EXPECT_EQ(f->RecordCount, 2);

    // A changed code is an UPDATE of the row under its old code.
    clickRow(f->rgrDef, 1);
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedEDUC_CODE"), QStringLiteral("0003"));
    driver->type(QStringLiteral("dedEDUC_NAME"), QStringLiteral("평창고"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(schools(),
        (QStringList { "1|01|0001|경기고등학교", "1|01|0002|서울고등학교", "1|02|0001|강릉고등학교", "1|02|0003|평창고",
            "3|01|0001|한국대학교" }));
    expectAudited(QStringLiteral("QJ020MS"), QStringLiteral("EDUC_CODE = '0003'"));
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "0001", "0003" }));

    // No keeps the school, Yes deletes it.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "선택된 자료를 삭제하시겠습니까?");
    EXPECT_EQ(dialogs.shown().first().icon, QMessageBox::Question);
    // Four seeded schools and the added one make five. The refused delete leaves them all.
    EXPECT_EQ(schools().size(), 5);
    // The answer is set before F9, because the question is asked while the key press is being
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_FALSE(schools().contains("1|02|0003|평창고"));
    EXPECT_EQ(schools().size(), 4);
    EXPECT_EQ(column(f->rgrDef, 0), QStringList { "0001" });
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 1");
}

TEST_F(QJI020Test, EmptyFieldsAreRefusedAndAnExistingCodeIsLeftToTheKey)
{
    auto *f = searched();
    // F4 is pressed once for both cases: a refused save stays in Mode 3 with the focus on the
    // faulty field.
    driver->press(Qt::Key_F4);
    const struct
    {
        const char *code, *name, *message, *focus;
    } cases[] = { { " ", "학교", "학교코드는 반드시 입력하세요", "dedEDUC_CODE" },
        { "0005", " ", "학교명은 반드시 입력하세요", "dedEDUC_NAME" } };
    for (const auto &c : cases) {
        dialogs.clear();
        driver->type(QStringLiteral("dedEDUC_CODE"), QString::fromUtf8(c.code));
        driver->type(QStringLiteral("dedEDUC_NAME"), QString::fromUtf8(c.name));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown().first().caption, "입력오류");
        EXPECT_EQ(driver->focused(), QString::fromUtf8(c.focus));
        EXPECT_EQ(f->Mode, 3);
    }

    dialogs.clear();
    // 0001 is already taken in the pair 1 and 01. No message box of the form reports it; the
    // failed insert surfaces as the TFrmError dialog instead.
    driver->type(QStringLiteral("dedEDUC_CODE"), QStringLiteral("0001"));
    driver->type(QStringLiteral("dedEDUC_NAME"), QStringLiteral("다른 학교"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    EXPECT_EQ(f->Mode, 3);
    // A failed save must not leave its transaction open on the connection, which the test shares
    // with the form.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(schools().size(), 4);
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(column(f->rgrDef, 1), (QStringList { "경기고등학교", "서울고등학교" }));
}

} // namespace
