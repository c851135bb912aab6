/*
 * Adds two report buttons to the retirement form of the shared settlement query, both served by
 * one handler that tells them apart by the sender.
 */
#include "settlement/QES020.h"

#include "framework/forms/ReportViewerForm.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "settlement/ReportViewers.h"

TfrmQES020::TfrmQES020(QWidget *parent)
    : TfrmSettlementQuery(false, parent)
{
    setObjectName(QStringLiteral("frmQES020"));
    setWindowTitle(QStringLiteral("퇴직정산 조회"));
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("정산내역"));
    BitBtn3 = addBarButton(QStringLiteral("BitBtn3"), QStringLiteral("지급조서"));
    for (insa::widgets::Button *b : { BitBtn2, BitBtn3 })
        connect(b, &QPushButton::clicked, this, insa::widgets::handler(this, [this, b] { BitBtn2Click(b); }));
}

// "정산내역" opens the settlement detail, "지급조서" the payment statement of the typed number.
void TfrmQES020::BitBtn2Click(QObject *sender)
{
    auto *viewer = new TfrmQEP015();
    // The parameters and the kind are set before OpenReport(), which takes no arguments of its
    // own.
    viewer->ReportParams = insa::forms::ReportParamString({ edtSearchEMP_NO->text() }, insa::forms::ParamJoin::Spaced);
    // BitBtn2 asks for kind "1"; any other sender gets "2".
    viewer->ReportKind = sender == BitBtn2 ? QStringLiteral("1") : QStringLiteral("2");
    viewer->OpenReport();
    viewer->show();
}
