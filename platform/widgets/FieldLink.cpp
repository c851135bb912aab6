/*
 * Turns a dataset's signals into refresh and flush for one control, and looks the field up by name
 * on each call instead of keeping a pointer to it.
 */
#include "platform/widgets/FieldLink.h"

#include "platform/data/DataSet.h"

namespace insa::widgets {

FieldLink::FieldLink(QObject *control)
    : QObject(control)
{
}

void FieldLink::setDataField(data::DataSet *dataSet, const QString &fieldName)
{
    // Otherwise the previous dataset would go on refreshing the control.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        connect(dataSet, &data::DataSet::recordChanged, this, [this](int index) {
            data::Field *f = field();
            // A negative index concerns the whole record; other changes pass only when they hit
            // this field.
            if (index < 0 || (f && f->index() == index))
                Q_EMIT refresh();
        });
        connect(dataSet, &data::DataSet::dataChanged, this, &FieldLink::refresh);
        connect(dataSet, &data::DataSet::stateChanged, this, &FieldLink::refresh);
        connect(dataSet, &data::DataSet::updateRecord, this, &FieldLink::flush);
    }
    Q_EMIT refresh();
}

data::Field *FieldLink::field() const
{
    if (!m_dataSet || !m_dataSet->isActive())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void FieldLink::beginEdit()
{
    if (m_dataSet && m_dataSet->state() == data::DataSet::State::Browse)
        m_dataSet->edit();
}

bool FieldLink::isEditing() const
{
    return m_dataSet && m_dataSet->isEditing();
}

} // namespace insa::widgets
