#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs {

// One organisation set, named by its flattened chart, which is derived from the set's management
// departments, personnel departments, chart versions and chart trees.
struct OrgTables
{
    QString flattened; // QA160MS_DATE

    static OrgTables primary(); // QA150MS, QA160MS, QA170MS, QA170DT -> QA160MS_DATE
    static OrgTables secondary(); // QA250MS, QA260MS, QA270MS, QA270DT -> QA260MS_DATE
};

// Rebuilds the flattened chart of every version from the four tables, in the caller's
// transaction, as the view ORG_CHART_ROWS gives it: each version's tree walked depth first from
// the root "0000" (children in SORT_ORD order, then by code); departments not reachable from the
// root are left out. On PostgreSQL the server rebuilds it (insa_rebuild_org_chart), since no user
// writes a flattened chart. Returns the number of rows written.
int rebuildOrgChart(db::Connection &connection, const OrgTables &tables);

// Whether the department `code` of the version `bgnDate` of the tree table `treeTable` may hang
// under `up`: the root "0000" is reached from `up` through the version's departments, never
// through the department itself (`code`, or `oldCode`, its code before this save). The rebuild
// leaves a department under any other parent out of every path, and all below it.
bool chartParentReachesRoot(db::Connection &connection, const QString &treeTable, const QString &bgnDate,
    const QString &code, const QString &oldCode, const QString &up);

// The chart screen's refusal of such a parent (also the server's, insa_chart_children_kept).
QString chartParentRefusal();

// The chart screen's refusal of the days of a version of the versions table `versionsTable` saved
// from `bgnDate` to `endDate` (empty: in force, with no end), `oldBgnDate` its start before this
// save (empty for a new one); empty where it saves. A version ends, if it ends, not before it
// begins, and no day is another version's: the flattened chart would give each department of such
// a day twice. The server refuses the same in the same words (insa_chart_version_kept).
QString chartVersionRefusal(db::Connection &connection, const QString &versionsTable, const QString &bgnDate,
    const QString &endDate, const QString &oldBgnDate);

// A department's code has four characters: its path is its parents' codes and its own joined, and
// a shorter code would make its path the start of other departments' paths (the server's
// insa_chart_guard refuses it alike).
constexpr int kDeptCodeLength = 4;
QString deptCodeLengthRefusal();

} // namespace insa::procs
