#pragma once

#include "attendance/status/QBS090.h"
#include "workforce/DailyStatusForm.h"

#include <QString>

class QGroupBox;
class QRadioButton;

// How a labourer's attendance kind (QG100MS, one digit) counts: as a staff kind on the totals
// page, and in which labourer column of the department page ("" when not counted there).
struct LabourerKindCount
{
    QString totalsKind;
    QString deptColumn;
};

// Daily attendance status of staff and day labourers for one day of a pay month, read only: a
// company-wide table by attendance kind (the totals page), a table by department rolled up along
// the department tree (the department page) and the attendance row of each employee of a chosen
// department (the employee page). Each page exports to Excel and prints through its print form.
class TfrmQBS140 : public TfrmDailyStatus
{
    Q_OBJECT
public:
    explicit TfrmQBS140(QWidget *parent = nullptr);

    void FormCreate() override;

    static LabourerKindCount LabourerKind(const QString &kind);

    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;

protected:
    bool CheckMonth() override;
    void loadSumPage() override;
    void loadDeptPage() override;
    void OpenDeptList(const QString &day) override;
    void OpenPeople(const QString &day) override;
    void LoadAllPeople() override;
    TfrmZZP010 *CreatePrintForm(int page) override;
    QString Subtitle() const override;
    QString DeptKey() const override { return QStringLiteral("DEPT_CODE"); }
    QString DeptNameField() const override { return QStringLiteral("DEPT_NAME"); }
    QString PersonKey() const override { return QStringLiteral("EMP_NO"); }

private:
    int empKinds() const;
    QString staffOn(const QString &alias) const;

    insa::attendance::StatusSearch m_search;
};
