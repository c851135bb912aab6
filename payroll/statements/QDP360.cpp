/*
 * Opens report viewers on a definition file, which for the pay statement depends on the pay month.
 * StatementDefinition resolves the month to a file, OpenStatement turns that file into a report
 * kind and a definition list, and the viewer base opens the report. ReportPayMonth has to be set
 * before OpenStatement.
 */
#include "payroll/statements/QDP360.h"

#include "framework/lib/InfoValues.h"
#include "payroll/reports/PayrollReports.h"

namespace {

const QString kDefaultStatement = QStringLiteral("PAY_REP_sign.mrd");
// Information value 5E: "month=definition" pairs, comma-separated.
const QString kStatementMonthsCode = QStringLiteral("5E");
const QString kStatementMonthsDefault = QStringLiteral("202402=PAY_REP_sign_202402.mrd");

} // namespace

TfrmQDP360::TfrmQDP360(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQDP360"), QStringLiteral("급여명세서"),
        { { QString(insa::forms::kAnyOtherKind), kDefaultStatement } }, parent)
{
    BuiltIns = &insa::payroll::payrollReports();
    resize(870, 640);
}

QString TfrmQDP360::StatementDefinition(insa::db::Connection &connection, const QString &payMonth)
{
    if (!payMonth.isEmpty())
        for (const QString &pair : insa::lib::infoList(connection, kStatementMonthsCode, kStatementMonthsDefault)) {
            const qsizetype eq = pair.indexOf(u'=');
            // In "202402=PAY_REP_sign_202402.mrd" eq is 6; the left part is compared with
            // payMonth. "=x" (eq 0), a pair without '=' (eq -1) and "202402=" are passed over, and
            // the first match wins.
            if (eq > 0 && pair.left(eq).trimmed() == payMonth && !pair.mid(eq + 1).trimmed().isEmpty())
                return pair.mid(eq + 1).trimmed();
        }
    return kDefaultStatement;
}

void TfrmQDP360::OpenStatement(insa::db::Connection &connection)
{
    // The month's own definition is listed under the month as kind; any other kind opens the
    // default one.
    const QString file = StatementDefinition(connection, ReportPayMonth);
    // An empty kind needs no new list: the constructor's list and one set here earlier both carry
    // the default entry.
    ReportKind = file == kDefaultStatement ? QString() : ReportPayMonth;
    if (!ReportKind.isEmpty())
        SetDefinitions({ { ReportKind, file }, { QString(insa::forms::kAnyOtherKind), kDefaultStatement } });
    OpenReport();
}

TfrmQDP370::TfrmQDP370(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQDP370"), QStringLiteral("daro청구서"),
        { { QString(insa::forms::kAnyOtherKind), QStringLiteral("DARAZ_UZIZ_PAY2.mrd") } }, parent)
{
    BuiltIns = &insa::payroll::payrollReports();
    resize(870, 640);
}
