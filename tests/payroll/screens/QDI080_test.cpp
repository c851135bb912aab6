/*
 * Checks the screen that keeps periods of exceptional pay per employee in QD070MS. What may be
 * entered, changed or deleted depends on the current pay month and on pay runs already closed, so
 * the tests work with months relative to the current one, from month. They put rows in place with
 * exception and paidRun, search, act through enter, select and save, and then compare the last
 * dialog, the form's Mode and the stored periods. Mode is 1 after a completed save, 2 in an edit
 * and 3 in a new entry. Rows have to exist before the search to appear in the grid.
 */
#include "PayBaseFixture.h"

#include "database/procs/payroll/Months.h"
#include "payroll/base/QDI080.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QMessageBox>

using namespace insa;

namespace {

// Keeps the helpers that place rows in the tables apart from those that work the screen; the tests
// combine both.
class QDI080Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // The same '16' is passed to PayMonthOf in month. The two have to stay equal, or the tests
        // and the screen may disagree on the current pay month.
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "02", "상여" },
                 { "Q049", "01", "미지급" }, { "Q049", "02", "감액지급" } })
            code(c[0], c[1], c[2], c[1]);
    }
    // The screen searched without a month (every period), so that the current pay month is known.
    TfrmQDI080 *searched()
    {
        auto *f = open<TfrmQDI080>();
        f->medSearchPAY_YM->clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    // Leaves an open entry or edit first, then searches again. Needed after a test has changed
    // rows behind the screen's back.
    void research(TfrmQDI080 *f)
    {
        driver->click(QStringLiteral("bbtCancel"));
        f->medSearchPAY_YM->clear();
        driver->press(Qt::Key_F3);
    }
    // The pay month `n` months from the current one.
    QString month(int n)
    {
        // The day is set to the first before months are added, so the step never runs into a
        // shorter month. From 202401, -2 gives 202311.
        return QDate::fromString(
            PayMonthOf(QString(), QStringLiteral("16")) + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
            .addMonths(n)
            .toString(QStringLiteral("yyyyMM"));
    }
    // A null end makes the period open-ended. Kind "01" is stored without a rate and other kinds
    // with 80, so the kind and the rate agree from the start. The row goes straight into the
    // table, past the checks of the screen.
    void exception(const char *empNo, const QString &bgn, const QString &end, const char *kind = "01")
    {
        // A reduced pay has its rate.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_END_YM, PYEX_CODE,"
                           " PYEX_RATE) VALUES (:pEMP_NO, '01', :pBGN, :pEND, :pKIND, :pRATE)"));
        q.bindAll({ { "pEMP_NO", empNo }, { "pBGN", bgn }, { "pEND", end }, { "pKIND", kind },
            { "pRATE", QString::fromLatin1(kind) == QLatin1String("01") ? QString() : QStringLiteral("80") } });
        q.exec();
    }
    // A regular-pay run of the month that paid the employee.
    void paidRun(const QString &ym, const char *closed)
    {
        db::Query r(
            db(), QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES (:pYM, '01', :pC)"));
        r.bindAll({ { "pYM", ym }, { "pC", closed } });
        r.exec();
        db::Query p(
            db(), QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES (:pYM, '01', '10190001')"));
        p.bindAll({ { "pYM", ym } });
        p.exec();
    }
    // New, then the input panel as typed; an empty value leaves a field empty.
    void enter(const QString &empNo, const QString &bgn, const QString &end, const QString &kind, const QString &rate)
    {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dedEMP_NO"), empNo);
        put(QStringLiteral("dedPAY_CODE"), QStringLiteral("01"));
        put(QStringLiteral("dedPYEX_CODE"), kind);
        // Leaving the kind field lets the screen switch the rate on or off, so this has to happen
        // before a rate is typed.
        driver->press(Qt::Key_Tab);
        put(QStringLiteral("dedPYEX_BGN_YM"), bgn);
        put(QStringLiteral("dedPYEX_END_YM"), end);
        // Skipped when empty, because the rate field is disabled for kind "01".
        if (!rate.isEmpty())
            put(QStringLiteral("dedPYEX_RATE"), rate);
    }
    void save()
    {
        // Old dialogs are dropped first, so that shown() afterwards holds those of this save
        // alone. The Yes is there for a question the screen may ask on the way.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F2);
    }
    QStringList periods(const char *empNo = "10190001")
    {
        // A missing end reads as '-' and a missing rate as -1, which keeps the latter apart from a
        // rate of 0.
        return rows(QStringLiteral("SELECT PYEX_BGN_YM, COALESCE(PYEX_END_YM, '-'), PYEX_CODE, COALESCE(PYEX_RATE, -1)"
                                   " FROM QD070MS WHERE EMP_NO = '%1' ORDER BY PYEX_BGN_YM")
                        .arg(QLatin1String(empNo)));
    }
    void select(TfrmQDI080 *f, const QString &bgn)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // the same test can follow from this one.
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("PYEX_BGN_YM"), { bgn }));
        // Lets pending events run, so that the panel and the buttons have caught up with the new
        // record.
        QCoreApplication::processEvents();
    }
};

TEST_F(QDI080Test, OneOpenEndedPeriodAtATime)
{
    const QString started = month(-2);
    exception("10190001", started, QString());
    auto *f = searched();
    // The new period lies after the start of the open one, which has no end and so reaches into
    // it.
    const QString next = month(1);
    enter(QStringLiteral("10190001"), next, QString(), QStringLiteral("01"), QString());
    save();
    expectMessage(
        "종료되지 않은 급상여예외 자료가 존재합니다.\r\r먼저 해당 사원의 미종료 급상여예외 자료를 종료하시기 바랍니다.",
        "등록불가");
    EXPECT_EQ(f->Mode, 3);
    driver->click(QStringLiteral("bbtCancel"));

    // Closing the open period, then the next one may start after it.
    select(f, started);
    driver->press(Qt::Key_F5);
    // The edits below make sense in edit mode alone, hence ASSERT and not EXPECT.
    ASSERT_EQ(f->Mode, 2);
    // Ending in the current month keeps the period editable, which the last part of this test
    // relies on.
    put(QStringLiteral("dedPYEX_END_YM"), f->WorkVar.CurMonth);
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    expectMessage("급상여예외 등록이 완료 되었습니다.", "등록완료");
    // Both ends of a period belong to it: a start in the very month in which the other one ends is
    // already an overlap.
    enter(QStringLiteral("10190001"), f->WorkVar.CurMonth, QString(), QStringLiteral("01"), QString());
    save();
    EXPECT_EQ(dialogs.shown().last().caption, "등록불가") << "overlaps the closed period's last month";
    // The refused entry is still open, so moving its start one month on is enough.
    put(QStringLiteral("dedPYEX_BGN_YM"), next);
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(periods(),
        (QStringList {
            started + u'|' + f->WorkVar.CurMonth + QStringLiteral("|01|-1"), next + QStringLiteral("|-|01|-1") }));
    expectAudited(QStringLiteral("QD070MS"), QStringLiteral("EMP_NO = '10190001'"));
    // The earlier period stays editable beside the later one.
    select(f, started);
    // The check for overlaps must neither count the row against itself nor object to the later
    // open period.
    driver->press(Qt::Key_F5);
    put(QStringLiteral("dmmPYEX_REM"), QStringLiteral("휴직"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT PYEX_REM FROM QD070MS WHERE PYEX_BGN_YM = '%1'").arg(started)), "휴직");
    screenshot(f, QStringLiteral("QDI080"));
}

TEST_F(QDI080Test, AnEndedPeriodIsNeitherEditedNorDeleted)
{
    // The end lies one month back. That is the nearest month that counts as ended, since a period
    // ending in the current month can still be edited.
    const QString old = month(-6), ended = month(-1);
    exception("10190001", old, ended);
    auto *f = searched();
    select(f, old);
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    // The hooks themselves refuse as well.
    f->Mode = 2;
    // Mode is set and the hooks are called directly because the disabled buttons would not let a
    // key get this far. The refusal puts Mode back to 1.
    f->DoEdit();
    expectMessage("종료된 급상여예외 자료는 수정 할수 없습니다.", "수정불가");
    EXPECT_EQ(f->Mode, 1);
    f->DoDelete();
    expectMessage("종료된 급상여예외 자료는 삭제 할수 없습니다.", "삭제불가");
    EXPECT_EQ(periods().size(), 1);
}

TEST_F(QDI080Test, AClosedRunThatPaidTheEmployeeFreezesThePeriod)
{
    // The period starts three months back and is open, so the run of the month before falls inside
    // it.
    const QString paid = month(-1), bgn = month(-3);
    // Still open when the screen searches, so that a flag remembered from the search would give
    // the wrong answer.
    paidRun(paid, "N");
    exception("10190001", bgn, QString(), "02");
    auto *f = searched();
    // The run is closed after the screen has searched: the checks read the flag at the time.
    exec(QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '%1'").arg(paid));

    select(f, bgn);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    expectMessage("급상여예외기간의 급상여지급 자료가 마감 되었으므로, 삭제 할수 없습니다.", "삭제불가");

    driver->press(Qt::Key_F5);
    // The edit itself opens; the refusals come at the save and depend on which columns have
    // changed.
    ASSERT_EQ(f->Mode, 2);
    // The closed month lies after the old start and after the new one, so the start is fixed.
    put(QStringLiteral("dedPYEX_BGN_YM"), month(-2));
    save();
    expectMessage("변경전 또는 변경후 예외시작년월 이후의 급상여지급 자료가 마감 되었습니다.\r(예외시작년월을 변경 "
                  "할수 없습니다)",
        "변경불가");
    // The start goes back to its stored value first, so that the next refusal is about the end
    // alone.
    put(QStringLiteral("dedPYEX_BGN_YM"), bgn);
    // The open period covered the closed month and this end would cut it off, which would change
    // the basis of a pay already closed.
    put(QStringLiteral("dedPYEX_END_YM"), month(-2));
    save();
    expectMessage("변경전 또는 변경후 예외종료년월 이후의 급상여지급 자료가 마감 되었습니다.\r(예외종료년월을 변경 "
                  "할수 없습니다)",
        "변경불가");
    // Other columns may change.
    put(QStringLiteral("dedPYEX_END_YM"), QString());
    // With start and end as stored, the rate may go from 80 to 50 even though the month is closed.
    put(QStringLiteral("dedPYEX_RATE"), QStringLiteral("50"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(periods(), QStringList { bgn + QStringLiteral("|-|02|50") });

    // Nor can a new period over the closed month be entered.
    exec("DELETE FROM QD070MS");
    // The row was deleted directly in the table, so the screen has to read again before a new
    // entry.
    research(f);
    // The last month of this period is the closed one, which is enough for the refusal.
    enter(QStringLiteral("10190001"), month(-2), month(-1), QStringLiteral("01"), QString());
    save();
    expectMessage("급상여예외기간의 급상여지급 자료가 마감 되었으므로, 등록 할수 없습니다.", "등록불가");
    EXPECT_TRUE(periods().isEmpty());
}

TEST_F(QDI080Test, TheRateFollowsTheKind)
{
    auto *f = searched();
    const QString next = month(1);
    // Start and end in the same month make a valid period of one month.
    enter(QStringLiteral("10190001"), next, next, QStringLiteral("02"), QString());
    EXPECT_TRUE(f->dedPYEX_RATE->isEnabled());
    save();
    expectMessage("지급비율을 제대로 입력하세요.", "입력오류");
    // A rate of 0 is an entry of its own and is accepted, whereas the empty field was refused.
    put(QStringLiteral("dedPYEX_RATE"), QStringLiteral("0"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // Kind '01' takes no rate: typed before the kind changes, it is dropped.
    enter(QStringLiteral("10190003"), next, QString(), QStringLiteral("02"), QStringLiteral("75.5"));
    put(QStringLiteral("dedPYEX_CODE"), QStringLiteral("01"));
    // The rate is cleared when the kind field is left, so the check below needs this key first.
    driver->press(Qt::Key_Tab);
    EXPECT_FALSE(f->dedPYEX_RATE->isEnabled());
    EXPECT_EQ(f->dedPYEX_RATE->text(), "");
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(periods(), QStringList { next + u'|' + next + QStringLiteral("|02|0") });
    // The 75.5 typed earlier has not reached the table; -1 stands for NULL.
    EXPECT_EQ(periods("10190003"), QStringList { next + QStringLiteral("|-|01|-1") });
}

TEST_F(QDI080Test, DeletingAStartedPeriodSaysItIsUnderWay)
{
    const QString started = month(-1), future = month(2);
    exception("10190001", started, QString());
    exception("10190003", future, QString());
    auto *f = searched();
    select(f, started);
    dialogs.clear();
    // Answering No allows the question to be checked while the row is kept for the count below.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral(
            "사원　번호 : [10190001] 홍길동\r급상여구분 : 급여\r시작　년월 : %1\r\r급상여예외가 이미 진행 중 입니다.\r"
            "삭제 하시겠습니까?")
            .arg(payroll::shownMonth(started)));
    // The No has left the period in place.
    EXPECT_EQ(periods().size(), 1);
    select(f, future);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // The first dialog is the question. The Yes lets the delete go on, and a further dialog may
    // follow it, so last() would not do here.
    EXPECT_TRUE(dialogs.shown().first().text.endsWith(QStringLiteral("\r\r삭제 하시겠습니까?")));
    EXPECT_FALSE(dialogs.shown().first().text.contains(QStringLiteral("진행 중")));
    EXPECT_TRUE(periods("10190003").isEmpty());
}

} // namespace
