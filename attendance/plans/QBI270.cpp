/*
 * Keeps the weekly work periods of QB023MS: a search lists them, and they can be added, changed,
 * deleted or generated for a range of dates. The search copies the rows into cdsDef, which feeds
 * both the grid and the input panel; saving and deleting write the table through their own SQL and
 * then bring cdsDef into line. Mode decides whether a save inserts or updates, and FOldFromDate
 * carries the stored start date from the beginning of an edit to its save. Generation works from
 * the calendar table and bypasses cdsDef, so the new weeks appear with the next search.
 */
#include "attendance/plans/QBI270.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/attendance/NumericText.h"
#include "database/procs/common/Calendar.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QDate>

using namespace insa;
using forms::Builder;
namespace rules = insa::procs::attendance;

// Builds the search fields, the grid with the generation bar, and the input panel. The count
// fields are bound to cdsDef, but the two period dates are plain date editors, so ControlExit and
// DoSave have to copy them into the dataset with MaskEditToField.
TfrmQBI270::TfrmQBI270(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQBI270"));
    setWindowTitle(QStringLiteral("주별 근무 관리"));
    // Controls
    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("년  도"), QStringLiteral("9999;0;_"), 50);
    medSearchDateFrom = s.maskEdit(QStringLiteral("medSearchDateFrom"), QStringLiteral("조회일자(시작일기준)"),
        QStringLiteral("9999-99-99;1;_"), 90);
    medSearchDateTo
        = s.maskEdit(QStringLiteral("medSearchDateTo"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 90);

    Builder disp(panDisp);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = disp.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("WORK_CAHSU"), QStringLiteral("차수"), 50 },
            { QStringLiteral("PLAN_FROM_DATE"), QStringLiteral("시작일"), 85 },
            { QStringLiteral("PLAN_TO_DATE"), QStringLiteral("종료일"), 85 },
            { QStringLiteral("WEEK_DAY_CNT"), QStringLiteral("근무일수"), 65 },
            { QStringLiteral("WEEK_END_CNT"), QStringLiteral("휴무일"), 65 },
            { QStringLiteral("MIN_HOLI_CNT"), QStringLiteral("필수휴무일"), 75 },
            { QStringLiteral("MAX_HOUR_CNT"), QStringLiteral("최대연장시간"), 85 } });
    // Rows are changed through the input panel, where ControlExit and DoSave apply their rules;
    // typing into grid cells would go past both.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto bar = disp.row();
    BitBtn1 = bar.button(QStringLiteral("BitBtn1"), QStringLiteral("주별 근무일생성"));
    pan_term = bar.panel(QStringLiteral("pan_term"));
    Builder term(pan_term);
    auto termRow = term.row();
    medPLAN_BGN_DATE = termRow.dateEdit(QStringLiteral("medPLAN_BGN_DATE"), QStringLiteral("시작일:"));
    medPLAN_END_DATE = termRow.dateEdit(QStringLiteral("medPLAN_END_DATE"), QStringLiteral("종료일:"));
    BitBtn2 = termRow.button(QStringLiteral("BitBtn2"), QStringLiteral("생성"));
    // The date range stays hidden until BitBtn1Click shows it, and a finished generation hides it
    // again.
    pan_term->hide();

    Builder in(panInput);
    dedWORK_CAHSU
        = in.dbEdit(QStringLiteral("dedWORK_CAHSU"), QStringLiteral("차 수"), cdsDef, QStringLiteral("WORK_CAHSU"), 60);
    medPLAN_FROM_DATE = in.dateEdit(QStringLiteral("medPLAN_FROM_DATE"), QStringLiteral("시작일"));
    medPLAN_TO_DATE = in.dateEdit(QStringLiteral("medPLAN_TO_DATE"), QStringLiteral("종료일"));
    // Makes one count line. The field name is the control name without its first three letters, so
    // dedWEEK_DAY_CNT edits WEEK_DAY_CNT; a control named differently would bind to the wrong
    // field. An empty unit adds no label.
    auto count = [&](const char *name, const char *caption, const char *unit) {
        auto line = in.row();
        auto *e = line.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(name).mid(3), 50);
        if (*unit)
            line.label(QStringLiteral("lblUnit") + QLatin1String(name).mid(3), QString::fromUtf8(unit));
        return e;
    };
    dedWEEK_DAY_CNT = count("dedWEEK_DAY_CNT", "근무일", "일");
    dedWEEK_END_CNT = count("dedWEEK_END_CNT", "휴무일", "일");
    dedMIN_HOLI_CNT = count("dedMIN_HOLI_CNT", "필수휴무일", "");
    dedMAX_HOUR_CNT = count("dedMAX_HOUR_CNT", "최대연장시간", "시간");

    bbtPrint->hide();
    bbtPreview->hide();
    // Hooks of the controls
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQBI270::cdsDefAfterInsert));
    SetRecordList(cdsDef, rgrDef);
    // A shown row leaves the toolbar as it is.
    ScrollSetsState = false;
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI270::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI270::BitBtn2Click));
}

void TfrmQBI270::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // A user turned away here gets no default year and no initial input state.
    if (!CheckHrScreen(this))
        return;
    medSearchYCAL_YEAR->setText(GetToday(false).left(4));
    SetInputState(0);
}

// Ignores the state number, because the right to change periods doesn't depend on it. Without that
// right the four permission flags are cleared; with it they stay as they were, since nothing here
// raises them.
void TfrmQBI270::InputStateSet(int)
{
    if (!HasDeptRight(RightAffiliation, {})) {
        AllowAdd = 0;
        AllowEdit = 0;
        AllowDelete = 0;
        AllowExcel = 0;
    }
}

// Checks both date bounds before touching the list: the first bad one is reported, Mode goes to 0,
// and the rows already loaded stay. Otherwise the result replaces the contents of cdsDef and the
// form goes to state 1.
void TfrmQBI270::DoSearch()
{
    const QString from = medSearchDateFrom->text(), to = medSearchDateTo->text();
    for (const auto &[edit, text, message] : { std::tuple { medSearchDateFrom, from, "(From)을 제대로 입력하세요." },
             std::tuple { medSearchDateTo, to, "(To)을 제대로 입력하세요." } }) {
        if (!IsValidDate(text, true)) {
            Refuse(edit, QString::fromUtf8(message), QStringLiteral("조건오류"));
            Mode = 0;
            SetButtonState();
            return;
        }
    }
    SetInputState(0);
    // Year and date range both test the start date, and both must hold. A week from 2024-12-30 to
    // 2025-01-05 is therefore listed under 2024 and not under 2025. The period numbers are ordered
    // by numeric value, so 10 comes after 9 and not after 1.
    qryQuery->prepare(
        QStringLiteral("SELECT WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, "
                       "MIN_HOLI_CNT, MAX_HOUR_CNT FROM QB023MS WHERE SUBSTR(PLAN_FROM_DATE, 1, 4) = :pYEAR "
                       "AND PLAN_FROM_DATE BETWEEN :pFROM AND :pTO ORDER BY ")
        + attendance::numericOrderSql(QStringLiteral("WORK_CAHSU")));
    qryQuery->bind(QStringLiteral("pYEAR"), medSearchYCAL_YEAR->text().trimmed())
        .bind(QStringLiteral("pFROM"), DateOrDefault(from, 2))
        .bind(QStringLiteral("pTO"), DateOrDefault(to, 3));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetInputState(1);
}

// Takes the maximum over the whole table, so numbering runs on across the years and doesn't depend
// on the current search. An empty table gives 0, which makes the first period number 1. Callers
// add the increment themselves.
qint64 TfrmQBI270::lastPeriodNumber()
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM QB023MS")
            .arg(attendance::numericValueSql(QStringLiteral("WORK_CAHSU"))));
    q.exec();
    const qint64 last = q.next() ? q.str(0).toLongLong() : 0;
    q.close();
    return last;
}

// The focus stays where the new row puts it (the start date), not on the panel's first control.
void TfrmQBI270::DoAdd()
{
    // A row can be appended only to an open dataset, so a first add runs the search. This has to
    // come before the state change below, because a completed search leaves the form in state 1.
    if (!cdsDef->isActive())
        DoSearch();
    FOldFromDate.clear();
    SetInputState(2);
    // Appending fires afterInsert, so cdsDefAfterInsert fills in the number and moves the focus
    // once the state is already set.
    cdsDef->append();
}

// Runs through the dataset's afterInsert signal, as part of the append in DoAdd.
void TfrmQBI270::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    // The next number after the largest one; 1 for the first period.
    cdsDef->fieldByName(QStringLiteral("WORK_CAHSU")).setAsString(QString::number(lastPeriodNumber() + 1));
    medPLAN_FROM_DATE->setFocus();
}

// An edit keeps the focus where it is.
void TfrmQBI270::DoEdit()
{
    // The start date may be changed during the edit, so the stored one is kept: DoSave needs it to
    // find the row to update and to leave that row out of its check for existing periods.
    FOldFromDate = cdsDef->fieldByName(QStringLiteral("PLAN_FROM_DATE")).asString();
    SetInputState(3);
    cdsDef->edit();
}

// The start date proposes the end, the work days give the rest days.
void TfrmQBI270::ControlExit(QWidget *control)
{
    // The base class handles the exit first; the proposals below apply only while a row is being
    // edited, so walking through the controls while browsing changes nothing.
    TfrmRecordForm::ControlExit(control);
    if (!cdsDef->isEditing())
        return;
    if (control == medPLAN_FROM_DATE) {
        // A start proposes the end six days later unless a valid end is there.
        const QString start = medPLAN_FROM_DATE->text();
        // An invalid start empties the end. A valid start of 2024-03-04 proposes 2024-03-10, a
        // full week counting both days. An end that is already valid is kept, even when the start
        // has moved.
        if (!IsValidDate(start, false))
            medPLAN_TO_DATE->setText(QString());
        else if (!IsValidDate(medPLAN_TO_DATE->text(), false))
            medPLAN_TO_DATE->setText(procs::dayText(procs::parseDay(start).addDays(6)));
        // The end was set by code and not by the user leaving its editor, so it is copied to its
        // field here.
        MaskEditToField(this, medPLAN_TO_DATE, cdsDef);
    } else if (control == dedWEEK_DAY_CNT) {
        // Writes the typed count to the field first; the next lines would otherwise read the
        // previous value. Five work days then give 7 - 5 = 2 rest days.
        dedWEEK_DAY_CNT->updateField();
        bool ok = false;
        const int days = cdsDef->fieldByName(QStringLiteral("WEEK_DAY_CNT")).asString().toInt(&ok);
        // A count that is not a whole number leaves the rest days as they are.
        if (ok)
            cdsDef->fieldByName(QStringLiteral("WEEK_END_CNT")).setAsString(QString::number(7 - days));
    }
}

// Copies the dates, checks them, looks for an existing period, then writes the table and the
// dataset. Each refusal returns before the transaction starts, so the row stays in editing with
// the user's input.
void TfrmQBI270::DoSave()
{
    MaskEditToField(this, medPLAN_FROM_DATE, cdsDef);
    MaskEditToField(this, medPLAN_TO_DATE, cdsDef);
    const QString start = medPLAN_FROM_DATE->text(), end = medPLAN_TO_DATE->text();
    const QString input = QStringLiteral("입력오류");
    if (!IsValidDate(start, false))
        return (void)Refuse(medPLAN_FROM_DATE, QStringLiteral("시작일을 제대로 입력하세요."), input);
    if (!IsValidDate(end, false))
        return (void)Refuse(medPLAN_TO_DATE, QStringLiteral("종료일을 제대로 입력하세요."), input);
    // The difference leaves out the first day: 2024-03-04 to 2024-03-10 is 6 and passes, to
    // 2024-03-11 is 7 and is refused. Being absolute, it also catches an end a week or more before
    // the start, ahead of the order check below.
    if (qAbs(procs::parseDay(start).daysTo(procs::parseDay(end))) >= 7)
        return (void)Refuse(
            medPLAN_TO_DATE, QStringLiteral("종료일이 7일을 넘었습니다. 종료일을 조정하시기 바랍니다."), input);
    // Compares the dates as text, which follows date order because year, month and day have fixed
    // widths. Equal dates are refused too, so a period has at least two days.
    if (start >= end)
        return (void)Refuse(medPLAN_TO_DATE,
            QStringLiteral("종료일(") + end + QStringLiteral(")이 시작일(") + start
                + QStringLiteral(") 보다 크게 입력하세요."),
            input);
    // Counts stored periods that contain the whole new one: a stored 2024-03-04 to 2024-03-10
    // refuses 2024-03-05 to 2024-03-09. In an update the row's own stored start date is excluded,
    // or saving an unchanged period would be refused because of itself.
    db::Query inside(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB023MS WHERE PLAN_FROM_DATE <= :pFROM AND PLAN_TO_DATE >= :pTO")
            + (Mode == 2 ? QStringLiteral(" AND PLAN_FROM_DATE <> :pOLD_FROM") : QString()));
    inside.bind(QStringLiteral("pFROM"), start).bind(QStringLiteral("pTO"), end);
    if (Mode == 2)
        inside.bind(QStringLiteral("pOLD_FROM"), FOldFromDate);
    inside.exec();
    if (inside.next() && inside.int64(0) > 0)
        return (void)Refuse(medPLAN_FROM_DATE,
            QStringLiteral("이미 해당기간에 대한 근무일이 등록되었습니다.\r\r자료를 확인 후 등록하시기 바랍니다."),
            QStringLiteral("등록불가"));

    // The statement below takes its values from cdsDef, so the text still in the count controls
    // has to reach the fields first.
    for (widgets::DBEdit *e : { dedWORK_CAHSU, dedWEEK_DAY_CNT, dedWEEK_END_CNT, dedMIN_HOLI_CNT, dedMAX_HOUR_CNT })
        e->updateField();
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Mode 3 inserts, any other value updates. The update looks for the old start date, because
    // PLAN_FROM_DATE itself may be among the changes.
    db::Query q(db,
        Mode == 3 ? QStringLiteral(
            "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, "
            "MIN_HOLI_CNT, MAX_HOUR_CNT, U_EMP_NO, U_DATE, U_IP) VALUES (:pWORK_CAHSU, :pPLAN_FROM_DATE, "
            ":pPLAN_TO_DATE, :pWEEK_DAY_CNT, :pWEEK_END_CNT, :pMIN_HOLI_CNT, :pMAX_HOUR_CNT, "
            ":pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral(
                      "UPDATE QB023MS SET PLAN_FROM_DATE = :pPLAN_FROM_DATE, PLAN_TO_DATE = :pPLAN_TO_DATE, "
                      "WEEK_DAY_CNT = :pWEEK_DAY_CNT, WEEK_END_CNT = :pWEEK_END_CNT, MIN_HOLI_CNT = :pMIN_HOLI_CNT, "
                      "MAX_HOUR_CNT = :pMAX_HOUR_CNT, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                      "WHERE PLAN_FROM_DATE = :pOLD_FROM AND WORK_CAHSU = :pWORK_CAHSU"));
    for (const char *name : { "WORK_CAHSU", "PLAN_FROM_DATE", "PLAN_TO_DATE", "WEEK_DAY_CNT", "WEEK_END_CNT",
             "MIN_HOLI_CNT", "MAX_HOUR_CNT" })
        q.bind(
            QStringLiteral("p") + QLatin1String(name), cdsDef->fieldByName(QLatin1String(name)).asString().trimmed());
    // This parameter exists only in the update text, so it is bound only for Mode 2.
    if (Mode == 2)
        q.bind(QStringLiteral("pOLD_FROM"), FOldFromDate);
    forms::bindAudit(q);
    q.exec();
    // The table is written by the statement above; posting ends the editing of the row in cdsDef,
    // so the grid shows what was saved.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("주간 근무일 등록이 완료 되었습니다."), QStringLiteral("등록완료"), MsgInformation);
    SetInputState(1);
}

// Removes the current period from the table by its two dates, not by its number, and then from
// cdsDef, so the list needs no new search.
void TfrmQBI270::DoDelete()
{
    const QString from = cdsDef->fieldByName(QStringLiteral("PLAN_FROM_DATE")).asString();
    const QString to = cdsDef->fieldByName(QStringLiteral("PLAN_TO_DATE")).asString();
    // Text comparison of dates again: a period ending today can still be deleted, one that ended
    // yesterday can't.
    if (to < GetToday(false)) {
        MsgBox(QStringLiteral("종료일이 지났습니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM QB023MS WHERE PLAN_FROM_DATE = :pFROM AND PLAN_TO_DATE = :pTO"));
    q.bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// Only opens the date range; the generation itself starts in BitBtn2Click.
void TfrmQBI270::BitBtn1Click()
{
    pan_term->show();
    medPLAN_BGN_DATE->setFocus();
}

// Generates whole Monday-to-Sunday weeks in two passes: first it collects the weeks that are still
// free, then it inserts them in one transaction. A range without a free whole week inserts
// nothing.
void TfrmQBI270::BitBtn2Click()
{
    const QString first = medPLAN_BGN_DATE->text(), last = medPLAN_END_DATE->text();
    if (!IsValidDate(first, false))
        return (void)Refuse(
            medPLAN_BGN_DATE, QStringLiteral("시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
    if (!IsValidDate(last, false))
        return (void)Refuse(
            medPLAN_END_DATE, QStringLiteral("종료일을 제대로 입력하세요."), QStringLiteral("입력오류"));

    db::Connection &db = dbsDB();
    // The calendar's Mondays and Sundays of the range ('YYYYMMDD').
    db::Query days(db,
        QStringLiteral("SELECT CALN_DATE, YOIL_CODE FROM ZX020MS WHERE CALN_DATE BETWEEN :pFROM AND :pTO "
                       "AND YOIL_CODE IN ('1', '2') ORDER BY CALN_DATE"));
    // The calendar table stores dates without hyphens, the editors give them with hyphens.
    days.bind(QStringLiteral("pFROM"), QString(first).remove(u'-'))
        .bind(QStringLiteral("pTO"), QString(last).remove(u'-'));
    days.exec();
    QStringList mondays, sundays;
    while (days.next()) {
        // Converted to the same hyphenated form as the Sunday computed below, since the two are
        // matched as text. The query admits two day codes: '2' goes to the Mondays, the other to
        // the Sundays.
        const QString day = procs::dayText(QDate::fromString(days.str(0), QStringLiteral("yyyyMMdd")));
        (days.str(1) == u"2" ? mondays : sundays) << day;
    }
    days.close();
    // Each Monday whose Sunday is in the range makes a week, unless a stored period overlaps it;
    // its weekday holidays come from the calendar and Z0013, each day once.
    struct Week
    {
        QString monday, sunday;
        int holidays = 0;
    };
    QList<Week> weeks;
    for (const QString &monday : mondays) {
        // For 2024-03-06 to 2024-03-24 the Mondays are 03-11 and 03-18, giving the weeks to 03-17
        // and 03-24. The Sunday 03-10 is unused because its Monday lies before the range.
        const QString sunday = procs::dayText(procs::parseDay(monday).addDays(6));
        if (!sundays.contains(sunday))
            continue;
        // The bounds are crossed on purpose: a stored period that starts by this Sunday and ends
        // on or after this Monday shares at least one day. A stored 2024-03-08 to 2024-03-11 is
        // enough to skip the week of 03-11.
        db::Query stored(
            db, QStringLiteral("SELECT COUNT(*) FROM QB023MS WHERE PLAN_FROM_DATE <= :pTO AND PLAN_TO_DATE >= :pFROM"));
        stored.bind(QStringLiteral("pFROM"), monday).bind(QStringLiteral("pTO"), sunday).exec();
        const bool overlapped = stored.next() && stored.int64(0) > 0;
        stored.close();
        if (!overlapped)
            weeks << Week { monday, sunday, rules::countRestDays(rules::restDays(db, monday, sunday)).weekdayHolidays };
    }
    // Read once before the inserts and counted up in memory: after a last number of 12 the new
    // weeks get 13, 14 and so on, in date order. Skipped weeks use up no number.
    qint64 number = lastPeriodNumber();

    db.beginIfNone();
    for (const Week &week : weeks) {
        db::Query q(db,
            QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, "
                           "WEEK_END_CNT, U_EMP_NO, U_DATE, U_IP, MIN_HOLI_CNT, MAX_HOUR_CNT) VALUES "
                           "(:pWORK_CAHSU, :pPLAN_FROM_DATE, :pPLAN_TO_DATE, :pWEEK_DAY_CNT, :pWEEK_END_CNT, "
                           ":pU_EMP_NO, :pU_DATE, :pU_IP, 2, 12)"));
        // Holidays on weekdays move from work days to rest days, so the two counts always add up
        // to 7: one such holiday gives 4 and 3. The minimum rest days and the maximum hours are
        // the constants 2 and 12 in the statement.
        q.bind(QStringLiteral("pWORK_CAHSU"), QString::number(++number))
            .bind(QStringLiteral("pPLAN_FROM_DATE"), week.monday)
            .bind(QStringLiteral("pPLAN_TO_DATE"), week.sunday)
            .bind(QStringLiteral("pWEEK_DAY_CNT"), QString::number(5 - week.holidays))
            .bind(QStringLiteral("pWEEK_END_CNT"), QString::number(2 + week.holidays));
        forms::bindAudit(q);
        q.exec();
    }
    db.commit();
    MsgBox(QStringLiteral("주별 근무일이 생성 되었습니다.."), QStringLiteral("입력완료"), MsgInformation);
    pan_term->hide();
}
