#pragma once

#include "database/procs/settlement/FilingFile.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace insa::db {
class Connection;
}

// The daily-income filing of a month (screen QGI230): the people paid in the month as labourers
// (QG120MS with their non-taxable amounts of QG200MS) or as part-timers (QK030MS), one row per
// readable resident number, and the tax office's file of records A, B and C written from those
// rows. The filing adds every non-taxable amount of a labourer's rows of the month; the inquiry
// (QGS260) shows the greatest value of each column instead.
// Rules in docs/labour-pay.md "Daily-income filing".
namespace insa::labour::pay {

// One person of the month as the list shows it and record C carries it.
struct DailyIncomeRow
{
    QString name;
    QString resiNo; // readable, 13 digits
    QString foreignMark; // "○" for a foreigner
    QString month; // "05"
    QString phone; // mobile, else telephone
    QString personNo; // the labourer or part-time number (named in a refusal)
    Decimal dayTotal; // the days added before the month's cap
    int days = 0; // reported: capped at the month's days, halves rounded away from zero
    qint64 income = 0; // pay and non-taxable amounts
    qint64 incomeTax = 0;
    qint64 residentTax = 0;
    int monthDays = 0; // the month's days when a labourer row is part of it; 0 otherwise
};

// The month's rows ordered by name, then resident number: labourers with a non-zero pay of the
// month (OCCU_MONT) whether or not they attended, and part-timers settled in the month (PAY_YM).
// `fixedLabNo` is the labourer always reported with 1 day (none when empty). An invalid year or
// month gives no rows.
QVector<DailyIncomeRow> dailyIncomeRows(
    db::Connection &connection, const QString &year, const QString &month, const QString &fixedLabNo);

// The days reported for `total` days in a month of `monthDays` days.
int reportedDays(const Decimal &total, int monthDays);

// The inquiry's per-labourer greatest non-taxable amounts of a month ('YYYYMM' bound as :pPAY_YM): LAB_NO and
// FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, FREETAX_UNEM, FREETAX_MEAL, FREETAX_ETC (a
// missing value 0), one row per labourer with rows of the month.
QString freeTaxPerLabourerSql();

// What a file is written with besides its rows.
struct DailyIncomeFiling
{
    QString year; // "2025"
    QString quarter; // "1".."4"
    QString month; // "04".."06" for quarter "2"
    QString submissionDate; // "yyyy/mm/dd" as the box holds it, or "yyyymmdd"
    procs::settlement::FilingCompany company;
    procs::settlement::FilingContact contact;
    QString companyPhone;
    QString contactMail;
};

// The default file name: "I" + the first 7 characters of the business number + "." + its last 3.
QString dailyIncomeFileName(const QString &bizNo);

// "" when a file may be written, else the refusal (caption "생성불가"): a month outside the
// quarter, a submission date that is no date.
QString dailyIncomeRefusal(const DailyIncomeFiling &filing);

// The records, 240 bytes each.
text::FixedWidthRecord dailyIncomeRecordA(const DailyIncomeFiling &filing);
// Record B totals the rows written as C records, counts them and counts their distinct resident
// numbers as the earners.
text::FixedWidthRecord dailyIncomeRecordB(const DailyIncomeFiling &filing, const QVector<DailyIncomeRow> &rows);
// Record C of the row numbered `number` (from 1).
text::FixedWidthRecord dailyIncomeRecordC(const DailyIncomeFiling &filing, const DailyIncomeRow &row, int number);

// Writes A, B and one C per row, all or nothing (FilingWriter): a refusal of the filing, of the
// company's values or of a field that does not fit throws procs::settlement::FilingRefused and
// leaves a file of that name as it was.
void writeDailyIncomeFile(const QString &path, const DailyIncomeFiling &filing, const QVector<DailyIncomeRow> &rows);

constexpr int kDailyIncomeRecordLength = 240;

} // namespace insa::labour::pay
