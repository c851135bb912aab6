/*
 * Drives the personnel master form through its buttons, keys and page tabs and checks what it then
 * shows, allows and stores. The tests mostly open the form as a given user, search an employee,
 * act on a page and read the form's widgets and data sets back by component name; a few call its
 * methods directly. Mode ties the steps together: 0 is the idle search screen, 1 browsing a found
 * employee, 2 editing and 3 adding. User 10000001 has HR rights and 10000002 has none, so the same
 * steps end differently. Answers to message boxes are queued before the action that raises them.
 * The last tests cover the personnel card window and a number handed over by another screen.
 */
#include "MasterFixture.h"

#include "framework/lib/ProgramHost.h"
#include "framework/lookup/PopupBtn.h"
#include "personnel/master/QAP010.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Grid.h"

#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/WindowPlacement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace insa;

namespace {

using MasterTest = test::MasterFixture;

// Finds a page by its component name, so the tests do not depend on the order of the tabs. An
// unknown name gives -1, and a switch to -1 leaves the tab widget on its current page, so the name
// must be exact.
int pageIndex(TfrmQAI010 *f, const char *tab)
{
    return f->pgcEmp->indexOf(f->Component(QLatin1String(tab)));
}

// The name must belong to a QLabel on the form, as the result is used without a check.
QString labelText(TfrmQAI010 *f, const QString &name)
{
    return f->Component<QLabel>(name)->text();
}

// One search must load all pages at once: the lists are checked without switching to their pages
// first.
TEST_F(MasterTest, ASearchFillsEveryPage)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    // The evaluation page is absent from the form, although TabCodeOf still knows a code for its
    // name (see TabCodesAndDataNames).
    EXPECT_EQ(s->pgcEmp->count(), 14);
    EXPECT_EQ(s->Component(QStringLiteral("tshEval")), nullptr);
    search(QStringLiteral("10190001"));

    EXPECT_EQ(s->Mode, 1);
    EXPECT_EQ(s->CurEmpNo, "10190001");
    EXPECT_EQ(s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_K_NAME"))->text(), "홍길동");
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_STAY_NAME")), "재직");
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_AFF_DEPT_NAME")), "객실팀");
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_POS_NAME")), "부장");
    // The mask edit gives back the bare 13 digits, without the separator.
    EXPECT_EQ(s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_SOC_ID"))->text(), "9001011234568");
    EXPECT_EQ(s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_EMAIL"))->text(), ""); // stored as one blank
    EXPECT_TRUE(s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_MARRY_TYPE_2"))->isChecked());
    EXPECT_TRUE(s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CON_TERM_4"))->isChecked());
    EXPECT_TRUE(s->Component<QCheckBox>(QStringLiteral("chkEmpEMP_HOUSE_HOLD_TYPE"))->isChecked());
    EXPECT_TRUE(s->Component<QCheckBox>(QStringLiteral("chkEmpEMP_LUNI_YN"))->isChecked());
    EXPECT_FALSE(s->imgEMP_PIC->pixmap().isNull());
    EXPECT_EQ(s->lblRecordCount->text(), "RecordCount : 1");
    // The concurrent post valid today.
    ASSERT_EQ(s->cdsEmpAnn->recordCount(), 1);
    EXPECT_EQ(s->cdsEmpAnn->fieldByName(QStringLiteral("ANN_KIND_NAME")).asString(), "겸직");
    EXPECT_EQ(s->cdsEmpAnn->fieldByName(QStringLiteral("ANN_DUTY_NAME")).asString(), "팀장");

    // One row per list; the family member of no family relation and the unconfirmed order are
    // not listed.
    for (const char *list : { "Fam", "Schs", "Care", "Lice", "Lang", "Awrd1", "Awrd2", "Assu", "Educ", "Mexa", "Trip",
             "Luni", "Park1", "Park2" }) {
        const QString name = QString::fromLatin1(list);
        EXPECT_EQ(s->Component<data::DataSet>(QStringLiteral("cds") + name)->recordCount(), 1) << list;
        EXPECT_EQ(labelText(s, QStringLiteral("lbl") + name + QStringLiteral("RecordCount")), "RecordCount : 1")
            << list;
    }
    // The order list stands outside the loop because this employee has three confirmed orders, not
    // one.
    EXPECT_EQ(s->Component<data::DataSet>(QStringLiteral("cdsAnn"))->recordCount(), 3);

    // Reads the current row of a data set by name. For cdsAnn, with its three rows, the checks
    // below therefore describe the order the cursor stands on after loading.
    auto field = [s](const char *ds, const char *name) {
        return s->Component<data::DataSet>(QLatin1String(ds))->fieldByName(QLatin1String(name)).asString();
    };
    EXPECT_EQ(field("cdsFam", "FAM_REL_NAME"), "부");
    // Just the unit behind the number is checked, so the test holds whatever age the row gives.
    EXPECT_TRUE(field("cdsFam", "FAM_AGE").endsWith(u'세'));
    EXPECT_EQ(field("cdsFam", "FAM_SOC_ID"), "6001011234567");
    EXPECT_EQ(field("cdsSchs", "SCHS_COMP_BA_TYPE_NAME"), "전");
    EXPECT_EQ(field("cdsLice", "LICE_CERT_NAME"), "정보처리기사");
    EXPECT_EQ(field("cdsLice", "LICE_SPEC_NAME"), "정보");
    EXPECT_EQ(field("cdsAwrd2", "AWRD_NAME"), "견책");
    EXPECT_EQ(field("cdsAssu", "ASSU_1_ADDR1"), "서울시 중구");
    EXPECT_EQ(field("cdsAssu", "ASSU_2_TYPE_NAME"), "없음");
    EXPECT_EQ(field("cdsMexa", "MEXA_HOSP_NAME"), "중앙병원");
    EXPECT_EQ(field("cdsTrip", "TRIP_CNTRY_NAME"), "미국");
    EXPECT_TRUE(field("cdsAnn", "ANN_AFF_DEPT_NAME").startsWith(QStringLiteral("회사"))); // the path as of the order
    // Together with the line above this fixes the two ends of the department path and leaves the
    // levels between them open.
    EXPECT_TRUE(field("cdsAnn", "ANN_AFF_DEPT_NAME").endsWith(QStringLiteral("시설팀")));
    EXPECT_EQ(field("cdsAnn", "ANN_NAME"), "겸직");
    // Date edits and combo boxes show the current row.
    EXPECT_EQ(s->Component<widgets::MaskEdit>(QStringLiteral("medCareCARE_ENT_DATE"))->text(), "2012-03-01");
    EXPECT_EQ(s->Component<QComboBox>(QStringLiteral("cmbSchsSCHS_COMP_BA_TYPE"))->currentIndex(), 0);
    // Cells hold formatted text, so the amount is compared with its thousands separators.
    EXPECT_EQ(s->Component<widgets::Grid>(QStringLiteral("rgrCare"))->cellText(0, 6), "2,500,000");
    // A successful search must not raise any message.
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

// Typing the beginning of a name is enough: leaving the edit replaces it with the employee number
// and shows the full name beside it. The search itself still waits for F3.
TEST_F(MasterTest, ATypedNameFindsTheNumberToSearch)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    driver->type(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("홍길"));
    // Moving the focus away is what starts the look-up; typing alone does not replace the text.
    driver->focus(QStringLiteral("pgcEmp"));
    EXPECT_EQ(s->edtSearchEMP_NO->text(), "10190001");
    EXPECT_EQ(s->wlbSearchEMP_K_NAME->text(), "홍길동");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(s->CurEmpNo, "10190001");
    EXPECT_EQ(s->Component<data::DataSet>(QStringLiteral("cdsFam"))->recordCount(), 1);
}

TEST_F(MasterTest, AnUnknownNumberOrOneOutsideTheRightsLoadsNobody)
{
    // A number handed in (not typed, so no look-up on leaving the edit) that does not exist,
    // after a search that found somebody.
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    // Cancelling from browsing returns to the idle screen, where a new search can be made.
    s->bbtCancelClick();
    // The focus is moved off before the number is set, so that no look-up on leaving the edit can
    // follow and replace 10999999.
    driver->focus(QStringLiteral("pgcEmp"));
    s->edtSearchEMP_NO->setText(QStringLiteral("10999999"));
    s->bbtSearchClick();
    // The employee of the earlier search must be gone from the number, the fields and the photo,
    // not merely followed by an empty result.
    EXPECT_EQ(s->CurEmpNo, "");
    EXPECT_EQ(s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_K_NAME"))->text(), "");
    EXPECT_TRUE(s->imgEMP_PIC->pixmap().isNull());
    EXPECT_EQ(s->lblRecordCount->text(), "RecordCount : 0");
    EXPECT_FALSE(s->bbtEdit->isEnabled());
    EXPECT_FALSE(s->bbtDelete->isEnabled());
    // The page is switched because the Add button follows the current page: on the basics page HR
    // may add without an employee, on a topic page not.
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshFam"));
    EXPECT_EQ(labelText(s, QStringLiteral("lblFamRecordCount")), "RecordCount : 0");
    EXPECT_FALSE(s->bbtAdd->isEnabled()); // no employee: nothing to add to

    // A user without HR rights opens on himself; another employee's number loads nobody.
    delete form.data();
    // The old pointer went with the deleted form, so s has to be taken again before it is used.
    s = open(QStringLiteral("10000002"));
    EXPECT_EQ(s->edtSearchEMP_NO->text(), "10000002");
    s->bbtSearchClick();
    EXPECT_EQ(s->CurEmpNo, "10000002");
    s->bbtCancelClick();
    driver->focus(QStringLiteral("pgcEmp"));
    s->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    s->bbtSearchClick();
    EXPECT_EQ(s->CurEmpNo, "");
    EXPECT_EQ(s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_K_NAME"))->text(), "");
    // The lists must be empty too, or family data of an employee outside the user's rights would
    // show although the basics page is blank.
    EXPECT_EQ(s->Component<data::DataSet>(QStringLiteral("cdsFam"))->recordCount(), 0);

    // Typed into the edit, the number is not even offered: the look-up on leaving empties it.
    s->bbtCancelClick();
    driver->type(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("10190001"));
    driver->focus(QStringLiteral("pgcEmp"));
    // Compare the direct setText above: there the number stayed in the edit and the search found
    // nobody, here the look-up has already removed it.
    EXPECT_EQ(s->edtSearchEMP_NO->text(), "");
}

// F3 without a number loads nobody: every user gets the message and keeps the open search panel
// with its look-up, so that the number can be typed or picked at once.
TEST_F(MasterTest, AnEmptyNumberIsRefusedForEveryUser)
{
    for (const char *user : { "10000002", "10000001" }) {
        delete form.data();
        // The recorded messages are emptied for each user, because the check below compares the
        // whole list and would otherwise see the first user's message again.
        dialogs.clear();
        TfrmQAI010 *s = open(QLatin1String(user));
        // A user without HR rights opens with the own number already filled in, so the edit must
        // be emptied to reach the refusal.
        s->edtSearchEMP_NO->clear();
        driver->press(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(), QStringList { "사원번호(8자리)를 제대로 입력하세요." }) << user;
        // Guards the call to first() below, which needs at least one recorded dialog.
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
        // The refusal must leave the form idle. The checks from here on cover what the user needs
        // for another try: the open panel, the look-up button, the focus in the edit and the
        // search button.
        EXPECT_EQ(s->Mode, 0) << user;
        EXPECT_TRUE(s->panSearch->isEnabled()) << user;
        EXPECT_TRUE(s->ppwSearchEMP_NO->isEnabled()) << user;
        EXPECT_EQ(driver->focused(), "edtSearchEMP_NO") << user;
        EXPECT_TRUE(s->bbtSearch->isEnabled()) << user;
        EXPECT_FALSE(s->bbtCancel->isEnabled()) << user;
    }
}

// HR registers a new employee from the idle basics page; No leaves the screen idle.
TEST_F(MasterTest, HRAddsANewEmployeeFromTheIdleScreen)
{
    // No search is made here, so the form is idle and has no current employee during the whole
    // first part.
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    ASSERT_EQ(s->Mode, 0);
    EXPECT_TRUE(s->bbtAdd->isEnabled());
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshFam"));
    EXPECT_FALSE(s->bbtAdd->isEnabled()); // a topic needs its employee
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshEmp"));
    EXPECT_TRUE(s->bbtAdd->isEnabled());

    // The answer is queued first, because the question is asked and answered inside the click.
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtAdd"));
    // Comparing the whole list also proves that the question was asked exactly once.
    EXPECT_EQ(dialogs.texts(), QStringList { "신규 사원을 등록 하시겠습니까?" });
    EXPECT_EQ(s->Mode, 0);
    EXPECT_TRUE(s->panSearch->isEnabled());
    EXPECT_TRUE(s->bbtSearch->isEnabled());

    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtAdd"));
    // Mode 3 with an enabled name edit shows that Yes went straight to entering the new employee,
    // without a search before it.
    EXPECT_EQ(s->Mode, 3);
    EXPECT_TRUE(s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_K_NAME"))->isEnabled());

    // Without the HR right there is no 신규 at all.
    delete form.data();
    s = open(QStringLiteral("10000002"));
    EXPECT_EQ(s->Mode, 0);
    EXPECT_FALSE(s->bbtAdd->isEnabled());
}

// Leaving service shows in two ways: the status and the leaving date turn red, and adding, editing
// and deleting are refused even to an HR user.
TEST_F(MasterTest, ARetiredEmployeeShowsInRedAndIsLocked)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190002"));
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_STAY_NAME")), "퇴직");
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_RET_DATE")), "2024-06-30");
    EXPECT_EQ(s->wlbEmpEMP_STAY_NAME->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(s->wlbEmpEMP_RET_DATE->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (const char *tab : { "tshEmp", "tshFam", "tshAwrd", "tshAssu" }) {
        s->pgcEmp->setCurrentIndex(pageIndex(s, tab));
        // The flags are 0 or 1, so a sum of 0 means that all three are off.
        EXPECT_EQ(s->AllowAdd + s->AllowEdit + s->AllowDelete, 0) << tab;
        EXPECT_FALSE(s->bbtAdd->isEnabled()) << tab;
    }
    // The next employee in service is black again.
    s->bbtCancelClick();
    // The colour belongs to the labels, not to the record, so it has to be set back when the next
    // employee is loaded. Searching 10190001 in the same form shows that it is.
    s->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    s->bbtSearchClick();
    EXPECT_NE(s->wlbEmpEMP_STAY_NAME->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// The flags per page after a search: Add, Edit, Delete, Excel and the card button.
struct Flags
{
    // Component name of the page; its first three letters are cut off to build the names of the
    // list buttons.
    const char *tab;
    int list; // 0, or the list of a two-list page
    // Expected values of AllowAdd, AllowEdit, AllowDelete and AllowExcel, in this order.
    int add, edit, del, excel;
    // Whether BitBtn1, which opens the personnel card, is enabled on the page.
    bool card;
};

// Goes to each page in turn, picks the list where the page has two, and compares the rights the
// form then holds. The form must already show the employee, as no search is made here.
void expectMatrix(TfrmQAI010 *s, const std::vector<Flags> &rows, const char *who)
{
    for (const Flags &r : rows) {
        s->pgcEmp->setCurrentIndex(pageIndex(s, r.tab));
        if (r.list) {
            const QString stem = QString::fromLatin1(r.tab).mid(3);
            // For example tshAwrd with list 2 gives the stem Awrd and the button rbtAwrd2.
            s->Component<QRadioButton>(QStringLiteral("rbt") + stem + QString::number(r.list))->setChecked(true);
        }
        // Names the failing row in the test output, such as "hired tshAwrd2"; who tells apart
        // several calls within one test.
        const std::string at = std::string(who) + " " + r.tab + std::to_string(r.list);
        EXPECT_EQ(s->AllowAdd, r.add) << at;
        EXPECT_EQ(s->AllowEdit, r.edit) << at;
        EXPECT_EQ(s->AllowDelete, r.del) << at;
        EXPECT_EQ(s->AllowExcel, r.excel) << at;
        EXPECT_EQ(s->BitBtn1->isEnabled(), r.card) << at;
        // The right alone does not enable the button, there must also be a row. A guarantee page
        // without a row has AllowEdit 1 and still a disabled Edit button.
        EXPECT_EQ(s->bbtEdit->isEnabled(), r.edit == 1 && s->RecordCount > 0) << at;
    }
}

TEST_F(MasterTest, TheRightsOfEachPageForAnHrUser)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    // Four pages differ from the full rights of the others: the basics page of a hired employee
    // allows neither delete nor Excel, the guarantee page with its one row takes no second, and
    // the medical and order pages give Excel only.
    expectMatrix(s,
        { { "tshEmp", 0, 1, 1, 0, 0, true }, { "tshFam", 0, 1, 1, 1, 1, false }, { "tshSchs", 0, 1, 1, 1, 1, false },
            { "tshCare", 0, 1, 1, 1, 1, false }, { "tshLice", 0, 1, 1, 1, 1, false },
            { "tshLang", 0, 1, 1, 1, 1, false }, { "tshTrip", 0, 1, 1, 1, 1, false },
            { "tshAwrd", 1, 1, 1, 1, 1, true }, { "tshAwrd", 2, 1, 1, 1, 1, true }, { "tshEduc", 0, 1, 1, 1, 1, true },
            { "tshLuni", 0, 1, 1, 1, 1, true }, { "tshPark", 1, 1, 1, 1, 1, true }, { "tshPark", 2, 1, 1, 1, 1, true },
            { "tshAssu", 0, 0, 1, 1, 1, false }, { "tshMexa", 0, 0, 0, 0, 1, true },
            { "tshAnn", 0, 0, 0, 0, 1, true } },
        "hired");

    // An employee without a hire order may be deleted; a guarantee page without a row takes one.
    exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = NULL WHERE EMP_NO = '10190003'"));
    // The form is taken back to idle and searched anew, since the rights depend on the data loaded
    // with the employee.
    s->bbtCancelClick();
    s->edtSearchEMP_NO->setText(QStringLiteral("10190003"));
    s->bbtSearchClick();
    // Against the table above two flags change: Delete on the basics page goes from 0 to 1, and
    // Add on the guarantee page does too.
    expectMatrix(s, { { "tshEmp", 0, 1, 1, 1, 0, true }, { "tshAssu", 0, 1, 1, 1, 1, false } }, "new");
}

// On the own record such a user may edit the basics page and nothing else on the pages listed;
// Excel and the card are refused as well.
TEST_F(MasterTest, TheRightsOfEachPageForAUserWithoutHrRights)
{
    TfrmQAI010 *s = open(QStringLiteral("10000002"));
    // No number is entered, because the form opens with the user's own number for a user without
    // HR rights.
    s->bbtSearchClick();
    ASSERT_EQ(s->CurEmpNo, "10000002");
    expectMatrix(s,
        { { "tshEmp", 0, 0, 1, 0, 0, false }, { "tshFam", 0, 0, 0, 0, 0, false }, { "tshAwrd", 1, 0, 0, 0, 0, false },
            { "tshAssu", 0, 0, 0, 0, 0, false }, { "tshMexa", 0, 0, 0, 0, 0, false },
            { "tshAnn", 0, 0, 0, 0, 0, false } },
        "self");
    EXPECT_FALSE(s->chkPrintAllData->isEnabled());
}

// Changing the page or the list during an edit would separate the input panel from the row being
// edited, so the form holds both until the edit ends.
TEST_F(MasterTest, PagesAndListsStayWhileARowIsEdited)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshAwrd"));
    // Mode and the input state are set directly, in the place of pressing Edit, so no data set is
    // put into editing here.
    s->Mode = 2;
    s->SetInputState(3);
    // This switch must be undone by the form: the index checked next is still that of the award
    // page.
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshFam"));
    EXPECT_EQ(s->pgcEmp->currentIndex(), pageIndex(s, "tshAwrd"));
    // Of the panels checked here, just the input panel of the first list is enabled; the others of
    // that list and the whole second list are locked.
    EXPECT_TRUE(s->Component(QStringLiteral("panAwrd1Input"))->isEnabled());
    EXPECT_FALSE(s->Component(QStringLiteral("panAwrd1Left"))->isEnabled());
    EXPECT_FALSE(s->Component(QStringLiteral("panAwrd2Client"))->isEnabled());
    EXPECT_FALSE(s->Component(QStringLiteral("panAwrd1Display"))->isEnabled());

    // Both values go back together: Mode 1 marks browsing and SetInputState(1) unlocks the panels.
    s->Mode = 1;
    s->SetInputState(1);
    EXPECT_TRUE(s->Component(QStringLiteral("panAwrd2Client"))->isEnabled());
    EXPECT_EQ(s->TabDataName(), "Awrd1");
    // Choosing one list must switch the other off, because TabDataName builds its answer from the
    // page and the chosen list: Awrd with list 2 gives Awrd2. A page with one list gives the bare
    // stem, as Fam below.
    s->rbtAwrd2->setChecked(true);
    EXPECT_FALSE(s->rbtAwrd1->isChecked());
    EXPECT_EQ(s->TabDataName(), "Awrd2");
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshFam"));
    EXPECT_EQ(s->TabDataName(), "Fam");
}

// ---- The record cycle of the pages

TEST_F(MasterTest, ARowOfAListPageIsAddedEditedCancelledAndDeleted)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshCare"));
    auto *care = s->Component<data::DataSet>(QStringLiteral("cdsCare"));
    auto *input = s->Component(QStringLiteral("panCareInput"));
    auto *display = s->Component(QStringLiteral("panCareDisplay"));
    auto *entered = s->Component<widgets::MaskEdit>(QStringLiteral("medCareCARE_ENT_DATE"));
    auto *left = s->Component<widgets::MaskEdit>(QStringLiteral("medCareCARE_RET_DATE"));
    EXPECT_FALSE(input->isEnabled());

    // The keys stand for the buttons: F4 adds, F2 saves, F8 cancels and F9 deletes, each on the
    // current page.
    driver->press(Qt::Key_F4);
    ASSERT_EQ(s->Mode, 3);
    EXPECT_TRUE(care->isEditing());
    EXPECT_TRUE(input->isEnabled());
    EXPECT_FALSE(display->isEnabled());
    EXPECT_FALSE(s->panSearch->isEnabled());
    // Starting a new row must not leave the page, although the search panel and the display panel
    // are now locked.
    EXPECT_EQ(s->pgcEmp->currentIndex(), pageIndex(s, "tshCare"));
    entered->setText(QStringLiteral("2015-01-01"));
    left->setText(QStringLiteral("2016-12-31"));
    driver->type(QStringLiteral("dedCareCARE_COMP_NAME"), QStringLiteral("가나상사"));
    driver->press(Qt::Key_F2);
    // A complete row is saved without any message; a refused one would show up in this list.
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(s->Mode, 1);
    // Read from the table itself, because the data set would show the typed name even if nothing
    // had been stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CARE_COMP_NAME FROM QA040MS WHERE EMP_NO = '10190001' "
                                    "AND CARE_ENT_DATE = '2015-01-01'")),
        "가나상사");
    // The list had one row after the search, so the saved one makes two and the label has to
    // follow.
    EXPECT_EQ(care->recordCount(), 2);
    EXPECT_EQ(labelText(s, QStringLiteral("lblCareRecordCount")), "RecordCount : 2");
    EXPECT_FALSE(input->isEnabled());
    EXPECT_TRUE(display->isEnabled());
    EXPECT_TRUE(s->bbtEdit->isEnabled());

    // Cancel drops a new row.
    driver->press(Qt::Key_F4);
    driver->press(Qt::Key_F8);
    EXPECT_EQ(s->Mode, 1);
    // Still 2 and not 3: the row begun with F4 must leave neither the data set nor the counter
    // changed.
    EXPECT_EQ(care->recordCount(), 2);
    EXPECT_EQ(labelText(s, QStringLiteral("lblCareRecordCount")), "RecordCount : 2");

    // F9 deletes the current row, so the cursor has to be put on the added row first; otherwise
    // the employee's original row could go.
    ASSERT_TRUE(care->locate(QStringLiteral("CARE_ENT_DATE"), { QStringLiteral("2015-01-01") }));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // One row is left in the table, the one that was there before the test added its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QA040MS WHERE EMP_NO = '10190001'")), "1");
    EXPECT_EQ(care->recordCount(), 1);
    EXPECT_EQ(s->Mode, 1);
}

// A page with two lists has two data sets, and the radio button decides which one the record keys
// work on.
TEST_F(MasterTest, TheChosenListOfATwoListPageTakesTheNewRow)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshAwrd"));
    s->rbtAwrd2->setChecked(true);
    auto *awards = s->Component<data::DataSet>(QStringLiteral("cdsAwrd1"));
    auto *penalties = s->Component<data::DataSet>(QStringLiteral("cdsAwrd2"));
    driver->press(Qt::Key_F4);
    ASSERT_EQ(s->Mode, 3);
    EXPECT_TRUE(penalties->isEditing());
    // The first list must stay untouched, otherwise a penalty would be entered among the awards.
    EXPECT_FALSE(awards->isEditing());
    EXPECT_TRUE(s->Component(QStringLiteral("panAwrd2Input"))->isEnabled());
    EXPECT_FALSE(s->Component(QStringLiteral("panAwrd1Client"))->isEnabled());
    driver->press(Qt::Key_F8);
    EXPECT_EQ(s->Mode, 1);
    // Cancelling removes the begun row, so the count is back at the one row the search loaded, and
    // the choice of the second list survives.
    EXPECT_EQ(penalties->recordCount(), 1);
    EXPECT_TRUE(s->Component(QStringLiteral("panAwrd1Client"))->isEnabled());
    EXPECT_TRUE(s->rbtAwrd2->isChecked());
    EXPECT_EQ(s->TabDataName(), "Awrd2");

    // Back on the page after another, the chosen list is still the one worked on.
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshFam"));
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshAwrd"));
    driver->press(Qt::Key_F4);
    EXPECT_TRUE(penalties->isEditing());
    EXPECT_FALSE(awards->isEditing());
    driver->press(Qt::Key_F8);
}

// Cancel has two stages: from editing it returns to browsing with the stored values, and from
// browsing it returns to the idle screen and clears what was loaded.
TEST_F(MasterTest, CancelShowsTheEmployeeAgainAndBrowsingsEndEmptiesEveryPage)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    auto *name = s->Component<QLineEdit>(QStringLiteral("edtEmpEMP_K_NAME"));
    driver->press(Qt::Key_F5);
    ASSERT_EQ(s->Mode, 2);
    EXPECT_TRUE(s->panEmpInput->isEnabled());
    // The name is changed on the screen but not saved, so the old name appearing after F8 must
    // come from restoring the record.
    name->setText(QStringLiteral("바뀐이름"));
    driver->press(Qt::Key_F8);
    EXPECT_EQ(s->Mode, 1);
    EXPECT_EQ(name->text(), "홍길동");
    EXPECT_FALSE(s->panEmpInput->isEnabled());
    EXPECT_TRUE(s->bbtEdit->isEnabled());

    // A new employee not wanted: nothing changes.
    dialogs.answer(QMessageBox::No);
    // On the basics page F4 asks about a new employee, and it does so while another one is shown;
    // No must keep that one.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(s->Mode, 1);
    EXPECT_EQ(name->text(), "홍길동");
    EXPECT_EQ(s->CurEmpNo, "10190001");

    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshAwrd"));
    // The second list is chosen to show that going idle sets the choice back to the first.
    s->rbtAwrd2->setChecked(true);
    driver->press(Qt::Key_F8);
    EXPECT_EQ(s->Mode, 0);
    EXPECT_TRUE(s->bbtSearch->isEnabled());
    EXPECT_TRUE(s->panSearch->isEnabled());
    EXPECT_TRUE(s->rbtAwrd1->isChecked());
    EXPECT_FALSE(s->rbtAwrd2->isChecked());
    for (const char *list : { "Fam", "Care", "Awrd1", "Awrd2", "Ann" }) {
        // The data sets must be closed, not just empty, and the counters are set to 0 along with
        // them.
        EXPECT_FALSE(s->Component<data::DataSet>(QStringLiteral("cds") + QLatin1String(list))->isActive()) << list;
        EXPECT_EQ(labelText(s, QStringLiteral("lbl") + QLatin1String(list) + QStringLiteral("RecordCount")),
            "RecordCount : 0")
            << list;
    }
    EXPECT_FALSE(s->cdsEmp->isActive());
    EXPECT_FALSE(s->cdsEmpAnn->isActive());
    EXPECT_EQ(name->text(), "");
    EXPECT_TRUE(s->imgEMP_PIC->pixmap().isNull());
    // An empty date edit may still give its separators and blanks, so these are removed before the
    // comparison.
    EXPECT_EQ(
        s->Component<widgets::MaskEdit>(QStringLiteral("medCareCARE_ENT_DATE"))->text().remove(u'-').trimmed(), "");

    // Searched again, every page is back.
    s->bbtSearchClick();
    // No number was entered again, so the search edit must have kept 10190001 through the cancel.
    EXPECT_EQ(s->Mode, 1);
    EXPECT_EQ(name->text(), "홍길동");
    EXPECT_EQ(s->Component<data::DataSet>(QStringLiteral("cdsAwrd2"))->recordCount(), 1);
}

// Page names and bare data names lead to the same code, and both lists of a page share one: Awrd2
// and tshAwrd both give 8. The two park lists are told apart by TabDataName, where 16 gives Park1.
TEST_F(MasterTest, TabCodesAndDataNames)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    const QList<std::pair<const char *, int>> codes = { { "tshEmp", 2 }, { "Fam", 3 }, { "tshSchs", 4 }, { "Care", 5 },
        { "Lice", 6 }, { "Lang", 7 }, { "Awrd2", 8 }, { "tshAwrd", 8 }, { "Assu", 9 }, { "Educ", 10 }, { "Mexa", 11 },
        { "Trip", 12 }, { "Luni", 13 }, { "Ann", 14 }, { "Eval", 15 }, { "Park1", 16 }, { "other", 2 } };
    // An unknown name such as "other" falls back to 2, the code of the basics page, instead of
    // reporting an error.
    for (const auto &[name, code] : codes)
        EXPECT_EQ(s->TabCodeOf(QLatin1String(name)), code) << name;
    EXPECT_EQ(s->TabStem(0), "Emp");
    EXPECT_EQ(s->TabStem(13), "Luni");
    EXPECT_EQ(s->TabDataName(16), "Park1");
}

// Two fields are worked out when the user leaves another one: the sex from the resident number,
// the contract end from its start and the chosen term.
TEST_F(MasterTest, TheResidentNumberGivesTheSexAndTheContractTermItsEnd)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->Mode = 2;
    s->SetInputState(3);
    auto *socId = s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_SOC_ID"));
    auto *male = s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_SEX_TYPE_M"));
    auto *female = s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_SEX_TYPE_F"));
    s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CNTRY_IO_TYPE_I"))->setChecked(true);
    // The seventh digit decides: 2 in 7111252225417 gives female, 1 in 8901211277959 gives male.
    // The third number differs from the second in its last digit alone, the check digit, and no
    // longer adds up, so both buttons go off although male was on before.
    const QList<std::tuple<const char *, bool, bool>> cases
        = { { "7111252225417", false, true }, { "8901211277959", true, false }, { "8901211277950", false, false } };
    for (const auto &[number, m, fe] : cases) {
        socId->setText(QLatin1String(number));
        // Called directly with the edit as the sender, as setText does not leave the field.
        s->ControlExit(socId);
        EXPECT_EQ(male->isChecked(), m) << number;
        EXPECT_EQ(female->isChecked(), fe) << number;
    }
    // The group stays locked during the edit, because the sex follows from the number and is not
    // chosen.
    EXPECT_FALSE(s->Component(QStringLiteral("grpEmpEMP_SEX_TYPE"))->isEnabled());

    auto *start = s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_CONT_BGN_DATE"));
    auto *end = s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_CONT_END_DATE"));
    // The end is the day before the term is over: a year from 2024-03-01 ends on 2025-02-28. Six
    // months from 2024-08-31 reach 2025-02-28, as February has no 31st, and one day less is
    // 2025-02-27. The last two rows expect the end left by the second, so the order of the rows
    // matters.
    const QList<std::tuple<const char *, const char *, const char *>> terms = { { "4", "2024-03-01", "2025-02-28" },
        { "2", "2024-08-31", "2025-02-27" }, { "6", "2024-03-01", "2025-02-27" }, { "5", "2024-03-01", "2025-02-27" } };
    for (const auto &[term, from, to] : terms) {
        s->Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CON_TERM_") + QLatin1String(term))->setChecked(true);
        start->setText(QLatin1String(from));
        s->ControlExit(start);
        EXPECT_EQ(end->text(), QLatin1String(to)) << term; // 15 months and other leave the end
    }
}

// The part behind the point counts months and is no decimal fraction: 5.03 is five years and three
// months. A begun month counts in full, so 2020-01-01 to 2021-03-01 gives 1.02 and to 2021-03-15
// gives 1.03. An empty end date gives an empty result, not zero.
TEST_F(MasterTest, CareerLengthInYearsAndMonths)
{
    const QList<std::tuple<const char *, const char *, const char *>> cases = { { "2020-01-01", "2021-03-01", "1.02" },
        { "2020-01-01", "2021-03-15", "1.03" }, { "2015-01-01", "2020-04-01", "5.03" },
        { "2020-01-01", "2020-01-01", "0.00" }, { "2020-01-01", "", "" } };
    for (const auto &[from, to, term] : cases)
        EXPECT_EQ(TfrmQAI010::CareerTerm(db(), QLatin1String(from), QLatin1String(to)), QLatin1String(term)) << to;
}

// A picture that cannot be decoded must not stop the search: the employee is loaded, the picture
// stays empty and no message appears.
TEST_F(MasterTest, AStoredPhotoThatIsNoJpegShowsNoPicture)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190003"));
    EXPECT_EQ(s->CurEmpNo, "10190003");
    EXPECT_TRUE(s->imgEMP_PIC->pixmap().isNull());
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

// Leaving the address picker without a choice must not overwrite the postal code and address
// already on the screen.
TEST_F(MasterTest, ClosingTheAddressPickerKeepsTheAddress)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_ZIP"))->setText(QStringLiteral("04524"));
    s->Component<QLabel>(QStringLiteral("wlbEmpEMP_ADDR1"))->setText(QStringLiteral("서울시 중구"));
    QString shown;
    // Notes which dialog was opened and answers it with 0, the value of QDialog::Rejected. It has
    // to be registered before the click, which opens the dialog.
    dialogs.answerDialog([&shown](QDialog &dialog) {
        shown = dialog.objectName();
        return 0;
    });
    s->bbt_help_searchEMP_ZIPClick();
    EXPECT_EQ(shown, "dlgQZA010");
    EXPECT_EQ(s->Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_ZIP"))->text(), "04524");
    EXPECT_EQ(labelText(s, QStringLiteral("wlbEmpEMP_ADDR1")), "서울시 중구");
}

// ---- The personnel card

TEST_F(MasterTest, TheCardOfEachPage)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    // Page, list and the expected card definition. An empty definition marks pages where the
    // button is enabled and the window opens, but no report is loaded into it.
    const QList<std::tuple<const char *, int, const char *>> cases
        = { { "tshEmp", 0, "emp_info_net_card(2010)_1.mrd" }, { "tshAwrd", 1, "emp_info_net_card(2009)_2.mrd" },
              { "tshEduc", 0, "emp_info_net_card(2009)_3.mrd" }, { "tshMexa", 0, "emp_info_net_card(2009)_4.mrd" },
              { "tshLuni", 0, "emp_info_net_card(2009)_5.mrd" }, { "tshAnn", 0, "emp_info_net_card(2009)_6.mrd" },
              { "tshAwrd", 2, "" }, { "tshPark", 1, "" }, { "tshPark", 2, "" } };
    for (const auto &[tab, list, definition] : cases) {
        s->pgcEmp->setCurrentIndex(pageIndex(s, tab));
        if (list)
            s->Component<QRadioButton>(QStringLiteral("rbt") + QLatin1String(tab).mid(3) + QString::number(list))
                ->setChecked(true);
        ASSERT_TRUE(s->BitBtn1->isEnabled()) << tab;
        s->BitBtn1->click();
        ASSERT_TRUE(s->LastCard) << tab;
        TfrmQAP010 *card = s->LastCard;
        EXPECT_EQ(card->windowTitle(), "인사카드");
        EXPECT_EQ(card->EmpNo, "10190001");
        // The viewer records the calls made on it, so the whole sequence and its order are
        // compared. The three settings come first for each page; the call that opens the report
        // follows when there is a definition.
        QStringList expected { "93(0)", "AutoAdjust=0", "ZoomRatio=90" };
        if (*definition)
            expected
                << QStringLiteral("14(http://:8080/report/인사급여/%1, /rp [10190001])").arg(QLatin1String(definition));
        EXPECT_EQ(card->Rdviewer401->operations(), expected) << tab << list;
        EXPECT_EQ(card->Rdviewer401->zoomRatio(), 90);
        card->close();
    }
}

// With the option for all data set, the card no longer depends on the page or on the employee
// shown: the number is taken from the search edit and one full definition is used.
TEST_F(MasterTest, TheFullCardUsesTheNumberInTheSearchEdit)
{
    TfrmQAI010 *s = open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    s->pgcEmp->setCurrentIndex(pageIndex(s, "tshAwrd"));
    // The second award list has no card of its own, so a loaded report can come only from the
    // option set below.
    s->rbtAwrd2->setChecked(true);
    s->chkPrintAllData->setChecked(true);
    // Differs on purpose from the employee on the screen, 10190001, so that the check of the
    // parameters tells the two sources apart.
    s->edtSearchEMP_NO->setText(QStringLiteral("10190002"));
    s->BitBtn1->click();
    ASSERT_TRUE(s->LastCard);
    // Like every viewer window, the card opens at a readable size in the middle of the screen,
    // not at a small fixed size in the corner over the main window's menu.
    const QRect available = s->screen()->availableGeometry();
    EXPECT_EQ(s->LastCard->geometry(), insa::widgets::readableCentredGeometry(available));
    EXPECT_NE(s->LastCard->geometry().topLeft(), available.topLeft());
    EXPECT_EQ(s->LastCard->PrintAll, "1");
    EXPECT_EQ(s->LastCard->Rdviewer401->parameters(), "/rp [10190002]");
    EXPECT_TRUE(s->LastCard->Rdviewer401->address().endsWith(
        QStringLiteral("/report/인사급여/emp_info_net_card(2010)_edit.mrd")));
    s->LastCard->close();
}

// Needs neither the fixture nor the master form: the card window is filled by hand and just its
// address is worked out.
TEST(PersonnelCard, AddressFromTheReportServerSetting)
{
    TfrmQAP010 card;
    card.Server.host = QStringLiteral("report.example");
    card.Server.scheme = QStringLiteral("https");
    card.EmpNo = QStringLiteral("10190001");
    card.TabName = QStringLiteral("Luni");
    // The flag "1" selects the full card even for the family page, which without it has no
    // definition, as the next check shows.
    EXPECT_EQ(
        TfrmQAP010::CardDefinition(QStringLiteral("Fam"), QStringLiteral("1")), "emp_info_net_card(2010)_edit.mrd");
    EXPECT_EQ(TfrmQAP010::CardDefinition(QStringLiteral("Fam"), QString()), "");
    // Scheme and host come from the server setting, while the definition follows from the page
    // name Luni.
    EXPECT_EQ(card.Server.address(TfrmQAP010::CardDefinition(card.TabName, card.PrintAll)),
        "https://report.example:8080/report/인사급여/emp_info_net_card(2009)_5.mrd");
}

// ---- Hand-over from another screen

class MasterHost : public ProgramHost
{
public:
    // Becomes null by itself when the form is deleted, so openProgram then creates a new one
    // instead of returning a dead pointer.
    QPointer<TfrmQAI010> screen;
    // Creates the form on the first request and returns the same one afterwards, which lets a
    // second hand-over reach the form already open. Other program ids give null.
    QWidget *openProgram(const QString &id) override
    {
        if (id != QLatin1String("QAI010"))
            return nullptr;
        if (!screen)
            screen = forms::createForm<TfrmQAI010>();
        return screen;
    }
    // Reports the form without creating it, so null here means that it is not open yet.
    QWidget *findProgram(const QString &id) const override
    {
        return id == QLatin1String("QAI010") ? screen.data() : nullptr;
    }
    void closeProgram(QWidget *s) override { delete s; }
};

// The number travels in HandOverParam1: the caller sets it, RefreshProgram reaches the form
// through the installed host, and the form searches without a key being pressed.
TEST_F(MasterTest, AHandedOverNumberIsSearchedAtOnceAndReplacesTheShownOne)
{
    // The form is not opened through the fixture here, so the user has to be set first; an HR user
    // may see the other employees' numbers.
    SessionEmpNo = QStringLiteral("10000001");
    MasterHost host;
    ProgramHost::setInstance(&host);
    HandOverParam1 = QStringLiteral("10190001");
    RefreshProgram(QStringLiteral("QAI010"));
    ASSERT_TRUE(host.screen);
    // The host created the form, so the fixture's own pointer to it is set by hand.
    form = host.screen.data();
    EXPECT_EQ(host.screen->edtSearchEMP_NO->text(), "10190001");
    EXPECT_EQ(host.screen->CurEmpNo, "10190001");
    EXPECT_EQ(host.screen->Mode, 1);
    // The parameter is used up by the search, so a later refresh does not repeat it.
    EXPECT_TRUE(HandOverParam1.isEmpty());

    // The form is now open and browsing 10190001. The second number must replace that employee
    // without a cancel in between.
    HandOverParam1 = QStringLiteral("10190002");
    RefreshProgram(QStringLiteral("QAI010"));
    EXPECT_EQ(host.screen->CurEmpNo, "10190002");
    EXPECT_EQ(labelText(host.screen, QStringLiteral("wlbEmpEMP_STAY_NAME")), "퇴직");
    // The host is a local object, so the global pointer to it has to be cleared before the test
    // ends; otherwise later code would reach a destroyed host.
    ProgramHost::setInstance(nullptr);
}

} // namespace
