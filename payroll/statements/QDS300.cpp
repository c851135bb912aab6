/*
 * Lists the pay statements of an employee over a range of months, prints them, exports them and
 * mails them as HTML letters. DoSearch fills cdsDef with one row per month and pay code,
 * StatementRemark with a remark and Edit1 with the registered mail address, and the other actions
 * build on that state. Mailing first checks the right to see pay, the address and the mail
 * settings, and only then walks the rows. It does so by moving the current record of cdsDef, from
 * which mailRow reads its request, and ends with a new search.
 */
#include "payroll/statements/QDS300.h"

#include "database/procs/messaging/StatementMail.h"
#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/PayPasswordEntry.h"
#include "payroll/RunSearch.h"
#include "payroll/statements/QDP170.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>
#include <QSet>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

const QString kMailCaption = QStringLiteral("메일발송");

// A message with no icon and no caption of its own.
void plainMessage(const QString &text)
{
    MsgBox(text, QString(), -1);
}

} // namespace

TfrmQDS300::TfrmQDS300(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS300"));
    setWindowTitle(QStringLiteral("기간별 급상여 명세서"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE,
        wlbSearchPAY_NAME, &medSearch2PAY_YM, &ppwSearch2PAY_YM);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    s.layout()->addStretch(1);

    // "수신주소:" and its edit, then "급여메일발송", ahead of the standard buttons.
    QBoxLayout *bar = panButtons->contentLayout();
    auto *addressCaption = new widgets::Label(panButtons);
    addressCaption->setObjectName(QStringLiteral("Label1"));
    addressCaption->setText(QStringLiteral("수신주소:"));
    Edit1 = new widgets::Edit(panButtons);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(240);
    bar->insertWidget(0, addressCaption);
    bar->insertWidget(1, Edit1);
    SpeedButton2 = new widgets::Button(panButtons);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("급여메일발송"));
    bar->insertWidget(2, SpeedButton2);
    connect(SpeedButton2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDS300::SpeedButton2Click));

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    auto text = [](const char *field, const char *title, int width, Qt::Alignment a = Qt::AlignLeft) {
        return column(QLatin1String(field), QString::fromUtf8(title), width, a);
    };
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { text("ANN_AFF_DEPT_NAME", "부서", 140), text("EMP_NO", "사원번호", 70, Qt::AlignCenter),
            text("EMP_K_NAME", "성명", 60), text("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter),
            text("PAY_YM", "급여년월", 60, Qt::AlignCenter), text("PAY_NAME", "급여구분", 70),
            text("PSCL_SAL_CLS_NAME", "호봉", 50), text("PAY_NORM_AMT", "기본임금", 90, Qt::AlignRight),
            text("PAY_ALLW_TOT_AMT", "지급총액", 90, Qt::AlignRight),
            text("PAY_DEDU_TOT_AMT", "공제총액", 90, Qt::AlignRight),
            text("PAY_REAL_AMT", "실수령액", 90, Qt::AlignRight) });
    rgrDef->setFixedColumns(3);
    // Holds the log of a mailing: SpeedButton2Click clears it and the mailer's lines go into it,
    // although it is hidden here.
    mm_status = Builder(panDisp).memo(QStringLiteral("mm_status"));
    mm_status->hide();
}

void TfrmQDS300::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // A refusal leaves the months empty, the look-ups unattached and the mail settings unread.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    // Both ends start on the same month, so the range covers a single month until the user widens
    // it.
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    medSearch2PAY_YM->setText(WorkVar.CurMonth);
    // A picked run fills its month, the pay code and its name.
    m_search.offerRegularRuns(this);
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // A problem with the settings is only kept in MailSettingsError here and reported when a
    // mailing is started, so that listing and printing work without usable mail settings.
    MailSettings = mail::SmtpSettings::installed(&MailSettingsError);
    RefreshListState();
}

// Shows the refusal itself, so callers just stop without a message of their own. Search, print and
// mailing each ask anew instead of relying on the check made when the form opened.
bool TfrmQDS300::payVisible()
{
    if (payroll::seesEveryonesPay())
        return true;
    MsgBox(QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."), QStringLiteral("사용불가"), MsgError);
    return false;
}

// The address is the result of FN_ZA010MS_04, not the bare EMP_EMAIL column. The number has to
// match exactly, while DoSearch accepts the beginning of one: a partial number can list rows and
// still leave the address empty. An unknown number gives an empty text, which the mailing refuses.
QString TfrmQDS300::registeredAddress(const QString &empNo)
{
    db::Query q(
        dbsDB(), QStringLiteral("SELECT FN_ZA010MS_04(EMP_EMAIL, EMP_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next() ? q.str(0).trimmed() : QString();
}

void TfrmQDS300::DoSearch()
{
    const QString from = m_search.monthText();
    // PAY_YM is compared without a separator, so "2024-03" has to become "202403".
    const QString to = medSearch2PAY_YM->text().remove(u'-').trimmed();
    const QString code = m_search.codeText();
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (!payroll::validMonth(from)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    // With an empty number the right is not asked for, so the user gets one message, not two. If
    // payVisible refuses, it has already said why, and the inner test adds nothing. In both cases
    // the focus returns to the number and the buttons are reset.
    if (empNo.isEmpty() || !payVisible()) {
        if (empNo.isEmpty())
            plainMessage(QStringLiteral("대상자를 입력해주세요"));
        edtSearchEMP_NO->setFocus(Qt::OtherFocusReason);
        Mode = 0;
        SetButtonState();
        return;
    }
    // WorkVar follows the first month of the range; its ToDate is what :pAS_OF receives below.
    InitWorkVar(WorkVar, from, this);

    // One remark serves the whole range, that of the first month's run with the searched pay code.
    // Clearing it first leaves it empty when there is no such run.
    StatementRemark.clear();
    {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT PAY_CONT FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"));
        q.bind(QStringLiteral("pPAY_YM"), from).bind(QStringLiteral("pPAY_CODE"), code).exec();
        if (q.next())
            StatementRemark = q.str(0);
    }

    // Names as of each row's pay date; the department of regular pay as of the first month's end.
    const bool regular = code == u"01";
    const SqlExpr payDate("A.PAY_DATE");
    const SqlExpr deptDate(regular ? QStringLiteral(":pAS_OF") : QStringLiteral("A.PAY_DATE"));
    // Besides the grid's columns, the rows carry what mailRow needs for its request, such as
    // PAY_CODE and the neighbouring months. PAY_YM and PAY_NAME also give each printed page its
    // own month and pay name as title.
    const QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("C"), payDate, true)
        + RefTableSQL(2, SqlExpr("A.EMP_NO"), payDate) + QStringLiteral(" PSCL_SAL_CLS_NAME, A.PAY_YM, ")
        + payroll::statementMonthsSql(QStringLiteral("A")) + QStringLiteral(", A.PAY_CODE, ")
        + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
        + QStringLiteral(
            " PAY_NAME, A.PAY_DATE, A.PAY_NORM_AMT, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, ")
        + AnnAsOfSQL(SqlExpr("A.EMP_NO"), deptDate, QStringLiteral("ANN_AFF_DEPT_CODE"))
        + QStringLiteral(" DEPT_CODE FROM QD110MS A JOIN QA010MS C ON C.EMP_NO = A.EMP_NO"
                         " WHERE A.EMP_NO LIKE :pEMP_NO %1 AND A.PAY_CODE LIKE :pPAY_CODE %1"
                         " AND A.PAY_YM >= :pPAY_YM AND A.PAY_YM <= :pPAY_YM2"
                         " ORDER BY A.PAY_YM, A.PAY_CODE, A.EMP_NO")
              .arg(QLatin1String(db::kLikeEscape));
    // Number and pay code are matched as prefixes. The months are compared as YYYYMM texts, which
    // sort in date order; a range from 202403 to 202401 finds nothing.
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(empNo));
    qryQuery->bind(QStringLiteral("pPAY_CODE"), db::likePrefix(code));
    qryQuery->bind(QStringLiteral("pPAY_YM"), from);
    qryQuery->bind(QStringLiteral("pPAY_YM2"), to);
    // The placeholder is in the text for regular pay only, through deptDate, so this condition has
    // to stay the same as the one there.
    if (regular)
        qryQuery->bind(QStringLiteral("pAS_OF"), WorkVar.ToDate);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    for (const char *f : { "PAY_NORM_AMT", "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" })
        cdsDef->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
    // The only address a statement may go to.
    Edit1->setText(registeredAddress(empNo));
    RefreshListState();
}

TfrmQDP170 *TfrmQDS300::CreateStatements()
{
    auto *p = new TfrmQDP170();
    p->SetRows(*cdsDef);
    // Only a fallback here, because the rows name their own month and pay.
    p->SetTitle(m_search.monthText(), wlbSearchPAY_NAME->text());
    p->qrrPAY_CONT->setText(StatementRemark);
    return p;
}

void TfrmQDS300::DoPrint()
{
    // Asked before the print question, and for a preview too, since DoPreview comes through here.
    if (!payVisible())
        return;
    if (PreviewFlag == 0 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    std::unique_ptr<TfrmQDP170> p(CreateStatements());
    RunReport(p->qrpDef, PreviewFlag == 1);
}

void TfrmQDS300::DoPreview()
{
    DoPrint();
}

void TfrmQDS300::DoExcel()
{
    const QString month = m_search.monthText();
    const QString name = wlbSearchPAY_NAME->text();
    ExportDataSetToExcel(rgrDef,
        (month.isEmpty() ? QStringLiteral("전체") : payroll::shownMonth(month)) + QStringLiteral(" / ")
            + (name.isEmpty() ? QStringLiteral("전체") : name));
}

void TfrmQDS300::SpeedButton2Click()
{
    // The checks run from the address over the right to see pay and the ownership of the address
    // to the user's consent and the mail settings; nothing is sent until all of them have passed.
    const QString address = Edit1->text().trimmed();
    if (address.isEmpty()) {
        plainMessage(QStringLiteral("메일 수신주소를 입력해주세요"));
        return;
    }
    if (!payVisible())
        return;
    // Pay goes only to the registered address of the employee it belongs to.
    QSet<QString> employees;
    // Record numbers start at 1. The typed number may be a prefix, so the rows can belong to
    // several employees; the set reduces twelve monthly rows of one employee to a single address
    // look-up.
    for (int row = 1; cdsDef->isActive() && row <= cdsDef->recordCount(); ++row) {
        cdsDef->setRecNo(row);
        employees << cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    }
    // Without rows the typed number is checked instead, so the loop below has at least one
    // employee to compare the address with.
    if (employees.isEmpty())
        employees << edtSearchEMP_NO->text().trimmed();
    for (const QString &empNo : std::as_const(employees)) {
        const QString registered = registeredAddress(empNo);
        // Every listed employee has to have this address, letter case aside. Rows of two employees
        // with different addresses therefore stop the whole mailing, not just the rows that do not
        // fit.
        if (registered.isEmpty() || registered.compare(address, Qt::CaseInsensitive) != 0) {
            MsgBox(QStringLiteral("등록된 메일주소로만 발송할 수 있습니다."), kMailCaption, MsgError);
            Edit1->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // No is the default button, so a hasty Enter sends nothing.
    if (widgets::Dialogs::instance().messageBox(this, QMessageBox::Information, kMailCaption,
            wlbSearchEMP_K_NAME->text() + QStringLiteral("님의\r급여메일을 발송하시겠습니까?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Judges the settings read in FormCreate; a non-empty text is the reason they cannot be used
    // and ends the mailing before the first letter.
    const QString unusable = messaging::unusableMailSettings(MailSettings, MailSettingsError);
    if (!unusable.isEmpty()) {
        MsgBox(unusable, kMailCaption, MsgError);
        return;
    }
    mm_status->clear();
    QStringList failedMonths;
    {
        // The guard lives only in this block, so the wait window is gone before the search and the
        // result message that follow it.
        widgets::WaitWindowGuard wait(QStringLiteral("메일 발송중입니다."));
        // The statements are read on the second connection where the main window has opened it.
        db::Connection *second = frmZZD000 ? frmZZD000->namedConnection(QStringLiteral("ORAHXConn")) : nullptr;
        // The main connection takes over when there is no main window, no connection of that name,
        // or one that is not open.
        db::Connection &statements = second && second->isOpen() ? *second : dbsDB();
        const CompanyIdentity company = CompanyIdentity::installed();
        // A statement with too many items counts as failed; the other months still go out.
        messaging::StatementMailer mailer(
            MailSettings, messaging::RefusedStatement::CountFailed,
            [this](const QString &line) {
                mm_status->setPlainText(messaging::withFirstLine(mm_status->toPlainText(), line));
            },
            plainMessage);
        for (int row = 1; cdsDef->isActive() && row <= cdsDef->recordCount(); ++row) {
            // mailRow and the failure text below read the current record, so the position has to
            // be set before either.
            cdsDef->setRecNo(row);
            if (!mailRow(mailer, statements, company, address))
                failedMonths << payroll::shownMonth(cdsDef->fieldByName(QStringLiteral("PAY_YM")).asString()) + u' '
                        + cdsDef->fieldByName(QStringLiteral("PAY_NAME")).asString();
            wait.progress(row, cdsDef->recordCount());
        }
    }
    // Reloads the list after the mailing has moved its current record, and sets Edit1 to the
    // registered address again. The log in mm_status is left as it is.
    DoSearch();
    if (failedMonths.isEmpty())
        MsgBox(QStringLiteral("전체 메일 발송이  완료 되었습니다."), kMailCaption, MsgInformation);
    else
        MsgBox(QStringLiteral("메일 발송 실패 : %1건\r").arg(failedMonths.size())
                + failedMonths.join(QStringLiteral(", ")),
            kMailCaption, MsgError);
}

// Mails the current record of cdsDef to an address the caller has already checked against the
// employee. The result is true only if at least one letter went out and none failed; on false the
// caller lists the row as failed.
bool TfrmQDS300::mailRow(messaging::StatementMailer &mailer, db::Connection &statements, const CompanyIdentity &company,
    const QString &address)
{
    const auto value = [this](const char *name) { return cdsDef->fieldByName(QLatin1String(name)).asString(); };
    payroll::PayStatementRequest request;
    request.payYm = value("PAY_YM");
    request.payCode = value("PAY_CODE");
    request.payName = value("PAY_NAME");
    request.empNo = value("EMP_NO");
    request.prevYm = value("PAY_PREV_YM");
    request.nextYm = value("PAY_NEXT_YM");
    const QString month = payroll::shownMonth(request.payYm) + u' ' + request.payName;

    bool sent = false;
    bool failed = false;
    // The result is a list and may hold documents of other employees, which the loop skips, or
    // none at all.
    const QList<payroll::PayStatementDocument> documents = payroll::buildPayStatements(statements, request, company);
    for (const payroll::PayStatementDocument &document : documents) {
        // Only the row's own employee: his address is the one that was checked.
        if (document.empNo != request.empNo)
            continue;
        messaging::StatementLetter letter;
        letter.who = month;
        letter.recipient = { address, QString() };
        letter.subject = payroll::payStatementSubject(company, request.payYm, request.payName);
        letter.html = document.html;
        letter.bodyFileName = QStringLiteral("Regular.htm");
        // The refusal travels with the letter, so that the mailer decides what becomes of it; it
        // was created with CountFailed.
        letter.refusal = document.refusal;
        // Any outcome other than Sent counts as a failure, whatever its cause.
        if (mailer.mail(letter) == messaging::LetterOutcome::Sent)
            sent = true;
        else
            failed = true;
    }
    // Neither flag is set when no document belonged to the employee. The mailer was not called for
    // this row then, so the failure has to be recorded here to reach the log.
    if (!sent && !failed)
        mailer.recordFailure(month + QStringLiteral(": 명세서 자료가 없습니다."));
    // With two documents, one sent and one failed, this is false: the row is reported as failed
    // although a letter went out.
    return sent && !failed;
}

// Code edits get their names on leaving, all but the two months.
void TfrmQDS300::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    // The months are checked by the search; their run look-ups fill them only when picked.
    if (control == medSearchPAY_YM || control == medSearch2PAY_YM)
        return;
    binding::controlExit(this, control);
}

void TfrmQDS300::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
