/*
 * Builds the printed daily-income statements, withholding receipts and part-time pay reports from
 * database rows and hands them out by report name through one registry. Each builder takes a
 * connection and a list of positional text values, and returns either a finished report with its
 * data source or a message with no report. The statements and receipts check their period, load
 * the people month by month and draw a fixed form: a head, then a table with totals. The part-time
 * reports compose SQL, pair a column layout with a specification of sums and groups, and leave the
 * drawing to the shared table report.
 */
#include "labour/pay/LabourPayReports.h"

#include "database/procs/labour/pay/DailyIncomeFiling.h"
#include "database/procs/labour/pay/PartTimeResults.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/SqlArg.h"
#include "framework/print/CompanyIdentity.h"
#include "framework/reports/FormSheet.h"
#include "framework/reports/ReportRows.h"
#include "platform/data/DataSet.h"
#include "platform/report/TableReport.h"

#include <QDate>

namespace insa::labour::pay {

using reports::FormSheet;

namespace {

// Reads one of a report's values by its position; the position of the month, the dates or the year
// differs from report to report.
const auto value = reports::parameter;

// ---- The daily-income statements and the withholding receipt (QGS220): year, month ("01" to
// "12", "13" the whole year) and, for the receipts, the earner's 13-digit resident number.

// The labourer the filing always reports with one day (information value 88), as QGI230 does.
const QString kFixedLabourerCode = QStringLiteral("88");

// The months a statement covers: the month, or every month of the year for "13"; none for a
// value that is no month.
QStringList statementMonths(const QString &month)
{
    // "13" is handled before the number check, which would refuse it as greater than 12. The
    // months come out in ascending order with two digits, and the receipt relies on that order
    // when it takes the last one as its end.
    if (month == u"13") {
        QStringList all;
        for (int m = 1; m <= 12; ++m)
            all << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        return all;
    }
    bool ok = false;
    const int m = month.toInt(&ok);
    // The length check comes on top of the range: "07" is returned as it stands, "7" is refused
    // for its length, "00" and "14" for their value. An empty list is the sign of a bad month that
    // statementPeriod tests.
    return ok && month.size() == 2 && m >= 1 && m <= 12 ? QStringList { month } : QStringList();
}

// A year is four characters that read as a number of at least 1900. The conversion runs before ok
// is read, so the order of the conditions matters; "1899" and "20x4" both give false, the latter
// because a failed conversion yields 0.
bool validYear(const QString &year)
{
    bool ok = false;
    return year.size() == 4 && year.toInt(&ok) >= 1900 && ok;
}

// Expects a month that has already passed statementMonths, as any other text would simply get the
// month suffix. The receipt passes the last month of its list instead of the raw value, so there a
// whole year shows as month 12 and not as the yearly text.
QString monthText(const QString &month)
{
    return month == u"13" ? QStringLiteral("연간(01월~12월)") : month + QStringLiteral("월");
}

// A column of a statement's table: field, heading, width (mm), amount.
struct FormColumn
{
    // The field name is read as Latin-1 and the heading as UTF-8, so Korean text belongs in the
    // heading only. Rows are plain string lists without names: their cells must stand in the same
    // order as the columns, or values land under the wrong heading. The widths of each of the
    // three tables here add up to 190 mm.
    const char *field;
    const char *title;
    double width;
    bool amount;
};

// Height of one line in mm, shared by the head's cells and the table, so the head's band height is
// computed from it too.
constexpr double kRowH = 7;

// The form's head on every page: the title, the year and month, the withholding agent and, for a
// receipt, the earner's lines; returns the band.
print::ReportBand *statementHead(print::Report &report, const QString &title, const QString &copy,
    const QString &yearLine, const QList<QPair<QString, QString>> &earner)
{
    const CompanyIdentity company = CompanyIdentity::installed();
    const double width = report.designWidth();
    const double agentTop = 22;
    const double earnerTop = agentTop + 3 * kRowH;
    // The earner's pairs stand two to a line, rounded up: three pairs need (3 + 1) / 2 = 2 lines.
    // With them the band is 22 + 21 + 14 + 4 = 61 mm high, without them 47 mm. A further line in
    // the agent's block has to be added to earnerTop as well, or the blocks overlap.
    const double bottom = earnerTop + (earner.isEmpty() ? 0 : kRowH * ((earner.size() + 1) / 2)) + 4;
    print::ReportBand *head = report.addBand(print::ReportBand::PageHeader, QStringLiteral("Head"), bottom);
    FormSheet s(head);
    s.text(0, 0, width, 11, title, 16, Qt::AlignCenter, true);
    if (!copy.isEmpty())
        s.text(width - 45, 0, 45, 5, copy, 8, Qt::AlignRight | Qt::AlignVCenter);
    s.text(0, 12, width - 30, 7, yearLine, 9.5);
    // The page number, the slash and the page count are three items side by side in the last 30
    // mm; the year line is cut to width - 30 to leave that space free.
    head->addSystem(QStringLiteral("qrsPageNumber"), QRectF(width - 30, 12, 14, 7), print::ReportItem::PageNumber,
        report::reportFont(8), Qt::AlignRight | Qt::AlignVCenter);
    head->addLabel(QStringLiteral("qrlPageOf"), QRectF(width - 16, 12, 4, 7), QStringLiteral("/"),
        report::reportFont(8), Qt::AlignCenter);
    head->addSystem(QStringLiteral("qrsPageCount"), QRectF(width - 12, 12, 12, 7), print::ReportItem::PageCount,
        report::reportFont(8));

    // The withholding agent.
    const double cap = 26, label = 28;
    // The two equal columns share what is left of the width beside the block's caption cell.
    const double half = (width - cap) / 2;
    s.caption(0, agentTop, cap, 3 * kRowH, QStringLiteral("원천징수\n의무자"), 9);
    // Draws a caption cell of fixed width and gives the text the rest of w, so w has to be larger
    // than the 28 mm of the label. The address passes the whole remaining width instead of half.
    auto pair = [&](double x, double y, const QString &caption, const QString &text, double w) {
        s.caption(x, y, label, kRowH, caption);
        s.caption(x + label, y, w - label, kRowH, text, 8.5, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    pair(cap, agentTop, QStringLiteral("법인명(상호)"), company.name, half);
    pair(cap + half, agentTop, QStringLiteral("사업자등록번호"), company.bizNoText(), half);
    pair(cap, agentTop + kRowH, QStringLiteral("대표자(성명)"), company.repName, half);
    pair(cap + half, agentTop + kRowH, QStringLiteral("법인등록번호"), company.corpNoText(), half);
    pair(cap, agentTop + 2 * kRowH, QStringLiteral("소재지(주소)"), company.address, width - cap);
    if (!earner.isEmpty()) {
        // The division is done in integers before it becomes a double: four pairs give 2 lines,
        // where a floating division would give 2.5 and stretch the caption past them.
        const double rows = (earner.size() + 1) / 2;
        s.caption(0, earnerTop, cap, rows * kRowH, QStringLiteral("소득자"), 9);
        // Fills the lines from left to right: pair 0 goes left and pair 1 right on the first line,
        // pair 2 left on the second.
        for (qsizetype i = 0; i < earner.size(); ++i)
            pair(cap + (i % 2) * half, earnerTop + (i / 2) * kRowH, earner.at(i).first, earner.at(i).second, half);
    }
    return head;
}

// The table of a statement: headings on every page, one line per record, the totals of the
// amount columns after the last (labelled over the leading text columns).
void statementTable(print::Report &report, const QList<FormColumn> &columns)
{
    print::ReportBand *headings
        = report.addBand(print::ReportBand::ColumnHeader, QStringLiteral("ColumnHeader"), kRowH + 2);
    print::ReportBand *detail = report.addBand(print::ReportBand::Detail, QStringLiteral("Detail"), kRowH);
    print::ReportBand *summary = report.addBand(print::ReportBand::Summary, QStringLiteral("Summary"), kRowH);
    FormSheet h(headings), d(detail), t(summary);
    double x = 0;
    // Collects the width of the text columns before the first amount column, which becomes the
    // width of the total's caption. For the earners' statement that is 24 + 30 + 17 + 14 = 85 mm.
    double labelWidth = 0;
    bool leading = true;
    for (const FormColumn &c : columns) {
        h.caption(x, 0, c.width, kRowH + 2, QString::fromUtf8(c.title));
        d.field(x, 0, c.width, kRowH, QLatin1String(c.field), c.amount);
        if (c.amount) {
            leading = false;
            t.sum(x, 0, c.width, kRowH, QLatin1String(c.field));
        } else if (leading) {
            labelWidth += c.width;
        } else {
            // A text column after an amount column has nothing to sum and can't be covered by the
            // caption at the left, so it gets an empty cell that keeps the total line's frame
            // closed.
            t.caption(x, 0, c.width, kRowH, QString(), 8.5, Qt::AlignCenter, false);
        }
        x += c.width;
    }
    // Drawn after the loop because the width is known only then. A table should start with at
    // least one text column, otherwise this cell has no width.
    t.caption(0, 0, labelWidth, kRowH, QStringLiteral("합  계"), 9);
}

// The names in column order, which is how the source's cells are matched to the fields that the
// detail and total items refer to.
QStringList fieldsOf(const QList<FormColumn> &columns)
{
    QStringList fields;
    for (const FormColumn &c : columns)
        fields << QLatin1String(c.field);
    return fields;
}

// A statement's form over its lines: the head, the table and its totals.
report::BuiltInResult statementForm(const QString &title, const QString &copy, const QString &yearLine,
    const QList<QPair<QString, QString>> &earner, const QList<FormColumn> &columns, const QList<QStringList> &rows)
{
    // The report is built on a bare pointer to the source, so the source must live as long as the
    // report. Both are handed over together at the end; moving the owning pointers leaves the
    // source at its address.
    auto source = std::make_unique<print::TableSource>(fieldsOf(columns), rows);
    auto report = reports::formReport(title, QStringLiteral("QGS220"), source.get());
    statementHead(*report, title, copy, yearLine, earner);
    statementTable(*report, columns);
    return reports::formResult(std::move(report), std::move(source));
}

// The year and the months of a statement's values; false when either names none.
bool statementPeriod(const QStringList &v, QString &year, QStringList &months)
{
    // Both outputs are written even when the result is false, so callers return their message
    // before using them.
    year = value(v, 0);
    months = statementMonths(value(v, 1));
    return validYear(year) && !months.isEmpty();
}

// Only whether the mark is empty counts; its content is not looked at.
QString foreignText(const DailyIncomeRow &row)
{
    return row.foreignMark.isEmpty() ? QStringLiteral("내국인") : QStringLiteral("외국인");
}

// Splits a 13-character number into 6 and 7 characters with a dash. A number of another length is
// shown unchanged, so an incomplete entry stays recognisable.
QString resiText(const QString &resi)
{
    return resi.size() == 13 ? resi.left(6) + u'-' + resi.mid(6) : resi;
}

// The filing's people of each month of the statement.
QList<QPair<QString, QVector<DailyIncomeRow>>> monthsRows(
    db::Connection &c, const QString &year, const QStringList &months)
{
    // The fixed labourer is read once for all months, while the people are loaded with one call
    // per month, twelve for a whole year. A month without people stays in the result with an empty
    // list, so the totals statement still prints it as a line of zeros.
    const QString fixed = lib::infoValue(c, kFixedLabourerCode, QString());
    QList<QPair<QString, QVector<DailyIncomeRow>>> out;
    for (const QString &m : months)
        out << qMakePair(m, dailyIncomeRows(c, year, m, fixed));
    return out;
}

const QString kBadStatement = QStringLiteral("정산년도와 지급월을 확인하세요.");

// 일용근로소득(갑).mrd: the withholding agent's totals, one line per month.
report::BuiltInResult statementTotals(db::Connection &c, const QStringList &v)
{
    QString year;
    QStringList months;
    if (!statementPeriod(v, year, months))
        return { kBadStatement, nullptr, nullptr };
    const QString month = value(v, 1);
    const QList<FormColumn> columns { { "PAY_MONTH", "지급월", 24, false }, { "EARNERS", "소득자 수", 24, true },
        { "WORK_DAYS", "근무일수", 24, true }, { "INCOME", "지급액", 40, true }, { "INCOME_TAX", "소득세", 39, true },
        { "RESIDENT_TAX", "지방소득세", 39, true } };
    QList<QStringList> rows;
    for (const auto &[m, people] : monthsRows(c, year, months)) {
        // 64-bit sums, as the amounts of all earners of a month are added up here.
        qint64 days = 0, income = 0, tax = 0, resident = 0;
        for (const DailyIncomeRow &r : people) {
            days += r.days;
            income += r.income;
            tax += r.incomeTax;
            resident += r.residentTax;
        }
        // The cells follow the column list above. The total line adds the monthly earner counts,
        // so a person paid in three months of a yearly statement counts three times there.
        rows << QStringList { m + QStringLiteral("월"), QString::number(people.size()), QString::number(days),
            QString::number(income), QString::number(tax), QString::number(resident) };
    }
    return statementForm(QStringLiteral("일용근로소득 지급명세서(갑)"), QStringLiteral("(원천징수의무자 총괄)"),
        QStringLiteral("귀속연도: %1년   지급월: %2").arg(year, monthText(month)), {}, columns, rows);
}

// 일용근로소득(을).mrd: one line per earner and month.
report::BuiltInResult statementLines(db::Connection &c, const QStringList &v)
{
    QString year;
    QStringList months;
    if (!statementPeriod(v, year, months))
        return { kBadStatement, nullptr, nullptr };
    const QString month = value(v, 1);
    const QList<FormColumn> columns { { "NAME", "성명", 24, false }, { "RESI_NO", "주민등록번호", 30, false },
        { "FOREIGN", "내·외국인", 17, false }, { "PAY_MONTH", "지급월", 14, false },
        { "WORK_DAYS", "근무일수", 17, true }, { "INCOME", "지급액", 32, true }, { "INCOME_TAX", "소득세", 28, true },
        { "RESIDENT_TAX", "지방소득세", 28, true } };
    QList<QStringList> rows;
    // The month is the outer loop: in a yearly statement the lines of one earner are spread over
    // the months and not grouped by person.
    for (const auto &[m, people] : monthsRows(c, year, months))
        for (const DailyIncomeRow &r : people)
            rows << QStringList { r.name, resiText(r.resiNo), foreignText(r), m + QStringLiteral("월"),
                QString::number(r.days), QString::number(r.income), QString::number(r.incomeTax),
                QString::number(r.residentTax) };
    return statementForm(QStringLiteral("일용근로소득 지급명세서(을)"), QStringLiteral("(소득자별 명세)"),
        QStringLiteral("귀속연도: %1년   지급월: %2").arg(year, monthText(month)), {}, columns, rows);
}

// 원천징수영수증.mrd and 원천징수영수증_발행자.mrd: one earner's months of the year up to the month
// (every month for "13"); the issuer's copy differs only in its copy line.
report::BuiltInResult receipt(db::Connection &c, const QStringList &v, bool issuer)
{
    QString year;
    QStringList chosen;
    if (!statementPeriod(v, year, chosen))
        return { kBadStatement, nullptr, nullptr };
    const QString resi = value(v, 2);
    // Starts from the length, so an empty value is refused although the loop over its characters
    // has nothing to check.
    bool digits = resi.size() == 13;
    for (QChar ch : resi)
        digits = digits && ch.isDigit();
    if (!digits)
        return { QStringLiteral("노무자를 선택하세요."), nullptr, nullptr };
    // The receipt is cumulative: a chosen "03" covers 01, 02 and 03. For "13" the chosen list
    // already holds the twelve months and its last is "12", so the same loop covers the whole
    // year.
    QStringList months;
    for (int m = 1; m <= chosen.last().toInt(); ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));

    const QList<FormColumn> columns { { "PAY_MONTH", "지급월", 30, false }, { "WORK_DAYS", "근무일수", 28, true },
        { "INCOME", "지급액", 44, true }, { "INCOME_TAX", "소득세", 44, true },
        { "RESIDENT_TAX", "지방소득세", 44, true } };
    QList<QStringList> rows;
    // Overwritten by each matching row, so the name and the nationality in the head come from the
    // latest month with a payment.
    DailyIncomeRow earner;
    for (const auto &[m, people] : monthsRows(c, year, months))
        for (const DailyIncomeRow &r : people)
            if (r.resiNo == resi) {
                earner = r;
                rows << QStringList { m + QStringLiteral("월"), QString::number(r.days), QString::number(r.income),
                    QString::number(r.incomeTax), QString::number(r.residentTax) };
            }
    // Months without a row for this earner leave no line, and with no line at all a message is
    // returned before a form is built. Past this point earner is known to be filled.
    if (rows.isEmpty())
        return { QStringLiteral("%1년 %2 지급한 일용근로소득이 없습니다.").arg(year, monthText(chosen.last())), nullptr,
            nullptr };
    report::BuiltInResult result = statementForm(QStringLiteral("일용근로소득 원천징수영수증"),
        issuer ? QStringLiteral("(발행자 보관용)") : QStringLiteral("(소득자 보관용)"),
        QStringLiteral("귀속연도: %1년   지급월: 01월~%2월").arg(year, chosen.last()),
        { { QStringLiteral("성명"), earner.name }, { QStringLiteral("주민등록번호"), resiText(resi) },
            { QStringLiteral("내·외국인"), foreignText(earner) } },
        columns, rows);
    // A second summary band, added after the totals band that statementForm has already created,
    // so the signature part follows the totals. The report now belongs to the result and is
    // reached through it.
    print::ReportBand *sign = result.report->addBand(print::ReportBand::Summary, QStringLiteral("Sign"), 40);
    FormSheet s(sign);
    const double width = result.report->designWidth();
    s.text(0, 6, width, 7, QStringLiteral("위의 원천징수세액(수입금액)을 영수(지급)합니다."), 9.5, Qt::AlignCenter);
    // The day the report is built, not a pay date; printing the same receipt on another day
    // changes it.
    s.text(0, 15, width, 7, QDate::currentDate().toString(QStringLiteral("yyyy년 MM월 dd일")), 9.5, Qt::AlignCenter);
    s.text(0, 25, width, 7,
        QStringLiteral("원천징수의무자   %1   %2   (서명 또는 인)")
            .arg(CompanyIdentity::installed().name, CompanyIdentity::installed().repName),
        9.5, Qt::AlignRight | Qt::AlignVCenter);
    return result;
}

// ---- The part-time pay reports (QKS040 to QKS080)

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
const auto text = reports::textColumn;
const auto amount = reports::amountColumn;

// A window's end as the reports print it: the date, or "" for a text that is no date (an empty
// mask edit), which leaves that end open.
QString shownDate(const QString &date)
{
    // Surrounding blanks are dropped before the check and from the returned text alike.
    return sqltext::isValidDate(date.trimmed()) ? date.trimmed() : QString();
}

// Turns "202403" into "2024-03"; a text that isn't six characters long is shown as it came.
QString monthShown(const QString &month)
{
    return month.size() == 6 ? month.left(4) + u'-' + month.mid(4) : month;
}

// The department tree of a report: the one valid at the date, or today's for a date left open.
QString treeDate(const QString &date)
{
    const QString d = shownDate(date);
    return d.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : d;
}

// The amount columns of the settlement results in the settlement screen's order.
QList<TableColumn> partTimeAmountColumns()
{
    return { amount("WORK_PAY", "근무금액", 19), amount("OT_PAY", "연장금액", 17), amount("NI_PAY", "심야금액", 17),
        amount("TRAF_PAY", "교통비", 16), amount("SET_PAY", "조정수당", 16), amount("TOT_PAY", "총지급액", 20),
        amount("TAX_INCM", "갑근세", 15), amount("TAX_RESD", "주민세", 14), amount("OTH_DEDU", "기타공제", 15),
        amount("TOT_DEDU_PAY", "총공제액", 17), amount("TOT_REAL_PAY", "실지급액", 20) };
}

// Serves two purposes: the columns summed in the printed totals and the columns summed in the SQL
// of summedResults. A field added here must therefore be a column of the settlement statement too.
QStringList partTimeSummed()
{
    QStringList summed { "TOT_WORK_DAY", "TOT_WORK_TIME", "TOT_OT_TIME", "TOT_NI_TIME" };
    return summed + partTimeAmountFields();
}

// part_pay_rpt1.mrd (pay dates in the window) and part_pay_rpt1_nopaydate.mrd (settled periods
// meeting the window): month, start, end. One line per settlement row, a subtotal per HR
// department and the total; the pay-date report adds the pay date column.
report::BuiltInResult partTimeResults(db::Connection &c, const QStringList &v, bool byPayDate)
{
    const QString month = value(v, 0);
    const QString from = value(v, 1);
    const QString to = value(v, 2);
    // The department tree is taken at the window's end; with an open end it is today's tree.
    auto list = reports::readRows(c,
        partTimeResultsStatement(
            { month, from, to, byPayDate ? PartTimeWindow::PayDate : PartTimeWindow::WorkPeriod, treeDate(to) }));
    ReportRowsSpec spec;
    spec.summed = partTimeSummed();
    spec.totalLabelField = QStringLiteral("PART_NO");
    spec.totalCountField = QStringLiteral("PART_K_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("PART_AFF_DEPT_CODE"), QStringLiteral("PART_NO"),
        QStringLiteral("소계"), QStringLiteral("PART_K_NAME"), QStringLiteral("PART_AFF_DEPT_NAME") };
    TableLayout layout;
    layout.title = QStringLiteral("파트타임 정산결과");
    layout.programId = QStringLiteral("QKS040");
    layout.landscape = true;
    // An open end prints as nothing, so a window with only a start reads like "2024-03-01 ~ ".
    layout.headerLines << QStringLiteral("정산년월: %1   %2: %3 ~ %4")
                              .arg(monthShown(month), byPayDate ? QStringLiteral("지급일") : QStringLiteral("근무기간"),
                                  shownDate(from), shownDate(to));
    layout.columns = { text("PART_AFF_DEPT_NAME", "인사부서", 26), text("PART_ACC_DEPT_NAME", "회계부서", 24),
        text("PART_NO", "번호", 16), text("PART_K_NAME", "성명", 16) };
    // The columns are appended in print order, so this has to stay between the name and the work
    // period.
    if (byPayDate)
        layout.columns << text("PAY_DATE", "지급일", 18);
    layout.columns << text("WORK_FROM_DATE", "근무시작일", 18) << text("WORK_TO_DATE", "근무종료일", 18)
                   << amount("TOT_WORK_DAY", "근무일", 11) << text("TOT_WORK_TIME", "근무시간", 13)
                   << text("TOT_OT_TIME", "연장", 10) << text("TOT_NI_TIME", "심야", 10)
                   << amount("WORK_TIME_PAY", "시급", 13);
    layout.columns << partTimeAmountColumns();
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// The results of a filter summed by `group` (the SELECT list's grouping and name columns) over the
// statement's rows: EMP_CNT, the days, hours and amounts.
reports::ReportStatement summedResults(const PartTimeResultsFilter &filter, const QString &groupColumns,
    const QString &groupBy, const QString &where, const QString &order)
{
    // The inner statement is kept as a subquery and its parameters stay with it in the returned
    // statement. Parameters named in the where text are not added here; the caller has to append
    // them, as the yearly summary does.
    reports::ReportStatement inner = partTimeResultsStatement(filter);
    QString sums;
    for (const QString &f : partTimeSummed())
        sums += QStringLiteral(", SUM(X.%1) %1").arg(f);
    // All texts go in with one arg call, which replaces the markers in a single pass, so a percent
    // sign inside an inserted SQL text is not taken for a marker. COUNT(DISTINCT) counts a
    // part-timer with several settlement rows once per group.
    inner.sql = QStringLiteral("SELECT %1, COUNT(DISTINCT X.PART_NO) EMP_CNT%2 FROM (%3) X %4 GROUP BY %5 ORDER BY %6")
                    .arg(groupColumns, sums, inner.sql, where, groupBy, order);
    return inner;
}

// part_pay_rpt2.mrd: month, the department tree's date ('YYYY-MM-15'). The month's settlement
// summed by HR department.
report::BuiltInResult partTimeMonthSummary(db::Connection &c, const QStringList &v)
{
    const QString month = value(v, 0);
    // Without a window only the month restricts the rows. The order uses MIN(X.DEPT_ORD) because
    // that column is not among the grouped ones.
    auto list = reports::readRows(c,
        summedResults({ month, QString(), QString(), PartTimeWindow::None, treeDate(value(v, 1)) },
            QStringLiteral("X.PART_AFF_DEPT_CODE, MAX(X.PART_AFF_DEPT_NAME) PART_AFF_DEPT_NAME"),
            QStringLiteral("X.PART_AFF_DEPT_CODE"), QString(),
            QStringLiteral("MIN(X.DEPT_ORD), X.PART_AFF_DEPT_CODE")));
    ReportRowsSpec spec;
    // The grand total adds the departments' head counts, so someone settled in two departments
    // counts in both.
    spec.summed = QStringList { QStringLiteral("EMP_CNT") } + partTimeSummed();
    spec.totalLabelField = QStringLiteral("PART_AFF_DEPT_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("파트타임 정산집계표(월간)");
    layout.programId = QStringLiteral("QKS050");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("정산년월: %1").arg(monthShown(month));
    layout.columns = { text("PART_AFF_DEPT_NAME", "인사부서", 34), amount("EMP_CNT", "인원", 12),
        amount("TOT_WORK_DAY", "근무일", 13), text("TOT_WORK_TIME", "근무시간", 15), text("TOT_OT_TIME", "연장", 12),
        text("TOT_NI_TIME", "심야", 12) };
    layout.columns << partTimeAmountColumns();
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// part_pay_rpt3.mrd: the year. Each HR department's gross pay by month and its year's figures.
report::BuiltInResult partTimeYearSummary(db::Connection &c, const QStringList &v)
{
    // Only the first four characters are used, so a longer value beginning with the year works as
    // well.
    const QString year = value(v, 0).left(4);
    QString months = QStringLiteral("X.PART_AFF_DEPT_CODE, MAX(X.PART_AFF_DEPT_NAME) PART_AFF_DEPT_NAME");
    // Turns the months into columns: each sum takes only the rows of its own month, so March is
    // compared with :pM03 and named M03_PAY. The ELSE 0 gives a department without pay in a month
    // 0 and not null.
    for (int m = 1; m <= 12; ++m)
        months
            += QStringLiteral(", SUM(CASE WHEN X.PAY_YM = :pM%1 THEN X.TOT_PAY ELSE 0 END) M%1_PAY").arg(twoDigits(m));
    // The filter has no month, so the where text limits the rows to the year; without it the head
    // count and the yearly sums would span all years. The bounds compare as text, which works
    // because YYYYMM sorts in time order. The names come from the tree of the year's last day.
    reports::ReportStatement s = summedResults(
        { QString(), QString(), QString(), PartTimeWindow::None, treeDate(year + QStringLiteral("-12-31")) }, months,
        QStringLiteral("X.PART_AFF_DEPT_CODE"), QStringLiteral("WHERE X.PAY_YM >= :pFROM_YM AND X.PAY_YM <= :pTO_YM"),
        QStringLiteral("MIN(X.DEPT_ORD), X.PART_AFF_DEPT_CODE"));
    // The names must match the placeholders written into the SQL above; both use twoDigits, so
    // they can't drift apart in the padding.
    for (int m = 1; m <= 12; ++m)
        s.params << qMakePair(QStringLiteral("pM%1").arg(twoDigits(m)), QVariant(year + twoDigits(m)));
    s.params << qMakePair(QStringLiteral("pFROM_YM"), QVariant(year + QStringLiteral("01")))
             << qMakePair(QStringLiteral("pTO_YM"), QVariant(year + QStringLiteral("12")));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.totalLabelField = QStringLiteral("PART_AFF_DEPT_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("%1년 파트타임 정산집계표(년간)").arg(year);
    layout.programId = QStringLiteral("QKS060");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("정산년도: %1   (월별 총지급액)").arg(year);
    layout.columns = { text("PART_AFF_DEPT_NAME", "인사부서", 30), amount("EMP_CNT", "인원", 11) };
    spec.summed << QStringLiteral("EMP_CNT");
    for (int m = 1; m <= 12; ++m) {
        // The same name as the SQL alias, built again for the column and the sum; the heading
        // shows the month without its leading zero.
        const QString field = QStringLiteral("M%1_PAY").arg(twoDigits(m));
        layout.columns << TableColumn { field, QStringLiteral("%1월").arg(m), 19, true };
        spec.summed << field;
    }
    layout.columns << amount("TOT_PAY", "총지급액", 22) << amount("TAX_INCM", "갑근세", 17)
                   << amount("TAX_RESD", "주민세", 16) << amount("TOT_REAL_PAY", "실지급액", 22);
    spec.summed << QStringLiteral("TOT_PAY") << QStringLiteral("TAX_INCM") << QStringLiteral("TAX_RESD")
                << QStringLiteral("TOT_REAL_PAY");
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// part_pay_rpt4_가로2.mrd (A4) and part_pay_rpt4_가로B.mrd (B4): start, end and an empty third value.
// Each part-timer's hours of every day of the window (at most 31 days), landscape; the two differ
// only in the paper.
report::BuiltInResult partTimeDays(db::Connection &c, const QStringList &v, bool b4)
{
    // Both ends are required here, unlike in the other window reports: an empty or invalid text
    // gives an invalid date and ends in the message.
    const QDate from = QDate::fromString(shownDate(value(v, 0)), Qt::ISODate);
    const QDate to = QDate::fromString(shownDate(value(v, 1)), Qt::ISODate);
    if (!from.isValid() || !to.isValid() || to < from)
        return { QStringLiteral("조건일자를 확인하세요."), nullptr, nullptr };
    // daysTo excludes the first day: 1 to 31 March gives 30 and passes, 1 March to 1 April gives
    // 31 and is refused. The limit bounds the number of day columns, since each day adds one.
    if (from.daysTo(to) >= 31)
        return { QStringLiteral("조건일자는 31일 이내로 입력하세요."), nullptr, nullptr };
    const QString fromText = from.toString(Qt::ISODate);
    const QString toText = to.toString(Qt::ISODate);
    reports::ReportStatement s;
    QString days;
    TableLayout layout;
    layout.columns
        = { text("PART_AFF_DEPT_NAME", "인사부서", 26), text("PART_NO", "번호", 16), text("PART_K_NAME", "성명", 16) };
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        // The key counts from the window's start and is not the day of the month: 28 March to 2
        // April gives D01 to D06 under the headings 28, 29, 30, 31, 1, 2. Day numbers could
        // collide, as 30 January to 1 March of a common year is 31 days and holds the 1st twice.
        const QString key = QStringLiteral("D%1").arg(from.daysTo(d) + 1, 2, 10, QLatin1Char('0'));
        // Missing parts of a record count as 0, but the CASE has no ELSE, so a day without a
        // record stays null instead of becoming 0 hours.
        days += QStringLiteral(", SUM(CASE WHEN W.WORK_DATE = :p%1 THEN COALESCE(W.WORK_TIME, 0) + "
                               "COALESCE(W.WORK_OT_TIME, 0) + COALESCE(W.WORK_NI_TIME, 0) END) %1")
                    .arg(key);
        s.params << qMakePair(QStringLiteral("p") + key, QVariant(d.toString(Qt::ISODate)));
        layout.columns << TableColumn { key, QStringLiteral("%1").arg(d.day()), 8, false };
    }
    // One line per part-timer with hours in the window. The department is the highest code among
    // the settlement periods that overlap the window. The outer joins keep people without a master
    // record, a settlement or a department in the tree; a code missing from the tree is shown
    // itself and sorted last through 999999. The final arg applies only to the last literal, not
    // to the day columns joined in before it.
    s.sql
        = QStringLiteral("SELECT X.*, COALESCE(N.AFF_NAME, X.PART_AFF_DEPT_CODE) PART_AFF_DEPT_NAME FROM (SELECT"
                         " W.PART_NO, MAX(B.PART_K_NAME) PART_K_NAME, (SELECT MAX(P.PART_AFF_DEPT_CODE) FROM QK020MS P"
                         " WHERE P.PART_NO = W.PART_NO AND P.WORK_FROM_DATE <= :pTO_DATE AND P.WORK_TO_DATE >="
                         " :pFROM_DATE) PART_AFF_DEPT_CODE")
        + days
        + QStringLiteral(", SUM(COALESCE(W.WORK_TIME, 0)) TOT_WORK_TIME, SUM(COALESCE(W.WORK_OT_TIME, 0)) TOT_OT_TIME,"
                         " SUM(COALESCE(W.WORK_NI_TIME, 0)) TOT_NI_TIME FROM QK021DT W"
                         " LEFT JOIN QK010MS B ON B.PART_NO = W.PART_NO WHERE W.WORK_DATE >= :pFROM_DATE"
                         " AND W.WORK_DATE <= :pTO_DATE GROUP BY W.PART_NO) X LEFT JOIN (%1) N"
                         " ON N.AFF_CODE = X.PART_AFF_DEPT_CODE ORDER BY COALESCE(N.ROWCNT, 999999),"
                         " X.PART_AFF_DEPT_CODE, X.PART_NO")
              .arg(GetDeptTreeSql(toText, QStringLiteral("N")));
    s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(fromText))
             << qMakePair(QStringLiteral("pTO_DATE"), QVariant(toText));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    // The day columns are not summed, so the total line shows only the three hour totals.
    spec.summed = QStringList { "TOT_WORK_TIME", "TOT_OT_TIME", "TOT_NI_TIME" };
    spec.totalLabelField = QStringLiteral("PART_NO");
    spec.totalCountField = QStringLiteral("PART_K_NAME");
    layout.title = QStringLiteral("파트타임 일자별 정산내역");
    layout.programId = QStringLiteral("QKS070");
    layout.landscape = true;
    layout.headerLines
        << QStringLiteral("조건일자: %1 ~ %2   (일자별 근무시간: 기본 + 연장 + 심야)").arg(fromText, toText);
    layout.columns << text("TOT_WORK_TIME", "근무시간", 14) << text("TOT_OT_TIME", "연장", 11)
                   << text("TOT_NI_TIME", "심야", 11);
    report::BuiltInResult result = reports::tableResult(layout, reports::tableRows(*list, spec));
    if (b4) {
        // The same layout on B4: the wider paper prints it at a larger scale.
        const int zoom = result.report->zoom();
        // The layout's unscaled width, which must be taken before the paper changes the content
        // width. For example 280 mm at zoom 80 is a layout of 350 mm; on paper with 340 mm of
        // content the zoom becomes 97, rounded down so that the table still fits, and never more
        // than 100.
        const double width = result.report->contentWidth() * 100.0 / zoom;
        result.report->setPageSize(QPageSize(QPageSize::JisB4));
        result.report->setZoom(std::min(100, int(result.report->contentWidth() * 100.0 / width)));
    }
    return result;
}

// part_pay_rpt_bank.mrd: start, end, month. The net pay of the month's rows paid within the
// window by bank and account, a subtotal per bank and the total.
report::BuiltInResult partTimeBank(db::Connection &c, const QStringList &v)
{
    // The month comes last here, while the settlement report takes it first.
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QString month = value(v, 2);
    reports::ReportStatement s = partTimeResultsStatement({ month, from, to, PartTimeWindow::PayDate, treeDate(to) });
    // Sorting by bank first puts the rows of one subtotal group together; rows without a bank code
    // sort as an empty code and so form a block of their own. Only the text is replaced, the
    // parameters of the inner statement remain valid.
    s.sql = QStringLiteral(
        "SELECT X.* FROM (%1) X ORDER BY COALESCE(X.PART_BANK_CODE, ''), X.PART_K_NAME, X.PART_NO, X.PAY_DATE")
                .arg(s.sql);
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    spec.summed = QStringList { QStringLiteral("TOT_REAL_PAY") };
    spec.totalLabelField = QStringLiteral("PART_NO");
    spec.totalCountField = QStringLiteral("PART_K_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("PART_BANK_CODE"), QStringLiteral("PART_NO"),
        QStringLiteral("은행계"), QStringLiteral("PART_K_NAME"), QStringLiteral("PART_BANK_NAME") };
    TableLayout layout;
    layout.title = QStringLiteral("파트타임 입금계좌 내역");
    layout.programId = QStringLiteral("QKS080");
    layout.headerLines
        << QStringLiteral("정산년월: %1   지급일: %2 ~ %3").arg(monthShown(month), shownDate(from), shownDate(to));
    layout.columns
        = { text("PART_NO", "번호", 18), text("PART_K_NAME", "성명", 20), text("PART_AFF_DEPT_NAME", "인사부서", 34),
              text("PART_BANK_NAME", "은행", 26), text("PART_BANK_ACCT_NO", "계좌번호", 38),
              text("PAY_DATE", "지급일", 20), amount("TOT_REAL_PAY", "입금액", 30) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace

const report::BuiltInRegistry &labourPayReports()
{
    // Built once on the first call and shared from then on, so the returned reference stays valid
    // for the rest of the program.
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // The same refusal check for each report; it ignores the report's values, so the answer
        // can't depend on the month or the person asked for.
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        r.add({ QStringLiteral("일용근로소득(갑).mrd"), hrOnly, statementTotals });
        r.add({ QStringLiteral("일용근로소득(을).mrd"), hrOnly, statementLines });
        // Where two reports share a builder, a small lambda fixes the flag that tells them apart,
        // since the registry passes only the connection and the values.
        r.add({ QStringLiteral("원천징수영수증.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return receipt(c, v, false); } });
        r.add({ QStringLiteral("원천징수영수증_발행자.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return receipt(c, v, true); } });
        r.add({ QStringLiteral("part_pay_rpt1.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return partTimeResults(c, v, true); } });
        r.add({ QStringLiteral("part_pay_rpt1_nopaydate.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return partTimeResults(c, v, false); } });
        r.add({ QStringLiteral("part_pay_rpt2.mrd"), hrOnly, partTimeMonthSummary });
        r.add({ QStringLiteral("part_pay_rpt3.mrd"), hrOnly, partTimeYearSummary });
        r.add({ QStringLiteral("part_pay_rpt4_가로2.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return partTimeDays(c, v, false); } });
        r.add({ QStringLiteral("part_pay_rpt4_가로B.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return partTimeDays(c, v, true); } });
        r.add({ QStringLiteral("part_pay_rpt_bank.mrd"), hrOnly, partTimeBank });
        return r;
    }();
    return registry;
}

} // namespace insa::labour::pay
