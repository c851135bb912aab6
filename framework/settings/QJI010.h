#pragma once

#include "framework/forms/ZQI020.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
}

// The pay base day: the one row of QJ010MS, on which every working period rests.
class TfrmQJI010 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQJI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;

    insa::data::DataSet *cdsQJ010MS;
    insa::db::Query *sqlDef = nullptr; // the write query, on the shared connection from creation on
    insa::widgets::DBEdit *dbePay_Date;
    insa::widgets::DBEdit *dbeListPay_Date;

private:
    void setPermissions();
};
