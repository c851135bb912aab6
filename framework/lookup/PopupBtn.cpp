/*
 * Runs a look-up from the press of a button to the values handed back to the form. A press leads
 * through userPress() to Click(), which collects parameter values by name, lets a modal window
 * open the list, copies the chosen row into ReturnValue and then calls OnClick. In link mode a
 * second statement is filled from the text of a linked control, and a single hit is taken without
 * showing the window. The window can rerun its base statement with a find condition inserted by
 * line position. The button and window base classes at the top hold what look-ups share:
 * connection, toolbar, body layout and result.
 */
#include "framework/lookup/PopupBtn.h"

#include "platform/db/Like.h"

#include "framework/forms/ZZI000.h"
#include "platform/data/DataSet.h"
#include "platform/data/Errors.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/StatusBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace insa;

namespace {

// The parameter that carries the find text; no look-up statement uses this name.
const QString kFindParam = QStringLiteral("pPOPUP_FIND_TEXT");

// The one form in which parameter names are compared and used as hash keys: " :pEmp_No" becomes
// "PEMP_NO". Values stored under a name that did not go through here would not be found again.
QString paramKey(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(u':'))
        n.remove(0, 1);
    return n.toUpper();
}

// Makes every list item a single line, since the find condition is placed by line index and one
// item may hold a whole subquery.
QStringList splitLines(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        out << l.split(u'\n');
    return out;
}

// The find text as a LIKE pattern that matches it literally anywhere, with "!" as the escape
// character (the same on both engines).
bool isIdentifier(const QString &name)
{
    // A field name is written into the SQL text as it is, so only a plain ASCII identifier is
    // accepted. For a name such as "COUNT(*)" no find condition is built.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(name).hasMatch();
}

// Restores normal mode however a look-up ends.
struct ResetFlag
{
    // Held by reference so that the destructor clears the button's own flag, also on an early
    // return or an exception.
    bool &flag;
    ~ResetFlag() { flag = false; }
};

} // namespace

// --- TPopupParams ---

int TPopupParams::indexOf(const QString &name) const
{
    // Ignores case, surrounding blanks and a leading colon. The first match counts; -1 means the
    // name is not there.
    const QString key = paramKey(name);
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).toUpper() == key)
            return i;
    return -1;
}

// An unknown name gives an invalid QVariant, the same as a parameter that exists but was not given
// a value.
QVariant TPopupParams::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values.at(i);
}

// A name that is not there yet is added at the end and then set, so a caller may set values the
// statement does not mention.
void TPopupParams::setValue(const QString &name, const QVariant &value)
{
    int i = indexOf(name);
    if (i < 0) {
        add(name);
        i = count() - 1;
    }
    m_values[i] = value;
}

// Appends to both lists at once, since a name and its value share an index. It does not look for
// duplicates; setValue() and rebuild() check before they call it.
void TPopupParams::add(const QString &name)
{
    QString n = name.trimmed();
    if (n.startsWith(u':'))
        n.remove(0, 1);
    m_names << n;
    m_values << QVariant();
}

void TPopupParams::clear()
{
    m_names.clear();
    m_values.clear();
}

// Lists the parameters in the order of their first appearance, each once: a statement using :pA,
// :pB and :pA again gives pA and pB. Earlier values are dropped with the old names.
void TPopupParams::rebuild(const QString &sql)
{
    clear();
    for (const QString &p : db::Query::placeholders(sql))
        if (!contains(p))
            add(p);
}

// --- LookupButton, LookupWindow ---

namespace insa::lookup {

// The button takes no focus, so the edit beside it keeps the focus when the button is pressed.
LookupButton::LookupButton(QWidget *parent, int standardIcon)
    : QToolButton(parent)
{
    setFixedSize(23, 22);
    setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, &LookupButton::userPress);
}

LookupButton::~LookupButton() = default;

// A connection set on the button takes precedence; otherwise the one of TfrmZZI000 is used.
db::Connection &LookupButton::connection() const
{
    return SQLConnection ? *SQLConnection : TfrmZZI000::dbsDB();
}

// OnMouseUp runs before Click(), so its handler can still set the statement or parameter values
// for this very look-up. A direct call of Click() does not run OnMouseUp.
void LookupButton::userPress()
{
    widgets::guard(this, [this] {
        if (OnMouseUp)
            OnMouseUp(this);
        Click();
    });
}

// Lays out the toolbar at the top and the status bar at the bottom; derived windows put their
// widgets between them with addBody(). The result starts as mrCancel, so a window that was not
// confirmed does not read as a pick.
LookupWindow::LookupWindow(QWidget *parent, const QString &name, const QString &caption, QSize size)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(size);
    setResult(mrCancel);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    panToolbar = new widgets::Panel(this);
    panToolbar->setObjectName(QStringLiteral("panToolbar"));
    m_bar = new QHBoxLayout(panToolbar);
    m_bar->setContentsMargins(2, 2, 2, 2);
    m_layout->addWidget(panToolbar);
    StatusBar = new widgets::StatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->addPanel(200);
    m_layout->addWidget(StatusBar);
}

LookupWindow::~LookupWindow() = default;

// Buttons appear from left to right in the order of the calls. They take no focus, so a click
// leaves the keyboard in the find field or the grid.
QToolButton *LookupWindow::addBarButton(const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(panToolbar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    m_bar->addWidget(b);
    return b;
}

// Buttons added after this call move to the right end of the bar.
void LookupWindow::addBarStretch()
{
    m_bar->addStretch(1);
}

// The status bar is the last item of the layout, so inserting at count - 1 keeps it there. With
// toolbar and status bar alone the first body goes to index 1 and the next to index 2, below it.
void LookupWindow::addBody(QWidget *widget, int stretch)
{
    m_layout->insertWidget(m_layout->count() - 1, widget, stretch);
}

// Reduces every result other than mrOk to mrCancel, so callers have two outcomes to handle,
// whichever way the dialog is closed.
void LookupWindow::done(int result)
{
    QDialog::done(result == mrOk ? mrOk : mrCancel);
}

} // namespace insa::lookup

// --- TPopupBtn ---

TPopupBtn::TPopupBtn(QWidget *parent)
    : LookupButton(parent, QStyle::SP_FileDialogContentsView)
{
}

TPopupBtn::~TPopupBtn() = default;

// The lines are split before they are compared, so the same text divided differently into items
// counts as unchanged and the stored list is left alone.
void TPopupBtn::setSQL(const QStringList &lines)
{
    const QStringList split = splitLines(lines);
    if (split.join(u'\n') != m_sql.join(u'\n'))
        m_sql = split;
}

void TPopupBtn::setLinkSQL(const QStringList &lines)
{
    const QStringList split = splitLines(lines);
    if (split.join(u'\n') != m_linkSql.join(u'\n'))
        m_linkSql = split;
}

// Starts a look-up in link mode. The flag only lasts for this one call, because Click() clears it
// when it ends. The sender is not used.
void TPopupBtn::PopupClick(QObject *)
{
    m_linkMode = true;
    Click();
}

// Opens the list, obtains a pick and reports it through ModalResult, ReturnValue and OnClick, in
// that order. OnClick is called after a cancel too, so its handler has to check which of the two
// happened.
void TPopupBtn::Click()
{
    // The flag is cleared after OnClick has returned, so the handler must not delete the button.
    ResetFlag normalMode { m_linkMode };
    const bool link = m_linkMode;
    auto wnd = std::make_unique<TfrmPopupWnd>(window(), connection());
    // The window gets the normal statement even in link mode; the link statement only fills the
    // first list, and a later find searches the normal one.
    wnd->setLookup(m_sql, ColumnTitles, ColumnWidths);

    // Parameter values by name: those of Params that have one; in link mode the others come from
    // the linked control's text, and without a usable control the look-up ends at once.
    const QStringList &lines = link ? m_linkSql : m_sql;
    QHash<QString, QVariant> values;
    for (const QString &p : db::Query::placeholders(lines.join(u'\n'))) {
        const QString key = paramKey(p);
        const int i = Params.indexOf(key);
        // A value set in Params wins over the text of the linked control. In normal mode a
        // parameter without a value is left out of the hash and openList() binds an invalid
        // QVariant for it.
        if (i >= 0 && Params.hasValue(i)) {
            values.insert(key, Params.value(i));
            continue;
        }
        if (!link)
            continue;
        // The typed text becomes a prefix pattern. With no control, or one of another type, the
        // return leaves ModalResult and ReturnValue as they were and OnClick is not called.
        QWidget *c = LinkControl.data();
        if (auto *e = qobject_cast<widgets::Edit *>(c))
            values.insert(key, db::likePrefix(e->text()));
        else if (auto *d = qobject_cast<widgets::DBEdit *>(c))
            values.insert(key, db::likePrefix(d->text()));
        else if (auto *b = qobject_cast<QComboBox *>(c))
            values.insert(key, db::likePrefix(b->currentText()));
        else
            return;
    }
    // The list is opened before the window is placed, because opening it can widen the window and
    // right alignment depends on the final width.
    wnd->openList(lines, values);
    lookup::placeWindow(wnd.get(), this, ReferDialogAlign);

    // Exactly one row in link mode counts as picked without a dialog. No row, or two and more,
    // shows the window so that the user can search on.
    if (link && wnd->rowCount() == 1)
        ModalResult = mrOk;
    else
        ModalResult = widgets::Dialogs::instance().execDialog(wnd.get()) == mrOk ? mrOk : mrCancel;

    // Cleared first so that a cancel leaves no values of an earlier pick. The row has to be read
    // before the window is destroyed, since the window owns the data set.
    ReturnValue.clear();
    if (ModalResult == mrOk)
        ReturnValue = wnd->currentValues();
    // The window is gone before the handler runs, so OnClick can open another dialog or look-up.
    wnd.reset();
    if (OnClick)
        OnClick(this);
}

// --- TfrmPopupWnd ---

TfrmPopupWnd::TfrmPopupWnd(QWidget *parent, db::Connection &connection)
    : LookupWindow(parent, QStringLiteral("frmPopupWnd"), QStringLiteral("코드검색"), QSize(360, 420))
    , qryPopup(std::make_unique<db::Query>(connection))
{
    // The bar holds the navigation, confirm and cancel buttons on the left and the search button
    // on the right, behind the stretch.
    btnFirst = addBarButton(QStringLiteral("btnFirst"), QStringLiteral("|◀"), QStringLiteral("처음"));
    btnPrior = addBarButton(QStringLiteral("btnPrior"), QStringLiteral("◀"), QStringLiteral("이전"));
    btnNext = addBarButton(QStringLiteral("btnNext"), QStringLiteral("▶"), QStringLiteral("다음"));
    btnLast = addBarButton(QStringLiteral("btnLast"), QStringLiteral("▶|"), QStringLiteral("마지막"));
    SpeedButtonOk = addBarButton(QStringLiteral("SpeedButtonOk"), QStringLiteral("확인"), QStringLiteral("확인 Enter"));
    SpeedButtonCancel
        = addBarButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("취소"), QStringLiteral("취소 Esc"));
    addBarStretch();
    SpeedButtonRetrieve
        = addBarButton(QStringLiteral("SpeedButtonRetrieve"), QStringLiteral("조회"), QStringLiteral("조회 Ctrl+A"));
    SpeedButtonRetrieve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    PanelFind = new widgets::Panel(this);
    PanelFind->setObjectName(QStringLiteral("PanelFind"));
    auto *find = new QHBoxLayout(PanelFind);
    find->setContentsMargins(2, 2, 2, 2);
    ComboBox = new QComboBox(PanelFind);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setFixedWidth(110);
    find->addWidget(ComboBox);
    Edit = new widgets::Edit(PanelFind);
    Edit->setObjectName(QStringLiteral("Edit"));
    find->addWidget(Edit, 1);
    // Added before the grid, so the find row stands above it; the grid takes the remaining height
    // through its stretch of 1.
    addBody(PanelFind);

    cdsPopup = new data::DataSet(this);
    cdsPopup->setObjectName(QStringLiteral("cdsPopup"));
    DBGrid = new widgets::Grid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setDataSet(cdsPopup);
    addBody(DBGrid, 1);

    // The navigation buttons move the data set, not the grid; the current record of the data set
    // is also what currentValues() reads.
    connect(btnFirst, &QToolButton::clicked, cdsPopup, &data::DataSet::first);
    connect(btnPrior, &QToolButton::clicked, cdsPopup, &data::DataSet::prior);
    connect(btnNext, &QToolButton::clicked, cdsPopup, &data::DataSet::next);
    connect(btnLast, &QToolButton::clicked, cdsPopup, &data::DataSet::last);
    connect(SpeedButtonOk, &QToolButton::clicked, this, [this] { done(mrOk); });
    connect(SpeedButtonCancel, &QToolButton::clicked, this, [this] { done(mrCancel); });
    connect(SpeedButtonRetrieve, &QToolButton::clicked, this, widgets::handler(this, &TfrmPopupWnd::ApplyFindFilter));
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] { done(mrOk); });
    // The three focusable widgets report their key presses to eventFilter(), which gives Enter,
    // Esc and some arrow keys their meaning in this window.
    for (QWidget *w :
        { static_cast<QWidget *>(Edit), static_cast<QWidget *>(ComboBox), static_cast<QWidget *>(DBGrid) })
        w->installEventFilter(this);
}

TfrmPopupWnd::~TfrmPopupWnd() = default;

// Has to be called before openList(), which uses the titles and widths, and before a find, which
// starts from this statement.
void TfrmPopupWnd::setLookup(const QStringList &sql, const QStringList &titles, const QStringList &widths)
{
    m_sql = sql;
    m_titles = titles;
    m_widths = widths;
}

// Replaces the list with the result of a statement. Values are looked up by normalized name; a
// name without a value is bound as an invalid QVariant, and values the statement does not use are
// ignored.
void TfrmPopupWnd::openList(const QStringList &lines, const QHash<QString, QVariant> &values)
{
    qryPopup->close();
    qryPopup->prepare(lines.join(u'\n'));
    for (const QString &name : qryPopup->paramNames())
        qryPopup->bind(name, values.value(paramKey(name)));
    // The statement is executed before the old list is closed, so a failure here leaves the rows,
    // the columns and the stored values untouched.
    qryPopup->exec();
    cdsPopup->close();
    // The old fields are removed so that the columns are taken from the new result, which may have
    // others than the list before.
    cdsPopup->clearFields();
    cdsPopup->open(*qryPopup);
    qryPopup->close();
    m_opened = lines;
    m_values = values;
    applyColumns();
}

void TfrmPopupWnd::ApplyFindFilter()
{
    // Each find starts from the base statement, so conditions of earlier finds do not pile up.
    QStringList lines = m_sql;
    // The selected entry is used as the field index, which works because applyColumns() adds one
    // entry per field, hidden fields included.
    const int column = ComboBox->currentIndex();
    if (!cdsPopup->isActive() || column < 0 || column >= cdsPopup->fieldCount())
        return;
    const data::Field &field = cdsPopup->field(column);

    // The last line holding each keyword; a keyword only on the first line counts as absent.
    int from = 0, where = 0, and_ = 0, groupBy = 0, orderBy = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString l = lines.at(i).toLower();
        if (l.contains(u"from "))
            from = i;
        if (l.contains(u"where "))
            where = i;
        if (l.contains(u"and "))
            and_ = i;
        if (l.contains(u"group by"))
            groupBy = i;
        if (l.contains(u"order by"))
            orderBy = i;
    }
    // The find text is bound as a parameter and matched literally; a number column is compared
    // as text, as the list shows it.
    QString condition;
    if (isIdentifier(field.name())) {
        const QString col
            = field.isNumeric() ? QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(field.name()) : field.name();
        condition
            = col + QStringLiteral(" LIKE :") + kFindParam + QLatin1Char(' ') + QLatin1String(insa::db::kLikeEscape);
    }
    bool added = false;
    // A statement with a WHERE line relies on an AND line to mark the place. If the last AND lies
    // after FROM and WHERE, the condition follows it; if it belongs to an earlier subquery, the
    // condition goes directly after the last WHERE.
    if (!condition.isEmpty() && where > 0) {
        if (and_ > 0 && and_ > from && and_ > where) {
            lines.insert(and_ + 1, QStringLiteral("AND ") + condition);
            added = true;
        } else if (and_ > 0 && from > and_ && where > and_) {
            lines.insert(where + 1, QStringLiteral("AND ") + condition);
            added = true;
        }
    } else if (!condition.isEmpty()) {
        // Without a WHERE line the condition opens one, which SQL requires ahead of GROUP BY and
        // ORDER BY; with neither of them it goes to the end.
        const QString line = QStringLiteral("WHERE ") + condition;
        if (groupBy > 0)
            lines.insert(groupBy, line);
        else if (orderBy > 0)
            lines.insert(orderBy, line);
        else
            lines << line;
        added = true;
    }

    // The find text is only added when the statement has its parameter. It works on a copy, so the
    // values the look-up was opened with still apply to the narrowed list.
    QHash<QString, QVariant> values = m_values;
    if (added)
        values.insert(paramKey(kFindParam), insa::db::likeContains(Edit->text()));
    // openList() stores the values it was given, including the find text; putting the first ones
    // back keeps m_values to those of the look-up itself.
    const QHash<QString, QVariant> first = m_values;
    // A failed find leaves the list as it was and the window open.
    openList(lines, values);
    m_values = first;
}

int TfrmPopupWnd::rowCount() const
{
    return cdsPopup->isActive() ? cdsPopup->recordCount() : 0;
}

// One entry per field of the current row, hidden columns included. A NULL field gives a single
// blank, while a list without rows gives empty strings, so the two can be told apart.
QStringList TfrmPopupWnd::currentValues() const
{
    QStringList out;
    const bool row = rowCount() > 0;
    for (int i = 0; i < cdsPopup->fieldCount(); ++i) {
        if (!row)
            out << QString();
        else if (cdsPopup->field(i).isNull())
            out << QStringLiteral(" ");
        else
            out << cdsPopup->field(i).asString();
    }
    return out;
}

// Builds the grid columns and the entries of the find box from the fields just opened, matching
// titles and widths by index.
void TfrmPopupWnd::applyColumns()
{
    QVector<widgets::GridColumn> columns;
    // Remembered because clear() drops the selection; it is restored below, so a repeated find
    // stays on the same column.
    const int previous = ComboBox->currentIndex();
    ComboBox->clear();
    for (int i = 0; i < cdsPopup->fieldCount(); ++i) {
        const data::Field &f = cdsPopup->field(i);
        widgets::GridColumn c(f.name(), i < m_titles.size() ? m_titles.at(i) : f.name());
        int chars = 0;
        if (m_widths.isEmpty()) {
            // Without given widths the field size is used, at least the title length plus 2 and at
            // most 40. With a title of four characters, size 100 gives 40, size 3 gives 6 and an
            // unknown size gives 10.
            chars = qBound(c.title.size() + 2, f.size() > 0 ? f.size() : 10, 40);
        } else if (i < m_widths.size()) {
            bool ok = false;
            chars = m_widths.at(i).trimmed().toInt(&ok);
            if (!ok)
                throw data::ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(m_widths.at(i)));
            // Width 0 hides a column, but its value is still returned with the row.
            c.visible = chars != 0;
        } else {
            // A field beyond the given widths is hidden, which lets a statement carry extra values
            // for the caller.
            c.visible = false;
        }
        c.width = lookup::charsToPixels(this, chars);
        columns << c;
        ComboBox->addItem(c.title);
    }
    DBGrid->setColumns(columns);
    if (ComboBox->count() > 0)
        ComboBox->setCurrentIndex(previous >= 0 && previous < ComboBox->count() ? previous : 0);
    fitWidth();
}

// The visible columns plus room for two scroll bar widths and a margin of 15 pixels.
int TfrmPopupWnd::requiredClientWidth() const
{
    int shown = 0;
    for (const widgets::GridColumn &c : DBGrid->columns())
        if (c.visible)
            shown += c.width;
    return 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + shown + 15;
}

// Only widens the window, so a width the user has enlarged is kept after a find.
void TfrmPopupWnd::fitWidth()
{
    const int need = requiredClientWidth();
    if (width() < need)
        resize(need, height());
}

// The find field gets the focus on the first showing only; later ones leave it where it was.
void TfrmPopupWnd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Edit->setFocus(Qt::OtherFocusReason);
    }
}

// Returning true consumes the key, so the widget itself does not see it; other keys go on as
// usual. Esc cancels from any of the three watched widgets.
bool TfrmPopupWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (watched == Edit) {
        if (enter) {
            // In the find field Enter searches instead of confirming. The call goes through
            // guard() because it can throw and exceptions must not pass through Qt's event
            // dispatch.
            widgets::guard(this, [this] { ApplyFindFilter(); });
            return true;
        }
        if (key == Qt::Key_Left) {
            ComboBox->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Down) {
            DBGrid->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == ComboBox) {
        // Here and in the grid Enter confirms the current row.
        if (enter) {
            done(mrOk);
            return true;
        }
        if (key == Qt::Key_Right) {
            Edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == DBGrid && enter) {
        done(mrOk);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace insa::lookup {

// Aligns the window to the widget that contains the button, not to the button itself. Without a
// button or parent it is centred on the screen, and without a screen it stays where it is.
void placeWindow(QWidget *window, const QWidget *button, TDialogAlign align)
{
    const QWidget *parent = button ? button->parentWidget() : nullptr;
    if (align == daCenter || !parent) {
        const QScreen *screen = button ? button->screen() : window->screen();
        if (screen)
            window->move(screen->availableGeometry().center() - window->rect().center());
        return;
    }
    const QRect client = parent->contentsRect();
    const QPoint topLeft = parent->mapToGlobal(client.topLeft());
    if (align == daTopLeft) {
        window->move(topLeft);
    } else {
        const QPoint topRight = parent->mapToGlobal(client.topRight());
        // The + 1 is needed because the right edge of a QRect is its last pixel. With that edge at
        // 499 and a window 360 wide, x is 140 and the window covers 140 to 499.
        window->move(topRight.x() - window->frameGeometry().width() + 1, topLeft.y());
    }
}

// Ten characters at an average of 7 pixels give 76, with 6 pixels as padding. Zero or less gives 0
// without padding, so a hidden column takes no width.
int charsToPixels(const QWidget *widget, int chars)
{
    return chars <= 0 ? 0 : chars * widget->fontMetrics().averageCharWidth() + 6;
}

} // namespace insa::lookup
