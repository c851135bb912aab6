/*
 * Stores facility ticket applications in QI320MS and gondola tickets in BB050MS, and numbers both
 * from the shared counters. An application call handles one grid row: it stores, deletes or issues
 * it, and issued rows of one person and use day share a number as long as they are saved in one
 * transaction. That handler opens no transaction itself, so the sharing depends on the caller's.
 * The gondola handler opens its own and applies for, cancels or marks tickets as printed, drawing
 * a member number and a barcode number for each ticket.
 */
#include "database/procs/facilities/FacilityTickets.h"
#include "database/procs/facilities/Procedures.h"

#include "database/Counter.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QHash>

namespace insa::facilities {

namespace {

// The time comes from the connection's server clock, so the U_DATE values do not depend on the
// workstation's own clock.
QString ticketAuditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An information value (QJ050MS); `fallback` when missing or empty.
QString infoText(db::Connection &connection, const QString &code, const QString &fallback)
{
    // MAX makes the query return one row even when the code is absent, and picks one value if the
    // code is stored more than once. A value of blanks trims to empty and gives the fallback too.
    db::Query q(connection, QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = :pCODE"));
    q.bind(QStringLiteral("pCODE"), code).exec();
    const QString value = q.next() ? q.str(0).trimmed() : QString();
    return value.isEmpty() ? fallback : value;
}

// ---- Facility ticket applications

// The facility flags of an application, in the order of the procedure's parameters.
const QStringList kFlags { QStringLiteral("FACI_JOO_LIFT"), QStringLiteral("FACI_HOO_LIFT"),
    QStringLiteral("FACI_RENT_SKI"), QStringLiteral("FACI_RENT_BOARD"), QStringLiteral("FACI_SCHOOL"),
    QStringLiteral("FACI_SN_SLED"), QStringLiteral("FACI_GONDORA"), QStringLiteral("FACI_WA_SLED"),
    QStringLiteral("FACI_HORSE"), QStringLiteral("FACI_SAUNA") };

// The greatest number issued on the day. On PostgreSQL a user outside HR reads only his own
// applications: the server tells the number (insa_counter_seed).
database::CounterSeed issueSeed(db::Engine engine)
{
    if (engine == db::Engine::Postgres)
        return { QStringLiteral("SELECT insa_counter_seed('QI320', CAST(:pPREFIX AS TEXT))") };
    // The serial follows the eight-digit day, so '202405010012' counts as 12. The length test
    // keeps numbers of another form out of the maximum.
    return { QStringLiteral("SELECT MAX(CAST(SUBSTR(FACI_PUBL_NO, 9, 4) AS INTEGER)) FROM QI320MS "
                            "WHERE SUBSTR(FACI_PUBL_NO, 1, 8) = :pPREFIX AND LENGTH(FACI_PUBL_NO) = 12") };
}

// The issue numbers given in the open transaction of a connection, per person and use day: the
// rows of one person and day saved together share one number.
struct IssueMemo
{
    // Serial of the transaction the numbers belong to; issueNumber sets it to 0 when none is open.
    quint64 transaction = 0;
    QHash<QString, QString> numbers;
};
// The map lives as long as the process, so a memo outlasts one procedure call and the next row of
// the same save finds the number given to the row before it.
QHash<const db::Connection *, IssueMemo> &issueMemos()
{
    static QHash<const db::Connection *, IssueMemo> memos;
    return memos;
}

// Returns the number already given to this person and use day in the open transaction, or draws a
// new one: server day 20240501 and serial 12 give "202405010012". The day in the number is the
// server's date, while the use day only takes part in the memo's key.
QString issueNumber(db::ProcCall &call, const QString &empNo, const QString &useDay)
{
    db::Connection &connection = call.db();
    IssueMemo &memo = issueMemos()[&connection];
    // Another transaction serial means the remembered numbers belong to an earlier save. If that
    // one was rolled back, its numbers went back to the counter, and reusing them here could give
    // one number to two people.
    if (!connection.inTransaction() || memo.transaction != connection.transactionSerial()) {
        memo.transaction = connection.inTransaction() ? connection.transactionSerial() : 0;
        memo.numbers.clear();
    }
    const QString key = empNo + u'|' + useDay;
    if (const auto it = memo.numbers.constFind(key); it != memo.numbers.constEnd() && connection.inTransaction())
        return *it;
    const QString day = connection.serverDate().remove(u'-');
    const auto serial
        = database::nextCounterValue(connection, { QStringLiteral("QI320"), day }, issueSeed(connection.engine()), 9999,
            { call.str(QStringLiteral("AU_EMP_NO")), call.str(QStringLiteral("AU_IP")) });
    if (!serial)
        db::DbError::raise(20954, QStringLiteral("오늘의 발급번호가 모두 사용되었습니다."));
    const QString number = day + QString::number(*serial).rightJustified(4, u'0');
    // Outside a transaction nothing is remembered, so each call draws its own number.
    if (connection.inTransaction())
        memo.numbers.insert(key, number);
    return number;
}

// Looks up the stored row, refuses it if it is already issued, then deletes, updates or inserts.
// AU_CHK '1' stores the application without a number and 'P' issues it as well. ACOUPON_NO is set
// only when a row is written.
void saveApplication(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const QString status = call.str(QStringLiteral("AEDITSTATUS"));
    const QString check = call.str(QStringLiteral("AU_CHK"));
    const QString empNo = call.str(QStringLiteral("AEMP_NO")).trimmed();
    const QString useDay = call.str(QStringLiteral("AFACI_APPL_DATE")).trimmed();
    const QString famName = call.str(QStringLiteral("AFAM_NAME")).trimmed();
    const QString seqText = call.str(QStringLiteral("AFACI_APPL_SEQ_NO")).trimmed();
    // With another AU_CHK the row is passed over before the database is touched.
    if (check != QStringLiteral("1") && check != QStringLiteral("P"))
        return;

    // The stored row of the key, when the grid row has one.
    QString issued;
    bool exists = false;
    // A blank sequence marks a row not stored yet. The family name is part of the lookup, so a
    // sequence stored under a different name counts as not found and takes the insert path with a
    // new sequence.
    if (!seqText.isEmpty()) {
        db::Query row(connection,
            QStringLiteral("SELECT FACI_PUBL_NO FROM QI320MS WHERE EMP_NO = :pEMP_NO AND FACI_APPL_DATE = :pDATE "
                           "AND FACI_APPL_SEQ_NO = :pSEQ AND FACI_FAM_NAME = :pNAME"));
        row.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pDATE"), useDay)
            .bind(QStringLiteral("pSEQ"), seqText.toLongLong())
            .bind(QStringLiteral("pNAME"), famName)
            .exec();
        exists = row.next();
        issued = exists ? row.str(0).trimmed() : QString();
    }
    // This test stands before the delete branch as well as the write, so an issued application can
    // be neither changed nor removed here.
    if (!issued.isEmpty())
        db::DbError::raise(20955, QStringLiteral("이미 발급된 이용권은 수정할 수 없습니다."));

    // A lift count that is not blank, or one flag at 'Y', makes the row an application. The
    // parameter of a flag is its column name with a leading A, so FACI_SAUNA is read from
    // AFACI_SAUNA.
    bool any = !call.str(QStringLiteral("AFACI_LIFT_NUM")).trimmed().isEmpty();
    for (const QString &flag : kFlags)
        any = any || call.str(u'A' + flag) == QStringLiteral("Y");
    if (status == QStringLiteral("3") || !any) {
        // Deleted, or nothing applied for: no application stays.
        if (exists) {
            db::Query del(connection,
                QStringLiteral("DELETE FROM QI320MS WHERE EMP_NO = :pEMP_NO AND FACI_APPL_DATE = :pDATE AND "
                               "FACI_APPL_SEQ_NO = :pSEQ"));
            del.bind(QStringLiteral("pEMP_NO"), empNo)
                .bind(QStringLiteral("pDATE"), useDay)
                .bind(QStringLiteral("pSEQ"), seqText.toLongLong())
                .exec();
        }
        return;
    }

    // An update keeps the stored sequence. A new row takes the highest one of the person and day
    // plus one: with 1 and 3 stored it becomes 4, and the first row of a day becomes 1. Text that
    // is blank converts to 0 here and is replaced below.
    qint64 seq = seqText.toLongLong();
    if (!exists) {
        db::Query next(connection,
            QStringLiteral("SELECT COALESCE(MAX(FACI_APPL_SEQ_NO), 0) + 1 FROM QI320MS WHERE EMP_NO = :pEMP_NO AND "
                           "FACI_APPL_DATE = :pDATE"));
        next.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), useDay).exec();
        seq = next.next() ? next.int64(0) : 1;
    }
    QString publNo;
    QString publDate;
    // With AU_CHK '1' both values stay empty, which the issued test above reads as not issued on
    // the next save, so the row stays open to changes.
    if (check == QStringLiteral("P")) {
        publNo = issueNumber(call, empNo, useDay);
        publDate = connection.serverDate();
    }
    // One column list feeds both statements. A column added here needs a bind below under the name
    // "p" + column, or its placeholder stays without a value.
    QStringList columns { QStringLiteral("FACI_FAM_NAME"), QStringLiteral("FACI_LIFT_NUM"),
        QStringLiteral("FACI_PUBL_DATE"), QStringLiteral("FACI_PUBL_NO"), QStringLiteral("U_EMP_NO"),
        QStringLiteral("U_DATE"), QStringLiteral("U_IP") };
    columns += kFlags;
    QStringList sets;
    QStringList params;
    // FACI_SAUNA becomes "FACI_SAUNA = :pFACI_SAUNA" for the UPDATE and ":pFACI_SAUNA" for the
    // INSERT.
    for (const QString &c : columns) {
        sets << c + QStringLiteral(" = :p") + c;
        params << QStringLiteral(":p") + c;
    }
    // Both forms use the same parameter names for the key, so the single chain of binds below fits
    // either one.
    db::Query write(connection,
        exists ? QStringLiteral("UPDATE QI320MS SET ") + sets.join(QStringLiteral(", "))
                + QStringLiteral(" WHERE EMP_NO = :pEMP_NO AND FACI_APPL_DATE = :pDATE AND FACI_APPL_SEQ_NO = :pSEQ")
               : QStringLiteral("INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, ")
                + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:pEMP_NO, :pDATE, :pSEQ, ")
                + params.join(QStringLiteral(", ")) + u')');
    write.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pDATE"), useDay)
        .bind(QStringLiteral("pSEQ"), seq)
        .bind(QStringLiteral("pFACI_FAM_NAME"), famName)
        .bind(QStringLiteral("pFACI_LIFT_NUM"), call.str(QStringLiteral("AFACI_LIFT_NUM")).trimmed())
        .bind(QStringLiteral("pFACI_PUBL_DATE"), publDate)
        .bind(QStringLiteral("pFACI_PUBL_NO"), publNo)
        .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
        .bind(QStringLiteral("pU_DATE"), ticketAuditNow(connection))
        .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")));
    // The call carries 'Y' but the table holds '1' or '0'; a value other than 'Y' is stored as
    // '0'.
    for (const QString &flag : kFlags)
        write.bind(QStringLiteral("p") + flag,
            call.str(u'A' + flag) == QStringLiteral("Y") ? QStringLiteral("1") : QStringLiteral("0"));
    write.exec();
    // The caller gets the issue number back, or an empty text when the row was stored without
    // issuing.
    call.setOut(QStringLiteral("ACOUPON_NO"), publNo);
}

// Each entry of kFlags must appear here with its leading A, because saveApplication builds the
// parameter names from that list. A new flag therefore goes into both.
QList<db::ProcParam> applicationParams()
{
    QList<db::ProcParam> params = db::textInputs({ "AEMP_NO", "AFACI_APPL_DATE", "AFAM_REL_CODE", "AFAM_REL_NAME",
        "AFAM_NAME", "AFACI_JOO_LIFT", "AFACI_LIFT_NUM", "AFACI_HOO_LIFT", "AFACI_RENT_SKI", "AFACI_RENT_BOARD",
        "AFACI_SCHOOL", "AFACI_SN_SLED", "AFACI_GONDORA", "AFACI_WA_SLED", "AFACI_HORSE", "AFACI_SAUNA",
        "AFACI_PUBL_NO", "AFACI_APPL_SEQ_NO", "AU_EMP_NO", "AU_IP", "AEDITSTATUS", "AU_CHK" });
    params.append({ QStringLiteral("ACOUPON_NO"), db::ParamDir::Out, db::ParamType::Text });
    return params;
}

// ---- Gondola tickets

// Member numbers: the counter's prefix (FF + 'YYMMDD') and four digits.
const database::CounterSeed kMemberSeed { QStringLiteral(
    "SELECT MAX(CAST(SUBSTR(MEMBER_NO, LENGTH(CAST(:pPREFIX AS VARCHAR(20))) + 1, 4) AS INTEGER)) FROM BB050MS "
    "WHERE SUBSTR(MEMBER_NO, 1, LENGTH(CAST(:pPREFIX AS VARCHAR(20)))) = CAST(:pPREFIX AS VARCHAR(20)) "
    "AND LENGTH(MEMBER_NO) = LENGTH(CAST(:pPREFIX AS VARCHAR(20))) + 4") };
// Barcode numbers: the counter's prefix is "RF" + FG (never empty, as the counter's key needs),
// the number FG + the running number, 12 digits in all.
const QString kBarcodeCounterMark = QStringLiteral("RF");
// If FG were "88", the prefix would be "RF88" with length 4: the number is read from position 3
// and the first 2 characters are compared with "88". BIGINT is needed because the running number
// can have more digits than an INTEGER holds.
const database::CounterSeed kBarcodeSeed { QStringLiteral(
    "SELECT MAX(CAST(SUBSTR(RF_NUMBER, LENGTH(CAST(:pPREFIX AS VARCHAR(20))) - 1) AS BIGINT)) FROM BB050MS "
    "WHERE SUBSTR(RF_NUMBER, 1, LENGTH(CAST(:pPREFIX AS VARCHAR(20))) - 2) = SUBSTR(CAST(:pPREFIX AS VARCHAR(20)), 3) "
    "AND LENGTH(RF_NUMBER) = 12") };

// Inserts one BB050MS row per requested ticket. It relies on the transaction opened by gondola, so
// the counter draws and the rows are committed together.
void applyGondola(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const QString day = call.str(QStringLiteral("AFACI_APPL_DATE")).trimmed();
    const QString empNo = call.str(QStringLiteral("AEMP_NO")).trimmed();
    bool ok = false;
    const int count = call.str(QStringLiteral("AGONDORA_CNT")).trimmed().toInt(&ok);
    // Blank or non-numeric text leaves `ok` false and gets the same refusal as a count outside 1
    // to 10.
    if (!ok || count < 1 || count > kMostGondolaTickets)
        db::DbError::raise(20956, QStringLiteral("관광곤도라는 1회 출력시 10장까지 출력 가능합니다."));
    // The day must have the eight characters of 'YYYYMMDD', because nextGondolaNumbers cuts the
    // century off by position.
    if (empNo.isEmpty() || day.size() != 8)
        db::DbError::raise(20956, QStringLiteral("사원번호와 신청일자가 필요합니다."));
    const database::CounterUser user { call.str(QStringLiteral("AU_EMP_NO")), call.str(QStringLiteral("AU_IP")) };
    // FROM_DATE starts as NULL, which marks the ticket as not printed; the print and cancel
    // branches of gondola both test it. The statement is built once and bound afresh for each
    // ticket.
    db::Query insert(connection,
        QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER, U_EMP_NO, "
                       "U_DATE, U_IP) "
                       "VALUES (:pEMP_NO, :pMEMBER_NO, :pDAY, NULL, :pDAY, :pRF, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    for (int i = 0; i < count; ++i) {
        const GondolaNumbers numbers = nextGondolaNumbers(connection, day, user);
        insert.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pMEMBER_NO"), numbers.member)
            .bind(QStringLiteral("pDAY"), day)
            .bind(QStringLiteral("pRF"), numbers.barcode)
            .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
            .bind(QStringLiteral("pU_DATE"), ticketAuditNow(connection))
            .bind(QStringLiteral("pU_IP"), user.ip);
        insert.exec();
    }
}

// AU_CHK picks the action: '2' applies, '3' cancels the employee's whole day, '4' cancels one
// ticket by its barcode and 'P' marks the day's tickets as printed. Another value changes nothing.
void gondola(db::ProcCall &call)
{
    db::Connection &connection = call.db();
    const QString check = call.str(QStringLiteral("AU_CHK"));
    const QString day = call.str(QStringLiteral("AFACI_APPL_DATE")).trimmed();
    const QString empNo = call.str(QStringLiteral("AEMP_NO")).trimmed();
    db::Transaction transaction(connection);
    if (check == QStringLiteral("2")) {
        applyGondola(call);
    } else if (check == QStringLiteral("3")) {
        // A single printed ticket refuses the whole cancellation. The count has to come first, as
        // the DELETE below takes the day's tickets whether printed or not.
        db::Query printed(connection,
            QStringLiteral("SELECT COUNT(*) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pDAY AND FROM_DATE "
                           "IS NOT NULL AND FROM_DATE <> ''"));
        printed.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day).exec();
        if (printed.next() && printed.int64(0) > 0)
            db::DbError::raise(20957, QStringLiteral("출력된 이용권은 쿠폰별로 발급취소 하십시오."));
        printed.close();
        db::Query del(connection, QStringLiteral("DELETE FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pDAY"));
        del.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day).exec();
    } else if (check == QStringLiteral("4")) {
        // FROM_DATE is not tested here, so this is the way to cancel the printed tickets that
        // branch '3' refuses.
        db::Query del(connection, QStringLiteral("DELETE FROM BB050MS WHERE RF_NUMBER = :pRF"));
        del.bind(QStringLiteral("pRF"), call.str(QStringLiteral("ARF_NUMBER")).trimmed()).exec();
        // A barcode that matches no row is reported instead of passing as a successful
        // cancellation.
        if (del.rowsAffected() == 0)
            db::DbError::raise(20958, QStringLiteral("해당하는 쿠폰이 없습니다."));
    } else if (check == QStringLiteral("P")) {
        // Only rows without FROM_DATE are touched, so printing again leaves the audit values of
        // tickets already marked as they were.
        db::Query mark(connection,
            QStringLiteral(
                "UPDATE BB050MS SET FROM_DATE = ISSUE_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                "WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pDAY AND (FROM_DATE IS NULL OR FROM_DATE = '')"));
        mark.bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("AU_EMP_NO")))
            .bind(QStringLiteral("pU_DATE"), ticketAuditNow(connection))
            .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("AU_IP")))
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pDAY"), day)
            .exec();
    }
    // Reached only when no branch raised an error; a refusal leaves before the commit.
    transaction.commit();
}

} // namespace

db::ProcDef PR_QII320MS_01()
{
    return { QStringLiteral("PR_QII320MS_01"), applicationParams(), saveApplication };
}

db::ProcDef PR_QII330MS_01()
{
    return { QStringLiteral("PR_QII330MS_01"),
        db::textInputs({ "AFACI_APPL_DATE", "AEDITSTATUS", "AEMP_NO", "AEMP_K_NAME", "AGONDORA_CNT", "AU_EMP_NO",
            "AU_IP", "AU_CHK", "ARF_NUMBER" }),
        gondola };
}

QString gondolaMemberPrefix(db::Connection &connection)
{
    return infoText(connection, QStringLiteral("FF"), QStringLiteral("14"));
}

QString gondolaBarcodePrefix(db::Connection &connection)
{
    return infoText(connection, QStringLiteral("FG"), QString());
}

// With FF "14" and day '20240501' the member prefix is "14240501", and serial 7 gives
// "142405010007". The day is part of that counter's key, so member serials start afresh each day,
// while the barcode serial runs on across days for as long as FG stays the same.
GondolaNumbers nextGondolaNumbers(db::Connection &connection, const QString &day, const database::CounterUser &user)
{
    const QString memberPrefix = gondolaMemberPrefix(connection) + day.mid(2);
    const QString barcodePrefix = gondolaBarcodePrefix(connection);
    // At least four digits must remain for the running number, so FG may have at most eight
    // characters.
    const int barcodeDigits = 12 - int(barcodePrefix.size());
    if (barcodeDigits < 4)
        db::DbError::raise(20956, QStringLiteral("바코드 번호의 앞자리가 너무 깁니다."));
    // Ten to the power of the free digits: with 10 digits the highest serial is 9999999999. The
    // 64-bit type matters, as this is beyond a 32-bit int.
    qint64 barcodeMax = 1;
    for (int i = 0; i < barcodeDigits; ++i)
        barcodeMax *= 10;
    const auto member
        = database::nextCounterValue(connection, { QStringLiteral("BB050"), memberPrefix }, kMemberSeed, 9999, user);
    const auto barcode = database::nextCounterValue(connection,
        { QStringLiteral("BB050RF"), kBarcodeCounterMark + barcodePrefix }, kBarcodeSeed, barcodeMax - 1, user);
    // Both numbers are drawn before the test, so when one counter is exhausted the other has
    // already moved on. The caller's rollback takes that draw back.
    if (!member || !barcode)
        db::DbError::raise(20956, QStringLiteral("곤도라 이용권 번호가 모두 사용되었습니다."));
    return { memberPrefix + QString::number(*member).rightJustified(4, u'0'),
        barcodePrefix + QString::number(*barcode).rightJustified(barcodeDigits, u'0') };
}

} // namespace insa::facilities
