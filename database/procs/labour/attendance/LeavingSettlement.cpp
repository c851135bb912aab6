/*
 * Works out the last pay period of a leaving labourer and totals his attendance and overtime in
 * it. LeavingPeriod turns a contract end into two day texts; LeavingFigures takes such a period,
 * groups the day rows by kind in SQL, lets countHalfDays weigh them and then sums the overtime
 * results. Nothing is written and no state is kept between calls.
 */
#include "database/procs/labour/attendance/LeavingSettlement.h"

#include "database/procs/labour/attendance/WorkKinds.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::labour {

SettlementPeriod LeavingPeriod(const QString &contractEnd, const QString &today)
{
    const QString end = contractEnd.trimmed().isEmpty() ? today : contractEnd.trimmed();
    const QDate to = QDate::fromString(end, QStringLiteral("yyyy-MM-dd"));
    // An end that is not a 'yyyy-MM-dd' date gives a period of two empty texts, so a caller can
    // tell it by an empty `from`.
    if (!to.isValid())
        return {};
    const QDate sixteenth(to.year(), to.month(), 16);
    // An end of 2024-03-20 starts the period on 2024-03-16, and one of 2024-01-10 on 2023-12-16,
    // because addMonths also steps back over the year.
    const QDate from = to.day() >= 16 ? sixteenth : sixteenth.addMonths(-1);
    return { from.toString(QStringLiteral("yyyy-MM-dd")), end };
}

HalfDays countHalfDays(const QList<QPair<QString, qint64>> &daysByKind)
{
    HalfDays halves;
    for (const auto &[kind, days] : daysByKind) {
        // Kind '4' adds to both totals: three such days make worked 3 and off 3, shown later as
        // 1.5 days each.
        halves.worked += days * procs::labour::workedHalfDays(kind);
        halves.off += days * procs::labour::paidOffHalfDays(kind);
    }
    return halves;
}

SettlementFigures LeavingFigures(db::Connection &db, const QString &labNo, const SettlementPeriod &period)
{
    SettlementFigures figures;
    db::Query days(db,
        QStringLiteral("SELECT WORK_KIND, COUNT(*) FROM QG100MS "
                       "WHERE LAB_NO = :pLAB_NO AND LAB_DATE BETWEEN :pFROM AND :pTO GROUP BY WORK_KIND"));
    days.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pFROM"), period.from);
    days.bind(QStringLiteral("pTO"), period.to);
    days.exec();
    QList<QPair<QString, qint64>> daysByKind;
    while (days.next())
        daysByKind.append({ days.str(0).trimmed(), days.int64(1) });
    const HalfDays halves = countHalfDays(daysByKind);
    figures.workCnt = halves.worked / 2.0;
    figures.holiCnt = halves.off / 2.0;
    db::Query ot(db,
        QStringLiteral("SELECT SUM(DAY_E_OT), SUM(DAY_N_OT) FROM QG106MS "
                       "WHERE LAB_NO = :pLAB_NO AND LAB_DATE BETWEEN :pFROM AND :pTO"));
    ot.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pFROM"), period.from);
    ot.bind(QStringLiteral("pTO"), period.to);
    ot.exec();
    // A SUM without GROUP BY yields one row even when no day matches, so the validity test on each
    // value, not next(), is what leaves the texts empty.
    if (ot.next()) {
        figures.dayEOt = ot.value(0).isValid() ? ot.value(0).toString() : QString();
        figures.dayNOt = ot.value(1).isValid() ? ot.value(1).toString() : QString();
    }
    return figures;
}

} // namespace insa::labour
