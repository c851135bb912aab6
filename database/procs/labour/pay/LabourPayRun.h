#pragma once

#include "database/procs/labour/records/LabourerSideRows.h"
#include "platform/db/StoredProc.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The monthly labourer pay settlement (QG120MS) and the month's life cycle: settle, cancel, close
// and reopen (docs/labour-pay.md, "The monthly settlement"). Months are 'YYYYMM'.
namespace insa::labour::pay {

// The refusals of the settlement, raised before anything is written.
enum LabourPayError {
    kLabPayBadMonth = 20901,
    kLabPayExists = 20902,
    kLabPayPrevOpen = 20903,
    kLabPayNoWage = 20904,
    kLabPayNoRates = 20905,
    kLabPayNoGrade = 20906,
    kLabPayNoTax = 20907,
};

// The allowance items (QG123DT.ALLW_CODE) the settlement pays apart from ALLW_AMOU, information
// values of QJ050MS: 82 retroactive labour pay (RETR_PAYM, default Z011), 83 additional income
// (ALLW_ADD_AMOU, Z012), 84 the meal allowance (ALLW_FOOD_AMOU, tax-free up to the item's cap,
// B011), 85 the suspension allowance (B050_AMT, B050).
struct LabPayItems
{
    QString backPay, additionalIncome, meal, suspension;
    static LabPayItems read(db::Connection &db);
};

// The refusal texts the screen shows as well.
QString labPayBadMonthText();
QString labPayExistsText();
QString labPayPrevOpenText();

// What the month's rows hold: any row, a row closed ('Y'), a row open by 'N' only, a row open by
// 'N' or an empty flag.
enum class PayRows { Any, Closed, OpenN, OpenOrEmpty };
bool labPayHas(db::Connection &db, const QString &month, PayRows which);

struct LabourPayRequest
{
    QString payYm; // 'YYYY-MM' (or 'YYYYMM')
    // 'YYYY-MM-DD': the results' PAY_DATE and the tax reference date; anything else: the period's end.
    QString payDate;
    Writer writer;
};

// Settles the month: one QG120MS row per labourer counted for the period with attendance or an
// input row in it, and the weekly-holiday and annual-leave amounts written back to QG122DT and
// QG125DT. All or nothing, in its own transaction when the caller has none. Returns the rows
// written. Refusals are ORA-20901 .. 20907 (LabourPayError).
int runLabourPay(db::Connection &db, const LabourPayRequest &request);

// The state tests of close and reopen, in the order the screen asks them.
enum class CloseRefusal {
    None,
    PrevOpen, // close: the month before has a row 'N'
    NoRows, // close: the month has no row
    Closed, // close: the month is closed already
    NextClosed, // reopen: the month after is closed
};
CloseRefusal labPayCloseRefusal(db::Connection &db, const QString &month, bool close);
// Closes ('Y') or reopens ('N') every row of the month with the audit columns and sets the
// labourer closing's PAYM_CLOS of the month ('1' / '0', the row inserted when missing), in one
// transaction (the caller's or its own). The tests are repeated inside it; on a refusal nothing
// is written and the refusal is returned.
CloseRefusal setLabourPayClosed(db::Connection &db, const QString &month, bool close, const Writer &writer);
// Deletes every row of the month, unless one is closed (false, nothing deleted).
bool cancelLabourPay(db::Connection &db, const QString &month);

// The labourer columns of the pay screens over the QG010MS row `alias`: LAB_NAME (the class's
// name in Q051), LAB_K_NAME, CONT_NAME, RESINO (6 digits and "-*******") and LABSEX ("남", "여").
QString labPayLabourerColumnsSql(const QString &alias);

} // namespace insa::labour::pay

namespace insa::procs {

// The settlement as stored code: pPAY_YM, pPAY_DATE, pU_EMP_NO, pU_IP (runLabourPay).
db::ProcDef PR_QGI120_01();

} // namespace insa::procs
