/*
 * Drives the pass and birthday-coupon forms as a user would, by keys, field values and handler
 * calls, and checks the dialogs shown, the rows stored and the pages or report parameters
 * produced. Answers to dialogs are queued in the fixture's dialogs object before the action that
 * asks for them, and texts() gives back the messages shown. A test holds one form at a time in
 * m_form with its driver, so both are dropped before another form is opened. The pass print is
 * also laid out on its own from a small table, with no screen behind it.
 */
#include "facilities/tickets/QII080.h"
#include "facilities/tickets/QII160.h"
#include "facilities/tickets/QIP080.h"
#include "facilities/tickets/QIS090.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportViewer.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/MemGrid.h"
#include "tests/facilities/points/PointsFixture.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace insa;

namespace {

// The pass screens on the points fixture's staff, all in 1000 영업팀 by a confirmed order; the
// balances are those of the current pay month.
class PassScreenTest : public test::PointsFixture
{
protected:
    void SetUp() override
    {
        PointsFixture::SetUp();
        for (const char *emp : { "10000011", "10000012", "10000013", "10000014" })
            confirmedOrder({ emp, "1", "2015-03-02", "01", "1000", "1000", "15" });
        // The root is no department of employees.
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '0' WHERE DEPT_CODE = '0000'");
    }

    // Call this before rest(): it fills month from the form, and rest() writes its balance under
    // that month. The retirement is written after the form opens, so a search() has to follow
    // before the lists are checked.
    TfrmQII080 *openPasses()
    {
        auto *f = open<TfrmQII080>();
        month = f->WorkVar.CurMonth;
        // 10000014 leaves on the period's last day: listed, with a retirement date.
        exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '%1', EMP_STAY_CODE = '01' WHERE EMP_NO = '10000014'")
                 .arg(f->WorkVar.ToDate));
        return f;
    }

    // The old row is deleted first, so a second call for the same employee replaces the balance,
    // as when 10000011 goes from 0.0 back to 2.0 in the print test.
    void rest(const char *empNo, const char *days)
    {
        exec(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '%1' AND EMP_NO = '%2'")
                 .arg(month, QLatin1String(empNo)));
        balance(month.toLatin1().constData(), empNo, days);
    }

    // Moves the employee list's current row, which the issue button and its handler go by. A
    // failed ASSERT leaves only this helper: the test is marked failed but runs on with the old
    // row.
    void choose(TfrmQII080 *f, const char *empNo)
    {
        ASSERT_TRUE(f->cdsEmp->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(empNo) })) << empNo;
    }

    // Pages of a PDF file the print wrote.
    static int pdfPages(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        // The last class keeps the page tree out of the count: "/Type /Page" followed by a line
        // break matches, "/Type /Pages" does not. A file that cannot be opened counts as 0 pages.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    // Current pay month as the open form gives it, empty until openPasses() has run.
    QString month;
    QTemporaryDir tmp;
};

TEST_F(PassScreenTest, OtherUsersThanHrCannotOpenThePassScreens)
{
    SessionEmpNo = QStringLiteral("10000002");
    // A refused form may delete itself while events are processed, so it is held by a QPointer,
    // which then turns null. Gone, closing and hidden all count as refused, and deleting a null
    // pointer does nothing.
    QPointer<TfrmQII080> issue = forms::createForm<TfrmQII080>();
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_TRUE(issue.isNull() || issue->isClosing() || !issue->isVisible());
    delete issue.data();
    dialogs.clear();
    QPointer<TfrmQIS090> status = forms::createForm<TfrmQIS090>();
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_TRUE(status.isNull() || status->isClosing() || !status->isVisible());
    delete status.data();
}

TEST_F(PassScreenTest, NewIssueNeedsTwoDaysAPassAndNoRetirement)
{
    auto *f = openPasses();
    rest("10000011", "3.5");
    rest("10000012", "1.5");
    rest("10000014", "6.0");
    search();
    EXPECT_EQ(column(f->cdsDept, "DEPT_CODE").value(0), "1000");
    EXPECT_EQ(column(f->cdsDept, "EMP_CNT").value(0), "4");
    EXPECT_EQ(column(f->cdsEmp, "EMP_NO").size(), 4);
    // One pass needs 2 days: 3.5 is enough and 1.5 is not. 10000013 has no balance row, and
    // 10000014 has 6.0 days but a retirement date.
    const struct
    {
        const char *empNo;
        bool enabled;
    } states[] = { { "10000011", true }, { "10000012", false }, { "10000013", false }, { "10000014", false } };
    for (const auto &s : states) {
        choose(f, s.empNo);
        EXPECT_EQ(f->bbtNewPrint->isEnabled(), s.enabled) << s.empNo;
    }

    // Refusals, each changing nothing.
    choose(f, "10000011");
    f->speCopies->setValue(2);
    // The handler is called directly, so its own checks are tested even where the button is
    // disabled. Two copies need 4 days against 3.5.
    f->bbtNewPrintClick();
    // A spin box clamps values to its range, so the minimum has to drop before 0 can reach the
    // handler.
    f->speCopies->setMinimum(0);
    f->speCopies->setValue(0);
    f->bbtNewPrintClick();
    f->speCopies->setValue(1);
    choose(f, "10000013");
    f->bbtNewPrintClick();
    EXPECT_EQ(texts(),
        (QStringList { "잔여적치휴무(3.5)가 발급에 필요한 휴무(4) 보다 작습니다.",
            "발급부수를 1장 이상으로 입력하세요.",
            "휴무/휴가 자료가 존재하지 않습니다.\r(먼저 휴무/휴가 자료를 생성하세요)" }));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI100MS"), "0");

    // One pass of 3.5 days: the question, the issue and its print.
    dialogs.clear();
    choose(f, "10000011");
    f->speCopies->setValue(1);
    // The question and the printer dialog open inside the click, so both answers must be queued
    // beforehand.
    dialogs.answer(QMessageBox::Yes);
    dialogs.setDefaultPrinterFile(tmp.filePath("one.pdf"));
    dialogs.answerPrinter(true);
    f->bbtNewPrintClick();
    EXPECT_EQ(texts(), QStringList { "사원번호 : [10000011] 김과장\r발급부수 : 1 장\r\r발급 하시겠습니까?" });
    EXPECT_EQ(rows("SELECT ISSU_CNT FROM QI100MS"), QStringList { "1" });
    // 3.5 - 2 = 1.5 days, which no longer pays for a pass; the same employee stays current and the
    // button goes off.
    EXPECT_DOUBLE_EQ(restDays(month.toLatin1().constData(), "10000011").toDouble(), 1.5);
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_NO")).asString(), "10000011");
    EXPECT_FALSE(f->bbtNewPrint->isEnabled());
}

TEST_F(PassScreenTest, ThreePassesPrintOnTwoPagesAndCountOnlyCompletedPrints)
{
    auto *f = openPasses();
    rest("10000011", "6.0");
    search();
    choose(f, "10000011");
    f->speCopies->setValue(3);
    dialogs.answer(QMessageBox::Yes);
    const QString pdf = tmp.filePath("three.pdf");
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answerPrinter(true);
    f->bbtNewPrintClick();
    // Two passes share a page, so three need two pages.
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(rows("SELECT ISSU_CNT FROM QI100MS ORDER BY ISSU_NO"), (QStringList { "1", "1", "1" }));
    EXPECT_DOUBLE_EQ(restDays(month.toLatin1().constData(), "10000011").toDouble(), 0.0);

    // A cancelled print dialog prints and counts nothing.
    rest("10000011", "2.0");
    search();
    choose(f, "10000011");
    f->speCopies->setValue(1);
    dialogs.answer(QMessageBox::Yes);
    // The issue is confirmed but its print is cancelled: the pass is stored and its print count
    // stays 0, which makes it the one row the next query finds.
    dialogs.answerPrinter(false);
    f->bbtNewPrintClick();
    const QString unprinted = scalar("SELECT ISSU_NO FROM QI100MS WHERE ISSU_CNT = 0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI100MS WHERE ISSU_CNT = 0"), "1");

    // "재발급" of the first pass.
    const QString first = scalar("SELECT MIN(ISSU_NO) FROM QI100MS");
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("ISSU_NO"), { first }));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerPrinter(true);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(scalar("SELECT ISSU_CNT FROM QI100MS WHERE ISSU_NO = '" + first + "'"), "2");
    // Only the end of the question is compared. value(0) gives an empty string when no dialog came
    // up, so the check fails instead of reading past the list.
    EXPECT_TRUE(texts().value(0).endsWith("발급번호 : " + first + "\r\r재발급 하시겠습니까?"))
        << texts().value(0).toStdString();
    EXPECT_EQ(f->RememberIssuNo, first);

    // The status list: "재발급" finds the pass printed twice, "미재발급" the never printed one too.
    driver.reset();
    delete m_form.data();
    auto *s = open<TfrmQIS090>();
    s->rbtReissued->setChecked(true);
    search();
    EXPECT_EQ(column(s->cdsDef, "ISSU_NO"), QStringList { first });
    s->rbtNotReissued->setChecked(true);
    search();
    EXPECT_TRUE(column(s->cdsDef, "ISSU_NO").contains(unprinted));
    EXPECT_FALSE(column(s->cdsDef, "ISSU_NO").contains(first));
    EXPECT_EQ(column(s->cdsDef, "EMP_K_NAME").value(0), "김과장");
    EXPECT_TRUE(s->bbtExcel->isEnabled());

    // An impossible issue date stops the search.
    driver->press(Qt::Key_F8);
    dialogs.clear();
    s->medSearchISSU_DATE_From->setText(QStringLiteral("2024-13-01"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(texts(), QStringList { "발급일자(From)를 제대로 입력하세요." });
}

TEST(PassCountColour, EveryCountButOneIsHighlighted)
{
    for (const char *count : { "0", "1", "2" }) {
        widgets::CellStyle style;
        passCountCellStyle(QString::fromLatin1(count), style);
        // Comparing two booleans checks both directions: "0" and "2" must get the colour, and "1"
        // must not.
        EXPECT_EQ(style.background == QColor(200, 220, 255), QByteArray(count) != "1") << count;
    }
}

TEST_F(PassScreenTest, TheLowerHalfOfTheLastPageStaysEmptyAfterAnOddPass)
{
    TfrmQIP080 form;
    form.TeamName = QStringLiteral("영업팀");
    form.EmpName = QStringLiteral("김과장");
    // A throwaway table feeds the print just the numbers; the team and employee names are set on
    // the form by hand.
    exec("CREATE TABLE ZT_PASS (ISSU_NO VARCHAR(8))");
    exec("INSERT INTO ZT_PASS (ISSU_NO) VALUES ('20260001'), ('20260002'), ('20260003')");
    db::Query q(db(), QStringLiteral("SELECT ISSU_NO FROM ZT_PASS ORDER BY ISSU_NO"));
    q.exec();
    form.cdsDef = std::make_unique<data::DataSet>();
    form.cdsDef->open(q);
    // An ASSERT, because the checks below index the second page. Passes fill the upper half, then
    // the lower: 0001 and 0002 on the first page, 0003 alone on the second.
    ASSERT_EQ(form.qrpDef.prepare(), 2);
    const auto &pages = form.qrpDef.pages();
    EXPECT_EQ(pages[0].text("qrUdTitle"), "2026년 직원가족 시설 자유이용권");
    EXPECT_EQ(pages[0].text("qrLdIssuNo"), "20260002");
    EXPECT_EQ(pages[1].text("qrUdIssuNo"), "20260003");
    EXPECT_EQ(pages[1].text("qrLdIssuNo"), QString());
    EXPECT_EQ(pages[1].text("qrUdTeam"), "영업팀");
    // The pages for the visual check.
    const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR");
    // Files are written only when the variable names a directory; an ordinary run leaves none.
    if (!dir.isEmpty()) {
        form.qrpDef.exportPdf(QDir(dir).filePath("QIP080.pdf"));
        form.qrpDef.renderPage(0, 60).save(QDir(dir).filePath("QIP080_page1.png"));
    }
}

// Birthday-cake coupons.
class BirthdayTest : public test::PointsFixture
{
protected:
    void SetUp() override
    {
        PointsFixture::SetUp();
        // Type "2" is shown as 양력 and "1" as 음력. 10000011, 10000014 and 10000015 all have March
        // birthdays, so a March search shows whether the retired one and the one without a stay
        // code are left out.
        born("10000011", "8003151234567", "2", "1980-03-15");
        born("10000012", "7912251234567", "1", "1979-12-20");
        born("10000013", "8501052234567", "2", "1985-01-05");
        born("10000014", "8003201234567", "2", "1980-03-20"); // retired
        staff("10000015", "박대기", "30", "03", "01", "", 0);
        exec("UPDATE QA010MS SET EMP_STAY_CODE = NULL WHERE EMP_NO = '10000015'");
        born("10000015", "8003101234567", "2", "1980-03-10");
    }

    // An UPDATE, so the employee must exist already; for an unknown number it changes nothing and
    // reports nothing. The resident number is stored as FN_ZA010MS_03 returns it.
    void born(const char *empNo, const char *soc, const char *type, const char *date)
    {
        db::Query q(db(),
            QStringLiteral("UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03(:pSOC), EMP_BIRTH_TYPE = :pTYPE, "
                           "EMP_BIRTH_DATE = :pDATE WHERE EMP_NO = :pEMP_NO"));
        q.bindAll({ { "pSOC", soc }, { "pTYPE", type }, { "pDATE", date }, { "pEMP_NO", empNo } });
        q.exec();
    }

    // Both dates are set before F3 starts the search, so the returned form already shows its
    // result.
    TfrmQII160 *openCoupons(const char *from, const char *to)
    {
        auto *f = open<TfrmQII160>();
        f->medOptBgnDate->setText(QString::fromLatin1(from));
        f->medOptEndDate->setText(QString::fromLatin1(to));
        driver->press(Qt::Key_F3);
        return f;
    }

    static QStringList listed(TfrmQII160 *f, int column = TfrmQII160::EmpNo)
    {
        QStringList out;
        for (int r = 0; r < f->rgrGrid->rowCount(); ++r)
            out << f->rgrGrid->text(r, column);
        return out;
    }
};

TEST_F(BirthdayTest, TheResidentNumberBirthdaysOfThePeriodAreListed)
{
    auto *f = openCoupons("2024-03-01", "2024-03-31");
    ASSERT_EQ(listed(f), QStringList { "10000011" });
    EXPECT_EQ(f->rgrGrid->rowTexts(0).mid(4, 7),
        (QStringList { "김과장", "800315-1", "03월15일", "양력", "03월15일", "20240315", "N" }));

    // Over the year end: December of the first year, January of the second.
    driver.reset();
    delete m_form.data();
    // The period runs from 12-20 to 01-10, so month and day alone do not ascend. 10000012 falls on
    // the first day, which counts as inside.
    f = openCoupons("2024-12-20", "2025-01-10");
    EXPECT_EQ(listed(f), (QStringList { "10000012", "10000013" }));
    // A lunar December birthday is converted in the year before the server's.
    const QString prev = QString::number(QDate::fromString(db().serverDate(), QStringLiteral("yyyy-MM-dd")).year() - 1);
    EXPECT_EQ(f->rgrGrid->text(0, TfrmQII160::BirthType), "음력");
    // The expected date follows the server's year, so it is computed by the database. The check
    // after it rules out two empty texts passing as equal.
    EXPECT_EQ(f->rgrGrid->text(0, TfrmQII160::BirthDate),
        scalar(QStringLiteral("SELECT SF_LUNAR_TO_SOLAR('%1')").arg(prev + "1220")));
    EXPECT_FALSE(f->rgrGrid->text(0, TfrmQII160::BirthDate).isEmpty());
    EXPECT_EQ(f->rgrGrid->text(1, TfrmQII160::BirthDate), "20250105");
}

TEST_F(BirthdayTest, TheSaveStoresTheTickedRowsAndOpensTheCouponsAfterTheCommitOnly)
{
    auto *f = openCoupons("2024-03-01", "2024-03-31");
    ASSERT_EQ(listed(f), QStringList { "10000011" });
    f->toggleApply(0);
    {
        // A failing save opens nothing.
        db::ProcDef real = *db::ProcRegistry::instance().find(QStringLiteral("PR_QII160MS_01"));
        db::ProcDef failing = real;
        failing.body = [](db::ProcCall &) { db::DbError::raise(20999, QStringLiteral("실패")); };
        db::ProcRegistry::instance().add(failing);
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F2);
        db::ProcRegistry::instance().add(real);
    }
    EXPECT_TRUE(f->Rdviewer401->operations().isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI160MS"), "0");

    dialogs.answer(QMessageBox::Yes);
    // The row is still ticked from before the failed save, so it is not toggled again. Run number
    // 1 shows that the failure used up no number.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(
        rows("SELECT INSA_SEQ, EMP_NO, APPLY_YN, BIRTH_DATE FROM QI160MS"), QStringList { "1|10000011|Y|20240315" });
    EXPECT_EQ(f->Rdviewer401->parameters(), "/rp [20240301] [20240331] []");
    EXPECT_TRUE(f->Rdviewer401->address().endsWith("생일케익쿠폰.mrd") || f->Rdviewer401->address().isEmpty());

    // Lookup mode: no save, the issue list of the month.
    dialogs.clear();
    f->chkSearch->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand to switch the mode.
    f->chkSearchClick();
    EXPECT_EQ(f->medSearchWORK_MONT->text(), "202512");
    // Typing a month moves the period with it: 202403 gives 2024-03-31 as the end date.
    f->medSearchWORK_MONT->setText(QStringLiteral("202403"));
    EXPECT_EQ(f->medOptEndDate->text(), "2024-03-31");
    driver->press(Qt::Key_F3);
    f->toggleApply(0);
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "조회일때는 생일쿠폰 출력이 불가합니다." });
    // The one row is from the save above; the refused key press added none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI160MS"), "1");
    f->bbt_List_PrintClick();
    EXPECT_EQ(f->Rdviewer401->parameters(), "/rp [202403]");

    // Excel: the written file is opened when the user agrees.
    QTemporaryDir dir;
    const QString file = dir.filePath("QII160.xls");
    QStringList opened;
    // Replaces the opening of the file with a record of its path, so no program starts. The lambda
    // refers to a local list and must not be called after this test.
    f->OpenFile = [&](const QString &path) {
        opened << path;
        return true;
    };
    dialogs.clear();
    // The answers are queued in the order of the dialogs: first the file name, then the question
    // whether to open the file.
    dialogs.answerFile(file);
    dialogs.answer(QMessageBox::Yes);
    f->bbtExcelClick();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(texts().value(0), "저장한 파일(" + file + ")을 Excel로 불러올까요?");
    EXPECT_EQ(opened, QStringList { file });
}

} // namespace
