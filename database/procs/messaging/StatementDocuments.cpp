/*
 * Builds the HTML pages that go out by mail: the monthly wage statement of each labourer and the
 * quarterly income receipt of each earner. Both builders check the period, run one query, copy
 * each row into a Row of texts and hand it to a page function that puts the tables together from
 * small cell helpers. A labourer's row makes one page, while the receipts first gather the rows by
 * person and month. The page functions find their values by column name, so the aliases in the SQL
 * and the names used in the page code must stay the same.
 */
#include "database/procs/messaging/StatementDocuments.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/lib/CompanyIdentity.h"
#include "platform/db/Decimal.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace insa::messaging {

namespace {

// For text put into the markup directly; value() already calls it, and escaping twice would show
// the entities.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// A row as texts by column name (NULL as "").
struct Row
{
    // Keys are upper-case column names. A name that the query does not return reads as an empty
    // text and not as an error, so a misspelt alias shows up only as an empty or zero figure on
    // the page.
    QHash<QString, QString> values;
    QString text(const char *column) const { return values.value(QLatin1String(column)); }
    // Empty and unreadable texts both become zero, which amount() passes on. Where a missing value
    // has to stay blank, figure() is used instead.
    Decimal number(const char *column) const { return Decimal::parse(text(column)).value_or(Decimal()); }
    qint64 amount(const char *column) const { return number(column).toInt64(); }
    // A time or a day count as stored, in canonical form; empty for NULL.
    QString figure(const char *column) const
    {
        const auto d = Decimal::parse(text(column));
        return d ? d->toString() : QString();
    }
};

// Copies the current row into texts, so that the values remain usable after the query has moved
// on.
Row currentRow(const db::Query &q)
{
    Row r;
    // PostgreSQL folds unquoted names to lower case, so they are raised here to fit the upper-case
    // names in the page code. Of two columns with the same name the later one would win, hence the
    // distinct aliases in the queries.
    for (int i = 0; i < q.fieldCount(); ++i)
        r.values.insert(q.field(i).name.toUpper(), q.str(i));
    return r;
}

// A cell of class `cls` ("c" captions, "s" shaded values, "v" plain values), centred unless
// `right`.
QString td(const QString &cls, const QString &html, const QString &attributes = {}, bool right = false)
{
    return QStringLiteral("<td align=\"%1\" class=\"%2\"%3>%4</td>")
        .arg(right ? QStringLiteral("right") : QStringLiteral("center"), cls,
            attributes.isEmpty() ? QString() : u' ' + attributes, html);
}

// Passes its text on unescaped, because several captions contain <br>. It is meant for fixed
// texts; data goes through value().
QString caption(const QString &text, const QString &attributes = {})
{
    return td(QStringLiteral("c"), text, attributes);
}

// Escapes the text but not the attributes, which are expected to be ready markup.
QString value(const QString &text, const QString &attributes = {})
{
    return td(QStringLiteral("v"), esc(text), attributes);
}

QString tr(const QStringList &cells)
{
    return QStringLiteral("<tr>") + cells.join(QString()) + QStringLiteral("</tr>");
}

// One line of the details: the label printed and the result column its amount is read from.
struct Item
{
    const char *label;
    const char *column;
};

// The labourer's items: both halves, two pairs each, always all of them.
const Item kPayFirst[] = { { "기본급", "TOT_WORK_AMOU" }, { "유급휴일", "TOT_HOLI_AMOU" },
    { "연장근로수당", "TOT_OT_AMOU" }, { "야간근로수당", "TOT_NI_AMOU" }, { "기타수당", "ALLW_AMOU" } };
// The order of the entries is the order on the page. Labels and amounts come from the same entry
// and cannot drift apart when one is added.
const Item kPaySecond[] = { { "교육비", "EDUC_AMOU" }, { "주휴수당", "DAY_HOLI_AMOU" }, { "추가소득", "ALLW_ADD_AMOU" },
    { "년차수당", "YEAR_AMOU" }, { "소급액", "RETR_PAYM" }, { "가산수당", "ADD_BONUS_AMOU" } };
// D_AMOU is the alias for the stored DEDU_AMOU. The result column named DEDU_AMOU is something
// else, the total of the deductions, and is printed with the totals.
const Item kDeductFirst[] = { { "고용보험", "TAX_UNEM" }, { "국민연금", "TAX_ANNU" }, { "건강보험", "TAX_MEDI" },
    { "기타공제", "D_AMOU" }, { "갑근세", "TAX_INCM" }, { "주민세", "TAX_RESD" } };
const Item kDeductSecond[] = { { "고용보험 소급", "RETR_UNEM" }, { "국민연금 소급", "RETR_ANNU" },
    { "건강보험 소급", "RETR_MEDI" }, { "추가소득공제", "DEDU_ADD_AMOU" }, { "장비미반납", "EQUI_AMOU" } };

// Returns two cells, one with the labels and one with the amounts, each a list of lines parted by
// <br>. Both are aligned to the top and filled in the same order, so the n-th amount stands beside
// the n-th label. The array's length comes from its type, so groups of five and six items both
// work.
template <std::size_t N> QStringList pairCells(const Row &r, const Item (&items)[N])
{
    QStringList labels, amounts;
    for (const Item &i : items) {
        labels << QString::fromUtf8(i.label);
        amounts << payroll::statementAmount(r.amount(i.column));
    }
    return { td(QStringLiteral("v"), labels.join(QStringLiteral("<br>")), QStringLiteral("valign=\"top\"")),
        td(QStringLiteral("v"), amounts.join(QStringLiteral("<br>")), QStringLiteral("valign=\"top\""), true) };
}

// Printed as they stand, as an explanation for the reader; no amount on the page is calculated
// from them.
const char *const kMethods[][2] = { { "연장근로 수당", "연장근로 시간 ×통상시급 ×1.5" },
    { "야간근로 수당", "야간근로 시간 ×통상시급 ×0.5" }, { "초과휴무 수당", "휴일근로 시간 ×통상시급" },
    { "가산 수당", "휴무일(주6일차)근로 일수 ×통상시급 ×4" }, { "유급휴일 수당", "유급휴일수 ×통상시급 ×8" },
    { "년차 수당", "년차 일수 ×통상시급 ×8" }, { "주휴 수당", "주휴 일수 ×통상시급 ×8" } };

// Puts together one wage statement from top to bottom: heading, details, totals, hours,
// calculation methods and closing lines. The parts are collected in a list and joined at the end,
// so their order in the code is their order on the page.
QString labourPage(const Row &r, const QString &payYm, const CompanyIdentity &company)
{
    QStringList h = payroll::statementPageHead();
    h << QStringLiteral("<table width=\"700\" cellspacing=\"0\" cellpadding=\"0\">")
      << QStringLiteral(
             "<tr><td width=\"50%\"><font size=\"4\"><b>%1-%2 <span class=\"c\">임금명세서</span></b></font></td>")
             .arg(esc(payYm.left(4)), esc(payYm.mid(4, 2)))
      << QStringLiteral("<td align=\"right\"><table class=\"b\" width=\"300\">")
      << tr({ caption(QStringLiteral("소 속")), value(r.text("AFF_NAME")), caption(QStringLiteral("직 위")),
             value(r.text("CONT_NAME")) })
      << tr({ caption(QStringLiteral("사 번")), value(r.text("LAB_NO")), caption(QStringLiteral("성 명")),
             value(r.text("LAB_K_NAME")) })
      << QStringLiteral("<tr><td colspan=\"4\" class=\"c\" style=\"font-size: 13pt\">지 급 일: %1</td></tr>")
             .arg(esc(r.text("PAY_DATE")))
      << QStringLiteral("</table></td></tr>") << QStringLiteral("</table>");

    // The details: every item, an empty value as 0.
    QStringList heads;
    // Four pairs of headings, one for each pairCells call below. Their eight cells lie under the
    // two captions that span four columns each; another group of items needs another pair here and
    // a wider span.
    for (int i = 0; i < 4; ++i)
        heads << caption(QStringLiteral("항목")) << caption(QStringLiteral("금액"));
    h << QStringLiteral("<table class=\"b\" width=\"700\">")
      << tr({ caption(QStringLiteral("세 부 내 역"), QStringLiteral("rowspan=\"3\"")),
             caption(QStringLiteral("지 급 대 상"), QStringLiteral("colspan=\"4\"")),
             caption(QStringLiteral("공 제 대 상"), QStringLiteral("colspan=\"4\"")) })
      << tr(heads)
      << tr(pairCells(r, kPayFirst) + pairCells(r, kPaySecond) + pairCells(r, kDeductFirst)
             + pairCells(r, kDeductSecond))
      << QStringLiteral("</table>");

    // The totals.
    const auto total = [&r](const char *label, const char *mark, const char *column) {
        // Returns the caption cell and the amount cell in one text, so the three entries given to
        // tr() make a row of six cells.
        return caption(QString::fromUtf8(label) + QStringLiteral("<br>") + QString::fromUtf8(mark))
            + td(QStringLiteral("s"), payroll::statementAmount(r.amount(column)), {}, true);
    };
    h << QStringLiteral("<table class=\"b\" width=\"700\" style=\"font-size: 11pt\">")
      << tr({ total("지 급 총 액", "(①)", "TOT_PAYM_AMOU"), total("공 제 액 계", "(②)", "DEDU_AMOU"),
             total("실수령액", "(①-②)", "PAYM_AMOU") })
      << QStringLiteral("</table>");

    // The hours and days, and the hourly wage.
    QStringList workHeads, workValues;
    // Read with figure(), so a missing time or day count stays blank, whereas a missing amount in
    // the details is printed as zero.
    for (const Item &i : { Item { "연장근로시간", "TOT_OT_TIME" }, Item { "야간근로시간", "TOT_NI_TIME" },
             Item { "휴무일근로일수", "ADD_BONUS_DAY" }, Item { "유급휴일수", "TOT_HOLI_DAY" },
             Item { "년차일수", "YEAR_HOLI" }, Item { "주휴일수", "DAY_HOLI_CNT" } }) {
        workHeads << caption(QString::fromUtf8(i.label));
        workValues << value(r.figure(i.column));
    }
    // The hourly wage is appended to both lists after the loop, because it is formatted as an
    // amount and not as a plain figure. Headings and values must keep the same length to line up.
    workHeads << caption(QStringLiteral("통상시급"));
    workValues << value(payroll::statementAmount(r.amount("TIME_COST1")));
    h << QStringLiteral("<table class=\"b\" width=\"700\">") << tr(workHeads) << tr(workValues)
      << QStringLiteral("</table>");

    // How the allowances are calculated; a note when a second hourly wage applied.
    h << QStringLiteral("<table class=\"b\" width=\"700\">")
      << tr({ caption(QStringLiteral("계 산 방 법"), QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("구분")), caption(QStringLiteral("산출식 또는 산출방법")) });
    // The first text of each pair is the allowance, the second its formula; both go through
    // value() and are escaped.
    for (const auto &m : kMethods)
        h << tr({ value(QString::fromUtf8(m[0])), value(QString::fromUtf8(m[1])) });
    // The query sets TIME_COST2 above zero only when an older wage row was in force at the start
    // of the period, so the note is missing when one rate covered it.
    if (r.amount("TIME_COST2") > 0)
        h << tr(
            { value(QStringLiteral("※ 계산방법의 차이는 전년도와 당해년도의 통상시급 계산의 차이가 있을수 있습니다."),
                QStringLiteral("colspan=\"2\"")) });
    h << QStringLiteral("</table>");

    h << QStringLiteral("<table width=\"700\"><tr><td class=\"c\">※귀하의 노고에 진심으로 감사드립니다.</td>"
                        "<td align=\"right\" class=\"c\">%1</td></tr></table>")
             .arg(esc(company.mailSignature));
    // The labourer's number and the month go to the footer with the name of the print page.
    h << payroll::statementFooter(
        company, QStringLiteral("print_A.htm"), { { "num", r.text("LAB_NO") }, { "gi", payYm } });
    return h.join(u'\r') + QStringLiteral("\r\n");
}

} // namespace

// Makes a page for each settled labourer of the month whose number starts with the prefix. Those
// without a wage row in force on the 15th are left out, as the query asks for W1.STAN_DATE.
QList<StatementPage> buildLabourStatements(
    db::Connection &c, const QString &payYm, const QString &labNoPrefix, const CompanyIdentity &company)
{
    // The month has to be written as yyyyMM. Anything else fails to parse once "01" is added, and
    // the list comes back empty before a query is run.
    const QDate first = QDate::fromString(payYm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!first.isValid())
        return {};
    // The 15th of the month; a wage row counts when it was in force on a day after the 15th of the
    // month before. The one in force on the 15th is the first rate, an earlier one the second.
    // The pay date is the one the settlement paid the month with (the 15th when it named none).
    const QDate reference = first.addDays(14);
    // For March, :pDATE is 15 March and :pFROM is 16 February, the day after the 15th of the month
    // before.
    const QString date = reference.toString(Qt::ISODate);
    const QString monthStart = reference.addMonths(-1).addDays(1).toString(Qt::ISODate);
    // The result is shaped for labourPage. Total deductions are pay minus net pay: 2,000,000 and
    // 1,800,000 give 200,000. Holiday pay and holiday days are each the sum of two columns, with
    // NULL taken as zero. TIME_COST2 is zero unless the wage row at :pFROM is older than the one
    // at :pDATE. The department's tests stand in the join and not in the WHERE, so a labourer
    // without a fitting department keeps his row with an empty AFF_NAME and sorts as order 0.
    const QString sql = QStringLiteral("SELECT A.LAB_NO, A.LAB_K_NAME, FN_ZA010MS_04(A.LAB_EMAIL) LAB_EMAIL,"
                                       " D.DEPT_NAME AFF_NAME, ")
        + labour::ContNameSql(QStringLiteral("A.CONT_TYPE"))
        + QStringLiteral(
            " CONT_NAME, COALESCE(G.PAY_DATE, SUBSTR(G.OCCU_MONT, 1, 4) || '-' || SUBSTR(G.OCCU_MONT, 5, 2) || '-15')"
            " PAY_DATE, G.TOT_WORK_AMOU, G.TOT_OT_AMOU, G.TOT_NI_AMOU, G.ALLW_AMOU,"
            " G.EDUC_AMOU, G.DAY_HOLI_AMOU, G.ALLW_ADD_AMOU, G.YEAR_AMOU, G.RETR_PAYM, G.ADD_BONUS_AMOU,"
            " G.TAX_UNEM, G.TAX_ANNU, G.TAX_MEDI, G.DEDU_AMOU D_AMOU, G.TAX_INCM, G.TAX_RESD,"
            " G.RETR_UNEM, G.RETR_ANNU, G.RETR_MEDI, G.DEDU_ADD_AMOU, G.EQUI_AMOU, G.TOT_PAYM_AMOU,"
            " G.PAYM_AMOU, G.TOT_OT_TIME, G.TOT_NI_TIME, G.ADD_BONUS_DAY, G.YEAR_HOLI, G.DAY_HOLI_CNT,"
            " COALESCE(G.TOT_HOLI_AMOU, 0) + COALESCE(G.PAYM_HOLI, 0) TOT_HOLI_AMOU,"
            " COALESCE(G.TOT_HOLI_DAY, 0) + COALESCE(G.ACCU_HOLI, 0) TOT_HOLI_DAY,"
            " COALESCE(G.TOT_PAYM_AMOU, 0) - COALESCE(G.PAYM_AMOU, 0) DEDU_AMOU,"
            " W1.TIME_COST TIME_COST1,"
            " CASE WHEN W2.STAN_DATE < W1.STAN_DATE THEN COALESCE(W2.TIME_COST, 0) ELSE 0 END TIME_COST2"
            " FROM QG120MS G JOIN QG010MS A ON A.LAB_NO = G.LAB_NO")
        + labour::LabWageAsOfSQL(QStringLiteral("A.LAB_NO"), QStringLiteral(":pDATE"), QStringLiteral("W1"))
        + labour::LabWageAsOfSQL(QStringLiteral("A.LAB_NO"), QStringLiteral(":pFROM"), QStringLiteral("W2"))
        + QStringLiteral(" LEFT JOIN QA160MS_DATE D ON D.DEPT_CODE = ")
        + labour::LabDeptAtSql(QStringLiteral("A"), QStringLiteral(":pDATE"))
        + QStringLiteral(" AND D.DEPT_AFF_YN = 'Y' AND D.BGN_DATE <= :pDATE AND D.END_DATE >= :pDATE"
                         " WHERE G.OCCU_MONT = :pYM AND A.LAB_NO LIKE :pLAB_NO ")
        + QLatin1String(db::kLikeEscape)
        + QStringLiteral(" AND W1.STAN_DATE IS NOT NULL ORDER BY COALESCE(D.SORT_ORD, 0), A.LAB_NO");
    db::Query q(c, sql);
    // :pDATE occurs several times in the statement, also as the name handed to the labour helpers,
    // and is bound once.
    q.bind(QStringLiteral("pDATE"), date)
        .bind(QStringLiteral("pFROM"), monthStart)
        .bind(QStringLiteral("pYM"), payYm)
        .bind(QStringLiteral("pLAB_NO"), db::likePrefix(labNoPrefix));
    q.exec();
    QList<StatementPage> pages;
    // The rows arrive in department order and the pages keep it. The mail address is trimmed here,
    // as it goes into the page record and not into the HTML.
    while (q.next()) {
        const Row r = currentRow(q);
        pages << StatementPage { r.text("LAB_NO"), r.text("LAB_K_NAME"), r.text("LAB_EMAIL").trimmed(),
            labourPage(r, payYm, company) };
    }
    return pages;
}

// Gives the first and the last month of a quarter with two digits: "2/4" has index 1 and gives
// "04" and "06". An unknown text returns false and leaves both outputs unchanged.
bool quarterMonths(const QString &quarter, QString *first, QString *last)
{
    static const QStringList quarters { QStringLiteral("1/4"), QStringLiteral("2/4"), QStringLiteral("3/4"),
        QStringLiteral("4/4") };
    const qsizetype i = quarters.indexOf(quarter);
    if (i < 0)
        return false;
    *first = QStringLiteral("%1").arg(i * 3 + 1, 2, 10, QLatin1Char('0'));
    *last = QStringLiteral("%1").arg(i * 3 + 3, 2, 10, QLatin1Char('0'));
    return true;
}

namespace {

// One month's sums for an earner. The zero defaults matter twice: new months are added up from
// them, and receiptPage prints them for months without pay.
struct Month
{
    QString ym;
    qint64 pay = 0, incomeTax = 0, residentTax = 0;
};

// A person on one receipt, gathered from part-time pay and labourers' results. The map sorts its
// months by their yyyyMM key, which is the order of time.
struct Earner
{
    QString resiNo, name, address, email;
    QMap<QString, Month> months;
};

// Fills the receipt form for one earner. The cells and spans follow the form's layout, so a cell
// added to a row needs the spans of the rows around it adjusted.
QString receiptPage(
    const Earner &e, const QString &year, const QString &quarter, const CompanyIdentity &company, const QDate &today)
{
    // Mailed certificates show the birth date and the sex digit only.
    const QString resiNo = e.resiNo.isEmpty() ? QString() : e.resiNo.left(8) + QStringLiteral("******");
    QStringList h = payroll::statementPageHead();
    h << QStringLiteral("<table width=\"700\" cellspacing=\"0\" cellpadding=\"0\">")
      << QStringLiteral("<tr><td align=\"left\">[별지 제 24호서식(3)]</td><td align=\"right\">(제 1쪽)</td></tr>")
      << QStringLiteral("</table>") << QStringLiteral("<table class=\"b\" width=\"700\">")
      << tr({ caption(QStringLiteral("□ 일용근로소득 지급조서(원천징수영수증)<br>(소득자 보관용)"),
                  QStringLiteral("colspan=\"4\"")),
             caption(QStringLiteral("외국인 여부<br>(예, 아니오)"), QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("징수<br>의무자<br>(지급자)"), QStringLiteral("rowspan=\"3\"")),
             caption(QStringLiteral("①상호(법인명)")), value(company.name), caption(QStringLiteral("②성명(대표자)")),
             value(company.repName, QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("②사업자등록번호")), value(company.bizNoText()),
             caption(QStringLiteral("④주민(법인)등록번호")),
             value(company.corpNoText(), QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("③소재지(주소)")), value(company.address, QStringLiteral("colspan=\"4\"")) })
      << tr({ caption(QStringLiteral("소득자"), QStringLiteral("rowspan=\"3\"")), caption(QStringLiteral("⑥성 명")),
             value(e.name), caption(QStringLiteral("⑦주민등록번호")), value(resiNo, QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("⑧주 소")), value(e.address, QStringLiteral("colspan=\"4\"")) })
      << tr({ caption(QStringLiteral("⑨귀속년도")), value(year + QStringLiteral(" 년")),
             caption(QStringLiteral("⑩분 기")),
             value(quarter + QStringLiteral(" 분기"), QStringLiteral("colspan=\"2\"")) })
      << QStringLiteral("</table>");

    // The first two captions span both heading rows, and the tax caption spans the two columns
    // named in the second row, which gives the four columns of the month rows.
    h << QStringLiteral("<table class=\"b\" width=\"700\">")
      << tr({ caption(QStringLiteral("⑪근로제공 월"), QStringLiteral("rowspan=\"2\"")),
             caption(QStringLiteral("⑫총지급액"), QStringLiteral("rowspan=\"2\"")),
             caption(QStringLiteral("원천징수세액"), QStringLiteral("colspan=\"2\"")) })
      << tr({ caption(QStringLiteral("⑬소득세")), caption(QStringLiteral("⑭주민세")) });
    // The values of the map come out in key order, so the earliest month stands first.
    const QList<Month> months = e.months.values();
    // Always three rows. With pay in April and June only, these two come first and the third row
    // has no month and zero amounts; the gap is not kept in its place.
    for (int i = 0; i < 3; ++i) {
        const Month m = i < months.size() ? months.at(i) : Month();
        h << tr({ value(m.ym), td(QStringLiteral("v"), payroll::statementAmount(m.pay), {}, true),
            td(QStringLiteral("v"), payroll::statementAmount(m.incomeTax), {}, true),
            td(QStringLiteral("v"), payroll::statementAmount(m.residentTax), {}, true) });
    }
    h << QStringLiteral("</table>");

    // Each arg call fills the lowest marker still left, so year, month and day have to follow in
    // this order.
    h << QStringLiteral("<table width=\"700\">")
      << QStringLiteral("<tr><td align=\"center\"><br>위의 일용근로소득(원천징수세액)을 지급(영수)합니다.<br><br>"
                        "%1년 %2월 %3일<br><br></td></tr>")
             .arg(today.year())
             .arg(today.month())
             .arg(today.day())
      << QStringLiteral("<tr><td align=\"right\">징수의무자(지급자) %1 (서명 또는 인)</td></tr>")
             .arg(esc(company.repName))
      << QStringLiteral("</table>");
    h << payroll::statementFooter(company, QStringLiteral("print_P.htm"), { { "gi", year }, { "bunki", quarter } });
    return h.join(u'\r') + QStringLiteral("\r\n");
}

} // namespace

// Makes one receipt per person for the quarter, even when he was paid both as a part-timer and as
// a labourer. An unknown quarter gives an empty list before the database is asked.
QList<StatementPage> buildQuarterReceipts(
    db::Connection &c, const QString &year, const QString &quarter, const CompanyIdentity &company, const QDate &today)
{
    QString first, last;
    if (!quarterMonths(quarter, &first, &last))
        return {};
    // Part-time pay summed per part-timer and month, and the labourers' results; a row found in
    // both counts once. The addresses are stored protected and revealed here.
    const QString sql = QStringLiteral("SELECT ") + labour::ResiNoShownSql(QStringLiteral("K.PART_RESI_NO"))
        + QStringLiteral(" RESINO, K.PART_K_NAME NAME, TRIM(COALESCE(FN_ZA010MS_04(K.PART_ADDR1), '') || ' ' ||"
                         " COALESCE(FN_ZA010MS_04(K.PART_ADDR2), '')) ADDR, FN_ZA010MS_04(K.PART_EMAIL) EMAIL, "
                         "P.PAY_YM, P.TOT_PAY, P.TAX_INCM, P.TAX_RESD"
                         " FROM (SELECT PART_NO, PAY_YM, SUM(TOT_PAY) TOT_PAY, SUM(TAX_INCM) TAX_INCM,"
                         " SUM(TAX_RESD) TAX_RESD FROM QK030MS WHERE PAY_YM >= :pFROM AND PAY_YM <= :pTO"
                         " GROUP BY PART_NO, PAY_YM) P JOIN QK010MS K ON K.PART_NO = P.PART_NO"
                         " UNION SELECT ")
        + labour::ResiNoShownSql(QStringLiteral("A.RESI_NO"))
        + QStringLiteral(", A.LAB_K_NAME, TRIM(COALESCE(FN_ZA010MS_04(A.LAB_ADDR1), '') ||"
                         " COALESCE(FN_ZA010MS_04(A.LAB_ADDR2), '')),"
                         " FN_ZA010MS_04(A.LAB_EMAIL), G.OCCU_MONT, G.TOT_PAYM_AMOU, G.TAX_INCM, G.TAX_RESD"
                         " FROM QG120MS G JOIN QG010MS A ON A.LAB_NO = G.LAB_NO"
                         " WHERE G.OCCU_MONT >= :pFROM AND G.OCCU_MONT <= :pTO");
    db::Query q(c, sql);
    // Both bounds are yyyyMM texts of equal length, which compare like the months themselves;
    // "2/4" covers the year's months 04 to 06.
    q.bind(QStringLiteral("pFROM"), year + first).bind(QStringLiteral("pTO"), year + last);
    q.exec();
    // Rows with the same key are merged, whichever half of the union they come from. The key is
    // the resident number, or "#" and the name, where the "#" keeps a name from meeting a number.
    QHash<QString, Earner> earners;
    while (q.next()) {
        const Row r = currentRow(q);
        const QString resiNo = r.text("RESINO");
        // Without a resident number an earner stands on his name.
        Earner &e = earners[resiNo.isEmpty() ? QStringLiteral("#") + r.text("NAME") : resiNo];
        e.resiNo = resiNo;
        // Taking the greater text makes the choice independent of the order of the rows, and a
        // filled text wins over an empty one.
        e.name = std::max(e.name, r.text("NAME"));
        e.address = std::max(e.address, r.text("ADDR"));
        e.email = std::max(e.email, r.text("EMAIL").trimmed());
        // Creates the month with zero sums when it is new. Amounts are added, so part-time pay of
        // 300,000 and wages of 500,000 in the same month appear as 800,000.
        Month &m = e.months[r.text("PAY_YM")];
        m.ym = r.text("PAY_YM");
        m.pay += r.amount("TOT_PAY");
        m.incomeTax += r.amount("TAX_INCM");
        m.residentTax += r.amount("TAX_RESD");
    }
    // A QHash has no fixed order, so the earners are sorted by name to give the same sequence on
    // each run; the resident number decides between people of the same name.
    QList<Earner> sorted = earners.values();
    std::sort(sorted.begin(), sorted.end(),
        [](const Earner &a, const Earner &b) { return a.name != b.name ? a.name < b.name : a.resiNo < b.resiNo; });
    // The number is cut for the page record as well, since that carries it apart from the HTML,
    // where receiptPage does its own cutting.
    QList<StatementPage> pages;
    for (const Earner &e : sorted)
        pages << StatementPage { e.resiNo.isEmpty() ? QString() : e.resiNo.left(8) + QStringLiteral("******"), e.name,
            e.email, receiptPage(e, year, quarter, company, today) };
    return pages;
}

} // namespace insa::messaging
