/*
 * Drives the archive screen TfrmQGI035 with simulated keys and checks what it lists, stores and
 * prints. SetUp fills the archive tables and puts a data module on the test database into the
 * global frmZZD000, but builds no form: a test calls open() before it uses f(), driver or
 * search(). search() sets the filters, presses F3 and returns the application numbers found; the
 * tests then act on that result and read the tables back. Answers to questions are queued in
 * dialogs before the key that raises them.
 */
#include "framework/lib/DataModule.h"
#include "labour/applicants/ApplicationViewers.h"
#include "labour/applicants/QGI035.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/applicants/ApplicantFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using namespace insa;

namespace {

// The archive screen: the screening screen over QG910MS_BACK with its own settings.
class ArchiveTest : public test::ApplicantFixture
{
protected:
    void SetUp() override
    {
        ApplicantFixture::SetUp();
        // Apart from their numbers the two employees differ only in EMP_AFF_YN: the intake test
        // expects 'Y' to see both archived intakes and 'N' to see none.
        for (const auto &[emp, aff] : { std::pair { "10000001", "Y" }, std::pair { "10000002", "N" } })
            run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, "
                               "EMP_ENT_DATE, EMP_AFF_YN) VALUES (:pEMP, '직원', '02', '1100', '2019-03-04', :pAFF)"),
                { { "pEMP", QString::fromLatin1(emp) }, { "pAFF", QString::fromLatin1(aff) } });
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        LocalIP = QStringLiteral("10.0.0.9");
        const QString back = QStringLiteral("QG910MS_BACK");
        // Each of the three rows of intake 09-04-01 has its own form, so a search by form has one
        // possible hit. The seventh character of RESI_NO feeds the sex filter: '1' here, '2' and
        // '3' in the next two.
        application(QStringLiteral("09000001"),
            { { "CHK_GISU", "09-04-01" }, { "WORK_FORM", "경기도우미" }, { "RESI_NO", "8001011234567" },
                { "CNT_NO", "10" }, { "LAB_MOBI", "01012345678" } },
            back);
        application(QStringLiteral("09000002"),
            { { "CHK_GISU", "09-04-01" }, { "WORK_FORM", "산학실습" }, { "RESI_NO", "8001012234567" },
                { "CNT_NO", "21" }, { "ACCEPT_FLAG", "A" } },
            back);
        application(QStringLiteral("09000003"),
            { { "CHK_GISU", "09-04-01" }, { "WORK_FORM", "계절직" }, { "RESI_NO", "0001013234567" },
                { "CNT_NO", "1" } },
            back);
        application(QStringLiteral("09000004"), { { "CHK_GISU", "09-04-02" } }, back);
        application(QStringLiteral("25000001")); // a current application, not listed here
        run(QStringLiteral("INSERT INTO QG911DT_BACK (LAB_NO, LAB_IMG) VALUES ('09000001', :pIMG)"),
            { { "pIMG", jpeg() } });
    }
    void TearDown() override
    {
        // Viewers opened by a print are top-level windows, so deleting the form is not relied on
        // to remove them. inherits() goes by class name and also matches subclasses.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("insa::forms::TfrmReportViewer"))
                delete w;
        // The driver was built on the form, so it goes first. The global is cleared before its
        // module is destroyed and never points at a dead object.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        ApplicantFixture::TearDown();
    }
    TfrmQGI035 *open(const QString &empNo = QStringLiteral("10000001"))
    {
        driver.reset();
        delete m_form.data();
        // Set before the form is built, because the tests read IntakeList() straight after open()
        // and expect it to fit this employee.
        SessionEmpNo = empNo;
        auto *form = forms::createForm<TfrmQGI035>();
        m_form = form;
        driver = std::make_unique<test::FormDriver>(form);
        return form;
    }
    // Null until open() has run; the QPointer also turns null if the form is deleted elsewhere.
    TfrmQGI035 *f() const { return static_cast<TfrmQGI035 *>(m_form.data()); }
    QStringList search(const QString &form, int sex = 0, const QString &turn = {}, const QString &intake = "09-04-01")
    {
        // A test may leave the screen in another mode, for example after an edit, so F8 is pressed
        // before the filters are touched.
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        f()->cmbCHK_GISU->setCurrentIndex(f()->cmbCHK_GISU->findText(intake));
        const QStringList forms { "사원", "A/B", "계절직", "실습", "캐디" };
        // The position in the list above is the item index: "캐디" selects 4, and a label that is
        // not in the list gives -1.
        f()->rgpWORK_FORM->setItemIndex(forms.indexOf(form));
        f()->rgpSEX->setItemIndex(sex);
        f()->edtSearchCNT_NO->setText(turn);
        driver->press(Qt::Key_F3);
        QStringList out;
        data::DataSet *ds = f()->cdsDef;
        // A data set that is not open yields an empty list, the same result as a search without
        // hits.
        for (int r = 0; ds->isActive() && r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QStringLiteral("LAB_NO")).index());
        return out;
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::FormDriver> driver;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};

TEST_F(ArchiveTest, IntakesFormsSexAndTurn)
{
    // The table is emptied so that these two rows alone decide the list. The 25-04-01 row belongs
    // to program QGI030 and must not appear here.
    run(QStringLiteral("DELETE FROM QG920MS"));
    run(QStringLiteral("INSERT INTO QG920MS (PROGRAM_ID, EMP_NO, CHK_GISU, SORT_ORD) VALUES ('QGI035', '10726384', "
                       "'09-04-01', 1), ('QGI030', '10726384', '25-04-01', 1)"));
    EXPECT_EQ(open(QStringLiteral("10726384"))->IntakeList(), QStringList({ "09-04-01" }));
    EXPECT_TRUE(open(QStringLiteral("10000002"))->IntakeList().isEmpty());
    open();
    // The later intake comes first, and 09-04-02 is listed although it holds a single application.
    EXPECT_EQ(f()->IntakeList(), QStringList({ "09-04-02", "09-04-01" }));
    EXPECT_EQ(f()->windowTitle(), QStringLiteral("인적사항일괄등록_Old"));
    EXPECT_FALSE(f()->bbtCreateData->isVisible());
    EXPECT_FALSE(f()->bbtCreateaAllData->isVisible());
    EXPECT_FALSE(f()->bbtExcel->isVisible());
    // A negative index means the grid has no such column; the RESI_NO check shows that the lookup
    // does find a column that exists.
    EXPECT_LT(f()->rgrDef->columnOf(QStringLiteral("WRI_DATE2")), 0);
    EXPECT_LT(f()->rgrDef->columnOf(QStringLiteral("EMP_AGE")), 0);
    EXPECT_GE(f()->rgrDef->columnOf(QStringLiteral("RESI_NO")), 0);

    EXPECT_EQ(search("캐디"), QStringList({ "09000001" }));
    EXPECT_EQ(search("실습"), QStringList({ "09000002" }));
    EXPECT_EQ(search("계절직"), QStringList({ "09000003" }));
    EXPECT_EQ(search("캐디", 1), QStringList({ "09000001" }));
    EXPECT_EQ(search("실습", 2), QStringList({ "09000002" }));
    // Digit '3' is found by neither sex.
    EXPECT_EQ(search("계절직", 1), QStringList());
    EXPECT_EQ(search("계절직", 2), QStringList());
    // The turn is contained: "1" also finds "10" and "21".
    for (const char *form : { "캐디", "실습", "계절직" })
        EXPECT_EQ(search(QString::fromUtf8(form), 0, "1").size(), 1) << form;
    EXPECT_EQ(f()->cdsDef->fieldByName(QStringLiteral("SEX_TYPE")).asString(), QString());
}

TEST_F(ArchiveTest, FlagSaveDeleteAndPrints)
{
    open();
    search("실습");
    // The row found has ACCEPT_FLAG 'A', which blocks a new flag here and the F9 deletion below,
    // each with its own message.
    f()->FlagMenuClick(QStringLiteral("Y"));
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral("확정여부가 : [확정] \r은 이미 등록되었습니다. 수정할 수 없습니다"));
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral("확정여부가 : [확정] \r은 이미 등록되었습니다. 삭제할 수 없습니다"));

    search("캐디");
    // This row was seeded without a flag, so the change goes through, and 'X' does not prevent the
    // edit and the deletion that follow.
    f()->FlagMenuClick(QStringLiteral("X"));
    EXPECT_EQ(scalar("SELECT ACCEPT_FLAG FROM QG910MS_BACK WHERE LAB_NO = '09000001'"), QStringLiteral("X"));
    // The save leaves the mobile alone and clears no dependent code.
    driver->press(Qt::Key_F5);
    data::DataSet *ds = f()->cdsDef;
    // The area code is set before the class code. If leaving the class field cleared dependent
    // codes, the "11" would be missing from the saved row.
    ds->fieldByName(QStringLiteral("SCHL_AREA_CODE")).setAsString(QStringLiteral("11"));
    ds->fieldByName(QStringLiteral("LAB_MOBI")).setAsString(QStringLiteral("010-0000-0000"));
    ds->fieldByName(QStringLiteral("CNT_NO")).setAsString(QStringLiteral("7"));
    f()->pgcDetail->setCurrentIndex(1);
    driver->focus(QStringLiteral("dedSCHL_CLAS_CODE"));
    ds->fieldByName(QStringLiteral("SCHL_CLAS_CODE")).setAsString(QStringLiteral("01"));
    // Moving the focus on makes the screen handle the exit from the class field before F2 saves.
    driver->focus(QStringLiteral("dedSCHS_CODE"));
    driver->press(Qt::Key_F2);
    // Class "01", area "11" and turn "7" join to "01117". The number after it is the seeded
    // mobile, not the 010-0000-0000 typed above.
    EXPECT_EQ(scalar("SELECT SCHL_CLAS_CODE || SCHL_AREA_CODE || CNT_NO || FN_ZA010MS_04(LAB_MOBI) FROM QG910MS_BACK "
                     "WHERE LAB_NO = '09000001'"),
        QStringLiteral("01117") + QStringLiteral("01012345678"));

    // The application form and the self-introduction are built-in prints (here on the default
    // printer, a PDF file); the interview sheet opens its viewer.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    dialogs.setDefaultPrinterFile(pdf);
    // The save changed the turn from 10 to 7, so the search box has to follow.
    f()->edtSearchCNT_NO->setText(QStringLiteral("7"));
    for (int kind = 0; kind < 3; ++kind) {
        f()->rgpPrintKind->setItemIndex(kind);
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F11);
        EXPECT_EQ(QFile::exists(pdf), kind < 2) << kind;
        // Removed after each round, so that the file check speaks for the current kind and not for
        // an earlier one.
        QFile::remove(pdf);
    }
    EXPECT_FALSE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    int viewers = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfrmQGP033 *>(w)) {
            ++viewers;
            // The viewer receives intake, turn and application number, each in brackets and in
            // this order.
            EXPECT_EQ(v->ViewerCalls().last().arguments.value(1), QStringLiteral("/rp [09-04-01] [7] [09000001]"));
        }
    EXPECT_EQ(viewers, 1);
    // The viewer opened by F11 is the active window now; the user comes back to the screen.
    QApplication::setActiveWindow(f()->window());
    f()->window()->activateWindow();
    // Lets the window change take effect before F9 is sent; otherwise the key could miss the
    // screen.
    QApplication::processEvents();

    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG910MS_BACK WHERE LAB_NO = '09000001'"), QStringLiteral("0"));
    // Deleting the application also removes its picture row from QG911DT_BACK.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG911DT_BACK"), QStringLiteral("0"));
    // The one left is 25000001 from SetUp: deleting in the archive must not touch the current
    // table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG910MS"), QStringLiteral("1"));
}

} // namespace
