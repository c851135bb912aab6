// The framework services as the labourer screens rely on them.
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/Programs.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/image/Jpeg.h"
#include "tests/support/LabourFixture.h"

#include <QImage>
#include <QLabel>

using namespace insa;

namespace {

class LabourServicesTest : public test::LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        // The services reach the database through the global frmZZD000, so a module on the
        // fixture's connection is put there for the length of a test.
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the global pointer is cleared before its module is destroyed,
        // and the module goes before the fixture whose connection it borrowed.
        frmZZD000 = nullptr;
        m_module.reset();
        LabourFixture::TearDown();
    }

private:
    std::unique_ptr<TfrmZZD000> m_module;
};

TEST_F(LabourServicesTest, LabourerPeriodsAndClosingFlags)
{
    run("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
    run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('01', '11:00:00')");
    run("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202506', '1', '0', NULL)");
    TQLabWorkVar var;
    ASSERT_TRUE(InitLabWorkVar(db(), var, QString(), nullptr));
    EXPECT_EQ(var.PayDay, "16");
    EXPECT_EQ(var.Today, db().serverDate());
    // The labourer record reads neither the close time nor the date switch.
    EXPECT_EQ(var.CloseTime, "");
    EXPECT_FALSE(var.DateRestrict);
    ASSERT_TRUE(InitLabWorkVar(db(), var, QStringLiteral("202506"), nullptr));
    // With pay day 16 a month runs from the 16th of the month before to the 15th, so 202506 covers
    // 2025-05-16 to 2025-06-15. Joined strings let one comparison cover two fields.
    EXPECT_EQ(var.FromDate + var.ToDate, "2025-05-162025-06-15");
    EXPECT_EQ(var.PrevMonth + var.NextMonth, "202505202507");
    // The stored flags '1', '0' and NULL become Y, N and N, so NULL counts as open.
    EXPECT_EQ(var.WorkClosYN + var.OtClosYN + var.PayClosYN, "YNN");
    EXPECT_TRUE(var.WorkClosed);
    EXPECT_FALSE(var.OtClosed);
    // The same record is filled again: for a month without a closing row the flags of June must be
    // emptied, not kept and not set to N.
    ASSERT_TRUE(InitLabWorkVar(db(), var, QStringLiteral("202507"), nullptr));
    EXPECT_EQ(var.WorkClosYN + var.OtClosYN + var.PayClosYN, "");
    // The last argument picks the flag: 0 reads the work closing, 1 the OT closing. A month
    // without a row counts as open.
    EXPECT_TRUE(IsLabWorkClosed(db(), QStringLiteral("202506"), 0));
    EXPECT_FALSE(IsLabWorkClosed(db(), QStringLiteral("202506"), 1));
    EXPECT_FALSE(IsLabWorkClosed(db(), QStringLiteral("202507"), 0));
}

TEST_F(LabourServicesTest, TheDatedTreeOfBothKinds)
{
    // The date picks the version of department 2200: 객실팀 in June 2024, 객실운영팀 in June 2025. Kind Y
    // names the code column DEPT_CODE, kind N names it AFF_CODE.
    db::Query y(db(),
        "SELECT DEPT_NAME, R_NAME, R_TEAM_CODE FROM (" + GetDeptTreeSql("2024-06-01", "Y")
            + ") T WHERE DEPT_CODE = '2200'");
    y.exec();
    ASSERT_TRUE(y.next());
    EXPECT_EQ(y.str(0) + y.str(1) + y.str(2), "객실팀회사―객실팀00002200");
    db::Query n(db(),
        "SELECT AFF_NAME, AFFR_NAME, R_SECT_CODE, R_TEAM_CODE, R_NAME2 FROM (" + GetDeptTreeSql("2025-06-01", "N")
            + ") T WHERE AFF_CODE = '2200'");
    n.exec();
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.str(0) + n.str(1), "객실운영팀회사―객실운영팀");
    EXPECT_EQ(n.str(2) + u'|' + n.str(3), "00002200|00002200");
    // Without a date every version with its period.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + GetDeptTreeSql({}, "N") + ") T WHERE AFF_CODE = '2200'"), "2");
}

TEST_F(LabourServicesTest, RightsThatAreAlwaysGiven)
{
    // With an empty list a true answer can come from the masks 0x10 and 0x20 alone; mask 2 finds
    // no entry and is refused.
    const QList<TQEmpInfo> none;
    EXPECT_TRUE(HasDeptRight(none, QStringLiteral("10000001"), 0x10, QStringLiteral("2200")));
    EXPECT_TRUE(HasDeptRight(none, QStringLiteral("10000001"), 0x20, QString()));
    EXPECT_FALSE(HasDeptRight(none, QStringLiteral("10000001"), 2, QString()));
}

TEST_F(LabourServicesTest, TheApplicantPhotoLoader)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray jpeg = image::encodeJpeg(image);
    // In a JFIF file the identifier follows two markers and a length, six bytes in all, so byte 6
    // is the J.
    ASSERT_EQ(jpeg.at(6), 'J');
    db::Query q(db(), "INSERT INTO QG911DT (LAB_NO, LAB_IMG) VALUES ('16250001', :pIMG)");
    q.bind(QStringLiteral("pIMG"), jpeg);
    q.exec();
    QLabel label;
    LoadLabPhoto(QStringLiteral("16250001"), &label);
    EXPECT_FALSE(label.pixmap().isNull());
    // No photo belongs to this shortened number, and the label must drop the picture of the
    // labourer shown before.
    LoadLabPhoto(QStringLiteral("1625000"), &label);
    EXPECT_TRUE(label.pixmap().isNull());
}

} // namespace
