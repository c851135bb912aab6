#include "database/procs/settlement/EarnedIncomeRecords.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

// A column of a side-by-side list: its name (the number is not part of it), the expression over
// the numbered row D (and the settlement M where a join gives one), whether it is a text, and for
// the row numbered 1 only another expression.
struct SideColumn
{
    const char *name;
    // Chooses both the default expression and the way the result is read back: as a string, or as
    // a decimal whose zero is dropped.
    bool isText;
    const char *expression = nullptr; // default: D.<name>, an amount NULL as 0
    // Used only in a list that covers number 1. It may refer to M only when the caller's FROM
    // clause joins it, as the dependants' clause does.
    const char *firstExpression = nullptr;
};

// A list that turns an employee's numbered rows of the year into one row per employee, each
// numbered row's values side by side: MAX(CASE WHEN number = n THEN expression END) grouped by
// employee, for n from `first` to `last`. The numbers are compared as numbers.
class SideBySide
{
public:
    // Runs one query that yields a row per employee and replaces what an earlier call read. It
    // expects one source row per employee and number: with two, MAX would pick the largest value
    // of each column separately and mix the rows. An employee with no number between first and
    // last gets no entry at all.
    void read(db::Connection &connection, const QString &year, const QString &fromClause, const QString &numberColumn,
        std::span<const SideColumn> columns, int first, int last)
    {
        m_rows.clear();
        m_first = first;
        QStringList select { QStringLiteral("D.EMP_NO") };
        // The result columns are the employee number, then for each number a presence flag
        // followed by all its values. The index arithmetic in the read loop depends on this order.
        for (int n = first; n <= last; ++n) {
            // Whether the employee has the number, then its values.
            select << QStringLiteral("MAX(CASE WHEN D.%1 = %2 THEN 1 END) V%2").arg(numberColumn).arg(n);
            for (qsizetype i = 0; i < qsizetype(columns.size()); ++i) {
                const SideColumn &c = columns[size_t(i)];
                // The choice goes from special to general: the expression for number 1, the
                // column's own expression, then the default built from its name.
                const char *given = n == 1 && c.firstExpression ? c.firstExpression : c.expression;
                const QString expression = given
                    ? QString::fromLatin1(given)
                    : QString::fromLatin1(c.isText ? "D.%1" : "COALESCE(D.%1, 0)").arg(QLatin1String(c.name));
                // The alias joins the row number and the column's position, so V2_0 is the first
                // column of number 2. The values are read back by index, not by alias.
                select << QStringLiteral("MAX(CASE WHEN D.%1 = %2 THEN %3 END) V%2_%4")
                              .arg(numberColumn)
                              .arg(n)
                              .arg(expression)
                              .arg(i);
            }
        }
        // Table names, column names and the number range go into the SQL text because identifiers
        // cannot be bound; the year is a bound parameter. The first arg call fills three places at
        // once, the next two fill %4 and %5.
        db::Query q(connection,
            QStringLiteral("SELECT %1\n%2\nWHERE D.YCAL_YEAR = :pYCAL_YEAR AND D.%3 BETWEEN %4 AND %5\nGROUP BY "
                           "D.EMP_NO")
                .arg(select.join(QStringLiteral(",\n ")), fromClause, numberColumn)
                .arg(first)
                .arg(last));
        q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
        const int count = int(columns.size());
        while (q.next()) {
            // Not numbered rows but places: index 0 belongs to the number `first`, so a list read
            // for 4 to 6 keeps number 5 at index 1.
            QVector<SlotValues> slots(last - first + 1);
            for (int n = 0; n < slots.size(); ++n) {
                // Tests the flag in front of the number's values. With the 10 account columns, the
                // flag of number 1 is at index 1 and that of number 2 at 1 + 1 * 11 = 12.
                if (q.isNull(1 + n * (count + 1))) // a number the employee lacks
                    continue;
                for (int i = 0; i < count; ++i) {
                    // Skips the employee number and the flag: with 10 columns, the first value of
                    // number 2 is at 2 + 1 * 11 + 0 = 13.
                    const int index = 2 + n * (count + 1) + i;
                    // A NULL leaves the column unset in the slot, as a zero amount does below. An
                    // amount therefore ends up the same whether its expression turns NULL into 0
                    // or not.
                    if (q.isNull(index))
                        continue;
                    const SideColumn &column = columns[size_t(i)];
                    if (column.isText) {
                        slots[n].setText(column.name, q.str(index));
                    } else {
                        const Decimal value = q.decimal(index);
                        if (!value.isZero())
                            slots[n].setNumber(column.name, value);
                    }
                }
            }
            m_rows.insert(q.str(0), slots);
        }
    }

    // The employee's slots numbered `from` to `to` (empty ones for numbers he lacks or beyond).
    QVector<SlotValues> slots(const QString &empNo, int from, int to) const
    {
        // The result has to - from + 1 slots whatever was read, so callers can rely on its length.
        QVector<SlotValues> out(to - from + 1);
        // An unknown employee leaves all slots empty. For a known one, QVector::value gives an
        // empty slot for an index outside the list instead of failing.
        const auto it = m_rows.constFind(empNo);
        if (it != m_rows.constEnd())
            for (int n = from; n <= to; ++n)
                out[n - from] = it->value(n - m_first);
        return out;
    }

private:
    // By employee number; the position in the vector is the row's number minus m_first.
    QHash<QString, QVector<SlotValues>> m_rows;
    int m_first = 1;
};

// Fields 1 to 6 of every detail record: kind, data code, tax office, the employee's serial,
// business number, resident number.
FixedWidthRecord detailHead(const char *kind, const EarnedIncomeRow &row, int serial, const FilingCompany &company)
{
    // The head takes 1 + 2 + 3 + 6 + 10 + 13 = 35 bytes. The filler lengths at the end of each
    // record count on this, so a change of width here must be balanced in all six kinds.
    FixedWidthRecord r;
    r.literal(QLatin1String(kind))
        .literal(QStringLiteral("20"))
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(company.bizNo, 10)
        .right(row.socId, 13);
    return r;
}

// Takes the number by value, so the caller's string stays as it is. A dash would take up a place
// in a 13-byte field: 13 digits with one dash are 14 characters before and 13 after.
QString withoutDashes(QString number)
{
    return number.remove(u'-');
}

// The dependant's amounts in slot order, from s15 on; "" stands for a field of ten zeros and
// "0" for the literal "0".
constexpr const char *kDependantAmounts[] = { "YCAL_INSU_11_AMT", "YCAL_INSU_13_AMT", "YCAL_INSU_AMT",
    "YCAL_INSU_21_AMT", "YCAL_MEDI_AMT", "YCAL_MEDI_BABY_AMT", "YCAL_MEDI_BON_AMT", "YCAL_MEDI_OBST_AMT",
    "YCAL_MEDI_INSU_AMT", "YCAL_EDUC_AMT", "YCAL_EDUC3_AMT", "YCAL_CARD_AMT", "YCAL_DEBT_AMT", "YCAL_CASH_AMT",
    "YCAL_BOOK_AMT", "YCAL_MART_AMT", "YCAL_TRAN_AMT", "YCAL_CARD_2020_AMT", "YCAL_CARD_2024_AMT",
    "YCAL_GIBU_AMT", // 13 bytes
    "", "YCAL_INSU_12_AMT", "YCAL_INSU_14_AMT", "YCAL_INSU2_AMT", "YCAL_INSU_22_AMT", "YCAL_MEDI2_AMT",
    "YCAL_MEDI_BABY2_AMT", "YCAL_MEDI_BON2_AMT", "YCAL_MEDI_OBST2_AMT", "0", "YCAL_MEDI_INSU2_AMT", "YCAL_EDUC2_AMT",
    "YCAL_EDUC4_AMT", "YCAL_CARD2_AMT", "YCAL_DEBT2_AMT", "YCAL_BOOK2_AMT", "YCAL_MART2_AMT", "YCAL_TRAN2_AMT",
    "YCAL_CARD2_2020_AMT", "YCAL_CARD2_2024_AMT",
    "YCAL_GIBU2_AMT", // 13 bytes
    "" };

// The dependant's flags of s5 to s13, one byte each.
constexpr const char *kDependantFlags[] = { "YCAL_BASI", "YCAL_OBST", "YCAL_WOMN_YN", "YCAL_OLD_YN", "YCAL_ONE_YN",
    "YCAL_BON_YN", "YCAL_CHID", "YCAL_EDUC_GUBUN", "YCAL_MERRY_YN" };

// Builds SQL text by joining adjacent literals, so the argument must be a string literal. Each
// term of a sum needs the wrapping, because in SQL 100 + NULL is NULL and one missing amount would
// wipe out the total.
#define INSA_NZ(C) "COALESCE(D." C ", 0)"
// Slots are read by name, so the order here is free, but every name in kDependantFlags and
// kDependantAmounts must appear. Both 2024 card amounts are sums computed in the query; only the
// first includes a cash amount. M is used only for dependant 1: with dues of 120000 and a
// YCAL_GIBU2_AMT of 50000, his field carries 170000. If M is absent or its YCAL_STND_DTAX is NULL,
// the comparison with 0 is not true and the two insurance amounts become 0.
const SideColumn kDependantColumns[] = {
    { "YCAL_RERA", true },
    { "YCAL_CNTR", true },
    { "YCAL_NAME", true },
    { "YCAL_RESI", true, "FN_ZA010MS_04(D.YCAL_RESI)" },
    { "YCAL_BASI", true },
    { "YCAL_OBST", true },
    { "YCAL_CHID", true },
    { "YCAL_WOMN_YN", true },
    { "YCAL_OLD_YN", true },
    { "YCAL_ONE_YN", true },
    { "YCAL_BON_YN", true },
    { "YCAL_MERRY_YN", true },
    // The kind of education only with education amounts of the first groups.
    { "YCAL_EDUC_GUBUN", true,
        "CASE WHEN " INSA_NZ("YCAL_EDUC_AMT") " + " INSA_NZ("YCAL_EDUC2_AMT") " > 0 AND " INSA_NZ(
            "YCAL_EDUC3_AMT") " + " INSA_NZ("YCAL_EDUC4_AMT") " >= 0 THEN D.YCAL_EDUC_GUBUN END" },
    { "YCAL_INSU_AMT", false },
    { "YCAL_INSU_11_AMT", false },
    { "YCAL_INSU_13_AMT", false },
    { "YCAL_INSU_21_AMT", false },
    { "YCAL_MEDI_AMT", false },
    { "YCAL_MEDI_BON_AMT", false },
    { "YCAL_MEDI_BABY_AMT", false },
    { "YCAL_MEDI_OBST_AMT", false },
    { "YCAL_MEDI_INSU_AMT", false },
    { "YCAL_EDUC_AMT", false },
    { "YCAL_EDUC3_AMT", false },
    { "YCAL_CARD_AMT", false },
    { "YCAL_DEBT_AMT", false },
    { "YCAL_BOOK_AMT", false },
    { "YCAL_MART_AMT", false },
    { "YCAL_TRAN_AMT", false },
    { "YCAL_CASH_AMT", false },
    { "YCAL_GIBU_AMT", false },
    { "YCAL_CARD_2020_AMT", false },
    { "YCAL_INSU2_AMT", false },
    { "YCAL_INSU_22_AMT", false },
    { "YCAL_MEDI2_AMT", false },
    { "YCAL_MEDI_BABY2_AMT", false },
    { "YCAL_MEDI_BON2_AMT", false },
    { "YCAL_MEDI_OBST2_AMT", false },
    { "YCAL_MEDI_INSU2_AMT", false },
    { "YCAL_EDUC2_AMT", false },
    { "YCAL_EDUC4_AMT", false },
    { "YCAL_CARD2_AMT", false },
    { "YCAL_DEBT2_AMT", false },
    { "YCAL_BOOK2_AMT", false },
    { "YCAL_MART2_AMT", false },
    { "YCAL_TRAN2_AMT", false },
    { "YCAL_CARD2_2020_AMT", false },
    // Dependant 1 (the employee) has no insurance of these two under the standard tax credit.
    { "YCAL_INSU_12_AMT", false, nullptr,
        "CASE WHEN M.YCAL_STND_DTAX = 0 THEN " INSA_NZ("YCAL_INSU_12_AMT") " ELSE 0 END" },
    { "YCAL_INSU_14_AMT", false, nullptr,
        "CASE WHEN M.YCAL_STND_DTAX = 0 THEN " INSA_NZ("YCAL_INSU_14_AMT") " ELSE 0 END" },
    // Dependant 1 also carries the union dues of the settlement.
    { "YCAL_GIBU2_AMT", false, nullptr, INSA_NZ("YCAL_GIBU2_AMT") " + COALESCE(M.YCAL_SPCD_5_TRUN_AMT, 0)" },
    { "YCAL_CARD_2024_AMT", false,
        INSA_NZ("YCAL_CARD_AMT") " + " INSA_NZ("YCAL_CASH_AMT") " + " INSA_NZ("YCAL_DEBT_AMT") " + " INSA_NZ(
            "YCAL_BOOK_AMT") " + " INSA_NZ("YCAL_MART_AMT") " + " INSA_NZ("YCAL_TRAN_3M_AMT") " + " INSA_NZ("YCAL_"
                                                                                                            "TRAN_"
                                                                                                            "AMT") },
    { "YCAL_CARD2_2024_AMT", false,
        INSA_NZ("YCAL_CARD2_AMT") " + " INSA_NZ("YCAL_DEBT2_AMT") " + " INSA_NZ("YCAL_BOOK2_AMT") " + " INSA_NZ(
            "YCAL_MART2_AMT") " + " INSA_NZ("YCAL_TRAN2_3M_AMT") " + " INSA_NZ("YCAL_TRAN2_AMT") },
};
#undef INSA_NZ

// The '0000' for a NULL year applies only to an account that exists; a number the employee lacks
// has no value for the column at all.
const SideColumn kAccountColumns[] = {
    { "ANNU_RENO", true }, { "ANNU_CODE", true }, { "ANNU_NAME", true }, { "ANNU_ACCO", true }, { "ANNU_AMT", false },
    { "ANNU_DTRG_AMT", false }, { "ANNU_INVE_YEAR", true, "COALESCE(D.ANNU_INVE_YEAR, '0000')" },
    { "ANNU_INVE_GUBUN", true }, { "ANNU_REG_DATE", true }, { "ANNU_TERM_MM_CNT", true }, // NULL as empty text
};

// The contracts' stored columns; the three resident numbers readable.
const SideColumn kContractColumns[] = {
    { "MONT_NAME", true },
    { "MONT_RESI_NO", true, "FN_ZA010MS_04(D.MONT_RESI_NO)" },
    { "MONT_ADDRESS", true },
    { "MONT_FROM_DATE", true },
    { "MONT_TO_DATE", true },
    { "MONT_AMT", false, "D.MONT_AMT" },
    { "MONT_DAMT", false, "D.MONT_DAMT" },
    { "LENDER_NAME", true },
    { "LENDER_RESI_NO", true, "FN_ZA010MS_04(D.LENDER_RESI_NO)" },
    { "LENDER_FROM_DATE", true },
    { "LENDER_TO_DATE", true },
    { "LENDER_RATE", false, "D.LENDER_RATE" },
    { "LENDER_TOT_AMT", false, "D.LENDER_TOT_AMT" },
    { "LENDER_AMT", false, "D.LENDER_AMT" },
    { "LENDER_INTEREST", false, "D.LENDER_INTEREST" },
    { "LENDER_DAMT", false, "D.LENDER_DAMT" },
    { "LESSOR_NAME", true },
    { "LESSOR_RESI_NO", true, "FN_ZA010MS_04(D.LESSOR_RESI_NO)" },
    { "LESSOR_ADDRESS", true },
    { "HOUSE_TYPE", true },
    { "HOUSE_SPACE", false, "D.HOUSE_SPACE" },
    { "LESSOR_FROM_DATE", true },
    { "LESSOR_TO_DATE", true },
    { "LESSOR_DEPOSIT", false, "D.LESSOR_DEPOSIT" },
};

// Writes 472 bytes: 45 of identity, 9 flags, 1 of filler and 417 of amounts. Record E holds three
// such slots, so a changed width shifts every later field.
void dependantSlot(FixedWidthRecord &r, const SlotValues &d)
{
    r.right(d.text("YCAL_RERA"), 1)
        .right(d.text("YCAL_CNTR"), 1)
        .right(d.text("YCAL_NAME"), 30)
        .right(withoutDashes(d.text("YCAL_RESI")), 13);
    // The order of the array is the order in the file; moving an entry moves its byte.
    for (const char *flag : kDependantFlags)
        r.right(d.text(flag), 1);
    r.filler(1);
    // The marker entries write fixed zeros and read no column. The prefix test gives 13 bytes to
    // both donation amounts, YCAL_GIBU_AMT and YCAL_GIBU2_AMT, and 10 to the other columns.
    for (const char *column : kDependantAmounts) {
        const QLatin1String name(column);
        if (name.isEmpty())
            r.literal(QStringLiteral("0000000000"));
        else if (name == QLatin1String("0"))
            r.literal(QStringLiteral("0"));
        else
            r.amount(d.number(column), name.startsWith(QLatin1String("YCAL_GIBU")) ? 13 : 10);
    }
}

// Writes 120 bytes per account, whether or not the slot is filled.
void accountSlot(FixedWidthRecord &r, const SlotValues &a)
{
    const bool pension = a.text("ANNU_RENO") == u"81";
    r.right(a.text("ANNU_RENO"), 2)
        .right(a.text("ANNU_CODE"), 3)
        .left(a.text("ANNU_NAME"), 60)
        .left(a.text("ANNU_ACCO"), 20)
        .amount(a.number("ANNU_AMT"), 10)
        .amount(a.number("ANNU_DTRG_AMT"), 10)
        .right(a.text("ANNU_INVE_YEAR"), 4)
        .right(a.text("ANNU_INVE_GUBUN"), 1);
    // Both branches write 8 + 2 bytes, so the next account starts at the same place. An empty slot
    // has no code '81' and takes the zeros.
    if (pension)
        r.date(a.text("ANNU_REG_DATE")).right(a.text("ANNU_TERM_MM_CNT"), 2);
    else
        r.literal(QStringLiteral("00000000")).literal(QStringLiteral("00"));
}

// Writes 653 bytes per contract: the rent part first, then the loan, then the deposit lease. One
// source row supplies all three parts.
void contractSlot(FixedWidthRecord &r, const SlotValues &h, bool withSpace)
{
    r.left(h.text("MONT_NAME"), 60).right(withoutDashes(h.text("MONT_RESI_NO")), 13).right(h.text("HOUSE_TYPE"), 1);
    // The flag changes only the content, not the width: five bytes are written either way. Record
    // G passes true for the first contract and false for the second.
    if (withSpace)
        r.amount(h.number("HOUSE_SPACE"), 5);
    else
        r.literal(QStringLiteral("00000"));
    r.left(h.text("MONT_ADDRESS"), 150)
        .date(h.text("MONT_FROM_DATE"))
        .date(h.text("MONT_TO_DATE"))
        .amount(h.number("MONT_AMT"), 10)
        .amount(h.number("MONT_DAMT"), 10)
        .left(h.text("LENDER_NAME"), 60)
        .right(withoutDashes(h.text("LENDER_RESI_NO")), 13)
        .date(h.text("LENDER_FROM_DATE"))
        .date(h.text("LENDER_TO_DATE"))
        .amount(h.number("LENDER_RATE"), 4)
        .amount(h.number("LENDER_TOT_AMT"), 10)
        .amount(h.number("LENDER_AMT"), 10)
        .amount(h.number("LENDER_INTEREST"), 10)
        .amount(h.number("LENDER_DAMT"), 10)
        .left(h.text("LESSOR_NAME"), 60)
        .right(withoutDashes(h.text("LESSOR_RESI_NO")), 13)
        .filler(1)
        .literal(QStringLiteral("00000"))
        .left(h.text("LESSOR_ADDRESS"), 150)
        .date(h.text("LESSOR_FROM_DATE"))
        .date(h.text("LESSOR_TO_DATE"))
        .amount(h.number("LESSOR_DEPOSIT"), 10);
}

// Lets the builders accept fewer slots than the record holds: a missing one is written as an empty
// slot, which keeps the record at its full length.
SlotValues slotAt(std::span<const SlotValues> slots, size_t i)
{
    return i < slots.size() ? slots[i] : SlotValues();
}

// D: the year's previous employers numbered below 9 of employees with a settlement of the year.
class PreviousEmployers : public EarnedIncomeDetail
{
public:
    // The join drops previous employers of employees without a settlement row in the year. The
    // ORDER BY matters: rows are appended as they arrive, so each employee's list, and thus his
    // records, follow YCAL_SEQ_NO.
    void read(db::Connection &connection, const QString &year) override
    {
        m_rows.clear();
        m_count = 0;
        db::Query q(connection,
            QStringLiteral("SELECT S.EMP_NO, S.YCAL_SEQ_NO, S.YCAL_COMP_NAME, S.YCAL_BUSN_NO, S.YCAL_SAL_TOT_AMT, "
                           "S.YCAL_BON1_TOT_AMT, S.YCAL_BON2_TOT_AMT, S.YCAL_TAX_INCM_AMT, S.YCAL_TAX_RESD_AMT, "
                           "S.YCAL_TAX_SPC_AMT, S.YCAL_BGN_DATE, S.YCAL_END_DATE\n"
                           "FROM QE022DT S\n"
                           "JOIN QE020MS A ON A.YCAL_YEAR = S.YCAL_YEAR AND A.EMP_NO = S.EMP_NO\n"
                           "WHERE S.YCAL_YEAR = :pYCAL_YEAR AND S.YCAL_SEQ_NO < 9\n"
                           "ORDER BY S.EMP_NO, S.YCAL_SEQ_NO"));
        q.bind(QStringLiteral("pYCAL_YEAR"), year).exec();
        // Holds the query by reference and so reads the current row each time it is called.
        // Amounts are rounded to whole units before they become integers.
        auto whole = [&](const char *c) { return q.decimal(QLatin1String(c)).rounded(0).toInt64(); };
        while (q.next()) {
            PreviousEmployer p;
            p.seqNo = whole("YCAL_SEQ_NO");
            p.compName = q.str(QStringLiteral("YCAL_COMP_NAME"));
            p.busnNo = q.str(QStringLiteral("YCAL_BUSN_NO"));
            p.bgnDate = q.str(QStringLiteral("YCAL_BGN_DATE"));
            p.endDate = q.str(QStringLiteral("YCAL_END_DATE"));
            p.salTotAmt = whole("YCAL_SAL_TOT_AMT");
            p.bon1TotAmt = whole("YCAL_BON1_TOT_AMT");
            p.bon2TotAmt = whole("YCAL_BON2_TOT_AMT");
            p.taxIncmAmt = whole("YCAL_TAX_INCM_AMT");
            p.taxResdAmt = whole("YCAL_TAX_RESD_AMT");
            p.taxSpcAmt = whole("YCAL_TAX_SPC_AMT");
            m_rows[q.str(QStringLiteral("EMP_NO"))] << p;
            // Counted by row, since the size of m_rows would give the number of employees instead.
            ++m_count;
        }
    }
    qint64 rowCount() const override { return m_count; }
    QVector<FixedWidthRecord> records(
        const EarnedIncomeRow &row, int serial, const FilingCompany &company) const override
    {
        QVector<FixedWidthRecord> out;
        // An employee without previous employers gives an empty list and so no D record.
        for (const PreviousEmployer &p : m_rows.value(row.empNo))
            out << earnedIncomeRecordD(row, serial, company, p);
        return out;
    }

private:
    QHash<QString, QVector<PreviousEmployer>> m_rows;
    qint64 m_count = 0;
};

// A kind written from a side-by-side list.
class SideBySideKind : public EarnedIncomeDetail
{
public:
    // Neither F nor G supplies a count; the rows of kind D are the ones record B needs.
    qint64 rowCount() const override { return 0; }

protected:
    SideBySide m_list;
};

// E: the dependants numbered 1 to 9 in three lists, one per record (1 to 3, 4 to 6, 7 to 9);
// dependant 1's settlement values come from the settlement row of the year.
class Dependants : public EarnedIncomeDetail
{
public:
    void read(db::Connection &connection, const QString &year) override
    {
        // One query per record: list 0 reads numbers 1 to 3, list 1 reads 4 to 6, list 2 reads 7
        // to 9. The same bounds are computed again in records() and must agree with these.
        for (int list = 0; list < 3; ++list)
            m_lists[list].read(connection, year,
                QStringLiteral(
                    "FROM QE023DT D LEFT JOIN QE020MS M ON M.YCAL_YEAR = D.YCAL_YEAR AND M.EMP_NO = D.EMP_NO"),
                QStringLiteral("YCAL_SEQ_NO"), kDependantColumns, 3 * list + 1, 3 * list + 3);
    }
    qint64 rowCount() const override { return 0; }
    QVector<FixedWidthRecord> records(
        const EarnedIncomeRow &row, int serial, const FilingCompany &company) const override
    {
        QVector<FixedWidthRecord> out;
        // The highest dependant number of the settlement decides how many records are written, not
        // the rows found. A record whose dependants are missing from the list is still written,
        // with empty slots.
        for (int recordNo : dependantRecordNumbers(row.amount(QStringLiteral("YCAL_FAM_LAST_NO")))) {
            // Record 2 starts at 3 * 1 + 1 = 4 and takes numbers 4 to 6 from the second list.
            const int first = 3 * (recordNo - 1) + 1;
            out << earnedIncomeRecordE(
                row, serial, company, recordNo, m_lists[recordNo - 1].slots(row.empNo, first, first + 2));
        }
        return out;
    }

private:
    SideBySide m_lists[3];
};

// F (accounts 1 to 6) and G (contracts 1 and 2): one record over the numbered rows of a table.
class OneRecordKind : public SideBySideKind
{
public:
    using Builder
        = FixedWidthRecord (*)(const EarnedIncomeRow &, int, const FilingCompany &, std::span<const SlotValues>);
    // `columns` is only viewed, not copied, so the array behind it must outlive the object; the
    // arrays passed in this file are static. `numbers` must match the slots that `build` writes, 6
    // for F and 2 for G.
    OneRecordKind(const char *table, std::span<const SideColumn> columns, int numbers, Builder build)
        : m_table(QLatin1String(table))
        , m_columns(columns)
        , m_numbers(numbers)
        , m_build(build)
    {
    }
    void read(db::Connection &connection, const QString &year) override
    {
        m_list.read(connection, year, QStringLiteral("FROM %1 D").arg(m_table), QStringLiteral("SEQ_NO"), m_columns, 1,
            m_numbers);
    }
    QVector<FixedWidthRecord> records(
        const EarnedIncomeRow &row, int serial, const FilingCompany &company) const override
    {
        // Gives exactly one record even for an employee with no rows, then with empty slots.
        // Whether he should have one is for the caller to decide, through
        // EarnedIncomeDetails::applies.
        return { m_build(row, serial, company, m_list.slots(row.empNo, 1, m_numbers)) };
    }

private:
    QString m_table;
    std::span<const SideColumn> m_columns;
    int m_numbers;
    Builder m_build;
};

// H (the donation groups) and I (the donations of the year) share the year's donations, read
// once by the H kind.
class Donations : public EarnedIncomeDetail
{
public:
    Donations(std::shared_ptr<DonationRows> rows, bool groups)
        : m_rows(std::move(rows))
        , m_groups(groups)
    {
    }
    void read(db::Connection &connection, const QString &year) override
    {
        if (m_groups)
            m_rows->read(connection, year);
    }
    qint64 rowCount() const override { return m_groups ? m_rows->groups().size() : m_rows->donations().size(); }
    QVector<FixedWidthRecord> records(
        const EarnedIncomeRow &row, int serial, const FilingCompany &company) const override
    {
        QVector<FixedWidthRecord> out;
        // Numbers the employee's records from 1, separately for H and I, and starts again for the
        // next employee.
        int number = 0;
        if (m_groups)
            for (const DonationGroup &g : m_rows->groupsOf(row.empNo))
                out << earnedIncomeRecordH(row, serial, company, g, ++number);
        else
            for (const Donation &d : m_rows->donationsOf(row.empNo))
                out << earnedIncomeRecordI(row, serial, company, d, ++number);
        return out;
    }

private:
    std::shared_ptr<DonationRows> m_rows;
    bool m_groups;
};

} // namespace

// The thresholds are 1, 4 and 7: a highest dependant of 5 gives records 1 and 2, 0 gives none, and
// anything from 7 up gives all three.
QVector<int> dependantRecordNumbers(qint64 highestDependant)
{
    QVector<int> out;
    for (int recordNo = 1; recordNo <= 3; ++recordNo)
        if (highestDependant >= 3 * (recordNo - 1) + 1)
            out << recordNo;
    return out;
}

// The fields before the filler add up to 732 bytes, and 732 + 1278 = 2010. The two periods differ
// in source: the first comes from the previous employer, the second from the employee's own
// settlement and is zeros for nationals.
FixedWidthRecord earnedIncomeRecordD(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const PreviousEmployer &p)
{
    const QString noDate = QStringLiteral("00000000");
    FixedWidthRecord r = detailHead("D", row, serial, company);
    r.literal(QStringLiteral("2"))
        .literal(QStringLiteral("2"))
        .left(p.compName, 60)
        .right(p.busnNo, 10) // 10
        .date(p.bgnDate)
        .date(p.endDate);
    // 13, 14: the employee's own reduction period of record C.
    if (row.national())
        r.literal(noDate).literal(noDate);
    else
        r.date(row.bgnDate).date(row.endDate);
    r.amount(p.salTotAmt, 11).amount(p.bon1TotAmt, 11).amount(p.bon2TotAmt, 11); // 15-17
    // Fields with no source in PreviousEmployer are written as zero amounts, not left out, so that
    // the fields after them keep their positions.
    for (int i = 0; i < 6; ++i) // 18-23
        r.amount(qint64(0), 11);
    r.amount(p.totAmt(), 11); // 24
    for (int i = 0; i < 45; ++i) // 25-69
        r.amount(qint64(0), 10);
    r.amount(p.taxIncmAmt, 11) // 70
        .amount(p.taxResdAmt, 10)
        .amount(p.taxSpcAmt, 10)
        .amount(p.seqNo, 2)
        .filler(1278);
    return r;
}

// The length is 35 + 3 * 472 + 2 + 557 = 2010. `dependants` holds only this record's three, so
// index 0 is dependant 4 in record 2.
FixedWidthRecord earnedIncomeRecordE(const EarnedIncomeRow &row, int serial, const FilingCompany &company, int recordNo,
    std::span<const SlotValues> dependants)
{
    FixedWidthRecord r = detailHead("E", row, serial, company);
    for (size_t i = 0; i < 3; ++i)
        dependantSlot(r, slotAt(dependants, i));
    r.amount(qint64(recordNo), 2).filler(557);
    return r;
}

FixedWidthRecord earnedIncomeRecordF(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, std::span<const SlotValues> accounts)
{
    FixedWidthRecord r = detailHead("F", row, serial, company);
    for (size_t i = 0; i < 6; ++i)
        accountSlot(r, slotAt(accounts, i));
    // The 1080 bytes equal nine more account slots of 120. With them the length is 35 + 720 + 1080
    // + 2 + 173 = 2010.
    r.filler(1080).literal(QStringLiteral("01")).filler(173);
    return r;
}

FixedWidthRecord earnedIncomeRecordG(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, std::span<const SlotValues> contracts)
{
    FixedWidthRecord r = detailHead("G", row, serial, company);
    r.literal(QStringLiteral("01"));
    contractSlot(r, slotAt(contracts, 0), true);
    contractSlot(r, slotAt(contracts, 1), false);
    // The 653 bytes equal one more contract slot, giving 35 + 2 + 2 * 653 + 653 + 2 + 12 = 2010.
    r.filler(653).literal(QStringLiteral("01")).filler(12);
    return r;
}

// The resident number in the head comes from the settlement row, while the name and the national
// mark come from the donation group. Field 17 is what is left of tranAmt: 1000000 less 300000 in
// dedu2Amt and 200000 in disAmt gives 500000.
FixedWidthRecord earnedIncomeRecordH(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const DonationGroup &g, int number)
{
    FixedWidthRecord r = detailHead("H", row, serial, company);
    r.literal(g.national() ? QStringLiteral("1") : QStringLiteral("9"))
        .right(g.empName, 30)
        .right(g.rera, 2)
        .right(g.provYear, 4)
        .amount(g.totAmt, 13) // 11
        .amount(g.deduAmt, 13)
        .amount(g.tranAmt, 13)
        .amount(qint64(0), 13)
        .amount(g.dedu2Amt, 13) // 15
        .amount(g.disAmt, 13)
        .amount(g.tranAmt - g.dedu2Amt - g.disAmt, 13)
        .amount(qint64(number), 5)
        .filler(1842);
    return r;
}

// Writes one donation. Its amount fills both fields 16 and 17, and field 19 is a fixed zero; the
// 218 bytes before the filler and its 1792 make 2010.
FixedWidthRecord earnedIncomeRecordI(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const Donation &d, int number)
{
    FixedWidthRecord r = detailHead("I", row, serial, company);
    r.right(d.rera, 2)
        .right(d.gubun, 1)
        .right(d.rera == u"20" ? QString() : d.reno, 13) // no donee number for code '20'
        .right(d.name, 60) // 10
        .right(d.reraCode, 1)
        .right(d.ioType, 1)
        .right(d.reraName, 30)
        .right(d.resiNo, 13)
        .amount(d.coun, 5) // 15
        .amount(d.amt, 13)
        .amount(d.amt, 13)
        .amount(d.appAmt, 13)
        .amount(qint64(0), 13)
        .amount(qint64(number), 5) // 20
        .filler(1792);
    return r;
}

void addEarnedIncomeDetailKinds(EarnedIncomeDetails &details)
{
    auto donations = std::make_shared<DonationRows>();
    details.kinds[EarnedIncomeDetails::D] = std::make_unique<PreviousEmployers>();
    details.kinds[EarnedIncomeDetails::E] = std::make_unique<Dependants>();
    details.kinds[EarnedIncomeDetails::F]
        = std::make_unique<OneRecordKind>("QE024MS", kAccountColumns, 6, &earnedIncomeRecordF);
    details.kinds[EarnedIncomeDetails::G]
        = std::make_unique<OneRecordKind>("QE027MS", kContractColumns, 2, &earnedIncomeRecordG);
    details.kinds[EarnedIncomeDetails::H] = std::make_unique<Donations>(donations, true);
    details.kinds[EarnedIncomeDetails::I] = std::make_unique<Donations>(donations, false);
}

} // namespace insa::procs::settlement
