/*
 * Builds the settlement's printed documents from the parameter values of the calling screens.
 * settlementReports() ties each definition file name to a right check and a builder; the builder
 * reads the rows and returns a finished report, or for some documents a refusal when there are
 * none. The receipts and retirement documents pass their rows to a print form and take a snapshot
 * of it, while the half-year statement and the deduction declaration describe a table whose column
 * names must match the fields of their rows. The builders do not check rights themselves, so a new
 * entry needs its check in the registry.
 */
#include "settlement/reports/SettlementReports.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/settlement/HalfYearStatement.h"
#include "database/procs/settlement/RetirementQueries.h"
#include "database/procs/settlement/YearEndRows.h"
#include "database/procs/settlement/YearEndStatements.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "settlement/QEP012.h"
#include "settlement/QEP013.h"
#include "settlement/QEP142.h"
#include "settlement/RetirementPrintRun.h"

#include <array>

namespace insa::settlement {

using procs::settlement::CalcFilter;
using procs::settlement::SettlementSearch;
using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

// Named, as the units of a library are compiled together.
namespace settlement_reports {

// A receipt form's layout over the rows as the built-in report.
report::BuiltInResult formResult(std::unique_ptr<TfrmReceiptForm> form, std::unique_ptr<data::DataSet> rows)
{
    // The form takes the rows over and lives no longer than this call, so the result has to carry
    // what it needs: the definition moved out of the form and a snapshot of the records.
    form->setRecords(std::move(rows));
    return reports::snapshotResult(std::move(form->qrpDef), *form->records());
}

const auto value = reports::parameter;
const auto text = reports::textColumn;
const auto amount = reports::amountColumn;

const QString kOwnSettlementMessage = QStringLiteral("본인의 연말정산 자료만 볼 수 있습니다.");
// The copy line of the copy filed with the tax office.
const QString kReportCopy = QStringLiteral("(발행자 보고용)");

// A document without rows comes back as a refusal with its message, not as an empty sheet.
const auto nothingFound = reports::refusedResult;

// The employee's own settlement, or a user who sees everyone's; an empty number asks for every
// employee, which only such a user may.
QString ownSettlementRefusal(const QString &empNo)
{
    return empNo.isEmpty() ? reports::hrOnlyRefusal() : reports::ownDataRefusal({ empNo }, kOwnSettlementMessage);
}

// ---- yearend.mrd: the year-end query, the collection and refund list and the self-service screens
// write "[year] [employee] [type] [copy]"; the certificate issue screen "[year] [employee] [issue
// number][use][submitted to][copies]" (its receipts are the earner's copy).

report::BuiltInResult yearEndReceipt(db::Connection &c, const QStringList &v)
{
    // The two kinds of parameter string are told apart by their length. With six values the third
    // is the issue number, which would otherwise be taken for the settlement type, so the type
    // stays empty and the copy is fixed to "1".
    const bool certificate = v.size() >= 6;
    const procs::settlement::YearEndConditions where { value(v, 0), value(v, 1), certificate ? QString() : value(v, 2),
        QStringLiteral("Y") };
    const QString copy = certificate ? QStringLiteral("1") : value(v, 3);
    // yearEndWhere() writes the conditions and bindYearEndWhere() binds their values, so both must
    // be given the same conditions. The employee number closes the sort and keeps employees of the
    // same name in one department apart.
    db::Query q(c,
        yearEndRowsSql(c, YearEndShape::Query) + procs::settlement::yearEndWhere(where)
            + QStringLiteral(" order by A.YCAL_TYPE, E.EMP_AFF_DEPT_CODE, E.EMP_K_NAME, E.EMP_NO"));
    procs::settlement::bindYearEndWhere(q, where);
    q.exec();
    auto rows = std::make_unique<data::DataSet>();
    rows->open(q);
    if (rows->isEmpty())
        return nothingFound(QStringLiteral("%1년 정산된 연말정산 자료가 없습니다.").arg(where.year));
    auto form = std::make_unique<TfrmQEP142>();
    form->CopyKind = copy;
    // Only copy "3" carries the extra line; the other copies print without it.
    if (copy == u"3")
        form->ReportCopyLabel = kReportCopy;
    // A blank or unreadable count converts to 0 and is raised to 1, so at least one copy is
    // printed; "3" gives three. This has to be set before formResult(), which moves the definition
    // out of the form.
    if (certificate)
        form->qrpDef.setCopies(std::max(1, value(v, 5).toInt()));
    return formResult(std::move(form), std::move(rows));
}

// ---- The retirement documents: emp_end(소득자)_2017.mrd, emp_end_2017.mrd and
// emp_end_2017(보고).mrd "[employee] [type] [from] [to]" (the number a prefix, type "2" the interim
// settlements); emp_end_detail.mrd and emp_pay_end.mrd "[employee]" (the retirements).

enum class RetirementCopy { Earner, Issuer, Report, PaymentStatement };

const QString kNoRetirement = QStringLiteral("정산된 퇴직정산 자료가 없습니다.");

// Serves four documents. Which one is printed comes from the registry entry, not from the
// parameter string.
report::BuiltInResult retirementReceipt(db::Connection &c, const QStringList &v, RetirementCopy copy)
{
    // The payment statement's string holds only the employee, so its type and dates are not read:
    // it lists retirements, never interim settlements, with no limit on the period.
    const bool statement = copy == RetirementCopy::PaymentStatement;
    const bool interim = !statement && value(v, 1) == u"2";
    const SettlementSearch search { value(v, 0), statement ? QString() : value(v, 2),
        statement ? QString() : value(v, 3), CalcFilter::Calculated };
    auto rows = retirementPrintRows(c, interim, search);
    if (rows->isEmpty())
        return nothingFound(kNoRetirement);
    auto form = std::make_unique<TfrmQEP012>();
    // The issuer's copy, the report copy and the payment statement share kind "2"; the copy line
    // and the PaymentStatement flag set below tell them apart.
    form->CopyKind = copy == RetirementCopy::Earner ? QStringLiteral("1") : QStringLiteral("2");
    if (copy == RetirementCopy::Report || statement)
        form->ReportCopyLabel = kReportCopy;
    form->PaymentStatement = statement;
    return formResult(std::move(form), std::move(rows));
}

report::BuiltInResult retirementDetail(db::Connection &c, const QStringList &v)
{
    // The string names the employee only, so the dates stay open and interim settlements are left
    // out.
    auto rows = retirementPrintRows(c, false, { value(v, 0), QString(), QString(), CalcFilter::Calculated });
    if (rows->isEmpty())
        return nothingFound(kNoRetirement);
    return formResult(std::make_unique<TfrmQEP013>(), std::move(rows));
}

// ---- 간이지급명세서.mrd "[first month] [last month] [half] [last day][first day][copy]": the
// half's taxable pay of each employee by month, as the statement file lists it.

report::BuiltInResult halfYearReport(db::Connection &c, const QStringList &v)
{
    procs::settlement::HalfYear half;
    // The year comes from the first month and the half from the third value: "202407" with "2" is
    // the second half of 2024. The last month and the two days in the string are not read, as the
    // half supplies its own dates.
    half.year = value(v, 0).left(4);
    half.second = value(v, 2) == u"2";
    const QVector<procs::settlement::HalfYearRow> rows = procs::settlement::halfYearRows(
        c, half, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("CAST(:pST_DATE AS VARCHAR(10))"), true));
    // The rows straight into the report's records: the statement lists every employee of the half.
    const QStringList texts { "EMP_NO", "EMP_K_NAME", "EMP_SOC_ID", "DEPT_NAME", "WORK_PERIOD" };
    // Values are matched to fields by position. Each row below must therefore hold the five texts,
    // six months, two totals and the row kind in this order, fourteen in all, and so must the
    // total row.
    QStringList fields = texts;
    for (int m = 0; m < 6; ++m)
        fields << QStringLiteral("TAX_%1_AMT").arg(m + 1);
    fields << QStringLiteral("TAX_TOT_AMT") << QStringLiteral("FTAX_TOT_AMT") << report::kRowKindField;
    // Turns "20240701" into "2024-07-01"; text of another length, such as an empty date, is left
    // as it is.
    auto date = [](const QString &yyyymmdd) {
        return yyyymmdd.size() == 8 ? yyyymmdd.left(4) + u'-' + yyyymmdd.mid(4, 2) + u'-' + yyyymmdd.mid(6) : yyyymmdd;
    };
    QList<QStringList> list;
    list.reserve(rows.size() + 1);
    // Places 0 to 5 add up the months, 6 the taxable total and 7 the non-taxable total, in the
    // order of the amount fields, so that the total row can append them in one loop.
    std::array<qint64, 8> sums {};
    // The list of the file is by number descending; the statement reads by number.
    for (auto r = rows.crbegin(); r != rows.crend(); ++r) {
        // The hyphen goes in after the sixth character; an empty number stays empty and does not
        // print as a lone hyphen.
        QStringList row { r->empNo, r->empName,
            r->socId.isEmpty() ? QString() : r->socId.left(6) + u'-' + r->socId.mid(6), r->deptName,
            date(r->stBgnDate) + QStringLiteral(" ~ ") + date(r->stEndDate) };
        for (int m = 0; m < 6; ++m) {
            row << QString::number(r->tax.at(m));
            sums[m] += r->tax.at(m);
        }
        // The empty last value is the row kind and marks an ordinary employee row.
        row << QString::number(r->taxTotal()) << QString::number(r->ftaxTotal()) << QString();
        sums[6] += r->taxTotal();
        sums[7] += r->ftaxTotal();
        list << row;
    }
    // The head count is taken before the total row is appended, so it counts employees only: 12
    // rows give "12명". A half without employees gets no total row and still prints its heading,
    // with no refusal.
    if (!list.isEmpty()) {
        QStringList total { QStringLiteral("합계"), QStringLiteral("%1명").arg(list.size()), QString(), QString(),
            QString() };
        for (const qint64 sum : sums)
            total << QString::number(sum);
        total << report::kTotalRow;
        list << total;
    }
    TableLayout layout;
    layout.title = QStringLiteral("근로소득 간이지급명세서");
    layout.programId = QStringLiteral("QEI160");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("귀속연도: %1년 %2   지급기간: %3 ~ %4   %5")
                              .arg(half.year, half.second ? QStringLiteral("하반기") : QStringLiteral("상반기"),
                                  half.firstDay(), half.lastDay(),
                                  value(v, 5) == u"1" ? QStringLiteral("(보관용)") : QStringLiteral("(제출용)"));
    layout.columns = { text("EMP_NO", "사원번호", 18), text("EMP_K_NAME", "성명", 18),
        text("EMP_SOC_ID", "주민등록번호", 28), text("DEPT_NAME", "부서", 34), text("WORK_PERIOD", "근무기간", 40) };
    // The fields are numbered 1 to 6 in either half and only the headings follow the calendar: a
    // first month of "202407" gives 7 and the headings 7월 to 12월.
    const QString firstMonth = half.firstMonth();
    for (int m = 0; m < 6; ++m)
        layout.columns << TableColumn { QStringLiteral("TAX_%1_AMT").arg(m + 1),
            QStringLiteral("%1월").arg(firstMonth.mid(4).toInt() + m), 21, true };
    layout.columns << amount("TAX_TOT_AMT", "과세소득계", 25) << amount("FTAX_TOT_AMT", "비과세소득", 22);
    layout.footerLines << QStringLiteral("과세소득은 월별 급여에서 비과세소득을 뺀 금액입니다.");
    return reports::tableResult(layout, std::make_unique<print::TableSource>(fields, list));
}

// ---- tax_print.mrd "[year] [employee]": the income-deduction declaration, the persons of the
// year's settlement with what is deducted for each.

struct Relation
{
    const char *code, *name;
};
// The code is stored in the row and the name is only printed. A code added here reaches the
// statement by itself, as the CASE is built from this list.
const Relation kRelations[] = { { "0", "본인" }, { "1", "소득자의 직계존속" }, { "2", "배우자의 직계존속" },
    { "3", "배우자" }, { "4", "직계비속 자녀" }, { "5", "직계비속 자녀 외" }, { "6", "형제자매" }, { "7", "수급자" },
    { "8", "위탁아동" }, { "9", "기타" } };

// An amount of the tax service's and the other evidence together.
QString both(const char *nts, const char *other)
{
    // In SQL a sum with a NULL is NULL, so without COALESCE an amount with only one kind of
    // evidence would vanish: 300 and NULL must give 300.
    return QStringLiteral("COALESCE(L.%1, 0) + COALESCE(L.%2, 0)").arg(QLatin1String(nts), QLatin1String(other));
}

report::BuiltInResult deductionDeclaration(db::Connection &c, const QStringList &v)
{
    const QString year = value(v, 0);
    const QString empNo = value(v, 1);
    // Each relation adds a branch such as WHEN '3' THEN '3.배우자', so the code is printed in front
    // of the name. There is no ELSE: a code outside the list leaves the relation empty.
    QString relation = QStringLiteral("CASE L.YCAL_RERA");
    for (const Relation &r : kRelations)
        relation += QStringLiteral(" WHEN '%1' THEN '%1.%2'").arg(QLatin1String(r.code), QString::fromUtf8(r.name));
    relation += QStringLiteral(" END");
    // Both '1' and '2' print an "O"; another value or NULL gives NULL and leaves the cell blank.
    auto flag = [](const char *column) {
        return QStringLiteral("CASE WHEN L.%1 IN ('1', '2') THEN 'O' END").arg(QLatin1String(column));
    };
    ReportStatement s;
    // The column aliases are the link to the rest of the function: the total row and the table
    // columns below find their values by these names, so a renamed alias has to change there too.
    s.sql = QStringLiteral("SELECT L.YCAL_SEQ_NO, ") + relation + QStringLiteral(" YCAL_RERA_NAME, L.YCAL_NAME, ")
        + QStringLiteral("CASE WHEN L.YCAL_CNTR = '9' THEN '외국인' ELSE '내국인' END YCAL_CNTR_NAME, ")
        + flag("YCAL_BASI") + QStringLiteral(" BASI_MARK, ") + flag("YCAL_OBST") + QStringLiteral(" OBST_MARK, ")
        + flag("YCAL_OLD_YN") + QStringLiteral(" OLD_MARK, ") + flag("YCAL_CHID") + QStringLiteral(" CHID_MARK, ")
        + both("YCAL_INSU_AMT", "YCAL_INSU2_AMT") + QStringLiteral(" INSU_AMT, ")
        + both("YCAL_MEDI_AMT", "YCAL_MEDI2_AMT") + QStringLiteral(" MEDI_AMT, ")
        + both("YCAL_EDUC_AMT", "YCAL_EDUC2_AMT") + QStringLiteral(" EDUC_AMT, ")
        + QStringLiteral("COALESCE(L.YCAL_CARD_AMT, 0) + COALESCE(L.YCAL_CARD2_AMT, 0) + COALESCE(L.YCAL_DEBT_AMT, 0)"
                         " + COALESCE(L.YCAL_DEBT2_AMT, 0) + COALESCE(L.YCAL_CASH_AMT, 0) CARD_AMT, ")
        + QStringLiteral(
            "COALESCE(L.YCAL_MART_3M_AMT, 0) + COALESCE(L.YCAL_MART2_3M_AMT, 0) + COALESCE(L.YCAL_MART_AMT,"
            " 0) + COALESCE(L.YCAL_MART2_AMT, 0) + COALESCE(L.YCAL_TRAN_AMT, 0) + COALESCE(L.YCAL_TRAN2_AMT,"
            " 0) + COALESCE(L.YCAL_BOOK_3M_AMT, 0) + COALESCE(L.YCAL_BOOK2_3M_AMT, 0)"
            " + COALESCE(L.YCAL_BOOK_AMT, 0) + COALESCE(L.YCAL_BOOK2_AMT, 0) MART_AMT, ")
        + both("YCAL_GIBU_AMT", "YCAL_GIBU2_AMT")
        + QStringLiteral(" GIBU_AMT FROM QE023DT L WHERE L.YCAL_YEAR = :pYCAL_YEAR AND L.EMP_NO = :pEMP_NO"
                         " ORDER BY L.YCAL_SEQ_NO");
    s.params = { { QStringLiteral("pYCAL_YEAR"), year }, { QStringLiteral("pEMP_NO"), empNo } };
    auto list = reports::readRows(c, s);

    // The heading is read apart from the persons, so name and department appear even when the year
    // has no rows for the employee. The department is the one held on 31 December of the
    // settlement year, not today's.
    db::Query head(c,
        QStringLiteral("SELECT C.EMP_K_NAME, ")
            + AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pAS_OF"), QStringLiteral("ANN_AFF_DEPT_NAME"))
            + QStringLiteral(" FROM QA010MS C WHERE C.EMP_NO = :pEMP_NO"));
    head.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pAS_OF"), year + QStringLiteral("-12-31")).exec();
    // An unknown number leaves name and department blank in the heading and does not stop the
    // report.
    const bool found = head.next();

    ReportRowsSpec spec;
    // Only the amounts are added up; the total row's label goes into the relation column, which
    // holds text.
    spec.summed = QStringList { "INSU_AMT", "MEDI_AMT", "EDUC_AMT", "CARD_AMT", "MART_AMT", "GIBU_AMT" };
    spec.totalLabelField = QStringLiteral("YCAL_RERA_NAME");
    TableLayout layout;
    layout.title = QStringLiteral("%1년 소득공제신고서").arg(year);
    layout.programId = QStringLiteral("QEI113");
    layout.landscape = true;
    layout.headerLines << QStringLiteral("사원번호: %1   성명: %2   부서: %3")
                              .arg(empNo, found ? head.str(0) : QString(), found ? head.str(1) : QString());
    layout.columns
        = { text("YCAL_SEQ_NO", "번호", 10), text("YCAL_RERA_NAME", "관계", 36), text("YCAL_NAME", "성명", 20),
              text("YCAL_CNTR_NAME", "내외국인", 16), text("BASI_MARK", "기본", 10), text("OBST_MARK", "장애", 10),
              text("OLD_MARK", "경로", 10), text("CHID_MARK", "자녀", 10), amount("INSU_AMT", "보험료", 24),
              amount("MEDI_AMT", "의료비", 24), amount("EDUC_AMT", "교육비", 24), amount("CARD_AMT", "신용카드등", 24),
              amount("MART_AMT", "시장·교통·도서", 26), amount("GIBU_AMT", "기부금", 24) };
    layout.footerLines << QStringLiteral("금액은 국세청 자료와 기타 자료의 합계입니다.");
    return reports::tableResult(layout, reports::tableRows(*list, spec));
}

} // namespace settlement_reports

const report::BuiltInRegistry &settlementReports()
{
    using namespace settlement_reports;
    // Built once, on the first call, and kept until the program ends, so the reference handed out
    // stays valid.
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // The refusal is asked for at each request and not while the registry is built; a result
        // taken here would stay fixed for as long as the program runs.
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // Both documents that use this check write the employee as the second value, after the
        // year. A document with another order needs a check of its own.
        auto ownYear = [](const QStringList &v) { return ownSettlementRefusal(value(v, 1)); };
        r.add({ QStringLiteral("yearend.mrd"), ownYear, yearEndReceipt });
        const struct
        {
            const char *file;
            RetirementCopy copy;
        } receipts[] = { { "emp_end(소득자)_2017.mrd", RetirementCopy::Earner },
            { "emp_end_2017.mrd", RetirementCopy::Issuer }, { "emp_end_2017(보고).mrd", RetirementCopy::Report },
            { "emp_pay_end.mrd", RetirementCopy::PaymentStatement } };
        for (const auto &receipt : receipts) {
            // The builder captures the copy by value because it outlives this loop and the table
            // above, while the registry goes on calling it.
            const RetirementCopy copy = receipt.copy;
            r.add({ QString::fromUtf8(receipt.file), hrOnly,
                [copy](db::Connection &c, const QStringList &v) { return retirementReceipt(c, v, copy); } });
        }
        r.add({ QStringLiteral("emp_end_detail.mrd"), hrOnly, retirementDetail });
        r.add({ QStringLiteral("간이지급명세서.mrd"), hrOnly, halfYearReport });
        r.add({ QStringLiteral("tax_print.mrd"), ownYear, deductionDeclaration });
        return r;
    }();
    return registry;
}

} // namespace insa::settlement
