/*
 * Checks the joiner and leaver register statements against rows with hand-worked results, then
 * drives the register screen over the same rows. The query tests build a statement for a kind, run
 * it between two dates and compare the fields as text. The screen tests add a signed-in HR member,
 * a data module on the test's connection and a real form, then search, print and inspect the
 * widgets and the exported PDF. Because both fixtures share one data set, a change to an amount or
 * date in the set-up moves the expectations of both groups.
 */
#include "StaffFixture.h"

#include "database/procs/personnel/rules/RegisterQuery.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "personnel/lists/QAP190.h"
#include "personnel/lists/QAS190.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>
#include <iostream>

using namespace insa;
using namespace insa::registers;
using test::Row;

namespace {

// Joiners J1 (hired 2025-03-02 with basic pay 0 and a step in the salary table) and J2 (hired
// 2025-03-31 without pay items), and leavers L1 (left on the 16th) and L2 (left on the 15th).
class RegisterTest : public test::StaffFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it opens the test database and stores the departments
        // and chart that the employees and orders below refer to.
        StaffFixture::SetUp();
        code("Q042", "01", "개인사정");
        // One arg() call fills both places of %1, so each pay item is named after its own code.
        for (const char *a : { "A001", "B001", "B002", "C100" })
            exec(
                QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '%1')").arg(QLatin1String(a)));
        // The second address part begins with a blank. The joiners test expects the joined address
        // with a single blank between the parts, so dropping it here would change that result.
        employee("10000001", "김신입",
            { { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_ENT_DATE", "2025-03-02" }, { "EMP_WORK_BGN_DATE", "2025-03-02" },
                { "EMP_SEX_TYPE", "M" }, { "EMP_SOC_ID", test::residentNo("990101", '1') },
                { "EMP_ADDR1", "강원도 정선군" }, { "EMP_ADDR2", " 101호" } });
        // This joiner has no sex, address, history row, salary step or pay item, which makes him
        // the case where the outer data is missing but the row must still be listed.
        employee("10000002", "이신입", { { "EMP_AFF_DEPT_CODE", "2000" }, { "EMP_ENT_DATE", "2025-03-31" } });
        employee("10000003", "박퇴사",
            { { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_ENT_DATE", "2020-01-01" }, { "EMP_WORK_BGN_DATE", "2020-01-01" },
                { "EMP_RET_DATE", "2023-06-16" }, { "EMP_SOC_ID", test::residentNo("800101", '1') } });
        employee("10000004", "정퇴사",
            { { "EMP_AFF_DEPT_CODE", "2000" }, { "EMP_ENT_DATE", "2020-01-01" }, { "EMP_WORK_BGN_DATE", "2020-01-01" },
                { "EMP_RET_DATE", "2023-06-15" } });
        order("10000001", "2025030201", "2025-03-02", "01", "1000", "1000", "31");
        order("10000002", "2025033101", "2025-03-31", "01", "2000", "2000", "32");
        // The last argument is the reason code 01, named 개인사정 by the Q042 entry above. The other
        // leaver's order carries no reason.
        order("10000003", "2023061601", "2023-06-16", "10", "1000", "1000", "", "01");
        order("10000004", "2023061501", "2023-06-15", "10", "2000", "2000");
        exec("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_CLS_CODE)"
             " VALUES ('10000001', '2025030201', '2025-03-02', '01', '31')");
        // The salary step 01 and the class 31 from the entry order together pick the 2,500,000 of
        // the salary table below, whose row began on 2025-01-01 and so is in force on the entry
        // date.
        exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10000001', '2025-03-02', '01')");
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT)"
             " VALUES ('2025-01-01', '31', '01', 2500000)");
        // Basic pay is stored as 0 on purpose of the case: the register has to tell a stored 0
        // from a missing item. With the two items below the stored sum is 0 + 100,000 + 20,000 =
        // 120,000.
        allowance("10000001", "A001", "2025-03-02", 0);
        allowance("10000001", "B001", "2025-03-02", 100000);
        allowance("10000001", "C100", "2025-03-02", 20000);
        // Pay runs of May and June 2023 for both leavers.
        for (const char *ym : { "202305", "202306" }) {
            // Each month needs three levels of rows: the run, the employee in the run, and his
            // amount for A001.
            exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '01')").arg(QLatin1String(ym)));
            for (const char *emp : { "10000003", "10000004" }) {
                exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '01', '%2')")
                         .arg(QLatin1String(ym), QLatin1String(emp)));
                // The sixth character of the month tells the runs apart: "202305" gives 3,000,000
                // and "202306" gives 3,100,000. The amounts must differ, or the test could not see
                // which month a leaver's pay was taken from.
                exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT)"
                                    " VALUES ('%1', '01', '%2', 'A001', %3)")
                         .arg(QLatin1String(ym), QLatin1String(emp),
                             QLatin1String(ym[5] == '5' ? "3000000" : "3100000")));
            }
        }
        // This allowance started long before the leaving date and is given no end date, so it
        // still counts in the month of leaving.
        allowance("10000003", "C100", "2022-01-01", 50000);
        // Only this leaver gets a settlement row; the other one shows what the register gives
        // without it.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_RET_TOT_AMT, RCAL_CONT_YEAR, RCAL_CONT_MON,"
             " RCAL_CONT_DAY) VALUES ('10000003', '2023-06-16', '1', 12345678, 3, 5, 16)");
    }

    // Stores one personnel order. The class and reason default to empty text and are bound as
    // such, and the remark is the same for each order. The sequence numbers passed in are the
    // date's digits followed by 01.
    void order(const char *emp, const char *seq, const char *date, const char *annCode, const char *dept,
        const char *acc, const char *cls = "", const char *reason = "")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                           " ANN_ACC_DEPT_CODE, ANN_CLS_CODE, ANN_REAS_CODE, ANN_REM) VALUES (:pE, :pS,"
                           " :pD, :pC, :pDEPT, :pACC, :pCLS, :pR, '비고')"));
        q.bindAll({ { "pE", emp }, { "pS", seq }, { "pD", date }, { "pC", annCode }, { "pDEPT", dept }, { "pACC", acc },
            { "pCLS", cls }, { "pR", reason } });
        q.exec();
    }
    // Stores a pay item under pay code 01 from the given date. The texts are filled in by one
    // arg() call and the number by a second, which takes the remaining marker %4.
    void allowance(const char *emp, const char *item, const char *from, int amount)
    {
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT)"
                            " VALUES ('%1', '01', '%2', '%3', %4)")
                 .arg(QLatin1String(emp), QLatin1String(item), QLatin1String(from))
                 .arg(amount));
    }
    // Builds the statement for the engine the test database runs on, and returns the rows in the
    // statement's own order, which the tests compare as well.
    QList<Row> list(Kind kind, const QString &from, const QString &to)
    {
        return rows(RegisterSQL(kind, db().engine()),
            { { QStringLiteral("pSTART_DATE"), from }, { QStringLiteral("pEND_DATE"), to } });
    }
};

// The two dates are exactly the two leaving dates, so this also shows that both ends of the period
// are included. The leaver of the 15th comes first although his employee number is higher.
TEST_F(RegisterTest, LeaversShowThePayOfTheMonthOfLeaving)
{
    const QList<Row> r = list(Kind::Leavers, "2023-06-15", "2023-06-16");
    ASSERT_EQ(column(r, "EMP_NO"), (QStringList { "10000004", "10000003" }));
    // Left on the 15th: May's pay; on the 16th: June's, with his open other allowance.
    EXPECT_EQ(r.at(0).value("PAY_A001"), "3000000");
    // No allowance is stored for this leaver; the sum is expected as "0", not as empty text.
    EXPECT_EQ(r.at(0).value("PAY_OTH"), "0");
    EXPECT_EQ(r.at(1).value("PAY_A001"), "3100000");
    EXPECT_EQ(r.at(1).value("PAY_OTH"), "50000");
    // 3,100,000 from the June run plus the allowance of 50,000.
    EXPECT_EQ(r.at(1).value("PAY_TOT"), "3150000");
    EXPECT_EQ(r.at(1).value("YEARS"), "3년5월");
    // The same length of service in months: 3 * 12 + 5 = 41, with the odd days dropped.
    EXPECT_EQ(r.at(1).value("MONTHS"), "41월");
    EXPECT_EQ(r.at(1).value("AFF_DEPT_NAME"), "영업팀");
    EXPECT_EQ(r.at(1).value("ANN_NAME"), "개인사정");
    EXPECT_EQ(r.at(1).value("RCAL_RET_TOT_AMT"), "12345678");
    // Without a settlement the amount stays empty, and the leaver is still listed.
    EXPECT_EQ(r.at(0).value("RCAL_RET_TOT_AMT"), "");
}

TEST_F(RegisterTest, JoinersShowThePayThatBeganOnTheirEntry)
{
    const QList<Row> r = list(Kind::Joiners, "2025-03-02", "2025-03-31");
    ASSERT_EQ(column(r, "EMP_NO"), (QStringList { "10000001", "10000002" }));
    // Basic pay 0: the salary table's amount is shown, the total keeps the stored 0.
    EXPECT_EQ(r.at(0).value("PAY_A001"), "2500000");
    EXPECT_EQ(r.at(0).value("PAY_B001"), "100000");
    EXPECT_EQ(r.at(0).value("PAY_OTH"), "20000");
    // The total is 0 + 100,000 + 20,000; with the salary table's amount it would be 2,620,000.
    EXPECT_EQ(r.at(0).value("PAY_TOT"), "120000");
    EXPECT_EQ(r.at(0).value("EMP_ADDR"), "강원도 정선군 101호");
    EXPECT_EQ(r.at(0).value("EMP_SEX_TYPE_NAME"), "남");
    // Without pay items: no basic pay and zeros.
    EXPECT_EQ(r.at(1).value("PAY_A001"), "");
    EXPECT_EQ(r.at(1).value("PAY_TOT"), "0");

    struct Case
    {
        const char *from, *to;
        int count;
    };
    // The first period starts a day after one entry and ends a day before the other, so it finds
    // nobody. The second is a single day and finds its joiner. Blank bounds find nobody rather
    // than everybody.
    for (const Case &c :
        { Case { "2025-03-03", "2025-03-30", 0 }, Case { "2025-03-31", "2025-03-31", 1 }, Case { "", "", 0 } })
        EXPECT_EQ(list(Kind::Joiners, c.from, c.to).size(), c.count) << c.from << ".." << c.to;
}

// The screen on the same rows, signed in as an HR member.
class RegisterScreenTest : public RegisterTest
{
protected:
    // The employee, the global module pointer and the signed-in number are set before the form is
    // created, so that they are in place for anything the form reads while it is being built.
    void SetUp() override
    {
        RegisterTest::SetUp();
        employee("10009999", "인사담당", { { "EMP_AFF_YN", "Y" }, { "EMP_STAY_CODE", "01" } });
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10009999");
        f = forms::createForm<TfrmQAS190>();
        m_form = f;
        driver = std::make_unique<test::FormDriver>(f);
    }
    // Takes things down in the reverse order of use: the driver works on the form, and the form
    // may still use the global module while it is destroyed. The guarded pointer is null if the
    // form is already gone, and deleting null does nothing.
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        RegisterTest::TearDown();
    }
    void search(bool leavers, const QString &from, const QString &to)
    {
        // A form still holding an earlier search is cancelled first, which lets one test search
        // several times on the same form.
        if (f->Mode != 0)
            f->bbtCancel->click();
        (leavers ? f->rbtSearchYCAL_TYPE_OUT : f->rbtSearchYCAL_TYPE_IN)->click();
        f->medOptBgnDate->setText(from);
        f->medOptEndDate->setText(to);
        f->bbtSearch->click();
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    // Points to the same widget as f, but becomes null when the widget is destroyed; f gives the
    // typed access and does not notice.
    QPointer<QWidget> m_form;
    TfrmQAS190 *f = nullptr;
    std::unique_ptr<test::FormDriver> driver;
};

TEST_F(RegisterScreenTest, BothRegistersPrintOnA3Landscape)
{
    const QString year = QDate::currentDate().toString(Qt::ISODate).left(4);
    struct Case
    {
        bool leavers;
        const char *from, *to, *name, *title;
        QStringList texts;
    };
    // The expected texts are the printed forms: amounts with thousands separators, and a resident
    // number of which only the birth date is readable. 2,500,000 beside 120,000 repeats the
    // stored-0 case on paper.
    const Case cases[] = {
        { false, "2025-03-01", "2025-03-31", "QAP190", "입사자 명부(",
            { "김신입", "990101- *******", "2,500,000", "120,000" } },
        { true, "2023-06-01", "2023-06-30", "QAP190_2", "퇴사자 명부(",
            { "박퇴사", "3,150,000", "12,345,678", "3년", "16일", "개인사정" } },
    };
    // The registers stay in the test's working folder (the build tree) for a look.
    const QDir dir = QDir::current();
    for (const Case &c : cases) {
        search(c.leavers, QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        // Both kinds have two people in their period. Stopping here keeps an empty list from
        // reaching the print steps.
        ASSERT_EQ(f->RecordCount, 2);
        EXPECT_TRUE(f->bbtPrint->isEnabled());
        // The caller owns the returned register, so each one is freed at the end of its turn of
        // the loop.
        const std::unique_ptr<TfrmQAP190Base> form = f->CreateRegister();
        EXPECT_EQ(form->qrpReport.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(form->qrpReport.pageSize().id(), QPageSize::A3);
        // The title shows the current year whatever period was searched.
        EXPECT_EQ(form->qrlTitle->text(), QString::fromUtf8(c.title) + year + ")");
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        ASSERT_TRUE(form->qrpReport.exportPdf(pdf));
        const QString png = test::writePagePng(form->qrpReport, 0, QString::fromLatin1(c.name) + "_page1");
        ASSERT_FALSE(png.isEmpty());
        std::cout << "register: " << pdf.toStdString() << " first page: " << png.toStdString() << "\n";
        const QStringList pages = test::pdfPageTexts(pdf);
        if (pages.isEmpty())
            continue; // pdftotext is missing: the laid-out pages were checked above
        for (const char *t : { "하린서하산리조트", "TAVO SEOHASAN RESORT" })
            EXPECT_TRUE(pages.first().contains(QString::fromUtf8(t))) << c.name;
        for (const QString &t : c.texts)
            EXPECT_TRUE(pages.first().contains(t)) << c.name << ": " << t.toStdString() << "\n"
                                                   << pages.first().toStdString();
    }
}

TEST_F(RegisterScreenTest, SwitchingTheKindWithoutSearchingAgainDisablesPrinting)
{
    search(true, "2023-06-01", "2023-06-30");
    ASSERT_TRUE(f->bbtPrint->isEnabled());
    // The loaded list still holds leavers while the button now says joiners, so printing would put
    // the wrong title on the rows. Going back to the leavers below makes list and button agree
    // again, without a new search.
    f->rbtSearchYCAL_TYPE_IN->setChecked(true);
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtPreview->isEnabled());
    f->rbtSearchYCAL_TYPE_OUT->setChecked(true);
    EXPECT_TRUE(f->bbtPrint->isEnabled());

    // Answering No prints nothing.
    dialogs.setDefaultPrinterFile(QString());
    // The answer is set before the click, because the question is asked and answered inside it.
    dialogs.answer(QMessageBox::No);
    f->bbtPrint->click();
    EXPECT_EQ(dialogs.texts().last(), "출력 하시겠습니까?");
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

} // namespace
