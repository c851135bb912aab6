/*
 * Decides which leave lines of a pay result count, finds the step table and salary step for a day,
 * and splits or builds retroactive pay codes. The leave rules exist twice, as C++ predicates and
 * as SQL text, so a change to one form has to be made in the other. The look-ups wrap scalar
 * sub-selects in a SELECT and bind the day as a parameter.
 */
#include "database/procs/payroll/PayRules.h"

#include "database/procs/payroll/PayCalc.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/Query.h"

namespace insa::procs::payroll {

namespace {

// Anything but exactly "Y", an empty flag included, becomes "N".
QString yn(const QString &flag)
{
    return flag == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
}

QString firstValue(db::Query &q)
{
    q.exec();
    return q.next() ? q.str(0) : QString();
}

} // namespace

bool annualLeaveCounts(const QString &rcalYN, const QString &yearYN)
{
    const QString year = yn(yearYN);
    // The recalculation flag is compared as it stands, so an empty one matches neither pair.
    return (rcalYN == u"N" && year == u"N") || (rcalYN == u"Y" && year == u"Y");
}

bool accumulatedLeaveCounts(const QString &rcalYN, const QString &yearYN, const QString &c003YN)
{
    return annualLeaveCounts(rcalYN, yearYN) || (rcalYN == u"Y" && yn(yearYN) == u"N" && yn(c003YN) == u"Y");
}

QString annualLeaveRuleSql(const QString &alias)
{
    return QStringLiteral("((%1.PAY_RCAL_YN = 'N' AND COALESCE(%1.PAY_YEAR_YN, 'N') = 'N')"
                          " OR (%1.PAY_RCAL_YN = 'Y' AND COALESCE(%1.PAY_YEAR_YN, 'N') = 'Y'))")
        .arg(alias);
}

QString accumulatedLeaveRuleSql(const QString &alias)
{
    // The outer parentheses keep the ORs together when a caller appends the rule with AND.
    return QStringLiteral("(%1 OR (%2.PAY_RCAL_YN = 'Y' AND COALESCE(%2.PAY_YEAR_YN, 'N') = 'N'"
                          " AND COALESCE(%2.PAY_C003_YN, 'N') = 'Y'))")
        .arg(annualLeaveRuleSql(alias), alias);
}

QString stepTableDateSql(const QString &day)
{
    return QStringLiteral("(SELECT MAX(SCLS_BGN_DATE) FROM QD010MS WHERE SCLS_BGN_DATE <= %1)").arg(day);
}

qint64 storedPayDivisor(db::Connection &connection)
{
    return payDivisor(lib::infoValue(connection, kPayDivisorCode, kDefaultPayDivisor));
}

QString stepTableDate(db::Connection &connection, const QString &day)
{
    db::Query q(connection, QStringLiteral("SELECT ") + stepTableDateSql(QStringLiteral(":pDAY")));
    q.bind(QStringLiteral("pDAY"), day);
    return firstValue(q);
}

QString salaryStepAt(db::Connection &connection, const QString &empNo, const QString &day)
{
    db::Query q(
        connection, QStringLiteral("SELECT ") + salaryStepSql(QStringLiteral(":pEMP_NO"), QStringLiteral(":pDAY")));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), day);
    return firstValue(q);
}

bool isRunPayCode(const QString &payCode)
{
    // Text comparison works because both sides have two characters; "70" itself is neither a run
    // code nor a retroactive one.
    return payCode.size() == 2 && payCode < u"70";
}

bool isRetroPayCode(const QString &payCode)
{
    // The digit checks turn away codes such as "7A", which sort above "71".
    return payCode.size() == 2 && payCode >= u"71" && payCode[0].isDigit() && payCode[1].isDigit();
}

QChar retroStage(const QString &payCode)
{
    return isRetroPayCode(payCode) ? payCode[0] : QChar();
}

QChar retroType(const QString &payCode)
{
    return isRetroPayCode(payCode) ? payCode[1] : QChar();
}

QString retroPayCode(QChar stage, QChar type)
{
    // Nothing is checked here: '8' and '2' give "82", which retroStage and retroType split again.
    return QString(stage) + type;
}

} // namespace insa::procs::payroll
