/*
 * Drives the register of attendance exceptions, TfrmQBI160, and the monthly list, TfrmQBS030, by
 * key presses on an in-memory user session and compares the dialogs shown with the rows left in
 * QB030MS. SetUp stores the pay day and four employees; the tests add exceptions and attendance
 * days by SQL before they open a form. An entry then goes through the save helper, which fills the
 * form, queues a Yes and presses F2, so a test can read the first dialog for a refusal or question
 * and the last one for the outcome. A search has to start from Mode 0, and a refused entry has to
 * be left with F8 before the next one.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "attendance/closing/QBI160.h"
#include "attendance/closing/QBS030.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Dates relative to the workstation's day, so that "running" and "ended" stay true.
QString dayFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// Holds the employees and the helpers shared by the register and the list tests. The helpers that
// insert rows bypass the form's checks, so they can also set up data that a save would refuse.
class ExceptionsTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Pay day 16 makes the pay month 2025-01 run from 2024-12-16 to 2025-01-15, which the
        // dates in the list tests rely on.
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // The department tree over every month of the tests.
        exec("UPDATE QA160MS_DATE SET BGN_DATE = '2020-01-01'");
        employee("20230001", "02", "김영희");
        employee("20230002", "02", "이순자");
        employee("20230003", "06", "박철수");
        employee("20230004", "02", "최퇴직");
        // The retirement date of 2024-12-31 is the limit that the refusals for 20230004 are
        // measured against.
        exec("UPDATE QA010MS SET EMP_RET_DATE = '2024-12-31' WHERE EMP_NO = '20230004'");
    }

    // Writes the employee together with an appointment to department 2300 in both QA140 tables.
    // The entry date of 2020-01-01 matters to the save test, where a start of 2019-12-01 must be
    // refused.
    void employee(const char *empNo, const char *kind, const char *name)
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                            "VALUES ('%1', '%2', '%3', '2300', '2020-01-01')")
                 .arg(QLatin1String(empNo), QString::fromUtf8(name), QLatin1String(kind)));
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                "VALUES ('%2', '2020010101', '2020-01-01', '01', '2300')")
                     .arg(QLatin1String(table), QLatin1String(empNo)));
    }
    // The three characters of `flags` fill the work, holiday and accumulation columns in that
    // order, so "YNN" sets the work exception alone. An empty `end` is stored as NULL, an
    // exception still open.
    void exception(const QString &empNo, const QString &start, const QString &end, const char *flags = "YNN")
    {
        // The placeholder %3 stands without quotes because its value brings its own; quotes here
        // would turn NULL into a text.
        exec(QStringLiteral("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, "
                            "WKEX_HOLI_EXCP_YN, WKEX_ACCU_EXCP_YN) VALUES ('%1', '%2', %3, '%4', '%5', '%6')")
                 .arg(empNo, start, end.isEmpty() ? QStringLiteral("NULL") : u'\'' + end + u'\'')
                 .arg(QChar::fromLatin1(flags[0]), QChar::fromLatin1(flags[1]), QChar::fromLatin1(flags[2])));
    }
    // Adds one attendance row, the kind of data that blocks registering, moving or deleting an
    // exception over its date.
    void day(const QString &date, const QString &empNo)
    {
        exec(QStringLiteral(
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('%1', '%2', '01', 'N')")
                 .arg(date, empNo));
    }
    void search()
    {
        // After an earlier search or entry the form is not in Mode 0, and F8 takes it back there
        // before F3 searches again.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
    }
    void select(const QString &empNo, const QString &start)
    {
        ASSERT_TRUE(f->cdsDef->locate("EMP_NO;WKEX_BGN_DATE", { empNo, start }));
    }
    // Enters a new exception (or, with `edit`, changes the selected one) and saves it answering
    // Yes to the questions.
    void save(
        const QString &empNo, const QString &start, const QString &end, const char *flags = "YNN", bool edit = false)
    {
        // The grid gets the focus before F4 or F5, so that the key does not start from an editor
        // left over from the previous entry.
        driver->focus("rgrDef");
        driver->press(edit ? Qt::Key_F5 : Qt::Key_F4);
        // Both dates are emptied first, so an edit does not mix typed digits with the stored date
        // and an empty `end` really leaves the exception open.
        f->medWKEX_BGN_DATE->setText(QString());
        f->medWKEX_END_DATE->setText(QString());
        driver->type("medWKEX_BGN_DATE", start);
        driver->focus("medWKEX_END_DATE");
        if (!end.isEmpty())
            driver->type("medWKEX_END_DATE", end);
        // Moves the focus off the date editors before the remaining fields are written straight to
        // the dataset.
        driver->focus("dedWKEX_REM");
        if (!edit)
            f->cdsDef->fieldByName("EMP_NO").setAsString(empNo);
        const char *names[] = { "WKEX_WORK_EXCP_YN", "WKEX_HOLI_EXCP_YN", "WKEX_ACCU_EXCP_YN" };
        for (int i = 0; i < 3; ++i)
            f->cdsDef->fieldByName(QLatin1String(names[i])).setAsString(QString(QChar::fromLatin1(flags[i])));
        // Drops whatever was shown during the entry, so that the first recorded text belongs to
        // the save itself.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F2);
    }
    QStringList stored() { return rows("SELECT EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE FROM QB030MS ORDER BY 1, 2"); }
    // Despite its name this is the first dialog since the last clear. With no dialog it gives an
    // empty string, so a missing message fails the comparison instead of stopping the run.
    QString lastMessage() { return dialogs.texts().value(0); }

    TfrmQBI160 *f = nullptr;
};

TEST_F(ExceptionsTest, TheSaveRefusesBadOrOverlappingExceptions)
{
    // These three rows feed the last refusals: an exception still open, one that ended on
    // 2024-06-30, and an attendance day inside September 2024.
    exception("20230001", "2024-01-01", {});
    exception("20230002", "2024-01-01", "2024-06-30");
    day("2024-09-05", "20230003");
    f = open<TfrmQBI160>();
    search();
    // Each entry breaks one rule and is otherwise meant to pass, so the message shows which check
    // answered. The last one starts on 2024-06-30, the very day the stored exception ends, which
    // already counts as an overlap.
    const struct
    {
        const char *empNo, *start, *end, *flags, *message, *caption;
    } cases[] = {
        { "2023001", "2025-01-01", "", "YNN", "사원번호(8자리)를 제대로 입력하세요.", "입력오류" },
        { "20230003", "2025-02-30", "", "YNN", "근태예외시작일을 제대로 입력하세요.", "입력오류" },
        { "20230003", "2025-02-01", "2025-01-31", "YNN",
            "근태예외종료일(2025-01-31)을 근태예외시작일(2025-02-01) 이후로 입력하세요.", "입력오류" },
        { "20230003", "2025-02-01", "", "NNN", "[근태예외] 또는 [휴무/휴가예외]를 선택하세요.", "입력오류" },
        { "20230003", "2019-12-01", "", "YNN", "근태예외시작일(2019-12-01)을 입사일(2020-01-01) 이후로 입력하세요.",
            "입력오류" },
        { "20230004", "2025-01-01", "", "YNN", "근태예외시작일(2025-01-01)을 퇴직일(2024-12-31) 이전으로 입력하세요.",
            "입력오류" },
        { "20230004", "2024-06-01", "2025-01-31", "YNN",
            "근태예외종료일(2025-01-31)을 퇴직일(2024-12-31) 이전으로 입력하세요.", "입력오류" },
        { "20230001", "2025-01-01", "2025-01-31", "YNN",
            "종료되지 않은 근태예외 자료가 존재합니다.\r\r먼저 해당 사원의 미종료 근태예외 자료를 종료하시기 바랍니다.",
            "등록불가" },
        { "20230003", "2024-09-01", "2024-09-30", "NYN", "근태예외기간에 일근태 자료가 존재하므로, 등록 할수 없습니다.",
            "등록불가" },
        { "20230002", "2024-06-30", "2024-12-31", "YNN",
            "근태예외시작일이 이미 등록된 근태예외종료일 이전 입니다.\r(기 등록된 근태예외종료일 보다 크게 "
            "입력하세요)\r\r"
            "근태예외시작일을 수정한 후 등록하시기 바랍니다.",
            "등록불가" },
    };
    for (const auto &c : cases) {
        save(QLatin1String(c.empNo), QLatin1String(c.start), QLatin1String(c.end), c.flags);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.empNo << " " << c.start;
        EXPECT_EQ(dialogs.shown().value(0).caption, QString::fromUtf8(c.caption)) << c.empNo << " " << c.start;
        // A refused save stays in entry mode with the input kept; F8 abandons it so that the next
        // F4 begins a new entry.
        EXPECT_EQ(f->Mode, 3);
        driver->press(Qt::Key_F8);
    }
    // Only the two seeded rows are left, so no refused entry reached the table.
    EXPECT_EQ(stored(), (QStringList { "20230001|2024-01-01|", "20230002|2024-01-01|2024-06-30" }));

    // The day after the stored end is accepted; a retired employee may have an open end.
    save("20230002", "2024-07-01", {}, "NNY");
    EXPECT_EQ(dialogs.texts().last(), "근태예외 등록이 완료 되었습니다.");
    save("20230004", "2024-06-01", {});
    EXPECT_EQ(dialogs.texts().last(), "근태예외 등록이 완료 되었습니다.");
    // The date filter leaves out the two seeded rows, which start on 2024-01-01. The accumulation
    // flag alone is enough for a save: NNN was refused above, NNY is stored.
    EXPECT_EQ(rows("SELECT EMP_NO, WKEX_BGN_DATE, COALESCE(WKEX_END_DATE, '-'), WKEX_WORK_EXCP_YN, WKEX_HOLI_EXCP_YN, "
                   "WKEX_ACCU_EXCP_YN, U_EMP_NO FROM QB030MS WHERE WKEX_BGN_DATE >= '2024-06-01' ORDER BY 1"),
        (QStringList { "20230002|2024-07-01|-|N|N|Y|10240001", "20230004|2024-06-01|-|Y|N|N|10240001" }));
    EXPECT_EQ(f->cdsDef->fieldByName("ANN_AFF_DEPT_NAME").asString(), "식음팀");
}

TEST_F(ExceptionsTest, MovingTheStartIsRefusedOverAttendanceAfterTheEarlierStart)
{
    exception("20230001", "2024-03-01", {});
    day("2024-02-15", "20230001");
    f = open<TfrmQBI160>();
    search();
    // What counts is the earlier of the old and the new start. Moving 2024-03-01 to 2024-02-01
    // puts the attendance of 2024-02-15 after the earlier one and is refused; moving it to
    // 2024-04-01 leaves 2024-03-01 as the earlier one, with no attendance after it.
    const struct
    {
        const char *start;
        const char *message;
    } cases[] = {
        { "2024-02-01",
            "변경전 또는 변경후 근태예외시작일 이후로 일근태 자료가 존재합니다.\r(근태예외시작일을 변경 할수 "
            "없습니다)" },
        { "2024-04-01", "근태예외 등록이 완료 되었습니다." },
    };
    for (const auto &c : cases) {
        // The start is read from the current row, so the second pass finds the record whatever the
        // first one left stored.
        select("20230001", f->cdsDef->fieldByName("WKEX_BGN_DATE").asString());
        save({}, QLatin1String(c.start), {}, "YNN", true);
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.message)) << c.start;
        // A successful save has already returned to Mode 1; only the refused one still has an edit
        // to abandon.
        if (f->Mode != 1)
            driver->press(Qt::Key_F8);
    }
    EXPECT_EQ(stored(), QStringList { "20230001|2024-04-01|" });
}

TEST_F(ExceptionsTest, AnEndOfYesterdayAsksAndThenLocksEditAndDelete)
{
    exception("20230001", dayFromToday(-30), {});
    f = open<TfrmQBI160>();
    search();
    // The exception is open and still running, so both buttons must be on before the end date is
    // entered; otherwise the check that they go off would prove nothing.
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    EXPECT_TRUE(f->bbtDelete->isEnabled());
    // The end lies one day before today, the nearest date that brings up the question. The queued
    // Yes answers it, and the success message follows as the last dialog.
    save({}, dayFromToday(-30), dayFromToday(-1), "YNN", true);
    EXPECT_EQ(dialogs.texts().value(0),
        "근태예외종료일을 현재날짜 전으로 입력하면 변경/삭제 할수 없습니다.\r\r저장 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().value(0).caption, "저장");
    EXPECT_EQ(dialogs.texts().last(), "근태예외 등록이 완료 되었습니다.");
    EXPECT_EQ(stored(), QStringList { "20230001|" + dayFromToday(-30) + "|" + dayFromToday(-1) });
    // The lock takes effect on the row just saved, without a new search.
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(ExceptionsTest, DeletingIsRefusedOverAttendanceAndAsksForARunningException)
{
    exception("20230001", dayFromToday(-10), {});
    exception("20230002", dayFromToday(-10), dayFromToday(10));
    // Five days ago lies inside the exception of 20230002, which runs from ten days ago to ten
    // days ahead. The delete is refused outright, with no question before it.
    day(dayFromToday(-5), "20230002");
    f = open<TfrmQBI160>();
    search();
    select("20230002", dayFromToday(-10));
    dialogs.clear();
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "근태예외기간에 일근태 자료가 존재하므로, 삭제 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "삭제불가");
    select("20230001", dayFromToday(-10));
    dialogs.clear();
    // This exception has no attendance, so having begun leads to a question instead of a refusal,
    // and Yes removes the row.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastMessage(),
        QStringLiteral("사원번호 : [20230001] 김영희\r시작일자 : %1\r\r근태예외가 이미 진행 중 입니다.\r"
                       "삭제 하시겠습니까?")
            .arg(dayFromToday(-10)));
    EXPECT_EQ(rows("SELECT EMP_NO FROM QB030MS"), QStringList { "20230002" });
    EXPECT_EQ(f->cdsDef->recordCount(), 1);
}

TEST_F(ExceptionsTest, TheMonthListNamesEveryReason)
{
    // One employee per flag combination, each with its own exception in the pay month 2025-01
    // (2024-12-16 to 2025-01-15).
    const struct
    {
        const char *flags;
        const char *reason;
    } table[] = {
        { "YYY", "[근태]+[휴무/휴가]+[적치휴무] 예외" },
        { "YYN", "[근태]+[휴무/휴가] 예외" },
        { "YNY", "[근태]+[적치휴무] 예외" },
        { "NYY", "[휴무/휴가]+[적치휴무] 예외" },
        { "YNN", "[근태] 예외" },
        { "NYN", "[휴무/휴가] 예외" },
        { "NNY", "[적치휴무] 예외" },
        { "NNN", "예외" },
    };
    QStringList expected;
    int n = 0;
    for (const auto &line : table) {
        // The wording is checked directly for all eight combinations, including NNN, which the
        // list itself never shows.
        EXPECT_EQ(TfrmQBS030::ExceptionReason(line.flags[0] == 'Y', line.flags[1] == 'Y', line.flags[2] == 'Y'),
            QString::fromUtf8(line.reason))
            << line.flags;
        const QString empNo = QStringLiteral("2025%1").arg(++n, 4, 10, QLatin1Char('0'));
        employee(empNo.toLatin1().constData(), "02", "예외자");
        // Numbers rise while starts fall: the first line gives 20250001 from 2025-01-14, the
        // eighth 20250008 from 2025-01-07. All starts stay inside the pay month, and a list sorted
        // by date would not match the expected order.
        const QString start = QStringLiteral("2025-01-%1").arg(15 - n, 2, 10, QLatin1Char('0'));
        exception(empNo, start, {}, line.flags);
        // A row without any flag is no exception and is not listed.
        if (QLatin1String(line.flags) != QLatin1String("NNN"))
            expected << empNo + u'|' + QString::fromUtf8(line.reason) + u'|' + start + u'|';
    }
    // This period begins before the pay month and ends after it, so the list must take rows that
    // overlap the month, not just those starting in it.
    exec("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES ('2024-12-01', '20230001', '2025-02-28')");
    // Announcement code 11 on 2025-01-10 makes 20230003 appear as on leave, with an empty end
    // date.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                            "VALUES ('20230003', '2025011001', '2025-01-10', '11', '2300')")
                 .arg(QLatin1String(table)));
    // Outside the month.
    exception("20230002", "2024-01-01", "2024-11-30");
    // The lists are compared in order: the exceptions come first, then the QB130MS row, then the
    // leave, although these two employees have lower numbers.
    expected << "20230001|출산|2024-12-01|2025-02-28"
             << "20230003|휴직|2025-01-10|";

    auto *s = open<TfrmQBS030>();
    // Item 0 lists every kind of employee. Item 2 keeps 20230003 alone, the one employee created
    // here with kind 06; the others have 02.
    const struct
    {
        int kind;
        QStringList listed;
    } cases[] = { { 0, expected }, { 2, { "20230003|휴직|2025-01-10|" } } };
    for (const auto &c : cases) {
        // The second pass finds the form still showing the first result and must leave it before a
        // new month and kind can be entered.
        if (s->Mode != 0)
            driver->press(Qt::Key_F8);
        driver->type("medSearchWORK_MONT", "2025-01");
        s->grpSearchEMP_KIND_CODE->setItemIndex(c.kind);
        driver->press(Qt::Key_F3);
        QStringList listed;
        for (s->cdsDef->first(); !s->cdsDef->eof(); s->cdsDef->next())
            listed << s->cdsDef->fieldByName("EMP_NO").asString() + u'|'
                    + s->cdsDef->fieldByName("EXCP_NAME").asString() + u'|'
                    + s->cdsDef->fieldByName("BGN_DATE").asString() + u'|'
                    + s->cdsDef->fieldByName("END_DATE").asString();
        EXPECT_EQ(listed, c.listed) << c.kind << dialogs.texts().join(u' ').toStdString();
    }
    EXPECT_TRUE(s->bbtExcel->isEnabled());
}

TEST_F(ExceptionsTest, AUserOutsideHrCannotOpenTheRegisterNorExportTheList)
{
    exception("20230001", "2025-01-01", {});
    // Takes the HR right from the session before either form is created, since both are checked as
    // they open or search.
    setUser(false);
    // The user's own exception is listed; one in another department is not.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                            "VALUES ('10240001', '2010010101', '2010-01-01', '01', '1100')")
                 .arg(QLatin1String(table)));
    exception("10240001", "2025-01-02", {});
    dialogs.clear();
    // The form is created directly because it is expected to turn the user away. The QPointer
    // becomes null if the form deletes itself while events are processed, and deleting a null
    // pointer does nothing.
    QPointer<TfrmQBI160> form = insa::forms::createForm<TfrmQBI160>();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    delete form.data();

    auto *s = open<TfrmQBS030>();
    dialogs.clear();
    driver->type("medSearchWORK_MONT", "2025-01");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(s->Mode, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    ASSERT_TRUE(s->cdsDef->isActive());
    // Both exceptions fall in the month, but 20230001 belongs to department 2300 and the user to
    // 1100, so a single row is left.
    EXPECT_EQ(s->cdsDef->recordCount(), 1);
    EXPECT_EQ(s->cdsDef->fieldByName("EMP_NO").asString(), "10240001");
    EXPECT_FALSE(s->bbtExcel->isEnabled());
}

} // namespace
