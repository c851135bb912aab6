/*
 * Reads the pay of half a year by employee and month and writes it as a file with one record A,
 * one record B and a record C per employee. HalfYear supplies the month and day bounds, which the
 * queries compare as text. halfYearRows() makes the rows that writeHalfYearFile() totals and
 * writes. halfYearSummary() and leaversLeave() are separate queries on the same pay tables, by
 * month and by employee, and do not feed the file.
 */
#include "database/procs/settlement/HalfYearStatement.h"

#include "platform/db/Query.h"

#include <QHash>
#include <numeric>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

const QString kHalfYearDataCode = QStringLiteral("77");

// The pay lines of the half that count: the runs up to '10'.
const QString kHalfPayLines
    = QStringLiteral("D.PAY_YM >= :pYCAL_BGN_MONT AND D.PAY_YM <= :pYCAL_END_MONT AND D.PAY_CODE <= '10'");

// Goes with kHalfPayLines: a query whose text includes that condition needs both of these
// parameters bound before it runs.
void bindMonths(db::Query &q, const HalfYear &half)
{
    q.bind(QStringLiteral("pYCAL_BGN_MONT"), half.firstMonth())
        .bind(QStringLiteral("pYCAL_END_MONT"), half.lastMonth());
}

QString compact(const QString &date)
{
    return QString(date).remove(u'-');
}

} // namespace

HalfYear HalfYear::of(const QString &year, const QString &halfText)
{
    // Whatever is not "상반기" counts as the second half, an empty text included.
    return { year, halfText != u"상반기" };
}

QString HalfYear::firstMonth() const
{
    return year + (second ? QStringLiteral("07") : QStringLiteral("01"));
}

QString HalfYear::lastMonth() const
{
    return year + (second ? QStringLiteral("12") : QStringLiteral("06"));
}

QString HalfYear::firstDay() const
{
    return year + (second ? QStringLiteral("-07-01") : QStringLiteral("-01-01"));
}

QString HalfYear::lastDay() const
{
    return year + (second ? QStringLiteral("-12-31") : QStringLiteral("-06-30"));
}

QString HalfYear::code() const
{
    return second ? QStringLiteral("2") : QStringLiteral("1");
}

qint64 HalfYearRow::taxTotal() const
{
    // The qint64 start value sets the type of the sum; a plain 0 would add up in int and overflow
    // past about 2.1 billion won.
    return std::accumulate(tax.begin(), tax.end(), qint64(0));
}

qint64 HalfYearRow::ftaxTotal() const
{
    return std::accumulate(ftax.begin(), ftax.end(), qint64(0));
}

qint64 HalfYearRow::totTotal() const
{
    return std::accumulate(tot.begin(), tot.end(), qint64(0));
}

// Two queries are matched in memory by employee number: the first gathers the paid months, the
// second reads the staff in descending number order. `employeeColumns` goes straight before
// B.EMP_ENT_DATE, so it must end with a comma, and it has to supply EMP_NO and the other columns
// read below that the query does not name itself.
QVector<HalfYearRow> halfYearRows(db::Connection &connection, const HalfYear &half, const QString &employeeColumns)
{
    // The employee's months of the half with pay; an allowance not marked non-taxable is taxable.
    struct Month
    {
        // 0 to 5, counted from the first month of the half.
        int index;
        qint64 tax, ftax, tot;
    };
    QHash<QString, QVector<Month>> months;
    {
        // An allowance without a row in QD020MS has no flag and falls into the taxable sum. A
        // month whose lines add up to 0 is dropped, even when its taxable and non-taxable parts
        // cancel out, such as 100 and -100.
        db::Query q(connection,
            QStringLiteral("SELECT D.EMP_NO, D.PAY_YM, SUM(CASE WHEN C.ALLW_FTAX_YN = 'Y' THEN 0 ELSE D.ALLW_AMT END) "
                           "TAX, SUM(CASE WHEN C.ALLW_FTAX_YN = 'Y' THEN D.ALLW_AMT ELSE 0 END) FTAX, "
                           "SUM(D.ALLW_AMT) TOT FROM QD111DT D LEFT JOIN QD020MS C ON C.ALLW_CODE = D.ALLW_CODE "
                           "WHERE %1 GROUP BY D.EMP_NO, D.PAY_YM HAVING SUM(D.ALLW_AMT) <> 0")
                .arg(kHalfPayLines));
        bindMonths(q, half);
        q.exec();
        // The month's place comes from the last two digits: 202409 in the second half gives 9 - 1
        // - 6 = 2, and 202403 in the first gives 2 as well.
        while (q.next())
            months[q.str(QStringLiteral("EMP_NO"))].append(
                { q.str(QStringLiteral("PAY_YM")).right(2).toInt() - 1 - (half.second ? 6 : 0), filingAmount(q, "TAX"),
                    filingAmount(q, "FTAX"), filingAmount(q, "TOT") });
    }

    db::Query q(connection,
        QStringLiteral("SELECT %1 B.EMP_ENT_DATE, B.EMP_RET_DATE, B.EMP_RESIDENT_YN, B.EMP_CNTRY_CODE\n"
                       "FROM QA010MS B WHERE EXISTS (SELECT 1 FROM QD111DT D WHERE D.EMP_NO = B.EMP_NO AND %2)\n"
                       "ORDER BY B.EMP_NO DESC")
            .arg(employeeColumns, kHalfPayLines));
    bindMonths(q, half);
    // The text above has no :pST_DATE of its own; it belongs to the columns passed in, which are
    // thus read as of the last day of the half.
    q.bind(QStringLiteral("pST_DATE"), half.lastDay()).exec();
    QVector<HalfYearRow> rows;
    while (q.next()) {
        const QString empNo = q.str(QStringLiteral("EMP_NO"));
        const QVector<Month> paid = months.value(empNo);
        // EXISTS also finds employees whose months each add up to 0. The first query left those
        // months out, so they get no row.
        if (paid.isEmpty())
            continue;
        HalfYearRow r;
        auto s = [&](const char *name) { return q.str(QLatin1String(name)); };
        r.empNo = empNo;
        r.empName = s("EMP_K_NAME");
        r.socId = s("EMP_SOC_ID").remove(u'-');
        r.cntryIoType = s("EMP_CNTRY_IO_TYPE");
        r.residentYn = s("EMP_RESIDENT_YN");
        r.cntryCode = s("EMP_CNTRY_CODE");
        r.deptName = s("ANN_AFF_DEPT_NAME");
        r.kindName = s("ANN_KIND_NAME");
        r.posName = s("ANN_POS_NAME");
        r.clsName = s("ANN_CLS_NAME");
        const QString entDate = s("EMP_ENT_DATE");
        const QString retDate = s("EMP_RET_DATE");
        // ISO dates sort as text, so plain comparison works. In the second half of 2024 an entry
        // on 2024-09-02 gives 20240902, and an earlier or empty entry date gives 20240701.
        r.stBgnDate = compact(entDate > half.firstDay() ? entDate : half.firstDay());
        // The end is held within the half: no leaving date, or one on or after the last day, gives
        // the last day. Someone who left on 2024-05-31 and was still paid in the second half gets
        // 20240701, the same as the start.
        r.stEndDate = compact(retDate.isEmpty() || retDate >= half.lastDay() ? half.lastDay()
                : retDate <= half.firstDay()                                 ? half.firstDay()
                                                                             : retDate);
        // A month column is the largest of the month's value and the 0 that each other month with
        // pay gives it.
        const bool otherMonths = paid.size() > 1;
        for (int i = 0; i < 6; ++i) {
            for (const Month &m : paid) {
                if (m.index != i)
                    continue;
                // A lone month of -50000 stays negative, but with a second paid month it becomes
                // 0. The three values are floored separately, so the total need not equal its
                // parts: -30 taxable and 50 non-taxable, 20 in all, give 0, 50 and 20.
                r.tax[i] = otherMonths ? std::max<qint64>(m.tax, 0) : m.tax;
                r.ftax[i] = otherMonths ? std::max<qint64>(m.ftax, 0) : m.ftax;
                r.tot[i] = otherMonths ? std::max<qint64>(m.tot, 0) : m.tot;
            }
        }
        rows << r;
    }
    return rows;
}

QVector<HalfYearMonth> halfYearSummary(db::Connection &connection, const HalfYear &half)
{
    // In a run marked PAY_RCAL_YN = 'Y', C002 and C003 go to their own column and TOT_AMT takes
    // just the other allowances of pay code '01'; a run with 'N' or no mark counts whole in
    // TOT_AMT. So a marked '01' run of 1,000,000 plus 200,000 of C002 gives 1,000,000 and 200,000.
    // The non-taxable sum ignores the mark. HAVING leaves out a month that has nothing but marked
    // runs.
    db::Query q(connection,
        QStringLiteral(
            "SELECT D.PAY_YM,\n"
            " SUM(CASE WHEN COALESCE(H.PAY_RCAL_YN, 'N') = 'N' THEN D.ALLW_AMT\n"
            "  WHEN D.PAY_CODE = '01' AND D.ALLW_CODE NOT IN ('C002', 'C003') THEN D.ALLW_AMT ELSE 0 END) TOT_AMT,\n"
            " SUM(CASE WHEN H.PAY_RCAL_YN = 'Y' AND D.ALLW_CODE IN ('C002', 'C003') THEN D.ALLW_AMT ELSE 0 END) "
            "C002_C003,\n"
            " SUM(CASE WHEN C.ALLW_FTAX_YN = 'Y' THEN D.ALLW_AMT ELSE 0 END) ALLW_FTAX_AMT\n"
            "FROM QD111DT D\n"
            "JOIN QD110MS H ON H.PAY_YM = D.PAY_YM AND H.EMP_NO = D.EMP_NO AND H.PAY_CODE = D.PAY_CODE\n"
            "LEFT JOIN QD020MS C ON C.ALLW_CODE = D.ALLW_CODE\n"
            "WHERE %1\n"
            "GROUP BY D.PAY_YM HAVING SUM(CASE WHEN COALESCE(H.PAY_RCAL_YN, 'N') = 'N' THEN 1 ELSE 0 END) > 0\n"
            "ORDER BY D.PAY_YM")
            .arg(kHalfPayLines));
    bindMonths(q, half);
    q.exec();
    QVector<HalfYearMonth> out;
    while (q.next())
        out.append({ q.str(QStringLiteral("PAY_YM")), filingAmount(q, "TOT_AMT"), filingAmount(q, "C002_C003"),
            filingAmount(q, "ALLW_FTAX_AMT") });
    return out;
}

QVector<LeaverLeave> leaversLeave(db::Connection &connection, const QString &payYm)
{
    // The conditions are those of the C002_C003 column in halfYearSummary(), here split by
    // employee for a single month.
    db::Query q(connection,
        QStringLiteral("SELECT D.EMP_NO, B.EMP_K_NAME, D.PAY_YM, SUM(D.ALLW_AMT) C002_C003\n"
                       "FROM QD111DT D\n"
                       "JOIN QD110MS H ON H.PAY_YM = D.PAY_YM AND H.EMP_NO = D.EMP_NO AND H.PAY_CODE = D.PAY_CODE\n"
                       "JOIN QA010MS B ON B.EMP_NO = D.EMP_NO\n"
                       "WHERE D.PAY_YM = :pPAY_YM AND D.PAY_CODE <= '10' AND H.PAY_RCAL_YN = 'Y' AND D.ALLW_CODE IN "
                       "('C002', 'C003')\n"
                       "GROUP BY D.EMP_NO, B.EMP_K_NAME, D.PAY_YM ORDER BY D.EMP_NO"));
    q.bind(QStringLiteral("pPAY_YM"), payYm).exec();
    QVector<LeaverLeave> out;
    while (q.next())
        out.append({ q.str(QStringLiteral("EMP_NO")), q.str(QStringLiteral("EMP_K_NAME")),
            q.str(QStringLiteral("PAY_YM")), filingAmount(q, "C002_C003") });
    return out;
}

FixedWidthRecord halfYearRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate)
{
    // The name width of 30 and the filler of 115 belong together: widening one means shortening
    // the other to keep the record's length.
    FixedWidthRecord r = submitterRecord(kHalfYearDataCode, submissionDate, company, contact, 30);
    r.filler(115);
    return r;
}

FixedWidthRecord halfYearRecordB(const FilingCompany &company, const HalfYear &half, qint64 employees, qint64 taxTotal)
{
    FixedWidthRecord r;
    r.literal(QStringLiteral("B"))
        .literal(kHalfYearDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(1), 6)
        .right(company.name, 40) // 5
        .left(company.repName, 30)
        .right(company.bizNo, 10)
        .right(company.corpNo, 13)
        .right(half.year, 4)
        .literal(half.code()) // 10
        .amount(employees, 10)
        .amount(taxTotal, 13)
        .amount(qint64(0), 13)
        .filler(134);
    return r;
}

FixedWidthRecord halfYearRecordC(const HalfYearRow &row, int serial, const FilingCompany &company)
{
    // The fields before the months take 106 bytes, six months of two 13-byte amounts take 156 and
    // the filler 18, which makes 280, the same as record B. A changed width has to be made up in
    // the filler.
    FixedWidthRecord r;
    r.literal(QStringLiteral("C"))
        .literal(kHalfYearDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 7)
        .right(company.bizNo, 10) // 5
        .right(row.socId, 13)
        .right(row.empName, 30)
        .filler(20)
        .literal(row.cntryIoType == u"I" ? QStringLiteral("1") : QStringLiteral("9"))
        .literal(row.residentYn == u"Y" ? QStringLiteral("1") : QStringLiteral("2")) // 10
        .right(row.cntryCode, 2)
        .right(row.stBgnDate, 8)
        .right(row.stEndDate, 8);
    // The non-taxable pay of every month is written as 0.
    for (const qint64 tax : row.tax)
        r.amount(tax, 13).amount(qint64(0), 13);
    r.filler(18);
    return r;
}

void writeHalfYearFile(const QString &path, const HalfYear &half, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, const QVector<HalfYearRow> &rows,
    FilingWarnings *warnings)
{
    // Checked before the writer exists, so a wrong setting is refused without opening a file.
    requireCompany(company);
    // Record B stands before the C records but carries their tax total, so the rows are summed
    // first. The sum uses the same monthly values that record C writes, which keeps the two in
    // agreement.
    qint64 taxTotal = 0;
    for (const HalfYearRow &row : rows)
        taxTotal += row.taxTotal();
    FilingWriter file(path, kHalfYearRecordLength);
    file.write(halfYearRecordA(company, contact, submissionDate));
    file.write(halfYearRecordB(company, half, rows.size(), taxTotal));
    int serial = 0;
    // The employee number is passed along so that a refusal or warning can name the person;
    // serials start at 1 and follow the order of the rows.
    for (const HalfYearRow &row : rows)
        file.write(halfYearRecordC(row, ++serial, company), row.empNo);
    file.close(warnings);
}

} // namespace insa::procs::settlement
