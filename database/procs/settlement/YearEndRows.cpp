/*
 * Builds the select that reads settlement rows of QE020MS together with the employee, the previous
 * employers and, for the Query shape, the card amounts of the persons. The derived columns are
 * made first, because their names decide which stored columns are left out of the list. The two
 * shapes differ in both columns and joins, and the two must change together. The text ends in an
 * open where clause to which the caller adds conditions, binding the parameters before it runs the
 * query.
 */
#include "database/procs/settlement/YearEndRows.h"

#include "database/procs/settlement/YearEndStatements.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QList>
#include <QSet>
#include <utility>

using namespace insa;

namespace insa::settlement {

namespace {

using Column = std::pair<QString, QString>; // name, expression

// A null in an SQL addition makes the whole sum null. An employer that the left joins don't find
// has only nulls, so amounts pass through here before they are added.
QString nvl(const QString &expr)
{
    return QStringLiteral("COALESCE(") + expr + QStringLiteral(", 0)");
}

// nvl(A.column) joined by " + ".
QString sumOf(const QString &alias, const QStringList &columns)
{
    // An empty list would give an empty expression and so a broken select; callers pass at least
    // one column.
    QStringList terms;
    for (const QString &c : columns)
        terms << nvl(alias + u'.' + c);
    return terms.join(QStringLiteral(" + "));
}

// The fifteen columns of a previous employer's row under `prefix`; employer 3 has no number column.
QList<Column> previousEmployer(const QString &alias, const QString &prefix, bool withSeqNo)
{
    QList<Column> columns;
    if (withSeqNo)
        columns << Column { prefix + QStringLiteral("SEQ_NO"), alias + QStringLiteral(".YCAL_SEQ_NO") };
    columns << Column { prefix + QStringLiteral("COMP_NAME"), alias + QStringLiteral(".YCAL_COMP_NAME") }
            << Column { prefix + QStringLiteral("BUSN_NO"), alias + QStringLiteral(".YCAL_BUSN_NO") };
    // Amounts of an employer that isn't there come out as 0, while its number, name and business
    // number above stay null, so those still tell a missing employer from one with zero amounts.
    for (const char *amount : { "SAL_TOT_AMT", "BON1_TOT_AMT", "BON2_TOT_AMT", "TAX_INCM_AMT", "TAX_RESD_AMT",
             "TAX_SPC_AMT", "NPNS_AMT", "HINS_AMT", "EINS_AMT", "FTAX_FORG_AMT", "FTAX_NIGHT_AMT", "FTAX_OTH_AMT" })
        columns << Column { prefix + QLatin1String(amount),
            nvl(alias + QStringLiteral(".YCAL_") + QLatin1String(amount)) };
    return columns;
}

// The derived columns of the shape, in select order.
QList<Column> derivedColumns(YearEndShape shape)
{
    // A name made here replaces the QE020MS column of the same name in yearEndRowsSql, so adding
    // one can hide a stored value.
    const bool query = shape == YearEndShape::Query;
    QList<Column> d;
    // Pay, bonus and deemed bonus of all employers: employer 3 is not added.
    const struct
    {
        const char *name, *current, *previous;
    } incomes[] = { { "YCAL_WKIN_SAL_TOT_AMT", "YCAL_WKIN_0_SAL_AMT", "YCAL_SAL_TOT_AMT" },
        { "YCAL_WKIN_BON1_TOT_AMT", "YCAL_WKIN_0_BON1_AMT", "YCAL_BON1_TOT_AMT" },
        { "YCAL_WKIN_BON2_TOT_AMT", "YCAL_WKIN_0_BON2_AMT", "YCAL_BON2_TOT_AMT" } };
    // With 30,000,000 in the row itself, 10,000,000 at employer 1 and no rows for C and D, the
    // total is 30,000,000 + 10,000,000 + 0 + 0 = 40,000,000.
    for (const auto &i : incomes) {
        const QString p = QLatin1String(i.previous);
        d << Column { QLatin1String(i.name),
            nvl(QStringLiteral("A.") + QLatin1String(i.current)) + QStringLiteral(" + ") + nvl(QStringLiteral("B.") + p)
                + QStringLiteral(" + ") + nvl(QStringLiteral("C.") + p) + QStringLiteral(" + ")
                + nvl(QStringLiteral("D.") + p) };
    }
    d << Column { QStringLiteral("YCAL_WKIN_TOT_AMT"), QStringLiteral("A.YCAL_INCM_TOT_AMT") };
    d << Column { QStringLiteral("YCAL_FTAX_TOT_AMT"),
        sumOf(QStringLiteral("A"),
            { QStringLiteral("YCAL_FTAX_FORG_AMT"), QStringLiteral("YCAL_FTAX_NIGHT_AMT"),
                QStringLiteral("YCAL_FTAX_OTH_AMT") }) };
    // The shapes count differently: with 1, 2 and 1 in the three columns, Query gives 4 and the
    // other shape 3.
    QStringList family { QStringLiteral("YCAL_HM1D_FAM_20_CNT"), QStringLiteral("YCAL_HM1D_FAM_60_CNT") };
    if (query)
        family << QStringLiteral("YCAL_HM1D_FAM_YO_CNT");
    d << Column { QStringLiteral("YCAL_HM1D_FAM_CNT"), sumOf(QStringLiteral("A"), family) };
    d << Column { QStringLiteral("YCAL_SPCD_4_1_DAMT"),
        sumOf(QStringLiteral("A"),
            { QStringLiteral("YCAL_SPCD_4_1_1_DAMT"), QStringLiteral("YCAL_SPCD_4_1_2_DAMT"),
                QStringLiteral("YCAL_SPCD_4_1_3_DAMT") }) };
    // These keep their stored names, so the plain columns drop out of the A list and readers get 0
    // instead of null.
    for (int n = 8; n <= 16; ++n) {
        const QString c = QStringLiteral("YCAL_NTXD_4_%1_AMT").arg(n);
        d << Column { c, nvl(QStringLiteral("A.") + c) };
    }
    // The card deductions but the academy giro payments (4_2).
    QStringList cards;
    // Each piece fills the middle of the name: "8_4_ADD" gives YCAL_NTXD_4_8_4_ADD_AMT. The sum
    // reads the stored A columns, not the derived ones made just above.
    for (const char *n :
        { "1", "3", "4", "5", "6", "7", "8_4_ADD", "8", "9", "10", "11", "12", "13", "14", "15", "16" })
        cards << QStringLiteral("YCAL_NTXD_4_%1_AMT").arg(QLatin1String(n));
    d << Column { QStringLiteral("YCAL_NTXD_4_TOT_AMT"), sumOf(QStringLiteral("A"), cards) };
    QStringList gifts;
    for (const char *n : { "3", "1", "2", "5", "6", "7" })
        gifts << QStringLiteral("YCAL_TAXD_16_%1_DAMT").arg(QLatin1String(n));
    d << Column { QStringLiteral("YCAL_GIBU_TOT_DAMT"), sumOf(QStringLiteral("A"), gifts) };
    for (const char *group : { "YCAL_TAX_CALC_", "YCAL_TAX_PAYM_1_", "YCAL_TAX_PAYM_0_", "YCAL_TAX_RSLT_" }) {
        const QString g = QLatin1String(group);
        d << Column { g + QStringLiteral("TOT_AMT"),
            sumOf(QStringLiteral("A"),
                { g + QStringLiteral("INCM_AMT"), g + QStringLiteral("RESD_AMT"), g + QStringLiteral("SPC_AMT") }) };
    }
    if (query) {
        // The resident number as the lists show it, with its dash.
        d << Column { QStringLiteral("EMP_SOC_ID_SHOWN"), ResiNoShownSQL(QStringLiteral("E.EMP_SOC_ID")) };
        // C is joined as employer 2 and G as employer 3, hence the 2 and 3 in the names. Employer
        // 3 gets its own total here although the totals of all employers leave it out.
        for (const char *alias : { "C", "G" }) {
            const QString a = QLatin1String(alias);
            d << Column { QStringLiteral("YCAL_WKIN_%1_TOT_AMT").arg(a == QLatin1String("C") ? 2 : 3),
                sumOf(a,
                    { QStringLiteral("YCAL_SAL_TOT_AMT"), QStringLiteral("YCAL_BON1_TOT_AMT"),
                        QStringLiteral("YCAL_BON2_TOT_AMT") }) };
        }
        d << previousEmployer(QStringLiteral("B"), QStringLiteral("YCAL1_"), true)
          << previousEmployer(QStringLiteral("C"), QStringLiteral("YCAL2_"), true)
          << previousEmployer(QStringLiteral("G"), QStringLiteral("YCAL3_"), false)
          << previousEmployer(QStringLiteral("D"), QStringLiteral("YCAL9_"), true);
        // The names must match those cardSums() gives its columns. No null guard is applied, so an
        // employee without QE023DT rows in the year shows null here, not 0.
        for (const char *card : { "CARD", "DEBT", "BOOK", "MART", "TRAN", "CASH" })
            for (const char *period : { "", "_3M", "_7M" }) {
                const QString name
                    = QStringLiteral("YCAL_") + QLatin1String(card) + QLatin1String(period) + QStringLiteral("_AMT");
                d << Column { name, QStringLiteral("F.") + name };
            }
    } else {
        d << previousEmployer(QStringLiteral("B"), QStringLiteral("YCAL1_"), true)
          << previousEmployer(QStringLiteral("C"), QStringLiteral("YCAL2_"), true)
          << previousEmployer(QStringLiteral("D"), QStringLiteral("YCAL9_"), true);
        // The first two repeat a stored column under a second name; the stored one stays in the
        // select as well.
        d << Column { QStringLiteral("YCAL_PENS_DAMT_DISP"), QStringLiteral("A.YCAL_PENS_DAMT") }
          << Column { QStringLiteral("YCAL_NTXD_5_AMT_D"), QStringLiteral("A.YCAL_NTXD_5_AMT") }
          << Column { QStringLiteral("YCAL_SPCD_4_1_AMT"),
                 sumOf(QStringLiteral("A"),
                     { QStringLiteral("YCAL_SPCD_4_1_1_AMT"), QStringLiteral("YCAL_SPCD_4_1_2_AMT"),
                         QStringLiteral("YCAL_SPCD_4_1_3_AMT"), QStringLiteral("YCAL_SPCD_4_1_4_AMT"),
                         QStringLiteral("YCAL_SPCD_4_2_REFN_AMT") }) };
    }
    return d;
}

// The year's card amounts of the persons per employee: each amount with its second column.
QString cardSums()
{
    QStringList columns;
    for (const char *card : { "CARD", "DEBT", "BOOK", "MART", "TRAN", "CASH" })
        for (const char *period : { "", "_3M", "_7M" }) {
            const QString c = QLatin1String(card), p = QLatin1String(period);
            const QString name = QStringLiteral("YCAL_") + c + p + QStringLiteral("_AMT");
            // For CARD and _3M this gives SUM(COALESCE(YCAL_CARD_3M_AMT, 0)) +
            // SUM(COALESCE(YCAL_CARD2_3M_AMT, 0)), named YCAL_CARD_3M_AMT: the 2 stands before the
            // period.
            QString sum = QStringLiteral("SUM(COALESCE(") + name + QStringLiteral(", 0))");
            // Every card but cash has its second column of other evidence.
            if (c != QLatin1String("CASH"))
                sum += QStringLiteral(" + SUM(COALESCE(YCAL_") + c + QStringLiteral("2") + p
                    + QStringLiteral("_AMT, 0))");
            columns << sum + u' ' + name;
        }
    // Grouping leaves one row per employee, so one with three persons still joins once and his
    // settlement row isn't tripled. The year is a parameter inside the subselect, so a Query
    // statement needs :pYCAL_YEAR bound whatever conditions follow.
    return QStringLiteral("(select EMP_NO, YCAL_YEAR, ") + columns.join(QStringLiteral(", "))
        + QStringLiteral(" from QE023DT where YCAL_YEAR = :pYCAL_YEAR group by EMP_NO, YCAL_YEAR)");
}

} // namespace

QString yearEndRowsSql(db::Connection &db, YearEndShape shape)
{
    const QList<Column> derived = derivedColumns(shape);
    // EMP_NO is no derived column, but starting the set with it keeps A.EMP_NO out of the
    // settlement columns.
    QSet<QString> derivedNames { QStringLiteral("EMP_NO") };
    for (const Column &c : derived)
        derivedNames.insert(c.first);
    QStringList settlementColumns;
    {
        // The condition matches no row; the query is run for its column names only, so a column
        // added to QE020MS reaches the select without a change here. The names are compared
        // case-sensitively with the derived ones.
        db::Query columns(db, QStringLiteral("select * from QE020MS where 1 = 0"));
        columns.exec();
        data::DataSet names;
        names.open(columns);
        for (int i = 0; i < names.fieldCount(); ++i)
            if (!derivedNames.contains(names.field(i).name()))
                settlementColumns << QStringLiteral("A.") + names.field(i).name();
    }
    // No comma is added after the employee columns, so that text must bring its own. The CASE
    // columns have no ELSE: a code other than those listed gives null.
    QString sql = QStringLiteral("select ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("E"), SqlExpr("A.YCAL_END_DATE"), true)
        + QStringLiteral("       E.EMP_CNTRY_CODE, ")
        + CodeNameSQL(QStringLiteral("Z0001"), SqlExpr("E.EMP_CNTRY_CODE"))
        + QStringLiteral(" EMP_CNTRY_NAME, E.EMP_AFF_DEPT_CODE, E.EMP_RESIDENT_YN,\n"
                         "       TRIM(COALESCE(FN_ZA010MS_04(E.EMP_ADDR1, E.EMP_NO), '') || ' ' || "
                         "COALESCE(FN_ZA010MS_04(E.EMP_ADDR2, E.EMP_NO), '')) EMP_ADDR,\n"
                         "       CASE A.YCAL_TYPE WHEN '1' THEN '연말' WHEN '2' THEN '중도' END YCAL_TYPE_NAME,\n"
                         "       CASE A.YCAL_CALC_YN WHEN 'Y' THEN 'Ｏ' WHEN 'N' THEN 'Ｘ' END YCAL_CALC_OX,\n"
                         "       CASE A.YCAL_CLOSE_YN WHEN 'Y' THEN 'Ｏ' WHEN 'N' THEN 'Ｘ' END YCAL_CLOSE_OX,\n");
    for (const Column &c : derived)
        sql += QStringLiteral("       ") + c.second + u' ' + c.first + QStringLiteral(",\n");
    // The settlement columns close the select list, since each derived column before them ends in
    // a comma. The inner join drops a settlement row whose employee isn't in QA010MS.
    sql += QStringLiteral("       ") + settlementColumns.join(QStringLiteral(", "))
        + QStringLiteral("\n  from QE020MS A\n  join QA010MS E on A.EMP_NO = E.EMP_NO\n");
    // The sequence number belongs in the join condition; in the where clause it would drop every
    // employee who lacks that previous employer.
    auto previous = [](const char *alias, int seqNo) {
        return QStringLiteral("  left join QE022DT %1 on %1.EMP_NO = A.EMP_NO and %1.YCAL_YEAR = A.YCAL_YEAR"
                              " and %1.YCAL_SEQ_NO = %2\n")
            .arg(QLatin1String(alias))
            .arg(seqNo);
    };
    sql += previous("B", 1) + previous("C", 2) + previous("D", 9);
    // G and F exist in this shape only, so a derived column may refer to them only in the Query
    // branch of derivedColumns().
    if (shape == YearEndShape::Query)
        sql += previous("G", 3) + QStringLiteral("  left join ") + cardSums()
            + QStringLiteral(" F on F.EMP_NO = A.EMP_NO and F.YCAL_YEAR = A.YCAL_YEAR\n");
    // The always-true condition lets callers append further ones starting with "and", or none at
    // all.
    return sql + QStringLiteral(" where 1 = 1\n");
}

// Reads one employee's rows of one year in the Query shape, type '1' (연말) before type '2' (중도).
// The caller owns the returned set, which has no rows when nothing matches.
std::unique_ptr<data::DataSet> YearEndReceiptRows(db::Connection &db, const QString &empNo, const QString &year)
{
    const procs::settlement::YearEndConditions conditions { year, empNo, {}, {} };
    db::Query q(db,
        yearEndRowsSql(db, YearEndShape::Query) + procs::settlement::yearEndWhere(conditions)
            + QStringLiteral(" order by A.YCAL_TYPE"));
    // Binds from the same conditions the text was built with, so parameters and text agree; it has
    // to come before exec().
    procs::settlement::bindYearEndWhere(q, conditions);
    q.exec();
    auto rows = std::make_unique<data::DataSet>();
    rows->open(q);
    return rows;
}

} // namespace insa::settlement
