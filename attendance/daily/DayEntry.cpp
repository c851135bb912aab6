/*
 * Gives a daily attendance form its two quick-entry menus and connects its lists to the handlers
 * passed in hooks. The caller receives both menus through popWork and popPart and keeps the
 * variable behind shown, which must live as long as the form.
 */
#include "attendance/daily/DayEntry.h"

#include "framework/forms/ZQI020.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QMenu>

using namespace insa;

void attendance::addDayEntry(
    TfrmZQI020 *form, const DayEntryHooks &hooks, QMenu *&popWork, QMenu *&popPart, QMenu **shown)
{
    popWork = new QMenu(form);
    popWork->setObjectName(QStringLiteral("popWork"));
    popPart = new QMenu(form);
    popPart->setObjectName(QStringLiteral("popPart"));
    *shown = popWork;
    widgets::Grid *rows = hooks.rows;
    rows->setContextMenuPolicy(Qt::CustomContextMenu);

    for (widgets::Button *b : { form->bbtAdd, form->bbtPrint, form->bbtPreview, form->bbtExcel }) {
        b->hide();
        b->setEnabled(false);
    }
    // The Allow flags go to 0 as well as the buttons, so that code reading the flags agrees with
    // what is hidden.
    form->AllowAdd = form->AllowPrint = form->AllowPreview = form->AllowExcel = 0;

    // The handler is copied into the lambda, so the hooks object may be gone after this call.
    QObject::connect(rows, &QAbstractItemView::pressed, form,
        widgets::handler(form, [f = hooks.rowPressed](const QModelIndex &index) { f(index.column()); }));
    // *shown is read at the moment of the right click, so the caller switches menus by changing
    // that pointer.
    QObject::connect(rows, &QWidget::customContextMenuRequested, form, [rows, shown](const QPoint &at) {
        if (*shown)
            (*shown)->popup(rows->viewport()->mapToGlobal(at));
    });
    for (widgets::Grid *g : { rows, hooks.missing })
        QObject::connect(g, &widgets::Grid::titleClicked, form,
            widgets::handler(form, [f = hooks.titleClicked, g](int column) { f(g, column); }));
    for (QMenu *menu : { popWork, popPart })
        QObject::connect(menu, &QMenu::triggered, form, widgets::handler(form, hooks.menuItem));
}
