#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// Social-insurance management: per employee with a pay base (QD040MS) the enrolments, acquisition
// dates, assessed monthly pays and contributions of the four insurances, with the premium and
// standard monthly income of the employee's grade bands. Reserved to the HR department; edits
// serving employees only.
class TfrmQDI120 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI120(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::Edit *edtSearchEMP_KIND_CODE;
    TPopupBtn *ppwSearchEMP_KIND_CODE;
    insa::widgets::RadioGroup *rdgSearchEMP_STAY;
    insa::widgets::RadioGroup *rdgSearchPAY_EINS_YN;
    insa::widgets::Edit *edtSearchPAY_NPNS_GRADE;
    insa::widgets::Edit *edtSearchPAY_HINS_GRADE;
    insa::widgets::MaskEdit *medSearchBGN_FROM_DATE;
    insa::widgets::MaskEdit *medSearchBGN_TO_DATE;
    insa::widgets::MaskEdit *medSearchRET_FROM_DATE;
    insa::widgets::MaskEdit *medSearchRET_TO_DATE;

    insa::widgets::DBCheckBox *dckPAY_EINS_YN;
    insa::widgets::MaskEdit *medPAY_EINS_DATE;
    insa::widgets::DBEdit *dedPAY_EINS_AMT;
    insa::widgets::DBEdit *dedPAY_EINS_MONT;
    insa::widgets::MaskEdit *medPAY_NPNS_DATE;
    insa::widgets::DBEdit *dedPAY_NPNS_AMT;
    insa::widgets::DBEdit *dedPAY_NPNS_MONT;
    insa::widgets::DBCheckBox *dckPAY_HINS_YN;
    insa::widgets::DBEdit *dedPAY_HINS_NO;
    insa::widgets::MaskEdit *medPAY_HINS_DATE;
    insa::widgets::DBEdit *dedPAY_HINS_AMT;
    insa::widgets::DBEdit *dedPAY_HINS_OLD_AMT;
    insa::widgets::DBEdit *dedPAY_HINS_MONT;
    insa::widgets::DBEdit *dedPAY_REM;
    insa::widgets::DBEdit *dedPAY_NPNS_GRADE;
    insa::widgets::DBEdit *dedPAY_HINS_GRADE;

private:
    // Edit and Excel need a row and the right.
    void InputStateSet(int state) override;
    void stayClicked();
    bool hasLeft() const;

    // The grades of the record when Edit was pressed.
    QString m_npnsGrade;
    QString m_hinsGrade;
};
