#include "database/procs/personnel/OrgChart.h"
#include "database/procs/personnel/Procedures.h"

namespace insa::procs {

// Rebuilds QA260MS_DATE, the flattened chart of the second organisation set.
// Out pROW_CNT: the rows written.
db::ProcDef PR_QAI190_01()
{
    return { QStringLiteral("PR_QAI190_01"),
        { { QStringLiteral("pROW_CNT"), db::ParamDir::Out, db::ParamType::Integer } }, [](db::ProcCall &call) {
            call.setOut(
                QStringLiteral("pROW_CNT"), static_cast<qint64>(rebuildOrgChart(call.db(), OrgTables::secondary())));
        } };
}

} // namespace insa::procs
