/*
 * Builds pay statements from rows in a test database and compares the HTML they yield with
 * expected text. SetUp lays down one January 2024 pay run with its lines, attendance and leave
 * rows; a test then alters those rows, asks for the document through build or html, and finds the
 * line to check by the heading before it. The free functions details, totals and leave write
 * expected table rows in the statement's own markup, so a change of markup has to be repeated
 * there and in the golden file. The tests share the SetUp rows, so a changed amount there moves
 * the expected figures of several tests.
 */
#include "PayListFixture.h"

#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/lib/CompanyIdentity.h"
#include "platform/text/Cp949.h"

#include <QFile>

using namespace insa;
using payroll::PayStatementDocument;
using payroll::PayStatementRequest;

namespace {

// The mailed statement of 10190001 (객실1팀, 사원, a spouse and two children). January 2024:
// the period 2023-12-16 .. 2024-01-15.
class PayStatementHtmlTest : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        // Each entry is code, name and sort order. B013 is an allowance here and a deduction in
        // the next loop, so the side a line stands on decides which name belongs to it.
        for (const char *a : { "B013:업무수당:6", "B048:연차정산:7", "B001:직책수당:8" })
            catalogue("QD020MS", "ALLW", a);
        for (const char *d : { "B012:건강보험소급:3", "B013:장기요양보험:4" })
            catalogue("QD030MS", "DEDU", d);
        // The two totals are given by hand and have to agree with the lines below: 1,000,000 +
        // 50,000 + 10,000 = 1,060,000 allowances and 30,000 + 3,000 + 1,000 = 34,000 deductions.
        payRow("202401", "01", "10190001", "2024-01-25", 1060000, 34000);
        exec("UPDATE QD100MS SET PAY_CONT = '1월 급여입니다.' WHERE PAY_YM = '202401'");
        // B033 has an amount of zero and is still expected on the statement, with its name and an
        // empty amount.
        lines("QD111DT", "202401", "01", "10190001", "A001:1000000 B033:0:12.5 C002:50000 B048:10000");
        // The text after the second colon of B012 ends up in the remark, directly behind the
        // PAY_CONT text of the run.
        lines("QD112DT", "202401", "01", "10190001", "A011:30000 A012:3000 B012:1000:(12월분)");
        // Worked: the 16th and a half day on the 15th; off: a day and that half day. The 15th of
        // December and the 16th of January are outside.
        attendance("10190001", "2023-12-15:01 2023-12-16:01 2024-01-10:21 2024-01-15:22 2024-01-16:01");
        // The rows cover the month before, the month itself and the month after. The
        // whole-document test names 202312 and 202402 as its neighbouring months, while html
        // passes none. The mix of figures and NULLs puts missing values into that document too.
        exec(
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_YEAR_HOLI, B_YEAR_HOLI, TR_YEAR_HOLI, YEAR_HOLI, N_YEAR_HOLI,"
            " MONT_HOLI, P_MONT_HOLI, N_MONT_HOLI) VALUES ('202312', '10190001', 10, 1.5, NULL, NULL, NULL, NULL, NULL,"
            " NULL), ('202401', '10190001', 12, NULL, 0.5, 15, 2, NULL, NULL, NULL),"
            " ('202402', '10190001', NULL, NULL, NULL, NULL, NULL, 2, 1, 0.5)");
        m_company.contactPhone = QStringLiteral("033-330-1000");
        m_company.payContactMail = QStringLiteral("pay@example.com");
        m_company.imageServer = QStringLiteral("img.example.com");
    }

    // The prefix picks the column names, so one statement serves both catalogue tables. The item
    // must hold three fields parted by colons, because f[0] to f[2] are read without a check.
    void catalogue(const char *table, const char *prefix, const char *item)
    {
        const QStringList f = QString::fromUtf8(item).split(u':');
        exec(QStringLiteral("INSERT INTO %1 (%2_CODE, %2_NAME, %2_SORT_ORD) VALUES ('%3', '%4', %5)")
                 .arg(QLatin1String(table), QLatin1String(prefix), f[0], f[1], f[2]));
    }
    // Lines "code:amount" of the codes of one side, the n-th of n thousand won; the catalogue gets
    // the codes it lacks.
    QStringList sideLines(const char *prefix, const char *codes)
    {
        // The prefix decides the table as well: "ALLW" goes to QD020MS, and another prefix goes to
        // QD030MS.
        const bool allowance = QLatin1String(prefix) == QLatin1String("ALLW");
        QStringList result;
        for (const QString &code : QString::fromLatin1(codes).split(u' ')) {
            // A code the catalogue already has keeps its name and sort order, because the conflict
            // clause skips the insert. Without it the codes SetUp has entered, such as B013, would
            // collide.
            exec(QStringLiteral("INSERT INTO %1 (%2_CODE, %2_NAME, %2_SORT_ORD) VALUES ('%3', '항목', 90)"
                                " ON CONFLICT (%2_CODE) DO NOTHING")
                     .arg(allowance ? QStringLiteral("QD020MS") : QStringLiteral("QD030MS"), QLatin1String(prefix),
                         code));
            // The amount comes from the position in the list, so "A001 A002" gives "A001:1000" and
            // "A002:2000". In the finished document an amount therefore tells which code its row
            // came from.
            result << QStringLiteral("%1:%2").arg(code).arg((result.size() + 1) * 1000);
        }
        return result;
    }
    // Takes "date:kind" pairs parted by single spaces and inserts one row for each. The dates go
    // in as written, so they need the yyyy-MM-dd form.
    void attendance(const char *empNo, const char *days)
    {
        for (const QString &d : QString::fromLatin1(days).split(u' ')) {
            const QStringList f = d.split(u':');
            exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '%3')")
                     .arg(f[0], QLatin1String(empNo), f[1]));
        }
    }

    // Returns the list as it comes, so a test can tell an empty result from a refused document.
    // The month, code and employee arguments must be plain Latin text; the pay name is the same
    // for every code, "03" included.
    QList<PayStatementDocument> build(const char *month, const char *code, const char *empNo = "10190001",
        const char *prev = "", const char *next = "")
    {
        // The fields are filled by position, so the order here has to follow the declaration of
        // PayStatementRequest.
        const PayStatementRequest r { QLatin1String(month), QLatin1String(code), QStringLiteral("급여"),
            QLatin1String(empNo), QLatin1String(prev), QLatin1String(next) };
        return payroll::buildPayStatements(db(), r, m_company);
    }
    // The one document of a request.
    QString html(const char *month, const char *code, const char *empNo = "10190001")
    {
        const auto docs = build(month, code, empNo, "", "");
        // Several documents, none, or a refused one give a marker text instead. The caller's
        // comparison then fails with something readable, and first() is not called on an empty
        // list.
        if (docs.size() != 1 || !docs.first().ok())
            return QStringLiteral("<no document>");
        return docs.first().html;
    }
    // The line of the document after the one holding `marker`.
    static QString lineAfter(const QString &html, const char *marker)
    {
        // The document parts its lines with single carriage returns, so the split is on '\r' and
        // not on '\n'.
        const QStringList lines = html.split(u'\r');
        // The bound leaves out the last line, which has nothing after it. The first line with the
        // marker wins, so a marker has to occur in no earlier line.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines.at(i).contains(QString::fromUtf8(marker)))
                return lines.at(i + 1);
        return QStringLiteral("<no line>");
    }
    // The spaces inside the caption belong to the marker, as the heading is written with them.
    static QString detailsRow(const QString &html) { return lineAfter(html, "지 급 내 역"); }
    // The totals row has no heading text of its own to search for, so it is found by the first
    // line that carries this height attribute.
    static QString totalsRow(const QString &html) { return lineAfter(html, "height=\"25\""); }

    CompanyIdentity m_company;
};

// The details row of the given allowance and deduction columns.
QString details(const char *allowances1, const char *amounts1, const char *allowances2, const char *amounts2,
    const char *deductions1, const char *deductionAmounts1)
{
    QString row = QStringLiteral("<tr style=\"line-height: 25px\">");
    // Eight cells of 12.5% make up the full width, in pairs of names and amounts. The last pair,
    // the second deduction column, is fixed as empty, so this helper suits documents with at most
    // nine deductions.
    const char *cells[] = { allowances1, amounts1, allowances2, amounts2, deductions1, deductionAmounts1, "", "" };
    // Even cells hold names and are centred, odd cells hold amounts and are aligned right. Several
    // items in one cell are joined with <br>, which the caller writes out.
    for (int i = 0; i < 8; ++i)
        row += QStringLiteral("<td width=\"12.5%\" align=\"%1\" valign=\"top\" class=\"v\">%2</td>")
                   .arg(i % 2 ? QStringLiteral("right") : QStringLiteral("center"), QString::fromUtf8(cells[i]));
    return row + QStringLiteral("</tr>");
}

// Takes the amounts as printed, with separators and sign. An empty text is what a zero total looks
// like.
QString totals(const char *allowances, const char *deductions, const char *net)
{
    QString row = QStringLiteral("<tr>");
    const std::pair<const char *, const char *> cells[]
        = { { "지 급 총 액", allowances }, { "공 제 액 계", deductions }, { "차인지급액", net } };
    for (const auto &[caption, amount] : cells)
        row += QStringLiteral(
            "<td width=\"100\" align=\"center\" class=\"c\">%1</td><td align=\"right\" class=\"s\">%2</td>")
                   .arg(QString::fromUtf8(caption), QString::fromUtf8(amount));
    return row + QStringLiteral("</tr>");
}

// Four cells spanning two columns each fill a row of eight columns. The values have to be Latin
// text.
QString leave(const char *previous, const char *gained, const char *used, const char *left)
{
    QString row = QStringLiteral("<tr>");
    for (const char *v : { previous, gained, used, left })
        row += QStringLiteral("<td align=\"center\" class=\"s\" colspan=\"2\">%1</td>").arg(QLatin1String(v));
    return row + QStringLiteral("</tr>");
}

// For code "01" the run date plays no part: 2024-01-25 still gives the 15th, and an empty run date
// gives the same kind of result. The first case also crosses the turn of the year. The other codes
// take the run date for both ends, so without one both dates are empty.
TEST(PayStatementDates, RegularPayCountsFromThe16thOfTheMonthBefore)
{
    const struct
    {
        const char *code, *month, *runDate, *date, *start;
    } cases[] = {
        { "01", "202401", "2024-01-25", "2024-01-15", "2023-12-16" },
        { "01", "202403", "", "2024-03-15", "2024-02-16" }, { "01", "202412", "", "2024-12-15", "2024-11-16" },
        { "03", "202403", "2024-03-20", "2024-03-20", "2024-03-20" }, { "04", "202403", "", "", "" }, // no run header
    };
    for (const auto &c : cases) {
        const auto d
            = payroll::payStatementDates(QLatin1String(c.code), QLatin1String(c.month), QLatin1String(c.runDate));
        EXPECT_EQ(d.statementDate, QLatin1String(c.date)) << c.code << c.month;
        EXPECT_EQ(d.startDate, QLatin1String(c.start)) << c.code << c.month;
    }
}

// The whole January document, compared as the CP949 bytes that are mailed.
TEST_F(PayStatementHtmlTest, JanuaryRegularPayDocument)
{
    // The neighbouring months are passed here, unlike in html, so the golden file covers them as
    // well.
    const auto docs = build("202401", "01", "10190001", "202312", "202402");
    ASSERT_EQ(docs.size(), 1);
    // The refusal text is printed on failure, as an empty document alone would not tell the
    // reason.
    ASSERT_TRUE(docs.first().ok()) << docs.first().refusal.toStdString();
    EXPECT_EQ(docs.first().empNo, QStringLiteral("10190001"));
    const text::Cp949Encoded encoded = text::toCp949(docs.first().html);
    // Checked apart from the bytes, so that a character CP949 cannot take shows up as such and not
    // merely as a difference from the golden file.
    EXPECT_TRUE(encoded.complete());
    QFile golden(QStringLiteral(INSA_PAYROLL_TEST_DATA "/pay-statement-202401.htm"));
    // Opened without text mode, because a translation of line ends would change the carriage
    // returns being compared.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    EXPECT_EQ(encoded.bytes.toStdString(), expected.toStdString());
    EXPECT_TRUE(encoded.bytes.endsWith("</html>\r\n"));
    // The closing "\r\n" holds the one line feed allowed, so these two bytes are cut off before
    // the search.
    EXPECT_FALSE(encoded.bytes.chopped(2).contains('\n')); // single carriage returns between lines
}

// March counts from the 16th of February; another code counts its pay date only and shows no
// leave figures.
TEST_F(PayStatementHtmlTest, CountedDaysFollowTheCode)
{
    payRow("202403", "01", "10190001", "2024-03-25", 1000000, 0);
    payRow("202403", "03", "10190001", "2024-03-20", 200000, 0);
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI) VALUES ('202403', '10190001', 15)");
    lines("QD111DT", "202403", "01", "10190001", "A001:1000000");
    lines("QD111DT", "202403", "03", "10190001", "A001:200000");
    // Code "01" counts 2024-02-16 and 2024-03-15, the first and last day of its period, which
    // makes 2. Code "03" counts 2024-03-20 alone, which makes 1; the days on either side of it
    // must not slip in.
    attendance("10190001", "2024-02-15:01 2024-02-16:01 2024-03-15:01 2024-03-19:01 2024-03-20:01 2024-03-21:01");
    const struct
    {
        const char *code, *workDays, *yearLeave;
    } cases[] = { { "01", "2", "15" }, { "03", "1", "0" } };
    for (const auto &c : cases) {
        const QString h = html("202403", c.code);
        // A prefix is enough here, since the worked days are the first cell of the row and the
        // cells after it are not under test.
        EXPECT_TRUE(
            lineAfter(h, "출근일수")
                .startsWith(
                    QStringLiteral("<tr><td align=\"center\" class=\"s\">%1</td>").arg(QLatin1String(c.workDays))))
            << c.code << lineAfter(h, "출근일수").toStdString();
        // The 15 days entered for March appear under code "01", while code "03" prints 0 from the
        // same row. Figures with no value behind them print as "0", not as an empty cell.
        EXPECT_EQ(lineAfter(h, "전 월"), leave("0", c.yearLeave, "0", "0")) << c.code;
    }
}

// "년차" and the totals follow the annual-leave rule: a leaver's settlement with the leave in it
// lists it, a row outside the rule neither lists it nor counts it.
TEST_F(PayStatementHtmlTest, AnnualLeaveFollowsTheRule)
{
    const struct
    {
        const char *recalc, *year;
        // The expected results are true where the two flags are equal and false where they differ.
        bool counts;
    } cases[] = { { "N", "N", true }, { "Y", "Y", true }, { "N", "Y", false }, { "Y", "N", false } };
    for (const auto &c : cases) {
        // There is no WHERE clause, so every row of QD110MS takes the flags.
        exec(QStringLiteral("UPDATE QD110MS SET PAY_RCAL_YN = '%1', PAY_YEAR_YN = '%2'")
                 .arg(QLatin1String(c.recalc), QLatin1String(c.year)));
        const QString h = html("202401", "01");
        // Otherwise 'C002' leaves the totals and 'B048' stays as a line of its own.
        const QString expected = details(c.counts ? "기본급<br>연근<br>년차" : "기본급<br>연근<br>연차정산",
            c.counts ? "1,000,000<br><br>60,000" : "1,000,000<br><br>10,000", "", "",
            "갑근세<br>주민세<br>건강보험소급", "30,000<br>3,000<br>1,000");
        // When the leave counts, C002 and B048 merge into one "년차" line of 50,000 + 10,000 =
        // 60,000. Otherwise B048 shows its own 10,000 under its catalogue name.
        EXPECT_EQ(detailsRow(h), expected) << c.recalc << c.year;
        // Without the leave the 50,000 of C002 is taken off the stored total: 1,060,000 - 50,000 =
        // 1,010,000, and less 34,000 that leaves 976,000.
        EXPECT_EQ(totalsRow(h),
            c.counts ? totals("1,060,000", "34,000", "1,026,000") : totals("1,010,000", "34,000", "976,000"))
            << c.recalc << c.year;
    }
}

// Lines of items the fixed lists lack follow at the end of their side under their catalogue
// names; a zero line is listed with an empty amount, a zero total prints empty.
TEST_F(PayStatementHtmlTest, UnlistedItemsZerosAndRemark)
{
    // These totals differ from the lines on purpose. The deduction lines left below add up to
    // 2,000, yet 4,000 is expected in print, so the figure must come from the pay row and not from
    // a sum.
    exec("UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 0, PAY_DEDU_TOT_AMT = 4000, PAY_REAL_AMT = -4000");
    exec("UPDATE QD111DT SET ALLW_AMT = 0 WHERE ALLW_CODE = 'A001'");
    exec("DELETE FROM QD111DT WHERE ALLW_CODE IN ('C002', 'B048')");
    lines("QD112DT", "202401", "01", "10190001", "B013:1000");
    exec("UPDATE QD112DT SET DEDU_AMT = 0 WHERE DEDU_CODE IN ('A011', 'A012')");
    const QString h = html("202401", "01");
    // Two zero allowances leave two empty amounts, joined by a single <br>. On the deduction side
    // the empty amounts still hold their place, so each 1,000 stays level with its name.
    EXPECT_EQ(detailsRow(h),
        details("기본급<br>연근", "<br>", "", "", "갑근세<br>주민세<br>건강보험소급<br>장기요양보험",
            "<br><br>1,000<br>1,000"));
    EXPECT_EQ(totalsRow(h), totals("", "4,000", "-4,000"));
    // The remark of the B012 line follows the run's text with no space between them.
    EXPECT_TRUE(h.contains(QStringLiteral("<br> 1월 급여입니다.(12월분)<br><br><br><br>")));
}

// Eighteen items fill both columns; a nineteenth refuses the document.
TEST_F(PayStatementHtmlTest, EighteenItemsAtMost)
{
    exec("DELETE FROM QD111DT");
    exec("DELETE FROM QD112DT");
    const QStringList allowances = sideLines("ALLW",
        "A001 A002 B001 B002 B003 B004 B005 B006 B007 B008 B047 B010 B011 B012"
        " B013 B014 B015 B016 B017");
    // The first eighteen of the nineteen codes; B017 is kept back for the refusal further down.
    lines("QD111DT", "202401", "01", "10190001", allowances.mid(0, 18).join(u' ').toUtf8().constData());
    const QString h = html("202401", "01");
    // Nine items go to the first column and nine to the second. The amounts prove the order: B047
    // is eleventh, at 11,000, between B008 and B010. The names are the statement's own captions
    // and not the "항목" that sideLines put in the catalogue.
    EXPECT_EQ(detailsRow(h),
        details("기본급<br>시간외<br>직책<br>개발<br>기사1<br>교통보조<br>근속<br>기술<br>기획",
            "1,000<br>2,000<br>3,000<br>4,000<br>5,000<br>6,000<br>7,000<br>8,000<br>9,000",
            "보직<br>정기휴가비<br>선임<br>식대<br>어학<br>업무<br>영업<br>자가운전보조<br>자격",
            "10,000<br>11,000<br>12,000<br>13,000<br>14,000<br>15,000<br>16,000<br>17,000<br>18,000", "", ""));

    const QStringList deductions = sideLines("DEDU",
        "A011 A012 B011 B012 B021 B022 A021 A022 C001 D011 D021 D022 D023"
        " D024 D031 D041 D099 E011 E021");
    // Yields "<made>" unless there is exactly one document with empty HTML, so a refusal that
    // still carried a page would fail the test.
    const auto refusal = [this] {
        const auto docs = build("202401", "01");
        return docs.size() == 1 && docs.first().html.isEmpty() ? docs.first().refusal : QStringLiteral("<made>");
    };
    // The nineteenth allowance joins the eighteen already stored.
    lines("QD111DT", "202401", "01", "10190001", allowances.at(18).toUtf8().constData());
    EXPECT_EQ(refusal(), QStringLiteral("지급내역 항목이 18개를 넘어갔습니다 현재%j개"));
    // With nineteen on both sides the allowance message is still expected, which fixes the order
    // of the two checks.
    lines("QD112DT", "202401", "01", "10190001", deductions.join(u' ').toUtf8().constData());
    EXPECT_EQ(refusal(), QStringLiteral("지급내역 항목이 18개를 넘어갔습니다 현재%j개"));
    // Back at eighteen allowances, that side passes and the deduction check gets its turn.
    exec("DELETE FROM QD111DT WHERE ALLW_CODE = 'B017'");
    EXPECT_EQ(refusal(), QStringLiteral("공제내역 항목이 18개를 넘어갔습니다 현재%k개"));
}

// No statement without the statement flag, without a run header for another code, or for a
// department that is not valid at the statement date.
TEST_F(PayStatementHtmlTest, RowsThatGiveNoStatement)
{
    payRow("202401", "01", "10190002", "2024-01-25", 100000, 0); // PAY_SPEC_PRT_YN 'N'
    EXPECT_TRUE(build("202401", "01", "10190002").isEmpty());
    EXPECT_TRUE(build("202401", "02").isEmpty()); // no header, no pay row
    // An empty employee number finds nobody; it does not mean everybody.
    EXPECT_TRUE(build("202401", "01", "").isEmpty());
    // The department now starts one day after the statement date of 2024-01-15 but before the pay
    // date of 2024-01-25, so a check against the pay date would wrongly give a document.
    exec("UPDATE QA160MS_DATE SET BGN_DATE = '2024-01-16' WHERE DEPT_CODE = '3100' AND BGN_DATE = '2020-01-01'");
    EXPECT_TRUE(build("202401", "01").isEmpty());
}

} // namespace
