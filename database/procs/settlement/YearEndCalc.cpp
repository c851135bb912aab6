/*
 * Calculates an employee's year-end tax settlement and stores it in his QE020MS row. settleYearEnd
 * checks the row, gathers pay, persons and declaration into one input, and runs the calculation by
 * the itemized and the standard route, keeping the one with the lower tax. Rates and figures are
 * those in force on 31 December of the year; they are cached for the transaction and shared by its
 * runs, while each run notes for itself which unconfirmed figures it used. The calculation touches
 * no settlement row, and its result is a map of columns from which the final UPDATE is built. A
 * missing figure refuses the run.
 */
#include "database/procs/settlement/YearEndCalc.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/PensionAccounts.h"
#include "database/procs/settlement/YearEndRules.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

namespace insa::procs::settlement {

namespace {

using payroll::FigureRow;
using payroll::FigureSet;
// The run columns without the "YCAL_" prefix, by their names in the code.
using RunColumns = std::map<std::string_view, qint64>;

qint64 amountOf(const QString &text)
{
    // Empty or unreadable text counts as 0, which is how a NULL column reaches the calculation.
    const auto d = Decimal::parse(text);
    return d ? d->toInt64() : 0;
}

qint64 amountOf(const std::optional<Decimal> &d)
{
    return d ? d->toInt64() : 0;
}

// amount x rate %, cut to the won (toward zero).
qint64 pct(qint64 amount, const std::optional<Decimal> &rate)
{
    // A missing rate yields 0 just as a zero amount does, so a band row without a rate grants
    // nothing.
    if (!rate || amount == 0)
        return 0;
    // Multiplies before dividing, in decimals, and cuts only at the end: 1,234,567 at 15 % is
    // 185,185.05 and gives 185,185.
    return (Decimal::fromInt64(amount) * *rate / Decimal::fromInt64(100)).truncated(0).toInt64();
}

// The row of a band table whose AMT_FROM < value <= AMT_TO (an empty bound is open), among the
// rows of the given sequence numbers (all when none are given).
const FigureRow *bandOf(const FigureSet &set, qint64 value, std::initializer_list<int> seqs = {})
{
    // Returns the first match in the order of the set. A null result means that no band holds the
    // value, and callers have to allow for it.
    for (const FigureRow &row : set.rows) {
        if (seqs.size() && std::find(seqs.begin(), seqs.end(), row.seqNo) == seqs.end())
            continue;
        // The lower bound is exclusive and the upper inclusive: with a band ending at 70,000,000,
        // that very amount still belongs to it and 70,000,001 goes to the next.
        if ((!row.amtFrom || value > row.amtFrom->toInt64()) && (!row.amtTo || value <= row.amtTo->toInt64()))
            return &row;
    }
    return nullptr;
}

// The refusal names the missing table or figure and where it is loaded, dated the year's last day.
[[noreturn]] void noFigures(const QString &year, const QString &table, const QString &place)
{
    db::DbError::raise(20634,
        QStringLiteral("[%1]년 연말정산 세율 자료가 존재하지 않습니다.").arg(year)
            + payroll::loadGuidance(table, year + QStringLiteral("-12-31"), place));
}

[[noreturn]] void noFigure(const QString &year, const QString &code)
{
    noFigures(year, QStringLiteral("QH027MS ") + code, payroll::figureInsertPlace());
}

// The figures of QH027MS in force on the year's last day: which set of each code is in force,
// and the sets the calculation has asked for (read on first use, through Figures).
struct YearFigureSets
{
    // `fromDates` is filled once with the date in force for each code, while `sets` grows as codes
    // are asked for. References into a std::map survive later insertions, which the calculation
    // relies on when it holds one figure row while asking for another set.
    std::map<QString, QString> fromDates;
    std::map<QString, FigureSet> sets;
};

// The figures of one calculation; a flagged set that it asks for is noted.
class YearFigures
{
public:
    // Keeps references to the connection and to the shared sets, so it must not outlive either of
    // them.
    YearFigures(db::Connection &connection, YearFigureSets &sets, const QString &year)
        : m_connection(connection)
        , m_sets(sets)
        , m_year(year)
    {
    }

    // The code's set; a code without rows refuses the run.
    const FigureSet &need(const char *code)
    {
        // Goes through optional(), so a set that is asked for as required is also noted when it is
        // unconfirmed.
        const FigureSet *set = optional(code);
        if (!set)
            noFigure(m_year, QLatin1String(code));
        return *set;
    }
    // The code's set, or nothing when the law had no such figure in the year.
    const FigureSet *optional(const char *code)
    {
        // Answers nothing in two cases: no date of the code lies on or before the year's last day,
        // or the set in force has no rows.
        const QString key = QLatin1String(code);
        const auto from = m_sets.fromDates.find(key);
        if (from == m_sets.fromDates.end())
            return nullptr;
        auto it = m_sets.sets.find(key);
        // The set is stored even when it is empty, so each code is read at most once for the
        // cached year.
        if (it == m_sets.sets.end())
            it = m_sets.sets.emplace(key, payroll::Figures(m_connection).at(from->second, key)).first;
        if (it->second.isEmpty())
            return nullptr;
        // Noted at every request and not only at the first read. Otherwise a later employee served
        // from the cache would not report the flagged figure.
        if (it->second.unconfirmed)
            m_flagged.insert(key);
        return &it->second;
    }
    const FigureRow &row(const char *code, int seq)
    {
        // A set that exists but lacks the sequence number refuses the run in the same way as a
        // missing set.
        for (const FigureRow &r : need(code).rows)
            if (r.seqNo == seq)
                return r;
        // Needs no return after it because noFigure is marked [[noreturn]] and raises an error.
        noFigure(m_year, QLatin1String(code));
    }
    // The codes come out sorted and without duplicates, as they are kept in a std::set.
    QStringList flagged() const { return QStringList(m_flagged.begin(), m_flagged.end()); }

private:
    db::Connection &m_connection;
    YearFigureSets &m_sets;
    QString m_year;
    std::set<QString> m_flagged;
};

// One band of QH021MS, QH022MS or QH023MS.
struct RateBand
{
    // `base` has two meanings: onBand adds it to the result, while onBracket subtracts it. `add`
    // is the amount taken off the value before the rate is applied.
    qint64 from = 0, to = 0, base = 0, add = 0;
    Decimal rate;
};

// The income-tax period in force on the year's last day and its tables.
struct TaxRates
{
    qint64 pensLimi = 0, educKidr = 0, educGrad = 0, educUnve = 0;
    Decimal educRate;
    std::vector<RateBand> deduction, brackets, credit;
};

// Expects five columns in the order from, to, base, add, rate. The rows keep the order of the SQL.
std::vector<RateBand> readBands(db::Connection &connection, const QString &sql, const QString &fromDate)
{
    std::vector<RateBand> bands;
    db::Query q(connection, sql);
    q.bind(QStringLiteral("pFROM_DATE"), fromDate).exec();
    while (q.next())
        bands.push_back({ q.int64(0), q.int64(1), q.int64(2), q.int64(3), q.decimal(4) });
    return bands;
}

TaxRates readTaxRates(db::Connection &connection, const QString &year)
{
    // The figures of the year's last day, each table by its own dates and each figure of the
    // income-tax periods from the latest period that sets it: a period opened for a new simplified
    // table leaves them as they were.
    const QString date = year + QStringLiteral("-12-31");
    TaxRates rates;
    // Fetches one figure of the income-tax periods and refuses the run when no period sets it, so
    // none of these figures silently becomes 0.
    auto figure = [&](const char *column, const char *caption) {
        const std::optional<Decimal> value = payroll::periodFigure(connection, QLatin1String(column), date);
        if (!value)
            noFigures(year, QStringLiteral("QH020MS %1 %2").arg(QLatin1String(column), QString::fromUtf8(caption)),
                payroll::rateScreenPlace());
        return *value;
    };
    rates.pensLimi = figure("PENS_LIMI", "근로소득 세액공제 한도액").toInt64();
    rates.educKidr = figure("EDUC_KIDR", "교육비 유치원생").toInt64();
    rates.educGrad = figure("EDUC_GRAD", "교육비 초, 중, 고생").toInt64();
    rates.educUnve = figure("EDUC_UNVE", "교육비 대학생").toInt64();
    rates.educRate = figure("SPCO_RATE", "특례기부금 요율");
    auto bands = [&](const char *table, const char *caption, const QString &sql) {
        const QString name = QLatin1String(table);
        // Each band table is looked up by its own date, so a new version of one leaves the other
        // two in force.
        const QString from = payroll::tableFromDate(connection, name, date);
        // A table without a date in force and one without rows for that date both end up empty
        // here and get the same refusal.
        std::vector<RateBand> read = from.isEmpty() ? std::vector<RateBand>() : readBands(connection, sql, from);
        if (read.empty())
            noFigures(year, name + QStringLiteral(" ") + QString::fromUtf8(caption), payroll::rateScreenPlace());
        return read;
    };
    rates.deduction = bands("QH021MS", "근로소득공제",
        QStringLiteral("SELECT Y_SALA_FROM, Y_SALA_TO, PENS_BASI, ADD_PENS, TAX_RATE FROM QH021MS"
                       " WHERE FROM_DATE = :pFROM_DATE ORDER BY Y_SALA_FROM"));
    // QH022MS is read with a literal 0 in the fourth place, which keeps the five-column form of
    // readBands. Its SUCC_AMOU lands in `base`, the amount onBracket subtracts.
    rates.brackets = bands("QH022MS", "과세표준세율",
        QStringLiteral("SELECT TAX_BASI_FROM, TAX_BASI_TO, SUCC_AMOU, 0, TAX_RATE FROM QH022MS"
                       " WHERE FROM_DATE = :pFROM_DATE ORDER BY TAX_BASI_FROM"));
    rates.credit = bands("QH023MS", "근로소득 세액공제",
        QStringLiteral("SELECT TAX_CALC_FROM, TAX_CALC_TO, PENS_BASI, ADD_PENS, TAX_RATE FROM QH023MS"
                       " WHERE FROM_DATE = :pFROM_DATE ORDER BY TAX_CALC_FROM"));
    return rates;
}

// What a year's run reads before any row: the income-tax period and the figures in force on the
// year's last day.
struct YearSetup
{
    TaxRates rates;
    YearFigureSets figures;
    // The server's time when the transaction's run started: the U_DATE of all its rows.
    QString stamp;
};

// The year's setup, read once per transaction of the connection: the whole-list run calls the
// procedure for thousands of rows in one transaction, and the figures do not change under it.
YearSetup &yearSetup(db::Connection &connection, const QString &year)
{
    // A single entry identifies the setup by connection object, native handle, transaction serial
    // and year. If one of them differs, everything is read again, so alternating between two years
    // in one transaction reloads each time.
    struct Cached
    {
        const void *connection = nullptr;
        const void *handle = nullptr;
        quint64 serial = 0;
        QString year;
        std::optional<YearSetup> setup;
    };
    // One entry per thread, so threads do not share or lock it.
    static thread_local Cached cached;
    const void *handle = connection.isSqlite() ? static_cast<const void *>(connection.sqliteHandle())
                                               : static_cast<const void *>(connection.pgHandle());
    // Outside a transaction nothing is reused, because the figures could have changed since the
    // last read. A new transaction has another serial and also reads afresh.
    const bool reuse = connection.inTransaction() && cached.setup && cached.connection == &connection
        && cached.handle == handle && cached.serial == connection.transactionSerial() && cached.year == year;
    if (!reuse) {
        // The old setup is dropped before reading. If a read below raises an error, the entry
        // stays empty instead of holding the figures of another year. References returned earlier
        // end here too.
        cached.setup.reset();
        YearSetup setup { readTaxRates(connection, year), {}, procs::auditNow(connection) };
        // Takes the latest date of each code up to 31 December. A code whose rows all start later
        // is absent from the map and counts as a figure the year does not have.
        db::Query q(connection,
            QStringLiteral(
                "SELECT PARM_CODE, MAX(FROM_DATE) FROM QH027MS WHERE FROM_DATE <= :pDATE GROUP BY PARM_CODE"));
        q.bind(QStringLiteral("pDATE"), year + QStringLiteral("-12-31")).exec();
        while (q.next())
            setup.figures.fromDates.emplace(q.str(0), q.str(1));
        // Stored only after every read has succeeded.
        cached = { &connection, handle, connection.transactionSerial(), year, std::move(setup) };
    }
    return *cached.setup;
}

// base + (value - add) x rate % on the band holding the value; 0 outside every band.
qint64 onBand(const std::vector<RateBand> &bands, qint64 value)
{
    // A band from 5,000,000 to 15,000,000 with base 3,500,000, add 5,000,000 and rate 40 turns
    // 10,000,000 into 3,500,000 + 2,000,000 = 5,500,000.
    for (const RateBand &b : bands)
        if (value > b.from && value <= b.to)
            return b.base + pct(value - b.add, b.rate);
    return 0;
}

// value x rate % - SUCC_AMOU on the bracket holding the value.
qint64 onBracket(const std::vector<RateBand> &bands, qint64 value)
{
    // A bracket from 14,000,000 to 50,000,000 at 15 % with 1,260,000 to subtract turns 20,000,000
    // into 3,000,000 - 1,260,000 = 1,740,000. The lower bound is exclusive, so a value of 0 falls
    // outside a first bracket that starts at 0 and gives no tax.
    for (const RateBand &b : bands)
        if (value > b.from && value <= b.to)
            return pct(value, b.rate) - b.base;
    return 0;
}

// A person of QE023DT as the run reads him.
struct Person
{
    // Kept as the stored text; the calculation compares the flags with "1" and the relation "0"
    // with the employee himself.
    QString relation, basic, child, born, married, educ, educKind;
    int childNum = 0;
    qint64 educAmt = 0;
};

// Sums of the monthly pay (QE021DT) or of the previous employers (QE022DT).
struct PaySums
{
    // The same structure serves both sources, so the current and the previous pay can be added
    // field by field.
    qint64 sal = 0, bon1 = 0, bon2 = 0, ftaxForg = 0, ftaxNight = 0, ftaxOth = 0;
    qint64 npns = 0, hins = 0, eins = 0, unin = 0, taxIncm = 0, taxResd = 0, taxSpc = 0;
    std::map<int, qint64> totalBySeq; // previous employers: pay and bonuses by YCAL_SEQ_NO
    qint64 total() const { return sal + bon1 + bon2; }
};

// `seq` names the column that groups the rows (QE022DT's employers), or none.
PaySums readPaySums(db::Connection &connection, const char *table, const char *sal, const char *bon1, const char *bon2,
    const char *unin, const char *seq, const QString &empNo, const QString &year)
{
    // Without `seq` the first column is a literal 0 and there is no GROUP BY, so the query returns
    // one row for the whole year. With it there is one row per employer and none when there was no
    // previous employer.
    db::Query q(connection,
        QStringLiteral(
            "SELECT %6, SUM(COALESCE(%2, 0)), SUM(COALESCE(%3, 0)), SUM(COALESCE(%4, 0)),"
            " SUM(COALESCE(YCAL_FTAX_FORG_AMT, 0)), SUM(COALESCE(YCAL_FTAX_NIGHT_AMT, 0)),"
            " SUM(COALESCE(YCAL_FTAX_OTH_AMT, 0)), SUM(COALESCE(YCAL_NPNS_AMT, 0)),"
            " SUM(COALESCE(YCAL_HINS_AMT, 0)), SUM(COALESCE(YCAL_EINS_AMT, 0)), SUM(COALESCE(%5, 0)),"
            " SUM(COALESCE(YCAL_TAX_INCM_AMT, 0)), SUM(COALESCE(YCAL_TAX_RESD_AMT, 0)),"
            " SUM(COALESCE(YCAL_TAX_SPC_AMT, 0)) FROM %1 WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR%7")
            .arg(QLatin1String(table), QLatin1String(sal), QLatin1String(bon1), QLatin1String(bon2),
                QLatin1String(unin), seq ? QLatin1String(seq) : QLatin1String("0"),
                seq ? QStringLiteral(" GROUP BY ") + QLatin1String(seq) : QString()));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    PaySums s;
    while (q.next()) {
        // The order of these 13 targets has to match the sums in the SELECT. They are read from
        // column i + 1 because column 0 holds the grouping number.
        qint64 *const fields[] = { &s.sal, &s.bon1, &s.bon2, &s.ftaxForg, &s.ftaxNight, &s.ftaxOth, &s.npns, &s.hins,
            &s.eins, &s.unin, &s.taxIncm, &s.taxResd, &s.taxSpc };
        for (int i = 0; i < 13; ++i)
            *fields[i] += q.int64(i + 1);
        // Keeps pay and bonuses per employer as well, while the fields above add up over all
        // employers.
        s.totalBySeq[int(q.int64(0))] += q.int64(1) + q.int64(2) + q.int64(3);
    }
    return s;
}

// The condition of the card check over the QE020MS row under A: the employee has QE023DT rows
// of the year, and their card, debit-card, cash-receipt, book, market and transit amounts (both
// sources, every period split) add up to another sum than the row's twelve card totals.
QString cardsDifferSql()
{
    // The lists give 5 kinds x 2 sources x 3 splits = 30 terms, and cash receipts, which have one
    // source, add 3 more. Each is wrapped in COALESCE because one NULL in a sum would make the
    // whole row's sum NULL.
    QStringList persons;
    for (const char *kind : { "CARD", "DEBT", "BOOK", "MART", "TRAN" })
        for (const char *source : { "", "2" })
            for (const char *split : { "", "_3M", "_7M" })
                persons << QStringLiteral("COALESCE(D.YCAL_%1%2%3_AMT, 0)")
                               .arg(QLatin1String(kind), QLatin1String(source), QLatin1String(split));
    for (const char *split : { "", "_3M", "_7M" })
        persons << QStringLiteral("COALESCE(D.YCAL_CASH%1_AMT, 0)").arg(QLatin1String(split));
    QStringList master;
    for (const char *n : { "1", "3", "4", "6", "16", "7", "11", "8", "13", "9", "15", "10" })
        master << QStringLiteral("COALESCE(A.YCAL_NTXD_4_%1_AMT, 0)").arg(QLatin1String(n));
    // The query using this condition has to name its QE020MS row A. The EXISTS part lets an
    // employee without person rows pass, whatever his card totals are.
    return QStringLiteral("EXISTS (SELECT 1 FROM QE023DT D WHERE D.EMP_NO = A.EMP_NO AND D.YCAL_YEAR = A.YCAL_YEAR)"
                          " AND (SELECT SUM(%1) FROM QE023DT D WHERE D.EMP_NO = A.EMP_NO AND D.YCAL_YEAR = A.YCAL_YEAR)"
                          " <> %2")
        .arg(persons.join(QStringLiteral(" + ")), master.join(QStringLiteral(" + ")));
}

QString cardRefusal(const QString &empNo, const QString &name)
{
    // Shared by the run and by yearEndCardRefusal, so both refuse with the same text.
    return QStringLiteral("사원번호 : [%1] %2\r카드관련 금액을 확인하세요.").arg(empNo, name);
}

// The declaration columns the calculation reads (without "YCAL_").
QStringList inputColumns()
{
    // Every column read through Inputs::n, yes or text has to be listed here; a name left out ends
    // in a logic_error when the calculation reaches it.
    QStringList c { "TYPE", "MNG_NO", "FORG_SMPL_RATE_YN", "HM1D_FAM_20_CNT", "HM1D_FAM_60_CNT", "HM1D_FAM_YO_CNT",
        "HM1D_HOUSE_YN", "HM1D_MATE_YN", "HM2D_OBS_CNT", "HM2D_OLD70_CNT", "HM2D_ONE_YN", "HM2D_WOMN_YN", "NTXD_1_AMT",
        "NTXD_2_AMT", "NTXD_4_16_2020_AMT", "NTXD_4_16_AMT", "NTXD_5_AMT", "NTXD_7_AMT", "NTXD_10_AMT", "NTXD_11_AMT",
        "SPCD_1_GINS_1_AMT", "SPCD_1_GINS_2_AMT", "SPCD_1_GINS_OBS_AMT", "SPCD_2_NORM_AMT", "SPCD_2_OBS_AMT",
        "SPCD_2_OLD_AMT", "SPCD_4_2_2_REFN_AMT", "SPCD_4_2_REFN_AMT", "SPCD_4_6_MONT_AMT", "SPCD_4_3_I_REFN_AMT",
        "SPCD_4_4_I_REFN_AMT", "SPCD_4_5_I_REFN_AMT", "SPCD_4_6_I_REFN_AMT", "SPCD_4_7_I_REFN_AMT", "SPCD_5_ALL_AMT",
        "SPCD_5_ALL_OLD_AMT", "SPCD_5_KNOW_1_AMT", "SPCD_5_KNOW_2_AMT", "SPCD_5_KNOW_2_1_AMT", "SPCD_5_KNOW_3_AMT",
        "SPCD_5_KNOW_4_AMT", "SPCD_5_POLI_AMT", "SPCD_5_TOWN_AMT", "SPCD_6_MEDI_INSU_AMT", "SPCD_6_NOBABY_AMT",
        "SPCD_6_PREBABY_AMT", "TAXD_11_ISA_AMT", "TAXD_11_RETI_DAMT", "TAXD_22_FAM_BON_CNT", "TAXD_3_AMT", "TAXD_5_AMT",
        "TAXD_7_AMT", "TAXR_1_AMT", "TAXR_2_AMT" };
    for (int n : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 })
        c << QStringLiteral("NTXD_4_%1_AMT").arg(n);
    for (int n = 1; n <= 8; ++n)
        c << QStringLiteral("NTXD_3_%1_AMT").arg(n);
    for (int n = 1; n <= 3; ++n)
        c << QStringLiteral("NTXD_3_15_%1_AMT").arg(n) << QStringLiteral("NTXD_3_16_%1_AMT").arg(n)
          << QStringLiteral("SPCD_4_1_%1_AMT").arg(n);
    for (int n = 1; n <= 4; ++n)
        c << QStringLiteral("SPCD_4_15_%1_I_REFN_AMT").arg(n);
    // The first carried slot of SPCD_5_ALL is named SPCD_5_ALL_OLD_AMT and stands in the list
    // above, so the numbered names of that kind start at 2. donationsOfKind receives the name of
    // the first slot for the same reason.
    for (int slot = 1; slot <= 7; ++slot) {
        if (slot > 1)
            c << QStringLiteral("SPCD_5_ALL_OLD_%1_AMT").arg(slot);
        c << QStringLiteral("SPCD_5_KNOW_2_OLD_%1_AMT").arg(slot)
          << QStringLiteral("SPCD_5_KNOW_2_1_OLD_%1_AMT").arg(slot);
    }
    return c;
}

// The declaration of the QE020MS row as text by column name (upper case), or nothing.
std::optional<QHash<QString, QString>> readMaster(db::Connection &connection, const QString &empNo, const QString &year)
{
    // The prefix is part of the separator, and the SQL supplies it for the first name. Both texts
    // are the same for every employee and are built once.
    static const QString columns = inputColumns().join(QStringLiteral(", A.YCAL_"));
    static const QString cards = cardsDifferSql();
    // With the employee's name and three flags of the run: FILED, some row of the year is filed;
    // CARDS_DIFFER, the card check fails; ACCOUNTS, he has pension and savings accounts of the year.
    db::Query q(connection,
        QStringLiteral("SELECT A.YCAL_%1, B.EMP_K_NAME, CASE WHEN EXISTS (SELECT 1 FROM QE020MS F WHERE F.YCAL_YEAR ="
                       " A.YCAL_YEAR AND F.YCAL_CLOSE_YN = 'Y') THEN 'Y' ELSE 'N' END FILED, CASE WHEN %2 THEN 'Y'"
                       " ELSE 'N' END CARDS_DIFFER, CASE WHEN EXISTS (SELECT 1 FROM QE024MS G WHERE G.YCAL_YEAR ="
                       " A.YCAL_YEAR AND G.EMP_NO = A.EMP_NO) THEN 'Y' ELSE 'N' END ACCOUNTS FROM QE020MS A"
                       " LEFT JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE A.YCAL_YEAR = :pYCAL_YEAR AND A.EMP_NO ="
                       " :pEMP_NO")
            .arg(columns, cards));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // No row is a normal answer here; settleYearEnd turns it into the refusal.
    if (!q.next())
        return std::nullopt;
    QHash<QString, QString> row;
    // A NULL becomes an empty string, so the numeric readers see 0 and the flag readers see "not
    // Y".
    for (int i = 0; i < q.fieldCount(); ++i)
        row.insert(q.field(i).name, q.isNull(i) ? QString() : q.str(i));
    return row;
}

std::vector<Person> readPersons(db::Connection &connection, const QString &empNo, const QString &year)
{
    // Reads every person of the year, with or without the basic deduction, because births and
    // education are counted without looking at that flag. The child credit tests it by itself.
    db::Query q(connection,
        QStringLiteral("SELECT YCAL_RERA, YCAL_BASI, YCAL_CHID, YCAL_BON_YN, YCAL_MERRY_YN, YCAL_EDUC,"
                       " YCAL_EDUC_GUBUN, YCAL_CHID_NUM, COALESCE(YCAL_EDUC_AMT, 0) + COALESCE(YCAL_EDUC2_AMT, 0)"
                       " FROM QE023DT WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR ORDER BY YCAL_SEQ_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    std::vector<Person> persons;
    while (q.next())
        persons.push_back({ q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6),
            q.isNull(7) ? 0 : int(q.int64(7)), q.int64(8) });
    return persons;
}

// Everything one calculation reads.
struct Inputs
{
    QString year;
    QHash<QString, QString> row;
    PaySums here, before; // QE021DT, QE022DT
    std::vector<Person> persons;

    // An empty value gives 0, but a column that was not selected throws, because the look-up goes
    // through text().
    qint64 n(const char *column) const { return amountOf(text(QLatin1String(column))); }
    bool yes(const char *column) const { return text(QLatin1String(column)) == u"Y"; }
    // A column the calculation did not read is a fault of the program, never a silent 0.
    QString text(QLatin1String column) const
    {
        const auto it = row.constFind(QStringLiteral("YCAL_") + column);
        if (it == row.cend())
            throw std::logic_error("the year-end run reads a declaration column it did not select");
        return *it;
    }
};

// The run columns, every one written by each calculation (0 where nothing applies).
const char *const kRunColumns[] = { "WKIN_0_SAL_AMT", "WKIN_0_BON1_AMT", "WKIN_0_BON2_AMT", "WKIN_0_TOT_AMT",
    "WKIN_1_TOT_AMT", "WKIN_2_TOT_AMT", "WKIN_9_TOT_AMT", "FTAX_FORG_AMT", "FTAX_NIGHT_AMT", "FTAX_OTH_AMT",
    "INCM_TOT_AMT", "INCM_DAMT", "INCM_AMT", "HM1D_SELF_DAMT", "HM1D_MATE_DAMT", "HM1D_FAM_DAMT", "HM2D_OLD70_DAMT",
    "HM2D_OLD_DAMT", "HM2D_OBS_DAMT", "HM2D_ONE_DAMT", "HM2D_WOMN_DAMT", "HM2D_REAR_DAMT", "FEW_DAMT", "PENS_DAMT",
    "SPCD_1_HINS_AMT", "SPCD_1_EINS_AMT", "SPCD_1_DAMT", "SPCD_4_2_DAMT", "SPCD_4_2_2_DAMT", "SPCD_4_2_DTRG_AMT",
    "SPCD_4_3_1_DAMT", "SPCD_4_3_2_DAMT", "SPCD_4_3_3_DAMT", "SPCD_4_3_4_DAMT", "SPCD_4_3_5_DAMT",
    "SPCD_4_15_1_I_REFN_DAMT", "SPCD_4_15_2_I_REFN_DAMT", "SPCD_4_15_3_I_REFN_DAMT", "SPCD_4_15_4_I_REFN_DAMT",
    "SPCD_4_3_DTRG_AMT", "SPCD_4_DAMT", "SPCD_4_DTRG_AMT", "SPCD_TOT_AMT", "RSLT_INCM_AMT", "NTXD_4_DAMT",
    "NTXD_1_DAMT", "SPCD_4_1_1_DAMT", "SPCD_4_1_2_DAMT", "SPCD_4_1_3_DAMT", "SPCD_4_1_DAMT", "SPCD_4_1_DTRG_AMT",
    "NTXD_3_DAMT", "NTXD_5_DAMT", "NTXD_6_DAMT", "NTXD_7_DAMT", "NTXD_8_DAMT", "NTXD_10_DAMT", "NTXD_11_DAMT",
    "NTXD_TOT_AMT", "TOT_LIM_AMT", "INCM_TAX_STND_AMT", "TAX_AMT", "TAXR_1_DAMT", "TAXR_2_DAMT", "TAXR_TOT_AMT",
    "TAXD_1_DAMT", "TAXD_21_REAR_CNT", "TAXD_6_DAMT", "TAXD_21_REAR_DAMT", "TAXD_22_FAM_BON_CNT",
    "TAXD_22_FAM_BON_DAMT", "SPCD_6_DAMT", "TAXD_11_PRAS_DAMT", "TAXD_11_PRAS_LDAMT", "TAXD_11_RETI_LDAMT",
    "TAXD_11_ISA_DAMT", "TAXD_11_ISA_LDAMT", "SPCD_1_GINS_DAMT", "SPCD_1_GINS_OBS_DAMT", "TAXD_12_GINS_DAMT",
    "TAXD_12_GINS_LDAMT", "TAXD_12_GINS_OBS_DAMT", "TAXD_12_GINS_OBS_LDAMT", "TAXD_12_GINS_TOT_DAMT", "SPCD_2_DLMT_AMT",
    "SPCD_2_DAMT", "SPCD_2_OBS_DAMT", "TAXD_13_MEDI_DAMT", "TAXD_13_MEDI_LDAMT", "TAXD_13_MEDI_OBS_DAMT",
    "TAXD_13_MEDI_OBS_LDAMT", "SPCD_3_DAMT", "TAXD_14_EDUC_DAMT", "TAXD_14_EDUC_LDAMT", "SPCD_5_POLI_DAMT",
    "TAXD_16_1_DTRG_AMT", "TAXD_16_1_DAMT", "SPCD_5_TOWN_DAMT", "TAXD_16_7_DTRG_AMT", "TAXD_16_7_DAMT",
    "SPCD_5_ALL_DAMT", "TAXD_16_2_DTRG_AMT", "TAXD_16_2_DAMT", "TAXD_16_4_DTRG_AMT", "TAXD_16_4_DAMT",
    "SPCD_5_TRUN_AMT", "TAXD_16_6_DTRG_AMT", "TAXD_16_6_DAMT", "TAXD_16_5_DTRG_AMT", "TAXD_16_5_DAMT",
    "SPCD_5_KNOW_DLMT_AMT", "SPCD_5_KNOW_DAMT", "SPCD_5_DAMT", "TAXD_15_CONT_DAMT", "TAXD_15_CONT_LDAMT",
    "TAXD_16_3_DAMT", "TAXD_17_MONT_AMT", "TAXD_17_MONT_DTRG_AMT", "TAXD_2_DAMT", "TAXD_3_DAMT", "TAXD_4_DAMT",
    "TAXD_5_DAMT", "TAXD_7_DAMT", "STND_DTAX", "TAXD_TOT_AMT", "TAX_CALC_AMT", "TAX_CALC_INCM_AMT", "TAX_CALC_RESD_AMT",
    "TAX_CALC_SPC_AMT", "TAX_PAYM_0_INCM_AMT", "TAX_PAYM_0_RESD_AMT", "TAX_PAYM_0_SPC_AMT", "TAX_PAYM_1_INCM_AMT",
    "TAX_PAYM_1_RESD_AMT", "TAX_PAYM_1_SPC_AMT", "TAX_RSLT_INCM_AMT", "TAX_RSLT_RESD_AMT", "TAX_RSLT_SPC_AMT" };

// The card deduction: nothing unless the year's spending exceeds the threshold (that share of
// the total pay); else each kind's spending above its share of the threshold (taken from credit
// cards first, then debit cards and cash receipts, culture, markets and transit) at its rate,
// within the basic limit, plus what the market, transit and culture spending adds within the
// additional limit, plus the spending-increase bonus of a year whose figures have one.
qint64 cardDeduction(const Inputs &in, YearFigures &figures, qint64 pay)
{
    // Credit-card spending is the sum of columns 1 and 2 less column 5, held at 0 so that a larger
    // subtraction cannot reduce the other kinds.
    qint64 credit = std::max<qint64>(0, in.n("NTXD_4_1_AMT") + in.n("NTXD_4_2_AMT") - in.n("NTXD_4_5_AMT"));
    const qint64 debit = in.n("NTXD_4_3_AMT") + in.n("NTXD_4_4_AMT");
    qint64 culture = 0;
    for (const char *c : { "NTXD_4_8_AMT", "NTXD_4_9_AMT", "NTXD_4_10_AMT", "NTXD_4_11_AMT", "NTXD_4_12_AMT",
             "NTXD_4_13_AMT", "NTXD_4_14_AMT", "NTXD_4_15_AMT" })
        culture += in.n(c);
    const qint64 marketEarly = in.n("NTXD_4_6_AMT"), marketLate = in.n("NTXD_4_16_AMT");
    const qint64 transit = in.n("NTXD_4_7_AMT");
    const qint64 spent = credit + debit + culture + marketEarly + marketLate + transit;
    // The threshold is a share of the total pay: pay of 40,000,000 at 25 % gives 10,000,000. It is
    // used up step by step in the loop below.
    qint64 threshold = pct(pay, figures.row("CARD", 1).rate);
    // Leaves before any limit is read, so spending at or below the threshold does not depend on
    // ECRD_LIM.
    if (spent <= 0 || spent <= threshold)
        return 0;
    const FigureRow &cultureRow = figures.row("CARD", 6);
    // Above the pay limit of CARD row 6 the culture spending is counted as credit-card spending,
    // at that rate and outside the additional categories. `spent` was summed before, so the total
    // stays the same.
    if (cultureRow.amtTo && pay > cultureRow.amtTo->toInt64()) {
        credit += culture;
        culture = 0;
    }
    // The additional categories: culture, markets (both rates) and transit.
    enum Category { None, Culture, Market, Transit };
    struct Kind
    {
        qint64 amount;
        int rateSeq;
        Category category;
    };
    // The array order is the order in which the threshold is consumed, so moving an entry changes
    // the deduction.
    const Kind kinds[] = { { credit, 2, None }, { debit, 3, None }, { culture, 6, Culture }, { marketEarly, 7, Market },
        { marketLate, 8, Market }, { transit, 10, Transit } };
    qint64 gross = 0, byCategory[4] = {};
    for (const Kind &k : kinds) {
        // With a threshold of 10,000,000, credit cards of 8,000,000 are consumed entirely and
        // leave 2,000,000 of it. Debit spending of 5,000,000 then counts with 3,000,000 at its own
        // rate.
        const qint64 taken = std::min(threshold, k.amount);
        threshold -= taken;
        const qint64 d = pct(k.amount - taken, figures.row("CARD", k.rateSeq).rate);
        gross += d;
        byCategory[k.category] += d;
    }
    const FigureSet &limits = figures.need("ECRD_LIM");
    // Rows 1 to 3 of ECRD_LIM hold the basic limit and rows 4 and 5 the additional one, chosen by
    // the total pay. Where no row fits, the limit is 0.
    const FigureRow *basic = bandOf(limits, pay, { 1, 2, 3 });
    const FigureRow *extra = bandOf(limits, pay, { 4, 5 });
    // A basic limit with a rate is also held to that share of the total pay (2020 to 2022: the
    // lower of 3,000,000 and 20 %); a set with row 6 caps each additional category on its own.
    qint64 basicLimit = basic ? amountOf(basic->limitAmt) : 0;
    if (basic && basic->rate)
        basicLimit = std::min(basicLimit, pct(pay, basic->rate));
    const qint64 extraLimit = extra ? amountOf(extra->limitAmt) : 0;
    const FigureRow *perCategory = nullptr;
    for (const FigureRow &r : limits.rows)
        if (r.seqNo == 6)
            perCategory = &r;
    qint64 additionalKinds = 0;
    // Only the three additional categories are added up; the amount collected under None counts
    // towards `gross` alone.
    for (const Category c : { Culture, Market, Transit })
        additionalKinds += perCategory ? std::min(byCategory[c], amountOf(perCategory->limitAmt)) : byCategory[c];
    // With a gross of 4,000,000, a basic limit of 2,500,000, additional kinds of 1,000,000 and an
    // additional limit of 2,000,000, the result is 2,500,000 + min(1,500,000, 1,000,000,
    // 2,000,000) = 3,500,000.
    qint64 deduction = std::min(gross, basicLimit)
        + std::min({ std::max<qint64>(0, gross - basicLimit), additionalKinds, extraLimit });
    // The increase over the share of last year's spending (CARD_INCR) that the year's bonus counts.
    const qint64 lastYear = in.n("NTXD_4_16_2020_AMT");
    // Needs both a declared amount of last year and a row 11 in CARD. CARD_INCR is read only when
    // both are there.
    if (lastYear > 0)
        for (const FigureRow &r : figures.need("CARD").rows)
            if (r.seqNo == 11) {
                // Last year's 20,000,000 at a share of 105 % is 21,000,000, so spending of
                // 25,000,000 counts as an increase of 4,000,000. The bonus has its own limit and
                // comes on top of the limits above.
                const qint64 increase = spent - pct(lastYear, figures.row("CARD_INCR", 1).rate);
                if (increase > 0)
                    deduction += std::min(pct(increase, r.rate), amountOf(r.limitAmt));
            }
    return deduction;
}

// The donation credit of the amount at the DON rates: up to 10M, above it, above 30M.
qint64 donationCredit(YearFigures &figures, qint64 amount)
{
    qint64 credit = 0;
    for (int seq = 1; seq <= 3; ++seq) {
        const FigureRow &r = figures.row("DON", seq);
        const qint64 from = amountOf(r.amtFrom);
        // The second band ends where row 3 begins, so the two join without a gap, and the third
        // has no end. At 15 % up to 10,000,000 and 30 % above, 12,000,000 gives 1,500,000 +
        // 600,000 = 2,100,000.
        const qint64 to = seq == 1 ? amountOf(r.amtTo) : seq == 2 ? amountOf(figures.row("DON", 3).amtFrom) : amount;
        if (amount > from)
            credit += pct(std::min(amount, to) - from, r.rate);
    }
    return credit;
}

// The political-fund or hometown credit: 100/110 of the first band, the rates of the others.
qint64 bandedCredit(const FigureSet &set, qint64 amount)
{
    qint64 credit = 0;
    for (const FigureRow &r : set.rows) {
        const qint64 from = amountOf(r.amtFrom);
        // A row without an upper bound runs to the amount itself. With a first band up to 100,000,
        // an amount of 300,000 is split into 100,000 and 200,000, each at its own rate and each
        // cut to the won.
        const qint64 to = r.amtTo ? r.amtTo->toInt64() : amount;
        if (amount > from)
            credit += pct(std::min(amount, to) - from, r.rate);
    }
    return credit;
}

// The carried-over amounts of a donation kind still within the carry-over years (DON_CARRY, read
// when some amount is carried), oldest first, then this year's: slots 1 to 5 are 2014 to 2018,
// slot 6 counts as 2019, slot 7 as 2021.
qint64 donationsOfKind(
    const Inputs &in, YearFigures &figures, const QString &stem, const QString &firstSlot, const char *current)
{
    static const int slotYears[] = { 2014, 2015, 2016, 2017, 2018, 2019, 2021 };
    qint64 total = in.n(current);
    for (int slot = 1; slot <= 7; ++slot) {
        const QString column = slot == 1 ? firstSlot : QStringLiteral("%1_OLD_%2_AMT").arg(stem).arg(slot);
        const qint64 carried = amountOf(in.text(QLatin1String(column.toLatin1())));
        // With a carry-over of 10 years, the 2025 settlement drops slot 1 (2025 - 2014 = 11) and
        // still counts slot 2 (2025 - 2015 = 10).
        if (carried != 0 && in.year.toInt() - slotYears[slot - 1] <= amountOf(figures.row("DON_CARRY", 1).limitAmt))
            total += carried;
    }
    return total;
}

// One route of the calculation: itemized (the special income deductions and credits) or
// standard (none of them, the standard credit instead).
RunColumns calculate(const Inputs &in, YearFigures &figures, const TaxRates &rates, bool itemized)
{
    // Works from pay to earned income, then to the taxable base, the tax and the credits; later
    // steps read earlier ones back from the map, so the order matters. Income deductions above the
    // overall cap are not lost from the base but added back through TOT_LIM_AMT: 27,000,000
    // counted against a cap of 25,000,000 raises the base by 2,000,000. The map's keys are views
    // of the literals in kRunColumns, which live as long as the program.
    RunColumns o;
    // Starting every column at 0 means that a new calculation also clears results of an earlier
    // one that no longer apply.
    for (const char *c : kRunColumns)
        o[c] = 0;
    // Uses at(), so a name missing from kRunColumns throws instead of adding a column to the
    // UPDATE.
    auto set = [&](const char *c, qint64 v) { o.at(c) = v; };
    auto get = [&](const char *c) { return o.at(c); };

    // Income.
    set("WKIN_0_SAL_AMT", in.here.sal);
    set("WKIN_0_BON1_AMT", in.here.bon1);
    set("WKIN_0_BON2_AMT", in.here.bon2);
    set("WKIN_0_TOT_AMT", in.here.total());
    // Only the employers numbered 1, 2 and 9 have a column of their own. Pay under another number
    // still counts, through the total below.
    for (const auto &[seq, column] :
        { std::pair { 1, "WKIN_1_TOT_AMT" }, { 2, "WKIN_2_TOT_AMT" }, { 9, "WKIN_9_TOT_AMT" } })
        set(column, in.before.totalBySeq.count(seq) ? in.before.totalBySeq.at(seq) : 0);
    set("FTAX_FORG_AMT", in.here.ftaxForg);
    set("FTAX_NIGHT_AMT", in.here.ftaxNight);
    set("FTAX_OTH_AMT", in.here.ftaxOth);
    // The year's total pay over the current and all previous employers. The pay limits further
    // down are tested against this amount, whereas others look at `income`.
    const qint64 pay = in.here.total() + in.before.total();
    set("INCM_TOT_AMT", pay);
    set("INCM_DAMT", std::min({ onBand(rates.deduction, pay), amountOf(figures.row("EINC_CAP", 1).limitAmt), pay }));
    // INCM_DAMT is held to the pay itself, so the deduction cannot push the income below 0.
    const qint64 income = pay - get("INCM_DAMT");
    set("INCM_AMT", income);
    set("TAX_PAYM_0_INCM_AMT", in.here.taxIncm);
    set("TAX_PAYM_0_RESD_AMT", in.here.taxResd);
    set("TAX_PAYM_0_SPC_AMT", in.here.taxSpc);
    set("TAX_PAYM_1_INCM_AMT", in.before.taxIncm);
    set("TAX_PAYM_1_RESD_AMT", in.before.taxResd);
    set("TAX_PAYM_1_SPC_AMT", in.before.taxSpc);
    set("SPCD_1_HINS_AMT", in.here.hins + in.before.hins);
    set("SPCD_1_EINS_AMT", in.here.eins + in.before.eins);
    set("SPCD_5_TRUN_AMT", in.here.unin);

    qint64 tax = 0;
    qint64 left = 0;
    // Each credit within the tax left, in the order of the calls.
    auto apply = [&](const char *column, qint64 credit) {
        // With 300,000 of tax left, credits of 200,000 and 250,000 are granted as 200,000 and
        // 100,000. A negative credit counts as 0. Since earlier calls use up the tax first,
        // swapping two calls changes the stored columns.
        const qint64 v = std::clamp<qint64>(credit, 0, left);
        left -= v;
        set(column, v);
        return v;
    };

    // The flat rate replaces the whole computation: tax-free amounts of the current pay are added
    // to the total pay, and no deduction or credit is taken. `left` stays 0 and the columns of the
    // other branch keep their 0.
    if (in.yes("FORG_SMPL_RATE_YN")) {
        tax = pct(pay + in.here.ftaxForg + in.here.ftaxNight + in.here.ftaxOth, figures.row("FORG_FLAT", 1).rate);
        set("TAX_AMT", tax);
    } else {
        // Personal deductions.
        const qint64 basic = amountOf(figures.row("PERS", 1).baseAmt);
        set("HM1D_SELF_DAMT", basic);
        set("HM1D_MATE_DAMT", in.yes("HM1D_MATE_YN") ? basic : 0);
        set("HM1D_FAM_DAMT", basic * (in.n("HM1D_FAM_20_CNT") + in.n("HM1D_FAM_60_CNT") + in.n("HM1D_FAM_YO_CNT")));
        // Stored in two columns, but only HM2D_OLD_DAMT enters the personal total below, so the
        // amount counts once.
        const qint64 old = amountOf(figures.row("PERS", 2).baseAmt) * in.n("HM2D_OLD70_CNT");
        set("HM2D_OLD70_DAMT", old);
        set("HM2D_OLD_DAMT", old);
        set("HM2D_OBS_DAMT", amountOf(figures.row("PERS", 3).baseAmt) * in.n("HM2D_OBS_CNT"));
        // The single-parent deduction excludes the one for women: when both flags are 'Y', only
        // the former is granted.
        const bool single = in.yes("HM2D_ONE_YN");
        set("HM2D_ONE_DAMT", single ? amountOf(figures.row("PERS", 5).baseAmt) : 0);
        // The upper bound of this row is compared with the income after the earned-income
        // deduction, not with the total pay.
        const FigureRow &woman = figures.row("PERS", 4);
        set("HM2D_WOMN_DAMT",
            in.yes("HM2D_WOMN_YN") && !single && (!woman.amtTo || income <= woman.amtTo->toInt64())
                ? amountOf(woman.baseAmt)
                : 0);
        const qint64 personal = get("HM1D_SELF_DAMT") + get("HM1D_MATE_DAMT") + get("HM1D_FAM_DAMT")
            + get("HM2D_OLD_DAMT") + get("HM2D_OBS_DAMT") + get("HM2D_ONE_DAMT") + get("HM2D_WOMN_DAMT");

        // Pension insurance and the special income deductions.
        set("PENS_DAMT", in.here.npns + in.before.npns);
        // The insurance amounts are stored on both routes, but only the itemized one deducts them.
        if (itemized)
            set("SPCD_1_DAMT", get("SPCD_1_HINS_AMT") + get("SPCD_1_EINS_AMT"));
        const bool household = in.yes("HM1D_HOUSE_YN");
        // Granted to a householder on both routes. The result later enters NTXD_TOT_AMT and also
        // reduces the room of the housing loans.
        if (household) {
            const FigureSet &sub = figures.need("HOUS_SUB");
            const FigureRow &r = sub.rows.front();
            if (!r.amtTo || pay <= r.amtTo->toInt64()) {
                // The three payments share one limit, applied to what was paid and not to the
                // deduction. With a limit of 3,000,000, payments of 2,000,000 and 1,500,000 count
                // as 2,000,000 and 1,000,000, and a third counts as 0.
                qint64 room = amountOf(r.limitAmt), paid = 0;
                for (const auto &[amt, damt] : { std::pair { "SPCD_4_1_1_AMT", "SPCD_4_1_1_DAMT" },
                         { "SPCD_4_1_2_AMT", "SPCD_4_1_2_DAMT" }, { "SPCD_4_1_3_AMT", "SPCD_4_1_3_DAMT" } }) {
                    const qint64 p = std::clamp<qint64>(in.n(amt), 0, room);
                    room -= p;
                    paid += p;
                    set(damt, pct(p, r.rate));
                }
                set("SPCD_4_1_DAMT", get("SPCD_4_1_1_DAMT") + get("SPCD_4_1_2_DAMT") + get("SPCD_4_1_3_DAMT"));
                set("SPCD_4_1_DTRG_AMT", paid);
            }
        }
        if (itemized && household) {
            const qint64 lease1 = in.n("SPCD_4_2_REFN_AMT"), lease2 = in.n("SPCD_4_2_2_REFN_AMT");
            if (lease1 + lease2 > 0) {
                const FigureRow &r = figures.row("HOUS_LEASE", 1);
                // The subscription deduction already granted uses part of the same limit:
                // 4,000,000 less 1,200,000 leaves 2,800,000 for the two lease loans, the first of
                // which is served first.
                qint64 room = std::max<qint64>(0, amountOf(r.limitAmt) - get("SPCD_4_1_DAMT"));
                const qint64 d1 = std::min(pct(lease1, r.rate), room);
                room -= d1;
                const qint64 d2 = std::min(pct(lease2, r.rate), room);
                set("SPCD_4_2_DAMT", d1);
                set("SPCD_4_2_2_DAMT", d2);
                set("SPCD_4_2_DTRG_AMT", d1 + d2);
            }
            // The loans taken before 2015 (HOUS_OLD), then the kinds of 2015 (HOUS_MORT): each
            // kind's cap is its row's, read only when the kind has interest.
            struct Kind
            {
                const char *code;
                int seq;
                const char *amount, *deduction;
            };
            // The numbers in the column names do not run in step: row 1 of HOUS_OLD reads
            // SPCD_4_4_I_REFN_AMT and row 2 reads SPCD_4_3_I_REFN_AMT. The order of the entries is
            // also the order in which the room is shared out.
            static const Kind kinds[] = { { "HOUS_OLD", 1, "SPCD_4_4_I_REFN_AMT", "SPCD_4_3_1_DAMT" },
                { "HOUS_OLD", 2, "SPCD_4_3_I_REFN_AMT", "SPCD_4_3_2_DAMT" },
                { "HOUS_OLD", 3, "SPCD_4_5_I_REFN_AMT", "SPCD_4_3_3_DAMT" },
                { "HOUS_OLD", 4, "SPCD_4_6_I_REFN_AMT", "SPCD_4_3_4_DAMT" },
                { "HOUS_OLD", 5, "SPCD_4_7_I_REFN_AMT", "SPCD_4_3_5_DAMT" },
                { "HOUS_MORT", 1, "SPCD_4_15_1_I_REFN_AMT", "SPCD_4_15_1_I_REFN_DAMT" },
                { "HOUS_MORT", 2, "SPCD_4_15_2_I_REFN_AMT", "SPCD_4_15_2_I_REFN_DAMT" },
                { "HOUS_MORT", 3, "SPCD_4_15_3_I_REFN_AMT", "SPCD_4_15_3_I_REFN_DAMT" },
                { "HOUS_MORT", 4, "SPCD_4_15_4_I_REFN_AMT", "SPCD_4_15_4_I_REFN_DAMT" } };
            struct Interest
            {
                qint64 amount, cap;
                const char *deduction;
            };
            std::vector<Interest> interests;
            for (const Kind &k : kinds)
                if (in.n(k.amount) > 0)
                    interests.push_back({ in.n(k.amount), amountOf(figures.row(k.code, k.seq).limitAmt), k.deduction });
            // The interest shares the largest cap used with the subscription and lease-loan
            // deductions already taken; each column takes what is left of it, in this order, so
            // that the columns add up to the deduction.
            qint64 largest = 0;
            for (const Interest &i : interests)
                largest = std::max(largest, i.cap);
            // With caps of 5,000,000 and 15,000,000 and 4,000,000 already deducted, the room is
            // 11,000,000. Interest of 6,000,000 under the first cap takes 5,000,000, and 9,000,000
            // under the second takes the remaining 6,000,000.
            qint64 room = std::max<qint64>(0, largest - get("SPCD_4_1_DAMT") - get("SPCD_4_2_DTRG_AMT"));
            qint64 sum = 0;
            for (const Interest &i : interests) {
                const qint64 d = std::min({ i.amount, i.cap, room });
                room -= d;
                sum += d;
                set(i.deduction, d);
            }
            set("SPCD_4_3_DTRG_AMT", sum);
            set("SPCD_4_DAMT", get("SPCD_4_2_DTRG_AMT") + get("SPCD_4_3_DTRG_AMT"));
            set("SPCD_4_DTRG_AMT", get("SPCD_4_DAMT"));
        }
        set("SPCD_TOT_AMT", get("SPCD_1_DAMT") + get("SPCD_4_DAMT"));
        set("RSLT_INCM_AMT", std::max<qint64>(0, income - personal - get("PENS_DAMT") - get("SPCD_TOT_AMT")));

        // The other income deductions.
        set("NTXD_4_DAMT", cardDeduction(in, figures, pay));
        // The figures of an optional deduction are read only when an amount is declared, so a
        // missing set refuses only the employees who need it.
        if (in.n("NTXD_1_AMT") > 0) {
            const FigureRow &r = figures.row("PERS_PENS", 1);
            set("NTXD_1_DAMT", std::min(pct(in.n("NTXD_1_AMT"), r.rate), amountOf(r.limitAmt)));
        }
        // Each venture investment at the share of its kind (VENT_SHARE, read when it has one).
        qint64 ventures = 0;
        // Each group of columns shares one row of VENT_SHARE: the first five use row 1, and the
        // other three groups use rows 2, 3 and 4.
        for (const auto &[seq, columns] : { std::pair { 1,
                                                std::vector<const char *> { "NTXD_3_1_AMT", "NTXD_3_2_AMT",
                                                    "NTXD_3_3_AMT", "NTXD_3_4_AMT", "NTXD_3_5_AMT" } },
                 { 2, { "NTXD_3_6_AMT", "NTXD_3_15_1_AMT", "NTXD_3_16_1_AMT" } },
                 { 3, { "NTXD_3_7_AMT", "NTXD_3_15_2_AMT", "NTXD_3_16_2_AMT" } },
                 { 4, { "NTXD_3_8_AMT", "NTXD_3_15_3_AMT", "NTXD_3_16_3_AMT" } } })
            for (const char *c : columns)
                if (in.n(c) != 0)
                    ventures += pct(in.n(c), figures.row("VENT_SHARE", seq).rate);
        // The kinds are added up first and then held together to one share of the income.
        if (ventures > 0)
            set("NTXD_3_DAMT", std::min(ventures, pct(income, figures.row("VENT", 1).rate)));
        if (in.n("NTXD_5_AMT") > 0)
            set("NTXD_5_DAMT", std::min(in.n("NTXD_5_AMT"), amountOf(figures.row("ESOP", 1).limitAmt)));
        if (in.n("NTXD_7_AMT") > 0) {
            // The band is chosen by the income, unlike the pay-based bands elsewhere. An income
            // outside every band gets no deduction.
            const FigureRow *r = bandOf(figures.need("SBIZ"), income);
            set("NTXD_7_DAMT", r ? std::min(in.n("NTXD_7_AMT"), amountOf(r->limitAmt)) : 0);
        }
        for (const auto &[amt, damt, seq] :
            { std::tuple { "NTXD_10_AMT", "NTXD_10_DAMT", 1 }, { "NTXD_11_AMT", "NTXD_11_DAMT", 2 } }) {
            if (in.n(amt) <= 0)
                continue;
            // The limit is applied to the amount paid before the rate: 8,000,000 paid with a limit
            // of 6,000,000 at 40 % gives 2,400,000.
            const FigureRow &r = figures.row("LTFUND", seq);
            if (!r.amtTo || pay <= r.amtTo->toInt64())
                set(damt, pct(std::min(in.n(amt), amountOf(r.limitAmt)), r.rate));
        }
        set("NTXD_TOT_AMT",
            get("NTXD_1_DAMT") + get("NTXD_7_DAMT") + get("SPCD_4_1_DAMT") + get("NTXD_3_DAMT") + get("NTXD_4_DAMT")
                + get("NTXD_5_DAMT") + get("NTXD_10_DAMT") + get("NTXD_11_DAMT"));
        set("TOT_LIM_AMT",
            std::max<qint64>(0,
                get("SPCD_4_DAMT") + get("NTXD_TOT_AMT") - get("NTXD_1_DAMT")
                    - amountOf(figures.row("TOT_LIM", 1).limitAmt)));
        set("INCM_TAX_STND_AMT", std::max<qint64>(0, get("RSLT_INCM_AMT") - get("NTXD_TOT_AMT") + get("TOT_LIM_AMT")));

        // The tax and its reductions.
        tax = onBracket(rates.brackets, get("INCM_TAX_STND_AMT"));
        set("TAX_AMT", tax);
        // From here every reduction and credit draws on the same remaining tax, beginning with the
        // two reductions.
        left = tax;
        apply("TAXR_1_DAMT", in.n("TAXR_1_AMT"));
        apply("TAXR_2_DAMT", in.n("TAXR_2_AMT"));
        set("TAXR_TOT_AMT", get("TAXR_1_DAMT") + get("TAXR_2_DAMT"));

        // Credits.
        const FigureRow *earnedCap = bandOf(figures.need("EARN_CRD"), pay);
        // PENS_LIMI is the upper limit, and the EARN_CRD band of the pay can lower it. A band from
        // 33,000,000 with base 740,000, rate -0.8 and limit 660,000 gives 740,000 - 40,000 =
        // 700,000 for pay of 38,000,000. The band's own limit acts as a floor here, through the
        // max.
        qint64 earnedLimit = rates.pensLimi;
        if (earnedCap)
            earnedLimit = std::min(earnedLimit,
                std::max(amountOf(earnedCap->limitAmt),
                    amountOf(earnedCap->baseAmt) + pct(pay - amountOf(earnedCap->amtFrom), earnedCap->rate)));
        // The credit is computed from the tax before the reductions, but granted only within what
        // they have left.
        apply("TAXD_1_DAMT", std::min(onBand(rates.credit, tax), earnedLimit));

        qint64 children = 0;
        // Counts a person only with both the basic deduction and the child flag.
        for (const Person &p : in.persons)
            children += p.basic == u"1" && p.child == u"1";
        set("TAXD_21_REAR_CNT", children);
        if (children > 0) {
            // Row 2 holds the amount for two children together, not for the second one. With
            // 150,000, 350,000 and 300,000, one child gives 150,000, two give 350,000 and three
            // give 650,000.
            const qint64 one = amountOf(figures.row("CHILD", 1).baseAmt);
            const qint64 two = amountOf(figures.row("CHILD", 2).baseAmt);
            apply(
                "TAXD_6_DAMT", children == 1 ? one : two + (children - 2) * amountOf(figures.row("CHILD", 3).baseAmt));
        }
        // The persons marked as born in the year bring their own ordinal, and a missing or zero
        // one counts as 1.
        std::vector<int> births;
        for (const Person &p : in.persons)
            if (p.born == u"1")
                births.push_back(std::max(1, p.childNum));
        // The declared count is used only when no person is marked. A count of 2 then stands for a
        // first and a second child.
        if (births.empty())
            for (int i = 1; i <= in.n("TAXD_22_FAM_BON_CNT"); ++i)
                births.push_back(i);
        set("TAXD_22_FAM_BON_CNT", qint64(births.size()));
        qint64 birthCredit = 0;
        // Row 3 of BIRTH also serves every later child: an ordinal of 4 reads row 3.
        for (int ordinal : births)
            birthCredit += amountOf(figures.row("BIRTH", std::min(ordinal, 3)).baseAmt);
        apply("TAXD_22_FAM_BON_DAMT", birthCredit);
        // Looks only at the employee's own row. When the year has no MARRY figure, the credit is
        // left out without a refusal.
        const bool married = std::any_of(in.persons.begin(), in.persons.end(),
            [](const Person &p) { return p.relation == u"0" && p.married == u"1"; });
        if (married)
            if (const FigureSet *marry = figures.optional("MARRY"))
                apply("SPCD_6_DAMT", amountOf(marry->rows.front().baseAmt));

        const qint64 savings = in.n("NTXD_2_AMT"), retirement = in.n("TAXD_11_RETI_DAMT");
        const qint64 isa = in.n("TAXD_11_ISA_AMT");
        if (savings + retirement + isa > 0) {
            const FigureSet &accounts = figures.need("PENS_ACCT");
            // One rate, chosen by the pay from rows 1 and 2, serves the savings, the retirement
            // account and the ISA transfer. Without a matching row all three credits are 0.
            const FigureRow *rateRow = bandOf(accounts, pay, { 1, 2 });
            const std::optional<Decimal> rate = rateRow ? rateRow->rate : std::nullopt;
            const FigureRow &high = figures.row("PENS_ACCT", 4);
            // Row 4 applies its own savings limit to pay above its lower bound, and row 3 holds
            // the limit for all others.
            const qint64 savingsCap = high.amtFrom && pay > high.amtFrom->toInt64()
                ? amountOf(high.limitAmt)
                : amountOf(figures.row("PENS_ACCT", 3).limitAmt);
            const qint64 pras = std::min(savings, savingsCap);
            // The savings come first and the retirement account gets what is left of the joint
            // limit. With 6,000,000 for savings and 9,000,000 jointly, 7,000,000 and 5,000,000
            // paid count as 6,000,000 and 3,000,000.
            const qint64 reti
                = std::min(retirement, std::max<qint64>(0, amountOf(figures.row("PENS_ACCT", 5).limitAmt) - pras));
            set("TAXD_11_PRAS_DAMT", pras);
            apply("TAXD_11_PRAS_LDAMT", pct(pras, rate));
            apply("TAXD_11_RETI_LDAMT", pct(reti, rate));
            if (isa > 0) {
                // The ISA row determines how much of the transfer qualifies, by share and limit;
                // the credit on that part uses the rate of the accounts.
                const FigureRow &r = figures.row("ISA", 1);
                set("TAXD_11_ISA_DAMT", std::min(pct(isa, r.rate), amountOf(r.limitAmt)));
                apply("TAXD_11_ISA_LDAMT", pct(get("TAXD_11_ISA_DAMT"), rate));
            }
        }

        if (itemized) {
            const qint64 general = in.n("SPCD_1_GINS_1_AMT") + in.n("SPCD_1_GINS_2_AMT");
            const qint64 disabled = in.n("SPCD_1_GINS_OBS_AMT");
            if (general + disabled > 0) {
                // The general and the disabled insurance have separate limits and rates.
                // TAXD_12_GINS_DAMT and its counterpart store what apply() actually granted, so
                // their total can be lower than rate times amount when little tax is left.
                const FigureRow &g = figures.row("INS", 1), &d = figures.row("INS", 2);
                set("SPCD_1_GINS_DAMT", std::min(general, amountOf(g.limitAmt)));
                set("SPCD_1_GINS_OBS_DAMT", std::min(disabled, amountOf(d.limitAmt)));
                set("TAXD_12_GINS_DAMT", apply("TAXD_12_GINS_LDAMT", pct(get("SPCD_1_GINS_DAMT"), g.rate)));
                set("TAXD_12_GINS_OBS_DAMT", apply("TAXD_12_GINS_OBS_LDAMT", pct(get("SPCD_1_GINS_OBS_DAMT"), d.rate)));
                set("TAXD_12_GINS_TOT_DAMT", get("TAXD_12_GINS_DAMT") + get("TAXD_12_GINS_OBS_DAMT"));
            }

            qint64 normal = std::max<qint64>(0, in.n("SPCD_2_NORM_AMT") - in.n("SPCD_6_MEDI_INSU_AMT"));
            qint64 uncapped = in.n("SPCD_2_OLD_AMT") + in.n("SPCD_2_OBS_AMT");
            qint64 premature = in.n("SPCD_6_PREBABY_AMT"), infertility = in.n("SPCD_6_NOBABY_AMT");
            if (normal + uncapped + premature + infertility > 0) {
                // The threshold is consumed by the general expenses first and the rest passes to
                // the other kinds. With a threshold of 1,500,000, general expenses of 1,000,000
                // drop to 0 and leave 500,000, so uncapped expenses of 2,000,000 count as
                // 1,500,000.
                const qint64 threshold = pct(pay, figures.row("MED", 1).rate);
                set("SPCD_2_DLMT_AMT", threshold);
                // Has to be taken before the next line, which overwrites `normal` with its capped
                // remainder.
                qint64 shortfall = std::max<qint64>(0, threshold - normal);
                normal = std::min(std::max<qint64>(0, normal - threshold), amountOf(figures.row("MED", 2).limitAmt));
                // The array order decides which kind bears the shortfall first. This matters
                // because the premature and infertility amounts have rates of their own.
                for (qint64 *part : { &uncapped, &premature, &infertility }) {
                    const qint64 taken = std::min(shortfall, *part);
                    *part -= taken;
                    shortfall -= taken;
                }
                set("SPCD_2_DAMT", normal + uncapped + premature + infertility);
                set("TAXD_13_MEDI_DAMT", normal + uncapped);
                // The general and the uncapped expenses share the rate of MED row 2, whose limit
                // was applied to the general part alone.
                apply("TAXD_13_MEDI_LDAMT", pct(normal + uncapped, figures.row("MED", 2).rate));
                set("TAXD_13_MEDI_OBS_DAMT", premature + infertility);
                apply("TAXD_13_MEDI_OBS_LDAMT",
                    pct(premature, figures.row("MED", 4).rate) + pct(infertility, figures.row("MED", 5).rate));
            }

            // Education: each person's amount within the cap of his kind (the worker and the
            // disabled without one).
            qint64 education = 0;
            for (const Person &p : in.persons) {
                // Text that is not a number becomes 0 and is skipped together with every kind
                // outside 1 to 5.
                const int kind = p.educKind.toInt();
                if (p.educAmt <= 0 || kind < 1 || kind > 5)
                    continue;
                // Kinds 2, 3 and 4 have a cap. For 1 and 5 the person's own amount stands in as
                // the cap, so the min below changes nothing.
                const qint64 cap = kind == 2 ? rates.educKidr
                    : kind == 3              ? rates.educGrad
                    : kind == 4              ? rates.educUnve
                                             : p.educAmt;
                education += std::min(p.educAmt, cap);
            }
            set("SPCD_3_DAMT", education);
            set("TAXD_14_EDUC_DAMT", education);
            apply("TAXD_14_EDUC_LDAMT", pct(education, rates.educRate));
        }

        // Donations: political funds and hometown donations in both routes, the others itemized
        // on the income less those.
        qint64 base = income;
        if (in.n("SPCD_5_POLI_AMT") > 0) {
            const qint64 political = std::min(in.n("SPCD_5_POLI_AMT"), base);
            // `base` shrinks with each donation granted, so that the kinds together cannot exceed
            // the income.
            base -= political;
            set("SPCD_5_POLI_DAMT", political);
            set("TAXD_16_1_DTRG_AMT", political);
            apply("TAXD_16_1_DAMT", bandedCredit(figures.need("POLI"), political));
        }
        if (in.n("SPCD_5_TOWN_AMT") > 0)
            if (const FigureSet *town = figures.optional("TOWN")) {
                // The cap is read from the last row of the set. A cap of 0 counts as none, leaving
                // the remaining income as the only limit.
                const qint64 cap = amountOf(town->rows.back().limitAmt);
                const qint64 hometown = std::min({ in.n("SPCD_5_TOWN_AMT"), cap > 0 ? cap : base, base });
                base -= hometown;
                set("SPCD_5_TOWN_DAMT", hometown);
                set("TAXD_16_7_DTRG_AMT", hometown);
                apply("TAXD_16_7_DAMT", bandedCredit(*town, hometown));
            }
        if (itemized) {
            // Only SPCD_5_ALL brings carried amounts into this sum; SPCD_5_KNOW_1_AMT is added for
            // the current year alone.
            const qint64 statutory = donationsOfKind(in, figures, QStringLiteral("SPCD_5_ALL"),
                                         QStringLiteral("SPCD_5_ALL_OLD_AMT"), "SPCD_5_ALL_AMT")
                + in.n("SPCD_5_KNOW_1_AMT");
            // The union dues that SPCD_5_TRUN_AMT took from the monthly pay rows count as a
            // non-religious donation.
            const qint64 nonReligious = donationsOfKind(in, figures, QStringLiteral("SPCD_5_KNOW_2"),
                                            QStringLiteral("SPCD_5_KNOW_2_OLD_1_AMT"), "SPCD_5_KNOW_2_AMT")
                + in.n("SPCD_5_KNOW_3_AMT") + get("SPCD_5_TRUN_AMT");
            const qint64 religious = donationsOfKind(in, figures, QStringLiteral("SPCD_5_KNOW_2_1"),
                QStringLiteral("SPCD_5_KNOW_2_1_OLD_1_AMT"), "SPCD_5_KNOW_2_1_AMT");
            const qint64 esop = in.n("SPCD_5_KNOW_4_AMT");
            if (statutory + nonReligious + religious + esop > 0) {
                // The statutory donations are served first and the employee-ownership ones second.
                // The limit for the rest is measured on the income that both leave over.
                const qint64 s = std::min(statutory, base);
                base -= s;
                // The employee-ownership donations within their share of the income (DON_ESOP).
                const qint64 e = esop != 0 ? std::min(esop, pct(base, figures.row("DON_ESOP", 1).rate)) : 0;
                base -= e;
                const FigureRow &general = figures.row("DON", 4), &church = figures.row("DON", 5);
                // Religious donations lower the limit. With a base of 40,000,000, rates of 10 %
                // and 30 %, and 6,000,000 non-religious, it is 4,000,000 + min(8,000,000,
                // 6,000,000) = 10,000,000. Of 5,000,000 religious, 4,000,000 then still fits. Both
                // DON rows must carry a rate, as it is dereferenced without a test.
                const qint64 limit = religious > 0
                    ? pct(base, church.rate) + std::min(pct(base, *general.rate - *church.rate), nonReligious)
                    : pct(base, general.rate);
                const qint64 g = std::min(nonReligious, limit);
                const qint64 r = std::min(religious, limit - g);
                set("SPCD_5_ALL_DAMT", s);
                set("TAXD_16_2_DTRG_AMT", s);
                set("TAXD_16_4_DTRG_AMT", e);
                set("TAXD_16_6_DTRG_AMT", g);
                set("TAXD_16_5_DTRG_AMT", r);
                set("SPCD_5_KNOW_DLMT_AMT", limit);
                set("SPCD_5_KNOW_DAMT", g + r);
                // The rates climb with the sum of every kind, in this order.
                qint64 sum = 0, before = 0;
                for (const auto &[amount, column] : { std::pair { s, "TAXD_16_2_DAMT" }, { e, "TAXD_16_4_DAMT" },
                         { g, "TAXD_16_6_DAMT" }, { r, "TAXD_16_5_DAMT" } }) {
                    sum += amount;
                    // Each kind gets the growth of the cumulative credit. At 15 % up to 10,000,000
                    // and 30 % above, 8,000,000 gives 1,200,000; a further 4,000,000 raises the
                    // total to 2,100,000 and so earns 900,000.
                    const qint64 upTo = donationCredit(figures, sum);
                    apply(column, upTo - before);
                    // Moves on by the full computed credit even if apply() granted less, so that a
                    // part lost for lack of tax is not handed to the next kind.
                    before = upTo;
                }
            }
            set("SPCD_5_DAMT",
                get("SPCD_5_POLI_DAMT") + get("SPCD_5_TOWN_DAMT") + get("SPCD_5_ALL_DAMT") + get("TAXD_16_4_DTRG_AMT")
                    + get("SPCD_5_KNOW_DAMT"));
            set("TAXD_15_CONT_DAMT", get("SPCD_5_DAMT"));
            set("TAXD_15_CONT_LDAMT",
                get("TAXD_16_1_DAMT") + get("TAXD_16_7_DAMT") + get("TAXD_16_2_DAMT") + get("TAXD_16_4_DAMT")
                    + get("TAXD_16_6_DAMT") + get("TAXD_16_5_DAMT"));

            const qint64 rent = in.n("SPCD_4_6_MONT_AMT");
            if (rent > 0)
                if (const FigureRow *r = bandOf(figures.need("RENT"), pay)) {
                    set("TAXD_17_MONT_DTRG_AMT", std::min(rent, amountOf(r->limitAmt)));
                    apply("TAXD_17_MONT_AMT", pct(get("TAXD_17_MONT_DTRG_AMT"), r->rate));
                }
        }
        // The interest of the housing loans of 1995 to 1997 at its rate (HOUS_CRD).
        if (in.n("TAXD_3_AMT") != 0)
            apply("TAXD_3_DAMT", pct(in.n("TAXD_3_AMT"), figures.row("HOUS_CRD", 1).rate));
        apply("TAXD_5_DAMT", in.n("TAXD_5_AMT"));
        apply("TAXD_7_DAMT", in.n("TAXD_7_AMT"));
        // Comes last, so the standard credit is held to whatever tax the earlier credits have
        // left.
        if (!itemized)
            apply("STND_DTAX", amountOf(figures.row("STND", 1).baseAmt));
    }

    qint64 credits = 0;
    // Sums the column that holds the granted credit of each group. For insurance and donations
    // that is a total, so their single columns must not be listed as well.
    for (const char *c : { "TAXD_1_DAMT", "TAXD_6_DAMT", "TAXD_22_FAM_BON_DAMT", "SPCD_6_DAMT", "TAXD_11_PRAS_LDAMT",
             "TAXD_11_RETI_LDAMT", "TAXD_11_ISA_LDAMT", "TAXD_12_GINS_TOT_DAMT", "TAXD_13_MEDI_LDAMT",
             "TAXD_13_MEDI_OBS_LDAMT", "TAXD_14_EDUC_LDAMT", "TAXD_15_CONT_LDAMT", "TAXD_17_MONT_AMT", "TAXD_3_DAMT",
             "TAXD_5_DAMT", "TAXD_7_DAMT", "STND_DTAX" })
        credits += get(c);
    // TAXD_15_CONT_LDAMT is filled only on the itemized route. On the standard route the political
    // and hometown credits are therefore added here by themselves, without counting twice.
    if (!itemized && !in.yes("FORG_SMPL_RATE_YN"))
        credits += get("TAXD_16_1_DAMT") + get("TAXD_16_7_DAMT");
    set("TAXD_TOT_AMT", credits);
    // The payments already withheld are subtracted from this tax, and the difference is cut to
    // tens toward zero. With a tax of 1,234,567 and 1,300,000 withheld, -65,433 becomes -65,430.
    // The resident tax is a tenth, 123,456, and the special tax has no amount of its own, so what
    // was withheld of it comes back.
    const qint64 calc = std::max<qint64>(0, tax - get("TAXR_TOT_AMT") - credits);
    set("TAX_CALC_AMT", calc);
    set("TAX_CALC_INCM_AMT", calc);
    set("TAX_CALC_RESD_AMT", calc / 10);
    set("TAX_RSLT_INCM_AMT", (calc - in.here.taxIncm - in.before.taxIncm) / 10 * 10);
    set("TAX_RSLT_RESD_AMT", (calc / 10 - in.here.taxResd - in.before.taxResd) / 10 * 10);
    set("TAX_RSLT_SPC_AMT", (-in.here.taxSpc - in.before.taxSpc) / 10 * 10);
    return o;
}

} // namespace

QString yearEndRunProcName(const QString &year)
{
    return QStringLiteral("PR_QEI130_01_") + year;
}

QStringList yearEndRunProcNames()
{
    QStringList names;
    // Both ends of the range of years are included.
    for (int y = kYearEndFirstFiguresYear; y <= kYearEndLastFiguresYear; ++y)
        names << yearEndRunProcName(QString::number(y));
    return names;
}

QStringList readYearEndFigures(db::Connection &connection, const QString &year)
{
    // The codes the run reads, whether or not a given declaration reaches them.
    static const char *const codes[] = { "BIRTH", "CARD", "CARD_INCR", "CHILD", "DON", "DON_CARRY", "DON_ESOP",
        "EARN_CRD", "ECRD_LIM", "EINC_CAP", "ESOP", "FORG_FLAT", "HOUS_CRD", "HOUS_LEASE", "HOUS_MORT", "HOUS_OLD",
        "HOUS_SUB", "INS", "ISA", "LTFUND", "MED", "PENS_ACCT", "PERS", "PERS_PENS", "POLI", "RENT", "SBIZ", "STND",
        "TOT_LIM", "VENT", "VENT_SHARE" };
    // Uses the same cached setup as the run, so a call inside the transaction also saves the later
    // settlements from reading these sets again.
    YearSetup &setup = yearSetup(connection, year);
    YearFigures figures(connection, setup.figures, year);
    // Refuses at the first code without rows. It tests whole sets, so a single missing sequence
    // number shows up only in a calculation that reads it.
    for (const char *code : codes)
        figures.need(code);
    // These two may be absent from a year. They are asked for only so that an unconfirmed set of
    // theirs is reported too.
    figures.optional("MARRY");
    figures.optional("TOWN");
    return figures.flagged();
}

QString yearEndCardRefusal(db::Connection &connection, const QString &empNo, const QString &year)
{
    db::Query q(connection,
        QStringLiteral("SELECT B.EMP_K_NAME FROM QE020MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
                       " WHERE A.EMP_NO = :pEMP_NO AND A.YCAL_YEAR = :pYCAL_YEAR AND %1")
            .arg(cardsDifferSql()));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year).exec();
    // Empty when the amounts agree, and also when the employee has no base row of the year or no
    // QA010MS row, because the join then returns nothing.
    return q.next() ? cardRefusal(empNo, q.str(0)) : QString();
}

QStringList settleYearEnd(db::Connection &connection, const QString &empNo, const QString &year, const QString &type,
    const database::CounterUser &user)
{
    if (!isSettlementYear(year))
        db::DbError::raise(20635, QStringLiteral("정산년도를 제대로 입력하세요."));
    auto row = readMaster(connection, empNo, year);
    if (!row)
        db::DbError::raise(20631, QStringLiteral("연말정산 기초자료가 존재하지 않습니다."));
    // A row of another type is passed over with an empty list and without a refusal, before the
    // filed and card checks are made. An empty `type` accepts any row.
    if (!type.isEmpty() && row->value(QStringLiteral("YCAL_TYPE")) != type)
        return {};
    // One filed row blocks the whole year, for employees whose own row is not filed as well.
    if (row->value(QStringLiteral("FILED")) == u"Y")
        db::DbError::raise(20632, fileCreatedRefusal(QStringLiteral("정산")));
    if (row->value(QStringLiteral("CARDS_DIFFER")) == u"Y")
        db::DbError::raise(20633, cardRefusal(empNo, row->value(QStringLiteral("EMP_K_NAME"))));

    // The accounts are settled before the calculation, and the row is read again so that the run
    // works with the declaration as that call leaves it.
    if (row->value(QStringLiteral("ACCOUNTS")) == u"Y") {
        settlePensionSavings(connection, year, empNo, user);
        row = readMaster(connection, empNo, year);
    }

    YearSetup &setup = yearSetup(connection, year);
    const TaxRates &rates = setup.rates;
    // Created for this employee alone, so the returned codes are those his own calculation used,
    // although the sets behind them are shared.
    YearFigures figures(connection, setup.figures, year);
    Inputs in;
    in.year = year;
    in.row = *row;
    in.here = readPaySums(
        connection, "QE021DT", "YCAL_SAL_AMT", "YCAL_BON1_AMT", "YCAL_BON2_AMT", "YCAL_UNIN_AMT", nullptr, empNo, year);
    // The literal "0" takes the place of a dues column, so union dues count from the current
    // employer only.
    in.before = readPaySums(connection, "QE022DT", "YCAL_SAL_TOT_AMT", "YCAL_BON1_TOT_AMT", "YCAL_BON2_TOT_AMT", "0",
        "YCAL_SEQ_NO", empNo, year);
    in.persons = readPersons(connection, empNo, year);

    RunColumns result = calculate(in, figures, rates, true);
    // The flat rate takes no deductions or credits, so both routes would give the same result and
    // the second is skipped.
    if (!in.yes("FORG_SMPL_RATE_YN")) {
        RunColumns standard = calculate(in, figures, rates, false);
        // Strictly lower: when both routes give the same tax, the itemized result is kept.
        if (standard.at("TAX_CALC_AMT") < result.at("TAX_CALC_AMT"))
            result = std::move(standard);
    }

    // An existing number is kept when the year is calculated again, and a new one is drawn only
    // when the column is empty.
    QString mngNo = row->value(QStringLiteral("YCAL_MNG_NO"));
    if (mngNo.isEmpty())
        mngNo = nextYearEndMngNo(connection, year, user).value_or(QString());
    // A calculated year is calculated again from the start: marked 'N' first, its new results then
    // written as the calculation marks it 'Y', as every first calculation is.
    db::Query reopen(connection,
        QStringLiteral("UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO"
                       " AND YCAL_CALC_YN = 'Y'"));
    // On a first calculation no row is marked 'Y', and this statement changes nothing.
    reopen.bind(QStringLiteral("pYCAL_YEAR"), year).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    QStringList assignments;
    // Each entry becomes "YCAL_TAX_AMT = :pTAX_AMT" or the like: the column carries the prefix and
    // the placeholder does not. The loop below binds by the same rule.
    for (const auto &[column, value] : result)
        assignments << QStringLiteral("YCAL_%1 = :p%1").arg(QLatin1String(column.data(), qsizetype(column.size())));
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET %1, YCAL_MNG_NO = :pYCAL_MNG_NO, YCAL_CALC_YN = 'Y',"
                       " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO")
            .arg(assignments.join(QStringLiteral(", "))));
    for (const auto &[column, value] : result)
        q.bind(QStringLiteral("p") + QLatin1String(column.data(), qsizetype(column.size())), value);
    // Without a number an invalid QVariant is bound instead of an empty text. The date is the
    // setup's stamp, so all rows settled with the same setup in one transaction share one time.
    q.bind(QStringLiteral("pYCAL_MNG_NO"), mngNo.isEmpty() ? QVariant() : QVariant(mngNo))
        .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), setup.stamp)
        .bind(QStringLiteral("pU_IP"), user.ip)
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    return figures.flagged();
}

} // namespace insa::procs::settlement
