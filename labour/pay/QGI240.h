#pragma once

#include "workforce/InsuranceNoticeForm.h"

// 4대보험 고지내역 of the labourers: the monthly amounts the insurance agencies notify per person
// (resident number) and month, one tab and table each for health insurance (QG180MS), national
// pension (QG190MS) and employment insurance (QG210MS); entered by hand or imported from a
// worksheet for a month that has none yet. Rows are keyed by the protected resident number
// (FN_ZA010MS_03) and listed with the readable one; only notices of labourers are listed. A new
// row's number must have 13 digits that pass the check of citizens' and foreigners' numbers and
// its month must be 'YYYYMM', in the input and in every worksheet row; a stored row keeps its
// number.
class TfrmQGI240 : public InsuranceNoticeForm
{
    Q_OBJECT
public:
    explicit TfrmQGI240(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::MaskEdit *const medSearch_YM = medSearchMonth;
    insa::widgets::Edit *const Edit1 = edtImportMonth;

protected:
    QString boundKey(const QString &text, bool typed) const override;
    QString shownKey(const QString &bound) const override;
    QString importRefusal(const QStringList &cells) const override;
    QString peopleSql(const QString &noticeTable) const override;
};
