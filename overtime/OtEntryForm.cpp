/*
 * Routes the focus and key events of the hour fields to one helper, recalculates the edited day's
 * hours when that helper calls back, and carries values between days through a copy buffer. A
 * derived form must call setOtFields first, since the day list and the helper are null until then.
 * Pasting itself belongs to the derived form; copy and fill-down here build on it.
 */
#include "overtime/OtEntryForm.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>
#include <QToolButton>

using namespace insa;

TfrmOtEntry::TfrmOtEntry(QWidget *parent, overtime::OtRuleSet rules, QStringList copied)
    : TfrmZQI020(parent)
    , m_rules(rules)
    , m_buffer(std::move(copied))
{
}

TfrmOtEntry::~TfrmOtEntry() = default;

void TfrmOtEntry::setOtFields(data::DataSet *days, QCheckBox *restBox, widgets::DBEdit *end, widgets::DBEdit *extended,
    QList<widgets::DBEdit *> otherHours, const overtime::OtCopyTools &tools)
{
    m_days = days;
    m_restBox = restBox;
    m_hours = std::make_unique<overtime::OtHourFields>(end, extended, std::move(otherHours));
    TfrmOtEntry *self = this;
    connect(tools.copy, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtCopyClick));
    connect(tools.paste, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtPasteClick));
    connect(tools.up2Down, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtUp2DownClick));
}

QString TfrmOtEntry::field(const char *name) const
{
    return m_days->isActive() ? m_days->fieldByName(QLatin1String(name)).asString() : QString();
}

void TfrmOtEntry::setField(const char *name, const QString &value)
{
    m_days->fieldByName(QLatin1String(name)).setAsString(value);
}

void TfrmOtEntry::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    m_hours->enter(control);
    EnterControl(this, control);
}

void TfrmOtEntry::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
    // The calculation goes in as a callback together with whether the form is in one of its two
    // editing modes, so the helper decides if leaving this control recalculates.
    m_hours->exit(control, Mode == 2 || Mode == 3, [this] { CalcOtHours(); });
}

void TfrmOtEntry::ControlKeyPress(QWidget *control, QChar &key)
{
    m_hours->keyPress(control, key);
    TfrmZQI020::ControlKeyPress(control, key);
}

void TfrmOtEntry::CalcOtHours()
{
    overtime::applyOtHours(*m_days, panInput, m_rules, m_restBox);
}

void TfrmOtEntry::backToBrowse()
{
    // Cancelling first drops the unposted values, so rowStateChanged meets the row as it was
    // before the edit.
    if (m_days->isEditing())
        m_days->cancel();
    Mode = 1;
    rowStateChanged(1);
}

bool TfrmOtEntry::extendedRaised() const
{
    return m_hours->raised();
}

void TfrmOtEntry::resetExtendedRaised()
{
    m_hours->reset();
}

void TfrmOtEntry::sbtCopyClick()
{
    m_buffer.copy(*m_days);
}

void TfrmOtEntry::sbtUp2DownClick()
{
    // Filling down reuses the form's own paste, so its checks and questions apply here too. The
    // second callback reports whether the form is back to browsing, which a paste left in editing
    // is not.
    m_buffer.fillDown(*m_days, [this] { sbtPasteClick(); }, [this] { return Mode == 1; });
}

void TfrmOtEntry::pasteBuffer()
{
    m_buffer.pasteInto(*m_days);
}

bool TfrmOtEntry::bufferFilled() const
{
    return overtime::OtCopyBuffer::onDay(*m_days) && m_buffer.filled();
}
