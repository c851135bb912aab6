/*
 * Checks the attendance status screen, from its day list through its three pages to the printed
 * reports. Each test starts with a form opened on the same few records; it searches a month, moves
 * to a day and reads the lists that follow that day. The chosen day, department and labourer are
 * state of the screen, so the order of the moves within a test matters. Printing is checked
 * through the PDF the screen produces and through print forms built on the rows it leaves in
 * cdsPrint.
 */
#include "attendance/status/QBP141.h"
#include "attendance/status/QBP142.h"
#include "attendance/status/QBP143.h"
#include "labour/attendance/QGS110.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/LabourScreenFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace insa;

namespace {

// 2025-09-10 (a Wednesday) of month 202509: on the books 16250001, 16250002 (both working in
// 3300 by their wage rows) and the woman 16250004 in 3300, and 16250005 in 2200 (no wage row: his
// work area); 16250003 has no start date. 16250001 works, 16250002 rests, and 16240001, whose
// contract ended in March, has a record of the day.
class QGS110Test : public test::LabourScreenFixture
{
protected:
    // The base class comes first, then the rows, and the form last, so that it opens on a complete
    // database.
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        run("UPDATE QG010MS SET LAB_SEX = 'F' WHERE LAB_NO = '16250004'");
        run("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240002', '김입력')");
        record("16250001", "0");
        record("16250002", "1");
        record("16240001", "0");
        f = open<TfrmQGS110>();
    }
    // Each record has 2 hours of overtime, the team approval and a refused personnel approval,
    // which the labourer list shows as "2|Ｏ|Ｘ". The input number is that of the employee added in
    // SetUp, where the name in the list comes from.
    void record(const char *lab, const char *kind, const char *date = "2025-09-10")
    {
        run(QStringLiteral(
                "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, OT_TIME, NI_TIME, TEAM_APPR_YN, AFF_APPR_YN, "
                "INPUT_EMP_NO) VALUES (:pNO, :pDAY, :pKIND, 2, NULL, 'Y', 'N', '10240002')"),
            { { "pNO", lab }, { "pDAY", date }, { "pKIND", kind } });
    }
    // A second search in the same test finds Mode other than 0; F8 is then pressed before the new
    // month is typed.
    void search(const QString &month)
    {
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
    }
    // Moving the cursor of cdsDate is how a test chooses a day; the totals, departments and
    // labourers follow it.
    void day(const char *date) { ASSERT_TRUE(f->cdsDate->locate("FDATE", { QString::fromLatin1(date) })); }
    // Rows are read by index instead of by stepping the cursor, since a move in cdsDate or cdsDept
    // changes the lists that depend on it. A closed data set gives an empty list.
    static QStringList listed(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cols;
            for (const QString &field : fields)
                cols << ds->textAt(r, ds->fieldByName(field).index());
            out << cols.join(u'|');
        }
        return out;
    }

    TfrmQGS110 *f = nullptr;
};

TEST_F(QGS110Test, UsersOutsideHrAreTurnedAway)
{
    setUser(false);
    dialogs.clear();
    // SetUp has already opened f with personnel rights, so the refusal is tried on a second form.
    // It may be gone after the events have run, hence the QPointer.
    QPointer<TfrmQGS110> g = forms::createForm<TfrmQGS110>();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_TRUE(g.isNull() || g->isClosing());
    delete g.data();
}

TEST_F(QGS110Test, TheDayListStopsAtTodayAndAFutureMonthShowsNothing)
{
    EXPECT_EQ(f->medSearchWORK_MONT->text(), f->WorkVar.CurMonth);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDate->isActive());
    // The search leaves the cursor on today, and today is also the last row: later days of the
    // month are not listed.
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), f->WorkVar.Today);
    f->cdsDate->last();
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), f->WorkVar.Today);
    EXPECT_TRUE(f->cdsSumWork->isActive());

    // Two months ahead the whole period lies after today. The data sets are then closed, not
    // merely empty.
    const QDate next = QDate::fromString(f->WorkVar.CurMonth + "01", "yyyyMMdd").addMonths(2);
    search(next.toString("yyyyMM"));
    EXPECT_FALSE(f->cdsDate->isActive());
    EXPECT_FALSE(f->cdsSumWork->isActive());

    search("202509");
    // The month runs from 2025-08-16 to 2025-09-15, which is 16 + 15 = 31 days.
    EXPECT_EQ(f->cdsDate->recordCount(), 31);
    day("2025-09-13");
    EXPECT_EQ(f->cdsDate->fieldByName("DAY_OF_WEEK").asString(), "토");
    const QAbstractItemModel *m = f->rgrDate->model();
    // recNo counts from 1 and the model from 0. 2025-09-13 is record 29 of the list and so model
    // row 28.
    EXPECT_EQ(m->data(m->index(f->cdsDate->recNo() - 1, 1), Qt::BackgroundRole).value<QColor>(), QColor(200, 220, 255));
}

// The kind rows count every record of the day; "총원" only the labourers on the books.
TEST_F(QGS110Test, TheTotalsAndTheDepartmentsOfTheDay)
{
    search("202509");
    day("2025-09-10");
    // Two men have kind 0, 16250001 and 16240001, and one has kind 1, which makes 3 records. The
    // headcount in the last row is 3 men and 1 woman: it leaves out 16240001, whose contract is
    // over, and takes in 16250004 and 16250005, who have no record.
    EXPECT_EQ(listed(f->cdsSumWork, { "WORK_NAME", "EMP_M_CNT", "EMP_F_CNT", "EMP_T_CNT" }),
        (QStringList { "근무|2|0|2", "휴무|1|0|1", "합계|3|0|3", "총원|3|1|4" }));
    const QAbstractItemModel *m = f->rgrSumWork->model();
    EXPECT_EQ(m->data(m->index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(210, 210, 210));
    EXPECT_NE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(210, 210, 210));

    f->pgcWork->setCurrentWidget(f->tshDeptWork);
    // The departments count only labourers on the books, so 3300 shows one man at work where the
    // totals page shows two. A department without labourers keeps its row, with zeros.
    EXPECT_EQ(listed(f->cdsDeptWork,
                  { "AFFR_NAME", "EMP_M_CNT", "EMP_F_CNT", "EMP_T_CNT", "WORK_KIND_0_M", "WORK_KIND_0", "WORK_KIND_1",
                      "WORK_KIND_2" }),
        (QStringList { "회사―인사팀|0|0|0|0|0|0|0", "회사―객실운영팀|1|0|1|0|0|0|0", "회사―리프트팀|2|1|3|1|1|1|0" }));
    // RecordCount follows the current page: three departments here, without a total row.
    EXPECT_EQ(f->RecordCount, 3);
    EXPECT_TRUE(f->bbtPrint->isEnabled());
}

TEST_F(QGS110Test, TheLabourersOfADepartmentWithTheDayKeptAcrossDays)
{
    // The only record of 2025-09-09, used further down to see what survives a change of day.
    record("16250004", "2", "2025-09-09");
    search("202509");
    day("2025-09-10");
    f->pgcWork->setCurrentWidget(f->tshEmpWork);
    EXPECT_TRUE(f->chkAllWork->isVisible());
    EXPECT_EQ(listed(f->cdsDept, { "AFF_CODE", "EMP_CNT" }), (QStringList { "2200|1", "3300|3" }));
    ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { "3300" }));
    EXPECT_EQ(f->EmpPageDept, "3300");
    // With the box unticked the list leaves out 16250001, who simply worked, and 16250004, who has
    // no record.
    EXPECT_EQ(
        listed(f->cdsEmpWork, { "LAB_NO", "WORK_NAME", "OT_TIME", "TEAM_APPR_OX", "AFF_APPR_OX", "INPUT_EMP_K_NAME" }),
        QStringList { "16250002|휴무|2|Ｏ|Ｘ|김입력" });
    // Ticking the box adds both; the labourer without a record appears with empty columns.
    f->chkAllWork->click();
    EXPECT_EQ(listed(f->cdsEmpWork, { "LAB_NO", "WORK_NAME", "TEAM_APPR_OX" }),
        (QStringList { "16250001|근무|Ｏ", "16250002|휴무|Ｏ", "16250004||" }));
    ASSERT_TRUE(f->cdsEmpWork->locate("LAB_NO", { "16250004" }));
    EXPECT_EQ(f->EmpPageEmp, "16250004");
    // The department and labourer chosen on the 10th are found again on the 9th, where 16250004
    // now has a record of kind 2.
    day("2025-09-09");
    EXPECT_EQ(f->cdsDept->fieldByName("AFF_CODE").asString(), "3300");
    EXPECT_EQ(f->cdsEmpWork->fieldByName("LAB_NO").asString(), "16250004");
    EXPECT_EQ(f->cdsEmpWork->fieldByName("WORK_NAME").asString(), "유급");
    // The others have no record on the 9th, so only 16250004 is left.
    f->chkAllWork->click();
    EXPECT_EQ(listed(f->cdsEmpWork, { "LAB_NO" }), QStringList { "16250004" });
    // Print and preview only with "전체" ticked.
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    f->chkExcelAllData->click();
    EXPECT_TRUE(f->bbtPrint->isEnabled());
}

// Each page prints its labourer rows through its print form, after the question.
TEST_F(QGS110Test, EachPagePrintsItsLabourerRows)
{
    QTemporaryDir dir;
    search("202509");
    day("2025-09-10");
    const struct
    {
        widgets::Panel *page;
        const char *name, *title, *shown;
    } cases[] = {
        { f->tshSumWork, "QBP141", "출근 보고서 (집계)", "총원" },
        { f->tshDeptWork, "QBP142", "출근 보고서 (부서)", "리프트팀" },
        { f->tshEmpWork, "QBP143", "출근 보고서 (사원)", "16250002" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        f->pgcWork->setCurrentWidget(c.page);
        // The labourer page needs a department, and its print button stays disabled until
        // chkExcelAllData is ticked.
        if (c.page == f->tshEmpWork) {
            ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { "3300" }));
            f->chkExcelAllData->click();
        }
        const QString pdf = QDir(dir.path()).filePath(QLatin1String(c.name) + QStringLiteral(".pdf"));
        dialogs.clear();
        dialogs.setDefaultPrinterFile(pdf);
        dialogs.answer(QMessageBox::Yes);
        f->bbtPrint->click();
        EXPECT_EQ(dialogs.texts(), QStringList { "출력 하시겠습니까?" });
        ASSERT_TRUE(QFile::exists(pdf));
        const QStringList pages = test::pdfPageTexts(pdf);
        // When no text can be read from the PDF these checks are skipped, and the existence of the
        // file is what remains tested.
        if (!pages.isEmpty()) {
            EXPECT_TRUE(pages.first().contains(QString::fromUtf8(c.title)));
            EXPECT_TRUE(pages.first().contains("일자 : 2025-09-10 (수)"));
            EXPECT_TRUE(pages.first().contains(QString::fromUtf8(c.shown)));
        }
        // The first page as a picture, from the rows the screen handed over.
        std::unique_ptr<TfrmZZP010> form;
        // cdsPrint is filled by the print click above, so the form for the picture can only be
        // built after it. The condition line is set by hand because this form does not come from
        // the screen.
        if (c.page == f->tshSumWork)
            form = std::make_unique<TfrmQBP141>(f->cdsPrint);
        else if (c.page == f->tshDeptWork)
            form = std::make_unique<TfrmQBP142>(f->cdsPrint);
        else
            form = std::make_unique<TfrmQBP143>(f->cdsPrint);
        form->qrlCondition->setText(QStringLiteral("일자 : 2025-09-10 (수)"));
        form->qrpReport.prepare();
        EXPECT_FALSE(
            test::writePagePng(form->qrpReport, 0, QStringLiteral("QGS110_%1_page1").arg(QLatin1String(c.name)))
                .isEmpty());
    }
    // The picture of the screen is saved only when the environment variable names a folder; no
    // check depends on it.
    if (const QString png = qEnvironmentVariable("INSA_FORM_PNG_DIR"); !png.isEmpty()) {
        f->resize(1024, 600);
        f->grab().save(png + QStringLiteral("/QGS110.png"));
    }
}

} // namespace
