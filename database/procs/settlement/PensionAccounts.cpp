/*
 * Works out one employee's pension and savings accounts for a year and stores the outcome.
 * settlePensionSavings drives the run: it refuses a wrong or already filed year, loads the caps,
 * reads the master row and then the accounts in sequence order. The arithmetic sits in
 * settlePensionAccounts, which touches no database and yields column sums and one deductible
 * amount per account. The driver compares both with what is stored and writes only when something
 * differs, so a repeated run leaves the rows and their audit columns alone. The column list of
 * mappedColumns ties the parts together: it fixes what is read, compared and written.
 */
#include "database/procs/settlement/PensionAccounts.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/Figures.h"
#include "database/procs/settlement/YearEndRules.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace insa::procs::settlement {

namespace {

// A venture investment year's columns at 100 %, 70 % and 30 %.
struct VentureColumns
{
    // Compared as text with the account's investment year.
    const char *year;
    // The index carries the meaning: 0 is the 100 % share, 1 the 70 % share, 2 the 30 % share, as
    // settlePensionAccounts fills them.
    std::array<const char *, 3> columns;
};
// The addresses of these entries serve as map keys while the totals are gathered, so a year needs
// exactly one entry, and the table has to outlive the calculation. The column numbers fall from
// left to right because the 100 % share comes first.
const std::array<VentureColumns, 3> kVentureColumns { {
    { "2022", { "YCAL_NTXD_3_8_AMT", "YCAL_NTXD_3_7_AMT", "YCAL_NTXD_3_6_AMT" } },
    { "2023", { "YCAL_NTXD_3_15_3_AMT", "YCAL_NTXD_3_15_2_AMT", "YCAL_NTXD_3_15_1_AMT" } },
    { "2024", { "YCAL_NTXD_3_16_3_AMT", "YCAL_NTXD_3_16_2_AMT", "YCAL_NTXD_3_16_1_AMT" } },
} };
// Indexed by the year of payment minus 1, so the order here is the order of the years.
const char *const kStockSavingsColumns[] = { "YCAL_NTXD_8_1_AMT", "YCAL_NTXD_8_2_AMT", "YCAL_NTXD_8_3_AMT" };

// Every column the settlement writes, 0 when no account adds to it.
QStringList mappedColumns()
{
    // A column that columnOfKind or the tables above can yield has to be in this list too. One
    // left out would still be summed by settlePensionAccounts but never compared or written.
    QStringList columns { "YCAL_TAXD_11_RETI_DAMT", "YCAL_NTXD_1_AMT", "YCAL_NTXD_2_AMT", "YCAL_SPCD_4_1_1_AMT",
        "YCAL_SPCD_4_1_2_AMT", "YCAL_SPCD_4_1_3_AMT", "YCAL_SPCD_4_1_4_AMT", "YCAL_NTXD_10_AMT", "YCAL_NTXD_11_AMT",
        "YCAL_NTXD_3_1_AMT", "YCAL_TAXD_11_ISA_AMT" };
    for (const char *column : kStockSavingsColumns)
        columns << QLatin1String(column);
    for (const VentureColumns &venture : kVentureColumns)
        for (const char *column : venture.columns)
            columns << QLatin1String(column);
    return columns;
}

// The column of a kind whose whole amount goes to one place; empty for '41', '61' and others.
QString columnOfKind(const QString &kind)
{
    // Kind and column numbers do not run in parallel: '32' goes to 4_1_1 and '31' to 4_1_2. Kinds
    // that share a column, such as '11' and '12', are added up there.
    static const std::map<QString, QString> columns {
        { "11", "YCAL_TAXD_11_RETI_DAMT" },
        { "12", "YCAL_TAXD_11_RETI_DAMT" },
        { "21", "YCAL_NTXD_1_AMT" },
        { "22", "YCAL_NTXD_2_AMT" },
        { "32", "YCAL_SPCD_4_1_1_AMT" },
        { "31", "YCAL_SPCD_4_1_2_AMT" },
        { "34", "YCAL_SPCD_4_1_3_AMT" },
        { "33", "YCAL_SPCD_4_1_4_AMT" },
        { "51", "YCAL_NTXD_10_AMT" },
        { "81", "YCAL_NTXD_11_AMT" },
        { "71", "YCAL_TAXD_11_ISA_AMT" },
        { "72", "YCAL_TAXD_11_ISA_AMT" },
    };
    const auto it = columns.find(kind);
    // The empty text tells the caller to work out the place itself or to count the amount nowhere.
    return it == columns.end() ? QString() : it->second;
}

// Finds the tier columns for a '61' account. Null, for another investment kind or a year outside
// the table, makes the caller use the general investment column.
const VentureColumns *ventureYear(const PensionAccount &account)
{
    if (account.investKind != u"2")
        return nullptr;
    for (const VentureColumns &venture : kVentureColumns)
        if (account.investYear == QLatin1String(venture.year))
            return &venture;
    return nullptr;
}

// What remains of a pool after an amount: the part of the amount the pool still holds.
qint64 take(qint64 &left, qint64 amount)
{
    // The inner max keeps the clamp's upper bound from falling below 0 when a pool is negative,
    // and a negative amount takes nothing. With 300 left, an amount of 500 takes 300 and leaves 0.
    const qint64 part = std::clamp<qint64>(amount, 0, std::max<qint64>(left, 0));
    left -= part;
    return part;
}

// Gives the limits of a figure set, the largest first. Rows without a limit are skipped and equal
// limits stay in the list, so a caller who wants the next lower one has to look for a strictly
// smaller value.
std::vector<qint64> limitsOf(const payroll::FigureSet &set)
{
    std::vector<qint64> limits;
    for (const payroll::FigureRow &row : set.rows)
        if (row.limitAmt)
            limits.push_back(row.limitAmt->toInt64());
    std::sort(limits.begin(), limits.end(), std::greater<>());
    return limits;
}

std::vector<PensionAccount> readAccounts(db::Connection &connection, const QString &year, const QString &empNo)
{
    // The order decides who gets the cap: the pools are used up account by account, so a lower
    // SEQ_NO takes its deductible amount first.
    db::Query q(connection,
        QStringLiteral("SELECT SEQ_NO, ANNU_RENO, ANNU_AMT, ANNU_YEAR, ANNU_INVE_YEAR, ANNU_INVE_GUBUN, ANNU_DTRG_AMT"
                       " FROM QE024MS WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO ORDER BY SEQ_NO"));
    q.bind(QStringLiteral("pYCAL_YEAR"), year).bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    std::vector<PensionAccount> accounts;
    while (q.next()) {
        // The stored deductible starts out as none and is set only from a filled column. An empty
        // column therefore differs even from a computed 0 and gets written.
        accounts.push_back({ static_cast<int>(q.int64(0)), q.str(1), q.int64(2), q.str(3), q.str(4), q.str(5), {} });
        if (!q.isNull(6))
            accounts.back().storedDeductible = q.int64(6);
    }
    return accounts;
}

} // namespace

// Runs two independent reckonings over the accounts. The column sums take the full amounts without
// any cap, while the deductible amounts draw on pools that shrink from account to account.
PensionSettlement settlePensionAccounts(const std::vector<PensionAccount> &accounts, const PensionCaps &caps)
{
    PensionSettlement result;
    // Starting from 0 clears a column whose accounts have gone, and lets the caller look up every
    // mapped column with at().
    for (const QString &column : mappedColumns())
        result.columns[column] = 0;
    // Totals per investment year. The tiers apply to the year's sum, so the split has to wait
    // until all accounts are read.
    std::map<const VentureColumns *, qint64> ventures;

    qint64 pensionLeft = caps.pension, savingsLeft = caps.pensionSavings, housingLeft = caps.housing;
    qint64 personalLeft = caps.personal, collectiveLeft = caps.collective, youngLeft = caps.young;
    for (const PensionAccount &account : accounts) {
        const QString &kind = account.kind;
        const qint64 amount = account.amount;
        if (const QString column = columnOfKind(kind); !column.isEmpty()) {
            result.columns[column] += amount;
        } else if (kind == u"41") {
            // Text that is no number converts to 0 and so falls outside 1 to 3, like any other
            // year: the amount is added to no column.
            const int payYear = account.payYear.toInt();
            if (payYear >= 1 && payYear <= 3)
                result.columns[QLatin1String(kStockSavingsColumns[payYear - 1])] += amount;
        } else if (kind == u"61") {
            if (const VentureColumns *venture = ventureYear(account))
                ventures[venture] += amount;
            else
                result.columns[QStringLiteral("YCAL_NTXD_3_1_AMT")] += amount;
        }

        // Kinds without a branch below, '41' among them, keep 0.
        qint64 deductible = 0;
        if (kind == u"11" || kind == u"12") {
            deductible = take(pensionLeft, amount);
        } else if (kind == u"22") {
            // Pension savings fill the pension pool and their own part of it.
            qint64 left = std::min(pensionLeft, savingsLeft);
            // The draw is made on the smaller of both pools, then taken off each. With 900 left in
            // the pension pool and 600 in the savings part, an amount of 700 gives 600 and leaves
            // 300 and 0. A later '11' can still use the 300, a later '22' cannot.
            deductible = take(left, amount);
            pensionLeft -= deductible;
            savingsLeft -= deductible;
        } else if (kind == u"21") {
            deductible = take(personalLeft, amount);
        } else if (kind == u"31" || kind == u"32" || kind == u"33" || kind == u"34") {
            deductible = take(housingLeft, amount);
        } else if (kind == u"51") {
            deductible = take(collectiveLeft, amount);
        } else if (kind == u"81") {
            deductible = take(youngLeft, amount);
        } else if (kind == u"61" || kind == u"71" || kind == u"72") {
            // These kinds have no pool, so the amount counts in full.
            deductible = amount;
        }
        // Runs once per account whatever its kind, which keeps the index equal to that of the
        // accounts; the update of QE024MS relies on it.
        result.deductible.push_back(deductible);
    }

    // The full tier is held at 0 or above and the next bound at or above the full tier, so the
    // width of the 70 % tier cannot turn negative and upset the clamp below.
    const qint64 fullTier = std::max<qint64>(caps.ventureFull, 0);
    const qint64 seventyTier = std::max(caps.ventureSeventy, fullTier);
    // With bounds of 30 and 50, a year's total of 70 splits into 30 at 100 %, 20 at 70 % and the
    // remaining 20 at 30 %. These are the amounts lying in each tier; the percentages are not
    // applied here.
    for (const auto &[venture, total] : ventures) {
        const qint64 full = std::clamp<qint64>(total, 0, fullTier);
        const qint64 seventy = std::clamp<qint64>(total - fullTier, 0, seventyTier - fullTier);
        result.columns[QLatin1String(venture->columns[0])] += full;
        result.columns[QLatin1String(venture->columns[1])] += seventy;
        result.columns[QLatin1String(venture->columns[2])] += std::max<qint64>(total - seventyTier, 0);
    }
    return result;
}

// Loads the four figure sets first and checks them together, so that one refusal covers whichever
// is absent. Only then are the optional values dereferenced.
PensionCaps pensionCaps(db::Connection &connection, const QString &year)
{
    // The last day of the year picks the figures, so a change within the year counts for the whole
    // of it.
    const QString date = year + QStringLiteral("-12-31");
    const QString pension = QStringLiteral("PENS_ACCT"), housing = QStringLiteral("HOUS_SUB");
    const payroll::Figures figures(connection);
    const payroll::FigureSet pensionSet = figures.inForceIfAny(date, pension);
    const payroll::FigureSet housingSet = figures.inForceIfAny(date, housing);
    const payroll::FigureSet otherSet = figures.inForceIfAny(date, QStringLiteral("ACCT_CAP"));
    const payroll::FigureSet ventureSet = figures.inForceIfAny(date, QStringLiteral("VENT_SHARE"));
    // A figure of a row of the set; none refuses as a missing code does.
    const auto figure = [](const payroll::FigureSet &set, int seq, std::optional<Decimal> payroll::FigureRow::*column) {
        // Takes the first row with this number whose chosen column is filled; the member pointer
        // lets the same search serve limits and upper bounds.
        for (const payroll::FigureRow &row : set.rows)
            if (row.seqNo == seq && row.*column)
                return std::optional<qint64>((row.*column)->toInt64());
        return std::optional<qint64>();
    };
    const auto otherCap = [&](int seq) { return figure(otherSet, seq, &payroll::FigureRow::limitAmt); };
    // The upper bounds of the venture investments' tiers at 100 % (VENT_SHARE 4) and 70 % (3).
    const std::optional<qint64> ventureFull = figure(ventureSet, 4, &payroll::FigureRow::amtTo);
    const std::optional<qint64> ventureSeventy = figure(ventureSet, 3, &payroll::FigureRow::amtTo);
    if (pensionSet.isEmpty() || housingSet.isEmpty() || !otherCap(1) || !otherCap(2) || !otherCap(3) || !ventureFull
        || !ventureSeventy)
        db::DbError::raise(20653, QStringLiteral("[%1]년 연금저축 공제 기준값이 존재하지 않습니다.").arg(year));
    PensionCaps caps;
    const std::vector<qint64> pensionLimits = limitsOf(pensionSet);
    if (!pensionLimits.empty()) {
        caps.pension = pensionLimits.front();
        // Searches for a strictly smaller limit, which passes over repeats of the largest. Limits
        // of 900, 900 and 600 give 900 and 600; a single limit of 900 serves for both.
        const auto below = std::find_if(
            pensionLimits.begin(), pensionLimits.end(), [&](qint64 limit) { return limit < caps.pension; });
        caps.pensionSavings = below == pensionLimits.end() ? caps.pension : *below;
    }
    const std::vector<qint64> housingLimits = limitsOf(housingSet);
    if (!housingLimits.empty())
        caps.housing = housingLimits.front();
    caps.personal = *otherCap(1);
    caps.collective = *otherCap(2);
    caps.young = *otherCap(3);
    caps.ventureFull = *ventureFull;
    caps.ventureSeventy = *ventureSeventy;
    return caps;
}

// Reads and compares everything before the first write, then updates the accounts and after them
// the master row. It opens and commits no transaction, so the caller has to keep both updates
// together.
void settlePensionSavings(
    db::Connection &connection, const QString &year, const QString &empNo, const database::CounterUser &user)
{
    if (!isSettlementYear(year))
        db::DbError::raise(20652, QStringLiteral("정산년도를 제대로 입력하세요."));
    if (yearEndFileCreated(connection, year))
        db::DbError::raise(20651, fileCreatedRefusal(QStringLiteral("정산")));
    const PensionCaps caps = pensionCaps(connection, year);

    const QStringList columns = mappedColumns();
    // The columns are selected in list order, which lets the comparison below use the list index
    // as the result index.
    db::Query master(connection,
        QStringLiteral("SELECT %1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO")
            .arg(columns.join(QStringLiteral(", "))));
    master.bind(QStringLiteral("pYCAL_YEAR"), year).bind(QStringLiteral("pEMP_NO"), empNo);
    master.exec();
    if (!master.next())
        return;
    // With no accounts the run ends here, and amounts already in the master row stay as they are
    // instead of being reset to 0.
    const std::vector<PensionAccount> accounts = readAccounts(connection, year, empNo);
    if (accounts.empty())
        return;
    const PensionSettlement settled = settlePensionAccounts(accounts, caps);

    // Two separate reasons to write: a differing amount also clears the calculated flag, whereas
    // an empty column alone is just filled.
    bool changed = false, empty = false;
    for (int i = 0; i < columns.size(); ++i) {
        empty = empty || master.isNull(i);
        changed = changed || master.int64(i) != settled.columns.at(columns[i]);
    }
    master.close();

    // Read once, so all rows written by this run carry the same time.
    const QString now = procs::auditNow(connection);
    auto bindAudit = [&](db::Query &q) {
        q.bind(QStringLiteral("pYCAL_YEAR"), year)
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
            .bind(QStringLiteral("pU_DATE"), now)
            .bind(QStringLiteral("pU_IP"), user.ip);
    };
    // Accounts whose stored amount already matches are left out and keep their audit columns.
    std::vector<size_t> outdated;
    for (size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].storedDeductible != settled.deductible[i])
            outdated.push_back(i);
    for (size_t i : outdated) {
        db::Query q(connection,
            QStringLiteral(
                "UPDATE QE024MS SET ANNU_DTRG_AMT = :pANNU_DTRG_AMT, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                " U_IP = :pU_IP WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO AND SEQ_NO = :pSEQ_NO"));
        q.bind(QStringLiteral("pANNU_DTRG_AMT"), settled.deductible[i])
            .bind(QStringLiteral("pSEQ_NO"), accounts[i].seqNo);
        bindAudit(q);
        q.exec();
    }
    // A new deductible amount counts as a change even if all column sums stayed equal, so the
    // master row is written and its calculated flag cleared as well.
    changed = changed || !outdated.empty();
    // This return is what makes a second run with the same data write nothing.
    if (!changed && !empty)
        return;

    // Once a write is due, all mapped columns are set, not just the differing ones, which also
    // fills the empty ones.
    QStringList assignments;
    for (const QString &column : columns)
        assignments << QStringLiteral("%1 = :p%1").arg(column);
    // The year-end calculation was based on the old values, so the row has to count as not
    // calculated.
    if (changed)
        assignments << QStringLiteral("YCAL_CALC_YN = 'N'");
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO")
            .arg(assignments.join(QStringLiteral(", "))));
    for (const QString &column : columns)
        q.bind(QStringLiteral("p") + column, settled.columns.at(column));
    bindAudit(q);
    q.exec();
}

} // namespace insa::procs::settlement
