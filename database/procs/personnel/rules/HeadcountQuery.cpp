/*
 * Builds the text of the headcount query and runs nothing itself. HeadcountSQL chooses three
 * pieces for the grouping: the persons with the value they are grouped by, the categories, and the
 * condition that joins the two. It then adds one counting column per entry of the grade tables and
 * wraps the result in an outer select for the totals. countColumns lists the same columns in the
 * same order, so the two must be changed together.
 */
#include "database/procs/personnel/rules/HeadcountQuery.h"

#include "framework/lib/CodeSql.h"

namespace insa::headcount {

namespace headcount_detail {

// The day stays text in 'YYYY-MM-DD' form, whose text order is date order. ageOf also cuts it by
// position.
const QString kDay = QStringLiteral("CAST(:pDATE AS VARCHAR(10))");

// One counting column: HeadcountSQL turns `rule` into a sum of ones and zeros named `column`. The
// rules exclude each other, so nobody is counted twice in a total. A class and position that no
// rule names are counted in no column.
struct Grade
{
    const char *column;
    const char *rule; // over the person rows P (CLS, POS)
};

// The grade columns before the regular-staff total, then the ones after it.
const Grade kRegular[] = {
    { "EMP_CNT_00_1", "SUBSTR(P.CLS, 1, 1) = '0'" },
    { "EMP_CNT_01_1", "P.CLS = '11' and P.POS = '13'" },
    { "EMP_CNT_01_2", "P.CLS = '12' and P.POS = '14'" },
    { "EMP_CNT_02_1", "P.CLS = '21' and P.POS = '15'" },
    { "EMP_CNT_02_2", "P.CLS = '21' and P.POS = '16'" },
    { "EMP_CNT_02_3", "P.CLS = '22' and P.POS = '16'" },
    { "EMP_CNT_03_1", "P.CLS = '31' and P.POS = '18'" },
    { "EMP_CNT_03_2", "P.CLS = '32' and P.POS = '19'" },
    { "EMP_CNT_04_1", "P.CLS = '41' and P.POS = '19'" },
    { "EMP_CNT_04_2", "P.CLS = '42' and P.POS = '19'" },
    { "EMP_CNT_91_1", "P.CLS = '91'" },
    { "EMP_CNT_98_1", "P.CLS = '98'" },
};
// Unlike kRegular, whose entries reach the totals and countColumns by loops, these are also
// written out by name in countColumns and in the outer select. A new entry needs both places
// changed.
const Grade kOthers[] = {
    { "EMP_CNT_82_1", "P.CLS = '82'" },
    { "EMP_CNT_83_1", "P.CLS = '83'" },
    { "LAB_CNT", "P.CLS = 'LB'" },
};

// The people working on the day: number, position, class and the grouping's value. Labourers
// carry the position and class "LB".
QString population(const QString &empValue, const QString &labValue)
{
    // The last day still counts: somebody leaving on 2024-03-31 is included for that day. A
    // missing end date is read as 2100-01-01, that is, as still working.
    return QStringLiteral("select E.EMP_NO NO, E.EMP_POS_CODE POS, E.EMP_CLS_CODE CLS, %1 VAL\n"
                          "  from QA010MS E\n"
                          " where E.EMP_ENT_DATE <= %3 and COALESCE(E.EMP_RET_DATE, '2100-01-01') >= %3\n"
                          "union all\n"
                          "select L.LAB_NO, 'LB', 'LB', %2\n"
                          "  from QG010MS L\n"
                          " where L.LAB_BGN_DATE <= %3 and COALESCE(L.LAB_END_DATE, '2100-01-01') >= %3")
        .arg(empValue, labValue, kDay);
}

// Whole years from the birth date that a resident number's first 7 digits give (century "19"
// for 1, 2, 5, 6 and "20" for 3, 4, 7, 8) to the day; NULL for another century digit.
QString ageOf(const QString &residentColumn)
{
    // The inner selects name the number S and the birth date B, so that later parts can use them
    // repeatedly without writing the function call again.
    const QString birth = QStringLiteral(
        "(select case SUBSTR(R.S, 7, 1) when '1' then '19' when '2' then '19' when '5' then '19' when '6' then '19'"
        " when '3' then '20' when '4' then '20' when '7' then '20' when '8' then '20' end || SUBSTR(R.S, 1, 6) B"
        " from (select FN_ZA010MS_04(%1) S) R)")
                              .arg(residentColumn);
    // The birthday decides the last year: born 19850314, on 2024-03-13 the years differ by 39, but
    // '0313' is before '0314', so the age is 38. A birth text that is not eight characters long
    // gives no row, and the age is NULL.
    return QStringLiteral("(select CAST(SUBSTR(%2, 1, 4) AS INTEGER) - CAST(SUBSTR(BD.B, 1, 4) AS INTEGER)"
                          " - case when SUBSTR(%2, 6, 2) || SUBSTR(%2, 9, 2) < SUBSTR(BD.B, 5, 4) then 1 else 0 end"
                          " from %1 BD where LENGTH(BD.B) = 8)")
        .arg(birth, kDay);
}

// Each text is the select list of one row. The first must name the columns, as a union takes its
// names from there.
QString values(std::initializer_list<const char *> rows)
{
    QStringList selects;
    for (const char *r : rows)
        selects << QStringLiteral("select %1").arg(QString::fromUtf8(r));
    return QStringLiteral("(") + selects.join(QStringLiteral("\nunion all ")) + QStringLiteral(")");
}

} // namespace headcount_detail

using namespace headcount_detail;

QStringList countColumns()
{
    QStringList out;
    for (const Grade &g : kRegular)
        out << QString::fromLatin1(g.column);
    out << QStringLiteral("EMP_CNT_TOT") << QStringLiteral("EMP_CNT_82_1") << QStringLiteral("EMP_CNT_83_1")
        << QStringLiteral("EMP_CNT_81_1") << QStringLiteral("LAB_CNT") << QStringLiteral("CNT_TOT");
    return out;
}

QString HeadcountSQL(Grouping grouping)
{
    // The pieces must fit together: persons is read as P with NO, POS, CLS and VAL, categories as
    // C with at least SORT_ORD, CODE and NAME, and join links P.VAL to C.
    QString persons, categories, join;
    switch (grouping) {
    case Grouping::Department:
        // A person's path code: an employee's department among the personnel departments of the
        // day, a labourer's among all departments of the day.
        persons
            = population(QStringLiteral("(select D.R_CODE from QA160MS_DATE D where D.DEPT_CODE = E.EMP_AFF_DEPT_CODE"
                                        " and D.BGN_DATE <= %1 and D.END_DATE >= %1 and D.DEPT_AFF_YN = 'Y')")
                             .arg(kDay),
                QStringLiteral("(select D.R_CODE from QA160MS_DATE D where D.DEPT_CODE = L.DEPT_CODE"
                               " and D.BGN_DATE <= %1 and D.END_DATE >= %1)")
                    .arg(kDay));
        categories = QStringLiteral("(select SORT_ORD, DEPT_CODE CODE, L_NAME NAME, R_CODE from ")
            + DeptAsOfSQL(SqlExpr(kDay), false) + QStringLiteral(" DT)");
        // A person matches each department whose path code begins their own: under 'AABB' they
        // count at 'AABB' and at 'AA'. The rows therefore overlap and must not be added up.
        join = QStringLiteral("SUBSTR(P.VAL, 1, LENGTH(C.R_CODE)) = C.R_CODE");
        break;
    case Grouping::Sex:
        persons = population(QStringLiteral("E.EMP_SEX_TYPE"), QStringLiteral("L.LAB_SEX"));
        categories = values({ "'1' SORT_ORD, 'M' CODE, '남성' NAME", "'2', 'F', '여성'" });
        join = QStringLiteral("P.VAL = C.CODE");
        break;
    case Grouping::Union:
        // Labourers have no union field here and all count as 'N'.
        persons = population(QStringLiteral("E.EMP_LUNI_YN"), QStringLiteral("'N'"));
        categories = values({ "'1' SORT_ORD, 'Y' CODE, '노조' NAME", "'2', 'N', '비노조'" });
        join = QStringLiteral("P.VAL = C.CODE");
        break;
    case Grouping::Age:
        persons = population(ageOf(QStringLiteral("E.EMP_SOC_ID")), ageOf(QStringLiteral("L.RESI_NO")));
        categories = values({ "'1' SORT_ORD, '10' CODE, '10대' NAME, 10 LO, 19 HI", "'2', '20', '20대', 20, 29",
            "'3', '30', '30대', 30, 39", "'4', '40', '40대', 40, 49", "'5', '50', '50대', 50, 59",
            "'6', '60', '60대', 60, 69", "'7', '70', '70대', 70, 79" });
        // Both limits belong to the band, so 39 is in the thirties and 40 is not. Ages below 10 or
        // above 79, and unknown ones, fall into no row.
        join = QStringLiteral("P.VAL >= C.LO and P.VAL <= C.HI");
        break;
    case Grouping::School:
        // The school level of the latest entry; of two rows of the same entry month the one that
        // graduated last, so that the choice is always the same.
        persons
            = population(QStringLiteral("COALESCE((select S.SCHS_CODE from QA030MS S where S.EMP_NO = E.EMP_NO"
                                        " and S.SCHS_ENT_YM is not null order by S.SCHS_ENT_YM desc, S.SCHS_GRA_YM desc"
                                        " limit 1), '99')"),
                QStringLiteral("COALESCE((select S.SCHS_CODE from QG016DT S where S.LAB_NO = L.LAB_NO"
                               " order by S.ENT_YM desc limit 1), '99')"));
        // The categories come from the code table, so whoever has a level that is excluded here or
        // absent there is counted in no row.
        categories = QStringLiteral("(select DETAIL SORT_ORD, DETAIL CODE, DETAIL_NAME NAME from ZX010MS"
                                    " where HEAD = 'Q028' and DETAIL > ' '"
                                    " and DETAIL not in ('52', '62', '72', '81', '82'))");
        join = QStringLiteral("P.VAL = C.CODE");
        break;
    }

    QStringList counts;
    QStringList regularSum;
    for (const Grade &g : kRegular) {
        counts << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) %2")
                      .arg(QString::fromLatin1(g.rule), QString::fromLatin1(g.column));
        regularSum << QStringLiteral("G.") + QString::fromLatin1(g.column);
    }
    for (const Grade &g : kOthers)
        counts << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) %2")
                      .arg(QString::fromLatin1(g.rule), QString::fromLatin1(g.column));

    // The left join keeps a category without people. Its P columns are then NULL, no rule holds,
    // and the sums are 0. All four pieces go in with one arg call, so a percent sign within a
    // piece is not taken for a place marker.
    const QString grouped = QStringLiteral("select C.SORT_ORD SELECT_SORT_ORD, C.CODE SELECT_KIND_CODE,"
                                           " C.NAME SELECT_KIND_NAME,\n       %1\n"
                                           "  from %2 C\n"
                                           "  left join (%3) P on %4\n"
                                           " group by C.SORT_ORD, C.CODE, C.NAME")
                                .arg(counts.join(QStringLiteral(",\n       ")), categories, persons, join);
    // Spelled out in each total, because a select list cannot refer to its own alias EMP_CNT_TOT.
    const QString total = regularSum.join(QStringLiteral(" + "));
    QStringList outer { QStringLiteral("G.SELECT_SORT_ORD"), QStringLiteral("G.SELECT_KIND_CODE"),
        QStringLiteral("G.SELECT_KIND_NAME") };
    for (const Grade &g : kRegular)
        outer << QStringLiteral("G.") + QString::fromLatin1(g.column);
    // Despite its name, EMP_CNT_81_1 is a sum: regular staff plus 82 and 83. With 40 regular, 3, 2
    // and 5 labourers, EMP_CNT_TOT is 40, EMP_CNT_81_1 is 45 and CNT_TOT is 50.
    outer << QStringLiteral("%1 EMP_CNT_TOT").arg(total) << QStringLiteral("G.EMP_CNT_82_1")
          << QStringLiteral("G.EMP_CNT_83_1")
          << QStringLiteral("%1 + G.EMP_CNT_82_1 + G.EMP_CNT_83_1 EMP_CNT_81_1").arg(total)
          << QStringLiteral("G.LAB_CNT")
          << QStringLiteral("%1 + G.EMP_CNT_82_1 + G.EMP_CNT_83_1 + G.LAB_CNT CNT_TOT").arg(total);
    return QStringLiteral("select %1\n  from (%2) G\n order by G.SELECT_SORT_ORD")
        .arg(outer.join(QStringLiteral(", ")), grouped);
}

} // namespace insa::headcount
