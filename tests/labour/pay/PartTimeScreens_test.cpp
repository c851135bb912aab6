/*
 * Drives the part-time pay screens through scripted keys and clicks on a database of example
 * staff, then compares dialog texts, list contents and stored rows. F3 searches, F4 starts a new
 * record, F5 edits, F2 saves, F8 leaves the entry and F9 deletes. PartTimeScreensTest prepares the
 * data; PartTimeStaffTest adds typing helpers for new people; PartTimeReportsTest first settles
 * July 2025 through the screen and keeps its figures, against which the report rows are checked.
 * Dialog answers have to be scripted before the key or click that raises the question.
 */
#include "database/procs/Procedures.h"
#include "database/procs/labour/pay/PartTimeStaff.h"
#include "labour/pay/LabourPayReports.h"
#include "labour/pay/PartTimeReports.h"
#include "labour/pay/QKI010.h"
#include "labour/pay/QKI020.h"
#include "labour/pay/QKI030.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/labour/pay/PartTimeFixture.h"
#include "tests/support/LabourScreenFixture.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QRadioButton>
#include <QSet>
#include <functional>
#include <mutex>
#include <thread>

using namespace insa;

namespace {

// Valid resident numbers born 1990-01-01, by the sex digit after the dash.
QString residentNo(int sexDigit)
{
    // The array is indexed by sexDigit - 1, so the argument must be 1 to 4. The final check digit
    // depends on the sex digit, which is why whole numbers are listed: for digit 1 the weighted
    // sum is 106, 106 mod 11 is 7, and 11 - 7 gives the closing 4; for digit 2 the sum is 114 and
    // the closing digit 7.
    static const char *const numbers[] = { "9001011123464", "9001012123467", "9001013123460", "9001014123462" };
    return QLatin1String(numbers[sexDigit - 1]);
}

// Common base of the tests here. It holds no state of its own: the helpers read the database or
// the open screen afresh at each call.
class PartTimeScreensTest : public test::LabourScreenFixture
{
protected:
    // The base set-up has to come first, because the examples are written to its db(). The tests
    // count on what the examples hold: two part-timers, 18250001 with a period in June 2025 and
    // 18250002 with one from 2025-07-01 to 2025-07-03.
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        registerProgramProcedures();
        test::partTimeExamples(db());
    }

    // Returns one string per result row, its columns joined by a bar, so a whole result can be
    // compared in one expectation. A query without rows gives an empty list, while a COUNT(*) of
    // nothing gives one row, "0".
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }

    // Reads a column as the user sees it, so amounts carry thousands separators ("701,905") and
    // unset values are "". A closed dataset and an open one without records both give an empty
    // list; tests that care about the difference check isActive() as well. The field must exist,
    // since the lookup result is used at once.
    QStringList listed(data::DataSet *ds, const char *field)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->displayTextAt(i, ds->findField(QLatin1String(field))->index());
        return out;
    }

    // Moving the focus to another control lets the one just typed into be left, as a user would
    // leave it. Tests rely on this: the sex preset is read straight after medResiNo loses the
    // focus. The next control must therefore differ from the one typed into.
    void enter(const QString &name, const QString &text, const QString &next)
    {
        driver->type(name, text);
        driver->focus(next);
    }

    // The settlement screen on 2025-07 and its pay date.
    TfrmQKI030 *openSettlement()
    {
        // Fills the two fields without searching. Callers press F3 when they need the list first;
        // the buttons also work without it, as the state table below does.
        auto *f = open<TfrmQKI030>();
        f->medSearch_YM->setText(QStringLiteral("2025-07"));
        f->medOptPAYDATE->setText(QStringLiteral("2025-07-10"));
        return f;
    }
};

// ---- The settlement screen

TEST_F(PartTimeScreensTest, SettlementListShowsUnsettledPeriodsWithTheirHours)
{
    auto *f = openSettlement();
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_EQ(listed(f->cdsDef, "PART_NO"), QStringList({ "18250001", "18250002" }));
    EXPECT_EQ(listed(f->cdsDef, "PART_AFF_DEPT_NAME"), QStringList({ "객실운영팀", "리프트팀" }));
    EXPECT_EQ(listed(f->cdsDef, "TOT_WORK_TIME"), QStringList({ "60.0", "24.0" }));
    EXPECT_EQ(listed(f->cdsDef, "TOT_OT_TIME"), QStringList({ "2.0", "6.0" }));
    // Before the run the rows carry hours but no period start and no pay. The same rows are read
    // again after the settlement, without another F3, and then show both.
    EXPECT_EQ(listed(f->cdsDef, "WORK_FROM_DATE"), QStringList({ "", "" }));
    EXPECT_EQ(listed(f->cdsDef, "TOT_PAY"), QStringList({ "", "" }));

    // Scripted ahead of the click, because the question is raised and answered inside it. A
    // question without a scripted answer counts as No.
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCalcPay"));
    EXPECT_EQ(dialogs.texts(), QStringList({ "해당월의 정산을 하시겠습니까?", "정산이 완료되었습니다." }));
    EXPECT_EQ(listed(f->cdsDef, "TOT_REAL_PAY"), QStringList({ "701,905", "813,870" }));
    EXPECT_EQ(listed(f->cdsDef, "WORK_FROM_DATE"), QStringList({ "2025-06-01", "2025-07-01" }));
    // The window is fixed when the screen opens, whatever month is settled.
    const QDate today = QDate::currentDate();
    // The three values are joined into one column, so DISTINCT yields a single row just when both
    // settled rows share window and user. Run on 20 August 2025, for example, the window would be
    // 2025-08-01 to 2025-08-20 although July is what gets settled.
    EXPECT_EQ(rows("SELECT DISTINCT PAY_FROM_DATE || ' ' || PAY_TO_DATE || ' ' || U_EMP_NO FROM QK030MS"),
        QStringList({ QDate(today.year(), today.month(), 1).toString(Qt::ISODate) + u' ' + today.toString(Qt::ISODate)
            + QStringLiteral(" 10240001") }));
}

// The list is searched again before the success of a settlement or its cancel is shown.
TEST_F(PartTimeScreensTest, TheListShowsTheRunBehindItsSuccess)
{
    auto *f = openSettlement();
    driver->press(Qt::Key_F3);
    // Filled from within the dialog callback, while the success message is up. Reading the list
    // after the click returns would prove nothing about the order, since a search made after the
    // message would look the same by then. The Information filter skips the question that comes
    // first.
    QStringList behind;
    dialogs.whenShown([&](const test::ScriptedDialogs::Shown &s) {
        if (s.icon == QMessageBox::Information)
            behind = listed(f->cdsDef, "TOT_REAL_PAY");
    });
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCalcPay"));
    EXPECT_EQ(behind, QStringList({ "701,905", "813,870" }));
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCanclePay"));
    EXPECT_EQ(behind, QStringList({ "", "" }));
    // Cancelling takes the amounts away, not the rows: both part-timers are listed again as
    // unsettled.
    EXPECT_EQ(f->RecordCount, 2);
    // The callback holds references to the local variables behind and f, so it is taken out before
    // they go out of scope.
    dialogs.whenShown({});
}

// Crosses four buttons with three states of the month, twelve cases in all. Closing is refused for
// a month without settlement rows, whereas cancelling and reopening such a month report success
// and change nothing. A closed month can be reopened but not settled again or cancelled.
TEST_F(PartTimeScreensTest, SettleCancelCloseAndReopenInEveryState)
{
    // The trace message prints the state as a number: 0 for Absent, 1 for Settled, 2 for Closed.
    enum State { Absent, Settled, Closed };
    const QString no = QStringLiteral("[2025-07] 의 급여 지급 자료가 존재하지 않습니다.");
    const struct
    {
        State state;
        const char *button;
        QStringList texts;
        int rowsAfter;
        // The distinct CLOSE_YN values joined by commas: "" when no row is left, "N" or "Y" when
        // the rows agree. A run that closed one row and not the other would give two values and
        // fail.
        const char *closedAfter;
    } cases[] = {
        { Absent, "bbtCalcPay", { "해당월의 정산을 하시겠습니까?", "정산이 완료되었습니다." }, 2, "N" },
        { Settled, "bbtCalcPay", { "자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다." }, 2,
            "N" },
        { Closed, "bbtCalcPay", { "자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다." }, 2,
            "Y" },
        { Absent, "bbtCanclePay", { "선택된 자료의 정산을 취소하시겠습니까?", "정산이 취소되었습니다." }, 0, "" },
        { Settled, "bbtCanclePay", { "선택된 자료의 정산을 취소하시겠습니까?", "정산이 취소되었습니다." }, 0, "" },
        { Closed, "bbtCanclePay", { "당월의 급여가 마감되었습니다.\r당월 정산 취소를 할수 없습니다." }, 2, "Y" },
        { Absent, "bbtCloseComplete", { no }, 0, "" },
        { Settled, "bbtCloseComplete",
            { "마감년월 : 2025-07\r\r마감 하시겠습니까?", "[2025-07] 의 급여 마감이 완료 되었습니다." }, 2, "Y" },
        { Closed, "bbtCloseComplete", { "[2025-07] 의 급여가 이미 마감되었습니다." }, 2, "Y" },
        { Absent, "bbtCloseCancel",
            { "마감년월 : 2025-07\r\r급여 마감취소 하시겠습니까?", "[2025-07] 의 급여 마감취소가 완료 되었습니다." }, 0,
            "" },
        { Settled, "bbtCloseCancel",
            { "마감년월 : 2025-07\r\r급여 마감취소 하시겠습니까?", "[2025-07] 의 급여 마감취소가 완료 되었습니다." }, 2,
            "N" },
        { Closed, "bbtCloseCancel",
            { "마감년월 : 2025-07\r\r급여 마감취소 하시겠습니까?", "[2025-07] 의 급여 마감취소가 완료 되었습니다." }, 2,
            "N" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in state " + std::to_string(c.state));
        // Puts the month back to Absent, from which the wanted state is built up again; without it
        // the rows of the previous case would decide the outcome.
        run("DELETE FROM QK030MS");
        auto *f = openSettlement();
        // Settled is reached through the real button, so its rows are those a user would have.
        // Closed is then set by SQL, which keeps these cases independent of the close button that
        // the table also tests.
        if (c.state != Absent) {
            dialogs.answer(QMessageBox::Yes);
            driver->click(QStringLiteral("bbtCalcPay"));
        }
        if (c.state == Closed)
            run("UPDATE QK030MS SET CLOSE_YN = 'Y'");
        // Drops the dialogs of the preparation, so that texts() holds just what the button under
        // test raised.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->click(QLatin1String(c.button));
        EXPECT_EQ(dialogs.texts(), c.texts);
        // Questions ask, successes inform, refusals warn.
        for (const auto &s : dialogs.shown()) {
            // The expected icon is worked out from the text, in this order: a closing question
            // mark, then the success endings, then refusal as the rest. "마감이 완료 되었습니다." matches
            // the general ending; "정산이 완료되었습니다." has no space before 되었습니다 and needs its own
            // comparison. "이미 마감되었습니다." matches neither and must be Critical.
            const QMessageBox::Icon icon = s.text.endsWith(u'?') ? QMessageBox::Question
                : s.text.endsWith(QStringLiteral("완료 되었습니다.")) || s.text == "정산이 완료되었습니다."
                    || s.text == "정산이 취소되었습니다."
                ? QMessageBox::Information
                : QMessageBox::Critical;
            EXPECT_EQ(s.icon, icon) << s.text.toStdString();
        }
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QK030MS"), QStringList { QString::number(c.rowsAfter) });
        EXPECT_EQ(rows("SELECT DISTINCT CLOSE_YN FROM QK030MS").join(u','), QLatin1String(c.closedAfter));
        // Wrapping the literal in std::string compares the characters; two const char pointers
        // would be compared by address.
        if (c.button == std::string("bbtCloseComplete") && c.state == Settled) {
            EXPECT_TRUE(f->bbtCloseCancel->isEnabled() && !f->bbtCloseComplete->isEnabled());
        }
        // The preparing settlement searched the list and left it open, so finding it closed here
        // is the effect of the refusal.
        if (c.button == std::string("bbtCalcPay") && c.state != Absent) {
            EXPECT_FALSE(f->cdsDef->isActive()) << "a refused settlement empties the list";
        }
    }
}

TEST_F(PartTimeScreensTest, SettlementRefusesAMonthThatIsNoDate)
{
    // The month is checked before the question is asked, so one dialog appears and no answer is
    // scripted. Month 13 has the right shape but is no date; nothing is written.
    auto *f = openSettlement();
    f->medSearch_YM->setText(QStringLiteral("2025-13"));
    driver->click(QStringLiteral("bbtCalcPay"));
    EXPECT_EQ(dialogs.texts(), QStringList { "조회년월을 제대로 입력하세요." });
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK030MS"), QStringList { "0" });
}

// ---- The reports

TEST_F(PartTimeScreensTest, ReportsPassTheirDefinitionsAndParameterStrings)
{
    const struct
    {
        // Opens the screen of the row and hands it back as the common base class. The set function
        // casts it down again, so the class named in open and the one in set have to be changed
        // together.
        std::function<TfrmPartTimeReport *()> open;
        std::function<void(TfrmPartTimeReport *)> set;
        // The order of the values belongs to the definition: the results report takes month, start
        // and end, the bank list start, end and month. The month is typed as 2025-07 and passed as
        // 202507. The 2025-07-15 of part_pay_rpt2.mrd is not entered by the test; the screen
        // supplies it.
        const char *definition, *parameters;
        bool viewOptions;
    } cases[] = {
        { [this] { return open<TfrmQKS040>(); }, {}, "part_pay_rpt1_nopaydate.mrd",
            "/rp [202507][2025-07-01][2025-07-10]", true },
        { [this] { return open<TfrmQKS040>(); },
            [](TfrmPartTimeReport *f) { static_cast<TfrmQKS040 *>(f)->CheckBox1->setChecked(true); },
            "part_pay_rpt1.mrd", "/rp [202507][2025-07-01][2025-07-10]", true },
        { [this] { return open<TfrmQKS050>(); }, {}, "part_pay_rpt2.mrd", "/rp [202507][2025-07-15]", false },
        { [this] { return open<TfrmQKS060>(); },
            [](TfrmPartTimeReport *f) { static_cast<TfrmQKS060 *>(f)->medSearchYCAL_YEAR->setText("2025"); },
            "part_pay_rpt3.mrd", "/rp [2025]", false },
        { [this] { return open<TfrmQKS070>(); }, {}, "part_pay_rpt4_가로2.mrd", "/rp [2025-07-01][2025-07-10][]",
            true },
        { [this] { return open<TfrmQKS070>(); },
            [](TfrmPartTimeReport *f) { static_cast<TfrmQKS070 *>(f)->rbtPrintB4->setChecked(true); },
            "part_pay_rpt4_가로B.mrd", "/rp [2025-07-01][2025-07-10][]", true },
        { [this] { return open<TfrmQKS080>(); }, {}, "part_pay_rpt_bank.mrd", "/rp [2025-07-01][2025-07-10][202507]",
            true },
        // A blank date passes its blank mask text.
        { [this] { return open<TfrmQKS080>(); }, [](TfrmPartTimeReport *f) { f->medOptBgnDate->clear(); },
            "part_pay_rpt_bank.mrd", "/rp [    -  -  ][2025-07-10][202507]", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        TfrmPartTimeReport *f = c.open();
        // The report server's address and parameters as the screen hands them over (the built-in
        // reports are made from the same string).
        f->Server.builtIn = false;
        // Not all report screens have a month or a date range; those without them leave the
        // pointers null.
        if (f->medSearch_YM)
            f->medSearch_YM->setText(QStringLiteral("2025-07"));
        if (f->medOptBgnDate) {
            f->medOptBgnDate->setText(QStringLiteral("2025-07-01"));
            f->medOptEndDate->setText(QStringLiteral("2025-07-10"));
        }
        // Runs after the common fields are filled, so a case can override them: the blank-date
        // case clears a start date that was just set to 2025-07-01. An empty function means the
        // screen is left as it is.
        if (c.set)
            c.set(f);
        driver->press(Qt::Key_F3);
        const QStringList ops = f->Rdviewer401->operations();
        ASSERT_FALSE(ops.isEmpty());
        EXPECT_EQ(f->Rdviewer401->parameters(), QString::fromUtf8(c.parameters));
        EXPECT_TRUE(f->Rdviewer401->address().endsWith(QStringLiteral("/인사급여/") + QString::fromUtf8(c.definition)))
            << f->Rdviewer401->address().toStdString();
        // On a string list startsWith compares the whole first entry, so this asks whether the
        // first operation is exactly 77(13). The second is looked at only for screens with view
        // options, since a shorter list is valid for the others.
        EXPECT_EQ(ops.startsWith(QStringLiteral("77(13)")), c.viewOptions);
        if (c.viewOptions) {
            EXPECT_EQ(ops.at(1), QStringLiteral("77(14)"));
        }
    }
}

// ---- The part-timers

class PartTimeStaffTest : public PartTimeScreensTest
{
protected:
    // Two-digit year of today, the part of a number that follows the leading 18, as in 18250001.
    // New numbers are drawn for the current year, so expectations are built from it rather than
    // written out.
    QString yy() const { return QDate::currentDate().toString(QStringLiteral("yy")); }

    // Opens a new staff screen at each call and searches, so a record that an earlier case left in
    // entry does not carry over.
    TfrmQKI010 *searched()
    {
        auto *f = open<TfrmQKI010>();
        driver->press(Qt::Key_F3);
        return f;
    }

    // Types a new person and presses save, without looking at the result; the caller reads the
    // dialogs and the table. An empty resident number or zip is not typed at all, which leaves the
    // field as F4 presents it.
    void addPerson(const QString &name, const QString &resi, const QString &zip = {})
    {
        driver->press(Qt::Key_F4);
        enter(QStringLiteral("dbePART_K_NAME"), name, QStringLiteral("dbePART_AREA"));
        if (!resi.isEmpty())
            enter(QStringLiteral("medResiNo"), resi, QStringLiteral("dbePART_AREA"));
        if (!zip.isEmpty())
            enter(QStringLiteral("dbePART_ZIP"), zip, QStringLiteral("dbePART_AREA"));
        driver->press(Qt::Key_F2);
    }
};

// A new number is the highest of this year below 8000, plus one. Last year's 0042 does not count,
// so the first case starts at 0001; 0041 beside 8003 gives 0042, as 8003 lies outside the range;
// 7999 leaves no number to give.
TEST_F(PartTimeStaffTest, NewNumbersCountPerYearBelow8000AndStopAt7999)
{
    const QString y = yy();
    const QString last = QDate::currentDate().addYears(-1).toString(QStringLiteral("yy"));
    const struct
    {
        QStringList existing;
        QString expected;
    } cases[] = {
        { { "18" + last + "0042" }, "18" + y + "0001" },
        { { "18" + y + "0041", "18" + y + "8003" }, "18" + y + "0042" },
        { { "18" + y + "7999" }, QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Days and periods are removed before the people they belong to. Afterwards the numbers in
        // existing are the sole ones the next draw can find.
        run("DELETE FROM QK021DT");
        run("DELETE FROM QK020MS");
        run("DELETE FROM QK010MS");
        run("DELETE FROM ZX950MS");
        for (const QString &no : c.existing)
            run("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES (:pNO, '기존')", { { "pNO", no } });
        auto *f = searched();
        dialogs.clear();
        addPerson(QStringLiteral("신규"), residentNo(1));
        const QStringList saved = rows("SELECT PART_NO FROM QK010MS WHERE PART_K_NAME = '신규'");
        // With the range used up, the save writes no row and names the whole range in its message.
        // An empty expected value marks this case.
        if (c.expected.isEmpty()) {
            EXPECT_EQ(saved, QStringList());
            EXPECT_EQ(dialogs.texts(),
                QStringList { "파트타임번호 18" + y + "0001 ~ 18" + y
                    + "7999 가 모두 사용되어 신규 파트타임을 저장할 수 없습니다." });
            EXPECT_EQ(f->Mode, 3);
        } else {
            EXPECT_EQ(saved, QStringList { c.expected });
            EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PART_NO")).asString(), c.expected);
        }
    }
}

// Two connections each draw and insert twenty numbers at the same time. Forty distinct values
// running from 0001 to 0040 show that none was handed out twice and none was skipped.
TEST_F(PartTimeStaffTest, TwoConnectionsSavingAtOnceGetDistinctNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the savers";
    const QString prefix = QStringLiteral("18") + yy();
    // Guards drawn and failure, which both threads write. After the join one thread is left and
    // they are read without it.
    std::mutex lock;
    QStringList drawn;
    QString failure;
    // Draw and insert share one transaction, so a number is committed together with the row that
    // uses it. If no number comes back, an empty string is recorded; it sorts first and fails the
    // check on the first entry.
    auto save = [&](db::Connection &c) {
        for (int i = 0; i < 20; ++i) {
            c.startTransaction();
            const auto no = labour::pay::nextPartTimeNo(c, prefix, { QStringLiteral("10000001"), {} });
            db::Query q(c, QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES (:pNO, '동시')"));
            q.bind(QStringLiteral("pNO"), no.value_or(QString()));
            q.exec();
            c.commit();
            // Taken after the commit, so that the mutex does not put the savers in order; keeping
            // the draws apart is left to the database.
            std::lock_guard guard(lock);
            drawn << no.value_or(QString());
        }
    };
    // An exception that leaves a thread's function ends the program, so a database error is caught
    // here and handed over as text for the main thread to report.
    std::thread t([&] {
        try {
            auto other = test::openSecondConnection(db());
            save(*other);
        } catch (const db::DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    // The main thread catches its error too: leaving this scope before the join would destroy a
    // running std::thread, which ends the program.
    try {
        save(db());
    } catch (const db::DbError &e) {
        std::lock_guard guard(lock);
        failure = e.message();
    }
    t.join();
    EXPECT_EQ(failure, QString());
    // Numbers arrive in the order the threads got the mutex. The serial part is padded with zeros
    // to four digits, so sorting as text is sorting by number.
    drawn.sort();
    EXPECT_EQ(drawn.size(), 40);
    EXPECT_EQ(drawn.first(), prefix + QStringLiteral("0001"));
    EXPECT_EQ(drawn.last(), prefix + QStringLiteral("0040"));
    EXPECT_EQ(QSet<QString>(drawn.begin(), drawn.end()).size(), 40);
}

// Follows one person from entry to the stored row and back to the screen, since the three forms
// differ: typed, kept in the table, and shown in the list.
TEST_F(PartTimeStaffTest, SaveStoresPersonalDataProtectedAndTheChosenSex)
{
    auto *f = searched();
    // The sex digit presets the sex; the user's choice is what is saved.
    const struct
    {
        // Odd digits preset index 0, even ones index 1. The order makes the index change back and
        // forth, and the same new record is used throughout, so each number has to replace the
        // preset of the one before.
        int digit;
        int preset;
    } presets[] = { { 3, 0 }, { 4, 1 }, { 1, 0 }, { 2, 1 } };
    driver->press(Qt::Key_F4);
    for (const auto &p : presets) {
        enter(QStringLiteral("medResiNo"), residentNo(p.digit), QStringLiteral("dbePART_AREA"));
        EXPECT_EQ(f->rgpPART_Sex->itemIndex(), p.preset) << p.digit;
    }
    // Goes against the preset on purpose: the last number typed was residentNo(2), which set index
    // 1. The saved row must then hold M beside a resident number whose sex digit is 2.
    f->rgpPART_Sex->setItemIndex(0);
    enter(QStringLiteral("dbePART_K_NAME"), QStringLiteral("박셋"), QStringLiteral("dbePART_AREA"));
    enter(QStringLiteral("dbePART_ZIP"), QStringLiteral("123-456"), QStringLiteral("dbePART_AREA"));
    enter(QStringLiteral("dbePART_FOREIGN"), QStringLiteral("9001015123456"), QStringLiteral("dbePART_AREA"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.texts(), QStringList());
    // FN_ZA010MS_04 turns the stored personal values back into readable text, while the CASE looks
    // at the raw column to show that the typed number is not kept as it stands. The zip loses its
    // dash, and the telephone that was never entered reads back as one blank.
    EXPECT_EQ(
        rows("SELECT PART_SEX, PART_ZIP, FN_ZA010MS_04(PART_RESI_NO), FN_ZA010MS_04(PART_FOREIGN), "
             "FN_ZA010MS_04(PART_TEL), CASE WHEN PART_FOREIGN = '9001015123456' THEN 'clear' ELSE 'protected' END "
             "FROM QK010MS WHERE PART_K_NAME = '박셋'"),
        QStringList { "M|123456|" + residentNo(2) + "|9001015123456| |protected" });
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    // Positions the list on the saved person so the bound controls show that row. The zip stored
    // as 123456 gets its dash back, and the resident number shows its six birth digits with the
    // other seven masked.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("PART_K_NAME"), { QStringLiteral("박셋") }));
    EXPECT_EQ(f->dbePART_ZIP->text(), QStringLiteral("123-456"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PART_TEL")).asString(), QStringLiteral(" "));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PART_RESINO")).asString(), QStringLiteral("900101-*******"));
}

TEST_F(PartTimeStaffTest, SaveRefusesWhatTheDailyIncomeFileCannotUse)
{
    // Each row breaks one rule and keeps the other fields acceptable, so the single message tells
    // which check spoke. 12-3456 has six digits but its dash in another place than the accepted
    // 123-456; 1234a contains a letter.
    const struct
    {
        const char *name;
        QString resi;
        const char *zip;
        const char *message;
    } cases[] = {
        { "", residentNo(1), "", "성명(한글)을 입력하세요." },
        { "최넷", "", "", "주민번호를 제대로 입력하세요." },
        { "최넷", residentNo(1), "12-3456", "우편번호를 제대로 입력하세요." },
        { "최넷", residentNo(1), "1234a", "우편번호를 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        searched();
        dialogs.clear();
        addPerson(QString::fromUtf8(c.name), c.resi, QString::fromUtf8(c.zip));
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        // The two people of the examples, so no refused person was added.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QK010MS"), QStringList { "2" });
    }
}

TEST_F(PartTimeStaffTest, APartTimerWithPeriodsIsNotDeleted)
{
    // A person without any period, to set beside 18250001, who has one in June.
    run("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('18250009', '한가')");
    const struct
    {
        const char *partNo;
        // The refusal comes instead of the question, so the Yes scripted for the first case is not
        // what keeps the row. The order of the cases matters: the second one's remaining list
        // assumes that the first deleted nothing.
        QStringList texts;
        const char *left;
    } cases[] = {
        { "18250001", { "계약기간 또는 정산 자료가 있으므로, 삭제 할수 없습니다." }, "18250001,18250002,18250009" },
        { "18250009", { "성명 : 한가\r삭제 하시겠습니까?" }, "18250001,18250002" },
    };
    for (const auto &c : cases) {
        auto *f = searched();
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("PART_NO"), { QLatin1String(c.partNo) }));
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(dialogs.texts(), c.texts);
        EXPECT_EQ(rows("SELECT PART_NO FROM QK010MS ORDER BY PART_NO").join(u','), QLatin1String(c.left));
    }
}

// ---- Periods and days

TEST_F(PartTimeScreensTest, PeriodRules)
{
    // 이두리's July period is settled under 202507. 김하나 has a settlement of other period dates
    // only, over a window that happens to equal his June period: it does not hold that period.
    run("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PAY_FROM_DATE, PAY_TO_DATE) "
        "VALUES ('202507', '2025-07-10', '18250002', '2025-07-01', '2025-07-03', '2025-07-01', '2025-07-05'), "
        "('202506', '2025-06-10', '18250001', '2025-05-01', '2025-05-31', '2025-06-01', '2025-06-30')");
    auto *f = open<TfrmQKI020>();
    f->edtSearchPART_NO->setText(QStringLiteral("18250001"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(listed(f->cdsDef, "WORK_FROM_DATE"), QStringList { "2025-06-01" });
    EXPECT_EQ(listed(f->cdsDef, "WORK_TIME"), QStringList { "" });

    // In turn: no end date, an end before the start, a start on 30 February, and an overlap. Both
    // end days belong to a period, so starting on 2025-06-30, the last day of the June period,
    // already collides; the start on 2025-07-01 further down is accepted.
    const struct
    {
        const char *from, *to;
        QString message;
    } refusals[] = {
        { "2025-07-01", "", "근무종료일을 제대로 입력하세요." },
        { "2025-07-10", "2025-07-09", "근무종료일을 제대로 입력하세요." },
        { "2025-02-30", "2025-03-31", "근무시작일을 제대로 입력하세요." },
        { "2025-06-30", "2025-07-15", "[2025-06-01 ~ 2025-06-30] 다른 계약기간과 겹칩니다." },
    };
    for (const auto &c : refusals) {
        driver->press(Qt::Key_F4);
        f->medWORK_FROM_DATE->setText(QLatin1String(c.from));
        f->medWORK_TO_DATE->setText(QLatin1String(c.to));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        // The form's date check may speak first; the save's refusal is the last word.
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), c.message) << c.from;
        // Leaves the refused entry, so that the next F4 begins with a new record.
        driver->press(Qt::Key_F8);
    }
    // A new period; its start moved by Edit updates the row found by the old dates.
    driver->press(Qt::Key_F4);
    f->medWORK_FROM_DATE->setText(QStringLiteral("2025-07-01"));
    f->medWORK_TO_DATE->setText(QStringLiteral("2025-07-31"));
    f->medPAY_DATE->setText(QStringLiteral("2025-08-10"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    driver->press(Qt::Key_F5);
    f->medWORK_FROM_DATE->setText(QStringLiteral("2025-07-02"));
    driver->press(Qt::Key_F2);
    // Two rows, not three: the start of 2025-07-01 is gone, so the edit changed the existing row
    // instead of adding one beside it.
    EXPECT_EQ(rows("SELECT WORK_FROM_DATE || ' ' || WORK_TO_DATE || ' ' || PAY_DATE FROM QK020MS "
                   "WHERE PART_NO = '18250001' ORDER BY 1"),
        QStringList({ "2025-06-01 2025-06-30 2025-07-10", "2025-07-02 2025-07-31 2025-08-10" }));

    // A settlement of other dates does not keep the June period; one of exactly its dates does.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("WORK_FROM_DATE"), { QStringLiteral("2025-06-01") }));
    // Being asked at all is the result that counts, since a period held by a settlement gets a
    // refusal in place of the question. No answer is scripted, so the period stays and is part of
    // the final count of three: two from the examples and the new July one.
    dialogs.clear();
    driver->press(Qt::Key_F9); // answered No
    EXPECT_EQ(dialogs.texts(),
        QStringList { "성명: 김하나\r번호: 18250001\r시작일 : 2025-06-01\r종료일 : 2025-06-30\r\r삭제 하시겠습니까?" });
    f->edtSearchPART_NO->setText(QStringLiteral("18250002"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    dialogs.clear();
    // Deleting and editing are both refused for the settled period, with texts that differ in the
    // last line; the refused edit leaves Mode at 1.
    driver->press(Qt::Key_F9);
    driver->press(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(),
        QStringList({ "성명: 이두리\r번호: 18250002\r시작일 : 2025-07-01\r종료일 : 2025-07-03\r\r"
                      "의 정산 데이타가 있으므로, 삭제 할수 없습니다.",
            "성명: 이두리\r번호: 18250002\r시작일 : 2025-07-01\r종료일 : 2025-07-03\r\r"
            "의 정산 데이타가 있으므로, 수정 할수 없습니다." }));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK020MS"), QStringList { "3" });
}

TEST_F(PartTimeScreensTest, DaysLieInsideTheChosenPeriod)
{
    // The screen works with two lists: cdsDate holds the person's periods, cdsDef the days of the
    // chosen one. A new day is checked against the period selected in the first.
    auto *f = open<TfrmQKI021>();
    f->edtSearchPART_NO->setText(QStringLiteral("18250001"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(listed(f->cdsDate, "WORK_FROM_DATE"), QStringList { "2025-06-01" });
    EXPECT_EQ(listed(f->cdsDef, "WORK_DATE").size(), 12);
    EXPECT_EQ(listed(f->cdsDef, "WORK_DATE").first(), QStringLiteral("2025-06-02"));
    EXPECT_EQ(listed(f->cdsDef, "WORK_OT_TIME").at(3), QStringLiteral("2.0"));

    // 2025-07-01 is a real date one day past the period's end and 2025-06-31 is no date at all,
    // hence the different messages. 2025-06-20 lies inside and is saved.
    const struct
    {
        const char *day;
        QStringList texts;
    } cases[] = {
        { "2025-07-01", { "근무일자가 선택한 계약기간을 벗어났습니다." } },
        { "2025-06-31", { "근무시작일을 제대로 입력하세요." } },
        { "2025-06-20", {} },
    };
    for (const auto &c : cases) {
        driver->press(Qt::Key_F4);
        f->medWORK_DATE->setText(QLatin1String(c.day));
        enter(QStringLiteral("dbeWORK_TIME"), QStringLiteral("4.5"), QStringLiteral("dbeWORK_OT_TIME"));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        // Compares just the last dialogs, as many as are expected, because a date check on leaving
        // the field may speak before the save does. For the saved day that tail is empty, so the
        // query after the loop is what shows that it was stored.
        EXPECT_EQ(dialogs.texts().mid(dialogs.texts().size() - c.texts.size()), c.texts) << c.day;
        // After a refusal the entry has to be left. After the save it is not, which keeps the new
        // day current for the F9 below.
        if (!c.texts.isEmpty())
            driver->press(Qt::Key_F8);
    }
    EXPECT_EQ(rows("SELECT WORK_TIME FROM QK021DT WHERE WORK_DATE = '2025-06-20'"), QStringList { "4.5" });
    // A day is deleted without a question.
    dialogs.clear();
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList());
    // Thirteen, although the list showed twelve: the examples also give this person a day outside
    // the June period, the 8 hours on 2025-07-01 that the days report prints. The added day made
    // it fourteen and the deletion brings it back.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QK021DT WHERE PART_NO = '18250001'"), QStringList { "13" });
}

// A day's hours are hours of one day: each a number not below zero with one decimal, the hours and
// overtime within 24, the night hours within the night window and the hours worked; a refused day
// adds nothing. A period's other deduction is never below zero.
TEST_F(PartTimeScreensTest, DayHoursAndDeductionAsTheScreensTakeThem)
{
    auto *f = open<TfrmQKI021>();
    f->edtSearchPART_NO->setText(QStringLiteral("18250001"));
    driver->press(Qt::Key_F3);
    // The values sit just beyond one limit at a time. 16 and 8.5 make 24.5; a night of 8.5 is
    // within the 16 worked but over 8; a night of 5.5 is under 8 but over the 4 + 1 worked. The
    // last row is on the limit, 16.5 + 7.5 = 24, and is accepted.
    const struct
    {
        const char *work, *overtime, *night;
        const char *text; // nullptr: saved
    } cases[] = {
        { "24.5", "", "", "근무시간과 연장근무의 합은 24시간을 넘을 수 없습니다." },
        { "16", "8.5", "", "근무시간과 연장근무의 합은 24시간을 넘을 수 없습니다." },
        { "-1", "", "", "근무시간을 제대로 입력하세요." },
        { "4.55", "", "", "근무시간을 제대로 입력하세요." },
        { "4", "3.25", "", "연장근무를 제대로 입력하세요." },
        { "4", "", "-0.5", "심야근무를 제대로 입력하세요." },
        { "16", "", "8.5", "심야근무는 8시간을 넘을 수 없습니다." },
        { "4", "1", "5.5", "심야근무는 근무시간과 연장근무의 합을 넘을 수 없습니다." },
        { "16.5", "7.5", "7.5", nullptr },
    };
    for (const auto &c : cases) {
        driver->press(Qt::Key_F4);
        // The same date in all cases: a refused day that had been stored after all would turn up
        // in the query behind the loop.
        f->medWORK_DATE->setText(QStringLiteral("2025-06-21"));
        enter(QStringLiteral("dbeWORK_TIME"), QLatin1String(c.work), QStringLiteral("dbeWORK_OT_TIME"));
        enter(QStringLiteral("dbeWORK_OT_TIME"), QLatin1String(c.overtime), QStringLiteral("dbeWORK_NI_TIME"));
        // The focus goes back to the first field, so the night hours have been left too before F2
        // is pressed.
        enter(QStringLiteral("dbeWORK_NI_TIME"), QLatin1String(c.night), QStringLiteral("dbeWORK_TIME"));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), c.text ? QStringList { QString::fromUtf8(c.text) } : QStringList())
            << c.work << " " << c.overtime << " " << c.night;
        if (c.text)
            driver->press(Qt::Key_F8);
    }
    // 16.5 + 7.5 + 7.5 = 31.5. One row comes back, so the eight refused attempts stored nothing
    // for that day.
    EXPECT_EQ(rows("SELECT WORK_TIME + WORK_OT_TIME + WORK_NI_TIME FROM QK021DT WHERE WORK_DATE = '2025-06-21'"),
        QStringList { "31.5" });

    auto *periods = open<TfrmQKI020>();
    periods->edtSearchPART_NO->setText(QStringLiteral("18250001"));
    driver->press(Qt::Key_F3);
    // A negative amount and a fraction are refused with the same message; a whole number is taken.
    // One F5 serves the three values, so the last save also shows that the refusals left the edit
    // usable.
    const struct
    {
        const char *deduction;
        bool saved;
    } deductions[] = { { "-5000", false }, { "50.5", false }, { "7000", true } };
    // Refused, the edit stays open for the value typed again.
    driver->press(Qt::Key_F5);
    for (const auto &c : deductions) {
        enter(QStringLiteral("dbeWORK_OTH_PAY"), QLatin1String(c.deduction), QStringLiteral("dbeWORK_TIME_PAY"));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), c.saved ? QStringList() : QStringList { "기타공제를 제대로 입력하세요." })
            << c.deduction;
    }
    EXPECT_EQ(rows("SELECT WORK_OTH_PAY FROM QK020MS WHERE PART_NO = '18250001'"), QStringList { "7000" });
}

} // namespace

namespace {

// ---- The built-in part-time reports: July 2025 settled on its pay date 2025-07-10 (김하나's June
// period in 2200, 이두리's July period in 3300), 김하나 paid into a 국민은행 account.
class PartTimeReportsTest : public PartTimeScreensTest
{
protected:
    // Settles through the screen instead of inserting rows, so that reports and screen are
    // compared on the same run. The base set-up has to come first, as it supplies the staff whose
    // hours are settled.
    void SetUp() override
    {
        PartTimeScreensTest::SetUp();
        auto *f = openSettlement();
        driver->press(Qt::Key_F3);
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCalcPay"));
        dialogs.clear();
        // FN_ZA010MS_03 puts the account number into its stored form, which the bank list must
        // turn back. 이두리 is left without a bank, so the list also has a group with a blank name.
        rows("UPDATE QK010MS SET PART_BANK_CODE = '04', PART_BANK_ACCT_NO = FN_ZA010MS_03('123-45-6789')"
             " WHERE PART_NO = '18250001'");
        // The settlement screen's figures of the pay date.
        for (const char *field : { "TOT_PAY", "TAX_INCM", "TOT_DEDU_PAY", "TOT_REAL_PAY" }) {
            // The separators are taken out, "701,905" becoming "701905", because the report rows
            // carry plain digits and screenSum() converts the text with toLongLong().
            QStringList values;
            for (const QString &v : listed(f->cdsDef, field))
                values << QString(v).remove(u',');
            m_screen[QLatin1String(field)] = values;
        }
    }

    // Makes a report directly from the labour pay set, without a screen. The parameters have the
    // same form as the strings the report screens hand over.
    static report::BuiltInResult make(db::Connection &c, const char *definition, const QString &params)
    {
        return test::makeReport(labour::pay::labourPayReports(), c, QString::fromUtf8(definition), params);
    }
    // The first column of a row is its kind: empty for a detail row, S for a subtotal, T for the
    // total. The requested fields follow, so the first field is section 1 and the ninth is section
    // 9.
    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        return test::reportRows(made, fields);
    }
    // Adds up a field over the listed people, for comparison with a report's total: TOT_REAL_PAY
    // gives 701905 + 813870 = 1515775. A field that SetUp() did not keep sums to 0.
    qint64 screenSum(const char *field) const
    {
        qint64 sum = 0;
        for (const QString &v : m_screen.value(QLatin1String(field)))
            sum += v.toLongLong();
        return sum;
    }

    // Amounts by field name, in the order of the settlement list: 18250001 first, then 18250002.
    QHash<QString, QStringList> m_screen;
    test::SessionPosts m_posts;
};

// The results of the month: the pay-date report holds the rows the settlement screen lists for the
// pay date, by HR department with subtotals; without the pay date the window meets the settled
// periods instead.
TEST_F(PartTimeReportsTest, TheResultsHoldTheSettlementScreensRows)
{
    ASSERT_EQ(m_screen.value("TOT_REAL_PAY"), QStringList({ "701905", "813870" }));
    const QString params = QStringLiteral("/rp [202507][2025-07-01][2025-07-10]");
    report::BuiltInResult paid = make(db(), "part_pay_rpt1.mrd", params);
    ASSERT_TRUE(paid.report) << paid.refusal.toStdString();
    const QStringList fields { "PART_AFF_DEPT_NAME", "PART_NO", "PART_K_NAME", "PAY_DATE", "TOT_WORK_TIME", "TOT_PAY",
        "TAX_INCM", "TOT_DEDU_PAY", "TOT_REAL_PAY" };
    const QStringList rows = rowsOf(paid, fields);
    // Two departments with one person each give a detail row and a subtotal apiece, and the total
    // makes five. The indexes below depend on this, hence the ASSERT.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).section(u'|', 0, 5), "|객실운영팀|18250001|김하나|2025-07-10|60");
    EXPECT_EQ(rows.at(0).section(u'|', 9, 9), m_screen.value("TOT_REAL_PAY").at(0));
    EXPECT_EQ(rows.at(1).section(u'|', 0, 3), "S|객실운영팀|소계|1명");
    EXPECT_EQ(rows.at(2).section(u'|', 0, 3), "|리프트팀|18250002|이두리");
    EXPECT_EQ(rows.at(4).section(u'|', 0, 3), "T||합계|2명");
    // Sections 6 to 9 are TOT_PAY, TAX_INCM, TOT_DEDU_PAY and TOT_REAL_PAY, since section 0 is the
    // row kind.
    EXPECT_EQ(rows.at(4).section(u'|', 6, 9),
        QStringLiteral("%1|%2|%3|%4")
            .arg(screenSum("TOT_PAY"))
            .arg(screenSum("TAX_INCM"))
            .arg(screenSum("TOT_DEDU_PAY"))
            .arg(screenSum("TOT_REAL_PAY")));

    // The same parameters now pick by work dates: 2025-07-01 to 2025-07-10 meets 이두리's period but
    // not the June period of 김하나, who is in the other report through the pay date. The pay date
    // column is absent here.
    report::BuiltInResult periods = make(db(), "part_pay_rpt1_nopaydate.mrd", params);
    ASSERT_TRUE(periods.report);
    EXPECT_EQ(rowsOf(periods, { "PART_NO" }), QStringList({ "|18250002", "S|소계", "T|합계" }));
    EXPECT_EQ(periods.report->item(QStringLiteral("qrdPAY_DATE")), nullptr);
    // A blank mask date leaves its end open; another month has no rows.
    report::BuiltInResult open
        = make(db(), "part_pay_rpt1.mrd", QStringLiteral("/rp [202507][    -  -  ][    -  -  ]"));
    EXPECT_EQ(rowsOf(open, { "PART_NO" }).size(), 5);
    // The window includes the pay date 2025-07-10, yet nothing comes back, because the month has
    // to match as well.
    report::BuiltInResult june
        = make(db(), "part_pay_rpt1.mrd", QStringLiteral("/rp [202506][2025-06-01][2025-07-31]"));
    EXPECT_TRUE(rowsOf(june, { "PART_NO" }).isEmpty());
}

// The month's and the year's summaries add up to the settlement screen's figures; the days report
// shows each day's hours of the window; the bank list groups the net pay by bank.
TEST_F(PartTimeReportsTest, SummariesDaysAndBankAddUp)
{
    report::BuiltInResult month = make(db(), "part_pay_rpt2.mrd", QStringLiteral("/rp [202507][2025-07-15]"));
    ASSERT_TRUE(month.report) << month.refusal.toStdString();
    // The total row adds the departments: 12 + 3 = 15 days and 2 + 6 = 8 hours of overtime.
    EXPECT_EQ(rowsOf(month, { "PART_AFF_DEPT_NAME", "EMP_CNT", "TOT_WORK_DAY", "TOT_OT_TIME", "TOT_REAL_PAY" }),
        QStringList({ "|객실운영팀|1|12|2|701905", "|리프트팀|1|3|6|813870",
            QStringLiteral("T|합계|2|15|8|%1").arg(screenSum("TOT_REAL_PAY")) }));

    report::BuiltInResult year = make(db(), "part_pay_rpt3.mrd", QStringLiteral("/rp [2025]"));
    ASSERT_TRUE(year.report);
    // Pay counts in the month it was settled under, not the month worked: June is 0 although 김하나
    // worked then, and July equals the year's total. Both %1 marks are filled by the one arg().
    EXPECT_EQ(rowsOf(year, { "PART_AFF_DEPT_NAME", "M06_PAY", "M07_PAY", "TOT_PAY" }).last(),
        QStringLiteral("T|합계|0|%1|%1").arg(screenSum("TOT_PAY")));
    report::BuiltInResult before = make(db(), "part_pay_rpt3.mrd", QStringLiteral("/rp [2024]"));
    EXPECT_TRUE(rowsOf(before, { "TOT_PAY" }).isEmpty());

    for (const char *definition : { "part_pay_rpt4_가로2.mrd", "part_pay_rpt4_가로B.mrd" }) {
        SCOPED_TRACE(definition);
        report::BuiltInResult days = make(db(), definition, QStringLiteral("/rp [2025-07-01][2025-07-10][]"));
        ASSERT_TRUE(days.report) << days.refusal.toStdString();
        // 이두리's 24 hours include 4 on a day not asked for here, as D01 and D02 give 20 and D04 is
        // blank. 김하나's 8 hours on 1 July appear although they lie outside the settled June period.
        // The total row sums the hours but leaves the day columns blank.
        EXPECT_EQ(rowsOf(days, { "PART_NO", "D01", "D02", "D04", "TOT_WORK_TIME", "TOT_OT_TIME" }),
            QStringList({ "|18250002|10|10||24|6", "|18250001|8|||8|0", "T|합계||||32|6" }));
        // A window of ten days has no eleventh day column.
        EXPECT_EQ(days.report->item(QStringLiteral("qrdD11")), nullptr);
    }
    // The two differ in the paper only.
    EXPECT_EQ(
        make(db(), "part_pay_rpt4_가로2.mrd", QStringLiteral("/rp [2025-07-01][2025-07-10][]")).report->pageSize(),
        QPageSize(QPageSize::A4));
    EXPECT_EQ(
        make(db(), "part_pay_rpt4_가로B.mrd", QStringLiteral("/rp [2025-07-01][2025-07-10][]")).report->pageSize(),
        QPageSize(QPageSize::JisB4));
    // 1 July to 1 August is 32 days with both ends counted, one over the limit. A blank start is
    // refused here, unlike in the results report, where it leaves that end open.
    const struct
    {
        const char *params, *refusal;
    } refused[] = {
        { "/rp [2025-07-01][2025-08-01][]", "조건일자는 31일 이내로 입력하세요." },
        { "/rp [    -  -  ][2025-07-10][]", "조건일자를 확인하세요." },
        { "/rp [2025-07-10][2025-07-01][]", "조건일자를 확인하세요." },
    };
    for (const auto &r : refused)
        EXPECT_EQ(
            make(db(), "part_pay_rpt4_가로2.mrd", QString::fromUtf8(r.params)).refusal, QString::fromUtf8(r.refusal));

    report::BuiltInResult bank
        = make(db(), "part_pay_rpt_bank.mrd", QStringLiteral("/rp [2025-07-01][2025-07-10][202507]"));
    ASSERT_TRUE(bank.report);
    // Rows are grouped by bank with a subtotal after each group; people without a bank form a
    // group of their own. The account number appears in readable form again.
    EXPECT_EQ(rowsOf(bank, { "PART_NO", "PART_K_NAME", "PART_BANK_NAME", "PART_BANK_ACCT_NO", "TOT_REAL_PAY" }),
        QStringList(
            { "|18250002|이두리|||813870", "S|은행계|1명|||813870", "|18250001|김하나|국민은행|123-45-6789|701905",
                "S|은행계|1명|국민은행||701905", QStringLiteral("T|합계|2명|||%1").arg(screenSum("TOT_REAL_PAY")) }));
}

// Each report renders as a PDF with its Korean title and a known amount; the first pages go to the
// documentation's pictures. The report screens show them in their own viewer.
TEST_F(PartTimeReportsTest, EachReportRendersAndTheScreensShowIt)
{
    // The amounts are the formatted sums of the settlement: 701,905 + 813,870 = 1,515,775. The
    // report without pay dates is looked up by 813,870 because 이두리 is the one person in it.
    const test::RenderCase cases[] = {
        { "part_pay_rpt1.mrd", "/rp [202507][2025-07-01][2025-07-10]", "파트타임 정산결과", "1,515,775" },
        { "part_pay_rpt1_nopaydate.mrd", "/rp [202507][2025-07-01][2025-07-10]", "파트타임 정산결과", "813,870" },
        { "part_pay_rpt2.mrd", "/rp [202507][2025-07-15]", "파트타임 정산집계표(월간)", "1,515,775" },
        { "part_pay_rpt3.mrd", "/rp [2025]", "2025년 파트타임 정산집계표(년간)", "1,515,775" },
        { "part_pay_rpt4_가로2.mrd", "/rp [2025-07-01][2025-07-10][]", "파트타임 일자별 정산내역", "이두리" },
        { "part_pay_rpt4_가로B.mrd", "/rp [2025-07-01][2025-07-10][]", "파트타임 일자별 정산내역", "김하나" },
        { "part_pay_rpt_bank.mrd", "/rp [2025-07-01][2025-07-10][202507]", "파트타임 입금계좌 내역", "701,905" },
    };
    for (const auto &c : cases)
        test::expectRenders(labour::pay::labourPayReports(), db(), c);

    // The calls above were handed the report set directly; the screen looks in the program's own
    // collection, so the set is added before F3 is pressed.
    report::programReports().add(labour::pay::labourPayReports());
    auto *f = open<TfrmQKS050>();
    f->medSearch_YM->setText(QStringLiteral("2025-07"));
    driver->press(Qt::Key_F3);
    ASSERT_NE(f->Rdviewer401->builtInReport(), nullptr) << f->Rdviewer401->refusal().toStdString();
    EXPECT_EQ(f->Rdviewer401->builtInReport()->title(), "파트타임 정산집계표(월간)");
    // No server address is set when the viewer shows a built-in report, in contrast to the earlier
    // test that switches builtIn off.
    EXPECT_TRUE(f->Rdviewer401->address().isEmpty());
}

} // namespace
