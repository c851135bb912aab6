#include "PayListFixture.h"

#include "framework/lib/EmpInfo.h"
#include "payroll/ledgers/QDP165.h"
#include "payroll/ledgers/QDS160.h"
#include "payroll/reports/PayrollReports.h"
#include "payroll/statements/QDP360.h"
#include "payroll/statistics/QDS330.h"
#include "platform/widgets/MaskEdit.h"

#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "tests/platform/print/PdfText.h"
#include <QRadioButton>

#include <QTemporaryDir>

using namespace insa;

namespace {

// April 2024 (period 2024-03-16 to 2024-04-15) and March 2024 regular pay of the pay list
// company: bank 04 for 10190001, bank 11 for the others; 10190003's April row is excepted.
class BuiltInReportsTest : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        exec("UPDATE QD040MS SET PAY_BANK_CODE = '11' WHERE PAY_BANK_CODE IS NULL");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('A021', '고용보험', 3),"
             " ('B011', '건강보험', 4), ('B021', '국민연금', 5), ('C001', '노조비', 6), ('D011', '기숙사비', 7)");
        run("202404", "10190001", "2024-04-25", "A001:1000000 B033:50000:12.5", "A011:30000 A012:3000 C001:10000");
        run("202404", "10190002", "2024-04-25", "A001:2000000 C002:100000", "A011:90000 B011:70000 C001:10000");
        run("202404", "10190003", "2024-04-25", "A001:800000", "A011:8000");
        exec("UPDATE QD110MS SET PAY_EXCEPT_YN = 'Y' WHERE EMP_NO = '10190003' AND PAY_YM = '202404'");
        run("202403", "10190001", "2024-03-25", "A001:1000000", "A011:30000 C001:10000");
        run("202403", "10190003", "2024-03-25", "A001:800000", "A011:8000");
        // The signed-in user of the fixture works in the HR department.
        m_sessionEmpNo = SessionEmpNo;
        LoadEmpInfo(QString());
        m_posts = SessionEmpInfo;
    }
    void TearDown() override
    {
        SessionEmpInfo = m_posts;
        SessionEmpNo = m_sessionEmpNo;
        PayListTest::TearDown();
    }

    // A regular pay row whose totals are the sums of its lines.
    void run(const char *month, const char *empNo, const char *payDate, const char *allowances, const char *deductions)
    {
        auto sum = [](const char *items) {
            qint64 total = 0;
            for (const QString &i : QString::fromUtf8(items).split(u' '))
                total += i.section(u':', 1, 1).toLongLong();
            return total;
        };
        payRow(month, "01", empNo, payDate, sum(allowances), sum(deductions));
        lines("QD111DT", month, "01", empNo, allowances);
        lines("QD112DT", month, "01", empNo, deductions);
    }

    // 10190001 stays in a dorm room from 2024-04-01; April's pay deducted the month's rate.
    void dormStay()
    {
        exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_AMT)"
             " VALUES ('01', 'A', '101', '10190001', '2024-04-01', 150000)");
        lines("QD112DT", "202404", "01", "10190001", "D011:150000");
        exec("UPDATE QD110MS SET PAY_DEDU_TOT_AMT = PAY_DEDU_TOT_AMT + 150000, PAY_REAL_AMT = PAY_REAL_AMT - 150000"
             " WHERE PAY_YM = '202404' AND EMP_NO = '10190001'");
    }

    // A user outside the HR department, signed in as `empNo`.
    void signInAsEmployee(const char *empNo)
    {
        for (TQEmpInfo &post : SessionEmpInfo)
            post.AffYN = false;
        SessionEmpNo = QLatin1String(empNo);
    }

    static report::BuiltInResult make(db::Connection &c, const char *definition, const QString &params)
    {
        const report::BuiltInReport *r = payroll::payrollReports().find(QLatin1String(definition));
        EXPECT_NE(r, nullptr) << definition;
        return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
    }

    // "kind|field|field..." of every row of a made report.
    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        QStringList out;
        if (!made.source || !made.source->first())
            return out;
        do {
            QStringList row { made.source->fieldText(report::kRowKindField) };
            for (const QString &f : fields)
                row << made.source->fieldText(f);
            out << row.join(u'|');
        } while (made.source->next());
        return out;
    }

    // The amount of a printed sum ("1017000" or "1017000.0000000000").
    static qint64 won(const QString &text) { return qint64(text.toDouble()); }

    qint64 stored(const char *sql)
    {
        db::Query q(db(), QString::fromUtf8(sql));
        q.exec();
        return q.next() ? q.int64(0) : -1;
    }

    // Writes the report as a PDF and returns the text of its first page.
    static QString pdfText(report::BuiltInResult &made)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        EXPECT_TRUE(made.report->exportPdf(path));
        return test::pdfPageTexts(path).value(0);
    }

    QList<TQEmpInfo> m_posts;
    QString m_sessionEmpNo;
};

// The bank list: QDS160's rows grouped by bank with a count and sum per bank, and a grand total
// equal to the screen's.
TEST_F(BuiltInReportsTest, TheBankListAddsUpToTheLedger)
{
    report::BuiltInResult made = make(db(), "PAY_BANK.mrd", QStringLiteral("/rp [202404] [01] [2024-04-15]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    const QStringList fields { "EMP_NO", "EMP_K_NAME", "PAY_BANK_NAME", "PAY_BANK_ACCT_NO" };
    QStringList rows = rowsOf(made, fields);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).section(u'|', 0, 1), "|10190001");
    EXPECT_EQ(rows.at(0).section(u'|', 3, 4), "국민은행|123-456-789");
    EXPECT_EQ(rows.at(1).section(u'|', 0, 2), "S|은행계|1명");
    EXPECT_EQ(rows.at(2).section(u'|', 0, 1), "|10190002");
    EXPECT_EQ(rows.at(3).section(u'|', 0, 2), "S|은행계|1명");
    EXPECT_EQ(rows.at(4).section(u'|', 0, 2), "T|합계|2명");

    // The screen's list of the same run.
    auto *screen = open<TfrmQDS160>();
    searchRun(screen, "202404", "01", "");
    qint64 listed = 0;
    for (screen->cdsDef->first(); !screen->cdsDef->eof(); screen->cdsDef->next())
        listed += screen->cdsDef->fieldByName(QStringLiteral("PAY_REAL_AMT")).asInteger();
    made.source->first();
    QList<qint64> amounts;
    do
        amounts << won(made.source->fieldText(QStringLiteral("PAY_REAL_AMT")));
    while (made.source->next());
    EXPECT_EQ(amounts, (QList<qint64> { 1007000, 1007000, 1930000, 1930000, listed }));
    EXPECT_EQ(listed, 2937000);

    // Before any search the third value is empty: the date the search would take.
    report::BuiltInResult unsearched = make(db(), "PAY_BANK.mrd", QStringLiteral("/rp [202404] [01] []"));
    EXPECT_EQ(rowsOf(unsearched, fields), rows);

    const QString page = pdfText(made);
    EXPECT_TRUE(page.contains(QStringLiteral("급상여 은행이체 대장"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("2,937,000"))) << page.toStdString();
}

// The statement's items add up to the pay row's stored totals; the days and hours of regular pay
// and the confirmation are printed.
TEST_F(BuiltInReportsTest, TheStatementAddsUpToThePayRow)
{
    exec("UPDATE QD110MS SET CHECK_YN = 'Y', CHECK_DATE = '2024-04-26 09:10:11' WHERE EMP_NO = '10190001'"
         " AND PAY_YM = '202404'");
    const QString params
        = QStringLiteral("/rp [202404] [01] [2024-04-25] [10190001] [202403] [202404] [2024-03-16][2024-04-15]");
    report::BuiltInResult made = make(db(), "PAY_REP_sign.mrd", params);
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    const QStringList rows = rowsOf(made, { "ALLW_NAME", "ALLW_AMT", "DEDU_NAME", "DEDU_AMT" });
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), "|기본급|1000000|소득세|30000");
    EXPECT_EQ(rows.at(1), "|연장수당|50000|주민세|3000");
    EXPECT_EQ(rows.at(2), "|||노조비|10000");
    const QStringList total = rows.at(3).split(u'|');
    EXPECT_EQ(total.value(0), "T");
    EXPECT_EQ(total.value(1), "합계");
    EXPECT_EQ(won(total.value(2)),
        stored("SELECT PAY_ALLW_TOT_AMT FROM QD110MS WHERE PAY_YM = '202404' AND PAY_CODE = '01'"
               " AND EMP_NO = '10190001'"));
    EXPECT_EQ(won(total.value(4)),
        stored("SELECT PAY_DEDU_TOT_AMT FROM QD110MS WHERE PAY_YM = '202404' AND PAY_CODE = '01'"
               " AND EMP_NO = '10190001'"));

    made.report->prepare();
    const print::Report::Page &first = made.report->pages().first();
    EXPECT_TRUE(first.text(QStringLiteral("qrlHeader3")).contains(QStringLiteral("연장근로: 12.5시간")))
        << first.text(QStringLiteral("qrlHeader3")).toStdString();
    EXPECT_EQ(made.report->pages().last().text(QStringLiteral("qrlFooter1")), "실수령액: 1,007,000원");
    EXPECT_EQ(
        made.report->pages().last().text(QStringLiteral("qrlFooter2")), "급여확정: 본인 확인 (2024-04-26 09:10:11)");

    const QString page = pdfText(made);
    EXPECT_TRUE(page.contains(QStringLiteral("2024-04 급여 명세서"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("1,050,000"))) << page.toStdString();

    // The February 2024 statement carries the year-end settlement's note.
    report::BuiltInResult february = make(db(), "PAY_REP_sign_202402.mrd", params);
    ASSERT_TRUE(february.report);
    february.report->prepare();
    EXPECT_TRUE(
        february.report->pages().last().text(QStringLiteral("qrlFooter2")).contains(QStringLiteral("연말정산")));
}

// Who may see a report: the statement is the employee's own unless the user sees everyone's pay;
// the bank list is the HR department's. A refused report reads nothing.
TEST_F(BuiltInReportsTest, RightsAreCheckedBeforeReading)
{
    const QString other
        = QStringLiteral("/rp [202404] [01] [2024-04-25] [10190002] [202403] [202404] [2024-03-16][2024-04-15]");
    const QString own
        = QStringLiteral("/rp [202404] [01] [2024-04-25] [10190001] [202403] [202404] [2024-03-16][2024-04-15]");
    EXPECT_TRUE(make(db(), "PAY_REP_sign.mrd", other).report); // HR
    signInAsEmployee("10190001");
    const struct
    {
        const char *definition;
        QString params;
        const char *refusal;
    } cases[] = { { "PAY_REP_sign.mrd", other, "본인의 급여만 볼 수 있습니다." },
        { "PAY_REP_sign_202402.mrd", other, "본인의 급여만 볼 수 있습니다." }, { "PAY_REP_sign.mrd", own, "" },
        { "PAY_BANK.mrd", QStringLiteral("/rp [202404] [01] []"), "인사부서에서만 볼 수 있는 보고서입니다." },
        { "PAY_REP_sign.mrd", QStringLiteral("/rp [202404] [01] [2024-04-25] [10190002]]"),
            "보고서 조건이 올바르지 않습니다." } };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), c.definition, c.params);
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal)) << c.definition << ' ' << c.params.toStdString();
        EXPECT_EQ(bool(made.report), made.refusal.isEmpty());
    }

    // In the viewer: the refusal is shown and no pay row is read (the pay rows are not even
    // there to be read).
    exec("ALTER TABLE QD110MS RENAME TO QD110MS_AWAY");
    TfrmQDP360 viewer;
    viewer.ReportParams = other;
    viewer.OpenStatement(db());
    EXPECT_EQ(viewer.Rdviewer401->refusal(), "본인의 급여만 볼 수 있습니다.");
    EXPECT_EQ(viewer.Rdviewer401->builtInReport(), nullptr);
    EXPECT_TRUE(viewer.Rdviewer401->findChild<QLabel *>(QStringLiteral("lblReportRefusal"))->isVisibleTo(&viewer));
    exec("ALTER TABLE QD110MS_AWAY RENAME TO QD110MS");
}

// The pay-by-period reports: per group and month the headcount, allowances, statutory deductions
// and net pay; their totals are the ledger's (the pay rows of the months, excepted rows left out).
TEST_F(BuiltInReportsTest, PeriodReportsAddUpToTheLedger)
{
    const qint64 allowances = stored("SELECT SUM(PAY_ALLW_TOT_AMT) FROM QD110MS WHERE PAY_YM IN ('202403', '202404')"
                                     " AND COALESCE(PAY_EXCEPT_YN, 'N') = 'N'");
    const qint64 net = stored("SELECT SUM(PAY_REAL_AMT) FROM QD110MS WHERE PAY_YM IN ('202403', '202404')"
                              " AND COALESCE(PAY_EXCEPT_YN, 'N') = 'N'");
    const qint64 incomeTax = stored("SELECT SUM(L.DEDU_AMT) FROM QD112DT L JOIN QD110MS A ON A.PAY_YM = L.PAY_YM"
                                    " AND A.PAY_CODE = L.PAY_CODE AND A.EMP_NO = L.EMP_NO WHERE L.DEDU_CODE = 'A011'"
                                    " AND COALESCE(A.PAY_EXCEPT_YN, 'N') = 'N'");
    EXPECT_EQ(allowances, 1000000 + 800000 + 1050000 + 2100000);
    const struct
    {
        const char *definition, *params;
        QStringList rows; // kind|group|month|headcount
    } cases[] = {
        { "PAY_CLS.mrd", "/rp [202403] [202404] [01]", { "|11|2024-03|2", "|11|2024-04|2", "S|11|소계|4", "T|||4" } },
        { "PAY_ANN_GUBUN.mrd", "/rp [202403] [202404] [01]",
            { "|3100|2024-03|1", "|3100|2024-04|2", "S|3100|소계|3", "|3200|2024-03|1", "S|3200|소계|1", "T|||4" } },
        { "PAY_ANN_ACC_GUBUN.mrd", "/rp [202403] [202404] []", { "||2024-03|2", "||2024-04|2", "S||소계|4", "T|||4" } },
        { "pos_pay.mrd", "/rp [202403][202404] [2024-02-16] [2024-04-15] [2024-04-30] ",
            { "|11|2024-03|2", "|11|2024-04|2", "S|11|소계|4", "T|||4" } },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), c.definition, QString::fromLatin1(c.params));
        ASSERT_TRUE(made.report) << c.definition;
        QStringList rows = rowsOf(made, { "GRP_CODE", "PAY_YM_TEXT", "EMP_CNT" });
        for (QString &r : rows)
            r = r.section(u'|', 0, 2) + u'|' + QString::number(won(r.section(u'|', 3, 3)));
        EXPECT_EQ(rows, c.rows) << c.definition;
        const QStringList total = rowsOf(made, { "ALLW_TOT_AMT", "REAL_AMT", "DEDU_A011_AMT" }).last().split(u'|');
        EXPECT_EQ(won(total.value(1)), allowances) << c.definition;
        EXPECT_EQ(won(total.value(2)), net) << c.definition;
        if (QLatin1String(c.definition) != QLatin1String("pos_pay.mrd")) {
            EXPECT_EQ(won(total.value(3)), incomeTax) << c.definition;
        }
    }
}

// Union dues by member and month; one employee's items by month with the month's totals.
TEST_F(BuiltInReportsTest, UnionDuesAndTheYearOfOneEmployee)
{
    report::BuiltInResult dues = make(db(), "emp_pay_un_amt.mrd", QStringLiteral("/rp [2024]"));
    ASSERT_TRUE(dues.report);
    QStringList rows = rowsOf(dues, { "EMP_NO", "M03_AMT", "M04_AMT", "YEAR_AMT" });
    for (QString &r : rows) {
        QStringList f = r.split(u'|');
        for (int i = 2; i < f.size(); ++i)
            f[i] = QString::number(won(f[i]));
        r = f.join(u'|');
    }
    EXPECT_EQ(
        rows, (QStringList { "|10190001|10000|10000|20000", "|10190002|0|10000|10000", "T|합계|10000|20000|30000" }));

    report::BuiltInResult year = make(db(), "year_pay.mrd", QStringLiteral("/rp [202404][10190001]"));
    ASSERT_TRUE(year.report);
    rows = rowsOf(year, { "KIND_NAME", "ITEM_NAME", "M03_AMT", "M04_AMT", "YEAR_AMT" });
    for (QString &r : rows) {
        QStringList f = r.split(u'|');
        for (int i = 3; i < f.size(); ++i)
            f[i] = QString::number(won(f[i]));
        r = f.join(u'|');
    }
    const qint64 march = stored("SELECT PAY_ALLW_TOT_AMT FROM QD110MS WHERE PAY_YM = '202403' AND EMP_NO = '10190001'");
    const qint64 april = stored("SELECT PAY_ALLW_TOT_AMT FROM QD110MS WHERE PAY_YM = '202404' AND EMP_NO = '10190001'");
    const qint64 aprilDeductions
        = stored("SELECT PAY_DEDU_TOT_AMT FROM QD110MS WHERE PAY_YM = '202404' AND EMP_NO = '10190001'");
    EXPECT_EQ(rows,
        (QStringList { "|지급|기본급|1000000|1000000|2000000", "|지급|연장수당|0|50000|50000",
            QStringLiteral("S|지급|계|%1|%2|%3").arg(march).arg(april).arg(march + april),
            "|공제|소득세|30000|30000|60000", "|공제|주민세|0|3000|3000", "|공제|노조비|10000|10000|20000",
            QStringLiteral("S|공제|계|40000|%1|%2").arg(aprilDeductions).arg(40000 + aprilDeductions) }));
    // The months after the asked one are not shown.
    EXPECT_EQ(year.report->item(QStringLiteral("qrdM05_AMT")), nullptr);
}

// The dorm bill: the stay line the run deducted, with the stay's room, days in the pay period and
// monthly rate; only the marked employees, and for an employee only his own.
TEST_F(BuiltInReportsTest, TheDormBill)
{
    dormStay();
    report::BuiltInResult made
        = make(db(), "DARAZ_UZIZ_PAY2.mrd", QStringLiteral("/rp [202404] [01] [10190001] [10190002]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    QStringList rows = rowsOf(made, { "EMP_NO", "LODG_ROOM", "LODG_IN_DATE", "STAY_DAYS", "LODG_AMT", "DEDU_AMT" });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).section(u'|', 0, 4), "|10190001|01-A-101|2024-04-01|15");
    EXPECT_EQ(won(rows.at(0).section(u'|', 6, 6)), 150000);
    EXPECT_EQ(won(rows.at(1).section(u'|', 6, 6)), 150000);
    // The PDF's text names the room as the page does.
    EXPECT_TRUE(pdfText(made).contains(QStringLiteral("01-A-101"))) << pdfText(made).toStdString();
    // A run without dorm deductions says so instead of showing an empty bill.
    report::BuiltInResult none
        = make(db(), "DARAZ_UZIZ_PAY2.mrd", QStringLiteral("/rp [202403] [01] [10190001] [10190002]"));
    EXPECT_EQ(none.refusal, "2024-03 급여 기숙사비 공제 자료가 없습니다.");
    EXPECT_FALSE(none.report);

    signInAsEmployee("10190002");
    EXPECT_EQ(make(db(), "DARAZ_UZIZ_PAY2.mrd", QStringLiteral("/rp [202404] [01] [10190001] []")).refusal,
        "본인의 급여만 볼 수 있습니다.");
    // His own bill passes the right check; he has no dorm deduction that month.
    EXPECT_EQ(make(db(), "DARAZ_UZIZ_PAY2.mrd", QStringLiteral("/rp [202404] [01] [10190002] []")).refusal,
        "2024-04 급여 기숙사비 공제 자료가 없습니다.");
}

// Every report renders as a PDF with its Korean title and a known amount; the first pages go to
// the documentation's pictures.
TEST_F(BuiltInReportsTest, EachReportRendersWithKoreanText)
{
    dormStay();
    const struct
    {
        const char *definition, *params, *title, *amount;
    } cases[] = {
        { "PAY_BANK.mrd", "/rp [202404] [01] [2024-04-15]", "급상여 은행이체 대장", "2,787,000" },
        { "pos_pay.mrd", "/rp [202403][202404] [2024-02-16] [2024-04-15] [2024-04-30] ", "직급별 인건비", "4,950,000" },
        { "year_pay.mrd", "/rp [202404][10190001]", "2024년 개인별 급여", "2,050,000" },
        { "PAY_CLS.mrd", "/rp [202403] [202404] [01]", "직급별 급여현황", "4,950,000" },
        { "PAY_ANN_ACC_GUBUN.mrd", "/rp [202403] [202404] [01]", "인사회계부서별 급여현황", "4,950,000" },
        { "PAY_ANN_GUBUN.mrd", "/rp [202403] [202404] [01]", "인사부서별 급여현황", "3,150,000" },
        { "emp_pay_un_amt.mrd", "/rp [2024]", "2024년 노조비 공제현황", "30,000" },
        { "PAY_REP_sign.mrd", "/rp [202404] [01] [2024-04-25] [10190001] [202403] [202404] [2024-03-16][2024-04-15]",
            "2024-04 급여 명세서", "1,050,000" },
        { "PAY_REP_sign_202402.mrd",
            "/rp [202404] [01] [2024-04-25] [10190001] [202403] [202404] [2024-03-16][2024-04-15]",
            "2024-04 급여 명세서", "연말정산" },
        { "DARAZ_UZIZ_PAY2.mrd", "/rp [202404] [01] [10190001] [10190002]", "2024-04 기숙사비 청구서", "150,000" },
    };
    QStringList names;
    for (const auto &c : cases) {
        names << QLatin1String(c.definition);
        report::BuiltInResult made = make(db(), c.definition, QString::fromUtf8(c.params));
        ASSERT_TRUE(made.report) << c.definition;
        const QString page = pdfText(made);
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << c.definition << '\n' << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.amount))) << c.definition << '\n' << page.toStdString();
        QString picture = QStringLiteral("report_") + QLatin1String(c.definition);
        picture.chop(4);
        test::writePagePng(*made.report, 0, picture);
    }
    // Every definition of the payroll viewers has its built-in report.
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(payroll::payrollReports().fileNames(), names);
}

// A report query screen shows the report of its search in its own display panel, as pages.
TEST_F(BuiltInReportsTest, TheQueryScreenShowsItsReport)
{
    auto *f = open<TfrmQDS330>();
    f->medSearchPAY_YM->setText(QStringLiteral("202403"));
    f->medSearch2PAY_YM->setText(QStringLiteral("202404"));
    f->rbtAFFDEPT->setChecked(true);
    f->bbtSearch->setFocus();
    driver->press(Qt::Key_F3);
    print::Report *shown = f->Viewer->Rdviewer401->builtInReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "인사부서별 급여현황");
    EXPECT_EQ(f->Viewer->ZoomRatio(), 90);
    EXPECT_TRUE(f->Viewer->Rdviewer401->isVisibleTo(f));
}

// The viewer form shows a built-in report as pages at the prepared zoom, with page navigation.
TEST_F(BuiltInReportsTest, TheViewerShowsTheReportAsPages)
{
    TfrmQDP165 viewer;
    viewer.ReportParams = QStringLiteral("/rp [202404] [01] [2024-04-15]");
    ASSERT_TRUE(viewer.OpenReport());
    EXPECT_EQ(viewer.ViewerCalls().size(), 4);
    EXPECT_EQ(viewer.ZoomRatio(), 90);
    report::ReportViewer *v = viewer.Rdviewer401;
    ASSERT_NE(v->builtInReport(), nullptr);
    EXPECT_EQ(v->pageCount(), 1);
    EXPECT_EQ(v->currentPage(), 0);
    EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("lblReportPage"))->text(), "1 / 1");
    // A4 portrait at 90 % of 96 dpi.
    const QImage page = v->pageImage();
    EXPECT_NEAR(page.width(), 210 / 25.4 * 96 * 0.9, 5);
    v->showPage(3); // no such page: stays
    EXPECT_EQ(v->currentPage(), 0);
}

} // namespace
