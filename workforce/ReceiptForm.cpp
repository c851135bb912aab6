/*
 * Feeds the rows of a dataset to a printed form and supplies the building blocks from which such a
 * form is laid out. setRecords wraps the dataset in a Source, which steps through it and has
 * valuesOf compute the special texts of each row. The layout helpers put frames, captions and
 * fields on the detail band, and a field's item name is also the key under which the Source is
 * asked for its text. Names without a computed text are read from the column of that name, without
 * the qrl prefix.
 */
#include "workforce/ReceiptForm.h"

#include "database/procs/settlement/RetirementStatement.h"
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
    {
    }

    // A closed or empty dataset gives false, and the report then has no row to print.
    bool first() override
    {
        if (!m_rows->isActive() || m_rows->isEmpty())
            return false;
        m_rows->first();
        m_values = m_form.valuesOf(*m_rows);
        return true;
    }
    bool next() override
    {
        // Record numbers count from 1, so with three rows the walk stops once recNo is 3. The test
        // comes before the move, so m_values keeps belonging to the last row.
        if (m_rows->recNo() >= m_rows->recordCount())
            return false;
        m_rows->next();
        m_values = m_form.valuesOf(*m_rows);
        return true;
    }
    QString fieldText(const QString &name) const override
    {
        // Computed texts come first, so a form can override a column by inserting its qrl name.
        // Otherwise qrlYCAL_TAX_AMT, for instance, is read from the column YCAL_TAX_AMT, and a
        // name without the prefix gives an empty text.
        const auto it = m_values.constFind(name);
        if (it != m_values.cend())
            return *it;
        if (!name.startsWith(QLatin1String("qrl")))
            return QString();
        return m_form.rendered(*m_rows, name.mid(3));
    }
    data::DataSet *rows() const { return m_rows.get(); }

private:
    // Held by reference, so the form has to outlive its source.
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
    // The order is left, top, right, bottom. On A4 this leaves 297 - 10 - 8 = 279 for the height,
    // so a band of 276 fits once and each record takes a page of its own.
    qrpReport.setMargins(QMarginsF(12, 10, 12, 8));
    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 276);
}

TfrmReceiptForm::~TfrmReceiptForm()
{
    // The report belongs to the base and outlives m_source, so it must let go of the source before
    // that is freed.
    qrpReport.setSource(nullptr);
}

void TfrmReceiptForm::setRecords(std::unique_ptr<data::DataSet> records)
{
    // Takes over the dataset. The assignment frees the previous source, whose pointer the report
    // holds until the next line replaces it, so nothing may come between the two.
    m_source = std::make_unique<Source>(*this, std::move(records));
    qrpReport.setSource(m_source.get());
}

// Null until setRecords has been called. The dataset is the very one the report walks, so moving
// its cursor changes the row being printed.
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
        // The first six and last seven characters are joined by a hyphen: abcdefghijklm becomes
        // abcdef-ghijklm, and a text that already has the hyphen there comes out unchanged.
        return soc.isEmpty() ? QString() : soc.left(6) + u'-' + soc.right(7);
    }
    // A null amount prints blank rather than as 0, while 1234567 prints as 1,234,567.
    if (f->isNumeric())
        return f->isNull() ? QString() : data::formatNumberText(QStringLiteral("#,##0"), f->asString());
    return f->asString();
}

// For columns that a dataset may lack: a missing one reads as empty, whereas requiredText uses the
// field without such a test.
QString TfrmReceiptForm::fieldText(const data::DataSet &row, const char *field)
{
    const data::Field *f = row.findField(QLatin1String(field));
    return f ? f->asString() : QString();
}

QString TfrmReceiptForm::requiredText(const data::DataSet &row, const char *field)
{
    return row.fieldByName(QLatin1String(field)).asString();
}

QHash<QString, QString> TfrmReceiptForm::valuesOf(const data::DataSet &row) const
{
    // The form's own texts are taken first; the insert below replaces a qrlLocalTaxName among
    // them.
    QHash<QString, QString> values = rowValues(row);
    // The tax table names the local tax on income as the forms of the settlement's year do.
    if (m_taxTable) {
        // Without an end date the settlement counts as ending with its year, so year 2024 gives
        // 2024-12-31.
        QString end = fieldText(row, "YCAL_END_DATE");
        if (end.isEmpty())
            end = fieldText(row, "YCAL_YEAR") + QStringLiteral("-12-31");
        values.insert(QStringLiteral("qrlLocalTaxName"), procs::settlement::localTaxName(end));
    }
    return values;
}

QString TfrmReceiptForm::rendered(const data::DataSet &row, const QString &field) const
{
    return renderField(row, field);
}

// Both owner items show the same name, one with two blanks between the characters and the other
// with the caller's separator.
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

QHash<QString, QString> TfrmReceiptForm::titleValues(const QString &copyKind) const
{
    const QString filled = QStringLiteral("■"), empty = QStringLiteral("□");
    // A label set in ReportCopyLabel wins over copyKind. Without one, exactly 1 selects the first
    // text and any other value, even an empty one, the second.
    QString label = ReportCopyLabel;
    if (label.isEmpty())
        label = copyKind == u"1" ? QStringLiteral("(소득자 보관용)") : QStringLiteral("(발행자 보관용)");
    // Just one of the two title boxes is filled, the second when PaymentStatement is set.
    return {
        { QStringLiteral("qrlTitle1Check"), PaymentStatement ? empty : filled },
        { QStringLiteral("qrlTitle2Check"), PaymentStatement ? filled : empty },
        { QStringLiteral("qrlTitleKind"), label },
    };
}

print::RecordSource *TfrmReceiptForm::records() const
{
    return m_source.get();
}

QString TfrmReceiptForm::spaced(const QString &text, const QString &separator)
{
    QStringList chars;
    for (const QChar c : text)
        chars << QString(c);
    return chars.join(separator);
}

// Frames and captions draw on the same counter, so their generated names are never repeated within
// a form.
void TfrmReceiptForm::box(double x, double y, double w, double h, double pen)
{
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

// The item's name and its data field are the same text, qrl plus the given field, which is what
// the Source looks up. The frame uses the full rectangle, but the text is inset by 0.8 on each
// side, so a cell 20 wide leaves 18.4 for it.
ReportItem *TfrmReceiptForm::value(
    double x, double y, double w, double h, const QString &field, double points, Qt::Alignment alignment, bool framed)
{
    if (framed)
        box(x, y, w, h);
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    const QString name = QStringLiteral("qrl") + field;
    return qrbDetail->addField(name, QRectF(x + 0.8, y, w - 1.6, h), name, font, alignment);
}

// The parts follow each other without gaps and take 18 + 8 + 10 + 8 + 10 + 8 = 62 in width, which
// the caller has to keep free.
void TfrmReceiptForm::dateLine(
    double x, double y, double h, const QString &yearField, const QString &monthField, const QString &dayField)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    value(x, y, 18, h, yearField, 10, right, false);
    text(x + 18, y, 8, h, QStringLiteral("년"), 10);
    value(x + 26, y, 10, h, monthField, 10, right, false);
    text(x + 36, y, 8, h, QStringLiteral("월"), 10);
    value(x + 44, y, 10, h, dayField, 10, right, false);
    text(x + 54, y, 8, h, QStringLiteral("일"), 10);
}

namespace {

// The lines of the settlement that add several columns of the row: the item's field and the
// columns it adds.
struct CompositeLine
{
    // Not a column but a name made up for the sum; settlementValues stores the result under it
    // with qrl in front.
    const char *field;
    std::initializer_list<const char *> columns;
};
const CompositeLine kCompositeLines[] = {
    { "LongTermFundDamt", { "YCAL_NTXD_10_DAMT", "YCAL_NTXD_11_DAMT" } },
    { "PensionAccountCredit", { "YCAL_TAXD_11_PRAS_LDAMT", "YCAL_TAXD_11_RETI_LDAMT", "YCAL_TAXD_11_ISA_LDAMT" } },
    { "MedicalCredit", { "YCAL_TAXD_13_MEDI_LDAMT", "YCAL_TAXD_13_MEDI_OBS_LDAMT" } },
};

} // namespace

const QList<TfrmReceiptForm::ReceiptItem> &TfrmReceiptForm::settlementItems()
{
    // Each total is the sum of the lines above it back to the previous total, as the year-end
    // run adds them (docs/settlement.md): every amount a total holds has its line.
    static const QList<ReceiptItem> items {
        { "총급여", "YCAL_INCM_TOT_AMT" },
        { "근로소득공제", "YCAL_INCM_DAMT" },
        { "근로소득금액", "YCAL_INCM_AMT" },
        { "본인공제", "YCAL_HM1D_SELF_DAMT" },
        { "배우자공제", "YCAL_HM1D_MATE_DAMT" },
        { "부양가족공제", "YCAL_HM1D_FAM_DAMT" },
        { "경로우대", "YCAL_HM2D_OLD_DAMT" },
        { "장애인", "YCAL_HM2D_OBS_DAMT" },
        { "부녀자", "YCAL_HM2D_WOMN_DAMT" },
        { "한부모", "YCAL_HM2D_ONE_DAMT" },
        { "연금보험료공제", "YCAL_PENS_DAMT" },
        { "보험료공제", "YCAL_SPCD_1_DAMT" },
        { "주택자금공제", "YCAL_SPCD_4_DAMT" },
        { "특별소득공제계", "YCAL_SPCD_TOT_AMT" },
        { "차감소득금액", "YCAL_RSLT_INCM_AMT" },
        { "개인연금저축공제", "YCAL_NTXD_1_DAMT" },
        { "소기업·소상공인공제부금", "YCAL_NTXD_7_DAMT" },
        { "주택마련저축공제", "YCAL_SPCD_4_1_DAMT" },
        { "투자조합출자공제", "YCAL_NTXD_3_DAMT" },
        { "신용카드공제", "YCAL_NTXD_4_DAMT" },
        { "우리사주출연금", "YCAL_NTXD_5_DAMT" },
        { "장기집합투자증권저축", "LongTermFundDamt" },
        { "그밖의소득공제계", "YCAL_NTXD_TOT_AMT" },
        { "소득공제종합한도초과액", "YCAL_TOT_LIM_AMT" },
        { "종합소득과세표준", "YCAL_INCM_TAX_STND_AMT" },
        { "산출세액", "YCAL_TAX_AMT" },
        { "소득세법감면", "YCAL_TAXR_1_DAMT" },
        { "조세특례제한법감면", "YCAL_TAXR_2_DAMT" },
        { "감면세액계", "YCAL_TAXR_TOT_AMT" },
        { "근로소득세액공제", "YCAL_TAXD_1_DAMT" },
        { "자녀세액공제", "YCAL_TAXD_6_DAMT" },
        { "출산·입양세액공제", "YCAL_TAXD_22_FAM_BON_DAMT" },
        { "결혼세액공제", "YCAL_SPCD_6_DAMT" },
        { "연금계좌세액공제", "PensionAccountCredit" },
        { "보험료세액공제", "YCAL_TAXD_12_GINS_TOT_DAMT" },
        { "의료비세액공제", "MedicalCredit" },
        { "교육비세액공제", "YCAL_TAXD_14_EDUC_LDAMT" },
        { "기부금세액공제", "DonationCredit" },
        { "월세세액공제", "YCAL_TAXD_17_MONT_AMT" },
        { "주택차입금", "YCAL_TAXD_3_DAMT" },
        { "외국납부", "YCAL_TAXD_5_DAMT" },
        { "기타세액공제", "YCAL_TAXD_7_DAMT" },
        { "표준세액공제", "YCAL_STND_DTAX" },
        { "세액공제계", "YCAL_TAXD_TOT_AMT" },
    };
    // LongTermFundDamt, PensionAccountCredit, MedicalCredit and DonationCredit in this list are
    // sums, not single columns. A form that prints the list has to put settlementValues into its
    // row values, or these lines find no text. The list is built on the first call and then
    // shared.
    return items;
}

QHash<QString, QString> TfrmReceiptForm::settlementValues(const data::DataSet &row)
{
    // A line prints empty, as a single column does, when none of its columns holds a value.
    bool any = false;
    // Reads one column and notes in any that a value was present. Missing and null columns add 0
    // without setting it, so a stored 0 prints as 0 while a line of nulls stays blank.
    auto amount = [&row, &any](const char *column) {
        const data::Field *f = row.findField(QLatin1String(column));
        if (!f || f->isNull())
            return qint64(0);
        any = true;
        return f->asInteger();
    };
    // Looks at any when it is called, so the amounts of a line must be read before its put and the
    // flag cleared before the next line.
    auto put = [&any](QHash<QString, QString> &values, const char *field, qint64 sum) {
        values.insert(QStringLiteral("qrl") + QLatin1String(field),
            any ? data::formatNumberText(QStringLiteral("#,##0"), QString::number(sum)) : QString());
    };
    QHash<QString, QString> values;
    for (const CompositeLine &line : kCompositeLines) {
        any = false;
        qint64 sum = 0;
        for (const char *column : line.columns)
            sum += amount(column);
        put(values, line.field, sum);
    }
    // The donation credit: the itemized route's holds the political and hometown credits too; the
    // standard route has only those two (beside the standard credit).
    any = false;
    const qint64 donations = amount("YCAL_TAXD_15_CONT_LDAMT");
    // The two single credits are read only when the first amount is 0, as they would otherwise be
    // counted twice: 150,000 prints alone, while 0 with 100,000 and 20,000 prints 120,000. They
    // are read while the arguments are evaluated, so any is up to date when put tests it.
    put(values, "DonationCredit",
        donations != 0 ? donations : amount("YCAL_TAXD_16_1_DAMT") + amount("YCAL_TAXD_16_7_DAMT"));
    return values;
}

// Draws a heading row and four amount rows in five equal columns and returns the y just below
// them: from y 100 with rows 6 high, that is 130.
double TfrmReceiptForm::taxTable(double x, double y, double w, double rowH, double points)
{
    // The local tax's heading is the row's (qrlLocalTaxName).
    const char *heads[] = { "구   분", "소  득  세", nullptr, "농어촌특별세", "계" };
    const double colW = w / 5;
    for (int c = 0; c < 5; ++c) {
        box(x + c * colW, y, colW, rowH);
        // The null heading marks the column whose caption depends on the row, so a field is placed
        // there instead of a fixed text.
        if (heads[c])
            text(x + c * colW, y, colW, rowH, QString::fromUtf8(heads[c]), points);
        else
            value(x + c * colW, y, colW, rowH, QStringLiteral("LocalTaxName"), points, Qt::AlignCenter, false);
    }
    // Tells valuesOf to supply that heading for each row; without the flag it would stay blank.
    m_taxTable = true;
    y += rowH;
    const char *rows[][2] = { { "결정세액", "YCAL_TAX_CALC_" }, { "기납부세액(종전)", "YCAL_TAX_PAYM_1_" },
        { "기납부세액(주현)", "YCAL_TAX_PAYM_0_" }, { "차감징수세액", "YCAL_TAX_RSLT_" } };
    // Each column name is a row's prefix plus one of these endings, such as YCAL_TAX_PAYM_1_ and
    // RESD_AMT. Their order must follow the headings after the first, so RESD_AMT stands below the
    // local tax name.
    const char *columns[] = { "INCM_AMT", "RESD_AMT", "SPC_AMT", "TOT_AMT" };
    for (const auto &r : rows) {
        box(x, y, colW, rowH);
        text(x, y, colW, rowH, QString::fromUtf8(r[0]), points);
        for (int c = 0; c < 4; ++c)
            value(x + (c + 1) * colW, y, colW, rowH, QString::fromUtf8(r[1]) + QString::fromUtf8(columns[c]), points);
        y += rowH;
    }
    return y;
}
