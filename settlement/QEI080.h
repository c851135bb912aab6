#pragma once

#include "framework/forms/ZQI020.h"
#include "settlement/FilingRun.h"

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
class TfrmQEI080 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQEI080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void bbtCreateFileClick();
    void bbtCancelFileClick();

    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE_Year = nullptr;
    insa::widgets::Button *bbtCreateFile = nullptr;
    insa::widgets::Button *bbtCancelFile = nullptr;
    insa::widgets::Label *lblRCAL_CLOSE_OX = nullptr;
    insa::widgets::Edit *edtRCAL_CLOSE_OX = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The company whose file is written (the installation's [Company] settings unless set here).
    void setCompany(const insa::procs::settlement::FilingCompany &company) { m_company = company; }

    // The screen's filing state (LastFileName, FileCreated, FileClosed); one per screen unit.
    static FilingRun &filing();

private:
    void SetFileButtons();
    void edtRCAL_CLOSE_OXChange();
    QString year() const;

    // The year of the rows shown.
    QString m_shownYear;
    insa::procs::settlement::FilingCompany m_company;
};
