#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::launcher {

// The demo company's working months, dated relative to the server's today so that the
// attendance and overtime screens open on data: personal work plans for the pay months from the
// one before last to the next, the daily attendance of every past day generated through
// PR_QBI050_01 with approvals at each level (fewer on the latest days), overtime applications
// and actual overtime on some weekdays, a work and a rest-day exception, a maternity leave, the leave balances through
// PR_QBI100_01, the closing of the past months, and the year-end periods and a few base rows of
// the current year. The team leader's teams' attendance and overtime of the current month wait for
// his approval; this year's leaver has his leaving order confirmed, his last pay settled and his
// retirement settlement saved for its calculation. Runs once: a database that has daily attendance already is left
// alone. Returns false when it did nothing.
bool generateDemoActivity(db::Connection &connection, const QString &userEmpNo = QStringLiteral("10000001"));

} // namespace insa::launcher
