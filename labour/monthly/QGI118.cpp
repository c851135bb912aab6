/*
 * Shows three lists side by side, the departments, their labourers and the calendar dates of one
 * labourer, and lets a double click exclude a date for him. DoSearch fixes the period in WorkVar
 * and fills the departments; from there each list opens the next through the shared scroll
 * handler. The list queries use qryQuery one after the other and read the period from WorkVar, so
 * it has to be set before they run. The double click writes to QG100HS, commits at once and then
 * changes the shown row to match.
 */
#include "labour/monthly/QGI118.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/overtime/DeptList.h"
#include "database/procs/labour/overtime/LabourOvertime.h"
#include "framework/binding/Binding.h"
#include "framework/forms/DailyLists.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "labour/attendance/LabourLists.h"
#include "labour/monthly/MonthlyShared.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

TfrmQGI118::TfrmQGI118(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGI118"));
    setWindowTitle(QStringLiteral("임시직 공휴일 제외"));
    Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);

    Builder disp(panDisp);
    auto lists = disp.row();
    auto *left = new QWidget(lists.container());
    lists.layout()->addWidget(left);
    Builder deptSide(left, new QVBoxLayout(left));
    deptSide.layout()->setContentsMargins(0, 0, 0, 0);
    edtAFF_APPR_OX = deptSide.edit(QStringLiteral("edtAFF_APPR_OX"), QStringLiteral("인사부서결재"), 40);
    edtAFF_APPR_OX->setReadOnly(true);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = deptSide.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 150 },
            { QStringLiteral("LAB_CNT"), QStringLiteral("인원"), 40 } });
    left->setMaximumWidth(220);
    // The list itself too, so that the path grows only into the room its head count leaves.
    rgrDept->setMaximumWidth(220);
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
            { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("CONT_NAME"), QStringLiteral("계약종류"), 60 },
            { QStringLiteral("ACCT_DEPT_NAME"), QStringLiteral("회계부서"), 100 } });
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The cell shows as checked for 'Y', which openHolidays gives to a date that has a row in
    // QG100HS.
    widgets::GridColumn accept(QStringLiteral("ACCEPT_YN"), QStringLiteral("제외"), 40);
    accept.checkedValue = QStringLiteral("Y");
    rgrDef = lists.grid(
        QStringLiteral("rgrDef"), cdsDef, { accept, { QStringLiteral("LAB_DATE"), QStringLiteral("공휴일"), 90 } });
    // Has to come after the last grid, since it removes the last stretch it finds in the row.
    labour::monthly::dropTrailingStretch(lists.layout());
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    HideRecordTools(this);
    bbtExcel->hide();
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQGI118::rgrDefDblClick));
}

void TfrmQGI118::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDept);
    // One handler serves the three lists and tells them apart by the sender. A scroll of cdsDef
    // matches neither of its branches and does nothing.
    for (data::DataSet *d : { cdsDept, cdsEmp, cdsDef })
        AfterScroll(d) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    RefreshListState();
}

void TfrmQGI118::ListStateSet()
{
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
}

void TfrmQGI118::DoSearch()
{
    // A wrong month ends the search before WorkVar or a list is touched; Mode goes back to 0 and
    // the buttons follow it.
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    ClearInputPanel();
    RefreshListState();
    InitWorkVar(WorkVar, medSearchWORK_MONT->text(), this);
    const QString today = GetToday(true);
    // Cuts the period at today, so future dates are not listed. The dates compare as text, which
    // works for 'YYYY-MM-DD': with today 2024-05-10 an end of 2024-05-31 becomes 2024-05-10. The
    // approval mark and the lists below use the cut end, so this has to come first.
    if (WorkVar.ToDate > today)
        WorkVar.ToDate = today;
    lib::showFlagMark(edtAFF_APPR_OX, procs::labour::periodHrApproval(dbsDB(), WorkVar.FromDate, WorkVar.ToDate));
    qryQuery->prepare(procs::labour::OtDeptListSql(SessionRightsContext(), WorkVar.FromDate, WorkVar.ToDate));
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    qryQuery->exec();
    // Closed before the departments are read, so no labourer or date of the last search stays when
    // the new one finds no department.
    cdsEmp->close();
    cdsDef->close();
    labour::fillList(cdsDept, *qryQuery);
    if (cdsDept->isEmpty()) {
        cdsDept->close();
        return;
    }
    cdsDept->first();
    // Opens the labourers of the first department without relying on first() to raise a scroll
    // event.
    cdsDefAfterScroll(cdsDept);
}

void TfrmQGI118::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept)
        openLabourers();
    else if (sender == cdsEmp)
        openHolidays();
}

// The department's labourers counted for the period.
void TfrmQGI118::openLabourers()
{
    // These dates belong to the labourer shown before. Closing them first means that a department
    // without labourers leaves both lower lists closed.
    cdsDef->close();
    const QString dept = labour::currentText(cdsDept, "DEPT_CODE");
    if (dept.isEmpty()) {
        cdsEmp->close();
        return;
    }
    // The labourer's columns by name: the blind index of his resident number is HR's only.
    qryQuery->prepare(
        QStringLiteral("SELECT L.LAB_NO, L.LAB_K_NAME, L.CONT_TYPE, %1 AS CONT_NAME, L.LAB_BGN_DATE, L.LAB_END_DATE, "
                       "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = L.ACCT_DEPT) AS ACCT_DEPT_NAME "
                       "FROM (SELECT Q.LAB_NO, Q.LAB_K_NAME, Q.CONT_TYPE, Q.LAB_BGN_DATE, Q.LAB_END_DATE, Q.WORK_AREA, "
                       "Q.DEPT_CODE, %2 AS ACCT_DEPT FROM QG010MS Q) L WHERE %3 AND %4 = :pDEPT "
                       "ORDER BY ACCT_DEPT_NAME, L.LAB_K_NAME, L.LAB_NO")
            .arg(labour::ContNameSql(QStringLiteral("L.CONT_TYPE")),
                labour::LabAcctDeptAtSql(QStringLiteral("Q"), QStringLiteral(":pTO")),
                procs::labour::countedForPeriodSql(
                    QStringLiteral("L"), QStringLiteral(":pFROM"), QStringLiteral(":pTO")),
                labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO"))));
    // pTO is both the end of the period and the day for which the two department lookups are made,
    // so a labourer who has moved is listed under his department of that day.
    qryQuery->bind(QStringLiteral("pFROM"), WorkVar.FromDate)
        .bind(QStringLiteral("pTO"), WorkVar.ToDate)
        .bind(QStringLiteral("pDEPT"), dept);
    qryQuery->exec();
    labour::fillList(cdsEmp, *qryQuery);
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        return;
    }
    cdsEmp->first();
    openHolidays();
}

// The calendar's dates from the labourer's start to his end, or to the period's end (at most
// today), each with its exclusion.
void TfrmQGI118::openHolidays()
{
    const QString lab = labour::currentText(cdsEmp, "LAB_NO");
    if (lab.isEmpty()) {
        cdsDef->close();
        return;
    }
    // The range starts at the labourer's own start, not at the period's, and his end date wins
    // over WorkVar.ToDate. With a start of 2024-01-10, no end and a ToDate of 2024-05-10, the
    // dates from 2024-01-10 to 2024-05-10 are listed.
    const QString end = labour::currentText(cdsEmp, "LAB_END_DATE");
    qryQuery->prepare(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM QG100HS H WHERE H.LAB_NO = :pLAB_NO AND H.NON_HOLI_DATE = T.LAB_DATE) "
        "THEN 'Y' ELSE 'N' END AS ACCEPT_YN, T.LAB_DATE FROM QG100TS T WHERE T.LAB_DATE >= :pBGN AND T.LAB_DATE <= "
        ":pEND "
        "ORDER BY T.LAB_DATE"));
    qryQuery->bind(QStringLiteral("pLAB_NO"), lab)
        .bind(QStringLiteral("pBGN"), labour::currentText(cdsEmp, "LAB_BGN_DATE"))
        .bind(QStringLiteral("pEND"), end.isEmpty() ? WorkVar.ToDate : end);
    qryQuery->exec();
    labour::fillList(cdsDef, *qryQuery);
}

// Turns the exclusion round: a shown 'N' makes value 'Y' and inserts a row for the labourer and
// the date, a shown 'Y' makes it 'N' and deletes that row.
void TfrmQGI118::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString lab = labour::currentText(cdsEmp, "LAB_NO");
    const QString date = cdsDef->fieldByName(QStringLiteral("LAB_DATE")).asString();
    const QString value = cdsDef->fieldByName(QStringLiteral("ACCEPT_YN")).asString() == u"Y" ? QStringLiteral("N")
                                                                                              : QStringLiteral("Y");
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db,
        value == u"Y" ? QStringLiteral("INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM, U_EMP_NO, U_DATE, U_IP) "
                                       "VALUES (:pLAB_NO, :pDATE, 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)")
                      : QStringLiteral("DELETE FROM QG100HS WHERE LAB_NO = :pLAB_NO AND NON_HOLI_DATE = :pDATE"));
    q.bind(QStringLiteral("pLAB_NO"), lab).bind(QStringLiteral("pDATE"), date);
    // Only the INSERT has the audit parameters; the DELETE names just the labourer and the date.
    if (value == u"Y")
        forms::bindAudit(q);
    q.exec();
    db.commit();
    // The row changes after the commit, so if exec() or commit() throws, the cell still shows the
    // stored state. The list is not read again.
    cdsDef->edit();
    cdsDef->fieldByName(QStringLiteral("ACCEPT_YN")).setAsString(value);
    cdsDef->post();
    MsgBox(QStringLiteral("공휴일 예외가 변경되었습니다."), QStringLiteral("변경완료"), MsgInformation);
}
