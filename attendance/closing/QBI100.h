#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Monthly rest-day and leave balances (QB100MS), department by department: HR corrects one
// employee's generated figures (the remaining figures move by the same difference), generates a
// month's rows through PR_QBI100_01 and deletes them, exports the month and prints the
// annual-leave use notice. Writes are allowed while the month is open and its previous pay
// period has ended.
class TfrmQBI100 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQBI100(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;
    // The period gate of every write; `action` names the write in the refusal ("저장", "생성", "삭제").
    bool CheckEditable(const QString &action);
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    void ControlExit(QWidget *control) override;

    void bbtCreateDataClick();
    void bbtDeleteDataClick();
    void BitBtn2Click();
    void chkAllViewClick();

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::CheckBox *chkAllView;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    insa::widgets::Button *bbtCreateData;
    insa::widgets::Button *bbtDeleteData;
    insa::widgets::Button *BitBtn2;
    insa::widgets::MaskEdit *medWork_YM;
    insa::widgets::MaskEdit *medSt_date;
    QGroupBox *grpT_FIXE_HOLI;
    insa::widgets::DBEdit *dedWEEK_HOLI, *dedSAT_HOLI, *dedPAY_HOLI, *dedACCU_HOLI, *dedMONT_HOLI, *dedYEAR_HOLI,
        *dedT_YEAR_HOLI, *dedFIXE_HOLI, *dedMENS_HOLI, *dedB_YEAR_HOLI, *dedT_FIXE_HOLI;

    TQWorkVar WorkVar;

protected:
    void InputStateSet(int kind) override;
    void RecordShown() override;

private:
    // Whether the department list is open to HR (the Excel choices and the month's buttons).
    bool departmentsListed() const;
    void rgrDefColumnTitleClick(int column);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    void loadEmployees();
    // The search again without following the user's selection (after a whole-month write).
    void reload();
    void reportSkippedRemarks();
    void generate(bool oneEmployee);
    void remove(bool oneEmployee);
    QString field(const char *name) const;
    QString month() const;
    QString monthText() const;
    QString prefix(bool oneEmployee) const;
    bool scopeHasRows(const QString &empNo, const QString &condition = {});

    QStringList m_kept; // the 25 kept figures of the row being edited
    QString LastDeptCode;
    QString LastEmpNo;
    bool TrackSelection = false;
    bool m_reloading = false; // a search after a change: skipped remarks are not reported again
};
