/*
 * Holds the checks a labourer's plan day passes before it is written, and the worksheet import of
 * whole plans. The checks return a verdict that either passes or carries the text and caption to
 * show; the database is read only where a check needs stored overtime, closings or the week's
 * other days. The import does not use these verdicts: it has its own row checker, which answers
 * with a fault text, and it writes in one transaction. Days are compared as 'YYYY-MM-DD' text,
 * which sorts like the dates themselves.
 */
#include "database/procs/labour/plans/LabourPlans.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/office/Workbook.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <stdexcept>

namespace insa::procs::labour::plans {

using db::Query;

namespace {

const QString kCr = QStringLiteral("\r");

// Two lines, the labourer and the planned day, then an empty line; the caller appends its message
// directly.
QString dayHeader(const QString &labNo, const QString &name, const QString &day)
{
    return QStringLiteral("사원번호 : [") + labNo + QStringLiteral("] ") + name + kCr + QStringLiteral("계획일자 : ")
        + day + kCr + kCr;
}

} // namespace

// The code is the index into the list, so the order of the names must not change. The length test
// turns away texts such as "04" or "10" that would still parse as numbers. The import relies on
// the empty result to recognise a wrong kind.
QString kindName(const QString &kind)
{
    static const QStringList names { QStringLiteral("근무"), QStringLiteral("휴무"), QStringLiteral("유급"),
        QStringLiteral("무급휴무"), QStringLiteral("반일근무"), QStringLiteral("지각"), QStringLiteral("공가"),
        QStringLiteral("조퇴"), QStringLiteral("무급"), QStringLiteral("휴업") };
    bool ok = false;
    const int code = kind.size() == 1 ? kind.toInt(&ok) : -1;
    return ok && code >= 0 && code < names.size() ? names.at(code) : QString();
}

// Narrower than kindName: '8' and '9' have names, and the import accepts them, but the menu does
// not offer them.
QStringList kindMenuCodes()
{
    return { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7") };
}

Verdict validWork(const QString &planMonth, const QString &curMonth, bool workClosed, bool hr, const QString &day,
    bool hasAttendance, const QString &action)
{
    // The braces fill the shared staff rule's input by position, so the order of these values
    // matters.
    return insa::attendance::plan::canChangePlan({ planMonth, curMonth, workClosed, hr, day, hasAttendance }, action);
}

Verdict inputDeadline(const QString &day, const QString &serverToday, bool hr)
{
    // The server's own date is already too late: with today 2024-05-10, the day 2024-05-10 is
    // refused and 2024-05-11 passes.
    if (hr || day > serverToday)
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("계획일자 : ") + day + kCr + kCr
            + QStringLiteral("입력 마감 시간이 지났습니다.") + kCr + QStringLiteral("(인사팀에 문의 하세요)"),
        QString::fromUtf8(insa::attendance::plan::kDeadlineCaption));
}

// Looks nothing up itself; the caller passes what it found just before writing.
Verdict duplicateDay(bool exists, const QString &labNo, const QString &name, const QString &day)
{
    if (!exists)
        return Verdict::pass();
    return Verdict::refuse(dayHeader(labNo, name, day) + QStringLiteral("같은 자료가 이미 존재합니다.") + kCr
            + QStringLiteral("(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
        QStringLiteral("중복"));
}

PlanWeek loadWeek(db::Connection &db, const QString &labNo, const QString &day)
{
    // The staff loader does the work; the table argument points it at the labourers' plans.
    return insa::attendance::plan::loadWeek(db, insa::attendance::plan::PlanTable::Labourers, labNo, day);
}

// Only a change that adds work is judged. A week without other days, which is also what a day
// outside every week gives, passes because one new day stays far below the limit.
Verdict weeklyRule(const PlanWeek &week, const QString &newKind, bool hr)
{
    if (hr || (newKind != QLatin1String("0") && newKind != QLatin1String("4")))
        return Verdict::pass();
    // Half days count in halves so that the sums stay exact.
    int halves = 0, rests = 0;
    // Kinds other than '0', '4' and '1' add neither work nor rest, but they still count in the
    // number of other days tested below.
    for (const QString &kind : week.otherKinds) {
        if (kind == QLatin1String("0"))
            halves += 2;
        else if (kind == QLatin1String("4"))
            halves += 1;
        else if (kind == QLatin1String("1"))
            ++rests;
    }
    const int weight = newKind == QLatin1String("0") ? 2 : 1;
    // Twelve halves are six days. Five '0' and one '1' plus a new '0' give 10 + 2 = 12 and pass;
    // six '0' plus a new '4' give 13 and are refused. The second test catches lighter weeks: four
    // '0' and two '2' plus a new '0' reach only 10, but six other days without a '1' are refused.
    if (halves + weight > 12 || (week.otherKinds.size() > 5 && rests == 0))
        return Verdict::refuse(QStringLiteral("주1회 휴무는 필수입니다."), QString::fromUtf8(kInputErrorCaption));
    return Verdict::pass();
}

// Stricter than overtimeLock: an application blocks the change whether or not it is approved.
Verdict accountingOvertimeRefusal(bool hasApplications)
{
    if (!hasApplications)
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("신청한 연장자료가 있습니다. 연장을 삭제 후 변경해주세요."),
        QString::fromUtf8(kInputErrorCaption));
}

// The query yields a 1 for a matching row and an empty text without one, so the emptiness test is
// the existence test.
bool hasOvertimeApplications(db::Connection &db, const QString &labNo, const QString &day)
{
    return !Query::scalar(db, QStringLiteral("SELECT 1 FROM QG105MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"),
        { { QStringLiteral("pLAB_NO"), labNo }, { QStringLiteral("pDAY"), day } })
                .isEmpty();
}

// A day without applications passes before the closing is looked up, so a closed overtime month
// alone does not block it. `action` goes into both the text and the caption.
Verdict overtimeLock(
    db::Connection &db, const QString &planMonth, const QString &labNo, const QString &day, const QString &action)
{
    Query q(db, QStringLiteral("SELECT AFF_APPR_YN FROM QG105MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"));
    q.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pDAY"), day).exec();
    bool any = false, approved = false;
    while (q.next()) {
        any = true;
        // A day can have several applications; a single approved one is enough to lock it.
        approved = approved || q.str(0) == QLatin1String("Y");
    }
    if (!any)
        return Verdict::pass();
    // The closing is looked up by the plan month handed in, not by the calendar month of the day.
    if (approved || procs::attendance::isMonthClosed(db, planMonth, procs::attendance::ClosingKind::Overtime))
        return Verdict::refuse(QStringLiteral("[") + day
                + QStringLiteral("] 결재된 연장근로 자료가 존재하므로, 근무계획을 ") + action
                + QStringLiteral(" 할수 없습니다."),
            action + QStringLiteral("불가"));
    return Verdict::pass();
}

// Removes the day's applications whatever their approval, so overtimeLock must have passed first.
// It belongs in the same transaction as the plan write, or one could succeed without the other.
void deleteOvertimeApplications(db::Connection &db, const QString &labNo, const QString &day)
{
    Query q(db, QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"));
    q.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pDAY"), day).exec();
}

int mealTerm(const QString &day, const QDateTime &loaded)
{
    const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    // The 0 for an unreadable day or load time lies below the meal rule's minimum of 3, so such a
    // day is refused to users other than personnel.
    if (!d.isValid() || !loaded.isValid())
        return 0;
    // Counts from the load time to the day's midnight, plus one. For 2024-05-12 loaded on
    // 2024-05-10 at 09:00 that is 39 hours, 1.625 + 1 = 2.625, rounded to 3; loaded at 13:00 it is
    // 2.458, rounded to 2. Noon is the turning point, as lround takes 2.5 up to 3.
    const double days = double(loaded.secsTo(QDateTime(d, QTime(0, 0)))) / 86400.0 + 1.0;
    return int(std::lround(days));
}

Verdict mealRule(const QString &kind, const QString &shiftStart, int term, bool hr)
{
    if (hr)
        return Verdict::pass();
    bool shiftOk = kind == QLatin1String("1");
    if (!shiftOk && shiftStart.size() >= 2) {
        // Two digits compare as text just like numbers: "1530" gives "15" and qualifies, "0700"
        // gives "07" and does not. A start shorter than two characters never gets here.
        const QString hh = shiftStart.left(2);
        shiftOk = hh == QLatin1String("00") || (hh >= QLatin1String("15") && hh <= QLatin1String("23"));
    }
    if (shiftOk && term >= 3)
        return Verdict::pass();
    return Verdict::refuse(QStringLiteral("간편식 선택 불가"), QString(), insa::attendance::plan::After::Nothing,
        insa::attendance::plan::BoxKind::Information);
}

Verdict unplannedDay(const QString &day)
{
    return Verdict::refuse(QStringLiteral("[") + day + QStringLiteral("] 근태구분이 등록되지 않은 계획일입니다."),
        QString::fromUtf8(kInputErrorCaption));
}

namespace {

// Why a worksheet cell cannot be planned; empty when it can. What a sheet repeats (its labourers,
// months and shifts) is looked up once.
class RowChecker
{
public:
    RowChecker(db::Connection &db, int payDay)
        : m_db(db)
        , m_payDay(payDay)
    {
    }

    // Returns the first fault found, so the order decides which message the user sees. The month
    // has to be proved real before its pay period is computed, and the period must be known before
    // the day can be judged.
    QString fault(
        const QString &month, const QString &labNo, const QString &day, const QString &kind, const QString &shift)
    {
        if (!known(m_labourers, labNo, QStringLiteral("SELECT 1 FROM QG010MS WHERE LAB_NO = :pKEY")))
            return QStringLiteral("노무번호가 없습니다.");
        if (month.size() != 6 || !QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid())
            return QStringLiteral("계획년월이 잘못되었습니다.");
        // The pay period and the closing are read at the month's first cell and then hold for the
        // rest of the import.
        auto period = m_periods.find(month);
        if (period == m_periods.end())
            period = m_periods.insert(month,
                { procs::payPeriod(month, m_payDay),
                    procs::attendance::isMonthClosed(m_db, month, procs::attendance::ClosingKind::Work) });
        const QDate d = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        // Parsing comes first because the range test compares text and needs a full 'yyyy-MM-dd'.
        // The pay period, not the calendar month, bounds the day.
        if (!d.isValid() || day < period->period.fromDate || day > period->period.toDate)
            return QStringLiteral("계획일자가 잘못되었습니다. ") + day;
        if (period->closed)
            return QStringLiteral("월근태 마감이 완료되었습니다.");
        if (kindName(kind).isEmpty())
            return QStringLiteral("근태구분이 잘못되었습니다. ") + kind;
        if (!shift.isEmpty()
            && !known(m_shifts, shift, QStringLiteral("SELECT 1 FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pKEY")))
            return QStringLiteral("근무조가 잘못되었습니다. ") + shift;
        return {};
    }

private:
    struct MonthFacts
    {
        procs::Period period;
        bool closed = false;
    };

    // Misses are remembered as well as hits. The key does not include the statement, so each cache
    // must stay with one query; labourers and shifts therefore have their own.
    bool known(QHash<QString, bool> &cache, const QString &key, const QString &sql)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            it = cache.insert(key, !Query::scalar(m_db, sql, { { QStringLiteral("pKEY"), key } }).isEmpty());
        return *it;
    }

    db::Connection &m_db;
    int m_payDay;
    QHash<QString, bool> m_labourers, m_shifts;
    QHash<QString, MonthFacts> m_periods;
};

// A shift typed as a number loses its leading zero in the worksheet.
QString shiftCode(const QString &cell)
{
    bool number = false;
    cell.toInt(&number);
    return number && cell.size() == 1 ? QStringLiteral("0") + cell : cell;
}

} // namespace

ImportResult importRows(db::Connection &db, const QList<QStringList> &rows, ColumnRule rule, const QString &userEmpNo,
    const QString &userIp)
{
    ImportResult result;
    if (rows.isEmpty())
        return result;
    // Short rows and rows past the end read as empty cells, so a last labourer without a shift row
    // is imported without shifts.
    auto cell = [&rows](int row, int column) {
        return row < rows.size() && column < rows.at(row).size() ? rows.at(row).at(column).trimmed() : QString();
    };
    // The day columns: the general screen skips an empty column, the accounting screen ends there.
    QList<int> columns;
    // The first row alone fixes the columns; cells beyond its width are not read. With days in
    // columns 2 and 3, nothing in 4 and a day in 5, one rule takes 2, 3 and 5 and the other only 2
    // and 3.
    for (int column = 2; column < rows.first().size(); ++column) {
        if (!cell(0, column).isEmpty())
            columns << column;
        else if (rule == ColumnRule::StopAtEmpty)
            break;
    }
    // Declared outside the try so that the failure message can name the labourer being handled; it
    // is still empty when the failure comes before the first one.
    QString labNo;
    try {
        RowChecker checker(db, procs::storedPayDay(db));
        // Read once, so that the rows of one import carry the same time.
        const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        db::Transaction tx(db);
        Query insert(db,
            QStringLiteral(
                "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, "
                "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pPLAN_MONT, "
                ":pLAB_NO, :pPLAN_DATE, :pWORK_KIND, :pWORK_PART, 'N', 'N', 'N', 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        int row = 1;
        while (row < rows.size()) {
            if (cell(row, 0).isEmpty()) {
                // An empty month cell advances one row only, which lets blank lines stand between
                // the pairs.
                ++row;
                continue;
            }
            const QString month = cell(row, 0);
            labNo = cell(row, 1);
            for (int column : columns) {
                const QString day = cell(0, column), kind = cell(row, column), shift = shiftCode(cell(row + 1, column));
                // An empty kind under a day is a fault too, since it has no name; it cancels the
                // import instead of skipping that day.
                const QString fault = checker.fault(month, labNo, day, kind, shift);
                // The exception leaves `tx` uncommitted, which undoes the rows already inserted.
                // The text travels as UTF-8 and is read back as such in the catch.
                if (!fault.isEmpty())
                    throw std::runtime_error(fault.toStdString());
                insert.bind(QStringLiteral("pPLAN_MONT"), month)
                    .bind(QStringLiteral("pLAB_NO"), labNo)
                    .bind(QStringLiteral("pPLAN_DATE"), day)
                    .bind(QStringLiteral("pWORK_KIND"), kind)
                    .bind(QStringLiteral("pWORK_PART"), shift);
                insert.bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
                    .bind(QStringLiteral("pU_DATE"), now)
                    .bind(QStringLiteral("pU_IP"), userIp);
                insert.exec();
                ++result.inserted;
            }
            // Steps over the shift row, which was read together with the kinds.
            row += 2;
        }
        tx.commit();
    } catch (const std::exception &e) {
        // The count returns to 0 because nothing of the import stays in the table.
        result = { false, 0,
            QStringLiteral("작업이 취소되었습니다. Data확인요망-") + labNo + QStringLiteral(" ")
                + QString::fromUtf8(e.what()) };
    }
    return result;
}

ImportResult importWorkbook(
    db::Connection &db, const QString &file, ColumnRule rule, const QString &userEmpNo, const QString &userIp)
{
    QString why;
    const std::optional<QList<QStringList>> rows = office::readFirstWorksheet(file, 0, &why);
    // An unreadable file ends here before the database is touched; the reader's reason is appended
    // when it gives one.
    if (!rows)
        return { false, 0,
            QStringLiteral("작업이 취소되었습니다. Data확인요망- ") + file
                + (why.isEmpty() ? QString() : QStringLiteral(" ") + why) };
    return importRows(db, *rows, rule, userEmpNo, userIp);
}

} // namespace insa::procs::labour::plans
