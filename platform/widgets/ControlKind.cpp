/*
 * Sorts widgets into kinds by their run-time type, and bases the handling of background colours on
 * that kind. controlKind() tests one class after another and the first match wins; roleOf() turns
 * the kind into the palette role that both setting and reading a colour use, so the two agree.
 * Scroll boxes are the exception: they are known by a dynamic property that markScrollBox() must
 * have set beforehand.
 */
#include "platform/widgets/ControlKind.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/Panel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QPalette>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>

namespace insa::widgets {

namespace {
// The dynamic property that marks scroll boxes.
constexpr const char *kScrollBox = "insaScrollBox";
} // namespace

ControlKind controlKind(const QWidget *w)
{
    if (!w)
        return ControlKind::Other;
    // The order of the tests matters: qobject_cast also matches derived classes, so a test for a
    // base class such as QLineEdit must come after the tests for the kinds built on it.
    if (qobject_cast<const DBEdit *>(w))
        return ControlKind::DBEdit;
    if (qobject_cast<const DBComboBox *>(w))
        return ControlKind::DBComboBox;
    if (qobject_cast<const DBMemo *>(w))
        return ControlKind::DBMemo;
    if (qobject_cast<const DBCheckBox *>(w))
        return ControlKind::DBCheckBox;
    if (qobject_cast<const MaskEdit *>(w))
        return ControlKind::MaskEdit;
    if (qobject_cast<const QLineEdit *>(w))
        return ControlKind::Edit;
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return ControlKind::Memo;
    if (qobject_cast<const QCheckBox *>(w))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton *>(w))
        return ControlKind::RadioButton;
    if (qobject_cast<const QDateTimeEdit *>(w))
        return ControlKind::DatePicker;
    if (qobject_cast<const QComboBox *>(w))
        return ControlKind::ComboBox;
    if (qobject_cast<const MemGrid *>(w))
        return ControlKind::MemGrid;
    if (qobject_cast<const Grid *>(w))
        return ControlKind::Grid;
    if (qobject_cast<const QTreeView *>(w))
        return ControlKind::TreeView;
    if (qobject_cast<const Panel *>(w))
        return ControlKind::Panel;
    if (qobject_cast<const QGroupBox *>(w))
        return ControlKind::GroupBox;
    if (qobject_cast<const QTabWidget *>(w))
        return ControlKind::PageControl;
    // QTabWidget keeps its pages in an internal QStackedWidget, so a tab sheet is recognised by
    // its parent and grandparent. A page that is itself a Panel or group box has already returned
    // as that kind.
    if (w->parentWidget() && qobject_cast<const QStackedWidget *>(w->parentWidget())
        && qobject_cast<const QTabWidget *>(w->parentWidget()->parentWidget()))
        return ControlKind::TabSheet;
    if (w->property(kScrollBox).toBool())
        return ControlKind::ScrollBox;
    return ControlKind::Other;
}

bool isContainerKind(ControlKind kind)
{
    return kind == ControlKind::Panel || kind == ControlKind::GroupBox || kind == ControlKind::PageControl
        || kind == ControlKind::TabSheet || kind == ControlKind::ScrollBox;
}

void markScrollBox(QWidget *scrollArea)
{
    scrollArea->setProperty(kScrollBox, true);
    // The scrolled widget is a child of the viewport, not of the area, so a walk up the parents
    // meets both; without the mark the viewport would be of kind Other and no container.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(scrollArea))
        area->viewport()->setProperty(kScrollBox, true);
}

bool isControlReadOnly(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->isReadOnly();
    if (auto *m = qobject_cast<const QTextEdit *>(w))
        return m->isReadOnly();
    if (auto *c = qobject_cast<const DBComboBox *>(w))
        return c->isReadOnly();
    if (auto *c = qobject_cast<const DBCheckBox *>(w))
        return c->isReadOnly();
    // QDateTimeEdit derives from QAbstractSpinBox, so this covers the date pickers.
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->isReadOnly();
    return false;
}

namespace {

QPalette::ColorRole roleOf(const QWidget *w)
{
    switch (controlKind(w)) {
    case ControlKind::CheckBox:
    case ControlKind::DBCheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::Other:
        return QPalette::Window;
    default:
        return QPalette::Base;
    }
}

} // namespace

void setControlColor(QWidget *w, const QColor &color)
{
    if (!w)
        return;
    const QPalette::ColorRole role = roleOf(w);
    QPalette p = w->palette();
    // An unchanged colour returns early, which spares the widget a palette change and a repaint.
    if (p.color(role) == color)
        return;
    p.setColor(role, color);
    // A child widget does not paint its Window colour by itself; without the automatic fill the
    // parent's background would show through.
    if (role == QPalette::Window)
        w->setAutoFillBackground(true);
    w->setPalette(p);
}

QColor controlColor(const QWidget *w)
{
    // Without a widget the result is an invalid QColor, not black.
    return w ? w->palette().color(roleOf(w)) : QColor();
}

namespace colors {

QColor buttonFace()
{
    // Read from the application palette at each call, so a changed palette takes effect at once.
    return QApplication::palette().color(QPalette::Button);
}

QColor infoBackground()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

} // namespace colors

} // namespace insa::widgets
