/*
 * Builds pay statements for one of three staff groups and mails them one person at a time. Each
 * send button checks its inputs, has the statements built, asks for confirmation with their
 * number, turns them into letters and passes these to run(), which does the mailing. The selected
 * radio button and m_running together decide which buttons are enabled. run() processes events
 * between persons, so clicks reach the form during a run; a stop button only sets StopFlag, which
 * the loop reads before the next letter. FormCreate() has to load the mail settings before a run
 * can use them.
 */
#include "messaging/QMM111.h"

#include "database/procs/messaging/StatementDocuments.h"
#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "messaging/SmsScreen.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;
using messaging::make;

namespace {

const QString kCaption = QStringLiteral("메일발송");

// The pay kinds and the pay code each stands for.
const char *const kPayKinds[][2]
    = { { "급여", "01" }, { "상여", "02" }, { "소급", "03" }, { "년차", "04" }, { "적치휴무", "05" },
          { "봉사료", "06" }, { "명절상여", "09" }, { "격려금", "07" }, { "성과급", "08" }, { "판촉성과급", "10" } };

// Also handed to StatementMailer as its message callback, so it has to stay callable with a single
// text.
void plainMessage(const QString &text)
{
    MsgBox(text, QString(), -1);
}

// "2006년 03월" of a month 'YYYYMM' as the questions and subjects write it.
QString yearMonth(const QString &ym)
{
    return ym.left(4) + QStringLiteral("년 ") + ym.mid(4, 2) + QStringLiteral("월");
}

} // namespace

TfrmQMM111::TfrmQMM111(QWidget *parent)
    : TfrmZZI000(parent)
{
    setObjectName(QStringLiteral("frmQMM111"));
    setWindowTitle(QStringLiteral("급여명세서 메일발송"));
    auto *main = new QHBoxLayout(panMain);
    main->setContentsMargins(6, 6, 6, 6);
    auto *left = new QVBoxLayout;
    main->addLayout(left, 3);

    // Returns the grid, not the group box; the caller gets the box back with parentWidget().
    // Column 5 takes the spare width, which keeps the controls together on the left.
    const auto box = [this, left](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, panMain);
        g->setObjectName(QLatin1String(name));
        left->addWidget(g);
        auto *grid = new QGridLayout(g);
        grid->setColumnStretch(5, 1);
        return grid;
    };
    const auto edit = [](QWidget *parent, const char *name, int width) {
        auto *e = make<Edit>(parent, QLatin1String(name));
        e->setFixedWidth(width);
        return e;
    };

    // Regular and contract staff.
    QGridLayout *g1 = box("GroupBox1", QStringLiteral("정규직/계약직 대상 메일발송"));
    QWidget *p1 = g1->parentWidget();
    RadioButton1 = make<QRadioButton>(p1, QStringLiteral("RadioButton1"), QStringLiteral("정규직 / 계약직 급상여"));
    g1->addWidget(RadioButton1, 0, 0, 1, 6);
    g1->addWidget(make<Label>(p1, QStringLiteral("Label3"), QStringLiteral("지급연월(예:200603)")), 1, 0);
    ed_empDate = edit(p1, "ed_empDate", 80);
    ed_empDate->setMaxLength(6);
    g1->addWidget(ed_empDate, 1, 1);
    g1->addWidget(make<Label>(p1, QStringLiteral("Label4"), QStringLiteral("급여종류")), 1, 2);
    cb_paycode = make<ComboBox>(p1, QStringLiteral("cb_paycode"));
    cb_paycode->setEditable(true);
    cb_paycode->setMinimumWidth(110);
    for (const auto &kind : kPayKinds)
        cb_paycode->addItem(QString::fromUtf8(kind[0]));
    // Qt selects the first item added to an empty combo box, so the index is put back to -1 and
    // the user has to choose a kind. The change signal is connected further down, so none of this
    // reaches ed_paycode.
    cb_paycode->setCurrentIndex(-1);
    g1->addWidget(cb_paycode, 1, 3);
    ed_paycode = edit(p1, "ed_paycode", 30);
    ed_paycode->hide();
    // The individual selection of a group (row 2) and its send row (row 3).
    const auto individual = [&edit](QGridLayout *g, int n, const char *list, CheckBox **check, Label **caption,
                                Edit **name, Button **lookUp, ComboBox **numbers) {
        // The object names follow n: 1 gives CheckBox1, Label1, Edit1 and SpeedButton8, 2 gives
        // CheckBox2, Label2, Edit2 and SpeedButton9. The created widgets go back through the
        // pointer arguments into the form's members.
        QWidget *p = g->parentWidget();
        *check = make<CheckBox>(p, QStringLiteral("CheckBox%1").arg(n), QStringLiteral("개별 선택"));
        g->addWidget(*check, 2, 0);
        *caption = make<Label>(p, QStringLiteral("Label%1").arg(n), QStringLiteral("성명"));
        g->addWidget(*caption, 2, 1, Qt::AlignRight);
        *name = edit(p, QStringLiteral("Edit%1").arg(n).toLatin1().constData(), 80);
        g->addWidget(*name, 2, 2);
        *lookUp = make<Button>(p, QStringLiteral("SpeedButton%1").arg(n + 7), QStringLiteral("찾기"));
        g->addWidget(*lookUp, 2, 3);
        *numbers = make<ComboBox>(p, QLatin1String(list));
        (*numbers)->setEditable(true);
        (*numbers)->setMinimumWidth(100);
        g->addWidget(*numbers, 2, 4);
    };
    // The button numbers are passed in because they follow no rule: the groups use 1 and 2, 3 and
    // 5, 6 and 7. The progress label spans the remaining columns 2 to 5.
    const auto sendRow = [](QGridLayout *g, int row, int sendNo, int stopNo, const char *progress, Button **send,
                             Button **stop, Label **label) {
        QWidget *p = g->parentWidget();
        *send = make<Button>(p, QStringLiteral("SpeedButton%1").arg(sendNo), QStringLiteral("급여메일발송"));
        *stop = make<Button>(p, QStringLiteral("SpeedButton%1").arg(stopNo), QStringLiteral("발송 중지"));
        *label = make<Label>(p, QLatin1String(progress));
        g->addWidget(*send, row, 0);
        g->addWidget(*stop, row, 1);
        g->addWidget(*label, row, 2, 1, 4);
    };
    individual(g1, 1, "cb_userid", &CheckBox1, &Label1, &Edit1, &SpeedButton8, &cb_userid);
    sendRow(g1, 3, 1, 2, "lb_regular", &SpeedButton1, &SpeedButton2, &lb_regular);

    // Labourers.
    QGridLayout *g2 = box("GroupBox2", QStringLiteral("아르바이트 대상 메일발송"));
    QWidget *p2 = g2->parentWidget();
    RadioButton2 = make<QRadioButton>(p2, QStringLiteral("RadioButton2"), QStringLiteral("아르바이트 급여"));
    g2->addWidget(RadioButton2, 0, 0, 1, 6);
    g2->addWidget(make<Label>(p2, QStringLiteral("Label5"), QStringLiteral("지급연월(예:200606)")), 1, 0);
    ed_LabDate = edit(p2, "ed_LabDate", 80);
    ed_LabDate->setMaxLength(6);
    g2->addWidget(ed_LabDate, 1, 1);
    individual(g2, 2, "cb_albaid", &CheckBox2, &Label2, &Edit2, &SpeedButton9, &cb_albaid);
    sendRow(g2, 3, 3, 5, "lb_alba", &SpeedButton3, &SpeedButton5, &lb_alba);

    // Day labourers and part-timers.
    QGridLayout *g3 = box("GroupBox3", QStringLiteral("일용직/파트타임 대상 메일발송"));
    QWidget *p3 = g3->parentWidget();
    RadioButton3
        = make<QRadioButton>(p3, QStringLiteral("RadioButton3"), QStringLiteral("일용직 파트타임 분기별 급여"));
    g3->addWidget(RadioButton3, 0, 0, 1, 6);
    g3->addWidget(make<Label>(p3, QStringLiteral("Label6"), QStringLiteral("지급연도(예:2006)")), 1, 0);
    ed_p1 = edit(p3, "ed_p1", 80);
    ed_p1->setMaxLength(4);
    g3->addWidget(ed_p1, 1, 1);
    g3->addWidget(make<Label>(p3, QStringLiteral("Label7"), QStringLiteral("분기")), 1, 2);
    cb_bungi = make<ComboBox>(p3, QStringLiteral("cb_bungi"));
    cb_bungi->addItems({ QStringLiteral("1/4"), QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4") });
    cb_bungi->setCurrentIndex(-1);
    cb_bungi->setMinimumWidth(70);
    g3->addWidget(cb_bungi, 1, 3);
    // This group has no individual selection, so its send row moves up to row 2.
    sendRow(g3, 2, 6, 7, "lb_part", &SpeedButton6, &SpeedButton7, &lb_part);
    left->addStretch(1);

    // The mail server and the run's status.
    auto *server = new QGroupBox(QStringLiteral("MAIL 전송 관련부문"), panMain);
    server->setObjectName(QStringLiteral("GroupBox4"));
    auto *s = new QGridLayout(server);
    s->addWidget(make<Label>(server, QStringLiteral("Label8"), QStringLiteral("하린리조트 Mail Server")), 0, 0);
    lb_smtp = make<Label>(server, QStringLiteral("lb_smtp"));
    s->addWidget(lb_smtp, 0, 1);
    s->addWidget(make<Label>(server, QStringLiteral("Label9"), QStringLiteral("발신자 E-Mail")), 1, 0);
    lb_from = make<Label>(server, QStringLiteral("lb_from"));
    s->addWidget(lb_from, 1, 1);
    s->addWidget(make<Label>(server, QStringLiteral("Label10"), QStringLiteral("전송상태")), 2, 0, 1, 2);
    mm_status = make<Memo>(server, QStringLiteral("mm_status"));
    mm_status->setReadOnly(true);
    s->addWidget(mm_status, 3, 0, 1, 2);
    s->setRowStretch(3, 1);
    s->addWidget(make<Label>(server, QStringLiteral("Label11"), QStringLiteral("전송건수")), 4, 0);
    Label13 = make<Label>(server, QStringLiteral("Label13"), QStringLiteral("0"));
    s->addWidget(Label13, 4, 1);
    s->setColumnStretch(1, 1);
    main->addWidget(server, 2);

    connect(RadioButton1, &QRadioButton::clicked, this, handler(this, &TfrmQMM111::RadioButton1Click));
    connect(RadioButton2, &QRadioButton::clicked, this, handler(this, &TfrmQMM111::RadioButton2Click));
    connect(RadioButton3, &QRadioButton::clicked, this, handler(this, &TfrmQMM111::RadioButton3Click));
    connect(cb_paycode, &QComboBox::currentTextChanged, this, handler(this, &TfrmQMM111::cb_paycodeChange));
    connect(SpeedButton1, &QPushButton::clicked, this, handler(this, &TfrmQMM111::SpeedButton1Click));
    connect(SpeedButton3, &QPushButton::clicked, this, handler(this, &TfrmQMM111::SpeedButton3Click));
    connect(SpeedButton6, &QPushButton::clicked, this, handler(this, &TfrmQMM111::SpeedButton6Click));
    // One handler serves the three stop buttons, because there is one StopFlag and at most one run
    // at a time.
    for (Button *stop : { SpeedButton2, SpeedButton5, SpeedButton7 })
        connect(stop, &QPushButton::clicked, this, handler(this, &TfrmQMM111::StopClick));
    connect(CheckBox1, &QCheckBox::clicked, this, handler(this, &TfrmQMM111::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::clicked, this, handler(this, &TfrmQMM111::CheckBox2Click));
    connect(SpeedButton8, &QPushButton::clicked, this, handler(this, &TfrmQMM111::SpeedButton8Click));
    connect(SpeedButton9, &QPushButton::clicked, this, handler(this, &TfrmQMM111::SpeedButton9Click));
    // Enter in a name edit looks the name up.
    connect(Edit1, &QLineEdit::returnPressed, this, handler(this, &TfrmQMM111::SpeedButton8Click));
    connect(Edit2, &QLineEdit::returnPressed, this, handler(this, &TfrmQMM111::SpeedButton9Click));

    // One group at a time.
    auto *radios = new QButtonGroup(this);
    // The radio buttons sit in different group boxes, and Qt makes them exclusive by itself only
    // among children of the same parent; the button group joins them across the boxes.
    for (QRadioButton *r : { RadioButton1, RadioButton2, RadioButton3 })
        radios->addButton(r);
    RadioButton1->setChecked(true);
    // setChecked() emits no clicked signal, so the handlers' work is called directly. This has to
    // come after all widgets exist, since both helpers reach into every one they switch.
    selectGroup(RadioButton1);
    showIndividual(CheckBox1);
    showIndividual(CheckBox2);
}

void TfrmQMM111::FormCreate()
{
    TfrmZZI000::FormCreate();
    StopFlag = false;
    LoadEmpInfo();
    // When the HR check fails, the form is left before the mail settings are read, and the server
    // and sender labels stay empty.
    if (!CheckHrScreen(this))
        return;
    // An error is only stored here, not shown; run() passes it to unusableMailSettings() when a
    // send is tried.
    MailSettings = mail::SmtpSettings::installed(&MailSettingsError);
    lb_smtp->setText(MailSettings.host);
    lb_from->setText(MailSettings.from);
}

db::Connection &TfrmQMM111::readDb()
{
    return SmsScreen::readDb();
}

// Ties each radio button to its own send and stop button. The list is built from the member
// pointers on each call, so it is usable only once the constructor has created the buttons.
QList<TfrmQMM111::Group> TfrmQMM111::groups() const
{
    return { { RadioButton1, SpeedButton1, SpeedButton2 }, { RadioButton2, SpeedButton3, SpeedButton5 },
        { RadioButton3, SpeedButton6, SpeedButton7 } };
}

// Sets all six buttons from the radio buttons and m_running, so it has to be called after either
// changes. The radio buttons stay usable during a run: choosing another group moves the enabled
// stop button there, and it still stops the run because all three set the same flag.
void TfrmQMM111::enableGroups()
{
    for (const Group &g : groups()) {
        // A run in progress keeps every send button off; its stop button stays on.
        g.send->setEnabled(g.radio->isChecked() && !m_running);
        g.stop->setEnabled(g.radio->isChecked());
    }
}

void TfrmQMM111::selectGroup(QRadioButton *selected)
{
    // The button group clears the other two.
    if (selected->isChecked())
        enableGroups();
}

void TfrmQMM111::RadioButton1Click()
{
    selectGroup(RadioButton1);
}

void TfrmQMM111::RadioButton2Click()
{
    selectGroup(RadioButton2);
}

void TfrmQMM111::RadioButton3Click()
{
    selectGroup(RadioButton3);
}

// Looks the code up by text, not by list index, because the codes do not follow the list order:
// "명절상여" gives "09" and the next entry "격려금" gives "07". The box is editable, so this also runs on
// each typed character, and half-typed words match nothing.
void TfrmQMM111::cb_paycodeChange()
{
    // A text that is no kind leaves the code as it was.
    for (const auto &kind : kPayKinds)
        if (cb_paycode->currentText() == QString::fromUtf8(kind[0]))
            ed_paycode->setText(QLatin1String(kind[1]));
}

// Interrupts nothing itself. The click arrives while run() processes events, and the loop leaves
// before the next letter; a letter already mailed stays mailed.
void TfrmQMM111::StopClick()
{
    StopFlag = true;
}

// Empties the name and the number list whether the box was just checked or unchecked. The send
// handlers read the number list without looking at the check box, so a number left in a hidden
// list would still be passed on.
void TfrmQMM111::showIndividual(CheckBox *box)
{
    const bool regular = box == CheckBox1;
    ComboBox *list = regular ? cb_userid : cb_albaid;
    Edit *name = regular ? Edit1 : Edit2;
    list->clear();
    list->setEditText(QString());
    name->clear();
    const bool on = box->isChecked();
    // The casts give the braced list one element type; without them the different widget classes
    // would not form a list.
    for (QWidget *w : { static_cast<QWidget *>(regular ? Label1 : Label2), static_cast<QWidget *>(name),
             static_cast<QWidget *>(regular ? SpeedButton8 : SpeedButton9), static_cast<QWidget *>(list) })
        w->setVisible(on);
}

void TfrmQMM111::CheckBox1Click()
{
    showIndividual(CheckBox1);
}

void TfrmQMM111::CheckBox2Click()
{
    showIndividual(CheckBox2);
}

namespace {

// Fills the list with the numbers the query finds; the first one is chosen.
void fillNumbers(ComboBox *list, db::Query &q)
{
    list->clear();
    q.exec();
    while (q.next())
        list->addItem(q.str(0));
    // Choosing the first entry puts a number into the edit text, which is what the send handlers
    // read. If several people share the name, the user has to pick the right one.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    if (list->count() == 0)
        list->setEditText(QString());
}

} // namespace

// Matches the whole name, not a part of it, and lists namesakes in order of their number.
void TfrmQMM111::SpeedButton8Click()
{
    db::Query q(readDb(), QStringLiteral("SELECT EMP_NO FROM QA010MS WHERE EMP_K_NAME = :pNAME ORDER BY EMP_NO"));
    q.bind(QStringLiteral("pNAME"), Edit1->text().trimmed());
    fillNumbers(cb_userid, q);
}

// Offers only labourers who have a QG120MS row for the month in ed_LabDate, so the month has to be
// filled in first. Changing the month afterwards does not refresh the list; the lookup has to be
// repeated.
void TfrmQMM111::SpeedButton9Click()
{
    db::Query q(readDb(),
        QStringLiteral("SELECT A.LAB_NO FROM QG010MS A WHERE A.LAB_K_NAME = :pNAME AND EXISTS (SELECT 1 FROM QG120MS G"
                       " WHERE G.LAB_NO = A.LAB_NO AND G.OCCU_MONT = :pYM) ORDER BY A.LAB_NO"));
    q.bind(QStringLiteral("pNAME"), Edit2->text().trimmed()).bind(QStringLiteral("pYM"), ed_LabDate->text().trimmed());
    fillNumbers(cb_albaid, q);
}

// No is the default button, so a stray Enter does not start a mailing. Any answer other than Yes
// counts as No.
bool TfrmQMM111::ask(const QString &text)
{
    return Dialogs::instance().messageBox(
               this, QMessageBox::Information, kCaption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Prepares the run for regular and contract staff. The statements are built before the question,
// so the number shown is that of the letters handed to run(), and answering No costs only the
// building time.
void TfrmQMM111::SpeedButton1Click()
{
    const QString ym = ed_empDate->text().trimmed();
    const QString kind = cb_paycode->currentText().trimmed();
    if (ym.isEmpty()) {
        plainMessage(kind.isEmpty() ? QStringLiteral("지급연월과 지급종류를 입력해주세요")
                                    : QStringLiteral("지급연월을 입력해주세요"));
        return;
    }
    if (kind.isEmpty()) {
        plainMessage(QStringLiteral("지급종류를 입력해주세요"));
        return;
    }
    const CompanyIdentity company = CompanyIdentity::installed();
    payroll::PayStatementRequest request;
    request.payYm = ym;
    // The code comes from the hidden edit that cb_paycodeChange() fills, while the name in the
    // subject and the question is the text of the combo box.
    request.payCode = ed_paycode->text();
    request.payName = kind;
    request.empNo = cb_userid->currentText().trimmed();
    request.empNoPrefix = true;
    request.form = payroll::PayStatementForm::MonthlyMail;
    // Takes request.payCode as an argument, so it has to stay below the line that fills it.
    std::tie(request.prevYm, request.nextYm) = payroll::runStatementMonths(readDb(), request.payCode, ym);
    const QList<payroll::PayStatementDocument> documents = payroll::buildPayStatements(readDb(), request, company);
    if (!ask(yearMonth(ym) + QStringLiteral(" \r정규직/계약직 분들에대한 ") + kind
            + QStringLiteral("메일을 발송하시겠습니까? (대상 %1명)").arg(documents.size())))
        return;
    // Documents with a refusal are turned into letters too and count in the question; how to treat
    // them is decided by the mailer in run().
    QList<messaging::StatementLetter> letters;
    for (const payroll::PayStatementDocument &d : documents)
        letters << messaging::StatementLetter { d.empNo + u' ' + d.empName, { d.email, d.empName },
            payroll::payStatementSubject(company, ym, kind), d.html, QStringLiteral("Regular.htm"), d.refusal };
    // The braces fill RunTexts by position: label, building, built, sent, done. Reordering its
    // fields would silently swap the texts.
    run(letters,
        { lb_regular, QStringLiteral("파일생성중.."), QStringLiteral("파일생성완료.."),
            QStringLiteral("메일발송완료.."), QStringLiteral("발송완료되었습니다") });
}

// The same flow as SpeedButton1Click(), but only the month is required. These pages have no
// refusal, so each letter gets an empty one and run() shows both the building and the built text.
void TfrmQMM111::SpeedButton3Click()
{
    const QString ym = ed_LabDate->text().trimmed();
    if (ym.isEmpty()) {
        plainMessage(QStringLiteral("지급연월을 입력해주세요"));
        return;
    }
    const CompanyIdentity company = CompanyIdentity::installed();
    const QList<messaging::StatementPage> pages
        = messaging::buildLabourStatements(readDb(), ym, cb_albaid->currentText().trimmed(), company);
    if (!ask(yearMonth(ym)
            + QStringLiteral("\r아르바이트/실습 분들에 대한 급여메일을 발송하시겠습니까? (대상 %1명)")
                  .arg(pages.size())))
        return;
    QList<messaging::StatementLetter> letters;
    for (const messaging::StatementPage &p : pages)
        letters << messaging::StatementLetter { p.no + u' ' + p.name, { p.email, p.name },
            company.mailName + u' ' + yearMonth(ym) + QStringLiteral(" 급여메일"), p.html, QStringLiteral("Alba.htm"),
            QString() };
    run(letters,
        { lb_alba, QStringLiteral("파일생성중.."), QStringLiteral("파일생성완료.."), QStringLiteral("메일발송"),
            QStringLiteral("발송 되었습니다") });
}

// Passes the quarter on as the text of the list: 2006 and "1/4" give "2006년 1/4분기" in the question
// and the subject. Year and quarter are both required, with a joint message when both are missing.
void TfrmQMM111::SpeedButton6Click()
{
    const QString year = ed_p1->text().trimmed();
    const QString quarter = cb_bungi->currentText().trimmed();
    if (year.isEmpty()) {
        plainMessage(quarter.isEmpty() ? QStringLiteral("지급연도와 분기 입력해주세요")
                                       : QStringLiteral("지급연도를 입력해주세요"));
        return;
    }
    if (quarter.isEmpty()) {
        plainMessage(QStringLiteral("분기를 입력해주세요"));
        return;
    }
    const CompanyIdentity company = CompanyIdentity::installed();
    const QList<messaging::StatementPage> pages
        = messaging::buildQuarterReceipts(readDb(), year, quarter, company, QDate::currentDate());
    if (!ask(year.left(4) + QStringLiteral("년 ") + quarter
            + QStringLiteral("분기\r일용직 분들에 대한 급여메일을 발송하시겠습니까? (대상 %1명)").arg(pages.size())))
        return;
    QList<messaging::StatementLetter> letters;
    for (const messaging::StatementPage &p : pages)
        letters << messaging::StatementLetter { p.no + u' ' + p.name, { p.email, p.name },
            company.mailName + u' ' + year.left(4) + QStringLiteral("년 ") + quarter
                + QStringLiteral("분기 일용직/파트타임 급여메일"),
            p.html, QStringLiteral("part.htm"), QString() };
    run(letters,
        { lb_part, QStringLiteral("파일생성중 .."), QStringLiteral("파일생성완료 .."), QStringLiteral("메일발송"),
            QStringLiteral("발송 되었습니다") });
}

// Mails the letters in list order on the GUI thread, keeping the form alive by processing events
// after each person. A failed letter is counted and the loop goes on; a stop or an EndRun outcome
// leaves it early. The send buttons come back only when the function returns, after the closing
// message.
void TfrmQMM111::run(const QList<messaging::StatementLetter> &letters, const RunTexts &texts)
{
    // Checked before any state changes, so a refusal here leaves the counter, the memo and the
    // buttons untouched.
    const QString unusable = messaging::unusableMailSettings(MailSettings, MailSettingsError);
    if (!unusable.isEmpty()) {
        MsgBox(unusable, kCaption, MsgError);
        return;
    }
    // The selected group's stop button is enabled even when nothing runs. Without this reset, a
    // click made earlier would end the new run before its first letter.
    StopFlag = false;
    Counter = 0;
    Label13->setText(QStringLiteral("0"));
    mm_status->clear();
    // Has to be set before enableGroups(), which reads it. It keeps the send buttons off, so that
    // a click delivered by processEvents() cannot start a second run inside this one.
    m_running = true;
    enableGroups();
    // The destructor restores the buttons on every way out, including the early return for EndRun.
    struct Done
    {
        TfrmQMM111 *form;
        ~Done()
        {
            form->m_running = false;
            form->enableGroups();
        }
    } done { this };

    messaging::StatementMailer mailer(
        MailSettings, messaging::RefusedStatement::EndRun,
        [this](
            const QString &line) { mm_status->setPlainText(messaging::withFirstLine(mm_status->toPlainText(), line)); },
        plainMessage);
    if (StampSource)
        mailer.setStampSource(StampSource);
    int failed = 0;
    for (const messaging::StatementLetter &letter : letters) {
        if (StopFlag)
            break;
        texts.progress->setText(texts.building);
        // For a refused statement the label stays on the building text, as no body was made.
        if (letter.refusal.isEmpty())
            texts.progress->setText(texts.built);
        const messaging::LetterOutcome outcome = mailer.mail(letter);
        // A statement with too many items ends the whole run.
        if (outcome == messaging::LetterOutcome::EndRun)
            return;
        // lastResult() is read before the next mail() call, while it still belongs to this letter.
        // Each recipient's answer becomes a line of its own in the memo.
        for (const mail::RecipientResult &r : mailer.lastResult().recipients)
            mm_status->setPlainText(messaging::withFirstLine(
                mm_status->toPlainText(), QStringLiteral("Status: ") + r.address + u' ' + r.answer));
        if (outcome == messaging::LetterOutcome::Sent)
            texts.progress->setText(texts.sent);
        else
            ++failed;
        // The pause between persons, where a stop is seen.
        QElapsedTimer pause;
        // elapsed() counts milliseconds, so the pause is about 1 ms. The do loop makes sure that
        // events are processed at least once, even if that time has already passed.
        pause.start();
        do
            QCoreApplication::processEvents();
        while (pause.elapsed() < 1);
        // Runs before StopFlag is read again at the top of the loop, so a stop pressed here still
        // prevents the next letter.
        if (AfterPerson)
            AfterPerson();
        // Counts failed persons as well as mailed ones, since it means handled, not delivered.
        Label13->setText(QString::number(++Counter));
    }
    // A stop is reported only if letters were left over. With 10 letters, a stop during the 4th
    // reports 4; a stop during the 10th finds Counter at 10 and falls through to the failure or
    // completion message.
    if (StopFlag && Counter < letters.size())
        MsgBox(QStringLiteral("발송이 중지되었습니다. (%1건 처리)").arg(Counter), kCaption, MsgInformation);
    else if (failed > 0)
        MsgBox(QStringLiteral("메일 발송 실패 : %1건").arg(failed), kCaption, MsgError);
    else
        MsgBox(texts.done, kCaption, MsgInformation);
}
