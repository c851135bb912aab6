#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace insa::payroll::reports {

// A statement of a built-in payroll report and the values of its parameters.
struct ReportStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

} // namespace insa::payroll::reports
