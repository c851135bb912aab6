#pragma once

#include "personnel/orders/QAP170.h"

// The personnel action form filled as a hiring form ("신규채용출력") from the hiring records of
// people without an employee number: no employee number or entry date, "입사(Appointment)"
// marked, the kind of employment boxed, the pay line as twelve monthly totals.
class TfrmQAP210 : public TfrmQAP170
{
    Q_OBJECT
public:
    explicit TfrmQAP210(QWidget *parent = nullptr);

protected:
    QHash<QString, QString> recordValues(const insa::data::DataSet &record) const override;
};
