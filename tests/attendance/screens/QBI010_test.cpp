/*
 * Presses the keys of TfrmQBI010 against a seeded database and checks the dialogs, the form's Mode
 * and the rows left in QB010MS. SetUp stores two shifts and three dated rows, opens the form and
 * sets the search date. Each test then searches, which puts the departments in cdsDept; the
 * department selected there decides which rows cdsDef holds. F3 searches, F4 starts a new row, F5
 * edits, F2 saves, F9 deletes and F8 steps back. Mode is 0 before a search, 1 with a list shown
 * and 3 while a new row is open.
 */
#include "ScreenFixture.h"

#include "attendance/plans/QBI010.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Departments 1100, 2400 and 2300 (in that order); shift 01 of 2300 from 2024-01-01 and
// 2024-03-01, shift NT1 of 2300 not in use.
class QBI010Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // ITEM1 to ITEM4 hold the start, the end and two further values. A new QB010MS row takes
        // them over as WORK_S_TIME, WORK_E_TIME, WORK_O_TIME and WORK_N_TIME, so NT1 gives 2200,
        // 0700, 1 and 7.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM14, ITEM15) VALUES "
             "('Q043', '01', '주간', '0900', '1800', '0', '0', 'Y', '1'), "
             "('Q043', 'NT1', '야간', '2200', '0700', '1', '7', 'N', '2')");
        exec(
            "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2024-01-01', '2300', '01', '0900', '1800', '0', '0', 'Y'), "
            "('2024-03-01', '2300', '01', '0830', '1730', '0', '0', 'Y'), "
            "('2024-02-01', '2300', 'NT1', '2200', '0700', '1', '7', 'N')");
        f = open<TfrmQBI010>();
        // Later than every seeded row, so a search on this date can list all three.
        f->medSearchWORK_DATE->setText("2024-06-01");
    }

    // Searches and selects department 2300.
    void searchFoodTeam()
    {
        driver->focus("medSearchWORK_DATE");
        driver->press(Qt::Key_F3);
        // A failed ASSERT leaves this helper but not the test that called it, so the test would go
        // on with another department selected.
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
    }
    QStringList listed()
    {
        QStringList out;
        // An unopened data set counts as an empty list, so callers can use this before any search
        // has succeeded.
        if (!f->cdsDef->isActive())
            return out;
        // The walk moves the form's own cursor and leaves it past the last row. A test that needs
        // a certain row must locate it afterwards.
        for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
            out << f->cdsDef->fieldByName("WORK_DATE").asString() + u' '
                    + f->cdsDef->fieldByName("WORK_PART").asString();
        return out;
    }
    // New, a date and a shift typed, Save.
    void add(const QString &date, const QString &shift)
    {
        driver->press(Qt::Key_F4);
        driver->type("medWORK_DATE", date);
        driver->type("dedWORK_PART", shift);
        // Dialogs raised while typing are dropped here, so the texts a test compares come from the
        // save alone.
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }

    // Set in SetUp. The manager test deletes the form through m_form and must assign this again
    // before using it.
    TfrmQBI010 *f = nullptr;
};

TEST_F(QBI010Test, EnterSearchesTheDepartmentsOfTheDateAndTheFilterNarrowsTheRows)
{
    driver->focus("medSearchWORK_DATE");
    driver->press(Qt::Key_Return);
    EXPECT_EQ(f->Mode, 1);
    ASSERT_EQ(f->cdsDept->recordCount(), 3);
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "1100"); // sort order first
    // The first department, 1100, has no seeded rows. Moving to 2300 below fills the list without
    // another search.
    EXPECT_TRUE(listed().isEmpty());
    f->cdsDept->locate("DEPT_CODE", { "2300" });
    EXPECT_EQ(f->medWORK_DATE->text(), "2024-03-01");
    // Newest date first, with the shifts mixed rather than grouped.
    EXPECT_EQ(listed(), (QStringList { "2024-03-01 01", "2024-02-01 NT1", "2024-01-01 01" }));

    driver->press(Qt::Key_F8);
    f->rbtSearchUSE_YN_N->setChecked(true);
    searchFoodTeam();
    // The NT1 row is the one seeded with USE_YN 'N', so both rows of shift 01 drop out.
    EXPECT_EQ(listed(), QStringList { "2024-02-01 NT1" });

    // No department is valid before the tree begins: both lists stay empty.
    driver->press(Qt::Key_F8);
    f->medSearchWORK_DATE->setText("2023-06-01");
    driver->focus("medSearchWORK_DATE");
    driver->press(Qt::Key_Return);
    // Checked apart from listed(), which would not tell an unopened data set from an empty one.
    EXPECT_FALSE(f->cdsDept->isActive());
    EXPECT_TRUE(listed().isEmpty());

    driver->press(Qt::Key_F8);
    // February 2024 has 29 days, so this has the form of a date but is none.
    f->medSearchWORK_DATE->setText("2024-02-30");
    dialogs.clear();
    driver->press(Qt::Key_F3);
    // The date edit refuses the date on leaving; the search then has no date.
    EXPECT_EQ(dialogs.texts(), (QStringList { "날짜를 바르게 입력하십시오.", "기준일자를 제대로 입력하세요." }));
    EXPECT_EQ(dialogs.shown().value(1).caption, "조건오류");
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QBI010Test, ANewRowMustFollowTheLatestRowOfItsDepartmentAndShift)
{
    searchFoodTeam();
    const struct
    {
        // The latest stored date for shift 01 is 2024-03-01. The same date is a duplicate, and
        // 2024-02-15 is refused although it lies after the older row of 2024-01-01. "XX" gets past
        // the check of the code and fails on the empty start time, while "1" already fails as a
        // code.
        const char *date, *shift, *caption, *text;
    } cases[] = {
        { "2024-03-01", "01", "중복", "적용일 : 2024-03-01\r근무조 : 주간\r\r같은 자료가 이미 존재합니다." },
        { "2024-02-15", "01", "등록불가;/",
            "입력하신 적용일(2024-02-15)이 기존의 등록된 적용일(2024-03-01)보다 작습니다.\r\r그 이후의 날짜로 "
            "변경하시기 "
            "바랍니다." },
        { "2024-04-01", "XX", "입력오류", "시작시간을 제대로 입력하세요." }, // not a shift: name and hours cleared
        { "2024-04-01", "1", "입력오류", "근무조를 입력하세요." },
    };
    for (const auto &c : cases) {
        add(QString::fromLatin1(c.date), QString::fromLatin1(c.shift));
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.text) }) << c.date << c.shift;
        EXPECT_EQ(dialogs.shown().value(0).caption, QString::fromUtf8(c.caption));
        // A refused save leaves the new row open. F8 drops it, so that the next add() can begin
        // with F4 again.
        EXPECT_EQ(f->Mode, 3);
        driver->press(Qt::Key_F8);
    }
    // A four-character code (as a pick could leave it) is refused too.
    driver->press(Qt::Key_F4);
    driver->type("medWORK_DATE", "2024-04-01");
    // Written to the data set directly, past the edit control. The hours are filled in as well, so
    // that the code is the one thing left to refuse.
    f->cdsDef->fieldByName("WORK_PART").setAsString("NT10");
    f->cdsDef->fieldByName("WORK_S_TIME").setAsString("0900");
    f->cdsDef->fieldByName("WORK_E_TIME").setAsString("1800");
    dialogs.clear();
    driver->focus("dckUSE_YN");
    f->bbtSaveClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "근무조를 입력하세요." });
    driver->press(Qt::Key_F8);

    // After the latest row: accepted, hours copied from the shift, not in use unless ticked.
    add("2024-04-01", "nt1");
    // The latest NT1 row is 2024-02-01, so April follows it. The code typed in lower case is
    // stored as NT1.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, USE_YN, U_EMP_NO FROM QB010MS WHERE "
                   "WORK_DATE = '2024-04-01' AND DEPT_CODE = '2300' AND WORK_PART = 'NT1'"),
        QStringList { "2200|0700|1|7|N|10240001" });
    // The saved row stands at the end, although a fresh search lists the newest date first.
    EXPECT_EQ(listed().last(), "2024-04-01 NT1");
}

TEST_F(QBI010Test, EditChangesOnlyTheInUseFlagAndDeleteAsksByTheLatestDate)
{
    searchFoodTeam();
    // Shift 01 has two rows, so the date is needed to pick the older one.
    f->cdsDef->locate("WORK_PART;WORK_DATE", { "01", "2024-01-01" });
    driver->press(Qt::Key_F5);
    // Either a disabled or a read-only date edit satisfies this.
    EXPECT_FALSE(f->medWORK_DATE->isEnabled() && !f->medWORK_DATE->isReadOnly());
    driver->focus("dckUSE_YN");
    driver->press(Qt::Key_Space);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The flag went from Y to N and the start time stayed as seeded.
    EXPECT_EQ(rows("SELECT USE_YN, WORK_S_TIME FROM QB010MS WHERE WORK_DATE = '2024-01-01' AND WORK_PART = '01'"),
        QStringList { "N|0900" });

    const struct
    {
        const char *date;
        QMessageBox::StandardButton answer;
        const char *last;
        int left;
    } cases[] = {
        { "2024-01-01", QMessageBox::No, "삭제 하시겠습니까?", 3 },
        { "2024-03-01", QMessageBox::Yes, "현재 사용중인 자료 입니다. 삭제 하시겠습니까?", 2 },
    };
    for (const auto &c : cases) {
        f->cdsDef->locate("WORK_PART;WORK_DATE", { "01", QString::fromLatin1(c.date) });
        dialogs.clear();
        // The answer has to be set before F9, because the question comes up while the key press is
        // handled.
        dialogs.answer(c.answer);
        driver->press(Qt::Key_F9);
        // Stops the test here if no question came, since first() below needs an entry.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().caption, "삭제");
        EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
        EXPECT_EQ(dialogs.texts().first(),
            QStringLiteral("적용일 : ") + QLatin1String(c.date) + QStringLiteral("\r근무조 : 주간\r\r")
                + QString::fromUtf8(c.last));
        EXPECT_EQ(rows("SELECT WORK_DATE FROM QB010MS").size(), c.left);
    }
    snapshot(f, "QBI010");
}

TEST_F(QBI010Test, AManagerOutsideHrMayEditButNotAddOrDelete)
{
    delete m_form.data();
    // The employee row changes while no form is open, so the form opened next meets the new rights
    // from its start.
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N', EMP_DUTY_CODE = '03', EMP_AFF_DEPT_CODE = '2300' WHERE EMP_NO = "
         "'10240001'");
    f = open<TfrmQBI010>();
    f->medSearchWORK_DATE->setText("2024-06-01");
    searchFoodTeam();
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_TRUE(f->bbtEdit->isEnabled());
}

} // namespace
