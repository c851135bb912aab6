/*
 * Turns the salon visits of a period into one deduction row per person in the pay month. Within
 * one transaction the flag HAIR_PAY_YN carries the work: waiting visits go from 'N' or NULL to
 * 'P', the 'P' rows are counted and summed into the deduction table, and then they become 'Y'. The
 * payee kind picks the number prefix, the closing check, the master table and the target table,
 * while the steps stay the same. The order matters, because the sums and the deductions read only
 * what the first update has marked.
 */
#include "database/procs/facilities/SalonCharges.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/common/WorkMonth.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::facilities {

namespace {

// The number prefix of the payee kind.
QString prefixOf(SalonPayee payee)
{
    // Both sides must stay two characters long, since the queries compare this with SUBSTR(EMP_NO,
    // 1, 2).
    return payee == SalonPayee::Regular ? QStringLiteral("10") : QStringLiteral("16");
}

// The visits of the period of the payee kind that this transfer holds (HAIR_PAY_YN 'P' exists
// only inside the transfer's own transaction).
const QString kHeld = QStringLiteral(" from QI170MS where USE_DATE between :pFROM and :pTO "
                                     "and SUBSTR(EMP_NO, 1, 2) = :pKIND and HAIR_PAY_YN = 'P'");

} // namespace

QString salonMonthClosedText(SalonPayee payee, const QString &payMonth)
{
    return u'[' + procs::shownMonth(payMonth) + u']'
        + (payee == SalonPayee::Regular ? QStringLiteral(" 급여마감이 완료되었으므로, ")
                                        : QStringLiteral(" 노무급여 마감이 완료되었으므로, "))
        + QStringLiteral("미용실 이용금액을 반영할 수 없습니다.");
}

SalonTransfer transferSalonCharges(db::Connection &connection, SalonPayee payee, const QString &payMonth,
    const QString &fromDate, const QString &toDate, const database::CounterUser &user, const QString &now)
{
    SalonTransfer result;
    const bool regular = payee == SalonPayee::Regular;
    // Each kind has its own closing check, and it comes before the transaction opens, so a refusal
    // has no marks to undo and leaves the three totals at 0.
    if (regular ? IsPayClosed(connection, payMonth, QStringLiteral("01")) : IsLabPayClosed(connection, payMonth)) {
        result.outcome = SalonTransfer::Outcome::Closed;
        return result;
    }
    const QString kind = prefixOf(payee);
    // The hold, the sums, the deduction and the final mark all bind their period here, so the four
    // statements cannot drift apart in the rows they cover.
    const auto bindPeriod = [&](db::Query &q) {
        q.bind(QStringLiteral("pFROM"), fromDate)
            .bind(QStringLiteral("pTO"), toDate)
            .bind(QStringLiteral("pKIND"), kind);
    };
    const auto bindAudit = [&](db::Query &q) {
        q.bind(QStringLiteral("pU_EMP_NO"), user.empNo)
            .bind(QStringLiteral("pU_DATE"), now)
            .bind(QStringLiteral("pU_IP"), user.ip);
    };

    db::Transaction transaction(connection);
    // Hold the visits waiting for a deduction: the update locks them, so that whatever else would
    // deduct or change them waits for this transaction.
    db::Query hold(connection,
        QStringLiteral("update QI170MS set HAIR_PAY_YN = 'P' where USE_DATE between :pFROM and :pTO "
                       "and SUBSTR(EMP_NO, 1, 2) = :pKIND and LENGTH(EMP_NO) = 8 "
                       "and COALESCE(HAIR_AMT, 0) <> 0 and COALESCE(HAIR_PAY_YN, 'N') = 'N' and exists (select 1 from ")
            + (regular ? QStringLiteral("QA010MS P where P.EMP_NO = QI170MS.EMP_NO)")
                       : QStringLiteral("QG010MS P where P.LAB_NO = QI170MS.EMP_NO)")));
    // A flag of NULL counts as 'N', while an amount of NULL counts as 0 and is left out. The
    // exists test keeps out visits whose number is missing from the master; they stay unmarked.
    bindPeriod(hold);
    hold.exec();

    db::Query sums(connection, QStringLiteral("select count(*), count(distinct EMP_NO), sum(HAIR_AMT)") + kHeld);
    bindPeriod(sums);
    sums.exec();
    if (sums.next()) {
        result.visits = int(sums.int64(0));
        result.people = int(sums.int64(1));
        result.amount = sums.int64(2);
    }
    // The test is on the number of visits and not on the amount: two visits of 5000 and -5000 sum
    // to 0 but still have to be marked. The outcome is still Nothing on this path.
    if (result.visits == 0) {
        transaction.rollback();
        return result;
    }

    // One row per person and month; a second transfer of the month adds to it.
    db::Query deduct(connection,
        regular ? QStringLiteral("insert into QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, "
                                 "PDED_AMT, PDED_REM, U_EMP_NO, U_DATE, U_IP) "
                                 "select EMP_NO, '01', 'D051', CAST(:pYM AS VARCHAR(6)), CAST(:pYM AS VARCHAR(6)), "
                                 "sum(HAIR_AMT), CAST(:pREM AS VARCHAR(100)), CAST(:pU_EMP_NO AS VARCHAR(8)), "
                                 "CAST(:pU_DATE AS VARCHAR(19)), CAST(:pU_IP AS VARCHAR(40))")
                + kHeld
                + QStringLiteral(" group by EMP_NO "
                                 "on conflict (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM) do update set "
                                 "PDED_AMT = COALESCE(QD042DT.PDED_AMT, 0) + EXCLUDED.PDED_AMT, "
                                 "U_EMP_NO = EXCLUDED.U_EMP_NO, U_DATE = EXCLUDED.U_DATE, U_IP = EXCLUDED.U_IP")
                : QStringLiteral("insert into QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM, HAIR_REM, U_EMP_NO, U_DATE, U_IP) "
                                 "select CAST(:pYM AS VARCHAR(6)), EMP_NO, sum(HAIR_AMT), CAST(:pREM AS VARCHAR(100)), "
                                 "CAST(:pU_EMP_NO AS VARCHAR(8)), CAST(:pU_DATE AS VARCHAR(19)), "
                                 "CAST(:pU_IP AS VARCHAR(40))")
                + kHeld
                + QStringLiteral(" group by EMP_NO "
                                 "on conflict (LAB_NO, OCCU_MONT) do update set "
                                 "HAIR_PAYM = COALESCE(QG124DT.HAIR_PAYM, 0) + EXCLUDED.HAIR_PAYM, "
                                 "U_EMP_NO = EXCLUDED.U_EMP_NO, U_DATE = EXCLUDED.U_DATE, U_IP = EXCLUDED.U_IP"));
    // Visits of 15000 and 20000 by one person become a single row of 35000; if the month already
    // holds 10000 for that person, the conflict branch makes it 45000. That branch leaves the
    // remark of the existing row as it was and replaces only the amount and the audit columns.
    bindPeriod(deduct);
    bindAudit(deduct);
    // For employees the month fills both the first and the last month of the deduction, so it
    // applies to that month alone.
    deduct.bind(QStringLiteral("pYM"), payMonth).bind(QStringLiteral("pREM"), kSalonDeductionRemark);
    deduct.exec();

    // This has to follow the insert, which finds its visits by the 'P' that is replaced here. It
    // also has to share the commit with it: deductions without the marks would be taken again by
    // the next transfer.
    db::Query mark(connection,
        QStringLiteral("update QI170MS set HAIR_PAY_YN = 'Y', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "where USE_DATE between :pFROM and :pTO and SUBSTR(EMP_NO, 1, 2) = :pKIND "
                       "and HAIR_PAY_YN = 'P'"));
    bindPeriod(mark);
    bindAudit(mark);
    mark.exec();
    transaction.commit();
    result.outcome = SalonTransfer::Outcome::Done;
    return result;
}

} // namespace insa::facilities
