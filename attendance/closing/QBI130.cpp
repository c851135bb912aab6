/*
 * Keeps maternity-leave periods in QB130MS together with one daily attendance row of kind '35' in
 * QB040MS for each calendar day of the leave. The shared period form supplies the grid, employee
 * row, search and closing save step; this form adds the date rules and the two tables' writes.
 * Adding or editing first records the stored period, which saving uses to find the old row and its
 * days. Saving runs its checks from cheap field tests to database look-ups, then writes period and
 * days in one transaction; deleting removes both the same way.
 */
#include "attendance/closing/QBI130.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/SqlArg.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// Year first and zero-padded, so date strings in this format sort like the dates themselves:
// "2024-09-30" < "2024-10-01". The plain string comparisons in DoSave and DoDelete depend on that.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Text that does not fit the format gives an invalid QDate, not an error; the loop in
// insertLeaveDays tests for it.
QDate dateOf(const QString &text)
{
    return QDate::fromString(text, kDateFormat);
}

} // namespace

TfrmQBI130::TfrmQBI130(QWidget *parent)
    : TfrmPeriodRegister(parent, QStringLiteral("frmQBI130"), QStringLiteral("산전후휴가 등록"))
{
    // Limits the search by name to women, matching the condition given to both employee look-ups
    // in FormCreate.
    SearchNameCondition = QStringLiteral(" AND EMP_SEX_TYPE = 'F'");
    buildGrid({ { QStringLiteral("DELI_S_DATE"), QStringLiteral("산전후휴가시작일"), 110 },
        { QStringLiteral("DELI_E_DATE"), QStringLiteral("산전후휴가종료일"), 110 } });

    Builder in(panInput);
    buildEmployeeRow(in, QStringLiteral("사  원    번  호"));
    medDELI_S_DATE = in.dateEdit(QStringLiteral("medDELI_S_DATE"), QStringLiteral("산전후휴가시작일"));
    medDELI_E_DATE = in.dateEdit(QStringLiteral("medDELI_E_DATE"), QStringLiteral("산전후휴가종료일"));
    in.layout()->addStretch();
}

void TfrmQBI130::FormCreate()
{
    TfrmPeriodRegister::FormCreate();
    resetSearchDates();
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and EMP_SEX_TYPE = 'F'"), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The entry look-up also leaves out employees with a retirement date, while the search look-up
    // keeps them so that their old periods can still be found. DoSave repeats the retirement test
    // for a number typed by hand.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_SEX_TYPE = 'F' and EMP_RET_DATE is null"), RightAffiliation, 2, {}, false,
        {}, {}, {}, 2);
    SetInputState(0);
}

void TfrmQBI130::InputStateSet(int state)
{
    // The base class runs first so that the zeros below have the last word. Without the
    // affiliation right the form can be searched but not used to add, edit, delete or export,
    // whatever the state.
    TfrmPeriodRegister::InputStateSet(state);
    if (!HasDeptRight(RightAffiliation, {})) {
        AllowAdd = 0;
        AllowEdit = 0;
        AllowDelete = 0;
        AllowExcel = 0;
    }
}

// The column text from EmpColumnsSQL is joined directly to A.DELI_S_DATE, so it has to end with
// its own separator. WHERE 1 = 1 lets further conditions be appended with AND.
void TfrmQBI130::DoSearch()
{
    // Department, position and class as of the period's last day.
    searchPeriods(QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.DELI_E_DATE"), true)
            + QStringLiteral(
                "A.DELI_S_DATE, A.DELI_E_DATE FROM QB130MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE 1 = 1"),
        QStringLiteral("DELI_S_DATE"), QStringLiteral("DELI_E_DATE"));
}

void TfrmQBI130::DoAdd()
{
    // A row can only be appended to an open dataset, so the search is run first when none has been
    // made yet.
    if (!cdsDef->isActive())
        DoSearch();
    OldLeaveStart.clear();
    OldLeaveEnd.clear();
    // The number passed here is not the value DoSave tests: adding passes 2 and is saved under
    // Mode 3 (insert), editing passes 3 and is saved under Mode 2 (update).
    SetInputState(2);
    cdsDef->append();
    dedEMP_NO->setFocus();
}

void TfrmQBI130::DoEdit()
{
    // Taken before the fields can change. The old start is the key in the UPDATE and exempts the
    // row from the overlap count; both dates together mark which daily rows are checked for
    // approval and replaced.
    OldLeaveStart = cdsDef->fieldByName(QStringLiteral("DELI_S_DATE")).asString();
    OldLeaveEnd = cdsDef->fieldByName(QStringLiteral("DELI_E_DATE")).asString();
    SetInputState(3);
    cdsDef->edit();
    medDELI_S_DATE->setFocus();
}

// Both end dates are included. The restriction to kind '35' leaves attendance rows of other kinds
// within the range untouched.
void TfrmQBI130::deleteLeaveDays(const QString &empNo, const QString &from, const QString &to)
{
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = :pEMP_NO AND WORK_KIND = '35' "
                       "AND WORK_DATE BETWEEN :pFROM AND :pTO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
    q.exec();
}

// One row of kind '35' per calendar day, all four approvals open. A day that already has a row
// fails on the key and the caller's transaction rolls the whole period back.
void TfrmQBI130::insertLeaveDays(const QString &empNo, const QString &from, const QString &to)
{
    db::Query q(dbsDB(),
        QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, WORK_REM, "
                       "TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, "
                       "U_DATE, U_IP) VALUES (:pWORK_DATE, :pEMP_NO, '35', NULL, NULL, NULL, NULL, 'N', 'N', 'N', "
                       "'N', :pU_DATE, :pU_EMP_NO, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    const QDate last = dateOf(to);
    // Runs through the end date inclusive, so 2024-03-01 to 2024-03-10 writes ten rows, weekends
    // included. An invalid date at either end writes none.
    for (QDate day = dateOf(from); day.isValid() && day <= last; day = day.addDays(1)) {
        q.bind(QStringLiteral("pWORK_DATE"), day.toString(kDateFormat)).bind(QStringLiteral("pEMP_NO"), empNo);
        forms::bindAudit(q);
        q.exec();
    }
}

void TfrmQBI130::DoSave()
{
    dedEMP_NO->updateField();
    const QString empNo = dedEMP_NO->text().trimmed();
    const int length = 8;
    if (empNo.size() != length)
        return (void)Refuse(
            dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), QStringLiteral("입력오류"));
    const QString start = validDate(medDELI_S_DATE);
    if (start.isEmpty())
        return (void)Refuse(
            medDELI_S_DATE, QStringLiteral("산전후휴가시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
    const QString end = validDate(medDELI_E_DATE);
    // An edit that changes neither date is refused here, before any query is made.
    if (Mode == 2 && start == OldLeaveStart && end == OldLeaveEnd)
        return (void)Refuse(medDELI_S_DATE,
            QStringLiteral("새 산전후휴가기간이 이전 산전후휴가기간과 같습니다.\r다르게 지정하여 주시기 바랍니다."),
            QStringLiteral("저장불가"));
    if (end.isEmpty())
        return (void)Refuse(
            medDELI_E_DATE, QStringLiteral("산전후휴가종료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
    // Both end days count towards the length, hence the minus one. With a limit of 10, 2024-03-01
    // to 2024-03-10 is 9 days apart and passes, while 2024-03-11 is refused. An end before the
    // start gives a negative distance and falls through to the next check.
    if (dateOf(start).daysTo(dateOf(end)) > kMaxLeaveDays - 1)
        return (void)Refuse(medDELI_E_DATE,
            QStringLiteral("산전후휴가기간이 %1일을 넘었습니다. 휴가기간을 조정하시기 바랍니다.").arg(kMaxLeaveDays),
            QStringLiteral("입력오류"));
    // Equal dates are refused too, so the shortest period is two days.
    if (!(start < end))
        return (void)Refuse(medDELI_E_DATE,
            QStringLiteral("산전후휴가종료일(%1)을 산전후휴가시작일(%2) 보다 크게 입력하세요.").arg(end, start),
            QStringLiteral("입력오류"));

    db::Query emp(dbsDB(),
        QStringLiteral("SELECT EMP_SEX_TYPE, EMP_ENT_DATE, EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    emp.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const bool found = emp.next();
    // The look-ups offer women only; a typed number gets the same rule.
    if (!found || emp.str(QStringLiteral("EMP_SEX_TYPE")) != u"F")
        return (void)Refuse(
            dedEMP_NO, QStringLiteral("해당 사원은 산전후휴가 등록 대상이 아닙니다."), QStringLiteral("입력오류"));
    const QString entered = emp.str(QStringLiteral("EMP_ENT_DATE"));
    const bool retired = !emp.str(QStringLiteral("EMP_RET_DATE")).trimmed().isEmpty();
    emp.close();
    if (retired)
        return (void)Refuse(medDELI_S_DATE,
            QStringLiteral("해당 사원은 퇴직상태 입니다.\r퇴직자는 산전후휴가등록을 할수 없습니다."),
            QStringLiteral("입력오류"));
    // Leave may start on the day of entry itself; only an earlier start is refused.
    if (start < entered)
        return (void)Refuse(medDELI_S_DATE,
            QStringLiteral("산전후휴가시작일(%1)을 입사일자(%2) 이후로 입력하세요.").arg(start, entered),
            QStringLiteral("입력오류"));
    // Only the AFF_APPR_YN approval blocks a change, and it is looked up over the old period,
    // because those are the rows the save will delete.
    if (Mode == 2
        && hasDailyRow(empNo, OldLeaveStart, OldLeaveEnd, QStringLiteral("WORK_KIND = '35' AND AFF_APPR_YN = 'Y'")))
        return (void)Refuse(nullptr,
            QStringLiteral(
                "변경전 산전후휴가기간의 일근태 자료가 이미 결재 되었습니다.\r(산전후휴가일 등록/변경이 불가 합니다)"),
            QStringLiteral("변경불가"));

    // Two periods overlap when each starts no later than the other ends. With 2024-03-01 to
    // 2024-03-10 stored, a new start of 2024-03-10 is counted because that day is shared, and
    // 2024-03-11 is not. Excluding the old start keeps an edited row from clashing with itself.
    db::Query overlap(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB130MS WHERE EMP_NO = :pEMP_NO AND DELI_S_DATE <= :pEND "
                       "AND DELI_E_DATE >= :pSTART AND DELI_S_DATE <> :pOLD_START"));
    overlap.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pEND"), end)
        .bind(QStringLiteral("pSTART"), start)
        // A new row has no old period; no stored start is blank.
        .bind(QStringLiteral("pOLD_START"), Mode == 2 ? OldLeaveStart : QStringLiteral(" "));
    overlap.exec();
    if (overlap.next() && overlap.int64(0) > 0)
        return (void)Refuse(medDELI_S_DATE,
            QStringLiteral("산전후휴가기간(%1~%2)이 이미 등록된 다른 산전후휴가기간과 중복됩니다.\r\r"
                           "산전후휴가기간을 수정한 후 등록하시기 바랍니다.")
                .arg(start, end),
            QStringLiteral("등록불가"));
    // Days of kind '35' are passed over, since an edited period still has its own rows at this
    // point. COALESCE makes a row without a kind count as a conflict; a bare comparison with NULL
    // would miss it.
    if (hasDailyRow(empNo, start, end, QStringLiteral("COALESCE(WORK_KIND, ' ') <> '35'")))
        return (void)Refuse(medDELI_S_DATE,
            QStringLiteral("산전후휴가기간(%1 ~ %2)에 이미 일근태 자료가 존재합니다.\r\r"
                           "산전후휴가기간을 수정한 후 등록하시기 바랍니다.")
                .arg(start, end),
            QStringLiteral("등록불가"));
    const QString today = sqltext::workstationToday();
    // A start in the past only needs confirmation, for new and edited periods alike.
    if (start < today
        && MsgBox(QStringLiteral("산전후휴가시작일(%1)이 현재일(%2) 보다 작습니다.\r\r저장 하시겠습니까?")
                      .arg(start, today),
               QStringLiteral("저장"), MsgQuestion)
            != MsgYes)
        return;

    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query period(db,
        Mode == 3 ? QStringLiteral("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE, U_EMP_NO, U_DATE, U_IP) "
                                   "VALUES (:pDELI_S_DATE, :pEMP_NO, :pDELI_E_DATE, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral("UPDATE QB130MS SET DELI_S_DATE = :pDELI_S_DATE, DELI_E_DATE = :pDELI_E_DATE, "
                                   "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                   "WHERE EMP_NO = :pEMP_NO AND DELI_S_DATE = :pOLD_START"));
    period.bind(QStringLiteral("pDELI_S_DATE"), start)
        .bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pDELI_E_DATE"), end);
    // Only the UPDATE text contains this parameter.
    if (Mode != 3)
        period.bind(QStringLiteral("pOLD_START"), OldLeaveStart);
    forms::bindAudit(period);
    period.exec();
    // The old days must go before the new ones are inserted. Moving 2024-03-01 to 2024-03-10 on to
    // 2024-03-05 to 2024-03-14 would otherwise hit existing rows on the 5th to the 10th. The
    // recreated rows start with all approvals open.
    if (Mode == 2)
        deleteLeaveDays(empNo, OldLeaveStart, OldLeaveEnd);
    insertLeaveDays(empNo, start, end);
    // This method issues no commit of its own, so the transaction is still open when the base
    // class takes over with the saved key and dates.
    postSavedPeriod(empNo, QStringLiteral("DELI_S_DATE"), start, QStringLiteral("DELI_E_DATE"), end, end,
        QStringLiteral("산전후휴가등록이 완료 되었습니다."));
}

void TfrmQBI130::DoDelete()
{
    rgrDef->setFocus();
    const QString empNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    const QString start = cdsDef->fieldByName(QStringLiteral("DELI_S_DATE")).asString();
    const QString end = cdsDef->fieldByName(QStringLiteral("DELI_E_DATE")).asString();
    const QString today = sqltext::workstationToday();
    // Leave that ends today can still be deleted; it counts as finished from the following day.
    if (end < today)
        return (void)Refuse(nullptr, QStringLiteral("산전후휴가기간이 종료 되었습니다."), QStringLiteral("삭제불가"));
    if (hasDailyRow(empNo, start, end, QStringLiteral("WORK_KIND = '35' AND AFF_APPR_YN = 'Y'")))
        return (void)Refuse(
            nullptr, QStringLiteral("출산휴가 일근태 자료가 이미 결재 되었습니다."), QStringLiteral("삭제불가"));
    QString question = QStringLiteral("사원번호 : [%1] %2\r시작일자 : %3\r\r")
                           .arg(empNo, cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), start);
    // Leave already under way, or starting today, only adds a warning to the question and does not
    // prevent the deletion.
    if (start <= today)
        question += QStringLiteral("산전후휴가가 이미 진행 중 입니다.\r");
    question += QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(question, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Daily rows and period go in the same transaction, so neither can remain without the other.
    // The key values were copied into strings beforehand, so they do not depend on the dataset's
    // current row.
    deleteLeaveDays(empNo, start, end);
    db::Query q(db, QStringLiteral("DELETE FROM QB130MS WHERE DELI_S_DATE = :pDELI_S_DATE AND EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pDELI_S_DATE"), start).bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// The leave's start proposes the longest period while no end is given.
void TfrmQBI130::ControlExit(QWidget *control)
{
    TfrmPeriodRegister::ControlExit(control);
    if (control == medDELI_S_DATE && (Mode == 2 || Mode == 3)) {
        // The longest period is proposed while no end is given.
        const QString start = validDate(medDELI_S_DATE);
        // Clearing the start, or entering an invalid one, also clears the end. An end that is
        // already valid is kept when the start changes, and DoSave then checks the resulting
        // length.
        if (start.isEmpty())
            medDELI_E_DATE->setText(QString());
        else if (validDate(medDELI_E_DATE).isEmpty())
            medDELI_E_DATE->setText(dateOf(start).addDays(kMaxLeaveDays - 1).toString(kDateFormat));
        // The end was set by code rather than typed, so it is passed on to the dataset field
        // explicitly.
        MaskEditToField(this, medDELI_E_DATE, cdsDef);
    }
}
