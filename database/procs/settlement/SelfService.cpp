/*
 * Writes and checks the year-end base data an employee declares himself, kept in his QE020MS row
 * with his persons in QE023DT. Registration inserts the row, then has the satellites made, then
 * copies last year's persons on request; a correction rewrites the nine declared columns of the
 * same row. Both build their SQL text and their bindings from one column list, so the two cannot
 * drift apart. The confirmation does not run the comparison with the person rows itself: a caller
 * that wants the refusal has to ask for it first. The functions here neither begin nor commit a
 * transaction.
 */
#include "database/procs/settlement/SelfService.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/YearEndRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace insa::procs::settlement {

namespace {

// The amounts and counts of the settlement that a registered row starts with as 0.
const char *const kZeroOnRegistration[] = { "YCAL_HM2D_OLD_CNT", "YCAL_FEW_DAMT", "YCAL_PENS_DAMT",
    "YCAL_SPCD_1_HINS_AMT", "YCAL_SPCD_1_EINS_AMT", "YCAL_SPCD_1_GINS_1_AMT", "YCAL_SPCD_1_GINS_2_AMT",
    "YCAL_SPCD_1_GINS_OBS_AMT", "YCAL_SPCD_1_GINS_DAMT", "YCAL_SPCD_1_DAMT", "YCAL_SPCD_2_NORM_AMT",
    "YCAL_SPCD_6_NOBABY_AMT", "YCAL_SPCD_6_MEDI_INSU_AMT", "YCAL_SPCD_6_BON_AMT", "YCAL_SPCD_2_OLD_AMT",
    "YCAL_SPCD_2_OBS_AMT", "YCAL_SPCD_3_SELF_AMT", "YCAL_SPCD_3_MATE_AMT", "YCAL_SPCD_3_BEFR_CNT",
    "YCAL_SPCD_3_BEFR_AMT", "YCAL_SPCD_3_SCH_CNT", "YCAL_SPCD_3_SCH_AMT", "YCAL_SPCD_3_UNIV_CNT",
    "YCAL_SPCD_3_UNIV_AMT", "YCAL_SPCD_3_OBS_CNT", "YCAL_SPCD_3_OBS_AMT", "YCAL_SPCD_3_DAMT", "YCAL_SPCD_4_1_1_AMT",
    "YCAL_SPCD_4_1_2_AMT", "YCAL_SPCD_4_1_3_AMT", "YCAL_SPCD_4_1_4_AMT", "YCAL_SPCD_4_2_REFN_AMT",
    "YCAL_SPCD_4_2_2_REFN_AMT", "YCAL_SPCD_4_6_MONT_AMT", "YCAL_SPCD_4_3_I_REFN_AMT", "YCAL_SPCD_4_4_I_REFN_AMT",
    "YCAL_SPCD_4_5_I_REFN_AMT", "YCAL_SPCD_4_6_I_REFN_AMT", "YCAL_SPCD_4_7_I_REFN_AMT", "YCAL_SPCD_4_15_1_I_REFN_AMT",
    "YCAL_SPCD_4_15_2_I_REFN_AMT", "YCAL_SPCD_4_15_3_I_REFN_AMT", "YCAL_SPCD_4_15_4_I_REFN_AMT", "YCAL_SPCD_5_ALL_AMT",
    "YCAL_SPCD_5_ALL_OLD_AMT", "YCAL_SPCD_5_ALL_DAMT", "YCAL_SPCD_5_KNOW_1_AMT", "YCAL_SPCD_5_KNOW_1_OLD_AMT",
    "YCAL_SPCD_5_KNOW_4_AMT", "YCAL_SPCD_5_KNOW_4_OLD_AMT", "YCAL_SPCD_5_KNOW_2_AMT", "YCAL_SPCD_5_KNOW_2_OLD_AMT",
    "YCAL_SPCD_5_KNOW_2_1_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_AMT", "YCAL_SPCD_5_KNOW_3_AMT", "YCAL_SPCD_5_POLI_AMT",
    "YCAL_SPCD_7_AMT", "YCAL_SPCD_TOT_AMT", "YCAL_RSLT_INCM_AMT", "YCAL_NTXD_1_AMT", "YCAL_NTXD_2_AMT",
    "YCAL_NTXD_3_1_AMT", "YCAL_NTXD_3_2_AMT", "YCAL_NTXD_3_3_AMT", "YCAL_NTXD_3_4_AMT", "YCAL_NTXD_3_5_AMT",
    "YCAL_NTXD_3_6_AMT", "YCAL_NTXD_3_7_AMT", "YCAL_NTXD_3_8_AMT", "YCAL_NTXD_3_15_1_AMT", "YCAL_NTXD_3_15_2_AMT",
    "YCAL_NTXD_3_15_3_AMT", "YCAL_NTXD_3_16_1_AMT", "YCAL_NTXD_3_16_2_AMT", "YCAL_NTXD_3_16_3_AMT", "YCAL_NTXD_4_1_AMT",
    "YCAL_NTXD_4_2_AMT", "YCAL_NTXD_4_3_AMT", "YCAL_NTXD_4_4_AMT", "YCAL_NTXD_4_5_AMT", "YCAL_NTXD_4_6_AMT",
    "YCAL_NTXD_4_6_DTRG_AMT", "YCAL_NTXD_4_7_AMT", "YCAL_NTXD_4_8_AMT", "YCAL_NTXD_4_9_AMT", "YCAL_NTXD_4_10_AMT",
    "YCAL_NTXD_4_11_AMT", "YCAL_NTXD_4_12_AMT", "YCAL_NTXD_4_13_AMT", "YCAL_NTXD_4_14_AMT", "YCAL_NTXD_4_15_AMT",
    "YCAL_NTXD_4_16_AMT", "YCAL_NTXD_4_16_2020_AMT", "YCAL_SPCD_5_ALL_OLD_1_AMT", "YCAL_SPCD_5_KNOW_4_OLD_1_AMT",
    "YCAL_SPCD_5_KNOW_2_1_OLD_1_AMT", "YCAL_SPCD_5_KNOW_2_OLD_1_AMT", "YCAL_SPCD_5_ALL_OLD_2_AMT",
    "YCAL_SPCD_5_KNOW_4_OLD_2_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_2_AMT", "YCAL_SPCD_5_KNOW_2_OLD_2_AMT",
    "YCAL_SPCD_5_ALL_OLD_3_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_3_AMT", "YCAL_SPCD_5_KNOW_2_OLD_3_AMT",
    "YCAL_SPCD_5_ALL_OLD_4_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_4_AMT", "YCAL_SPCD_5_KNOW_2_OLD_4_AMT",
    "YCAL_SPCD_5_ALL_OLD_5_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_5_AMT", "YCAL_SPCD_5_KNOW_2_OLD_5_AMT",
    "YCAL_SPCD_5_ALL_OLD_6_AMT", "YCAL_SPCD_5_KNOW_2_1_OLD_6_AMT", "YCAL_SPCD_5_KNOW_2_OLD_6_AMT", "YCAL_NTXD_5_AMT",
    "YCAL_NTXD_6_AMT", "YCAL_NTXD_HOSP_AMT", "YCAL_NTXD_HOSP2_AMT", "YCAL_NTXD_7_AMT", "YCAL_NTXD_7_DAMT",
    "YCAL_NTXD_8_1_AMT", "YCAL_NTXD_8_1_DTRG_AMT", "YCAL_NTXD_8_2_AMT", "YCAL_NTXD_8_2_DTRG_AMT", "YCAL_NTXD_8_3_AMT",
    "YCAL_NTXD_8_3_DTRG_AMT", "YCAL_NTXD_8_DAMT", "YCAL_TAXD_5_AMT", "YCAL_NTXD_9_AMT", "YCAL_NTXD_10_AMT",
    "YCAL_TAXD_3_AMT", "YCAL_TAXD_3_DAMT", "YCAL_TAXD_4_AMT", "YCAL_TAXD_4_DAMT", "YCAL_TAXD_11_RETI_DAMT",
    "YCAL_TAXD_11_PRAS_DAMT", "YCAL_TAXD_11_ISA_AMT", "YCAL_TAXD_12_GINS_DAMT", "YCAL_TAXD_12_GINS_LDAMT",
    "YCAL_TAXD_12_GINS_OBS_DAMT", "YCAL_TAXD_12_GINS_OBS_LDAMT", "YCAL_TAXD_12_GINS_TOT_DAMT", "YCAL_TAXD_13_MEDI_DAMT",
    "YCAL_TAXD_13_MEDI_LDAMT", "YCAL_TAXD_13_MEDI_OBS_DAMT", "YCAL_TAXD_13_MEDI_OBS_LDAMT", "YCAL_TAXD_14_EDUC_DAMT",
    "YCAL_TAXD_14_EDUC_LDAMT", "YCAL_TAXD_15_CONT_DAMT", "YCAL_TAXD_15_CONT_LDAMT", "YCAL_TAXD_21_REAR_CNT",
    "YCAL_TAXD_22_FAM_BON_CNT", "YCAL_TAXR_TOT_AMT", "YCAL_TAX_CALC_AMT", "YCAL_TAX_CALC_INCM_AMT",
    "YCAL_TAX_CALC_RESD_AMT", "YCAL_TAX_CALC_SPC_AMT", "YCAL_TAXR_1_AMT", "YCAL_TAXR_2_AMT", "YCAL_TAXR_3_AMT" };

// The declared flags and counts of the base row with their values.
struct BaseValue
{
    const char *column;
    QVariant value;
};

// Gives the stored form of a flag. readSelfServiceBase takes exactly 'Y' as true, so a value
// written here reads back unchanged.
QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// Maps the declared struct to its columns in one place. RegisterSelfService and
// UpdateSelfServiceBase derive the column, the placeholder and the bound value from each entry, so
// a new field reaches both by one entry here. The SELECT of readSelfServiceBase is positional and
// has to be extended separately.
std::vector<BaseValue> baseValues(const SelfServiceBase &base)
{
    return { { "YCAL_HM1D_HOUSE_YN", yesNo(base.house) }, { "YCAL_HM1D_MATE_YN", yesNo(base.mate) },
        { "YCAL_HM2D_WOMN_YN", yesNo(base.woman) }, { "YCAL_HM2D_ONE_YN", yesNo(base.single) },
        { "YCAL_HM1D_FAM_20_CNT", base.children }, { "YCAL_HM1D_FAM_60_CNT", base.parents },
        { "YCAL_HM1D_FAM_YO_CNT", base.siblings }, { "YCAL_HM2D_OBS_CNT", base.disabled },
        { "YCAL_HM2D_OLD70_CNT", base.elderly } };
}

// Expects the statement to contain :pU_EMP_NO, :pU_DATE and :pU_IP. The date comes from auditNow
// on the same connection.
void bindAudit(db::Query &q, db::Connection &connection, const database::CounterUser &user)
{
    q.bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_DATE"), procs::auditNow(connection))
        .bind(QStringLiteral("pU_IP"), user.ip);
}

// The persons of the year before other than the employee himself, with their flags and without
// amounts.
void copyLastYearsPersons(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    // The list goes into the statement twice through %1, as the target and as the source columns,
    // which keeps both sides in the same order. Amount columns are absent from it, so the new rows
    // get the table's defaults there.
    const QString columns = QStringLiteral(
        "YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI, YCAL_CNTR, YCAL_BASI, YCAL_OBST, YCAL_CHID, YCAL_INSU,"
        " YCAL_MEDI, YCAL_EDUC, YCAL_CARD, YCAL_WOMN_YN, YCAL_OLD_YN, YCAL_MACHID_YN, YCAL_ONE_YN");
    // COALESCE(YCAL_RERA, '9') keeps persons without a relation: a bare NULL <> '0' would not be
    // true and would drop them. YCAL_SEQ_NO is copied as it stands.
    db::Query q(connection,
        QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, %1, U_EMP_NO, U_DATE, U_IP) SELECT"
                       " CAST(:pYCAL_YEAR AS VARCHAR(4)), EMP_NO, %1, :pU_EMP_NO, :pU_DATE, :pU_IP FROM QE023DT"
                       " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYcal_year2 AND COALESCE(YCAL_RERA, '9') <> '0'")
            .arg(columns));
    // For year "2024" the rows are read from "2023" and written under "2024".
    q.bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYcal_year2"), QString::number(year.toInt() - 1));
    bindAudit(q, connection, user);
    q.exec();
}

// An empty flag and '0' count as not set and any other text as set, so '1' and '2' each add
// exactly one to a count.
bool isSet(const QString &flag)
{
    return !flag.isEmpty() && flag != u"0";
}

} // namespace

// Leaves the caller's `base` as it was when there is no row, so its content means something only
// after a true result.
bool readSelfServiceBase(db::Connection &connection, const QString &empNo, const QString &year, SelfServiceBase &base)
{
    // The flags need no COALESCE because a NULL simply differs from 'Y' and reads as false. The
    // counts do, so that a missing one becomes 0.
    db::Query q(connection,
        QStringLiteral("SELECT YCAL_HM1D_HOUSE_YN, YCAL_HM1D_MATE_YN, YCAL_HM2D_WOMN_YN, YCAL_HM2D_ONE_YN,"
                       " COALESCE(YCAL_HM1D_FAM_20_CNT, 0), COALESCE(YCAL_HM1D_FAM_60_CNT, 0),"
                       " COALESCE(YCAL_HM1D_FAM_YO_CNT, 0), COALESCE(YCAL_HM2D_OBS_CNT, 0),"
                       " COALESCE(YCAL_HM2D_OLD70_CNT, 0) FROM QE020MS WHERE EMP_NO = :pEMP_NO"
                       " AND YCAL_YEAR = :pYCAL_YEAR"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    q.exec();
    if (!q.next())
        return false;
    // Filled by position: the SELECT order has to match the member order of SelfServiceBase, that
    // is house, mate, woman, single, children, parents, siblings, disabled, elderly.
    base = { q.str(0) == u"Y", q.str(1) == u"Y", q.str(2) == u"Y", q.str(3) == u"Y", int(q.int64(4)), int(q.int64(5)),
        int(q.int64(6)), int(q.int64(7)), int(q.int64(8)) };
    return true;
}

YearSatellites RegisterSelfService(db::Connection &connection, const QString &empNo, const QString &year,
    const SelfServiceBase &base, bool sameAsLastYear, const database::CounterUser &user)
{
    // Both dates stay empty when the employee has no QA010MS row, and the attribution period is
    // then worked out from empty dates.
    QString service;
    QString retired;
    {
        db::Query master(
            connection, QStringLiteral("SELECT EMP_WORK_BGN_DATE, EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
        master.bind(QStringLiteral("pEMP_NO"), empNo);
        master.exec();
        if (master.next()) {
            service = master.str(0);
            retired = master.str(1);
        }
    }
    // `columns` and `values` run in parallel: the entry at one index of the first belongs to the
    // entry at the same index of the second. Whatever is appended to one list needs its partner in
    // the other, or all later values shift to the wrong column.
    QStringList columns { QStringLiteral("EMP_NO"), QStringLiteral("YCAL_YEAR"), QStringLiteral("YCAL_TYPE"),
        QStringLiteral("YCAL_CALC_YN"), QStringLiteral("YCAL_CLOSE_YN"), QStringLiteral("YCAL_MNG_NO"),
        QStringLiteral("YCAL_FORG_SMPL_RATE_YN"), QStringLiteral("YCAL_BGN_DATE"), QStringLiteral("YCAL_END_DATE") };
    QStringList values { QStringLiteral(":pEMP_NO"), QStringLiteral(":pYCAL_YEAR"), QStringLiteral("'1'"),
        QStringLiteral("'N'"), QStringLiteral("'N'"), QStringLiteral(":pYCAL_MNG_NO"), QStringLiteral("'N'"),
        QStringLiteral(":pYCAL_BGN_DATE"), QStringLiteral(":pYCAL_END_DATE") };
    // Kept in a variable because it is walked twice, once for the names and once for the bindings.
    // A column YCAL_HM1D_MATE_YN is bound as pYCAL_HM1D_MATE_YN.
    const std::vector<BaseValue> declared = baseValues(base);
    for (const BaseValue &v : declared) {
        columns << QLatin1String(v.column);
        values << QStringLiteral(":p") + QLatin1String(v.column);
    }
    // The zeros are written as literals, so this long list needs no bindings below.
    for (const char *column : kZeroOnRegistration) {
        columns << QLatin1String(column);
        values << QStringLiteral("0");
    }
    columns << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
    values << QStringLiteral(":pU_EMP_NO") << QStringLiteral(":pU_DATE") << QStringLiteral(":pU_IP");
    db::Query q(connection,
        QStringLiteral("INSERT INTO QE020MS (%1) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pYCAL_BGN_DATE"), attributionStart(year, service))
        .bind(QStringLiteral("pYCAL_END_DATE"), attributionEnd(year, retired));
    for (const BaseValue &v : declared)
        q.bind(QStringLiteral("p") + QLatin1String(v.column), v.value);
    // When no management number comes back, a null string is bound and the registration still goes
    // on; settleYearEnd asks for a number again if it finds the column empty.
    q.bind(QStringLiteral("pYCAL_MNG_NO"), nextYearEndMngNo(connection, year, user).value_or(QString()));
    bindAudit(q, connection, user);
    // The base row is inserted before its satellites and persons, so a registration refused on the
    // row's key stops before either is touched.
    q.exec();
    // His own person row comes first, so that last year's persons keep their numbers after it.
    YearSatellites made = CreateYearSatellites(connection, empNo, year, QStringLiteral("1"), true, user);
    // The result was taken before this copy, so the returned YearSatellites does not reflect the
    // copied persons.
    if (sameAsLastYear)
        copyLastYearsPersons(connection, empNo, year, user);
    return made;
}

// Sets YCAL_CALC_YN to 'N' even when the declared values are the ones already stored. A year
// without a base row matches nothing, and the function does not report that.
void UpdateSelfServiceBase(db::Connection &connection, const QString &empNo, const QString &year,
    const SelfServiceBase &base, const database::CounterUser &user)
{
    const std::vector<BaseValue> declared = baseValues(base);
    QStringList sets;
    // Each entry becomes an assignment such as "YCAL_HM1D_MATE_YN = :pYCAL_HM1D_MATE_YN"; the loop
    // below binds the same names.
    for (const BaseValue &v : declared)
        sets << QLatin1String(v.column) + QStringLiteral(" = :p") + QLatin1String(v.column);
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET %1, YCAL_CALC_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                       " U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR")
            .arg(sets.join(QStringLiteral(", "))));
    for (const BaseValue &v : declared)
        q.bind(QStringLiteral("p") + QLatin1String(v.column), v.value);
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    bindAudit(q, connection, user);
    q.exec();
}

// Builds a second SelfServiceBase from the person rows and compares it with the declared one. An
// empty result can mean agreement, no base row or no persons to compare, and the caller cannot
// tell these apart.
QString declarationMismatch(db::Connection &connection, const QString &empNo, const QString &year)
{
    SelfServiceBase declared;
    if (!readSelfServiceBase(connection, empNo, year, declared))
        return {};
    db::Query q(connection,
        QStringLiteral("SELECT YCAL_RERA, YCAL_WOMN_YN, YCAL_ONE_YN, YCAL_OLD_YN, YCAL_OBST FROM QE023DT"
                       " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR AND YCAL_BASI = '1'"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pYCAL_YEAR"), year);
    q.exec();
    SelfServiceBase persons;
    bool any = false;
    while (q.next()) {
        any = true;
        const QString relation = q.str(0);
        // The spouse is a flag, so it is kept with "or"; parents and children are counts, to which
        // each test adds 0 or 1. Persons of relations 0, 1, 2 and 4 give no spouse, two parents
        // and one child.
        persons.mate = persons.mate || relation == u"3";
        persons.parents += relation == u"1" || relation == u"2";
        persons.children += relation == u"4" || relation == u"5" || relation == u"7";
        // These two flags come from the employee's own row alone. If that row lacks the basic
        // deduction the query does not return it, and both stay false.
        if (relation == u"0") {
            persons.woman = q.str(1) == u"1";
            persons.single = q.str(2) == u"1";
        }
        // Counted for every returned person, the employee himself included.
        persons.elderly += isSet(q.str(3));
        // A disability stored as '2' counts as the flag, as the dependants screen reads it.
        persons.disabled += isSet(q.str(4));
    }
    if (!any)
        return {};
    // The order of the entries decides which message appears when several differ. With two parents
    // and one child declared but one parent and two children among the persons, the message is the
    // one about the parents. The house flag has no counterpart among the persons and is not
    // compared.
    const struct
    {
        bool agrees;
        const char *message;
    } checks[] = {
        { declared.mate == persons.mate, "배우자 공제 여부를 확인해주시기 바랍니다." },
        { declared.parents == persons.parents, "직계존속 공제 인원을 확인해주시기 바랍니다." },
        { declared.children == persons.children, "직계비속 공제 인원을 확인해주시기 바랍니다." },
        { declared.woman == persons.woman, "부녀자 공제 여부를 확인해주시기 바랍니다." },
        { declared.single == persons.single, "한부모 공제 여부를 확인해주시기 바랍니다." },
        { declared.elderly == persons.elderly, "경로우대 공제 인원을 확인해주시기 바랍니다." },
        { declared.disabled == persons.disabled, "장애 공제 인원을 확인해주시기 바랍니다." },
    };
    for (const auto &check : checks)
        if (!check.agrees)
            return QString::fromUtf8(check.message);
    return {};
}

// Leaves YCAL_CALC_YN alone, so confirming does not ask for a new calculation. A repeated
// confirmation overwrites the earlier time.
void ConfirmDeclaration(
    db::Connection &connection, const QString &empNo, const QString &year, const database::CounterUser &user)
{
    db::Query q(connection,
        QStringLiteral("UPDATE QE020MS SET YCAL_CHECK_DATE = :pCHECK_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                       " U_IP = :pU_IP WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO AND YCAL_TYPE = '1'"));
    q.bind(QStringLiteral("pCHECK_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pEMP_NO"), empNo);
    bindAudit(q, connection, user);
    q.exec();
}

bool elderlyBoxEnabled(const QString &year, const QString &birthDate)
{
    // toInt gives 0 for text that is not a number, so an unreadable year disables the box, as does
    // an empty birth date.
    const int y = year.toInt();
    if (y <= 0 || birthDate.isEmpty())
        return false;
    // A text comparison is enough because both dates have the fixed form YYYY-MM-DD, which the
    // padding to four digits keeps. For 2024 the limit is "1954-12-31": a birth on that day
    // qualifies, one on 1955-01-01 does not.
    return birthDate <= QStringLiteral("%1-12-31").arg(y - 70, 4, 10, QLatin1Char('0'));
}

} // namespace insa::procs::settlement
