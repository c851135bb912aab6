/*
 * Keeps meal ticket requests (QI130MS), each with a date, an accounting department and three meal
 * counts, and issues and prints their tickets (QI130DT). Once ticket rows exist for a request,
 * editing and deleting are refused through refuseIssued(). Saving and deleting write the table by
 * SQL and then bring the cdsDef row into line without a new search. Printing issues the tickets if
 * there are none yet, prints them, raises PRN_CNT after a successful print and searches again.
 */
#include "facilities/canteen/QII130.h"

#include "database/procs/facilities/MealTickets.h"
#include "facilities/canteen/QIP130.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// These names serve both as fields of cdsDef and, with a "p" in front, as SQL parameters:
// FOOD_LUNCH_CNT is bound as pFOOD_LUNCH_CNT. Renaming one means changing the statements in DoSave
// too.
const char *const kCountFields[] = { "FOOD_BREAKFAST_CNT", "FOOD_LUNCH_CNT", "FOOD_DINNER_CNT" };

} // namespace

TfrmQII130::TfrmQII130(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII130"));
    setWindowTitle(QStringLiteral("식권발급"));
    medSearchAPPL_DAY = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchAPPL_DAY"), QStringLiteral("사용월"), QStringLiteral("9999-99;0;_"), 70);
    SetRecordList({ { QStringLiteral("FOOD_NO"), QStringLiteral("신청번호"), 80 },
        { QStringLiteral("FOOD_APPL_DATE"), QStringLiteral("사용일자"), 80 },
        { QStringLiteral("FOOD_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 140 },
        { QStringLiteral("FOOD_BREAKFAST_CNT"), QStringLiteral("조식신청수"), 70 },
        { QStringLiteral("FOOD_LUNCH_CNT"), QStringLiteral("중식신청수"), 70 },
        { QStringLiteral("FOOD_DINNER_CNT"), QStringLiteral("석식신청수"), 70 },
        { QStringLiteral("FOOD_TOT_CNT"), QStringLiteral("합  계"), 60 },
        { QStringLiteral("YN"), QStringLiteral("발급여부"), 60 } });
    Builder in(panInput);
    dbeFOOD_NO
        = in.dbEdit(QStringLiteral("dbeFOOD_NO"), QStringLiteral("신청번호"), cdsDef, QStringLiteral("FOOD_NO"), 80);
    // The number is never typed: DoSave draws it when a new request is stored.
    dbeFOOD_NO->setReadOnly(true);
    medFOOD_APPL_DATE = in.dateEdit(QStringLiteral("medFOOD_APPL_DATE"), QStringLiteral("사용일자"));
    Builder dept = in.row();
    dedFOOD_ACC_DEPT_CODE = dept.dbEdit(QStringLiteral("dedFOOD_ACC_DEPT_CODE"), QStringLiteral("회계부서"), cdsDef,
        QStringLiteral("FOOD_ACC_DEPT_CODE"), 45);
    dedFOOD_ACC_DEPT_CODE->setReadOnly(true);
    ppwFOOD_ACC_DEPT_CODE = dept.add<TDeptBtn>(QStringLiteral("ppwFOOD_ACC_DEPT_CODE"));
    dbeFOOD_ACC_DEPT_NAME
        = dept.dbEdit(QStringLiteral("dbeFOOD_ACC_DEPT_NAME"), {}, cdsDef, QStringLiteral("FOOD_ACC_DEPT_NAME"));
    dbeFOOD_ACC_DEPT_NAME->setReadOnly(true);
    dedFOOD_BREAKFAST_CNT = in.dbEdit(QStringLiteral("dedFOOD_BREAKFAST_CNT"), QStringLiteral("조식"), cdsDef,
        QStringLiteral("FOOD_BREAKFAST_CNT"), 60);
    dedFOOD_LUNCH_CNT = in.dbEdit(
        QStringLiteral("dedFOOD_LUNCH_CNT"), QStringLiteral("중식"), cdsDef, QStringLiteral("FOOD_LUNCH_CNT"), 60);
    dedFOOD_DINNER_CNT = in.dbEdit(
        QStringLiteral("dedFOOD_DINNER_CNT"), QStringLiteral("석식"), cdsDef, QStringLiteral("FOOD_DINNER_CNT"), 60);
    for (widgets::DBEdit *count : { dedFOOD_BREAKFAST_CNT, dedFOOD_LUNCH_CNT, dedFOOD_DINNER_CNT })
        count->setMaxLength(5);
    AllowPreview = 0;
    bbtPreview->hide();
    // Held as a function so that the date is asked for at each new request; a screen left open
    // past midnight does not draw numbers with yesterday's date.
    ServerDate = [] { return dbsDB().serverDate(); };
}

void TfrmQII130::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    ppwFOOD_ACC_DEPT_CODE->DeptAcc = true;
    ppwFOOD_ACC_DEPT_CODE->RefeDate = QDate::currentDate();
    // Takes the chosen department only after OK, with a code and a name in the row, a code that is
    // not blank, and a request being entered or edited. Otherwise the click changes nothing.
    ppwFOOD_ACC_DEPT_CODE->OnClick = [this](QObject *) {
        const QStringList &row = ppwFOOD_ACC_DEPT_CODE->ReturnValue;
        if (ppwFOOD_ACC_DEPT_CODE->ModalResult != mrOk || row.size() < 2 || row.at(0).trimmed().isEmpty()
            || !cdsDef->isEditing())
            return;
        SetValue(QStringLiteral("FOOD_ACC_DEPT_CODE"), row.at(0).trimmed());
        SetValue(QStringLiteral("FOOD_ACC_DEPT_NAME"), row.at(1).trimmed());
    };
    SetInputState(0);
}

// Lists the requests of the typed month, or all of them when the month is empty. The department is
// joined by outer join on the period that covers today, so a request whose department has no such
// period still appears, without a name. YN depends only on ticket rows existing, printed or not.
// In the total a NULL count is taken as 0: NULL, 12 and 3 give 15.
void TfrmQII130::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    const QString month = medSearchAPPL_DAY->text().trimmed();
    db::Query q(dbsDB(),
        QStringLiteral(
            "select A.FOOD_NO, A.FOOD_APPL_DATE, A.FOOD_ACC_DEPT_CODE, D.DEPT_NAME as FOOD_ACC_DEPT_NAME, "
            "       A.FOOD_BREAKFAST_CNT, A.FOOD_LUNCH_CNT, A.FOOD_DINNER_CNT, "
            "       COALESCE(A.FOOD_BREAKFAST_CNT, 0) + COALESCE(A.FOOD_LUNCH_CNT, 0) + COALESCE(A.FOOD_DINNER_CNT, 0) "
            "         as FOOD_TOT_CNT, "
            "       case when exists (select 1 from QI130DT T where T.FOOD_NO = A.FOOD_NO) then '○' else 'X' end as YN "
            "  from QI130MS A "
            "  left outer join QA160MS_DATE D on D.DEPT_CODE = A.FOOD_ACC_DEPT_CODE "
            "       and D.BGN_DATE <= :pTODAY and D.END_DATE >= :pTODAY "
            " where (:pALL = 'Y' or SUBSTR(A.FOOD_APPL_DATE, 1, 7) = :pMONTH) "
            " order by A.FOOD_NO"));
    // The edit gives the month without its dash, while the dates are compared with one: "202403"
    // becomes "2024-03". For an empty month the text is just "-", which does no harm because pALL
    // is then 'Y' and the comparison is not needed.
    q.bind(QStringLiteral("pTODAY"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
        .bind(QStringLiteral("pALL"), month.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind(QStringLiteral("pMONTH"), month.left(4) + u'-' + month.mid(4, 2));
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDefAfterScroll();
    SetInputState(1);
}

// Used after issuing, when YN has to be read afresh. The result of locate() is not checked: if the
// request is outside the searched month, the row that is current after the search stays current.
// The last call shows whichever row that is.
void TfrmQII130::searchAndLocate(const QString &foodNo)
{
    DoSearch();
    cdsDef->locate(QStringLiteral("FOOD_NO"), { foodNo });
    cdsDefAfterScroll();
}

void TfrmQII130::DoAdd()
{
    TfrmRecordForm::DoAdd();
    // The base class may come back without a new row when its search leaves Mode at 0; there is
    // then nothing to fill in.
    if (!cdsDef->isEditing())
        return;
    // Counts start at "0", so the user types only the meals that are wanted.
    for (const char *field : kCountFields)
        SetValue(QLatin1String(field), QStringLiteral("0"));
    medFOOD_APPL_DATE->setFocus();
}

// Counts the ticket rows of a request and those printed at least once. Three rows with PRN_CNT 1,
// 0 and NULL give tickets 3 and printed 1, since NULL > 0 is not true. With no rows SUM yields
// NULL, which COALESCE turns into 0.
TfrmQII130::TicketState TfrmQII130::ticketState(const QString &foodNo)
{
    db::Query q(dbsDB(),
        QStringLiteral("select COUNT(*), COALESCE(SUM(case when PRN_CNT > 0 then 1 else 0 end), 0) "
                       "  from QI130DT where FOOD_NO = :pFOOD_NO"));
    q.bind(QStringLiteral("pFOOD_NO"), foodNo).exec();
    TicketState state;
    if (q.next()) {
        state.tickets = q.str(0).toInt();
        state.printed = q.str(1).toInt();
    }
    return state;
}

// Returns true when the action must stop, after telling the user why. One ticket row is enough,
// even if it was never printed. An empty number belongs to a row not yet stored and is let
// through.
bool TfrmQII130::refuseIssued(const QString &foodNo, const QString &caption)
{
    if (foodNo.isEmpty() || ticketState(foodNo).tickets == 0)
        return false;
    MsgBox(
        QStringLiteral("신청번호[") + foodNo + QStringLiteral("] 관련 식권이 발급되었으므로, 수정/삭제 할수 없습니다."),
        caption, MsgError);
    return true;
}

void TfrmQII130::DoEdit()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty()
        || refuseIssued(Value(QStringLiteral("FOOD_NO")), QStringLiteral("수정불가"))) {
        // Puts the screen back into browsing, as otherwise the toolbar would stay in edit mode
        // without a row being edited.
        Mode = 1;
        SetButtonState();
        return;
    }
    TfrmRecordForm::DoEdit();
    medFOOD_APPL_DATE->setFocus();
}

void TfrmQII130::DoSave()
{
    // Has to come first: the checks and the SQL below read the row through Value(), not the
    // controls.
    FlushInput();
    // Checks both the typed text and the field, because the date edit is not bound and its date
    // reaches the row only by way of FlushInput().
    if (!IsValidDate(medFOOD_APPL_DATE->text(), false) || Value(QStringLiteral("FOOD_APPL_DATE")).isEmpty()) {
        Refuse(medFOOD_APPL_DATE, QStringLiteral("사용일자를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (Value(QStringLiteral("FOOD_ACC_DEPT_CODE")).trimmed().isEmpty()) {
        Refuse(ppwFOOD_ACC_DEPT_CODE, QStringLiteral("회계부서를 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    int total = 0;
    for (widgets::DBEdit *edit : { dedFOOD_BREAKFAST_CNT, dedFOOD_LUNCH_CNT, dedFOOD_DINNER_CNT }) {
        const std::optional<int> count = facilities::mealCount(Value(binding::stemOf(edit)));
        if (!count) {
            Refuse(edit, QStringLiteral("신청수를 제대로 입력하세요."), QStringLiteral("입력오류"));
            return;
        }
        // Writes the parsed number back, so the later binding reads exactly the value that was
        // checked. The sum goes into the list's total column: 10, 25 and 0 give 35.
        SetValue(binding::stemOf(edit), QString::number(*count));
        total += *count;
    }
    db::Connection &db = dbsDB();
    QString foodNo = Value(QStringLiteral("FOOD_NO"));
    // Asked again although DoEdit already did, because tickets may have been issued from another
    // workstation while the row was being edited.
    if (Mode == 2 && refuseIssued(foodNo, QStringLiteral("수정불가")))
        return;
    // Opened before the number is drawn, so that drawing it and inserting the request belong to
    // one transaction; if no number is left, it is rolled back.
    db.beginIfNone();
    if (Mode == 3) {
        const std::optional<QString> drawn = facilities::nextMealRequestNo(db, ServerDate(), { SessionEmpNo, LocalIP });
        if (!drawn) {
            db.rollback();
            MsgBox(QStringLiteral("신청번호가 모두 사용되었습니다."), QStringLiteral("입력오류"), MsgError);
            return;
        }
        foodNo = *drawn;
    }
    // Insert and update use the same parameter names, so the single set of bindings below fits
    // both.
    db::Query q(db,
        Mode == 3
            ? QStringLiteral("insert into QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, "
                             "FOOD_LUNCH_CNT, FOOD_DINNER_CNT, U_EMP_NO, U_DATE, U_IP) values (:pFOOD_NO, "
                             ":pFOOD_APPL_DATE, :pFOOD_ACC_DEPT_CODE, :pFOOD_BREAKFAST_CNT, :pFOOD_LUNCH_CNT, "
                             ":pFOOD_DINNER_CNT, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("update QI130MS set FOOD_APPL_DATE = :pFOOD_APPL_DATE, "
                             "FOOD_ACC_DEPT_CODE = :pFOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT = :pFOOD_BREAKFAST_CNT, "
                             "FOOD_LUNCH_CNT = :pFOOD_LUNCH_CNT, FOOD_DINNER_CNT = :pFOOD_DINNER_CNT, "
                             "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP where FOOD_NO = :pFOOD_NO"));
    q.bind(QStringLiteral("pFOOD_NO"), foodNo)
        .bind(QStringLiteral("pFOOD_APPL_DATE"), Value(QStringLiteral("FOOD_APPL_DATE")))
        .bind(QStringLiteral("pFOOD_ACC_DEPT_CODE"), Value(QStringLiteral("FOOD_ACC_DEPT_CODE")).trimmed());
    for (const char *field : kCountFields)
        q.bind(QStringLiteral("p") + QLatin1String(field), qint64(Value(QLatin1String(field)).toInt()));
    forms::bindAudit(q);
    q.exec();
    // The list is not searched again after saving, so the values the user did not type are set by
    // hand: the number, the total and, for a new request, "X", as it has no tickets yet. An edited
    // request needs no change of YN, since one with tickets was refused above.
    SetValue(QStringLiteral("FOOD_NO"), foodNo);
    SetValue(QStringLiteral("FOOD_TOT_CNT"), QString::number(total));
    if (Mode == 3)
        SetValue(QStringLiteral("YN"), QStringLiteral("X"));
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII130::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString foodNo = Value(QStringLiteral("FOOD_NO"));
    // Checked before the question, so nobody is asked to confirm a deletion that cannot be made.
    if (refuseIssued(foodNo, QStringLiteral("삭제불가")))
        return;
    if (MsgBox(QStringLiteral("신청번호 : ") + foodNo + QStringLiteral("\r삭제 하시겠습니까?"), QStringLiteral("삭제"),
            MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from QI130MS where FOOD_NO = :pFOOD_NO"));
    q.bind(QStringLiteral("pFOOD_NO"), foodNo).exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// Issues the request (once) and prints its tickets. Tickets that exist but were never printed
// (a print that failed or was cancelled) are printed again without issuing anew.
void TfrmQII130::DoPrint()
{
    // A row being edited is refused because the request is issued from the values in the row,
    // which must be the stored ones.
    if (!cdsDef->isActive() || cdsDef->isEmpty() || cdsDef->isEditing())
        return;
    const QString foodNo = Value(QStringLiteral("FOOD_NO"));
    if (MsgBox(QStringLiteral("신청번호 : [") + foodNo + QStringLiteral("] \r신청일자 : [")
                + Value(QStringLiteral("FOOD_APPL_DATE")) + QStringLiteral("] \r발급 하시겠습니까?"),
            QStringLiteral("발급"), MsgQuestion)
        != MsgYes)
        return;
    // Read after the user has confirmed, so tickets issued while the question was open are taken
    // into account.
    const TicketState state = ticketState(foodNo);
    // One printed ticket is enough to refuse the whole request.
    if (state.printed > 0) {
        MsgBox(QStringLiteral("신청번호[") + foodNo + QStringLiteral("] 관련 식권은 이미 발급되었습니다."),
            QStringLiteral("출력불가"), MsgError);
        return;
    }
    if (state.tickets == 0) {
        // The procedure receives the request's values as text, each under its field name with "p"
        // in front, together with the employee number and the local address.
        db::StoredProc proc(dbsDB(), QStringLiteral("PR_QII130_01"));
        for (const char *field : { "FOOD_NO", "FOOD_APPL_DATE", "FOOD_ACC_DEPT_CODE", "FOOD_BREAKFAST_CNT",
                 "FOOD_LUNCH_CNT", "FOOD_DINNER_CNT" })
            proc.setParam(QStringLiteral("p") + QLatin1String(field), Value(QLatin1String(field)));
        proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        proc.setParam(QStringLiteral("pU_IP"), LocalIP);
        proc.execProc();
    }
    PrintMealTickets(foodNo);
    // Runs whether or not printing succeeded: the issued tickets exist either way, so YN has to
    // change from "X" to "○".
    searchAndLocate(foodNo);
}

// Goes through the real issue and print, not a view on screen; the constructor hides the preview
// button.
void TfrmQII130::DoPreview()
{
    DoPrint();
}

// Prints the existing tickets of a request and returns true only if the printer took them. The
// inner joins leave out a ticket whose department or issuing employee has no master row. With
// nothing to print it returns false without a message, while a failed print shows the reason.
bool TfrmQII130::PrintMealTickets(const QString &foodNo)
{
    db::Query q(dbsDB(),
        QStringLiteral("select T.FOOD_NO_SEQ, T.FOOD_APPL_DATE, T.FOOD_KIND, C.AFF_DEPT_NAME, E.EMP_K_NAME "
                       "  from QI130DT T "
                       "  join QI130MS A on A.FOOD_NO = T.FOOD_NO "
                       "  join QA160MS C on C.AFF_DEPT_CODE = A.FOOD_ACC_DEPT_CODE "
                       "  join QA010MS E on E.EMP_NO = T.U_EMP_NO "
                       " where T.FOOD_NO = :pFOOD_NO "
                       " order by T.FOOD_NO_SEQ"));
    q.bind(QStringLiteral("pFOOD_NO"), foodNo).exec();
    QList<MealTicket> tickets;
    while (q.next())
        tickets << MealTicket { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) };
    q.close();
    if (tickets.isEmpty())
        return false;
    TfrmQIP130 form;
    form.SetTickets(tickets);
    const print::PrintOutcome outcome = print::printOnDefaultPrinter(this, form.qrpReport);
    if (!outcome.printed()) {
        MsgBox(
            QStringLiteral("신청번호[") + foodNo + QStringLiteral("] 식권을 출력하지 못했습니다.\r") + outcome.reason,
            QStringLiteral("출력오류"), MsgError);
        return false;
    }
    // Reached only after a successful print. ticketState() reads PRN_CNT, so a failed print leaves
    // it unchanged and DoPrint can print the same tickets again.
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query count(
        db, QStringLiteral("update QI130DT set PRN_CNT = COALESCE(PRN_CNT, 0) + 1 where FOOD_NO_SEQ = :pSEQ"));
    // One statement is bound anew for each ticket and raises only the tickets that were printed;
    // PRN_CNT goes from NULL to 1 or from 1 to 2.
    for (const MealTicket &t : std::as_const(tickets))
        count.bind(QStringLiteral("pSEQ"), t.seq).exec();
    db.commit();
    return true;
}

// The base class handles the key first and the number filter gets what it left. The key is passed
// by reference, so the filter can change it before the count edit receives it.
void TfrmQII130::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    if (control == dedFOOD_BREAKFAST_CNT || control == dedFOOD_LUNCH_CNT || control == dedFOOD_DINNER_CNT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
