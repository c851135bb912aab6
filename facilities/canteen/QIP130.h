#pragma once

#include "framework/lib/CompanyIdentity.h"
#include "platform/print/RecordSource.h"
#include "platform/print/Report.h"

#include <QList>
#include <QWidget>
#include <memory>

// A meal ticket as it is printed.
struct MealTicket
{
    QString seq; // FOOD_NO_SEQ
    QString day; // FOOD_APPL_DATE
    QString kind; // FOOD_KIND
    QString dept; // the request's accounting department
    QString issuer; // the name of the employee who issued it
};

// The meal-ticket sheet: A4 portrait, twelve framed tickets in three columns and four rows,
// filled left to right and top to bottom; the boxes of the last sheet without a ticket are left
// out. The form is never shown; it carries the report.
class TfrmQIP130 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 4;
    static constexpr int kTicketsPerPage = kColumns * kRows;

    explicit TfrmQIP130(QWidget *parent = nullptr);
    ~TfrmQIP130() override;

    // The tickets to print, in printing order.
    void SetTickets(const QList<MealTicket> &tickets);
    // The company whose logo the tickets show (the installation's unless set here).
    void setCompany(const CompanyIdentity &company);

    insa::print::Report qrpReport;
    insa::print::ReportBand *qrbDetail = nullptr;

private:
    void buildBox(int box);

    std::unique_ptr<insa::print::TableSource> m_source;
};
