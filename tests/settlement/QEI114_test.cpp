/*
 * Drives the pension savings screen through keys, clicks and scripted dialogs, then reads the
 * tables back to see what was stored. Each test starts from three employees with one account
 * apiece, opens and searches the screen through one helper, and then settles, edits a line or
 * looks at what is offered. Answers are queued before the click that needs them, because the
 * question opens inside that click. The tables can change between two clicks on the same list, so
 * the checks of a run must hold against the stored rows and not the rows first shown.
 */
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "settlement/QEI114.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QApplication>

using namespace insa;

namespace {

class QEI114Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        // The PENS_ACCT row numbered 3 is the limit the settlement must find for 2025, although it
        // starts in 2023. The other two rows are decoys: a limit of 9,000,000 would leave an
        // account of 7,000,000 whole, and 3,000,000 would cut it too far.
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, LIMIT_AMT) VALUES "
             "('2023-01-01', 'PENS_ACCT', 3, 6000000), ('2023-01-01', 'PENS_ACCT', 5, 9000000), "
             "('2024-01-01', 'HOUS_SUB', 1, 3000000)");
        // Three employees listed by name: 가, 나, 다.
        for (const auto &[empNo, name] :
            { std::pair { "10200001", "가나다" }, { "10200002", "나라마" }, { "10200003", "다라마" } }) {
            employee(QLatin1String(empNo), QString::fromUtf8(name), "2010-01-01");
            baseRow(QLatin1String(empNo), "2025");
            account(empNo, 1, "22", 7000000);
        }
    }
    void account(const char *empNo, int seq, const char *kind, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO QE024MS (YCAL_YEAR, EMP_NO, SEQ_NO, ANNU_RENO, ANNU_AMT) VALUES ('2025', "
                            "'%1', %2, '%3', %4)")
                 .arg(QLatin1String(empNo))
                 .arg(seq)
                 .arg(QLatin1String(kind))
                 .arg(amount));
    }
    // An empty number lists all the employees the user may see. F3 searches with what the edits
    // hold, so both are filled first.
    TfrmQEI114 *searched(const char *empNo = "")
    {
        auto *f = open<TfrmQEI114>();
        // The year is typed only while its edit is enabled; otherwise the year the screen has set
        // itself stays.
        if (f->search->medSearchYCAL_YEAR->isEnabled())
            f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText(QLatin1String(empNo));
        driver->press(Qt::Key_F3);
        return f;
    }
    // An employee who was not settled reads as "10200001|", with nothing after the bar, which is
    // different from a settled 0.
    QStringList settled()
    {
        return rows("SELECT EMP_NO, YCAL_NTXD_2_AMT FROM QE020MS WHERE YCAL_YEAR = '2025' ORDER BY EMP_NO");
    }
};

TEST_F(QEI114Test, SettlesEveryListedEmployeeInOneTransaction)
{
    auto *f = searched();
    ASSERT_EQ(f->cdsEmp->recordCount(), 3);
    EXPECT_TRUE(f->bbtCalcProv->isVisible());
    dialogs.answer(QMessageBox::Yes);
    f->bbtCalcProv->click();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text, "해당년도 : [2025] 의 연금저축을 정산하시겠습니까? ");
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    EXPECT_EQ(dialogs.shown().last().text, " 정산이 완료 되었습니다.");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "해당년도 : [2025] 의 연금저축외을 정산중입니다," });
    EXPECT_FALSE(dialogs.waitWindowShown());
    EXPECT_EQ(settled(), (QStringList { "10200001|7000000", "10200002|7000000", "10200003|7000000" }));
    // The full 7,000,000 goes into the settlement row, while the account's own deductible amount
    // is capped: min(7,000,000, 6,000,000) = 6,000,000.
    EXPECT_EQ(rows("SELECT DISTINCT ANNU_DTRG_AMT FROM QE024MS"), QStringList { "6000000" });
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(QEI114Test, ASearchForOneEmployeeSettlesHimAlone)
{
    auto *f = searched("10200003");
    dialogs.answer(QMessageBox::Yes);
    f->bbtCalcProv->click();
    // The run follows the searched list, so the two employees outside it keep an empty amount.
    EXPECT_EQ(settled(), (QStringList { "10200001|", "10200002|", "10200003|7000000" }));
}

TEST_F(QEI114Test, RefusalsLeaveEveryEmployeeAsHeWas)
{
    // With no row of type '1' left the run stops before its question, which is why no answer is
    // queued here.
    exec("UPDATE QE020MS SET YCAL_TYPE = '2'");
    auto *f = searched();
    f->bbtCalcProv->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "해당년도 연말정산이 존재하지 않아,연금저축외을 정산 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "정산불가");

    // A filed year fails in the stored code: the error dialog, and nothing of the run stays.
    exec("UPDATE QE020MS SET YCAL_TYPE = '1'");
    // The filed employee is the last by name, so the two before him come first in the run. Their
    // empty amounts afterwards show that the whole run was rolled back.
    exec("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE EMP_NO = '10200003'");
    dialogs.answer(QMessageBox::Yes);
    f->bbtCalcProv->click();
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_FALSE(dialogs.waitWindowShown());
    EXPECT_EQ(settled(), (QStringList { "10200001|", "10200002|", "10200003|" }));
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(QEI114Test, ALineNeedsItsNumberAndAmountAndAnUnclassifiedLineIsMarked)
{
    auto *f = searched("10200001");
    driver->press(Qt::Key_F4);
    // A new line proposes no number here, so the first save stops at the number and the second at
    // the amount. The line stays open after each refusal and typing goes on in it.
    EXPECT_EQ(f->cdsDef->fieldByName("SEQ_NO").asString(), "");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "일련번호를 입력하세요");
    driver->type("dedSEQ_NO", "2");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.shown().last().text, "지급금액을 입력하세요");
    driver->type("dedANNU_AMT", "1,000,000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The line saved on the screen carries a single space in ANNU_INVE_GUBUN, whereas the line
    // inserted by the fixture has nothing there.
    EXPECT_EQ(rows("SELECT SEQ_NO, ANNU_RENO, ANNU_INVE_GUBUN, ANNU_AMT FROM QE024MS WHERE EMP_NO = '10200001' "
                   "ORDER BY SEQ_NO"),
        (QStringList { "1|22||7000000", "2|| |1000000" }));
    // The stored kind shows by its name; another code shows the empty kind.
    exec("UPDATE QE024MS SET ANNU_RENO = '99' WHERE SEQ_NO = 2");
    // F8 goes back to the search state, from which F3 reads the changed code from the table.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrDef, 1), (QStringList { "연금저축", "" }));
    f->cdsDef->last();
    // Index 0 is the empty kind, an item of the list, and not the -1 of a combo without a
    // selection.
    EXPECT_EQ(f->cmbANNU_RENO->currentIndex(), 0);
}

TEST_F(QEI114Test, WithoutTheHrRightTheSettlementIsNotOffered)
{
    // SetUp has already stored the base row of 2025, so one is added only when the self-service
    // year is another.
    const QString year = selfServiceYear();
    if (year != u"2025")
        baseRow("10200001", year);
    signInAs("10200001");
    // Yesterday to tomorrow keeps today inside the input period, whatever day the test runs.
    inputPeriod(year, serverDay(-1), serverDay(1));
    auto *f = searched();
    EXPECT_EQ(f->cdsEmp->recordCount(), 1);
    EXPECT_FALSE(f->bbtCalcProv->isVisible());
    EXPECT_TRUE(f->bbtAdd->isEnabled());
}

} // namespace
