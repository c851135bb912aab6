/*
 * Runs the basics, topic and resident-number rules on plain tables of field values, with no form
 * or database behind them. A case starts from values that pass, lays its changes over a copy of
 * them and hands the result to the rule through a function that looks a field up by name. The
 * refusal that comes back is compared by control and by full message text, and both are empty when
 * the rule passes. Because the starting values pass, a refusal can be put down to the changes of
 * its case. The birth date cases skip this path and compare one string with another.
 */
#include "database/procs/personnel/rules/EmpMasterRules.h"

#include <QHash>
#include <gtest/gtest.h>

using insa::personnel::CheckEmpBasics;
using insa::personnel::CheckEmpTopic;
using insa::personnel::Refusal;

namespace {

using Values = QHash<QString, QString>;

// One row of the basics table. The changes are laid over a passing employee, so a row names only
// the fields that matter to it.
struct Case
{
    const char *note;
    // A changed field replaces the base value of the same name, and a field the base lacks is
    // added. There is no way to drop a field, but setting it to "" has the same effect for a check
    // that only asks whether it is empty.
    Values changes;
    const char *control; // "" when every check passes
    // The whole text is compared, so a reworded message must be changed here together with the
    // rule.
    const char *message;
};

// The base comes in by value, so the inserts below change a copy and the shared constant stays as
// it was for the next case.
Values merged(Values base, const Values &changes)
{
    // QHash::insert overwrites the value of a key that is already present, which is what lets a
    // change win over the base.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Runs a table against any check that takes values and returns a refusal. The base must pass that
// check unchanged, or rows that expect success fail and other rows may report the wrong control.
void expectCases(const Values &base, const QList<Case> &cases, const std::function<Refusal(const Values &)> &check)
{
    for (const Case &c : cases) {
        const Values v = merged(base, c.changes);
        const Refusal r = check(v);
        // EXPECT lets the loop go on after a mismatch, so one run reports all the failing rows.
        // The note tells them apart, as several rows expect the same control.
        EXPECT_EQ(r.control, QString::fromLatin1(c.control)) << c.note;
        // The Korean messages are UTF-8 literals and would be garbled by fromLatin1, which is
        // enough for the ASCII control names.
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.note;
    }
}

// Adapts a value table to the field lookup that CheckEmpBasics expects, so a table can stand where
// the form would supply the values.
Refusal basics(const Values &v)
{
    // A name missing from the table yields an empty string, so hiredBasics can leave optional
    // fields such as the wedding date out. The lambda keeps a reference to v, which is good only
    // for the length of this call.
    return CheckEmpBasics([&v](const QString &name) { return v.value(name); });
}

// A hired employee whose basics page passes every check.
const Values hiredBasics = { { "@HIRED", "Y" }, { "edtEmpEMP_K_NAME", "홍길동" }, { "edtEmpEMP_ACC_DEPT_CODE", "2200" },
    { "medEmpEMP_GRP_ENT_DATE", "2020-03-01" }, { "medEmpEMP_WORK_BGN_DATE", "2020-03-01" },
    { "medEmpEMP_RET_BGN_DATE", "2020-03-01" }, { "edtEmpEMP_CNTRY_CODE", "KR" },
    { "medEmpEMP_BIRTH_DATE", "    -  -  " } };

// The base is hired and has the same day for service start and reckoning, so equal dates pass. The
// reckoning date 2020-02-29 exists, since 2020 is a leap year, and is refused only for lying
// before 2020-03-01. With @HIRED blank the same date passes, as do an empty group entry date and
// an empty country.
TEST(EmpMasterRules, BasicsChecksInTheirOrder)
{
    // Dates such as 2020-02-30 have the right shape but are not in the calendar, so they show that
    // more than the format is checked. The birth date of the base is an empty mask, blanks between
    // dashes, and counts as not given. For stored job 81 the work group and its duty are both
    // required, while job 10 needs neither. The last row breaks two fields and expects only the
    // name to be reported, which fixes the order of the checks.
    const QList<Case> cases = {
        { "all given", {}, "", "" },
        { "name blank", { { "edtEmpEMP_K_NAME", "  " } }, "edtEmpEMP_K_NAME", "성명(한글)을 입력하세요." },
        { "former number of 7", { { "edtEmpEMP_OLD_EMP_NO", "1019000" } }, "edtEmpEMP_OLD_EMP_NO",
            "구사번(8자리)을 제대로 입력하세요." },
        { "former number of 8", { { "edtEmpEMP_OLD_EMP_NO", "10190009" } }, "", "" },
        { "job 81 without duty", { { "@STORED_JOB", "81" }, { "edtEmpEMP_WORK_GRP_CODE", "01" } },
            "edtEmpEMP_WORK_GRP_DUTY_CODE", "근무조직책을 입력하세요." },
        { "job 81 without group", { { "@STORED_JOB", "81" }, { "edtEmpEMP_WORK_GRP_DUTY_CODE", "01" } },
            "edtEmpEMP_WORK_GRP_CODE", "근무조를 입력하세요." },
        { "other job without group", { { "@STORED_JOB", "10" } }, "", "" },
        { "accounting dept of 3", { { "edtEmpEMP_ACC_DEPT_CODE", "220" } }, "edtEmpEMP_ACC_DEPT_CODE",
            "회계부서를 제대로 입력하세요." },
        { "group entry empty once hired", { { "medEmpEMP_GRP_ENT_DATE", "" } }, "medEmpEMP_GRP_ENT_DATE",
            "그룹입사일을 제대로 입력하세요." },
        { "group entry empty before hire", { { "@HIRED", "" }, { "medEmpEMP_GRP_ENT_DATE", "" } }, "", "" },
        { "service start no date", { { "medEmpEMP_WORK_BGN_DATE", "2020-02-30" } }, "medEmpEMP_WORK_BGN_DATE",
            "근속시작일을 제대로 입력하세요." },
        { "reckoning no date", { { "medEmpEMP_RET_BGN_DATE", "2020-13-01" } }, "medEmpEMP_RET_BGN_DATE",
            "퇴직기산일을 제대로 입력하세요." },
        { "reckoning before service start", { { "medEmpEMP_RET_BGN_DATE", "2020-02-29" } }, "medEmpEMP_RET_BGN_DATE",
            "퇴직기산일(2020-02-29)을 근속시작일(2020-03-01) 이후로 입력하세요." },
        { "reckoning before start before hire", { { "@HIRED", "" }, { "medEmpEMP_RET_BGN_DATE", "2020-02-29" } }, "",
            "" },
        { "probation end", { { "medEmpEMP_PROBA_END_DATE", "2020-02-30" } }, "medEmpEMP_PROBA_END_DATE",
            "수습해지일을 제대로 입력하세요." },
        { "contract start", { { "medEmpEMP_CONT_BGN_DATE", "2020-02-30" } }, "medEmpEMP_CONT_BGN_DATE",
            "계약시작일을 제대로 입력하세요." },
        { "contract end", { { "medEmpEMP_CONT_END_DATE", "2020-02-30" } }, "medEmpEMP_CONT_END_DATE",
            "계약종료일을 제대로 입력하세요." },
        { "birth date", { { "medEmpEMP_BIRTH_DATE", "1990-02-30" } }, "medEmpEMP_BIRTH_DATE",
            "생년월일을 제대로 입력하세요." },
        { "wedding", { { "medEmpEMP_MARRY_DATE", "2015-02-30" } }, "medEmpEMP_MARRY_DATE",
            "결혼기념일을 제대로 입력하세요." },
        { "country once hired", { { "edtEmpEMP_CNTRY_CODE", " " } }, "edtEmpEMP_CNTRY_CODE", "국가를 입력하세요." },
        { "country before hire", { { "@HIRED", "" }, { "edtEmpEMP_CNTRY_CODE", "" } }, "", "" },
        { "enlistment", { { "medEmpEMP_MIL_ENT_DATE", "2010-02-30" } }, "medEmpEMP_MIL_ENT_DATE",
            "입대일을 제대로 입력하세요." },
        { "discharge", { { "medEmpEMP_MIL_END_DATE", "2012-02-30" } }, "medEmpEMP_MIL_END_DATE",
            "전역일을 제대로 입력하세요." },
        { "first failure wins", { { "edtEmpEMP_K_NAME", "" }, { "medEmpEMP_MIL_END_DATE", "x" } }, "edtEmpEMP_K_NAME",
            "성명(한글)을 입력하세요." },
    };
    expectCases(hiredBasics, cases, basics);
}

// The step is the position of the refusing check in the fixed order. Counting the different
// refusals in the table above from the top, the wedding date is the 14th and the country the 15th.
// Adding or moving a check ahead of them can shift these numbers, so whatever reads the step has
// to be looked at as well.
TEST(EmpMasterRules, TheStepOfAFailureNamesTheDefaultsAlreadyPassed)
{
    EXPECT_EQ(basics(merged(hiredBasics, { { "medEmpEMP_MARRY_DATE", "x" } })).step, 14);
    EXPECT_EQ(basics(merged(hiredBasics, { { "edtEmpEMP_CNTRY_CODE", "" } })).step, 15);
    // Zero is kept for a pass, so it can't be mistaken for the position of a check.
    EXPECT_EQ(basics(hiredBasics).step, 0);
}

// One row of the topic table. Unlike Case it names the list to check, which also selects the
// passing row that the changes are laid over. It has no note, so list and message label a failure.
struct TopicCase
{
    const char *list;
    Values changes;
    const char *control;
    const char *message;
};

// Rows of every list that pass their checks.
Values validRow(const QString &list)
{
    // Built once on the first call and then reused. The field names carry the list name, which
    // keeps Awrd1, Awrd2, Park1 and Park2 apart although they share the column names AWRD_DATE and
    // AWRD_CODE. Amounts are written with thousands separators, as in "2,500,000", so the passing
    // rows also show that the separators are accepted.
    static const QHash<QString, Values> rows = {
        { "Fam", { { "dedFamFAM_REL_CODE", "01" }, { "dedFamFAM_NAME", "홍판서" } } },
        { "Schs",
            { { "dedSchsSCHS_ENT_YM", "2008-03" }, { "dedSchsSCHS_GRA_YM", "2012-02" }, { "dedSchsSCHS_CODE", "05" },
                { "cmbSchsSCHS_COMP_BA_TYPE", "1" } } },
        { "Care",
            { { "medCareCARE_ENT_DATE", "2012-03-01" }, { "medCareCARE_RET_DATE", "2019-12-31" },
                { "dedCareCARE_COMP_NAME", "이전회사" }, { "dedCareCARE_SAL", "2,500,000" } } },
        { "Lice",
            { { "medLiceLICE_DATE", "2011-06-01" }, { "dedLiceLICE_CLAS_CODE", "01" },
                { "dedLiceLICE_SPEC_CODE", "IT" }, { "dedLiceLICE_CERT_CODE", "EIP" },
                { "cmbLiceLICE_COMP_BA_TYPE", "1" } } },
        { "Lang",
            { { "medLangLANG_DATE", "2019-05-01" }, { "dedLangLANG_CODE", "01" },
                { "cmbLangLANG_COMP_BA_TYPE", "2" } } },
        { "Awrd1", { { "medAwrd1AWRD_DATE", "2021-12-01" }, { "dedAwrd1AWRD_CODE", "01" } } },
        { "Awrd2", { { "medAwrd2AWRD_DATE", "2022-02-01" }, { "dedAwrd2AWRD_CODE", "51" } } },
        { "Park1", { { "medPark1AWRD_DATE", "2023-03-03" }, { "dedPark1AWRD_CODE", "71" } } },
        { "Park2", { { "medPark2AWRD_DATE", "2023-04-04" }, { "dedPark2AWRD_CODE", "91" } } },
        { "Assu",
            { { "cmbAssuASSU_1_TYPE", "1" }, { "dedAssuASSU_1_NAME", "홍판서" }, { "dedAssuASSU_1_SOC_ID", "" },
                { "medAssuASSU_1_END_DATE", "2025-12-31" }, { "dedAssuASSU_1_TAX", "0" },
                { "dedAssuASSU_1_AMT", "30,000,000" }, { "cmbAssuASSU_2_TYPE", "0" } } },
        { "Educ",
            { { "medEducEDUC_BGN_DATE", "2022-05-02" }, { "medEducEDUC_END_DATE", "2022-05-06" },
                { "cmbEducEDUC_TYPE", "1" }, { "dedEducEDUC_COUR_CODE", "01" }, { "cmbEducEDUC_IO_TYPE", "I" },
                { "dedEducEDUC_EXP", "150,000" } } },
        { "Trip",
            { { "medTripTRIP_BGN_DATE", "2023-06-01" }, { "medTripTRIP_END_DATE", "2023-06-05" },
                { "dedTripTRIP_CNTRY_CODE", "US" }, { "dedTripTRIP_START_PLACE", "인천" },
                { "dedTripTRIP_PLACE", "뉴욕" }, { "dedTripTRIP_AIM", "전시회" }, { "dedTripTRIP_DAY", "5" },
                { "dedTripTRIP_EXP", "3,000,000" } } },
        { "Luni", { { "medLuniLUNI_BGN_DATE", "2020-03-01" }, { "dedLuniLUNI_DUTY_CODE", "01" } } },
    };
    // An unknown list name gives an empty table, and its case would then run on blank fields only.
    // A new list needs its row here first.
    return rows.value(list);
}

// Date order is not equally strict in all lists. A graduation month equal to the entry month, both
// 2012-02, is refused, while a penalty may end on its own day, 2022-02-01. Codes are checked for
// length too: "5" is refused where "05" passes, and the country "USA" where "US" passes. Amounts
// must be whole and not negative, so "2.5", "-1" and "3만" fail. A trip of 0 days is refused but an
// empty day count passes.
TEST(EmpMasterRules, TopicChecksOfEveryList)
{
    // Some fields are required only together. Any one of the school class, area and school calls
    // for the other two, and the same goes for the three major fields. A refund needs both its
    // date and its amount. The second guarantee is skipped while its type is empty or "0", and
    // once a type is chosen its name, end date, tax and amount are needed. A nine-digit resident
    // number is refused for guarantee type 1 but ignored for type 2.
    const QList<TopicCase> cases = {
        { "Fam", {}, "", "" },
        { "Fam", { { "dedFamFAM_REL_CODE", " " } }, "dedFamFAM_REL_CODE", "관계를 입력하세요." },
        { "Fam", { { "dedFamFAM_NAME", "" } }, "dedFamFAM_NAME", "성명을 입력하세요." },
        { "Schs", {}, "", "" },
        { "Schs", { { "dedSchsSCHS_GRA_YM", "2012-13" } }, "dedSchsSCHS_GRA_YM", "졸업년월을 제대로 입력하세요." },
        { "Schs", { { "dedSchsSCHS_GRA_YM", "" } }, "dedSchsSCHS_GRA_YM", "졸업년월을 제대로 입력하세요." },
        { "Schs", { { "dedSchsSCHS_ENT_YM", "2012-02" } }, "dedSchsSCHS_GRA_YM",
            "졸업년월을 입학년월 보다 크게 입력하세요." },
        { "Schs", { { "dedSchsSCHS_CODE", "5" } }, "dedSchsSCHS_CODE", "학력을 입력하세요." },
        { "Schs", { { "dedSchsSCHS_SCHL_EDUC_CODE", "S0001" } }, "dedSchsSCHS_SCHL_CLAS_CODE",
            "학교종류를 입력하세요." },
        { "Schs", { { "dedSchsSCHS_SCHL_CLAS_CODE", "01" } }, "dedSchsSCHS_SCHL_AREA_CODE", "학교지역를 입력하세요." },
        { "Schs", { { "dedSchsSCHS_SCHL_CLAS_CODE", "01" }, { "dedSchsSCHS_SCHL_AREA_CODE", "11" } },
            "dedSchsSCHS_SCHL_EDUC_CODE", "학교를 입력하세요." },
        { "Schs",
            { { "dedSchsSCHS_SCHL_CLAS_CODE", "01" }, { "dedSchsSCHS_SCHL_AREA_CODE", "11" },
                { "dedSchsSCHS_SCHL_EDUC_CODE", "S0001" } },
            "", "" },
        { "Schs", { { "dedSchsSCHS_MJR_SUBJ_CODE", "M01" } }, "dedSchsSCHS_MJR_CLAS_CODE", "전공계열을 입력하세요." },
        { "Schs", { { "dedSchsSCHS_MJR_CLAS_CODE", "01" } }, "dedSchsSCHS_MJR_COUR_CODE", "전공분류를 입력하세요." },
        { "Schs", { { "dedSchsSCHS_MJR_CLAS_CODE", "01" }, { "dedSchsSCHS_MJR_COUR_CODE", "C1" } },
            "dedSchsSCHS_MJR_SUBJ_CODE", "전공학과를 입력하세요." },
        { "Schs", { { "cmbSchsSCHS_COMP_BA_TYPE", "" } }, "cmbSchsSCHS_COMP_BA_TYPE", "입사전후를 선택하세요." },
        { "Care", {}, "", "" },
        { "Care", { { "medCareCARE_ENT_DATE", "" } }, "medCareCARE_ENT_DATE", "입사일자를 제대로 입력하세요." },
        { "Care", { { "medCareCARE_RET_DATE", "2019-02-30" } }, "medCareCARE_RET_DATE",
            "퇴사일자를 제대로 입력하세요." },
        { "Care", { { "medCareCARE_RET_DATE", "2012-02-29" } }, "medCareCARE_RET_DATE",
            "퇴사일자를 입사일자 보다 크게 입력하세요." },
        { "Care", { { "dedCareCARE_COMP_NAME", " " } }, "dedCareCARE_COMP_NAME", "회사를 입력하세요." },
        { "Care", { { "dedCareCARE_SAL", "2.5" } }, "dedCareCARE_SAL", "급여를 제대로 입력하세요." },
        { "Lice", { { "medLiceLICE_DATE", "" } }, "medLiceLICE_DATE", "취득일자를 제대로 입력하세요." },
        { "Lice", { { "dedLiceLICE_CLAS_CODE", "1" } }, "dedLiceLICE_CLAS_CODE", "자격/면허구분을 입력하세요." },
        { "Lice", { { "dedLiceLICE_SPEC_CODE", "" } }, "dedLiceLICE_SPEC_CODE", "자격/면허분야를 입력하세요." },
        { "Lice", { { "dedLiceLICE_CERT_CODE", "" } }, "dedLiceLICE_CERT_CODE", "자격/면허를 입력하세요." },
        { "Lice", { { "cmbLiceLICE_COMP_BA_TYPE", "" } }, "cmbLiceLICE_COMP_BA_TYPE", "입사전후를 선택하세요." },
        { "Lice", {}, "", "" },
        { "Lang", { { "medLangLANG_DATE", "2019-02-30" } }, "medLangLANG_DATE", "평가일자를 제대로 입력하세요." },
        { "Lang", { { "dedLangLANG_CODE", "" } }, "dedLangLANG_CODE", "어학구분을 입력하세요." },
        { "Lang", { { "cmbLangLANG_COMP_BA_TYPE", "" } }, "cmbLangLANG_COMP_BA_TYPE", "입사전후를 선택하세요." },
        { "Awrd1", { { "medAwrd1AWRD_DATE", "" } }, "medAwrd1AWRD_DATE", "상일자를 제대로 입력하세요." },
        { "Awrd1", { { "dedAwrd1AWRD_CODE", "" } }, "dedAwrd1AWRD_CODE", "상구분을 입력하세요." },
        { "Awrd2", { { "medAwrd2AWRD_DATE", "" } }, "medAwrd2AWRD_DATE", "벌일자를 제대로 입력하세요." },
        { "Awrd2", { { "dedAwrd2AWRD_CODE", "5" } }, "dedAwrd2AWRD_CODE", "벌구분을 입력하세요." },
        { "Awrd2", { { "medAwrd2AWRD_END_DATE", "2022-02-30" } }, "medAwrd2AWRD_END_DATE",
            "징계해제일자를 제대로 입력하세요." },
        { "Awrd2", { { "medAwrd2AWRD_END_DATE", "2022-01-31" } }, "medAwrd2AWRD_END_DATE",
            "징계해제일자를 벌일자 보다 크게 입력하세요." },
        { "Awrd2", { { "medAwrd2AWRD_END_DATE", "2022-02-01" } }, "", "" },
        { "Park1", {}, "", "" },
        { "Park1", { { "medPark1AWRD_DATE", "" } }, "medPark1AWRD_DATE", "위반일자를 제대로 입력하세요." },
        { "Park1", { { "dedPark1AWRD_CODE", "" } }, "dedPark1AWRD_CODE", "위반횟수를 입력하세요." },
        { "Park2", { { "medPark2AWRD_DATE", "2023-02-30" } }, "medPark2AWRD_DATE", "발생일자를 제대로 입력하세요." },
        { "Park2", { { "dedPark2AWRD_CODE", "" } }, "dedPark2AWRD_CODE", "구분을 입력하세요." },
        { "Assu", {}, "", "" },
        { "Assu", { { "cmbAssuASSU_1_TYPE", "" } }, "cmbAssuASSU_1_TYPE", "보증1구분을 선택하세요." },
        { "Assu", { { "dedAssuASSU_1_NAME", "" } }, "dedAssuASSU_1_NAME", "보증1성명(보험사)을 입력하세요." },
        { "Assu", { { "dedAssuASSU_1_SOC_ID", "800101123" } }, "dedAssuASSU_1_SOC_ID",
            "보증1주민번호를 제대로 입력하세요." },
        { "Assu", { { "cmbAssuASSU_1_TYPE", "2" }, { "dedAssuASSU_1_SOC_ID", "800101123" } }, "", "" },
        { "Assu", { { "medAssuASSU_1_BGN_DATE", "2020-02-30" } }, "medAssuASSU_1_BGN_DATE",
            "보증1시작일자를 제대로 입력하세요." },
        { "Assu", { { "medAssuASSU_1_END_DATE", "" } }, "medAssuASSU_1_END_DATE",
            "보증1만료일자를 제대로 입력하세요." },
        { "Assu", { { "dedAssuASSU_1_TAX", "" } }, "dedAssuASSU_1_TAX", "보증1재산세(보험료)를 제대로 입력하세요." },
        { "Assu", { { "dedAssuASSU_1_AMT", "3만" } }, "dedAssuASSU_1_AMT", "보증1금액을 제대로 입력하세요." },
        { "Assu", { { "cmbAssuASSU_2_TYPE", "" } }, "", "" },
        { "Assu", { { "cmbAssuASSU_2_TYPE", "2" } }, "dedAssuASSU_2_NAME", "보증2성명(보험사)을 입력하세요." },
        { "Assu", { { "cmbAssuASSU_2_TYPE", "2" }, { "dedAssuASSU_2_NAME", "서울보증" } }, "medAssuASSU_2_END_DATE",
            "보증2만료일자를 제대로 입력하세요." },
        { "Assu",
            { { "cmbAssuASSU_2_TYPE", "1" }, { "dedAssuASSU_2_NAME", "김보증" }, { "dedAssuASSU_2_SOC_ID", "12" } },
            "dedAssuASSU_2_SOC_ID", "보증2주민번호를 제대로 입력하세요." },
        { "Assu",
            { { "cmbAssuASSU_2_TYPE", "2" }, { "dedAssuASSU_2_NAME", "서울보증" },
                { "medAssuASSU_2_END_DATE", "2026-01-01" }, { "dedAssuASSU_2_TAX", "0" } },
            "dedAssuASSU_2_AMT", "보증2금액을 제대로 입력하세요." },
        { "Educ", {}, "", "" },
        { "Educ", { { "medEducEDUC_BGN_DATE", "" } }, "medEducEDUC_BGN_DATE", "시작일자를 제대로 입력하세요." },
        { "Educ", { { "medEducEDUC_END_DATE", "" } }, "medEducEDUC_END_DATE", "종료일자를 제대로 입력하세요." },
        { "Educ", { { "medEducEDUC_END_DATE", "2022-05-01" } }, "medEducEDUC_END_DATE",
            "종료일자를 시작일자 보다 크게 입력하세요." },
        { "Educ", { { "cmbEducEDUC_TYPE", "" } }, "cmbEducEDUC_TYPE", "교육／훈련구분을 선택하세요." },
        { "Educ", { { "dedEducEDUC_COUR_CODE", "" } }, "dedEducEDUC_COUR_CODE", "교육과정을 입력하세요." },
        { "Educ", { { "cmbEducEDUC_IO_TYPE", "" } }, "cmbEducEDUC_IO_TYPE", "내／외부구분을 선택하세요." },
        { "Educ", { { "dedEducEDUC_EXP", "-1" } }, "dedEducEDUC_EXP", "교육비를 제대로 입력하세요." },
        { "Educ", { { "medEducEDUC_RETN_DATE", "2022-06-01" }, { "dedEducEDUC_RETN_AMT", "50,000" } }, "", "" },
        { "Educ", { { "medEducEDUC_RETN_DATE", "2022-06-01" } }, "dedEducEDUC_RETN_AMT",
            "환급금을 제대로 입력하세요." },
        { "Educ", { { "dedEducEDUC_RETN_AMT", "50,000" } }, "medEducEDUC_RETN_DATE", "환급일자를 제대로 입력하세요." },
        { "Educ", { { "medEducEDUC_RETN_DATE", "2022-06-31" }, { "dedEducEDUC_RETN_AMT", "50,000" } },
            "medEducEDUC_RETN_DATE", "환급일자를 제대로 입력하세요." },
        { "Trip", {}, "", "" },
        { "Trip", { { "medTripTRIP_BGN_DATE", "" } }, "medTripTRIP_BGN_DATE", "출장시작일을 제대로 입력하세요." },
        { "Trip", { { "medTripTRIP_END_DATE", "" } }, "medTripTRIP_END_DATE", "출장종료일을 제대로 입력하세요." },
        { "Trip", { { "medTripTRIP_END_DATE", "2023-05-31" } }, "medTripTRIP_END_DATE",
            "출장종료일을 출장시작일 보다 크게 입력하세요." },
        { "Trip", { { "dedTripTRIP_CNTRY_CODE", "USA" } }, "dedTripTRIP_CNTRY_CODE", "출장국가를 입력하세요." },
        { "Trip", { { "dedTripTRIP_START_PLACE", "" } }, "dedTripTRIP_START_PLACE", "출발지를 입력하세요." },
        { "Trip", { { "dedTripTRIP_PLACE", "" } }, "dedTripTRIP_PLACE", "출장지를 입력하세요." },
        { "Trip", { { "dedTripTRIP_AIM", "" } }, "dedTripTRIP_AIM", "출장목적을 입력하세요." },
        { "Trip", { { "dedTripTRIP_DAY", "0" } }, "dedTripTRIP_DAY", "출장일수를 제대로 입력하세요." },
        { "Trip", { { "dedTripTRIP_DAY", "" } }, "", "" },
        { "Trip", { { "dedTripTRIP_EXP", "3,000,000원" } }, "dedTripTRIP_EXP", "츨장비를 제대로 입력하세요." },
        { "Luni", {}, "", "" },
        { "Luni", { { "medLuniLUNI_BGN_DATE", "" } }, "medLuniLUNI_BGN_DATE", "시작일자를 제대로 입력하세요." },
        { "Luni", { { "medLuniLUNI_END_DATE", "2020-02-30" } }, "medLuniLUNI_END_DATE",
            "종료일자를 제대로 입력하세요." },
        { "Luni", { { "medLuniLUNI_END_DATE", "2020-02-29" } }, "medLuniLUNI_END_DATE",
            "종료일자를 시작일자 보다 크게 입력하세요." },
        { "Luni", { { "dedLuniLUNI_DUTY_CODE", "" } }, "dedLuniLUNI_DUTY_CODE", "노조직책을 입력하세요." },
    };
    for (const TopicCase &c : cases) {
        // The passing row is fetched afresh for each case, so changes made for one case can't leak
        // into the next.
        const Values v = merged(validRow(QString::fromLatin1(c.list)), c.changes);
        // The same kind of lookup as in basics: a field absent from the row, such as the end date
        // of a penalty, reads as empty.
        const Refusal r
            = CheckEmpTopic(QString::fromLatin1(c.list), [&v](const QString &name) { return v.value(name); });
        EXPECT_EQ(r.control, QString::fromLatin1(c.control)) << c.list << " " << c.message;
        // Prints the message that was returned, while the line above prints the expected one, so a
        // failure shows which other check answered.
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.list << " " << r.message.toStdString();
    }
}

// The first six digits give year, month and day, and the seventh decides the century. In these
// cases 2 and 6 lead to 19xx, 4 and 7 to 20xx.
TEST(EmpMasterRules, BirthDateOfAResidentNumber)
{
    // 850101 followed by 2 becomes 1985-01-01, and 850101-4 becomes 2085-01-01, so a dash is
    // skipped and a date in the future is not refused. 050315 gives 1905 with a 6 and 2005 with a
    // 7. Without a seventh digit the century is unknown, and month 13 is no date, so both give an
    // empty string, as does empty input.
    const QList<std::pair<const char *, const char *>> cases
        = { { "8501012234567", "1985-01-01" }, { "850101-4234567", "2085-01-01" }, { "0503156234567", "1905-03-15" },
              { "0503157234567", "2005-03-15" }, { "850101", "" }, { "8513012234567", "" }, { "", "" } };
    for (const auto &[number, date] : cases)
        EXPECT_EQ(insa::personnel::BirthDateOfResidentNo(QString::fromLatin1(number)), QString::fromLatin1(date))
            << number;
}

} // namespace
