/*
 * Maintains attendance exception periods in QB030MS, where a row is addressed by employee number
 * and start date. A search fills cdsDef, and moving between its rows refreshes which actions are
 * allowed. DoAdd and DoEdit set the old dates before input begins, and DoSave relies on them to
 * see what changed and to find the stored row. All of DoSave's refusals and questions come before
 * its write, so a stopped save leaves the table as it was. Dates are compared as text, which
 * follows the calendar only in the yyyy-MM-dd form.
 */
#include "attendance/closing/QBI160.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// An open-ended exception is read as ending on this day in every comparison.
const QString kOpenExceptionEnd = QStringLiteral("2100-01-01");

// Lets open and closed periods share one plain comparison: a blank end becomes 2100-01-01, while
// 2024-05-31 comes back unchanged. The result is for comparing only; DoSave still stores the
// blank.
QString exceptionEndOrOpen(const QString &end)
{
    return end.trimmed().isEmpty() ? kOpenExceptionEnd : end;
}

} // namespace

TfrmQBI160::TfrmQBI160(QWidget *parent)
    : TfrmPeriodRegister(parent, QStringLiteral("frmQBI160"), QStringLiteral("근태 예외자 관리"))
{
    buildGrid({ { QStringLiteral("WKEX_BGN_DATE"), QStringLiteral("근태예외시작일"), 100 },
        { QStringLiteral("WKEX_END_DATE"), QStringLiteral("근태예외종료일"), 100 },
        { QStringLiteral("WKEX_WORK_EXCP_YN"), QStringLiteral("근태예외"), 60 },
        { QStringLiteral("WKEX_HOLI_EXCP_YN"), QStringLiteral("휴무/휴가예외"), 90 },
        { QStringLiteral("WKEX_ACCU_EXCP_YN"), QStringLiteral("적치예외"), 60 },
        { QStringLiteral("WKEX_REM"), QStringLiteral("비고"), 200 } });

    Builder in(panInput);
    buildEmployeeRow(in, QStringLiteral("사원번호"));
    // Unlike the check boxes and the remark, the two date edits are not bound to cdsDef, so DoSave
    // reads them from the controls.
    Builder dates = in.row();
    medWKEX_BGN_DATE = dates.dateEdit(QStringLiteral("medWKEX_BGN_DATE"), QStringLiteral("예외시작일"));
    medWKEX_END_DATE = dates.dateEdit(QStringLiteral("medWKEX_END_DATE"), QStringLiteral("예외종료일"));
    Builder flags = in.row();
    dckWKEX_WORK_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_WORK_EXCP_YN"), QStringLiteral("근태예외"), cdsDef,
        QStringLiteral("WKEX_WORK_EXCP_YN"));
    dckWKEX_HOLI_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_HOLI_EXCP_YN"), QStringLiteral("휴무/휴가예외"),
        cdsDef, QStringLiteral("WKEX_HOLI_EXCP_YN"));
    dckWKEX_ACCU_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_ACCU_EXCP_YN"), QStringLiteral("적치예외"), cdsDef,
        QStringLiteral("WKEX_ACCU_EXCP_YN"));
    dedWKEX_REM
        = in.dbEdit(QStringLiteral("dedWKEX_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WKEX_REM"), 300);
    in.layout()->addStretch();
}

void TfrmQBI160::FormCreate()
{
    TfrmPeriodRegister::FormCreate();
    if (!CheckHrScreen(this))
        return;
    resetSearchDates();
    // Button states, editing, saving and deletion all judge rows by this one value, so a row does
    // not become locked merely because the screen stays open past midnight. It has to be set
    // before a row is judged.
    ExceptionToday = GetToday(true);
    // The search popup offers employees with at least one exception row. The entry popup leaves
    // out kind '01' and those with a retirement date, but a number can also be typed, so DoSave
    // checks the employment dates itself.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = A.EMP_NO)"),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_KIND_CODE <> '01' and EMP_RET_DATE is null "), RightAffiliation, 2, {},
        false, {}, {}, {}, 2);
    SetInputState(0);
}

// The comparison is strict: with ExceptionToday at 2024-05-31, a row ending that day is still
// open, and one ending on 2024-05-30 has ended.
bool TfrmQBI160::currentRowEnded() const
{
    return exceptionEndOrOpen(cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString()) < ExceptionToday;
}

void TfrmQBI160::InputStateSet(int state)
{
    TfrmPeriodRegister::InputStateSet(state);
    // The rights are cleared after the base class has run, then granted again only for HR on an
    // active data set, so nothing it allowed carries over.
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    const bool hr = HasDeptRight(RightAffiliation, {});
    if (cdsDef->isActive() && hr)
        AllowAdd = 1;
    if (cdsDef->isActive() && hr) {
        // The empty test comes first, so the end date is read only when there is a row. Adding and
        // exporting do not depend on the current row and stay allowed on an ended one.
        const bool open = !cdsDef->isEmpty() && !currentRowEnded();
        AllowEdit = open ? 1 : 0;
        AllowDelete = open ? 1 : 0;
        AllowExcel = 1;
    }
}

// Hands searchPeriods the select and the names of both date columns. WHERE 1 = 1 lets further
// conditions be appended with AND.
void TfrmQBI160::DoSearch()
{
    // Department, position and class as of the exception's last day.
    searchPeriods(QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.WKEX_END_DATE"), true)
            + QStringLiteral("A.WKEX_BGN_DATE, A.WKEX_END_DATE, A.WKEX_WORK_EXCP_YN, A.WKEX_HOLI_EXCP_YN, "
                             "A.WKEX_ACCU_EXCP_YN, A.WKEX_REM FROM QB030MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO "
                             "WHERE 1 = 1"),
        QStringLiteral("WKEX_BGN_DATE"), QStringLiteral("WKEX_END_DATE"));
}

void TfrmQBI160::DoAdd()
{
    // Appending needs an active data set, so a search opens it when the user adds a row before
    // searching.
    if (!cdsDef->isActive())
        DoSearch();
    // With no old dates, DoSave treats the dates of a new row as changed and asks its questions
    // about past dates.
    OldExceptionStart.clear();
    OldExceptionEnd.clear();
    SetInputState(2);
    cdsDef->append();
    dedEMP_NO->setFocus();
}

// Starts each flag at a definite N, so a new row has no exception chosen and DoSave refuses it
// until one is ticked.
void TfrmQBI160::initNewPeriod()
{
    for (const char *flag : { "WKEX_WORK_EXCP_YN", "WKEX_HOLI_EXCP_YN", "WKEX_ACCU_EXCP_YN" })
        cdsDef->fieldByName(QLatin1String(flag)).setAsString(QStringLiteral("N"));
}

void TfrmQBI160::DoEdit()
{
    // Mode goes back to 1 along with the input state; otherwise RecordShown would stop refreshing
    // the allowed actions as the user moves between rows.
    if (currentRowEnded()) {
        MsgBox(QStringLiteral("종료된 근태예외 자료는 수정 할수 없습니다."), QStringLiteral("수정불가"), MsgError);
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Taken before editing starts, because the start date is part of the row's key and can itself
    // be changed: the UPDATE finds the row by the old start.
    OldExceptionStart = cdsDef->fieldByName(QStringLiteral("WKEX_BGN_DATE")).asString();
    OldExceptionEnd = cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString();
    SetInputState(3);
    cdsDef->edit();
    medWKEX_BGN_DATE->setFocus();
}

void TfrmQBI160::DoSave()
{
    // Moves text still held in the edits into cdsDef. The remark is read from the data set further
    // down, so the last typing could otherwise be lost.
    dedEMP_NO->updateField();
    dedWKEX_REM->updateField();
    // Mode and the input state are numbered differently: Mode 3 means a new row here, while DoAdd
    // passes state 2 and DoEdit passes state 3.
    const bool inserting = Mode == 3;
    const QString empNo = dedEMP_NO->text().trimmed();
    const int length = 8;
    if (empNo.size() != length)
        return (void)Refuse(
            dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), QStringLiteral("입력오류"));
    const QString start = validDate(medWKEX_BGN_DATE);
    if (start.isEmpty())
        return (void)Refuse(
            medWKEX_BGN_DATE, QStringLiteral("근태예외시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
    // validDate returns nothing for a blank field as well as for a bad date. The extra blank test
    // tells them apart: a blank end means an open exception, a half-typed one is refused.
    const QString end = validDate(medWKEX_END_DATE);
    if (end.isEmpty() && !isBlankDate(medWKEX_END_DATE))
        return (void)Refuse(
            medWKEX_END_DATE, QStringLiteral("근태예외종료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
    // From here on, e serves the comparisons with other days, while end keeps the blank that is
    // written to the table.
    const QString e = exceptionEndOrOpen(end);
    if (start > e)
        return (void)Refuse(medWKEX_END_DATE,
            QStringLiteral("근태예외종료일(%1)을 근태예외시작일(%2) 이후로 입력하세요.").arg(end, start),
            QStringLiteral("입력오류"));
    // Any value other than Y, a missing one included, is saved as N.
    const auto flag = [this](const char *field) {
        return cdsDef->fieldByName(QLatin1String(field)).asString() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    };
    const QString work = flag("WKEX_WORK_EXCP_YN"), holi = flag("WKEX_HOLI_EXCP_YN"), accu = flag("WKEX_ACCU_EXCP_YN");
    if (work != u"Y" && holi != u"Y" && accu != u"Y")
        return (void)Refuse(dckWKEX_WORK_EXCP_YN, QStringLiteral("[근태예외] 또는 [휴무/휴가예외]를 선택하세요."),
            QStringLiteral("입력오류"));

    db::Query emp(dbsDB(), QStringLiteral("SELECT EMP_ENT_DATE, EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    emp.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // A typed number without an employee is no employee number.
    if (!emp.next())
        return (void)Refuse(
            dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), QStringLiteral("입력오류"));
    // A blank hire or retirement date sets no limit. With retirement on 2024-06-30, a start or end
    // of 2024-07-01 is refused, but an open end is accepted because it is not compared.
    const QString entered = emp.str(QStringLiteral("EMP_ENT_DATE")).trimmed();
    const QString retired = emp.str(QStringLiteral("EMP_RET_DATE")).trimmed();
    emp.close();
    if (!entered.isEmpty() && start < entered)
        return (void)Refuse(medWKEX_BGN_DATE,
            QStringLiteral("근태예외시작일(%1)을 입사일(%2) 이후로 입력하세요.").arg(start, entered),
            QStringLiteral("입력오류"));
    if (!retired.isEmpty()) {
        if (start > retired)
            return (void)Refuse(medWKEX_BGN_DATE,
                QStringLiteral("근태예외시작일(%1)을 퇴직일(%2) 이전으로 입력하세요.").arg(start, retired),
                QStringLiteral("입력오류"));
        if (!end.isEmpty() && end > retired)
            return (void)Refuse(medWKEX_END_DATE,
                QStringLiteral("근태예외종료일(%1)을 퇴직일(%2) 이전으로 입력하세요.").arg(end, retired),
                QStringLiteral("입력오류"));
    }
    if (inserting) {
        // A new exception must wait until the employee's open one is closed, since an open period
        // would overlap whatever follows it. COALESCE catches an end stored as null as well as an
        // empty one.
        db::Query open(dbsDB(),
            QStringLiteral(
                "SELECT COUNT(*) FROM QB030MS WHERE EMP_NO = :pEMP_NO AND COALESCE(WKEX_END_DATE, '') = ''"));
        open.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        if (open.next() && open.int64(0) > 0)
            return (void)Refuse(medWKEX_BGN_DATE,
                QStringLiteral("종료되지 않은 근태예외 자료가 존재합니다.\r\r"
                               "먼저 해당 사원의 미종료 근태예외 자료를 종료하시기 바랍니다."),
                QStringLiteral("등록불가"));
        // For an open exception, e makes this search run to 2100-01-01, so daily rows far after
        // the start also block the entry.
        if (hasDailyRow(empNo, start, e))
            return (void)Refuse(medWKEX_BGN_DATE,
                QStringLiteral("근태예외기간에 일근태 자료가 존재하므로, 등록 할수 없습니다."),
                QStringLiteral("등록불가"));
    }
    // The start must lie after every other stored end of this employee. With a period ending on
    // 2024-03-31, a start on that day is refused and 2024-04-01 passes. Excluding the old start
    // keeps an edited row from colliding with itself.
    db::Query later(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB030MS WHERE EMP_NO = :pEMP_NO AND WKEX_END_DATE IS NOT NULL "
                       "AND WKEX_END_DATE >= :pSTART AND WKEX_BGN_DATE <> :pOLD_START"));
    // A new row has no remembered start; no stored start is blank.
    later.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pSTART"), start)
        .bind(QStringLiteral("pOLD_START"), inserting ? QStringLiteral(" ") : OldExceptionStart);
    later.exec();
    if (later.next() && later.int64(0) > 0)
        return (void)Refuse(medWKEX_BGN_DATE,
            QStringLiteral("근태예외시작일이 이미 등록된 근태예외종료일 이전 입니다.\r"
                           "(기 등록된 근태예외종료일 보다 크게 입력하세요)\r\r"
                           "근태예외시작일을 수정한 후 등록하시기 바랍니다."),
            QStringLiteral("등록불가"));
    // Moving a date must not change the status of days that already have daily rows, so the search
    // starts at the earlier of the old and new dates. Moving the start from 2024-03-10 to
    // 2024-03-01 searches from 2024-03-01 to 2100-01-01.
    if (!inserting) {
        if (start != OldExceptionStart && hasDailyRow(empNo, qMin(start, OldExceptionStart), kOpenExceptionEnd))
            return (void)Refuse(medWKEX_BGN_DATE,
                QStringLiteral("변경전 또는 변경후 근태예외시작일 이후로 일근태 자료가 존재합니다.\r"
                               "(근태예외시작일을 변경 할수 없습니다)"),
                QStringLiteral("변경불가"));
        // Open ends are replaced before comparing: closing an open exception on 2024-05-31
        // compares that day with 2100-01-01 and searches from 2024-05-31.
        const QString oldE = exceptionEndOrOpen(OldExceptionEnd);
        if (e != oldE && hasDailyRow(empNo, qMin(e, oldE), kOpenExceptionEnd))
            return (void)Refuse(medWKEX_END_DATE,
                QStringLiteral("변경전 또는 변경후 근태예외종료일 이후로 일근태 자료가 존재합니다.\r"
                               "(근태예외종료일을 변경 할수 없습니다)"),
                QStringLiteral("변경불가"));
    }
    const QString today = sqltext::workstationToday();
    // Saving an end before ExceptionToday locks the row for good on this screen, hence the
    // question. Only one question is asked: the one about a past start comes up only if this one
    // does not apply.
    if (e < ExceptionToday && end != OldExceptionEnd) {
        medWKEX_END_DATE->setFocus();
        if (MsgBox(QStringLiteral(
                       "근태예외종료일을 현재날짜 전으로 입력하면 변경/삭제 할수 없습니다.\r\r저장 하시겠습니까?"),
                QStringLiteral("저장"), MsgQuestion)
            != MsgYes)
            return;
    } else if (start != OldExceptionStart && start < today) {
        medWKEX_BGN_DATE->setFocus();
        if (MsgBox(QStringLiteral("근태예외시작일(%1)이 현재일(%2) 보다 작습니다.\r\r저장 하시겠습니까?")
                       .arg(start, today),
                QStringLiteral("저장"), MsgQuestion)
            != MsgYes)
            return;
    }
    const QString remark = cdsDef->fieldByName(QStringLiteral("WKEX_REM")).asString();

    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Both statements use the same parameter names, so one set of binds serves them; only the
    // UPDATE also needs the old start.
    db::Query q(db,
        inserting
            ? QStringLiteral("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, "
                             "WKEX_HOLI_EXCP_YN, WKEX_ACCU_EXCP_YN, WKEX_REM, U_EMP_NO, U_DATE, U_IP) VALUES "
                             "(:pEMP_NO, :pBGN, :pEND, :pWORK, :pHOLI, :pACCU, :pREM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QB030MS SET WKEX_BGN_DATE = :pBGN, WKEX_END_DATE = :pEND, "
                             "WKEX_WORK_EXCP_YN = :pWORK, WKEX_HOLI_EXCP_YN = :pHOLI, WKEX_ACCU_EXCP_YN = :pACCU, "
                             "WKEX_REM = :pREM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "WHERE EMP_NO = :pEMP_NO AND WKEX_BGN_DATE = :pOLD_START"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pBGN"), start)
        .bind(QStringLiteral("pEND"), end)
        .bind(QStringLiteral("pWORK"), work)
        .bind(QStringLiteral("pHOLI"), holi)
        .bind(QStringLiteral("pACCU"), accu)
        .bind(QStringLiteral("pREM"), remark);
    if (!inserting)
        q.bind(QStringLiteral("pOLD_START"), OldExceptionStart);
    forms::bindAudit(q);
    q.exec();
    // An open end is handed on as an empty SqlArg rather than as blank text.
    postSavedPeriod(empNo, QStringLiteral("WKEX_BGN_DATE"), start, QStringLiteral("WKEX_END_DATE"), end,
        end.isEmpty() ? SqlArg() : SqlArg(end), QStringLiteral("근태예외 등록이 완료 되었습니다."));
}

void TfrmQBI160::DoDelete()
{
    rgrDef->setFocus();
    const QString empNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    const QString start = cdsDef->fieldByName(QStringLiteral("WKEX_BGN_DATE")).asString();
    // The end is judged again here, so deletion does not rely on the button state alone.
    const QString e = exceptionEndOrOpen(cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString());
    if (e < ExceptionToday)
        return (void)Refuse(
            nullptr, QStringLiteral("종료된 근태예외 자료는 삭제 할수 없습니다."), QStringLiteral("삭제불가"));
    if (hasDailyRow(empNo, start, e))
        return (void)Refuse(nullptr, QStringLiteral("근태예외기간에 일근태 자료가 존재하므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"));
    QString question = QStringLiteral("사원번호 : [%1] %2\r시작일자 : %3\r\r")
                           .arg(empNo, cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), start);
    // A start on ExceptionToday already counts as under way, so the question mentions it.
    if (start <= ExceptionToday)
        question += QStringLiteral("근태예외가 이미 진행 중 입니다.\r");
    question += QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(question, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM QB030MS WHERE EMP_NO = :pEMP_NO AND WKEX_BGN_DATE = :pBGN"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pBGN"), start);
    q.exec();
    // The row leaves the data set only after the DELETE has run, which updates the list without a
    // new search.
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQBI160::RecordShown()
{
    // Edit and delete rights depend on the current row's end, so they are worked out again for
    // each row shown while browsing, but not during input.
    if (Mode == 1)
        SetInputState(1);
}
