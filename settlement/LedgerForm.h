#pragma once

#include "workforce/ReceiptForm.h"

#include <QStringList>

// Base of the withholding-ledger print forms: one page per earner with the twelve months of pay
// and tax from the ledger columns (names ending "_" + the month) and their totals. The month of
// each row ("YCAL_PAY_YM_1_" + n) is also shown in the second table ("qrlYCAL_PAY_YM_2_" + n).
// Totals are "qrl" + stem + "_SUM" over the stem's twelve months of the earner alone.
class TfrmWithholdingLedger : public TfrmReceiptForm
{
    Q_OBJECT
public:
    // The totals of a row: for each stem the sum of its twelve months, formatted "#,##0", under
    // "qrl" + stem + "_SUM"; the month copies "qrlYCAL_PAY_YM_2_" + n.
    static QHash<QString, QString> ledgerValues(const insa::data::DataSet &row, const QStringList &totalStems);

protected:
    TfrmWithholdingLedger(const QString &formName, const QString &windowTitle, QWidget *parent);

    // One column of a month table: its title lines and the stem of its month fields (empty: the
    // month, from monthField).
    struct MonthColumn
    {
        const char *title;
        const char *stem;
        double width;
    };
    // A month table at y: the titles, twelve month lines and the totals line ("계"); returns the
    // y below it. `monthField` is "YCAL_PAY_YM_1_" or "YCAL_PAY_YM_2_".
    double monthTable(double x, double y, const QString &monthField, const QList<MonthColumn> &columns,
        double titleHeight, double lineHeight, double points);
};
