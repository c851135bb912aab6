/*
 * Confirms personnel orders one by one inside a single transaction. confirmOrders checks the
 * request, opens the transaction and hands each loaded order to a Confirmer, which keeps its
 * prepared statements and one clock reading for the whole call. For each order the refusals run
 * first; then the resulting post is worked out from the history, stored as a history row, and
 * carried into the open states and the employee master, and the order is marked confirmed last. A
 * refusal throws, so the commit at the end is not reached.
 */
#include "database/procs/personnel/OrderConfirmation.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace insa::procs {

using db::DbError;
using db::Query;

namespace {

// Error numbers of the refusals.
enum Refusal {
    BadRequest = 20100,
    NoSuchOrder = 20101,
    // Raised at two points: by the check that opens confirm, and by fix when its guarded UPDATE
    // meets no unconfirmed row.
    AlreadyConfirmed = 20102,
    EarlierUnconfirmed = 20103,
    LaterConfirmed = 20104,
    NoOpeningOrder = 20105,
    // The form NoOpeningOrder takes for a leaving order: a 30, 27 or 29 without an open 22, 26 or
    // 28.
    NoAppointment = 20106,
    OpeningAfterEnding = 20107,
    EmployeeRetired = 20108,
};

// Takes its own path through confirm: it is exempt from the check for earlier unconfirmed orders
// and writes no history.
const QString kHireCancellation = QStringLiteral("35");
const QString kInjuryLeave = QStringLiteral("20");

// Orders that open a state lasting until their ending order: in progress while ANN_END_DATE is null.
const QStringList kLastingCodes = { QStringLiteral("11"), QStringLiteral("14"), QStringLiteral("16"),
    QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("26"), QStringLiteral("28") };

// Acting and concurrent posts and their ends: kept in the history, never the employee's own post.
bool isSidePost(const QString &code)
{
    // 16 and 18 open a side post, 17 and 19 end one. The SQL of m_base repeats these four codes as
    // literals, so both places must change together.
    return code == QLatin1String("16") || code == QLatin1String("17") || code == QLatin1String("18")
        || code == QLatin1String("19");
}

// Leaving the company: retirement and the dismissals of appointees.
bool isLeaving(const QString &code)
{
    // 27, 29 and 30 also have an opening order in openingCodeOf; 10 has none and needs no earlier
    // order.
    return code == QLatin1String("10") || code == QLatin1String("27") || code == QLatin1String("29")
        || code == QLatin1String("30");
}

// The orders that 30, 27 and 29 end; postAfter sets both kind and status to 01 for them.
bool isAppointment(const QString &code)
{
    return code == QLatin1String("22") || code == QLatin1String("26") || code == QLatin1String("28");
}

// The opening order that an ending order ends (empty for every other code).
QString openingCodeOf(const QString &code)
{
    // QHash::value returns a null string for an unlisted code, which confirm takes as "no opening
    // needed": 12 gives 11, while 10 gives nothing.
    static const QHash<QString, QString> openings
        = { { QStringLiteral("12"), QStringLiteral("11") }, { QStringLiteral("15"), QStringLiteral("14") },
              { QStringLiteral("17"), QStringLiteral("16") }, { QStringLiteral("19"), QStringLiteral("18") },
              { QStringLiteral("37"), QStringLiteral("20") }, { QStringLiteral("30"), QStringLiteral("22") },
              { QStringLiteral("27"), QStringLiteral("26") }, { QStringLiteral("29"), QStringLiteral("28") } };
    return openings.value(code);
}

// The post values an order carries; the history row holds all of them.
struct Post
{
    // Filled by position from m_master and m_base, so the member order must follow the column
    // order of both SELECT lists.
    QString kind, stay, pos, cls, salCls, duty, work, affDept, accDept;
};

// One QA140MS row, filled by position in load, so the members must stay in the order of the SELECT
// list of m_order. An empty post value means the order leaves that value unchanged.
struct Order
{
    QString empNo, seqNo, date, code, reasCode, annNo, fixDate;
    QString pos, cls, salCls, duty, work, affDept, accDept;
    QString reinDate, rem;
};

// The master row as it stands before the order is applied.
struct Employee
{
    Post post;
    QString entDate, retDate;
};

// Works on ISO text: 2024-03-01 gives 2024-02-29. Text that is no date gives an empty string,
// because an invalid QDate stays invalid and formats as empty.
QString dayBefore(const QString &date)
{
    return QDate::fromString(date, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
}

// A null and an empty value both count as not given.
QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// Applies orders within a transaction that the caller has opened and must commit. The statements
// are prepared once in the constructor and executed again for each order of a batch, so a method
// that reads closes its result before it returns.
class Confirmer
{
public:
    Confirmer(db::Connection &c, const OrderConfirmationRequest &r)
        : m_db(c)
        , m_user(r.userEmpNo)
        , m_ip(r.userIp)
        , m_order(c)
        , m_master(c)
        , m_earlierOpen(c)
        , m_laterFixed(c)
        , m_opening(c)
        , m_base(c)
        , m_hasHistory(c)
        , m_insertHistory(c)
        , m_close(c)
        , m_closeAll(c)
        , m_updateMaster(c)
        , m_fix(c)
    {
        // Read once, so all rows written by one call carry the same U_DATE. The first ten
        // characters are the day: "2024-03-05 14:20:11" gives "2024-03-05", used as ANN_FIX_DATE.
        m_now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        m_today = m_now.left(10);
        m_order.prepare(QStringLiteral("SELECT EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, "
                                       "ANN_FIX_DATE, ANN_POS_CODE, ANN_CLS_CODE, "
                                       "ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, "
                                       "ANN_ACC_DEPT_CODE, ANN_REIN_DATE, ANN_REM "
                                       "FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO"));
        m_master.prepare(QStringLiteral(
            "SELECT EMP_KIND_CODE, EMP_STAY_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_DUTY_CODE, "
            "EMP_WORK_CODE, "
            "EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
        // MIN yields one row even when nothing matches; its NULL then means that no earlier order
        // is waiting.
        m_earlierOpen.prepare(QStringLiteral("SELECT MIN(ANN_SEQ_NO) FROM QA140MS WHERE EMP_NO = :pEMP_NO "
                                             "AND ANN_SEQ_NO < :pANN_SEQ_NO AND ANN_FIX_DATE IS NULL"));
        // "Later" is decided by the sequence number among confirmed rows. The date is selected for
        // the refusal message.
        m_laterFixed.prepare(QStringLiteral("SELECT MAX(ANN_DATE) FROM QA140HS WHERE EMP_NO = :pEMP_NO "
                                            "AND ANN_SEQ_NO > :pANN_SEQ_NO"));
        // A NULL pDEPT switches the department condition off. The CAST gives the parameter a type,
        // which a bare IS NULL test leaves PostgreSQL unable to infer.
        m_opening.prepare(QStringLiteral(
            "SELECT MAX(ANN_DATE), COUNT(*) FROM QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_CODE = :pOPEN_CODE "
            "AND ANN_END_DATE IS NULL AND (CAST(:pDEPT AS VARCHAR(4)) IS NULL OR ANN_AFF_DEPT_CODE = :pDEPT)"));
        // Bounded by the order's own sequence number, so an injury leave confirmed behind later
        // orders builds on the post held at that point, not on the newest one.
        m_base.prepare(QStringLiteral(
            "SELECT ANN_KIND_CODE, ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, "
            "ANN_WORK_CODE, "
            "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE FROM QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO < :pANN_SEQ_NO "
            "AND ANN_CODE NOT IN ('16', '17', '18', '19') ORDER BY ANN_SEQ_NO DESC LIMIT 1"));
        m_hasHistory.prepare(QStringLiteral("SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = :pEMP_NO"));
        // ANN_END_DATE starts as NULL for every code. For the opening codes that NULL is the
        // "still in progress" mark which m_opening, m_close and m_closeAll search for.
        m_insertHistory.prepare(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_END_DATE, "
                                               "ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE, "
                                               "ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, "
                                               "ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, "
                                               "ANN_ACC_DEPT_CODE, ANN_REIN_DATE, ANN_REM, U_EMP_NO, U_DATE, U_IP) "
                                               "VALUES (:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, "
                                               "NULL, :pANN_CODE, :pANN_REAS_CODE, :pANN_NO, :pANN_KIND_CODE, "
                                               ":pANN_STAY_CODE, :pANN_POS_CODE, :pANN_CLS_CODE, "
                                               ":pANN_SAL_CLS_CODE, :pANN_DUTY_CODE, :pANN_WORK_CODE, "
                                               ":pANN_AFF_DEPT_CODE, :pANN_ACC_DEPT_CODE, :pANN_REIN_DATE, "
                                               ":pANN_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        // The same conditions as m_opening, so the rows closed are those requireOpening counted;
        // if several match, all get the end date.
        m_close.prepare(QStringLiteral(
            "UPDATE QA140HS SET ANN_END_DATE = :pANN_END_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE EMP_NO = :pEMP_NO AND ANN_CODE = :pOPEN_CODE AND ANN_END_DATE IS NULL "
            "AND (CAST(:pDEPT AS VARCHAR(4)) IS NULL OR ANN_AFF_DEPT_CODE = :pDEPT)"));
        // The template supplies the outer quotes and the separator the inner ones, giving IN
        // ('11', '14', ...). The codes come from the constant list, not from input.
        m_closeAll.prepare(QStringLiteral(
            "UPDATE QA140HS SET ANN_END_DATE = :pANN_END_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE EMP_NO = :pEMP_NO AND ANN_END_DATE IS NULL AND ANN_CODE IN ('%1')")
                               .arg(kLastingCodes.join(QStringLiteral("', '"))));
        // COALESCE with the parameter first keeps the master's value where the parameter is NULL.
        // EMP_ENT_DATE has the column first instead: an entry date already there wins, and
        // pENT_DATE can only fill a NULL. Kind and status have no fallback and must be bound with
        // their final values.
        m_updateMaster.prepare(QStringLiteral(
            "UPDATE QA010MS SET EMP_KIND_CODE = :pKIND, EMP_STAY_CODE = :pSTAY, "
            "EMP_POS_CODE = COALESCE(:pPOS, EMP_POS_CODE), EMP_CLS_CODE = COALESCE(:pCLS, EMP_CLS_CODE), "
            "EMP_SAL_CLS_CODE = COALESCE(:pSAL_CLS, EMP_SAL_CLS_CODE), EMP_DUTY_CODE = COALESCE(:pDUTY, "
            "EMP_DUTY_CODE), "
            "EMP_WORK_CODE = COALESCE(:pWORK, EMP_WORK_CODE), EMP_AFF_DEPT_CODE = COALESCE(:pAFF_DEPT, "
            "EMP_AFF_DEPT_CODE), "
            "EMP_ACC_DEPT_CODE = COALESCE(:pACC_DEPT, EMP_ACC_DEPT_CODE), EMP_ENT_DATE = COALESCE(EMP_ENT_DATE, "
            ":pENT_DATE), "
            "EMP_RET_DATE = COALESCE(:pRET_DATE, EMP_RET_DATE), U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = "
            ":pU_IP "
            "WHERE EMP_NO = :pEMP_NO"));
        // The ANN_FIX_DATE IS NULL condition makes the marking conditional: an order confirmed
        // since it was loaded matches no row, and fix sees that in the row count.
        m_fix.prepare(QStringLiteral(
            "UPDATE QA140MS SET ANN_FIX_DATE = :pANN_FIX_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO AND ANN_FIX_DATE IS NULL"));
    }

    // Returns nullopt when the order does not exist; the callers decide whether that is an error
    // (single order) or a skip (batch).
    std::optional<Order> load(const QString &empNo, const QString &seqNo)
    {
        m_order.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pANN_SEQ_NO"), seqNo).exec();
        if (!m_order.next()) {
            m_order.close();
            return std::nullopt;
        }
        const Query &q = m_order;
        // Positional: adding or moving a column in m_order means changing this list and the
        // members of Order with it.
        Order o { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.str(7), q.str(8), q.str(9),
            q.str(10), q.str(11), q.str(12), q.str(13), q.str(14), q.str(15) };
        m_order.close();
        return o;
    }

    // Takes an order as load returned it. The checks come before the writes, apart from the one in
    // fix, and each ends the method by throwing, so later steps can rely on the earlier ones
    // having passed.
    void confirm(const Order &o)
    {
        if (!o.fixDate.isEmpty())
            refuse(AlreadyConfirmed, o, QStringLiteral("확정처리된 자료입니다."));
        // A cancellation deletes the employee's unconfirmed orders along with the rest, so they
        // need not be confirmed first. For other codes, order 5 is refused while order 3 is still
        // open, because its post would be built on a history that lacks order 3.
        if (o.code != kHireCancellation) {
            const QString earlier = scalar(m_earlierOpen, o);
            if (!earlier.isEmpty())
                refuse(EarlierUnconfirmed, o,
                    QStringLiteral("발령일자 이전에 미확정 발령 자료가 존재합니다.\r먼저 발령일자(") + o.date
                        + QStringLiteral(") 이전의 미확정 발령 자료를 확정하세요."));
        }
        // Must return here: QA140MS is among the tables emptied, so fix would find no row to mark
        // and refuse.
        if (o.code == kHireCancellation) {
            deleteEmployee(o.empNo);
            return;
        }
        // Read after the cancellation branch, so a retirement date does not stop a hire
        // cancellation.
        const Employee e = employee(o.empNo);
        if (!e.retDate.isEmpty())
            refuse(EmployeeRetired, o,
                QStringLiteral("퇴직일자(") + e.retDate + QStringLiteral(")가 있는 사원의 발령은 확정할 수 없습니다."));
        // Only a work-injury leave may be confirmed behind later confirmed orders; it then
        // leaves the master, which follows the latest order, as it is.
        const QString later = scalar(m_laterFixed, o);
        if (!later.isEmpty() && o.code != kInjuryLeave)
            refuse(LaterConfirmed, o,
                QStringLiteral("이후의 발령이 이미 확정되어 있습니다.\r최근 확정 발령일자(") + later
                    + QStringLiteral(") 보다 앞선 발령은 확정할 수 없습니다."));
        const QString openingCode = openingCodeOf(o.code);
        // Side posts are matched by department: a 17 for department 1200 ends the open 16 of 1200
        // and leaves one in 1300 running. Other openings are matched by code alone, wherever they
        // were issued.
        const QString openingDept = isSidePost(o.code) ? o.affDept : QString();
        if (!openingCode.isEmpty())
            requireOpening(o, openingCode, openingDept);

        // Counted before writeHistory, whose own row would make the count at least 1 and keep the
        // entry date from being passed to the master.
        m_hasHistory.bind(QStringLiteral("pEMP_NO"), o.empNo).exec();
        const bool firstOrder = m_hasHistory.next() && m_hasHistory.int64(0) == 0;
        m_hasHistory.close();

        const Post post = postAfter(o, base(o, e));
        writeHistory(o, post);
        // Leaving is tested first because 27, 29 and 30 also have an opening code; closeAllLasting
        // covers that opening with the other states. The end dates differ: a 12 dated 2024-03-01
        // closes its 11 on 2024-02-29, while a 10 of that date closes everything open on
        // 2024-03-01 itself.
        if (isLeaving(o.code))
            closeAllLasting(o);
        else if (!openingCode.isEmpty())
            closeOpening(o, openingCode, openingDept, dayBefore(o.date));
        // At this point `later` can be set just for an injury leave, since the check above has
        // refused the other codes.
        if (!isSidePost(o.code) && later.isEmpty())
            updateMaster(o, post, firstOrder);
        // A refusal here comes after the history and master were written; the caller's transaction
        // is what takes those writes back.
        fix(o);
    }

private:
    // Puts the employee and sequence number before the text, so a failed batch shows which order
    // stopped it. It does not return, so callers need no else branch.
    [[noreturn]] static void refuse(int code, const Order &o, const QString &text)
    {
        DbError::raise(code,
            QStringLiteral("사원번호 : [") + o.empNo + QStringLiteral("] 발령순번 : [") + o.seqNo
                + QStringLiteral("]\r") + text);
    }

    // Fits statements whose parameters are exactly pEMP_NO and pANN_SEQ_NO. An empty result stands
    // for "none found".
    QString scalar(Query &q, const Order &o)
    {
        q.bind(QStringLiteral("pEMP_NO"), o.empNo).bind(QStringLiteral("pANN_SEQ_NO"), o.seqNo).exec();
        const QString value = q.next() ? q.str(0) : QString();
        q.close();
        return value;
    }

    Employee employee(const QString &empNo)
    {
        m_master.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        Employee e;
        if (m_master.next()) {
            const Query &q = m_master;
            e.post = { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.str(7), q.str(8) };
            e.entDate = q.str(9);
            e.retDate = q.str(10);
        }
        m_master.close();
        return e;
    }

    // Reads without changing anything. `dept` must be the value later given to closeOpening, or
    // the check and the closing would look at different rows.
    void requireOpening(const Order &o, const QString &openingCode, const QString &dept)
    {
        m_opening.bind(QStringLiteral("pEMP_NO"), o.empNo)
            .bind(QStringLiteral("pOPEN_CODE"), openingCode)
            .bind(QStringLiteral("pDEPT"), dept)
            .exec();
        // An aggregate without GROUP BY returns exactly one row, so the result of next() is not
        // tested. The count decides, since MAX is NULL when nothing is open.
        m_opening.next();
        const QString latestStart = m_opening.str(0);
        const qint64 count = m_opening.int64(1);
        m_opening.close();
        if (count == 0) {
            // Of the leaving codes just 27, 29 and 30 get here, as 10 has no opening code.
            if (isLeaving(o.code))
                refuse(NoAppointment, o, QStringLiteral("위촉 발령이 존재하지 않습니다."));
            refuse(NoOpeningOrder, o,
                dept.isEmpty()
                    ? QStringLiteral("원 발령이 존재하지 않습니다.")
                    : QStringLiteral("발령부서(") + dept + QStringLiteral(")의 원 발령이 존재하지 않습니다."));
        }
        // ISO dates compare as text in calendar order. With several openings in progress the
        // latest start is tested, which covers the earlier ones; an opening on the same day
        // passes.
        if (latestStart > o.date)
            refuse(OpeningAfterEnding, o,
                QStringLiteral("발령일자(") + o.date + QStringLiteral(")가 원 발령일자(") + latestStart
                    + QStringLiteral(") 보다 앞설 수 없습니다."));
    }

    // The employee's post before the order: the latest confirmed order before it (acting and
    // concurrent posts left out), or the employee master when there is none.
    Post base(const Order &o, const Employee &e)
    {
        m_base.bind(QStringLiteral("pEMP_NO"), o.empNo).bind(QStringLiteral("pANN_SEQ_NO"), o.seqNo).exec();
        // A history row found below replaces all nine values together, so its empty values are not
        // filled up from the master.
        Post p = e.post;
        if (m_base.next()) {
            const Query &q = m_base;
            p = { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.str(7), q.str(8) };
        }
        m_base.close();
        return p;
    }

    // The post after the order: the values the order gives, the others carried over; the kind
    // and the status follow from the order code.
    static Post postAfter(const Order &o, const Post &before)
    {
        // An order giving only department 1200 to an employee with position 05 results in
        // department 1200 and position 05.
        Post p { before.kind, before.stay, orDefault(o.pos, before.pos), orDefault(o.cls, before.cls),
            orDefault(o.salCls, before.salCls), orDefault(o.duty, before.duty), orDefault(o.work, before.work),
            orDefault(o.affDept, before.affDept), orDefault(o.accDept, before.accDept) };
        // 22, 26 and 28 give kind 01. 01 and 23 give 03 when the class is 98 and 02 otherwise; the
        // class tested is the resulting one, so a class carried over counts too. Other codes keep
        // the earlier kind.
        if (isAppointment(o.code))
            p.kind = QStringLiteral("01");
        else if (o.code == QLatin1String("01") || o.code == QLatin1String("23"))
            p.kind = p.cls == QLatin1String("98") ? QStringLiteral("03") : QStringLiteral("02");
        // Leaving gives status 02, a 01, 23 or appointment gives 01, and the rest, such as 11 or
        // 20, keep the status they found.
        if (isLeaving(o.code))
            p.stay = QStringLiteral("02");
        else if (o.code == QLatin1String("01") || o.code == QLatin1String("23") || isAppointment(o.code))
            p.stay = QStringLiteral("01");
        return p;
    }

    // Stores the complete post, carried-over values included, so that base can take the next
    // order's starting point from this one row.
    void writeHistory(const Order &o, const Post &p)
    {
        m_insertHistory.bindAll({ { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_SEQ_NO"), o.seqNo },
            { QStringLiteral("pANN_DATE"), o.date }, { QStringLiteral("pANN_CODE"), o.code },
            { QStringLiteral("pANN_REAS_CODE"), o.reasCode }, { QStringLiteral("pANN_NO"), o.annNo },
            { QStringLiteral("pANN_KIND_CODE"), p.kind }, { QStringLiteral("pANN_STAY_CODE"), p.stay },
            { QStringLiteral("pANN_POS_CODE"), p.pos }, { QStringLiteral("pANN_CLS_CODE"), p.cls },
            { QStringLiteral("pANN_SAL_CLS_CODE"), p.salCls }, { QStringLiteral("pANN_DUTY_CODE"), p.duty },
            { QStringLiteral("pANN_WORK_CODE"), p.work }, { QStringLiteral("pANN_AFF_DEPT_CODE"), p.affDept },
            { QStringLiteral("pANN_ACC_DEPT_CODE"), p.accDept }, { QStringLiteral("pANN_REIN_DATE"), o.reinDate },
            { QStringLiteral("pANN_REM"), o.rem } });
        bindAudit(m_insertHistory);
        m_insertHistory.exec();
    }

    // Counts on requireOpening having found an open row; it does not look at how many rows were
    // changed.
    void closeOpening(const Order &o, const QString &openingCode, const QString &dept, const QString &endDate)
    {
        m_close.bindAll({ { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pOPEN_CODE"), openingCode },
            { QStringLiteral("pDEPT"), dept }, { QStringLiteral("pANN_END_DATE"), endDate } });
        bindAudit(m_close);
        m_close.exec();
    }

    // Leaving the company ends every state still in progress on the last day of service.
    void closeAllLasting(const Order &o)
    {
        // The lasting codes include 16 and 18, so side posts end here as well, in every
        // department.
        m_closeAll.bindAll({ { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_END_DATE"), o.date } });
        bindAudit(m_closeAll);
        m_closeAll.exec();
    }

    // Kind and status come from the computed post. The other values come from the order itself, so
    // an order without a position leaves EMP_POS_CODE alone. The entry date goes along for the
    // first order and the retirement date for a leaving order.
    void updateMaster(const Order &o, const Post &p, bool firstOrder)
    {
        m_updateMaster.bindAll({ { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pKIND"), p.kind },
            { QStringLiteral("pSTAY"), p.stay }, { QStringLiteral("pPOS"), o.pos }, { QStringLiteral("pCLS"), o.cls },
            { QStringLiteral("pSAL_CLS"), o.salCls }, { QStringLiteral("pDUTY"), o.duty },
            { QStringLiteral("pWORK"), o.work }, { QStringLiteral("pAFF_DEPT"), o.affDept },
            { QStringLiteral("pACC_DEPT"), o.accDept },
            { QStringLiteral("pENT_DATE"), firstOrder ? o.date : QString() },
            { QStringLiteral("pRET_DATE"), isLeaving(o.code) ? o.date : QString() } });
        bindAudit(m_updateMaster);
        m_updateMaster.exec();
        if (isLeaving(o.code)) {
            // The leaver's retirement settlement row, kept by the settlement's stored code.
            db::StoredProc ensure(m_db, QStringLiteral("EnsureRetirementRow"));
            // The date is the one just written to EMP_RET_DATE, and the procedure runs in the same
            // transaction, so both stand or fall together.
            ensure.setParam(QStringLiteral("pEMP_NO"), o.empNo);
            ensure.setParam(QStringLiteral("pRET_DATE"), o.date);
            ensure.setParam(QStringLiteral("pU_EMP_NO"), m_user);
            ensure.setParam(QStringLiteral("pU_IP"), m_ip);
            ensure.execProc();
        }
    }

    void fix(const Order &o)
    {
        m_fix.bindAll({ { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_SEQ_NO"), o.seqNo },
            { QStringLiteral("pANN_FIX_DATE"), m_today } });
        bindAudit(m_fix);
        m_fix.exec();
        // Zero rows means the order was confirmed or removed after load had read it.
        if (m_fix.rowsAffected() != 1)
            refuse(AlreadyConfirmed, o, QStringLiteral("확정처리된 자료입니다."));
    }

    // The hire cancellation: the employee's own rows, children first. Rows that other
    // subsystems keep for the employee are never touched; while any exists the master's
    // foreign keys refuse the deletion (ORA-02292) and the whole call is undone.
    void deleteEmployee(const QString &empNo)
    {
        // QA010MS has to stay last, as the other rows depend on it. A table name cannot be a bound
        // parameter, so it is put into the text from this fixed list; the employee number is
        // bound.
        static const char *const tables[] = { "QA140HS", "QA140MS", "QA010DT", "QA020MS", "QA030MS", "QA040MS",
            "QA050MS", "QA060MS", "QA070MS", "QA080MS", "QA090MS", "QA100MS", "QA110MS", "QA120MS", "QA010MS" };
        for (const char *table : tables) {
            Query q(m_db, QStringLiteral("DELETE FROM %1 WHERE EMP_NO = :pEMP_NO").arg(QLatin1String(table)));
            q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        }
    }

    // Must run before each exec of a writing statement, since all of those name these three
    // parameters.
    void bindAudit(Query &q)
    {
        q.bind(QStringLiteral("pU_EMP_NO"), m_user)
            .bind(QStringLiteral("pU_DATE"), m_now)
            .bind(QStringLiteral("pU_IP"), m_ip);
    }

    // Held by reference, so the connection must outlive the Confirmer.
    db::Connection &m_db;
    QString m_user, m_ip, m_now, m_today;
    Query m_order, m_master, m_earlierOpen, m_laterFixed, m_opening, m_base, m_hasHistory, m_insertHistory, m_close,
        m_closeAll, m_updateMaster, m_fix;
};

} // namespace

int confirmOrders(db::Connection &connection, const OrderConfirmationRequest &request)
{
    // One of the two keys is enough to mean a single order, and then both are required: an
    // employee number alone is refused instead of falling back to the batch. In single mode annNo
    // is ignored.
    const bool single = !request.empNo.isEmpty() || !request.annSeqNo.isEmpty();
    if (single && (request.empNo.isEmpty() || request.annSeqNo.isEmpty()))
        DbError::raise(BadRequest, QStringLiteral("개별 확정은 사원번호와 발령순번이 모두 필요합니다."));
    if (!single && request.annNo.isEmpty())
        DbError::raise(BadRequest, QStringLiteral("발령번호를 입력하세요."));

    // Declared before the Confirmer, so its statements are destroyed before the guard. Any
    // exception leaves without commit and undoes the whole call.
    db::Transaction tx(connection);
    Confirmer confirmer(connection, request);
    int confirmed = 0;
    if (single) {
        const std::optional<Order> order = confirmer.load(request.empNo, request.annSeqNo);
        if (!order)
            DbError::raise(NoSuchOrder,
                QStringLiteral("사원번호 : [") + request.empNo + QStringLiteral("] 발령순번 : [") + request.annSeqNo
                    + QStringLiteral("]\r해당 발령자료가 존재하지 않습니다."));
        confirmer.confirm(*order);
        confirmed = 1;
    } else {
        // The keys are collected and the cursor closed first, because confirm changes
        // ANN_FIX_DATE, the very column this SELECT filters on.
        std::vector<std::pair<QString, QString>> keys;
        // Ascending sequence within an employee is required: confirming order 5 before order 3 of
        // the same batch would be refused.
        Query q(connection,
            QStringLiteral("SELECT EMP_NO, ANN_SEQ_NO FROM QA140MS WHERE ANN_NO = :pANN_NO "
                           "AND ANN_FIX_DATE IS NULL ORDER BY EMP_NO, ANN_SEQ_NO"));
        q.bind(QStringLiteral("pANN_NO"), request.annNo).exec();
        while (q.next())
            keys.emplace_back(q.str(0), q.str(1));
        q.close();
        for (const auto &[empNo, seqNo] : keys) {
            // An order is gone only when a hire cancellation earlier in the batch deleted it.
            if (const std::optional<Order> order = confirmer.load(empNo, seqNo)) {
                // A refusal leaves the loop at once, and orders already confirmed in this batch
                // are undone with it.
                confirmer.confirm(*order);
                ++confirmed;
            }
        }
    }
    tx.commit();
    return confirmed;
}

} // namespace insa::procs
