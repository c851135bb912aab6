/*
 * Tests the rules that decide whether a personnel order may be saved, numbered or confirmed,
 * against seven employees whose orders are stored before each test. Most tests run a table of
 * cases: values() fills an order, a check judges it, and describe() turns the outcome into one
 * line to compare with the expected text. Orders that are already stored also need their number
 * and grid confirmation date, which small lambdas add. Some tests insert or update orders between
 * their checks, so the statements there depend on their order.
 */
#include "database/procs/personnel/rules/OrderRules.h"
#include "platform/db/DbError.h"
#include "tests/personnel/OrderFixture.h"

using namespace insa::personnel;
using insa::test::OrderRow;

namespace {

// Employees of the rule cases:
//   10240001 has no order yet.
//   10240002 regular staff in 2000: hired 2024-01-01 (1000), moved to 2000 on 2024-06-01, both confirmed.
//   10240003 regular staff in 1000: acting post in 2000 since 2024-02-01 and leave since 2024-03-01, in progress.
//   10240004 executive appointed 2024-01-01, appointment in progress.
//   10240005 contract staff (class 98).
//   10240006 hired 2024-01-01; unconfirmed leave 2024-04-01 and acting post in 3000 2024-04-02.
//   10240007 only an unconfirmed hire of 2024-05-01.
class OrderRulesTest : public insa::test::OrderFixture
{
protected:
    void SetUp() override
    {
        // Runs first so that the departments and order-code names are in place before the
        // employees and orders that use them.
        OrderFixture::SetUp();
        employee("10240001");
        // The master says 2000, the department after the transfer below, because confirmedOrder()
        // does not update QA010MS. The concurrent-post case that compares with the main department
        // relies on this value.
        employee("10240002", "02", "05", "2000", "2024-01-01");
        confirmedOrder({ "10240002", "2024010101", "2024-01-01", "01", "1000", "1000", "11", "05", "09" });
        confirmedOrder({ "10240002", "2024060101", "2024-06-01", "03", "2000", "2000" });
        employee("10240003", "02", "05", "1000", "2024-01-01");
        confirmedOrder({ "10240003", "2024010101", "2024-01-01", "01", "1000", "1000", "11", "05", "09" });
        // Neither this acting post nor the leave after it gets an end date, so both count as in
        // progress. The cases on conflicts and on ending orders build on that.
        confirmedOrder({ "10240003", "2024020101", "2024-02-01", "16", "2000", "2000" });
        confirmedOrder({ "10240003", "2024030101", "2024-03-01", "11" });
        employee("10240004", "01", "01", "1000", "2024-01-01");
        // The last argument replaces the default kind 02 in the history row, so that it agrees
        // with kind 01 in the master.
        confirmedOrder({ "10240004", "2024010101", "2024-01-01", "22", "1000", "1000", "03", "01", "01" }, "01");
        employee("10240005", "03", "98", "1000", "2024-01-01");
        confirmedOrder({ "10240005", "2024010101", "2024-01-01", "01", "1000", "1000", "11", "98", "09" }, "03");
        employee("10240006", "02", "05", "1000", "2024-01-01");
        confirmedOrder({ "10240006", "2024010101", "2024-01-01", "01", "1000", "1000", "11", "05", "09" });
        // order() instead of confirmedOrder(): this leave and the acting post after it stay open
        // for the conflict, numbering and confirmation cases.
        order({ "10240006", "2024040101", "2024-04-01", "11" });
        order({ "10240006", "2024040201", "2024-04-02", "16", "3000", "3000" });
        // No kind, class or entry date is given, since the hire that would bring them is still
        // unconfirmed.
        employee("10240007");
        order({ "10240007", "2024050101", "2024-05-01", "01", "1000", "1000", "11", "05", "09" });
    }
};

// Builds an order as the screen would hand it over for a new entry: the sequence number and the
// confirmation date are not set. The reason is fixed to 01, so a case about a missing reason has
// to clear it afterwards. The arguments after the code follow the sequence of OrderRow up to the
// duty; the return date then comes directly, without a batch number.
OrderValues values(const char *emp, const char *date, const char *code, const char *dept = "", const char *acc = "",
    const char *pos = "", const char *cls = "", const char *duty = "", const char *rein = "")
{
    OrderValues v;
    v.empNo = QString::fromUtf8(emp);
    v.annDate = QString::fromUtf8(date);
    v.annCode = QString::fromUtf8(code);
    v.annReasCode = QStringLiteral("01");
    v.annAffDeptCode = QString::fromUtf8(dept);
    v.annAccDeptCode = QString::fromUtf8(acc);
    v.annPosCode = QString::fromUtf8(pos);
    v.annClsCode = QString::fromUtf8(cls);
    v.annDutyCode = QString::fromUtf8(duty);
    v.annReinDate = QString::fromUtf8(rein);
    return v;
}

// Puts caption, message and field into one string, so a single comparison covers all three. A
// refusal that names no field ends in " / " with nothing behind it, which is why some expected
// texts have that tail. An empty optional means the order was accepted.
QString describe(const std::optional<OrderRefusal> &r)
{
    return r ? r->caption + " / " + r->message + " / " + r->field : QStringLiteral("accepted");
}

// One order with the outcome it should have. A null `expected` is understood in
// SaveChecksOfNewOrders alone, where it stands for the refusal of a wrong first order; the table
// of stored orders has to give its texts in full.
struct SaveCase
{
    const char *what;
    OrderValues order;
    const char *expected; // "accepted" or "caption / message / field"
};

TEST_F(OrderRulesTest, SaveChecksOfNewOrders)
{
    // Kept apart from the table because the loop below joins caption and field to it at run time.
    const QString first = "현재 [채용], [임원위촉], [고문위촉], [신분전환], [감사위촉] 발령만 등록 가능합니다.";
    // Boundaries are tested from both sides. A leave from 2024-07-01 to 2024-07-15 spans 14 days
    // and is refused, to 2024-07-16 it spans 15 and passes; a return on the order date itself gets
    // a message of its own. Department names in the messages follow the order date: 2000 reads 관리팀
    // for 2024-04-01 and 관리본부 for 2025-02-01. Order 11 dated 2024-03-01 is refused because of the
    // confirmed transfer of 2024-06-01, while order 20 on the same date passes.
    const SaveCase cases[] = {
        // Employee number, date, code and reason.
        { "short employee number", values("1024000", "2024-07-01", "02", "", "", "10"),
            "입력오류 / 사원번호(8자리)를 제대로 입력하세요. / EMP_NO" },
        { "invalid date", values("10240002", "2024-02-30", "02", "", "", "10"),
            "입력오류 / 발령일자를 제대로 입력하세요. / ANN_DATE" },
        { "before the entry date", values("10240002", "2023-12-31", "02", "", "", "10"),
            "입력오류 / 발령일자(2023-12-31)를 입사일(2024-01-01) 이후로 입력하세요. / ANN_DATE" },
        { "no order code", values("10240002", "2024-07-01", ""), "입력오류 / 발령구분을 입력하세요. / ANN_CODE" },
        // The five first orders, and nothing else, for an employee without orders.
        { "first order 01", values("10240001", "2024-07-01", "01", "1000", "1000", "11", "05", "09"), "accepted" },
        { "first order 22", values("10240001", "2024-07-01", "22", "1000", "1000", "03", "01", "01"), "accepted" },
        { "first order 23", values("10240001", "2024-07-01", "23", "1000", "1000"), "accepted" },
        { "first order 26", values("10240001", "2024-07-01", "26", "1000", "1000", "03", "01", "01"), "accepted" },
        { "first order 28", values("10240001", "2024-07-01", "28", "1000", "1000", "03", "01", "01"), "accepted" },
        { "no first order", values("10240001", "2024-07-01", "02", "", "", "10", "05"), nullptr },
        { "second hire", values("10240002", "2024-07-01", "01", "1000", "1000", "11", "05", "09"),
            "등록불가 / [채용] 등록 할수 없습니다. / ANN_CODE" },
        { "second status change", values("10240002", "2024-07-01", "23", "1000", "1000"),
            "등록불가 / [신분전환] 등록 할수 없습니다. / ANN_CODE" },
        // Executives retire by dismissal only; only executives are dismissed.
        { "executive retirement", values("10240004", "2024-07-01", "10"),
            "등록불가 / 임원직은 [퇴직] 발령이 아닌 [해촉] 발령만 가능합니다. / ANN_CODE" },
        { "dismissal of staff", values("10240002", "2024-07-01", "30"),
            "등록불가 / 임원직만 [해촉] 발령이 가능합니다. / ANN_CODE" },
        // Required fields.
        { "promotion without position", values("10240002", "2024-07-01", "02"),
            "입력오류 / 직위를 입력하세요. / ANN_POS_CODE" },
        { "class step without class", values("10240002", "2024-07-01", "04"),
            "입력오류 / 직급을 입력하세요. / ANN_CLS_CODE" },
        { "13 without duty", values("10240002", "2024-07-01", "13", "1000", "1000"),
            "입력오류 / 직책을 입력하세요. / ANN_DUTY_CODE" },
        { "13 with a duty", values("10240002", "2024-07-01", "13", "1000", "1000", "", "", "03"),
            "입력오류 / [대기발령] 은 직책을 [없음] 으로 입력하세요. / ANN_DUTY_CODE" },
        { "32 with duty 09", values("10240002", "2024-07-01", "32", "", "", "", "", "09"), "accepted" },
        { "08 without department", values("10240002", "2024-07-01", "08"),
            "입력오류 / 인사부서를 입력하세요. / ANN_AFF_DEPT_CODE" },
        { "08 without accounting department", values("10240002", "2024-07-01", "08", "3000"),
            "입력오류 / 회계부서를 입력하세요. / ANN_ACC_DEPT_CODE" },
        // Leave: the expected return date.
        { "leave, no return date", values("10240002", "2024-07-01", "11"), "accepted" },
        { "leave, 14 days", values("10240002", "2024-07-01", "11", "", "", "", "", "", "2024-07-15"),
            "입력오류 / 휴직은 기간이 15일이상 되어야 가능합니다.\r복직예정일을 발령일자 보다 15일이상 크게 "
            "입력하세요. / ANN_REIN_DATE" },
        { "leave, 15 days", values("10240002", "2024-07-01", "11", "", "", "", "", "", "2024-07-16"), "accepted" },
        { "leave, return on the order date", values("10240002", "2024-07-01", "11", "", "", "", "", "", "2024-07-01"),
            "입력오류 / 복직예정일을 발령일자 보다 크게 입력하세요. / ANN_REIN_DATE" },
        { "leave, invalid return date", values("10240002", "2024-07-01", "11", "", "", "", "", "", "2024-13-01"),
            "입력오류 / 복직예정일을 제대로 입력하세요. / ANN_REIN_DATE" },
        // A later confirmed order: only 20 may lie before it.
        { "before a confirmed order", values("10240002", "2024-03-01", "11"),
            "등록불가 / 발령일자가 최근 발령일자 보다 작습니다.\r최근 발령일자(2024-06-01) 이후로 입력하세요. / "
            "ANN_DATE" },
        { "20 before a confirmed order", values("10240002", "2024-03-01", "20"), "accepted" },
        // Conflicts with unconfirmed orders.
        { "second unconfirmed leave", values("10240006", "2024-05-01", "11"),
            "등록불가 / 발령구분 : 휴직\r\r이미 같은 발령이 미확정 상태로 등록 되어 있습니다. / ANN_CODE" },
        { "injury leave beside an unconfirmed leave", values("10240006", "2024-05-01", "20"),
            "등록불가 / [휴직, 공상] 발령은 동시에 진행 될수 없습니다.\r이미 다른 발령이 확정처리 되지 않은 상태로 "
            "등록 되어 있습니다. / ANN_CODE" },
        { "second unconfirmed acting post in 3000", values("10240006", "2024-05-01", "16", "3000", "3000"),
            "등록불가 / 발령구분 : 직무대리\r발령부서 : 시설팀\r\r이미 같은 발령이 미확정 상태로 등록 되어 있습니다. / "
            "ANN_CODE" },
        { "concurrent post beside an unconfirmed acting post in 3000",
            values("10240006", "2024-05-01", "18", "3000", "3000"),
            "등록불가 / [직무대리, 겸직] 발령은 같은 부서(시설팀)에 대해서 동시에 진행 될수 없습니다.\r이미 다른 "
            "발령이 확정처리 되지 않은 상태로 등록 되어 있습니다. / ANN_AFF_DEPT_CODE" },
        { "acting post in another department", values("10240006", "2024-05-01", "16", "2000", "2000"), "accepted" },
        // Conflicts with orders in progress.
        { "leave in progress", values("10240003", "2024-04-01", "11"),
            "등록불가 / 발령구분 : 휴직\r\r이미 같은 발령이 진행 중 입니다. / ANN_CODE" },
        { "injury leave during a leave", values("10240003", "2024-04-01", "20"),
            "등록불가 / [휴직, 공상] 발령은 동시에 진행 될수 없습니다.\r이미 다른 발령이 진행 중 입니다. / ANN_CODE" },
        { "acting post in progress", values("10240003", "2024-04-01", "16", "2000", "2000"),
            "등록불가 / 발령구분 : 직무대리\r발령부서 : 관리팀\r\r이미 같은 발령이 진행 중 입니다. / ANN_CODE" },
        { "concurrent post during an acting post", values("10240003", "2024-04-01", "18", "2000", "2000"),
            "등록불가 / [직무대리, 겸직] 발령은 같은 부서(관리팀)에 대해서 동시에 진행 될수 없습니다.\r이미 다른 "
            "발령이 진행 중 입니다. / ANN_AFF_DEPT_CODE" },
        { "department named as of the order date", values("10240003", "2025-02-01", "18", "2000", "2000"),
            "등록불가 / [직무대리, 겸직] 발령은 같은 부서(관리본부)에 대해서 동시에 진행 될수 없습니다.\r이미 다른 "
            "발령이 진행 중 입니다. / ANN_AFF_DEPT_CODE" },
        // Ending orders need their opening order in progress.
        { "return from leave", values("10240003", "2024-04-01", "12"), "accepted" },
        { "end of the acting post in 2000", values("10240003", "2024-04-01", "17", "2000"), "accepted" },
        { "end of an acting post in 3000", values("10240003", "2024-04-01", "17", "3000"),
            "등록불가 / 발령구분 : 직무대리해제\r발령부서 : 시설팀\r\r원 발령이 존재하지 않습니다. / ANN_CODE" },
        { "return without leave", values("10240002", "2024-07-01", "12"),
            "등록불가 / 발령구분 : 복직\r\r원 발령이 존재하지 않습니다. / ANN_CODE" },
        { "injury return without injury leave", values("10240002", "2024-07-01", "37"),
            "등록불가 / 발령구분 : 공상복직\r\r원 발령이 존재하지 않습니다. / ANN_CODE" },
        // Concurrent post in the main department.
        { "concurrent post in the main department", values("10240002", "2024-07-01", "18", "2000", "2000"),
            "등록불가 / 발령구분 : 겸직\r발령부서 : 관리팀\r\r인사기본의 주 부서와 같습니다. 다른 부서를 선택하세요. / "
            "ANN_AFF_DEPT_CODE" },
        { "concurrent post in another department", values("10240002", "2024-07-01", "18", "3000", "3000"), "accepted" },
        // Contract staff only.
        { "24 for regular staff", values("10240002", "2024-07-01", "24"),
            "등록불가 / 촉탁직이 아니므로, [촉탁연장] 등록을 할수 없습니다. / ANN_CODE" },
        { "24 for class 98", values("10240005", "2024-07-01", "24"), "accepted" },
        // Dismissals need the appointment in progress.
        { "dismissal of the executive", values("10240004", "2024-07-01", "30"), "accepted" },
        { "dismissal of an adviser never appointed", values("10240004", "2024-07-01", "27"),
            "등록불가 / 발령구분 : 고문해촉\r\r위촉 발령이 존재하지 않습니다. / ANN_CODE" },
    };
    for (const SaveCase &c : cases) {
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : "등록불가 / " + first + " / ANN_CODE";
        // Insert mode tells the check that the order is not stored yet. The case name goes into
        // the failure output, since the expected texts alone would not show which row of the table
        // failed.
        EXPECT_EQ(describe(checkOrderSave(db(), c.order, OrderMode::Insert)), expected) << c.what;
    }

    // A separate case because values() always sets a reason. The rest is a promotion of regular
    // staff with its position filled in.
    OrderValues noReason = values("10240002", "2024-07-01", "02", "", "", "10");
    noReason.annReasCode.clear();
    EXPECT_EQ(describe(checkOrderSave(db(), noReason, OrderMode::Insert)),
        "입력오류 / 발령사유을 입력하세요. / ANN_REAS_CODE");
}

TEST_F(OrderRulesTest, SaveChecksOfStoredOrders)
{
    // Turns an order into one that is already stored. The fix date is what the grid row shows and
    // can differ from the database, for example when someone else confirmed the order after the
    // grid was loaded. The order is taken by value, so the lambda changes its own copy.
    auto stored = [](OrderValues v, const char *seq, const char *fixDate = "") {
        v.annSeqNo = QString::fromUtf8(seq);
        v.annFixDate = QString::fromUtf8(fixDate);
        return v;
    };
    // Both sources of a confirmation date are covered. The order 2024060101 is confirmed in the
    // database while its grid date is empty, and 2024040101 has a grid date while its stored row
    // is unconfirmed; both are refused with the same text. The number 2024040901 is one the
    // fixture does not store, which plays the part of an order deleted in the meantime. In the
    // first case the number stays 2024040101 although the date moves to 2024-04-05.
    const SaveCase cases[] = {
        // An order never conflicts with itself, even with its date changed.
        { "leave moved to another date", stored(values("10240006", "2024-04-05", "11"), "2024040101"), "accepted" },
        // The only order of an employee keeps the rules of a first order.
        { "only order stays a hire",
            stored(values("10240007", "2024-05-02", "01", "1000", "1000", "11", "05", "09"), "2024050101"),
            "accepted" },
        { "only order turned into a transfer",
            stored(values("10240007", "2024-05-02", "03", "2000", "2000"), "2024050101"),
            "등록불가 / 현재 [채용], [임원위촉], [고문위촉], [신분전환], [감사위촉] 발령만 등록 가능합니다. / "
            "ANN_CODE" },
        { "later order turned into a hire",
            stored(values("10240006", "2024-04-01", "01", "1000", "1000", "11", "05", "09"), "2024040101"),
            "등록불가 / [채용] 등록 할수 없습니다. / ANN_CODE" },
        // CheckEditable("저장").
        { "confirmed in the database",
            stored(values("10240002", "2024-06-01", "03", "2000", "2000", "11", "05"), "2024060101"),
            "저장불가 / 확정처리된 자료입니다. / " },
        { "confirmed in the grid row", stored(values("10240006", "2024-04-01", "11"), "2024040101", "2024-04-01"),
            "저장불가 / 확정처리된 자료입니다. / " },
        { "deleted meanwhile", stored(values("10240006", "2024-04-09", "11"), "2024040901"),
            "저장불가 / 해당 발령자료가 존재하지 않습니다. / " },
    };
    // Edit mode lets the check leave the stored order itself out of the comparison; in Insert mode
    // the same leave would meet its own unconfirmed row as a conflict.
    for (const SaveCase &c : cases)
        EXPECT_EQ(describe(checkOrderSave(db(), c.order, OrderMode::Edit)), QString::fromUtf8(c.expected)) << c.what;
}

TEST_F(OrderRulesTest, RunningNumbersPerEmployeeAndDate)
{
    // An employee without orders starts at 01.
    EXPECT_EQ(nextAnnSeqNo(db(), "10240001", "2024-04-01"), "2024040101");
    // 2024040101 is taken, so 02 follows. The employee's order 2024040201 belongs to the next day
    // and does not count.
    EXPECT_EQ(nextAnnSeqNo(db(), "10240006", "2024-04-01"), "2024040102");

    // A stored order whose date changed keeps its number, which still holds the old date.
    exec("UPDATE QA140MS SET ANN_DATE = '2024-04-10' WHERE EMP_NO = '10240006' AND ANN_SEQ_NO = '2024040101'");
    // No order is dated 2024-04-01 any more, yet 2024040101 still exists. Numbering by the date
    // column would hand out that number a second time, so the digits inside the stored numbers
    // have to decide.
    EXPECT_EQ(nextAnnSeqNo(db(), "10240006", "2024-04-01"), "2024040102");
    // The moved order is dated 2024-04-10 but its number begins with 20240401, so the new date
    // starts at 01.
    EXPECT_EQ(nextAnnSeqNo(db(), "10240006", "2024-04-10"), "2024041001");

    // The 99th order of a day is the last one.
    order({ "10240002", "2024070198", "2024-07-01", "02", "", "", "10" });
    // The employee has a single order on this day, numbered 98. The result 99 shows that the
    // highest number counts and not how many orders there are.
    EXPECT_EQ(nextAnnSeqNo(db(), "10240002", "2024-07-01"), "2024070199");
    // With 98 stored, one number is still free, so the save check lets another order through.
    EXPECT_EQ(
        describe(checkOrderSave(db(), values("10240002", "2024-07-01", "02", "", "", "10", "05"), OrderMode::Insert)),
        "accepted");
    // Takes the last two-digit number. The same order that was accepted just above must now be
    // refused, with the date as the field to correct.
    order({ "10240002", "2024070199", "2024-07-01", "02", "", "", "10" });
    EXPECT_EQ(
        describe(checkOrderSave(db(), values("10240002", "2024-07-01", "02", "", "", "10", "05"), OrderMode::Insert)),
        "등록불가 / 같은 발령일자(2024-07-01)의 발령은 99건까지 등록 할수 있습니다. / ANN_DATE");
    // nextAnnSeqNo() has to refuse by itself too, for a caller that did not run the save check
    // first. ADD_FAILURE is needed because a call that returned normally would otherwise let the
    // test pass. An exception of another type is not caught here and fails the test.
    try {
        nextAnnSeqNo(db(), "10240002", "2024-07-01");
        ADD_FAILURE() << "a 100th order of the day was numbered";
    } catch (const insa::db::DbError &e) {
        EXPECT_EQ(e.nativeCode(), 20160);
    }
}

TEST_F(OrderRulesTest, ConfirmationPreconditions)
{
    // Fills in the key, the date and the code only. Department, position and the other values stay
    // empty, even for the acting post, as the outcomes here turn on the stored orders and the grid
    // date.
    auto one = [](const char *emp, const char *seq, const char *date, const char *code, const char *gridFix = "") {
        OrderValues v = values(emp, date, code);
        v.annSeqNo = QString::fromUtf8(seq);
        v.annFixDate = QString::fromUtf8(gridFix);
        return v;
    };
    // Dated after the two unconfirmed orders of the same employee. That puts it in the position in
    // which an ordinary order is refused, and the case below expects code 35 to pass all the same.
    order({ "10240006", "2024050101", "2024-05-01", "35" });
    // The order of 2024-04-02 is refused because the leave of 2024-04-01 is still unconfirmed; the
    // leave itself has only a confirmed hire before it and passes.
    const struct
    {
        const char *what;
        OrderValues order;
        const char *expected;
    } cases[] = {
        { "the first of two unconfirmed orders", one("10240006", "2024040101", "2024-04-01", "11"), "accepted" },
        { "the second of two unconfirmed orders", one("10240006", "2024040201", "2024-04-02", "16"),
            "확정불가 / 발령일자 이전에 미확정 발령 자료가 존재합니다.\r먼저 발령일자(2024-04-02) 이전의 미확정 발령 "
            "자료를 확정하세요. / " },
        { "a hire cancellation after unconfirmed orders", one("10240006", "2024050101", "2024-05-01", "35"),
            "accepted" },
        { "an order confirmed before", one("10240002", "2024060101", "2024-06-01", "03"),
            "확정불가 / 확정처리된 자료입니다. / " },
        { "an order confirmed in the grid", one("10240006", "2024040101", "2024-04-01", "11", "2024-04-01"),
            "확정불가 / 확정처리된 자료입니다. / " },
        { "an order deleted meanwhile", one("10240006", "2024040901", "2024-04-09", "11"),
            "확정불가 / 해당 발령자료가 존재하지 않습니다. / " },
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(checkConfirmOne(db(), c.order)), QString::fromUtf8(c.expected)) << c.what;

    // The word passed in becomes the start of the caption: 수정 gives 수정불가, just as the save cases
    // above show 저장불가.
    EXPECT_EQ(
        describe(checkEditable(db(), "수정", "10240002", "2024060101", "")), "수정불가 / 확정처리된 자료입니다. / ");
    EXPECT_EQ(describe(checkEditable(db(), "삭제", "10240006", "2024040101", "")), "accepted");

    // The fixture's orders share the default batch number, and several of them are unconfirmed, so
    // there is still something to confirm.
    EXPECT_EQ(describe(checkConfirmAll(db(), "2025000001")), "accepted");
    // Stamps the whole batch, including orders that had a date before. With no unconfirmed order
    // left, the same call must now refuse.
    exec("UPDATE QA140MS SET ANN_FIX_DATE = '2024-12-31' WHERE ANN_NO = '2025000001'");
    EXPECT_EQ(describe(checkConfirmAll(db(), "2025000001")),
        "확정불가 / [2025000001] 이미 모든 발령건에 대한 확정처리가 완료 되었습니다. / ");
    // A batch number that no order carries gets the same message as a finished batch, since
    // neither has an unconfirmed order.
    EXPECT_EQ(describe(checkConfirmAll(db(), "2099000001")),
        "확정불가 / [2099000001] 이미 모든 발령건에 대한 확정처리가 완료 되었습니다. / ");
}

} // namespace
