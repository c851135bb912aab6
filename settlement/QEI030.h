#pragma once

#include "framework/forms/ListForm.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "중간정산 대상자 관리": the targets of one interim settlement date. The employees who qualify
// (twelve months of service, serving, reckoned from before the date) stand on the left, the
// date's targets on the right; the user moves employees between the lists in memory and
// "대상저장" writes the changes: a blank interim row (QE010MS type '2') for each new target, the
// removal of unprocessed rows that are no longer targets. A processed target (one with a
// management number) stays. Reserved to the HR department.
class TfrmQEI030 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQEI030(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    void sbtMoveOneClick(QObject *sender);
    void sbtMoveAllClick();
    void sbtRemoveOneClick(QObject *sender);
    void sbtRemoveAllClick();
    void bbtTargetSaveClick();

    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE = nullptr;
    TPopupBtn *ppwSearchRCAL_RET_DATE = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Button *sbtMoveOne = nullptr, *sbtMoveAll = nullptr, *sbtRemoveOne = nullptr,
                          *sbtRemoveAll = nullptr;
    insa::widgets::Button *bbtTargetSave = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

private:
    // The moving buttons and the target save while browsing with the right.
    void ListStateSet() override;
    QString searchedDate() const { return m_date; }

    QString m_date; // the date of the lists shown
};
