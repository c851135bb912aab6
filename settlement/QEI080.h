#pragma once

#include "workforce/FilingForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "퇴직 전산매체 파일 생성": the retirement and interim settlements of a retirement year, and the
// tax office's retirement income filing file written from them ("파일생성"), which marks the
// year's computed settlements as filed; "생성취소" takes the mark off again. Print and Preview
// print the written file as a sample. Reserved to the HR department.
class TfrmQEI080 : public FilingForm
{
    Q_OBJECT
public:
    explicit TfrmQEI080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void bbtCreateFileClick() override;
    void bbtCancelFileClick() override;

    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE_Year = nullptr;
    insa::widgets::Label *lblRCAL_CLOSE_OX = nullptr;
    insa::widgets::Edit *edtRCAL_CLOSE_OX = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The company whose file is written (the installation's [Company] settings unless set here).
    void setCompany(const insa::procs::settlement::FilingCompany &company) { m_company = company; }

    // The screen's filing state (LastFileName, FileCreated, FileClosed); one per screen unit.
    static FilingRun &filing();

private:
    // Excel with rows listed.
    void ListStateSet() override;
    QString year() const;

    // The year of the rows shown.
    QString m_shownYear;
    insa::procs::settlement::FilingCompany m_company;
};
