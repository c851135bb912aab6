/*
 * Tests the salon screens and the transfer of their charges into pay. Visits are rows of QI170MS,
 * written directly by visit() or entered in TfrmQII170 by enterVisit(); a transfer sums the unpaid
 * ones of a pay period into a deduction row per person and sets HAIR_PAY_YN to 'Y'. That mark ties
 * the tests together: it bars a visit from edits and deletion and keeps it out of the next
 * transfer. The transfer is run both by direct call and through the buttons of TfrmQII180, and
 * TfrmQIS190 is checked for the parameters it hands to the report viewer.
 */
#include "database/procs/facilities/SalonCharges.h"
#include "facilities/salon/QII170.h"
#include "facilities/salon/QII180.h"
#include "facilities/salon/QIS190.h"
#include "framework/lib/CodeSql.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/contractors/ContractorFixture.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>

using namespace insa;
using facilities::SalonPayee;
using facilities::SalonTransfer;

namespace {

// Pay base day 25: the pay month 2024-05 runs from 2024-04-25 to 2024-05-24. Besides the two
// users (employees of 관리팀 and 영업팀): the labourer 16240001 (department 1000, work area 3000
// 시설팀) and the contractor 17240001 (HR department 1000, accounting department 2000 관리팀).
class SalonTest : public test::ContractorFixture
{
protected:
    void SetUp() override
    {
        ContractorFixture::SetUp();
        // The dates and period bounds in these tests depend on this day: with 25, month 202405
        // covers 2024-04-25 to 2024-05-24, both days included.
        exec("UPDATE QJ010MS SET PAY_DATE = '25'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '01', '급여')");
        // D051 is the deduction code under which the transfer writes its rows to QD042DT.
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('D051', '미용료', 22)");
        // DEPT_CODE and WORK_AREA differ on purpose: the screens are expected to show 시설팀, the
        // work area, for a labourer.
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, DEPT_CODE, WORK_AREA) "
             "VALUES ('16240001', '박노무', '2024-01-02', '1000', '3000')");
        // The two departments differ here as well: a contractor is listed under 관리팀, the
        // accounting department.
        exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_BGN_DATE, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE) "
             "VALUES ('17240001', '최용역', '2024-01-02', '1000', '2000')");
    }

    // Stores a visit without going through the screen and its checks, so a test can set any date,
    // sequence number and paid mark. Each visit is at 1030 and unpaid unless told otherwise.
    void visit(const char *empNo, const char *date, int seq, qint64 amount, const char *paid = "N")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, "
                           "HAIR_PAY_YN) VALUES (:pEMP, :pDATE, :pSEQ, '1030', '커트', :pAMT, :pPAID)"));
        q.bindAll({ { "pEMP", empNo }, { "pDATE", date }, { "pPAID", paid } });
        q.bind(QStringLiteral("pSEQ"), seq).bind(QStringLiteral("pAMT"), amount);
        q.exec();
    }

    // Types over a control's text; an empty text clears it.
    void put(const QString &name, const QString &text)
    {
        // An empty text sends no characters and would leave the old value standing, which is why
        // Backspace follows.
        driver->type(name, text);
        if (text.isEmpty())
            driver->press(Qt::Key_Backspace);
    }

    QString value(TfrmQII170 *f, const char *field) const
    {
        return f->cdsDef->fieldByName(QLatin1String(field)).asString();
    }

    // New visit of a person on a day through the screen, then Save.
    void enterVisit(TfrmQII170 *f, const char *empNo, const char *date, const char *time, const char *amount)
    {
        // A refused save leaves the form in mode 3, the entry of a new visit, so the next attempt
        // goes on in the same entry. F4 is pressed just when no entry is open.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        // The number is set in the field and not typed, so no lookup on leaving the control gets
        // in between and an unknown number reaches the check made by Save.
        f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(QLatin1String(empNo));
        f->medUSE_DATE->setText(QLatin1String(date));
        put(QStringLiteral("dedUSE_TIME"), QLatin1String(time));
        put(QStringLiteral("dedHAIR_KIND"), QStringLiteral("perm"));
        put(QStringLiteral("dedHAIR_AMT"), QLatin1String(amount));
        driver->press(Qt::Key_F2);
    }

    // The period is the same whatever month is passed: a call for 202406 still sums the visits of
    // 2024-04-25 to 2024-05-24. The user, address and time are fixed so that the stamp columns of
    // the written row can be compared exactly.
    SalonTransfer transfer(SalonPayee payee, const char *month = "202405")
    {
        return facilities::transferSalonCharges(db(), payee, QLatin1String(month), QStringLiteral("2024-04-25"),
            QStringLiteral("2024-05-24"), { QStringLiteral("10000001"), QStringLiteral("10.1.2.3") },
            QStringLiteral("2024-05-25 09:00:00"));
    }

    // Shows which visits a transfer has marked, in a fixed order by person and date.
    QStringList marks() { return rows("SELECT EMP_NO, USE_DATE, HAIR_PAY_YN FROM QI170MS ORDER BY EMP_NO, USE_DATE"); }
};

// ---- Visits

TEST_F(SalonTest, VisitsOfADayAreNumberedPerPersonAndListedWithTheDepartmentOfTheirKind)
{
    visit("16240001", "2024-05-02", 1, 8000);
    visit("17240001", "2024-05-02", 1, 9000);
    auto *f = open<TfrmQII170>();
    // The current pay period (pay day 25).
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Comparing the texts works because dates written as yyyy-MM-dd sort in calendar order.
    EXPECT_LE(f->medSearchWORK_DATE->text(), today);
    EXPECT_GE(f->medSearchWORK_to_DATE->text(), today);

    f->medSearchWORK_DATE->setText(QStringLiteral("20240425"));
    f->medSearchWORK_to_DATE->setText(QStringLiteral("20240524"));
    // Enter runs the search.
    driver->focus(QStringLiteral("medSearchWORK_to_DATE"));
    driver->press(Qt::Key_Return);
    // Mode 1 is the list after a search.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(column(f->cdsDef, "EMP_AFF_DEPT_NAME"), QStringList({ "시설팀", "관리팀" }));
    // A new visit is of today; leaving the number looks the person up.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->medUSE_DATE->text(), today);
    // A part of the name is enough: it finds 박노무, and leaving the control replaces it with the
    // number.
    put(QStringLiteral("dedEMP_NO"), QStringLiteral("박노"));
    driver->focus(QStringLiteral("dedHAIR_KIND"));
    EXPECT_EQ(QStringList({ value(f, "EMP_NO"), value(f, "EMP_K_NAME") }), QStringList({ "16240001", "박노무" }));
    // Drops the entry, so the looked-up labourer gets no second visit; the list at the end shows
    // one row for 16240001.
    driver->press(Qt::Key_F8);
    // The same person and day twice must give SEQ_NO 1 and then 2, not a clash of keys.
    for (int i = 0; i < 2; ++i)
        enterVisit(f, "10000002", "20240503", "0930", "12000");
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_AMT, HAIR_PAY_YN, U_EMP_NO FROM QI170MS "
                   "WHERE EMP_NO = '10000002' ORDER BY SEQ_NO"),
        QStringList({ "10000002|2024-05-03|1|0930|12000|N|10000001", "10000002|2024-05-03|2|0930|12000|N|10000001" }));
    // After the save the current record is the visit just stored, and the edit below relies on
    // that.
    EXPECT_EQ(value(f, "SEQ_NO"), "2");

    // An edit changes the visit itself; the person stays.
    driver->press(Qt::Key_F5);
    // Person and date are part of what identifies a visit, so an edit may not touch them.
    EXPECT_FALSE(f->dedEMP_NO->isEnabled());
    EXPECT_FALSE(f->medUSE_DATE->isEnabled());
    // The thousands separator is accepted on entry and left out of the stored amount, 15000.
    driver->type(QStringLiteral("dedHAIR_AMT"), QStringLiteral("15,000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(scalar("SELECT HAIR_AMT FROM QI170MS WHERE EMP_NO = '10000002' AND SEQ_NO = 2"), "15000");

    search();
    // The two visits of the 3rd follow those of the 2nd, and the list stands on its first row
    // again.
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), QStringList({ "16240001", "17240001", "10000002", "10000002" }));
    EXPECT_EQ(column(f->cdsDef, "EMP_AFF_DEPT_NAME"), QStringList({ "시설팀", "관리팀", "영업팀", "영업팀" }));
    EXPECT_EQ(f->medUSE_DATE->text(), "2024-05-02");
    snapshot(f, QStringLiteral("QII170"));
}

TEST_F(SalonTest, AVisitNeedsAKnownPersonADateATimeAndAWholeAmount)
{
    // The two leavers lie on either side of the limit, which is 2008-11-01 when no company value
    // is stored: the one gone on 2008-10-31 is unknown to the screen, the one gone a day later is
    // accepted.
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_BGN_DATE, MPCM_END_DATE) "
         "VALUES ('17080001', '퇴직자', '2005-01-01', '2008-10-31')");
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_BGN_DATE, MPCM_END_DATE) "
         "VALUES ('17080002', '재직자', '2005-01-01', '2008-11-01')");
    const struct
    {
        // Each case breaks one rule and leaves the other values valid, so the message shows which
        // check refused it. "093" is a time with a digit missing, "2560" one with an impossible
        // hour and minute.
        const char *empNo, *date, *time, *amount, *message;
    } cases[] = {
        { "99999999", "20240503", "0930", "1000", "사원번호를 제대로 입력하세요." },
        { "17080001", "20240503", "0930", "1000", "사원번호를 제대로 입력하세요." },
        { "10000002", "20240230", "0930", "1000", "이용일자를 제대로 입력하세요." },
        { "10000002", "20240503", "2560", "1000", "이용시간을 제대로 입력하세요." },
        { "10000002", "20240503", "093", "1000", "이용시간을 제대로 입력하세요." },
        { "10000002", "20240503", "0930", "1,5a", "이용금액을 제대로 입력하세요." },
        { "10000002", "20240503", "0930", "-100", "이용금액을 제대로 입력하세요." },
        { "10000002", "20240503", "0930", "", "이용금액을 제대로 입력하세요." },
    };
    auto *f = open<TfrmQII170>();
    search();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.message) + c.amount);
        // Shown dialogs add up, so they are cleared to have just this case's message compared.
        dialogs.clear();
        enterVisit(f, c.empNo, c.date, c.time, c.amount);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("입력오류"));
        // The entry stays open after a refusal, so the user can correct it.
        EXPECT_EQ(f->Mode, 3);
    }
    // Taken after the whole loop: none of the refused entries may have left a row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI170MS"), "0");
    // Who left on the first day kept is a person; an empty time and an amount of 0 are fine.
    dialogs.clear();
    enterVisit(f, "17080002", "20240503", "", "0");
    EXPECT_EQ(texts(), QStringList());
    // The dash proves that an empty time is stored as NULL, since COALESCE would return an empty
    // string unchanged.
    EXPECT_EQ(rows("SELECT EMP_NO, COALESCE(USE_TIME, '-'), HAIR_AMT FROM QI170MS"), QStringList { "17080002|-|0" });

    // The first day of the people kept is the company's information value.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('F9', '2008-11-02')");
    dialogs.clear();
    enterVisit(f, "17080002", "20240504", "", "0");
    EXPECT_EQ(texts(), QStringList { "사원번호를 제대로 입력하세요." });
}

TEST_F(SalonTest, ADeductedVisitIsNeitherChangedNorDeletedAlsoWhenDeductedAfterTheListWasRead)
{
    visit("10000002", "2024-05-02", 1, 10000, "Y");
    visit("10000002", "2024-05-03", 1, 20000);
    auto *f = open<TfrmQII170>();
    f->medSearchWORK_DATE->setText(QStringLiteral("20240425"));
    f->medSearchWORK_to_DATE->setText(QStringLiteral("20240524"));
    search();
    ASSERT_EQ(column(f->cdsDef, "HAIR_PAY_YN"), QStringList({ "Y", "N" }));
    // The second visit is transferred elsewhere once the list is on the screen.
    for (const bool meanwhile : { false, true }) {
        SCOPED_TRACE(meanwhile);
        // Record numbers start at 1.
        f->cdsDef->setRecNo(meanwhile ? 2 : 1);
        if (meanwhile)
            exec("UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE USE_DATE = '2024-05-03'");
        dialogs.clear();
        // Opening the edit is still possible; the refusal comes when it is saved.
        driver->press(Qt::Key_F5);
        driver->type(QStringLiteral("dedHAIR_AMT"), QStringLiteral("1"));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { "급여정산에 반영된 내용은 수정할 수 없습니다." });
        EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("불가"));
        // Leaves the refused edit, so that F9 acts on the list row.
        driver->press(Qt::Key_F8);
        dialogs.clear();
        // The answer has to be waiting before F9 is pressed, because the question is asked while
        // the key is being handled.
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F9);
        // The delete is first confirmed and then refused, so both texts are expected, in this
        // order.
        EXPECT_EQ(texts(),
            QStringList({ "사원번호 : 10000002\r성명 : 이담당\r삭제 하시겠습니까?",
                " 이미 급여적용된 자료는 삭제할 수 없습니다." }));
        EXPECT_EQ(dialogs.shown().value(1).caption, QStringLiteral("삭제불가"));
    }
    EXPECT_EQ(rows("SELECT USE_DATE, HAIR_AMT FROM QI170MS ORDER BY USE_DATE"),
        QStringList({ "2024-05-02|10000", "2024-05-03|20000" }));
    // A refused save or delete must also end the transaction it opened.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(SalonTest, ANewVisitIsDeletedAfterTheQuestion)
{
    visit("16240001", "2024-05-02", 1, 8000);
    auto *f = open<TfrmQII170>();
    f->medSearchWORK_DATE->setText(QStringLiteral("20240425"));
    f->medSearchWORK_to_DATE->setText(QStringLiteral("20240524"));
    search();
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        // Each answer is set before its key press. The first pass declines, which leaves the visit
        // for the second pass to delete.
        dialogs.answer(answer);
        driver->press(Qt::Key_F9);
    }
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("삭제"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI170MS"), "0");
    // The screen's own count has to follow the delete.
    EXPECT_EQ(f->RecordCount, 0);
}

// ---- Transfer into pay deductions

TEST_F(SalonTest, TheTransferSumsTheVisitsNotYetDeductedAndAddsAfurtherTransferToTheMonthsRow)
{
    visit("10000002", "2024-04-24", 1, 1000); // before the period
    visit("10000002", "2024-04-25", 1, 12000);
    visit("10000002", "2024-05-24", 1, 3000);
    visit("10000002", "2024-05-24", 2, 0); // neither summed nor marked
    visit("10000002", "2024-05-25", 1, 5000); // after the period
    visit("10000001", "2024-05-10", 1, 7000, "Y"); // deducted before
    visit("16240001", "2024-05-10", 1, 8000);
    visit("17240001", "2024-05-10", 1, 9000);

    const SalonTransfer first = transfer(SalonPayee::Regular);
    EXPECT_EQ(first.outcome, SalonTransfer::Outcome::Done);
    // Visits of 12,000 and 3,000 on the first and last day of the period give one person, two
    // visits and 15,000. The visit of 0 is left out of the count too.
    EXPECT_EQ(std::tuple(first.people, first.visits, first.amount), std::tuple(1, 2, qint64(15000)));
    // A single row whose first and last month are the same, so the deduction applies to this month
    // alone.
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT, PDED_REM, U_EMP_NO, "
                   "U_DATE, U_IP FROM QD042DT"),
        QStringList { "10000002|01|D051|202405|202405|15000|미용실이용금액|10000001|2024-05-25 09:00:00|10.1.2.3" });
    // The marks must match the sum exactly: a visit marked but not summed would never be charged,
    // and one summed but not marked would be charged again next time.
    EXPECT_EQ(marks(),
        QStringList(
            { "10000001|2024-05-10|Y", "10000002|2024-04-24|N", "10000002|2024-04-25|Y", "10000002|2024-05-24|Y",
                "10000002|2024-05-24|N", "10000002|2024-05-25|N", "16240001|2024-05-10|N", "17240001|2024-05-10|N" }));

    // Nothing new: nothing written.
    EXPECT_EQ(transfer(SalonPayee::Regular).outcome, SalonTransfer::Outcome::Nothing);
    visit("10000002", "2024-05-20", 1, 4000);
    visit("10000001", "2024-05-20", 1, 6000);
    // The amount returned is that of this run, 4,000 + 6,000, not the total for the month.
    EXPECT_EQ(transfer(SalonPayee::Regular).amount, 10000);
    // 10000002 already has a row for the month and it grows from 15,000 to 19,000; 10000001 gets a
    // new one.
    EXPECT_EQ(rows("SELECT EMP_NO, PDED_AMT FROM QD042DT ORDER BY EMP_NO"),
        QStringList({ "10000001|6000", "10000002|19000" }));

    // The labourers: only "16" numbers, into their own table; contractor staff stay.
    EXPECT_EQ(transfer(SalonPayee::Labourer).outcome, SalonTransfer::Outcome::Done);
    EXPECT_EQ(rows("SELECT OCCU_MONT, LAB_NO, HAIR_PAYM, HAIR_REM, U_EMP_NO FROM QG124DT"),
        QStringList { "202405|16240001|8000|미용실이용금액|10000001" });
    // 10000001 was marked before the test began. The contractor's visit belongs to neither kind of
    // payee and stays open.
    EXPECT_EQ(rows("SELECT EMP_NO, HAIR_PAY_YN FROM QI170MS WHERE USE_DATE = '2024-05-10' ORDER BY EMP_NO"),
        QStringList({ "10000001|Y", "16240001|Y", "17240001|N" }));
    // A further visit is added to the labourer's row as well: 8,000 + 500 = 8,500.
    visit("16240001", "2024-05-11", 1, 500);
    transfer(SalonPayee::Labourer);
    EXPECT_EQ(scalar("SELECT HAIR_PAYM FROM QG124DT"), "8500");
}

TEST_F(SalonTest, AClosedMonthIsRefusedWithNothingWritten)
{
    visit("10000002", "2024-05-02", 1, 12000);
    visit("16240001", "2024-05-02", 1, 8000);
    // The two kinds of payee are closed separately: regular pay through QD100MS with pay code 01,
    // labourers through QG120MS.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202405', '01', 'Y')");
    exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202405', '16240001', 'Y')");
    // Other months and other pay codes are no closing of this month.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202406', '01', 'N')");
    // Pay code 02 of the month is closed while code 01 is open, and the transfer for regular staff
    // must still go through.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202406', '02', 'Y')");
    exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202406', '16240001', 'N')");
    const struct
    {
        SalonPayee payee;
        const char *month;
        SalonTransfer::Outcome outcome;
        const char *text;
    } cases[] = {
        { SalonPayee::Regular, "202405", SalonTransfer::Outcome::Closed,
            "[2024-05] 급여마감이 완료되었으므로, 미용실 이용금액을 반영할 수 없습니다." },
        { SalonPayee::Labourer, "202405", SalonTransfer::Outcome::Closed,
            "[2024-05] 노무급여 마감이 완료되었으므로, 미용실 이용금액을 반영할 수 없습니다." },
        { SalonPayee::Regular, "202406", SalonTransfer::Outcome::Done, nullptr },
        { SalonPayee::Labourer, "202406", SalonTransfer::Outcome::Done, nullptr },
    };
    // The order of the cases matters: the refused ones check that both deduction tables are empty,
    // which no longer holds once a transfer for 202406 has run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        const SalonTransfer done = transfer(c.payee, c.month);
        EXPECT_EQ(done.outcome, c.outcome);
        if (c.text) {
            // The month is passed as 202405 and shown as [2024-05].
            EXPECT_EQ(facilities::salonMonthClosedText(c.payee, QLatin1String(c.month)), QString::fromUtf8(c.text));
            // Each scalar is a text, so the two counts are joined and not added: "0" and "0" give
            // "00".
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QD042DT") + scalar("SELECT COUNT(*) FROM QG124DT"), "00");
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI170MS WHERE HAIR_PAY_YN = 'Y'"), "0");
        }
    }
    // The refused calls left the visits unmarked, so the later calls could still pick them up; the
    // rows carry 202406, the month passed in.
    EXPECT_EQ(rows("SELECT EMP_NO, PDED_BGN_YM FROM QD042DT"), QStringList { "10000002|202406" });
    EXPECT_EQ(rows("SELECT LAB_NO, OCCU_MONT FROM QG124DT"), QStringList { "16240001|202406" });
}

TEST_F(SalonTest, AFailureInTheMarkingLeavesNoDeductionAndNoMark)
{
    visit("10000002", "2024-05-02", 1, 12000);
    visit("10000002", "2024-05-03", 1, 3000);
    // The trigger makes the statement that sets the mark fail, so a deduction written in the same
    // transfer has to be taken back. PostgreSQL needs a separate function for the trigger, while
    // SQLite holds the body in the trigger itself.
    if (db().isSqlite()) {
        exec("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QI170MS WHEN NEW.HAIR_PAY_YN = 'Y' "
             "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    } else {
        exec("CREATE FUNCTION FN_FAIL() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'forced'; END $$ "
             "LANGUAGE plpgsql");
        exec("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QI170MS FOR EACH ROW WHEN (NEW.HAIR_PAY_YN = 'Y') "
             "EXECUTE FUNCTION FN_FAIL()");
    }
    // The database outlives the test: the trigger goes when the test ends.
    const auto drop = qScopeGuard([this] {
        if (db().isSqlite()) {
            exec("DROP TRIGGER TR_FAIL");
        } else {
            exec("DROP TRIGGER TR_FAIL ON QI170MS");
            // The function goes last, as PostgreSQL refuses to drop it while the trigger still
            // uses it.
            exec("DROP FUNCTION FN_FAIL()");
        }
    });
    // A single distinct value N means that both visits are still unmarked.
    const auto nothingWritten = [this] {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QD042DT"), "0");
        EXPECT_EQ(rows("SELECT DISTINCT HAIR_PAY_YN FROM QI170MS"), QStringList { "N" });
    };
    // Inside the caller's open transaction the transfer is undone as a whole.
    db().startTransaction();
    EXPECT_THROW(transfer(SalonPayee::Regular), db::DbError);
    // The transaction belongs to the caller, so the transfer may undo its own work but not end it.
    // On PostgreSQL the queries that follow would also fail if the error had not been rolled back
    // to a savepoint.
    ASSERT_TRUE(db().inTransaction());
    nothingWritten();
    // Committing must not bring back anything of the failed transfer, so the same check is made
    // again afterwards.
    db().commit();
    nothingWritten();

    // On the screen: the error dialog, and the transaction rolled back.
    auto *f = open<TfrmQII180>();
    f->medSearchPAY_YM->setText(QStringLiteral("202405"));
    f->rbtSearchEMP_KIND_CODE_01->click();
    search();
    f->bbtComplete->click();
    EXPECT_EQ(dialogs.dialogs(), QStringList { QStringLiteral("TFrmError") });
    // Here the screen opened the transaction itself, so after the error it has to be closed.
    EXPECT_FALSE(db().inTransaction());
    nothingWritten();
}

// ---- The transfer screen

class SalonScreenTest : public SalonTest
{
protected:
    // Sets the month explicitly because the screen opens on the month before the current one,
    // which would change with the day the test runs.
    TfrmQII180 *openTransfer()
    {
        auto *f = open<TfrmQII180>();
        f->medSearchPAY_YM->setText(QStringLiteral("202405"));
        return f;
    }
};

TEST_F(SalonScreenTest, TheMonthsVisitsOfTheKindAreListedWithATotalAndTransferred)
{
    // The data holds a visit of 0 for each kind of payee and a contractor's visit of 9,000. The
    // contractor is in none of the lists; the visits of 0 are listed under All but not under a
    // single kind.
    visit("10000002", "2024-04-25", 1, 12000);
    visit("10000002", "2024-05-24", 1, 0);
    visit("10000001", "2024-05-10", 1, 3000);
    visit("16240001", "2024-05-10", 1, 8000);
    visit("16240001", "2024-05-11", 1, 0);
    visit("17240001", "2024-05-10", 1, 9000);
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202405', '01', 'N')");
    auto *f = openTransfer();
    ASSERT_TRUE(f->rbtSearchEMP_KIND_CODE_All->isChecked());

    const struct
    {
        QRadioButton *kind;
        // The last entry is the total row, whose number is a full-width space. The total for All
        // is 12,000 + 3,000 + 8,000 = 23,000.
        QStringList numbers;
        const char *total;
        bool regular, labourer;
    } cases[] = {
        { f->rbtSearchEMP_KIND_CODE_All, { "10000002", "10000002", "16240001", "16240001", "10000001", "　" }, "23000",
            false, false },
        { f->rbtSearchEMP_KIND_CODE_01, { "10000002", "10000001", "　" }, "15000", true, false },
        { f->rbtSearchEMP_KIND_CODE_02, { "16240001", "　" }, "8000", false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind->text().toStdString());
        // A search leaves the form in another mode; F8 takes it back to the conditions before the
        // next kind is chosen.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        c.kind->click();
        search();
        EXPECT_EQ(column(f->cdsDef, "EMP_NO"), c.numbers);
        EXPECT_EQ(column(f->cdsDef, "EMP_AFF_DEPT_NAME").last(), "합계");
        EXPECT_EQ(column(f->cdsDef, "HAIR_AMT").last(), QLatin1String(c.total));
        // The list starts on its first visit and not on the total row added at the end.
        EXPECT_EQ(f->cdsDef->recNo(), 1);
        // The total row is not counted as a record.
        EXPECT_EQ(f->RecordCount, c.numbers.size() - 1);
        // The stored row for the month says N, which is shown as a full-width X.
        EXPECT_EQ(f->edtPAY_CLOSE_OX->text(), "Ｘ");
        // A transfer handles one kind of payee, so under All neither button can be pressed.
        EXPECT_EQ(f->bbtComplete->isEnabled(), c.regular);
        EXPECT_EQ(f->bbtComplete_AB->isEnabled(), c.labourer);
    }
    // The loop ended on the labourers, so the screen still shows their list and their button is
    // the one to press.
    EXPECT_EQ(column(f->cdsDef, "EMP_AFF_DEPT_NAME").first(), "시설팀");
    EXPECT_EQ(column(f->cdsDef, "USE_DATE_TIME").first(), "2024-05-10 10:30");
    EXPECT_FALSE(f->bbtExcel->isEnabled());

    dialogs.clear();
    f->bbtComplete_AB->click();
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "전체 등록자료 생성중 입니다." });
    EXPECT_EQ(dialogs.dialogs(), QStringList());
    EXPECT_EQ(texts(), QStringList { "전체 등록자료 생성이 완료 되었습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("자료등록"));
    EXPECT_EQ(rows("SELECT OCCU_MONT, LAB_NO, HAIR_PAYM FROM QG124DT"), QStringList { "202405|16240001|8000" });
    // The list on the screen shows the new mark without another search.
    EXPECT_EQ(column(f->cdsDef, "HAIR_PAY_YN").first(), "Y");
    snapshot(f, QStringLiteral("QII180"));

    // Back to the conditions, so that the kind can be changed to the regular staff.
    driver->press(Qt::Key_F8);
    f->rbtSearchEMP_KIND_CODE_01->click();
    search();
    dialogs.clear();
    f->bbtComplete->click();
    EXPECT_EQ(rows("SELECT EMP_NO, PDED_BGN_YM, PDED_END_YM, PDED_AMT FROM QD042DT ORDER BY EMP_NO"),
        QStringList({ "10000001|202405|202405|3000", "10000002|202405|202405|12000" }));
    // The total row is never stored, and a second press finds nothing new.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI170MS WHERE HAIR_PAY_YN = 'Y'"), "3");
    dialogs.clear();
    f->bbtComplete->click();
    EXPECT_EQ(texts(), QStringList { "반영할 미용실 이용자료가 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("자료등록"));

    // Closed since: refused.
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'");
    // A fresh visit makes sure there is something to transfer, so the refusal can come from the
    // closing alone.
    visit("10000002", "2024-05-20", 1, 4000);
    dialogs.clear();
    f->bbtComplete->click();
    EXPECT_EQ(texts(), QStringList { "[2024-05] 급여마감이 완료되었으므로, 미용실 이용금액을 반영할 수 없습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("반영불가"));
    // Still 12,000 and not 16,000: the closing made after the search is noticed when the button is
    // pressed.
    EXPECT_EQ(scalar("SELECT PDED_AMT FROM QD042DT WHERE EMP_NO = '10000002'"), "12000");
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(SalonScreenTest, TheMonthIsOneBackAtOpeningAndMustBeAMonth)
{
    auto *f = open<TfrmQII180>();
    // The dashes are taken out on both sides, so the comparison doesn't depend on how the control
    // formats the month.
    EXPECT_EQ(f->medSearchPAY_YM->text().remove(u'-'), PayMonthOf(QString(), QString(), -1).remove(u'-'));
    EXPECT_FALSE(f->bbtComplete->isEnabled());
    EXPECT_FALSE(f->bbtComplete_AB->isEnabled());
    f->medSearchPAY_YM->setText(QStringLiteral("202413"));
    search();
    EXPECT_EQ(texts(), QStringList { "급상여년월을 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("조건오류"));
    // Mode 0 means the search did not run and the conditions can still be changed.
    EXPECT_EQ(f->Mode, 0);
    // A closed run shows its mark.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202405', '01', 'Y')");
    f->medSearchPAY_YM->setText(QStringLiteral("202405"));
    search();
    EXPECT_EQ(f->edtPAY_CLOSE_OX->text(), "Ｏ");
    // The search works out the period from the month and the pay day 25, and the transfer depends
    // on these two dates.
    EXPECT_EQ(f->WorkVar.FromDate, "2024-04-25");
    EXPECT_EQ(f->WorkVar.ToDate, "2024-05-24");
}

TEST_F(SalonScreenTest, OnlyHrUsersOpenTheTransfer)
{
    SessionEmpNo = QStringLiteral("10000002");
    // The pointer is a guarded one because a refused form may delete itself; it then turns null
    // instead of dangling.
    QPointer<QWidget> form = forms::createForm<TfrmQII180>();
    // Lets pending events run, so a close or a delayed delete has taken effect before the checks.
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("사용불가"));
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    // Deleting a null pointer does nothing, so this is right whether or not the form still exists.
    delete form.data();
}

// ---- Reports

TEST_F(SalonTest, TheReportOfEachModeGetsItsOwnField)
{
    auto *f = open<TfrmQIS190>();
    ASSERT_TRUE(f->rbtSearchEMP_KIND_CODE_All->isChecked());
    const struct
    {
        QRadioButton *mode;
        const char *label;
        QWidget *shown;
        // The day is passed on with dashes, and the month is turned into its pay period: 202405
        // becomes 2024-04-25 and 2024-05-24. An empty number is passed on as empty brackets.
        const char *typed, *definition, *parameters;
    } cases[] = {
        { f->rbtSearchEMP_KIND_CODE_All, "성    명:", f->edtSearchEMP_NO, "", "hair_rpt1.mrd", "/rp []" },
        { f->rbtSearchEMP_KIND_CODE_02, "조회일자:", f->medSearchWORK_DATE, "20240503", "hair_rpt2.mrd",
            "/rp [2024-05-03]" },
        { f->rbtSearchEMP_KIND_CODE_03, "조회년월:", f->medSearchPAY_YM, "202405", "hair_rpt3.mrd",
            "/rp [2024-04-25][2024-05-24]" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        c.mode->click();
        EXPECT_EQ(f->Label24->text(), QString::fromUtf8(c.label));
        // Exactly one of the three fields may be visible and enabled in each mode.
        for (QWidget *field : { static_cast<QWidget *>(f->edtSearchEMP_NO),
                 static_cast<QWidget *>(f->medSearchWORK_DATE), static_cast<QWidget *>(f->medSearchPAY_YM) }) {
            EXPECT_EQ(!field->isHidden(), field == c.shown) << field->objectName().toStdString();
            EXPECT_EQ(field->isEnabled(), field == c.shown) << field->objectName().toStdString();
        }
        // The lookup button goes with the employee number and is hidden along with it.
        EXPECT_EQ(f->ppwSearchEMP_NO->isHidden(), c.shown != f->edtSearchEMP_NO);
        if (auto *edit = qobject_cast<QLineEdit *>(c.shown))
            edit->setText(QLatin1String(c.typed));
        f->DoSearch();
        EXPECT_EQ(texts(), QStringList());
        EXPECT_EQ(f->Rdviewer401->parameters(), QLatin1String(c.parameters));
        EXPECT_EQ(f->Rdviewer401->address(), f->Server.address(QLatin1String(c.definition)));
    }
    // A day or a month that is none is refused, and nothing opens.
    const qsizetype before = f->Rdviewer401->operations().size();
    for (const auto &[mode, field, text, message] :
        { std::tuple { f->rbtSearchEMP_KIND_CODE_02, static_cast<QLineEdit *>(f->medSearchWORK_DATE), "20240230",
              "조회일자를 제대로 입력하세요." },
            std::tuple { f->rbtSearchEMP_KIND_CODE_03, static_cast<QLineEdit *>(f->medSearchPAY_YM), "202413",
                "조회년월을 제대로 입력하세요." } }) {
        mode->click();
        dialogs.clear();
        field->setText(QLatin1String(text));
        f->DoSearch();
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(message) });
        EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("조건오류"));
    }
    EXPECT_EQ(f->Rdviewer401->operations().size(), before);
}

TEST_F(SalonTest, TheReportsPersonIsLookedUpAmongThePeopleOfToday)
{
    // Shares the first syllable with 최용역 but has left. Typing 최 finds a single person just because
    // leavers are not searched.
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_BGN_DATE, MPCM_END_DATE) "
         "VALUES ('17200001', '최퇴직', '2019-01-01', '2020-01-31')");
    exec("UPDATE QG010MS SET RESI_NO = FN_ZA010MS_03('8505051234561') WHERE LAB_NO = '16240001'");
    auto *f = open<TfrmQIS190>();
    // The last case clears the field and expects the name beside it to be cleared too, where the
    // case before had left 최용역.
    for (const auto &[typed, number, name] : { std::tuple { "박노", "16240001", "박노무" },
             std::tuple { "최", "17240001", "최용역" }, std::tuple { "", "", "" } }) {
        SCOPED_TRACE(typed);
        put(QStringLiteral("edtSearchEMP_NO"), QString::fromUtf8(typed));
        // Moving the focus away is what starts the lookup.
        driver->focus(QStringLiteral("rbtSearchEMP_KIND_CODE_All"));
        EXPECT_EQ(f->edtSearchEMP_NO->text(), QLatin1String(number));
        EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), QString::fromUtf8(name));
    }
    f->edtSearchEMP_NO->setText(QStringLiteral("16240001"));
    f->ppwSearchEMP_NO->PopupClick();
    // Only the birth part of the resident number is shown.
    EXPECT_EQ(f->ppwSearchEMP_NO->ReturnValue.mid(0, 3), QStringList({ "16240001", "박노무", "850505-" }));
    f->DoSearch();
    EXPECT_EQ(f->Rdviewer401->parameters(), "/rp [16240001]");
}

} // namespace
