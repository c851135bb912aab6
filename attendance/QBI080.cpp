/*
 * Lets the user close or reopen one month's attendance and overtime, each kind on its own tab with
 * a list. A search loads the month's state into WorkVar, shows both flags and opens both lists.
 * RefreshCloseButtons then works out from WorkVar and the open tab which of the two closing
 * buttons is usable. A click on either button runs the refusal checks, asks for confirmation,
 * writes the flag in a transaction and searches again, so the screen shows what is stored.
 */
#include "attendance/QBI080.h"

#include "attendance/MonthClosing.h"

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

// The object name given here is more than a label: ActivePageKind compares it to tell the two tabs
// apart.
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

// Shows a refusal; true when there was one.
bool refused(const attendance::ClosingVerdict &verdict)
{
    if (!verdict)
        return false;
    MsgBox(verdict->text, verdict->caption, MsgError);
    return true;
}

const QColor kTotalColor(210, 210, 210);

} // namespace

TfrmQBI080::TfrmQBI080(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI080"));
    setWindowTitle(QStringLiteral("월근태 마감"));
    // Controls
    Builder s(panSearch);
    medSearchCLOS_MONT = s.maskEdit(QStringLiteral("medSearchCLOS_MONT"), QStringLiteral("마감년월"),
        QStringLiteral("9999-99;0;_"), 70);
    // The order of the choices matters, because DoSearch casts the selected index straight to
    // attendance::ClosingKinds.
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 3);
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
    // Titles pair by position with attendance::kClosingWorkKinds: entry i of that table completes
    // the field name WORK_KIND_..., and entry i here becomes its heading. Reordering or extending
    // one without the other puts counts under wrong headings.
    static const char *const kindTitles[20] = { "근무", "지각", "조퇴", "공결", "결근", "공가", "출장", "휴직", "공상",
        "파견", "휴무", "오전", "오후", "1년차", "년차", "정휴", "생휴", "출산", "경조", "무급" };
    QVector<widgets::GridColumn> work { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 },
        { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 50, QStringLiteral("#,##0") } };
    for (int i = 0; i < 20; ++i)
        work.append({ QStringLiteral("WORK_KIND_") + QLatin1String(attendance::kClosingWorkKinds[i]),
            QString::fromUtf8(kindTitles[i]), 45, QStringLiteral("#,##0") });
    rgrWork = Builder(tshWork).grid(QStringLiteral("rgrWork"), cdsWork, work);
    rgrOT = Builder(tshOT).grid(QStringLiteral("rgrOT"), cdsOT,
        { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 },
            { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 50, QStringLiteral("#,##0") },
            { QStringLiteral("DAY_E_OT_TOT"), QStringLiteral("연장근무(연장+토요)"), 130, QStringLiteral("#,##0.0") },
            { QStringLiteral("DAY_N_OT_TOT"), QStringLiteral("심야근무"), 90, QStringLiteral("#,##0.0") } });
    for (widgets::Grid *g : { rgrWork, rgrOT }) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The last row of a list is its total.
        g->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
            // Rows count from 0, so with a RecordCount of 12 row 11 is shaded, and with 0 no row
            // matches. RecordCount is read at paint time and belongs to the open tab's list, which
            // is why RefreshCloseButtons repaints the grids.
            if (row + 1 == RecordCount)
                style.background = kTotalColor;
        });
    }

    bbtCloseComplete = addBarButton(QStringLiteral("bbtCloseComplete"), QStringLiteral("마감"));
    bbtCloseCancel = addBarButton(QStringLiteral("bbtCloseCancel"), QStringLiteral("마감취소"));
    for (widgets::Button *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        b->hide();
    panInput->hide();
    // Hooks of the controls
    connect(bbtCloseComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI080::bbtCloseCompleteClick));
    connect(bbtCloseCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQBI080::bbtCloseCancelClick));
    // Connected after both tabs exist, since QTabWidget already emits currentChanged when its
    // first tab is added.
    connect(pgcClose, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQBI080::pgcCloseChange));
    for (widgets::Edit *e : { edtWORK_CLOS_OX, edtOT_CLOS_OX })
        connect(e, &QLineEdit::textChanged, this, widgets::handler(this, [this, e] { edtWORK_CLOS_OXChange(e); }));
}

void TfrmQBI080::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchCLOS_MONT->setText(WorkVar.CurMonth);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    pgcClose->setCurrentWidget(tshWork);
    // Neither flag field has been given a text yet, so textChanged has not fired and the marks are
    // painted directly.
    edtWORK_CLOS_OXChange(edtWORK_CLOS_OX);
    edtWORK_CLOS_OXChange(edtOT_CLOS_OX);
    RefreshCloseButtons();
}

void TfrmQBI080::edtWORK_CLOS_OXChange(widgets::Edit *edit)
{
    lib::paintFlagMark(edit);
}

// Returns 3 for the overtime tab and 2 for anything else, unknown names included. An empty name
// stands for the tab now open.
int TfrmQBI080::ActivePageKind(const QString &pageName) const
{
    const QString page = pageName.isEmpty() ? pgcClose->currentWidget()->objectName() : pageName;
    return page == tshOT->objectName() ? 3 : 2;
}

// Reads the month from WorkVar, which applyClosing also receives, and not from the search field,
// which may have been edited since the search.
QString TfrmQBI080::monthShown() const
{
    return attendance::closingMonthText(WorkVar.Month);
}

bool TfrmQBI080::searched() const
{
    return Mode == 1;
}

void TfrmQBI080::LoadClosingState()
{
    InitWorkVar(WorkVar, medSearchCLOS_MONT->text(), this);
    // Setting the texts also repaints the marks, through the textChanged connections made in the
    // constructor.
    edtWORK_CLOS_OX->setText(lib::flagMark(WorkVar.WorkClosYN));
    edtOT_CLOS_OX->setText(lib::flagMark(WorkVar.OtClosYN));
}

// Turns everything off first and enables only what the loaded state permits, so each early
// condition that fails leaves the buttons disabled. Export needs only a search and an active list;
// closing needs more.
void TfrmQBI080::RefreshCloseButtons()
{
    AllowExcel = 0;
    bbtCloseComplete->setEnabled(false);
    bbtCloseCancel->setEnabled(false);
    const bool overtime = ActivePageKind() == 3;
    data::DataSet *list = overtime ? cdsOT : cdsWork;
    ShowRecordCount(RecordCount, list, this, nullptr, true);
    if (searched() && list->isActive()) {
        AllowExcel = 1;
        // ToDate must have been reached: if it is the 31st, both buttons stay off on the 30th, and
        // from the 31st exactly one is enabled. A flag other than Y counts as open.
        if (!WorkVar.PayClosed && !WorkVar.ToDate.isEmpty() && WorkVar.ToDate <= WorkVar.Today) {
            const bool closed = (overtime ? WorkVar.OtClosYN : WorkVar.WorkClosYN) == u"Y";
            bbtCloseComplete->setEnabled(!closed);
            bbtCloseCancel->setEnabled(closed);
        }
    }
    SetButtonState();
    rgrWork->viewport()->update();
    rgrOT->viewport()->update();
}

bool TfrmQBI080::CheckClosingAllowed(const QString &action)
{
    return !refused(attendance::payRefusal(dbsDB(), WorkVar, action));
}

// Kind W selects the attendance flag and any other letter overtime; value Y closes and any other
// reopens. Returns false after showing the refusal, with nothing committed.
bool TfrmQBI080::WriteClosingFlag(QChar kind, QChar value)
{
    db::Connection &db = dbsDB();
    db.beginIfNone();
    const attendance::ClosingVerdict verdict = attendance::applyClosing(db, WorkVar,
        kind == u'W' ? ClosingFlag::Work : ClosingFlag::Overtime, value == u'Y');
    if (verdict) {
        // Rolled back before the message appears, so the transaction does not stay open while the
        // box waits for the user.
        db.rollback();
        refused(verdict);
        return false;
    }
    db.commit();
    SaveOk = 1;
    return true;
}

void TfrmQBI080::DoSearch()
{
    const QString shown = medSearchCLOS_MONT->editText();
    // Adding a day turns the month into a date that can be checked: 2024-02 becomes 2024-02-01 and
    // passes, 2024-13 becomes 2024-13-01 and fails.
    if (!QDate::fromString(shown + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        MsgBox(QStringLiteral("마감년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchCLOS_MONT->setFocus();
        // Makes searched() false, so a later tab change does not refresh the buttons.
        Mode = 0;
        SetButtonState();
        return;
    }
    // Must precede the list queries, which take the month from WorkVar.
    LoadClosingState();
    // A negative index, meaning no selection, falls back to the first choice, all employees.
    const auto kinds = static_cast<attendance::ClosingKinds>(qMax(0, grpSearchEMP_KIND_CODE->itemIndex()));
    // Drops any sort order left on the lists, because the cell handler shades whichever row comes
    // last as the total.
    cdsWork->setIndexFieldNames(QString());
    cdsOT->setIndexFieldNames(QString());
    // Both lists are opened whichever tab is showing, so changing tabs needs no query.
    attendance::openWorkList(dbsDB(), WorkVar, kinds, *cdsWork);
    attendance::openOvertimeList(dbsDB(), WorkVar, kinds, *cdsOT);
    RefreshCloseButtons();
}

void TfrmQBI080::DoCancel()
{
    RefreshCloseButtons();
}

void TfrmQBI080::DoExcel()
{
    const bool overtime = ActivePageKind() == 3;
    const int kind = grpSearchEMP_KIND_CODE->itemIndex();
    // The title joins month, employee kind and tab, for example 2024-03 / 정규직 / 근태.
    ExportDataSetToExcel(overtime ? rgrOT : rgrWork,
        medSearchCLOS_MONT->editText() + QStringLiteral(" / ") + grpSearchEMP_KIND_CODE->items().value(kind)
            + QStringLiteral(" / ") + pgcClose->tabText(pgcClose->currentIndex()));
}

void TfrmQBI080::ControlExit(QWidget *control)
{
    // The inherited exit handling is skipped for a null or disabled control.
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
}

void TfrmQBI080::pgcCloseChange()
{
    if (searched())
        RefreshCloseButtons();
}

void TfrmQBI080::bbtCloseCompleteClick()
{
    const bool overtime = ActivePageKind() == 3;
    const QString what = overtime ? QStringLiteral("월OT") : QStringLiteral("월근태");
    if (!CheckClosingAllowed(what + QStringLiteral(" 마감")))
        return;
    if (refused(attendance::closeRefusal(dbsDB(), WorkVar, overtime ? ClosingFlag::Overtime : ClosingFlag::Work)))
        return;
    // Kept before the write because DoSearch reloads WorkVar from the search field, while the
    // final message must name the month that was closed.
    const QString month = monthShown();
    // The employee kind filters only the lists and is not passed to WriteClosingFlag, hence the
    // warning that everyone is closed.
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r%2 마감 하시겠습니까?\r(사원구분에 상관없이 전체 마감 됩니다)").arg(month, what),
            overtime ? QStringLiteral("OT마감") : QStringLiteral("근태마감"), MsgQuestion)
        != MsgYes)
        return;
    {
        // The block ends the wait window's life before the completion message is shown.
        widgets::WaitWindowGuard wait(QStringLiteral("[%1] %2 마감 처리중 입니다.").arg(month, what));
        const bool written = WriteClosingFlag(overtime ? u'O' : u'W', u'Y');
        // Runs after a refused write too, so flags and buttons are reloaded either way.
        DoSearch();
        if (!written)
            return;
    }
    MsgBox(QStringLiteral("[%1] %2 마감이 완료 되었습니다.").arg(month, what),
        overtime ? QStringLiteral("OT마감완료") : QStringLiteral("근태마감완료"), MsgInformation);
}

// Same sequence as closing, but asks reopenRefusal and writes N.
void TfrmQBI080::bbtCloseCancelClick()
{
    const bool overtime = ActivePageKind() == 3;
    const QString what = overtime ? QStringLiteral("월OT") : QStringLiteral("월근태");
    if (!CheckClosingAllowed(what + QStringLiteral(" 마감취소")))
        return;
    if (refused(attendance::reopenRefusal(dbsDB(), WorkVar, overtime ? ClosingFlag::Overtime : ClosingFlag::Work)))
        return;
    const QString month = monthShown();
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r%2 마감취소 하시겠습니까?\r(사원구분에 상관없이 전체 마감취소 됩니다)")
                   .arg(month, what),
            overtime ? QStringLiteral("OT마감취소") : QStringLiteral("근태마감취소"), MsgQuestion)
        != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(QStringLiteral("[%1] %2 마감취소 처리중 입니다.").arg(month, what));
        const bool written = WriteClosingFlag(overtime ? u'O' : u'W', u'N');
        DoSearch();
        if (!written)
            return;
    }
    MsgBox(QStringLiteral("[%1] %2 마감취소가 완료 되었습니다.").arg(month, what),
        overtime ? QStringLiteral("OT마감취소완료") : QStringLiteral("근태마감취소완료"), MsgInformation);
}
