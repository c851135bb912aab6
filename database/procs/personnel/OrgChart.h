#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs {

// The tables of one organisation set: management departments, personnel departments, chart
// versions, chart trees and the flattened chart that is derived from them.
struct OrgTables
{
    QString management; // QA150MS
    QString departments; // QA160MS
    QString versions; // QA170MS
    QString tree; // QA170DT
    QString flattened; // QA160MS_DATE

    static OrgTables primary(); // QA150MS, QA160MS, QA170MS, QA170DT -> QA160MS_DATE
    static OrgTables secondary(); // QA250MS, QA260MS, QA270MS, QA270DT -> QA260MS_DATE
};

// Rebuilds the flattened chart of every version from the four tables, in the caller's
// transaction. Each version's tree is walked depth first from the root "0000" (children in
// SORT_ORD order, then by code); departments not reachable from the root are left out.
// Returns the number of rows written.
int rebuildOrgChart(db::Connection &connection, const OrgTables &tables);

} // namespace insa::procs
