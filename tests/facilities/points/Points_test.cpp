/*
 * Drives the holiday point form, the outlet and menu base form and their pickers by keys, handler
 * calls and typed text, and checks the database, the messages and the fields shown. Modal dialogs
 * hold up the code that opens them, so a test queues its answer through dialogs or onPicker before
 * the step that needs it. The helpers of PointsTest bring the form back to its search line,
 * search, and type days. RecordedProc serves where the parameters sent matter as much as the rows
 * written. One test uses no form and draws numbers from two threads.
 */
#include "database/procs/facilities/HolidayPoints.h"
#include "facilities/QIH151.h"
#include "facilities/points/QIH150.h"
#include "facilities/points/QIH151A.h"
#include "facilities/points/QIH151B.h"
#include "facilities/points/QII150.h"
#include "facilities/points/QII151.h"
#include "platform/db/StoredProc.h"
#include "tests/facilities/points/PointsFixture.h"

#include <QDialog>
#include <QSet>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace insa;

namespace {

class PointsTest : public test::PointsFixture
{
protected:
    void SetUp() override
    {
        PointsFixture::SetUp();
        // Position 12 with the pay of 10000011, hence 120,000 points a day: a second manager with
        // days left.
        staff("10000015", "이차장", "12", "02", "05", "", 2000000);
        balance("202512", "10000015", "2.0");
        // 3001 and 3002 are listed as food outlets, 4001 and 5038 as facilities; 1001 is expected
        // in neither list.
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('3001', '레스토랑'), ('3002', '라운지'), "
             "('4001', '스파'), ('5038', '골프연습장'), ('1001', '호텔')");
        // S900 differs from the others in MENU_ITEM3, which keeps it out of the menu picker.
        exec("INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
             "MENU_ITEM4, MENU_ITEM5) VALUES ('4001', 'S001', '스파 1회권', 40000, '1', '1', '1', '1', '1'), "
             "('4001', 'S002', '사우나', 12000, '1', '1', '1', '1', '1'), "
             "('4001', 'S900', '겨울 한정', 9000, '1', '1', '2', '1', '1')");
    }

    TfrmQII150 *points()
    {
        auto *f = open<TfrmQII150>();
        return f;
    }

    // Back to the search line (F8, confirming the pending marks) when a search is shown.
    void searchLine(TfrmQII150 *f)
    {
        if (f->isSearching())
            return;
        // The answer has to be waiting before F8 is pressed, as the question is modal. Queued
        // without pending marks, it would be left over for a later dialog.
        if (f->Modified)
            dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F8);
    }

    void individual(TfrmQII150 *f, const char *empNo)
    {
        searchLine(f);
        f->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        driver->press(Qt::Key_F3);
    }

    // everyone takes all positions, otherwise just the managers. setChecked() emits no clicked
    // signal, so the box's handler is called by hand before the choice between the two.
    void lump(TfrmQII150 *f, bool everyone)
    {
        searchLine(f);
        f->ChkLump->setChecked(true);
        f->ChkLumpClick();
        (everyone ? f->rbt_total : f->rbt_manager)->setChecked(true);
        driver->press(Qt::Key_F3);
    }

    QStringList column(widgets::MemGrid *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, c);
        return out;
    }

    // Types one character into a cell of "포인트전환 적치휴무" as a user does.
    void days(TfrmQII150 *f, int row, const char *digit)
    {
        // Column 5 holds the days to convert, next to the balance in column 4. Return ends the
        // cell editor and post() writes the row, so that a following save sees the value.
        f->rgrGrid->setCurrentCell(row, 5);
        driver->type(QStringLiteral("rgrGrid"), QString::fromLatin1(digit));
        driver->press(Qt::Key_Return);
        f->rgrGrid->post();
    }

    // Answers the next modal picker with `act` on the picker inside it.
    template <class T> void onPicker(std::function<void(T &)> act)
    {
        // T is looked up as a child of the dialog that hosts it. act runs inside the modal call,
        // so whatever it sets or chooses happens before the opening form goes on. Without a T the
        // dialog is still answered, just without act.
        dialogs.answerDialog([act](QDialog &dialog) {
            T *picker = dialog.findChild<T *>();
            if (picker)
                act(*picker);
            return 0;
        });
    }
};

// ---- Pickers

TEST_F(PointsTest, TheEmployeePickerFindsServingAndRetiredByAPartOfTheName)
{
    const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
    // 김 begins three of the names, one of them with a retirement date; the result is sorted
    // because the test does not fix the order of the rows.
    picker->edtSearchEMP_NO->setText(QStringLiteral("김"));
    picker->bbtSearchClick();
    QStringList names = column(picker->rgrGrid, 1);
    names.sort();
    EXPECT_EQ(names, (QStringList { "김과장", "김사원", "김퇴직" }));
    // Close right after the search hands back the first row.
    const QString first = picker->rgrGrid->text(0, 0);
    picker->bbtCloseClick();
    EXPECT_EQ(picker->PickedCode, first);
    EXPECT_EQ(picker->PickedName, picker->rgrGrid->text(0, 1));
}

TEST_F(PointsTest, EnterInTheEmployeePickerTakesTheRowUnderTheCursor)
{
    const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
    picker->edtSearchEMP_NO->setText(QStringLiteral("김"));
    picker->bbtSearchClick();
    // Row 2 is the last of the three found, so a picker that fell back on the first row would fail
    // here.
    picker->rgrGrid->setCurrentRow(2);
    picker->rgrGrid->setFocus();
    // A driver of its own is needed, since the picker is not a form opened through the fixture.
    test::FormDriver(picker.get()).press(Qt::Key_Return);
    EXPECT_EQ(picker->PickedCode, picker->rgrGrid->text(2, 0));
    EXPECT_EQ(picker->PickedName, picker->rgrGrid->text(2, 1));
}

TEST_F(PointsTest, AnEmptyEmployeePickerClearsTheCallersFields)
{
    auto *f = points();
    f->edtSearchEMP_NO->setText(QStringLiteral("10000011"));
    f->wlbSearchEMP_K_NAME->setText(QStringLiteral("김과장"));
    // A search without a match leaves no row to hand over, and closing then blanks number and name
    // rather than keeping 10000011.
    onPicker<TfrmQIH151>([](TfrmQIH151 &p) {
        p.edtSearchEMP_NO->setText(QStringLiteral("없는이름"));
        p.bbtSearchClick();
        p.bbtCloseClick();
    });
    f->SpeedButton2Click();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), QString());
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), QString());
}

TEST_F(PointsTest, TheConversionPickerOpensOnTheNewestMonthAndChoosesOnlyByDoubleClick)
{
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES "
         "(5, '10000011', '202512', '20251220', 'T', 1), (5, '10000012', '202512', '20251221', 'T', 1), "
         "(6, '10000011', '202511', '20251120', 'P', 1)");
    {
        const std::unique_ptr<TfrmQIH150> picker(forms::createForm<TfrmQIH150>());
        EXPECT_EQ(picker->medSearchWORK_MONT->text(), QStringLiteral("202512"));
        picker->bbtSearchClick();
        // Run 5 has two rows in 202512 and shows as one line with the later date, 20251221; run 6
        // belongs to 202511.
        ASSERT_EQ(picker->rgrGrid->rowCount(), 1);
        EXPECT_EQ(picker->rgrGrid->text(0, 1), QStringLiteral("20251221"));
        // Unlike the employee picker, closing here hands back nothing, even though the search
        // found a row.
        picker->bbtCloseClick();
        EXPECT_EQ(picker->PickedCode, QString());
    }
    auto *f = points();
    onPicker<TfrmQIH150>([](TfrmQIH150 &p) {
        p.bbtSearchClick();
        p.rgrGrid->setCurrentRow(0);
        p.rgrGridDblClick();
    });
    f->SpeedButton5Click();
    EXPECT_EQ(f->edt_ChangeNum->text(), QStringLiteral("5"));
    // Searched but not chosen: the 5 taken before is cleared.
    onPicker<TfrmQIH150>([](TfrmQIH150 &p) { p.bbtSearchClick(); });
    f->SpeedButton5Click();
    EXPECT_EQ(f->edt_ChangeNum->text(), QString());
}

// ---- Holiday points

TEST_F(PointsTest, ALumpOfManagersListsPositionsUpTo15WithDaysAndSendsEveryRowAsM)
{
    test::RecordedProc proc(QStringLiteral("PR_QII150MS_01"));
    auto *f = points();
    lump(f, false);
    // 10000013 ranks high enough but has 0.0 days, and 10000012 is position 30, so neither is
    // listed.
    EXPECT_EQ(column(f->rgrGrid, 0), (QStringList { "10000011", "10000015" })); // by class, then name
    EXPECT_EQ(f->GridNum->text(), QStringLiteral("2"));
    EXPECT_EQ(f->tot_sum->text().toDouble(), 7.0);
    dialogs.answer(QMessageBox::Yes);
    // No days were typed: each row is offered with its whole balance, so 5 × 120,000 and 2 ×
    // 120,000 are booked under one run number.
    driver->press(Qt::Key_F2);
    ASSERT_EQ(proc.calls.size(), 2);
    for (const auto &call : proc.calls) {
        EXPECT_EQ(call.value("ACHK_LUMP"), QStringLiteral("M"));
        EXPECT_EQ(call.value("AEDITSTATUS"), QStringLiteral("1"));
        EXPECT_EQ(call.value("AWORK_MONTH"), QStringLiteral("202512"));
        EXPECT_EQ(call.value("AU_EMP_NO"), QStringLiteral("10000001"));
    }
    EXPECT_EQ(rows("SELECT DISTINCT ISSU_NUM, CONVERSION_CODE FROM QI150MS"), QStringList { "1|T" });
    EXPECT_EQ(rows("SELECT EMP_NO, CAST(POINT_AMT AS INTEGER) FROM QI150MS ORDER BY EMP_NO"),
        (QStringList { "10000011|600000", "10000015|240000" }));
    EXPECT_TRUE(texts().contains(QStringLiteral("저장 하시겠습니까?")));
    // Searched again: nothing left to convert.
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
}

TEST_F(PointsTest, AnIndividualSearchNeedsEightCharactersAndShowsZeroDays)
{
    auto *f = points();
    // Seven characters, one short, so the grid stays empty.
    individual(f, "1000001");
    ASSERT_EQ(texts(), QStringList { "사원번호가 입력되지 않았습니다. 확인바랍니다." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("조회불가"));
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
    individual(f, "10000013");
    ASSERT_EQ(f->rgrGrid->rowCount(), 1);
    // Unlike a lump search, one for a single employee lists a balance of 0.
    EXPECT_EQ(f->rgrGrid->rowTexts(0).mid(0, 5), (QStringList { "10000013", "부장", "", "박부장", "0" }));
}

TEST_F(PointsTest, AfterASearchOfSeveralTheRightSideShowsTheLastEmployee)
{
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, "
         "POINT_AMT) VALUES (1, '10000012', '202511', '20251120', 'P', 1, 60000, 60000), "
         "(2, '10000011', '202511', '20251120', 'P', 1, 120000, 120000)");
    coupon("C-1", "10000012", 15000);
    auto *f = points();
    lump(f, true);
    ASSERT_EQ(column(f->rgrGrid, 0), (QStringList { "10000011", "10000015", "10000012" }));
    // After the search the cursor rests on the last row, and the lists on the right belong to that
    // row: 60,000 issued − 15,000 used = 45,000.
    EXPECT_EQ(f->rgrGrid->currentRow(), 2);
    EXPECT_EQ(column(f->rgrResult, 1), QStringList { "10000012" });
    EXPECT_EQ(column(f->rgrIssue, 0), QStringList { "C-1" });
    EXPECT_EQ(f->wlbPointTotal->text(), QStringLiteral("60,000"));
    EXPECT_EQ(f->wlbPointUse->text(), QStringLiteral("15,000"));
    EXPECT_EQ(f->wlbPointRemain->text(), QStringLiteral("45,000"));
    snapshot(f, QStringLiteral("QII150"));
}

TEST_F(PointsTest, TwoSavesGiveConsecutiveRunNumbersAndAFailingRowLeavesNothing)
{
    auto *f = points();
    individual(f, "10000011");
    days(f, 0, "1");
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F2);
    individual(f, "10000012");
    days(f, 0, "1");
    dialogs.answer(QMessageBox::Yes);
    // The same save by its button instead of F2; each save draws its own number.
    f->SpeedButton1->click();
    EXPECT_EQ(rows("SELECT ISSU_NUM, EMP_NO, CONVERSION_CODE FROM QI150MS ORDER BY ISSU_NUM"),
        (QStringList { "1|10000011|P", "2|10000012|P" }));

    // Three rows; the third asks for more days than it has.
    lump(f, true);
    ASSERT_EQ(f->rgrGrid->rowCount(), 3);
    // Row 2 is 10000012, with 2.0 days after the save above, so 9 is refused. The rows before it
    // belong to the same save, so their points, their days and the number drawn for the run must
    // all be taken back.
    days(f, 2, "9");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(texts().join(u'\n').contains(QStringLiteral("잔여적치휴무가 부족합니다.")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI150MS"), QStringLiteral("2"));
    EXPECT_EQ(restDays("202512", "10000015").toDouble(), 2.0);
    // The counter is still at 2, so the failed save leaves no gap.
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'QI150'"), QStringLiteral("2"));
}

TEST_F(PointsTest, TheCancelOfAConversionRowSendsItsMonthNumberDaysAndPoints)
{
    // Written straight to the table, so the balance of 202511 is still 4.0; the cancel adds 1.5
    // and gives 5.5.
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, "
         "POINT_AMT) VALUES (3, '10000011', '202511', '20251120', 'P', 1.5, 120000, 180000)");
    test::RecordedProc proc(QStringLiteral("PR_QII150MS_01"));
    auto *f = points();
    individual(f, "10000011");
    ASSERT_EQ(f->rgrResult->rowCount(), 1);
    dialogs.answer(QMessageBox::Yes);
    f->rgrResultDblClick();
    ASSERT_EQ(proc.calls.size(), 1);
    const auto &call = proc.calls.first();
    EXPECT_EQ(call.value("AEDITSTATUS"), QStringLiteral("5"));
    EXPECT_EQ(call.value("AWORK_MONTH"), QStringLiteral("202511"));
    EXPECT_EQ(call.value("AISSU_NUM"), QStringLiteral("3"));
    EXPECT_EQ(call.value("AEMP_NO"), QStringLiteral("10000011"));
    EXPECT_EQ(call.value("AHOLY_QTY").toDouble(), 1.5);
    EXPECT_EQ(call.value("APOINTAMT").toDouble(), 180000.0);
    EXPECT_EQ(call.value("ACHK_LUMP"), QString()); // nothing left from another action
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI150MS"), QStringLiteral("0"));
    EXPECT_EQ(restDays("202511", "10000011").toDouble(), 5.5);
    EXPECT_TRUE(texts().contains(QStringLiteral("포인트 전환을 취소하였습니다.")));
}

TEST_F(PointsTest, DaysBackAreCheckedAgainstTheRemainingPoints)
{
    exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, "
         "POINT_AMT) VALUES (1, '10000012', '202511', '20251120', 'T', 2, 30000, 60000)");
    coupon("C-1", "10000012", 1);
    auto *f = points();
    individual(f, "10000012");
    const struct
    {
        const char *quantity, *message;
    } refused[] = {
        { "", "전환휴무수량이 입력되지 않았습니다." }, { "abc", "전환휴무수량을 제대로 입력하세요." },
        { "0", "전환휴무수량을 제대로 입력하세요." }, { "1.3", "전환휴무수량을 제대로 입력하세요." },
        { "2", "잔여포인트 금액이 부족합니다." }, // 59,999 < 2 × 30,000
    };
    for (const auto &c : refused) {
        dialogs.clear();
        f->edt_Holyqty->setText(QString::fromLatin1(c.quantity));
        // Each refusal shows exactly one message, so the quantity is checked before the question
        // to confirm is asked.
        f->SpeedButton3Click();
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) }) << c.quantity;
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("휴무전환불가"));
    }
    // The form is not searched again, so the second try passes on the points as they now stand in
    // the database, not on those read at the search.
    exec("DELETE FROM QI152MS");
    dialogs.clear();
    f->edt_Holyqty->setText(QStringLiteral("2"));
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton3Click();
    EXPECT_TRUE(texts().contains(QStringLiteral("휴무로 전환하였습니다.")));
    EXPECT_EQ(rows("SELECT CONVERSION_CODE, CAST(POINT_AMT AS INTEGER) FROM QI150MS WHERE ISSU_NUM > 1"),
        QStringList { "R|-60000" });
    EXPECT_EQ(restDays("202512", "10000012").toDouble(), 5.0);
}

TEST_F(PointsTest, AManualAmountIsAWholeNumberOtherThanZero)
{
    auto *f = points();
    individual(f, "10000013");
    f->SpeedButton4Click();
    EXPECT_TRUE(f->panPointAmt->isVisibleTo(f));
    // Each of these is turned away with the same message, before a confirmation is asked. Negative
    // amounts are allowed, as the -3000 below shows.
    for (const char *amount : { "", "0", "1.5", "abc" }) {
        dialogs.clear();
        f->edt_PointAmt->setText(QString::fromLatin1(amount));
        f->bbt_PointAmtSaveClick();
        EXPECT_EQ(texts(), QStringList { "포인트금액을 제대로 입력하세요." }) << amount;
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("입력오류"));
    }
    f->edt_PointAmt->setText(QStringLiteral("-3000"));
    f->edtPointRemarks->setText(QStringLiteral("정정"));
    dialogs.answer(QMessageBox::Yes);
    f->bbt_PointAmtSaveClick();
    EXPECT_EQ(rows("SELECT EMP_NO, CONVERSION_CODE, CAST(POINT_AMT AS INTEGER), REMARKS FROM QI150MS"),
        QStringList { "10000013|I|-3000|정정" });
    EXPECT_FALSE(f->panPointAmt->isVisibleTo(f));
}

TEST_F(PointsTest, TheEmployeeEntryTakesANumberOrAnExactName)
{
    auto *f = points();
    // A number brings its name and a full name its number. 김 alone is just the start of several
    // names, so both fields end up empty.
    for (const auto &[typed, number, name] :
        { std::tuple { "박부장", "10000013", "박부장" }, { "10000012", "10000012", "김사원" }, { "김", "", "" } }) {
        f->edtSearchEMP_NO->setText(QString::fromUtf8(typed));
        f->edtSearchEMP_NOKeyDown();
        EXPECT_EQ(f->edtSearchEMP_NO->text(), QString::fromLatin1(number)) << typed;
        EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), QString::fromUtf8(name)) << typed;
    }
}

TEST_F(PointsTest, TwoConnectionsConvertingAtOnceGetTwoNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the savers";
    QSet<qint64> seen;
    std::atomic_int duplicates = 0;
    std::mutex lock;
    QString failure;
    // Each number is drawn and committed in a transaction of its own, so the two connections
    // compete for the counter over 40 draws. The lock is taken after the commit and guards the
    // shared set alone; held around the draw, it would make the threads take turns and hide a
    // clash.
    auto draw = [&](db::Connection &c) {
        for (int i = 0; i < 20; ++i) {
            c.startTransaction();
            const qint64 n = facilities::nextConversionNumber(c, {});
            c.commit();
            std::lock_guard guard(lock);
            if (seen.contains(n))
                ++duplicates;
            seen.insert(n);
        }
    };
    std::thread other([&] {
        // An exception that leaves a thread's function ends the whole program, so the error is
        // kept as text and compared after the join.
        try {
            auto second = test::openSecondConnection(db());
            draw(*second);
        } catch (const db::DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    draw(db());
    other.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(seen.size(), 40);
}

// ---- Outlet and menu base

TEST_F(PointsTest, F1TwiceOnANewRowFillsTheOutletThenTheMenu)
{
    auto *f = open<TfrmQII151>();
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    // The first F1 opens the outlet picker, the second the menu picker: the outlet has to be in
    // the row first, as it filters the menus.
    onPicker<TfrmQIH151A>([](TfrmQIH151A &p) {
        p.bbtSearchClick();
        p.rgrGrid->setCurrentRow(0);
        p.rgrGridDblClick();
    });
    driver->press(Qt::Key_F1);
    const int row = f->rgrGrid->currentRow();
    EXPECT_EQ(f->rgrGrid->text(row, 0), QStringLiteral("4001"));
    EXPECT_EQ(f->rgrGrid->text(row, 1), QStringLiteral("스파"));
    onPicker<TfrmQIH151B>([](TfrmQIH151B &p) {
        EXPECT_EQ(p.LookupFilter, QStringLiteral("4001"));
        p.bbtSearchClick();
        EXPECT_EQ(p.rgrGrid->rowCount(), 2); // the winter-only menu is not offered
        p.rgrGrid->setCurrentRow(1);
        p.rgrGridDblClick();
    });
    driver->press(Qt::Key_F1);
    // 12000 is the UNIT_AMT of S002, brought into the row along with the menu's code and name.
    EXPECT_EQ(f->rgrGrid->rowTexts(row).mid(0, 8),
        (QStringList { "4001", "스파", "S002", "사우나", "1", "1", "12000", "Y" }));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT UPJANG_CODE, MENU_CODE, MENU_ITEM1, CAST(USE_QTY AS INTEGER), CAST(DANGA_AMT AS INTEGER), "
                   "USE_YN, U_EMP_NO FROM QI151MS"),
        QStringList { "4001|S002|1|1|12000|Y|10000001" })
        << texts().join(u'|').toStdString();
    snapshot(f, QStringLiteral("QII151"));
}

TEST_F(PointsTest, TheOutletPickerListsFoodOutletsForFBAndFacilitiesOtherwise)
{
    for (const auto &[filter, codes] :
        { std::pair { "FB", QStringList { "3001", "3002" } }, { "", QStringList { "4001", "5038" } } }) {
        const std::unique_ptr<TfrmQIH151A> picker(forms::createForm<TfrmQIH151A>());
        picker->LookupKind = QStringLiteral("영업장코드");
        picker->LookupFilter = QString::fromLatin1(filter);
        picker->bbtSearchClick();
        QStringList listed = column(picker->rgrGrid, 0);
        listed.sort();
        EXPECT_EQ(listed, codes) << filter;
    }
    const std::unique_ptr<TfrmQIH151B> picker(forms::createForm<TfrmQIH151B>());
    picker->LookupKind = QStringLiteral("영업장코드");
    // This picker has no query for outlets, so the search ends in a message.
    picker->bbtSearchClick();
    EXPECT_EQ(texts(), QStringList { "qryQuery의 쿼리문이 없습니다." });
}

TEST_F(PointsTest, ClosingAPickerWithoutAChoiceClearsTheCellsItFills)
{
    exec("INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN) "
         "VALUES ('4001', 'S001', '1', 1, 40000, 'Y')");
    auto *f = open<TfrmQII151>();
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->rgrGrid->rowCount(), 1);
    EXPECT_EQ(f->rgrGrid->text(0, 3), QStringLiteral("스파 1회권"));
    f->rgrGrid->setFocus();
    // Searched, then left without a choice: code, name and unit price of the menu are emptied
    // together, so that no price stays behind for a menu that is gone.
    onPicker<TfrmQIH151B>([](TfrmQIH151B &p) { p.bbtSearchClick(); });
    driver->press(Qt::Key_F1);
    EXPECT_EQ(f->rgrGrid->text(0, 2), QString());
    EXPECT_EQ(f->rgrGrid->text(0, 3), QString());
    EXPECT_EQ(f->rgrGrid->text(0, 6), QString());
    // The search line's outlet picker clears the edit and the name the same way.
    f->edt_search_upjang_code->setText(QStringLiteral("4001"));
    f->lbl_search_upjang_name->setText(QStringLiteral("스파"));
    // A picker left untouched, not even searched, counts as no choice as well.
    onPicker<TfrmQIH151A>([](TfrmQIH151A &) {});
    f->bbt_help_search_upjang_codeClick();
    EXPECT_EQ(f->edt_search_upjang_code->text(), QString());
    EXPECT_EQ(f->lbl_search_upjang_name->text(), QString());
}

} // namespace
