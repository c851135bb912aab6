#pragma once

#include "database/procs/common/ReportStatement.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// Department codes of the weekly headcount comparison that change with the organisation:
// company information values (QJ050MS) 31 to 36, each defaulting to the value below. Mappings are
// written "from:to" separated by commas, department lists separated by commas.
struct WeeklyHeadcountSettings
{
    using Mapping = QList<QPair<QString, QString>>;

    // HR departments whose staff are counted under another HR department (31).
    Mapping deptMapping = { { "0131", "0132" }, { "0117", "0011" }, { "0119", "0029" }, { "0122", "0123" },
        { "0124", "0064" }, { "0125", "0126" }, { "0128", "0138" }, { "9170", "0069" } };
    // Further mappings of the yearly comparison at both dates (32) and at the earlier date only
    // (33).
    Mapping yearDeptMapping = { { "9121", "0116" } };
    Mapping yearPastDeptMapping = { { "0178", "0203" }, { "0050", "0201" } };
    // The printed report: HR departments whose subtotal band is printed (34), whose rows always
    // show their team's name (35) and whose rows never do (36).
    QStringList subtotalDepts = { "0123", "0036" };
    QString teamNameAlways = QStringLiteral("0200");
    QString teamNameNever = QStringLiteral("0008");

    static WeeklyHeadcountSettings read(insa::db::Connection &connection);
};

// The manning of the company at a date compared with an earlier date, read by the weekly and
// yearly headcount screens and the built-in yearly report.
namespace insa::procs::attendance {

// One row per HR department (mapped by the settings) and accounting department valid at `date`,
// ordered by the HR department's place in the tree, with its team (R_TEAM_CODE, DEPT_NAME) and
// the figures: at `date` the regular staff (REGULAR), contract staff of a year or more
// (CONTRACT) and of less (CONTRACT1) and their sum (SUMCON), part-time (AB_1), seasonal
// (SEASON_1) and day labourers with a day's row (DAY_LAB_1) and the total (TOT1); at `earlier`
// L_REGULAR, L_CONTRACT, AB_2, SEASON_2, DAY_LAB_2 and TOT2; the differences D_REG, D_CON, D_LAB,
// D_SEASON, D_DAY, D_TOT; the union members (CNT). The `yearly` comparison maps the further
// departments, takes the accounting department of the order at `earlier` and counts a labourer's
// contract ending on a date as ended that day.
ReportStatement weeklyHeadcountStatement(
    const WeeklyHeadcountSettings &settings, const QDate &date, const QDate &earlier, bool yearly);

} // namespace insa::procs::attendance
