/*
 * Ties the controls of a form to each other and to their data by name: the stem of a control's
 * name tells which edit, name control and look-up button belong together. InitFormControls hands
 * shared handlers to the controls. Typing a code then empties its name through ClearCodeName,
 * leaving the edit runs LookupCodeName through controlExit, and a choice in a look-up window is
 * written by LookupCodeNameDB. Look-up results reach data fields only while the dataset is
 * editing. GetControlProp and SetControlProp give these steps one way to read and write controls
 * of different kinds.
 */
#include "framework/binding/Binding.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QToolButton>
#include <functional>

using namespace insa;
using widgets::ControlKind;
using widgets::controlKind;
using namespace insa::binding;

namespace {

// The maximum length that Qt's line edits report when none was set.
constexpr int kUnlimited = 32767;
// The row indicator's selection colour of the screens' grids.
const QColor kAqua(0, 255, 255);

bool isLookupButton(const QObject *o)
{
    return qobject_cast<const lookup::LookupButton *>(o) != nullptr;
}

// The walks in this unit descend into these three kinds; any other widget counts as a single
// control, whatever children it has.
bool isContainer(const QWidget *w)
{
    const ControlKind k = controlKind(w);
    return k == ControlKind::Panel || k == ControlKind::GroupBox || k == ControlKind::ScrollBox;
}

// Direct children only, since the callers do the descending themselves. The order is that of
// QObject's child list, on which groupButtons depends for the position of a button.
QList<QWidget *> childControls(const QWidget *container)
{
    return container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// Every control of a container, recursing into panels and group boxes.
void forEachControl(const QWidget *container, const std::function<void(QWidget *)> &fn)
{
    for (QWidget *w : childControls(container)) {
        fn(w);
        if (isContainer(w))
            forEachControl(w, fn);
    }
}

// Gives nullptr for a control that is not bound to data, which callers use as the test for bound
// or unbound.
widgets::FieldLink *linkOf(const QObject *control)
{
    if (auto *e = qobject_cast<const widgets::DBEdit *>(control))
        return e->link();
    if (auto *c = qobject_cast<const widgets::DBComboBox *>(control))
        return c->link();
    if (auto *m = qobject_cast<const widgets::DBMemo *>(control))
        return m->link();
    if (auto *k = qobject_cast<const widgets::DBCheckBox *>(control))
        return k->link();
    return nullptr;
}

// Gives nullptr also for a bound control whose dataset is merely browsing, so a result means that
// the field may be written now.
data::DataSet *editingDataSetOf(const QObject *control)
{
    widgets::FieldLink *link = linkOf(control);
    data::DataSet *ds = link ? link->dataSet() : nullptr;
    return ds && ds->isEditing() ? ds : nullptr;
}

QString fieldNameOf(const QObject *control)
{
    widgets::FieldLink *link = linkOf(control);
    return link ? link->fieldName() : QString();
}

// A field of the control's dataset, while that is editing; nullptr otherwise.
data::Field *editingField(data::DataSet *ds, const QString &name)
{
    return ds && ds->isEditing() && !name.isEmpty() ? ds->findField(name) : nullptr;
}

void setLook(QWidget *w, bool locked)
{
    w->setEnabled(!locked);
    widgets::setControlColor(w, locked ? widgets::colors::buttonFace() : widgets::colors::window());
}

void setButtonChecked(QAbstractButton *b, bool checked)
{
    // Checking, or unchecking a button that is already off, needs no detour. The group's and the
    // button's own exclusive settings are both lifted for the rest and restored afterwards.
    if (checked || !b->isChecked()) {
        b->setChecked(checked);
        return;
    }
    // An exclusive group refuses to uncheck its checked button.
    QButtonGroup *group = b->group();
    const bool exclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (exclusive)
        group->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(autoExclusive);
    if (exclusive)
        group->setExclusive(true);
}

// The full text of a combo item: the name padded to 100 characters followed by the code.
QString comboItemText(const QComboBox *combo, int index)
{
    if (auto *c = qobject_cast<const widgets::ComboBox *>(combo))
        return widgets::ComboBox::codeText(c->itemText(index), c->codeAt(index));
    // A plain combo box gives its text as it stands, so ComboIndexOfCode can find a code in it
    // only if the items already have the padded layout.
    return combo->itemText(index);
}

// The buttons of a radio group, a panel or a group box, in order.
QList<QAbstractButton *> groupButtons(const QWidget *group)
{
    QList<QAbstractButton *> out;
    if (!group)
        return out;
    // A RadioGroup knows its own buttons. In other containers each button that is a direct child
    // counts, check boxes included; buttons in nested panels do not.
    if (auto *g = qobject_cast<const widgets::RadioGroup *>(group)) {
        for (int i = 0; i < g->count(); ++i)
            out << g->button(i);
        return out;
    }
    for (QWidget *w : childControls(group))
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b;
    return out;
}

// An index outside the list, negative ones included, gives an empty text. LookupCodeNameDB relies
// on this when it counts back from the end of a short row.
QString at(const QStringList &values, qsizetype index)
{
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

// A sender that is no look-up button gives an empty list, which LookupCodeNameDB takes as nothing
// chosen.
QStringList returnValueOf(const QObject *sender)
{
    auto *button = qobject_cast<const lookup::LookupButton *>(sender);
    return button ? button->ReturnValue : QStringList();
}

// Employee-number edits also take a typed Korean name for the name search. The original put the
// Windows input method into its Hangul mode for them. On Linux the input method (ibus, fcitx)
// and its mode belong to the user's desktop session, not to the program, so the user's own
// choice stays as it is.
void setHangulInputMode(QWidget *) { }

void showInputError(QWidget *form, const QString &text)
{
    widgets::Dialogs::instance().messageBox(
        form, QMessageBox::Critical, QStringLiteral("입력오류"), text, QMessageBox::Ok, QMessageBox::Ok);
}

QString containerCaption(const QWidget *container)
{
    if (auto *p = qobject_cast<const widgets::Panel *>(container))
        return p->caption();
    if (auto *g = qobject_cast<const QGroupBox *>(container))
        return g->title();
    return QString();
}

// The walk of the number and date checks: stops at the first control that `check` refuses, with
// the message naming the field by its label.
bool checkEdits(QWidget *form, QWidget *container, const std::function<bool(QWidget *, bool &)> &check)
{
    for (QWidget *w : childControls(container)) {
        if (isContainer(w)) {
            if (!checkEdits(form, w, check))
                return false;
            continue;
        }
        // The check answers twice: `checked` says whether the control is of the kind examined, the
        // result whether its value is accepted. A refusal counts only with both, so other controls
        // are passed over.
        bool checked = false;
        if (check(w, checked) || !checked)
            continue;
        auto *label = qobject_cast<QLabel *>(fieldLabelOf(form, w));
        QString caption = label ? label->text() : QString();
        // Captions may be spaced out for the layout: "총 인 원" is shown as "총인원". If the control's
        // direct container has a caption, that is put in front with a hyphen.
        caption.remove(u' ');
        const QString prefix = containerCaption(container);
        showInputError(form,
            (prefix.isEmpty() ? QString() : prefix + u'-') + caption + QStringLiteral("을(를) 제대로 입력하세요."));
        w->setFocus();
        return false;
    }
    return true;
}

// A value into a control, or into its data field (dataset editing) when `toField`.
void assign(QWidget *control, const QString &value, bool toField)
{
    if (!control)
        return;
    // A bound control is written through its field. When the dataset is not editing or the field
    // is missing, the value is dropped and the control keeps what it shows. Unbound controls, such
    // as name labels, take the path below even with `toField`.
    if (toField && linkOf(control)) {
        if (data::Field *f = editingField(linkOf(control)->dataSet(), fieldNameOf(control)))
            f->setAsString(value);
        return;
    }
    SetControlProp(control, 0, value);
}

// The outcome of a look-up by code.
struct Found
{
    QString code;
    QString name;
    QString hint;
    bool several = false; // several employees match: the look-up window decides
};

// A name that Params does not know gives an invalid QVariant, so every parameter of the statement
// still gets bound.
QVariant paramValue(const TPopupParams &params, const QString &name)
{
    const int i = params.indexOf(name);
    return i >= 0 ? params.value(i) : QVariant();
}

// Params are filled by position. For employees the last one is the name and the one before it the
// number, and whichever was not typed is emptied: with three parameters, a typed "12345" goes to
// index 1 and index 2 becomes empty, while a typed name does the reverse. For other codes the last
// parameter is the code. The source controls fill the first two positions.
Found lookupByPopup(TPopupBtn *button, QWidget *codeEdit, const QString &code, bool empMode, bool nameSearch,
    QWidget *source1, QWidget *source2, int maxLength)
{
    TPopupParams &params = button->Params;
    const int n = params.count();
    if (n > 0) {
        if (empMode) {
            params.setValue(n - 1, nameSearch ? code : QString());
            if (n > 1)
                params.setValue(n - 2, nameSearch ? QString() : code);
        } else {
            params.setValue(n - 1, code);
        }
        // An empty source control is passed on as "*", not as an empty text.
        const auto sourceText = [](QWidget *source) {
            const QString text = GetControlProp(source, 1);
            return text.isEmpty() ? QStringLiteral("*") : text;
        };
        if (source1)
            params.setValue(0, sourceText(source1));
        if (source2 && n > 1)
            params.setValue(1, sourceText(source2));
    }

    // The typed code travels as a bound parameter, never inside the statement's text.
    db::Query q(button->connection(), button->SQL().join(u'\n'));
    for (const QString &name : q.paramNames())
        q.bind(name, paramValue(params, name));
    q.exec();

    Found found;
    found.code = code;
    // The second next() tests whether the match is unique. One row gives the number, cut to its
    // last maxLength characters ("0012345" becomes "12345" for 5), and the name. Several rows or
    // none clear the code, and several also set the flag that opens the look-up window.
    if (empMode) {
        if (q.next()) {
            const QString empNo = q.str(QStringLiteral("EMP_NO"));
            const QString empName = q.str(QStringLiteral("EMP_K_NAME"));
            if (q.next()) {
                found.code.clear();
                found.several = true;
            } else {
                found.code = empNo.right(maxLength);
                found.name = empName;
            }
        } else {
            found.code.clear();
        }
    } else if (codeEdit->objectName().contains(QLatin1String("ZIP"))) {
        if (q.next())
            found.name = QStringList { q.str(QStringLiteral("ADDRESS1")), q.str(QStringLiteral("ADDRESS2")),
                q.str(QStringLiteral("ADDRESS3")) }
                             .join(u' ');
    } else if (q.next()) {
        // The name is taken from the last column, so the order of the columns in the button's SQL
        // matters. Without a row the name stays empty, which the caller reads as not found
        // although the code is still set.
        found.name = q.str(q.fieldCount() - 1);
    }
    return found;
}

Found lookupByDept(TDeptBtn *button, const QString &code)
{
    Found found;
    found.code = code;
    // Both columns come back in one string. The control character 0x1F is used to part them
    // because it does not occur in ordinary names, as a comma or a blank could.
    const QString separator(QChar(0x1F));
    const QString sql = DeptPathSQL(code, button->RefeDate.toString(QStringLiteral("yyyy-MM-dd")),
        QStringLiteral("DEPT_NAME,R_CODE"), button->DeptAcc, SqlExpr(), true, true);
    const QString row = GetQueryValues(button->connection(), sql, QStringLiteral("DEPT_NAME,R_CODE"), separator);
    if (!row.isEmpty()) {
        // The first part is the name; the second, R_CODE, becomes the tool tip of the code edit.
        found.name = row.section(separator, 0, 0);
        found.hint = row.section(separator, 1, 1);
    }
    return found;
}

} // namespace

// ---- Events shared by InitFormControls

void InitFormControls(QWidget *form, QWidget *changeTemplate, QObject *clickTemplate, QWidget *radioTemplate,
    QWidget *comboTemplate, QObject *dataSetTemplate, QWidget *gridTemplate)
{
    // The templates are sample controls whose handlers are copied to the others of their kind. A
    // null change, click, combo, data set or grid template hands out nothing for that kind;
    // without a radio template, each group uses the handler of its own first button.
    LoadEmpInfo();

    TNotifyEvent change;
    // A template that is no edit gives no change handler at all. The standard handler is put in
    // only where the template has none, so a screen's own handler, assigned before this call, wins
    // and is the one shared.
    switch (controlKind(changeTemplate)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::DBEdit:
        if (!OnChange(changeTemplate))
            OnChange(changeTemplate)
                = [form](QObject *sender) { ClearCodeName(form, qobject_cast<QWidget *>(sender)); };
        change = OnChange(changeTemplate);
        break;
    default:
        break;
    }
    // Choosing and preparing a look-up are shared as a pair: the click handler writes the chosen
    // row, the mouse-up handler resets the parameters.
    const bool clickShared = isLookupButton(clickTemplate);
    if (clickShared) {
        if (!OnClick(clickTemplate))
            OnClick(clickTemplate) = [form](QObject *sender) { LookupCodeNameDB(form, sender); };
        if (!OnMouseUp(clickTemplate))
            OnMouseUp(clickTemplate) = [form](QObject *sender) { SetPopupParams(form, sender); };
    }

    // The search controls are emptied before the loop below hands out the change handler, so edits
    // that get it there do not run it for this clearing. A screen has to set its default search
    // values after this function.
    if (auto *panSearch = component<QWidget>(form, QStringLiteral("panSearch")))
        SetPanelEditable(panSearch, false, false);

    const TControlEvents *radioEvents = FindEvents(radioTemplate);
    const TControlEvents *comboEvents = FindEvents(comboTemplate);
    const TControlEvents *dataSetEvents = FindEvents(dataSetTemplate);
    const TControlEvents *gridEvents = FindEvents(gridTemplate);

    for (QObject *o : form->findChildren<QObject *>()) {
        // findChildren also returns the objects that hold the handlers, as they are QObjects too;
        // they are no controls.
        if (qobject_cast<TControlEvents *>(o))
            continue;
        if (isLookupButton(o)) {
            if (clickShared) {
                OnClick(o) = OnClick(clickTemplate);
                OnMouseUp(o) = OnMouseUp(clickTemplate);
            }
            // The edit of a look-up button has the same stem under another prefix. Prefixes 2, 4
            // and 3 are tried in this order, and the first match gets the change handler, even
            // when the click handlers are not shared.
            const QString stem = stemOf(o);
            QWidget *edit = component<QWidget>(form, NamePrefix(2) + stem);
            if (!edit)
                edit = component<QWidget>(form, NamePrefix(4) + stem);
            if (edit) {
                if (change)
                    OnChange(edit) = change;
                if (isEmpNoStem(o->objectName()))
                    setHangulInputMode(edit);
            } else if (auto *med = component<QWidget>(form, NamePrefix(3) + stem); med && change) {
                OnChange(med) = change;
            }
            continue;
        }
        if (o->objectName() == QLatin1String("wlbSearchEMP_NO_1")) {
            if (auto *label = qobject_cast<QLabel *>(o))
                label->setText(QStringLiteral("10"));
            continue;
        }
        if (auto *radio = qobject_cast<QRadioButton *>(o)) {
            QWidget *parent = radio->parentWidget();
            if (!isContainer(parent))
                continue;
            // Just the first button of a container goes on, so each group is handled once however
            // many buttons it has.
            const QList<QAbstractButton *> buttons = groupButtons(parent);
            if (buttons.isEmpty() || buttons.first() != radio)
                continue;
            // A given template decides even when it has no handler: nothing is assigned then.
            // Without a template the first button's handler is used. It goes to all direct
            // children of the container, not to the radio buttons alone.
            const TNotifyEvent click
                = radioTemplate ? (radioEvents ? radioEvents->OnClick : TNotifyEvent()) : OnClick(radio);
            if (click)
                for (QWidget *w : childControls(parent))
                    OnClick(w) = click;
            continue;
        }
        const ControlKind kind = controlKind(qobject_cast<QWidget *>(o));
        if (kind == ControlKind::ComboBox) {
            if (comboEvents && comboEvents->OnChange)
                OnChange(o) = comboEvents->OnChange;
        } else if (kind == ControlKind::Grid || kind == ControlKind::MemGrid) {
            // Both grid kinds get the colour of the row indicator, but the drawing handler is
            // shared with the Grid kind only. The cast needs both kinds to be table views.
            auto *view = static_cast<QTableView *>(o);
            QPalette palette = view->verticalHeader()->palette();
            palette.setColor(QPalette::Highlight, kAqua);
            view->verticalHeader()->setPalette(palette);
            if (kind == ControlKind::Grid && gridEvents && gridEvents->OnDrawCell)
                OnDrawCell(o) = gridEvents->OnDrawCell;
        } else if (qobject_cast<data::DataSet *>(o) && dataSetEvents) {
            // The two handlers are copied one by one, so an event missing in the template leaves
            // the dataset's own handler in place.
            if (dataSetEvents->AfterInsert)
                AfterInsert(o) = dataSetEvents->AfterInsert;
            if (dataSetEvents->AfterScroll)
                AfterScroll(o) = dataSetEvents->AfterScroll;
        }
    }
}

// ---- Editable and locked controls

void SetPanelEditable(QWidget *container, bool readOnly, bool keepValues)
{
    if (!isContainer(container))
        return;
    // A container is only walked through. Its own enabled state and colour stay, because disabling
    // it would disable everything inside, whatever each control's own setting.
    for (QWidget *w : childControls(container)) {
        if (isContainer(w))
            SetPanelEditable(w, readOnly, keepValues);
        else
            SetControlEditable(w, readOnly, keepValues);
    }
}

// Locks or unlocks one control and, unless keepValues is set, empties it. Controls that are
// read-only by design differ by kind: Edit and DBEdit get the locked look and are still emptied,
// while a read-only MaskEdit or memo is left entirely alone, value included.
void SetControlEditable(QWidget *control, bool readOnly, bool keepValues)
{
    if (!control)
        return;
    const bool clear = !keepValues;
    switch (controlKind(control)) {
    case ControlKind::Edit: {
        auto *e = static_cast<QLineEdit *>(control);
        setLook(e, readOnly || e->isReadOnly());
        if (clear)
            e->clear();
        return;
    }
    case ControlKind::DBEdit: {
        auto *e = static_cast<widgets::DBEdit *>(control);
        setLook(e, readOnly || e->isReadOnly());
        if (clear) {
            // The field is emptied only while its dataset is editing; the shown text is emptied in
            // any case. Naming MaskEdit's setText passes by any version of DBEdit's own.
            if (data::Field *f = editingField(e->link()->dataSet(), e->link()->fieldName()))
                f->clear();
            e->MaskEdit::setText(QString());
        }
        return;
    }
    case ControlKind::MaskEdit: {
        auto *e = static_cast<widgets::MaskEdit *>(control);
        if (e->isReadOnly())
            return;
        setLook(e, readOnly);
        if (clear) {
            const QString before = e->QLineEdit::text();
            e->setText(QString());
            // A date edit's change handler runs also when the edit was empty already.
            if (e->objectName().toUpper().endsWith(QLatin1String("DATE")) && e->QLineEdit::text() == before)
                if (TControlEvents *events = FindEvents(e))
                    events->fire(events->OnChange);
        }
        return;
    }
    case ControlKind::Memo:
    case ControlKind::DBMemo: {
        auto *m = static_cast<QPlainTextEdit *>(control);
        if (m->isReadOnly())
            return;
        setLook(m, readOnly);
        if (clear)
            m->clear();
        return;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::DBCheckBox: {
        auto *b = static_cast<QAbstractButton *>(control);
        b->setEnabled(!readOnly);
        if (clear) {
            setButtonChecked(b, false);
            // The field gets the box's value for unchecked and not a null, so the record holds a
            // definite answer.
            if (auto *k = qobject_cast<widgets::DBCheckBox *>(b))
                if (data::Field *f = editingField(k->link()->dataSet(), k->link()->fieldName()))
                    f->setAsString(k->valueUnchecked());
        }
        return;
    }
    case ControlKind::ComboBox:
    case ControlKind::DBComboBox: {
        auto *c = static_cast<QComboBox *>(control);
        setLook(c, readOnly);
        if (clear)
            c->setCurrentIndex(-1);
        return;
    }
    default:
        break;
    }
    // The labels of the grid pack (wlb) show values; plain captions (lbl) stay.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (!label->objectName().startsWith(NamePrefix(5)))
            return;
        label->setEnabled(!readOnly);
        if (clear) {
            // A label shows either a picture or a text, so the one in use is taken away.
            if (label->pixmap().isNull())
                label->clear();
            else
                label->setPixmap(QPixmap());
        }
        return;
    }
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        button->setEnabled(!readOnly);
        // lookupByDept searches as of RefeDate, so clearing a department button takes that date
        // back to today.
        if (clear)
            if (auto *dept = qobject_cast<TDeptBtn *>(button))
                dept->RefeDate = QDate::currentDate();
    }
}

// ---- Codes and their names

void ClearCodeName(QWidget *form, QWidget *codeEdit, QWidget *first, QWidget *second)
{
    if (!codeEdit)
        return;
    // A bound edit counts only while its dataset is editing; at other times its names and hint
    // stay as they are.
    const ControlKind kind = controlKind(codeEdit);
    const bool plain = kind == ControlKind::Edit || kind == ControlKind::MaskEdit;
    if (!plain && !(kind == ControlKind::DBEdit && editingDataSetOf(codeEdit)))
        return;
    // Passing the same control twice is a signal: the standard name control is then spared and
    // that control is emptied in its place. In all other cases the standard one is emptied along
    // with `first` and `second`.
    if (!(first && first == second))
        SetControlEditable(nameControlOf(form, codeEdit), false, false);
    SetControlEditable(first, false, false);
    SetControlEditable(second, false, false);
    codeEdit->setToolTip(QString());
}

// Can be called in two ways. If the third argument is a look-up button, the button, the name
// control and two source controls follow in that order. Otherwise the third and fourth arguments
// are the sources, and the button and name control are found by the code edit's name.
void LookupCodeName(QWidget *form, QWidget *codeEdit, QWidget *third, QWidget *fourth, QWidget *fifth, QWidget *sixth)
{
    if (!codeEdit)
        return;
    const bool formA = isLookupButton(third);
    QWidget *button = formA ? third : lookupButtonOf(form, codeEdit);
    QWidget *nameControl = formA ? fourth : nameControlOf(form, codeEdit);
    QWidget *source1 = formA ? fifth : third;
    QWidget *source2 = formA ? sixth : fourth;

    const ControlKind kind = controlKind(codeEdit);
    if (auto *dbEdit = qobject_cast<widgets::DBEdit *>(codeEdit))
        dbEdit->updateField(); // the typed code reaches the field before the look-up replaces it

    const bool empMode = isEmpNoStem(stemOf(codeEdit));
    const QString code = GetControlProp(codeEdit, 1).trimmed().toUpper();
    // Writing the code back runs the change handler, which empties the name, so it is done only
    // when trimming or upper case altered the text.
    if (GetControlProp(codeEdit, 1) != code)
        SetControlProp(codeEdit, 0, code);
    const QString currentName = nameControl ? GetControlProp(nameControl, 1) : QString();
    // A code with a name is already resolved, and with both empty there is nothing to do. Work
    // remains for a code without a name, which is looked up, and for a name left without its code,
    // which is emptied below. Without a name control, a filled code is looked up every time.
    if (code.isEmpty() == currentName.isEmpty())
        return;

    int length = int(code.size());
    if (kind == ControlKind::MaskEdit || kind == ControlKind::DBEdit) {
        // Blanks and underscores in the masked text are places not yet typed, so they do not count
        // toward the length.
        QString typed = GetControlProp(codeEdit, 2);
        typed.remove(u' ').remove(u'_');
        length = int(typed.size());
    }
    int maxLength = maxLengthOf(codeEdit);
    // An edit that has no length of its own is treated as a code of two characters.
    if (maxLength == 0)
        maxLength = 2;
    // In an employee edit, any text that is not a number is taken for a name.
    const bool nameSearch = empMode && !IsNumber(code, NumNotEmpty | NumZeroAllowed);

    Found found;
    // An incomplete code is not looked up. `found` then stays empty and the code is handled as
    // unknown: "123" in an unbound edit of length 5 is emptied without a query. A name search is
    // exempt, as a name can have any length.
    if (nameSearch || length == maxLength) {
        if (auto *popup = qobject_cast<TPopupBtn *>(button))
            found = lookupByPopup(popup, codeEdit, code, empMode, nameSearch, source1, source2, maxLength);
        else if (auto *dept = qobject_cast<TDeptBtn *>(button))
            found = lookupByDept(dept, code);
        else
            return; // nothing to look the code up with
    }

    if (kind == ControlKind::DBEdit) {
        const QString codeField = fieldNameOf(codeEdit);
        // The name field is that of a bound name control if one was passed in, EMP_K_NAME for
        // employees, and otherwise the code field with its last five characters replaced:
        // DEPT_CODE gives DEPT_NAME. If the dataset has no such field, DEPT_CODE_NAME is tried
        // next.
        QString nameField = formA && linkOf(nameControl) ? fieldNameOf(nameControl)
            : empMode                                    ? QStringLiteral("EMP_K_NAME")
                      : codeField.left(qMax<qsizetype>(0, codeField.size() - 5)) + QStringLiteral("_NAME");
        codeEdit->setToolTip(found.hint);
        if (data::DataSet *ds = editingDataSetOf(codeEdit)) {
            if (!ds->findField(nameField))
                nameField = codeField + QStringLiteral("_NAME");
            // Without a name both fields are emptied, so the record never keeps a code from this
            // look-up that could not be resolved.
            const bool none = found.name.isEmpty();
            if (data::Field *f = ds->findField(codeField))
                f->setAsString(none ? QString() : found.code);
            if (data::Field *f = ds->findField(nameField))
                f->setAsString(none ? QString() : found.name);
        }
    } else if (found.name.isEmpty()) {
        // Empties the unknown code by way of SetControlEditable, which leaves a read-only MaskEdit
        // as it is.
        SetControlEditable(codeEdit, false, false);
        codeEdit->setToolTip(QString());
        // The change handler empties the name as well; a screen without one must not keep it.
        if (nameControl && !GetControlProp(nameControl, 1).isEmpty())
            SetControlProp(nameControl, 0, QString());
    } else {
        // The code goes first: its change handler empties the name and the tool tip, which are
        // then filled.
        SetControlProp(codeEdit, 0, found.code);
        if (nameControl)
            SetControlProp(nameControl, 0, found.name);
        codeEdit->setToolTip(found.hint);
    }

    // The edit is empty by now, but nothing in this method has reset the button's Params since the
    // query, so they still hold the typed name when Click() is called.
    if (found.several)
        if (auto *popup = qobject_cast<TPopupBtn *>(button))
            popup->Click();
}

// Writes the row chosen in a look-up window into the code edit, its name and up to four further
// controls. Without a codeControl the target is found by the sender's name. If nothing was chosen,
// the values stay and just the focus moves.
void LookupCodeNameDB(QWidget *form, QObject *sender, QWidget *codeControl, QWidget *nameControl, QWidget *extra1,
    QWidget *extra2, QWidget *extra3, QWidget *extra4)
{
    const QStringList v = returnValueOf(sender);
    const qsizetype n = v.size();
    // An empty first column means that no row was chosen, even if later columns hold something.
    const bool chosen = !at(v, 0).isEmpty();
    const bool dept = qobject_cast<const TDeptBtn *>(sender) != nullptr;
    const QString senderName = sender ? sender->objectName() : QString();
    QWidget *focus = codeControl;

    // The writes of one chosen row, in order: the code first (its change handler empties the
    // name and the hint), then the name, the further controls and the hint.
    struct Write
    {
        QWidget *control;
        QString value;
    };
    QList<Write> writes;
    QString hint;
    bool withHint = false;
    bool toFields = false;

    // A department row is read from the front: code, name and, at index 7, the hint. Other rows
    // are read from the end, so leading columns do not matter: in { "A", "10", "Seoul" } the code
    // is "10" and the name "Seoul".
    const auto standard = [&](QWidget *code, QWidget *name) {
        if (dept) {
            writes = { { code, at(v, 0) }, { name, at(v, 1) } };
            hint = at(v, 7);
            withHint = true;
        } else {
            writes = { { code, at(v, n - 2) }, { name, at(v, n - 1) } };
        }
    };

    if (!codeControl) {
        const QString stem = stemOf(sender);
        const QString nameStem = nameStemOf(stem);
        // An edit with prefix 2 or 3 is written directly and has its name under prefix 5. Under
        // prefix 4 both the code and the name are written into data fields.
        QWidget *code = component<QWidget>(form, NamePrefix(2) + stem);
        if (!code)
            code = component<QWidget>(form, NamePrefix(3) + stem);
        if (code) {
            standard(code, component<QWidget>(form, NamePrefix(5) + nameStem));
        } else if ((code = component<QWidget>(form, NamePrefix(4) + stem))) {
            standard(code, component<QWidget>(form, NamePrefix(4) + nameStem));
            toFields = true;
        }
        codeControl = focus = code;
    } else {
        const ControlKind kind = controlKind(codeControl);
        toFields = kind == ControlKind::DBEdit;
        if (!nameControl)
            nameControl = nameControlOf(form, codeControl);
        const bool schoolOrSubject
            = senderName.contains(QLatin1String("EDUC_CODE")) || senderName.contains(QLatin1String("SUBJ_CODE"));
        // With six columns, a bound school or subject row has the name at 0, the further values at
        // 1 to 4 and the code at 5. Other rows have the further values at 0 to 3, the code at 4
        // and the name at 5.
        if (extra3 || extra4) {
            if (toFields && schoolOrSubject)
                writes = { { codeControl, at(v, n - 1) }, { nameControl, at(v, n - 6) }, { extra1, at(v, n - 5) },
                    { extra2, at(v, n - 4) }, { extra3, at(v, n - 3) }, { extra4, at(v, n - 2) } };
            else
                writes = { { codeControl, at(v, n - 2) }, { nameControl, at(v, n - 1) }, { extra1, at(v, n - 6) },
                    { extra2, at(v, n - 5) }, { extra3, at(v, n - 4) }, { extra4, at(v, n - 3) } };
        } else if (extra1 || extra2) {
            writes = { { codeControl, at(v, n - 2) }, { nameControl, at(v, n - 1) }, { extra1, at(v, n - 4) },
                { extra2, at(v, n - 3) } };
        } else if (!dept && senderName.contains(QLatin1String("ZIP"))) {
            // A ZIP row is read by fixed positions from the front: the code is at 3, and the
            // address is put together from 1, 2 and 0 in that order.
            writes = { { codeControl, at(v, 3) }, { nameControl, at(v, 1) + u' ' + at(v, 2) + u' ' + at(v, 0) } };
        } else {
            standard(codeControl, nameControl);
        }
        // A target that is no edit receives nothing, but still gets the focus.
        if (kind != ControlKind::Edit && kind != ControlKind::MaskEdit && kind != ControlKind::DBEdit)
            writes.clear();
    }

    // Bound targets can be written only while their dataset is editing; otherwise the choice has
    // no effect on them.
    const bool writable = !toFields || editingDataSetOf(codeControl);
    if (chosen && writable) {
        // Further controls that were not passed are null here, and assign skips them.
        for (const Write &w : writes)
            assign(w.control, w.value, toFields);
        if (withHint && codeControl)
            codeControl->setToolTip(hint);
    }
    // If the code and its name were both filled, LookupCodeName returns without a query when the
    // focus leaves this edit again.
    if (focus)
        focus->setFocus();
}

// All parameters are emptied first, so values of an earlier look-up by code do not narrow the
// window. The texts of the two controls, if given, then take the first two places. The standard
// mouse-up handler passes neither.
void SetPopupParams(QWidget *, QObject *button, QWidget *first, QWidget *second)
{
    auto *popup = qobject_cast<TPopupBtn *>(button);
    if (!popup)
        return;
    TPopupParams &params = popup->Params;
    for (int i = 0; i < params.count(); ++i)
        params.setValue(i, QString());
    if (first && params.count() > 0)
        params.setValue(0, GetControlProp(first, 1));
    if (second && params.count() > 1)
        params.setValue(1, GetControlProp(second, 1));
}

// ---- Unbound input controls and their dataset

namespace {

// The dataset and field of an unbound input control: the given dataset or cds + DS of its input
// panel, while it is editing; the field is the stem without DS, else the stem itself.
data::Field *inputField(QWidget *form, QWidget *control, data::DataSet *dataSet)
{
    // Either way dsStem ends up as the dataset's stem, which fieldOfStem needs to derive the field
    // name. The full stem is tried second, for fields whose name really contains that part.
    QString dsStem;
    if (dataSet)
        dsStem = dataSetStemOf(dataSet);
    else
        dataSet = dataSetOfInput(form, control, &dsStem);
    if (!dataSet || !dataSet->isEditing())
        return nullptr;
    const QString stem = stemOf(control);
    if (data::Field *f = dataSet->findField(fieldOfStem(stem, dsStem)))
        return f;
    return dataSet->findField(stem);
}

} // namespace

// Carries an unbound edit into the record. Nothing happens when the dataset is not editing or has
// no matching field, so it may run on leaving a search edit too.
void MaskEditToField(QWidget *form, widgets::MaskEdit *edit, data::DataSet *dataSet)
{
    if (!edit)
        return;
    if (data::Field *f = inputField(form, edit, dataSet))
        f->setAsString(DateOrDefault(edit->text(), 0));
}

// The padded item text is split: the code goes to the field itself and the name to a field of the
// same name with _NAME added, if there is one. A field JOB would thus also fill JOB_NAME.
void ComboToField(QWidget *form, QComboBox *combo, data::DataSet *dataSet)
{
    if (!combo)
        return;
    data::Field *f = inputField(form, combo, dataSet);
    if (!f)
        return;
    const QString text = GetControlProp(combo, 1);
    f->setAsString(ComboCode(text));
    if (data::Field *name = f->dataSet()->findField(f->name() + QStringLiteral("_NAME")))
        name->setAsString(ComboName(text));
}

void InitNewRecord(QWidget *form, data::DataSet *dataSet)
{
    if (!dataSet)
        return;
    QString dsStem;
    QWidget *panel = inputPanelOf(form, dataSet, &dsStem);
    if (!panel)
        return;
    // Fields ending in _YN start as "N" instead of null. The caller has to have the new row open
    // for input, and each such control in the panel needs its field.
    forEachControl(panel, [&](QWidget *w) {
        const QString field = fieldOfStem(stemOf(w), dsStem);
        if (field.toUpper().endsWith(QLatin1String("_YN")))
            dataSet->fieldByName(field).setAsString(QStringLiteral("N"));
    });
}

void LoadRecordToControls(QWidget *form, data::DataSet *dataSet)
{
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return;
    QString dsStem;
    QWidget *panel = inputPanelOf(form, dataSet, &dsStem);
    if (!panel)
        return;
    // The way back from MaskEditToField and ComboToField. It covers just the unbound kinds: mask
    // edits whose name ends in DATE, and plain combo boxes. Other controls in the panel are left
    // alone.
    forEachControl(panel, [&](QWidget *w) {
        const ControlKind kind = controlKind(w);
        if (kind == ControlKind::MaskEdit && w->objectName().toUpper().endsWith(QLatin1String("DATE"))) {
            static_cast<widgets::MaskEdit *>(w)->setText(
                dataSet->fieldByName(fieldOfStem(stemOf(w), dsStem)).asString());
        } else if (kind == ControlKind::ComboBox) {
            auto *combo = static_cast<QComboBox *>(w);
            // A code that is not among the items gives -1, which leaves the combo box without a
            // selection instead of showing the previous record's.
            combo->setCurrentIndex(
                ComboIndexOfCode(combo, dataSet->fieldByName(fieldOfStem(stemOf(w), dsStem)).asString()));
        }
    });
}

// ---- Properties of any control

QString GetControlProp(QObject *control, int what)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        return QString();
    const ControlKind kind = controlKind(w);
    auto *label = qobject_cast<QLabel *>(w);
    // `what` selects the name (0), the text (1), the text as shown in the mask (2) or the maximum
    // length (3). The numbers differ from those of SetControlProp, where 0 writes the value: a
    // text read with 1 is written back with 0.
    switch (what) {
    case 0:
        switch (kind) {
        case ControlKind::Edit:
        case ControlKind::MaskEdit:
        case ControlKind::DBEdit:
        case ControlKind::Memo:
        case ControlKind::CheckBox:
        case ControlKind::DBCheckBox:
        case ControlKind::RadioButton:
        case ControlKind::ComboBox:
        case ControlKind::DBComboBox:
            return w->objectName();
        default:
            return label || isLookupButton(w) ? w->objectName() : QString();
        }
    case 1:
        switch (kind) {
        case ControlKind::Edit:
            return static_cast<QLineEdit *>(w)->text();
        case ControlKind::MaskEdit:
        case ControlKind::DBEdit:
            return static_cast<widgets::MaskEdit *>(w)->text();
        case ControlKind::Memo:
            return static_cast<QPlainTextEdit *>(w)->toPlainText();
        case ControlKind::ComboBox:
        case ControlKind::DBComboBox: {
            auto *c = static_cast<QComboBox *>(w);
            // A selected item gives the padded name with its code, which ComboCode and ComboName
            // take apart; without a selection the text in the box is returned.
            return c->currentIndex() >= 0 ? comboItemText(c, c->currentIndex()) : c->currentText();
        }
        default:
            // Check boxes, radio buttons and bound memos end up here too and give an empty text.
            return label ? label->text() : QString();
        }
    case 2:
        if (kind == ControlKind::MaskEdit || kind == ControlKind::DBEdit)
            return static_cast<widgets::MaskEdit *>(w)->editText();
        return QString();
    case 3:
        if (kind == ControlKind::Edit || kind == ControlKind::MaskEdit || kind == ControlKind::DBEdit
            || kind == ControlKind::Memo)
            return QString::number(maxLengthOf(w));
        return QString();
    default:
        return QString();
    }
}

// `what` selects the value (0), the tool tip (1) or the cursor position (2). Controls of a kind
// not listed in `known` are ignored for all three, the tool tip included.
void SetControlProp(QObject *control, int what, const QString &value)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        return;
    const ControlKind kind = controlKind(w);
    auto *label = qobject_cast<QLabel *>(w);
    const bool known = label || kind == ControlKind::Edit || kind == ControlKind::MaskEdit
        || kind == ControlKind::DBEdit || kind == ControlKind::Memo || kind == ControlKind::ComboBox
        || kind == ControlKind::DBComboBox || kind == ControlKind::CheckBox || kind == ControlKind::DBCheckBox
        || kind == ControlKind::RadioButton;
    if (!known)
        return;
    switch (what) {
    case 0:
        switch (kind) {
        case ControlKind::Edit:
            static_cast<QLineEdit *>(w)->setText(value);
            return;
        case ControlKind::MaskEdit:
        case ControlKind::DBEdit:
            static_cast<widgets::MaskEdit *>(w)->setText(value);
            return;
        case ControlKind::Memo:
            static_cast<QPlainTextEdit *>(w)->setPlainText(value);
            return;
        case ControlKind::ComboBox:
        case ControlKind::DBComboBox: {
            auto *c = static_cast<QComboBox *>(w);
            int index = -1;
            // An item matches by its full padded text or by its name alone, and the first match
            // wins. Without a match an editable box takes the value as free text, and any other
            // loses its selection.
            for (int i = 0; i < c->count() && index < 0; ++i)
                if (comboItemText(c, i) == value || c->itemText(i) == value)
                    index = i;
            if (index < 0 && c->isEditable())
                c->setEditText(value);
            else
                c->setCurrentIndex(index);
            return;
        }
        case ControlKind::CheckBox:
        case ControlKind::DBCheckBox:
        case ControlKind::RadioButton:
            // Any text that is not empty checks the button, "0" and "N" included; an empty one
            // unchecks it.
            setButtonChecked(static_cast<QAbstractButton *>(w), !value.isEmpty());
            return;
        default:
            // The `known` test above let through just the kinds handled here and labels, so
            // `label` is not null in this branch.
            label->setText(value);
            return;
        }
    case 1:
        w->setToolTip(value);
        return;
    case 2:
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setCursorPosition(value.toInt());
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            QTextCursor cursor = m->textCursor();
            // The position is kept within the text, and a value that is no number counts as 0.
            cursor.setPosition(qBound(0, value.toInt(), int(m->toPlainText().size())));
            m->setTextCursor(cursor);
        }
        return;
    default:
        return;
    }
}

// True for a look-up button itself as well as for a control that has one by its name.
bool HasLookup(QWidget *form, QObject *control)
{
    return isLookupButton(control) || (control && lookupButtonOf(form, control));
}

// ---- Check boxes, radio groups, combo boxes

void SetCheckFromValue(QCheckBox *check, const QString &value, const QString &onValue, const QString &offValue)
{
    if (!check)
        return;
    // A blank value unchecks the box before onValue is compared. A value that is neither onValue
    // nor offValue leaves the box as it was.
    if (value.trimmed().isEmpty())
        check->setChecked(false);
    else if (value == onValue)
        check->setChecked(true);
    else if (value == offValue)
        check->setChecked(false);
}

QString CheckBoxValue(
    QCheckBox *check, const QString &checkedValue, const QString &uncheckedValue, const QString &grayedValue)
{
    if (!check)
        return QString();
    switch (check->checkState()) {
    case Qt::Checked:
        return checkedValue;
    case Qt::PartiallyChecked:
        return grayedValue;
    default:
        return uncheckedValue;
    }
}

// Each character of `values` stands for the button at the same position. With "MF", the value "F"
// is found at 1, p becomes 2 and the second button is checked. A blank or unknown value gives a p
// of 0 or less, and a position beyond the buttons is refused; in both cases all buttons are
// unchecked.
void SetRadioFromValue(QWidget *group, const QString &value, const QString &values)
{
    const QList<QAbstractButton *> buttons = groupButtons(group);
    const qsizetype p = value.trimmed().isEmpty() ? -1 : values.indexOf(value) + 1;
    if (p > 0 && p <= buttons.size()) {
        buttons.at(p - 1)->setChecked(true);
        return;
    }
    for (QAbstractButton *b : buttons)
        setButtonChecked(b, false);
}

bool AnyRadioChecked(QWidget *group)
{
    for (QAbstractButton *b : groupButtons(group))
        if (b->isChecked())
            return true;
    return false;
}

// `values` decides what is returned for the checked button: "*" gives its tool tip, any other text
// the character at its position, and an empty one its caption. With "MF" and the second button
// checked the result is "F".
QString RadioValue(QWidget *group, const QString &values)
{
    const QList<QAbstractButton *> buttons = groupButtons(group);
    qsizetype i = 0;
    while (i < buttons.size() && !buttons.at(i)->isChecked())
        ++i;
    if (values == QLatin1String("*"))
        return i < buttons.size() ? buttons.at(i)->toolTip() : QString();
    // With no button checked, i equals the number of buttons, so a string of exactly that length
    // gives an empty result.
    if (!values.isEmpty())
        return i < values.size() ? QString(values.at(i)) : QString();
    return i < buttons.size() ? buttons.at(i)->text() : QString();
}

// Searches from the end, so of two items with the same code the later one is found. An empty code
// is never searched for and gives -1.
int ComboIndexOfCode(QComboBox *combo, const QString &code)
{
    if (!combo || code.isEmpty())
        return -1;
    for (int i = combo->count() - 1; i >= 0; --i)
        if (comboItemText(combo, i).mid(kComboNameWidth, code.size()) == code)
            return i;
    return -1;
}

// ---- Checks of number and date fields

bool CheckNumberEdits(QWidget *form, QWidget *container, double &sum, int flags)
{
    if (!container)
        return true;
    // The sum is a running one: after a refused edit it holds what was added before that edit.
    // Without a container it is left untouched.
    sum = 0;
    return checkEdits(form, container, [&](QWidget *w, bool &checked) {
        auto *e = qobject_cast<widgets::DBEdit *>(w);
        data::Field *f = e ? e->field() : nullptr;
        // Only bound edits on decimal fields with a label take part; the label is needed to name
        // the field in the message.
        if (!f || (f->type() != data::FieldType::Bcd && f->type() != data::FieldType::FmtBcd) || !fieldLabelOf(form, w))
            return true;
        checked = true;
        // The typed text is checked before updateField() passes it to the field, and the sum is
        // read from the field after that, so it contains the newest input.
        if (!IsNumber(e->MaskEdit::text(), flags))
            return false;
        e->updateField();
        sum += f->asFloat();
        return true;
    });
}

// Every labelled mask edit in the container is taken for a date, whatever its name, so one that
// holds something else must not have a label that fieldLabelOf finds. Bound edits are a kind of
// their own and are passed over.
bool CheckDateEdits(QWidget *form, QWidget *container)
{
    if (!container)
        return true;
    return checkEdits(form, container, [&](QWidget *w, bool &checked) {
        if (controlKind(w) != ControlKind::MaskEdit || !fieldLabelOf(form, w))
            return true;
        checked = true;
        return IsValidDate(static_cast<widgets::MaskEdit *>(w)->text(), true);
    });
}

void EnterControl(QWidget *, QWidget *)
{
    // The standard form's ControlEnter already colours the control; the original's extra work
    // here (the input method of code edits) has no counterpart.
}

namespace insa::binding {

// A control with a look-up button has its code resolved, even if it is a mask edit; other mask
// edits hand their text to the record. Leaving the look-up button itself does nothing, since its
// click handler does the writing.
void controlExit(QWidget *form, QWidget *control)
{
    if (!control || isLookupButton(control))
        return;
    if (HasLookup(form, control))
        LookupCodeName(form, control);
    else if (controlKind(control) == ControlKind::MaskEdit)
        MaskEditToField(form, static_cast<widgets::MaskEdit *>(control));
}

// The length comes from the first source that has one: a limit set on the edit, then the size of
// the bound field, then the number of characters in the mask. A bound edit without a limit on a
// field of size 5 gives 5. The result 0 means no known length, for which LookupCodeName has its
// own default.
int maxLengthOf(const QWidget *control)
{
    auto *e = qobject_cast<const QLineEdit *>(control);
    if (!e)
        return 0;
    // Qt's default limit is treated as not set, so that the field or the mask can decide.
    int length = e->maxLength() >= kUnlimited ? 0 : e->maxLength();
    if (length == 0) {
        if (auto *db = qobject_cast<const widgets::DBEdit *>(control); db && db->field())
            length = qMax(0, db->field()->size());
        else if (auto *m = qobject_cast<const widgets::MaskEdit *>(control); m && m->isMasked())
            length = int(m->editText().size());
    }
    return length;
}

} // namespace insa::binding
