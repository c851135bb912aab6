/*
 * Keeps four input widgets in step with one dataset field apiece. Each widget has a FieldLink
 * whose refresh signal runs showField, which copies the field to the screen; user input goes the
 * other way through beginEdit and setAsString. The edit and the memo collect typing under m_dirty
 * and write it in updateField, on leaving or on flush, while the combo box and the check box write
 * at once. Because beginEdit can itself cause a refresh, the first three raise a flag around it so
 * that showField does not overwrite the new input.
 */
#include "platform/widgets/DBControls.h"

#include "platform/data/DataSet.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>

namespace insa::widgets {

// ---- DBEdit

DBEdit::DBEdit(QWidget *parent)
    : MaskEdit(parent)
    , m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refresh, this, &DBEdit::showField);
    connect(m_link, &FieldLink::flush, this, &DBEdit::updateField);
    connect(this, &QLineEdit::textEdited, this, handler(this, [this] {
        // Entering edit state refreshes the bound controls; this one keeps what was typed.
        m_holdText = true;
        // The destructor clears the flag even when beginEdit throws, so showField cannot stay
        // blocked.
        struct Release
        {
            bool &flag;
            ~Release() { flag = false; }
        } release { m_holdText };
        m_link->beginEdit();
        // Set after beginEdit has returned: an edit that throws marks nothing as pending.
        m_dirty = true;
    }));
    connect(this, &QLineEdit::returnPressed, this, handler(this, [this] { updateField(); }));
}

void DBEdit::showField()
{
    if (m_holdText)
        return;
    data::Field *f = m_link->field();
    const QString mask = f ? f->editMask() : QString();
    if (mask != editMask())
        setEditMask(mask);
    if (!f) {
        MaskEdit::setText(QString());
    } else if (hasFocus() || isMasked()) {
        // With focus or a mask the field's plain text is shown, because updateField writes the
        // edit's text back as it stands.
        MaskEdit::setText(f->asString());
    } else {
        MaskEdit::setText(f->displayText());
    }
    m_dirty = false;
}

void DBEdit::updateField()
{
    if (!m_dirty)
        return;
    data::Field *f = m_link->field();
    if (!f || !m_link->isEditing())
        return;
    // Cleared before the write, so a nested call finds nothing pending.
    m_dirty = false;
    f->setAsString(isBlank() ? QString() : MaskEdit::text());
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    MaskEdit::focusInEvent(event);
    if (!m_dirty)
        showField();
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // The write comes before showField, which then brings back the display form. Input that
    // updateField passed over because the dataset is not editing stays dirty and on screen.
    guard(this, [this] { updateField(); });
    MaskEdit::focusOutEvent(event);
    if (!m_dirty)
        showField();
}

// ---- DBComboBox

DBComboBox::DBComboBox(QWidget *parent)
    : ComboBox(parent)
    , m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refresh, this, &DBComboBox::showField);
    connect(this, &QComboBox::activated, this, handler(this, [this](int index) {
        if (m_updating)
            return;
        data::Field *f = m_link->field();
        if (!f)
            return;
        const QString code = codeAt(index);
        m_updating = true;
        m_link->beginEdit();
        m_updating = false;
        // An item without a code is stored by its text. With index -1 the empty code itself is
        // stored.
        f->setAsString(code.isEmpty() && index >= 0 ? itemText(index) : code);
    }));
}

void DBComboBox::showField()
{
    if (m_updating)
        return;
    m_updating = true;
    data::Field *f = m_link->field();
    if (!f) {
        setCurrentIndex(-1);
    } else if (!setCode(f->asString())) {
        // A value that is no known code is looked up as item text; findText gives -1 for no match,
        // which leaves nothing selected.
        setCurrentIndex(findText(f->asString()));
    }
    m_updating = false;
}

void DBComboBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_readOnly)
        ComboBox::mousePressEvent(event);
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_readOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    ComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent *event)
{
    if (!m_readOnly)
        ComboBox::wheelEvent(event);
}

// ---- DBMemo

DBMemo::DBMemo(QWidget *parent)
    : Memo(parent)
    , m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refresh, this, &DBMemo::showField);
    connect(m_link, &FieldLink::flush, this, &DBMemo::updateField);
    connect(this, &QPlainTextEdit::textChanged, this, handler(this, [this] {
        // textChanged also fires for setPlainText, so the text showField puts in must not count as
        // typing.
        if (m_updating)
            return;
        // A change that leaves the text as the record holds it (a memo cleared over an empty
        // list or a browsed empty value) starts no edit, and so adds no row.
        const data::DataSet *ds = m_link->dataSet();
        const data::Field *f = m_link->field();
        if (ds && !ds->isEditing() && f && f->asString() == toPlainText())
            return;
        m_updating = true;
        struct Release
        {
            bool &flag;
            ~Release() { flag = false; }
        } release { m_updating };
        m_link->beginEdit();
        m_dirty = true;
    }));
}

void DBMemo::showField()
{
    if (m_updating)
        return;
    m_updating = true;
    data::Field *f = m_link->field();
    setPlainText(f ? f->asString() : QString());
    m_dirty = false;
    m_updating = false;
}

void DBMemo::updateField()
{
    data::Field *f = m_link->field();
    if (!m_dirty || !f || !m_link->isEditing())
        return;
    m_dirty = false;
    f->setAsString(toPlainText());
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    guard(this, [this] { updateField(); });
    Memo::focusOutEvent(event);
}

// ---- DBCheckBox

DBCheckBox::DBCheckBox(QWidget *parent)
    : CheckBox(parent)
    , m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refresh, this, &DBCheckBox::showField);
}

void DBCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    showField();
}

void DBCheckBox::showField()
{
    data::Field *f = m_link->field();
    // A missing field or a value other than m_checked shows as unchecked: with Y and N, a field
    // holding X is clear, and the next click writes Y.
    setChecked(f && f->asString() == m_checked);
}

void DBCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    // The base class is not called to toggle the box; the mark follows the field through
    // showField.
    guard(this, [this] {
        data::Field *f = m_link->field();
        if (!f)
            return;
        m_link->beginEdit();
        f->setAsString(isChecked() ? m_unchecked : m_checked);
    });
}

} // namespace insa::widgets
