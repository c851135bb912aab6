/*
 * Checks the half-year pay statement from stored pay lines to its outputs: the rows per employee,
 * the file compared byte for byte, the monthly summary, the screen and the printed report. SetUp()
 * stores one small set of employees and pay from which the expected figures follow, so a changed
 * amount there moves the expected texts and the golden file too. firstHalf() takes the rows
 * straight from the procedure, while search() reaches them through the screen; the report test
 * compares its lines with firstHalf(), which ties the print to the file.
 */
#include "database/procs/settlement/HalfYearStatement.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEI160.h"
#include "settlement/ReportViewers.h"
#include "settlement/reports/SettlementReports.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/FilingTestData.h"
#include "tests/settlement/ReportSession.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace insa;
namespace filing = procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace half_year_statement_test {

// Company and contact are written into the file, so they have to be the values behind the golden
// half-year file; a change to either breaks the comparison.
const filing::FilingCompany kCompany = test::filingTestCompany();
const filing::FilingContact kContact { QStringLiteral("VWOE66"), QStringLiteral("인사총무팀"), QStringLiteral("홍길동"),
    QStringLiteral("033-330-1000") };

// The fixture of tests/settlement/golden/half-year-2024.py: the first half of 2024 of a leaver of
// 2023 with a correction in February, a leaver of May with a negative month, a leaver's settlement
// and accrued leave, and a foreigner who joined in March with a month adding up to 0, pay of a
// run above '10' and non-taxable meals; one more employee paid only in the second half.
class HalfYearStatementTest : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The filing state is reached through the class and not through a screen, so it can
        // outlast the screen that set it. The reset keeps a FileCreated of an earlier test out of
        // this one.
        TfrmQEI160::filing() = FilingRun();
        // ALLW_FTAX_YN decides where a pay line counts: these items go to the taxable amounts,
        // B030 with 'Y' to the non-taxable ones.
        for (const char *item : { "A001", "C002", "C004" })
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('%1', '%1', 'N')")
                     .arg(QLatin1String(item)));
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('B030', '식대', 'Y')");
        person("10000041", "신입외국", "9003035234567", "O", "N", "US", "2024-03-15", "");
        person("10000042", "퇴사자", "8802022345678", "I", "Y", "KR", "2015-01-01", "2024-05-10");
        person("10000043", "정정급", "7501011234567", "I", "Y", "KR", "2010-01-01", "2023-11-30");
        person("10000044", "하반기", "9101011234567", "I", "Y", "KR", "2024-07-01", "");
        pay("10000043", "202402", "01", "N", "A001", 120000);
        pay("10000042", "202401", "01", "N", "A001", 2000000);
        pay("10000042", "202401", "01", "N", "B030", 100000);
        pay("10000042", "202402", "01", "N", "A001", 2000000);
        // This negative month becomes 0 in the rows per employee, but the monthly summary still
        // counts it: 1500000 - 50000 = 1450000 for March.
        pay("10000042", "202403", "01", "N", "A001", -50000);
        pay("10000042", "202404", "01", "N", "A001", 2000000);
        // The settlement run is counted in two ways: the employee's taxable May is the full
        // 1000000, while the summary takes 700000 into the month's total and shows the 300000 of
        // C002 as leave.
        pay("10000042", "202405", "01", "Y", "A001", 700000);
        pay("10000042", "202405", "01", "Y", "C002", 300000);
        pay("10000041", "202401", "01", "N", "A001", 100000);
        pay("10000041", "202401", "01", "N", "C004", -100000);
        pay("10000041", "202403", "01", "N", "A001", 1500000);
        for (const char *month : { "202404", "202405", "202406" })
            pay("10000041", month, "01", "N", "A001", 3000000);
        // Run '11' is past the limit of '10', so April stays 3000000 and does not become 3999999.
        pay("10000041", "202404", "11", "N", "A001", 999999);
        pay("10000044", "202407", "01", "N", "A001", 3000000);
    }

    void person(const char *empNo, const char *name, const char *socId, const char *io, const char *resident,
        const char *country, const char *entDate, const char *retDate)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_CNTRY_IO_TYPE, EMP_RESIDENT_YN, "
                           "EMP_CNTRY_CODE, EMP_ENT_DATE, EMP_RET_DATE) VALUES (:pNO, :pNAME, FN_ZA010MS_03(:pSOC), "
                           ":pIO, :pRES, :pCNTRY, :pENT, :pRET)"));
        auto t = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        q.bindAll({ { "pNO", t(empNo) }, { "pNAME", t(name) }, { "pSOC", t(socId) }, { "pIO", t(io) },
            { "pRES", t(resident) }, { "pCNTRY", t(country) }, { "pENT", t(entDate) }, { "pRET", t(retDate) } });
        q.exec();
    }
    // One pay line, with its run and result rows.
    void pay(
        const char *empNo, const char *month, const char *code, const char *settlement, const char *item, qint64 amount)
    {
        // Several items share a run, so the run and the employee's result row may be there
        // already, and ON CONFLICT leaves them as they are. The settlement flag of the first line
        // then stands for the later ones, which have to agree with it.
        const QString m = QLatin1String(month), c = QLatin1String(code), e = QLatin1String(empNo);
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '%2') ON CONFLICT DO NOTHING")
                 .arg(m, c));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('%1', '%2', '%3', "
                            "'%4') ON CONFLICT DO NOTHING")
                 .arg(m, c, e, QLatin1String(settlement)));
        exec(QStringLiteral(
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '%2', '%3', '%4', %5)")
                 .arg(m, c, e, QLatin1String(item))
                 .arg(amount));
    }

    QVector<filing::HalfYearRow> firstHalf()
    {
        // The date expression for the employee columns is the named parameter :pST_DATE, so this
        // works as long as the query behind halfYearRows binds that name.
        return filing::halfYearRows(db(), filing::HalfYear::of(QStringLiteral("2024"), QStringLiteral("상반기")),
            EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("CAST(:pST_DATE AS VARCHAR(10))"), true));
    }

    TfrmQEI160 *search(bool perEmployee = true)
    {
        // A test that opens the screen itself sets m_screen first, so that no second one is opened
        // here. It then has to call setCompany() too, as this branch is skipped.
        if (!m_screen) {
            m_screen = open<TfrmQEI160>();
            m_screen->setCompany(kCompany);
        }
        // After an earlier search the conditions can be changed again once Cancel was clicked, so
        // this comes before the year and the view are set.
        if (m_screen->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        m_screen->medSearchYCAL_YEAR->setText(QStringLiteral("2024"));
        (perEmployee ? m_screen->rbtSearchEMP_KIND_CODE_All : m_screen->rbtSearchEMP_KIND_CODE_02)->click();
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return m_screen;
    }
    static QString column(data::DataSet *ds, const char *field)
    {
        QStringList out;
        // These are display texts, not raw values: amounts carry their thousands separators, as in
        // 7,000,000. Rows are joined in the order of the data set, so a comparison checks the sort
        // as well.
        const int index = ds->fieldByName(QLatin1String(field)).index();
        for (int row = 0; row < ds->recordCount(); ++row)
            out << ds->displayTextAt(row, index);
        return out.join(u' ');
    }

    QTemporaryDir m_dir;
    TfrmQEI160 *m_screen = nullptr;
};

// The half's dates and codes; any other text than "상반기" is the second half.
TEST_F(HalfYearStatementTest, TheComboTextChoosesTheHalf)
{
    const struct
    {
        const char *text;
        const char *months, *days, *code;
    } cases[] = { { "상반기", "202401-202406", "2024-01-01/2024-06-30", "1" },
        { "하반기", "202407-202412", "2024-07-01/2024-12-31", "2" },
        { "", "202407-202412", "2024-07-01/2024-12-31", "2" } };
    for (const auto &c : cases) {
        const filing::HalfYear h = filing::HalfYear::of(QStringLiteral("2024"), QString::fromUtf8(c.text));
        EXPECT_EQ(h.firstMonth() + u'-' + h.lastMonth(), QLatin1String(c.months)) << c.text;
        EXPECT_EQ(h.firstDay() + u'/' + h.lastDay(), QLatin1String(c.days)) << c.text;
        EXPECT_EQ(h.code(), QLatin1String(c.code)) << c.text;
    }
}

// The employees of the half with their dates clipped to entry and leaving, and the month rules:
// a month adding up to 0 is no month, a negative month beside others is 0, non-taxable pay and
// runs above '10' stay out of the taxable pay.
TEST_F(HalfYearStatementTest, ListsTheHalfsPayPerEmployeeAndMonth)
{
    const QVector<filing::HalfYearRow> rows = firstHalf();
    // The loop below indexes expected[] by row, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 3);
    // The highest employee number comes first. The leaver of 2023 left before the half, so both
    // his dates are its first day; the other two end on the leaving day, 20240510, and begin on
    // the entry day, 20240315. Index 0 of the arrays is January, and {} is six zeros.
    const struct
    {
        const char *empNo, *bgn, *end;
        std::array<qint64, 6> tax, ftax;
    } expected[] = {
        { "10000043", "20240101", "20240101", { 0, 120000, 0, 0, 0, 0 }, {} },
        { "10000042", "20240101", "20240510", { 2000000, 2000000, 0, 2000000, 1000000, 0 }, { 100000, 0, 0, 0, 0, 0 } },
        { "10000041", "20240315", "20240630", { 0, 0, 1500000, 3000000, 3000000, 3000000 }, {} },
    };
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].empNo);
        EXPECT_EQ(rows[i].empNo, QLatin1String(expected[i].empNo));
        EXPECT_EQ(rows[i].stBgnDate, QLatin1String(expected[i].bgn));
        EXPECT_EQ(rows[i].stEndDate, QLatin1String(expected[i].end));
        EXPECT_EQ(rows[i].tax, expected[i].tax);
        EXPECT_EQ(rows[i].ftax, expected[i].ftax);
        EXPECT_EQ(rows[i].totTotal(), rows[i].taxTotal() + rows[i].ftaxTotal());
    }
    // A single negative month of an employee stays as it is (no other month gives it a 0).
    pay("10000044", "202402", "01", "N", "A001", -10000);
    // Until now this employee had pay in July alone and was not listed. The February line makes
    // him the fourth row, and the first one by the descending order.
    const QVector<filing::HalfYearRow> withCorrection = firstHalf();
    ASSERT_EQ(withCorrection.size(), 4);
    EXPECT_EQ(withCorrection.first().tax[1], -10000);
}

// The file of the half, byte for byte, with B's taxable total the sum of the C records.
TEST_F(HalfYearStatementTest, WritesTheHalfsFile)
{
    const QString path = m_dir.filePath(QStringLiteral("SC1234567.890"));
    filing::writeHalfYearFile(path, filing::HalfYear::of(QStringLiteral("2024"), QStringLiteral("상반기")),
        QStringLiteral("2026-01-15"), kCompany, kContact, firstHalf());
    // goldenFile() puts the given submission date into the stored file, so it has to be the date
    // handed to the writer above.
    EXPECT_EQ(test::readBytes(path), test::goldenFile("half-year-2024-1.rec", QStringLiteral("2026-01-15")));
}

// The monthly summary with the leavers' accrued leave, and its employees.
TEST_F(HalfYearStatementTest, SumsTheHalfByMonthWithTheLeaversLeave)
{
    QStringList got;
    for (const filing::HalfYearMonth &m :
        filing::halfYearSummary(db(), filing::HalfYear::of(QStringLiteral("2024"), QStringLiteral("상반기"))))
        got << QStringLiteral("%1 %2 %3 %4").arg(m.payYm).arg(m.totAmt).arg(m.ftaxAmt).arg(m.leaveAmt);
    // The fields are month, total, non-taxable part and leave. The total includes the non-taxable
    // part but not the leave: January is 2000000 + 100000, May is 700000 + 3000000 = 3700000 with
    // 300000 beside it.
    EXPECT_EQ(got,
        QStringList({ "202401 2100000 100000 0", "202402 2120000 0 0", "202403 1450000 0 0", "202404 5000000 0 0",
            "202405 3700000 0 300000", "202406 3000000 0 0" }));
    const QVector<filing::LeaverLeave> leave = filing::leaversLeave(db(), QStringLiteral("202405"));
    ASSERT_EQ(leave.size(), 1);
    EXPECT_EQ(leave.first().empNo, "10000042");
    EXPECT_EQ(leave.first().empName, "퇴사자");
    EXPECT_EQ(leave.first().amount, 300000);
    EXPECT_TRUE(filing::leaversLeave(db(), QStringLiteral("202404")).isEmpty());
}

// The per-employee view: the list, "파일생성" writing the file (no guard, no mark), Print and
// Preview only after it, "생성취소" never; Excel always.
TEST_F(HalfYearStatementTest, TheScreenListsTheHalfAndWritesItsFile)
{
    TfrmQEI160 *f = open<TfrmQEI160>();
    m_screen = f;
    f->setCompany(kCompany);
    EXPECT_EQ(f->cmbGUBUN->currentText(), "상반기");
    EXPECT_TRUE(f->rbtSearchEMP_KIND_CODE_All->isChecked());
    EXPECT_FALSE(f->RadioButton1->isChecked());
    EXPECT_FALSE(f->RadioButton2->isChecked());
    EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    for (QWidget *hidden : { f->bbtCreateMediFile, f->bbtCreateProvFile, f->bbtCreateEtcFile })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

    search();
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), "10000043 10000042 10000041");
    EXPECT_EQ(column(f->cdsDef, "ST_BGN_DATE"), "20240101 20240101 20240315");
    // 7,000,000 is 2000000 + 2000000 + 0 + 2000000 + 1000000, with the negative March as 0;
    // 10,500,000 is 1500000 + 3 * 3000000.
    EXPECT_EQ(column(f->cdsDef, "ALLW_TAX_AMT"), "120,000 7,000,000 10,500,000");
    EXPECT_EQ(column(f->cdsDef, "ALLW_FTAX_AMT"), "0 100,000 0");
    EXPECT_EQ(column(f->cdsDef, "ALLW_TAX_AMT_05"), "0 1,000,000 3,000,000");
    EXPECT_TRUE(f->rgrDef->isVisible());
    EXPECT_FALSE(f->rgrSUM->isVisible());
    EXPECT_TRUE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtPreview->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    EXPECT_TRUE(f->edtYCAL_CLOSE_OX->text().isEmpty());
    screenshot(f, QStringLiteral("QEI160"));

    const QString path = m_dir.filePath(QStringLiteral("SC1234567.890"));
    // The Yes and the file name are queued before the click, as the click runs through the
    // question and the file choice.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(path);
    // The two values equal the name and the phone number in kContact, with which the same golden
    // file is compared above. They are stored before the click so that the screen's file can match
    // it.
    db::Query info(db(), QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)"));
    info.bindAll({ { "pC", QStringLiteral("75") }, { "pV", QStringLiteral("홍길동") } }).exec();
    info.bindAll({ { "pC", QStringLiteral("76") }, { "pV", QStringLiteral("033-330-1000") } }).exec();
    driver->click(QStringLiteral("bbtCreateFile"));
    EXPECT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("정산년도 : 2024\r\r파일생성 하시겠습니까?"),
            QStringLiteral("파일생성이 완료 되었습니다.") }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { QStringLiteral("근로소득 간이지급명세서 파일생성중 입니다.") });
    // The screen takes today as the submission date, so the stored file gets today's date before
    // the comparison.
    EXPECT_EQ(test::readBytes(path), test::goldenFile("half-year-2024-1.rec", GetToday()));
    EXPECT_TRUE(TfrmQEI160::filing().FileCreated);
    EXPECT_EQ(f->cdsDef->recordCount(), 3); // searched again
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtPreview->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());

    // Cancel: no more print of the sample.
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_FALSE(TfrmQEI160::filing().FileCreated);
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtCreateFile->isEnabled());
}

// The summary view: its months, the leave detail of a month on a double-click, "CLOSE".
TEST_F(HalfYearStatementTest, TheSummaryShowsTheLeaversLeaveOfAMonth)
{
    TfrmQEI160 *f = search(false);
    EXPECT_FALSE(f->rgrDef->isVisible());
    EXPECT_TRUE(f->rgrSUM->isVisible());
    EXPECT_EQ(column(f->cdsSum, "PAY_YM"), "202401 202402 202403 202404 202405 202406");
    EXPECT_EQ(column(f->cdsSum, "C002_C003"), "0 0 0 0 300,000 0");
    EXPECT_EQ(f->rgrSUM->column(3).title, "퇴사자적치년차");
    EXPECT_FALSE(f->PanDetail->isVisible());
    // The print copies leave the view as it is.
    f->RadioButton2->click();
    EXPECT_TRUE(f->rgrSUM->isVisible());

    // Record numbers start at 1, so 5 is 202405, the one month with leave. The double-click
    // handler is then called directly.
    f->cdsSum->setRecNo(5);
    f->rgrSUMDblClick();
    EXPECT_TRUE(f->PanDetail->isVisible());
    EXPECT_EQ(column(f->cdsDetail, "EMP_NO"), "10000042");
    EXPECT_EQ(column(f->cdsDetail, "EMP_K_NAME"), "퇴사자");
    EXPECT_EQ(column(f->cdsDetail, "C002_C003"), "300,000");
    screenshot(f, QStringLiteral("QEI160_summary"));
    driver->click(QStringLiteral("Button2"));
    EXPECT_FALSE(f->PanDetail->isVisible());
    EXPECT_FALSE(f->cdsDetail->isActive());

    // Back to the per-employee view (the search conditions change after Cancel).
    driver->click(QStringLiteral("bbtCancel"));
    f->rbtSearchEMP_KIND_CODE_All->click();
    EXPECT_TRUE(f->rgrDef->isVisible());
    EXPECT_FALSE(f->rgrSUM->isVisible());
}

// "지급명세서" opens the statement with the half's months and days and the copy checked.
TEST_F(HalfYearStatementTest, TheStatementPrintCarriesTheHalfAndTheCopy)
{
    TfrmQEI160 *f = open<TfrmQEI160>();
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2024"));
    // The parameters are first month, last month, code of the half, last day, first day and copy;
    // the last day stands ahead of the first. No search is run before, so year and half come from
    // the conditions alone.
    const struct
    {
        const char *half;
        QRadioButton *copy;
        const char *params;
    } cases[] = {
        { "상반기", f->RadioButton2, "/rp [202401] [202406] [1] [2024-06-30][2024-01-01][2]" },
        { "상반기", f->RadioButton1, "/rp [202401] [202406] [1] [2024-06-30][2024-01-01][1]" },
        { "하반기", f->RadioButton2, "/rp [202407] [202412] [2] [2024-12-31][2024-07-01][2]" },
    };
    for (const auto &c : cases) {
        f->cmbGUBUN->setCurrentText(QString::fromUtf8(c.half));
        c.copy->setChecked(true);
        driver->click(QStringLiteral("Button1"));
        // The click hands back no viewer, so the window is looked up among the top-level widgets.
        TfrmQEP165 *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQEP165 *>(w))
                viewer = v;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ReportParams, QLatin1String(c.params));
        EXPECT_FALSE(viewer->ViewerCalls().isEmpty());
        // Removed at the end of the round, as the next lookup would otherwise meet several viewers
        // and could check the parameters of an earlier case.
        delete viewer;
    }
}

// The statement's report lists the half's employees by number with their taxable pay by month,
// the figures of the statement file, and the half's total.
TEST_F(HalfYearStatementTest, TheStatementReportListsTheFilesFigures)
{
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    // This is the parameter text the screen gives for the first half with RadioButton2. Its last
    // value, 2, chooses the copy whose caption is looked for on the page at the end.
    report::BuiltInResult made = test::makeReport(settlement::settlementReports(), db(), "간이지급명세서.mrd",
        QStringLiteral("/rp [202401] [202406] [1] [2024-06-30][2024-01-01][2]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    // A row starts with a mark before the first bar, empty for an employee and T for the total, so
    // the fields asked for begin at section 1.
    const QStringList rows
        = test::reportRows(made, { "EMP_NO", "WORK_PERIOD", "TAX_2_AMT", "TAX_TOT_AMT", "FTAX_TOT_AMT" });
    QStringList expected;
    qint64 total = 0;
    const QVector<filing::HalfYearRow> file = firstHalf();
    // firstHalf() runs from the highest employee number down and the report from the lowest up,
    // hence the reverse walk.
    for (auto r = file.crbegin(); r != file.crend(); ++r) {
        // The first arg() fills %1 to %7 at once and the three numbers follow; %10 is read as
        // place ten, not as %1 with a 0 behind it. Employee 10000041 gives |10000041|2024-03-15 ~
        // 2024-06-30|0|10500000|0.
        expected << QStringLiteral("|%1|%2-%3-%4 ~ %5-%6-%7|%8|%9|%10")
                        .arg(r->empNo, r->stBgnDate.left(4), r->stBgnDate.mid(4, 2), r->stBgnDate.mid(6),
                            r->stEndDate.left(4), r->stEndDate.mid(4, 2), r->stEndDate.mid(6))
                        .arg(r->tax[1])
                        .arg(r->taxTotal())
                        .arg(r->ftaxTotal());
        total += r->taxTotal();
    }
    ASSERT_EQ(rows.size(), expected.size() + 1);
    EXPECT_EQ(rows.mid(0, expected.size()), expected);
    EXPECT_EQ(rows.last().section(u'|', 0, 1), "T|합계");
    // Section 4 is TAX_TOT_AMT: the mark, EMP_NO, WORK_PERIOD and TAX_2_AMT stand before it.
    EXPECT_EQ(qint64(rows.last().section(u'|', 4, 4).toDouble()), total);
    // 120000 + 7000000 + 10500000, stated outright so that report and rows cannot pass by agreeing
    // on a wrong figure.
    EXPECT_EQ(total, 17620000);
    const QString page = test::reportFirstPage(made, "간이지급명세서.mrd");
    EXPECT_TRUE(page.contains(QStringLiteral("근로소득 간이지급명세서"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("17,620,000"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("(제출용)"))) << page.toStdString();
}

} // namespace half_year_statement_test
