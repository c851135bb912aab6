/*
 * Builds the dorm, ticket, coupon, point, salon, meal and working-day reports and registers each
 * under its .mrd name. A registry entry pairs a check that may refuse the user with a build
 * function, which reads its parameters by position, normalises the dates, runs its SQL and returns
 * a table, a coupon sheet or a ticket sheet. Where the owner is known only from the database, the
 * check lets the call pass and the build refuses before it prints anything. Reports that differ
 * just in grouping, order or title share one builder, with the variant bound in a lambda.
 */
#include "facilities/reports/FacilityReports.h"

#include "database/procs/facilities/DormRules.h"
#include "database/procs/payroll/LedgerSql.h"
#include "facilities/reports/CouponSheet.h"
#include "facilities/salon/QII170.h"
#include "facilities/tickets/GondolaSheet.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/print/Barcode.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace insa::facilities {

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

// Named, as the units of a library are compiled together.
namespace facility_reports {

// Short names for the shared helpers; `value(v, 0)` is the first bracketed parameter of a report.
const auto value = reports::parameter;
const auto text = reports::textColumn;
const auto amount = reports::amountColumn;

const auto refused = reports::refusedResult;

// A date of a parameter, written 'YYYYMMDD' or 'YYYY-MM-DD', as 'YYYY-MM-DD' (and as it came when
// it is no date).
QString dashed(const QString &date)
{
    // The hyphens go first so that one format reads both spellings: '20240305' and '2024-03-05'
    // both give '2024-03-05'. '20240231' is no date and comes back unchanged.
    const QDate d = QDate::fromString(QString(date).remove(u'-'), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : date;
}

// The 'YYYYMMDD' form, for tables that keep their dates without hyphens. A text that is no date
// loses its hyphens too: '2024-03' becomes '202403'.
QString plain(const QString &date)
{
    return dashed(date).remove(u'-');
}

// "YYYY-MM-DD" of a 'YYYYMMDD' text.
QString shownDay(const QString &yyyymmdd)
{
    // Only the length decides: a text of another length, such as an empty one or one already
    // hyphenated, is shown as it is.
    return yyyymmdd.size() == 8 ? dashed(yyyymmdd) : yyyymmdd;
}

// The owners of the rows a statement finds (EMP_NO): a user who sees everyone's may see them all,
// another only his own. `none` when nothing is found.
QString ownersRefusal(db::Connection &c, const ReportStatement &owners, const QString &none, const QString &message)
{
    // The result is a refusal text; the callers take an empty one as permission to go on.
    auto list = reports::readRows(c, owners);
    if (list->isEmpty())
        return none;
    // The numbers of all the owners found go into one check, so a ticket with rows of several
    // people is judged as a whole.
    QStringList empNos;
    for (list->first(); !list->eof(); list->next())
        empNos << list->fieldByName(QStringLiteral("EMP_NO")).asString();
    return reports::ownDataRefusal(empNos, message);
}

// Shared by the build of the facility ticket and the registry check of the gondola tickets.
const QString kOwnTicketMessage = QStringLiteral("본인의 이용권만 볼 수 있습니다.");

// ---- The dorm period reports: LODG_TOWN_CNT.mrd and LODG_TOWN_ROOM_CNT.mrd "[YYYYMMDD][YYYYMMDD]",
// LODG_WORK_COUNT.mrd "[YYYY-MM-DD][YYYY-MM-DD]".

// The longest period the dorm reports count day by day.
constexpr int kMostDays = 366;

struct Village
{
    // `code` is compared with Stay::town, `name` becomes a column title or a row label.
    QString code, name;
};

// The villages in the display order of the dorm status: "01", "02", "04", "03", "05", "06", then
// any other code.
QList<Village> villages(db::Connection &c)
{
    db::Query q(c, VillagesSQL());
    q.exec();
    QList<Village> out;
    while (q.next())
        out << Village { q.str(0), q.str(1) };
    // A listed code ranks by its position here, so "04" comes before "03". Any other code ranks 6,
    // behind the listed ones, and the stable sort leaves such codes in the order the query gave
    // them.
    const QStringList order { "01", "02", "04", "03", "05", "06" };
    std::stable_sort(out.begin(), out.end(), [&order](const Village &a, const Village &b) {
        const auto rank = [&order](const QString &code) {
            const qsizetype i = order.indexOf(code);
            return i < 0 ? order.size() : i;
        };
        return rank(a.code) < rank(b.code);
    });
    return out;
}

struct Stay
{
    // `room` joins building and room number, so that room 101 of two buildings stays two rooms.
    // The dates stay text, and `out` is empty for a stay without an end.
    QString town, room, person, in, out;
};

// Finds the stays that overlap the period, not just those that begin in it: for 2024-05-01 to
// 2024-05-31 a stay from 2024-04-20 to 2024-05-01 is read, one that ended on 2024-04-30 is not.
// The callers then count day by day with present().
QList<Stay> staysOfPeriod(db::Connection &c, const QString &from, const QString &to)
{
    db::Query q(c,
        QStringLiteral("SELECT LODG_TOWN_CODE, LODG_BLD_NO || '-' || LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE,"
                       " LODG_OUT_DATE FROM QI020MS WHERE LODG_IN_DATE <= :pTO AND (LODG_OUT_DATE IS NULL"
                       " OR LODG_OUT_DATE >= :pFROM)"));
    q.bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to).exec();
    QList<Stay> out;
    while (q.next())
        out << Stay { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) };
    return out;
}

bool present(const Stay &s, const QString &day)
{
    // Comparing texts gives the order of the dates because both sides are written 'YYYY-MM-DD'.
    // Both end days count: in on the 3rd and out on the 5th is present on three days.
    return s.in <= day && (s.out.isEmpty() || day <= s.out);
}

// The days of a period ('YYYY-MM-DD'), at most kMostDays; none for a period that is not one.
QStringList periodDays(const QString &from, const QString &to)
{
    QStringList days;
    // A last day that cannot be read is an invalid date, which sorts before every valid one, so
    // the loop does not start. A first day that cannot be read stops it as well. Of a two-year
    // period the first 366 days are kept.
    const QDate last = QDate::fromString(to, Qt::ISODate);
    for (QDate d = QDate::fromString(from, Qt::ISODate); d.isValid() && d <= last && days.size() < kMostDays;
         d = d.addDays(1))
        days << d.toString(Qt::ISODate);
    return days;
}

const auto newList = reports::newList;

QString townField(int i)
{
    // The column name follows from the position in the village list, TOWN1 for index 0. The list's
    // fields, its values and the table's columns must therefore all use the same `towns` order.
    return QStringLiteral("TOWN%1").arg(i + 1);
}

// Per day of the period the people (or, `rooms`, the rooms used) of each village.
report::BuiltInResult dormDaysReport(db::Connection &c, const QStringList &v, bool rooms)
{
    // The dates are hyphenated here because they are bound to the stay query, compared as text in
    // present() and printed in the header.
    const QString from = dashed(value(v, 0)), to = dashed(value(v, 1));
    const QList<Village> towns = villages(c);
    const QList<Stay> stays = staysOfPeriod(c, from, to);
    // One list of names serves twice: as the numeric fields of the rows and, further down, as the
    // columns to be summed.
    QStringList numbers;
    for (int i = 0; i < towns.size(); ++i)
        numbers << townField(i);
    numbers << QStringLiteral("TOT");
    auto list = newList({ QStringLiteral("WORK_DATE") }, numbers);
    // Every day of the period gets a row, also one on which nobody stayed; it shows zeros.
    const QStringList days = periodDays(from, to);
    for (const QString &day : days) {
        list->append();
        list->fieldByName(QStringLiteral("WORK_DATE")).setAsString(day);
        qint64 total = 0;
        for (int i = 0; i < towns.size(); ++i) {
            // A fresh set per day and village, as a room used on two days counts on both.
            QSet<QString> roomsUsed;
            qint64 n = 0;
            for (const Stay &s : stays) {
                if (s.town != towns.at(i).code || !present(s, day))
                    continue;
                // People add one per stay, rooms one per distinct room: three people in the same
                // room on a day give 3 in the one report and 1 in the other.
                if (!rooms)
                    ++n;
                else if (!roomsUsed.contains(s.room)) {
                    roomsUsed.insert(s.room);
                    ++n;
                }
            }
            list->fieldByName(townField(i)).setAsInteger(n);
            total += n;
        }
        // The day's total is the sum of the village columns, so a stay whose village code is not
        // in `towns` appears in neither.
        list->fieldByName(QStringLiteral("TOT")).setAsInteger(total);
        list->post();
    }
    ReportRowsSpec spec;
    spec.summed = numbers;
    spec.totalLabelField = QStringLiteral("WORK_DATE");
    TableLayout layout;
    layout.title = rooms ? QStringLiteral("기간별 사용객실수 현황") : QStringLiteral("기간별 숙소 인원 현황");
    layout.programId = QStringLiteral("QIS070");
    // Six villages take 24 + 6 x 20 + 22 = 166 of width, and each further one adds 20.
    layout.landscape = towns.size() > 6;
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2").arg(from, to);
    layout.columns << text("WORK_DATE", "일자", 24);
    for (int i = 0; i < towns.size(); ++i)
        layout.columns << TableColumn { townField(i), towns.at(i).name, 20, true };
    layout.columns << amount("TOT", "계", 22);
    // The sums add the same person or room again for each day, which the footer explains: two
    // people over three days make 6. The number of days is that of the rows, so it respects the
    // limit of periodDays. Without days there is no sum to explain.
    if (!days.isEmpty())
        layout.footerLines << QStringLiteral("합계는 기간의 %1 연인원(일수 %2일)입니다.")
                                  .arg(rooms ? QStringLiteral("사용객실") : QStringLiteral("숙박"))
                                  .arg(days.size());
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// Per village the people who stayed in the period, their nights, the average a day, and the days
// the employees among them worked while they stayed.
report::BuiltInResult dormWorkReport(db::Connection &c, const QStringList &v)
{
    const QString from = dashed(value(v, 0)), to = dashed(value(v, 1));
    const QList<Village> towns = villages(c);
    const QList<Stay> stays = staysOfPeriod(c, from, to);
    const QStringList days = periodDays(from, to);
    // Joins every worked day of the period to the stay that covers it, so days worked outside a
    // stay are left out. Kinds '22' and '23' count half: one of them and two full days make 2.5.
    // The join by employee number also drops residents who have no attendance rows. The list of
    // worked kinds comes from the payroll rules by way of %1.
    db::Query worked(c,
        QStringLiteral("SELECT S.LODG_TOWN_CODE, COUNT(DISTINCT S.LODG_PERS), SUM(CASE WHEN W.WORK_KIND IN ('22', '23')"
                       " THEN 0.5 ELSE 1 END) FROM QI020MS S JOIN QB040MS W ON W.EMP_NO = S.LODG_PERS"
                       " AND W.WORK_DATE >= S.LODG_IN_DATE AND (S.LODG_OUT_DATE IS NULL OR W.WORK_DATE <="
                       " S.LODG_OUT_DATE) WHERE W.WORK_DATE >= :pFROM AND W.WORK_DATE <= :pTO AND W.WORK_KIND IN (%1)"
                       " GROUP BY S.LODG_TOWN_CODE")
            .arg(QLatin1String(payroll::kWorkedDayKinds)));
    worked.bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to).exec();
    // Keyed by village code: the number of distinct employees and the days they worked.
    QHash<QString, QPair<qint64, double>> workedDays;
    while (worked.next())
        workedDays.insert(worked.str(0), { worked.int64(1), worked.decimal(2).toDouble() });

    // The averages and the worked days are text fields, written with one decimal, and stay out of
    // the summed columns. The counts are numbers.
    auto list = newList({ QStringLiteral("TOWN_NAME"), QStringLiteral("AVG_CNT"), QStringLiteral("WORK_DAYS"),
                            QStringLiteral("AVG_WORK_DAYS") },
        { QStringLiteral("PERS_CNT"), QStringLiteral("NIGHT_CNT"), QStringLiteral("WORK_EMP_CNT") });
    const auto oneDecimal = [](double d) { return QString::number(d, 'f', 1); };
    for (const Village &town : towns) {
        QSet<QString> people;
        qint64 nights = 0;
        for (const Stay &s : stays) {
            if (s.town != town.code)
                continue;
            // Counts only the days inside the period: a stay from 2024-04-28 to 2024-05-02 adds 2
            // to a report on May.
            qint64 n = 0;
            for (const QString &day : days)
                n += present(s, day) ? 1 : 0;
            // The set keeps a person with two stays in the village from counting twice in
            // PERS_CNT, while the days of both stays go into NIGHT_CNT.
            if (n > 0)
                people.insert(s.person);
            nights += n;
        }
        // A village where nobody worked has no entry in the hash; value() then gives a pair of
        // zeros, and the row is still printed.
        const auto [employees, workDays] = workedDays.value(town.code);
        list->append();
        list->fieldByName(QStringLiteral("TOWN_NAME")).setAsString(town.name);
        list->fieldByName(QStringLiteral("PERS_CNT")).setAsInteger(people.size());
        list->fieldByName(QStringLiteral("NIGHT_CNT")).setAsInteger(nights);
        // 45 nights over 30 days give 1.5. A period without days would divide by zero and shows
        // 0.0 instead.
        list->fieldByName(QStringLiteral("AVG_CNT"))
            .setAsString(oneDecimal(days.isEmpty() ? 0 : double(nights) / days.size()));
        list->fieldByName(QStringLiteral("WORK_EMP_CNT")).setAsInteger(employees);
        list->fieldByName(QStringLiteral("WORK_DAYS")).setAsString(oneDecimal(workDays));
        // 92.5 days of five employees give 18.5 each; without employees the division is skipped.
        list->fieldByName(QStringLiteral("AVG_WORK_DAYS"))
            .setAsString(oneDecimal(employees == 0 ? 0 : workDays / employees));
        list->post();
    }
    ReportRowsSpec spec;
    // Averages cannot be added, so only the counts are summed. A person who stayed in two villages
    // counts once in each and so twice in the total.
    spec.summed = QStringList { "PERS_CNT", "NIGHT_CNT", "WORK_EMP_CNT" };
    spec.totalLabelField = QStringLiteral("TOWN_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("숙소 평균근무현황");
    layout.programId = QStringLiteral("QIS070");
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2 (%3일)").arg(from, to).arg(days.size());
    layout.columns
        = { text("TOWN_NAME", "숙소", 30), amount("PERS_CNT", "숙박인원", 20), amount("NIGHT_CNT", "숙박연인원", 22),
              text("AVG_CNT", "일평균인원", 22), amount("WORK_EMP_CNT", "근무사원", 20),
              text("WORK_DAYS", "근무일수", 22), text("AVG_WORK_DAYS", "인당근무일수", 24) };
    layout.footerLines << QStringLiteral("근무일수는 사원이 숙박한 날 중 근무한 날(반일 0.5일)입니다.");
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- EMP_LIFT_RESULT.mrd "[YYYYMMDD][YYYYMMDD]": the issued facility tickets of the period by
// person, each facility counted.

struct Facility
{
    // `field` is the SQL alias and the table column, `title` the column heading and the word on
    // the ticket. `condition` is an SQL number over the alias F: 0 or 1, and up to 2 for lifts and
    // rentals, which add two flags.
    const char *field, *title, *condition;
};
// Used by liftReport, which sums the conditions, and by facilityTicket, which asks whether they
// exceed 0. A new entry adds a column to the one and a word to the other, and its condition has to
// be a number that works for both.
const Facility kFacilities[] = {
    { "LIFT_CNT", "리프트",
        "(CASE WHEN F.FACI_JOO_LIFT IN ('1', 'Y') THEN 1 ELSE 0 END + CASE WHEN F.FACI_HOO_LIFT IN"
        " ('1', 'Y') THEN 1 ELSE 0 END)" },
    { "RENT_CNT", "렌탈",
        "(CASE WHEN F.FACI_RENT_SKI IN ('1', 'Y') THEN 1 ELSE 0 END + CASE WHEN F.FACI_RENT_BOARD"
        " IN ('1', 'Y') THEN 1 ELSE 0 END)" },
    { "SCHOOL_CNT", "스키스쿨", "CASE WHEN F.FACI_SCHOOL IN ('1', 'Y') THEN 1 ELSE 0 END" },
    { "SN_SLED_CNT", "눈썰매", "CASE WHEN F.FACI_SN_SLED IN ('1', 'Y') THEN 1 ELSE 0 END" },
    { "GONDORA_CNT", "곤도라", "CASE WHEN F.FACI_GONDORA IN ('1', 'Y') THEN 1 ELSE 0 END" },
    { "WA_SLED_CNT", "물썰매", "CASE WHEN F.FACI_WA_SLED IN ('1', 'Y') THEN 1 ELSE 0 END" },
    { "HORSE_CNT", "회전목마", "CASE WHEN F.FACI_HORSE IN ('1', 'Y') THEN 1 ELSE 0 END" },
    { "SAUNA_CNT", "노천탕", "CASE WHEN F.FACI_SAUNA IN ('1', 'Y') THEN 1 ELSE 0 END" },
};

// The name of the person of F.EMP_NO: an employee's or a contractor staff member's.
const char *const kTicketPerson = "COALESCE((SELECT E.EMP_K_NAME FROM QA010MS E WHERE E.EMP_NO = F.EMP_NO),"
                                  " (SELECT M.MPCM_K_NAME FROM QI120MS M WHERE M.MPCM_NO = F.EMP_NO))";

report::BuiltInResult liftReport(db::Connection &c, const QStringList &v)
{
    // The period is compared with FACI_APPL_DATE as text, so both ends are brought to the
    // hyphenated form.
    const QString from = dashed(value(v, 0)), to = dashed(value(v, 1));
    ReportStatement s;
    s.sql = QStringLiteral("SELECT F.EMP_NO, %1 EMP_K_NAME, F.FACI_APPL_DATE, F.FACI_FAM_NAME, F.FACI_PUBL_NO")
                .arg(QLatin1String(kTicketPerson));
    ReportRowsSpec spec;
    TableLayout layout;
    layout.columns
        = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18), text("FACI_APPL_DATE", "사용일자", 20),
              text("FACI_FAM_NAME", "가족성명", 18), text("FACI_PUBL_NO", "발급번호", 24) };
    // The statement, the sums and the table grow in the same pass, which keeps the three in step.
    // The SELECT list must be complete before the FROM part is appended below.
    for (const Facility &f : kFacilities) {
        s.sql += QStringLiteral(", %1 %2").arg(QLatin1String(f.condition), QLatin1String(f.field));
        spec.summed << QLatin1String(f.field);
        layout.columns << TableColumn { QLatin1String(f.field), QString::fromUtf8(f.title), 15, true };
    }
    // Rows without an issue number are applications that were not issued and do not count.
    // Ordering by employee first keeps the rows of a person together for the subtotal.
    s.sql += QStringLiteral(" FROM QI320MS F WHERE F.FACI_PUBL_NO IS NOT NULL AND F.FACI_APPL_DATE >= :pFROM"
                            " AND F.FACI_APPL_DATE <= :pTO ORDER BY F.EMP_NO, F.FACI_APPL_DATE, F.FACI_APPL_SEQ_NO");
    s.params = { { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to } };
    auto list = reports::readRows(c, s);
    spec.totalLabelField = QStringLiteral("EMP_NO");
    // The subtotals break on the employee number, the leading key of the ORDER BY above.
    spec.groups << reports::ReportGroup { QStringLiteral("EMP_NO"), QStringLiteral("FACI_APPL_DATE"),
        QStringLiteral("소계"), QStringLiteral("FACI_FAM_NAME"), QStringLiteral("EMP_K_NAME") };
    layout.title = QStringLiteral("직원가족 시설물 사용현황");
    layout.programId = QStringLiteral("QIS220");
    // The five leading columns take 98 of width and the eight facilities 15 each, 218 together.
    layout.landscape = true;
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2").arg(from, to);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- faci_print.mrd "[issue number]": the issued facility ticket, one coupon per family member.

report::BuiltInResult facilityTicket(db::Connection &c, const QStringList &v)
{
    // The issue number is the only parameter, so whose ticket it is has to be looked up before
    // anything of it is shown.
    const QString issue = value(v, 0);
    // DISTINCT, as an issue has one row per family member and usage day while the check needs each
    // owner once.
    const ReportStatement owners { QStringLiteral("SELECT DISTINCT EMP_NO FROM QI320MS WHERE FACI_PUBL_NO = :pNO"),
        { { QStringLiteral("pNO"), issue } } };
    const QString refusal
        = ownersRefusal(c, owners, QStringLiteral("발급번호 %1의 이용권이 없습니다.").arg(issue), kOwnTicketMessage);
    if (!refusal.isEmpty())
        return refused(refusal);
    // Builds one SQL expression that joins the titles of the ticket's facilities. Each title
    // brings a space behind it and TRIM takes off the last one, so lift and sauna become '리프트
    // 노천탕'. A facility whose condition is 0 adds nothing.
    QString facilities = QStringLiteral("TRIM(''");
    for (const Facility &f : kFacilities)
        facilities += QStringLiteral(" || CASE WHEN %1 > 0 THEN '%2 ' ELSE '' END")
                          .arg(QLatin1String(f.condition), QString::fromUtf8(f.title));
    facilities += u')';
    // The alias F is fixed: both inserted expressions, the person's name and the facility list,
    // refer to it.
    ReportStatement s { QStringLiteral("SELECT F.FACI_PUBL_NO, F.EMP_NO, %1 EMP_K_NAME, F.FACI_FAM_NAME,"
                                       " F.FACI_APPL_DATE, F.FACI_LIFT_NUM, %2 FACI_LIST FROM QI320MS F"
                                       " WHERE F.FACI_PUBL_NO = :pNO ORDER BY F.FACI_APPL_DATE, F.FACI_APPL_SEQ_NO,"
                                       " F.EMP_NO")
                            .arg(QLatin1String(kTicketPerson), facilities),
        { { QStringLiteral("pNO"), issue } } };
    // The barcode field is the issue number the query selects by, so all the coupons of one issue
    // carry the same barcode.
    return couponSheet({ QStringLiteral("시설이용권"), QStringLiteral("QII320"),
                           { { "발급번호", "FACI_PUBL_NO" }, { "사원번호", "EMP_NO" }, { "성명", "EMP_K_NAME" },
                               { "가족성명", "FACI_FAM_NAME" }, { "사용일자", "FACI_APPL_DATE" },
                               { "시즌권번호", "FACI_LIFT_NUM" }, { "이용시설", "FACI_LIST" } },
                           QStringLiteral("FACI_PUBL_NO") },
        reports::readRows(c, s));
}

// ---- gon_barcode_print.mrd "[person][YYYYMMDD]": the person's gondola tickets of the day, the
// ticket sheet of the gondola screen.

report::BuiltInResult gondolaTicketsReport(db::Connection &c, const QStringList &v)
{
    // The person is a parameter here, so the ownership check has already run in the registry. The
    // day is looked up without hyphens and shown with them in the refusal.
    const QString empNo = value(v, 0), day = plain(value(v, 1));
    const QList<GondolaTicket> tickets = gondolaTickets(c, empNo, day);
    if (tickets.isEmpty())
        return refused(QStringLiteral("%1 %2 관광곤도라 이용권이 없습니다.").arg(empNo, shownDay(day)));
    // `sheet` is local and ends with this function: its report is moved into the result, and the
    // result must not keep a reference to its records.
    GondolaSheet sheet(facilityPersonName(c, empNo), tickets);
    return reports::snapshotResult(std::move(sheet.report), *sheet.records());
}

// ---- 객실이용쿠폰.mrd and 시설이용쿠폰.mrd "[coupon number]": the coupon's lines, its total in
// points and its number as a barcode.

report::BuiltInResult pointCoupon(db::Connection &c, const QStringList &v, bool rooms)
{
    // The steps run from the cheapest refusal to the full print: owner, lines, total, then
    // heading. `rooms` changes nothing but the title; the coupon number alone decides which lines
    // are read.
    const QString coupon = value(v, 0);
    const ReportStatement owners { QStringLiteral("SELECT DISTINCT EMP_NO FROM QI152MS WHERE COUPON_NO = :pNO"),
        { { QStringLiteral("pNO"), coupon } } };
    const QString refusal = ownersRefusal(c, owners, QStringLiteral("쿠폰번호 %1의 쿠폰이 없습니다.").arg(coupon),
        QStringLiteral("본인의 쿠폰만 볼 수 있습니다."));
    if (!refusal.isEmpty())
        return refused(refusal);
    // The outer join keeps a line whose outlet is not in JA010MS and shows the outlet code as its
    // name. The menu name falls back in the same way: the menu table, then the fixed word for
    // 'D1001', then the bare code. MAX makes the subquery yield one value even if a menu code
    // occurs more than once.
    ReportStatement s { QStringLiteral(
                            "SELECT L.SEQ_NO, L.USE_DATE, COALESCE(U.UPJANG_NAME, L.UPJANG_CODE) UPJANG_NAME,"
                            " COALESCE((SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = L.UPJANG_CODE"
                            " AND M.MENU_CODE = L.MENU_CODE), CASE WHEN L.MENU_CODE = 'D1001' THEN '객실료' END,"
                            " L.MENU_CODE) MENU_NAME, L.MENU_ITEM3, L.NIGHTS, L.USE_QTY, L.DANGA_AMT, L.USE_AMT"
                            " FROM QI152MS L LEFT JOIN JA010MS U ON U.UPJANG_CODE = L.UPJANG_CODE"
                            " WHERE L.COUPON_NO = :pNO ORDER BY L.SEQ_NO"),
        { { QStringLiteral("pNO"), coupon } } };
    auto list = reports::readRows(c, s);
    // Lines of 30000 and -30000 add up to 0 and lead to the refusal below; 30000 and 12000 print a
    // coupon of 42000.
    qint64 points = 0;
    for (list->first(); !list->eof(); list->next())
        points += list->fieldByName(QStringLiteral("USE_AMT")).asInteger();
    // A cancelled coupon (its lines add up to nothing) is not printed again.
    if (points == 0)
        return refused(QStringLiteral("쿠폰번호 %1은(는) 발급이 취소된 쿠폰입니다.").arg(coupon));
    // One heading row per employee, with the latest issue date of the lines. The outer join leaves
    // the name empty if the person is not in the employee master.
    db::Query head(c,
        QStringLiteral("SELECT L.EMP_NO, E.EMP_K_NAME, MAX(L.ISSUE_DATE) FROM QI152MS L LEFT JOIN QA010MS E ON"
                       " E.EMP_NO = L.EMP_NO WHERE L.COUPON_NO = :pNO GROUP BY L.EMP_NO, E.EMP_K_NAME"));
    head.bind(QStringLiteral("pNO"), coupon).exec();
    // The total above is not 0, so the coupon has lines and this query finds a row. The heading
    // uses the first one only.
    head.next();
    ReportRowsSpec spec;
    // Quantity and points can be added up; nights and unit price are shown per line without a sum.
    spec.summed = QStringList { "USE_QTY", "USE_AMT" };
    spec.totalLabelField = QStringLiteral("USE_DATE");
    TableLayout layout;
    layout.title = rooms ? QStringLiteral("객실이용쿠폰") : QStringLiteral("시설이용쿠폰");
    layout.programId = QStringLiteral("QII152");
    layout.headerLines << QStringLiteral("쿠폰번호: %1   사원번호: %2   성명: %3   발급일자: %4")
                              .arg(coupon, head.str(0), head.str(1), shownDay(head.str(2)));
    layout.columns = { text("USE_DATE", "사용일자", 22), text("UPJANG_NAME", "영업장", 36),
        text("MENU_NAME", "메뉴", 40), text("MENU_ITEM3", "객실형", 14), amount("NIGHTS", "박수", 12),
        amount("USE_QTY", "수량", 12), amount("DANGA_AMT", "단가", 22), amount("USE_AMT", "포인트", 24) };
    layout.footerLines << QStringLiteral("사용 포인트: %1").arg(reports::amountText(points));
    // The number stands as a barcode at the foot, with the digits as its caption.
    layout.footerPicture = print::code128Image(coupon, 3, 120);
    layout.footerPictureCaption = coupon;
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- holi_point2.mrd "[from YYYYMM][to YYYYMM][from YYYYMM01][last day YYYY-MM-DD]": each
// employee's points of the months, converted and used by kind of outlet, and what remains.

struct UseKind
{
    // `condition` tests a row of QI152MS under the alias L, and `field` names the amount it
    // selects in every level of the point query.
    const char *field, *title, *condition;
};
// The conditions exclude one another: '5038' belongs to the first entry and is taken out of the
// last, which would otherwise match it by its prefix '50' and count it twice. USE_TOT adds exactly
// these columns, so an outlet counts only if one of the entries matches it.
const UseKind kUseKinds[] = {
    { "USE_AMT_G", "골프연습장", "L.UPJANG_CODE = '5038'" },
    { "USE_AMT_H", "벨로나", "L.UPJANG_CODE = '5073'" },
    { "USE_AMT_V", "솔담골", "L.UPJANG_CODE = '5101'" },
    { "USE_AMT_R", "객실", "SUBSTR(L.UPJANG_CODE, 1, 2) = '10'" },
    { "USE_AMT_F", "식음", "SUBSTR(L.UPJANG_CODE, 1, 2) = '30'" },
    { "USE_AMT_P", "시설",
        "SUBSTR(L.UPJANG_CODE, 1, 2) IN ('50', '40') AND L.UPJANG_CODE NOT IN ('5038', '5073', '5101')" },
};

report::BuiltInResult pointReport(db::Connection &c, const QStringList &v)
{
    // Without a third parameter the period starts on the first of the first month: '202403'
    // becomes '20240301'.
    const QString from = value(v, 2).isEmpty() ? value(v, 0) + QStringLiteral("01") : plain(value(v, 2));
    // The last day arrives as '2024-03-31' and is compared as '20240331', the form used for the
    // dates of QI150MS and QI152MS.
    const QString to = plain(value(v, 3));
    // Two SELECTs are built side by side for a UNION ALL, which matches columns by position. Point
    // rows carry 0 in each use column, use rows carry 0 in both point columns. Conversion code 'R'
    // goes to R_POINT, every other code to TOT_POINT.
    QString points
        = QStringLiteral("SELECT P.EMP_NO, CASE WHEN P.CONVERSION_CODE <> 'R' THEN P.POINT_AMT ELSE 0 END"
                         " TOT_POINT, CASE WHEN P.CONVERSION_CODE = 'R' THEN P.POINT_AMT ELSE 0 END R_POINT");
    QString uses = QStringLiteral("SELECT L.EMP_NO, 0, 0");
    QString sums = QStringLiteral("SUM(T.TOT_POINT) TOT_POINT, SUM(T.R_POINT) R_POINT");
    QString total = QStringLiteral("0");
    // Each kind adds one column to both SELECTs, one outer sum and one term of the total; leaving
    // one of them out would shift or break the union.
    for (const UseKind &k : kUseKinds) {
        points += QStringLiteral(", 0 %1").arg(QLatin1String(k.field));
        uses += QStringLiteral(", CASE WHEN %1 THEN L.USE_AMT ELSE 0 END").arg(QLatin1String(k.condition));
        sums += QStringLiteral(", SUM(T.%1) %1").arg(QLatin1String(k.field));
        total += QStringLiteral(" + SUM(T.%1)").arg(QLatin1String(k.field));
    }
    ReportStatement s;
    // The inner SELECT has a row per conversion or use, G sums them per employee, and the outer
    // one adds department and name. The remainder is both kinds of points less the uses: 500 + 100
    // - 250 = 350. G calls its key GRP_EMP_NO so that G.* does not bring a second EMP_NO. An
    // employee missing from QA010MS drops out in the join. ORDER BY 1 sorts by department name,
    // which the subtotals need.
    s.sql = QStringLiteral("SELECT ")
        + AnnAsOfSQL(SqlExpr("E.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_NAME"))
        + QStringLiteral(" DEPT_NAME, E.EMP_NO, E.EMP_K_NAME, G.* FROM (SELECT T.EMP_NO GRP_EMP_NO, ") + sums
        + QStringLiteral(", ") + total + QStringLiteral(" USE_TOT, SUM(T.TOT_POINT) + SUM(T.R_POINT) - (") + total
        + QStringLiteral(") TOT_REM_POINT FROM (") + points
        + QStringLiteral(" FROM QI150MS P WHERE P.ISSU_DATE >= :pFROM AND P.ISSU_DATE <= :pTO UNION ALL ") + uses
        + QStringLiteral(" FROM QI152MS L WHERE L.USE_DATE >= :pFROM AND L.USE_DATE <= :pTO) T GROUP BY T.EMP_NO) G"
                         " JOIN QA010MS E ON E.EMP_NO = G.GRP_EMP_NO ORDER BY 1, E.EMP_NO");
    // Two spellings of the same last day: the point tables compare it without hyphens, the
    // department lookup takes it with them.
    s.params = { { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to },
        { QStringLiteral("pAS_OF"), dashed(to) } };
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed = QStringList { "TOT_POINT", "R_POINT" };
    TableLayout layout;
    layout.columns = { text("DEPT_NAME", "부서", 34), text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 16),
        amount("TOT_POINT", "총전환포인트", 22), amount("R_POINT", "전환휴무", 18) };
    // Keeps the use columns in the order of kUseKinds, between the points and the totals.
    for (const UseKind &k : kUseKinds) {
        spec.summed << QLatin1String(k.field);
        layout.columns << TableColumn { QLatin1String(k.field), QString::fromUtf8(k.title), 18, true };
    }
    spec.summed << QStringLiteral("USE_TOT") << QStringLiteral("TOT_REM_POINT");
    layout.columns << amount("USE_TOT", "사용계", 20) << amount("TOT_REM_POINT", "잔여포인트", 22);
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    // Subtotals break on the department name, the first sort key of the statement.
    spec.groups << reports::ReportGroup { QStringLiteral("DEPT_NAME"), QStringLiteral("EMP_NO"), QStringLiteral("소계"),
        QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
    layout.title = QStringLiteral("기간별 포인트현황");
    layout.programId = QStringLiteral("QIS156");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2").arg(dashed(from), dashed(to));
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- 생일케익쿠폰.mrd "[first YYYYMMDD] [last YYYYMMDD] [employee]": one coupon per employee of
// the latest issue whose birthday lies in the period; 생일케익쿠폰발급리스트.mrd "[YYYYMM]": the
// issues of the birthdays of a month.

const char *const kCakeColumns
    = "SELECT CAST(Q.INSA_SEQ AS VARCHAR(10)) INSA_SEQ, Q.EMP_NO, Q.EMP_NAME, Q.EMP_POS_NAME, (SELECT D.AFF_DEPT_NAME "
      "FROM QA010MS E JOIN QA160MS D"
      " ON D.AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE WHERE E.EMP_NO = Q.EMP_NO) DEPT_NAME, Q.BIRTH_TYPE, Q.R_BIRTH_DATE,"
      " SUBSTR(Q.BIRTH_DATE, 1, 4) || '-' || SUBSTR(Q.BIRTH_DATE, 5, 2) || '-' || SUBSTR(Q.BIRTH_DATE, 7, 2)"
      " BIRTH_DAY, CAST(Q.INSA_SEQ AS VARCHAR(10)) || '-' || Q.EMP_NO COUPON_NO FROM QI160MS Q";

// Prints at most one issue per employee, while cakeList shows all the issues of a month. Both
// start from kCakeColumns, whose alias Q their conditions rely on.
report::BuiltInResult cakeCoupons(db::Connection &c, const QStringList &v)
{
    const QString from = plain(value(v, 0)), to = plain(value(v, 1)), empNo = value(v, 2);
    // The subquery keeps the highest INSA_SEQ among the applied rows of the employee in the
    // period: of issues 3 and 5 only 5 is printed. It repeats the period and APPLY_YN, as
    // otherwise a later issue outside them would hide the valid one. The test for null turns the
    // employee filter off, and the CAST there gives the bare parameter a type.
    ReportStatement s { QLatin1String(kCakeColumns)
            + QStringLiteral(" WHERE Q.APPLY_YN = 'Y' AND Q.BIRTH_DATE >= :pFROM AND Q.BIRTH_DATE <= :pTO"
                             " AND (CAST(:pEMP_NO AS VARCHAR(8)) IS NULL OR Q.EMP_NO = :pEMP_NO)"
                             " AND Q.INSA_SEQ = (SELECT MAX(X.INSA_SEQ) FROM QI160MS X WHERE X.EMP_NO = Q.EMP_NO"
                             " AND X.APPLY_YN = 'Y' AND X.BIRTH_DATE >= :pFROM AND X.BIRTH_DATE <= :pTO)"
                             " ORDER BY Q.BIRTH_DATE, Q.EMP_NO"),
        { { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to }, { QStringLiteral("pEMP_NO"), empNo } } };
    auto rows = reports::readRows(c, s);
    // Must be asked before the rows are moved into the sheet, after which the pointer is empty.
    if (rows->isEmpty())
        return refused(QStringLiteral("%1 ~ %2 발급된 생일케익쿠폰이 없습니다.").arg(shownDay(from), shownDay(to)));
    // COUPON_NO joins the issue and the employee number, so '5-1001' in the barcode names both the
    // issue and the person.
    return couponSheet({ QStringLiteral("생일케익쿠폰"), QStringLiteral("QII160"),
                           { { "사원번호", "EMP_NO" }, { "성명", "EMP_NAME" }, { "부서", "DEPT_NAME" },
                               { "직위", "EMP_POS_NAME" }, { "생일", "BIRTH_DAY" }, { "쿠폰번호", "COUPON_NO" } },
                           QStringLiteral("COUPON_NO") },
        std::move(rows));
}

report::BuiltInResult cakeList(db::Connection &c, const QStringList &v)
{
    // Six digits remain whichever way the month is written: '202403', '2024-03' and '2024-03-15'
    // all give '202403', which is compared with the first six characters of the birthday.
    const QString month = value(v, 0).remove(u'-').left(6);
    // No limit to the latest issue here: an employee with two applied issues in the month has two
    // rows.
    ReportStatement s { QLatin1String(kCakeColumns)
            + QStringLiteral(" WHERE SUBSTR(Q.BIRTH_DATE, 1, 6) = :pYM AND Q.APPLY_YN = 'Y'"
                             " ORDER BY Q.INSA_SEQ, Q.BIRTH_DATE, Q.EMP_NO"),
        { { QStringLiteral("pYM"), month } } };
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    // Nothing is summed in this list; the total row has a label and a count field only.
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("생일케익쿠폰 발급리스트");
    layout.programId = QStringLiteral("QII160");
    // The month is split again for the heading, '202403' into '2024' and '03'.
    layout.headerLines << QStringLiteral("생일년월: %1-%2").arg(month.left(4), month.mid(4));
    layout.columns = { text("INSA_SEQ", "차수", 12), text("EMP_NO", "사원번호", 20), text("EMP_NAME", "성명", 20),
        text("DEPT_NAME", "부서", 36), text("EMP_POS_NAME", "직위", 20), text("BIRTH_TYPE", "음/양", 12),
        text("R_BIRTH_DATE", "생년월일", 20), text("BIRTH_DAY", "생일", 22), text("", "수령확인", 24) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- The salon: hair_rpt1.mrd "[person]", hair_rpt2.mrd "[day]", hair_rpt3.mrd "[from][to]": the
// visits of the salon screen's list.

enum class SalonBy { Person, Day, Period };

report::BuiltInResult salonReport(db::Connection &c, const QStringList &v, SalonBy by)
{
    // The salon screen's own list is the inner query X, so screen and reports show the same
    // visits. Each case below only appends a filter or an order to it.
    ReportStatement s { QStringLiteral("SELECT X.* FROM (") + TfrmQII170::VisitListSql() + QStringLiteral(") X"), {} };
    // Bounds wide enough for all the visits, as the report by person has no period of its own; the
    // other two cases replace them.
    QString from = QStringLiteral("1900-01-01"), to = QStringLiteral("2100-01-01");
    TableLayout layout;
    switch (by) {
    case SalonBy::Person:
        // The person is filtered outside the list, and the parameter is added for this case alone
        // because the other statements do not name it.
        s.sql += QStringLiteral(" WHERE X.EMP_NO = :pEMP_NO ORDER BY X.USE_DATE, X.SEQ_NO");
        s.params << qMakePair(QStringLiteral("pEMP_NO"), QVariant(value(v, 0)));
        layout.title = QStringLiteral("미용실 개인별 이용현황");
        layout.headerLines << QStringLiteral("사원번호: %1").arg(value(v, 0));
        break;
    case SalonBy::Day:
        // A day is a period whose two ends are the same.
        from = to = dashed(value(v, 0));
        s.sql += QStringLiteral(" ORDER BY X.USE_TIME, X.EMP_NO, X.SEQ_NO");
        layout.title = QStringLiteral("미용실 일자별 이용현황");
        layout.headerLines << QStringLiteral("조회일자: %1").arg(from);
        break;
    case SalonBy::Period:
        from = dashed(value(v, 0));
        to = dashed(value(v, 1));
        // Employee first, as the subtotals of this variant need the visits of a person side by
        // side.
        s.sql += QStringLiteral(" ORDER BY X.EMP_NO, X.USE_DATE, X.SEQ_NO");
        layout.title = QStringLiteral("미용실 월별 이용현황");
        layout.headerLines << QStringLiteral("조회기간: %1 ~ %2").arg(from, to);
        break;
    }
    // The text added above does not name these two; they belong to the inner list, so they are
    // bound in all three cases.
    s.params << qMakePair(QStringLiteral("pFROM"), QVariant(from)) << qMakePair(QStringLiteral("pTO"), QVariant(to));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed = QStringList { "HAIR_AMT" };
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    // Only the period report has subtotals: the one by person has a single employee, and the one
    // by day is sorted by time, where an employee's rows may lie apart.
    if (by == SalonBy::Period)
        spec.groups << reports::ReportGroup { QStringLiteral("EMP_NO"), QStringLiteral("USE_DATE"),
            QStringLiteral("소계"), QStringLiteral("USE_TIME"), QStringLiteral("EMP_K_NAME") };
    layout.programId = QStringLiteral("QIS190");
    layout.columns = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18),
        text("EMP_AFF_DEPT_NAME", "부서", 34), text("USE_DATE", "이용일자", 20), text("USE_TIME", "시간", 12),
        text("HAIR_KIND", "이용내역", 34), amount("HAIR_AMT", "금액", 20), text("HAIR_PAY_YN", "공제", 10) };
    // Position 4 is the USE_TIME column, the field the subtotal group above names. Inserting a
    // column before it would retitle the wrong one.
    if (by == SalonBy::Period)
        layout.columns[4].title = QStringLiteral("횟수");
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- Simple meals: MEAL_RESULT.mrd (by person) and MEAL_RESULT_GUBUN.mrd (by department)
// "[from][to][department name]": the meals of the work plans of the period.

report::BuiltInResult mealReport(db::Connection &c, const QStringList &v, bool byDepartment)
{
    // Both variants rest on the same rows per person, so their totals agree for the same period
    // and department.
    const QString from = dashed(value(v, 0)), to = dashed(value(v, 1)), dept = value(v, 2);
    // One row per employee with the plan days that have a meal and the meals on them: days with 1,
    // 2 and 0 meals give DAY_CNT 2 and MEAL_CNT 3. The department is that of the period's last
    // day, so an employee who moved counts wholly in the later one.
    const QString person = QStringLiteral("SELECT P.EMP_NO, E.EMP_K_NAME, ")
        + AnnAsOfSQL(SqlExpr("P.EMP_NO"), SqlExpr(":pTO"), QStringLiteral("ANN_AFF_DEPT_NAME"))
        + QStringLiteral(" DEPT_NAME, COUNT(*) DAY_CNT, SUM(TO_NUM(P.MEAL)) MEAL_CNT FROM QB020MS P JOIN QA010MS E"
                         " ON E.EMP_NO = P.EMP_NO WHERE P.PLAN_DATE >= :pFROM AND P.PLAN_DATE <= :pTO"
                         " AND TO_NUM(P.MEAL) > 0 GROUP BY P.EMP_NO, E.EMP_K_NAME");
    // Applied outside the person query, because DEPT_NAME is computed there and can be tested only
    // one level up. A null department lets every row through; otherwise the name must match
    // exactly.
    const QString where = QStringLiteral(" WHERE (CAST(:pDEPT AS VARCHAR(100)) IS NULL OR M.DEPT_NAME = :pDEPT)");
    ReportStatement s;
    // By department, the person rows are counted and their figures added; by person they are
    // listed, sorted by department for the subtotals.
    if (byDepartment)
        s.sql = QStringLiteral("SELECT M.DEPT_NAME, COUNT(*) EMP_CNT, SUM(M.DAY_CNT) DAY_CNT, SUM(M.MEAL_CNT) MEAL_CNT"
                               " FROM (")
            + person + QStringLiteral(") M") + where + QStringLiteral(" GROUP BY M.DEPT_NAME ORDER BY M.DEPT_NAME");
    else
        s.sql = QStringLiteral("SELECT M.* FROM (") + person + QStringLiteral(") M") + where
            + QStringLiteral(" ORDER BY M.DEPT_NAME, M.EMP_NO");
    s.params = { { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to }, { QStringLiteral("pDEPT"), dept } };
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed = QStringList { "DAY_CNT", "MEAL_CNT" };
    spec.totalLabelField = QStringLiteral("DEPT_NAME");
    TableLayout layout;
    if (byDepartment) {
        // EMP_CNT exists only in the department statement, so it joins the sums here and not in
        // the common list.
        spec.summed.prepend(QStringLiteral("EMP_CNT"));
        layout.columns = { text("DEPT_NAME", "부서", 50), amount("EMP_CNT", "신청인원", 24),
            amount("DAY_CNT", "신청일수", 24), amount("MEAL_CNT", "간편식수량", 26) };
    } else {
        spec.totalCountField = QStringLiteral("EMP_K_NAME");
        spec.groups << reports::ReportGroup { QStringLiteral("DEPT_NAME"), QStringLiteral("EMP_NO"),
            QStringLiteral("소계"), QStringLiteral("EMP_K_NAME"), QStringLiteral("DEPT_NAME") };
        layout.columns = { text("DEPT_NAME", "부서", 44), text("EMP_NO", "사원번호", 20),
            text("EMP_K_NAME", "성명", 20), amount("DAY_CNT", "신청일수", 22), amount("MEAL_CNT", "간편식수량", 24) };
    }
    layout.title = byDepartment ? QStringLiteral("부서별 간편식 신청 현황") : QStringLiteral("개인별 간편식 신청 현황");
    layout.programId = QStringLiteral("QIS210");
    // An empty department is shown as '전체', the whole company.
    layout.headerLines
        << QStringLiteral("조회기간: %1 ~ %2   부서: %3").arg(from, to, dept.isEmpty() ? QStringLiteral("전체") : dept);
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- Working days: work_count_acc.mrd (by accounting department), work_count_acc_new.mrd (the
// report copy, by HR department) and work_count_acc_new_QA010.mrd (by the accounting department
// of the employee master) "[from] [to]": the employees in service in the period, the days they
// worked and the average.

enum class WorkGrouping { AccountingDept, HrDept, MasterAccountingDept };

// The three reports count the same employees and days; the grouping sets only the two SQL
// expressions for code and name, and the title.
report::BuiltInResult workDaysReport(db::Connection &c, const QStringList &v, WorkGrouping grouping)
{
    const QString from = dashed(value(v, 0)), to = dashed(value(v, 1));
    QString code, name, title;
    // The expressions are placed inside the SELECT over QA010MS A below, so they have to use the
    // alias A.
    switch (grouping) {
    case WorkGrouping::AccountingDept:
        // The department as of the last day of the period, so an employee who moved during it
        // counts in one department only.
        code = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr(":pTO"), QStringLiteral("ANN_ACC_DEPT_CODE"));
        name = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr(":pTO"), QStringLiteral("ANN_ACC_DEPT_NAME"));
        title = QStringLiteral("회계부서별 평균 근무일수");
        break;
    case WorkGrouping::HrDept:
        code = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr(":pTO"), QStringLiteral("ANN_AFF_DEPT_CODE"));
        name = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr(":pTO"), QStringLiteral("ANN_AFF_DEPT_NAME"));
        title = QStringLiteral("부서별 평균 근무일수 (보고용)");
        break;
    case WorkGrouping::MasterAccountingDept:
        // Takes the department stored with the employee and not the one valid at the end of the
        // period, so a past period is grouped by what the master holds when the report runs.
        code = QStringLiteral("A.EMP_ACC_DEPT_CODE");
        name = QStringLiteral("(SELECT D.AFF_DEPT_NAME FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.EMP_ACC_DEPT_CODE)");
        title = QStringLiteral("회계부서별 평균 근무일수 (인사기본)");
        break;
    }
    ReportStatement s;
    // In service means entered by the last day and not retired before the first; a missing
    // retirement date counts as '2100-01-01'. COUNT(*) includes employees without a worked day,
    // which lowers the average. The factor 1.0 prevents a division of whole numbers: 59 days of 3
    // employees give 19.7 and not 19. MAX picks one name per code, as the rows are grouped by code
    // alone.
    s.sql = QStringLiteral("SELECT G.GRP_CODE, MAX(G.GRP_NAME) GRP_NAME, COUNT(*) EMP_CNT, SUM(G.WORK_DAYS) WORK_DAYS,"
                           " ROUND(SUM(G.WORK_DAYS) * 1.0 / COUNT(*), 1) AVG_DAYS FROM (SELECT A.EMP_NO, ")
        + code + QStringLiteral(" GRP_CODE, ") + name + QStringLiteral(" GRP_NAME, ")
        + payroll::attendanceDaysColumnSQL(
            payroll::kWorkedDayKinds, QStringLiteral(":pFROM"), QStringLiteral(":pTO"), "WORK_DAYS")
        + QStringLiteral(" FROM QA010MS A WHERE A.EMP_ENT_DATE <= :pTO AND COALESCE(A.EMP_RET_DATE, '2100-01-01') >="
                         " :pFROM) G GROUP BY G.GRP_CODE ORDER BY G.GRP_CODE");
    s.params = { { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to } };
    auto list = reports::readRows(c, s);
    // The overall average is taken from the totals, not from the averages of the departments: 10
    // days of one employee and 60 of three give 70 / 4 = 17.5, where the mean of 10 and 20 would
    // be 15.
    double employees = 0, days = 0;
    for (list->first(); !list->eof(); list->next()) {
        employees += list->fieldByName(QStringLiteral("EMP_CNT")).asInteger();
        days += list->fieldByName(QStringLiteral("WORK_DAYS")).asDecimal().toDouble();
    }
    ReportRowsSpec spec;
    // AVG_DAYS stays out of the sums; the footer gives the overall average instead.
    spec.summed = QStringList { "EMP_CNT", "WORK_DAYS" };
    spec.totalLabelField = QStringLiteral("GRP_NAME");
    TableLayout layout;
    layout.title = title;
    layout.programId = QStringLiteral("QIS150");
    layout.headerLines << QStringLiteral("조회기간: %1 ~ %2").arg(from, to);
    layout.columns = { text("GRP_CODE", "코드", 16), text("GRP_NAME", "부서", 50), amount("EMP_CNT", "인원", 20),
        reports::figureColumn("WORK_DAYS", "근무일수", 24), reports::figureColumn("AVG_DAYS", "평균근무일수", 26) };
    // Every average with its one decimal ("20.0" beside "19.9"), as the overall one.
    layout.columns.last().format = QStringLiteral("#,##0.0");
    // With no employees the average is written as 0.0 and the division is skipped.
    layout.footerLines << QStringLiteral("전체 평균 근무일수: %1일 (반일 근무는 0.5일)")
                              .arg(QString::number(employees > 0 ? days / employees : 0, 'f', 1));
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace facility_reports

// Returns the one registry of these reports. It is filled on the first call and kept until the
// program ends, so callers may hold the reference.
const report::BuiltInRegistry &facilityReports()
{
    using namespace facility_reports;
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // The parameters play no part in this check; it depends on the user alone.
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // Tickets and coupons: their owner is read with the ticket, so the check is the build's.
        auto owned = [](const QStringList &) { return QString(); };
        r.add({ QStringLiteral("LODG_TOWN_CNT.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return dormDaysReport(c, v, false); } });
        r.add({ QStringLiteral("LODG_TOWN_ROOM_CNT.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return dormDaysReport(c, v, true); } });
        r.add({ QStringLiteral("LODG_WORK_COUNT.mrd"), hrOnly, dormWorkReport });
        r.add({ QStringLiteral("EMP_LIFT_RESULT.mrd"), hrOnly, liftReport });
        r.add({ QStringLiteral("faci_print.mrd"), owned, facilityTicket });
        // The person is the first parameter, so another's tickets are refused before the build
        // runs.
        r.add({ QStringLiteral("gon_barcode_print.mrd"),
            [](const QStringList &v) { return reports::ownDataRefusal({ value(v, 0) }, kOwnTicketMessage); },
            gondolaTicketsReport });
        r.add({ QStringLiteral("객실이용쿠폰.mrd"), owned,
            [](db::Connection &c, const QStringList &v) { return pointCoupon(c, v, true); } });
        r.add({ QStringLiteral("시설이용쿠폰.mrd"), owned,
            [](db::Connection &c, const QStringList &v) { return pointCoupon(c, v, false); } });
        r.add({ QStringLiteral("holi_point2.mrd"), hrOnly, pointReport });
        r.add({ QStringLiteral("생일케익쿠폰.mrd"),
            [](const QStringList &v) {
                // Without an employee the report covers everyone's coupons and is for HR; with
                // one, the rule for a user's own data applies.
                return value(v, 2).isEmpty()
                    ? reports::hrOnlyRefusal()
                    : reports::ownDataRefusal({ value(v, 2) }, QStringLiteral("본인의 쿠폰만 볼 수 있습니다."));
            },
            cakeCoupons });
        r.add({ QStringLiteral("생일케익쿠폰발급리스트.mrd"), hrOnly, cakeList });
        // The three salon files differ only in the variant passed to salonReport.
        const struct
        {
            const char *file;
            SalonBy by;
        } salon[] = { { "hair_rpt1.mrd", SalonBy::Person }, { "hair_rpt2.mrd", SalonBy::Day },
            { "hair_rpt3.mrd", SalonBy::Period } };
        for (const auto &h : salon) {
            // Captured by value: the table and the loop variable are gone by the time the registry
            // calls the lambda.
            const SalonBy by = h.by;
            r.add({ QLatin1String(h.file), hrOnly,
                [by](db::Connection &c, const QStringList &v) { return salonReport(c, v, by); } });
        }
        // The flag chooses the variant: false lists the people, true sums up the departments.
        r.add({ QStringLiteral("MEAL_RESULT.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return mealReport(c, v, false); } });
        r.add({ QStringLiteral("MEAL_RESULT_GUBUN.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return mealReport(c, v, true); } });
        const struct
        {
            const char *file;
            WorkGrouping grouping;
        } work[] = { { "work_count_acc.mrd", WorkGrouping::AccountingDept },
            { "work_count_acc_new.mrd", WorkGrouping::HrDept },
            { "work_count_acc_new_QA010.mrd", WorkGrouping::MasterAccountingDept } };
        for (const auto &w : work) {
            // A copy for the lambda, which outlives this local table just as the salon ones do.
            const WorkGrouping grouping = w.grouping;
            r.add({ QLatin1String(w.file), hrOnly,
                [grouping](db::Connection &c, const QStringList &v) { return workDaysReport(c, v, grouping); } });
        }
        return r;
    }();
    return registry;
}

} // namespace insa::facilities
