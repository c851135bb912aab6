/*
 * Prints one certificate per row on a form that the constructor places once. A column shown as it
 * stands gets its text through rendered(), which blanks a numeric zero; texts that are composed or
 * repeated come from rowValues(), keyed by the name of the print field. Such a key is "qrl" plus
 * the name given to value() or dateLine(), except QRLabel28, which is added to the band under that
 * very name. Keys must match to the letter, capitals included, as in ReportDateDAY2.
 */
#include "settlement/QEP144.h"

#include "platform/data/DataSet.h"

using namespace insa;

namespace {

const QString kNoTaxNote = QStringLiteral("※위 대상자의 급여액에는 비과세 소득이 없습니다.");

} // namespace

TfrmQEP144::TfrmQEP144(QWidget *parent)
    : TfrmReceiptForm(QStringLiteral("frmQEP144"), QStringLiteral("소득세 원천징수영수증"),
        QStringLiteral("소득세 원천징수영수증"), parent)
{
    buildForm();
}

void TfrmQEP144::buildForm()
{
    // The layout is a running y that ends at 241, inside the 262 mm frame: 85 after the
    // applicant's rows, 178 after the months, 206 at the date line. An added row moves all that
    // follows, so this sum has to be checked again.
    const double W = qrpReport.contentWidth();
    double y = 0;
    box(0, 0, W, 262, 0.5);
    text(4, 2, 40, 6, QStringLiteral("발급번호"), 9, left);
    value(24, 2, 30, 6, QStringLiteral("RCAL_MNG_NO"), 9, left, false);
    text(0, 10, W, 12, QStringLiteral("갑종근로소득에 대한 소득세원천징수증명서"), 16, Qt::AlignCenter, true);
    box(W - 30, 4, 26, 14);
    text(W - 30, 4, 26, 7, QStringLiteral("처리기간"), 8);
    text(W - 30, 11, 26, 7, QStringLiteral("즉   시"), 8);
    y = 26;

    // The applicant and the withholding company (boxes ① to ⑪).
    const double rowH = 8, capW = 38, half = W / 2;
    // Captures y by reference and draws on the current row without moving it; the caller adds rowH
    // once the row is full, after two halves or one pair of width W.
    const auto pair = [&](double x, double w, const QString &caption, const QString &field, bool isField) {
        box(x, y, capW, rowH);
        text(x, y, capW, rowH, caption, 8.5);
        if (isField) {
            value(x + capW, y, w - capW, rowH, field, 9, left);
        } else {
            box(x + capW, y, w - capW, rowH);
            text(x + capW + 1, y, w - capW - 2, rowH, field, 9, left);
        }
    };
    pair(0, half, QStringLiteral("① 성        명"), QStringLiteral("EMP_K_NAME"), true);
    pair(half, half, QStringLiteral("②주 민 등 록 번 호"), QStringLiteral("EMP_SOC_ID"), true);
    y += rowH;
    pair(0, W, QStringLiteral("③ 주소또는거소"), QStringLiteral("EMP_ADDR"), true);
    y += rowH;
    pair(0, half, QStringLiteral("④ 상호또는명칭"), QStringLiteral("CompanyName"), true);
    pair(half, half, QStringLiteral("⑤ 사업자등록번호"), QStringLiteral("BusinessNo"), true);
    y += rowH;
    pair(0, W, QStringLiteral("⑥ 사업장소재지"), QStringLiteral("Address"), true);
    y += rowH;
    pair(0, half, QStringLiteral("⑦ 대   표   자"), QStringLiteral("OwnerName"), true);
    pair(half, half, QStringLiteral("⑧주민(법인)등록번호"), QStringLiteral("IncorporationNo"), true);
    y += rowH;
    pair(0, W, QStringLiteral("⑨증명서의 사용목적"), QStringLiteral("CERT_USE"), true);
    y += rowH;
    pair(0, half, QStringLiteral("⑩제출처"), QStringLiteral("CERT_SUBM_NAME"), true);
    pair(half, half, QStringLiteral("⑪소요수량"), QStringLiteral("CERT_APPL_CNT"), true);
    y += rowH + 3;

    // Twelve months of pay and tax.
    const double cols[] = { 0, 40, 90, 140, W };
    const char *heads[] = { "연 월", "급 여 액", "세  액", "납부연월일" };
    const double lineH = 6.5;
    for (int c = 0; c < 4; ++c) {
        box(cols[c], y, cols[c + 1] - cols[c], lineH);
        text(cols[c], y, cols[c + 1] - cols[c], lineH, QString::fromUtf8(heads[c]), 9, Qt::AlignCenter, true);
    }
    y += lineH;
    for (int m = 1; m <= 12; ++m) {
        // Two digits with a leading zero, so March reads PAY_YM_03, ALLW_AMT_03, DEDU_AMT_03 and
        // PAY_DATE_03.
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        value(cols[0], y, cols[1] - cols[0], lineH, QStringLiteral("PAY_YM_") + mm, 9, Qt::AlignCenter);
        value(cols[1], y, cols[2] - cols[1], lineH, QStringLiteral("ALLW_AMT_") + mm, 9);
        value(cols[2], y, cols[3] - cols[2], lineH, QStringLiteral("DEDU_AMT_") + mm, 9);
        value(cols[3], y, cols[4] - cols[3], lineH, QStringLiteral("PAY_DATE_") + mm, 9, Qt::AlignCenter);
        y += lineH;
    }
    box(cols[0], y, cols[1], lineH);
    text(cols[0], y, cols[1], lineH, QStringLiteral("계"), 9, Qt::AlignCenter, true);
    value(cols[1], y, cols[2] - cols[1], lineH, QStringLiteral("ALLW_TOT_AMT"), 9);
    value(cols[2], y, cols[3] - cols[2], lineH, QStringLiteral("DEDU_TOT_AMT"), 9);
    box(cols[3], y, cols[4] - cols[3], lineH);
    y += lineH + 2;
    qrbDetail->addField(QStringLiteral("QRLabel28"), QRectF(4, y, W - 8, 6), QStringLiteral("QRLabel28"),
        QFont(QStringLiteral("굴림체"), 9));
    y += 10;

    // Statement, date and signatures.
    text(8, y, W - 16, 14,
        QStringLiteral(
            "소득세법시행규칙 제90조의 규정에 의하여 발급일 현재 위와 같이 원천징수하였음을 증명하여 주시기 바랍니다."),
        10, left);
    y += 18;
    dateLine(60, y, 7, QStringLiteral("ReportDateYear2"), QStringLiteral("ReportDateMon2"),
        QStringLiteral("ReportDateDAY2"));
    y += 10;
    text(40, y, 50, 7, QStringLiteral("신청인"), 10, left);
    // A second name for the same column, so the signature can print the name spaced out while box
    // ① keeps it plain.
    value(90, y, 50, 7, QStringLiteral("EMP_K_NAME2"), 10, left, false);
    text(140, y, 40, 7, QStringLiteral("(서명 또는 인)"), 9, left);
    y += 9;
    text(40, y, 50, 7, QStringLiteral("증명자(원천징수의무자)"), 10, left);
    value(90, y, 70, 7, QStringLiteral("CompanyName2"), 10, left, false);
    y += 9;
    text(40, y, 50, 7, QStringLiteral("대표이사"), 10, left);
    value(90, y, 50, 7, QStringLiteral("ReportOwnerName"), 10, left, false);
    text(140, y, 40, 7, QStringLiteral("(서명 또는 인)"), 9, left);
    text(W - 90, 264, 90, 5, QStringLiteral("210㎜×297㎜(일반용지 54g/㎡(재활용품))"), 7,
        Qt::AlignRight | Qt::AlignVCenter);
}

QString TfrmQEP144::rendered(const data::DataSet &row, const QString &field) const
{
    const QString text = TfrmReceiptForm::rendered(row, field);
    // The field's type decides as well as the text: a text column holding "0" still prints, and a
    // field the row does not have keeps the base's result. Only the exact text "0" is blanked, and
    // for any numeric column, not just the amounts.
    const data::Field *f = row.findField(field);
    return f && f->isNumeric() && text == QLatin1String("0") ? QString() : text;
}

QHash<QString, QString> TfrmQEP144::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v = companyValues(QStringLiteral("    "));
    const QString no = requiredText(row, "RCAL_MNG_NO");
    // The first four and the last four characters around a hyphen: "20070012" prints as
    // "2007-0012". The number has to be eight characters long for nothing to be lost or repeated;
    // an empty one stays empty instead of printing a bare hyphen.
    v.insert(QStringLiteral("qrlRCAL_MNG_NO"), no.isEmpty() ? QString() : no.left(4) + u'-' + no.right(4));
    v.insert(QStringLiteral("qrlEMP_K_NAME2"), spaced(requiredText(row, "EMP_K_NAME"), QStringLiteral("  ")));
    v.insert(QStringLiteral("qrlReportDateYear2"), requiredText(row, "ReportDateYear"));
    v.insert(QStringLiteral("qrlReportDateMon2"), requiredText(row, "ReportDateMon"));
    v.insert(QStringLiteral("qrlReportDateDAY2"), requiredText(row, "ReportDateDay"));
    v.insert(QStringLiteral("QRLabel28"), requiredText(row, "NO_TAX") == QLatin1String("0") ? kNoTaxNote : QString());
    return v;
}
