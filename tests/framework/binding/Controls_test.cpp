/*
 * Checks the helpers that read, write and reset controls, using widgets built on the spot without
 * a database. The first tests turn the state of combo boxes, radio buttons and check boxes into
 * codes and back. The later ones put named controls under a panel or form, because prefixes and
 * stems decide which label, edit or field a helper touches. Steps within a test build on each
 * other: a control keeps what an earlier call left in it, and later expectations rely on that.
 */
#include "framework/binding/Binding.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include "tests/framework/binding/Named.h"
#include <QDate>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace insa;

namespace {

using insa::test::named;

// The given code is compared with the start of the item codes, and the last hit is kept. An empty
// code gives -1, although any code could be said to start with it.
TEST(BindingControls, ComboIndexOfCodeTakesTheLastItemStartingWithTheCode)
{
    widgets::ComboBox combo;
    combo.addCodeItem(QStringLiteral("일반"), QStringLiteral("1"));
    combo.addCodeItem(QStringLiteral("십"), QStringLiteral("10"));
    combo.addCodeItem(QStringLiteral("십일"), QStringLiteral("11"));
    combo.addCodeItem(QStringLiteral("이십"), QStringLiteral("20"));
    // The codes 1, 10 and 11 at indexes 0 to 2 all start with 1, so the result is 2 and not the
    // exact match at 0.
    EXPECT_EQ(ComboIndexOfCode(&combo, QStringLiteral("1")), 2);
    EXPECT_EQ(ComboIndexOfCode(&combo, QStringLiteral("10")), 1);
    EXPECT_EQ(ComboIndexOfCode(&combo, QStringLiteral("20")), 3);
    EXPECT_EQ(ComboIndexOfCode(&combo, QStringLiteral("3")), -1);
    EXPECT_EQ(ComboIndexOfCode(&combo, QString()), -1);

    // A plain combo box whose items are the padded texts themselves.
    QComboBox plain;
    // ComboItem packs text and code into one string, so the code is found here without
    // addCodeItem; B matches B1 at index 1.
    plain.addItems({ ComboItem(QStringLiteral("가"), QStringLiteral("A1")),
        ComboItem(QStringLiteral("나"), QStringLiteral("B1")) });
    EXPECT_EQ(ComboIndexOfCode(&plain, QStringLiteral("B")), 1);
}

// The second argument chooses the source of the value: option characters are indexed by button, an
// asterisk takes the tool tip, and a null string takes the caption.
TEST(BindingControls, RadioValueByValuesHintsAndCaptions)
{
    widgets::RadioGroup group;
    group.setItems({ QStringLiteral("예"), QStringLiteral("아니오") });
    group.button(0)->setToolTip(QStringLiteral("Y1"));
    group.button(1)->setToolTip(QStringLiteral("N1"));

    EXPECT_FALSE(AnyRadioChecked(&group));
    // Nothing is checked yet, and YN has just one character per button, so none is left over to
    // stand for no choice.
    EXPECT_EQ(RadioValue(&group, QStringLiteral("YN")), "");
    EXPECT_EQ(RadioValue(&group, QStringLiteral("YNX")), "X"); // the character after the last option
    EXPECT_EQ(RadioValue(&group, QStringLiteral("*")), "");
    EXPECT_EQ(RadioValue(&group, QString()), "");

    group.button(1)->setChecked(true);
    EXPECT_TRUE(AnyRadioChecked(&group));
    // Button 1 now gives three values from one state: character 1 of YN, its tool tip and its
    // caption.
    EXPECT_EQ(RadioValue(&group, QStringLiteral("YN")), "N");
    EXPECT_EQ(RadioValue(&group, QStringLiteral("*")), "N1");
    EXPECT_EQ(RadioValue(&group, QString()), "아니오");
}

// The position of the value among the options is the index of the button to check: N is at 1 in
// YN, so b is checked. A value that is not among the options clears the group.
TEST(BindingControls, SetRadioFromValue)
{
    // Radio buttons standing directly in a panel form a group as well.
    widgets::Panel panel;
    auto *a = new QRadioButton(QStringLiteral("A"), &panel);
    auto *b = new QRadioButton(QStringLiteral("B"), &panel);
    SetRadioFromValue(&panel, QStringLiteral("N"), QStringLiteral("YN"));
    EXPECT_TRUE(b->isChecked());
    SetRadioFromValue(&panel, QStringLiteral("Y"), QStringLiteral("YN"));
    EXPECT_TRUE(a->isChecked());
    for (const char *value : { "", " ", "X" }) {
        // Qt refuses setChecked(false) on the checked button of an auto-exclusive group, so
        // reaching a state with no button checked takes more than unchecking the buttons in turn.
        SetRadioFromValue(&panel, QString::fromUtf8(value), QStringLiteral("YN"));
        EXPECT_FALSE(AnyRadioChecked(&panel)) << value;
        // Gives the next value something to clear; without it the later passes would succeed on a
        // group that was already empty.
        a->setChecked(true);
    }
}

// CheckBoxValue returns its second, third or fourth argument for checked, unchecked and partly
// checked. SetCheckFromValue goes the other way for two values, and a blank counts as unchecked.
TEST(BindingControls, CheckBoxValueAndSetCheckFromValue)
{
    widgets::CheckBox check;
    check.setTristate(true);
    const QString y = QStringLiteral("Y"), n = QStringLiteral("N"), g = QStringLiteral("G");
    check.setCheckState(Qt::Checked);
    EXPECT_EQ(CheckBoxValue(&check, y, n, g), y);
    check.setCheckState(Qt::Unchecked);
    EXPECT_EQ(CheckBoxValue(&check, y, n, g), n);
    check.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(CheckBoxValue(&check, y, n, g), g);

    // The unknown value 9 is tried from both starting states, because one alone could not tell an
    // unchanged box from one forced into that state.
    const struct
    {
        Qt::CheckState before;
        const char *value;
        Qt::CheckState after;
    } cases[] = {
        { Qt::Unchecked, "1", Qt::Checked },
        { Qt::Checked, "0", Qt::Unchecked },
        { Qt::Checked, "  ", Qt::Unchecked },
        { Qt::Checked, "9", Qt::Checked }, // neither value: unchanged
        { Qt::Unchecked, "9", Qt::Unchecked },
    };
    for (const auto &c : cases) {
        // The cases share one box, so the starting state is set anew for each.
        check.setCheckState(c.before);
        SetCheckFromValue(&check, QString::fromUtf8(c.value), QStringLiteral("1"), QStringLiteral("0"));
        EXPECT_EQ(check.checkState(), c.after) << c.value;
    }
}

// A first argument of true means locked, not editable. Called with true, true the function locks
// and keeps the values; with false, false it opens and clears. It also reaches the controls of the
// nested panInner.
TEST(BindingControls, SetPanelEditableOpensLocksAndClears)
{
    widgets::Panel panel;
    auto *edit = named<widgets::Edit>(&panel, QStringLiteral("edtCODE"));
    auto *fixed = named<widgets::Edit>(&panel, QStringLiteral("edtFIXED"));
    // Set before the first call, so that the test can tell an edit that is read-only by itself
    // from one locked with the panel.
    fixed->setReadOnly(true);
    auto *caption = named<widgets::Label>(&panel, QStringLiteral("lblCODE"));
    auto *name = named<widgets::Label>(&panel, QStringLiteral("wlbCODE_NAME"));
    auto *inner = named<widgets::Panel>(&panel, QStringLiteral("panInner"));
    auto *check = named<widgets::CheckBox>(inner, QStringLiteral("chkFLAG_YN"));
    auto *combo = named<widgets::ComboBox>(inner, QStringLiteral("cmbKIND"));
    auto *date = named<widgets::MaskEdit>(inner, QStringLiteral("medBASE_DATE"));
    date->setEditMask(QStringLiteral("9999-99-99;1;_"));
    auto *dept = named<TDeptBtn>(inner, QStringLiteral("ppdDEPT_CODE"));
    int dateChanges = 0;
    OnChange(date) = [&](QObject *) { ++dateChanges; };

    edit->setText(QStringLiteral("A1"));
    fixed->setText(QStringLiteral("고정"));
    caption->setText(QStringLiteral("코드"));
    name->setText(QStringLiteral("이름"));
    check->setChecked(true);
    combo->addCodeItem(QStringLiteral("가"), QStringLiteral("1"));
    combo->setCurrentIndex(0);

    SetPanelEditable(&panel, true, true);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(widgets::controlColor(edit), widgets::colors::buttonFace());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(dept->isEnabled());
    EXPECT_EQ(edit->text(), "A1");
    // Locking leaves the values alone, so the date handler has no reason to run.
    EXPECT_EQ(dateChanges, 0);

    SetPanelEditable(&panel, false, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(widgets::controlColor(edit), widgets::colors::window());
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(fixed->isEnabled()); // a read-only edit stays locked
    // Staying locked does not spare an edit from clearing: 고정 is gone too.
    EXPECT_EQ(fixed->text(), "");
    // lblCODE and wlbCODE_NAME are of the same class, so the name prefix is what separates a
    // caption from a looked-up value.
    EXPECT_EQ(caption->text(), "코드"); // captions are not values
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(check->isChecked());
    // Clearing drops the selection and does not pick the first item.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(dateChanges, 1); // the date's handler runs also for an edit that was empty
    EXPECT_TRUE(dept->isEnabled());
    // Opening also sets RefeDate of the department button to the current date.
    EXPECT_EQ(dept->RefeDate, QDate::currentDate());
}

// The chosen row is taken from the button's ReturnValue. Which columns count as code and name
// differs between the look-ups, so a change to the column order of a query also changes what is
// written here.
TEST(BindingControls, LookupCodeNameDBWritesTheChosenRow)
{
    QWidget form;
    auto *edtPOS_CODE = named<widgets::Edit>(&form, QStringLiteral("edtPOS_CODE"));
    auto *wlbPOS_NAME = named<widgets::Label>(&form, QStringLiteral("wlbPOS_NAME"));
    auto *ppwPOS_CODE = named<TPopupBtn>(&form, QStringLiteral("ppwPOS_CODE"));
    auto *edtDEPT_CODE = named<widgets::Edit>(&form, QStringLiteral("edtDEPT_CODE"));
    auto *wlbDEPT_NAME = named<widgets::Label>(&form, QStringLiteral("wlbDEPT_NAME"));
    auto *ppdDEPT_CODE = named<TDeptBtn>(&form, QStringLiteral("ppdDEPT_CODE"));
    auto *edtZIP_CODE = named<widgets::Edit>(&form, QStringLiteral("edtZIP_CODE"));
    auto *edtADDR = named<widgets::Edit>(&form, QStringLiteral("edtADDR"));
    auto *ppwZIP_CODE = named<TPopupBtn>(&form, QStringLiteral("ppwZIP_CODE"));
    auto *edtX1 = named<widgets::Edit>(&form, QStringLiteral("edtX1"));
    auto *edtX2 = named<widgets::Edit>(&form, QStringLiteral("edtX2"));

    // Found by the button's name: code second to last, name last.
    ppwPOS_CODE->ReturnValue = QStringList { "부서", "01", "부장" };
    // No targets are passed, so the stem POS_CODE leads to edtPOS_CODE and wlbPOS_NAME. Of the
    // three columns, indexes 1 and 2 are used and 부서 is dropped.
    LookupCodeNameDB(&form, ppwPOS_CODE);
    EXPECT_EQ(edtPOS_CODE->text(), "01");
    EXPECT_EQ(wlbPOS_NAME->text(), "부장");

    // A department: code, name and the path as the code's hint.
    ppdDEPT_CODE->ReturnValue
        = QStringList { "A100", "인사팀", "A000", "본부", "2", "Y", "본부－인사팀", "0000A000A100" };
    // This row is read from the front: index 0 is the code and 1 the name, while the tool tip
    // comes from index 7, the last of eight columns.
    LookupCodeNameDB(&form, ppdDEPT_CODE);
    EXPECT_EQ(edtDEPT_CODE->text(), "A100");
    EXPECT_EQ(wlbDEPT_NAME->text(), "인사팀");
    EXPECT_EQ(edtDEPT_CODE->toolTip(), "0000A000A100");

    // The zip look-up: the code is the fourth column, the name the three address columns.
    ppwZIP_CODE->ReturnValue = QStringList { "역삼동", "서울", "강남구", "06234", " " };
    // The address joins indexes 1, 2 and 0 with spaces, which turns 역삼동, 서울, 강남구 into 서울 강남구 역삼동.
    // The blank fifth column adds nothing.
    LookupCodeNameDB(&form, ppwZIP_CODE, edtZIP_CODE, edtADDR);
    EXPECT_EQ(edtZIP_CODE->text(), "06234");
    EXPECT_EQ(edtADDR->text(), "서울 강남구 역삼동");

    // Two further controls take the columns before code and name.
    ppwPOS_CODE->ReturnValue = QStringList { "a", "b", "c", "d" };
    // The extra controls come last in the call but take the leading columns: edtX1 gets a and
    // edtX2 gets b, while c and d remain code and name.
    LookupCodeNameDB(&form, ppwPOS_CODE, edtPOS_CODE, wlbPOS_NAME, edtX1, edtX2);
    EXPECT_EQ(QStringList({ edtX1->text(), edtX2->text(), edtPOS_CODE->text(), wlbPOS_NAME->text() }),
        QStringList({ "a", "b", "c", "d" }));

    // A cancelled window writes nothing.
    ppwPOS_CODE->ReturnValue.clear();
    LookupCodeNameDB(&form, ppwPOS_CODE);
    // A list holding one null string counts as cancelled just like an empty list, so A100 from the
    // earlier look-up must survive.
    ppdDEPT_CODE->ReturnValue = QStringList { QString() };
    LookupCodeNameDB(&form, ppdDEPT_CODE);
    EXPECT_EQ(edtPOS_CODE->text(), "c");
    EXPECT_EQ(edtDEPT_CODE->text(), "A100");
}

// Without a panEmpInput the search falls back to panInput with an empty stem, so chkEMP_PROBA_YN
// must carry the whole field name after its prefix.
TEST(BindingControls, InitNewRecordWithoutADataSetPanelUsesPanInputAndFullStems)
{
    QWidget form;
    auto *ds = new data::DataSet(&form);
    ds->setObjectName(QStringLiteral("cdsEmp"));
    ds->addField(QStringLiteral("EMP_PROBA_YN"), data::FieldType::String, 1);
    ds->addField(QStringLiteral("EMP_AFF_YN"), data::FieldType::String, 1);
    ds->addField(QStringLiteral("EMP_NO"), data::FieldType::String, 8);
    ds->createDataSet();
    auto *panInput = named<widgets::Panel>(&form, QStringLiteral("panInput"));
    named<widgets::CheckBox>(panInput, QStringLiteral("chkEMP_PROBA_YN"));
    auto *group = named<QGroupBox>(panInput, QStringLiteral("grpAff"));
    // An edit inside a group box, yet its field becomes N as well: the default follows the _YN
    // name, not the kind of control or its depth.
    named<widgets::Edit>(group, QStringLiteral("edtEMP_AFF_YN"));
    named<widgets::Edit>(panInput, QStringLiteral("edtEMP_NO"));

    ds->append();
    // No AfterInsert handler is set on this data set, so the call is made by hand once append has
    // opened the new record.
    InitNewRecord(&form, ds);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_PROBA_YN")).asString(), "N");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_AFF_YN")).asString(), "N");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_NO")).asString(), "");
}

// Reading and writing number the properties differently. Reading gives 0 the object name, 1 the
// text, 2 the masked text and 3 the maximum length; writing takes 0 as the value, 1 as the tool
// tip and 2 as the cursor position.
TEST(BindingControls, ControlProperties)
{
    widgets::MaskEdit med;
    med.setObjectName(QStringLiteral("medBASE_YM"));
    // The 0 in the mask keeps the dash out of the text: 202403 is stored, 2024-03 is displayed,
    // and the length of 7 counts the dash.
    med.setEditMask(QStringLiteral("9999-99;0;_"));
    SetControlProp(&med, 0, QStringLiteral("202403"));
    EXPECT_EQ(GetControlProp(&med, 0), "medBASE_YM");
    EXPECT_EQ(GetControlProp(&med, 1), "202403");
    EXPECT_EQ(GetControlProp(&med, 2), "2024-03");
    EXPECT_EQ(GetControlProp(&med, 3), "7");
    SetControlProp(&med, 1, QStringLiteral("기준월"));
    EXPECT_EQ(med.toolTip(), "기준월");

    widgets::Edit edit;
    EXPECT_EQ(GetControlProp(&edit, 3), "0"); // no maximum set
    edit.setMaxLength(8);
    SetControlProp(&edit, 0, QStringLiteral("10001234"));
    // The text is set first because the cursor can only stand at position 3 once there are that
    // many characters.
    SetControlProp(&edit, 2, QStringLiteral("3"));
    EXPECT_EQ(GetControlProp(&edit, 3), "8");
    EXPECT_EQ(edit.cursorPosition(), 3);

    widgets::ComboBox combo;
    combo.addCodeItem(QStringLiteral("정규직"), QStringLiteral("10"));
    // A combo box is set by its whole item, not by the code alone; ComboCode then takes 10 out of
    // the item read back.
    SetControlProp(&combo, 0, ComboItem(QStringLiteral("정규직"), QStringLiteral("10")));
    EXPECT_EQ(ComboCode(GetControlProp(&combo, 1)), "10");

    widgets::CheckBox check;
    // Y checks the box and a null string unchecks it.
    SetControlProp(&check, 0, QStringLiteral("Y"));
    EXPECT_TRUE(check.isChecked());
    SetControlProp(&check, 0, QString());
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(GetControlProp(&check, 1), "");
}

} // namespace
