/*
 * Turns statements or program-built lists into rows for printing, pairs them with a report, and
 * decides whether the signed-in user may see them. Rows from readRows or newList may first be
 * reworded by showTimes and showHours, then go through tableRows to tableResult; the rewording has
 * to come first because tableRows copies the texts. The refusal functions return an empty string
 * for permission and a message otherwise. The checked builds ask them before they call the wrapped
 * build.
 */
#include "framework/reports/ReportRows.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/SqlArg.h"
#include "framework/lib/TotalRow.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace insa::reports {

std::unique_ptr<data::DataSet> readRows(db::Connection &connection, const ReportStatement &statement)
{
    db::Query q(connection, statement.sql);
    for (const auto &[name, value] : statement.params)
        q.bind(name, value);
    q.exec();
    auto list = std::make_unique<data::DataSet>();
    list->open(q);
    return list;
}

std::unique_ptr<data::DataSet> newList(const QStringList &texts, const QStringList &numbers)
{
    auto list = std::make_unique<data::DataSet>();
    for (const QString &f : texts)
        list->addField(f, data::FieldType::String, 200);
    for (const QString &f : numbers)
        list->addField(f, data::FieldType::LargeInt);
    list->createDataSet();
    return list;
}

// Only the message is set; the result carries no report and no rows.
report::BuiltInResult refusedResult(const QString &message)
{
    report::BuiltInResult none;
    none.refusal = message;
    return none;
}

namespace {

Decimal decimalOf(const QString &text)
{
    // Text that does not parse gives a default Decimal instead of an error, so one odd cell does
    // not stop a subtotal.
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

} // namespace

// Copies each record as text and closes each run of equal group values with a subtotal. Runs are
// found by comparing neighbouring rows, so the list must arrive sorted by the group field: A, B, A
// would give three subtotals.
std::unique_ptr<print::TableSource> tableRows(data::DataSet &list, const ReportRowsSpec &spec)
{
    QStringList fields = list.fieldNames();
    // The kind is the extra last column. The others keep the list's order, so an index into the
    // list is also an index into a row here.
    fields << report::kRowKindField;
    QList<QStringList> rows;
    // Taken before the total row is appended to the list, so that neither the loop nor the total's
    // count includes that row.
    const int listed = list.recordCount();
    auto row = [&](int r, const QString &kind) {
        QStringList values;
        for (int c = 0; c < list.fieldCount(); ++c)
            values << list.textAt(r, c);
        values << kind;
        return values;
    };
    const ReportGroup *group = spec.groups.isEmpty() ? nullptr : &spec.groups.first();
    const int groupField = group ? list.fieldByName(group->field).index() : -1;
    QList<int> summed;
    for (const QString &f : spec.summed)
        summed << list.fieldByName(f).index();
    QList<Decimal> sums(summed.size());
    int count = 0;
    for (int r = 0; r < listed; ++r) {
        rows << row(r, QString());
        if (!group)
            continue;
        for (int i = 0; i < summed.size(); ++i)
            sums[i] = sums[i] + decimalOf(list.textAt(r, summed[i]));
        ++count;
        // The group goes on while the next row has the same text. With A, A, B the subtotals
        // follow the second and the third row; the last row always closes its group.
        if (r + 1 < listed && list.textAt(r + 1, groupField) == list.textAt(r, groupField))
            continue;
        QStringList subtotal(fields.size());
        subtotal[fields.indexOf(group->field)] = list.textAt(r, groupField);
        if (!group->nameField.isEmpty())
            subtotal[fields.indexOf(group->nameField)] = list.textAt(r, list.fieldByName(group->nameField).index());
        // Written after the group's value and name, so the label wins where they share a column;
        // the count below wins over the label in the same way.
        subtotal[fields.indexOf(group->labelField)] = group->label;
        if (!group->countField.isEmpty())
            subtotal[fields.indexOf(group->countField)] = QString::number(count) + spec.countUnit;
        for (int i = 0; i < summed.size(); ++i)
            subtotal[summed[i]] = sums[i].toString();
        subtotal.last() = report::kSubtotalRow;
        rows << subtotal;
        // The next group starts from zero, both in its sums and in its count.
        sums = QList<Decimal>(summed.size());
        count = 0;
    }
    lib::TotalRow total;
    total.labelField = spec.totalLabelField;
    total.summed = spec.summed;
    // The total is formed from the list, not from the rows built above, so subtotals are not added
    // in again. It changes the caller's list: the new row is its last record, which is read back
    // here.
    if (spec.total && lib::appendTotalRow(list, total)) {
        QStringList values = row(list.recordCount() - 1, report::kTotalRow);
        if (!spec.totalCountField.isEmpty())
            values[fields.indexOf(spec.totalCountField)] = QString::number(listed) + spec.countUnit;
        rows << values;
    }
    return std::make_unique<print::TableSource>(fields, rows);
}

report::BuiltInResult tableResult(report::TableLayout layout, std::unique_ptr<print::TableSource> rows)
{
    if (layout.company.isEmpty())
        layout.company = CompanyIdentity::installed().name;
    // The first() call serves as the test for an empty table.
    if (!rows->first())
        layout.footerLines.prepend(kNoRowsMessage);
    report::BuiltInResult result;
    // The report gets the plain pointer before ownership moves into the result. Moving a
    // unique_ptr leaves the table at its address, so the pointer stays good as long as the result
    // keeps the rows.
    result.report = report::tableReport(layout, rows.get());
    result.source = std::move(rows);
    return result;
}

QString issuerLine()
{
    const CompanyIdentity company = CompanyIdentity::installed();
    QStringList name;
    for (const QChar c : company.repName)
        name << QString(c);
    // A name "ABC" prints as "A  B  C". Passing both texts to one arg call fills them in a single
    // pass, so a "%2" inside the company's name would not be replaced.
    return QStringLiteral("(주) %1   대표이사  %2").arg(company.name, name.join(QStringLiteral("  ")));
}

report::BuiltInResult snapshotResult(print::Report &&report, print::RecordSource &records)
{
    QStringList fields;
    // Keeps each field once and skips empty names, since an item such as a plain label may name no
    // field.
    auto add = [&fields](const QString &field) {
        if (!field.isEmpty() && !fields.contains(field))
            fields << field;
    };
    // Besides the items' own fields, the fields that control printing and grouping are needed, or
    // the bands could not be decided from the copied rows.
    for (const auto &band : report.bands()) {
        add(band->printWhenField());
        add(band->groupField());
        for (const auto &item : band->items()) {
            add(item->field());
            add(item->printWhenField());
        }
    }
    QList<QStringList> rows;
    // The records are read to the end while their owner still exists; the column order is that of
    // `fields`, which the table below receives as its names.
    if (records.first()) {
        do {
            QStringList row;
            for (const QString &field : std::as_const(fields))
                row << records.fieldText(field);
            rows << row;
        } while (records.next());
    }
    report::BuiltInResult result;
    result.source = std::make_unique<print::TableSource>(fields, rows);
    result.report = std::make_unique<print::Report>(std::move(report));
    // Replaces the source the report came with, which may disappear with its owner, by the table
    // held in this result.
    result.report->setSource(result.source.get());
    // The object's own handler stays behind with it.
    result.report->beforePrint = nullptr;
    return result;
}

print::ReportBand *addPageHeader(print::Report &report, const QString &title, const QStringList &lines, double width)
{
    using print::ReportItem;
    constexpr double line = 5;
    // The lines start at 16 mm and take 5 each: three of them end at 31 in a band 33 high, which
    // leaves 2 mm below.
    print::ReportBand *header
        = report.addBand(print::ReportBand::PageHeader, QStringLiteral("PageHeader"), 18 + line * lines.size());
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    header->addLabel(QStringLiteral("qrlCompany"), QRectF(0, 0, width / 2, line), CompanyIdentity::installed().name,
        report::reportFont(9));
    // The page items are placed back from the right edge: the word ends at 23 mm from it, the
    // number covers 22 to 13, the slash 13 to 9 and the count the last 9.
    header->addLabel(QStringLiteral("qrlPage"), QRectF(width - 40, 0, 17, line), QStringLiteral("page"),
        report::reportFont(8), right);
    header->addSystem(QStringLiteral("qrsPageNumber"), QRectF(width - 22, 0, 9, line), ReportItem::PageNumber,
        report::reportFont(8), right);
    header->addLabel(QStringLiteral("qrlPageOf"), QRectF(width - 13, 0, 4, line), QStringLiteral("/"),
        report::reportFont(8), Qt::AlignCenter);
    header->addSystem(
        QStringLiteral("qrsPageCount"), QRectF(width - 9, 0, 9, line), ReportItem::PageCount, report::reportFont(8));
    header->addLabel(
        QStringLiteral("qrlTitle"), QRectF(0, 5, width, 10), title, report::reportFont(15, true), Qt::AlignCenter);
    for (qsizetype i = 0; i < lines.size(); ++i)
        header->addLabel(QStringLiteral("qrlHeader%1").arg(i + 1), QRectF(0, 16 + line * i, width, line), lines.at(i),
            report::reportFont(8.5));
    report.setTitle(title);
    return header;
}

bool seesEveryone()
{
    return HasDeptRight(RightAffiliation, QString());
}

QString hrOnlyRefusal()
{
    return seesEveryone() ? QString() : kHrOnlyMessage;
}

QString deptRefusal(const QString &code, int rights)
{
    if (seesEveryone())
        return QString();
    // An empty code is what seesEveryone passes to ask about all departments, so it is refused
    // here and never reaches the check below.
    if (code.isEmpty())
        return kDeptMessage;
    // Each right by name: RightAll alone would grant everything.
    return HasDeptRight(rights & ~RightAll, code) ? QString() : kDeptMessage;
}

QString deptCodeRefusal(db::Connection &connection, const QString &deptCode, const QString &day, int rights)
{
    if (seesEveryone())
        return QString();
    const QString path = deptOfDay(connection, deptCode, day).path;
    // A code without any version in the tree is checked as it stands, as there is no path to use
    // instead.
    return deptRefusal(path.isEmpty() ? deptCode : path, rights);
}

DeptOfDay deptOfDay(db::Connection &connection, const QString &deptCode, const QString &day)
{
    // Versions valid on the day sort first, then those with the latest end, and only the first row
    // is read. If versions end in 2019 and 2023 and the day lies in 2025, the one of 2023 is
    // taken.
    db::Query q(connection,
        QStringLiteral("SELECT R_CODE, DEPT_NAME FROM QA160MS_DATE WHERE DEPT_CODE = :pDEPT ORDER BY CASE"
                       " WHEN BGN_DATE <= :pDAY AND END_DATE >= :pDAY THEN 0 ELSE 1 END, END_DATE DESC"));
    q.bind(QStringLiteral("pDEPT"), deptCode).bind(QStringLiteral("pDAY"), sqltext::normalizedDate(day)).exec();
    return q.next() ? DeptOfDay { q.str(0), q.str(1) } : DeptOfDay();
}

namespace {

// The right over one person's rows by the department `deptSql` gives him on a day (a statement of
// :pNO and :pDAY): `message` for nobody, someone without a department then, or one the user's
// `rights` do not cover. A date that is none asks for the person's department of today.
QString personRefusal(db::Connection &connection, const QString &deptSql, const QString &no, const QString &day,
    const QString &message, int rights)
{
    if (seesEveryone())
        return QString();
    if (no.isEmpty())
        return message;
    QString asOf = sqltext::normalizedDate(day);
    if (asOf.isEmpty())
        asOf = sqltext::workstationToday();
    db::Query q(connection, deptSql);
    q.bind(QStringLiteral("pNO"), no).bind(QStringLiteral("pDAY"), asOf).exec();
    const QString dept = q.next() ? q.str(0) : QString();
    // An unknown number gives no row and a person without a department gives an empty one; both
    // are refused alike.
    if (dept.isEmpty())
        return message;
    // Only whether the department check refuses matters here; its own text gives way to the
    // caller's message.
    return deptCodeRefusal(connection, dept, asOf, rights).isEmpty() ? QString() : message;
}

} // namespace

QString employeeRefusal(
    db::Connection &connection, const QString &empNo, const QString &day, const QString &message, int rights)
{
    // Users reach their own rows without a query. The test for empty keeps a missing number from
    // matching an empty session number.
    if (!empNo.isEmpty() && empNo == SessionEmpNo)
        return QString();
    // Only the SQL fragment is put into the text; the number and the day are bound by
    // personRefusal, so the statement must keep the names :pNO and :pDAY.
    return personRefusal(connection,
        QStringLiteral("SELECT %1 FROM QA010MS C WHERE C.EMP_NO = :pNO")
            .arg(AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pDAY"), QStringLiteral("ANN_AFF_DEPT_CODE"))),
        empNo, day, message, rights);
}

// Unlike employeeRefusal this has no shortcut for the user's own number: the department decides,
// unless the user sees everyone.
QString labourerRefusal(db::Connection &connection, const QString &labNo, const QString &day, int rights)
{
    return personRefusal(connection,
        QStringLiteral("SELECT %1 FROM QG010MS L WHERE L.LAB_NO = :pNO")
            .arg(labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"))),
        labNo, day, kDeptMessage, rights);
}

namespace {

ReportBuild checkedBuild(int codeIndex, int dayIndex, ReportBuild build,
    QString (*refusal)(db::Connection &, const QString &, const QString &))
{
    // The check runs each time the returned function is called, with that call's values, and not
    // when the report is registered. The build is moved into the function, which can therefore
    // outlive this call.
    return [codeIndex, dayIndex, refusal, build = std::move(build)](db::Connection &c, const QStringList &values) {
        const QString refused = refusal(c, parameter(values, codeIndex), parameter(values, dayIndex));
        return refused.isEmpty() ? build(c, values) : refusedResult(refused);
    };
}

} // namespace

ReportBuild deptChecked(int deptIndex, int dayIndex, ReportBuild build)
{
    // The lambda is needed because a plain function pointer carries no default arguments; calling
    // through it applies kDeptRights.
    return checkedBuild(deptIndex, dayIndex, std::move(build),
        [](db::Connection &c, const QString &dept, const QString &day) { return deptCodeRefusal(c, dept, day); });
}

ReportBuild employeeChecked(int empIndex, int dayIndex, ReportBuild build)
{
    return checkedBuild(empIndex, dayIndex, std::move(build),
        [](db::Connection &c, const QString &emp, const QString &day) { return employeeRefusal(c, emp, day); });
}

ReportBuild labourerChecked(int labIndex, int dayIndex, ReportBuild build)
{
    return checkedBuild(labIndex, dayIndex, std::move(build),
        [](db::Connection &c, const QString &lab, const QString &day) { return labourerRefusal(c, lab, day); });
}

QString ownDataRefusal(const QStringList &empNos, const QString &message)
{
    if (seesEveryone())
        return QString();
    // A single number of someone else refuses the whole request; a list that is empty or holds
    // only empty numbers passes.
    for (const QString &e : empNos)
        if (!e.isEmpty() && e != SessionEmpNo)
            return message;
    return QString();
}

QString parameter(const QStringList &values, int index)
{
    // QStringList::value gives an empty string for an index out of range, negative ones included.
    // That is how kToday works for the person checks: the empty day becomes today in
    // personRefusal.
    return values.value(index).trimmed();
}

report::TableColumn textColumn(const char *field, const char *title, double width)
{
    return { QLatin1String(field), QString::fromUtf8(title), width, false };
}

report::TableColumn amountColumn(const char *field, const char *title, double width)
{
    return { QLatin1String(field), QString::fromUtf8(title), width, true };
}

report::TableColumn figureColumn(const char *field, const char *title, double width)
{
    // The fourth value stays false because the amount format would change the text; the fifth
    // marks the figure.
    return { QLatin1String(field), QString::fromUtf8(title), width, false, true };
}

void showTimes(data::DataSet &list, const QStringList &fields)
{
    for (list.first(); !list.eof(); list.next()) {
        list.edit();
        for (const QString &f : fields) {
            data::Field &field = list.fieldByName(f);
            const QString t = field.asString();
            // Only texts of exactly four characters change: "0930" becomes "09:30". An empty time
            // stays empty, and one already converted has five characters, so a second run leaves
            // it alone.
            if (t.size() == 4)
                field.setAsString(t.left(2) + u':' + t.mid(2));
        }
        list.post();
    }
}

void showHours(data::DataSet &list, const QStringList &fields)
{
    for (list.first(); !list.eof(); list.next()) {
        list.edit();
        for (const QString &f : fields) {
            data::Field &field = list.fieldByName(f);
            // Text that is not a number converts to 0 and is blanked like a real zero.
            const double h = field.asString().toDouble();
            // Six significant digits are kept: "1.50" becomes "1.5" and "12.345678" becomes
            // "12.3457".
            field.setAsString(h == 0 ? QString() : QString::number(h, 'g', 6));
        }
        list.post();
    }
}

QList<QDate> periodDays(const QString &from, const QString &to, int most)
{
    QList<QDate> days;
    const QDate last = QDate::fromString(to, Qt::ISODate);
    // Both ends count: 2024-01-30 to 2024-02-02 gives four days, and with `most` at 3 the list
    // stops at 1 February. An invalid end date compares lower than any valid day, so the loop does
    // not start.
    for (QDate d = QDate::fromString(from, Qt::ISODate); d.isValid() && d <= last && days.size() < most;
         d = d.addDays(1))
        days << d;
    return days;
}

QString weekDayName(const QDate &date)
{
    static const char *const names[] = { "월", "화", "수", "목", "금", "토", "일" };
    // Qt counts Monday as 1 and Sunday as 7, hence the minus one. An invalid date has day 0 and
    // would index before the array, so it is sorted out first.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

QString amountText(qint64 won)
{
    // The formatter takes a double, which holds whole numbers exactly up to 2^53; 1234567 prints
    // as "1,234,567".
    return data::formatNumber(QStringLiteral("#,##0"), double(won));
}

} // namespace insa::reports
