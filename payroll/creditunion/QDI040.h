#pragma once

#include "payroll/creditunion/KfccForm.h"

namespace insa::widgets {
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// "새마을금고 이율": the credit union's interest rates (QD090MS) by base date and range of
// contract terms in months. Within one base date the ranges (both ends included) do not overlap.
// Kept as reference data: contracts carry the rate typed on them. Open to every user with the
// menu entry.
class TfrmQDI040 : public TfrmKfccForm
{
    Q_OBJECT
public:
    explicit TfrmQDI040(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    // Both keep the row's key for the update (two fields).
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::MaskEdit *medKFCC_RATE_DATE = nullptr;
    insa::widgets::DBEdit *dedKFCC_TERM_FROM = nullptr, *dedKFCC_TERM_TO = nullptr, *dedKFCC_RATE = nullptr,
                          *dedKFCC_REM = nullptr;

    // The key of the row when Edit was pressed (empty for a new row).
    QString OldRateDate, OldTermFrom;

private:
    QString field(const char *name) const;
};
