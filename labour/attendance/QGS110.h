#pragma once

#include "workforce/DailyStatusForm.h"

// "일근태 현황" of the labourers: their attendance of one day of a pay month, read only, on three
// pages: the totals by attendance kind and sex, the same per department, and the labourers of a
// chosen department with their day record. The prints hand labourer rows to the daily status
// print forms. HR only.
class TfrmQGS110 : public TfrmDailyStatus
{
    Q_OBJECT
public:
    explicit TfrmQGS110(QWidget *parent = nullptr);

    void FormCreate() override;

    // The rows handed to a print form.
    insa::data::DataSet *cdsPrint;

protected:
    bool CheckMonth() override;
    void loadSumPage() override;
    void loadDeptPage() override;
    void OpenDeptList(const QString &day) override;
    void OpenPeople(const QString &day) override;
    void LoadAllPeople() override;
    TfrmZZP010 *CreatePrintForm(int page) override;
    QString DeptKey() const override { return QStringLiteral("AFF_CODE"); }
    QString DeptNameField() const override { return QStringLiteral("AFF_NAME"); }
    QString PersonKey() const override { return QStringLiteral("LAB_NO"); }

private:
    void openList(insa::data::DataSet *list, const QString &sql, const QString &day, const QString &dept = {});
};
