/*
 * Builds SQL text about employees: select columns, a complete query for one employee, and
 * conditions for callers to append to their own statements; nothing here runs a query.
 * EmpColumnsSQL fills an EmpColumns object group by group, taking the age and schooling subqueries
 * from EmpExtraColumnSQL, and EmpSQL wraps the result in a select over alias A. The column list
 * ends with a comma and the conditions start with " and", so both are fragments that rely on the
 * text around them. The two filters that take a set of kinds throw std::invalid_argument when the
 * set yields no term.
 */
#include "framework/lib/EmpSql.h"

#include "framework/lib/CodeSql.h"

#include <stdexcept>

using namespace insa::sqltext;

namespace {

// Writes the column pieces of EmpColumnsSQL over the columns of one table alias.
class EmpColumns
{
public:
    // The prefix is set directly before column names, so it must already contain its separator, as
    // the result of aliasPrefix does.
    explicit EmpColumns(const QString &prefix)
        : m_t(prefix)
    {
    }

    QString column(const char *name) const { return m_t + QString::fromLatin1(name); }

    // Appends one select item. Without a name the item gets no alias, so a plain column keeps its
    // own name in the result.
    void add(const QString &expr, const QString &name = {})
    {
        // The comma is written after each item, the last one included, so a caller has to add one
        // more column before "from".
        m_text += QStringLiteral("       ") + expr + (name.isEmpty() ? QString() : u' ' + name) + QStringLiteral(",\n");
    }
    void plain(const char *name) { add(column(name)); }
    void plains(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            plain(n);
    }
    // The code column and the current name of its code.
    void coded(const char *code, const char *head, const char *name)
    {
        plain(code);
        codeName(code, head, name);
    }
    // Adds the name without its code, for places where the code column is not wanted or has been
    // listed already.
    void codeName(const char *code, const char *head, const char *name)
    {
        add(CodeNameSQL(QString::fromLatin1(head), SqlExpr(column(code))), QString::fromLatin1(name));
    }
    // A protected personal column read in clear (masked for a reader without the right to it), of
    // the row's employee, whose own values read in full to him.
    void personal(const char *name)
    {
        // The result keeps the stored column's name, so a reader of the data set uses the same
        // field name as for an unprotected column.
        add(QStringLiteral("FN_ZA010MS_04(%1, %2)").arg(column(name), column("EMP_NO")), QString::fromLatin1(name));
    }
    // The first 9 digits of the resident number, then four asterisks: "123456-123****".
    void maskedSocId()
    {
        // One reading of the protected value serves both pieces.
        add(QStringLiteral("(select SUBSTR(SOC.S, 1, 6) || '-' || SUBSTR(SOC.S, 7, 3) || '****'\n"
                           "   from (select FN_ZA010MS_04(%1, %2) S) SOC)")
                .arg(column("EMP_SOC_ID"), column("EMP_NO")),
            QStringLiteral("EMP_SOCID"));
    }
    // A code column with fixed names: "value", "name", ...
    void decoded(const char *code, const char *name, std::initializer_list<std::pair<const char *, const char *>> names)
    {
        // For EMP_SEX_TYPE this gives the column itself and then "CASE A.EMP_SEX_TYPE WHEN 'M'
        // THEN '남' WHEN 'F' THEN '여' END EMP_SEX_TYPE_NAME".
        plain(code);
        QString expr = QStringLiteral("CASE ") + column(code);
        // Values and names go between quotes unescaped, so they must be fixed texts without an
        // apostrophe. They are read as UTF-8 because the names are Korean; the identifiers are
        // plain Latin-1.
        for (const auto &[value, text] : names)
            expr += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromUtf8(value), QString::fromUtf8(text));
        // There is no ELSE, so a code outside the list, or a null one, gets a null name.
        add(expr + QStringLiteral(" END"), QString::fromLatin1(name));
    }

    // The reference is valid only as long as the object; EmpColumnsSQL returns a QString by value
    // and so hands out its own copy.
    const QString &text() const { return m_text; }

private:
    QString m_t;
    QString m_text;
};

// The latest row of an employee's schooling (QA030MS as SCH) under a condition and an order, as
// "from ... where ... order by ... limit 1" around the selected expression.
QString lastSchooling(
    const QString &prefix, const QString &select, const QString &join, const QString &condition, const QString &order)
{
    // The limit keeps the subquery to a single value, and an employee without a matching row gets
    // null. The join and the condition are inserted without any separator, so each must begin with
    // its own line break, and the condition also with "and".
    return QStringLiteral("(select %1\n"
                          "   from QA030MS SCH%2\n"
                          "  where SCH.EMP_NO = %3EMP_NO%4\n"
                          "  order by %5\n"
                          "  limit 1)")
        .arg(select, join, prefix, condition, order);
}

// A left join keeps the latest schooling row even when its subject is not in QJ030DT: the name is
// then null. An inner join would drop that row and show the subject of an older schooling instead.
const QString kSubjectJoin = QStringLiteral("\n   left join QJ030DT SBJ on SBJ.CLAS_CODE = SCH.SCHS_MJR_CLAS_CODE"
                                            " and SBJ.COUR_CODE = SCH.SCHS_MJR_COUR_CODE"
                                            " and SBJ.SUBJ_CODE = SCH.SCHS_MJR_SUBJ_CODE");
const QString kSchoolJoin = QStringLiteral("\n   left join QJ020MS EDU on EDU.EDUC_CLAS = SCH.SCHS_SCHL_CLAS_CODE"
                                           " and EDU.AREA_CODE = SCH.SCHS_SCHL_AREA_CODE"
                                           " and EDU.EDUC_CODE = SCH.SCHS_SCHL_EDUC_CODE");

// Full years between the birth date the resident number gives (its 7th digit tells the century)
// and the server's date; NULL without a valid birth date.
QString ageSql(const QString &prefix)
{
    // The innermost select reads the number once, the next builds birth date B and today T, the
    // outer one has the months M between them. The year difference is reduced by one while M is
    // below twelve times that difference. Born 1990-08-15, on 2024-03-10: 34 years need 408
    // months, but fewer than 403 have passed, so the age is 33; on 2024-08-15 the 408 are reached
    // and it is 34. A 7th digit of 9 or 0 has no branch, which leaves B null.
    return QStringLiteral(
        "(select case when AG2.M is null then null\n"
        "             else CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER) - CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER)\n"
        "                  - case when AG2.M < (CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER)\n"
        "                                       - CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER)) * 12\n"
        "                         then 1 else 0 end\n"
        "        end\n"
        "   from (select AG1.T, AG1.B, MONTHS_BETWEEN(AG1.T, AG1.B) M\n"
        "           from (select SYS_DATE() T,\n"
        "                        case SUBSTR(AG0.S, 7, 1) when '1' then '19' when '2' then '19'\n"
        "                                                 when '5' then '19' when '6' then '19'\n"
        "                                                 when '3' then '20' when '4' then '20'\n"
        "                                                 when '7' then '20' when '8' then '20' end\n"
        "                        || SUBSTR(AG0.S, 1, 2) || '-' || SUBSTR(AG0.S, 3, 2) || '-' || SUBSTR(AG0.S, 5, 2) B\n"
        "                   from (select FN_ZA010MS_04(%1EMP_SOC_ID, %1EMP_NO) S) AG0) AG1) AG2)")
        .arg(prefix);
}

} // namespace

// Gives a bare expression without a column name, which the caller adds. A kind outside 0 to 8
// gives an empty string, so the caller must not put that into a select list unchecked.
QString EmpExtraColumnSQL(int kind, const QString &alias)
{
    // EmpColumnsSQL passes a prefix that aliasPrefix has already made, so aliasPrefix must accept
    // its own result unchanged.
    const QString t = aliasPrefix(alias);
    // The entry month decides; the graduation month only separates schoolings entered in the same
    // month.
    const QString lastEntry = QStringLiteral("SCH.SCHS_ENT_YM desc, SCH.SCHS_GRA_YM desc");
    const QString lastGraduation = QStringLiteral("SCH.SCHS_GRA_YM desc");
    // Rows without an entry month are left out because the order depends on it, and databases
    // differ in whether nulls come first in a descending sort.
    auto entryOfType = [](char type) {
        return QStringLiteral("\n    and SCH.SCHS_COMP_BA_TYPE = '%1'\n    and SCH.SCHS_ENT_YM is not null")
            .arg(QLatin1Char(type));
    };
    // Refers to the alias SCH and is therefore valid only inside the subquery that lastSchooling
    // writes.
    const QString schoolName = CodeNameSQL(QStringLiteral("Q028"), SqlExpr("SCH.SCHS_CODE"));
    switch (kind) {
    case 0:
        return ageSql(t);
    case 1:
    case 3:
        // Kind 1 reads type '1' and kind 3 type '2'. Kinds 2 and 4 below use the same conditions
        // and order, so school and subject describe the same schooling; change them together.
        return lastSchooling(t, schoolName, {}, entryOfType(kind == 1 ? '1' : '2'), lastEntry);
    case 2:
    case 4:
        return lastSchooling(
            t, QStringLiteral("SBJ.SUBJ_NAME"), kSubjectJoin, entryOfType(kind == 2 ? '1' : '2'), lastEntry);
    case 5:
        // Kinds 5 to 7 add no condition on the type: they take the employee's schooling with the
        // latest graduation month, whatever its type.
        return lastSchooling(t, schoolName, {}, {}, lastGraduation);
    case 6:
        return lastSchooling(t, QStringLiteral("SBJ.SUBJ_NAME"), kSubjectJoin, {}, lastGraduation);
    case 7:
        return lastSchooling(t, QStringLiteral("EDU.EDUC_NAME"), kSchoolJoin, {}, lastGraduation);
    case 8:
        // The alias plays no part here: R_TEAM_CODE is written without a prefix, so the
        // surrounding query must offer a column of that name. Characters 13 to 16 of the path are
        // compared with the department code.
        return QStringLiteral("(select AFF_DEPT_NAME from QA160MS\n"
                              "  where AFF_DEPT_CODE = SUBSTR(R_TEAM_CODE, 13, 4))");
    default:
        return QString();
    }
}

// The order of the blocks is the order of the columns. Groups overlap: basic and personnel
// together list EMP_SOC_ID, EMP_POS_CODE and others twice. A set that matches no block gives an
// empty text.
QString EmpColumnsSQL(
    int groups, const QString &alias, const SqlArg &asOfDate, bool namesFromOrders, const SqlArg &codeDate)
{
    const QString t = aliasPrefix(alias);
    EmpColumns c(t);
    // Without a date the names are taken as of the row's own EMP_RET_DATE, a column expression, so
    // the date differs from employee to employee.
    const SqlArg asOf = asOfDate.isEmpty() ? SqlArg(SqlExpr(c.column("EMP_RET_DATE"))) : asOfDate;
    // This date matters only for the names read from orders in the basic group; department names
    // use asOf.
    const SqlArg codeAsOf = codeDate.isEmpty() ? asOf : codeDate;
    // Tested as a flag with a bit of its own. Were it a sum of the group flags, any one of those
    // groups would switch on all of them.
    const bool all = groups & EmpColsAllButBasic;
    auto deptName = [&](const char *code, bool allDepts, const char *name) {
        c.add(DeptPathSQL(SqlExpr(c.column(code)), asOf, {}, allDepts), QString::fromLatin1(name));
    };
    // The field name serves twice: it tells AnnAsOfSQL what to read and names the resulting
    // column.
    auto orderName = [&](const char *field, const SqlArg &date) {
        const QString f = QString::fromLatin1(field);
        c.add(AnnAsOfSQL(SqlExpr(c.column("EMP_NO")), date, f), f);
    };
    auto sexName = [&] { c.decoded("EMP_SEX_TYPE", "EMP_SEX_TYPE_NAME", { { "M", "남" }, { "F", "여" } }); };

    // Written once for these groups, however many are set. The employment, union, family, personal
    // or schooling group alone does not bring the employee number.
    if (groups & (EmpColsBasic | EmpColsKey | EmpColsPersonnel | EmpColsAllButBasic))
        c.plains({ "EMP_NO", "EMP_K_NAME" });

    if (groups & EmpColsBasic) {
        c.personal("EMP_SOC_ID");
        c.maskedSocId();
        // The two branches name their columns differently, ANN_... from the orders and EMP_...
        // from the master, so a reader must look for the names that fit the choice. EMP_POS_CODE
        // and EMP_CLS_CODE come in both.
        if (namesFromOrders) {
            orderName("ANN_KIND_NAME", codeAsOf);
            orderName("ANN_STAY_NAME", codeAsOf);
            c.plain("EMP_POS_CODE");
            orderName("ANN_POS_NAME", codeAsOf);
            c.plain("EMP_CLS_CODE");
            orderName("ANN_CLS_NAME", codeAsOf);
            // The department is named as of asOf, not codeAsOf, so it may belong to another day
            // than the names above.
            orderName("ANN_AFF_DEPT_NAME", asOf);
        } else {
            c.codeName("EMP_KIND_CODE", "Q001", "EMP_KIND_NAME");
            c.codeName("EMP_STAY_CODE", "Q002", "EMP_STAY_NAME");
            c.coded("EMP_POS_CODE", "Q005", "EMP_POS_NAME");
            c.coded("EMP_CLS_CODE", "Q006", "EMP_CLS_NAME");
            deptName("EMP_AFF_DEPT_CODE", false, "EMP_AFF_DEPT_NAME");
        }
        c.plains({ "EMP_ENT_DATE", "EMP_WORK_BGN_DATE", "EMP_RET_BGN_DATE", "EMP_RET_DATE" });
        sexName();
        c.plains({ "EMP_ACC_DEPT_CODE", "EMP_CNTRY_IO_TYPE" });
    }

    if (groups & EmpColsPersonnel || all) {
        c.plains({ "EMP_C_NAME", "EMP_E_NAME" });
        c.personal("EMP_SOC_ID");
        c.maskedSocId();
        c.add(EmpExtraColumnSQL(0, t), QStringLiteral("AGE"));
        c.coded("EMP_KIND_CODE", "Q001", "EMP_KIND_NAME");
        c.coded("EMP_STAY_CODE", "Q002", "EMP_STAY_NAME");
        c.coded("EMP_POS_CODE", "Q005", "EMP_POS_NAME");
        c.coded("EMP_CLS_CODE", "Q006", "EMP_CLS_NAME");
        // The step flag is looked at only within this block, so without the personnel group it
        // adds nothing.
        if (groups & EmpColsStep || all)
            c.coded("EMP_SAL_CLS_CODE", "Q007", "EMP_SAL_CLS_NAME");
        c.coded("EMP_DUTY_CODE", "Q008", "EMP_DUTY_NAME");
        c.coded("EMP_WORK_CODE", "Q009", "EMP_WORK_NAME");
        // The schooling group alone does not reach this line; it then gives just the four columns
        // at the end.
        if (groups & EmpColsSchooling || all)
            c.coded("EMP_SCH_CODE", "Q028", "EMP_SCH_NAME");
        c.coded("EMP_WORK_GRP_CODE", "Q043", "EMP_WORK_GRP_NAME");
        c.coded("EMP_WORK_GRP_DUTY_CODE", "Q044", "EMP_WORK_GRP_DUTY_NAME");
        c.plains({ "EMP_JOB", "EMP_AFF_DEPT_CODE" });
        deptName("EMP_AFF_DEPT_CODE", false, "EMP_AFF_DEPT_NAME");
        c.plain("EMP_ACC_DEPT_CODE");
        deptName("EMP_ACC_DEPT_CODE", true, "EMP_ACC_DEPT_NAME");
    }

    if (groups & EmpColsEmployment || all) {
        c.coded("EMP_ENT_CODE", "Q010", "EMP_ENT_NAME");
        c.plains({ "EMP_GRP_ENT_DATE", "EMP_ENT_DATE", "EMP_WORK_BGN_DATE", "EMP_RET_BGN_DATE", "EMP_RET_DATE",
            "EMP_PROBA_YN", "EMP_PROBA_END_DATE", "EMP_CONT_BGN_DATE", "EMP_CONT_END_DATE", "EMP_CON_TERM",
            "EMP_OLD_EMP_NO", "EMP_AFF_YN", "EMP_WORK_YN", "EMP_EVAL_YN", "EMP_SAT_FULL_YN", "EMP_EXEPT_YN",
            "EMP_RF_EXEPT_YN", "EMP_GATE_YN", "EMP_PAY_YN", "EMP_HOLI_YN", "EMP_FIRST_NAME" });
        sexName();
        c.decoded("EMP_CNTRY_IO_TYPE", "EMP_CNTRY_IO_TYPE_NAME", { { "I", "내국인" }, { "O", "외국인" } });
        c.coded("EMP_CNTRY_CODE", "Z0001", "EMP_CNTRY_NAME");
        c.plain("EMP_RESIDENT_YN");
    }

    if (groups & EmpColsUnion || all)
        c.plains({ "EMP_LUNI_YN", "EMP_NEWLUNI_YN" });

    if (groups & EmpColsFamily || all) {
        c.coded("EMP_ABODE_CODE", "Q012", "EMP_ABODE_NAME");
        c.plain("EMP_DOM_ZIP");
        c.personal("EMP_DOM_ADDR1");
        c.personal("EMP_DOM_ADDR2");
        c.plain("EMP_ZIP");
        for (const char *p : { "EMP_ADDR1", "EMP_ADDR2", "EMP_PHONE_NO", "EMP_MOBIL_NO", "EMP_OFFIC_NO", "EMP_EMAIL" })
            c.personal(p);
    }

    if (groups & EmpColsPersonal || all) {
        c.decoded("EMP_HOUSE_HOLD_TYPE", "EMP_HOUSE_HOLD_TYPE_NAME", { { "1", "미대상" }, { "2", "대상" } });
        c.plains({ "EMP_FAM_ORIG", "EMP_FAM_HEAD_NAME" });
        c.coded("EMP_FAM_HEAD_REL_CODE", "Q011", "EMP_FAM_HEAD_REL_NAME");
        c.decoded("EMP_MARRY_TYPE", "EMP_MARRY_TYPE_NAME", { { "1", "미혼" }, { "2", "기혼" } });
        c.plain("EMP_MARRY_DATE");
        // Listed as stored. AGE does not use it, being worked out from the resident number.
        c.plain("EMP_BIRTH_DATE");
        c.decoded("EMP_BIRTH_TYPE", "EMP_BIRTH_TYPE_NAME", { { "1", "음력" }, { "2", "양력" } });
        c.plain("EMP_PASS_NO");
        c.coded("EMP_RELIG_CODE", "Q013", "EMP_RELIG_NAME");
        c.coded("EMP_HOBBY_CODE", "Q014", "EMP_HOBBY_NAME");
        // EMP_SPC_CODE shares the code head Q014 with EMP_HOBBY_CODE, so a change to that list
        // affects both.
        c.coded("EMP_SPC_CODE", "Q014", "EMP_SPC_NAME");
        c.plain("EMP_RECOM_NAME");
        c.decoded("EMP_RECOM_IO_TYPE", "EMP_RECOM_IO_TYPE_NAME", { { "I", "사내" }, { "O", "사외" }, { "X", "없음" } });
        c.coded("EMP_RECOM_REL_CODE", "Q016", "EMP_RECOM_REL_NAME");
        c.coded("EMP_RECOM_JOB_CODE", "Q029", "EMP_RECOM_JOB_NAME");
        c.plain("EMP_RECOM_POS_NAME");
        c.coded("EMP_RLF_CODE", "Q017", "EMP_RLF_NAME");
        c.coded("EMP_RLF_REL_CODE", "Q018", "EMP_RLF_REL_NAME");
        c.plain("EMP_RLF_NO");
        c.coded("EMP_OBS_GRADE_CODE", "Q019", "EMP_OBS_GRADE_NAME");
        c.plain("EMP_OBS_NO");
        c.coded("EMP_MIL_CODE", "Q020", "EMP_MIL_NAME");
        c.coded("EMP_MIL_STAT_CODE", "Q021", "EMP_MIL_STAT_NAME");
        c.coded("EMP_MIL_ARMY_CODE", "Q022", "EMP_MIL_ARMY_NAME");
        c.coded("EMP_MIL_BRNCH_CODE", "Q023", "EMP_MIL_BRNCH_NAME");
        c.coded("EMP_MIL_MOS_CODE", "Q024", "EMP_MIL_MOS_NAME");
        c.coded("EMP_MIL_GRADE_CODE", "Q025", "EMP_MIL_GRADE_NAME");
        c.plains({ "EMP_MIL_NO", "EMP_MIL_ENT_DATE", "EMP_MIL_END_DATE" });
        c.coded("EMP_MIL_REAS_CODE", "Q026", "EMP_MIL_REAS_NAME");
        c.plains({ "EMP_MIL_EXEM_REAS", "EMP_CAR_OWN_YN" });
        c.coded("EMP_CAR_OWN_REL_CODE", "Q027", "EMP_CAR_OWN_REL_NAME");
        c.plains(
            { "EMP_CAR_OWN_NAME", "EMP_CAR_NO", "EMP_HLTH_HGHT", "EMP_HLTH_WGHT", "EMP_HLTH_EYE_L", "EMP_HLTH_EYE_R" });
        c.coded("EMP_HLTH_CLR_BLIND_CODE", "Q037", "EMP_HLTH_CLR_BLIND_NAME");
        c.coded("EMP_HLTH_BLOOD_CODE", "Q038", "EMP_HLTH_BLOOD_NAME");
        c.plains({ "EMP_CAR_LICE", "EMP_CAR_NUM", "EMP_CAR_REP", "EMP_LUNA_DATE" });
    }

    if (groups & EmpColsSchooling || all) {
        // Kinds 1 and 2 fill the pair for schooling type '1', kinds 3 and 4 the pair for type '2'.
        c.add(EmpExtraColumnSQL(1, t), QStringLiteral("SCHS_NAME_1"));
        c.add(EmpExtraColumnSQL(2, t), QStringLiteral("SCHS_MJR_SUBJ_NAME_1"));
        c.add(EmpExtraColumnSQL(3, t), QStringLiteral("SCHS_NAME_2"));
        c.add(EmpExtraColumnSQL(4, t), QStringLiteral("SCHS_MJR_SUBJ_NAME_2"));
    }
    return c.text();
}

// The alias A is fixed, so `extra` must use it, and `source` may be any table text that can stand
// before an alias and has the columns of the chosen groups.
QString EmpSQL(const QString &empNo, int groups, const SqlExpr &extra, const SqlArg &asOfDate, bool namesFromOrders,
    const QString &source)
{
    // TMP_TODAY closes the list after the trailing comma and keeps the select valid even when no
    // group is set. The arg call applies to the last literal alone, so a percent sign in the
    // column text is not taken for a placeholder.
    QString sql = QStringLiteral("select\n") + EmpColumnsSQL(groups, QStringLiteral("A"), asOfDate, namesFromOrders)
        + QStringLiteral("       SYS_DATE() TMP_TODAY\n"
                         "  from %1 A\n"
                         " where A.EMP_NO = ")
              .arg(source)
        + empNoLiteral(empNo);
    // Follows the where condition as it is, so it must begin with "and", "order by" or the like.
    if (!extra.isEmpty())
        sql += kBreak + extra.text();
    return sql;
}

// Selects employees whose service overlaps the period, both end days included. For 2024-03-01 to
// 2024-03-31, someone there from 03-15 to 03-20 counts, and so does one who left on 03-01, but not
// one who left on 02-29.
QString InServiceSQL(
    const SqlArg &fromDate, const SqlArg &toDate, const SqlArg &empNo, const QString &alias, bool useWorkStart)
{
    const QString t = aliasPrefix(alias);
    const QString start = t + (useWorkStart ? QStringLiteral("EMP_WORK_BGN_DATE") : QStringLiteral("EMP_ENT_DATE"));
    const QString from = dateSql(fromDate);
    // Without a to-date the period is the single day fromDate.
    const QString to = toDate.isEmpty() ? from : dateSql(toDate);
    // A null retirement date means still in service; the far date lets it pass the comparison,
    // which would otherwise be unknown and drop the row.
    QString sql
        = QStringLiteral(" and %1 <= %2\n and COALESCE(%3EMP_RET_DATE, '2100-01-01') >= %4\n").arg(start, to, t, from);
    if (!empNo.isEmpty())
        sql += QStringLiteral(" and %1EMP_NO = %2\n").arg(t, empNoSql(empNo));
    return sql;
}

// Regular and contract with include false and alias A give " and A.EMP_KIND_CODE not in ('01',
// '02') ". A row whose kind is null passes neither form.
QString EmpKindFilter(int kinds, const QString &alias, bool include)
{
    // Including all kinds needs no condition, so the caller's statement stays as it is.
    if (include && (kinds & EmpKindAll))
        return QString();
    QStringList list;
    if (kinds & EmpKindRegular)
        list << QStringLiteral("'01'");
    if (kinds & EmpKindContract)
        list << QStringLiteral("'02'");
    if (kinds & EmpKindOther)
        list << QStringLiteral("'06'");
    // An empty list would write "in ()", which standard SQL does not allow, so the call fails here
    // and not in the database.
    if (list.isEmpty())
        throw std::invalid_argument("EmpKindFilter: no employee kind given");
    return QStringLiteral(" and %1EMP_KIND_CODE %2in (%3) ")
        .arg(aliasPrefix(alias), include ? QString() : QStringLiteral("not "), list.join(QStringLiteral(", ")));
}

QString WorkExceptionFilter(const SqlArg &empNo, const SqlArg &fromDate, const SqlArg &toDate, int kinds,
    const SqlExpr &extra, bool notExists, bool useWorkStart)
{
    QStringList kindTerms;
    // The "any" flag adds both terms; they are joined with "or", so one exception of either sort
    // is enough.
    if (kinds & (WorkExcpAny | WorkExcpWork))
        kindTerms << QStringLiteral("WE1.WKEX_WORK_EXCP_YN = 'Y'");
    if (kinds & (WorkExcpAny | WorkExcpHoli))
        kindTerms << QStringLiteral("WE1.WKEX_HOLI_EXCP_YN = 'Y'");
    if (kindTerms.isEmpty())
        throw std::invalid_argument("WorkExceptionFilter: no exception kind given");
    // With NULL the comparison matches no row: the exists form then excludes everybody and the not
    // exists form nobody.
    const QString emp = empNo.isEmpty() ? QStringLiteral("NULL") : empNoSql(empNo);
    const QString from = dateSql(fromDate);
    const QString to = toDate.isEmpty() ? from : dateSql(toDate);
    const QString start = QStringLiteral("WE2.")
        + (useWorkStart ? QStringLiteral("EMP_WORK_BGN_DATE") : QStringLiteral("EMP_ENT_DATE"));
    // An exception counts when it starts by the to-date and has not ended before the from-date; an
    // open end counts as far ahead. The second start test, with the employee's own start date,
    // adds rows only when the from-date lies after the to-date. With from 03-10, to 03-01 and a
    // start on 03-05, an exception beginning 03-04 passes by it alone. The kind terms stand in
    // brackets because "and" binds tighter than "or".
    QString sql = QStringLiteral(" and %1exists\n"
                                 "(select WE1.EMP_NO\n"
                                 "   from QB030MS WE1\n"
                                 "   join QA010MS WE2 on WE2.EMP_NO = WE1.EMP_NO\n"
                                 "  where WE1.EMP_NO = %2\n"
                                 "    and (WE1.WKEX_BGN_DATE <= %3\n"
                                 "         or (WE1.WKEX_BGN_DATE <= %4\n"
                                 "             and ((%4 >= %5 and %4 <= %3)\n"
                                 "                  or (%4 >= %3 and %4 <= %5))))\n"
                                 "    and COALESCE(WE1.WKEX_END_DATE, '2100-01-01') >= %5\n"
                                 "    and (%6)\n")
                      .arg(notExists ? QStringLiteral("not ") : QString(), emp, to, start, from,
                          kindTerms.join(QStringLiteral(" or ")));
    // Goes inside the subquery, so it can refer to WE1 and WE2 and must bring its own "and".
    if (!extra.isEmpty())
        sql += extra.text() + kBreak;
    // Closes the bracket opened before the select, which has to stay open until `extra` is in.
    return sql + u')';
}
