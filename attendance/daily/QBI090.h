#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/MonthGrid.h"

#include <QString>
#include <QVector>
#include <memory>

class QGroupBox;
class TfrmQBP090;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class Edit;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// The team leader's approval of a month of daily attendance: the departments the user may see and,
// for the chosen one, each employee's short work kind on every day of the month's pay period with
// the rest days accrued and used. "결재" and "결재취소" set or clear TEAM_APPR_YN of the month for
// the team path (ApplyTeamApproval); the month prints on TfrmQBP090 and exports to Excel.
class TfrmQBI090 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBI090(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;

    // The day columns of the month's pay period, then "발생휴무" and "사용휴무".
    void BuildDayColumns(insa::widgets::Grid *grid);
    bool CheckMonthOpen(const QString &action);
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    // The print form filled with the chosen department's month (the caller prints and frees it).
    std::unique_ptr<TfrmQBP090> CreatePrintForm();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    insa::widgets::Panel *panAff;
    insa::widgets::Edit *edtAFF_APPR_OX;
    insa::widgets::Panel *Panel1;
    insa::widgets::Panel *Panel2;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;

protected:
    void ListStateSet() override;

private:
    void cdsDefAfterScroll(QObject *sender);
    void openEmployees();
    void chkAllViewClick();
    void LoadAllDepartmentsSheet();
    void print(bool preview);
    // The team path of the user's approval: empty for an HR user without a manager post, the
    // chosen department's team for a manager whose post covers it; false for anyone else.
    bool teamPath(QString &path, QString &name, const QString &caption);
    // A team-approved row of the month among the employees of the chosen department's section.
    bool sectionTeamApproved();
    void searchKeepingDept();
    void drawCell(insa::widgets::Grid *grid, int column, insa::widgets::CellStyle &style);
    // The employees of the month (alias B) and their day columns, for one department or all.
    QString monthRowsSql(bool allDepartments) const;
    QString employeeConditions() const;
    QString dept(const char *field) const;

    insa::attendance::MonthGrid FGrid;
    QVector<insa::attendance::DayColumn> FDays;
    QString FRememberDept;
    bool FKeepDept = false;
    bool FExcelLoaded = false;
};
