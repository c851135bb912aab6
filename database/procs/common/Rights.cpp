/*
 * Reads one flag of the employee master; an empty number returns before the query, and only the
 * exact text 'Y' grants the right.
 */
#include "database/procs/common/Rights.h"

#include "platform/db/Query.h"

namespace insa::procs {

bool isHrUser(db::Connection &connection, const QString &empNo)
{
    if (empNo.isEmpty())
        return false;
    return db::Query::scalar(connection, QStringLiteral("SELECT EMP_AFF_YN FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
               { { QStringLiteral("pEMP_NO"), empNo } })
        == u"Y";
}

} // namespace insa::procs
