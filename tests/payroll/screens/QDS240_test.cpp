#include "PayStatFixture.h"

#include "framework/lib/EmpInfo.h"
#include "payroll/statistics/QDS240.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/platform/office/BiffReader.h"

#include <QFile>
#include <QTemporaryDir>

using namespace insa;

namespace {

// The monthly personnel cost on the pay statistics' company: regular staff in 객실팀 (3100), an
// intern in 식음팀 (4100), a labourer of 객실팀 and a part-timer in each team, April 2026.
class QDS240Test : public test::PayStatTest
{
protected:
    void SetUp() override
    {
        PayStatTest::SetUp();
        company();
        staff("10000080", "04", "4100");
        result("202604", "01", "10000031", 3200000, 0);
        line("202604", "01", "10000031", "A001", 3000000, "");
        line("202604", "01", "10000031", "B022", 200000, "10.5");
        result("202604", "01", "10000080", 910000, 0);
        line("202604", "01", "10000080", "A001", 900000, "");
        line("202604", "01", "10000080", "B033", 10000, "1.5");
        exec("INSERT INTO QG010MS (LAB_NO, DEPT_CODE, WORK_AREA, CONT_TYPE) VALUES ('L0000001', '3100', '3100', '1')");
        exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, TOT_OT_TIME, TOT_NI_TIME, TOT_WORK_DAY, "
             "TOT_HOLI_DAY) VALUES ('202604', 'L0000001', 1000000, 4.5, 1, 20, 2.5)");
        // Half days and half hours: each row's value is totalled as a whole number.
        exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, PAY_DATE) VALUES "
             "('P0000001', '2026-04-01', '2026-04-10', '3100', '2026-04-25'), ('P0000002', '2026-04-01', "
             "'2026-04-10', '4100', '2026-04-25')");
        exec("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('P0000001', "
             "'2026-04-01', 7.5, 0, 0), ('P0000002', '2026-04-02', 8.5, 1, 0.5)");
        exec("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, TOT_WORK_DAY, WORK_PAY) "
             "VALUES ('202604', '2026-04-25', 'P0000001', '2026-04-01', '2026-04-10', 2.5, 100000), ('202604', "
             "'2026-04-25', 'P0000002', '2026-04-01', '2026-04-10', 1.5, 50000)");
    }
    // Searches the month as typed; the rows as the grid shows them, "|"-separated.
    QStringList search(const char *month, const QStringList &fields)
    {
        if (!m_screen)
            m_screen = open<TfrmQDS240>();
        if (m_screen->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        dialogs.clear();
        m_screen->medSearchPAY_YM->setText(QLatin1String(month));
        m_screen->bbtSearch->setFocus();
        driver->press(Qt::Key_F3);
        QList<int> columns;
        for (const QString &f : fields)
            for (int c = 0; c < m_screen->rgrDef->columnCount(); ++c)
                if (m_screen->rgrDef->column(c).field == f)
                    columns << c;
        QStringList out;
        const int rows = m_screen->cdsDef->isActive() ? m_screen->cdsDef->recordCount() : 0;
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c : columns)
                cells << m_screen->rgrDef->cellText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    QPointer<TfrmQDS240> m_screen;
};

// One row per department and the total row: counts and amounts whole, hours with their decimals,
// the part-time days and working hours totalled row by row as whole numbers.
TEST_F(QDS240Test, ListsTheMonthWithItsTotalRow)
{
    const QStringList rows = search("202604",
        { "R_NAME", "Y_02_CNT", "Y_02_A001_AMT", "Y_02_B022033REM", "Y_03_CNT", "Y_03_B022033REM", "L_LAB_CNT_0",
            "L_PAY_BASI_0", "L_OT_TIME_0", "L_WORK_DAY_0", "TOT_WORK_DAY", "WORK_PAY", "WORK_OT_TIME", "WORK_TIME" });
    EXPECT_EQ(rows,
        (QStringList { "객실팀|1|3,000,000|10.5|0|0.0|1|1,000,000|5.5|22.5|3|100,000|0.0|7.5",
            "식음팀|0|0|0.0|1|1.5|0|0|0.0|0.0|2|50,000|1.5|8.5",
            "합계|1|3,000,000|10.5|1|1.5|1|1,000,000|5.5|22.5|5|150,000|1.5|17.0" }))
        << rows.join(u'\n').toStdString();
    EXPECT_EQ(m_screen->RecordCount, 3);
    EXPECT_EQ(m_screen->cdsDef->recNo(), 1);
    EXPECT_EQ(m_screen->cdsDef->fieldByName(QStringLiteral("DEPT_CODE")).asString(), QStringLiteral("3100"));
    m_screen->cdsDef->last();
    EXPECT_EQ(m_screen->cdsDef->fieldByName(QStringLiteral("DEPT_CODE")).asString(), QStringLiteral("ZZZZ"));
    EXPECT_EQ(m_screen->cdsDef->fieldByName(QStringLiteral("SORT_ORD")).asString(), QStringLiteral("999"));
    screenshot(m_screen, QStringLiteral("QDS240"));

    // Excel: the list under the month's subtitle.
    QTemporaryDir dir;
    dialogs.answerFile(dir.filePath(QStringLiteral("cost.xls")));
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11, Qt::ControlModifier);
    QFile file(dir.filePath(QStringLiteral("cost.xls")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList sheet = test::readBiff(file.readAll());
    ASSERT_GT(sheet.size(), 3);
    EXPECT_EQ(sheet.at(1), QStringLiteral("L0,0:월간인건비조회 - 2026-04인건비 내역 "));
    EXPECT_EQ(sheet.at(2), QStringLiteral("L2,0:부서"));
}

// The employees of the company's exclusion list lose their allowances, not their deductions.
TEST_F(QDS240Test, LeavesOutTheAllowancesOfExcludedEmployees)
{
    deductionRem("202604", "01", "10000031", "A021", 27000, "");
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('51', '10000031')");
    EXPECT_EQ(search("202604", { "R_NAME", "Y_02_CNT", "Y_02_A001_AMT", "Y_TOT_A021AMT", "L_LAB_CNT_0" }).first(),
        QStringLiteral("객실팀|0|0|27,000|1"));
}

// A month without data shows a closed list without total row; a wrong month is refused.
TEST_F(QDS240Test, EmptyAndWrongMonths)
{
    EXPECT_TRUE(search("202605", { "R_NAME" }).isEmpty());
    EXPECT_FALSE(m_screen->cdsDef->isActive());
    EXPECT_EQ(m_screen->RecordCount, 0);
    for (const char *wrong : { "202613", "2026", "" }) {
        EXPECT_TRUE(search(wrong, { "R_NAME" }).isEmpty()) << wrong;
        expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
        EXPECT_EQ(m_screen->Mode, 0);
    }
    EXPECT_EQ(search("202604", { "R_NAME" }).size(), 3);
}

// A user outside the HR department is sent away.
TEST_F(QDS240Test, OnlyTheHrDepartmentMayOpenIt)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    QPointer<QWidget> f = forms::createForm<TfrmQDS240>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
}

} // namespace
