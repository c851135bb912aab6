/*
 * Settles a month of labourer pay into QG120MS, closes or reopens it, and cancels it. A settlement
 * gathers the counted labourers into one map by LAB_NO, and each reading step adds its figures to
 * the entries there; LabourPayCalc then turns each active entry into a result, and the results are
 * written in bulk. The readings have a fixed order, because attendance and inputs set the `active`
 * flag that the wage check, the premiums and the leavers' rest days depend on. A settled month
 * starts open ('N') and is closed with 'Y'; the neighbouring months are checked so that closing
 * goes forward and reopening goes back.
 */
#include "database/procs/labour/pay/LabourPayRun.h"

#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/common/Batch.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/HolidayBalance.h"
#include "database/procs/labour/overtime/LabourOvertime.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/pay/LabourPayCalc.h"
#include "database/procs/payroll/Figures.h"
#include "framework/lib/InfoValues.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace insa::labour::pay {

namespace {

// What the settlement keeps of a labourer beside his pay input.
struct Labourer
{
    QString name;
    QString contType;
    QString endDate;
    // Missing wages are refused for active labourers; one without work or inputs may lack a wage
    // row.
    bool hasWage = false;
    // Kept as text until readRules looks up the premiums, so that a refusal can show the grade as
    // stored.
    QString pensionGrade, healthGrade;
    bool sixthDayPaid = false; // ADD_AMOU_YN 'Y'
    bool restExcluded = false; // ACCU_HOLI_YN 'Y'
    bool leaveExcluded = false; // YEAR_HOLI_YN 'Y'
    // Decides who gets a QG120MS row. Labourers who stay inactive are read but neither checked nor
    // paid.
    bool active = false; // attendance or an input row in the month
    // They mark whose input row takes the paid amount back after the settlement, even if that
    // amount is 0.
    bool weeklyRow = false, leaveRow = false; // a QG122DT, QG125DT row of the month
    LabourPayInput in;
};

using Labourers = QMap<QString, Labourer>; // by LAB_NO, in number order

// The labourer's part of the period: the day `alias`.LAB_DATE lies in the period and in the
// contract of his QG010MS row M.
QString inContract(const QString &alias)
{
    // Both ends count, and an open contract is bounded by the period alone. In the period
    // 2024-02-16 to 2024-03-15, a contract from 2024-03-01 counts the days from 2024-03-01 on. The
    // query must join QG010MS as M and be bound by bindPeriod.
    return QStringLiteral("%1.LAB_DATE BETWEEN :pFROM_DATE AND :pTO_DATE AND %1.LAB_DATE >= M.LAB_BGN_DATE "
                          "AND (M.LAB_END_DATE IS NULL OR %1.LAB_DATE <= M.LAB_END_DATE)")
        .arg(alias);
}

void bindPeriod(db::Query &q, const LabourMonth &m)
{
    // The reads use different subsets of these three parameters, so each is bound where the SQL
    // has it.
    if (q.hasParam(QStringLiteral("pFROM_DATE")))
        q.bind(QStringLiteral("pFROM_DATE"), m.fromDate);
    if (q.hasParam(QStringLiteral("pTO_DATE")))
        q.bind(QStringLiteral("pTO_DATE"), m.toDate);
    if (q.hasParam(QStringLiteral("pMONT")))
        q.bind(QStringLiteral("pMONT"), m.month);
}

// Runs a read over the period and hands each row of a counted labourer to `take`.
template <class Take>
void readRows(db::Connection &c, const QString &sql, const LabourMonth &m, Labourers &labs, Take take)
{
    db::Query q(c, sql);
    bindPeriod(q, m);
    q.exec();
    while (q.next()) {
        // The first column of the SQL must be LAB_NO. Rows of labourers outside the map are
        // dropped, so the inputs of someone not counted for the period lead to no pay.
        auto it = labs.find(q.str(0));
        if (it != labs.end())
            take(*it, q);
    }
}

Decimal dec(const db::Query &q, const char *column)
{
    // A null sum or count enters the pay as zero.
    return q.isNull(QLatin1String(column)) ? Decimal() : q.decimal(QLatin1String(column));
}

qint64 amount(const db::Query &q, const char *column)
{
    return q.isNull(QLatin1String(column)) ? 0 : q.int64(QLatin1String(column));
}

// The labourers counted for the period with their wage row at its end.
Labourers readLabourers(db::Connection &c, const LabourMonth &m)
{
    Labourers labs;
    // The wage columns come from the row valid at the period's end, so a wage changed within the
    // period applies to the whole of it.
    db::Query q(c,
        QStringLiteral("SELECT M.LAB_NO, M.LAB_K_NAME, M.CONT_TYPE, M.LAB_BGN_DATE, M.LAB_END_DATE, M.EINS_YN, "
                       "M.NPNS_YN, M.MEDI_YN, M.EDUC_DATE, M.EDUC_TERM, W.STAN_DATE AS WAGE_DATE, W.DAY_COST, "
                       "W.TIME_COST, W.MEDI_TAYN, W.ANNU_GRAD, W.MEDI_GRAD, W.ADD_AMOU_YN, W.ACCU_HOLI_YN, "
                       "W.YEAR_HOLI_YN FROM QG010MS M %1 WHERE %2")
            .arg(LabWageAsOfSQL(QStringLiteral("M.LAB_NO"), QStringLiteral(":pTO_DATE")),
                procs::labour::countedForPeriodSql(
                    QStringLiteral("M"), QStringLiteral(":pFROM_DATE"), QStringLiteral(":pTO_DATE"))));
    bindPeriod(q, m);
    q.exec();
    while (q.next()) {
        Labourer l;
        l.in.labNo = q.str(QStringLiteral("LAB_NO"));
        l.name = q.str(QStringLiteral("LAB_K_NAME"));
        l.contType = q.str(QStringLiteral("CONT_TYPE"));
        l.endDate = q.str(QStringLiteral("LAB_END_DATE"));
        // The wage row's own date tells a missing row from one whose amounts are null.
        l.hasWage = !q.isNull(QStringLiteral("WAGE_DATE"));
        l.in.dayWage = amount(q, "DAY_COST");
        l.in.hourWage = amount(q, "TIME_COST");
        // '0' stands for a deducted insurance, and other text for one that is not deducted.
        l.in.employmentInsured = q.str(QStringLiteral("EINS_YN")) == u"0";
        l.in.pensionInsured = q.str(QStringLiteral("NPNS_YN")) == u"0";
        // Health insurance needs both flags, the labourer's own and the one of his wage row.
        l.in.healthInsured = q.str(QStringLiteral("MEDI_YN")) == u"0" && q.str(QStringLiteral("MEDI_TAYN")) == u"0";
        l.pensionGrade = q.str(QStringLiteral("ANNU_GRAD")).trimmed();
        l.healthGrade = q.str(QStringLiteral("MEDI_GRAD")).trimmed();
        l.sixthDayPaid = q.str(QStringLiteral("ADD_AMOU_YN")) == u"Y";
        l.restExcluded = q.str(QStringLiteral("ACCU_HOLI_YN")) == u"Y";
        l.leaveExcluded = q.str(QStringLiteral("YEAR_HOLI_YN")) == u"Y";
        // Training counts when its day lies in the labourer's part of the period.
        const QString educ = q.str(QStringLiteral("EDUC_DATE"));
        // ISO dates sort as text, so max and min clip the period to the contract. With a contract
        // from 2024-02-20 to 2024-03-10, training on 2024-03-12 falls outside and adds no days.
        const QString start = std::max(m.fromDate, q.str(QStringLiteral("LAB_BGN_DATE")));
        const QString end = l.endDate.isEmpty() ? m.toDate : std::min(m.toDate, l.endDate);
        if (!educ.isEmpty() && educ >= start && educ <= end)
            l.in.trainingDays = dec(q, "EDUC_TERM");
        labs.insert(l.in.labNo, l);
    }
    return labs;
}

void readAttendance(db::Connection &c, const LabourMonth &m, Labourers &labs)
{
    // A '4' is half a work day but a whole tax day, and a '9' counts for suspension alone. Twenty
    // '0', one '4' and four '2' give 20.5 work days, 4 rest days and 25 tax days. The grouping
    // leaves one row for each labourer, so the values can be assigned.
    readRows(c,
        QStringLiteral("SELECT L.LAB_NO, "
                       "SUM(CASE WHEN L.WORK_KIND IN ('0', '5', '7') THEN 1.0 WHEN L.WORK_KIND = '4' THEN 0.5 ELSE 0 "
                       "END) AS WORK_DAYS, SUM(CASE WHEN L.WORK_KIND IN ('2', '6') THEN 1 ELSE 0 END) AS REST_DAYS, "
                       "SUM(CASE WHEN L.WORK_KIND IN ('0', '2', '4', '5', '6', '7') THEN 1 ELSE 0 END) AS TAX_DAYS, "
                       "SUM(CASE WHEN L.WORK_KIND = '9' THEN 1 ELSE 0 END) AS SUSP_DAYS "
                       "FROM QG100MS L JOIN QG010MS M ON M.LAB_NO = L.LAB_NO WHERE %1 GROUP BY L.LAB_NO")
            .arg(inContract(QStringLiteral("L"))),
        m, labs, [](Labourer &l, const db::Query &q) {
            // One attendance row within the contract is enough, whatever its kind.
            l.active = true;
            l.in.workDays = dec(q, "WORK_DAYS");
            l.in.paidRestDays = dec(q, "REST_DAYS");
            l.in.taxDays = static_cast<int>(amount(q, "TAX_DAYS"));
            l.in.suspensionDays = dec(q, "SUSP_DAYS");
        });
    // Overtime counts once approved, and it does not set `active`: a labourer with overtime but no
    // attendance and no input gets no pay row.
    readRows(c,
        QStringLiteral("SELECT L.LAB_NO, SUM(COALESCE(L.DAY_E_OT, 0)) AS E_OT, SUM(COALESCE(L.DAY_N_OT, 0)) AS N_OT "
                       "FROM QG106MS L JOIN QG010MS M ON M.LAB_NO = L.LAB_NO WHERE L.AFF_APPR_YN = 'Y' AND %1 "
                       "GROUP BY L.LAB_NO")
            .arg(inContract(QStringLiteral("L"))),
        m, labs, [](Labourer &l, const db::Query &q) {
            l.in.extendedHours = dec(q, "E_OT");
            l.in.nightHours = dec(q, "N_OT");
        });
    // The weeks have a range of their own, worked out from the period. Without one, the sixth days
    // stay 0.
    const procs::attendance::SixDayWeekRange weeks = procs::attendance::sixDayWeekRange(c, m.fromDate, m.toDate);
    if (weeks.fromDate.isEmpty() || weeks.toDate.isEmpty())
        return;
    db::Query q(
        c, QStringLiteral("SELECT X.LAB_NO, X.WEEK_6 FROM %1 X").arg(procs::attendance::labourSixDayWeeksSql()));
    procs::attendance::bindSixDayWeeks(q, weeks);
    q.exec();
    while (q.next()) {
        auto it = labs.find(q.str(0));
        // The query knows nothing of the wage row's ADD_AMOU_YN, so the condition is applied here;
        // the others keep 0 days.
        if (it != labs.end() && it->sixthDayPaid)
            it->in.sixthDays = dec(q, "WEEK_6");
    }
}

// The monthly inputs of labour pay.
void readInputs(db::Connection &c, const LabourMonth &m, const LabPayItems &items, Labourers &labs)
{
    // These amounts are added, not assigned, because the allowances read next go into three of the
    // same fields. A back pay of 30,000 here and an allowance of 20,000 under the back-pay item
    // make 50,000.
    readRows(c,
        QStringLiteral("SELECT LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU, ALLW_ADD_AMOU, DEDU_ADD_AMOU FROM QG121DT "
                       "WHERE OCCU_MONT = :pMONT"),
        m, labs, [](Labourer &l, const db::Query &q) {
            l.active = true;
            l.in.backPay += amount(q, "RETR_PAYM");
            l.in.allowances += amount(q, "ALLW_AMOU");
            l.in.otherDeduction += amount(q, "DEDU_AMOU");
            l.in.additionalIncome += amount(q, "ALLW_ADD_AMOU");
            l.in.otherDeduction2 += amount(q, "DEDU_ADD_AMOU");
        });
    // Allowances in force in the month, each paid once.
    readRows(c,
        QStringLiteral("SELECT LAB_NO, ALLW_CODE, PALW_AMOU FROM QG123DT WHERE PALW_BGN_MONT <= :pMONT AND "
                       "(PALW_END_MONT IS NULL OR PALW_END_MONT >= :pMONT)"),
        m, labs, [&items](Labourer &l, const db::Query &q) {
            // An allowance in force makes the labourer active, so he gets a pay row even without a
            // day of attendance.
            l.active = true;
            const QString code = q.str(QStringLiteral("ALLW_CODE"));
            const qint64 a = amount(q, "PALW_AMOU");
            // Four configured items have fields of their own, since the meal has a tax-free limit
            // and the others have their own columns in QG120MS. A code that matches none of them
            // is an ordinary allowance.
            if (code == items.backPay)
                l.in.backPay += a;
            else if (code == items.additionalIncome)
                l.in.additionalIncome += a;
            else if (code == items.meal)
                l.in.meal += a;
            else if (code == items.suspension)
                l.in.suspensionPay += a;
            else
                l.in.allowances += a;
        });
    readRows(c, QStringLiteral("SELECT LAB_NO, HAIR_PAYM FROM QG124DT WHERE OCCU_MONT = :pMONT"), m, labs,
        [](Labourer &l, const db::Query &q) {
            l.active = true;
            l.in.salon = amount(q, "HAIR_PAYM");
        });
    readRows(c, QStringLiteral("SELECT LAB_NO, RETR_UNEM, RETR_ANNU, RETR_MEDI FROM QG120DT WHERE OCCU_MONT = :pMONT"),
        m, labs, [](Labourer &l, const db::Query &q) {
            l.active = true;
            l.in.backEmployment = amount(q, "RETR_UNEM");
            l.in.backPension = amount(q, "RETR_ANNU");
            l.in.backHealth = amount(q, "RETR_MEDI");
        });
    readRows(c, QStringLiteral("SELECT LAB_NO, DAY_HOLI_CNT FROM QG122DT WHERE OCCU_MONT = :pMONT"), m, labs,
        [](Labourer &l, const db::Query &q) {
            // The flag is set even when the count is null or 0; the amount written back is then 0.
            l.active = l.weeklyRow = true;
            l.in.weeklyHolidayDays = dec(q, "DAY_HOLI_CNT");
        });
    readRows(c, QStringLiteral("SELECT LAB_NO, YEAR_HOLI_CNT FROM QG125DT WHERE OCCU_MONT = :pMONT"), m, labs,
        [](Labourer &l, const db::Query &q) {
            l.active = l.leaveRow = true;
            // An excluded labourer keeps 0 leave days, but his row is still flagged, so the
            // settlement writes 0 as its amount.
            if (!l.leaveExcluded)
                l.in.annualLeaveDays = dec(q, "YEAR_HOLI_CNT");
        });
}

// Leavers of the period: unreturned equipment and, unless excluded, the remaining rest days.
void readLeavers(db::Connection &c, const LabourMonth &m, Labourers &labs)
{
    // Finds out whether someone's rest days are to be settled, so that the balance of everyone is
    // not queried for nothing. An empty end date sorts before the period and so drops out.
    bool restToSettle = false;
    for (const Labourer &l : labs)
        restToSettle = restToSettle
            || (l.active && l.endDate >= m.fromDate && l.endDate <= m.toDate && l.contType != u"2" && !l.restExcluded);
    // What the equipment screen lists as unreturned: no return date.
    readRows(c,
        QStringLiteral(
            "SELECT P.LAB_NO, SUM((COALESCE(P.PROV_CNT, 0) - COALESCE(P.RETU_CNT, 0)) * "
            "COALESCE(P.PROV_PRIC, 0)) AS AMT FROM QG014DT P JOIN QG010MS M ON M.LAB_NO = P.LAB_NO "
            "WHERE M.LAB_END_DATE BETWEEN :pFROM_DATE AND :pTO_DATE AND COALESCE(TRIM(P.RETU_DATE), '') = '' "
            "GROUP BY P.LAB_NO"),
        m, labs, [](Labourer &l, const db::Query &q) { l.in.equipment = amount(q, "AMT"); });
    // The equipment is read by now: it is charged to leavers whatever their contract type or
    // rest-day flag, while the rest days below depend on both.
    if (!restToSettle)
        return;
    namespace holidays = procs::labour::holidays;
    db::Query q(c, holidays::balanceSql(holidays::BalanceScope::Everyone));
    holidays::bindBalance(q, { m.month, m.fromDate, m.toDate, m.toDate });
    q.exec();
    while (q.next()) {
        auto it = labs.find(q.str(QStringLiteral("LAB_NO")));
        // The balance query covers everyone, so the conditions of the first loop are repeated here
        // for each row. `active` is not tested again, as inactive entries are passed over when the
        // pay is computed.
        if (it == labs.end() || it->endDate < m.fromDate || it->endDate > m.toDate || it->contType == u"2"
            || it->restExcluded)
            continue;
        // A leaver who took more rest than he earned has a negative balance; it becomes 0 and
        // takes nothing from his pay.
        it->in.accumulatedRest = std::max(Decimal(), dec(q, "TOT_R_HOLI"));
    }
}

QString dateOr(const QString &text, const QString &fallback)
{
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    // The length test asks for the full form: "2024-3-5" has 8 characters and falls back, as does
    // "2024-02-30", which is no date. A bad pay date is thus replaced, not refused.
    return text.trimmed().size() == 10 && d.isValid() ? d.toString(Qt::ISODate) : fallback;
}

// The grade bands of the insurance period in force at the period's end: CLAS_GRAD -> PENS_AMOU.
QHash<qint64, qint64> readBands(db::Connection &c, const QString &table, const QString &periodFrom)
{
    QHash<qint64, qint64> bands;
    db::Query q(c, QStringLiteral("SELECT CLAS_GRAD, PENS_AMOU FROM %1 WHERE FROM_DATE = :pFROM").arg(table));
    q.bind(QStringLiteral("pFROM"), periodFrom);
    q.exec();
    while (q.next())
        bands.insert(q.int64(0), q.isNull(1) ? 0 : q.int64(1));
    return bands;
}

// The premium of a grade, or the refusal naming the labourer.
qint64 premiumOf(const QHash<qint64, qint64> &bands, const QString &grade, const QString &insurance,
    const QString &labNo, const QString &name)
{
    bool ok = false;
    // Compared as a number, so "07" and "7" name the same band. An empty grade fails the
    // conversion and is refused like an unknown one.
    const qint64 g = grade.toLongLong(&ok);
    if (!ok || !bands.contains(g))
        db::DbError::raise(kLabPayNoGrade,
            QStringLiteral("[%1] %2\r%3 등급 %4 이(가) 요율표에 없습니다.").arg(labNo, name, insurance, grade));
    return bands.value(g);
}

LabourPayRules readRules(
    db::Connection &c, const LabourMonth &m, const QString &taxDate, const LabPayItems &items, Labourers &labs)
{
    LabourPayRules rules;
    // The period is chosen at the period's end, not at the pay date. If several are in force, the
    // one that began last counts.
    db::Query period(c,
        QStringLiteral("SELECT FROM_DATE, UNEM_RATE FROM QH010MS WHERE FROM_DATE <= :pTO_DATE AND "
                       "COALESCE(TODA_DATE, '2100-01-01') >= :pTO_DATE ORDER BY FROM_DATE DESC"));
    bindPeriod(period, m);
    period.exec();
    if (!period.next())
        db::DbError::raise(kLabPayNoRates, QStringLiteral("[%1] 보험 요율 자료가 존재하지 않습니다.").arg(m.toDate));
    // This start date ties both band tables to the same period as the employment rate.
    const QString periodFrom = period.str(0);
    const Decimal unemployment = period.isNull(1) ? Decimal() : period.decimal(1);
    period.close();
    const QHash<qint64, qint64> health = readBands(c, QStringLiteral("QH011MS"), periodFrom);
    const QHash<qint64, qint64> pension = readBands(c, QStringLiteral("QH012MS"), periodFrom);
    // Grades are looked up for active, insured labourers alone, so a bad grade of someone who pays
    // no premium does not stop the month.
    for (Labourer &l : labs) {
        if (!l.active)
            continue;
        if (l.in.pensionInsured)
            l.in.pensionPremium = premiumOf(pension, l.pensionGrade, QStringLiteral("국민연금"), l.in.labNo, l.name);
        if (l.in.healthInsured)
            l.in.healthPremium = premiumOf(health, l.healthGrade, QStringLiteral("건강보험"), l.in.labNo, l.name);
    }

    // The brackets and the credit hold from their own dates, whatever period payroll opened since.
    for (const auto &[table, caption] : { std::pair { QStringLiteral("QH022MS"), QStringLiteral("과세표준세율") },
             std::pair { QStringLiteral("QH023MS"), QStringLiteral("근로소득 세액공제") } })
        if (procs::payroll::tableFromDate(c, table, taxDate).isEmpty())
            db::DbError::raise(kLabPayNoTax,
                QStringLiteral("[%1] 소득세 세율 자료가 존재하지 않습니다.").arg(taxDate)
                    + procs::payroll::loadGuidance(
                        table + QStringLiteral(" ") + caption, taxDate, procs::payroll::rateScreenPlace()));
    // The loop above has already refused a missing tax table with the settlement's own code;
    // without it, the general 20501 would be raised in here.
    rules.tax = DailyTaxRules::read(c, taxDate);
    // Employment insurance follows the insurance period of the period's end, as the premiums do.
    rules.tax.unemploymentRate = unemployment;
    // The factors belong to the work done, so they follow the period's end and not the pay date.
    rules.premiums = LabPremiums::read(c, m.toDate);
    // An empty limit leaves taxFreeLimit unset, which makes the whole meal tax-free; a stored 0 is
    // a real limit.
    const QString cap
        = db::Query::scalar(c, QStringLiteral("SELECT ALLW_FTAX_LIMIT FROM QD020MS WHERE ALLW_CODE = :pCODE"),
            { { QStringLiteral("pCODE"), items.meal } });
    if (!cap.isEmpty())
        rules.meal.taxFreeLimit = cap.toLongLong();
    return rules;
}

void writeRows(db::Connection &c, const LabourMonth &m, const QString &payDate, const QList<const Labourer *> &labs,
    const QList<LabourPayResult> &results, const Writer &writer, const QString &now)
{
    db::BulkStatement rows(c,
        QStringLiteral(
            "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_OT_TIME, TOT_NI_TIME, "
            "TOT_WORK_AMOU, TOT_HOLI_AMOU, TOT_OT_AMOU, TOT_NI_AMOU, ALLW_AMOU, RETR_PAYM, EDUC_DAY, EDUC_AMOU, "
            "ACCU_HOLI, PAYM_HOLI, ADD_BONUS_DAY, ADD_BONUS_AMOU, DAY_HOLI_CNT, DAY_HOLI_AMOU, ALLW_ADD_AMOU, "
            "YEAR_HOLI, YEAR_AMOU, ALLW_FOOD_AMOU, B050_CNT, B050_AMT, TOT_PAYM_AMOU, PAYM_AMOU, RETR_UNEM, "
            "RETR_ANNU, RETR_MEDI, TAX_UNEM, TAX_ANNU, TAX_MEDI, TAX_INCM, TAX_RESD, DEDU_AMOU, EQUI_AMOU, "
            "DEDU_ADD_AMOU, DEDU_HAIR_AMOU, PAY_DATE, PAY_CLOSE_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pMONT, :pLAB_NO, "
            ":pWORK_DAY, :pHOLI_DAY, :pOT_TIME, :pNI_TIME, :pWORK_AMOU, :pHOLI_AMOU, :pOT_AMOU, :pNI_AMOU, "
            ":pALLW_AMOU, :pRETR_PAYM, :pEDUC_DAY, :pEDUC_AMOU, :pACCU_HOLI, :pPAYM_HOLI, :pBONUS_DAY, "
            ":pBONUS_AMOU, :pDAY_HOLI_CNT, :pDAY_HOLI_AMOU, :pALLW_ADD_AMOU, :pYEAR_HOLI, :pYEAR_AMOU, "
            ":pFOOD_AMOU, :pB050_CNT, :pB050_AMT, :pTOT_PAYM_AMOU, :pPAYM_AMOU, :pRETR_UNEM, :pRETR_ANNU, "
            ":pRETR_MEDI, :pTAX_UNEM, :pTAX_ANNU, :pTAX_MEDI, :pTAX_INCM, :pTAX_RESD, :pDEDU_AMOU, :pEQUI_AMOU, "
            ":pDEDU_ADD_AMOU, :pHAIR_AMOU, :pPAY_DATE, 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // These values are the same for the whole month and are bound once; the loop binds what
    // differs from labourer to labourer.
    rows.row()
        .bind(QStringLiteral("pMONT"), m.month)
        .bind(QStringLiteral("pPAY_DATE"), payDate)
        .bind(QStringLiteral("pU_EMP_NO"), writer.empNo)
        .bind(QStringLiteral("pU_DATE"), now)
        .bind(QStringLiteral("pU_IP"), writer.ip);
    // `labs` and `results` run in parallel: place i in both belongs to the same labourer, so
    // neither list may be filtered or sorted alone.
    for (qsizetype i = 0; i < results.size(); ++i) {
        const LabourPayResult &r = results.at(i);
        db::Query &q = rows.row();
        q.bind(QStringLiteral("pLAB_NO"), labs.at(i)->in.labNo)
            .bind(QStringLiteral("pWORK_DAY"), r.workDays)
            .bind(QStringLiteral("pHOLI_DAY"), r.paidRestDays)
            .bind(QStringLiteral("pOT_TIME"), r.extendedHours)
            .bind(QStringLiteral("pNI_TIME"), r.nightHours)
            .bind(QStringLiteral("pWORK_AMOU"), r.workPay)
            .bind(QStringLiteral("pHOLI_AMOU"), r.paidRestPay)
            .bind(QStringLiteral("pOT_AMOU"), r.extendedPay)
            .bind(QStringLiteral("pNI_AMOU"), r.nightPay)
            .bind(QStringLiteral("pALLW_AMOU"), r.allowances)
            .bind(QStringLiteral("pRETR_PAYM"), r.backPay)
            .bind(QStringLiteral("pEDUC_DAY"), r.trainingDays)
            .bind(QStringLiteral("pEDUC_AMOU"), r.trainingPay)
            .bind(QStringLiteral("pACCU_HOLI"), r.accumulatedRest)
            .bind(QStringLiteral("pPAYM_HOLI"), r.accumulatedRestPay)
            .bind(QStringLiteral("pBONUS_DAY"), r.sixthDays)
            .bind(QStringLiteral("pBONUS_AMOU"), r.sixthDayPay)
            .bind(QStringLiteral("pDAY_HOLI_CNT"), r.weeklyHolidayDays)
            .bind(QStringLiteral("pDAY_HOLI_AMOU"), r.weeklyHolidayPay)
            .bind(QStringLiteral("pALLW_ADD_AMOU"), r.additionalIncome)
            .bind(QStringLiteral("pYEAR_HOLI"), r.annualLeaveDays)
            .bind(QStringLiteral("pYEAR_AMOU"), r.annualLeavePay)
            .bind(QStringLiteral("pFOOD_AMOU"), r.meal)
            .bind(QStringLiteral("pB050_CNT"), r.suspensionDays)
            .bind(QStringLiteral("pB050_AMT"), r.suspensionPay)
            .bind(QStringLiteral("pTOT_PAYM_AMOU"), r.gross)
            .bind(QStringLiteral("pPAYM_AMOU"), r.net)
            .bind(QStringLiteral("pRETR_UNEM"), r.backEmployment)
            .bind(QStringLiteral("pRETR_ANNU"), r.backPension)
            .bind(QStringLiteral("pRETR_MEDI"), r.backHealth)
            .bind(QStringLiteral("pTAX_UNEM"), r.employment)
            .bind(QStringLiteral("pTAX_ANNU"), r.pension)
            .bind(QStringLiteral("pTAX_MEDI"), r.health)
            .bind(QStringLiteral("pTAX_INCM"), r.incomeTax)
            .bind(QStringLiteral("pTAX_RESD"), r.residentTax)
            .bind(QStringLiteral("pDEDU_AMOU"), r.otherDeduction)
            .bind(QStringLiteral("pEQUI_AMOU"), r.equipment)
            .bind(QStringLiteral("pDEDU_ADD_AMOU"), r.otherDeduction2)
            .bind(QStringLiteral("pHAIR_AMOU"), r.salon);
        rows.add(labs.at(i)->in.labNo);
    }
    rows.finish();

    // The weekly-holiday and annual-leave rows take the amounts paid for them.
    auto writeBack = [&](const char *table, const char *column, bool Labourer::*hasRow, qint64 LabourPayResult::*pay) {
        // The member pointers choose the flag and the amount, so one body serves both tables.
        // Table and column names come from the two calls below, not from input.
        db::BulkStatement update(c,
            QStringLiteral("UPDATE %1 SET %2 = :pAMOU WHERE OCCU_MONT = :pMONT AND LAB_NO = :pLAB_NO")
                .arg(QLatin1String(table), QLatin1String(column)));
        update.row().bind(QStringLiteral("pMONT"), m.month);
        for (qsizetype i = 0; i < results.size(); ++i) {
            // Labourers without such a row are skipped, as there is nothing to update for them.
            if (!(labs.at(i)->*hasRow))
                continue;
            update.row()
                .bind(QStringLiteral("pLAB_NO"), labs.at(i)->in.labNo)
                .bind(QStringLiteral("pAMOU"), results.at(i).*pay);
            update.add(labs.at(i)->in.labNo);
        }
        update.finish();
    };
    // The input row holds the days, and the amount comes from the result: 4 days at a day wage of
    // 100,000 store 400,000.
    writeBack("QG122DT", "DAY_HOLI_AMOU", &Labourer::weeklyRow, &LabourPayResult::weeklyHolidayPay);
    writeBack("QG125DT", "YEAR_HOLI_AMOU", &Labourer::leaveRow, &LabourPayResult::annualLeavePay);
}

bool hasRow(db::Connection &c, const QString &month, const QString &condition)
{
    // MIN returns one row even when nothing matches, with a null that is read as empty text, so
    // empty means no such row. `condition` is a fixed fragment from labPayHas and must begin with
    // " AND".
    return !db::Query::scalar(c,
        QStringLiteral("SELECT MIN(LAB_NO) FROM QG120MS WHERE OCCU_MONT = :pMONT%1").arg(condition),
        { { QStringLiteral("pMONT"), month } })
                .isEmpty();
}

} // namespace

LabPayItems LabPayItems::read(db::Connection &db)
{
    // The values are positional: swapping two would send allowances into the wrong pay fields in
    // readInputs. The second code of each line is the default.
    return { lib::infoValue(db, QStringLiteral("82"), QStringLiteral("Z011")),
        lib::infoValue(db, QStringLiteral("83"), QStringLiteral("Z012")),
        lib::infoValue(db, QStringLiteral("84"), QStringLiteral("B011")),
        lib::infoValue(db, QStringLiteral("85"), QStringLiteral("B050")) };
}

QString labPayBadMonthText()
{
    return QStringLiteral("조회년월을 제대로 입력하세요.");
}

QString labPayExistsText()
{
    return QStringLiteral("자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다.");
}

QString labPayPrevOpenText()
{
    return QStringLiteral(" 전월 급여가 마감되지 않았습니다.\r   전월급여를 먼저 마감하세.");
}

bool labPayHas(db::Connection &db, const QString &month, PayRows which)
{
    // A month without rows answers false to all four questions, so it counts neither as closed nor
    // as open. OpenOrEmpty also takes rows with a null flag, which OpenN leaves out.
    switch (which) {
    case PayRows::Any:
        return hasRow(db, month, {});
    case PayRows::Closed:
        return hasRow(db, month, QStringLiteral(" AND PAY_CLOSE_YN = 'Y'"));
    case PayRows::OpenN:
        return hasRow(db, month, QStringLiteral(" AND PAY_CLOSE_YN = 'N'"));
    case PayRows::OpenOrEmpty:
        return hasRow(db, month, QStringLiteral(" AND (PAY_CLOSE_YN IS NULL OR PAY_CLOSE_YN = 'N')"));
    }
    return false;
}

// Settles the month and returns the number of labourers paid. It refuses a month that already has
// rows, so a settlement is repeated by cancelling it first, and it refuses while the month before
// still has open rows. A month before without rows does not block, which lets the first month be
// settled.
int runLabourPay(db::Connection &c, const LabourPayRequest &request)
{
    const LabourMonth m = LabourMonth::of(request.payYm);
    if (!m.isValid())
        db::DbError::raise(kLabPayBadMonth, labPayBadMonthText());
    // The pay date the results carry and the taxes are reckoned at.
    const QString taxDate = dateOr(request.payDate, m.toDate);
    procs::BatchScope batch(c);
    // Opened before the checks, so that the checks, the reads and the inserts belong to one
    // transaction.
    db::Transaction tx(c);
    if (labPayHas(c, m.month, PayRows::Any))
        db::DbError::raise(kLabPayExists, labPayExistsText());
    if (labPayHas(c, m.prevMonth, PayRows::OpenOrEmpty))
        db::DbError::raise(kLabPayPrevOpen, labPayPrevOpenText());

    const LabPayItems items = LabPayItems::read(c);
    Labourers labs = readLabourers(c, m);
    readAttendance(c, m, labs);
    readInputs(c, m, items, labs);
    // This check waits until attendance and inputs have set `active`, and comes before readRules,
    // so a labourer without a wage row is reported as such and not as one without a grade.
    for (const Labourer &l : labs)
        if (l.active && !l.hasWage)
            db::DbError::raise(kLabPayNoWage,
                QStringLiteral("[%1] %2\r기준일(%3) 현재 임금자료가 존재하지 않습니다.")
                    .arg(l.in.labNo, l.name, m.toDate));
    const LabourPayRules rules = readRules(c, m, taxDate, items, labs);
    // Must follow the attendance and the inputs: without `active` set, no rest days would be found
    // to settle.
    readLeavers(c, m, labs);

    // The list points into `labs`, which must stay alive and unchanged until writeRows is done.
    QList<const Labourer *> paid;
    QList<LabourPayResult> results;
    for (const Labourer &l : labs) {
        if (!l.active)
            continue;
        paid << &l;
        results << LabourPayCalc::labourer(rules, l.in);
    }
    try {
        // Two sessions can both pass the check for existing rows. The second insert then fails on
        // the key with code 1, which is turned into the same refusal; other errors go on
        // unchanged.
        writeRows(c, m, taxDate, paid, results, request.writer, procs::auditNow(c));
    } catch (const db::DbError &e) {
        // Another workstation settled the month meanwhile.
        if (e.nativeCode() == 1)
            db::DbError::raise(kLabPayExists, labPayExistsText());
        throw;
    }
    tx.commit();
    return static_cast<int>(results.size());
}

// Says why the month cannot be closed or reopened, or None. The tests run in order and the first
// that applies is reported: an open month before comes ahead of missing rows, and those ahead of a
// month already closed.
CloseRefusal labPayCloseRefusal(db::Connection &db, const QString &month, bool close)
{
    const LabourMonth m = LabourMonth::of(month);
    // Reopening looks at the month after alone: 202403 stays closed while 202404 has a closed row,
    // so months are reopened from the latest back.
    if (!close)
        return labPayHas(db, m.nextMonth, PayRows::Closed) ? CloseRefusal::NextClosed : CloseRefusal::None;
    if (labPayHas(db, m.prevMonth, PayRows::OpenN))
        return CloseRefusal::PrevOpen;
    if (!labPayHas(db, m.month, PayRows::Any))
        return CloseRefusal::NoRows;
    // A single closed row is enough for the month to count as closed.
    if (labPayHas(db, m.month, PayRows::Closed))
        return CloseRefusal::Closed;
    return CloseRefusal::None;
}

CloseRefusal setLabourPayClosed(db::Connection &c, const QString &month, bool close, const Writer &writer)
{
    const LabourMonth m = LabourMonth::of(month);
    db::Transaction tx(c);
    // Asked inside the transaction that writes, before the first update, so a refusal returns with
    // nothing changed.
    const CloseRefusal refusal = labPayCloseRefusal(c, m.month, close);
    if (refusal != CloseRefusal::None)
        return refusal;
    // One time is taken for both tables, so their audit columns agree.
    const QString now = procs::auditNow(c);
    db::Query rows(c,
        QStringLiteral("UPDATE QG120MS SET PAY_CLOSE_YN = :pFLAG, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE OCCU_MONT = :pMONT"));
    rows.bindAll({ { QStringLiteral("pFLAG"), close ? QStringLiteral("Y") : QStringLiteral("N") },
        { QStringLiteral("pU_EMP_NO"), writer.empNo }, { QStringLiteral("pU_DATE"), now },
        { QStringLiteral("pU_IP"), writer.ip }, { QStringLiteral("pMONT"), m.month } });
    rows.exec();
    // The labourer closing leaves its pay flag to labour pay.
    db::Query flag(c,
        QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS, U_EMP_NO, U_DATE, U_IP) "
                       "VALUES (:pMONT, '0', '0', :pFLAG, :pU_EMP_NO, :pU_DATE, :pU_IP) ON CONFLICT (CLOS_MONT) DO "
                       "UPDATE SET PAYM_CLOS = :pFLAG, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"));
    // 'Y' and 'N' in QG120MS correspond to '1' and '0' here, and both are written in one
    // transaction so that they stay in step. A new QG110MS row starts with its work and overtime
    // flags at '0'; an existing row keeps those two.
    flag.bindAll({ { QStringLiteral("pFLAG"), close ? QStringLiteral("1") : QStringLiteral("0") },
        { QStringLiteral("pU_EMP_NO"), writer.empNo }, { QStringLiteral("pU_DATE"), now },
        { QStringLiteral("pU_IP"), writer.ip }, { QStringLiteral("pMONT"), m.month } });
    flag.exec();
    tx.commit();
    return CloseRefusal::None;
}

// Deletes the month's pay rows, or returns false if one of them is closed. `month` goes into the
// queries as given, so it must have the stored form 'YYYYMM'; "2024-03" would match nothing and
// still return true.
bool cancelLabourPay(db::Connection &c, const QString &month)
{
    db::Transaction tx(c);
    if (labPayHas(c, month, PayRows::Closed))
        return false;
    // The monthly input tables are left alone, so the month can be settled again from the same
    // inputs.
    db::Query q(c, QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = :pMONT"));
    q.bind(QStringLiteral("pMONT"), month);
    q.exec();
    tx.commit();
    return true;
}

QString labPayLabourerColumnsSql(const QString &alias)
{
    // A select list without a leading or trailing comma, for a query where `alias` has the columns
    // LAB_CLAS, LAB_K_NAME, LAB_SEX, CONT_TYPE and RESI_NO. The class name comes from a subquery,
    // so a class without a code row gives null and does not drop the labourer. A sex other than
    // 'M' or 'F' gives null as well.
    return QStringLiteral("(SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Q051' AND Z.DETAIL = %1.LAB_CLAS) AS "
                          "LAB_NAME, %1.LAB_K_NAME, %2 AS CONT_NAME, %3 AS RESINO, (CASE %1.LAB_SEX WHEN 'M' THEN '남' "
                          "WHEN 'F' THEN '여' END) AS LABSEX")
        .arg(alias, ContNameSql(alias + QStringLiteral(".CONT_TYPE")),
            ResiNoMaskedSql(alias + QStringLiteral(".RESI_NO")));
}

} // namespace insa::labour::pay

namespace insa::procs {

db::ProcDef PR_QGI120_01()
{
    // The four inputs arrive as text and are checked in runLabourPay: a bad month is refused, and
    // an empty or unreadable pay date becomes the 15th of the month. The number of labourers paid
    // is not passed on; a refusal reaches the caller as the raised error.
    return { QStringLiteral("PR_QGI120_01"), db::textInputs({ "pPAY_YM", "pPAY_DATE", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            insa::labour::pay::runLabourPay(call.db(),
                { call.str(QStringLiteral("pPAY_YM")), call.str(QStringLiteral("pPAY_DATE")),
                    { call.str(QStringLiteral("pU_EMP_NO")), call.str(QStringLiteral("pU_IP")) } });
        } };
}

} // namespace insa::procs
