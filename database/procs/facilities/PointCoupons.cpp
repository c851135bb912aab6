/*
 * Keeps the coupon lines that use up an employee's points (QI152MS), numbers the coupons, and
 * stages the nights of a stay in a temporary table. PR_QII152MS_01 routes a call by AEDITSTATUS to
 * writing a line, cancelling a whole coupon or deleting a line. A written line is checked against
 * the balance after it is stored, so the transaction must be rolled back when that check raises.
 * PR_QII152MS_03 works only on the staged table, which it creates when needed. Drawing a coupon
 * number and asking whether any are left rely on the same counter and the same seed query.
 */
#include "database/procs/facilities/PointCoupons.h"
#include "database/procs/facilities/Procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace insa::facilities {

namespace {

// Reads the layout that couponNumber writes: year in 1 to 4, letter in 5, a space in 6, serial in
// 7 to 10. The year is not compared, so "2023A 0412" and "2024A 0009" together give 412 for letter
// A. Both places must change together.
const database::CounterSeed kCouponSeed { QStringLiteral(
    "SELECT MAX(CAST(SUBSTR(COUPON_NO, 7, 4) AS INTEGER)) FROM QI152MS "
    "WHERE SUBSTR(COUPON_NO, 5, 1) = :pPREFIX AND LENGTH(COUPON_NO) = 10 AND SUBSTR(COUPON_NO, 6, 1) = ' '") };

QString couponAuditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A number sent as text ("1,000", "2.5"); 0 when empty or not a number.
Decimal textNumber(const QString &text)
{
    // Commas are dropped wherever they stand, so a comma never acts as a decimal point: "2,5"
    // reads as 25. The copy is needed because remove edits the string in place.
    return Decimal::parse(QString(text).remove(u',').trimmed()).value_or(Decimal());
}

// Raises 20952 when the employee's points issued minus points used are below 0.
void requireBalance(db::Connection &connection, const QString &empNo)
{
    // Meant to run after the write, when the sums already include the new line. With 50,000 issued
    // and 48,000 used, a further line of 3,000 leaves -1,000 and raises; a line of 2,000 leaves
    // exactly 0 and passes. Missing rows on either side count as 0, and the negative lines of a
    // cancelled coupon give their points back.
    db::Query q(connection,
        QStringLiteral("SELECT COALESCE((SELECT SUM(POINT_AMT) FROM QI150MS WHERE EMP_NO = :pEMP_NO), 0) "
                       "- COALESCE((SELECT SUM(USE_AMT) FROM QI152MS WHERE EMP_NO = :pEMP_NO), 0)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const Decimal remaining = q.next() && !q.isNull(0) ? q.decimal(0) : Decimal();
    q.close();
    if (remaining < Decimal())
        db::DbError::raise(20952, QStringLiteral("포인트 잔여금액이 적용금액보다 적습니다."));
}

qint64 nextSeqNo(db::Connection &connection, const QString &couponNo)
{
    db::Query q(connection, QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM QI152MS WHERE COUPON_NO = :pNO"));
    q.bind(QStringLiteral("pNO"), couponNo).exec();
    return q.next() ? q.int64(0) : 1;
}

// The key of a use-dialog line: employee, issue day, use day, outlet and menu.
const QString kLineKey = QStringLiteral(
    "EMP_NO = :pEMP_NO AND ISSUE_DATE = :pISSUE_DATE AND USE_DATE = :pUSE_DATE AND UPJANG_CODE = :pUPJANG "
    "AND MENU_CODE = :pMENU");

// Fills the placeholders of kLineKey. The INSERT in writeLine uses the same names for its key
// columns, so a renamed placeholder has to change in both.
void bindLineKey(db::Query &q, const db::ProcCall &call)
{
    q.bind(QStringLiteral("pEMP_NO"), call.str(QStringLiteral("AEMP_NO")))
        .bind(QStringLiteral("pISSUE_DATE"), call.str(QStringLiteral("AISSUE_DATE")))
        .bind(QStringLiteral("pUSE_DATE"), call.str(QStringLiteral("AUSE_DATE")))
        .bind(QStringLiteral("pUPJANG"), call.str(QStringLiteral("AUPJANG_CODE")))
        .bind(QStringLiteral("pMENU"), call.str(QStringLiteral("AMENU_CODE")));
}

// Binds the columns outside the key, for the UPDATE and the INSERT alike. Quantities and amounts
// are cut to whole numbers, "1,250.9" becoming 1250, while the discount rate keeps its decimals.
void bindLineValues(db::Query &q, const db::ProcCall &call)
{
    q.bind(QStringLiteral("pITEM1"), call.str(QStringLiteral("AMENU_ITEM1")))
        .bind(QStringLiteral("pITEM3"), call.str(QStringLiteral("AMENU_ITEM3")))
        .bind(QStringLiteral("pNIGHTS"), textNumber(call.str(QStringLiteral("ANIGHTS"))).truncated(0))
        .bind(QStringLiteral("pQTY"), textNumber(call.str(QStringLiteral("AUSE_QTY"))).truncated(0))
        .bind(QStringLiteral("pDANGA"), textNumber(call.str(QStringLiteral("ADANGA_AMT"))).truncated(0))
        .bind(QStringLiteral("pAMT"), textNumber(call.str(QStringLiteral("AUSE_AMT"))).truncated(0))
        .bind(QStringLiteral("pRATE"), textNumber(call.str(QStringLiteral("ADC_RATE"))))
        .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
        .bind(QStringLiteral("pU_DATE"), couponAuditNow(call.db()))
        .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")));
}

// "1"/"2": one coupon line. A line of quantity 0 stores nothing; a negative use is a coupon's
// cancellation alone. A use-dialog line (not marked "Y" by the issue) that already exists is
// updated; every other line is added under the coupon number with the coupon's next SEQ_NO.
void writeLine(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const Decimal quantity = textNumber(call.str(QStringLiteral("AUSE_QTY")));
    // Leaves before the coupon number is looked at, so a blank line without a number raises
    // nothing.
    if (quantity.isZero())
        return;
    // A negative amount would lower the sum of points used and so raise the balance that
    // requireBalance works out.
    if (quantity < Decimal() || textNumber(call.str(QStringLiteral("AUSE_AMT"))) < Decimal())
        db::DbError::raise(
            20957, QStringLiteral("사용수량과 금액은 0보다 작을 수 없습니다. 쿠폰은 발급취소로 취소하십시오."));
    const QString empNo = call.str(QStringLiteral("AEMP_NO"));
    // Lines marked "Y" skip the update, so an issued line is added even when one with the same key
    // exists, instead of overwriting it.
    if (call.str(QStringLiteral("ACHK_YN")) != QStringLiteral("Y")) {
        db::Query update(connection,
            QStringLiteral(
                "UPDATE QI152MS SET MENU_ITEM1 = :pITEM1, MENU_ITEM3 = :pITEM3, NIGHTS = :pNIGHTS, USE_QTY = :pQTY, "
                "DANGA_AMT = :pDANGA, USE_AMT = :pAMT, DC_RATE = :pRATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                "U_IP = :pU_IP WHERE ")
                + kLineKey);
        bindLineKey(update, call);
        bindLineValues(update, call);
        update.exec();
        // No row hit means the line is new, and control falls through to the insert. After an
        // update the balance counts only the new amount: a line changed from 30,000 to 20,000
        // weighs 20,000.
        if (update.rowsAffected() > 0) {
            requireBalance(connection, empNo);
            return;
        }
    }
    // Needed only for an insert; an update finds its line by key and leaves COUPON_NO and SEQ_NO
    // as they were.
    const QString couponNo = call.str(QStringLiteral("aCOUPON_NO")).trimmed();
    if (couponNo.isEmpty())
        db::DbError::raise(20955, QStringLiteral("발급번호가 없습니다."));
    db::Query insert(connection,
        QStringLiteral(
            "INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE, MENU_ITEM1, "
            "MENU_ITEM3, NIGHTS, USE_QTY, DANGA_AMT, USE_AMT, DC_RATE, U_EMP_NO, U_DATE, U_IP) VALUES (:pNO, :pSEQ, "
            ":pEMP_NO, :pISSUE_DATE, :pUSE_DATE, :pUPJANG, :pMENU, :pITEM1, :pITEM3, :pNIGHTS, :pQTY, :pDANGA, :pAMT, "
            ":pRATE, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    insert.bind(QStringLiteral("pNO"), couponNo).bind(QStringLiteral("pSEQ"), nextSeqNo(connection, couponNo));
    bindLineKey(insert, call);
    bindLineValues(insert, call);
    insert.exec();
    requireBalance(connection, empNo);
}

// "3" with only the coupon number: one negating line per line, so that the coupon sums to 0. The
// negating lines keep the days of the lines they cancel.
void cancelCoupon(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const QString couponNo = call.str(QStringLiteral("aCOUPON_NO")).trimmed();
    db::Query total(connection, QStringLiteral("SELECT COALESCE(SUM(USE_AMT), 0) FROM QI152MS WHERE COUPON_NO = :pNO"));
    total.bind(QStringLiteral("pNO"), couponNo).exec();
    const Decimal sum = total.next() && !total.isNull(0) ? total.decimal(0) : Decimal();
    total.close();
    // A number without any lines also sums to 0 and gets the same refusal. After a cancellation,
    // lines of 10,000 and 5,000 stand beside -10,000 and -5,000, so a second attempt stops here.
    if (sum.isZero())
        db::DbError::raise(20953, QStringLiteral("이미 취소된 발급번호입니다."));
    const qint64 first = nextSeqNo(connection, couponNo);
    // Only quantity and amount change sign; the unit price, nights and rate are copied as they
    // are. The audit columns take the user who cancels, not the one who wrote the line.
    db::Query negate(connection,
        QStringLiteral(
            "INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE, MENU_ITEM1, "
            "MENU_ITEM3, NIGHTS, USE_QTY, DANGA_AMT, USE_AMT, DC_RATE, U_EMP_NO, U_DATE, U_IP) "
            "SELECT COUPON_NO, SEQ_NO + :pSHIFT, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE, MENU_ITEM1, "
            "MENU_ITEM3, NIGHTS, -USE_QTY, DANGA_AMT, -USE_AMT, DC_RATE, :pU_EMP_NO, :pU_DATE, :pU_IP "
            "FROM QI152MS WHERE COUPON_NO = :pNO"));
    negate.bind(QStringLiteral("pSHIFT"), first - 1)
        .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
        .bind(QStringLiteral("pU_DATE"), couponAuditNow(connection))
        .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")))
        .bind(QStringLiteral("pNO"), couponNo);
    negate.exec();
}

// "3" with line values: that use-dialog line removed.
void deleteLine(db::ProcCall &call)
{
    // Finds the line by its key alone, without the coupon number. When nothing matches, nothing is
    // deleted and no error is raised.
    db::Query q(call.db(), QStringLiteral("DELETE FROM QI152MS WHERE ") + kLineKey);
    bindLineKey(q, call);
    q.exec();
}

} // namespace

// The entry point for coupon lines. A status other than "1", "2" or "3" changes nothing.
db::ProcDef PR_QII152MS_01()
{
    return { QStringLiteral("PR_QII152MS_01"),
        db::textInputs({ "aCOUPON_NO", "AEMP_NO", "AISSUE_DATE", "AUSE_DATE", "AUPJANG_CODE", "AUPJANG_NAME",
            "AMENU_CODE", "AMENU_NAME", "AMENU_ITEM1", "ASEASON_NAME", "AMENU_ITEM3", "ANIGHTS", "AUSE_QTY", "ADC_RATE",
            "ADANGA_AMT", "AUSE_AMT", "ACHK_YN", "AU_EMP_NO", "AU_IP", "AEDITSTATUS" }),
        [](db::ProcCall &call) {
            const QString status = call.str(QStringLiteral("AEDITSTATUS"));
            if (status == QStringLiteral("1") || status == QStringLiteral("2")) {
                writeLine(call);
            } else if (status == QStringLiteral("3")) {
                // Employee and outlet must both be empty for a cancellation; with either one
                // filled the call counts as a line deletion.
                if (call.str(QStringLiteral("AEMP_NO")).isEmpty() && call.str(QStringLiteral("AUPJANG_CODE")).isEmpty())
                    cancelCoupon(call);
                else
                    deleteLine(call);
            }
        } };
}

// The staged nights of the connection's stay: "1"/"2" write the night of ASEQ_NUM, "3" without a
// number clears the stay, "3" with one removes that night.
db::ProcDef PR_QII152MS_03()
{
    return { QStringLiteral("PR_QII152MS_03"),
        db::textInputs({ "AUPJANG_CODE", "AUSE_DATE", "ASEASON_CODE", "AROOM_CODE", "AROOM_CNT", "ADANGA_AMT",
            "ASUM_AMT", "ASEQ_NUM", "AU_EMP_NO", "AU_IP", "AEDITSTATUS" }),
        [](db::ProcCall &call) {
            db::Connection &connection = call.db();
            // Has to come first, since even clearing the stay fails when the table does not exist.
            ensureStagedStay(connection);
            const QString status = call.str(QStringLiteral("AEDITSTATUS"));
            const QString seqText = call.str(QStringLiteral("ASEQ_NUM")).trimmed();
            if (status == QStringLiteral("3")) {
                db::Query q(connection,
                    seqText.isEmpty() ? QStringLiteral("DELETE FROM QI152VE")
                                      : QStringLiteral("DELETE FROM QI152VE WHERE SEQ_NUM = :pSEQ"));
                // The statement without a WHERE has no placeholder to bind.
                if (!seqText.isEmpty())
                    q.bind(QStringLiteral("pSEQ"), textNumber(seqText).truncated(0));
                q.exec();
                return;
            }
            if (status != QStringLiteral("1") && status != QStringLiteral("2"))
                return;
            if (seqText.isEmpty())
                db::DbError::raise(20956, QStringLiteral("숙박순번이 없습니다."));
            // Cut to a whole number once, so that the delete and the insert address the same
            // night.
            const Decimal seq = textNumber(seqText).truncated(0);
            // Deleting first lets a night be written again without breaking the primary key on
            // SEQ_NUM, which is why "1" and "2" can share this path.
            db::Query remove(connection, QStringLiteral("DELETE FROM QI152VE WHERE SEQ_NUM = :pSEQ"));
            remove.bind(QStringLiteral("pSEQ"), seq).exec();
            db::Query insert(connection,
                QStringLiteral("INSERT INTO QI152VE (SEQ_NUM, USE_DATE, UPJANG_CODE, SEASON_CODE, ROOM_CODE, ROOM_CNT, "
                               "DANGA_AMT, SUM_AMT) "
                               "VALUES (:pSEQ, :pUSE_DATE, :pUPJANG, :pSEASON, :pROOM, :pCNT, :pDANGA, :pSUM)"));
            insert.bind(QStringLiteral("pSEQ"), seq)
                .bind(QStringLiteral("pUSE_DATE"), call.str(QStringLiteral("AUSE_DATE")))
                .bind(QStringLiteral("pUPJANG"), call.str(QStringLiteral("AUPJANG_CODE")))
                .bind(QStringLiteral("pSEASON"), call.str(QStringLiteral("ASEASON_CODE")))
                .bind(QStringLiteral("pROOM"), call.str(QStringLiteral("AROOM_CODE")))
                .bind(QStringLiteral("pCNT"), textNumber(call.str(QStringLiteral("AROOM_CNT"))).truncated(0))
                .bind(QStringLiteral("pDANGA"), textNumber(call.str(QStringLiteral("ADANGA_AMT"))).truncated(0))
                .bind(QStringLiteral("pSUM"), textNumber(call.str(QStringLiteral("ASUM_AMT"))).truncated(0));
            insert.exec();
        } };
}

// Year "2024", letter A and serial 37 give "2024A 0037". The space and the padding hold the
// positions that kCouponSeed cuts out.
QString couponNumber(const QString &year, QChar letter, qint64 serial)
{
    return year + letter + u' ' + QString::number(serial).rightJustified(4, u'0');
}

// The counter's prefix is the letter alone, so a new year changes the number's first four
// characters but does not restart the serial: "2024A 0412" is followed by "2025A 0413". The year
// comes from the server's date.
QString nextCouponNumber(db::Connection &connection, QChar letter, const database::CounterUser &user)
{
    const auto serial = database::nextCounterValue(
        connection, { QStringLiteral("QI152"), QString(letter) }, kCouponSeed, kLastCouponSerial, user);
    if (!serial)
        db::DbError::raise(20954, couponNumbersUsedUpText(letter));
    return couponNumber(connection.serverDate().left(4), letter, *serial);
}

// Answers without drawing a number. The counter row decides when there is one; before the first
// draw the seed query stands in, and its NULL for a letter with no coupons means numbers are left.
// The kind 'QI152' must match the one nextCouponNumber uses.
bool couponNumbersUsedUp(db::Connection &connection, QChar letter)
{
    db::Query counter(
        connection, QStringLiteral("SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'QI152' AND SEQ_PREFIX = :pPREFIX"));
    counter.bind(QStringLiteral("pPREFIX"), QString(letter)).exec();
    if (counter.next())
        return counter.int64(0) >= kLastCouponSerial;
    counter.close();
    db::Query seed(connection, kCouponSeed.sql);
    seed.bind(QStringLiteral("pPREFIX"), QString(letter)).exec();
    return seed.next() && !seed.isNull(0) && seed.int64(0) >= kLastCouponSerial;
}

QString couponNumbersUsedUpText(QChar letter)
{
    return QStringLiteral("쿠폰번호가 모두 사용되었습니다. [") + letter + u']';
}

// Creates the staging table on a connection's first use. Being temporary, it is visible to that
// connection alone, which is why PR_QII152MS_03 can clear it without a WHERE. A rollback also
// undoes the creation, so the table is looked up on each call.
void ensureStagedStay(db::Connection &connection)
{
    // Looked up first: PostgreSQL would report every repeated CREATE ... IF NOT EXISTS.
    const QString exists = connection.isPostgres()
        ? QStringLiteral("SELECT CASE WHEN to_regclass('pg_temp.qi152ve') IS NULL THEN 0 ELSE 1 END")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND UPPER(name) = 'QI152VE'");
    if (db::Query::scalar(connection, exists).toInt() > 0)
        return;
    connection.execute(QStringLiteral(
        "CREATE TEMPORARY TABLE IF NOT EXISTS QI152VE (SEQ_NUM NUMERIC(5) NOT NULL PRIMARY KEY, USE_DATE VARCHAR(8), "
        "UPJANG_CODE VARCHAR(10), SEASON_CODE VARCHAR(10), ROOM_CODE VARCHAR(10), ROOM_CNT NUMERIC(5), "
        "DANGA_AMT NUMERIC(15), SUM_AMT NUMERIC(15))"));
}

} // namespace insa::facilities
