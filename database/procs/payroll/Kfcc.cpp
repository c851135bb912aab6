/*
 * Stores credit-union contracts in QD080MS and prepares their values for display and binding.
 * Typed values stay text up to the statement, where TO_NUM converts the numeric ones. The insert
 * binds the employee and the drawn number itself and leaves the rest to the caller's callback;
 * bindContract covers the contract columns but not the audit values, which the callback must add.
 */
#include "database/procs/payroll/Kfcc.h"

#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::payroll {

namespace {

// The key's refusal of a second row (mapped native code), and how often a save draws again.
constexpr int kUniqueViolation = 1;
// Counts the first try too: when the 50th insert is also refused, the error goes to the caller.
constexpr int kNumberAttempts = 50;

} // namespace

void setKfccFormats(data::DataSet *list)
{
    const struct
    {
        const char *field, *format;
    } formats[] = {
        { "KFCC_TERM_MON", "#0" },
        { "KFCC_PAYM_CNT", "#0" },
        { "KFCC_CONT_AMT", "#,##0" },
        { "KFCC_PAYM_AMT", "#,##0" },
        { "KFCC_PAYM_AMT2", "#,##0" },
        { "KFCC_I_AMT", "#,##0" },
        { "KFCC_RATE", "##0.00" },
    };
    // A column the list lacks is skipped, so lists with different columns can share this table.
    for (const auto &f : formats)
        if (list->findField(QLatin1String(f.field)))
            list->fieldByName(QLatin1String(f.field)).setDisplayFormat(QLatin1String(f.format));
}

// " 1,234,000 " becomes "1234000". Nothing checks that digits remain, and empty input stays empty.
QString plainNumber(const QString &typed)
{
    return QString(typed).remove(u',').trimmed();
}

void bindContract(db::Query &query, const data::DataSet *row)
{
    auto text = [row](const char *name) { return row->fieldByName(QLatin1String(name)).asString().trimmed(); };
    for (const char *f :
        { "KFCC_CODE", "KFCC_ACCT_NO", "KFCC_BGN_DATE", "KFCC_END_DATE", "KFCC_ABAN_DATE", "KFCC_REM" })
        query.bind(QStringLiteral("p") + QLatin1String(f), text(f));
    // Only these four lose their commas; the texts above, such as the remark, keep them.
    for (const char *f : { "KFCC_TERM_MON", "KFCC_CONT_AMT", "KFCC_PAYM_AMT", "KFCC_RATE" })
        query.bind(QStringLiteral("p") + QLatin1String(f), plainNumber(text(f)));
}

} // namespace insa::payroll

namespace insa::payroll {

QString insertContract(db::Connection &db, const QString &empNo, const std::function<void(db::Query &)> &bindValues)
{
    for (int attempt = 0;; ++attempt) {
        // A highest number of 7 gives 8, and an employee without contracts gets 1. Gaps below the
        // highest are not filled.
        db::Query next(
            db, QStringLiteral("SELECT COALESCE(MAX(KFCC_SEQ_NO), 0) + 1 FROM QD080MS WHERE EMP_NO = :pEMP_NO"));
        next.bind(QStringLiteral("pEMP_NO"), empNo);
        next.exec();
        const QString seqNo = next.next() ? QString::number(next.int64(0)) : QStringLiteral("1");
        next.close();
        db::Query row(db,
            QStringLiteral(
                "INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_ACCT_NO, KFCC_BGN_DATE, KFCC_END_DATE,"
                " KFCC_ABAN_DATE, KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT, KFCC_RATE, KFCC_REM, U_EMP_NO, U_DATE,"
                " U_IP) VALUES (:pEMP_NO, TO_NUM(:pKFCC_SEQ_NO), :pKFCC_CODE, :pKFCC_ACCT_NO, :pKFCC_BGN_DATE,"
                " :pKFCC_END_DATE, :pKFCC_ABAN_DATE, TO_NUM(:pKFCC_TERM_MON), TO_NUM(:pKFCC_CONT_AMT),"
                " TO_NUM(:pKFCC_PAYM_AMT), TO_NUM(:pKFCC_RATE), :pKFCC_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        row.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pKFCC_SEQ_NO"), seqNo);
        // Each attempt builds a new statement, so the callback may run several times and must bind
        // the same values each time.
        bindValues(row);
        try {
            row.exec();
            return seqNo;
        } catch (const db::DbError &e) {
            // Only a duplicate key leads to another draw; other errors are rethrown at once.
            if (e.nativeCode() != kUniqueViolation || attempt + 1 >= kNumberAttempts)
                throw;
        }
    }
}

} // namespace insa::payroll
