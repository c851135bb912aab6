/*
 * Runs one long scenario over two screens that share the TwoLevelForm base, with everything that
 * differs between them held in a Screen value. SetUp fills the screen's own tables by way of those
 * names, and masters() and details() read them back in key order. The test works on the master
 * tab, moves to the detail tab, empties it and returns to delete the master that its details had
 * protected. The order of steps matters, since each one builds on the rows left by the one before.
 * Mode is 1 at rest, 2 while editing and 3 while adding.
 */
#include "SettingsFixture.h"

#include "framework/settings/QJI030.h"
#include "framework/settings/QJI040.h"

#include <QTabWidget>

using namespace insa;

namespace {

// The two screens of a code, its masters and their details: majors (QJI030) and certificates
// (QJI040), driven the same way through their own names, tables and messages.
struct Screen
{
    // Names both the test instance and the screenshot file.
    const char *name;
    // The concrete form type is hidden behind this call, so the test needs only the common base.
    std::function<settings::TwoLevelForm *()> create;
    const char *head, *key, *master, *detail; // code group, key column, tables
    // A stem and a column name make up a control name: "ded", "Cour" and "COUR_CODE" give
    // dedCourCOUR_CODE.
    const char *masterStem, *masterCode, *masterName, *detailStem, *detailCode, *detailName;
    // Messages expected when a master has no code, when a detail has no name, and when a master
    // with details is given a new code or deleted.
    const char *emptyMasterCode, *emptyDetailName, *orphanEdit, *orphanDelete;
};

class TwoLevelTest : public test::SettingsTest, public ::testing::WithParamInterface<Screen>
{
protected:
    // Code 01 exists under both kinds, so a master is identified by kind and code together. Only 1
    // and 01 gets a detail, which makes it the one master that must resist a new code or a delete.
    void SetUp() override
    {
        SettingsTest::SetUp();
        const Screen &s = GetParam();
        code(s.head, "1", "첫째", "1");
        code(s.head, "2", "둘째", "2");
        // Table and column names cannot be bound as query parameters, so they are put into the
        // text with arg().
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('1', '01', '가 과정'), ('1', '02', '나 과정'),"
                            " ('2', '01', '다 과정')")
                 .arg(QLatin1String(s.master), QLatin1String(s.key), QLatin1String(s.masterCode),
                     QLatin1String(s.masterName)));
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES ('1', '01', '001', '가 학과')")
                 .arg(QLatin1String(s.detail), QLatin1String(s.key), QLatin1String(s.masterCode),
                     QLatin1String(s.detailCode), QLatin1String(s.detailName)));
    }
    // With an empty prefix and no field it simply returns the stem as a QString, which is how the
    // audit conditions get their column name.
    QString name(const char *prefix, const char *stem, const char *field = "")
    {
        return QLatin1String(prefix) + QLatin1String(stem) + QLatin1String(field);
    }
    QStringList masters()
    {
        const Screen &s = GetParam();
        return rows(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY 1, 2")
                        .arg(QLatin1String(s.key), QLatin1String(s.masterCode), QLatin1String(s.masterName),
                            QLatin1String(s.master)));
    }
    QStringList details()
    {
        const Screen &s = GetParam();
        return rows(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY 1, 2, 3")
                        .arg(QLatin1String(s.key), QLatin1String(s.masterCode), QLatin1String(s.detailCode),
                            QLatin1String(s.detailName), QLatin1String(s.detail)));
    }
    // Looks at the latest dialog only, as earlier ones stay recorded until dialogs.clear().
    void lastMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
    }
};

TEST_P(TwoLevelTest, MastersAndTheirDetailsThroughTheTwoTabs)
{
    const Screen &s = GetParam();
    // open() needs the form type at compile time, so its steps are repeated here by hand. Setting
    // m_form matters, because TearDown deletes the form through it.
    auto *f = s.create();
    m_form = f;
    driver = std::make_unique<test::FormDriver>(f);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrClas, 0), (QStringList { "첫째", "둘째" }));
    EXPECT_EQ(column(f->rgrMaster, 1), (QStringList { "가 과정", "나 과정" }));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");

    // Master tab: add under the selected code, change a code without details, refuse the others.
    clickRow(f->rgrClas, 1);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(driver->focused(), name("ded", s.masterStem, s.masterCode));
    // Saving with nothing typed is refused and leaves Mode at 3, so the code and name below go
    // into the same new record.
    driver->press(Qt::Key_F2);
    lastMessage(s.emptyMasterCode, "입력오류");
    EXPECT_EQ(f->Mode, 3);
    driver->type(name("ded", s.masterStem, s.masterCode), QStringLiteral("05"));
    driver->type(name("ded", s.masterStem, s.masterName), QStringLiteral("라 과정"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_TRUE(masters().contains("2|05|라 과정"));
    expectAudited(QLatin1String(s.master), name("", s.masterCode) + QStringLiteral(" = '05'"));

    clickRow(f->rgrClas, 0);
    clickRow(f->rgrMaster, 1); // 나 과정, no details
    driver->press(Qt::Key_F5);
    // Only the code is typed, and the name 나 과정 is expected to survive under the new code 03.
    driver->type(name("ded", s.masterStem, s.masterCode), QStringLiteral("03"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(masters(), (QStringList { "1|01|가 과정", "1|03|나 과정", "2|01|다 과정", "2|05|라 과정" }));

    clickRow(f->rgrMaster, 0); // 가 과정 has a detail
    dialogs.clear();
    driver->press(Qt::Key_F5);
    driver->type(name("ded", s.masterStem, s.masterCode), QStringLiteral("09"));
    driver->press(Qt::Key_F2);
    lastMessage(s.orphanEdit, "작업불가");
    EXPECT_EQ(f->Mode, 2);
    // The refused edit is still open in Mode 2 and has to be cancelled before F9. The grid then
    // shows the old code 01 again.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(column(f->rgrMaster, 0), (QStringList { "01", "03" }));
    dialogs.clear();
    driver->press(Qt::Key_F9);
    lastMessage(s.orphanDelete, "작업불가");
    EXPECT_EQ(dialogs.shown().size(), 1); // no question after the refusal
    EXPECT_EQ(masters().size(), 4);

    // Detail tab: the details of the selected master.
    f->pgcMain->setCurrentIndex(1);
    EXPECT_TRUE(f->panDetailInput->isVisible());
    EXPECT_FALSE(f->panMasterInput->isVisible());
    EXPECT_EQ(column(f->rgrDetail, 1), QStringList { "가 학과" });
    // The count belongs to the visible tab: one detail here, against two masters on the other tab.
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 1");
    screenshot(f, QLatin1String(s.name));
    driver->press(Qt::Key_F4);
    EXPECT_EQ(driver->focused(), name("ded", s.detailStem, s.detailCode));
    // The detail panel shows the name of the master chosen on the first tab, in a control built
    // from the detail stem and the master column, such as dedSubjCOUR_NAME.
    EXPECT_EQ(driver->find<QLineEdit>(name("ded", s.detailStem, s.masterName))->text(), "가 과정");
    driver->type(name("ded", s.detailStem, s.detailCode), QStringLiteral("002"));
    driver->press(Qt::Key_F2);
    lastMessage(s.emptyDetailName, "입력오류");
    driver->type(name("ded", s.detailStem, s.detailName), QStringLiteral("나 학과"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(details(), (QStringList { "1|01|001|가 학과", "1|01|002|나 학과" }));
    expectAudited(QLatin1String(s.detail), name("", s.detailCode) + QStringLiteral(" = '002'"));

    // A detail's code changes in place; deleting the details frees the master.
    clickRow(f->rgrDetail, 0);
    driver->press(Qt::Key_F5);
    driver->type(name("ded", s.detailStem, s.detailCode), QStringLiteral("007"));
    driver->press(Qt::Key_F2);
    // 001 became 007 and so now sorts after 002; the number of details is unchanged.
    EXPECT_EQ(details(), (QStringList { "1|01|002|나 학과", "1|01|007|가 학과" }));
    // Two details are left, and each F9 asks its own question. No row is clicked in between, so
    // after the first delete the remaining detail must be the current one.
    for (int i = 0; i < 2; ++i) {
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F9);
    }
    EXPECT_TRUE(details().isEmpty());
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    f->pgcMain->setCurrentIndex(0);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
    // 가 과정 was refused above, and the same F9 now succeeds because its last detail is gone.
    clickRow(f->rgrMaster, 0);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(masters(), (QStringList { "1|03|나 과정", "2|01|다 과정", "2|05|라 과정" }));
}

// Each Screen lists its fields in the order of the struct, so a new field there needs a value in
// both. The closing lambda uses the screen name as test suffix, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, TwoLevelTest,
    ::testing::Values(
        Screen { "QJI030", [] { return forms::createForm<TfrmQJI030>(); }, "Q065", "CLAS_CODE", "QJ030MS", "QJ030DT",
            "Cour", "COUR_CODE", "COUR_NAME", "Subj", "SUBJ_CODE", "SUBJ_NAME", "계열코드는 반드시 입력하세요",
            "학과명은 반드시 입력하세요", "학과가 등록된 계열은 계열코드를 바꿀 수 없습니다.",
            "학과가 등록된 계열은 삭제할 수 없습니다." },
        Screen { "QJI040", [] { return forms::createForm<TfrmQJI040>(); }, "Q066", "CERT_CLAS", "QJ040MS", "QJ040DT",
            "Spec", "SPEC_CODE", "SPEC_NAME", "Cert", "CERT_CODE", "CERT_NAME", "분야코드는 반드시 입력하세요",
            "자격증명은 반드시 입력하세요", "자격증이 등록된 분야는 분야코드를 바꿀 수 없습니다.",
            "자격증이 등록된 분야는 삭제할 수 없습니다." }),
    [](const ::testing::TestParamInfo<Screen> &info) { return std::string(info.param.name); });

} // namespace
