/*
 * Searches outlets by part of their name, within a code range that the caller chooses through
 * LookupKind and LookupFilter before the dialog is shown.
 */
#include "facilities/points/QIH151A.h"

#include "framework/forms/FormBuilder.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

using namespace insa;
using namespace insa::widgets;

TfrmQIH151A::TfrmQIH151A(QWidget *parent)
    : TfrmListPicker(QStringLiteral("frmQIH151A"), QStringLiteral("영업장 검색"),
        { MemColumn(QStringLiteral("영업장코드"), 90), MemColumn(QStringLiteral("영업장명"), 200) }, parent)
{
    edt_search_upjang_code
        = forms::Builder(panSearch).edit(QStringLiteral("edt_search_upjang_code"), QStringLiteral("영업장명"), 150, 20);
}

void TfrmQIH151A::bbtSearchClick()
{
    if (LookupKind == QStringLiteral("영업장코드")) {
        // With "FB" a code such as 3012 qualifies by its first two characters; with another filter
        // 4101 or 5101 qualifies by its first.
        const QString codes = LookupFilter == QStringLiteral("FB")
            ? QStringLiteral("SUBSTR(UPJANG_CODE, 1, 2) = '30'")
            : QStringLiteral("SUBSTR(UPJANG_CODE, 1, 1) IN ('5', '4')");
        qryQuery->prepare(QStringLiteral("SELECT UPJANG_CODE, UPJANG_NAME FROM JA010MS WHERE ") + codes
            + QStringLiteral(" AND (UPJANG_NAME LIKE :UPJANG_NAME ESCAPE '!' "
                             "OR CAST(:UPJANG_NAME AS VARCHAR(50)) IS NULL)"));
        // The pattern must escape wildcards with '!', the character the statement's ESCAPE clause
        // names.
        qryQuery->bind(QStringLiteral("UPJANG_NAME"), db::likeContains(edt_search_upjang_code->text().trimmed()));
    }
    TfrmListPicker::bbtSearchClick();
}
