/*
 * Maintains the appraisal periods: the list is read from QA200MS, the selected row is shown in an
 * input panel, and rows are added, changed or deleted from there. The two memos are bound to
 * fields of cdsQA200MS, while the three dates sit in unbound edits that RecordShown fills and
 * DoSave reads back. A changed appraisal date is saved against the value kept from before the
 * edit. Saving and deleting each commit to the database and bring the list row in line without a
 * new search.
 */
#include "personnel/records/QAI200.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQAI200::TfrmQAI200(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQAI200"));
    setWindowTitle(QStringLiteral("고과기간 관리"));
    cdsQA200MS = Builder::dataSet(this, QStringLiteral("cdsQA200MS"));
    rdgQA200MS = Builder(panDisp).grid(
        QStringLiteral("rdgQA200MS"), cdsQA200MS, { { "EVAL_DATE", "평가일자", 90 }, { "EVAL_TRG", "고과대상", 250 } });
    SetRecordList(cdsQA200MS, rdgQA200MS);
    // The update finds the period by the date it had before the edit.
    KeepValueOf(QStringLiteral("EVAL_DATE"));
    panInput->setFixedWidth(420);
    Builder in(panInput);
    medEVAL_DATE = in.dateEdit(QStringLiteral("medEVAL_DATE"), QStringLiteral("평가일자"));
    dmmEVAL_TRG = in.dbMemo(
        QStringLiteral("dmmEVAL_TRG"), QStringLiteral("고과대상"), cdsQA200MS, QStringLiteral("EVAL_TRG"), 120);
    // The list has no column for this field, so the memo is where the user sees it.
    dmmEVAL_KIND = in.dbMemo(QStringLiteral("dmmEVAL_KIND"), QStringLiteral("평가종류 및 평가시행"), cdsQA200MS,
        QStringLiteral("EVAL_KIND"), 160);
    Builder period = in.row();
    medEVAL_FROM_DATE = period.dateEdit(QStringLiteral("medEVAL_FROM_DATE"), QStringLiteral("입력기간"));
    medEVAL_TO_DATE = period.dateEdit(QStringLiteral("medEVAL_TO_DATE"), QStringLiteral("~"));
}

void TfrmQAI200::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    // Back in browse mode, a locked input panel hands the focus to the list, so that the keys
    // keep working.
    QWidget *focused = QApplication::focusWidget();
    // Mode is tested after the base call has run. A focus outside the input panel, such as on a
    // button, is left where it is.
    if (Mode <= 1 && (!focused || panInput->isAncestorOf(focused)))
        rdgQA200MS->setFocus(Qt::OtherFocusReason);
}

void TfrmQAI200::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    for (auto *button : { bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    AllowPrint = AllowPreview = AllowExcel = 0;
    SetInputState(0);
    // The check stands at the end, when the form is fully set up, and a refused user gets the
    // message before the screen closes.
    if (!FlagScreenOpens(this, SessionEmpInfo)) {
        MsgBox(QStringLiteral("고과담당자만 볼 수 있습니다."), QStringLiteral("사용불가"), MsgError);
        CloseScreen(this);
    }
}

void TfrmQAI200::InputStateSet(int state)
{
    // The second argument is the lock: states 0 and 1 pass true and close the inputs, states from
    // 2 up pass false and open them.
    SetPanelEditable(panInput, state < 2, true);
}

void TfrmQAI200::RecordShown()
{
    // A new row keeps the dates DoAdd gives it.
    if (cdsQA200MS->isEditing())
        return;
    // The date edits have no field binding, so each move to another row has to copy the values by
    // hand. During an edit the return above keeps typed dates from being overwritten by the old
    // ones.
    medEVAL_DATE->setText(Value(QStringLiteral("EVAL_DATE")));
    medEVAL_FROM_DATE->setText(Value(QStringLiteral("EVAL_FROM_DATE")));
    medEVAL_TO_DATE->setText(Value(QStringLiteral("EVAL_TO_DATE")));
}

void TfrmQAI200::DoSearch()
{
    cdsQA200MS->close();
    qryQuery->close();
    qryQuery->prepare(QStringLiteral("select EVAL_DATE, EVAL_TRG, EVAL_KIND, EVAL_FROM_DATE, EVAL_TO_DATE\n"
                                     "  from QA200MS\n"
                                     " order by EVAL_DATE desc"));
    qryQuery->exec();
    cdsQA200MS->open(*qryQuery);
    qryQuery->close();
    // The formats belong to the fields of the opened result, so this has to follow open().
    SetNumericFormats(cdsQA200MS);
    SetInputState(1);
}

// A new period starts on today's date.
void TfrmQAI200::DoAdd()
{
    // The base call comes first because it starts the new row; the date set after it then stays,
    // as RecordShown skips a row in edit.
    TfrmRecordForm::DoAdd();
    medEVAL_DATE->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    medEVAL_DATE->setFocus(Qt::OtherFocusReason);
}

void TfrmQAI200::DoSave()
{
    // The exit handling of the active control (the date checks) runs first.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        if (QWidget *next = forms::nextControl(this, focused, true))
            next->setFocus(Qt::TabFocusReason);
    QString evalDate, fromDate, toDate;
    // The appraisal date is the key of the period, so an empty one stops the save before the
    // transaction begins, and the focus returns to its edit.
    GetDateText(medEVAL_DATE, evalDate);
    if (evalDate.isEmpty()) {
        MsgBox(QStringLiteral("평가일자는 반드시 입력하세요"), QStringLiteral("입력오류"), MsgError);
        medEVAL_DATE->setFocus(Qt::OtherFocusReason);
        return;
    }
    GetDateText(medEVAL_FROM_DATE, fromDate);
    GetDateText(medEVAL_TO_DATE, toDate);
    // Makes the bound memos write their text into the fields, which are read for the binding
    // below.
    Q_EMIT cdsQA200MS->updateRecord();
    dbsDB().beginIfNone();
    // A new date of a period takes its evaluators and scores along (the keys cascade).
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral("INSERT INTO QA200MS (EVAL_DATE, EVAL_TRG, EVAL_KIND, EVAL_FROM_DATE, EVAL_TO_DATE,\n"
                             "                     U_EMP_NO, U_DATE, U_IP)\n"
                             "VALUES (:EVAL_DATE, :EVAL_TRG, :EVAL_KIND, :EVAL_FROM_DATE, :EVAL_TO_DATE,\n"
                             "        :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QA200MS\n"
                             "   SET EVAL_DATE = :EVAL_DATE, EVAL_TRG = :EVAL_TRG, EVAL_KIND = :EVAL_KIND,\n"
                             "       EVAL_FROM_DATE = :EVAL_FROM_DATE, EVAL_TO_DATE = :EVAL_TO_DATE,\n"
                             "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                             " WHERE EVAL_DATE = :OLD_EVAL_DATE"));
    q.bind(QStringLiteral("EVAL_DATE"), evalDate);
    q.bind(QStringLiteral("EVAL_TRG"), cdsQA200MS->fieldByName(QStringLiteral("EVAL_TRG")).asString());
    q.bind(QStringLiteral("EVAL_KIND"), cdsQA200MS->fieldByName(QStringLiteral("EVAL_KIND")).asString());
    q.bind(QStringLiteral("EVAL_FROM_DATE"), fromDate);
    q.bind(QStringLiteral("EVAL_TO_DATE"), toDate);
    forms::bindAudit(q);
    // Only the UPDATE has this parameter. If 2024-06-30 is changed to 2024-07-01, SET gets the new
    // date and WHERE the kept 2024-06-30, so the stored row is still found.
    if (Mode != 3)
        q.bind(QStringLiteral("OLD_EVAL_DATE"), KeptValue());
    q.exec();
    // The unbound dates are put into the row by hand before post(), otherwise the list would go on
    // showing the old ones.
    cdsQA200MS->fieldByName(QStringLiteral("EVAL_DATE")).setAsString(evalDate);
    cdsQA200MS->fieldByName(QStringLiteral("EVAL_FROM_DATE")).setAsString(fromDate);
    cdsQA200MS->fieldByName(QStringLiteral("EVAL_TO_DATE")).setAsString(toDate);
    cdsQA200MS->post();
    dbsDB().commit();
    SetInputState(1);
    SaveOk = 1;
}

void TfrmQAI200::DoDelete()
{
    if (!cdsQA200MS->isActive() || cdsQA200MS->isEmpty())
        return;
    if (widgets::Dialogs::instance().messageBox(this, QMessageBox::Question, QStringLiteral("확인"),
            QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString evalDate = cdsQA200MS->fieldByName(QStringLiteral("EVAL_DATE")).asString();
    // Scores stay with their period: a period that has any is not deleted.
    db::Query scores(dbsDB(), QStringLiteral("select count(*) from QA200DT where EVAL_DATE = :EVAL_DATE"));
    scores.bind(QStringLiteral("EVAL_DATE"), evalDate);
    scores.exec();
    // The count is compared as text: "0" lets the delete go on, while "3" stops it with a message.
    // This runs before the transaction is begun, so the early return leaves nothing open.
    if (scores.next() && scores.str(0) != QLatin1String("0")) {
        MsgBox(QStringLiteral("평가점수가 입력된 고과는 삭제할 수 없습니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QA200MS WHERE EVAL_DATE = :EVAL_DATE"));
    q.bind(QStringLiteral("EVAL_DATE"), evalDate);
    q.exec();
    dbsDB().commit();
    // The row that follows is shown.
    cdsQA200MS->deleteRecord();
    SaveOk = 1;
}
