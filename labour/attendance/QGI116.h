#pragma once

#include "workforce/MonthClosingForm.h"

// Monthly closing of the labourers (QG110MS): per accounting department the month's day counts by
// attendance kind and, on the overtime page, the overtime hours of the chosen contract type, and
// the closing and reopening of the month for every labourer. When a check finds that another
// workstation closed or reopened the month since the search, the screen closes itself.
class TfrmQGI116 : public TfrmMonthClosing
{
    Q_OBJECT
public:
    explicit TfrmQGI116(QWidget *parent = nullptr);

    TQLabWorkVar LabWorkVar;

protected:
    // The attendance-only closing of TfrmQGI115.
    struct Variant
    {
        bool overtime;
        int lastKind;
        QString countField;
    };
    TfrmQGI116(QWidget *parent, const MonthClosingLayout &layout, const Variant &variant);

    TQWorkVarFields &ClosingVar() override { return LabWorkVar; }
    bool LoadClosingVar(const QString &month) override;
    insa::attendance::ClosingVerdict PayRefusal(const QString &action) override;
    insa::attendance::ClosingVerdict CloseRefusal(insa::attendance::ClosingFlag flag) override;
    insa::attendance::ClosingVerdict ReopenRefusal(insa::attendance::ClosingFlag flag) override;
    insa::attendance::ClosingVerdict ApplyClosing(insa::attendance::ClosingFlag flag, bool closed) override;
    void OpenLists(int kindIndex) override;
    QString ExcelPagePart() const override;
    void StateChangedBehind() override;

private:
    Variant m_variant;
};

// The labourers' monthly closing of attendance alone: kinds '0' to '4', no overtime page, and a
// month row it creates leaves the overtime flag empty.
class TfrmQGI115 : public TfrmQGI116
{
    Q_OBJECT
public:
    explicit TfrmQGI115(QWidget *parent = nullptr);
};
