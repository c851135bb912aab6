/*
 * Describes two worksheet imports as data: a statement, the parameters its cells fill and a row
 * check that answers a refusal text, or an empty one for a good row. backPaySheet gives both the
 * same layout and check; each import then adds its own statement and parameters. The check keeps a
 * reference to the connection, so the connection must outlive the import.
 */
#include "labour/pay/BackPayImports.h"

#include "database/procs/labour/pay/LabourInputs.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QRegularExpression>
#include <memory>

namespace insa::labour::pay {

namespace {

// Four digits of a year and a month from 01 to 12: "202402" passes, "202413" and "2024-02" do not.
bool isMonth(const QString &text)
{
    static const QRegularExpression month(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return month.match(text).hasMatch();
}

// A whole number as the cell holds it (no separators: the database reads the text itself).
bool isAmount(const QString &text)
{
    // At most 15 digits, as NUMERIC(15) holds, with nothing but zeros after a point: "-1200.00"
    // passes, "1200.5" and "1,200" do not.
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,15}(\\.0*)?$"));
    return text.isEmpty() || number.match(text).hasMatch();
}

// The check of a row: month, labourer and the amount columns given (0-based). The months' closed
// state and the labourers found are remembered for the rest of the file.
std::function<QString(const QStringList &)> rowCheck(db::Connection &db, QList<int> amountColumns)
{
    struct Seen
    {
        QHash<QString, QString> months; // month -> refusal (empty: open)
        QHash<QString, bool> labourers;
    };
    // Held by shared pointer because a std::function copies its closure: copies of the check then
    // fill and read the same memory. Each call of rowCheck starts with an empty one.
    auto seen = std::make_shared<Seen>();
    return [&db, seen, amountColumns](const QStringList &cells) -> QString {
        const QString month = cells.value(0).trimmed();
        const QString labNo = cells.value(1).trimmed();
        if (!isMonth(month))
            return QStringLiteral(" 적용월을 제대로 입력하세요 (") + month + u')';
        auto lab = seen->labourers.find(labNo);
        // An unknown number is remembered too, as false, so its further rows are refused without
        // another query.
        if (lab == seen->labourers.end())
            lab = seen->labourers.insert(labNo,
                !db::Query::scalar(db, QStringLiteral("SELECT 1 FROM QG010MS WHERE LAB_NO = :pLAB_NO"),
                    { { QStringLiteral("pLAB_NO"), labNo } })
                     .isEmpty());
        if (!*lab)
            return QStringLiteral(" 노무자 자료가 존재하지 않습니다.");
        // A row that ends before column c gives an empty text here, which passes as an empty
        // amount.
        for (int c : amountColumns)
            if (!isAmount(cells.value(c).trimmed()))
                return QStringLiteral(" 금액을 제대로 입력하세요 (") + cells.value(c).trimmed() + u')';
        auto closed = seen->months.find(month);
        if (closed == seen->months.end())
            closed = seen->months.insert(month, closedMonthRefusal(db, month, InputAction::Save));
        return closed->isEmpty() ? QString() : u' ' + *closed;
    };
}

// The part common to both sheets: one heading row, the amounts in columns C to E.
payroll::WorksheetImport backPaySheet(db::Connection &db)
{
    payroll::WorksheetImport import;
    import.headingRows = 1;
    import.keyColumn = 0;
    import.failureColumn = 1;
    import.checkRow = rowCheck(db, { 2, 3, 4 });
    return import;
}

} // namespace

payroll::WorksheetImport backPayImport(db::Connection &db)
{
    // The parameters follow the columns of the sheet from A on. The three U_ parameters are not
    // cells and so are missing from cellParams.
    payroll::WorksheetImport import = backPaySheet(db);
    import.insertSql = QStringLiteral(
        "INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_ANNU, RETR_MEDI, RETR_UNEM, U_EMP_NO, U_DATE, U_IP) VALUES "
        "(:pOCCU_MONT, :pLAB_NO, CAST(:pRETR_ANNU AS NUMERIC(15)), CAST(:pRETR_MEDI AS NUMERIC(15)), "
        "CAST(:pRETR_UNEM AS NUMERIC(15)), :pU_EMP_NO, :pU_DATE, :pU_IP)");
    import.cellParams = { QStringLiteral("pOCCU_MONT"), QStringLiteral("pLAB_NO"), QStringLiteral("pRETR_ANNU"),
        QStringLiteral("pRETR_MEDI"), QStringLiteral("pRETR_UNEM") };
    return import;
}

payroll::WorksheetImport backPayCorrectionImport(db::Connection &db)
{
    // Corrections are added to what is stored: 5000 with -1200 gives 3800, and an empty stored
    // amount with -1200 gives -1200. This sheet has amounts in C and D only, so the check is
    // replaced by one that ignores column E. Employment comes before health here, the reverse of
    // the insert sheet.
    payroll::WorksheetImport import = backPaySheet(db);
    import.checkRow = rowCheck(db, { 2, 3 });
    import.insertSql = QStringLiteral(
        "UPDATE QG120DT SET RETR_UNEM = CASE WHEN CAST(:pUNEM AS NUMERIC(15)) IS NULL THEN RETR_UNEM ELSE "
        "COALESCE(RETR_UNEM, 0) + CAST(:pUNEM AS NUMERIC(15)) END, RETR_MEDI = CASE WHEN CAST(:pMEDI AS NUMERIC(15)) "
        "IS NULL THEN RETR_MEDI ELSE COALESCE(RETR_MEDI, 0) + CAST(:pMEDI AS NUMERIC(15)) END, U_EMP_NO = :pU_EMP_NO, "
        "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE OCCU_MONT = :pOCCU_MONT AND LAB_NO = :pLAB_NO");
    import.cellParams
        = { QStringLiteral("pOCCU_MONT"), QStringLiteral("pLAB_NO"), QStringLiteral("pUNEM"), QStringLiteral("pMEDI") };
    return import;
}

} // namespace insa::labour::pay
