/*
 * Picks a server function or the plain column, so one select list serves both engines.
 */
#include "database/procs/common/HouseholdSql.h"

QString EmpHouseholdSql(insa::db::Engine engine, const QString &alias)
{
    if (engine == insa::db::Engine::Postgres)
        return QStringLiteral("insa_emp_household(%1.EMP_NO)").arg(alias);
    return alias + QStringLiteral(".EMP_HOUSE_HOLD_TYPE");
}
