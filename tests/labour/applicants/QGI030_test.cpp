/*
 * Drives the application screen TfrmQGI030 as a user would, by keys, buttons and field changes,
 * and compares the list, the database and the dialogs with what is expected. SetUp makes a data
 * module on the fixture's connection and six applications; open then builds the form for one user,
 * and search fills in the criteria and lists the rows. Dialogs are answered by a script that also
 * records their texts, so an answer has to be given before the key that raises the question. The
 * form relies on global variables for the module and the user, which is why the order of building
 * and taking down matters.
 */
#include "framework/lib/DataModule.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/applicants/ApplicationViewers.h"
#include "labour/applicants/QGI030.h"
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
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace insa;

namespace {

// Owns the data module, the driver and, through a guarded pointer, the form. A test calls open
// first; the helpers that use f() have no form to work on before that.
class ScreeningTest : public test::ApplicantFixture
{
protected:
    void SetUp() override
    {
        ApplicantFixture::SetUp();
        // The two employees differ only in EMP_AFF_YN. The first is treated as personnel and sees
        // the intakes, the second sees none.
        employee("10000001", "Y");
        employee("10000002", "N");
        m_module = std::make_unique<TfrmZZD000>();
        // The module works on the fixture's connection, so the screen and the checks of a test see
        // the same data. The global frmZZD000 only points to the module, which m_module owns.
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        LocalIP = QStringLiteral("10.0.0.9");
        // The applications are chosen so that each filter can tell them apart. The first has a
        // work form that only begins with 계절직, the first two have their work areas swapped, and
        // their turns are 1 and 10. The seventh digit of the resident number gives both sexes, and
        // the flags cover Y, A, X and none.
        application(QStringLiteral("25000001"),
            { { "WORK_FORM", "계절직(리프트)" }, { "WORK_AREA1", "리프트" }, { "WORK_AREA2", "매표" },
                { "LAB_K_NAME", "김하나" }, { "RESI_NO", "0102033234567" }, { "CNT_NO", "1" },
                { "WORK_DAY_FROM", "2025-12-01" }, { "LAB_MOBI", "01012345678" }, { "ACCEPT_FLAG", "Y" } });
        application(QStringLiteral("25000002"),
            { { "WORK_FORM", "계절직" }, { "WORK_AREA1", "매표" }, { "WORK_AREA2", "리프트" }, { "LAB_K_NAME", "이둘" },
                { "RESI_NO", "0102034234567" }, { "CNT_NO", "10" }, { "WORK_DAY_FROM", "2025-12-20" },
                { "ACCEPT_FLAG", "A" } });
        application(QStringLiteral("25000003"),
            { { "WORK_FORM", "사원" }, { "LAB_K_NAME", "박셋" }, { "RESI_NO", "9902031234567" },
                { "WORK_DAY_FROM", "2025-11-01" }, { "ACCEPT_FLAG", "X" } });
        application(QStringLiteral("25000004"),
            { { "WORK_FORM", "주말근무" }, { "LAB_K_NAME", "최넷" }, { "RESI_NO", "9902032234567" } });
        application(QStringLiteral("25000005"), { { "WORK_FORM", "경기도우미" }, { "LAB_K_NAME", "정다섯" } });
        // The only application of the intake 25-04-02, so it must stay out of the searches that
        // use the default intake.
        application(QStringLiteral("25000006"), { { "CHK_GISU", "25-04-02" }, { "LAB_K_NAME", "강여섯" } });
        photo(QStringLiteral("25000001"), jpeg());
    }
    void TearDown() override
    {
        // Report viewers are top-level windows that stay open after the print call, so they are
        // looked up by class name and deleted first, while the form and the module still exist.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("insa::forms::TfrmReportViewer"))
                delete w;
        // The driver works on the form and the form on the module, so they go in that order. The
        // global pointer is cleared before its module is destroyed, and the base class comes last
        // because it provides the connection.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        ApplicantFixture::TearDown();
    }

    void employee(const char *emp, const char *aff)
    {
        run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
                           "EMP_AFF_YN) VALUES (:pEMP, '직원', '02', '1100', '2019-03-04', :pAFF)"),
            { { "pEMP", QString::fromLatin1(emp) }, { "pAFF", QString::fromLatin1(aff) } });
    }

    // Builds a new form for the given user. Any earlier form is deleted, so pointers from a
    // previous call are no longer valid. The user is set before the form is created, so the form
    // never sees the previous one.
    TfrmQGI030 *open(const QString &empNo = QStringLiteral("10000001"))
    {
        driver.reset();
        delete m_form.data();
        SessionEmpNo = empNo;
        auto *form = forms::createForm<TfrmQGI030>();
        m_form = form;
        driver = std::make_unique<test::FormDriver>(form);
        return form;
    }
    // Null before open has been called, and again once the form has been deleted, because the
    // pointer behind it is guarded.
    TfrmQGI030 *f() const { return static_cast<TfrmQGI030 *>(m_form.data()); }

    // One set of search criteria; what a test does not name keeps its default. Designated
    // initialisers must follow the order of declaration, so a member inserted or moved here
    // affects the tests that name several.
    struct Search
    {
        QString intake = QStringLiteral("25-04-01");
        int form = 2; // 계절직
        // Index 0 does not restrict. The other values are 1 for not selected, 2 for selected, 3
        // for rejected and 4 for confirmed; for sex, 1 is men and 2 is women.
        int flag = 0;
        int sex = 0;
        QString area = {};
        QString name = {};
        QString turn = {};
        QString resino = {};
        QString start = {};
    };
    QStringList search(const Search &s)
    {
        // Mode is 1 after a save or a flag change and 2 while editing. F8 is pressed from any such
        // state before new criteria are entered.
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        // An intake the user may not see is not in the box: findText then gives -1, nothing is
        // chosen, and the search lists nothing. The other criteria are set on every call, also
        // when empty, so none is left over from the search before.
        f()->cmbCHK_GISU->setCurrentIndex(f()->cmbCHK_GISU->findText(s.intake));
        f()->rgpWORK_FORM->setItemIndex(s.form);
        f()->rgpACCEPT_FLAG->setItemIndex(s.flag);
        f()->rgpSEX->setItemIndex(s.sex);
        f()->edtSearchWORK_AREA->setText(s.area);
        f()->edtSearchNAME->setText(s.name);
        f()->edtSearchCNT_NO->setText(s.turn);
        f()->medSearchRESINO->setText(s.resino);
        f()->medSearchWORK_DATE->setText(s.start);
        driver->press(Qt::Key_F3);
        return listed();
    }
    // Reads the rows by index and does not move the current record, so it can be called between
    // two actions on the same row. A data set that was never opened counts as an empty list.
    QStringList listed() const
    {
        QStringList out;
        data::DataSet *ds = f()->cdsDef;
        if (!ds->isActive())
            return out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QStringLiteral("LAB_NO")).index());
        return out;
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on
    // with whatever row is current.
    void standOn(const QString &no) { ASSERT_TRUE(f()->cdsDef->locate(QStringLiteral("LAB_NO"), { no })); }
    QString field(const QString &name) const { return f()->cdsDef->fieldByName(name).asString(); }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::FormDriver> driver;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    // Guarded, so that deleting the form is harmless when it has already gone.
    QPointer<QWidget> m_form;
};

TEST_F(ScreeningTest, IntakesOfConfiguredPersonnelAndOtherUsers)
{
    // Adds an intake that exists only among the applications, to tell a list taken from them from
    // one that was configured.
    application(QStringLiteral("24000001"), { { "CHK_GISU", "24-10-01" } });
    // The schema brings the resort's rows (the test database of PostgreSQL starts empty).
    if (db().isSqlite()) {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG920MS WHERE PROGRAM_ID = 'QGI030'"), QStringLiteral("18"));
    }
    // Removes the rows that come with the schema, so that both kinds of database start from the
    // same configuration.
    run(QStringLiteral("DELETE FROM QG920MS"));
    // SORT_ORD puts 25-04-02 first for the user 10728465. The row of 10000002 belongs to another
    // program, QGI035, and must not give that user an intake on this screen.
    run(QStringLiteral("INSERT INTO QG920MS (PROGRAM_ID, EMP_NO, CHK_GISU, SORT_ORD) VALUES ('QGI030', '10728465', "
                       "'25-04-02', 1), ('QGI030', '10728465', '25-04-01', 2), ('QGI030', '10795826', '25-04-02', 1), "
                       "('QGI035', '10000002', '25-04-01', 1)"));
    open(QStringLiteral("10728465"));
    EXPECT_EQ(f()->IntakeList(), QStringList({ "25-04-02", "25-04-01" }));
    // No intake is chosen beforehand, even when the list has entries.
    EXPECT_EQ(f()->cmbCHK_GISU->currentIndex(), -1);
    open(QStringLiteral("10795826"));
    EXPECT_EQ(f()->IntakeList(), QStringList({ "25-04-02" }));
    open(QStringLiteral("10000001"));
    // This user has no configured rows and gets the intakes of the applications, the newest first.
    EXPECT_EQ(f()->IntakeList(), QStringList({ "25-04-02", "25-04-01", "24-10-01" }));
    // Without a chosen intake nothing is listed; after a search the personnel user may confirm.
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(f()->bbtCreateData->isEnabled());
    EXPECT_TRUE(f()->bbtCreateaAllData->isEnabled());
    // Anyone else: no intake, no rows, no confirmation.
    open(QStringLiteral("10000002"));
    EXPECT_TRUE(f()->IntakeList().isEmpty());
    // The same default search that lists rows for personnel; here the intake cannot even be
    // chosen.
    EXPECT_EQ(search({}), QStringList());
    EXPECT_FALSE(f()->bbtCreateData->isEnabled());
    EXPECT_FALSE(f()->bbtCreateaAllData->isEnabled());
}

TEST_F(ScreeningTest, EachFilterAndTheStartDayOrder)
{
    open();
    // Each case changes as little as possible from the default search, so a wrong list points to
    // one filter. The text is printed on failure to tell the cases apart.
    const struct
    {
        const char *what;
        Search search;
        QStringList expected;
    } cases[] = {
        { "seasonal", {}, { "25000001", "25000002" } },
        { "staff", { .form = 0 }, { "25000003" } },
        { "A/B: any other form than the four", { .form = 1 }, { "25000001", "25000004" } },
        { "weekend: the same rows", { .form = 3 }, { "25000001", "25000004" } },
        { "not selected: N or NULL", { .form = 1, .flag = 1 }, { "25000004" } },
        { "selected", { .flag = 2 }, { "25000001" } },
        { "confirmed", { .flag = 4 }, { "25000002" } },
        { "rejected", { .form = 0, .flag = 3 }, { "25000003" } },
        { "men: 1 or 3", { .sex = 1 }, { "25000001" } },
        { "women: 2 or 4", { .sex = 2 }, { "25000002" } },
        { "section: first choice only", { .area = "리프" }, { "25000001" } },
        { "name: any part", { .name = "둘" }, { "25000002" } },
        { "turn: exact", { .turn = "1" }, { "25000001" } },
        { "resident number: contained", { .resino = "0102034" }, { "25000002" } },
        { "start day: newest first", { .start = "2025-12-31" }, { "25000002", "25000001" } },
        { "start day bounds", { .start = "2025-12-10" }, { "25000001" } },
    };
    // A few results need a second look. 계절직(리프트) is found as seasonal, but also counts as another
    // form because it is not exactly one of the four. The turn 1 does not find 10. A start day
    // keeps the rows that begin no later than it: 2025-12-10 keeps the one of 12-01 and drops the
    // one of 12-20, while 2025-12-31 keeps both.
    for (const auto &c : cases)
        EXPECT_EQ(search(c.search), c.expected) << c.what;
    EXPECT_EQ(search({ .intake = "25-04-02" }), QStringList({ "25000006" }));
    // The shown row: the photograph and the work period.
    search({});
    // The detail part has to follow the current row. Moving on to an applicant without a
    // photograph must clear the picture, or the previous face would stay beside the new name.
    standOn(QStringLiteral("25000001"));
    EXPECT_FALSE(f()->imgLAB_IMG->pixmap().isNull());
    EXPECT_EQ(f()->medWORK_DAY_FROM->text(), QStringLiteral("2025-12-01"));
    // Stored as bare digits and shown with hyphens.
    EXPECT_EQ(field(QStringLiteral("LAB_MOBI")), QStringLiteral("010-1234-5678"));
    standOn(QStringLiteral("25000002"));
    EXPECT_TRUE(f()->imgLAB_IMG->pixmap().isNull());
    // A title click orders the list.
    search({ .start = "2025-12-31" });
    // Before the click the list runs from the later start day to the earlier, 25000002 first, so
    // the reversed result can only come from the click.
    f()->rgrDefTitleClick(f()->rgrDef->columnOf(QStringLiteral("LAB_NO")));
    EXPECT_EQ(listed(), QStringList({ "25000001", "25000002" }));
}

TEST_F(ScreeningTest, FlagMenuAndDelete)
{
    open();
    search({});
    standOn(QStringLiteral("25000001"));
    // The choice is written to the database at once, with the user who made it, and needs no save.
    f()->FlagMenuClick(QStringLiteral("X"));
    EXPECT_EQ(
        scalar("SELECT ACCEPT_FLAG || U_EMP_NO FROM QG910MS WHERE LAB_NO = '25000001'"), QStringLiteral("X10000001"));
    EXPECT_EQ(field(QStringLiteral("ACCEPT_NAME")), QStringLiteral("불가"));
    EXPECT_EQ(f()->Mode, 1);
    // A confirmed application is locked against both a new flag and deletion. The messages differ
    // only in their last words, so they are compared in full.
    standOn(QStringLiteral("25000002"));
    f()->FlagMenuClick(QStringLiteral("N"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("불가"));
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral("확정여부가 : [확정] \r은 이미 등록되었습니다. 수정할 수 없습니다"));
    EXPECT_EQ(scalar("SELECT ACCEPT_FLAG FROM QG910MS WHERE LAB_NO = '25000002'"), QStringLiteral("A"));
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.shown().last().text,
        QStringLiteral("확정여부가 : [확정] \r은 이미 등록되었습니다. 삭제할 수 없습니다"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG910MS WHERE LAB_NO = '25000002'"), QStringLiteral("1"));
    // Delete asks first (No is the default), then removes the photograph and the application.
    standOn(QStringLiteral("25000001"));
    // No answer has been scripted yet, so the question gets its default and the row must still be
    // there.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        dialogs.shown().last().text, QStringLiteral("접수번호 : 25000001\r성    명 : 김하나\r삭제 하시겠습니까?"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG910MS WHERE LAB_NO = '25000001'"), QStringLiteral("1"));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG910MS WHERE LAB_NO = '25000001'"), QStringLiteral("0"));
    // Only this application had a photograph, so an empty table shows that it went with its
    // application.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG911DT"), QStringLiteral("0"));
    EXPECT_EQ(listed(), QStringList({ "25000002" }));
}

TEST_F(ScreeningTest, SaveCodesAndClearDependants)
{
    // Works on the confirmed application 25000002. Edits go straight into the data set, while the
    // lookups and the clearing of dependent codes are set off by leaving a field, so the order of
    // the focus changes matters.
    open();
    search({});
    standOn(QStringLiteral("25000002"));
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f()->Mode, 2);
    data::DataSet *ds = f()->cdsDef;
    // A pick of a school fills kind, area and school; a changed kind clears area and school.
    auto *school = f()->Component<TPopupBtn>(QStringLiteral("ppwSCHL_EDUC_CODE"));
    // Sets by hand what the selection window would have returned and calls the handler, so no
    // window opens. The values are school name, kind code and name, area code and name, and school
    // code.
    school->ModalResult = mrOk;
    school->ReturnValue = { "서울대학교", "01", "대학교", "11", "서울", "S001" };
    school->OnClick(school);
    EXPECT_EQ(field("SCHL_CLAS_CODE") + field("SCHL_AREA_CODE") + field("SCHL_EDUC_CODE") + field("SCHL_EDUC_NAME"),
        QStringLiteral("0111S001서울대학교"));
    // The field lies on this page, and a widget on a hidden page cannot take the focus.
    f()->pgcDetail->setCurrentIndex(1);
    // The focus has to be in the field before its value changes, because the check runs when the
    // focus moves on to the next field.
    driver->focus(QStringLiteral("dedSCHL_CLAS_CODE"));
    ds->fieldByName(QStringLiteral("SCHL_CLAS_CODE")).setAsString(QStringLiteral("09"));
    dialogs.answerDialog([](QDialog &) { return int(mrCancel); }); // no such kind: the window, closed
    driver->focus(QStringLiteral("dedSCHS_CODE"));
    EXPECT_EQ(dialogs.dialogs(), QStringList({ "TfrmPopupWnd" }));
    // Closing the window keeps the typed code, although it is unknown, but the area and school
    // that belonged to the old kind are gone.
    EXPECT_EQ(field("SCHL_CLAS_CODE"), QStringLiteral("09"));
    EXPECT_EQ(field("SCHL_AREA_CODE") + field("SCHL_EDUC_CODE") + field("SCHL_EDUC_NAME") + field("SCHL_CLAS_NAME"),
        QString());
    // A typed code with one match takes its name.
    ds->fieldByName(QStringLiteral("SCHS_CODE")).setAsString(QStringLiteral("05"));
    driver->focus(QStringLiteral("dedMJR_CLAS_CODE"));
    EXPECT_EQ(field("SCHL_NAME"), QStringLiteral("대졸"));
    // A licence class clears the field and licence of its slot only.
    for (const char *f2 : { "LICE_CLAS1_CODE", "LICE_SPEC1_CODE", "LICE_CERT1_CODE", "LICE_SPEC2_CODE" })
        ds->fieldByName(QLatin1String(f2)).setAsString(QStringLiteral("E1"));
    f()->pgcDetail->setCurrentIndex(2);
    driver->focus(QStringLiteral("dedLICE_CLAS1_CODE"));
    ds->fieldByName(QStringLiteral("LICE_CLAS1_CODE")).setAsString(QString());
    driver->focus(QStringLiteral("dedLICE_CLAS2_CODE"));
    EXPECT_EQ(field("LICE_SPEC1_CODE") + field("LICE_CERT1_CODE"), QString());
    EXPECT_EQ(field("LICE_SPEC2_CODE"), QStringLiteral("E1"));

    ds->fieldByName(QStringLiteral("CNT_NO")).setAsString(QStringLiteral("3"));
    ds->fieldByName(QStringLiteral("PRE_DEPT")).setAsString(QStringLiteral("리프트팀"));
    ds->fieldByName(QStringLiteral("LAB_REM")).setAsString(QStringLiteral("경력자"));
    ds->fieldByName(QStringLiteral("LAB_MOBI")).setAsString(QStringLiteral("010-9876-5432"));
    // Changed on purpose to show that a save does not write the name; the check below still
    // expects 이둘.
    ds->fieldByName(QStringLiteral("LAB_K_NAME")).setAsString(QStringLiteral("바뀐이름"));
    // A confirmed application can still be saved.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f()->Mode, 1);
    // The expected text joins the education code 05, the kind 09, "-" for the cleared area and the
    // turn 3, followed by the texts. The mobile number is stored without the hyphens it was typed
    // with, and the flag stays A.
    EXPECT_EQ(
        scalar(
            "SELECT SCHS_CODE || SCHL_CLAS_CODE || COALESCE(SCHL_AREA_CODE, '-') || CNT_NO || PRE_DEPT || "
            "LAB_REM || FN_ZA010MS_04(LAB_MOBI) || LAB_K_NAME || ACCEPT_FLAG FROM QG910MS WHERE LAB_NO = '25000002'"),
        QStringLiteral("0509-3리프트팀경력자01098765432이둘A"));
}

TEST_F(ScreeningTest, ConfirmOneAndAll)
{
    open();
    search({ .form = 1, .flag = 1 }); // 25000004 only
    standOn(QStringLiteral("25000004"));
    // Without a scripted Yes the question is declined, and no labourer may exist yet.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("등록하시겠습니까?"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG010MS WHERE LAB_K_NAME = '최넷'"), QStringLiteral("0"));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("등록완료."));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG010MS WHERE LAB_K_NAME = '최넷'"), QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT ACCEPT_FLAG FROM QG910MS WHERE LAB_NO = '25000004'"), QStringLiteral("A"));
    EXPECT_TRUE(listed().isEmpty()); // searched again: no longer "미선택"

    // "전체": the confirmed row is refused and the run goes on.
    dialogs.clear();
    search({});
    EXPECT_EQ(listed(), QStringList({ "25000001", "25000002" }));
    f()->bbtCreateaAllData->click();
    EXPECT_EQ(dialogs.waitTexts(), QStringList({ "전체 등록자료 생성중 입니다." }));
    // Exactly two messages: the refusal of 25000002 and the closing one. The successful row
    // 25000001 is confirmed without a message of its own.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral("중복"));
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("전체 등록자료 생성이 완료 되었습니다."));
    // Only 김하나 becomes a labourer. The single photo row is hers too, as the applicant confirmed
    // before had none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG010MS WHERE LAB_K_NAME IN ('김하나', '이둘')"), QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG011DT"), QStringLiteral("1"));
}

TEST_F(ScreeningTest, PrintRefusesABracketInTheTurn)
{
    open();
    search({});
    // The turn is entered after the search, so it does not filter the list and serves only as a
    // print condition. Brackets enclose the values in the report parameters, as in [25-04-01] [1],
    // so one inside the turn would end its value too early.
    f()->rgpPrintKind->setItemIndex(3);
    f()->edtSearchCNT_NO->setText(QStringLiteral("1]"));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    // The order is fixed: the question about printing comes first, and the turn is checked only
    // after Yes.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("출력구분 : 면접표\r\r출력 하시겠습니까?"));
    EXPECT_EQ(dialogs.shown().at(1).caption, QStringLiteral("조건오류"));
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("회차를 확인하세요."));
}

TEST_F(ScreeningTest, F11OpensAViewerThatStaysOpen)
{
    using insa::forms::TfrmReportViewer;
    open();
    search({});
    standOn(QStringLiteral("25000001"));
    f()->rgpPrintKind->setItemIndex(0);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    // A guarded pointer, so that a viewer which closes and deletes itself shows up as null instead
    // of leaving a dangling address.
    QPointer<TfrmReportViewer> viewer;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmQGP035"))
            viewer = static_cast<TfrmReportViewer *>(w);
    ASSERT_FALSE(viewer.isNull());
    // The modeless viewer takes the activation and stays open.
    QTest::qWait(50);
    ASSERT_FALSE(viewer.isNull());
    EXPECT_EQ(QApplication::activeWindow(), viewer.data());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->ReportParams, QStringLiteral("/rp [25-04-01][25000001]"));
}

TEST_F(ScreeningTest, BuiltInPrintPreviewOpensMaximised)
{
    open();
    search({});
    standOn(QStringLiteral("25000001"));
    f()->rgpPrintKind->setItemIndex(1);
    bool maximised = false;
    // The window state has to be read while the dialog is open, inside the callback; the value
    // returned becomes the result of the dialog.
    dialogs.answerDialog([&](QDialog &d) {
        maximised = d.windowState().testFlag(Qt::WindowMaximized);
        return int(QDialog::Accepted);
    });
    // The screen offers no preview button; the print call is the one a preview makes.
    f()->PreviewFlag = 1;
    f()->DoPrint();
    EXPECT_EQ(dialogs.dialogs(), QStringList({ "QPrintPreviewDialog" }));
    EXPECT_TRUE(maximised);
}

TEST_F(ScreeningTest, PrintKindsOpenTheirViewers)
{
    using insa::forms::TfrmReportViewer;
    using insa::forms::ViewerCall;
    open();
    search({});
    standOn(QStringLiteral("25000001"));
    // Only kind 3 passes the turn on; the parameters of the other kinds must not contain it.
    f()->edtSearchCNT_NO->setText(QStringLiteral("1"));
    // With the box for all rows ticked, kinds 2 and 3 send an empty last bracket in place of the
    // applicant's number. Kind 0 ignores the box and still prints the current applicant.
    const struct
    {
        int kind;
        bool all;
        const char *form;
        const char *definition;
        int zoom;
        const char *params;
    } cases[] = {
        { 0, false, "frmQGP035", "lab_recruit.mrd", 100, "/rp [25-04-01][25000001]" },
        { 0, true, "frmQGP035", "lab_recruit.mrd", 100, "/rp [25-04-01][25000001]" },
        { 2, false, "frmQGP034", "lab_print_info.mrd", 100, "/rp [25-04-01][25000001]" },
        { 2, true, "frmQGP034", "lab_print_info.mrd", 100, "/rp [25-04-01][]" },
        { 3, false, "frmQGP033", "lab_print.mrd", 90, "/rp [25-04-01] [1] [25000001]" },
        { 3, true, "frmQGP033", "lab_print.mrd", 90, "/rp [25-04-01] [1] []" },
    };
    for (const auto &c : cases) {
        f()->rgpPrintKind->setItemIndex(c.kind);
        f()->chkExcelAllData->setChecked(c.all);
        // Each pass raises the print question again and needs its own answer.
        dialogs.answer(QMessageBox::Yes);
        f()->bbtPrint->click();
        TfrmReportViewer *viewer = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(c.form))
                viewer = static_cast<TfrmReportViewer *>(w);
        ASSERT_NE(viewer, nullptr) << c.form;
        const QVector<ViewerCall> &calls = viewer->ViewerCalls();
        // The order of the calls is checked as well: the zoom is set before call 14 passes the
        // report definition and its parameters.
        ASSERT_EQ(calls.size(), 4) << c.form;
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ(calls.at(0), (ViewerCall { 93, { "0" } }));
        EXPECT_EQ(calls.at(1), (ViewerCall { 3, { "0" } }));
        EXPECT_EQ(calls.at(2), (ViewerCall { 1, { QString::number(c.zoom) } }));
        EXPECT_EQ(calls.at(3).dispId, 14);
        // Only the end of the path is compared, as its beginning depends on where the program
        // runs.
        EXPECT_TRUE(
            calls.at(3).arguments.value(0).endsWith(QStringLiteral("/report/인사급여/") + QLatin1String(c.definition)))
            << calls.at(3).arguments.value(0).toStdString();
        EXPECT_EQ(calls.at(3).arguments.value(1), QString::fromUtf8(c.params)) << c.form;
        // Two cases in a row use the same object name, so an old viewer left open could be found
        // in place of the new one.
        delete viewer;
    }
    // The self-introduction is a built-in print (here on the default printer, a PDF file).
    QTemporaryDir dir;
    // Kind 1 opens no viewer. Sending the default printer to a file in a temporary directory gives
    // the test something to look for, and the directory is removed when the test ends.
    dialogs.setDefaultPrinterFile(dir.filePath(QStringLiteral("print.pdf")));
    f()->rgpPrintKind->setItemIndex(1);
    dialogs.answer(QMessageBox::Yes);
    f()->bbtPrint->click();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("print.pdf"))));
}

} // namespace
