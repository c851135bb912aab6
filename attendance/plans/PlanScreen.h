#pragma once

#include "database/procs/attendance/PlanRules.h"
#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QList>
#include <QString>
#include <QVector>

class QAction;
class QGroupBox;
class QMenu;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class DBEdit;
class DBMemo;
class Edit;
class Grid;
struct GridColumn;
class Label;
class MaskEdit;
} // namespace insa::widgets
namespace insa::attendance::plan {
struct GenerationRequest;
}

// The personal work plan screens: the departments of a plan month, their employees and the
// employee's days on one plan table. The base keeps the search, the three lists, the kind and
// shift input, the menus, the plan generation and the steps of saving and deleting a day; each
// screen builds its controls with the helpers below, in its own order, and adds its own rules
// through the virtual hooks. The day list (cdsDef in rgrDef) is the record list of the record
// cycle; its input states (0 no day, 1 a day shown, 3 editing) set the toolbar of the current day
// through the screen's InputStateSet, and leave the input panel's look to the kind's rules.
class TfrmPlanScreen : public TfrmRecordForm
{
    Q_OBJECT
public:
    TfrmPlanScreen(insa::attendance::plan::PlanTable table, QWidget *parent);

    void FormCreate() override;
    // The gate of every change; `action` names the refused change in the messages.
    bool CanChangePlan(const QString &action);
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    // The day list scrolled: the day shown (dayShown) and its state.
    void cdsDefAfterScroll() override;

    // A choice from the day grid's menus, saved at once.
    virtual void PlanMenuItemClick(QAction *item) = 0;
    // The day grid's menu for a press in a column.
    virtual void rgrDefMouseDown(int column) = 0;
    void bbtCreatePlanClick();
    void Chk_Create_dateClick();

    insa::attendance::plan::PlanTable planTable() const { return FPlanTable; }

    TQWorkVar WorkVar;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchPLAN_MONT = nullptr;
    QGroupBox *grpSearchEMP_KIND_CODE = nullptr;
    QRadioButton *rbtSearchEMP_KIND_CODE_All = nullptr;
    QRadioButton *rbtSearchEMP_KIND_CODE_02 = nullptr;
    QRadioButton *rbtSearchEMP_KIND_CODE_03 = nullptr;

    insa::data::DataSet *cdsDept = nullptr;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    insa::widgets::DBEdit *dedWORK_KIND = nullptr;
    TPopupBtn *ppwWORK_KIND = nullptr;
    insa::widgets::DBEdit *dedWORK_KIND_NAME = nullptr;
    insa::widgets::DBEdit *dedWORK_PART = nullptr;
    TPopupBtn *ppwWORK_PART = nullptr;
    insa::widgets::DBEdit *dedWORK_PART_NAME = nullptr;
    insa::widgets::DBMemo *dmmWORK_REM = nullptr;

    insa::widgets::CheckBox *Chk_Create_date = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_BGN_DATE_From = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_END_DATE_From = nullptr;
    insa::widgets::Button *bbtCreatePlan = nullptr;

    QMenu *popWork = nullptr;
    QMenu *popPart = nullptr;
    QMenu *GridMenu = nullptr;

protected:
    // Building blocks of the screens' constructors.
    void buildSearchEmployee(insa::forms::Builder &search);
    void buildSearchMonth(insa::forms::Builder &search);
    void buildSearchKinds(insa::forms::Builder &search);
    // The department, employee and day grids side by side in `lists`; the days are the record list.
    void buildLists(insa::forms::Builder &lists, const QVector<insa::widgets::GridColumn> &employees,
        const QVector<insa::widgets::GridColumn> &days);
    // The fields the input panel binds to, so that it knows them before the first search; `extra`
    // are the screen's own.
    void addDayFields(const QList<std::pair<const char *, int>> &extra);
    // The kind and shift lines and the remark.
    void buildKindAndShift(insa::forms::Builder &input);
    // "계획생성기간" with its two dates.
    void buildGenerationPeriod(insa::forms::Builder &line);
    // The kind and shift menus of the day grid, the unused toolbar buttons hidden, and the hooks
    // of the controls built here.
    void buildMenusAndHooks();

    // The screen's hooks.
    virtual void fillMenus() = 0;
    virtual QString kindsNotOffered() const = 0;
    virtual QString employeeListSql() const = 0;
    // The employee the list returns to after it is opened again.
    virtual QString employeeToShow() const { return FRememberEmp; }
    virtual void openPlanDays() = 0;
    // A department was chosen, before its employees are opened.
    virtual void deptShown() { }
    // The day list moved to a day (`shown`) or to none.
    virtual void dayShown(bool shown) { (void)shown; }
    void RecordShown() override { dayShown(true); }
    // A search starts (after the remembered rows are forgotten) and the month is set.
    virtual void searchStarts() { }
    virtual void monthSet() { }
    // A typed kind left its edit; false stops the exit.
    virtual bool kindLeft(const QString &kind)
    {
        (void)kind;
        return true;
    }
    virtual bool generationPeriodUsed() const { return true; }
    virtual void completeGeneration(insa::attendance::plan::GenerationRequest &request) const { (void)request; }
    // The pair partner of a '91' or '92' is reached, before it changes.
    virtual void pairDayReached() { }
    // The pair partner is saved with the grid's controls held and loaded by hand.
    virtual bool pairsQuietly() const { return false; }
    // Shows the verdict's message; false on a refusal.
    virtual bool apply(const insa::attendance::plan::Verdict &verdict);

    bool hr() const;
    QString cur(const char *field) const;
    void setCur(const char *field, const QString &value);
    QString emp(const char *field) const;
    QString empLine() const;
    void configureSearchEmpPopup();
    QString employeeConditions() const;
    void openDepts();
    void openEmployees();
    // Opens the day list from the prepared and bound `qryQuery`, back at `day`.
    void openDays(const QString &day);
    // The scroll of the department, employee and day lists: each opens the list after it.
    void cdsDefAfterScroll(QObject *sender);
    void edtSearchEMP_NOChange(QObject *sender);
    // 'Ｏ' for an approval flag 'Y', else 'Ｘ'.
    static QString approvalMarkSql(const QString &flag);

    // Shows "같은 자료가 이미 존재합니다." with `note` when the new day is already stored.
    bool alreadyStored(insa::db::Connection &db, const QString &empNo, const QString &day, const QString &note);
    // The current row after a save: the kind, stored, and for a new row its keys and `flags` at
    // 'N' with `marks` at "Ｘ".
    void markSaved(const QString &kind, bool isNew, const QString &month, const QString &empNo, const QString &day,
        const QList<const char *> &flags, const QList<const char *> &marks);
    // A refused choice is dropped: the day shows again what is stored.
    void dropChoice();
    // The save of a menu or paste choice; a refused save rolls back and drops the choice.
    bool saveAtOnce();
    // A saved '91' asks for '92' on the next listed day, a saved '92' for '91' on the day before.
    void pairAfterSave(const QString &kind);
    // The question before a delete, after the stored day and the gate are checked.
    bool confirmDelete();
    // Deletes the current day from the plan table; the row is left editing with REG_YN 'N' and
    // `cleared` empty.
    void deleteDay(insa::db::Connection &db, const QList<const char *> &cleared);
    // The end of a delete: the row posted, committed and shown again.
    void finishDelete(insa::db::Connection &db);

    insa::attendance::plan::PlanTable FPlanTable;
    QString FSearchEmpNo;
    QString FRememberDept;
    QString FRememberEmp;
    bool FRemember = true;
    bool FMayGenerate = false;
    int FPairDepth = 0;

private:
    void drawCell(int row, int column, insa::widgets::CellStyle &style);
};
