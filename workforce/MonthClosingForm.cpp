/*
 * Shows a month's figures per department on an attendance page and, if the layout asks for it, an
 * overtime page, and sets or clears the closing flag of the page in front. A search loads the
 * month's record behind ClosingVar(), lets the derived screen fill both lists, and ListStateSet
 * then works out the buttons from that record. Closing and reopening share closeOrReopen: refusals
 * first, then a question, the write in a transaction, and a new search. The record must be loaded
 * before its flags or month are read, so each search loads it before opening the lists.
 */
#include "workforce/MonthClosingForm.h"

#include "database/procs/attendance/MonthClosing.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QDate>
#include <QTabWidget>

using namespace insa;
using attendance::ClosingFlag;
using forms::Builder;

namespace {

// The object name matters beyond look-ups: ActivePageKind tells the pages apart by it.
widgets::Panel *tabSheet(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *sheet = new widgets::Panel(tabs);
    sheet->setObjectName(name);
    auto *column = new QHBoxLayout(sheet);
    column->setContentsMargins(2, 2, 2, 2);
    sheet->setContentLayout(column);
    tabs->addTab(sheet, caption);
    return sheet;
}

const QColor kTotalColor(210, 210, 210);

} // namespace

// The pure virtual hooks such as ClosingVar() must not be reached from here, since the derived
// part of the screen does not exist yet. Loading therefore waits for FormCreate.
TfrmMonthClosing::TfrmMonthClosing(QWidget *parent, const MonthClosingLayout &layout)
    : TfrmListForm(parent)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    // Controls
    Builder s(panSearch);
    medSearchCLOS_MONT = s.maskEdit(
        QStringLiteral("medSearchCLOS_MONT"), QStringLiteral("마감년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), layout.kindsCaption, layout.kinds,
        static_cast<int>(layout.kinds.size()));
    edtWORK_CLOS_OX = s.edit(QStringLiteral("edtWORK_CLOS_OX"), QStringLiteral("근태마감"), 30);
    edtOT_CLOS_OX = s.edit(QStringLiteral("edtOT_CLOS_OX"), QStringLiteral("ＯＴ마감"), 30);
    for (widgets::Edit *e : { edtWORK_CLOS_OX, edtOT_CLOS_OX }) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
    }

    cdsWork = Builder::dataSet(this, QStringLiteral("cdsWork"));
    cdsOT = Builder::dataSet(this, QStringLiteral("cdsOT"));
    pgcClose = Builder(panDisp).add<QTabWidget>(QStringLiteral("pgcClose"));
    tshWork = tabSheet(pgcClose, QStringLiteral("tshWork"), QStringLiteral("근태"));
    tshOT = tabSheet(pgcClose, QStringLiteral("tshOT"), QStringLiteral("ＯＴ"));
    rgrWork = Builder(tshWork).grid(QStringLiteral("rgrWork"), cdsWork, layout.workColumns);
    // The department column as wide as on the attendance page.
    rgrOT = Builder(tshOT).grid(QStringLiteral("rgrOT"), cdsOT,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), layout.workColumns.value(0).width },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 50, QStringLiteral("#,##0") },
            { QStringLiteral("DAY_E_OT_TOT"), QStringLiteral("연장근무(연장+토요)"), 130, QStringLiteral("#,##0.0") },
            { QStringLiteral("DAY_N_OT_TOT"), QStringLiteral("심야근무"), 90, QStringLiteral("#,##0.0") } });
    for (widgets::Grid *g : { rgrWork, rgrOT }) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The last row of a list is its total.
        g->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
            // Rows count from 0, so with a RecordCount of 12 row 11 is painted. Both grids compare
            // with the same RecordCount, which is why a change of page has to switch the counted
            // list.
            if (row + 1 == RecordCount)
                style.background = kTotalColor;
        });
    }

    bbtCloseComplete = addBarButton(QStringLiteral("bbtCloseComplete"), QStringLiteral("마감"));
    bbtCloseCancel = addBarButton(QStringLiteral("bbtCloseCancel"), QStringLiteral("마감취소"));
    for (widgets::Button *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        b->hide();
    panInput->hide();
    if (!layout.overtime) {
        // One closing: no pages, no overtime state.
        pgcClose->tabBar()->hide();
        // removeTab takes the page off the tabs without deleting it, so tshOT, rgrOT and cdsOT
        // remain valid for the code that touches both pages. With the attendance page alone left,
        // ActivePageKind gives 2.
        pgcClose->removeTab(pgcClose->indexOf(tshOT));
        tshOT->hide();
        edtOT_CLOS_OX->hide();
        if (QWidget *label = panSearch->findChild<QWidget *>(QStringLiteral("lblOT_CLOS_OX")))
            label->hide();
    }
    // Hooks of the controls
    connect(bbtCloseComplete, &QPushButton::clicked, this,
        widgets::handler(this, &TfrmMonthClosing::bbtCloseCompleteClick));
    connect(
        bbtCloseCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmMonthClosing::bbtCloseCancelClick));
    // Connected after the pages are added and removed, so building the tabs does not run
    // pgcCloseChange.
    connect(pgcClose, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmMonthClosing::pgcCloseChange));
    // The page in front is counted; both lists stay when browsing ends.
    AddList(cdsWork, AtBrowseEnd::Keep);
    AddList(cdsOT, AtBrowseEnd::Keep);
    for (widgets::Edit *e : { edtWORK_CLOS_OX, edtOT_CLOS_OX })
        connect(e, &QLineEdit::textChanged, this, widgets::handler(this, [this, e] { edtWORK_CLOS_OXChange(e); }));
}

// The rights check and the first load can each end the opening; the month edit is filled only
// after them because CurMonth comes from the loaded record.
void TfrmMonthClosing::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    if (!CheckHrScreen(this))
        return;
    if (!LoadClosingVar(QString()))
        return;
    medSearchCLOS_MONT->setText(ClosingVar().CurMonth);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    pgcClose->setCurrentWidget(tshWork);
    // textChanged comes only when a text changes, so the two marks are painted once by hand.
    edtWORK_CLOS_OXChange(edtWORK_CLOS_OX);
    edtWORK_CLOS_OXChange(edtOT_CLOS_OX);
    RefreshListState();
}

// Serves both flag edits, whichever is passed.
void TfrmMonthClosing::edtWORK_CLOS_OXChange(widgets::Edit *edit)
{
    lib::paintFlagMark(edit);
}

// Any name other than that of the overtime page counts as attendance and gives 2.
int TfrmMonthClosing::ActivePageKind(const QString &pageName) const
{
    const QString page = pageName.isEmpty() ? pgcClose->currentWidget()->objectName() : pageName;
    return page == tshOT->objectName() ? 3 : 2;
}

bool TfrmMonthClosing::searched() const
{
    // DoSearch sets Mode to 0 when it refuses a month, which also turns the buttons off.
    return Mode == 1;
}

void TfrmMonthClosing::LoadClosingState()
{
    LoadClosingVar(medSearchCLOS_MONT->text());
    edtWORK_CLOS_OX->setText(lib::flagMark(ClosingVar().WorkClosYN));
    edtOT_CLOS_OX->setText(lib::flagMark(ClosingVar().OtClosYN));
}

// The close and reopen buttons of the page in front follow its flag while the pay month is open.
void TfrmMonthClosing::ListStateSet()
{
    // Everything starts disabled and is enabled again only when its conditions hold, so no state
    // is left over from the page or month shown before.
    AllowExcel = 0;
    bbtCloseComplete->setEnabled(false);
    bbtCloseCancel->setEnabled(false);
    const bool overtime = ActivePageKind() == 3;
    const TQWorkVarFields &var = ClosingVar();
    if (searched() && countedList()->isActive()) {
        AllowExcel = 1;
        // The flags can change from the last day of the period on: for a period ending on the 31st
        // both buttons stay off on the 30th. The dates are compared as they stand, so both must
        // have the same form.
        if (!var.PayClosed && !var.ToDate.isEmpty() && var.ToDate <= var.Today) {
            // Just one of the two buttons is enabled. A flag other than "Y", an empty one
            // included, counts as open.
            const bool closed = (overtime ? var.OtClosYN : var.WorkClosYN) == u"Y";
            bbtCloseComplete->setEnabled(!closed);
            bbtCloseCancel->setEnabled(closed);
        }
    }
    // The grey total row is placed by RecordCount, so the grids are painted again when the state
    // may have changed.
    rgrWork->viewport()->update();
    rgrOT->viewport()->update();
}

// An empty verdict means no objection; otherwise its text is shown and the action must stop.
bool TfrmMonthClosing::CheckClosingAllowed(const QString &action)
{
    const attendance::ClosingVerdict verdict = PayRefusal(action);
    if (verdict)
        MsgBox(verdict->text, verdict->caption, MsgError);
    return !verdict;
}

bool TfrmMonthClosing::WriteClosingFlag(QChar kind, QChar value)
{
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Any kind but 'W' means overtime, and any value but 'Y' reopens.
    const ClosingFlag flag = kind == u'W' ? ClosingFlag::Work : ClosingFlag::Overtime;
    const attendance::ClosingVerdict verdict = ApplyClosing(flag, value == u'Y');
    if (verdict) {
        // Rolled back before the message, so that no transaction stays open while the box waits
        // for the user.
        db.rollback();
        refused(verdict, flag, value == u'Y');
        return false;
    }
    db.commit();
    SaveOk = 1;
    return true;
}

void TfrmMonthClosing::DoSearch()
{
    const QString shown = medSearchCLOS_MONT->editText();
    // editText() includes the dash of the mask: "2024-03" becomes "2024-03-01" and passes, while
    // "2024-13" or a half-filled month gives no valid date and is refused.
    if (!QDate::fromString(shown + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        Refuse(medSearchCLOS_MONT, QStringLiteral("마감년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    LoadClosingState();
    // Dropping the sort order keeps the rows as OpenLists delivers them, with the total last,
    // where the draw handler expects it.
    cdsWork->setIndexFieldNames(QString());
    cdsOT->setIndexFieldNames(QString());
    // A negative index, when no kind is chosen, falls back to the first kind.
    OpenLists(qMax(0, grpSearchEMP_KIND_CODE->itemIndex()));
    RefreshListState();
}

void TfrmMonthClosing::DoExcel()
{
    const bool overtime = ActivePageKind() == 3;
    const int kind = grpSearchEMP_KIND_CODE->itemIndex();
    // The subtitle joins month, kind and page, as in "2024-03 / kind / 근태".
    ExportDataSetToExcel(overtime ? rgrOT : rgrWork,
        medSearchCLOS_MONT->editText() + QStringLiteral(" / ") + grpSearchEMP_KIND_CODE->items().value(kind)
            + QStringLiteral(" / ") + ExcelPagePart());
}

QString TfrmMonthClosing::ExcelPagePart() const
{
    return pgcClose->tabText(pgcClose->currentIndex());
}

void TfrmMonthClosing::pgcCloseChange()
{
    // The counted list is switched even before a search; the state is refreshed only when there is
    // something listed.
    SetCountedList(ActivePageKind() == 3 ? cdsOT : cdsWork);
    if (searched())
        RefreshListState();
}

bool TfrmMonthClosing::refused(const attendance::ClosingVerdict &verdict, ClosingFlag flag, bool close)
{
    if (!verdict)
        return false;
    MsgBox(verdict->text, verdict->caption, MsgError);
    // The checks read the state again last: a flag already as the action would set it means that
    // another workstation acted since the search.
    const QString &yn = flag == ClosingFlag::Work ? ClosingVar().WorkClosYN : ClosingVar().OtClosYN;
    // A close that finds "Y" or a reopening that finds "N" calls the hook. Other refusals leave it
    // alone.
    if (yn == (close ? u"Y" : u"N"))
        StateChangedBehind();
    return true;
}

void TfrmMonthClosing::bbtCloseCompleteClick()
{
    closeOrReopen(true);
}

void TfrmMonthClosing::bbtCloseCancelClick()
{
    closeOrReopen(false);
}

void TfrmMonthClosing::closeOrReopen(bool close)
{
    const bool overtime = ActivePageKind() == 3;
    const ClosingFlag flag = overtime ? ClosingFlag::Overtime : ClosingFlag::Work;
    const QString what = overtime ? QStringLiteral("월OT") : QStringLiteral("월근태");
    const QString action = close ? QStringLiteral("마감") : QStringLiteral("마감취소");
    if (!CheckClosingAllowed(what + u' ' + action))
        return;
    // ApplyClosing can still refuse in WriteClosingFlag, because the state may change while the
    // question below is open.
    if (refused(close ? CloseRefusal(flag) : ReopenRefusal(flag), flag, close))
        return;
    // Taken from the loaded record, not from the search edit, and kept in a variable because
    // DoSearch loads the record again before the last message.
    const QString month = attendance::closingMonthText(ClosingVar().Month);
    const QString caption = (overtime ? QStringLiteral("OT") : QStringLiteral("근태")) + action;
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r%2 %3 하시겠습니까?\r(사원구분에 상관없이 전체 %3 됩니다)")
                   .arg(month, what, action),
            caption, MsgQuestion)
        != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(QStringLiteral("[%1] %2 %3 처리중 입니다.").arg(month, what, action));
        const bool written = WriteClosingFlag(overtime ? u'O' : u'W', close ? u'Y' : u'N');
        // Searched again after a refusal too, so that the flags and buttons show what is stored.
        // The block then ends the wait window before the completion message opens.
        DoSearch();
        if (!written)
            return;
    }
    // The particle follows the sound of the action: "마감이" after a consonant, "마감취소가" after a
    // vowel.
    MsgBox(QStringLiteral("[%1] %2 %3%4 완료 되었습니다.")
               .arg(month, what, action, close ? QStringLiteral("이") : QStringLiteral("가")),
        caption + QStringLiteral("완료"), MsgInformation);
}
