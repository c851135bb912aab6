#pragma once

#include "database/procs/personnel/rules/StaffListQuery.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

class TPopupBtn;
class TDeptBtn;
class TfrmQAP130;

// "직원 현황": employees with the columns the user picks from the catalogue and the optional
// blocks; the personnel card and the photo list through the report viewer; every serving
// employee's photo exported into the configured folder; a double click opens the employee in the
// employee master. Reserved to the HR department; it only reads.
class TfrmQAS130 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQAS130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    void BuildFieldList();
    void BuildListQuery();
    // The row of the catalogue: fixed flag, selected flag, caption, field, SQL, width, alignment.
    void AddFieldListRow(bool fixed, bool selected, const QString &caption, const QString &field, const QString &sql,
        int width, QChar align);

    // Opens a report viewer: mode "1" the personnel card, "2" the staff list with photos.
    TfrmQAP130 *OpenReportViewer(const QString &mode);
    // The card's parameter string from the search fields. The resident number's place stays
    // empty: a resident number never travels to the report server.
    QString ReportParams() const;
    // Writes every serving employee's photo into PhotoFolder; returns the number of failures.
    int ExportPhotos();

    // Where the photo export writes (insa.ini [StaffList] PhotoFolder).
    QString PhotoFolder;

    insa::widgets::Edit *edtSearchEMP_NO, *edtSearchEMP_K_NAME, *edtSearchEMP_AFF_DEPT_CODE;
    TPopupBtn *ppwSearchEMP_NO;
    TDeptBtn *ppdSearchEMP_AFF_DEPT_CODE;
    insa::widgets::Label *wlbSearchEMP_K_NAME, *wlbSearchEMP_AFF_DEPT_NAME;
    insa::widgets::MaskEdit *medSearchEMP_SOC_ID;
    insa::widgets::Edit *edtSearchEMP_KIND_CODE, *edtSearchEMP_STAY_CODE, *edtSearchEMP_POS_CODE,
        *edtSearchEMP_CLS_CODE, *edtSearchEMP_SAL_CLS_CODE;
    TPopupBtn *ppwSearchEMP_KIND_CODE, *ppwSearchEMP_STAY_CODE, *ppwSearchEMP_POS_CODE, *ppwSearchEMP_CLS_CODE,
        *ppwSearchEMP_SAL_CLS_CODE;
    insa::widgets::MaskEdit *medSearchEMP_WORK_BGN_DATE_From, *medSearchEMP_WORK_BGN_DATE_To,
        *medSearchEMP_RET_BGN_DATE_From, *medSearchEMP_RET_BGN_DATE_To, *medSearchEMP_RET_DATE_From,
        *medSearchEMP_RET_DATE_To;
    insa::widgets::CheckBox *chkSearchANN, *chkSearchPAY, *chkSearchCARE, *chkSearchINCOME, *chkSearchMEXA,
        *chkSearchWORK;

    insa::widgets::Panel *panItem;
    insa::widgets::CheckBox *chkFieldListChk;
    insa::widgets::MemGrid *rgrFieldList;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::Button *bbtSaveImg, *BitBtn1, *BitBtn2;

public Q_SLOTS:
    void edtSearchEMP_NOChange(QObject *sender);
    void ppwSearchEMP_NOClick(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    void rgrDefColumnTitleClick(int column);
    void rgrDefDblClick();
    void chkFieldListChkClick();
    void rgrFieldListClick(int row, int column);
    void bbtSaveImgClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void ListStateSet() override;

private:
    insa::stafflist::Search searchFields() const;
    int checkedBlocks() const;
    void setDeptReferenceDate(QObject *control);

    QVector<insa::stafflist::CatalogueEntry> m_catalogue;
};
