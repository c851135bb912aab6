/*
 * Defines which people the salon deals with and offers them in a look-up. A cut-off day derived
 * from information value F9 is what the look-up and the single-person check expect as goneAfter;
 * both bind it as pTODAY in SQL taken from TfrmQII140.
 */
#include "facilities/salon/SalonPeople.h"

#include "facilities/canteen/QII140.h"
#include "framework/lib/InfoValues.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::facilities {

void setUpSalonPeopleLookup(TPopupBtn *button, QWidget *link, const QString &goneAfter)
{
    button->ColumnTitles = { QStringLiteral("사번"), QStringLiteral("이름"), QStringLiteral("주민번호"),
        QStringLiteral("인사부서"), QStringLiteral("회계부서") };
    button->ColumnWidths = { QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("10"),
        QStringLiteral("10") };
    button->setSQL(TfrmQII140::PeopleLookupSql(false, true));
    button->setLinkSQL(TfrmQII140::PeopleLookupSql(true, true));
    button->LinkControl = link;
    button->Params.clear();
    button->Params.setValue(QStringLiteral("pTODAY"), goneAfter);
}

QString salonPeopleGoneAfter(db::Connection &connection)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    QDate first = QDate::fromString(lib::infoValue(connection, QStringLiteral("F9"), QString()), format);
    // A missing or unreadable F9 falls back to 2008-11-01, which makes the returned day
    // 2008-10-31.
    if (!first.isValid())
        first = QDate(2008, 11, 1);
    return first.addDays(-1).toString(format);
}

bool isSalonPerson(db::Connection &connection, const QString &empNo, const QString &goneAfter)
{
    // An empty number is refused without a query; otherwise any row found yields the text "1", so
    // a non-empty scalar means the person qualifies.
    return !empNo.isEmpty()
        && !db::Query::scalar(connection,
            QStringLiteral("select 1 from (") + TfrmQII140::CurrentPeopleSql()
                + QStringLiteral(") P where P.EMP_NO = :pEMP_NO"),
            { { QStringLiteral("pTODAY"), goneAfter }, { QStringLiteral("pEMP_NO"), empNo } })
                .isEmpty();
}

} // namespace insa::facilities
