/*
 * Searches one outlet's menus by part of their name and shows each with its unit price. The caller
 * sets LookupKind and LookupFilter before the search, which prepares and binds the query and
 * leaves running it to the base class.
 */
#include "facilities/points/QIH151B.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

using namespace insa;
using namespace insa::widgets;

TfrmQIH151B::TfrmQIH151B(QWidget *parent)
    : TfrmListPicker(QStringLiteral("frmQIH151B"), QStringLiteral("메뉴 검색"),
        { MemColumn(QStringLiteral("메뉴코드"), 80), MemColumn(QStringLiteral("메뉴명"), 180),
            MemColumn(QStringLiteral("단가"), 90, MemDataType::Float, QStringLiteral("#,##0")) },
        parent)
{
    edt_menu_code = forms::Builder(panSearch).edit(QStringLiteral("edt_menu_code"), QStringLiteral("메뉴명"), 150, 13);
}

void TfrmQIH151B::bbtSearchClick()
{
    // With another LookupKind no statement is prepared here, and the base search runs with
    // whatever qryQuery already holds.
    if (LookupKind == QStringLiteral("메뉴코드")) {
        // Menus without a name are listed too.
        qryQuery->prepare(
            QStringLiteral("SELECT MENU_CODE, MENU_NAME, UNIT_AMT FROM JB010MS WHERE UPJANG_CODE = :UPJANG_CODE "
                           "AND (MENU_NAME LIKE :MENU_NAME ESCAPE '!' OR MENU_NAME IS NULL) "
                           "AND MENU_ITEM1 = '1' AND MENU_ITEM2 = '1' AND MENU_ITEM3 = '1' AND MENU_ITEM4 = '1' AND "
                           "MENU_ITEM5 = '1'"));
        // LookupFilter carries the outlet code itself here, compared for equality, so an unset
        // filter does not mean all outlets.
        qryQuery->bind(QStringLiteral("UPJANG_CODE"), LookupFilter);
        qryQuery->bind(QStringLiteral("MENU_NAME"), db::likeContains(edt_menu_code->text().trimmed()));
    }
    TfrmListPicker::bbtSearchClick();
}
