#pragma once

#include <QString>

namespace insa::db {
class Connection;
}

namespace insa::procs {

// What PR_QAI150_01 is asked to confirm: one order (empNo + annSeqNo) or, with both empty,
// every unconfirmed order of the batch annNo. userEmpNo and userIp go into the audit columns.
struct OrderConfirmationRequest
{
    QString annNo;
    QString empNo;
    QString annSeqNo;
    QString userEmpNo;
    QString userIp;
};

// Confirms personnel orders (the rules are written down in docs/stored-code.md): sets
// ANN_FIX_DATE of QA140MS, writes the QA140HS row, closes the opening order of an ending order,
// applies the order to QA010MS; a hire cancellation (35) deletes the employee's own rows.
//
// All or nothing: the whole call runs under one Transaction guard; an order that must not be
// confirmed raises DbError 20100..20199 ("ORA-201nn: ...", the message names the order) and
// nothing of the call remains. Returns the number of orders confirmed (a cancellation counts).
int confirmOrders(db::Connection &connection, const OrderConfirmationRequest &request);

} // namespace insa::procs
