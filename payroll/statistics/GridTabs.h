#pragma once

#include "platform/widgets/Grid.h"

#include <QList>
#include <QString>
#include <QVector>

class QObject;
class QTabWidget;
class QWidget;

namespace insa::data {
class DataSet;
}

namespace insa::payroll {

// A tab sheet of a statistics screen: one read-only grid over its own dataset, named after the
// tab's suffix (sheet "tsh…", dataset "cds…", grid "rgr…").
struct GridTab
{
    QString suffix;
    QWidget *sheet = nullptr;
    data::DataSet *data = nullptr;
    widgets::Grid *grid = nullptr;
};

// Adds the sheet with its grid to `tabs`; the dataset belongs to `owner` (the form).
GridTab addGridTab(QObject *owner, QTabWidget *tabs, const char *suffix, const char *caption,
    const QVector<widgets::GridColumn> &columns);

// The tab of a suffix (nullptr when there is none).
template <class T> const T *tabBySuffix(const QList<T> &tabs, const QString &suffix)
{
    for (const T &t : tabs)
        if (t.suffix == suffix)
            return &t;
    return nullptr;
}

} // namespace insa::payroll
