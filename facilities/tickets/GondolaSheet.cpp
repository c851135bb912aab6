/*
 * Reads a person's gondola tickets of one day and the person's name from the database, and lays
 * the tickets out as a printable report. The two query functions supply what the sheet's
 * constructor takes; the constructor itself does no database access. The report walks a small
 * table with one numbered record per ticket, and each ticket has its own band that prints for just
 * that record.
 */
#include "facilities/tickets/GondolaSheet.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/print/Barcode.h"

#include <QDate>
#include <QFont>
#include <QPen>

namespace insa::facilities {

namespace {

// Turns '20250107' into '2025-01-07'. Text that is not a valid date, an empty one included, comes
// back unchanged, so the label shows what the column holds.
QString shownDay(const QString &yyyymmdd)
{
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : yyyymmdd;
}

QFont sheetFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK KR"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace

QList<GondolaTicket> gondolaTickets(db::Connection &connection, const QString &empNo, const QString &day)
{
    db::Query q(connection,
        QStringLiteral("SELECT MEMBER_NO, RF_NUMBER, ISSUE_DATE, TO_DATE FROM BB050MS WHERE EMP_NO = :pEMP_NO AND "
                       "ISSUE_DATE = :pDAY "
                       "ORDER BY MEMBER_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day).exec();
    QList<GondolaTicket> out;
    while (q.next())
        out.append({ q.str(0), q.str(1), q.str(2), q.str(3) });
    return out;
}

QString facilityPersonName(db::Connection &connection, const QString &empNo)
{
    // Both tables are searched in one statement and the first row is taken; a number found in
    // neither gives an empty name.
    db::Query q(connection,
        QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO UNION ALL "
                       "SELECT MPCM_K_NAME FROM QI120MS WHERE MPCM_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next() ? q.str(0) : QString();
}

GondolaSheet::GondolaSheet(const QString &personName, const QList<GondolaTicket> &tickets)
    : m_tickets(tickets)
{
    report.setTitle(QStringLiteral("관광곤도라"));
    report.setMargins(QMarginsF(10, 10, 10, 10));
    QList<QStringList> rows;
    for (int i = 0; i < tickets.size(); ++i)
        rows.append({ QString::number(i) });
    // The report gets a plain pointer, so the source has to stay alive in the sheet for as long as
    // the report is used.
    m_source = std::make_unique<print::TableSource>(QStringList { QStringLiteral("SEQ") }, rows);
    report.setSource(m_source.get());
    // One detail band per ticket, printed for its own record: each carries its own barcode.
    for (int i = 0; i < tickets.size(); ++i) {
        const GondolaTicket &t = tickets.at(i);
        const QString n = QString::number(i + 1);
        print::ReportBand *band = report.addBand(print::ReportBand::Detail, QStringLiteral("qrbTicket") + n, 54);
        // Records count from 0 while the object names count from 1: with two tickets, qrbTicket2
        // prints for SEQ 1. Without this condition each record would print the bands of all
        // tickets.
        band->setPrintWhen(QStringLiteral("SEQ"), { QString::number(i) });
        band->addShape(QStringLiteral("qrsFrame") + n, QRectF(0, 2, 190, 50), QPen(Qt::black, 0.4), Qt::NoBrush);
        band->addLabel(
            QStringLiteral("qrlTitle") + n, QRectF(5, 4, 80, 10), QStringLiteral("관광곤도라"), sheetFont(16, true));
        band->addLabel(
            QStringLiteral("qrlName") + n, QRectF(5, 16, 80, 7), QStringLiteral("성명: ") + personName, sheetFont(10));
        band->addLabel(QStringLiteral("qrlUseDay") + n, QRectF(5, 23, 80, 7),
            QStringLiteral("사용일자: ") + shownDay(t.issueDate), sheetFont(10));
        band->addLabel(QStringLiteral("qrlValid") + n, QRectF(5, 30, 90, 7),
            QStringLiteral("유효기간: ") + shownDay(t.issueDate) + QStringLiteral(" ~ ") + shownDay(t.toDate),
            sheetFont(10));
        band->addLabel(QStringLiteral("qrlCoupon") + n, QRectF(5, 37, 90, 7), QStringLiteral("쿠폰번호: ") + t.memberNo,
            sheetFont(10));
        // The symbol and the digits below it are made from the same rfNumber and have to stay in
        // step.
        band->addPicture(
            QStringLiteral("qriBarcode") + n, QRectF(100, 8, 84, 28), print::code128Image(t.rfNumber, 3, 120));
        band->addLabel(
            QStringLiteral("qrlBarcode") + n, QRectF(100, 37, 84, 7), t.rfNumber, sheetFont(11), Qt::AlignCenter);
    }
}

} // namespace insa::facilities
