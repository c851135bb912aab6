/*
 * Drives the certificate request screen through its keys and buttons and checks the outcome in the
 * database, the printed PDF and the recorded dialogs. A test stores its requests first, then opens
 * the screen and searches. Issuing goes through one helper that selects the employee's row, queues
 * a Yes and presses F11; a second helper reads the stored issue fields back from QA130MS, so that
 * the check does not rest on the screen's own dataset. The cases cover issue numbering, a failed
 * print, withholding receipts, the limits of an ordinary employee, and deleting and searching by
 * HR.
 */
#include "personnel/certificates/QAI120.h"
#include "tests/personnel/certscreens/CertScreenFixture.h"

#include <QRadioButton>
#include <gtest/gtest.h>
#include <iostream>

using namespace insa;

namespace {

class QAI120Test : public test::CertScreenFixture
{
protected:
    TfrmQAI120 *f = nullptr;

    // Moves to the list row of the employee and issues it with Yes to the question.
    void issue(const QString &empNo)
    {
        // Record numbers count from 1. The first row of the employee wins when there are several,
        // and without a match the cursor stays on the last row, which F11 would then issue, so
        // pass a listed employee.
        for (int row = 1; row <= f->cdsCert->recordCount(); ++row) {
            f->cdsCert->setRecNo(row);
            if (f->cdsCert->fieldByName("EMP_NO").asString() == empNo)
                break;
        }
        // The answer is queued before the key, because the question opens while the key press is
        // being handled.
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F11);
    }

    // Gives flag, number, date and issuer joined by "|", with a comma between several requests of
    // one employee. An unissued request reads "N|||", as its three issue fields are empty.
    QString issued(const QString &empNo)
    {
        return rows("SELECT CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO FROM QA130MS WHERE EMP_NO = '"
            + empNo + "'")
            .join(',');
    }
};

TEST_F(QAI120Test, IssuingPrintsTheCertificateOfItsKindWithTheNextNumberOfTheYear)
{
    // The number 0041 of this year sets the start of the sequence although the request itself is
    // dated 2024: the two requests issued below get 0042 and 0043.
    request("10000001", "2024-12-30", 1, "01", year + "0041");
    request("10000002", today, 1, "01", {}, "서울시 중구 1");
    request("10000004", today, 1, "02");
    f = open<TfrmQAI120>();
    search();
    ASSERT_EQ(f->cdsCert->recordCount(), 3);
    const QString issueDate = QDate::currentDate().toString(Qt::ISODate);
    const struct
    {
        const char *empNo, *form, *number;
        bool leavingDate;
        const char *address;
    } cases[] = {
        { "10000002", "QAP120", "0042", false, "서울시 중구 1" },
        // Retired: the leaving date and its caption, the master's address.
        { "10000004", "QAP121", "0043", true, "" },
    };
    // The order of the cases matters, since each issue takes the next number.
    for (const auto &c : cases) {
        // Without clearing, first() below would still return the question of the previous case.
        dialogs.clear();
        // The output file has to be set before issuing, because issuing prints straight away.
        const QString pdf = printerFile(QStringLiteral("QAI120_") + QLatin1String(c.form));
        issue(c.empNo);
        // The closing phrase is exactly ten characters long, so the text before it is not
        // compared.
        EXPECT_EQ(dialogs.shown().first().text.right(10), "출력 하시겠습니까?");
        EXPECT_EQ(issued(c.empNo), "Y|" + year + c.number + "|" + issueDate + "|10000001") << c.form;
        EXPECT_EQ(f->cdsCert->fieldByName("CERT_PUBL_EMP_K_NAME").asString(), "관리자");
        // Once issued, a request can be neither printed again nor deleted here.
        EXPECT_FALSE(f->bbtPrint->isEnabled());
        EXPECT_FALSE(f->bbtDelete->isEnabled());
        // The page's text without blanks, as the layout spaces its captions.
        const QString text = test::pdfPageTexts(pdf).join("\f").remove(' ');
        // The page shows the stored number with a hyphen after the year, for example 20250042 as
        // 2025-0042.
        EXPECT_TRUE(text.contains(year + "-" + c.number)) << text.toStdString();
        // Comparing with the flag tests both ways: the caption and the date must be there for the
        // retired employee and absent for the other.
        EXPECT_EQ(text.contains("퇴사일:"), c.leavingDate) << c.form;
        EXPECT_EQ(text.contains("2020.06.30"), c.leavingDate) << c.form;
        // An empty text is contained in any page, so the case without an expected address is
        // skipped. The address loses its blanks too, to match the stripped page text.
        if (*c.address) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.address).remove(' '))) << text.toStdString();
        }
        firstPagePng(pdf);
        std::cout << "certificate through the screen: " << pdf.toStdString() << "\n";
    }
}

TEST_F(QAI120Test, AFailedPrintLeavesTheRequestUnissuedAndItsNumberFree)
{
    request("10000002", today, 1, "01");
    f = open<TfrmQAI120>();
    search();
    // An empty printer file makes the print fail, which shows up as a single error dialog and no
    // question left unanswered.
    dialogs.setDefaultPrinterFile(QString());
    issue("10000002");
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    EXPECT_EQ(issued("10000002"), "N|||");
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    printerFile("QAI120_retry");
    issue("10000002");
    // The second field is the number. It is 0001 on the retry, so the failed attempt used up none.
    EXPECT_EQ(issued("10000002").section('|', 1, 1), year + "0001");
}

TEST_F(QAI120Test, WithholdingReceiptsPrintFromTheSettlementAndPayData)
{
    // The receipt of kind 03 takes its total from this settlement row, while kind 04 adds up the
    // closed pay rows below. The requests are all dated in 2025 to match this data.
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE,"
         " YCAL_WKIN_0_SAL_AMT, YCAL_INCM_TOT_AMT) VALUES ('2025', '10000002', '1', '20250015', '2025-01-01',"
         " '2025-12-31', 36000000, 36000000)");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('A001', '기본급', 'N')");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_TAX_DATE, PAY_CLOSE_YN) VALUES ('202501', '01', '2025-01-25', "
         "'Y')");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('202501', '01', '10000003')");
    exec("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202501', '01', '10000003', "
         "'A001', 2000000)");
    request("10000002", "2025-06-02", 1, "03");
    request("10000003", "2025-06-02", 1, "04");
    request("10000005", "2025-06-02", 1, "04"); // no pay in 2025
    f = open<TfrmQAI120>();
    search();
    const struct
    {
        const char *empNo, *form, *expected;
    } cases[] = {
        { "10000002", "QEP142", "36,000,000" },
        { "10000003", "QEP144", "2,000,000" },
    };
    for (const auto &c : cases) {
        const QString pdf = printerFile(QStringLiteral("QAI120_") + QLatin1String(c.form));
        issue(c.empNo);
        // Only the issued flag is compared; on a failure the last message tells why the screen
        // refused.
        EXPECT_EQ(issued(c.empNo).left(2), "Y|") << c.form << " " << lastText().toStdString();
        const QString text = test::pdfPageTexts(pdf).join("\f");
        EXPECT_TRUE(text.contains(QLatin1String(c.expected))) << c.form;
        firstPagePng(pdf);
        std::cout << "receipt through the screen: " << pdf.toStdString() << "\n";
    }
    // Nothing to print: refused, and the request stays unissued.
    dialogs.clear();
    issue("10000005");
    // The last dialog is the refusal, which names the missing closed pay data of the year.
    EXPECT_EQ(lastText(), "해당 연도의 마감된 급여 자료가 없습니다.");
    EXPECT_EQ(issued("10000005"), "N|||");
}

TEST_F(QAI120Test, AnEmployeeListsAndIssuesOnlyTheOwnRequests)
{
    request("10000002", today, 1, "01");
    request("10000005", today, 1, "01");
    request("10000005", today, 2, "02", year + "0003");
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI120>();
    // An empty employee number would ask for everyone, yet the list holds just the two requests of
    // the signed-in employee.
    f->edtSearchEMP_NO->setText(QString());
    search();
    EXPECT_EQ(column(f->cdsCert, "EMP_NO"), QStringList({ "10000005", "10000005" }));
    // The later request is listed first, so row 2 is request 1, still unissued: its owner may
    // print it but not delete it. Row 1 is already issued and cannot be printed.
    f->cdsCert->setRecNo(2);
    EXPECT_EQ(f->cdsCert->fieldByName("CERT_APPL_SEQ_NO").asString(), "1");
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    f->cdsCert->setRecNo(1);
    EXPECT_FALSE(f->bbtPrint->isEnabled());
}

TEST_F(QAI120Test, HRDeletesUnissuedRequestsAndSearchesByIssue)
{
    request("10000002", today, 1, "01");
    request("10000003", "2025-02-03", 1, "02", "20250007");
    f = open<TfrmQAI120>();
    // isVisibleTo asks whether the field would show together with the form, so the answer does not
    // depend on the form being on screen.
    EXPECT_FALSE(f->medSearchCERT_PUBL_DATE_From->isVisibleTo(f));
    f->rbtSearchCERT_PUBL_YN_Y->click();
    EXPECT_TRUE(f->medSearchCERT_PUBL_DATE_From->isVisibleTo(f));
    search();
    EXPECT_EQ(column(f->cdsCert, "EMP_NO"), QStringList { "10000003" });
    // Issue numbers are painted light blue where there is none yet.
    const auto numberCell = [&] {
        // Asks the grid's model for the background of the first row in the column with index 10,
        // counted from 0.
        return f->rgrCert->model()->data(f->rgrCert->model()->index(0, 10), Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_NE(numberCell(), QColor(200, 220, 255));
    driver->press(Qt::Key_F8); // back to the conditions
    f->rbtSearchCERT_PUBL_YN_N->click();
    EXPECT_FALSE(f->medSearchCERT_PUBL_DATE_From->isVisibleTo(f));
    search();
    // Stops the test here unless the unissued request is the one listed, because F9 below deletes
    // the current row.
    ASSERT_EQ(column(f->cdsCert, "EMP_NO"), QStringList { "10000002" });
    EXPECT_EQ(numberCell(), QColor(200, 220, 255));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastText(),
        QStringLiteral("사원번호 : [10000002] 홍길동\r재 증  명 : [") + today
            + QStringLiteral("] 재직증명서\r\r삭제 하시겠습니까?"));
    EXPECT_EQ(rows("SELECT EMP_NO FROM QA130MS"), QStringList { "10000003" });
    snapshot("QAI120");
}

} // namespace
