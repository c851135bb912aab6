#pragma once

#include "database/procs/settlement/HalfYearStatement.h"
#include "workforce/FilingForm.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QRadioButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// "근로소득간이지급명세": each employee's pay of a half of a year through the payroll, month by month
// taxable and non-taxable ("개인별"), or the company's pay of the half by month with the leavers'
// accrued leave ("집계", its employees on a double-click); the tax office's half-year simplified
// pay statement file ("파일생성"), which sets no mark; the statement print on the report server
// ("지급명세서"); the sample print of the written file. Open to every user the menu lets in.
class TfrmQEI160 : public FilingForm
{
    Q_OBJECT
public:
    explicit TfrmQEI160(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void bbtCreateFileClick() override;
    void bbtCancelFileClick() override;
    void bbtCreateMediFileClick();
    void bbtCreateProvFileClick();
    void bbtCreateEtcFileClick();
    void Button1Click();
    void rgrSUMDblClick();
    void Button2Click();
    void rbtSearchEMP_KIND_CODE_AllExit();
    void rbtSearchEMP_KIND_CODE_02Exit();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    QComboBox *cmbGUBUN = nullptr;
    QGroupBox *grpSearchGUBUN_CODE = nullptr;
    QRadioButton *rbtSearchEMP_KIND_CODE_All = nullptr;
    QRadioButton *rbtSearchEMP_KIND_CODE_02 = nullptr;
    // The copies of the year-end screen's further files, never offered here.
    insa::widgets::Button *bbtCreateMediFile = nullptr;
    insa::widgets::Button *bbtCreateProvFile = nullptr;
    insa::widgets::Button *bbtCreateEtcFile = nullptr;
    insa::widgets::MaskEdit *medSubm_Date = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "보관용"
    QRadioButton *RadioButton2 = nullptr; // "제출용"
    insa::widgets::Button *Button1 = nullptr;
    insa::widgets::Edit *edtYCAL_CLOSE_OX = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::data::DataSet *cdsSum = nullptr;
    insa::widgets::Grid *rgrSUM = nullptr;
    insa::widgets::Panel *PanDetail = nullptr;
    insa::data::DataSet *cdsDetail = nullptr;
    insa::widgets::Grid *rdgDetail = nullptr;
    insa::widgets::Button *Button2 = nullptr;

    // The company whose files are written (the installation's [Company] settings, read when a
    // file is written, unless set here).
    void setCompany(const insa::procs::settlement::FilingCompany &company) { m_company = company; }
    // The statement print's parameter string for the half chosen and the copy checked.
    QString statementParams() const;

    // The screen's filing state; one per screen unit.
    static FilingRun &filing();

protected:
    // Excel stays usable once the file buttons are set.
    void SetFileButtons() override;
    // The file buttons of the half-year file: no medical file, no mark to take back.
    void ListStateSet() override;

private:
    std::unique_ptr<TfrmQEP080> sampleForm() override;
    insa::procs::settlement::HalfYear half() const;
    void showView(bool perEmployee);

    // The half and the rows of the last per-employee search: the file is written from them.
    insa::procs::settlement::HalfYear m_shownHalf;
    QVector<insa::procs::settlement::HalfYearRow> m_rows;
    insa::procs::settlement::FilingCompany company() const;
    std::optional<insa::procs::settlement::FilingCompany> m_company;
};
