/*
 * Connects the part-timer look-up to a number edit and a name label, and builds the SQL text that
 * masks a resident number. The setup function installs both queries and the click handler; the
 * exit function opens that same popup, so setup has to run first.
 */
#include "labour/pay/PartTimeLookups.h"

#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/Controls.h"

void SetPartTimerPopup(TPopupBtn *button, insa::widgets::Edit *edit, insa::widgets::Label *name)
{
    button->ColumnTitles = { QStringLiteral("용역번호"), QStringLiteral("성명") };
    button->ColumnWidths = { QStringLiteral("20"), QStringLiteral("20") };
    button->setSQL(QStringList { QStringLiteral("select PART_NO, PART_K_NAME"), QStringLiteral("  from QK010MS"),
        QStringLiteral(" order by PART_NO") });
    button->setLinkSQL(QStringList { QStringLiteral("select PART_NO, PART_K_NAME"), QStringLiteral("  from QK010MS"),
        QStringLiteral(" where (PART_NO like '%' || :pPART_NO ESCAPE '!' "
                       "or PART_K_NAME like '%' || :pPART_NO ESCAPE '!')"),
        QStringLiteral(" order by PART_NO") });
    button->LinkControl = edit;
    button->OnClick = [button, edit, name](QObject *) {
        // The indexes follow the select order, PART_NO then PART_K_NAME; a cancelled or shorter
        // result leaves both controls unchanged.
        if (button->ModalResult != mrOk || button->ReturnValue.size() < 2)
            return;
        edit->setText(button->ReturnValue.at(0).trimmed());
        name->setText(button->ReturnValue.at(1).trimmed());
    };
}

void PartTimerSearchExit(TPopupBtn *button, insa::widgets::Edit *edit, insa::widgets::Label *name)
{
    if (edit->text().trimmed().isEmpty()) {
        edit->clear();
        name->clear();
        return;
    }
    button->PopupClick();
}

QString PartResiNoMaskedSql(const QString &readable)
{
    // One arg call fills all three %1 places. Digits starting with 900101 give '900101-*******',
    // while null or a single blank gives null.
    return QStringLiteral("case when %1 is null or %1 = ' ' then null else SUBSTR(%1, 1, 6) || '-*******' end")
        .arg(readable);
}
