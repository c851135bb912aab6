/*
 * A cursor over rows in memory, standing at -1 before first() and at the row count after the last
 * row; at both places fieldText() gives an empty text.
 */
#include "platform/print/RecordSource.h"

namespace insa::print {

RecordSource::~RecordSource() = default;

TableSource::TableSource(QStringList fields, QList<QStringList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
}

bool TableSource::first()
{
    m_current = 0;
    return !m_rows.isEmpty();
}

bool TableSource::next()
{
    if (m_current < m_rows.size())
        ++m_current;
    return m_current < m_rows.size();
}

QString TableSource::fieldText(const QString &name) const
{
    const qsizetype column = m_fields.indexOf(name);
    if (m_current < 0 || m_current >= m_rows.size() || column < 0)
        return QString();
    // value() gives an empty text for a row shorter than the field list.
    return m_rows.at(m_current).value(column);
}

} // namespace insa::print
