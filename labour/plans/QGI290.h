#pragma once

#include "database/procs/attendance/PlanRules.h"
#include "database/procs/labour/plans/LabourPlans.h"
#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QDateTime>
#include <QString>

class QAction;
class QMenu;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class ComboBox;
class DBEdit;
class DBMemo;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// What sets the accounting screen apart from the general one.
struct LabourPlanScreenSettings
{
    QString objectName;
    QString caption;
    // The departments listed: the affiliated ones, or every department with its name column.
    bool allDepts = false;
    // A labourer's department: where he works (AFF_DEPT, else WORK_AREA) or his accounting
    // department (ACCT_DEPT, else DEPT_CODE).
    bool byAccountingDept = false;
    // The day's overtime applications: deleted with a kind chosen from the menu and with a delete,
    // or a refusal of a kind change and a delete while there is one.
    bool refuseWhileOvertime = false;
    // The worksheet's day columns: an empty one skipped, or the end of the days.
    insa::procs::labour::plans::ColumnRule importColumns = insa::procs::labour::plans::ColumnRule::SkipEmpty;
};

// The labourers' monthly work plans (QG115MS): the departments of a plan month with their
// labourer counts, the department's labourers under contract in the period and the chosen
// labourer's days of the pay period within his contract. A day changes through Edit and Save, at
// once through the day grid's kind, shift and meal menus, by copy, paste and fill-down, and in bulk
// by the worksheet import; every change passes the plan rules (procs/labour/plans/LabourPlans.h).
// The days (cdsDef) are the record list; input states 0 idle, 1 browsing, 3 editing leave the
// input panel's values as they are, and browsing's end closes the three lists.
class TfrmQGI290 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGI290(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    // The leave checks on every control, enabled or not.
    void ControlExit(QWidget *control) override;
    // The days scrolled: cdsDefAfterScroll(cdsDef).
    void cdsDefAfterScroll() override;
    // Whether the chosen labourer's chosen day may be changed; `action` names the change.
    bool fnValidWork(const QString &action);
    // A choice from the day grid's kind, shift or meal menu, saved at once.
    void PopupItemClick(QAction *item);
    // The menu a right click in the column offers.
    void rgrDefMouseDown(int column);
    void cmbWork_KindChange();
    void sbtCopyClick();
    void sbtPasteClick();
    void sbtUp2DownClick();
    void bbtExcelImportClick();

    const LabourPlanScreenSettings &settings() const { return FSettings; }

    TQWorkVar WorkVar;
    // The server's time of the rules ('YYYY-MM-DD HH:MM:SS'); empty: read at each action.
    QString NowForRules;

    insa::widgets::MaskEdit *medSearchPLAN_MONT = nullptr;
    insa::data::DataSet *cdsDept = nullptr;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    insa::widgets::Button *sbtCopy = nullptr;
    insa::widgets::Button *sbtPaste = nullptr;
    insa::widgets::Button *sbtUp2Down = nullptr;
    insa::widgets::Button *bbtExcelImport = nullptr;

    insa::widgets::DBEdit *dedFDATE = nullptr;
    insa::widgets::DBEdit *dedDAY_OF_WEEK = nullptr;
    insa::widgets::ComboBox *cmbWork_Kind = nullptr;
    insa::widgets::DBEdit *dedWORK_PART = nullptr;
    TPopupBtn *ppwWORK_PART = nullptr;
    insa::widgets::DBEdit *dedWORK_PART_NAME = nullptr;
    insa::widgets::DBMemo *dmmWORK_REM = nullptr;

    QMenu *popWork = nullptr;
    QMenu *popPart = nullptr;
    QMenu *popMeal = nullptr;
    // The menu a right click on the day grid offers.
    QMenu *GridMenu = nullptr;

protected:
    TfrmQGI290(const LabourPlanScreenSettings &settings, QWidget *parent);

    // The plan's controls open while editing; the rights follow the rows, the copy buttons the
    // rights but while editing.
    void InputStateSet(int state) override;
    // A day without a plan shows no kind: a choice there never takes the last day's.
    void RecordShown() override;

private:
    enum class Change { None, Kind, Other };
    // The copied plan and the kind of the last change, shared by the screens of a class while the
    // program runs.
    struct Shared
    {
        QString kind, kindName, part, partName;
        Change change = Change::None;
    };
    Shared &shared() const;

    void build();
    bool hr() const;
    QString now() const;
    QDateTime nowTime() const;
    QString cur(const char *field) const;
    void setCur(const char *field, const QString &value);
    QString lab(const char *field) const;
    QString dept(const char *field) const;
    bool apply(const insa::attendance::plan::Verdict &verdict);
    void cdsDefAfterScroll(QObject *sender);
    void openDepts();
    void openLabourers();
    void openDays();
    void fillPartMenu();
    void rgrEmpColumnTitleClick(int column);
    // The chosen plan is dropped: the day shows what is stored again.
    void dropChoice();
    // Save of a menu choice or a paste; a refused one is dropped.
    void saveAtOnce();
    void copyCurrent();

    LabourPlanScreenSettings FSettings;
    bool FRemember = true;
    bool FKindMenuChoice = false;
    // The server's time when the day list was loaded (the meals' TERM).
    QDateTime FDaysLoaded;
};

// The planned attendance by accounting department.
class TfrmQGI295 : public TfrmQGI290
{
    Q_OBJECT
public:
    explicit TfrmQGI295(QWidget *parent = nullptr);
};
