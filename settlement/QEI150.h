#pragma once

#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "workforce/FilingForm.h"

#include <functional>

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "연말정산 전산매체 파일 생성": the computed year-end settlements of a settlement year, and the tax
// office's earned-income filing file written from them ("파일생성"), which marks the year as
// filed; "생성취소" takes the mark off again, "부양가족 update" copies each settlement's dependant
// counts into the pay base; the donation filing file stands behind a hidden button ("기부금파일").
// Print and Preview print the written file as a sample. Reserved to the HR department.
class TfrmQEI150 : public FilingForm
{
    Q_OBJECT
public:
    explicit TfrmQEI150(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void bbtCreateFileClick() override;
    void bbtCancelFileClick() override;
    void Button1Click();
    void bbtCreateMediFileClick();
    void bbtCreateEtcFileClick();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    insa::widgets::Button *Button1 = nullptr;
    // The medical expense file and its submission date; the other-income file (hidden).
    insa::widgets::Button *bbtCreateMediFile = nullptr;
    insa::widgets::Button *bbtCreateEtcFile = nullptr;
    insa::widgets::MaskEdit *medSubm_Date = nullptr;
    // "기부금파일": the year's donation filing file; the button is kept hidden, and is enabled
    // together with "파일생성".
    void bbtCreateProvFileClick();

    insa::widgets::Button *bbtCreateProvFile = nullptr;
    insa::widgets::Label *lblYCAL_CLOSE_OX = nullptr;
    insa::widgets::Edit *edtYCAL_CLOSE_OX = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The company whose file is written (the installation's [Company] settings unless set here).
    void setCompany(const insa::procs::settlement::FilingCompany &company) { m_company = company; }

    // The screen's filing state (LastFileName, FileCreated, FileClosed); one per screen unit.
    static FilingRun &filing();

protected:
    // The end of browsing also forgets the settlements read.
    void BrowsingEnded() override;

private:
    std::unique_ptr<TfrmQEP080> sampleForm() override;
    QString year() const;

    // The year and the rows of the last search: the file is written from them.
    QString m_shownYear;
    QVector<insa::procs::settlement::EarnedIncomeRow> m_rows;
    insa::procs::settlement::FilingCompany m_company;
};
