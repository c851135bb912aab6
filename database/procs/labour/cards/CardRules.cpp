/*
 * Keeps the labourers' cards in QG310MS: numbering, creating, assigning to a holder, deleting and
 * listing them. A card is first inserted without a holder; saveAssignment later fills it in, keeps
 * the holder history in QG310DT and passes the use flag on to BB020MS. Rows are addressed by
 * ACCEPT_NO, while the history and the pass data hang on the card's serial in RF_NUMBER. The
 * functions hold no state and start no transaction, so grouping several writes is up to the
 * caller.
 */
#include "database/procs/labour/cards/CardRules.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace insa::labour::cards {

namespace {

// The seed in drawMemberNo spells out the number just below this one, so both must change
// together.
constexpr qint64 kFirstMemberNo = 9020140001;
// The last value that fits the ten digits a member number is padded to.
constexpr qint64 kLastMemberNo = 9999999999;

// Every statement passed in has to name pU_EMP_NO, pU_DATE and pU_IP, whatever its columns are
// called; the BB020MS update puts them into I_ columns. The time is asked for again on each call,
// so the writes of one save may carry different times.
void bindUser(db::Query &q, db::Connection &connection, const database::CounterUser &user)
{
    q.bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), procs::auditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip);
}

// The greatest value of a numeric text column of QG310MS, or `none` on an empty table.
qint64 greatest(db::Connection &connection, const char *column, qint64 none)
{
    // The cast makes the comparison numeric, since as text '9999' would rank above '10000'. MAX
    // returns one NULL row on an empty table, hence the null test beside next(). The column name
    // becomes part of the SQL, so it must be a literal of this code.
    db::Query q(connection, QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) FROM QG310MS").arg(QLatin1String(column)));
    q.exec();
    return q.next() && !q.isNull(0) ? q.int64(0) : none;
}

bool memberNoUsed(db::Connection &connection, const QString &memberNo)
{
    db::Query q(connection, QStringLiteral("SELECT 1 FROM QG310MS WHERE MEMBER_NO = :pMEMBER_NO"));
    q.bind(QStringLiteral("pMEMBER_NO"), memberNo);
    q.exec();
    return q.next();
}

// Anything but a capital "Y", an empty text included, is stored as "N".
QString yn(const QString &flag)
{
    return flag == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// A greatest number of 41 gives "0042" and an empty table "0001". Padding never cuts, so after
// 9999 the text grows to five characters. The number is only computed here, not reserved.
QString nextAcceptNo(db::Connection &connection)
{
    return QString::number(greatest(connection, "ACCEPT_NO", 0) + 1).rightJustified(4, u'0');
}

// Computes the number after the greatest one in the table, or kFirstMemberNo when there is none.
// It leaves the counter that drawMemberNo uses untouched, so the number finally drawn may differ.
QString nextMemberNo(db::Connection &connection)
{
    return QString::number(greatest(connection, "MEMBER_NO", kFirstMemberNo - 1) + 1).rightJustified(10, u'0');
}

// Takes the number from the shared counter instead of from the table's maximum, so each call uses
// up a value even if no card is inserted afterwards.
QString drawMemberNo(db::Connection &connection, const database::CounterUser &user)
{
    // The aggregate yields the greatest number in the table, or 9020140000 when it is empty, one
    // below the first number to be issued.
    const database::CounterSeed seed { QStringLiteral(
        "SELECT COALESCE(MAX(CAST(MEMBER_NO AS BIGINT)), 9020140000) FROM QG310MS") };
    // Each turn draws a further counter value: if 9020140005 is already in the table, the next
    // turn tries the one after it. The loop ends with a free number or with the exception once the
    // counter gives none up to kLastMemberNo.
    for (;;) {
        const auto serial = database::nextCounterValue(
            connection, { QStringLiteral("QG310"), QStringLiteral("MEMBER_NO") }, seed, kLastMemberNo, user);
        if (!serial)
            throw std::runtime_error("회원번호를 더 발급할 수 없습니다.");
        const QString memberNo = QString::number(*serial).rightJustified(10, u'0');
        // Rows written outside the counter (an import) are passed over.
        if (!memberNoUsed(connection, memberNo))
            return memberNo;
    }
}

bool acceptNoExists(db::Connection &connection, const QString &acceptNo)
{
    db::Query q(connection, QStringLiteral("SELECT 1 FROM QG310MS WHERE ACCEPT_NO = :pACCEPT_NO"));
    q.bind(QStringLiteral("pACCEPT_NO"), acceptNo);
    q.exec();
    return q.next();
}

// Creates a card that nobody holds yet: the serial, the holder and his work area are a single
// blank, not NULL or empty, until a later update fills them. The fixed dates are written without
// dashes. Neither a history row nor a BB020MS row is made here.
void insertCard(db::Connection &connection, const QString &acceptNo, const QString &memberNo, const QString &remark,
    const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral(
            "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_CODE, WORK_NAME, "
            "WORK_AREA, "
            "WORK_AREA_NAME, LAB_BGN_DATE, LAB_END_DATE, ACCEPT_AC_DATE, ACCEPT_RE_DATE, RESI_NO, LAB_SEX, NOTICE1, "
            "NOTICE2, NOTICE3, USE_YN, WORK_REM, U_EMP_NO, U_DATE, U_IP) "
            "VALUES (:pACCEPT_NO, ' ', :pMEMBER_NO, ' ', ' ', ' ', '인사', ' ', ' ', '20141201', '20151231', "
            "'20141201', '20141201', ' ', ' ', ' ', ' ', ' ', 'Y', :pWORK_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pACCEPT_NO"), acceptNo)
        .bind(QStringLiteral("pMEMBER_NO"), memberNo)
        .bind(QStringLiteral("pWORK_REM"), remark);
    bindUser(q, connection, user);
    q.exec();
}

// Changes only the serial and the remark on the card's own row. The holder history is keyed by
// serial, so rows written under the former serial stay under it. An unknown ACCEPT_NO changes
// nothing and is not reported.
void updateCardNumber(db::Connection &connection, const QString &acceptNo, const QString &rfNumber,
    const QString &remark, const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral("UPDATE QG310MS SET WORK_REM = :pWORK_REM, RF_NUMBER = :pRF_NUMBER, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE ACCEPT_NO = :pACCEPT_NO"));
    q.bind(QStringLiteral("pWORK_REM"), remark)
        .bind(QStringLiteral("pRF_NUMBER"), rfNumber)
        .bind(QStringLiteral("pACCEPT_NO"), acceptNo);
    bindUser(q, connection, user);
    q.exec();
}

// Removes the QG310MS row alone; the history in QG310DT and the BB020MS row remain.
void deleteCard(db::Connection &connection, const QString &acceptNo)
{
    db::Query q(connection, QStringLiteral("DELETE FROM QG310MS WHERE ACCEPT_NO = :pACCEPT_NO"));
    q.bind(QStringLiteral("pACCEPT_NO"), acceptNo);
    q.exec();
}

// Brings a typed number to the ten characters stored in LAB_NO: "12345678" becomes "1234567800"
// and a ten-character number is kept. Any other length, an empty input included, gives
// std::nullopt. Only the length is checked, not whether the characters are digits.
std::optional<QString> holderNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    if (number.size() == 8)
        return number + QStringLiteral("00");
    if (number.size() == 10)
        return number;
    return std::nullopt;
}

// The last two characters do not count, so "12345678" and "1234567800" are the same holder. Two
// empty texts also compare equal.
bool sameHolder(const QString &a, const QString &b)
{
    return a.trimmed().left(8) == b.trimmed().left(8);
}

// One "Y" among the four flags or any start time is enough. Otherwise the result is empty, not
// "N", and saveAssignment stores it that way without passing it through yn().
QString skiUseYn(
    const QString &skiYn, const QString &jooYn, const QString &hooYn, const QString &liftYn, const QString &fromTime)
{
    for (const QString *flag : { &skiYn, &jooYn, &hooYn, &liftYn })
        if (*flag == u"Y")
            return QStringLiteral("Y");
    return fromTime.trimmed().isEmpty() ? QString() : QStringLiteral("Y");
}

// Entry 0 is the blank choice, and timeSlotOf returns positions in this list, so the order matters
// to whoever shows it. The list is built on the first call and lives until the program ends, which
// keeps the returned reference valid.
const QVector<TimeSlot> &timeSlots()
{
    static const QVector<TimeSlot> slots {
        { QString(), QString(), QString() },
        { QStringLiteral("A타임 : 09:30 ~15:30"), QStringLiteral("0930"), QStringLiteral("1530") },
        { QStringLiteral("B타임 : 10:00 ~16:00"), QStringLiteral("1000"), QStringLiteral("1600") },
        { QStringLiteral("C타임 : 10:30 ~16:30"), QStringLiteral("1030"), QStringLiteral("1630") },
        { QStringLiteral("D타임 : 12:00 ~19:30"), QStringLiteral("1200"), QStringLiteral("1930") },
        { QStringLiteral("E타임 : 13:00 ~20:30"), QStringLiteral("1300"), QStringLiteral("2030") },
        { QStringLiteral("F타임 : 14:30 ~22:00"), QStringLiteral("1430"), QStringLiteral("2200") },
    };
    return slots;
}

// Only the start time decides: "1030" gives 3, whatever end time is stored. A time that matches no
// slot gives 0, the same answer as no time at all.
int timeSlotOf(const QString &fromTime)
{
    const QString from = fromTime.trimmed();
    if (from.isEmpty())
        return 0;
    const QVector<TimeSlot> &all = timeSlots();
    // The search begins at 1 because entry 0 has no time and already stands for the empty case
    // handled above.
    for (int i = 1; i < all.size(); ++i)
        if (all.at(i).from == from)
            return i;
    return 0;
}

// Writes an edited card in three steps: the card row, its holder history, then the use flag in
// BB020MS. `holderAtEdit` is the holder's number as it was when editing began and decides between
// correcting a history row and adding one. The result is std::nullopt when the holder's number has
// a wrong length, else the stored SKI_USE_YN, which may be an empty text; callers must therefore
// test the optional and not the text.
std::optional<QString> saveAssignment(db::Connection &connection, const CardAssignment &card,
    const QString &holderAtEdit, const database::CounterUser &user)
{
    // Checked before the first statement, so a refused number leaves all three tables untouched.
    const std::optional<QString> labNo = holderNumber(card.labNo);
    if (!labNo)
        return std::nullopt;
    const QString skiUse = skiUseYn(card.skiYn, card.jooYn, card.hooYn, card.liftYn, card.fromTime);
    // Cut once here and used in all three tables, so the card, its history and BB020MS are matched
    // by the same serial.
    const QString rfNumber = card.rfNumber.left(kSerialLength);

    db::Query upd(connection,
        QStringLiteral(
            "UPDATE QG310MS SET RF_NUMBER = :pRF_NUMBER, MEMBER_NO = :pMEMBER_NO, LAB_NO = :pLAB_NO, "
            "LAB_K_NAME = :pLAB_K_NAME, WORK_AREA = :pWORK_AREA, WORK_AREA_NAME = :pWORK_AREA_NAME, "
            "LAB_BGN_DATE = :pLAB_BGN_DATE, LAB_END_DATE = :pLAB_END_DATE, USE_YN = :pUSE_YN, SKI_YN = :pSKI_YN, "
            "SKI_ALL_YN = :pSKI_ALL_YN, JOO_YN = :pJOO_YN, HOO_YN = :pHOO_YN, LIFT_YN = :pLIFT_YN, "
            "FROM_TIME = :pFROM_TIME, TO_TIME = :pTO_TIME, WORK_KIND = :pWORK_KIND, SKI_USE_YN = :pSKI_USE_YN, "
            "WORK_REM = :pWORK_REM, CARD_STATUS = :pCARD_STATUS, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
            "U_IP = :pU_IP WHERE ACCEPT_NO = :pACCEPT_NO"));
    upd.bind(QStringLiteral("pRF_NUMBER"), rfNumber)
        .bind(QStringLiteral("pMEMBER_NO"), card.memberNo)
        .bind(QStringLiteral("pLAB_NO"), *labNo)
        .bind(QStringLiteral("pLAB_K_NAME"), card.labName)
        .bind(QStringLiteral("pWORK_AREA"), card.workArea)
        .bind(QStringLiteral("pWORK_AREA_NAME"), card.workAreaName)
        .bind(QStringLiteral("pLAB_BGN_DATE"), card.bgnDate)
        .bind(QStringLiteral("pLAB_END_DATE"), card.endDate)
        .bind(QStringLiteral("pUSE_YN"), yn(card.useYn))
        .bind(QStringLiteral("pSKI_YN"), yn(card.skiYn))
        .bind(QStringLiteral("pSKI_ALL_YN"), yn(card.skiAllYn))
        .bind(QStringLiteral("pJOO_YN"), yn(card.jooYn))
        .bind(QStringLiteral("pHOO_YN"), yn(card.hooYn))
        .bind(QStringLiteral("pLIFT_YN"), yn(card.liftYn))
        .bind(QStringLiteral("pFROM_TIME"), card.fromTime)
        .bind(QStringLiteral("pTO_TIME"), card.toTime)
        .bind(QStringLiteral("pWORK_KIND"), card.workKind)
        .bind(QStringLiteral("pSKI_USE_YN"), skiUse)
        .bind(QStringLiteral("pWORK_REM"), card.workRem)
        .bind(QStringLiteral("pCARD_STATUS"), card.cardStatus)
        .bind(QStringLiteral("pACCEPT_NO"), card.acceptNo);
    bindUser(upd, connection, user);
    upd.exec();

    // The holder history: the current row of the card's serial number belongs to the holder it
    // had when editing began; another holder starts a row of his own.
    db::Query cur(connection, QStringLiteral("SELECT MAX(SEQ_NO) FROM QG310DT WHERE RF_NUMBER = :pRF_NUMBER"));
    cur.bind(QStringLiteral("pRF_NUMBER"), rfNumber);
    cur.exec();
    // No history for this serial comes back as a NULL maximum and counts as 0, which makes the
    // first row number 1.
    const qint64 seqNo = cur.next() && !cur.isNull(0) ? cur.int64(0) : 0;
    // With a latest row 3, an unchanged holder rewrites row 3 and another holder gets row 4. A
    // serial without history is inserted as row 1 even if the holder stayed the same.
    const bool update = seqNo > 0 && sameHolder(*labNo, holderAtEdit);
    db::Query hist(connection,
        update ? QStringLiteral(
            "UPDATE QG310DT SET LAB_NO = :pLAB_NO, LAB_K_NAME = :pLAB_K_NAME, WORK_AREA = :pWORK_AREA, "
            "DEPT_CODE = :pDEPT_CODE, CARD_PROV_DATE = :pPROV, CARD_RETU_DATE = :pRETU, "
            "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE RF_NUMBER = :pRF_NUMBER AND SEQ_NO = :pSEQ_NO")
               : QStringLiteral(
                   "INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, "
                   "CARD_PROV_DATE, CARD_RETU_DATE, U_EMP_NO, U_DATE, U_IP) VALUES (:pSEQ_NO, :pRF_NUMBER, "
                   ":pMEMBER_NO, :pLAB_NO, :pLAB_K_NAME, :pWORK_AREA, :pDEPT_CODE, :pPROV, :pRETU, :pU_EMP_NO, "
                   ":pU_DATE, :pU_IP)"));
    hist.bind(QStringLiteral("pSEQ_NO"), update ? seqNo : seqNo + 1)
        .bind(QStringLiteral("pRF_NUMBER"), rfNumber)
        .bind(QStringLiteral("pLAB_NO"), *labNo)
        .bind(QStringLiteral("pLAB_K_NAME"), card.labName)
        .bind(QStringLiteral("pWORK_AREA"), card.workArea)
        .bind(QStringLiteral("pDEPT_CODE"), card.accDeptCode)
        .bind(QStringLiteral("pPROV"), card.provDate)
        .bind(QStringLiteral("pRETU"), card.retuDate);
    // Only the INSERT names pMEMBER_NO, so it is bound for that case alone; a rewritten history
    // row keeps the member number it was created with.
    if (!update)
        hist.bind(QStringLiteral("pMEMBER_NO"), card.memberNo);
    bindUser(hist, connection, user);
    hist.exec();

    // The lift-gate system learns whether the card may pass, holder or not.
    db::Query lift(connection,
        QStringLiteral("UPDATE BB020MS SET USE_YN = :pUSE_YN, I_EMP_NO = :pU_EMP_NO, I_DATE = :pU_DATE, "
                       "I_IP = :pU_IP WHERE RF_NUMBER = :pRF_NUMBER AND MEMBER_NO = :pMEMBER_NO"));
    // The row must match both the serial and the member number. When none does, the update changes
    // nothing and the save still succeeds.
    lift.bind(QStringLiteral("pUSE_YN"), yn(card.useYn))
        .bind(QStringLiteral("pRF_NUMBER"), rfNumber)
        .bind(QStringLiteral("pMEMBER_NO"), card.memberNo);
    bindUser(lift, connection, user);
    lift.exec();
    return skiUse;
}

// Returns the text only. With `byHolder` the caller has to bind pLAB_NO, a LIKE pattern escaped
// the way db::kLikeEscape declares; without it the statement has no parameter.
QString assignmentListSql(bool byHolder, db::Engine engine)
{
    // The last passage comes from a database function on Postgres and from a subquery over
    // GATELOG2 on other engines; both are given the card's serial.
    const QString lastPass = engine == db::Engine::Postgres
        ? QStringLiteral("insa_card_last_pass(A1.RF_NUMBER)")
        : QStringLiteral("(SELECT MAX(G.PASSTIME) FROM GATELOG2 G WHERE G.SERIALNO = A1.RF_NUMBER)");
    // A card is listed only if the newest BB020MS row of its member number carries the same
    // serial, so one replaced there by a later serial drops out. The history join takes just the
    // latest row, which avoids repeating a card per holder; a card without history stays with
    // SEQ_NO 0. The contract is looked up by the first eight characters of LAB_NO, leaving off the
    // two that holderNumber may have added.
    return QStringLiteral(
               "SELECT A1.ACCEPT_NO, A1.RF_NUMBER, A1.LAB_NO, A1.LAB_K_NAME, W.AFF_DEPT_NAME AS WORK_AREA_NAME, "
               "H.AFF_DEPT_NAME AS ACC_DEPT_NAME, C1.LAB_BGN_DATE AS LAB_BGN_DATE2, C1.LAB_END_DATE AS LAB_END_DATE2, "
               "A1.LAB_BGN_DATE, A1.LAB_END_DATE, A1.CARD_STATUS, A1.USE_YN, A1.SKI_YN, A1.SKI_ALL_YN, A1.LIFT_YN, "
               "A1.JOO_YN, A1.HOO_YN, A1.SKI_USE_YN, ")
        + lastPass
        + QStringLiteral(
            " AS PASSTIME, "
            "A1.WORK_REM, A1.MEMBER_NO, A1.WORK_CODE, A1.WORK_NAME, A1.WORK_AREA, A1.FROM_TIME, A1.TO_TIME, "
            "A1.WORK_KIND, D1.DEPT_CODE AS ACC_DEPT_CODE, D1.DEPT_CODE, D1.CARD_PROV_DATE, D1.CARD_RETU_DATE, "
            "COALESCE(D1.SEQ_NO, 0) AS SEQ_NO, '0' AS USE_PART "
            "FROM QG310MS A1 "
            "JOIN BB020MS B1 ON B1.MEMBER_NO = A1.MEMBER_NO AND B1.RF_NUMBER = A1.RF_NUMBER "
            "AND B1.MEMBER_NO LIKE '9020%' "
            "AND B1.SEQ_NO = (SELECT MAX(B2.SEQ_NO) FROM BB020MS B2 WHERE B2.MEMBER_NO = B1.MEMBER_NO) "
            "LEFT JOIN QG010MS C1 ON C1.LAB_NO = SUBSTR(A1.LAB_NO, 1, 8) "
            "LEFT JOIN QG310DT D1 ON D1.RF_NUMBER = A1.RF_NUMBER "
            "AND D1.SEQ_NO = (SELECT MAX(D2.SEQ_NO) FROM QG310DT D2 WHERE D2.RF_NUMBER = A1.RF_NUMBER) "
            "LEFT JOIN QA160MS W ON W.AFF_DEPT_CODE = A1.WORK_AREA "
            "LEFT JOIN QA160MS H ON H.AFF_DEPT_CODE = D1.DEPT_CODE ")
        + (byHolder ? QStringLiteral("WHERE A1.LAB_NO LIKE :pLAB_NO ") + QLatin1String(db::kLikeEscape) + u' '
                    : QString())
        + QStringLiteral("ORDER BY A1.ACCEPT_NO");
}

// Lists the holders of one serial, the latest first. pRF_NUMBER must be the serial as
// saveAssignment stored it, already cut to kSerialLength. The left joins keep a row whose
// department code is no longer known, with an empty name.
QString historySql()
{
    return QStringLiteral(
        "SELECT D.LAB_NO, D.LAB_K_NAME, W.AFF_DEPT_NAME AS WORK_AREA_NAME, H.AFF_DEPT_NAME AS DEPT_NAME, "
        "D.CARD_PROV_DATE, D.CARD_RETU_DATE, D.SEQ_NO FROM QG310DT D "
        "LEFT JOIN QA160MS W ON W.AFF_DEPT_CODE = D.WORK_AREA LEFT JOIN QA160MS H ON H.AFF_DEPT_CODE = D.DEPT_CODE "
        "WHERE D.RF_NUMBER = :pRF_NUMBER ORDER BY D.SEQ_NO DESC");
}

} // namespace insa::labour::cards
