/*
 * Draws the earned income receipt as one tall band, scaled down to a page, and fills it from a
 * year-end row. buildForm goes from title to signature with a running y, mostly by looping over
 * small tables of captions and field names. rowValues starts with the company texts and adds title
 * marks, choice boxes, settlement figures and the issue date. Later entries replace earlier ones
 * with the same key, and the keys are the form's field names with qrl in front.
 */
#include "settlement/QEP142.h"

#include "platform/data/DataSet.h"

using namespace insa;

namespace {

// The mark of a box that the row's value chooses.
QString mark(bool chosen)
{
    return chosen ? QStringLiteral("■") : QStringLiteral("□");
}

} // namespace

TfrmQEP142::TfrmQEP142(QWidget *parent)
    : TfrmReceiptForm(QStringLiteral("frmQEP142"), QStringLiteral("근로소득원천징수영수증 출력"),
        QStringLiteral("근로소득원천징수영수증"), parent)
{
    // The whole receipt, down to the signature, on one A4 page: drawn at 88 per cent.
    qrpReport.setZoom(88);
    // At 88 per cent a height of 312 comes to about 274.6, within the 297 of an A4 page. Zoom and
    // height are set before buildForm, which takes its width from the report.
    qrbDetail->setHeight(312);
    buildForm();
}

void TfrmQEP142::buildForm()
{
    const double W = qrpReport.designWidth();
    text(0, 0, 90, 5, QStringLiteral("[별지 제24호 서식(1)]  [2004.3.5.개정]"), 7, left);

    // Title pair with their check boxes and the copy line.
    box(0, 6, W, 22, 0.5);
    // The two title boxes are added to the band directly because they need their own font. They
    // therefore carry the full name with qrl, where value is given the name without it.
    // titleValues supplies their marks according to CopyKind.
    qrbDetail->addField(QStringLiteral("qrlTitle1Check"), QRectF(40, 8, 6, 7), QStringLiteral("qrlTitle1Check"),
        QFont(QStringLiteral("굴림체"), 12));
    text(46, 8, 70, 7, QStringLiteral("근로소득원천징수영수증"), 14, left, true);
    qrbDetail->addField(QStringLiteral("qrlTitle2Check"), QRectF(40, 16, 6, 7), QStringLiteral("qrlTitle2Check"),
        QFont(QStringLiteral("굴림체"), 12));
    text(46, 16, 70, 7, QStringLiteral("근로소득지급조서"), 14, left, true);
    value(120, 11, 60, 8, QStringLiteral("TitleKind"), 11, Qt::AlignCenter, false);
    text(150, 22, 20, 5, QStringLiteral("관리번호"), 8);
    value(168, 22, 18, 5, QStringLiteral("RCAL_MNG_NO"), 8, Qt::AlignCenter, false);

    // Residence boxes.
    double y = 29;
    // Both answers of a question have their own field, and rowValues marks exactly one of the two.
    const struct
    {
        const char *caption;
        const char *yes;
        const char *yesField;
        const char *no;
        const char *noField;
    } residence[] = {
        { "거주구분", "거주자", "RESIDENT_Y", "비거주자", "RESIDENT_N" },
        { "내외국인", "내국인", "CNTRY_I", "외 국 인", "CNTRY_O" },
        { "외국인단일세율적용", "여", "FORG_Y", "부", "FORG_N" },
    };
    for (const auto &r : residence) {
        box(0, y, W, 6);
        text(2, y, 50, 6, QString::fromUtf8(r.caption), 9, left);
        text(60, y, 25, 6, QString::fromUtf8(r.yes), 9, left);
        value(85, y, 6, 6, QString::fromUtf8(r.yesField), 9, Qt::AlignCenter, false);
        text(100, y, 25, 6, QString::fromUtf8(r.no), 9, left);
        value(125, y, 6, 6, QString::fromUtf8(r.noField), 9, Qt::AlignCenter, false);
        y += 6;
    }
    // These captions sit inside the first two residence rows, whose tops are 29 and 29 + 6 = 35.
    // The heights are written out, so moving the residence block means moving these four items as
    // well.
    text(140, 29, 20, 6, QStringLiteral("거주지국"), 8);
    value(160, 29, 26, 6, QStringLiteral("EMP_CNTRY_NAME"), 8, Qt::AlignCenter, false);
    text(140, 35, 20, 6, QStringLiteral("국가코드"), 8);
    value(160, 35, 26, 6, QStringLiteral("EMP_CNTRY_CODE"), 8, Qt::AlignCenter, false);

    // The issuer (company) and the earner.
    y += 1;
    const double rowH = 6.5;
    const struct
    {
        const char *caption;
        const char *field;
        double x, w;
        const char *caption2;
        const char *field2;
    } people[] = {
        { "①법인명(상호)", "CompanyName", 0, 0, "②대표자(성명)", "OwnerName" },
        { "③사업자등록번호", "BusinessNo", 0, 0, "④주민(법인)등록번호", "IncorporationNo" },
        { "⑤소재지(주소)", "Address", 0, 0, nullptr, nullptr },
        { "⑥성명", "EMP_K_NAME", 0, 0, "⑦주민등록번호", "EMP_SOC_ID" },
        { "⑧주소", "EMP_ADDR", 0, 0, nullptr, nullptr },
    };
    for (const auto &p : people) {
        box(0, y, W, rowH);
        text(1, y, 32, rowH, QString::fromUtf8(p.caption), 8, left);
        // A line with a second caption is split at 95; without one the field runs to the right
        // edge, which leaves room for an address.
        if (p.caption2) {
            value(33, y, 60, rowH, QString::fromUtf8(p.field), 9, left, false);
            text(95, y, 36, rowH, QString::fromUtf8(p.caption2), 8, left);
            value(131, y, 55, rowH, QString::fromUtf8(p.field2), 9, left, false);
        } else {
            value(33, y, W - 33, rowH, QString::fromUtf8(p.field), 9, left, false);
        }
        y += rowH;
    }
    text(1, y, 40, rowH, QStringLiteral("⑨귀속연도"), 8, left);
    value(40, y, 28, rowH, QStringLiteral("YCAL_BGN_DATE"), 8, Qt::AlignCenter, false);
    text(68, y, 5, rowH, QStringLiteral("~"), 8);
    value(73, y, 28, rowH, QStringLiteral("YCAL_END_DATE"), 8, Qt::AlignCenter, false);
    text(103, y, 30, rowH, QStringLiteral("⑩감면기간"), 8, left);
    value(131, y, 25, rowH, QStringLiteral("YCAL_TAXR_2_BGN_DATE"), 8, Qt::AlignCenter, false);
    value(160, y, 25, rowH, QStringLiteral("YCAL_TAXR_2_END_DATE"), 8, Qt::AlignCenter, false);
    box(0, y, W, rowH);
    y += rowH + 1;

    // Income by employer: current, two previous, the tax union and the total.
    text(0, y, W, 5, QStringLiteral("근 무 처 별 소 득 명 세"), 9, Qt::AlignCenter, true);
    y += 5;
    // Eight edges for seven columns: column c runs from cols[c] to cols[c + 1], and the last edge
    // is the page width. Moving one edge changes the two columns that meet there, in the heading
    // and in all rows.
    const double cols[] = { 0, 22, 58, 84, 109, 134, 160, W };
    const char *heads[] = { "구 분", "근무처명", "사업자등록번호", "급    여", "상    여", "인정상여", "계" };
    for (int c = 0; c < 7; ++c) {
        box(cols[c], y, cols[c + 1] - cols[c], 6);
        text(cols[c], y, cols[c + 1] - cols[c], 6, QString::fromUtf8(heads[c]), 8);
    }
    y += 6;
    // The six fields fill columns 1 to 6, since column 0 holds the caption. The total row has no
    // employer, so its first two fields are null and become empty boxes that keep the grid closed.
    const struct
    {
        const char *caption;
        const char *fields[6];
    } income[] = {
        { "주(현)",
            { "CompanyName2", "BusinessNo2", "YCAL_WKIN_0_SAL_AMT", "YCAL_WKIN_0_BON1_AMT", "YCAL_WKIN_0_BON2_AMT",
                "YCAL_WKIN_0_TOT_AMT" } },
        { "종(전)",
            { "YCAL1_COMP_NAME", "YCAL1_BUSN_NO", "YCAL1_SAL_TOT_AMT", "YCAL1_BON1_TOT_AMT", "YCAL1_BON2_TOT_AMT",
                "YCAL_WKIN_1_TOT_AMT" } },
        { "종(전)",
            { "YCAL2_COMP_NAME", "YCAL2_BUSN_NO", "YCAL2_SAL_TOT_AMT", "YCAL2_BON1_TOT_AMT", "YCAL2_BON2_TOT_AMT",
                "YCAL_WKIN_2_TOT_AMT" } },
        { "납세조합",
            { "YCAL9_COMP_NAME", "YCAL9_BUSN_NO", "YCAL9_SAL_TOT_AMT", "YCAL9_BON1_TOT_AMT", "YCAL9_BON2_TOT_AMT",
                "YCAL_WKIN_9_TOT_AMT" } },
        { "합  계",
            { nullptr, nullptr, "YCAL_WKIN_SAL_TOT_AMT", "YCAL_WKIN_BON1_TOT_AMT", "YCAL_WKIN_BON2_TOT_AMT",
                "YCAL_WKIN_TOT_AMT" } },
    };
    for (const auto &r : income) {
        box(cols[0], y, cols[1], 6);
        text(cols[0], y, cols[1], 6, QString::fromUtf8(r.caption), 8);
        // Field c belongs to column c + 1: c = 2, the salary, runs from 84 to 109. The first two
        // are name and business number and are centred; the amounts after them are right-aligned.
        for (int c = 0; c < 6; ++c) {
            if (r.fields[c])
                value(cols[c + 1], y, cols[c + 2] - cols[c + 1], 6, QString::fromUtf8(r.fields[c]), 8,
                    c < 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            else
                box(cols[c + 1], y, cols[c + 2] - cols[c + 1], 6);
        }
        y += 6;
    }
    // Tax-exempt pay.
    const char *exempt[][2] = { { "국외근로", "YCAL_FTAX_FORG_AMT" }, { "야간근로수당", "YCAL_FTAX_NIGHT_AMT" },
        { "기타비과세", "YCAL_FTAX_OTH_AMT" }, { "계", "YCAL_FTAX_TOT_AMT" } };
    box(0, y, 22, 12);
    text(0, y, 22, 12, QStringLiteral("비과세"), 8);
    // Four equal columns share the width right of the caption: at W = 190 each is 42 wide,
    // starting at 22, 64, 106 and 148. Heading and amount take 6 each, which makes up the 12 of
    // the caption box.
    for (int c = 0; c < 4; ++c) {
        const double x = 22 + c * (W - 22) / 4, w = (W - 22) / 4;
        box(x, y, w, 6);
        text(x, y, w, 6, QString::fromUtf8(exempt[c][0]), 8);
        value(x, y + 6, w, 6, QString::fromUtf8(exempt[c][1]), 8);
    }
    y += 13;

    // The settlement: captions and amounts in two columns.
    text(0, y, W, 5, QStringLiteral("정    산    명    세"), 9, Qt::AlignCenter, true);
    y += 5;
    // The captions and field names come from settlementItems, so the number of lines follows that
    // list and the layout adapts to it.
    const QList<ReceiptItem> &settlement = settlementItems();
    const int count = int(settlement.size());
    // Rounds up, so an odd count puts the extra item on the left: 45 items give 23 left and 22
    // right.
    const int half = (count + 1) / 2;
    const double colW = W / 2, lineH = 4.6;
    // Fills the left column from top to bottom and then the right one. With half = 23, item 22 is
    // the last on the left, and item 23 starts the right column at row 23 % 23 = 0. An empty list
    // never reaches the remainder, so there is no division by zero.
    for (int i = 0; i < count; ++i) {
        const double x = i < half ? 0 : colW;
        const double ly = y + (i % half) * lineH;
        box(x, ly, colW, lineH, 0.2);
        text(x + 1, ly, colW * 0.55, lineH, QString::fromUtf8(settlement[i].caption), 7.5, left);
        value(x + colW * 0.55, ly, colW * 0.45, lineH, QString::fromUtf8(settlement[i].field), 7.5,
            Qt::AlignRight | Qt::AlignVCenter, false);
    }
    // The left column is never the shorter one, so its length decides where the next part begins.
    y += half * lineH + 1;

    // Tax lines.
    text(0, y, W, 5, QStringLiteral("세 액 명 세"), 9, Qt::AlignCenter, true);
    y += 5;
    // Returns the y below the table, so the closing lines follow however many tax lines it draws.
    y = taxTable(0, y, W, 5.5, 8);

    // Closing.
    y += 2;
    text(0, y, W, 6, QStringLiteral("위의 원천징수액(근로소득)을 영수(지급)합니다."), 10, Qt::AlignCenter);
    y += 7;
    dateLine(
        70, y, 6, QStringLiteral("ReportDateYear"), QStringLiteral("ReportDateMon"), QStringLiteral("ReportDateDay"));
    y += 7;
    text(60, y, 40, 6, QStringLiteral("징수(보고)의무자"), 10, left);
    value(100, y, 55, 6, QStringLiteral("ReportOwnerName"), 10, left, false);
    text(155, y, 31, 6, QStringLiteral("(서명 또는 인)"), 9, left);
    y += 7;
    text(0, y, 60, 6, QStringLiteral("세 무 서 장     귀하"), 10, left);
    text(W - 90, y + 6, 90, 5, QStringLiteral("210㎜×297㎜(일반용지 54g/㎡(재활용품))"), 7,
        Qt::AlignRight | Qt::AlignVCenter);
}

// Only local data and the row go into the result, apart from the company identity and CopyKind, so
// CopyKind has to be set before the rows are filled.
QHash<QString, QString> TfrmQEP142::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v = companyValues(QStringLiteral("  "));
    v.insert(titleValues(CopyKind));
    // The business number appears twice on the receipt, with the issuer and again in the current
    // employer's income line, and the second place has its own field.
    v.insert(QStringLiteral("qrlBusinessNo2"), identity().bizNoText());

    const QString mng = requiredText(row, "YCAL_MNG_NO");
    // Joins the first and last four characters, so an eight-character number such as 20040012
    // prints as 2004-0012. An empty number stays empty and does not become a lone dash.
    v.insert(QStringLiteral("qrlRCAL_MNG_NO"), mng.isEmpty() ? QString() : mng.left(4) + u'-' + mng.right(4));
    const bool resident = requiredText(row, "EMP_RESIDENT_YN") == QLatin1String("Y");
    const bool domestic = requiredText(row, "EMP_CNTRY_IO_TYPE") == QLatin1String("I");
    const bool simpleRate = requiredText(row, "YCAL_FORG_SMPL_RATE_YN") == QLatin1String("Y");
    v.insert(QStringLiteral("qrlRESIDENT_Y"), mark(resident));
    v.insert(QStringLiteral("qrlRESIDENT_N"), mark(!resident));
    v.insert(QStringLiteral("qrlCNTRY_I"), mark(domestic));
    v.insert(QStringLiteral("qrlCNTRY_O"), mark(!domestic));
    v.insert(QStringLiteral("qrlFORG_Y"), mark(simpleRate));
    v.insert(QStringLiteral("qrlFORG_N"), mark(!simpleRate));
    // A domestic earner gets no country of residence, so both fields are set to empty text. For a
    // foreign one nothing is set here.
    if (domestic) {
        v.insert(QStringLiteral("qrlEMP_CNTRY_NAME"), QString());
        v.insert(QStringLiteral("qrlEMP_CNTRY_CODE"), QString());
    }
    // Comes after the entries above, so any key it shares with them takes its value from here.
    v.insert(settlementValues(row));
    // The date of issue: the day the settlement was calculated (or closed), the row's last change;
    // a row without it the end of its period.
    QString issued = fieldText(row, "U_DATE").left(10);
    // U_DATE was cut to ten characters, which drops a time of day: 2005-02-25 14:30 becomes
    // 2005-02-25. A shorter result is no full date, and the end of the period is used in its
    // place.
    if (issued.size() != 10)
        issued = requiredText(row, "YCAL_END_DATE");
    // The parts are taken by position from a date with separators: 2005-02-25 gives 2005, 02 and
    // 25. Unlike on the ledger form, the day is printed too.
    v.insert(QStringLiteral("qrlReportDateYear"), issued.left(4));
    v.insert(QStringLiteral("qrlReportDateMon"), issued.mid(5, 2));
    v.insert(QStringLiteral("qrlReportDateDay"), issued.mid(8, 2));
    return v;
}
