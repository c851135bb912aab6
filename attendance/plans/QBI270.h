#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// Weekly planning periods (QB023MS): numbered periods of up to seven days with their work days,
// rest days, least rest days and weekly overtime cap, entered one by one or generated as Monday
// to Sunday weeks from the calendar. HR only.
class TfrmQBI270 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQBI270(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchYCAL_YEAR;
    insa::widgets::MaskEdit *medSearchDateFrom;
    insa::widgets::MaskEdit *medSearchDateTo;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Panel *pan_term;
    insa::widgets::MaskEdit *medPLAN_BGN_DATE;
    insa::widgets::MaskEdit *medPLAN_END_DATE;
    insa::widgets::Button *BitBtn2;
    insa::widgets::DBEdit *dedWORK_CAHSU;
    insa::widgets::MaskEdit *medPLAN_FROM_DATE;
    insa::widgets::MaskEdit *medPLAN_TO_DATE;
    insa::widgets::DBEdit *dedWEEK_DAY_CNT;
    insa::widgets::DBEdit *dedWEEK_END_CNT;
    insa::widgets::DBEdit *dedMIN_HOLI_CNT;
    insa::widgets::DBEdit *dedMAX_HOUR_CNT;

public Q_SLOTS:
    void BitBtn1Click();
    // Generates the Monday-to-Sunday weeks of the panel's range that no stored period overlaps.
    void BitBtn2Click();

protected:
    void InputStateSet(int state) override;

private:
    void cdsDefAfterInsert();
    // The largest stored period number as a number (0 when none).
    qint64 lastPeriodNumber();

    // The start date of the row being edited.
    QString FOldFromDate;
};
