/*
 * Prints applications through the two report forms, TfrmQGP031 and TfrmQGP032, and checks the
 * prepared pages item by item. Each test inserts applications under its own number prefix, reads
 * them into a data set with load(), hands that set to a form and calls prepare(), which returns
 * the page count; only then are pages(), renderPage() and exportPdf() used. The data set is
 * declared before the form that holds its pointer, so it outlives it. PDF and PNG copies go to
 * folders under the working directory.
 */
#include "database/procs/labour/applicants/ApplicantSql.h"
#include "framework/lib/DataModule.h"
#include "labour/applicants/QGP031.h"
#include "labour/applicants/QGP032.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "tests/labour/applicants/ApplicantFixture.h"

#include <QDir>
#include <QImage>

using namespace insa;
using insa::print::Report;

namespace {

// Serves both reports, as both take the same print data set. The data module is set up on the
// fixture's database and published through the global frmZZD000.
class SelfIntroductionTest : public test::ApplicantFixture
{
protected:
    void SetUp() override
    {
        ApplicantFixture::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
    }
    void TearDown() override
    {
        // Cleared before the module is destroyed, so the global never points at a dead object.
        frmZZD000 = nullptr;
        m_module.reset();
        ApplicantFixture::TearDown();
    }
    std::unique_ptr<TfrmZZD000> m_module;

    // The print data set of the applications whose numbers begin with `prefix`.
    void load(data::DataSet &rows, const QString &prefix)
    {
        labour::ApplicationSqlOptions options;
        options.print = true;
        // The WHERE is appended as text, so the generated SELECT has to end where one can follow
        // and must call the application table A. Sorting by number fixes the page order: page 0 is
        // the lowest number.
        db::Query q(db(),
            labour::ApplicationSelectSql(options) + QStringLiteral(" WHERE A.LAB_NO LIKE :pNO ORDER BY A.LAB_NO"));
        // The prefix is part of a LIKE pattern, so a '%' or '_' in it would act as a wildcard.
        q.bind(QStringLiteral("pNO"), prefix + QStringLiteral("%"));
        q.exec();
        rows.open(q);
    }
};

TEST_F(SelfIntroductionTest, APagePerApplicantAndAPageForNone)
{
    application(QStringLiteral("P0000001"),
        { { "LAB_K_NAME", "김하나" },
            { "INTR_GRO_PRO", "평창에서 자랐습니다. 부모님과 함께 스키장 근처에서 겨울을 보냈습니다." },
            { "INTR_CHA_SAW", "꼼꼼합니다." }, { "INTR_LIFE_STYLE", "성실" }, { "INTR_SPEC_MEN", "스키 3급" },
            { "INTR_APL_CAU", "리프트 안내를 하고 싶습니다." } });
    application(QStringLiteral("P0000002"), { { "LAB_K_NAME", "이둘" }, { "WRI_DATE", "2025-11-30 08:00:00" } });
    data::DataSet rows;
    load(rows, QStringLiteral("P"));
    // The cursor is put on the second record on purpose: page 0 must still show the first
    // applicant, and the cursor must be back on 2 after prepare().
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
    // Only the day of WRI_DATE is printed; the 08:00:00 is dropped.
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrdDate")), QStringLiteral("2025년 11월 30일"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlCompanyLine")), QStringLiteral("(주)하린서하산리조트"));
    const QString dir = QDir::current().filePath(QStringLiteral("QGP031"));
    QDir().mkpath(dir);
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QGP031.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0).save(dir + QStringLiteral("/QGP031_page1.png")));

    // No number begins with Z, so the set is open but empty. The report still gives one page with
    // its title, a blank form.
    data::DataSet none;
    load(none, QStringLiteral("Z"));
    TfrmQGP031 empty(&none);
    ASSERT_EQ(empty.qrpReport.prepare(), 1);
    EXPECT_EQ(empty.qrpReport.pages().at(0).text(QStringLiteral("qrlPageTitle")), QStringLiteral("자 기 소 개 서"));
}

} // namespace

namespace {

TEST_F(SelfIntroductionTest, ApplicationFormMarksLabelsAndPhotograph)
{
    // The phone numbers have ten digits here, to be split 3-3-4, while the next applicant's mobile
    // has eleven. The three applicants also have different forms, one for each outcome of the two
    // marks.
    application(QStringLiteral("F0000001"),
        { { "WORK_FORM", "사원" }, { "LAB_K_NAME", "김사원" }, { "RESI_NO", "9501021234567" },
            { "LAB_MOBI", "0101234567" }, { "LAB_TEL", "0331234567" }, { "LAB_ZIP", "232950" },
            { "LAB_DOM_ZIP", "100200" }, { "LAB_DOM_ADDR1", "서울시 종로구" }, { "LAB_ADDR1", "강원도 평창군" },
            { "LAB_ADDR2", "대관령면 1" }, { "HGH_SCHL_NAME", "평창고" }, { "HGH_SCHL_TRM_FROM", "2010-03-02" },
            { "HGH_SCHL_TRM_TO", "2013-02-10" }, { "CAR_DEPT1", "하린리조트" }, { "FAM_NAME1", "김부" },
            { "FAM_JOB_PLA1", "농협" }, { "FAM_JOB_CLS1", "과장" }, { "WORK_AREA3", "객실" } });
    application(QStringLiteral("F0000002"),
        { { "WORK_FORM", "주말근무" }, { "LAB_K_NAME", "이주말" }, { "LAB_MOBI", "01098765432" } });
    application(QStringLiteral("F0000003"), { { "WORK_FORM", "P/T" }, { "LAB_K_NAME", "박피티" } });
    // Only this applicant gets a photograph, which leaves the third page as the comparison for an
    // empty box.
    photo(QStringLiteral("F0000001"), jpeg(Qt::darkBlue));
    data::DataSet rows;
    load(rows, QStringLiteral("F"));
    TfrmQGP032 form(&rows);
    ASSERT_EQ(form.qrpReport.prepare(), 3);
    const auto &pages = form.qrpReport.pages();
    const auto text = [&](int page, const char *item) { return pages.at(page).text(QLatin1String(item)); };
    // "사원": the first mark, its label, "정규직" for the third choice, blanked labels.
    EXPECT_EQ(text(0, "qrdMark1") + text(0, "qrdMark2"), QStringLiteral("■□"));
    EXPECT_EQ(text(0, "qrdForm1"), QStringLiteral("사원"));
    EXPECT_EQ(text(0, "qrdWish3Label"), QStringLiteral("정규직"));
    EXPECT_EQ(text(0, "qrdGradeLabel") + text(0, "qrdAddrLabel"), QString());
    // The rule between the address label and the address is hidden with the label.
    const auto placed = [&](int page, const char *item) {
        // A hidden item is expected to be absent from the page's items, not present with empty
        // text, so finding the name is enough.
        for (const auto &p : pages.at(page).items)
            if (p.item->name() == QLatin1String(item))
                return true;
        return false;
    };
    EXPECT_FALSE(placed(0, "qrsAddrRule"));
    EXPECT_TRUE(placed(1, "qrsAddrRule"));
    // Only the rule goes with the label; the frame around the address stays on the page.
    EXPECT_TRUE(placed(0, "qrsAddrFrame"));
    // The first six digits of RESI_NO, 950102, are printed as year, month and day.
    EXPECT_EQ(text(0, "qrdBirth"), QStringLiteral("95-01-02"));
    EXPECT_EQ(text(0, "qrdHome"), QStringLiteral("033-123-4567"));
    EXPECT_EQ(text(0, "qrdMobile"), QStringLiteral("010-123-4567"));
    // "주말근무": the second mark; an 11-character mobile as 3-4-4.
    EXPECT_EQ(text(1, "qrdMark1") + text(1, "qrdMark2"), QStringLiteral("□■"));
    EXPECT_EQ(text(1, "qrdForm1"), QStringLiteral("아르바이트(계속근무)"));
    EXPECT_EQ(text(1, "qrdAddrLabel"), QStringLiteral("현주소"));
    EXPECT_EQ(text(1, "qrdMobile"), QStringLiteral("010-9876-5432"));
    // "P/T": no mark.
    EXPECT_EQ(text(2, "qrdMark1") + text(2, "qrdMark2"), QStringLiteral("□□"));
    EXPECT_EQ(text(2, "qrdName"), QStringLiteral("박피티"));
    // The photograph of the first applicant only: its box is dark blue, the third one's white.
    const QImage first = form.qrpReport.renderPage(0);
    const QImage third = form.qrpReport.renderPage(2);
    const Report::PlacedItem *photoItem = nullptr;
    for (const auto &placed : pages.at(0).items)
        if (placed.item->name() == QLatin1String("qriPhoto"))
            photoItem = &placed;
    // Stops the test here if the box was not placed, since the pointer is used on the next line.
    ASSERT_NE(photoItem, nullptr);
    const QPointF centre = photoItem->rect.center();
    // Item positions are in millimetres from the margins, while the image is sampled in pixels at
    // 96 per inch. A centre at 45.8 with a margin of 5 gives 50.8 mm, which is pixel 192.
    const QPoint at(int((centre.x() + form.qrpReport.margins().left()) * 96 / 25.4),
        int((centre.y() + form.qrpReport.margins().top()) * 96 / 25.4));
    // Together the two checks want blue above red by 41 to 254. Qt::darkBlue has blue 128 and red
    // 0, a difference of 128 with room for JPEG loss; white gives 0 and pure blue 255, and both
    // fail.
    EXPECT_LT(qBlue(first.pixel(at)) - qRed(first.pixel(at)), 255);
    EXPECT_GT(qBlue(first.pixel(at)), qRed(first.pixel(at)) + 40);
    // The same point serves for this page because the photograph box has a fixed place in the
    // layout.
    EXPECT_EQ(third.pixelColor(at), QColor(Qt::white));
    const QString dir = QDir::current().filePath(QStringLiteral("QGP032"));
    QDir().mkpath(dir);
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QGP032.pdf")));
    EXPECT_TRUE(first.save(dir + QStringLiteral("/QGP032_page1.png")));
}

} // namespace
