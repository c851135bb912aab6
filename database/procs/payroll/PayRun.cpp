#include "database/procs/payroll/PayRun.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/common/Batch.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/Rights.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/payroll/PayCalc.h"
#include "database/procs/payroll/PayRules.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

namespace insa::procs::payroll {

using db::DbError;
using db::Query;

namespace {

QString addMonths(const QString &month, int n)
{
    return QDate::fromString(month + QStringLiteral("01"), u"yyyyMMdd").addMonths(n).toString(u"yyyyMM");
}

QString addDays(const QString &day, int n)
{
    return QDate::fromString(day, Qt::ISODate).addDays(n).toString(Qt::ISODate);
}

int daysBetween(const QString &from, const QString &to)
{
    return int(QDate::fromString(from, Qt::ISODate).daysTo(QDate::fromString(to, Qt::ISODate))) + 1;
}

QString infoRow(db::Connection &c, const QString &code, const QString &fallback)
{
    Query q(c, QStringLiteral("SELECT INFO_VALUE FROM QJ050MS WHERE INFO_CODE = :pCODE"));
    q.bind(QStringLiteral("pCODE"), code).exec();
    return q.next() ? q.str(0).trimmed() : fallback;
}

QString payCodeName(db::Connection &c, const QString &payCode)
{
    return Query::scalar(c, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q047' AND DETAIL = :pCODE"),
        { { QStringLiteral("pCODE"), payCode } });
}

// "1234567" as "1,234,567".
QString grouped(qint64 v)
{
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? u'-' + digits : digits;
}

struct Period
{
    QString month, fromDate, toDate, nextMonth;
    int days = 0;
};

Period periodOf(const QString &month, int payDay)
{
    const procs::Period p = procs::payPeriod(month, payDay);
    return { month, p.fromDate, p.toDate, addMonths(month, 1), daysBetween(p.fromDate, p.toDate) };
}

struct Employee
{
    QString empNo, name, entDate, retDate, accDept;
    bool unionMember = false;
    QString kind;
};

struct Interval
{
    QString from, to;
};

bool covers(const QList<Interval> &intervals, const QString &day)
{
    return std::any_of(
        intervals.begin(), intervals.end(), [&](const Interval &i) { return i.from <= day && day <= i.to; });
}

struct Contract
{
    QString empNo;
    qint64 seqNo = 0;
    QString kind, item;
    qint64 instalment = 0;
    qint64 lastCount = 0;
};

// Everything the run reads, each table once for the whole month.
struct MonthData
{
    QList<Employee> employees; // the paid employees in number order
    QHash<QString, PayInput> inputs;
    QSet<QString> withPayBase;
    QSet<QString> withFixed;
    QHash<QString, QList<Contract>> contracts;
    QHash<QString, QString> clubItems; // deduction code per employee and club "EMP|CLUB"
    QSet<QString> deductionItems;
    QSet<QString> fundMembers; // PAY_CEXP_DEDU_YN 'Y'
};

} // namespace

QString simplifiedTableGuidance(const QString &periodFrom, const QString &date)
{
    return QStringLiteral("\r%1 에 시행 중인 근로소득 간이세액표(QH026MS)를 소득세율 화면(QHI020)의 [%2] 기간에 "
                          "간이세액 조견표 엑셀 가져오기로 등록하세요(그 표의 시행일이 기간 시작일보다 늦으면 "
                          "시행일로 기간을 새로 만드세요).")
        .arg(date, periodFrom);
}

namespace {

// A pay above the simplified table's top row with no tier of the period for it.
[[noreturn]] void noTopTier(const QString &date, const PayRules &rules)
{
    DbError::raise(kPayRunNoTopTier,
        QStringLiteral("[%1] 간이세액표 최고구간(%2원) 초과 세율이 등록되지 않았습니다.")
                .arg(date, grouped(rules.taxTable.last().from))
            + loadGuidance(QStringLiteral("QH027MS WTAX_TOP 1천만원초과"), date, rateScreenPlace()));
}

// The statutory figures of the pay date D: the insurance rates, the income-tax period with its
// simplified table and the tiers above it.
void readFigures(db::Connection &c, const QString &d, PayRules &rules)
{
    // The period of a table in force at D; its row goes to `read`.
    // The period of a table in force at D; its row goes to `read`. The refusal says which table to
    // fill from which date and on which screen.
    auto inForce
        = [&](const char *table, const QString &columns, const QString &label, const QString &place, const auto &read) {
              Query q(c,
                  QStringLiteral("SELECT FROM_DATE, %1 FROM %2 WHERE FROM_DATE = (SELECT MAX(FROM_DATE) FROM %2 WHERE "
                                 "FROM_DATE <= :pDATE AND COALESCE(TODA_DATE, '%3') >= :pDATE)")
                      .arg(columns, QLatin1String(table), kOpenEndDate));
              q.bind(QStringLiteral("pDATE"), d).exec();
              if (!q.next())
                  DbError::raise(kPayRunNoTable,
                      QStringLiteral("[%1] 에 적용할 %2이(가) 등록되지 않았습니다.").arg(d, label)
                          + loadGuidance(QLatin1String(table) + QStringLiteral(" ") + label, d, place));
              read(q);
          };
    inForce("QH010MS", QStringLiteral("UNEM_RATE"), QStringLiteral("4대보험 요율"),
        QStringLiteral("4대보험 요율 화면(QHI010)에서 등록하세요."),
        [&](const Query &q) { rules.unemploymentRate = q.decimal(1); });
    QString taxFrom;
    inForce("QH020MS", QStringLiteral("LABO_RATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD"),
        QStringLiteral("기초세율"), rateScreenPlace(), [&](const Query &q) {
            taxFrom = q.str(0);
            rules.unionRate = q.decimal(1);
            rules.residentRate = q.decimal(2);
            rules.childOne = q.int64(3);
            rules.childTwo = q.int64(4);
            rules.childMore = q.int64(5);
        });
    {
        QStringList cols;
        for (int n = 1; n <= 11; ++n) {
            cols << QStringLiteral("TAX_FAM_%1").arg(n);
            if (n >= 3)
                cols << QStringLiteral("TAX_FAM_%1DA").arg(n);
        }
        Query q(c,
            QStringLiteral(
                "SELECT TAX_FAM_FROM, TAX_FAM_TO, %1 FROM QH026MS WHERE FROM_DATE = :pFROM ORDER BY TAX_FAM_FROM")
                .arg(cols.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pFROM"), taxFrom).exec();
        while (q.next()) {
            TaxTableRow row;
            row.from = q.int64(0);
            row.to = q.int64(1);
            int i = 2;
            for (int n = 1; n <= 11; ++n) {
                if (!q.isNull(i))
                    row.cell[n] = q.int64(i);
                ++i;
                if (n >= 3) {
                    if (!q.isNull(i))
                        row.cellDa[n] = q.int64(i);
                    ++i;
                }
            }
            rules.taxTable << row;
        }
        if (rules.taxTable.isEmpty())
            DbError::raise(kPayRunNoTable,
                QStringLiteral("[%1] 에 적용할 간이세액표이(가) 등록되지 않았습니다.").arg(d)
                    + simplifiedTableGuidance(taxFrom, d));
    }
    for (const FigureRow &row : Figures(c).at(taxFrom, QStringLiteral("WTAX_TOP")).rows) {
        TaxTier tier;
        if (row.amtFrom)
            tier.from = row.amtFrom->toInt64();
        if (row.amtTo)
            tier.to = row.amtTo->toInt64();
        tier.base = row.baseAmt.value_or(Decimal()).toInt64();
        tier.rate = row.rate.value_or(Decimal());
        rules.tiers << tier;
    }
}

void readRules(db::Connection &c, const Period &p, const PayRunRequest &r, PayRules &rules)
{
    readFigures(c, p.toDate, rules);
    Query items(c,
        QStringLiteral("SELECT ALLW_CODE, ALLW_NPAY_YN, ALLW_EINS_YN, ALLW_LUNI_YN, ALLW_FTAX_YN, "
                       "ALLW_FTAX_LIMIT FROM QD020MS"));
    items.exec();
    while (items.next()) {
        AllowanceItem item { items.str(1) == u"Y", items.str(2) == u"Y", items.str(3) == u"Y", items.str(4) == u"Y",
            {} };
        if (!items.isNull(5))
            item.taxFreeLimit = items.int64(5);
        rules.items.insert(items.str(0), item);
    }
    rules.periodDays = p.days;
    rules.divisor = payDivisor(infoRow(c, kPayDivisorCode, kDefaultPayDivisor));
    rules.firstOfMonth = p.month.left(4) + u'-' + p.month.mid(4) + QStringLiteral("-01");
    rules.payMonthlyLeave = r.monthlyLeaveYn == u"Y";
    rules.payAccumulatedLeave = r.accumulatedLeaveYn == u"Y";
}

// Runs a statement bound with the month's parameters and hands each row to `row`.
template <typename F> void each(db::Connection &c, const QString &sql, const QHash<QString, QString> &params, F row)
{
    Query q(c, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        if (q.hasParam(it.key()))
            q.bind(it.key(), it.value());
    q.exec();
    while (q.next())
        row(q);
}

QHash<QString, QString> withValue(QHash<QString, QString> params, const QString &name, const QString &value)
{
    params.insert(name, value);
    return params;
}

// The fixed allowances of a pay code in force at :pTO_DATE, by employee; a basic pay or overtime
// allowance of 0 takes the step table's. The database gives each line's amount in one column and
// looks up the salary step only for the lines that take the step table's amount, in a sub-select
// under the CASE that the other lines never reach: a month's fixed allowances are most of what a
// run reads, and an outer join to the step table made PostgreSQL try the join for every line
// (reading 440,000 lines took 1.2-1.7 s with it, 0.2-0.4 s without).
template <typename F>
void readFixedItems(db::Connection &c, const QHash<QString, QString> &params, const QString &payCode, F take)
{
    QHash<QString, QString> codes;
    each(c,
        QStringLiteral("SELECT D.EMP_NO, D.ALLW_CODE, CASE WHEN NOT (D.ALLW_CODE IN ('A001', 'A002') AND "
                       "COALESCE(D.PALW_AMT, 0) = 0) THEN D.PALW_AMT ELSE (SELECT CASE WHEN D.ALLW_CODE = 'A001' "
                       "THEN S.SCLS_BASIC_AMT ELSE S.SCLS_OT_AMT END FROM QD010MS S WHERE S.SCLS_BGN_DATE = ")
            + stepTableDateSql(QStringLiteral(":pTO_DATE"))
            + QStringLiteral(" AND S.SCLS_EMP_CLS_CODE = E.EMP_CLS_CODE AND S.SCLS_SAL_CLS_CODE = ")
            + salaryStepSql(QStringLiteral("D.EMP_NO"), QStringLiteral(":pTO_DATE"))
            + QStringLiteral(
                ") END, D.PALW_REM FROM QD041DT D JOIN QA010MS E ON E.EMP_NO = D.EMP_NO WHERE D.PAY_CODE = "
                ":pFIXED_CODE AND D.PALW_BGN_DATE <= :pTO_DATE AND (D.PALW_END_DATE IS NULL OR D.PALW_END_DATE >= "
                ":pTO_DATE) ORDER BY D.EMP_NO, D.ALLW_CODE, D.PALW_BGN_DATE"),
        withValue(params, QStringLiteral("pFIXED_CODE"), payCode), [&](const Query &q) {
            // The month's lines share one string per item code.
            const QString code = q.str(1);
            auto it = codes.constFind(code);
            if (it == codes.constEnd())
                it = codes.insert(code, code);
            take(q.str(0), PayLine { *it, q.int64(2), q.str(3) });
        });
}

// The bonus tax method's history of each employee: m0 = the latest month before M of the year
// with a bonus row ('02', '04'..'10') of taxable pay, else the December before; p = the months
// after m0 up to M; S and W = the taxable pay and income tax of the employee's other rows of
// those months.
void readBonusHistory(
    db::Connection &c, const PayRules &rules, const QHash<QString, QString> &params, QHash<QString, PayInput> &inputs)
{
    struct Row
    {
        qint64 taxable = 0, tax = 0;
    };
    std::map<QString, std::map<std::pair<QString, QString>, Row>> history; // employee → (month, code)
    const QString range = QStringLiteral(" WHERE PAY_YM >= :pYEAR_FROM AND PAY_YM <= :pPAY_YM AND PAY_CODE < '70' "
                                         "AND NOT (PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE)");
    // The wholly taxable lines are summed by the database; the lines of tax-free items, few, are
    // taken one by one for their taxable part.
    QStringList taxFreeHolders;
    QHash<QString, QString> taxFreeParams = params;
    for (auto it = rules.items.begin(); it != rules.items.end(); ++it)
        if (it.value().taxFree) {
            taxFreeHolders << QStringLiteral(":pFREE%1").arg(taxFreeHolders.size());
            taxFreeParams.insert(taxFreeHolders.last().mid(1), it.key());
        }
    const QString taxFreeList = taxFreeHolders.isEmpty() ? QStringLiteral("''") : taxFreeHolders.join(u',');
    each(c,
        QStringLiteral("SELECT EMP_NO, PAY_YM, PAY_CODE, SUM(ALLW_AMT) FROM QD111DT") + range
            + QStringLiteral(" AND ALLW_CODE NOT IN (%1) GROUP BY EMP_NO, PAY_YM, PAY_CODE").arg(taxFreeList),
        taxFreeParams, [&](const Query &q) {
            if (inputs.contains(q.str(0)))
                history[q.str(0)][{ q.str(1), q.str(2) }].taxable += q.int64(3);
        });
    if (!taxFreeHolders.isEmpty())
        each(c,
            QStringLiteral("SELECT EMP_NO, PAY_YM, PAY_CODE, ALLW_CODE, ALLW_AMT FROM QD111DT") + range
                + QStringLiteral(" AND ALLW_CODE IN (%1)").arg(taxFreeList),
            taxFreeParams, [&](const Query &q) {
                if (!inputs.contains(q.str(0)))
                    return;
                const qint64 amount = q.int64(4);
                history[q.str(0)][{ q.str(1), q.str(2) }].taxable
                    += amount - PayCalc::taxFreePart(rules.items.value(q.str(3)), amount);
            });
    each(c,
        QStringLiteral("SELECT EMP_NO, PAY_YM, PAY_CODE, SUM(DEDU_AMT) FROM QD112DT") + range
            + QStringLiteral(" AND DEDU_CODE = 'A011' GROUP BY EMP_NO, PAY_YM, PAY_CODE"),
        params, [&](const Query &q) {
            if (inputs.contains(q.str(0)))
                history[q.str(0)][{ q.str(1), q.str(2) }].tax += q.int64(3);
        });
    const QString month = params.value(QStringLiteral("pPAY_YM"));
    for (auto &[emp, rows] : history) {
        QString m0 = QString::number(month.left(4).toInt() - 1) + QStringLiteral("12");
        for (const auto &[key, row] : rows)
            if (key.first < month && key.second != kRegularPay && key.second != u"03" && row.taxable > 0)
                m0 = std::max(m0, key.first);
        PayInput &in = inputs[emp];
        in.bonusMonths = (month.left(4).toInt() - m0.left(4).toInt()) * 12 + month.mid(4).toInt() - m0.mid(4).toInt();
        for (const auto &[key, row] : rows)
            if (key.first > m0) {
                in.priorTaxable += row.taxable;
                in.priorTax += row.tax;
            }
    }
    const int months = month.mid(4).toInt();
    for (PayInput &in : inputs)
        if (!history.count(in.empNo))
            in.bonusMonths = months;
}

// `population`, when given, replaces the run's own employees and exceptions (a condition on QA010MS E
// over the same parameters).
MonthData load(db::Connection &c, const Period &p, int payDay, const PayRunRequest &r, const PayRules &rules,
    const QString &population = {}, const QHash<QString, QString> &populationParams = {})
{
    MonthData d;
    const bool regular = r.payCode == kRegularPay;
    const QHash<QString, QString> params
        = { { QStringLiteral("pPAY_YM"), p.month }, { QStringLiteral("pPAY_CODE"), r.payCode },
              { QStringLiteral("pYEAR_FROM"), p.month.left(4) + QStringLiteral("01") },
              { QStringLiteral("pFROM_DATE"), p.fromDate }, { QStringLiteral("pTO_DATE"), p.toDate },
              { QStringLiteral("pNEXT_MONTH"), p.nextMonth }, { QStringLiteral("pPAY_DATE"), r.payDate },
              { QStringLiteral("pMONTH_12"), addMonths(p.month, -12) },
              { QStringLiteral("pMONTH_3"), addMonths(p.month, -3) },
              { QStringLiteral("pDELI_TO"), addDays(p.toDate, 29) }, { QStringLiteral("pEMP_NO"), r.empNo } };

    // The paid employees: the run's employees less those already settled as leavers; a leaver's
    // settlement pays the leaver alone.
    const bool leaver = r.rcalYn == u"Y";
    {
        Query q(c,
            QStringLiteral("SELECT E.EMP_NO, E.EMP_K_NAME, E.EMP_ENT_DATE, E.EMP_RET_DATE, E.EMP_ACC_DEPT_CODE, "
                           "E.EMP_LUNI_YN, E.EMP_KIND_CODE FROM QA010MS E WHERE ")
                + (!population.isEmpty() ? population
                                         : (leaver           ? QStringLiteral("E.EMP_NO = :pEMP_NO")
                                                   : regular ? regularPayInServiceCondition(QStringLiteral("E"))
                                                             : bonusPayCondition(r.payCode))
                            + QStringLiteral(" AND E.EMP_NO NOT IN ")
                            + (regular ? regularPayExceptionSql() : bonusPayExceptionSql()))
                + QStringLiteral(
                    " AND NOT EXISTS (SELECT 1 FROM QD110MS R WHERE R.PAY_YM = :pPAY_YM AND "
                    "R.PAY_CODE = :pPAY_CODE AND R.EMP_NO = E.EMP_NO AND R.PAY_RCAL_YN = 'Y' AND :pLEAVER = 'N') "
                    "AND (CAST(:pEMP_NO AS VARCHAR(8)) IS NULL OR E.EMP_NO = :pEMP_NO) ORDER BY E.EMP_NO"));
        bindRegularPayScope(q, p.month, payDay);
        q.bind(QStringLiteral("pEMP_NO"), r.empNo)
            .bind(QStringLiteral("pLEAVER"), r.rcalYn)
            .bind(QStringLiteral("pPAY_CODE"), r.payCode);
        if (!regular)
            bindBonusPayScope(
                q, r.payYm, r.payCode, r.payDate, r.monthlyLeaveYn, r.accumulatedLeaveYn, r.contractPayYn);
        for (auto it = populationParams.begin(); it != populationParams.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        while (q.next()) {
            Employee e { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5) == u"Y", q.str(6) };
            d.employees << e;
            PayInput in;
            in.empNo = e.empNo;
            in.retireDate = e.retDate;
            in.unionMember = e.unionMember;
            d.inputs.insert(e.empNo, in);
        }
    }
    auto input = [&](const QString &empNo) -> PayInput * {
        auto it = d.inputs.find(empNo);
        return it == d.inputs.end() ? nullptr : &it.value();
    };

    each(c,
        QStringLiteral("SELECT EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT, "
                       "PAY_HMND_REAR_CNT, PAY_TAX_RATE, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, "
                       "PAY_NPNS_AMT, PAY_HINS_DATE, PAY_NPNS_DATE, PAY_HINS_GRADE, PAY_NPNS_GRADE, PAY_CEXP_DEDU_YN "
                       "FROM QD040MS"),
        params, [&](const Query &q) {
            PayInput *in = input(q.str(0));
            if (!in)
                return;
            d.withPayBase.insert(in->empNo);
            in->spouse = q.str(1) == u"Y";
            in->parents = int(q.int64(2));
            in->children = int(q.int64(3));
            in->births = int(q.int64(4));
            in->childrenForTax = int(q.int64(5));
            in->taxRate = q.str(6);
            in->employmentMember = q.str(7) == u"Y";
            in->healthMember = q.str(8) == u"Y";
            in->health = q.int64(9);
            in->care = q.int64(10);
            in->pension = q.int64(11);
            in->healthDate = q.str(12);
            in->pensionDate = q.str(13);
            in->healthGrade = q.str(14);
            in->pensionGrade = q.str(15);
            if (q.str(16) == u"Y")
                d.fundMembers.insert(in->empNo);
        });

    // The lines come by employee: an employee's input is looked up once for all of his lines.
    auto fixedItems = [&](const QString &payCode, const auto &take) {
        QString last;
        PayInput *in = nullptr;
        readFixedItems(c, params, payCode, [&](const QString &empNo, const PayLine &line) {
            if (empNo != last || last.isNull()) {
                last = empNo;
                in = input(empNo);
            }
            if (in)
                take(*in, line);
        });
    };
    fixedItems(r.payCode, [&](PayInput &in, const PayLine &line) {
        if (in.fixed.isEmpty())
            d.withFixed.insert(in.empNo);
        in.fixed << line;
    });
    if (r.payCode == u"02" || r.payCode == u"09") {
        // Without a C004 of its own an employee is paid the company's rate of his regular items
        // that count for the bonus; contract staff at the run's contract rate.
        QSet<QString> bonusItems;
        each(c, QStringLiteral("SELECT ALLW_CODE FROM QD020MS WHERE ALLW_BON_YN = 'Y'"), params,
            [&](const Query &q) { bonusItems.insert(q.str(0)); });
        fixedItems(kRegularPay, [&](PayInput &in, const PayLine &line) {
            if (bonusItems.contains(line.code) && !PayCalc::isComputedItem(line.code))
                in.defaultBonusBase += line.amount;
        });
        const Decimal rate = Decimal::parse(infoRow(c, kDefaultBonusRateCode, kDefaultBonusRateDefault))
                                 .value_or(Decimal::fromInt64(100));
        Decimal contractRate = Decimal::fromInt64(100);
        each(c,
            QStringLiteral("SELECT CONT_PAY_RATE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                           "CONT_PAY_RATE IS NOT NULL"),
            params, [&](const Query &q) { contractRate = q.decimal(0); });
        for (const Employee &e : d.employees) {
            PayInput &in = d.inputs[e.empNo];
            in.defaultBonusRate = rate;
            in.contractRate = e.kind == u"03" ? contractRate : Decimal::fromInt64(100);
        }
    }
    each(c, QStringLiteral("SELECT EMP_NO, COUNT(*) FROM QA020MS WHERE FAM_PAY_YN = 'Y' GROUP BY EMP_NO"), params,
        [&](const Query &q) {
            if (PayInput *in = input(q.str(0)))
                in->familyPayMembers = int(q.int64(1));
        });

    // The regular bonus in the hourly base, from the company's date on.
    const QString bonusFrom = infoRow(c, kRegularBonusFromCode, kRegularBonusFromDefault);
    if (!bonusFrom.isEmpty() && bonusFrom <= p.fromDate)
        each(c,
            QStringLiteral("SELECT EMP_NO, SUM(ALLW_AMT) FROM QD111DT WHERE PAY_CODE = '02' AND ALLW_CODE = 'C004' "
                           "AND PAY_YM >= :pMONTH_12 AND PAY_YM < :pPAY_YM GROUP BY EMP_NO"),
            params, [&](const Query &q) {
                if (PayInput *in = input(q.str(0)))
                    in->regularBonus = q.int64(1);
            });

    // Days paid: service days of the period outside leaves of absence ('11', '20') and the last
    // 30 days of a maternity leave.
    QHash<QString, QList<Interval>> away;
    each(c,
        QStringLiteral(
            "SELECT EMP_NO, ANN_DATE, COALESCE(ANN_END_DATE, '%1') FROM QA140HS WHERE ANN_CODE IN ('11', '20') "
            "AND ANN_DATE <= :pTO_DATE AND COALESCE(ANN_END_DATE, '%1') >= :pFROM_DATE")
            .arg(kOpenEndDate),
        params, [&](const Query &q) {
            away[q.str(0)] << Interval { q.str(1), q.str(2) };
        });
    each(c,
        QStringLiteral("SELECT EMP_NO, DELI_E_DATE FROM QB130MS WHERE DELI_E_DATE >= :pFROM_DATE AND DELI_E_DATE <= "
                       ":pDELI_TO"),
        params, [&](const Query &q) {
            away[q.str(0)] << Interval { addDays(q.str(1), -29), q.str(1) };
        });
    const QStringList days = procs::periodDays(p.fromDate, p.toDate);
    for (const Employee &e : d.employees) {
        PayInput &in = d.inputs[e.empNo];
        const QList<Interval> off = away.value(e.empNo);
        const QString last = e.retDate.isEmpty() ? kOpenEndDate : e.retDate;
        in.serviceDays = int(std::count_if(days.begin(), days.end(),
            [&](const QString &day) { return e.entDate <= day && day <= last && !covers(off, day); }));
    }

    each(c, QStringLiteral("SELECT EMP_NO, ADD_HOLI_DAY FROM QB110MS WHERE WORK_MONT = :pPAY_YM"), params,
        [&](const Query &q) {
            if (PayInput *in = input(q.str(0)))
                in->suspensionDays = in->suspensionDays + q.decimal(1);
        });
    each(c, QStringLiteral("SELECT EMP_NO, N_CLO_HOLI FROM QB100MS WHERE WORK_MONT = :pPAY_YM"), params,
        [&](const Query &q) {
            if (PayInput *in = input(q.str(0)))
                in->suspensionDays = in->suspensionDays + q.decimal(1);
        });
    // A leaver is paid the month's own balances, those of the year included; a '04' run the
    // month's annual leave.
    each(c,
        r.payCode == u"04" ? QStringLiteral("SELECT EMP_NO, COALESCE(R_YEAR_HOLI, 0), 0 FROM QB100MS WHERE WORK_MONT = "
                                            ":pPAY_YM")
            : leaver
            ? QStringLiteral("SELECT EMP_NO, COALESCE(R_MONT_HOLI, 0) + COALESCE(R_YEAR_HOLI, 0) + "
                             "COALESCE(TR_YEAR_HOLI, 0), COALESCE(R_ACCU_HOLI, 0) FROM QB100MS WHERE WORK_MONT = "
                             ":pPAY_YM")
            : QStringLiteral("SELECT EMP_NO, R_MONT_HOLI, R_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = :pNEXT_MONTH"),
        params, [&](const Query &q) {
            if (PayInput *in = input(q.str(0))) {
                in->monthlyLeave = q.decimal(1);
                in->accumulatedLeave = q.decimal(2);
            }
        });
    each(c,
        QStringLiteral(
            "SELECT EMP_NO, PYEX_RATE FROM QD070MS WHERE PAY_CODE = :pPAY_CODE AND COALESCE(PYEX_CODE, ' ') <> '01' "
            "AND PYEX_BGN_YM <= :pPAY_YM AND COALESCE(PYEX_END_YM, '999999') >= :pPAY_YM "
            "ORDER BY EMP_NO, PYEX_BGN_YM"),
        params, [&](const Query &q) {
            if (PayInput *in = input(q.str(0)))
                in->exceptionRate = q.isNull(1) ? Decimal::fromInt64(100) : q.decimal(1);
        });

    // Overtime: extended hours outside work exceptions and holiday work, night hours outside work
    // exceptions, and the hours of each holiday-work day.
    QHash<QString, QList<Interval>> workExceptions;
    each(c,
        QStringLiteral("SELECT EMP_NO, WKEX_BGN_DATE, COALESCE(WKEX_END_DATE, '%1') FROM QB030MS WHERE "
                       "WKEX_WORK_EXCP_YN = 'Y' AND WKEX_BGN_DATE <= :pTO_DATE AND COALESCE(WKEX_END_DATE, '%1') >= "
                       ":pFROM_DATE")
            .arg(kOpenEndDate),
        params, [&](const Query &q) {
            workExceptions[q.str(0)] << Interval { q.str(1), q.str(2) };
        });
    QSet<QString> holidayWork; // "EMP|DAY"
    {
        const QStringList kinds
            = infoRow(c, kHolidayWorkKindsCode, kHolidayWorkKindsDefault).split(u',', Qt::SkipEmptyParts);
        QStringList holders;
        QHash<QString, QString> kindParams = params;
        for (int i = 0; i < kinds.size(); ++i) {
            holders << QStringLiteral(":pKIND%1").arg(i);
            kindParams.insert(QStringLiteral("pKIND%1").arg(i), kinds[i].trimmed());
        }
        if (!holders.isEmpty())
            each(c,
                QStringLiteral("SELECT EMP_NO, WORK_DATE FROM QB040MS WHERE WORK_DATE >= :pFROM_DATE AND WORK_DATE <= "
                               ":pTO_DATE AND WORK_KIND IN (%1)")
                    .arg(holders.join(QStringLiteral(", "))),
                kindParams, [&](const Query &q) {
                    if (!input(q.str(0)))
                        return;
                    holidayWork.insert(q.str(0) + u'|' + q.str(1));
                    d.inputs[q.str(0)].holidayWorkHours << Decimal();
                });
    }
    QHash<QString, int> holidayIndex;
    each(c,
        QStringLiteral("SELECT EMP_NO, WORK_DATE, DAY_E_OT, DAY_N_OT FROM QB070MS WHERE WORK_DATE >= :pFROM_DATE AND "
                       "WORK_DATE <= :pTO_DATE ORDER BY EMP_NO, WORK_DATE"),
        params, [&](const Query &q) {
            PayInput *in = input(q.str(0));
            if (!in)
                return;
            const bool excepted = covers(workExceptions.value(in->empNo), q.str(1));
            if (holidayWork.contains(in->empNo + u'|' + q.str(1))) {
                int &i = holidayIndex[in->empNo];
                if (i < in->holidayWorkHours.size())
                    in->holidayWorkHours[i++] = q.decimal(2);
            } else if (!excepted) {
                in->extendedHours = in->extendedHours + q.decimal(2);
            }
            if (!excepted)
                in->nightHours = in->nightHours + q.decimal(3);
        });
    {
        const attendance::SixDayWeekRange range = attendance::sixDayWeekRange(c, p.fromDate, p.toDate);
        Query q(
            c, QStringLiteral("SELECT W.EMP_NO, W.WEEK_6 FROM ") + attendance::sixDayWeeksSql() + QStringLiteral(" W"));
        attendance::bindSixDayWeeks(q, range);
        q.exec();
        while (q.next())
            if (PayInput *in = input(q.str(0)))
                in->sixDayCount = q.decimal(1);
    }
    // The average pay of suspension days (B050), which only the regular pay pays.
    if (regular) {
        const int averageDays = daysBetween(
            periodOf(addMonths(p.month, -3), payDay).fromDate, periodOf(addMonths(p.month, -1), payDay).toDate);
        for (PayInput &in : d.inputs)
            in.averageDays = averageDays;
        // The items counted for it first: the lines are then read by item and month (the index
        // of the lines by item), not every line of the three months; without such items there is
        // nothing to read.
        QStringList averaged;
        QHash<QString, QString> averageParams = params;
        each(c, QStringLiteral("SELECT ALLW_CODE FROM QD020MS WHERE ALLW_AVG_YN = 'Y'"), params, [&](const Query &q) {
            averaged << QStringLiteral(":pAVG%1").arg(averaged.size());
            averageParams.insert(averaged.last().mid(1), q.str(0));
        });
        if (!averaged.isEmpty())
            each(c,
                QStringLiteral("SELECT EMP_NO, SUM(ALLW_AMT) FROM QD111DT WHERE ALLW_CODE IN (%1) AND PAY_YM >= "
                               ":pMONTH_3 AND PAY_YM < :pPAY_YM AND PAY_CODE < '70' GROUP BY EMP_NO")
                    .arg(averaged.join(QStringLiteral(", "))),
                averageParams, [&](const Query &q) {
                    if (PayInput *in = input(q.str(0)))
                        in->averagePay = q.int64(1);
                });
    }

    // Deductions taken as they are.
    each(c,
        QStringLiteral("SELECT EMP_NO, DEDU_CODE, PDED_AMT, PDED_REM FROM QD042DT WHERE PAY_CODE = :pPAY_CODE AND "
                       "PDED_BGN_YM <= :pPAY_YM AND COALESCE(PDED_END_YM, '999999') >= :pPAY_YM "
                       "ORDER BY EMP_NO, DEDU_CODE, PDED_BGN_YM"),
        params, [&](const Query &q) {
            if (PayInput *in = input(q.str(0)))
                in->deductions << PayLine { q.str(1), q.int64(2), q.str(3) };
        });
    if (!regular) {
        readBonusHistory(c, rules, params, d.inputs);
        each(c, QStringLiteral("SELECT DEDU_CODE FROM QD030MS"), params,
            [&](const Query &q) { d.deductionItems.insert(q.str(0)); });
        return d;
    }
    QHash<QString, qint64> dorm;
    each(c,
        QStringLiteral("SELECT LODG_PERS, LODG_AMT FROM QI020MS WHERE LODG_IN_DATE <= :pTO_DATE AND "
                       "COALESCE(LODG_OUT_DATE, '%1') >= :pFROM_DATE ORDER BY LODG_PERS, LODG_IN_DATE")
            .arg(kOpenEndDate),
        params, [&](const Query &q) { dorm.insert(q.str(0), q.int64(1)); });
    for (auto it = dorm.begin(); it != dorm.end(); ++it)
        if (PayInput *in = input(it.key()))
            in->deductions << PayLine { QStringLiteral("D011"), it.value(), {} };
    each(c,
        QStringLiteral("SELECT C.EMP_NO, C.CLUB_CODE, K.CLUB_AMT FROM QD060MS C LEFT JOIN QI110MS K ON "
                       "K.CLUB_CODE = C.CLUB_CODE ORDER BY C.EMP_NO, C.CLUB_CODE"),
        params, [&](const Query &q) {
            PayInput *in = input(q.str(0));
            const QString club = q.str(1);
            if (!in || club.isEmpty() || q.int64(2) == 0)
                return;
            const QString code = QStringLiteral("D02") + club.right(1);
            d.clubItems.insert(in->empNo + u'|' + club, code);
            in->deductions << PayLine { code, q.int64(2), {} };
        });
    // The credit-union contracts running at the pay date. A hand payment stops the month whose pay
    // period holds its date (FromDate..ToDate), so one payment never stops two months' deductions. A
    // term of 0 months, like an empty one, sets no limit on the instalments.
    each(c,
        QStringLiteral("SELECT C.EMP_NO, C.KFCC_SEQ_NO, C.KFCC_CODE, K.ITEM1, C.KFCC_PAYM_AMT, "
                       "(SELECT MAX(D.KFCC_PAYM_CNT) FROM QD080DT D WHERE D.EMP_NO = C.EMP_NO AND D.KFCC_SEQ_NO = "
                       "C.KFCC_SEQ_NO) LAST_CNT, C.KFCC_TERM_MON FROM QD080MS C LEFT JOIN ZX010MS K ON K.HEAD = 'Q048' "
                       "AND K.DETAIL = C.KFCC_CODE WHERE COALESCE(C.KFCC_BGN_DATE, '1900-01-01') <= :pPAY_DATE AND "
                       "COALESCE(C.KFCC_END_DATE, '%1') >= :pPAY_DATE AND (C.KFCC_ABAN_DATE IS NULL OR "
                       "C.KFCC_ABAN_DATE > :pPAY_DATE) AND C.KFCC_PAYM_AMT > 0 AND NOT EXISTS (SELECT 1 FROM QD080DT H "
                       "WHERE H.EMP_NO = C.EMP_NO AND H.KFCC_SEQ_NO = C.KFCC_SEQ_NO AND COALESCE(H.KFCC_PAY_DEDU_YN, "
                       "'N') <> 'Y' AND H.KFCC_DEDU_DATE >= :pFROM_DATE AND H.KFCC_DEDU_DATE <= :pTO_DATE) "
                       "ORDER BY C.EMP_NO, C.KFCC_SEQ_NO")
            .arg(kOpenEndDate),
        params, [&](const Query &q) {
            PayInput *in = input(q.str(0));
            if (!in)
                return;
            const qint64 last = q.int64(5);
            if (q.int64(6) > 0 && last >= q.int64(6))
                return; // all instalments of the term paid
            Contract k { in->empNo, q.int64(1), q.str(2), q.str(3).trimmed(), q.int64(4), last };
            d.contracts[in->empNo] << k;
            if (!k.item.isEmpty())
                in->deductions << PayLine { k.item, k.instalment, {} };
        });
    each(c, QStringLiteral("SELECT DEDU_CODE FROM QD030MS"), params,
        [&](const Query &q) { d.deductionItems.insert(q.str(0)); });
    return d;
}

QString flagOrNo(const QString &v)
{
    return v.trimmed().isEmpty() ? QStringLiteral("N") : v.trimmed();
}

// A retroactive date as the screen passes it: blanks and dashes alone are no date.
QString retroDate(const QString &v)
{
    QString rest = v;
    rest.remove(u' ').remove(u'-');
    return rest.isEmpty() ? QString() : v.trimmed();
}

// A malformed condition, named as the pay run screen labels it ("급상여지급일을" and so on).
[[noreturn]] void badParameter(const QString &field)
{
    DbError::raise(kPayRunBadParameter, field + QStringLiteral(" 제대로 입력하세요."));
}

PayRunRequest checked(const PayRunRequest &raw)
{
    PayRunRequest r = raw;
    r.monthlyLeaveYn = flagOrNo(r.monthlyLeaveYn);
    r.accumulatedLeaveYn = flagOrNo(r.accumulatedLeaveYn);
    r.contractPayYn = flagOrNo(r.contractPayYn);
    r.rcalYn = flagOrNo(r.rcalYn);
    r.retroBegin = retroDate(r.retroBegin);
    r.retroEnd = retroDate(r.retroEnd);
    if (!isRealMonth(r.payYm))
        badParameter(QStringLiteral("급상여년월을"));
    static const QStringList runCodes = { QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
        QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
        QStringLiteral("09"), QStringLiteral("10") };
    if (!runCodes.contains(r.payCode))
        badParameter(QStringLiteral("급상여구분을"));
    if (!isRealDay(r.payDate))
        badParameter(QStringLiteral("급상여지급일을"));
    // A leaver's settlement is a '01' run of one employee.
    if (r.rcalYn != u"N" && (r.rcalYn != u"Y" || r.empNo.trimmed().isEmpty() || r.payCode != kRegularPay))
        badParameter(QStringLiteral("퇴직정산 대상을"));
    const std::pair<const char *, QString *> flags[] = { { "월차수당지급을", &r.monthlyLeaveYn },
        { "적치휴무지급을", &r.accumulatedLeaveYn }, { "계약직 지급여부를", &r.contractPayYn } };
    for (const auto &[field, value] : flags)
        if (*value != u"Y" && *value != u"N")
            badParameter(QString::fromUtf8(field));
    // The retroactive pay recomputes the whole month's runs of its dates, which end before its pay date.
    if (r.payCode == kRetroPay) {
        if (!r.empNo.trimmed().isEmpty())
            badParameter(QStringLiteral("사원번호를"));
        if (!isRealDay(r.retroBegin) || !isRealDay(r.retroEnd) || r.retroEnd < r.retroBegin || r.retroEnd >= r.payDate)
            DbError::raise(kPayRunRetroDates, QStringLiteral("소급시작일/소급종료일을 제대로 입력하세요."));
    }
    if (!r.retroBegin.isEmpty() && !isRealDay(r.retroBegin))
        badParameter(QStringLiteral("소급시작일을"));
    if (!r.retroEnd.isEmpty() && !isRealDay(r.retroEnd))
        badParameter(QStringLiteral("소급종료일을"));
    return r;
}

// Locks the header (and with it the run against a closing) and compares it with the request.
void lockHeader(db::Connection &c, const PayRunRequest &r, const QString &now)
{
    const QString month = shownMonth(r.payYm);
    const QString name = payCodeName(c, r.payCode);
    Query lock(c,
        QStringLiteral("UPDATE QD100MS SET U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE PAY_YM = "
                       ":pPAY_YM AND PAY_CODE = :pPAY_CODE AND COALESCE(PAY_CLOSE_YN, 'N') <> 'Y'"));
    lock.bindAll({ { QStringLiteral("pU_EMP_NO"), r.userEmpNo }, { QStringLiteral("pU_DATE"), now },
        { QStringLiteral("pU_IP"), r.userIp }, { QStringLiteral("pPAY_YM"), r.payYm },
        { QStringLiteral("pPAY_CODE"), r.payCode } });
    lock.exec();
    const int locked = lock.rowsAffected();
    Query h(c,
        QStringLiteral(
            "SELECT PAY_DATE, COALESCE(PAY_MONT_HOLI_YN, 'N'), COALESCE(PAY_ACCU_HOLI_YN, 'N'), "
            "PAY_RETR_BGN_DATE, PAY_RETR_END_DATE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"));
    h.bind(QStringLiteral("pPAY_YM"), r.payYm).bind(QStringLiteral("pPAY_CODE"), r.payCode).exec();
    if (!h.next())
        DbError::raise(kPayRunNoHeader,
            QStringLiteral("[%1] 의 [%2] 급상여 자료가 등록되지 않았습니다.\r(급상여 발생 화면에서 먼저 저장하세요)")
                .arg(month, name));
    if (locked != 1)
        DbError::raise(
            kPayRunClosed, QStringLiteral("[%1] 의 [%2] 마감이 완료되었으므로, 정산 할수 없습니다.").arg(month, name));
    // A leaver's settlement brings its own date and flags.
    if (r.rcalYn == u"N"
        && (h.str(0) != r.payDate || h.str(1) != r.monthlyLeaveYn || h.str(2) != r.accumulatedLeaveYn
            || retroDate(h.str(3)) != r.retroBegin || retroDate(h.str(4)) != r.retroEnd))
        DbError::raise(kPayRunChanged, QStringLiteral("급상여 정보가 변경 되었으므로, 저장한 후 정산하세요."));
}

// A leaver's settlement: the employee left within the month, his retirement settlement is not
// calculated, and but for an executive (kind '01') the month's leave balances are there. Returns
// the leaving date.
QString checkLeaver(db::Connection &c, const PayRunRequest &r, int payDay)
{
    const QHash<QString, QString> emp
        = { { QStringLiteral("pEMP_NO"), r.empNo }, { QStringLiteral("pPAY_YM"), r.payYm } };
    QString retDate, kind;
    each(c, QStringLiteral("SELECT EMP_RET_DATE, EMP_KIND_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), emp,
        [&](const Query &q) {
            retDate = q.str(0);
            kind = q.str(1);
        });
    if (!isRealDay(retDate) || payMonthOfDay(retDate, payDay) != r.payYm)
        DbError::raise(kPayRunNotLeaver,
            QStringLiteral("사원번호 : [%1] 퇴직일자(%2)가 급여년월(%3)과 맞지 않습니다.")
                .arg(r.empNo, retDate, shownMonth(r.payYm)));
    bool done = false;
    each(c, QStringLiteral("SELECT 1 FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1' AND RCAL_CALC_YN = 'Y'"),
        emp, [&](const Query &) { done = true; });
    if (done)
        DbError::raise(kPayRunRetirementDone, QStringLiteral("퇴직 정산이 완료되었으므로, 급여를 정산 할수 없습니다."));
    bool balances = false;
    each(c, QStringLiteral("SELECT 1 FROM QB100MS WHERE WORK_MONT = :pPAY_YM AND EMP_NO = :pEMP_NO"), emp,
        [&](const Query &) { balances = true; });
    if (!balances && kind != u"01")
        DbError::raise(kPayRunNoBalances,
            QStringLiteral("[%1] 휴무/휴가 자료가 존재하지 않으므로, 급여를 정산 할수 없습니다.")
                .arg(shownMonth(r.payYm)));
    return retDate;
}

void checkPayBase(const MonthData &d)
{
    QStringList missing;
    QString first;
    for (const Employee &e : d.employees)
        if (d.withFixed.contains(e.empNo) && !d.withPayBase.contains(e.empNo)) {
            if (missing.isEmpty())
                first = QStringLiteral("[%1] %2").arg(e.empNo, e.name);
            missing << e.empNo;
        }
    if (!missing.isEmpty())
        DbError::raise(kPayRunNoPayBase,
            QStringLiteral("급여기본 자료가 없는 사원이 있습니다.\r%1 외 %2명").arg(first).arg(missing.size() - 1));
}

void checkItems(const MonthData &d, const PayRules &rules, const QString &empNo, const PayResult &result)
{
    for (const Contract &k : d.contracts.value(empNo))
        if (k.item.isEmpty())
            DbError::raise(
                kPayRunNoItem, QStringLiteral("새마을금고 구분 [%1] 의 공제항목이 지정되지 않았습니다.").arg(k.kind));
    for (const PayLine &line : result.allowances)
        if (!rules.items.contains(line.code))
            DbError::raise(kPayRunNoItem, QStringLiteral("급여 항목 [%1] 이(가) 등록되지 않았습니다.").arg(line.code));
    for (const PayLine &line : result.deductions) {
        if (d.deductionItems.contains(line.code))
            continue;
        for (auto it = d.clubItems.begin(); it != d.clubItems.end(); ++it)
            if (it.key().startsWith(empNo + u'|') && it.value() == line.code)
                DbError::raise(kPayRunNoItem,
                    QStringLiteral("동호회 [%1] 의 공제항목 [%2] 이(가) 등록되지 않았습니다.")
                        .arg(it.key().mid(empNo.size() + 1), line.code));
        DbError::raise(kPayRunNoItem, QStringLiteral("급여 항목 [%1] 이(가) 등록되지 않았습니다.").arg(line.code));
    }
}

Query &audit(Query &q, const PayRunRequest &r, const QString &now)
{
    return q.bind(QStringLiteral("pU_EMP_NO"), r.userEmpNo)
        .bind(QStringLiteral("pU_DATE"), now)
        .bind(QStringLiteral("pU_IP"), r.userIp);
}

// The congratulatory fund of a '01' run (F001): what was left from the latest earlier month plus
// the employees' shares of the events dated in the period, divided among the deducted employees
// (K) and HR's added count (A), cut to ten won; the month's QC050MS row keeps the figures and the
// remainder. A one-employee run keeps the month's figures and deducts the share they set.
qint64 congratulatoryFund(db::Connection &c, const Period &p, const PayRunRequest &r, const QString &now, qint64 k)
{
    auto number = [&](const QString &sql, const QHash<QString, QString> &params) {
        Query q(c, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        return q.next() && !q.isNull(0) ? q.int64(0) : qint64(0);
    };
    const QHash<QString, QString> month = { { QStringLiteral("pPAY_YM"), p.month } };
    if (!r.empNo.isEmpty())
        return number(QStringLiteral("SELECT CEXP_DEDU_PERS_AMT FROM QC050MS WHERE CEXP_YM = :pPAY_YM"), month);
    Query row(c, QStringLiteral("SELECT CEXP_DEDU_ADD_PERS_CNT FROM QC050MS WHERE CEXP_YM = :pPAY_YM"));
    row.bind(QStringLiteral("pPAY_YM"), p.month).exec();
    const bool exists = row.next();
    const qint64 a = exists && !row.isNull(0) ? row.int64(0) : 0;
    row.close();
    const qint64 prev = number(QStringLiteral("SELECT CEXP_REMD_AMT FROM QC050MS WHERE CEXP_YM = (SELECT "
                                              "MAX(CEXP_YM) FROM QC050MS WHERE CEXP_YM < :pPAY_YM)"),
        month);
    const qint64 total = number(QStringLiteral("SELECT SUM(CEXP_EMP_AMT) FROM QC040MS WHERE CEXP_DATE >= :pFROM AND "
                                               "CEXP_DATE <= :pTO"),
        { { QStringLiteral("pFROM"), p.fromDate }, { QStringLiteral("pTO"), p.toDate } });
    const qint64 share = PayCalc::fundShare(prev + total, k + a);
    Query write(c,
        exists ? QStringLiteral(
            "UPDATE QC050MS SET CEXP_PREV_AMT = :pPREV, CEXP_TOT_AMT = :pTOT, CEXP_DEDU_PERS_CNT = :pK, "
            "CEXP_DEDU_PERS_AMT = :pPERS, CEXP_DEDU_AMT = :pDEDU, CEXP_DEDU_ADD_AMT = :pADD, CEXP_REMD_AMT = "
            ":pREMD, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE CEXP_YM = :pPAY_YM")
               : QStringLiteral(
                   "INSERT INTO QC050MS (CEXP_YM, CEXP_PREV_AMT, CEXP_TOT_AMT, CEXP_DEDU_PERS_CNT, "
                   "CEXP_DEDU_ADD_PERS_CNT, CEXP_DEDU_PERS_AMT, CEXP_DEDU_AMT, CEXP_DEDU_ADD_AMT, CEXP_REMD_AMT, "
                   "U_EMP_NO, U_DATE, U_IP) VALUES (:pPAY_YM, :pPREV, :pTOT, :pK, NULL, :pPERS, :pDEDU, :pADD, "
                   ":pREMD, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    write.bindAll({ { QStringLiteral("pPAY_YM"), p.month }, { QStringLiteral("pPREV"), prev },
        { QStringLiteral("pTOT"), total }, { QStringLiteral("pK"), k }, { QStringLiteral("pPERS"), share },
        { QStringLiteral("pDEDU"), share * k }, { QStringLiteral("pADD"), share * a },
        { QStringLiteral("pREMD"), prev + total - share * (k + a) }, { QStringLiteral("pU_EMP_NO"), r.userEmpNo },
        { QStringLiteral("pU_DATE"), now }, { QStringLiteral("pU_IP"), r.userIp } });
    write.exec();
    return share;
}

// One result row to write with its lines.
struct ResultRow
{
    QString empNo, payDate, accDept, rcalYn, yearYn, c003Yn, exceptYn;
    qint64 norm = 0, allowanceTotal = 0, deductionTotal = 0, net = 0;
    qint64 taxFreeFood = 0, taxFreeDrive = 0, taxFreeOther = 0;
    QList<PayLine> allowances, deductions;
};

// The keys of a run's earlier results that the run replaces in place: the employees of
// its rows and tax-free amounts, the employee and item of its lines, each sorted.
struct StoredResults
{
    std::vector<QString> rows, taxFree;
    std::vector<std::pair<QString, QString>> allowances, deductions;
};

// Walks the keys a table held (sorted) beside the keys written now, in the same order: a key it
// held is written over, a new one inserted; the held keys passed over are the stale ones. A key
// written twice matches once, so the second write is an insert that fails on the primary key as
// it always did.
template <typename Key> class HeldKeys
{
public:
    explicit HeldKeys(const std::vector<Key> *held)
        : m_held(held)
    {
    }
    bool take(const Key &key)
    {
        if (!m_held)
            return false;
        while (m_at < m_held->size() && (*m_held)[m_at] < key)
            m_stale.push_back((*m_held)[m_at++]);
        if (m_at < m_held->size() && (*m_held)[m_at] == key) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Whether any key was held: without one every row is new.
    bool any() const { return m_held && !m_held->empty(); }
    std::vector<Key> stale()
    {
        if (m_held)
            m_stale.insert(m_stale.end(), m_held->begin() + qsizetype(m_at), m_held->end());
        return std::move(m_stale);
    }

private:
    const std::vector<Key> *m_held;
    std::size_t m_at = 0;
    std::vector<Key> m_stale;
};

// Deletes rows of a result table of the month and pay code by their whole key: an employee's
// (`keys` of employee numbers), or an employee's item (`keys` of employee and item, the item in
// `codeColumn`).
template <typename Keys>
void removeByKey(db::Connection &c, const QString &table, const QString &codeColumn, const QString &payYm,
    const QString &payCode, const Keys &keys)
{
    if (keys.empty())
        return;
    if constexpr (std::is_convertible_v<typename Keys::value_type, QString>) {
        if (c.isPostgres()) {
            // Up to 10,000 employees a statement, their numbers bound as one array: no join for
            // the planner to misjudge, and the per-statement checks of the lines' keys
            // (database/functions/B0-statement-keys.sql) run once for 10,000 results instead of
            // once for each. While the statistics do not yet know the month (a rerun right after
            // the run that wrote it) PostgreSQL reads the month's rows by the key's first two
            // columns and keeps those of the numbers: one pass a statement, so few statements.
            Query remove(c,
                QStringLiteral("DELETE FROM %1 WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND EMP_NO = ANY "
                               "(CAST(:pEMP_NOS AS TEXT[]))")
                    .arg(table));
            constexpr std::size_t kChunk = 10000;
            for (std::size_t at = 0; at < keys.size(); at += kChunk) {
                QStringList chunk;
                for (std::size_t i = at; i < std::min(keys.size(), at + kChunk); ++i)
                    chunk << keys[i];
                remove.bind(QStringLiteral("pPAY_YM"), payYm)
                    .bind(QStringLiteral("pPAY_CODE"), payCode)
                    .bind(QStringLiteral("pEMP_NOS"), procs::textArray(chunk))
                    .exec();
            }
            return;
        }
    }
    db::BulkStatement remove(c,
        QStringLiteral("DELETE FROM %1 WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND EMP_NO = :pEMP_NO")
                .arg(table)
            + (codeColumn.isEmpty() ? QString() : QStringLiteral(" AND %1 = :pCODE").arg(codeColumn)));
    remove.row().bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pPAY_CODE"), payCode);
    for (const auto &key : keys) {
        if constexpr (std::is_convertible_v<decltype(key), QString>) {
            remove.row().bind(QStringLiteral("pEMP_NO"), key);
            remove.add(key);
        } else {
            remove.row().bind(QStringLiteral("pEMP_NO"), key.first).bind(QStringLiteral("pCODE"), key.second);
            remove.add(key.first + u' ' + key.second);
        }
    }
    remove.finish();
}

// An insert into one of the result tables and, where the run replaces earlier results, the update
// of a row by its whole key with the same values. The update sets every column the insert leaves
// out to NULL, as a new row would have it.
//
// On SQLite each such row is updated by its key as it comes. On PostgreSQL the rows to update are
// first copied into a temporary table keyed like the result table, which then updates the
// month's rows in one statement: one check of the lines' statement keys instead of one a row,
// and, with room on the table's pages (database/schema/B2-pay-result-page-room.sql), a heap-only
// update that touches none of the table's indexes. That statement joins the two in one pass of
// each (see finish), whatever the planner makes of statistics that do not yet know the month.
class ResultWrite
{
public:
    ResultWrite(db::Connection &c, const QString &table, const QStringList &keys, const QStringList &columns,
        const QStringList &values, const QStringList &cleared, bool replacing, const PayRunRequest &r,
        const QString &now, const QString &payYm, const QString &payCode)
        : m_insert(c, insertInto(table, keys, columns, values))
    {
        shared(m_insert.row(), r, now, payYm, payCode);
        if (!replacing)
            return;
        // The new values: a held row's own (N) on PostgreSQL, the statement's parameters on SQLite.
        const bool pg = c.isPostgres();
        const QStringList names = parameters(keys);
        QStringList set, where;
        for (qsizetype i = 0; i < columns.size(); ++i)
            set << columns[i] + QStringLiteral(" = ") + (pg ? QStringLiteral("N.") + columns[i] : values[i]);
        for (const char *audit : { "U_EMP_NO", "U_DATE", "U_IP" })
            set << QLatin1String(audit) + QStringLiteral(" = ") + (pg ? QStringLiteral("N.") : QStringLiteral(":p"))
                    + QLatin1String(audit);
        for (const QString &column : cleared)
            set << column + QStringLiteral(" = NULL");
        if (pg) {
            const QString held = QStringLiteral("INSA_HELD_") + table;
            c.execute(QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(held));
            // Its primary key is made once the rows are in (finish): built from the rows at once it
            // took a third of the time the rows took to enter it one by one (440,000 lines: 0.57 s
            // against 1.3 s).
            c.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2)").arg(held, table));
            m_heldKey = keys.join(QStringLiteral(", "));
            for (qsizetype i = 0; i < keys.size(); ++i) {
                where << QStringLiteral("T.%1 = N.%1").arg(keys[i]);
                // The month and pay code also as values, so that the table is read by its key.
                if (keys[i] == u"PAY_YM" || keys[i] == u"PAY_CODE")
                    where << QStringLiteral("T.%1 = %2").arg(keys[i], names[i]);
            }
            m_held = held;
            m_heldUpdate = QStringLiteral("UPDATE %1 T SET %2 FROM %3 N WHERE %4")
                               .arg(table, set.join(QStringLiteral(", ")), held, where.join(QStringLiteral(" AND ")));
            m_payYm = payYm;
            m_payCode = payCode;
            m_update.emplace(c, insertInto(held, keys, columns, values));
        } else {
            for (qsizetype i = 0; i < keys.size(); ++i)
                where << keys[i] + QStringLiteral(" = ") + names[i];
            m_update.emplace(c,
                QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(table, set.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
        }
        shared(m_update->row(), r, now, payYm, payCode);
    }
    // The statement for a row: the update when its key was held.
    db::BulkStatement &to(bool held) { return held ? *m_update : m_insert; }
    void finish(db::Connection &c)
    {
        // The update began inside the insert's bulk write and ends first.
        if (m_update) {
            m_update->finish();
            if (!m_held.isEmpty()) {
                // The held rows and the month's rows are both read in the order of the primary key
                // and merged, one pass of each whatever the statistics know of the month: a
                // look-up of the key for each held row walked the primary key of a table holding a
                // year 440,000 times (3.7 s), and a hash of the held rows, larger than the memory
                // a statement sorts in, went to disk in batches (3.0 s against 1.5 s merged, April
                // written over a year, one run each). The settings end with the statement; a
                // failure undoes them with the transaction or savepoint.
                c.execute(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(m_held, m_heldKey));
                c.execute(QStringLiteral("ANALYZE %1").arg(m_held));
                c.execute(QStringLiteral("SET enable_nestloop = off"));
                c.execute(QStringLiteral("SET enable_hashjoin = off"));
                Query update(c, m_heldUpdate);
                update.bind(QStringLiteral("pPAY_YM"), m_payYm).bind(QStringLiteral("pPAY_CODE"), m_payCode);
                update.exec();
                c.execute(QStringLiteral("RESET enable_nestloop"));
                c.execute(QStringLiteral("RESET enable_hashjoin"));
                c.execute(QStringLiteral("DROP TABLE %1").arg(m_held));
            }
        }
        m_insert.finish();
    }

private:
    static QString insertInto(
        const QString &table, const QStringList &keys, const QStringList &columns, const QStringList &values)
    {
        return QStringLiteral("INSERT INTO %1 (%2, %3, U_EMP_NO, U_DATE, U_IP) VALUES (%4, %5, :pU_EMP_NO, :pU_DATE, "
                              ":pU_IP)")
            .arg(table, keys.join(QStringLiteral(", ")), columns.join(QStringLiteral(", ")),
                parameters(keys).join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    // The parameter of each key column: PAY_YM as :pPAY_YM.
    static QStringList parameters(const QStringList &keys)
    {
        QStringList out;
        for (const QString &key : keys)
            out << (key == u"ALLW_CODE" || key == u"DEDU_CODE" ? QStringLiteral(":pCODE") : QStringLiteral(":p") + key);
        return out;
    }
    // What every row shares is bound once; the bindings stay for the rows that follow.
    static void shared(
        Query &q, const PayRunRequest &r, const QString &now, const QString &payYm, const QString &payCode)
    {
        audit(q, r, now).bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pPAY_CODE"), payCode);
    }

    db::BulkStatement m_insert;
    std::optional<db::BulkStatement> m_update;
    // PostgreSQL: the temporary table of the held rows and the statement that updates from it.
    QString m_held, m_heldKey, m_heldUpdate, m_payYm, m_payCode;
};

// Writes the rows of a month and pay code with their lines and tax-free amounts through the bulk
// path; each bulk write is atomic under a savepoint of its own. Rows and lines go in the order of
// the tables' primary keys (employee, then item).
//
// With `replacing` (the keys of the run's own earlier results, which are still there) a row or
// line whose key was held is updated in place and the held keys not written again are deleted at
// the end. Neither touches an index or foreign key of the tables: on SQLite, which rewrites only
// the indexes holding a changed column and checks a foreign key only when its columns change,
// writing a month over itself costs a look-up and the row, where removing it and inserting it
// again went through three indexes and two keys of tables holding a year of lines both ways; on
// PostgreSQL, where a key deleted in the same transaction stays in its index until the end and
// each new line's unique check visits it, see ResultWrite.
void writeResults(db::Connection &c, const QString &payYm, const QString &payCode, const QList<ResultRow> &results,
    const PayRunRequest &r, const QString &now, const StoredResults *replacing = nullptr)
{
    std::vector<const ResultRow *> order;
    order.reserve(results.size());
    for (const ResultRow &x : results)
        order.push_back(&x);
    std::stable_sort(
        order.begin(), order.end(), [](const ResultRow *a, const ResultRow *b) { return a->empNo < b->empNo; });
    const QStringList rowKey = { QStringLiteral("PAY_YM"), QStringLiteral("PAY_CODE"), QStringLiteral("EMP_NO") };

    HeldKeys<QString> heldRows(replacing ? &replacing->rows : nullptr);
    {
        ResultWrite rows(c, QStringLiteral("QD110MS"), rowKey,
            { QStringLiteral("PAY_DATE"), QStringLiteral("PAY_RCAL_YN"), QStringLiteral("PAY_YEAR_YN"),
                QStringLiteral("PAY_C003_YN"), QStringLiteral("PAY_EXCEPT_YN"), QStringLiteral("PAY_NORM_AMT"),
                QStringLiteral("PAY_ALLW_TOT_AMT"), QStringLiteral("PAY_DEDU_TOT_AMT"), QStringLiteral("PAY_REAL_AMT"),
                QStringLiteral("PAY_ACC_DEPT_CODE") },
            { QStringLiteral(":pPAY_DATE"), QStringLiteral(":pRCAL"), QStringLiteral(":pYEAR"),
                QStringLiteral(":pC003"), QStringLiteral(":pEXCEPT"), QStringLiteral(":pNORM"),
                QStringLiteral(":pALLW"), QStringLiteral(":pDEDU"), QStringLiteral(":pREAL"),
                QStringLiteral(":pACC_DEPT") },
            { QStringLiteral("CHECK_YN"), QStringLiteral("CHECK_DATE") }, heldRows.any(), r, now, payYm, payCode);
        for (const ResultRow *x : order) {
            db::BulkStatement &write = rows.to(heldRows.take(x->empNo));
            write.row()
                .bind(QStringLiteral("pEMP_NO"), x->empNo)
                .bind(QStringLiteral("pPAY_DATE"), x->payDate)
                .bind(QStringLiteral("pRCAL"), x->rcalYn)
                .bind(QStringLiteral("pYEAR"), x->yearYn)
                .bind(QStringLiteral("pC003"), x->c003Yn)
                .bind(QStringLiteral("pEXCEPT"), x->exceptYn)
                .bind(QStringLiteral("pNORM"), x->norm)
                .bind(QStringLiteral("pALLW"), x->allowanceTotal)
                .bind(QStringLiteral("pDEDU"), x->deductionTotal)
                .bind(QStringLiteral("pREAL"), x->net)
                .bind(QStringLiteral("pACC_DEPT"), x->accDept);
            write.add(x->empNo);
        }
        rows.finish(c);
    }

    using LineKey = std::pair<QString, QString>;
    auto writeLines = [&](const char *table, const char *codeColumn, const char *amountColumn, const char *remarkColumn,
                          bool allowances) {
        const QString codeKey = QLatin1String(codeColumn);
        HeldKeys<LineKey> held(replacing ? (allowances ? &replacing->allowances : &replacing->deductions) : nullptr);
        {
            ResultWrite lines(c, QLatin1String(table), rowKey + QStringList { codeKey },
                { QLatin1String(amountColumn), QLatin1String(remarkColumn) },
                { QStringLiteral(":pAMT"), QStringLiteral(":pREM") }, {}, held.any(), r, now, payYm, payCode);
            std::vector<const PayLine *> sorted;
            for (const ResultRow *x : order) {
                const QList<PayLine> &source = allowances ? x->allowances : x->deductions;
                sorted.clear();
                for (const PayLine &line : source)
                    sorted.push_back(&line);
                std::stable_sort(
                    sorted.begin(), sorted.end(), [](const PayLine *a, const PayLine *b) { return a->code < b->code; });
                for (const PayLine *line : sorted) {
                    db::BulkStatement &write = lines.to(held.take({ x->empNo, line->code }));
                    write.row()
                        .bind(QStringLiteral("pEMP_NO"), x->empNo)
                        .bind(QStringLiteral("pCODE"), line->code)
                        .bind(QStringLiteral("pAMT"), line->amount)
                        .bind(QStringLiteral("pREM"), line->remark);
                    write.add(x->empNo + u' ' + line->code);
                }
            }
            lines.finish(c);
        }
        removeByKey(c, QLatin1String(table), codeKey, payYm, payCode, held.stale());
    };
    writeLines("QD111DT", "ALLW_CODE", "ALLW_AMT", "ALLW_REM", true);
    writeLines("QD112DT", "DEDU_CODE", "DEDU_AMT", "DEDU_REM", false);

    // The tax-free amounts: a row only where some amount is not 0, every amount column filled (the
    // kinds the run does not pay with 0), so the statistics count only the employees paid tax-free.
    HeldKeys<QString> heldTaxFree(replacing ? &replacing->taxFree : nullptr);
    {
        QStringList columns, values;
        for (const char *kind : { "NIGHT", "FOOD", "FOREIN", "RETIRE", "HEALTH", "UNEM", "DRIVE", "MEAL", "ETC" }) {
            columns << QStringLiteral("FREETAX_") + QLatin1String(kind);
            const QString paid = QLatin1String(kind);
            values << (paid == u"FOOD" || paid == u"DRIVE" || paid == u"ETC" ? QStringLiteral(":p") + paid
                                                                             : QStringLiteral("0"));
        }
        ResultWrite taxFree(
            c, QStringLiteral("QD150MS"), rowKey, columns, values, {}, heldTaxFree.any(), r, now, payYm, payCode);
        for (const ResultRow *x : order) {
            if (x->taxFreeFood == 0 && x->taxFreeDrive == 0 && x->taxFreeOther == 0)
                continue;
            db::BulkStatement &write = taxFree.to(heldTaxFree.take(x->empNo));
            write.row()
                .bind(QStringLiteral("pEMP_NO"), x->empNo)
                .bind(QStringLiteral("pFOOD"), x->taxFreeFood)
                .bind(QStringLiteral("pDRIVE"), x->taxFreeDrive)
                .bind(QStringLiteral("pETC"), x->taxFreeOther);
            write.add(x->empNo);
        }
        taxFree.finish(c);
    }
    removeByKey(c, QStringLiteral("QD150MS"), {}, payYm, payCode, heldTaxFree.stale());
    removeByKey(c, QStringLiteral("QD110MS"), {}, payYm, payCode, heldRows.stale());
}

// A run recomputed by a '03' run: its header.
struct RetroRun
{
    QString month, code, payDate, monthlyLeaveYn, accumulatedLeaveYn, contractPayYn, closeYn;
};

// The amounts of the lines per item. An item whose lines come to 0 is left out, as if it had no
// line: rows paid before zero lines were left out still hold them, and they differ in nothing.
std::map<QString, qint64> amountsByCode(const QList<PayLine> &lines)
{
    std::map<QString, qint64> out;
    for (const PayLine &line : lines)
        out[line.code] += line.amount;
    std::erase_if(out, [](const auto &entry) { return entry.second == 0; });
    return out;
}

// The lines of `now` less those of `before`, per item; the non-zero ones, with the newer remark.
QList<PayLine> lineDifference(const QList<PayLine> &now, const QList<PayLine> &before)
{
    std::map<QString, PayLine> out;
    for (const PayLine &line : now) {
        PayLine &x = out[line.code];
        x.code = line.code;
        x.amount += line.amount;
        x.remark = line.remark;
    }
    for (const PayLine &line : before) {
        PayLine &x = out[line.code];
        x.code = line.code;
        x.amount -= line.amount;
        if (x.remark.isEmpty())
            x.remark = line.remark;
    }
    QList<PayLine> list;
    for (const auto &entry : out)
        if (entry.second.amount != 0)
            list << entry.second;
    return list;
}

// The 'N' result rows of a month and pay code as they stand, with their lines and tax-free
// amounts, of the employees in `scope` (the retroactive pay's employees up to `retroEnd`).
QList<ResultRow> storedRows(
    db::Connection &c, const QString &month, const QString &code, const QSet<QString> &scope, const QString &retroEnd)
{
    const QHash<QString, QString> params
        = { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code },
              { QStringLiteral("pRETRO_END"), retroEnd }, { QStringLiteral("pRETRO_NEXT"), addDays(retroEnd, 1) } };
    // The database leaves out the lines of employees outside the '03' population.
    const QString employees = QStringLiteral(" AND EMP_NO IN (SELECT E.EMP_NO FROM QA010MS E WHERE ")
        + retroPayCondition(QStringLiteral(":pRETRO_END"), QStringLiteral(":pRETRO_NEXT")) + u')';
    QList<ResultRow> rows;
    QHash<QString, qsizetype> index;
    each(c,
        QStringLiteral("SELECT R.EMP_NO, R.PAY_DATE, R.PAY_ACC_DEPT_CODE, R.PAY_RCAL_YN, R.PAY_YEAR_YN, R.PAY_C003_YN, "
                       "R.PAY_EXCEPT_YN, R.PAY_NORM_AMT, R.PAY_ALLW_TOT_AMT, R.PAY_DEDU_TOT_AMT, R.PAY_REAL_AMT, "
                       "F.FREETAX_FOOD, F.FREETAX_DRIVE, F.FREETAX_ETC FROM QD110MS R LEFT JOIN QD150MS F ON "
                       "F.PAY_YM = R.PAY_YM AND F.PAY_CODE = R.PAY_CODE AND F.EMP_NO = R.EMP_NO WHERE R.PAY_YM = "
                       ":pPAY_YM AND R.PAY_CODE = :pPAY_CODE AND R.PAY_RCAL_YN = 'N' ORDER BY R.EMP_NO"),
        params, [&](const Query &q) {
            if (!scope.contains(q.str(0)))
                return;
            index.insert(q.str(0), rows.size());
            rows << ResultRow { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.int64(7),
                q.int64(8), q.int64(9), q.int64(10), q.int64(11), q.int64(12), q.int64(13), {}, {} };
        });
    for (const bool allowances : { true, false })
        each(c,
            (allowances ? QStringLiteral("SELECT EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM FROM QD111DT WHERE PAY_YM = "
                                         ":pPAY_YM AND PAY_CODE = :pPAY_CODE")
                        : QStringLiteral("SELECT EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM FROM QD112DT WHERE PAY_YM = "
                                         ":pPAY_YM AND PAY_CODE = :pPAY_CODE"))
                + employees + QStringLiteral(" ORDER BY 1, 2"),
            params, [&](const Query &q) {
                const auto it = index.constFind(q.str(0));
                if (it == index.constEnd())
                    return;
                ResultRow &row = rows[*it];
                (allowances ? row.allowances : row.deductions) << PayLine { q.str(1), q.int64(2), q.str(3) };
            });
    return rows;
}

// The first-paid copy (stage 7) of the rows that changed: the database copies the original rows
// of the employees with a difference row (stage 9) as they stand, lines and tax-free amounts too.
void copyFirstPaid(db::Connection &c, const QString &month, const QString &code, QChar type, const PayRunRequest &r,
    const QString &now)
{
    const std::pair<const char *, const char *> tables[] = {
        { "QD110MS",
            "PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, PAY_EXCEPT_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, "
            "PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE" },
        { "QD111DT", "ALLW_CODE, ALLW_AMT, ALLW_REM" },
        { "QD112DT", "DEDU_CODE, DEDU_AMT, DEDU_REM" },
        { "QD150MS",
            "FREETAX_NIGHT, FREETAX_FOOD, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, FREETAX_UNEM, "
            "FREETAX_DRIVE, FREETAX_MEAL, FREETAX_ETC" },
    };
    // Each copy is one statement over a month's rows: its foreign-key checks, one a row, run on
    // the generic plans.
    db::GenericPlans generic(c);
    for (const auto &[table, columns] : tables) {
        const QString list = QLatin1String(columns);
        QString source = list;
        source.replace(QStringLiteral(", "), QStringLiteral(", O.")).prepend(QStringLiteral("O."));
        Query q(c,
            QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2, U_EMP_NO, U_DATE, U_IP) SELECT O.PAY_YM, "
                           ":pFIRST_CODE, O.EMP_NO, %3, :pU_EMP_NO, :pU_DATE, :pU_IP FROM %1 O WHERE O.PAY_YM = "
                           ":pPAY_YM AND O.PAY_CODE = :pPAY_CODE AND EXISTS (SELECT 1 FROM QD110MS N WHERE N.PAY_YM "
                           "= :pPAY_YM AND N.PAY_CODE = :pDIFF_CODE AND N.EMP_NO = O.EMP_NO)")
                .arg(QLatin1String(table), list, source));
        audit(q, r, now)
            .bind(QStringLiteral("pFIRST_CODE"), retroPayCode(u'7', type))
            .bind(QStringLiteral("pDIFF_CODE"), retroPayCode(u'9', type))
            .bind(QStringLiteral("pPAY_YM"), month)
            .bind(QStringLiteral("pPAY_CODE"), code)
            .exec();
    }
}

// The quantities of the computed items as the original row paid them (its remarks): hours,
// days, six-day weeks, suspension days, leave days and family members.
void quantitiesOf(const ResultRow &original, PayInput &in)
{
    auto quantity = [&](const char *code) {
        for (const PayLine &line : original.allowances)
            if (line.code == QLatin1String(code))
                return Decimal::parse(line.remark.trimmed()).value_or(Decimal());
        return Decimal();
    };
    in.extendedHours = quantity("B033");
    in.nightHours = quantity("B022");
    in.sixDayCount = quantity("B051");
    in.suspensionDays = quantity("B050");
    in.monthlyLeave = quantity("C002");
    in.accumulatedLeave = quantity("C003");
    in.familyPayMembers = int(quantity("C005").truncated(0).toInt64());
}

// The retroactive pay ('03'): every closed run of the retro dates recomputed today for the '03'
// run's employees; the rows that differ are kept as first paid (7t), recomputed (8t) and the
// difference (9t), and each employee's '03' row pays the sum of his differences. Returns the '03'
// rows written.
int runRetroPay(db::Connection &c, const PayRunRequest &r, int payDay, const QString &now)
{
    QList<RetroRun> runs;
    each(c,
        QStringLiteral("SELECT PAY_YM, PAY_CODE, PAY_DATE, COALESCE(PAY_MONT_HOLI_YN, 'N'), "
                       "COALESCE(PAY_ACCU_HOLI_YN, 'N'), COALESCE(CONT_PAY_YN, 'N'), COALESCE(PAY_CLOSE_YN, 'N') FROM "
                       "QD100MS WHERE PAY_YM < :pPAY_YM AND PAY_CODE IN ('01', '02', '04', '05', '06', '07', '08', "
                       "'09') AND PAY_DATE >= :pRETRO_BGN AND PAY_DATE <= :pRETRO_END ORDER BY PAY_YM, PAY_CODE"),
        { { QStringLiteral("pPAY_YM"), r.payYm }, { QStringLiteral("pRETRO_BGN"), r.retroBegin },
            { QStringLiteral("pRETRO_END"), r.retroEnd } },
        [&](const Query &q) {
            runs << RetroRun { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6) };
        });
    for (const RetroRun &run : runs) {
        const QString name = payCodeName(c, run.code);
        if (run.closeYn != u"Y")
            DbError::raise(kPayRunRetroOpen,
                QStringLiteral("소급기간의 [%1] [%2] 마감되지 않았습니다.\r(먼저 마감하시기 바랍니다)")
                    .arg(shownMonth(run.month), name));
        const QString other = Query::scalar(c,
            QStringLiteral("SELECT MIN(PAY_YM) FROM QD120MS WHERE RETR_PAY_YM = :pRETR_YM AND RETR_PAY_CODE = "
                           ":pRETR_CODE AND PAY_YM <> :pPAY_YM"),
            { { QStringLiteral("pRETR_YM"), run.month }, { QStringLiteral("pRETR_CODE"), run.code },
                { QStringLiteral("pPAY_YM"), r.payYm } });
        if (!other.isEmpty())
            DbError::raise(kPayRunRetroTaken,
                QStringLiteral("[%1] [%2] 은(는) 이미 [%3] 소급에서 정산되었습니다.")
                    .arg(shownMonth(run.month), name, shownMonth(other)));
    }
    const QString taxDate = Query::scalar(c,
        QStringLiteral("SELECT PAY_TAX_DATE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"),
        { { QStringLiteral("pPAY_YM"), r.payYm }, { QStringLiteral("pPAY_CODE"), r.payCode } });

    RemoveRunProducts(c, r.payYm, r.payCode, QString(), r.userEmpNo, r.userIp);

    // The employees of the '03' run at the end of the retro dates.
    QSet<QString> targets;
    QHash<QString, QString> accDept;
    each(c,
        QStringLiteral("SELECT E.EMP_NO, E.EMP_ACC_DEPT_CODE FROM QA010MS E WHERE ") + retroPayCondition()
            + QStringLiteral(" AND E.EMP_NO NOT IN ") + bonusPayExceptionSql(),
        { { QStringLiteral("pBASE_DATE"), r.retroEnd }, { QStringLiteral("pBASE_NEXT"), addDays(r.retroEnd, 1) },
            { QStringLiteral("pPAY_YM"), r.payYm }, { QStringLiteral("pPAY_CODE"), r.payCode } },
        [&](const Query &q) {
            targets.insert(q.str(0));
            accDept.insert(q.str(0), q.str(1));
        });

    std::map<QString, std::pair<QList<PayLine>, QList<PayLine>>> retro; // employee → summed allowances, deductions
    std::map<QString, std::array<qint64, 3>> retroTaxFree;
    QHash<QString, AllowanceItem> items;
    QSet<QString> deductionItems;
    for (const RetroRun &run : runs) {
        const QChar type = run.code[1];
        Query listed(c,
            QStringLiteral(
                "INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE, U_EMP_NO, U_DATE, "
                "U_IP) VALUES (:pPAY_YM, :pRETR_YM, :pRETR_CODE, :pRETR_TYPE, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        audit(listed, r, now)
            .bind(QStringLiteral("pPAY_YM"), r.payYm)
            .bind(QStringLiteral("pRETR_YM"), run.month)
            .bind(QStringLiteral("pRETR_CODE"), run.code)
            .bind(QStringLiteral("pRETR_TYPE"), QString(type))
            .exec();
        for (const QChar stage : { u'7', u'8', u'9' }) {
            Query header(c,
                QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, "
                               "PAY_TAX_DATE, PAY_REM, PAY_CLOSE_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pPAY_YM, "
                               ":pPAY_CODE, :pPAY_DATE, :pMONT, :pACCU, :pTAX_DATE, :pREM, 'N', :pU_EMP_NO, :pU_DATE, "
                               ":pU_IP)"));
            audit(header, r, now)
                .bind(QStringLiteral("pPAY_YM"), run.month)
                .bind(QStringLiteral("pPAY_CODE"), retroPayCode(stage, type))
                .bind(QStringLiteral("pPAY_DATE"), run.payDate)
                .bind(QStringLiteral("pMONT"), run.monthlyLeaveYn)
                .bind(QStringLiteral("pACCU"), run.accumulatedLeaveYn)
                .bind(QStringLiteral("pTAX_DATE"), taxDate)
                .bind(QStringLiteral("pREM"), shownMonth(r.payYm) + QStringLiteral(" 소급"))
                .exec();
        }
        const QList<ResultRow> originals = storedRows(c, run.month, run.code, targets, r.retroEnd);
        if (originals.isEmpty())
            continue;

        // Today's computation of the run: its tables, fixed items and step table at its own date,
        // the quantities as first paid, the deductions taken as they are left as they were.
        const PayRunRequest q { run.month, run.code, QString(), run.payDate, QStringLiteral("N"), run.monthlyLeaveYn,
            run.accumulatedLeaveYn, QString(), QString(), run.contractPayYn, r.userEmpNo, r.userIp };
        Period p = periodOf(run.month, payDay);
        if (run.code != kRegularPay)
            p.toDate = run.payDate;
        PayRules rules;
        readRules(c, p, q, rules);
        rules.payCode = run.code;
        rules.payMonthlyLeave = rules.payAccumulatedLeave = true;
        items = rules.items;
        const MonthData d = load(c, p, payDay, q, rules,
            retroPayCondition(QStringLiteral(":pRETRO_END"), QStringLiteral(":pRETRO_NEXT"))
                + QStringLiteral(" AND EXISTS (SELECT 1 FROM QD110MS O WHERE O.PAY_YM = :pPAY_YM AND O.PAY_CODE = "
                                 ":pPAY_CODE AND O.EMP_NO = E.EMP_NO AND O.PAY_RCAL_YN = 'N')"),
            { { QStringLiteral("pRETRO_END"), r.retroEnd },
                { QStringLiteral("pRETRO_NEXT"), addDays(r.retroEnd, 1) } });
        deductionItems = d.deductionItems;

        QList<ResultRow> recomputed, differences;
        for (const ResultRow &o : originals) {
            if (!d.inputs.contains(o.empNo))
                continue;
            PayInput in = d.inputs.value(o.empNo);
            quantitiesOf(o, in);
            in.deductions.clear();
            const PayResult today = PayCalc::employee(rules, in);
            const PayCalc::Statutory before = PayCalc::statutory(rules, in, PayCalc::bases(rules, o.allowances));
            if (today.beyondTopTier || !before.incomeTax)
                noTopTier(p.toDate, rules);
            checkItems(d, rules, o.empNo, today);

            // The deductions as first taken, the computed ones moved by what today's rule gives more.
            std::map<QString, PayLine> deductions;
            for (const PayLine &line : o.deductions)
                deductions[line.code] = line;
            const std::map<QString, qint64> computedNow = amountsByCode(today.deductions);
            const std::pair<const char *, qint64> moved[] = { { "A011", *before.incomeTax },
                { "A012", before.residentTax }, { "A021", before.employment }, { "C001", before.unionDues } };
            for (const auto &[code, was] : moved) {
                const QString key = QLatin1String(code);
                const auto it = computedNow.find(key);
                const qint64 amount = (deductions.count(key) ? deductions[key].amount : 0)
                    + (it == computedNow.end() ? 0 : it->second) - was;
                if (amount == 0)
                    deductions.erase(key);
                else
                    deductions[key]
                        = PayLine { key, amount, deductions.count(key) ? deductions[key].remark : QString() };
            }
            ResultRow row = o;
            row.norm = today.ordinaryWage;
            row.allowances = today.allowances;
            row.deductions.clear();
            row.deductionTotal = 0;
            for (const auto &entry : deductions) {
                row.deductions << entry.second;
                row.deductionTotal += entry.second.amount;
            }
            row.allowanceTotal = today.allowanceTotal;
            row.net = row.allowanceTotal - row.deductionTotal;
            row.taxFreeFood = today.taxFreeFood;
            row.taxFreeDrive = today.taxFreeDrive;
            row.taxFreeOther = today.taxFreeOther;
            if (amountsByCode(row.allowances) == amountsByCode(o.allowances)
                && amountsByCode(row.deductions) == amountsByCode(o.deductions))
                continue;

            ResultRow difference = row;
            difference.norm = row.norm - o.norm;
            difference.allowances = lineDifference(row.allowances, o.allowances);
            difference.deductions = lineDifference(row.deductions, o.deductions);
            difference.allowanceTotal = row.allowanceTotal - o.allowanceTotal;
            difference.deductionTotal = row.deductionTotal - o.deductionTotal;
            difference.net = row.net - o.net;
            difference.taxFreeFood = row.taxFreeFood - o.taxFreeFood;
            difference.taxFreeDrive = row.taxFreeDrive - o.taxFreeDrive;
            difference.taxFreeOther = row.taxFreeOther - o.taxFreeOther;
            auto &[allowances, deducted] = retro[o.empNo];
            allowances << difference.allowances;
            for (PayLine line : difference.deductions) {
                if (line.code == u"A021")
                    line.code = QStringLiteral("A022"); // the employment insurance of earlier months
                deducted << line;
            }
            std::array<qint64, 3> &taxFree = retroTaxFree[o.empNo];
            taxFree[0] += difference.taxFreeFood;
            taxFree[1] += difference.taxFreeDrive;
            taxFree[2] += difference.taxFreeOther;
            recomputed << row;
            differences << difference;
        }
        writeResults(c, run.month, retroPayCode(u'8', type), recomputed, r, now);
        writeResults(c, run.month, retroPayCode(u'9', type), differences, r, now);
        copyFirstPaid(c, run.month, run.code, type, r, now);
    }

    // Each employee's '03' row: the differences summed per item, the ordinary wage of the pay date.
    QHash<QString, qint64> ordinaryWage;
    readFixedItems(
        c, { { QStringLiteral("pTO_DATE"), r.payDate } }, kRegularPay, [&](const QString &empNo, const PayLine &line) {
            if (retro.count(empNo) && !PayCalc::isComputedItem(line.code) && items.value(line.code).ordinaryWage)
                ordinaryWage[empNo] += line.amount;
        });
    QList<ResultRow> rows;
    for (const auto &[empNo, lines] : retro) {
        ResultRow row { empNo, r.payDate, accDept.value(empNo), QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("N"), QStringLiteral("N"), ordinaryWage.value(empNo), 0, 0, 0, retroTaxFree[empNo][0],
            retroTaxFree[empNo][1], retroTaxFree[empNo][2], lineDifference(lines.first, {}),
            lineDifference(lines.second, {}) };
        for (PayLine &line : row.allowances)
            line.remark.clear();
        for (PayLine &line : row.deductions) {
            line.remark.clear();
            if (!deductionItems.contains(line.code))
                DbError::raise(
                    kPayRunNoItem, QStringLiteral("급여 항목 [%1] 이(가) 등록되지 않았습니다.").arg(line.code));
        }
        for (const PayLine &line : row.allowances)
            row.allowanceTotal += line.amount;
        for (const PayLine &line : row.deductions)
            row.deductionTotal += line.amount;
        row.net = row.allowanceTotal - row.deductionTotal;
        rows << row;
    }
    writeResults(c, r.payYm, r.payCode, rows, r, now);
    return int(rows.size());
}

} // namespace

QString regularPayInServiceCondition(const QString &alias)
{
    return QStringLiteral("%1.EMP_ENT_DATE <= :pTO_DATE AND COALESCE(%1.EMP_RET_DATE, '%2') >= :pNEXT_FROM_DATE")
        .arg(alias, kOpenEndDate);
}

QString regularPayExceptionSql()
{
    return QStringLiteral(
        "(SELECT X.EMP_NO FROM QD070MS X WHERE X.PAY_CODE = '01' AND X.PYEX_CODE = '01' AND X.PYEX_BGN_YM <= :pPAY_YM "
        "AND COALESCE(X.PYEX_END_YM, '999999') >= :pPAY_YM "
        "UNION SELECT M.EMP_NO FROM QB130MS M WHERE M.DELI_E_DATE <= :pDELI_LIMIT AND M.DELI_E_DATE >= :pTO_DATE "
        "UNION SELECT H.EMP_NO FROM QA140HS H WHERE H.ANN_CODE IN ('11', '20') AND H.ANN_DATE <= :pFROM_DATE AND "
        "COALESCE(H.ANN_END_DATE, '%1') >= :pTO_DATE)")
        .arg(kOpenEndDate);
}

QString bonusPayCondition(const QString &payCode)
{
    const QString inService
        = QStringLiteral("E.EMP_ENT_DATE <= :pBASE_DATE AND COALESCE(E.EMP_RET_DATE, '%1') >= :pBASE_DATE")
              .arg(kOpenEndDate);
    if (payCode == u"02" || payCode == u"09")
        return QStringLiteral(
            "E.EMP_ENT_DATE <= :pBASE_DATE AND E.EMP_RET_DATE IS NULL AND (E.EMP_KIND_CODE = '02' OR "
            "(E.EMP_KIND_CODE = '03' AND :pCONT_PAY_YN = 'Y')) AND E.EMP_CLS_CODE >= '11' AND E.EMP_CLS_CODE NOT IN "
            "('98', '99')");
    if (payCode == u"04")
        return QStringLiteral(
            "E.EMP_ENT_DATE <= :pBASE_DATE AND E.EMP_RET_DATE IS NULL AND EXISTS (SELECT 1 FROM QB100MS H "
            "WHERE H.EMP_NO = E.EMP_NO AND H.WORK_MONT = :pPAY_YM AND H.R_YEAR_HOLI > 0)");
    if (payCode == u"05")
        return inService
            + QStringLiteral(" AND EXISTS (SELECT 1 FROM QB100MS H WHERE H.EMP_NO = E.EMP_NO AND H.WORK_MONT = "
                             ":pNEXT_MONTH AND ((:pMONT_HOLI_YN = 'Y' AND H.R_MONT_HOLI > 0) OR (:pACCU_HOLI_YN = 'Y' "
                             "AND H.R_ACCU_HOLI > 0)))");
    if (payCode == u"06" || payCode == u"07" || payCode == u"08" || payCode == u"10")
        return inService
            + QStringLiteral(" AND EXISTS (SELECT 1 FROM QD041DT F WHERE F.EMP_NO = E.EMP_NO AND F.PAY_CODE = "
                             ":pPAY_CODE AND F.PALW_BGN_DATE <= :pBASE_DATE AND COALESCE(F.PALW_END_DATE, '%1') >= "
                             ":pBASE_DATE)")
                  .arg(kOpenEndDate);
    return QStringLiteral("1 = 0");
}

QString retroPayCondition(const QString &baseDate, const QString &baseNext)
{
    return QStringLiteral(
        "E.EMP_KIND_CODE IN ('02', '03', '04', '05') AND E.EMP_CLS_CODE >= '11' AND E.EMP_CLS_CODE <> '98' AND "
        "COALESCE(E.EMP_SAL_CLS_CODE, ' ') <> '99' AND E.EMP_ENT_DATE <= %2 AND COALESCE(E.EMP_RET_DATE, "
        "'%1') >= %3")
        .arg(kOpenEndDate, baseDate, baseNext);
}

QString bonusPayExceptionSql()
{
    return QStringLiteral("(SELECT X.EMP_NO FROM QD070MS X WHERE X.PAY_CODE = :pPAY_CODE AND X.PYEX_CODE = '01' AND "
                          "X.PYEX_BGN_YM <= :pPAY_YM AND COALESCE(X.PYEX_END_YM, '999999') >= :pPAY_YM)");
}

void bindBonusPayScope(db::Query &query, const QString &payYm, const QString &payCode, const QString &baseDate,
    const QString &monthlyLeaveYn, const QString &accumulatedLeaveYn, const QString &contractPayYn)
{
    const QHash<QString, QString> values = { { QStringLiteral("pPAY_YM"), payYm },
        { QStringLiteral("pPAY_CODE"), payCode }, { QStringLiteral("pBASE_DATE"), baseDate },
        { QStringLiteral("pNEXT_MONTH"), addMonths(payYm, 1) }, { QStringLiteral("pMONT_HOLI_YN"), monthlyLeaveYn },
        { QStringLiteral("pACCU_HOLI_YN"), accumulatedLeaveYn }, { QStringLiteral("pCONT_PAY_YN"), contractPayYn } };
    for (auto it = values.begin(); it != values.end(); ++it)
        if (query.hasParam(it.key()))
            query.bind(it.key(), it.value());
}

void bindRegularPayScope(db::Query &query, const QString &payYm, int payDay)
{
    const Period p = periodOf(payYm, payDay);
    const QHash<QString, QString> values = { { QStringLiteral("pFROM_DATE"), p.fromDate },
        { QStringLiteral("pTO_DATE"), p.toDate }, { QStringLiteral("pNEXT_FROM_DATE"), addDays(p.toDate, 1) },
        // The last 30 days of a maternity leave cover the whole period: DELI_E_DATE - 29 <= FromDate.
        { QStringLiteral("pDELI_LIMIT"), addDays(p.fromDate, 29) }, { QStringLiteral("pPAY_YM"), payYm } };
    for (auto it = values.begin(); it != values.end(); ++it)
        if (query.hasParam(it.key()))
            query.bind(it.key(), it.value());
}

QString payMonthOfDay(const QString &day, int payDay)
{
    return procs::payMonthOf(QDate::fromString(day, Qt::ISODate), payDay);
}

namespace {

// RemoveRunProducts; with `kept` the result rows, lines and tax-free amounts stay and their keys go
// to `kept`, for the run that writes over them (writeResults).
void removeRunProducts(db::Connection &c, const QString &payYm, const QString &payCode, const QString &empNo,
    const QString &userEmpNo, const QString &userIp, bool withSettlement, StoredResults *kept)
{
    // A leaver's settlement takes the employee's row whatever it is; a run only its own rows.
    const QString rows
        = withSettlement ? QStringLiteral("R.PAY_RCAL_YN IN ('N', 'Y')") : QStringLiteral("R.PAY_RCAL_YN = 'N'");
    const QString runRows = QStringLiteral("SELECT R.EMP_NO FROM QD110MS R WHERE R.PAY_YM = :pPAY_YM AND R.PAY_CODE = "
                                           ":pPAY_CODE AND R.PAY_RCAL_YN = 'N' AND (CAST(:pEMP_NO AS VARCHAR(8)) IS "
                                           "NULL OR R.EMP_NO = :pEMP_NO)");
    QString scope = runRows;
    scope.replace(QStringLiteral("R.PAY_RCAL_YN = 'N'"), rows);
    auto bindScope = [&](Query &q) -> Query & {
        return q.bind(QStringLiteral("pPAY_YM"), payYm)
            .bind(QStringLiteral("pPAY_CODE"), payCode)
            .bind(QStringLiteral("pEMP_NO"), empNo);
    };
    const QString now = procs::auditNow(c);

    if (payCode == kRegularPay || payCode == u"05") {
        // The days off the rows paid go back to the next month's balances.
        struct Back
        {
            Decimal monthly, accumulated;
        };
        std::map<QString, Back> back;
        Query lines(c,
            QStringLiteral("SELECT L.EMP_NO, L.ALLW_CODE, L.ALLW_REM FROM QD111DT L WHERE L.PAY_YM = :pPAY_YM AND "
                           "L.PAY_CODE = :pPAY_CODE AND L.ALLW_CODE IN ('C002', 'C003') AND L.EMP_NO IN (")
                + runRows + u')');
        bindScope(lines).exec();
        while (lines.next()) {
            const Decimal days = Decimal::parse(lines.str(2)).value_or(Decimal());
            Back &b = back[lines.str(0)];
            (lines.str(1) == u"C002" ? b.monthly : b.accumulated) = days;
        }
        lines.close();
        if (!back.empty()) {
            db::BulkStatement update(c,
                QStringLiteral(
                    "UPDATE QB100MS SET R_MONT_HOLI = COALESCE(R_MONT_HOLI, 0) + :pMONT, P_MONT_HOLI = CASE "
                    "WHEN COALESCE(P_MONT_HOLI, 0) > :pMONT THEN P_MONT_HOLI - :pMONT ELSE 0 END, R_ACCU_HOLI = "
                    "COALESCE(R_ACCU_HOLI, 0) + :pACCU, P_ACCU_HOLI = CASE WHEN COALESCE(P_ACCU_HOLI, 0) > :pACCU "
                    "THEN P_ACCU_HOLI - :pACCU ELSE 0 END, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = "
                    ":pU_IP WHERE WORK_MONT = :pWORK_MONT AND EMP_NO = :pEMP_NO"));
            for (const auto &[emp, b] : back) {
                update.row()
                    .bind(QStringLiteral("pMONT"), b.monthly)
                    .bind(QStringLiteral("pACCU"), b.accumulated)
                    .bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
                    .bind(QStringLiteral("pU_DATE"), now)
                    .bind(QStringLiteral("pU_IP"), userIp)
                    .bind(QStringLiteral("pWORK_MONT"), addMonths(payYm, 1))
                    .bind(QStringLiteral("pEMP_NO"), emp);
                update.add(emp);
            }
            update.finish();
        }
    }

    // Credit-union repayments deducted by the rows: dated their stored pay date or the 25th of the
    // pay month (where earlier data put them).
    Query repayments(c,
        QStringLiteral("DELETE FROM QD080DT WHERE PAY_CODE = :pPAY_CODE AND KFCC_PAY_DEDU_YN = 'Y' AND EXISTS ("
                       "SELECT 1 FROM QD110MS R WHERE R.PAY_YM = :pPAY_YM AND R.PAY_CODE = :pPAY_CODE AND ")
            + rows
            + QStringLiteral(" AND R.EMP_NO = QD080DT.EMP_NO AND (R.PAY_DATE = QD080DT.KFCC_DEDU_DATE OR "
                             "QD080DT.KFCC_DEDU_DATE = :pDAY25) AND (CAST(:pEMP_NO AS VARCHAR(8)) IS NULL OR "
                             "R.EMP_NO = :pEMP_NO))"));
    bindScope(repayments)
        .bind(QStringLiteral("pDAY25"), payYm.left(4) + u'-' + payYm.mid(4, 2) + QStringLiteral("-25"))
        .exec();

    // The employees whose rows go are read once and each table loses their rows by the whole
    // key, one statement an employee on the bulk path. A join with the run's rows (or a list of
    // numbers) would depend on the planner's estimates, and right after a run wrote a month the
    // statistics know nothing of it: PostgreSQL then planned the join as a loop over the whole
    // month for every row (minutes for 10,000 employees). By the whole key every delete is an
    // index look-up whatever the statistics say.
    std::vector<QString> employees;
    {
        Query who(c, scope);
        bindScope(who).exec();
        while (who.next())
            employees.push_back(who.str(0));
    }
    if (kept) {
        // The keys the run will write over: the month's keys of its pay code read along the
        // primary key (the index holds them), those of the employees in the scope kept.
        if (!std::is_sorted(employees.begin(), employees.end()))
            std::sort(employees.begin(), employees.end());
        const auto inScope
            = [&](const QString &emp) { return std::binary_search(employees.begin(), employees.end(), emp); };
        const QString oneEmployee = empNo.isEmpty() ? QString() : QStringLiteral(" AND EMP_NO = :pEMP_NO");
        auto keysOf = [&](const char *table, const char *codeColumn, auto &out) {
            Query q(c,
                QStringLiteral("SELECT EMP_NO%2 FROM %1 WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE")
                        .arg(QLatin1String(table),
                            codeColumn ? QStringLiteral(", ") + QLatin1String(codeColumn) : QString())
                    + oneEmployee);
            q.bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pPAY_CODE"), payCode);
            if (!empNo.isEmpty())
                q.bind(QStringLiteral("pEMP_NO"), empNo);
            q.exec();
            while (q.next()) {
                const QString emp = q.str(0);
                if (!inScope(emp))
                    continue;
                if constexpr (std::is_same_v<std::decay_t<decltype(out)>, std::vector<QString>>)
                    out.push_back(emp);
                else
                    out.emplace_back(emp, q.str(1));
            }
            if (!std::is_sorted(out.begin(), out.end()))
                std::sort(out.begin(), out.end());
        };
        keysOf("QD111DT", "ALLW_CODE", kept->allowances);
        keysOf("QD112DT", "DEDU_CODE", kept->deductions);
        keysOf("QD150MS", nullptr, kept->taxFree);
        kept->rows = employees;
    } else {
        for (const char *table : { "QD150MS", "QD112DT", "QD111DT", "QD110MS" })
            removeByKey(c, QLatin1String(table), {}, payYm, payCode, employees);
    }

    if (payCode == kRetroPay && empNo.isEmpty()) {
        // The retroactive runs the month's '03' made: their rows, lines, tax-free amounts and
        // headers, then the list.
        QList<std::pair<QString, QChar>> made;
        each(c, QStringLiteral("SELECT RETR_PAY_YM, RETR_PAY_TYPE, RETR_PAY_CODE FROM QD120MS WHERE PAY_YM = :pPAY_YM"),
            { { QStringLiteral("pPAY_YM"), payYm } }, [&](const Query &q) {
                const QString type = q.str(1).trimmed();
                made << std::pair { q.str(0), type.isEmpty() ? q.str(2).right(1).at(0) : type.at(0) };
            });
        // Removing many rows at once, each checked against the tables that refer to it.
        db::GenericPlans generic(c);
        for (const auto &[month, type] : made)
            for (const char *table : { "QD150MS", "QD112DT", "QD111DT", "QD110MS", "QD100MS" }) {
                Query q(c,
                    QStringLiteral("DELETE FROM %1 WHERE PAY_YM = :pRETR_YM AND PAY_CODE IN (:pCODE7, :pCODE8, "
                                   ":pCODE9)")
                        .arg(QLatin1String(table)));
                q.bindAll(
                    { { QStringLiteral("pRETR_YM"), month }, { QStringLiteral("pCODE7"), retroPayCode(u'7', type) },
                        { QStringLiteral("pCODE8"), retroPayCode(u'8', type) },
                        { QStringLiteral("pCODE9"), retroPayCode(u'9', type) } });
                q.exec();
            }
        Query list(c, QStringLiteral("DELETE FROM QD120MS WHERE PAY_YM = :pPAY_YM"));
        list.bind(QStringLiteral("pPAY_YM"), payYm).exec();
    }

    if (payCode == kRegularPay && empNo.isEmpty()) {
        // The congratulatory-fund figures of the month go; HR's added count stays for the next run.
        Query keep(c,
            QStringLiteral(
                "UPDATE QC050MS SET CEXP_PREV_AMT = NULL, CEXP_TOT_AMT = NULL, CEXP_DEDU_PERS_CNT = NULL, "
                "CEXP_DEDU_PERS_AMT = NULL, CEXP_DEDU_AMT = NULL, CEXP_DEDU_ADD_AMT = NULL, CEXP_REMD_AMT = NULL, "
                "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE CEXP_YM = :pPAY_YM AND "
                "CEXP_DEDU_ADD_PERS_CNT IS NOT NULL"));
        keep.bindAll({ { QStringLiteral("pU_EMP_NO"), userEmpNo }, { QStringLiteral("pU_DATE"), now },
            { QStringLiteral("pU_IP"), userIp }, { QStringLiteral("pPAY_YM"), payYm } });
        keep.exec();
        Query drop(
            c, QStringLiteral("DELETE FROM QC050MS WHERE CEXP_YM = :pPAY_YM AND CEXP_DEDU_ADD_PERS_CNT IS NULL"));
        drop.bind(QStringLiteral("pPAY_YM"), payYm).exec();
    }
}

} // namespace

void RemoveRunProducts(db::Connection &c, const QString &payYm, const QString &payCode, const QString &empNo,
    const QString &userEmpNo, const QString &userIp, bool withSettlement)
{
    removeRunProducts(c, payYm, payCode, empNo, userEmpNo, userIp, withSettlement, nullptr);
}

int runPayRun(db::Connection &c, const PayRunRequest &raw)
{
    procs::BatchScope batch(c);
    const PayRunRequest r = checked(raw);
    if (!procs::isHrUser(c, r.userEmpNo))
        DbError::raise(kPayRunNotHr, QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."));
    const int payDay = procs::storedPayDay(c);
    if (payDay == 0)
        DbError::raise(kPayRunNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    const bool leaver = r.rcalYn == u"Y";
    Period p = periodOf(r.payYm, payDay);
    // A leaver is paid up to his leaving date, which is also the day the tables are read at.
    if (leaver)
        p.toDate = checkLeaver(c, r, payDay);
    // A bonus is paid as of its pay date.
    if (r.payCode != kRegularPay)
        p.toDate = r.payDate;
    const QString now = procs::auditNow(c);

    db::Transaction tx(c);
    lockHeader(c, r, now);
    // Days off are paid from the next month's balances: a run asked to pay them before those
    // balances exist would leave them unpaid without a word.
    if ((r.payCode == kRegularPay || r.payCode == u"05") && !leaver
        && (r.monthlyLeaveYn == u"Y" || r.accumulatedLeaveYn == u"Y")
        && Query::scalar(c, QStringLiteral("SELECT MIN(EMP_NO) FROM QB100MS WHERE WORK_MONT = :pNEXT_MONTH"),
            { { QStringLiteral("pNEXT_MONTH"), p.nextMonth } })
               .isEmpty())
        DbError::raise(kPayRunNoBalances,
            QStringLiteral("[%1] 휴무/휴가 자료가 존재하지 않으므로, 급여를 정산 할수 없습니다.")
                .arg(shownMonth(p.nextMonth)));
    if (r.payCode == kRetroPay) {
        const int written = runRetroPay(c, r, payDay, now);
        tx.commit();
        return written;
    }
    PayRules rules;
    readRules(c, p, r, rules);
    rules.leaver = leaver;
    rules.payCode = r.payCode;
    rules.leaveInBases = !leaver || r.monthlyLeaveYn == u"Y";

    // Every run starts from what the previous one gave back; a leaver's settlement replaces the
    // employee's row whichever it is.
    // The run writes over its earlier results in place (writeResults).
    StoredResults earlier;
    removeRunProducts(c, r.payYm, r.payCode, r.empNo, r.userEmpNo, r.userIp, leaver, &earlier);
    MonthData d = load(c, p, payDay, r, rules);
    checkPayBase(d);

    struct Computed
    {
        const Employee *employee;
        PayResult result;
    };
    QList<Computed> results;
    for (const Employee &e : d.employees) {
        PayResult result = PayCalc::employee(rules, d.inputs.value(e.empNo));
        if (result.allowances.isEmpty())
            continue; // no allowance line, no row
        if (result.beyondTopTier)
            noTopTier(p.toDate, rules);
        checkItems(d, rules, e.empNo, result);
        results << Computed { &e, result };
    }
    if (!leaver && r.payCode == kRegularPay) {
        qint64 k = 0;
        for (const Computed &x : results)
            k += d.fundMembers.contains(x.employee->empNo) ? 1 : 0;
        const qint64 share = congratulatoryFund(c, p, r, now, k);
        if (share != 0 && k > 0 && !d.deductionItems.contains(QStringLiteral("F001")))
            DbError::raise(kPayRunNoItem, QStringLiteral("급여 항목 [F001] 이(가) 등록되지 않았습니다."));
        for (Computed &x : results)
            if (share != 0 && d.fundMembers.contains(x.employee->empNo)) {
                x.result.deductions << PayLine { QStringLiteral("F001"), share, {} };
                x.result.deductionTotal += share;
                x.result.net -= share;
            }
    }

    // The month's inputs are done with: their memory goes back before the writes need theirs.
    d.inputs = {};
    QList<ResultRow> written;
    written.reserve(results.size());
    for (const Computed &x : results)
        written << ResultRow { x.employee->empNo, r.payDate, x.employee->accDept, r.rcalYn,
            leaver ? r.monthlyLeaveYn : QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
            x.result.ordinaryWage, x.result.allowanceTotal, x.result.deductionTotal, x.result.net, x.result.taxFreeFood,
            x.result.taxFreeDrive, x.result.taxFreeOther, x.result.allowances, x.result.deductions };
    writeResults(c, r.payYm, r.payCode, written, r, now, &earlier);

    db::BulkStatement repayments(c,
        QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, "
                       "KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pSEQ, "
                       ":pPAY_DATE, :pPAY_CODE, 'Y', :pCNT, :pAMT, 0, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    for (const Computed &x : results) {
        const QString &emp = x.employee->empNo;
        for (const Contract &k : d.contracts.value(emp)) {
            Query &q = repayments.row();
            q.bind(QStringLiteral("pEMP_NO"), emp)
                .bind(QStringLiteral("pSEQ"), k.seqNo)
                .bind(QStringLiteral("pPAY_DATE"), r.payDate)
                .bind(QStringLiteral("pPAY_CODE"), r.payCode)
                .bind(QStringLiteral("pCNT"), k.lastCount + 1)
                .bind(QStringLiteral("pAMT"), k.instalment);
            audit(q, r, now);
            repayments.add(emp);
        }
    }
    repayments.finish();

    db::BulkStatement balances(c,
        QStringLiteral(
            "UPDATE QB100MS SET P_MONT_HOLI = COALESCE(P_MONT_HOLI, 0) + :pMONT, R_MONT_HOLI = "
            "COALESCE(R_MONT_HOLI, 0) - :pMONT, P_ACCU_HOLI = COALESCE(P_ACCU_HOLI, 0) + :pACCU, R_ACCU_HOLI = "
            "COALESCE(R_ACCU_HOLI, 0) - :pACCU, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "WHERE WORK_MONT = :pWORK_MONT AND EMP_NO = :pEMP_NO"));
    for (const Computed &x : results) {
        const QString &emp = x.employee->empNo;
        if (x.result.paidMonthlyLeave.isZero() && x.result.paidAccumulatedLeave.isZero())
            continue;
        Query &q = balances.row();
        q.bind(QStringLiteral("pMONT"), x.result.paidMonthlyLeave)
            .bind(QStringLiteral("pACCU"), x.result.paidAccumulatedLeave)
            .bind(QStringLiteral("pWORK_MONT"), p.nextMonth)
            .bind(QStringLiteral("pEMP_NO"), emp);
        audit(q, r, now);
        balances.add(emp);
    }
    balances.finish();
    tx.commit();
    return int(results.size());
}

QList<QString> belowMinimumWage(db::Connection &c, const QString &payYm)
{
    const int payDay = procs::storedPayDay(c);
    if (payDay == 0 || !isRealMonth(payYm))
        return {};
    const Period p = periodOf(payYm, payDay);
    const FigureSet wage = Figures(c).inForce(p.toDate, QStringLiteral("MIN_WAGE"));
    if (wage.rows.isEmpty() || !wage.rows.first().baseAmt)
        return {};
    const qint64 hourly = wage.rows.first().baseAmt->toInt64();
    const qint64 monthly = payDivisor(infoRow(c, kPayDivisorCode, kDefaultPayDivisor)) * hourly;
    Query q(c,
        QStringLiteral("SELECT R.EMP_NO, E.EMP_K_NAME FROM QD110MS R JOIN QA010MS E ON E.EMP_NO = R.EMP_NO WHERE "
                       "R.PAY_YM = :pPAY_YM AND R.PAY_CODE = '01' AND R.PAY_RCAL_YN = 'N' AND "
                       "COALESCE(R.PAY_NORM_AMT, 0) < :pMONTHLY ORDER BY R.EMP_NO"));
    q.bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pMONTHLY"), monthly).exec();
    QList<QString> out;
    while (q.next())
        out << QStringLiteral("[%1] %2").arg(q.str(0), q.str(1));
    return out;
}

void readPayRunFigures(db::Connection &connection, const QString &payDate)
{
    PayRules rules;
    readFigures(connection, payDate, rules);
    Figures(connection).inForce(payDate, QStringLiteral("MIN_WAGE"));
}

} // namespace insa::procs::payroll
