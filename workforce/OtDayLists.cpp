/*
 * Builds the three linked lists of the overtime day screens (days, departments, employees) and
 * runs the reads that fill them. A search reads the period of the month and lists its days; from
 * there each list's scroll handler remembers the current row and re-reads the list below it, so
 * control runs from day to department to employee. All of these reads share qryQuery, and
 * m_restoring mutes the handler while a dataset is being opened. Edits, hour calculation, saves
 * and deletes work on the current row of cdsDef and go through the shared overtime functions,
 * supplied with the table, column names and rules of the screen's Setup.
 */
#include "workforce/OtDayLists.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "workforce/OtEntry.h"

#include <QCheckBox>

using namespace insa;
using forms::Builder;

// Besides filling `to`, it sets the caller's cdsDef and rgrDef through reference parameters, so
// both are usable only after the call. The fixed columns are simply the first two of
// columns.employees, which therefore have to be the person's number and name.
void overtime::addOtDayLists(QObject *form, Builder &display, const OtDayListColumns &columns, OtDayListControls &to,
    data::DataSet *&cdsDef, widgets::Grid *&rgrDef)
{
    auto lists = display.row();
    to.cdsDate = Builder::dataSet(form, QStringLiteral("cdsDate"));
    to.rgrDate = lists.grid(QStringLiteral("rgrDate"), to.cdsDate,
        QVector<widgets::GridColumn> { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 } }
            + columns.dayMarks);
    to.rgrDate->setMaximumWidth(columns.dayWidth);
    to.cdsDept = Builder::dataSet(form, QStringLiteral("cdsDept"));
    to.rgrDept = lists.grid(QStringLiteral("rgrDept"), to.cdsDept,
        QVector<widgets::GridColumn> { { columns.deptName, QStringLiteral("부서"), 160 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } }
            + columns.deptMarks);
    cdsDef = Builder::dataSet(form, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef, columns.employees);
    rgrDef->setFixedColumns(2);
    for (widgets::Grid *g : { to.rgrDate, to.rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Shares its name with the function it calls; the overload is chosen by the second argument, here
// a dataset instead of the controls. It reads to.cdsDate, so addOtDayLists must have filled `to`
// before.
void overtime::addOtDayHeader(Builder &input, OtDayListControls &to, data::DataSet *employees)
{
    const OtDayHeader h = addOtDayHeader(input, to.cdsDate, employees);
    to.dedFDATE = h.date;
    to.dedDAY_OF_WEEK = h.weekday;
    to.dedWORK_KIND_NAME = h.kind;
    to.dedWORK_PART_NAME = h.part;
}

TfrmOtDayLists::TfrmOtDayLists(QWidget *parent, Setup setup)
    : TfrmRecordForm(parent)
    , m_setup(std::move(setup))
{
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    // The three search controls stay null on screens without the employee search, so code that
    // uses them has to test for null, as prepareDepartments does.
    edtSearchEMP_NO = nullptr;
    ppwSearchEMP_NO = nullptr;
    wlbSearchEMP_K_NAME = nullptr;
    if (m_setup.employeeSearch) {
        edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
        ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
        wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    }

    Builder disp(panDisp);
    // The form passes itself as the OtDayListControls to fill. The day grid may grow to 180
    // without further marks and to 220 when the screen adds some.
    overtime::addOtDayLists(this, disp,
        { m_setup.dayMarks, m_setup.dayMarks.isEmpty() ? 180 : 220, m_setup.deptMarks, m_setup.employeeColumns,
            m_setup.deptName },
        *this, cdsDef, rgrDef);
    SetRecordList(cdsDef, rgrDef);
    CloseRecordListsAtBrowseEnd();
    AddLists({ cdsDept, cdsDate });
    InputWhenIdle = IdleInput::KeptWhenIdle;

    Builder in(panInput);
    overtime::addOtDayHeader(in, *this, cdsDef);
    auto restLine = in.row();
    chkRest_Time_YN = restLine.check(QStringLiteral("chkRest_Time_YN"), QStringLiteral("휴게시간적용"));
    if (m_setup.applicationNotes)
        restLine.label(QStringLiteral("lblRestNote"), QStringLiteral("[O/T기준:  4H 발생시\n 0.5H 공제]"));
    const overtime::OtTimes times = overtime::addOtTimes(in, cdsDef);
    dedBGN_TIME = times.begin;
    dedEND_TIME = times.end;
    dedDAY_E_OT = times.extended;
    dedDAY_N_OT = times.night;
    auto reasonLine = in.row();
    dedOT_REAS = reasonLine.dbEdit(
        QStringLiteral("dedOT_REAS"), QStringLiteral("사      유"), cdsDef, QStringLiteral("OT_REAS"), 180);
    // The note under the reason: beside it, it does not fit the input panel.
    if (m_setup.applicationNotes)
        in.label(QStringLiteral("lblOT_REAS_NOTE"), QStringLiteral("※상세하게 입력"));

    bbtAdd->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
}

void TfrmOtDayLists::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // Only the day and department lists are hooked here; scrolling of the employee list arrives
    // through the cdsDefAfterScroll() override at the end, which forwards to the same handler.
    for (data::DataSet *list : { cdsDate, cdsDept })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDate) = overtime::paintOtCell;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef, rgrDate);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    chkRest_Time_YN->setChecked(true);
    // The input panel starts empty; browsing's end leaves it as it is.
    SetPanelEditable(panInput, false, false);
    SetInputState(0);
}

QString TfrmOtDayLists::day() const
{
    // An empty result means that no day is selected; readDepartments relies on this to stop after
    // closing the lower lists.
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

QString TfrmOtDayLists::deptField(const char *name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

QString TfrmOtDayLists::field(const char *name) const
{
    // Reads the current row without the active and empty checks of day() and deptField(), so the
    // caller has to make sure that cdsDef has a row.
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

QString TfrmOtDayLists::field(const QString &name) const
{
    return cdsDef->fieldByName(name).asString();
}

QString TfrmOtDayLists::personNo() const
{
    return field(m_setup.keyColumn);
}

QString TfrmOtDayLists::personName() const
{
    return field(m_setup.nameColumn);
}

void TfrmOtDayLists::setField(const char *name, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(name)).setAsString(value);
}

bool TfrmOtDayLists::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

void TfrmOtDayLists::DoSearch()
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    // The dash is already removed, so 2024-03 is tested as "202403-01"; the length test also
    // demands exactly six characters. A refused month leaves the lists and remembered positions as
    // they were.
    if (!IsValidDate(month + QStringLiteral("-01"), false) || month.size() != 6) {
        Refuse(medSearchWORK_MONT, QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // A new search forgets the department and person of the previous one, whereas re-reads through
    // readDates or readDepartments keep them.
    m_lastDept.clear();
    m_lastEmp.clear();
    InitWorkVar(WorkVar, month, this);
    periodRead();
    // Today is the first day looked for. If the month's list does not contain it, readDates stays
    // on the row that is current after opening and the scroll handler remembers that day instead.
    m_lastDate = WorkVar.Today;
    // Needs the period just read into WorkVar. The condition is kept and used for each department
    // read until the next search.
    m_rightsFilter = DeptRightsFilter(
        519, 2, {}, m_setup.rightsByBeginDates, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    readDates();
}

QString TfrmOtDayLists::dateListSQL(const QString &month) const
{
    return overtime::otDayListSQL(m_setup.table, month, WorkVar.PayDay);
}

void TfrmOtDayLists::readDates()
{
    cdsDef->close();
    cdsDept->close();
    cdsDate->close();
    qryQuery->prepare(dateListSQL(WorkVar.Month));
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    // Without the flag, a scroll reported while opening would overwrite m_lastDate with the list's
    // first position before locate can look for the remembered day.
    m_restoring = true;
    cdsDate->open(*qryQuery);
    // Closed before the handler can run, because the department and employee reads that follow
    // prepare the same qryQuery again.
    qryQuery->close();
    m_restoring = false;
    // A successful locate is left to trigger the lower reads by its own scroll. With no days, or
    // when the day is not found, the handler is called by hand; for the closed list it only clears
    // the departments and employees and keeps m_lastDate.
    if (cdsDate->isEmpty()) {
        cdsDate->close();
        cdsDefAfterScroll(cdsDate);
    } else if (!cdsDate->locate(QStringLiteral("FDATE"), { m_lastDate })) {
        cdsDefAfterScroll(cdsDate);
    }
    SetInputState(1);
}

void TfrmOtDayLists::cdsDefAfterScroll(QObject *sender)
{
    if (m_restoring)
        return;
    // The remembered value is replaced only when the list has a current row, so an empty result
    // does not lose the position. The lower list is re-read in either case, which also empties it
    // when nothing is selected.
    if (sender == cdsDate) {
        if (cdsDate->isActive() && !cdsDate->isEmpty())
            m_lastDate = day();
        readDepartments();
    } else if (sender == cdsDept) {
        if (cdsDept->isActive() && !cdsDept->isEmpty())
            m_lastDept = deptField(m_setup.deptKey.toLatin1().constData());
        readEmployees();
    } else if (sender == cdsDef && cdsDef->isActive() && !cdsDef->isEmpty()) {
        m_lastEmp = personNo();
        employeeRowChanged();
    }
    SetInputState(1);
}

void TfrmOtDayLists::readDepartments()
{
    // The employees are closed first since they belong to a department of the old list; if the day
    // is empty or has no departments, both lists stay closed.
    cdsDef->close();
    cdsDept->close();
    const QString d = day();
    if (d.isEmpty())
        return;
    prepareDepartments(d, m_rightsFilter);
    qryQuery->exec();
    m_restoring = true;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    m_restoring = false;
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        return;
    }
    // Same pattern as in readDates: a found department cascades through its scroll, otherwise the
    // current one is taken by a direct call, as on the first read after a search, when m_lastDept
    // is empty.
    if (m_lastDept.isEmpty() || !cdsDept->locate(m_setup.deptKey, { m_lastDept }))
        cdsDefAfterScroll(cdsDept);
}

void TfrmOtDayLists::prepareDepartments(const QString &d, const QString &rightsFilter)
{
    qryQuery->prepare(overtime::otDepartmentListSQL(d, edtSearchEMP_NO ? edtSearchEMP_NO->text().trimmed() : QString(),
        WorkVar.FromDate, m_setup.countPositions, rightsFilter));
}

void TfrmOtDayLists::readEmployees()
{
    cdsDef->close();
    // The temporary Latin-1 array lives until the end of the full expression, so the pointer stays
    // valid during the call.
    const QString dept = deptField(m_setup.deptKey.toLatin1().constData());
    if (dept.isEmpty())
        return;
    qryQuery->prepare(employeeRowsSQL());
    qryQuery->bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
    qryQuery->exec();
    m_restoring = true;
    // Drops a sort order left from the previous rows before the new ones are loaded.
    cdsDef->setIndexFieldNames(QString());
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // These fields are looked up by name after every read, so each screen's employeeRowsSQL has to
    // return all four columns.
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    m_restoring = false;
    // When the remembered person is not in this department, the handler remembers the current
    // row's person instead. With no rows it only refreshes the input state, and the old person
    // stays remembered for the next department.
    if (cdsDef->isEmpty() || m_lastEmp.isEmpty() || !cdsDef->locate(m_setup.keyColumn, { m_lastEmp }))
        cdsDefAfterScroll(cdsDef);
}

bool TfrmOtDayLists::dayApprovedByHr() const
{
    return overtime::dayApprovedByHr(m_setup.table, day(), m_setup.dayColumn);
}

bool TfrmOtDayLists::existsOtRow(const QString &empNo) const
{
    return overtime::dayHasRow({ m_setup.table, day(), empNo, m_setup.dayColumn, m_setup.keyColumn });
}

void TfrmOtDayLists::showDuplicate()
{
    overtime::showDuplicateRow(day(), personNo(), personName());
}

QString TfrmOtDayLists::hrApprovedDayRefusal() const
{
    // The empty string stands for "no refusal", the form in which editAllowed takes its argument.
    return dayApprovedByHr() ? QStringLiteral("[") + day() + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다.")
                             : QString();
}

bool TfrmOtDayLists::editAllowed(const QString &refusal)
{
    // The month's lock is asked first and `refusal` is shown only if that passes, so the user does
    // not get two messages for one attempt.
    bool open = CheckOtOpen(QStringLiteral("수정"));
    if (open && !refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("OT입력불가"), MsgError);
        open = false;
    }
    if (!open) {
        Mode = 1;
        SetInputState(1);
    }
    return open;
}

void TfrmOtDayLists::startRowEdit()
{
    db::Query shift(dbsDB(), QStringLiteral("SELECT ITEM1 FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pDETAIL"));
    shift.bind(QStringLiteral("pDETAIL"), field("WORK_PART")).exec();
    const QString shiftStart = shift.next() ? shift.str(0) : QString();
    cdsDef->edit();
    // A registered row keeps its stored start and hours. For an unregistered one the start is the
    // ITEM1 found for its WORK_PART, or empty when the code has no entry; the row must already be
    // in edit state before the fields are set.
    if (field("REG_YN") != u"Y") {
        setField("BGN_TIME", shiftStart);
        setField("DAY_E_OT", QStringLiteral("0"));
        setField("DAY_N_OT", QStringLiteral("0"));
    }
    dedBGN_TIME->setFocus();
}

void TfrmOtDayLists::CalcOtHours()
{
    overtime::applyOtHours(*cdsDef, panInput, m_setup.rules, chkRest_Time_YN);
}

// The binding's exit; leaving the end time computes the overtime hours.
void TfrmOtDayLists::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
    // The binding exit runs before this because the hours are computed from cdsDef. In browse mode
    // (Mode 1) leaving the field changes nothing.
    if (control == dedEND_TIME && (Mode == 2 || Mode == 3))
        CalcOtHours();
}

bool TfrmOtDayLists::checkRowFields(bool placeRequired, overtime::OtSigns signs, QString &extended, QString &night)
{
    return overtime::checkOtRow(*cdsDef, panInput, placeRequired, signs, m_setup.rules, extended, night);
}

void TfrmOtDayLists::writeRow(
    const QString &extended, const QString &night, const QStringList &extraColumns, const QStringList &insertFlags)
{
    // The row is addressed by table, day and person, with the column names from Setup, so the same
    // code serves staff and labourer tables.
    overtime::saveOtRow(*cdsDef, { m_setup.table, day(), personNo(), m_setup.dayColumn, m_setup.keyColumn }, extended,
        night, extraColumns, insertFlags);
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

bool TfrmOtDayLists::registeredForDelete()
{
    return overtime::registeredForDelete(*cdsDef, rgrDef);
}

void TfrmOtDayLists::deleteRow(const QString &question, const QStringList &extraColumns)
{
    // When deleteOtRow returns false, SaveOk and the input state stay untouched.
    if (!overtime::deleteOtRow(*cdsDef, { m_setup.table, day(), personNo(), m_setup.dayColumn, m_setup.keyColumn },
            personName(), question, extraColumns))
        return;
    SaveOk = 1;
    SetInputState(1);
}

void TfrmOtDayLists::cdsDefAfterScroll()
{
    cdsDefAfterScroll(cdsDef);
}
