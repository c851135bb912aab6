/*
 * Builds a search dialog over the base dialog's grid and leaves the text of one grid row in
 * PickedCode and PickedName. A subclass supplies the statement through searchSql(); the search
 * binds the typed name to it and lets the base class run it. Each way of closing with a choice
 * ends in pickCurrentRow(), so the caller reads the two strings after the dialog has closed.
 */
#include "facilities/NamePicker.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>

using namespace insa;
using namespace insa::widgets;

TfrmNamePicker::TfrmNamePicker(const QString &name, const QString &title, QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    // The dialog must outlive its own closing, because the caller reads PickedCode and PickedName
    // afterwards and frees it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(360, 480);
    edtSearchEMP_NO
        = forms::Builder(panSearch).edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("성   명"), 120, 8);
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();
    QVector<MemColumn> columns { MemColumn(QStringLiteral("사원번호"), 90), MemColumn(QStringLiteral("성  명"), 150) };
    for (MemColumn &c : columns)
        c.readOnly = true;
    rgrGrid->setColumns(columns);
    rgrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrGrid->installEventFilter(this);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmNamePicker::rgrGridDblClick));
}

void TfrmNamePicker::bbtSearchClick()
{
    qryQuery->prepare(searchSql());
    qryQuery->bind(QStringLiteral("EMP_K_NAME"), db::likeContains(edtSearchEMP_NO->text().trimmed()));
    TfrmZZI090::bbtSearchClick();
}

void TfrmNamePicker::pickCurrentRow()
{
    const int row = rgrGrid->currentRow();
    const bool any = row >= 0 && row < rgrGrid->rowCount();
    // Picks by position: column 0 is the number and column 1 the name, so searchSql() has to
    // select them in that order. Without a valid row both strings are emptied.
    PickedCode = any ? rgrGrid->text(row, 0) : QString();
    PickedName = any ? rgrGrid->text(row, 1) : QString();
}

void TfrmNamePicker::rgrGridDblClick()
{
    pickCurrentRow();
    // Calls the base close directly, since the row has already been taken.
    TfrmZZI090::bbtCloseClick();
}

void TfrmNamePicker::bbtCloseClick()
{
    TfrmZZI090::bbtCloseClick();
    pickCurrentRow();
}

bool TfrmNamePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bbtCloseClick();
            return true;
        }
    }
    return TfrmZZI090::eventFilter(watched, event);
}
