/*
 * Runs the payment screen for one employee's credit-union contracts, with the contracts (cdsKFCC)
 * on the left and the payments of the current contract (cdsDef) on the right. DoSearch opens the
 * contracts, and each move in that list reloads the payments through cdsKFCCAfterScroll.
 * InputStateSet works out from both lists whether payments may be added, changed or deleted.
 * DoSave and DoDelete write single QD080DT rows; rows flagged as deducted by the pay run are
 * closed to editing. QDI050 can open the screen on a given contract through HandOverParam1 and
 * HandOverParam2.
 */
#include "payroll/creditunion/QDI060.h"

#include "database/procs/payroll/Kfcc.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/KfccColumn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI060::TfrmQDI060(QWidget *parent)
    : TfrmKfccForm(parent)
{
    setObjectName(QStringLiteral("frmQDI060"));
    setWindowTitle(QStringLiteral("새마을금고 공제내역 관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    cdsKFCC = Builder::dataSet(this, QStringLiteral("cdsKFCC"));
    // The Cancel that ends browsing closes the contracts too, not only the payments.
    AddList(cdsKFCC);
    Builder lists = settings::sideBySide(panDisp);
    rgrKFCC = lists.grid(QStringLiteral("rgrKFCC"), cdsKFCC,
        { column(QStringLiteral("KFCC_SEQ_NO"), QStringLiteral("순번"), 35, Qt::AlignRight),
            column(QStringLiteral("KFCC_NAME"), QStringLiteral("구분"), 70),
            column(QStringLiteral("KFCC_ACCT_NO"), QStringLiteral("계좌번호"), 70),
            column(QStringLiteral("KFCC_BGN_DATE"), QStringLiteral("계약시작일"), 80, Qt::AlignCenter),
            payroll::amountColumn("KFCC_CONT_AMT", "계약금액"),
            column(QStringLiteral("KFCC_ABAN_DATE"), QStringLiteral("해지일자"), 80, Qt::AlignCenter) });
    // The cap on the contract list leaves the extra width of a large window to the payments.
    rgrKFCC->setMaximumWidth(440);
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("KFCC_DEDU_DATE"), QStringLiteral("공제일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 60),
            column(QStringLiteral("KFCC_PAY_DEDU_YN"), QStringLiteral("급여공제"), 55, Qt::AlignCenter),
            payroll::kfccColumn("KFCC_PAYM_CNT", "불입횟수", "#0", 55),
            payroll::amountColumn("KFCC_PAYM_AMT", "불입금액"), payroll::amountColumn("KFCC_I_AMT", "이자", 70),
            column(QStringLiteral("KFCC_REM"), QStringLiteral("비고"), 120) });

    Builder in(panInput);
    // The date edit is not bound to cdsDef, so DoSave copies it into the record itself.
    medKFCC_DEDU_DATE = in.dateEdit(QStringLiteral("medKFCC_DEDU_DATE"), QStringLiteral("공제일자"));
    dckKFCC_PAY_DEDU_YN = in.dbCheck(
        QStringLiteral("dckKFCC_PAY_DEDU_YN"), QStringLiteral("급여공제"), cdsDef, QStringLiteral("KFCC_PAY_DEDU_YN"));
    dedKFCC_PAYM_CNT = in.dbEdit(
        QStringLiteral("dedKFCC_PAYM_CNT"), QStringLiteral("불입횟수"), cdsDef, QStringLiteral("KFCC_PAYM_CNT"), 40);
    dedKFCC_PAYM_AMT = in.dbEdit(
        QStringLiteral("dedKFCC_PAYM_AMT"), QStringLiteral("불입금액"), cdsDef, QStringLiteral("KFCC_PAYM_AMT"), 100);
    dedKFCC_I_AMT = in.dbEdit(
        QStringLiteral("dedKFCC_I_AMT"), QStringLiteral("이    자"), cdsDef, QStringLiteral("KFCC_I_AMT"), 100);
    dedKFCC_REM
        = in.dbEdit(QStringLiteral("dedKFCC_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("KFCC_REM"));
    for (const auto &[edit, length] :
        { std::pair { dedKFCC_PAYM_CNT, 3 }, std::pair { dedKFCC_PAYM_AMT, 10 }, std::pair { dedKFCC_I_AMT, 10 } }) {
        edit->setMaxLength(length);
        edit->setAlignment(Qt::AlignRight);
    }

    // This connection ties the two lists together: without it the payments would stay on the
    // previous contract when the user moves.
    connect(cdsKFCC, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI060::cdsKFCCAfterScroll));
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQDI060::cdsDefAfterInsert));
}

void TfrmQDI060::FormCreate()
{
    TfrmKfccForm::FormCreate();
    SetKeyControls({ medKFCC_DEDU_DATE });
    AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD080MS where EMP_NO = A.EMP_NO) "),
        RightEverything, 2, {}, false, {}, {}, {}, 2);
    // An employee chosen in the look-up is searched at once.
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) {
        LookupCodeNameDB(this, sender);
        if (ppwSearchEMP_NO->ModalResult == mrOk && searchedEmpNo().size() == binding::maxLengthOf(edtSearchEMP_NO)
            && bbtSearch->isEnabled())
            bbtSearchClick();
    };
    SetInputState(0);
}

// Takes over a contract handed on by QDI050; with nothing handed over the screen opens idle.
// ControlExit runs the handling for leaving the employee box, which setText alone does not start.
// HandOverParam1 is cleared so that showing the screen again does not repeat the search, while
// HandOverParam2 has to last until DoSearch has opened the contracts.
void TfrmQDI060::FormShow()
{
    if (HandOverParam1.isEmpty())
        return;
    edtSearchEMP_NO->setText(HandOverParam1);
    ControlExit(edtSearchEMP_NO);
    HandOverParam1.clear();
    bbtSearchClick();
}

QString TfrmQDI060::searchedEmpNo() const
{
    return edtSearchEMP_NO->text().trimmed();
}

// Gives an empty string while no contract is loaded, so callers can use it without testing the
// list first.
QString TfrmQDI060::contract(const char *name) const
{
    if (!cdsKFCC->isActive() || cdsKFCC->isEmpty())
        return QString();
    return cdsKFCC->fieldByName(QLatin1String(name)).asString().trimmed();
}

// Unlike contract(), this does not test the list, so the payments must be open when it is called.
// InputStateSet checks that before it reads the flag.
QString TfrmQDI060::payment(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

void TfrmQDI060::InputStateSet(int)
{
    // The flag belongs to the pay run.
    SetControlEditable(dckKFCC_PAY_DEDU_YN, true, true);
    // The permissions start at 0 and are granted step by step. Adding needs a current contract
    // without a termination date; an empty payment list does not prevent it. Editing and deleting
    // need the same, plus a current payment not flagged Y. On a terminated contract AllowAdd is 0,
    // so even a payment flagged N stays locked.
    AllowAdd = AllowEdit = AllowDelete = 0;
    if (Mode != 0) {
        AllowAdd = cdsKFCC->isActive() && !cdsKFCC->isEmpty() && contract("KFCC_ABAN_DATE").isEmpty() ? 1 : 0;
        if (cdsDef->isActive() && !cdsDef->isEmpty())
            AllowEdit = AllowDelete = AllowAdd && payment("KFCC_PAY_DEDU_YN") != QLatin1String("Y") ? 1 : 0;
    }
}

void TfrmQDI060::DoSearch()
{
    // Coming from New, the contract list is still the right one, so just the payments of the
    // current contract are read again.
    if (Mode == 3) {
        cdsKFCCAfterScroll();
        return;
    }
    const int width = binding::maxLengthOf(edtSearchEMP_NO);
    // The query compares the employee number with =, not LIKE, so a partial number is refused
    // here. Mode goes back to 0 and the buttons are redrawn to match.
    if (searchedEmpNo().size() != width) {
        Refuse(edtSearchEMP_NO,
            QStringLiteral("사원번호(") + QString::number(width) + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    {
        // Opening and moving the list loads the payments of its current contract.
        settings::openList(cdsKFCC,
            QStringLiteral("SELECT A.EMP_NO, A.KFCC_SEQ_NO, A.KFCC_CODE, ")
                + CodeNameSQL(QStringLiteral("Q048"), SqlExpr("A.KFCC_CODE"))
                + QStringLiteral(" KFCC_NAME, A.KFCC_ACCT_NO, A.KFCC_BGN_DATE, A.KFCC_END_DATE, A.KFCC_ABAN_DATE,"
                                 " A.KFCC_TERM_MON, A.KFCC_CONT_AMT, A.KFCC_PAYM_AMT, A.KFCC_RATE, A.KFCC_REM"
                                 " FROM QD080MS A WHERE A.EMP_NO = :pEMP_NO ORDER BY A.KFCC_SEQ_NO DESC"),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
        payroll::setKfccFormats(cdsKFCC);
        // Moving to the handed-over contract fires the scroll handler, which loads its payments.
        // The parameter is then cleared so that the next search opens on the first row, the
        // highest contract number.
        if (!HandOverParam2.isEmpty()) {
            cdsKFCC->locate(QStringLiteral("KFCC_SEQ_NO"), { HandOverParam2 });
            HandOverParam2.clear();
        }
    }
    // An empty list is closed so that the screen does not pass for one with contracts loaded.
    if (cdsKFCC->isEmpty())
        cdsKFCC->close();
}

// Reloads the payments for the contract the list now stands on, newest deduction date first. The
// pay code settles the order of payments on the same day.
void TfrmQDI060::cdsKFCCAfterScroll()
{
    {
        // Opening the payments shows the first one (its row-change handler).
        settings::openList(cdsDef,
            QStringLiteral("SELECT A.EMP_NO, A.KFCC_SEQ_NO, A.KFCC_DEDU_DATE, A.PAY_CODE, ")
                + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
                + QStringLiteral(
                    " PAY_NAME, A.KFCC_PAY_DEDU_YN, A.KFCC_PAYM_CNT, A.KFCC_PAYM_AMT, A.KFCC_I_AMT, A.KFCC_REM"
                    " FROM QD080DT A WHERE A.EMP_NO = :pEMP_NO AND A.KFCC_SEQ_NO = TO_NUM(:pSEQ)"
                    " ORDER BY A.KFCC_DEDU_DATE DESC, A.PAY_CODE"),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() }, { QStringLiteral("pSEQ"), contract("KFCC_SEQ_NO") } });
        payroll::setKfccFormats(cdsDef);
    }
}

void TfrmQDI060::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    // A payment typed by hand is not a pay-run deduction, so it starts as N and can still be
    // edited and deleted later. The check box is locked, so this is the value that gets saved.
    cdsDef->fieldByName(QStringLiteral("KFCC_PAY_DEDU_YN")).setAsString(QStringLiteral("N"));
}

// Brings the controls into the record, checks it, then inserts or updates one payment. The checks
// and the duplicate search come before the transaction, so a refusal leaves none begun here.
void TfrmQDI060::DoSave()
{
    for (widgets::DBEdit *e : { dedKFCC_PAYM_CNT, dedKFCC_PAYM_AMT, dedKFCC_I_AMT, dedKFCC_REM })
        e->updateField();
    MaskEditToField(this, medKFCC_DEDU_DATE, cdsDef);
    auto refuse = [](QWidget *control, const QString &text) { Refuse(control, text, QStringLiteral("입력오류")); };
    const QString date = medKFCC_DEDU_DATE->text();
    if (!IsValidDate(date, false))
        return refuse(medKFCC_DEDU_DATE, QStringLiteral("공제일자를 제대로 입력하세요."));
    // Text comparison, in calendar order as long as the year comes first. A payment on the start
    // date itself passes, and a contract without a start date sets no lower limit.
    if (date < contract("KFCC_BGN_DATE"))
        return refuse(medKFCC_DEDU_DATE, QStringLiteral("공제일자를 계약시작일 이후로 입력하세요."));
    // The instalment count has to be filled in and is checked without NumZeroAllowed; the amount
    // and the interest may be 0.
    if (!IsNumber(payment("KFCC_PAYM_CNT"), NumNotEmpty))
        return refuse(dedKFCC_PAYM_CNT, QStringLiteral("불입횟수를 제대로 입력하세요."));
    if (!IsNumber(payment("KFCC_PAYM_AMT"), NumNotEmpty | NumZeroAllowed | NumComma))
        return refuse(dedKFCC_PAYM_AMT, QStringLiteral("불입금액을 제대로 입력하세요."));
    if (!IsNumber(payment("KFCC_I_AMT"), NumNotEmpty | NumZeroAllowed | NumComma))
        return refuse(dedKFCC_I_AMT, QStringLiteral("이자를 제대로 입력하세요."));

    const bool inserting = Mode == 3;
    // A new row has no employee number of its own yet, so it comes from the search box; an edit
    // uses the number stored in the row.
    const QString empNo = inserting ? searchedEmpNo() : payment("EMP_NO");
    const QString seqNo = contract("KFCC_SEQ_NO");
    if (inserting) {
        // One payment a day per contract, whatever its pay code (a pay run's deduction included).
        db::Query same(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD080DT WHERE EMP_NO = :pEMP_NO AND KFCC_SEQ_NO = TO_NUM(:pSEQ)"
                           " AND KFCC_DEDU_DATE = :pDATE LIMIT 1"));
        same.bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pSEQ"), seqNo)
            .bind(QStringLiteral("pDATE"), date);
        same.exec();
        if (same.next())
            return settings::refuseInput(medKFCC_DEDU_DATE,
                QStringLiteral("공제일자 : ") + date + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
    }

    dbsDB().beginIfNone();
    if (inserting) {
        // The key columns must be in the record before the statement is bound, because the
        // bindings read the contract number and pay code from it. Hand-entered payments get pay
        // code 01, and its name is fetched from list Q047 so that the grid shows it without a new
        // search.
        cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
        cdsDef->fieldByName(QStringLiteral("KFCC_SEQ_NO")).setAsString(seqNo);
        cdsDef->fieldByName(QStringLiteral("PAY_CODE")).setAsString(QStringLiteral("01"));
        cdsDef->fieldByName(QStringLiteral("PAY_NAME"))
            .setAsString(GetQueryValues(QStringLiteral("(SELECT ")
                + CodeNameSQL(QStringLiteral("Q047"), QStringLiteral("01")) + QStringLiteral(" PAY_NAME)")));
    }
    // Both statements use the same placeholder names, so that one set of bindings serves either; a
    // column added to one needs its placeholder in the other. The update finds its row by
    // employee, contract, date and pay code, which is why the date is registered as a key control
    // and must stay unchanged during an edit.
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                             " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT, KFCC_REM, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, TO_NUM(:pSEQ), :pDATE, :pPAY_CODE, :pYN, TO_NUM(:pCNT), TO_NUM(:pAMT),"
                             " TO_NUM(:pI_AMT), :pREM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD080DT SET KFCC_PAY_DEDU_YN = :pYN, KFCC_PAYM_CNT = TO_NUM(:pCNT),"
                             " KFCC_PAYM_AMT = TO_NUM(:pAMT), KFCC_I_AMT = TO_NUM(:pI_AMT), KFCC_REM = :pREM,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"
                             " AND KFCC_SEQ_NO = TO_NUM(:pSEQ) AND KFCC_DEDU_DATE = :pDATE AND PAY_CODE = :pPAY_CODE"));
    // The amounts may contain commas, so plainNumber prepares them for TO_NUM: 1,234,567 is bound
    // as 1234567. The count is checked without NumComma and is bound as it stands. The remark is
    // read from the field directly, which keeps its leading and trailing blanks.
    row.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pSEQ"), payment("KFCC_SEQ_NO"))
        .bind(QStringLiteral("pDATE"), date)
        .bind(QStringLiteral("pPAY_CODE"), payment("PAY_CODE"))
        .bind(QStringLiteral("pYN"), payment("KFCC_PAY_DEDU_YN"))
        .bind(QStringLiteral("pCNT"), payment("KFCC_PAYM_CNT"))
        .bind(QStringLiteral("pAMT"), payroll::plainNumber(payment("KFCC_PAYM_AMT")))
        .bind(QStringLiteral("pI_AMT"), payroll::plainNumber(payment("KFCC_I_AMT")))
        .bind(QStringLiteral("pREM"), cdsDef->fieldByName(QStringLiteral("KFCC_REM")).asString());
    forms::bindAudit(row);
    row.exec();
    finishSave();
}

void TfrmQDI060::DoDelete()
{
    // The payment grid goes to its first column and takes the focus.
    if (const QModelIndex at = rgrDef->currentIndex(); at.isValid())
        rgrDef->setCurrentIndex(at.sibling(at.row(), 0));
    rgrDef->setFocus(Qt::OtherFocusReason);
    // The flag is tested again here, so a pay-run deduction is kept even if the delete is reached
    // by a way that does not look at AllowDelete.
    if (payment("KFCC_PAY_DEDU_YN") == QLatin1String("Y")) {
        MsgBox(QStringLiteral("급여공제 처리된 자료이므로, 삭제 할수 없습니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    const QString date = payment("KFCC_DEDU_DATE");
    if (MsgBox(QStringLiteral("공제일자 : ") + date + QStringLiteral("\r불입횟수 : ") + payment("KFCC_PAYM_CNT")
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // All four key columns are given, so a payment on the same day under another pay code is left
    // alone. The statement is handed to removeRow unexecuted.
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM QD080DT WHERE EMP_NO = :pEMP_NO AND KFCC_SEQ_NO = TO_NUM(:pSEQ)"
                       " AND KFCC_DEDU_DATE = :pDATE AND PAY_CODE = :pPAY_CODE"));
    q.bind(QStringLiteral("pEMP_NO"), contract("EMP_NO"))
        .bind(QStringLiteral("pSEQ"), contract("KFCC_SEQ_NO"))
        .bind(QStringLiteral("pDATE"), date)
        .bind(QStringLiteral("pPAY_CODE"), payment("PAY_CODE"));
    removeRow(q);
}

// Exports the payment grid. The grid has no employee or contract columns, so those values go into
// a heading joined with " / ". Without a current contract its parts are blank but the separators
// remain.
void TfrmQDI060::DoExcel()
{
    ExportDataSetToExcel(rgrDef,
        QStringList { searchedEmpNo(), wlbSearchEMP_K_NAME->text(), contract("KFCC_SEQ_NO"), contract("KFCC_NAME"),
            contract("KFCC_ACCT_NO"), contract("KFCC_BGN_DATE") }
            .join(QStringLiteral(" / ")));
}

void TfrmQDI060::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base class receives key by reference and may change it, so the key is remembered first.
    // Enter then starts a search from whichever control it was pressed in, as long as the search
    // button is enabled.
    const int pressed = key;
    TfrmKfccForm::ControlKeyDown(control, key, shift);
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled())
        bbtSearchClick();
}

// Applies the number rules of DoSave while the user types: amounts take zero and commas, and the
// count is filtered with no extra flags. The cast holds because control has just been compared
// with the two DBEdit members. The base class is called in each case, after the filter.
void TfrmQDI060::ControlKeyPress(QWidget *control, QChar &key)
{
    if (control == dedKFCC_PAYM_AMT || control == dedKFCC_I_AMT)
        NumberKeyFilter(static_cast<widgets::DBEdit *>(control)->text(), key, NumZeroAllowed | NumComma);
    else if (control == dedKFCC_PAYM_CNT)
        NumberKeyFilter(dedKFCC_PAYM_CNT->text(), key, 0);
    TfrmKfccForm::ControlKeyPress(control, key);
}
