/*
 * Builds a landscape tax receipt in two halves: parties, attribution period and payments on the
 * left, service, tax settlement, taxes and receipt on the right. buildForm draws the fixed form
 * with named cells, and rowValues supplies the texts under the same names from the company's
 * identity, the row and the shared settlement functions. Many names are composed of a stem, an
 * index or a suffix, so both methods must compose them alike. The constructor turns the page
 * before it measures anything, since the layout depends on the page's size.
 */
#include "settlement/QEP012.h"

#include "database/procs/settlement/RetirementStatement.h"
#include "platform/data/DataSet.h"

using namespace insa;

TfrmQEP012::TfrmQEP012(QWidget *parent)
    : TfrmRetirementPrint(QStringLiteral("frmQEP012"), QStringLiteral("퇴직소득원천징수영수증 출력"),
        QStringLiteral("퇴직소득원천징수영수증"), parent)
{
    // The orientation has to be set first, because the band height below and the content width in
    // buildForm are read from the report afterwards. The band takes the full height between the
    // margins, so one row fills a page.
    qrpReport.setOrientation(QPageLayout::Landscape);
    qrbDetail->setHeight(qrpReport.paperSize().height() - qrpReport.margins().top() - qrpReport.margins().bottom());
    buildForm();
}

void TfrmQEP012::buildForm()
{
    const double W = qrpReport.contentWidth();
    // The halves leave a gap of 4 between them. With a content width of 277 the left one ends at
    // 136.5 and the right one starts at 140.5, each 136.5 wide.
    const double half = W / 2 - 2, R = W / 2 + 2;
    text(0, 0, 100, 5, QStringLiteral("[별지 제24호서식(2)] (03.4.14. 개정)"), 7, left);

    // Left half: title, agent, earner, attribution period and payments.
    box(0, 6, half, 20, 0.5);
    value(8, 8, 6, 7, QStringLiteral("Title1Check"), 12, Qt::AlignCenter, false);
    text(14, 8, 80, 7, QStringLiteral("퇴직소득 원천징수영수증"), 14, left, true);
    value(8, 16, 6, 7, QStringLiteral("Title2Check"), 12, Qt::AlignCenter, false);
    text(14, 16, 80, 7, QStringLiteral("퇴 직 소 득 지 급 조 서"), 14, left, true);
    value(92, 9, half - 94, 7, QStringLiteral("TitleKind"), 10, Qt::AlignCenter, false);
    text(92, 17, 16, 6, QStringLiteral("관리번호"), 8);
    value(108, 17, half - 110, 6, QStringLiteral("RCAL_MNG_NO"), 9, Qt::AlignCenter);

    double y = 27;
    const double rh = 7;
    // Residence and nationality.
    const struct
    {
        const char *caption, *yes, *yesField, *no, *noField;
    } marks[] = { { "거주  구분", "거주자 1", "RESIDENT_Y", "비거주자 2", "RESIDENT_N" },
        { "내ㆍ외국인", "내국인 1", "CNTRY_I", "외 국 인 9", "CNTRY_O" } };
    // Each entry gives one row with two captions and a mark cell after each. The cells end at 80,
    // which leaves the space from 84 on for the country.
    for (const auto &m : marks) {
        box(0, y, half, rh);
        text(1, y, 24, rh, QString::fromUtf8(m.caption), 8, left);
        text(26, y, 20, rh, QString::fromUtf8(m.yes), 8, left);
        value(46, y, 6, rh, QString::fromUtf8(m.yesField), 9, Qt::AlignCenter, false);
        text(54, y, 20, rh, QString::fromUtf8(m.no), 8, left);
        value(74, y, 6, rh, QString::fromUtf8(m.noField), 9, Qt::AlignCenter, false);
        y += rh;
    }
    // These cells sit beside the two mark rows just drawn, and y has already moved on to 41. They
    // therefore use the fixed top 27, which must change together with the start of y above.
    text(84, 27, 18, rh, QStringLiteral("거주지국"), 8);
    value(102, 27, half - 102, rh, QStringLiteral("EMP_CNTRY_NAME"), 8, Qt::AlignCenter, false);
    text(84, 27 + rh, 18, rh, QStringLiteral("거주지국코드"), 7);
    value(102, 27 + rh, half - 102, rh, QStringLiteral("EMP_CNTRY_CODE"), 8, Qt::AlignCenter, false);

    // The withholding agent and the earner.
    auto party = [&](const char *group, const std::initializer_list<std::pair<const char *, const char *>> &rows) {
        // The lambda holds y by reference and moves it down one row per entry. The group cell on
        // the left is drawn after the rows, when its height is known: five entries make 35 and
        // three make 21.
        const double top = y;
        for (const auto &[caption, field] : rows) {
            box(16, y, half - 16, rh);
            text(17, y, 34, rh, QString::fromUtf8(caption), 8, left);
            value(51, y, half - 52, rh, QString::fromUtf8(field), 8, left, false);
            y += rh;
        }
        box(0, top, 16, y - top);
        text(0, top, 16, y - top, QString::fromUtf8(group), 8);
    };
    party("징  수\n의무자",
        { { "사업자 등록번호", "BusinessNoBoxes" }, { "법인명(상호)", "CompanyName" }, { "대표자(성명)", "OwnerName" },
            { "주민(법인)등록번호", "IncorporationNoBoxes" }, { "소재지(주소)", "Address" } });
    party("소득자",
        { { "성      명", "EMP_K_NAME" }, { "주민등록번호", "SocIdBoxes" }, { "주      소", "EarnerAddress" } });

    // The attribution period.
    box(0, y, 16, rh * 2);
    text(0, y, 16, rh * 2, QStringLiteral("귀  속\n연  도"), 8);
    box(16, y, half - 16, rh * 2);
    dateLine(18, y, rh, QStringLiteral("FromYear"), QStringLiteral("FromMon"), QStringLiteral("FromDay"));
    text(80, y, 20, rh, QStringLiteral("부터"), 9, left);
    dateLine(18, y + rh, rh, QStringLiteral("ToYear"), QStringLiteral("ToMon"), QStringLiteral("ToDay"));
    text(80, y + rh, 20, rh, QStringLiteral("까지"), 9, left);
    y += rh * 2 + 2;

    // The payments by employer; the business number takes the width of its twelve characters.
    const double cols[] = { 0, 22, 38, 61, 79, 97, 115, half };
    const char *heads[] = { "구      분", "근무처명", "사업자등록번호", "퇴 직 급 여",
        "명예퇴직수당\n또는\n추가퇴직급여", "퇴직보험금등", "계" };
    // Seven columns need eight edges. The last edge is the half's own width, so the last column
    // takes what remains, 21.5 at a half of 136.5. The half must stay wider than 115, or that
    // column would have no width.
    for (int c = 0; c < 7; ++c) {
        box(cols[c], y, cols[c + 1] - cols[c], 12);
        text(cols[c], y, cols[c + 1] - cols[c], 12, QString::fromUtf8(heads[c]), 6);
    }
    y += 12;
    const struct
    {
        const char *caption;
        const char *fields[6];
    } payments[] = {
        { "(101)주   (현)",
            { "CompanyName2", "BusinessNo", "RCAL_RET_AMT", "RCAL_HONR_AMT", "InsuranceAmt", "RCAL_RET_TOT_AMT" } },
        { "(102)종   (전)", {} },
        { "(103)종   (전)", {} },
        { "(104)     합          계",
            { nullptr, nullptr, "RCAL_RET_AMT", "RCAL_HONR_AMT", "InsuranceAmt", "RCAL_RET_TOT_AMT" } },
    };
    for (const auto &p : payments) {
        box(0, y, cols[1], rh);
        text(0, y, cols[1], rh, QString::fromUtf8(p.caption), 6);
        // Cell c lies between edges c + 1 and c + 2, because column 0 holds the caption; c = 2
        // runs from 61 to 79. A null field draws an empty box, which leaves the two
        // earlier-employer rows blank, as {} sets all their pointers to null. The total row uses
        // the amount names of the first row, the only one with figures.
        for (int c = 0; c < 6; ++c) {
            const double x = cols[c + 1], w = cols[c + 2] - cols[c + 1];
            if (p.fields[c])
                value(x, y, w, rh, QString::fromUtf8(p.fields[c]), 7, c < 2 ? Qt::AlignCenter : right);
            else
                box(x, y, w, rh);
        }
        y += rh;
    }

    // Right half: service, the settlement, the taxes, the receipt.
    y = 6;
    // The right half starts again at the top. This frame covers three rows: the two dates and the
    // line with months and years of service.
    box(R, y, W - R, rh * 3);
    text(R, y, 16, rh * 3, QStringLiteral("근  속\n연  수"), 8);
    for (const auto &[caption, stem] : { std::pair { "입사연월일", "Bgn" }, std::pair { "퇴사연월일", "End" } }) {
        text(R + 17, y, 24, rh, QString::fromUtf8(caption), 8, left);
        dateLine(R + 40, y, rh, QStringLiteral("%1Year").arg(QLatin1String(stem)),
            QStringLiteral("%1Mon").arg(QLatin1String(stem)), QStringLiteral("%1Day").arg(QLatin1String(stem)));
        y += rh;
    }
    // Both figures share one row: the first ends at R + 71 (17 + 24 + 30) and the second starts at
    // R + 74.
    line(R + 17, y, 24, 30, rh, QStringLiteral("근속월수"), QStringLiteral("RCAL_RPT_CONT_MON"), 8);
    line(R + 74, y, 24, 30, rh, QStringLiteral("근속연수"), QStringLiteral("RCAL_RPT_CONT_YEAR"), 8);
    y += rh + 2;

    const double tw = W - R;
    text(R, y, tw, rh, QStringLiteral("정    산    명    세"), 9, Qt::AlignCenter, true);
    y += rh;
    // The settlement by the method of the leaving date (retirementTaxLines), each step with how
    // its figure comes about; a method with fewer steps leaves the last line empty.
    const double sc = tw * 0.3, sa = tw * 0.22;
    // The index in the three names starts at 0, and rowValues passes the same kSettlementLines to
    // putTaxSteps, so form and texts keep the same number of lines. Caption and amount take 30 and
    // 22 percent of the width and the note the remaining 48.
    for (int i = 0; i < kSettlementLines; ++i) {
        box(R, y, sc, rh);
        value(R + 0.2, y, sc - 0.2, rh, QStringLiteral("TAX_CAPTION%1").arg(i), 8, left, false);
        value(R + sc, y, sa, rh, QStringLiteral("TAX_AMT%1").arg(i), 8);
        box(R + sc + sa, y, tw - sc - sa, rh);
        value(R + sc + sa + 0.2, y, tw - sc - sa - 0.2, rh, QStringLiteral("TAX_NOTE%1").arg(i), 7, left, false);
        y += rh;
    }
    y += 2;

    text(R, y, tw, rh, QStringLiteral("납    부    명    세"), 9, Qt::AlignCenter, true);
    y += rh;
    const double cw = tw / 5;
    // The local tax as the form of the leaving date names it.
    const char *taxHeads[] = { "구      분", "소  득  세", nullptr, "농어촌특별세", "계" };
    // The null heading marks the column whose title changes with the row. It becomes a value cell,
    // which rowValues fills through LocalTaxHead.
    for (int c = 0; c < 5; ++c) {
        box(R + c * cw, y, cw, rh);
        if (taxHeads[c])
            text(R + c * cw, y, cw, rh, QString::fromUtf8(taxHeads[c]), 7.5);
        else
            value(R + c * cw, y, cw, rh, QStringLiteral("LocalTaxHead"), 7.5, Qt::AlignCenter, false);
    }
    y += rh;
    const char *taxCols[]
        = { "RCAL_TAX_CALC_INCM_AMT", "RCAL_TAX_CALC_RESD_AMT", "RCAL_TAX_CALC_SPC_AMT", "RCAL_TAX_CALC_TOT_AMT" };
    const struct
    {
        const char *caption;
        const char *suffix;
    } taxRows[] = { { "결    정    세    액", "" }, { "종(전)  근무지  기납부세액", "PREV" },
        { "차감원천징수세액", "WITHHELD" } };
    // A cell's name is the tax column followed by the row's suffix, for example
    // RCAL_TAX_CALC_INCM_AMTWITHHELD. The first row has an empty suffix and so uses the bare
    // column name. rowValues appends the same suffixes.
    for (const auto &r : taxRows) {
        box(R, y, cw, rh);
        text(R, y, cw, rh, QString::fromUtf8(r.caption), 6.5);
        for (int c = 0; c < 4; ++c)
            value(R + (c + 1) * cw, y, cw, rh, QString::fromUtf8(taxCols[c]) + QString::fromUtf8(r.suffix), 7.5);
        y += rh;
    }

    // The receipt.
    y += 4;
    text(R, y, tw, rh, QStringLiteral("위의 원천징수세액(수입금액)을 영수(지급)합니다."), 9, Qt::AlignCenter);
    y += rh + 1;
    dateLine(R + 30, y, rh, QStringLiteral("ReportDateYear"), QStringLiteral("ReportDateMon"),
        QStringLiteral("ReportDateDay"));
    y += rh + 2;
    text(R, y, 34, rh, QStringLiteral("징수(보고)의무자"), 9, left);
    value(R + 34, y, 50, rh, QStringLiteral("ReportOwnerName"), 9, left, false);
    text(R + 84, y, tw - 84, rh, QStringLiteral("(서명 또는 인)"), 8, left);
    y += rh + 2;
    text(R, y, 60, rh, QStringLiteral("세 무 서 장     귀하"), 9, left);
}

QHash<QString, QString> TfrmQEP012::rowValues(const data::DataSet &row) const
{
    // The mark of a box the row's value chooses.
    auto mark = [](bool chosen) { return chosen ? QStringLiteral("■") : QStringLiteral("□"); };
    // The company's texts are the starting point. Inserting the title values replaces any entry of
    // the same name, so the order of the two decides which one wins.
    QHash<QString, QString> v = companyValues(QStringLiteral("  "));
    const CompanyIdentity &c = identity();
    v.insert(titleValues(CopyKind));
    // The numbers one character per box.
    put(v, QStringLiteral("BusinessNoBoxes"), spaced(c.bizNo, QStringLiteral(" ")));
    put(v, QStringLiteral("IncorporationNoBoxes"), spaced(c.corpNo, QStringLiteral(" ")));
    put(v, QStringLiteral("BusinessNo"), c.bizNoText());
    const QString soc = fieldText(row, "EMP_SOC_ID");
    // The number is cut after six characters and the next seven follow, so it must be stored
    // without a hyphen; with one, the second part would start with it and lose the last digit. An
    // empty number gives an empty text, so that no lone dash is printed.
    put(v, QStringLiteral("SocIdBoxes"),
        soc.isEmpty() ? QString()
                      : spaced(soc.left(6), QStringLiteral(" ")) + QStringLiteral(" － ")
                + spaced(soc.mid(6, 7), QStringLiteral(" ")));
    put(v, QStringLiteral("EarnerAddress"), fieldText(row, "EMP_ADDR").trimmed());

    const QString mng = fieldText(row, "RCAL_MNG_NO");
    // Made for numbers of eight characters: "20230012" becomes "2023-0012". An empty number stays
    // empty and does not print as a bare hyphen.
    put(v, QStringLiteral("RCAL_MNG_NO"), mng.isEmpty() ? QString() : mng.left(4) + u'-' + mng.right(4));
    // Each pair of marks comes from one flag and its negation, so exactly one box of a pair is
    // filled. A value other than "Y", an empty one included, counts as not resident.
    const bool resident = fieldText(row, "EMP_RESIDENT_YN") == u"Y";
    const bool national = fieldText(row, "EMP_CNTRY_IO_TYPE") == u"I";
    put(v, QStringLiteral("RESIDENT_Y"), mark(resident));
    put(v, QStringLiteral("RESIDENT_N"), mark(!resident));
    put(v, QStringLiteral("CNTRY_I"), mark(national));
    put(v, QStringLiteral("CNTRY_O"), mark(!national));
    // The country is tied to the value "O" itself and not to the negation of `national`, so a row
    // holding neither letter prints no country name or code.
    const bool foreigner = fieldText(row, "EMP_CNTRY_IO_TYPE") == u"O";
    put(v, QStringLiteral("EMP_CNTRY_NAME"), foreigner ? fieldText(row, "EMP_CNTRY_NAME") : QString());
    put(v, QStringLiteral("EMP_CNTRY_CODE"), foreigner ? fieldText(row, "EMP_CNTRY_CODE") : QString());

    const QString bgn = fieldText(row, "RCAL_BGN_DATE"), end = fieldText(row, "RCAL_END_DATE");
    // The attribution period is derived from both service dates and may differ from them, so it
    // has its own stems From and To beside Bgn and End. The loop only points into `period`, which
    // lives until the method returns.
    const procs::settlement::AttributionPeriod period = procs::settlement::attributionPeriod(bgn, end);
    for (const auto &[stem, parts] : { std::pair { "From", &period.from }, std::pair { "To", &period.to } }) {
        put(v, QLatin1String(stem) + QStringLiteral("Year"), parts->year);
        put(v, QLatin1String(stem) + QStringLiteral("Mon"), parts->month);
        put(v, QLatin1String(stem) + QStringLiteral("Day"), parts->day);
    }
    // The dates are cut by position and must look like "2023-06-30", giving 2023, 06 and 30; an
    // empty date leaves its cells empty. The receipt is dated with the row's RCAL_RET_DATE, not
    // with the day of printing.
    for (const auto &[stem, date] : { std::pair { "Bgn", bgn }, std::pair { "End", end },
             std::pair { "ReportDate", fieldText(row, "RCAL_RET_DATE") } }) {
        put(v, QLatin1String(stem) + QStringLiteral("Year"), date.left(4));
        put(v, QLatin1String(stem) + QStringLiteral("Mon"), date.mid(5, 2));
        put(v, QLatin1String(stem) + QStringLiteral("Day"), date.mid(8, 2));
    }

    for (const char *f :
        { "RCAL_RET_AMT", "RCAL_HONR_AMT", "RCAL_RET_TOT_AMT", "RCAL_RPT_CONT_MON", "RCAL_RPT_CONT_YEAR" })
        putAmount(v, row, f);
    // The two lambdas let the shared tax functions read the row without knowing the data set.
    // `has` tells an empty column from one that holds 0, a difference the amount alone need not
    // show.
    const auto has = [&row](const char *f) { return !fieldText(row, f).isEmpty(); };
    const auto field = [&row](const char *f) { return amount(row, f); };
    // The settlement: the steps up to the decided tax.
    putTaxSteps(v, row, kSettlementLines, true);
    // The name of the local tax follows the leaving date, so a reprint of an old row keeps the
    // heading that belongs to its date.
    put(v, QStringLiteral("LocalTaxHead"), procs::settlement::localTaxName(end));
    // Two stored amounts share this column: 3,000,000 and 500,000 print as a sum of 3,500,000.
    // RCAL_HONR_AMT is not part of it, as it has a column of its own on this form.
    put(v, QStringLiteral("InsuranceAmt"),
        amountText(amount(row, "RCAL_RET_INSU_AMT") + amount(row, "RCAL_OTH_PAYM_AMT")));
    // Decided (the calculated tax), paid at earlier employers (none) and withheld (what was).
    const procs::settlement::ReceiptTaxes taxes = procs::settlement::receiptTaxes(field, has);
    const struct
    {
        const char *name;
        qint64 decided, withheld;
    } taxLines[] = { { "RCAL_TAX_CALC_INCM_AMT", taxes.decidedIncome, taxes.withheldIncome },
        { "RCAL_TAX_CALC_RESD_AMT", taxes.decidedLocal, taxes.withheldLocal },
        { "RCAL_TAX_CALC_SPC_AMT", taxes.rural, taxes.rural },
        { "RCAL_TAX_CALC_TOT_AMT", taxes.decidedTotal(), taxes.withheldTotal() } };
    // Each tax fills one column of three cells: decided, previous and withheld. The withheld
    // figure comes from receiptTaxes and is not worked out here as decided less previous. The
    // rural tax has a single figure, which therefore stands in both rows.
    for (const auto &t : taxLines) {
        const QString name = QLatin1String(t.name);
        put(v, name, amountText(t.decided));
        put(v, name + QStringLiteral("PREV"), QStringLiteral("0"));
        put(v, name + QStringLiteral("WITHHELD"), amountText(t.withheld));
    }
    return v;
}
