#pragma once

#include "platform/data/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace insa::widgets {

// The binding of a data-aware control to one field of a dataset: tells the control when to show
// the field again (refresh) and when to write its pending input (flush, before a post).
class FieldLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldLink(QObject *control);

    void setDataField(data::DataSet *dataSet, const QString &fieldName);
    data::DataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_fieldName; }
    // The field while the dataset is open and has it, else nullptr.
    data::Field *field() const;
    // Puts the dataset into edit state when it is browsing (typing into a bound control edits).
    void beginEdit();
    bool isEditing() const;

Q_SIGNALS:
    void refresh();
    void flush();

private:
    QPointer<data::DataSet> m_dataSet;
    QString m_fieldName;
};

} // namespace insa::widgets
