#pragma once

#include "workforce/OtMonthApproval.h"

#include <QString>

namespace insa::widgets {
class Button;
}

// The labourers' overtime approved by month: per department of a pay month, the day-by-day
// matrix of each labourer (extended and night hours, attendance kind, the month's totals) and the
// department's rows. A team leader approves his section; personnel approves the whole month and
// also sets the team level per section. QGI280 works on the results (QG106MS), QGS200 on the
// applications (QG105MS); the variant holds what differs.
class TfrmLabourOtMonth : public TfrmOtMonthApproval
{
    Q_OBJECT
public:
    struct Variant
    {
        QString objectName;
        QString caption;
        // QG105MS, the period cut to today, the buttons left enabled, a search from the first
        // department after an approval and the matrix alone to Excel; else QG106MS.
        bool applications = false;
    };

    // The matrix rows of one department (:pDEPT_CODE) or, without, of every department: per
    // labourer the day columns of OtDayColumnsSQL over his attendance rows (QG100MS) of the period
    // (:pBGN_DATE .. :pEND_DATE) with the overtime of each day; the days are bound with
    // grid.bindDays.
    static QString MatrixSQL(const insa::attendance::MonthGrid &grid, bool applications, bool oneDept);

    // The all-departments matrix is read afresh for the month on screen at each export.
    void DoExcel() override;
    void bbtApproveCompleteClick() override;
    void bbtApproveCancelClick() override;
    void bbtTeamApproveCompleteClick() override;
    void bbtTeamApproveCancelClick() override;

protected:
    TfrmLabourOtMonth(const Variant &variant, QWidget *parent);

    QString readMonthApproval() override;
    QString departmentListSQL(const QString &rightsFilter) const override;
    void openMatrix(insa::data::DataSet *target, const QString &deptCode) override;
    QString rowListSQL() const override;
    // The approval buttons and the Excel flag; the all-data switch for HR only.
    void ListStateSet() override;
    QString rowsEndDate() const override;
    insa::procs::attendance::ApprovalTable approvalTable() const override;
    // The results stay on the department; the applications start again from the first.
    void reloadAfterApproval() override;

private:
    QString table() const;
    static QString labourerDept(const QString &alias, bool applications);
    // A personnel user or a manager; nobody else runs an approval.
    bool mayApprove() const;
    bool periodHrApproved() const;

    Variant m_variant;
};

// Overtime results approved by month.
class TfrmQGI280 : public TfrmLabourOtMonth
{
    Q_OBJECT
public:
    explicit TfrmQGI280(QWidget *parent = nullptr);
};

// Overtime applications approved by month.
class TfrmQGS200 : public TfrmLabourOtMonth
{
    Q_OBJECT
public:
    explicit TfrmQGS200(QWidget *parent = nullptr);
};
