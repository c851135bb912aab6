#include "PayStatFixture.h"

#include "payroll/statistics/QDS185.h"
#include "platform/widgets/Grid.h"
#include "tests/platform/office/BiffReader.h"

#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace insa;

namespace {

// The pay totals by accounting department on April 2026: accounting departments 원가부 (cost),
// 판관부 (sales) and 시설부 (the labourers'), regular staff with overtime hours in both, kinds
// '03' and '06' charged to 원가부, a labourer of 시설부 with wage rows and overtime.
class QDS185Test : public test::PayStatTest
{
protected:
    void SetUp() override
    {
        PayStatTest::SetUp();
        company();
        accDept("9100", "원가부", 30, "N");
        accDept("9200", "판관부", 40, "P");
        accDept("9300", "시설부", 50, "N");
        accDept("9400", "지원부", 60, "N");
        staff("10000070", "03", "4100");
        staff("10000080", "04", "4100");
        staff("10000090", "05", "3100");
        staff("10000100", "06", "4100");
        pay("10000031", "9100", 3000000);
        line("202604", "01", "10000031", "B022", 200000, "10.5");
        pay("10000040", "9200", 2000000);
        line("202604", "01", "10000040", "B033", 10000, "0.25");
        pay("10000050", "9100", 500000);
        deductionRem("202604", "01", "10000050", "A021", 5000, "");
        pay("10000070", "9100", 1000000);
        exec("INSERT INTO QG010MS (LAB_NO, DEPT_CODE, WORK_AREA, CONT_TYPE) VALUES ('L0000001', '9300', '4100', '1')");
        exec("INSERT INTO QG060MS (LAB_NO, STAN_DATE, ACCT_DEPT) VALUES ('L0000001', '2026-01-01', '9300')");
        exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, TOT_OT_AMOU, TOT_NI_AMOU, TOT_WORK_DAY, "
             "TOT_HOLI_DAY) VALUES ('202604', 'L0000001', 2000000, 150000, 50000, 20, 2.4)");
        exec("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES ('2026-04-01', 'L0000001', 2.5, 1)");
        exec("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, WORK_DAY, HOLI_DAY) VALUES ('202604', '9300', 20, 4.5)");
    }
    // A regular pay record of April 2026 charged to `acc` with its basic pay.
    void pay(const char *empNo, const char *acc, qint64 basic)
    {
        result("202604", "01", empNo, basic, 0, "N", "N", acc);
        line("202604", "01", empNo, "A001", basic, "");
    }
    TfrmQDS185 *search(const char *code = "01", int kind = 0)
    {
        if (!m_screen)
            m_screen = open<TfrmQDS185>();
        QRadioButton *kinds[]
            = { m_screen->kinds.all, m_screen->kinds.kind01, m_screen->kinds.kind02, m_screen->kinds.kind03 };
        kinds[kind]->setChecked(true);
        searchRun(m_screen.data(), "202604", code, "급여");
        return m_screen;
    }
    QStringList tab(const char *suffix, const QStringList &fields)
    {
        m_screen->pgcPay->setCurrentWidget(m_screen->tabSheet(QLatin1String(suffix)));
        return listed(m_screen->tabData(QLatin1String(suffix)), fields);
    }
    QPointer<TfrmQDS185> m_screen;
};

// Both tabs on known data with their total rows: the accounting tab adds hours with their
// decimals and everything else as whole numbers, the HR-accounting tab everything as whole
// numbers; the grids show counts, amounts and hours in their formats.
TEST_F(QDS185Test, TotalsBothTabs)
{
    TfrmQDS185 *f = search();
    EXPECT_EQ(tab("Acc",
                  { "R_NAME", "DEPT_CODE", "Y_02_CNT", "Y_02_A001_AMT", "Y_02_B022033REM", "Y_03_CNT", "Y_03_A001_AMT",
                      "Y_TOT_A021AMT", "L_LAB_CNT", "L_PAY_BASI", "L_OT_TIME", "L_WORK_DAY" }),
        (QStringList { "원가부|9100|1|3000000|10.5|2|1500000|5000|0|0|0|0", "판관부|9200|1|2000000|0.25|0|0|0|0|0|0|0",
            "시설부|9300|0|0|0|0|0|0|1|1800000|3.5|24.5",
            "합계|ZZZZ|2|5000000|10.75|2|1500000|5000|1|1800000|3.5|25" }));
    data::DataSet *acc = f->tabData(QStringLiteral("Acc"));
    EXPECT_EQ(acc->recNo(), 1) << "the list goes back to its first row";
    acc->last();
    EXPECT_EQ(acc->fieldByName(QStringLiteral("SORT_ORD")).asString(), QStringLiteral("999"));
    EXPECT_EQ(acc->fieldByName(QStringLiteral("Y_02_A001_AMT")).displayText(), QStringLiteral("5,000,000"));
    EXPECT_EQ(acc->fieldByName(QStringLiteral("Y_02_B022033REM")).displayText(), QStringLiteral("10.8"));
    EXPECT_EQ(acc->fieldByName(QStringLiteral("L_WORK_DAY")).displayText(), QStringLiteral("25.0"));
    EXPECT_EQ(acc->fieldByName(QStringLiteral("Y_02_CNT")).displayText(), QStringLiteral("2"));
    EXPECT_EQ(f->RecordCount, 4);

    EXPECT_EQ(tab("AccAff",
                  { "DEPT_NAME", "ACC_DEPT_NAME", "Y_02_CNT", "Y_03_CNT", "Y_03_A001_AMT", "L_LAB_CNT", "L_PAY_BASI",
                      "L_WORK_DAY" }),
        (QStringList { "객실팀|원가부|1|0|0|0|0|0", "식음팀|원가부|0|2|1500000|0|0|0", "식음팀|판관부|1|0|0|0|0|0",
            "식음팀|시설부|0|0|0|1|1800000|22.4", "합계|    |2|2|1500000|1|1800000|22" }));
    EXPECT_EQ(f->RecordCount, 5);
    screenshot(f, QStringLiteral("QDS185"));
}

// Each tab is read once per search, with the kind chosen at the search: changing the kind or
// the data afterwards and bringing a tab back reads nothing. "계약직" keeps kind '06' alone,
// "전체" counts '03' and '06' together; with a kind chosen the labourers' department goes.
TEST_F(QDS185Test, ReadsEachTabOncePerSearchWithItsKind)
{
    TfrmQDS185 *f = search();
    const QStringList fields { "R_NAME", "Y_03_CNT", "Y_03_A001_AMT" };
    const QStringList all { "원가부|2|1500000", "판관부|0|0", "시설부|0|0", "합계|2|1500000" };
    EXPECT_EQ(tab("Acc", fields), all);
    f->kinds.kind03->setChecked(true);
    pay("10000080", "9200", 900000);
    exec("DELETE FROM QG120MS");
    EXPECT_EQ(tab("AccAff", { "DEPT_NAME", "ACC_DEPT_NAME", "Y_03_CNT" }),
        (QStringList { "객실팀|원가부|0", "식음팀|원가부|2", "식음팀|판관부|1", "합계|    |3" }))
        << "a tab not read since the search reads the data as it is now";
    EXPECT_EQ(tab("Acc", fields), all);

    search("01", 3);
    EXPECT_EQ(tab("Acc", fields), (QStringList { "원가부|1|500000", "합계|1|500000" }));
}

// A department whose only staff are special staff, interns or kind '06' is left out; a pay code
// whose records are all recalculations has no date for its departments: an empty accounting tab
// has no total row and its list is closed.
TEST_F(QDS185Test, LeavesOutDepartmentsWithNothingToShow)
{
    for (const char *empNo : { "10000080", "10000090", "10000100" }) {
        SCOPED_TRACE(empNo);
        pay(empNo, "9400", 700000);
        search();
        EXPECT_EQ(tab("Acc", { "R_NAME" }), (QStringList { "원가부", "판관부", "시설부", "합계" }));
        exec(QStringLiteral("UPDATE QD110MS SET PAY_ACC_DEPT_CODE = '9200' WHERE EMP_NO = '%1'")
                 .arg(QLatin1String(empNo)));
    }

    header("202604", "02");
    result("202604", "02", "10000031", 1000000, 0, "Y", "N", "9100");
    line("202604", "02", "10000031", "A001", 1000000, "");
    TfrmQDS185 *f = search("02");
    EXPECT_EQ(f->AccAsOfDate, QString());
    EXPECT_FALSE(f->tabData(QStringLiteral("Acc"))->isActive());
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(tab("AccAff", { "DEPT_NAME", "ACC_DEPT_NAME", "Y_02_A001_AMT" }),
        (QStringList { "객실팀|원가부|1000000", "식음팀|시설부|0", "합계|    |1000000" }))
        << "the HR-accounting tab takes its departments at the period's end, the labourers of the month beside";
}

// The Excel sheet of the tab in front is titled with the searched month, pay name and kind and
// the tab's caption.
TEST_F(QDS185Test, ExportsTheTabInFrontWithWhatWasSearched)
{
    TfrmQDS185 *f = search("01", 2);
    f->kinds.all->setChecked(true);
    tab("AccAff", { "DEPT_NAME" });
    QTemporaryDir dir;
    dialogs.clear();
    dialogs.answerFile(dir.filePath(QStringLiteral("totals")));
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11, Qt::ControlModifier);
    QFile file(dir.filePath(QStringLiteral("totals.xls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList cells = test::readBiff(file.readAll());
    ASSERT_GT(cells.size(), 3);
    EXPECT_EQ(cells.at(1), QStringLiteral("L0,0:frmQDS185 - 2026-04 / 급여 / 정규직 / 인사회계부서별집계"));
    EXPECT_EQ(cells.at(2), QStringLiteral("L2,0:인사부서"));
}

// The column titles of both grids, field by field.
TEST_F(QDS185Test, TitlesEveryColumn)
{
    TfrmQDS185 *f = open<TfrmQDS185>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("frmQDS185"));
    EXPECT_EQ(f->kinds.kind03->text(), QStringLiteral("계약직"));
    auto titles = [f](const char *suffix) {
        QStringList out;
        for (const widgets::GridColumn &c : f->tabGrid(QLatin1String(suffix))->columns())
            out << c.field.toUpper() + u'=' + c.title;
        return out.join(u',');
    };
    EXPECT_EQ(titles("Acc"),
        QStringLiteral(
            "R_NAME=회계부서,ACC_DEPT_TYPE_NAME=구분,Y_01_CNT=임원인원,Y_01_A001_AMT=임원기본급,Y_01_OTH_AMT="
            "임원기타금액,"
            "Y_01_TOT_AMT=임원지급총액,Y_02_CNT=정규직인원,Y_02_A001_AMT=정규직기본급,Y_02_B047_AMT=정규직휴가비,"
            "Y_02_B022033AMT=정규직O/T수당,Y_02_B022033REM=정규직O/T시간,Y_02_C004_AMT=정규직상여,Y_02_C003_AMT="
            "정규직적치금액,Y_02_C003_REM=정규직적치휴무갯수,Y_02_C002_AMT=정규직 년차,Y_02_OTH_AMT=정규직기타금액,"
            "Y_02_TOT_AMT=정규직지급총액,N_02_B023_CNT=정규직포상금인원,N_02_B023_AMT=정규직포상금,N_02_B024_CNT="
            "정규직통신비인원,N_02_B024_AMT=정규직통신비,Y_03_CNT=계약직인원,Y_03_A001_AMT=계약직기본급,Y_03_B047_AMT="
            "계약직휴가비,Y_03_B022033AMT=계약직O/T수당,Y_03_B022033REM=비정규직 O/T시간,Y_03_C004_AMT=계약직상여,"
            "Y_03_C003_AMT=계약직적치금액,Y_03_C003_REM=계약직 적치휴무갯수,Y_03_C002_AMT=계약직년차,Y_03_OTH_AMT="
            "계약직기타금액,Y_03_TOT_AMT=계약직지급총액,Y_TOT_A021AMT=고용보험,Y_TOT_B021AMT=국민연금,Y_TOT_B011AMT="
            "건강보험,Y_04_CNT=별정인원,Y_04_A001_AMT=별정기본급,Y_04_B047_AMT=별정휴가비,Y_04_B022033AMT=별정O/T수당,"
            "Y_04_B022033REM=별정O/"
            "T시간,Y_04_C004_AMT=별정상여,Y_04_C003_AMT=별정적치금액,Y_04_C003_REM=별정적치휴무갯수,"
            "Y_04_OTH_AMT=별정기타금액,Y_04_TOT_AMT=별정총액,N_04_B023_CNT=인턴포상금인원,N_04_B023_AMT=인턴포상금,"
            "N_04_B024_CNT=인턴통신비인원,N_04_B024_AMT=인턴통신비,Y_05_CNT=인턴인원,Y_05_A001_AMT=인턴기본급,"
            "Y_05_B047_AMT=인턴휴가비,Y_05_B022033AMT=인턴O/T수당,Y_05_B022033REM=인턴O/T시간,Y_05_C004_AMT=인턴상여,"
            "Y_05_C003_AMT=인턴적치금액,Y_05_C003_REM=인턴적치휴무갯수,Y_05_OTH_AMT=인턴기타금액,Y_05_TOT_AMT=인턴총액,"
            "N_05_B023_CNT=별정포상금인원,N_05_B023_AMT=별정포상인원,N_05_B024_CNT=별정통신비인원,N_05_B024_AMT="
            "별정통신비,L_LAB_CNT=노무자 인원,L_PAY_BASI=노무자 기본급,L_PAY_OVER=노무자 연장근로비,L_OT_TIME=  노무자 "
            "  "
            "O/T시간,L_PENS_ANNU=노무자 국민연금,L_PENS_MEDI=노무자 건강보험,L_PENS_UNEM=노무자 고용보험,L_WORK_DAY="
            "노무자 근무일자,Y_Z012AMT=추가소득,Y_Z013AMT=추가소득1,Y_Z014AMT=추가소득2"));
    EXPECT_EQ(titles("AccAff"),
        QStringLiteral(
            "DEPT_NAME=인사부서,ACC_DEPT_NAME=회계부서,Y_01_CNT=임원인원,Y_01_A001_AMT=임원기본급,Y_01_OTH_AMT="
            "임원기타금액,Y_01_TOT_AMT=임원지급총액,Y_02_CNT=정규직인원,Y_02_A001_AMT=정규직기본급,Y_02_C003_AMT="
            "정규직적치금액,Y_02_B022033AMT=정규직O/T수당,Y_02_C004_AMT=정규직상여,Y_02_B047_AMT=정규직휴가비,"
            "Y_02_OTH_AMT=정규직기타금액,Y_02_TOT_AMT=정규직지급총액,N_02_B023_CNT=정규직포상금인원,N_02_B023_AMT="
            "정규직포상금,N_02_B024_CNT=정규직통신비인원,N_02_B024_AMT=정규직통신비,Y_03_CNT=계약직인원,Y_03_A001_AMT="
            "계약직기본급,Y_03_C003_AMT=계약직적치수당,Y_03_B022033AMT=계약직O/T수당,Y_03_C004_AMT=계약직상여,"
            "Y_03_B047_AMT=계약직휴가비,Y_03_OTH_AMT=계약직기타금액,Y_03_TOT_AMT=계약직지급총액,Y_TOT_A021AMT=고용보험,"
            "Y_TOT_B011AMT=건강보험,Y_TOT_B021AMT=국민연금,L_LAB_CNT=노무자 인원,L_PAY_BASI=노무자 기본급,L_PAY_OVER="
            "노무자 연장근로비,L_PENS_ANNU=노무자 국민연금,L_PENS_MEDI=노무자 건강보험,L_PENS_UNEM=노무자 고용보험,"
            "L_WORK_DAY=노무자 근무일자,Y_TOT_Z012AMT=추가소득,Y_TOT_Z013AMT=추가소득1,Y_TOT_Z014AMT=추가소득2"));
}

// A user outside the HR department is sent away.
TEST_F(QDS185Test, OnlyTheHrDepartmentMayOpenIt)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    QPointer<QWidget> f = forms::createForm<TfrmQDS185>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
}

} // namespace
