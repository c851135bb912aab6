#include "PayBaseFixture.h"

#include "framework/lib/Programs.h"
#include "payroll/base/QDI090.h"
#include "payroll/base/QDS100.h"

#include <QCheckBox>

using namespace insa;

namespace {

class QDS100Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // More serving employees: grades 1, 10 and 19, a leave of absence, an empty flag.
        member("10190004", "박하나", "03", "3200", "4000", nullptr);
        member("10190005", "최둘", "01", "4000", "3100", nullptr);
        member("10190006", "정셋", "01", "3000", "3000", nullptr);
        payBase("10190004", "Y", 1, 1);
        payBase("10190005", "Y", 19, 2);
        payBase("10190006", "Y", 1, 3);
        payBase("10190003", "Y", 2, 2);
        exec("UPDATE QD040MS SET PAY_SPEC_PRT_YN = NULL WHERE EMP_NO = '10190006'");
    }
    TfrmQDS100 *screen()
    {
        auto *f = open<TfrmQDS100>();
        for (QCheckBox *c : f->findChildren<QCheckBox *>())
            EXPECT_EQ(c->checkState(), c->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
        return f;
    }
    // Back to the conditions, the focus on Search (so that no edit is left while conditions are
    // set by the test).
    void fresh(TfrmQDS100 *f)
    {
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->bbtSearch->setFocus();
        QCoreApplication::processEvents();
    }
    QStringList search(TfrmQDS100 *f)
    {
        dialogs.clear();
        driver->press(Qt::Key_F3);
        QStringList found = column(f->rgrDef, 0);
        found.sort();
        return found;
    }
};

TEST_F(QDS100Test, GradesAreEqualAndCodesArePrefixes)
{
    auto *f = screen();
    // Serving ("01") employees; with every box undecided the flags set no condition, an empty one
    // included.
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190003", "10190005", "10190006" }));
    fresh(f);
    f->edtSearchEMP_STAY_CODE->setText(QStringLiteral("0"));
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190002", "10190003", "10190004", "10190005", "10190006" }));
    fresh(f);
    f->edtSearchPAY_NPNS_GRADE->setText(QStringLiteral("1"));
    EXPECT_EQ(search(f), (QStringList { "10190002", "10190004", "10190006" }));
    fresh(f);
    f->edtSearchPAY_NPNS_GRADE->setText(QStringLiteral("0"));
    EXPECT_TRUE(search(f).isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    fresh(f);
    f->edtSearchPAY_NPNS_GRADE->clear();
    f->edtSearchPAY_HINS_GRADE->setText(QStringLiteral("1-"));
    search(f);
    expectMessage("건강보험등급을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QDS100Test, FlagsAndCountsOfThePayBase)
{
    auto *f = screen();
    f->edtSearchEMP_STAY_CODE->clear();
    exec("UPDATE QD040MS SET PAY_HMND_CHLD_CNT = 2 WHERE EMP_NO = '10190001'");
    f->chkSearchPAY_HMND_CHLD_CNT->setCheckState(Qt::Checked);
    EXPECT_EQ(search(f), QStringList { "10190001" });
    // Cleared: a count of 0 or none, a flag 'N' or empty.
    fresh(f);
    f->chkSearchPAY_HMND_CHLD_CNT->setCheckState(Qt::Unchecked);
    f->chkSearchPAY_SPEC_PRT_YN->setCheckState(Qt::Unchecked);
    EXPECT_EQ(search(f), (QStringList { "10190002", "10190006" }));
    fresh(f);
    f->chkSearchPAY_SPEC_PRT_YN->setCheckState(Qt::Checked);
    EXPECT_EQ(search(f), (QStringList { "10190003", "10190004", "10190005" }));
}

TEST_F(QDS100Test, DepartmentsAndTheReadableAccount)
{
    auto *f = screen();
    f->edtSearchEMP_STAY_CODE->clear();
    // 3000 and the teams under it, as of today (the leaver as of his last day).
    fresh(f);
    f->edtSearchEMP_AFF_DEPT_CODE->setText(QStringLiteral("3000"));
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190002", "10190003", "10190004", "10190006" }));
    // The accounting department wins over the HR department.
    fresh(f);
    f->edtSearchEMP_AFF_DEPT_CODE->setText(QStringLiteral("3000"));
    f->edtSearchEMP_ACC_DEPT_CODE->setText(QStringLiteral("3100"));
    EXPECT_EQ(search(f), (QStringList { "10190001", "10190005" }));
    EXPECT_EQ(f->edtSearchEMP_AFF_DEPT_CODE->text(), "");
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10190001") }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_BANK_ACCT_NO")).asString(), "123-456-789");
    EXPECT_EQ(f->rgrDef->cellText(0, 8), "Ｏ");
    EXPECT_EQ(f->rgrDef->cellText(0, 11), "Ｏ"); // the union flag of the employee master
    screenshot(f, QStringLiteral("QDS100"));
}

TEST_F(QDS100Test, TypedTextIsAValueNeverSql)
{
    auto *f = screen();
    f->edtSearchEMP_STAY_CODE->clear();
    // The search itself (leaving the edit would look the number up and empty it when nobody has it).
    for (const char *typed : { "1' or '1'='1", "%", "1019000_" }) {
        f->edtSearchEMP_NO->setText(QString::fromLatin1(typed));
        f->DoSearch();
        EXPECT_EQ(f->RecordCount, 0) << typed;
        EXPECT_TRUE(dialogs.shown().isEmpty()) << typed;
    }
    f->edtSearchEMP_NO->setText(QStringLiteral("1019000"));
    f->DoSearch();
    EXPECT_EQ(f->RecordCount, 6);
}

TEST_F(QDS100Test, ADoubleClickOpensThePayBaseOfTheRow)
{
    test::ScreenHost<TfrmQDI090> host;
    ProgramHost::setInstance(&host);
    auto *f = screen();
    f->edtSearchEMP_NO->setText(QStringLiteral("10190005"));
    ASSERT_EQ(search(f), QStringList { "10190005" });
    // Without the menu item nothing opens.
    clickRow(f->rgrDef, 0, true);
    EXPECT_TRUE(host.tabs.isEmpty());
    HandOverParam1.clear();
    host.menu = { QStringLiteral("QDI090") };
    clickRow(f->rgrDef, 0, true);
    auto *target = static_cast<TfrmQDI090 *>(host.findProgram(QStringLiteral("QDI090")));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->edtSearchEMP_NO->text(), "10190005");
    EXPECT_EQ(target->Mode, 1);
    EXPECT_EQ(target->wlbEMP_STAY_NAME->text(), "재직");
    ProgramHost::setInstance(nullptr);
}

} // namespace
