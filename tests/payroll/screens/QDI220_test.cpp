#include "ClosingFixture.h"

#include "payroll/run/QDI220.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

class QDI220Test : public test::ClosingScreenTest
{
protected:
    TfrmQDI220 *searched()
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDI220>());
        searchRun(f, "202604", "01", "급여");
        return f;
    }
    QStringList listed(TfrmQDI220 *f)
    {
        QStringList out;
        for (f->cdsQD220->first(); !f->cdsQD220->eof(); f->cdsQD220->next())
            out << QStringList { f->cdsQD220->fieldByName(QStringLiteral("EMP_NO")).asString(),
                f->cdsQD220->fieldByName(QStringLiteral("R_NAME")).asString(),
                f->cdsQD220->fieldByName(QStringLiteral("ALLW_A001_AMT")).asString(),
                f->cdsQD220->fieldByName(QStringLiteral("ALLW_Y_AMT")).asString(),
                f->cdsQD220->fieldByName(QStringLiteral("ANN_AFF_DEPT_NAME")).asString() }
                       .join(u'|');
        return out;
    }

    TfrmQDI220 *m_screen = nullptr;
};

// The run's results with an accounting department valid on the 15th, and the change of one of
// them, also in a closed run.
TEST_F(QDI220Test, ChangesTheAccountingDepartment)
{
    dept("5100", "폐지팀", 30, "2026-04-14");
    exec("UPDATE QD020MS SET ALLW_YN = 'Y' WHERE ALLW_CODE IN ('A001', 'B001', 'B033')");
    exec("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'");
    result("202604", "01", "10000031", 3129186, 0, "N", "N", "3100");
    allowance("202604", "01", "10000031", "A001", 2800000);
    allowance("202604", "01", "10000031", "B001", 200000);
    allowance("202604", "01", "10000031", "B033", 129186);
    allowance("202604", "01", "10000031", "B004", 80000);
    for (const char *emp : { "10000040", "10000041", "10000042" })
        staff(emp, "02", "4100");
    result("202604", "01", "10000040", 1000000, 0, "N", "N", nullptr);
    result("202604", "01", "10000041", 1000000, 0, "N", "N", "5100");
    result("202604", "01", "10000042", 1000000, 0, "Y", "Y", "3100");

    auto *f = m_screen = open<TfrmQDI220>();
    f->medSearchPAY_YM->setText(QStringLiteral("202604"));
    driver->press(Qt::Key_F3);
    expectMessage("급상여구분을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    for (QWidget *b : { f->bbtEdit, f->bbtSave, f->bbtCancel })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    searched();
    EXPECT_EQ(listed(f), QStringList { "10000031|객실팀|2800000|3000000|객실팀" });

    driver->click(QStringLiteral("bbtEdit"));
    f->cdsQD220->fieldByName(QStringLiteral("DEPT_CODE")).setAsString(QString());
    driver->click(QStringLiteral("bbtSave"));
    expectMessage("회계부서는 반드시 입력하세요", "입력오류");
    EXPECT_EQ(one("SELECT PAY_ACC_DEPT_CODE FROM QD110MS WHERE EMP_NO = '10000031'"), "3100");

    f->cdsQD220->fieldByName(QStringLiteral("DEPT_CODE")).setAsString(QStringLiteral("4100"));
    driver->click(QStringLiteral("bbtSave"));
    EXPECT_EQ(one("SELECT PAY_ACC_DEPT_CODE FROM QD110MS WHERE EMP_NO = '10000031'"), "4100");
    expectAudited(QStringLiteral("QD110MS"), QStringLiteral("EMP_NO = '10000031'"));
    EXPECT_EQ(listed(f), QStringList { "10000031|식음팀|2800000|3000000|객실팀" });
    EXPECT_EQ(f->Mode, 1);
    screenshot(f, QStringLiteral("QDI220"));
}

} // namespace
