/*
 * Checks how certificates get their issue numbers and what the printed forms show. Requests are
 * inserted straight into QA130MS, the row functions turn database contents into a record set, and
 * a form takes that set over, exports a PDF and is then checked item by item on its first page.
 * Reserving a number happens inside a transaction that the caller opens and commits, which the
 * two-connection test relies on. The forms for employment and career certificates take a plain
 * value struct instead of records.
 */
#include "database/procs/settlement/YearEndRows.h"
#include "settlement/QEP142.h"
#include "settlement/QEP144.h"
#include "tests/personnel/health/HealthFixture.h"
#include "tests/platform/print/PdfText.h"
#include "workforce/Certificates.h"
#include "workforce/QAP120.h"

#include <QFile>
#include <atomic>
#include <iostream>
#include <thread>

using namespace insa;
using namespace insa::personnel;

namespace {

class CertificateTest : public insa::test::HealthFixture
{
protected:
    // The issue number decides three columns: without one the request is stored with 'N' and an
    // empty number and date, with one it is stored with 'Y', the number, and the application date
    // as its issue date. Two copies are requested.
    void request(const char *empNo, const char *date, int seq, const char *code, const char *publNo = "")
    {
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME,"
                " CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE)"
                " VALUES (:pEMP, :pDATE, :pSEQ, :pCODE, '은행 제출', '하린은행', 2, 0, :pYN, :pNO, :pPDATE)"));
        const QString no = QString::fromLatin1(publNo);
        q.bindAll({ { "pEMP", empNo }, { "pDATE", date }, { "pSEQ", seq }, { "pCODE", code },
            { "pYN", no.isEmpty() ? "N" : "Y" }, { "pNO", no }, { "pPDATE", no.isEmpty() ? "" : date } });
        q.exec();
    }
    static QString out(const QString &name) { return QDir::current().filePath(name); }
};

TEST_F(CertificateTest, IssueNumbersRestartEachYearAndFollowTheYearsHighestSerial)
{
    // The older request holds the higher serial, so the next number must come from the maximum:
    // 0041 gives 20240042, where the latest request's 0007 would give 20240008. With no request
    // numbered in 2025 the serial starts at 0001.
    request("10000002", "2024-12-30", 1, "01", "20240041");
    request("10000002", "2024-12-31", 1, "01", "20240007");
    const struct
    {
        const char *year;
        const char *next;
    } cases[] = { { "2024", "20240042" }, { "2025", "20250001" } };
    for (const auto &c : cases)
        EXPECT_EQ(NextIssueNumber(db(), c.year), c.next) << c.year;
}

TEST_F(CertificateTest, ReservingMarksTheRequestIssuedOnceAndRefusesAnIssuedOne)
{
    request("10000002", "2025-03-03", 1, "01");
    request("10000002", "2025-03-03", 2, "02");
    // Both reservations run in one transaction, so the second must already count the uncommitted
    // 20250001 of the first to arrive at 20250002.
    db().startTransaction();
    EXPECT_EQ(ReserveIssueNumber(db(), { "10000002", "2025-03-03", "1" }, "2025", "2025-03-04", "10000001", "10.1.2.3"),
        "20250001");
    EXPECT_EQ(ReserveIssueNumber(db(), { "10000002", "2025-03-03", "2" }, "2025", "2025-03-04", "10000001", "10.1.2.3"),
        "20250002");
    // Issued meanwhile: nothing is reserved.
    EXPECT_EQ(
        ReserveIssueNumber(db(), { "10000002", "2025-03-03", "1" }, "2025", "2025-03-05", "10000001", "10.1.2.3"), "");
    db().commit();
    // The refused third call carried 2025-03-05; the first row still showing 2025-03-04 proves
    // that it changed nothing.
    EXPECT_EQ(rows("SELECT CERT_APPL_SEQ_NO, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO FROM QA130MS"
                   " ORDER BY CERT_APPL_SEQ_NO"),
        (QStringList { "1|Y|20250001|2025-03-04|10000001", "2|Y|20250002|2025-03-04|10000001" }));
}

TEST_F(CertificateTest, TwoWorkstationsIssuingAtOnceGetTwoNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    // Both requests are stored before the transaction opens, so the other connection can find its
    // own while the first reservation is still uncommitted.
    request("10000002", "2025-03-03", 1, "01");
    request("10000003", "2025-03-03", 1, "01");
    db().startTransaction();
    // An ASSERT returns from the test at once, which is possible only up to here: leaving while
    // the thread below is joinable would terminate the program.
    ASSERT_EQ(
        ReserveIssueNumber(db(), { "10000002", "2025-03-03", "1" }, "2025", "2025-03-04", "10000001", "a"), "20250001");
    // The other workstation reads the same highest serial and waits on the reserved number. A
    // connection belongs to the thread that opens it, so the workstation's thread opens its own;
    // its failures are reported here rather than ending the program.
    QString second, failure;
    std::atomic_bool issuing = false;
    std::thread t([&] {
        try {
            auto other = insa::test::openSecondConnection(db());
            other->startTransaction();
            issuing = true;
            second
                = ReserveIssueNumber(*other, { "10000003", "2025-03-03", "1" }, "2025", "2025-03-04", "10000001", "b");
            other->commit();
        } catch (const db::DbError &e) {
            failure = e.message();
        }
        // Raised again for the case that opening the connection or the transaction threw;
        // otherwise the main thread would loop below forever.
        issuing = true;
    });
    while (!issuing)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The flag only says that the other thread is about to reserve. The pause gives it time to
    // reach the wait before the commit releases it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db().commit();
    // The strings written by the thread are not locked, so they may be read only after the join.
    t.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(second, "20250002");
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT CERT_PUBL_NO) FROM QA130MS"), "2");
}

// Saturday moves by two days and Sunday by one, across a month's end if need be: 31 May 2025
// becomes 2 June. An empty date stays empty.
TEST_F(CertificateTest, WeekendPayDatesMoveToMonday)
{
    const struct
    {
        const char *date;
        const char *paid;
    } cases[] = {
        { "2025-05-10", "2025-05-12" }, // Saturday
        { "2025-05-11", "2025-05-12" }, // Sunday
        { "2025-05-12", "2025-05-12" }, // Monday
        { "2025-05-09", "2025-05-09" }, // Friday
        { "2025-05-31", "2025-06-02" }, // Saturday at a month's end
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShiftWeekendPayDate(c.date), c.paid) << c.date;
}

TEST_F(CertificateTest, ResidentNumbersInMailsShowSevenDigits)
{
    // With or without a hyphen in the input, six digits, a hyphen and the seventh digit remain and
    // the last six become asterisks; an empty number gives an empty text.
    EXPECT_EQ(MaskedResidentNumber("8001011234567"), "800101-1******");
    EXPECT_EQ(MaskedResidentNumber("800101-1234567"), "800101-1******");
    EXPECT_EQ(MaskedResidentNumber(""), "");
}

TEST_F(CertificateTest, MonthlyReceiptCountsClosedRegularRunsAndPrints)
{
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('A001', '기본급', 'N')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('B010', '식대', 'Y')");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('A011', '소득세')");
    // January paid on a Saturday, February without a tax date (10 March, a Monday), March not closed,
    // a bonus run (pay code 20) in January that does not count.
    const char *runs[][4] = { { "202501", "01", "2025-01-25", "Y" }, { "202502", "01", "", "Y" },
        { "202503", "01", "2025-03-25", "N" }, { "202501", "20", "2025-01-31", "Y" } };
    // Every run gets the same 2,000,000 allowance and 45,000 deduction, the two that must be left
    // out included, so a wrongly counted run shows up in the totals.
    for (const auto &r : runs) {
        db::Query q(db(), "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_TAX_DATE, PAY_CLOSE_YN) VALUES (:a, :b, :c, :d)");
        q.bindAll({ { "a", r[0] }, { "b", r[1] }, { "c", r[2] }, { "d", r[3] } });
        q.exec();
        db::Query p(db(), "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES (:a, :b, '10000002')");
        p.bindAll({ { "a", r[0] }, { "b", r[1] } });
        p.exec();
        db::Query l(db(),
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES (:a, :b, '10000002', 'A001', "
            "2000000)");
        l.bindAll({ { "a", r[0] }, { "b", r[1] } });
        l.exec();
        db::Query d(db(),
            "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES (:a, :b, '10000002', 'A011', "
            "45000)");
        d.bindAll({ { "a", r[0] }, { "b", r[1] } });
        d.exec();
    }
    // Only February has this second allowance: 2,000,000 + 100,000 = 2,100,000 for the month, and
    // 2,000,000 + 2,100,000 = 4,100,000 for the year, against deductions of 2 x 45,000 = 90,000.
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202502', '01', '10000002', "
         "'B010', 100000)");
    // Both address parts are written through FN_ZA010MS_03, yet the receipt must show them as
    // readable text joined by one space.
    exec("UPDATE QA010MS SET EMP_ADDR1 = FN_ZA010MS_03('강원도 평창군'), EMP_ADDR2 = FN_ZA010MS_03('대관령면 1') WHERE "
         "EMP_NO = '10000002'");
    request("10000002", "2025-06-02", 1, "04");

    auto rowsOf = MonthlyReceiptRows(db(), { "10000002", "2025-06-02", "1" }, "20250003");
    ASSERT_EQ(rowsOf->recordCount(), 1);
    // Reads through rowsOf by reference, so it can be used only until the records are moved into
    // the form.
    const auto value = [&](const char *f) { return rowsOf->fieldByName(QLatin1String(f)).asString(); };
    EXPECT_EQ(value("PAY_YM_01"), "202501");
    EXPECT_EQ(value("PAY_DATE_01"), "2025-01-27");
    EXPECT_EQ(value("PAY_DATE_02"), "2025-03-10");
    EXPECT_EQ(value("ALLW_AMT_02"), "2100000");
    // The open March run leaves its slot empty although its pay rows exist.
    EXPECT_EQ(value("PAY_YM_03"), "");
    EXPECT_EQ(value("ALLW_TOT_AMT"), "4100000");
    EXPECT_EQ(value("DEDU_TOT_AMT"), "90000");
    EXPECT_EQ(value("NO_TAX"), "1");
    EXPECT_EQ(value("CERT_APPL_CNT"), "2통");
    EXPECT_EQ(value("EMP_ADDR"), "강원도 평창군 대관령면 1");

    TfrmQEP144 form;
    form.qrpDef.setCopies(2);
    form.setRecords(std::move(rowsOf));
    const QString pdf = out("QEP144.pdf");
    ASSERT_TRUE(form.qrpDef.exportPdf(pdf));
    const auto &page = form.qrpDef.pages().at(0);
    EXPECT_EQ(page.text("qrlRCAL_MNG_NO"), "2025-0003");
    EXPECT_EQ(page.text("qrlALLW_AMT_01"), "2,000,000");
    EXPECT_EQ(page.text("qrlALLW_AMT_03"), ""); // a zero month prints empty
    EXPECT_EQ(page.text("qrlEMP_K_NAME2"), "홍  길  동");
    EXPECT_EQ(page.text("QRLabel28"), ""); // non-taxable pay: no note
    const QString png = insa::test::writePagePng(form.qrpDef, 0, QStringLiteral("QEP144_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "monthly receipt: " << pdf.toStdString() << ", " << png.toStdString() << "\n";

    // No closed regular run in the year: no row.
    EXPECT_TRUE(MonthlyReceiptRows(db(), { "10000002", "2024-06-02", "1" }, "20240001")->isEmpty());
}

TEST_F(CertificateTest, YearEndReceiptPrintsTheEarnersCopy)
{
    // 36,000,000 here and 5,000,000 at the previous company: 41,000,000 in all.
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE,"
         " YCAL_WKIN_0_SAL_AMT, YCAL_WKIN_0_TOT_AMT, YCAL_WKIN_1_TOT_AMT, YCAL_INCM_TOT_AMT, YCAL_TAX_CALC_INCM_AMT,"
         " YCAL_TAX_CALC_RESD_AMT)"
         " VALUES ('2024', '10000002', '1', '20240015', '2024-01-01', '2024-12-31', 36000000, 36000000, 5000000,"
         " 41000000, 800000, 80000)");
    exec("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_SAL_TOT_AMT)"
         " VALUES ('10000002', '2024', 1, '이전회사', 5000000)");
    exec("UPDATE QA010MS SET EMP_RESIDENT_YN = 'Y', EMP_CNTRY_IO_TYPE = 'I' WHERE EMP_NO = '10000002'");
    auto rowsOf = insa::settlement::YearEndReceiptRows(db(), "10000002", "2024");
    ASSERT_EQ(rowsOf->recordCount(), 1);
    TfrmQEP142 form;
    form.CopyKind = "1";
    form.setRecords(std::move(rowsOf));
    const QString pdf = out("QEP142.pdf");
    ASSERT_TRUE(form.qrpDef.exportPdf(pdf));
    const auto &page = form.qrpDef.pages().at(0);
    // The tax total is the sum of the two tax amounts stored above, 800,000 + 80,000 = 880,000.
    // Both boxes of the resident and country pairs are listed, since a form that filled every box
    // would pass a check of one.
    const struct
    {
        const char *item;
        const char *text;
    } expected[] = {
        { "qrlTitleKind", "(소득자 보관용)" },
        { "qrlRCAL_MNG_NO", "2024-0015" },
        { "qrlRESIDENT_Y", "■" },
        { "qrlCNTRY_I", "■" },
        { "qrlFORG_N", "■" },
        { "qrlEMP_CNTRY_NAME", "" },
        { "qrlYCAL_WKIN_SAL_TOT_AMT", "41,000,000" },
        { "qrlYCAL1_COMP_NAME", "이전회사" },
        { "qrlYCAL_WKIN_0_TOT_AMT", "36,000,000" },
        { "qrlYCAL_WKIN_1_TOT_AMT", "5,000,000" },
        { "qrlYCAL_WKIN_TOT_AMT", "41,000,000" },
        { "qrlRESIDENT_N", "□" },
        { "qrlCNTRY_O", "□" },
        { "qrlYCAL_TAX_CALC_TOT_AMT", "880,000" },
        { "qrlReportDateYear", "2024" },
        { "qrlReportDateMon", "12" },
    };
    // The texts hold Korean and box characters and need UTF-8, the item names are plain ASCII.
    // EXPECT lets the loop go on, so one run reports each item that differs.
    for (const auto &e : expected)
        EXPECT_EQ(page.text(QLatin1String(e.item)), QString::fromUtf8(e.text)) << e.item;
    const QString png = insa::test::writePagePng(form.qrpDef, 0, QStringLiteral("QEP142_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "year-end receipt: " << pdf.toStdString() << ", " << png.toStdString() << "\n";
}

TEST_F(CertificateTest, OnlyTheCareerCertificatePrintsTheLeavingDate)
{
    // The leaving date is filled for both forms, so its absence on the employment certificate must
    // come from the form and the flag, not from missing data.
    CertificateValues v { .title = "재 직 증 명 서",
        .number = "2025-0001",
        .name = "홍 길 동",
        .socId = "800101-1234567",
        .address = "강원도 평창군 대관령면 1",
        .deptName = "영업팀",
        .posName = "부장",
        .use = "은행 제출",
        .submitTo = "하린은행",
        .entDate = "2015. 03. 02",
        .retDate = "2024. 06. 30",
        .date = "2025.  06.  02." };
    for (const bool career : { false, true }) {
        std::unique_ptr<TfrmQAP120> form(career ? new TfrmQAP121 : new TfrmQAP120);
        v.showRetDate = career;
        v.title = career ? "경 력 증 명 서" : "재 직 증 명 서";
        form->fill(v);
        const QString name = career ? QStringLiteral("QAP121") : QStringLiteral("QAP120");
        const QString pdf = out(name + ".pdf");
        ASSERT_TRUE(form->qrpDef.exportPdf(pdf));
        const auto &page = form->qrpDef.pages().at(0);
        EXPECT_EQ(page.text("qrlEMP_RET_DATE"), career ? "2024. 06. 30" : "") << name.toStdString();
        EXPECT_EQ(page.text("qrlTitleEMP_RET_DATE"), career ? "퇴   사   일:" : "") << name.toStdString();
        EXPECT_EQ(page.text("qrlCERT_PUBL_NO"), "2025-0001");
        EXPECT_EQ(page.text("qrlTitle"), v.title) << name.toStdString();
        EXPECT_EQ(page.text("qrlDate"), v.date) << name.toStdString();
        // One page, and every item inside the frame, which stays between the page's margins.
        EXPECT_EQ(form->qrpDef.pages().size(), 1) << name.toStdString();
        const auto &report = form->qrpDef;
        const QRectF area(report.margins().left(), report.margins().top(), report.contentWidth(),
            report.paperSize().height() - report.margins().top() - report.margins().bottom());
        // The 0.01 on each side absorbs floating-point rounding for items that lie exactly on the
        // frame.
        for (const auto &placed : page.items)
            EXPECT_TRUE(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(placed.rect))
                << name.toStdString() << " " << placed.item->name().toStdString();
        const QString png = insa::test::writePagePng(form->qrpDef, 0, name + "_page1");
        ASSERT_FALSE(png.isEmpty());
        std::cout << "certificate: " << pdf.toStdString() << ", " << png.toStdString() << "\n";
    }
}

} // namespace
