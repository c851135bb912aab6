/*
 * Issues family passes paid for with accumulated rest days, and stores the rows of birthday-coupon
 * runs. A pass request is checked against the employee's leaving date and the month's balance,
 * then one numbered row is inserted per copy, and last the total is taken off through
 * moveAccumulatedRest. No transaction is opened here, so the caller's must hold the numbers, rows
 * and balances together. Birthday rows arrive one per call with their run number, which
 * nextBirthdayRun can supply.
 */
#include "database/procs/facilities/FamilyPasses.h"
#include "database/procs/facilities/Procedures.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/facilities/HolidayPoints.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace insa::facilities {

namespace {

// Pass numbers: the issue year and a four-digit serial of the year.
QString nextPassNumber(db::Connection &connection, const QString &year, const database::CounterUser &user)
{
    // Serial 12 of 2024 is stored as "20240012". The year is also the counter's key, so serials
    // start again at each new year.
    const database::CounterSeed seed { QStringLiteral(
        "SELECT MAX(CAST(SUBSTR(ISSU_NO, 5, 4) AS INTEGER)) FROM QI100MS "
        "WHERE SUBSTR(ISSU_NO, 1, 4) = :pPREFIX AND LENGTH(ISSU_NO) = 8") };
    const auto serial = database::nextCounterValue(connection, { QStringLiteral("QI100"), year }, seed, 9999, user);
    if (!serial)
        db::DbError::raise(20983, QStringLiteral("발급번호를 더 부여할 수 없습니다."));
    return year + QString::number(*serial).rightJustified(4, u'0');
}

// PR_QII080_01: pCOPIES passes for the employee, each worth pUSE_ACCU_HOLI rest days of the
// month pWORK_MONT, which leave the month's accumulated rest and that of the later months.
void issuePasses(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const database::CounterUser user { call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) };
    const QString empNo = call.str(QStringLiteral("pEMP_NO"));
    const QString month = call.str(QStringLiteral("pWORK_MONT"));
    // Text that is not a number converts to 0 and is refused by the test below.
    const qint64 copies = call.str(QStringLiteral("pCOPIES")).trimmed().toLongLong();
    const Decimal perPass = Decimal::parse(call.str(QStringLiteral("pUSE_ACCU_HOLI")).trimmed()).value_or(Decimal());
    if (copies < 1)
        db::DbError::raise(20941, QStringLiteral("발급부수를 1장 이상으로 입력하세요."));

    db::Query emp(connection, QStringLiteral("SELECT EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    emp.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // A leaving date that is filled in refuses the issue, whether it is past or still to come.
    if (emp.next() && !emp.str(0).trimmed().isEmpty())
        db::DbError::raise(20942, QStringLiteral("퇴직자는 신규발급이 불가 합니다."));
    emp.close();

    // COUNT(*) tells a month without a row, which is refused, from a row whose balance is NULL,
    // which counts as zero days. An aggregate query returns one row in either case, so the result
    // of next() is not tested.
    db::Query balance(connection,
        QStringLiteral(
            "SELECT COUNT(*), MAX(R_ACCU_HOLI) FROM QB100MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pMONTH"));
    balance.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pMONTH"), month).exec();
    balance.next();
    if (balance.int64(0) == 0)
        db::DbError::raise(20943, QStringLiteral("휴무/휴가 자료가 존재하지 않습니다."));
    const Decimal remaining = balance.isNull(1) ? Decimal() : balance.decimal(1);
    balance.close();
    // Three copies at 0.5 days need 1.5 days; a balance of exactly 1.5 is enough.
    const Decimal needed = perPass * Decimal::fromInt64(copies);
    if (remaining < needed)
        db::DbError::raise(20944, QStringLiteral("잔여적치휴무가 발급에 필요한 휴무 보다 작습니다."));

    // Read once before the loop, so the passes of a request carry the same issue date and number
    // year even if midnight falls in between.
    const QString today = connection.serverDate();
    // The number is drawn inside the loop, giving each copy its own ISSU_NO.
    for (qint64 i = 0; i < copies; ++i) {
        db::Query insert(connection,
            QStringLiteral(
                "INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI, U_EMP_NO, U_DATE, U_IP) "
                "VALUES (:pEMP_NO, :pISSU_DATE, :pISSU_NO, 0, :pDAYS, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        insert.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pISSU_DATE"), today)
            .bind(QStringLiteral("pISSU_NO"), nextPassNumber(connection, today.left(4), user))
            .bind(QStringLiteral("pDAYS"), perPass)
            .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
            .bind(QStringLiteral("pU_DATE"), procs::auditNow(connection))
            .bind(QStringLiteral("pU_IP"), user.ip);
        insert.exec();
    }
    // The days are added with a negative sign, once for the whole request. Doing this per copy as
    // well would charge them twice.
    moveAccumulatedRest(connection, empNo, month, Decimal() - needed, user);
}

} // namespace

db::ProcDef PR_QII080_01()
{
    return { QStringLiteral("PR_QII080_01"),
        db::textInputs({ "pWORK_MONT", "pEMP_NO", "pUSE_ACCU_HOLI", "pCOPIES", "pU_EMP_NO", "pU_IP" }), issuePasses };
}

// PR_QII160MS_01: a listed row of the birthday-coupon screen; the rows ticked 'Y' are stored under
// the run's AINSA_SEQ, the others are left out.
db::ProcDef PR_QII160MS_01()
{
    return { QStringLiteral("PR_QII160MS_01"),
        db::textInputs({ "AINSA_SEQ", "AEMP_NO", "AEMP_POS_NAME", "AEMP_NAME", "ABIRTH_TYPE", "AR_BIRTH_DATE",
            "ABIRTH_DATE", "AAPPLY_YN", "AU_EMP_NO", "AU_IP", "AEDITSTATUS" }),
        [](db::ProcCall &call) {
            const QString status = call.str(QStringLiteral("AEDITSTATUS"));
            // Status '1' and '2' are treated alike, as the listed rows are stored as new ones in
            // both cases. An unticked row ends here without an error.
            if (call.str(QStringLiteral("AAPPLY_YN")) != QStringLiteral("Y")
                || (status != QStringLiteral("1") && status != QStringLiteral("2")))
                return;
            const QString seq = call.str(QStringLiteral("AINSA_SEQ")).trimmed();
            // Blank, non-numeric and negative numbers are refused, so no coupon row is stored
            // without a run to belong to.
            if (seq.isEmpty() || seq.toLongLong() <= 0)
                db::DbError::raise(20981, QStringLiteral("발급순번이 없습니다."));
            // A plain INSERT: sending the same row twice is not turned into an update.
            db::Query q(call.db(),
                QStringLiteral("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_POS_NAME, EMP_NAME, BIRTH_TYPE, "
                               "R_BIRTH_DATE, BIRTH_DATE, APPLY_YN, U_EMP_NO, U_DATE, U_IP) "
                               "VALUES (:pSEQ, :pEMP_NO, :pPOS, :pNAME, :pTYPE, :pR_BIRTH, :pBIRTH, 'Y', "
                               ":pU_EMP_NO, :pU_DATE, :pU_IP)"));
            q.bind(QStringLiteral("pSEQ"), seq.toLongLong())
                .bind(QStringLiteral("pEMP_NO"), call.str(QStringLiteral("AEMP_NO")))
                .bind(QStringLiteral("pPOS"), call.str(QStringLiteral("AEMP_POS_NAME")))
                .bind(QStringLiteral("pNAME"), call.str(QStringLiteral("AEMP_NAME")))
                .bind(QStringLiteral("pTYPE"), call.str(QStringLiteral("ABIRTH_TYPE")))
                .bind(QStringLiteral("pR_BIRTH"), call.str(QStringLiteral("AR_BIRTH_DATE")))
                .bind(QStringLiteral("pBIRTH"), call.str(QStringLiteral("ABIRTH_DATE")))
                .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
                .bind(QStringLiteral("pU_DATE"), procs::auditNow(call.db()))
                .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")));
            q.exec();
        } };
}

// Run numbers have no prefix or year, so the one counter key "0" serves them all and they keep
// rising. When the counter gives nothing, error 20982 is raised instead of returning a number.
qint64 nextBirthdayRun(db::Connection &connection, const database::CounterUser &user)
{
    const database::CounterSeed seed { QStringLiteral("SELECT MAX(INSA_SEQ) FROM QI160MS") };
    const auto serial = database::nextCounterValue(
        connection, { QStringLiteral("QI160"), QStringLiteral("0") }, seed, 9999999999LL, user);
    if (!serial)
        db::DbError::raise(20982, QStringLiteral("발급순번을 더 부여할 수 없습니다."));
    return *serial;
}

} // namespace insa::facilities
