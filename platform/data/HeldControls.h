#pragma once

#include "platform/data/DataSet.h"

namespace insa::data {

// Holds the controls bound to a dataset while its record is rebuilt field by field (opened,
// formatted, defaulted) and shows the finished record in them once when it goes out of scope.
// Each field change otherwise refreshes every bound control.
class HeldControls
{
public:
    explicit HeldControls(DataSet *dataSet)
        : m_dataSet(dataSet)
    {
        m_dataSet->disableControls();
    }
    ~HeldControls() { m_dataSet->enableControls(); }
    HeldControls(const HeldControls &) = delete;
    HeldControls &operator=(const HeldControls &) = delete;

private:
    DataSet *m_dataSet;
};

} // namespace insa::data
