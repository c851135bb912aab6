/*
 * Carries what the plan attendance screens of the staff and of the labourers share: the month grid
 * with its approval marks, and the approval of a date range. buildPeriodColumns fixes the days
 * that openPlanRows binds and appendMarksRows writes to, so it comes first, and the rows have to
 * be open before the marks are added. For an approval the range comes from approvalPeriod;
 * runTeamApproval and runLevelApproval both go through runPlanApproval, which checks for a higher
 * approval, writes the marks and searches again.
 */
#include "workforce/PlanApprovalForm.h"

#include "database/procs/attendance/PlanApproval.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/MonthGridColumns.h"

#include <QDate>

using namespace insa;

namespace {

// Row i of appendMarksRows pairs label i with the mark at place i from readDayMarks, so the order
// here and the column order of the marks statement must agree.
const char *const kMarksLabels[] = { "팀    장", "본 부 장", "인    사", "최    종" };

// 20240305 becomes 2024-03-05; an impossible date such as 20240231 or an unfinished one becomes
// empty, which approvalPeriod treats as an input error.
QString planDate(const QString &yyyymmdd)
{
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace

// fixedColumns must be the number of columns rgrDef has before the days: both the day columns and
// their cell style are placed from it.
TfrmPlanApprovalForm::TfrmPlanApprovalForm(QWidget *parent, People people, int fixedColumns)
    : TfrmListForm(parent)
    , m_people(people)
    , m_fixedColumns(fixedColumns)
{
}

void TfrmPlanApprovalForm::addApprovalButtons(bool teamFirst)
{
    auto add = [this](widgets::Button *&button, const char *name, const char *caption,
                   void (TfrmPlanApprovalForm::*click)()) {
        button = addBarButton(QLatin1String(name), QString::fromUtf8(caption));
        connect(button, &QAbstractButton::clicked, this, widgets::handler(this, click));
    };
    auto levels = [&] {
        add(bbtApproveComplete, "bbtApproveComplete", "결재", &TfrmPlanApprovalForm::bbtApproveCompleteClick);
        add(bbtApproveCancel, "bbtApproveCancel", "결재취소", &TfrmPlanApprovalForm::bbtApproveCancelClick);
    };
    if (!teamFirst)
        levels();
    add(bbtTEAMApproveComplete, "bbtTEAMApproveComplete", "팀장결재",
        &TfrmPlanApprovalForm::bbtTEAMApproveCompleteClick);
    add(bbtTeamApproveCancel, "bbtTeamApproveCancel", "팀장결재취소", &TfrmPlanApprovalForm::bbtTeamApproveCancelClick);
    if (teamFirst)
        levels();
}

bool TfrmPlanApprovalForm::startPlanForm()
{
    InitFormControls(this, nullptr, nullptr, nullptr, nullptr, cdsDef);
    AfterScroll(cdsDept) = [this](QObject *) { deptScrolled(); };
    rgrDef->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        attendance::dayCellStyle(m_dayColumns, m_fixedColumns, column, style);
    });
    if (!InitWorkVar(WorkVar, QString(), this))
        return false;
    medSearchPLAN_MONT->setText(WorkVar.CurMonth);
    return true;
}

// Returns with the controls of cdsDef still disabled, so that rows added by appendMarksRows do not
// redraw the grid one at a time; the caller has to enable them when the rows are complete.
void TfrmPlanApprovalForm::openPlanRows(db::Query &rows)
{
    PeriodDays.bindDays(rows);
    rows.exec();
    cdsDef->disableControls();
    cdsDef->open(rows);
    rows.close();
}

// The week searched is proposed from its start: the end follows seven days later.
void TfrmPlanApprovalForm::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    if (control != medSearchWORK_BGN_DATE_From)
        return;
    const QDate from = QDate::fromString(medSearchWORK_BGN_DATE_From->text(), QStringLiteral("yyyyMMdd"));
    // 20240228 gives 20240306. An invalid start leaves the end alone, but leaving the start edit
    // again overwrites an end typed by hand.
    if (from.isValid())
        medSearchWORK_END_DATE_From->setText(from.addDays(7).toString(QStringLiteral("yyyyMMdd")));
}

bool TfrmPlanApprovalForm::listed() const
{
    return Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty();
}

QString TfrmPlanApprovalForm::dept(const char *field) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

bool TfrmPlanApprovalForm::isHr() const
{
    return HasDeptRight(RightAffiliation, {});
}

bool TfrmPlanApprovalForm::hasDuty(const char *duty)
{
    return HasDeptRight(RightManager, {}, QString::fromLatin1(duty));
}

void TfrmPlanApprovalForm::readPlanningWeek(bool serverToday)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT MIN(PLAN_FROM_DATE), MIN(PLAN_TO_DATE) FROM QB023MS "
                       "WHERE PLAN_FROM_DATE <= :pTODAY AND PLAN_TO_DATE >= :pTODAY"));
    q.bind(QStringLiteral("pTODAY"), GetToday(serverToday));
    q.exec();
    // MIN without GROUP BY returns one row even when no week covers today, so the edits are
    // overwritten then too. Each MIN stands alone: with 03-04 to 03-10 and 03-08 to 03-14 both
    // covering 03-09, the result is 03-04 to 03-10.
    if (q.next()) {
        medSearchWORK_BGN_DATE_From->setText(QString(q.str(0)).remove(u'-'));
        medSearchWORK_END_DATE_From->setText(QString(q.str(1)).remove(u'-'));
    }
    q.close();
}

bool TfrmPlanApprovalForm::buildPeriodColumns(const QString &month)
{
    // On failure the grid keeps its earlier days and columns, and the caller must not go on to
    // open rows.
    if (!InitWorkVar(WorkVar, month, this))
        return false;
    PeriodDays = attendance::MonthGrid(WorkVar.FromDate, WorkVar.ToDate);
    m_dayColumns = PeriodDays.columns(kPlanDayPrefix);
    attendance::setDayColumns(*rgrDef, m_fixedColumns, m_dayColumns);
    return true;
}

QHash<QString, QStringList> TfrmPlanApprovalForm::readDayMarks(db::Query &marks)
{
    marks.exec();
    QHash<QString, QStringList> byDay;
    // Keyed by the date text, which must have the form of the grid days' date for appendMarksRows
    // to find it; a second row for the same date replaces the first.
    while (marks.next())
        byDay.insert(marks.str(0), { marks.str(1), marks.str(2), marks.str(3), marks.str(4) });
    marks.close();
    return byDay;
}

void TfrmPlanApprovalForm::appendMarksRows(const QHash<QString, QStringList> &byDay, const QString &labelField,
    const QString &secondField, const QStringList &secondValues)
{
    // One row for each level, across the days. A day without marks gives empty cells, and
    // secondValues may hold fewer than four texts.
    for (int i = 0; i < 4; ++i) {
        cdsDef->append();
        cdsDef->fieldByName(labelField).setAsString(QString::fromUtf8(kMarksLabels[i]));
        cdsDef->fieldByName(secondField).setAsString(secondValues.value(i));
        for (const attendance::GridDay &d : PeriodDays.days())
            cdsDef->fieldByName(attendance::MonthGrid::field(kPlanDayPrefix, d))
                .setAsString(byDay.value(d.date).value(i));
        cdsDef->post();
    }
    cdsDef->first();
}

bool TfrmPlanApprovalForm::approvalPeriod(Period &period)
{
    period.from = medSearchWORK_BGN_DATE_From->text();
    period.to = medSearchWORK_END_DATE_From->text();
    period.fromDate = planDate(period.from);
    period.toDate = planDate(period.to);
    // Both dates are yyyy-MM-dd by now, so comparing the texts compares the days: 2024-03-04 comes
    // before 2024-03-11. A range of one day passes.
    if (period.fromDate.isEmpty() || period.toDate.isEmpty() || period.toDate < period.fromDate) {
        MsgBox(QStringLiteral("결재기간을 제대로 입력하세요. [%1 ~ %2]").arg(period.from, period.to),
            QStringLiteral("조건오류"), MsgError);
        medSearchWORK_BGN_DATE_From->setFocus();
        return false;
    }
    return true;
}

// True when a single row in the range has Y in all the named columns at once, whatever its
// department. Column names cannot be bound and go into the statement text; at least one is needed,
// or the condition ends in a bare AND.
bool TfrmPlanApprovalForm::periodHas(const Period &period, const QStringList &columns) const
{
    QStringList all;
    for (const QString &c : columns)
        all << c + QStringLiteral(" = 'Y'");
    return !db::Query::scalar(dbsDB(),
        QStringLiteral("SELECT 1 FROM %1 WHERE PLAN_DATE BETWEEN :pFROM AND :pTO AND %2 LIMIT 1")
            .arg(m_people == People::Staff ? QStringLiteral("QB020MS") : QStringLiteral("QG115MS"),
                all.join(QStringLiteral(" AND "))),
        { { QStringLiteral("pFROM"), period.fromDate }, { QStringLiteral("pTO"), period.toDate } })
                .isEmpty();
}

bool TfrmPlanApprovalForm::runPlanApproval(const Period &period, const QString &value, const QString &path,
    const QString &column, const QString &waitText, bool locateBranch)
{
    // The staff are placed by their orders at the plan month's end, the labourers by their wage
    // row at the range's end.
    const bool labourers = m_people == People::Labourers;
    procs::attendance::PlanApprovalRequest request { value, period.fromDate, period.toDate, path, column,
        labourers ? period.toDate : WorkVar.ToDate, SessionEmpNo, LocalIP, labourers };
    if (procs::attendance::PlanHigherApproved(dbsDB(), request)) {
        MsgBox(QStringLiteral("[%1 ~ %2] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.")
                   .arg(period.from, period.to),
            QStringLiteral("결재취소불가"), MsgError);
        return false;
    }
    // The guard lives until the return, so it covers the new search as well and is gone before the
    // callers show their done message.
    widgets::WaitWindowGuard wait(waitText);
    // Set to 1 only after the commit, so an exception in between leaves it at 0.
    SaveOk = 0;
    dbsDB().beginIfNone();
    procs::attendance::SetPlanApproval(dbsDB(), request);
    dbsDB().commit();
    SaveOk = 1;
    // Runs after the commit, so the lists read the marks just stored. The search may leave the
    // list closed, hence the check before going back to the branch.
    DoSearch();
    if (locateBranch && cdsDept->isActive())
        cdsDept->locate(QStringLiteral("R_CODE"), { path });
    return true;
}

void TfrmPlanApprovalForm::runTeamApproval(const Period &p, bool approve)
{
    const QString question = approve
        ? QStringLiteral("\r계획근태  결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)")
        : QStringLiteral("\r계획근태  결재 취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재 최소 됩니다)");
    if (MsgBox(QStringLiteral("결재부서 : ") + dept("DEPT_NAME") + question,
            approve ? QStringLiteral("계획근태결재") : QStringLiteral("계획근태결재취소"), MsgQuestion)
        != MsgYes)
        return;
    // dept returns a copy, so the branch code stays valid while the search inside reopens cdsDept.
    // On a refusal the message has already been shown.
    if (!runPlanApproval(p, approve ? QStringLiteral("Y") : QStringLiteral("N"), dept("R_CODE"),
            QStringLiteral("TEAM_APPR_YN"),
            approve ? QStringLiteral("[%1 ~ %2]결재 처리중 입니다.").arg(p.from, p.to)
                    : QStringLiteral("[%1 ~ %2] 계획근태  결재취소 처리중 입니다.").arg(p.from, p.to),
            true))
        return;
    if (approve)
        MsgBox(QStringLiteral("[%1 ~ %2] 계획근태  결재가 완료 되었습니다.").arg(p.from, p.to),
            QStringLiteral("계획근태 결재완료"), MsgInformation);
    else
        MsgBox(QStringLiteral("[%1 ~ %2]  계획 근태  결재취소가 완료 되었습니다.").arg(p.from, p.to),
            QStringLiteral("계획근태 OT결재취소완료"), MsgInformation);
}

// Asks no question itself, unlike runTeamApproval, so a confirmation has to come from the caller,
// which also chooses the level's column and the path.
void TfrmPlanApprovalForm::runLevelApproval(const Period &p, bool approve, const QString &path, const QString &column)
{
    // The staff's screen goes back to the branch after the search; the labourers' stays on the first department.
    const bool staff = m_people == People::Staff;
    if (!runPlanApproval(p, approve ? QStringLiteral("Y") : QStringLiteral("N"), path, column,
            approve ? QStringLiteral("[%1 ~ %2]결재 처리중 입니다.").arg(p.from, p.to)
                    : QStringLiteral("[%1 ~ %2]결재 취소 처리중 입니다.").arg(p.from, p.to),
            staff))
        return;
    if (approve)
        MsgBox((staff ? QStringLiteral("[%1 ~ %2]계획근태  결재가 완료 되었습니다.")
                      : QStringLiteral("[%1 ~ %2] 계획근태  결재가 완료 되었습니다."))
                   .arg(p.from, p.to),
            QStringLiteral("계획근태 결재완료"), MsgInformation);
    else
        MsgBox(QStringLiteral("[%1 ~ %2] 계획근태  결재가 취소 되었습니다.").arg(p.from, p.to),
            QStringLiteral("계획근태 결재취소완료"), MsgInformation);
}
