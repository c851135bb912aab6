/*
 * Runs the search, edit, save and print cycle for the screens built on it, as a state machine over
 * Mode: 0 takes search conditions, 1 browses the result, 2 edits and 3 adds. A button or its
 * hotkey enters a click handler, which checks the button, sets the state and calls the screen's Do
 * hook. SetButtonState derives what is enabled from Mode, RecordCount and the Allow flags, so it
 * has to run after they change. Save and delete hooks report success by setting SaveOk to 1.
 * FormCreate installs the event filter that drives focus movement, colours and date checks.
 */
#include "framework/forms/ZQI020.h"

#include "framework/forms/FormFocus.h"
#include "framework/forms/FrmError.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/text/ControlCharacters.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Hotkeys.h"
#include "platform/widgets/MemGrid.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace insa::widgets;
using insa::data::DataSet;

// One description for the whole program: FormCreate resets it for each screen created, and
// ShowErrorDialog hands it to the error dialog.
TTransactionDesc SharedTransDesc;

namespace {

// Handlers installed on a control by ApplyToControl (dynamic property "insaHooks").
enum Hook { HookKeyDown = 1, HookKeyPress = 2, HookEnter = 4, HookExit = 8, HookExitRestore = 16 };

// New bits are added to those already on the control, so a second call never takes a hook away. An
// edit gets 1 + 2 + 4 + 8 = 15, a check box 1 + 2 + 4 + 16 = 23. The filter is taken off before it
// is put on, so it stands once and, as the latest installed, sees events first.
void addHooks(QWidget *w, int hooks, QObject *filter)
{
    w->setProperty("insaHooks", w->property("insaHooks").toInt() | hooks);
    w->removeEventFilter(filter);
    w->installEventFilter(filter);
}

Panel *lowered(QWidget *parent, const char *name)
{
    auto *p = new Panel(parent, Panel::Bevel::Lowered);
    p->setObjectName(QLatin1String(name));
    return p;
}

// The input panel inside a scroll area of its width, so that a panel taller than the display area
// scrolls instead of squeezing its controls. The area follows the panel: shown and hidden with it,
// as wide as its fixed width plus the scroll bar when one is needed.
class InputScroller : public QObject
{
public:
    // The area is the parent, so this object lives exactly as long as the area does and nobody has
    // to keep a pointer to it.
    InputScroller(QScrollArea *area, QWidget *panel)
        : QObject(area)
        , m_area(area)
        , m_panel(panel)
    {
        panel->installEventFilter(this);
        // The range of the scroll bar changes when the panel outgrows the visible height or fits
        // again, which is when the extra width is needed or dropped.
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { follow(); });
        follow();
    }

    // It only watches: false is returned for every event, so the panel handles its own events as
    // usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            if (watched == m_panel)
                follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow()
    {
        // isHidden tells whether the panel itself was hidden. Asking isVisible instead would also
        // hide the area while the form is not yet on screen.
        m_area->setVisible(!m_panel->isHidden());
        const QScrollBar *bar = m_area->verticalScrollBar();
        // A maximum of 0 means that there is nothing to scroll. With the panel at 313 and a bar 17
        // wide, the area is 313 wide without scrolling and 330 with it, so the bar never covers
        // the controls.
        const int barWidth = bar->maximum() > 0 ? bar->sizeHint().width() : 0;
        m_area->setFixedWidth(m_panel->minimumWidth() + barWidth);
    }

    QScrollArea *m_area;
    QWidget *m_panel;
};

QScrollArea *scrollingInput(QWidget *parent, Panel *panel)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrInput"));
    area->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own in the tab order: focus moves between the panel's controls.
    area->setFocusPolicy(Qt::NoFocus);
    // The panel stretches to the height of the area, but keeps the minimum height its layout asks
    // for; beyond that the area scrolls.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(panel);
    // The panel's controls stay the form's controls (hooks, colours, binding) through the area.
    markScrollBox(area);
    new InputScroller(area, panel);
    return area;
}

// A content layout followed by a stretch, so that controls added later stay at the top.
QVBoxLayout *stackedContent(Panel *panel, QBoxLayout *outer)
{
    auto *content = new QVBoxLayout;
    content->setSpacing(4);
    outer->addLayout(content);
    outer->addStretch(1);
    panel->setContentLayout(content);
    return content;
}

// Whether the program's state allows the thing (an Allow flag of 1).
bool allowed(int flag)
{
    return flag == 1;
}

} // namespace

// Builds the frame that the screens fill: search conditions on top, the display panel taking the
// spare width, the input panel at a fixed width on its right and the buttons in the bar. Screens
// add their controls to the content layouts set here, which are kept apart from the fixed parts
// such as the Search button and the record count.
TfrmZQI020::TfrmZQI020(QWidget *parent)
    : TfrmZZI000(parent)
{
    setFont(QFont(QStringLiteral("굴림체")));

    panSearch = new Panel(this, Panel::Bevel::Raised);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    panSearch->setMinimumHeight(40);
    auto *searchRow = new QHBoxLayout(panSearch);
    searchRow->setContentsMargins(6, 4, 6, 4);
    auto *conditions = new QHBoxLayout;
    conditions->setSpacing(4);
    searchRow->addLayout(conditions);
    searchRow->addStretch(1);
    panSearch->setContentLayout(conditions);
    bbtSearch = new Button(panSearch);
    bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
    bbtSearch->setText(QStringLiteral("조회(F3)"));
    searchRow->addWidget(bbtSearch);
    // Position 0 puts the conditions above whatever the base form has already laid out.
    formLayout()->insertWidget(0, panSearch);

    auto *mainRow = new QHBoxLayout(panMain);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    panDisp = lowered(panMain, "panDisp");
    auto *dispColumn = new QVBoxLayout(panDisp);
    dispColumn->setContentsMargins(2, 2, 2, 2);
    panRecordCount = new Panel(panDisp);
    panRecordCount->setObjectName(QStringLiteral("panRecordCount"));
    auto *countRow = new QHBoxLayout(panRecordCount);
    countRow->setContentsMargins(4, 0, 4, 0);
    lblRecordCount = new Label(panRecordCount);
    lblRecordCount->setObjectName(QStringLiteral("lblRecordCount"));
    lblRecordCount->setText(QStringLiteral("RecordCount : 0"));
    countRow->addWidget(lblRecordCount);
    countRow->addStretch(1);
    dispColumn->addWidget(panRecordCount);
    auto *dispContent = new QVBoxLayout;
    dispColumn->addLayout(dispContent, 1);
    panDisp->setContentLayout(dispContent);
    mainRow->addWidget(panDisp, 1);

    panInput = lowered(panMain, "panInput");
    panInput->setFixedWidth(313);
    auto *inputColumn = new QVBoxLayout(panInput);
    inputColumn->setContentsMargins(6, 6, 6, 6);
    stackedContent(panInput, inputColumn);
    // The input panel starts locked; SetButtonState opens it when a record is edited or added.
    panInput->setEnabled(false);
    mainRow->addWidget(scrollingInput(panMain, panInput));

    grpExcel = new QGroupBox(QStringLiteral("Excel"), panButtons);
    grpExcel->setObjectName(QStringLiteral("grpExcel"));
    auto *excelRow = new QHBoxLayout(grpExcel);
    excelRow->setContentsMargins(4, 0, 4, 0);
    chkExcelAllData = new CheckBox(grpExcel);
    chkExcelAllData->setObjectName(QStringLiteral("chkExcelAllData"));
    chkExcelAllData->setText(QStringLiteral("전체"));
    excelRow->addWidget(chkExcelAllData);
    // Hidden at creation, so a screen that offers the export of all data has to show the group
    // itself.
    grpExcel->hide();
    panButtons->contentLayout()->insertWidget(0, grpExcel);

    bbtExcel = addBarButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
    bbtPrint = addBarButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
    bbtPreview = addBarButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
    bbtAdd = addBarButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"));
    bbtEdit = addBarButton(QStringLiteral("bbtEdit"), QStringLiteral("수정[F5]"));
    bbtDelete = addBarButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"));
    bbtSave = addBarButton(QStringLiteral("bbtSave"), QStringLiteral("저장(F2)"));
    bbtCancel = addBarButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
    // Tab order follows the toolbar from left to right. The loop links each button with its
    // predecessor, beginning with bbtExcel to bbtPrint and ending with bbtCancel to bbtClose.
    const QList<QWidget *> order { bbtExcel, bbtPrint, bbtPreview, bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtCancel,
        bbtClose };
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    struct Item
    {
        QPushButton *button;
        // The address of the action member, so that one loop can create the actions and store them
        // in the form.
        QAction **action;
        const char *name;
        QString caption;
        QKeySequence key;
        void (TfrmZQI020::*slot)();
    };
    const Item items[] = {
        { bbtSearch, &popHotkeySearch, "popHotkeySearch", QStringLiteral("조회"), QKeySequence(Qt::Key_F3),
            &TfrmZQI020::bbtSearchClick },
        { bbtSave, &popHotkeySave, "popHotkeySave", QStringLiteral("저장"), QKeySequence(Qt::Key_F2),
            &TfrmZQI020::bbtSaveClick },
        { bbtAdd, &popHotkeyAdd, "popHotkeyAdd", QStringLiteral("신규"), QKeySequence(Qt::Key_F4),
            &TfrmZQI020::bbtAddClick },
        { bbtEdit, &popHotkeyEdit, "popHotkeyEdit", QStringLiteral("수정"), QKeySequence(Qt::Key_F5),
            &TfrmZQI020::bbtEditClick },
        { bbtDelete, &popHotkeyDelete, "popHotkeyDelete", QStringLiteral("삭제"), QKeySequence(Qt::Key_F9),
            &TfrmZQI020::bbtDeleteClick },
        { bbtCancel, &popHotkeyCancel, "popHotkeyCancel", QStringLiteral("취소"), QKeySequence(Qt::Key_F8),
            &TfrmZQI020::bbtCancelClick },
        { bbtPrint, &popHotkeyPrint, "popHotkeyPrint", QStringLiteral("출력"), QKeySequence(Qt::Key_F11),
            &TfrmZQI020::bbtPrintClick },
        { bbtPreview, &popHotkeyPreview, "popHotkeyPreview", QStringLiteral("미리보기"),
            QKeySequence(Qt::SHIFT | Qt::Key_F11), &TfrmZQI020::bbtPreviewClick },
        { bbtExcel, &popHotkeyExcel, "popHotkeyExcel", QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_F11),
            &TfrmZQI020::bbtExcelClick },
        { nullptr, &popHotkeyFormPrint, "popHotkeyFormPrint", QStringLiteral("화면출력"),
            QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmZQI020::popHotkeyFormPrintClick },
    };
    // A button and its key share one handler, so both paths pass the same checks in startButton.
    for (const Item &item : items) {
        *item.action = addHotkey(this, popHotkey, QLatin1String(item.name), item.caption, item.key);
        // Buttons and their keys call the handler through a virtual call, so overrides apply.
        auto slot = item.slot;
        // The slot is captured as a copy, because the lambda is called long after the table has
        // gone with the constructor.
        auto run = handler(this, [this, slot] { (this->*slot)(); });
        connect(*item.action, &QAction::triggered, this, run);
        // Printing the screen has a key but no button.
        if (item.button)
            connect(item.button, &QPushButton::clicked, this, run);
    }
    connect(chkExcelAllData, &QCheckBox::clicked, this, handler(this, &TfrmZQI020::chkExcelAllDataClick));
}

// The base goes first. Hooks reach only the controls that exist at this point; one created later
// needs ApplyToControls or ApplyToControl of its own. Mode and RecordCount are set before
// SetButtonState, which computes the toolbar from them.
void TfrmZQI020::FormCreate()
{
    TfrmZZI000::FormCreate();
    ErrorReporter::registerSink(this, this);
    ApplyToControls(this, ControlOp::Hook);
    SharedTransDesc = TTransactionDesc();
    panMain->setEnabled(true);
    Mode = 0;
    RecordCount = 0;
    SetButtonState();
}

// ---- Toolbar

void TfrmZQI020::SetButtonState()
{
    // With Mode 1, RecordCount 0 and every Allow flag 1, Add and Cancel are on, while Edit,
    // Delete, Print, Preview and Excel wait for at least one row.
    const int M = Mode, N = RecordCount;
    // True for 1 and for any other mode besides 0, 2 and 3, so mode 4 counts as browsing although
    // it also opens the input panel below.
    const bool browsing = M != 0 && M != 2 && M != 3;
    bbtSearch->setEnabled(M == 0);
    bbtAdd->setEnabled(browsing && allowed(AllowAdd));
    bbtEdit->setEnabled(N >= 1 && browsing && allowed(AllowEdit));
    bbtDelete->setEnabled(N >= 1 && browsing && allowed(AllowDelete));
    bbtSave->setEnabled(M == 2 || M == 3);
    bbtCancel->setEnabled(M == 1 || M == 2 || M == 3);
    bbtPrint->setEnabled(N >= 1 && browsing && allowed(AllowPrint));
    bbtPreview->setEnabled(N >= 1 && browsing && allowed(AllowPreview));
    bbtExcel->setEnabled(N >= 1 && browsing && allowed(AllowExcel));
    grpExcel->setEnabled(browsing && allowed(AllowExcel));
    chkExcelAllData->setEnabled(browsing && allowed(AllowExcel));
    // Cleared on the way back to the search conditions, so the choice does not carry over to the
    // next search.
    if (M == 0)
        chkExcelAllData->setChecked(false);
    // Comes after the rules above because it overrides them: with the box checked, the three
    // outputs are on even at RecordCount 0. The test for enabled limits this to browsing with
    // AllowExcel at 1.
    if (chkExcelAllData->isEnabled() && chkExcelAllData->isChecked()) {
        bbtPrint->setEnabled(true);
        bbtPreview->setEnabled(true);
        bbtExcel->setEnabled(true);
    }
    panSearch->setEnabled(M == 0);
    panInput->setEnabled(M == 2 || M == 3 || M == 4);
    // Locked while a record is edited or added, so the user cannot move to another row beneath the
    // input.
    panDisp->setEnabled(M != 2 && M != 3);
    lblRecordCount->setText(QStringLiteral("RecordCount : ") + insa::data::formatNumber(QStringLiteral("#,##0"), N));
}

// The opening step of the button handlers. The check comes before any change of Mode, and it
// matters for hotkeys too. Taking the focus makes the control being left run its ControlExit, so a
// date typed just before F2 is checked before the save reads it.
void TfrmZQI020::startButton(QWidget *button)
{
    SetStatusMsg(QString());
    requireUsable(button);
    button->setFocus(Qt::OtherFocusReason);
}

// Does nothing without an open transaction, so it may follow a hook that has already committed or
// rolled back.
void TfrmZQI020::rollbackOpen()
{
    if (frmZZD000 && dbsDB().inTransaction())
        dbsDB().rollback();
}

void TfrmZQI020::bbtSearchClick()
{
    startButton(bbtSearch);
    // Set before the hook, so that a SetButtonState call inside DoSearch computes the browse
    // toolbar.
    Mode = 1;
    bbtSearch->setEnabled(false);
    try {
        DoSearch();
    } catch (...) {
        // A failed search leaves the toolbar of browse mode, so that Cancel leads back.
        SetButtonState();
        throw;
    }
    // Search and Cancel exclude each other. A hook that refreshed the toolbar in mode 1 has turned
    // Cancel on, so Search stays off; one that returned to mode 0 and refreshed has turned Cancel
    // off, so Search comes back.
    bbtSearch->setEnabled(!bbtCancel->isEnabled());
    // The focus moves to the result only when the search stands; otherwise it stays where the hook
    // left it.
    if (!bbtSearch->isEnabled() && Mode == 1)
        insa::forms::focusFirstIn(panMain);
}

void TfrmZQI020::bbtAddClick()
{
    startButton(bbtAdd);
    Mode = 3;
    // The toolbar is set before the hook because it enables the input panel, and a disabled
    // control cannot take the focus. Clearing comes before DoAdd as well, so default values that
    // the hook fills in are kept.
    SetButtonState();
    ClearInputPanel();
    DoAdd();
}

void TfrmZQI020::bbtEditClick()
{
    startButton(bbtEdit);
    // As for Add, the panel is opened before the hook, but nothing is cleared, since the record's
    // values are what is edited.
    Mode = 2;
    SetButtonState();
    DoEdit();
}

namespace {

// Before every save: no text the user can type into the form (outside the search conditions) holds
// a control character (text::isControlCharacter: CR, LF, TAB, ..., DEL), the line breaks of a
// multi-line memo excepted, since the texts go into the filing files and prints; the first that
// does is refused by its caption ("[비고] 항목에 입력할 수 없는 제어문자(탭, 줄바꿈 등)가 있으므로,
// 저장할 수 없습니다.", "입력오류") and takes the focus. Returns whether the save may go on.
bool freeTextsAreClean(TfrmZQI020 *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        QString text;
        bool multiLine = false;
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // Read-only text cannot be typed by the user, so it does not block the save.
            if (line->isReadOnly())
                continue;
            text = line->text();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            if (memo->isReadOnly())
                continue;
            text = memo->toPlainText();
            multiLine = true;
        } else {
            continue;
        }
        // isHidden asks about the control itself, so a field on a tab page that is not in front is
        // still checked. A negative position means that no forbidden character was found.
        if (!w->isEnabled() || w->isHidden() || (form->panSearch && form->panSearch->isAncestorOf(w))
            || insa::text::firstControlCharacter(text, multiLine) < 0)
            continue;
        // The field as its caption names it ("비    고" is "비고").
        QString field;
        // The label is found by name: the first three letters of the control's name are replaced,
        // so "edtNAME" looks for "lblNAME". Without such a label the title of the nearest
        // enclosing group box is used, and without that a general wording.
        if (auto *label = form->findChild<QLabel *>(QStringLiteral("lbl") + w->objectName().mid(3)))
            field = label->text();
        else
            for (QWidget *p = w->parentWidget(); p && p != form && field.isEmpty(); p = p->parentWidget())
                if (auto *box = qobject_cast<QGroupBox *>(p))
                    field = box->title();
        // Runs of two or more spaces go, single spaces stay. The last trim is needed because
        // removing the colon of "비고 :" leaves a space at the end.
        field = field.trimmed().remove(QRegularExpression(QStringLiteral("\\s{2,}"))).remove(u':').trimmed();
        return TfrmZQI020::Refuse(w,
            (field.isEmpty() ? QStringLiteral("입력한 내용") : u'[' + field + QStringLiteral("] 항목"))
                + QStringLiteral("에 입력할 수 없는 제어문자(탭, 줄바꿈 등)가 있으므로, 저장할 수 없습니다."),
            QStringLiteral("입력오류"));
    }
    return true;
}

} // namespace

// Success is known only from SaveOk, which DoSave must set to 1. Then the form returns to
// browsing; otherwise the open transaction is rolled back and Mode stays at 2 or 3, so the user
// can correct the input and save again.
void TfrmZQI020::bbtSaveClick()
{
    startButton(bbtSave);
    // Reset each time, so that the 1 of an earlier save cannot pass for success now.
    SaveOk = 0;
    // Checked while Save is still enabled, so a refusal leaves the toolbar as it was.
    if (!freeTextsAreClean(this))
        return;
    // Off while the hook runs, so that a message box or other event loop inside it cannot start a
    // second save.
    bbtSave->setEnabled(false);
    try {
        DoSave();
    } catch (const SilentAbort &) {
        // A hook that ended silently must not leave Save disabled and its transaction open.
        bbtSave->setEnabled(true);
        rollbackOpen();
        throw;
    }
    bbtSave->setEnabled(true);
    if (SaveOk == 1) {
        Mode = 1;
        SetButtonState();
    } else {
        rollbackOpen();
    }
}

// Steps back one level at a time: editing or adding returns to the result, and a second Cancel
// returns from the result to the search conditions.
void TfrmZQI020::bbtCancelClick()
{
    startButton(bbtCancel);
    if (Mode == 2 || Mode == 3) {
        // Changed before DoCancel, so the hook can tell the two cases apart: it finds 1 after a
        // cancelled edit and 0 after leaving the result.
        Mode = 1;
        DoCancel();
    } else if (Mode == 1) {
        // Only the display panel is emptied, which leaves the search conditions as typed for the
        // next search.
        ApplyToControls(panDisp, ControlOp::Clear);
        RecordCount = 0;
        Mode = 0;
        DoCancel();
    }
    // Runs after the hook, so that a Mode or RecordCount changed there is taken into account.
    SetButtonState();
    if (Mode == 0) {
        insa::forms::placeLastInTabOrder(panSearch, bbtSearch);
        insa::forms::focusFirstIn(panSearch);
    }
}

void TfrmZQI020::bbtDeleteClick()
{
    startButton(bbtDelete);
    // Same convention as for saving: without a 1 from DoDelete the transaction is rolled back.
    SaveOk = 0;
    try {
        DoDelete();
    } catch (const SilentAbort &) {
        rollbackOpen();
        throw;
    }
    // Mode stays as it is, but the hook may have changed RecordCount, and at 0 Edit and Delete
    // have to go off.
    if (SaveOk == 1)
        SetButtonState();
    else
        rollbackOpen();
}

void TfrmZQI020::bbtPrintClick()
{
    startButton(bbtPrint);
    // Set before the hook, so that code used for both printing and preview can tell them apart;
    // bbtPreviewClick sets 1.
    PreviewFlag = 0;
    DoPrint();
}

void TfrmZQI020::bbtPreviewClick()
{
    startButton(bbtPreview);
    PreviewFlag = 1;
    DoPreview();
}

void TfrmZQI020::bbtExcelClick()
{
    startButton(bbtExcel);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back also when DoExcel throws. Override cursors are stacked,
    // so each one set needs exactly one restore.
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    DoExcel();
}

void TfrmZQI020::chkExcelAllDataClick()
{
    // The check box changes which outputs are enabled, so the toolbar is computed again.
    SetButtonState();
}

void TfrmZQI020::popHotkeyFormPrintClick()
{
    if (Dialogs::instance().messageBox(this, QMessageBox::Question, QStringLiteral("화면출력"),
            QStringLiteral("현재 화면을 출력 하시겠습니까?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::No)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // grab renders the form itself, so windows lying over it do not appear in the picture.
    const QPixmap image = grab();
    const insa::print::PrintOutcome outcome = insa::print::printOnDefaultPrinter(this, printer, [&image](QPrinter &p) {
        QPainter painter;
        if (!painter.begin(&p))
            return false;
        const QRect page = painter.viewport();
        // The larger size that still fits is taken: a picture of 1200 x 800 on a page of 6000 x
        // 4200 could grow 5 times in width and 5.25 in height, so it is drawn at 6000 x 4000 from
        // the top left corner.
        const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), image);
        return painter.end();
    });
    // Declined or cancelled by the user, nothing is wrong.
    if (outcome.result == insa::print::PrintOutcome::Failed)
        throw std::runtime_error(outcome.reason.toStdString());
}

// ---- Excel export

insa::excel::ExportForm TfrmZQI020::excelForm()
{
    // Collected for each export, so the caption and program id are the current ones. The status
    // callback holds this form's pointer and must not be called after the form is gone.
    insa::excel::ExportForm form;
    form.owner = this;
    form.caption = windowTitle();
    form.programId = stbMessage->panelText(0);
    form.showStatus = [this](const QString &text) { SetStatusMsg(text); };
    return form;
}

// The ExportDataSetToExcel and ExportGridToExcel calls all lead to ExportToXls, where the form's
// details are added.
void TfrmZQI020::ExportDataSetToExcel(QObject *source, const QString &subtitle)
{
    ExportToXls(source, subtitle);
}

void TfrmZQI020::ExportDataSetToExcel(insa::db::Query &query, const QString &subtitle)
{
    ExportToXls(query, subtitle);
}

void TfrmZQI020::ExportGridToExcel(MemGrid *grid, const QString &subtitle)
{
    ExportToXls(grid, subtitle);
}

void TfrmZQI020::ExportToXls(QObject *source, const QString &subtitle)
{
    insa::excel::exportToXls(excelForm(), source, subtitle);
}

void TfrmZQI020::ExportToXls(insa::db::Query &query, const QString &subtitle)
{
    insa::excel::exportToXls(excelForm(), query, subtitle);
}

void TfrmZQI020::ExportSqlToExcelOle(const QString &sql, const QString &title)
{
    // Takes SQL text instead of an open source and goes past excelForm, so the title has to be
    // given by the caller.
    insa::excel::exportSqlToWorkbook(this, dbsDB(), sql, title);
}

// ---- Errors

void TfrmZQI020::ShowErrorDialog(QObject *, std::exception_ptr error)
{
    // An error thrown by DoSave leaves Save disabled, because bbtSaveClick turns it on again only
    // after a normal return or a SilentAbort. While a record is edited or added the user needs it
    // for another try.
    if (Mode == 2 || Mode == 3)
        bbtSave->setEnabled(true);
    TFrmError dialog(this, SharedTransDesc, error);
    dialog.execute();
}

// ---- Control handling

void TfrmZQI020::ApplyToControls(QWidget *container, ControlOp op)
{
    // Null is accepted and does nothing. The form itself is always walked; anything else only when
    // it counts as a container.
    if (!container)
        return;
    const ControlKind kind = controlKind(container);
    if (container != this && !isContainerKind(kind))
        return;
    QList<QWidget *> children;
    // Pages are taken from the tab widget by index, because its direct children are its inner
    // parts and not the pages. Pages not in front are covered too.
    if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            children << tabs->widget(i);
    } else {
        children = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget *child : children) {
        // A dialog or other window that has this form as parent is not part of its surface.
        if (child->isWindow())
            continue;
        if (isContainerKind(controlKind(child)))
            ApplyToControls(child, op);
        else
            ApplyToControl(child, op);
    }
}

void TfrmZQI020::ApplyToControl(QWidget *control, ControlOp op)
{
    // Hook only adds the event hooks and leaves the value alone. Clearing spares what the user
    // cannot change: read-only text controls, and disabled check boxes, radio buttons, date
    // pickers and combo boxes.
    const bool hook = op == ControlOp::Hook;
    const bool readOnly = isControlReadOnly(control);
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::DBEdit:
        if (hook)
            addHooks(control, HookKeyDown | HookKeyPress | HookEnter | HookExit, this);
        else if (!readOnly) {
            if (auto *m = qobject_cast<MaskEdit *>(control))
                m->setText(QString());
            else
                static_cast<QLineEdit *>(control)->clear();
        }
        break;
    case ControlKind::Memo:
    case ControlKind::DBMemo:
        if (hook)
            addHooks(control, HookEnter | HookExit, this);
        else if (!readOnly)
            static_cast<QPlainTextEdit *>(control)->clear();
        break;
    case ControlKind::CheckBox:
    case ControlKind::DBCheckBox:
        // HookExitRestore only brings the colour back on leaving, so ControlExit is not called for
        // check boxes.
        if (hook)
            addHooks(control, HookKeyDown | HookKeyPress | HookEnter | HookExitRestore, this);
        else if (control->isEnabled())
            static_cast<QCheckBox *>(control)->setChecked(false);
        break;
    case ControlKind::RadioButton:
        if (hook) {
            addHooks(control, HookKeyDown | HookKeyPress, this);
        } else if (control->isEnabled()) {
            auto *r = static_cast<QRadioButton *>(control);
            // An auto-exclusive radio button that is checked cannot simply be unchecked, so the
            // rule is lifted for a moment and then put back as it was.
            const bool exclusive = r->autoExclusive();
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(exclusive);
        }
        break;
    case ControlKind::DatePicker:
        // A date picker holds a date at all times, so clearing it means today.
        if (hook)
            addHooks(control, HookKeyDown | HookKeyPress | HookEnter | HookExit, this);
        else if (control->isEnabled())
            static_cast<QDateTimeEdit *>(control)->setDate(QDate::currentDate());
        break;
    case ControlKind::ComboBox:
    case ControlKind::DBComboBox:
        // Clearing leaves no item chosen, unlike ClearInputPanel, which chooses the first.
        if (hook)
            addHooks(control, HookKeyDown | HookKeyPress | HookEnter | HookExit, this);
        else if (control->isEnabled())
            static_cast<QComboBox *>(control)->setCurrentIndex(-1);
        break;
    case ControlKind::MemGrid:
        if (!hook)
            static_cast<MemGrid *>(control)->setRowCount(0);
        break;
    case ControlKind::Grid:
        if (!hook) {
            // A bound grid shows its data set, so it is emptied by closing that; a grid without a
            // data set is left alone.
            if (DataSet *ds = static_cast<Grid *>(control)->dataSet())
                ds->close();
        }
        break;
    case ControlKind::TreeView:
        addHooks(control, HookKeyDown | HookKeyPress, this);
        break;
    default:
        break;
    }
}

void TfrmZQI020::ClearInputPanel()
{
    // Handles just the plain edits and combo boxes lying directly on the panel. Masked edits,
    // memos, check boxes and anything inside a nested box keep their values unless the screen's
    // DoAdd sets them.
    for (QWidget *w : panInput->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        switch (controlKind(w)) {
        case ControlKind::Edit:
            static_cast<QLineEdit *>(w)->clear();
            break;
        case ControlKind::ComboBox:
        case ControlKind::DBComboBox: {
            auto *c = static_cast<QComboBox *>(w);
            // The first item is chosen, or none when the list is empty.
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
            break;
        }
        default:
            break;
        }
    }
}

void TfrmZQI020::moveFocus(QWidget *from, bool forward)
{
    // Without a next control the focus stays. The Tab reasons make a line edit select its text on
    // arrival, as the Tab key does.
    if (QWidget *next = insa::forms::nextControl(this, from, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TfrmZQI020::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Only these three modifiers are tested. The keypad flag that comes with the keypad's Enter is
    // ignored, so that key moves on as well. Keys pressed while a mouse button is held are left to
    // the control.
    if ((shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))
        || QApplication::mouseButtons() != Qt::NoButton)
        return;
    const ControlKind kind = controlKind(control);
    // In a combo box the arrows choose an item, so only Enter moves on from there.
    const bool combo = kind == ControlKind::ComboBox || kind == ControlKind::DBComboBox;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        moveFocus(control, true);
    else if (key == Qt::Key_Down && !combo)
        moveFocus(control, true);
    else if (key == Qt::Key_Up && !combo)
        moveFocus(control, false);
}

void TfrmZQI020::ControlKeyPress(QWidget *, QChar &key)
{
    // Enter has already moved the focus in ControlKeyDown. Emptying the character makes
    // eventFilter swallow the key, so the control does not act on it as well.
    if (key == QChar(13))
        key = QChar();
}

void TfrmZQI020::ControlEnter(QWidget *control)
{
    const QColor yellow = colors::highlight();
    const QColor grey = colors::readOnlyFocused();
    const bool readOnly = isControlReadOnly(control);
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
        setControlColor(control, readOnly ? grey : yellow);
        break;
    case ControlKind::DBEdit: {
        auto *e = static_cast<DBEdit *>(control);
        setControlColor(control, readOnly ? grey : yellow);
        // Number stripping and selection need an open data set; without one the edit just changes
        // colour.
        if (DataSet *ds = e->link()->dataSet(); ds && ds->isActive()) {
            insa::data::Field *f = e->field();
            if (f && f->isNumeric() && !readOnly) {
                QString plain;
                // The number is stripped of its display form for editing. The qualified calls use
                // the text functions of MaskEdit itself, not those of DBEdit.
                StripNumberText(e->MaskEdit::text(), plain);
                e->MaskEdit::setText(plain);
            }
            // The edit is also the context of the timer below, so the delayed selection is dropped
            // if the edit is destroyed first.
            e->selectAll();
            // The click that gave the focus places the cursor afterwards; select again then.
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        }
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::DatePicker:
    case ControlKind::ComboBox:
        setControlColor(control, yellow);
        break;
    case ControlKind::DBCheckBox:
    case ControlKind::DBComboBox:
        setControlColor(control, readOnly ? grey : yellow);
        break;
    default:
        break;
    }
}

void TfrmZQI020::ControlRestoreColor(QWidget *control)
{
    // Asked again on leaving, since the control may have become read-only, or writable, while it
    // had the focus.
    const bool readOnly = isControlReadOnly(control);
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
        setControlColor(control, readOnly ? colors::buttonFace() : colors::window());
        break;
    case ControlKind::CheckBox:
    case ControlKind::DBCheckBox:
        setControlColor(control, colors::buttonFace());
        break;
    case ControlKind::DatePicker:
    case ControlKind::ComboBox:
        setControlColor(control, colors::window());
        break;
    case ControlKind::DBComboBox:
        setControlColor(control, readOnly ? colors::buttonFace() : colors::window());
        break;
    default:
        break;
    }
}

// Default on leaving a control: its colour back, and a date edit (name ending in DATE) checked.
void TfrmZQI020::ControlExit(QWidget *control)
{
    ControlRestoreColor(control);
    // Both conditions are needed: a masked edit named "mskU_DATE" is checked, while a plain edit
    // or a name ending otherwise is not.
    if (controlKind(control) != ControlKind::MaskEdit
        || !control->objectName().toUpper().endsWith(QLatin1String("DATE")))
        return;
    auto *edit = static_cast<MaskEdit *>(control);
    // A copy is checked, so an acceptable date stays in the edit exactly as typed.
    QString text = edit->text();
    if (!lfDateChk(text)) {
        Dialogs::instance().messageBox(this, QMessageBox::Critical, QStringLiteral("입력오류"),
            QStringLiteral("날짜를 바르게 입력하십시오."), QMessageBox::Ok, QMessageBox::Ok);
        // Emptied after the message; an empty date is accepted, so leaving the edit again raises
        // no second message.
        edit->setText(QString());
    }
}

QString TfrmZQI020::gpTrimSpace(const QString &text)
{
    // Spaces inside the text go too, not just those at the ends: "2024- 3- 5" becomes "2024-3-5".
    QString out = text;
    out.remove(u' ');
    return out;
}

// Returns false in every case, so a check can end with "return Refuse(...)". The focus is set
// after the message is closed, and a null control just gets the message.
bool TfrmZQI020::Refuse(QWidget *control, const QString &text, const QString &caption)
{
    MsgBox(text, caption, MsgError);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

// Tells whether the text is a valid or an empty date. The argument is changed only for an empty
// date, where a bare mask becomes an empty string; any other text keeps its form.
bool TfrmZQI020::lfDateChk(QString &text)
{
    const QString t = gpTrimSpace(text);
    // An empty date mask (yyyy-mm-dd), or nothing typed at all, is an empty date.
    if (t == u"--" || t.isEmpty()) {
        text.clear();
        return true;
    }
    // The workstation's short date format: year, month and day separated by "-".
    const QStringList parts = t.split(u'-');
    // "2024-03" has two parts and is refused.
    if (parts.size() != 3)
        return false;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        // toInt would accept a sign, so "+3" has to be refused separately.
        if (!ok || parts.at(i).isEmpty() || parts.at(i).startsWith(u'+') || parts.at(i).startsWith(u'-'))
            return false;
    }
    // A year of one or two digits belongs to this century: "24-3-5" is read as 5 March 2024 and
    // "99-1-1" as 2099.
    if (parts.at(0).size() <= 2)
        v[0] += 2000;
    // QDate knows the length of the months and leap years: 2024-02-29 passes and 2023-02-29 does
    // not.
    return QDate(v[0], v[1], v[2]).isValid();
}

void TfrmZQI020::GetDateText(MaskEdit *edit, QString &text)
{
    // An invalid date and an empty one both give an empty string, so a caller cannot tell them
    // apart. A valid date is returned as typed: "24-3-5" is not filled up to four and two digits.
    text = edit->text();
    if (!lfDateChk(text))
        text.clear();
}

void TfrmZQI020::SetNumericFormats(DataSet *dataSet)
{
    using insa::data::FieldType;
    // Works on the fields the data set has at the time of the call. Whole number, currency and
    // decimal types are grouped without decimals, so 1234567 shows as "1,234,567"; other types
    // besides Float keep their format.
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        insa::data::Field &f = dataSet->field(i);
        switch (f.type()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::Currency:
        case FieldType::Bcd:
        case FieldType::LargeInt:
        case FieldType::FmtBcd:
            f.setDisplayFormat(QStringLiteral("#,##0"));
            break;
        case FieldType::Float:
            f.setDisplayFormat(QStringLiteral("#,##0.#0"));
            break;
        default:
            break;
        }
    }
}

void TfrmZQI020::StripNumberText(const QString &text, QString &out)
{
    out = insa::data::stripNumberText(text);
}

bool TfrmZQI020::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The hook bits decide what is handled here; a control without any goes straight to the base
    // form.
    const int hooks = w ? w->property("insaHooks").toInt() : 0;
    if (!hooks)
        return TfrmZZI000::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (hooks & HookEnter)
            guard(w, [&] { ControlEnter(w); });
        break;
    case QEvent::FocusOut:
        // One or the other: HookExit wins, and its ControlExit restores the colour itself.
        if (hooks & HookExit)
            guard(w, [&] { ControlExit(w); });
        else if (hooks & HookExitRestore)
            guard(w, [&] { ControlRestoreColor(w); });
        break;
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // A copy that ControlKeyDown may change. An override that sets it to 0 swallows the key.
        int key = ke->key();
        // Remembered so that an arrow key that moved the focus can be told from one left to the
        // control, such as in a combo box.
        QWidget *before = QApplication::focusWidget();
        if (hooks & HookKeyDown)
            guard(w, [&] { ControlKeyDown(w, key, ke->modifiers()); });
        if (key == 0)
            return true;
        // An arrow that moved the focus has done its work.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && QApplication::focusWidget() != before)
            return true;
        // Keys without text, such as the function keys, skip this step. Only an emptied character
        // has an effect; another value put into ch does not reach the control.
        if ((hooks & HookKeyPress) && !ke->text().isEmpty()) {
            QChar ch = ke->text().at(0);
            guard(w, [&] { ControlKeyPress(w, ch); });
            if (ch.isNull())
                return true;
        }
        break;
    }
    default:
        break;
    }
    // Keys that were not swallowed, and the focus events, go on to the base form and from there to
    // the control.
    return TfrmZZI000::eventFilter(watched, event);
}

// ---- Audit columns

namespace insa::forms {

// Taken from the database server, so stamps written from different workstations follow one clock.
QString auditNow()
{
    return TfrmZZI000::dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void bindAudit(insa::db::Query &query)
{
    // Each parameter is bound only if the statement has it, so one call serves statements with
    // all, some or none of the audit columns. It belongs before the query is run. The server is
    // asked for its time only when pU_DATE is present.
    if (query.hasParam(QStringLiteral("pU_EMP_NO")))
        query.bind(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    if (query.hasParam(QStringLiteral("pU_IP")))
        query.bind(QStringLiteral("pU_IP"), LocalIP);
    if (query.hasParam(QStringLiteral("pU_DATE")))
        query.bind(QStringLiteral("pU_DATE"), auditNow());
}

} // namespace insa::forms
