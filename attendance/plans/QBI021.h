#pragma once

#include "attendance/plans/PlanScreen.h"

#include <QString>

class QCalendarWidget;
class TPopupBtn;
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Label;
class Panel;
} // namespace insa::widgets

// What sets the members of the personal work plan family apart: the plan table and the rules and
// controls each member has. The work plan on plan months is the full member; the older forms on
// QB020MS are described by their own values (attendance/plans/PlanForms.h).
struct PlanFormVariant
{
    QString objectName;
    insa::attendance::plan::PlanTable table = insa::attendance::plan::PlanTable::PlanMonths;
    // Who is offered the substitute rest day '41' in the kind menu and look-up.
    enum class Offer41 { HrOnly, Nobody, Everyone } offer41 = Offer41::HrOnly;
    bool teamApproval = true; // the day list shows and the menus test the team approval
    bool substituteColumns = true; // the day list shows the substitute date
    bool substituteHoliday = true; // "대체휴일" with its calendar panel
    bool substituteHrRules = true; // users with HR rights may move a '41' day and skip the week's rest count
    QString substituteText = QStringLiteral("대휴"); // the verdict on a date that already holds a '41'
    bool remarksCarryDates = false; // a substitute save writes each day's partner date into its remark
    bool generationPeriod = true; // "계획생성기간" limits the generation
    QString generatedWorkPart = QStringLiteral("01");
    QString generatedRestPart = QStringLiteral("99");
    // The lock of a '41' day against the kind menu: for users without HR rights, everyone, nobody.
    enum class SubstituteLock { NonHr, Everyone, Nobody } substituteLock = SubstituteLock::NonHr;
    // The weekly working-day limit of the kind menu: '01' with the half days '22' and '23', only '01', none.
    enum class WeeklyLimit { WorkAndHalfDays, WorkDays, None } weeklyLimit = WeeklyLimit::WorkAndHalfDays;
    bool hrWritesReplDate = true; // a save by a user with HR rights writes the substitute date
    QString duplicateNote = QStringLiteral("(사용자가 해당 자료를 이미 등록하였습니다)");
    bool deleteClearsRemark = true; // a deleted day shows no remark and substitute date
    bool rememberEmployee = true; // a search returns to the employee last shown
    bool importButton = false; // "Excel Import"
    bool panelEditableWhenIdle = false; // modes 0 and 2 make the input panel editable and empty
};

// The work plan on plan months (QB021MS): the departments, their employees and the employee's days
// of one plan month. A day changes through Edit and Save or at once through the grid's menus of
// work kinds and shifts, by copy and paste, and through "대체휴일", which moves a rest day to a
// substitute date chosen in a calendar (attendance/SubstituteHoliday.h). "계획생성" fills the
// employee's missing days (attendance/PlanGeneration.h). The same class, with other values of
// PlanFormVariant, is the older plan form family on QB020MS.
class TfrmQBI021 : public TfrmPlanScreen
{
    Q_OBJECT
public:
    explicit TfrmQBI021(QWidget *parent = nullptr);
    TfrmQBI021(const PlanFormVariant &variant, QWidget *parent);

    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void bbtEditClick() override;
    void bbtCancelClick() override;

    // A work kind or shift chosen from the day grid's menus, saved at once.
    void PlanMenuItemClick(QAction *item) override;
    // The day grid's menu for a press in a column.
    void rgrDefMouseDown(int column) override;
    void sbtCopyClick();
    void sbtPasteClick();
    void sbtUp2DownClick();
    void bbtNotice1Click();
    void MonthCalendar1DblClick(const QDate &date);
    void bbtSave_1Click();
    void bbt_Cal_cancelClick();
    void bbtExcelImportClick();

    const PlanFormVariant &variant() const { return FVariant; }

    // The last copied day: kind, kind name, shift, shift name.
    QString CopyBuffer[4];
    QString LastEmpNo;

    insa::widgets::Button *sbtCopy;
    insa::widgets::Button *sbtPaste;
    insa::widgets::Button *sbtUp2Down;

    insa::widgets::DBEdit *dedPLAN_DATE;
    insa::widgets::DBEdit *dedDAY_OF_WEEK;

    insa::widgets::Edit *dedPLAN_DATE1;
    insa::widgets::Edit *dedDAY_OF_WEEK1;
    insa::widgets::Edit *dedWORK_REPL_KIND;
    TPopupBtn *ppwWORK_REPL_KIND;
    insa::widgets::Edit *dedWORK_REPL_KIND_NAME;
    insa::widgets::Button *bbtNotice1;
    insa::widgets::Button *bbtExcelImport;

    insa::widgets::Panel *panMonth;
    QCalendarWidget *MonthCalendar1;
    insa::widgets::Label *wlbCale_NAME;
    insa::widgets::Button *bbt_Cal_Save;
    insa::widgets::Button *bbt_Cal_Cancel;

protected:
    // The toolbar of the current day: 0 after a search or without days, 1 browsing, 3 editing or
    // choosing a substitute date.
    void InputStateSet(int state) override;
    void fillMenus() override;
    QString kindsNotOffered() const override;
    QString employeeListSql() const override;
    QString employeeToShow() const override;
    void openPlanDays() override;
    void dayShown(bool shown) override;
    void searchStarts() override;
    bool generationPeriodUsed() const override { return FVariant.generationPeriod; }
    void completeGeneration(insa::attendance::plan::GenerationRequest &request) const override;
    bool pairsQuietly() const override { return true; }

private:
    void build();
    bool atDay() const;
    void copyCurrent();
    void showSubstitutePanel(bool on);

    PlanFormVariant FVariant;
    QString FSubstituteDate;
};
