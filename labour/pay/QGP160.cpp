/*
 * Lays out the pay ledger as a banded report in two variants that share one column table. The
 * constructor filters the table by its flag, places the kept columns from left to right and
 * derives the header boxes, the detail line and the sums from them, so a column added to the table
 * appears in all those bands. Rows reach the report through the data source, which setRows points
 * at a data set owned by the form. setRows and setMonth have to run before the report does.
 */
#include "labour/pay/QGP160.h"

#include "labour/pay/LabourCostForm.h"
#include "platform/data/DataSet.h"

#include <QDate>

using insa::print::px;
using insa::print::ReportBand;
using insa::print::ReportItem;

namespace {

// The values index k160GroupCaptions and are walked from Personal to Deduction for the group
// headers, so the captions must keep this order. Personal also marks the text columns; the other
// groups are treated as numbers.
enum LedgerGroup { Personal, Work, Income, Deduction };

// One printed column. The field also ends the names of the report items made from it, so it must
// occur only once in the table.
struct LedgerColumn
{
    const char *field, *caption;
    int width;
    LedgerGroup group;
    // 1 on the department form only, 2 on the order form only, 0 on both.
    int only;
};

// The columns in print order; widths in pixels fill Ledger paper (A3 prints them reduced).
const LedgerColumn k160Columns[] = {
    { "LAB_NO", "노무번호", 52, Personal, 0 },
    { "LAB_K_NAME", "성명", 44, Personal, 0 },
    { "LAB_NAME", "노무등급", 40, Personal, 0 },
    { "CONT_NAME", "계약종류", 40, Personal, 0 },
    { "LABSEX", "성", 16, Personal, 0 },
    { "LAB_BGN_DATE", "계약시작일", 54, Personal, 0 },
    { "RESINO", "주민등록번호", 80, Personal, 0 },
    { "BANK_NAME", "거래은행", 44, Personal, 2 },
    { "BANK_ACCT_NO", "계좌번호", 76, Personal, 2 },
    { "AFF_NAME", "부 서 명", 60, Personal, 2 },
    { "TOT_WORK_DAY", "근무일수", 26, Work, 0 },
    { "TOT_HOLI_DAY", "유급휴무", 26, Work, 0 },
    { "TOT_OT_TIME", "연근시간", 26, Work, 0 },
    { "TOT_NI_TIME", "야근시간", 26, Work, 0 },
    { "EDUC_DAY", "교육일", 26, Work, 0 },
    { "ACCU_HOLI", "적치휴무", 26, Work, 0 },
    { "DAY_HOLI_CNT", "주휴일", 26, Work, 1 },
    { "YEAR_HOLI", "년차", 26, Work, 1 },
    { "B050_CNT", "휴업일수", 26, Work, 1 },
    { "DAY_COST", "일급", 38, Income, 0 },
    { "TIME_COST", "시급", 38, Income, 0 },
    { "TOT_WORK_AMOU", "근무지급", 38, Income, 0 },
    { "TOT_OT_AMOU", "연근금액", 38, Income, 0 },
    { "RETR_PAYM", "전월(+/-)", 38, Income, 0 },
    { "TOT_NI_AMOU", "심야금액", 38, Income, 0 },
    { "ALLW_AMOU", "기타수당", 38, Income, 0 },
    { "EDUC_AMOU", "교육수당", 38, Income, 0 },
    { "PAYM_HOLI", "적치휴무", 38, Income, 0 },
    { "ADD_BONUS_AMOU", "가산수당", 38, Income, 0 },
    { "DAY_HOLI_AMOU", "주휴수당", 38, Income, 1 },
    { "YEAR_AMOU", "년차", 38, Income, 1 },
    { "B050_AMT", "휴업수당", 38, Income, 1 },
    { "ALLW_ADD_AMOU", "추가소득", 38, Income, 1 },
    { "TOT_PAYM_AMOU", "지급총액", 40, Income, 0 },
    { "TAX_MEDI", "건강보험", 38, Deduction, 0 },
    { "TAX_ANNU", "국민연금", 38, Deduction, 0 },
    { "TAX_UNEM", "고용보험", 38, Deduction, 0 },
    { "RETR_ANNU", "국민소급", 38, Deduction, 0 },
    { "RETR_MEDI", "건강소급", 38, Deduction, 0 },
    { "RETR_UNEM", "고용소급", 38, Deduction, 0 },
    { "TAX_INCM", "갑 근 세", 38, Deduction, 0 },
    { "TAX_RESD", "주 민 세", 38, Deduction, 0 },
    { "DEDU_TOT", "기타공제", 38, Deduction, 0 },
    { "DEDU_ADD_AMOU", "기타공제2", 38, Deduction, 1 },
    { "DEDU_PAYM", "공제총액", 40, Deduction, 0 },
    { "PAYM_AMOU", "실수령액", 40, Deduction, 0 },
};
const char *const k160GroupCaptions[]
    = { "인   적   사   항", "근  무  성  적", "소   득   내   역", "공   제   내   역" };

constexpr double k160Line = 14; // pixels per line

struct PlacedColumn
{
    const LedgerColumn *column;
    double x;
};

// x advances only over kept columns, so a skipped one leaves no gap: the first work column starts
// at 326 by department and at 506 on the order form, which adds the 180 pixels of bank, account
// and department.
QList<PlacedColumn> ledgerColumns(bool byDept)
{
    QList<PlacedColumn> out;
    double x = 0;
    for (const LedgerColumn &c : k160Columns) {
        if (c.only == (byDept ? 2 : 1))
            continue;
        out << PlacedColumn { &c, x };
        x += c.width;
    }
    return out;
}

QRectF ledgerCell(const PlacedColumn &p, int line, int lines = 1)
{
    return QRectF(px(p.x), px(line * k160Line), px(p.column->width), px(lines * k160Line));
}

} // namespace

TfrmQGP160::TfrmQGP160(bool byDept, const QString &formName)
    : LedgerPrintForm(formName, QMarginsF(5, 15, 5, 5))
    , m_byDept(byDept)
{
    setWindowTitle(QStringLiteral("노무비 대장 출력"));
    qrpReport.setSource(&m_source);
    const QList<PlacedColumn> columns = ledgerColumns(byDept);
    // The right edge of the last kept column is the width of the whole line: 1592 pixels by
    // department, 1504 in the order form.
    const double width = columns.last().x + columns.last().column->width;
    m_designWidth = px(width);
    const QPen pen(Qt::black);

    // The page header: the title box of the base, the department or the order on the left, the
    // print and disposal dates on the right.
    qrbHeader->setKind(ReportBand::PageHeader);
    const double infoY = px(46);
    if (byDept) {
        qrlCondition->setVisible(false);
        qrbHeader->addLabel(QStringLiteral("qrlDeptCaption"), QRectF(0, infoY, px(40), px(16)),
            QStringLiteral("부서 : "), labCostPrintFont(9));
        qrbHeader->addField(QStringLiteral("qrlAFFR_NAME"), QRectF(px(40), infoY, px(500), px(16)),
            QStringLiteral("AFFR_NAME"), labCostPrintFont(9));
    } else {
        qrbHeader->addLabel(QStringLiteral("qrlConditionCaption"), QRectF(0, infoY, px(40), px(16)),
            QStringLiteral("조건 : "), labCostPrintFont(9));
        qrlCondition->setRect(QRectF(px(40), infoY, px(300), px(16)));
        qrlCondition->setFont(labCostPrintFont(9));
        qrlCondition->setText(QString());
    }
    qrbHeader->addLabel(QStringLiteral("qrlPrintDateCaption"), QRectF(px(width - 170), px(30), px(70), px(16)),
        QStringLiteral("출력일자 :"), labCostPrintFont(9));
    qrbHeader->addSystem(QStringLiteral("qrlPrintDate"), QRectF(px(width - 100), px(30), px(100), px(16)),
        ReportItem::PrintDate, labCostPrintFont(9));
    qrbHeader->addLabel(QStringLiteral("qrlDis_dateCaption"), QRectF(px(width - 170), infoY, px(70), px(16)),
        QStringLiteral("폐기일자 :"), labCostPrintFont(9));
    qrlDis_date = qrbHeader->addLabel(
        QStringLiteral("qrlDis_date"), QRectF(px(width - 100), infoY, px(100), px(16)), QString(), labCostPrintFont(9));

    // The column header: the groups over their columns, the captions under them.
    qrbColumnHeader = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumnHeader"), px(3 * k160Line));
    for (int g = Personal; g <= Deduction; ++g) {
        // -1 means no column of the group met yet, since 0 is a real left edge. The box runs from
        // the group's first column to its last, so these must stand together in the table, and
        // both forms need at least one per group. By department the work group spans 326 to 560.
        double from = -1, to = 0;
        for (const PlacedColumn &p : columns)
            if (p.column->group == g) {
                if (from < 0)
                    from = p.x;
                to = p.x + p.column->width;
            }
        const QRectF r(px(from), 0, px(to - from), px(k160Line));
        qrbColumnHeader->addShape(QStringLiteral("qrsGroup%1").arg(g), r, pen, QBrush(QColor(230, 230, 230)));
        qrbColumnHeader->addLabel(QStringLiteral("qrlGroup%1").arg(g), r, QString::fromUtf8(k160GroupCaptions[g]),
            labCostPrintFont(7, true), Qt::AlignCenter);
    }
    for (const PlacedColumn &p : columns) {
        const QString field = QLatin1String(p.column->field);
        qrbColumnHeader->addShape(QStringLiteral("qrsHead") + field, ledgerCell(p, 1, 2), pen, QBrush());
        qrbColumnHeader
            ->addLabel(QStringLiteral("qrlHead") + field, ledgerCell(p, 1, 2), QString::fromUtf8(p.column->caption),
                labCostPrintFont(6), Qt::AlignCenter)
            ->setWordWrap(true);
    }

    if (byDept) {
        // Each department starts a page of its own.
        qrbGroupHeader = qrpReport.addBand(ReportBand::GroupHeader, QStringLiteral("qrbGroupHeader"), 0);
        qrbGroupHeader->setGroupField(QStringLiteral("AFF_NAME"));
        qrbGroupHeader->setStartsNewPage(true);
    }

    // One line per labourer: each label named after its column.
    const QString detailFormat = byDept ? QStringLiteral("#,##0.#") : QStringLiteral("#,###.#");
    DetailBand1 = qrpReport.addBand(ReportBand::Detail, QStringLiteral("DetailBand1"), px(k160Line));
    DetailBand1->addShape(QStringLiteral("qrsDetail"), QRectF(0, 0, px(width), px(k160Line)), pen, QBrush());
    for (const PlacedColumn &p : columns) {
        const QString field = QLatin1String(p.column->field);
        // The group alone decides between text and number, here and in the sums: a numeric column
        // put among the personal ones would print left aligned, unformatted and without a sum.
        const bool number = p.column->group != Personal;
        ReportItem *i = DetailBand1->addField(QStringLiteral("qrl") + field,
            ledgerCell(p, 0).adjusted(px(1), 0, -px(1), 0), field, labCostPrintFont(6),
            number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The department pattern has a 0 as its last whole digit and so shows a zero; the order
        // form's has # there, which demands no digit.
        if (number)
            i->setFormat(detailFormat);
    }

    // Footers and summary: the head count under the personal columns, the sums under the others.
    double personalWidth = 0;
    // The last personal column wins, which gives the width of the whole group because these
    // columns come first and start at 0.
    for (const PlacedColumn &p : columns)
        if (p.column->group == Personal)
            personalWidth = p.x + p.column->width;
    // Fills one totals band; the prefix keeps the item names of the group footer and the summary
    // apart. The head count shares the personal width: at 326 pixels its boxes cover 0 to 163, 163
    // to 244.5 and 248.5 to 326.
    auto sums = [&](ReportBand *band, const QString &prefix, const QString &caption) {
        band->addShape(prefix + QStringLiteral("Box"), QRectF(0, 0, px(width), px(k160Line + 4)), pen, QBrush());
        addHeadCount(band, prefix, caption, QRectF(0, px(2), px(personalWidth / 2), px(k160Line)),
            QRectF(px(personalWidth / 2), px(2), px(personalWidth / 4), px(k160Line)),
            QRectF(px(personalWidth * 3 / 4 + 4), px(2), px(personalWidth / 4 - 4), px(k160Line)),
            labCostPrintFont(8, true));
        for (const PlacedColumn &p : columns)
            if (p.column->group != Personal) {
                const QString field = QLatin1String(p.column->field);
                band->addSum(prefix + field, ledgerCell(p, 0).translated(0, px(2)).adjusted(px(1), 0, -px(1), 0), field,
                    QStringLiteral("#,###.#"), labCostPrintFont(6));
            }
    };
    if (byDept) {
        qrbGrpFoot = qrpReport.addBand(ReportBand::GroupFooter, QStringLiteral("qrbGrpFoot"), px(k160Line + 6));
        // Taken from the header so that both bands break on the same field; the header must
        // therefore exist by now.
        qrbGrpFoot->setGroupField(qrbGroupHeader->groupField());
        sums(qrbGrpFoot, QStringLiteral("qrlGroup"), QStringLiteral("합계 인원"));
    }
    QRBand1 = qrpReport.addBand(ReportBand::Summary, QStringLiteral("QRBand1"), px(k160Line + 6));
    sums(QRBand1, QStringLiteral("qrlTot"), QStringLiteral("총계 인원"));
}

// The form takes ownership and the source gets only a plain pointer to the same data set. m_source
// is declared after m_rows, so it is destroyed first.
void TfrmQGP160::setRows(std::unique_ptr<insa::data::DataSet> rows)
{
    m_rows = std::move(rows);
    m_source.setDataSet(m_rows.get());
}

void TfrmQGP160::setMonth(const QString &shownMonth, const QDate &today)
{
    qrlTitle->setText(shownMonth + QStringLiteral(" 노무비 대장"));
    qrpReport.setTitle(qrlTitle->text());
    // addYears falls back to the last valid day of the month: 2024-02-29 gives 2029-02-28.
    qrlDis_date->setText(today.addYears(5).toString(Qt::ISODate));
}

void TfrmQGP160::setA3Paper()
{
    // The paper is set first because the zoom has to fit the width it leaves. The wider department
    // form gets the smaller value, 30 against 40.
    setA3(m_byDept ? 30 : 40);
    fitZoom(m_designWidth);
}

TfrmQGP160_1::TfrmQGP160_1()
    : TfrmQGP160(true, QStringLiteral("frmQGP160_1"))
{
}

TfrmQGP160_2::TfrmQGP160_2()
    : TfrmQGP160(false, QStringLiteral("frmQGP160_2"))
{
}
