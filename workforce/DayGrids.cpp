/*
 * Builds the pieces that day grids have in common and fills them from the code table ZX010MS. The
 * menus made by addDayMenus start empty; fillCodeMenu later adds items that carry their code as
 * data, and a chosen item is handed to the caller's `chosen`. typedOnlyKinds is used both as SQL
 * text for exclusions and as the list that keepTypedKind searches, so its quoting matters to both.
 */
#include "workforce/DayGrids.h"

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QMenu>

namespace insa::workforce {

DayMenus addDayMenus(TfrmZQI020 *form, widgets::Grid *grid, QMenu **shown, std::function<void(int)> pressed,
    std::function<void(QAction *)> chosen)
{
    DayMenus menus;
    menus.work = new QMenu(form);
    menus.work->setObjectName(QStringLiteral("popWork"));
    menus.part = new QMenu(form);
    menus.part->setObjectName(QStringLiteral("popPart"));
    *shown = menus.work;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);

    for (widgets::Button *b : { form->bbtAdd, form->bbtPrint, form->bbtPreview, form->bbtExcel }) {
        b->hide();
        b->setEnabled(false);
    }
    form->AllowAdd = form->AllowPrint = form->AllowPreview = form->AllowExcel = 0;

    QObject::connect(grid, &QAbstractItemView::pressed, form,
        widgets::handler(form, [pressed](const QModelIndex &index) { pressed(index.column()); }));
    // `shown` is followed at each request, not once at connection, so the variable it points to
    // must live as long as the form. The `pressed` callback can switch it between requests.
    QObject::connect(grid, &QWidget::customContextMenuRequested, form, [grid, shown](const QPoint &at) {
        if (*shown)
            (*shown)->popup(grid->viewport()->mapToGlobal(at));
    });
    for (QMenu *menu : { menus.work, menus.part })
        QObject::connect(
            menu, &QMenu::triggered, form, widgets::handler(form, [chosen](QAction *item) { chosen(item); }));
    return menus;
}

ShiftLine addShiftLine(forms::Builder &in, data::DataSet *list)
{
    ShiftLine line;
    auto part = in.row();
    line.code
        = part.dbEdit(QStringLiteral("dedWORK_PART"), QStringLiteral("근무조"), list, QStringLiteral("WORK_PART"), 40);
    line.lookup = part.add<TPopupBtn>(QStringLiteral("ppwWORK_PART"));
    line.name
        = part.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), list, QStringLiteral("WORK_PART_NAME"), 100);
    return line;
}

void fillCodeMenu(QMenu *menu, const QString &head, const QString &excluded)
{
    // Clearing first lets the same menu be refilled for another head or list of exclusions without
    // doubling its items.
    menu->clear();
    // `excluded` becomes part of the statement as it stands: '04', '08' gives AND DETAIL NOT IN
    // ('04', '08'). An empty list drops the condition, since NOT IN () is not valid SQL.
    db::Query q(TfrmZQI020::dbsDB(),
        QStringLiteral(
            "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :pHEAD AND DETAIL > ' ' %1 ORDER BY DETAIL")
            .arg(excluded.isEmpty() ? QString() : QStringLiteral("AND DETAIL NOT IN (%1)").arg(excluded)));
    q.bind(QStringLiteral("pHEAD"), head).exec();
    while (q.next()) {
        QAction *item = menu->addAction(QStringLiteral("[") + q.str(0) + QStringLiteral("] ") + q.str(1));
        item->setObjectName(QStringLiteral("pmi") + q.str(0));
        item->setToolTip(q.str(0));
        item->setData(q.str(0));
    }
}

QString typedOnlyKinds()
{
    return QStringLiteral("'04', '08', '13', '15', '20', '31', '37', '38', '91', '92'");
}

void keepTypedKind(data::DataSet *list, const QString &typed)
{
    const QString kind = QStringLiteral("WORK_KIND");
    // The code is searched with its quotes, so 04 is found as '04' while a bare 4 is not matched
    // inside it. A kind that is already filled is left alone.
    if (typed.isEmpty() || !list->isEditing() || !list->fieldByName(kind).asString().trimmed().isEmpty()
        || !typedOnlyKinds().contains(QLatin1Char('\'') + typed + QLatin1Char('\'')))
        return;
    db::Query q(TfrmZQI020::dbsDB(),
        QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q045' AND DETAIL = :pDETAIL"));
    q.bind(QStringLiteral("pDETAIL"), typed).exec();
    // Code and name are set together, and only when the code has an entry under Q045; otherwise
    // the row keeps its empty kind.
    if (q.next()) {
        list->fieldByName(kind).setAsString(typed);
        list->fieldByName(QStringLiteral("WORK_KIND_NAME")).setAsString(q.str(0));
    }
}

void openDepts(data::DataSet *depts, db::Query &query, const QString &remembered)
{
    query.exec();
    // The position is settled while the controls are off, so the grid does not follow the open and
    // the search row by row.
    depts->disableControls();
    depts->open(query);
    query.close();
    if (!remembered.isEmpty())
        depts->locate(QStringLiteral("DEPT_CODE"), { remembered });
    else
        LocateFirstStaffedDept(depts);
    depts->enableControls();
}

} // namespace insa::workforce
