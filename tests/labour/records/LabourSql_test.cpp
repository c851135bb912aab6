/*
 * Checks the SQL fragments that labour queries are put together from, and two plain functions that
 * derive age and sex from a resident number. A fragment is placed by of() in a one-column SELECT
 * on QG010MS and judged by the text it yields for one labourer of the fixture. Several tests
 * change that labourer's row and evaluate an expression again, so the order of updates and
 * expectations within a test matters.
 */
#include "database/procs/common/LabourSql.h"
#include "tests/support/LabourFixture.h"

using namespace insa;
using namespace insa::labour;

namespace {

class LabourSqlTest : public test::LabourFixture
{
protected:
    QString of(const QString &expr, const QString &labNo, const QString &date = {})
    {
        db::Query q(db(), QStringLiteral("SELECT %1 FROM QG010MS A WHERE A.LAB_NO = :pNO").arg(expr));
        q.bind(QStringLiteral("pNO"), labNo);
        // The shown forms have no day in them, and the date is bound just where the expression
        // carries the parameter.
        if (q.hasParam(QStringLiteral("pDATE")))
            q.bind(QStringLiteral("pDATE"), date);
        q.exec();
        return q.next() ? q.str(0) : QStringLiteral("<none>");
    }
};

TEST(LabourAge, AgesFromResidentNumbersOnAFixedDay)
{
    // Age is counted in completed years: born 1965-03-15, a person is 59 on 2025-03-14 and 60 the
    // day after. The seventh digit sets the century, here 1, 2 and 5 for 19xx and 3, 4 and 8 for
    // 20xx. A leading digit 9 there, a month 13 and an empty number give -1. The dash may be
    // absent.
    const struct
    {
        const char *resi;
        const char *today;
        int age;
        const char *sex;
    } cases[] = {
        { "650315-1234567", "2025-03-14", 59, "M" },
        { "650315-1234567", "2025-03-15", 60, "M" },
        { "600101-2234567", "2025-01-01", 65, "F" },
        { "6001022234567", "2025-01-01", 64, "F" },
        { "050101-3234567", "2025-01-01", 20, "M" },
        { "050101-4234567", "2024-12-31", 19, "F" },
        { "900101-5234567", "2025-06-01", 35, "F" },
        { "100101-8234567", "2025-06-01", 15, "F" },
        { "900101-9234567", "2025-06-01", -1, "F" },
        { "901301-1234567", "2025-06-01", -1, "M" },
        { "", "2025-06-01", -1, "F" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LabAgeAt(QLatin1String(c.resi), QLatin1String(c.today)), c.age) << c.resi << " " << c.today;
        EXPECT_EQ(LabSexOf(QLatin1String(c.resi)), QLatin1String(c.sex)) << c.resi;
    }
}

TEST_F(LabourSqlTest, DepartmentsOnADayFollowTheWageMaster)
{
    const QString dept = LabDeptAtSql(QStringLiteral("A"), QStringLiteral(":pDATE"));
    const QString acct = LabAcctDeptAtSql(QStringLiteral("A"), QStringLiteral(":pDATE"));
    // The wage row in force on the day decides: the first expression moves from 2200 to 3300 in
    // July, while the second stays at 2200.
    EXPECT_EQ(of(dept, "16250002", "2025-06-01"), "2200");
    EXPECT_EQ(of(dept, "16250002", "2025-07-01"), "3300");
    EXPECT_EQ(of(acct, "16250002", "2025-07-01"), "2200");
    // Before the first wage row, and without any: the master's departments.
    run("UPDATE QG010MS SET WORK_AREA = '1100', DEPT_CODE = '3300' WHERE LAB_NO IN ('16250002', '16250005')");
    // The two master columns now differ, which shows the fallback of each expression: LabDeptAtSql
    // takes WORK_AREA (1100), LabAcctDeptAtSql takes DEPT_CODE (3300).
    EXPECT_EQ(of(dept, "16250002", "2025-05-01"), "1100");
    EXPECT_EQ(of(acct, "16250002", "2025-05-01"), "3300");
    EXPECT_EQ(of(dept, "16250005", "2025-07-01"), "1100");
    EXPECT_EQ(of(acct, "16250005", "2025-07-01"), "3300");
}

TEST_F(LabourSqlTest, ContractOnADayAndShownForms)
{
    // UnderContractSql gives a condition and not a value, so it is wrapped in a CASE to be
    // selected.
    const QString under = QStringLiteral("CASE WHEN %1 THEN 'Y' ELSE 'N' END")
                              .arg(UnderContractSql(QStringLiteral("A"), QStringLiteral(":pDATE")));
    // Both ends of the contract belong to it: 2025-05-20 and 2025-09-30 are inside, the day before
    // and the day after are outside.
    EXPECT_EQ(of(under, "16250004", "2025-05-20"), "Y");
    EXPECT_EQ(of(under, "16250004", "2025-09-30"), "Y");
    EXPECT_EQ(of(under, "16250004", "2025-10-01"), "N");
    EXPECT_EQ(of(under, "16250004", "2025-05-19"), "N");
    EXPECT_EQ(of(under, "16250003", "2025-06-01"), "N"); // no start
    EXPECT_EQ(of(under, "16250002", "2099-01-01"), "Y"); // open end

    const struct
    {
        const char *no;
        const char *name;
        const char *profile;
    } names[] = { { "16250001", "A/B", "A/B" }, { "16250004", "계절A/B", "시즌직" }, { "16250002", "일용직", "일용직" },
        { "16250003", "실습", "실습" }, { "16250005", "연수생", "연수생" } };
    // The second argument switches to the profile names, which differ for one of these five types:
    // 계절A/B becomes 시즌직.
    for (const auto &n : names) {
        EXPECT_EQ(of(ContNameSql(QStringLiteral("A.CONT_TYPE")), QLatin1String(n.no)), QString::fromUtf8(n.name));
        EXPECT_EQ(
            of(ContNameSql(QStringLiteral("A.CONT_TYPE"), true), QLatin1String(n.no)), QString::fromUtf8(n.profile));
    }
    // A type without a name gives an empty text, not the bare code.
    run("UPDATE QG010MS SET CONT_TYPE = '7' WHERE LAB_NO = '16250001'");
    EXPECT_EQ(of(ContNameSql(QStringLiteral("A.CONT_TYPE")), "16250001"), "");

    EXPECT_EQ(of(ResiNoShownSql(QStringLiteral("A.RESI_NO")), "16250002"), "950505-1234567");
    EXPECT_EQ(of(ZipShownSql(QStringLiteral("A.LAB_ZIP")), "16250002"), "232-950");
    // Six digits are split in the middle, 232950 to 232-950; a five-digit code such as 25464 is
    // shown as stored.
    run("UPDATE QG010MS SET RESI_NO = NULL, LAB_ZIP = '25464' WHERE LAB_NO = '16250002'");
    EXPECT_EQ(of(ResiNoShownSql(QStringLiteral("A.RESI_NO")), "16250002"), "");
    EXPECT_EQ(of(ZipShownSql(QStringLiteral("A.LAB_ZIP")), "16250002"), "25464");
    EXPECT_EQ(of(NotSubjectNameSql(QStringLiteral("'1'")), "16250002"), "미대상");
    EXPECT_EQ(of(NotSubjectNameSql(QStringLiteral("A.MEDI_YN")), "16250002"), "");
}

} // namespace

namespace {

TEST_F(LabourSqlTest, ResidentNumberAndInsuranceDecodes)
{
    // This gives the labourer one insurance flag of each sort, MEDI_YN not set and NPNS_YN set to
    // 1, so both wordings of the decode are met. The flag 1 means not subject.
    run("UPDATE QG010MS SET NPNS_YN = '1' WHERE LAB_NO = '16250002'");
    const struct
    {
        QString expr;
        const char *shown;
    } cases[] = {
        { ResiNoMaskedSql(QStringLiteral("A.RESI_NO")), "950505-*******" },
        { ResiNoSexDigitSql(QStringLiteral("A.RESI_NO")), "950505-1******" },
        { ResiNoShownSql(QStringLiteral("A.RESI_NO")), "950505-1234567" },
        { InsuranceFlagNameSql(QStringLiteral("A.MEDI_YN")), "대상" },
        { InsuranceFlagNameSql(QStringLiteral("A.NPNS_YN")), "미대상" },
        { InsuranceFlagNameSql(QStringLiteral("A.MEDI_YN"), true), "공제" },
        { InsuranceFlagNameSql(QStringLiteral("A.NPNS_YN"), true), "미공제" },
        { ResiNoMaskedSql(QStringLiteral("NULL")), "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(of(c.expr, "16250002"), QString::fromUtf8(c.shown)) << c.expr.toStdString();
    // A number stored with its dash (as a worksheet brings it) and the masked form a reader without
    // the right gets ("NNNNNN-N******") are cut like thirteen digits, not at the dash.
    run("UPDATE QG010MS SET RESI_NO = FN_ZA010MS_03('950505-1234567') WHERE LAB_NO = '16250002'");
    // The cases hold SQL text, so the same expressions run on the changed row and must give the
    // same results as before.
    for (const auto &c : cases)
        EXPECT_EQ(of(c.expr, "16250002"), QString::fromUtf8(c.shown)) << "dashed: " << c.expr.toStdString();
}

} // namespace
