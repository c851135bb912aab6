/*
 * Prints petty-cash vouchers, one detail band per payment. The constructor lays the band out once
 * through buildForm, which ties its fields to names; setRecords later brings the rows and wraps
 * them in a Source. Source composes the texts whose names begin with PRT_ from the row and the
 * settings, and passes other names on to the dataset. The report works with a bare pointer to the
 * Source, so the destructor has to withdraw it.
 */
#include "facilities/welfare/QCP020.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;
using print::ReportBand;

namespace {

QFont voucherFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The amount is formatted as a double, which holds whole numbers exactly up to 2^53, far above a
// payment.
QString won(qint64 amount)
{
    return QStringLiteral("￦") + data::formatNumber(QStringLiteral("#,###.#"), double(amount));
}

} // namespace

// The payment's row with the voucher's composed texts (PRT_...).
class TfrmQCP020::Source : public DataSetSource
{
public:
    // The settings are kept by reference and the records by pointer; both belong to the report
    // form and must outlive this object.
    Source(const Settings &settings, data::DataSet *records)
        : DataSetSource(records)
        , m_settings(settings)
    {
    }

    // The texts are composed anew at each call, so nothing has to be refreshed when the report
    // moves to the next row. A PRT_ name that is not listed gives an empty text.
    QString fieldText(const QString &name) const override
    {
        if (!name.startsWith(QLatin1String("PRT_")))
            return DataSetSource::fieldText(name);
        const auto raw = [this](const char *field) { return DataSetSource::fieldText(QLatin1String(field)).trimmed(); };
        // The trimmed event code has to equal an entry of the list: "51" is a wreath kind by
        // default, "5" is not.
        const bool wreath = m_settings.wreathKinds.contains(raw("CEXP_CODE"));
        // toLongLong() refuses group separators, so the commas go first: "1,250,000" becomes
        // 1250000. An empty or unreadable amount counts as 0.
        const qint64 owner = raw("CEXP_OWNER_AMT").remove(u',').toLongLong();
        if (name == u"PRT_PAYTO")
            return raw("EMP_K_NAME") + (wreath ? QStringLiteral(", ") + m_settings.florist : QString());
        // Just the last four characters are printed; a shorter number appears whole.
        if (name == u"PRT_TEL")
            return raw("EMP_OFFIC_NO").right(4);
        if (name == u"PRT_DESC1")
            return raw("CEXP_CONT") + u'(' + raw("CEXP_DATE") + QStringLiteral(")  ") + raw("ANN_AFF_DEPT_NAME");
        if (name == u"PRT_AMT1")
            return won(owner);
        if (name == u"PRT_DESC2")
            return wreath ? QStringLiteral("조화비") : QString();
        if (name == u"PRT_ACC2")
            return wreath ? QStringLiteral("복리후생비") : QString();
        if (name == u"PRT_AMT2")
            return wreath ? won(m_settings.wreathAmount) : QString();
        // With the default wreath amount, an owner amount of 200000 gives a total of 300000 for a
        // wreath kind and 200000 for the others. It must match the sum of PRT_AMT1 and PRT_AMT2
        // printed above it.
        if (name == u"PRT_TOTAL")
            return won(owner + (wreath ? m_settings.wreathAmount : 0));
        return {};
    }

private:
    // Being a reference, it also shows settings that are replaced through setSettings after
    // setRecords.
    const Settings &m_settings;
};

TfrmQCP020::TfrmQCP020(QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQCP020"), parent)
{
    qrpReport.setTitle(QStringLiteral("복리후생 지급내역"));
    // Each voucher carries its own title: no title box.
    qrbHeader->setVisible(false);
    buildForm();
}

TfrmQCP020::~TfrmQCP020()
{
    // m_source is destroyed before the inherited report, which would otherwise be left with a
    // pointer to a deleted object.
    qrpReport.setSource(nullptr);
}

// Takes over the rows. Source has a bare pointer to them, so m_records must live as long as
// m_source; the order of the two members makes m_source go first at destruction.
void TfrmQCP020::setRecords(std::unique_ptr<data::DataSet> records)
{
    m_records = std::move(records);
    m_source = std::make_unique<Source>(m_settings, m_records.get());
    qrpReport.setSource(m_source.get());
}

void TfrmQCP020::buildForm()
{
    const double width = qrpReport.contentWidth();
    // The band is 5 higher than the frame drawn in it, which leaves a gap between one voucher and
    // the next.
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 250);
    ReportBand *b = qrbDetail;
    const QFont normal = voucherFont(11);
    const QFont small = voucherFont(9);
    const QPen frame(Qt::black, 0.5);
    const QPen line(Qt::black, 0.3);
    b->addShape(QStringLiteral("qrsFrame"), QRectF(0, 0, width, 245), frame, Qt::NoBrush);
    b->addLabel(QStringLiteral("qrlTitle1"), QRectF(0, 8, width, 12), QStringLiteral("PETTY CASH"),
        voucherFont(20, true), Qt::AlignCenter);
    b->addLabel(QStringLiteral("qrlTitle2"), QRectF(0, 20, width, 12), QStringLiteral("VOUCHER"), voucherFont(20, true),
        Qt::AlignCenter);
    b->addPicture(QStringLiteral("qriVoucherLogo"), QRectF(6, 8, 40, 20), CompanyIdentity::installed().logo);

    constexpr double row = 9;
    // y is the running position that both lambdas below capture by reference. pair leaves it where
    // it is, so two pairs can share a line, while cells moves it down one row; the order of the
    // calls is therefore the layout.
    double y = 44;
    const auto pair = [&](const QString &stem, double x, double w, const QString &caption, const QString &field) {
        b->addLabel(QStringLiteral("qrl") + stem, QRectF(x, y, 32, row), caption, normal);
        b->addField(QStringLiteral("qrd") + stem, QRectF(x + 32, y, w - 34, row), field, normal);
        b->addShape(QStringLiteral("qrs") + stem, QRectF(x + 32, y + row, w - 36, 0), line, Qt::NoBrush);
    };
    const double half = width / 2;
    pair(QStringLiteral("PayTo"), 6, half, QStringLiteral("PAYTO:"), QStringLiteral("PRT_PAYTO"));
    pair(QStringLiteral("Date"), half, half, QStringLiteral("DATE:"), QStringLiteral("U_DATE"));
    y += row + 4;
    // The department is fixed text. pair creates a value field without a data name, which is
    // hidden, and a label takes its place over the same line.
    pair(QStringLiteral("Dept"), 6, half, QStringLiteral("DEPARTMENT:"), QString());
    b->item(QStringLiteral("qrdDept"))->setVisible(false);
    b->addLabel(QStringLiteral("qrlDeptName"), QRectF(6 + 32, y, half - 34, row), QStringLiteral("HR"), normal);
    pair(QStringLiteral("Tel"), half, half, QStringLiteral("TEL NO:"), QStringLiteral("PRT_TEL"));
    y += row + 8;

    // The table: description, account and amount; two lines and the total.
    const double x0 = 6, tableW = width - 12;
    // The amount column takes what the other two leave, so the three always fill the table: a
    // table width of 178 gives 97.9, 35.6 and 44.5.
    const double descW = tableW * 0.55, accW = tableW * 0.2, amtW = tableW - descW - accW;
    const double top = y;
    // `fields` decides how the three texts are read: as names of data fields when true, as the
    // printed words themselves when false.
    const auto cells = [&](const QString &stem, const QString &desc, const QString &acc, const QString &amt,
                           bool fields) {
        const auto put = [&](const QString &name, double x, double w, const QString &text, Qt::Alignment align) {
            if (fields)
                b->addField(name, QRectF(x + 2, y, w - 4, row), text, normal, align);
            else
                b->addLabel(name, QRectF(x + 2, y, w - 4, row), text, normal, align);
        };
        put(QStringLiteral("qrd") + stem + QStringLiteral("Desc"), x0, descW, desc, Qt::AlignLeft | Qt::AlignVCenter);
        put(QStringLiteral("qrd") + stem + QStringLiteral("Acc"), x0 + descW, accW, acc, Qt::AlignCenter);
        put(QStringLiteral("qrd") + stem + QStringLiteral("Amt"), x0 + descW + accW, amtW, amt,
            Qt::AlignRight | Qt::AlignVCenter);
        b->addShape(QStringLiteral("qrs") + stem, QRectF(x0, y + row, tableW, 0), line, Qt::NoBrush);
        y += row;
    };
    cells(QStringLiteral("Head"), QStringLiteral("DESCRIPTION"), QStringLiteral("A/C CODE"), QStringLiteral("AMOUNT"),
        false);
    // The first line mixes two data fields with a fixed account and uses the small font for its
    // description, which cells cannot do. It is laid out by hand and has to advance y itself.
    b->addField(QStringLiteral("qrdLine1Desc"), QRectF(x0 + 2, y, descW - 4, row), QStringLiteral("PRT_DESC1"), small);
    b->addLabel(QStringLiteral("qrdLine1Acc"), QRectF(x0 + descW + 2, y, accW - 4, row), QStringLiteral("복리후생비"),
        normal, Qt::AlignCenter);
    b->addField(QStringLiteral("qrdLine1Amt"), QRectF(x0 + descW + accW + 2, y, amtW - 4, row),
        QStringLiteral("PRT_AMT1"), normal, Qt::AlignRight | Qt::AlignVCenter);
    b->addShape(QStringLiteral("qrsLine1"), QRectF(x0, y + row, tableW, 0), line, Qt::NoBrush);
    y += row;
    cells(QStringLiteral("Line2"), QStringLiteral("PRT_DESC2"), QStringLiteral("PRT_ACC2"), QStringLiteral("PRT_AMT2"),
        true);
    // Three blank lines give the table a constant size: heading, five lines and total are seven
    // rows of 9, or 63.
    for (int i = 3; i <= 5; ++i)
        cells(QStringLiteral("Line") + QString::number(i), {}, {}, {}, false);
    cells(QStringLiteral("Total"), QStringLiteral("TOTAL"), {}, {}, false);
    // cells has already moved y below the total row, hence y - row to get back into it.
    b->addField(QStringLiteral("qrdTotal"), QRectF(x0 + descW + accW + 2, y - row, amtW - 4, row),
        QStringLiteral("PRT_TOTAL"), normal, Qt::AlignRight | Qt::AlignVCenter);
    // The outline and the column lines come last because their height, y - top, is known only
    // after the final row.
    b->addShape(QStringLiteral("qrsTable"), QRectF(x0, top, tableW, y - top), line, Qt::NoBrush);
    b->addShape(QStringLiteral("qrsTableCol1"), QRectF(x0 + descW, top, 0, y - top), line, Qt::NoBrush);
    b->addShape(QStringLiteral("qrsTableCol2"), QRectF(x0 + descW + accW, top, 0, y - top), line, Qt::NoBrush);
    y += 6;
    pair(QStringLiteral("Amount"), half, half, QStringLiteral("AMOUNT:"), QStringLiteral("PRT_TOTAL"));
    y += row + 10;

    // The signatures.
    pair(QStringLiteral("Received"), 6, half, QStringLiteral("RECIVED BY:"), QString());
    pair(QStringLiteral("Requested"), half, half, QStringLiteral("REQUESTED BY:"), QStringLiteral("U_K_NAME"));
    y += row + 14;
    // Three equal columns, each with its caption and a signing line three rows below, which leaves
    // room for the signature.
    const double signW = tableW / 3;
    const char *const signs[][2]
        = { { "Approved1", "APPROVED BY:" }, { "Checked", "CHECKED BY:" }, { "Approved2", "APPROVED BY:" } };
    for (int i = 0; i < 3; ++i) {
        b->addLabel(QStringLiteral("qrl") + QLatin1String(signs[i][0]), QRectF(x0 + i * signW, y, signW, row),
            QLatin1String(signs[i][1]), normal, Qt::AlignCenter);
        b->addShape(QStringLiteral("qrs") + QLatin1String(signs[i][0]),
            QRectF(x0 + i * signW + 6, y + 3 * row, signW - 12, 0), line, Qt::NoBrush);
    }
    // The captions of the second and third column stand just under the signing lines. They start
    // at 214 and end at 223, inside the frame's 245; added rows have to fit into what remains.
    y += 3 * row + 2;
    b->addLabel(QStringLiteral("qrlDivisionHead"), QRectF(x0 + signW, y, signW, row),
        QStringLiteral("CONCORNED DIVISON HEAD"), small, Qt::AlignCenter);
    b->addLabel(QStringLiteral("qrlFinance"), QRectF(x0 + 2 * signW, y, signW, row),
        QStringLiteral("FINANCE & EXECUTIVE"), small, Qt::AlignCenter);
}
