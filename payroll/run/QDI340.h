#pragma once

#include "framework/lib/WorkPeriod.h"
#include "payroll/run/ExtraRecordForm.h"

namespace insa::widgets {
class MaskEdit;
}

// "추가휴업관리": the extra suspension days of employees per pay month (QB110MS), which the pay run
// reads for the month; entered one by one or imported from a worksheet. The month is 'YYYYMM'.
// Reserved to the HR department.
class TfrmQDI340 : public TfrmExtraRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI340(QWidget *parent = nullptr);

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;

    insa::widgets::DBEdit *dedWORK_MONT = nullptr, *dedADD_HOLI_DAY = nullptr;

    insa::widgets::Button *bbtExcelImport3 = nullptr;

    // The month of the row when editing began (empty for a new row).
    QString OldWorkMont;

private:
    void ControlKeyPress(QWidget *control, QChar &key) override;
    bool PrepareScreen() override;
    QString SearchSQL() override;
    void BindSearch(insa::db::Query &query) override;
    void KeepKey(bool editing) override;
    bool CheckSave(const QString &empNo, bool inserting) override;
    QString InsertSQL() override;
    QString UpdateSQL() override;
    void BindSave(insa::db::Query &query, const QString &empNo, bool inserting) override;
    void CompleteRow() override;
    QString DeleteText() override;
    QString DeleteSQL() override;
    void BindDelete(insa::db::Query &query) override;
};
