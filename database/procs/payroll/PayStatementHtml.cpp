/*
 * Builds the HTML pay statement of each employee of one pay run, either as the monthly mail or as
 * a period statement. buildPayStatements reads the run header, fixes the dates, reads one row per
 * employee and then the allowance and deduction lines of the whole request, which it joins by
 * employee number in memory. The raw lines of a side are turned into printable entries, and these
 * decide whether the employee gets a page or a refusal. The page is put together as a list of
 * markup pieces between statementPageHead, which opens the document, and statementFooter, which
 * closes it.
 */
#include "database/procs/payroll/PayStatementHtml.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/payroll/LedgerSql.h"
#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CompanyIdentity.h"
#include "platform/data/Format.h"
#include "platform/db/Decimal.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace insa::payroll {

namespace {

// A code and the caption printed for it; the position in the array is the position on the
// statement.
struct ListedItem
{
    // Compared through QLatin1String, so codes must stay plain ASCII.
    const char *code;
    // Decoded with QString::fromUtf8, so the source must keep these literals in UTF-8.
    const char *name;
};

// The allowances and deductions in the order and under the names of the statement. "년차" is the
// sum of the lines 'C002' and 'B048'.
const ListedItem kAllowances[] = { { "A001", "기본급" }, { "A002", "시간외" }, { "B001", "직책" }, { "B002", "개발" },
    { "B003", "기사1" }, { "B004", "교통보조" }, { "B005", "근속" }, { "B006", "기술" }, { "B007", "기획" },
    { "B008", "보직" }, { "B047", "정기휴가비" }, { "B010", "선임" }, { "B011", "식대" }, { "B012", "어학" },
    { "B013", "업무" }, { "B014", "영업" }, { "B015", "자가운전보조" }, { "B016", "자격" }, { "B017", "전산" },
    { "B018", "조정" }, { "B019", "출납" }, { "B020", "현장" }, { "B021", "환경" }, { "B022", "야근" },
    { "B023", "포상" }, { "B024", "통신비" }, { "B025", "상여가급" }, { "B026", "특근" }, { "B027", "면허" },
    { "B028", "휴근" }, { "B029", "차량유지" }, { "B030", "직장" }, { "B031", "주임" }, { "B032", "연장" },
    { "B033", "연근" }, { "B034", "면허1" }, { "B036", "지역" }, { "B037", "승무" }, { "B038", "기능" },
    { "B049", "판공비" }, { "C002", "년차" }, { "C003", "적치휴무" }, { "B039", "기사2" }, { "C004", "상여" },
    { "C005", "가족" }, { "B040", "기사3" }, { "Z011", "전월소급" }, { "Z012", "추가소득" }, { "Z021", "전월(비과세)" },
    { "B041", "기타수당" }, { "B042", "보건수당" }, { "Z013", "추가소득1" }, { "Z014", "추가소득2" },
    { "B043", "격려금" }, { "B044", "성과급" }, { "B050", "휴업수당" } };

// Deduction codes are a set of their own: 'B011' is "건강보험" here but "식대" among the allowances. A
// code this list lacks, such as 'B013', is still printed, after the listed ones and under its
// catalogue name.
const ListedItem kDeductions[] = { { "A011", "갑근세" }, { "A012", "주민세" }, { "B011", "건강보험" },
    { "B012", "건강보험소급" }, { "B021", "국민연금" }, { "B022", "국민연금소급" }, { "A021", "고용보험" },
    { "A022", "고용보험소급" }, { "C001", "노조비" }, { "D011", "숙소비" }, { "D021", "축구" }, { "D022", "사진" },
    { "D023", "테니스" }, { "D024", "낚시" }, { "D031", "채권압류" }, { "D041", "신원보증" }, { "D099", "기타" },
    { "E011", "정기적금" }, { "E021", "대출금" }, { "E022", "대출금이자" }, { "E031", "출자금" },
    { "E032", "정기출자금" }, { "F001", "경조비" }, { "Y001", "연말정산" }, { "Z000", "인사과공제2" },
    { "D029", "야구" }, { "D026", "족구2" }, { "D027", "등산" }, { "Z001", "추가소득1" }, { "Z002", "추가소득2" },
    { "D028", "나누리" }, { "D051", "미용료" } };

// The monthly mail's deductions: long-term care takes the place of the salon charge, which
// follows at the end under its catalogue name when a row has it.
const ListedItem kMailDeductions[] = { { "A011", "갑근세" }, { "A012", "주민세" }, { "B011", "건강보험" },
    { "B013", "장기요양보험" }, { "B012", "건강보험소급" }, { "B021", "국민연금" }, { "B022", "국민연금소급" },
    { "A021", "고용보험" }, { "A022", "고용보험소급" }, { "C001", "노조비" }, { "D011", "숙소비" }, { "D021", "축구" },
    { "D022", "사진" }, { "D023", "테니스" }, { "D024", "낚시" }, { "D031", "채권압류" }, { "D041", "신원보증" },
    { "D099", "기타" }, { "E011", "정기적금" }, { "E021", "대출금" }, { "E022", "대출금이자" }, { "E031", "출자금" },
    { "E032", "정기출자금" }, { "F001", "경조비" }, { "Y001", "연말정산" }, { "Z000", "인사과공제2" },
    { "D029", "야구" }, { "D026", "족구2" }, { "D027", "등산" }, { "Z001", "추가소득1" }, { "Z002", "추가소득2" },
    { "D028", "나누리" } };

// Must stay twice kItemsPerColumn: columnCells prints two columns and drops whatever lies beyond
// them without a sign, so buildPayStatements refuses a longer side before the page is made.
constexpr qsizetype kItemsPerSide = 18;
constexpr qsizetype kItemsPerColumn = 9;

// One line of a pay row: its code, amount (NULL: none), remark and catalogue name.
struct Line
{
    // The name holds the code itself when the catalogue has no name for it, so that an extra entry
    // is never printed without a caption.
    QString code, name, remark;
    bool hasAmount = false;
    qint64 amount = 0;
};

// One printed line of a side, possibly the sum of several pay lines. An amount of 0 differs from
// no amount: the first is listed with a blank figure, the second is left out.
struct Entry
{
    QString name;
    bool hasAmount = false;
    qint64 amount = 0;
};

// The lines of one side of the requested pay rows in catalogue order, by employee: read at once
// for every employee of the request.
QHash<QString, QList<Line>> readLines(db::Connection &c, bool allowances, const PayStatementRequest &r)
{
    // Both variants select code, amount, remark, name and employee in the same order, because the
    // loop below reads them by position. The LEFT JOIN keeps a line whose code is not in the
    // catalogue.
    const QString sql = allowances
        ? QStringLiteral("SELECT L.ALLW_CODE, L.ALLW_AMT, L.ALLW_REM, K.ALLW_NAME, L.EMP_NO FROM QD111DT L"
                         " LEFT JOIN QD020MS K ON K.ALLW_CODE = L.ALLW_CODE")
        : QStringLiteral("SELECT L.DEDU_CODE, L.DEDU_AMT, L.DEDU_REM, K.DEDU_NAME, L.EMP_NO FROM QD112DT L"
                         " LEFT JOIN QD030MS K ON K.DEDU_CODE = L.DEDU_CODE");
    // The order within one employee becomes the order of the entries the fixed lists lack. A
    // missing sort order counts as 0, and the code settles ties so that the result is stable.
    const QString order = allowances ? QStringLiteral(" ORDER BY L.EMP_NO, COALESCE(K.ALLW_SORT_ORD, 0), L.ALLW_CODE")
                                     : QStringLiteral(" ORDER BY L.EMP_NO, COALESCE(K.DEDU_SORT_ORD, 0), L.DEDU_CODE");
    // The run and employee conditions match those in statementSql; if one changes alone,
    // statements lose their lines or lines are read for nobody.
    db::Query q(c,
        sql + QStringLiteral(" WHERE L.PAY_YM = :pPAY_YM AND L.PAY_CODE = :pPAY_CODE AND L.EMP_NO ")
            + (r.empNoPrefix ? QStringLiteral("LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape)
                             : QStringLiteral("= :pEMP_NO"))
            + order);
    q.bind(QStringLiteral("pPAY_YM"), r.payYm)
        .bind(QStringLiteral("pPAY_CODE"), r.payCode)
        .bind(QStringLiteral("pEMP_NO"), r.empNoPrefix ? db::likePrefix(r.empNo) : r.empNo);
    q.exec();
    QHash<QString, QList<Line>> lines;
    while (q.next()) {
        Line l;
        l.code = q.str(0);
        // Kept apart from the amount because an item with NULL must not be listed while one with 0
        // must.
        l.hasAmount = !q.isNull(1);
        l.amount = q.int64(1);
        l.remark = q.str(2);
        l.name = q.isNull(3) ? l.code : q.str(3);
        // Appending keeps the query's order inside each employee's list.
        lines[q.str(4)] << l;
    }
    return lines;
}

// The entries of one side: the fixed list in its order (an item with a line is listed, also at
// amount 0), then the lines of items the list lacks under their catalogue names, so that the
// entries add up to the side's total. `annual` holds when the annual-leave lines count: then
// "년차" takes 'C002' and 'B048'; otherwise 'C002' is left out and 'B048' is a line like others.
QList<Entry> entries(const QList<Line> &lines, const ListedItem *list, qsizetype listSize, bool allowances, bool annual,
    PayStatementForm form)
{
    // The codes that have a fixed place; the others go to the end of the side.
    QSet<QString> codes;
    for (qsizetype i = 0; i < listSize; ++i)
        codes.insert(QLatin1String(list[i].code));
    QHash<QString, Entry> listed;
    QList<Entry> rest;
    for (const Line &l : lines) {
        QString code = l.code;
        // Example with 'C002' at 30000 and 'B048' at 20000: if annual leave counts, both land
        // under 'C002' and "년차" shows 50000. If not, the 30000 is skipped and 'B048', which
        // kAllowances lacks, follows at the end with 20000. The test on the side keeps this rule
        // away from deductions.
        if (allowances && (code == u"C002" || code == u"B048")) {
            if (!annual && code == u"C002")
                continue;
            if (annual)
                code = QStringLiteral("C002");
        }
        // Extra lines are not merged: two lines of one unlisted code give two entries, and both
        // count towards the limit per side.
        if (!codes.contains(code)) {
            if (l.hasAmount)
                rest << Entry { l.name, true, l.amount };
            continue;
        }
        // This creates the entry even when the line has no amount; its hasAmount then stays false
        // and the loop over the list passes it by.
        Entry &e = listed[code];
        if (l.hasAmount) {
            e.amount = e.hasAmount ? e.amount + l.amount : l.amount;
            e.hasAmount = true;
        }
    }
    QList<Entry> result;
    for (qsizetype i = 0; i < listSize; ++i) {
        // An item without a line yields a default entry, which has no amount and is skipped as
        // well.
        const Entry e = listed.value(QLatin1String(list[i].code));
        if (!e.hasAmount)
            continue;
        // The view compares the characters of the code; comparing the two literals directly would
        // compare their addresses. The caption alone differs in the mail, not the amount or the
        // position.
        const bool renamed
            = form == PayStatementForm::MonthlyMail && allowances && list[i].code == QByteArrayView("B003");
        result << Entry { renamed ? QStringLiteral("가사1") : QString::fromUtf8(list[i].name), true, e.amount };
    }
    // The extra entries come last, so the fixed items keep their relative order whatever else a
    // row has.
    return result + rest;
}

QString amountText(qint64 amount)
{
    return statementAmount(amount);
}

// A leave figure: a whole number, a fractional one with one decimal.
QString leaveText(const Decimal &days)
{
    return days.rounded(1).toString();
}

// Text from the database or the request passes through here before it enters the markup. Quotes
// are escaped too, which makes the result fit for attribute values such as the link in the footer.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// One row of the statement query: every column as text (NULL as ""), numbers in canonical form.
struct StatementRow
{
    // Keyed by the column alias of statementSql. A misspelt name raises no error: it reads as
    // empty text, so an alias and its readers must be changed together.
    QHash<QString, QString> values;
    QString text(const char *column) const { return values.value(QLatin1String(column)); }
    Decimal number(const char *column) const { return Decimal::parse(text(column)).value_or(Decimal()); }
    qint64 amount(const char *column) const { return number(column).toInt64(); }
};

// The two flags decide which placeholders the text contains, so readRows must pass the same values
// it binds by. Both variants return the same column names, which lets the page be laid out without
// knowing whether leave was read.
QString statementSql(bool withLeave, bool empNoPrefix)
{
    // One named placeholder serves every as-of lookup, so post, department and department version
    // are all taken on the same day.
    const SqlExpr date(QStringLiteral(":pDATE"));
    QString sql = QStringLiteral("SELECT C.EMP_NO, C.EMP_K_NAME, FN_ZA010MS_04(C.EMP_EMAIL) EMP_EMAIL, ")
        + AnnAsOfSQL(SqlExpr("A.EMP_NO"), date, QStringLiteral("ANN_POS_NAME")) + QStringLiteral(" ANN_POS_NAME, ")
        + AnnAsOfSQL(SqlExpr("A.EMP_NO"), date, QStringLiteral("ANN_AFF_DEPT_NAME"))
        + QStringLiteral(" ANN_AFF_DEPT_NAME, A.PAY_DATE, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT,"
                         " A.PAY_RCAL_YN, COALESCE(A.PAY_YEAR_YN, 'N') PAY_YEAR_YN,"
                         " CASE WHEN B.PAY_HMND_MATE_YN = 'Y' THEN 1 ELSE 0 END PAY_HMND_MATE_CNT,"
                         " B.PAY_HMND_PRNT_CNT, B.PAY_HMND_CHLD_CNT, B.PAY_HMND_BRTH_CNT");
    // Days worked and days off between the first counted day and the statement date; a half day
    // counts 0.5.
    for (const auto &[name, kinds] :
        { std::pair { "WORK_01_CNT", kWorkedDayKinds }, std::pair { "HOLI_01_CNT", kDayOffKinds } })
        sql += QStringLiteral(", ")
            + attendanceDaysColumnSQL(kinds, QStringLiteral(":pPREDATE"), QStringLiteral(":pDATE"), name);
    // The hours of overtime, night work and accrued days off come from the remarks of these
    // allowance lines; the page shows them in the attendance box.
    for (const char *code : { "B033", "B022", "C003" })
        sql += QStringLiteral(", ") + remarkHoursColumnSQL(code);
    // DP is the previous month's leave row, D the pay month's and DN the next month's. The inner
    // COALESCE keeps a missing P_MONT_HOLI from turning the whole difference into NULL: 5 less
    // NULL gives 5, not 0. The outer one covers a month without a row.
    if (withLeave)
        sql += QStringLiteral(", COALESCE(DP.R_YEAR_HOLI, 0) + COALESCE(DP.B_YEAR_HOLI, 0) + COALESCE(DP.TR_YEAR_HOLI, "
                              "0) PREV_R_YEAR_HOLI,"
                              " COALESCE(D.YEAR_HOLI, 0) YEAR_HOLI, COALESCE(D.N_YEAR_HOLI, 0) N_YEAR_HOLI,"
                              " COALESCE(D.R_YEAR_HOLI, 0) R_YEAR_HOLI, COALESCE(D.TR_YEAR_HOLI, 0) TR_YEAR_HOLI,"
                              " COALESCE(DN.MONT_HOLI - COALESCE(DN.P_MONT_HOLI, 0), 0) MONT_HOLI, "
                              "COALESCE(DN.N_MONT_HOLI, 0) N_MONT_HOLI");
    else
        sql += QStringLiteral(", 0 PREV_R_YEAR_HOLI, 0 YEAR_HOLI, 0 N_YEAR_HOLI, 0 R_YEAR_HOLI, 0 TR_YEAR_HOLI,"
                              " 0 MONT_HOLI, 0 N_MONT_HOLI");
    // The department code is worked out inside the row source so that the join to the department
    // versions below can use it as a plain column.
    sql += QStringLiteral(" FROM (SELECT X.PAY_YM, X.PAY_CODE, X.EMP_NO, X.PAY_DATE, X.PAY_ALLW_TOT_AMT,"
                          " X.PAY_DEDU_TOT_AMT, X.PAY_REAL_AMT, X.PAY_RCAL_YN, X.PAY_YEAR_YN, ")
        + AnnAsOfSQL(SqlExpr("X.EMP_NO"), date, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QD110MS X WHERE X.PAY_YM = :pPAY_YM AND X.PAY_CODE = :pPAY_CODE"
                         " AND X.EMP_NO ")
        + (empNoPrefix ? QStringLiteral("LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape)
                       : QStringLiteral("= :pEMP_NO"))
        + QStringLiteral(") A"
                         " JOIN QD040MS B ON B.EMP_NO = A.EMP_NO JOIN QA010MS C ON C.EMP_NO = A.EMP_NO");
    // Outer joins, since an employee without a leave row in one of the three months must still get
    // a statement, with zeros in the leave box.
    if (withLeave)
        sql += QStringLiteral(" LEFT JOIN QB100MS D ON D.EMP_NO = A.EMP_NO AND D.WORK_MONT = :pPAY_YM"
                              " LEFT JOIN QB100MS DP ON DP.EMP_NO = A.EMP_NO AND DP.WORK_MONT = :pPREV_PAY_YM"
                              " LEFT JOIN QB100MS DN ON DN.EMP_NO = A.EMP_NO AND DN.WORK_MONT = :pNEXT_PAY_YM");
    // Both ends of a department version's validity are inclusive. As an inner join it drops an
    // employee whose department has no version valid on the date, and the condition on
    // PAY_SPEC_PRT_YN drops those not marked for a statement. The sort order here is the order of
    // the finished documents.
    sql += QStringLiteral(" JOIN ") + DeptAsOfSQL(QStringLiteral("X"))
        + QStringLiteral(" E ON E.DEPT_CODE = A.DEPT_CODE AND E.BGN_DATE <= :pDATE AND E.END_DATE >= :pDATE"
                         " WHERE B.PAY_SPEC_PRT_YN = 'Y'"
                         " ORDER BY E.SORT_ORD, E.DEPT_CODE, C.EMP_POS_CODE, C.EMP_K_NAME, C.EMP_NO");
    return sql;
}

QList<StatementRow> readRows(db::Connection &c, const PayStatementRequest &r, const PayStatementDates &dates)
{
    // The leave box has figures for these two pay codes; the others get the constant zeros.
    const bool withLeave = r.payCode == u"01" || r.payCode == u"04";
    db::Query q(c, statementSql(withLeave, r.empNoPrefix));
    q.bind(QStringLiteral("pPAY_YM"), r.payYm)
        .bind(QStringLiteral("pPAY_CODE"), r.payCode)
        .bind(QStringLiteral("pEMP_NO"), r.empNoPrefix ? db::likePrefix(r.empNo) : r.empNo)
        .bind(QStringLiteral("pDATE"), dates.statementDate)
        .bind(QStringLiteral("pPREDATE"), dates.startDate);
    // These two placeholders exist only in the variant with leave, hence the same condition as for
    // the text.
    if (withLeave)
        q.bind(QStringLiteral("pPREV_PAY_YM"), r.prevYm).bind(QStringLiteral("pNEXT_PAY_YM"), r.nextYm);
    q.exec();
    QList<StatementRow> rows;
    while (q.next()) {
        StatementRow s;
        // Stored under the names the database reports, which the lookups by alias rely on.
        for (int i = 0; i < q.fieldCount(); ++i)
            s.values.insert(q.field(i).name, q.str(i));
        rows << s;
    }
    return rows;
}

// The two columns of one side: names and amounts of the first nine entries, then of the rest.
QStringList columnCells(const QList<Entry> &items)
{
    // The result is always four cells, also for a side without entries, because the caption above
    // spans four columns.
    QStringList cells;
    for (qsizetype from : { qsizetype(0), kItemsPerColumn }) {
        QStringList names, amounts;
        // With 12 entries the passes cover 0 to 8 and 9 to 11. With 5 the second pass has nothing
        // to do and leaves an empty pair of cells.
        for (qsizetype i = from; i < qMin(items.size(), from + kItemsPerColumn); ++i) {
            names << esc(items.at(i).name);
            // A zero amount adds an empty string and so still takes its line; skipping it would
            // move the amounts below it up against the wrong names.
            amounts << amountText(items.at(i).amount);
        }
        cells << QStringLiteral("<td width=\"12.5%\" align=\"center\" valign=\"top\" class=\"v\">")
                + names.join(QStringLiteral("<br>")) + QStringLiteral("</td>")
              << QStringLiteral("<td width=\"12.5%\" align=\"right\" valign=\"top\" class=\"v\">")
                + amounts.join(QStringLiteral("<br>")) + QStringLiteral("</td>");
    }
    return cells;
}

// A centred cell: captions ("c", the text is markup of the program), shaded values ("s") and
// plain values ("v", both escaped).
QString cell(const char *kind, const QString &html, const QString &attributes = {})
{
    // The three values are put in by one call, so a "%1" inside an employee's text is not taken
    // for a place marker.
    return QStringLiteral("<td align=\"center\" class=\"%1\"%2>%3</td>")
        .arg(QLatin1String(kind), attributes.isEmpty() ? QString() : u' ' + attributes, html);
}

// Not escaped, because captions contain "<br>"; pass literals of the program here and no data.
QString captionCell(const QString &text, const QString &attributes = {})
{
    return cell("c", text, attributes);
}

QString shadedCell(const QString &text, const QString &attributes = {})
{
    return cell("s", esc(text), attributes);
}

QString valueCell(const QString &text)
{
    return cell("v", esc(text));
}

// The printed totals. They come from the pay row and not from adding up the entries, and are
// corrected by buildPayStatements when annual leave does not count.
struct Totals
{
    qint64 allowances = 0, deductions = 0, net = 0;
};

// Lays out one page from figures that are already final: the entries must fit the two columns and
// the totals must be corrected before the call.
QString document(const StatementRow &s, const Totals &totals, const PayStatementRequest &r, const QString &remark,
    const QList<Entry> &allowances, const QList<Entry> &deductions, const QString &b012Remark,
    const CompanyIdentity &company)
{
    // The form changes three things here: how the month is written in the title, whether the
    // remarks are printed, and whether the signature block can appear.
    const bool mailForm = r.form == PayStatementForm::MonthlyMail;
    QStringList h = statementPageHead();
    h << QStringLiteral("<table width=\"700\">") << QStringLiteral("<tr><td></td></tr>")
      << QStringLiteral("<tr><td align=\"center\"><br></td></tr>") << QStringLiteral("</table>");

    // The outer table has two columns and stays open until the closing lines after the signature
    // block; every section in between must add whole rows to it.
    h << QStringLiteral("<table width=\"679\" cellspacing=\"0\" cellpadding=\"0\">");
    // Title and the employee box.
    h << QStringLiteral("<tr>")
      << QStringLiteral("<td width=\"50%\"><font size=\"4\"><b>%1 %2 <span class=\"c\">명세서</span></b></font></td>")
             .arg(esc(mailForm ? shownMonth(r.payYm) : r.payYm), esc(r.payName))
      << QStringLiteral("<td align=\"right\">") << QStringLiteral("<table class=\"b\" width=\"300\" height=\"48\">")
      << QStringLiteral("<tr>") + captionCell(QStringLiteral("소 속")) + valueCell(s.text("ANN_AFF_DEPT_NAME"))
            + captionCell(QStringLiteral("직 위")) + valueCell(s.text("ANN_POS_NAME")) + QStringLiteral("</tr>")
      << QStringLiteral("<tr>") + captionCell(QStringLiteral("사 번")) + valueCell(s.text("EMP_NO"))
            + captionCell(QStringLiteral("성 명")) + valueCell(s.text("EMP_K_NAME")) + QStringLiteral("</tr>")
      << QStringLiteral("</table>") << QStringLiteral("</td>") << QStringLiteral("</tr>");
    h << QStringLiteral("<tr><td colspan=\"2\" height=\"5\"></td></tr>");

    // Family deductions and attendance; the leave figures.
    const auto row = [](const QStringList &cells) {
        return QStringLiteral("<tr>") + cells.join(QString()) + QStringLiteral("</tr>");
    };
    // This cell spans the caption row and the value row, so the value row starts without a cell of
    // its own. The empty fifth caption and the empty fifth value bring the box to the width of the
    // attendance rows below it.
    QStringList familyCaptions { captionCell(QStringLiteral("인 적<br>공 제"), QStringLiteral("rowspan=\"2\"")) };
    for (const char *c : { "배우자", "직계존속", "직계비속", "형제.자매", "" })
        familyCaptions << captionCell(QString::fromUtf8(c));
    QStringList familyValues;
    for (const char *v : { "PAY_HMND_MATE_CNT", "PAY_HMND_PRNT_CNT", "PAY_HMND_CHLD_CNT", "PAY_HMND_BRTH_CNT" })
        familyValues << shadedCell(s.text(v));
    familyValues << shadedCell(QString());
    QStringList workCaptions { captionCell(QStringLiteral("근 무<br>현 황"), QStringLiteral("rowspan=\"2\"")) };
    for (const char *c : { "출근일수", "휴무일수", "연장시간", "심야시간", "적치일수" })
        workCaptions << captionCell(QString::fromUtf8(c));
    QStringList workValues;
    // The order must follow the captions above, as values and captions are matched by position
    // alone.
    for (const char *v : { "WORK_01_CNT", "HOLI_01_CNT", "WORK_B033_HOUR", "WORK_B022_HOUR", "WORK_C003_HOUR" })
        workValues << shadedCell(s.text(v));
    h << QStringLiteral("<tr>") << QStringLiteral("<td width=\"60%\">")
      << QStringLiteral("<table class=\"b\" width=\"100%\" height=\"97\">") << row(familyCaptions) << row(familyValues)
      << row(workCaptions) << row(workValues) << QStringLiteral("</table>") << QStringLiteral("</td>");

    const QString two = QStringLiteral("colspan=\"2\"");
    // Four captions of two columns each plus this spanning cell make nine columns, the same number
    // the empty rows below fill.
    QStringList leaveCaptions { captionCell(QStringLiteral("년 차<br>내 역"), QStringLiteral("rowspan=\"2\"")) };
    for (const char *c : { "전 월", "발 생", "사 용", "잔 여" })
        leaveCaptions << captionCell(QString::fromUtf8(c), two);
    // The previous month's balance, then the sums of two figures each.
    QStringList leaveValues { shadedCell(leaveText(s.number("PREV_R_YEAR_HOLI")), two) };
    // Granted, used and remaining days each add yearly leave to a second figure: YEAR_HOLI 15 and
    // MONT_HOLI 0.5 print as 15.5. The order follows the captions.
    for (const auto &[a, b] : { std::pair { "YEAR_HOLI", "MONT_HOLI" }, std::pair { "N_YEAR_HOLI", "N_MONT_HOLI" },
             std::pair { "R_YEAR_HOLI", "TR_YEAR_HOLI" } })
        leaveValues << shadedCell(leaveText(s.number(a) + s.number(b)), two);
    // Two empty rows give this box four rows, level with the family and attendance box beside it.
    QStringList emptyCells { QStringLiteral("<td></td>") };
    for (int i = 0; i < 4; ++i)
        emptyCells << QStringLiteral("<td colspan=\"2\"></td>");
    h << QStringLiteral("<td>") << QStringLiteral("<table class=\"b\" width=\"100%\" height=\"97\">")
      << row(leaveCaptions) << row(leaveValues) << row(emptyCells) << row(emptyCells) << QStringLiteral("</table>")
      << QStringLiteral("</td>") << QStringLiteral("</tr>");

    // The totals.
    const auto total = [](const char *caption, qint64 amount) {
        // The caption goes in unescaped as a literal of the program; a total of 0 leaves its cell
        // blank.
        return QStringLiteral(
            "<td width=\"100\" align=\"center\" class=\"c\">%1</td><td align=\"right\" class=\"s\">%2</td>")
            .arg(QString::fromUtf8(caption), amountText(amount));
    };
    h << QStringLiteral("<tr><td colspan=\"2\">") << QStringLiteral("<table class=\"b\" width=\"100%\" height=\"25\">")
      << QStringLiteral("<tr>") + total("지 급 총 액", totals.allowances) + total("공 제 액 계", totals.deductions)
            + total("차인지급액", totals.net) + QStringLiteral("</tr>")
      << QStringLiteral("</table>") << QStringLiteral("</td></tr>");

    // The details and the remark.
    h << QStringLiteral("<tr><td colspan=\"2\">") << QStringLiteral("<table class=\"b\" width=\"100%\">")
      << QStringLiteral("<tr>")
            + captionCell(QStringLiteral("세<br>부<br>내<br>용"), QStringLiteral("width=\"6%\" rowspan=\"2\""))
            + captionCell(QStringLiteral("지 급 내 역"), QStringLiteral("width=\"47%\" colspan=\"4\""))
            + captionCell(QStringLiteral("공 제 내 역"), QStringLiteral("width=\"47%\" colspan=\"4\""))
            + QStringLiteral("</tr>")
      << QStringLiteral("<tr style=\"line-height: 25px\">") + columnCells(allowances).join(QString())
            + columnCells(deductions).join(QString()) + QStringLiteral("</tr>");
    // The run's remark belongs to the period statements.
    if (!mailForm)
        h << QStringLiteral("<tr><td></td><td colspan=\"8\" class=\"v\"><br> %1%2<br><br><br><br></td></tr>")
                 .arg(esc(remark), esc(b012Remark));
    h << QStringLiteral("</table>") << QStringLiteral("</td></tr>");
    // Regular pay is signed for: the hours it covers were worked.
    if (mailForm && r.payName == u"급여")
        h << QStringLiteral("<tr><td colspan=\"2\" class=\"v\"><br>급여에 포함된 근로시간 범위내에서 당월 급여명세서에 "
                            "명시된 연장근로, 야간근로, 휴일근로 시간을<br>근무하였음을 본인이 직접 확인 완료하고 "
                            "서명합니다.<br><br><br></td></tr>")
          << QStringLiteral("<tr><td colspan=\"2\" align=\"right\" style=\"font-family: '굴림체'; font-size: 14pt\">"
                            "수령일:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;.&nbsp;&nbsp;&nbsp;.&nbsp;&nbsp;&nbsp;&nbsp;"
                            "&nbsp;&nbsp;&nbsp;수령자:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;(인)</td></tr>");

    h << QStringLiteral("<tr><td colspan=\"2\"></td></tr>")
      << QStringLiteral("<tr><td class=\"c\">※귀하의 노고에 진심으로 감사드립니다.</td><td align=\"right\" "
                        "class=\"c\">%1</td></tr>")
             .arg(esc(company.mailSignature))
      << QStringLiteral("<tr><td colspan=\"2\">&nbsp;</td></tr>") << QStringLiteral("</table>");

    // The link carries the employee number and the pay date of the row. The footer must come last,
    // since it closes the body and the document.
    h << statementFooter(
        company, QStringLiteral("print_R.htm"), { { "num", s.text("EMP_NO") }, { "gi", s.text("PAY_DATE") } });
    return h.join(u'\r') + QStringLiteral("\r\n");
}

} // namespace

// Leaves "html" and "body" open for statementFooter to close. The classes are those used by the
// cells: "c" for captions, "s" for shaded and "v" for plain values, "b" for bordered tables. The
// text declares EUC-KR, so it has to be sent in that encoding for the Korean to be readable.
QStringList statementPageHead()
{
    return { QStringLiteral("<html>"), QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=euc-kr\">"),
        QStringLiteral("<style>"), QStringLiteral("td { font-family: '돋움', helvetica; font-size: 9pt; }"),
        QStringLiteral("table.b { border-collapse: collapse; }"),
        QStringLiteral("table.b td { border: 1px solid #027FCF; }"),
        QStringLiteral(".c { font-weight: bold; color: #027FCF; }"), QStringLiteral(".s, .v { color: #000000; }"),
        QStringLiteral(".s { background-color: #B6D5E9; }"), QStringLiteral("</style>"), QStringLiteral("</head>"),
        QStringLiteral("<body>") };
}

QStringList statementFooter(
    const CompanyIdentity &company, const QString &printPage, const QList<std::pair<const char *, QString>> &query)
{
    QStringList parameters;
    // Encoding the values keeps a "&" or "=" inside them from splitting the query: "&" becomes
    // "%26". The names are used as given and must need no encoding.
    for (const auto &[name, value] : query)
        parameters << QLatin1String(name) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    // One call fills all three places. Filling them one after another could take an encoded piece
    // such as "%20" for a place marker.
    const QString address
        = QStringLiteral("http://%1/img/pay/%2?%3").arg(company.imageServer, printPage, parameters.join(u'&'));
    // Escaping the address turns the "&" between the parameters into "&amp;", as an attribute
    // value requires.
    return { QStringLiteral("<table width=\"700\">"),
        QStringLiteral("<tr><td align=\"center\"><a href=\"%1\" target=\"_blank\"></a></td></tr>").arg(esc(address)),
        QStringLiteral("<tr><td>&nbsp;</td></tr>"),
        QStringLiteral("<tr><td align=\"center\" height=\"75\" bgcolor=\"#BBBABA\">본 메일은 발송 전용 메일입니다.<br>"
                       "문의사항은 %1 또는 <a href=\"mailto:%2\">%2</a> 로 문의하시기 바랍니다.<br></td></tr>")
            .arg(esc(company.contactPhone), esc(company.payContactMail)),
        QStringLiteral("</table>"), QStringLiteral("</body>"), QStringLiteral("</html>") };
}

// Zero is shown as nothing, both for entries and for totals. The formatter takes a double, which
// holds whole amounts exactly up to 2^53.
QString statementAmount(qint64 amount)
{
    return amount == 0 ? QString() : data::formatNumber(QStringLiteral("#,##0"), double(amount));
}

// Gives the day at which post and department are taken and the first day of the attendance count.
// For pay other than regular pay both are the run's pay date, so the count covers a single day,
// and both are empty when the run has no header.
PayStatementDates payStatementDates(const QString &payCode, const QString &payYm, const QString &runPayDate)
{
    if (payCode != procs::payroll::kRegularPay)
        return { runPayDate, runPayDate };
    // Regular pay is stated over the pay period of a pay day on the 16th.
    const procs::Period period = procs::payPeriod(payYm, 16);
    // The end of the period comes first, as the statement date; its beginning is the first counted
    // day. The run's pay date plays no part here.
    return { period.toDate, period.fromDate };
}

// Gives the previous and the next month for the leave figures, from the run's header where it has
// them and else from the calendar.
std::pair<QString, QString> runStatementMonths(db::Connection &c, const QString &payCode, const QString &payYm)
{
    db::Query q(c,
        QStringLiteral("SELECT ") + statementMonthsSql(QStringLiteral("A"))
            + QStringLiteral(" FROM QD100MS A WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE"));
    q.bind(QStringLiteral("pPAY_YM"), payYm).bind(QStringLiteral("pPAY_CODE"), payCode).exec();
    // The first month alone decides: if it is filled, the second is returned as it stands, even
    // when empty.
    if (q.next() && !q.str(0).isEmpty())
        return { q.str(0), q.str(1) };
    // Counting from the first of the month carries over the year: 202401 gives 202312 and 202402.
    // A month that does not parse gives two empty strings, which callers must expect.
    const QDate first = QDate::fromString(payYm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (!first.isValid())
        return {};
    return { first.addMonths(-1).toString(QStringLiteral("yyyyMM")),
        first.addMonths(1).toString(QStringLiteral("yyyyMM")) };
}

// For 202403 and "급여" the company's name is followed by "2024년 03월급여 메일": the month keeps its
// leading zero and the pay name follows without a space.
QString payStatementSubject(const CompanyIdentity &company, const QString &payYm, const QString &payName)
{
    return company.mailName + QStringLiteral(" ") + payYm.left(4) + QStringLiteral("년 ") + payYm.mid(4, 2)
        + QStringLiteral("월") + payName + QStringLiteral(" 메일");
}

// Returns one document per employee row, in the order of the query. A refused employee is in the
// list too, with a refusal and no HTML, so callers must look at the refusal before sending.
QList<PayStatementDocument> buildPayStatements(
    db::Connection &c, const PayStatementRequest &request, const CompanyIdentity &company)
{
    QString runPayDate, remark;
    {
        db::Query q(c,
            QStringLiteral("SELECT PAY_DATE, PAY_CONT FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"));
        q.bind(QStringLiteral("pPAY_YM"), request.payYm).bind(QStringLiteral("pPAY_CODE"), request.payCode).exec();
        // Without a header both texts stay empty. Regular pay can still be stated then, as its
        // dates come from the pay month.
        if (q.next()) {
            runPayDate = q.str(0);
            remark = q.str(1);
        }
    }
    const PayStatementDates dates = payStatementDates(request.payCode, request.payYm, runPayDate);
    // Without a statement date no department is valid, hence no statement; without an employee
    // nothing is mailed.
    if (dates.statementDate.isEmpty() || (request.empNo.isEmpty() && !request.empNoPrefix))
        return {};
    const bool mailForm = request.form == PayStatementForm::MonthlyMail;

    QList<PayStatementDocument> documents;
    const QList<StatementRow> rows = readRows(c, request, dates);
    if (rows.isEmpty())
        return documents;
    // Two reads serve all employees of the request, instead of two for each of them; the loop
    // picks its lines by employee number.
    const QHash<QString, QList<Line>> allowanceLinesOf = readLines(c, true, request);
    const QHash<QString, QList<Line>> deductionLinesOf = readLines(c, false, request);
    for (const StatementRow &s : rows) {
        PayStatementDocument d;
        d.empNo = s.text("EMP_NO");
        d.empName = s.text("EMP_K_NAME");
        d.email = s.text("EMP_EMAIL").trimmed();
        // Decided for each row, as employees of one run can differ in these flags. The entries and
        // the totals below must both use this value, or they no longer agree.
        const bool annual = procs::payroll::annualLeaveCounts(s.text("PAY_RCAL_YN"), s.text("PAY_YEAR_YN"));
        const QList<Line> allowanceLines = allowanceLinesOf.value(d.empNo);
        const QList<Line> deductionLines = deductionLinesOf.value(d.empNo);
        const QList<Entry> allowances
            = entries(allowanceLines, kAllowances, std::size(kAllowances), true, annual, request.form);
        const QList<Entry> deductions = mailForm
            ? entries(deductionLines, kMailDeductions, std::size(kMailDeductions), false, annual, request.form)
            : entries(deductionLines, kDeductions, std::size(kDeductions), false, annual, request.form);
        // Counts the entries and not the raw lines: merged lines count once and lines without an
        // amount not at all. 18 entries still fit, 19 are refused. If both sides are too long, the
        // allowances are the ones reported.
        if (allowances.size() > kItemsPerSide) {
            d.refusal = QStringLiteral("지급내역 항목이 18개를 넘어갔습니다 현재%j개");
        } else if (deductions.size() > kItemsPerSide) {
            d.refusal = QStringLiteral("공제내역 항목이 18개를 넘어갔습니다 현재%k개");
        } else {
            // The order is that of the fields: allowances, deductions, net.
            Totals totals { s.amount("PAY_ALLW_TOT_AMT"), s.amount("PAY_DEDU_TOT_AMT"), s.amount("PAY_REAL_AMT") };
            // Annual leave that does not count is neither listed nor in the totals.
            if (!annual) {
                // Takes out exactly what entries() left out. With allowances of 3100000, net pay
                // of 2600000 and 'C002' at 100000 the page shows 3000000 and 2500000; the
                // deductions do not change. 'B048' stays in, since it is listed as a line of its
                // own.
                for (const Line &l : allowanceLines) {
                    if (l.code == u"C002") {
                        totals.allowances -= l.amount;
                        totals.net -= l.amount;
                    }
                }
            }
            // The remark of the back-dated health insurance line, printed right after the run's
            // remark on period statements. With several such lines the last one counts.
            QString b012;
            for (const Line &l : deductionLines)
                if (l.code == u"B012")
                    b012 = l.remark;
            d.html = document(s, totals, request, remark, allowances, deductions, b012, company);
        }
        documents << d;
    }
    return documents;
}

} // namespace insa::payroll
