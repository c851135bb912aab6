/*
 * Gives controls and datasets assignable event slots on top of Qt signals. The first request for a
 * slot creates one TControlEvents as a child of the control, and later requests find that same
 * child, so handlers set from different places share it and it is destroyed with the control. Its
 * constructor connects the signals that suit the control's class, and each connection reads the
 * slot when the signal arrives, so a handler may be assigned or replaced at any time. Look-up
 * buttons are the exception: their slots live in the button itself.
 */
#include "framework/binding/ControlEvents.h"

#include "platform/data/DataSet.h"
#include "platform/widgets/Handlers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <stdexcept>

using namespace insa;

TControlEvents::TControlEvents(QObject *control)
    : QObject(control)
    , m_control(control)
{
    // textChanged also reports text set by code, so OnChange runs for that as well as for typing.
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        connect(e, &QLineEdit::textChanged, this, [this] { fire(OnChange); });
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(control)) {
        connect(m, &QPlainTextEdit::textChanged, this, [this] { fire(OnChange); });
    } else if (auto *c = qobject_cast<QComboBox *>(control)) {
        // As the original's combo boxes: the user's choice, not a change of the index by code.
        connect(c, &QComboBox::activated, this, [this] { fire(OnChange); });
    } else if (auto *r = qobject_cast<QRadioButton *>(control)) {
        // Moving the choice from one radio button to another toggles both; the test lets only the
        // newly checked one run OnClick.
        connect(r, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked)
                fire(OnClick);
        });
    } else if (auto *k = qobject_cast<QCheckBox *>(control)) {
        connect(k, &QCheckBox::stateChanged, this, [this] { fire(OnClick); });
    } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        // Radio buttons and check boxes are QAbstractButtons too, so their branches must come
        // before this one.
        if (!qobject_cast<lookup::LookupButton *>(b))
            connect(b, &QAbstractButton::clicked, this, [this] { fire(OnClick); });
    } else if (auto *ds = qobject_cast<data::DataSet *>(control)) {
        connect(ds, &data::DataSet::afterInsert, this, [this] { fire(AfterInsert); });
        connect(ds, &data::DataSet::afterScroll, this, [this] { fire(AfterScroll); });
    } else if (auto *g = qobject_cast<widgets::Grid *>(control)) {
        g->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
            const TDrawCellEvent event = OnDrawCell;
            if (event)
                event(m_control, row, column, style);
        });
    }
}

void TControlEvents::fire(const TNotifyEvent &event)
{
    if (!event)
        return;
    const TNotifyEvent call = event; // the handler may reassign the event
    widgets::guard(m_control, [&] { call(m_control); });
}

TControlEvents *FindEvents(const QObject *control)
{
    // Direct children only: a recursive search on a panel could return the slots of a control
    // inside it.
    return control ? control->findChild<TControlEvents *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TControlEvents &Events(QObject *control)
{
    if (!control)
        throw std::invalid_argument("Events: no control");
    if (TControlEvents *events = FindEvents(control))
        return *events;
    // Not a leak: the constructor passes the control to QObject as parent, which also lets
    // FindEvents find the object next time.
    return *new TControlEvents(control);
}

TNotifyEvent &OnChange(QObject *control)
{
    return Events(control).OnChange;
}

TNotifyEvent &OnClick(QObject *control)
{
    if (auto *button = qobject_cast<lookup::LookupButton *>(control))
        return button->OnClick;
    return Events(control).OnClick;
}

TNotifyEvent &OnMouseUp(QObject *lookupButton)
{
    if (auto *button = qobject_cast<lookup::LookupButton *>(lookupButton))
        return button->OnMouseUp;
    throw std::invalid_argument("OnMouseUp: not a look-up button");
}

TNotifyEvent &AfterInsert(QObject *dataSet)
{
    return Events(dataSet).AfterInsert;
}

TNotifyEvent &AfterScroll(QObject *dataSet)
{
    return Events(dataSet).AfterScroll;
}

TDrawCellEvent &OnDrawCell(QObject *grid)
{
    return Events(grid).OnDrawCell;
}
