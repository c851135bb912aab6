/*
 * Checks the screen that lists the tax to collect or refund per employee after the year-end
 * settlement, along with its grouped print and the self-service view of a single employee. SetUp()
 * builds departments, kinds, orders and settlement rows; searched() then opens the screen and runs
 * a search, and value() reads single cells from the result. The amounts given to person() are the
 * source of the expected splits and subtotals. The self-service tests sign in as an employee
 * before the screen is created, since access is checked on opening as well as on each search.
 */
#include "database/procs/settlement/YearEndStatements.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/QEP160.h"
#include "settlement/QES160.h"
#include "settlement/ReportViewers.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace insa;

namespace {

// The year 2025 of four employees in two departments (영업팀 before 관리팀 in the tree) and two
// kinds, placed there by orders of 2025-03-02; the result period of the self-service year is open
// around the server's date.
class QES160Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        code("Q001", "01", "임원", "1");
        code("Q001", "02", "정규직", "2");
        dept("1100", "영업팀", 1);
        dept("1200", "관리팀", 2);
        person("10400001", "가영업", "1100", "02", 10, -30, 0);
        person("10400002", "나영업", "1100", "01", 100, 20, 5);
        person("10400003", "다영업", "1100", "02", -50, -5, 0);
        person("10400004", "라관리", "1200", "02", 0, 0, 0);
        // The number and the bank account are stored as FN_ZA010MS_03 returns them. The screen is
        // expected to show the account in full but the last four digits of the resident number as
        // asterisks.
        exec("UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03('8001011234567') WHERE EMP_NO = '10400001'");
        exec("INSERT INTO QD040MS (EMP_NO, PAY_BANK_ACCT_NO) VALUES ('10400001', FN_ZA010MS_03('110-222-333'))");
    }
    // Writes the department and its dated entry in the tree. The validity from 2020 to 2100 covers
    // the order date 2025-03-02, and sort decides the place in the list: 영업팀 with 1 comes before
    // 관리팀 with 2, which is not their alphabetical order.
    void dept(const char *code, const char *name, int sort)
    {
        exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('%1', '%2')")
                 .arg(QLatin1String(code), QString::fromUtf8(name)));
        exec(
            QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,"
                           " LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', '%1',"
                           " '%2', '2', 'Y', 1, %3, '%2', '0000%1', '회사―%2', '%2')")
                .arg(QLatin1String(code), QString::fromUtf8(name))
                .arg(sort));
    }
    // Creates the employee, sets the kind, places the person in a department by an order and adds
    // a calculated settlement row. The order's two rows belong together through the same employee,
    // sequence number, date and code, so these must be changed in both. The tax already paid is
    // fixed at 1000 + 200 and the calculated tax at 700; only the three result amounts vary.
    void person(const char *empNo, const char *name, const char *deptCode, const char *kind, qint64 incm, qint64 resd,
        qint64 spc)
    {
        employee(QLatin1String(empNo), QString::fromUtf8(name), "2010-01-01");
        exec(QStringLiteral("UPDATE QA010MS SET EMP_KIND_CODE = '%1' WHERE EMP_NO = '%2'")
                 .arg(QLatin1String(kind), QLatin1String(empNo)));
        exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '2025030201',"
                            " '2025-03-02', '01')")
                 .arg(QLatin1String(empNo)));
        exec(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                            " ANN_ACC_DEPT_CODE) VALUES ('%1', '2025030201', '2025-03-02', '01', '%2', '%2')")
                 .arg(QLatin1String(empNo), QLatin1String(deptCode)));
        exec(QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_TAX_RSLT_INCM_AMT,"
                            " YCAL_TAX_RSLT_RESD_AMT, YCAL_TAX_RSLT_SPC_AMT, YCAL_TAX_PAYM_0_INCM_AMT,"
                            " YCAL_TAX_PAYM_1_INCM_AMT, YCAL_TAX_CALC_INCM_AMT) VALUES ('2025', '%1', '1', 'Y', %2, %3,"
                            " %4, 1000, 200, 700)")
                 .arg(QLatin1String(empNo))
                 .arg(incm)
                 .arg(resd)
                 .arg(spc));
    }
    TfrmQES160 *searched(const QString &year, const QString &empNo = {})
    {
        auto *f = open<TfrmQES160>();
        // In the self-service view the year field is disabled and set by the screen. setText()
        // would overwrite it all the same, since disabling a field stops only the user's input.
        if (f->medSearch_Y->isEnabled())
            f->medSearch_Y->setText(year);
        f->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    QString value(TfrmQES160 *f, const char *empNo, const char *field)
    {
        data::DataSet *rows = f->cdsQE160PRT;
        // locate() moves the data set to the employee's row. A number that is not listed gives
        // "missing", so the comparison fails visibly instead of reading another row.
        if (!rows->locate(QStringLiteral("EMP_NO"), { QLatin1String(empNo) }))
            return QStringLiteral("missing");
        return rows->fieldByName(QLatin1String(field)).asString();
    }
};

TEST_F(QES160Test, EachTaxIsSplitOnItsOwnAndTheTotalsFollowTheSignOfTheSum)
{
    auto *f = searched("2025");
    const struct
    {
        const char *empNo;
        // Each tax goes to the P columns when positive and to the M columns when negative. The
        // total is netted first: for 10400001, 10 - 30 + 0 = -20 goes to M_TOT_AMT while P_TOT_AMT
        // stays 0, although P_INCM_AMT holds 10.
        const char *split; // P_INCM P_RESD P_SPC P_TOT M_INCM M_RESD M_SPC M_TOT
    } cases[] = {
        { "10400001", "10 0 0 0 0 -30 0 -20" },
        { "10400002", "100 20 5 125 0 0 0 0" },
        { "10400003", "0 0 0 0 -50 -5 0 -55" },
        { "10400004", "0 0 0 0 0 0 0 0" },
    };
    for (const auto &c : cases) {
        QStringList got;
        for (const char *field : { "P_INCM_AMT", "P_RESD_AMT", "P_SPC_AMT", "P_TOT_AMT", "M_INCM_AMT", "M_RESD_AMT",
                 "M_SPC_AMT", "M_TOT_AMT" })
            got << value(f, c.empNo, field);
        EXPECT_EQ(got.join(u' '), QLatin1String(c.split)) << c.empNo;
    }
    EXPECT_EQ(value(f, "10400001", "YCAL_TAX_PAYM_INCM_AMT"), "1200");
    EXPECT_EQ(value(f, "10400001", "YCAL_TAX_PAYM_TOT"), "1200");
    EXPECT_EQ(value(f, "10400001", "YCAL_TAX_CALC_TOT"), "700");
    EXPECT_EQ(value(f, "10400001", "AFF_NAME"), "영업팀");
    EXPECT_EQ(value(f, "10400004", "AFFR_NAME"), "회사―관리팀");
    EXPECT_EQ(value(f, "10400001", "EMP_KIND_NAME"), "정규직");
    EXPECT_EQ(value(f, "10400001", "SOC_ID"), "800101-123****");
    EXPECT_EQ(value(f, "10400001", "BANK_ACCT_NO"), "110-222-333");
    // By department in tree order, kind, then name.
    EXPECT_EQ(column(f->rdgQE160PRT, 3), (QStringList { "10400002", "10400001", "10400003", "10400004" }));
    screenshot(f, QStringLiteral("QES160"));

    // A partial number matches anywhere in the number.
    f->bbtCancel->click();
    f->edtSearchEMP_NO->setText("0003");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rdgQE160PRT, 3), QStringList { "10400003" });
}

TEST_F(QES160Test, ThePrintGroupsByDepartmentAndKindWithTheirSubtotals)
{
    auto *f = searched("2025");
    const auto form = f->PrintForm();
    ASSERT_EQ(form->qrpReport.prepare(), 2);
    const auto &sales = form->qrpReport.pages().at(0);
    const auto &admin = form->qrpReport.pages().at(1);
    EXPECT_EQ(sales.text("qrlTitle"), "2025년 징수환급 내역");
    EXPECT_EQ(sales.text("qrlAFFR_NAME"), "회사―영업팀");
    EXPECT_EQ(admin.text("qrlAFFR_NAME"), "회사―관리팀");
    // Two kinds in the sales department, each with its subtotal, then the department's.
    QStringList kinds, kindTotals;
    // text() answers with a single value per name, but the kind band appears twice on this page,
    // so the placed items are walked to collect both.
    for (const auto &placed : sales.items) {
        if (placed.item->name() == QLatin1String("qrlKindEMP_KIND_NAME"))
            kinds << placed.text;
        if (placed.item->name() == QLatin1String("qrlKindM_TOT_AMT"))
            kindTotals << placed.text;
    }
    EXPECT_EQ(kinds, (QStringList { "임원", "정규직" }));
    // The first kind has only 10400002, who gets nothing back, and a zero prints empty. The second
    // adds -20 and -55 to -75.
    EXPECT_EQ(kindTotals, (QStringList { "", "-75" }));
    // Subtotals add the split columns, so income tax is 100 + 10 = 110 and the 50 refunded to
    // 10400003 is not taken off.
    EXPECT_EQ(sales.text("qrlDeptP_INCM_AMT"), "110");
    EXPECT_EQ(sales.text("qrlDeptM_RESD_AMT"), "-35");
    EXPECT_EQ(sales.text("qrlP_INCM_AMT"), "100"); // the first row
    EXPECT_EQ(sales.text("qrlM_INCM_AMT"), ""); // zero prints empty
    // The grand total stands on the last page only. It adds the netted row totals, so 10400002's
    // 125 is the whole sum and the 10 of 10400001 does not count.
    EXPECT_EQ(admin.text("qrlTotP_TOT_AMT"), "125");
    EXPECT_EQ(admin.text("qrlTotM_TOT_AMT"), "-75");
    EXPECT_EQ(sales.text("qrlTotP_TOT_AMT"), "");
    EXPECT_TRUE(form->qrpReport.exportPdf(QStringLiteral("QEP160.pdf")));
    EXPECT_FALSE(test::writePagePng(form->qrpReport, 0, QStringLiteral("QEP160_page1")).isEmpty());
}

TEST_F(QES160Test, AnEmployeeSeesOnlyHisOwnRowOfHisYearWhileTheResultPeriodIsOpen)
{
    const QString year = selfServiceYear();
    // Two employees are moved to the self-service year, so finding one row proves that the search
    // is limited to the signed-in employee and not just to the year.
    exec(QStringLiteral("UPDATE QE020MS SET YCAL_YEAR = '%1' WHERE EMP_NO IN ('10400001', '10400002')").arg(year));
    inputPeriod(year, serverDay(-1), serverDay(1));
    signInAs("10400001");
    // Another year and another employee's number are asked for on purpose; the screen must keep
    // its own year and return the user's own row.
    auto *f = searched("2025", "10400002");
    EXPECT_FALSE(f->medSearch_Y->isEnabled());
    EXPECT_EQ(f->medSearch_Y->text(), year);
    EXPECT_EQ(column(f->rdgQE160PRT, 3), QStringList { "10400001" });
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    ASSERT_TRUE(f->BitBtn1->isVisible());
    f->BitBtn1->click();
    TfrmQEP140_4 *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmQEP140_4 *>(w))
            viewer = v;
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->ReportParams, "/rp [" + year + "] [10400001] [] [1]");
    EXPECT_EQ(viewer->CopyKind, "1");
    delete viewer;

    // The period ends while the screen is open: the next search closes it.
    inputPeriod(year, serverDay(-3), serverDay(-1));
    f->bbtCancel->click();
    dialogs.clear();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "연말정산 조회기간이 아닙니다." });
    EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
}

TEST_F(QES160Test, OutsideTheResultPeriodTheScreenClosesAtOnce)
{
    signInAs("10400001");
    QPointer<QWidget> f = forms::createForm<TfrmQES160>();
    // Flushes the deferred deletion so that the QPointer shows whether the form is gone. No input
    // period was set in this test before signing in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(dialogs.texts(), QStringList { "연말정산 조회기간이 아닙니다." });
}

TEST_F(QES160Test, AWrongYearIsRefused)
{
    auto *f = searched("20x5");
    EXPECT_EQ(dialogs.texts(), QStringList { "정산년도를 제대로 입력하세요." });
    // Mode still at 0 shows that the refused year did not start a search.
    EXPECT_EQ(f->Mode, 0);
}

} // namespace
