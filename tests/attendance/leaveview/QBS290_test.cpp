/*
 * Tests the annual leave screen TfrmQBS290 and the notice viewer TfrmQBP290 that its buttons open.
 * Most cases follow one path: rows are written for balances, plans and weeks, search() opens the
 * screen and presses F3, and list() reads the resulting data sets as joined text. The notice tests
 * then call a button handler and compare the report kind, parameters and definition of the viewer
 * it returns. Passes that open a new screen drop the driver and the form first, while the database
 * rows stay for the next pass.
 */
#include "attendance/closing/QBP290.h"
#include "attendance/closing/QBS290.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/attendance/leaveview/LeaveViewFixture.h"

#include <memory>

namespace {

// Searches of 2025 (pay day 16: month 202503 runs 2025-02-16 to 2025-03-15, the leave year ends on
// 2025-12-15).
class AnnualLeaveViewTest : public LeaveViewFixture
{
protected:
    void SetUp() override
    {
        // The list takes only employees whose exception flag is 'N', so the signed-in user needs
        // it to find his own row. The '12-31' below is the stored entry limit that the entry limit
        // test changes.
        LeaveViewFixture::SetUp();
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N' WHERE EMP_NO = '10240001'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q045', '32', '년차', '12-31')");
    }

    // A balance row: remaining annual leave, carried-over remainder and further columns.
    void balance(const char *month, const char *emp, int remaining, int carried = 0, const QString &extra = {})
    {
        // The two strings go into one arg() call and fill %1 and %2; the numbers then take the
        // lowest markers left, %3 and %4.
        exec(QStringLiteral(
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_YEAR_HOLI, TR_YEAR_HOLI) VALUES ('%1', '%2', %3, %4)")
                 .arg(QLatin1String(month), QLatin1String(emp))
                 .arg(remaining)
                 .arg(carried));
        // The extra text is placed as it stands after SET, so it must be a list of column
        // assignments.
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE QB100MS SET %1 WHERE WORK_MONT = '%2' AND EMP_NO = '%3'")
                     .arg(extra, QLatin1String(month), QLatin1String(emp)));
    }

    // The plan month is the calendar month of the day, not the pay month: 2025-02-16 is stored
    // under 202502 although it belongs to pay month 202503.
    void plan(const char *emp, const char *day, const char *kind = "32")
    {
        exec(QStringLiteral(
            "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2', '%3', '%4')")
                 .arg(QString::fromLatin1(day).left(7).remove(u'-'), QLatin1String(emp), QLatin1String(day),
                     QLatin1String(kind)));
    }

    // Weekly periods of seven days, numbered from `number`, the first beginning on `from`.
    void weeks(int number, const char *from, int count)
    {
        // Both ends belong to the week, hence six days are added for the last one: number 6 from
        // 2025-02-03 ends on 2025-02-09 and number 7 begins on 2025-02-10.
        QDate day = QDate::fromString(QLatin1String(from), Qt::ISODate);
        for (int i = 0; i < count; ++i, day = day.addDays(7))
            exec(QStringLiteral(
                "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('%1', '%2', '%3')")
                     .arg(number + i)
                     .arg(day.toString(Qt::ISODate), day.addDays(6).toString(Qt::ISODate)));
    }

    // Opens a new screen and searches as a user would. The month has the pay month form, such as
    // 202503, and an empty one is left empty for the screen to deal with.
    TfrmQBS290 *search(const char *month, const char *emp = "")
    {
        auto *f = open<TfrmQBS290>();
        // Without the personnel right the box is locked on the user's own number, which must not
        // be overwritten here.
        if (f->edtSearchEMP_NO->isEnabled())
            f->edtSearchEMP_NO->setText(QLatin1String(emp));
        // Cleared first so that the typed month does not mix with a value already in the box.
        f->medSearchPAY_YM->setText(QString());
        driver->type("medSearchPAY_YM", QLatin1String(month));
        driver->press(Qt::Key_F3);
        return f;
    }

    // Cancel, then Search: the toolbar offers Search again only after Cancel.
    void searchAgain()
    {
        driver->click("bbtCancel");
        driver->click("bbtSearch");
    }

    // The rows of a list, the fields of each joined by "|".
    static QStringList list(insa::data::DataSet *ds, const QStringList &fields)
    {
        // A closed data set and an open one without rows both give an empty list, so a test that
        // cares about the difference checks isActive() itself. The loop leaves the cursor behind
        // the last row; a test that needs a current row has to locate it afterwards.
        QStringList out;
        if (!ds->isActive())
            return out;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList values;
            for (const QString &f : fields)
                values << ds->fieldByName(f).asString();
            out << values.join(u'|');
        }
        return out;
    }
};

// Follows a user without the right through two states of the settings table, then opens the screen
// once more with the right to show the contrast.
TEST_F(AnnualLeaveViewTest, AUserWithoutThePersonnelRightSeesHimselfWithTheNoticeSettings)
{
    // With no settings rows the screen falls back to 202510 and 2025-10-27. With rows, INFO_CODE
    // 21 supplies the month and 22 the deadline.
    const struct
    {
        const char *month, *deadline; // settings rows (none when empty)
        const char *shownMonth, *shownDeadline;
    } cases[] = {
        { "", "", "202510", "2025-10-27" },
        { "202611", "2026-11-30", "202611", "2026-11-30" },
    };
    employee("10000031");
    // The balances are stored under 202502 because a search of 202503 reads the row of the month
    // before.
    balance("202502", "10240001", 5);
    balance("202502", "10000031", 7);
    setHr(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shownMonth);
        exec("DELETE FROM QJ050MS");
        if (*c.month)
            exec(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('21', '%1'), ('22', '%2')")
                     .arg(QLatin1String(c.month), QLatin1String(c.deadline)));
        TfrmQBS290 *f = search("202503");
        EXPECT_EQ(f->edtSearchEMP_NO->text(), "10240001");
        EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "홍길동");
        EXPECT_FALSE(f->edtSearchEMP_NO->isEnabled());
        EXPECT_EQ(f->medWork_YM->text(), QLatin1String(c.shownMonth));
        EXPECT_EQ(f->medSt_date->text(), QLatin1String(c.shownDeadline));
        EXPECT_FALSE(f->medWork_YM->isEnabled());
        EXPECT_FALSE(f->medSt_date->isEnabled());
        EXPECT_FALSE(f->bbtExcel->isEnabled());
        EXPECT_TRUE(f->BitBtn1->isHidden());
        EXPECT_TRUE(f->Panel2->isHidden());
        // Only his own row, even with another number in the box.
        EXPECT_EQ(list(f->cdsHPay, { "EMP_NO", "R_YEAR_HOLI" }), QStringList { "10240001|5" }) << messages();
        // The box is filled past its lock with a colleague's number, and his own balance is
        // changed from 5 to 6. A result of 6 proves both that the search ran again and that it
        // ignored the box.
        f->edtSearchEMP_NO->setText(QStringLiteral("10000031"));
        exec("UPDATE QB100MS SET R_YEAR_HOLI = 6 WHERE EMP_NO = '10240001'");
        searchAgain();
        EXPECT_EQ(list(f->cdsHPay, { "EMP_NO", "R_YEAR_HOLI" }), QStringList { "10240001|6" });
        // Put back because the next pass expects 5 again.
        exec("UPDATE QB100MS SET R_YEAR_HOLI = 5 WHERE EMP_NO = '10240001'");
        // The notice is his own, with the settings' month and deadline.
        std::unique_ptr<TfrmQBP290> notice(f->BitBtn2Click());
        // The caller takes over the notice and deletes it at the end of the pass, after the form,
        // so the notice must not be a child of the form.
        EXPECT_EQ(notice->ReportParams,
            QStringLiteral("/rp [10240001] [%1][%2][1100]")
                .arg(QLatin1String(c.shownDeadline), QLatin1String(c.shownMonth)));
        driver.reset();
        delete m_form.data();
    }

    // The settings rows of the last pass are still stored, yet with the right the month box starts
    // blank and open for typing.
    setHr(true);
    TfrmQBS290 *f = open<TfrmQBS290>();
    EXPECT_TRUE(f->edtSearchEMP_NO->isEnabled());
    EXPECT_TRUE(f->edtSearchEMP_NO->text().isEmpty());
    EXPECT_TRUE(f->medWork_YM->isEnabled());
    EXPECT_TRUE(f->medWork_YM->isBlank());
    EXPECT_FALSE(f->BitBtn1->isHidden());
    EXPECT_FALSE(f->Panel2->isHidden());
}

// January reads its own row and the other months read the row of the month before. A search of
// 202501 gives 13, not December's 20. A search of 202502 takes January's row and again gives 13,
// without the 5 carried over. A search of 202503 takes February's row, where the carried-over part
// does count: 6 + 4 = 10.
TEST_F(AnnualLeaveViewTest, TheBalanceRowAndTheCarriedOverRemainderFollowTheMonth)
{
    employee("10000031");
    balance("202412", "10000031", 20, 9);
    // January's row: 10 + 1 + 1 + 1 and a carried-over remainder of 5 that January does not add.
    balance("202501", "10000031", 10, 5, QStringLiteral("R_MONT_HOLI = 1, MONT_HOLI = 1, T_YEAR_HOLI = 1"));
    balance("202502", "10000031", 6, 4);
    const struct
    {
        const char *month, *remaining;
    } cases[] = { { "202501", "13" }, { "202502", "13" }, { "202503", "10" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        TfrmQBS290 *f = search(c.month);
        EXPECT_EQ(list(f->cdsHPay, { "WORK_MONT", "EMP_NO", "R_YEAR_HOLI" }),
            QStringList { QStringLiteral("%1|10000031|%2").arg(QLatin1String(c.month), QLatin1String(c.remaining)) })
            << messages();
        driver.reset();
        delete m_form.data();
    }
}

// Both ends of the range count, from the first day of pay month 202503 to the last day of the
// leave year. Four of the seven plans fall inside with kind 32, so 15 - 4 leaves 11; the plan of
// kind 01 is inside the range but is not annual leave.
TEST_F(AnnualLeaveViewTest, PlannedLeaveUpToTheEndOfTheLeaveYearIsSetAgainstTheRemainder)
{
    employee("10000031");
    balance("202502", "10000031", 15);
    for (const char *day : { "2025-02-16", "2025-06-10", "2025-11-20", "2025-12-15" })
        plan("10000031", day);
    plan("10000031", "2025-02-15"); // before the month
    plan("10000031", "2025-12-16"); // after the leave year
    plan("10000031", "2025-07-01", "01");
    TfrmQBS290 *f = search("202503");
    EXPECT_EQ(f->LeaveYearEnd(QStringLiteral("202503")), "2025-12-15");
    EXPECT_EQ(list(f->cdsHPay, { "R_YEAR_HOLI", "YEAR_HOLI_CNT", "RE_YEAR_HOLI_CNT" }), QStringList { "15|4|11" })
        << messages();
}

TEST_F(AnnualLeaveViewTest, OnlyCurrentEmployeesOfListedDepartmentsWithABalanceAreListed)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('9999', '폐지팀')");
    employee("10000031");
    employee("10000032", "2019-03-04", "2300", "N", "2025-02-01"); // retired before the month
    employee("10000033", "2019-03-04", "2300", "N", "2025-02-16"); // retired on its first day
    employee("10000034", "2019-03-04", "2300", nullptr); // exception flag not set
    employee("10000035", "2019-03-04", "2300", "Y");
    employee("10000036", "2019-03-04", "9999"); // a department outside the tree
    employee("10000037"); // no balance row
    employee("10000038", "2019-03-04", "2400");
    // 10000037 is left out here to be the employee without a balance row; 10240001 has none
    // either, which keeps him off the list.
    for (const char *emp : { "10000031", "10000032", "10000033", "10000034", "10000035", "10000036", "10000038" })
        balance("202502", emp, 1);
    // The typed text is matched as a prefix, and a percent sign counts as an ordinary character,
    // so "1000003%" finds nobody. 10000033 is listed because he retired on the first day of the
    // pay month, while 10000032 had left before it.
    const struct
    {
        const char *typed;
        QStringList listed;
    } cases[] = {
        // Ordered by the departments' order (2400 before 2300).
        { "", { "10000038", "10000031", "10000033" } },
        { "1000003", { "10000038", "10000031", "10000033" } },
        { "10000033", { "10000033" } },
        { "1000003%", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TfrmQBS290 *f = search("202503", c.typed);
        EXPECT_EQ(list(f->cdsHPay, { "EMP_NO" }), c.listed) << messages();
        // The form's own count has to agree with the rows, including 0 for the search that finds
        // nothing.
        EXPECT_EQ(f->RecordCount, c.listed.size());
        driver.reset();
        delete m_form.data();
    }
}

// A month that cannot exist is refused with or without an employee. An empty month is refused only
// when no employee is typed; with one, the screen fills in its current pay month and goes on.
TEST_F(AnnualLeaveViewTest, TheMonthIsChecked)
{
    employee("10000031");
    balance("202502", "10000031", 1);
    const struct
    {
        const char *typed, *month, *message;
    } cases[] = {
        { "", "202513", "조회년월을 제대로 입력하세요." }, { "", "", "조회년월을 제대로 입력하세요." },
        { "10000031", "202513", "조회년월을 제대로 입력하세요." }, { "10000031", "", "" }, // the current pay month
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.month);
        dialogs.clear();
        TfrmQBS290 *f = search(c.month, c.typed);
        EXPECT_EQ(dialogs.texts().join(u' '), QString::fromUtf8(c.message));
        if (*c.message) {
            // Mode 0 means that no search was made, and the focus returns to the box to be
            // corrected; after a search the mode is 1.
            EXPECT_EQ(f->Mode, 0);
            EXPECT_EQ(f->focusWidget(), f->medSearchPAY_YM);
        } else {
            EXPECT_EQ(f->medSearchPAY_YM->text(), f->WorkVar.CurMonth);
            EXPECT_EQ(f->Mode, 1);
        }
        driver.reset();
        delete m_form.data();
    }
}

// A week is listed when it touches the time from the month's first day to the end of the leave
// year. The week of 02-03 ends before 02-16 and the week of 12-22 begins after 12-15, so neither
// appears.
TEST_F(AnnualLeaveViewTest, TheWeeklyListShowsThePlannedDaysOfEachWeekAndFeedsTheRefusalNotice)
{
    employee("10000031");
    balance("202502", "10000031", 15);
    weeks(6, "2025-02-03", 6); // 02-03 .. 03-16; the week of 02-10 holds the month's first day
    weeks(50, "2025-12-08", 3); // 12-08, 12-15 (begins on the leave year's last day), 12-22
    // Entered out of order on purpose: the screen has to sort the days, and each day in its text
    // follows a space. The plan of 12-16 lies in a listed week but after the leave year, so that
    // week shows 12.15 alone.
    for (const char *day : { "2025-03-06", "2025-03-04", "2025-03-05", "2025-12-15" })
        plan("10000031", day);
    plan("10000031", "2025-12-16");
    TfrmQBS290 *f = search("202503");
    EXPECT_EQ(list(f->cdsHPayAllw, { "TERM", "YEAR_DATE", "EMP_NO" }),
        (QStringList { "2025-02-10 ~ 2025-02-16||10000031", "2025-02-17 ~ 2025-02-23||10000031",
            "2025-02-24 ~ 2025-03-02||10000031", "2025-03-03 ~ 2025-03-09| 03.04, 03.05, 03.06|10000031",
            "2025-03-10 ~ 2025-03-16||10000031", "2025-12-08 ~ 2025-12-14||10000031",
            "2025-12-15 ~ 2025-12-21| 12.15|10000031" }))
        << messages();

    // The notice takes its dates from the current week, and list() has left the cursor at the end,
    // so the week is chosen before the button handler is called.
    ASSERT_TRUE(f->cdsHPayAllw->locate(QStringLiteral("PLAN_FROM_DATE"), { QStringLiteral("2025-03-03") }));
    snapshot(f, QStringLiteral("QBS290"));
    std::unique_ptr<TfrmQBP290> notice(f->BitBtn1Click());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->ReportKind, "");
    EXPECT_EQ(notice->ReportParams, "/rp [10000031] [2025-03-03][2025-03-09]");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->Rdviewer401->address(), notice->Server.address(QStringLiteral("EMP_YEAR_HOLI.mrd")));
    EXPECT_EQ(notice->Rdviewer401->parameters(), notice->ReportParams);

    // Without weeks the list is closed and the notice's dates are empty.
    exec("DELETE FROM QB023MS");
    searchAgain();
    EXPECT_FALSE(f->cdsHPayAllw->isActive());
    // The employee still comes from the balance list; only the two week dates have no row to come
    // from.
    std::unique_ptr<TfrmQBP290> empty(f->BitBtn1Click());
    EXPECT_EQ(empty->ReportParams, "/rp [10000031] [][]");
}

// Both buttons build the same parameters from the employee row and the two boxes, and differ only
// in the kind, which selects the definition. The boxes are typed as digits, and the mask turns
// 20251027 into 2025-10-27.
TEST_F(AnnualLeaveViewTest, TheNoticesCarryTheDeadlineTheMonthAndTheDepartment)
{
    employee("10000031");
    balance("202502", "10000031", 15);
    TfrmQBS290 *f = search("202503");
    driver->type("medWork_YM", "202510");
    driver->type("medSt_date", "20251027");
    const struct
    {
        TfrmQBP290 *(TfrmQBS290::*click)();
        const char *kind, *definition;
    } cases[] = {
        { &TfrmQBS290::BitBtn2Click, "1", "EMP_YEAR_HOLI_PRINT.mrd" },
        { &TfrmQBS290::bbt_printClick, "3", "EMP_YEAR_HOLI_PL_PRINT.mrd" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<TfrmQBP290> notice((f->*c.click)());
        EXPECT_EQ(notice->ReportKind, QLatin1String(c.kind));
        EXPECT_EQ(notice->ReportParams, "/rp [10000031] [2025-10-27][202510][2300]");
        EXPECT_EQ(notice->Rdviewer401->address(), notice->Server.address(QLatin1String(c.definition)));
    }
}

// The limit is accepted only as month, dash and day: 02-29 passes, while 13-45 is no date and 0312
// lacks the dash. A stored value of "12-31||" means that the row kept its limit and that no user
// or address was written.
TEST_F(AnnualLeaveViewTest, TheEntryLimitIsWrittenByHrAsAMonthAndDay)
{
    const struct
    {
        bool hr;
        const char *typed, *message, *stored;
    } cases[] = {
        { true, "03-12", "년차 입력제한 일자가 변경되었습니다. ", "03-12|10240001|10.1.2.3" },
        { true, "02-29", "년차 입력제한 일자가 변경되었습니다. ", "02-29|10240001|10.1.2.3" },
        { true, "13-45", "년차 입력제한 일자를 제대로 입력하세요.", "12-31||" },
        { true, "0312", "년차 입력제한 일자를 제대로 입력하세요.", "12-31||" },
        { true, "", "년차 입력제한 일자를 제대로 입력하세요.", "12-31||" },
        { false, "03-12", "인사부서에서만 변경이 가능합니다.", "12-31||" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.hr ? " HR" : ""));
        // Each pass starts from the untouched row, so a refusal cannot be mistaken for the result
        // of an earlier save.
        exec("UPDATE ZX010MS SET ITEM1 = '12-31', U_EMP_NO = NULL, U_IP = NULL WHERE HEAD = 'Q045'");
        setHr(c.hr);
        TfrmQBS290 *f = open<TfrmQBS290>();
        dialogs.clear();
        if (c.hr) {
            EXPECT_TRUE(f->edtYear_Date->text().isEmpty());
            driver->type("edtYear_Date", QLatin1String(c.typed));
            driver->click("Button2");
        } else {
            // Text and handler are used directly, without the driver, so that the right is checked
            // by Button2Click itself whatever the state of the controls.
            f->edtYear_Date->setText(QLatin1String(c.typed));
            f->Button2Click();
        }
        EXPECT_EQ(dialogs.texts().join(u' '), QString::fromUtf8(c.message));
        // The change informs, a refusal warns.
        ASSERT_EQ(dialogs.shown().size(), 1);
        // The expected icon is derived from the stored text: the user's number appears in it only
        // when the change was written.
        EXPECT_EQ(dialogs.shown().first().icon,
            QString::fromUtf8(c.stored).contains(QStringLiteral("|10240001|")) ? QMessageBox::Information
                                                                               : QMessageBox::Critical);
        EXPECT_EQ(rows("SELECT ITEM1, U_EMP_NO, U_IP FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = '32'"),
            QStringList { QLatin1String(c.stored) });
        // Holds for saves and refusals alike: neither may leave a transaction open.
        EXPECT_FALSE(db().inTransaction());
        driver.reset();
        delete m_form.data();
    }
}

// Kinds 1 and 3 have their own definitions, and other values, such as an empty one or 2, fall back
// to EMP_YEAR_HOLI.mrd. Kind and parameters must be set before show(), because the first show
// opens the report with them.
TEST_F(AnnualLeaveViewTest, TheNoticeViewerOpensTheDefinitionOfItsKindOnceWhenShown)
{
    const struct
    {
        const char *kind, *definition;
    } cases[] = {
        { "1", "EMP_YEAR_HOLI_PRINT.mrd" },
        { "3", "EMP_YEAR_HOLI_PL_PRINT.mrd" },
        { "", "EMP_YEAR_HOLI.mrd" },
        { "2", "EMP_YEAR_HOLI.mrd" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        auto viewer = std::make_unique<TfrmQBP290>();
        viewer->ReportKind = QLatin1String(c.kind);
        viewer->ReportParams = QStringLiteral("/rp [10000031] [2025-10-27][202510][2300]");
        EXPECT_EQ(viewer->windowTitle(), "노무수령거부통지서");
        viewer->show();
        viewer->hide();
        viewer->show();
        const QString address = viewer->Server.address(QLatin1String(c.definition));
        // Shown, hidden and shown again, the viewer must still hold just these four calls in this
        // order; a second opening would make it eight.
        const QVector<insa::forms::ViewerCall> expected { { 93, { "0" } }, { 3, { "0" } }, { 1, { "90" } },
            { 14, { address, viewer->ReportParams } } };
        EXPECT_EQ(viewer->ViewerCalls(), expected);
        EXPECT_EQ(viewer->ZoomRatio(), 90);
    }
    // A caller that opens the notice itself before showing it opens it once.
    auto viewer = std::make_unique<TfrmQBP290>();
    // Here OpenReport() makes the four calls, and the show after it must add none.
    viewer->ReportKind = QStringLiteral("1");
    viewer->OpenReport();
    viewer->show();
    EXPECT_EQ(viewer->ViewerCalls().size(), 4);
}

} // namespace
