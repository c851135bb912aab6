#pragma once

#include <QDate>
#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::launcher {

// The demo company's working months, dated relative to `asOf` (the server's today when not given)
// so that the attendance and overtime screens open on data: personal work plans from the closed
// pay month to the one after the current, the daily attendance of every past day of the closed
// month and of the open months after it up to the current one, generated through PR_QBI050_01
// with approvals at each level (fewer on the latest days, every level on the closed month),
// overtime applications and actual overtime on some weekdays, a work and a rest-day exception, a
// maternity leave, the leave balances through PR_QBI100_01, the closing of the closed month, the
// regular pay of this year's months up to the past one, and the year-end periods and a few base
// rows of the current year. The team leader's teams' attendance and overtime of the open months
// wait for his approval: the first open month is the current one once one of its weekdays lies
// before yesterday, else (on the first days of a pay month) the month just ended, left open for
// him. This year's leaver has his leaving order confirmed, his last pay settled and his retirement
// settlement saved for its calculation. Runs once: a database that has daily attendance already is
// left alone. Returns false when it did nothing.
bool generateDemoActivity(
    db::Connection &connection, const QString &userEmpNo = QStringLiteral("10000001"), const QDate &asOf = QDate());

} // namespace insa::launcher
