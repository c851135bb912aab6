#include "database/procs/personnel/OrgChart.h"
#include "database/procs/personnel/Procedures.h"

namespace insa::procs {

// Rebuilds QA160MS_DATE after a change of departments or of the organisation chart.
// Out pROW_CNT: the rows written.
db::ProcDef PR_QAI180_01()
{
    return { QStringLiteral("PR_QAI180_01"),
        { { QStringLiteral("pROW_CNT"), db::ParamDir::Out, db::ParamType::Integer } }, [](db::ProcCall &call) {
            call.setOut(
                QStringLiteral("pROW_CNT"), static_cast<qint64>(rebuildOrgChart(call.db(), OrgTables::primary())));
        } };
}

} // namespace insa::procs
