/*
 * Walks a dataset by its own row number, which starts at -1 and needs first() before any text can
 * be read.
 */
#include "framework/print/DataSetSource.h"

#include "platform/data/DataSet.h"

DataSetSource::DataSetSource(insa::data::DataSet *dataSet)
    : m_dataSet(dataSet)
{
}

insa::data::DataSet *DataSetSource::dataSet() const
{
    return m_dataSet;
}

void DataSetSource::setDataSet(insa::data::DataSet *dataSet)
{
    m_dataSet = dataSet;
    m_row = -1;
}

int DataSetSource::rowCount() const
{
    return m_dataSet ? m_dataSet->recordCount() : 0;
}

bool DataSetSource::first()
{
    m_row = 0;
    return m_row < rowCount();
}

bool DataSetSource::next()
{
    // Stops at the row count: with 3 rows, m_row goes 0, 1, 2, 3 and stays there.
    if (m_row < rowCount())
        ++m_row;
    return m_row < rowCount();
}

QString DataSetSource::fieldText(const QString &name) const
{
    // Also guards the pointer below, since an absent dataset counts 0 rows.
    if (m_row < 0 || m_row >= rowCount())
        return QString();
    const insa::data::Field *field = m_dataSet->findField(name);
    return field ? m_dataSet->displayTextAt(m_row, field->index()) : QString();
}
