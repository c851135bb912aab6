/*
 * Checks the monthly pay screen of the year-end settlement: twelve months and a total per
 * employee, whether or not a month has a stored row. The tests select a month by its grid row,
 * press the edit, save or delete key, and compare the table, the grid and the message shown. Some
 * of them change the tables between two keys to play another user, because editing and saving must
 * each look at the stored state again. The self-service tests sign in and set the input period
 * before the form is created.
 */
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"
#include "settlement/QEI120.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QHeaderView>

using namespace insa;

namespace {

class QEI120Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        // The self-service year is used for all rows, so the same data serves the HR tests and the
        // self-service tests.
        year = selfServiceYear();
        employee("10200001", "홍길동", "2010-01-01");
        employee("10200002", "김철수", "2010-01-01");
        baseRow("10200001", year);
        baseRow("10200002", year);
        // Only January and March get a row, for example 202501 and 202503; the other ten months
        // are unregistered. The sums the tests expect follow from here: pay 3,000,000 + 3,100,000
        // = 6,100,000 and tax 100,000 + 120,000 = 220,000.
        exec(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT, "
                            "YCAL_TAX_INCM_AMT) VALUES ('10200001', '%1', '%1' || '01', 3000000, 0, 100000), "
                            "('10200001', '%1', '%1' || '03', 3100000, 500000, 120000)")
                 .arg(year));
    }
    TfrmQEI120 *searched(const QString &empNo = {})
    {
        auto *f = open<TfrmQEI120>();
        if (f->search->medSearchYCAL_YEAR->isEnabled())
            f->search->medSearchYCAL_YEAR->setText(year);
        if (!empNo.isEmpty())
            f->search->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    QString year;
};

TEST_F(QEI120Test, TheTwelveMonthsAndTheirTotalWhichIsNeverEditable)
{
    auto *f = searched("10200001");
    // Twelve months plus the total row, although just two months are stored.
    ASSERT_EQ(f->cdsDef->recordCount(), 13);
    const QStringList months = column(f->rgrDef, 0);
    EXPECT_EQ(months.first(), "01");
    EXPECT_EQ(months.last(), "합계");
    EXPECT_EQ(column(f->rgrDef, 1),
        (QStringList { "3,000,000", "0", "3,100,000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "6,100,000" }));
    EXPECT_EQ(column(f->rgrDef, 6).last(), "220,000");
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_TRUE(f->bbtDelete->isEnabled());
    // Grid rows count from 0, so row 12 is the thirteenth, the total, and row 1 further down is
    // February.
    clickRow(f->rgrDef, 12);
    EXPECT_EQ(f->cdsDef->fieldByName("MON").asString(), "합계");
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_TRUE(f->dedYCAL_TOT_AMT->isVisible());
    // An unregistered month can be edited, not deleted.
    clickRow(f->rgrDef, 1);
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    screenshot(f, QStringLiteral("QEI120"));
}

// 전체보기 hides the employee list and the month grid's column groups; unticked shows both again.
TEST_F(QEI120Test, AllViewHidesTheListAndTheColumnGroups)
{
    auto *f = open<TfrmQEI120>();
    QHeaderView *header = f->rgrDef->horizontalHeader();
    ASSERT_TRUE(f->chkAllView->isEnabled());
    // The height with the column groups is kept as the measure: it must shrink when they are
    // hidden and come back to exactly this value.
    const int grouped = header->sizeHint().height();
    ASSERT_FALSE(f->rgrDef->bandRect(1).isEmpty());
    f->chkAllView->click();
    EXPECT_TRUE(f->rgrEmp->isHidden());
    EXPECT_TRUE(f->rgrDef->bandRect(1).isEmpty());
    EXPECT_LT(header->sizeHint().height(), grouped);
    f->chkAllView->click();
    EXPECT_FALSE(f->rgrEmp->isHidden());
    EXPECT_FALSE(f->rgrDef->bandRect(1).isEmpty());
    EXPECT_EQ(header->sizeHint().height(), grouped);
}

TEST_F(QEI120Test, TheListCountsEmployeesAndTheLookUpKnowsThoseRegisteredInTheYear)
{
    // He exists as an employee but has no base row of the year, so neither the count nor the
    // look-up may include him.
    employee("10200003", "이미등", "2010-01-01");
    // The HR user's own post gives him every department in the look-up.
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000', EMP_ENT_DATE = '2000-01-01' WHERE EMP_NO = '10000001'");
    auto *f = searched();
    // Counts the two listed employees, not the thirteen rows of the month grid.
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
    driver->press(Qt::Key_F8);
    // A typed number is looked up on leaving the edit, among the employees with a row of the year.
    struct Typed
    {
        const char *empNo, *name;
    };
    // The second number has no match and must also clear the name left by the first.
    for (const Typed &t : { Typed { "10200002", "김철수" }, Typed { "10200003", "" } }) {
        driver->type("edtSearchEMP_NO", t.empNo);
        // Moving the focus away is what starts the look-up; typing alone does not leave the edit.
        driver->focus("medSearchYCAL_YEAR");
        EXPECT_EQ(f->search->wlbSearchEMP_K_NAME->text(), QString::fromUtf8(t.name)) << t.empNo;
    }
}

TEST_F(QEI120Test, SavingAnUnregisteredMonthCreatesItsRowUnlessAnotherUserDid)
{
    auto *f = searched("10200001");
    // February has no stored row, so this save has to insert one where a registered month would be
    // updated.
    clickRow(f->rgrDef, 1);
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedYCAL_SAL_AMT"), "2900000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT YCAL_SAL_AMT FROM QE021DT WHERE YCAL_PAY_YM = '" + year + "02'"), QStringList { "2900000" });
    expectAudited(QStringLiteral("QE021DT"), QStringLiteral("YCAL_PAY_YM = '") + year + "02'");
    // The total follows the save: 6,100,000 + 2,900,000 = 9,000,000.
    EXPECT_EQ(column(f->rgrDef, 1).last(), "9,000,000");

    clickRow(f->rgrDef, 3);
    driver->press(Qt::Key_F5);
    // The row of April appears after the edit has begun and before the save. The save must then
    // report the duplicate in words and not overwrite the other user's row.
    exec(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM) VALUES ('10200001', '%1', '%1' || '04')")
             .arg(year));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral(
            "사원번호 : [10200001] 홍길동\r지급년월 : %1-04\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 "
            "자료를 이미 등록하였습니다)")
            .arg(year));
    EXPECT_EQ(dialogs.shown().first().caption, "중복");
}

TEST_F(QEI120Test, ASettledEmployeesMonthsAreRefused)
{
    auto *f = searched("10200001");
    // The settlement is completed while the list is shown.
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y', YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10200001'");
    // The list still holds the state from before the settlement, so the key has to check the table
    // to refuse.
    driver->press(Qt::Key_F5);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "연말(중도)정산이 완료되었으므로, 수정 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "수정불가");
    EXPECT_EQ(f->Mode, 1);

    // The settlement is reopened just long enough to let the edit start and is then completed
    // again, so that the refusal comes from the check made by the save.
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'N', YCAL_CLOSE_YN = 'N' WHERE EMP_NO = '10200001'");
    driver->press(Qt::Key_F5);
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y', YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10200001'");
    dialogs.clear();
    driver->type(QStringLiteral("dedYCAL_SAL_AMT"), "1");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "연말(중도)정산이 완료되었으므로, 저장 할수 없습니다.");
    EXPECT_EQ(rows("SELECT YCAL_SAL_AMT FROM QE021DT WHERE YCAL_PAY_YM = '" + year + "01'"), QStringList { "3000000" });
}

TEST_F(QEI120Test, DeleteAsksAndRemovesTheMonth)
{
    auto *f = searched("10200001");
    dialogs.answer(QMessageBox::Yes);
    // The search leaves the first month selected, so January is the one deleted and the row of
    // March remains. January stays in the grid with 0.
    driver->press(Qt::Key_F9);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text,
        QStringLiteral("사원번호 : [10200001] 홍길동\r지급년월 : %1-01\r\r삭제 하시겠습니까?").arg(year));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE021DT"), QStringList { "1" });
    EXPECT_EQ(column(f->rgrDef, 1).first(), "0");
}

TEST_F(QEI120Test, ASelfServiceUserOutsideTheInputPeriodIsTurnedAway)
{
    signInAs("10200001");
    // Tomorrow is the first day of the period, so the user comes too early.
    inputPeriod(year, serverDay(1), serverDay(30));
    QPointer<TfrmQEI120> f = forms::createForm<TfrmQEI120>();
    // Delivers the pending deletion of the closed form, without which the QPointer would still
    // point to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "조회기간이 아닙니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "사용불가");
}

TEST_F(QEI120Test, ASelfServiceUserSeesHisOwnMonthsReadOnly)
{
    signInAs("10200001");
    // A period of today alone must count as open, so its first and last day both belong to it.
    inputPeriod(year, serverDay(0), serverDay(0));
    auto *f = open<TfrmQEI120>();
    EXPECT_FALSE(f->search->medSearchYCAL_YEAR->isEnabled());
    EXPECT_EQ(f->search->medSearchYCAL_YEAR->text(), year);
    // Another employee's number is typed on purpose; the list must still hold the signed-in user
    // alone.
    f->search->edtSearchEMP_NO->setText("10200002");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrEmp, 0), QStringList { "10200001" });
    EXPECT_EQ(f->cdsDef->recordCount(), 13);
    // An open period does not make this screen editable for him: edit, delete and the Excel export
    // all stay disabled.
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
