#pragma once

#include "labour/pay/LabourCostForm.h"

class QRadioButton;
namespace insa::widgets {
class Label;
}

// 노무비 지급 항목: the month's labour cost per HR and accounting department, with the counts of
// labourers paid each item and a total row. A hidden start-up form: the constructor reads nothing.
class TfrmQGS270 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS270(QWidget *parent = nullptr);
    void DoSearch() override;
    void DoExcel() override;

    insa::data::DataSet *cdsQG160PRT = nullptr;
    insa::widgets::Grid *rdgQG160PRT = nullptr;

private:
    QString m_month;
};

// 기간별 노무비 조회 _합계: the same sums per month over a period, with a total row.
class TfrmQGS340 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS340(QWidget *parent = nullptr);
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearch_From_YM = nullptr;
    insa::widgets::MaskEdit *medSearch_To_YM = nullptr;
    insa::data::DataSet *cdsQG160PRT = nullptr;
    insa::widgets::Grid *rdgQG160PRT = nullptr;
};

// 노무회계부서별인원: the labourers under contract on a day per HR and accounting department,
// against a year (365 days) before.
class TfrmQGS350 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS350(QWidget *parent = nullptr);
    void FormCreate() override;
    void DoSearch() override;

    insa::widgets::MaskEdit *medSearch_Date = nullptr;
    insa::data::DataSet *cdsQG160PRT = nullptr;
    insa::widgets::Grid *rdgQG160PRT = nullptr;
};

// 부서별 노무비조회: the department cost table of a month over the department tree, every
// department or those with a row.
class TfrmQGS180 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS180(QWidget *parent = nullptr);
    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    QRadioButton *rbtAllDept = nullptr;
    QRadioButton *rbtDataDept = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

private:
    QString m_month;
};
