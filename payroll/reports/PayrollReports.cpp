#include "payroll/reports/PayrollReports.h"

#include "database/procs/payroll/LedgerSql.h"
#include "database/procs/payroll/Months.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/reports/BankTransferSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/image/JpegSignature.h"

namespace insa::payroll {

using report::TableColumn;
using report::TableLayout;
using reports::ReportRowsSpec;
using reports::ReportStatement;

namespace {

QString value(const QStringList &values, int index)
{
    return values.value(index).trimmed();
}

TableColumn text(const char *field, const char *title, double width)
{
    return { QLatin1String(field), QString::fromUtf8(title), width, false };
}

TableColumn amount(const char *field, const char *title, double width)
{
    return { QLatin1String(field), QString::fromUtf8(title), width, true };
}

// The pay period of a month ("" and "" for a month that is none).
QPair<QString, QString> payPeriod(db::Connection &c, const QString &month)
{
    TQWorkVar var;
    if (!validMonth(month) || !InitWorkVar(c, var, QString(), nullptr) || !InitWorkVar(c, var, month, nullptr))
        return {};
    return { var.FromDate, var.ToDate };
}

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
    const lib::PayrollExclusions excluded = lib::PayrollExclusions::read(c);
    QString asOf = value(v, 2);
    // Printed before any search: the date the search would have taken.
    if (asOf.isEmpty())
        asOf = bankTransferAsOfDate(c, month, code, payPeriod(c, month).second, excluded.pay);
    auto list = reports::readRows(c, bankTransferStatement({ month, code, asOf, 1, excluded.bank }));
    ReportRowsSpec spec;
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
    const QString from = value(v, 6);
    const QString to = value(v, 7);
    const bool regular = code == u"01";
    // Names as of the period's end for regular pay, else as of the pay date.
    const QString asOf = regular && !to.isEmpty() ? to : value(v, 2);

    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(
            EmpColsBasic, QStringLiteral("C"), SqlExpr("COALESCE(CAST(:pAS_OF AS VARCHAR(10)), A.PAY_DATE)"), true)
        + QStringLiteral(
            " A.PAY_DATE, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, A.CHECK_YN, A.CHECK_DATE, ")
        + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE")) + QStringLiteral(" PAY_NAME, ");
    if (regular) {
        sql += attendanceDaysColumnSQL(
                   kWorkedDayKinds, QStringLiteral(":pFROM_DATE"), QStringLiteral(":pTO_DATE"), "WORK_01_CNT")
            + QStringLiteral(", ");
        for (const char *item : { "B033", "B022", "C003" })
            sql += remarkHoursColumnSQL(item) + QStringLiteral(", ");
    } else {
        sql += QStringLiteral("0 WORK_01_CNT, 0 WORK_B033_HOUR, 0 WORK_B022_HOUR, 0 WORK_C003_HOUR, ");
    }
    sql += QStringLiteral("(SELECT R_YEAR_HOLI FROM QB100MS H WHERE H.EMP_NO = A.EMP_NO AND H.WORK_MONT = A.PAY_YM)"
                          " R_YEAR_HOLI FROM QD110MS A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO"
                          " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO");
    ReportStatement head { sql,
        { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code },
            { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pAS_OF"), asOf } } };
    if (regular)
        head.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(from))
                    << qMakePair(QStringLiteral("pTO_DATE"), QVariant(to));
    auto row = reports::readRows(c, head);
    if (row->isEmpty()) {
        report::BuiltInResult none;
        none.refusal = QStringLiteral("%1 %2 급상여 자료가 없습니다.").arg(shownMonth(month), empNo);
        return none;
    }
    auto f = [&](const char *name) { return row->fieldByName(QLatin1String(name)).asString(); };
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
    layout.footerLines << QStringLiteral("실수령액: %1원")
                              .arg(reports::amountText(row->fieldByName(QStringLiteral("PAY_REAL_AMT")).asInteger()));
    if (february2024)
        layout.footerLines << QStringLiteral(
            "※ 2월 급여의 소득세와 지방소득세에는 2023년 귀속 연말정산의 정산분이 포함되어 있습니다.");
    layout.footerLines << (f("CHECK_YN") == u"Y" ? QStringLiteral("급여확정: 본인 확인 (%1)").arg(f("CHECK_DATE"))
                                                 : QStringLiteral("급여확정: 미확인"));
    if (regular)
        layout.footerLines << QStringLiteral("급여에 포함된 근로시간 범위내에서 당월 급여명세서에 명시된 연장근로, "
                                             "야간근로, 휴일근로 시간을 근무하였음을 본인이 직접 확인하고 서명합니다.");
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

} // namespace

const report::BuiltInRegistry &payrollReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        r.add({ QStringLiteral("PAY_BANK.mrd"), hrOnly, bankReport });
        auto ownStatement = [](const QStringList &v) { return reports::ownPayRefusal({ value(v, 3) }); };
        r.add({ QStringLiteral("PAY_REP_sign.mrd"), ownStatement,
            [](db::Connection &c, const QStringList &v) { return statementReport(c, v, false); } });
        r.add({ QStringLiteral("PAY_REP_sign_202402.mrd"), ownStatement,
            [](db::Connection &c, const QStringList &v) { return statementReport(c, v, true); } });
        return r;
    }();
    return registry;
}

} // namespace insa::payroll
