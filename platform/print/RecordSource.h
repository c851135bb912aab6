#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace insa::print {

// The rows a report prints: a cursor with field access by name. Datasets implement it; a report
// walks it once from the first record.
class RecordSource
{
public:
    virtual ~RecordSource();
    // To the first record; false when there is none.
    virtual bool first() = 0;
    // To the next record; false after the last.
    virtual bool next() = 0;
    // The display text of a field of the current record ("" for an unknown field).
    virtual QString fieldText(const QString &name) const = 0;
};

// Rows held in memory: field names and one list of texts per row.
class TableSource : public RecordSource
{
public:
    TableSource(QStringList fields, QList<QStringList> rows);
    bool first() override;
    bool next() override;
    QString fieldText(const QString &name) const override;

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
    qsizetype m_current = -1;
};

} // namespace insa::print
