#pragma once

#include "labour/pay/LeavingSettlementForm.h"

// 노무자 4대 보험료 퇴직정산: the health and employment insurance settlement of the labourers who
// leave in the labourer month, "급여반영" writing each one's employment back pay into the month's
// insurance back pay (QG120DT), and "임시등록" keeping the computed settlements (QG120TM), which a
// later search lists and edit corrects. A hidden start-up form.
class TfrmQGI340 : public LeavingSettlementForm
{
    Q_OBJECT
public:
    explicit TfrmQGI340(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;
    void DoSearch() override;

    void bbtCreateWorkClick();
    void BitBtn1Click();

    insa::widgets::Button *bbtCreateWork = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;

private:
    // The computed listing behind the rows shown.
    QList<insa::labour::pay::Leaver> m_leavers;
    QList<insa::labour::pay::LeavingInsurance::Result> m_results;
};
