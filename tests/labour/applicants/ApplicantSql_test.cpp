/*
 * Checks the columns that the application select derives in SQL, by inserting applications with
 * chosen values and comparing what comes back. Each test writes its rows through the fixture and
 * reads them one at a time with read, either as the screening list or as the print data set,
 * because the two differ in some columns. The age is counted on a fixed day so that results don't
 * change with the calendar. Where the same rule also exists in C++, the first test holds both to
 * the same answers.
 */
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/applicants/ApplicantSql.h"
#include "platform/db/Query.h"
#include "tests/labour/applicants/ApplicantFixture.h"

using namespace insa;

namespace {

class ApplicantSqlTest : public test::ApplicantFixture
{
protected:
    // The derived columns of one application, read as the screening list reads them on a fixed day.
    QVariantMap read(const QString &no, bool print = false)
    {
        labour::ApplicationSqlOptions options;
        options.print = print;
        // The condition is appended to the finished text, so the select has to end where a WHERE
        // can follow.
        db::Query q(db(), labour::ApplicationSelectSql(options) + QStringLiteral(" WHERE A.LAB_NO = :pNO"));
        // The day is bound only when the chosen form of the select has the parameter.
        if (q.hasParam(QStringLiteral("pTODAY")))
            q.bind(QStringLiteral("pTODAY"), QStringLiteral("2025-06-15"));
        q.bind(QStringLiteral("pNO"), no);
        q.exec();
        QVariantMap out;
        // Without a row the map stays empty, and every value looked up in it is invalid and reads
        // as empty text.
        if (q.next())
            for (const char *name : { "ACCEPT_NAME", "RESINO", "SEX_TYPE", "EMP_AGE", "LAB_MOBI", "SCHL_EDUC_DIV",
                     "SCHL_EDUC_NAME_IN", "SCHL_CLAS_NAME_IN", "MJR_SUBJ_NAME_IN", "ENT_YM", "GRA_YM", "CAR_TRM_FROM1",
                     "CAR_TRM_FROM2", "CAR_TRM_FROM3", "CAR_TRM_FROM4", "CAREER", "CAR_JOB", "TRAINING_YN", "WRI_DATE",
                     "WRI_DATE2", "LAB_RLF_TYPE", "SCHL_NAME", "SCHL_EDUC_NAME", "MJR_SUBJ_NAME", "LICE_CERT1_NAME",
                     "FAM_RET1_NAME", "RESI_NO", "LAB_TEL" }) {
                const QString f = QLatin1String(name);
                // A column the select doesn't have is kept as an invalid value, while one that is
                // merely empty stays valid. The check that the print has no RESINO depends on this
                // difference.
                out.insert(f, q.indexOf(f) >= 0 ? QVariant(q.str(f)) : QVariant());
            }
        return out;
    }
};

// Digits 1, 2, 5 and 6 put the birth in the 1900s and 3, 4, 7 and 8 in the 2000s; 9 gives no age.
// The list names a sex for 1 to 4, the print only for 1 and 2. With 000616 and digit 3 the
// birthday is 2000-06-16, one day after the fixed day, so the age is still 24 and not 25.
TEST_F(ApplicantSqlTest, SexAndCenturyFromTheSeventhDigit)
{
    // Digit, sex in the list, sex in the print, age on 2025-06-15 of someone born on 06-16.
    const struct
    {
        char digit;
        const char *sex;
        const char *printSex;
        const char *age;
    } cases[] = {
        { '1', "남", "남", "124" },
        { '2', "여", "여", "124" },
        { '3', "남", "", "24" },
        { '4', "여", "", "24" },
        { '5', "", "", "124" },
        { '6', "", "", "124" },
        { '7', "", "", "24" },
        { '8', "", "", "24" },
        { '9', "", "", "" },
    };
    int n = 0;
    for (const auto &c : cases) {
        // The counter is padded to two digits, giving A0000001 to A0000009, so that each case has
        // its own application.
        const QString no = QStringLiteral("A00000%1").arg(++n, 2, 10, QLatin1Char('0'));
        // Qt reads at most two digits after the percent sign, so the marker is %11 and 234567
        // stays as text. Digit 3 gives 0006163234567, the full thirteen digits.
        application(no, { { "RESI_NO", QStringLiteral("000616%11234567").arg(QLatin1Char(c.digit)) } });
        const QVariantMap list = read(no);
        EXPECT_EQ(list.value("SEX_TYPE").toString(), QString::fromUtf8(c.sex)) << c.digit;
        EXPECT_EQ(read(no, true).value("SEX_TYPE").toString(), QString::fromUtf8(c.printSex)) << c.digit;
        EXPECT_EQ(list.value("EMP_AGE").toString(), QString::fromUtf8(c.age)) << c.digit;
        EXPECT_EQ(list.value("RESINO").toString(), QStringLiteral("000616-%11234567").arg(QLatin1Char(c.digit)));
        // The C++ rules say the same.
        EXPECT_EQ(labour::ResidentSexName(QLatin1Char(c.digit)), QString::fromUtf8(c.sex));
        // The second argument asks for the print's narrower rule, which leaves 3 and 4 without a
        // sex.
        EXPECT_EQ(labour::ResidentSexName(QLatin1Char(c.digit), true), QString::fromUtf8(c.printSex));
    }
    // The birthday itself completes the year.
    application(QStringLiteral("A0000100"), { { "RESI_NO", QStringLiteral("0006153234567") } });
    // Born on 2000-06-15 and read on 2025-06-15: the age goes up on the birthday, not the day
    // after.
    EXPECT_EQ(read(QStringLiteral("A0000100")).value("EMP_AGE").toString(), QStringLiteral("25"));
    EXPECT_EQ(labour::LabAgeAt(QStringLiteral("0006153234567"), QStringLiteral("2025-06-15")), 25);
}

TEST_F(ApplicantSqlTest, MobileFlagCareerAndDates)
{
    // The three rows differ in mobile number length, ten, eleven and seven digits, and in which
    // flags are set. The third leaves its flags out, so they are NULL.
    application(QStringLiteral("B0000001"),
        { { "LAB_MOBI", "0101234567" }, { "ACCEPT_FLAG", "A" }, { "TRAINING", "H" }, { "LAB_RLF_YN", "Y" },
            { "LAB_TEL", "0331234567" } });
    // Slot 1 has an end and a job but no start, slot 2 has all three. That separates the filled-in
    // start from the stored one and makes two jobs compete for CAR_JOB.
    application(QStringLiteral("B0000002"),
        { { "LAB_MOBI", "01012345678" }, { "ACCEPT_FLAG", "X" }, { "CAR_DEPT1", "회사" },
            { "CAR_TRM_FROM2", "2020-01-01" }, { "CAR_TRM_TO2", "2020-12-31" }, { "CAR_JOB2", "판매" },
            { "CAR_TRM_TO1", "2019-12-31" }, { "CAR_JOB1", "안내" } });
    application(QStringLiteral("B0000003"), { { "LAB_MOBI", "0101234" } });
    const QVariantMap a = read(QStringLiteral("B0000001"));
    const QVariantMap b = read(QStringLiteral("B0000002"));
    const QVariantMap c = read(QStringLiteral("B0000003"));
    EXPECT_EQ(a.value("LAB_MOBI").toString(), QStringLiteral("010-123-4567"));
    EXPECT_EQ(b.value("LAB_MOBI").toString(), QStringLiteral("010-1234-5678"));
    // Seven digits fit neither pattern, so the number comes back without hyphens.
    EXPECT_EQ(c.value("LAB_MOBI").toString(), QStringLiteral("0101234"));
    // Telephone and resident number were protected on insert and come back readable; unlike the
    // mobile number, the telephone gets no hyphens.
    EXPECT_EQ(a.value("LAB_TEL").toString(), QStringLiteral("0331234567"));
    EXPECT_EQ(a.value("RESI_NO").toString(), QStringLiteral("9001011234567"));
    EXPECT_EQ(a.value("ACCEPT_NAME").toString(), QStringLiteral("확정"));
    EXPECT_EQ(b.value("ACCEPT_NAME").toString(), QStringLiteral("불가"));
    EXPECT_EQ(c.value("ACCEPT_NAME").toString(), QStringLiteral("미선택")); // NULL
    EXPECT_EQ(a.value("TRAINING_YN").toString(), QStringLiteral("상"));
    EXPECT_EQ(a.value("LAB_RLF_TYPE").toString(), QStringLiteral("대상"));
    EXPECT_EQ(c.value("LAB_RLF_TYPE").toString(), QStringLiteral("미대상"));
    // Both columns come from the fixture's default WRI_DATE, once cut to the day and once with the
    // time.
    EXPECT_EQ(a.value("WRI_DATE").toString(), QStringLiteral("2025/04/02"));
    EXPECT_EQ(a.value("WRI_DATE2").toString(), QStringLiteral("2025/04/02 10:11:12"));
    // Career: the four fixed starts without any; the work of the highest slot with an end.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(a.value(QStringLiteral("CAR_TRM_FROM%1").arg(n)).toString(), QStringLiteral("1999-01-0%1").arg(n));
    EXPECT_EQ(b.value("CAR_TRM_FROM2").toString(), QStringLiteral("2020-01-01"));
    EXPECT_EQ(b.value("CAR_TRM_FROM1").toString(), QStringLiteral("1999-01-01"));
    // The same missing start that the list shows as 1999-01-01 stays empty in the print.
    EXPECT_EQ(read(QStringLiteral("B0000002"), true).value("CAR_TRM_FROM1").toString(), QString());
    EXPECT_EQ(a.value("CAREER").toString(), QStringLiteral("무"));
    EXPECT_EQ(b.value("CAREER").toString(), QStringLiteral("유"));
    // Slots 1 and 2 both have an end, so the job of slot 2 wins over 안내 of slot 1.
    EXPECT_EQ(b.value("CAR_JOB").toString(), QStringLiteral("판매"));
    EXPECT_EQ(a.value("CAR_JOB").toString(), QString());
    // The print data set leaves out the list's own columns.
    EXPECT_FALSE(read(QStringLiteral("B0000001"), true).value("RESINO").isValid());
}

// The typed-in school names are tried from graduate school down to high school, and the first one
// present gives name, level and major. Names found through codes are separate columns and don't
// fill the typed-in ones.
TEST_F(ApplicantSqlTest, HighestSchoolingFromGraduateSchoolDown)
{
    // The graduate school has no completion or dates here, so those columns have to come from the
    // lower schools: entry from the high school's start, graduation from the university's end.
    application(QStringLiteral("C0000001"),
        { { "GUNI_SCHL_NAME", "대학원A" }, { "GUNI_SCHL_DEPT", "경영" }, { "UNI_SCHL_NAME", "대학B" },
            { "UNI_SCHL_DEPT", "경제" }, { "UNI_SCHL_DIV", "졸업" }, { "HGH_SCHL_TRM_FROM", "2008-03-01" },
            { "HGH_SCHL_TRM_TO", "2011-02-28" }, { "UNI_SCHL_TRM_TO", "2015-02-28" } });
    // A university department without the university's name is no major.
    application(QStringLiteral("C0000002"),
        { { "UNI_SCHL_DEPT", "경제" }, { "HGH_SCHL_NAME", "고교C" }, { "HGH_SCHL_DIV", "졸업" },
            { "ELE_SCHL_DIV", "졸업" } });
    // Only codes are given, matching the rows the fixture's SetUp inserted.
    application(QStringLiteral("C0000003"),
        { { "SCHS_CODE", "05" }, { "SCHL_CLAS_CODE", "01" }, { "SCHL_AREA_CODE", "11" }, { "SCHL_EDUC_CODE", "S001" },
            { "MJR_CLAS_CODE", "01" }, { "MJR_COUR_CODE", "C01" }, { "MJR_SUBJ_CODE", "M01" },
            { "LICE_CLAS1_CODE", "01" }, { "LICE_SPEC1_CODE", "E1" }, { "LICE_CERT1_CODE", "L01" },
            { "FAM_RET1", "01" } });
    const QVariantMap a = read(QStringLiteral("C0000001"));
    const QVariantMap b = read(QStringLiteral("C0000002"));
    const QVariantMap c = read(QStringLiteral("C0000003"));
    EXPECT_EQ(a.value("SCHL_EDUC_NAME_IN").toString(), QStringLiteral("대학원A"));
    EXPECT_EQ(a.value("SCHL_CLAS_NAME_IN").toString(), QStringLiteral("대학원"));
    EXPECT_EQ(a.value("MJR_SUBJ_NAME_IN").toString(), QStringLiteral("경영"));
    EXPECT_EQ(a.value("SCHL_EDUC_DIV").toString(), QStringLiteral("졸업"));
    EXPECT_EQ(a.value("ENT_YM").toString(), QStringLiteral("200803"));
    EXPECT_EQ(a.value("GRA_YM").toString(), QStringLiteral("201502"));
    EXPECT_EQ(b.value("SCHL_EDUC_NAME_IN").toString(), QStringLiteral("고교C"));
    EXPECT_EQ(b.value("SCHL_CLAS_NAME_IN").toString(), QStringLiteral("고등학교"));
    EXPECT_EQ(b.value("MJR_SUBJ_NAME_IN").toString(), QString());
    // A missing entry date reads as six zeros, whereas a missing graduation date reads as empty.
    EXPECT_EQ(b.value("ENT_YM").toString(), QStringLiteral("000000"));
    EXPECT_EQ(b.value("GRA_YM").toString(), QString());
    // An empty QString equals a null one, so this holds for NULL as well as for empty text.
    EXPECT_EQ(c.value("SCHL_CLAS_NAME_IN").toString(), QString());
    EXPECT_EQ(c.value("SCHL_NAME").toString(), QStringLiteral("대졸"));
    EXPECT_EQ(c.value("SCHL_EDUC_NAME").toString(), QStringLiteral("서울대학교"));
    EXPECT_EQ(c.value("MJR_SUBJ_NAME").toString(), QStringLiteral("기계공학"));
    EXPECT_EQ(c.value("LICE_CERT1_NAME").toString(), QStringLiteral("전기기능사"));
    EXPECT_EQ(c.value("FAM_RET1_NAME").toString(), QStringLiteral("부"));
}

} // namespace
