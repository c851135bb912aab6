#include "tests/attendance/procs/ProcFixture.h"

namespace {

class LeapDayLeaveTest : public insa::test::ProcFixture
{
};

// Hired on 29 February 2024, his first year ends on 28 February 2025 (2025 has no 29 February):
// a '32' day on that day is still a first-year day (N_MONT), one on 4 March is not (N_YEAR).
TEST_F(LeapDayLeaveTest, TheFirstYearFromTheLeapDayEndsOnTheLastDayOfFebruary)
{
    employee("10000001", "2100", "2020-03-02", "02", "M", "Y"); // HR
    employee("10000051", "1100", "2024-02-29");
    for (const char *d : { "2025-02-28", "2025-03-04" })
        exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES ('%1', '10000051', "
                            "'32', 'Y')")
                 .arg(QLatin1String(d)));
    runProc("PR_QBI100_01",
        { { "pWORK_MONT", "202503" }, { "pEMP_NO", "10000051" }, { "pDEL_YN", "N" }, { "pRE_CALC_YN", "N" },
            { "pU_EMP_NO", "10000001" }, { "pU_IP", "10.0.0.9" } });
    EXPECT_EQ(
        rows("SELECT N_MONT_HOLI, N_YEAR_HOLI FROM QB100MS WHERE WORK_MONT = '202503' AND EMP_NO = '10000051'"), "1|1");
}

} // namespace
