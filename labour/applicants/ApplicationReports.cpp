/*
 * Builds three recruiting reports and lists them in a registry under their .mrd names. A report
 * takes its parameters, fetches the rows through applications() and then either draws a form on
 * one tall detail band or describes a table. The two forms wrap their rows in ApplicationRows, so
 * that a field on the form may name a composed text as well as a column, and they hand report and
 * rows back together. Positions on a form come from a running y, so changing one step moves all
 * that follows.
 */
#include "labour/applicants/ApplicationReports.h"

#include "database/procs/labour/applicants/ApplicantSql.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/reports/FormSheet.h"
#include "framework/reports/ReportRows.h"
#include "labour/applicants/ApplicationPrintSource.h"
#include "platform/data/DataSet.h"

#include <QDate>

namespace insa::labour {

using reports::FormSheet;
using reports::ReportStatement;

namespace {

const auto value = reports::parameter;

// The applications of an intake (every one, or the one numbered; of a turn when given), from the
// screening table or, when it holds none of the intake, from the archive.
std::unique_ptr<data::DataSet> applications(
    db::Connection &c, bool print, const QString &intake, const QString &turn, const QString &number)
{
    // The screening table is tried first. The test at the end of the loop counts the filtered
    // rows, so a number or turn not found there is looked for in the archive even when the table
    // holds other applications of the intake.
    for (const char *table : { "QG910MS", "QG910MS_BACK" }) {
        ApplicationSqlOptions options;
        options.table = QLatin1String(table);
        options.print = print;
        ReportStatement s;
        s.sql = ApplicationSelectSql(options) + QStringLiteral(" WHERE A.CHK_GISU = :pGISU");
        s.params << qMakePair(QStringLiteral("pGISU"), QVariant(intake));
        // The current day is bound for the interview sheet alone; the two forms pass print = true
        // and get no such parameter.
        if (!print)
            s.params << qMakePair(QStringLiteral("pTODAY"), QVariant(QDate::currentDate().toString(Qt::ISODate)));
        // An empty turn or number adds no condition and so widens the selection. The values are
        // bound as parameters and do not enter the SQL text.
        if (!turn.isEmpty()) {
            s.sql += QStringLiteral(" AND A.CNT_NO = :pCNT_NO");
            s.params << qMakePair(QStringLiteral("pCNT_NO"), QVariant(turn));
        }
        if (!number.isEmpty()) {
            s.sql += QStringLiteral(" AND A.LAB_NO = :pLAB_NO");
            s.params << qMakePair(QStringLiteral("pLAB_NO"), QVariant(number));
        }
        // Has to follow the conditions added above; it also sets the order of the records.
        s.sql += QStringLiteral(" ORDER BY A.LAB_NO");
        auto rows = reports::readRows(c, s);
        // The archive's result is returned even when it is empty: "nothing found" reaches the
        // caller as a set of 0 records, not as null.
        if (rows->recordCount() > 0 || QLatin1String(table) != QLatin1String("QG910MS"))
            return rows;
    }
    return {};
}

// The application rows with the texts the application prints compose, owning its rows.
class ApplicationRows : public print::RecordSource
{
public:
    explicit ApplicationRows(std::unique_ptr<data::DataSet> rows)
        : m_rows(std::move(rows))
        , m_source(m_rows.get())
    {
    }
    bool first() override { return m_source.first(); }
    bool next() override { return m_source.next(); }
    // Goes through ApplicationPrintSource, so composed names such as BIRTH work beside plain
    // columns.
    QString fieldText(const QString &name) const override { return m_source.fieldText(name); }

private:
    // Declared before m_source, which is built on a pointer to these rows: members are constructed
    // in this order and destroyed in reverse.
    std::unique_ptr<data::DataSet> m_rows;
    ApplicationPrintSource m_source;
};

// The report was built with the bare pointer of these rows. Moving the unique_ptr leaves the
// object at its address, and the result takes over the ownership of both.
report::BuiltInResult formResult(std::unique_ptr<print::Report> report, std::unique_ptr<ApplicationRows> rows)
{
    report::BuiltInResult result;
    result.report = std::move(report);
    result.source = std::move(rows);
    return result;
}

const QString kNoApplications = QStringLiteral("출력할 지원서가 없습니다.");

// A caption and a field beside it.
void pair(FormSheet &s, double x, double y, double captionWidth, double fieldWidth, const QString &caption,
    const QString &field)
{
    s.caption(x, y, captionWidth, 7, caption);
    s.field(x + captionWidth, y, fieldWidth, 7, field);
}

// A block of lines: its title over the row labels, the column headings and a line per row
// (`rows`: the key put into each column's field pattern and the row's label); `lefts` are the
// columns' left edges, the last one reaching the width. Returns the y below it.
struct BlockColumn
{
    // Both are UTF-8 literals; `field` is a pattern whose %1 takes the key of the row.
    const char *caption, *field;
};
double block(FormSheet &s, double y, double w, const QString &title,
    const QList<QPair<const char *, const char *>> &rows, const QList<BlockColumn> &columns, const QList<double> &lefts)
{
    // With lefts 22, 72 and 132 the columns are 50, 60 and w - 132 wide, and the row labels get
    // the 22 to their left. `lefts` needs at least one entry per column.
    auto width = [&](qsizetype i) { return (i + 1 < lefts.size() ? lefts.at(i + 1) : w) - lefts.at(i); };
    s.caption(0, y, lefts.first(), 7, title);
    for (qsizetype i = 0; i < columns.size(); ++i)
        s.caption(lefts.at(i), y, width(i), 7, QString::fromUtf8(columns.at(i).caption));
    for (const auto &[key, label] : rows) {
        // Moved on before drawing, as the headings take the first line: from y = 100 with 3 rows,
        // the headings stand at 100 and the rows at 107, 114 and 121.
        y += 7;
        s.caption(0, y, lefts.first(), 7, QString::fromUtf8(label), 8.5, Qt::AlignCenter, false);
        // The key "HGH" turns "%1_SCHL_NAME" into HGH_SCHL_NAME; the key "2" turns "CERT_NAME%1"
        // into CERT_NAME2.
        for (qsizetype i = 0; i < columns.size(); ++i)
            s.field(lefts.at(i), y, width(i), 7, QString::fromUtf8(columns.at(i).field).arg(QLatin1String(key)));
    }
    // 7 for the last row and 3 of space: a last row at 121 gives 131.
    return y + 10;
}

// lab_recruit.mrd (intake, application number): the application form, a page per application.
report::BuiltInResult applicationForm(db::Connection &c, const QStringList &v)
{
    // This report has no turn parameter, so the turn is left empty. An empty application number
    // selects the whole intake.
    auto rows = applications(c, true, value(v, 0), QString(), value(v, 1));
    if (!rows || rows->recordCount() == 0)
        return { kNoApplications, nullptr, nullptr };
    // Created before the report, which is given its pointer, and handed over together with it at
    // the end.
    auto source = std::make_unique<ApplicationRows>(std::move(rows));
    auto report = reports::formReport(QStringLiteral("입사지원서"), QStringLiteral("QGI030"), source.get());
    // The band is 270 high and the layout below runs down to 236; anything added has to fit into
    // the rest.
    print::ReportBand *band = report->addBand(print::ReportBand::Detail, QStringLiteral("Form"), 270);
    FormSheet s(band);
    const double w = report->designWidth();
    s.text(0, 0, w, 12, QStringLiteral("입 사 지 원 서"), 18, Qt::AlignCenter, true);
    s.field(w - 40, 14, 40, 7, QStringLiteral("LAB_NO"));
    double y = 24;
    const double half = w / 2;
    pair(s, 0, y, 22, half - 22, QStringLiteral("1지망"), QStringLiteral("WORK_AREA1"));
    pair(s, half, y, 22, half - 22, QStringLiteral("2지망"), QStringLiteral("WORK_AREA2"));
    y += 7;
    pair(s, 0, y, 22, half - 22, QStringLiteral("3지망"), QStringLiteral("WORK_AREA3"));
    pair(s, half, y, 22, half - 22, QStringLiteral("근무형태"), QStringLiteral("WORK_FORM"));
    y += 10;
    pair(s, 0, y, 22, half - 22, QStringLiteral("성명(한글)"), QStringLiteral("LAB_K_NAME"));
    pair(s, half, y, 22, half - 22, QStringLiteral("성명(한자)"), QStringLiteral("LAB_C_NAME"));
    y += 7;
    pair(s, 0, y, 22, half - 22, QStringLiteral("생년월일"), QStringLiteral("BIRTH"));
    pair(s, half, y, 22, half - 22, QStringLiteral("성별"), QStringLiteral("SEX_TYPE"));
    y += 7;
    pair(s, 0, y, 22, w - 22, QStringLiteral("현주소"), QStringLiteral("ADDRESS"));
    y += 7;
    pair(s, 0, y, 22, half - 22, QStringLiteral("전화"), QStringLiteral("HOME"));
    pair(s, half, y, 22, half - 22, QStringLiteral("휴대폰"), QStringLiteral("MOBILE"));
    y += 7;
    pair(s, 0, y, 22, half - 22, QStringLiteral("E-Mail"), QStringLiteral("LAB_EMAIL"));
    s.caption(half, y, 22, 7, QStringLiteral("근무가능기간"));
    // The space beside the caption is shared equally by the two dates.
    s.field(half + 22, y, (half - 22) / 2, 7, QStringLiteral("WORK_DAY_FROM"));
    s.field(half + 22 + (half - 22) / 2, y, (half - 22) / 2, 7, QStringLiteral("WORK_DAY_TO"));
    y += 10;

    const QList<double> lefts { 22, 72, 132 };
    // The keys become part of the field names: HGH_PERIOD and its like are composed by the source,
    // while the school and department names go straight to the data set.
    y = block(s, y, w, QStringLiteral("학력"), { { "HGH", "고등학교" }, { "UNI", "대학교" }, { "GUNI", "대학원" } },
        { { "기간", "%1_PERIOD" }, { "학교명", "%1_SCHL_NAME" }, { "학과", "%1_SCHL_DEPT" } }, lefts);
    y = block(s, y, w, QStringLiteral("경력"), { { "1", "1" }, { "2", "2" }, { "3", "3" } },
        { { "기간", "CAR_PERIOD%1" }, { "근무처", "CAR_DEPT%1" }, { "담당업무", "CAR_JOB%1" } }, lefts);
    // Its own column edges make the middle column 90 wide instead of 60, at the expense of the
    // last one.
    y = block(s, y, w, QStringLiteral("자격면허"), { { "1", "1" }, { "2", "2" }, { "3", "3" }, { "4", "4" } },
        { { "취득일", "ACQU_DATE%1" }, { "자격명", "CERT_NAME%1" }, { "급수", "LICE_GRADE%1" } }, { 22, 72, 162 });
    pair(s, 0, y, 22, half - 22, QStringLiteral("병역"), QStringLiteral("MIL_NAME"));
    pair(s, half, y, 22, half - 22, QStringLiteral("개인장비"), QStringLiteral("EQUIPMENT"));
    y += 14;
    s.text(0, y, w, 12,
        QStringLiteral("귀사에 입사하고자 본 지원서를 제출하오며, 기재 내용에 허위나 오류가 있을 경우 합격 또는 "
                       "채용이 취소됨에 동의 합니다."),
        9.5, Qt::AlignCenter);
    y += 14;
    // WRI_YMD is no column: the source composes it from WRI_DATE.
    band->addField(QStringLiteral("qrdWRI_YMD"), QRectF(0, y, w, 7), QStringLiteral("WRI_YMD"), report::reportFont(9.5),
        Qt::AlignCenter);
    y += 9;
    s.text(w - 90, y, 25, 7, QStringLiteral("지 원 자 :"), 9.5, Qt::AlignRight | Qt::AlignVCenter);
    // The name sits between its label, which ends at w - 65, and the seal mark, which starts at w
    // - 18.
    band->addField(QStringLiteral("qrdSIGN_NAME"), QRectF(w - 63, y, 45, 7), QStringLiteral("LAB_K_NAME"),
        report::reportFont(9.5), Qt::AlignCenter);
    s.text(w - 18, y, 18, 7, QStringLiteral("(인)"), 9.5);
    y += 12;
    s.text(0, y, w, 8, CompanyIdentity::installed().mailSignature, 11, Qt::AlignCenter, true);
    return formResult(std::move(report), std::move(source));
}

// lab_print_info.mrd (intake, application number or empty for all): the consent to the collection
// and use of personal data, a page per application.
report::BuiltInResult consentForm(db::Connection &c, const QStringList &v)
{
    auto rows = applications(c, true, value(v, 0), QString(), value(v, 1));
    if (!rows || rows->recordCount() == 0)
        return { kNoApplications, nullptr, nullptr };
    auto source = std::make_unique<ApplicationRows>(std::move(rows));
    auto report
        = reports::formReport(QStringLiteral("개인정보 수집·이용 동의서"), QStringLiteral("QGI030"), source.get());
    print::ReportBand *band = report->addBand(print::ReportBand::Detail, QStringLiteral("Form"), 270);
    FormSheet s(band);
    const double w = report->designWidth();
    const QString company = CompanyIdentity::installed().mailSignature;
    s.text(0, 0, w, 14, report->title(), 18, Qt::AlignCenter, true);
    double y = 22;
    s.text(0, y, w, 14,
        QStringLiteral("%1는 채용 전형을 위하여 아래와 같이 지원자의 개인정보를 수집·이용하고자 합니다. 내용을 "
                       "읽으신 후 동의 여부를 표시하여 주십시오.")
            .arg(company),
        9.5);
    y += 18;
    const struct
    {
        const char *caption, *text;
    } items[] = {
        { "수집 항목",
            "성명, 생년월일, 성별, 주소, 전화번호, 휴대폰 번호, 전자우편, 학력, 경력, 자격, 병역 등 "
            "입사지원서에 적은 사항" },
        { "수집·이용 목적", "지원자의 확인, 서류 및 면접 전형, 합격 여부의 통지, 입사 후의 인사 관리" },
        { "보유·이용 기간", "채용 절차가 끝날 때까지(채용된 경우 근로관계가 끝날 때까지)" },
        { "동의 거부 권리", "지원자는 동의를 거부할 수 있으며, 거부하는 경우 채용 전형에 참여할 수 없습니다." },
    };
    // Four items of 16 take y from 40 to 104, and the content ends at 177 of the band's 270. An
    // added item moves everything below it down by 16.
    for (const auto &item : items) {
        s.caption(0, y, 36, 16, QString::fromUtf8(item.caption));
        s.caption(36, y, w - 36, 16, QString::fromUtf8(item.text), 9, Qt::AlignLeft | Qt::AlignVCenter, false);
        y += 16;
    }
    y += 8;
    // Plain text: both boxes are printed open on every page, whatever the data holds.
    s.text(0, y, w, 8, QStringLiteral("위의 개인정보 수집·이용에   동의함 □      동의하지 않음 □"), 10.5,
        Qt::AlignCenter, true);
    y += 20;
    band->addField(QStringLiteral("qrdWRI_YMD"), QRectF(0, y, w, 7), QStringLiteral("WRI_YMD"), report::reportFont(9.5),
        Qt::AlignCenter);
    y += 12;
    s.text(w - 110, y, 30, 7, QStringLiteral("생년월일 :"), 9.5, Qt::AlignRight | Qt::AlignVCenter);
    band->addField(QStringLiteral("qrdBIRTH"), QRectF(w - 78, y, 50, 7), QStringLiteral("BIRTH"),
        report::reportFont(9.5), Qt::AlignCenter);
    y += 9;
    s.text(w - 110, y, 30, 7, QStringLiteral("지 원 자 :"), 9.5, Qt::AlignRight | Qt::AlignVCenter);
    band->addField(QStringLiteral("qrdLAB_K_NAME"), QRectF(w - 78, y, 50, 7), QStringLiteral("LAB_K_NAME"),
        report::reportFont(9.5), Qt::AlignCenter);
    s.text(w - 25, y, 25, 7, QStringLiteral("(서명)"), 9.5);
    y += 16;
    s.text(0, y, w, 8, company + QStringLiteral(" 귀중"), 11, Qt::AlignCenter, true);
    return formResult(std::move(report), std::move(source));
}

// lab_print.mrd (intake, turn, application number or empty for all): the interview sheet, a line per
// applicant with empty columns for the interviewers' marks.
report::BuiltInResult interviewSheet(db::Connection &c, const QStringList &v)
{
    auto rows = applications(c, false, value(v, 0), value(v, 1), value(v, 2));
    // Tests for null alone: a set of 0 records passes and goes on to the table, unlike in the two
    // forms.
    if (!rows)
        return { kNoApplications, nullptr, nullptr };
    // No total row: the sheet is filled in by hand.
    reports::ReportRowsSpec spec;
    spec.total = false;
    report::TableLayout layout;
    layout.title = QStringLiteral("면접표");
    layout.programId = QStringLiteral("QGI030");
    layout.landscape = true;
    // An empty turn prints as 전체, in line with the selection, which then takes every turn. Both
    // values go in by one arg() call, so a "%2" inside the first is not mistaken for the place of
    // the second.
    layout.headerLines << QStringLiteral("기수: %1   회차: %2   면접일:            면접관:")
                              .arg(value(v, 0), value(v, 1).isEmpty() ? QStringLiteral("전체") : value(v, 1));
    const auto text = reports::textColumn;
    // The widths add up to 284; keep that total in mind when a column is widened or added.
    layout.columns = { text("LAB_NO", "지원번호", 20), text("LAB_K_NAME", "성명", 18), text("SEX_TYPE", "성별", 10),
        text("EMP_AGE", "나이", 10), text("LAB_MOBI", "휴대폰", 28), text("WORK_AREA1", "1지망", 26),
        text("WORK_AREA2", "2지망", 26), text("WORK_DAY_FROM", "근무시작", 20), text("WORK_DAY_TO", "근무종료", 20),
        text("MARK_ATTITUDE", "태도", 13), text("MARK_LOOK", "용모", 13), text("MARK_EXPERIENCE", "경험", 13),
        text("MARK_WILL", "적극성", 13), text("MARK_TOTAL", "종합", 13), text("MARK_PASS", "합격", 13),
        text("MARK_REMARK", "비고", 28) };
    return reports::tableResult(layout, reports::tableRows(*rows, spec));
}

} // namespace

const report::BuiltInRegistry &applicationReports()
{
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid; C++ runs this initialisation once even when several threads arrive together.
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // Ignores the parameters, so the answer does not depend on the intake or application asked
        // for; all three reports share it.
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        r.add({ QStringLiteral("lab_recruit.mrd"), hrOnly, applicationForm });
        r.add({ QStringLiteral("lab_print_info.mrd"), hrOnly, consentForm });
        r.add({ QStringLiteral("lab_print.mrd"), hrOnly, interviewSheet });
        return r;
    }();
    return registry;
}

} // namespace insa::labour
