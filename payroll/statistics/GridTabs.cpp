/*
 * Builds the sheet, dataset and grid of one statistics tab and appends the sheet to the tab
 * widget, so the tabs stand in the order of the calls.
 */
#include "payroll/statistics/GridTabs.h"

#include "framework/forms/FormBuilder.h"
#include "platform/data/DataSet.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace insa::payroll {

GridTab addGridTab(QObject *owner, QTabWidget *tabs, const char *suffix, const char *caption,
    const QVector<widgets::GridColumn> &columns)
{
    GridTab t;
    t.suffix = QLatin1String(suffix);
    t.sheet = new QWidget;
    t.sheet->setObjectName(QStringLiteral("tsh") + t.suffix);
    auto *layout = new QVBoxLayout(t.sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    t.data = forms::Builder::dataSet(owner, QStringLiteral("cds") + t.suffix);
    // The builder takes the dataset as an argument, so the dataset has to be created first.
    t.grid = forms::Builder(t.sheet, layout).grid(QStringLiteral("rgr") + t.suffix, t.data, columns);
    t.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs->addTab(t.sheet, QString::fromUtf8(caption));
    return t;
}

} // namespace insa::payroll
