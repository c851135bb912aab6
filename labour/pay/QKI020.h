#pragma once

#include "framework/forms/RecordForm.h"

class TDeptBtn;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The base of the part-time work screens: the part-timers (cdsPart in rgrPart, all of them or the
// one searched for) beside the rows of the part-timer chosen in it, which the screen loads.
class TfrmPartTimeWork : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmPartTimeWork(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::Edit *edtSearchPART_NO;
    TPopupBtn *ppwSearchPART_NO;
    insa::widgets::Label *wlbSearchPART_K_NAME;
    insa::widgets::MaskEdit *medOptBgnDate;
    insa::widgets::MaskEdit *medOptEndDate;
    insa::data::DataSet *cdsPart;
    insa::widgets::Grid *rgrPart;

protected:
    // Loads the rows of the chosen part-timer (none chosen: empties them).
    virtual void LoadPartRows() = 0;
    QString PartNo() const;
    // The window's bounds; blank edits stand for 1900-01-01 and 2100-01-01.
    QString WindowFrom() const;
    QString WindowTo() const;
    // The contract periods of the part-timer inside the window, with the department names.
    void OpenPeriods(insa::data::DataSet *periods, const QString &order);
    // "성명: ... 종료일 : ..." of a period, the lines the delete and edit refusals begin with.
    QString PeriodLines(const QString &from, const QString &to) const;
    // The refusal of a change to a settled period.
    bool RefuseSettled(const QString &from, const QString &to);
    // Refuses with "입력오류" and the focus on the edit.
    bool RefuseInput(const QString &text, QWidget *edit);
    void SetHourFormats(insa::data::DataSet *dataSet);

    // The key of the row put into edit (its old dates), for the update's WHERE.
    QString m_oldFrom, m_oldTo;
    bool m_loading = false;
};

// "파트타임근무현황": the contract periods (QK020MS) of a part-timer.
class TfrmQKI020 : public TfrmPartTimeWork
{
    Q_OBJECT
public:
    explicit TfrmQKI020(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    insa::widgets::MaskEdit *medWORK_FROM_DATE;
    insa::widgets::MaskEdit *medWORK_TO_DATE;
    insa::widgets::DBEdit *dbePART_AFF_DEPT_CODE;
    TDeptBtn *ppwPART_AFF_DEPT_CODE;
    insa::widgets::DBEdit *dbePART_AFF_DEPT_NAME;
    insa::widgets::DBEdit *dbePART_ACC_DEPT_CODE;
    TDeptBtn *ppwPART_ACC_DEPT_CODE;
    insa::widgets::DBEdit *dbePART_ACC_DEPT_NAME;
    insa::widgets::DBEdit *dbeWORK_TIME_PAY;
    insa::widgets::DBEdit *dbeWORK_TRAF_PAY;
    insa::widgets::DBEdit *dbeWORK_SET_PAY;
    insa::widgets::DBEdit *dbeWORK_OTH_PAY;
    insa::widgets::MaskEdit *medPAY_DATE;

protected:
    void LoadPartRows() override;

private:
    void deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField);
};

// "파트타임 근무현황 상세": the work days (QK021DT) of a contract period of a part-timer.
class TfrmQKI021 : public TfrmPartTimeWork
{
    Q_OBJECT
public:
    explicit TfrmQKI021(QWidget *parent = nullptr);

    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;

    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *RealDBGrid1;
    insa::widgets::MaskEdit *medWORK_DATE;
    insa::widgets::DBEdit *dbeWORK_TIME;
    insa::widgets::DBEdit *dbeWORK_OT_TIME;
    insa::widgets::DBEdit *dbeWORK_NI_TIME;

protected:
    void LoadPartRows() override;

private:
    void loadDays();
    QString period(const char *field) const;
};
