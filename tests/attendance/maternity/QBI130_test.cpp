/*
 * Tests the leave period screen TfrmQBI130, which keeps one row per period in QB130MS and one row
 * of kind 35 per day in QB040MS. SetUp enters the employees and opens the screen. Tests then write
 * periods directly or through save(), drive the screen with function keys and compare both tables,
 * the messages and the form's mode. Mode is 0 before a search, 1 after it and 3 while a new period
 * is being entered, and a refused save stays in entry until F8 cancels it.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "attendance/closing/QBI130.h"
#include "framework/lib/SqlArg.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Dates relative to the workstation's day, so that "running" and "finished" stay true.
QString dayFromToday(int days)
{
    // Negative counts give past days. The text has the form stored in the tables, so it can be
    // compared with them as it is.
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

class QBI130Test : public ScreenFixture
{
protected:
    // The employees differ where the checks do: 20230003 is a man and is refused, and 2023_004
    // holds an underscore, a wildcard in SQL's LIKE, for the prefix search.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        employee("20230001", "F", "김영희");
        employee("20230002", "F", "이순자");
        employee("20230003", "M", "박철수");
        employee("2023_004", "F", "밑줄");
        f = open<TfrmQBI130>();
    }

    // The entry date 2020-01-01 is the earliest start a period may have. The department comes with
    // an order written alike to both order tables.
    void employee(const char *empNo, const char *sex, const char *name)
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                            "VALUES ('%1', '%2', '%3', '2300', '2020-01-01')")
                 .arg(QLatin1String(empNo), QString::fromUtf8(name), QLatin1String(sex)));
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                "VALUES ('%2', '2024010101', '2024-01-01', '01', '2300')")
                     .arg(QLatin1String(table), QLatin1String(empNo)));
    }
    // Writes the period and its daily rows, both end days included, past the screen's checks. The
    // approval flag goes to each day, since it is the daily rows that carry it.
    void period(const QString &empNo, const QString &start, const QString &end, const char *approved = "N")
    {
        exec(QStringLiteral("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES ('%1', '%2', '%3')")
                 .arg(start, empNo, end));
        for (QDate d = QDate::fromString(start, Qt::ISODate); d <= QDate::fromString(end, Qt::ISODate);
             d = d.addDays(1))
            day(d.toString(Qt::ISODate), empNo, "35", approved);
    }
    void day(const QString &date, const QString &empNo, const char *kind, const char *approved = "N")
    {
        exec(QStringLiteral(
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('%1', '%2', '%3', '%4')")
                 .arg(date, empNo, QLatin1String(kind), QLatin1String(approved)));
    }
    // A screen that has already searched is first brought back to mode 0 with F8. The date boxes
    // and radio buttons are left alone, so a test sets them before the call.
    void search(const QString &prefix = {})
    {
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        f->edtSearchEMP_NO->setText(QString());
        driver->type("edtSearchEMP_NO", prefix);
        driver->press(Qt::Key_F3);
    }
    // Selects the listed period of the employee that starts on the day.
    void select(const QString &empNo, const QString &start)
    {
        // Both columns are needed because one employee may have several periods.
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO;DELI_S_DATE", { empNo, start }));
    }
    // Enters a new period (or, with `edit`, changes the selected one) and saves it with Yes to questions.
    void save(const QString &empNo, const QString &start, const QString &end, bool edit = false)
    {
        // The end is emptied before the start is typed, and moving the focus to it lets the screen
        // propose an end. A given end then replaces the proposal. With edit the number is not
        // used, so callers pass an empty one.
        driver->press(edit ? Qt::Key_F5 : Qt::Key_F4);
        f->medDELI_E_DATE->setText(QString());
        driver->type("medDELI_S_DATE", start);
        driver->focus("medDELI_E_DATE");
        if (!end.isEmpty())
            driver->type("medDELI_E_DATE", end);
        // Written into the row, past the look-up of the box (which offers women in service only),
        // so that the save's own checks are reached.
        if (!edit)
            f->cdsDef->fieldByName("EMP_NO").setAsString(empNo);
        // Cleared just before F2, so the messages a test reads afterwards come from the save
        // itself.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F2);
    }
    QStringList periods() { return rows("SELECT EMP_NO, DELI_S_DATE, DELI_E_DATE FROM QB130MS ORDER BY 1, 2"); }
    // The query has no grouping, so it gives a single row even without leave days: first day, last
    // day and number of days.
    QStringList leaveDays(const QString &empNo)
    {
        return rows(QStringLiteral("SELECT MIN(WORK_DATE), MAX(WORK_DATE), COUNT(*) FROM QB040MS WHERE EMP_NO = '%1' "
                                   "AND WORK_KIND = '35'")
                        .arg(empNo));
    }
    // Gives the first message since the dialogs were last cleared, or an empty text when there was
    // none. Tests that expect a closing message after a question read texts().last() instead.
    QString lastMessage() { return dialogs.texts().value(0); }

    TfrmQBI130 *f = nullptr;
};

// The longest period is 90 days with both ends counted: January's 31, February's 28 and March's 31
// bring a start of 2025-01-01 to 2025-03-31.
TEST_F(QBI130Test, AStartAloneProposesTheLongestPeriodAndWritesADailyRowPerDay)
{
    search();
    save("20230001", "2025-01-01", {});
    EXPECT_EQ(f->medDELI_E_DATE->text(), "2025-03-31");
    EXPECT_EQ(dialogs.texts().last(), "산전후휴가등록이 완료 되었습니다.");
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(periods(), QStringList { "20230001|2025-01-01|2025-03-31" });
    EXPECT_EQ(leaveDays("20230001"), QStringList { "2025-01-01|2025-03-31|90" });
    // Every row open on all four approvals, entered by the signed-in user.
    EXPECT_EQ(rows("SELECT DISTINCT WORK_PART, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_EMP_NO, "
                   "U_EMP_NO, U_IP FROM QB040MS"),
        QStringList { "|N|N|N|N|10240001|10240001|10.1.2.3" });
    EXPECT_EQ(f->cdsDef->fieldByName("ANN_AFF_DEPT_NAME").asString(), "식음팀");
}

// Each case breaks one rule and keeps the others, so that its own message is reached. 2025-01-01
// to 2025-04-01 is 91 days, one too many, and a period must end after its first day. An unknown
// number gets the same answer as a man. The period from 2019-12-01 has only 63 days, so it fails
// on the entry date and not on its length.
TEST_F(QBI130Test, TheSaveRefusesBadPeriodsAndEmployees)
{
    exec("UPDATE QA010MS SET EMP_RET_DATE = '2024-12-31' WHERE EMP_NO = '20230002'");
    const struct
    {
        const char *empNo, *start, *end, *message;
    } cases[] = {
        { "2023001", "2025-01-01", "2025-02-01", "사원번호(8자리)를 제대로 입력하세요." },
        { "20230001", "2025-13-01", "2025-02-01", "산전후휴가시작일을 제대로 입력하세요." },
        { "20230001", "2025-01-01", "2025-04-01",
            "산전후휴가기간이 90일을 넘었습니다. 휴가기간을 조정하시기 바랍니다." },
        { "20230001", "2025-01-01", "2025-01-01",
            "산전후휴가종료일(2025-01-01)을 산전후휴가시작일(2025-01-01) 보다 크게 입력하세요." },
        { "20230003", "2025-01-01", "2025-02-01", "해당 사원은 산전후휴가 등록 대상이 아닙니다." },
        { "20239999", "2025-01-01", "2025-02-01", "해당 사원은 산전후휴가 등록 대상이 아닙니다." },
        { "20230002", "2025-01-01", "2025-02-01",
            "해당 사원은 퇴직상태 입니다.\r퇴직자는 산전후휴가등록을 할수 없습니다." },
        { "20230001", "2019-12-01", "2020-02-01",
            "산전후휴가시작일(2019-12-01)을 입사일자(2020-01-01) 이후로 입력하세요." },
    };
    search();
    for (const auto &c : cases) {
        save(QString::fromLatin1(c.empNo), QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.empNo << " " << c.start << " " << c.end;
        // The refused entry stays open with its data; F8 drops it so that F4 can begin the next
        // case.
        EXPECT_EQ(f->Mode, 3);
        driver->press(Qt::Key_F8);
    }
    // Checked once after the loop: no refusal may have left a period or a daily row behind.
    EXPECT_TRUE(periods().isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS"), QStringList { "0" });
}

// Walks one period through three refusals, a successful move and a lock by approval. The steps
// build on each other, since the later ones use the dates saved before.
TEST_F(QBI130Test, MovingAPeriodReplacesItsDailyRowsUnlessOtherRowsOrApprovalsStandInTheWay)
{
    period("20230001", "2025-01-01", "2025-03-31");
    period("20230001", "2025-06-01", "2025-06-30");
    search();
    select("20230001", "2025-01-01");
    // Unchanged dates.
    save({}, "2025-01-01", "2025-03-31", true);
    EXPECT_EQ(lastMessage(), "새 산전후휴가기간이 이전 산전후휴가기간과 같습니다.\r다르게 지정하여 주시기 바랍니다.");
    EXPECT_EQ(dialogs.shown().value(0).caption, "저장불가");
    driver->press(Qt::Key_F8);
    // Into the other period; its own old period does not count.
    save({}, "2025-03-10", "2025-06-05", true);
    EXPECT_EQ(lastMessage(),
        "산전후휴가기간(2025-03-10~2025-06-05)이 이미 등록된 다른 산전후휴가기간과 중복됩니다.\r\r"
        "산전후휴가기간을 수정한 후 등록하시기 바랍니다.");
    driver->press(Qt::Key_F8);
    // A day of another kind inside the new period.
    day("2025-04-05", "20230001", "01");
    // 90 days exactly, so the length passes and the row of kind 01 on 04-05 is what stops the
    // save.
    save({}, "2025-01-08", "2025-04-07", true);
    EXPECT_EQ(lastMessage(),
        "산전후휴가기간(2025-01-08 ~ 2025-04-07)에 이미 일근태 자료가 존재합니다.\r\r"
        "산전후휴가기간을 수정한 후 등록하시기 바랍니다.");
    driver->press(Qt::Key_F8);
    // One week later.
    save({}, "2025-01-08", "2025-04-04", true);
    EXPECT_EQ(dialogs.texts().last(), "산전후휴가등록이 완료 되었습니다.");
    EXPECT_EQ(periods(), (QStringList { "20230001|2025-01-08|2025-04-04", "20230001|2025-06-01|2025-06-30" }));
    // The date limit keeps the daily rows of June's period out of the count.
    EXPECT_EQ(rows("SELECT MIN(WORK_DATE), MAX(WORK_DATE), COUNT(*) FROM QB040MS WHERE WORK_KIND = '35' "
                   "AND WORK_DATE < '2025-05-01'"),
        QStringList { "2025-01-08|2025-04-04|87" });
    // An HR-approved day of the old period locks it.
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE WORK_DATE = '2025-02-01'");
    select("20230001", "2025-01-08");
    save({}, "2025-01-09", "2025-04-04", true);
    EXPECT_EQ(lastMessage(),
        "변경전 산전후휴가기간의 일근태 자료가 이미 결재 되었습니다.\r(산전후휴가일 등록/변경이 불가 합니다)");
    EXPECT_EQ(dialogs.shown().value(0).caption, "변경불가");
}

// A period that has ended and one with approved days are refused outright, with one message and no
// question. A running one can be deleted after a Yes. The finished period has no approved day, so
// its refusal rests on the date alone.
TEST_F(QBI130Test, DeletingRefusesFinishedOrApprovedPeriodsAndWarnsOfARunningOne)
{
    period("20230001", dayFromToday(-100), dayFromToday(-20)); // finished
    period("20230002", dayFromToday(-10), dayFromToday(50)); // running
    period("20230002", dayFromToday(60), dayFromToday(100), "Y");
    search();
    const struct
    {
        const char *empNo;
        QString start;
        const char *message;
    } cases[] = {
        { "20230001", dayFromToday(-100), "산전후휴가기간이 종료 되었습니다." },
        { "20230002", dayFromToday(60), "출산휴가 일근태 자료가 이미 결재 되었습니다." },
    };
    for (const auto &c : cases) {
        select(QLatin1String(c.empNo), c.start);
        dialogs.clear();
        driver->press(Qt::Key_F9);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(dialogs.shown().value(0).caption, "삭제불가");
    }
    select("20230002", dayFromToday(-10));
    dialogs.clear();
    // The answer has to be ready before F9, because the question is asked while the key is
    // handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastMessage(),
        QStringLiteral("사원번호 : [20230002] 이순자\r시작일자 : %1\r\r산전후휴가가 이미 진행 중 입니다.\r"
                       "삭제 하시겠습니까?")
            .arg(dayFromToday(-10)));
    EXPECT_EQ(rows("SELECT EMP_NO, COUNT(*) FROM QB130MS GROUP BY EMP_NO ORDER BY 1"),
        (QStringList { "20230001|1", "20230002|1" }));
    // Only the approved period's days are left, day 60 to day 100 with both ends, which makes 41;
    // the 61 rows of the running period went with it.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE EMP_NO = '20230002'"), QStringList { "41" });
    EXPECT_EQ(f->cdsDef->recordCount(), 2);
}

// The newest start is listed first. The characters _ and % are taken literally, so "2023_" finds
// only 2023_004 and "%" finds nobody. The limits are inclusive and an empty one is open: a start
// from 2025-01-01 includes that day, and an end up to 2025-04-01 drops the period ending on 04-30.
TEST_F(QBI130Test, TheSearchTakesTheNumberAsAPrefixAndTheDatesAsARange)
{
    period("20230001", "2025-01-01", "2025-03-31");
    period("20230002", "2025-02-01", "2025-04-30");
    period("2023_004", "2024-05-01", "2024-07-29");
    const struct
    {
        const char *prefix;
        QRadioButton *TfrmQBI130::*radio;
        const char *from, *to;
        QStringList listed;
    } cases[] = {
        { "", &TfrmQBI130::rbtSearchDateAll, "", "",
            { "20230002|2025-02-01", "20230001|2025-01-01", "2023_004|2024-05-01" } },
        { "2023_", &TfrmQBI130::rbtSearchDateAll, "", "", { "2023_004|2024-05-01" } },
        { "%", &TfrmQBI130::rbtSearchDateAll, "", "", {} },
        { "", &TfrmQBI130::rbtSearchDateBgn, "2025-01-01", "", { "20230002|2025-02-01", "20230001|2025-01-01" } },
        { "", &TfrmQBI130::rbtSearchDateEnd, "", "2025-04-01", { "20230001|2025-01-01", "2023_004|2024-05-01" } },
    };
    for (const auto &c : cases) {
        (f->*c.radio)->setChecked(true);
        // The date boxes show only when the search is by start or end date.
        EXPECT_EQ(f->medSearchDateFrom->isVisibleTo(f), c.radio != &TfrmQBI130::rbtSearchDateAll);
        f->medSearchDateFrom->setText(QString::fromLatin1(c.from));
        f->medSearchDateTo->setText(QString::fromLatin1(c.to));
        search(QString::fromLatin1(c.prefix));
        QStringList listed;
        // A data set that is not open counts as an empty result.
        if (f->cdsDef->isActive())
            for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
                listed << f->cdsDef->fieldByName("EMP_NO").asString() + u'|'
                        + f->cdsDef->fieldByName("DELI_S_DATE").asString();
        EXPECT_EQ(listed, c.listed) << c.prefix << " " << c.from << " " << c.to;
    }
    // A date that is not one.
    f->rbtSearchDateBgn->setChecked(true);
    // 2025-02-30 has the right form but is no day of the calendar. The search is refused and the
    // mode stays 0.
    f->medSearchDateFrom->setText("2025-02-30");
    dialogs.clear();
    search();
    EXPECT_EQ(dialogs.texts(), QStringList { "시작일(From)을 제대로 입력하세요." });
    EXPECT_EQ(f->Mode, 0);
}

// SetUp has already opened the screen with the right, so that form is dropped, the right is
// withdrawn and the screen opened anew. f must be set again because it pointed to the deleted
// form.
TEST_F(QBI130Test, AUserWithoutThePersonnelRightOnlySearches)
{
    period("20230001", "2025-01-01", "2025-03-31");
    driver.reset();
    delete m_form.data();
    setUser(false);
    f = open<TfrmQBI130>();
    search();
    EXPECT_EQ(f->cdsDef->recordCount(), 1);
    // The casts give the buttons one common type, which the braced list needs.
    for (QWidget *b : { (QWidget *)f->bbtAdd, (QWidget *)f->bbtEdit, (QWidget *)f->bbtDelete, (QWidget *)f->bbtExcel })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

} // namespace
