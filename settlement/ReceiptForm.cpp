/*
 * Draws receipts from boxes, captions and data fields on a single detail band and feeds them from
 * a data set the caller hands over. setRecords wraps the rows in a Source, which the report asks
 * to move and then for the text of each field. At every move the Source lets the form compute the
 * row's texts with rowValues; a name missing there is rendered from the column of the same name.
 * Layout and data meet only in names starting with "qrl", so value(), companyValues and the Source
 * must keep that prefix.
 */
#include "settlement/ReceiptForm.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;
using print::ReportBand;
using print::ReportItem;

// The rows of the form: the clone walked by its own cursor; each row's texts are computed when the
// report moves to it.
class TfrmReceiptForm::Source : public print::RecordSource
{
public:
    // Takes ownership of the rows but only refers to the form, which therefore has to outlive the
    // source.
    Source(const TfrmReceiptForm &form, std::unique_ptr<data::DataSet> rows)
        : m_form(form)
        , m_rows(std::move(rows))
    {
    }

    bool first() override
    {
        // An inactive or empty set ends the report here, so rowValues is not asked for a row that
        // does not exist.
        if (!m_rows->isActive() || m_rows->isEmpty())
            return false;
        m_rows->first();
        m_values = m_form.rowValues(*m_rows);
        return true;
    }
    bool next() override
    {
        // Tested before moving, so the cursor stays on the last row: with 3 rows the moves go to 2
        // and 3, and at record 3 the report ends.
        if (m_rows->recNo() >= m_rows->recordCount())
            return false;
        m_rows->next();
        m_values = m_form.rowValues(*m_rows);
        return true;
    }
    QString fieldText(const QString &name) const override
    {
        // A computed text wins over a column of the same name; otherwise "qrlEMP_NO" is cut to
        // EMP_NO and looked up in the current row.
        const auto it = m_values.constFind(name);
        if (it != m_values.cend())
            return *it;
        if (!name.startsWith(QLatin1String("qrl")))
            return QString();
        return m_form.rendered(*m_rows, name.mid(3));
    }
    data::DataSet *rows() const { return m_rows.get(); }

private:
    const TfrmReceiptForm &m_form;
    std::unique_ptr<data::DataSet> m_rows;
    QHash<QString, QString> m_values;
};

TfrmReceiptForm::TfrmReceiptForm(
    const QString &formName, const QString &windowTitle, const QString &reportTitle, QWidget *parent)
    : TfrmZZP010(formName, parent)
    , qrpDef(qrpReport)
    , m_identity(CompanyIdentity::installed())
{
    setWindowTitle(windowTitle);
    qrpReport.setTitle(reportTitle);
    qrbHeader->setVisible(false);
    qrbFooter->setVisible(false);
    qrpReport.setMargins(QMarginsF(12, 10, 12, 8));
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 276);
}

TfrmReceiptForm::~TfrmReceiptForm()
{
    // The report holds a plain pointer to the source, so it must let go before m_source is
    // destroyed.
    qrpReport.setSource(nullptr);
}

void TfrmReceiptForm::setRecords(std::unique_ptr<data::DataSet> records)
{
    m_source = std::make_unique<Source>(*this, std::move(records));
    qrpReport.setSource(m_source.get());
}

data::DataSet *TfrmReceiptForm::cdsDef() const
{
    return m_source ? m_source->rows() : nullptr;
}

QString TfrmReceiptForm::renderField(const data::DataSet &row, const QString &field)
{
    const data::Field *f = row.findField(field);
    if (!f)
        return QString();
    if (field == QLatin1String("EMP_SOC_ID")) {
        const QString soc = f->asString();
        // "1234567890123" prints as "123456-7890123"; an empty number stays blank instead of
        // leaving a lone hyphen.
        return soc.isEmpty() ? QString() : soc.left(6) + u'-' + soc.right(7);
    }
    // A null amount prints blank but a zero prints "0", and 1234567 prints as "1,234,567".
    if (f->isNumeric())
        return f->isNull() ? QString() : data::formatNumberText(QStringLiteral("#,##0"), f->asString());
    return f->asString();
}

QString TfrmReceiptForm::fieldText(const data::DataSet &row, const char *field)
{
    const data::Field *f = row.findField(QLatin1String(field));
    return f ? f->asString() : QString();
}

QString TfrmReceiptForm::rendered(const data::DataSet &row, const QString &field) const
{
    return renderField(row, field);
}

QHash<QString, QString> TfrmReceiptForm::companyValues(const QString &reportOwnerSeparator) const
{
    const CompanyIdentity &c = m_identity;
    return {
        { QStringLiteral("qrlBusinessNo"), c.bizNoText() },
        { QStringLiteral("qrlCompanyName"), c.name },
        { QStringLiteral("qrlCompanyName2"), c.name },
        { QStringLiteral("qrlOwnerName"), spaced(c.repName, QStringLiteral("  ")) },
        { QStringLiteral("qrlIncorporationNo"), c.corpNoText() },
        { QStringLiteral("qrlAddress"), c.address },
        { QStringLiteral("qrlReportOwnerName"), spaced(c.repName, reportOwnerSeparator) },
    };
}

QString TfrmReceiptForm::spaced(const QString &text, const QString &separator)
{
    // The separator goes between characters only: "ABC" with two blanks becomes "A  B  C", and an
    // empty text stays empty.
    QStringList chars;
    for (const QChar c : text)
        chars << QString(c);
    return chars.join(separator);
}

void TfrmReceiptForm::box(double x, double y, double w, double h, double pen)
{
    // Boxes and captions draw their numbers from the same counter, so no two of them share a name.
    qrbDetail->addShape(
        QStringLiteral("qrsBox%1").arg(++m_itemCount), QRectF(x, y, w, h), QPen(Qt::black, pen), Qt::NoBrush);
}

ReportItem *TfrmReceiptForm::text(
    double x, double y, double w, double h, const QString &caption, double points, Qt::Alignment alignment, bool bold)
{
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    font.setBold(bold);
    ReportItem *item = qrbDetail->addLabel(
        QStringLiteral("QRLabel%1").arg(++m_itemCount), QRectF(x, y, w, h), caption, font, alignment);
    item->setWordWrap(true);
    return item;
}

ReportItem *TfrmReceiptForm::value(
    double x, double y, double w, double h, const QString &field, double points, Qt::Alignment alignment, bool framed)
{
    if (framed)
        box(x, y, w, h);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    const QString name = QStringLiteral("qrl") + field;
    // The name serves both as the item's name and as the key the Source is asked for. The text is
    // inset by 0.8 on each side of the frame: a width of 30 leaves 28.4.
    return qrbDetail->addField(name, QRectF(x + 0.8, y, w - 1.6, h), name, font, alignment);
}

void TfrmReceiptForm::dateLine(
    double x, double y, double h, const QString &yearField, const QString &monthField, const QString &dayField)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The six parts adjoin and take 62 in all: from x = 100 the year fills 100 to 118, the month
    // 126 to 136 and the day 144 to 154, each followed by its caption of 8.
    value(x, y, 18, h, yearField, 10, right, false);
    text(x + 18, y, 8, h, QStringLiteral("년"), 10);
    value(x + 26, y, 10, h, monthField, 10, right, false);
    text(x + 36, y, 8, h, QStringLiteral("월"), 10);
    value(x + 44, y, 10, h, dayField, 10, right, false);
    text(x + 54, y, 8, h, QStringLiteral("일"), 10);
}
