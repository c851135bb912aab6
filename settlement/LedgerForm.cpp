/*
 * Prepares the computed texts of a withholding-ledger page and draws its month tables cell by
 * cell. ledgerValues copies the months and adds up each stem's fields _1 to _12. monthTable asks
 * for totals by stem plus "_SUM", so both depend on the same stem names.
 */
#include "settlement/LedgerForm.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;

TfrmWithholdingLedger::TfrmWithholdingLedger(const QString &formName, const QString &windowTitle, QWidget *parent)
    : TfrmReceiptForm(formName, windowTitle, QStringLiteral("소 득 자 별 근 로 소 득 원 천 징 수 부"), parent)
{
}

QHash<QString, QString> TfrmWithholdingLedger::ledgerValues(const data::DataSet &row, const QStringList &totalStems)
{
    QHash<QString, QString> v;
    // Month 3, for example, is read from YCAL_PAY_YM_1_3 and stored as qrlYCAL_PAY_YM_2_3.
    for (int m = 1; m <= 12; ++m)
        v.insert(QStringLiteral("qrlYCAL_PAY_YM_2_%1").arg(m),
            fieldText(row, qPrintable(QStringLiteral("YCAL_PAY_YM_1_%1").arg(m))));
    for (const QString &stem : totalStems) {
        // A month without a field adds nothing, so a stem with no fields at all still gets a
        // total, of 0.
        qint64 sum = 0;
        for (int m = 1; m <= 12; ++m)
            if (const data::Field *f = row.findField(stem + QStringLiteral("_%1").arg(m)))
                sum += f->asInteger();
        v.insert(QStringLiteral("qrl") + stem + QStringLiteral("_SUM"),
            data::formatNumberText(QStringLiteral("#,##0"), QString::number(sum)));
    }
    return v;
}

double TfrmWithholdingLedger::monthTable(double x, double y, const QString &monthField,
    const QList<MonthColumn> &columns, double titleHeight, double lineHeight, double points)
{
    double cx = x;
    for (const MonthColumn &c : columns) {
        box(cx, y, c.width, titleHeight);
        text(cx, y, c.width, titleHeight, QString::fromUtf8(c.title), points);
        cx += c.width;
    }
    y += titleHeight;
    for (int m = 1; m <= 13; ++m) {
        cx = x;
        for (const MonthColumn &c : columns) {
            // Only a null stem marks the month column; an empty string would be taken as a stem.
            const bool month = !c.stem;
            if (m == 13) {
                if (month) {
                    box(cx, y, c.width, lineHeight);
                    text(cx, y, c.width, lineHeight, QStringLiteral("계"), points);
                } else if (QLatin1String(c.stem) == QLatin1String("YCAL_FTAX_OTH_NAME")
                    || QLatin1String(c.stem) == QLatin1String("YCAL_TAX_DAMT")) {
                    box(cx, y, c.width, lineHeight);
                } else {
                    value(cx, y, c.width, lineHeight, QLatin1String(c.stem) + QStringLiteral("_SUM"), points);
                }
            } else {
                const QString field
                    = month ? monthField + QString::number(m) : QLatin1String(c.stem) + u'_' + QString::number(m);
                value(cx, y, c.width, lineHeight, field, points,
                    month || QLatin1String(c.stem) == QLatin1String("YCAL_FTAX_OTH_NAME")
                        ? Qt::AlignCenter
                        : Qt::AlignRight | Qt::AlignVCenter);
            }
            cx += c.width;
        }
        y += lineHeight;
    }
    return y;
}
