#pragma once

#include "facilities/contractors/HeadcountDays.h"
#include "framework/lib/WorkPeriod.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Monthly headcount entry (QI090MS): per contractor and day of a pay period the people working
// and off duty. A day is registered when its row exists; saving an unregistered day inserts it.
// Users outside HR change today's and later days only, and see only the contractors they are in
// charge of unless they hold a manager post.
class TfrmQII075 : public TfrmHeadcountForm
{
    Q_OBJECT
public:
    explicit TfrmQII075(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;

    insa::widgets::Edit *edtSearchMPCM_CODE;
    TPopupBtn *ppwSearchMPCM_CODE;
    insa::widgets::Label *wlbSearchMPCM_NAME;
    insa::data::DataSet *cdsMpcm;
    insa::widgets::Grid *rgrMpcm;
    insa::widgets::DBEdit *dedMpcmMPCM_NAME;
    insa::widgets::DBEdit *dedFDATE;
    insa::widgets::DBEdit *dedMPCM_WORK_CNT;
    insa::widgets::DBEdit *dedMPCM_HOLI_CNT;
    insa::widgets::DBEdit *dedMPCM_REM;

    TQWorkVar WorkVar;

protected:
    void InputStateSet(int state) override;

private:
    void cdsMpcmAfterScroll();
    void LoadDays(const QString &code);
    QString contractorLine() const;
};
