#pragma once

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::personnel {

// The save and confirmation rules of the personnel-order screen (TfrmQAI150), without widgets:
// the screen passes the order's values and shows the refusal.

enum class OrderMode { Insert, Edit };

// One order as the screen holds it. Dates in the stored form 'YYYY-MM-DD', codes of 2
// characters, departments of 4.
struct OrderValues
{
    QString empNo;
    QString annSeqNo; // the stored order's key (edit mode, confirmation)
    QString annDate;
    QString annCode;
    QString annName; // name of the order code as shown; looked up in "Q041" when empty
    QString annReasCode;
    QString annPosCode;
    QString annClsCode;
    QString annDutyCode;
    QString annWorkCode;
    QString annAffDeptCode;
    QString annAccDeptCode;
    QString annReinDate;
    QString annFixDate; // the confirmation date held in the grid row
};

// Why an order may not be saved, edited, deleted or confirmed: the message box's caption and
// text, and the column of the field that gets the focus (empty: none).
struct OrderRefusal
{
    QString caption;
    QString message;
    QString field;

    bool operator==(const OrderRefusal &) const = default;
};

// The checks of DoSave before anything is written, in their order; nothing when the order may
// be stored. Reads the employee, the other orders and the confirmed history on `connection`.
// On PostgreSQL the server takes an order only as far as these checks and nextAnnSeqNo say
// (insa_order_save_refusal, C1-write-rules.sql): a change here is a change there.
std::optional<OrderRefusal> checkOrderSave(db::Connection &connection, const OrderValues &order, OrderMode mode);

// CheckEditable: the stored order must still exist and be unconfirmed (neither the grid row
// nor the database holds a confirmation date). Caption: action + "불가" ("수정불가").
std::optional<OrderRefusal> checkEditable(db::Connection &connection, const QString &action, const QString &empNo,
    const QString &annSeqNo, const QString &gridFixDate);

// Before confirming one order ("개별확정"): CheckEditable("확정"), then, except for a hire
// cancellation (35), no unconfirmed order of the employee with a lower ANN_SEQ_NO.
std::optional<OrderRefusal> checkConfirmOne(db::Connection &connection, const OrderValues &order);

// Before confirming a batch ("전체확정"): the batch must hold an unconfirmed order.
std::optional<OrderRefusal> checkConfirmAll(db::Connection &connection, const QString &annNo);

// ANN_SEQ_NO of a new order: the order date as yyyymmdd followed by the employee's next
// two-digit running number of that date ("01" for the first). Throws DbError 20160 when the
// employee already has 99 orders of that date (checkOrderSave refuses that case first).
QString nextAnnSeqNo(db::Connection &connection, const QString &empNo, const QString &annDate);

} // namespace insa::personnel
