#pragma once

#include "settlement/YearEndLines.h"

namespace insa::widgets {
class DBComboBox;
class DBEdit;
} // namespace insa::widgets

// "연말정산_기부금명세서": the donations an employee declares for the year (QE023MS), one line per
// receipt with the donee, the donor among his family, the amounts of the year and their carry-over.
// The union-dues line the base data creates is edited like any other; its D_SEQ_NO stays.
class TfrmQEI112 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI112(QWidget *parent = nullptr);

    void DoAdd() override;

    insa::widgets::DBEdit *dbeSEQ_NO;
    insa::widgets::DBEdit *dbePROV_RENO;
    insa::widgets::DBEdit *dbePROV_NAME;
    insa::widgets::DBComboBox *cmbPROV_RERA;
    insa::widgets::DBComboBox *cmbPROV_GUBUN;
    insa::widgets::DBComboBox *cmbPROV_RERA_CODE;
    insa::widgets::DBEdit *medPROV_RESI_NO;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    QString LineValue(const QString &column) const override;
    bool CheckLine() override;
    void LinesLoaded() override;
    QWidget *FirstInput() const override;
};
