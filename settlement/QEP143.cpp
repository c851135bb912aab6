/*
 * Lays out one earner's year on a single detail band: the month tables and the tax details on the
 * left, the settlement items in two columns on the right. The constructor picks the paper, sizes
 * the band and places the cells once; a value cell only names its field. For a printed row,
 * rowValues() gathers the texts from the ledger and settlement helpers of the base class.
 * Positions are computed here from kWidth and kHeight and not from the page, so setA3() can follow
 * the constructor without placing the cells again.
 */
#include "settlement/QEP143.h"

#include "platform/data/DataSet.h"

using namespace insa;

namespace {

// The sheet is designed to fit both papers: the width of Ledger portrait, the height of A3
// landscape.
constexpr double kWidth = 249;
// A3 landscape is 297 mm high; less the margins of 10 and 8 that leaves 279, so 272 fits. Ledger
// portrait is 279.4 mm wide; less twice 15 that leaves 249.4, so 249 fits. A change of margin or
// constant has to keep both sums.
constexpr double kHeight = 272;

} // namespace

TfrmQEP143::TfrmQEP143(QWidget *parent)
    : TfrmWithholdingLedger(QStringLiteral("frmQEP143"), QStringLiteral("소득자별근로소득원천징수부 출력"), parent)
{
    setLedger();
    qrbDetail->setHeight(kHeight);
    buildForm();
}

void TfrmQEP143::setLedger()
{
    qrpReport.setPageSize(QPageSize(QSizeF(279.4, 431.8), QPageSize::Millimeter, QStringLiteral("Ledger")));
    qrpReport.setOrientation(QPageLayout::Portrait);
    qrpReport.setMargins(QMarginsF(15, 10, 15, 8));
}

void TfrmQEP143::setA3()
{
    // 420 mm less twice 30 leaves 360, so the width is no limit here; the height is the tight
    // side.
    qrpReport.setPageSize(QPageSize(QPageSize::A3));
    qrpReport.setOrientation(QPageLayout::Landscape);
    qrpReport.setMargins(QMarginsF(30, 10, 30, 8));
}

const QStringList &TfrmQEP143::totalStems()
{
    // Built on the first call and shared by later ones. YCAL_FTAX_OTH_NAME is in a month table but
    // not here, as names cannot be added up.
    static const QStringList stems { QStringLiteral("YCAL_SAL_AMT"), QStringLiteral("YCAL_BON1_AMT"),
        QStringLiteral("YCAL_BON2_AMT"), QStringLiteral("YCAL_TOT_AMT"), QStringLiteral("YCAL_TAX_AMT"),
        QStringLiteral("YCAL_FTAX_NIGHT_AMT"), QStringLiteral("YCAL_FTAX_OTH_AMT"), QStringLiteral("YCAL_TAX_INCM_AMT"),
        QStringLiteral("YCAL_TAX_RESD_AMT"), QStringLiteral("YCAL_TAX_SPC_AMT") };
    return stems;
}

void TfrmQEP143::buildForm()
{
    const double W = kWidth;
    box(0, 0, W, 10, 0.5);
    text(0, 0, W, 10, QStringLiteral("소 득 자 별 근 로 소 득 원 천 징 수 부"), 14, Qt::AlignCenter, true);
    const double lineH = 5, titleH = 8, points = 6.5;
    double y = 11;
    text(0, y, 12, 6, QStringLiteral("사번"), 8, left);
    value(12, y, 30, 6, QStringLiteral("EMP_NO"), 8.5, left, false);
    text(46, y, 12, 6, QStringLiteral("성명"), 8, left);
    value(58, y, 30, 6, QStringLiteral("EMP_K_NAME"), 8.5, left, false);
    text(92, y, 24, 6, QStringLiteral("주민등록번호"), 8, left);
    value(116, y, 30, 6, QStringLiteral("EMP_SOC_ID"), 8.5, left, false);
    y += 8;

    // The months: pay and exempt pay, then the withheld tax.
    const double leftW = 138;
    // The first eight widths add up to 122 and the last column takes the rest, 138 - 122 = 16, so
    // the table is exactly leftW wide. When one of the widths changes, the 122 must change with
    // it.
    y = monthTable(0, y, QStringLiteral("YCAL_PAY_YM_1_"),
        { { "지급연월", nullptr, 14 }, { "급여액", "YCAL_SAL_AMT", 16 }, { "상여액", "YCAL_BON1_AMT", 15 },
            { "인정\n상여", "YCAL_BON2_AMT", 13 }, { "계", "YCAL_TOT_AMT", 16 },
            { "간이세액표등\n에의한소득세", "YCAL_TAX_AMT", 16 }, { "야간근로", "YCAL_FTAX_NIGHT_AMT", 14 },
            { "기타\n(명칭)", "YCAL_FTAX_OTH_NAME", 18 }, { "기타\n(금액)", "YCAL_FTAX_OTH_AMT", leftW - 122 } },
        titleH, lineH, points);
    y += 3;
    y = monthTable(0, y, QStringLiteral("YCAL_PAY_YM_2_"),
        { { "지급연월", nullptr, 14 }, { "감면세액", "YCAL_TAX_DAMT", 18 }, { "소득세", "YCAL_TAX_INCM_AMT", 18 },
            { "주민세", "YCAL_TAX_RESD_AMT", 18 }, { "농어촌\n특별세", "YCAL_TAX_SPC_AMT", 18 } },
        titleH, lineH, points);
    y += 3;
    text(0, y, leftW, 5, QStringLiteral("세        액        명        세"), 8, Qt::AlignCenter, true);
    taxTable(0, y + 5, leftW, 5, points);

    // The settlement: the previous employers, the receipt's lines and the sheet's own figures,
    // caption and amount in two columns on the right.
    static const ReceiptItem employers[]
        = { { "종(전)1 급여", "YCAL1_SAL_TOT_AMT" }, { "종(전)1 상여", "YCAL1_BON1_TOT_AMT" },
              { "종(전)1 인정상여", "YCAL1_BON2_TOT_AMT" }, { "종(전)1 국민연금", "YCAL1_NPNS_AMT" },
              { "종(전)1 건강보험", "YCAL1_HINS_AMT" }, { "종(전)1 고용보험", "YCAL1_EINS_AMT" },
              { "종(전)2 급여", "YCAL2_SAL_TOT_AMT" }, { "종(전)2 상여", "YCAL2_BON1_TOT_AMT" },
              { "종(전)2 인정상여", "YCAL2_BON2_TOT_AMT" }, { "종(전)2 국민연금", "YCAL2_NPNS_AMT" },
              { "종(전)2 건강보험", "YCAL2_HINS_AMT" }, { "종(전)2 고용보험", "YCAL2_EINS_AMT" } };
    QList<ReceiptItem> items(std::begin(employers), std::end(employers));
    items << settlementItems();
    static const ReceiptItem own[] = { { "배우자", "YCAL_HM1D_MATE_YN" }, { "부양가족수", "YCAL_HM1D_FAM_CNT" },
        { "경로우대인원", "YCAL_HM2D_OLD_CNT" }, { "경로우대(70세)인원", "YCAL_HM2D_OLD70_CNT" },
        { "장애인인원", "YCAL_HM2D_OBS_CNT" }, { "부녀자", "YCAL_HM2D_WOMN_YN" },
        { "자녀양육인원", "YCAL_HM2D_REAR_CNT" }, { "연금보험료", "YCAL_PENS_DAMT_DISP" },
        { "건강보험료", "YCAL_SPCD_1_HINS_AMT" }, { "고용보험료", "YCAL_SPCD_1_EINS_AMT" },
        { "보장성보험명", "YCAL_SPCD_1_GINS_1_NAME" }, { "보장성보험", "YCAL_SPCD_1_GINS_1_AMT" },
        { "장애인전용보험", "YCAL_SPCD_1_GINS_OBS_AMT" }, { "일반의료비", "YCAL_SPCD_2_NORM_AMT" },
        { "본인등의료비", "YCAL_SPCD_2_OLD_AMT" }, { "본인교육비", "YCAL_SPCD_3_SELF_AMT" },
        { "취학전인원", "YCAL_SPCD_3_BEFR_CNT" }, { "취학전교육비", "YCAL_SPCD_3_BEFR_AMT" },
        { "초중고인원", "YCAL_SPCD_3_SCH_CNT" }, { "초중고교육비", "YCAL_SPCD_3_SCH_AMT" },
        { "대학생인원", "YCAL_SPCD_3_UNIV_CNT" }, { "대학교육비", "YCAL_SPCD_3_UNIV_AMT" },
        { "장애인교육인원", "YCAL_SPCD_3_OBS_CNT" }, { "장애인교육비", "YCAL_SPCD_3_OBS_AMT" },
        { "주택마련저축등", "YCAL_SPCD_4_1_AMT" }, { "장기주택이자(15년)", "YCAL_SPCD_4_3_I_REFN_AMT" },
        { "장기주택이자(30년)", "YCAL_SPCD_4_4_I_REFN_AMT" }, { "법정기부금", "YCAL_SPCD_5_ALL_AMT" },
        { "특례기부금", "YCAL_SPCD_5_KNOW_1_AMT" }, { "지정기부금", "YCAL_SPCD_5_KNOW_2_AMT" },
        { "정치자금", "YCAL_SPCD_5_POLI_AMT" }, { "노조비", "YCAL_SPCD_5_TRUN_AMT" }, { "혼인", "YCAL_SPCD_6_1_AMT" },
        { "이사", "YCAL_SPCD_6_2_AMT" }, { "장례", "YCAL_SPCD_6_3_AMT" }, { "개인연금저축", "YCAL_NTXD_1_AMT" },
        { "연금저축", "YCAL_NTXD_2_AMT" }, { "투자조합출자1", "YCAL_NTXD_3_1_AMT" },
        { "투자조합출자2", "YCAL_NTXD_3_2_AMT" }, { "신용카드", "YCAL_NTXD_4_1_AMT" },
        { "학원지로납부", "YCAL_NTXD_4_2_AMT" }, { "직불카드", "YCAL_NTXD_4_3_AMT" },
        { "우리사주출연금", "YCAL_NTXD_5_AMT_D" } };
    for (const ReceiptItem &item : own)
        items << item;

    // y was 11 + 8 = 19 when the first month table began, so top = 19 lines the right half up with
    // the left.
    const double x0 = leftW + 4, blockW = W - x0, top = 19;
    text(x0, top, blockW, 5, QStringLiteral("연    말    정    산"), 8, Qt::AlignCenter, true);
    // Rounded up, so an odd count leaves the spare item in the left column: 81 items give 41 left
    // and 40 right. Rounded down to 40, item 80 would get row 80 % 40 = 0 and land on item 40.
    const int half = int(items.size() + 1) / 2;
    // The rows share 272 - 19 - 6 = 247 mm, from 24 down to 271. More items make the rows lower
    // instead of running off the sheet; 41 rows are about 6 mm each.
    const double itemH = (kHeight - top - 6) / half, colW = blockW / 2;
    for (int i = 0; i < items.size(); ++i) {
        const double x = x0 + (i < half ? 0 : colW), iy = top + 5 + (i % half) * itemH;
        box(x, iy, colW, itemH, 0.2);
        text(x + 0.5, iy, colW * 0.55, itemH, QString::fromUtf8(items[i].caption), 6, left);
        value(x + colW * 0.55, iy, colW * 0.45, itemH, QString::fromUtf8(items[i].field), 6,
            Qt::AlignRight | Qt::AlignVCenter, false);
    }
}

QHash<QString, QString> TfrmQEP143::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v = ledgerValues(row, totalStems());
    // The settlement values go in second, so they win where both hashes hold the same key.
    v.insert(settlementValues(row));
    return v;
}
