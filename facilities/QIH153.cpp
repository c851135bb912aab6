/*
 * Searches contractor staff by part of a name and keeps the chosen row's number and name for the
 * caller. The flow is that of TfrmNamePicker, but the class stands directly on TfrmZZI090, so a
 * change to the shared picker does not reach this one. A search prepares and binds qryQuery before
 * the base class runs it, and closing reads the current grid row.
 */
#include "facilities/QIH153.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>

using namespace insa;
using namespace insa::widgets;

TfrmQIH153::TfrmQIH153(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQIH153"));
    setWindowTitle(QStringLiteral("용역근무자 검색"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(360, 480);
    edtSearchEMP_NO = forms::Builder(panSearch).edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("성   명"), 120, 8);
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();
    QVector<MemColumn> columns { MemColumn(QStringLiteral("사원번호"), 90), MemColumn(QStringLiteral("성  명"), 150) };
    for (MemColumn &c : columns)
        c.readOnly = true;
    rgrGrid->setColumns(columns);
    rgrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrGrid->installEventFilter(this);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmQIH153::rgrGridDblClick));
}

// The parentheses around the two name conditions matter: AND binds tighter than OR, so without
// them a name match would also return people who have an end date. With an empty text the CAST
// condition holds and all staff without an end date are listed.
void TfrmQIH153::bbtSearchClick()
{
    // Without ordering: the rows come as the database gives them.
    qryQuery->prepare(QStringLiteral("select MPCM_NO as EMP_NO, MPCM_K_NAME as EMP_K_NAME from QI120MS "
                                     "where (MPCM_K_NAME like :EMP_K_NAME escape '!' "
                                     "or CAST(:EMP_K_NAME AS VARCHAR(20)) is null) and MPCM_END_DATE is null"));
    qryQuery->bind(QStringLiteral("EMP_K_NAME"), db::likeContains(edtSearchEMP_NO->text().trimmed()));
    TfrmZZI090::bbtSearchClick();
}

void TfrmQIH153::pickCurrentRow()
{
    const int row = rgrGrid->currentRow();
    const bool any = row >= 0 && row < rgrGrid->rowCount();
    PickedCode = any ? rgrGrid->text(row, 0) : QString();
    PickedName = any ? rgrGrid->text(row, 1) : QString();
}

void TfrmQIH153::rgrGridDblClick()
{
    pickCurrentRow();
    TfrmZZI090::bbtCloseClick();
}

void TfrmQIH153::bbtCloseClick()
{
    TfrmZZI090::bbtCloseClick();
    // The grid can still be read here because closing does not delete the dialog (WA_DeleteOnClose
    // is off).
    pickCurrentRow();
}

bool TfrmQIH153::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bbtCloseClick();
            // Returning true consumes the key, so the grid does not handle Enter as well.
            return true;
        }
    }
    return TfrmZZI090::eventFilter(watched, event);
}
