#pragma once

#include "platform/print/RecordSource.h"
#include "platform/print/Report.h"

#include <QList>
#include <QString>
#include <memory>

namespace insa::db {
class Connection;
}

namespace insa::facilities {

// One gondola ticket of BB050MS.
struct GondolaTicket
{
    QString memberNo;
    QString rfNumber;
    QString issueDate; // 'YYYYMMDD'
    QString toDate; // 'YYYYMMDD'
};

// The tickets of a person applied for on a day, by member number.
QList<GondolaTicket> gondolaTickets(db::Connection &connection, const QString &empNo, const QString &day);

// The person's name: an employee's or a contractor staff member's.
QString facilityPersonName(db::Connection &connection, const QString &empNo);

// The printed gondola tickets: one ticket per row, "관광곤도라", the person's name, the use day
// and the validity, the coupon number and the barcode number as a Code 128 symbol with its
// digits beneath.
class GondolaSheet
{
public:
    GondolaSheet(const QString &personName, const QList<GondolaTicket> &tickets);

    print::Report report;
    int ticketCount() const { return int(m_tickets.size()); }
    // The records the report walks, one per ticket.
    print::RecordSource *records() const { return m_source.get(); }

private:
    QList<GondolaTicket> m_tickets;
    std::unique_ptr<print::TableSource> m_source;
};

} // namespace insa::facilities
