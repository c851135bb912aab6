#pragma once

#include "settlement/SettlementQuery.h"

// "퇴직정산 조회": the retirement settlements (QE010MS type '1') by retirement date, with the pay
// items of the leaver's final pay and the mid-year settlement's tax, printed as the detailed
// statement or the withholding receipt; "정산내역" and "지급조서" show the report server's
// statements of the employee.
class TfrmQES020 : public TfrmSettlementQuery
{
    Q_OBJECT
public:
    explicit TfrmQES020(QWidget *parent = nullptr);

    void BitBtn2Click(QObject *sender);

    insa::widgets::Button *BitBtn2 = nullptr;
    insa::widgets::Button *BitBtn3 = nullptr;
};
