#pragma once

#include "framework/forms/ZQI020.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
} // namespace insa::widgets

// Information values (QJ050MS) that the program reads, such as the daily closing time ("01")
// and the date restriction switch ("02"). Reserved to the HR department.
class TfrmQJI050 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQJI050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;

    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBEdit *dedINFO_CODE;
    insa::widgets::DBEdit *dedINFO_VALUE;
    insa::widgets::DBEdit *dedINFO_REM;

private:
    // 0 created or empty list, 1 after search, save, cancel and delete, 2 new row, 3 editing.
    void SetInputState(int type);
    void cdsDefAfterScroll();

    bool m_adding = false;
};
