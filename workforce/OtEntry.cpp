/*
 * Builds the SQL, the field checks and the row writes that overtime entry screens share, working
 * on a DataSet row bound to the edits of a panel. A typed row passes through applyOtHours, which
 * computes the hours, then checkOtRow, which hands back the hours in checked form, and then
 * saveOtRow, which writes them and commits. The local field REG_YN carries the state between these
 * steps: it decides between INSERT and UPDATE, whether a delete is possible and whether a day can
 * be copied. Staff and labourers use the same code, since table, day column and person column come
 * in as parameters. OtHourFields and OtCopyBuffer keep the little state that must outlive a single
 * event, namely the hours on entry and the copied day.
 */
#include "workforce/OtEntry.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/overtime/OtHours.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "workforce/QBP060.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QToolButton>

namespace insa::overtime {

// The statement keeps :pFROM and :pTO open, so the caller must bind both before running it. Table,
// column and flag names are pasted in as text and must come from the program.
QString otDayListSQL(const QString &table, const QString &month, const QString &payDay, const OtDayMarks &marks)
{
    QString columns;
    for (const QString &flag : marks.flags) {
        // One approved row is enough to mark the day. With the default marks the condition reads
        // Q.WORK_DATE = D.FDATE AND Q.EMP_NO LIKE '10%' AND Q.AFF_APPR_YN = 'Y'; the % after the
        // prefix is the SQL wildcard, not a place marker.
        const QString approved = QStringLiteral("EXISTS (SELECT 1 FROM %1 Q WHERE Q.%2 = D.FDATE AND Q.%3 LIKE '%4%' "
                                                "AND Q.%5_YN = 'Y')")
                                     .arg(table, marks.dayColumn, marks.keyColumn, marks.prefix, flag);
        // The condition is written out twice because a select list cannot refer to its own alias
        // _YN. All arguments go into one arg call, which replaces them in a single pass and so
        // never searches the inserted condition for markers.
        columns
            += QStringLiteral(", CASE WHEN %1 THEN 'Y' ELSE 'N' END %2_YN, CASE WHEN %1 THEN '%3' ELSE '%4' END %2_OX")
                   .arg(approved, flag, kApprovedMark, kOpenMark);
    }
    return QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK") + columns + QStringLiteral(" FROM ")
        + DateListSQL(month, payDay)
        + QStringLiteral(" D WHERE D.FDATE >= :pFROM AND D.FDATE <= :pTO ORDER BY D.FDATE");
}

// The day is passed as both start and end of the period, so service and work exceptions are judged
// for that single day. The result is only a tail of conditions and needs a WHERE with at least one
// condition before it.
QString otEligibleSQL(const QString &alias, const SqlArg &day, const SqlArg &empNo)
{
    const QString a = alias + u'.';
    const SqlArg &dayArg = day;
    return InServiceSQL(dayArg, dayArg, empNo, a) + EmpKindFilter(EmpKindRegular, a, false)
        + WorkExceptionFilter(SqlExpr(a + QStringLiteral("EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true);
}

QString otDepartmentListSQL(const SqlArg &day, const SqlArg &empNo, const QString &fromDate, const QString &positions,
    const QString &rightsFilter)
{
    const SqlArg &dayArg = day;
    // Position and department are looked up at different dates: the position as of fromDate, the
    // department as of the day. Someone who moved in between counts in the new department but by
    // the earlier position. Kind '03' counts whatever the position. The subquery is tied to the
    // outer row through A.DEPT_CODE.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM QA010MS E WHERE 1 = 1 ")
        + otEligibleSQL(QStringLiteral("E"), day, empNo) + QStringLiteral(" AND (E.EMP_KIND_CODE = '03' OR ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), fromDate, QStringLiteral("ANN_POS_CODE"))
        + QStringLiteral(" IN (") + positions + QStringLiteral(")) AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = A.DEPT_CODE");
    // An AND follows rightsFilter directly, so it must hold a condition; a caller without a
    // restriction has to pass one that is true.
    return QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.R_NAME, A.R_CODE, A.R_TEAM_CODE, COALESCE((") + count
        + QStringLiteral("), 0) EMP_CNT FROM ") + DeptAsOfSQL(dayArg, false, true) + QStringLiteral(" A WHERE ")
        + rightsFilter + QStringLiteral(" AND A.DEPT_TYPE <> '0' ORDER BY A.SORT_ORD, A.DEPT_CODE");
}

// The parameter names are the contract with the callers: a column X is bound as pX, in saveOtRow
// and insertShiftOvertime alike. A column added to the list without its bind leaves an open
// parameter.
QString otRowWriteSQL(const QString &table, bool update, const QStringList &columns, const QStringList &insertFlags,
    const QString &dayColumn, const QString &keyColumn)
{
    const QStringList audit { QStringLiteral("U_EMP_NO"), QStringLiteral("U_DATE"), QStringLiteral("U_IP") };
    // An update sets neither the approval flags nor the key. With the staff columns the condition
    // ends as WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO.
    if (update) {
        QStringList sets;
        for (const QString &column : columns + audit)
            sets << column + QStringLiteral(" = :p") + column;
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE %1 = :p%1 AND %2 = :p%2").arg(dayColumn, keyColumn);
    }
    const QStringList flags
        = QStringList { QStringLiteral("SECT_APPR_YN"), QStringLiteral("AFF_APPR_YN"), QStringLiteral("PART_APPR_YN") }
        + insertFlags;
    QStringList names { dayColumn, keyColumn };
    QStringList values { QStringLiteral(":p") + dayColumn, QStringLiteral(":p") + keyColumn };
    for (const QString &column : columns + audit) {
        names << column;
        values << QStringLiteral(":p") + column;
    }
    // The flags go in as the literal 'N', so callers have nothing to bind for them. A flag must
    // not also stand among the columns, or the INSERT would name it twice.
    for (const QString &flag : flags) {
        names << flag;
        values << QStringLiteral("'N'");
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

namespace {

// Brings text still sitting in an edit into the dataset, for instance when a button is used while
// the cursor is in a field. findChildren also descends into nested containers, so edits in
// sub-panels are included.
void writeEdits(QWidget *panel)
{
    for (widgets::DBEdit *e : panel->findChildren<widgets::DBEdit *>())
        e->updateField();
}

} // namespace

// Does nothing unless the row is already in edit mode. The edits must be written first, because
// the calculation reads the fields and not the widgets.
void applyOtHours(data::DataSet &rows, QWidget *panel, OtRuleSet rules, QCheckBox *restTime)
{
    if (!rows.isEditing())
        return;
    writeEdits(panel);
    auto value = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
    OtDay input { value("BGN_TIME"), value("END_TIME"), shiftLength(value("WORK_S_TIME"), value("WORK_E_TIME")),
        decimalOf(value("WORK_O_TIME")), restTime->isChecked() };
    const auto hours = CalcOtHours(rules, input);
    // Without a result the typed hours and the break box both stay as they were.
    if (!hours)
        return;
    rows.fieldByName(QStringLiteral("DAY_E_OT")).setAsString(hours->extended);
    rows.fieldByName(QStringLiteral("DAY_N_OT")).setAsString(hours->night);
    // The box is set from input and not from the result, since the calculation reports the break
    // by changing the restTime it was handed.
    restTime->setChecked(input.restTime);
}

Decimal nightHoursCap(const data::DataSet &rows, OtRuleSet rules)
{
    auto value = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
    // The night hours do not hang on the break box.
    OtDay input { value("BGN_TIME"), value("END_TIME"), shiftLength(value("WORK_S_TIME"), value("WORK_E_TIME")),
        decimalOf(value("WORK_O_TIME")), false };
    // Starts at 0 and only grows, so a negative result cannot push the limit below zero.
    Decimal most;
    if (const auto hours = CalcOtHours(rules, input))
        most = std::max(most, decimalOf(hours->night));
    // The shift's fixed night hours count only when both times equal the shift's as text. If the
    // calculation gives 2 and WORK_N_TIME is 3, the limit is 3 on the unchanged shift times and 2
    // once the end is moved.
    if (value("BGN_TIME") == value("WORK_S_TIME") && value("END_TIME") == value("WORK_E_TIME"))
        most = std::max(most, decimalOf(value("WORK_N_TIME")));
    return most;
}

// The two output texts are filled before the checks, so they are set on a refusal too; only after
// true are they the values to give to saveOtRow.
bool checkOtRow(data::DataSet &rows, QWidget *panel, bool placeRequired, OtSigns signs, OtRuleSet rules,
    QString &extended, QString &night)
{
    writeEdits(panel);
    auto value = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
    extended = normalHours(value("DAY_E_OT"));
    night = normalHours(value("DAY_N_OT"));
    // BIGO is asked for only when a place is required, so a dataset without that field can be used
    // by the other screens.
    const OtFieldRefusal check = checkOtFields({ value("BGN_TIME"), value("END_TIME"), extended, night,
                                                   value("OT_REAS"), placeRequired ? value("BIGO") : QString() },
        placeRequired, signs);
    if (check.field == OtFieldRefusal::None) {
        // Equal hours pass: with a limit of 2, typing 2 is accepted and 2.5 refused. Negative
        // corrections always pass here because the limit is never below 0.
        if (decimalOf(night) <= nightHoursCap(rows, rules))
            return true;
        MsgBox(QStringLiteral("심야시간이 실제 근무심야시간보다 더 많습니다."), QStringLiteral("입력불가"), MsgError);
        if (auto *edit = panel->findChild<QWidget *>(QStringLiteral("dedDAY_N_OT")); edit && panel->isEnabled())
            edit->setFocus();
        return false;
    }
    MsgBox(check.text, QStringLiteral("입력오류"), MsgError);
    // Indexed by OtFieldRefusal::Field, so the order must follow that enum; None takes the empty
    // first entry. A new enum value needs its column here at the same position.
    static const char *const columns[] = { "", "BGN_TIME", "END_TIME", "DAY_E_OT", "DAY_N_OT", "OT_REAS", "BIGO" };
    if (auto *edit = panel->findChild<QWidget *>(QStringLiteral("ded") + QLatin1String(columns[check.field]));
        edit && panel->isEnabled())
        edit->setFocus();
    return false;
}

// The HR approval locks the row for HR users as well, while the team and part approvals lock it
// only for the others. With SECT_APPR_YN 'Y' and AFF_APPR_YN 'N', HR can still edit and a team
// user cannot.
bool otRowEditable(const data::DataSet &rows, bool hr, bool monthClosed)
{
    auto value = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
    static const QStringList kinds { QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("07"),
        QStringLiteral("22"), QStringLiteral("23") };
    return !monthClosed && value("AFF_APPR_YN") != u"Y" && kinds.contains(value("WORK_KIND"))
        && (hr || (value("SECT_APPR_YN") != u"Y" && value("PART_APPR_YN") != u"Y"));
}

// The row must already be in edit mode. beginIfNone joins a transaction that is already open, so
// the commit at the end also commits whatever the caller wrote in it before.
void saveOtRow(data::DataSet &rows, const OtRowKey &key, const QString &extended, const QString &night,
    const QStringList &extraColumns, const QStringList &insertFlags)
{
    const bool registered = rows.fieldByName(QStringLiteral("REG_YN")).asString() == u"Y";
    db::Connection &db = TfrmZZI000::dbsDB();
    db.beginIfNone();
    // A new row has no key in the local dataset yet, so the day and person are filled in from the
    // key, and the approvals shown are set to match the 'N' flags of the INSERT.
    if (!registered) {
        rows.fieldByName(key.dayColumn).setAsString(key.day);
        rows.fieldByName(key.keyColumn).setAsString(key.empNo);
        clearApprovals(rows);
    }
    const QStringList columns = QStringList { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME"),
        QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT"), QStringLiteral("OT_REAS") }
        + extraColumns;
    db::Query q(db, otRowWriteSQL(key.table, registered, columns, insertFlags, key.dayColumn, key.keyColumn));
    for (const QString &column : columns) {
        const QString value = rows.fieldByName(column).asString();
        // The DAY_ prefix marks the hour columns, including one passed in extraColumns: a DAY_S_OT
        // of "2.50" is written as "2.5". Other columns go in as they stand.
        q.bind(QStringLiteral("p") + column, column.startsWith(u"DAY_") ? normalHours(value) : value);
    }
    // These two names were bound from the row in the loop above; here they get the checked texts
    // that checkOtRow handed back.
    q.bind(QStringLiteral("pDAY_E_OT"), extended)
        .bind(QStringLiteral("pDAY_N_OT"), night)
        .bind(QStringLiteral("p") + key.dayColumn, key.day)
        .bind(QStringLiteral("p") + key.keyColumn, key.empNo);
    forms::bindAudit(q);
    q.exec();
    // Set after the write has run, so that the next save of the same row becomes an UPDATE and not
    // a second INSERT.
    rows.fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("Y"));
    rows.post();
    db.commit();
}

bool registeredForDelete(const data::DataSet &rows, QWidget *grid)
{
    grid->setFocus();
    if (rows.fieldByName(QStringLiteral("REG_YN")).asString() == u"Y")
        return true;
    MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
    return false;
}

// Nothing is changed before the user answers Yes. The row stays in the local list as an
// unregistered day, since the list shows days with and without overtime.
bool deleteOtRow(data::DataSet &rows, const OtRowKey &key, const QString &name, const QString &question,
    const QStringList &extraColumns)
{
    const QString text = QStringLiteral("사원번호 : [") + key.empNo + QStringLiteral("] ") + name
        + QStringLiteral("\r근태일자 : ") + key.day + QStringLiteral("\r\r") + question;
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return false;
    db::Connection &db = TfrmZZI000::dbsDB();
    db.beginIfNone();
    db::Query q(db,
        QStringLiteral("DELETE FROM %1 WHERE %2 = :pDAY AND %3 = :pKEY").arg(key.table, key.dayColumn, key.keyColumn));
    q.bind(QStringLiteral("pDAY"), key.day).bind(QStringLiteral("pKEY"), key.empNo).exec();
    rows.edit();
    rows.fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("N"));
    // The day column is emptied but the person column is left; saveOtRow fills both again when the
    // day is registered anew.
    const QStringList emptied { key.dayColumn, QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME"),
        QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT"), QStringLiteral("OT_REAS") };
    for (const QString &column : emptied + extraColumns)
        rows.fieldByName(column).clear();
    clearApprovals(rows);
    rows.post();
    db.commit();
    return true;
}

void openOtResults(const QString &day, const QString &deptCode)
{
    auto *viewer = new TfrmQBP060();
    viewer->ReportParams = QStringLiteral("/rp [") + day + QStringLiteral("][") + deptCode + QStringLiteral("]");
    viewer->ReportKind = QStringLiteral("3");
    viewer->show();
}

// Equal or lower hours pass. With 2 on entry, 1.5 and 2 are accepted and 2.5 is refused; an empty
// field on entry reads as 0, so any positive number is then refused.
bool extendedRaised(const QString &typed, const QString &entered)
{
    if (decimalOf(typed) <= decimalOf(entered))
        return false;
    MsgBox(QStringLiteral("연장시간이 실제 근무연장시간보다 더 많습니다."), QStringLiteral("입력불가"), MsgError);
    return true;
}

void filterHourKey(const QString &text, QChar &key, bool minus)
{
    NumberKeyFilter(text, key, minus ? NumZeroAllowed | NumMinus | NumDot : NumZeroAllowed | NumDot);
}

OtHourFields::OtHourFields(
    widgets::DBEdit *end, widgets::DBEdit *extended, QList<widgets::DBEdit *> otherHours, OtSigns signs)
    : m_end(end)
    , m_extended(extended)
    , m_otherHours(std::move(otherHours))
    , m_signs(signs)
{
}

// Keeps the text at the moment of entry, which is the limit that exit compares against.
void OtHourFields::enter(QWidget *control)
{
    if (control == m_extended)
        m_entered = m_extended->text();
}

// Outside edit mode nothing is computed or compared, so moving through the fields of a displayed
// row cannot change it or raise a message.
void OtHourFields::exit(QWidget *control, bool editing, const std::function<void()> &calc)
{
    if (!editing)
        return;
    if (control == m_end) {
        calc();
    } else if (control == m_extended) {
        m_raised = extendedRaised(m_extended->text(), m_entered);
        if (m_raised)
            m_extended->setFocus();
    }
}

void OtHourFields::keyPress(QWidget *control, QChar &key) const
{
    // The membership test comes before the cast and makes it valid, as both sources hold DBEdit
    // pointers. The extended hours accept a minus key under each sign rule; where negatives are
    // not allowed, checkOtFields refuses them at the save.
    if (control == m_extended || m_otherHours.contains(control))
        filterHourKey(static_cast<widgets::DBEdit *>(control)->text(), key,
            control == m_extended || m_signs == OtSigns::BothNegative);
}

OtCopyBuffer::OtCopyBuffer(QStringList columns)
    : m_columns(std::move(columns))
{
}

bool OtCopyBuffer::onDay(const data::DataSet &rows)
{
    return rows.isActive() && !rows.isEmpty() && !rows.eof();
}

void OtCopyBuffer::copy(const data::DataSet &rows)
{
    if (!onDay(rows) || rows.fieldByName(QStringLiteral("REG_YN")).asString() != u"Y")
        return;
    // The values are stored in the order of m_columns, and pasteInto relies on the same positions.
    m_values.clear();
    for (const QString &column : m_columns)
        m_values << rows.fieldByName(column).asString();
}

bool OtCopyBuffer::filled() const
{
    // Before the first copy the two lists differ in size, which already gives false. The index
    // test guards at(), and a copied day whose extended hours were empty does not count as filled.
    const qsizetype i = m_columns.indexOf(QStringLiteral("DAY_E_OT"));
    return m_values.size() == m_columns.size() && i >= 0 && !m_values.at(i).isEmpty();
}

// Ask filled() first: on an empty buffer value(i) yields empty texts, and the paste would blank
// the fields. The row is left in edit mode, so saving it is up to the caller.
void OtCopyBuffer::pasteInto(data::DataSet &rows) const
{
    rows.edit();
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        rows.fieldByName(m_columns.at(i)).setAsString(m_values.value(i));
}

void OtCopyBuffer::fillDown(data::DataSet &rows, const std::function<void()> &paste, const std::function<bool()> &saved)
{
    if (!onDay(rows) || rows.recNo() <= 1)
        return;
    rows.disableControls();
    rows.prior();
    // Read while the cursor is on the day above, because after next() the current row is the
    // target again. copy alone would not tell whether it took anything.
    const bool registered = rows.fieldByName(QStringLiteral("REG_YN")).asString() == u"Y";
    copy(rows);
    rows.next();
    rows.enableControls();
    if (!registered)
        return;
    paste();
    // Stepping on lets repeated calls fill a run of days: with day 2 registered and day 3 current,
    // day 3 is filled and day 4 becomes current, and the next call copies day 3. After an unsaved
    // paste the cursor stays put.
    if (saved())
        rows.next();
}

QString otPasteQuestionHead(const data::DataSet &rows, const QString &day)
{
    return QStringLiteral("근태일자 : ") + day + QStringLiteral("\r근태구분 : ")
        + rows.fieldByName(QStringLiteral("WORK_KIND_NAME")).asString() + QStringLiteral("\r연장근무 : ")
        + rows.fieldByName(QStringLiteral("DAY_E_OT")).displayText() + QStringLiteral("\r심야근무 : ")
        + rows.fieldByName(QStringLiteral("DAY_N_OT")).displayText();
}

void setOtFieldFormats(data::DataSet &rows, const QStringList &hours)
{
    // The time fields hold four digits without a colon, the form shiftLength reads; the colon
    // belongs to the display.
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        rows.fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    for (const QString &column : hours)
        rows.fieldByName(column).setDisplayFormat(QStringLiteral("#0.0"));
}

forms::Builder otListColumn(forms::Builder &row, const QString &name, int maxWidth)
{
    auto *w = new QWidget(row.container());
    w->setObjectName(name);
    if (maxWidth > 0)
        w->setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    // Before the row's closing stretch, so that a column without a limit takes the rest.
    QBoxLayout *line = row.layout();
    line->insertWidget(line->count() - 1, w, maxWidth > 0 ? 0 : 1);
    // The insert has made the layout one item longer, so count() - 1 is the closing stretch again.
    // Setting it to 0 leaves the spare width to the new column with its factor of 1. The row must
    // therefore already end in its stretch.
    if (maxWidth == 0)
        line->setStretch(line->count() - 1, 0);
    return forms::Builder(w, layout);
}

OtCopyTools addOtCopyTools(forms::Builder &row)
{
    auto tool = [&](const QString &name, const QString &text, const QString &hint) {
        auto *b = row.add<QToolButton>(name);
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    // A braced list is evaluated from left to right, so the buttons appear in this order, which
    // must also match the members of OtCopyTools.
    return { tool(QStringLiteral("sbtUp2Down"), QStringLiteral("↓"),
                 QStringLiteral("위 자료를 복사하여 현 위치에 붙이기")),
        tool(QStringLiteral("sbtCopy"), QStringLiteral("복사"), QStringLiteral("복사")),
        tool(QStringLiteral("sbtPaste"), QStringLiteral("붙이기"), QStringLiteral("붙이기")) };
}

// Day and person come from the row, not from the key, which supplies only table and column names.
// There is no begin or commit here, so a generation over many rows can succeed or be rolled back
// as a whole.
void insertShiftOvertime(const OtShiftRow &row, const OtRowKey &key, const QStringList &insertFlags)
{
    QStringList columns { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME"), QStringLiteral("DAY_E_OT"),
        QStringLiteral("DAY_N_OT"), QStringLiteral("OT_REAS") };
    if (!row.saturday.isEmpty())
        columns << QStringLiteral("DAY_S_OT");
    db::Query q(
        TfrmZZI000::dbsDB(), otRowWriteSQL(key.table, false, columns, insertFlags, key.dayColumn, key.keyColumn));
    q.bind(QStringLiteral("p") + key.dayColumn, row.day)
        .bind(QStringLiteral("p") + key.keyColumn, row.empNo)
        .bind(QStringLiteral("pBGN_TIME"), row.start)
        .bind(QStringLiteral("pEND_TIME"), row.end)
        .bind(QStringLiteral("pDAY_E_OT"), row.extended)
        .bind(QStringLiteral("pDAY_N_OT"), row.night)
        .bind(QStringLiteral("pOT_REAS"), row.reason);
    // Must follow the same condition as the column list above; otherwise the statement and its
    // parameters no longer agree.
    if (!row.saturday.isEmpty())
        q.bind(QStringLiteral("pDAY_S_OT"), row.saturday);
    forms::bindAudit(q);
    q.exec();
}

Decimal shiftLength(const QString &start, const QString &end)
{
    // The length test makes sure that the first two characters are the hour and the last two the
    // minutes.
    if (!IsValidTime(start, false) || !IsValidTime(end, false) || start.size() != 4 || end.size() != 4)
        return {};
    // From 0900 to 1730 this is 1050 - 540 = 510 minutes, so 8.5 hours. Both count as times of one
    // day: 2200 to 0600 gives 360 - 1320 = -960 minutes, so -16 hours.
    const int minutes
        = (end.left(2).toInt() * 60 + end.mid(2).toInt()) - (start.left(2).toInt() * 60 + start.mid(2).toInt());
    return Decimal::fromInt64(minutes) / Decimal::fromInt64(60);
}

Decimal decimalOf(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal {});
}

// The row must be in edit mode. The flag and its mark are separate fields, so both are set;
// changing only _YN would leave the old mark in the grid.
void clearApprovals(data::DataSet &rows)
{
    for (const QString &flag :
        { QStringLiteral("SECT_APPR"), QStringLiteral("AFF_APPR"), QStringLiteral("PART_APPR") }) {
        rows.fieldByName(flag + QStringLiteral("_YN")).setAsString(QStringLiteral("N"));
        rows.fieldByName(flag + QStringLiteral("_OX")).setAsString(kOpenMark);
    }
}

bool dayHasRow(const OtRowKey &key)
{
    db::Query q(TfrmZZI000::dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :pDAY AND %3 = :pKEY")
            .arg(key.table, key.dayColumn, key.keyColumn));
    q.bind(QStringLiteral("pDAY"), key.day).bind(QStringLiteral("pKEY"), key.empNo).exec();
    return q.next() && q.int64(0) > 0;
}

// Looks in the staff columns, since the key takes the default WORK_DATE and EMP_NO; for labourers
// the key overload is needed.
bool dayHasRow(const QString &table, const QString &day, const QString &empNo)
{
    return dayHasRow(OtRowKey { table, day, empNo });
}

OtWeek WeekAppliedHours(
    db::Connection &connection, const QString &empNo, const QString &day, const OtWeekTables &tables)
{
    const auto week = procs::attendance::weeklyPeriodOf(connection, day);
    if (!week)
        return {};
    // SUM over no rows is NULL, which the outer COALESCE turns into 0. An aggregate without
    // grouping gives exactly one row, so the result can be read straight after next(). Negative
    // corrections lower the total: 3 and -1 give 2.
    db::Query q(connection,
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(DAY_E_OT, 0)), 0) FROM %1 WHERE %2 = :pEMP_NO "
                       "AND %3 >= :pFROM_DATE AND %3 <= :pTO_DATE")
            .arg(tables.applications, tables.keyColumn, tables.dayColumn));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM_DATE"), week->fromDate)
        .bind(QStringLiteral("pTO_DATE"), week->toDate);
    q.exec();
    q.next();
    // A week without a maximum of its own is returned with 0 as its maximum.
    return { week->fromDate, week->toDate, week->maxOvertimeHours.value_or(Decimal()), q.decimal(0) };
}

// There is no person condition: a single approved row closes the day for everybody in that table.
bool dayApprovedByHr(const QString &table, const QString &day, const QString &dayColumn)
{
    db::Query q(TfrmZZI000::dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :pDAY AND AFF_APPR_YN = 'Y'").arg(table, dayColumn));
    q.bind(QStringLiteral("pDAY"), day).exec();
    return q.next() && q.int64(0) > 0;
}

QString hrApprovedRefusal(const QString &month, const QString &operation)
{
    return QStringLiteral("[") + FormatYMD(month, QStringLiteral("-"), QString(), false)
        + QStringLiteral("] 인사부서 OT 결재가 완료되었으므로, ") + operation + QStringLiteral(" 할수 없습니다.");
}

OtLookupPeriod lookupPeriod(const QString &monthText, const TQWorkVar &var)
{
    QString base = FormatYMD(QString(monthText).remove(u'-').trimmed(), QStringLiteral("-"), QString(), false) + u'-'
        + var.PayDay;
    // The pay day can make a valid month fail too: month 2024-04 with pay day 31 is no date, and
    // the current month is used instead. With 2024-05 and pay day 20 the period runs from
    // 2024-04-20 to 2024-05-19.
    if (!IsValidDate(base, false))
        base = FormatYMD(var.CurMonth, QStringLiteral("-"), QString(), false) + u'-' + var.PayDay;
    return { PrevDate(base, 0), PrevDate(base, 1) };
}

void showDuplicateRow(const QString &day, const QString &empNo, const QString &name)
{
    MsgBox(QStringLiteral("근태일자 : ") + day + QStringLiteral("\r사원번호 : [") + empNo + QStringLiteral("] ") + name
            + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
        QStringLiteral("중복"), MsgError);
}

QString normalHours(const QString &text)
{
    const auto number = Decimal::parse(text.trimmed());
    // Unreadable text is returned unchanged and not as 0, so that checkOtFields can still refuse
    // it.
    return number ? number->toString() : text;
}

// The checks run in the order of the enum and stop at the first failure, so the user sees one
// message at a time.
OtFieldRefusal checkOtFields(const OtRowValues &row, bool placeRequired, OtSigns signs)
{
    using F = OtFieldRefusal;
    const QString extended = QStringLiteral("연장근무를 제대로 입력하세요.");
    const QString night = QStringLiteral("심야근무를 제대로 입력하세요.");
    if (!IsValidTime(row.start, true))
        return { F::Start, QStringLiteral("시작시간을 제대로 입력하세요.") };
    if (!IsValidTime(row.end, true))
        return { F::End, QStringLiteral("종료시간을 제대로 입력하세요.") };
    const bool noneNegative = signs == OtSigns::NoneNegative;
    // The number test has to come first, since decimalOf reads unreadable text as 0 and would let
    // it pass. The minus sign is accepted as a format here, and the value test then refuses -1
    // under NoneNegative.
    if (!IsNumber(row.extended, NumNotEmpty | NumZeroAllowed | NumMinus | NumDot)
        || (noneNegative && decimalOf(row.extended) < Decimal {}))
        return { F::Extended, extended };
    if (!IsNumber(row.night, NumNotEmpty | NumZeroAllowed | NumDot | (signs == OtSigns::BothNegative ? NumMinus : 0))
        || (noneNegative && decimalOf(row.night) < Decimal {}))
        return { F::Night, night };
    // Only the night hours are held to half-hour steps: 1.5 passes and 1.2 is refused, while
    // extended hours of 1.2 pass.
    if (!IsHalfHourStep(row.night, false, true))
        return { F::Night, night + QStringLiteral("\r(소숫점 이하는 .0 또는 .5 단위로만 입력이 가능합니다)") };
    if (row.reason.trimmed().isEmpty())
        return { F::Reason, QStringLiteral("연장사유를 입력해야 합니다.") };
    if (placeRequired && row.place.trimmed().isEmpty())
        return { F::Place, QStringLiteral("근무지를 입력해야 합니다.") };
    return {};
}

void paintOtCell(QObject *sender, int row, int column, widgets::CellStyle &style)
{
    auto *grid = qobject_cast<widgets::Grid *>(sender);
    if (!grid)
        return;
    const QString name = grid->column(column).field;
    // The tests go by field name and shown text, so the order of the grid columns does not matter.
    // The weekday texts must be those that DAY_OF_WEEK delivers in otDayListSQL.
    const QString text = grid->cellText(row, column);
    if (name == u"DAY_OF_WEEK" && text == u"토") {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
    } else if (name == u"DAY_OF_WEEK" && text == u"일") {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
    } else if (name.endsWith(u"_OX") && text == kOpenMark) {
        style.background = QColor(200, 220, 255);
    }
}

bool acceptSearchMonth(TfrmZQI020 &form, widgets::MaskEdit *edit, QString &month)
{
    // The text is handed out even when it is refused, so the caller must look at the result first.
    // "2024-05" becomes "202405" and is tested as 2024-05-01; "2024-5" leaves five characters and
    // is refused.
    month = edit->text().remove(u'-').trimmed();
    if (month.size() == 6 && IsValidDate(month.left(4) + u'-' + month.mid(4) + QStringLiteral("-01"), false))
        return true;
    MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    edit->setFocus();
    form.Mode = 0;
    form.SetButtonState();
    return false;
}

OtDayHeader addOtDayHeader(forms::Builder &input, data::DataSet *days, data::DataSet *rows)
{
    OtDayHeader h;
    auto dayLine = input.row();
    h.date = dayLine.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("근태일자"), days, QStringLiteral("FDATE"), 90);
    h.weekday = dayLine.dbEdit(QStringLiteral("dedDAY_OF_WEEK"), QString(), days, QStringLiteral("DAY_OF_WEEK"), 30);
    auto kindLine = input.row();
    h.kind = kindLine.dbEdit(
        QStringLiteral("dedWORK_KIND_NAME"), QStringLiteral("근태구분"), rows, QStringLiteral("WORK_KIND_NAME"), 80);
    h.part
        = kindLine.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), rows, QStringLiteral("WORK_PART_NAME"), 80);
    for (widgets::DBEdit *e : { h.date, h.weekday, h.kind, h.part })
        e->setReadOnly(true);
    return h;
}

// The edit names must stay "ded" plus the column, because checkOtRow finds the field to focus by
// that name.
OtTimes addOtTimes(forms::Builder &input, data::DataSet *rows)
{
    OtTimes t;
    t.begin = input.dbEdit(
        QStringLiteral("dedBGN_TIME"), QStringLiteral("실출근시간"), rows, QStringLiteral("BGN_TIME"), 60);
    t.end = input.dbEdit(
        QStringLiteral("dedEND_TIME"), QStringLiteral("실종료시간"), rows, QStringLiteral("END_TIME"), 60);
    t.extended
        = input.dbEdit(QStringLiteral("dedDAY_E_OT"), QStringLiteral("연장근무"), rows, QStringLiteral("DAY_E_OT"), 60);
    t.night
        = input.dbEdit(QStringLiteral("dedDAY_N_OT"), QStringLiteral("심야근무"), rows, QStringLiteral("DAY_N_OT"), 60);
    return t;
}

} // namespace insa::overtime
