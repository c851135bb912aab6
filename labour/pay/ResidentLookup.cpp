/*
 * Sets up a look-up button with its full and its narrowed statement, its two columns and its
 * linked edit, and hands the picked row to the caller's function.
 */
#include "labour/pay/ResidentLookup.h"

#include "database/procs/common/LabourSql.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Connection.h"

#include <QLineEdit>

void SetResidentPopup(
    TPopupBtn *button, QLineEdit *link, std::function<void(const QString &residentNo, const QString &name)> chosen)
{
    const QString people = QStringLiteral("select RESI_NO, LAB_K_NAME from %1 P")
                               .arg(insa::labour::ResidentPeopleSql(button->connection().engine()));
    button->ColumnTitles = { QStringLiteral("주민등록번호"), QStringLiteral("성명") };
    button->ColumnWidths = { QStringLiteral("20"), QStringLiteral("20") };
    button->setSQL(QStringList { people + QStringLiteral(" order by RESI_NO") });
    // The typed text is matched anywhere in either column, so one edit serves for a part of a
    // number and for a part of a name.
    button->setLinkSQL(QStringList { people
        + QStringLiteral(" where (RESI_NO like '%' || :pRESI_NO || '%' ESCAPE '!' or LAB_K_NAME like '%' || "
                         ":pRESI_NO || '%' ESCAPE '!') order by RESI_NO") });
    button->LinkControl = link;
    // Captures the button by pointer and takes over the callback, which lives as long as the
    // handler does.
    button->OnClick = [button, chosen = std::move(chosen)](QObject *) {
        if (button->ModalResult != mrOk || button->ReturnValue.size() < 2)
            return;
        // A number the user reads masked is no number to store: he types it himself.
        const QString number = button->ReturnValue.at(0).trimmed();
        chosen(number.contains(u'*') ? QString() : number, button->ReturnValue.at(1).trimmed());
    };
}
