#include "database/procs/personnel/OrgChart.h"
#include "platform/db/StoredProc.h"

namespace {

// Rebuilds QA260MS_DATE, the flattened chart of the second organisation set.
// Out pROW_CNT: the rows written.
const insa::db::ProcRegistrar kPR_QAI190_01(QStringLiteral("PR_QAI190_01"),
    { { QStringLiteral("pROW_CNT"), insa::db::ParamDir::Out, insa::db::ParamType::Integer } },
    [](insa::db::ProcCall &call) {
        call.setOut(QStringLiteral("pROW_CNT"),
            static_cast<qint64>(insa::procs::rebuildOrgChart(call.db(), insa::procs::OrgTables::secondary())));
    });

} // namespace
