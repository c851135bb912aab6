#pragma once

#include "framework/forms/ReportLauncher.h"

#include <QList>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::widgets {
class ComboBox;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "일용근로소득신고": the daily-income statements of a month ("갑", "을") and a labourer's
// withholding receipt ("영수증", "영수증(발행자)"), report definitions of the report server opened
// with the year, the month and, for the receipts, the labourer's resident number.
class TfrmQGS220 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQGS220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ppwSearchLAB_NOClick();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    insa::widgets::ComboBox *cmb_Month = nullptr;
    QGroupBox *grpSearchPrint_TYPE = nullptr;
    QRadioButton *rbtSearchPrint_TYPE_1 = nullptr;
    QRadioButton *rbtSearchPrint_TYPE_2 = nullptr;
    QRadioButton *rbtSearchPrint_TYPE_3 = nullptr;
    QRadioButton *rbtSearchPrint_TYPE_4 = nullptr;
    insa::widgets::Edit *edtSearchLAB_NO = nullptr;
    TPopupBtn *ppwSearchLAB_NO = nullptr;
    insa::widgets::Label *wlbSearchLAB_K_NAME = nullptr;
    // The chosen labourer's readable resident number 'NNNNNN-NNNNNNN' (not shown).
    insa::widgets::Edit *Edit1 = nullptr;

private:
    QList<QRadioButton *> m_documents;
};
