/*
 * Shows and maintains the labourers' attendance through three chained lists: openDays() fills the
 * days and calls openDepts(), which fills the departments and calls openRows(), which fills the
 * labourers. Each step takes its key from the current row of the list above it, so the order is
 * fixed. Changes are made in the current row of cdsDef, from the input panel or the popup menus,
 * and DoSave() writes the edited row to the database. InputStateSet() works out from the lists
 * what the user may do, and generate() asks CheckEditable() again before it creates rows.
 */
#include "labour/attendance/QGI100.h"

#include "database/procs/attendance/AttendanceRules.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LabourDaily.h"
#include "database/procs/labour/attendance/WorkKinds.h"
#include "framework/forms/DailyLists.h"
#include "labour/attendance/LabourLists.h"
#include "labour/attendance/QGP105.h"
#include "labour/attendance/QGP107.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using procs::labour::KindView;

TfrmQGI100::TfrmQGI100(QWidget *parent)
    : TLabourDayForm(parent, { "노무번호", "성명", "성별", "근태구분", "근무조", "계획_근태", "업무", "회계부서" })
{
    setObjectName(QStringLiteral("frmQGI100"));
    setWindowTitle(QStringLiteral("일근태 관리"));
    // Controls
    Builder s(panSearch);
    grpSort = s.add<QGroupBox>(QStringLiteral("grpSort"));
    grpSort->setTitle(QStringLiteral("정렬순서"));
    auto *sortLine = new QHBoxLayout(grpSort);
    // The buttons share grpSort as their parent, so Qt keeps them exclusive. openRows() looks at
    // which one is checked each time it builds its query; these buttons get no click handler here.
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), grpSort);
        b->setObjectName(QLatin1String(name));
        sortLine->addWidget(b);
        return b;
    };
    rbtSort_Name = radio("rbtSort_Name", "이름+사번");
    rbtSort_Lab_No = radio("rbtSort_Lab_No", "사번");
    rbtSort_Sex = radio("rbtSort_Sex", "이름+성별+사번");
    rbtSort_Cont = radio("rbtSort_Cont", "계약종류+이름+사번");

    Builder disp(panDisp);
    auto lists = disp.row();
    rgrDate = attendance::addDayGrid(lists, cdsDate);
    // AFF_CODE is the key by which openRows() picks the labourers. The rows with the totals have
    // none.
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 170 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 }, labour::hiddenColumn("AFF_CODE") });
    rgrDept->setMaximumWidth(250);
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("LAB_SEX"), QStringLiteral("성별"), 35 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 60 },
            { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 60 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("PLAN_WORK_NAME"), QStringLiteral("계획_근태"), 60 },
            { QStringLiteral("PLAN_WORK_PART_NAME"), QStringLiteral("계획_근무조"), 70 },
            { QStringLiteral("ATTE_TIME"), QStringLiteral("출근시간"), 60 },
            { QStringLiteral("LEAV_TIME"), QStringLiteral("퇴근시간"), 60 },
            { QStringLiteral("LAB_JOB"), QStringLiteral("업무"), 60 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비고(실제)"), 120 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("회계부서"), 80 },
            { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장결재"), 55 },
            { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사부서결재"), 75 } });
    rgrDef->setFixedColumns(2);
    addListPanel(disp,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 70 },
            { QStringLiteral("WORK_AREA_NAME"), QStringLiteral("인사부서"), 120 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("회계부서"), 120 } });

    // The fields the input panel binds to, so that it knows them before the first search.
    for (const auto &[name, size] : { std::pair { "LAB_NO", 8 }, std::pair { "LAB_K_NAME", 50 },
             std::pair { "LAB_SEX", 2 }, std::pair { "CONT_TYPE", 1 }, std::pair { "CONT_NAME", 20 },
             std::pair { "REG_YN", 1 }, std::pair { "LAB_DATE", 10 }, std::pair { "WORK_KIND", 1 },
             std::pair { "WORK_NAME", 20 }, std::pair { "WORK_PART", 3 }, std::pair { "WORK_PART_NAME", 100 },
             std::pair { "ATTE_TIME", 4 }, std::pair { "LEAV_TIME", 4 }, std::pair { "WORK_REM", 200 },
             std::pair { "TEAM_APPR_YN", 1 }, std::pair { "TEAM_APPR_OX", 2 }, std::pair { "AFF_APPR_YN", 1 },
             std::pair { "AFF_APPR_OX", 2 }, std::pair { "PLAN_WORK_KIND", 1 }, std::pair { "PLAN_WORK_NAME", 20 },
             std::pair { "PLAN_WORK_PART", 3 }, std::pair { "PLAN_WORK_PART_NAME", 100 }, std::pair { "LAB_JOB", 100 },
             std::pair { "DEPT_CODE", 4 }, std::pair { "DEPT_NAME", 100 }, std::pair { "END_TIME", 4 },
             std::pair { "INPUT_DATE", 19 }, std::pair { "INPUT_EMP_NO", 8 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);

    Builder in(panInput);
    auto dayLine = in.row();
    dayLine.label(QStringLiteral("lblLAB_DATE"), QStringLiteral("근태일자"));
    dtxLAB_DATE = dayLine.label(QStringLiteral("dtxLAB_DATE"), QString());
    FDateText = dtxLAB_DATE;
    dtxDAY_OF_WEEK = dayLine.label(QStringLiteral("dtxDAY_OF_WEEK"), QString());
    // Each entry pairs a shown name with its stored code, so setCode() and code() work on the
    // values of WORK_KIND. A stored code that the KindList view leaves out has no entry and
    // selects nothing, a case DoEdit() allows for.
    forms::CodeItems kinds;
    for (const QString &code : procs::labour::workKindCodes(KindView::KindList))
        kinds.append({ procs::labour::workKindName(code, KindView::KindList), code });
    cmbWork_Kind = in.combo(QStringLiteral("cmbWork_Kind"), QStringLiteral("근태종류"), kinds, 110);
    addShiftInputs(in);
    dedTEAM_APPR_OX = in.dbEdit(
        QStringLiteral("dedTEAM_APPR_OX"), QStringLiteral("부서장결재"), cdsDef, QStringLiteral("TEAM_APPR_OX"), 40);
    dedAFF_APPR_OX = in.dbEdit(
        QStringLiteral("dedAFF_APPR_OX"), QStringLiteral("인사결재"), cdsDef, QStringLiteral("AFF_APPR_OX"), 40);
    dmmWORK_REM = in.dbMemo(QStringLiteral("dmmWORK_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WORK_REM"));
    // These three only display what the row holds. DoEdit() opens the whole panel and therefore
    // has to lock them again.
    for (widgets::DBEdit *e : { dedWORK_PART_NAME, dedTEAM_APPR_OX, dedAFF_APPR_OX })
        e->setReadOnly(true);

    bbtCreateWork = addBarButton(QStringLiteral("bbtCreateWork"), QStringLiteral("근태생성"));
    bbtCreateWorkAll = addBarButton(QStringLiteral("bbtCreateWorkAll"), QStringLiteral("전체생성"));
    BitBtn3 = addBarButton(QStringLiteral("BitBtn3"), QStringLiteral("출퇴근기록"));
    BitBtn5 = addBarButton(QStringLiteral("BitBtn5"), QStringLiteral("미결재(팀장)"));
    addQuickEntry();

    // Hooks of the controls
    connect(bbtCreateWork, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI100::bbtCreateWorkClick));
    connect(bbtCreateWorkAll, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI100::bbtCreateWorkAllClick));
    connect(BitBtn5, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI100::BitBtn5Click));
    connect(bbtPic_Del, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI100::bbtPic_DelClick));
    // QComboBox emits `activated` only for a choice made by the user. RecordShown() and DoEdit()
    // can therefore call setCode() to show a row's kind without cmbWork_KindChange() clearing its
    // shift and times.
    connect(cmbWork_Kind, &QComboBox::activated, this, widgets::handler(this, [this](int) { cmbWork_KindChange(); }));
}

// Stops at once when createDayLists() fails, leaving the menus empty and the state unset.
// Otherwise the shift look-up, the default sort order and both menus are prepared before state 0
// locks the input panel until a search.
void TfrmQGI100::FormCreate()
{
    if (!createDayLists(dedWORK_PART, ppwWORK_PART))
        return;
    SetCodePopup(ppwWORK_PART, 0, QStringLiteral("Q043"), {}, 2);
    // The look-up writes the shift into the row; its hours follow.
    const TNotifyEvent lookedUp = ppwWORK_PART->OnClick;
    // The handler already set on the button is kept and called first, because it puts the chosen
    // shift into WORK_PART, which fillShiftHours() then reads. In the opposite order the hours
    // would belong to the previous shift. Outside an edit the row must not be written, so the
    // hours are left alone.
    ppwWORK_PART->OnClick = [this, lookedUp](QObject *sender) {
        if (lookedUp)
            lookedUp(sender);
        if (cdsDef->isEditing())
            fillShiftHours();
    };
    FGridMenu = popWork;
    // The same order that openRows() falls back to when none of its three tests applies.
    rbtSort_Sex->setChecked(true);
    fillWorkMenu();
    fillPartMenu();
    SetInputState(0);
}

QString TfrmQGI100::clockDeptName() const
{
    return dept("AFFR_NAME");
}

// Starts from no permission and adds what the month, the day and the row allow, so nothing is left
// over from the row shown before. On an open month with an unapproved day and a row with REG_YN
// 'Y', a personnel user may edit, delete and generate; with REG_YN 'N' deleting drops out. A day
// with AFF_APPR_YN 'Y' allows none of the three.
void TfrmQGI100::InputStateSet(int state)
{
    if (state == 0) {
        // State 0 locks the panel and empties the kind list, which is not bound to the data set
        // and would otherwise keep the last row's kind.
        SetPanelEditable(panInput, true, true);
        cmbWork_Kind->setCurrentIndex(-1);
    }
    AllowEdit = 0;
    AllowDelete = 0;
    FMayGenerate = false;
    if (Mode != 0 && !WorkVar.WorkClosed && !HasDeptRight(RightManager, {}, QStringLiteral("01,02,03"))) {
        const bool hasDay = !day().isEmpty();
        const bool dayApproved
            = hasDay && cdsDate->fieldByName(QStringLiteral("AFF_APPR_YN")).asString() == QLatin1String("Y");
        // This holds even while the labourers' list is closed, since generating needs only a day.
        if (hasDay && !dayApproved)
            FMayGenerate = true;
        if (cdsDef->isActive()) {
            if (dayApproved) {
                FMayGenerate = false;
            } else {
                AllowEdit = 1;
                // A labourer without a row of the day is listed too, with REG_YN 'N'; there is
                // nothing to delete for him.
                if (!cdsDef->isEmpty() && cur("REG_YN") == QLatin1String("Y"))
                    AllowDelete = 1;
                bbtPic_Del->setVisible(true);
                FMayGenerate = true;
            }
        }
    }
    // Only personnel users change rows.
    if (!hrUser())
        AllowEdit = AllowDelete = 0;
    // Generating for the whole company depends only on the user and a chosen day, not on
    // FMayGenerate; generate() still asks CheckEditable(). The department button is also shut in
    // states 2 and 3, so that no rows are generated during an edit.
    bbtCreateWorkAll->setEnabled(hrUser() && !day().isEmpty());
    bbtCreateWork->setEnabled(FMayGenerate && state != 2 && state != 3);
}

// Collects the approvals of the day and of the department and leaves the verdict to
// passesRowRules(). The mark in the loaded list is tried first; the database is asked only when
// that mark is not 'Y', so an approval given after the list was read counts as well. With a closed
// or empty day list the day counts as not approved.
bool TfrmQGI100::CheckEditable(const QString &action)
{
    procs::labour::RowRuleFacts facts;
    facts.dayHrApproved = cdsDate->isActive() && !cdsDate->isEmpty()
        && (cdsDate->fieldByName(QStringLiteral("AFF_APPR_YN")).asString() == QLatin1String("Y")
            || procs::labour::dayHrApproved(dbsDB(), day()));
    facts.deptTeamApproved = dept("TEAM_APPR_YN") == QLatin1String("Y");
    return passesRowRules(action, facts);
}

void TfrmQGI100::DoSearch()
{
    if (!startSearch())
        return;
    SetInputState(0);
    // A new search forgets the earlier department and row, so the lists are not positioned on a
    // selection from another month.
    FRememberDept.clear();
    FRememberRow.clear();
    openDays();
}

void TfrmQGI100::openDays()
{
    // FRemember is down only while the days are refilled and positioned on today. The departments
    // are then opened once, by the call below.
    FRemember = false;
    labour::openLabourDays(cdsDate, *qryQuery, medSearchWORK_MONT->text(), WorkVar, FWindowEnd, WorkVar.Today);
    FRemember = true;
    openDepts();
}

// The departments of the day that the user may see with their headcounts, marks and flags, the
// headcount of each contract type present and the total.
void TfrmQGI100::openDepts()
{
    // The day may be empty when the period has not begun; the query is then still built, but its
    // department half is made to find nothing.
    const QString d = day();
    const QString labDept = labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"));
    // A daily labourer counts only on a day worked, late or left early; everybody else always.
    const QString counted
        = QStringLiteral("SUM(CASE WHEN X.CONT_TYPE = '2' AND (X.WORK_KIND IS NULL OR X.WORK_KIND NOT IN "
                         "('0', '5', '7')) THEN 0 ELSE 1 END)");
    // LABS holds one line for each labourer under contract, with ROW_NO null when he has no row of
    // the day. One such labourer turns EXIST_YN to 'N', while one approved row is enough for the
    // team mark. The contract type lines and the total follow with sort numbers 444 to 888 and
    // 999. EMP_CNT of a department counts everybody, the totals use `counted`: with 10 labourers,
    // 3 of them of type '2' without a row, the department shows 10 and the total 7. The totals
    // ignore FRights.
    const QString sql = QStringLiteral(
        "WITH LABS AS (SELECT L.LAB_NO, L.CONT_TYPE, %1 AS DEPT, G.LAB_NO AS ROW_NO, G.WORK_KIND, G.TEAM_APPR_YN "
        "FROM QG010MS L LEFT JOIN QG100MS G ON G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY WHERE %2) "
        "SELECT B.* FROM (SELECT A.SORT_ORD, A.AFF_CODE, A.AFFR_CODE, A.AFFR_NAME, "
        "(SELECT COUNT(*) FROM LABS X WHERE X.DEPT = A.AFF_CODE) AS EMP_CNT, "
        "CASE WHEN EXISTS (SELECT 1 FROM LABS X WHERE X.DEPT = A.AFF_CODE AND X.ROW_NO IS NULL) THEN 'N' ELSE 'Y' END "
        "AS EXIST_YN, CASE WHEN EXISTS (SELECT 1 FROM LABS X WHERE X.DEPT = A.AFF_CODE AND X.TEAM_APPR_YN = 'Y') "
        "THEN 'Y' ELSE 'N' END AS TEAM_APPR_YN, CASE WHEN EXISTS (SELECT 1 FROM LABS X WHERE X.DEPT = A.AFF_CODE "
        "AND X.TEAM_APPR_YN = 'Y') THEN 'Ｏ' ELSE 'Ｘ' END AS TEAM_APPR_OX "
        "FROM (SELECT D.SORT_ORD, D.DEPT_CODE AS AFF_CODE, D.R_CODE AS AFFR_CODE, D.R_NAME AS AFFR_NAME, D.DEPT_TYPE "
        "FROM %3 D) A WHERE A.DEPT_TYPE <> '0' %4 %5 "
        "UNION ALL SELECT CASE X.CONT_TYPE WHEN '0' THEN 444 WHEN '1' THEN 555 WHEN '2' THEN 666 WHEN '3' THEN 777 "
        "ELSE 888 END, NULL, NULL, %6, %7, NULL, NULL, NULL FROM LABS X WHERE X.CONT_TYPE IN ('0', '1', '2', '3', '4') "
        "GROUP BY X.CONT_TYPE "
        "UNION ALL SELECT 999, NULL, NULL, '합계', COALESCE(%7, 0), NULL, NULL, NULL FROM LABS X) B "
        "ORDER BY B.SORT_ORD, B.AFF_CODE")
                            .arg(labDept, procs::labour::underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")),
                                DeptAsOfSQL(SqlExpr(":pDAY"), false, true),
                                FRights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + FRights,
                                d.isEmpty() ? QStringLiteral(" AND 1 = 2") : QString(),
                                labour::ContNameSql(QStringLiteral("X.CONT_TYPE")), counted);
    // The shift menu and the labourers both depend on the current department, so they can only
    // follow once fillDepts() has loaded and positioned the list. The total always yields a line,
    // since an aggregate without GROUP BY returns one even over no rows; COALESCE turns its null
    // sum into 0.
    fillDepts(sql);
    fillPartMenu();
    openRows();
}

// The department's labourers under contract on the day with their row, plan and overtime
// application of the day.
void TfrmQGI100::openRows()
{
    // Empty on the lines of the contract types and the total, whose AFF_CODE is null. The
    // condition 1 = 2 added below then gives an empty list instead of labourers.
    const QString code = dept("AFF_CODE");
    // Every order begins with the accounting department's name, and each ends with the labour
    // number, so that labourers of the same name keep a fixed order.
    QString order = QStringLiteral("DEPT_NAME, L.LAB_SEX, L.LAB_K_NAME, L.LAB_NO");
    if (rbtSort_Name->isChecked())
        order = QStringLiteral("DEPT_NAME, L.LAB_K_NAME, L.LAB_NO");
    else if (rbtSort_Lab_No->isChecked())
        order = QStringLiteral("DEPT_NAME, L.LAB_NO");
    else if (rbtSort_Cont->isChecked())
        order = QStringLiteral("DEPT_NAME, L.CONT_TYPE, L.LAB_K_NAME, L.LAB_NO");
    // This is the accounting department, shown as DEPT_NAME. The filter on :pDEPT uses
    // LabDeptAtSql() instead, the same expression by which openDepts() counts, so list and
    // headcount cover the same labourers.
    const QString acct = labour::LabAcctDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY"));
    // The left joins keep a labourer who has no row, plan or overtime application; REG_YN tells
    // whether the row exists. The conditions on the date must stay in the ON clauses: moved to
    // WHERE they would drop the labourers without a row, whom DoEdit() needs in order to enter
    // one. The pieces after arg() are appended and so are not searched for placeholders.
    const QString sql
        = QStringLiteral(
              "SELECT L.LAB_NO, L.LAB_K_NAME, CASE L.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END AS LAB_SEX, "
              "L.CONT_TYPE, %1 AS CONT_NAME, L.LAB_JOB, CASE WHEN G.LAB_NO IS NULL THEN 'N' ELSE 'Y' END AS REG_YN, "
              "G.LAB_DATE, G.WORK_KIND, %2 AS WORK_NAME, G.WORK_PART, %3 AS WORK_PART_NAME, G.ATTE_TIME, "
              "G.LEAV_TIME, G.OT_TIME, G.NI_TIME, G.WORK_REM, G.TEAM_APPR_YN, %4 AS TEAM_APPR_OX, G.AFF_APPR_YN, "
              "%5 AS AFF_APPR_OX, G.INPUT_DATE, G.INPUT_EMP_NO, P.WORK_KIND AS PLAN_WORK_KIND, "
              "%6 AS PLAN_WORK_NAME, P.WORK_PART AS PLAN_WORK_PART, %7 AS PLAN_WORK_PART_NAME, O.END_TIME, "
              "%8 AS DEPT_CODE, (SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = %8) AS DEPT_NAME "
              "FROM QG010MS L LEFT JOIN QG100MS G ON G.LAB_NO = L.LAB_NO AND G.LAB_DATE = :pDAY "
              "LEFT JOIN QG115MS P ON P.LAB_NO = L.LAB_NO AND P.PLAN_DATE = :pDAY "
              "LEFT JOIN QG105MS O ON O.LAB_NO = L.LAB_NO AND O.LAB_DATE = :pDAY "
              "WHERE %9 AND ")
              .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
                  procs::labour::workKindNameSql(QStringLiteral("G.WORK_KIND"), KindView::DailyGrid),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("G.WORK_PART")),
                  lib::flagMarkSql(QStringLiteral("G.TEAM_APPR_YN")), lib::flagMarkSql(QStringLiteral("G.AFF_APPR_YN")),
                  procs::labour::workKindNameSql(QStringLiteral("P.WORK_KIND"), KindView::DailyGrid),
                  CodeNameSQL(QStringLiteral("Q043"), SqlExpr("P.WORK_PART")), acct,
                  procs::labour::underContractSql(QStringLiteral("L"), QStringLiteral(":pDAY")))
        + labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")) + QStringLiteral(" = :pDEPT ")
        + (code.isEmpty() || day().isEmpty() ? QStringLiteral(" AND 1 = 2 ") : QString()) + QStringLiteral(" ORDER BY ")
        + order;
    fillLabourers(sql, { QStringLiteral("ATTE_TIME"), QStringLiteral("LEAV_TIME"), QStringLiteral("END_TIME") });
    // Called by hand so that the panel and the permissions follow the first row shown, or the lack
    // of one.
    cdsDefAfterScroll(cdsDef);
}

// The kind list is not a bound control, so the row's code is copied into it here. The state comes
// second because state 0 empties the list again.
void TfrmQGI100::RecordShown()
{
    cmbWork_Kind->setCode(cur("WORK_KIND"));
    if (Mode == 0)
        SetInputState(0);
}

// The code travels in the item's data, from where applyMenuItem() takes it; the caption is for
// display only.
void TfrmQGI100::fillWorkMenu()
{
    popWork->clear();
    for (const QString &code : procs::labour::workKindCodes(KindView::Popup)) {
        QAction *item = popWork->addAction(procs::labour::workKindName(code, KindView::Popup));
        item->setObjectName(QStringLiteral("pmiWork") + code);
        item->setData(code);
    }
}

// Before a department is chosen every shift code; afterwards the department's shifts in use.
void TfrmQGI100::fillPartMenu()
{
    const QString code = dept("AFF_CODE");
    // The total lines have no department code either, so on them the menu offers every shift, as
    // it does before a search.
    if (!code.isEmpty()) {
        attendance::fillShiftMenu(popPart, code);
        return;
    }
    popPart->clear();
    db::Query q(dbsDB(),
        QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL > ' ' "
                       "ORDER BY ITEM15, DETAIL"));
    q.exec();
    while (q.next()) {
        // applyMenuItem() reads the code from the data and the plain name from the property
        // "name", because the caption has the code in brackets in front.
        QAction *item = popPart->addAction(QStringLiteral("[") + q.str(0) + QStringLiteral("] ") + q.str(1));
        item->setObjectName(QStringLiteral("pmi") + q.str(0));
        item->setData(q.str(0));
        item->setProperty("name", q.str(1));
    }
}

// Opens the current row for change. The row must be in edit before setCur() writes to it, and the
// panel is opened as a whole first and then locked piece by piece. Kind '0' or '7' leaves the
// shift and times open and kind '5', if listed, locks them. A stored kind missing from the list
// gives index -1 and skips the lock, so its shift and times stay open.
void TfrmQGI100::DoEdit()
{
    if (editRefused())
        return;
    cdsDef->edit();
    SetInputState(3);
    SetPanelEditable(panInput, false, true);
    // In these calls a second argument of true locks the control and false opens it.
    for (widgets::DBEdit *e : { dedWORK_PART_NAME, dedTEAM_APPR_OX, dedAFF_APPR_OX })
        SetControlEditable(e, true, true);
    // A labourer without a row starts as worked; a kind the list lacks ('9') stays as stored.
    if (cur("REG_YN") != QLatin1String("Y"))
        setCur("WORK_KIND", QStringLiteral("0"));
    cmbWork_Kind->setCode(cur("WORK_KIND"));
    if (cmbWork_Kind->currentIndex() >= 0 && cur("WORK_KIND") != QLatin1String("0")
        && cur("WORK_KIND") != QLatin1String("7")) {
        for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedATTE_TIME, dedLEAV_TIME })
            SetControlEditable(w, true, true);
    }
    cmbWork_Kind->setFocus();
}

// The kind list: worked and left early keep the shift and times open; every other entry clears
// and locks them.
void TfrmQGI100::cmbWork_KindChange()
{
    // An empty code is not written to the row, yet it counts as not open, so the shift and times
    // are cleared all the same. Choosing '5' during an edit stores '5', empties the four fields
    // and locks the four controls; choosing '0' stores '0' and leaves the fields as they are.
    const QString code = cmbWork_Kind->code();
    if (cdsDef->isEditing() && !code.isEmpty())
        setCur("WORK_KIND", code);
    const bool open = code == QLatin1String("0") || code == QLatin1String("7");
    if (!open && cdsDef->isEditing()) {
        for (const char *field : { "WORK_PART", "WORK_PART_NAME", "ATTE_TIME", "LEAV_TIME" })
            setCur(field, QString());
    }
    // Outside an edit the controls are locked whatever the kind.
    for (QWidget *w : std::initializer_list<QWidget *> { dedWORK_PART, ppwWORK_PART, dedATTE_TIME, dedLEAV_TIME })
        SetControlEditable(w, !open || !cdsDef->isEditing(), true);
}

// Takes the kind from the list on screen, not from the row, so whoever changes WORK_KIND must set
// the list first. Kinds other than '0' and '4', or a shift without hours on the day, empty both
// times; earlier values are not kept.
void TfrmQGI100::fillShiftHours()
{
    const QString kind = cmbWork_Kind->code();
    std::optional<procs::attendance::ShiftHours> hours;
    if (kind == QLatin1String("0") || kind == QLatin1String("4"))
        hours = procs::attendance::shiftHoursOn(dbsDB(), dept("AFF_CODE"), cur("WORK_PART"), day());
    setCur("ATTE_TIME", hours ? hours->startTime : QString());
    setCur("LEAV_TIME", hours ? hours->endTime : QString());
}

// Enabled controls only, and the shift's hours on leaving the shift edit; the approval screen does neither.
void TfrmQGI100::ControlExit(QWidget *control)
{
    exitControl(control);
}

// Checks the row against the overtime, stores it and then brings the shown row up to date field by
// field instead of rereading it. On a conflict it returns before the transaction begins, with the
// row still in edit, so the user can correct it.
void TfrmQGI100::DoSave()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty() || !cdsDef->isEditing())
        return;
    // Text typed into the control that still has the focus may not have reached the row yet;
    // without these calls cur() would read the old values.
    for (widgets::DBEdit *e : { dedWORK_PART, dedATTE_TIME, dedLEAV_TIME })
        e->updateField();
    dmmWORK_REM->updateField();
    const QString d = day();
    procs::labour::DayEntry entry { cur("LAB_NO"), cur("LAB_K_NAME"), d, cur("WORK_KIND"), cur("WORK_PART"),
        cur("ATTE_TIME"), cur("LEAV_TIME"), cur("WORK_REM") };
    const QString conflict = procs::labour::overtimeConflict(dbsDB(), entry);
    if (!conflict.isEmpty()) {
        MsgBox(conflict, QStringLiteral("중복"), MsgError);
        return;
    }
    db::Connection &db = dbsDB();
    db.beginIfNone();
    procs::labour::saveDay(db, entry, { SessionEmpNo, LocalIP });
    // A kind that keeps no times must not go on showing the shift and hours entered before.
    if (!procs::labour::keepsTimes(entry.workKind)) {
        for (const char *field : { "WORK_PART", "WORK_PART_NAME", "ATTE_TIME", "LEAV_TIME" })
            setCur(field, QString());
    }
    setCur("WORK_NAME", procs::labour::workKindName(entry.workKind, KindView::DailyGrid));
    // A first row starts with both approvals at 'N', while an existing row keeps its flags. The
    // test has to come before REG_YN is set to 'Y' below, or a new row would be taken for an old
    // one.
    if (cur("REG_YN") != QLatin1String("Y")) {
        setCur("LAB_DATE", d);
        for (const char *flag : { "TEAM_APPR_YN", "AFF_APPR_YN" })
            setCur(flag, QStringLiteral("N"));
        for (const char *mark : { "TEAM_APPR_OX", "AFF_APPR_OX" })
            setCur(mark, lib::kMarkNo);
    }
    setCur("REG_YN", QStringLiteral("Y"));
    // The transaction is still open here; this method does not commit it and hands the connection
    // on.
    rowWritten(db);
}

void TfrmQGI100::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The rows are reread only after a deletion. The labourer stays in the list, since the left
    // join returns him with REG_YN 'N' beside his plan.
    if (deleteRow(
            {}, { "LAB_DATE", "WORK_KIND", "WORK_NAME", "ATTE_TIME", "LEAV_TIME" }, { "TEAM_APPR_YN", "AFF_APPR_YN" }))
        openRows();
}

void TfrmQGI100::applyMenuItem(QAction *item)
{
    const QString code = item->data().toString();
    // The menu an item belongs to decides its meaning: an item of popWork is a kind, everything
    // else a shift.
    if (popWork->actions().contains(item)) {
        setCur("WORK_KIND", code);
        cmbWork_Kind->setCode(code);
        // The shift and times survive for '0' and '4', the two kinds for which fillShiftHours()
        // looks up hours.
        if (code != QLatin1String("0") && code != QLatin1String("4")) {
            for (const char *field : { "WORK_PART", "WORK_PART_NAME", "ATTE_TIME", "LEAV_TIME" })
                setCur(field, QString());
        }
    } else {
        // The shift has to be in the row before the hours are fetched, because fillShiftHours()
        // reads it from there.
        setCur("WORK_PART", code);
        setCur("WORK_PART_NAME", item->property("name").toString());
        fillShiftHours();
    }
}

// Nothing happens without a day, nor for a department on a total line, whose path is empty. The
// rules are checked before the question, so a refused user is not asked first. For one department,
// right "04" on its path, as manager or for the section, widens the run to the departments below
// it; without it only the exact path is generated.
void TfrmQGI100::generate(bool company)
{
    const QString d = day();
    if (d.isEmpty() || (!company && dept("AFFR_CODE").isEmpty()))
        return;
    if (!CheckEditable(QStringLiteral("근태생성")))
        return;
    const QString path = dept("AFFR_CODE");
    const bool subtree = !company
        && (HasDeptRight(RightManager, path, QStringLiteral("04"))
            || HasDeptRight(RightSection, path, QStringLiteral("04")));
    QString question = QStringLiteral("근태일자 : ") + d + QStringLiteral("\r");
    // The question names the department only to users outside personnel; the company run and
    // personnel users see just the day.
    if (!company && !hrUser())
        question += QStringLiteral("근태부서 : ") + dept("AFFR_NAME") + QStringLiteral("\r");
    // The lambda holds references to locals of this method, so generateRows() has to run it before
    // returning and must not store it.
    generateRows(question, [&](db::Connection &db) {
        const procs::labour::Writer writer { SessionEmpNo, LocalIP };
        if (company)
            procs::labour::generateForCompany(db, d, writer);
        else
            procs::labour::generateForDepartment(db, d, path,
                subtree ? procs::labour::GenerationMode::Subtree : procs::labour::GenerationMode::Exact, writer);
    });
}

void TfrmQGI100::bbtCreateWorkClick()
{
    generate(false);
}

void TfrmQGI100::bbtCreateWorkAllClick()
{
    generate(true);
}

// The labourers of the whole company whose day the team leader has not approved: without a row
// (under contract by the narrower test) or with a row not approved.
void TfrmQGI100::BitBtn5Click()
{
    showMissing(true, QStringLiteral("미결재 자료가 없습니다."));
}

// Deletes the clock rows and photos of the labourer's day. The button is offered only on the rows
// the user may change; a personnel user is asked first on a day the team leader has approved,
// every other press deletes at once.
void TfrmQGI100::bbtPic_DelClick()
{
    const QString date = cur("LAB_DATE");
    // A labourer without a row has no LAB_DATE, so there is nothing to delete by.
    if (!cdsDef->isActive() || cdsDef->isEmpty() || date.isEmpty())
        return;
    if (hrUser() && cur("TEAM_APPR_YN") == u"Y"
        && MsgBox(rowLine() + QStringLiteral("근태일자 : ") + date
                   + QStringLiteral("\r출퇴근 사진을\r\r삭제 하시겠습니까?"),
               QStringLiteral("삭제"), MsgQuestion)
            != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Both tables are emptied in one transaction with a single commit, so that the clock rows do
    // not vanish while the photos stay. The labour number serves as EMP_NO in both.
    for (const char *table : { "QB090MS", "QZ010MS" }) {
        db::Query q(db,
            QStringLiteral("DELETE FROM %1 WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO")
                .arg(QLatin1String(table)));
        q.bind(QStringLiteral("pWORK_DATE"), date).bind(QStringLiteral("pEMP_NO"), cur("LAB_NO")).exec();
    }
    db.commit();
    SaveOk = 1;
    SetInputState(1);
    openRows();
}
