#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
}

// The pay base day: the one row of QJ010MS, on which every working period rests. Only editing is
// offered.
class TfrmQJI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQJI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;

    insa::data::DataSet *cdsQJ010MS;
    insa::db::Query *sqlDef = nullptr; // the write query, on the shared connection from creation on
    insa::widgets::DBEdit *dbePay_Date;
    insa::widgets::DBEdit *dbeListPay_Date;
};
