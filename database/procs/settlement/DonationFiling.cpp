/*
 * Writes the donation file as fixed-width records: one A, one B with the totals, then a C per
 * donation group with its D records behind it. The groups are numbered and totalled in a first
 * pass, because B stands ahead of the records it counts. The second pass writes from that prepared
 * list, so the totals in B and the records after it come from the same rows. In the record
 * functions the order of the calls is the field order of the layout.
 */
#include "database/procs/settlement/DonationFiling.h"

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

const QString kDonationDataCode = QStringLiteral("27");

// Fields 1 to 6 of records C and D.
FixedWidthRecord donorHead(const char *kind, const FilingCompany &company, const DonationGroup &group, int donor)
{
    // The six fields take 1 + 2 + 3 + 6 + 10 + 13 = 35 bytes; the 155 that donationRecordC and
    // donationRecordD each append bring the record to kDonationRecordLength.
    FixedWidthRecord r;
    r.literal(QLatin1String(kind))
        .literal(kDonationDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(donor), 6)
        .right(company.bizNo, 10)
        .right(group.socId, 13);
    return r;
}

// The groups with what each writes: its donor number, its number within the employee and its
// donations of the year.
struct WrittenGroup
{
    // Points into the DonationRows given to writtenGroups, which must outlive the list and not be
    // read again meanwhile.
    const DonationGroup *group;
    int donor, number;
    QVector<Donation> donations;
};

// Relies on groups() keeping an employee's groups together: a change of employee number starts the
// next donor and restarts the group number. Groups of employees A, A, B get donor 1, 1, 2 and
// number 1, 2, 1. `totals` is added to, so it must come in at zero.
QVector<WrittenGroup> writtenGroups(const DonationRows &rows, const QString &year, DonationTotals &totals)
{
    QVector<WrittenGroup> out;
    int donor = 0, number = 0;
    const QString *previous = nullptr;
    for (const DonationGroup &g : rows.groups()) {
        if (!previous || *previous != g.empNo) {
            ++donor;
            number = 0;
        }
        previous = &g.empNo;
        WrittenGroup w { &g, donor, ++number, rows.donationsOf(g, year) };
        ++totals.groups;
        // Counts the donations attached to this group, which is the number of D records it will
        // get.
        totals.donations += w.donations.size();
        totals.totAmt += g.totAmt;
        totals.tranAmt += g.tranAmt;
        out << w;
    }
    return out;
}

} // namespace

FixedWidthRecord donationRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate)
{
    FixedWidthRecord r = submitterRecord(kDonationDataCode, submissionDate, company, contact, 40);
    r.literal(QStringLiteral("101")).filler(12);
    return r;
}

FixedWidthRecord donationRecordB(const FilingCompany &company, const DonationTotals &t)
{
    FixedWidthRecord r;
    r.literal(QStringLiteral("B"))
        .literal(kDonationDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(1), 6)
        .right(company.bizNo, 10) // 5
        .left(company.name, 40)
        .amount(t.groups, 7)
        .amount(t.donations, 7)
        .amount(t.totAmt, 13)
        .amount(t.tranAmt, 13) // 10
        .literal(QStringLiteral("1"))
        .filler(87);
    return r;
}

FixedWidthRecord donationRecordC(const FilingCompany &company, const DonationGroup &g, int donor, int number)
{
    FixedWidthRecord r = donorHead("C", company, g, donor);
    r.literal(g.national() ? QStringLiteral("1") : QStringLiteral("9"))
        .right(g.empName, 30)
        .right(g.rera, 2)
        .right(g.provYear, 4) // 10
        .amount(g.totAmt, 13)
        .amount(g.deduAmt, 13)
        .amount(g.tranAmt, 13)
        .literal(QStringLiteral("0000000000000"))
        .amount(g.dedu2Amt, 13) // 15
        .amount(g.disAmt, 13)
        .amount(g.tran2Amt, 13)
        .amount(qint64(number), 5)
        .filler(22);
    return r;
}

FixedWidthRecord donationRecordD(
    const FilingCompany &company, const DonationGroup &g, const Donation &d, int donor, int number)
{
    FixedWidthRecord r = donorHead("D", company, g, donor);
    r.right(d.rera, 2)
        .right(d.reno == u"1" ? QString() : d.reno, 13) // a stored '1' stands for no number
        .right(d.name, 30)
        .right(d.reraCode, 1) // 10
        .right(d.ioType, 1)
        .right(d.reraName, 20)
        .right(d.resiNo, 13)
        .amount(d.coun, 5)
        .amount(d.amt, 13) // 15
        .amount(d.amt, 13)
        .literal(QStringLiteral("0000000000000"))
        .amount(qint64(number), 5)
        .filler(26);
    return r;
}

DonationTotals writeDonationFile(db::Connection &connection, const DonationFilingRun &run, FilingWarnings *warnings)
{
    requireCompany(run.company);
    DonationRows rows;
    rows.read(connection, run.year);
    DonationTotals totals;
    const QVector<WrittenGroup> groups = writtenGroups(rows, run.year, totals);

    // A refusal or an error below leaves the file unclosed: the writer drops the records.
    FilingWriter file(run.path, kDonationRecordLength);
    file.write(donationRecordA(run.company, run.contact, run.submissionDate));
    file.write(donationRecordB(run.company, totals));
    int donation = 0;
    for (const WrittenGroup &w : groups) {
        // An employee's first group restarts the D number and his later groups carry on, so two
        // donations and then one are numbered 1, 2 and 3.
        if (w.number == 1)
            donation = 0;
        file.write(donationRecordC(run.company, *w.group, w.donor, w.number), w.group->empNo);
        for (const Donation &d : w.donations)
            file.write(donationRecordD(run.company, *w.group, d, w.donor, ++donation), w.group->empNo);
    }
    file.close(warnings);
    return totals;
}

} // namespace insa::procs::settlement
