/*
 * Processes personnel orders in batches: finds a batch by its ten-character number, edits single
 * orders and confirms one or all of them. DoSearch loads the batch into cdsList, which the grid
 * and the input controls share, and InputStateSet derives the permitted actions from the current
 * row. The order code drives the panel, as SetAnnCodeInput opens and locks fields by the code
 * lists below. Saving and confirming pass the values to check functions in insa::personnel and
 * write only when no refusal comes back. A filled ANN_FIX_DATE marks an order as confirmed, which
 * closes it to editing, deletion and single confirmation.
 */
#include "personnel/orders/QAI150.h"
#include "platform/widgets/TextFit.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Dialogs.h"

#include <QDate>
#include <type_traits>

using namespace insa;
using forms::Builder;
using personnel::OrderRefusal;
using personnel::OrderValues;

namespace {

// The fields that an order code opens for input.
const char *const kPosCodes = "01,02,03,05,22,26,28,31,36,23";
// Opens the same codes as the position list, and 04 and 34 as well.
const char *const kClsCodes = "01,02,03,04,05,22,23,26,28,31,34,36";
// 13 and 32 belong here although they are orders without a duty: the field has to stay open, or
// SetAnnCodeInput would empty it instead of keeping the "09" it fills in.
const char *const kDutyCodes = "01,02,03,08,09,13,14,15,16,18,22,23,25,26,28,31,32,36";
// Differs from the accounting list below by 17 and 19, which change the personnel department
// alone.
const char *const kAffDeptCodes = "01,02,03,08,09,13,14,15,16,17,18,19,22,23,25,26,28,31,36";
const char *const kAccDeptCodes = "01,02,03,08,09,13,14,15,16,18,22,23,25,26,28,31,36";
const char *const kReinDateCodes = "11";
// Apart from 10, these codes share one extra question in bbtFixOneClick; 10 has a question of its
// own there.
const char *const kInterCodes = "10,27,29,30";
// Orders without a duty: the duty is "09" (없음).
const char *const kNoDutyCodes = "13, 32";

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

namespace insa::personnel {

// Builds a fragment of a select list, not a whole statement. The query that takes it has to give
// the order table the alias A, and has to add at least one more column, since the text ends in a
// comma.
QString orderCodeColumnsSQL()
{
    // Pairs a code column with its name: name("Q005", "ANN_POS_CODE", "ANN_POS_NAME") gives the
    // name of A.ANN_POS_CODE under head Q005, with ANN_POS_NAME as its alias. The aliases have to
    // match the field names that the grid and the name edits are bound to.
    const auto name = [](const char *head, const char *column, const char *alias) -> QString {
        return CodeNameSQL(QString::fromLatin1(head), SqlExpr(QStringLiteral("A.") + QLatin1String(column))) + u' '
            + QLatin1String(alias) + QStringLiteral(",\n");
    };
    return QStringLiteral("A.ANN_SEQ_NO,\nA.ANN_DATE,\nA.ANN_CODE,\n") + name("Q041", "ANN_CODE", "ANN_NAME")
        + QStringLiteral("A.ANN_REAS_CODE,\n") + name("Q042", "ANN_REAS_CODE", "ANN_REAS_NAME")
        + QStringLiteral("A.ANN_NO,\nA.ANN_FIX_DATE,\nA.ANN_POS_CODE,\n") + name("Q005", "ANN_POS_CODE", "ANN_POS_NAME")
        + QStringLiteral("A.ANN_CLS_CODE,\n") + name("Q006", "ANN_CLS_CODE", "ANN_CLS_NAME")
        + QStringLiteral("A.ANN_SAL_CLS_CODE,\n") + name("Q007", "ANN_SAL_CLS_CODE", "ANN_SAL_CLS_NAME")
        + QStringLiteral("A.ANN_DUTY_CODE,\n") + name("Q008", "ANN_DUTY_CODE", "ANN_DUTY_NAME")
        + QStringLiteral("A.ANN_WORK_CODE,\n") + name("Q009", "ANN_WORK_CODE", "ANN_WORK_NAME");
}

// Tints the confirmation date cell of each row where it is empty. The column is recognised by its
// field name and not by its position, so the same handler suits grids with other columns. The
// handler keeps the grid pointer and is attached to that same grid.
void markUnconfirmed(widgets::Grid *grid)
{
    OnDrawCell(grid) = [grid](QObject *, int row, int column, widgets::CellStyle &style) {
        if (grid->column(column).field == QLatin1String("ANN_FIX_DATE") && grid->cellText(row, column).isEmpty())
            style.background = QColor(200, 220, 255);
    };
}

} // namespace insa::personnel

TfrmQAI150::TfrmQAI150(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQAI150"));
    setWindowTitle(q("발령처리"));

    // Search: the order number of the batch.
    Builder s(panSearch);
    edtSearchANN_NO = s.edit(QStringLiteral("edtSearchANN_NO"), q("발령번호"), 90, 10);
    ppwSearchANN_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchANN_NO"));
    wlbSearchANN_NO_NAME = s.label(QStringLiteral("wlbSearchANN_NO_NAME"), QString());
    s.layout()->addStretch();

    bbtPrint->setVisible(false);
    bbtPreview->setVisible(false);
    bbtFixOne = addBarButton(QStringLiteral("bbtFixOne"), q("개별확정"));
    bbtFixAll = addBarButton(QStringLiteral("bbtFixAll"), q("전체확정"));
    connect(bbtFixOne, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAI150::bbtFixOneClick));
    connect(bbtFixAll, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAI150::bbtFixAllClick));

    // The orders of the batch.
    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    // Position and class appear twice under the same captions. The HS_ columns on the left show
    // the employee's own standing as DoSearch finds it, the ANN_ columns on the right what the
    // order sets.
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
        { { "EMP_NO", q("사원번호"), 70 }, { "EMP_K_NAME", q("성명"), 70 }, { "HS_ANN_AFF_DEPT_NAME", q("부서"), 110 },
            { "HS_ANN_POS_NAME", q("직위"), 60 }, { "HS_ANN_CLS_NAME", q("직급"), 60 },
            { "ANN_DATE", q("발령일자"), 80 }, { "ANN_NAME", q("발령구분"), 80 },
            { "ANN_REAS_NAME", q("발령사유"), 80 }, { "ANN_FIX_DATE", q("확정일자"), 80 },
            { "ANN_POS_NAME", q("직위"), 60 }, { "ANN_CLS_NAME", q("직급"), 60 }, { "ANN_DUTY_NAME", q("직책"), 60 },
            { "ANN_WORK_NAME", q("직무"), 60 }, { "ANN_AFF_DEPT_NAME", q("인사부서"), 110 },
            { "ANN_ACC_DEPT_NAME", q("회계부서"), 110 }, { "ANN_REIN_DATE", q("복직예정일"), 80 },
            { "ANN_REM", q("비고"), 150 } });
    // Employee number and name stay in view while the many other columns scroll.
    rgrList->setFixedColumns(2);
    connect(rgrList, &widgets::Grid::titleClicked, this,
        [this](int column) { cdsList->setIndexFieldNames(rgrList->column(column).field); });

    // One order, bound to the grid's row by name.
    panListInput = Builder(panInput).panel(QStringLiteral("panListInput"));
    Builder in(panListInput);
    // Builds one line of the panel: code edit, look-up button and read-only name. Control names
    // are made from the field name, since refuse and the binding functions find controls by name.
    // The button comes in as a reference to the member pointer, so its declared type decides which
    // kind of button is created.
    const auto code = [&](const char *stem, const char *caption, int length, auto *&button) {
        Builder line = in.row();
        auto *edit
            = line.dbEdit(QStringLiteral("ded") + QLatin1String(stem), q(caption), cdsList, QLatin1String(stem), 50);
        edit->setMaxLength(length);
        // As wide as its longest code.
        edit->setFixedWidth(std::max(50, widgets::textWidth(edit, QString(length, u'0')) + 12));
        using Button = std::remove_reference_t<decltype(*button)>;
        // The prefix follows the button type: ppd for a department button, ppw for the others.
        button = line.add<Button>(
            (std::is_same_v<Button, TDeptBtn> ? QStringLiteral("ppd") : QStringLiteral("ppw")) + QLatin1String(stem));
        QString nameField = QString::fromLatin1(stem);
        // Replaces the five characters of "_CODE": ANN_POS_CODE has 12, the first 7 give ANN_POS,
        // and the name field becomes ANN_POS_NAME. EMP_NO does not follow this pattern and gets
        // EMP_K_NAME. A new code field has to end in "_CODE" for this to work.
        nameField = nameField.endsWith(QLatin1String("EMP_NO"))
            ? QStringLiteral("EMP_K_NAME")
            : nameField.left(nameField.size() - 5) + QStringLiteral("_NAME");
        auto *name = line.dbEdit(QStringLiteral("ded") + nameField, QString(), cdsList, nameField);
        name->setReadOnly(true);
        return std::pair { edit, name };
    };
    std::tie(dedEMP_NO, dedEMP_K_NAME) = code("EMP_NO", "사원번호", 8, ppwEMP_NO);
    medANN_DATE = in.dateEdit(QStringLiteral("medANN_DATE"), q("발령일자"));
    std::tie(dedANN_CODE, dedANN_NAME) = code("ANN_CODE", "발령구분", 2, ppwANN_CODE);
    std::tie(dedANN_REAS_CODE, dedANN_REAS_NAME) = code("ANN_REAS_CODE", "발령사유", 2, ppwANN_REAS_CODE);
    std::tie(dedANN_POS_CODE, dedANN_POS_NAME) = code("ANN_POS_CODE", "직위", 2, ppwANN_POS_CODE);
    std::tie(dedANN_CLS_CODE, dedANN_CLS_NAME) = code("ANN_CLS_CODE", "직급", 2, ppwANN_CLS_CODE);
    std::tie(dedANN_DUTY_CODE, dedANN_DUTY_NAME) = code("ANN_DUTY_CODE", "직책", 2, ppwANN_DUTY_CODE);
    std::tie(dedANN_WORK_CODE, dedANN_WORK_NAME) = code("ANN_WORK_CODE", "직무", 2, ppwANN_WORK_CODE);
    std::tie(dedANN_AFF_DEPT_CODE, dedANN_AFF_DEPT_NAME)
        = code("ANN_AFF_DEPT_CODE", "인사부서", 4, ppdANN_AFF_DEPT_CODE);
    std::tie(dedANN_ACC_DEPT_CODE, dedANN_ACC_DEPT_NAME)
        = code("ANN_ACC_DEPT_CODE", "회계부서", 4, ppdANN_ACC_DEPT_CODE);
    dedANN_FIX_DATE
        = in.dbEdit(QStringLiteral("dedANN_FIX_DATE"), q("확정일자"), cdsList, QStringLiteral("ANN_FIX_DATE"));
    // The date is never typed; it arrives through the confirmation.
    dedANN_FIX_DATE->setReadOnly(true);
    medANN_REIN_DATE = in.dateEdit(QStringLiteral("medANN_REIN_DATE"), q("복직예정일"));
    dedANN_REM = in.dbEdit(QStringLiteral("dedANN_REM"), q("비고"), cdsList, QStringLiteral("ANN_REM"));
    dedANN_REM->setMaxLength(200);
    dckANN_INTER_YN
        = in.dbCheck(QStringLiteral("dckANN_INTER_YN"), q("중간정산선택"), cdsList, QStringLiteral("ANN_INTER_YN"));
    dckANN_INTER_YN->setValues(QStringLiteral("Y"), QStringLiteral("N"));
    in.layout()->addStretch();
}

void TfrmQAI150::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // The templates' handlers, shared with every code edit, look-up button and the dataset.
    OnChange(dedEMP_NO) = [this](QObject *sender) { dedEMP_NOChange(sender); };
    // One handler serves several controls and tells them apart by the sender, so the names of
    // these methods mention only the employee number, the control they are first attached to.
    OnClick(ppwEMP_NO) = [this](QObject *sender) { ppwEMP_NOClick(sender); };
    OnMouseUp(ppwEMP_NO) = [this](QObject *sender) { ppwEMP_NOMouseUp(sender); };
    AfterInsert(cdsList) = [this](QObject *sender) { cdsListAfterInsert(sender); };
    SetRecordList(cdsList, rgrList);
    // The employee of a stored order is not changed.
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
    personnel::markUnconfirmed(rgrList);
    // Takes the handlers set above from the template controls, so they have to be assigned before
    // this call.
    InitFormControls(this, dedEMP_NO, ppwEMP_NO, nullptr, nullptr, cdsList, rgrList);
    // When the check fails, the screen stays without a proposed number, without look-up settings
    // and without its first input state.
    if (!CheckHrScreen(this))
        return;

    // Proposes the highest order number in the table as the batch to search for.
    edtSearchANN_NO->setText(db::Query::scalar(dbsDB(), QStringLiteral("SELECT MAX(ANN_NO) FROM QA140MS")));

    SetCodePopup(ppwSearchANN_NO, 7, QString(), {}, 2);
    // The condition leaves out employees who have a retirement date.
    SetEmpPopup(ppwEMP_NO, SqlExpr("  and A.EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // Order codes 06 and 07 are not offered for selection on this screen.
    SetCodePopup(ppwANN_CODE, 0, QStringLiteral("Q041"), SqlExpr(" and DETAIL not in ('06', '07')"), 2);
    SetCodePopup(ppwANN_REAS_CODE, 0, QStringLiteral("Q042"), {}, 2);
    SetCodePopup(ppwANN_POS_CODE, 0, QStringLiteral("Q005"), {}, 2);
    SetCodePopup(ppwANN_DUTY_CODE, 0, QStringLiteral("Q008"), {}, 2);
    SetCodePopup(ppwANN_WORK_CODE, 0, QStringLiteral("Q009"), {}, 2);
    SetCodePopup(ppwANN_CLS_CODE, 0, QStringLiteral("Q006"), {}, 2);
    // The two department buttons differ in this flag: personnel departments on one, accounting
    // departments on the other. DoSearch makes the same distinction with the last argument of
    // DeptPathSQL.
    ppdANN_AFF_DEPT_CODE->DeptAcc = false;
    ppdANN_ACC_DEPT_CODE->DeptAcc = true;

    SetInputState(0);
}

// Reads a value of the current row as text and gives an empty string where there is none: closed
// dataset, empty list or unknown field. Callers thus cannot tell a missing row from an empty
// value. A new record in an empty list is still read, because the dataset is then editing.
QString TfrmQAI150::field(const QString &name) const
{
    if (!cdsList->isActive() || (cdsList->isEmpty() && !cdsList->isEditing()))
        return QString();
    data::Field *f = cdsList->findField(name);
    return f ? f->asString() : QString();
}

// Takes a copy of the row's values from the dataset, not from the controls. Text still waiting in
// a control is therefore missing unless it was written to its field first, as DoSave does. The
// copy also stays valid after the row is deleted or the list is loaded again.
OrderValues TfrmQAI150::currentOrder() const
{
    OrderValues o;
    o.empNo = field(QStringLiteral("EMP_NO"));
    o.annSeqNo = field(QStringLiteral("ANN_SEQ_NO"));
    o.annDate = field(QStringLiteral("ANN_DATE"));
    o.annCode = field(QStringLiteral("ANN_CODE"));
    o.annName = field(QStringLiteral("ANN_NAME"));
    o.annReasCode = field(QStringLiteral("ANN_REAS_CODE"));
    o.annPosCode = field(QStringLiteral("ANN_POS_CODE"));
    o.annClsCode = field(QStringLiteral("ANN_CLS_CODE"));
    o.annDutyCode = field(QStringLiteral("ANN_DUTY_CODE"));
    o.annWorkCode = field(QStringLiteral("ANN_WORK_CODE"));
    o.annAffDeptCode = field(QStringLiteral("ANN_AFF_DEPT_CODE"));
    o.annAccDeptCode = field(QStringLiteral("ANN_ACC_DEPT_CODE"));
    o.annReinDate = field(QStringLiteral("ANN_REIN_DATE"));
    o.annFixDate = field(QStringLiteral("ANN_FIX_DATE"));
    return o;
}

// Shows a refusal and leads the user to the field it names. The control is found by name, first as
// a date edit and then as a bound edit: ANN_DATE gives medANN_DATE, ANN_POS_CODE finds no "med"
// control and gives dedANN_POS_CODE. A refusal without a field shows the message alone.
void TfrmQAI150::refuse(const OrderRefusal &refusal)
{
    QWidget *control = nullptr;
    if (!refusal.field.isEmpty()) {
        control = binding::component<QWidget>(this, QStringLiteral("med") + refusal.field);
        if (!control)
            control = binding::component<QWidget>(this, QStringLiteral("ded") + refusal.field);
    }
    // A locked control does not take the focus.
    Refuse(control && control->isEnabled() ? control : nullptr, refusal.message, refusal.caption);
}

// Compares the text of the control, not the field, because it is called while the code is being
// typed. Only whole codes match: "1" is neither "01" nor "10", so a half-typed or empty code is in
// no list and locks the fields that depend on it.
bool TfrmQAI150::AnnCodeIn(const QString &list) const
{
    const QString code = dedANN_CODE->text();
    for (const QString &item : list.split(u','))
        if (item.trimmed() == code)
            return true;
    return false;
}

// Asks the database rules whether the current order may still be changed; the action only words
// the message. Shows the refusal itself, so callers just have to stop on false.
bool TfrmQAI150::CheckEditable(const QString &action)
{
    const auto refusal = personnel::checkEditable(dbsDB(), action, field(QStringLiteral("EMP_NO")),
        field(QStringLiteral("ANN_SEQ_NO")), field(QStringLiteral("ANN_FIX_DATE")));
    if (refusal)
        MsgBox(refusal->message, refusal->caption, MsgError);
    return !refusal;
}

// Fits the panel to the order code. Code 10 opens only the interim settlement check and code 11
// only the return date, while 13 opens the duty and both departments. It runs on each change of
// the code and each change of input state, so it has to give the same result when repeated.
void TfrmQAI150::SetAnnCodeInput()
{
    // Locked fields are emptied only while a row is being written; a browsed row keeps its values.
    const bool clear = cdsList->isEditing();
    const auto apply = [&](const char *codes, std::initializer_list<QWidget *> controls) {
        const bool open = AnnCodeIn(QString::fromLatin1(codes));
        for (QWidget *control : controls)
            SetControlEditable(control, !open, open || !clear);
    };
    apply(kPosCodes, { dedANN_POS_CODE, ppwANN_POS_CODE });
    apply(kClsCodes, { dedANN_CLS_CODE, ppwANN_CLS_CODE });
    apply(kDutyCodes, { dedANN_DUTY_CODE, ppwANN_DUTY_CODE });
    apply(kAffDeptCodes, { dedANN_AFF_DEPT_CODE, ppdANN_AFF_DEPT_CODE });
    apply(kAccDeptCodes, { dedANN_ACC_DEPT_CODE, ppdANN_ACC_DEPT_CODE });
    apply(kReinDateCodes, { medANN_REIN_DATE });
    apply(kInterCodes, { dckANN_INTER_YN });
    // The date edit is not bound to the dataset, so locking it does not empty the field behind it.
    // Without this line, a return date entered under code 11 would be saved with the order after a
    // change to another code.
    if (clear && !AnnCodeIn(QString::fromLatin1(kReinDateCodes)))
        cdsList->fieldByName(QStringLiteral("ANN_REIN_DATE")).clear();

    // The test for "09" keeps a repeated call from writing the field and looking up the name
    // again.
    if (AnnCodeIn(QString::fromLatin1(kNoDutyCodes)) && (Mode == 2 || Mode == 3) && clear
        && dedANN_DUTY_CODE->text() != QLatin1String("09")) {
        cdsList->fieldByName(QStringLiteral("ANN_DUTY_CODE")).setAsString(QStringLiteral("09"));
        // The name is looked up after the code is set, so that the row does not show "09" beside
        // the name of another duty.
        LookupCodeName(this, dedANN_DUTY_CODE);
    }
}

// Starts from everything forbidden and opens step by step: a screen mode other than 0 and the
// department right allow adding, an open list allows confirming the batch, and an unconfirmed row
// allows changing it.
void TfrmQAI150::InputStateSet(int state)
{
    SetAnnCodeInput();
    dedANN_AFF_DEPT_CODE->setToolTip(QString());
    dedANN_ACC_DEPT_CODE->setToolTip(QString());
    AllowAdd = AllowEdit = AllowDelete = 0;
    bool fixAll = false;
    bool fixOne = false;
    if (Mode != 0 && HasDeptRight(RightAffiliation, QString())) {
        AllowAdd = 1;
        if (cdsList->isActive()) {
            const bool unconfirmed = field(QStringLiteral("ANN_FIX_DATE")).isEmpty();
            AllowEdit = AllowDelete = unconfirmed ? 1 : 0;
            // No confirming while a record is being entered or changed (states 2 and 3), since the
            // procedure works on stored rows and would miss the unsaved input.
            fixAll = state != 2 && state != 3;
            // An empty list also gives an empty confirmation date, so the presence of a row is
            // tested separately.
            fixOne = fixAll && unconfirmed && !cdsList->isEmpty();
        }
    }
    bbtFixAll->setEnabled(fixAll);
    bbtFixOne->setEnabled(fixOne);
}

// Loads the batch whose number stands in the search box. The length is checked before the old list
// is closed, so a mistyped number leaves the rows on display as they were. It also serves to
// reload the list after a confirmation that changes more than one row.
void TfrmQAI150::DoSearch()
{
    const QString annNo = edtSearchANN_NO->text();
    if (annNo.size() != 10) {
        MsgBox(q("발령번호(") + QString::number(10) + q("자리)를 제대로 입력하세요."), q("조건오류"), MsgError);
        edtSearchANN_NO->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    cdsList->close();

    const SqlExpr date("A.ANN_DATE");
    // The employee's standing comes from the QA140HS row of the same order (B) and, where that has
    // no value, from the employee master (C). The left join keeps orders that have no such row; an
    // inner join would drop them from the list. Department names are resolved as of the order
    // date, since the chart changes over time.
    const QString sql = QStringLiteral("select ") + EmpColumnsSQL(EmpColsKey, QStringLiteral("C"))
        + DeptPathSQL(SqlExpr("COALESCE(B.ANN_AFF_DEPT_CODE, C.EMP_AFF_DEPT_CODE)"), date, QStringLiteral("DEPT_NAME"))
        + QStringLiteral(" HS_ANN_AFF_DEPT_NAME,\n")
        + CodeNameSQL(QStringLiteral("Q005"), SqlExpr("COALESCE(B.ANN_POS_CODE, C.EMP_POS_CODE)"))
        + QStringLiteral(" HS_ANN_POS_NAME,\n")
        + CodeNameSQL(QStringLiteral("Q006"), SqlExpr("COALESCE(B.ANN_CLS_CODE, C.EMP_CLS_CODE)"))
        + QStringLiteral(" HS_ANN_CLS_NAME,\n") + personnel::orderCodeColumnsSQL()
        + QStringLiteral("A.ANN_AFF_DEPT_CODE,\n")
        + DeptPathSQL(SqlExpr("A.ANN_AFF_DEPT_CODE"), date, QStringLiteral("DEPT_NAME"))
        + QStringLiteral(" ANN_AFF_DEPT_NAME,\nA.ANN_ACC_DEPT_CODE,\n")
        + DeptPathSQL(SqlExpr("A.ANN_ACC_DEPT_CODE"), date, QStringLiteral("DEPT_NAME"), true)
        + QStringLiteral(" ANN_ACC_DEPT_NAME,\n"
                         "A.ANN_REIN_DATE,\nA.ANN_INTER_YN,\nA.ANN_REM\n"
                         "  from QA140MS A\n"
                         "  join QA010MS C on C.EMP_NO = A.EMP_NO\n"
                         "  left join QA140HS B on B.EMP_NO = A.EMP_NO and B.ANN_DATE = A.ANN_DATE\n"
                         "                     and B.ANN_SEQ_NO = A.ANN_SEQ_NO\n"
                         " where A.ANN_NO     = :pANN_NO\n"
                         " order by A.ANN_SEQ_NO, A.INPUT_DATE, A.U_DATE, A.EMP_NO");
    db::Query query(dbsDB(), sql);
    query.bind(QStringLiteral("pANN_NO"), annNo).exec();
    cdsList->open(query);
    SetInputState(1);
}

void TfrmQAI150::DoEdit()
{
    // The stored state is checked again before editing starts; on refusal the screen goes back to
    // browsing and the base class never opens the row.
    if (!CheckEditable(q("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    TfrmRecordForm::DoEdit();
}

// Writes the current order in a fixed sequence: flush the controls, check, number a new order,
// write the table, refresh the displayed names, post, commit. A refused order returns before the
// transaction begins and leaves the row open, so the user can correct it.
void TfrmQAI150::DoSave()
{
    // The date edits write their fields when they are left; the last one typed may still hold focus.
    MaskEditToField(this, medANN_DATE, cdsList);
    MaskEditToField(this, medANN_REIN_DATE, cdsList);
    dedEMP_NO->updateField();

    const OrderValues order = currentOrder();
    // Mode 3 is a new order; any other mode updates the stored one.
    const bool insert = Mode == 3;
    if (const auto refusal = personnel::checkOrderSave(
            dbsDB(), order, insert ? personnel::OrderMode::Insert : personnel::OrderMode::Edit)) {
        refuse(*refusal);
        return;
    }

    dbsDB().beginIfNone();
    if (insert) {
        // The number is drawn only after the checks have passed and inside the transaction that
        // uses it. The copy in order was taken earlier and lacks it, which is why the parameters
        // below are read from the dataset again.
        cdsList->fieldByName(QStringLiteral("ANN_SEQ_NO"))
            .setAsString(personnel::nextAnnSeqNo(dbsDB(), order.empNo, order.annDate));
        cdsList->fieldByName(QStringLiteral("ANN_NO")).setAsString(edtSearchANN_NO->text());
    }
    // A new order is stored with an empty ANN_FIX_DATE and so begins unconfirmed; the update
    // leaves that column alone. INPUT_DATE takes the same value as U_DATE on insert and is not
    // touched afterwards, so it keeps the time of entry.
    db::Query write(dbsDB(),
        insert ? QStringLiteral(
            "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, "
            "ANN_FIX_DATE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, "
            "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_REIN_DATE, ANN_REM, ANN_INTER_YN, U_EMP_NO, U_DATE, "
            "U_IP, INPUT_DATE) VALUES (:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, :pANN_CODE, :pANN_REAS_CODE, "
            ":pANN_NO, NULL, :pANN_POS_CODE, :pANN_CLS_CODE, NULL, :pANN_DUTY_CODE, :pANN_WORK_CODE, "
            ":pANN_AFF_DEPT_CODE, :pANN_ACC_DEPT_CODE, :pANN_REIN_DATE, :pANN_REM, :pANN_INTER_YN, "
            ":pU_EMP_NO, :pU_DATE, :pU_IP, :pU_DATE)")
               : QStringLiteral("UPDATE QA140MS SET ANN_DATE = :pANN_DATE, ANN_CODE = :pANN_CODE, ANN_REAS_CODE = "
                                ":pANN_REAS_CODE, ANN_NO = :pANN_NO, ANN_POS_CODE = :pANN_POS_CODE, ANN_CLS_CODE = "
                                ":pANN_CLS_CODE, ANN_DUTY_CODE = :pANN_DUTY_CODE, ANN_WORK_CODE = :pANN_WORK_CODE, "
                                "ANN_AFF_DEPT_CODE = :pANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE = :pANN_ACC_DEPT_CODE, "
                                "ANN_REIN_DATE = :pANN_REIN_DATE, ANN_REM = :pANN_REM, ANN_INTER_YN = :pANN_INTER_YN, "
                                "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                "WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO"));
    // Parameter names are compared in upper case, and dropping the leading P gives the field:
    // PANN_DATE reads ANN_DATE. PU_EMP_NO, PU_DATE and PU_IP match neither test and are left to
    // bindAudit. A new column needs only a parameter named after its field.
    for (const QString &name : write.paramNames())
        if (name.startsWith(QLatin1String("PANN_")) || name == QLatin1String("PEMP_NO"))
            write.bind(name, field(name.mid(1)));
    forms::bindAudit(write);
    write.exec();

    // The employee's department, position and class as of the order date, as the grid shows them.
    const QString separator(QChar(0x1F));
    const QStringList names = GetQueryValues(EmpSQL(order.empNo, EmpColsBasic, {}, order.annDate, true),
        QStringLiteral("ANN_AFF_DEPT_NAME,ANN_POS_NAME,ANN_CLS_NAME"), separator)
                                  .split(separator);
    const char *shown[] = { "HS_ANN_AFF_DEPT_NAME", "HS_ANN_POS_NAME", "HS_ANN_CLS_NAME" };
    for (int i = 0; i < 3; ++i)
        cdsList->fieldByName(QLatin1String(shown[i])).setAsString(names.value(i));
    cdsList->post();

    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// Deletes the order only after the rules and then the user have agreed. The database row goes
// first, by employee and sequence number, then the row in the list, and the commit closes both.
void TfrmQAI150::DoDelete()
{
    rgrList->setFocus();
    if (!CheckEditable(q("삭제")))
        return;
    const OrderValues order = currentOrder();
    if (MsgBox(q("발령 : [") + order.annDate + q("] ") + order.annName + q("\r\r삭제 하시겠습니까?"), q("삭제"),
            MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query del(dbsDB(), QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO"));
    del.bind(QStringLiteral("pEMP_NO"), order.empNo).bind(QStringLiteral("pANN_SEQ_NO"), order.annSeqNo).exec();
    cdsList->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// Confirms the current order through the stored procedure. The values are copied once at the
// start, so the checks, questions, procedure call and closing messages all speak of the same
// order. Each question ends the method unless it is answered with yes, and nothing is written
// before the last one.
void TfrmQAI150::bbtFixOneClick()
{
    if (!cdsList->isActive() || cdsList->isEmpty())
        return;
    const OrderValues order = currentOrder();
    rgrList->setFocus();
    if (const auto refusal = personnel::checkConfirmOne(dbsDB(), order)) {
        MsgBox(refusal->message, refusal->caption, MsgError);
        return;
    }
    const QString empName = field(QStringLiteral("EMP_K_NAME"));
    if (MsgBox(q("사원번호 : [") + order.empNo + q("] ") + empName + q("\r") + q("발령구분 : [") + order.annDate
                + q("] ") + order.annName + q("\r\r개별 확정처리 하시겠습니까?"),
            q("개별확정"), MsgQuestion)
        != MsgYes)
        return;
    const QString &code = order.annCode;
    // Orders that end the employment (10, or 27, 29 and 30) ask a second time; the caption tells
    // the two kinds apart.
    const QString grave = q("정말 [") + order.annName + q("] 처리 하시겠습니까?");
    if (code == QLatin1String("10") && MsgBox(grave, q("퇴직"), MsgQuestion) != MsgYes)
        return;
    if ((code == QLatin1String("27") || code == QLatin1String("29") || code == QLatin1String("30"))
        && MsgBox(grave, q("해촉"), MsgQuestion) != MsgYes)
        return;
    // Code 35 withdraws the hiring, and its question warns that all data of the employee will be
    // deleted.
    const bool cancellation = code == QLatin1String("35");
    if (cancellation
        && MsgBox(q("채용취소를 하시면 해당 사원[") + order.empNo + q("]의 자료가 모두 삭제 됩니다.\r\r정말 [")
                   + order.annName + q("] 하시겠습니까?"),
               q("채용취소"), MsgQuestion)
            != MsgYes)
        return;

    dbsDB().beginIfNone();
    db::StoredProc prcProc(dbsDB(), QStringLiteral("PR_QAI150_01"));
    prcProc.setParam(QStringLiteral("pANN_NO"), edtSearchANN_NO->text());
    prcProc.setParam(QStringLiteral("pEMP_NO"), order.empNo);
    prcProc.setParam(QStringLiteral("pANN_SEQ_NO"), order.annSeqNo);
    prcProc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    prcProc.setParam(QStringLiteral("pU_IP"), LocalIP);
    prcProc.execProc();
    dbsDB().commit();

    if (cancellation) {
        // The row's employee may be gone after a cancellation, so the list is loaded again instead
        // of reading the date back. The message then uses the copied number.
        DoSearch();
        MsgBox(q("채용취소 처리가 완료 되었습니다.\r해당 사원[") + order.empNo + q("]의 자료가 모두 삭제되었습니다."),
            q("확정완료"), MsgInformation);
        return;
    }
    // The grid shows the confirmation date as stored (the server's date), without reloading.
    cdsList->edit();
    cdsList->fieldByName(QStringLiteral("ANN_FIX_DATE"))
        .setAsString(db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT ANN_FIX_DATE FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pANN_SEQ_NO"),
            { { QStringLiteral("pEMP_NO"), order.empNo }, { QStringLiteral("pANN_SEQ_NO"), order.annSeqNo } }));
    cdsList->post();
    MsgBox(q("[") + order.annName + q("] 확정처리가 완료 되었습니다."), q("확정완료"), MsgInformation);
    // When users confirm an order of their own, their employee data for the session is loaded
    // again.
    if (order.empNo == SessionEmpNo)
        LoadEmpInfo();
    SetInputState(1);
}

// Confirms what is still open in the batch named in the search box. The rules are asked about the
// whole batch, and then the user once; the extra questions of the single confirmation do not
// appear here.
void TfrmQAI150::bbtFixAllClick()
{
    const QString annNo = edtSearchANN_NO->text();
    if (const auto refusal = personnel::checkConfirmAll(dbsDB(), annNo)) {
        MsgBox(refusal->message, refusal->caption, MsgError);
        return;
    }
    if (MsgBox(q("발령번호 : ") + annNo + q("\r\r전체 확정처리 하시겠습니까?\r(미확정된 발령건에 대해서만 처리합니다)"),
            q("전체확정"), MsgQuestion)
        != MsgYes)
        return;
    {
        // The block limits the life of the wait window: it closes once the list is loaded, before
        // the final message appears.
        widgets::WaitWindowGuard wait(q("[") + annNo + q("] 확정처리중 입니다."));
        dbsDB().beginIfNone();
        db::StoredProc prcProc(dbsDB(), QStringLiteral("PR_QAI150_01"));
        prcProc.setParam(QStringLiteral("pANN_NO"), annNo);
        // The same procedure as for a single order; an empty employee and sequence number make it
        // cover the batch.
        prcProc.setParam(QStringLiteral("pEMP_NO"), QString());
        prcProc.setParam(QStringLiteral("pANN_SEQ_NO"), QString());
        prcProc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
        prcProc.setParam(QStringLiteral("pU_IP"), LocalIP);
        prcProc.execProc();
        dbsDB().commit();
        DoSearch();
    }
    // The batch may hold the user's own order: the user's posts follow it.
    LoadEmpInfo();
    MsgBox(q("[") + annNo + q("] 확정처리가 완료 되었습니다."), q("확정완료"), MsgInformation);
}

void TfrmQAI150::setDeptDate(TDeptBtn *button)
{
    // The date is read in ISO form, year-month-day; other text would give an invalid QDate.
    button->RefeDate = QDate::fromString(DateOrDefault(medANN_DATE->text(), 1), Qt::ISODate);
}

// The departments are looked up in the chart of the order date; the searched order number stays as typed.
void TfrmQAI150::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (!control || !control->isEnabled() || control == edtSearchANN_NO)
        return;
    // A typed department is looked up in the chart valid at the order date, as the picker shows it.
    if (control == dedANN_AFF_DEPT_CODE)
        setDeptDate(ppdANN_AFF_DEPT_CODE);
    else if (control == dedANN_ACC_DEPT_CODE)
        setDeptDate(ppdANN_ACC_DEPT_CODE);
    // Has to come after the reference date is set, because the look-up of a typed department
    // happens in this call.
    binding::controlExit(this, control);
}

void TfrmQAI150::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Remembered before the base class runs, which receives the key by reference and may change
    // it.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    TfrmZQI020::ControlKeyDown(control, key, shift);
    // Enter starts the search from any control, as long as the search button is shown and enabled.
    if (enter && bbtSearch->isVisible() && bbtSearch->isEnabled())
        bbtSearchClick();
}

void TfrmQAI150::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmZQI020::ControlKeyPress(control, key);
    // A key that the base class has already swallowed arrives as null and is not filtered again.
    if (control == edtSearchANN_NO && !key.isNull())
        NumberKeyFilter(edtSearchANN_NO->text(), key, NumZeroAllowed);
}

void TfrmQAI150::dedEMP_NOChange(QObject *sender)
{
    // The search number has no code name to clear, and it must not affect the order on display.
    if (sender == edtSearchANN_NO)
        return;
    // A name on display belongs to the old code, so it goes as soon as the code changes; leaving
    // the field looks up the new one.
    ClearCodeName(this, qobject_cast<QWidget *>(sender));
    if (sender == dedANN_CODE)
        SetAnnCodeInput();
}

void TfrmQAI150::ppwEMP_NOClick(QObject *sender)
{
    LookupCodeNameDB(this, sender);
    // A number picked from the list starts the search at once. The length test matches the one in
    // DoSearch, so closing the picker without a full number brings up no error message.
    if (sender == ppwSearchANN_NO && edtSearchANN_NO->text().size() == 10 && bbtSearch->isEnabled())
        bbtSearchClick();
}

void TfrmQAI150::ppwEMP_NOMouseUp(QObject *sender)
{
    // Only department buttons carry a reference date; for the other buttons the cast gives null
    // and the step is skipped.
    if (auto *dept = qobject_cast<TDeptBtn *>(sender))
        setDeptDate(dept);
    SetPopupParams(this, sender);
}

void TfrmQAI150::cdsListAfterInsert(QObject *)
{
    InitNewRecord(this, cdsList);
}
