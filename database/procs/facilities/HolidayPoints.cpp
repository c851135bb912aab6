/*
 * Turns accumulated rest days into points and back, issues manual points, cancels runs and
 * maintains the coupon base. PR_QII150MS_01 chooses the action by AEDITSTATUS; the actions add or
 * remove a QI150MS row and, where days are involved, move the QB100MS balances the opposite way
 * through moveAccumulatedRest. Prices come from the day value or, for a return, from the latest
 * conversion. Refusals are raised before a row is written. No transaction is opened here, so the
 * caller's must keep the point row and the balances together.
 */
#include "database/procs/facilities/HolidayPoints.h"
#include "database/procs/facilities/Procedures.h"

#include "database/procs/payroll/PayRules.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "platform/db/StoredProc.h"

namespace insa::facilities {

namespace {

// The server's time for the audit columns.
QString pointsAuditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A number typed on the screen ("2.5", "1,000"); 0 when empty or not a number.
Decimal number(const QString &text)
{
    // The thousands separators are removed from a copy first, so "1,000" is read as 1000.
    return Decimal::parse(QString(text).remove(u',').trimmed()).value_or(Decimal());
}

// Runs a query that is already bound and reads its first column. No row and NULL both give zero,
// so an absent balance reads as nothing left.
Decimal scalar(db::Query &q)
{
    q.exec();
    return q.next() && !q.isNull(0) ? q.decimal(0) : Decimal();
}

// Points issued minus points used: the balance every point screen shows.
Decimal remainingPoints(db::Connection &connection, const QString &empNo)
{
    // Two separate sums are used because joining the tables would repeat rows and inflate both.
    // Issued 50,000 and used 20,000 leave 30,000; an employee without rows gets 0.
    db::Query q(connection,
        QStringLiteral("SELECT COALESCE((SELECT SUM(POINT_AMT) FROM QI150MS WHERE EMP_NO = :pEMP_NO), 0) "
                       "- COALESCE((SELECT SUM(USE_AMT) FROM QI152MS WHERE EMP_NO = :pEMP_NO), 0)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    return scalar(q);
}

} // namespace

// Adds `days`, which is negative when rest is taken, to the given month and each later one. With
// -2 from March, balances of 5 in March and 6 in April become 3 and 4. Only existing rows change,
// and the result is not checked against zero: callers test the balance first.
void moveAccumulatedRest(db::Connection &connection, const QString &empNo, const QString &month, Decimal days,
    const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = COALESCE(R_ACCU_HOLI, 0) + :pDAYS, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND WORK_MONT >= :pMONTH"));
    q.bind(QStringLiteral("pDAYS"), days)
        .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), pointsAuditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pMONTH"), month);
    q.exec();
}

namespace {

// A QI150MS row being put together. Days and points are positive for a conversion and negative for
// a return, so that plain sums over the table give the balance.
struct PointRow
{
    // Taken from the call for a conversion, drawn from the counter for a return or a manual issue.
    qint64 issuNum = 0;
    QString empNo;
    QString month;
    // 'T' or 'P' for a conversion, 'R' for a return, 'I' for a manual amount.
    QChar code;
    Decimal days;
    // Value of one day; it stays zero for a manual amount, which has no days behind it.
    Decimal danga;
    Decimal points;
    // Whether the row carries its value and points; else the server prices them as it stores it.
    bool priced = true;
    QString remarks;
};

// Stores the row as it stands, dated with the server's day without dashes. Checks and balance
// changes are left to the callers.
void insertPointRow(db::Connection &connection, const PointRow &row, const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral(
            "INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, "
            "POINT_AMT, REMARKS, U_EMP_NO, U_DATE, U_IP) VALUES (:pISSU_NUM, :pEMP_NO, :pPLAN_MONT, :pISSU_DATE, "
            ":pCODE, "
            ":pDAYS, :pDANGA, :pPOINTS, :pREMARKS, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pISSU_NUM"), row.issuNum)
        .bind(QStringLiteral("pEMP_NO"), row.empNo)
        .bind(QStringLiteral("pPLAN_MONT"), row.month)
        .bind(QStringLiteral("pISSU_DATE"), connection.serverDate().remove(u'-'))
        .bind(QStringLiteral("pCODE"), QString(row.code))
        .bind(QStringLiteral("pDAYS"), row.days)
        .bind(QStringLiteral("pDANGA"), row.danga)
        .bind(QStringLiteral("pPOINTS"), row.points)
        .bind(QStringLiteral("pREMARKS"), row.remarks)
        .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), pointsAuditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip);
    // Binds the two names again with empty values in place of the zeros, so the row does not look
    // as if it were priced at nothing.
    if (!row.priced)
        q.bind(QStringLiteral("pDANGA"), QVariant()).bind(QStringLiteral("pPOINTS"), QVariant());
    q.exec();
}

// The day value a conversion or return prices with. Under the users' roles the server prices the
// row as it stores it (insa_points_guard), from pay figures the points screen's user does not read:
// the row goes without its value and points (`priced` false) and the server refuses it where it
// cannot. Elsewhere the procedure prices it: the server's value on PostgreSQL, the same computed
// here on SQLite.
void priceByDayValue(db::Connection &connection, PointRow &row)
{
    if (db::roles::enabled(connection)) {
        row.priced = false;
        return;
    }
    qint64 value = 0;
    if (connection.isPostgres()) {
        db::Query q(connection, QStringLiteral("SELECT insa_point_day_value(:pEMP_NO, :pMONTH)"));
        q.bind(QStringLiteral("pEMP_NO"), row.empNo).bind(QStringLiteral("pMONTH"), row.month);
        value = scalar(q).toInt64();
    } else {
        value = PointDayValue(connection, row.empNo);
    }
    // A value of zero or less is refused, as a conversion at that price would take rest days and
    // give no points for them.
    if (value <= 0)
        db::DbError::raise(20947, QStringLiteral("포인트 단가를 산정할 수 없습니다."));
    row.danga = Decimal::fromInt64(value);
    // Fractions of a point are dropped: 2.5 days at 45,001 make 112,502.5, stored as 112,502.
    row.points = (row.days * row.danga).truncated(0);
}

// "1": the row's days of the month into points under the save's run number.
void convertDays(db::ProcCall &call, const database::CounterUser &user)
{
    db::Connection &connection = call.db();
    const QString empNo = call.str(QStringLiteral("AEMP_NO"));
    const QString month = call.str(QStringLiteral("aWORK_MONTH"));
    const Decimal days = number(call.str(QStringLiteral("APOINT_HOLI")));
    // Blank, unreadable and negative days end the call quietly, so a listed row without an entry
    // does not stop the save.
    if (days <= Decimal())
        return;
    PointRow row;
    row.empNo = empNo;
    row.month = month;
    row.days = days;
    // Pricing reads the employee, month and days from the row, so these must be filled in before
    // this call.
    priceByDayValue(connection, row);
    db::Query balance(connection,
        QStringLiteral("SELECT MAX(R_ACCU_HOLI) FROM QB100MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pMONTH"));
    balance.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pMONTH"), month);
    // Taking exactly the remaining days is allowed. A month without a row reads as zero and is
    // refused.
    if (days > scalar(balance)) {
        const QString name = call.str(QStringLiteral("AEMP_NAME"));
        db::DbError::raise(20948,
            QStringLiteral("[") + (name.isEmpty() ? empNo : name) + QStringLiteral("] 잔여적치휴무가 부족합니다."));
    }
    const QString lump = call.str(QStringLiteral("aCHK_LUMP"));
    // The number comes with the call, which lets several employees' rows be stored under one run.
    // cancelRun later finds a row by this number and the employee.
    row.issuNum = call.int64(QStringLiteral("aISSU_NUM"));
    // Text other than "P" is stored as 'T'. returnDays looks for both codes when it searches for
    // the latest conversion.
    row.code = lump == QStringLiteral("P") ? u'P' : u'T';
    row.remarks = call.str(QStringLiteral("aREMARKS"));
    insertPointRow(connection, row, user);
    // The days that became points leave the balance of this month and the later ones.
    moveAccumulatedRest(connection, empNo, month, -days, user);
}

// "3": points back into rest days at the value of the employee's latest conversion.
void returnDays(db::ProcCall &call, const database::CounterUser &user)
{
    db::Connection &connection = call.db();
    const QString empNo = call.str(QStringLiteral("AEMP_NO"));
    const QString month = call.str(QStringLiteral("aWORK_MONTH"));
    const Decimal days = number(call.str(QStringLiteral("aHOLY_QTY")));
    if (days <= Decimal())
        return;
    // Run numbers rise, so the highest one is the latest conversion; only the first row of the
    // result is read.
    db::Query latest(connection,
        QStringLiteral("SELECT DANGA_AMT FROM QI150MS WHERE EMP_NO = :pEMP_NO AND CONVERSION_CODE IN ('T', 'P') "
                       "ORDER BY ISSU_NUM DESC"));
    latest.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const Decimal value = latest.next() && !latest.isNull(0) ? latest.decimal(0) : Decimal();
    latest.close();
    PointRow row;
    row.empNo = empNo;
    row.month = month;
    row.code = u'R';
    row.days = -days;
    // The stored value is preferred so that days come back at the price they were converted at.
    // When there is no conversion, or its value is NULL or zero, the current day value is used.
    if (value > Decimal()) {
        row.danga = value;
        // The product is truncated before its sign is turned: 1.5 days at 45,001 make 67,501.5,
        // stored as -67,501.
        row.points = -(days * value).truncated(0);
    } else {
        priceByDayValue(connection, row);
    }
    // Points are negative here, so -row.points is the amount the employee must still have. An
    // unpriced row skips the test because its points are still zero at this stage.
    if (row.priced && remainingPoints(connection, empNo) < -row.points)
        db::DbError::raise(20949, QStringLiteral("잔여포인트 금액이 부족합니다."));
    // The number is drawn after the refusals above, so a refused return does not use the counter.
    row.issuNum = nextConversionNumber(connection, user);
    row.remarks = call.str(QStringLiteral("aREMARKS"));
    insertPointRow(connection, row, user);
    // Positive days: the rest returns to the given month and the later ones.
    moveAccumulatedRest(connection, empNo, month, days, user);
}

// "4": a manual amount with its reason.
void issueManualPoints(db::ProcCall &call, const database::CounterUser &user)
{
    // Days and day value keep their zeros and the balance of rest is not touched, since these
    // points do not come from rest days.
    PointRow row;
    row.issuNum = nextConversionNumber(call.db(), user);
    row.empNo = call.str(QStringLiteral("AEMP_NO"));
    row.month = call.str(QStringLiteral("aWORK_MONTH"));
    row.code = u'I';
    row.points = number(call.str(QStringLiteral("aPOINTAMT"))).truncated(0);
    row.remarks = call.str(QStringLiteral("aREMARKS"));
    insertPointRow(call.db(), row, user);
}

// "5": the employee's row of the run removed and its days given back to its month, unless the
// points are spent.
void cancelRun(db::ProcCall &call, const database::CounterUser &user)
{
    db::Connection &connection = call.db();
    const QString empNo = call.str(QStringLiteral("AEMP_NO"));
    const qint64 issuNum = call.int64(QStringLiteral("aISSU_NUM"));
    db::Query stored(connection,
        QStringLiteral("SELECT PLAN_MONT, USE_ACCU_HOLI, POINT_AMT FROM QI150MS WHERE ISSU_NUM = :pISSU_NUM AND EMP_NO "
                       "= :pEMP_NO"));
    stored.bind(QStringLiteral("pISSU_NUM"), issuNum).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // Nothing is stored under this run for the employee, so the call ends quietly. Cancelling
    // twice therefore does not give the days back twice.
    if (!stored.next())
        return;
    // The month, days and points are read before the DELETE, as they are needed after the row is
    // gone.
    const QString month = stored.str(0);
    const Decimal days = stored.isNull(1) ? Decimal() : stored.decimal(1);
    const Decimal points = stored.isNull(2) ? Decimal() : stored.decimal(2);
    stored.close();
    // With 30,000 points left, cancelling a row of 50,000 would end at -20,000 and is refused. For
    // a return the row's points are negative, so removing it raises the balance.
    if (remainingPoints(connection, empNo) - points < Decimal())
        db::DbError::raise(20950, QStringLiteral("사용된 포인트가 있어 취소할 수 없습니다."));
    db::Query remove(
        connection, QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM = :pISSU_NUM AND EMP_NO = :pEMP_NO"));
    remove.bind(QStringLiteral("pISSU_NUM"), issuNum).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // The stored sign does the work: cancelling a conversion of 2 days gives 2 back, and
    // cancelling a return of -2 takes them away again. A manual amount has zero days and moves
    // nothing.
    if (!days.isZero())
        moveAccumulatedRest(connection, empNo, month, days, user);
}

} // namespace

db::ProcDef PR_QII150MS_01()
{
    return { QStringLiteral("PR_QII150MS_01"),
        db::textInputs(
            { "AEDITSTATUS", "aISSU_NUM", "aWORK_MONTH", "aCHK_LUMP", "aHOLY_QTY", "aPOINTAMT", "aREMARKS", "AEMP_NO",
                "AEMP_POS_NAME", "AEMP_CLS_NAME", "AEMP_NAME", "AR_ACCU_HOLI", "APOINT_HOLI", "AU_EMP_NO", "AU_IP" }),
        [](db::ProcCall &call) {
            const database::CounterUser user { call.str(QStringLiteral("AU_EMP_NO")),
                call.str(QStringLiteral("AU_IP")) };
            // A status other than these four changes nothing and raises no error.
            const QString status = call.str(QStringLiteral("AEDITSTATUS"));
            if (status == QStringLiteral("1"))
                convertDays(call, user);
            else if (status == QStringLiteral("3"))
                returnDays(call, user);
            else if (status == QStringLiteral("4"))
                issueManualPoints(call, user);
            else if (status == QStringLiteral("5"))
                cancelRun(call, user);
        } };
}

// The coupon base: one row per outlet and menu.
db::ProcDef PR_QII151MS_01()
{
    return { QStringLiteral("PR_QII151MS_01"),
        db::textInputs({ "AUPJANG_CODE", "AUPJANG_NAME", "AMENU_CODE", "AMENU_NAME", "AMENU_ITEM1", "AUSE_QTY",
            "ADANGA_AMT", "AUSE_YN", "AU_EMP_NO", "AU_IP", "AEDITSTATUS" }),
        [](db::ProcCall &call) {
            const QString upjang = call.str(QStringLiteral("AUPJANG_CODE")).trimmed();
            const QString menu = call.str(QStringLiteral("AMENU_CODE")).trimmed();
            if (upjang.isEmpty() || menu.isEmpty())
                db::DbError::raise(20951, QStringLiteral("업장코드와 메뉴코드를 입력하세요."));
            const QString status = call.str(QStringLiteral("AEDITSTATUS"));
            // Deletion is handled before the status test below, which lets only '1' and '2'
            // through to the write. A pair that is not stored is no error.
            if (status == QStringLiteral("3")) {
                db::Query q(call.db(),
                    QStringLiteral("DELETE FROM QI151MS WHERE UPJANG_CODE = :pUPJANG AND MENU_CODE = :pMENU"));
                q.bind(QStringLiteral("pUPJANG"), upjang).bind(QStringLiteral("pMENU"), menu).exec();
                return;
            }
            if (status != QStringLiteral("1") && status != QStringLiteral("2"))
                return;
            // New and edited rows share one upsert, so entering an existing outlet and menu
            // replaces its values instead of failing. ON CONFLICT needs a unique key over exactly
            // these two columns. MENU_ITEM1 is written as '1' in both cases.
            db::Query q(call.db(),
                QStringLiteral(
                    "INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN, U_EMP_NO, "
                    "U_DATE, U_IP) "
                    "VALUES (:pUPJANG, :pMENU, '1', :pQTY, :pDANGA, :pUSE_YN, :pU_EMP_NO, :pU_DATE, :pU_IP) "
                    "ON CONFLICT (UPJANG_CODE, MENU_CODE) DO UPDATE SET MENU_ITEM1 = '1', USE_QTY = EXCLUDED.USE_QTY, "
                    "DANGA_AMT = EXCLUDED.DANGA_AMT, USE_YN = EXCLUDED.USE_YN, U_EMP_NO = EXCLUDED.U_EMP_NO, "
                    "U_DATE = EXCLUDED.U_DATE, U_IP = EXCLUDED.U_IP"));
            q.bind(QStringLiteral("pUPJANG"), upjang)
                .bind(QStringLiteral("pMENU"), menu)
                .bind(QStringLiteral("pQTY"), number(call.str(QStringLiteral("AUSE_QTY"))))
                .bind(QStringLiteral("pDANGA"), number(call.str(QStringLiteral("ADANGA_AMT"))))
                .bind(QStringLiteral("pUSE_YN"), call.str(QStringLiteral("AUSE_YN")))
                .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
                .bind(QStringLiteral("pU_DATE"), pointsAuditNow(call.db()))
                .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")));
            q.exec();
        } };
}

// Adds the three allowances in force today to the basic pay, divides by the information value '50'
// and multiplies by 12. An amount of 2,090,000 with divisor 209 gives 10,000 and then 120,000. An
// unknown employee gives 0, which priceByDayValue refuses.
qint64 PointDayValue(db::Connection &connection, const QString &empNo)
{
    const QString today = connection.serverDate();
    // The allowances are summed in a subquery so that the result stays at one row per employee. An
    // allowance still counts on its end date, and one with a NULL or empty end date has no end.
    db::Query base(connection,
        QStringLiteral("SELECT COALESCE((SELECT SUM(F.PALW_AMT) FROM QD041DT F WHERE F.EMP_NO = E.EMP_NO "
                       "AND F.ALLW_CODE IN ('A001', 'B001', 'B002') AND F.PALW_BGN_DATE <= :pTODAY "
                       "AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE = '' OR F.PALW_END_DATE >= :pTODAY)), 0) "
                       "+ COALESCE(")
            + procs::payroll::basicPaySql(connection.engine(), QStringLiteral("E.EMP_NO"), QStringLiteral(":pTODAY"))
            + QStringLiteral(", 0), "
                             "(SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = '50') "
                             "FROM QA010MS E WHERE E.EMP_NO = :pEMP_NO"));
    base.bind(QStringLiteral("pTODAY"), today).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    if (!base.next())
        return 0;
    const Decimal amount = base.isNull(0) ? Decimal() : base.decimal(0);
    // A missing or unreadable value falls back to 209, and so does one of zero or less, so the
    // division below never meets a zero divisor.
    Decimal divisor = Decimal::parse(base.str(1).trimmed()).value_or(Decimal::fromInt64(209));
    if (divisor <= Decimal())
        divisor = Decimal::fromInt64(209);
    // Hours of a day (8) at the overtime rate (1.5).
    return (amount / divisor * Decimal::fromInt64(12)).rounded(0).toInt64();
}

// Draws run numbers from a single counter under key "0", as they carry no prefix. returnDays and
// issueManualPoints call it for their own rows, while convertDays expects a number already drawn.
// Error 20946 is raised once kLastConversionNumber is passed.
qint64 nextConversionNumber(db::Connection &connection, const database::CounterUser &user)
{
    const database::CounterSeed seed { QStringLiteral("SELECT MAX(ISSU_NUM) FROM QI150MS") };
    const auto serial = database::nextCounterValue(
        connection, { QStringLiteral("QI150"), QStringLiteral("0") }, seed, kLastConversionNumber, user);
    if (!serial)
        db::DbError::raise(20946, QStringLiteral("포인트 전환순번을 더 부여할 수 없습니다."));
    return *serial;
}

} // namespace insa::facilities
