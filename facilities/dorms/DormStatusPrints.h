#pragma once

#include "framework/print/DataSetSource.h"
#include "framework/print/ZZP020.h"

#include <QStringList>
#include <memory>

namespace insa::data {
class DataSet;
}

// The prints of the dorm status screen. Both print the rows handed to them as a table under
// the title and the date line; the column titles name the villages.

// "직원숙소 인원현황(YYYY년MM월)": occupants by position class and village, A4 portrait.
class TfrmQIP060 : public TfrmZZP010
{
    Q_OBJECT
public:
    // `date` is the reference date, `today` the workstation's date of the date line; `towns` the
    // six village names in display order.
    TfrmQIP060(const QString &date, const QString &today, const QStringList &towns, QWidget *parent = nullptr);
    ~TfrmQIP060() override;
    void setRecords(std::unique_ptr<insa::data::DataSet> records);

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbDetail;

private:
    std::unique_ptr<insa::data::DataSet> m_records;
    DataSetSource m_source;
};

// "직원숙소 사용현황(YYYY년MM월)": rooms and places by village, A4 landscape, with the empty
// "수용가능" table under it.
class TfrmQIP064 : public TfrmZZP020
{
    Q_OBJECT
public:
    // `towns` the six village names in code order.
    TfrmQIP064(const QString &date, const QString &today, const QStringList &towns, QWidget *parent = nullptr);
    ~TfrmQIP064() override;
    void setRecords(std::unique_ptr<insa::data::DataSet> records);

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbDetail;
    insa::print::ReportBand *qrbSummary;

private:
    std::unique_ptr<insa::data::DataSet> m_records;
    DataSetSource m_source;
};

namespace insa::facilities {
// The title's month part, "(YYYY년MM월)", of a reference date 'YYYY-MM-DD'.
QString StatusTitleMonth(const QString &date);
} // namespace insa::facilities
