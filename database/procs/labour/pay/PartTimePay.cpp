/*
 * Turns the day hours of part-time contract periods into settlement rows for one pay date.
 * settlePartTimePay checks the run, locks the pay date, refuses a settlement that exists or is
 * closed, then reads the tax and premium rules. It loads the unsettled periods with their day
 * sums, computes pay, tax and deductions for each, inserts the rows and writes the hour sums back
 * to the same periods before a single commit. The steps rely on that order: the lock must precede
 * the checks, and the period list must be read before the inserts. PR_QKI030_01 offers the same
 * run as a stored procedure.
 */
#include "database/procs/labour/pay/PartTimePay.h"

#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/payroll/Figures.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <vector>

namespace insa::labour::pay {

namespace {

bool isDate(const QString &text)
{
    // A well-formed text that is no calendar day, such as '2024-02-30', fails here too.
    // lockPayDate relies on this check, because it turns the pay date into a number.
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Tells whether the query yields at least one row. The keys of `values` are the placeholder names
// without the colon, so each must match a name in `sql`.
bool exists(db::Connection &connection, const QString &sql, const QVariantMap &values)
{
    db::Query q(connection, sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.next();
}

// The periods of a pay date are settled by one workstation at a time: on PostgreSQL a lock of the
// pay date held until the transaction ends, taken before the checks so that a second run waits and
// then finds the first one's rows (SQLite's writer lock serialises the runs already). Every run
// that could write a period of the pay date takes it, whatever its month.
void lockPayDate(db::Connection &connection, const QString &payDate)
{
    if (!connection.isPostgres())
        return;
    // The server's lock of the pay date's runs, which only a user whose screens run them takes
    // (insa_lock_run); the kind tells it from the months' locks.
    constexpr qint64 kPayDateLocks = 0x514B3330; // "QK30"
    db::Query q(connection, QStringLiteral("SELECT insa_lock_run(:pKIND, :pDAY)"));
    // The day goes in as a number: '2024-03-15' loses its hyphens and becomes 20240315, so runs of
    // different pay dates do not wait for each other.
    q.bind(QStringLiteral("pKIND"), kPayDateLocks)
        .bind(QStringLiteral("pDAY"), QString(payDate).remove(u'-').toLongLong());
    q.exec();
    q.close();
}

// A period to settle with the sums of its days.
struct Period
{
    QString partNo, fromDate, toDate;
    // hourPay is a rate per hour; the other three are amounts for the whole period, not per day.
    // Transport and adjustment are added to the pay before tax, and the deduction is taken off
    // beside the taxes.
    qint64 hourPay = 0, transport = 0, adjustment = 0, deduction = 0;
    int days = 0;
    Decimal hours, overtime, night;
};

std::vector<Period> periodsToSettle(db::Connection &connection, const QString &payDate)
{
    // The outer join keeps periods that have no day rows, since an allowance alone is enough to be
    // settled. NOT EXISTS looks for the period in QK030MS under any month and pay date, so a
    // period already paid elsewhere is left out and not paid twice.
    db::Query q(connection,
        QStringLiteral("SELECT A.PART_NO, A.WORK_FROM_DATE, A.WORK_TO_DATE, A.WORK_TIME_PAY, A.WORK_TRAF_PAY, "
                       "A.WORK_SET_PAY, A.WORK_OTH_PAY, D.DAYS, D.HOURS, D.OT_HOURS, D.NI_HOURS "
                       "FROM QK020MS A LEFT OUTER JOIN (")
            + partTimeDaySumsSql()
            + QStringLiteral(") D ON D.PART_NO = A.PART_NO AND D.WORK_FROM_DATE = A.WORK_FROM_DATE "
                             "AND D.WORK_TO_DATE = A.WORK_TO_DATE "
                             "WHERE A.PAY_DATE = :pPAY_DATE "
                             "AND NOT EXISTS (SELECT 1 FROM QK030MS C WHERE C.PART_NO = A.PART_NO "
                             "AND C.WORK_FROM_DATE = A.WORK_FROM_DATE AND C.WORK_TO_DATE = A.WORK_TO_DATE) "
                             "ORDER BY A.PART_NO, A.WORK_FROM_DATE"));
    // The placeholder stands both in the day sums and in the outer WHERE, so the two parts have to
    // keep the same name for it.
    q.bind(QStringLiteral("pPAY_DATE"), payDate);
    q.exec();
    std::vector<Period> out;
    while (q.next()) {
        Period p;
        p.partNo = q.str(0);
        p.fromDate = q.str(1);
        p.toDate = q.str(2);
        p.hourPay = q.int64(3);
        p.transport = q.int64(4);
        p.adjustment = q.int64(5);
        p.deduction = q.int64(6);
        p.days = static_cast<int>(q.int64(7));
        p.hours = q.decimal(8);
        p.overtime = q.decimal(9);
        p.night = q.decimal(10);
        // A period without days and without an allowance pays nothing.
        if (p.days == 0 && p.transport == 0 && p.adjustment == 0)
            continue;
        // Only the periods kept here get a settlement row, have their hour sums written back and
        // count in the result of settlePartTimePay.
        out.push_back(p);
    }
    return out;
}

} // namespace

// The inner join gives no row for a period without day rows, which is why periodsToSettle joins
// this query from outside. Both ends of the period are included. COALESCE keeps one empty hour
// column from emptying the sum of a day: 8, NULL and 0 hours count as one day, while 0, NULL and 0
// count as none. The caller binds :pPAY_DATE.
QString partTimeDaySumsSql()
{
    // The days of a period are its part-timer's days inside its dates; a day counts as worked
    // when it has hours of any kind.
    return QStringLiteral(
        "SELECT P.PART_NO, P.WORK_FROM_DATE, P.WORK_TO_DATE, "
        "SUM(CASE WHEN COALESCE(W.WORK_TIME, 0) + COALESCE(W.WORK_OT_TIME, 0) + COALESCE(W.WORK_NI_TIME, 0) > 0 "
        "THEN 1 ELSE 0 END) AS DAYS, SUM(COALESCE(W.WORK_TIME, 0)) AS HOURS, "
        "SUM(COALESCE(W.WORK_OT_TIME, 0)) AS OT_HOURS, SUM(COALESCE(W.WORK_NI_TIME, 0)) AS NI_HOURS "
        "FROM QK020MS P JOIN QK021DT W ON W.PART_NO = P.PART_NO "
        "AND W.WORK_DATE >= P.WORK_FROM_DATE AND W.WORK_DATE <= P.WORK_TO_DATE "
        "WHERE P.PAY_DATE = :pPAY_DATE GROUP BY P.PART_NO, P.WORK_FROM_DATE, P.WORK_TO_DATE");
}

QString partTimeBadMonthText()
{
    return QStringLiteral("조회년월을 제대로 입력하세요.");
}

QString partTimeSettledText()
{
    return QStringLiteral("자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다.");
}

QString partTimeClosedText()
{
    return QStringLiteral("해당조건의 정산이 마감되었습니다.");
}

QString partTimeMonth(const QString &typed)
{
    // '2024-03' becomes '202403'. The text is not checked here, so settlePartTimePay validates the
    // month before it calls this.
    return typed.mid(0, 4) + typed.mid(5, 2);
}

bool partTimeSettled(db::Connection &connection, const QString &month, const QString &payDate, bool closedOnly)
{
    // Without closedOnly the %1 becomes empty and open rows count as well; settlePartTimePay asks
    // that way, so a run never adds to a settlement that is already there.
    return exists(connection,
        QStringLiteral("SELECT 1 FROM QK030MS WHERE PAY_YM = :pPAY_YM AND PAY_DATE = :pPAY_DATE %1 LIMIT 1")
            .arg(closedOnly ? QStringLiteral("AND CLOSE_YN = 'Y'") : QString()),
        { { "pPAY_YM", month }, { "pPAY_DATE", payDate } });
}

bool partTimeWindowClosed(
    db::Connection &connection, const QString &month, const QString &fromDate, const QString &toDate)
{
    // The window must match on both ends. A closed settlement over 2024-03-01 to 2024-03-15 does
    // not block one over 2024-03-01 to 2024-03-31.
    return exists(connection,
        QStringLiteral("SELECT 1 FROM QK030MS WHERE PAY_YM = :pPAY_YM AND PAY_FROM_DATE = :pFROM "
                       "AND PAY_TO_DATE = :pTO AND CLOSE_YN = 'Y' LIMIT 1"),
        { { "pPAY_YM", month }, { "pFROM", fromDate }, { "pTO", toDate } });
}

int settlePartTimePay(db::Connection &connection, const PartTimeRun &run)
{
    // The first day is added so that the month can be tested as a date: '2024-03' is tried as
    // '2024-03-01', and '2024-13' is refused.
    if (run.month.size() != 7 || !isDate(run.month + QStringLiteral("-01")))
        db::DbError::raise(kPartTimeBadMonth, partTimeBadMonthText());
    if (!isDate(run.payDate))
        db::DbError::raise(kPartTimeBadPayDate, QStringLiteral("정산일을 제대로 입력하세요."));
    const QString month = partTimeMonth(run.month);

    // The lock lasts as long as this transaction, so it has to be open before lockPayDate is
    // called. A refusal raised below leaves the function before the commit.
    db::Transaction tx(connection);
    lockPayDate(connection, run.payDate);
    if (partTimeSettled(connection, month, run.payDate))
        db::DbError::raise(kPartTimeSettled, partTimeSettledText());
    if (partTimeWindowClosed(connection, month, run.fromDate, run.toDate))
        db::DbError::raise(kPartTimeClosed, partTimeClosedText());
    // A tax period with an empty TODA_DATE is taken as open until 2100-01-01. Checking before the
    // rules are read lets the refusal name the date and say where the rates are loaded.
    if (!exists(connection,
            QStringLiteral("SELECT 1 FROM QH020MS WHERE FROM_DATE <= :pDATE "
                           "AND COALESCE(TODA_DATE, '2100-01-01') >= :pDATE LIMIT 1"),
            { { "pDATE", run.payDate } }))
        db::DbError::raise(kPartTimeNoTaxPeriod,
            QStringLiteral("정산일(%1)에 적용할 소득세 기준이 없습니다.").arg(run.payDate)
                + procs::payroll::loadGuidance(
                    QStringLiteral("QH020MS 기초세율"), run.payDate, procs::payroll::rateScreenPlace()));

    // Tax rules and premiums are those of the pay date, not of the days worked. A period that
    // spans a change of rates is therefore settled with one set throughout.
    const DailyTaxRules tax = DailyTaxRules::read(connection, run.payDate);
    const LabPremiums premiums = LabPremiums::read(connection, run.payDate);
    const Decimal full = Decimal::fromInt64(100);
    // Read once, so that all rows of a run carry the same time.
    const QString now = connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // The list is held in memory because both loops below need it. Once the first has inserted its
    // rows, the NOT EXISTS of the query would no longer find these periods.
    const std::vector<Period> periods = periodsToSettle(connection, run.payDate);
    db::BulkStatement insert(connection,
        QStringLiteral(
            "INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PAY_FROM_DATE, PAY_TO_DATE, "
            "TOT_WORK_DAY, WORK_PAY, OT_PAY, NI_PAY, TRAF_PAY, SET_PAY, TOT_PAY, TAX_INCM, TAX_RESD, OTH_DEDU, "
            "TOT_DEDU_PAY, TOT_REAL_PAY, CLOSE_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pPAY_YM, :pPAY_DATE, :pPART_NO, "
            ":pWORK_FROM_DATE, :pWORK_TO_DATE, :pPAY_FROM_DATE, :pPAY_TO_DATE, :pTOT_WORK_DAY, :pWORK_PAY, :pOT_PAY, "
            ":pNI_PAY, :pTRAF_PAY, :pSET_PAY, :pTOT_PAY, :pTAX_INCM, :pTAX_RESD, :pOTH_DEDU, :pTOT_DEDU_PAY, "
            ":pTOT_REAL_PAY, 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    for (const Period &p : periods) {
        // Ordinary hours go through the same function as the premium hours, with 100 in place of
        // the premium rate.
        const qint64 workPay = premiumPay(p.hourPay, p.hours, full);
        const qint64 otPay = premiumPay(p.hourPay, p.overtime, premiums.extended);
        // Where the day hours pass partTimeDayHoursRefusal, night hours lie within the work and
        // overtime hours. They are then already paid above, and this amount comes on top.
        const qint64 niPay = premiumPay(p.hourPay, p.night, premiums.night);
        // With 80,000 work, 15,000 overtime and 5,000 night pay, 10,000 transport and an
        // adjustment of -2,000 the total is 108,000. Transport and adjustment are thus part of the
        // amount that is taxed.
        const qint64 total = workPay + otPay + niPay + p.transport + p.adjustment;
        const DailyTax withheld = dailyWorkerTax(tax, total, p.days);
        // Continuing with 108,000: an income tax of 1,000, a resident tax of 100 and another
        // deduction of 3,000 would make 4,100, which leaves 103,900 as TOT_REAL_PAY.
        const qint64 deductions = withheld.incomeTax + withheld.residentTax + p.deduction;
        insert.row()
            .bind(QStringLiteral("pPAY_YM"), month)
            .bind(QStringLiteral("pPAY_DATE"), run.payDate)
            .bind(QStringLiteral("pPART_NO"), p.partNo)
            .bind(QStringLiteral("pWORK_FROM_DATE"), p.fromDate)
            .bind(QStringLiteral("pWORK_TO_DATE"), p.toDate)
            .bind(QStringLiteral("pPAY_FROM_DATE"), run.fromDate)
            .bind(QStringLiteral("pPAY_TO_DATE"), run.toDate)
            .bind(QStringLiteral("pTOT_WORK_DAY"), static_cast<qint64>(p.days))
            .bind(QStringLiteral("pWORK_PAY"), workPay)
            .bind(QStringLiteral("pOT_PAY"), otPay)
            .bind(QStringLiteral("pNI_PAY"), niPay)
            .bind(QStringLiteral("pTRAF_PAY"), p.transport)
            .bind(QStringLiteral("pSET_PAY"), p.adjustment)
            .bind(QStringLiteral("pTOT_PAY"), total)
            .bind(QStringLiteral("pTAX_INCM"), withheld.incomeTax)
            .bind(QStringLiteral("pTAX_RESD"), withheld.residentTax)
            .bind(QStringLiteral("pOTH_DEDU"), p.deduction)
            .bind(QStringLiteral("pTOT_DEDU_PAY"), deductions)
            .bind(QStringLiteral("pTOT_REAL_PAY"), total - deductions)
            .bind(QStringLiteral("pU_EMP_NO"), run.empNo)
            .bind(QStringLiteral("pU_DATE"), now)
            .bind(QStringLiteral("pU_IP"), run.ip);
        insert.add(p.partNo + u' ' + p.fromDate);
    }
    insert.finish();

    // The hour sums go back to the periods.
    db::BulkStatement hours(connection,
        QStringLiteral("UPDATE QK020MS SET WORK_TIME = :pWORK_TIME, WORK_OT_TIME = :pWORK_OT_TIME, "
                       "WORK_NI_TIME = :pWORK_NI_TIME WHERE PART_NO = :pPART_NO AND WORK_FROM_DATE = :pWORK_FROM_DATE "
                       "AND WORK_TO_DATE = :pWORK_TO_DATE"));
    for (const Period &p : periods) {
        // These are the very sums the pay was computed from, so the hours on the period agree with
        // its settlement row at the commit.
        hours.row()
            .bind(QStringLiteral("pWORK_TIME"), p.hours)
            .bind(QStringLiteral("pWORK_OT_TIME"), p.overtime)
            .bind(QStringLiteral("pWORK_NI_TIME"), p.night)
            .bind(QStringLiteral("pPART_NO"), p.partNo)
            .bind(QStringLiteral("pWORK_FROM_DATE"), p.fromDate)
            .bind(QStringLiteral("pWORK_TO_DATE"), p.toDate);
        hours.add(p.partNo + u' ' + p.fromDate);
    }
    hours.finish();
    tx.commit();
    // Zero is a normal result: a pay date with nothing left to settle is not refused.
    return static_cast<int>(periods.size());
}

db::ProcDef PR_QKI030_01()
{
    return { QStringLiteral("PR_QKI030_01"),
        db::textInputs({ "pPAY_YM", "pPAY_FROM_DATE", "pPAY_TO_DATE", "pPAY_DATE", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            // The values fill PartTimeRun by position, so their order must follow its fields:
            // month, window start, window end, pay date, employee number, IP. The row count is not
            // handed on to the caller.
            settlePartTimePay(call.db(),
                { call.str(QStringLiteral("pPAY_YM")), call.str(QStringLiteral("pPAY_FROM_DATE")),
                    call.str(QStringLiteral("pPAY_TO_DATE")), call.str(QStringLiteral("pPAY_DATE")),
                    call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) });
        } };
}

} // namespace insa::labour::pay
