#pragma once

#include "platform/report/ReportViewer.h"

namespace insa::report {

// Opens a definition by its file name in a viewer control that a form holds by itself: the
// program's built-in report of that name (programReports()), made on `connection` with the
// parameters and shown as pages, unless the installation sends reports to its report server
// (BuiltIn=0); else the report server's address, as ReportViewer::open does. False when neither
// was shown.
bool openDefinition(ReportViewer &viewer, const ReportServer &server, const QString &definition,
    const QString &parameters, db::Connection &connection, const QString &folder = QStringLiteral("report"));

} // namespace insa::report
