#pragma once

#include "framework/forms/ZQI020.h"
#include "overtime/OtEntry.h"
#include "overtime/OtHours.h"

#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
}

// The base of the overtime entry screens that enter one day of a day list through an input panel
// (the staff entry by employee, the labourers' entry by department): the hooks of the hour fields,
// the hours of the row being edited under the screen's rule set, the copy buffer with copy and
// fill-down, and the refusal of an edit.
class TfrmOtEntry : public TfrmZQI020
{
    Q_OBJECT
public:
    // `copied`: the columns of the copy buffer, DAY_E_OT among them.
    TfrmOtEntry(QWidget *parent, insa::overtime::OtRuleSet rules, QStringList copied);
    ~TfrmOtEntry() override;

    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    // Extended and night hours of the row being edited from its start, end and the break box.
    void CalcOtHours();
    void sbtCopyClick();
    virtual void sbtPasteClick() = 0;
    void sbtUp2DownClick();

protected:
    // The day list and the input panel's fields, once they exist; the copy tools get their clicks.
    void setOtFields(insa::data::DataSet *days, QCheckBox *restBox, insa::widgets::DBEdit *end,
        insa::widgets::DBEdit *extended, QList<insa::widgets::DBEdit *> otherHours,
        const insa::overtime::OtCopyTools &tools);
    // The row state after an edit was refused or cancelled (kind 1: browsing).
    virtual void rowStateChanged(int kind) = 0;
    QString field(const char *name) const;
    void setField(const char *name, const QString &value);
    // An edit refused: the row's edit cancelled and the form back to browsing.
    void backToBrowse();
    // The extended hours were left above their value on entering: Save stays refused.
    bool extendedRaised() const;
    void resetExtendedRaised();
    // Puts the current day into edit with the copy buffer's values.
    void pasteBuffer();
    bool bufferFilled() const;

private:
    insa::overtime::OtRuleSet m_rules;
    insa::overtime::OtCopyBuffer m_buffer;
    insa::data::DataSet *m_days = nullptr;
    QCheckBox *m_restBox = nullptr;
    std::unique_ptr<insa::overtime::OtHourFields> m_hours;
};
