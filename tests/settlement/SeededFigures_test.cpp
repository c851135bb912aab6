#include "app/launcher/DemoDatabase.h"
#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/payroll/PayRun.h"
#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/YearEndCalc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QHash>
#include <functional>

using namespace insa::db;
using insa::Decimal;
using insa::procs::payroll::Figures;
using insa::procs::payroll::FigureSet;

namespace {

// The demo database as insa-seed makes it: the schema, then every seed file. The seed files are
// recorded as applied for the rest of the process (the PostgreSQL test schema keeps its versions),
// so one test reads everything it needs of them.
class SeededFiguresTest : public insa::test::DbTest
{
protected:
    static QString amounts(const FigureSet &set)
    {
        QStringList parts;
        for (const auto &row : set.rows)
            parts << (row.baseAmt ? row.baseAmt->toString() : QStringLiteral("-"));
        return parts.join(u'/');
    }

    // A band table of the figures: BASE_AMT + (value - AMT_FROM) x RATE %, truncated to the won,
    // on the band with AMT_FROM < value <= AMT_TO (empty AMT_TO: open).
    static qint64 onBands(const FigureSet &set, qint64 value)
    {
        for (const auto &row : set.rows) {
            const qint64 from = row.amtFrom ? row.amtFrom->toInt64() : 0;
            if (value > from && (!row.amtTo || value <= row.amtTo->toInt64()))
                return (*row.baseAmt + Decimal::fromInt64(value - from) * *row.rate / Decimal::fromInt64(100))
                    .truncated(0)
                    .toInt64();
        }
        return -1;
    }

    void figuresInForce();
    void workedExamples();
    void periodsCloseTheDayBeforeTheNext();
    void everyMonthHasItsFigures();
    void theDemoYearEndRuns();

    // A column of the row of the table's rows in force at the date (those of its latest FROM_DATE
    // on or before it) whose band holds the value, as the calculations read them.
    QString bandOf(const char *table, const char *from, const char *to, const char *date, qint64 value)
    {
        return Query::scalar(db(),
            QStringLiteral("SELECT %1 || '/' || CAST(B.FROM_DATE AS VARCHAR(10)) FROM %2 B "
                           "WHERE B.FROM_DATE = (SELECT MAX(FROM_DATE) FROM %2 WHERE FROM_DATE <= :pDATE) "
                           "AND %3 < :pVALUE AND %4 >= :pVALUE")
                .arg(QStringLiteral("CAST(CAST(B.TAX_RATE AS INTEGER) AS VARCHAR(20))"), QLatin1String(table),
                    QLatin1String(from), QLatin1String(to)),
            { { QStringLiteral("pDATE"), QString::fromLatin1(date) }, { QStringLiteral("pVALUE"), value } });
    }
};

void SeededFiguresTest::figuresInForce()
{
    const Figures figures(db());
    const struct
    {
        const char *date;
        const char *code;
        const char *fromDate;
        const char *amounts;
        bool unconfirmed;
    } cases[] = {
        // Child credit: one child, two children, each child beyond two.
        { "2024-12-31", "CHILD", "2024-01-01", "150000/350000/300000", false },
        { "2025-12-31", "CHILD", "2025-01-01", "250000/550000/400000", false },
        { "2023-06-30", "CHILD", "2023-01-01", "150000/300000/300000", false },
        { "2022-12-31", "CHILD", "2020-01-01", "150000/300000/300000", false },
        // The retirement conversion bands have not changed since 2020.
        { "2025-06-30", "RCHG", "2020-01-01", "0/8000000/45200000/61700000/151700000", false },
        { "2024-06-30", "MARRY", "2024-01-01", "500000", true },
        { "2025-12-31", "STND", "2020-01-01", "130000", false },
        { "2023-12-31", "CARD", "2023-01-01", "-/-/-/-/-/-/-/-/-/-", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.date);
        const FigureSet set = figures.inForce(c.date, c.code);
        EXPECT_EQ(set.fromDate, c.fromDate);
        EXPECT_EQ(amounts(set), c.amounts);
        EXPECT_EQ(set.unconfirmed, c.unconfirmed);
    }
    // The child credit's age: 7 until 2022, 8 from 2023.
    EXPECT_EQ(figures.inForce("2022-12-31", "CHILD").rows.at(0).amtFrom->toInt64(), 7);
    EXPECT_EQ(figures.inForce("2023-01-01", "CHILD").rows.at(0).amtFrom->toInt64(), 8);
    // Before the first set there is nothing in force.
    EXPECT_THROW(figures.inForce("2019-12-31", "RCHG"), DbError);
}

void SeededFiguresTest::workedExamples()
{
    const Figures figures(db());
    // Retirement in 2025, 7 years 4 months counted as 8, pay 27,584,464: conversion 24,876,696,
    // conversion deduction 18,126,017, tax base 6,750,679 at 6 % = 405,040.
    EXPECT_EQ(onBands(figures.inForce("2025-06-30", "RCHG"), 24876696), 18126017);
    EXPECT_EQ(Query::scalar(db(),
                  "SELECT PENS_BASI + ADD_PENS * (8 - EXCE_YEAR) FROM QH024MS WHERE FROM_DATE = '2023-01-01' "
                  "AND 8 BETWEEN WORK_YEAR_FROM AND WORK_YEAR_TO"),
        "11000000");
    EXPECT_EQ(bandOf("QH025MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2025-06-30", 6750679), "6/2023-01-01");
    // The same pay retired in 2022 falls in the 2021 period.
    EXPECT_EQ(bandOf("QH025MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2022-06-30", 11550679), "6/2021-01-01");
    // Above 1,000,000,000 the base pays 45 % from 2021 (also for retirements), 42 % in 2020.
    EXPECT_EQ(bandOf("QH022MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2020-12-31", 1500000000), "42/2020-01-01");
    EXPECT_EQ(bandOf("QH022MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2022-12-31", 1500000000), "45/2021-01-01");
    EXPECT_EQ(bandOf("QH025MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2021-03-31", 1500000000), "45/2021-01-01");
    // A tax base of 19,039,440 in 2025 pays 15 % less 1,260,000: 1,595,916.
    EXPECT_EQ(bandOf("QH022MS", "TAX_BASI_FROM", "TAX_BASI_TO", "2025-12-31", 19039440), "15/2023-01-01");
    EXPECT_EQ(Query::scalar(db(),
                  "SELECT CAST(19039440 * TAX_RATE / 100 - SUCC_AMOU AS INTEGER) FROM QH022MS "
                  "WHERE FROM_DATE = '2023-01-01' AND TAX_BASI_FROM < 19039440 AND TAX_BASI_TO >= 19039440"),
        "1595916");
    // Total pay 36,000,000: earned-income deduction 7,500,000 + 15 % of 21,000,000.
    EXPECT_EQ(Query::scalar(db(),
                  "SELECT CAST(PENS_BASI + (36000000 - ADD_PENS) * TAX_RATE / 100 AS INTEGER) FROM QH021MS "
                  "WHERE FROM_DATE = '2023-01-01' AND Y_SALA_FROM < 36000000 AND Y_SALA_TO >= 36000000"),
        "10650000");
}

void SeededFiguresTest::periodsCloseTheDayBeforeTheNext()
{
    Query q(db());
    q.exec(QStringLiteral("SELECT FROM_DATE, TODA_DATE FROM QH020MS ORDER BY FROM_DATE"));
    QStringList periods;
    while (q.next())
        periods << q.str(0) + u'~' + q.str(1);
    EXPECT_EQ(periods.join(u' ').toStdString(),
        "2020-01-01~2020-12-31 2021-01-01~2022-12-31 2023-01-01~2024-02-29 2024-03-01~2026-02-28 2026-03-01~");
}

// The demo registers the current year's year-end rows of a few employees paid in the year; the
// run settles the first of them on the figures of the year's last day, whatever the year.
void SeededFiguresTest::theDemoYearEndRuns()
{
    const QString year = scalar("SELECT MAX(YCAL_YEAR) FROM QE020MS");
    const QString empNo = scalar(QStringLiteral("SELECT MIN(EMP_NO) FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(year));
    ASSERT_FALSE(empNo.isEmpty());
    insa::procs::settlement::settleYearEnd(db(), empNo, year, QString(), { QStringLiteral("10000001"), QString() });
    EXPECT_EQ(scalar(QStringLiteral("SELECT YCAL_CALC_YN FROM QE020MS WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'")
                         .arg(empNo, year)),
        QStringLiteral("Y"));
}

// Every month from 2020-01 to 2027-12 asks each calculation for the figures it reads on its own
// date (the pay run and the minimum-wage check the month's last day, the retirement and interim
// settlements a retirement on that day, the labourer, part-time and daily-income tax the day, the
// year-end its year) after payroll has opened a period for a simplified table of 2027-03-01, as an
// installation does when a new table comes out. The only gaps are the tables an installation
// loads itself (docs/operations.md): the simplified tables before 2026-03-01 and the minimum wages
// before 2025.
void SeededFiguresTest::everyMonthHasItsFigures()
{
    exec("UPDATE QH020MS SET TODA_DATE = '2027-02-28' WHERE FROM_DATE = '2026-03-01'");
    exec("INSERT INTO QH020MS (FROM_DATE, LABO_RATE, EXCE_DAIL, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD) "
         "VALUES ('2027-03-01', 1, 150000, 10, 20830, 45830, 33330)");
    exec("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) SELECT '2027-03-01', TAX_FAM_FROM, "
         "TAX_FAM_TO, TAX_FAM_1 FROM QH026MS WHERE FROM_DATE = '2026-03-01'");
    exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE, UNCONF_YN) SELECT "
         "'2027-03-01', PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE, UNCONF_YN FROM QH027MS WHERE FROM_DATE = "
         "'2026-03-01' AND PARM_CODE = 'WTAX_TOP'");

    QStringList gaps;
    QHash<QString, QString> guidance; // the second line of each gap's message
    auto ask = [&](const QString &what, const QString &when, const std::function<void()> &read) {
        try {
            read();
        } catch (const DbError &e) {
            gaps << what + u' ' + when + u' ' + e.message().section(u'\r', 0, 0);
            guidance.insert(what + u' ' + when, e.message().section(u'\r', 1));
            // Every refusal says what to load, from which date and where.
            EXPECT_TRUE(e.message().contains(u'\r') && e.message().contains(QStringLiteral("QH0")))
                << e.message().toStdString();
        }
    };
    QStringList expected;
    for (QDate month(2020, 1, 1); month.year() <= 2027; month = month.addMonths(1)) {
        const QString day = month.addMonths(1).addDays(-1).toString(Qt::ISODate);
        const QString ym = month.toString(QStringLiteral("yyyy-MM"));
        ask(QStringLiteral("pay run"), ym, [&] { insa::procs::payroll::readPayRunFigures(db(), day); });
        ask(QStringLiteral("minimum wage"), ym, [&] { Figures(db()).inForce(day, QStringLiteral("MIN_WAGE")); });
        for (const char *kind : { "retirement", "interim settlement" })
            ask(QLatin1String(kind), ym, [&] { insa::procs::settlement::readRetirementTaxTables(db(), day); });
        for (const char *kind : { "labourer pay", "part-time pay", "daily-income tax" })
            ask(QLatin1String(kind), ym, [&] {
                insa::labour::pay::DailyTaxRules::read(db(), day);
                insa::labour::pay::LabPremiums::read(db(), day);
            });
        if (month.month() == 12)
            ask(QStringLiteral("year-end"), ym,
                [&] { insa::procs::settlement::readYearEndFigures(db(), QString::number(month.year())); });
        if (month < QDate(2026, 3, 1))
            expected << QStringLiteral("pay run %1 ORA-20149: [%2] 에 적용할 간이세액표이(가) 등록되지 않았습니다.")
                            .arg(ym, day);
        if (month.year() < 2025)
            expected << QStringLiteral("minimum wage %1 ORA-20501: 법정 기준값 MIN_WAGE 이(가) %2 에 없습니다.")
                            .arg(ym, day);
    }
    EXPECT_EQ(gaps.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // A pay date before the 2024-03 table is sent to the period that holds it.
    EXPECT_EQ(guidance.value(QStringLiteral("pay run 2023-06")),
        QStringLiteral(
            "2023-06-30 에 시행 중인 근로소득 간이세액표(QH026MS)를 소득세율 화면(QHI020)의 [2023-01-01] 기간에 "
            "간이세액 조견표 엑셀 가져오기로 등록하세요(그 표의 시행일이 기간 시작일보다 늦으면 시행일로 "
            "기간을 새로 만드세요)."));
    EXPECT_EQ(guidance.value(QStringLiteral("minimum wage 2024-12")),
        QStringLiteral("QH027MS MIN_WAGE 을(를) 2024-12-31 이전의 적용시작일로 소득세율 화면(QHI020)에서 등록하세요."));
}

TEST_F(SeededFiguresTest, TheSeededFiguresAndPeriods)
{
    ASSERT_FALSE(insa::launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
    figuresInForce();
    workedExamples();
    periodsCloseTheDayBeforeTheNext();
    everyMonthHasItsFigures();
    theDemoYearEndRuns();
}

} // namespace
