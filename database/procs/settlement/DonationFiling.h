#pragma once

#include "database/procs/settlement/DonationRows.h"
#include "database/procs/settlement/FilingFile.h"

// The donation filing file of a settlement year (190 bytes a record): the submitter A, the
// withholding agent B with the counts and totals of what follows, then for each donation group
// of the employees with a computed settlement a record C, each followed by the D records of the
// group's donations of the year. Nothing is marked in the database. Rules in docs/settlement.md
// "Donation filing file".
namespace insa::procs::settlement {

inline constexpr int kDonationRecordLength = 190;

struct DonationFilingRun
{
    QString path;
    QString year;
    QString submissionDate; // the workstation's date
    FilingCompany company;
    FilingContact contact;
};

// The file's totals over the groups and donations written.
struct DonationTotals
{
    qint64 groups = 0, donations = 0, totAmt = 0, tranAmt = 0;
};

text::FixedWidthRecord donationRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate);
text::FixedWidthRecord donationRecordB(const FilingCompany &company, const DonationTotals &totals);
// `donor` is the employee's number among the donors written (by employee number), `number` the
// group's number within the employee.
text::FixedWidthRecord donationRecordC(const FilingCompany &company, const DonationGroup &group, int donor, int number);
// `number` is the donation's number within the employee, across his groups.
text::FixedWidthRecord donationRecordD(
    const FilingCompany &company, const DonationGroup &group, const Donation &donation, int donor, int number);

// Writes the file (all or nothing: a temporary file replaces `path` at the end). The guards on
// the settlements are the caller's (earnedIncomeFilingGuard). Throws FilingRefused or
// std::runtime_error. Returns the totals written.
DonationTotals writeDonationFile(
    db::Connection &connection, const DonationFilingRun &run, FilingWarnings *warnings = nullptr);

} // namespace insa::procs::settlement
