#pragma once

#include "attendance/MonthGrid.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>
#include <QStringList>

class QGroupBox;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The labourers' planned kinds of a plan month day by day for the departments the user may see,
// with the approval marks of every day on four levels, and the approval of the plans of a date
// range over a department subtree: team leader, division head, HR and final. Prints the plan
// schedule of the chosen department.
class TfrmQGS295 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQGS295(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoAdd() override { }
    void DoEdit() override { }
    void DoSave() override { }
    void ControlExit(QWidget *control) override;

    void prSetGridColumn();
    void RefreshApprovalButtons();
    void cdsDefAfterScroll();

    void bbtTEAMApproveCompleteClick();
    void bbtTeamApproveCancelClick();
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();
    void BitBtn1Click();

    insa::widgets::MaskEdit *medSearchPLAN_MONT;
    insa::widgets::MaskEdit *medSearchWORK_BGN_DATE_From;
    insa::widgets::MaskEdit *medSearchWORK_END_DATE_From;
    QGroupBox *grpAppr;
    insa::widgets::CheckBox *chkAppr;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::Button *bbtTEAMApproveComplete;
    insa::widgets::Button *bbtTeamApproveCancel;
    insa::widgets::Button *bbtApproveComplete;
    insa::widgets::Button *bbtApproveCancel;
    insa::widgets::Button *BitBtn1;

    TQWorkVar WorkVar;
    insa::attendance::MonthGrid PeriodDays;

private:
    struct Range
    {
        QString from; // 'YYYYMMDD' as the edits hold it
        QString to;
        QString fromDate; // 'YYYY-MM-DD'
        QString toDate;
    };
    // The range edits; a day that is not real or an end before the start is refused.
    bool approvalRange(Range &range);
    bool listed() const;
    QString dept(const char *field) const;
    // Whether a plan row of the range (any department) carries 'Y' in every column named.
    bool rangeHas(const Range &range, const QStringList &columns) const;
    // Sets the level on the plans of the range and subtree, searches again and tells the user;
    // false when a higher level refused a withdrawal.
    bool SetApprovalFlags(
        const QString &value, const Range &range, const QString &path, const QString &column, const QString &waitText);
    QString labDeptSql(const QString &alias) const;

    QVector<insa::attendance::DayColumn> m_dayColumns;
};
