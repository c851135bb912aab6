/*
 * Estimates the average-wage basis of a retirement settlement from pay lines. previewPayMonths
 * gives the months to read, readPayKindLines loads them per employee, and payPreview condenses one
 * employee's lines without touching the database. previewWage passes the result to retirementWage,
 * and previewRowColumns flattens everything into column names and values. The end date and pay day
 * given to previewPayMonths and payPreview have to be the same, or months that the preview needs
 * may not have been read.
 */
#include "database/procs/settlement/PayPreview.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/PayRules.h"
#include "database/procs/payroll/PayRun.h"
#include "database/procs/settlement/CalcSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QSet>
#include <algorithm>

namespace insa::procs::settlement {

using db::Query;

using calc::day;
using calc::daysOf;
using calc::dayText;
using calc::mulDiv;

namespace {

// The month `n` months after a 'YYYYMM' month.
QString addMonths(const QString &month, int n)
{
    // The first of the month makes the text a full date and exists in every month, so no day has
    // to be clamped: 202501 and -2 give 202411.
    return QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
        .addMonths(n)
        .toString(QStringLiteral("yyyyMM"));
}

bool regularRun(const QString &payCode)
{
    // readPayKindLines names the same two codes in its SQL; a change to one has to be made in the
    // other.
    return payCode == u"01" || payCode == u"91";
}

// The sums of one pay month.
struct MonthSums
{
    qint64 a001 = 0; // basic pay of the regular runs ('01', '91')
    qint64 other = 0; // the other regular items (the settlement run's annual leave not among them)
    qint64 basic01 = 0; // basic pay of the fixed pay run '01', the base of the bonus rates
    qint64 bonus = 0; // 'C004' of the pay codes below '70'
    qint64 yvac = 0; // 'C002' outside the settlement run
    qint64 holi = 0; // 'C003' outside the settlement run
    bool paid = false; // the fixed pay run '01' has lines
};

} // namespace

std::pair<QString, QString> previewPayMonths(const QString &endDate, int payDay)
{
    // The range spans 13 months, for example 202406 to 202506. The bonus loop of payPreview stops
    // short of the first, leaving twelve, but the first can still serve as the latest paid month
    // when pay is projected.
    const QString last = payroll::payMonthOfDay(endDate, payDay);
    return { addMonths(last, -12), last };
}

QHash<QString, QList<PayKindLine>> readPayKindLines(
    db::Connection &c, const QString &fromMonth, const QString &toMonth, const QString &empNo)
{
    // An empty employee number means all employees. The placeholder is then absent from the SQL,
    // which is why bindRange binds it only when a number is given.
    const QString oneEmployee = empNo.isEmpty() ? QString() : QStringLiteral(" AND EMP_NO = :pEMP_NO");
    auto bindRange = [&](Query &q) {
        q.bind(QStringLiteral("pFROM_YM"), fromMonth).bind(QStringLiteral("pTO_YM"), toMonth);
        if (!empNo.isEmpty())
            q.bind(QStringLiteral("pEMP_NO"), empNo);
        q.exec();
    };
    // The leavers' settlement runs of the months (few), then the lines one by one: summing them by
    // kind here is faster than grouping them in the database.
    QSet<QString> settlementRuns;
    Query runs(c,
        QStringLiteral("SELECT EMP_NO, PAY_YM, PAY_CODE FROM QD110MS WHERE PAY_RCAL_YN = 'Y' AND PAY_YM >= :pFROM_YM "
                       "AND PAY_YM <= :pTO_YM")
            + oneEmployee);
    // Runs before the lines are read, because each new line looks up its settlement flag in this
    // set.
    bindRange(runs);
    while (runs.next())
        settlementRuns.insert(runs.str(0) + u'|' + runs.str(1) + u'|' + runs.str(2));
    // Regular runs bring in every item but the five excluded codes. Other runs bring in only C002,
    // C003 and C004, the kinds payPreview may count outside regular pay.
    Query q(c,
        QStringLiteral(
            "SELECT EMP_NO, PAY_YM, PAY_CODE, ALLW_CODE, ALLW_AMT FROM QD111DT WHERE PAY_YM >= :pFROM_YM AND "
            "PAY_YM <= :pTO_YM AND ALLW_CODE NOT IN ('Z012', 'C001', 'Z013', 'Z014', 'B047') AND (PAY_CODE "
            "IN ('01', '91') OR ALLW_CODE IN ('C002', 'C003', 'C004'))")
            + oneEmployee);
    bindRange(q);
    static const QSet<QString> ownKinds { QStringLiteral("A001"), QStringLiteral("C002"), QStringLiteral("C003"),
        QStringLiteral("C004") };
    const QString other = QStringLiteral("OTH");
    QHash<QString, QList<PayKindLine>> out;
    QList<PayKindLine> *lines = nullptr;
    QString lastEmp;
    while (q.next()) {
        const QString emp = q.str(0);
        // Inserting into a QHash can move its values, so the pointer is fetched again whenever the
        // employee changes, the only time an entry is added. Rows need not come grouped by
        // employee: one who turns up again gets the same list back.
        if (!lines || emp != lastEmp) {
            lines = &out[emp];
            lastEmp = emp;
        }
        const QString month = q.str(1), payCode = q.str(2), code = q.str(3);
        const QString kind = ownKinds.contains(code) ? code : other;
        const qint64 amount = q.int64(4);
        // Lines of one run come together: add to the run's line of the same kind when there is one.
        bool added = false;
        // Looking back five entries is enough for a run whose lines come together, since it has at
        // most five kinds: the four own ones and OTH. Should its lines be scattered, a kind may
        // get a second entry, which payPreview adds up all the same.
        for (qsizetype k = lines->size() - 1; k >= 0 && k >= lines->size() - 5; --k) {
            PayKindLine &l = (*lines)[k];
            if (l.month == month && l.payCode == payCode && l.kind == kind) {
                l.amount += amount;
                added = true;
                break;
            }
        }
        if (!added)
            *lines << PayKindLine { month, payCode, kind, settlementRuns.contains(emp + u'|' + month + u'|' + payCode),
                amount };
    }
    return out;
}

QHash<QString, qint64> ordinaryWages(db::Connection &c, const QString &date, const QString &empNo)
{
    // The basic pay expression is evaluated only for an A001 line whose stored amount is NULL or
    // 0. A line with no end date counts as still valid.
    Query q(c,
        QStringLiteral("SELECT D.EMP_NO, D.ALLW_CODE, D.PALW_AMT, CASE WHEN D.ALLW_CODE = 'A001' AND "
                       "COALESCE(D.PALW_AMT, 0) = 0 THEN ")
            + payroll::basicPaySql(c.engine(), QStringLiteral("D.EMP_NO"), QStringLiteral(":pDATE"))
            + QStringLiteral(" END FROM QD041DT D"
                             " WHERE D.PAY_CODE = '01' AND D.ALLW_CODE IN ('A001', 'B001', 'B002') AND "
                             "D.PALW_BGN_DATE <= :pDATE AND (D.PALW_END_DATE IS NULL OR D.PALW_END_DATE >= :pDATE)")
            + (empNo.isEmpty() ? QString() : QStringLiteral(" AND D.EMP_NO = :pEMP_NO")));
    q.bind(QStringLiteral("pDATE"), date);
    if (!empNo.isEmpty())
        q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    QHash<QString, qint64> out;
    while (q.next()) {
        const qint64 amount = q.int64(2);
        // A stored A001 of 0 is replaced by the computed basic pay, while B001 and B002 count as
        // stored: 0 with a computed 2500000, plus a B001 of 200000, gives 2700000. Employees
        // without a valid line get no entry at all.
        out[q.str(0)] += amount == 0 && q.str(1) == u"A001" ? q.int64(3) : amount;
    }
    return out;
}

// Works in three steps: sums the lines by pay month, spreads regular pay over the three-month
// window before `e`, then collects bonuses and leave allowances over twelve months. With `project`
// set, a month whose fixed pay run has no lines yet borrows the pay of an earlier one.
PayPreview payPreview(const QList<PayKindLine> &lines, const QString &b, const QString &e, int payDay, bool project)
{
    QHash<QString, MonthSums> sums;
    for (const PayKindLine &l : lines) {
        MonthSums &s = sums[l.month];
        const bool regular = regularRun(l.payCode);
        if (l.kind == u"A001") {
            if (regular)
                s.a001 += l.amount;
            if (l.payCode == u"01")
                s.basic01 += l.amount;
        } else if (l.kind == u"OTH") {
            if (regular)
                s.other += l.amount;
        } else if (l.kind == u"C004") {
            // The codes are compared as text, so they need equal length to sort as numbers would.
            if (l.payCode < u"70")
                s.bonus += l.amount;
        } else if (!l.settlementRun) {
            // C002 from a regular run counts twice on purpose of the sums: as annual leave and
            // within the other regular items. C003 goes only to its own sum, and both are left out
            // for a leaver's settlement run.
            if (l.kind == u"C002") {
                s.yvac += l.amount;
                if (regular)
                    s.other += l.amount;
            } else if (l.kind == u"C003") {
                s.holi += l.amount;
            }
        }
        if (l.payCode == u"01")
            s.paid = true;
    }

    PayPreview out;
    const auto [firstMonth, lastMonth] = previewPayMonths(e, payDay);
    // The pay months whose period meets the window [E + 1 - 3 months (not before B), E].
    const QString wFrom = std::max(dayText(day(e).addDays(1).addMonths(-3)), b);
    // Stepping to the day after E before going back keeps whole months: E of 2025-06-30 opens the
    // window on 04-01, where going back from E itself would give 03-30.
    const QString firstWindow = payroll::payMonthOfDay(wFrom, payDay);
    // Goes from the latest month backwards. A three-month window can touch four pay periods when
    // these do not start on the first: with periods from the 21st to the 20th, April 1 to June 30
    // meets four.
    for (QString m = lastMonth; out.months.size() < 4 && m >= firstWindow; m = addMonths(m, -1)) {
        const procs::Period period = procs::payPeriod(m, payDay);
        if (period.toDate < wFrom || period.fromDate > e)
            continue;
        PreviewMonth pm;
        pm.month = m;
        pm.from = std::max(period.fromDate, wFrom);
        pm.to = std::min(period.toDate, e);
        pm.days = daysOf(pm.from, pm.to);
        const MonthSums s = sums.value(m);
        if (project && !s.paid) {
            // Not paid yet: the latest paid month's regular pay as a whole month's.
            QString latest;
            // Finds the greatest paid month before `m`; YYYYMM sorts correctly as text. If there
            // is none, `latest` stays empty, the lookup below yields zero sums and the amount is
            // 0.
            for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                if (it->paid && it.key() < m)
                    latest = std::max(latest, it.key());
            const MonthSums paid = sums.value(latest);
            pm.a001 = paid.a001;
            pm.other = paid.other;
            // The borrowed pay stands for a full period, so it is divided by all the period's
            // days: 3000000 over 30 days, 10 of them in the window, gives 1000000.
            pm.amount = mulDiv(pm.a001 + pm.other, pm.days, daysOf(period.fromDate, period.toDate));
        } else {
            pm.a001 = s.a001;
            pm.other = s.other;
            // Actual pay covers only the days between `b` and `e`, so those are the divisor:
            // 2000000 paid for 20 such days, 10 of them in the window, gives 1000000. As the
            // window never starts before `b`, the divisor is no smaller than pm.days.
            const int covered = daysOf(std::max(period.fromDate, b), std::min(period.toDate, e));
            pm.amount = mulDiv(pm.a001 + pm.other, pm.days, covered);
        }
        out.months << pm;
    }

    // Bonuses and leave allowances of the twelve pay months up to E, the latest first.
    for (QString m = lastMonth; m > firstMonth; m = addMonths(m, -1)) {
        const MonthSums s = sums.value(m);
        // Months without a bonus are skipped, so a position in the list says nothing about the
        // month; the entry carries it.
        if (s.bonus != 0 && out.bonuses.size() < 12) {
            PreviewBonus bonus { m, s.bonus, {} };
            // The rate is a whole percentage of run '01' basic pay: 1500000 on 3000000 gives 50.
            // Without basic pay it keeps its default, which also avoids dividing by zero.
            if (s.basic01 != 0)
                bonus.rate = (Decimal::fromInt64(s.bonus) * Decimal::fromInt64(100) / Decimal::fromInt64(s.basic01))
                                 .rounded(0);
            out.bonuses << bonus;
        }
        out.yvacAlow += s.yvac;
        out.holiAlow += s.holi;
    }
    // Three twelfths of the year's sum; multiplying first loses less to integer division, so 1000
    // gives 250. The annual leave sum is left whole here.
    out.holiAlow = out.holiAlow * 3 / 12;
    return out;
}

RetirementWage previewWage(const PayPreview &p, const QString &bgnDate, const QString &endDate, qint64 ordinaryWage)
{
    RetirementInputs in;
    in.bgnDate = bgnDate;
    in.endDate = endDate;
    // The limits of 4 and 12 keep the indexes within the input's slots; slots without a month or
    // bonus keep their initial values.
    for (int n = 0; n < p.months.size() && n < 4; ++n) {
        in.salAmt[n] = p.months[n].amount;
        in.salDay[n] = p.months[n].days;
    }
    for (int n = 0; n < p.bonuses.size() && n < 12; ++n)
        in.bonAmt[n] = p.bonuses[n].amount;
    in.yvacAlow = p.yvacAlow;
    in.holiAlow = p.holiAlow;
    in.ordinaryWage = ordinaryWage;
    return retirementWage(in);
}

QList<std::pair<QString, QVariant>> previewRowColumns(const QString &empNo, const QString &type, const QString &retDate,
    const QString &bgnDate, const QString &endDate, const PayPreview &p, const RetirementWage &wage)
{
    auto amount = [](qint64 v) { return QVariant(static_cast<qlonglong>(v)); };
    QList<std::pair<QString, QVariant>> columns { { QStringLiteral("EMP_NO"), empNo },
        { QStringLiteral("RCAL_TYPE"), type }, { QStringLiteral("RCAL_RET_DATE"), retDate },
        { QStringLiteral("RCAL_BGN_DATE"), bgnDate }, { QStringLiteral("RCAL_END_DATE"), endDate } };
    columns << retirementWageColumns(wage);
    // The names of the pay months' and bonuses' columns, made once.
    static const QStringList payNames = [] {
        QStringList out;
        for (int n = 1; n <= 4; ++n)
            for (const char *part : { "YM", "AMT", "FROM", "TO", "DAY", "A001", "OTH" })
                out << QStringLiteral("RCAL_SAL_%1_%2").arg(n).arg(QLatin1String(part));
        return out;
    }();
    static const QStringList bonusNames = [] {
        QStringList out;
        for (int n = 1; n <= 12; ++n)
            for (const char *part : { "YM", "AMT", "RATE" })
                out << QStringLiteral("RCAL_BON_%1_%2").arg(n).arg(QLatin1String(part));
        return out;
    }();
    // All four months and twelve bonuses are written, the absent ones from default values, so the
    // column list has the same shape for every employee.
    for (int n = 0; n < 4; ++n) {
        const PreviewMonth pm = n < p.months.size() ? p.months[n] : PreviewMonth {};
        // The order has to match the name parts in payNames, as both are paired by position: the
        // second month's amount is n = 1, k = 1, index 8, RCAL_SAL_2_AMT. The bonuses below follow
        // the same scheme in steps of three.
        const QVariant values[]
            = { pm.month, amount(pm.amount), pm.from, pm.to, pm.days, amount(pm.a001), amount(pm.other) };
        for (int k = 0; k < 7; ++k)
            columns << std::pair { payNames.at(n * 7 + k), values[k] };
    }
    for (int n = 0; n < 12; ++n) {
        const PreviewBonus bonus = n < p.bonuses.size() ? p.bonuses[n] : PreviewBonus {};
        const QVariant values[] = { bonus.month, amount(bonus.amount), bonus.rate.toString() };
        for (int k = 0; k < 3; ++k)
            columns << std::pair { bonusNames.at(n * 3 + k), values[k] };
    }
    columns << std::pair { QStringLiteral("RCAL_MVAC_ALOW"), amount(0) }
            << std::pair { QStringLiteral("RCAL_YVAC_ALOW"), amount(p.yvacAlow) }
            << std::pair { QStringLiteral("RCAL_HOLI_ALOW"), amount(p.holiAlow) };
    return columns;
}

} // namespace insa::procs::settlement
