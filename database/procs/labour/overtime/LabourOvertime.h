#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

// The labourers' overtime applications (QG105MS) and results (QG106MS): what the overtime screens
// read beside the hours. Days are 'YYYY-MM-DD' texts; expressions are SQL written by the caller's
// code, never a user's value.
namespace insa::procs::labour {

// The day kind's name on the overtime screens: '0' "근무", '1' "휴무", '2' "유급", '3' "무급",
// '4' "반일근무"; NULL for any other kind.
QString otWorkKindNameSql(const QString &kindExpr);

// Overtime may be entered on a day worked ('0') or half worked ('4').
bool otKindEditable(const QString &kind);

// The labourer of QG010MS row `alias` counts for a period: a contract start on or before its end
// and no contract end or one on or after its start. Without a start he never counts.
QString countedForPeriodSql(const QString &alias, const QString &fromExpr, const QString &toExpr);

// The personnel approval of a period's applications: "Y" when some application dated in it
// carries AFF_APPR_YN 'Y', "N" when it has applications but none approved, empty without any.
QString periodHrApproval(db::Connection &connection, const QString &fromDate, const QString &toDate);

} // namespace insa::procs::labour
