/*
 * Drives the order entry screen with function keys, typed fields and scripted dialog answers, then
 * checks the result in the messages, the screen's list, the order tables and the employee master.
 * Tests store employees and earlier orders through the fixture, open one batch, and then enter,
 * edit, delete or confirm orders in it. The form pointer, the driver and the dialog record are
 * shared by the helpers, so the form must be open before an order is added or confirmed. Answers
 * are queued before the click that raises the question, and recorded messages pile up until they
 * are cleared.
 */
#include "personnel/orders/QAI150.h"

#include "OrderScreenFixture.h"
#include "database/OrderAsOf.h"
#include "framework/lookup/PopupBtn.h"

using insa::test::OrderRow;

namespace {

// Ten digits, the length the screen insists on. Orders stored by the fixture without a batch
// number must land in this batch, because the tests look for them here after openBatch().
const QString kBatch = QStringLiteral("2025000001");

// An order as the user types it; empty fields are left alone.
struct Entry
{
    // The first three fields have no default and must be given: left out, they would be null
    // pointers, and add() dereferences each value to see whether it is empty.
    const char *emp;
    const char *date;
    const char *code;
    // Entries are filled by position, so a later field needs empty strings before it: a leave
    // gives five of them to reach the return date.
    const char *dept = "";
    const char *acc = "";
    const char *pos = "";
    const char *cls = "";
    const char *duty = "";
    const char *rein = "";
};

class OrderScreenTest : public insa::test::OrderScreenFixture
{
protected:
    TfrmQAI150 *openBatch()
    {
        // The form fills in the latest batch number by itself when it opens, so the number is
        // overwritten before F3 searches.
        f = open<TfrmQAI150>();
        f->edtSearchANN_NO->setText(kBatch);
        driver->press(Qt::Key_F3);
        return f;
    }

    // New (F4), the fields typed one after the other, Save (F2).
    void add(const Entry &e)
    {
        driver->press(Qt::Key_F4);
        // The code is typed before the position, class, duty, departments and return date because
        // it decides which of these inputs are enabled. The reason code is the same for every
        // entry.
        const std::pair<const char *, const char *> fields[] = { { "dedEMP_NO", e.emp }, { "medANN_DATE", e.date },
            { "dedANN_CODE", e.code }, { "dedANN_REAS_CODE", "01" }, { "dedANN_POS_CODE", e.pos },
            { "dedANN_CLS_CODE", e.cls }, { "dedANN_DUTY_CODE", e.duty }, { "dedANN_AFF_DEPT_CODE", e.dept },
            { "dedANN_ACC_DEPT_CODE", e.acc }, { "medANN_REIN_DATE", e.rein } };
        // Empty values are skipped, so whatever the screen filled in after the code was typed
        // stays as it is.
        for (const auto &[name, value] : fields)
            if (*value)
                enter(QString::fromLatin1(name), QString::fromUtf8(value));
        // Save may be refused. Nothing is checked here, so the caller must look at the messages or
        // the mode.
        driver->press(Qt::Key_F2);
    }

    // Selects the grid row of the order and presses "개별확정", answering Yes to `questions`.
    void confirm(const QString &emp, const QString &seq, int questions = 1)
    {
        // The button acts on the current row, so the row is selected first. A failed ASSERT leaves
        // only this helper, and the calling test runs on.
        ASSERT_TRUE(f->cdsList->locate(QStringLiteral("EMP_NO;ANN_SEQ_NO"), { emp, seq }));
        // Use 0 when the screen refuses before it asks, and 2 for a retirement or a hire
        // cancellation, which ask a second time.
        for (int i = 0; i < questions; ++i)
            dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtFixOne"));
    }

    // The running number of the employee's latest order of a typed date (yyyymmdd).
    QString seqOf(const char *emp, const char *typedDate)
    {
        // The running number is the typed date plus two digits, so 20250301 matches 2025030101 and
        // 2025030102 and MAX returns the second. The last percent sign is no placeholder for arg()
        // and remains as the LIKE wildcard.
        return scalar(
            QStringLiteral("SELECT MAX(ANN_SEQ_NO) FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO LIKE '%2%'")
                .arg(QLatin1String(emp), QLatin1String(typedDate)));
    }

    // "dept/pos/cls" of the employee as of the date, by the rule every subsystem reads.
    QString asOf(const char *emp, const QString &date)
    {
        // The left join keeps the employee when no order is valid yet, which gives "//" for the
        // day before the hire. The date is bound as a parameter inside the joined table
        // expression.
        insa::db::Query q(db(),
            QStringLiteral("SELECT O.ANN_AFF_DEPT_CODE, O.ANN_POS_CODE, O.ANN_CLS_CODE FROM QA010MS E LEFT JOIN %1 O "
                           "ON O.EMP_NO = E.EMP_NO WHERE E.EMP_NO = :pEMP_NO")
                .arg(insa::database::orderAsOfTable(QStringLiteral("CAST(:pBASE_DATE AS VARCHAR(10))"))));
        q.bind("pBASE_DATE", date).bind("pEMP_NO", emp).exec();
        return q.next() ? q.str(0) + "/" + q.str(1) + "/" + q.str(2) : QStringLiteral("<no employee>");
    }

    // Gives an empty string when no message was shown, since last() must not be called on an empty
    // list.
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }

    // Not owned here: the fixture deletes the form in TearDown.
    TfrmQAI150 *f = nullptr;
};

TEST_F(OrderScreenTest, OpensOnTheLatestBatchAndRefusesAShortOrderNumber)
{
    // The last value is the batch number, given here so that the order falls outside kBatch.
    order({ "10200001", "2025010201", "2025-01-02", "03", "2000", "2000", "", "", "", "2025000007" });
    f = open<TfrmQAI150>();
    // No key has been pressed yet: the number was filled in on opening, but no list is loaded, so
    // confirming is still disabled.
    EXPECT_EQ(f->edtSearchANN_NO->text(), "2025000007");
    EXPECT_FALSE(f->bbtFixOne->isEnabled());

    // Nine digits: the search is refused, the mode stays 0 and the focus goes back to the number.
    f->edtSearchANN_NO->setText(QStringLiteral("202500000"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "발령번호(10자리)를 제대로 입력하세요." });
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(driver->focused(), "edtSearchANN_NO");

    f->edtSearchANN_NO->setText(QStringLiteral("2025000007"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 1);
    // The HS_ field shows where the employee is now, department 1000, and the plain field where
    // the order leads, department 2000.
    EXPECT_EQ(f->cdsList->fieldByName("HS_ANN_AFF_DEPT_NAME").asString(), "영업팀");
    EXPECT_EQ(f->cdsList->fieldByName("ANN_AFF_DEPT_NAME").asString(), "관리본부");
    EXPECT_TRUE(f->bbtFixOne->isEnabled());
    EXPECT_TRUE(f->bbtEdit->isEnabled());
}

TEST_F(OrderScreenTest, OnlyTheHrDepartmentMayUseIt)
{
    // The right is checked while the form is being created, so the user and the session number
    // must be set before that.
    user("10200002", "N");
    SessionEmpNo = QStringLiteral("10200002");
    // Created without open(), so the fixture does not track this form and the test deletes it. The
    // QPointer turns null if the form is destroyed earlier, which makes the later delete harmless.
    QPointer<TfrmQAI150> form = insa::forms::createForm<TfrmQAI150>();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
    // Lets pending events run before the form is checked. Both outcomes pass: already destroyed,
    // or still there but not visible.
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    delete form.data();
}

// The save checks as the user meets them: the message, and nothing written.
TEST_F(OrderScreenTest, SaveChecks)
{
    employee("10250001"); // no order yet
    // The acting post (16) in 2000 is what the end of an acting post (17) is matched against: 2000
    // is accepted, 3000 refused. The order of 2025-06-01 is the latest confirmed one, which blocks
    // a promotion-type entry dated 2025-05-01.
    employee("10250002", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250002", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    confirmedOrder({ "10250002", "2025020101", "2025-02-01", "16", "2000", "2000" });
    confirmedOrder({ "10250002", "2025060101", "2025-06-01", "03", "1000", "1000" });
    // Class 98 and type 03 make this the contract employee for whom code 24 is accepted.
    employee("10250003", "03", "98", "1000", "2025-01-02");
    confirmedOrder({ "10250003", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "98", "09" }, "03");
    openBatch();

    const QString first = "현재 [채용], [임원위촉], [고문위촉], [신분전환], [감사위촉] 발령만 등록 가능합니다.";
    // The days are the difference of the two dates: from 2025-07-01 to 2025-07-15 is 14, to
    // 2025-07-16 is 15.
    const QString leave15
        = "휴직은 기간이 15일이상 되어야 가능합니다.\r복직예정일을 발령일자 보다 15일이상 크게 입력하세요.";
    const struct
    {
        Entry entry;
        QString refusal; // empty: stored
        // The control that must hold the focus after a refusal; it stays empty for stored cases,
        // where it is not read.
        const char *focus = "";
    } cases[] = {
        // The five first orders, and nothing else, for an employee without orders.
        { { "10250001", "20250301", "01", "1000", "1000", "11", "05", "09" }, {} },
        { { "10250001", "20250301", "22", "1000", "1000", "10", "05", "03" }, {} },
        { { "10250001", "20250301", "23", "1000", "1000" }, {} },
        { { "10250001", "20250301", "26", "1000", "1000", "10", "05", "03" }, {} },
        { { "10250001", "20250301", "28", "1000", "1000", "10", "05", "03" }, {} },
        { { "10250001", "20250301", "03", "2000", "2000" }, first, "dedANN_CODE" },
        // Leave: 14 days refused, 15 accepted.
        { { "10250002", "20250701", "11", "", "", "", "", "", "20250715" }, leave15, "medANN_REIN_DATE" },
        { { "10250002", "20250701", "11", "", "", "", "", "", "20250716" }, {} },
        // An end of an acting post needs the acting post in that department.
        { { "10250002", "20250701", "17", "3000" },
            "발령구분 : 직무대리해제\r발령부서 : 시설팀\r\r원 발령이 존재하지 않습니다.", "dedANN_CODE" },
        { { "10250002", "20250701", "17", "2000" }, {} },
        // A concurrent post in the employee's own department.
        { { "10250002", "20250701", "18", "1000", "1000" },
            "발령구분 : 겸직\r발령부서 : 영업팀\r\r인사기본의 주 부서와 같습니다. 다른 부서를 선택하세요.",
            "dedANN_AFF_DEPT_CODE" },
        // 24 only for contract staff.
        { { "10250002", "20250701", "24" }, "촉탁직이 아니므로, [촉탁연장] 등록을 할수 없습니다.", "dedANN_CODE" },
        { { "10250003", "20250701", "24" }, {} },
        // Nothing before a later confirmed order, except a work-injury leave.
        { { "10250002", "20250501", "04", "", "", "", "06" },
            "발령일자가 최근 발령일자 보다 작습니다.\r최근 발령일자(2025-06-01) 이후로 입력하세요.", "medANN_DATE" },
        { { "10250002", "20250501", "20" }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.entry.emp, c.entry.code, c.entry.date).toStdString());
        dialogs.clear();
        // Counted before each entry, so that a stored order shows as exactly one more and a
        // refused one as no change.
        const QString before = scalar("SELECT COUNT(*) FROM QA140MS");
        add(c.entry);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(dialogs.texts(), QStringList());
            // A successful save returns to browsing (1), while a refused one stays in the new
            // entry (3) with the input still open.
            EXPECT_EQ(f->Mode, 1);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140MS").toInt(), before.toInt() + 1);
            // The stored order is taken back out, so that each case starts from the fixture.
            exec(QStringLiteral("DELETE FROM QA140MS WHERE U_EMP_NO = '10200001'"));
            // Reloads the list, which still holds the deleted row. The delete selects by the
            // signed-in user, so seeded orders survive only while they carry another U_EMP_NO.
            driver->press(Qt::Key_F3);
        } else {
            EXPECT_EQ(lastMessage(), c.refusal);
            EXPECT_EQ(driver->focused(), c.focus);
            EXPECT_EQ(f->Mode, 3);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140MS"), before);
            // Cancels the refused entry, so that the next case can start with New again.
            driver->press(Qt::Key_F8);
        }
    }
}

TEST_F(OrderScreenTest, TheOrderCodeOpensItsFields)
{
    employee("10250002", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250002", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    openBatch();
    driver->press(Qt::Key_F4);
    // Leaving the number field looks up the employee and fills in the name.
    enter("dedEMP_NO", "10250002");
    EXPECT_EQ(f->dedEMP_K_NAME->text(), "직원");
    // A leave opens the return date only; position and the INTER flag stay closed.
    enter("dedANN_CODE", "11");
    EXPECT_EQ(f->dedANN_NAME->text(), "휴직");
    EXPECT_TRUE(f->medANN_REIN_DATE->isEnabled());
    EXPECT_FALSE(f->dedANN_POS_CODE->isEnabled());
    EXPECT_FALSE(f->dckANN_INTER_YN->isEnabled());
    // Standby (13) opens the duty and sets it to none.
    enter("dedANN_CODE", "13");
    // The code was changed within the same entry, so the field that 11 had opened must close
    // again.
    EXPECT_FALSE(f->medANN_REIN_DATE->isEnabled());
    EXPECT_TRUE(f->dedANN_DUTY_CODE->isEnabled());
    EXPECT_EQ(f->cdsList->fieldByName("ANN_DUTY_CODE").asString(), "09");
    EXPECT_EQ(f->dedANN_DUTY_NAME->text(), "없음");
    EXPECT_EQ(f->cdsList->fieldByName("ANN_INTER_YN").asString(), "N");
}

TEST_F(OrderScreenTest, RunningNumbersEditAndDelete)
{
    employee("10250002", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250002", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    openBatch();
    // Both orders have the same date, so the second must take the next running number, 02.
    add({ "10250002", "20250301", "03", "2000", "2000", "11", "05" });
    add({ "10250002", "20250301", "02", "", "", "10", "05" });
    // The three columns are joined in the query, and the adjacent literals form one expected
    // string: running number, code, batch.
    EXPECT_EQ(scalar("SELECT ANN_SEQ_NO || ANN_CODE || ANN_NO FROM QA140MS WHERE ANN_CODE = '03'"),
        "2025030101"
        "03"
        "2025000001");
    EXPECT_EQ(scalar("SELECT ANN_SEQ_NO FROM QA140MS WHERE ANN_CODE = '02'"), "2025030102");
    // The position before the promotion: the employee holds 11, while the order itself gives 10.
    EXPECT_EQ(f->cdsList->fieldByName("HS_ANN_POS_NAME").asString(), "과장");

    // Edit keeps the number; the employee cannot be changed.
    ASSERT_TRUE(f->cdsList->locate("ANN_SEQ_NO", { "2025030101" }));
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->Mode, 2);
    EXPECT_FALSE(f->dedEMP_NO->isEnabled());
    // Only the date moves to 2025-03-05. The number stays 2025030101, so its first eight digits
    // need not match the order date after an edit.
    enter("medANN_DATE", "20250305");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(scalar("SELECT ANN_DATE FROM QA140MS WHERE ANN_SEQ_NO = '2025030101'"), "2025-03-05");

    // Delete asks first (No is the default).
    ASSERT_TRUE(f->cdsList->locate("ANN_SEQ_NO", { "2025030102" }));
    dialogs.clear();
    // No answer is queued, so the box falls back to its default and the row must survive.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(), QStringList { "발령 : [2025-03-01] 승진\r\r삭제 하시겠습니까?" });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140MS WHERE ANN_SEQ_NO = '2025030102'"), "1");
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140MS WHERE ANN_SEQ_NO = '2025030102'"), "0");
    // The seeded hire and the edited transfer remain, as the seeded order belongs to this batch
    // too.
    EXPECT_EQ(f->RecordCount, 2);
}

TEST_F(OrderScreenTest, OrdersOfAnEmployeeAreConfirmedInTurn)
{
    employee("10250002", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250002", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    order({ "10250002", "2025030101", "2025-03-01", "03", "2000", "2000" });
    order({ "10250002", "2025040101", "2025-04-01", "02", "", "", "10", "05" });
    openBatch();

    // No Yes is queued, because the refusal comes before the question: the transfer of 2025-03-01
    // is still unconfirmed.
    confirm("10250002", "2025040101", 0);
    EXPECT_EQ(dialogs.shown().last().caption, "확정불가");
    EXPECT_EQ(lastMessage(),
        "발령일자 이전에 미확정 발령 자료가 존재합니다.\r먼저 발령일자(2025-04-01) 이전의 미확정 발령 자료를 "
        "확정하세요.");
    // The one history row is the seeded hire.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = '10250002'"), "1");

    dialogs.clear();
    confirm("10250002", "2025030101");
    EXPECT_EQ(dialogs.texts().value(0),
        "사원번호 : [10250002] 직원\r발령구분 : [2025-03-01] 전보\r\r개별 확정처리 하시겠습니까?");
    EXPECT_EQ(lastMessage(), "[전보] 확정처리가 완료 되었습니다.");
    // The current row shows the confirmation date without a new search.
    EXPECT_EQ(f->cdsList->fieldByName("ANN_FIX_DATE").asString(), db().serverDate());
    EXPECT_FALSE(f->bbtFixOne->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    confirm("10250002", "2025040101");
    EXPECT_EQ(lastMessage(), "[승진] 확정처리가 완료 되었습니다.");
    // The promotion gives no department, so 2000 is carried over from the transfer confirmed just
    // before it.
    EXPECT_EQ(asOf("10250002", "2025-04-01"), "2000/10/05");

    // A confirmed order is neither edited nor confirmed again.
    dialogs.clear();
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->Mode, 1);

    // The batch: nothing left to confirm, nothing called.
    dialogs.clear();
    driver->click("bbtFixAll");
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025000001] 이미 모든 발령건에 대한 확정처리가 완료 되었습니다." });
    // No wait window text means that the batch run was not started.
    EXPECT_TRUE(dialogs.waitTexts().isEmpty());
}

// Orders entered and confirmed through the screen: after each confirmation the employee master
// and the as-of rule give the department, position, class and dates of the order.
TEST_F(OrderScreenTest, ConfirmationExamples)
{
    employee("10250001");
    openBatch();
    const struct
    {
        Entry entry;
        int questions; // asked before the procedure runs
        const char *master; // dept|pos|cls|stay|entry|retirement
        // Dates on both sides of an order show the day it takes effect: 2025-02-28 still gives
        // 1000, 2025-03-01 gives 2000.
        QStringList asOf; // date=dept/pos/cls
    } steps[] = {
        { { "10250001", "20250102", "01", "1000", "1000", "11", "06", "09" }, 1, "1000|11|06|01|2025-01-02|",
            { "2025-01-01=//", "2025-01-02=1000/11/06" } },
        { { "10250001", "20250301", "03", "2000", "2000", "11", "06" }, 1, "2000|11|06|01|2025-01-02|",
            { "2025-02-28=1000/11/06", "2025-03-01=2000/11/06" } },
        { { "10250001", "20250401", "02", "", "", "10", "05" }, 1, "2000|10|05|01|2025-01-02|",
            { "2025-04-01=2000/10/05" } },
        { { "10250001", "20250501", "11", "", "", "", "", "", "20250801" }, 1, "2000|10|05|01|2025-01-02|",
            { "2025-05-15=2000/10/05" } },
        { { "10250001", "20250801", "12" }, 1, "2000|10|05|01|2025-01-02|", { "2025-08-01=2000/10/05" } },
        { { "10250001", "20251231", "10" }, 2, "2000|10|05|02|2025-01-02|2025-12-31", { "2025-12-31=2000/10/05" } },
    };
    // The steps build on each other and nothing is reset between them, so their order matters:
    // each order is confirmed before the next is entered.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.entry.date);
        dialogs.clear();
        add(s.entry);
        ASSERT_EQ(dialogs.texts(), QStringList());
        confirm("10250001", seqOf(s.entry.emp, s.entry.date), s.questions);
        // The questions plus the closing message; an extra warning or a missing question changes
        // the count.
        EXPECT_EQ(dialogs.texts().size(), s.questions + 1) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(
            row("QA010MS", "EMP_AFF_DEPT_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_STAY_CODE, EMP_ENT_DATE, EMP_RET_DATE",
                "EMP_NO = '10250001'"),
            s.master);
        // The part before "=" is the date to ask for, and the whole text is rebuilt so that a
        // failure shows the date as well.
        for (const QString &check : s.asOf)
            EXPECT_EQ(check.section('=', 0, 0) + "=" + asOf("10250001", check.section('=', 0, 0)), check);
    }
    // The leave ends the day before 2025-08-01, the date given both as planned return and in the
    // return order.
    EXPECT_EQ(scalar("SELECT ANN_END_DATE FROM QA140HS WHERE ANN_CODE = '11'"), "2025-07-31");
    // The dialogs are cleared at the start of each step, so these belong to the last one, the
    // retirement; index 1 is its second question.
    EXPECT_EQ(dialogs.shown().value(1).text, "정말 [퇴직] 처리 하시겠습니까?");
}

// A batch is confirmed all or nothing, under the wait window; a refused order names itself.
TEST_F(OrderScreenTest, BatchConfirmation)
{
    employee("10250001");
    employee("10250002", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250002", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    // This hire is valid by itself; it is there to show that the failing order below undoes it as
    // well.
    order({ "10250001", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "06", "09" });
    order({ "10250002", "2025030101", "2025-03-01", "17", "3000" }); // no acting post to end
    openBatch();

    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtFixAll");
    EXPECT_EQ(dialogs.texts().value(0),
        "발령번호 : 2025000001\r\r전체 확정처리 하시겠습니까?\r(미확정된 발령건에 대해서만 처리합니다)");
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    // The wait window must be gone and the transaction closed after the error too.
    EXPECT_FALSE(dialogs.waitWindowShown());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = '10250001'"), "0");
    EXPECT_FALSE(db().inTransaction());

    exec("DELETE FROM QA140MS WHERE ANN_CODE = '17'");
    // The order was deleted behind the screen's back, so Cancel and a new search reload the batch
    // before the second try.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtFixAll");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "[2025000001] 확정처리중 입니다." });
    EXPECT_EQ(lastMessage(), "[2025000001] 확정처리가 완료 되었습니다.");
    ASSERT_TRUE(f->cdsList->locate("EMP_NO", { "10250001" }));
    EXPECT_EQ(f->cdsList->fieldByName("ANN_FIX_DATE").asString(), db().serverDate());
    EXPECT_EQ(scalar("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10250001'"), "1000");
}

TEST_F(OrderScreenTest, HireCancellationDeletesTheEmployeeAfterTwoQuestions)
{
    employee("10250001", "02", "05", "1000", "2025-01-02");
    confirmedOrder({ "10250001", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
    // An earlier unconfirmed order, which would hold up an ordinary confirmation, does not stop a
    // hire cancellation.
    order({ "10250001", "2025020101", "2025-02-01", "03", "2000", "2000" });
    order({ "10250001", "2025030101", "2025-03-01", "35" });
    openBatch();

    ASSERT_TRUE(f->cdsList->locate("ANN_SEQ_NO", { "2025030101" }));
    // Yes and then No, which confirm() cannot queue: stopping at the second question must leave
    // the employee in place.
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::No);
    driver->click("bbtFixOne");
    EXPECT_EQ(dialogs.texts().value(1),
        "채용취소를 하시면 해당 사원[10250001]의 자료가 모두 삭제 됩니다.\r\r정말 [채용취소] 하시겠습니까?");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10250001'"), "1");

    // The refused attempt left the order unconfirmed, so the same row can be confirmed now.
    confirm("10250001", "2025030101", 2);
    EXPECT_EQ(lastMessage(), "채용취소 처리가 완료 되었습니다.\r해당 사원[10250001]의 자료가 모두 삭제되었습니다.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10250001'"), "0");
    EXPECT_EQ(f->Mode, 1);
}

} // namespace
