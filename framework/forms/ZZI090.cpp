/*
 * Runs a search into an editable grid, records what the user changes and sends the changes to a
 * stored procedure in one transaction. A search fills rgrGrid and gives each row a hidden RowID;
 * posting, filling down or deleting rows then writes copies into ChangeGrid, matched by that id.
 * Saving posts the open edit, asks the user, and lets SaveGrid call the procedure once for each
 * row of ChangeGrid between begin and commit. The first search must set up the columns before
 * changes can be tracked, because both grids then share the same column positions. Modified
 * decides whether there is anything to save or to warn about on cancel.
 */
#include "framework/forms/ZZI090.h"

#include "framework/forms/FormFocus.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "platform/data/Errors.h"
#include "platform/data/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Hotkeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;

namespace {

// Title by which rowIdColumn finds the id column that setUpColumns appends.
const QString RowIdTitle = QStringLiteral("RowID");

// The text of an error for the save failure message.
QString errorText(std::exception_ptr error)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. An exception of an unknown
    // type gives an empty text, so the save message then shows only its heading.
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor does
// this on early returns and exceptions too; a copy would restore twice, hence no copying.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// Builds the grid screen on top of the search form. ChangeGrid gets no parent and is owned by
// m_changeGrid, so findChildren in SetSearchMode does not reach it and it stays disabled.
TfrmZZI090::TfrmZZI090(QWidget *parent)
    : TfrmZZI010(parent)
    , m_changeGrid(std::make_unique<MemGrid>())
{
    setObjectName(QStringLiteral("frmZZI090"));
    bbtAdd = addBarButton(QStringLiteral("bbtAdd"), QStringLiteral("New(F4)"));
    bbtDelete = addBarButton(QStringLiteral("bbtDelete"), QStringLiteral("Delete(F9)"));
    // The helper query and the save procedure are created only when the data module exists.
    if (frmZZD000) {
        qryTemp = createQuery();
        m_proc = std::make_unique<db::StoredProc>(dbsDB());
        prcProc = m_proc.get();
    }

    // Navigation buttons at the left of the button bar: first, prior, next, last.
    const struct
    {
        Button **button;
        const char *name;
        QString caption;
        QString hint;
        void (TfrmZZI090::*click)();
    } nav[] = {
        { &sbtFirst, "sbtFirst", QStringLiteral("|◀"), QStringLiteral("처음 자료"), &TfrmZZI090::sbtFirstClick },
        { &sbtPrior, "sbtPrior", QStringLiteral("◀"), QStringLiteral("앞 자료"), &TfrmZZI090::sbtPriorClick },
        { &sbtNext, "sbtNext", QStringLiteral("▶"), QStringLiteral("다음 자료"), &TfrmZZI090::sbtNextClick },
        { &sbtLast, "sbtLast", QStringLiteral("▶|"), QStringLiteral("마지막 자료"), &TfrmZZI090::sbtLastClick },
    };
    // Inserting at index i puts the four buttons in table order before those already on the bar.
    QBoxLayout *bar = panButtons->contentLayout();
    for (int i = 0; i < int(std::size(nav)); ++i) {
        auto *b = new Button(panButtons);
        b->setObjectName(QLatin1String(nav[i].name));
        b->setText(nav[i].caption);
        b->setToolTip(nav[i].hint);
        b->setFlat(true);
        // Without a focus policy, a click on a navigation button leaves the keyboard focus where
        // it was, for example in the grid.
        b->setFocusPolicy(Qt::NoFocus);
        bar->insertWidget(i, b);
        *nav[i].button = b;
        connect(b, &QPushButton::clicked, this, handler(this, nav[i].click));
    }

    auto *main = new QVBoxLayout(panMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    panMaster = new Panel(panMain);
    panMaster->setObjectName(QStringLiteral("panMaster"));
    panMaster->setFixedHeight(1);
    // A hidden widget takes no room in the layout, so Panel1 fills the whole main panel until
    // panMaster is shown.
    panMaster->hide();
    main->addWidget(panMaster);
    Panel1 = new Panel(panMain);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    main->addWidget(Panel1, 1);
    rgrGrid = new MemGrid(Panel1);
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    rgrGrid->setEnterMovesToNextCell(true);
    rgrGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    inner->addWidget(rgrGrid);

    // The list of changes: hidden, disabled and outside the form's controls.
    ChangeGrid = m_changeGrid.get();
    ChangeGrid->setObjectName(QStringLiteral("ChangeGrid"));
    ChangeGrid->resize(500, ChangeGrid->height());
    ChangeGrid->setEnabled(false);
    ChangeGrid->hide();

    // Row events and keys go through hookGrid, which can serve several grids; the valueChanged
    // connection that sets Modified is made for rgrGrid only.
    hookGrid(rgrGrid);
    connect(rgrGrid, &MemGrid::valueChanged, this, handler(this, &TfrmZZI090::rgrGridValueChanged));
    connect(bbtAdd, &QPushButton::clicked, this, handler(this, &TfrmZZI090::bbtAddClick));
    connect(bbtDelete, &QPushButton::clicked, this, handler(this, &TfrmZZI090::bbtDeleteClick));
    // The keys the buttons name; a hidden button's key does nothing.
    QAction *add = addHotkey(this, popHotkey, QStringLiteral("popHotkeyAdd"), QStringLiteral("신규"), Qt::Key_F4);
    QAction *remove = addHotkey(this, popHotkey, QStringLiteral("popHotkeyDelete"), QStringLiteral("삭제"), Qt::Key_F9);
    connect(add, &QAction::triggered, this, handler(this, &TfrmZZI090::bbtAddClick));
    connect(remove, &QAction::triggered, this, handler(this, &TfrmZZI090::bbtDeleteClick));
}

// StoredProc and MemGrid are complete types here, which the unique_ptr members need in order to
// delete them.
TfrmZZI090::~TfrmZZI090() = default;

// The base call puts the form into the search state. A value of -1 in the fill fields means that
// no range is open, and RowID numbering starts at 1 because the counter is raised before each use.
void TfrmZZI090::FormCreate()
{
    TfrmZZI010::FormCreate();
    FillColor = palette().color(QPalette::Highlight);
    FillFontColor = palette().color(QPalette::HighlightedText);
    FillStartRow = FillStartCol = FillEndRow = FillEndCol = -1;
    RowIdCounter = 0;
}

// Binds a grid to the shared handlers, passing the grid along so that they know the sender. The
// property tells eventFilter that it may cast the widget to MemGrid, so it must be set on nothing
// else.
void TfrmZZI090::hookGrid(MemGrid *grid)
{
    grid->setProperty("insaGridForm", true);
    grid->installEventFilter(this);
    connect(grid, &MemGrid::afterPost, this, handler(this, [this, grid](int row) { GridAfterPost(grid, row); }));
    connect(grid, &MemGrid::rowDeleting, this, handler(this, [this, grid](int row) { GridBeforeDelete(grid, row); }));
    connect(grid, &MemGrid::titleClicked, this,
        handler(this, [this, grid](int column) { GridColumnTitleClick(grid, column); }));
    connect(grid, &MemGrid::footersCalculated, this, handler(this, [this, grid] { rgrGridAfterCalcFooters(grid); }));
    grid->setDrawCellHandler(
        [this, grid](int row, int column, CellStyle &style) { GridDrawCell(grid, row, column, style); });
}

// The property makes eventFilter pass this control's key presses to edtKeyDown and edtKeyPress.
void TfrmZZI090::hookEdit(QWidget *control)
{
    hookEditColors(control);
    control->setProperty("insaGridFormEdit", true);
}

// Searches from the end because setUpColumns appends the id column last. Returns -1 as long as the
// columns are not set up.
int TfrmZZI090::rowIdColumn(const MemGrid *grid)
{
    for (int c = grid->columnCount() - 1; c >= 0; --c)
        if (grid->columns().at(c).title == RowIdTitle)
            return c;
    return -1;
}

// Shows the form inside a temporary dialog and returns the dialog's result. The form itself
// survives the call without a parent, so the caller must dispose of it or show it again.
int TfrmZZI090::ShowModal(QWidget *parent)
{
    create();
    QDialog dialog(parent);
    // Swaps the three-letter prefix: frmZZI090 gives dlgZZI090.
    dialog.setObjectName(QStringLiteral("dlg") + objectName().mid(3));
    dialog.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    dialog.setFixedSize(size());
    setParent(&dialog);
    layout->addWidget(this);
    // Changing the parent hides a widget in Qt, so it has to be shown again.
    show();
    const auto connection = connect(this, &TfrmZZI000::closeRequested, &dialog, &QDialog::reject);
    // Declared after the dialog and therefore run before its destructor. Without
    // setParent(nullptr) the dialog would delete the form as its child.
    const auto giveBack = qScopeGuard([this, connection] {
        disconnect(connection);
        hide();
        setParent(nullptr);
    });
    return Dialogs::instance().execDialog(&dialog);
}

// Search

void TfrmZZI090::bbtSearchClick()
{
    // Ends with an abort if the search button is not usable. Otherwise the form is in the edit
    // state before the query runs, and it stays there if the query fails.
    TfrmZZI010::bbtSearchClick();
    WaitCursor wait;
    // Runs on every way out, errors included. Modified is reset last, so filling the grid does not
    // count as a change by the user.
    const auto finish = qScopeGuard([this] {
        rgrGrid->setFocus();
        rgrGrid->recalcFooters();
        if (rgrGrid->rowCount() == 0)
            SetStatusMsg(QStringLiteral("조회할 내용이 없습니다."));
        Modified = false;
    });
    if (!qryQuery || qryQuery->sql().trimmed().isEmpty()) {
        ShowError(QStringLiteral("qryQuery의 쿼리문이 없습니다."));
        return;
    }
    qryQuery->exec();
    // Created after the guard above, so the query is closed before the focus and footers are
    // handled.
    const auto close = qScopeGuard([this] { qryQuery->close(); });
    // Done on the first search only; a second run would append another RowID column.
    if (FieldNameList.isEmpty())
        setUpColumns();
    loadRows();
}

// Fits both grids to the statement. With three designed columns and the fields NAME and AMT,
// rgrGrid gets RowID as column 3, and ChangeGrid gets four columns titled ANAME, AAMT and two
// empty titles. SaveGrid matches these titles to parameter names and skips the empty ones.
void TfrmZZI090::setUpColumns()
{
    const int designed = rgrGrid->columnCount();
    // Fewer fields than columns are accepted; the remaining columns are just not loaded. Fields
    // without a column have nowhere to go, so this stops before anything is altered.
    if (qryQuery->fieldCount() > designed)
        throw data::DataSetError(QStringLiteral("rgrGrid: the statement has %1 fields but the grid only %2 columns")
                                     .arg(qryQuery->fieldCount())
                                     .arg(designed));
    QStringList names;
    for (int i = 0; i < qryQuery->fieldCount(); ++i)
        names << qryQuery->field(i).name;

    QVector<MemColumn> columns = rgrGrid->columns();
    for (MemColumn &c : columns)
        if (c.readOnly)
            c.color = QColor(236, 236, 236);
    MemColumn rowId(RowIdTitle, 0, MemDataType::Float);
    rowId.visible = false;
    rowId.readOnly = true;
    columns << rowId;
    rgrGrid->setColumns(columns);

    // ChangeGrid repeats the column count and types of rgrGrid, so an index such as that of RowID
    // is valid in both.
    QVector<MemColumn> changes;
    for (int i = 0; i < columns.size(); ++i)
        changes << MemColumn(i < names.size() ? QStringLiteral("A") + names.at(i) : QString(), 80, columns.at(i).type);
    ChangeGrid->setColumns(changes);
    FieldNameList = names;
}

// Replaces the rows with the query's result. The field count is limited to what the first search
// set up, so a later statement with more fields cannot write into the RowID column.
void TfrmZZI090::loadRows()
{
    rgrGrid->clear();
    const int idColumn = rowIdColumn(rgrGrid);
    const int fields = qMin(qryQuery->fieldCount(), int(FieldNameList.size()));
    while (qryQuery->next()) {
        const int r = rgrGrid->appendRow();
        for (int i = 0; i < fields; ++i)
            rgrGrid->setText(r, i, qryQuery->str(i));
        // The counter runs on over repeated searches; only FormCreate and a cancel set it back to
        // 0.
        ++RowIdCounter;
        // Rows from the database must not count as New, or GridBeforeDelete would drop their
        // deletion without listing it.
        rgrGrid->setRowState(r, MemGrid::Existing);
        rgrGrid->setText(r, idColumn, QString::number(RowIdCounter));
    }
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentCell(0, 0);
}

// Change tracking

void TfrmZZI090::rgrGridValueChanged()
{
    Modified = true;
}

// Returns the first ChangeGrid row with this id, or -1. Empty cells are skipped because they would
// convert to 0.
int TfrmZZI090::findChange(double rowId) const
{
    const int idColumn = rowIdColumn(rgrGrid);
    for (int r = 0; r < ChangeGrid->rowCount(); ++r)
        if (!ChangeGrid->text(r, idColumn).isEmpty() && ChangeGrid->text(r, idColumn).toDouble() == rowId)
            return r;
    return -1;
}

// Copies the cells that both grids have, RowID included, so that findChange can match the entry
// later. The state is a separate argument because a deletion is listed as Deleted whatever state
// the row had.
void TfrmZZI090::copyToChanges(MemGrid *sender, int row, int changeRow, int state)
{
    const int columns = qMin(sender->columnCount(), ChangeGrid->columnCount());
    for (int c = 0; c < columns; ++c)
        ChangeGrid->setText(changeRow, c, sender->text(row, c));
    ChangeGrid->setRowState(changeRow, state);
}

// Lists a posted row in ChangeGrid. A row without an id whose cells are all empty is removed, a
// row already listed overwrites its entry, and any other row is appended. Editing the same row
// twice thus leads to one procedure call with the latest values.
void TfrmZZI090::GridAfterPost(MemGrid *sender, int row)
{
    if (row < 0 || row >= sender->rowCount())
        return;
    const int idColumn = rowIdColumn(sender);
    const QString rowId = sender->text(row, idColumn);
    if (rowId.isEmpty()) {
        const QStringList cells = sender->rowTexts(row);
        if (std::all_of(cells.begin(), cells.end(), [](const QString &t) { return t.isEmpty(); })) {
            sender->deleteRow(row);
            return;
        }
    } else if (const int found = findChange(rowId.toDouble()); found >= 0) {
        copyToChanges(sender, row, found, sender->rowState(row));
        return;
    }
    const int changeRow = ChangeGrid->appendRow();
    copyToChanges(sender, row, changeRow, sender->rowState(row));
    // A new row gets its id after the copy was made, so the id is written to both grids. With the
    // counter at 12 the row becomes 13, and its next post finds entry 13 instead of adding
    // another.
    if (rowId.isEmpty() && idColumn >= 0) {
        const QString id = QString::number(++RowIdCounter);
        sender->setText(row, idColumn, id);
        ChangeGrid->setText(changeRow, rowIdColumn(rgrGrid), id);
    }
}

// Called while the row still exists, so its cells can be copied. A row without an id was never
// listed and needs no entry.
void TfrmZZI090::GridBeforeDelete(MemGrid *sender, int row)
{
    const QString rowId = sender->text(row, rowIdColumn(sender));
    if (rowId.isEmpty())
        return;
    if (sender->rowState(row) != MemGrid::New) {
        if (sender == rgrGrid)
            copyToChanges(sender, row, ChangeGrid->appendRow(), MemGrid::Deleted);
        Modified = true;
    } else if (sender == rgrGrid) {
        // A new row deleted before it was saved never reaches the procedure.
        if (const int found = findChange(rowId.toDouble()); found >= 0)
            ChangeGrid->deleteRow(found);
    }
}

// Save

void TfrmZZI090::bbtSaveClick()
{
    // The base call clears the notice and checks the button; the actual work and its questions are
    // in SaveChanges.
    TfrmZZI010::bbtSaveClick();
    requireUsable(bbtSave);
    SaveChanges();
}

// Returns true after a commit and false if nothing has changed or the user declines. A failed save
// is rolled back, reported and thrown on to the caller.
bool TfrmZZI090::SaveChanges()
{
    // Completes an edit still open in the grid, so that it reaches ChangeGrid through
    // GridAfterPost before Modified is tested.
    rgrGrid->post();
    if (!Modified) {
        ShowError(QStringLiteral("변경된 데이타가 존재하지 않습니다."));
        return false;
    }
    if (!AskYesNo(QStringLiteral("저장 하시겠습니까?")))
        return false;
    if (!dbsDB().isOpen() && !frmZZD000->ConnectDB())
        silentAbort();
    dbsDB().beginIfNone();
    WaitCursor wait;
    try {
        SaveAll();
        dbsDB().commit();
    } catch (...) {
        // Rolls back before the message, so the transaction is not held open while the user reads
        // it.
        dbsDB().rollback();
        ShowError(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + errorText(std::current_exception()));
        // Modified stays true on this path, so the user can try to save again.
        throw;
    }
    SetStatusMsg(QStringLiteral("자료를 저장했습니다."));
    Modified = false;
    return true;
}

// Runs between begin and commit in SaveChanges, so all that is done here succeeds or fails
// together.
void TfrmZZI090::SaveAll()
{
    SaveGrid(rgrGrid, ChangeGrid, prcProc);
}

// Called by SaveGrid for each listed row once the parameters are filled.
void TfrmZZI090::ExecSaveProc()
{
    prcProc->execProc();
}

// Sends the listed changes to the procedure row by row. Each parameter gets its preset value
// first, then the text of the column with the same name, and last the session values and the edit
// status.
void TfrmZZI090::SaveGrid(MemGrid *grid, MemGrid *changes, db::StoredProc *proc)
{
    const QStringList params = proc->paramNames();
    // Values the screen gave before the save; each row starts from them, so that nothing of the
    // previous row's call carries over.
    QHash<QString, QVariant> preset;
    for (const QString &p : params)
        preset.insert(p, proc->param(p));
    // Afterwards the parameters hold the screen's values again, not the last row's.
    const auto restore = qScopeGuard([&] {
        for (const QString &p : params)
            proc->setParam(p, preset.value(p));
    });
    // Ignores case and returns the parameter's own spelling, or an empty string if there is none.
    // Callers skip an empty name, so a procedure need not have all these parameters.
    auto paramNamed = [&params](const QString &name) {
        for (const QString &p : params)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                return p;
        return QString();
    };
    const QString empNo = paramNamed(QStringLiteral("AU_EMP_NO"));
    const QString ip = paramNamed(QStringLiteral("AU_IP"));
    const QString editStatus = paramNamed(QStringLiteral("AEDITSTATUS"));

    // A failing row ends the save with every change still listed: the caller rolls back the
    // whole save, and a retry sends all rows again.
    for (int r = 0; r < changes->rowCount(); ++r) {
        for (const QString &p : params)
            proc->setParam(p, preset.value(p));
        for (int c = 0; c < changes->columnCount(); ++c) {
            const QString title = changes->columns().at(c).title;
            if (const QString p = title.isEmpty() ? QString() : paramNamed(title); !p.isEmpty())
                proc->setParam(p, changes->text(r, c));
        }
        // Set after the columns, so the session's values win even if a field U_EMP_NO produced a
        // column titled AU_EMP_NO.
        if (!empNo.isEmpty())
            proc->setParam(empNo, SessionEmpNo);
        if (!ip.isEmpty())
            proc->setParam(ip, LocalIP);
        if (!editStatus.isEmpty()) {
            // A row without a state is sent as New.
            const int state = changes->rowState(r);
            proc->setParam(editStatus, QString::number(state == MemGrid::None ? int(MemGrid::New) : state));
        }
        if (grid == rgrGrid)
            ExecSaveProc();
    }
    // Once its state is cleared, a row just inserted no longer counts as New, so deleting it later
    // is sent to the procedure.
    grid->clearRowStates();
    changes->clear();
}

// New, delete, cancel, navigation

void TfrmZZI090::bbtAddClick()
{
    SetStatusMsg(QString());
    requireUsable(bbtAdd);
    // Inserting needs a visible grid; a screen that hides rgrGrid gets no new row.
    if (!rgrGrid->isVisible())
        return;
    rgrGrid->setFocus();
    rgrGrid->beginInsert();
}

void TfrmZZI090::bbtDeleteClick()
{
    SetStatusMsg(QString());
    requireUsable(bbtDelete);
    if (rgrGrid->rowCount() == 0 || rgrGrid->currentRow() < 0)
        return;
    // Removes the row from the grid only. GridBeforeDelete lists the deletion, and the database
    // changes on the next save.
    if (AskYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        rgrGrid->deleteRow(rgrGrid->currentRow());
}

// Drops the search result and all unsaved changes and returns to the search state. The button is
// checked before the question, so F8 in the search state asks nothing.
void TfrmZZI090::bbtCancelClick()
{
    requireUsable(bbtCancel);
    if (Modified && !AskYesNo(QStringLiteral("변경된 자료가 있습니다. 정말 취소하시겠습니까?")))
        return;
    TfrmZZI010::bbtCancelClick();
    rgrGrid->clearSortMark();
    ChangeGrid->clear();
    rgrGrid->clear();
    rgrGrid->recalcFooters();
    // Ids may start again only because both grids are empty; otherwise findChange could match a
    // new row to an old entry.
    RowIdCounter = 0;
    Modified = false;
}

void TfrmZZI090::sbtFirstClick()
{
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(0);
}

void TfrmZZI090::sbtPriorClick()
{
    // Stays on row 0 at the top.
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(qMax(0, rgrGrid->currentRow() - 1));
}

void TfrmZZI090::sbtNextClick()
{
    // Stops at the last row. With no current row (-1) it goes to row 0.
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(qMin(rgrGrid->rowCount() - 1, rgrGrid->currentRow() + 1));
}

void TfrmZZI090::sbtLastClick()
{
    if (rgrGrid->rowCount() > 0)
        rgrGrid->setCurrentRow(rgrGrid->rowCount() - 1);
}

// Fill-down, drawing, sorting, footers

void TfrmZZI090::GridKeyDown(MemGrid *sender, QKeyEvent *event)
{
    // Remembers where a fill with Ctrl starts. The filter sees the key before the grid moves, so
    // the current cell is the origin. The start is set only while it is -1, so further presses
    // with Ctrl held widen the same range.
    if (event->key() == Qt::Key_Down)
        SetStatusMsg(QString());
    if (sender->rowCount() == 0 || event->modifiers() != Qt::ControlModifier)
        return;
    if (event->key() == Qt::Key_Down && FillStartRow == -1) {
        FillStartRow = sender->currentRow();
        FillStartCol = sender->currentColumn();
        FillEndCol = sender->currentColumn();
    } else if (event->key() == Qt::Key_Right && FillStartCol == -1) {
        FillStartRow = sender->currentRow();
        FillStartCol = sender->currentColumn();
    }
}

void TfrmZZI090::GridKeyUp(MemGrid *sender, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        // Releasing Ctrl ends the range, whichever modifiers the platform still reports.
        if (event->modifiers() & ~Qt::KeyboardModifiers(Qt::ControlModifier))
            return;
        // The handlers treat -1 as no range, so the repaint removes the highlight.
        FillStartRow = FillStartCol = FillEndRow = FillEndCol = -1;
        sender->repaintCells();
        return;
    }
    if (sender->rowCount() == 0 || event->modifiers() != Qt::ControlModifier)
        return;
    // By the time of the release the grid has moved, so the current cell is the new end. From row
    // 2, column 1, moving one cell right sets the end column to 2; moving one row down then fills
    // columns 1 to 2 of row 3.
    if (event->key() == Qt::Key_Right && FillStartCol != -1) {
        FillEndCol = sender->currentColumn();
    } else if (event->key() == Qt::Key_Down && FillStartRow != -1) {
        FillEndRow = sender->currentRow();
        fillDown(sender);
        sender->repaintCells();
    }
}

// Copies the start row's cells into the row just reached, not into the whole range; each release
// of Down fills one more row. Rows without a RowID and read-only columns are left alone.
void TfrmZZI090::fillDown(MemGrid *sender)
{
    const int row = FillEndRow;
    // The start row itself (the last row, where Down cannot move) is not a target.
    if (row < 0 || row == FillStartRow || sender->text(row, rowIdColumn(sender)).isEmpty())
        return;
    for (int c = FillStartCol; c >= 0 && c <= FillEndCol && c < sender->columnCount(); ++c)
        if (!sender->columns().at(c).readOnly)
            sender->setText(row, c, sender->text(FillStartRow, c));
    // A New row keeps its state, so the procedure still receives it as an insert.
    if (sender->rowState(row) != MemGrid::New)
        sender->setRowState(row, MemGrid::Existing);
    // Lists the filled row at once, without waiting for the grid to post it.
    GridAfterPost(sender, row);
    sender->recalcFooters();
    Modified = true;
}

void TfrmZZI090::GridDrawCell(MemGrid *, int row, int column, CellStyle &style)
{
    // A range without an end, such as before the first Down release, is not drawn.
    if (FillStartRow < 0 || FillStartCol < 0 || FillEndRow < 0 || FillEndCol < 0)
        return;
    if (column >= FillStartCol && column <= FillEndCol && row >= FillStartRow && row <= FillEndRow) {
        style.background = FillColor;
        style.foreground = FillFontColor;
    }
}

void TfrmZZI090::GridColumnTitleClick(MemGrid *, int column)
{
    // A second click on the ascending sort column turns the order round; a click on another column
    // starts ascending.
    const bool ascending = rgrGrid->sortColumn() == column && rgrGrid->sortOrder() == Qt::AscendingOrder;
    rgrGrid->sortByColumn(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfrmZZI090::GridEnter(MemGrid *)
{
    setControlColor(rgrGrid, colors::window());
}

void TfrmZZI090::rgrGridAfterCalcFooters(MemGrid *sender)
{
    if (!sender->isFooterVisible())
        return;
    for (int c = 0; c < sender->columnCount(); ++c) {
        if (sender->columns().at(c).footer == FooterKind::None)
            continue;
        // Sums are whole won: shown in full with thousands separators. A fraction (a rate
        // column) keeps the column's own format.
        const QString plain = data::stripNumberText(sender->footerText(c));
        bool whole = false;
        const qint64 value = plain.toLongLong(&whole);
        if (whole || plain.isEmpty())
            sender->setFooterText(
                c, data::formatNumberText(QStringLiteral("#,##0"), QString::number(whole ? value : 0)));
    }
}

// Edit handlers

void TfrmZZI090::edtEnter(QWidget *control)
{
    // Marks the focused control. The kinds listed must match those in edtExit, or a control would
    // keep this colour after losing the focus.
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
    case ControlKind::ComboBox:
    case ControlKind::DBComboBox:
        setControlColor(control, QColor(255, 255, 204));
        break;
    default:
        break;
    }
}

void TfrmZZI090::edtExit(QWidget *control)
{
    switch (controlKind(control)) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
    case ControlKind::ComboBox:
    case ControlKind::DBComboBox:
        setControlColor(control, colors::window());
        break;
    default:
        break;
    }
}

// Returns whether the key may go on to the control. Enter moves the focus to the next control and
// is swallowed. A mask edit takes digits, minus, point, backspace, tab and escape, so 7 passes and
// x does not.
bool TfrmZZI090::edtKeyPress(QWidget *control, QChar key)
{
    if (key == u'\r') {
        if (QWidget *next = forms::nextControl(this, control, true))
            next->setFocus(Qt::TabFocusReason);
        return false;
    }
    if (controlKind(control) == ControlKind::MaskEdit) {
        const bool allowed
            = key.isDigit() || key == u'-' || key == u'.' || key == u'\b' || key == u'\t' || key == QChar(27);
        return allowed;
    }
    return true;
}

// F1 clicks the button that belongs to the edit, found by the name after its three-letter prefix.
// An edit named edtCode looks for sbtCode first and then bbtCode; without a match nothing happens.
void TfrmZZI090::edtKeyDown(QWidget *control, int key)
{
    if (key != Qt::Key_F1 || control->objectName().size() <= 3)
        return;
    const QString stem = control->objectName().mid(3);
    QAbstractButton *companion = findChild<QAbstractButton *>(QStringLiteral("sbt") + stem);
    if (!companion)
        companion = findChild<QAbstractButton *>(QStringLiteral("bbt") + stem);
    if (companion)
        companion->click();
}

// Passes key and focus events of hooked controls to the handlers above. Grid events are only
// observed and still reach the grid.
bool TfrmZZI090::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && w->property("insaGridForm").toBool()) {
        auto *grid = static_cast<MemGrid *>(w);
        switch (event->type()) {
        case QEvent::KeyPress:
            guard(grid, [&] { GridKeyDown(grid, static_cast<QKeyEvent *>(event)); });
            break;
        case QEvent::KeyRelease:
            guard(grid, [&] { GridKeyUp(grid, static_cast<QKeyEvent *>(event)); });
            break;
        case QEvent::FocusIn:
            guard(grid, [&] { GridEnter(grid); });
            break;
        default:
            break;
        }
    } else if (w && w->property("insaGridFormEdit").toBool()) {
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            // Comes before the text test because F1 produces no text.
            guard(w, [&] { edtKeyDown(w, ke->key()); });
            if (!ke->text().isEmpty()) {
                bool accept = true;
                guard(w, [&] { accept = edtKeyPress(w, ke->text().at(0)); });
                // Returning true ends the event here, so a refused character never reaches the
                // control.
                if (!accept)
                    return true;
            }
        }
    }
    return TfrmZZI010::eventFilter(watched, event);
}
