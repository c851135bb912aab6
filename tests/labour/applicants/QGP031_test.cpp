#include "labour/applicants/ApplicantSql.h"
#include "labour/applicants/QGP031.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "tests/labour/applicants/ApplicantFixture.h"

#include <QDir>
#include <QImage>

using namespace insa;

namespace {

class SelfIntroductionTest : public test::ApplicantFixture
{
protected:
    // The print data set of the applications whose numbers begin with `prefix`.
    void load(data::DataSet &rows, const QString &prefix)
    {
        labour::ApplicationSqlOptions options;
        options.print = true;
        db::Query q(db(), labour::ApplicationSelectSql(options) + QStringLiteral(" WHERE A.LAB_NO LIKE :pNO ORDER BY A.LAB_NO"));
        q.bind(QStringLiteral("pNO"), prefix + QStringLiteral("%"));
        q.exec();
        rows.open(q);
    }
};

TEST_F(SelfIntroductionTest, APagePerApplicantAndAPageForNone)
{
    application(QStringLiteral("P0000001"),
        { { "LAB_K_NAME", "김하나" }, { "INTR_GRO_PRO", "평창에서 자랐습니다. 부모님과 함께 스키장 근처에서 겨울을 보냈습니다." },
            { "INTR_CHA_SAW", "꼼꼼합니다." }, { "INTR_LIFE_STYLE", "성실" }, { "INTR_SPEC_MEN", "스키 3급" },
            { "INTR_APL_CAU", "리프트 안내를 하고 싶습니다." } });
    application(QStringLiteral("P0000002"), { { "LAB_K_NAME", "이둘" }, { "WRI_DATE", "2025-11-30 08:00:00" } });
    data::DataSet rows;
    load(rows, QStringLiteral("P"));
    rows.setRecNo(2);
    TfrmQGP031 form(&rows);
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    EXPECT_EQ(rows.recNo(), 2); // the caller's cursor stays
    const auto &pages = form.qrpReport.pages();
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlPageTitle")), QStringLiteral("자 기 소 개 서"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrdName")), QStringLiteral("김하나"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrdINTR_LIFE_STYLE")), QStringLiteral("성실"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrdDate")), QStringLiteral("2025년 04월 02일"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlPageTitle")), QStringLiteral("자 기 소 개 서"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrdApplicant")), QStringLiteral("이둘"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrdDate")), QStringLiteral("2025년 11월 30일"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlCompanyLine")), QStringLiteral("(주)하린서하산리조트"));
    const QString dir = QDir::current().filePath(QStringLiteral("QGP031"));
    QDir().mkpath(dir);
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QGP031.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0).save(dir + QStringLiteral("/QGP031_page1.png")));

    data::DataSet none;
    load(none, QStringLiteral("Z"));
    TfrmQGP031 empty(&none);
    ASSERT_EQ(empty.qrpReport.prepare(), 1);
    EXPECT_EQ(empty.qrpReport.pages().at(0).text(QStringLiteral("qrlPageTitle")), QStringLiteral("자 기 소 개 서"));
}

} // namespace
