#pragma once

#include "database/Counter.h"
#include "database/procs/settlement/YearSatellites.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The employee's own year-end operations (no widgets): the registration of his base row from the
// base-data panel, the correction of that panel, and the confirmation of his income-deduction
// declaration with the checks that the declared persons agree with the panel.
namespace insa::procs::settlement {

// The personal deductions an employee declares on his base row: the four flags ('Y'/'N') and the
// five counts.
struct SelfServiceBase
{
    bool house = false; // YCAL_HM1D_HOUSE_YN
    bool mate = false; // YCAL_HM1D_MATE_YN
    bool woman = false; // YCAL_HM2D_WOMN_YN
    bool single = false; // YCAL_HM2D_ONE_YN
    int children = 0; // YCAL_HM1D_FAM_20_CNT
    int parents = 0; // YCAL_HM1D_FAM_60_CNT
    int siblings = 0; // YCAL_HM1D_FAM_YO_CNT
    int disabled = 0; // YCAL_HM2D_OBS_CNT
    int elderly = 0; // YCAL_HM2D_OLD70_CNT
};

// The employee's base row of `year` as declared; false when he has none.
bool readSelfServiceBase(db::Connection &connection, const QString &empNo, const QString &year, SelfServiceBase &base);

// Registers the employee's year: his QE020MS row of `year` (type '1', not calculated, not filed,
// the attribution period of his service in the year, a management number, the declared flags and
// counts, every amount and count of the settlement 0), then its satellites as any first save of
// the base data (CreateYearSatellites). With `sameAsLastYear` his persons of the year before
// other than himself are copied with their flags and without amounts. Every insert names its
// columns; in the caller's transaction. A second registration fails on the row's key (DbError).
YearSatellites RegisterSelfService(db::Connection &connection, const QString &empNo, const QString &year,
    const SelfServiceBase &base, bool sameAsLastYear, const database::CounterUser &user);

// Writes the declared flags and counts into the employee's base row of `year`, with the audit
// columns, and marks it to be calculated again (YCAL_CALC_YN 'N'); in the caller's transaction.
void UpdateSelfServiceBase(db::Connection &connection, const QString &empNo, const QString &year,
    const SelfServiceBase &base, const database::CounterUser &user);

// The first disagreement between the base row and the persons with the basic deduction, as the
// message that refuses the confirmation; empty when they agree. Compared in this order: spouse
// (a person of relation 3), parents (relations 1 and 2), children (4, 5 and 7), woman and single
// parent (the employee's own row, relation 0), elderly (the persons' elderly flags) and disabled
// (their disability flags). Siblings are not compared. Without basic-deduction persons nothing is
// compared.
QString declarationMismatch(db::Connection &connection, const QString &empNo, const QString &year);

// Confirms the declaration: YCAL_CHECK_DATE of the employee's settlement of type '1' becomes the
// server's time ('YYYY-MM-DD HH:MM:SS'), with the audit columns; in the caller's transaction.
void ConfirmDeclaration(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user);

// Whether a parent born on `birthDate` ('YYYY-MM-DD') may carry the elderly box in settlement year
// Y: born on or before (Y - 70)-12-31.
bool elderlyBoxEnabled(const QString &year, const QString &birthDate);

} // namespace insa::procs::settlement
