#pragma once

#include "framework/forms/ZQI020.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Maternity leave periods of female employees (QB130MS). Every calendar day of a period gets the
// employee's daily attendance row of kind '35', written, replaced and removed in the same
// transaction as the period itself. HR users register, change and delete; others only search.
class TfrmQBI130 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI130(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetInputState(int state);
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoExcel() override;
    void DoPrint() override {}
    void DoPreview() override {}
    void ControlExit(QWidget *control) override;
    void rbtSearchDateAllClick();

    // The longest period: the last day at most this many days after the first.
    static constexpr int kMaxLeaveDays = 90;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QGroupBox *grpSearchDate;
    QRadioButton *rbtSearchDateAll, *rbtSearchDateBgn, *rbtSearchDateEnd;
    insa::widgets::MaskEdit *medSearchDateFrom;
    insa::widgets::Label *lblSearchDateTilde;
    insa::widgets::MaskEdit *medSearchDateTo;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medDELI_S_DATE;
    insa::widgets::MaskEdit *medDELI_E_DATE;

    // The period of the row as it was when editing began; both empty for a new row.
    QString OldLeaveStart;
    QString OldLeaveEnd;

private:
    void cdsDefAfterInsert();
    void cdsDefAfterScroll();
    bool refuse(const QString &text, QWidget *focus, const QString &caption = QStringLiteral("입력오류"));
    // Whether the employee has a daily row in the period that `condition` selects.
    bool hasDailyRow(const QString &empNo, const QString &from, const QString &to, const QString &condition);
    void deleteLeaveDays(const QString &empNo, const QString &from, const QString &to);
    void insertLeaveDays(const QString &empNo, const QString &from, const QString &to);
};
