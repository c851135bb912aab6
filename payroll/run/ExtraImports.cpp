/*
 * Loads extra allowances, fixed deductions and extra suspension days from worksheets, and holds
 * the month check, the day check and the name refill used around them. Each import describes its
 * table as a WorksheetImport, and run adds the sheet layout common to all three before handing it
 * to importWorksheet. The order of cellParams is the order of the sheet's columns, so the two
 * change together. The audit values are parameters of the statements but not cells of the sheet.
 */
#include "payroll/run/ExtraImports.h"

#include "database/procs/payroll/Months.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "payroll/run/ExtraRecordForm.h"
#include "platform/data/DataSet.h"
#include "workforce/WorksheetImport.h"

#include <algorithm>

namespace insa::payroll {

namespace {

void run(QWidget *owner, WorksheetImport import)
{
    import.headingRows = 1;
    import.keyColumn = 0;
    import.failureColumn = 1;
    importWorksheet(owner, TfrmZZI000::dbsDB(), import);
}

} // namespace

bool validWorkMonth(const QString &month)
{
    // The length and digit tests come first, so validMonth gets six digits: '202405' reaches it,
    // while '2024-5' has six characters but stops at the dash.
    return month.size() == 6 && std::all_of(month.begin(), month.end(), [](QChar c) { return c.isDigit(); })
        && validMonth(month);
}

bool validSuspensionDays(const QString &days)
{
    return IsNumber(days.trimmed(), TfrmExtraRecordForm::DayCountFlags);
}

void importExtraAllowances(QWidget *owner)
{
    // The amount is bound as cell text and turned into a number by TO_NUM in the statement.
    WorksheetImport import;
    import.insertSql = QStringLiteral(
        "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT, PALW_REM, U_EMP_NO,"
        " U_DATE, U_IP) VALUES (:pEMP_NO, :pPAY_CODE, :pALLW_CODE, :pPALW_BGN_DATE, :pPALW_END_DATE, "
        "TO_NUM(:pPALW_AMT),"
        " :pPALW_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)");
    import.cellParams = { QStringLiteral("pEMP_NO"), QStringLiteral("pPAY_CODE"), QStringLiteral("pALLW_CODE"),
        QStringLiteral("pPALW_BGN_DATE"), QStringLiteral("pPALW_END_DATE"), QStringLiteral("pPALW_AMT"),
        QStringLiteral("pPALW_REM") };
    run(owner, import);
}

void importExtraDeductions(QWidget *owner)
{
    WorksheetImport import;
    import.insertSql = QStringLiteral(
        "INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT, PDED_REM, U_EMP_NO,"
        " U_DATE, U_IP) VALUES (:pEMP_NO, :pPAY_CODE, :pDEDU_CODE, :pPDED_BGN_YM, :pPDED_END_YM, TO_NUM(:pPDED_AMT),"
        " :pPDED_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)");
    import.cellParams = { QStringLiteral("pEMP_NO"), QStringLiteral("pPAY_CODE"), QStringLiteral("pDEDU_CODE"),
        QStringLiteral("pPDED_BGN_YM"), QStringLiteral("pPDED_END_YM"), QStringLiteral("pPDED_AMT"),
        QStringLiteral("pPDED_REM") };
    run(owner, import);
}

void importSuspensionDays(QWidget *owner)
{
    WorksheetImport import;
    import.insertSql
        = QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY, U_EMP_NO, U_DATE, U_IP)"
                         " VALUES (:pEMP_NO, :pWORK_MONT, TO_NUM(:pADD_HOLI_DAY), :pU_EMP_NO, :pU_DATE, :pU_IP)");
    import.cellParams = { QStringLiteral("pEMP_NO"), QStringLiteral("pWORK_MONT"), QStringLiteral("pADD_HOLI_DAY") };
    // A month the pay run would never find, or days but whole, are refused with the file.
    import.checkRow = [](const QStringList &cells) {
        // cells.value gives an empty string for a column the row lacks, so a short row is refused
        // on its month. An empty result accepts the row.
        if (!validWorkMonth(cells.value(1).trimmed())) return kWorkMonthFault;
    return validSuspensionDays(cells.value(2)) ? QString() : kSuspensionDaysFault;
};
run(owner, import);
} // namespace insa::payroll

void refillEmployeeNames(data::DataSet *dataSet, const QString &empNo)
{
    // Both names come back in one tab-separated string and are split by position. The row must be
    // in edit state here, as it is when DoSave calls this before its post.
    const QString names = GetQueryValues(
        EmpSQL(empNo, EmpColsBasic), QStringLiteral("EMP_AFF_DEPT_NAME,EMP_POS_NAME"), QStringLiteral("\t"));
    dataSet->fieldByName(QStringLiteral("EMP_AFF_DEPT_NAME")).setAsString(names.section(u'\t', 0, 0));
    dataSet->fieldByName(QStringLiteral("EMP_POS_NAME")).setAsString(names.section(u'\t', 1, 1));
}

} // namespace insa::payroll
