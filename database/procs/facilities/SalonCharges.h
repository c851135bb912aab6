#pragma once

#include "database/Counter.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The beauty salon's visits (QI170MS) handed to pay as deductions: regular employees' visits into
// the fixed deductions of payroll (QD042DT, pay code '01', deduction 'D051'), A/B labourers'
// visits into the labourers' salon deductions (QG124DT). Contractor staff are never deducted.
namespace insa::facilities {

enum class SalonPayee {
    Regular, // employees, numbers "10" + six digits
    Labourer, // A/B labourers, numbers "16" + six digits
};

struct SalonTransfer
{
    enum class Outcome {
        Done, // the deductions are written and the visits marked
        Nothing, // no visit of the period waits for a deduction; nothing written
        Closed, // the pay month is closed; nothing written
    };
    Outcome outcome = Outcome::Nothing;
    int people = 0;
    int visits = 0;
    qint64 amount = 0;
};

// The remark of the deduction rows.
inline const QString kSalonDeductionRemark = QStringLiteral("미용실이용금액");

// Moves the salon charges of the payees into the pay month `payMonth` ('YYYYMM'), inside the
// caller's transaction (on a savepoint of its own, so that it is whole or nothing there too).
//
// The visits summed are those of the period `fromDate`..`toDate` ('YYYY-MM-DD') of people of the
// payee kind (the person must exist in QA010MS or QG010MS) with an amount other than 0 and not yet
// deducted; exactly these are marked HAIR_PAY_YN 'Y'. Each person's sum goes into the month's
// deduction row, added to the amount of a row the month already has (an earlier transfer or a
// row entered by hand). A closed month (employees: the pay run '01' of the month; labourers: the
// labourer month) is refused before anything is written. The marking locks the visits, so that a
// transfer elsewhere, or an edit of a visit, waits for this one and then finds them deducted.
SalonTransfer transferSalonCharges(db::Connection &connection, SalonPayee payee, const QString &payMonth,
    const QString &fromDate, const QString &toDate, const database::CounterUser &user, const QString &now);

// The refusal of a closed month: "[YYYY-MM] 급여마감이 완료되었으므로, ..." for employees,
// "[YYYY-MM] 노무급여 마감이 완료되었으므로, ..." for labourers.
QString salonMonthClosedText(SalonPayee payee, const QString &payMonth);

} // namespace insa::facilities
