/*
 * Builds the SQL for three linked lists (the days of a pay period, the departments with overtime
 * rows on a day, the rows of one department) and sets or clears an approval mark over the same
 * data. The base form drives the searches and asks this class for each query; the chosen day and
 * department then decide what the two approval buttons act on. A click combines the user's duties
 * and ticks with the marks in the lists, and SelectOtDayLevel turns that into a column and a
 * branch. Fresh queries on QB060MS can still refuse the action before the user confirms. Employees
 * are placed by their department on the chosen day, so lists, checks and updates agree after a
 * transfer.
 */
#include "overtime/QBI075.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "workforce/OtDayLists.h"
#include "workforce/OtEntry.h"
#include "workforce/QBP060.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using overtime::OtDayLevel;

namespace {

// "CASE WHEN <condition> THEN 'Y' ELSE 'N' END <name>_YN, ... THEN 'Ｏ' ELSE 'Ｘ' END <name>_OX".
QString flagColumns(const QString &condition, const QString &name)
{
    // The four-argument arg() fills the placeholders in one pass, so a condition that itself holds
    // a percent sign, such as LIKE '10%', goes in unchanged. Both columns repeat the same
    // condition and therefore cannot disagree.
    return QStringLiteral("CASE WHEN %1 THEN 'Y' ELSE 'N' END %2_YN, CASE WHEN %1 THEN '%3' ELSE '%4' END %2_OX")
        .arg(condition, name, overtime::kOtMark, overtime::kOtNoMark);
}

// For flags that are already columns: the stored value passes through and the mark is derived from
// it. SECT_APPR on alias A gives A.SECT_APPR_YN and SECT_APPR_OX; a null flag gets the "no" mark.
QString rowMark(const QString &alias, const QString &flag)
{
    return QStringLiteral("%1.%2_YN, CASE WHEN %1.%2_YN = 'Y' THEN '%3' ELSE '%4' END %2_OX")
        .arg(alias, flag, overtime::kOtMark, overtime::kOtNoMark);
}

} // namespace

// buildControls() is called from this constructor's body, so virtual calls made in it reach the
// overrides of this class, which they would not from the base constructor. The aliases and
// connections after it need the controls to exist.
TfrmQBI075::TfrmQBI075(QWidget *parent)
    : TfrmOtDayApproval(parent, People::Staff,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 } })
{
    setObjectName(QStringLiteral("frmQBI075"));
    setWindowTitle(QStringLiteral("OT결재"));
    buildControls();
    dedWORK_O_TIME = extendedEdit;
    dedWORK_N_TIME = nightEdit;
    BitBtn1 = oldPrintButton;
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQBI075::bbtApproveCompleteClick));
    connect(
        bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBI075::bbtApproveCancelClick));
    // A tick changes which level a click acts on, so the button state is worked out again at once.
    for (QCheckBox *box : { chkAppr, chkAppr_Bon })
        connect(box, &QAbstractButton::clicked, this, [this] { SetButtonState(); });
}

void TfrmQBI075::addSearchFilters(Builder &search)
{
    grpSearchEMP_KIND_CODE = overtime::addEmpKindGroup(
        search, rbtSearchEMP_KIND_CODE_All, rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03);
}

void TfrmQBI075::FormCreate()
{
    // The base form is set up first; the search then starts with no restriction on employee kind.
    TfrmOtDayApproval::FormCreate();
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
}

lib::ApprovalUsers TfrmQBI075::readUsers() const
{
    return lib::ApprovalUsers::read(dbsDB());
}

// Returns an empty string when no day is loaded, so a comparison with "Y" simply fails and callers
// need no check of their own.
QString TfrmQBI075::dateField(const char *name) const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QLatin1String(name)).asString()
                                                      : QString();
}

int TfrmQBI075::kindFlags() const
{
    // The chosen radio button yields one of the characters 0, 2 or 3, which is used as the index
    // into EmpKindFlags. Text that is no number converts to 0 and so selects the first entry.
    return EmpKindFlags[RadioValue(grpSearchEMP_KIND_CODE, QStringLiteral("023")).toInt()];
}

// Gathers what SelectOtDayLevel needs to know about the user. Duty 04, duty 90 and a team-like
// entry in the approval users are equivalent here: one of them is enough for the team level.
overtime::OtDayApprover TfrmQBI075::approver() const
{
    overtime::OtDayApprover who;
    who.hr = isHr();
    who.hrTicked = chkAppr->isChecked();
    who.hrDivisionTicked = chkAppr_Bon->isChecked();
    who.teamDuty = hasDuty("04") || hasDuty("90") || m_users.isTeamLike(SessionEmpNo);
    who.divisionDuty = hasDuty("08");
    who.finalDuty = hasDuty("14");
    who.otherDivisionDuty = hasDuty("17");
    return who;
}

void TfrmQBI075::periodRead()
{
    // The capped end is also the date handed to other queries of this form, such as the employee
    // columns and the branch name, not just the limit of the day list.
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
}

QString TfrmQBI075::dateListSQL(const QString &month) const
{
    // The days of the pay period up to the capped end, with the day's HR and final marks.
    auto dayMark = [](const char *flag) {
        // One approved row is enough to mark the day, and only employee numbers beginning with 10
        // count. Dropping the last three characters turns AFF_APPR_YN into AFF_APPR, so the result
        // columns are AFF_APPR_YN, which the approval buttons read back through dateField(), and
        // AFF_APPR_OX.
        return flagColumns(
            QStringLiteral("EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.WORK_DATE = D.FDATE AND Q.EMP_NO LIKE '10%' "
                           "AND Q.%1 = 'Y')")
                .arg(QLatin1String(flag)),
            QString::fromLatin1(flag).chopped(3));
    };
    return QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK, ") + dayMark("AFF_APPR_YN")
        + QStringLiteral(", ") + dayMark("FINA_APPR_YN") + QStringLiteral(" FROM ") + DateListSQL(month, WorkVar.PayDay)
        + QStringLiteral(" D WHERE D.FDATE >= :pFROM AND D.FDATE <= :pTO ORDER BY D.FDATE");
}

void TfrmQBI075::prepareDepartments()
{
    // The day enters as a named parameter, not a literal, so the helpers can repeat it throughout
    // the statement while it is bound once at the end. Departments are read as of that day:
    // someone who moved on the 15th still counts in the old department for the 12th.
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pWORK_DATE")));
    const QString empDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    const QString rowDept
        = AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The eligible employees with a row of the day, per department.
    const QString counts = QStringLiteral("(SELECT X.DEPT_CODE, COUNT(*) EMP_CNT FROM (SELECT ") + empDept
        + QStringLiteral(
            " DEPT_CODE FROM QB060MS R JOIN QA010MS E ON E.EMP_NO = R.EMP_NO WHERE R.WORK_DATE = :pWORK_DATE")
        + InServiceSQL(dayArg, dayArg, {}, QStringLiteral("E."))
        + EmpKindFilter(EmpKindRegular, QStringLiteral("E."), false) + EmpKindFilter(kindFlags(), QStringLiteral("E."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("E.EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true)
        + QStringLiteral(") X GROUP BY X.DEPT_CODE)");
    // A department's mark: some row of the day at the level whose employee's department (on the
    // day) shares the department's team path (20) or division path (16).
    auto approved = [&](const char *flag, const char *path) {
        // If one row in a team's first department has SECT_APPR_YN = 'Y', the other departments of
        // that team show the team mark as well. The employee-kind choice is left out here, so
        // switching it changes the head counts but not the marks.
        return QStringLiteral("EXISTS (SELECT 1 FROM QB060MS Q JOIN ") + DeptAsOfSQL(dayArg, true)
            + QStringLiteral(" T ON T.DEPT_CODE = ") + rowDept
            + QStringLiteral(" WHERE Q.WORK_DATE = :pWORK_DATE AND Q.") + QLatin1String(flag)
            + QStringLiteral(" = 'Y' AND T.") + QLatin1String(path) + QStringLiteral(" = A.") + QLatin1String(path)
            + u')';
    };
    // The inner join to the counts drops departments without eligible rows, while the left join
    // keeps a department whose division name is not found. Characters 13 to 16 of the team path
    // are the last code of the 16-character division path. The rights filter stands directly after
    // WHERE, so it must be a complete condition and never empty.
    qryQuery->prepare(
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.R_NAME, A.R_CODE, A.R_TEAM_CODE, A.R_SECT_CODE, "
                       "BU.AFF_DEPT_NAME BU_NAME, A.DEPT_NAME, B.EMP_CNT, ")
        + flagColumns(approved("SECT_APPR_YN", "R_TEAM_CODE"), QStringLiteral("TEAM_APPR")) + QStringLiteral(", ")
        + flagColumns(approved("BON_APPR_YN", "R_SECT_CODE"), QStringLiteral("BON_APPR")) + QStringLiteral(" FROM ")
        + DeptAsOfSQL(dayArg, false, true) + QStringLiteral(" A JOIN ") + counts
        + QStringLiteral(
            " B ON B.DEPT_CODE = A.DEPT_CODE LEFT JOIN QA160MS BU ON BU.AFF_DEPT_CODE = SUBSTR(A.R_TEAM_CODE, 13, 4) "
            "WHERE ")
        + m_rightsFilter
        + QStringLiteral(" AND A.DEPT_TYPE NOT IN ('0', '1') AND B.EMP_CNT > 0 ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day());
}

// The eligibility filters must stay the same as in the counts of prepareDepartments(), or a
// department's head count will differ from the rows listed under it.
void TfrmQBI075::prepareRows(const QString &dept)
{
    const SqlArg dayArg(SqlExpr(QStringLiteral(":pWORK_DATE")));
    QString flags;
    for (const char *flag : { "SECT_APPR", "PART_APPR", "BON_APPR", "AFF_APPR", "FINA_APPR" })
        flags += rowMark(QStringLiteral("A"), QLatin1String(flag)) + QStringLiteral(", ");
    // The planned shift and its times are left joins, so an employee without a plan stays in the
    // list with standard hours '0' and empty shift times. The shift comes from the department's
    // latest entry on or before the day: with entries of 1 March and 1 June, 15 May uses the one
    // of 1 March.
    qryQuery->prepare(QStringLiteral("SELECT A.WORK_DATE, ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), WorkVar.ToDate, true, dayArg)
        + QStringLiteral("P.WORK_KIND, ") + CodeNameSQL(QStringLiteral("Q045"), SqlExpr(QStringLiteral("P.WORK_KIND")))
        + QStringLiteral(" WORK_KIND_NAME, P.WORK_PART, ")
        + CodeNameSQL(QStringLiteral("Q043"), SqlExpr(QStringLiteral("P.WORK_PART")))
        + QStringLiteral(" WORK_PART_NAME, A.BGN_TIME, A.END_TIME, COALESCE(S.WORK_N_TIME, '0') WORK_N_TIME, "
                         "COALESCE(S.WORK_O_TIME, '0') WORK_O_TIME, S.WORK_S_TIME, S.WORK_E_TIME, ")
        + flags
        + QStringLiteral(
            "A.OT_REAS, A.BIGO, A.DAY_E_OT, A.DAY_N_OT FROM QB060MS A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO "
            "LEFT JOIN QB020MS P ON P.EMP_NO = A.EMP_NO AND P.PLAN_DATE = :pWORK_DATE "
            "LEFT JOIN QB010MS S ON S.DEPT_CODE = :pDEPT_CODE AND S.WORK_PART = P.WORK_PART AND S.WORK_DATE = "
            "(SELECT MAX(S2.WORK_DATE) FROM QB010MS S2 WHERE S2.DEPT_CODE = :pDEPT_CODE AND S2.WORK_PART = P.WORK_PART "
            "AND S2.WORK_DATE <= :pWORK_DATE) WHERE A.WORK_DATE = :pWORK_DATE")
        + InServiceSQL(dayArg, dayArg, {}, QStringLiteral("C."))
        + EmpKindFilter(EmpKindRegular, QStringLiteral("C."), false) + EmpKindFilter(kindFlags(), QStringLiteral("C."))
        + WorkExceptionFilter(SqlExpr(QStringLiteral("C.EMP_NO")), dayArg, dayArg, WorkExcpWork, {}, true)
        + QStringLiteral(" AND ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("C.EMP_NO")), dayArg, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" = :pDEPT_CODE ORDER BY C.EMP_ACC_DEPT_CODE DESC, C.EMP_POS_CODE, C.EMP_CLS_CODE, "
                         "C.EMP_K_NAME, C.EMP_NO"));
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
}

QList<std::pair<QString, QString>> TfrmQBI075::totalRowFields() const
{
    return { { QStringLiteral("WORK_DATE"), day() }, { QStringLiteral("EMP_NO"), QStringLiteral("합계") },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral(" ") },
        { QStringLiteral("EMP_POS_CODE"), QStringLiteral("99") } };
}

// The tick groups are hidden first and come back only for HR, with a department loaded and the
// month still open. The two approval buttons depend on the user's duties alone; whether the day
// and branch permit the action is decided on the click.
void TfrmQBI075::ListStateSet()
{
    const bool hr = isHr();
    grpAppr->hide();
    grpAppr_Bon->hide();
    if (Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && !WorkVar.OtClosed && hr) {
        grpAppr->show();
        grpAppr_Bon->setVisible(!hasDuty("14"));
    }
    const bool approver = hr || hasDuty("04") || hasDuty("14") || hasDuty("90") || hasDuty("17")
        || m_users.isRestricted(SessionEmpNo) || m_users.isTeamLike(SessionEmpNo);
    bbtApproveComplete->setEnabled(approver);
    bbtApproveCancel->setEnabled(approver);
}

bool TfrmQBI075::dayHasApproval(const QString &condition, const QString &division) const
{
    // The parentheses matter because a caller may pass an OR. Without them, "AFF 'Y' OR FINA 'Y'"
    // would also match final approvals of other days, since AND binds tighter.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM QB060MS Q WHERE Q.WORK_DATE = :pDAY AND (") + condition + u')';
    // An empty division leaves this condition out, so the check covers the whole company. The
    // parameter is bound below only if it is in the text.
    if (!division.isEmpty())
        sql += QStringLiteral(" AND ")
            + DeptPathSQL(SqlExpr(AnnAsOfSQL(SqlExpr(QStringLiteral("Q.EMP_NO")), SqlExpr(QStringLiteral(":pDAY")),
                              QStringLiteral("ANN_AFF_DEPT_CODE"))),
                SqlExpr(QStringLiteral(":pDAY")), QStringLiteral("R_SECT_CODE"), true)
            + QStringLiteral(" = :pDIVISION");
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pDAY"), day());
    if (!division.isEmpty())
        q.bind(QStringLiteral("pDIVISION"), division);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

QString TfrmQBI075::scopeName(const QString &scope) const
{
    // An empty scope means no single branch, so there is no name to look up. Otherwise the last
    // four characters of the path are the code of the branch itself, whether the path is a team's
    // 20 or a division's 16.
    if (scope.isEmpty())
        return {};
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ")
            + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), WorkVar.ToDate, QStringLiteral("DEPT_NAME"), true));
    q.bind(QStringLiteral("pDEPT"), scope.right(4)).exec();
    return q.next() ? q.str(0) : QString();
}

overtime::OtApprovalRequest TfrmQBI075::request(const OtDayLevel &level) const
{
    overtime::OtApprovalRequest request;
    request.column = level.column;
    request.scope = level.scope;
    // The employee is where the day's list shows him: in his department on the day.
    request.orderDate = day();
    return request;
}

void TfrmQBI075::bbtApproveCompleteClick()
{
    if (!dayActionAllowed(QStringLiteral("결재")))
        return;
    const QString d = day();
    const QString refused = QStringLiteral("OT결재불가");
    // Users outside HR are stopped by a single division-approved row in the selected department's
    // own division; approvals in other divisions do not matter. The table is queried because the
    // loaded list may be older than another user's approval.
    if (!isHr() && dayHasApproval(QStringLiteral("Q.BON_APPR_YN = 'Y'"), deptField("R_SECT_CODE"))) {
        MsgBox(QStringLiteral("[") + d + QStringLiteral("] 이미 본부장 OT 결재가 완료 되었습니다."), refused, MsgError);
        return;
    }
    // The last argument tells approving (true) from cancelling (false). A level that cannot be
    // given comes back with a refusal text and caption, shown only after the HR check below, so
    // that an HR-approved day is reported as such.
    const OtDayLevel level = overtime::SelectOtDayLevel(approver(),
        { d, deptField("R_TEAM_CODE"), deptField("BON_APPR_YN") == u"Y", dateField("AFF_APPR_YN") == u"Y" }, true);
    // The final level is given only to HR-approved rows, so an HR approval of the day does not
    // stop it; every other level it does.
    if (level.column != overtime::kOtFinalColumn && dayHasApproval(QStringLiteral("Q.AFF_APPR_YN = 'Y'"))) {
        MsgBox(
            QStringLiteral("[") + d + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."), refused, MsgError);
        return;
    }
    if (!level.refusal.isEmpty()) {
        MsgBox(level.refusal, level.caption, MsgError);
        return;
    }
    QString text = QStringLiteral("작업년월일 : ") + d + u'\r';
    if (level.column != overtime::kOtHrColumn)
        text += QStringLiteral("결재부서 : ") + scopeName(level.scope) + u'\r';
    text += QStringLiteral("\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
    // Nothing has been written up to this point; an answer other than yes leaves the rows as they
    // are.
    if (MsgBox(text, QStringLiteral("OT결재"), MsgQuestion) != MsgYes)
        return;
    approveDay(request(level));
    TrackSelection = true;
}

void TfrmQBI075::bbtApproveCancelClick()
{
    if (!dayActionAllowed(QStringLiteral("결재취소")))
        return;
    const QString d = day();
    const QString refused = QStringLiteral("OT결재취소불가");
    // Only HR with its box ticked may go on once a row of the day has the HR or final mark. HR
    // without the tick is held back like a department's approver.
    if (!(isHr() && chkAppr->isChecked())
        && dayHasApproval(QStringLiteral("Q.AFF_APPR_YN = 'Y' OR Q.FINA_APPR_YN = 'Y'"))) {
        MsgBox(QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)"),
            refused, MsgError);
        return;
    }
    const OtDayLevel level = overtime::SelectOtDayLevel(approver(),
        { d, deptField("R_TEAM_CODE"), deptField("BON_APPR_YN") == u"Y", dateField("AFF_APPR_YN") == u"Y" }, false);
    if (!level.refusal.isEmpty()) {
        MsgBox(level.refusal, level.caption, MsgError);
        return;
    }
    // The range is this one day, and the branch is resolved on the same date. The chosen level is
    // cleared only if HigherOtLevelApproved finds no approval above it within that branch, which
    // keeps withdrawals in top-down order.
    overtime::OtApprovalRequest scope;
    scope.column = level.column;
    scope.scope = level.scope;
    scope.fromDate = scope.toDate = scope.treeDate = scope.orderDate = d;
    if (overtime::HigherOtLevelApproved(dbsDB(), scope)) {
        MsgBox(overtime::higherLevelRefusal(d), refused, MsgError);
        return;
    }
    QString text = QStringLiteral("작업년월일 : ") + d + u'\r';
    if (level.column != overtime::kOtHrColumn)
        text += QStringLiteral("결재부서 : ") + scopeName(level.scope) + u'\r';
    text += QStringLiteral("\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    if (MsgBox(text, QStringLiteral("OT결재취소"), MsgQuestion) != MsgYes)
        return;
    runApproval(
        request(level), false, QStringLiteral("[") + WorkVar.Month + QStringLiteral("] OT 결재취소 처리중 입니다."));
    TrackSelection = true;
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] OT 결재취소가 완료 되었습니다."),
        QStringLiteral("OT결재취소완료"), MsgInformation);
}

void TfrmQBI075::openReport(const QString &params, const QString &kind)
{
    // No parent is passed, so the viewer opens as a window of its own and is not destroyed with
    // this form. Its parameters are set before show() so that they are in place when it appears.
    auto *viewer = new TfrmQBP060();
    viewer->ReportParams = params;
    viewer->ReportKind = kind;
    viewer->show();
}
