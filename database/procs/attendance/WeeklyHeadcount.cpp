/*
 * Builds the SQL and the bound values of the headcount comparison; the statement is returned, not
 * run. Every person counted becomes a row of department, accounting department and tag, from
 * staffSql for employees, labourerSql for labourers and a last branch for union members. The outer
 * query counts these rows by tag, turns the tags into columns with figureSql and computes totals
 * and differences. The settings, read beforehand, supply the department mappings that
 * mappedDeptSql writes into the employee branches.
 */
#include "database/procs/attendance/WeeklyHeadcount.h"

#include "framework/lib/InfoValues.h"

namespace {

// "0131:0132, 0117:0011" gives two pairs, blanks trimmed. An entry without exactly one colon, or
// with nothing before it, is skipped without an error, and the order of the text is kept because
// the first match wins in mappedDeptSql.
WeeklyHeadcountSettings::Mapping parseMapping(const QString &text)
{
    WeeklyHeadcountSettings::Mapping mapping;
    for (const QString &pair : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(u':');
        if (parts.size() == 2 && !parts[0].trimmed().isEmpty())
            mapping << qMakePair(parts[0].trimmed(), parts[1].trimmed());
    }
    return mapping;
}

// The inverse of parseMapping, so that a default mapping can be handed to infoValue in the same
// text form as a stored value.
QString mappingText(const WeeklyHeadcountSettings::Mapping &mapping)
{
    QStringList pairs;
    for (const auto &[from, to] : mapping)
        pairs << from + u':' + to;
    return pairs.join(u',');
}

// The mapped HR department of an order: a CASE whose codes are bound parameters.
QString mappedDeptSql(const QString &column, const WeeklyHeadcountSettings::Mapping &mapping, const QString &prefix,
    QList<QPair<QString, QString>> &binds)
{
    // A CASE without any WHEN is not valid SQL, so an empty mapping leaves the plain column.
    if (mapping.isEmpty())
        return column;
    QString sql = QStringLiteral("CASE ") + column;
    // With prefix "M1_" the first pair becomes "WHEN :pM1_0F THEN :pM1_0T". The database takes the
    // first WHEN that matches, so an earlier pair wins over a later one with the same source code,
    // and a mapped code is not mapped a second time.
    for (int i = 0; i < mapping.size(); ++i) {
        const QString name = QStringLiteral("p%1%2").arg(prefix).arg(i);
        sql += QStringLiteral(" WHEN :%1F THEN :%1T").arg(name);
        binds << qMakePair(name + u'F', mapping[i].first) << qMakePair(name + u'T', mapping[i].second);
    }
    return sql + QStringLiteral(" ELSE ") + column + QStringLiteral(" END");
}

// The staff at a date (`date` is its parameter) tagged by figure: the latest order
// of each employee in service, its kind deciding the figure.
QString staffSql(const QString &date, const QString &affDept, const QString &accDept, const QString &regularTag,
    const QString &longTag, const QString &shortTag)
{
    // The kind is tested on the latest order only: when that order is of another kind, the
    // employee drops out instead of falling back to an older order. Kinds '01' and '02' are
    // regular staff. For '03' the entry date decides: at 2025-03-10 an entry on 2024-03-11 gets
    // the short tag and one on 2024-03-10 the long tag. An employee with stay code '02' still
    // counts while his retirement date is after the date.
    return QStringLiteral("SELECT %2 AFF, %3 ACC, CASE WHEN H.ANN_KIND_CODE IN ('01', '02') THEN '%4' "
                          "WHEN A.EMP_ENT_DATE > ADD_MONTHS(%1, -12) THEN '%6' ELSE '%5' END TAG "
                          "FROM QA140HS H JOIN QA010MS A ON A.EMP_NO = H.EMP_NO "
                          "WHERE H.ANN_KIND_CODE IN ('01', '02', '03') "
                          "AND H.ANN_SEQ_NO = (SELECT MAX(X.ANN_SEQ_NO) FROM QA140HS X WHERE X.EMP_NO = H.EMP_NO "
                          "AND X.ANN_DATE <= %1 AND X.ANN_CODE NOT IN ('16', '17', '18', '19', '32')) "
                          "AND (COALESCE(A.EMP_STAY_CODE, ' ') <> '02' OR A.EMP_RET_DATE > %1)")
        .arg(date, affDept, accDept, regularTag, longTag, shortTag);
}

// The labourers under contract at a date, tagged part-time, seasonal or day labourer (the latter
// only with a day's attendance row). `after` counts a contract ending on the date as ended.
QString labourerSql(const QString &date, bool after, const QString &suffix)
{
    // A missing or empty end date is an open contract. For a contract ending on 2025-03-10, the
    // count at that day includes it with ">=" and leaves it out with ">". The outer parentheses
    // keep the ORs together when the condition is joined with AND.
    const QString ends = QStringLiteral("(G.LAB_END_DATE IS NULL OR G.LAB_END_DATE = '' OR G.LAB_END_DATE %1 %2)")
                             .arg(after ? QStringLiteral(">") : QStringLiteral(">="), date);
    // A contract that begins after the date does not count yet.
    const QString started
        = QStringLiteral("G.LAB_BGN_DATE IS NOT NULL AND G.LAB_BGN_DATE <> '' AND G.LAB_BGN_DATE <= %1").arg(date);
    // The suffix tells the two dates apart in the tag: contract type '0' is tagged AB_1 at the
    // date and AB_2 at the earlier one. Type '2' is kept out of the first SELECT, as it counts
    // only through its attendance row of that day.
    return QStringLiteral("SELECT G.WORK_AREA AFF, G.DEPT_CODE ACC, CASE G.CONT_TYPE WHEN '0' THEN 'AB_%1' "
                          "ELSE 'SEASON_%1' END TAG FROM QG010MS G WHERE %2 AND %3 AND G.CONT_TYPE IN ('0', '1', '3') "
                          "UNION ALL SELECT G.WORK_AREA, G.DEPT_CODE, 'DAY_LAB_%1' FROM QG100MS D "
                          "JOIN QG010MS G ON G.LAB_NO = D.LAB_NO WHERE D.LAB_DATE = %4 AND %2 AND %3 "
                          "AND G.CONT_TYPE = '2'")
        .arg(suffix, started, ends, date);
}

// One figure of a pair: the count of its tag, 0 when the pair has none (a whole number on both
// engines).
QString figureSql(const QString &tag)
{
    // The tag serves both as the compared text and as the column name, so it must be a plain SQL
    // identifier. Without the COALESCE a missing tag would give NULL and turn every total and
    // difference built on it into NULL.
    return QStringLiteral("CAST(COALESCE(SUM(CASE WHEN U.TAG = '%1' THEN U.CNT END), 0) AS INTEGER) %1").arg(tag);
}

} // namespace

WeeklyHeadcountSettings WeeklyHeadcountSettings::read(insa::db::Connection &connection)
{
    WeeklyHeadcountSettings s;
    // The fields start with the struct's defaults, and each is passed as the fallback for its own
    // value, so it has to be read before it is overwritten.
    s.deptMapping = parseMapping(insa::lib::infoValue(connection, QStringLiteral("31"), mappingText(s.deptMapping)));
    s.yearDeptMapping
        = parseMapping(insa::lib::infoValue(connection, QStringLiteral("32"), mappingText(s.yearDeptMapping)));
    s.yearPastDeptMapping
        = parseMapping(insa::lib::infoValue(connection, QStringLiteral("33"), mappingText(s.yearPastDeptMapping)));
    s.subtotalDepts = insa::lib::infoList(connection, QStringLiteral("34"), s.subtotalDepts.join(u','));
    s.teamNameAlways = insa::lib::infoValue(connection, QStringLiteral("35"), s.teamNameAlways);
    s.teamNameNever = insa::lib::infoValue(connection, QStringLiteral("36"), s.teamNameNever);
    return s;
}

namespace insa::procs::attendance {

ReportStatement weeklyHeadcountStatement(
    const WeeklyHeadcountSettings &settings, const QDate &date, const QDate &earlier, bool yearly)
{
    QList<QPair<QString, QString>> binds;
    // The yearly pairs stand before the common ones, so they win when both name the same source
    // department.
    const WeeklyHeadcountSettings::Mapping nowMapping
        = yearly ? settings.yearDeptMapping + settings.deptMapping : settings.deptMapping;
    const WeeklyHeadcountSettings::Mapping pastMapping = yearly
        ? settings.yearDeptMapping + settings.yearPastDeptMapping + settings.deptMapping
        : settings.deptMapping;
    // Both calls append to the same bind list; the prefixes M1_ and M2_ keep the parameter names
    // of the two dates distinct.
    const QString nowDept
        = mappedDeptSql(QStringLiteral("H.ANN_AFF_DEPT_CODE"), nowMapping, QStringLiteral("M1_"), binds);
    const QString pastDept
        = mappedDeptSql(QStringLiteral("H.ANN_AFF_DEPT_CODE"), pastMapping, QStringLiteral("M2_"), binds);
    // The branches are joined by UNION ALL because the rows carry no person: UNION would merge two
    // people of the same departments and tag into one. At the earlier date both contract tags are
    // L_CONTRACT, so contract staff are not split by length of service there. The union members
    // come from the master as it stands, tied to neither date.
    const QString tagged = staffSql(QStringLiteral(":pD1"), nowDept, QStringLiteral("A.EMP_ACC_DEPT_CODE"),
                               QStringLiteral("REGULAR"), QStringLiteral("CONTRACT"), QStringLiteral("CONTRACT1"))
        + QStringLiteral(" UNION ALL ")
        + staffSql(QStringLiteral(":pD2"), pastDept,
            yearly ? QStringLiteral("H.ANN_ACC_DEPT_CODE") : QStringLiteral("A.EMP_ACC_DEPT_CODE"),
            QStringLiteral("L_REGULAR"), QStringLiteral("L_CONTRACT"), QStringLiteral("L_CONTRACT"))
        + QStringLiteral(" UNION ALL ") + labourerSql(QStringLiteral(":pD1"), yearly, QStringLiteral("1"))
        + QStringLiteral(" UNION ALL ") + labourerSql(QStringLiteral(":pD2"), yearly, QStringLiteral("2"))
        + QStringLiteral(" UNION ALL SELECT A.EMP_AFF_DEPT_CODE, A.EMP_ACC_DEPT_CODE, 'CNT' FROM QA010MS A "
                         "WHERE A.EMP_LUNI_YN = 'Y' AND COALESCE(A.EMP_STAY_CODE, ' ') <> '02'");
    // These names must match the tags produced by the branches above and the V columns selected
    // below; a tag missing here is counted but has no column.
    QStringList spread;
    for (const char *tag : { "REGULAR", "CONTRACT", "CONTRACT1", "AB_1", "SEASON_1", "DAY_LAB_1", "L_REGULAR",
             "L_CONTRACT", "AB_2", "SEASON_2", "DAY_LAB_2", "CNT" })
        spread << figureSql(QLatin1String(tag));
    // A department valid at D1 outside the types '0' and '1'.
    const auto valid = [](const QString &alias) {
        // Both ends of the validity are inclusive. The test uses :pD1 for the earlier figures too,
        // so people counted at the earlier date under a department no longer valid at D1 fall out
        // through the inner joins.
        return QStringLiteral("%1.BGN_DATE <= :pD1 AND %1.END_DATE >= :pD1 AND %1.DEPT_TYPE NOT IN ('0', '1')")
            .arg(alias);
    };
    // U holds one count per department pair and tag, and V one row per department pair. With
    // CONTRACT 3, CONTRACT1 2 and L_CONTRACT 4, SUMCON is 5 and D_CON is 1. For the team, a path
    // of 20 characters is cut to 16, a path of 16 stays whole for type '2' and is cut to 12 for
    // other types, and a path shorter than 12 is its own team.
    const QString sql = QStringLiteral(
        "SELECT V.AFF ANN_AFF_DEPT_CODE, P.DEPT_NAME AFF_DEPT_NAME, V.ACC EMP_ACC_DEPT_CODE, Q.DEPT_NAME "
        "ACC_DEPT_NAME, "
        "T.R_CODE R_TEAM_CODE, T.DEPT_NAME DEPT_NAME, V.REGULAR, V.CONTRACT, V.CONTRACT1, "
        "V.CONTRACT + V.CONTRACT1 SUMCON, V.AB_1, V.SEASON_1, V.DAY_LAB_1, "
        "V.REGULAR + V.CONTRACT + V.CONTRACT1 + V.AB_1 + V.DAY_LAB_1 + V.SEASON_1 TOT1, "
        "V.L_REGULAR, V.L_CONTRACT, V.AB_2, V.SEASON_2, V.DAY_LAB_2, "
        "V.L_REGULAR + V.L_CONTRACT + V.AB_2 + V.DAY_LAB_2 + V.SEASON_2 TOT2, "
        "V.REGULAR - V.L_REGULAR D_REG, V.CONTRACT + V.CONTRACT1 - V.L_CONTRACT D_CON, V.AB_1 - V.AB_2 D_LAB, "
        "V.SEASON_1 - V.SEASON_2 D_SEASON, V.DAY_LAB_1 - V.DAY_LAB_2 D_DAY, "
        "(V.REGULAR + V.CONTRACT + V.CONTRACT1 + V.AB_1 + V.DAY_LAB_1 + V.SEASON_1) "
        "- (V.L_REGULAR + V.L_CONTRACT + V.AB_2 + V.DAY_LAB_2 + V.SEASON_2) D_TOT, V.CNT "
        "FROM (SELECT U.AFF, U.ACC, %1 FROM (SELECT S.AFF, S.ACC, S.TAG, COUNT(*) CNT FROM (%2) S "
        "GROUP BY S.AFF, S.ACC, S.TAG) U GROUP BY U.AFF, U.ACC) V "
        "JOIN QA160MS_DATE P ON P.DEPT_CODE = V.AFF AND %3 "
        "JOIN QA160MS_DATE Q ON Q.DEPT_CODE = V.ACC AND %4 "
        // The team: 16 characters of the path at section level, 12 otherwise.
        "JOIN QA160MS_DATE T ON T.R_CODE = CASE WHEN (LENGTH(P.R_CODE) >= 16 AND P.DEPT_TYPE = '2') "
        "OR LENGTH(P.R_CODE) > 16 THEN SUBSTR(P.R_CODE, 1, 16) ELSE SUBSTR(P.R_CODE, 1, 12) END AND %5 "
        "ORDER BY P.SORT_ORD, P.DEPT_CODE, V.ACC")
                            .arg(spread.join(QStringLiteral(", ")), tagged, valid(QStringLiteral("P")),
                                valid(QStringLiteral("Q")), valid(QStringLiteral("T")));
    ReportStatement s;
    s.sql = sql;
    // Each date is bound once under its name, however often the SQL uses it, and goes in as
    // 'YYYY-MM-DD' text, the order of which is the order of the days.
    s.params = { { QStringLiteral("pD1"), date.toString(Qt::ISODate) },
        { QStringLiteral("pD2"), earlier.toString(Qt::ISODate) } };
    for (const auto &[name, value] : binds)
        s.params << qMakePair(name, QVariant(value));
    return s;
}

} // namespace insa::procs::attendance
