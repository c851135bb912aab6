/*
 * Builds the SELECT statements, column titles and widths that turn a general look-up button into
 * one for employees, codes, zip codes or another reference table. A configuration assembles its
 * statement line by line from small builders, either as a flat select or as an outer select over a
 * derived table T, and apply() hands it to the button and derives the parameters from the finished
 * text. Titles, widths and selected columns are matched by position alone, so they have to change
 * together. The line layout matters as well, because the look-up window searches the lines for
 * keywords to place its find condition.
 */
#include "framework/lookup/LookupConfig.h"

#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Like.h"

#include <QStringList>
#include <array>

namespace {

using Orders = std::array<QString, 3>;

// "<column> like <the parameter> || '%'": a typed prefix whose "%" and "_" are plain characters;
// an empty parameter (bound as NULL) matches every row, as on the original database.
QString prefixLike(const QString &column, const QString &param)
{
    // COALESCE turns a NULL parameter into '', which leaves the pattern '%'. Without it the
    // pattern itself would be NULL on an engine where NULL || '%' is NULL, and no row would match.
    // The parameter name is passed without its colon.
    return column + QStringLiteral(" like ")
        + insa::db::likeEscapedSql(QStringLiteral("COALESCE(CAST(:") + param + QStringLiteral(" AS VARCHAR(100)), '')"))
        + QStringLiteral(" || '%' ") + QLatin1String(insa::db::kLikeEscape) + u' ';
}

// An ascending sort column that may be NULL: NULLs last on both engines.
QString nullsLast(const QString &column)
{
    // Yields two sort keys: a flag that is 0 for a value and 1 for NULL, then the column itself.
    // For ITEM15 the text is "CASE WHEN ITEM15 IS NULL THEN 1 ELSE 0 END, ITEM15", so a caller can
    // append ", DETAIL" as a third key.
    return QStringLiteral("CASE WHEN ") + column + QStringLiteral(" IS NULL THEN 1 ELSE 0 END, ") + column;
}

// The ORDER BY line of a sort kind; none for a kind other than 0, 1, 2.
QStringList orderBy(int sortKind, const Orders &orders)
{
    // The range is checked first because at() throws for an index outside the three entries, and a
    // negative kind would become a huge index.
    if (sortKind < 0 || sortKind > 2)
        return {};
    return { QStringLiteral(" order by ") + orders.at(sortKind) + u' ' };
}

// An empty condition adds no line at all. A condition of several lines stays one list item here
// and is split when the button takes the statement.
QStringList extraLines(const SqlExpr &extra)
{
    return extra.isEmpty() ? QStringList() : QStringList { extra.text() };
}

// The code name as a subquery on the column of table alias A, so it only works inside a select
// that names its table A, as innerSelect() and the employee statement do.
QString codeName(const QString &head, const QString &column)
{
    return CodeNameSQL(head, SqlExpr(QStringLiteral("A.") + column));
}

// Reads the statement back from the button, so it has to run after setSQL(). Rebuilding clears the
// parameter list, which means values set before a configuration call are lost and have to be set
// again afterwards.
void rebuildParams(TPopupBtn *button)
{
    button->Params.rebuild(button->SQL().join(u'\n'));
}

// The shared last step of a configuration: the statement is stored before the parameters are
// rebuilt from it. The entries of titles and widths belong to the selected columns by index; a
// column past the end of widths is hidden by the look-up window.
void apply(TPopupBtn *button, const QStringList &titles, const QStringList &widths, const QStringList &sql)
{
    button->ColumnTitles = titles;
    button->ColumnWidths = widths;
    button->setSQL(sql);
    rebuildParams(button);
}

// The outer select over a derived table, closed by the lines where the find condition lands.
QStringList nested(const QStringList &outer, const QStringList &inner)
{
    // Because the inner select is wrapped as T, names computed by subqueries are ordinary columns
    // outside, and both the find condition and the ORDER BY can use them. The inner select has
    // WHERE and AND lines of its own, but the two closing lines come later, and the window takes
    // the last line holding each keyword.
    QStringList sql;
    for (int i = 0; i < outer.size(); ++i)
        sql << (i == 0 ? QStringLiteral("select ") : QStringLiteral("       ")) + outer.at(i)
                + (i + 1 < outer.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("  from ( ") << inner << QStringLiteral("       ) T ") << QStringLiteral(" where 1 = 1 ")
        << QStringLiteral("   and 1 = 1 ");
    return sql;
}

// An inner select of table `table` as A: columns (expression and name), then the prefix filters.
struct Filter
{
    // The column to compare, and below it the name of its parameter without the colon. They are
    // separate because a parameter need not be named after its column, as with PAY_YM and
    // pRETR_YM.
    QString column;
    QString param;
};
// Builds the select that nested() wraps. An extra condition follows the prefix filters, so it has
// to start with "and", and at least one filter is needed to open the WHERE clause it continues.
QStringList innerSelect(const QList<std::pair<QString, QString>> &columns, const QString &table,
    const QList<Filter> &filters, const SqlExpr &extra)
{
    QStringList sql;
    for (int i = 0; i < columns.size(); ++i) {
        const auto &[expr, name] = columns.at(i);
        // A plain column is written once; an expression gets its name on the following line. The
        // pair { "CLAS_CODE", "CLAS_CODE" } becomes "CLAS_CODE", while a subquery is followed by
        // "CLAS_NAME" as its alias.
        const QString item = expr == name ? name : expr + QStringLiteral("\n              ") + name;
        sql << (i == 0 ? QStringLiteral("       select ") : QStringLiteral("              ")) + item
                + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    }
    // The alias A is what codeName() and the correlated subqueries refer to; renaming it here
    // would break them.
    sql << QStringLiteral("         from ") + table + QStringLiteral(" A ");
    for (int i = 0; i < filters.size(); ++i)
        sql << (i == 0 ? QStringLiteral("        where ") : QStringLiteral("          and "))
                + prefixLike(filters.at(i).column, filters.at(i).param);
    return sql << extraLines(extra);
}

// Names each parameter after its column with a leading "p", so CLAS_CODE is filtered by
// :pCLAS_CODE. The order of the columns is also the order in which the parameters appear on the
// button.
QList<Filter> filtersOf(const QStringList &columns)
{
    QList<Filter> out;
    for (const QString &c : columns)
        out << Filter { c, QStringLiteral("p") + c };
    return out;
}

// A flat select of `columns` (one per line) from `table` with one prefix filter.
QStringList flat(const QStringList &columns, const QString &table, const QString &filter, const SqlExpr &extra)
{
    // No derived table is used here, so the extra condition and the ORDER BY work directly on the
    // table. The table text may carry an alias, as in "QD020MS A", which then allows an extra
    // condition to write A.column.
    QStringList sql;
    for (int i = 0; i < columns.size(); ++i)
        sql << (i == 0 ? QStringLiteral("select ") : QStringLiteral("       ")) + columns.at(i)
                + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    sql << QStringLiteral("  from ") + table + u' '
        << QStringLiteral(" where ") + prefixLike(filter, QStringLiteral("p") + filter)
        << QStringLiteral("   and 1 = 1 ") << extraLines(extra);
    return sql;
}

// Both forms select the same five columns in the same order, so they share titles and widths. They
// differ only in the optimizer hint, which has to follow the word select directly and therefore
// pushes ADDRESS3 to the next line.
QStringList zipSql(bool hint, const SqlExpr &extra, int sortKind)
{
    QStringList sql { hint ? QStringLiteral("select /*+ rule */ ") : QStringLiteral("select ADDRESS3, ") };
    if (hint)
        sql << QStringLiteral("       ADDRESS3, ");
    sql << QStringLiteral("       ADDRESS1, ") << QStringLiteral("       ADDRESS2, ")
        << QStringLiteral("       ZIP_CODE, ") << QStringLiteral("       POST_BOX  ")
        << QStringLiteral("  from ZX030MS   ")
        << QStringLiteral(" where ") + prefixLike(QStringLiteral("ZIP_CODE"), QStringLiteral("pZIP_CODE"))
        << QStringLiteral("   and 1 = 1 ") << extraLines(extra);
    // ZX030MS has no ADDRESS column: the address order is that of its three parts.
    return sql << orderBy(sortKind,
               { QStringLiteral("ZIP_CODE, SEQ_NO"), QStringLiteral("ADDRESS1, ADDRESS2, ADDRESS3, ZIP_CODE, SEQ_NO"),
                   QStringLiteral("ZIP_CODE, SEQ_NO") });
}

// The titles follow the select list of zipSql(): ADDRESS3, ADDRESS1, ADDRESS2, ZIP_CODE, POST_BOX.
const QStringList kZipTitles { QStringLiteral("읍/면/동"), QStringLiteral("시/도"), QStringLiteral("구/군"),
    QStringLiteral("우편번호"), QStringLiteral("주소") };
// Widths are character counts held as text, one for each title above; the look-up window converts
// them to pixels.
const QStringList kZipWidths { QStringLiteral("40"), QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("5"),
    QStringLiteral("15") };

} // namespace

// Selects the employees in a derived table, with the department, position and status names as
// subqueries, and wraps it in an outer select. The two dates serve both the rights filter and the
// choice of which names are shown.
void SetEmpPopup(TPopupBtn *button, const SqlExpr &extra, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &empNo, const QString &fromDate, const QString &toDate, int sortKind)
{
    // This text is placed right after "from QA010MS A" and is followed by "and" lines, so it has
    // to bring the WHERE clause itself. It refers to the employee table by the alias "A" passed
    // here.
    const QString rights = DeptRightsFilter(
        flags, filterMode, dutyCodes, useWorkStart, QString(), QStringLiteral("A"), empNo, fromDate, toDate);
    QString dept, pos, stay;
    // Both dates have to be valid for the dated names; with one of them empty or invalid the
    // current names are used. Only toDate fixes the day of the names, while fromDate matters just
    // for this test and the rights filter.
    if (insa::sqltext::isValidDate(fromDate) && insa::sqltext::isValidDate(toDate)) {
        const SqlExpr emp(QStringLiteral("A.EMP_NO"));
        dept = AnnAsOfSQL(emp, toDate, QStringLiteral("ANN_AFF_DEPT_NAME"));
        pos = AnnAsOfSQL(emp, toDate, QStringLiteral("ANN_POS_NAME"));
        stay = AnnAsOfSQL(emp, toDate, QStringLiteral("ANN_STAY_NAME"));
    } else {
        // Current names; a retired employee's department as of the retirement date.
        dept = DeptPathSQL(SqlExpr(QStringLiteral("A.EMP_AFF_DEPT_CODE")), SqlExpr(QStringLiteral("A.EMP_RET_DATE")),
            QStringLiteral("DEPT_NAME"));
        // Position and status come from code groups Q005 and Q002, looked up by the codes in the
        // employee's own row.
        pos = codeName(QStringLiteral("Q005"), QStringLiteral("EMP_POS_CODE"));
        stay = codeName(QStringLiteral("Q002"), QStringLiteral("EMP_STAY_CODE"));
    }
    // Each of the three subqueries is followed by the line with its alias, so the order of these
    // items must be kept. The outer select lists the same names again in display order, with
    // number and name last.
    QStringList sql { QStringLiteral("select EMP_AFF_DEPT_NAME, "), QStringLiteral("       EMP_POS_NAME,      "),
        QStringLiteral("       EMP_STAY_NAME,     "), QStringLiteral("       EMP_NO,            "),
        QStringLiteral("       EMP_K_NAME         "), QStringLiteral("  from ( "), QStringLiteral("       select "),
        dept, QStringLiteral("              EMP_AFF_DEPT_NAME, "), pos, QStringLiteral("              EMP_POS_NAME, "),
        stay, QStringLiteral("              EMP_STAY_NAME, "), QStringLiteral("              A.EMP_NO,    "),
        QStringLiteral("              A.EMP_K_NAME "), QStringLiteral("         from QA010MS A  "), rights,
        QStringLiteral("          and ") + prefixLike(QStringLiteral("A.EMP_NO"), QStringLiteral("pEMP_NO")),
        QStringLiteral("          and ") + prefixLike(QStringLiteral("A.EMP_K_NAME"), QStringLiteral("pEMP_K_NAME")) };
    // The extra condition goes inside the derived table, where it can use any column of A but not
    // the three computed names.
    sql << extraLines(extra) << QStringLiteral("       ) T ") << QStringLiteral(" where 1 = 1 ")
        << QStringLiteral("   and 1 = 1 ");
    // Sort kinds 1 and 2 end with EMP_NO, which gives employees with the same name a fixed order.
    // Kind 2 yields "order by EMP_STAY_NAME, EMP_K_NAME, EMP_NO".
    sql << orderBy(sortKind,
        { QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME, EMP_NO"),
            QStringLiteral("EMP_STAY_NAME, EMP_K_NAME, EMP_NO") });
    apply(button,
        { QStringLiteral("부서"), QStringLiteral("직위"), QStringLiteral("재직"), QStringLiteral("사원번호"),
            QStringLiteral("성명") },
        { QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("12") },
        sql);
}

// Each case is complete in itself: it sets titles, widths and statement together and then returns.
// The titles follow the outer select, not the inner one, whose column order may differ.
void SetCodePopup(TPopupBtn *button, int kind, const QString &head, const SqlExpr &extra, int sortKind)
{
    using L = QStringList;
    switch (kind) {
    // The prefix filter and the extra condition are passed to CodeNameSQL as one condition, joined
    // by a line feed, so both apply inside the derived table. The outer select drops ITEM15, but
    // the ORDER BY can still name it because T carries it.
    case 0: {
        // The code list as a derived table that also carries ITEM15, the order of sort kind 2.
        const QString codes = CodeNameSQL(head, {},
            SqlExpr(QStringLiteral("   and ") + prefixLike(QStringLiteral("DETAIL"), QStringLiteral("pCODE_NO"))
                + (extra.isEmpty() ? QString() : u'\n' + extra.text())),
            QStringLiteral("ITEM15,DETAIL,DETAIL_NAME"), false);
        // Sort kind 2 orders by ITEM15 with its NULLs at the end and then by DETAIL, so codes
        // without an ITEM15 value are still listed in code order.
        apply(button, { QStringLiteral("코드"), QStringLiteral("코드명") },
            { QStringLiteral("8"), QStringLiteral("40") },
            nested({ QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME") }, { codes }) << orderBy(sortKind,
                { QStringLiteral("DETAIL"), QStringLiteral("DETAIL_NAME, DETAIL"),
                    nullsLast(QStringLiteral("ITEM15")) + QStringLiteral(", DETAIL") }));
        return;
    }
    // The group in head plays no part here. This form carries the hint; SetZipPopup() builds the
    // same list without it.
    case 1:
        apply(button, kZipTitles, kZipWidths, zipSql(true, extra, sortKind));
        return;
    // The inner select starts with the class and area codes, while the outer one puts EDUC_NAME
    // first and EDUC_CODE last for display. The parameters are pEDUC_CLAS, pAREA_CODE and
    // pEDUC_CODE, in that order. Sort kind 2 gives the same order as kind 0.
    case 2:
        apply(button, L { "학교명", "학교종류코드", "학교종류명", "지역코드", "지역명", "학교코드" },
            L { "50", "12", "8", "6", "8", "8" },
            nested(L { "EDUC_NAME", "EDUC_CLAS", "EDUC_CLAS_NAME", "AREA_CODE", "AREA_NAME", "EDUC_CODE" },
                innerSelect({ { "EDUC_CLAS", "EDUC_CLAS" }, { codeName("Q064", "EDUC_CLAS"), "EDUC_CLAS_NAME" },
                                { "AREA_CODE", "AREA_CODE" }, { codeName("Q063", "AREA_CODE"), "AREA_NAME" },
                                { "EDUC_CODE", "EDUC_CODE" }, { "EDUC_NAME", "EDUC_NAME" } },
                    "QJ020MS", filtersOf({ "EDUC_CLAS", "AREA_CODE", "EDUC_CODE" }), extra))
                << orderBy(sortKind,
                       { "EDUC_CLAS, AREA_CODE, EDUC_CODE", "EDUC_CLAS, AREA_CODE, EDUC_NAME, EDUC_CODE",
                           "EDUC_CLAS, AREA_CODE, EDUC_CODE" }));
        return;
    // CLAS_NAME comes from code group Q065, while COUR_NAME is a column of the table itself.
    // Sorting by name happens within a CLAS_CODE, since that code stays the first key.
    case 3:
        apply(button, L { "전공계열코드", "전공계열명", "전공분류코드", "전공분류명" }, L { "12", "14", "12", "22" },
            nested(L { "CLAS_CODE", "CLAS_NAME", "COUR_CODE", "COUR_NAME" },
                innerSelect({ { "CLAS_CODE", "CLAS_CODE" }, { codeName("Q065", "CLAS_CODE"), "CLAS_NAME" },
                                { "COUR_CODE", "COUR_CODE" }, { "COUR_NAME", "COUR_NAME" } },
                    "QJ030MS", filtersOf({ "CLAS_CODE", "COUR_CODE" }), extra))
                << orderBy(sortKind,
                       { "CLAS_CODE, COUR_CODE", "CLAS_CODE, COUR_NAME, COUR_CODE", "CLAS_CODE, COUR_CODE" }));
        return;
    // COUR_NAME is read from QJ030MS by both codes, because a subquery used as a column may return
    // one row at most and a second match would fail the whole statement. Inside it the unqualified
    // codes belong to QJ030MS and those with A. to the outer QJ030DT.
    case 4:
        apply(button, L { "전공학과명", "전공계열코드", "전공계열명", "전공분류코드", "전공분류명", "전공학과코드" },
            L { "26", "12", "14", "12", "22", "12" },
            nested(L { "SUBJ_NAME", "CLAS_CODE", "CLAS_NAME", "COUR_CODE", "COUR_NAME", "SUBJ_CODE" },
                innerSelect({ { "CLAS_CODE", "CLAS_CODE" }, { codeName("Q065", "CLAS_CODE"), "CLAS_NAME" },
                                { "COUR_CODE", "COUR_CODE" },
                                { "(select COUR_NAME\n"
                                  "                 from QJ030MS\n"
                                  "                where CLAS_CODE = A.CLAS_CODE\n"
                                  "                  and COUR_CODE = A.COUR_CODE)",
                                    "COUR_NAME" },
                                { "SUBJ_CODE", "SUBJ_CODE" }, { "SUBJ_NAME", "SUBJ_NAME" } },
                    "QJ030DT", filtersOf({ "CLAS_CODE", "COUR_CODE", "SUBJ_CODE" }), extra))
                << orderBy(sortKind,
                       { "CLAS_CODE, COUR_CODE, SUBJ_CODE", "CLAS_CODE, COUR_CODE, SUBJ_NAME, SUBJ_CODE",
                           "CLAS_CODE, COUR_CODE, SUBJ_CODE" }));
        return;
    // Built like kind 3, with CERT_CLAS_NAME taken from code group Q066 and SPEC_NAME from the
    // table itself.
    case 5:
        apply(button, L { "자격구분코드", "자격구분명", "자격분야코드", "자격분야명" }, L { "12", "14", "12", "22" },
            nested(L { "CERT_CLAS", "CERT_CLAS_NAME", "SPEC_CODE", "SPEC_NAME" },
                innerSelect({ { "CERT_CLAS", "CERT_CLAS" }, { codeName("Q066", "CERT_CLAS"), "CERT_CLAS_NAME" },
                                { "SPEC_CODE", "SPEC_CODE" }, { "SPEC_NAME", "SPEC_NAME" } },
                    "QJ040MS", filtersOf({ "CERT_CLAS", "SPEC_CODE" }), extra))
                << orderBy(sortKind,
                       { "CERT_CLAS, SPEC_CODE", "CERT_CLAS, SPEC_NAME, SPEC_CODE", "CERT_CLAS, SPEC_CODE" }));
        return;
    // SPEC_NAME is fetched from QJ040MS by CERT_CLAS and SPEC_CODE together, again so that the
    // subquery finds a single row. The three prefix filters narrow the list from the class down to
    // the certificate.
    case 6:
        apply(button, L { "자격구분코드", "자격구분명", "자격분야코드", "자격분야명", "자격코드", "자격명" },
            L { "12", "14", "12", "22", "12", "26" },
            nested(L { "CERT_CLAS", "CERT_CLAS_NAME", "SPEC_CODE", "SPEC_NAME", "CERT_CODE", "CERT_NAME" },
                innerSelect({ { "CERT_CLAS", "CERT_CLAS" }, { codeName("Q066", "CERT_CLAS"), "CERT_CLAS_NAME" },
                                { "SPEC_CODE", "SPEC_CODE" },
                                { "(select SPEC_NAME\n"
                                  "                 from QJ040MS\n"
                                  "                where CERT_CLAS = A.CERT_CLAS\n"
                                  "                  and SPEC_CODE = A.SPEC_CODE)",
                                    "SPEC_NAME" },
                                { "CERT_CODE", "CERT_CODE" }, { "CERT_NAME", "CERT_NAME" } },
                    "QJ040DT", filtersOf({ "CERT_CLAS", "SPEC_CODE", "CERT_CODE" }), extra))
                << orderBy(sortKind,
                       { "CERT_CLAS, SPEC_CODE, CERT_CODE", "CERT_CLAS, SPEC_CODE, CERT_NAME, CERT_CODE",
                           "CERT_CLAS, SPEC_CODE, CERT_CODE" }));
        return;
    // Both kinds list the distinct values of one key with the number of rows behind each, so they
    // share one grouped select and differ in table, key and count name.
    case 7:
    case 12: {
        const bool orders = kind == 7;
        const QString key = orders ? QStringLiteral("ANN_NO") : QStringLiteral("RCAL_RET_DATE");
        const QString count = orders ? QStringLiteral("ANN_CNT") : QStringLiteral("RCAL_CNT");
        L inner { QStringLiteral("       select ") + key + QStringLiteral(",  "),
            QStringLiteral("              count(*) "), QStringLiteral("              ") + count + u' ',
            QStringLiteral("         from ") + (orders ? QStringLiteral("QA140MS") : QStringLiteral("QE010MS")) + u' ',
            QStringLiteral("        where ") + prefixLike(key, QStringLiteral("p") + key) };
        // Kind 12 counts only rows with RCAL_TYPE '2'. The line has to stay ahead of GROUP BY, as
        // it filters the rows before they are counted.
        if (!orders)
            inner << QStringLiteral("          and RCAL_TYPE     =    '2'                    ");
        inner << QStringLiteral("        group by ") + key + u' ' << extraLines(extra);
        const QString desc = key + QStringLiteral(" desc");
        // For kind 7, sort kind 1 gives "order by ANN_CNT desc, ANN_NO desc" and kinds 0 and 2
        // give the highest number first. Kind 12 ignores the sort kind and puts the latest date
        // first.
        apply(button, orders ? L { "발령번호", "발령건수" } : L { "중간정산일자", "중간정산건수" },
            orders ? L { "12", "10" } : L { "12", "12" },
            nested({ key, count }, inner)
                << (orders ? orderBy(sortKind, { desc, count + QStringLiteral(" desc, ") + desc, desc })
                           : L { QStringLiteral(" order by ") + desc + u' ' }));
        return;
    }
    // The name shown is ACCT_NAME and ACCT_SNAME joined by a dash. COALESCE keeps the text when
    // one of them is NULL; on an engine where joining with NULL gives NULL the whole name would
    // otherwise be lost.
    case 8:
        apply(button, L { "계정코드", "계정명" }, L { "10", "40" },
            flat({ "ACCT_CODE", "COALESCE(ACCT_NAME, '') || '－' || COALESCE(ACCT_SNAME, '')\n       ACCT_NAME" },
                "VA020MS", "ACCT_CODE", extra)
                << orderBy(sortKind, { "ACCT_CODE", "ACCT_NAME, ACCT_CODE", "ACCT_CODE" }));
        return;
    // Sort kind 2 orders by ALLW_SORT_ORD, a column that is not selected; ORDER BY may use it
    // because the select is flat and has no DISTINCT. Rows without a sort number come last, in
    // code order.
    case 9:
        apply(button,
            L { "수당여부", "통상임금대상", "상여대상", "고용보험대상", "노조비대상", "비과세대상", "대상자",
                "지급코드", "지급명" },
            L { "10", "12", "10", "12", "10", "10", "20", "10", "20" },
            flat({ "ALLW_YN", "ALLW_NPAY_YN", "ALLW_BON_YN", "ALLW_EINS_YN", "ALLW_LUNI_YN", "ALLW_FTAX_YN",
                     "ALLW_TARG", "ALLW_CODE", "ALLW_NAME" },
                "QD020MS A", "ALLW_CODE", extra)
                << orderBy(
                       sortKind, { "ALLW_CODE", "ALLW_NAME, ALLW_CODE", nullsLast("ALLW_SORT_ORD") + ", ALLW_CODE" }));
        return;
    // The same pattern as the allowances with two columns: DEDU_SORT_ORD drives sort kind 2 and
    // DEDU_CODE settles ties.
    case 10:
        apply(button, L { "공제코드", "공제명" }, L { "10", "20" },
            flat({ "DEDU_CODE", "DEDU_NAME" }, "QD030MS A", "DEDU_CODE", extra) << orderBy(
                sortKind, { "DEDU_CODE", "DEDU_NAME, DEDU_CODE", nullsLast("DEDU_SORT_ORD") + ", DEDU_CODE" }));
        return;
    // The filters are written out instead of using filtersOf() because PAY_YM is matched by
    // :pRETR_YM. The sort kind is ignored: the latest pay month comes first, then the latest pay
    // date.
    case 11: {
        L inner = innerSelect(
            { { "PAY_YM", "PAY_YM" }, { "PAY_CODE", "PAY_CODE" }, { codeName("Q047", "PAY_CODE"), "PAY_NAME" },
                { "PAY_DATE", "PAY_DATE" }, { "PAY_MONT_HOLI_YN", "PAY_MONT_HOLI_YN" },
                { "PAY_ACCU_HOLI_YN", "PAY_ACCU_HOLI_YN" }, { "PAY_CLOSE_YN", "PAY_CLOSE_YN" } },
            "QD100MS", { { "PAY_CODE", "pPAY_CODE" }, { "PAY_YM", "pRETR_YM" } }, extra);
        apply(button, L { "급상여코드", "급상여구분", "급상여년월", "급상여지급일" }, L { "12", "14", "12", "12" },
            nested(L { "PAY_CODE", "PAY_NAME", "PAY_YM", "PAY_DATE" }, inner)
                << L { QStringLiteral(" order by PAY_YM desc, PAY_DATE desc, PAY_CODE ") });
        return;
    }
    // These five kinds differ only in names, so a table of rows replaces five cases.
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: {
        struct Flat
        {
            // One row per kind: table, code column, name column, their titles and the width of the
            // name column. The code column is 10 characters wide for all of them.
            const char *table, *code, *name, *codeTitle, *nameTitle, *nameWidth;
        };
        static const Flat flats[] = {
            { "QI030MS", "FIXT_CODE", "FIXT_NAME", "비품코드", "비품명", "40" },
            { "QI110MS", "CLUB_CODE", "CLUB_NAME", "동호회코드", "동호회명", "40" },
            { "QI080MS", "MPCM_CODE", "MPCM_NAME", "용역업체코드", "용역업체명", "25" },
            { "QA190MS", "HOSP_CODE", "HOSP_NAME", "검진기관코드", "검진기관명", "40" },
            { "QE024DT", "BANK_CODE", "BANK_NAME", "은행코드", "은행명", "40" },
        };
        // The row is found by position, so the rows must stay in the order of the case labels:
        // kind 13 takes row 0 and kind 17 row 4, QE024DT. A new kind needs both a label and a row
        // at the matching place.
        const Flat &f = flats[kind - 13];
        apply(button, L { f.codeTitle, f.nameTitle }, L { "10", f.nameWidth },
            flat({ f.code, f.name }, f.table, f.code, extra) << orderBy(sortKind,
                { f.code, QString::fromLatin1(f.name) + QStringLiteral(", ") + QLatin1String(f.code), f.code }));
        return;
    }
    // ITEM1 and ITEM2 are cut into hours and minutes, so "0830" is shown as "08:30". DETAIL and
    // DETAIL_NAME are selected again at the end to keep code and name in the last two positions.
    // Only four titles and widths are given for the six columns, which hides the repeated pair.
    case 18:
        apply(button, L { "근무조", "근무조명", "근무시작시간", "근무종료시간" }, L { "10", "20", "20", "20" },
            L { "select DETAIL,      ", "       DETAIL_NAME, ",
                "       SUBSTR(ITEM1,1,2)||':'||SUBSTR(ITEM1,3,2) AS WORK_S_TIME,",
                "       SUBSTR(ITEM2,1,2)||':'||SUBSTR(ITEM2,3,2) AS WORK_E_TIME,",
                "       DETAIL AS WORK_PART, DETAIL_NAME AS WORK_PART_NAME", "  from ZX010MS   ",
                " where HEAD= 'Q043' ", "   and ITEM14='Y'   ", "   AND DETAIL <>' '" }
                << orderBy(sortKind, { "DETAIL", "DETAIL_NAME, DETAIL", nullsLast("ITEM15") + ", DETAIL" }));
        return;
    // An unknown kind still rebuilds the parameters from the statement the button already has,
    // which also drops their values.
    default:
        rebuildParams(button);
    }
}

// Kind 1 sets the zip list without the optimizer hint and with the same titles and widths as the
// code look-up. The unnamed argument keeps the parameter list in line with SetCodePopup().
void SetZipPopup(TPopupBtn *button, int kind, const QString &, const SqlExpr &extra, int sortKind)
{
    if (kind == 1)
        apply(button, kZipTitles, kZipWidths, zipSql(false, extra, sortKind));
    else
        rebuildParams(button);
}
