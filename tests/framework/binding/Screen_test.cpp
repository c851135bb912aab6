/*
 * Runs the test screen against a database, with typing, focus moves and dialog answers scripted.
 * Text goes through the form driver into a control; moving the focus runs ControlExit, which looks
 * up a code or name and then fills or empties both controls. The expectations read the controls,
 * the data set and the list of dialogs, so a test can also show that no window opened. SetUp makes
 * a new module, rows and form for each test.
 */
#include "BindingScreen.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/Validation.h"
#include "platform/db/Query.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// The screen wired by names on a database with three employees and two position codes.
class BindingScreenTest : public test::DbTest
{
protected:
    // The base class comes first because db() is lent to the module, and frmZZD000 must point to
    // the module before the form is created.
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        // Two names start with 홍 and one does not, which gives the tests both a single match and a
        // double one.
        for (const auto &[no, name] : { std::pair { "10000001", "홍길동" }, std::pair { "10000002", "홍길순" },
                 std::pair { "10000003", "김철수" } }) {
            db::Query q(db(), QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pEMP_NO, :pNAME)"));
            q.bindAll({ { "pEMP_NO", no }, { "pNAME", QString::fromUtf8(name) } });
            q.exec();
        }
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('T05', '01', '부장')"));
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('T05', '02', '차장')"));
        f = forms::createForm<TfrmZQT002>();
        // The QPointer turns null if the form is deleted during a test, and the delete in TearDown
        // then does nothing.
        m_form = f;
        driver = std::make_unique<test::FormDriver>(f);
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the driver works on the form, and the
        // module uses the connection of the base class.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // Types into a control and leaves it for another one (its ControlExit runs).
    void enter(const QString &name, const QString &text, const QString &next)
    {
        // Typing alone does not start the look-up; it waits for the focus move, so `next` must
        // name a different control.
        driver->type(name, text);
        driver->focus(next);
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
    TfrmZQT002 *f = nullptr;
    std::unique_ptr<test::FormDriver> driver;
};

// Position codes have two characters, so 02 is complete and 1 is not.
TEST_F(BindingScreenTest, ACompleteCodeFillsItsNameAnIncompleteOneClearsBoth)
{
    enter(QStringLiteral("edtSearchPOS_CODE"), QStringLiteral("02"), QStringLiteral("edtSearchEMP_NO"));
    EXPECT_EQ(f->edtSearchPOS_CODE->text(), "02");
    EXPECT_EQ(f->wlbSearchPOS_NAME->text(), "차장");

    // Typing empties the name at once; leaving an incomplete code empties the code.
    driver->type(QStringLiteral("edtSearchPOS_CODE"), QStringLiteral("1"));
    EXPECT_EQ(f->wlbSearchPOS_NAME->text(), "");
    driver->focus(QStringLiteral("edtSearchEMP_NO"));
    EXPECT_EQ(f->edtSearchPOS_CODE->text(), "");
    EXPECT_EQ(f->wlbSearchPOS_NAME->text(), "");

    // A complete code that does not exist is emptied; a quote in it is only a value.
    enter(QStringLiteral("edtSearchPOS_CODE"), QStringLiteral("0'"), QStringLiteral("edtSearchEMP_NO"));
    // 0' has the full two characters, so it is looked up like any other code, matches no row and
    // is emptied without a message.
    EXPECT_EQ(f->edtSearchPOS_CODE->text(), "");
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

TEST_F(BindingScreenTest, EmployeeNumbersAndTypedNames)
{
    enter(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("10000003"), QStringLiteral("edtSearchPOS_CODE"));
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "김철수");

    // A name with one match fills number and name without a window.
    enter(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("홍길순"), QStringLiteral("edtSearchPOS_CODE"));
    // The same edit takes a number or a name; 홍길순 fits one employee, so 10000002 replaces the
    // typed text.
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000002");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "홍길순");
    EXPECT_TRUE(dialogs.dialogs().isEmpty());

    // A name with two matches opens the look-up window over them; the chosen row fills both.
    int rows = 0;
    // The answer must be set before the text is entered, because the window opens during the focus
    // move. Rows are ordered by EMP_NO, so record 2 is 10000002.
    dialogs.answerDialog([&](QDialog &dialog) {
        auto &wnd = dynamic_cast<TfrmPopupWnd &>(dialog);
        rows = wnd.rowCount();
        wnd.cdsPopup->setRecNo(2);
        return mrOk;
    });
    enter(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("홍"), QStringLiteral("edtSearchPOS_CODE"));
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TfrmPopupWnd" });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(f->ppwSearchEMP_NO->Params.value(QStringLiteral("pEMP_K_NAME")).toString(), "홍");
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000002");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "홍길순");

    // An incomplete number is emptied with its name.
    enter(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("1000"), QStringLiteral("edtSearchPOS_CODE"));
    // 1000 has four of the eight characters, so it is not completed to one of the numbers that
    // begin with it.
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "");
}

TEST_F(BindingScreenTest, ANewRecordTakesItsDefaultsAndUnboundControlsWriteTheirFields)
{
    f->cdsEmp->append(); // AfterInsert of the dataset template: InitNewRecord
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_PROBA_YN")).asString(), "N");

    f->medEmpEMP_ENT_DATE->setText(QStringLiteral("2021-05-06"));
    // setText moves no focus, so the exit step is called directly.
    binding::controlExit(f, f->medEmpEMP_ENT_DATE);
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_ENT_DATE")).asString(), "2021-05-06");
    f->medEmpEMP_ENT_DATE->setText(QStringLiteral("2021-02-30"));
    binding::controlExit(f, f->medEmpEMP_ENT_DATE);
    // February has no 30th day; the field is emptied and does not keep 2021-05-06 from before.
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_ENT_DATE")).asString(), "");

    // The combo template's ComboToField reaches the combo box by its name.
    f->cmbEmpEMP_KIND->setCurrentIndex(1);
    // Qt emits activated when the user picks an item, not when the index is set from code, so the
    // test sends the signal itself.
    Q_EMIT f->cmbEmpEMP_KIND->activated(1);
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_KIND")).asString(), "11");
    EXPECT_EQ(f->cdsEmp->fieldByName(QStringLiteral("EMP_KIND_NAME")).asString(), "계약직");

    // The first radio button's handler is every button's.
    f->rdgEmpSEX->button(2)->setChecked(true);
    // The handler was set on button 0, but the recorded caption is that of button 2, the sender.
    EXPECT_EQ(f->radioClicks, QStringList { "미상" });
}

// The opposite direction to the test above: these controls are not bound to the data set, so
// LoadRecordToControls has to copy the values over.
TEST_F(BindingScreenTest, ARecordLoadsIntoTheUnboundControls)
{
    f->cdsEmp->append();
    f->cdsEmp->fieldByName(QStringLiteral("EMP_ENT_DATE")).setAsString(QStringLiteral("2020-03-02"));
    f->cdsEmp->fieldByName(QStringLiteral("EMP_KIND")).setAsString(QStringLiteral("11"));
    f->cdsEmp->post();
    LoadRecordToControls(f, f->cdsEmp);
    EXPECT_EQ(f->medEmpEMP_ENT_DATE->text(), "2020-03-02");
    // Code 11 belongs to the second item, hence index 1.
    EXPECT_EQ(f->cmbEmpEMP_KIND->currentIndex(), 1);
}

TEST_F(BindingScreenTest, NumberAndDateChecksStopAtTheFirstFailingField)
{
    f->Mode = 3;
    f->SetButtonState();
    f->cdsEmp->append();
    f->cdsEmp->fieldByName(QStringLiteral("EMP_AMT")).setAsString(QStringLiteral("1000"));
    driver->type(QStringLiteral("dedEmpEMP_BONUS"), QStringLiteral("12a"));

    // Starting at -1 shows that the check sets the sum itself: the result is 1000, not 999.
    double sum = -1;
    EXPECT_FALSE(CheckNumberEdits(f, f->panEmpInput, sum, NumZeroAllowed));
    // The valid 1000 before the faulty 12a is already in the sum when the check stops, so the sum
    // is complete only if the function returns true.
    EXPECT_EQ(sum, 1000);
    // The message joins the panel's caption and the field's caption, so changing either in the
    // screen changes this text.
    EXPECT_EQ(dialogs.texts(), QStringList { "사원-상여을(를) 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
    EXPECT_EQ(driver->focused(), "dedEmpEMP_BONUS");

    driver->type(QStringLiteral("dedEmpEMP_BONUS"), QStringLiteral("250"));
    EXPECT_TRUE(CheckNumberEdits(f, f->panEmpInput, sum, NumZeroAllowed));
    // The sum starts again on the second call: 1000 + 250.
    EXPECT_EQ(sum, 1250);
    // With no panel there is nothing to check; the call succeeds and leaves the 7 untouched.
    sum = 7;
    EXPECT_TRUE(CheckNumberEdits(f, nullptr, sum, NumZeroAllowed));
    EXPECT_EQ(sum, 7);

    // Drops the amount message, so that the last expectation sees the date message alone.
    dialogs.clear();
    EXPECT_TRUE(CheckDateEdits(f, f->panEmpInput)); // an empty date is allowed
    f->medEmpEMP_ENT_DATE->setText(QStringLiteral("2023-02-30"));
    EXPECT_FALSE(CheckDateEdits(f, f->panEmpInput));
    EXPECT_EQ(dialogs.texts(), QStringList { "사원-입사일을(를) 제대로 입력하세요." });
}

} // namespace
