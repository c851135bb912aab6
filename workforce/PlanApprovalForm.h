#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/MonthGrid.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The plan approval screens of the staff (QB020MS) and of the labourers (QG115MS): the planned
// kinds of a plan month by day for a department with the marks of the four levels below, and the
// approval of the plans of a date range over a department branch: team leader, division head, HR
// and final. Each screen lays out its own controls and decides which level a user sets; the range,
// its checks, the update and the team level's questions and messages are here.
class TfrmPlanApprovalForm : public TfrmListForm
{
    Q_OBJECT
public:
    // The stem of the month grid's day columns of the plan's work kind names.
    static inline const QString kPlanDayPrefix = QStringLiteral("WORK_KIND_NAME_");

    // Leaving the range's start puts its end a week later.
    void ControlExit(QWidget *control) override;

    virtual void bbtTEAMApproveCompleteClick() = 0;
    virtual void bbtTeamApproveCancelClick() = 0;
    virtual void bbtApproveCompleteClick() = 0;
    virtual void bbtApproveCancelClick() = 0;

    insa::widgets::MaskEdit *medSearchPLAN_MONT = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_BGN_DATE_From = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_END_DATE_From = nullptr;
    insa::widgets::CheckBox *chkAppr = nullptr;
    insa::data::DataSet *cdsDept = nullptr;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::Button *bbtApproveComplete = nullptr;
    insa::widgets::Button *bbtApproveCancel = nullptr;
    insa::widgets::Button *bbtTEAMApproveComplete = nullptr;
    insa::widgets::Button *bbtTeamApproveCancel = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;

    TQWorkVar WorkVar;
    insa::attendance::MonthGrid PeriodDays;

protected:
    // Whose plans: the staff's or the labourers'.
    enum class People { Staff, Labourers };

    TfrmPlanApprovalForm(QWidget *parent, People people, int fixedColumns);

    // The four approval buttons in the button bar, the team's first when `teamFirst`.
    void addApprovalButtons(bool teamFirst);
    // The list hooks and the month on the search panel at the form's creation; false when the
    // working period cannot be read.
    bool startPlanForm();
    // After the department list moved to another department.
    virtual void deptScrolled() = 0;
    // Opens the plan grid on the prepared statement, its days bound.
    void openPlanRows(insa::db::Query &rows);

    struct Period
    {
        QString from; // 'YYYYMMDD' as the edits hold it
        QString to;
        QString fromDate; // 'YYYY-MM-DD'
        QString toDate;
    };
    // The two range edits; refuses (message, false) when either is not a real day or the end lies
    // before the start.
    bool approvalPeriod(Period &period);
    // Whether a plan row of the range (any department) carries 'Y' in every column named.
    bool periodHas(const Period &period, const QStringList &columns) const;
    // Sets the level on the plans of the range and branch, searches again (on the same branch when
    // `locateBranch`); false, after the message, when a higher level refused a withdrawal.
    bool runPlanApproval(const Period &period, const QString &value, const QString &path, const QString &column,
        const QString &waitText, bool locateBranch);
    // The team level of the chosen department, approved or withdrawn after the question, with the
    // message when done.
    void runTeamApproval(const Period &period, bool approve);
    // The division, HR or final level on the branch `path` (empty: every department), with the
    // message when done.
    void runLevelApproval(const Period &period, bool approve, const QString &path, const QString &column);
    // The range: the planning week that holds today (the server's day when `serverToday`).
    void readPlanningWeek(bool serverToday);
    // The plan month's period and its day columns on the plan grid.
    bool buildPeriodColumns(const QString &month);
    // The marks of each day of the marks query `marks` (the day, then the four levels).
    static QHash<QString, QStringList> readDayMarks(insa::db::Query &marks);
    // Appends the four marks rows below the people: `label` names the row, `sort` orders it.
    void appendMarksRows(const QHash<QString, QStringList> &byDay, const QString &labelField,
        const QString &secondField, const QStringList &secondValues);
    bool listed() const;
    QString dept(const char *field) const;
    bool isHr() const;
    static bool hasDuty(const char *duty);

    QVector<insa::attendance::DayColumn> m_dayColumns;

private:
    People m_people;
    int m_fixedColumns;
};
