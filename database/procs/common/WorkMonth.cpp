/*
 * Turns a month or a date plus the pay base day into pay periods, and reads the closing flags of
 * staff and labourers. A working record is loaded in two calls: the first, with an empty month,
 * stores PayDay in the record, and the later ones compute periods from that stored value, so the
 * order matters. Month texts that need date arithmetic pass through monthStart and pay days
 * through payDayNumber, which report bad input as an invalid date or 0 for the callers to test.
 */
#include "database/procs/common/WorkMonth.h"

#include "database/procs/common/Calendar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>

using insa::procs::normalizedDay;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The first day of a month "yyyymm" (or "yyyy-mm"); invalid for anything else.
QDate monthStart(const QString &month)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})-?([0-9]{2})$"));
    const auto m = re.match(month.trimmed());
    if (!m.hasMatch())
        return {};
    // The pattern checks only the digits: "202513" matches, but month 13 makes an invalid QDate,
    // so callers must test isValid().
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

// The pay day as a number 1 to 31; 0 when it is not a day of the month.
int payDayNumber(const QString &payDay)
{
    bool ok = false;
    const int d = payDay.trimmed().toInt(&ok);
    // 0 serves as "not set": "05" gives 5, while "", "abc" and "32" give 0.
    return ok && d >= 1 && d <= 31 ? d : 0;
}

// The period of a pay month: the pay run's own (procs::payPeriod), so that attendance, closing
// and pay read the same days.
insa::procs::Period monthPeriod(const QDate &start, int d)
{
    return insa::procs::payPeriod(start.toString(QStringLiteral("yyyyMM")), d);
}

QString monthText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

// "Y" when the flag is '1', "N" otherwise.
QString closedYN(const QString &flag)
{
    return flag == u"1" ? QStringLiteral("Y") : QStringLiteral("N");
}

// One body for both records; they differ in the closing table and in `staff`, which adds the daily
// limits from QJ050MS.
template <typename Var>
bool loadWorkVar(
    insa::db::Connection &db, Var &var, const QString &month, int monthOffset, const QString &closingTable, bool staff)
{
    if (month.isEmpty()) {
        var.PayDay = GetPayDay(db);
        if (var.PayDay.isEmpty())
            return false;
        // The clock is read once and split, so date and time cannot fall on either side of
        // midnight: "2025-03-14 09:30:00" gives "2025-03-14" and "09:30:00".
        const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        var.Today = now.left(10);
        var.NowTime = now.right(8);
        var.CurMonth = PayMonthOfDay(var.Today, var.PayDay, monthOffset);
        if (staff) {
            // max() over no rows still yields one row holding NULL, which COALESCE turns into the
            // default, so the result of next() needs no test.
            insa::db::Query q(db,
                QStringLiteral("select (select COALESCE(max(INFO_VALUE), '10:00:00') from QJ050MS where INFO_CODE = "
                               "'01') CLOSE_TIME,\n"
                               "       (select COALESCE(max(INFO_VALUE), 'Y') from QJ050MS where INFO_CODE = '02') "
                               "DATE_RESTRICT_YN"));
            q.exec();
            q.next();
            var.CloseTime = q.str(QStringLiteral("CLOSE_TIME"));
            var.DateRestrict = q.str(QStringLiteral("DATE_RESTRICT_YN")) == u"Y";
        }
        return true;
    }

    var.Month = month;
    const QDate start = monthStart(month);
    const int d = payDayNumber(var.PayDay);
    // PayDay must already be in the record. Without a usable one the periods and neighbouring
    // months come out empty, yet the closing flags below are still read, as they need only the
    // month.
    const bool valid = start.isValid() && d > 0;
    auto period = [&](const QDate &m, QString &from, QString &to) {
        const insa::procs::Period p = valid ? monthPeriod(m, d) : insa::procs::Period();
        from = p.fromDate;
        to = p.toDate;
    };
    period(start, var.FromDate, var.ToDate);
    var.PrevMonth = valid ? monthText(start.addMonths(-1)) : QString();
    // `start` is the 1st, so moving by months never clips the day and crosses years correctly:
    // 202501 gives 202412 before it and 202502 after it.
    period(start.addMonths(-1), var.PrevFromDate, var.PrevToDate);
    var.NextMonth = valid ? monthText(start.addMonths(1)) : QString();
    period(start.addMonths(1), var.NextFromDate, var.NextToDate);

    // The record is reused from month to month, so old flags are cleared first; a month without a
    // closing row then keeps "" and counts as open.
    var.PayClosYN.clear();
    var.WorkClosYN.clear();
    var.OtClosYN.clear();
    if (start.isValid()) {
        insa::db::Query q(db,
            QStringLiteral("select PAYM_CLOS, WORK_CLOS, OT_CLOS from %1 where CLOS_MONT = :pCLOS_MONT")
                .arg(closingTable));
        // Binding the reformatted month lets "2025-03" find the row stored as 202503.
        q.bind(QStringLiteral("pCLOS_MONT"), monthText(start)).exec();
        if (q.next()) {
            var.PayClosYN = closedYN(q.str(0));
            var.WorkClosYN = closedYN(q.str(1));
            var.OtClosYN = closedYN(q.str(2));
        }
    }
    var.PayClosed = var.PayClosYN == u"Y";
    var.WorkClosed = var.WorkClosYN == u"Y";
    var.OtClosed = var.OtClosYN == u"Y";
    return true;
}

bool isClosed(insa::db::Connection &db, const QString &table, const QString &month, int kind)
{
    // `kind` indexes this array, so its order is part of the callers' contract; it differs from
    // the column order selected in loadWorkVar.
    static const char *columns[] = { "WORK_CLOS", "OT_CLOS", "PAYM_CLOS" };
    if (kind < 0 || kind > 2)
        throw std::invalid_argument("closing kind must be 0, 1 or 2");
    // Table and column names cannot be bound, so they are spliced in from fixed texts of this
    // file. The month is compared as passed and must be "yyyymm".
    return insa::db::Query::scalar(db,
               QStringLiteral("select count(*) from %1 where CLOS_MONT = :pCLOS_MONT and %2 = '1'")
                   .arg(table, QString::fromLatin1(columns[kind])),
               { { QStringLiteral("pCLOS_MONT"), month } })
        != u"0";
}

} // namespace

bool LoadWorkVar(insa::db::Connection &db, TQWorkVar &var, const QString &month, int monthOffset)
{
    return loadWorkVar(db, var, month, monthOffset, QStringLiteral("QB080MS"), true);
}

bool LoadWorkVar(insa::db::Connection &db, TQLabWorkVar &var, const QString &month, int monthOffset)
{
    return loadWorkVar(db, var, month, monthOffset, QStringLiteral("QG110MS"), false);
}

void LoadPayClose(insa::db::Connection &db, TQPayCloseArray &list, const QString &payMonth)
{
    // The month's condition sits in the join, not in the where clause, so that a code without a
    // pay run keeps its row, with an empty flag.
    insa::db::Query q(db,
        QStringLiteral("select B.DETAIL PAY_CODE, A.PAY_CLOSE_YN\n"
                       "  from ZX010MS B\n"
                       "  left join QD100MS A on A.PAY_CODE = B.DETAIL and A.PAY_YM = :pPAY_YM\n"
                       " where B.HEAD = 'Q047' and B.DETAIL > ' '\n"
                       " order by B.DETAIL"));
    q.bind(QStringLiteral("pPAY_YM"), payMonth).exec();
    list.clear();
    while (q.next())
        list.append(TQPayClose { q.str(0), q.str(1) });
    if (list.isEmpty())
        list.append(TQPayClose());
}

QString FindPayClose(const TQPayCloseArray &list, const QString &payCode)
{
    // "X" stays distinct from "", which means the code is listed but has no pay run in the month.
    QString result = QStringLiteral("X");
    for (const TQPayClose &p : list)
        if (p.PayCode == payCode)
            result = p.PayCloseYN;
    return result;
}

QString GetPayDay(insa::db::Connection &db)
{
    const int d = payDayNumber(insa::db::Query::scalar(db, QStringLiteral("select PAY_DATE from QJ010MS")));
    // Padded to two digits: a stored 5 becomes "05".
    return d ? QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')) : QString();
}

bool IsWorkClosed(insa::db::Connection &db, const QString &month, int kind)
{
    return isClosed(db, QStringLiteral("QB080MS"), month, kind);
}

bool IsLabWorkClosed(insa::db::Connection &db, const QString &month, int kind)
{
    return isClosed(db, QStringLiteral("QG110MS"), month, kind);
}

bool IsPayClosed(insa::db::Connection &db, const QString &payMonth, const QString &payCode)
{
    return insa::db::Query::scalar(db,
               QStringLiteral("select count(*) from QD100MS where PAY_YM = :pPAY_YM and PAY_CODE = :pPAY_CODE "
                              "and PAY_CLOSE_YN = 'Y'"),
               { { QStringLiteral("pPAY_YM"), payMonth }, { QStringLiteral("pPAY_CODE"), payCode } })
        != u"0";
}

bool IsLabPayClosed(insa::db::Connection &db, const QString &month)
{
    const QDate first = monthStart(month);
    if (!first.isValid())
        return false;
    // One matching row is enough: the scalar is "1" if one exists and empty otherwise.
    return !insa::db::Query::scalar(db,
        QStringLiteral("SELECT 1 FROM QG120MS WHERE OCCU_MONT = :pMONT AND PAY_CLOSE_YN = 'Y' LIMIT 1"),
        { { QStringLiteral("pMONT"), first.toString(QStringLiteral("yyyyMM")) } })
                .isEmpty();
}

QString PayMonthOfDay(const QString &date, const QString &payDay, int monthOffset)
{
    const QString normalized = normalizedDay(date);
    const int d = payDayNumber(payDay);
    if (normalized.isEmpty() || !d)
        return QString();
    // A "yyyyMM" text parses to the 1st, so the offset cannot clip the day. With pay day 16,
    // 2025-03-31 belongs to 202504, and an offset of -1 gives 202503.
    const QDate own
        = QDate::fromString(insa::procs::payMonthOf(QDate::fromString(normalized, kDateFormat), d), u"yyyyMM");
    return monthText(own.addMonths(monthOffset));
}

QString PayMonthOf(insa::db::Connection &db, const QString &date, const QString &payDay, int monthOffset)
{
    // Each default is fetched only when its argument is blank, so passing both values costs no
    // query.
    return PayMonthOfDay(date.trimmed().isEmpty() ? db.serverDate() : date,
        payDay.trimmed().isEmpty() ? GetPayDay(db) : payDay, monthOffset);
}

QString PrevDate(const QString &date, int kind)
{
    const QString normalized = normalizedDay(date);
    if (normalized.isEmpty())
        return QString();
    const QDate d = QDate::fromString(normalized, kDateFormat);
    // 2025-03-31 gives 2025-02-28 for kind 0 and 2025-03-30 for kind 1; a kind other than 0 also
    // steps back one day.
    return (kind == 0 ? d.addMonths(-1) : d.addDays(-1)).toString(kDateFormat);
}

QString PayPeriodDays(const QString &month, const QString &payDay)
{
    const QDate start = monthStart(month);
    const int d = payDayNumber(payDay);
    if (!start.isValid() || !d)
        return QString();
    // For 202503 with pay day "01" the list runs from 2025-02-01 to 2025-02-28, 28 days.
    const insa::procs::Period p = monthPeriod(start, d);
    return insa::procs::periodDays(p.fromDate, p.toDate).join(u',');
}

int DaysInMonth(const QString &month)
{
    const QDate start = monthStart(month);
    // The year counts: 202402 gives 29, 202502 gives 28.
    return start.isValid() ? start.daysInMonth() : 0;
}

QString DateListSQL(const QString &month, const QString &payDay)
{
    const QString days = PayPeriodDays(month, payDay);
    // An empty pair of parentheses would not be valid SQL, so a select that matches nothing keeps
    // the FDATE column for the enclosing query.
    if (days.isEmpty())
        return QStringLiteral("(\nselect ' ' FDATE where 1 = 2\n)");
    QStringList selects;
    // The spliced literals are dates computed by PayPeriodDays, not the caller's text. The days
    // are distinct, so "union all" loses nothing; a caller that needs them in order must sort by
    // FDATE.
    for (const QString &day : days.split(u','))
        selects << QStringLiteral("select '%1' FDATE").arg(day);
    return QStringLiteral("(\n") + selects.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n)");
}
