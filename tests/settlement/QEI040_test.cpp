/*
 * Drives the interim settlement screen through its keys and buttons against a seeded database, and
 * checks the fields shown, the dialogs raised and the rows left in QE010MS. The fixture stores the
 * settlements first and then opens the form, so a test starts from an open screen and calls
 * search() or hands over parameters. From there F5 begins an edit, F2 saves it and F8 drops it,
 * which the tests follow through Mode: 1 with a result shown, 2 while editing. Queued dialog
 * answers must be in place before the click that raises the question.
 */
#include "settlement/QEI040.h"

#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"

#include <QMessageBox>
#include <QTest>

using namespace insa;

namespace {

// 50000001 serves since 2015-01-01 and is paid 3,000,000 a month up to 202506 (pay day 16). His
// interim settlements: 2019-06-30 and 2021-06-30 saved, 2025-06-30 never saved.
class QEI040Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        const test::ExecSql sql = [this](const QString &text) { exec(text); };
        test::insertRetirementTables(sql);
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000' WHERE EMP_NO = '10000001'");
        test::insertServingEmployee(sql, QStringLiteral("50000001"), QStringLiteral("2015-01-01"));
        test::insertMonthlyPay(sql, QStringLiteral("50000001"));
        // Both uses of %1 are filled by the one arg() call, so the settlement date is also the end
        // of its period. RCAL_CALC_YN and the four pay months are set here, which is what makes
        // these two rows saved ones.
        for (const char *date : { "2019-06-30", "2021-06-30" })
            exec(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, "
                                "RCAL_BGN_DATE, RCAL_END_DATE, RCAL_WORK_BGN_DATE, RCAL_SAL_1_YM, RCAL_SAL_1_AMT, "
                                "RCAL_SAL_2_YM, RCAL_SAL_2_AMT, RCAL_SAL_3_YM, RCAL_SAL_3_AMT, RCAL_SAL_4_YM, "
                                "RCAL_SAL_4_AMT) VALUES ('50000001', '%1', '2', 'N', 'N', '2015-01-01', '%1', "
                                "'2015-01-01', '201906', 1000, '201905', 1000, '201904', 1000, '201903', 1000)")
                     .arg(QLatin1String(date)));
        // No RCAL_CALC_YN and no pay months: this row stands for a date that was set up but never
        // saved, so its pay figures have to come from the monthly pay inserted above.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE, "
             "RCAL_WORK_BGN_DATE) VALUES ('50000001', '2025-06-30', '2', '2022-07-01', '2025-06-30', '2015-01-01')");
        f = open<TfrmQEI040>();
    }

    // A search needs the form back at Mode 0, hence the cancel first. Clearing the dialogs just
    // before F3 leaves behind the messages of this search alone.
    void search()
    {
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        driver->focus(QStringLiteral("edtSearchEMP_NO"));
        f->edtSearchEMP_NO->setText(QStringLiteral("50000001"));
        dialogs.clear();
        driver->press(Qt::Key_F3);
    }
    QString value(const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // Joins caption and text as "caption:text". With no dialog shown it is empty, so comparing it
    // with "" asserts that nothing was raised.
    QString lastMessage() const
    {
        return dialogs.shown().isEmpty() ? QString()
                                         : dialogs.shown().last().caption + u':' + dialogs.shown().last().text;
    }

    TfrmQEI040 *f = nullptr;
};

TEST_F(QEI040Test, TheDatesAndTheSettlementOfTheChosenOne)
{
    // Opened from the interim query on 2021-06-30.
    HandOverParam1 = QStringLiteral("50000001");
    // Both parameters have to be set before FormShow, which takes them over. SetUp has already
    // opened the form, so the handler is called by hand.
    HandOverParam2 = QStringLiteral("2021-06-30");
    f->FormShow();
    ASSERT_EQ(f->Mode, 1);
    // The grid runs from the newest date down, yet the record in view is the handed-over
    // 2021-06-30, the middle one. This tells a real lookup apart from merely landing on the first
    // row.
    EXPECT_EQ(column(f->rgrDate, 0), (QStringList { "2025-06-30", "2021-06-30", "2019-06-30" }));
    EXPECT_EQ(value("RCAL_RET_DATE") + " " + value("RCAL_CALC_OX"), "2021-06-30 Ｘ");
    EXPECT_TRUE(HandOverParam2.isEmpty());

    // A search shows the latest date: never saved, so the preview from payroll, with the
    // company's pension and deposit dates and the stored start of service.
    search();
    EXPECT_EQ(value("RCAL_RET_DATE") + " " + value("RCAL_TYPE") + " " + value("RCAL_SAL_2_AMT") + " "
            + value("RCAL_BANK_DATE") + " " + value("RCAL_BANK_CR_DATE") + " " + value("RCAL_WORK_BGN_DATE"),
        "2025-06-30 2 3000000 2014-10-19 2008-06-30 2015-01-01");
    // The previewed date has no saved figures, so calculation stays disabled. The next test saves
    // the same date first and can then click the button.
    EXPECT_FALSE(f->bbtCalculation->isEnabled());
    screenshot(f, QStringLiteral("QEI040"));
}

TEST_F(QEI040Test, SaveChecksFourPayMonthsAndCalculationNamesItsDate)
{
    // Must precede the search, since the preview picks the date up. With this row
    // RCAL_BANK_CR_DATE becomes 2010-01-01; the test above, without it, gets 2008-06-30.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('7A', '2010-01-01')");
    search();
    ASSERT_EQ(value("RCAL_RET_DATE"), "2025-06-30");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    // The dates are locked during an edit, so the record cannot change under the inputs.
    EXPECT_FALSE(f->rgrDate->isEnabled());
    // Pay month 4 emptied.
    driver->focus(QStringLiteral("dedRCAL_SAL_4_YM"));
    f->ded(QStringLiteral("RCAL_SAL_4_YM"))->selectAll();
    QTest::keyClick(f->ded(QStringLiteral("RCAL_SAL_4_YM")), Qt::Key_Delete);
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "입력오류:급여-지급년월4을 제대로 입력하세요.");
    EXPECT_EQ(f->Mode, 2);
    driver->type(QStringLiteral("dedRCAL_SAL_4_YM"), QStringLiteral("202504"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    // On failure the dialog text is printed, as a refused save is otherwise visible only as Mode
    // 2.
    ASSERT_EQ(f->Mode, 1) << lastMessage().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT RCAL_CALC_YN, RCAL_BANK_CR_DATE, RCAL_WORK_BGN_DATE, RCAL_BANK_IN_DATE, "
                                  "RCAL_BANK_DATE FROM QE010MS WHERE RCAL_RET_DATE = '2025-06-30'")),
        QStringList { "N|2010-01-01|2015-01-01|2014-10-19|2014-10-19" });

    dialogs.clear();
    // Answers the confirmation. The completion message follows as a second dialog, hence at least
    // two below.
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCalculation"));
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text, "사원번호 : [50000001] 사원\r\r중간정산 하시겠습니까?");
    EXPECT_EQ(lastMessage(), "정산완료:[2025-06-30] 중간정산이 완료 되었습니다.");
    EXPECT_EQ(rows(QStringLiteral("SELECT RCAL_CALC_YN FROM QE010MS WHERE RCAL_RET_DATE = '2025-06-30'")),
        QStringList { "Y" });
}

TEST_F(QEI040Test, AFilingLocksTheCalendarYearOfTheSettlement)
{
    // A settlement of 2020-12-16 belongs to 2020.
    exec("UPDATE QE010MS SET RCAL_RET_DATE = '2020-12-16' WHERE RCAL_RET_DATE = '2019-06-30'");
    // The filed row belongs to another employee, so a refusal shows that the lock covers the year
    // and not just the filed person.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CLOSE_YN) VALUES ('10000001', '2020-06-30', "
         "'2', 'Y')");
    // An empty message means that F5 must open the edit. Filed on 2021-01-01, the other row falls
    // in 2021 and leaves 2020-12-16 editable; filed on 2020-06-30, it shares the year 2020 and
    // locks it.
    const struct
    {
        const char *filed;
        const char *message;
    } cases[] = {
        { "2021-01-01", "" },
        { "2020-06-30", "수정불가:파일생성이 완료되었으므로, 수정 할수 없습니다." },
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("UPDATE QE010MS SET RCAL_RET_DATE = '%1' WHERE EMP_NO = '10000001'")
                 .arg(QLatin1String(c.filed)));
        search();
        // Moving the date list also moves the settlement record, which the next line confirms
        // before the edit is tried.
        ASSERT_TRUE(f->cdsDate->locate(QStringLiteral("RCAL_RET_DATE"), { QStringLiteral("2020-12-16") }));
        ASSERT_EQ(value("RCAL_RET_DATE"), "2020-12-16");
        dialogs.clear();
        driver->press(Qt::Key_F5);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.filed;
        // The first character of an empty message is the terminating zero, so the expected Mode is
        // 2 there and 1 for a refusal.
        EXPECT_EQ(f->Mode, *c.message ? 1 : 2) << c.filed;
        driver->press(Qt::Key_F8);
    }
}

} // namespace
