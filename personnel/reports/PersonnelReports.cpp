/*
 * Builds the personnel card and the staff list with photos, and registers them under the
 * definition names by which they are requested. Each registry entry joins a name, a refusal check
 * and a builder that takes the connection and the positional parameters. A builder gathers all its
 * rows into a table source, lays out bands that refer to the source's fields by name, and returns
 * report and source together, because the report only points to the source. The card takes its
 * employees from one parameter or from the staff list's search; photos are loaded beforehand and
 * looked up by employee number.
 */
#include "personnel/reports/PersonnelReports.h"

#include "database/procs/personnel/rules/StaffListQuery.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/image/JpegSignature.h"

#include <QDate>
#include <QHash>
#include <QPen>

namespace insa::personnel {

using print::ReportBand;
using report::reportFont;

namespace {

// Parameters are read by position, so value(v, 0) is the first one in the list.
const auto value = reports::parameter;

// ---- The personnel card: the employee's particulars beside the photo, then the sections of the
// card, each a heading row ("H": the section and its column titles) and its rows (C1..C6).

constexpr int kCells = 6;
// Stands in the last field of a heading row. Data rows carry an empty string there, and the two
// detail bands of cardReport choose their rows by this difference.
const QString kHeadingRow = QStringLiteral("H");

struct CardSection
{
    // The name by which callers ask for the section; cardRows compares it exactly.
    const char *key;
    const char *title;
    // A section with fewer columns must still fill all six: "Luni" has an empty sixth title and
    // selects '' as C6, because cardRows reads six result columns for every section.
    const char *headings[kCells];
    // Columns C1..C6 over the section's rows of :pEMP_NO, in the card's order.
    QString (*sql)();
};

// Returns SQL text, not a value: the expression is spliced into a section's select in place of a
// %n marker.
QString code(const char *head, const char *column)
{
    return CodeNameSQL(QString::fromLatin1(head), SqlExpr(QString::fromLatin1(column)));
}

// The order here is the order on the card, whatever the order of the keys a caller passes. Result
// columns are read by position, so the order in each select has to match the headings; the aliases
// C1 to C6 do not decide it. The lambdas capture nothing, which lets them convert to the plain
// function pointer.
const CardSection kSections[] = {
    { "Fam", "가족", { "관계", "성명", "학력", "직업", "직장", "동거" },
        [] {
            // All the expressions go into a single arg() call, which replaces the markers in one
            // pass. Chained calls would also search the text already inserted.
            return QStringLiteral("select %1 C1, A.FAM_NAME C2, %2 C3, %3 C4, A.FAM_COMP_NAME C5, A.FAM_WITH_YN C6"
                                  " from QA020MS A where A.EMP_NO = :pEMP_NO order by A.FAM_REL_CODE, A.FAM_SEQ_NO")
                .arg(code("Q018", "A.FAM_REL_CODE"), code("Q028", "A.FAM_SCHS_CODE"), code("Q029", "A.FAM_JOB_CODE"));
        } },
    { "Schs", "학력", { "입학년월", "졸업년월", "학력", "학교", "전공", "비고" },
        [] {
            // School and major are looked up by three-part keys in subqueries rather than joins,
            // so a record whose school or major is not in the tables still prints, with that cell
            // empty.
            return QStringLiteral(
                "select A.SCHS_ENT_YM C1, A.SCHS_GRA_YM C2, %1 C3, (select EDUC_NAME from QJ020MS where EDUC_CLAS ="
                " A.SCHS_SCHL_CLAS_CODE and AREA_CODE = A.SCHS_SCHL_AREA_CODE and EDUC_CODE = A.SCHS_SCHL_EDUC_CODE)"
                " C4, (select SUBJ_NAME from QJ030DT where CLAS_CODE = A.SCHS_MJR_CLAS_CODE and COUR_CODE ="
                " A.SCHS_MJR_COUR_CODE and SUBJ_CODE = A.SCHS_MJR_SUBJ_CODE) C5, A.SCHS_REM C6"
                " from QA030MS A where A.EMP_NO = :pEMP_NO order by A.SCHS_ENT_YM desc, A.SCHS_GRA_YM desc")
                .arg(code("Q028", "A.SCHS_CODE"));
        } },
    { "Care", "경력", { "입사일자", "퇴사일자", "회사", "부서", "직위", "경력년월" },
        [] {
            return QStringLiteral("select CARE_ENT_DATE C1, CARE_RET_DATE C2, CARE_COMP_NAME C3, CARE_DEPT_NAME C4,"
                                  " CARE_POS_NAME C5, CARE_YEAR C6 from QA040MS where EMP_NO = :pEMP_NO"
                                  " order by CARE_ENT_DATE desc");
        } },
    { "Lice", "자격/면허", { "취득일자", "구분", "자격/면허", "등급", "증번호", "발행처" },
        [] {
            // The sequence number settles the order of certificates obtained on the same date, the
            // later number first.
            return QStringLiteral(
                "select A.LICE_DATE C1, %1 C2, (select CERT_NAME from QJ040DT where CERT_CLAS = A.LICE_CLAS_CODE"
                " and SPEC_CODE = A.LICE_SPEC_CODE and CERT_CODE = A.LICE_CERT_CODE) C3, A.LICE_GRADE C4,"
                " A.LICE_NO C5, A.LICE_ORGN_NAME C6 from QA050MS A where A.EMP_NO = :pEMP_NO"
                " order by A.LICE_DATE desc, A.LICE_SEQ_NO desc")
                .arg(code("Q066", "A.LICE_CLAS_CODE"));
        } },
    { "Awrd", "상벌", { "일자", "구분", "상벌", "상세구분", "사유", "시행기관" },
        [] {
            // The where clause lets through types 1 and 2 only, so the else branch means type 2.
            // If further types were admitted there, they would all print as 벌 until the case is
            // extended.
            return QStringLiteral("select A.AWRD_DATE C1, case A.AWRD_TYPE when '1' then '상' else '벌' end C2, %1 C3,"
                                  " A.AWRD_DETAIL_CODE C4, A.AWRD_REAS C5, A.AWRD_ORGN_NAME C6 from QA070MS A"
                                  " where A.EMP_NO = :pEMP_NO and A.AWRD_TYPE in ('1', '2')"
                                  " order by A.AWRD_DATE desc, A.AWRD_CODE")
                .arg(code("Q035", "A.AWRD_CODE"));
        } },
    { "Educ", "교육/훈련", { "시작일자", "종료일자", "교육과정", "교육기관", "실적", "수료여부" },
        [] {
            // The case has no else: any value other than Y or N gives null, and so an empty cell
            // instead of a wrong statement.
            return QStringLiteral("select A.EDUC_BGN_DATE C1, A.EDUC_END_DATE C2, %1 C3, A.EDUC_ORGN_NAME C4, %2 C5,"
                                  " case A.EDUC_FINI_YN when 'Y' then '수료' when 'N' then '미수료' end C6"
                                  " from QA090MS A where A.EMP_NO = :pEMP_NO order by A.EDUC_BGN_DATE desc")
                .arg(code("Q033", "A.EDUC_COUR_CODE"), code("Q036", "A.EDUC_RSLT_CODE"));
        } },
    { "Mexa", "건강검진", { "1차검진일자", "2차검진일자", "의료기관", "1차검진결과", "2차검진결과", "소견" },
        [] {
            // The left join keeps a check-up whose institution code has no row in QA190MS; only
            // the institution's name is then empty.
            return QStringLiteral("select A.MEXA_1_DATE C1, A.MEXA_2_DATE C2, B.HOSP_NAME C3, A.MEXA_RESULT1 C4,"
                                  " A.MEXA_RESULT2 C5, A.MEXA_OPIN C6 from QA180DT A left join QA190MS B"
                                  " on B.HOSP_CODE = A.MEXA_HOSP_CODE where A.EMP_NO = :pEMP_NO"
                                  " order by A.MEXA_1_DATE desc");
        } },
    { "Luni", "노조이력", { "시작일자", "종료일자", "노조직책", "노조내용", "비고", "" },
        [] {
            return QStringLiteral("select A.LUNI_BGN_DATE C1, A.LUNI_END_DATE C2, %1 C3, A.LUNI_CONT C4, A.LUNI_REM C5,"
                                  " '' C6 from QA120MS A where A.EMP_NO = :pEMP_NO order by A.LUNI_BGN_DATE desc")
                .arg(code("Q039", "A.LUNI_DUTY_CODE"));
        } },
    { "Ann", "발령", { "발령일자", "발령구분", "발령사유", "부서", "직위", "직급" },
        [] {
            // Confirmed orders only, the department by its own name as of the order's date (its
            // path would not fit the cell).
            return QStringLiteral("select A.ANN_DATE C1, %1 C2, %2 C3, %3 C4, %4 C5, %5 C6 from QA140MS A"
                                  " join QA140HS C on C.EMP_NO = A.EMP_NO and C.ANN_SEQ_NO = A.ANN_SEQ_NO"
                                  " where A.EMP_NO = :pEMP_NO order by A.ANN_DATE desc, A.ANN_SEQ_NO desc")
                .arg(code("Q041", "A.ANN_CODE"), code("Q042", "A.ANN_REAS_CODE"),
                    DeptPathSQL(
                        SqlExpr("A.ANN_AFF_DEPT_CODE"), SqlExpr("A.ANN_DATE"), QStringLiteral("DEPT_NAME"), true),
                    code("Q005", "C.ANN_POS_CODE"), code("Q006", "C.ANN_CLS_CODE"));
        } },
};

// The particulars beside the photo: caption and field, two pairs a line; a pair with a null
// caption is left out, one whose second caption is null spans the line.
struct Particular
{
    const char *caption;
    // Serves as field name in the report's source and as column name in the head query of
    // cardRows. EMP_ADDRESS is the exception, being composed there from two columns.
    const char *field;
};
// A line added here makes the card's header band taller by itself, but its fields must also be
// among the columns that the head query of cardRows selects.
const Particular kParticulars[][2] = {
    { { "사원번호", "EMP_NO" }, { "성명", "EMP_K_NAME" } },
    { { "한자성명", "EMP_C_NAME" }, { "영문성명", "EMP_E_NAME" } },
    { { "주민번호", "EMP_SOCID" }, { "생년월일", "EMP_BIRTH_DATE" } },
    { { "부서", "EMP_AFF_DEPT_NAME" }, { "재직구분", "EMP_STAY_NAME" } },
    { { "직위", "EMP_POS_NAME" }, { "직급", "EMP_CLS_NAME" } },
    { { "호봉", "EMP_SAL_CLS_NAME" }, { "직책", "EMP_DUTY_NAME" } },
    { { "입사일", "EMP_ENT_DATE" }, { "근무시작일", "EMP_WORK_BGN_DATE" } },
    { { "퇴직일", "EMP_RET_DATE" }, { "사원구분", "EMP_KIND_NAME" } },
    { { "휴대전화", "EMP_MOBIL_NO" }, { "전자우편", "EMP_EMAIL" } },
    { { "주소", "EMP_ADDRESS" }, { nullptr, nullptr } },
};

// The order of this list fixes the positions of the particulars in every card row. Ten lines of
// two pairs, less the empty one beside the address, give 19 fields.
QStringList particularFields()
{
    QStringList fields;
    for (const auto &line : kParticulars)
        for (const Particular &p : line)
            if (p.field)
                fields << QLatin1String(p.field);
    return fields;
}

// The employees' photos, by employee number, fitted for the card.
QHash<QString, QImage> photos(db::Connection &c, const QStringList &empNos)
{
    // An employee with no photo row, or with bytes that are not a JPEG, gets no entry; the lookup
    // by number then yields a null image.
    QHash<QString, QImage> out;
    db::Query q(c, QStringLiteral("SELECT EMP_PIC FROM QA010DT WHERE EMP_NO = :pEMP_NO"));
    for (const QString &e : empNos) {
        // One query object serves all employees, with the number bound anew for each.
        q.bind(QStringLiteral("pEMP_NO"), e).exec();
        if (!q.next())
            continue;
        const QByteArray jpeg = q.bytes(0);
        // The bytes are tested before decoding, so other content in the column is passed over. The
        // size 300 by 400 has the same 3 to 4 ratio as the card's picture area of 30 by 40.
        if (image::isJpeg(jpeg))
            out.insert(e, image::decodeJpeg(jpeg, QSize(300, 400)).image);
    }
    return out;
}

// The rows of the cards of the employees (in their order) with the sections given.
std::unique_ptr<print::TableSource> cardRows(db::Connection &c, const QStringList &empNos, const QStringList &sections)
{
    // The source is one flat table: each row repeats the 19 particulars, followed by the section
    // title, six cells and the row kind, 27 values in all. Values are appended in exactly the
    // order of this field list, so a change to one side needs the same change on the other.
    const QStringList particulars = particularFields();
    QStringList fields = particulars;
    fields << QStringLiteral("SECTION");
    for (int i = 1; i <= kCells; ++i)
        fields << QStringLiteral("C%1").arg(i);
    fields << report::kRowKindField;

    db::Query head(c,
        QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsPersonnel | EmpColsStep | EmpColsEmployment | EmpColsFamily | EmpColsPersonal,
                QStringLiteral("A"))
            + QStringLiteral(" ' ' TMP FROM QA010MS A WHERE A.EMP_NO = :pEMP_NO"));
    QList<QStringList> rows;
    for (const QString &empNo : empNos) {
        head.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        // A number without a row in QA010MS adds nothing to the table and so gets no card.
        if (!head.next())
            continue;
        QStringList person;
        for (const QString &f : particulars) {
            // The address is the two address columns joined by a blank; trimming removes that
            // blank when either part is empty.
            if (f == u"EMP_ADDRESS")
                person
                    << (head.str(QStringLiteral("EMP_ADDR1")) + u' ' + head.str(QStringLiteral("EMP_ADDR2"))).trimmed();
            else
                person << head.str(f);
        }
        for (const CardSection &s : kSections) {
            if (!sections.contains(QLatin1String(s.key)))
                continue;
            // The heading row is added before the section is queried, so a section without data
            // still prints its title and column titles. It also guarantees that an employee found
            // has rows at all, without which the group header with the particulars would not
            // appear.
            QStringList heading = person;
            heading << QString::fromUtf8(s.title);
            for (const char *h : s.headings)
                heading << QString::fromUtf8(h);
            heading << kHeadingRow;
            rows << heading;
            // Each section is a query of its own for each employee: 20 full cards of nine sections
            // take 180 section queries, besides those for the particulars and photos.
            db::Query q(c, s.sql());
            q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
            while (q.next()) {
                QStringList row = person;
                row << QString::fromUtf8(s.title);
                for (int i = 0; i < kCells; ++i)
                    row << q.str(i);
                // The empty row kind sends the row to the plain detail band.
                row << QString();
                rows << row;
            }
        }
    }
    return std::make_unique<print::TableSource>(fields, rows);
}

// One card a page group: the particulars with the photo in the group header, then the sections.
report::BuiltInResult cardReport(db::Connection &c, const QStringList &empNos, const QStringList &sections,
    const QString &programId, const QStringList &headerLines)
{
    report::BuiltInResult result;
    auto rows = cardRows(c, empNos, sections);
    // No first row means that none of the employees was found, as each one found brings at least a
    // heading row for a requested section. The message names the number when there is exactly one;
    // an empty list gets the general text.
    if (!rows->first()) {
        result.refusal = empNos.size() == 1 ? QStringLiteral("사원번호 %1의 인사자료가 없습니다.").arg(empNos.first())
                                            : QStringLiteral("조건에 맞는 직원이 없습니다.");
        return result;
    }
    auto r = std::make_unique<print::Report>();
    r->setProgramId(programId);
    // The report keeps only a pointer to the source, so the source must live as long as the
    // report. Both are moved into the result at the end; moving the owner does not change the
    // address passed here.
    r->setSource(rows.get());
    const double width = r->designWidth();
    reports::addPageHeader(*r, QStringLiteral("인사카드"), headerLines, width);
    const QPen line(Qt::black, 0.2);
    const QColor shade(230, 230, 230);

    constexpr double lineHeight = 5.5;
    constexpr double photoWidth = 32;
    // With ten lines the height is 10 * 5.5 + 6 = 61, which also leaves room for the photo box of
    // 42.
    ReportBand *person
        = r->addBand(ReportBand::GroupHeader, QStringLiteral("Person"), lineHeight * std::size(kParticulars) + 6);
    // Grouping works only because cardRows finishes one employee before starting the next, leaving
    // the rows with the same number side by side.
    person->setGroupField(QStringLiteral("EMP_NO"));
    person->setStartsNewPage(true);
    person->addShape(QStringLiteral("qrsPhotoBox"), QRectF(0, 0, photoWidth, 42), line, Qt::NoBrush);
    // The field gives the picture an employee number, not image data; pictureOf, set further down,
    // turns the number into the image.
    person->addPicture(QStringLiteral("qriPhoto"), QRectF(1, 1, photoWidth - 2, 40))
        ->setField(QStringLiteral("EMP_NO"));
    // With a design width of 190, say, left is 35 and a pair is 77.5 wide: 20 for the caption and
    // 57.5 for the value.
    const double left = photoWidth + 3;
    const double pair = (width - left) / 2;
    const double caption = 20;
    for (int l = 0; l < int(std::size(kParticulars)); ++l) {
        for (int p = 0; p < 2; ++p) {
            const Particular &item = kParticulars[l][p];
            if (!item.field)
                continue;
            // The address line has no second pair, so its value takes both: 2 * 77.5 - 20 = 135 at
            // a width of 190.
            const bool spans = p == 0 && !kParticulars[l][1].field;
            const double x = left + pair * p;
            const double valueWidth = (spans ? 2 * pair : pair) - caption;
            const QString field = QLatin1String(item.field);
            person->addShape(
                QStringLiteral("qrsCap") + field, QRectF(x, l * lineHeight, caption, lineHeight), line, shade);
            person->addLabel(QStringLiteral("qrlCap") + field, QRectF(x + 1, l * lineHeight, caption - 2, lineHeight),
                QString::fromUtf8(item.caption), reportFont(8, true));
            person->addShape(QStringLiteral("qrsVal") + field,
                QRectF(x + caption, l * lineHeight, valueWidth, lineHeight), line, Qt::NoBrush);
            person->addField(QStringLiteral("qrd") + field,
                QRectF(x + caption + 1, l * lineHeight, valueWidth - 2, lineHeight), field, reportFont(8));
        }
    }

    const double cell = width / kCells;
    // Draws the six boxed cells for both detail bands. The band's name goes in front of each
    // element's name to keep the two sets apart, and the text box is 1 narrower on either side so
    // that text stays off the lines.
    auto cells = [&](ReportBand *band, double top, double height, bool bold, const QBrush &fill) {
        for (int i = 1; i <= kCells; ++i) {
            const QString f = QStringLiteral("C%1").arg(i);
            const QRectF box(cell * (i - 1), top, cell, height);
            band->addShape(band->name() + f + QStringLiteral("Box"), box, line, fill);
            band->addField(band->name() + f, box.adjusted(1, 0, -1, 0), f, reportFont(8, bold),
                bold ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
    };
    // Both detail bands see every row, and the print condition lets each row through one of them.
    // In this one the section title takes 1 to 6.5 and the column titles 7 to 13, the full height.
    ReportBand *heading = r->addBand(ReportBand::Detail, QStringLiteral("qrh"), 13);
    heading->setPrintWhen(report::kRowKindField, { kHeadingRow });
    heading->addField(
        QStringLiteral("qrhSECTION"), QRectF(0, 1, width, 5.5), QStringLiteral("SECTION"), reportFont(9.5, true));
    cells(heading, 7, 6, true, shade);
    ReportBand *detail = r->addBand(ReportBand::Detail, QStringLiteral("qrd"), 6);
    detail->setPrintWhen(report::kRowKindField, { QString() });
    cells(detail, 0, 6, false, Qt::NoBrush);

    // All photos are read before the report is handed over. The lambda holds its own copy of the
    // hash, so printing needs neither this function's variables nor the connection for them.
    const QHash<QString, QImage> pictures = photos(c, empNos);
    r->pictureOf = [pictures](const QString &empNo) { return pictures.value(empNo); };
    result.report = std::move(r);
    result.source = std::move(rows);
    return result;
}

// These must be keys of kSections; a key that matches none is passed over without a message.
const QStringList kBasicSections { "Fam", "Schs", "Care", "Lice" };

// Taken from the table, so a section added to kSections appears on the full cards without a change
// here.
QStringList allSections()
{
    QStringList all;
    for (const CardSection &s : kSections)
        all << QLatin1String(s.key);
    return all;
}

// ---- The staff list's reports: the values of its search in its parameter string (employee,
// resident number, name, kind, position, class, salary step, department path). The stay code is
// not among them: the serving staff (stay "01", the screen's own default) are printed.

stafflist::Search staffSearch(const QStringList &v)
{
    // The positions are fixed by the order of the parameter string, and searchLine relies on the
    // same order for its captions; the two have to change together.
    stafflist::Search s;
    s.empNo = value(v, 0);
    s.socId = value(v, 1);
    s.kName = value(v, 2);
    s.kindCode = value(v, 3);
    s.posCode = value(v, 4);
    s.clsCode = value(v, 5);
    s.salClsCode = value(v, 6);
    s.stayCode = QStringLiteral("01");
    s.deptPath = value(v, 7);
    // The department's own code is the last four characters of its path: "00010012" gives "0012".
    s.deptCode = s.deptPath.isEmpty() ? QString() : s.deptPath.right(4);
    return s;
}

// The employees of the staff list's search with its default columns, in its order.
std::unique_ptr<data::DataSet> staffList(db::Connection &c, const QStringList &v)
{
    // The date is taken once and passed to both the catalogue and the query, so they agree even if
    // midnight falls between the calls.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const stafflist::ListQuery q
        = stafflist::BuildListQuery(stafflist::catalogue(today), 0, staffSearch(v), today, c.engine());
    reports::ReportStatement s { q.sql, {} };
    for (const auto &[name, text] : q.params)
        s.params << qMakePair(name, QVariant(text));
    return reports::readRows(c, s);
}

// Captions stand at the positions of their parameters. The null one at position 1 keeps the
// resident number off the printed page, though the search uses it. Values print as passed, codes
// included: "Kim" at 2 and "10" at 4 give "성명: Kim   직위: 10". With nothing to print, the line says
// 전체.
QStringList searchLine(const QStringList &v)
{
    QStringList parts;
    const char *captions[] = { "사원번호", nullptr, "성명", "사원구분", "직위", "직급", "호봉", "부서" };
    for (int i = 0; i < 8; ++i)
        if (captions[i] && !value(v, i).isEmpty())
            parts << QStringLiteral("%1: %2").arg(QString::fromUtf8(captions[i]), value(v, i));
    return { QStringLiteral("조회조건: ")
        + (parts.isEmpty() ? QStringLiteral("전체") : parts.join(QStringLiteral("   "))) };
}

// Walks the whole list and leaves it at its end, so a caller that wants the rows afterwards has to
// call first() again. The order of the list is kept.
QStringList empNosOf(data::DataSet &list)
{
    QStringList out;
    for (list.first(); !list.eof(); list.next())
        out << list.fieldByName(QStringLiteral("EMP_NO")).asString();
    return out;
}

// The search decides which employees get a card and in what order. If it finds nobody, cardReport
// receives an empty list and answers with its refusal.
report::BuiltInResult staffCards(db::Connection &c, const QStringList &v)
{
    auto list = staffList(c, v);
    return cardReport(c, empNosOf(*list), allSections(), QStringLiteral("QAS130"), searchLine(v));
}

// The staff list with photos: one band an employee, the photo beside the list's columns.
report::BuiltInResult staffPhotoList(db::Connection &c, const QStringList &v)
{
    auto list = staffList(c, v);
    report::BuiltInResult result;
    // Fields and captions are matched by index, 11 of each. The layout loop runs over the fields,
    // so a field added without a caption would read past the end of the captions.
    const QStringList fields { "EMP_NO", "EMP_K_NAME", "EMP_AFF_DEPT_NAME", "EMP_KIND_NAME", "EMP_POS_NAME",
        "EMP_CLS_NAME", "EMP_DUTY_NAME", "EMP_WORK_BGN_DATE", "EMP_BIRTH_DATE", "AGE", "SCHS_NAME" };
    const char *captions[] = { "사원번호", "성명", "부서", "사원구분", "직위", "직급", "직책", "근무시작일", "생년월일",
        "나이", "최종학력" };
    QList<QStringList> rows;
    for (list->first(); !list->eof(); list->next()) {
        QStringList row;
        // A column that the list does not contain gives an empty cell, which keeps every row as
        // long as the field list.
        for (const QString &f : fields)
            row << (list->findField(f) ? list->fieldByName(f).asString() : QString());
        rows << row;
    }
    auto source = std::make_unique<print::TableSource>(fields, rows);
    auto r = std::make_unique<print::Report>();
    r->setProgramId(QStringLiteral("QAS130"));
    r->setSource(source.get());
    const double width = r->designWidth();
    reports::addPageHeader(*r, QStringLiteral("직원현황"), searchLine(v), width);
    const QPen line(Qt::black, 0.2);
    constexpr double height = 34;
    ReportBand *detail = r->addBand(ReportBand::Detail, QStringLiteral("Detail"), height);
    detail->addShape(QStringLiteral("qrsRow"), QRectF(0, 0, width, height), line, Qt::NoBrush);
    detail->addShape(QStringLiteral("qrsPhotoBox"), QRectF(2, 2, 23, 30), line, Qt::NoBrush);
    detail->addPicture(QStringLiteral("qriPhoto"), QRectF(2.5, 2.5, 22, 29))->setField(QStringLiteral("EMP_NO"));
    const double left = 30;
    const double column = (width - left) / 2;
    // Fields fill two columns from left to right: i = 5 goes to the right column at y = 2 + 5 * 2
    // = 12. The eleventh field starts at 27 and ends at 32, within the band's height of 34; a
    // thirteenth would end at 37 and need a higher band.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const double x = left + column * (i % 2);
        const double y = 2 + 5 * (i / 2);
        detail->addLabel(QStringLiteral("qrlCap") + fields.at(i), QRectF(x, y, 20, 5), QString::fromUtf8(captions[i]),
            reportFont(8, true));
        detail->addField(
            QStringLiteral("qrd") + fields.at(i), QRectF(x + 20, y, column - 22, 5), fields.at(i), reportFont(8.5));
    }
    ReportBand *summary = r->addBand(ReportBand::Summary, QStringLiteral("Summary"), 8);
    // The number is set into the label while the report is built. Unlike cardReport, there is no
    // refusal for an empty list, and the label then reads 총 0명.
    summary->addLabel(QStringLiteral("qrlCount"), QRectF(0, 2, width, 5), QStringLiteral("총 %1명").arg(rows.size()),
        reportFont(9, true), Qt::AlignRight | Qt::AlignVCenter);
    const QHash<QString, QImage> pictures = photos(c, empNosOf(*list));
    r->pictureOf = [pictures](const QString &empNo) { return pictures.value(empNo); };
    result.report = std::move(r);
    result.source = std::move(source);
    return result;
}

} // namespace

// The registry is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const report::BuiltInRegistry &personnelReports()
{
    static const report::BuiltInRegistry registry = [] {
        report::BuiltInRegistry r;
        // Every entry below passes this check, which ignores the parameters; a further report of
        // personal data has to pass it as well.
        auto hrOnly = [](const QStringList &) { return reports::hrOnlyRefusal(); };
        // The card of the master's employee: one page of its data, or the whole card.
        const struct
        {
            const char *definition;
            QStringList sections;
        } cards[] = { { "emp_info_net_card(2010)_1.mrd", kBasicSections },
            { "emp_info_net_card(2009)_2.mrd", { "Awrd" } }, { "emp_info_net_card(2009)_3.mrd", { "Educ" } },
            { "emp_info_net_card(2009)_4.mrd", { "Mexa" } }, { "emp_info_net_card(2009)_5.mrd", { "Luni" } },
            { "emp_info_net_card(2009)_6.mrd", { "Ann" } }, { "emp_info_net_card(2010)_edit.mrd", allSections() } };
        for (const auto &card : cards) {
            // The builder outlives the local cards array, so it captures its own copy of the
            // section list.
            const QStringList sections = card.sections;
            r.add({ QLatin1String(card.definition), hrOnly, [sections](db::Connection &c, const QStringList &v) {
                       // The card's employee is the first parameter. As a list of one number, it
                       // makes cardReport name that number if the employee is not found.
                       return cardReport(c, { value(v, 0) }, sections, QStringLiteral("QAP010"), {});
                   } });
        }
        // These two take the staff list's whole search as parameters, not a single employee
        // number.
        r.add({ QStringLiteral("emp_info_net_card_7.mrd"), hrOnly, staffCards });
        r.add({ QStringLiteral("emp_info_list.mrd"), hrOnly, staffPhotoList });
        return r;
    }();
    return registry;
}

} // namespace insa::personnel
