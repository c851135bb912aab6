/*
 * Reads and changes certificate requests in QA130MS: it refuses work on issued ones, reserves
 * issue numbers and builds the data row of the monthly withholding receipt. An issue number is the
 * year plus a serial, worked out from the highest one stored and then written, with the unique key
 * deciding between workstations that picked the same one. The receipt combines two queries, the
 * pay runs of the year and the employee with the request, into a single row with a set of fields
 * for each month. Transactions belong to the caller; nothing here commits or rolls back.
 */
#include "workforce/Certificates.h"

#include "framework/binding/ControlEvents.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "workforce/ReceiptForm.h"

#include <QDate>

namespace insa::personnel {

namespace {

// Unique key violations (ORA-00001) while reserving a number: one more try with the next number.
constexpr int kUniqueViolation = 1;
// Counts all tries, the first included, so the 50th collision in a row is passed on to the caller.
constexpr int kReserveAttempts = 50;

// The employee and request columns of a receipt: the basic employee columns, the country, the
// residence and the address read through the protection function.
QString receiptEmployeeColumns()
{
    // The list expects QA010MS under the alias E and ends without a comma, so a statement that
    // goes on with more columns adds its own. The outer TRIM removes the joining blank when one
    // half of the address is empty.
    return EmpColumnsSQL(EmpColsBasic, QStringLiteral("E")) + QStringLiteral("       E.EMP_CNTRY_CODE, ")
        + CodeNameSQL(QStringLiteral("Z0001"), SqlExpr("E.EMP_CNTRY_CODE"))
        + QStringLiteral(" EMP_CNTRY_NAME, E.EMP_RESIDENT_YN,\n"
                         "       TRIM(COALESCE(FN_ZA010MS_04(E.EMP_ADDR1, E.EMP_NO), '') || ' ' || "
                         "COALESCE(FN_ZA010MS_04(E.EMP_ADDR2, E.EMP_NO), '')) EMP_ADDR");
}

// A dataset of the query's columns followed by further fields, with one row of the query's values.
std::unique_ptr<data::DataSet> rowWithFields(db::Query &query, const QList<std::pair<QString, data::FieldType>> &more)
{
    // The query's own dataset only lends its field definitions and values. The result needs extra
    // fields, and these have to be defined before createDataSet().
    auto rows = std::make_unique<data::DataSet>();
    data::DataSet head;
    head.open(query);
    for (int i = 0; i < head.fieldCount(); ++i)
        rows->addField(head.field(i).name(), head.field(i).type(), head.field(i).size());
    for (const auto &[name, type] : more)
        rows->addField(name, type, type == data::FieldType::String ? 20 : 0);
    rows->createDataSet();
    // The fields exist even without a row, so a caller can test isEmpty() on a complete dataset.
    if (head.isEmpty())
        return rows;
    rows->append();
    // The query's fields were added first, so the same index means the same field in both
    // datasets. Only the current row of the query is copied, and the extra fields stay unset.
    for (int i = 0; i < head.fieldCount(); ++i)
        rows->field(i).setValue(head.field(i).value());
    rows->post();
    return rows;
}

} // namespace

CertRequest CertRequest::of(const data::DataSet &row)
{
    return { TfrmReceiptForm::fieldText(row, "EMP_NO"), TfrmReceiptForm::fieldText(row, "CERT_APPL_DATE"),
        TfrmReceiptForm::fieldText(row, "CERT_APPL_SEQ_NO") };
}

bool CheckNotIssued(db::Connection &db, const data::DataSet &row, const QString &action)
{
    const QString caption = action + QStringLiteral("불가");
    // The row in hand may already show the issue date, which spares the query.
    if (!TfrmReceiptForm::fieldText(row, "CERT_PUBL_DATE").isEmpty()) {
        MsgBox(QStringLiteral("발행된 자료입니다."), caption, MsgError);
        return false;
    }
    const CertRequest r = CertRequest::of(row);
    // Another workstation may have issued the request after this row was loaded, so the stored one
    // is asked as well. A request that is no longer stored counts 0 and passes.
    db::Query q(db,
        QStringLiteral("select COUNT(*) CNT from QA130MS where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pDATE"
                       " and CERT_APPL_SEQ_NO = :pSEQ and CERT_PUBL_DATE is not null"));
    q.bind(QStringLiteral("pEMP_NO"), r.empNo)
        .bind(QStringLiteral("pDATE"), r.applDate)
        .bind(QStringLiteral("pSEQ"), r.seqNo);
    q.exec();
    if (q.next() && q.int64(0) > 0) {
        MsgBox(QStringLiteral("발행된 자료입니다.\r(이미 발행이 완료되었으므로, ") + action
                + QStringLiteral(" 할수 없습니다.)"),
            caption, MsgError);
        return false;
    }
    return true;
}

QString DeleteUnissuedSQL()
{
    // Issue date and key are tested in the same statement that deletes. Whether a row really went
    // shows only in the number of affected rows.
    return QStringLiteral("delete from QA130MS where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pCERT_APPL_DATE\n"
                          "   and CERT_APPL_SEQ_NO = CAST(:pCERT_APPL_SEQ_NO AS INTEGER) and CERT_PUBL_DATE is null");
}

void MarkUnissued(widgets::Grid *grid)
{
    // The handler keeps the bare grid pointer, so it must not be called after the grid is gone.
    OnDrawCell(grid) = [grid](QObject *, int row, int column, widgets::CellStyle &style) {
        if (grid->column(column).field != QLatin1String("CERT_PUBL_NO"))
            return;
        const QString text = grid->cellText(row, column).trimmed();
        if (text.isEmpty() || text == u"-")
            style.background = QColor(200, 220, 255);
    };
}

QString NextIssueNumber(db::Connection &db, const QString &year, IssueRegister reg)
{
    // The serial is everything after the year, so that a fifth digit still counts.
    const QString table = reg == IssueRegister::Labourer ? QStringLiteral("QG070MS") : QStringLiteral("QA130MS");
    // The serial is compared as a number: as text, 20259999 would rank above 202510000 and the
    // same number would come up again. The year must have four characters, since the serial is
    // read from the fifth on.
    db::Query q(db,
        QStringLiteral("select COALESCE(MAX(TO_NUM(SUBSTR(CERT_PUBL_NO, 5))), 0) + 1 NEXT_NO"
                       "  from %1 where CERT_PUBL_NO like :pYEAR || '%'")
            .arg(table));
    q.bind(QStringLiteral("pYEAR"), year);
    q.exec();
    const qint64 next = q.next() ? q.int64(0) : 1;
    // Four is a minimum width: 10 gives 20250010, while 10000 gives 202510000 in full.
    return year + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

QString ReserveNextNumber(
    db::Connection &db, const QString &year, IssueRegister reg, const std::function<bool(const QString &number)> &write)
{
    // The loop ends by returning or by throwing. Each try reads the highest number again, since
    // the collision shows that another one has been stored meanwhile. The failed write must leave
    // the caller's transaction usable, because the next try runs in it.
    for (int attempt = 0;; ++attempt) {
        const QString number = NextIssueNumber(db, year, reg);
        try {
            // A write that recorded nothing is final and is not tried again.
            return write(number) ? number : QString();
        } catch (const db::DbError &e) {
            if (e.nativeCode() != kUniqueViolation || attempt + 1 >= kReserveAttempts)
                throw;
        }
    }
}

QString ReserveIssueNumber(db::Connection &db, const CertRequest &request, const QString &year,
    const QString &issueDate, const QString &issuerEmpNo, const QString &ip)
{
    return ReserveNextNumber(db, year, IssueRegister::Staff, [&](const QString &number) {
        db::Query q(db,
            QStringLiteral("update QA130MS set CERT_PUBL_YN = 'Y', CERT_PUBL_NO = :pNO, CERT_PUBL_DATE = :pDATE,"
                           " CERT_PUBL_EMP_NO = :pISSUER, U_EMP_NO = :pISSUER, U_DATE = :pU_DATE, U_IP = :pU_IP"
                           " where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pAPPL_DATE"
                           " and CERT_APPL_SEQ_NO = :pSEQ and CERT_PUBL_DATE is null"));
        q.bind(QStringLiteral("pNO"), number).bind(QStringLiteral("pDATE"), issueDate);
        q.bind(QStringLiteral("pISSUER"), issuerEmpNo).bind(QStringLiteral("pU_IP"), ip);
        q.bind(QStringLiteral("pU_DATE"), db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bind(QStringLiteral("pEMP_NO"), request.empNo).bind(QStringLiteral("pAPPL_DATE"), request.applDate);
        q.bind(QStringLiteral("pSEQ"), request.seqNo);
        q.exec();
        // No row is affected when the request has an issue date by now or no longer exists; the
        // caller then gets an empty number.
        return q.rowsAffected() > 0;
    });
}

QString ShiftWeekendPayDate(const QString &date)
{
    // The text has to be in the form yyyy-MM-dd. For example 2025-01-11, a Saturday, and
    // 2025-01-12, a Sunday, both become 2025-01-13.
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return date;
    if (d.dayOfWeek() == Qt::Saturday)
        return d.addDays(2).toString(Qt::ISODate);
    if (d.dayOfWeek() == Qt::Sunday)
        return d.addDays(1).toString(Qt::ISODate);
    return date;
}

// Works in three steps: add up the pay runs by month, read the employee and request into a row
// with empty month fields, then fill those fields and the totals.
std::unique_ptr<data::DataSet> MonthlyReceiptRows(
    db::Connection &db, const CertRequest &request, const QString &issueNumber)
{
    const QString year = request.applDate.left(4);
    struct Month
    {
        bool paid = false;
        qint64 allowances = 0, deductions = 0, taxFree = 0;
        QString payDate;
    };
    // Indexed by the month number 1 to 12; element 0 is not used.
    Month months[13];
    // The closed regular runs (pay codes up to '10') of the year: allowances, tax-free lines, pay date.
    db::Query a(db,
        QStringLiteral(
            "select A.PAY_YM, A.PAY_CODE, SUM(A.ALLW_AMT) ALLW_AMT,\n"
            "       SUM(CASE WHEN B.ALLW_FTAX_YN = 'Y' THEN 1 ELSE 0 END) FTAX_CNT, MAX(R.PAY_TAX_DATE) PAY_TAX_DATE,\n"
            "       (select SUM(D.DEDU_AMT) from QD112DT D where D.PAY_YM = A.PAY_YM and D.PAY_CODE = A.PAY_CODE\n"
            "           and D.EMP_NO = A.EMP_NO and D.DEDU_CODE = 'A011') DEDU_AMT\n"
            "  from QD111DT A, QD020MS B, QD100MS R\n"
            " where B.ALLW_CODE = A.ALLW_CODE and R.PAY_YM = A.PAY_YM and R.PAY_CODE = A.PAY_CODE\n"
            "   and R.PAY_CLOSE_YN = 'Y' and A.EMP_NO = :pEMP_NO and A.PAY_YM like :pYEAR || '%' and A.PAY_CODE <= "
            "'10'\n"
            " group by A.PAY_YM, A.PAY_CODE, A.EMP_NO"));
    // There is one row per month and pay code, so a month with several runs arrives in several
    // rows. The deduction is a subquery because joining it would multiply it by the number of
    // allowance lines.
    a.bind(QStringLiteral("pEMP_NO"), request.empNo).bind(QStringLiteral("pYEAR"), year);
    a.exec();
    while (a.next()) {
        const QString ym = a.str(QStringLiteral("PAY_YM"));
        const int m = ym.right(2).toInt();
        // The month is an index into the array, so a pay month such as 202513 has to be left out.
        if (m < 1 || m > 12)
            continue;
        Month &month = months[m];
        month.paid = true;
        month.allowances += a.int64(QStringLiteral("ALLW_AMT"));
        month.deductions += a.int64(QStringLiteral("DEDU_AMT"));
        // Keeps the largest count of a single run and not a sum: runs with 2 and 3 tax-free lines
        // give 3.
        month.taxFree = qMax(month.taxFree, a.int64(QStringLiteral("FTAX_CNT")));
        // The default crosses the year end correctly: pay month 202412 gives 2025-01-10.
        QString date = a.str(QStringLiteral("PAY_TAX_DATE"));
        if (date.isEmpty()) // no tax date: the 10th of the following month
            date = QDate(ym.left(4).toInt(), m, 10).addMonths(1).toString(Qt::ISODate);
        // Dates in the form yyyy-MM-dd sort as text, so the latest run's date wins over earlier
        // ones and over the empty start value.
        month.payDate = qMax(month.payDate, date);
    }
    bool any = false;
    for (int m = 1; m <= 12; ++m)
        any = any || months[m].paid;

    const QString serverDate = db.serverDate();
    db::Query e(db,
        QStringLiteral("select ") + receiptEmployeeColumns()
            + QStringLiteral(
                ",\n       C.CERT_USE, C.CERT_SUBM_NAME, C.CERT_APPL_CNT || '통' CERT_APPL_CNT,\n"
                "       :pYEAR_NOW ReportDateYear, :pMON_NOW ReportDateMon, :pDAY_NOW ReportDateDay, :pNO RCAL_MNG_NO\n"
                "  from QA010MS E, QA130MS C\n"
                " where C.EMP_NO = E.EMP_NO and C.EMP_NO = :pEMP_NO and C.CERT_APPL_DATE = :pAPPL_DATE\n"
                "   and C.CERT_APPL_SEQ_NO = :pSEQ"));
    // The server's date is cut by position: 2025-01-08 gives 2025, 01 and 08.
    e.bind(QStringLiteral("pYEAR_NOW"), serverDate.left(4)).bind(QStringLiteral("pMON_NOW"), serverDate.mid(5, 2));
    e.bind(QStringLiteral("pDAY_NOW"), serverDate.mid(8, 2)).bind(QStringLiteral("pNO"), issueNumber);
    // Without a paid month the query looks for an employee number that is not expected to exist.
    // It then returns its columns but no row, and the result is an empty dataset with all fields.
    e.bind(QStringLiteral("pEMP_NO"), any ? request.empNo : QStringLiteral("*"));
    e.bind(QStringLiteral("pAPPL_DATE"), request.applDate).bind(QStringLiteral("pSEQ"), request.seqNo);
    e.exec();
    // Four fields for each of twelve months and three for the year make 51 fields behind those of
    // the query.
    QList<std::pair<QString, data::FieldType>> more;
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        more << std::pair { QStringLiteral("PAY_YM_") + mm, data::FieldType::String }
             << std::pair { QStringLiteral("ALLW_AMT_") + mm, data::FieldType::LargeInt }
             << std::pair { QStringLiteral("DEDU_AMT_") + mm, data::FieldType::LargeInt }
             << std::pair { QStringLiteral("PAY_DATE_") + mm, data::FieldType::String };
    }
    more << std::pair { QStringLiteral("ALLW_TOT_AMT"), data::FieldType::LargeInt }
         << std::pair { QStringLiteral("DEDU_TOT_AMT"), data::FieldType::LargeInt }
         << std::pair { QStringLiteral("NO_TAX"), data::FieldType::String };
    auto rows = rowWithFields(e, more);
    // Reached without a closed run, and also when the request itself is not found.
    if (rows->isEmpty())
        return rows;
    rows->edit();
    qint64 allowances = 0, deductions = 0, taxFree = 0;
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        const Month &month = months[m];
        // Amounts are written for all twelve months, 0 where nothing was paid, while pay month and
        // pay date stay unset for such a month.
        rows->fieldByName(QStringLiteral("ALLW_AMT_") + mm).setAsInteger(month.allowances);
        rows->fieldByName(QStringLiteral("DEDU_AMT_") + mm).setAsInteger(month.deductions);
        if (month.paid) {
            rows->fieldByName(QStringLiteral("PAY_YM_") + mm).setAsString(year + mm);
            rows->fieldByName(QStringLiteral("PAY_DATE_") + mm).setAsString(ShiftWeekendPayDate(month.payDate));
        }
        allowances += month.allowances;
        deductions += month.deductions;
        taxFree = qMax(taxFree, month.taxFree);
    }
    rows->fieldByName(QStringLiteral("ALLW_TOT_AMT")).setAsInteger(allowances);
    rows->fieldByName(QStringLiteral("DEDU_TOT_AMT")).setAsInteger(deductions);
    rows->fieldByName(QStringLiteral("NO_TAX")).setAsString(QString::number(taxFree));
    rows->post();
    rows->first();
    return rows;
}

QString MaskedResidentNumber(const QString &socId)
{
    QString digits = socId;
    // With the hyphens gone, a number gives the same result whether it was stored with or without
    // one.
    digits.remove(u'-');
    if (digits.isEmpty())
        return QString();
    const QString shown = digits.left(7);
    // 800101-1234567 has 13 digits, so seven are shown and 13 - 7 = 6 stars follow:
    // 800101-1******. The lower limit of 0 keeps the star count from going negative for a shorter
    // text.
    return shown.left(6) + u'-' + shown.mid(6) + QString(qMax<qsizetype>(0, digits.size() - 7), u'*');
}

} // namespace insa::personnel
