/*
 * Checks the list of labourers who joined or left in a period, and that the screen is refused to
 * users outside HR. The screen judges the user as it is created, so employee() has to change the
 * session before the form is made; no SetUp opens it here. After that search() picks joiners with
 * kind 0 or leavers with kind 1 and returns their numbers in row order.
 */
#include "framework/lib/EmpInfo.h"
#include "labour/lists/QGS210.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/lists/ListScreenFixture.h"

using namespace insa;

namespace {

class JoinersLeaversTest : public test::ListScreenFixture<TfrmQGS210>
{
protected:
    // Adds an employee and signs him in, in place of the fixture's user. The department is 1100
    // for both 'Y' and 'N', so only the EMP_AFF_YN flag can make the difference.
    void employee(const char *empNo, const char *hr)
    {
        run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
                           "EMP_AFF_YN) VALUES (:pNO, '인사', '10', '1100', '2020-01-01', :pHR)"),
            { { "pNO", QLatin1String(empNo) }, { "pHR", QLatin1String(hr) } });
        SessionEmpNo = QLatin1String(empNo);
    }
    QStringList search(const QString &from, const QString &to, int kind)
    {
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        f()->medFromDate->setText(from);
        f()->medToDate->setText(to);
        f()->rgpGubun->setItemIndex(kind);
        driver->press(Qt::Key_F3);
        return column(f()->cdsDef, "LAB_NO");
    }
};

TEST_F(JoinersLeaversTest, OnlyForTheHrDepartment)
{
    employee("20200002", "N");
    // Made without open(), as no keys are sent to a refused screen. The QPointer covers both
    // outcomes accepted below, a form that has deleted itself and one that stays hidden.
    QPointer<TfrmQGS210> form = forms::createForm<TfrmQGS210>();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("인사부서에서만 사용이 가능한 화면입니다.") });
    // value(0) gives an empty entry when no dialog was shown, so the test fails here instead of
    // reading past the end.
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("사용불가"));
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    delete form.data();
}

TEST_F(JoinersLeaversTest, JoinersOrLeaversOfThePeriod)
{
    employee("20200001", "Y");
    open();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(f()->rgpGubun->itemIndex(), 0);
    // Joiners by contract start, by department order and name.
    EXPECT_EQ(search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0),
        (QStringList { "16250002", "16250005", "16250004" }));
    data::DataSet *ds = f()->cdsDef;
    ASSERT_TRUE(ds->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250002") }));
    // The wage of the latest row, the address in one line, the contract name.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DAY_COST")).asInteger(), 80000);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("LAB_ADDR")).asString(), QStringLiteral("232-950 강원도 평창군"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("CONT_NAME")).asString(), QStringLiteral("일용직"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("AFF_NAME")).asString(), QStringLiteral("객실운영팀"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EDUC_TERM")).asString(), QStringLiteral("0"));
    // Leavers by contract end; both ends included.
    EXPECT_EQ(search(QStringLiteral("2025-09-30"), QStringLiteral("2025-09-30"), 1), QStringList { "16250004" });
    // Nobody left: an empty list.
    EXPECT_EQ(search(QStringLiteral("2025-10-01"), QStringLiteral("2025-10-31"), 1), QStringList {});
    // The label belongs to the search just above, which found nobody.
    EXPECT_EQ(f()->lblRecordCount->text(), QStringLiteral("RecordCount : 0"));
    // A title click sorts by its column.
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0);
    // Sends the grid's signal directly in place of a mouse click. The search gave 16250002,
    // 16250005, 16250004; the last two change places, so the new order comes from the click.
    Q_EMIT f()->rgrDef->titleClicked(3);
    EXPECT_EQ(column(f()->cdsDef, "LAB_NO"), (QStringList { "16250002", "16250004", "16250005" }));
}

} // namespace
