#include "database/procs/labour/LabourerNo.h"
#include "platform/db/StoredProc.h"

namespace {

// The next management number: in I_GUBUN the kind ("QL" labourers), in I_DATE the two-digit
// year; out O_NO the number, or a text beginning "ERR". Runs in the caller's transaction.
const insa::db::ProcRegistrar kPR_GETADMINNO(QStringLiteral("PR_GETADMINNO"),
    { { QStringLiteral("I_GUBUN"), insa::db::ParamDir::In, insa::db::ParamType::Text },
        { QStringLiteral("I_DATE"), insa::db::ParamDir::In, insa::db::ParamType::Text },
        { QStringLiteral("O_NO"), insa::db::ParamDir::Out, insa::db::ParamType::Text } },
    [](insa::db::ProcCall &call) {
        call.setOut(QStringLiteral("O_NO"),
            insa::procs::nextAdminNo(
                call.db(), call.str(QStringLiteral("I_GUBUN")), call.str(QStringLiteral("I_DATE"))));
    });

} // namespace
