/*
 * Shows a month of daily attendance by department and lets a manager or HR user set or withdraw
 * its team-level approval. DoSearch puts the month's pay period into WorkVar, rebuilds the day
 * columns and opens cdsDept; the chosen department then decides what openEmployees loads into
 * cdsDef through monthRowsSql. WorkVar, FGrid and FDays are shared by the SQL, the cell painting,
 * the printout and the export, so BuildDayColumns has to run before them. Both approval handlers
 * keep one order: open month, team path, existing approvals, question, transaction, repeated
 * search. qryQuery is shared as well and is closed once a list has been loaded.
 */
#include "attendance/daily/QBI090.h"

#include "attendance/daily/DailyLists.h"
#include "attendance/daily/QBP090.h"
#include "database/procs/attendance/TeamApproval.h"
#include "workforce/MonthGridColumns.h"
#include "workforce/StaffSearch.h"

#include "database/procs/attendance/DailyAttendance.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using namespace insa;
using forms::Builder;

namespace {

// TfrmQBP090::setDays spells this prefix itself and adds month and day, such as
// WORK_KIND_NAME_0305 for 5 March, so a change here has to be made there too.
const QString kDayPrefix = QStringLiteral("WORK_KIND_NAME_");

// The employee's department as of the period's end.
QString deptAtEndSql(const QString &empColumn)
{
    // The result is SQL text, not a department code: every statement that embeds it has to bind
    // :pEND_DATE.
    return AnnAsOfSQL(SqlExpr(empColumn), SqlExpr(":pEND_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

} // namespace

TfrmQBI090::TfrmQBI090(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBI090"));
    setWindowTitle(QStringLiteral("일근태결재(팀장)"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_MONT = attendance::addMonthEdit(s);
    const attendance::EmpKindRadios kinds = attendance::addEmpKindRadios(s);
    grpSearchEMP_KIND_CODE = kinds.group;
    rbtSearchEMP_KIND_CODE_All = kinds.all;
    rbtSearchEMP_KIND_CODE_02 = kinds.regular;
    rbtSearchEMP_KIND_CODE_03 = kinds.contract;

    Builder disp(panDisp);
    auto options = disp.row();
    chkAllView = options.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    chkAllWork = options.check(QStringLiteral("chkAllWork"), QStringLiteral("전체근태"));
    panAff = options.panel(QStringLiteral("panAff"));
    edtAFF_APPR_OX = Builder(panAff, new QHBoxLayout(panAff))
                         .edit(QStringLiteral("edtAFF_APPR_OX"), QStringLiteral("인사부서결재"), 40);
    edtAFF_APPR_OX->setReadOnly(true);
    auto lists = disp.row();
    Panel1 = lists.panel(QStringLiteral("Panel1"));
    Panel1->setMaximumWidth(382);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = Builder(Panel1, new QVBoxLayout(Panel1))
                  .grid(QStringLiteral("rgrDept"), cdsDept,
                      { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 200 },
                          { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    Panel2 = lists.panel(QStringLiteral("Panel2"));
    Builder right(Panel2, new QVBoxLayout(Panel2));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = right.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 } });
    // The name and number stay fixed; BuildDayColumns and drawCell count on the same 2 when they
    // work out where the days begin.
    rgrDef->setFixedColumns(2);
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    // This grid is never shown. It gives the export of all departments its columns, and its four
    // leading columns are the 4 used in BuildDayColumns and drawCell.
    rgrExcel = right.grid(QStringLiteral("rgrExcel"), cdsExcel,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("부서"), 100 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 } });
    rgrExcel->hide();
    for (widgets::Grid *g : { rgrDept, rgrDef, rgrExcel })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panInput->hide();
    // The employees are counted; the lists stay when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);

    bbtApproveComplete = addBarButton(QStringLiteral("bbtApproveComplete"), QStringLiteral("결재"));
    bbtApproveCancel = addBarButton(QStringLiteral("bbtApproveCancel"), QStringLiteral("결재취소"));
    // Attendance rows are not edited here; the screen writes only through the two approval
    // buttons.
    for (widgets::Button *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete }) {
        b->hide();
        b->setEnabled(false);
    }

    // Hooks of the controls
    connect(
        bbtApproveComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI090::bbtApproveCompleteClick));
    connect(bbtApproveCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI090::bbtApproveCancelClick));
    connect(chkAllView, &QCheckBox::toggled, this, widgets::handler(this, &TfrmQBI090::chkAllViewClick));
    // The day cells depend on this box, so the employees are read again. cdsDept is passed because
    // the handler ignores any other sender.
    connect(chkAllWork, &QCheckBox::toggled, this, widgets::handler(this, [this] { cdsDefAfterScroll(cdsDept); }));
}

void TfrmQBI090::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    for (widgets::Grid *g : { rgrDef, rgrExcel })
        g->setDrawCellHandler([this, g](int, int column, widgets::CellStyle &style) { drawCell(g, column, style); });
    // Without a work period the month, the default choices and the day columns below stay unset.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    chkAllView->setChecked(false);
    BuildDayColumns(rgrDef);
    RefreshListState();
}

// Gives an empty string when no department is loaded. Both approval handlers return on an empty
// list first, so teamPath reads a real row.
QString TfrmQBI090::dept(const char *field) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

void TfrmQBI090::BuildDayColumns(widgets::Grid *grid)
{
    // Everything below depends on the period this call puts into WorkVar for the month in the
    // search box.
    attendance::refillMonth(WorkVar, medSearchWORK_MONT->text(), this);
    // A period with a missing bound gives an empty grid; monthRowsSql then leaves out the day
    // columns and their subquery.
    FGrid = WorkVar.FromDate.isEmpty() || WorkVar.ToDate.isEmpty()
        ? attendance::MonthGrid()
        : attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    FDays = FGrid.columns(kDayPrefix);
    const auto total = [](const char *field, const char *title) {
        widgets::GridColumn c(QLatin1String(field), QString::fromUtf8(title), 27);
        c.alignment = Qt::AlignCenter;
        return c;
    };
    // The days start after the fixed columns, 4 in rgrExcel and 2 in rgrDef, and the two totals
    // follow. With 31 days in rgrDef, columns 2 to 32 are days and 33 and 34 are totals.
    attendance::setDayColumns(
        *grid, grid == rgrExcel ? 4 : 2, FDays, { total("WORK_HOLI_CNT", "발생휴무"), total("USE_HOLI", "사용휴무") });
}

void TfrmQBI090::drawCell(widgets::Grid *grid, int column, widgets::CellStyle &style)
{
    // Has to equal the offset given to setDayColumns, or the colours land on the wrong columns.
    const int fixed = grid == rgrExcel ? 4 : 2;
    if (attendance::dayCellStyle(FDays, fixed, column, style))
        return;
    // Past the last day only the two totals are left: with 31 days in rgrDef this begins at column
    // 2 + 31 = 33.
    if (column >= fixed + FDays.size()) {
        style.foreground = QColor(0, 0, 255);
        style.background = QColor(200, 220, 220);
    }
}

// Conditions on QA010MS under the alias B, shared by the department head count and the employee
// lists so that both select the same people. The text is placed right behind another condition, so
// it brings its own leading AND, and the statement has to bind both period dates.
QString TfrmQBI090::employeeConditions() const
{
    QString sql = InServiceSQL(SqlExpr(":pBGN_DATE"), SqlExpr(":pEND_DATE"), {}, QStringLiteral("B"))
        + QStringLiteral(" AND B.EMP_KIND_CODE <> '01' ");
    const QString kind = attendance::kindCode(rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03);
    if (!kind.isEmpty())
        sql += QStringLiteral(" AND B.EMP_KIND_CODE = '%1' ").arg(kind);
    return sql
        + WorkExceptionFilter(
            SqlExpr("B.EMP_NO"), SqlExpr(":pBGN_DATE"), SqlExpr(":pEND_DATE"), WorkExcpWork, {}, true);
}

void TfrmQBI090::DoSearch()
{
    // A rejected month returns before anything is reloaded, so the lists, the period and the day
    // columns of the previous search stay.
    if (!attendance::checkSearchMonth(medSearchWORK_MONT)) {
        Mode = 0;
        SetButtonState();
        return;
    }
    // An ordinary search starts without a remembered department; only searchKeepingDept asks to
    // return to the one chosen before.
    if (!FKeepDept)
        FRememberDept.clear();
    // The sheet of all departments belongs to the previous search, so the next export has to read
    // it again.
    FExcelLoaded = false;
    BuildDayColumns(rgrDef);
    BuildDayColumns(rgrExcel);
    // Has to follow BuildDayColumns, since the rights are evaluated for the period it has just
    // stored in WorkVar.
    const QString rights = DeptRightsFilter(RightAffiliation | RightManager | RightNoPostTerms, 2, QStringLiteral("04"),
        true, QStringLiteral("A"), {}, {}, WorkVar.FromDate, WorkVar.ToDate);

    // The month's HR mark: "Ｏ" when a row of the period is HR-approved, "Ｘ" when rows exist but
    // none is, blank without rows.
    db::Query mark(dbsDB(),
        QStringLiteral("SELECT CASE WHEN MAX(CASE WHEN AFF_APPR_YN = 'Y' THEN 1 ELSE 0 END) = 1 THEN 'Ｏ' "
                       "WHEN COUNT(*) > 0 THEN 'Ｘ' END FROM QB040MS "
                       "WHERE WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE"));
    // The mark covers all rows of the period, whatever department or employee kind is chosen. The
    // aggregate has no GROUP BY, so it gives one row even for a month without attendance.
    mark.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    mark.exec();
    edtAFF_APPR_OX->setText(mark.next() ? mark.str(0) : QString());
    mark.close();

    cdsDept->close();
    // EMP_CNT is counted per department with the conditions of the employee list and the
    // department held at the period's end. The rights text has no leading AND, so one is added
    // only when there is a restriction.
    qryQuery->prepare(
        QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, A.R_CODE, A.R_SECT_CODE, "
                       "A.R_TEAM_CODE, (SELECT COUNT(*) FROM QA010MS B WHERE %1 = A.DEPT_CODE %2) AS EMP_CNT "
                       "FROM %3 A WHERE A.DEPT_TYPE NOT IN ('0', '1') %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
            .arg(deptAtEndSql(QStringLiteral("B.EMP_NO")), employeeConditions(),
                DeptAsOfSQL(SqlExpr(":pEND_DATE"), false, true),
                rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->exec();
    // The controls stay off until the remembered department is found again, so the grid does not
    // first show another row as current.
    cdsDept->disableControls();
    cdsDept->open(*qryQuery);
    qryQuery->close();
    if (!FRememberDept.isEmpty())
        cdsDept->locate(QStringLiteral("DEPT_CODE"), { FRememberDept });
    cdsDept->enableControls();
    // Called directly so that the employees follow every search; with no departments it just
    // empties the employee list.
    cdsDefAfterScroll(cdsDept);
    if (cdsDept->isEmpty())
        cdsDept->close();
}

// Builds one row per employee from left joins: D holds the days, HB the accrued and U the used
// rest days. An employee without attendance or rest days is therefore still listed. The caller
// binds the period, :pWORK_YM and, through FGrid.bindDays, the days.
QString TfrmQBI090::monthRowsSql(bool allDepartments) const
{
    QStringList dayFields;
    for (const attendance::GridDay &d : FGrid.days())
        dayFields << QStringLiteral("D.") + attendance::MonthGrid::field(kDayPrefix, d);
    const QString daySelect
        = FGrid.select(kDayPrefix, QStringLiteral("A.WORK_DATE"), QStringLiteral("SUBSTR(K.DETAIL_NAME, 1, 2)"));
    // WORK_HOLI_CNT adds the three accrued kinds with NULL as 0, so 4, 2 and NULL give 6. Without
    // a QB100MS row for the month it stays NULL rather than 0.
    QString sql = QStringLiteral("SELECT %1 %2 %3 CASE WHEN HB.EMP_NO IS NOT NULL THEN COALESCE(HB.WEEK_HOLI, 0) + "
                                 "COALESCE(HB.SAT_HOLI, 0) + COALESCE(HB.PAY_HOLI, 0) END AS WORK_HOLI_CNT, U.USE_HOLI "
                                 "FROM QA010MS B ")
                      .arg(allDepartments ? QStringLiteral("S.SORT_ORD, S.DEPT_CODE, S.DEPT_NAME,") : QString(),
                          EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr(":pEND_DATE"), true),
                          dayFields.isEmpty() ? QString() : dayFields.join(QStringLiteral(", ")) + QStringLiteral(","));
    // This is an inner join, so an employee whose department at the period's end is not in the
    // department list is left out of the sheet.
    if (allDepartments)
        sql += QStringLiteral("JOIN %1 S ON S.DEPT_CODE = %2 ")
                   .arg(DeptAsOfSQL(SqlExpr(":pEND_DATE"), true), deptAtEndSql(QStringLiteral("B.EMP_NO")));
    // Work kind '01' is filtered inside the subquery, not in the outer WHERE: its days turn blank,
    // but an employee who has no other kind keeps a row. With no days the join is dropped, just as
    // dayFields is empty above.
    if (!daySelect.isEmpty())
        sql += QStringLiteral("LEFT JOIN (SELECT A.EMP_NO, %1 FROM QB040MS A LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' "
                              "AND K.DETAIL = A.WORK_KIND WHERE A.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE %2 %3 "
                              "GROUP BY A.EMP_NO) D ON D.EMP_NO = B.EMP_NO ")
                   .arg(daySelect, chkAllWork->isChecked() ? QString() : QStringLiteral(" AND A.WORK_KIND <> '01' "),
                       WorkExceptionFilter(SqlExpr("A.EMP_NO"), SqlExpr("A.WORK_DATE"), SqlExpr("A.WORK_DATE"),
                           WorkExcpWork, {}, true));
    // Kind '21' counts as a whole day and '22' and '23' as half a day each: two '21' and one '22'
    // give 2.5. chkAllWork has no effect on this sum. WHERE 1 = 1 is there for the conditions that
    // begin with AND.
    sql += QStringLiteral(
               "LEFT JOIN QB100MS HB ON HB.EMP_NO = B.EMP_NO AND HB.WORK_MONT = :pWORK_YM "
               "LEFT JOIN (SELECT EMP_NO, SUM(CASE WHEN WORK_KIND = '21' THEN 1 ELSE 0.5 END) AS USE_HOLI "
               "FROM QB040MS WHERE WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND WORK_KIND IN ('21', '22', '23') "
               "GROUP BY EMP_NO) U ON U.EMP_NO = B.EMP_NO WHERE 1 = 1 ")
        + employeeConditions();
    if (allDepartments)
        return sql + QStringLiteral(" ORDER BY S.SORT_ORD, S.DEPT_CODE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO");
    // Only this form contains :pDEPT_CODE; LoadAllDepartmentsSheet uses the other one and does not
    // bind it.
    return sql + QStringLiteral(" AND ") + deptAtEndSql(QStringLiteral("B.EMP_NO"))
        + QStringLiteral(
            " = :pDEPT_CODE ORDER BY B.EMP_ACC_DEPT_CODE DESC, B.EMP_POS_CODE, B.EMP_CLS_CODE, B.EMP_K_NAME, B.EMP_NO");
}

void TfrmQBI090::cdsDefAfterScroll(QObject *sender)
{
    // Events of other datasets, such as cdsDef itself, must not reload the employees;
    // openEmployees moves through cdsDef and would otherwise set itself off.
    if (sender != cdsDept)
        return;
    // Remembered for the search repeated after an approval. An empty list leaves the earlier code
    // in place.
    if (cdsDept->isActive() && !cdsDept->isEmpty())
        FRememberDept = dept("DEPT_CODE");
    openEmployees();
}

void TfrmQBI090::openEmployees()
{
    cdsDef->close();
    // The day fields differ from month to month, so the old field set is dropped before the new
    // result is opened.
    cdsDef->clearFields();
    if (cdsDept->isActive() && !cdsDept->isEmpty()) {
        qryQuery->prepare(monthRowsSql(false));
        qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
        qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
        // The accrued rest days of the month searched.
        qryQuery->bind(QStringLiteral("pWORK_YM"), medSearchWORK_MONT->text());
        qryQuery->bind(QStringLiteral("pDEPT_CODE"), dept("DEPT_CODE"));
        FGrid.bindDays(*qryQuery);
        qryQuery->exec();
        cdsDef->disableControls();
        cdsDef->open(*qryQuery);
        qryQuery->close();
        // An empty result gets no totals row, because print relies on isEmpty to refuse an empty
        // month.
        if (!cdsDef->isEmpty()) {
            // The totals row: each row's value cut to its whole part, then added.
            qint64 accrued = 0, used = 0;
            const int accruedAt = cdsDef->fieldByName(QStringLiteral("WORK_HOLI_CNT")).index();
            const int usedAt = cdsDef->fieldByName(QStringLiteral("USE_HOLI")).index();
            for (int row = 0; row < cdsDef->recordCount(); ++row) {
                // Halves are lost row by row: 2.5 and 1.5 give 2 + 1 = 3, not 4. A blank value
                // converts to 0.
                accrued += static_cast<qint64>(std::trunc(cdsDef->textAt(row, accruedAt).toDouble()));
                used += static_cast<qint64>(std::trunc(cdsDef->textAt(row, usedAt).toDouble()));
            }
            // The totals are a real record of cdsDef, so they also reach the printout and the
            // export of this list. Code that walks the rows must not take the last one for an
            // employee.
            cdsDef->append();
            cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(QStringLiteral("합계"));
            cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(QStringLiteral(" "));
            cdsDef->fieldByName(QStringLiteral("EMP_POS_CODE")).setAsString(QStringLiteral("99"));
            cdsDef->fieldByName(QStringLiteral("WORK_HOLI_CNT")).setAsString(QString::number(accrued));
            cdsDef->fieldByName(QStringLiteral("USE_HOLI")).setAsString(QString::number(used));
            cdsDef->post();
            // Appending left the cursor on the totals row, so it is moved back to the first
            // employee.
            cdsDef->first();
        }
        cdsDef->enableControls();
    }
    if (Mode != 0)
        RefreshListState();
}

// HR exports a searched department's month.
void TfrmQBI090::ListStateSet()
{
    const bool hr = HasDeptRight(RightAffiliation, {});
    AllowExcel = Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty() && hr ? 1 : 0;
}

bool TfrmQBI090::CheckMonthOpen(const QString &action)
{
    // A month known to be closed is not queried again, but an open one is checked on each call, so
    // a closing made since the search is still noticed.
    if (!WorkVar.WorkClosed)
        WorkVar.WorkClosed = IsWorkClosed(medSearchWORK_MONT->text(), 0);
    if (!WorkVar.WorkClosed)
        return true;
    MsgBox(QStringLiteral("[") + medSearchWORK_MONT->editText()
            + QStringLiteral("] 월근태 마감이 완료되었으므로, 근태 자료를 ") + action
            + QStringLiteral(" 할수 없습니다."),
        action + QStringLiteral("불가"), MsgError);
    return false;
}

bool TfrmQBI090::teamPath(QString &path, QString &name, const QString &caption)
{
    path.clear();
    name.clear();
    // The manager's post is tested first: a manager whose post does not cover the chosen
    // department is refused even with HR rights.
    if (HasDeptRight(RightManager, {})) {
        // A manager approves the team of a department his post covers, also as an HR user.
        if (HasDeptRight(RightManager, dept("R_CODE"))) {
            path = dept("R_TEAM_CODE");
            // The code and name found here serve only the confirmation question; the approval
            // itself uses the path.
            const QString code = DeptLevelCode(path, 1, false, WorkVar.ToDate);
            if (!code.isEmpty())
                name = GetQueryValues(
                    DeptPathSQL(code, WorkVar.ToDate, QStringLiteral("R_NAME")), QStringLiteral("R_NAME"));
            return true;
        }
    } else if (HasDeptRight(RightAffiliation, {})) {
        // Both outputs stay empty, so the question names no department.
        return true;
    }
    MsgBox(QStringLiteral("결재구분을 확인하세요."), caption, MsgError);
    return false;
}

// One approved row is enough, so a partly approved section already counts as approved. Employees
// belong to the section by their department at the period's end, not on the work date.
bool TfrmQBI090::sectionTeamApproved()
{
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT 1 FROM QB040MS W WHERE W.WORK_DATE BETWEEN :pBGN_DATE AND :pEND_DATE AND W.TEAM_APPR_YN = 'Y' "
            "AND EXISTS (SELECT 1 FROM %1 P WHERE P.DEPT_CODE = %2 AND P.R_SECT_CODE = :pSECT)")
            .arg(DeptAsOfSQL(SqlExpr(":pEND_DATE"), true), deptAtEndSql(QStringLiteral("W.EMP_NO"))));
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate)
        .bind(QStringLiteral("pSECT"), dept("R_SECT_CODE"));
    q.exec();
    return q.next();
}

void TfrmQBI090::searchKeepingDept()
{
    // The flag is set for this one search only; left on, later searches by the user would also
    // jump back to the old department.
    FKeepDept = true;
    DoSearch();
    FKeepDept = false;
}

void TfrmQBI090::bbtApproveCompleteClick()
{
    // The list is tested before the closing, so an empty list ends silently without the message
    // about a closed month.
    if (!cdsDept->isActive() || cdsDept->isEmpty() || !CheckMonthOpen(QStringLiteral("결재")))
        return;
    const QString month = medSearchWORK_MONT->editText();
    const QString caption = QStringLiteral("일근태결재불가");
    QString path, name;
    if (!teamPath(path, name, caption))
        return;
    // Only users without HR rights are stopped by an earlier approval; an HR user may approve
    // again.
    if (!HasDeptRight(RightAffiliation, {}) && sectionTeamApproved()) {
        MsgBox(QStringLiteral("[") + month + QStringLiteral("] 이미 팀장 일근태 결재가 완료 되었습니다."), caption,
            MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("작업년월 : ") + month + QStringLiteral("\r결재부서 : ") + name
                + QStringLiteral("\r\r일근태 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)"),
            QStringLiteral("일근태결재"), MsgQuestion)
        != MsgYes)
        return;
    {
        // The inner block ends the wait window before the closing message appears, and it covers
        // the repeated search too.
        widgets::WaitWindowGuard wait(QStringLiteral("[") + month + QStringLiteral("] 일근태 결재 처리중 입니다."));
        // SaveOk turns 1 only after the commit, so an exception on the way leaves it at 0.
        SaveOk = 0;
        dbsDB().beginIfNone();
        attendance::ApplyTeamApproval(dbsDB(), { medSearchWORK_MONT->text(), path, true, SessionEmpNo, LocalIP });
        dbsDB().commit();
        SaveOk = 1;
        searchKeepingDept();
    }
    MsgBox(QStringLiteral("[") + month + QStringLiteral("] 일근태 결재가 완료 되었습니다."),
        QStringLiteral("일근태결재완료"), MsgInformation);
}

void TfrmQBI090::bbtApproveCancelClick()
{
    if (!cdsDept->isActive() || cdsDept->isEmpty() || !CheckMonthOpen(QStringLiteral("결재취소")))
        return;
    const QString month = medSearchWORK_MONT->editText();
    const QString monthText = medSearchWORK_MONT->text();
    const QString caption = QStringLiteral("일근태결재취소불가");
    QString path, name;
    if (!teamPath(path, name, caption))
        return;
    // Applies to every user with a manager post, HR rights or not; an HR user without such a post
    // skips this check.
    if (HasDeptRight(RightManager, {}) && !sectionTeamApproved()) {
        MsgBox(
            QStringLiteral("[") + month + QStringLiteral("] 팀장 일근태 결재가 되어있지 않습니다."), caption, MsgError);
        return;
    }
    // A team approval may not be withdrawn from beneath a higher level, so one approved row above
    // it within the path and period is enough to refuse.
    if (procs::attendance::anyApproved(dbsDB(), procs::attendance::levelsAbove(QStringLiteral("TEAM_APPR_YN")),
            WorkVar.FromDate, WorkVar.ToDate, path, WorkVar.ToDate, WorkVar.ToDate)) {
        MsgBox(QStringLiteral("[") + month
                + QStringLiteral("] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다."),
            caption, MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("작업년월 : ") + month
                + QStringLiteral("\r\r일근태 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)"),
            QStringLiteral("일근태결재취소"), MsgQuestion)
        != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(
            QStringLiteral("[") + monthText + QStringLiteral("] 일근태 결재취소 처리중 입니다."));
        SaveOk = 0;
        dbsDB().beginIfNone();
        // The same call as for approving, with false for the withdrawal.
        attendance::ApplyTeamApproval(dbsDB(), { monthText, path, false, SessionEmpNo, LocalIP });
        dbsDB().commit();
        SaveOk = 1;
        searchKeepingDept();
    }
    MsgBox(QStringLiteral("[") + monthText + QStringLiteral("] 일근태 결재취소가 완료 되었습니다."),
        QStringLiteral("일근태결재취소완료"), MsgInformation);
}

std::unique_ptr<TfrmQBP090> TfrmQBI090::CreatePrintForm()
{
    auto form = std::make_unique<TfrmQBP090>();
    // The report gets a cursor of its own, so printing does not move the current row in the grid.
    form->setRows(cdsDef->cloneCursor());
    QStringList days, weekdays;
    // The two lists are matched by position in setDays, so they are filled together.
    for (const attendance::GridDay &d : FGrid.days()) {
        days << d.date;
        weekdays << d.weekday;
    }
    form->setDays(days, weekdays);
    const QString month = medSearchWORK_MONT->text();
    // The month's text is six digits without a separator: 202403 becomes 2024년03월.
    form->qrlTitle->setText(dept("DEPT_NAME") + QStringLiteral(" (") + month.left(4) + QStringLiteral("년")
        + month.mid(4, 2) + QStringLiteral("월)") + QStringLiteral("근무현황"));
    form->qrlCondition->setText(QStringLiteral("현재 ")
        + FormatYMD(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("."),
            QStringLiteral("  "), true));
    return form;
}

void TfrmQBI090::print(bool preview)
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Only direct printing asks first; a preview opens at once.
    if (!preview && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // The form owns the rows and the report, so it has to live until RunReport returns.
    const std::unique_ptr<TfrmQBP090> form = CreatePrintForm();
    RunReport(form->qrpReport, preview);
}

void TfrmQBI090::DoPrint()
{
    print(false);
}

void TfrmQBI090::DoPreview()
{
    print(true);
}

void TfrmQBI090::DoExcel()
{
    QString kind;
    for (QRadioButton *r : { rbtSearchEMP_KIND_CODE_All, rbtSearchEMP_KIND_CODE_02, rbtSearchEMP_KIND_CODE_03 })
        if (r->isChecked())
            kind = r->text();
    const QString subtitle = medSearchWORK_MONT->editText() + QStringLiteral(" / ") + kind;
    // The sheet of all departments is loaded on demand and has no totals row; the other branch
    // exports the list as shown, totals included.
    if (chkExcelAllData->isChecked()) {
        LoadAllDepartmentsSheet();
        ExportDataSetToExcel(rgrExcel, subtitle);
    } else {
        ExportDataSetToExcel(rgrDef, subtitle);
    }
}

// Every employee of every department for the searched month, read once after each search.
void TfrmQBI090::LoadAllDepartmentsSheet()
{
    if (FExcelLoaded)
        return;
    cdsExcel->close();
    cdsExcel->clearFields();
    qryQuery->prepare(monthRowsSql(true));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    qryQuery->bind(QStringLiteral("pWORK_YM"), medSearchWORK_MONT->text());
    FGrid.bindDays(*qryQuery);
    qryQuery->exec();
    cdsExcel->open(*qryQuery);
    qryQuery->close();
    // Set last, so a query that throws is tried again at the next export.
    FExcelLoaded = true;
}

void TfrmQBI090::chkAllViewClick()
{
    // Only the department list is hidden to widen the employee grid; the chosen department and its
    // rows stay.
    Panel1->setVisible(!chkAllView->isChecked());
}
