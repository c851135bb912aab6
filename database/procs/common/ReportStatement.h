#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace insa::procs {

// A statement of a built-in report and the values of its parameters.
struct ReportStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

} // namespace insa::procs
