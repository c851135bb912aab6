/*
 * Shows the labourers' attendance of a day by department for approval, and approves or cancels a
 * whole day at the level that fits the user. Days, departments and rows are filled in that order,
 * and cdsDefAfterScroll() refills the lower lists when a selection changes. Both approval buttons
 * pass their own checks, then chooseLevel(), and end in runApproval(), which writes in one
 * transaction and rereads the lists. FRemember silences the scroll handler while the days are
 * loaded, and FKeepRemembered lets that reread return to the same selection.
 */
#include "labour/attendance/QGI105.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourApproval.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/forms/DailyLists.h"
#include "labour/attendance/LabourLists.h"
#include "labour/attendance/QGP105.h"
#include "labour/attendance/QGP107.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using procs::labour::DayLevel;
using procs::labour::KindView;

TfrmQGI105::TfrmQGI105(QWidget *parent)
    : TLabourDayForm(parent)
{
    setObjectName(QStringLiteral("frmQGI105"));
    setWindowTitle(QStringLiteral("임시직 일근태 결재"));
    // Controls
    Builder s(panSearch);
    // Creates a group box with one check box in it and derives the group's name from the check
    // box: "chkAppr_Bon" loses its first three letters and gives "grpAppr_Bon". Names passed in
    // must therefore start with a prefix of three letters.
    const auto box = [&](QGroupBox *&group, widgets::CheckBox *&check, const char *name, const char *caption) {
        group = s.add<QGroupBox>(QStringLiteral("grp") + QLatin1String(name).mid(3));
        Builder in(group, new QHBoxLayout(group));
        check = in.check(QLatin1String(name), QString::fromUtf8(caption));
    };
    box(grpAppr, chkAppr, "chkAppr", "인사");
    box(grpAppr_Bon, chkAppr_Bon, "chkAppr_Bon", "인사_통합");
    box(grpAppr_Bon2, chkAppr_Bon2, "chkAppr_Bon2", "인사_본부");

    Builder disp(panDisp);
    auto lists = disp.row();
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 },
            { QStringLiteral("FINA_APPR_OX"), QStringLiteral("최종"), 35 } });
    rgrDate->setMaximumWidth(215);
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 140 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 35 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 }, labour::hiddenColumn("AFF_CODE") });
    rgrDept->setMaximumWidth(290);
    // Unlike a column from hiddenColumn(), this one keeps a caption and a width while it is out of
    // sight.
    widgets::GridColumn inputDate(QStringLiteral("INPUT_DATE"), QStringLiteral("입력일시"), 110);
    inputDate.visible = false;
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 60 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 80 },
            { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("ATTE_TIME"), QStringLiteral("출근시간"), 60 },
            { QStringLiteral("LEAV_TIME"), QStringLiteral("퇴근시간"), 60 },
            { QStringLiteral("WORK_REM"), QStringLiteral(" 비   고"), 120 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 35 },
            { QStringLiteral("BON_APPR_OX"), QStringLiteral("본부장"), 45 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 35 }, inputDate,
            { QStringLiteral("INPUT_EMP_NO"), QStringLiteral("입력사번"), 70 },
            { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력자명"), 60 } });
    rgrDef->setFixedColumns(2);
    addListPanel(disp,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("WORK_AREA_NAME"), QStringLiteral("인사부서"), 120 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("회계부서"), 120 } });
    // Rows are not edited on this screen, so the input panel and the shift controls are not used;
    // FormCreate() passes null for both controls.
    panInput->hide();

    bbtApproveComplete = addBarButton(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = addBarButton(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    BitBtn4 = addBarButton(QStringLiteral("BitBtn4"), QStringLiteral("미입력확인"));
    BitBtn5 = addBarButton(QStringLiteral("BitBtn5"), QStringLiteral("미결재(팀장)"));
    BitBtn3 = addBarButton(QStringLiteral("BitBtn3"), QStringLiteral("출퇴근기록"));

    // A browsing screen: search, cancel, Excel and close remain.
    for (widgets::Button *b : { bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtPrint, bbtPreview }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;

    // Hooks of the controls
    connect(
        bbtApproveComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI105::bbtApproveCompleteClick));
    connect(bbtApproveCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI105::bbtApproveCancelClick));
    connect(BitBtn4, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI105::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI105::BitBtn5Click));
    // Both grids share one handler. `g` is captured by value, so each connection keeps its own
    // grid after the loop has moved on.
    for (widgets::Grid *g : { rgrDef, rgrNon })
        connect(g, &widgets::Grid::titleClicked, this,
            widgets::handler(this, [this, g](int column) { rgrDefColumnTitleClick(g, column); }));
}

void TfrmQGI105::FormCreate()
{
    if (createDayLists(nullptr, nullptr))
        SetInputState(0);
}

QString TfrmQGI105::clockDeptName() const
{
    return dept("AFF_NAME");
}

// The approval boxes show for HR on an open month; both approval buttons stay enabled.
void TfrmQGI105::InputStateSet(int)
{
    // The state number plays no part. The result depends on the department list, so it is right
    // only once that list is filled; cdsDefAfterScroll() asks for it again after each reload of
    // the rows. Hiding a box does not untick it, which is why the ticks are read together with
    // hrUser().
    const bool boxes = hrUser() && Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && !WorkVar.WorkClosed;
    for (QGroupBox *g : { grpAppr, grpAppr_Bon, grpAppr_Bon2 })
        g->setVisible(boxes);
    bbtApproveComplete->setEnabled(true);
    bbtApproveCancel->setEnabled(true);
}

// Goes past TLabourDayForm to the form below it, because this screen has no shift edit whose hours
// would have to be filled on leaving.
void TfrmQGI105::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
}

// Only says that this is not the daily entry screen and gives no approval facts. The tests of the
// day's approvals are in the two button handlers.
bool TfrmQGI105::CheckEditable(const QString &action)
{
    procs::labour::RowRuleFacts facts;
    facts.dailyScreen = false;
    return passesRowRules(action, facts);
}

void TfrmQGI105::DoSearch()
{
    if (!startSearch())
        return;
    // A search of the user's starts afresh; the one after an approval returns to the same rows.
    if (!FKeepRemembered) {
        FRememberDay.clear();
        FRememberDept.clear();
        FRememberRow.clear();
    }
    openDays();
}

void TfrmQGI105::openDays()
{
    // Loading and positioning move the current day. With FRemember up, cdsDefAfterScroll() would
    // reopen the departments in the middle and overwrite FRememberDay.
    FRemember = false;
    labour::openLabourDays(cdsDate, *qryQuery, medSearchWORK_MONT->text(), WorkVar, FWindowEnd,
        FRememberDay.isEmpty() ? WorkVar.Today : FRememberDay);
    FRemember = true;
    // The day the list really stands on is recorded, which differs from the one asked for when
    // that day is not in the list.
    FRememberDay = day();
    openDepts();
}

// The departments of the day that the user may see, with their headcounts and the team and
// division marks of the labourers with a wage row.
void TfrmQGI105::openDepts()
{
    // An empty day leaves the department list empty through the condition 1 = 2.
    const QString d = day();
    // FLAGS takes only labourers who have both a row of the day and a wage row dated on or before
    // it. Their marks are gathered by the start of the department path, 20 characters for the team
    // and 16 for the division, so departments with the same first 20 characters show the same team
    // mark. One approved row is enough for a mark. Without rows in FLAGS, MAX gives null and
    // TEAM_APPR_YN falls to 'N'. EMP_CNT counts all labourers of the department, with or without a
    // wage row.
    const QString sql = QStringLiteral(
        "WITH LABS AS (SELECT L.LAB_NO, %1 AS DEPT, G.LAB_NO AS ROW_NO, G.TEAM_APPR_YN, G.BON_APPR_YN, "
        "CASE WHEN EXISTS (SELECT 1 FROM QG060MS W WHERE W.LAB_NO = L.LAB_NO AND W.STAN_DATE <= :pDAY) "
        "THEN 'Y' ELSE 'N' END AS WAGE_YN FROM QG010MS L LEFT JOIN QG100MS G ON G.LAB_NO = L.LAB_NO "
        "AND G.LAB_DATE = :pDAY WHERE %2), "
        "TREE AS (SELECT D.SORT_ORD, D.DEPT_CODE AS AFF_CODE, D.DEPT_NAME AS AFF_NAME, D.R_CODE AS AFFR_CODE, "
        "D.R_NAME AS AFFR_NAME, D.DEPT_TYPE FROM %3 D), "
        "FLAGS AS (SELECT SUBSTR(T.AFFR_CODE, 1, 20) AS TEAM, SUBSTR(T.AFFR_CODE, 1, 16) AS SECT, "
        "X.TEAM_APPR_YN, X.BON_APPR_YN FROM LABS X JOIN TREE T ON T.AFF_CODE = X.DEPT "
        "WHERE X.WAGE_YN = 'Y' AND X.ROW_NO IS NOT NULL) "
        "SELECT A.SORT_ORD, A.AFF_CODE, A.AFF_NAME, A.AFFR_CODE, A.AFFR_NAME, "
        "SUBSTR(A.AFFR_CODE, 1, 20) AS R_TEAM_CODE, SUBSTR(A.AFFR_CODE, 1, 16) AS R_SECT_CODE, "
        "(SELECT COUNT(*) FROM LABS X WHERE X.DEPT = A.AFF_CODE) AS EMP_CNT, "
        "CASE WHEN EXISTS (SELECT 1 FROM LABS X WHERE X.DEPT = A.AFF_CODE AND X.ROW_NO IS NULL) THEN 'N' "
        "ELSE 'Y' END AS EXIST_YN, "
        "(SELECT CASE WHEN MAX(COALESCE(F.TEAM_APPR_YN, 'N')) = 'Y' THEN 'Y' ELSE 'N' END FROM FLAGS F "
        "WHERE F.TEAM = SUBSTR(A.AFFR_CODE, 1, 20)) AS TEAM_APPR_YN, "
        "(SELECT %4 FROM FLAGS F WHERE F.TEAM = SUBSTR(A.AFFR_CODE, 1, 20)) AS TEAM_APPR_OX, "
        "(SELECT %5 FROM FLAGS F WHERE F.SECT = SUBSTR(A.AFFR_CODE, 1, 16)) AS BON_APPR_OX "
        "FROM TREE A WHERE A.DEPT_TYPE <> '0' %6 %7 ORDER BY A.SORT_ORD, A.AFF_CODE")
                            .arg(labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
                                procs::labour::underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
                                DeptAsOfSQL(SqlExpr(":pDAY"), false, true),
                                lib::flagGroupMarkSql(lib::MarkOver::AnyApproved, QStringLiteral("F.TEAM_APPR_YN")),
                                lib::flagGroupMarkSql(lib::MarkOver::AnyApproved, QStringLiteral("F.BON_APPR_YN")),
                                FRights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + FRights,
                                d.isEmpty() ? QStringLiteral(" AND 1 = 2") : QString());
    // The rows depend on the department that fillDepts() leaves current.
    fillDepts(sql);
    openRows();
}

// The department's labourers under contract on the day with their row of the day.
void TfrmQGI105::openRows()
{
    // Without a department or a day the query is still run, with 1 = 2 added, so that old rows do
    // not stay on screen.
    const QString code = dept("AFF_CODE");
    const QString acct = labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"));
    // A labourer without a row is listed with empty marks and times. The name of the person who
    // entered a row is looked for among the employees first and among the labourers second, as
    // INPUT_EMP_NO may hold either kind of number. INPUT_DATE is cut to its first 16 characters.
    const QString sql
        = QStringLiteral(
              "SELECT L.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, %1 AS CONT_NAME, %2 AS ACCT_DEPT, "
              "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = %2) AS ACCT_DEPT_NAME, G.LAB_DATE, "
              "G.WORK_KIND, %3 AS WORK_NAME, G.WORK_PART, %4 AS WORK_PART_NAME, G.ATTE_TIME, G.LEAV_TIME, G.WORK_REM, "
              "G.TEAM_APPR_YN, %5 AS TEAM_APPR_OX, G.BON_APPR_YN, %6 AS BON_APPR_OX, G.AFF_APPR_YN, %7 AS AFF_APPR_OX, "
              "SUBSTR(G.INPUT_DATE, 1, 16) AS INPUT_DATE, G.INPUT_EMP_NO, COALESCE((SELECT E.EMP_K_NAME FROM QA010MS E "
              "WHERE E.EMP_NO = G.INPUT_EMP_NO), (SELECT M.LAB_K_NAME FROM QG010MS M WHERE M.LAB_NO = G.INPUT_EMP_NO)) "
              "AS INPUT_EMP_K_NAME FROM QG010MS L LEFT JOIN QG100MS G ON G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY "
              "WHERE %8 AND %9 = :pDEPT")
              .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")), acct,
                  procs::labour::workKindNameSql(QStringLiteral("G.WORK_KIND"), KindView::ApprovalGrid),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("G.WORK_PART")),
                  lib::flagMarkSql(QStringLiteral("G.TEAM_APPR_YN")), lib::flagMarkSql(QStringLiteral("G.BON_APPR_YN")),
                  lib::flagMarkSql(QStringLiteral("G.AFF_APPR_YN")),
                  procs::labour::underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
                  labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")))
        + (code.isEmpty() || day().isEmpty() ? QStringLiteral(" AND 1 = 2") : QString())
        + QStringLiteral(" ORDER BY L.LAB_NO");
    fillLabourers(sql, { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME") });
    // Called by hand so that the remembered row and the approval boxes match the new list even if
    // loading it moved no cursor.
    cdsDefAfterScroll(cdsDef);
}

// The scroll handler of the three lists: a day or department reopens the lists below it; each
// selection is remembered for the refresh after an approval.
void TfrmQGI105::cdsDefAfterScroll(QObject *sender)
{
    // The flag is down while openDays() loads the days; that method opens the departments itself
    // afterwards.
    if (!FRemember)
        return;
    // The branches form a chain: a new day runs openDepts(), which runs openRows(), which comes
    // back here for cdsDef.
    if (sender == cdsDate) {
        FRememberDay = day();
        openDepts();
    } else if (sender == cdsDept) {
        // An empty code is not stored, so the last chosen department survives a day that lists no
        // departments and is found again later.
        if (!dept("AFF_CODE").isEmpty())
            FRememberDept = dept("AFF_CODE");
        openRows();
    } else if (sender == cdsDef) {
        if (cdsDef->isActive() && !cdsDef->isEmpty())
            FRememberRow = cdsDef->fieldByName(QStringLiteral("LAB_NO")).asString();
        if (Mode != 0)
            SetInputState(1);
    }
}

// Returns true when the user must stop. Refuse() is reached, and its message shown, only for a
// restricted user standing on a department outside the permitted ones; its false is turned round
// into the true that both callers test for. Everyone else gets false without a message.
bool TfrmQGI105::restrictedRefused()
{
    const lib::ApprovalUsers users = lib::ApprovalUsers::readLabour(dbsDB());
    return users.isRestricted(SessionEmpNo) && !users.restrictedDepts.contains(dept("AFF_CODE"))
        && !Refuse(nullptr, QStringLiteral("결재부서를 확인하세요."), QStringLiteral("결재불가"));
}

// Collects who the user is, lets SelectDayLevel() pick the approval column and the path prefix,
// and checks the teams below when the level asks for it. Each refusal shows its own message and
// returns an empty level, so callers need only test `column`.
DayLevel TfrmQGI105::chooseLevel(bool approving, const QString &caption)
{
    procs::labour::DayApprover who;
    who.hr = hrUser();
    // A tick counts only for a personnel user. chkAppr_Bon is not read here; it does not choose
    // the level but sets `unified` in runApproval().
    who.hrTicked = who.hr && chkAppr->isChecked();
    who.hrDivisionTicked = who.hr && chkAppr_Bon2->isChecked();
    // Only posts held as manager count, and a user with several such posts brings the duty codes
    // of all of them.
    for (const TQEmpInfo &post : SessionEmpInfo)
        if (post.IsManager)
            who.duties.insert(post.DutyCode);
    who.teamLike = lib::ApprovalUsers::readLabour(dbsDB()).isTeamLike(SessionEmpNo);
    DayLevel level = procs::labour::SelectDayLevel(who, dept("R_TEAM_CODE"), approving);
    if (level.column.isEmpty()) {
        Refuse(nullptr, QStringLiteral("결재구분을 확인하세요."), caption);
        return {};
    }
    if (level.teamCheck) {
        // The department tree is read at the end of the work period, but not later than today. For
        // a period ending on the 31st, the 10th of that month gives the 10th, and any day after
        // the period gives the 31st. The dates are compared as text, which needs the year first,
        // then month and day.
        const QString treeDate = WorkVar.ToDate > WorkVar.Today ? WorkVar.Today : WorkVar.ToDate;
        if (!procs::labour::divisionTeamsApproved(dbsDB(), day(), level.prefix, treeDate)) {
            Refuse(
                nullptr, QStringLiteral("팀장 결재가 이루어지지 않은 팀이 있습니다."), QStringLiteral("팀장결재 확인"));
            return {};
        }
    }
    return level;
}

// Asks the user, writes the approval or its cancellation, and rereads the lists. Callers must have
// passed all checks and hold a level with a column, because nothing is tested again here except
// the answer to the question.
void TfrmQGI105::runApproval(const DayLevel &level, bool approve)
{
    const QString d = day();
    const QString verb = approve ? QStringLiteral("결재") : QStringLiteral("결재취소");
    QString name;
    // The last four characters of the prefix are the code of the department itself; those before
    // it are its parents. An empty prefix stands for no single department, so the name stays
    // empty.
    if (!level.prefix.isEmpty())
        name = GetQueryValues(DeptPathSQL(level.prefix.right(4), WorkVar.ToDate, QStringLiteral("DEPT_NAME")),
            QStringLiteral("DEPT_NAME"));
    if (!attendance::askDayApproval(d, level.namesDept, name, verb))
        return;
    {
        // The guard lives only in this block, so the waiting window is gone before the closing
        // message appears.
        widgets::WaitWindowGuard wait(
            QStringLiteral("[") + d + QStringLiteral("] ") + verb + QStringLiteral(" 처리중 입니다."));
        // SaveOk returns to 1 only after the commit; if the run breaks off earlier, it stays 0.
        SaveOk = 0;
        db::Connection &db = dbsDB();
        db.beginIfNone();
        procs::labour::DayApproval request;
        request.month = medSearchWORK_MONT->text();
        request.day = d;
        request.column = level.column;
        request.prefix = level.prefix;
        request.approve = approve;
        // The unified approval exists only when approving; a cancellation ignores the tick.
        request.unified = approve && hrUser() && chkAppr_Bon->isChecked();
        request.writer = { SessionEmpNo, LocalIP };
        procs::labour::runDayApproval(db, request);
        db.commit();
        SaveOk = 1;
        // These users get a full search, which also rereads the marks in the day list.
        // FKeepRemembered is up just for this call, so DoSearch() keeps the day, department and
        // row. For the others the departments and rows are reread and the day list stays as it is.
        if (hrUser() || HasDeptRight(RightManager, {})) {
            FKeepRemembered = true;
            DoSearch();
            FKeepRemembered = false;
        } else {
            openDepts();
        }
    }
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] ") + verb + QStringLiteral("가 완료 되었습니다."),
        verb + QStringLiteral("완료"), MsgInformation);
}

// Goes from the general rules to the particular ones and stops at the first refusal: the row
// rules, the restricted departments, the current day, a day already final, and at last the level.
// The question to the user comes only after all of them, in runApproval().
void TfrmQGI105::bbtApproveCompleteClick()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString d = day();
    const QString caption = QStringLiteral("결재불가");
    if (!CheckEditable(QStringLiteral("결재")) || restrictedRefused())
        return;
    // Today is the server's: a day is approved once it is over.
    if (d == dbsDB().serverDate()) {
        Refuse(nullptr, QStringLiteral("당일 결재는 불가합니다. 결재 일자를 확인하세요."), caption);
        return;
    }
    if (procs::labour::dayHasFlag(dbsDB(), d, procs::labour::kDayFinal)) {
        // Chooses only the wording. If at least one row of the day has both the personnel and the
        // final flag, the message speaks of the personnel department's approval, otherwise of the
        // final one. The count arrives as text and is compared with "0".
        const bool hrToo
            = db::Query::scalar(dbsDB(),
                  QStringLiteral("SELECT COUNT(*) FROM QG100MS WHERE LAB_DATE = :pDAY AND AFF_APPR_YN = 'Y' "
                                 "AND FINA_APPR_YN = 'Y'"),
                  { { QStringLiteral("pDAY"), d } })
            != u"0";
        Refuse(nullptr,
            QStringLiteral("[") + d
                + (hrToo ? QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다.")
                         : QStringLiteral("] 이미 최종인사 결재가 완료 되었습니다.")),
            caption);
        return;
    }
    const DayLevel level = chooseLevel(true, caption);
    if (!level.column.isEmpty())
        runApproval(level, true);
}

// Cancelling needs an approval to cancel and none above it. The day's flags are tested first, then
// the level is chosen, and then the levels above that one are tested for the rows concerned.
void TfrmQGI105::bbtApproveCancelClick()
{
    if (day().isEmpty() || !cdsDept->isActive() || cdsDept->isEmpty())
        return;
    const QString d = day();
    const QString caption = QStringLiteral("결재취소불가");
    if (!CheckEditable(QStringLiteral("결재취소")) || restrictedRefused())
        return;
    db::Connection &db = dbsDB();
    // With the personnel box ticked, a holder of right "14" cancels the final approval and needs
    // that flag on the day; other personnel users need the personnel flag. Without the tick it is
    // the other way round: either flag blocks the cancellation, since the lower approvals are
    // fixed once personnel has approved.
    if (hrUser() && chkAppr->isChecked()) {
        if (HasDeptRight(RightManager, {}, QStringLiteral("14"))) {
            if (!procs::labour::dayHasFlag(db, d, procs::labour::kDayFinal)) {
                Refuse(
                    nullptr, QStringLiteral("[") + d + QStringLiteral("] 인사최종 결재가 되어있지 않습니다."), caption);
                return;
            }
        } else if (!procs::labour::dayHasFlag(db, d, procs::labour::kDayHr)) {
            Refuse(nullptr, QStringLiteral("[") + d + QStringLiteral("] 인사부서 결재가 되어있지 않습니다."), caption);
            return;
        }
    } else if (procs::labour::dayHasFlag(db, d, procs::labour::kDayHr)
        || procs::labour::dayHasFlag(db, d, procs::labour::kDayFinal)) {
        Refuse(nullptr,
            QStringLiteral("[") + d
                + QStringLiteral("] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)"),
            caption);
        return;
    }
    const DayLevel level = chooseLevel(false, caption);
    if (level.column.isEmpty())
        return;
    // The probe carries just the day, column, prefix and direction, the same values runApproval()
    // puts into its own request, so the test covers the rows the cancellation would change.
    // Nothing is written for it.
    procs::labour::DayApproval probe;
    probe.day = d;
    probe.column = level.column;
    probe.prefix = level.prefix;
    probe.approve = false;
    if (procs::attendance::HigherLevelStands(db, procs::labour::dayApprovalChange(probe))) {
        Refuse(nullptr, procs::labour::higherLevelRefusal(d), caption);
        return;
    }
    runApproval(level, false);
}

void TfrmQGI105::BitBtn4Click()
{
    // False asks only for labourers without a row of the day; the button below passes true and so
    // adds those whose row lacks the team approval.
    showMissing(false, QStringLiteral("미입력 자료가 없습니다."));
}

void TfrmQGI105::BitBtn5Click()
{
    showMissing(true, QStringLiteral("미결재 자료가 없습니다."));
}

void TfrmQGI105::DoExcel()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Exports the labourers' grid, not the days or departments, under a title made of the
    // department's name and the day.
    ExportDataSetToExcel(rgrDef, dept("AFF_NAME") + QStringLiteral(" 출력현황(") + day() + QStringLiteral(")"));
}

void TfrmQGI105::rgrDefColumnTitleClick(widgets::Grid *grid, int column)
{
    // Columns are recognised by their caption, so a caption changed in the constructor must be
    // changed here too. The name sorts in both grids, the accounting department only in rgrDef,
    // although rgrNon has a column with the same caption. Clicks on other titles do nothing.
    const widgets::GridColumn &c = grid->column(column);
    const bool clickable
        = c.title == QStringLiteral("성명") || (grid == rgrDef && c.title == QStringLiteral("회계부서"));
    if (clickable)
        grid->dataSet()->setIndexFieldNames(c.field);
}
