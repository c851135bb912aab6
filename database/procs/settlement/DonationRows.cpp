/*
 * Loads the donation groups and the single donations of a settlement year with two queries and
 * hands them out per employee. Both queries share one FROM and WHERE text, so they cover the same
 * settlements. Both also sort by employee number first, which lets a hash of first position and
 * count stand for an employee's rows without copying them. The lookups return empty results until
 * read() has run, and the spans they give point into the member vectors, so a further read()
 * invalidates them.
 */
#include "database/procs/settlement/DonationRows.h"
#include "database/procs/settlement/FilingFile.h"

#include "platform/db/Query.h"

namespace insa::procs::settlement {

namespace {

// The settlements whose donations are filed: computed ones of the year with an employee row.
const char *const kComputedDonors = "FROM QE023MS P\n"
                                    "JOIN QE020MS A ON A.YCAL_YEAR = P.YCAL_YEAR AND A.EMP_NO = P.EMP_NO AND "
                                    "A.YCAL_CALC_YN = 'Y'\n"
                                    "JOIN QA010MS B ON B.EMP_NO = P.EMP_NO\n"
                                    "WHERE P.YCAL_YEAR = :pYCAL_YEAR";

// Needs the rows of an employee to be adjacent: the first one fixes the start and each further one
// only raises the count. Rows of A, A, B give A {0, 2} and B {2, 1}. With an order that split A,
// his range would take in rows of others.
template <typename Row>
void indexByEmployee(const QVector<Row> &rows, QHash<QString, std::pair<qsizetype, qsizetype>> &ranges)
{
    ranges.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto it = ranges.find(rows.at(i).empNo);
        if (it == ranges.end())
            ranges.insert(rows.at(i).empNo, { i, 1 });
        else
            ++it->second;
    }
}

template <typename Row>
std::span<const Row> rangeOf(
    const QVector<Row> &rows, const QHash<QString, std::pair<qsizetype, qsizetype>> &ranges, const QString &empNo)
{
    // An employee without rows gets an empty span, so callers can loop over the result without a
    // test.
    const auto it = ranges.constFind(empNo);
    if (it == ranges.constEnd())
        return {};
    return std::span<const Row>(rows.constData() + it->first, size_t(it->second));
}

} // namespace

QString doneeName(const QString &stored)
{
    // Trimming comes before the cut, so leading spaces do not use up any of the 30 characters.
    const QString trimmed = stored.trimmed();
    // Characters, not UTF-16 units: a character outside the basic plane is never split.
    qsizetype end = 0;
    // `end` counts UTF-16 units and `count` characters: 29 plain characters followed by a
    // surrogate pair end at unit 31. A high surrogate in the last position has no partner and
    // counts as one unit, which keeps `end` inside the string.
    for (int count = 0; end < trimmed.size() && count < 30; ++count)
        end += trimmed.at(end).isHighSurrogate() && end + 1 < trimmed.size() ? 2 : 1;
    return trimmed.left(end);
}

void DonationRows::read(db::Connection &connection, const QString &year)
{
    m_groups.clear();
    m_donations.clear();
    // One row per employee, code and donation year, with the amounts summed over the rows behind
    // it. The COALESCE calls in the ORDER BY give a missing code or year a fixed place, since
    // engines differ in where they sort NULL. Donation years other than the settlement year stay
    // in; only the second query leaves them out.
    db::Query g(connection,
        QStringLiteral("SELECT P.EMP_NO, FN_ZA010MS_04(B.EMP_SOC_ID) EMP_SOC_ID, B.EMP_K_NAME, B.EMP_CNTRY_IO_TYPE, "
                       "P.PROV_RERA, P.PROV_YEAR,\n"
                       " SUM(COALESCE(P.PROV_TOT_AMT, 0)) PROV_TOT_AMT, SUM(COALESCE(P.PROV_DEDU_AMT, 0)) "
                       "PROV_DEDU_AMT,\n"
                       " SUM(COALESCE(P.PROV_AMT, 0)) PROV_AMT, SUM(COALESCE(P.PROV_DIS_AMT, 0)) PROV_DIS_AMT,\n"
                       " SUM(COALESCE(P.PROV_TRAN_AMT, 0)) PROV_TRAN_AMT, SUM(COALESCE(P.PROV_TRAN2_AMT, 0)) "
                       "PROV_TRAN2_AMT,\n"
                       " SUM(COALESCE(P.PROV_DEDU2_AMT, 0)) PROV_DEDU2_AMT, COUNT(*) ROW_CNT\n"
                       "%1\n"
                       "GROUP BY P.EMP_NO, B.EMP_SOC_ID, B.EMP_K_NAME, B.EMP_CNTRY_IO_TYPE, P.PROV_RERA, P.PROV_YEAR\n"
                       // Code and year after the count, so that both engines give one order.
                       "ORDER BY P.EMP_NO, COUNT(*), COALESCE(P.PROV_RERA, ' '), COALESCE(P.PROV_YEAR, ' ')")
            .arg(QLatin1String(kComputedDonors)));
    g.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    while (g.next()) {
        DonationGroup r;
        r.empNo = g.str(QStringLiteral("EMP_NO"));
        r.socId = g.str(QStringLiteral("EMP_SOC_ID")).remove(u'-');
        r.empName = g.str(QStringLiteral("EMP_K_NAME"));
        r.cntryIoType = g.str(QStringLiteral("EMP_CNTRY_IO_TYPE"));
        r.rera = g.str(QStringLiteral("PROV_RERA"));
        r.provYear = g.str(QStringLiteral("PROV_YEAR"));
        r.totAmt = filingAmount(g, "PROV_TOT_AMT");
        r.deduAmt = filingAmount(g, "PROV_DEDU_AMT");
        r.amt = filingAmount(g, "PROV_AMT");
        r.disAmt = filingAmount(g, "PROV_DIS_AMT");
        r.tranAmt = filingAmount(g, "PROV_TRAN_AMT");
        r.tran2Amt = filingAmount(g, "PROV_TRAN2_AMT");
        r.dedu2Amt = filingAmount(g, "PROV_DEDU2_AMT");
        r.rowCount = g.int64(QStringLiteral("ROW_CNT"));
        m_groups << r;
    }

    // The shared text ends in its WHERE clause, so the donation year can be appended with AND. The
    // one bound year serves both conditions.
    db::Query d(connection,
        QStringLiteral(
            "SELECT P.EMP_NO, P.SEQ_NO, P.PROV_RERA, P.PROV_GUBUN, P.PROV_RENO, P.PROV_NAME, "
            "P.PROV_RERA_CODE, P.PROV_IO_TYPE, P.PROV_RERA_NAME, FN_ZA010MS_04(P.PROV_RESI_NO) PROV_RESI_NO, "
            "P.PROV_COUN, P.PROV_AMT, P.PROV_APP_AMT\n"
            "%1 AND P.PROV_YEAR = :pYCAL_YEAR\n"
            "ORDER BY P.EMP_NO, P.SEQ_NO")
            .arg(QLatin1String(kComputedDonors)));
    d.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    while (d.next()) {
        Donation r;
        r.empNo = d.str(QStringLiteral("EMP_NO"));
        r.seqNo = d.int64(QStringLiteral("SEQ_NO"));
        r.rera = d.str(QStringLiteral("PROV_RERA"));
        r.gubun = d.str(QStringLiteral("PROV_GUBUN"));
        r.reno = d.str(QStringLiteral("PROV_RENO"));
        // Shortened here, so both filing files that use this reader carry the same name.
        r.name = doneeName(d.str(QStringLiteral("PROV_NAME")));
        r.reraCode = d.str(QStringLiteral("PROV_RERA_CODE"));
        r.ioType = d.str(QStringLiteral("PROV_IO_TYPE"));
        r.reraName = d.str(QStringLiteral("PROV_RERA_NAME"));
        r.resiNo = d.str(QStringLiteral("PROV_RESI_NO")).remove(u'-');
        r.coun = filingAmount(d, "PROV_COUN");
        r.amt = filingAmount(d, "PROV_AMT");
        r.appAmt = filingAmount(d, "PROV_APP_AMT");
        m_donations << r;
    }
    // Positions are taken from the finished vectors and depend on EMP_NO leading the ORDER BY of
    // both queries.
    indexByEmployee(m_groups, m_groupRange);
    indexByEmployee(m_donations, m_donationRange);
}

std::span<const DonationGroup> DonationRows::groupsOf(const QString &empNo) const
{
    return rangeOf(m_groups, m_groupRange, empNo);
}

std::span<const Donation> DonationRows::donationsOf(const QString &empNo) const
{
    return rangeOf(m_donations, m_donationRange, empNo);
}

QVector<Donation> DonationRows::donationsOf(const DonationGroup &group, const QString &year) const
{
    QVector<Donation> out;
    // `year` must be the one given to read(), as the loaded donations are of that year. Without
    // this test a group of 2022 in settlement year 2023 would pick up the 2023 donations that
    // share its code.
    if (group.provYear != year)
        return out;
    for (const Donation &d : donationsOf(group.empNo))
        if (d.rera == group.rera)
            out << d;
    return out;
}

} // namespace insa::procs::settlement
