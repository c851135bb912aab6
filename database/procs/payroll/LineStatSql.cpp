/*
 * Builds one SQL text in layers: the pay rows P with their post, the line sums B per employee and
 * run, the groups G that join and add up the two, and an outer select that names the groups. One
 * list of counted items drives the layers, so the A_, C_ and R_ columns of B, the Y_ columns of G
 * and the shown figures must agree on each item's code and on whether it has remarks. Nothing is
 * executed here: the chosen grouping decides which named parameters the text holds, and the caller
 * binds them.
 */
#include "database/procs/payroll/LineStatSql.h"

#include "framework/lib/CodeSql.h"
#include "platform/db/Like.h"

#include <QList>
#include <QStringList>

namespace insa::payroll {

namespace {

// Orders that never give a post: leave, concurrent posts and the like.
const char *const kNoPostOrders = "'11', '12', '16', '17', '18', '19', '20', '32', '37'";

// The counted line items: code, and whether its remarks hold hours or days.
struct Item
{
    // Goes into the text both as a literal and as part of column names such as A_B022, so it has
    // to be plain letters and digits.
    const char *code;
    // When false, the item has no R_ column in B and no Y_.._REM column in G, and no later layer
    // may select one.
    bool remarks;
};

// (PAY_RCAL_YN, PAY_YEAR_YN) is ('N','N') or ('Y','Y').
QString annualRule(const QString &p)
{
    // `p` is the row's alias. The pair ('Y','N') fails, and a NULL flag can't make the rule true
    // either, so the CASE around it falls to its ELSE 0.
    return QStringLiteral("((%1.PAY_RCAL_YN = 'N' AND %1.PAY_YEAR_YN = 'N') OR (%1.PAY_RCAL_YN = 'Y' AND "
                          "%1.PAY_YEAR_YN = 'Y'))")
        .arg(p);
}

// Widens the annual rule by the pair ('Y','N') where PAY_C003_YN is 'Y': such a row keeps its C003
// lines although its C002 lines are dropped.
QString accumulatedRule(const QString &p)
{
    return QStringLiteral("(%1 OR (%2.PAY_RCAL_YN = 'Y' AND %2.PAY_YEAR_YN = 'N' AND %2.PAY_C003_YN = 'Y'))")
        .arg(annualRule(p), p);
}

// The post of the pay row X as of :pEND_DATE: `column` of the employee's latest order (not of
// the codes `excluded`), the largest value among the orders of that date.
QString postSql(const QString &column, const QString &excluded)
{
    // The excluded codes stand in both selects: in the inner one so that they can't set the date,
    // in the outer one so that an excluded order of that same date can't supply the value. Each
    // column takes its own MAX, so with several orders on one date two columns may come from
    // different orders. Without an order the result is NULL.
    return QStringLiteral("(SELECT MAX(H.%1) FROM QA140HS H WHERE H.EMP_NO = X.EMP_NO AND H.ANN_CODE NOT IN (%2) "
                          "AND H.ANN_DATE = (SELECT MAX(H2.ANN_DATE) FROM QA140HS H2 WHERE H2.EMP_NO = X.EMP_NO "
                          "AND H2.ANN_DATE <= :pEND_DATE AND H2.ANN_CODE NOT IN (%2)))")
        .arg(column, excluded);
}

} // namespace

// The IS_NUM test comes before the conversion, so TO_NUM only gets text that IS_NUM accepts and
// one odd remark doesn't upset the sum around it.
QString remarkNumberSql(const QString &column)
{
    return QStringLiteral("(CASE WHEN IS_NUM(%1) = 1 THEN TO_NUM(%1) ELSE 0 END)").arg(column);
}

// An index outside 0 to 3, such as -1 for no choice, gives "0". The prefix holds no wildcard, and
// LIKE matches '01' to "0" only once one is added.
QString kindPrefix(int radioIndex)
{
    static const char *const kinds[] = { "0", "01", "02", "06" };
    return QLatin1String(kinds[radioIndex >= 0 && radioIndex < 4 ? radioIndex : 0]);
}

QString lineStatSql(LineStatGroup group)
{
    // The period and run groupings share the layers but differ in how the post is found, which
    // rows and lines are read and which rule C003 follows.
    const bool period = group == LineStatGroup::MonthAndCode;
    // The order here is the order of the shown columns. A code missing from the list isn't lost:
    // its lines fall into OTH_AMT.
    QList<Item> items { { "B022", true }, { "B033", true }, { "C002", true }, { "C003", true }, { "C004", false },
        { "B028", true } };
    // In the period grouping B051 therefore counts in OTH_AMT and Y_BASIC_AMT instead of
    // SUB_TOTAL; TOTAL comes out the same either way.
    if (!period)
        items << Item { "B051", true };
    const QString esc = QLatin1String(db::kLikeEscape);

    // P: the pay rows with the employee kind (and the post) they are counted under.
    QString post;
    QString rows;
    if (period) {
        // The kind of the order in force on the 15th for regular pay, else on the pay date.
        const QString stan = QStringLiteral(
            "(CASE WHEN X.PAY_CODE = '01' THEN SUBSTR(X.PAY_YM, 1, 4) || '-' || SUBSTR(X.PAY_YM, 5, 2) || '-15' "
            "ELSE X.PAY_DATE END)");
        // For month '202403' and code '01' the date is '2024-03-15'. Among the orders up to that
        // date the highest ANN_SEQ_NO wins, not the latest date as in postSql, and '05' orders are
        // passed over as well.
        post
            = QStringLiteral("(SELECT MAX(H.ANN_KIND_CODE) FROM QA140HS H WHERE H.EMP_NO = X.EMP_NO AND H.ANN_SEQ_NO = "
                             "(SELECT MAX(H2.ANN_SEQ_NO) FROM QA140HS H2 WHERE H2.EMP_NO = X.EMP_NO AND H2.ANN_DATE <= "
                             "%1 AND H2.ANN_CODE NOT IN ('05', %2))) ANN_KIND_CODE")
                  .arg(stan, QLatin1String(kNoPostOrders));
        // The month and pay code conditions are repeated for the lines in B. The employee pattern
        // stands only here, as the join drops the lines of everyone else. PAY_CODE < '10' compares
        // text: '09' passes, '10' doesn't.
        rows = QStringLiteral(" FROM QD110MS X WHERE X.PAY_YM >= :pPAY_YM AND X.PAY_YM <= :pPAY_YM2 AND "
                              "X.PAY_ALLW_TOT_AMT <> 0 AND X.PAY_CODE < '10' AND X.PAY_CODE LIKE :pPAY_CODE %1 AND "
                              "X.EMP_NO LIKE :pEMP_NO %1")
                   .arg(esc);
    } else {
        const QString orders = QLatin1String(kNoPostOrders);
        // By class, the kind and the class also pass over '25' orders, while the department keeps
        // the shorter list.
        const QString classOrders = orders + QStringLiteral(", '25'");
        const bool byClass = group == LineStatGroup::Class;
        post = postSql(QStringLiteral("ANN_AFF_DEPT_CODE"), orders) + QStringLiteral(" ANN_AFF_DEPT_CODE, ")
            + postSql(QStringLiteral("ANN_KIND_CODE"), byClass ? classOrders : orders)
            + QStringLiteral(" ANN_KIND_CODE");
        if (byClass)
            post += QStringLiteral(", ") + postSql(QStringLiteral("ANN_CLS_CODE"), classOrders)
                + QStringLiteral(" ANN_CLS_CODE");
        // No column of E is read; the join drops pay rows whose employee has no QA010MS row. A
        // NULL PAY_EXCEPT_YN counts as 'N'.
        rows = QStringLiteral(" FROM QD110MS X JOIN QA010MS E ON E.EMP_NO = X.EMP_NO WHERE X.PAY_YM = :pPAY_YM AND "
                              "X.PAY_CODE = :pPAY_CODE AND COALESCE(X.PAY_EXCEPT_YN, 'N') = 'N'");
        if (byClass)
            rows += QStringLiteral(" AND X.PAY_ALLW_TOT_AMT <> 0");
    }
    // The extra level Y is needed because a WHERE can't use the ANN_KIND_CODE alias of its own
    // select list. An employee without a matching order has a NULL kind, which meets no LIKE
    // pattern, and so leaves the figures.
    const QString payRows = QStringLiteral("(SELECT Y.* FROM (SELECT X.EMP_NO, X.PAY_YM, X.PAY_CODE, X.PAY_NORM_AMT, "
                                           "X.PAY_ACC_DEPT_CODE, X.PAY_YEAR_YN, X.PAY_RCAL_YN, X.PAY_C003_YN, %1%2) Y "
                                           "WHERE Y.ANN_KIND_CODE LIKE :pSKIND_CODE %3) P")
                                .arg(post, rows, esc);

    // B: the lines per employee and run, one column set per counted item, the rest fixed pay.
    QStringList codes;
    for (const Item &i : items)
        codes << QStringLiteral("'%1'").arg(QLatin1String(i.code));
    const QString counted = codes.join(QStringLiteral(", "));
    // HAS_OTH records that an uncounted line exists even if its amount is 0, which OTH_AMT alone
    // couldn't tell.
    QStringList lineCols {
        QStringLiteral("SUM(CASE WHEN L.ALLW_CODE NOT IN (%1) THEN L.ALLW_AMT ELSE 0 END) OTH_AMT").arg(counted),
        QStringLiteral("MAX(CASE WHEN L.ALLW_CODE NOT IN (%1) THEN 1 ELSE 0 END) HAS_OTH").arg(counted)
    };
    for (const Item &i : items) {
        const QString c = QLatin1String(i.code);
        // C_ counts lines whatever their amount. Two B022 lines with the remarks '3' and '4' give
        // C_B022 = 2 and R_B022 = 7.
        lineCols << QStringLiteral("SUM(CASE WHEN L.ALLW_CODE = '%1' THEN L.ALLW_AMT ELSE 0 END) A_%1").arg(c)
                 << QStringLiteral("SUM(CASE WHEN L.ALLW_CODE = '%1' THEN 1 ELSE 0 END) C_%1").arg(c);
        if (i.remarks)
            lineCols << QStringLiteral("SUM(CASE WHEN L.ALLW_CODE = '%1' THEN %2 ELSE 0 END) R_%1")
                            .arg(c, remarkNumberSql(QStringLiteral("L.ALLW_REM")));
    }
    // Both texts must start with WHERE, since a further AND is appended below. The COALESCE keeps
    // lines with a NULL remark, for which a bare <> would be unknown and drop them.
    QString lineRows = period
        ? QStringLiteral(" WHERE L.PAY_YM >= :pPAY_YM AND L.PAY_YM <= :pPAY_YM2 AND L.PAY_CODE < '10' AND L.PAY_CODE "
                         "LIKE :pPAY_CODE %1")
              .arg(esc)
        // Lines kept off the ledger count nowhere.
        : QStringLiteral(" WHERE L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE AND COALESCE(L.ALLW_REM, ' ') <> "
                         "'대장제외'");
    // Grouping by the three join keys leaves one B row per employee and run, so the join doesn't
    // multiply PAY_NORM_AMT by the number of lines. Z012 lines go before grouping: an employee
    // with no others has no B row and isn't in the head count.
    const QString lines = QStringLiteral("(SELECT L.EMP_NO, L.PAY_YM, L.PAY_CODE, %1 FROM QD111DT L%2 AND L.ALLW_CODE "
                                         "<> 'Z012' GROUP BY L.EMP_NO, L.PAY_YM, L.PAY_CODE) B")
                              .arg(lineCols.join(QStringLiteral(", ")), lineRows);

    // G: the groups.
    QStringList keys;
    // Every key must begin with "P.", because its output name is cut from it below.
    switch (group) {
    case LineStatGroup::HrAndAccDept:
        keys << QStringLiteral("P.ANN_AFF_DEPT_CODE") << QStringLiteral("P.PAY_ACC_DEPT_CODE");
        break;
    case LineStatGroup::HrDept:
        keys << QStringLiteral("P.ANN_AFF_DEPT_CODE");
        break;
    case LineStatGroup::Class:
        keys << QStringLiteral("P.ANN_CLS_CODE");
        break;
    case LineStatGroup::MonthAndCode:
        keys << QStringLiteral("P.PAY_YM") << QStringLiteral("P.PAY_CODE");
        break;
    }
    // An employee with several pay rows in a group counts once in INWON, while the amounts of all
    // those rows add up.
    QStringList sums { QStringLiteral("COUNT(DISTINCT P.EMP_NO) INWON"),
        QStringLiteral("SUM(CASE WHEN B.HAS_OTH = 1 THEN COALESCE(P.PAY_NORM_AMT, 0) ELSE 0 END) PAY_NORM_AMT"),
        QStringLiteral("SUM(B.OTH_AMT) OTH_AMT") };
    const QString annual = annualRule(QStringLiteral("P"));
    // The period grouping holds C003 to the narrower rule, so a ('Y','N') row with PAY_C003_YN 'Y'
    // adds its C003 lines only in the run groupings.
    const QString accumulated = period ? annual : accumulatedRule(QStringLiteral("P"));
    for (const Item &i : items) {
        const QString c = QLatin1String(i.code);
        QString rule;
        if (c == u"C002")
            rule = annual;
        else if (c == u"C003")
            rule = accumulated;
        // The rule covers amount, count and remarks alike, so the three stay in step. A row
        // failing it adds 0 here but still counts in INWON.
        auto sum = [&](const QString &column) {
            const QString value = QStringLiteral("B.%1_%2").arg(column, c);
            return rule.isEmpty() ? QStringLiteral("SUM(%1)").arg(value)
                                  : QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(rule, value);
        };
        sums << sum(QStringLiteral("A")) + QStringLiteral(" Y_%1_AMT").arg(c)
             << sum(QStringLiteral("C")) + QStringLiteral(" Y_%1_CNT").arg(c);
        if (i.remarks)
            sums << sum(QStringLiteral("R")) + QStringLiteral(" Y_%1_REM").arg(c);
    }
    // "P.PAY_YM" becomes "P.PAY_YM PAY_YM", which lets the outer select say G.PAY_YM. The copy is
    // needed because GROUP BY takes the keys without a name.
    QStringList groupCols = keys;
    for (QString &k : groupCols)
        k = k + u' ' + k.mid(2);
    const QString grouped = QStringLiteral("(SELECT %1, %2 FROM %3 JOIN %4 ON B.EMP_NO = P.EMP_NO AND B.PAY_YM = "
                                           "P.PAY_YM AND B.PAY_CODE = P.PAY_CODE GROUP BY %5) G")
                                .arg(groupCols.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), payRows,
                                    lines, keys.join(QStringLiteral(", ")));

    // The shown columns.
    QStringList shown { QStringLiteral("G.INWON"), QStringLiteral("G.OTH_AMT + G.Y_C004_AMT Y_BASIC_AMT"),
        QStringLiteral("G.PAY_NORM_AMT"), QStringLiteral("G.Y_C004_CNT"), QStringLiteral("G.Y_C004_AMT") };
    // TOTAL equals Y_BASIC_AMT plus SUB_TOTAL: with OTH_AMT 1000, C004 200 and the other items 300
    // these are 1500, 1200 and 300.
    QStringList total { QStringLiteral("G.OTH_AMT") };
    QStringList subTotal;
    for (const Item &i : items) {
        const QString c = QLatin1String(i.code);
        total << QStringLiteral("G.Y_%1_AMT").arg(c);
        if (c == u"C004")
            continue;
        subTotal << QStringLiteral("G.Y_%1_AMT").arg(c);
    }
    shown << total.join(QStringLiteral(" + ")) + QStringLiteral(" TOTAL");
    // C004 is passed over since it is already shown above and has no Y_C004_REM to select.
    for (const Item &i : items) {
        const QString c = QLatin1String(i.code);
        if (c == u"C004")
            continue;
        shown << QStringLiteral("G.Y_%1_CNT").arg(c) << QStringLiteral("G.Y_%1_REM").arg(c)
              << QStringLiteral("G.Y_%1_AMT").arg(c);
    }
    shown << subTotal.join(QStringLiteral(" + ")) + QStringLiteral(" SUB_TOTAL");
    const QString figures = shown.join(QStringLiteral(", "));

    // Departments valid at the post's date.
    auto dept = [](const char *alias, const char *code) {
        // Both ends of the validity are inclusive. As an inner join it also drops a group whose
        // department is NULL or has no row valid on :pEND_DATE.
        return QStringLiteral(" JOIN QA160MS_DATE %1 ON %1.DEPT_CODE = %2 AND %1.BGN_DATE <= :pEND_DATE AND "
                              "%1.END_DATE >= :pEND_DATE")
            .arg(QLatin1String(alias), QLatin1String(code));
    };
    switch (group) {
    case LineStatGroup::HrAndAccDept:
        return QStringLiteral("SELECT D1.DEPT_NAME AFF_DEPT_NAME, D2.DEPT_NAME ACC_DEPT_NAME, %1 FROM %2")
                   .arg(figures, grouped)
            + dept("D1", "G.ANN_AFF_DEPT_CODE") + dept("D2", "G.PAY_ACC_DEPT_CODE")
            + QStringLiteral(" ORDER BY D1.SORT_ORD, D2.SORT_ORD, D1.DEPT_CODE, D2.DEPT_CODE");
    case LineStatGroup::HrDept:
        return QStringLiteral("SELECT D1.DEPT_NAME AFF_DEPT_NAME, %1 FROM %2").arg(figures, grouped)
            + dept("D1", "G.ANN_AFF_DEPT_CODE") + QStringLiteral(" ORDER BY D1.SORT_ORD, D1.DEPT_CODE");
    case LineStatGroup::Class:
        // This select has no ORDER BY, so the classes come in no set order; a caller that needs
        // one has to sort.
        return QStringLiteral("SELECT %1 ANN_CLS_NAME, %2 FROM %3")
            .arg(CodeNameSQL(QStringLiteral("Q006"), SqlExpr("G.ANN_CLS_CODE")), figures, grouped);
    case LineStatGroup::MonthAndCode:
        break;
    }
    return QStringLiteral("SELECT G.PAY_YM, G.PAY_CODE, %1 PAY_NAME, %2 FROM %3 ORDER BY G.PAY_YM, G.PAY_CODE")
        .arg(CodeNameSQL(QStringLiteral("Q047"), SqlExpr("G.PAY_CODE")), figures, grouped);
}

} // namespace insa::payroll
