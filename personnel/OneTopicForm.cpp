/*
 * Runs the search, insert, update and delete cycle of screens that edit one kind of record in a
 * list. The SQL and the checks come from hooks such as SearchSQL, InsertSQL and CheckSave, while
 * this code fixes the order of the steps. One shared query, qryQuery, serves all of them, and
 * recordList() is kept in step with the database by posting or deleting the same row. Mode decides
 * between insert and update, and KeptValue() supplies the old key. The rest are helpers for
 * employee numbers, dates and pieces of SQL.
 */
#include "personnel/OneTopicForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ControlKind.h"

using namespace insa;
using forms::Builder;

TfrmOneTopic::TfrmOneTopic(QWidget *parent)
    : TfrmRecordForm(parent)
{
    LookupCodesOnExit = true;
    ScrollSetsState = false;
}

void TfrmOneTopic::AddSearchEmployee()
{
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
}

// The two edits bind to recordList(), so the list must exist before this is called. The name is
// display only: it cannot be typed.
void TfrmOneTopic::AddInputEmployee(Builder &in)
{
    Builder line = in.row();
    dedEMP_NO = line.dbEdit(
        QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), recordList(), QStringLiteral("EMP_NO"), 80);
    ppwEMP_NO = line.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME
        = line.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), recordList(), QStringLiteral("EMP_K_NAME"), 70);
    dedEMP_K_NAME->setReadOnly(true);
    dedEMP_K_NAME->setEnabled(false);
}

// The combo boxes are searched for once, here, so a box added to panInput later gets no handler.
// The input panel must be complete before this runs.
void TfrmOneTopic::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AfterInsert(recordList()) = [this](QObject *) { TopicAfterInsert(); };
    // Every code combo box of the input panel writes its code (and name) into its field.
    for (auto *combo : panInput->findChildren<widgets::ComboBox *>())
        OnChange(combo)
            = [this](QObject *sender) { ComboToField(this, qobject_cast<QComboBox *>(sender), recordList()); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    SetInputState(0);
}

void TfrmOneTopic::HideOutput(bool excelToo)
{
    AllowPrint = AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    if (excelToo) {
        AllowExcel = 0;
        bbtExcel->hide();
    }
    SetButtonState();
}

void TfrmOneTopic::SetEmployeePopups(int searchFlags, int inputFlags)
{
    SetEmpPopup(ppwSearchEMP_NO, {}, searchFlags, 2, {}, false, {}, {}, {}, 2);
    SetEmpPopup(ppwEMP_NO, {}, inputFlags, 2, {}, false, {}, {}, {}, 2);
}

// Users with the department right start with the number as it is; the others start on their own.
void TfrmOneTopic::OpenOnOwnNumber()
{
    if (HasDeptRight(6, QString()))
        return;
    // setText runs the edit's OnChange (the name label empties).
    edtSearchEMP_NO->setText(SessionEmpNo);
}

// The defaults go in first, then the employee being searched for is copied over them. Either edit
// may be null, because a screen need not have called AddSearchEmployee or AddInputEmployee.
void TfrmOneTopic::TopicAfterInsert()
{
    InitNewRecord(this, recordList());
    if (edtSearchEMP_NO && dedEMP_NO && !edtSearchEMP_NO->text().isEmpty()) {
        recordList()->fieldByName(QStringLiteral("EMP_NO")).setAsString(edtSearchEMP_NO->text());
        recordList()->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(wlbSearchEMP_K_NAME->text());
    }
}

void TfrmOneTopic::RecordShown()
{
    // LoadRecordToControls picks the last item starting with the value: "R" would show the item
    // of "R1".
    for (auto *combo : panInput->findChildren<widgets::ComboBox *>()) {
        // The name of the combo box leads to its field. Only an equal code counts: with the items
        // "R1" and "R", the value "R" passes index 0 and stops at 1. An empty value, an unknown
        // code or a missing field leaves -1, nothing selected.
        const data::Field *field = recordList()->findField(binding::stemOf(combo));
        const QString value = field ? field->asString() : QString();
        int index = -1;
        for (int i = 0; i < combo->count() && index < 0; ++i)
            if (!value.isEmpty() && combo->codeAt(i) == value)
                index = i;
        combo->setCurrentIndex(index);
    }
}

// ---- Hooks

void TfrmOneTopic::BindSave(db::Query &query)
{
    forms::bindAudit(query);
    // Parameters find their values by name: "PEMP_NO" loses its "P" and takes the field EMP_NO.
    // Names that start with "PU_" are passed over, and a name without a field gets no value here.
    for (const QString &param : query.paramNames()) {
        if (!param.startsWith(u'P') || param.startsWith(QLatin1String("PU_")))
            continue;
        // Tested before the general rule, which would look for a field named "OLD_..." instead.
        // Each such parameter gets the same kept value, so a statement can carry only one old key
        // value.
        if (param.startsWith(QLatin1String("POLD_"))) {
            query.bind(param, KeptValue());
            continue;
        }
        if (data::Field *f = recordList()->findField(param.mid(1)))
            query.bind(param, f->asString());
    }
}

void TfrmOneTopic::DoSave()
{
    // Pending input must reach the fields first, since CheckSave and BindSave work on the record.
    FlushInput();
    if (!CheckSave())
        return;
    dbsDB().beginIfNone();
    // Mode 3 is a new record; any other mode updates.
    qryQuery->prepare(Mode == 3 ? InsertSQL() : UpdateSQL());
    BindSave(*qryQuery);
    qryQuery->exec();
    // CompleteRow runs after the statement, so what it fills in shows in the list but is not part
    // of what was just saved.
    if (recordList()->isEditing()) {
        CompleteRow();
        recordList()->post();
    }
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmOneTopic::DoDelete()
{
    if (recordGrid()->model() && recordList()->recNo() > 0)
        recordGrid()->setCurrentIndex(
            recordGrid()->model()->index(recordList()->recNo() - 1, recordGrid()->fixedColumns()));
    recordGrid()->setFocus(Qt::OtherFocusReason);
    if (!CheckDelete())
        return;
    if (MsgBox(DeleteText() + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    qryQuery->prepare(DeleteSQL());
    // Each parameter is one letter followed by a field name of the list, and the values come from
    // the current row. The row must therefore stay in the list until the statement has run.
    for (const QString &param : qryQuery->paramNames())
        qryQuery->bind(param, recordList()->fieldByName(param.mid(1)).asString());
    qryQuery->exec();
    recordList()->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmOneTopic::DoSearch()
{
    // A refused search sets Mode to 0 but leaves the rows of the last search in the list.
    if (!CheckSearch()) {
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    recordList()->close();
    qryQuery->close();
    qryQuery->prepare(SearchSQL());
    BindSearch(*qryQuery);
    qryQuery->exec();
    recordList()->open(*qryQuery);
    qryQuery->close();
    // The hook sees the opened list before the input state is set for it.
    SearchOpened();
    SetInputState(1);
}

void TfrmOneTopic::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    EnterControl(this, control);
}

// ---- Helpers of the screens

bool TfrmOneTopic::CheckEmpNo(QWidget *edit, const QString &caption)
{
    // The edit's own length limit is the required length: with a limit of 8, seven digits are
    // refused and the message asks for 8.
    const int length = binding::maxLengthOf(edit);
    if (GetControlProp(edit, 1).trimmed().size() == length)
        return true;
    return Refuse(edit, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), caption);
}

bool TfrmOneTopic::CheckSearchEmpNo(int flags)
{
    // With the department right the number may be partial or empty; without it a full number is
    // required.
    return HasDeptRight(flags, QString()) || CheckEmpNo(edtSearchEMP_NO, QStringLiteral("조건오류"));
}

bool TfrmOneTopic::CheckEmpAndDate(widgets::MaskEdit *dateEdit, const QString &dateLabel)
{
    const QString caption = QStringLiteral("입력오류");
    if (!CheckEmpNo(dedEMP_NO, caption))
        return false;
    if (!IsValidDate(dateEdit->text(), false))
        return Refuse(dateEdit, dateLabel + QStringLiteral("를 제대로 입력하세요."), caption);
    return true;
}

QString TfrmOneTopic::EmpIdentification() const
{
    return QStringLiteral("사원 : [") + dedEMP_NO->text() + QStringLiteral("] ") + dedEMP_K_NAME->text();
}

void TfrmOneTopic::BindEmpAndDates(db::Query &query, widgets::MaskEdit *from, widgets::MaskEdit *to)
{
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    query.bind(QStringLiteral("pMEXA_DATE_From"), DateOrDefault(from->text(), 2));
    query.bind(QStringLiteral("pMEXA_DATE_To"), DateOrDefault(to->text(), 3));
}

QString TfrmOneTopic::SearchEmpNo() const
{
    // In mode 3, a new record, "*" takes the place of the typed number. Used with EmpNoLikeSQL it
    // becomes the pattern "*%", which finds only numbers that begin with an asterisk.
    return Mode == 3 ? QStringLiteral("*") : edtSearchEMP_NO->text();
}

bool TfrmOneTopic::RowExists(const QString &sql, const QList<std::pair<QString, QString>> &values)
{
    // Uses a query of its own, so a check in the middle of a save or search leaves qryQuery alone.
    db::Query q(dbsDB(), sql);
    for (const auto &[name, value] : values)
        q.bind(name, value);
    q.exec();
    return q.next();
}

void TfrmOneTopic::CompleteEmpNames(const QString &asOfDate, bool fromOrders)
{
    const QString dept = fromOrders ? QStringLiteral("ANN_AFF_DEPT_NAME") : QStringLiteral("EMP_AFF_DEPT_NAME");
    const QString pos = fromOrders ? QStringLiteral("ANN_POS_NAME") : QStringLiteral("EMP_POS_NAME");
    const QString sql = EmpSQL(recordList()->fieldByName(QStringLiteral("EMP_NO")).asString(), EmpColsBasic, {},
        fromOrders ? SqlArg(asOfDate) : SqlArg(), fromOrders);
    // The names come back as one text in the order of the column list, department then position,
    // and are split in that order. The list must have fields with the same names as the columns.
    QStringList names { QString(), QString() };
    SplitText(names, GetQueryValues(sql, dept + u',' + pos, QStringLiteral(",")), QStringLiteral(","));
    recordList()->fieldByName(dept).setAsString(names.at(0));
    recordList()->fieldByName(pos).setAsString(names.at(1));
}

bool TfrmOneTopic::CheckDateDuplicate(
    widgets::MaskEdit *dateEdit, const QString &table, const QString &column, const QString &dateLabel)
{
    const QString date = dateEdit->text();
    // An unchanged date would find the record itself and be taken for a duplicate, so it passes
    // without a query.
    if (date == KeptValue())
        return true;
    const QString empNo = dedEMP_NO->text();
    // Table and column names cannot be bound as parameters, so they go into the text; the two
    // values are bound.
    if (!RowExists(QStringLiteral("select EMP_NO from %1 where EMP_NO = :pEMP_NO and %2 = :pDATE").arg(table, column),
            { { "pEMP_NO", empNo }, { "pDATE", date } }))
        return true;
    return Refuse(dateEdit,
        QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ") + dedEMP_K_NAME->text() + QStringLiteral("\r")
            + dateLabel + QStringLiteral(" : ") + date + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
        QStringLiteral("중복"));
}

// Each item holds the name first and the code second: expr "A" with the name "X" and code "1"
// gives CASE A WHEN '1' THEN 'X' END. A code outside the list yields null, or itself with
// elseValue. At least one item is needed, as CASE requires a WHEN.
QString TfrmOneTopic::DecodeSQL(const QString &expr, const forms::CodeItems &items, bool elseValue)
{
    QString sql = QStringLiteral("CASE ") + expr;
    for (const auto &[name, code] : items)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(code, name);
    return sql + (elseValue ? QStringLiteral(" ELSE ") + expr : QString()) + QStringLiteral(" END");
}

// The number works as a prefix: "12" gives the pattern "12%". COALESCE turns null into an empty
// text and so into "%", which matches each row whose column is not null; a null pattern would
// match none.
QString TfrmOneTopic::EmpNoLikeSQL(const QString &column)
{
    return column + QStringLiteral(" like COALESCE(CAST(:pEMP_NO AS VARCHAR(8)), '') || '%'");
}
