#pragma once

#include "database/procs/labour/pay/LabourInputs.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"
#include "labour/pay/LabourSelection.h"

class QHBoxLayout;
namespace insa::labour {
struct ListConditions;
}

// The labourer entry screen of the monthly pay inputs: the departments with their headcounts,
// the labourers of the selected department, the rows of the selected labourer in one input table
// keyed by the labourer and a month, and an input panel with the month edit. New, edit, save
// (the month checked, a closed pay month refused, the row inserted or updated by the key it had
// when the edit began), cancel and delete. The detail list is the record list; it stays open when
// empty, so that the labourer's first row can be added, and a new row keeps the input panel's
// unbound values. The members give the table, the detail
// grid and the input panel, and override only what differs.
class LabourEntryForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    struct Settings
    {
        // The table written, its key (LAB_NO and the month column among it) and the value columns.
        insa::labour::pay::InputTable table;
        // The key column holding the month 'YYYYMM' that the month edit shows.
        QString monthColumn = QStringLiteral("OCCU_MONT");
        // The labourer's department column ("DEPT_CODE" or "WORK_AREA") in the tree of all departments.
        QString deptColumn = QStringLiteral("DEPT_CODE");
        // Departments of type '4' are left out of the department list.
        bool leaveOutType4 = false;
        // Ticking "기준일자" disables the start date and the radio group.
        bool stanHandler = true;
        // The resident number shown as 6 digits, "-", the 7th digit and "******" (else "-*******").
        bool sexDigit = false;
        // Further columns of the labourer list, over the master MAI.
        QString extraLabourerColumns;
        // Rows of a closed pay month are refused.
        bool closedMonthRule = true;
    };

    LabourEntryForm(QWidget *parent, const Settings &settings);
    void FormCreate() override;

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    // The detail row in the month edit and the member's extra controls (not while lists load
    // or a row is entered).
    void cdsDefAfterScroll() override;

    void chbDate_StanClick();
    void deptRowChange();
    void labourerRowChange();
    void detailRowChange();

    // Search panel.
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::Edit *edtS_Name = nullptr;
    insa::widgets::Edit *edtBirth_Day = nullptr;

    // Display panel: departments, labourers, the labourer's rows.
    insa::data::DataSet *cdsDept = nullptr;
    insa::widgets::Grid *rdgDept = nullptr;
    insa::data::DataSet *cdsLabour = nullptr;
    insa::widgets::Grid *rdgLabour = nullptr;
    insa::data::DataSet *cdsDetail = nullptr;
    insa::widgets::Grid *rdgDetail = nullptr;

    // The month edit of the input panel ('YYYY-MM', not data-aware).
    insa::widgets::MaskEdit *monthEdit() const { return m_monthEdit; }

protected:
    // The detail grid (its own grid and dataset names) and the input panel's builder; called by
    // the member's constructor.
    void buildDetail(
        const QString &gridName, const QString &dataSetName, const QVector<insa::widgets::GridColumn> &columns);
    insa::forms::Builder inputBuilder();
    insa::widgets::MaskEdit *addMonthEdit(insa::forms::Builder &builder, const QString &name, const QString &caption);
    insa::widgets::DBEdit *addDbEdit(
        insa::forms::Builder &builder, const char *name, const char *caption, const char *field, int width);
    void setMonthEdit(insa::widgets::MaskEdit *edit) { m_monthEdit = edit; }

    // All rows of the selected labourer (:pLAB_NO), newest first.
    virtual QString detailSql() const = 0;
    // Extra input-panel work on a row change of the detail grid (`row` false without a row).
    virtual void showDetailExtra(bool row) { Q_UNUSED(row); }
    // Further checks of a save, after the month's; false after a refusal.
    virtual bool checkExtra(const QString &month)
    {
        Q_UNUSED(month);
        return true;
    }
    // The columns written, from the detail row; the member may change them.
    virtual void adjustValues(insa::labour::pay::ColumnValues &values) { Q_UNUSED(values); }
    // After a save, before the row is posted.
    virtual void afterSave(const insa::labour::pay::ColumnValues &values) { Q_UNUSED(values); }
    // The labourer changed (extra displays of the member).
    virtual void labourerShown() { }

    QString labourer(const char *field) const;
    QString detail(const QString &field) const;
    void setDetail(const QString &field, const QString &value);
    // The month of a month edit as 'YYYYMM'; empty when it is no month.
    static QString monthOf(const insa::widgets::MaskEdit *edit);
    const Settings &settings() const { return m_settings; }

private:
    insa::labour::ListConditions conditions();
    bool refuseClosed(const QString &month, insa::labour::pay::InputAction action);
    Settings m_settings;
    LabourSelection m_selection;
    insa::widgets::MaskEdit *m_monthEdit = nullptr;
    QHBoxLayout *m_dispRow = nullptr;
    bool m_loading = false;
    // The key the edited row had.
    insa::labour::pay::ColumnValues m_oldKey;
};
