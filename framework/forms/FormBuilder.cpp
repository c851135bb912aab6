/*
 * Creates controls as children of one container and lines them up in its box layout, in the order
 * of the calls. Each factory method prepares its control and hands it to place(), which sets the
 * name, adds the caption label and decides between a side-by-side line and a line of its own. Qt's
 * parent ownership deletes the controls, while the builder keeps mere pointers and a caption
 * width, so it can be copied freely but must not be used after its container is gone.
 */
#include "framework/forms/FormBuilder.h"

#include "platform/widgets/TextFit.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa::widgets;

namespace insa::forms {

namespace {

// A fixed width grows to what the control must show whole: an edit the whole of its mask.
int fittedWidth(const QWidget *control, int width)
{
    // The part before the first semicolon is the mask proper, and the characters removed below
    // take up no room on screen. 9999-99 leaves 7 places, so the edit gets at least the width of
    // seven zeros plus 12; a larger requested width stands.
    if (const auto *edit = qobject_cast<const QLineEdit *>(control); edit && !edit->inputMask().isEmpty()) {
        QString shown = edit->inputMask().section(QLatin1Char(';'), 0, 0);
        for (const QChar mark : { u'\\', u'<', u'>', u'!' })
            shown.remove(mark);
        return std::max(width, widgets::textWidth(edit, QString(shown.size(), QLatin1Char('0'))) + 12);
    }
    return width;
}

} // namespace

Builder::Builder(Panel *panel)
    : m_container(panel)
    , m_layout(panel->contentLayout())
{
    // A panel that already has a content layout keeps it, so a second builder on the same panel
    // adds after the first one's controls.
    if (!m_layout) {
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(6, 6, 6, 6);
        m_layout = column;
    }
}

// The layout is used without a check and must not be null.
Builder::Builder(QWidget *container, QBoxLayout *layout)
    : m_container(container)
    , m_layout(layout)
{
}

bool Builder::sideBySide() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight || m_layout->direction() == QBoxLayout::RightToLeft;
}

Builder Builder::row()
{
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    // A row is a bare layout without a widget of its own: its controls become children of the same
    // container. The caption width is copied, so changing it later on the outer builder does not
    // reach the row.
    m_layout->addLayout(line);
    Builder b(m_container, line);
    b.m_captionWidth = m_captionWidth;
    // This closing stretch pushes the controls to the left; place() looks for it and inserts
    // before it.
    line->addStretch(1);
    return b;
}

Builder &Builder::captionWidth(int width)
{
    m_captionWidth = width;
    return *this;
}

void Builder::place(QWidget *control, const QString &name, const QString &caption, int width, int stretch)
{
    control->setObjectName(name);
    // Page controls and lists without a width of their own fill the client area, as grids do.
    if (stretch == 0 && width <= 0
        && (qobject_cast<QTabWidget *>(control) || qobject_cast<QAbstractItemView *>(control)))
        stretch = 1;
    // The mask must be set before this point, since the fitted width is read from it once.
    if (width > 0)
        control->setFixedWidth(fittedWidth(control, width));
    Label *label = nullptr;
    if (!caption.isEmpty()) {
        label = new Label(m_container);
        label->setObjectName(QStringLiteral("lbl") + name.mid(3));
        label->setText(caption);
        label->setBuddy(control);
    }
    // A line ending in a stretch (row()) keeps the stretch last.
    int at = m_layout->count();
    // In a row holding a label, an edit and the stretch, count is 3 and the next control goes in
    // at 2.
    if (at > 0 && m_layout->itemAt(at - 1)->spacerItem())
        --at;
    // takeAt() hands the spacer over to the caller, hence the delete. With two grids in a row, the
    // first removes the spacer and gets stretch 1; the second then sets the first back to 0 and
    // takes the 1 itself. The loop passes over nested layouts, which keep their stretch.
    if (sideBySide()) {
        // A control that takes the remaining width (a grid, a client panel) takes it from the
        // stretch that closed the line.
        if (stretch > 0 && at < m_layout->count() && m_layout->itemAt(at)->spacerItem())
            delete m_layout->takeAt(at);
        // Of several such controls in a line the last is the client one: those before it keep
        // their own width (a grid the width of its columns).
        if (stretch > 0)
            for (int i = 0; i < at; ++i)
                if (m_layout->itemAt(i)->widget() && m_layout->stretch(i) > 0)
                    m_layout->setStretch(i, 0);
        // The label keeps its natural width here; the common caption width applies to one-per-line
        // panels.
        if (label)
            m_layout->insertWidget(at++, label);
        m_layout->insertWidget(at, control, stretch);
        return;
    }
    // Placed directly in the column, the control itself takes the spare height. With a caption it
    // needs a line around it, and that line receives the stretch instead.
    if (stretch > 0 && !label) {
        m_layout->insertWidget(at, control, stretch);
        return;
    }
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    if (label) {
        // Captions up to the common width, 90 by default, make the controls start at the same x; a
        // longer caption widens its own line rather than being cut.
        label->setFixedWidth(std::max(m_captionWidth, widgets::textWidth(label, caption) + 2));
        line->addWidget(label);
    }
    // Without a width the control fills the line; with one, the stretch behind it holds it at the
    // left.
    line->addWidget(control, width > 0 ? 0 : 1);
    if (width > 0)
        line->addStretch(1);
    m_layout->insertLayout(at, line, stretch);
}

Panel *Builder::panel(const QString &name, Panel::Bevel bevel, int height)
{
    auto *p = new Panel(m_container, bevel);
    if (height > 0)
        p->setFixedHeight(height);
    // With a height the panel claims no spare room; without one it takes what is left, in height
    // within a column and in width within a row.
    place(p, name, {}, 0, height > 0 ? 0 : 1);
    return p;
}

Label *Builder::label(const QString &name, const QString &text)
{
    auto *l = new Label(m_container);
    l->setText(text);
    place(l, name, {}, 0);
    return l;
}

Edit *Builder::edit(const QString &name, const QString &caption, int width, int maxLength)
{
    auto *e = new Edit(m_container);
    // Zero means no limit was asked for and leaves the edit's default; passing it on would allow
    // no characters.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    place(e, name, caption, width);
    return e;
}

MaskEdit *Builder::maskEdit(const QString &name, const QString &caption, const QString &mask, int width)
{
    auto *e = new MaskEdit(m_container);
    e->setEditMask(mask);
    place(e, name, caption, width);
    return e;
}

MaskEdit *Builder::dateEdit(const QString &name, const QString &caption)
{
    return maskEdit(name, caption, QStringLiteral("9999-99-99;1;_"), 90);
}

Memo *Builder::memo(const QString &name, const QString &caption, int height)
{
    auto *m = new Memo(m_container);
    m->setFixedHeight(height);
    place(m, name, caption, 0);
    return m;
}

CheckBox *Builder::check(const QString &name, const QString &caption)
{
    auto *c = new CheckBox(m_container);
    // The text is part of the control, so place() gets no caption and no lbl label is made;
    // fieldLabelOf() finds none for it.
    c->setText(caption);
    place(c, name, {}, 0);
    return c;
}

RadioGroup *Builder::radioGroup(const QString &name, const QString &caption, const QStringList &items, int columns)
{
    auto *g = new RadioGroup(m_container);
    // place() sets the same name again; set here, it is already there when setItems() runs.
    g->setObjectName(name);
    g->setTitle(caption);
    g->setItems(items, columns);
    place(g, name, {}, 0);
    return g;
}

DatePicker *Builder::datePicker(const QString &name, const QString &caption)
{
    auto *d = new DatePicker(m_container);
    place(d, name, caption, 100);
    return d;
}

ComboBox *Builder::combo(const QString &name, const QString &caption, const CodeItems &items, int width)
{
    auto *c = new ComboBox(m_container);
    for (const auto &item : items)
        c->addCodeItem(item.first, item.second);
    // A Qt combo box selects its first item once it is filled, so the selection is cleared after
    // the loop to start with nothing chosen.
    c->setCurrentIndex(-1);
    place(c, name, caption, width);
    return c;
}

Button *Builder::button(const QString &name, const QString &caption)
{
    auto *b = new Button(m_container);
    b->setText(caption);
    place(b, name, {}, 0);
    return b;
}

DBEdit *Builder::dbEdit(const QString &name, const QString &caption, data::DataSet *ds, const QString &field, int width)
{
    auto *e = new DBEdit(m_container);
    e->setDataField(ds, field);
    place(e, name, caption, width);
    return e;
}

DBComboBox *Builder::dbCombo(const QString &name, const QString &caption, data::DataSet *ds, const QString &field,
    const CodeItems &items, int width)
{
    auto *c = new DBComboBox(m_container);
    for (const auto &item : items)
        c->addCodeItem(item.first, item.second);
    // Bound after the items are in, so the field meets a complete code list.
    c->setDataField(ds, field);
    place(c, name, caption, width);
    return c;
}

DBMemo *Builder::dbMemo(
    const QString &name, const QString &caption, data::DataSet *ds, const QString &field, int height)
{
    auto *m = new DBMemo(m_container);
    m->setFixedHeight(height);
    m->setDataField(ds, field);
    place(m, name, caption, 0);
    return m;
}

DBCheckBox *Builder::dbCheck(const QString &name, const QString &caption, data::DataSet *ds, const QString &field)
{
    auto *c = new DBCheckBox(m_container);
    c->setText(caption);
    c->setDataField(ds, field);
    place(c, name, {}, 0);
    return c;
}

Grid *Builder::grid(const QString &name, data::DataSet *ds, const QVector<GridColumn> &columns)
{
    auto *g = new Grid(m_container);
    // The columns are in place before the dataset is attached.
    g->setColumns(columns);
    g->setDataSet(ds);
    // Stretch 1 makes the grid the client control of its panel or line.
    place(g, name, {}, 0, 1);
    return g;
}

MemGrid *Builder::memGrid(const QString &name, const QVector<MemColumn> &columns)
{
    auto *g = new MemGrid(m_container);
    g->setColumns(columns);
    place(g, name, {}, 0, 1);
    return g;
}

data::DataSet *Builder::dataSet(QObject *owner, const QString &name)
{
    // The dataset belongs to `owner`, not to a container; component() finds it by name if that
    // owner is the form or lies below it.
    auto *ds = new data::DataSet(owner);
    ds->setObjectName(name);
    return ds;
}

} // namespace insa::forms
