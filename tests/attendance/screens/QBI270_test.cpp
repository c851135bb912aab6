/*
 * Drives TfrmQBI270, which keeps numbered work periods in QB023MS, entered by hand or generated as
 * whole weeks. SetUp fills the calendar table for January 2024, opens the form and sets the search
 * year; tests that need stored periods insert them directly. Manual entry goes through add() and
 * generation through generate(), and both clear the recorded dialogs just before the final action.
 * The results are then read back from the table with SQL, not from the form.
 */
#include "ScreenFixture.h"
#include "platform/data/DataSet.h"

#include "attendance/plans/QBI270.h"
#include "framework/lib/CodeSql.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Period 1 is 2024-01-01..01-07; the calendar holds January 2024.
class QBI270Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        for (QDate d(2024, 1, 1); d <= QDate(2024, 1, 31); d = d.addDays(1)) {
            insa::db::Query q(db(), "INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME) VALUES (:pD, :pY, :pH)");
            // Calendar dates are stored without dashes, unlike the period dates.
            q.bind("pD", d.toString("yyyyMMdd"))
                .bind("pY", QString::number(d.dayOfWeek() % 7 + 1))
                .bind("pH", d.day() == 1 ? QStringLiteral("신정") : QString());
            q.exec();
        }
        f = open<TfrmQBI270>();
        f->medSearchYCAL_YEAR->setText("2024");
    }
    // Writes the row past the form's checks, with the same four counts whatever the length of the
    // period.
    void storePeriod(const char *number, const char *from, const char *to)
    {
        exec(
            QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, "
                           "MIN_HOLI_CNT, MAX_HOUR_CNT) VALUES ('%1', '%2', '%3', 5, 2, 2, 12)")
                .arg(QLatin1String(number), QLatin1String(from), QLatin1String(to)));
    }
    // New with a start and end typed, then Save.
    void add(const QString &from, const QString &to)
    {
        // A refused save leaves the entry open. The first F8 leaves the entry and the second the
        // list, and F3 searches again so that F4 starts from Mode 1.
        if (f->Mode != 1) {
            driver->press(Qt::Key_F8);
            driver->press(Qt::Key_F8);
            driver->press(Qt::Key_F3);
        }
        driver->press(Qt::Key_F4);
        driver->type("medPLAN_FROM_DATE", from);
        driver->type("medPLAN_TO_DATE", to);
        driver->type("dedWEEK_DAY_CNT", "5");
        // Leaving the work day field makes the form work out the rest days, so the focus must move
        // on before F2.
        driver->focus("dedMIN_HOLI_CNT");
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }
    void generate(const QString &from, const QString &to)
    {
        // The range edits sit behind this button; BitBtn2 starts the generation itself.
        driver->click("BitBtn1");
        driver->type("medPLAN_BGN_DATE", from);
        driver->type("medPLAN_END_DATE", to);
        dialogs.clear();
        driver->click("BitBtn2");
    }

    TfrmQBI270 *f = nullptr;
};

TEST_F(QBI270Test, PeriodsOfAtMostSevenDaysOutsideTheStoredOnes)
{
    storePeriod("1", "2024-01-01", "2024-01-07");
    driver->press(Qt::Key_F3);
    const struct
    {
        const char *from, *to, *text;
    } cases[] = {
        { "2024-01-01", "2024-01-08", "종료일이 7일을 넘었습니다. 종료일을 조정하시기 바랍니다." },
        { "2024-01-09", "2024-01-09", "종료일(2024-01-09)이 시작일(2024-01-09) 보다 크게 입력하세요." },
        { "2024-01-02", "2024-01-05",
            "이미 해당기간에 대한 근무일이 등록되었습니다.\r\r자료를 확인 후 등록하시기 바랍니다." },
        { "2024-01-05", "2024-01-10", "주간 근무일 등록이 완료 되었습니다." }, // overlapping only
    };
    for (const auto &c : cases) {
        add(QLatin1String(c.from), QLatin1String(c.to));
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.text) }) << c.from << " " << c.to;
    }
    // The number follows the stored 1. The rest days are 7 - 5 = 2 although this period has six
    // days, so they count against a full week.
    EXPECT_EQ(rows("SELECT WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, U_EMP_NO FROM QB023MS "
                   "WHERE WORK_CAHSU = '2'"),
        QStringList { "2|2024-01-05|2024-01-10|5|2|10240001" });
    // Six days apart is accepted.
    exec("DELETE FROM QB023MS");
    add("2024-01-01", "2024-01-07");
    EXPECT_EQ(dialogs.texts(), QStringList { "주간 근무일 등록이 완료 되었습니다." });
    EXPECT_EQ(rows("SELECT WORK_CAHSU FROM QB023MS"), QStringList { "1" }); // the first number is 1
}

TEST_F(QBI270Test, AStartProposesItsWeekAndWorkDaysGiveTheRestDays)
{
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    driver->type("medPLAN_FROM_DATE", "2024-01-15");
    driver->focus("medPLAN_TO_DATE");
    // The proposed end is the start plus six days: 15 + 6 = 21.
    EXPECT_EQ(f->medPLAN_TO_DATE->text(), "2024-01-21");
    driver->type("medPLAN_TO_DATE", "2024-01-19");
    // Proposing again would give 01-20, so an end still at 01-19 shows that the typed one was
    // kept.
    driver->type("medPLAN_FROM_DATE", "2024-01-14");
    driver->focus("dedWEEK_DAY_CNT");
    EXPECT_EQ(f->medPLAN_TO_DATE->text(), "2024-01-19"); // a valid end stays
    driver->type("dedWEEK_DAY_CNT", "5");
    driver->focus("dedMIN_HOLI_CNT");
    EXPECT_EQ(f->cdsDef->fieldByName("WEEK_END_CNT").asString(), "2");
}

TEST_F(QBI270Test, AFinishedPeriodCannotBeDeleted)
{
    // The form compares with the current day, so the periods are built around it instead of using
    // fixed dates.
    const QString today = GetToday(false);
    const QString yesterday = QDate::fromString(today, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    // Both periods last six days. The first ended yesterday and the second ends today, which puts
    // the limit between them. The temporary byte arrays live until the call returns, long enough
    // for the const char pointers.
    storePeriod(
        "1", QDate::fromString(today, Qt::ISODate).addDays(-6).toString(Qt::ISODate).toLatin1(), yesterday.toLatin1());
    storePeriod(
        "2", QDate::fromString(today, Qt::ISODate).addDays(-5).toString(Qt::ISODate).toLatin1(), today.toLatin1());
    f->medSearchYCAL_YEAR->setText(today.left(4));
    driver->press(Qt::Key_F3);
    // The search covers one year. On 3 January, for example, both periods begin in December and
    // may not be listed, so there would be nothing to compare.
    if (f->cdsDef->recordCount() < 2)
        GTEST_SKIP() << "the week crosses a year end today";
    f->cdsDef->locate("WORK_CAHSU", { "1" });
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "종료일이 지났습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "삭제불가");
    f->cdsDef->locate("WORK_CAHSU", { "2" });
    dialogs.clear();
    driver->press(Qt::Key_F9);
    // A period that ends today is deleted at once, without a question.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(rows("SELECT WORK_CAHSU FROM QB023MS"), QStringList { "1" });
}

TEST_F(QBI270Test, GenerationMakesTheWholeWeeksOfTheRangeOnce)
{
    // A second source of holidays beside the calendar table; 2024-01-10 is a Wednesday.
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '20240110', '창립기념일')");
    generate("2024-01-01", "2024-01-14");
    EXPECT_EQ(dialogs.texts(), QStringList { "주별 근무일이 생성 되었습니다.." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "입력완료");
    EXPECT_EQ(dialogs.shown().value(0).icon, QMessageBox::Information);
    // The range panel closes by itself after a successful run, so the next generate() has to open
    // it again.
    EXPECT_FALSE(f->pan_term->isVisible());
    // 01-01 (calendar) and 01-10 (Z0013) are weekday holidays: 4 work days and 3 rest days.
    const QStringList weeks { "1|2024-01-01|2024-01-07|4|3|2|12|10240001",
        "2|2024-01-08|2024-01-14|4|3|2|12|10240001" };
    const QString sql = "SELECT WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, MIN_HOLI_CNT, "
                        "MAX_HOUR_CNT, U_EMP_NO FROM QB023MS ORDER BY PLAN_FROM_DATE";
    EXPECT_EQ(rows(sql), weeks);
    generate("2024-01-01", "2024-01-14"); // a rerun adds nothing
    EXPECT_EQ(rows(sql), weeks);
    // Wednesday 01-17 to Sunday 01-28 holds one whole week; numbers go on.
    generate("2024-01-17", "2024-01-28");
    EXPECT_EQ(rows("SELECT WORK_CAHSU, PLAN_FROM_DATE, WEEK_DAY_CNT FROM QB023MS WHERE PLAN_FROM_DATE > '2024-01-14'"),
        QStringList { "3|2024-01-22|5" });
    // Dates that are not dates are refused.
    generate("2024-13-01", "2024-01-28");
    // Just the last text is compared, since the date edit may complain about month 13 before the
    // generation does.
    EXPECT_EQ(dialogs.texts().last(), "시작일을 제대로 입력하세요.");
    driver->press(Qt::Key_F3);
    snapshot(f, "QBI270");
}

} // namespace
