/*
 * Drives the monthly closing screen: a test seeds attendance, overtime or closing rows, searches a
 * month, closes or reopens it from the work or overtime page, and checks the messages, the buttons
 * and the row in QB080MS. SetUp opens the screen after the basic data exists; tests then add their
 * own rows and must search before they click, because a click acts on the searched month. Two
 * tests leave the screen aside and run closing and generation on separate connections, which needs
 * PostgreSQL. The last test replaces the opened screen by one for a user outside HR.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "attendance/closing/QBI080.h"
#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/attendance/DailyAttendance.h"
#include "database/procs/attendance/MonthClosing.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QTabWidget>
#include <future>
#include <gtest/gtest.h>

namespace {

// Pay day 16: month 202402 runs from 2024-01-16 to 2024-02-15.
class QBI080Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // There is no WHERE, so every department row becomes type 2 and is in force from
        // 2020-01-01, the day on which the employees below enter.
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '2', BGN_DATE = '2020-01-01'");
        employee("20240001", "02", "2300");
        employee("20240002", "06", "2300");
        employee("20240003", "03", "2300");
        employee("20240004", "01", "2400"); // an executive
        // Opened last, so the screen starts with the pay day, departments and employees already in
        // place.
        f = open<TfrmQBI080>();
    }

    // Writes the master row and the same order of 2020-01-01 into both QA140MS and QA140HS, so the
    // department agrees in whichever of the three tables a query reads it.
    void employee(const char *empNo, const char *kind, const char *dept)
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                            "VALUES ('%1', '사원', '%2', '%3', '2020-01-01')")
                 .arg(QLatin1String(empNo), QLatin1String(kind), QLatin1String(dept)));
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                                "VALUES ('%2', '2020010101', '2020-01-01', '01', '%3')")
                     .arg(QLatin1String(table), QLatin1String(empNo), QLatin1String(dept)));
    }
    // The approved argument goes into the statement as raw SQL and must bring its own quotes:
    // "'N'" stores N, "''" an empty string and "NULL" a real null. Left out, the day counts as
    // approved.
    void day(const char *date, const char *empNo, const char *kind, const char *approved = "'Y'")
    {
        exec(QStringLiteral(
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('%1', '%2', '%3', %4)")
                 .arg(QLatin1String(date), QLatin1String(empNo), QLatin1String(kind), QLatin1String(approved)));
    }
    void search(const QString &month, int kind = 0, QWidget *page = nullptr)
    {
        // A finished search leaves Mode at 1. F8 takes the screen out of that state first, so that
        // a test can search several times in a row.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        // The page is chosen before F3, and a null page means the attendance page.
        f->pgcClose->setCurrentWidget(page ? page : f->tshWork);
        driver->type("medSearchCLOS_MONT", month);
        // This is the position in the radio group, not an employee kind code; 0 takes in all
        // kinds.
        f->grpSearchEMP_KIND_CODE->setItemIndex(kind);
        driver->press(Qt::Key_F3);
    }
    // Closes (or reopens) the page's flag of the searched month, answering the question with Yes.
    void click(QWidget *page, bool close = true)
    {
        // The current page decides which flag the handler changes, so it is set first. The
        // handlers are called directly and not through the buttons, so they run even when a button
        // is disabled; that is how the tests make a stale click.
        f->pgcClose->setCurrentWidget(page);
        // Earlier texts are dropped and the answer is queued before the handler runs, so texts()
        // afterwards holds this click's dialogs alone.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        if (close)
            f->bbtCloseCompleteClick();
        else
            f->bbtCloseCancelClick();
    }
    // One string for each month, oldest first, with the columns joined by a bar: "202402|1|0|0" is
    // a month whose attendance is closed while overtime and pay are open.
    QStringList closing() { return rows("SELECT CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS FROM QB080MS ORDER BY 1"); }

    TfrmQBI080 *f = nullptr;
};

TEST_F(QBI080Test, AMonthClosesAfterItsPreviousMonthUnlessNoEarlierAttendanceExists)
{
    day("2024-01-20", "20240001", "01"); // 202402, the first month with attendance
    day("2024-02-20", "20240001", "01"); // 202403
    day("2024-03-20", "20240001", "01"); // 202404
    // With pay day 16, 2024-06-20 falls into the period 2024-06-16 to 2024-07-15, which is month
    // 202407. Month 202406 ends on 2024-06-15 and has no row.
    day("2024-06-20", "20240001", "01"); // 202407: its previous month holds nothing, earlier ones do
    // The month that closes stands last, because the checks after the loop read the buttons and
    // marks it leaves on the screen.
    const struct
    {
        const char *month;
        const char *refusal;
    } cases[] = {
        { "2024-04", "[2024-03] 전월 월근태가 마감되지 않았습니다.\r(전월 월근태를 먼저 마감하시기 바랍니다)" },
        { "2024-07", "[2024-07] 당월 월근태 마감을 할수 없습니다." },
        { "2024-02", nullptr },
    };
    for (const auto &c : cases) {
        search(QString::fromLatin1(c.month));
        // The button is enabled even for the months that are refused: the rule on the previous
        // month is applied at the click and not by the search.
        EXPECT_TRUE(f->bbtCloseComplete->isEnabled()) << c.month;
        click(f->tshWork);
        // A refusal is the only dialog and comes before any question, so the whole list is
        // compared. On success the question comes first, so only the last text counts.
        if (c.refusal) {
            EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.refusal) });
            EXPECT_EQ(dialogs.shown().value(0).caption, "근태마감불가");
        } else {
            EXPECT_EQ(dialogs.texts().last(), "[2024-02] 월근태 마감이 완료 되었습니다.");
        }
    }
    // One row in the table also shows that the two refused months wrote nothing.
    EXPECT_EQ(closing(), QStringList { "202402|1|0|0" });
    EXPECT_EQ(f->edtWORK_CLOS_OX->text(), "Ｏ");
    EXPECT_FALSE(f->bbtCloseComplete->isEnabled());
    EXPECT_TRUE(f->bbtCloseCancel->isEnabled());
    // The overtime of the month closes without any overtime rows and changes its own flag only.
    click(f->tshOT);
    EXPECT_EQ(dialogs.texts().last(), "[2024-02] 월OT 마감이 완료 되었습니다.");
    EXPECT_EQ(closing(), QStringList { "202402|1|1|0" });
    // Closing again through a stale button.
    click(f->tshOT);
    // The single text shows that the handler looks at the flag again and stops before it asks.
    EXPECT_EQ(dialogs.texts(), QStringList { "[2024-02] 이미 월OT 마감이 완료 되었습니다." });
}

TEST_F(QBI080Test, OnlyADayNotApprovedByHrBlocksTheAttendanceClosing)
{
    // A null pointer means that no attendance row is written at all, whereas the text "NULL"
    // writes a row whose approval is null. Of the stored values only N blocks; null and empty
    // count as nothing left to approve.
    const struct
    {
        const char *approved;
        const char *message;
    } cases[] = {
        { nullptr, "[2024-02] 근태 자료가 존재하지 않습니다." },
        { "'N'", "[2024-02] 미결재 근태 자료가 존재합니다." },
        { "NULL", "[2024-02] 월근태 마감이 완료 되었습니다." },
        { "''", "[2024-02] 월근태 마감이 완료 되었습니다." },
    };
    for (const auto &c : cases) {
        // Both tables are emptied, since the "NULL" case closes 202402 and the next case would
        // otherwise be told that the month is already closed.
        exec("DELETE FROM QB040MS");
        exec("DELETE FROM QB080MS");
        if (c.approved)
            day("2024-02-01", "20240001", "01", c.approved);
        search("2024-02");
        click(f->tshWork);
        EXPECT_EQ(dialogs.texts().last(), QString::fromUtf8(c.message)) << c.approved;
    }
}

TEST_F(QBI080Test, AClosedPayMonthOrAnOpenPayPeriodDisablesBothButtonsAndAStaleClickIsRefused)
{
    day("2024-02-01", "20240001", "01");
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202402', '1', '1', '1')");
    // The first two rows meet the pay flag seeded above, once for closing and once for reopening.
    // The third is a month whose period ends on 2099-02-15, the day before pay day 16, and so
    // still lies ahead.
    const struct
    {
        const char *month;
        bool cancel;
        QString message;
    } cases[] = {
        { "2024-02", false, "[2024-02] 급여 마감이 완료되었으므로, 월근태 마감 할수 없습니다." },
        { "2024-02", true, "[2024-02] 급여 마감이 완료되었으므로, 월근태 마감취소 할수 없습니다." },
        { "2099-02", false, QStringLiteral("[%1] 급여종료일(2099-02-15) 전에는 월근태 마감 할수 없습니다.") },
    };
    for (const auto &c : cases) {
        search(QString::fromLatin1(c.month));
        EXPECT_EQ(f->Mode, 1);
        EXPECT_FALSE(f->bbtCloseComplete->isEnabled()) << c.month;
        EXPECT_FALSE(f->bbtCloseCancel->isEnabled()) << c.month;
        // The table says whether to cancel, while click() asks whether to close, hence the
        // negation.
        click(f->tshWork, !c.cancel);
        // replace() changes the string in place, so it works on a copy of the constant case. Only
        // the third message has a %1, which takes the screen's own today; the others pass
        // unchanged.
        EXPECT_EQ(dialogs.texts(), QStringList { QString(c.message).replace("%1", f->WorkVar.Today) });
        EXPECT_EQ(dialogs.shown().value(0).caption, c.cancel ? "월근태 마감취소불가" : "월근태 마감불가");
    }
    // Neither refusal touched the seeded flags, and no row for 209902 appeared.
    EXPECT_EQ(closing(), QStringList { "202402|1|1|1" });
}

TEST_F(QBI080Test, ReopeningIsRefusedWhileTheNextMonthsSameFlagIsClosed)
{
    day("2024-02-01", "20240001", "01");
    // Month 202403 has its attendance closed and its overtime open, so the same click on 202402 is
    // refused on one page and accepted on the other.
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202402', '1', '1', '0'), "
         "('202403', '1', '0', '0')");
    search("2024-02");
    click(f->tshWork, false);
    EXPECT_EQ(dialogs.texts(),
        QStringList { "[2024-03] 다음월의 월근태가 마감되었으므로, 당월 월근태 마감취소를 할수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "근태마감취소불가");
    click(f->tshOT, false);
    EXPECT_EQ(dialogs.texts().last(), "[2024-02] 월OT 마감취소가 완료 되었습니다.");
    EXPECT_EQ(closing(), (QStringList { "202402|1|0|0", "202403|1|0|0" }));
    EXPECT_EQ(f->edtOT_CLOS_OX->text(), "Ｘ");
    // The overtime page is still current and its flag is now 0, so closing is offered again.
    EXPECT_TRUE(f->bbtCloseComplete->isEnabled());
}

TEST_F(QBI080Test, TheListsCountTheChosenKindsAndEndWithTheirTotalsInGrey)
{
    // All these days lie between 2024-01-16 and 2024-02-15 and therefore count for 202402.
    day("2024-01-20", "20240001", "01");
    day("2024-01-21", "20240001", "32");
    day("2024-01-20", "20240002", "32");
    day("2024-01-20", "20240003", "01");
    day("2024-01-20", "20240004", "01"); // the executive: counted for the company only
    day("2024-01-22", "20240003", "35"); // inside a work exception
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) "
         "VALUES ('20240003', '2024-01-22', '2024-01-31', 'Y')");
    // The nulls are deliberate: a missing kind of overtime must add nothing and must not turn the
    // sum into null.
    exec("INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_S_OT, DAY_N_OT) VALUES "
         "('2024-01-20', '20240003', 2.5, NULL, 1), ('2024-01-21', '20240003', 1, 4, NULL), "
         "('2024-01-20', '20240002', 3, 0, 0)"); // 06 without an eligible position
    // Reads the chosen fields of every row and moves the cursor to the end on the way. Numbers go
    // through QString::number, so 3 and 7.5 look the same whatever column type the database
    // reports.
    auto list = [](insa::data::DataSet *ds, const QStringList &fields) {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList cols;
            for (const QString &field : fields) {
                const insa::data::Field &v = ds->fieldByName(field);
                cols << (v.isNumeric() ? QString::number(v.asFloat()) : v.asString());
            }
            out << cols.join(u'|');
        }
        return out;
    };
    const QStringList work { "R_NAME", "EMP_CNT", "WORK_KIND_01", "WORK_KIND_32", "WORK_KIND_35" };
    // For all kinds, 식음팀 has 3 people, two days of 01 and two of 32; the 35 inside the work
    // exception is left out. Kind 2 leaves only 20240002 with its one 32. The line 대상인원 ignores
    // both the choice and the exclusions: its three 01 include the executive, and its 35 is the
    // day inside the exception.
    const struct
    {
        int kind;
        QStringList rows;
    } cases[] = {
        { 0, { "인사팀|0|0|0|0", "객실팀|0|0|0|0", "식음팀|3|2|2|0", "합계|3|2|2|0", "대상인원|0|3|2|1" } },
        { 2, { "인사팀|0|0|0|0", "객실팀|0|0|0|0", "식음팀|1|0|1|0", "합계|1|0|1|0", "대상인원|0|3|2|1" } },
    };
    for (const auto &c : cases) {
        search("2024-02", c.kind);
        EXPECT_EQ(list(f->cdsWork, work), c.rows) << c.kind;
        // Three departments, the total and the line 대상인원.
        EXPECT_EQ(f->RecordCount, 5);
    }
    // Row 4 is the line 대상인원 and row 3 the total above it; the grey belongs to row 4 and not to
    // row 3.
    const QModelIndex last = f->rgrWork->model()->index(4, 0);
    f->rgrWork->scrollTo(last);
    EXPECT_EQ(f->rgrWork->model()->data(last, Qt::BackgroundRole).value<QColor>(), QColor(210, 210, 210));
    EXPECT_NE(f->rgrWork->model()->data(f->rgrWork->model()->index(3, 0), Qt::BackgroundRole).value<QColor>(),
        QColor(210, 210, 210));

    search("2024-02", 0, f->tshOT);
    // Only 20240003 counts. The total 7.5 is DAY_E_OT 2.5 + 1 plus DAY_S_OT 4, with the null taken
    // as zero; the 3 hours of 20240002 are missing from it.
    EXPECT_EQ(list(f->cdsOT, { "R_NAME", "EMP_CNT", "DAY_E_OT_TOT", "DAY_N_OT_TOT" }),
        (QStringList { "인사팀|0|0|0", "객실팀|0|0|0", "식음팀|1|7.5|1", "합계|1|7.5|1" }));
    // This list ends with the total and has no line 대상인원, so it is one row shorter.
    EXPECT_EQ(f->RecordCount, 4);
    // The closing covers every employee whichever kind the lists show.
    search("2024-02", 2);
    click(f->tshWork);
    EXPECT_EQ(closing(), QStringList { "202402|1|0|0" });
}

TEST_F(QBI080Test, TwoUsersClosingTheSameNewMonthLeaveOneRow)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    auto other = insa::test::openSecondConnection(db());
    // Both transactions are open before the month has a row. The second write comes after the
    // first commit and has to update the row it now meets, where a plain insert would fail or
    // leave a second one.
    db().startTransaction();
    other->startTransaction();
    insa::attendance::writeClosingFlag(db(), "202402", insa::attendance::ClosingFlag::Work, true, { "20240001", "" });
    db().commit();
    insa::attendance::writeClosingFlag(*other, "202402", insa::attendance::ClosingFlag::Work, true, { "20240002", "" });
    other->commit();
    EXPECT_EQ(closing(), QStringList { "202402|1|0|0" });
}

// Generation and closing of the same month on two workstations, in either order and with one
// waiting for the other's open transaction: a closed month never holds rows HR has not approved.
TEST_F(QBI080Test, ClosingAndGenerationOfAMonthNeverCross)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    using namespace insa::procs::attendance;
    // Gives the number of rows written or, when the procedure raises an error, its code as text,
    // so that both outcomes fit into one column of the table.
    auto generate = [](insa::db::Connection &c) {
        try {
            return QString::number(runDailyAttendance(c, { "202402", "2024-02-01", "", "", "X", "X", "20240001", "" }));
        } catch (const insa::db::DbError &e) {
            return QString("ORA-%1").arg(e.nativeCode());
        }
    };
    // Takes the path of the button without the screen. applyClosing returns a verdict only when it
    // refuses, so an empty one means closed.
    auto close = [](insa::db::Connection &c) {
        TQWorkVar var;
        LoadWorkVar(c, var, QString());
        LoadWorkVar(c, var, "202402");
        const auto verdict
            = insa::attendance::applyClosing(c, var, insa::attendance::ClosingFlag::Work, true, { "20240001", "" });
        return verdict ? verdict->text : QString("closed");
    };
    const QString unapproved = "[2024-02] 미결재 근태 자료가 존재합니다.";
    const QString closedMonth = QString("ORA-%1").arg(kClosedMonth);
    // The state joins the attendance flag with the number of rows on 2024-02-01: "0|4" is an open
    // month with four generated rows, "1|0" a closed month with none. A result of "1|4" would be
    // the crossing this test rules out.
    const struct
    {
        const char *what;
        bool generationFirst;
        bool interleaved;
        QString generation, closing, state;
    } cases[] = {
        { "generation, then closing", true, false, "4", unapproved, "0|4" },
        { "closing, then generation", false, false, closedMonth, "closed", "1|0" },
        { "closing waits for the open generation", true, true, "4", unapproved, "0|4" },
        { "generation waits for the open closing", false, true, closedMonth, "closed", "1|0" },
    };
    for (const auto &c : cases) {
        exec("DELETE FROM QB040MS");
        exec("DELETE FROM QB080MS");
        exec("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '20240001'");
        // These approved days give the closing something to close; without them it would be
        // refused for lack of attendance, whatever the generation does.
        for (const char *emp : { "20240001", "20240002", "20240003" })
            day("2024-01-20", emp, "01");
        auto other = insa::test::openSecondConnection(db());
        // A third connection watches for the lock, because one of the other two holds it and the
        // other is blocked.
        auto observer = insa::test::openSecondConnection(db());
        // In either order db() generates and the other connection closes; only who goes first
        // changes.
        insa::db::Connection &first = c.generationFirst ? db() : *other;
        insa::db::Connection &second = c.generationFirst ? *other : db();
        auto firstStep = [&] { return c.generationFirst ? generate(first) : close(first); };
        // The second transaction begins and ends inside this step, so in the interleaved cases all
        // of it runs on the other thread.
        auto secondStep = [&] {
            second.startTransaction();
            const QString out = c.generationFirst ? close(second) : generate(second);
            second.commit();
            return out;
        };
        first.startTransaction();
        const QString firstOutcome = firstStep();
        QString secondOutcome;
        if (c.interleaved) {
            // The second step blocks until the first commits, so it needs a thread of its own.
            // Without std::launch::async it could be deferred to get() and would never overlap.
            auto waiting = std::async(std::launch::async, secondStep);
            // Committing before the second is really waiting would turn this into a sequential
            // case and prove nothing.
            EXPECT_TRUE(insa::test::waitForLockWaiter(*observer)) << c.what << ": the second waits for the first";
            // The commit has to come before get(); the other way round, both sides would wait for
            // each other.
            first.commit();
            secondOutcome = waiting.get();
        } else {
            first.commit();
            secondOutcome = secondStep();
        }
        // Outcomes were collected by order and are compared by role, so they are swapped back
        // here.
        EXPECT_EQ(c.generationFirst ? firstOutcome : secondOutcome, c.generation) << c.what;
        EXPECT_EQ(c.generationFirst ? secondOutcome : firstOutcome, c.closing) << c.what;
        // MAX without GROUP BY gives a row even when QB080MS is empty, and COALESCE turns its null
        // into '0'.
        EXPECT_EQ(rows("SELECT COALESCE(MAX(WORK_CLOS), '0') || '|' || (SELECT COUNT(*) FROM QB040MS "
                       "WHERE WORK_DATE = '2024-02-01') FROM QB080MS WHERE CLOS_MONT = '202402'"),
            QStringList { c.state })
            << c.what;
    }
}

TEST_F(QBI080Test, AUserOutsideHrIsRefusedAndTheScreenCloses)
{
    // The screen that SetUp opened for an HR user has to go before the user changes, as the check
    // belongs to opening a new one.
    delete m_form.data();
    setUser(false);
    dialogs.clear();
    // The pointer turns null if the form is destroyed while events are processed, and deleting
    // null does nothing, so the last line holds in both cases.
    QPointer<TfrmQBI080> form = insa::forms::createForm<TfrmQBI080>();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    delete form.data();
}

} // namespace
