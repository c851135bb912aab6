/*
 * Decides whether a personnel order may be saved, changed or confirmed, and works out the key of a
 * new one; it reads the database and writes nothing. Each check returns the first OrderRefusal it
 * meets, or nothing when the order passes, so the order of the tests decides which message the
 * user sees. checkOrderSave tests the form of the input first, since later steps compare dates as
 * text and search by code, then the employee, then other orders. QA140MS holds the orders,
 * unconfirmed while ANN_FIX_DATE is null, and QA140HS the confirmed history, in progress while
 * ANN_END_DATE is null. The day limit in checkOrderSave and the numbering in nextAnnSeqNo rest on
 * the same query.
 */
#include "database/procs/personnel/rules/OrderRules.h"

#include "framework/lib/CodeSql.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace insa::personnel {

using db::Query;

namespace {

// Fixed captions of the refusals. checkEditable does not use them; it builds its caption from the
// action it is given.
const QString kInputError = QStringLiteral("입력오류");
const QString kNotAllowed = QStringLiteral("등록불가");
const QString kNotConfirmable = QStringLiteral("확정불가");

const QString fEmpNo = QStringLiteral("EMP_NO");
const QString fDate = QStringLiteral("ANN_DATE");
const QString fCode = QStringLiteral("ANN_CODE");
const QString fReason = QStringLiteral("ANN_REAS_CODE");
const QString fPos = QStringLiteral("ANN_POS_CODE");
const QString fCls = QStringLiteral("ANN_CLS_CODE");
const QString fDuty = QStringLiteral("ANN_DUTY_CODE");
const QString fAffDept = QStringLiteral("ANN_AFF_DEPT_CODE");
const QString fAccDept = QStringLiteral("ANN_ACC_DEPT_CODE");
const QString fReinDate = QStringLiteral("ANN_REIN_DATE");

// Codes allowed as an employee's first order: hire, executive appointment, change of
// employment status, adviser and auditor appointments.
const QStringList kFirstCodes
    = { QStringLiteral("01"), QStringLiteral("22"), QStringLiteral("26"), QStringLiteral("23"), QStringLiteral("28") };

// The last running number of ANN_SEQ_NO: at most 99 orders per employee and date.
constexpr int kMaxRunningNumber = 99;

// Compares whole list elements, so "1" is not found in "11,14". The elements are not trimmed,
// which means a list must be written without blanks after its commas. An empty code matches none
// of the lists used here.
bool in(const QString &code, const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(',')).contains(code);
}

// The length test keeps out shortened forms, because dates are later compared as text and that
// works only at a fixed width. "2024-02-30" has ten characters but fails as a calendar date.
bool isDate(const QString &text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// For these four codes the department is part of the comparison with other orders: conflicts and
// openingOrder then search only in the order's own department.
bool isSidePost(const QString &code)
{
    return in(code, "16,17,18,19");
}

// The other of two orders that cannot run at the same time: leave and work-injury leave, or
// acting and concurrent post in one department.
QString rivalOf(const QString &code)
{
    if (code == QLatin1String("11"))
        return QStringLiteral("20");
    if (code == QLatin1String("20"))
        return QStringLiteral("11");
    if (code == QLatin1String("16"))
        return QStringLiteral("18");
    if (code == QLatin1String("18"))
        return QStringLiteral("16");
    // An empty result means the code has no rival, and conflicts then skips that search. The
    // ending codes 17 and 19 have none, although they count as side posts.
    return QString();
}

// The opening order that an ending order or a dismissal needs in progress.
QString openingOf(const QString &code)
{
    static const QHash<QString, QString> openings
        = { { QStringLiteral("12"), QStringLiteral("11") }, { QStringLiteral("15"), QStringLiteral("14") },
              { QStringLiteral("17"), QStringLiteral("16") }, { QStringLiteral("19"), QStringLiteral("18") },
              { QStringLiteral("37"), QStringLiteral("20") }, { QStringLiteral("27"), QStringLiteral("26") },
              { QStringLiteral("29"), QStringLiteral("28") }, { QStringLiteral("30"), QStringLiteral("22") } };
    // A code outside the table yields an empty string, which openingOrder takes as "needs no
    // opening order". For example 12 yields "11", while 11 itself yields nothing.
    return openings.value(code);
}

OrderRefusal refusal(const QString &caption, const QString &message, const QString &field = QString())
{
    return { caption, message, field };
}

// The name of the personnel department as of the date in the dated organisation chart; empty
// when the chart valid at that date lacks it.
QString deptName(db::Connection &c, const QString &deptCode, const QString &date)
{
    // The text does not depend on the arguments, so it is built once and kept; the department and
    // date travel as parameters. The casts give the bare parameters a type.
    static const QString sql = DeptPathSQL(SqlExpr("CAST(:pDEPT_CODE AS VARCHAR(4))"),
        SqlExpr("CAST(:pDATE AS VARCHAR(10))"), QStringLiteral("DEPT_NAME"), false, {}, false, false);
    return Query::scalar(c, sql, { { QStringLiteral("pDEPT_CODE"), deptCode }, { QStringLiteral("pDATE"), date } });
}

QString orderName(db::Connection &c, const OrderValues &o)
{
    // The name shown on the screen spares a query; the code table is asked only when that name is
    // empty.
    if (!o.annName.isEmpty())
        return o.annName;
    static const QString sql
        = CodeNameSQL(QStringLiteral("Q041"), SqlExpr(":pDETAIL"), {}, QStringLiteral("DETAIL_NAME"), false);
    return Query::scalar(c, sql, { { QStringLiteral("pDETAIL"), o.annCode } });
}

// Whether the employee has another order of `code` (for acting and concurrent posts: in the
// order's department) that is unconfirmed (QA140MS) or in progress (QA140HS). The order being
// edited never counts against itself.
bool hasOther(db::Connection &c, bool inProgress, const OrderValues &o, const QString &code, bool sameDept)
{
    // The two statements differ only in the table and in the column that marks an order as open. A
    // NULL :pDEPT or :pANN_SEQ_NO switches its condition off, so one statement serves searches
    // with and without a department or an own key.
    const QString sql = inProgress
        ? QStringLiteral(
            "SELECT COUNT(*) FROM QA140HS WHERE EMP_NO = :pEMP_NO AND ANN_CODE = :pANN_CODE "
            "AND ANN_END_DATE IS NULL AND (CAST(:pDEPT AS VARCHAR(4)) IS NULL OR ANN_AFF_DEPT_CODE = :pDEPT) "
            "AND (CAST(:pANN_SEQ_NO AS VARCHAR(10)) IS NULL OR ANN_SEQ_NO <> :pANN_SEQ_NO)")
        : QStringLiteral(
            "SELECT COUNT(*) FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_CODE = :pANN_CODE "
            "AND ANN_FIX_DATE IS NULL AND (CAST(:pDEPT AS VARCHAR(4)) IS NULL OR ANN_AFF_DEPT_CODE = :pDEPT) "
            "AND (CAST(:pANN_SEQ_NO AS VARCHAR(10)) IS NULL OR ANN_SEQ_NO <> :pANN_SEQ_NO)");
    // The count arrives as text. An empty or unreadable text converts to 0 and so means "no such
    // order".
    return Query::scalar(c, sql,
               { { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_CODE"), code },
                   { QStringLiteral("pDEPT"), sameDept ? o.annAffDeptCode : QString() },
                   { QStringLiteral("pANN_SEQ_NO"), o.annSeqNo } })
               .toLongLong()
        > 0;
}

// What the rules need to know about the employee. Without a row in QA010MS the texts stay empty:
// the entry date check is then skipped, and the employee does not count as an executive.
struct EmployeeFacts
{
    QString kind, cls, affDept, entDate;
    bool hasOtherOrder = false;
};

EmployeeFacts employeeFacts(db::Connection &c, const OrderValues &o, OrderMode mode)
{
    EmployeeFacts f;
    Query q(c,
        QStringLiteral("SELECT EMP_KIND_CODE, EMP_CLS_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE FROM QA010MS "
                       "WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), o.empNo).exec();
    if (q.next()) {
        f.kind = q.str(0);
        f.cls = q.str(1);
        f.affDept = q.str(2);
        f.entDate = q.str(3);
    }
    // In edit mode the order itself is not "another order": an employee's only order keeps the
    // rules of a first order.
    const QString self = mode == OrderMode::Edit ? o.annSeqNo : QString();
    // One row is enough, as only existence matters. ANN_FIX_DATE is not looked at, so confirmed
    // and unconfirmed orders count alike. On insert no key is excluded and any stored order
    // counts.
    f.hasOtherOrder = !Query::scalar(c,
        QStringLiteral("SELECT EMP_NO FROM QA140MS WHERE EMP_NO = :pEMP_NO AND "
                       "(CAST(:pANN_SEQ_NO AS VARCHAR(10)) IS NULL OR ANN_SEQ_NO <> :pANN_SEQ_NO) LIMIT 1"),
        { { QStringLiteral("pEMP_NO"), o.empNo },
            { QStringLiteral("pANN_SEQ_NO"),
                self } }).isEmpty();
    return f;
}

// Each code list names the orders that need the field; the first missing field is reported. Only
// the length is tested, not whether the code exists. Code 08, for instance, needs just the two
// departments, while 16 needs only the personnel department.
std::optional<OrderRefusal> requiredFields(const OrderValues &o, const QString &name)
{
    const QString &code = o.annCode;
    if (in(code, "01,02,03,22,26,28,36") && o.annPosCode.size() != 2)
        return refusal(kInputError, QStringLiteral("직위를 입력하세요."), fPos);
    if (in(code, "01,02,03,04,05,22,26,28,34,36") && o.annClsCode.size() != 2)
        return refusal(kInputError, QStringLiteral("직급을 입력하세요."), fCls);
    if (in(code, "01,13,22,26,28,25,32") && o.annDutyCode.size() != 2)
        return refusal(kInputError, QStringLiteral("직책을 입력하세요."), fDuty);
    // Both codes also stand in the list above, so the duty already has two characters here. This
    // narrows it to the single value "09".
    if (in(code, "13,32") && o.annDutyCode != QLatin1String("09"))
        return refusal(
            kInputError, QStringLiteral("[") + name + QStringLiteral("] 은 직책을 [없음] 으로 입력하세요."), fDuty);
    if (in(code, "01,08,09,13,16,17,18,19,22,26,28,23") && o.annAffDeptCode.size() != 4)
        return refusal(kInputError, QStringLiteral("인사부서를 입력하세요."), fAffDept);
    if (in(code, "01,08,09,13,22,26,23,28") && o.annAccDeptCode.size() != 4)
        return refusal(kInputError, QStringLiteral("회계부서를 입력하세요."), fAccDept);
    return std::nullopt;
}

// Concerns code 11 only, and an empty return date is allowed. The order date must already have
// passed isDate, as it is compared as text and used for date arithmetic.
std::optional<OrderRefusal> returnDate(const OrderValues &o)
{
    if (o.annCode != QLatin1String("11") || o.annReinDate.isEmpty())
        return std::nullopt;
    if (!isDate(o.annReinDate))
        return refusal(kInputError, QStringLiteral("복직예정일을 제대로 입력하세요."), fReinDate);
    // Text comparison is enough because both dates are yyyy-MM-dd. This case comes before the
    // 15-day rule so that a date not after the order date gets its own message.
    if (o.annReinDate <= o.annDate)
        return refusal(kInputError, QStringLiteral("복직예정일을 발령일자 보다 크게 입력하세요."), fReinDate);
    // The fifteenth day itself is accepted: for an order of 2024-03-01 the earliest return is
    // 2024-03-16, and 2024-03-15 is refused.
    const QString earliest = QDate::fromString(o.annDate, Qt::ISODate).addDays(15).toString(Qt::ISODate);
    if (o.annReinDate < earliest)
        return refusal(kInputError,
            QStringLiteral(
                "휴직은 기간이 15일이상 되어야 가능합니다.\r복직예정일을 발령일자 보다 15일이상 크게 입력하세요."),
            fReinDate);
    return std::nullopt;
}

// Conflicts with the employee's unconfirmed orders (inProgress false) or with the orders in
// progress in the confirmed history (inProgress true).
std::optional<OrderRefusal> conflicts(db::Connection &c, const OrderValues &o, const QString &name, bool inProgress)
{
    const QString &code = o.annCode;
    const bool side = isSidePost(code);
    // The department name serves only the messages for side posts, so other codes do without this
    // query.
    const QString dept = side ? deptName(c, o.annAffDeptCode, o.annDate) : QString();
    const QString deptLine = side ? QStringLiteral("발령부서 : ") + dept + QStringLiteral("\r") : QString();
    const QString ending = inProgress
        ? QStringLiteral("이미 다른 발령이 진행 중 입니다.")
        : QStringLiteral("이미 다른 발령이 확정처리 되지 않은 상태로 등록 되어 있습니다.");

    // In the history only opening codes collide with themselves. Among unconfirmed orders the
    // endings 12, 15, 17, 19 and 37 count as well: a second unconfirmed 12 is refused, but a 12 in
    // the history does not stand in the way.
    const char *sameCodes = inProgress ? "11,14,16,18,20" : "11,12,14,15,16,17,18,19,20,37";
    // For side posts the department must match too: code 16 in department 1000 does not collide
    // with a 16 in 2000. For leave (11) the department is ignored.
    if (in(code, sameCodes) && hasOther(c, inProgress, o, code, side))
        return refusal(kNotAllowed,
            QStringLiteral("발령구분 : ") + name + QStringLiteral("\r") + deptLine + QStringLiteral("\r")
                + (inProgress ? QStringLiteral("이미 같은 발령이 진행 중 입니다.")
                              : QStringLiteral("이미 같은 발령이 미확정 상태로 등록 되어 있습니다.")),
            fCode);
    // Reached only when no order of the same code was found. For side posts the rival, too, is
    // searched only in the order's department.
    const QString rival = rivalOf(code);
    if (rival.isEmpty() || !hasOther(c, inProgress, o, rival, side))
        return std::nullopt;
    // The focus goes to the department here, as another department resolves the conflict; for the
    // leave codes it goes to the order code.
    if (side)
        return refusal(kNotAllowed,
            QStringLiteral("[직무대리, 겸직] 발령은 같은 부서(") + dept
                + QStringLiteral(")에 대해서 동시에 진행 될수 없습니다.") + QStringLiteral("\r") + ending,
            fAffDept);
    return refusal(kNotAllowed, QStringLiteral("[휴직, 공상] 발령은 동시에 진행 될수 없습니다.\r") + ending, fCode);
}

// Passes at once for codes without an opening order. Otherwise the opening must be in progress in
// the history; one that is merely stored and unconfirmed in QA140MS does not count.
std::optional<OrderRefusal> openingOrder(db::Connection &c, const OrderValues &o, const QString &name)
{
    const QString opening = openingOf(o.annCode);
    if (opening.isEmpty())
        return std::nullopt;
    const bool dismissal = in(o.annCode, "27,29,30");
    const bool side = isSidePost(o.annCode);
    // Clearing the key on a copy switches off the exclusion in hasOther, so the search covers the
    // employee's whole history.
    OrderValues probe = o;
    probe.annSeqNo.clear();
    // For 17 and 19 the department must match: ending an acting post in department 1000 needs a 16
    // in progress in 1000.
    if (hasOther(c, true, probe, opening, side))
        return std::nullopt;
    if (dismissal)
        return refusal(kNotAllowed,
            QStringLiteral("발령구분 : ") + name + QStringLiteral("\r\r위촉 발령이 존재하지 않습니다."), fCode);
    const QString deptLine = side
        ? QStringLiteral("발령부서 : ") + deptName(c, o.annAffDeptCode, o.annDate) + QStringLiteral("\r")
        : QString();
    return refusal(kNotAllowed,
        QStringLiteral("발령구분 : ") + name + QStringLiteral("\r") + deptLine
            + QStringLiteral("\r원 발령이 존재하지 않습니다."),
        fCode);
}

// MAX on text gives the highest number because the keys have a fixed width, the day and then two
// digits. The date loses its hyphens to match: 2024-03-05 becomes 20240305. The result is empty
// when the day has no orders.
QString maxSeqOfDay(db::Connection &c, const QString &empNo, const QString &annDate)
{
    return Query::scalar(c,
        QStringLiteral(
            "SELECT MAX(ANN_SEQ_NO) FROM QA140MS WHERE EMP_NO = :pEMP_NO AND SUBSTR(ANN_SEQ_NO, 1, 8) = :pDAY"),
        { { QStringLiteral("pEMP_NO"), empNo },
            { QStringLiteral("pDAY"), QString(annDate).remove(QLatin1Char('-')) } });
}

// Skips the eight digits of the day: "2024030507" gives 7. An empty key gives 0, so the first
// order of a day gets number 1.
int lastRunningNumber(const QString &maxSeqNo)
{
    return maxSeqNo.isEmpty() ? 0 : maxSeqNo.mid(8).toInt();
}

} // namespace

std::optional<OrderRefusal> checkOrderSave(db::Connection &c, const OrderValues &o, OrderMode mode)
{
    // The required length of the employee number comes from the database column, not from a
    // constant, and the message shows it as well.
    const int width = c.columnSize(QStringLiteral("QA010MS"), QStringLiteral("EMP_NO"));
    if (o.empNo.size() != width)
        return refusal(kInputError,
            QStringLiteral("사원번호(") + QString::number(width) + QStringLiteral("자리)를 제대로 입력하세요."),
            fEmpNo);
    // The comparisons with the entry date, the return date and other orders rely on this form, so
    // this must stay ahead of them.
    if (!isDate(o.annDate))
        return refusal(kInputError, QStringLiteral("발령일자를 제대로 입력하세요."), fDate);

    const EmployeeFacts emp = employeeFacts(c, o, mode);
    // A first order is not compared with the entry date, nor is an order of an employee without
    // one. An order dated on the entry day itself passes.
    if (emp.hasOtherOrder && !emp.entDate.isEmpty() && o.annDate < emp.entDate)
        return refusal(kInputError,
            QStringLiteral("발령일자(") + o.annDate + QStringLiteral(")를 입사일(") + emp.entDate
                + QStringLiteral(") 이후로 입력하세요."),
            fDate);
    if (o.annCode.size() != 2)
        return refusal(kInputError, QStringLiteral("발령구분을 입력하세요."), fCode);
    if (o.annReasCode.size() != 2)
        return refusal(kInputError, QStringLiteral("발령사유을 입력하세요."), fReason);

    // Looked up only once the code is known to have two characters, as the name goes into many of
    // the messages below.
    const QString name = orderName(c, o);
    // The rule works both ways: without other orders only these codes are accepted, with others
    // none of them is. An employee's only order can therefore be edited from 01 to 22, but not to
    // 02.
    const bool firstCode = kFirstCodes.contains(o.annCode);
    if (!emp.hasOtherOrder && !firstCode)
        return refusal(kNotAllowed,
            QStringLiteral("현재 [채용], [임원위촉], [고문위촉], [신분전환], [감사위촉] 발령만 등록 가능합니다."),
            fCode);
    if (emp.hasOtherOrder && firstCode)
        return refusal(kNotAllowed, QStringLiteral("[") + name + QStringLiteral("] 등록 할수 없습니다."), fCode);
    // Kind "01" separates the two ways of leaving: such an employee cannot get order 10, and the
    // others cannot get 27, 29 or 30.
    const bool executive = emp.kind == QLatin1String("01");
    if (o.annCode == QLatin1String("10") && executive)
        return refusal(kNotAllowed, QStringLiteral("임원직은 [퇴직] 발령이 아닌 [해촉] 발령만 가능합니다."), fCode);
    if (in(o.annCode, "27,29,30") && !executive)
        return refusal(kNotAllowed, QStringLiteral("임원직만 [해촉] 발령이 가능합니다."), fCode);

    if (auto r = requiredFields(o, name))
        return r;
    if (auto r = returnDate(o))
        return r;
    // The stored row is checked before the searches for conflicts, so a deleted or confirmed order
    // is reported as such and not as a clash with others.
    if (mode == OrderMode::Edit)
        if (auto r = checkEditable(c, QStringLiteral("저장"), o.empNo, o.annSeqNo, o.annFixDate))
            return r;

    // No confirmed order may be dated later than this one; an equal date passes because the
    // comparison is strict. Later orders that are still unconfirmed do not count, and code 20 is
    // exempt from the rule.
    if (o.annCode != QLatin1String("20")) {
        const QString latest = Query::scalar(c,
            QStringLiteral("SELECT MAX(ANN_DATE) FROM QA140MS WHERE EMP_NO = :pEMP_NO AND "
                           "ANN_DATE > :pANN_DATE AND ANN_FIX_DATE IS NOT NULL"),
            { { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_DATE"), o.annDate } });
        if (!latest.isEmpty())
            return refusal(kNotAllowed,
                QStringLiteral("발령일자가 최근 발령일자 보다 작습니다.\r최근 발령일자(") + latest
                    + QStringLiteral(") 이후로 입력하세요."),
                fDate);
    }

    // On insert the key is cleared, since one left in the values would exclude that stored order
    // from the search for conflicts. On edit it stays, so that the order does not clash with
    // itself.
    OrderValues self = o;
    if (mode == OrderMode::Insert)
        self.annSeqNo.clear();
    if (auto r = conflicts(c, self, name, false))
        return r;
    if (auto r = conflicts(c, self, name, true))
        return r;
    // An order reaches openingOrder once: dismissals after the next two rules, the others here.
    const bool dismissal = in(o.annCode, "27,29,30");
    if (!dismissal)
        if (auto r = openingOrder(c, o, name))
            return r;
    // A concurrent post must be in a department other than the employee's main one. The acting
    // post 16 is not restricted this way, and an employee without a main department passes.
    if (o.annCode == QLatin1String("18") && !emp.affDept.isEmpty() && emp.affDept == o.annAffDeptCode)
        return refusal(kNotAllowed,
            QStringLiteral("발령구분 : ") + name + QStringLiteral("\r") + QStringLiteral("발령부서 : ")
                + deptName(c, o.annAffDeptCode, o.annDate) + QStringLiteral("\r\r")
                + QStringLiteral("인사기본의 주 부서와 같습니다. 다른 부서를 선택하세요."),
            fAffDept);
    // Order 24 is open only to employees whose class code is "98"; an employee without a class is
    // refused as well.
    if (o.annCode == QLatin1String("24") && emp.cls != QLatin1String("98"))
        return refusal(kNotAllowed,
            QStringLiteral("촉탁직이 아니므로, [") + name + QStringLiteral("] 등록을 할수 없습니다."), fCode);
    if (dismissal)
        if (auto r = openingOrder(c, o, name))
            return r;

    // A day holds at most 99 orders of one employee (the running number has two digits).
    if (mode == OrderMode::Insert && lastRunningNumber(maxSeqOfDay(c, o.empNo, o.annDate)) >= kMaxRunningNumber)
        return refusal(kNotAllowed,
            QStringLiteral("같은 발령일자(") + o.annDate + QStringLiteral(")의 발령은 99건까지 등록 할수 있습니다."),
            fDate);
    return std::nullopt;
}

std::optional<OrderRefusal> checkEditable(
    db::Connection &c, const QString &action, const QString &empNo, const QString &annSeqNo, const QString &gridFixDate)
{
    const QString caption = action + QStringLiteral("불가");
    // The row is read again because the grid may be older than the database: an order confirmed or
    // deleted since the grid was loaded is caught here.
    Query q(
        c, QStringLiteral("SELECT ANN_FIX_DATE FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pANN_SEQ_NO"), annSeqNo).exec();
    if (!q.next())
        return refusal(caption, QStringLiteral("해당 발령자료가 존재하지 않습니다."));
    if (!gridFixDate.isEmpty() || !q.isNull(0))
        return refusal(caption, QStringLiteral("확정처리된 자료입니다."));
    return std::nullopt;
}

std::optional<OrderRefusal> checkConfirmOne(db::Connection &c, const OrderValues &o)
{
    if (auto r = checkEditable(c, QStringLiteral("확정"), o.empNo, o.annSeqNo, o.annFixDate))
        return r;
    // Code 35 still has to pass checkEditable above; only the wait for earlier orders is dropped.
    if (o.annCode == QLatin1String("35"))
        return std::nullopt;
    // The key starts with the day, so the text comparison follows the date and then the running
    // number. 2024030502 has to wait for an unconfirmed 2024030501 and also for 2024022901.
    const QString earlier = Query::scalar(c,
        QStringLiteral("SELECT MIN(ANN_SEQ_NO) FROM QA140MS WHERE EMP_NO = :pEMP_NO AND "
                       "ANN_SEQ_NO < :pANN_SEQ_NO AND ANN_FIX_DATE IS NULL"),
        { { QStringLiteral("pEMP_NO"), o.empNo }, { QStringLiteral("pANN_SEQ_NO"), o.annSeqNo } });
    if (earlier.isEmpty())
        return std::nullopt;
    return refusal(kNotConfirmable,
        QStringLiteral("발령일자 이전에 미확정 발령 자료가 존재합니다.\r먼저 발령일자(") + o.annDate
            + QStringLiteral(") 이전의 미확정 발령 자료를 확정하세요."));
}

// Finding a row is the good case here: one unconfirmed order is enough to go on. A batch number
// without any orders gets the same refusal as a batch that is fully confirmed.
std::optional<OrderRefusal> checkConfirmAll(db::Connection &c, const QString &annNo)
{
    const QString open = Query::scalar(c,
        QStringLiteral("SELECT EMP_NO FROM QA140MS WHERE ANN_NO = :pANN_NO AND ANN_FIX_DATE IS NULL LIMIT 1"),
        { { QStringLiteral("pANN_NO"), annNo } });
    if (!open.isEmpty())
        return std::nullopt;
    return refusal(kNotConfirmable,
        QStringLiteral("[") + annNo + QStringLiteral("] 이미 모든 발령건에 대한 확정처리가 완료 되었습니다."));
}

QString nextAnnSeqNo(db::Connection &c, const QString &empNo, const QString &annDate)
{
    // With "2024030507" as the highest key the next number is 8 and the result "2024030508"; on a
    // day without orders it ends in "01".
    const int next = lastRunningNumber(maxSeqOfDay(c, empNo, annDate)) + 1;
    // A third digit would break the fixed width on which MAX and the comparisons of ANN_SEQ_NO
    // depend, so the call fails instead of returning a longer key.
    if (next > kMaxRunningNumber)
        db::DbError::raise(20160,
            QStringLiteral("같은 발령일자(") + annDate + QStringLiteral(")의 발령은 99건까지 등록 할수 있습니다."));
    return QString(annDate).remove(QLatin1Char('-')) + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

} // namespace insa::personnel
