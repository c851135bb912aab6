#include "database/procs/personnel/OrgChart.h"
#include "platform/db/StoredProc.h"

namespace {

// Rebuilds QA160MS_DATE after a change of departments or of the organisation chart.
// Out pROW_CNT: the rows written.
const insa::db::ProcRegistrar kPR_QAI180_01(QStringLiteral("PR_QAI180_01"),
    { { QStringLiteral("pROW_CNT"), insa::db::ParamDir::Out, insa::db::ParamType::Integer } },
    [](insa::db::ProcCall &call) {
        call.setOut(QStringLiteral("pROW_CNT"),
            static_cast<qint64>(insa::procs::rebuildOrgChart(call.db(), insa::procs::OrgTables::primary())));
    });

} // namespace
