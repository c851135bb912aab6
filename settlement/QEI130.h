#pragma once

#include "framework/forms/ListForm.h"

class QGroupBox;
class QRadioButton;
class TPopupBtn;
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

// "연말정산 처리": the year-end rows of a settlement year, and the year-end run of the selected
// employee ("정산", "재정산") or of every listed row ("전체정산", year-end rows only) through the
// year's stored procedure, all calls of one run in one transaction. Reserved to the HR department.
class TfrmQEI130 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQEI130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void bbtCalculationClick(QObject *sender);
    void bbtReCalculationClick();
    void bbtTotCalcClick();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    QGroupBox *grpSearchYCAL_TYPE = nullptr;
    QRadioButton *rbtSearchYCAL_TYPE_All = nullptr, *rbtSearchYCAL_TYPE_1 = nullptr, *rbtSearchYCAL_TYPE_2 = nullptr;
    insa::widgets::Button *bbtCalculation = nullptr;
    insa::widgets::Button *bbtReCalculation = nullptr;
    insa::widgets::Button *bbtTotCalc = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    void ListStateSet() override;

private:
    // "정산" and "재정산" by the state of the screen and the current row.
    void prepareLookup();
    QString field(const char *name) const;
    QString typeCaption() const;
    // One call of the row's year procedure; its flagged figures join the run's.
    void runRow(const QString &empNo, const QString &year, const QString &reCalc);
    // Commits, searches again and tells the run's end (and the flagged figures it used).
    void finishRun();
    // "연말정산이 완료 되었습니다.", then the flagged figures the run used, once each.
    void tellRunEnd();

    QString m_searchedYear;
    QStringList m_flagged;
};
