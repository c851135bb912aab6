/*
 * Builds the frame that screens are placed in: a main panel, a right-aligned button bar, a status
 * bar with four panels and an F12 close shortcut. Construction only lays out these parts; create()
 * then runs FormCreate once, either when called directly or at the first polish, and that fills
 * the status texts and reads the role from the ini file. The queries handed out by createQuery()
 * belong to the form and are closed when it is asked to close. A close request passes through
 * bbtCloseClick, which closes a standalone window or signals the host of an embedded one.
 */
#include "framework/forms/ZZI000.h"
#include "platform/widgets/TextFit.h"

#include "framework/lib/ProgramHost.h"

#include "framework/lib/DataModule.h"
#include "platform/db/Query.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Hotkeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QSettings>
#include <QVBoxLayout>

using namespace insa::widgets;

// Process-wide values written by readRole(). Only the code and name pair that matches the ini
// file's Type is set; the other pairs keep what they had.
QString RoleSiteCode;
QString RoleSiteName;
QString RoleTeamCode;
QString RoleTeamName;
QString RoleOutletCode;
QString RoleOutletName;

TfrmZZI000::TfrmZZI000(QWidget *parent)
    : QWidget(parent)
{
    // An accepted close also deletes the form, so pointers to it or to its queries must not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("굴림")));
    resize(1008, 670);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    panMain = new Panel(this);
    panMain->setObjectName(QStringLiteral("panMain"));
    m_layout->addWidget(panMain, 1);

    panButtons = new Panel(this);
    panButtons->setObjectName(QStringLiteral("panButtons"));
    panButtons->setFixedHeight(50);
    auto *bar = new QVBoxLayout(panButtons);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bvlButtons = new QFrame(panButtons);
    bvlButtons->setObjectName(QStringLiteral("bvlButtons"));
    bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bar->addWidget(bvlButtons);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 4);
    // The leading stretch pushes the buttons to the right edge.
    buttons->addStretch(1);
    bar->addLayout(buttons, 1);
    panButtons->setContentLayout(buttons);
    m_layout->addWidget(panButtons);

    bbtClose = new Button(panButtons);
    bbtClose->setObjectName(QStringLiteral("bbtClose"));
    bbtClose->setText(QStringLiteral("종료(F12)"));
    buttons->addWidget(bbtClose);
    connect(bbtClose, &QPushButton::clicked, this, handler(this, &TfrmZZI000::bbtCloseClick));

    stbMessage = new StatusBar(this);
    stbMessage->setObjectName(QStringLiteral("stbMessage"));
    stbMessage->addPanel(120, Qt::AlignHCenter);
    stbMessage->addPanel(650, Qt::AlignLeft);
    stbMessage->addPanel(120, Qt::AlignHCenter);
    stbMessage->addPanel(500, Qt::AlignHCenter);
    m_layout->addWidget(stbMessage);

    insa::widgets::keepDisabledTextReadable(this);

    popHotkey = new QMenu(this);
    popHotkey->setObjectName(QStringLiteral("popHotkey"));
    // F12 of the form. Inside the main window F12 belongs to the main window, which closes the
    // active tab: two live F12 shortcuts would cancel each other, so the form's stands down there.
    m_closeHotkey = addHotkey(this, popHotkey, QStringLiteral("popHotkeyClose"), QStringLiteral("종료"), Qt::Key_F12);
    connect(m_closeHotkey, &QAction::triggered, this, handler(this, &TfrmZZI000::bbtCloseClick));
    updateCloseHotkey();

    // createQuery() goes through dbsDB(), which dereferences frmZZD000, so the data module must
    // exist before any query is made.
    if (frmZZD000)
        qryQuery = createQuery();
}

TfrmZZI000::~TfrmZZI000() = default;

insa::db::Connection &TfrmZZI000::dbsDB()
{
    return frmZZD000->dbsDB();
}

// The form keeps ownership in m_queries; the caller gets a plain pointer and must not delete it.
insa::db::Query *TfrmZZI000::createQuery()
{
    m_queries.push_back(std::make_unique<insa::db::Query>(dbsDB()));
    return m_queries.back().get();
}

void TfrmZZI000::create()
{
    if (m_created)
        return;
    // Set before FormCreate so that a polish event arriving while it runs cannot start it a second
    // time. It also means that a FormCreate that throws is not repeated.
    m_created = true;
    FormCreate();
    insa::widgets::keepTextsWhole(this);
}

bool TfrmZZI000::event(QEvent *event)
{
    // A form shown without createForm() still runs its FormCreate before it appears.
    if (event->type() == QEvent::Polish && !m_created)
        guard(this, [this] { create(); });
    // Docking into or out of the main window changes window(), so the F12 decision has to be made
    // again.
    if (event->type() == QEvent::ParentChange && m_closeHotkey)
        updateCloseHotkey();
    return QWidget::event(event);
}

void TfrmZZI000::updateCloseHotkey()
{
    if (m_closeHotkey)
        m_closeHotkey->setEnabled(dynamic_cast<ProgramHost *>(window()) == nullptr);
}

QString TfrmZZI000::ProgramIniPath()
{
    // For a program file named abc.exe this gives ExeDir followed by abc.ini. No separator is
    // added, so ExeDir has to end with one.
    return ExeDir + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
}

// A missing file, or a Type other than 1 to 3, leaves the role variables and the status bar
// untouched. With an empty Name the code is still stored, but panel 3 stays blank.
void TfrmZZI000::readRole()
{
    const QString path = ProgramIniPath();
    if (!QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Role"));
    const int type = ini.value(QStringLiteral("Type"), 0).toInt();
    const QString code = ini.value(QStringLiteral("Code")).toString();
    const QString name = ini.value(QStringLiteral("Name")).toString();
    QString prefix;
    switch (type) {
    case 1:
        RoleSiteCode = code;
        RoleSiteName = name;
        prefix = QStringLiteral("사업장 - ");
        break;
    case 2:
        RoleTeamCode = code;
        RoleTeamName = name;
        prefix = QStringLiteral("팀 - ");
        break;
    case 3:
        RoleOutletCode = code;
        RoleOutletName = name;
        prefix = QStringLiteral("영업장 - ");
        break;
    default:
        return;
    }
    if (!name.isEmpty())
        stbMessage->setPanelText(3, prefix + name);
}

void TfrmZZI000::FormCreate()
{
    // Drops the first three characters of the object name, so frmZQI020 shows as ZQI020. The
    // object name must therefore be set before create() runs.
    stbMessage->setPanelText(0, objectName().mid(3));
    stbMessage->setPanelText(2, QStringLiteral("사용자 : ") + SessionUserName);
    readRole();
    // Comes last because the panel widths are measured from the texts set above.
    FormResize();
}

void TfrmZZI000::FormResize()
{
    const int w0 = stbMessage->textWidth(stbMessage->panelText(0)) + 20;
    const int w2 = stbMessage->textWidth(stbMessage->panelText(2)) + 20;
    const QString role = stbMessage->panelText(3);
    const int w3 = role.isEmpty() ? 0 : stbMessage->textWidth(role) + 20;
    stbMessage->setPanelWidth(0, w0);
    stbMessage->setPanelWidth(2, w2);
    stbMessage->setPanelWidth(3, w3);
    // The message panel takes what the others leave: at width 1008 with 80, 120 and 0 it gets 1008
    // - 80 - 120 - 0 - 8 = 800. The lower bound of 0 covers a window narrower than its texts.
    stbMessage->setPanelWidth(1, qMax(0, width() - w0 - w2 - w3 - 8));
}

void TfrmZZI000::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_created)
        FormResize();
}

bool TfrmZZI000::FormCloseQuery()
{
    for (const auto &q : m_queries)
        q->close();
    return true;
}

void TfrmZZI000::closeEvent(QCloseEvent *event)
{
    // Starts as false so that the window stays open when FormCloseQuery throws before giving an
    // answer.
    bool allow = false;
    guard(this, [&] { allow = FormCloseQuery(); });
    if (!allow) {
        event->ignore();
        return;
    }
    // Raised only once the close is certain, and before FormClose, so code running there already
    // finds the form marked as closing.
    m_closing = true;
    guard(this, [this] { FormClose(); });
    event->accept();
}

void TfrmZZI000::SetStatusMsg(const QString &text)
{
    stbMessage->setPanelText(1, text);
}

// Read-only text fields turn grey whatever colour is asked for, so entering and leaving them makes
// no difference. Combo boxes take the colour without that check, and other kinds of control are
// left alone.
void TfrmZZI000::SetEditColor(QWidget *control, const QColor &color)
{
    const QColor grey(128, 128, 128);
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
        setControlColor(control, isControlReadOnly(control) ? grey : color);
        break;
    case ControlKind::ComboBox:
    case ControlKind::DBComboBox:
        setControlColor(control, color);
        break;
    default:
        break;
    }
}

void TfrmZZI000::edtEnter(QWidget *control)
{
    SetEditColor(control, colors::infoBackground());
}

void TfrmZZI000::edtExit(QWidget *control)
{
    SetEditColor(control, colors::window());
}

void TfrmZZI000::hookEditColors(QWidget *control)
{
    // The property lets eventFilter() tell these controls from others the form may be watching for
    // different reasons.
    control->setProperty("insaEditColors", true);
    control->installEventFilter(this);
}

bool TfrmZZI000::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->property("insaEditColors").toBool())
            guard(w, [&] { event->type() == QEvent::FocusIn ? edtEnter(w) : edtExit(w); });
    }
    return QWidget::eventFilter(watched, event);
}

// A shortcut can reach a handler without its button being clicked, so handlers check the button
// first. Callers test no result: silentAbort() has to leave the handler.
void TfrmZZI000::requireUsable(QWidget *button) const
{
    if (!button || !button->isVisibleTo(const_cast<TfrmZZI000 *>(this)) || !button->isEnabled())
        silentAbort();
}

Button *TfrmZZI000::addBarButton(const QString &name, const QString &caption)
{
    auto *b = new Button(panButtons);
    b->setObjectName(name);
    b->setText(caption);
    QBoxLayout *bar = panButtons->contentLayout();
    // Inserting in front of bbtClose keeps it rightmost, with the added buttons standing in the
    // order of the calls.
    bar->insertWidget(bar->indexOf(bbtClose), b);
    return b;
}

void TfrmZZI000::bbtCloseClick()
{
    requireUsable(bbtClose);
    SetStatusMsg(QString());
    // An embedded form does not close itself; it leaves that to whoever receives closeRequested.
    if (isWindow())
        close();
    else
        Q_EMIT closeRequested();
}

// Fits an embedded form to its parent's size; without a parent nothing happens.
void TfrmZZI000::mainWindowResized()
{
    if (parentWidget())
        resize(parentWidget()->size());
}
