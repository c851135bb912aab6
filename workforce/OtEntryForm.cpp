/*
 * Turns the day picked in the lists into an editable row, has its hours worked out, and saves,
 * deletes or copies it for the screens built on this base. A screen first creates its components,
 * with addDayList before addDayPanel, and then calls initOtEntry. An edit runs from startDayEdit
 * through the enter and exit hooks to checkRow and saveDay, or ends in backToBrowse. The current
 * row of cdsDef and the form's Mode are the state these steps share.
 */
#include "workforce/OtEntryForm.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>
#include <QToolButton>

using namespace insa;

TfrmOtEntry::TfrmOtEntry(QWidget *parent, overtime::OtRuleSet rules, QStringList copied)
    : TfrmRecordForm(parent)
    , m_rules(rules)
    , m_buffer(std::move(copied))
{
}

TfrmOtEntry::~TfrmOtEntry() = default;

// Needs the edits and copy buttons to exist, because their pointers are read here once. The enter,
// exit and key hooks use m_hours without a null test, so this must run before a control can get
// the focus.
void TfrmOtEntry::initOtEntry(QList<widgets::DBEdit *> otherHours)
{
    // The labourers' entry takes corrections typed as negative hours in both hour fields.
    m_hours = std::make_unique<overtime::OtHourFields>(dedEND_TIME, dedDAY_E_OT,
        QList<widgets::DBEdit *> { dedDAY_N_OT } + otherHours,
        m_rules == overtime::OtRuleSet::LabourByDept ? overtime::OtSigns::BothNegative
                                                     : overtime::OtSigns::ExtendedNegative);
    TfrmOtEntry *self = this;
    connect(sbtCopy, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtCopyClick));
    connect(sbtPaste, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtPasteClick));
    connect(sbtUp2Down, &QAbstractButton::clicked, this, widgets::handler(self, &TfrmOtEntry::sbtUp2DownClick));
    CloseRecordListsAtBrowseEnd();
    AddLists({ cdsEmp, cdsDept });
    RowShownAtBrowseEnd = false;
}

void TfrmOtEntry::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        readPeople();
    } else if (sender == cdsEmp) {
        readDays();
    } else if (sender == cdsDef) {
        if (!cdsDef->isActive() || cdsDef->isEmpty())
            return SetInputState(0);
        LoadRecordToControls(this, cdsDef);
        // An idle form (Mode 0) still gets its controls filled but keeps its input state, so a
        // scroll alone does not take it to state 1.
        if (Mode != 0)
            SetInputState(1);
    }
}

void TfrmOtEntry::cdsDefAfterScroll()
{
    cdsDefAfterScroll(cdsDef);
}

void TfrmOtEntry::addDayList(
    forms::Builder &column, const QString &kindCaption, const QVector<widgets::GridColumn> &further)
{
    // Created here, so this must run before addDayPanel, which binds its edits to cdsDef.
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    const QString hours = QStringLiteral("#0.0");
    QVector<widgets::GridColumn> columns { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
        { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
        { QStringLiteral("WORK_KIND_NAME"), kindCaption, 60 },
        { QStringLiteral("BGN_TIME"), QStringLiteral("시작시간"), 60 },
        { QStringLiteral("END_TIME"), QStringLiteral("종료시간"), 60 },
        { QStringLiteral("DAY_E_OT"), QStringLiteral("연장근무"), 55, hours },
        { QStringLiteral("DAY_N_OT"), QStringLiteral("심야근무"), 55, hours } };
    rgrDef = column.grid(QStringLiteral("rgrDef"), cdsDef, columns + further);
    rgrDef->setFixedColumns(2);
    SetRecordList(cdsDef, rgrDef);
}

void TfrmOtEntry::addDayPanel(forms::Builder &in)
{
    const overtime::OtDayHeader head = overtime::addOtDayHeader(in, cdsDef, cdsDef);
    dedFDATE = head.date;
    dedDAY_OF_WEEK = head.weekday;
    dedWORK_KIND_NAME = head.kind;
    dedWORK_PART_NAME = head.part;
    chkRest_Time_YN = in.check(QStringLiteral("chkRest_Time_YN"), QStringLiteral("휴게시간적용"));
    const overtime::OtTimes times = overtime::addOtTimes(in, cdsDef);
    dedBGN_TIME = times.begin;
    dedEND_TIME = times.end;
    dedDAY_E_OT = times.extended;
    dedDAY_N_OT = times.night;
    // Five characters leave room for a signed value such as -12.5.
    for (widgets::DBEdit *e : { dedDAY_E_OT, dedDAY_N_OT })
        e->setMaxLength(5);
}

void TfrmOtEntry::openDepartments()
{
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    // The lower lists are closed first so that people and days of the former period do not stay
    // beside the new departments.
    cdsDef->close();
    cdsEmp->close();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    cdsDept->first();
}

QString TfrmOtEntry::field(const char *name) const
{
    // A closed list reads as an empty string, so a test such as REG_YN against Y simply fails.
    // setField has no such test and needs an open list.
    return cdsDef->isActive() ? cdsDef->fieldByName(QLatin1String(name)).asString() : QString();
}

void TfrmOtEntry::setField(const char *name, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(name)).setAsString(value);
}

void TfrmOtEntry::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    m_hours->enter(control);
    EnterControl(this, control);
}

// The binding's exit; leaving a time computes the hours.
void TfrmOtEntry::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
    // Comes last because CalcOtHours works on the row, which the binding's exit has to bring up to
    // date first. Outside Mode 2 and 3 the condition is false, so tabbing through the panel while
    // browsing computes no hours.
    m_hours->exit(control, Mode == 2 || Mode == 3, [this] { CalcOtHours(); });
}

void TfrmOtEntry::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is a reference, so whatever the hour fields make of it is what the base form then
    // handles.
    m_hours->keyPress(control, key);
    TfrmRecordForm::ControlKeyPress(control, key);
}

void TfrmOtEntry::CalcOtHours()
{
    overtime::applyOtHours(*cdsDef, panInput, m_rules, chkRest_Time_YN);
}

void TfrmOtEntry::backToBrowse()
{
    // The cancel is skipped when no edit is open, so a refusal may come before or after
    // startDayEdit.
    if (cdsDef->isEditing())
        cdsDef->cancel();
    Mode = 1;
    SetInputState(1);
}

void TfrmOtEntry::startDayEdit(int state, const QStringList &hours)
{
    SetInputState(state);
    cdsDef->edit();
    // A registered day keeps its stored hours, say 2.5, while a day without a row starts with "0"
    // in the listed columns. This has to follow edit(), since it writes to the row.
    if (field("REG_YN") != u"Y") {
        for (const QString &column : hours)
            cdsDef->fieldByName(column).setAsString(QStringLiteral("0"));
    }
    dedBGN_TIME->setFocus();
}

void TfrmOtEntry::saveDay(const overtime::OtRowKey &key, const QString &name, const QString &extended,
    const QString &night, const QStringList &extraColumns, const QStringList &insertFlags)
{
    const bool registered = field("REG_YN") == u"Y";
    // Only a new day is looked up: a registered day has its row already and would be refused every
    // time.
    if (!registered && overtime::dayHasRow(key))
        return overtime::showDuplicateRow(key.day, key.empNo, name);
    try {
        // Code 1 on a new day is taken as the duplicate key; other errors, and any error on a
        // registered day, go on to the caller. On each of these ways out SaveOk and Mode stay as
        // they were, so the form is not reported as saved.
        overtime::saveOtRow(*cdsDef, key, extended, night, extraColumns, insertFlags);
    } catch (const db::DbError &e) {
        // Another workstation inserted the day between the look-up and the insert.
        if (registered || e.nativeCode() != 1)
            throw;
        return overtime::showDuplicateRow(key.day, key.empNo, name);
    }
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

// Clears the flags even when it returns false, so a screen must call it before granting anything.
bool TfrmOtEntry::beginRowState()
{
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    return Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty();
}

void TfrmOtEntry::deleteDay(const overtime::OtRowKey &key, const QString &name, const QStringList &extraColumns)
{
    // The longer warning needs both conditions; a user outside personnel gets the plain question
    // even on an approved day.
    const QString question = isHr() && field("SECT_APPR_YN") == u"Y"
        ? QStringLiteral("이미 부문장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    if (!overtime::deleteOtRow(*cdsDef, key, name, question, extraColumns))
        return;
    SaveOk = 1;
    SetInputState(1);
}

bool TfrmOtEntry::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

// Reads AllowEdit, so it must follow the screen's own grants. With AllowEdit 1, state 1 enables
// the three tools and state 3 disables them.
void TfrmOtEntry::showRowState(int state)
{
    const bool copying = AllowEdit == 1 && state != 2 && state != 3;
    for (QToolButton *b : { sbtCopy, sbtPaste, sbtUp2Down })
        b->setEnabled(copying);
}

bool TfrmOtEntry::checkRow(bool placeRequired, overtime::OtSigns signs, QString &extended, QString &night)
{
    return overtime::checkOtRow(*cdsDef, panInput, placeRequired, signs, m_rules, extended, night);
}

bool TfrmOtEntry::extendedRaised() const
{
    return m_hours->raised();
}

void TfrmOtEntry::resetExtendedRaised()
{
    m_hours->reset();
}

void TfrmOtEntry::sbtCopyClick()
{
    m_buffer.copy(*cdsDef);
}

void TfrmOtEntry::sbtUp2DownClick()
{
    // Pasting goes through the virtual sbtPasteClick, so a filled row passes the screen's own
    // paste steps. The second callback tells whether the form is back to browsing; a paste still
    // open in Mode 2 yields false.
    m_buffer.fillDown(
        *cdsDef, [this] { sbtPasteClick(); }, [this] { return Mode == 1; });
}

void TfrmOtEntry::pasteBuffer()
{
    m_buffer.pasteInto(*cdsDef);
}

bool TfrmOtEntry::bufferFilled() const
{
    // pasteBuffer makes neither of these tests itself, so a screen should ask here first.
    return overtime::OtCopyBuffer::onDay(*cdsDef) && m_buffer.filled();
}
