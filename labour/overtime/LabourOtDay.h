#pragma once

#include "workforce/OtDayLists.h"
#include "workforce/OtEntry.h"

#include <QString>
#include <memory>

namespace insa::widgets {
class Button;
}

// Labourers' overtime day by day: the days of a pay month, the departments of the chosen day with
// their labourer counts, and the labourers of the chosen department with their row of the day.
// Three screens share it and differ only in their settings (LabourOtScreen):
// - the application by date (QG105MS): labourers planned on the day (QG115MS), grouped by their
//   affiliated department, the shift of the selected department;
// - the application by accounting department (QG105MS): the same, grouped by the labourers'
//   accounting department over every department, the shift of the labourer's work area;
// - the results (QG106MS): labourers with an attendance row of the day (QG100MS), the hours typed
//   or computed; Edit and Delete are refused in a month whose overtime is closed.
// Start and end are typed; leaving the end computes the hours. The application screens hold a
// save to the week's limit (users outside personnel), keep the work place and create the night
// shift's own overtime in one step; their "결과현황" opens the day's results report.
class TfrmLabourOtDay : public TfrmOtDayLists
{
    Q_OBJECT
public:
    enum class Screen { Application, Accounting, Results };

    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // False after the closing message when the searched month's overtime is closed (as loaded
    // with the search or as found now).
    bool CheckOtOpen(const QString &operation) override;
    // Creates the night shift's own overtime of the current labourer and day ("심야생성").
    void bbtCreatePlanClick();
    // Opens the results report of the day and department ("결과현황").
    void bbtOTPrintClick();

    Screen screen() const { return m_screen; }

    // The statements of the screen's lists, for the screen and its measurement: the departments
    // of a day (parameter pDAY, and pTO on the results; `rightsFilter` over alias A) and the labourer rows of a
    // department and day (pDAY, pDEPT_CODE); `withoutPlan` also lists the labourers without a plan
    // (or attendance) row of the day; `deptSql`, when given, places the labourer (alias L) instead
    // of the screen's department. `toDate` dates the department tree of the marks.
    static QString DepartmentsSQL(Screen screen, const QString &toDate, const QString &rightsFilter);
    static QString LabourerRowsSQL(Screen screen, bool withoutPlan = false, const QString &deptSql = {});
    // The days of a month's pay period (parameters pFROM, pTO) with the personnel and final marks
    // over the labourers' rows.
    static QString DateListSQL(Screen screen, const QString &month, const QString &payDay);

    insa::widgets::DBEdit *dedSECT_APPR_OX = nullptr;
    insa::widgets::DBEdit *dedAFF_APPR_OX = nullptr;
    insa::widgets::DBEdit *dedBIGO = nullptr;
    insa::widgets::Button *bbtCreatePlan = nullptr;
    insa::widgets::Button *bbtOTPrint = nullptr;

protected:
    // The row state: editable in an open month, without the personnel approval and on a day of a
    // kind that takes overtime; personnel users may delete on the application screens.
    void InputStateSet(int) override;
    TfrmLabourOtDay(QWidget *parent, Screen screen);

    QString employeeRowsSQL() const override { return LabourerRowsSQL(m_screen); }
    QString dateListSQL(const QString &month) const override;
    void prepareDepartments(const QString &day, const QString &rightsFilter) override;

private:
    bool application() const { return m_screen != Screen::Results; }
    bool kindEditable(const QString &kind) const;
    // For users outside personnel: the division head or the team head approved overtime of the
    // selected department's division or team on the day. Empty when neither.
    QString headApprovalRefusal() const;
    void rgrDefColumnTitleClick(int column);

    Screen m_screen;
    std::unique_ptr<insa::overtime::OtHourFields> m_hours;
};

// "연장근로신청(날짜)": applications by date over the affiliated departments.
class TfrmQGI271 : public TfrmLabourOtDay
{
    Q_OBJECT
public:
    explicit TfrmQGI271(QWidget *parent = nullptr);
};

// "RFID연장심야": the overtime labourers actually worked, by date and department.
class TfrmQGI272 : public TfrmLabourOtDay
{
    Q_OBJECT
public:
    explicit TfrmQGI272(QWidget *parent = nullptr);
};

// "연장근로신청_회계": applications by date over the labourers' accounting departments.
class TfrmQGI273 : public TfrmLabourOtDay
{
    Q_OBJECT
public:
    explicit TfrmQGI273(QWidget *parent = nullptr);
};
