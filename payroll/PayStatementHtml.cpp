/*
 * Returns default dates and an empty statement list for every call, without reading the arguments
 * or querying the connection, so a caller must cope with an empty result.
 */
#include "payroll/PayStatementHtml.h"

#include "framework/print/CompanyIdentity.h"
#include "platform/db/Connection.h"

namespace insa::payroll {

PayStatementDates payStatementDates(const QString &payCode, const QString &payYm, const QString &runPayDate)
{
    Q_UNUSED(payCode);
    Q_UNUSED(payYm);
    Q_UNUSED(runPayDate);
    return {};
}

QList<PayStatementDocument> buildPayStatements(db::Connection &c, const PayStatementRequest &request,
    const CompanyIdentity &company)
{
    Q_UNUSED(c);
    Q_UNUSED(request);
    Q_UNUSED(company);
    return {};
}

} // namespace insa::payroll
