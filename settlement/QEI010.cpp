/*
 * Gives the retirement form its own name and title and searches a handed-over employee when shown.
 */
#include "settlement/QEI010.h"

#include "framework/lib/Programs.h"
#include "platform/widgets/Controls.h"

TfrmQEI010::TfrmQEI010(QWidget *parent)
    : TfrmRetirementForm(false, parent)
{
    setObjectName(QStringLiteral("frmQEI010"));
    setWindowTitle(QStringLiteral("퇴직정산"));
}

void TfrmQEI010::FormShow()
{
    if (HandOverParam1.isEmpty())
        return;
    edtSearchEMP_NO->setText(HandOverParam1);
    // Cleared before the search, so that showing the form again does not repeat it.
    HandOverParam1.clear();
    bbtSearchClick();
}
