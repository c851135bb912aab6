#include "ClosingFixture.h"

#include "payroll/statistics/QDS210.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

class QDS210Test : public test::ClosingScreenTest
{
protected:
    void balance(const char *ym, const char *empNo, const char *values)
    {
        exec(QStringLiteral(
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI, ACCU_HOLI, YEAR_HOLI, "
            "MONT_HOLI, N_REST_HOLI, N_ACCU_HOLI, N_YEAR_HOLI, N_MONT_HOLI, P_ACCU_HOLI, R_ACCU_HOLI, "
            "R_YEAR_HOLI, R_MONT_HOLI) VALUES ('%1', '%2', %3)")
                 .arg(QLatin1String(ym), QLatin1String(empNo), QLatin1String(values)));
    }
    QStringList listed()
    {
        auto *f = open<TfrmQDS210>();
        f->medSearchPAY_YM->setText(QStringLiteral("202604"));
        driver->press(Qt::Key_F3);
        QStringList out;
        const QStringList fields = { "EMP_NO", "ACC_HOLI", "USED_HOLI", "COMP_HOLI", "HOLI_AMT", "R_YEAR_HOLI",
            "R_YEAR_AMT", "EMP_STAY_CODE", "ACC_DEPT_NAME", "EMP_SEX_TYPE" };
        for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next()) {
            QStringList cells;
            for (const QString &name : fields)
                cells << f->cdsDef->fieldByName(name).asString();
            out << cells.join(u'|');
        }
        screenshot(f, QStringLiteral("QDS210"));
        return out;
    }
};

// The six figures of a paid employee; a missing previous month counts 0; two orders on the latest
// date give two rows; employees without a regular pay result, a balance row, an accounting
// department or a counted order are left out.
TEST_F(QDS210Test, ListsTheMonthsDaysOff)
{
    header("202604", "02");
    // 10000031: earned 4 + 1 + 1 = 6, used 2 + 1, accumulated 6 - (2 + 1 + 0.5) + (2 + 1) = 5.5;
    // remaining leave (5 + 0 - 1) + (1 + 1 - 0) = 6.
    balance("202604", "10000031", "4, 1, 1, 1, 0, 1, 2, 1, 1, 0, 0.5, 9, 9, 9");
    balance("202603", "10000031", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 5, 1");
    result("202604", "01", "10000031", 3000000, 0);
    exec("UPDATE QD110MS SET PAY_NORM_AMT = 3000001 WHERE EMP_NO = '10000031'");
    // 10000040 without a previous month, with orders '01' and '05' on his latest counted date.
    staff("10000040", "02", "4100");
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '4100', EMP_ACC_DEPT_CODE = '4100', EMP_POS_CODE = '20', "
         "EMP_SEX_TYPE = 'F' WHERE EMP_NO = '10000040'");
    order("10000040", "4100", "2026-04-01", "2026040101", "05");
    order("10000040", "4100", "2026-04-01", "2026040102", "12");
    balance("202604", "10000040", "3, 0, 0, 2, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0");
    result("202604", "01", "10000040", 2000000, 0);
    // Left out: only a bonus (10000041), no balance row (10000042), no accounting department (10000043).
    for (const char *emp : { "10000041", "10000042", "10000043" }) {
        staff(emp, "02", "3100");
        exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '3100', EMP_ACC_DEPT_CODE = '3100', EMP_POS_CODE = "
                            "'10' WHERE EMP_NO = '%1'")
                 .arg(QLatin1String(emp)));
    }
    exec("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = NULL WHERE EMP_NO = '10000043'");
    for (const char *emp : { "10000041", "10000043" })
        balance("202604", emp, "1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    result("202604", "02", "10000041", 1000000, 0);
    result("202604", "01", "10000042", 1000000, 0);
    result("202604", "01", "10000043", 1000000, 0);

    // 3,000,001 x 12 x 5.5 / 209 = 947,368.74 and 3,000,001 x 6 / 30 = 600,000.2; 10000040: earned 3,
    // used 1, accumulated 3 - 1 + 2 = 4, remaining (1 - 0) + (1 - 1) = 1: 3,000,000 x 12 x 4 / 209 =
    // 688,995.22 and 3,000,000 / 30 = 100,000.
    EXPECT_EQ(listed(),
        (QStringList { "10000031|6|3|5.5|947369|6|600000|재직|객실팀|남",
            "10000040|3|1|4|688995|1|100000|ERR|식음팀|여", "10000040|3|1|4|688995|1|100000|재직|식음팀|여" }));
}

} // namespace
