/*
 * Maintains a list of menu items per UpjangCode with quantity, price and a use flag, saved through
 * PR_QII151MS_01. The search fills the grid, optionally for one code. Price and flag are typed
 * into the grid, while codes and names come from pickers opened with F1. The path there runs from
 * eventFilter to pickForCurrentRow and on to setCells, which writes the picked values and makes
 * sure the row takes part in the save.
 */
#include "facilities/points/QII151.h"

#include "facilities/points/QIH151A.h"
#include "facilities/points/QIH151B.h"
#include "framework/forms/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>
#include <memory>

using namespace insa;
using namespace insa::widgets;

namespace {

// The order is shared by the SELECT in bbtSearchClick and the column list in the constructor; a
// change in one has to be made in all three.
enum Column { UpjangCode, UpjangName, MenuCode, MenuName, MenuItem1, UseQty, DangaAmt, UseYn };

} // namespace

TfrmQII151::TfrmQII151(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII151"));
    setWindowTitle(QStringLiteral("시설이용기초등록"));
    // Closing hides the form without deleting it, so whoever created it must also delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 520);
    forms::Builder s(panSearch);
    edt_search_upjang_code = s.edit(QStringLiteral("edt_search_upjang_code"), QStringLiteral("영  업  장"), 60, 4);
    bbt_help_search_upjang_code = s.button(QStringLiteral("bbt_help_search_upjang_code"), QStringLiteral("..."));
    bbt_help_search_upjang_code->setFixedWidth(28);
    lbl_search_upjang_name = s.label(QStringLiteral("lbl_search_upjang_name"), QString());
    lbl_search_upjang_name->setMinimumWidth(160);

    QVector<MemColumn> columns {
        MemColumn(QStringLiteral("업장코드"), 60),
        MemColumn(QStringLiteral("영업장명"), 150),
        MemColumn(QStringLiteral("메뉴코드"), 70),
        MemColumn(QStringLiteral("메뉴명"), 180),
        MemColumn(QStringLiteral("시즌코드"), 60),
        MemColumn(QStringLiteral("수량"), 50, MemDataType::Long),
        MemColumn(QStringLiteral("단가"), 90, MemDataType::Float, QStringLiteral("#,##0")),
        MemColumn(QStringLiteral("사용여부"), 60),
    };
    // The other columns are filled by the query or by the pickers, which keeps each code and its
    // name matching.
    for (int c = 0; c < columns.size(); ++c)
        columns[c].readOnly = c != DangaAmt && c != UseYn;
    // The codes are hidden but stay in the row: pickForCurrentRow reads UpjangCode to decide which
    // picker to open.
    columns[UpjangCode].visible = false;
    columns[MenuCode].visible = false;
    rgrGrid->setColumns(columns);
    connect(bbt_help_search_upjang_code, &QPushButton::clicked, this,
        handler(this, &TfrmQII151::bbt_help_search_upjang_codeClick));
}

void TfrmQII151::FormCreate()
{
    TfrmZZI090::FormCreate();
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII151MS_01"));
}

void TfrmQII151::bbtSearchClick()
{
    qryQuery->prepare(QStringLiteral(
        "SELECT A.UPJANG_CODE, (SELECT MAX(J.UPJANG_NAME) FROM JA010MS J WHERE J.UPJANG_CODE = A.UPJANG_CODE) AS "
        "UPJANG_NAME, "
        "A.MENU_CODE, (SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = A.UPJANG_CODE "
        "AND M.MENU_CODE = A.MENU_CODE) AS MENU_NAME, '1' AS MENU_ITEM1, A.USE_QTY, A.DANGA_AMT, A.USE_YN "
        "FROM QI151MS A WHERE (A.UPJANG_CODE = :UPJANG_CODE OR CAST(:UPJANG_CODE AS VARCHAR(4)) IS NULL) "
        "ORDER BY A.UPJANG_CODE, A.MENU_CODE"));
    const QString code = edt_search_upjang_code->text().trimmed();
    // Null switches the condition off and lists everything; an empty string would be compared with
    // the code.
    qryQuery->bind(QStringLiteral("UPJANG_CODE"), code.isEmpty() ? QVariant() : QVariant(code));
    TfrmZZI090::bbtSearchClick();
}

// Fills the search field and its name label from the picker, but does not start the search.
void TfrmQII151::bbt_help_search_upjang_codeClick()
{
    const std::unique_ptr<TfrmQIH151A> picker(forms::createForm<TfrmQIH151A>());
    picker->LookupKind = QStringLiteral("영업장코드");
    picker->ShowModal(this);
    edt_search_upjang_code->setText(picker->PickedCode);
    lbl_search_upjang_name->setText(picker->PickedName);
}

// Writes several cells of one row in code and then does what typing by hand would have led to, so
// that the change is not lost at the save.
void TfrmQII151::setCells(int row, const QList<std::pair<int, QString>> &cells)
{
    for (const auto &[column, text] : cells)
        rgrGrid->setText(row, column, text);
    Modified = true;
    // A row being edited is listed when it is posted; any other row is listed now.
    if (rgrGrid->editingRow() == row)
        return;
    // A new row must stay New, or it would be handed on as a change to a row that is already
    // stored. Other rows are marked as existing.
    if (rgrGrid->rowState(row) != MemGrid::New)
        rgrGrid->setRowState(row, MemGrid::Existing);
    GridAfterPost(rgrGrid, row);
}

// Fills a row in two steps. The first F1, on a row without UpjangCode, picks that code; the next
// one picks a menu item belonging to it. Once the code is set, F1 offers menu items only.
void TfrmQII151::pickForCurrentRow()
{
    const int row = rgrGrid->currentRow();
    if (rgrGrid->rowCount() == 0 || row < 0)
        return;
    const QString upjang = rgrGrid->text(row, UpjangCode).trimmed();
    if (!upjang.isEmpty()) {
        const std::unique_ptr<TfrmQIH151B> picker(forms::createForm<TfrmQIH151B>());
        picker->LookupKind = QStringLiteral("메뉴코드");
        picker->LookupFilter = upjang;
        picker->ShowModal(this);
        // A picked item brings its price and starts with quantity 1 and use flag "Y"; a second
        // pick overwrites a price typed before.
        setCells(row,
            { { MenuCode, picker->PickedCode }, { MenuName, picker->PickedName }, { MenuItem1, QStringLiteral("1") },
                { UseQty, QStringLiteral("1") }, { DangaAmt, picker->PickedPrice }, { UseYn, QStringLiteral("Y") } });
    } else {
        const std::unique_ptr<TfrmQIH151A> picker(forms::createForm<TfrmQIH151A>());
        picker->LookupKind = QStringLiteral("영업장코드");
        picker->ShowModal(this);
        setCells(row, { { UpjangCode, picker->PickedCode }, { UpjangName, picker->PickedName } });
    }
}

// The base filter sees every event first, F1 included. F1 on the grid is then reported as handled,
// which keeps the key from the grid itself; for other events the base result counts.
bool TfrmQII151::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = TfrmZZI090::eventFilter(watched, event);
    if (watched == rgrGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        pickForCurrentRow();
        return true;
    }
    return handled;
}
