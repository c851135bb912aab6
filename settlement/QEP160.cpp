/*
 * Builds the bands of the collect and refund list in the constructor and attaches the data later,
 * in setRows(). That method takes over the rows, wraps them in a Rows source that rewrites the
 * text of the amounts, and hands this source to the report. The detail fields, the three levels of
 * sums and the Rows filter go by amountFields(), so its order must match the column headings. The
 * form owns both rows and source; the report is only given a pointer, which the destructor takes
 * away first.
 */
#include "settlement/QEP160.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

using namespace insa;
using print::ReportBand;

namespace {

const QString kAmountFormat = QStringLiteral("#,###.#");

QFont listFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("굴림체"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The columns: the four employee columns, then collect and refund by income tax, resident tax and
// their total (mm from the left margin).
constexpr double kPersonWidths[] = { 20, 24, 22, 28 };
constexpr double kAmountWidth = 16;
// The sum of kPersonWidths, 20 + 24 + 22 + 28 = 94; it must follow when one of them changes. With
// six amounts of 16 mm the list is 190 mm wide.
constexpr double kAmountsX = 94;

} // namespace

TfrmQEP160::TfrmQEP160(QWidget *parent)
    : TfrmZZP010(QStringLiteral("frmQEP160"), parent)
{
    setWindowTitle(QStringLiteral("노무비 대장 출력"));
    qrpReport.setProgramId(QStringLiteral("QEP160"));
    qrlProgramID->setText(QStringLiteral("QEP160"));
    // The title and the department on every page.
    qrbHeader->setKind(ReportBand::PageHeader);
    // The base's condition label is hidden, but its rectangle still places the department caption
    // and field.
    qrlCondition->setVisible(false);
    const QRectF condition = qrlCondition->rect();
    qrbHeader->addLabel(QStringLiteral("qrlConditionCaption"),
        QRectF(condition.x(), condition.y(), 16, condition.height()), QStringLiteral("부서 : "), listFont(10));
    qrbHeader->addField(QStringLiteral("qrlAFFR_NAME"),
        QRectF(condition.x() + 16, condition.y(), 150, condition.height()), QStringLiteral("AFFR_NAME"), listFont(10));

    const QPen pen(Qt::black, 0.3);
    // Names the parts after the band and the position, such as qrlqrbColumnHeader_94_6, so two
    // cells of one band must still differ in position once it is cut to whole millimetres.
    auto cell = [&](ReportBand *band, double x, double y, double w, double h, const QString &caption) {
        band->addShape(QStringLiteral("qrs%1_%2_%3").arg(band->name()).arg(int(x)).arg(int(y)), QRectF(x, y, w, h), pen,
            Qt::NoBrush);
        band->addLabel(QStringLiteral("qrl%1_%2_%3").arg(band->name()).arg(int(x)).arg(int(y)), QRectF(x, y, w, h),
            caption, listFont(8.5), Qt::AlignCenter);
    };
    ReportBand *columns = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), 18);
    const char *const people[] = { "사원번호", "성명", "사원구분", "주민등록번호" };
    double x = 0;
    for (int i = 0; i < 4; ++i) {
        cell(columns, x, 0, kPersonWidths[i], 18, QString::fromUtf8(people[i]));
        x += kPersonWidths[i];
    }
    // Three heading rows of 6 mm fill the 18 mm band: the title over all six amounts, collect and
    // refund over three each (from 94 and from 94 + 48 = 142), then the taxes, repeated by i % 3.
    cell(columns, kAmountsX, 0, kAmountWidth * 6, 6, QStringLiteral("연  말  정  산  내  역"));
    cell(columns, kAmountsX, 6, kAmountWidth * 3, 6, QStringLiteral("징    수"));
    cell(columns, kAmountsX + kAmountWidth * 3, 6, kAmountWidth * 3, 6, QStringLiteral("환    급"));
    const char *const taxes[] = { "갑근세", "주민세", "계" };
    for (int i = 0; i < 6; ++i)
        cell(columns, kAmountsX + kAmountWidth * i, 12, kAmountWidth, 6, QString::fromUtf8(taxes[i % 3]));

    // Every department starts a new page.
    qrpDept_Code = qrpReport.addBand(ReportBand::GroupHeader, QStringLiteral("qrpDept_Code"), 0);
    // The band has height 0: it prints nothing and serves only to carry the group and its page
    // break.
    qrpDept_Code->setGroupField(QStringLiteral("EMP_AFF_DEPT_CODE"));
    qrpDept_Code->setStartsNewPage(true);

    qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), 6);
    const char *const personFields[] = { "EMP_NO", "EMP_K_NAME", "EMP_KIND_NAME", "SOC_ID" };
    x = 0;
    for (int i = 0; i < 4; ++i) {
        qrbDetail->addField(QStringLiteral("qrl") + QLatin1String(personFields[i]),
            QRectF(x + 0.5, 0, kPersonWidths[i] - 1, 6), QLatin1String(personFields[i]), listFont(8.5),
            Qt::AlignCenter);
        x += kPersonWidths[i];
    }
    for (int i = 0; i < 6; ++i) {
        const QString field = amountFields().at(i);
        qrbDetail->addField(QStringLiteral("qrl") + field,
            QRectF(kAmountsX + kAmountWidth * i, 0, kAmountWidth - 0.5, 6), field, listFont(8.5),
            Qt::AlignRight | Qt::AlignVCenter);
    }

    // Group footers, outer first: the department, then the employee kind inside it.
    auto sums = [&](ReportBand *band, const QString &prefix) {
        band->addShape(QStringLiteral("qrs") + band->name(), QRectF(0, 0, kAmountsX + kAmountWidth * 6, 0.3), pen,
            QBrush(Qt::black));
        // The prefix keeps the names apart, as three bands sum the same fields: qrlDeptP_INCM_AMT,
        // qrlKindP_INCM_AMT and qrlTotP_INCM_AMT.
        for (int i = 0; i < 6; ++i) {
            const QString field = amountFields().at(i);
            band->addSum(prefix + field, QRectF(kAmountsX + kAmountWidth * i, 0.5, kAmountWidth - 0.5, 6), field,
                kAmountFormat, listFont(8.5, true));
        }
    };
    qrbGrpFoot_Dept_Code = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot_Dept_Code"), 8);
    qrbGrpFoot_Dept_Code->setGroupField(QStringLiteral("EMP_AFF_DEPT_CODE"));
    qrbGrpFoot_Dept_Code->addLabel(
        QStringLiteral("qrlDeptCaption"), QRectF(0, 0.5, 60, 6), QStringLiteral("부서소계"), listFont(8.5, true));
    sums(qrbGrpFoot_Dept_Code, QStringLiteral("qrlDept"));
    qrbGrpFoot_Emp_Kind = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot_Emp_Kind"), 8);
    qrbGrpFoot_Emp_Kind->setGroupField(QStringLiteral("EMP_KIND_CODE"));
    qrbGrpFoot_Emp_Kind->addLabel(
        QStringLiteral("qrlKindCaption"), QRectF(0, 0.5, 22, 6), QStringLiteral("사원구분 :"), listFont(8.5));
    qrbGrpFoot_Emp_Kind->addField(
        QStringLiteral("qrlKindEMP_KIND_NAME"), QRectF(22, 0.5, 40, 6), QStringLiteral("EMP_KIND_NAME"), listFont(8.5));
    sums(qrbGrpFoot_Emp_Kind, QStringLiteral("qrlKind"));

    QRBand1 = qrpReport.addBand(ReportBand::Summary, QStringLiteral("QRBand1"), 8);
    QRBand1->addLabel(
        QStringLiteral("qrlTotCaption"), QRectF(0, 0.5, 60, 6), QStringLiteral("총계"), listFont(9, true));
    sums(QRBand1, QStringLiteral("qrlTot"));
}

const QStringList &TfrmQEP160::amountFields()
{
    static const QStringList fields { QStringLiteral("P_INCM_AMT"), QStringLiteral("P_RESD_AMT"),
        QStringLiteral("P_TOT_AMT"), QStringLiteral("M_INCM_AMT"), QStringLiteral("M_RESD_AMT"),
        QStringLiteral("M_TOT_AMT") };
    return fields;
}

// The caller's rows with the amounts in the list's format, whatever the caller's display format.
class TfrmQEP160::Rows : public DataSetSource
{
public:
    using DataSetSource::DataSetSource;
    QString fieldText(const QString &name) const override
    {
        // The base's text may already carry the caller's display format, so an amount is stripped
        // to a plain number before the list's format is applied. Other fields pass through
        // unchanged.
        const QString text = DataSetSource::fieldText(name);
        if (!amountFields().contains(name))
            return text;
        return data::formatNumberText(kAmountFormat, data::stripNumberText(text));
    }
};

TfrmQEP160::~TfrmQEP160()
{
    // qrpReport belongs to the base class and outlives m_source and m_rows, so its pointer is
    // cleared while both still exist.
    qrpReport.setSource(nullptr);
}

void TfrmQEP160::setRows(std::unique_ptr<data::DataSet> rows)
{
    m_rows = std::move(rows);
    // The source is built on the data set just stored. On a second call the report still points to
    // the old, by now deleted source until setSource(), so nothing may print between these lines.
    m_source = std::make_unique<Rows>(m_rows.get());
    qrpReport.setSource(m_source.get());
}
