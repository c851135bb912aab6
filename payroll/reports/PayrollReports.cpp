/*
 * Builds the printed payroll reports: an entry of payrollReports() ties a report name to a check
 * that may refuse the request and to a function that produces the report. The request's values
 * arrive as a list read by position, so a check and its builder must agree on what stands where. A
 * builder composes SQL, reads the rows, describes totals and groups in a ReportRowsSpec and
 * columns and texts in a TableLayout, and combines them through tableResult. Field names hold this
 * together: SQL alias, column and summed field must be spelled alike. The reports by class or
 * department share groupedPayStatement, groupedRows and groupedColumns.
 */
#include "payroll/reports/PayrollReports.h"

#include "database/procs/payroll/BankTransferSql.h"
#include "database/procs/payroll/LedgerSql.h"
#include "database/procs/payroll/Months.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/image/JpegSignature.h"

#include <QDate>

namespace insa::payroll {

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

namespace {

// Short names for the shared helpers: value reads one request value by its position, text and
// amount make columns.
const auto value = reports::parameter;
const auto text = reports::textColumn;
const auto amount = reports::amountColumn;

const QString kOwnPayMessage = QStringLiteral("본인의 급여만 볼 수 있습니다.");

// The employee's own pay, or a user who sees everyone's pay.
QString ownPayRefusal(const QStringList &empNos)
{
    return reports::ownDataRefusal(empNos, kOwnPayMessage);
}

// The pay period of a month ("" and "" for a month that is none).
QPair<QString, QString> payPeriod(db::Connection &c, const QString &month)
{
    // The month is tested first, so a text that is no month does not reach InitWorkVar. The same
    // variable then goes through a call with an empty month and one with the wanted month, and its
    // dates are used only if both succeed.
    TQWorkVar var;
    if (!validMonth(month) || !InitWorkVar(c, var, QString(), nullptr) || !InitWorkVar(c, var, month, nullptr))
        return {};
    return { var.FromDate, var.ToDate };
}

// Looks up the name of a pay code under head Q047 of the code table. An unknown code gives an
// empty string, so a header simply shows the code without a name.
QString payName(db::Connection &c, const QString &code)
{
    db::Query q(c, QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q047' AND DETAIL = :pDETAIL"));
    q.bind(QStringLiteral("pDETAIL"), code).exec();
    return q.next() ? q.str(0) : QString();
}

// ---- PAY_BANK.mrd: month, pay code, as-of date

report::BuiltInResult bankReport(db::Connection &c, const QStringList &v)
{
    const QString month = value(v, 0);
    const QString code = value(v, 1);
    // Read once and used in two places: the pay part helps to find the as-of date, the bank part
    // goes into the transfer statement.
    const lib::PayrollExclusions excluded = lib::PayrollExclusions::read(c);
    QString asOf = value(v, 2);
    // Printed before any search: the date the search would have taken.
    if (asOf.isEmpty())
        asOf = bankTransferAsOfDate(c, month, code, payPeriod(c, month).second, excluded.pay);
    auto list = reports::readRows(c, bankTransferStatement({ month, code, asOf, 1, excluded.bank }));
    ReportRowsSpec spec;
    // The total row sums the transferred amount, with its label in the employee number column and
    // the row count in the name column. The group below adds a subtotal for each bank code in the
    // same two columns.
    spec.summed = QStringList { QStringLiteral("PAY_REAL_AMT") };
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("PAY_BANK_CODE"), QStringLiteral("EMP_NO"),
        QStringLiteral("은행계"), QStringLiteral("EMP_K_NAME"), QStringLiteral("PAY_BANK_NAME") };
    TableLayout layout;
    layout.title = QStringLiteral("급상여 은행이체 대장");
    layout.programId = QStringLiteral("QDS160");
    layout.headerLines << QStringLiteral("급상여년월: %1   급상여구분: %2 %3   기준일: %4")
                              .arg(shownMonth(month), code, payName(c, code), asOf);
    layout.columns = { text("EMP_NO", "사원번호", 20), text("EMP_K_NAME", "성명", 20),
        text("ANN_AFF_DEPT_NAME", "부서", 50), text("PAY_BANK_NAME", "예금종류", 28),
        text("PAY_BANK_ACCT_NO", "계좌번호", 40), amount("PAY_REAL_AMT", "예입액", 30) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- PAY_REP_sign.mrd, PAY_REP_sign_202402.mrd: month, pay code, pay date, employee, previous
// and next month, period from and to

struct StatementLine
{
    QString name;
    qint64 amount = 0;
};

// Reads one side of the pay statement; the flag picks the allowance or the deduction tables, and
// both statements return name and amount in that order. The left join keeps a line whose item is
// not in the catalogue and shows its code as the name. Lines of zero are left out, and the
// catalogue's sort order decides the sequence, with the code settling ties.
QList<StatementLine> statementLines(
    db::Connection &c, bool allowances, const QString &month, const QString &code, const QString &empNo)
{
    const QString sql = allowances
        ? QStringLiteral("SELECT COALESCE(I.ALLW_NAME, L.ALLW_CODE), L.ALLW_AMT FROM QD111DT L"
                         " LEFT JOIN QD020MS I ON I.ALLW_CODE = L.ALLW_CODE WHERE L.PAY_YM = :pPAY_YM"
                         " AND L.PAY_CODE = :pPAY_CODE AND L.EMP_NO = :pEMP_NO AND L.ALLW_AMT <> 0"
                         " ORDER BY I.ALLW_SORT_ORD, L.ALLW_CODE")
        : QStringLiteral("SELECT COALESCE(I.DEDU_NAME, L.DEDU_CODE), L.DEDU_AMT FROM QD112DT L"
                         " LEFT JOIN QD030MS I ON I.DEDU_CODE = L.DEDU_CODE WHERE L.PAY_YM = :pPAY_YM"
                         " AND L.PAY_CODE = :pPAY_CODE AND L.EMP_NO = :pEMP_NO AND L.DEDU_AMT <> 0"
                         " ORDER BY I.DEDU_SORT_ORD, L.DEDU_CODE");
    db::Query q(c, sql);
    q.bind(QStringLiteral("pPAY_YM"), month).bind(QStringLiteral("pPAY_CODE"), code);
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    QList<StatementLine> lines;
    while (q.next())
        lines << StatementLine { q.str(0), q.int64(1) };
    return lines;
}

report::BuiltInResult statementReport(db::Connection &c, const QStringList &v, bool february2024)
{
    const QString month = value(v, 0);
    const QString code = value(v, 1);
    const QString empNo = value(v, 3);
    // The period is at positions 6 and 7. Positions 4 and 5, the previous and next month, are not
    // used in this report.
    const QString from = value(v, 6);
    const QString to = value(v, 7);
    // Regular pay is code 01. This flag decides the as-of date, the attendance columns, their
    // parameters, the attendance line in the header and the working-hours declaration in the
    // footer.
    const bool regular = code == u"01";
    // Names as of the period's end for regular pay, else as of the pay date.
    const QString asOf = regular && !to.isEmpty() ? to : value(v, 2);

    // If pAS_OF is null, the COALESCE takes the pay date of the record itself; the CAST gives the
    // bare parameter a type. The next piece starts with a column and no comma, so the text from
    // EmpColumnsSQL has to end with one.
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(
            EmpColsBasic, QStringLiteral("C"), SqlExpr("COALESCE(CAST(:pAS_OF AS VARCHAR(10)), A.PAY_DATE)"), true)
        + QStringLiteral(
            " A.PAY_DATE, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, A.CHECK_YN, A.CHECK_DATE, ")
        + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE")) + QStringLiteral(" PAY_NAME, ");
    // Attendance is worked out only for regular pay, over the period's dates. Other pay codes get
    // constant zeros under the same names, so the row has the same columns either way.
    if (regular) {
        sql += attendanceDaysColumnSQL(
                   kWorkedDayKinds, QStringLiteral(":pFROM_DATE"), QStringLiteral(":pTO_DATE"), "WORK_01_CNT")
            + QStringLiteral(", ");
        for (const char *item : { "B033", "B022", "C003" })
            sql += remarkHoursColumnSQL(item) + QStringLiteral(", ");
    } else {
        sql += QStringLiteral("0 WORK_01_CNT, 0 WORK_B033_HOUR, 0 WORK_B022_HOUR, 0 WORK_C003_HOUR, ");
    }
    // The remaining leave is a scalar subquery: it is null when the employee has no row for that
    // month, and it must not find more than one.
    sql += QStringLiteral("(SELECT R_YEAR_HOLI FROM QB100MS H WHERE H.EMP_NO = A.EMP_NO AND H.WORK_MONT = A.PAY_YM)"
                          " R_YEAR_HOLI FROM QD110MS A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO"
                          " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO");
    ReportStatement head { sql,
        { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code },
            { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pAS_OF"), asOf } } };
    // The two dates are bound only here because the statement names them only for regular pay.
    if (regular)
        head.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
                    << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    auto row = reports::readRows(c, head);
    // Without a pay record there is nothing to print, so the result carries a refusal text with
    // the month and employee. This has to come before the field readers below, which expect a
    // current row.
    if (row->isEmpty()) {
        report::BuiltInResult none;
        none.refusal = QStringLiteral("%1 %2 급상여 자료가 없습니다.").arg(shownMonth(month), empNo);
        return none;
    }
    auto f = [&](const char *name) { return row->fieldByName(QLatin1String(name)).asString(); };
    // Format 'g' with six digits drops trailing zeros, so 12.50 prints as 12.5 and 8.00 as 8.
    auto hours = [&](const char *name) {
        return QString::number(row->fieldByName(QLatin1String(name)).asDecimal().toDouble(), 'g', 6);
    };

    // The items side by side: allowances on the left, deductions on the right.
    const QList<StatementLine> allowances = statementLines(c, true, month, code, empNo);
    const QList<StatementLine> deductions = statementLines(c, false, month, code, empNo);
    data::DataSet items;
    items.addField(QStringLiteral("ALLW_NAME"), data::FieldType::String, 100);
    items.addField(QStringLiteral("ALLW_AMT"), data::FieldType::LargeInt);
    items.addField(QStringLiteral("DEDU_NAME"), data::FieldType::String, 100);
    items.addField(QStringLiteral("DEDU_AMT"), data::FieldType::LargeInt);
    items.createDataSet();
    // The loop runs to the longer list. With five allowances and three deductions there are five
    // rows, and the last two leave the deduction name and amount unset. A row therefore pairs
    // items by position only; the two sides have no other relation.
    for (qsizetype i = 0; i < std::max(allowances.size(), deductions.size()); ++i) {
        items.append();
        if (i < allowances.size()) {
            items.fieldByName(QStringLiteral("ALLW_NAME")).setAsString(allowances.at(i).name);
            items.fieldByName(QStringLiteral("ALLW_AMT")).setAsInteger(allowances.at(i).amount);
        }
        if (i < deductions.size()) {
            items.fieldByName(QStringLiteral("DEDU_NAME")).setAsString(deductions.at(i).name);
            items.fieldByName(QStringLiteral("DEDU_AMT")).setAsInteger(deductions.at(i).amount);
        }
        items.post();
    }
    ReportRowsSpec spec;
    // Both sides are summed into one total row, which gets its label in the allowance name column.
    spec.summed = QStringList { QStringLiteral("ALLW_AMT"), QStringLiteral("DEDU_AMT") };
    spec.totalLabelField = QStringLiteral("ALLW_NAME");
    auto rows = reports::tableRows(items, spec);

    TableLayout layout;
    layout.title = QStringLiteral("%1 %2 명세서").arg(shownMonth(month), f("PAY_NAME"));
    layout.programId = QStringLiteral("QDI350");
    layout.headerLines << QStringLiteral("사원번호: %1   성명: %2   부서: %3   직급: %4")
                              .arg(empNo, f("EMP_K_NAME"), f("ANN_AFF_DEPT_NAME"), f("ANN_CLS_NAME"))
                       << QStringLiteral("지급일: %1   근무기간: %2 ~ %3").arg(f("PAY_DATE"), from, to);
    if (regular)
        layout.headerLines << QStringLiteral(
            "근무일수: %1일   연장근로: %2시간   휴일근로: %3시간   적치휴무: %4   잔여연차: %5")
                                  .arg(hours("WORK_01_CNT"), hours("WORK_B033_HOUR"), hours("WORK_B022_HOUR"),
                                      hours("WORK_C003_HOUR"), hours("R_YEAR_HOLI"));
    layout.columns = { text("ALLW_NAME", "지급항목", 45), amount("ALLW_AMT", "지급액", 30),
        text("DEDU_NAME", "공제항목", 45), amount("DEDU_AMT", "공제액", 30) };
    // The net pay is the stored PAY_REAL_AMT of the record, not the difference of the two totals
    // printed above it.
    layout.footerLines << QStringLiteral("실수령액: %1원")
                              .arg(reports::amountText(row->fieldByName(QStringLiteral("PAY_REAL_AMT")).asInteger()));
    if (february2024)
        layout.footerLines << QStringLiteral(
            "※ 2월 급여의 소득세와 지방소득세에는 2023년 귀속 연말정산의 정산분이 포함되어 있습니다.");
    // Anything but Y, an empty value included, prints as not confirmed; the confirmation date
    // appears only with Y.
    layout.footerLines << (f("CHECK_YN") == u"Y" ? QStringLiteral("급여확정: 본인 확인 (%1)").arg(f("CHECK_DATE"))
                                                 : QStringLiteral("급여확정: 미확인"));
    if (regular)
        layout.footerLines << QStringLiteral("급여에 포함된 근로시간 범위내에서 당월 급여명세서에 명시된 연장근로, "
                                             "야간근로, 휴일근로 시간을 근무하였음을 본인이 직접 확인하고 서명합니다.");
    // The caption is set whether or not a picture follows. The picture stays empty when the
    // employee has no signature row or when the stored bytes are not a JPEG, and the statement is
    // still printed.
    layout.footerPictureCaption = QStringLiteral("본인 서명");
    db::Query sign(c, QStringLiteral("SELECT EMP_SIGN FROM QD180MS WHERE EMP_NO = :pEMP_NO"));
    sign.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    if (sign.next()) {
        const QByteArray jpeg = sign.bytes(0);
        if (image::isJpeg(jpeg))
            layout.footerPicture = image::decodeJpeg(jpeg, QSize(430, 180)).image;
    }
    return reports::tableResult(layout, std::move(rows));
}

// ---- The pay-by-period reports: PAY_CLS.mrd, PAY_ANN_ACC_GUBUN.mrd, PAY_ANN_GUBUN.mrd (from
// month, to month, pay code) and pos_pay.mrd (from month, to month, start date, period end, month
// end)

struct Deduction
{
    // The code selects the deduction lines, the field is the SQL alias and the column's field
    // name, and the title is the heading. The array below feeds the statement, the totals and the
    // columns, so a new entry reaches all three, and its order is the print order.
    const char *code, *field, *title;
};
// The statutory deductions of the pay-by-period reports.
const Deduction kStatutory[] = { { "A011", "DEDU_A011_AMT", "소득세" }, { "A012", "DEDU_A012_AMT", "주민세" },
    { "B021", "DEDU_B021_AMT", "국민연금" }, { "B011", "DEDU_B011_AMT", "건강보험" },
    { "A021", "DEDU_A021_AMT", "고용보험" } };

struct GroupingText
{
    // The first two are SQL column names for the group's code and name; the last two are the
    // report title and the heading of the first column, in UTF-8. The pointers refer to string
    // literals, so the struct can be returned and kept by value.
    const char *code, *name, *title, *column;
};

GroupingText groupingText(PayGrouping grouping)
{
    switch (grouping) {
    case PayGrouping::AccountingDept:
        return { "ANN_ACC_DEPT_CODE", "ANN_ACC_DEPT_NAME", "인사회계부서별 급여현황", "회계부서" };
    case PayGrouping::HrDept:
        return { "ANN_AFF_DEPT_CODE", "ANN_AFF_DEPT_NAME", "인사부서별 급여현황", "인사부서" };
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumeration.
    case PayGrouping::Class:
        break;
    }
    return { "ANN_CLS_CODE", "ANN_CLS_NAME", "직급별 급여현황", "직급" };
}

// The rows of the grouped statement with a subtotal per group and the total.
std::unique_ptr<print::TableSource> groupedRows(data::DataSet &list, bool statutory)
{
    // The head count is summed like the amounts. The statement counts people per month, so ten
    // people in each of three months give 30 in the subtotal, not 10.
    ReportRowsSpec spec;
    spec.summed << QStringLiteral("EMP_CNT") << QStringLiteral("ALLW_TOT_AMT");
    if (statutory)
        for (const Deduction &d : kStatutory)
            spec.summed << QLatin1String(d.field);
    spec.summed << QStringLiteral("DEDU_TOT_AMT") << QStringLiteral("REAL_AMT");
    spec.totalLabelField = QStringLiteral("GRP_NAME");
    spec.groups << reports::ReportGroup { QStringLiteral("GRP_CODE"), QStringLiteral("PAY_YM_TEXT"),
        QStringLiteral("소계"), QString(), QStringLiteral("GRP_NAME") };
    return reports::tableRows(list, spec);
}

// The statutory flag must be the one passed to groupedRows, so that the printed columns and the
// summed fields match. The grouping affects only the heading of the first column, because the
// statement returns GRP_NAME for all groupings.
QList<TableColumn> groupedColumns(PayGrouping grouping, bool statutory)
{
    QList<TableColumn> columns { { QStringLiteral("GRP_NAME"), QString::fromUtf8(groupingText(grouping).column), 38,
                                     false },
        text("PAY_YM_TEXT", "년월", 16), amount("EMP_CNT", "인원", 12), amount("ALLW_TOT_AMT", "지급총액", 26) };
    if (statutory)
        for (const Deduction &d : kStatutory)
            columns << amount(d.field, d.title, 21);
    columns << amount("DEDU_TOT_AMT", "공제총액", 24) << amount("REAL_AMT", "실지급액", 26);
    return columns;
}

report::BuiltInResult periodReport(db::Connection &c, const QStringList &v, PayGrouping grouping)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    const QString code = value(v, 2);
    // An empty pay code is passed on as it is. groupedPayStatement then takes the codes that sort
    // below '70', while the header prints 전체 in place of a code.
    auto list = reports::readRows(c, groupedPayStatement(grouping, from, to, code));
    TableLayout layout;
    layout.title = QString::fromUtf8(groupingText(grouping).title);
    layout.programId = QStringLiteral("QDS330");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("급상여년월: %1 ~ %2   급상여구분: %3")
                              .arg(shownMonth(from), shownMonth(to),
                                  code.isEmpty() ? QStringLiteral("전체") : code + u' ' + payName(c, code));
    layout.columns = groupedColumns(grouping, true);
    return reports::tableResult(layout, groupedRows(*list, true));
}

// The same statement as the report by class, but without a pay code and without the statutory
// columns. The dates at positions 2 to 4 are only printed in the header; the two months alone
// limit the rows.
report::BuiltInResult classCostReport(db::Connection &c, const QStringList &v)
{
    const QString from = value(v, 0);
    const QString to = value(v, 1);
    auto list = reports::readRows(c, groupedPayStatement(PayGrouping::Class, from, to, QString()));
    TableLayout layout;
    layout.title = QStringLiteral("직급별 인건비");
    layout.programId = QStringLiteral("QDS250");
    layout.headerLines << QStringLiteral("조회년월: %1 ~ %2   기간: %3 ~ %4   월말: %5")
                              .arg(shownMonth(from), shownMonth(to), value(v, 2), value(v, 3), value(v, 4));
    layout.columns = groupedColumns(PayGrouping::Class, false);
    return reports::tableResult(layout, groupedRows(*list, false));
}

// ---- emp_pay_un_amt.mrd (the year): union dues of each member by month

report::BuiltInResult unionDuesReport(db::Connection &c, const QStringList &v)
{
    // Keeps the first four characters, so 2024 and 202403 both give 2024.
    const QString year = value(v, 0).left(4);
    ReportStatement s;
    s.sql = QStringLiteral("SELECT L.EMP_NO, MAX(C.EMP_K_NAME) EMP_K_NAME");
    // One pass adds a month's column and its parameter. For m = 3 in 2024 the text compares PAY_YM
    // with :pM03 and names the sum M03_AMT, and pM03 is bound to 202403. The zero padding is
    // needed because months are stored with two digits.
    for (int m = 1; m <= 12; ++m) {
        s.sql += QStringLiteral(", SUM(CASE WHEN L.PAY_YM = :pM%1 THEN L.DEDU_AMT ELSE 0 END) M%1_AMT")
                     .arg(m, 2, 10, QLatin1Char('0'));
        s.params << qMakePair(QStringLiteral("pM%1").arg(m, 2, 10, QLatin1Char('0')),
            QVariant(year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))));
    }
    // PAY_CODE is compared as text, so the codes that sort below '70' count. HAVING drops members
    // whose dues add up to zero over the year, including those whose entries cancel out.
    s.sql += QStringLiteral(", SUM(L.DEDU_AMT) YEAR_AMT FROM QD112DT L JOIN QA010MS C ON C.EMP_NO = L.EMP_NO"
                            " WHERE L.DEDU_CODE = 'C001' AND L.PAY_YM >= :pFROM_YM AND L.PAY_YM <= :pTO_YM"
                            " AND L.PAY_CODE < '70' GROUP BY L.EMP_NO HAVING SUM(L.DEDU_AMT) <> 0 ORDER BY L.EMP_NO");
    s.params << qMakePair(QStringLiteral("pFROM_YM"), QVariant(year + QStringLiteral("01")))
             << qMakePair(QStringLiteral("pTO_YM"), QVariant(year + QStringLiteral("12")));
    auto list = reports::readRows(c, s);
    ReportRowsSpec spec;
    TableLayout layout;
    layout.title = QStringLiteral("%1년 노조비 공제현황").arg(year);
    layout.programId = QStringLiteral("QDS330");
    layout.landscape = true;
    layout.columns = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18) };
    // These names must come out exactly as the aliases built above; the field is both shown and
    // summed. The heading has no padding: 3월, not 03월.
    for (int m = 1; m <= 12; ++m) {
        const QString field = QStringLiteral("M%1_AMT").arg(m, 2, 10, QLatin1Char('0'));
        layout.columns << TableColumn { field, QStringLiteral("%1월").arg(m), 18, true };
        spec.summed << field;
    }
    layout.columns << amount("YEAR_AMT", "연계", 22);
    spec.summed << QStringLiteral("YEAR_AMT");
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- year_pay.mrd (month, employee): one employee's items by month of the year up to the month

QString twoDigits(int n)
{
    // Pads to two digits, 3 to 03, while 12 stays 12. It is used for parameter names, aliases and
    // month values alike, which keeps them in step.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

report::BuiltInResult yearPayReport(db::Connection &c, const QStringList &v)
{
    const QString month = value(v, 0);
    const QString empNo = value(v, 1);
    // For 202403 the text from position 4 is 03, so the report has columns for January to March. A
    // value that is no month falls back to all twelve, with its first four characters as the year.
    const int last = validMonth(month) ? month.mid(4).toInt() : 12;
    const QString year = month.left(4);
    ReportStatement s;
    // Writes one half of the union, for allowances or deductions. Using the same code for both
    // keeps the number and order of their columns equal, as UNION ALL requires. The names are put
    // straight into the SQL text, which is possible because they are the literals of the two calls
    // below; the request's values are bound as parameters.
    auto side = [&](const char *kind, const char *kindName, const char *item, const char *lines,
                    const char *catalogue) {
        // Grouping is by item code only, so name and sort order have to go through MAX and MIN. An
        // item that is not in the catalogue shows its code.
        QString sql = QStringLiteral("SELECT '%1' KIND, '%2' KIND_NAME, L.%3_CODE ITEM_CODE,"
                                     " COALESCE(MAX(I.%3_NAME), L.%3_CODE) ITEM_NAME, MIN(I.%3_SORT_ORD) ITEM_ORD")
                          .arg(QLatin1String(kind), QString::fromUtf8(kindName), QLatin1String(item));
        for (int m = 1; m <= last; ++m)
            sql += QStringLiteral(", SUM(CASE WHEN L.PAY_YM = :pM%1 THEN L.%2_AMT ELSE 0 END) M%1_AMT")
                       .arg(twoDigits(m), QLatin1String(item));
        return sql
            + QStringLiteral(", SUM(L.%1_AMT) YEAR_AMT FROM %2 L LEFT JOIN %3 I ON I.%1_CODE = L.%1_CODE"
                             " WHERE L.EMP_NO = :pEMP_NO AND L.PAY_YM >= :pFROM_YM AND L.PAY_YM <= :pTO_YM"
                             " AND L.PAY_CODE < '70' GROUP BY L.%1_CODE")
                  .arg(QLatin1String(item), QLatin1String(lines), QLatin1String(catalogue));
    };
    // A union is sorted by column position: 1 is KIND, 5 is ITEM_ORD, 3 is ITEM_CODE. Allowances
    // thus come before deductions, each in catalogue order. Inserting a column ahead of these
    // would shift the numbers.
    s.sql = side("1", "지급", "ALLW", "QD111DT", "QD020MS") + QStringLiteral(" UNION ALL ")
        + side("2", "공제", "DEDU", "QD112DT", "QD030MS") + QStringLiteral(" ORDER BY 1, 5, 3");
    // Both halves use the same parameter names, so each value is given once. The loop stops at the
    // same month as the columns, which leaves no parameter without a place in the text.
    for (int m = 1; m <= last; ++m)
        s.params << qMakePair(QStringLiteral("pM%1").arg(twoDigits(m)), QVariant(year + twoDigits(m)));
    s.params << qMakePair(QStringLiteral("pEMP_NO"), QVariant(empNo))
             << qMakePair(QStringLiteral("pFROM_YM"), QVariant(year + QStringLiteral("01")))
             << qMakePair(QStringLiteral("pTO_YM"), QVariant(year + twoDigits(last)));
    auto list = reports::readRows(c, s);

    ReportRowsSpec spec;
    // A grand total would add allowances and deductions together, so only the subtotal of each
    // kind is printed.
    spec.total = false;
    spec.groups << reports::ReportGroup { QStringLiteral("KIND"), QStringLiteral("ITEM_NAME"), QStringLiteral("계"),
        QString(), QStringLiteral("KIND_NAME") };
    TableLayout layout;
    layout.columns = { text("KIND_NAME", "구분", 12), text("ITEM_NAME", "항목", 30) };
    for (int m = 1; m <= last; ++m) {
        const QString field = QStringLiteral("M%1_AMT").arg(twoDigits(m));
        layout.columns << TableColumn { field, QStringLiteral("%1월").arg(m), 20, true };
        spec.summed << field;
    }
    layout.columns << amount("YEAR_AMT", "연계", 24);
    spec.summed << QStringLiteral("YEAR_AMT");

    // Fetches what the item rows cannot give: name, department and total net pay. The sum uses the
    // same months and the same limit on pay codes as the items, so it covers the same pay.
    db::Query head(c,
        QStringLiteral("SELECT C.EMP_K_NAME, ")
            + AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_NAME"))
            + QStringLiteral(" DEPT_NAME, (SELECT SUM(A.PAY_REAL_AMT) FROM QD110MS A WHERE A.EMP_NO = C.EMP_NO"
                             " AND A.PAY_YM >= :pFROM_YM AND A.PAY_YM <= :pTO_YM AND A.PAY_CODE < '70') REAL_AMT"
                             " FROM QA010MS C WHERE C.EMP_NO = :pEMP_NO"));
    // The department is the one held today, not the one held in the month of the report.
    head.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pAS_OF"), QDate::currentDate().toString(Qt::ISODate));
    head.bind(QStringLiteral("pFROM_YM"), year + QStringLiteral("01"))
        .bind(QStringLiteral("pTO_YM"), year + twoDigits(last));
    head.exec();
    // next() moves the cursor, so its answer is kept and used for all three values. An unknown
    // employee leaves the name and department blank and the net pay at 0.
    const bool found = head.next();
    layout.title = QStringLiteral("%1년 개인별 급여").arg(year);
    layout.programId = QStringLiteral("QDS280");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("조회년월: %1   사원번호: %2   성명: %3   부서: %4")
                              .arg(shownMonth(month), empNo, found ? head.str(0) : QString(),
                                  found ? head.str(1) : QString());
    layout.footerLines << QStringLiteral("실수령액 연계: %1원").arg(reports::amountText(found ? head.int64(2) : 0));
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

// ---- DARAZ_UZIZ_PAY2.mrd (month, pay code, up to two employees): the dorm bill

report::BuiltInResult dormBillReport(db::Connection &c, const QStringList &v)
{
    const QString month = value(v, 0);
    const QString code = value(v, 1);
    const auto [from, to] = payPeriod(c, month);
    ReportStatement s;
    // Starts from the D011 deduction lines and adds the latest stay that overlaps the pay period:
    // moved in by its end and not moved out before its start. A stay without a move-out date
    // counts as lasting until 2100. The left join keeps a deduction that has no such stay.
    // STAY_DAYS is selected as 0 just to have a field that the loop below can fill.
    s.sql = QStringLiteral("SELECT M.EMP_NO, C.EMP_K_NAME, ")
        + AnnAsOfSQL(SqlExpr("M.EMP_NO"), SqlExpr(":pTO_DATE"), QStringLiteral("ANN_AFF_DEPT_NAME"))
        + QStringLiteral(" ANN_AFF_DEPT_NAME, S.LODG_TOWN_CODE || '-' || S.LODG_BLD_NO || '-' || S.LODG_ROOM_NO"
                         " LODG_ROOM, S.LODG_IN_DATE, S.LODG_OUT_DATE, 0 STAY_DAYS, S.LODG_AMT, M.DEDU_AMT"
                         " FROM QD112DT M JOIN QA010MS C ON C.EMP_NO = M.EMP_NO"
                         " LEFT JOIN QI020MS S ON S.LODG_PERS = M.EMP_NO AND S.LODG_IN_DATE = (SELECT"
                         " MAX(T.LODG_IN_DATE) FROM QI020MS T WHERE T.LODG_PERS = M.EMP_NO AND T.LODG_IN_DATE <="
                         " :pTO_DATE AND COALESCE(T.LODG_OUT_DATE, '2100-01-01') >= :pFROM_DATE)"
                         " WHERE M.PAY_YM = :pPAY_YM AND M.PAY_CODE = :pPAY_CODE AND M.DEDU_CODE = 'D011'"
                         " AND M.EMP_NO IN (:pEMP1, :pEMP2) ORDER BY M.EMP_NO");
    s.params = { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code },
        { QStringLiteral("pFROM_DATE"), from }, { QStringLiteral("pTO_DATE"), to },
        { QStringLiteral("pEMP1"), value(v, 2) }, { QStringLiteral("pEMP2"), value(v, 3) } };
    auto list = reports::readRows(c, s);
    if (list->isEmpty()) {
        report::BuiltInResult none;
        none.refusal = QStringLiteral("%1 %2 기숙사비 공제 자료가 없습니다.").arg(shownMonth(month), payName(c, code));
        return none;
    }
    // The days of the stay within the pay period.
    const QDate first = QDate::fromString(from, Qt::ISODate);
    // The period's end also serves as the last day for someone who has not moved out.
    const QDate end = QDate::fromString(to, Qt::ISODate);
    for (list->first(); !list->eof(); list->next()) {
        const QDate in = QDate::fromString(list->fieldByName(QStringLiteral("LODG_IN_DATE")).asString(), Qt::ISODate);
        // A deduction without a matching stay has no move-in date and keeps its 0 days.
        if (!in.isValid())
            continue;
        const QString outText = list->fieldByName(QStringLiteral("LODG_OUT_DATE")).asString();
        const QDate out = outText.isEmpty() ? end : std::min(end, QDate::fromString(outText, Qt::ISODate));
        list->edit();
        // Both the first and the last day count, hence the + 1. In a period from the 1st to the
        // 31st, someone who moved in the month before and left on the 15th has 14 + 1 = 15 days;
        // someone who moved in on the 20th and is still there has 11 + 1 = 12. The lower bound of
        // 0 keeps a negative count off the bill.
        list->fieldByName(QStringLiteral("STAY_DAYS"))
            .setAsInteger(std::max<qint64>(0, std::max(in, first).daysTo(out) + 1));
        list->post();
    }
    ReportRowsSpec spec;
    // Only the deducted amount is totalled; the days and the monthly fee are shown per row.
    spec.summed << QStringLiteral("DEDU_AMT");
    spec.totalLabelField = QStringLiteral("EMP_NO");
    spec.totalCountField = QStringLiteral("EMP_K_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("%1 기숙사비 청구서").arg(shownMonth(month));
    layout.programId = QStringLiteral("QDI350");
    layout.headerLines << QStringLiteral("급상여년월: %1   급상여구분: %2 %3   기간: %4 ~ %5")
                              .arg(shownMonth(month), code, payName(c, code), from, to);
    layout.columns
        = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18), text("ANN_AFF_DEPT_NAME", "부서", 34),
              text("LODG_ROOM", "숙소", 26), text("LODG_IN_DATE", "입실일", 20), text("LODG_OUT_DATE", "퇴실일", 20),
              amount("STAY_DAYS", "일수", 10), amount("LODG_AMT", "월사용료", 20), amount("DEDU_AMT", "공제액", 22) };
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace

// The registry is built by the lambda on the first call and kept until the program ends, so the
// returned reference stays valid. The language makes this initialisation run once even if several
// threads ask at the same time.
const report::BuiltInRegistry &payrollReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        r.add({ QStringLiteral("PAY_BANK.mrd"), hrOnly, bankReport });
        // Position 3 is where statementReport reads the employee. If that position moves, this
        // check has to move with it, or it would test a different value from the one used in the
        // query.
        auto ownStatement = [](const QStringList &v) { return ownPayRefusal({ value(v, 3) }); };
        r.add({ QStringLiteral("PAY_REP_sign.mrd"), ownStatement,
            [](db::Connection &c, const QStringList &v) { return statementReport(c, v, false); } });
        // The same builder as above; the flag only adds a footer line about the year-end tax
        // settlement.
        r.add({ QStringLiteral("PAY_REP_sign_202402.mrd"), ownStatement,
            [](db::Connection &c, const QStringList &v) { return statementReport(c, v, true); } });
        r.add({ QStringLiteral("PAY_CLS.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return periodReport(c, v, PayGrouping::Class); } });
        r.add({ QStringLiteral("PAY_ANN_ACC_GUBUN.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return periodReport(c, v, PayGrouping::AccountingDept); } });
        r.add({ QStringLiteral("PAY_ANN_GUBUN.mrd"), hrOnly,
            [](db::Connection &c, const QStringList &v) { return periodReport(c, v, PayGrouping::HrDept); } });
        r.add({ QStringLiteral("pos_pay.mrd"), hrOnly, classCostReport });
        r.add({ QStringLiteral("emp_pay_un_amt.mrd"), hrOnly, unionDuesReport });
        r.add({ QStringLiteral("year_pay.mrd"), hrOnly, yearPayReport });
        r.add({ QStringLiteral("DARAZ_UZIZ_PAY2.mrd"),
            [](const QStringList &v) {
                // Both employee positions are checked because dormBillReport puts both into its
                // query.
                return ownPayRefusal({ value(v, 2), value(v, 3) });
            },
            dormBillReport });
        return r;
    }();
    return registry;
}

} // namespace insa::payroll

namespace insa::payroll {

// The inner query returns pay records with their group and statutory deductions; the outer one
// adds them up per group and month. The group is taken as of each record's pay date, so someone
// who changed department appears under the old one for earlier pay and under the new one
// afterwards.
reports::ReportStatement groupedPayStatement(
    PayGrouping grouping, const QString &fromYm, const QString &toYm, const QString &payCode)
{
    const GroupingText g = groupingText(grouping);
    // The deduction lines are keyed by month, pay code and employee, the same three values that
    // pick a single pay record in statementReport.
    LinePivot lines(QStringLiteral("P"), QStringLiteral("QD112DT"),
        { QStringLiteral("PAY_YM"), QStringLiteral("PAY_CODE"), QStringLiteral("EMP_NO") });
    QString deductions;
    QString sums;
    // Each entry adds an inner column and the outer sum over it under the same name. A011 gives
    // DEDU_A011_AMT inside and SUM(G.DEDU_A011_AMT) DEDU_A011_AMT outside. Each piece ends with a
    // comma, so the text that follows can start directly with a column.
    for (const Deduction &d : kStatutory) {
        deductions
            += lines.sum(QStringLiteral("L.DEDU_AMT"), QStringLiteral("L.DEDU_CODE = '%1'").arg(QLatin1String(d.code)))
            + u' ' + QLatin1String(d.field) + QStringLiteral(", ");
        sums += QStringLiteral("SUM(G.%1) %1, ").arg(QLatin1String(d.field));
    }
    // The filter is a template for a table alias. It is filled in with L for the deduction lines
    // and A for the pay records, so both are limited to the same pay codes.
    const QString codeFilter
        = payCode.isEmpty() ? QStringLiteral("%1.PAY_CODE < '70'") : QStringLiteral("%1.PAY_CODE = :pPAY_CODE");
    ReportStatement s;
    // People are counted distinctly: an employee with two pay codes in a month counts once, while
    // both amounts are summed. The name goes through MAX because grouping is by code. PAY_YM_TEXT
    // turns 202403 into 2024-03. Records with PAY_EXCEPT_YN set to something other than N are left
    // out, and a null counts as N.
    s.sql = QStringLiteral("SELECT G.GRP_CODE, MAX(G.GRP_NAME) GRP_NAME, G.PAY_YM,")
        + QStringLiteral(" SUBSTR(G.PAY_YM, 1, 4) || '-' || SUBSTR(G.PAY_YM, 5, 2) PAY_YM_TEXT,")
        + QStringLiteral(" COUNT(DISTINCT G.EMP_NO) EMP_CNT, SUM(G.PAY_ALLW_TOT_AMT) ALLW_TOT_AMT, ") + sums
        + QStringLiteral("SUM(G.PAY_DEDU_TOT_AMT) DEDU_TOT_AMT, SUM(G.PAY_REAL_AMT) REAL_AMT FROM (SELECT A.PAY_YM,"
                         " A.EMP_NO, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, ")
        + deductions + AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("A.PAY_DATE"), QLatin1String(g.code))
        + QStringLiteral(" GRP_CODE, ") + AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("A.PAY_DATE"), QLatin1String(g.name))
        + QStringLiteral(" GRP_NAME FROM QD110MS A ")
        + lines.join(
            QStringLiteral("L.PAY_YM >= :pFROM_YM AND L.PAY_YM <= :pTO_YM AND ") + codeFilter.arg(QStringLiteral("L")))
        + QStringLiteral(" WHERE A.PAY_YM >= :pFROM_YM AND A.PAY_YM <= :pTO_YM AND ")
        + codeFilter.arg(QStringLiteral("A"))
        + QStringLiteral(" AND COALESCE(A.PAY_EXCEPT_YN, 'N') = 'N') G GROUP BY G.GRP_CODE, G.PAY_YM"
                         " ORDER BY G.GRP_CODE, G.PAY_YM");
    // The statement names these two twice, for the lines and for the records, but they are
    // supplied once by name.
    s.params << qMakePair(QStringLiteral("pFROM_YM"), QVariant(fromYm))
             << qMakePair(QStringLiteral("pTO_YM"), QVariant(toYm));
    // Added under the same condition that put :pPAY_CODE into the filter, so text and parameters
    // stay matched.
    if (!payCode.isEmpty())
        s.params << qMakePair(QStringLiteral("pPAY_CODE"), QVariant(payCode));
    return s;
}

} // namespace insa::payroll
