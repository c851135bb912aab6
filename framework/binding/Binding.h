#pragma once

// Form binding by component names: the shared handlers that tie code edits, name controls,
// look-up buttons, datasets and input panels together by their names (NameRules.h), and the
// small control utilities that screens use with them.
//
// A screen on the standard form wires itself in two places:
//
//   void TfrmQXI020::FormCreate()
//   {
//       TfrmZQI020::FormCreate();
//       InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);   // every code edit and button
//       SetEmpPopup(ppwSearchEMP_NO, ...);                           // the look-ups
//   }
//   void TfrmQXI020::ControlExit(QWidget *control)
//   {
//       TfrmZQI020::ControlExit(control);
//       insa::binding::controlExit(this, control);                  // code -> name, date -> field
//   }
//
// A change template without an OnChange of its own gets ClearCodeName, a click template without
// OnClick and OnMouseUp gets LookupCodeNameDB and SetPopupParams (the screens' usual handlers).

#include "framework/binding/ControlEvents.h"
#include "framework/binding/NameRules.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QWidget;

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class MaskEdit;
}

// Shares one set of handlers among the form's controls, in component order: look-up buttons get
// the click template's OnClick and OnMouseUp, and their code edits (edt/ded/med + the button's
// stem) the change template's OnChange; the first radio button of a panel or group box gives its
// OnClick (or the radio template's) to every button beside it; combo boxes get the combo
// template's OnChange, grids the grid template's OnDrawCell and the aqua row indicator, datasets
// the dataset template's AfterInsert and AfterScroll. Reloads the signed-in user's posts first
// and opens and empties the search panel. Each template may be absent.
void InitFormControls(QWidget *form, QWidget *changeTemplate = nullptr, QObject *clickTemplate = nullptr,
    QWidget *radioTemplate = nullptr, QWidget *comboTemplate = nullptr, QObject *dataSetTemplate = nullptr,
    QWidget *gridTemplate = nullptr);

// Opens (enabled, window colour) or locks (disabled, button-face colour) every control of a panel
// or group box, recursively; unless `keepValues`, empties them as well.
void SetPanelEditable(QWidget *container, bool readOnly, bool keepValues);
void SetControlEditable(QWidget *control, bool readOnly, bool keepValues);

// OnChange of a code edit: empties its name control (unless `first` and `second` are the same
// control), `first` and `second`, and the code's hint (a department path).
void ClearCodeName(QWidget *form, QWidget *codeEdit, QWidget *first = nullptr, QWidget *second = nullptr);

// Looks up the name of the code typed into a code edit (from ControlExit when HasLookup holds).
// Form A: `third` is the look-up button, `fourth` the name control, `fifth` and `sixth` give the
// button's first two parameters. Form B: `third` and `fourth` give the parameters; button and
// name control are found by name. A complete code fills its name, an incomplete one empties both;
// an employee-number edit also takes a name, and opens the look-up window when several employees
// match. The typed code is bound as a parameter of the look-up statement.
void LookupCodeName(QWidget *form, QWidget *codeEdit, QWidget *third = nullptr, QWidget *fourth = nullptr,
    QWidget *fifth = nullptr, QWidget *sixth = nullptr);

// OnClick of look-up buttons: writes the chosen row (`sender`'s ReturnValue) into the code
// control, its name control and up to four further controls, then focuses the code control.
// Without a code control the controls are found by the button's name.
void LookupCodeNameDB(QWidget *form, QObject *sender, QWidget *codeControl = nullptr, QWidget *nameControl = nullptr,
    QWidget *extra1 = nullptr, QWidget *extra2 = nullptr, QWidget *extra3 = nullptr, QWidget *extra4 = nullptr);

// OnMouseUp of look-up buttons: every parameter empty, the first two from the sources' texts.
void SetPopupParams(QWidget *form, QObject *button, QWidget *first = nullptr, QWidget *second = nullptr);

// Writes a date edit's valid date (or empty) / a combo box's code (and name into field + "_NAME")
// into the field of its dataset (by default cds + DS of its input panel) while it is editing.
void MaskEditToField(QWidget *form, insa::widgets::MaskEdit *edit, insa::data::DataSet *dataSet = nullptr);
void ComboToField(QWidget *form, QComboBox *combo, insa::data::DataSet *dataSet = nullptr);

// AfterInsert: every "_YN" field of the dataset's input panel's controls becomes "N".
void InitNewRecord(QWidget *form, insa::data::DataSet *dataSet);
// Shows the current record in the input panel's unbound controls: date edits and combo boxes.
void LoadRecordToControls(QWidget *form, insa::data::DataSet *dataSet);

// Properties of any kind of control. GetControlProp: 0 name, 1 text or value, 2 edit text (with
// mask blanks), 3 maximum length. SetControlProp: 0 text or value (check boxes and radio buttons
// checked when not empty), 1 hint, 2 caret position. Other combinations give "" / do nothing.
QString GetControlProp(QObject *control, int what);
void SetControlProp(QObject *control, int what, const QString &value);

// The control is a look-up button, or has one (ppw + stem, ppd + stem).
bool HasLookup(QWidget *form, QObject *control);

// A check box from a stored value: blank unchecked, on-value checked, off-value unchecked, any
// other value unchanged.
void SetCheckFromValue(QCheckBox *check, const QString &value, const QString &onValue, const QString &offValue);
QString CheckBoxValue(
    QCheckBox *check, const QString &checkedValue, const QString &uncheckedValue, const QString &grayedValue);

// Radio groups (a radio group, panel or group box of radio buttons). `values` holds one character
// per button ("YN"), or is "*" (the buttons' hints), or empty (their captions).
void SetRadioFromValue(QWidget *group, const QString &value, const QString &values);
bool AnyRadioChecked(QWidget *group);
QString RadioValue(QWidget *group, const QString &values);

// The index of the last item whose code starts with `code`; -1 for an empty code or none.
int ComboIndexOfCode(QComboBox *combo, const QString &code);

// Checks the number fields (decimal fields of data-aware edits with a lbl twin) of a container,
// summing them; stops at the first failing field with "<label>을(를) 제대로 입력하세요." and
// focuses it. The date check does the same for date edits with a lbl twin.
bool CheckNumberEdits(QWidget *form, QWidget *container, double &sum, int flags);
bool CheckDateEdits(QWidget *form, QWidget *container);

// Called by the screens' ControlEnter after the standard one; nothing is left to do.
void EnterControl(QWidget *form, QWidget *control);

namespace insa::binding {

// The usual ControlExit work of a screen: a control with a look-up gets its name (LookupCodeName,
// form B), a masked edit of an input panel writes its date into its field.
void controlExit(QWidget *form, QWidget *control);

// The maximum length of an edit: its own, else its bound field's size; 0 when unlimited.
int maxLengthOf(const QWidget *control);

} // namespace insa::binding
