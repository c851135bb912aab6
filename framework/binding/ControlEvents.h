#pragma once

#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Grid.h"

#include <QObject>
#include <functional>

// Events that a screen shares among its controls by assignment, the way the look-up buttons'
// OnClick and OnMouseUp are shared: one handler, the sender telling which control fired.
//
//   OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
//
// A handler runs under the form's error handling (an error reaches the error dialog, a silent
// abort ends it quietly).

// A grid's cell colours; the sender is the grid.
using TDrawCellEvent = std::function<void(QObject *sender, int row, int column, insa::widgets::CellStyle &style)>;

// The events of one control. Created on first use, owned by the control.
class TControlEvents : public QObject
{
    Q_OBJECT
public:
    explicit TControlEvents(QObject *control);

    // Edits, masked and data-aware edits: every change of the text (also by code). Combo boxes:
    // the user's choice of an item.
    TNotifyEvent OnChange;
    // Radio buttons: checked (also by code). Check boxes: a change of the state. Buttons: a click.
    TNotifyEvent OnClick;
    // Datasets.
    TNotifyEvent AfterInsert;
    TNotifyEvent AfterScroll;
    // Grids: installed as the grid's draw-cell handler.
    TDrawCellEvent OnDrawCell;

    void fire(const TNotifyEvent &event);

private:
    QObject *m_control;
};

// The events of a control (created on first use).
TControlEvents &Events(QObject *control);
// The events of a control when it has any, else nullptr.
TControlEvents *FindEvents(const QObject *control);

// Shorthands. OnClick and OnMouseUp of a look-up button (TPopupBtn, TDeptBtn) are the button's own.
TNotifyEvent &OnChange(QObject *control);
TNotifyEvent &OnClick(QObject *control);
TNotifyEvent &OnMouseUp(QObject *lookupButton);
TNotifyEvent &AfterInsert(QObject *dataSet);
TNotifyEvent &AfterScroll(QObject *dataSet);
TDrawCellEvent &OnDrawCell(QObject *grid);
