/*
 * Approves labourers' overtime for one day, withdraws that approval and deletes single
 * applications. The department query and the row query are both bound to the chosen day, and the
 * selected department supplies the path codes that approval works with. For an approval or a
 * withdrawal, level() turns the user's duties, the ticked boxes and that department into a
 * DayLevel; the checks, the question and the request are all built from this one value. The two
 * SQL builders are static because the overtime reports wrap the same queries.
 */
#include "labour/overtime/QGI275.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/labour/overtime/LabourOtApproval.h"
#include "database/procs/overtime/OtApproval.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "labour/overtime/LabourOtDay.h"
#include "labour/overtime/QGP275.h"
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

using namespace insa;
using forms::Builder;
using procs::labour::DayLevel;

namespace {

// The number carried by the total row. DoDelete recognises the row by it, so it must not be the
// number of a real labourer.
const QString kTotalLabNo = QStringLiteral("99999999");

} // namespace

TfrmQGI275::TfrmQGI275(QWidget *parent)
    : TfrmOtDayApproval(parent, People::Labourers,
        { { QStringLiteral("LAB_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("직위"), 55 },
            { QStringLiteral("ACCT_NAME"), QStringLiteral("회계부서"), 80 } })
{
    setObjectName(QStringLiteral("frmQGI275"));
    setWindowTitle(QStringLiteral("근로자 OT결재"));
    // Comes first, because the pointers copied and the buttons connected below are taken from what
    // it builds.
    buildControls();
    dedDAY_E_OT = extendedEdit;
    dedDAY_N_OT = nightEdit;
    bbtOTOLDPrint = oldPrintButton;
    // "삭제" for personnel users.
    AllowDelete = 1;
    connect(bbtApproveComplete, &QAbstractButton::clicked, this,
        widgets::handler(this, &TfrmQGI275::bbtApproveCompleteClick));
    connect(
        bbtApproveCancel, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQGI275::bbtApproveCancelClick));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQGI275::rgrDefColumnTitleClick));
}

lib::ApprovalUsers TfrmQGI275::readUsers() const
{
    // The labour side's own approval users; level() asks this list whether the logged-in user
    // counts as a team approver.
    return lib::ApprovalUsers::readLabour(dbsDB());
}

QString TfrmQGI275::dateListSQL(const QString &month) const
{
    return TfrmLabourOtDay::DateListSQL(TfrmLabourOtDay::Screen::Application, month, WorkVar.PayDay);
}

QString TfrmQGI275::shownMonth() const
{
    // Turns six digits, yyyymm, into yyyy-mm for the messages.
    return WorkVar.Month.left(4) + u'-' + WorkVar.Month.mid(4);
}

DayLevel TfrmQGI275::level(bool approving) const
{
    procs::labour::DayApprover who;
    who.hr = isHr();
    // A tick counts for personnel users only. The division box must also not be hidden, so a tick
    // left in it from an earlier state has no effect. isHidden() is asked because isVisible()
    // would also be false whenever a parent is not on screen.
    who.hrTicked = who.hr && chkAppr->isChecked();
    who.hrDivisionTicked = who.hr && chkAppr_Bon->isChecked() && !grpAppr_Bon->isHidden();
    // Only these duty codes are passed on; another duty of the user does not influence the level.
    for (const char *duty : { "04", "08", "14", "17", "90" })
        if (hasDuty(duty))
            who.duties.insert(QLatin1String(duty));
    who.teamLike = m_users.isTeamLike(SessionEmpNo);
    return labour::SelectLabourOtDayLevel(who, deptField("R_CODE"), approving);
}

// The daily sums report joins to this query by AFF_CODE and also reads SORT_ORD, AFFR_NAME and
// EMP_CNT, so renaming one of these columns breaks the report. The rights filter is a parameter
// because the report brings its own.
QString TfrmQGI275::DepartmentsSQL(const QString &rightsFilter)
{
    // The counted labourers (under contract, with a wage row) of each department, placed where
    // their overtime is approved, and their applications of the day; the marks compare the first
    // 16 characters of the paths.
    const QString dept = procs::labour::LabourOtDeptSql(QStringLiteral("L"));
    // LABS places the labourers, OT holds their applications of the day and CNT counts both per
    // department. With 5 labourers, 5 applications give EXIST_YN 'Y' and 4 give 'N'. TEAM_APPR_YN
    // and BON_APPR_YN take the MAX, and 'Y' sorts above 'N', so one approved row is enough; they
    // are NULL when the department has no application. The inner join to CNT drops departments
    // without a counted labourer. A blank rights filter adds no condition.
    return QStringLiteral(
        "WITH LABS AS (SELECT L.LAB_NO, %1 AS DEPT FROM QG010MS L WHERE %2 AND EXISTS (SELECT 1 FROM QG060MS W "
        "WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= :pDAY)), "
        "OT AS (SELECT X.DEPT, SUBSTR(T.R_CODE, 1, 16) AS SECT, Q.SECT_APPR_YN, Q.BON_APPR_YN FROM LABS X "
        "JOIN QG105MS Q ON Q.LAB_NO = X.LAB_NO AND Q.LAB_DATE = :pDAY LEFT JOIN QA160MS_DATE T ON T.DEPT_CODE = X.DEPT "
        "AND T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= :pDAY AND T.END_DATE >= :pDAY), "
        "CNT AS (SELECT X.DEPT, COUNT(*) AS EMP_CNT, SUM(CASE WHEN EXISTS (SELECT 1 FROM QG105MS Q WHERE Q.LAB_NO = "
        "X.LAB_NO "
        "AND Q.LAB_DATE = :pDAY) THEN 1 ELSE 0 END) AS REG_CNT FROM LABS X GROUP BY X.DEPT) "
        "SELECT A.SORT_ORD, A.DEPT_CODE AS AFF_CODE, A.DEPT_NAME AS AFF_NAME, A.R_NAME AS AFFR_NAME, A.R_CODE, "
        "SUBSTR(A.R_CODE, 1, 16) AS R_TEAM_CODE, BU.AFF_DEPT_NAME AS BU_NAME, C.EMP_CNT, "
        "CASE WHEN C.REG_CNT = C.EMP_CNT THEN 'Y' ELSE 'N' END AS EXIST_YN, "
        "(SELECT MAX(COALESCE(O.SECT_APPR_YN, 'N')) FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS TEAM_APPR_YN, "
        "(SELECT %3 FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS TEAM_APPR_OX, "
        "(SELECT MAX(COALESCE(O.BON_APPR_YN, 'N')) FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS BON_APPR_YN, "
        "(SELECT %4 FROM OT O WHERE O.DEPT = A.DEPT_CODE) AS BON_APPR_OX, "
        "CASE WHEN EXISTS (SELECT 1 FROM OT O WHERE O.SECT = SUBSTR(A.R_CODE, 1, 16)) THEN 'Y' ELSE 'N' END AS "
        "PART_APPR_YN, "
        "CASE WHEN EXISTS (SELECT 1 FROM OT O WHERE O.SECT = SUBSTR(A.R_CODE, 1, 16)) THEN '%5' ELSE '%6' END AS "
        "PART_APPR_OX "
        "FROM %7 A JOIN CNT C ON C.DEPT = A.DEPT_CODE LEFT JOIN QA160MS BU ON BU.AFF_DEPT_CODE = SUBSTR(A.R_CODE, 13, "
        "4) "
        "WHERE A.DEPT_TYPE NOT IN ('0', '1') AND C.EMP_CNT > 0%8 ORDER BY A.SORT_ORD, A.DEPT_CODE")
        .arg(dept, labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
            lib::flagGroupMarkSql(lib::MarkOver::NoneOpen, QStringLiteral("O.SECT_APPR_YN")),
            lib::flagGroupMarkSql(lib::MarkOver::NoneOpen, QStringLiteral("O.BON_APPR_YN")), lib::kMarkYes,
            lib::kMarkNo, DeptAsOfSQL(SqlExpr(QStringLiteral(":pDAY")), false, true),
            rightsFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rightsFilter);
}

// REG_YN is filtered in an outer select, where the inner query's columns can be used by name. The
// day's applications report wraps this once more and links its month hours by LAB_NO. Callers bind
// :pDAY and :pDEPT_CODE.
QString TfrmQGI275::LabourerRowsSQL()
{
    // The application screen's rows of the labourers the department approves, kept to those under
    // contract with an application of the day.
    return QStringLiteral("SELECT X.* FROM (")
        + TfrmLabourOtDay::LabourerRowsSQL(
            TfrmLabourOtDay::Screen::Application, true, procs::labour::LabourOtDeptSql(QStringLiteral("L")))
        + QStringLiteral(") X WHERE X.REG_YN = 'Y' AND EXISTS (SELECT 1 FROM QG010MS L WHERE L.LAB_NO = X.LAB_NO AND ")
        + labour::UnderContractSql(QStringLiteral("L"), QStringLiteral(":pDAY"))
        + QStringLiteral(") ORDER BY X.LAB_NO");
}

void TfrmQGI275::prepareDepartments()
{
    // The statement is only prepared and bound here, not executed.
    qryQuery->prepare(DepartmentsSQL(m_rightsFilter));
    qryQuery->bind(QStringLiteral("pDAY"), day());
}

void TfrmQGI275::prepareRows(const QString &dept)
{
    qryQuery->prepare(LabourerRowsSQL());
    qryQuery->bind(QStringLiteral("pDAY"), day()).bind(QStringLiteral("pDEPT_CODE"), dept);
}

QList<std::pair<QString, QString>> TfrmQGI275::totalRowFields() const
{
    // PLAN_DATE is copied from the current row of cdsDef, so the total row carries the same day as
    // the rows it sums.
    return { { QStringLiteral("LAB_NO"), kTotalLabNo }, { QStringLiteral("LAB_K_NAME"), QStringLiteral("합계") },
        { QStringLiteral("PLAN_DATE"), cdsDef->fieldByName(QStringLiteral("PLAN_DATE")).asString() } };
}

void TfrmQGI275::ListStateSet()
{
    // Hidden first, so that the personnel branch below is the only way it becomes visible again.
    grpAppr_Bon->hide();
    // There are three outcomes: personnel users with departments listed get the delete button and
    // the boxes, Mode 0 takes them away, and in the remaining cases the delete button and the
    // first box stay as they were.
    const bool hrLists = Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && isHr();
    if (hrLists) {
        bbtDelete->show();
        grpAppr->show();
        // Users with duty 14 do not get the division box, and level() then ignores it.
        grpAppr_Bon->setVisible(!hasDuty("14"));
    } else if (Mode == 0) {
        bbtDelete->hide();
        grpAppr->hide();
    }
    // Both buttons stay enabled in every state; whether the action is possible is decided after
    // the click.
    bbtApproveComplete->setEnabled(true);
    bbtApproveCancel->setEnabled(true);
}

bool TfrmQGI275::dayHas(const QString &column) const
{
    // No department is passed, so the answer covers the whole day and not just the rows on screen.
    return labour::LabourOtDayHas(dbsDB(), day(), column);
}

QString TfrmQGI275::question(const DayLevel &lvl, const QString &head, const QString &verb) const
{
    QString text = head + day() + u'\r';
    // The department line stays empty on the personnel level.
    if (lvl.namesDept) {
        QString name;
        // The last four characters of the path prefix are the code of the department to name: for
        // a 16-character prefix, characters 13 to 16. Its path is read as of the day shown. An
        // empty prefix or an unknown code leaves the name blank.
        if (!lvl.prefix.isEmpty()) {
            db::Query q(dbsDB(),
                QStringLiteral("SELECT ")
                    + DeptPathSQL(SqlExpr(QStringLiteral(":pDEPT")), day(), QStringLiteral("DEPT_NAME"), true));
            q.bind(QStringLiteral("pDEPT"), lvl.prefix.right(4)).exec();
            name = q.next() ? q.str(0) : QString();
        }
        text += QStringLiteral("결재부서 : ") + name;
    }
    return text + QStringLiteral("\rOT ") + verb
        + QStringLiteral("하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)");
}

void TfrmQGI275::bbtApproveCompleteClick()
{
    if (!dayActionAllowed(QStringLiteral("결재")))
        return;
    const QString d = day();
    // Worked out once, so that the checks, the question and the request speak of the same level
    // even though the boxes could be read again.
    const DayLevel lvl = level(true);
    // The final level needs the personnel level on its rows, so a personnel approval of the day
    // stops every level but the final one.
    if (lvl.column != overtime::kOtFinalColumn && dayHas(overtime::kOtHrColumn)) {
        Refuse(nullptr,
            QStringLiteral("[") + shownMonth() + QStringLiteral("] 이미 인사부서 OT 결재가 완료 되었습니다."),
            QStringLiteral("OT결재불가"));
        return;
    }
    // This one stops the final level as well. On a day with the personnel approval but no final
    // one, a final approver passes both tests while a team approver has already been stopped by
    // the first.
    if (dayHas(overtime::kOtFinalColumn)) {
        Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("] 이미 최종인사 결재가 완료 되었습니다."),
            QStringLiteral("결재불가"));
        return;
    }
    // An empty column means that the user's duties and ticks lead to no level, so there would be
    // nothing to write.
    if (lvl.column.isEmpty()) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), QStringLiteral("결재불가"));
        return;
    }
    // Levels with teamCheck wait until the teams under the department's 16-character path have
    // approved their overtime; one open team refuses the approval.
    if (lvl.teamCheck
        && !procs::labour::divisionTeamsApproved(
            dbsDB(), d, deptField("R_TEAM_CODE"), WorkVar.ToDate, procs::labour::TeamRows::Overtime)) {
        Refuse(nullptr, QStringLiteral("팀장 결재가 이루어지지 않은 팀이 있습니다."), QStringLiteral("팀장결재 확인"));
        return;
    }
    if (MsgBox(question(lvl, QStringLiteral("작업년월 : "), QStringLiteral("결재 ")), QStringLiteral("OT결재"),
            MsgQuestion)
        != MsgYes)
        return;
    approveDay(labour::LabourOtDayRequest(lvl, d));
}

void TfrmQGI275::bbtApproveCancelClick()
{
    if (!dayActionAllowed(QStringLiteral("결재취소")))
        return;
    const QString d = day();
    const QString refused = QStringLiteral("결재취소불가");
    // Every row of the day counts, not one the database happens to return first.
    const bool hrTicked = isHr() && chkAppr->isChecked();
    // Without the personnel box ticked the user acts below personnel, so a personnel or final
    // approval anywhere on the day blocks the withdrawal.
    if (!hrTicked && (dayHas(overtime::kOtHrColumn) || dayHas(overtime::kOtFinalColumn))) {
        Refuse(nullptr,
            QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)"),
            refused);
        return;
    }
    // A ticked user with duty 14 needs a final approval on the day; without one there is nothing
    // to take back.
    if (hrTicked && hasDuty("14") && !dayHas(overtime::kOtFinalColumn)) {
        Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("] 인사최종 결재가 되어있지 않습니다."), refused);
        return;
    }
    const DayLevel lvl = level(false);
    if (lvl.column.isEmpty()) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), refused);
        return;
    }
    // Built before the question because the check for higher levels needs it; the same request is
    // then run, so what was checked is what is withdrawn. The false turns the request from
    // approval into withdrawal.
    const overtime::OtApprovalRequest withdrawal = labour::LabourOtDayRequest(lvl, d, false);
    if (overtime::HigherOtLevelApproved(dbsDB(), withdrawal)) {
        Refuse(nullptr, overtime::higherLevelRefusal(d), refused);
        return;
    }
    if (MsgBox(question(lvl, QStringLiteral("작업년월일 : "), QStringLiteral("결재 취소")),
            QStringLiteral("OT결재취소"), MsgQuestion)
        != MsgYes)
        return;
    runApproval(withdrawal, false, QStringLiteral("[") + d + QStringLiteral("] OT 결재취소 처리중 입니다."));
}

void TfrmQGI275::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString lab = cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
    // The total row is no application, and users outside personnel may not delete; both end
    // without a message.
    if (lab == kTotalLabNo || !isHr())
        return;
    if (!CheckOtOpen(QStringLiteral("삭제")))
        return;
    const QString d = day();
    QString text = QStringLiteral("사원번호 : [") + lab + QStringLiteral("] ")
        + cdsDef->fieldByName(QStringLiteral("LAB_K_NAME")).asString() + QStringLiteral("\r근태일자 : ") + d
        + QStringLiteral("\r\r");
    // A team approval does not prevent the deletion, it only makes the question more insistent.
    text += cdsDef->fieldByName(QStringLiteral("SECT_APPR_YN")).asString() == u"Y"
        ? QStringLiteral("이미 부문장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Both tables lose the labourer's row of the day in one transaction, so an error in the second
    // delete leaves the first uncommitted. A table without such a row is no error, since the
    // delete then matches nothing.
    for (const char *table : { "QG105MS", "QG106MS" }) {
        db::Query q(
            db, QStringLiteral("DELETE FROM %1 WHERE LAB_DATE = :pDAY AND LAB_NO = :pNO").arg(QLatin1String(table)));
        q.bind(QStringLiteral("pDAY"), d).bind(QStringLiteral("pNO"), lab).exec();
    }
    db.commit();
    SaveOk = 1;
    TrackSelection = false;
    // The whole search is repeated because the department counts and marks change along with the
    // deleted row.
    DoSearch();
}

void TfrmQGI275::openReport(const QString &params, const QString &kind)
{
    // Created without a parent, so the viewer is not destroyed together with this screen. Its
    // parameters are set before it is shown.
    auto *viewer = new TfrmQGP275();
    viewer->ReportParams = params;
    viewer->ReportKind = kind;
    viewer->show();
}

void TfrmQGI275::rgrDefColumnTitleClick(int column)
{
    // Clicking the title of a column outside this list leaves the order unchanged.
    static const QStringList sortable { QStringLiteral("LAB_NO"), QStringLiteral("LAB_K_NAME"),
        QStringLiteral("CONT_NAME"), QStringLiteral("ACCT_NAME"), QStringLiteral("BGN_TIME"),
        QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT") };
    const QString field = rgrDef->column(column).field;
    if (sortable.contains(field))
        cdsDef->setIndexFieldNames(field);
}
