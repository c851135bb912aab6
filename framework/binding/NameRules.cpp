/*
 * Links a screen's controls by rewriting their names: a name loses its first three characters, the
 * remaining stem is adjusted, a new prefix goes in front and the form is searched for the result.
 * Nothing is cached, so each call works with the names as they stand. A search that finds nothing,
 * or finds a component of another class, ends as nullptr.
 */
#include "framework/binding/NameRules.h"

#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ControlKind.h"

#include <QGroupBox>
#include <QWidget>

using namespace insa;

QString NamePrefix(int kind, const QObject *control)
{
    const bool dataAware = !control || binding::isDataAware(control);
    switch (kind) {
    case 0:
        return dataAware ? QStringLiteral("ded") : QStringLiteral("edt");
    case 1:
        return dataAware ? QStringLiteral("ded") : QStringLiteral("wlb");
    case 2:
        return QStringLiteral("edt");
    case 3:
        return QStringLiteral("med");
    case 4:
        return QStringLiteral("ded");
    case 5:
        return QStringLiteral("wlb");
    case 6:
        return QStringLiteral("ppw");
    case 7:
        return QStringLiteral("ppd");
    case 8:
        return QStringLiteral("cds");
    case 9:
        return QStringLiteral("chk");
    case 10:
        return QStringLiteral("pan");
    case 11:
        return QStringLiteral("dtp");
    case 12:
        return QStringLiteral("rgr");
    case 13:
        return QStringLiteral("lbl");
    default:
        return QString();
    }
}

namespace insa::binding {

bool isDataAware(const QObject *control)
{
    switch (widgets::controlKind(qobject_cast<const QWidget *>(control))) {
    case widgets::ControlKind::DBEdit:
    case widgets::ControlKind::DBComboBox:
    case widgets::ControlKind::DBMemo:
    case widgets::ControlKind::DBCheckBox:
        return true;
    default:
        return false;
    }
}

QString stemOf(const QString &name)
{
    // The three characters are dropped unseen, whatever they are; a name of three or fewer leaves
    // an empty stem.
    return name.mid(3);
}

QString stemOf(const QObject *control)
{
    return control ? stemOf(control->objectName()) : QString();
}

bool isEmpNoStem(const QString &stem)
{
    return stem.toUpper().endsWith(QLatin1String("EMP_NO"));
}

QString nameStemOf(const QString &codeStem)
{
    // Five characters go, the underscore along with CODE: DEPT_CODE keeps its first 4 and becomes
    // DEPT_NAME.
    QString name = codeStem.toUpper().endsWith(QLatin1String("CODE"))
        ? codeStem.left(qMax<qsizetype>(0, codeStem.size() - 5)) + QStringLiteral("_NAME")
        : codeStem + QStringLiteral("_NAME");
    // "_NAME" has been appended by now, so the seven characters cut are "NO_NAME":
    // SearchEMP_NO_NAME (17) keeps its first 10, "SearchEMP_", and gains "K_NAME".
    if (isEmpNoStem(codeStem))
        name = name.left(qMax<qsizetype>(0, name.size() - 7)) + QStringLiteral("K_NAME");
    return name;
}

QString dataSetStemOf(const QObject *dataSet)
{
    return dataSet ? stemOf(dataSet->objectName()) : QString();
}

QString fieldOfStem(const QString &stem, const QString &dataSetStem)
{
    // The comparison is case-sensitive: with dataset stem "Emp", EmpEMP_NO gives EMP_NO, while a
    // bare EMP_NO stays whole.
    if (!dataSetStem.isEmpty() && stem.startsWith(dataSetStem))
        return stem.mid(dataSetStem.size());
    return stem;
}

QObject *component(const QObject *form, const QString &name)
{
    // A control without a name has an empty stem and would ask for a bare prefix such as "lbl";
    // that counts as not found.
    if (!form || name.size() <= 3)
        return nullptr;
    return form->findChild<QObject *>(name);
}

QWidget *nameControlOf(const QObject *form, const QObject *codeControl)
{
    // The control's kind picks the prefix: a plain edtDEPT_CODE leads to wlbDEPT_NAME, a
    // data-aware dedDEPT_CODE to dedDEPT_NAME.
    return qobject_cast<QWidget *>(component(form, NamePrefix(1, codeControl) + nameStemOf(stemOf(codeControl))));
}

QWidget *lookupButtonOf(const QObject *form, const QObject *control)
{
    const QString stem = stemOf(control);
    // ppw wins when both buttons exist.
    if (auto *p = component<TPopupBtn>(form, NamePrefix(6) + stem))
        return p;
    return component<TDeptBtn>(form, NamePrefix(7) + stem);
}

QWidget *fieldLabelOf(const QObject *form, const QObject *control)
{
    return qobject_cast<QWidget *>(component(form, NamePrefix(13) + stemOf(control)));
}

QWidget *inputPanelOf(const QObject *form, const QObject *dataSet, QString *dataSetStem)
{
    QString stem = dataSetStemOf(dataSet);
    // For cdsEmp this tries panEmpInput. On the fallback the stem is emptied too, so that
    // fieldOfStem() then leaves the column names whole.
    auto *panel = qobject_cast<QWidget *>(component(form, NamePrefix(10) + stem + QStringLiteral("Input")));
    if (!panel) {
        stem.clear();
        panel = qobject_cast<QWidget *>(component(form, QStringLiteral("panInput")));
    }
    if (dataSetStem)
        *dataSetStem = stem;
    return panel;
}

data::DataSet *dataSetOfInput(const QObject *form, const QWidget *control, QString *dataSetStem)
{
    const QWidget *panel = control ? control->parentWidget() : nullptr;
    // One group box is stepped over, not several nested ones.
    if (qobject_cast<const QGroupBox *>(panel))
        panel = panel->parentWidget();
    if (!panel)
        return nullptr;
    const QString name = panel->objectName();
    if (!name.startsWith(NamePrefix(10)) || !name.endsWith(QLatin1String("Input")))
        return nullptr;
    // panEmpInput has 11 characters; less 3 and 5 that leaves 3, "Emp". The caller's stem is
    // written before the dataset is looked up, so it is set even when nullptr comes back; the
    // earlier returns leave it untouched.
    const QString stem = name.mid(3, name.size() - 3 - 5);
    if (dataSetStem)
        *dataSetStem = stem;
    return component<data::DataSet>(form, NamePrefix(8) + stem);
}

} // namespace insa::binding
