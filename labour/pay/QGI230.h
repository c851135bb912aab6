#pragma once

#include "database/procs/labour/pay/DailyIncomeFiling.h"
#include "framework/lib/CompanyIdentity.h"
#include "workforce/FilingForm.h"

#include <QVector>
#include <optional>

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class ComboBox;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "일용근로소득 파일생성": the people paid in a month as labourers or part-timers, one row per
// resident number, and the tax office's daily-income file written from the rows of the last
// search ("파일생성"). Changing the year, the quarter or the month after a search disables the file
// until the next search. Its constructor reads nothing: it is also a hidden start-up form.
class TfrmQGI230 : public FilingForm
{
    Q_OBJECT
public:
    explicit TfrmQGI230(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void bbtCreateFileClick() override;
    void bbtCancelFileClick() override { }
    // The operation behind "파일생성".
    void WriteDailyIncomeFile();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    QGroupBox *grpSearchYCAL_TYPE = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_1 = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_2 = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_3 = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_4 = nullptr;
    insa::widgets::ComboBox *cmbMONTH = nullptr;
    insa::widgets::Label *lblSubm_Date = nullptr;
    insa::widgets::MaskEdit *medSubm_Date = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The company whose file is written (the installation's [Company] settings unless set here).
    void setCompany(const CompanyIdentity &company);

    // The screen's filing state; one per screen unit.
    static FilingRun &filing();

protected:
    void SetFileButtons() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // "1".."4" of the selected quarter button.
    QString quarter() const;
    // Fills the month list with the quarter's three months.
    void fillMonths();
    void conditionsChanged();
    // The year, quarter and month in the boxes are those of the last search.
    bool searchedConditions() const;

    QList<QRadioButton *> m_quarters;
    // The year, quarter and month of the last search and its rows: the file is written from them.
    QString m_year, m_quarter, m_month;
    QVector<insa::labour::pay::DailyIncomeRow> m_rows;
    bool m_searched = false;
    std::optional<CompanyIdentity> m_company;
};
