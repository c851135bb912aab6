/*
 * Fills the work table QE010TM with estimated retirement pay as of a given date, for one employee
 * or for the whole eligible staff. The request is checked first, then the people and their
 * reckoning starts are read, and payroll lines and ordinary wages are fetched once for the run and
 * looked up per person. Earlier estimates of the same kind are deleted before the new rows go in
 * as one bulk insert. No tax is worked out here.
 */
#include "database/procs/settlement/RetirementEstimate.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/settlement/PayPreview.h"
#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/WorkTable.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::procs::settlement {

using db::DbError;
using db::Query;

// Builds an SQL condition, not a result: the date parameter is compared with the twelve-month
// service end that serviceEndSql derives from the start column. Both arguments go into the text as
// they are, so pass only fixed names.
QString twelveMonthsServedSql(const QString &dateParam, const QString &workBgnColumn)
{
    return QStringLiteral("%1 >= %2").arg(dateParam, procs::serviceEndSql(workBgnColumn, 12));
}

void runRetirementEstimate(db::Connection &c, const EstimateRequest &r)
{
    if (r.type != u"3" && r.type != u"4")
        DbError::raise(kRcalBadType, QStringLiteral("정산구분을 확인하세요."));
    const QString d = r.retDate;
    // The ten-character form matters beyond this check, since dates are later compared as text:
    // "2024-09-30" sorts before "2024-10-01" only with zero-padded parts.
    if (d.size() != 10 || !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
        DbError::raise(kRcalBadDate, QStringLiteral("퇴직일자를 제대로 입력하세요."));
    const bool one = r.type == u"3";
    if (one && r.empNo.trimmed().size() != 8)
        DbError::raise(kRcalBadEmpNo, QStringLiteral("사원번호(8자리)를 제대로 입력하세요."));
    const int payDay = procs::storedPayDay(c);
    if (payDay == 0)
        DbError::raise(kRcalNoPayDay, QStringLiteral("급여기준일이 확정된후 작업하여 주시기 바랍니다."));
    const QString empNo = one ? r.empNo.trimmed() : QString();
    // RCAL_TYPE keeps the two kinds of run apart in QE010TM: request "3" writes '1' and request
    // "4" writes '2', so neither replaces the other's rows.
    const QString type = one ? QStringLiteral("1") : QStringLiteral("2");

    // The employees and their reckoning start: one employee, or everybody serving on D who is not
    // an executive and has served twelve months.
    Query people(c,
        QStringLiteral("SELECT EMP_NO, COALESCE(EMP_RET_BGN_DATE, EMP_WORK_BGN_DATE) FROM QA010MS WHERE ")
            + (one ? QStringLiteral("EMP_NO = :pEMP_NO")
                   : QStringLiteral("EMP_ENT_DATE <= :pDATE AND (EMP_RET_DATE IS NULL OR EMP_RET_DATE > :pDATE) "
                                    "AND (EMP_KIND_CODE IS NULL OR EMP_KIND_CODE <> '01') AND ")
                        + twelveMonthsServedSql(QStringLiteral(":pDATE"), QStringLiteral("EMP_WORK_BGN_DATE")))
            + QStringLiteral(" ORDER BY EMP_NO"));
    if (one)
        people.bind(QStringLiteral("pEMP_NO"), empNo);
    else
        people.bind(QStringLiteral("pDATE"), d);
    people.exec();
    QList<std::pair<QString, QString>> population;
    // People whose reckoning start is missing, malformed or after the date are skipped without an
    // error. The twelve-month test looks at EMP_WORK_BGN_DATE, while the start kept here prefers
    // EMP_RET_BGN_DATE, so a reckoning period can be shorter than a year.
    while (people.next())
        if (QDate::fromString(people.str(1), QStringLiteral("yyyy-MM-dd")).isValid() && people.str(1) <= d)
            population << std::pair { people.str(0), people.str(1) };
    people.close();

    const auto [fromMonth, toMonth] = previewPayMonths(d, payDay);
    const QHash<QString, QList<PayKindLine>> lines = readPayKindLines(c, fromMonth, toMonth, empNo);
    const QHash<QString, qint64> wages = ordinaryWages(c, d, empNo);

    ensureWorkTable(c);
    Query remove(c,
        one ? QStringLiteral("DELETE FROM QE010TM WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'")
            : QStringLiteral("DELETE FROM QE010TM WHERE RCAL_TYPE = '2'"));
    if (one)
        remove.bind(QStringLiteral("pEMP_NO"), empNo);
    remove.exec();
    // The return comes after the delete, so a run that finds nobody still clears the previous
    // estimates.
    if (population.isEmpty())
        return;

    const QString now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::unique_ptr<db::BulkStatement> insert;
    QStringList params; // the parameter of each column, in the columns' order
    for (const auto &[person, bgn] : population) {
        // Someone without payroll lines or an ordinary wage gets an empty list and 0 from the
        // lookups, and still gets a row.
        const PayPreview pay = payPreview(lines.value(person), bgn, d, payDay, true);
        const RetirementWage wage = previewWage(pay, bgn, d, wages.value(person));
        const auto columns = previewRowColumns(person, type, d, bgn, d, pay, wage);
        // The first person's columns shape the statement for everybody.
        if (!insert) {
            QStringList names, values;
            for (const auto &[column, value] : columns) {
                names << column;
                values << QStringLiteral(":p") + column;
                params << QStringLiteral("p") + column;
            }
            insert = std::make_unique<db::BulkStatement>(c,
                QStringLiteral("INSERT INTO QE010TM (%1, U_EMP_NO, U_DATE, U_IP) VALUES (%2, :pU_EMP_NO, :pU_DATE, "
                               ":pU_IP)")
                    .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
            insert->row()
                .bind(QStringLiteral("pU_EMP_NO"), r.userEmpNo)
                .bind(QStringLiteral("pU_DATE"), now)
                .bind(QStringLiteral("pU_IP"), r.userIp);
        }
        // Values are matched to parameters by position, so previewRowColumns must return the same
        // columns in the same order for each person.
        for (qsizetype i = 0; i < columns.size(); ++i)
            insert->row().bind(params.at(i), columns.at(i).second);
        insert->add(person);
    }
    insert->finish();
}

} // namespace insa::procs::settlement
