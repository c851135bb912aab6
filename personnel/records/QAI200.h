#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

// 고과기간 관리: the appraisal periods (QA200MS): an appraisal date, the staff appraised, the kind
// of appraisal and the input period during which scores may be entered. Only appraisal officers
// (EvalYN of the own post) may use it. A period's new date carries its evaluators and scores
// along; a period with scores is not deleted.
class TfrmQAI200 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQAI200(QWidget *parent = nullptr);
    void FormCreate() override;
    void SetButtonState() override;

    void DoSearch() override;
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;

    insa::data::DataSet *cdsQA200MS;
    insa::widgets::Grid *rdgQA200MS;
    insa::widgets::MaskEdit *medEVAL_DATE;
    insa::widgets::DBMemo *dmmEVAL_TRG;
    insa::widgets::DBMemo *dmmEVAL_KIND;
    insa::widgets::MaskEdit *medEVAL_FROM_DATE;
    insa::widgets::MaskEdit *medEVAL_TO_DATE;

protected:
    // The period's dates in their edits.
    void RecordShown() override;
    // The inputs look locked unless a period is entered or edited.
    void InputStateSet(int state) override;
};
