/*
 * Drives the coupon screen and its room, use and outlet dialogs the way a user does, then checks
 * the grid, the messages, the recorded procedure calls and the stored rows. The usual path is to
 * open the screen, search an employee, type quantities and press an issue button, which checks the
 * balance, asks, saves and opens a viewer. Dialogs are modal, so the answer or the handler has to
 * be registered before the click that opens them. Messages pile up in the recorder, and tests
 * clear it before a step whose texts they compare as a whole.
 */
#include "facilities/points/PointUseDialogs.h"
#include "facilities/points/QIH151A.h"
#include "facilities/points/QIH152.h"
#include "facilities/points/QII152.h"
#include "facilities/points/QIR152.h"
#include "tests/facilities/coupons/CouponFixture.h"

#include <QDialog>

using namespace insa;

namespace {

// Columns of the coupon grid.
enum { UpjangCode = 3, MenuCode = 5, UseQty = 11, DcRate = 12, DangaAmt = 13, UseAmt = 14, ChkYn = 15 };

class CouponsTest : public test::CouponFixture
{
protected:
    // Returns the screen after the search has run, so the caller finds the grid and the balance
    // filled unless the employee was refused.
    TfrmQII152 *coupons(const char *empNo = "10000011")
    {
        auto *f = open<TfrmQII152>();
        f->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        driver->press(Qt::Key_F3);
        return f;
    }

    // Finds a menu by its codes, so the tests do not depend on the order of the grid. Look the row
    // up again after a search, since the grid is filled anew; -1 means the menu is not listed.
    int row(TfrmQII152 *f, const char *upjang, const char *menu)
    {
        for (int r = 0; r < f->rgrGrid->rowCount(); ++r)
            if (f->rgrGrid->text(r, UpjangCode) == QLatin1String(upjang)
                && f->rgrGrid->text(r, MenuCode) == QLatin1String(menu))
                return r;
        return -1;
    }

    // Types a value into a cell as a user does.
    void typeCell(widgets::MemGrid *grid, const QString &gridName, int r, int c, const QString &text)
    {
        grid->setCurrentCell(r, c);
        driver->type(gridName, text);
        driver->press(Qt::Key_Return);
        // Finishes the row, so the price, the amount and the total can be read as soon as this
        // returns.
        grid->post();
    }

    // The action is copied into the handler because it runs later, when the dialog opens. If the
    // dialog holds no form of type T the action is skipped without a failure, so a test should
    // also check something the action brings about.
    template <class T> void onDialog(std::function<void(T &)> act)
    {
        dialogs.answerDialog([act](QDialog &dialog) {
            if (T *form = dialog.findChild<T *>())
                act(*form);
            return 0;
        });
    }

    QString viewerParams(forms::TfrmReportViewer *v) { return v->Rdviewer401->parameters(); }
};

TEST_F(CouponsTest, TheSearchListsTheOfferedMenusAndTheBalance)
{
    exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, USE_AMT) VALUES "
         "('2024F 0001', 1, '10000011', '20240115', '20240115', '5038', 12000)");
    auto *f = open<TfrmQII152>();
    // Seven digits instead of eight are answered like a missing employee number.
    f->edtSearchEMP_NO->setText(QStringLiteral("1000001"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(texts(), QStringList { "사원번호가 입력되지 않았습니다. 확인바랍니다." });
    f->edtSearchEMP_NO->setText(QStringLiteral("10000011"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->rgrGrid->rowCount(), 4); // the base row not in use is left out
    // The first 16 columns end with ChkYn at index 15. The second comparison starts at index 9, so
    // its third to seventh values are quantity, rate, unit price, amount and the check mark.
    const QStringList first = f->rgrGrid->rowTexts(row(f, "5038", "G001")).mid(0, 16);
    EXPECT_EQ(first.mid(3, 6), (QStringList { "5038", "골프연습장", "G001", "연습장", "1", "비수기" }));
    EXPECT_EQ(first.mid(9, 7), (QStringList { "1", "0", "0", "0", "20000", "0", "N" }));
    EXPECT_EQ(f->wlbPointTotal->text(), QStringLiteral("50,000"));
    EXPECT_EQ(f->wlbPointUse->text(), QStringLiteral("12,000"));
    // 50,000 issued less the 12,000 used by the coupon inserted above.
    EXPECT_EQ(f->wlbPointRemain->text(), QStringLiteral("38,000"));
    EXPECT_EQ(f->rgrIssue->rowTexts(0).mid(0, 3), (QStringList { "2024F 0001", "20240115", "12000" }));
    // isVisibleTo() asks whether the button would show along with its form, so the result does not
    // depend on the form being on screen.
    EXPECT_FALSE(f->bbtSave->isVisibleTo(f));
    snapshot(f, QStringLiteral("QII152"));
}

TEST_F(CouponsTest, AnEmployeeWithoutPointsIsRefused)
{
    auto *f = coupons("10000012");
    EXPECT_EQ(texts(), QStringList { "포인트 내역이 존재하지 않습니다." });
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
    // The screen stays in search mode after the refusal, so another number can be entered.
    EXPECT_TRUE(f->isSearching());
}

TEST_F(CouponsTest, ADiscountedPriceTakesTheOutletsLargestStaffRateOrTheTypedOne)
{
    auto *f = coupons();
    const int golf = row(f, "5038", "G001");
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), golf, UseQty, QStringLiteral("3"));
    EXPECT_EQ(f->rgrGrid->text(golf, DcRate).toDouble(), 10.0);
    // 20000 less 10 % is 18000, and three of them make 54000. That is more than the balance of
    // 50,000, yet typing is not refused; the limit is checked when the coupon is issued.
    EXPECT_EQ(f->rgrGrid->text(golf, DangaAmt), QStringLiteral("18000"));
    EXPECT_EQ(f->rgrGrid->text(golf, UseAmt), QStringLiteral("54000"));
    EXPECT_EQ(f->wlbPointApply->text(), QStringLiteral("54,000"));
    // A typed rate wins; the unit price is cut to the whole point.
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), golf, DcRate, QStringLiteral("7"));
    // 20000 less 7 % is 18600, times 3 is 55800.
    EXPECT_EQ(f->rgrGrid->text(golf, DangaAmt), QStringLiteral("18600"));
    EXPECT_EQ(f->rgrGrid->text(golf, UseAmt), QStringLiteral("55800"));
    // A "20" outlet keeps the base's price.
    const int shop = row(f, "2001", "B");
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), shop, UseQty, QStringLiteral("4"));
    EXPECT_EQ(f->rgrGrid->text(shop, UseAmt), QStringLiteral("4"));
    // The total covers all rows: 55,800 for the golf range and 4 for the shop.
    EXPECT_EQ(f->wlbPointApply->text(), QStringLiteral("55,804"));
    // No sales-system price: the row stays as it was.
    const int spa = row(f, "4001", "S777");
    dialogs.clear();
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), spa, UseQty, QStringLiteral("2"));
    EXPECT_EQ(texts(), QStringList { "메뉴 단가가 등록되어 있지 않습니다." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("조회불가"));
    EXPECT_EQ(f->rgrGrid->text(spa, DangaAmt), QStringLiteral("9000"));
    // The quantity of 2 does not lead to 18000, because the amount is not worked out from the
    // base's 9000 when the sales system has no price.
    EXPECT_EQ(f->rgrGrid->text(spa, UseAmt), QStringLiteral("0"));
}

TEST_F(CouponsTest, TheWholeBalanceCanBeIssuedAndOnePointMoreIsRefused)
{
    // Records the calls and still lets them run, since the stored rows are checked further down.
    test::RecordedProc proc(QStringLiteral("PR_QII152MS_01"));
    auto *f = coupons();
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), row(f, "2001", "A"), UseQty, QStringLiteral("1"));
    // 50,000 and 1 make 50,001, one point over the balance.
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), row(f, "2001", "B"), UseQty, QStringLiteral("1"));
    dialogs.clear();
    f->bbt_UpjangCouponPrint->click();
    EXPECT_EQ(texts(), QStringList { "포인트 잔여금액이 적용금액보다 적습니다. 확인바랍니다." });
    EXPECT_TRUE(proc.calls.isEmpty());

    // Back to exactly 50,000, which may be issued.
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), row(f, "2001", "B"), UseQty, QStringLiteral("0"));
    // A declined save writes nothing and opens no viewer.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    f->bbt_UpjangCouponPrint->click();
    EXPECT_EQ(texts(), QStringList { "저장 하시겠습니까?" });
    EXPECT_TRUE(proc.calls.isEmpty());
    EXPECT_TRUE(viewers<TfrmQIR152F>().isEmpty());

    dialogs.answer(QMessageBox::Yes);
    f->bbt_UpjangCouponPrint->click();
    // The number is still the first one, so the declined save before it has drawn none.
    const QString number = year() + QStringLiteral("F 0001");
    ASSERT_EQ(proc.calls.size(), 4); // every row, the ones without quantity too
    for (const auto &c : proc.calls) {
        EXPECT_EQ(c.value("ACOUPON_NO"), number);
        EXPECT_EQ(c.value("ACHK_YN"), QStringLiteral("Y"));
        EXPECT_EQ(c.value("AEDITSTATUS"), QStringLiteral("1"));
    }
    // Four calls leave one row, because the procedure does not store a quantity of zero.
    EXPECT_EQ(rows("SELECT COUPON_NO, SEQ_NO, UPJANG_CODE, MENU_CODE, CAST(USE_AMT AS INTEGER) FROM QI152MS"),
        QStringList { number + QStringLiteral("|1|2001|A|50000") });
    const auto opened = viewers<TfrmQIR152F>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(viewerParams(opened.first()), QStringLiteral("/rp [") + number + u']');
    EXPECT_TRUE(opened.first()->Rdviewer401->address().endsWith(QStringLiteral("/REPORT/인사급여/시설이용쿠폰.mrd")));
    // Searched again with the new balance.
    EXPECT_EQ(f->wlbPointRemain->text(), QStringLiteral("0"));
    EXPECT_EQ(f->rgrIssue->rowCount(), 1);
}

TEST_F(CouponsTest, RoomCouponsAreNumberedOnAcrossIssuesAndReprintedInTheRoomViewer)
{
    auto *f = coupons();
    for (int i = 0; i < 2; ++i) {
        // The row is looked up in each round because the screen searches again after an issue.
        typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), row(f, "2001", "B"), UseQty, QStringLiteral("1"));
        dialogs.answer(QMessageBox::Yes);
        f->bbt_RoomCouponPrint->click();
    }
    EXPECT_EQ(rows("SELECT DISTINCT COUPON_NO FROM QI152MS ORDER BY COUPON_NO"),
        (QStringList { year() + QStringLiteral("H 0001"), year() + QStringLiteral("H 0002") }));
    // Removes the viewers of the two issues, so the counts of 1 below can come from the reprints
    // alone.
    qDeleteAll(viewers<forms::TfrmReportViewer>());
    // An "S" coupon is reprinted in the room viewer, an "F" coupon in the facility viewer.
    exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, USE_AMT) VALUES "
         "('2023S 0007', 1, '10000011', '20230101', '20230101', '3001', 100), "
         "('2023F 0008', 1, '10000011', '20230102', '20230102', '5038', 100)");
    // Leaves the current result and searches again, so the issue list picks up the rows inserted
    // behind the screen's back.
    f->bbtCancelClick();
    f->bbtSearchClick();
    ASSERT_EQ(f->rgrIssue->text(0, 0), QStringLiteral("2023S 0007"));
    f->rgrIssue->setCurrentRow(0);
    f->bbt_RePrint->click();
    ASSERT_EQ(viewers<TfrmQIR152H>().size(), 1);
    EXPECT_EQ(viewerParams(viewers<TfrmQIR152H>().first()), QStringLiteral("/rp [2023S 0007]"));
    f->rgrIssue->setCurrentRow(1);
    f->bbt_RePrint->click();
    ASSERT_EQ(viewers<TfrmQIR152F>().size(), 1);
}

TEST_F(CouponsTest, ACancelledCouponIsNotCancelledAgain)
{
    exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, USE_QTY, USE_AMT) VALUES "
         "('2024F 0001', 1, '10000011', '20240115', '20240115', '5038', 1, 12000), "
         "('2024F 0002', 1, '10000011', '20240116', '20240116', '5038', 1, 5000), "
         "('2024F 0002', 2, '10000011', '20240116', '20240116', '5038', -1, -5000)");
    test::RecordedProc proc(QStringLiteral("PR_QII152MS_01"));
    auto *f = coupons();
    // The second coupon has lines of 5000 and -5000. The screen recognises it as cancelled and
    // stops before the procedure is called.
    f->rgrIssue->setCurrentRow(1);
    dialogs.clear();
    f->bbt_IssueCancel->click();
    EXPECT_EQ(texts(), QStringList { "이미 취소된 발급번호입니다. 확인바랍니다." });
    EXPECT_TRUE(proc.calls.isEmpty());
    f->rgrIssue->setCurrentRow(0);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbt_IssueCancel->click();
    EXPECT_EQ(
        texts(), (QStringList { "현재 자료를 삭제하시겠습니까?", "쿠폰발급을 취소하였습니다, 쿠폰을 폐기하세요." }));
    // One call reverses the whole coupon, however many lines it has. It carries the number and no
    // employee.
    ASSERT_EQ(proc.calls.size(), 1);
    EXPECT_EQ(proc.calls.first().value("ACOUPON_NO"), QStringLiteral("2024F 0001"));
    EXPECT_EQ(proc.calls.first().value("AEMP_NO"), QString());
    EXPECT_EQ(f->wlbPointRemain->text(), QStringLiteral("50,000"));
}

TEST_F(CouponsTest, TheRoomDialogStagesTheNightsOfTheCalendarAndAnEmptyCloseClearsThem)
{
    // A calendar for two of three nights.
    exec("INSERT INTO CX011MS (UPJANG_CODE, USE_DATE, SEASON_CODE) VALUES ('1001', '20240301', '1'), ('1001', "
         "'20240303', '2')");
    auto *f = coupons();
    // Runs while the click on sbtTypeRoom below is still waiting for the dialog to close.
    onDialog<TfrmQIH152>([this](TfrmQIH152 &d) {
        EXPECT_EQ(d.wcbUpjangCode->code(), QStringLiteral("1001"));
        EXPECT_EQ(d.wcbRoomType->code(), QStringLiteral("02")); // the second type
        d.wmeCheckInDate->setText(QStringLiteral("20240301"));
        EXPECT_EQ(d.wlbCheckInDate->text(), QStringLiteral("금요일"));
        d.wedNights->setText(QStringLiteral("3"));
        d.wedRoomCnt->setText(QStringLiteral("2"));
        d.bbtSearchClick();
        // 2 March has no season in the calendar, so three nights give two rows, and they are
        // numbered 1 and 2 without a gap.
        ASSERT_EQ(d.rgrGrid->rowCount(), 2);
        // The amount is price times rooms: 100000 x 2 = 200000 in season 1, and 150000 x 2 =
        // 300000 for the night in season 2.
        EXPECT_EQ(d.rgrGrid->rowTexts(0).mid(0, 9),
            (QStringList { "1001", "20240301", "1", "02", "2", "100000", "200000", "Y", "1" }));
        EXPECT_EQ(d.rgrGrid->rowTexts(1).mid(0, 9),
            (QStringList { "1001", "20240303", "2", "02", "2", "150000", "300000", "Y", "2" }));
        dialogs.answer(QMessageBox::Yes);
        d.bbtSaveClick();
    });
    f->sbtTypeRoom->click();
    ASSERT_EQ(f->rgrGrid->rowCount(), 2);
    EXPECT_EQ(f->rgrGrid->rowTexts(1).mid(2, 13),
        (QStringList {
            "20240303", "1001", "호텔", "D1001", "객실료", "2", "주말", "02", "1", "2", "0", "150000", "300000" }));
    // 200,000 and 300,000 from the two nights. The stay may exceed the balance in the grid, as
    // typed quantities may.
    EXPECT_EQ(f->wlbPointApply->text(), QStringLiteral("500,000"));
    // The room line keeps the stay's amount when its quantity changes.
    typeCell(f->rgrGrid, QStringLiteral("rgrGrid"), 1, UseQty, QStringLiteral("1"));
    // One times the unit price would be 150000; the amount taken over from the dialog stands
    // instead.
    EXPECT_EQ(f->rgrGrid->text(1, UseAmt), QStringLiteral("300000"));

    // Closing the dialog with an empty grid clears the stay.
    test::RecordedProc stay(QStringLiteral("PR_QII152MS_03"));
    onDialog<TfrmQIH152>([](TfrmQIH152 &d) { d.bbtCloseClick(); });
    f->sbtTypeRoom->click();
    ASSERT_EQ(stay.calls.size(), 1);
    EXPECT_EQ(stay.calls.first().value("AEDITSTATUS"), QStringLiteral("3"));
    // An empty number with status 3 clears the whole stay and not a single night.
    EXPECT_EQ(stay.calls.first().value("ASEQ_NUM"), QString());
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
}

TEST_F(CouponsTest, AUseDialogNumbersOnlyItsNewLines)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto *f = coupons();
    // A new line: the outlet from the picker (F1), then quantity and price.
    onDialog<TfrmQIH152A>([&](TfrmQIH152A &d) {
        EXPECT_EQ(d.edtEMP_NO->text(), QStringLiteral("10000011"));
        ASSERT_EQ(d.rgrGrid->rowCount(), 1);
        d.rgrGrid->setText(0, 0, today);
        // The picker opens from inside the use dialog, so its handler is registered here, before
        // pickOutlet() is called.
        onDialog<TfrmQIH151A>([](TfrmQIH151A &p) {
            EXPECT_EQ(p.LookupFilter, QStringLiteral("FB"));
            p.bbtSearchClick();
            // The seed has a single outlet of type FB, 3001, so the first row is the restaurant
            // expected in the stored line.
            p.rgrGrid->setCurrentRow(0);
            p.rgrGridDblClick();
        });
        d.rgrGrid->setCurrentCell(0, 1);
        d.pickOutlet();
        // The use dialog is a window of its own and gets its own driver for the keys.
        test::FormDriver dd(&d);
        d.rgrGrid->setCurrentCell(0, 6);
        dd.type(QStringLiteral("rgrGrid"), QStringLiteral("2"));
        dd.press(Qt::Key_Return);
        d.rgrGrid->setCurrentCell(0, 7);
        dd.type(QStringLiteral("rgrGrid"), QStringLiteral("9"));
        dd.press(Qt::Key_Return);
        d.rgrGrid->post();
        // Quantity 2 times price 9.
        EXPECT_EQ(d.rgrGrid->text(0, 8), QStringLiteral("18"));
        dialogs.answer(QMessageBox::Yes);
        d.bbtSaveClick();
    });
    f->bbt_FB_Use->click();
    const QString first = year() + QStringLiteral("S 0001");
    EXPECT_EQ(rows("SELECT COUPON_NO, UPJANG_CODE, MENU_CODE, CAST(USE_AMT AS INTEGER) FROM QI152MS"),
        QStringList { first + QStringLiteral("|3001|00000000|18") });
    // Changing the line keeps its number and draws none.
    onDialog<TfrmQIH152A>([&](TfrmQIH152A &d) {
        ASSERT_EQ(d.rgrGrid->rowCount(), 2); // the line and the appended row
        test::FormDriver dd(&d);
        // Just the quantity changes; the price of 9 stays, so 3 x 9 gives the 27 checked below.
        d.rgrGrid->setCurrentCell(0, 6);
        dd.type(QStringLiteral("rgrGrid"), QStringLiteral("3"));
        dd.press(Qt::Key_Return);
        d.rgrGrid->post();
        dialogs.answer(QMessageBox::Yes);
        d.bbtSaveClick();
    });
    f->bbt_FB_Use->click();
    EXPECT_EQ(rows("SELECT COUPON_NO, CAST(USE_QTY AS INTEGER), CAST(USE_AMT AS INTEGER) FROM QI152MS"),
        QStringList { first + QStringLiteral("|3|27") });
    // The counter is checked as well as the line: a number drawn and then dropped would leave the
    // line unchanged but move LAST_NO to 2.
    EXPECT_EQ(scalar("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'QI152' AND SEQ_PREFIX = 'S'"), QStringLiteral("1"));
}

} // namespace
