/*
 * Shows the interim settlements of one employee: a search fills a date list from QE010MS, and the
 * current row of that list decides which settlement the inherited panel loads. The list's
 * afterScroll signal drives the loading, except while DoSearch fills the list; m_listing mutes it
 * then, and DoSearch loads once at the end. Another screen can start the same path by setting
 * HandOverParam1 and HandOverParam2 before FormShow runs.
 */
#include "settlement/QEI040.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"

#include <QCoreApplication>

using namespace insa;
using forms::Builder;

TfrmQEI040::TfrmQEI040(QWidget *parent)
    : TfrmRetirementForm(true, parent)
{
    setObjectName(QStringLiteral("frmQEI040"));
    setWindowTitle(QStringLiteral("중간정산"));
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = Builder(panDisp).grid(QStringLiteral("rgrDate"), cdsDate, { { "RCAL_RET_DATE", "정산일자", 80 } });
    panDisp->setFixedWidth(115);
    connect(cdsDate, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_listing)
            cdsDateAfterScroll();
    }));
}

void TfrmQEI040::FormShow()
{
    if (HandOverParam1.isEmpty() || HandOverParam2.isEmpty())
        return;
    edtSearchEMP_NO->setText(HandOverParam1);
    // Only the number is cleared here. HandOverParam2 has to survive until DoSearch, which uses it
    // to choose the row and then clears it.
    HandOverParam1.clear();
    bbtSearchClick();
}

void TfrmQEI040::DoSearch()
{
    if (!checkSearchedEmpNo())
        return;
    cdsDef->close();
    SetInputState(0);
    cdsDate->close();
    edtWork_day->clear();
    // Runs the pending events, so the emptied panel can be painted before the query blocks the
    // screen.
    QCoreApplication::processEvents();

    // The employee's interim dates, the latest first.
    db::Query dates(dbsDB(),
        QStringLiteral(
            "SELECT DISTINCT RCAL_RET_DATE, RCAL_CALC_YN, CASE RCAL_CALC_YN WHEN 'Y' THEN '%1' WHEN 'N' THEN "
            "'%2' END RCAL_CALC_OX FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '2' ORDER BY "
            "RCAL_RET_DATE DESC")
            .arg(lib::kMarkYes, lib::kMarkNo));
    dates.bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed()).exec();
    m_listing = true;
    cdsDate->open(dates);
    if (!HandOverParam2.isEmpty()) {
        cdsDate->locate(QStringLiteral("RCAL_RET_DATE"), { HandOverParam2 });
        HandOverParam2.clear();
    }
    m_listing = false;
    dates.close();
    // An employee without a type '2' row ends here with Mode 0, before any settlement is loaded.
    if (cdsDate->isEmpty()) {
        cdsDate->close();
        MsgBox(QStringLiteral("중간정산 대상자가 아닙니다."), QStringLiteral("정산불가"), MsgError);
        Mode = 0;
        SetInputState(1);
        edtSearchEMP_NO->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The signal was muted while the list opened, so the settlement of the current date is loaded
    // here.
    cdsDateAfterScroll();
    SetInputState(1);
}

// The settlement of the chosen date; a date without one leaves the panel empty in the same mode.
void TfrmQEI040::cdsDateAfterScroll()
{
    if (!cdsDate->isActive() || cdsDate->isEmpty())
        return;
    const QString retDate = cdsDate->fieldByName(QStringLiteral("RCAL_RET_DATE")).asString();
    if (loadSettlement(edtSearchEMP_NO->text().trimmed(), retDate)) {
        SetInputState(1);
        return;
    }
    cdsDef->close();
    SetInputState(0);
}

void TfrmQEI040::InputStateSet(int state)
{
    TfrmRetirementForm::InputStateSet(state);
    // An edit belongs to the date it started on.
    rgrDate->setEnabled(Mode != 2 && Mode != 3);
}
