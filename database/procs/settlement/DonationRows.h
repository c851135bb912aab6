#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <span>

namespace insa::db {
class Connection;
}

// The donations of a settlement year as the filing files carry them: the donation groups (one
// per employee, donation code and donation year) and the donations of the year itself, both of
// the employees whose year-end settlement of the year is computed. One reader serves the
// earned-income file (records H and I) and the donation file (records C and D).
namespace insa::procs::settlement {

struct DonationGroup
{
    QString empNo, socId, empName, cntryIoType; // socId readable, without dashes
    QString rera, provYear; // PROV_RERA, PROV_YEAR
    qint64 totAmt = 0, deduAmt = 0, amt = 0, disAmt = 0, tranAmt = 0, tran2Amt = 0, dedu2Amt = 0; // sums
    qint64 rowCount = 0; // the group's donation rows

    bool national() const { return cntryIoType == u"I"; }
};

struct Donation
{
    QString empNo, rera, gubun;
    QString reno; // PROV_RENO as stored
    QString name; // PROV_NAME trimmed and cut to 30 characters
    QString reraCode, ioType, reraName;
    QString resiNo; // readable, without dashes
    qint64 seqNo = 0, coun = 0, amt = 0, appAmt = 0;
};

// The donee's name as the records carry it: trimmed and cut to its first 30 characters (a Hangul
// name of 30 syllables then takes 60 bytes).
QString doneeName(const QString &stored);

class DonationRows
{
public:
    // Reads the year's groups (ordered by employee number, then by the group's number of rows,
    // code and donation year) and donations of the year (by employee number and SEQ_NO).
    void read(db::Connection &connection, const QString &year);

    const QVector<DonationGroup> &groups() const { return m_groups; }
    const QVector<Donation> &donations() const { return m_donations; }
    std::span<const DonationGroup> groupsOf(const QString &empNo) const;
    std::span<const Donation> donationsOf(const QString &empNo) const;
    // The donations of the year that belong to the group, in SEQ_NO order (none for a group of an
    // earlier donation year).
    QVector<Donation> donationsOf(const DonationGroup &group, const QString &year) const;

private:
    QVector<DonationGroup> m_groups;
    QVector<Donation> m_donations;
    QHash<QString, std::pair<qsizetype, qsizetype>> m_groupRange, m_donationRange; // first, count
};

} // namespace insa::procs::settlement
