/*
 * Counts the text messages of the send table SC_TRAN and lists them with the names of their
 * senders. A search runs in two steps: the employees in scope are read on the main database, then
 * their numbers go as TR_ID conditions into the statements on the SMS database. smsStatistics
 * drives both steps and leaves the send table to overSenders, which countMessages and listMessages
 * share. A null sender list means no sender condition, while an empty one matches nobody; the
 * viewer's limit depends on that difference. The remaining functions supply the search window, the
 * result texts and the parts and people of the chart.
 */
#include "database/procs/messaging/SmsStatistics.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>

namespace insa::messaging {

namespace {

// The departments of the chart in force: the version of QA170MS without END_DATE.
const char *const kCurrentChart = "SELECT H.AFF_DEPT_CODE FROM QA170DT H JOIN QA170MS V ON V.BGN_DATE = H.BGN_DATE "
                                  "WHERE V.BGN_DATE <= :pTODAY AND V.END_DATE IS NULL";

// Senders bound into one statement of the send table at most.
constexpr int kSendersPerStatement = 500;

// An invalid date gives only the time part, because QDate::toString returns an empty text for it.
// The Between period therefore needs both of its dates set, although smsWindow has defaults for
// them.
QString dayStart(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// What the list shows of a sender beyond his number, which is the key of the hash that holds
// these.
struct Employee
{
    QString name, partName, dutyName;
};

// The serving employees of the chart in force (not left, department row valid at the date, a
// duty of Q008) by number, limited to a part and to one number when those are given.
QHash<QString, Employee> servingEmployees(
    db::Connection &main, const QString &today, const QString &partCode, const QString &empNo)
{
    // The duty name '없음' is turned into NULL, so that it does not appear as a duty in the list.
    // kCurrentChart goes in as text and brings its own :pTODAY, which the one binding below serves
    // together with the two of the department join.
    QString sql = QStringLiteral(
        "SELECT E.EMP_NO, E.EMP_K_NAME, T.DEPT_NAME, CASE WHEN D.DETAIL_NAME = '없음' THEN NULL ELSE "
        "D.DETAIL_NAME END FROM QA010MS E "
        "JOIN QA160MS_DATE T ON T.DEPT_CODE = E.EMP_AFF_DEPT_CODE AND T.BGN_DATE <= :pTODAY AND T.END_DATE >= :pTODAY "
        "JOIN ZX010MS D ON D.HEAD = 'Q008' AND D.DETAIL = E.EMP_DUTY_CODE "
        "WHERE E.EMP_STAY_CODE <> '02' AND E.EMP_AFF_DEPT_CODE IN (%1)")
                      .arg(QLatin1String(kCurrentChart));
    // The test is for null, not for empty: a null text drops the condition, an empty one keeps it
    // and compares with an empty code. Callers that must not widen the search have to pass a text
    // that is not null.
    if (!partCode.isNull())
        sql += QStringLiteral(" AND E.EMP_AFF_DEPT_CODE = :pDEPT");
    if (!empNo.isNull())
        sql += QStringLiteral(" AND E.EMP_NO = :pEMP_NO");
    db::Query q(main, sql);
    q.bind(QStringLiteral("pTODAY"), today);
    // Bound under the same test that added the condition, so that the parameters match the
    // placeholders in the statement.
    if (!partCode.isNull())
        q.bind(QStringLiteral("pDEPT"), partCode);
    if (!empNo.isNull())
        q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    // Keyed by employee number, so a number occurs once even if the joins return it twice. The
    // keys later become the sender list, where a number repeated in two slices would have its
    // messages counted twice.
    QHash<QString, Employee> out;
    while (q.next())
        out.insert(q.str(0), Employee { q.str(1), q.str(2), q.str(3) });
    return out;
}

// Runs `sql` (with "%1" where the sender condition goes) over the window, once for all senders
// when `senders` is null, else once per slice of the senders bound as parameters; `row` takes
// each result row.
template <class RowFn>
void overSenders(
    db::Connection &sms, const QString &sql, const SmsWindow &window, const QStringList *senders, RowFn row)
{
    // Runs one statement: the condition replaces the "%1" of the text, and the values are bound as
    // pID0, pID1 and so on, in the order in which the condition names them.
    auto run = [&](const QString &condition, const QStringList &values) {
        db::Query q(sms, sql.arg(condition));
        q.bind(QStringLiteral("pFROM"), window.from).bind(QStringLiteral("pTO"), window.to);
        for (int i = 0; i < values.size(); ++i)
            q.bind(QStringLiteral("pID%1").arg(i), values[i]);
        q.exec();
        while (q.next())
            row(q);
    };
    // A null pointer asks for the whole window in one statement. An empty list instead skips the
    // loop below, so nothing is run and the caller keeps its zero counters or its empty list.
    if (!senders) {
        run(QString(), {});
        return;
    }
    // 1,200 senders make three statements with 500, 500 and 200 numbers. The parameter names start
    // at pID0 again in each, as each has its own query.
    for (qsizetype at = 0; at < senders->size(); at += kSendersPerStatement) {
        const QStringList slice = senders->mid(at, kSendersPerStatement);
        QStringList names;
        for (int i = 0; i < slice.size(); ++i)
            names << QStringLiteral(":pID%1").arg(i);
        run(QStringLiteral(" AND TR_ID IN (%1)").arg(names.join(QStringLiteral(", "))), slice);
    }
}

// Adds up the counters of the window. The price is applied once at the end, to the sum over the
// slices: 3 delivered messages at 17 give a cost of 51.
SmsCounts countMessages(
    db::Connection &sms, const SmsWindow &window, const QStringList *senders, bool doneTakesSix, int price)
{
    // The wider condition affects only the done counter. A message in state 6 is then done but not
    // delivered, as delivery asks for state 2 with result '6', so it adds nothing to the cost.
    const QString done = doneTakesSix ? QStringLiteral("TR_SENDSTAT IN (2, 6)") : QStringLiteral("TR_SENDSTAT = 2");
    // The "%1" inside the SUM is filled here with the done condition. The one for the sender
    // condition is appended only after that arg call; inside the first literal it would be
    // replaced by the done condition too.
    const QString sql = QStringLiteral("SELECT SUM(CASE WHEN TR_SENDSTAT = 0 THEN 1 ELSE 0 END), "
                                       "SUM(CASE WHEN TR_SENDSTAT = 1 THEN 1 ELSE 0 END), "
                                       "SUM(CASE WHEN %1 THEN 1 ELSE 0 END), COUNT(*), "
                                       "SUM(CASE WHEN TR_SENDSTAT = 2 AND TR_RSLTSTAT = '6' THEN 1 ELSE 0 END) "
                                       "FROM SC_TRAN WHERE TR_SENDDATE BETWEEN :pFROM AND :pTO")
                            .arg(done)
        + QStringLiteral("%1");
    SmsCounts c;
    // Each slice returns its own row of sums, so the counters are added to rather than set.
    overSenders(sms, sql, window, senders, [&](db::Query &q) {
        c.waiting += q.int64(0);
        c.sent += q.int64(1);
        c.done += q.int64(2);
        c.total += q.int64(3);
        c.delivered += q.int64(4);
    });
    c.cost = c.delivered * price;
    return c;
}

// Lists the messages in the order in which the slices and their rows arrive, and takes the
// sender's name, part and duty from the hash because the send table's statement cannot join the
// employee tables.
QList<SmsMessage> listMessages(db::Connection &sms, const SmsWindow &window, const QStringList *senders,
    const QHash<QString, Employee> &employees, bool onlyEmployees)
{
    const QString sql = QStringLiteral("SELECT TR_ID, TR_ETC2, TR_PHONE, TR_SENDDATE, TR_RSLTSTAT FROM SC_TRAN "
                                       "WHERE TR_SENDDATE BETWEEN :pFROM AND :pTO%1");
    QList<SmsMessage> out;
    overSenders(sms, sql, window, senders, [&](db::Query &q) {
        const QString sender = q.str(0);
        const auto found = employees.constFind(sender);
        // With onlyEmployees a sender missing from the hash is left out. The all-staff search
        // passes false, and the message stays with the three name fields empty.
        if (found == employees.constEnd() && onlyEmployees)
            return;
        SmsMessage m;
        m.sender = sender;
        if (found != employees.constEnd()) {
            m.senderName = found->name;
            m.partName = found->partName;
            m.dutyName = found->dutyName;
        }
        m.recipientName = q.str(1);
        m.recipientPhone = q.str(2);
        m.sendTime = q.str(3);
        m.result = smsResultText(q.str(4));
        out.append(std::move(m));
    });
    return out;
}

// The senders the viewer may see in the list: all of them, or the viewer alone.
QStringList visible(QStringList senders, const QString &viewer)
{
    // A viewer who is not among the senders gets an empty list, which finds no messages. It must
    // not become a null pointer on the way to overSenders, as that would show him everybody's.
    if (!viewer.isEmpty())
        senders = senders.contains(viewer) ? QStringList { viewer } : QStringList {};
    return senders;
}

} // namespace

// The upper bound is the midnight after the last day, so that the whole last day falls inside. On
// 31 March, OneMonth runs from the start of 1 March to the start of 1 April.
SmsWindow smsWindow(SmsPeriod period, const QDate &today, const QDate &from, const QDate &to)
{
    switch (period) {
    case SmsPeriod::Between:
        return { dayStart(from), dayStart(to.addDays(1)) };
    case SmsPeriod::OneMonth:
        return { dayStart(today.addDays(-30)), dayStart(today.addDays(1)) };
    case SmsPeriod::ThreeMonths:
        return { dayStart(today.addDays(-90)), dayStart(today.addDays(1)) };
    case SmsPeriod::SixMonths:
        return { dayStart(today.addDays(-180)), dayStart(today.addDays(1)) };
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case SmsPeriod::Today:
        break;
    }
    return { dayStart(today), dayStart(today.addDays(1)) };
}

// The code is compared as a number after trimming, so "6", " 6" and "06" give the same text. A
// code that is no number, or one without an entry such as 12, gives an empty text.
QString smsResultText(const QString &code)
{
    // Built at the first call and kept. Codes 11 and 14 share one text, which names both of them.
    static const QHash<int, QString> texts {
        { 0, QStringLiteral("수신대기") },
        { 1, QStringLiteral("시스템 장애") },
        { 2, QStringLiteral("인증실패, 직후 연결을 끊음") },
        { 3, QStringLiteral("메시지 형식 오류") },
        { 4, QStringLiteral("BIND 안됨") },
        { 5, QStringLiteral("번호형식오류") },
        { 6, QStringLiteral("전송성공") },
        { 7, QStringLiteral("비가입자/결번/서비스정지") },
        { 8, QStringLiteral("단말기Power-off") },
        { 9, QStringLiteral("음영") },
        { 10, QStringLiteral("단말기메시지FULL") },
        { 11, QStringLiteral("(타임아웃등 11: 이통사, 14: 무선망)") },
        { 14, QStringLiteral("(타임아웃등 11: 이통사, 14: 무선망)") },
        { 13, QStringLiteral("번호이동관련") },
        { 18, QStringLiteral("메시지중복오류") },
        { 19, QStringLiteral("월송신건수초과") },
        { 20, QStringLiteral("UNKNOWN") },
        { 21, QStringLiteral("착신번호에러(자리수에러)") },
        { 22, QStringLiteral("착신번호에러(없는 국번)") },
        { 23, QStringLiteral("수신거부메시지 없음") },
        { 24, QStringLiteral("21시이후광고") },
        { 25, QStringLiteral("성인광고/대출광고등기타제한") },
        { 40, QStringLiteral("단말기착신거부(스팸등)") },
        { 70, QStringLiteral("기타오류") },
        { 80, QStringLiteral("결번(이통사 Nack)") },
        { 81, QStringLiteral("전송실패(정지고객등)") },
        { 82, QStringLiteral("번호이동DB조회불가") },
        { 83, QStringLiteral("번호이동번호") },
        { 84, QStringLiteral("타임아웃(이통사)") },
        { 85, QStringLiteral("전송실패(기타에러)") },
    };
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? texts.value(value) : QString();
}

// Both markers are filled by a single arg call, the first with the department types and the second
// with the chart's subselect, whose :pTODAY is bound below.
QList<SmsPart> currentParts(db::Connection &main, const QString &today, bool teams)
{
    db::Query q(main,
        QStringLiteral("SELECT A.AFF_DEPT_CODE, A.AFF_DEPT_NAME FROM QA160MS A WHERE A.DEPT_TYPE IN (%1) "
                       "AND A.AFF_DEPT_CODE IN (%2) ORDER BY A.AFF_DEPT_CODE")
            .arg(teams ? QStringLiteral("'2', '3'") : QStringLiteral("'3'"), QLatin1String(kCurrentChart)));
    q.bind(QStringLiteral("pTODAY"), today).exec();
    QList<SmsPart> out;
    while (q.next())
        out << SmsPart { q.str(0), q.str(1) };
    return out;
}

// When several parts in force carry the name, the lowest code is returned, since the rows are
// ordered by code and only the first is read.
QString partCode(db::Connection &main, const QString &name, const QString &today)
{
    db::Query q(main,
        QStringLiteral("SELECT A.AFF_DEPT_CODE FROM QA160MS A WHERE A.DEPT_TYPE = '3' AND A.AFF_DEPT_NAME = :pNAME "
                       "AND A.AFF_DEPT_CODE IN (%1) ORDER BY A.AFF_DEPT_CODE")
            .arg(QLatin1String(kCurrentChart)));
    q.bind(QStringLiteral("pNAME"), name).bind(QStringLiteral("pTODAY"), today).exec();
    return q.next() ? q.str(0) : QString();
}

// Uses the same tests on leaving, department dates and duty as servingEmployees, but does not
// check that the code belongs to the chart in force. The codes from partCode and currentParts have
// passed that check.
QStringList partEmployees(db::Connection &main, const QString &code, const QString &today)
{
    db::Query q(main,
        QStringLiteral("SELECT E.EMP_NO FROM QA010MS E "
                       "JOIN QA160MS_DATE T ON T.DEPT_CODE = E.EMP_AFF_DEPT_CODE AND T.BGN_DATE <= :pTODAY "
                       "AND T.END_DATE >= :pTODAY "
                       "JOIN ZX010MS D ON D.HEAD = 'Q008' AND D.DETAIL = E.EMP_DUTY_CODE "
                       "WHERE E.EMP_STAY_CODE <> '02' AND E.EMP_AFF_DEPT_CODE = :pDEPT ORDER BY E.EMP_NO"));
    q.bind(QStringLiteral("pTODAY"), today).bind(QStringLiteral("pDEPT"), code).exec();
    QStringList out;
    while (q.next())
        out << q.str(0);
    return out;
}

QString userName(db::Connection &main, const QString &empNo)
{
    db::Query q(main, QStringLiteral("SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next() ? q.str(0).trimmed() : QString();
}

SmsStatistics smsStatistics(db::Connection &main, db::Connection &sms, const SmsSearch &search)
{
    SmsStatistics out;
    // A null part would make servingEmployees drop its part condition and return the staff of
    // every part; the non-null text keeps the condition in place.
    const QString partCode = search.partCode.isNull() ? QStringLiteral("") : search.partCode;
    // The counters count the scope's messages, or with `countVisible` those the viewer may see.
    const bool limited = search.countVisible && !search.viewer.isEmpty();
    switch (search.scope) {
    case SmsSearch::Scope::Part: {
        const auto employees = servingEmployees(main, search.today, partCode, QString());
        // The numbers in scope, taken from the same hash that later supplies the names, so the
        // list's lookups match them.
        const QStringList senders = employees.keys();
        const QStringList listed = visible(senders, search.viewer);
        out.counts = countMessages(sms, search.window, limited ? &listed : &senders, false, search.price);
        out.messages = listMessages(sms, search.window, &listed, employees, true);
        break;
    }
    case SmsSearch::Scope::User: {
        // Guarded like the part above: a null number would turn a search for one sender into one
        // for many.
        const QString empNo = search.empNo.isNull() ? QStringLiteral("") : search.empNo;
        // Part and number must both fit here, whereas the list below ignores the part. An employee
        // of another part thus has zero counters and may still have messages listed.
        QStringList counted = servingEmployees(main, search.today, partCode, empNo).keys();
        if (limited)
            counted = visible(counted, search.viewer);
        out.counts = countMessages(sms, search.window, &counted, false, search.price);
        const auto employees = servingEmployees(main, search.today, QString(), empNo);
        const QStringList listed = visible(employees.keys(), search.viewer);
        out.messages = listMessages(sms, search.window, &listed, employees, true);
        break;
    }
    case SmsSearch::Scope::AllStaff: {
        // The viewer as a list of one. It is used only when the viewer is not empty, as `limited`
        // and the test at the list both ensure; otherwise a null pointer is passed and the search
        // covers every sender.
        const QStringList own { search.viewer };
        out.counts = countMessages(sms, search.window, limited ? &own : nullptr, true, search.price);
        const auto employees = servingEmployees(main, search.today, QString(), QString());
        out.messages = listMessages(sms, search.window, search.viewer.isEmpty() ? nullptr : &own, employees, false);
        break;
    }
    }
    return out;
}

} // namespace insa::messaging
