#pragma once

#include "platform/print/RecordSource.h"

#include <QPointer>

namespace insa::data {
class DataSet;
}

// The rows of a client dataset for the print engine: a report's field items read the display
// text of the dataset's field of the same name (any case). The report walks the rows by itself;
// the dataset's own cursor, and the grids and edits bound to it, do not move. A closed or absent
// dataset has no rows.
class DataSetSource : public insa::print::RecordSource
{
public:
    explicit DataSetSource(insa::data::DataSet *dataSet = nullptr);

    insa::data::DataSet *dataSet() const;
    void setDataSet(insa::data::DataSet *dataSet);

    bool first() override;
    bool next() override;
    QString fieldText(const QString &name) const override;

private:
    int rowCount() const;

    QPointer<insa::data::DataSet> m_dataSet;
    int m_row = -1;
};
