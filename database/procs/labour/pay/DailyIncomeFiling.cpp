/*
 * Gathers a month's pay into one row per person and writes those rows as a fixed-width file.
 * Control runs from dailyIncomeRows, which queries and caps the days, to writeDailyIncomeFile,
 * which checks the company and the filing before it writes records A, B and C. The rows must have
 * been read for the filing's own month: record C takes the month from the row, records A and B
 * from the filing.
 */
#include "database/procs/labour/pay/DailyIncomeFiling.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QSet>

namespace insa::labour::pay {

namespace {

namespace filing = procs::settlement;

// The month's days, 0 for a year or month that is no month.
int daysOfMonth(const QString &year, const QString &month)
{
    // The sizes are checked first because toInt turns a text such as "ab" into 0. QDate knows no
    // month 0, so that case ends as 0 days too, while "2025" and "02" give 28.
    if (year.size() != 4 || month.size() != 2)
        return 0;
    const QDate first(year.toInt(), month.toInt(), 1);
    return first.isValid() ? first.daysInMonth() : 0;
}

// "yyyymmdd" of a submission date typed "yyyy/mm/dd" (or given as "yyyymmdd"); "" when it is no date.
QString submissionDay(const QString &text)
{
    QString digits = text.trimmed();
    // Any separator will do if it is the same in both places: "2025/05/10" and "2025-05-10" both
    // become "20250510". With mixed separators the text keeps its ten characters and fails the
    // length check below.
    if (digits.size() == 10 && digits.at(4) == digits.at(7) && !digits.at(4).isDigit())
        digits = digits.left(4) + digits.mid(5, 2) + digits.mid(8, 2);
    if (digits.size() != 8 || !QDate::fromString(digits, QStringLiteral("yyyyMMdd")).isValid())
        return {};
    return digits;
}

// The opening fields of records B and C: kind, form code "28", the tax office and the serial number.
text::FixedWidthRecord recordHead(const QString &kind, const DailyIncomeFiling &f, int serial)
{
    text::FixedWidthRecord r;
    r.literal(kind).literal(QStringLiteral("28")).right(f.company.taxOfficeCode, 3).number(qint64(serial), 6);
    return r;
}

// The non-taxable amounts of :pPAY_YM per labourer, each column aggregated by `aggregate` (a
// missing value 0).
QString freeTaxSql(const QString &aggregate)
{
    // The aggregate decides how several rows of one labourer combine: meal amounts of 30000 and
    // 20000 give 50000 with SUM and 30000 with MAX.
    QStringList columns { QStringLiteral("LAB_NO") };
    for (const char *c :
        { "FREETAX_FOREIN", "FREETAX_RETIRE", "FREETAX_HEALTH", "FREETAX_UNEM", "FREETAX_MEAL", "FREETAX_ETC" })
        columns << QStringLiteral("%1(COALESCE(%2, 0)) AS %2").arg(aggregate, QLatin1String(c));
    return QStringLiteral("SELECT %1 FROM QG200MS WHERE PAY_YM = :pPAY_YM GROUP BY LAB_NO")
        .arg(columns.join(QStringLiteral(", ")));
}

} // namespace

QString freeTaxPerLabourerSql()
{
    return freeTaxSql(QStringLiteral("MAX"));
}

int reportedDays(const Decimal &total, int monthDays)
{
    // The cap comes before the rounding and is a whole number, so the result cannot pass it. In a
    // month of 31 days 30.5 becomes 31; in one of 30 days it is cut to 30.
    const Decimal capped = std::min(total, Decimal::fromInt64(monthDays));
    return int(capped.rounded(0).toInt64());
}

QVector<DailyIncomeRow> dailyIncomeRows(
    db::Connection &connection, const QString &year, const QString &month, const QString &fixedLabNo)
{
    const int monthDays = daysOfMonth(year, month);
    if (monthDays == 0)
        return {};
    // Labourer rows (pay of the month not 0, with the sum of the non-taxable amounts of all their
    // rows of the month: an amount split over several rows is income all the same) and part-time
    // rows (31 days counted 30), one per readable resident number.
    const QString phone = QStringLiteral("CASE WHEN TRIM(COALESCE(FN_ZA010MS_04(%1), '')) = '' THEN FN_ZA010MS_04(%2) "
                                         "ELSE FN_ZA010MS_04(%1) END");
    // Amounts are summed twice: inside per labourer or part-time number, outside per readable
    // resident number. Somebody with two numbers, or paid both ways, thus gets one row with days,
    // income and taxes added, and the greatest name, phone and person number. The fixed labourer's
    // single day is set before the outer sum, so days under another number of the same person
    // still add to it. A labourer without QG200MS rows has NULL amounts, which the COALESCE around
    // their sum turns into 0.
    db::Query q(connection,
        QStringLiteral(
            "SELECT MAX(P.NAME) AS NAME, P.RESI AS RESI, MAX(P.MARK) AS MARK, MAX(P.PHONE) AS PHONE, MAX(P.PERSON_NO) "
            "AS PERSON_NO, SUM(P.DAYS) AS DAYS, SUM(P.INCOME) AS INCOME, SUM(P.TAX_INCM) AS TAX_INCM, "
            "SUM(P.TAX_RESD) AS TAX_RESD, MAX(P.LAB_ROW) AS LAB_ROW FROM ("
            "SELECT FN_ZA010MS_04(M.RESI_NO) AS RESI, M.LAB_K_NAME AS NAME, CASE WHEN M.LAB_CNTRY_IO_TYPE = 'O' THEN "
            "'○' END AS MARK, %1 AS PHONE, L.LAB_NO AS PERSON_NO, CASE WHEN L.LAB_NO = CAST(:pFIXED AS VARCHAR(8)) "
            "THEN 1 ELSE L.DAYS END AS DAYS, L.PAY + COALESCE(F.FREETAX_RETIRE + F.FREETAX_HEALTH + F.FREETAX_UNEM "
            "+ F.FREETAX_MEAL + F.FREETAX_ETC, 0) AS INCOME, L.TAX_INCM, L.TAX_RESD, 1 AS LAB_ROW FROM (SELECT "
            "LAB_NO, SUM(COALESCE(TOT_WORK_DAY, 0) + COALESCE(TOT_HOLI_DAY, 0)) AS DAYS, SUM(TOT_PAYM_AMOU) AS PAY, "
            "SUM(COALESCE(TAX_INCM, 0)) AS TAX_INCM, SUM(COALESCE(TAX_RESD, 0)) AS TAX_RESD FROM QG120MS WHERE "
            "OCCU_MONT = :pPAY_YM AND TOT_PAYM_AMOU <> 0 GROUP BY LAB_NO) L JOIN QG010MS M ON M.LAB_NO = L.LAB_NO "
            "LEFT JOIN (%2) F ON F.LAB_NO = L.LAB_NO "
            "UNION ALL "
            "SELECT FN_ZA010MS_04(K.PART_RESI_NO), K.PART_K_NAME, CASE WHEN K.PART_CNTRY_IO_TYPE = 'O' THEN '○' END, "
            "%3, T.PART_NO, T.DAYS, T.PAY, T.TAX_INCM, T.TAX_RESD, 0 FROM (SELECT PART_NO, SUM(CASE WHEN "
            "TOT_WORK_DAY = 31 THEN 30 ELSE COALESCE(TOT_WORK_DAY, 0) END) AS DAYS, SUM(COALESCE(TOT_PAY, 0)) AS "
            "PAY, SUM(COALESCE(TAX_INCM, 0)) AS TAX_INCM, SUM(COALESCE(TAX_RESD, 0)) AS TAX_RESD FROM QK030MS WHERE "
            "PAY_YM = :pPAY_YM GROUP BY PART_NO) T JOIN QK010MS K ON K.PART_NO = T.PART_NO"
            ") P GROUP BY P.RESI ORDER BY 1, 2")
            .arg(phone.arg(QStringLiteral("M.LAB_MOBI"), QStringLiteral("M.LAB_TEL")),
                freeTaxSql(QStringLiteral("SUM")),
                phone.arg(QStringLiteral("K.PART_MOBI"), QStringLiteral("K.PART_TEL"))));
    // "2025" and "05" make "202505", the one key for OCCU_MONT and PAY_YM in all the subqueries.
    q.bind(QStringLiteral("pPAY_YM"), year + month);
    q.bind(QStringLiteral("pFIXED"), fixedLabNo.trimmed());
    q.exec();
    QVector<DailyIncomeRow> rows;
    while (q.next()) {
        DailyIncomeRow r;
        r.name = q.str(QStringLiteral("NAME")).trimmed();
        r.resiNo = q.str(QStringLiteral("RESI")).trimmed();
        r.foreignMark = q.str(QStringLiteral("MARK"));
        r.month = month;
        r.phone = q.str(QStringLiteral("PHONE")).trimmed();
        r.personNo = q.str(QStringLiteral("PERSON_NO"));
        r.dayTotal = q.decimal(QStringLiteral("DAYS"));
        // The cap works on the person's whole sum: 20 days as a labourer and 15 as a part-timer in
        // May give a dayTotal of 35 and 31 reported days.
        r.days = reportedDays(r.dayTotal, monthDays);
        r.income = q.int64(QStringLiteral("INCOME"));
        r.incomeTax = q.int64(QStringLiteral("TAX_INCM"));
        r.residentTax = q.int64(QStringLiteral("TAX_RESD"));
        r.monthDays = q.int64(QStringLiteral("LAB_ROW")) != 0 ? monthDays : 0;
        rows << r;
    }
    return rows;
}

QString dailyIncomeFileName(const QString &bizNo)
{
    return filing::filingFileName(QStringLiteral("I"), bizNo);
}

QString dailyIncomeRefusal(const DailyIncomeFiling &f)
{
    const int quarter = f.quarter.toInt();
    // Both characters must be digits because toInt alone would accept "+4" as month 4. Anything
    // else becomes 0, which lies outside every quarter.
    const int month = f.month.size() == 2 && f.month.at(0).isDigit() && f.month.at(1).isDigit() ? f.month.toInt() : 0;
    // Quarter 2 allows months 4 to 6 (2 * 3 - 2 to 2 * 3). A quarter that is no number reads as 0
    // and is refused.
    if (quarter < 1 || quarter > 4 || month < quarter * 3 - 2 || month > quarter * 3)
        return QStringLiteral("지급월을 제대로 입력하세요.");
    if (submissionDay(f.submissionDate).isEmpty())
        return QStringLiteral("제출년월일을 제대로 입력하세요.");
    return {};
}

text::FixedWidthRecord dailyIncomeRecordA(const DailyIncomeFiling &f)
{
    // submissionDay gives an empty text for a date it does not accept, so dailyIncomeRefusal has
    // to pass before this record is built.
    text::FixedWidthRecord r = filing::submitterHead(
        QStringLiteral("28"), submissionDay(f.submissionDate), f.company, f.contact, 40, filing::SubmitterTexts::Right);
    r.number(qint64(1), 5).literal(f.quarter).right(f.month, 2).filler(62);
    return r;
}

text::FixedWidthRecord dailyIncomeRecordB(const DailyIncomeFiling &f, const QVector<DailyIncomeRow> &rows)
{
    qint64 income = 0, incomeTax = 0, residentTax = 0;
    QSet<QString> earners;
    // A row without a resident number still adds its amounts and counts as a C record, but not as
    // an earner. The set keeps a repeated number from counting twice.
    for (const DailyIncomeRow &row : rows) {
        income += row.income;
        incomeTax += row.incomeTax;
        residentTax += row.residentTax;
        if (!row.resiNo.isEmpty())
            earners.insert(row.resiNo);
    }
    // The head takes 12 bytes and the fields below 228, together 240. A field that is widened must
    // take the difference from another.
    text::FixedWidthRecord r = recordHead(QStringLiteral("B"), f, 1);
    r.right(f.company.bizNo, 10)
        .right(f.company.name, 40)
        .right(f.company.repName, 30)
        .right(f.company.corpNo, 13)
        .right(f.companyPhone, 15)
        .right(f.contactMail, 40)
        .right(f.year, 4)
        .literal(f.quarter)
        // The earners are the people by resident number; the C records follow.
        .number(qint64(earners.size()), 6)
        .number(qint64(rows.size()), 6)
        .amount(income, 15)
        .amount(qint64(0), 15)
        .amount(incomeTax, 15)
        .amount(residentTax, 15)
        .right(f.month, 2)
        .filler(1);
    return r;
}

text::FixedWidthRecord dailyIncomeRecordC(const DailyIncomeFiling &f, const DailyIncomeRow &row, int number)
{
    // Only the emptiness of the mark is tested, so any mark gives "9". The month goes out twice,
    // first as text and then as a number. The widths are again 12 and 228.
    text::FixedWidthRecord r = recordHead(QStringLiteral("C"), f, number);
    r.right(f.company.bizNo, 10)
        .right(row.resiNo, 13)
        .right(row.name, 30)
        .literal(row.foreignMark.isEmpty() ? QStringLiteral("1") : QStringLiteral("9"))
        .right(row.phone, 15)
        .right(row.month, 2)
        .number(qint64(row.month.toInt()), 2)
        .number(qint64(row.days), 2)
        .amount(row.income, 13)
        .amount(qint64(0), 13)
        .amount(row.incomeTax, 13)
        .amount(row.residentTax, 13)
        .number(qint64(row.monthDays), 2)
        .filler(99);
    return r;
}

void writeDailyIncomeFile(const QString &path, const DailyIncomeFiling &f, const QVector<DailyIncomeRow> &rows)
{
    // Both checks run before the writer is created, so a refused filing never gets as far as the
    // file.
    filing::requireCompany(f.company);
    const QString refusal = dailyIncomeRefusal(f);
    if (!refusal.isEmpty())
        throw filing::FilingRefused(refusal);
    filing::FilingWriter file(path, kDailyIncomeRecordLength);
    file.write(dailyIncomeRecordA(f));
    file.write(dailyIncomeRecordB(f, rows));
    int number = 0;
    // The pre-increment numbers the C records from 1 in row order. The person number goes along so
    // that a refusal can name whose record did not fit.
    for (const DailyIncomeRow &row : rows)
        file.write(dailyIncomeRecordC(f, row, ++number), row.personNo);
    // Reached only after every record was accepted; an exception from a write leaves the function
    // before it.
    file.close();
}

} // namespace insa::labour::pay
