#pragma once

// The naming rules that tie a screen's controls together: a component name is a three-letter
// prefix for the kind of control followed by a stem (edtSearchEMP_NO: "edt" + "SearchEMP_NO").
//
// - Search controls: stem "Search" + column; the search panel is panSearch.
// - Input controls: stem DS + column (medEmpEMP_WORK_BGN_DATE for dataset cdsEmp), or the column
//   alone on a screen with one dataset. The controls of cds + DS stand in pan + DS + "Input"
//   (else panInput, with DS empty); a control's field is its stem without DS.
// - A code stem S has the name stem N (nameStemOf): its look-up button is ppw + S or ppd + S, its
//   name control NamePrefix(1) + N (wlb beside a plain edit, ded beside a data-aware one).
// - lbl + stem is the label that names a control's field in messages.

#include <QObject>
#include <QString>

class QWidget;

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Panel;
}

// The prefix of a kind of control: 0 code edit ("edt", "ded" for a data-aware control or none),
// 1 name beside a code ("wlb", "ded" for a data-aware control or none), 2 "edt", 3 "med",
// 4 "ded", 5 "wlb", 6 "ppw", 7 "ppd", 8 "cds", 9 "chk", 10 "pan", 11 "dtp", 12 "rgr", 13 "lbl";
// "" for any other kind.
QString NamePrefix(int kind, const QObject *control = nullptr);

namespace insa::binding {

// Data-aware controls (edits, combo boxes, memos, check boxes) take the "ded" companions.
bool isDataAware(const QObject *control);

// The stem of a component name: the name without its three-letter prefix.
QString stemOf(const QString &name);
QString stemOf(const QObject *control);
// The name stem of a code stem: "...CODE" -> "..._NAME" (DEPT_CODE -> DEPT_NAME), anything else
// + "_NAME"; then "...EMP_NO" -> "...EMP_K_NAME" (SearchEMP_NO -> SearchEMP_K_NAME).
QString nameStemOf(const QString &codeStem);
// A stem of an employee number (ends in EMP_NO, any case).
bool isEmpNoStem(const QString &stem);
// The stem of a dataset: its name without "cds".
QString dataSetStemOf(const QObject *dataSet);
// A control stem's field: the stem without the dataset stem when it starts with it.
QString fieldOfStem(const QString &stem, const QString &dataSetStem);

// The component of the form with this name (anywhere below the form), or nullptr.
QObject *component(const QObject *form, const QString &name);
template <class T> T *component(const QObject *form, const QString &name)
{
    return qobject_cast<T *>(component(form, name));
}

// Companions of a code control (by its stem S and name stem N): the name control
// NamePrefix(1, control) + N, and the look-up button ppw + S (a TPopupBtn) or ppd + S (a TDeptBtn).
QWidget *nameControlOf(const QObject *form, const QObject *codeControl);
QWidget *lookupButtonOf(const QObject *form, const QObject *control);
// The label lbl + stem that names a control's field in messages, or nullptr.
QWidget *fieldLabelOf(const QObject *form, const QObject *control);

// The input panel of a dataset: pan + DS + "Input", or panInput with DS empty when there is no
// such panel. `dataSetStem` receives DS.
QWidget *inputPanelOf(const QObject *form, const QObject *dataSet, QString *dataSetStem = nullptr);
// The dataset of an input control: DS from the panel pan + DS + "Input" that holds the control
// (directly or inside a group box in it), the dataset cds + DS. `dataSetStem` receives DS.
data::DataSet *dataSetOfInput(const QObject *form, const QWidget *control, QString *dataSetStem = nullptr);

} // namespace insa::binding
