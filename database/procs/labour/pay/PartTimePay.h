#pragma once

#include "platform/db/StoredProc.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The part-time pay settlement (QK030MS) of one settlement month and pay date, and the texts the
// settlement screen shares with it (docs/labour-pay.md, "Part-time pay").
namespace insa::labour::pay {

struct PartTimeRun
{
    QString month; // 'YYYY-MM'
    QString fromDate; // the settlement window, stored with the rows ('YYYY-MM-DD')
    QString toDate;
    QString payDate; // 'YYYY-MM-DD'
    QString empNo;
    QString ip;
};

// Refusals of a run (ORA-209nn).
inline constexpr int kPartTimeBadMonth = 20921;
inline constexpr int kPartTimeSettled = 20922;
inline constexpr int kPartTimeClosed = 20923;
inline constexpr int kPartTimeBadPayDate = 20924;
inline constexpr int kPartTimeNoTaxPeriod = 20925;

QString partTimeBadMonthText(); // "조회년월을 제대로 입력하세요."
QString partTimeSettledText(); // "자료가 존재 합니다." and how to settle again
QString partTimeClosedText(); // "해당조건의 정산이 마감되었습니다."

// The day sums of the contract periods paid on :pPAY_DATE, one row per period with days: PART_NO,
// WORK_FROM_DATE, WORK_TO_DATE, DAYS (days with hours), HOURS, OT_HOURS, NI_HOURS.
QString partTimeDaySumsSql();

// 'YYYYMM' of a typed month 'YYYY-MM' (characters 1-4 and 6-7).
QString partTimeMonth(const QString &typed);

// Whether the month ('YYYYMM') and pay date have settlement rows (closed ones only with
// `closedOnly`).
bool partTimeSettled(db::Connection &connection, const QString &month, const QString &payDate, bool closedOnly = false);
// Whether a closed settlement of the month ('YYYYMM') was made over the window.
bool partTimeWindowClosed(
    db::Connection &connection, const QString &month, const QString &fromDate, const QString &toDate);

// Settles every contract period paid on the pay date and not yet settled in any month, one
// QK030MS row each, all or nothing: in the caller's transaction (under a savepoint) or in one of
// its own. Each period also gets its hour sums. Refusals: a month or pay date that is no date, a
// settlement of the month and pay date already present, a closed settlement of the month and
// window, no income-tax period at the pay date. Returns the rows written.
int settlePartTimePay(db::Connection &connection, const PartTimeRun &run);

// The stored procedure that runs it: pPAY_YM, pPAY_FROM_DATE, pPAY_TO_DATE, pPAY_DATE, pU_EMP_NO,
// pU_IP.
db::ProcDef PR_QKI030_01();

} // namespace insa::labour::pay
