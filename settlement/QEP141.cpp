/*
 * Draws a fixed ledger page in the constructor and fills it from one year-end row at a time.
 * buildForm places the parties and two month tables, each helper returning the y where the next
 * part starts. rowValues merges the company's texts with the month and total texts that
 * ledgerValues makes from the row and totalStems. Its keys are the form's field names with qrl in
 * front, so the two must be kept in step.
 */
#include "settlement/QEP141.h"

#include "platform/data/DataSet.h"

using namespace insa;

TfrmQEP141::TfrmQEP141(QWidget *parent)
    : TfrmWithholdingLedger(QStringLiteral("frmQEP141"), QStringLiteral("소득자별근로소득원천징수부 출력"), parent)
{
    buildForm();
}

// Built on the first call and then shared, so the returned reference stays valid. A month column
// is not totalled just by being drawn: its stem has to be listed here as well. YCAL_FTAX_OTH_NAME
// is left out because it holds text.
const QStringList &TfrmQEP141::totalStems()
{
    static const QStringList stems { QStringLiteral("YCAL_SAL_AMT"), QStringLiteral("YCAL_BON1_AMT"),
        QStringLiteral("YCAL_BON2_AMT"), QStringLiteral("YCAL_TOT_AMT"), QStringLiteral("YCAL_TAX_AMT"),
        QStringLiteral("YCAL_FTAX_FORG_AMT"), QStringLiteral("YCAL_FTAX_NIGHT_AMT"),
        QStringLiteral("YCAL_FTAX_OTH_AMT"), QStringLiteral("YCAL_TAX_INCM_AMT"), QStringLiteral("YCAL_TAX_RESD_AMT"),
        QStringLiteral("YCAL_TAX_SPC_AMT"), QStringLiteral("YCAL_NPNS_AMT"), QStringLiteral("YCAL_HINS_AMT"),
        QStringLiteral("YCAL_EINS_AMT"), QStringLiteral("YCAL_UNIN_AMT") };
    return stems;
}

void TfrmQEP141::buildForm()
{
    const double W = qrpReport.contentWidth();
    text(0, 0, 100, 5, QStringLiteral("[별지 제25호 서식(1)]  <개정 2009.4.14>"), 7, left);
    box(0, 6, W, 14, 0.5);
    text(0, 6, W - 50, 14, QStringLiteral("소 득 자 별 근 로 소 득 원 천 징 수 부"), 15, Qt::AlignCenter, true);
    box(W - 50, 6, 50, 14);
    text(W - 50, 6, 20, 14, QStringLiteral("귀속연도"), 9);
    value(W - 30, 6, 30, 14, QStringLiteral("YCAL_YEAR"), 11, Qt::AlignCenter, false);

    // The withholding company and the earner: two lines each, a caption and its field, and a
    // second pair on the right where there is one.
    const double rowH = 7;
    // A line has four slots: caption, field, second caption, second field. A null slot is skipped,
    // so the family count line can have a caption at the left and only its value at the right.
    const struct
    {
        const char *party;
        const char *lines[2][4];
    } parties[] = {
        { "징수의무자",
            { { "법 인 명(상호)", "CompanyName", "대 표 자", "ReportOwnerName" },
                { "사업자등록번호", "BusinessNo", nullptr, nullptr } } },
        { "소  득  자",
            { { "성    명", "EMP_K_NAME", "주민등록번호", "EMP_SOC_ID" },
                { "공제대상가족의 수 (본인ㆍ배우자를 각각 1인으로 봄)", nullptr, nullptr, "YCAL_HM1D_CNT" } } },
    };
    double y = 21;
    for (const auto &p : parties) {
        box(0, y, 24, rowH * 2);
        text(0, y, 24, rowH * 2, QString::fromUtf8(p.party), 9);
        for (const auto &line : p.lines) {
            box(24, y, W - 24, rowH);
            // Without a field beside it the caption may run on: 25 + 120 ends at 145, just short
            // of the right-hand value at 148. With a field it must end at 59.
            text(25, y, line[1] ? 34 : 120, rowH, QString::fromUtf8(line[0]), 8.5, left);
            if (line[1])
                value(59, y, 60, rowH, QLatin1String(line[1]), 9, left, false);
            if (line[2])
                text(120, y, 28, rowH, QString::fromUtf8(line[2]), 8.5, left);
            if (line[3])
                value(148, y, W - 148, rowH, QLatin1String(line[3]), 9, left, false);
            y += rowH;
        }
    }
    y += 3;

    // Pay and exempt pay.
    const double lineH = 6, titleH = 10, points = 7.5;
    box(16, y, 111, 6);
    text(16, y, 111, 6, QStringLiteral("근  로  소  득  지  급  명  세"), 8.5);
    box(127, y, W - 127, 6);
    text(127, y, W - 127, 6, QStringLiteral("비   과   세   소   득"), 8.5);
    y += 6;
    // The month column has no stem; its fields take the prefix passed in. The last column gets
    // what the others leave, W - 167, so changing a width means changing that number too.
    y = monthTable(0, y, QStringLiteral("YCAL_PAY_YM_1_"),
        { { "지급연월", nullptr, 16 }, { "급여액", "YCAL_SAL_AMT", 19 }, { "상여액", "YCAL_BON1_AMT", 19 },
            { "인정\n상여", "YCAL_BON2_AMT", 18 }, { "계", "YCAL_TOT_AMT", 19 },
            { "간이세액표등\n에의한소득세", "YCAL_TAX_AMT", 20 }, { "국 외 근 로\n소 득", "YCAL_FTAX_FORG_AMT", 19 },
            { "야간근로", "YCAL_FTAX_NIGHT_AMT", 18 }, { "기타\n(명칭)", "YCAL_FTAX_OTH_NAME", 19 },
            { "기타\n(금액)", "YCAL_FTAX_OTH_AMT", W - 167 } },
        titleH, lineH, points);
    y += 4;

    // Withheld tax and the company's own deductions.
    box(16, y, 84, 6);
    text(16, y, 84, 6, QStringLiteral("근  로  소  득  원  천  징  수  액"), 8.5);
    // The month column of 16 and four tax columns of 21 end at 100, where this heading takes over.
    box(100, y, W - 100, 6);
    text(100, y, W - 100, 6, QStringLiteral("징수의무자 자체증빙 지출액(소득공제)"), 8.5);
    y += 6;
    y = monthTable(0, y, QStringLiteral("YCAL_PAY_YM_2_"),
        { { "지급연월", nullptr, 16 }, { "감면세액", "YCAL_TAX_DAMT", 21 }, { "소득세", "YCAL_TAX_INCM_AMT", 21 },
            { "주민세", "YCAL_TAX_RESD_AMT", 21 }, { "농어촌\n특별세", "YCAL_TAX_SPC_AMT", 21 },
            { "연금보험", "YCAL_NPNS_AMT", 21 }, { "건강보험", "YCAL_HINS_AMT", 21 },
            { "고용보험", "YCAL_EINS_AMT", 21 }, { "기부금", "YCAL_UNIN_AMT", W - 163 } },
        titleH, lineH, points);
    y += 4;
    text(W - 110, y, 22, 6, QStringLiteral("작성일자 :"), 9, left);
    dateLine(W - 88, y, 6, QStringLiteral("ReportDateYear"), QStringLiteral("ReportDateMon"),
        QStringLiteral("ReportDateDay"));
    text(W - 90, y + 8, 90, 5, QStringLiteral("210㎜×297㎜(신문용지 54g/㎡)"), 7, Qt::AlignRight | Qt::AlignVCenter);
}

QHash<QString, QString> TfrmQEP141::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v = companyValues(QString());
    // Inserting a hash replaces equal keys, so the order matters: ledger texts win over company
    // texts, and the single entries below win over both.
    v.insert(ledgerValues(row, totalStems()));
    v.insert(QStringLiteral("qrlYCAL_YEAR"), requiredText(row, "YCAL_YEAR"));
    const QString end = requiredText(row, "YCAL_END_DATE");
    // Cuts by position, which expects a date like 2009-12-31: year 2009, month 12. An empty date
    // gives empty parts. The day is set to empty text, so only year and month are printed.
    v.insert(QStringLiteral("qrlReportDateYear"), end.left(4));
    v.insert(QStringLiteral("qrlReportDateMon"), end.mid(5, 2));
    v.insert(QStringLiteral("qrlReportDateDay"), QString());
    return v;
}
