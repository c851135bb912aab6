#pragma once

#include "workforce/OtMonthForm.h"

// Monthly overtime totals (QB070MS, read only): per department of a pay month, the day-by-day
// matrix of each eligible employee's actual extended and night hours and attendance kind with the
// month's totals, and the list of the department's actual overtime rows; the matrix, the whole
// company's matrix or the list goes to Excel. The management totals (QBS110) add each employee's
// basic wage and two lines with each day's totals; the plain totals (QBS115) show the hours only.
class TfrmOtMonthTotals : public TfrmOtMonth
{
    Q_OBJECT
public:
    // What tells the two screens apart.
    struct Variant
    {
        QString objectName;
        QString caption;
        // The table whose HR-approved rows give the month's HR mark.
        QString approvalTable;
        QVector<insa::widgets::MemColumn> matrixFixed;
        int totalWidth = 35;
        // The basic wage ("기본임금", NORM_AMT), the day total lines and the account department
        // on the export; the full export then takes only employees with daily rows and a wage.
        bool management = false;
        QString matrixOrder; // over the employee B; the employee number follows it
        QString summaryPositions;
        QString listOrder; // over the rows A and the employee C
    };

protected:
    TfrmOtMonthTotals(const Variant &variant, QWidget *parent);

    QString readMonthApproval() override;
    QString departmentListSQL(const QString &rightsFilter) const override;
    void openMatrix(insa::data::DataSet *target, const QString &deptCode) override;
    QString rowListSQL() const override;
    void ListStateSet() override { AllowExcel = 1; }

private:
    Variant m_variant;
};

// "OT 월 집계(관리)": the totals with the basic wage and the day totals.
class TfrmQBS110 : public TfrmOtMonthTotals
{
    Q_OBJECT
public:
    explicit TfrmQBS110(QWidget *parent = nullptr);
};

// "OT 월 집계": the hours only.
class TfrmQBS115 : public TfrmOtMonthTotals
{
    Q_OBJECT
public:
    explicit TfrmQBS115(QWidget *parent = nullptr);
};
