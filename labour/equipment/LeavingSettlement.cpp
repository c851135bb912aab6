/*
 * Works out the period and the attendance figures for the settlement sheet that is printed when a
 * labourer leaves. The period comes first, from the contract end or today, and its two dates then
 * limit both sums in LeavingFigures.
 */
#include "labour/equipment/LeavingSettlement.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::labour {

// A settlement month starts on the 16th. An end of 2024-03-20 gives 2024-03-16 to 2024-03-20,
// while 2024-01-10 goes back to 2023-12-16. An end that is not a yyyy-MM-dd date gives an empty
// period.
SettlementPeriod LeavingPeriod(const QString &contractEnd, const QString &today)
{
    const QString end = contractEnd.trimmed().isEmpty() ? today : contractEnd.trimmed();
    const QDate to = QDate::fromString(end, QStringLiteral("yyyy-MM-dd"));
    if (!to.isValid())
        return {};
    const QDate sixteenth(to.year(), to.month(), 16);
    const QDate from = to.day() >= 16 ? sixteenth : sixteenth.addMonths(-1);
    return { from.toString(QStringLiteral("yyyy-MM-dd")), end };
}

SettlementFigures LeavingFigures(db::Connection &db, const QString &labNo, const SettlementPeriod &period)
{
    // Kind '4' counts half to each sum: one day each of '0', '1' and '4' gives 1.5 worked and 1.5
    // holiday. A kind in neither list, such as '3', adds nothing.
    SettlementFigures figures;
    db::Query days(db,
        QStringLiteral(
            "SELECT SUM(CASE WHEN WORK_KIND IN ('0', '5', '6', '7') THEN 1 WHEN WORK_KIND = '4' THEN 0.5 ELSE 0 END), "
            "SUM(CASE WHEN WORK_KIND IN ('1', '2') THEN 1 WHEN WORK_KIND = '4' THEN 0.5 ELSE 0 END) "
            "FROM QG100MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE BETWEEN :pFROM AND :pTO"));
    days.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pFROM"), period.from);
    days.bind(QStringLiteral("pTO"), period.to);
    days.exec();
    if (days.next()) {
        figures.workCnt = days.value(0).toDouble();
        figures.holiCnt = days.value(1).toDouble();
    }
    db::Query ot(db,
        QStringLiteral("SELECT SUM(DAY_E_OT), SUM(DAY_N_OT) FROM QG106MS "
                       "WHERE LAB_NO = :pLAB_NO AND LAB_DATE BETWEEN :pFROM AND :pTO"));
    ot.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pFROM"), period.from);
    ot.bind(QStringLiteral("pTO"), period.to);
    ot.exec();
    if (ot.next()) {
        // Overtime is kept as text, so a missing sum stays empty.
        figures.dayEOt = ot.value(0).isValid() ? ot.value(0).toString() : QString();
        figures.dayNOt = ot.value(1).isValid() ? ot.value(1).toString() : QString();
    }
    return figures;
}

} // namespace insa::labour
