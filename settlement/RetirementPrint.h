#pragma once

#include "database/procs/settlement/RetirementStatement.h"
#include "workforce/ReceiptForm.h"

#include <functional>

// The shared parts of the retirement print forms (TfrmQEP011, TfrmQEP012, TfrmQEP013): one
// document per row of the caller's result; amounts print "#,##0" with an empty value as "0".
class TfrmRetirementPrint : public TfrmReceiptForm
{
    Q_OBJECT
public:
    // The section's path followed by the department's own name, unless the path already ends in
    // that name (a department that is its own section).
    static QString departmentText(const QString &path, const QString &name);

protected:
    using TfrmReceiptForm::TfrmReceiptForm;

    // Right-aligned, vertically centred text (amounts).
    static constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    // The number a field holds (0 when empty or missing).
    static qint64 amount(const insa::data::DataSet &row, const char *field);
    static QString amountText(qint64 value);
    static QString amountText(double value);
    // A field's amount into the values under "qrl" + field.
    static void putAmount(QHash<QString, QString> &values, const insa::data::DataSet &row, const char *field);
    static void put(QHash<QString, QString> &values, const QString &name, const QString &text);

    // The settlement's department, class and position by its type: a retirement ('1') the
    // employee's own (EMP_), an interim settlement ('2') the order's as of its date (ANN_); the
    // department is the path of its section (the department cut to the section level), followed
    // by the department's own name when the path does not end in it. Another type leaves all three empty.
    struct Posting
    {
        QString department, className, position;
    };
    static Posting posting(const insa::data::DataSet &row);

    // The tax steps of the row (retirementTaxLines, by the method of its leaving date) into
    // "qrlTAX_CAPTIONn", "qrlTAX_AMTn" and "qrlTAX_NOTEn", n from 0 to below `slots`: all of them,
    // or, `settlementOnly`, those up to the decided tax (the receipt's settlement).
    static void putTaxSteps(
        QHash<QString, QString> &values, const insa::data::DataSet &row, int slots, bool settlementOnly);

    // The pay months of a row the calculation used (statementMonths of its columns).
    static QVector<insa::procs::settlement::StatementMonth> payMonths(const insa::data::DataSet &row);
    // Draws the form once for each number of pay-month rows a statement prints: three, or four
    // when the calculation took a part of a month at each end. Each drawing is a detail band of its
    // own, printed for the rows whose months fill it (putMonthRows), so that no empty month row
    // stands on the paper; `build` draws the form with that many month rows.
    void buildForMonthRows(const std::function<void(int rows)> &build);
    static void putMonthRows(
        QHash<QString, QString> &values, const QVector<insa::procs::settlement::StatementMonth> &months);

    // A resident number "123456-1234567".
    static QString socIdText(const QString &socId);

    // A caption and a framed value on one line: the caption from x (captionWidth wide), the value
    // after it.
    void line(double x, double y, double captionWidth, double valueWidth, double h, const QString &caption,
        const QString &field, double points = 10, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
};
