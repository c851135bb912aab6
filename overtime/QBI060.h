#pragma once

#include "framework/lib/WorkPeriod.h"
#include "workforce/OtEntryForm.h"

#include <QString>
#include <QStringList>

class TPopupBtn;
namespace insa::widgets {
class Label;
class RadioGroup;
} // namespace insa::widgets

// Overtime entry by employee (QB060MS): per department and employee, one row per day of a pay
// month with the plan of the day and the applied overtime. Start and end are typed; the hours
// follow from them with the break box deciding the half-hour break, and may be lowered by hand.
// A row can be copied onto another day; the night shift's fixed overtime is generated in one step
// under a cap of 12 hours a week.
class TfrmQBI060 : public TfrmOtEntry
{
    Q_OBJECT
public:
    explicit TfrmQBI060(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;

    // False, after a message, when the month is closed or the approvals given stop `operation`
    // ("수정", "저장", "삭제", "붙여넣기", "생성").
    bool CheckOtOpen(const QString &operation);
    void sbtPasteClick() override;
    // Generates the night shift's fixed overtime of the current day.
    void bbtCreatePlanClick();
    // Opens the results report of the day and department.
    void bbtOTPrintClick();

    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QWidget *panAff;
    insa::widgets::Edit *edtSECT_APPR_OX;
    QCheckBox *chkAllView;
    insa::widgets::DBEdit *dedDAY_S_OT;
    insa::widgets::DBEdit *dedBIGO;
    insa::widgets::Button *bbtOTPrint;

protected:
    // Rights of the current day row (in states 2 and 3 the copy buttons stay off); the night
    // generation on an editable working day whose shift has night hours.
    void InputStateSet(int state) override;
    // The employees of the department.
    void readPeople() override;
    void readDays() override;

private:
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    QString eligibleSQL(const QString &alias) const;
    QString day() const;
    QString empField(const char *name) const;
    QString deptField(const char *name) const;
    bool dayApprovedByHr() const;
    // Some row of the day with the team approval whose employee's department path `path`
    // ("R_SECT_CODE" or "R_TEAM_CODE") is the selected department's team path.
    bool teamApprovedOnDay(const QString &path) const;
    QString monthText() const;
    void showApprovalMarks();

    QString m_searchedEmpNo;
    QString m_periodEnd; // the last day of the searched pay period
    int m_kinds = 1;
};
