#pragma once

#include "tests/personnel/orders/OrderScreenFixture.h"

#include <QDir>

namespace insa::test {

// The action and hiring screens on the order screens' fixture (an HR user, the dated chart,
// classes 05/06) with salary steps 01/02 and a salary table for class 05 step 01 in three
// versions: 2020, 2024 and one far in the future. Employee 10250001 (영업팀, a confirmed hire on
// 2025-01-02) has a contract period, a resident number and an address.
class ActionFixture : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q007', '01', '1호봉')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q007', '02', '2호봉')");
        const char *versions[] = { "2020-01-01', 1800000, 90000, 100000, 40000",
            "2024-01-01', 2000000, 120000, 150000, 60000", "2999-01-01', 9000000, 900000, 900000, 900000" };
        for (const char *v : versions)
            exec(QStringLiteral("INSERT INTO QD010MS (SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BGN_DATE, "
                                "SCLS_BASIC_AMT, SCLS_OT_AMT, SCLS_CLS_AMT, SCLS_DEV_AMT) VALUES ('05', '01', '%1)")
                     .arg(QLatin1String(v)));
        employee("10250001", "02", "05", "1000", "2025-01-02");
        confirmedOrder({ "10250001", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "03" });
        exec("UPDATE QA010MS SET EMP_K_NAME = '김계약', EMP_CONT_BGN_DATE = '2025-01-02', "
             "EMP_CONT_END_DATE = '2025-12-31', EMP_SOC_ID = FN_ZA010MS_03('8001011234560'), EMP_SEX_TYPE = 'F', "
             "EMP_MARRY_TYPE = '2', EMP_ZIP = '232100', EMP_ADDR1 = FN_ZA010MS_10('강원도 평창군 '), "
             "EMP_ADDR2 = FN_ZA010MS_10('대관령면 1'), EMP_DUTY_CODE = '03' WHERE EMP_NO = '10250001'");
    }

    // Types into a control and leaves it for `next` (its exit handling runs).
    void enter(const QString &name, const QString &text, const QString &next)
    {
        driver->type(name, text);
        driver->focus(next);
    }

    // A PDF path in the build tree (kept for looking at it).
    static QString outputPath(const QString &name) { return QDir::current().filePath(name); }
};

} // namespace insa::test
