#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QString>
#include <QVector>

namespace insa::db {
class Connection;
}

// The other-income filing file of a year (screens QEI150 and QEI160, behind hidden buttons): a
// submitter record A, a withholding-agent record B with the year's totals and one record C per
// earner of QE030MS. The year-end settlements are not looked at. Rules in docs/settlement.md
// "Other-income file".
namespace insa::procs::settlement {

// One earner of QE030MS: the resident number readable, the amounts as whole won (NULL as 0), each
// sign the one byte stored before its amount.
struct OtherIncomeEarner
{
    QString year, socId, name, resiGubun, ioGubun, payGubun, taxRate;
    QString totPaySign, costSign, paySign, incmSign, resdSign, totSign;
    qint64 payCnt = 0, totPay = 0, cost = 0, pay = 0, incmAmt = 0, resdAmt = 0, totAmt = 0;
};

// Record B's totals over the earners.
struct OtherIncomeTotals
{
    qint64 earners = 0, payCnt = 0, totPay = 0, pay = 0, incmAmt = 0, resdAmt = 0, totAmt = 0;
    static OtherIncomeTotals of(const QVector<OtherIncomeEarner> &earners);
};

// The earners of the year, by name and resident number.
QVector<OtherIncomeEarner> otherIncomeEarners(db::Connection &connection, const QString &year);

// The guard before the file: "" when QE030MS has rows of the year, else the refusal.
QString otherIncomeFilingGuard(db::Connection &connection, const QString &year);

inline constexpr int kOtherIncomeRecordLength = 170;

text::FixedWidthRecord otherIncomeRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate);
text::FixedWidthRecord otherIncomeRecordB(const FilingCompany &company, const OtherIncomeTotals &totals);
text::FixedWidthRecord otherIncomeRecordC(const OtherIncomeEarner &earner, int serial, const FilingCompany &company);

// Writes the year's file to `path`, all or nothing; throws FilingRefused or std::runtime_error.
// Returns the earners written.
int writeOtherIncomeFile(db::Connection &connection, const QString &path, const QString &year,
    const QString &submissionDate, const FilingCompany &company, const FilingContact &contact,
    FilingWarnings *warnings = nullptr);

} // namespace insa::procs::settlement
