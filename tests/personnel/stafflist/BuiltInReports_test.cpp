/*
 * Runs the personnel card and staff list reports against seeded employees and checks their rows,
 * pages, pictures and refusals. The fixture writes the rows, signs an HR member in and lends its
 * connection to the data module; make() then finds a report by its definition's file name and runs
 * it with a parameter string, giving either a report with its data source or a refusal text. Page
 * texts can be read after prepare(). The tests also drive the staff list screen and the viewer
 * windows. The session, the data module pointer and the program's report registry are globals, so
 * whatever changes them puts them back.
 */
#include "StaffFixture.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "personnel/lists/QAP130.h"
#include "personnel/lists/QAS130.h"
#include "personnel/master/QAP010.h"
#include "personnel/reports/PersonnelReports.h"
#include "platform/data/DataSet.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Dialogs.h"
#include "tests/support/BuiltInReports.h"
#include "tests/support/ScriptedDialogs.h"

#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// The personnel card and the staff list's reports, signed in as an HR member (10009999): 김영업
// (10000001, with a photo, family, an award, a training course and an order) and a retired
// employee.
class PersonnelReportsTest : public test::StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        employee("10009999", "인사담당",
            { { "EMP_AFF_YN", "Y" }, { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "2000" },
                { "EMP_WORK_BGN_DATE", "2010-01-01" }, { "EMP_ENT_DATE", "2010-01-01" } });
        employee("10000001", "김영업",
            { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2015-03-02" },
                { "EMP_ENT_DATE", "2015-03-02" }, { "EMP_CLS_CODE", "32" }, { "EMP_POS_CODE", "19" },
                { "EMP_SOC_ID", test::residentNo(QStringLiteral("850314"), '1') },
                { "EMP_ADDR1", QStringLiteral("강원도 평창군") } });
        employee("10000002", "최퇴직",
            { { "EMP_STAY_CODE", "02" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2011-01-03" },
                { "EMP_RET_DATE", "2015-06-30" } });
        // Names for the codes used in the rows here: position 19 prints as 대리, family relation 03
        // as 처, award 01 as 표창 and order 01 as 입사.
        code(QStringLiteral("Q005"), QStringLiteral("19"), QStringLiteral("대리"));
        code(QStringLiteral("Q018"), QStringLiteral("03"), QStringLiteral("처"));
        code(QStringLiteral("Q035"), QStringLiteral("01"), QStringLiteral("표창"));
        code(QStringLiteral("Q041"), QStringLiteral("01"), QStringLiteral("입사"));
        exec("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('10000001', 1, '03', '이배우')");
        exec("INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE, AWRD_REAS) VALUES"
             " ('10000001', '1', '2020-05-01', '01', '우수사원')");
        exec("INSERT INTO QA090MS (EMP_NO, EDUC_BGN_DATE, EDUC_END_DATE, EDUC_ORGN_NAME, EDUC_FINI_YN) VALUES"
             " ('10000001', '2019-02-01', '2019-02-03', '연수원', 'Y')");
        // The same order goes into both tables, yet the card is expected to print it once.
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES"
                                " ('10000001', '1', '2015-03-02', '01', '1000')")
                     .arg(QLatin1String(table)));
        // A plain coloured picture is enough: the tests ask whether a photo is there, not what it
        // shows.
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        db::Query q(db(), QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', :pPIC)"));
        q.bind(QStringLiteral("pPIC"), image::encodeJpeg(photo)).exec();

        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        // The old session is kept before it is overwritten, because TearDown has to give it back.
        // LoadEmpInfo comes after the new number is set, since it loads the posts of the employee
        // signed in.
        m_session = SessionEmpNo;
        m_posts = SessionEmpInfo;
        SessionEmpNo = QStringLiteral("10009999");
        LoadEmpInfo(QString());
    }
    void TearDown() override
    {
        SessionEmpNo = m_session;
        SessionEmpInfo = m_posts;
        // The global pointer is cleared before the module it points to is destroyed, and the base
        // class is torn down last because the module works on a connection it only borrowed.
        frmZZD000 = nullptr;
        m_module.reset();
        StaffFixture::TearDown();
    }

    static report::BuiltInResult make(db::Connection &c, const char *definition, const QString &params)
    {
        const report::BuiltInReport *r = personnel::personnelReports().find(QLatin1String(definition));
        // EXPECT_NE notes an unknown definition but does not stop, so the next line must not
        // follow the null pointer. The empty result it returns then fails the caller's check of
        // the report.
        EXPECT_NE(r, nullptr) << definition;
        return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
    }

    // Gives one string per row with the fields joined by "|", so a test can compare whole rows as
    // a list.
    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        return test::reportRows(made, fields, false);
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QString m_session;
    QList<TQEmpInfo> m_posts;
};

// Each page of the master prints the particulars and its own sections; the whole card all of them.
TEST_F(PersonnelReportsTest, EachCardPrintsItsSections)
{
    // ROW_KIND is H on a section's heading row, where C1 to C3 hold column titles, and empty on a
    // data row. A section without data still prints its heading: 학력 gives one H row and nothing
    // below it.
    const QStringList fields { "EMP_NO", "ROW_KIND", "SECTION", "C1", "C2", "C3" };
    const struct
    {
        const char *definition;
        QStringList rows;
    } cases[] = {
        { "emp_info_net_card(2010)_1.mrd",
            { "10000001|H|가족|관계|성명|학력", "10000001||가족|처|이배우|", "10000001|H|학력|입학년월|졸업년월|학력",
                "10000001|H|경력|입사일자|퇴사일자|회사", "10000001|H|자격/면허|취득일자|구분|자격/면허" } },
        { "emp_info_net_card(2009)_2.mrd", { "10000001|H|상벌|일자|구분|상벌", "10000001||상벌|2020-05-01|상|표창" } },
        { "emp_info_net_card(2009)_3.mrd",
            { "10000001|H|교육/훈련|시작일자|종료일자|교육과정", "10000001||교육/훈련|2019-02-01|2019-02-03|" } },
        { "emp_info_net_card(2009)_4.mrd", { "10000001|H|건강검진|1차검진일자|2차검진일자|의료기관" } },
        { "emp_info_net_card(2009)_5.mrd", { "10000001|H|노조이력|시작일자|종료일자|노조직책" } },
        { "emp_info_net_card(2009)_6.mrd",
            { "10000001|H|발령|발령일자|발령구분|발령사유", "10000001||발령|2015-03-02|입사|" } },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), c.definition, QStringLiteral("/rp [10000001]"));
        ASSERT_TRUE(made.report) << c.definition << made.refusal.toStdString();
        EXPECT_EQ(rowsOf(made, fields), c.rows) << c.definition;
        // The particulars ride on every row; the resident number only masked.
        made.source->first();
        EXPECT_EQ(made.source->fieldText(QStringLiteral("EMP_POS_NAME")), "대리");
        // The mask keeps the birth date and three digits after the dash and stars the last four.
        EXPECT_EQ(made.source->fieldText(QStringLiteral("EMP_SOCID")), "850314-123****");
        EXPECT_EQ(made.source->fieldText(QStringLiteral("EMP_ADDRESS")), "강원도 평창군");
    }
    report::BuiltInResult all = make(db(), "emp_info_net_card(2010)_edit.mrd", QStringLiteral("/rp [10000001]"));
    ASSERT_TRUE(all.report);
    QStringList sections;
    // Keeps the heading rows and cuts the leading "H|", which leaves the section's name.
    for (const QString &row : rowsOf(all, { "ROW_KIND", "SECTION" }))
        if (row.startsWith(u'H'))
            sections << row.mid(2);
    // The four sections of the first page and the one of each of the other five, in page order:
    // nine in all.
    EXPECT_EQ(sections,
        (QStringList { "가족", "학력", "경력", "자격/면허", "상벌", "교육/훈련", "건강검진", "노조이력", "발령" }));
    // The photo comes with the card; an employee without one gets an empty box.
    EXPECT_FALSE(all.report->pictureOf(QStringLiteral("10000001")).isNull());
    EXPECT_TRUE(all.report->pictureOf(QStringLiteral("10000002")).isNull());

    // A number without a master row.
    EXPECT_EQ(make(db(), "emp_info_net_card(2010)_1.mrd", QStringLiteral("/rp [19999999]")).refusal,
        "사원번호 19999999의 인사자료가 없습니다.");
}

// The orders section names each order's department so that it fits its cell, on every card that
// prints it, however long the department's path.
TEST_F(PersonnelReportsTest, TheOrdersFitTheirCells)
{
    // Lengthens the path of 1100. The order must then show just its last part, 영업1파트, which is
    // short enough for the cell.
    exec("UPDATE QA160MS_DATE SET R_NAME = '하린리조트－경영지원본부－영업1파트' WHERE DEPT_CODE = '1100'");
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES"
                            " ('10000001', '2', '2021-04-01', '01', '1100')")
                 .arg(QLatin1String(table)));
    const struct
    {
        const char *definition, *params;
    } cases[] = { { "emp_info_net_card(2009)_6.mrd", "/rp [10000001]" },
        { "emp_info_net_card(2010)_edit.mrd", "/rp [10000001]" },
        { "emp_info_net_card_7.mrd", "/rp [10000001] [] [][][][][][]" } };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), c.definition, QString::fromLatin1(c.params));
        ASSERT_TRUE(made.report) << c.definition << made.refusal.toStdString();
        QStringList orders;
        // A data row has an empty kind, so it starts with "발령||", while the heading row has an H
        // between the bars. Cutting the first two fields leaves the date and the department.
        for (const QString &row : rowsOf(made, { "SECTION", "ROW_KIND", "C1", "C4" }))
            if (row.startsWith(QStringLiteral("발령||")))
                orders << row.section(u'|', 2);
        // The orders print newest first, although the 2015 one was inserted before the 2021 one.
        EXPECT_EQ(orders, (QStringList { "2021-04-01|영업1파트", "2015-03-02|구영업팀" })) << c.definition;
        // The texts are laid out by prepare(), which returns the number of pages; each page is
        // then searched for fields whose names begin with qrdC and whose text does not fit.
        const int pages = made.report->prepare();
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(test::overflowingTexts(*made.report, p, QStringLiteral("qrdC")), QStringList())
                << c.definition << " page " << p;
    }
}

// The staff list's card and photo list hold the employees its search lists, in its order, from
// the parameter string the screen writes.
TEST_F(PersonnelReportsTest, TheStaffReportsListTheScreensEmployees)
{
    QPointer<TfrmQAS130> screen = forms::createForm<TfrmQAS130>();
    // With the stay code cleared the search also lists the retired employee, so the screen finds
    // two while the reports below hold one.
    screen->edtSearchEMP_STAY_CODE->clear();
    screen->edtSearchEMP_AFF_DEPT_CODE->setText(QStringLiteral("1000"));
    // The tooltip carries the department's path from the root, and it is this path, not the code
    // in the field, that ReportParams writes into the last bracket.
    screen->edtSearchEMP_AFF_DEPT_CODE->setToolTip(QStringLiteral("00001000"));
    screen->bbtSearch->click();
    QStringList listed;
    for (screen->cdsDef->first(); !screen->cdsDef->eof(); screen->cdsDef->next())
        listed << screen->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    EXPECT_EQ(listed, (QStringList { "10000001", "10000002" }));
    const QString params = screen->ReportParams();
    EXPECT_EQ(params, "/rp [] [] [][][][][][00001000]");
    // The string holds no stay code: the prints hold the serving staff (the screen's default search).
    listed.removeAll(QStringLiteral("10000002"));

    report::BuiltInResult photos = make(db(), "emp_info_list.mrd", params);
    ASSERT_TRUE(photos.report) << photos.refusal.toStdString();
    EXPECT_EQ(rowsOf(photos, { "EMP_NO" }), listed);
    photos.report->prepare();
    EXPECT_EQ(photos.report->pages().first().text(QStringLiteral("qrlCount")), "총 1명");
    EXPECT_FALSE(photos.report->pictureOf(QStringLiteral("10000001")).isNull());

    report::BuiltInResult cards = make(db(), "emp_info_net_card_7.mrd", params);
    ASSERT_TRUE(cards.report);
    QStringList carded;
    // The card has many rows for one employee, so each number is taken at its first appearance,
    // which keeps the order of the report.
    for (const QString &e : rowsOf(cards, { "EMP_NO" }))
        if (!carded.contains(e))
            carded << e;
    EXPECT_EQ(carded, listed);
    EXPECT_EQ(cards.report->prepare(), 1);

    // The name narrows both to 김영업.
    screen->edtSearchEMP_K_NAME->setText(QStringLiteral("김영업"));
    // The parameters are asked for again, since the string made earlier does not know the name
    // typed since.
    report::BuiltInResult named = make(db(), "emp_info_list.mrd", screen->ReportParams());
    EXPECT_EQ(rowsOf(named, { "EMP_NO" }), QStringList { "10000001" });
    delete screen.data();
}

// Only the HR department sees the reports; a refused report reads nothing.
TEST_F(PersonnelReportsTest, OnlyTheHrDepartmentSeesThem)
{
    // Signs in 김영업, who belongs to department 1000. The posts have to be loaded again, or the
    // rights of the HR member would still count; TearDown restores both.
    SessionEmpNo = QStringLiteral("10000001");
    LoadEmpInfo(QString());
    // With the family table out of reach, a report that read it before checking the user would
    // fail instead of giving the refusal text.
    exec("ALTER TABLE QA020MS RENAME TO QA020MS_AWAY");
    // Goes through the registry's own list of names, so a report added later is checked too.
    for (const QString &definition : personnel::personnelReports().fileNames()) {
        report::BuiltInResult made = make(db(), definition.toUtf8().constData(), QStringLiteral("/rp [10000001]"));
        EXPECT_EQ(made.refusal, "인사부서에서만 볼 수 있는 보고서입니다.") << definition.toStdString();
        EXPECT_FALSE(made.report);
    }
    exec("ALTER TABLE QA020MS_AWAY RENAME TO QA020MS");
}

// The viewer windows show the reports built in, with the calls of the report form kept.
TEST_F(PersonnelReportsTest, TheViewersShowTheReportsBuiltIn)
{
    // The program registers personnel's reports with its screens; the other tests of this program
    // find the registry as it was.
    const report::BuiltInRegistry before = report::programReports();
    // The guard restores the registry when the test returns, also when an ASSERT ends it early.
    auto restore = qScopeGuard([&] { report::programReports() = before; });
    report::programReports().add(personnel::personnelReports());
    // The fields are set before FormShow, which picks the report and its parameters from them:
    // EmpNo goes into the parameter string and TabName chooses the page of the card.
    TfrmQAP010 card;
    card.EmpNo = QStringLiteral("10000001");
    card.TabName = QStringLiteral("Ann");
    card.FormShow();
    ASSERT_NE(card.Rdviewer401->builtInReport(), nullptr) << card.Rdviewer401->refusal().toStdString();
    EXPECT_EQ(card.Rdviewer401->builtInReport()->title(), "인사카드");
    TfrmQAP130 list;
    list.ParamString = QStringLiteral("/rp [10000001] [] [][][][][][]");
    list.Mode = QStringLiteral("2");
    list.FormShow();
    ASSERT_NE(list.Rdviewer401->builtInReport(), nullptr);
    // With the report server chosen for every report, the address alone.
    TfrmQAP010 served;
    // Turns the built-in reports off for this window before it is shown. No report object is made
    // then, and the viewer's last recorded call carries the definition's file name for tab Emp and
    // the employee number in brackets.
    served.Server.builtIn = false;
    served.EmpNo = QStringLiteral("10000001");
    served.TabName = QStringLiteral("Emp");
    served.FormShow();
    EXPECT_EQ(served.Rdviewer401->builtInReport(), nullptr);
    EXPECT_EQ(served.Rdviewer401->operations().last(),
        "14(http://:8080/report/인사급여/emp_info_net_card(2010)_1.mrd, /rp [10000001])");
}

// The first page of each report, as a PDF's text and a picture.
TEST_F(PersonnelReportsTest, TheFirstPagesRender)
{
    // Each text comes from the seeded rows: the reason of the award on the whole card, the family
    // member on the first page, the employee found by department path. The list counts one, since
    // the retired employee of the same department is left out.
    const struct
    {
        const char *definition;
        const char *params;
        const char *title;
        const char *text;
    } cases[] = {
        { "emp_info_net_card(2010)_edit.mrd", "/rp [10000001]", "인사카드", "우수사원" },
        { "emp_info_net_card(2010)_1.mrd", "/rp [10000001]", "인사카드", "이배우" },
        { "emp_info_net_card_7.mrd", "/rp [] [] [][][][][][00001000]", "인사카드", "김영업" },
        { "emp_info_list.mrd", "/rp [] [] [][][][][][00001000]", "직원현황", "총 1명" },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), c.definition, QString::fromUtf8(c.params));
        ASSERT_TRUE(made.report) << c.definition;
        const QString page = test::firstPageText(made, QString::fromUtf8(c.definition));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << c.definition << '\n' << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.text))) << c.definition << '\n' << page.toStdString();
    }
}

} // namespace
