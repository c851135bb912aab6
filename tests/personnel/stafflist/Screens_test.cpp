/*
 * Drives the staff list and headcount screens through their own widgets and checks what the user
 * would see: enabled fields, loaded rows, messages, report viewers and exported photo files. A
 * fixture template stores three employees, signs one in and catches web addresses that would open
 * a browser; each test then opens the form it needs. The database, the global module pointer and
 * the signed-in number must be ready before a form is created. Forms may close and free
 * themselves, so they are watched through guarded pointers.
 */
#include "StaffFixture.h"

#include "UrlCatcher.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/Programs.h"
#include "personnel/lists/QAP130.h"
#include "personnel/lists/QAS130.h"
#include "personnel/lists/QAS140.h"
#include "platform/report/ReportViewer.h"
#include "platform/widgets/WindowPlacement.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// The staff list and headcount screens, signed in as an HR member (10009999), over two serving
// employees with photos and a retired one.
template <class Form> class ScreenTest : public test::StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        employee("10009999", "인사담당",
            { { "EMP_AFF_YN", "Y" }, { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "2000" },
                { "EMP_WORK_BGN_DATE", "2010-01-01" }, { "EMP_ENT_DATE", "2010-01-01" }, { "EMP_CLS_CODE", "21" },
                { "EMP_POS_CODE", "15" }, { "EMP_SEX_TYPE", "F" } });
        employee("10000001", "김영업",
            { { "EMP_STAY_CODE", "01" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2015-03-02" },
                { "EMP_ENT_DATE", "2015-03-02" }, { "EMP_CLS_CODE", "32" }, { "EMP_POS_CODE", "19" },
                { "EMP_SEX_TYPE", "M" } });
        // The stay code 02 marks this employee as retired. Searches for serving staff, the photo
        // export and the headcount all have to leave him out.
        employee("10000002", "최퇴직",
            { { "EMP_STAY_CODE", "02" }, { "EMP_AFF_DEPT_CODE", "1000" }, { "EMP_WORK_BGN_DATE", "2011-01-03" },
                { "EMP_RET_DATE", "2015-06-30" } });
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10009999");
        // Web addresses opened by the program go to the catcher, so no browser starts and a test
        // can check that none was asked for.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    }
    void TearDown() override
    {
        // The handler is a member of this fixture, so it must be unregistered before the fixture
        // is destroyed. After that the driver goes before its form, and the form before the
        // module.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        StaffFixture::TearDown();
    }
    // Creates the form on request instead of during set-up, which leaves a test room to change the
    // signed-in employee or the data first. It is meant to be called once per test: a second call
    // would lose track of the first form.
    Form *open()
    {
        f = forms::createForm<Form>();
        m_form = f;
        driver = std::make_unique<test::FormDriver>(f);
        return f;
    }

    test::ScriptedDialogs dialogs;
    UrlCatcher browser;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
    Form *f = nullptr;
    std::unique_ptr<test::FormDriver> driver;
};

using StaffListScreen = ScreenTest<TfrmQAS130>;
using HeadcountScreen = ScreenTest<TfrmQAS140>;

TEST_F(StaffListScreen, TheStayCodeOpensTheRetirementDatesOnlyForRetiredEmployees)
{
    open();
    EXPECT_EQ(f->edtSearchEMP_STAY_CODE->text(), "01");
    EXPECT_TRUE(f->medSearchEMP_RET_DATE_From->isReadOnly() || !f->medSearchEMP_RET_DATE_From->isEnabled());
    // Changing the stay code to 02 lets a retirement date be typed. The unfinished code 0 then has
    // to clear that date, so that it cannot linger as a hidden condition, and 02 opens the field
    // again.
    f->edtSearchEMP_STAY_CODE->setText(QStringLiteral("02"));
    f->medSearchEMP_RET_DATE_From->setText(QStringLiteral("2015-01-01"));
    f->edtSearchEMP_STAY_CODE->setText(QStringLiteral("0"));
    EXPECT_TRUE(f->medSearchEMP_RET_DATE_From->isBlank());
    f->edtSearchEMP_STAY_CODE->setText(QStringLiteral("02"));
    EXPECT_TRUE(f->medSearchEMP_RET_DATE_From->isEnabled() && !f->medSearchEMP_RET_DATE_From->isReadOnly());

    // Retired employees with empty retirement dates: all of them.
    f->bbtSearch->click();
    EXPECT_EQ(f->RecordCount, 1);
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_NO").asString(), "10000002");
    // The search conditions are locked while a result is shown; cancelling releases them.
    EXPECT_FALSE(f->panItem->isEnabled());
    f->bbtCancel->click();
    EXPECT_TRUE(f->panItem->isEnabled());
}

TEST_F(StaffListScreen, ABadResidentNumberIsRefusedAndTheCardNeverCarriesOne)
{
    open();
    // The check digit is wrong. The weighted sum of the first twelve digits is 18 + 6 + 5 + 7 + 16
    // = 52, the remainder by 11 is 8, and 11 - 8 = 3, but the number ends in 0.
    f->medSearchEMP_SOC_ID->setText(QStringLiteral("9201012000000"));
    f->bbtSearch->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "주민번호(외국인번호)를 제대로 입력하세요." });
    // The mode is unchanged, so the refused search did not begin.
    EXPECT_EQ(f->Mode, 0);

    // This number passes the check, so the viewer opens. It is then looked for in the address,
    // while the exact comparison of the parameters shows that its place there stays empty.
    f->medSearchEMP_SOC_ID->setText(test::residentNo("850314", '1'));
    f->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
    f->edtSearchEMP_KIND_CODE->setText(QStringLiteral("01"));
    // The department's chart path travels in the tooltip of the code field, and comes out as the
    // last report parameter.
    f->edtSearchEMP_AFF_DEPT_CODE->setToolTip(QStringLiteral("00001000"));
    QPointer<TfrmQAP130> card = f->OpenReportViewer(QStringLiteral("1"));
    EXPECT_EQ(card->Rdviewer401->parameters(), "/rp [10000001] [] [][01][][][][00001000]");
    EXPECT_TRUE(card->Rdviewer401->address().endsWith("/report/인사급여/emp_info_net_card_7.mrd"));
    EXPECT_FALSE(card->Rdviewer401->address().contains("850314"));
    // The viewer is prepared as on every report form before the report opens.
    EXPECT_EQ(card->Rdviewer401->operations().mid(0, 3), (QStringList { "93(0)", "AutoAdjust=0", "ZoomRatio=90" }));
    // value(3) gives empty text if fewer operations were recorded, so a short list fails the check
    // instead of ending the program.
    EXPECT_TRUE(card->Rdviewer401->operations().value(3).startsWith("14("));
    EXPECT_EQ(card->Rdviewer401->zoomRatio(), 90);
    QPointer<TfrmQAP130> list = f->OpenReportViewer(QStringLiteral("2"));
    EXPECT_TRUE(list->Rdviewer401->address().endsWith("emp_info_list.mrd"));
    // Both open centred at a readable size, like every viewer window.
    for (const TfrmQAP130 *viewer : { card.data(), list.data() })
        EXPECT_EQ(viewer->geometry(), insa::widgets::readableCentredGeometry(f->screen()->availableGeometry()));
    // No report server is set up beside the test program: the viewers show their address and
    // parameters but open nothing.
    EXPECT_TRUE(browser.urls.isEmpty());
    // The viewers live on their own and are freed when closed.
    delete m_form.data();
    EXPECT_FALSE(card.isNull());
    card->close();
    list->close();
    // No event loop runs in the test, so the deletions that closing put off have to be delivered
    // by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull() && list.isNull());
}

TEST_F(StaffListScreen, ADoubleClickHandsTheEmployeeToTheMaster)
{
    open();
    // The handed-over number is a global that outlives the test; it is cleared here and again at
    // the end so that no other test sees a leftover.
    HandOverParam1.clear();
    f->rgrDefDblClick(); // nothing loaded: nothing handed over
    EXPECT_EQ(HandOverParam1, "");
    f->bbtSearch->click();
    ASSERT_EQ(f->RecordCount, 2);
    // The double click hands over the current row, so the cursor is moved to a known employee
    // first.
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { QStringLiteral("10000001") }));
    f->rgrDefDblClick();
    EXPECT_EQ(HandOverParam1, "10000001");
    HandOverParam1.clear();
}

TEST_F(StaffListScreen, ThePhotoExportWritesEveryServingEmployeeAndCountsFailures)
{
    for (const char *emp : { "10009999", "10000001", "10000002" }) {
        db::Query q(db(), QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES (:pEMP_NO, :pPIC)"));
        // Each picture ends with its employee's number, so reading a file back shows that it holds
        // the right person's photo.
        q.bind(QStringLiteral("pEMP_NO"), QString::fromLatin1(emp))
            .bind(QStringLiteral("pPIC"), QByteArray(QByteArray("\xFF\xD8jpeg-") + emp));
        q.exec();
    }
    open();
    QTemporaryDir dir;
    f->PhotoFolder = dir.filePath(QStringLiteral("photos"));
    // 10009999's file cannot be written: a directory holds its name.
    ASSERT_TRUE(QDir().mkpath(f->PhotoFolder + QStringLiteral("/10009999.JPEG")));
    f->bbtSaveImg->click();
    QFile written(f->PhotoFolder + QStringLiteral("/10000001.JPEG"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\xFF\xD8jpeg-10000001"));
    EXPECT_FALSE(QFile::exists(f->PhotoFolder + QStringLiteral("/10000002.JPEG"))); // retired
    // The failure is counted and reported in one message after the run, and the other serving
    // employee's file was still written.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith("사진 1건을 저장하지 못했습니다."));
}

TEST_F(StaffListScreen, ClosesForUsersOutsideTheHrDepartment)
{
    // This employee's row has no EMP_AFF_YN, unlike that of 10009999. The form is created
    // directly, without a driver, because it may close itself at once.
    SessionEmpNo = QStringLiteral("10000001");
    QPointer<TfrmQAS130> form = forms::createForm<TfrmQAS130>();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    delete form.data();
}

TEST_F(HeadcountScreen, OtherGroupingsEndWithTheTotalRow)
{
    open();
    f->rdgSelectKind->button(1)->click(); // 성별
    EXPECT_EQ(f->rgrDef->column(0).title, "성별");
    f->bbtSearch->click();
    // One row for each sex and the total row.
    ASSERT_EQ(f->RecordCount, 3);
    f->cdsDef->last();
    EXPECT_EQ(f->cdsDef->fieldByName("SELECT_KIND_NAME").asString(), "합계");
    // The HR member has class 21 and the other serving employee class 32. Each falls in a column
    // of its own, and together they make the total of 2, without the retired employee.
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_CNT_02_1").asInteger(), 1);
    EXPECT_EQ(f->cdsDef->fieldByName("EMP_CNT_03_2").asInteger(), 1);
    EXPECT_EQ(f->cdsDef->fieldByName("CNT_TOT").asInteger(), 2);
    widgets::CellStyle total;
    // The draw handler writes into the style it is given, so the bold total can be checked without
    // painting anything.
    f->rgrDefDrawCell(2, 1, total);
    EXPECT_TRUE(total.bold);

    // Another grouping empties the list until the next search.
    f->rdgSelectKind->button(0)->setChecked(true);
    // Rows counted by sex must not stay under a heading for departments, so the list is closed as
    // soon as the grouping changes.
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_EQ(f->rgrDef->column(0).title, "부서");
}

} // namespace
