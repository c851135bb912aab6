/*
 * Runs a screen that leads from a day to its departments and on to the overtime rows of one
 * department, with approval and reports for the chosen day. A move in cdsDate reads cdsDept and a
 * move there reads cdsDef, all through the one qryQuery. TrackSelection separates the user's moves
 * from those made while lists load; LastDate, LastDeptCode and LastPerson bring the user back to
 * the same place after an approval. buildControls has to run before FormCreate, which hooks and
 * fills the controls made there.
 */
#include "workforce/OtDayApproval.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "workforce/OtEntry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

// The check box is handed back through `check` and belongs to the returned group, which deletes it
// as its Qt parent.
QGroupBox *overtime::addCheckGroup(
    Builder &bar, const QString &name, QCheckBox *&check, const QString &checkName, const QString &caption)
{
    auto *group = bar.add<QGroupBox>(name);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 0, 4, 0);
    check = new QCheckBox(caption, group);
    check->setObjectName(checkName);
    layout->addWidget(check);
    return group;
}

// The three buttons share one parent, so Qt lets just one be checked at a time. None is checked
// here; the choice at the start is left to the caller.
QGroupBox *overtime::addEmpKindGroup(
    Builder &search, QRadioButton *&all, QRadioButton *&regular, QRadioButton *&contract)
{
    auto *group = search.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    group->setTitle(QStringLiteral("사원구분"));
    auto *kinds = new QHBoxLayout(group);
    auto radio = [&](const char *name, const char *caption) {
        // Captions are Korean and need UTF-8 decoding, while the object names are plain ASCII.
        auto *r = new QRadioButton(QString::fromUtf8(caption), group);
        r->setObjectName(QLatin1String(name));
        kinds->addWidget(r);
        return r;
    };
    all = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    regular = radio("rbtSearchEMP_KIND_CODE_02", "정규직");
    contract = radio("rbtSearchEMP_KIND_CODE_03", "계약직");
    return group;
}

// Picks the field names by which the shared code reads either kind of people, so that later steps
// need no case of their own for keys. The initialisers use the parameter `people`, not m_people,
// and so do not depend on the order in which the members are declared.
TfrmOtDayApproval::TfrmOtDayApproval(QWidget *parent, People people, QVector<widgets::GridColumn> personColumns)
    : TfrmListForm(parent)
    , m_people(people)
    , m_personColumns(std::move(personColumns))
    , m_personKey(people == People::Staff ? QStringLiteral("EMP_NO") : QStringLiteral("LAB_NO"))
    , m_deptKey(people == People::Staff ? QStringLiteral("DEPT_CODE") : QStringLiteral("AFF_CODE"))
    , m_deptName(people == People::Staff ? QStringLiteral("DEPT_NAME") : QStringLiteral("AFF_NAME"))
{
}

void TfrmOtDayApproval::buildControls()
{
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    addSearchFilters(s);

    const bool staff = m_people == People::Staff;
    Builder disp(panDisp);
    QVector<widgets::GridColumn> rows = m_personColumns;
    rows += { { QStringLiteral("WORK_KIND_NAME"), QStringLiteral("근태구분"), 60 },
        { QStringLiteral("BGN_TIME"), QStringLiteral("실출근시간"), 70 },
        { QStringLiteral("END_TIME"), QStringLiteral("실퇴근시간"), 70 },
        { QStringLiteral("DAY_E_OT"), QStringLiteral("연장"), 40 },
        { QStringLiteral("DAY_N_OT"), QStringLiteral("심야"), 40 },
        { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 120 },
        { QStringLiteral("BIGO"), QStringLiteral("근무지"), 80 } };
    // The labourers' rows show the team level too.
    if (!staff)
        rows += { QStringLiteral("SECT_APPR_OX"), QStringLiteral("팀장"), 40 };
    rows += { { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 },
        { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 },
        { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 40 } };
    overtime::addOtDayLists(this, disp,
        { { { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 } }, 210,
            { { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 },
                { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 } },
            rows, staff ? QStringLiteral("R_NAME") : QStringLiteral("AFFR_NAME") },
        *this, cdsDef, rgrDef);
    AddLists({ cdsDef, cdsDept, cdsDate });

    // The staff's input panel shows the planned shift's hours, the labourers' the applied ones.
    Builder in(panInput);
    overtime::addOtDayHeader(in, *this, cdsDef);
    dedWORK_S_TIME = in.dbEdit(
        QStringLiteral("dedWORK_S_TIME"), QStringLiteral("출근시간"), cdsDef, QStringLiteral("WORK_S_TIME"), 60);
    dedWORK_E_TIME = in.dbEdit(
        QStringLiteral("dedWORK_E_TIME"), QStringLiteral("퇴근시간"), cdsDef, QStringLiteral("WORK_E_TIME"), 60);
    // The chosen field also names the edit: the staff get dedWORK_O_TIME and dedWORK_N_TIME, the
    // labourers dedDAY_E_OT and dedDAY_N_OT.
    const QString extended = staff ? QStringLiteral("WORK_O_TIME") : QStringLiteral("DAY_E_OT");
    const QString night = staff ? QStringLiteral("WORK_N_TIME") : QStringLiteral("DAY_N_OT");
    extendedEdit = in.dbEdit(QStringLiteral("ded") + extended, QStringLiteral("연장시간"), cdsDef, extended, 60);
    nightEdit = in.dbEdit(QStringLiteral("ded") + night, QStringLiteral("심야시간"), cdsDef, night, 60);
    for (widgets::DBEdit *e : { dedWORK_S_TIME, dedWORK_E_TIME, extendedEdit, nightEdit })
        e->setReadOnly(true);

    Builder buttons(panButtons);
    bbtApproveComplete = buttons.button(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = buttons.button(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    grpAppr = overtime::addCheckGroup(
        buttons, QStringLiteral("grpAppr"), chkAppr, QStringLiteral("chkAppr"), QStringLiteral("인사"));
    grpAppr_Bon = overtime::addCheckGroup(buttons, QStringLiteral("grpAppr_Bon"), chkAppr_Bon,
        QStringLiteral("chkAppr_Bon"), QStringLiteral("인사_본부"));
    chkBu = buttons.check(QStringLiteral("chkBu"), QStringLiteral("집계표"));
    bbtOTPrint = buttons.button(QStringLiteral("bbtOTPrint"), QStringLiteral("신청현황"));
    // "신청현황(OLD)" stands before "결과현황" on the staff's bar, after it on the labourers'.
    const QString oldCaption = QStringLiteral("신청현황(OLD)");
    // One of the two branches runs for either kind of people, so oldPrintButton is set before it
    // is connected below, whatever its object name.
    if (staff)
        oldPrintButton = buttons.button(QStringLiteral("BitBtn1"), oldCaption);
    bbtOTREPrint = buttons.button(QStringLiteral("bbtOTREPrint"), QStringLiteral("결과현황"));
    if (!staff)
        oldPrintButton = buttons.button(QStringLiteral("bbtOTOLDPrint"), oldCaption);
    // Search, Cancel and Close; the input panel shows the current row.
    HideRecordTools(this);
    panInput->show();
    bbtExcel->hide();
    connect(bbtOTPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmOtDayApproval::bbtOTPrintClick));
    connect(oldPrintButton, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmOtDayApproval::bbtOTOLDPrintClick));
    connect(
        bbtOTREPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmOtDayApproval::bbtOTREPrintClick));
}

void TfrmOtDayApproval::DrawApprovalCell(QObject *sender, int row, int column, widgets::CellStyle &style)
{
    // A sender that is no Grid leaves the style alone. The cell is judged by its field name, not
    // its position, so the same code fits lists with different columns.
    auto *grid = qobject_cast<widgets::Grid *>(sender);
    if (!grid)
        return;
    const QString name = grid->column(column).field;
    const QString text = grid->cellText(row, column).trimmed();
    if (name == u"DAY_OF_WEEK" && text == u"토") {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 255);
    } else if (name == u"DAY_OF_WEEK" && text == u"일") {
        style.foreground = QColor(255, 0, 0);
        style.background = QColor(240, 220, 200);
    } else if (name.endsWith(u"_APPR_OX") && text == overtime::kOtNoMark) {
        style.background = QColor(200, 220, 255);
    }
}

void TfrmOtDayApproval::FormCreate()
{
    TfrmListForm::FormCreate();
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    // The weekday colours and open marks; a department whose counted people do not all have an
    // application (the labourers' list marks them) is written blue.
    OnDrawCell(rgrDate) = [](QObject *sender, int row, int column, widgets::CellStyle &style) {
        DrawApprovalCell(sender, row, column, style);
        auto *grid = qobject_cast<widgets::Grid *>(sender);
        // The field is looked for first because not each list has it. As this comes after
        // DrawApprovalCell, the blue text also replaces the red of a Sunday, while the background
        // stays.
        if (grid && grid->dataSet() && grid->dataSet()->findField(QStringLiteral("EXIST_YN"))
            && grid->dataSet()->textAt(row, grid->dataSet()->fieldByName(QStringLiteral("EXIST_YN")).index()) == u"N")
            style.foreground = QColor(0, 0, 255);
    };
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDate);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    m_users = readUsers();
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    // DoSearch takes a true value as the sign of a search from the button, so it must be set
    // before the first one.
    TrackSelection = true;
    RefreshListState();
}

// Empty when no day is listed; readDepartments relies on this to stop after closing its lists.
QString TfrmOtDayApproval::day() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

// Empty without a current department, which readRows takes as nothing to read.
QString TfrmOtDayApproval::deptField(const QString &name) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(name).asString() : QString();
}

bool TfrmOtDayApproval::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

bool TfrmOtDayApproval::hasDuty(const char *duty) const
{
    return HasDeptRight(RightManager, {}, QLatin1String(duty));
}

void TfrmOtDayApproval::DoSearch()
{
    QString month;
    if (!overtime::acceptSearchMonth(*this, medSearchWORK_MONT, month))
        return;
    // A search from the button starts on today; the one after an action keeps the lists' places.
    if (TrackSelection) {
        LastDate.clear();
        LastDeptCode.clear();
        LastPerson.clear();
    }
    InitWorkVar(WorkVar, month, this);
    // Today is only a wish: if the period has no such day, the locate below fails and the first
    // day is taken.
    if (LastDate.isEmpty())
        LastDate = WorkVar.Today;
    periodRead();
    // Needs the period that InitWorkVar has just loaded, so it cannot move above that call.
    m_rightsFilter = DeptRightsFilter(519, 2, {}, true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);
    qryQuery->prepare(dateListSQL(month));
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    // Opening and locating move the current row. With tracking on, such a move would overwrite
    // LastDate before it has been looked up.
    TrackSelection = false;
    cdsDate->open(*qryQuery);
    // The lists share this query, so it is closed before a move to another row uses it to read the
    // departments.
    qryQuery->close();
    if (cdsDate->isEmpty()) {
        cdsDef->close();
        cdsDept->close();
        cdsDate->close();
    } else if (!cdsDate->locate(QStringLiteral("FDATE"), { LastDate })) {
        cdsDate->first();
        // The first row may already be current, so the departments are read by a direct call
        // instead of waiting for a scroll. The argument selects the branch for the days.
        cdsDefAfterScroll(cdsDate);
    }
    TrackSelection = true;
    RefreshListState();
}

// One handler for the three lists, told apart by `sender`. The place is remembered only while
// tracking, but the dependent list is read in either case, which is how loading a day also loads
// its departments and rows.
void TfrmOtDayApproval::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDate) {
        if (TrackSelection && cdsDate->isActive() && !cdsDate->isEmpty())
            LastDate = day();
        readDepartments();
    } else if (sender == cdsDept) {
        if (TrackSelection && cdsDept->isActive() && !cdsDept->isEmpty())
            LastDeptCode = deptField(m_deptKey);
        readRows();
    } else if (sender == cdsDef) {
        if (TrackSelection && cdsDef->isActive() && !cdsDef->isEmpty())
            LastPerson = cdsDef->fieldByName(m_personKey).asString();
    }
}

void TfrmOtDayApproval::readDepartments()
{
    // The rows go too, since they belong to a department of the day just left.
    cdsDef->close();
    cdsDept->close();
    if (day().isEmpty())
        return;
    prepareDepartments();
    qryQuery->exec();
    // The former value is put back at the end, not simply true: within DoSearch tracking is off
    // and must stay off until the search is done.
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (cdsDept->isEmpty()) {
        // A closed list makes deptField return an empty text and dayActionAllowed refuse.
        cdsDept->close();
    } else if (LastDeptCode.isEmpty() || !cdsDept->locate(m_deptKey, { LastDeptCode })) {
        cdsDept->first();
        // Reads the rows directly for the same reason as in DoSearch: first() need not report a
        // move.
        cdsDefAfterScroll(cdsDept);
    }
    TrackSelection = track;
}

void TfrmOtDayApproval::readRows()
{
    cdsDef->close();
    const QString dept = deptField(m_deptKey);
    if (dept.isEmpty())
        return;
    prepareRows(dept);
    qryQuery->exec();
    const bool track = TrackSelection;
    TrackSelection = false;
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // The mask puts the colon in for display, so 0830 appears as 08:30.
    for (const char *time : { "BGN_TIME", "END_TIME", "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    // The total comes before the person is looked up, because appending it changes the current
    // row.
    appendTotalRow();
    if (!cdsDef->isEmpty() && (LastPerson.isEmpty() || !cdsDef->locate(m_personKey, { LastPerson })))
        cdsDef->first();
    TrackSelection = track;
    // With Mode 0 the refresh is left out; DoSearch does its own at the end.
    if (Mode != 0)
        RefreshListState();
}

// Adds a last row with the sums of both overtime columns. It must run once per opened list, since
// a second run would count the first total as well. An empty list gets no total and so still
// counts as empty.
void TfrmOtDayApproval::appendTotalRow()
{
    if (cdsDef->isEmpty())
        return;
    Decimal extended, night;
    const int e = cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).index();
    const int n = cdsDef->fieldByName(QStringLiteral("DAY_N_OT")).index();
    for (int row = 0; row < cdsDef->recordCount(); ++row) {
        // Read by row number, without moving the current row. A text that is no number counts as
        // zero: "1.5", "" and "2.5" add up to 4.
        extended = extended + Decimal::parse(cdsDef->textAt(row, e)).value_or(Decimal {});
        night = night + Decimal::parse(cdsDef->textAt(row, n)).value_or(Decimal {});
    }
    // Asked for before append(), while a listed row is still the current one.
    const auto fields = totalRowFields();
    cdsDef->append();
    for (const auto &[name, value] : fields)
        cdsDef->fieldByName(name).setAsString(value);
    cdsDef->fieldByName(QStringLiteral("DAY_E_OT")).setAsString(extended.toString());
    cdsDef->fieldByName(QStringLiteral("DAY_N_OT")).setAsString(night.toString());
    cdsDef->post();
    cdsDef->first();
}

bool TfrmOtDayApproval::CheckOtOpen(const QString &action)
{
    // The leading :: reaches the free function; without it the name would mean this method.
    return ::CheckOtOpen(WorkVar, action);
}

// True means refused, with the message already shown. A restricted user gets past it only when the
// current department is among restrictedDepts; other users are not held up.
bool TfrmOtDayApproval::refuseRestricted()
{
    if (!m_users.isRestricted(SessionEmpNo) || m_users.restrictedDepts.contains(deptField(m_deptKey)))
        return false;
    MsgBox(QStringLiteral("결재부서를 확인하세요."), QStringLiteral("결재불가"), MsgError);
    return true;
}

// The request is a copy, so the caller's stays as it was. Its three dates are all set to the
// selected day, which limits the action to that day.
void TfrmOtDayApproval::runApproval(overtime::OtApprovalRequest request, bool approve, const QString &waitText)
{
    widgets::WaitWindowGuard wait(waitText);
    request.approve = approve;
    request.fromDate = request.toDate = request.treeDate = day();
    request.userEmpNo = SessionEmpNo;
    request.userIp = LocalIP;
    overtime::ApplyOtApproval(dbsDB(), request);
    // Makes DoSearch keep the remembered day, department and person instead of starting on today;
    // DoSearch turns tracking on again.
    TrackSelection = false;
    DoSearch();
}

void TfrmOtDayApproval::bbtOTPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    // The checked box asks for the summary, report "2", which takes no department; otherwise
    // report "1" gets the department's code and label.
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("2"));
    const QString bu = deptField("BU_NAME");
    const QString name = deptField(m_deptName);
    // The staff's report names the division alone when the department is the division itself.
    const QString label = m_people == People::Staff && bu == name ? bu : bu + u' ' + name;
    openReport(head + u'[' + deptField(m_deptKey) + QStringLiteral("] [") + label + u']', QStringLiteral("1"));
}

// Passes the same arguments as bbtOTPrintClick to reports "12" and "11", except that the label has
// both names for the staff too.
void TfrmOtDayApproval::bbtOTOLDPrintClick()
{
    const QString head = QStringLiteral("/rp [") + day() + QStringLiteral("][") + WorkVar.FromDate + u']';
    if (chkBu->isChecked())
        return openReport(head, QStringLiteral("12"));
    openReport(head + u'[' + deptField(m_deptKey) + QStringLiteral("] [") + deptField("BU_NAME") + u' '
            + deptField(m_deptName) + u']',
        QStringLiteral("11"));
}

void TfrmOtDayApproval::bbtOTREPrintClick()
{
    // Takes the day and department without the start of the period, and chkBu has no influence
    // here.
    openReport(
        QStringLiteral("/rp [") + day() + QStringLiteral("][") + deptField(m_deptKey) + u']', QStringLiteral("3"));
}

bool TfrmOtDayApproval::dayActionAllowed(const QString &action)
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return false;
    // The department is checked only when overtime is open, so the user does not get two refusals
    // in a row. Without a department the action ends with no message at all.
    return CheckOtOpen(action) && !refuseRestricted();
}

// Checks nothing itself, so dayActionAllowed belongs before it.
void TfrmOtDayApproval::approveDay(const overtime::OtApprovalRequest &request)
{
    // Kept in a variable because runApproval reads the days again, and the closing message must
    // name the day that was approved.
    const QString d = day();
    runApproval(request, true, QStringLiteral("[") + d + QStringLiteral("] OT 결재 처리중 입니다."));
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] OT 결재가 완료 되었습니다."), QStringLiteral("OT결재완료"),
        MsgInformation);
}
