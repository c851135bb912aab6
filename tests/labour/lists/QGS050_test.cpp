/*
 * Checks the headcount by department: F3 fills a list of departments with counts of men, women and
 * both, and the current department decides which labourers the detail list cdsQG010DT shows. SetUp
 * puts department 3310 below 3300 and moves 16250004 into it, so that a count carried up the tree
 * can be seen. Changes to the data have to come before F3, and the detail is read after a
 * department has been located.
 */
#include "labour/lists/QGS050.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/lists/ListScreenFixture.h"

using namespace insa;

namespace {

class DeptHeadcountTest : public test::ListScreenFixture<TfrmQGS050>
{
protected:
    void SetUp() override
    {
        ListScreenFixture::SetUp();
        // 3310 below 3300 in the tree of 2025.
        run(QStringLiteral("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('3310', '리프트1조', 'Y')"));
        run(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, "
                           "USE_YN) VALUES ('3310', '리프트1조', '3310', '2', 'Y', 'Y')"));
        // R_CODE strings together the codes from the top down, 0000, 3300 and 3310, and
        // MAN_DEPT_CODE names the parent. The dates make this tree version cover the May 2025
        // period searched below.
        run(QStringLiteral(
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, "
            "LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2, MAN_DEPT_CODE) VALUES ('2025-01-01', "
            "'2100-01-01', '3310', '리프트1조', '2', 'Y', 2, 5, '리프트1조', '000033003310', "
            "'회사―리프트팀―리프트1조', '회사―리프트팀―리프트1조', '3300')"));
        // As a woman in the lower department, 16250004 can be told apart from 16250001 in the
        // counts of 3300.
        run(QStringLiteral("UPDATE QG010MS SET WORK_AREA = '3310', LAB_SEX = 'F' WHERE LAB_NO = '16250004'"));
        open();
        f()->medOptBgnDate->setText(QStringLiteral("2025-05-01"));
        f()->medOptEndDate->setText(QStringLiteral("2025-05-31"));
    }
    // The counts of a department as "남/여/계".
    QString counts(const QString &deptCode)
    {
        data::DataSet *ds = f()->cdsQG010MS;
        // Locating also moves the current department, and the detail list with it. "missing" keeps
        // an unlisted department apart from a listed one with empty counts, which reads "//".
        if (!ds->locate(QStringLiteral("AFF_CODE"), { deptCode }))
            return QStringLiteral("missing");
        return ds->fieldByName(QStringLiteral("MCNT")).asString() + u'/'
            + ds->fieldByName(QStringLiteral("FCNT")).asString() + u'/'
            + ds->fieldByName(QStringLiteral("LABCNT")).asString();
    }
};

TEST_F(DeptHeadcountTest, ADepartmentCountsItsWholeSubtree)
{
    // A sex other than 'M' or 'F' is counted nowhere.
    run(QStringLiteral("UPDATE QG010MS SET LAB_SEX = 'X' WHERE LAB_NO = '16250005'"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f()->cdsQG010MS, "AFF_CODE"), (QStringList { "1100", "2200", "3300", "3310" }));
    // A count of nobody is an empty field, not 0, hence nothing between the slashes.
    EXPECT_EQ(counts(QStringLiteral("1100")), QStringLiteral("1//1"));
    // Two labourers belong to 2200, but 16250005 now has the sex 'X' and is left out of the total
    // as well.
    EXPECT_EQ(counts(QStringLiteral("2200")), QStringLiteral("1//1"));
    // One man of its own and the woman of 3310 make two. She is counted again in the row of 3310,
    // so the rows do not add up to the number of labourers.
    EXPECT_EQ(counts(QStringLiteral("3300")), QStringLiteral("1/1/2"));
    EXPECT_EQ(counts(QStringLiteral("3310")), QStringLiteral("/1/1"));
    // The department lists every labourer of its subtree.
    f()->cdsQG010MS->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("3300") });
    EXPECT_EQ(column(f()->cdsQG010DT, "LAB_K_NAME"), (QStringList { "강회차", "라계절" }));
    EXPECT_EQ(column(f()->cdsQG010DT, "LAB_SEX"), (QStringList { "남", "여" }));
    f()->cdsQG010MS->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("2200") });
    // The detail still lists 16250005, whom the counts leave out.
    EXPECT_EQ(column(f()->cdsQG010DT, "LAB_K_NAME"), (QStringList { "나일용", "마연수" }));

    // A department without labourers: empty counts; the name filter counts only the matches.
    f()->edt_S_Name->setText(QStringLiteral("라계절"));
    // F8 leads back to the conditions before F3 can search again; the name entered above survives
    // it.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(counts(QStringLiteral("1100")), QStringLiteral("//"));
    EXPECT_EQ(counts(QStringLiteral("3300")), QStringLiteral("/1/1"));
}

TEST_F(DeptHeadcountTest, TheLatestSchoolingIsShown)
{
    run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q028', '03', '고졸', '0')"));
    run(QStringLiteral("INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME) VALUES ('01', '11', '001', "
                       "'서울대학교')"));
    run(QStringLiteral("INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16250002', '201403', '05')"));
    run(QStringLiteral("UPDATE QG016DT SET SCHL_CLAS_CODE = '01', SCHL_AREA_CODE = '11', SCHL_EDUC_CODE = '001' "
                       "WHERE LAB_NO = '16250002'"));
    // The earlier schooling is inserted last, so the latest one has to be found by ENT_YM and not
    // by the order of the rows.
    run(QStringLiteral("INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16250002', '201003', '03')"));
    driver->press(Qt::Key_F3);
    f()->cdsQG010MS->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("2200") });
    data::DataSet *ds = f()->cdsQG010DT;
    ASSERT_TRUE(ds->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250002") }));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SCHL_NAME")).asString(), QStringLiteral("대졸"));
    // The school's name is reached through the three codes 01, 11 and 001 together.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SCHL_EDUC_NAME")).asString(), QStringLiteral("서울대학교"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("RESINO")).asString(), QStringLiteral("950505-1234567"));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DEPT_NAME")).asString(), QStringLiteral("객실팀"));
    // The second schooling row must not double the labourer: 2200 has two people and the list two
    // rows.
    EXPECT_EQ(ds->recordCount(), 2);
}

} // namespace
