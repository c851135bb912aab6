/*
 * Builds the yearly retirement income filing from QE010MS and keeps its file-created mark.
 * retirementFilingRows reads the year's settlements into plain rows, and
 * RetirementFilingTotals::of and the record functions work from those rows alone, so the totals
 * and detail records of one file agree on the data they saw. writeRetirementFile writes record A,
 * record B, then a C for each row with a D after it when there is a pension transfer, and finally
 * sets the mark in the database. It does not call retirementFilingGuard or retirementFileMarked
 * itself; a caller that wants those checks runs them first. cancelRetirementFiling takes the marks
 * off again. Every query here bounds RCAL_RET_DATE by the same year window.
 */
#include "database/procs/settlement/RetirementFiling.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/settlement/SettlementLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QRegularExpression>

namespace insa::procs::settlement {

namespace {

using text::FixedWidthRecord;

// Goes into records B, C and D directly and into A through submitterRecord, so the four record
// kinds carry the same code.
const QString kDataCode = QStringLiteral("25");
// Eight zeros, as wide as a written date, so a field without a date keeps its place in the record.
const QString kNoDate = QStringLiteral("00000000");

// " A.EMP_NO [NOT] IN (:pL0, ...)" over bound parameters; an empty list matches nothing (IN) or
// everything (NOT IN).
struct EmpList
{
    // A complete condition for a WHERE or ON clause; it names the parameters but holds none of the
    // values.
    QString sql;
    // Runs parallel to `values`: names[i] is bound to values[i], and names carry no leading colon.
    QStringList names;
    QStringList values;
};

// Makes one parameter per employee, numbered from 0. With prefix "pEX" and two numbers the
// condition is "A.EMP_NO NOT IN (:pEX0, :pEX1)". Two lists used in one statement need different
// prefixes, or their parameter names would collide.
EmpList empList(const QString &column, const QString &prefix, const QStringList &empNos, bool in)
{
    EmpList out;
    // An empty "IN ()" is not valid standard SQL, so a constant condition takes its place and
    // nothing is left to bind.
    if (empNos.isEmpty()) {
        out.sql = in ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1");
        return out;
    }
    QStringList params;
    for (int i = 0; i < empNos.size(); ++i) {
        out.names << QStringLiteral("%1%2").arg(prefix).arg(i);
        out.values << empNos.at(i);
        params << QLatin1Char(':') + out.names.last();
    }
    out.sql = QStringLiteral("%1 %2 (%3)")
                  .arg(column, in ? QStringLiteral("IN") : QStringLiteral("NOT IN"), params.join(QStringLiteral(", ")));
    return out;
}

// Must run on the same statement that `list.sql` was put into, before exec; for an empty list it
// binds nothing.
void bindList(db::Query &q, const EmpList &list)
{
    for (int i = 0; i < list.names.size(); ++i)
        q.bind(list.names.at(i), list.values.at(i));
}

// With yearTo this gives the bounds bound as :pFROM and :pTO, both inclusive. Listing, guard, mark
// and cancel all take them from here, so they work on the same settlements.
QString yearFrom(const QString &year)
{
    return retirementFilingWindow(year).from;
}

QString yearTo(const QString &year)
{
    return retirementFilingWindow(year).to;
}

// A date text as yyyymmdd digits ("" when it is none).
QString ymd(const QString &date)
{
    // "2024-03-31" becomes "20240331". Only the length is checked after the hyphens go, so
    // "2024-3-1" leaves six characters and gives "".
    QString digits = date;
    digits.remove(u'-');
    return digits.size() == 8 ? digits : QString();
}

// Exact decimal arithmetic without rounding: 12345 gives 1234.5. Callers can therefore add the
// tenth to its base before the amount is formatted, instead of adding up figures already rounded.
Decimal tenth(qint64 amount)
{
    static const Decimal kTenth = *Decimal::parse(u"0.1");
    return Decimal::fromInt64(amount) * kTenth;
}

// Blanks and "-" taken out of an account or bank number.
QString digitsOnly(const QString &text)
{
    // Whitespace and hyphens go, anything else stays: "110-234 567" becomes "110234567", while a
    // letter in the number is kept.
    static const QRegularExpression kNoise(QStringLiteral("[\\s-]"));
    QString out = text;
    return out.remove(kNoise);
}

} // namespace

// Compares only the first four characters. For year "2024" a stored "2024-06-30" is kept, while
// "2025-02-15" or an empty end date gives the first day of the year window.
QString RetirementFilingRow::endDate(const QString &year) const
{
    return storedEndDate.left(4) == year ? storedEndDate : yearFrom(year);
}

// The amounts are plain integers and cannot show a NULL, so the flag set while reading decides.
// One missing tax makes the whole sum absent rather than too small.
std::optional<qint64> RetirementFilingRow::taxCalcTotAmt() const
{
    if (!taxCalcComplete)
        return std::nullopt;
    return taxCalcIncmAmt + taxCalcResdAmt + taxCalcSpcAmt;
}

// Example: a decided tax of 1,000,000 with 30,000,000 of 40,000,000 transferred gives 750,000. The
// multiplication comes before the division so that an inexact ratio such as 1/3 is not scaled up.
// The test for zero pay also keeps the division defined.
qint64 RetirementFilingRow::bankTax2() const
{
    if (!pension() || retTotAmt == 0)
        return 0;
    return (Decimal::fromInt64(taxCalcIncmAmt) * Decimal::fromInt64(bankAmt) / Decimal::fromInt64(retTotAmt))
        .rounded(0)
        .toInt64();
}

// Reads everything the file needs in one query, so the later steps need no further look at the
// employee or settlement tables.
QVector<RetirementFilingRow> retirementFilingRows(
    db::Connection &connection, const QString &year, const RetirementFilingLists &lists, const QString &employeeColumns)
{
    // The two lists act in different places: `excluded` filters the result in WHERE, while
    // `joined` sits in the ON clause of the left join. There an unlisted employee just gets no
    // previous settlement; in WHERE the same condition would drop that employee from the file.
    const EmpList excluded = empList(QStringLiteral("A.EMP_NO"), QStringLiteral("pEX"), lists.excluded, false);
    const EmpList joined = empList(QStringLiteral("A.EMP_NO"), QStringLiteral("pIJ"), lists.interimJoin, true);
    // The join to C is not limited to the year and has no row limit, so an employee on the interim
    // list yields one row for each interim settlement on record. A total month count of 0 falls
    // back to the reported months, and a missing bank date becomes the retirement date plus 14
    // days. The three SQL fragments go in through one arg call, which does not rescan inserted
    // text for place markers.
    db::Query q(connection,
        QStringLiteral(
            "SELECT %1\n"
            " B.EMP_RESIDENT_YN, B.EMP_CNTRY_CODE, D.AFF_DEPT_NAME EMP_ACC_DEPT_NAME,\n"
            " A.RCAL_RET_DATE, A.RCAL_TYPE, A.RCAL_CALC_YN, A.RCAL_CLOSE_YN, A.RCAL_RET_TYPE, A.RCAL_MNG_NO,\n"
            " A.RCAL_BGN_DATE, A.RCAL_END_DATE, A.RCAL_RPT_CONT_YEAR, A.RCAL_RPT_CONT_MON, A.RCAL_TOT_YEAR,\n"
            " CASE WHEN A.RCAL_TOT_MON = 0 THEN A.RCAL_RPT_CONT_MON ELSE A.RCAL_TOT_MON END RCAL_TOT_MON,\n"
            " A.RCAL_RET_AMT, A.RCAL_RET_TOT_AMT, A.RCAL_RET_REAL_AMT, A.RCAL_INTER_AMT, A.RCAL_INTER_TAX,\n"
            " A.RCAL_TAX_AMT, A.RCAL_TAX_CALC_INCM_AMT, A.RCAL_TAX_CALC_RESD_AMT, A.RCAL_TAX_CALC_SPC_AMT,\n"
            " A.RCAL_TAX_AMT_2016, A.RCAL_TAX_AMT3, A.RCAL_TAX_YEAR_AVG_AMT3, A.RCAL_ASSE_STND_2016_AMT,\n"
            " A.RCAL_YEAR_DAMT, A.RCAL_CHANGE_AMT, A.RCAL_CHANGE_DAMT, A.RCAL_INSU_YN, A.RCAL_BANK_NAME,\n"
            " A.RCAL_BANK_NO, A.RCAL_BANK_ACC, COALESCE(A.RCAL_BANK_DATE, ADD_DAYS(A.RCAL_RET_DATE, 14)) "
            "RCAL_BANK_DATE,\n"
            " A.RCAL_BANK_AMT, A.RCAL_BANK_TAX, A.RCAL_BANK_CR_DATE, C.EMP_NO B_EMP_NO,\n"
            " C.RCAL_BGN_DATE B_RCAL_BGN_DATE, C.RCAL_END_DATE B_RCAL_END_DATE,\n"
            " C.RCAL_RPT_CONT_YEAR B_RCAL_RPT_CONT_YEAR, C.RCAL_RPT_CONT_MON B_RCAL_RPT_CONT_MON\n"
            "FROM QE010MS A\n"
            "JOIN QA010MS B ON B.EMP_NO = A.EMP_NO\n"
            "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = B.EMP_ACC_DEPT_CODE\n"
            "LEFT JOIN QE010MS C ON C.EMP_NO = A.EMP_NO AND C.RCAL_TYPE = '2' AND %2\n"
            "WHERE A.RCAL_RET_DATE >= :pFROM AND A.RCAL_RET_DATE <= :pTO AND B.EMP_EXEPT_YN <> 'Y' AND %3\n"
            // A settlement without a number first, as the original database sorted NULL as greatest.
            "ORDER BY CASE WHEN A.RCAL_MNG_NO IS NULL THEN 0 ELSE 1 END, A.RCAL_MNG_NO DESC, A.RCAL_RET_DATE DESC,\n"
            " A.EMP_NO, A.RCAL_TYPE, C.RCAL_RET_DATE")
            .arg(employeeColumns, joined.sql, excluded.sql));
    q.bind(QStringLiteral("pFROM"), yearFrom(year)).bind(QStringLiteral("pTO"), yearTo(year));
    bindList(q, joined);
    bindList(q, excluded);
    q.exec();

    QVector<RetirementFilingRow> rows;
    while (q.next()) {
        RetirementFilingRow r;
        // Both readers look columns up by name, so each name used below must match a column or
        // alias of the select list, including those the caller supplies in `employeeColumns`.
        auto s = [&](const char *name) { return q.str(QLatin1String(name)); };
        auto n = [&](const char *name) { return q.int64(QLatin1String(name)); };
        r.empNo = s("EMP_NO");
        r.empName = s("EMP_K_NAME");
        r.socId = s("EMP_SOC_ID");
        r.kindName = s("ANN_KIND_NAME");
        r.deptName = s("ANN_AFF_DEPT_NAME");
        r.accDeptName = s("EMP_ACC_DEPT_NAME");
        r.posName = s("ANN_POS_NAME");
        r.clsName = s("ANN_CLS_NAME");
        r.residentYn = s("EMP_RESIDENT_YN");
        r.cntryCode = s("EMP_CNTRY_CODE");
        r.cntryIoType = s("EMP_CNTRY_IO_TYPE");
        r.workBgnDate = s("EMP_WORK_BGN_DATE");
        r.retDate = s("RCAL_RET_DATE");
        r.type = s("RCAL_TYPE");
        r.calcYn = s("RCAL_CALC_YN");
        r.closeYn = s("RCAL_CLOSE_YN");
        r.retType = s("RCAL_RET_TYPE");
        r.mngNo = s("RCAL_MNG_NO");
        r.bgnDate = s("RCAL_BGN_DATE");
        r.storedEndDate = s("RCAL_END_DATE");
        r.insuYn = s("RCAL_INSU_YN");
        r.bankName = s("RCAL_BANK_NAME");
        // Cleaned here once, so the list and record D show the same number, and separators do not
        // use up the field widths of 10 and 20 in record D.
        r.bankNo = digitsOnly(s("RCAL_BANK_NO"));
        r.bankAcc = digitsOnly(s("RCAL_BANK_ACC"));
        r.bankDate = s("RCAL_BANK_DATE");
        r.bankCrDate = s("RCAL_BANK_CR_DATE");
        r.rptContYear = n("RCAL_RPT_CONT_YEAR");
        r.rptContMon = n("RCAL_RPT_CONT_MON");
        r.totYear = n("RCAL_TOT_YEAR");
        r.totMon = n("RCAL_TOT_MON");
        r.retAmt = n("RCAL_RET_AMT");
        r.retTotAmt = n("RCAL_RET_TOT_AMT");
        r.retRealAmt = n("RCAL_RET_REAL_AMT");
        r.interAmt = n("RCAL_INTER_AMT");
        r.interTax = n("RCAL_INTER_TAX");
        r.taxAmt = n("RCAL_TAX_AMT");
        r.taxCalcIncmAmt = n("RCAL_TAX_CALC_INCM_AMT");
        r.taxCalcResdAmt = n("RCAL_TAX_CALC_RESD_AMT");
        r.taxCalcSpcAmt = n("RCAL_TAX_CALC_SPC_AMT");
        // Taken from the columns themselves, because after reading, a NULL can no longer be told
        // from a real 0 in the integer fields.
        r.taxCalcComplete = !q.isNull(QStringLiteral("RCAL_TAX_CALC_INCM_AMT"))
            && !q.isNull(QStringLiteral("RCAL_TAX_CALC_RESD_AMT"))
            && !q.isNull(QStringLiteral("RCAL_TAX_CALC_SPC_AMT"));
        r.taxAmt2016 = n("RCAL_TAX_AMT_2016");
        r.taxAmt3 = n("RCAL_TAX_AMT3");
        r.taxYearAvgAmt3 = n("RCAL_TAX_YEAR_AVG_AMT3");
        r.asseStnd2016Amt = n("RCAL_ASSE_STND_2016_AMT");
        r.yearDamt = n("RCAL_YEAR_DAMT");
        r.changeAmt = n("RCAL_CHANGE_AMT");
        r.changeDamt = n("RCAL_CHANGE_DAMT");
        r.bankAmt = n("RCAL_BANK_AMT");
        r.bankTax = n("RCAL_BANK_TAX");
        // A stored 0 and a NULL are kept apart here, since the totals count the residence tax only
        // for a stored 0.
        r.bankTaxZero = !q.isNull(QStringLiteral("RCAL_BANK_TAX")) && r.bankTax == 0;
        // The key column of the left-joined C is NULL when nothing matched, so an empty value
        // means there is no previous settlement.
        r.joined = !s("B_EMP_NO").isEmpty();
        // Without a join the dates are zeros. With a join and an unusable date they are empty,
        // which record C turns into the number 0 as well.
        r.joinedBgnDate = r.joined ? ymd(s("B_RCAL_BGN_DATE")) : kNoDate;
        r.joinedEndDate = r.joined ? ymd(s("B_RCAL_END_DATE")) : kNoDate;
        r.joinedRptContYear = n("B_RCAL_RPT_CONT_YEAR");
        r.joinedRptContMon = n("B_RCAL_RPT_CONT_MON");
        rows << r;
    }
    return rows;
}

// Asks two questions in order and returns the first refusal: is there any computed settlement in
// the year, and is there any that is not computed.
QString retirementFilingGuard(db::Connection &connection, const QString &year, const QStringList &guardList)
{
    const EmpList guarded = empList(QStringLiteral("A.EMP_NO"), QStringLiteral("pGD"), guardList, false);
    // The condition is pasted into the SQL as text, so pass fixed literals only. An employee
    // without a leaving date counts; one who has left counts only if that date is not before the
    // end of twelve months from entry. One row is enough for the answer.
    auto exists = [&](const QString &calcCondition) {
        db::Query q(connection,
            QStringLiteral("SELECT 1 FROM QE010MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO\n"
                           "WHERE A.RCAL_RET_DATE >= :pFROM AND A.RCAL_RET_DATE <= :pTO AND %1\n"
                           " AND (B.EMP_RET_DATE IS NULL OR B.EMP_RET_DATE >= %2)\n"
                           " AND %3 LIMIT 1")
                .arg(calcCondition, procs::serviceEndSql(QStringLiteral("B.EMP_ENT_DATE"), 12), guarded.sql));
        q.bind(QStringLiteral("pFROM"), yearFrom(year)).bind(QStringLiteral("pTO"), yearTo(year));
        bindList(q, guarded);
        q.exec();
        return q.next();
    };
    // Needed besides the second check: a year with no settlements has no uncomputed ones either
    // and would otherwise pass.
    if (!exists(QStringLiteral("A.RCAL_CALC_YN = 'Y'")))
        return QStringLiteral("정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다.");
    // A new interim target has no flag yet (NULL): it is not computed either.
    if (exists(QStringLiteral("COALESCE(A.RCAL_CALC_YN, 'N') = 'N'")))
        return QStringLiteral("미정산 자료가 존재하므로, 파일생성을 할수 없습니다.");
    return {};
}

// Looks at the mark alone, without the employee lists or the computed flag, so one marked row in
// the window is enough.
bool retirementFileMarked(db::Connection &connection, const QString &year)
{
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QE010MS WHERE RCAL_RET_DATE >= :pFROM AND RCAL_RET_DATE <= :pTO AND "
                       "RCAL_CLOSE_YN = 'Y' LIMIT 1"));
    q.bind(QStringLiteral("pFROM"), yearFrom(year)).bind(QStringLiteral("pTO"), yearTo(year)).exec();
    return q.next();
}

// Expects the same rows that are written as C records, since `rows` becomes the record count in B.
// An employee repeated by the interim join is counted once per row, just as a C record is written
// once per row.
RetirementFilingTotals RetirementFilingTotals::of(const QVector<RetirementFilingRow> &rows)
{
    RetirementFilingTotals t;
    for (const RetirementFilingRow &r : rows) {
        ++t.rows;
        t.retTotalAmt += r.retTotalAmt();
        t.taxCalcIncmAmt += r.taxCalcIncmAmt;
        t.bankTax2 += r.bankTax2();
        t.taxCalcSpcAmt += r.taxCalcSpcAmt;
        // An uncomputed row has already been added to the row count and the general sums above; it
        // is kept out of the computed sums below. Example: a computed row with income tax
        // 1,000,000 and bank tax 200,000 adds 800,000 to computedIncmAmt.
        if (!r.computed())
            continue;
        // The decided income tax is already net of the interim settlement's tax.
        t.computedIncmAmt += r.taxCalcIncmAmt - r.bankTax;
        // Any other bank tax, or a NULL one, leaves the row's residence tax out of this sum.
        if (r.bankTaxZero)
            t.computedResdAmt += r.taxCalcResdAmt;
        t.computedSpcAmt += r.taxCalcSpcAmt;
    }
    return t;
}

// The part shared with other filings comes from submitterRecord. The literal and filler here take
// 586 of the 761 bytes, so that part has to fill the other 175; changing its width means changing
// the filler.
FixedWidthRecord retirementRecordA(
    const FilingCompany &company, const FilingContact &contact, const QString &submissionDate)
{
    FixedWidthRecord r = submitterRecord(kDataCode, submissionDate, company, contact, 40);
    r.literal(QStringLiteral("101")).filler(583);
    return r;
}

// The fields take 217 bytes and the filler 544, which makes 761. Field 21 adds the special tax of
// all rows, while the closing total in field 23 uses only the computed share, so the two can
// differ when uncomputed rows are present.
FixedWidthRecord retirementRecordB(const FilingCompany &company, const RetirementFilingTotals &t)
{
    FixedWidthRecord r;
    r.literal(QStringLiteral("B"))
        .literal(kDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(1), 6)
        .right(company.bizNo, 10)
        .left(company.name, 40)
        .left(company.repName, 30)
        .right(company.corpNo, 13)
        .literal(QStringLiteral("1"))
        .amount(t.rows, 7)
        .filler(7)
        .amount(t.retTotalAmt, 14)
        .literal(QStringLiteral("0"))
        .amount(t.taxCalcIncmAmt, 13)
        .amount(t.bankTax2, 13)
        .literal(QStringLiteral("0"))
        .amount(t.computedIncmAmt, 13)
        .literal(QStringLiteral("0"))
        .amount(t.computedResdAmt, 13)
        .literal(QStringLiteral("0"))
        .amount(t.taxCalcSpcAmt, 13)
        .literal(QStringLiteral("0"))
        .amount(t.computedIncmAmt + t.computedResdAmt + t.computedSpcAmt, 13)
        .filler(544);
    return r;
}

// Fields follow one another with no separators, so a changed width shifts all that comes after it;
// the numbers at the line ends help to keep count. The widths add up to 761, including the filler
// of 2.
FixedWidthRecord retirementRecordC(
    const RetirementFilingRow &row, int serial, const QString &year, const FilingCompany &company)
{
    const bool pension = row.pension();
    // Used in field 69, with its tenth in field 78 and the sum of both in field 82. A tax of
    // 1,200,000 less 200,000 interim tax gives 1,000,000, 100,000 and 1,100,000.
    const qint64 t = row.taxAmt2016 - row.interTax;
    const qint64 bankTax2 = row.bankTax2();
    // The same adjusted date fills fields 17, 43, 44 and 52, so the periods in the record end on
    // one day.
    const QString endDate = row.endDate(year);
    // Only field 16 is moved into the year: for "2024" a start of "2021-03-02" becomes "20240101",
    // while "2024-05-01" stays. Fields 41 and 42 keep the real start of service. An empty start
    // sorts below the year and also becomes 1 January.
    const QString startDate = row.bgnDate.left(4) < year ? year + QStringLiteral("0101") : row.bgnDate;
    const QString zeros11 = QStringLiteral("00000000000");
    const QString zeros4 = QStringLiteral("0000");
    FixedWidthRecord r;
    r.literal(QStringLiteral("C")) // 1
        .literal(kDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(company.bizNo, 10) // 5
        .literal(QStringLiteral("1"))
        .literal(row.residentYn == u"Y" ? QStringLiteral("1") : QStringLiteral("2"))
        .literal(row.cntryIoType == u"I" ? QStringLiteral("1") : QStringLiteral("9"))
        .literal(QStringLiteral("2"))
        .right(row.cntryIoType == u"O" ? row.cntryCode : QString(), 2) // 10
        .left(row.empName, 30)
        .right(row.socId, 13)
        .literal(row.kindName == u"임원" ? QStringLiteral("1") : QStringLiteral("2"));
    // Both branches must write the same width, or all later fields would move.
    if (pension)
        r.date(row.bankCrDate); // 14
    else
        r.literal(kNoDate);
    // Fields 19 to 20 and 32 to 40 describe the previous settlement and are blank or zero without
    // a join. From field 71 on, the transfer decides: with a decided tax of 1,000,000 and 750,000
    // of it on the transfer, field 88 gets 250,000 and field 90 a tenth of that, 25,000. Without a
    // transfer both take the stored taxes unchanged. Field 90 wraps both choices in the same
    // optional type because the two branches of a conditional need a common one.
    r.literal(zeros11) // 15
        .date(startDate)
        .date(endDate)
        .right(row.retType, 1)
        .left(row.joined ? company.name : QString(), 40)
        .right(row.joined ? company.bizNo : QString(), 10) // 20
        .amount(row.interAmt, 11)
        .literal(zeros11)
        .amount(row.interAmt, 11)
        .right(company.name, 40)
        .right(company.bizNo, 10) // 25
        .amount(row.retAmt, 11)
        .literal(zeros11)
        .amount(row.retAmt, 11)
        .amount(row.retTotalAmt(), 11)
        .literal(zeros11) // 30
        .amount(row.retTotalAmt(), 11)
        .amount(row.joinedBgnDate.toLongLong(), 8)
        .amount(row.joinedBgnDate.toLongLong(), 8)
        .amount(row.joinedEndDate.toLongLong(), 8)
        .amount(row.joinedEndDate.toLongLong(), 8) // 35
        .amount(row.joinedRptContMon, 4)
        .literal(zeros4)
        .literal(zeros4)
        .literal(zeros4)
        .amount(row.joinedRptContYear, 4) // 40
        .date(row.bgnDate)
        .date(row.bgnDate)
        .date(endDate)
        .date(endDate)
        .amount(row.rptContMon, 4) // 45
        .literal(zeros4)
        .literal(zeros4)
        .amount(qint64(0), 4)
        .amount(row.rptContYear, 4)
        .literal(kNoDate) // 50
        .date(row.bgnDate3())
        .date(endDate)
        .literal(kNoDate)
        .amount(row.totMon, 4)
        .literal(zeros4) // 55
        .literal(zeros4)
        .amount(qint64(0), 4)
        .amount(row.totYear, 4)
        .amount(row.retTotAmt, 11)
        .amount(row.yearDamt, 11) // 60
        .amount(row.changeAmt, 11)
        .amount(row.changeDamt, 11)
        .amount(row.asseStnd2016Amt, 11)
        .amount(row.taxYearAvgAmt3, 11)
        .amount(row.taxAmt3, 11) // 65
        .amount(row.interTax, 11)
        .amount(row.interTax, 11)
        .literal(QStringLiteral("0"))
        .amount(t, 11)
        .literal(QStringLiteral("0")) // 70
        .amount(pension ? row.bankTax : 0, 11)
        .amount(pension ? row.bankAmt : 0, 11)
        .amount(pension ? row.retTotAmt : 0, 11)
        .amount(pension ? bankTax2 : 0, 11)
        .literal(QStringLiteral("0")) // 75
        .amount(row.taxCalcIncmAmt, 11)
        .literal(QStringLiteral("0"))
        .amount(tenth(t), 11)
        .literal(QStringLiteral("0"))
        .amount(row.taxCalcSpcAmt, 11) // 80
        .literal(QStringLiteral("0"))
        .amount(Decimal::fromInt64(t) + tenth(t), 11)
        .amount(bankTax2, 11)
        .amount(tenth(bankTax2), 11)
        .literal(zeros11) // 85
        .amount(Decimal::fromInt64(bankTax2) + tenth(bankTax2), 11)
        .literal(QStringLiteral("0"))
        // The decided income tax is already net of the interim settlement's tax.
        .amount(pension ? row.taxCalcIncmAmt - bankTax2 : row.taxCalcIncmAmt, 11)
        .literal(QStringLiteral("0"))
        .amount(pension ? std::optional<Decimal>(tenth(row.taxCalcIncmAmt - bankTax2))
                        : std::optional<Decimal>(Decimal::fromInt64(row.taxCalcResdAmt)),
            11) // 90
        .literal(QStringLiteral("0"))
        .amount(row.taxCalcSpcAmt, 11)
        .literal(QStringLiteral("0"))
        .amount(pension ? 0 : row.taxCalcResdAmt + row.taxCalcIncmAmt, 11)
        .filler(2); // 95
    return r;
}

// Describes the account that receives the pension transfer. It is tied to its C record by the same
// serial and resident number, and its 166 bytes of data plus 595 of filler make 761.
FixedWidthRecord retirementRecordD(const RetirementFilingRow &row, int serial, const FilingCompany &company)
{
    FixedWidthRecord r;
    r.literal(QStringLiteral("D"))
        .literal(kDataCode)
        .right(company.taxOfficeCode, 3)
        .amount(qint64(serial), 6)
        .right(company.bizNo, 10)
        .filler(50)
        .right(row.socId, 13)
        .literal(QStringLiteral("01"))
        .left(row.bankName, 30)
        .right(row.bankNo, 10) // 10
        .right(row.bankAcc, 20)
        .date(row.bankDate)
        .amount(row.bankAmt, 11)
        .filler(595);
    return r;
}

// The rows are the caller's snapshot and are not read again here; the update at the end checks the
// current flags instead.
int writeRetirementFile(db::Connection &connection, const RetirementFilingRun &run,
    const QVector<RetirementFilingRow> &rows, FilingWarnings *warnings)
{
    // Comes before the writer is created, so a missing company value is refused before any output
    // is begun.
    requireCompany(run.company);
    // A refusal or an error below leaves the file unclosed: the writer drops the records.
    FilingWriter file(run.path, kRetirementRecordLength);
    file.write(retirementRecordA(run.company, run.contact, run.submissionDate));
    file.write(retirementRecordB(run.company, RetirementFilingTotals::of(rows)));
    // Counts C records from 1. A D record reuses the number of the C just before it rather than
    // taking its own.
    int serial = 0;
    for (const RetirementFilingRow &row : rows) {
        ++serial;
        file.write(retirementRecordC(row, serial, run.year, run.company), row.empNo);
        if (row.pension())
            file.write(retirementRecordD(row, serial, run.company), row.empNo);
    }

    // The mark, by key, on the written rows that are computed and not marked yet: a settlement
    // computed by someone else meanwhile was written uncomputed and stays unmarked.
    QStringList keys;
    // Keys have the form employee|date|type, for example "1001|2024-03-31|2", and must match the
    // expression in the UPDATE below character for character.
    for (const RetirementFilingRow &row : rows)
        if (row.computed() && row.closeYn == u"N")
            keys << row.empNo + u'|' + row.retDate + u'|' + row.type;
    keys.removeDuplicates(); // an employee with several joined interim settlements
    db::Transaction transaction(connection);
    // Read once, outside the binding lambda, so that all rows marked by this run carry the same
    // time.
    const QString now = connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The computed and closed flags are tested again in SQL because they may have changed since
    // the rows were read. The number returned can therefore be lower than the number of keys.
    const int marked = execForKeys(connection,
        QStringLiteral("UPDATE QE010MS SET RCAL_CLOSE_YN = 'Y', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE RCAL_RET_DATE >= :pFROM AND RCAL_RET_DATE <= :pTO AND "
                       "RCAL_CALC_YN = 'Y' AND RCAL_CLOSE_YN = 'N' AND EMP_NO || '|' || RCAL_RET_DATE || '|' || "
                       "RCAL_TYPE IN (:pKEYS)"),
        keys, [&](db::Query &q) {
            q.bind(QStringLiteral("pU_EMP_NO"), run.userEmpNo)
                .bind(QStringLiteral("pU_DATE"), now)
                .bind(QStringLiteral("pU_IP"), run.userIp)
                .bind(QStringLiteral("pFROM"), yearFrom(run.year))
                .bind(QStringLiteral("pTO"), yearTo(run.year));
        });
    // Keep this order: when closing the file fails, the exception leaves before the commit, so no
    // settlement is marked for a file that was not put in place.
    file.close(warnings);
    transaction.commit();
    return marked;
}

// Works on the database only and leaves a file already written alone. Just the rows that carry the
// mark are touched, so the audit columns of the others keep their last user and time.
int cancelRetirementFiling(
    db::Connection &connection, const QString &year, const QString &userEmpNo, const QString &userIp)
{
    db::Transaction transaction(connection);
    db::Query q(connection,
        QStringLiteral("UPDATE QE010MS SET RCAL_CLOSE_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE RCAL_RET_DATE >= :pFROM AND RCAL_RET_DATE <= :pTO AND "
                       "RCAL_CLOSE_YN = 'Y'"));
    q.bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
        .bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pU_IP"), userIp)
        .bind(QStringLiteral("pFROM"), yearFrom(year))
        .bind(QStringLiteral("pTO"), yearTo(year))
        .exec();
    // Taken from the UPDATE itself; 0 means the year had no marked settlement, which is not
    // treated as an error.
    const int changed = q.rowsAffected();
    transaction.commit();
    return changed;
}

} // namespace insa::procs::settlement
