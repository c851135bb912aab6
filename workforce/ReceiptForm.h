#pragma once

#include "framework/print/ZZP010.h"

#include <QHash>
#include <QList>
#include <memory>

namespace insa::data {
class DataSet;
}

// Base of the withholding-receipt print forms: an official form filled from the caller's rows,
// one form per row. The form reads no database: every value comes from its rows (a clone of the
// caller's dataset) and from the company identity of the settings. A field item named "qrl" + a
// field name shows that field of the row by the rendering rule (numbers "#,##0", the resident
// number 6-7); a form adds its own values per row (rowValues). The print run's title box and
// footer of the base are not printed: the form is the whole page.
class TfrmReceiptForm : public TfrmZZP010
{
    Q_OBJECT
public:
    ~TfrmReceiptForm() override;

    // The report of the form (the print engine's report of the base).
    insa::print::Report &qrpDef;

    // The rows to print, read from their first row on.
    void setRecords(std::unique_ptr<insa::data::DataSet> records);
    insa::data::DataSet *cdsDef() const;

    // The copy a built-in report prints: its copy line instead of the one of the form's copy kind
    // ("(발행자 보고용)"), and whether the title pair marks the payment statement ("지급조서")
    // instead of the receipt.
    QString ReportCopyLabel;
    bool PaymentStatement = false;

    // The records the report walks (none before setRecords): each row with the form's texts.
    insa::print::RecordSource *records() const;

    // The company printed on the form (the installation's settings unless set here).
    void setIdentity(const CompanyIdentity &identity) { m_identity = identity; }
    const CompanyIdentity &identity() const { return m_identity; }

    // The rendering of a field by the rule: numbers "#,##0", EMP_SOC_ID 6 + "-" + 7, others as text.
    static QString renderField(const insa::data::DataSet &row, const QString &field);
    // Characters of a text separated by the separator.
    static QString spaced(const QString &text, const QString &separator);
    // The plain text of a row's field; empty when the row has no such field.
    static QString fieldText(const insa::data::DataSet &row, const char *field);
    // The plain text of a field the form reads by name: a row without it stops the print with the
    // data set's error for the missing field.
    static QString requiredText(const insa::data::DataSet &row, const char *field);

    // A caption and the field it shows.
    struct ReceiptItem
    {
        const char *caption;
        const char *field;
    };
    // The settlement lines of the receipt: income, deductions, reductions and tax credits.
    static const QList<ReceiptItem> &settlementItems();
    // The texts of the settlement lines that add several columns of the row, by item name.
    static QHash<QString, QString> settlementValues(const insa::data::DataSet &row);

protected:
    // The window's caption and the report's title are set here; the form draws its items itself.
    TfrmReceiptForm(const QString &formName, const QString &windowTitle, const QString &reportTitle, QWidget *parent);

    // Left-aligned, vertically centred text.
    static constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    // The form's own texts of the current row by item field name ("qrlRCAL_MNG_NO"); a field that
    // this list lacks is rendered from the row.
    virtual QHash<QString, QString> rowValues(const insa::data::DataSet &row) const = 0;
    // The rendered text of a row's field (TfrmQEP144 blanks zero amounts).
    virtual QString rendered(const insa::data::DataSet &row, const QString &field) const;
    // The company's texts shared by the forms (business and incorporation numbers, name, address,
    // owner); the owner under the signature is spaced by the separator.
    QHash<QString, QString> companyValues(const QString &reportOwnerSeparator) const;
    // The title pair's marks ("qrlTitle1Check" the receipt, "qrlTitle2Check" the payment
    // statement) and the copy line "qrlTitleKind": "1" the earner's copy, any other kind the
    // issuer's, unless ReportCopyLabel is set.
    QHash<QString, QString> titleValues(const QString &copyKind) const;

    // The detail band that holds the whole form; the height fills the page.
    insa::print::ReportBand *qrbDetail;

    // Drawing helpers on the detail band (mm).
    void box(double x, double y, double w, double h, double pen = 0.3);
    insa::print::ReportItem *text(double x, double y, double w, double h, const QString &caption, double points,
        Qt::Alignment alignment = Qt::AlignCenter, bool bold = false);
    // A box with a field item "qrl" + field inside.
    insa::print::ReportItem *value(double x, double y, double w, double h, const QString &field, double points,
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter, bool framed = true);
    // A date line from x: the year, month and day fields (unframed, 10 points) each followed by its word.
    void dateLine(
        double x, double y, double h, const QString &yearField, const QString &monthField, const QString &dayField);

    // The tax lines (determined, paid before, paid here, to collect) by income, local and special
    // rural tax and their total; returns the y below it. The local tax is headed by its name in
    // the year of the row's settlement (its end date, else its year): "주민세" up to 2009,
    // "지방소득세" from 2010, as the retirement papers name it.
    double taxTable(double x, double y, double w, double rowH, double points);

private:
    class Source;
    // The form's texts of a row: rowValues and those of the base's own tables.
    QHash<QString, QString> valuesOf(const insa::data::DataSet &row) const;

    std::unique_ptr<Source> m_source;
    CompanyIdentity m_identity;
    int m_itemCount = 0;
    bool m_taxTable = false;
};
