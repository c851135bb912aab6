/*
 * Reads the statutory rates in force on a date and works out day-labourer tax, employment
 * insurance and premium pay from them. The two read() functions fill plain structs and refuse with
 * 20501 when a figure is missing; the formulas then work on those structs without the database.
 * The formulas turn rates and hours into whole ten-thousandths, multiply in 128 bits and divide
 * once at the end, so no rounding builds up between steps.
 */
#include "database/procs/labour/pay/LabourPayRules.h"

#include "database/procs/payroll/Figures.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::labour::pay {

namespace {

// Exact fractions of whole numbers: every amount is one fraction cut once.
using Int = __int128;

// Rates hold at most four fraction digits.
Int tenThousandths(const Decimal &d)
{
    // 3.3 becomes 33,000; digits past the fourth are dropped.
    return static_cast<Int>((d * Decimal::fromInt64(10000)).truncated(0).toInt64());
}

qint64 trunc10(Int num, Int den)
{
    // The first division drops the part below one won, the second the last digit: 12,345.6 gives
    // 12,345 and then 12,340.
    return static_cast<qint64>(num / den) / 10 * 10;
}

// The refusal for a missing figure, with the table to fill and where.
[[noreturn]] void missing(const QString &what, const QString &date, const QString &table, const QString &place)
{
    db::DbError::raise(20501,
        QStringLiteral("%1 이(가) %2 에 없습니다.").arg(what, date) + procs::payroll::loadGuidance(table, date, place));
}

// A statutory figure code of QH027MS without its rows on the date.
[[noreturn]] void missingFigure(const QString &code, const QString &date)
{
    missing(code, date, QStringLiteral("QH027MS ") + code, procs::payroll::figureInsertPlace());
}

} // namespace

QString labGradeOf(db::Connection &connection, InsuranceTable table, const QString &date, qint64 monthlyAmount)
{
    // Should two bands hold the amount, MAX takes the higher grade.
    db::Query q(connection,
        QStringLiteral("SELECT MAX(B.CLAS_GRAD) FROM ") + procs::payroll::gradeTable(table)
            + QStringLiteral(" B JOIN QH010MS P ON P.FROM_DATE = B.FROM_DATE WHERE B.FROM_DATE <= :pDATE"
                             " AND COALESCE(P.TODA_DATE, '2100-01-01') >= :pDATE"
                             " AND B.AMOU_FROM <= :pAMOUNT AND B.AMOU_TO >= :pAMOUNT"));
    q.bind(QStringLiteral("pDATE"), date).bind(QStringLiteral("pAMOUNT"), monthlyAmount);
    q.exec();
    return q.next() ? q.str(0) : QString();
}

std::optional<qint64> labGradePremium(
    db::Connection &connection, InsuranceTable table, const QString &grade, const QString &date)
{
    bool ok = false;
    // The grade comes as text but is compared as a number, so "07" finds grade 7. Text that is no
    // number gives nullopt without a query.
    const qint64 number = grade.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    db::Query q(connection,
        QStringLiteral("SELECT B.PENS_AMOU FROM ") + procs::payroll::gradeTable(table)
            + QStringLiteral(" B WHERE B.CLAS_GRAD = :pCLAS_GRAD AND B.FROM_DATE = (SELECT MAX(P.FROM_DATE) FROM "
                             "QH010MS P WHERE P.FROM_DATE <= :pDATE)"));
    q.bind(QStringLiteral("pCLAS_GRAD"), number).bind(QStringLiteral("pDATE"), date);
    q.exec();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.int64(0);
}

qint64 hourWageOfDayWage(qint64 dayWage)
{
    // Adding 7 rounds up for positive wages; zero or a negative wage takes the plain division,
    // which cuts towards zero.
    if (dayWage <= 0)
        return dayWage / 8;
    // 100,000 gives 100,007 / 8 = 12,500, and 100,001 gives 100,008 / 8 = 12,501.
    return (dayWage + 7) / 8;
}

QString hourWageClass(db::Connection &connection)
{
    return lib::infoValue(connection, kHourWageClassCode, QStringLiteral("04"));
}

DailyTaxRules DailyTaxRules::read(db::Connection &connection, const QString &date)
{
    DailyTaxRules rules;
    // The exemption and the resident rate from the latest income-tax period that sets them, the
    // lowest bracket's rate and the earned-income credit's first rate from their own tables' dates.
    const std::optional<Decimal> exemption
        = procs::payroll::periodFigure(connection, QStringLiteral("EXCE_DAIL"), date);
    const std::optional<Decimal> resident = procs::payroll::periodFigure(connection, QStringLiteral("RESD_RATE"), date);
    if (!exemption || !resident)
        missing(QStringLiteral("소득세 기준"), date, QStringLiteral("QH020MS EXCE_DAIL, RESD_RATE"),
            procs::payroll::rateScreenPlace());
    // The rate of the table's lowest band of its FROM_DATE in force on the date.
    auto lowestRate = [&](const QString &table, const QString &lowColumn, const QString &caption) {
        // A table without a date in force, without a band or with a null rate ends in the same
        // refusal below, so the caller gets a real rate or an error.
        const QString from = procs::payroll::tableFromDate(connection, table, date);
        db::Query q(connection,
            QStringLiteral("SELECT TAX_RATE FROM %1 WHERE FROM_DATE = :pFROM AND %2 = (SELECT MIN(%2) FROM %1 WHERE "
                           "FROM_DATE = :pFROM)")
                .arg(table, lowColumn));
        q.bind(QStringLiteral("pFROM"), from).exec();
        if (from.isEmpty() || !q.next() || q.isNull(0))
            missing(QStringLiteral("소득세 세율구간"), date, table + QStringLiteral(" ") + caption,
                procs::payroll::rateScreenPlace());
        return q.decimal(0);
    };
    rules.dailyExemption = exemption->toInt64();
    rules.residentRate = *resident;
    rules.taxRate
        = lowestRate(QStringLiteral("QH022MS"), QStringLiteral("TAX_BASI_FROM"), QStringLiteral("과세표준세율"));
    rules.credit
        = lowestRate(QStringLiteral("QH023MS"), QStringLiteral("TAX_CALC_FROM"), QStringLiteral("근로소득 세액공제"));

    // Should periods overlap, the one that began last is read first and counts. The settlement
    // replaces this rate with that of its period's end.
    db::Query insurance(connection,
        QStringLiteral("SELECT UNEM_RATE FROM QH010MS WHERE FROM_DATE <= :pDATE AND COALESCE(TODA_DATE, "
                       "'2100-01-01') >= :pDATE ORDER BY FROM_DATE DESC"));
    insurance.bind(QStringLiteral("pDATE"), date);
    insurance.exec();
    if (!insurance.next())
        missing(QStringLiteral("보험요율"), date, QStringLiteral("QH010MS 4대보험 요율"),
            QStringLiteral("4대보험 요율 화면(QHI010)에서 등록하세요."));
    rules.unemploymentRate = insurance.decimal(0);

    const procs::payroll::FigureSet small
        = procs::payroll::Figures(connection).inForce(date, QStringLiteral("SMALL_TAX"));
    // The limit is taken from the first row of the set; an empty set or a first row without an
    // amount is refused, not read as a limit of 0.
    if (small.rows.isEmpty() || !small.rows.first().baseAmt)
        missingFigure(QStringLiteral("SMALL_TAX"), date);
    rules.smallTax = small.rows.first().baseAmt->toInt64();
    return rules;
}

DailyTax dailyWorkerTax(const DailyTaxRules &rules, qint64 taxable, int days)
{
    DailyTax out;
    // The exemption counts once for each day: 5 days at 150,000 free 750,000. Pay at or below that
    // leaves both taxes 0.
    const Int base = Int(taxable) - Int(rules.dailyExemption) * days;
    if (base <= 0)
        return out;
    // base x rate x (100 - credit) / 10,000, the rates in ten-thousandths.
    const Int num = base * tenThousandths(rules.taxRate) * (Int(1000000) - tenThousandths(rules.credit));
    // One factor of 10,000 for each rate's scaling and one for the two percentages. A base of
    // 50,000 at 6 per cent with a credit of 55 gives 50,000 x 60,000 x 450,000 / 10^12 = 1,350.
    const Int den = Int(10000) * Int(10000) * Int(10000);
    out.incomeTax = trunc10(num, den);
    // A tax equal to the limit is still withheld. Below it the resident tax stays 0 too, as it is
    // a share of the income tax.
    if (out.incomeTax < rules.smallTax) {
        out.incomeTax = 0;
        return out;
    }
    // The resident tax is taken from the income tax already cut to ten won: 1,350 at 10 per cent
    // is 135, cut to 130.
    out.residentTax = trunc10(Int(out.incomeTax) * tenThousandths(rules.residentRate), Int(1000000));
    return out;
}

qint64 dailyEmployment(const DailyTaxRules &rules, qint64 base)
{
    // 1,000,000 divides out the scaling and the per cent: 1,234,567 at 0.9 per cent is 11,111.1,
    // cut to 11,110.
    return trunc10(Int(base) * tenThousandths(rules.unemploymentRate), Int(1000000));
}

LabPremiums LabPremiums::read(db::Connection &connection, const QString &date)
{
    const procs::payroll::FigureSet set = procs::payroll::Figures(connection).inForce(date, QStringLiteral("LAB_PREM"));
    LabPremiums out;
    bool seen[3] = { false, false, false };
    for (const procs::payroll::FigureRow &row : set.rows) {
        // The range test also keeps the index into `seen` within its three places. A row without a
        // rate is passed over, so its factor counts as missing below.
        if (row.seqNo < 1 || row.seqNo > 3 || !row.rate)
            continue;
        (row.seqNo == 1 ? out.extended : row.seqNo == 2 ? out.night : out.sixthDay) = *row.rate;
        seen[row.seqNo - 1] = true;
    }
    if (!seen[0] || !seen[1] || !seen[2])
        missingFigure(QStringLiteral("LAB_PREM"), date);
    return out;
}

qint64 premiumPay(qint64 hourWage, const Decimal &hours, const Decimal &percent)
{
    // hours and percent in ten-thousandths.
    const Int num = Int(hourWage) * tenThousandths(hours) * tenThousandths(percent);
    // Cut to the won, not to ten won as the taxes are: 12,501 x 2.5 hours x 150 per cent is
    // 46,878.75, paid as 46,878.
    return static_cast<qint64>(num / (Int(10000) * Int(10000) * Int(100)));
}

} // namespace insa::labour::pay
