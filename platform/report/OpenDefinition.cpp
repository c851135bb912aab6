/*
 * Routes a definition to the built-in report registered under its name, or else to the report
 * server's address; a refused built-in report still counts as shown.
 */
#include "platform/report/OpenDefinition.h"

namespace insa::report {

bool openDefinition(ReportViewer &viewer, const ReportServer &server, const QString &definition,
    const QString &parameters, db::Connection &connection, const QString &folder)
{
    const BuiltInReport *builtIn = server.builtIn ? programReports().find(definition) : nullptr;
    if (!builtIn)
        return viewer.open(server.address(definition, folder), parameters);
    viewer.showBuiltIn(BuiltInRegistry::run(*builtIn, connection, parameters));
    return true;
}

} // namespace insa::report
