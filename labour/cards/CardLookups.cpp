/*
 * Builds the labourer look-up that the card screens hang on a button. One SELECT is put together
 * from a column list, a common FROM part and an order, and the button gets it twice: plain for the
 * full list, and with a LIKE condition for typed text.
 */
#include "labour/cards/CardLookups.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lib/InfoValues.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Like.h"

namespace insa::labour::cards {

QString lowestLabourerNo(db::Connection &connection)
{
    return lib::infoValue(connection, QStringLiteral("9A"), QStringLiteral("16160001"));
}

void setLabourerLookup(TPopupBtn *button, const QString &lowest, bool holder)
{
    // Callers read the chosen row by position, so the column order is a contract: TfrmQGI310 takes
    // name and number from places 0 and 1 of the search form, and eight columns from the holder
    // form.
    const QString columns = holder
        ? QStringLiteral("SELECT A.LAB_NO, A.LAB_K_NAME, %1 AS CONT_NAME, %2 AS RESI_NO, A.WORK_AREA, "
                         "W.AFF_DEPT_NAME AS WORK_AREA_NAME, A.DEPT_CODE, D.AFF_DEPT_NAME AS DEPT_NAME")
        : QStringLiteral("SELECT A.LAB_K_NAME, A.LAB_NO, %1 AS CONT_NAME, %2 AS RESI_NO");
    // The left joins keep labourers whose department codes have no match.
    const QString from
        = QStringLiteral(" FROM QG010MS A LEFT JOIN QA160MS W ON W.AFF_DEPT_CODE = A.WORK_AREA "
                         "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.DEPT_CODE WHERE A.LAB_NO >= :pLOWEST ");
    const QString select
        = columns.arg(ContNameSql(QStringLiteral("A.CONT_TYPE")), ResiNoShownSql(QStringLiteral("A.RESI_NO"))) + from;
    const QString order = QStringLiteral(" ORDER BY A.LAB_NO");
    const QString escape = QLatin1String(db::kLikeEscape);
    button->setSQL(select + order);
    // The brackets hold the OR together; without them a name match would bring in labourers below
    // pLOWEST.
    button->setLinkSQL(select + QStringLiteral("AND (A.LAB_NO LIKE '%' || :pTEXT ") + escape
        + QStringLiteral(" OR A.LAB_K_NAME LIKE '%' || :pTEXT ") + escape + u')' + order);
    button->Params.setValue(QStringLiteral("pLOWEST"), lowest);
    button->ColumnTitles = holder ? QStringList { QStringLiteral("노무번호"), QStringLiteral("이름"),
        QStringLiteral("계약종류"), QStringLiteral("주민등록번호") }
                                  : QStringList { QStringLiteral("이름"), QStringLiteral("노무번호"),
                                        QStringLiteral("계약종류"), QStringLiteral("주민등록번호") };
    button->ColumnWidths = { QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("14") };
}

} // namespace insa::labour::cards
