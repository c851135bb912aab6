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
    Source(const TfrmReceiptForm &form, std::unique_ptr<data::DataSet> rows)
        : m_form(form)
        , m_rows(std::move(rows))
    {}

    bool first() override
    {
        if (!m_rows->isActive() || m_rows->isEmpty())
            return false;
        m_rows->first();
        m_values = m_form.rowValues(*m_rows);
        return true;
    }
    bool next() override
    {
        if (m_rows->recNo() >= m_rows->recordCount())
            return false;
        m_rows->next();
        m_values = m_form.rowValues(*m_rows);
        return true;
    }
    QString fieldText(const QString &name) const override
    {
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

TfrmReceiptForm::TfrmReceiptForm(const QString &formName, QWidget *parent)
    : TfrmZZP010(formName, parent)
    , qrpDef(qrpReport)
    , m_identity(CompanyIdentity::installed())
{
    qrbHeader->setVisible(false);
    qrbFooter->setVisible(false);
    qrpReport.setMargins(QMarginsF(12, 10, 12, 8));
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 276);
}

TfrmReceiptForm::~TfrmReceiptForm()
{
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
        return soc.isEmpty() ? QString() : soc.left(6) + u'-' + soc.right(7);
    }
    if (f->isNumeric())
        return f->isNull() ? QString() : data::formatNumberText(QStringLiteral("#,##0"), f->asString());
    return f->asString();
}

QString TfrmReceiptForm::rendered(const data::DataSet &row, const QString &field) const
{
    return renderField(row, field);
}

QString TfrmReceiptForm::spaced(const QString &text, const QString &separator)
{
    QStringList chars;
    for (const QChar c : text)
        chars << QString(c);
    return chars.join(separator);
}

void TfrmReceiptForm::box(double x, double y, double w, double h, double pen)
{
    qrbDetail->addShape(QStringLiteral("qrsBox%1").arg(++m_itemCount), QRectF(x, y, w, h), QPen(Qt::black, pen),
                        Qt::NoBrush);
}

ReportItem *TfrmReceiptForm::text(double x, double y, double w, double h, const QString &caption, double points,
                                  Qt::Alignment alignment, bool bold)
{
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    font.setBold(bold);
    ReportItem *item = qrbDetail->addLabel(QStringLiteral("QRLabel%1").arg(++m_itemCount), QRectF(x, y, w, h), caption,
                                           font, alignment);
    item->setWordWrap(true);
    return item;
}

ReportItem *TfrmReceiptForm::value(double x, double y, double w, double h, const QString &field, double points,
                                   Qt::Alignment alignment, bool framed)
{
    if (framed)
        box(x, y, w, h);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    const QString name = QStringLiteral("qrl") + field;
    return qrbDetail->addField(name, QRectF(x + 0.8, y, w - 1.6, h), name, font, alignment);
}
