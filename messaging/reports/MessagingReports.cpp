#include "messaging/reports/MessagingReports.h"

#include "database/procs/messaging/SmsStatistics.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "messaging/SmsScreen.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDate>

namespace insa::messaging {

using report::TableLayout;
using reports::ReportRowsSpec;

// Named, as the units of a library are compiled together.
namespace messaging_reports {

const auto value = reports::parameter;
const auto text = reports::textColumn;
const auto amount = reports::amountColumn;

db::Connection *g_sms = nullptr;

// The SMS server's database; nullptr when it cannot be reached (no connection configured), so
// that the report says so instead of failing.
db::Connection *smsDatabase()
{
    if (g_sms)
        return g_sms;
    try {
        return &SmsScreen::smsDb();
    } catch (const db::DbError &) {
        return nullptr;
    }
}

const QString kNoSmsServer = QStringLiteral("SMS 서버에 연결할 수 없습니다.");

QDate dateOf(const QString &text)
{
    return QDate::fromString(QString(text).remove(u'-'), QStringLiteral("yyyyMMdd"));
}

// The search of a period ('YYYY-MM-DD' or 'YYYYMMDD' dates) as the statistics screen makes it.
SmsSearch periodSearch(db::Connection &c, const QString &from, const QString &to)
{
    SmsSearch search;
    search.today = c.serverDate();
    search.window = smsWindow(SmsPeriod::Between, dateOf(search.today), dateOf(from), dateOf(to));
    search.price = lib::infoValue(c, QStringLiteral("M3"), QString::number(kSmsPriceDefault)).toInt();
    return search;
}

const auto newList = reports::newList;

QString countsLine(const SmsCounts &counts)
{
    return QStringLiteral("대기중: %1   수신 대기: %2   수신 완료: %3   총 건수: %4   총액수: %5원")
        .arg(reports::amountText(counts.waiting), reports::amountText(counts.sent), reports::amountText(counts.done),
            reports::amountText(counts.total), reports::amountText(counts.cost));
}

// ---- VELDRA_SMS_RESULT.mrd "[from][to][department name][employee]": the messages of the period,
// of a part or of one sender of it, with the counters; a user outside HR sees his own messages
// only (the recipients as on the statistics screen) and the counters count them alone.

report::BuiltInResult resultReport(db::Connection &c, const QStringList &v)
{
    SmsSearch search = periodSearch(c, value(v, 0), value(v, 1));
    const QString partName = value(v, 2), empNo = value(v, 3);
    if (!partName.isEmpty()) {
        search.partCode = partCode(c, partName, search.today);
        search.scope = SmsSearch::Scope::Part;
        if (search.partCode.isEmpty())
            return reports::refusedResult(QStringLiteral("%1 팀이 조직도에 없습니다.").arg(partName));
    }
    if (!empNo.isEmpty()) {
        search.scope = SmsSearch::Scope::User;
        search.empNo = empNo;
    }
    // A user outside HR: his own messages, listed and counted.
    if (!reports::seesEveryone()) {
        search.viewer = SessionEmpNo;
        search.countVisible = true;
    }
    db::Connection *sms = smsDatabase();
    if (!sms)
        return reports::refusedResult(kNoSmsServer);
    const SmsStatistics statistics = smsStatistics(c, *sms, search);
    auto list = newList({ "SENDER", "SENDER_NAME", "PART_NAME", "DUTY_NAME", "RECIPIENT_NAME", "RECIPIENT_PHONE",
                            "SEND_TIME", "RESULT" },
        {});
    for (const SmsMessage &m : statistics.messages) {
        list->append();
        const QStringList cells { m.sender, m.senderName, m.partName, m.dutyName, m.recipientName, m.recipientPhone,
            m.sendTime, m.result };
        for (int i = 0; i < cells.size(); ++i)
            list->fieldByName(list->fieldNames().at(i)).setAsString(cells.at(i));
        list->post();
    }
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("SENDER");
    spec.totalCountField = QStringLiteral("SENDER_NAME");
    // A line is a message: the total counts messages, not persons.
    spec.countUnit = QStringLiteral("건");
    TableLayout layout;
    layout.title = QStringLiteral("SMS 문자 발송현황");
    layout.programId = QStringLiteral("QMS040");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2   팀: %3   사원번호: %4")
                              .arg(dateOf(value(v, 0)).toString(Qt::ISODate), dateOf(value(v, 1)).toString(Qt::ISODate),
                                  partName.isEmpty() ? QStringLiteral("전체") : partName,
                                  empNo.isEmpty() ? QStringLiteral("전체") : empNo);
    layout.columns = { text("SENDER", "사원번호", 20), text("SENDER_NAME", "성명", 18), text("PART_NAME", "팀", 34),
        text("DUTY_NAME", "직책", 18), text("RECIPIENT_NAME", "수신자", 20), text("RECIPIENT_PHONE", "수신번호", 30),
        text("SEND_TIME", "발송시간", 38), text("RESULT", "결과", 34) };
    layout.footerLines << countsLine(statistics.counts);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- VELDRA_SMS_ACC_TEAM.mrd "[from YYYYMMDD][to YYYYMMDD]": per team and part of the chart in
// force the counters of the messages of the serving employees who belong to it (a team's row
// counts those of the team itself, a part's those of the part), so that a chart without parts
// counts by team.

report::BuiltInResult teamReport(db::Connection &c, const QStringList &v)
{
    const SmsSearch period = periodSearch(c, value(v, 0), value(v, 1));
    db::Connection *smsServer = smsDatabase();
    if (!smsServer)
        return reports::refusedResult(kNoSmsServer);
    db::Connection &sms = *smsServer;
    auto list = newList({ "PART_CODE", "PART_NAME" }, { "WAITING", "SENT", "DONE", "TOTAL", "COST" });
    for (const SmsPart &part : currentParts(c, period.today, true)) {
        SmsSearch search = period;
        search.scope = SmsSearch::Scope::Part;
        search.partCode = part.code;
        // The counters only: no message is listed.
        search.viewer = QStringLiteral(" ");
        const SmsCounts counts = smsStatistics(c, sms, search).counts;
        if (counts.total == 0)
            continue;
        list->append();
        list->fieldByName(QStringLiteral("PART_CODE")).setAsString(part.code);
        list->fieldByName(QStringLiteral("PART_NAME")).setAsString(part.name);
        const std::pair<const char *, qint64> figures[] = { { "WAITING", counts.waiting }, { "SENT", counts.sent },
            { "DONE", counts.done }, { "TOTAL", counts.total }, { "COST", counts.cost } };
        for (const auto &[field, n] : figures)
            list->fieldByName(QLatin1String(field)).setAsInteger(n);
        list->post();
    }
    ReportRowsSpec spec;
    spec.summed = QStringList { "WAITING", "SENT", "DONE", "TOTAL", "COST" };
    spec.totalLabelField = QStringLiteral("PART_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("SMS 팀별 집계");
    layout.programId = QStringLiteral("QMS040");
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2")
                              .arg(
                                  dateOf(value(v, 0)).toString(Qt::ISODate), dateOf(value(v, 1)).toString(Qt::ISODate));
    layout.columns = { text("PART_CODE", "코드", 14), text("PART_NAME", "팀", 44), amount("WAITING", "대기중", 20),
        amount("SENT", "수신 대기", 20), amount("DONE", "수신 완료", 20), amount("TOTAL", "총 건수", 20),
        amount("COST", "총액수", 24) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace messaging_reports

void setReportSmsConnection(db::Connection *sms)
{
    messaging_reports::g_sms = sms;
}

const report::BuiltInRegistry &messagingReports()
{
    using namespace messaging_reports;
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // The statistics screen's rule: everyone counts; the recipients are limited in the build.
        auto anyone = [](const QStringList &) { return QString(); };
        r.add({ QStringLiteral("VELDRA_SMS_RESULT.mrd"), anyone, resultReport });
        r.add({ QStringLiteral("VELDRA_SMS_ACC_TEAM.mrd"), anyone, teamReport });
        return r;
    }();
    return registry;
}

} // namespace insa::messaging
