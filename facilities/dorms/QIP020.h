#pragma once

#include "framework/print/ZZP010.h"

#include <QHash>
#include <memory>

namespace insa::data {
class DataSet;
}

// The dorm assignment sheet ("직원숙소 입주 배정표"), one A4 page per stay: the stay and the
// occupant, the village's manager, the fixtures checklist to be ticked at moving in and out, the
// notes and the signature places with the dorm office's telephone and officer.
class TfrmQIP020 : public TfrmZZP010
{
    Q_OBJECT
public:
    explicit TfrmQIP020(QWidget *parent = nullptr);
    ~TfrmQIP020() override;

    // The dorm office's telephone (also for a village without a manager) and officer's name.
    void setOffice(const QString &phone, const QString &officer);
    // The stays to print (a clone of the screen's rows, walked by the report).
    void setRecords(std::unique_ptr<insa::data::DataSet> records);

    // The printed texts of a stay that are not plain fields (PRT_...).
    QHash<QString, QString> recordValues(const insa::data::DataSet &record) const;

    insa::print::ReportBand *qrbDetail;

private:
    class Source;
    void buildForm();

    QString m_officePhone;
    QString m_officer;
    std::unique_ptr<Source> m_source;
};
