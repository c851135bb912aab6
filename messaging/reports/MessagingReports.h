#pragma once

#include "framework/reports/ReportRows.h"

// The built-in reports of the SMS report viewer: the messages sent in a period with their
// results, and the per-team summary of a period.
namespace insa::messaging {

const report::BuiltInRegistry &messagingReports();

// The SMS database the reports read the send table from (the SMS screens' connection unless a
// test gives another); nothing to reset it to the screens' one.
void setReportSmsConnection(db::Connection *sms);

} // namespace insa::messaging
