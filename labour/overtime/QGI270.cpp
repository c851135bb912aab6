/*
 * Lets a user enter, paste, delete and create labourers' overtime for a month through three
 * dependent lists. A search works out the pay period and fills the departments; the current
 * department decides which labourers are read, and the current labourer decides which days.
 * Scrolling in any of the three lists ends in the shared cdsDefAfterScroll, which gets the list
 * that moved as its sender. The day list has a row for a day even when no application exists, so
 * entering the first one is an edit of that row. WorkVar carries the period between the steps and
 * must be set by the search before people or days are read.
 */
#include "labour/overtime/QGI270.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/overtime/DeptList.h"
#include "database/procs/labour/overtime/LabourOvertime.h"
#include "database/procs/overtime/OtHours.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "labour/overtime/LabourOtGates.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/OtEntry.h"

#include <QCheckBox>
#include <QToolButton>

using namespace insa;
using forms::Builder;
using overtime::decimalOf;

namespace {

// The save, the delete, the creation and the day lock all name this table, so the lock is looked
// up in the same rows that are written.
const QString kTable = QStringLiteral("QG105MS");
// The mark of a flag of an existing application; nothing on a day without one.
QString markSql(const char *flag)
{
    // The CASE has no ELSE, so a day whose left-joined application is missing gives NULL instead
    // of a "no" mark. The flag name serves twice: SECT_APPR reads Q.SECT_APPR_YN and names the
    // result SECT_APPR_OX.
    return QStringLiteral("CASE WHEN Q.LAB_NO IS NOT NULL THEN %1 END %2_OX")
        .arg(lib::flagMarkSql(QStringLiteral("Q.") + QLatin1String(flag) + QStringLiteral("_YN")), QLatin1String(flag));
}

} // namespace

TfrmQGI270::TfrmQGI270(QWidget *parent)
    : TfrmOtEntry(parent, overtime::OtRuleSet::LabourByDept,
        { QStringLiteral("BGN_TIME"), QStringLiteral("END_TIME"), QStringLiteral("DAY_E_OT"),
            QStringLiteral("DAY_N_OT"), QStringLiteral("OT_REAS") })
{
    setObjectName(QStringLiteral("frmQGI270"));
    setWindowTitle(QStringLiteral("임시 근로자 OT관리"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);

    Builder disp(panDisp);
    auto lists = disp.row();
    Builder left = overtime::otListColumn(lists, QStringLiteral("panDeptColumn"), 200);
    edtAFF_APPR_OX = left.row().edit(QStringLiteral("edtAFF_APPR_OX"), QStringLiteral("인사부서결재"), 30);
    edtAFF_APPR_OX->setReadOnly(true);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = left.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 } });
    // Held to its column's width, so that the path grows only into the room its head count leaves.
    rgrDept->setMaximumWidth(200);
    Builder middle = overtime::otListColumn(lists, QStringLiteral("panEmpColumn"), 250);
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = middle.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 60 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 80 } });
    rgrEmp->setFixedColumns(2);
    Builder right = overtime::otListColumn(lists, QStringLiteral("panDayColumn"), 0);
    auto tools = right.row();
    const overtime::OtCopyTools copyTools = overtime::addOtCopyTools(tools);
    sbtUp2Down = copyTools.up2Down;
    sbtCopy = copyTools.copy;
    sbtPaste = copyTools.paste;
    addDayList(right, QStringLiteral("근태구분"),
        { { QStringLiteral("OT_REAS"), QStringLiteral("사유"), 130 },
            { QStringLiteral("SECT_APPR_OX"), QStringLiteral("부서장결재"), 60 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사부서결재"), 70 } });
    // The lists serve to choose a row; values are typed in the panel below, whose edits are bound
    // to cdsDef.
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    addDayPanel(in);
    auto marks = in.row();
    dedSECT_APPR_OX = marks.dbEdit(
        QStringLiteral("dedSECT_APPR_OX"), QStringLiteral("부서장결재"), cdsDef, QStringLiteral("SECT_APPR_OX"), 30);
    dedAFF_APPR_OX = marks.dbEdit(
        QStringLiteral("dedAFF_APPR_OX"), QStringLiteral("인  사결재"), cdsDef, QStringLiteral("AFF_APPR_OX"), 30);
    dedOT_REAS
        = in.dbEdit(QStringLiteral("dedOT_REAS"), QStringLiteral("사      유"), cdsDef, QStringLiteral("OT_REAS"), 180);
    // Both marks are expressions computed by the query of readDays, not columns that could be
    // written back, so they are shown without being editable.
    dedSECT_APPR_OX->setReadOnly(true);
    dedAFF_APPR_OX->setReadOnly(true);
    initOtEntry({});

    bbtCreatePlan = Builder(panButtons).button(QStringLiteral("bbtCreatePlan"), QStringLiteral("심야생성"));
    // No add button is needed: a day without an application is already a row of the list, with
    // REG_YN 'N', and is filled in by editing it.
    bbtAdd->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    // Hooks of the controls
    connect(bbtCreatePlan, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI270::bbtCreatePlanClick));
}

void TfrmQGI270::FormCreate()
{
    TfrmOtEntry::FormCreate();
    // The upper lists borrow the day list's scroll handler; the sender tells it which list moved.
    for (data::DataSet *list : { cdsDept, cdsEmp })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnDrawCell(rgrDept) = overtime::paintOtCell;
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef, rgrDept);
    // When the period cannot be set up, the form stops here, with no month filled in and no input
    // state set.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    chkRest_Time_YN->setChecked(true);
    SetInputState(0);
}

// Gives an empty string when the labourer list is closed or has no rows, so callers need no check
// of their own; readDays takes an empty number to mean that nobody is selected.
QString TfrmQGI270::labField(const char *name) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(name)).asString() : QString();
}

QString TfrmQGI270::deptField(const char *name) const
{
    // Same rule as labField: no current department yields an empty string, which readPeople
    // replaces before binding.
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

QString TfrmQGI270::day() const
{
    // Taken from the calendar side of the join. LAB_DATE belongs to the application and is NULL on
    // a day that has none yet.
    return field("FDATE");
}

bool TfrmQGI270::dayLocked(const QString &d)
{
    // The check covers the day for all labourers, so it can refuse a day whose own row shows no
    // approval. It shows its own message, which is why callers just return.
    return labour::otDayLocked(kTable, d);
}

void TfrmQGI270::DoSearch()
{
    QString month;
    // A month that is not accepted leaves the lists as they were.
    if (!overtime::acceptSearchMonth(*this, medSearchWORK_MONT, month))
        return;
    SetInputState(0);
    InitWorkVar(WorkVar, month, this);
    // The end is cut after InitWorkVar has set it, and the department counts, the labourers and
    // the days all use the cut value. A period ending on the 31st and searched on the 12th is read
    // up to the 12th; a past period keeps its own end.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;

    lib::showFlagMark(edtAFF_APPR_OX, procs::labour::periodHrApproval(dbsDB(), WorkVar.FromDate, WorkVar.ToDate));

    qryQuery->prepare(procs::labour::OtDeptListSql(SessionRightsContext(), WorkVar.FromDate, WorkVar.ToDate));
    openDepartments();
    // An empty result goes through the scroll handler like a filled one before the list is closed.
    if (cdsDept->isEmpty()) {
        cdsDefAfterScroll(cdsDept);
        cdsDept->close();
        return;
    }
    cdsDefAfterScroll(cdsDept);
}

void TfrmQGI270::readPeople()
{
    // The days belong to a labourer of the department just left, so both lower lists are closed
    // before the new query is built.
    cdsDef->close();
    cdsEmp->close();
    const QString dept = deptField("DEPT_CODE");
    // Both department expressions take :pTO, so a labourer is placed by the end of the period. One
    // who moved on the 10th of a period read to the 20th appears under his new department, and his
    // earlier days are listed there too.
    qryQuery->prepare(
        QStringLiteral("SELECT L.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, %1 AS CONT_NAME, L.LAB_BGN_DATE, L.LAB_END_DATE, "
                       "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = %2) AS ACCT_DEPT_NAME "
                       "FROM QG010MS L WHERE %3 AND %4 = :pDEPT ORDER BY ACCT_DEPT_NAME, L.LAB_K_NAME, L.LAB_NO")
            .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
                labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO")),
                procs::labour::countedForPeriodSql(
                    QStringLiteral("L"), QStringLiteral(":pFROM"), QStringLiteral(":pTO")),
                labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO"))));
    // Without a current department the code compared is "-" rather than an empty string.
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO"), WorkVar.ToDate)
        .bind(QStringLiteral("pDEPT"), dept.isEmpty() ? QStringLiteral("-") : dept);
    qryQuery->exec();
    cdsEmp->open(*qryQuery);
    qryQuery->close();
    cdsEmp->first();
    cdsDefAfterScroll(cdsEmp);
    // Closed after the handler has run; labField answers the same for an empty list as for a
    // closed one.
    if (cdsEmp->isEmpty())
        cdsEmp->close();
}

void TfrmQGI270::readDays()
{
    cdsDef->close();
    const QString labNo = labField("LAB_NO");
    // The days from the contract's start up to today (the period's shortened end) or the
    // contract's end when that comes first.
    QString last = WorkVar.ToDate;
    // Dates are compared as text in year-month-day form. With a period cut to the 20th, a contract
    // ending on the 10th stops the list at the 10th; a contract without an end date keeps the
    // 20th.
    const QString end = labField("LAB_END_DATE");
    if (!end.isEmpty() && end < last)
        last = end;
    // Picks the newest shift entry not later than the day. With entries of the 1st and the 15th,
    // the 14th takes the first and the 15th takes the second. A day before the first entry, or one
    // without an attendance row, finds no shift.
    const QString shift = QStringLiteral(
        "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT AND S.WORK_PART = G.WORK_PART AND S.WORK_DATE = "
        "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT AND S2.WORK_PART = G.WORK_PART "
        "AND S2.WORK_DATE <= D.FDATE) ");
    // The calendar leads and everything else is left-joined, so a day stays in the list without
    // attendance, shift or application. Missing shift hours become '0', while the shift's start
    // and end stay NULL.
    qryQuery->prepare(
        QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) AS DAY_OF_WEEK, G.WORK_KIND, %1 AS WORK_KIND_NAME, "
                       "G.WORK_PART, %2 AS WORK_PART_NAME, COALESCE(S.WORK_N_TIME, '0') AS WORK_N_TIME, "
                       "COALESCE(S.WORK_O_TIME, '0') AS WORK_O_TIME, S.WORK_S_TIME, S.WORK_E_TIME, "
                       "CASE WHEN Q.LAB_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, Q.LAB_DATE, Q.LAB_NO, "
                       "Q.BGN_TIME, Q.END_TIME, Q.DAY_E_OT, Q.DAY_N_OT, Q.OT_REAS, Q.SECT_APPR_YN, Q.AFF_APPR_YN, "
                       "Q.PART_APPR_YN, %3, %4, %5 FROM ")
            .arg(procs::labour::otWorkKindNameSql(QStringLiteral("G.WORK_KIND")),
                CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("G.WORK_PART"))), markSql("SECT_APPR"),
                markSql("AFF_APPR"), markSql("PART_APPR"))
        + DateListSQL(labNo.isEmpty() ? QString() : WorkVar.Month, WorkVar.PayDay)
        + QStringLiteral(" D LEFT JOIN QG105MS Q ON Q.LAB_NO = :pLAB_NO AND Q.LAB_DATE = D.FDATE "
                         "LEFT JOIN QG100MS G ON G.LAB_NO = :pLAB_NO AND G.LAB_DATE = D.FDATE ")
        + shift + QStringLiteral("WHERE D.FDATE >= :pBGN AND D.FDATE <= :pLAST ORDER BY D.FDATE"));
    // Without a contract start, :pBGN is set to a far-off day that no listed day reaches, so the
    // list comes back empty. This also covers the case of no selected labourer.
    qryQuery->bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pDEPT"), deptField("DEPT_CODE"))
        .bind(QStringLiteral("pBGN"),
            labField("LAB_BGN_DATE").isEmpty() ? QStringLiteral("9999-12-31") : labField("LAB_BGN_DATE"))
        .bind(QStringLiteral("pLAST"), last);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    overtime::setOtFieldFormats(*cdsDef, { QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT") });
    cdsDef->first();
    cdsDefAfterScroll(cdsDef);
}

void TfrmQGI270::InputStateSet(int state)
{
    if (beginRowState()) {
        AllowExcel = isHr() ? 1 : 0;
        // These are the rights of the row alone; the lock over all labourers is asked when editing
        // starts. On a day without an application the approval flag is empty and passes, so a
        // first entry is possible, while deleting needs REG_YN 'Y'.
        if (!WorkVar.OtClosed && field("AFF_APPR_YN") != u"Y" && procs::labour::otKindEditable(field("WORK_KIND"))) {
            AllowEdit = 1;
            AllowDelete = field("REG_YN") == u"Y" ? 1 : 0;
            chkRest_Time_YN->setChecked(true);
        }
    }
    showRowState(state);
}

void TfrmQGI270::DoEdit()
{
    // Cleared first, because DoSave does nothing while the flag of an earlier raised hour is still
    // set.
    resetExtendedRaised();
    // The list is tested before day() is evaluated, so the lock is never asked for without a
    // current row.
    if (!cdsDef->isActive() || cdsDef->isEmpty() || dayLocked(day()))
        return backToBrowse();
    startDayEdit(3, { QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT") });
}

void TfrmQGI270::DoSave()
{
    // Save pressed from a raised extended hour: the refusal on leaving the field stands.
    if (extendedRaised() || !cdsDef->isEditing())
        return;
    QString extended;
    QString night;
    // checkRow hands back the hours through the last two arguments, and those are what saveDay
    // receives. A refusal writes nothing.
    if (!checkRow(false, overtime::OtSigns::BothNegative, extended, night))
        return;
    // The department's rows leave the division and final levels empty.
    saveDay({ kTable, day(), labField("LAB_NO"), QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO") },
        labField("LAB_K_NAME"), extended, night, {}, {});
}

void TfrmQGI270::DoDelete()
{
    if (overtime::registeredForDelete(*cdsDef, rgrDef))
        deleteDay({ kTable, day(), labField("LAB_NO"), QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO") },
            labField("LAB_K_NAME"), { QStringLiteral("LAB_NO") });
}

void TfrmQGI270::DoExcel()
{
    if (!isHr())
        return;
    ExportDataSetToExcel(rgrDef,
        FormatYMD(WorkVar.Month, QStringLiteral("-"), QString(), false) + QStringLiteral(" / ") + deptField("DEPT_NAME")
            + QStringLiteral(" / ") + labField("LAB_NO") + QStringLiteral(" / ") + labField("LAB_K_NAME"));
}

void TfrmQGI270::sbtPasteClick()
{
    if (!bufferFilled() || dayLocked(day()))
        return;
    // The question is asked only when the paste would replace an application; an unregistered day
    // goes straight on.
    if (field("REG_YN") == u"Y"
        && MsgBox(overtime::otPasteQuestionHead(*cdsDef, day()) + QStringLiteral("\r기존 자료를 덮어 씌우시겠습니까?"),
               QStringLiteral("붙여넣기"), MsgQuestion)
            != MsgYes)
        return;
    // The day off is recognised by its displayed name, so a change of that wording in the kind
    // name query would switch this refusal off.
    if (field("WORK_KIND_NAME") == u"휴무") {
        MsgBox(QStringLiteral("근태일자 : ") + day()
                + QStringLiteral("\r근태구분 : 휴무\r에는 연장/심야 입력 불가입니다."),
            QStringLiteral("불가"), MsgError);
        return;
    }
    // The pasted row is saved like a typed one; a refused check leaves it in editing to be
    // completed or cancelled.
    Mode = 2;
    // The state is changed before the values are pasted, and the controls are reloaded from the
    // row before the save, so the panel shows what is being saved.
    SetInputState(2);
    pasteBuffer();
    LoadRecordToControls(this, cdsDef);
    bbtSaveClick();
}

void TfrmQGI270::bbtCreatePlanClick()
{
    if (!overtime::OtCopyBuffer::onDay(*cdsDef))
        return;
    const QString d = day();
    // Creation writes an application like a save: the month open, the row neither approved by
    // personnel nor a day off.
    if (!::CheckOtOpen(WorkVar, QStringLiteral("생성")))
        return;
    if (!labour::otCreationAllowed(d, field("WORK_KIND_NAME"), field("AFF_APPR_YN") == u"Y",
            procs::labour::otKindEditable(field("WORK_KIND"))))
        return;
    if (dayLocked(d))
        return;
    const QString labNo = labField("LAB_NO");
    const QString name = labField("LAB_K_NAME");
    const overtime::OtRowKey key { kTable, d, labNo, QStringLiteral("LAB_DATE"), QStringLiteral("LAB_NO") };
    // REG_YN dates from the last reading of the list; dayHasRow asks the database again and finds
    // an application entered elsewhere since then.
    if (field("REG_YN") == u"Y" || overtime::dayHasRow(key))
        return overtime::showDuplicateRow(d, labNo, name);
    dbsDB().beginIfNone();
    try {
        // Times and hours come from the shift columns of the day row, not from anything typed; a
        // day without a shift entry carries hours of 0.
        overtime::insertShiftOvertime(
            { d, labNo, field("WORK_S_TIME"), field("WORK_E_TIME"), decimalOf(field("WORK_O_TIME")).toString(),
                decimalOf(field("WORK_N_TIME")).toString(), QStringLiteral("근무조OT(야간외)"), {} },
            key, {});
    } catch (const db::DbError &e) {
        // The transaction is rolled back for every database error. Code 1 is answered as a
        // duplicate row, which covers a row inserted after the check above; other errors are
        // passed on.
        dbsDB().rollback();
        if (e.nativeCode() != 1)
            throw;
        return overtime::showDuplicateRow(d, labNo, name);
    }
    dbsDB().commit();
    // readDays ends on the first row, so the position is kept and restored: creating on row 12
    // returns to row 12. The labourer and period are unchanged, so the number still points to the
    // same day.
    const int row = cdsDef->recNo();
    readDays();
    cdsDef->setRecNo(row);
    MsgBox(QStringLiteral("[") + name + QStringLiteral("] 연장근로 생성이 완료 되었습니다."), QStringLiteral("OT생성"),
        MsgInformation);
}
