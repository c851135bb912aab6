/*
 * Runs the monthly closing of labourers' attendance and overtime against a test database. Tests
 * put approved or unapproved day rows into QG100MS and QG106MS, or a closing row into QG110MS,
 * load the month's working record and ask for a closing, a reopening or the pay check. They then
 * compare the refusal text and, where it matters, the closing rows left behind. Tests that loop
 * over cases empty the tables first, because closings of one case would decide the next. The last
 * two tests need a second connection to the same data and run on PostgreSQL alone.
 */
#include "database/procs/attendance/MonthClosing.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"
#include "tests/support/TestDatabase.h"

#include <future>

using namespace insa;
using attendance::ClosingFlag;
using attendance::LabourClosingRow;

namespace {

// Who closes in these tests (the audit columns).
const attendance::ClosingWriter kWriter { QStringLiteral("10240001"), QStringLiteral("10.0.0.9") };

// Three months of the pay day 16: 202508 (2025-07-16..08-15), 202509 (08-16..09-15) and 202510
// (09-16..10-15).
class LabourClosingTest : public LabourApprovalFixture
{
protected:
    // The month's working record as a screen opened on `today` holds it.
    TQLabWorkVar month(const QString &yearMonth, const QString &today = QStringLiteral("2026-01-31"))
    {
        TQLabWorkVar var;
        LoadWorkVar(db(), var, QString());
        LoadWorkVar(db(), var, yearMonth);
        // Set after both loads, so the given date is the one the period check sees. The default
        // 2026-01-31 lies after the end of all three periods, which keeps that check out of tests
        // about other rules.
        var.Today = today;
        return var;
    }
    // Closes (or reopens) in a transaction of its own; the refusal's text, or "" when done.
    QString apply(
        const QString &yearMonth, ClosingFlag flag, bool closed, LabourClosingRow row = LabourClosingRow::Both)
    {
        TQLabWorkVar var = month(yearMonth);
        db().startTransaction();
        // An empty verdict means done. A refusal is committed as well, so a row written before
        // refusing would show up in closing().
        const attendance::ClosingVerdict verdict = attendance::applyClosing(db(), var, flag, closed, kWriter, row);
        db().commit();
        return verdict ? verdict->text : QString();
    }
    // A day row (QG100MS) or overtime row (QG106MS) of 16260001 with the two approval flags.
    void row(ClosingFlag flag, const QString &day, const QString &aff, const QString &bon = QStringLiteral("N"))
    {
        flagRows(flag == ClosingFlag::Work ? QStringLiteral("QG100MS") : QStringLiteral("QG106MS"), day,
            { QStringLiteral("16260001") });
        // The update goes by date and not by labourer, so a second call for the same day would
        // also overwrite the flags of the first; callers give each row its own day.
        run(QStringLiteral("UPDATE %1 SET AFF_APPR_YN = :pA, BON_APPR_YN = :pB WHERE LAB_DATE = :pD")
                .arg(flag == ClosingFlag::Work ? QStringLiteral("QG100MS") : QStringLiteral("QG106MS")),
            { { "pA", aff }, { "pB", bon }, { "pD", day } });
    }
    QStringList closing()
    {
        // COALESCE makes an unset OT_CLOS readable as an empty field: a row made for attendance
        // alone comes out as "202509|1||0", one made for both as "202509|1|0|0".
        insa::db::Query q(db(),
            QStringLiteral(
                "SELECT CLOS_MONT, WORK_CLOS, COALESCE(OT_CLOS, ''), PAYM_CLOS FROM QG110MS ORDER BY CLOS_MONT"));
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + u'|' + q.str(1) + u'|' + q.str(2) + u'|' + q.str(3);
        return out;
    }
};

// The chain on either page: a month closes after its previous month, or as the first month holding
// rows; it reopens only while the next month is open.
TEST_F(LabourClosingTest, MonthsCloseAndReopenInChainOrder)
{
    for (const ClosingFlag flag : { ClosingFlag::Work, ClosingFlag::Overtime }) {
        SCOPED_TRACE(flag == ClosingFlag::Work ? "attendance" : "overtime");
        run("DELETE FROM QG100MS");
        run("DELETE FROM QG106MS");
        run("DELETE FROM QG110MS");
        // One row falls in each period: 08-01 in 202508, 09-01 in 202509 and 10-01 in 202510. Both
        // approvals are given, so the order of the months is all that can refuse.
        for (const char *day : { "2025-08-01", "2025-09-01", "2025-10-01" })
            row(flag, QString::fromLatin1(day), QStringLiteral("Y"), QStringLiteral("Y"));
        const QString what = flag == ClosingFlag::Work ? QStringLiteral("월근태") : QStringLiteral("월OT");
        // The steps build on each other and must stay in this order. 202509 is refused while
        // 202508 is open, 202508 closes as the first month with rows, and once all three are
        // closed 202509 reopens only after 202510 has.
        const struct
        {
            const char *month;
            bool close;
            QString refusal;
        } steps[] = {
            { "202509", true,
                QStringLiteral("[2025-08] 전월 %1가 마감되지 않았습니다.\r(전월 %1를 먼저 마감하시기 바랍니다)")
                    .arg(what) },
            { "202508", true, {} },
            { "202508", true, QStringLiteral("[2025-08] 이미 %1 마감이 완료 되었습니다.").arg(what) },
            { "202509", true, {} },
            { "202510", true, {} },
            { "202509", false,
                QStringLiteral("[2025-10] 다음월의 %1가 마감되었으므로, 당월 %1 마감취소를 할수 없습니다.").arg(what) },
            { "202510", false, {} },
            { "202509", false, {} },
            { "202509", false, QStringLiteral("[2025-09] 이미 %1 마감취소가 완료 되었습니다.").arg(what) },
        };
        for (const auto &s : steps) {
            SCOPED_TRACE(std::string(s.month) + (s.close ? " close" : " reopen"));
            EXPECT_EQ(apply(QString::fromLatin1(s.month), flag, s.close), s.refusal);
        }
        // Reopening sets the flag back to 0 and keeps the row, so three rows remain with 202508
        // alone closed. The flag of the other page stays 0 throughout.
        const QStringList expected = flag == ClosingFlag::Work
            ? QStringList { "202508|1|0|0", "202509|0|0|0", "202510|0|0|0" }
            : QStringList { "202508|0|1|0", "202509|0|0|0", "202510|0|0|0" };
        EXPECT_EQ(closing(), expected);
        // The last write names its writer and the server's time.
        insa::db::Query audit(db(),
            QStringLiteral("SELECT U_EMP_NO || '|' || U_IP || '|' || U_DATE FROM QG110MS WHERE CLOS_MONT = '202509'"));
        // The time of day keeps moving, so the check stops at the server's date.
        audit.exec();
        ASSERT_TRUE(audit.next());
        EXPECT_TRUE(audit.str(0).startsWith(QStringLiteral("10240001|10.0.0.9|") + db().serverDate()))
            << audit.str(0).toStdString();
    }
}

// Rows before the previous period while the previous period holds none: the month is not the first.
TEST_F(LabourClosingTest, EarlierRowsWithAnEmptyOpenPreviousMonthRefuse)
{
    // 2025-07-01 lies before 2025-07-16, the start of 202508, and 2025-09-01 lies in 202509. That
    // leaves 202508 without rows or a closing, and the refusal differs from the one for an
    // unclosed previous month that has rows.
    row(ClosingFlag::Work, "2025-07-01", "Y");
    row(ClosingFlag::Work, "2025-09-01", "Y");
    EXPECT_EQ(apply("202509", ClosingFlag::Work, true), "[2025-09] 당월 월근태 마감을 할수 없습니다.");
    EXPECT_TRUE(closing().isEmpty());
}

// The month's own rows: attendance needs every row approved by HR (empty does not block);
// overtime only the rows the division approved.
TEST_F(LabourClosingTest, TheMonthsOwnRowsDecide)
{
    // No case has rows before 2025-08-16, so 202509 counts as the first month and the chain does
    // not interfere. The overtime pair N, N closes because the division never approved that row,
    // so its missing HR approval does not matter.
    const struct
    {
        ClosingFlag flag;
        QList<QPair<QString, QString>> rows; // AFF_APPR_YN, BON_APPR_YN
        const char *refusal;
    } cases[] = {
        { ClosingFlag::Work, {}, "[2025-09] 근태 자료가 존재하지 않습니다." },
        { ClosingFlag::Work, { { "Y", "Y" }, { "", "N" } }, "" },
        { ClosingFlag::Work, { { "Y", "Y" }, { "N", "Y" } }, "[2025-09] 미결재 근태 자료가 존재합니다." },
        { ClosingFlag::Overtime, {}, "[2025-09] OT 자료가 존재하지 않습니다." },
        { ClosingFlag::Overtime, { { "N", "N" } }, "" },
        { ClosingFlag::Overtime, { { "Y", "Y" }, { "N", "Y" } }, "[2025-09] 미결재 OT 자료가 존재합니다." },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG100MS");
        run("DELETE FROM QG106MS");
        run("DELETE FROM QG110MS");
        int day = 1;
        // Gives the pairs the days 2025-09-01, 2025-09-02 and so on, padded to two digits, all
        // inside the period that ends on 09-15.
        for (const auto &r : c.rows)
            row(c.flag, QStringLiteral("2025-09-%1").arg(day++, 2, 10, QChar(u'0')), r.first, r.second);
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(apply("202509", c.flag, true), QString::fromUtf8(c.refusal));
        // A non-empty expected text means a refusal, which must leave no closing row; a success
        // leaves exactly one.
        EXPECT_EQ(closing().size(), *c.refusal ? 0 : 1);
    }
}

// Before the period's last day, or with the pay closed from outside, both actions are refused.
TEST_F(LabourClosingTest, ThePeriodGuardRefusesBothActions)
{
    for (const char *action : { "월근태 마감", "월근태 마감취소" }) {
        TQLabWorkVar early = month("202509", "2025-09-14");
        const attendance::ClosingVerdict v = attendance::payRefusal(db(), early, QString::fromUtf8(action));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text,
            QStringLiteral("[2025-09-14] 급여종료일(2025-09-15) 전에는 %1 할수 없습니다.")
                .arg(QString::fromUtf8(action)));
        EXPECT_EQ(v->caption, QString::fromUtf8(action) + QStringLiteral("불가"));
        // The last day itself is allowed: 2025-09-14 is refused, 2025-09-15 is not.
        TQLabWorkVar last = month("202509", "2025-09-15");
        EXPECT_FALSE(attendance::payRefusal(db(), last, QString::fromUtf8(action)));
    }
    run("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202509', '1', '0', '1')");
    for (const char *action : { "월OT 마감", "월근태 마감취소" }) {
        // Loaded with the default date, well past 2025-09-15, so the refusal can come only from
        // PAYM_CLOS = '1' in the row above.
        TQLabWorkVar var = month("202509");
        const attendance::ClosingVerdict v = attendance::payRefusal(db(), var, QString::fromUtf8(action));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text,
            QStringLiteral("[2025-09] 급여 마감이 완료되었으므로, %1 할수 없습니다.").arg(QString::fromUtf8(action)));
    }
}

// The attendance-only screen creates the row with OT_CLOS empty; the overtime closing then updates it.
TEST_F(LabourClosingTest, AnAttendanceOnlyRowIsLaterClosedForOvertime)
{
    row(ClosingFlag::Work, "2025-09-01", "Y");
    row(ClosingFlag::Overtime, "2025-09-01", "Y", "Y");
    EXPECT_EQ(apply("202509", ClosingFlag::Work, true, LabourClosingRow::WorkOnly), "");
    EXPECT_EQ(closing(), QStringList { "202509|1||0" });
    // The working record reads the unset overtime flag as "N", the same as an open month, so the
    // overtime closing goes ahead and fills the existing row.
    EXPECT_EQ(month("202509").OtClosYN, "N");
    EXPECT_EQ(apply("202509", ClosingFlag::Overtime, true), "");
    EXPECT_EQ(closing(), QStringList { "202509|1|1|0" });
}

// Both transactions are open before either writes, and the second writes after the first has
// committed. It must then find the new row and update it instead of adding another. The flag is
// written directly, since applyClosing would refuse a month that is already closed.
TEST_F(LabourClosingTest, TwoUsersClosingTheSameNewMonthLeaveOneRow)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    auto other = insa::test::openSecondConnection(db());
    db().startTransaction();
    other->startTransaction();
    attendance::writeLabourClosingFlag(db(), "202509", ClosingFlag::Work, true, kWriter);
    db().commit();
    attendance::writeLabourClosingFlag(*other, "202509", ClosingFlag::Work, true, kWriter);
    other->commit();
    EXPECT_EQ(closing(), QStringList { "202509|1|0|0" });
}

// The closing and the HR withdrawal of a day of the month take the same month lock: whichever
// waits sees what the other committed, so a closed month never holds a withdrawn day.
TEST_F(LabourClosingTest, ClosingAndDayApprovalOfAMonthSerialise)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    // The refusal arrives as an exception here but as a verdict in the closing; both become plain
    // text so that either can run first or second and be compared alike.
    auto withdraw = [](insa::db::Connection &c) {
        try {
            procs::labour::runDayApproval(
                c, { "202509", D, procs::labour::kDayHr, {}, false, false, { "10240001", "10.0.0.9" } });
            return QStringLiteral("withdrawn");
        } catch (const insa::db::DbError &) {
            return QStringLiteral("refused");
        }
    };
    auto close = [](insa::db::Connection &c) {
        TQLabWorkVar var;
        LoadWorkVar(c, var, QString());
        LoadWorkVar(c, var, "202509");
        const auto verdict = attendance::applyClosing(c, var, ClosingFlag::Work, true, kWriter);
        return verdict ? verdict->text : QStringLiteral("closed");
    };
    // If the closing commits first, the withdrawal meets a closed month and the day stays 'Y'. If
    // the withdrawal commits first, the closing finds the day at 'N', refuses and writes no row.
    const struct
    {
        const char *what;
        bool closingFirst;
        QString closing, withdrawal, state;
    } cases[] = {
        { "the withdrawal waits for the open closing", true, "closed", "refused", "1|Y" },
        { "the closing waits for the open withdrawal", false, "[2025-09] 미결재 근태 자료가 존재합니다.", "withdrawn",
            "|N" },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG100MS");
        run("DELETE FROM QG110MS");
        row(ClosingFlag::Work, D, "Y", "Y");
        auto other = insa::test::openSecondConnection(db());
        // A third connection is needed to watch for the lock: the first sits in its open
        // transaction and the second is blocked in the other thread.
        auto observer = insa::test::openSecondConnection(db());
        insa::db::Connection &second = *other;
        db().startTransaction();
        const QString first = c.closingFirst ? close(db()) : withdraw(db());
        // The second action blocks until the commit below, so it needs its own thread. With
        // std::launch::async it starts at once; a deferred start would wait for get(), after the
        // commit, and nothing would ever contend.
        auto waiting = std::async(std::launch::async, [&] {
            second.startTransaction();
            const QString out = c.closingFirst ? withdraw(second) : close(second);
            second.commit();
            return out;
        });
        // Must not become an ASSERT: leaving here would destroy the future, whose destructor waits
        // for the thread, while this transaction still holds the lock that thread wants.
        EXPECT_TRUE(insa::test::waitForLockWaiter(*observer)) << c.what;
        db().commit();
        const QString later = waiting.get();
        EXPECT_EQ(c.closingFirst ? first : later, c.closing) << c.what;
        EXPECT_EQ(c.closingFirst ? later : first, c.withdrawal) << c.what;
        // MAX over an empty QG110MS still yields a value row, which COALESCE turns into an empty
        // text; "|N" therefore means no closing and a withdrawn day.
        insa::db::Query q(db(),
            QStringLiteral("SELECT (SELECT COALESCE(MAX(WORK_CLOS), '') FROM QG110MS), AFF_APPR_YN FROM QG100MS"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(0) + u'|' + q.str(1), c.state) << c.what;
    }
}

} // namespace
