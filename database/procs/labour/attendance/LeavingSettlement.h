#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace insa::db {
class Connection;
}

// The figures of the leaving settlement sheet: the last pay period of a leaving labourer and his
// attendance and overtime in it.
namespace insa::labour {

struct SettlementPeriod
{
    QString from; // 'YYYY-MM-DD', both ends included
    QString to;
};

// The period checked on the sheet: it ends on the contract end, or on `today` without one, and
// starts on the 16th of the end's month when the end is on or after the 16th, else on the 16th of
// the month before. The fixed 16th is the sheet's own rule, not the pay day.
SettlementPeriod LeavingPeriod(const QString &contractEnd, const QString &today);

// Days counted in halves, exactly: the days worked and the paid days off.
struct HalfDays
{
    qint64 worked = 0;
    qint64 off = 0;
};

// The halves of a period's days given as (attendance kind, number of days), by the kinds' counts
// of WorkKinds.h (workedHalfDays, paidOffHalfDays).
HalfDays countHalfDays(const QList<QPair<QString, qint64>> &daysByKind);

struct SettlementFigures
{
    // Days of the period from countHalfDays; a half is exact in a double.
    double workCnt = 0; // kinds '0', '5', '6', '7' one day, '4' half a day
    double holiCnt = 0; // kinds '1', '2' one day, '4' half a day
    QString dayEOt; // sums of the overtime results; empty without result rows
    QString dayNOt;
};

// The labourer's attendance (QG100MS) and overtime results (QG106MS) in the period.
SettlementFigures LeavingFigures(db::Connection &db, const QString &labNo, const SettlementPeriod &period);

} // namespace insa::labour
