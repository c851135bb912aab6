#pragma once

#include "framework/forms/ReportLauncher.h"

class TDeptBtn;
class TPopupBtn;
namespace insa::widgets {
class CheckBox;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "SMS문자현황": the report server's reports of sent SMS in the screen's own viewer: the send
// results of a period, for one department and one employee when given, or with "팀별집계" the
// per-team summary of the period. The screen only collects the conditions.
class TfrmQMS040 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQMS040(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The report of the conditions and its parameter string.
    QString ReportDefinition() const;
    QString ReportParams() const;

    void edtSearchEMP_NOChange();
    void ppwSearchEMP_NOClick(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE, *medSearchWORK_TO_DATE;
    insa::widgets::Edit *edtSearchEMP_AFF_DEPT_CODE;
    TDeptBtn *ppdSearchEMP_AFF_DEPT_CODE;
    insa::widgets::Label *wlbSearchEMP_AFF_DEPT_NAME;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::CheckBox *chk_team;

private:
    // The department tree of the button is the one valid at the to-date.
    void setDeptReferenceDate();
};
