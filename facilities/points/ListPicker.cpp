/*
 * Turns the base grid form into a read-only pick list whose double click hands the first three
 * cells back through public fields.
 */
#include "facilities/points/ListPicker.h"

#include "platform/widgets/Handlers.h"

using namespace insa::widgets;

TfrmListPicker::TfrmListPicker(
    const QString &name, const QString &title, const QVector<MemColumn> &columns, QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    // The caller reads the Picked fields after the form has closed, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(420, 480);
    bbtSave->hide();
    bbtAdd->hide();
    bbtDelete->hide();
    QVector<MemColumn> readOnly = columns;
    for (MemColumn &c : readOnly)
        c.readOnly = true;
    rgrGrid->setColumns(readOnly);
    rgrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmListPicker::rgrGridDblClick));
}

void TfrmListPicker::rgrGridDblClick()
{
    const int row = rgrGrid->currentRow();
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    QString *results[] = { &PickedCode, &PickedName, &PickedPrice };
    // A missing column or one titled RowID gives an empty string, so a two-column list leaves
    // PickedPrice empty.
    for (int c = 0; c < 3; ++c)
        *results[c] = c < rgrGrid->columnCount() && rgrGrid->columns().at(c).title != QStringLiteral("RowID")
            ? rgrGrid->text(row, c)
            : QString();
    TfrmZZI090::bbtCloseClick();
}
