/*
 * Builds the SMS form that the derived screens share and runs it from the recipient list to the
 * hand-over. Rows reach the grid from a search through fillGrid, from a worksheet import or one at
 * a time, and column 0 holds the "Y" or "N" that the send goes by. m_fromSheet says that row 0 is
 * a title row, so it has to change together with the grid's content. The checked radio gives the
 * index into m_setup.kinds, which steers the message text, the template box and the send.
 * FormCreate must run before a heading is used, because it puts the company's name in.
 */
#include "messaging/SmsScreen.h"

#include "database/procs/messaging/SmsGateway.h"
#include "database/procs/messaging/SmsTemplates.h"
#include "database/procs/messaging/SmsText.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/CompanyIdentity.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ProgramHost.h"
#include "messaging/ImportRecipientSheet.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;

using insa::messaging::make;

// The CASE has no ELSE, so a code other than M or F yields NULL. The argument becomes part of the
// SQL text, so it has to be a column expression and not a value.
QString insa::messaging::sexNameSql(const QString &column)
{
    return QStringLiteral("(CASE %1 WHEN 'M' THEN '남' WHEN 'F' THEN '여' END)").arg(column);
}

// The setup needs a column 0 and at least one kind, since both are used below without a test. The
// handlers are connected last, after the controls have their starting values.
SmsScreen::SmsScreen(const SmsScreenSetup &setup, QWidget *parent)
    : TfrmZZI000(parent)
    , m_setup(setup)
{
    auto *main = new QHBoxLayout(panMain);
    main->setContentsMargins(6, 6, 6, 6);

    // Left: the search, the list controls, the grid, the individual recipients.
    auto *left = new QVBoxLayout;
    main->addLayout(left, 1);
    m_searchLayout = new QVBoxLayout;
    left->addLayout(m_searchLayout);
    auto *listBar = new QHBoxLayout;
    left->addLayout(listBar);
    CheckBox1 = make<CheckBox>(panMain, QStringLiteral("CheckBox1"), QStringLiteral("전체 선택/해제"));
    Label2 = make<Label>(panMain, QStringLiteral("Label2"), QStringLiteral("조회건수"));
    ProgressBar1 = make<QProgressBar>(panMain, QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximumWidth(160);
    Button2 = make<Button>(panMain, QStringLiteral("Button2"), QStringLiteral("Excel Load"));
    listBar->addWidget(CheckBox1);
    listBar->addWidget(Label2, 1);
    listBar->addWidget(ProgressBar1);
    listBar->addWidget(Button2);

    RealGrid1 = make<MemGrid>(panMain, QStringLiteral("RealGrid1"));
    RealGrid1->setColumns(m_setup.columns);
    // The tick cell is not typed into; toggleTick and setTicks write it, which keeps it to the
    // letters that isTicked compares.
    RealGrid1->column(0).readOnly = true;
    RealGrid1->column(0).alignment = Qt::AlignCenter;
    left->addWidget(RealGrid1, 1);

    auto *individual = new QGroupBox(m_setup.individualCaption, panMain);
    individual->setObjectName(QStringLiteral("GroupBoxIndividual"));
    auto *ind = new QHBoxLayout(individual);
    ind->addWidget(make<Label>(individual, QStringLiteral("lblpname"), QStringLiteral("성명")));
    ed_pname = make<Edit>(individual, QStringLiteral("ed_pname"));
    ind->addWidget(ed_pname, 1);
    ind->addWidget(make<Label>(individual, QStringLiteral("lblpphone"), QStringLiteral("전화번호")));
    ed_pphone = make<Edit>(individual, QStringLiteral("ed_pphone"));
    ind->addWidget(ed_pphone, 1);
    Button4 = make<Button>(individual, QStringLiteral("Button4"), QStringLiteral("추가"));
    Button5 = make<Button>(individual, QStringLiteral("Button5"), QStringLiteral("삭제"));
    ind->addWidget(Button4);
    ind->addWidget(Button5);
    left->addWidget(individual);

    // Right: the message, its kinds, the template box, the callback number and the send.
    auto *rightPanel = new QWidget(panMain);
    rightPanel->setObjectName(QStringLiteral("panMessage"));
    rightPanel->setFixedWidth(320);
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(4);
    main->addWidget(rightPanel);

    auto *msgHead = new QHBoxLayout;
    msgHead->addWidget(make<Label>(rightPanel, QStringLiteral("lblmsg"), QStringLiteral("보낼메세지")), 1);
    counter = make<Label>(rightPanel, m_setup.counterName, QStringLiteral("Byte"));
    msgHead->addWidget(counter);
    right->addLayout(msgHead);
    mm_msg = make<Memo>(rightPanel, QStringLiteral("mm_msg"));
    mm_msg->setMinimumHeight(70);
    right->addWidget(mm_msg, 2);

    auto *kinds = new QGroupBox(QStringLiteral("메시지 내용"), rightPanel);
    kinds->setObjectName(QStringLiteral("GroupBoxKinds"));
    auto *kindGrid = new QGridLayout(kinds);
    kindGrid->setVerticalSpacing(0);
    kindGrid->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < m_setup.kinds.size(); ++i) {
        // Names count from 01 in two digits and the radios fill two columns: i = 3 becomes rbtn_04
        // in row 1, column 1.
        auto *radio = make<QRadioButton>(
            kinds, QStringLiteral("rbtn_%1").arg(i + 1, 2, 10, QLatin1Char('0')), m_setup.kinds[i].caption);
        kindGrid->addWidget(radio, i / 2, i % 2);
        kindRadios << radio;
    }
    // setChecked emits no clicked signal, so the first kind's heading is not put into the message
    // at the start; it comes when the user clicks the radio.
    kindRadios.first()->setChecked(true);
    right->addWidget(kinds);

    auto *boxHead = new QHBoxLayout;
    CheckBox2 = make<CheckBox>(rightPanel, QStringLiteral("CheckBox2"), QStringLiteral("메세지관리함 보기"));
    boxHead->addWidget(CheckBox2, 1);
    SpeedButton4 = make<Button>(rightPanel, QStringLiteral("SpeedButton4"), m_setup.saveCaption);
    boxHead->addWidget(SpeedButton4);
    right->addLayout(boxHead);
    mm_msgbox = make<Memo>(rightPanel, QStringLiteral("mm_msgbox"));
    mm_msgbox->setReadOnly(true);
    mm_msgbox->setMinimumHeight(50);
    right->addWidget(mm_msgbox, 1);
    auto *boxButtons = new QHBoxLayout;
    SpeedButton5 = make<Button>(rightPanel, QStringLiteral("SpeedButton5"), m_setup.nextCaption);
    SpeedButton6 = make<Button>(rightPanel, QStringLiteral("SpeedButton6"), m_setup.useCaption);
    SpeedButton2 = make<Button>(rightPanel, QStringLiteral("SpeedButton2"), QStringLiteral("삭제"));
    boxButtons->addWidget(SpeedButton5);
    boxButtons->addWidget(SpeedButton6);
    boxButtons->addWidget(SpeedButton2);
    right->addLayout(boxButtons);

    auto *send = new QHBoxLayout;
    send->addWidget(make<Label>(rightPanel, QStringLiteral("lblcbNo"), QStringLiteral("받는전화")));
    ed_cbNo = make<Edit>(rightPanel, QStringLiteral("ed_cbNo"));
    send->addWidget(ed_cbNo, 1);
    SpeedButton1 = make<Button>(rightPanel, QStringLiteral("SpeedButton1"), QStringLiteral("SMS 발송"));
    send->addWidget(SpeedButton1);
    right->addLayout(send);
    lblNotice = make<Label>(rightPanel, QStringLiteral("lblNotice"),
        QStringLiteral("**발송 후 2시간동안 지연된 메시지는 발송되지 않습니다."));
    lblNotice->setWordWrap(true);
    // Red dark enough to read on the panel.
    QPalette red = lblNotice->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblNotice->setPalette(red);
    QFont bold = lblNotice->font();
    bold.setBold(true);
    lblNotice->setFont(bold);
    right->addWidget(lblNotice);
    m_extraLayout = new QVBoxLayout;
    right->addLayout(m_extraLayout);

    SpeedButton3 = addBarButton(QStringLiteral("SpeedButton3"), QStringLiteral("취소"));

    // clicked comes from the user's action only, unlike toggled. The setChecked(false) at the end
    // of a send therefore does not run CheckBox1Click.
    connect(CheckBox1, &QCheckBox::clicked, this, handler(this, &SmsScreen::CheckBox1Click));
    connect(SpeedButton3, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton3Click));
    connect(Button4, &QPushButton::clicked, this, handler(this, &SmsScreen::Button4Click));
    connect(Button5, &QPushButton::clicked, this, handler(this, &SmsScreen::Button5Click));
    connect(Button2, &QPushButton::clicked, this, handler(this, &SmsScreen::Button2Click));
    connect(mm_msg, &QPlainTextEdit::textChanged, this, handler(this, &SmsScreen::mm_msgChange));
    for (QRadioButton *radio : std::as_const(kindRadios))
        connect(radio, &QRadioButton::clicked, this, handler(this, &SmsScreen::rbtn_01Click));
    connect(CheckBox2, &QCheckBox::clicked, this, handler(this, &SmsScreen::CheckBox2Click));
    connect(SpeedButton5, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton5Click));
    connect(SpeedButton6, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton6Click));
    connect(SpeedButton2, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton2Click));
    connect(SpeedButton4, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton4Click));
    connect(SpeedButton1, &QPushButton::clicked, this, handler(this, &SmsScreen::SpeedButton1Click));
    connect(RealGrid1, &QAbstractItemView::clicked, this,
        [this](const QModelIndex &index) { widgets::guard(this, [&] { toggleTick(index); }); });
}

void SmsScreen::FormCreate()
{
    TfrmZZI000::FormCreate();
    // The company's name in the headings is information value M2.
    const QString company = insa::lib::infoValue(readDb(), QStringLiteral("M2"), kSmsHeadingName);
    // Works on this screen's own copy of the setup. A heading "[하린서하산리조트]" keeps its brackets and
    // gets only the name between them exchanged; a heading without the name stays as it is.
    for (SmsKind &kind : m_setup.kinds) {
        kind.heading.replace(kSmsHeadingName, company);
        kind.useHeading.replace(kSmsHeadingName, company);
    }
    loadCallbackNumber();
}

// Call this before searchRadio and searchCombo: they take m_searchFrame as parent, which is null
// until then.
QGridLayout *SmsScreen::addSearchFrame()
{
    m_searchFrame = new QGroupBox(QStringLiteral("조회조건"), panMain);
    m_searchFrame->setObjectName(QStringLiteral("GroupBoxSearch"));
    auto *grid = new QGridLayout(m_searchFrame);
    grid->setVerticalSpacing(2);
    m_searchLayout->addWidget(m_searchFrame);
    return grid;
}

// Creates the radio but does not place it; the caller adds it to the grid layout from
// addSearchFrame. Radios made here share the frame as parent, so Qt lets only one of them be
// checked at a time.
QRadioButton *SmsScreen::searchRadio(const char *name, const QString &caption)
{
    auto *radio = new QRadioButton(caption, m_searchFrame);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

ComboBox *SmsScreen::searchCombo(const char *name, int minimumWidth)
{
    auto *combo = new ComboBox(m_searchFrame);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(minimumWidth);
    return combo;
}

QMessageBox::StandardButton SmsScreen::messageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return Dialogs::instance().messageBox(this, icon, caption, text, buttons, defaultButton);
}

// Looks the connection up on every call, so an ORAHXConn opened later is used from the next read
// on. It does not try to open the connection itself, unlike smsDb, and falls back to dbsDB when
// frmZZD000 is null too.
db::Connection &SmsScreen::readDb()
{
    db::Connection *orahx = frmZZD000 ? frmZZD000->namedConnection(QStringLiteral("ORAHXConn")) : nullptr;
    return orahx && orahx->isOpen() ? *orahx : dbsDB();
}

// Looks twice: the first pointer may be null or closed, so after OpenConnection the name is looked
// up again, and this second look alone decides between returning and throwing. Being static, it
// also serves callers that have no screen, such as the gateway registration.
db::Connection &SmsScreen::smsDb()
{
    const QString name = QStringLiteral("ZADOZARConn");
    db::Connection *sms = frmZZD000 ? frmZZD000->namedConnection(name) : nullptr;
    if ((!sms || !sms->isOpen()) && ProgramHost::instance())
        ProgramHost::instance()->OpenConnection(name);
    sms = frmZZD000 ? frmZZD000->namedConnection(name) : nullptr;
    if (!sms || !sms->isOpen())
        throw db::DbError(db::native::Generic,
            db::DbError::oraMessage(db::native::Generic, QStringLiteral("ZADOZARConn is not connected")));
    return *sms;
}

// The company's contact phone stands in when the employee has no row or when phoneDigits leaves
// nothing of the number. The result is only a proposal in ed_cbNo: the send reads the field again,
// with whatever the user has typed there.
void SmsScreen::loadCallbackNumber()
{
    db::Query q(
        readDb(), QStringLiteral("SELECT FN_ZA010MS_04(EMP_OFFIC_NO, EMP_NO) FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), SessionEmpNo).exec();
    QString number = q.next() ? messaging::phoneDigits(q.str(0)) : QString();
    if (number.isEmpty())
        number = messaging::phoneDigits(CompanyIdentity::installed().contactPhone);
    ed_cbNo->setText(number);
}

// The constructor adds the radios in the order of m_setup.kinds, so the position found here
// indexes that list directly. With none checked, the first kind applies.
int SmsScreen::kindIndex() const
{
    for (int i = 0; i < kindRadios.size(); ++i)
        if (kindRadios[i]->isChecked())
            return i;
    return 0;
}

// The comparison is exact: an empty cell counts as not ticked, just like "N".
bool SmsScreen::isTicked(int row) const
{
    return RealGrid1->text(row, 0) == u"Y";
}

void SmsScreen::setTicks(bool ticked)
{
    // The title row of an imported worksheet is no recipient.
    for (int row = m_fromSheet ? 1 : 0; row < RealGrid1->rowCount(); ++row)
        RealGrid1->setText(row, 0, ticked ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Only clicks in column 0 change the tick, so the other cells can be clicked without touching it.
// The title row is refused because the send goes by the ticks alone and would take a ticked row 0
// for a recipient.
void SmsScreen::toggleTick(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != 0 || (m_fromSheet && index.row() == 0))
        return;
    RealGrid1->setText(index.row(), 0, isTicked(index.row()) ? QStringLiteral("N") : QStringLiteral("Y"));
}

void SmsScreen::fillGrid(const QList<QStringList> &rows)
{
    // Search results have no title row, so row 0 can be ticked again after an earlier import.
    m_fromSheet = false;
    RealGrid1->clear();
    RealGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        RealGrid1->setText(r, 0, QStringLiteral("N"));
        // Values move one column to the right to leave column 0 to the tick: rows[r][0] lands in
        // column 1. In a grid of four columns the first three values are taken and further ones
        // dropped.
        for (int c = 0; c < rows[r].size() && c + 1 < RealGrid1->columnCount(); ++c)
            RealGrid1->setText(r, c + 1, rows[r][c]);
    }
    Label2->setText(QString::number(rows.size()) + QStringLiteral("건이 조회되었습니다"));
}

void SmsScreen::CheckBox1Click()
{
    setTicks(CheckBox1->isChecked());
}

// The flag has to go with the rows. If it stayed set, the first recipient added by hand would
// count as a title row, and neither a click nor "전체 선택/해제" could tick it.
void SmsScreen::SpeedButton3Click()
{
    RealGrid1->clear();
    m_fromSheet = false;
}

// An open cell editor is a child of the grid's viewport, so focus inside the viewport means that a
// cell is being edited. Focus on the grid itself does not count, as the grid is the viewport's
// parent.
bool SmsScreen::gridEditing() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && RealGrid1->viewport()->isAncestorOf(focus);
}

void SmsScreen::Button4Click()
{
    if (gridEditing()) {
        ShowInfo(QStringLiteral("수정중일 때에는 추가할 수 없습니다"));
        return;
    }
    // The new row goes in front of the current one, or to the end when there is none. With row 2
    // current, the new row becomes 2 and the old one moves to 3; the new row is then current, so
    // the next one goes in front of it.
    const int row = RealGrid1->currentRow() < 0 ? RealGrid1->rowCount() : RealGrid1->currentRow();
    RealGrid1->insertRow(row);
    // An added row starts unticked and has to be ticked to be sent. Name and phone go to columns 1
    // and 2, where the send reads them; they are not checked until then.
    RealGrid1->setText(row, 0, QStringLiteral("N"));
    RealGrid1->setText(row, 1, ed_pname->text());
    RealGrid1->setText(row, 2, ed_pphone->text());
    RealGrid1->setCurrentRow(row);
}

void SmsScreen::Button5Click()
{
    if (gridEditing()) {
        ShowInfo(QStringLiteral("수정중일때에는 삭제할 수 없습니다"));
        return;
    }
    // Without a current row there is nothing to delete, and the click ends without a message.
    const int row = RealGrid1->currentRow();
    if (row < 0 || row >= RealGrid1->rowCount())
        return;
    RealGrid1->deleteRow(row);
}

// The flag is set only when the import returns true; otherwise it keeps its value along with
// whatever list it described. It also opens the way for the kinds with ownText, which the send
// refuses for other lists.
void SmsScreen::Button2Click()
{
    if (ImportRecipientSheet(this, RealGrid1, Label2, CheckBox1, ProgressBar1))
        m_fromSheet = true;
}

// Runs on every change of the text, also when a kind's heading or a template is put in. It counts
// the text as it stands in the editor; placeholders and the footer are worked in at the send, so a
// finished message can have another length.
void SmsScreen::mm_msgChange()
{
    counter->setText(QString::number(messaging::smsByteCount(mm_msg->text())));
}

// Replaces the loaded list and starts at its first entry. m_templateIndex is -1 exactly when the
// list is empty, and showCurrentTemplate and the delete rely on that instead of checking the
// bounds.
void SmsScreen::showTemplates(const QString &kind, bool newestFirst, bool ownOnly)
{
    m_templates.clear();
    for (const messaging::SmsTemplate &t :
        messaging::readTemplates(readDb(), kind, newestFirst, ownOnly ? SessionEmpNo : QString()))
        m_templates << Template { t.seqNo, t.memo };
    m_templateIndex = m_templates.isEmpty() ? -1 : 0;
    showCurrentTemplate();
}

void SmsScreen::showCurrentTemplate()
{
    mm_msgbox->setPlainText(m_templateIndex >= 0 ? m_templates[m_templateIndex].memo : QString());
}

// Serves all the kind radios, not just the first; kindIndex tells which one was chosen. A heading
// replaces everything typed so far. The box, when shown, is read again under browseOnChoose,
// newest first and without the limit to the user's own templates.
void SmsScreen::rbtn_01Click()
{
    const SmsKind &kind = m_setup.kinds[kindIndex()];
    if (!kind.heading.isEmpty())
        mm_msg->setText(kind.heading);
    if (CheckBox2->isChecked())
        showTemplates(kind.browseOnChoose, true, false);
}

void SmsScreen::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        showTemplates(m_setup.kinds[kindIndex()].browseOnOpen, false, m_setup.ownTemplatesOnOpen);
    } else {
        // The list goes along with the shown text, so that "next" and "delete" find nothing to act
        // on while the box is closed.
        m_templates.clear();
        m_templateIndex = -1;
        mm_msgbox->clear();
    }
}

void SmsScreen::SpeedButton5Click()
{
    if (!CheckBox2->isChecked() || m_templates.isEmpty())
        return;
    // Wraps around: with three templates the index runs 0, 1, 2, 0. The test for an empty list
    // above also keeps the modulo from dividing by zero.
    m_templateIndex = (m_templateIndex + 1) % int(m_templates.size());
    showCurrentTemplate();
}

// Takes the text from the box and not from m_templates, and replaces the whole message with it. A
// useHeading goes on a line of its own in front.
void SmsScreen::SpeedButton6Click()
{
    const QString text = mm_msgbox->toPlainText();
    const SmsKind &kind = m_setup.kinds[kindIndex()];
    mm_msg->setText(kind.useHeading.isEmpty() ? text : kind.useHeading + QStringLiteral("\r\n") + text);
}

void SmsScreen::SpeedButton2Click()
{
    // Without the box there is no shown template to delete.
    if (!CheckBox2->isChecked() || m_templateIndex < 0)
        return;
    db::Connection &db = dbsDB();
    // began is true only when the transaction was started here. Commit and rollback depend on it,
    // so a transaction that was already open is left to whoever opened it.
    const bool began = db.beginIfNone();
    try {
        // The user's number goes along with the template's, and a false result is answered as a
        // template that someone else saved. The list and the box then stay as they are.
        if (!messaging::deleteTemplate(db, m_templates[m_templateIndex].seqNo, SessionEmpNo)) {
            if (began)
                db.rollback();
            messageBox(QMessageBox::Warning, QStringLiteral("삭제불가"),
                QStringLiteral("본인이 저장한 메세지만 삭제할 수 있습니다."));
            return;
        }
        mm_msgbox->clear();
        ShowInfo(QStringLiteral("삭제되었습니다"));
        m_templates.removeAt(m_templateIndex);
        // The same index now points at the template after the deleted one. Deleting the last of
        // three, index 2, gives 2 % 2 = 0, so the first is shown. An empty list needs its own
        // branch, since the modulo would divide by zero.
        if (m_templates.isEmpty())
            m_templateIndex = -1;
        else
            m_templateIndex %= int(m_templates.size());
        showCurrentTemplate();
        if (began)
            db.commit();
    } catch (...) {
        if (began)
            db.rollback();
        throw;
    }
}

// Saves the message under the chosen kind's saveKind, with the same CR LF line ends that the send
// uses. An open template box is not read again here, so the new template appears in it only after
// the next read.
void SmsScreen::SpeedButton4Click()
{
    db::Connection &db = dbsDB();
    const bool began = db.beginIfNone();
    try {
        messaging::saveTemplate(
            db, m_setup.kinds[kindIndex()].saveKind, messaging::withCrLf(mm_msg->text()), SessionEmpNo, LocalIP);
        if (began)
            db.commit();
    } catch (...) {
        if (began)
            db.rollback();
        throw;
    }
    // Reached only after the save went through, as an error leaves through the rethrow above.
    ShowInfo(QStringLiteral("메세지가 저장되었습니다"));
}

// Each return before the hand-over loop leaves the ticks as they were, so the user can correct the
// cause and press the button again.
void SmsScreen::SpeedButton1Click()
{
    // Nothing is reported as sent that no gateway took.
    const QSettings ini(QDir(ExeDir).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    if (!messaging::SmsGateway::select(ini.value(QStringLiteral("Sms/Gateway")).toString())) {
        messageBox(QMessageBox::Warning, QStringLiteral("발송불가"), QStringLiteral("SMS 발송 설정이 없습니다."));
        return;
    }
    const SmsKind &kind = m_setup.kinds[kindIndex()];
    // A kind with ownText takes each message from grid column 3, so it is refused for a list that
    // did not come from a worksheet.
    if (kind.ownText && !m_fromSheet) {
        messageBox(QMessageBox::Warning, QStringLiteral("발송불가"),
            QStringLiteral("정기적_수신동의는 Excel로 불러온 명단에만 발송할 수 있습니다."));
        return;
    }
    QList<int> ticked;
    for (int row = 0; row < RealGrid1->rowCount(); ++row)
        if (isTicked(row))
            ticked << row;
    // With nothing ticked the question names 0, and a yes runs through to the closing message with
    // 0 sent.
    if (MsgBox(QString::number(ticked.size()) + QStringLiteral(" 건 선택되었습니다\r발송하시겠습니까?"),
            ApplicationTitle(), MsgQuestion)
        != MsgYes)
        return;

    // Every ticked row is checked and its message finished before the first one goes.
    struct Outgoing
    {
        // Kept so that the row's tick can be taken off once its message has been handed over.
        int row;
        QString phone, message, kind;
    };
    QList<Outgoing> outgoing;
    const QString typed = messaging::withCrLf(mm_msg->text());
    for (int row : std::as_const(ticked)) {
        const QString name = RealGrid1->text(row, 1).trimmed();
        const QString phone = messaging::phoneDigits(RealGrid1->text(row, 2));
        if (name.isEmpty() || !messaging::isSmsNumber(phone)
            || (kind.ownText && RealGrid1->text(row, 3).trimmed().isEmpty())) {
            messageBox(QMessageBox::Warning, ApplicationTitle(),
                QStringLiteral("전화번호와 성명을 확인해주세요\r\r%1번째 줄").arg(row + 1));
            return;
        }
        // A recipient's own text goes out without placeholder replacement. The typed text is
        // filled in for each row with the values of the derived screen's placeholders().
        QString message = kind.ownText ? messaging::withCrLf(RealGrid1->text(row, 3))
                                       : messaging::replacePlaceholders(typed, placeholders(row));
        // Has to come before shortOrLongKind, so that the footer's bytes count in the choice
        // between "S" and "L".
        if (!kind.footer.isEmpty())
            message += QStringLiteral("\r\n") + kind.footer;
        outgoing << Outgoing { row, phone, message,
            kind.handOverKind.isEmpty() ? messaging::shortOrLongKind(message) : kind.handOverKind };
    }

    // One call object serves all messages. Each round sets all five parameters, so no value is
    // carried over from the recipient before.
    db::StoredProc stpDef(readDb(), QStringLiteral("PR_QMI010_01"));
    int sent = 0;
    const QString callback = ed_cbNo->text().trimmed();
    for (const Outgoing &o : std::as_const(outgoing)) {
        try {
            // vSend_num takes the recipient's phone and vReci_num the callback number, whatever
            // the names suggest.
            stpDef.setParam(QStringLiteral("vSend_num"), o.phone);
            stpDef.setParam(QStringLiteral("vReci_num"), callback);
            stpDef.setParam(QStringLiteral("vMsg"), o.message);
            stpDef.setParam(QStringLiteral("vGubun"), o.kind);
            stpDef.setParam(QStringLiteral("vEmp_no"), SessionEmpNo);
            stpDef.execProc();
        } catch (...) {
            // What was handed over is unticked and counted; the rest stays ticked for another try.
            MsgBox(QString::number(sent) + QStringLiteral(" 건이 발송되었습니다"), ApplicationTitle(), MsgInformation);
            throw;
        }
        // Done right after each call and not at the end. If the third of five fails, two rows are
        // already "N", the message says 2, and another press takes up the remaining three.
        RealGrid1->setText(o.row, 0, QStringLiteral("N"));
        ++sent;
    }
    MsgBox(QString::number(sent) + QStringLiteral(" 건이 발송되었습니다"), ApplicationTitle(), MsgInformation);
    setTicks(false);
    CheckBox1->setChecked(false);
}
