#include "StatementMailFixture.h"

#include "database/procs/messaging/StatementDocuments.h"
#include "database/procs/payroll/PayStatementHtml.h"

using namespace insa;
using messaging::StatementPage;

namespace {

class StatementDocumentsTest : public test::StatementMailTest
{
protected:
    QList<StatementPage> labourers(const char *prefix = "")
    {
        return messaging::buildLabourStatements(db(), QStringLiteral("202403"), QLatin1String(prefix), m_company);
    }
    QList<StatementPage> receipts(const char *quarter)
    {
        return messaging::buildQuarterReceipts(
            db(), QStringLiteral("2024"), QLatin1String(quarter), m_company, QDate(2024, 4, 10));
    }
    QList<payroll::PayStatementDocument> regular(const char *code, const char *name, const char *prefix = "")
    {
        payroll::PayStatementRequest r;
        r.payYm = QStringLiteral("202403");
        r.payCode = QLatin1String(code);
        r.payName = QString::fromUtf8(name);
        r.empNo = QLatin1String(prefix);
        r.empNoPrefix = true;
        r.form = payroll::PayStatementForm::MonthlyMail;
        std::tie(r.prevYm, r.nextYm) = payroll::runStatementMonths(db(), r.payCode, r.payYm);
        return payroll::buildPayStatements(db(), r, m_company);
    }
};

TEST_F(StatementDocumentsTest, LabourStatements)
{
    // Every labourer of the month with a wage row, by department and number; a prefix narrows.
    QStringList found;
    for (const StatementPage &p : labourers())
        found << p.no + u' ' + p.name + u' ' + p.email;
    EXPECT_EQ(found,
        (QStringList { "20240001 김일 lab1@harin.example", "20240002 이<이> lab2@harin.example",
            "20240003 박삼 lab3@harin.example", "20240004 최사 lab4@harin.example",
            "20240005 정오 lab5@harin.example" }));
    EXPECT_EQ(labourers("2024000").size(), 5);
    ASSERT_EQ(labourers("20240002").size(), 1);
    EXPECT_TRUE(labourers("2024%").isEmpty()); // a value, not a pattern

    // One rate; two rates over the month give the note and the later rate, the name escaped.
    const QList<StatementPage> pages = labourers();
    expectGolden(pages.at(0).html, "labour-one-rate.htm");
    expectGolden(pages.at(1).html, "labour-two-rates.htm");
    EXPECT_FALSE(pages.at(0).html.contains(QStringLiteral("※ 계산방법의 차이는")));
    EXPECT_TRUE(pages.at(1).html.contains(QStringLiteral("※ 계산방법의 차이는")));
    EXPECT_TRUE(pages.at(1).html.contains(QStringLiteral("<td align=\"center\" class=\"v\">11,000</td>")));
    EXPECT_TRUE(pages.at(1).html.contains(QStringLiteral("이&lt;이&gt;")));
    // The pay date of the settlement, the 15th of the month for a result without one.
    EXPECT_TRUE(pages.at(0).html.contains(QStringLiteral("지 급 일: 2024-03-25</td>")));
    EXPECT_TRUE(pages.at(1).html.contains(QStringLiteral("지 급 일: 2024-03-15</td>")));
    EXPECT_FALSE(pages.at(1).html.contains(QStringLiteral("이<이>")));
    EXPECT_TRUE(pages.at(0).html.contains(
        QStringLiteral("http://img.example.com/img/pay/print_A.htm?num=20240001&amp;gi=202403")));
}

TEST_F(StatementDocumentsTest, QuarterReceipts)
{
    const QList<StatementPage> first = receipts("1/4");
    // The part-timer and the labourer of one resident number have one receipt, months summed; the
    // others were paid in March only.
    QStringList found;
    for (const StatementPage &p : first)
        found << p.no + u' ' + p.name + u' ' + p.email;
    EXPECT_EQ(found,
        (QStringList { "900101-1****** 김일 part1@harin.example", "920303-1****** 박삼 lab3@harin.example",
            "910202-2****** 이<이> lab2@harin.example", "940505-1****** 정오 lab5@harin.example",
            "930404-2****** 최사 lab4@harin.example", "950606-1****** 한육 lab6@harin.example" }));
    expectGolden(first.at(0).html, "receipt-united.htm");
    expectGolden(first.at(1).html, "receipt-one-month.htm");
    // The addresses are stored protected and shown readable: the part-timer's two lines with a
    // blank between them (the greater of his two addresses), the labourer's joined as stored.
    const QString address = QStringLiteral("<td align=\"center\" class=\"v\" colspan=\"4\">%1</td>");
    EXPECT_TRUE(first.at(0).html.contains(address.arg(QStringLiteral("강원도 평창군 101호"))));
    EXPECT_TRUE(first.at(1).html.contains(address.arg(QStringLiteral("강원도 평창군"))));
    for (const StatementPage &p : first)
        EXPECT_FALSE(p.html.contains(QStringLiteral("P1$"))) << p.name.toStdString();
    // January 300,000 + 200,000 of two pay dates; February 100,000 part-time + 800,000 as labourer.
    EXPECT_TRUE(first.at(0).html.contains(QStringLiteral("500,000")));
    EXPECT_TRUE(first.at(0).html.contains(QStringLiteral("900,000")));

    const struct
    {
        const char *quarter;
        qsizetype receipts;
    } quarters[] = { { "2/4", 0 }, { "5/4", 0 }, { "", 0 } };
    for (const auto &q : quarters)
        EXPECT_EQ(receipts(q.quarter).size(), q.receipts) << q.quarter;
}

TEST_F(StatementDocumentsTest, QuarterMonths)
{
    const struct
    {
        const char *quarter, *first, *last;
        bool ok;
    } cases[] = { { "1/4", "01", "03", true }, { "2/4", "04", "06", true }, { "3/4", "07", "09", true },
        { "4/4", "10", "12", true }, { "5/4", "", "", false }, { "", "", "", false } };
    for (const auto &c : cases) {
        QString first, last;
        EXPECT_EQ(messaging::quarterMonths(QLatin1String(c.quarter), &first, &last), c.ok) << c.quarter;
        EXPECT_EQ(first, QLatin1String(c.first)) << c.quarter;
        EXPECT_EQ(last, QLatin1String(c.last)) << c.quarter;
    }
}

TEST_F(StatementDocumentsTest, RegularStatementsOfTheMonthlyMail)
{
    // Every employee of the run with the statement flag; the name escaped.
    run(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '홍<길동>' WHERE EMP_NO = '10190001'"));
    const QList<payroll::PayStatementDocument> pay = regular("01", "급여");
    ASSERT_EQ(pay.size(), 2);
    EXPECT_EQ(pay.at(0).empNo + u' ' + pay.at(0).email, "10190001 hong@harin.example");
    EXPECT_EQ(pay.at(1).empNo + u' ' + pay.at(1).email, "10190003 ");
    expectGolden(pay.at(0).html, "regular-01.htm");
    EXPECT_TRUE(pay.at(0).html.contains(QStringLiteral("2024-03 급여 <span class=\"c\">명세서</span>")));
    EXPECT_TRUE(pay.at(0).html.contains(QStringLiteral("근무하였음을 본인이 직접 확인 완료하고 서명합니다.")));
    EXPECT_TRUE(pay.at(0).html.contains(QStringLiteral("홍&lt;길동&gt;")));
    EXPECT_EQ(regular("01", "급여", "1019000").size(), 2);
    EXPECT_EQ(regular("01", "급여", "10190003").size(), 1);

    // A bonus: no confirmation, the four leave figures 0.
    payRow("202403", "02", "10190001", "2024-03-30", 500000, 0);
    lines("QD111DT", "202403", "02", "10190001", "A001:500000");
    run(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_YEAR_HOLI, YEAR_HOLI) VALUES ('202403', '10190001',"
                       " 12, 15)"));
    const QList<payroll::PayStatementDocument> bonus = regular("02", "상여");
    ASSERT_EQ(bonus.size(), 1);
    expectGolden(bonus.at(0).html, "regular-02.htm");
    EXPECT_FALSE(bonus.at(0).html.contains(QStringLiteral("확인 완료하고 서명합니다")));
    EXPECT_EQ(bonus.at(0).html.count(QStringLiteral("<td align=\"center\" class=\"s\" colspan=\"2\">0</td>")), 4);
}

TEST_F(StatementDocumentsTest, StatementDates)
{
    // Regular pay is stated up to the 15th from the 16th before; other kinds on their pay date;
    // the leave months follow the run's pay date, the calendar without a run.
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('200601', '01', '2006-01-25')");
    const struct
    {
        const char *ym, *code, *runPayDate, *date, *start, *prev, *next;
    } cases[] = {
        { "200601", "01", "2006-01-25", "2006-01-15", "2005-12-16", "200512", "200602" },
        { "200603", "01", "", "2006-03-15", "2006-02-16", "200602", "200604" },
        { "200603", "02", "2006-03-30", "2006-03-30", "2006-03-30", "200602", "200604" },
        { "200603", "03", "", "", "", "200602", "200604" },
    };
    for (const auto &c : cases) {
        const payroll::PayStatementDates d
            = payroll::payStatementDates(QLatin1String(c.code), QLatin1String(c.ym), QLatin1String(c.runPayDate));
        EXPECT_EQ(d.statementDate, QLatin1String(c.date)) << c.ym << c.code;
        EXPECT_EQ(d.startDate, QLatin1String(c.start)) << c.ym << c.code;
        const auto months = payroll::runStatementMonths(db(), QLatin1String(c.code), QLatin1String(c.ym));
        EXPECT_EQ(months.first, QLatin1String(c.prev)) << c.ym << c.code;
        EXPECT_EQ(months.second, QLatin1String(c.next)) << c.ym << c.code;
    }
    // A kind whose run has no header has no statement.
    EXPECT_TRUE(regular("03", "소급").isEmpty());
    EXPECT_EQ(payroll::payStatementSubject(m_company, QStringLiteral("200603"), QStringLiteral("급여")),
        "하린서하산리조트 2006년 03월급여 메일");
}

} // namespace
