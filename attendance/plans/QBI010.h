#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// Department shift hours (QB010MS): per department and shift, the history of the shift's hours
// from each effective date on. The hours are copied from the shift code when a row is added;
// afterwards only the in-use flag changes here (the shift screen rewrites the times).
class TfrmQBI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQBI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    QGroupBox *grpSearchLANG_COMP_BA_TYPE;
    QRadioButton *rbtSearchUSE_YN_All;
    QRadioButton *rbtSearchUSE_YN_Y;
    QRadioButton *rbtSearchUSE_YN_N;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::widgets::MaskEdit *medWORK_DATE;
    insa::widgets::DBEdit *dedWORK_PART;
    TPopupBtn *ppwWORK_PART;
    insa::widgets::DBEdit *dedWORK_PART_NAME;
    insa::widgets::DBEdit *dedWORK_S_TIME;
    insa::widgets::DBEdit *dedWORK_E_TIME;
    insa::widgets::DBEdit *dedWORK_O_TIME;
    insa::widgets::DBEdit *dedWORK_N_TIME;
    insa::widgets::DBCheckBox *dckUSE_YN;

protected:
    void InputStateSet(int state) override;
    void RecordShown() override;

private:
    // The shift hours of the department list's current department (none without one).
    void cdsDeptAfterScroll();
    void cdsDefAfterInsert(QObject *sender);
    void rgrDefColumnTitleClick(int column);
    // The shift's name and hours from its code (head Q043, in use or not); all empty when unknown.
    void copyShiftHours();
    QString field(const char *name) const;
};
