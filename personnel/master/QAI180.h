#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lookup/PopupBtn.h"

#include <QString>

class QTabWidget;
class QTreeWidget;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::widgets {
class CheckBox;
class ComboBox;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
class Panel;
class RadioGroup;
} // namespace insa::widgets

// The tables of one organisation set as the department screen keeps them, with the stored
// procedure that rebuilds the set's flattened chart.
struct TOrgTableSet
{
    QString programId; // "QAI180"
    QString caption; // "부서/조직 관리"
    QString management; // QA150MS: management departments
    QString departments; // QA160MS: personnel departments
    QString versions; // QA170MS: chart versions
    QString tree; // QA170DT: the tree of each version
    QString flattened; // QA160MS_DATE: the chart flattened per version
    QString rebuildProc; // PR_QAI180_01

    static TOrgTableSet primary(); // the departments that the whole program uses
    static TOrgTableSet secondary(); // the second set, kept by its own screen only
};

// Departments and the organisation chart: management departments, personnel departments, chart
// versions and the tree of each version on four pages, and the tree of a version drawn from the
// flattened chart. Every save and delete writes one row (a version also its tree) and rebuilds
// the flattened chart in the same transaction. The record cycle works on the list of the page
// shown; the input panel shows that page's input tab, whose date edits are named by the page and
// shown by its row change.
class TfrmQAI180 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQAI180(QWidget *parent = nullptr);

    const TOrgTableSet &TableSet() const { return m_set; }

    void FormCreate() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // Pages of pgcDispStatus / pgcInputStatus.
    enum Page { Page150MS = 0, Page160MS = 1, Page170MS = 2, Page170DT = 3 };

public Q_SLOTS:
    void glPageSelect();
    void llSel150MS();
    void llSel160MS();
    void llSel170MS();
    void llSel170();
    void llSel170DT();
    void llSav150MS();
    void llSav160MS();
    void llSav170MS();
    void llSav170DT();
    void llDelete(insa::data::DataSet *dataSet);
    void ppwMan_Dept_Set();
    void ppwAff_Dept_Set();
    void cmb160MSDept_UseChange();
    void cmb170DTDept_UseChange();
    void btnDeptReLoadClick();
    void rdgQA150MSRowChange();
    void rdgQA160MSRowChange();
    void rdgQA170MSRowChange();
    void rdgQA170RowChange();
    void rdgQA170DTRowChange();

public:
    // Display: the department finder, the page control with the lists, the chart page's tree.
    insa::widgets::Edit *edtDept_Sear_Code = nullptr;
    TPopupBtn *ppwDept_Sear = nullptr;
    insa::widgets::Edit *edtDept_Sear_Name = nullptr;
    QTabWidget *pgcDispStatus = nullptr;
    insa::widgets::RadioGroup *rgp150MSSortOrd = nullptr;
    insa::widgets::Grid *rdgQA150MS = nullptr;
    insa::widgets::RadioGroup *RadioGroup1 = nullptr;
    insa::widgets::Grid *rdgQA160MS = nullptr;
    insa::widgets::Grid *rdgQA170MS = nullptr;
    insa::widgets::CheckBox *chkDeptTree = nullptr;
    insa::widgets::Grid *rdgQA170 = nullptr;
    insa::widgets::Panel *panDeptTree = nullptr;
    insa::widgets::Button *btnFullColl = nullptr;
    insa::widgets::Button *btnFullExp = nullptr;
    insa::widgets::Button *btnDeptReLoad = nullptr;
    insa::widgets::Button *btnDeptTreeClose = nullptr;
    QTreeWidget *trvDept = nullptr;
    insa::widgets::Grid *rdgQA170DT = nullptr;

    // Input: one page per list.
    QTabWidget *pgcInputStatus = nullptr;
    insa::widgets::DBEdit *dbe150MSDept_Code = nullptr;
    insa::widgets::DBEdit *dbe150MSDept_Name = nullptr;
    insa::widgets::RadioGroup *rgp150MSUse_YN = nullptr;
    insa::widgets::DBEdit *dbe150MSDept_Rem = nullptr;

    insa::widgets::DBEdit *dbe160MSAff_Dept_Code = nullptr;
    insa::widgets::DBEdit *dbe160MSAff_Dept_Name = nullptr;
    insa::widgets::DBEdit *dbe160MSDept_Code = nullptr;
    TPopupBtn *ppw160MSDept_Code = nullptr;
    insa::widgets::ComboBox *cmb160MSDept_Use = nullptr;
    insa::widgets::DBEdit *dbe160MSDept_Name = nullptr;
    insa::widgets::RadioGroup *rgp160MSDept_Type = nullptr;
    insa::widgets::RadioGroup *rgp160MSDept_Aff_YN = nullptr;
    insa::widgets::RadioGroup *rgp160MSUse_YN = nullptr;
    insa::widgets::DBEdit *dbe160MSDept_Rem = nullptr;

    insa::widgets::MaskEdit *med170MSBgn_Date = nullptr;
    insa::widgets::MaskEdit *med170MSEnd_Date = nullptr;

    insa::widgets::MaskEdit *med170DTBgn_Date = nullptr;
    insa::widgets::DBEdit *dbe170DTAff_Dept_Code = nullptr;
    TPopupBtn *ppw170DTAff_Dept_Code = nullptr;
    insa::widgets::ComboBox *cmb170DTDept_Use = nullptr;
    insa::widgets::DBEdit *dbe170DTAff_Dept_Name = nullptr;
    insa::widgets::DBEdit *dbe170DTUp_Aff_Dept_Code = nullptr;
    TPopupBtn *ppw170DTUp_Aff_Dept_Code = nullptr;
    insa::widgets::DBEdit *dbe170DTUp_Dept_Name = nullptr;
    insa::widgets::DBEdit *dbe170DTSort_Ord = nullptr;

    insa::data::DataSet *cdsQA150MS = nullptr;
    insa::data::DataSet *cdsQA160MS = nullptr;
    insa::data::DataSet *cdsQA170MS = nullptr;
    insa::data::DataSet *cdsQA170 = nullptr;
    insa::data::DataSet *cdsQA170DT = nullptr;

    // The key of the row being edited, as it was when the edit began.
    QString OldKey;

protected:
    TfrmQAI180(const TOrgTableSet &set, QWidget *parent);

    // The page shown is read again.
    void RecordPageShown() override;
    // Only the chart exports.
    void ListStateSet() override;

private:
    void buildDisplay();
    void buildInput();
    int visiblePage() const;
    insa::data::DataSet *pageDataSet(int page) const;
    // Makes the page's input tab the only visible one.
    void showInputPage(int page);
    void loadPage(insa::data::DataSet *dataSet, const QString &sql, const QString &bgnDate = QString());
    // Writes the chosen row of an input page's look-up into the current row.
    void hookLookupWriteBack(
        TPopupBtn *button, insa::data::DataSet *dataSet, const QString &codeField, const QString &nameField);
    void setDeptList(TPopupBtn *button, const QString &table, const QString &code, const QString &name, bool inUse,
        const QString &extra);
    // Runs a statement that fails only when other rows still refer to the row it changes; false
    // (after the message) when they do.
    bool writeUnlessReferenced(insa::db::Query &query, bool deleting);
    bool refuseChartParent(const QString &bgnDate, const QString &code, bool deleting);
    void rebuildChart();
    // Commit, post the page's row, show the count; the save is done.
    void finishWrite(insa::data::DataSet *dataSet);
    // Builds trvDept from the lines; throws when a line is more than one level below the one
    // before it (the nodes before it stay).
    void fillTree(const QStringList &lines);

    TOrgTableSet m_set;
    insa::db::Query *sqlDef = nullptr;
};
