#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QVBoxLayout;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
class Query;
} // namespace insa::db
namespace insa::widgets {
class Edit;
class Grid;
class Panel;
class StatusBar;
} // namespace insa::widgets

// Where a look-up window is placed: centred on the screen, or on the top-left or top-right
// corner of the client area of the button's parent.
enum TDialogAlign { daCenter, daTopLeft, daTopRight };

// Results of the look-up windows.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// An event of a look-up button; the sender is the button. Plain members (not signals) so that a
// form can hand one handler to all of its buttons by assignment.
using TNotifyEvent = std::function<void(QObject *sender)>;

// The named parameters of a look-up statement, in order. A parameter has no value until one is
// set (the link-mode look-up fills those from its linked control); an empty text is a value.
class TPopupParams
{
public:
    int count() const { return int(m_names.size()); }
    bool isEmpty() const { return m_names.isEmpty(); }
    // The name without ":" ("pEMP_NO").
    const QString &name(int index) const { return m_names.at(index); }
    // Position of a name (any case, with or without ":"), -1 when absent.
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    QVariant value(int index) const { return m_values.at(index); }
    QVariant value(const QString &name) const;
    bool hasValue(int index) const { return m_values.at(index).isValid(); }
    void setValue(int index, const QVariant &value) { m_values[index] = value; }
    // Adds the parameter when it is missing.
    void setValue(const QString &name, const QVariant &value);
    // Removes the value (the parameter stays).
    void clearValue(int index) { m_values[index] = QVariant(); }

    void add(const QString &name);
    void clear();
    // One parameter per ":name" of the statement, in order of first appearance, without values.
    void rebuild(const QString &sql);

private:
    QStringList m_names;
    QVector<QVariant> m_values;
};

namespace insa::lookup {

// What the look-up buttons share: the outcome of the last look-up, the placement of the window,
// the connection and the two events. A user's press runs OnMouseUp (forms refresh the button's
// parameters there), then Click(); errors of a press reach the error dialog of the form.
class LookupButton : public QToolButton
{
    Q_OBJECT
public:
    ~LookupButton() override;

    // Column titles and widths; the department picker keeps them for forms that configure every
    // look-up button alike.
    QStringList ColumnTitles;
    QStringList ColumnWidths;
    TDialogAlign ReferDialogAlign = daCenter;
    // The chosen row after a look-up.
    QStringList ReturnValue;
    // mrOk when a row was chosen, mrCancel otherwise (the last look-up's).
    int ModalResult = mrCancel;
    // The connection of the look-up; the shared connection dbsDB when none is set.
    insa::db::Connection *SQLConnection = nullptr;

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseUp;

    // One look-up, then OnClick. Database errors propagate to the caller.
    virtual void Click() = 0;

    insa::db::Connection &connection() const;

protected:
    LookupButton(QWidget *parent, int standardIcon);

private:
    void userPress();
};

// The frame of a look-up window: a toolbar, the body and a status bar with one empty panel. Its
// result is mrOk or mrCancel (also when closed by the system menu).
class LookupWindow : public QDialog
{
    Q_OBJECT
public:
    ~LookupWindow() override;

    void done(int result) override;
    void reject() override { done(mrCancel); }

    insa::widgets::Panel *panToolbar = nullptr;
    insa::widgets::StatusBar *StatusBar = nullptr;

protected:
    LookupWindow(QWidget *parent, const QString &name, const QString &caption, QSize size);
    // A flat button on the toolbar, after those added so far.
    QToolButton *addBarButton(const QString &name, const QString &text, const QString &hint);
    // The rest of the toolbar's buttons go to its right edge.
    void addBarStretch();
    // A part of the body, below the toolbar and those added so far.
    void addBody(QWidget *widget, int stretch = 0);

private:
    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_bar = nullptr;
};

} // namespace insa::lookup

// The code look-up button (ppw) beside a code edit. A press opens the modal window
// TfrmPopupWnd ("코드검색") over the rows of `SQL`; the chosen row's values land in ReturnValue
// and OnClick fires (also after a cancel). PopupClick runs one look-up in link mode: `LinkSQL`
// with the typed text, a single match returned without any window.
//
// A press by the user first runs OnMouseUp (forms refresh Params there), then Click(). Code that
// calls Click() or PopupClick() sets Params itself.
class TPopupBtn : public insa::lookup::LookupButton
{
    Q_OBJECT
public:
    explicit TPopupBtn(QWidget *parent = nullptr);
    ~TPopupBtn() override;

    // ColumnTitles and ColumnWidths (in characters, "0" hides) apply to the result columns by
    // position; with fewer widths than columns the remaining columns are hidden, without widths
    // all are shown. ReturnValue holds one text per result column in select-list order, hidden
    // columns included, NULL as " "; it is empty after a cancel.

    // The edit or combo box whose text (followed by "%") fills the parameters that a link-mode
    // look-up finds without value. Its own "%" and "_" are escaped (db::likePrefix): link
    // statements write their LIKE with db::kLikeEscape.
    QPointer<QWidget> LinkControl;
    // Values bound to the statement's parameters of the same name; kept between look-ups.
    TPopupParams Params;

    // The statement of a normal look-up, one clause per line. Lines holding line breaks are split.
    const QStringList &SQL() const { return m_sql; }
    void setSQL(const QStringList &lines);
    void setSQL(const QString &text) { setSQL(QStringList { text }); }
    const QStringList &LinkSQL() const { return m_linkSql; }
    void setLinkSQL(const QStringList &lines);
    void setLinkSQL(const QString &text) { setLinkSQL(QStringList { text }); }

    void Click() override;
    // One look-up in link mode.
    void PopupClick(QObject *sender = nullptr);

private:
    QStringList m_sql;
    QStringList m_linkSql;
    bool m_linkMode = false;
};

// The look-up window of TPopupBtn ("코드검색"): a toolbar (navigator, OK, cancel, search), the find
// line (column combo and find edit) and the list.
class TfrmPopupWnd : public insa::lookup::LookupWindow
{
    Q_OBJECT
public:
    TfrmPopupWnd(QWidget *parent, insa::db::Connection &connection);
    ~TfrmPopupWnd() override;

    // The button's statement (the base of every find), titles and widths.
    void setLookup(const QStringList &sql, const QStringList &titles, const QStringList &widths);

    // Opens `lines` with the parameter values of the same name (NULL for those without one).
    void openList(const QStringList &lines, const QHash<QString, QVariant> &values);
    // The values of the first opening, by upper-case name; the finds reuse them.
    const QHash<QString, QVariant> &openedValues() const { return m_values; }

    // Narrows the list to the rows whose chosen column contains the find text (taken literally).
    void ApplyFindFilter();

    // The statement of the last opening.
    const QStringList &openedSql() const { return m_opened; }
    int rowCount() const;
    // The current row's values as the button returns them.
    QStringList currentValues() const;
    // Width of the shown columns plus the scroll bars; the window is at least that wide.
    int requiredClientWidth() const;

    QToolButton *btnFirst = nullptr;
    QToolButton *btnPrior = nullptr;
    QToolButton *btnNext = nullptr;
    QToolButton *btnLast = nullptr;
    QToolButton *SpeedButtonOk = nullptr;
    QToolButton *SpeedButtonCancel = nullptr;
    QToolButton *SpeedButtonRetrieve = nullptr;
    insa::widgets::Panel *PanelFind = nullptr;
    QComboBox *ComboBox = nullptr;
    insa::widgets::Edit *Edit = nullptr;
    insa::widgets::Grid *DBGrid = nullptr;
    insa::data::DataSet *cdsPopup = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyColumns();
    void fitWidth();

    std::unique_ptr<insa::db::Query> qryPopup;
    QStringList m_sql;
    QStringList m_titles;
    QStringList m_widths;
    QStringList m_opened;
    QHash<QString, QVariant> m_values;
    bool m_shown = false;
};

namespace insa::lookup {

// Places a look-up window by the button's alignment (centre of the screen, or the top-left or
// top-right corner of the client area of the button's parent).
void placeWindow(QWidget *window, const QWidget *button, TDialogAlign align);
// The width of a column of `chars` characters in the font of `widget`.
int charsToPixels(const QWidget *widget, int chars);

} // namespace insa::lookup
