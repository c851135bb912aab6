/*
 * Draws the settlement sheet as a set of named fields and turns a retirement row into the texts
 * for them. buildForm works down the page with a running y, and rowValues computes the texts; the
 * two meet only in the field names, so a name changed in one has to be changed in the other. The
 * stored amounts go into the payment, deduction and average-wage structures of the settlement
 * rules, which supply totals and averages. The pay months tie both sides together: the form draws
 * a line per month, and rowValues numbers its month fields the same way.
 */
#include "settlement/QEP013.h"

#include "database/procs/settlement/RetirementStatement.h"
#include "platform/data/DataSet.h"

#include <algorithm>
#include <vector>

using namespace insa;
namespace rules = insa::procs::settlement;

TfrmQEP013::TfrmQEP013(QWidget *parent)
    : TfrmRetirementPrint(
        QStringLiteral("frmQEP013"), QStringLiteral("퇴직금정산서"), QStringLiteral("퇴직금정산서"), parent)
{
    // The layout goes in as a callback because its height depends on the number of pay months,
    // which the constructor does not know.
    buildForMonthRows([this](int months) { buildForm(months); });
}

// Draws from top to bottom; a block starts at the current y and leaves y where the next one
// begins. Only the two wage blocks depend on months. They take months + 1 lines each, so a fourth
// month moves everything below them down by 2 × 4.9 = 9.8.
void TfrmQEP013::buildForm(int months)
{
    const double W = qrpReport.contentWidth();
    const double rh = 4.9;
    text(0, 0, W, 10, QStringLiteral("퇴직급여 정산 내역"), 18, Qt::AlignCenter, true);

    // The header: the data-aware texts of the row and the computed ones.
    double y = 13;
    // Captures y by reference, so successive calls share a line until y is advanced. The value
    // starts where the caption ends. The last pair of the first line takes the rest of the width:
    // at 138 with a caption of 12 its value gets W - 150.
    auto pair = [&](double x, double cw, double vw, const char *caption, const char *field) {
        text(x, y, cw, rh, QString::fromUtf8(caption), 9, left);
        value(x + cw, y, vw, rh, QString::fromUtf8(field), 9, left, false);
    };
    pair(0, 12, 30, "사번:", "EMP_NO");
    pair(44, 12, 80, "부서:", "Department");
    pair(138, 12, W - 150, "직위:", "Position");
    y += rh;
    pair(0, 12, 30, "성명:", "EMP_K_NAME");
    pair(44, 28, 40, "주민등록번호 :", "SocId");
    pair(114, 18, W - 132, "입사일자:", "EMP_ENT_DATE");
    y += rh;
    pair(0, 20, 24, "퇴직기산일:", "RCAL_BGN_DATE");
    pair(44, 36, 24, "퇴직(중간정산)일자:", "RCAL_END_DATE");
    text(114, y, 18, rh, QStringLiteral("근속:"), 9, left);
    dateLine(
        126, y, rh, QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("RCAL_CONT_MON"), QStringLiteral("RCAL_CONT_DAY"));
    y += rh;
    pair(0, 18, W - 18, "주    소 :", "Address");
    y += rh + 2;

    // Payments (debit) and deductions (credit) side by side.
    const double half = W / 2 - 1;
    // Works on its own copy of y, so both tables start at the same height, and returns the y below
    // the total line. A caption beginning with '=' is the name of a field that rowValues fills;
    // caption + 1 skips the sign. Amounts are printed twice, the second time under the name with
    // _SIDE appended.
    auto ledger = [&](double x, const char *title, const char *side,
                      const std::vector<std::pair<const char *, const char *>> &lines, const char *total) {
        double ly = y;
        // The caption column is fixed and the two amount columns split the remainder, so the three
        // fill the half exactly: a half of 94 gives 36, 29 and 29.
        const double c1 = 36, c2 = (half - c1) / 2;
        box(x, ly, c1, rh);
        text(x, ly, c1, rh, QString::fromUtf8(title), 8.5, Qt::AlignCenter, true);
        box(x + c1, ly, c2, rh);
        text(x + c1, ly, c2, rh, QStringLiteral("금 액"), 8.5);
        box(x + c1 + c2, ly, c2, rh);
        text(x + c1 + c2, ly, c2, rh, QString::fromUtf8(side), 8.5);
        ly += rh;
        for (const auto &[caption, field] : lines) {
            box(x, ly, c1, rh);
            // The local taxes are named as the forms of the leaving date name them.
            if (*caption == '=')
                value(x + 0.2, ly, c1 - 0.2, rh, QString::fromUtf8(caption + 1), 8, left, false);
            else
                text(x + 1, ly, c1 - 1, rh, QString::fromUtf8(caption), 8, left);
            value(x + c1, ly, c2, rh, QString::fromUtf8(field), 8);
            value(x + c1 + c2, ly, c2, rh, QString::fromUtf8(field) + QStringLiteral("_SIDE"), 8);
            ly += rh;
        }
        box(x, ly, c1, rh);
        text(x, ly, c1, rh, QStringLiteral("합계"), 8.5, Qt::AlignCenter, true);
        value(x + c1, ly, c2, rh, QString::fromUtf8(total), 8);
        value(x + c1 + c2, ly, c2, rh, QString::fromUtf8(total) + QStringLiteral("_SIDE"), 8);
        return ly + rh;
    };
    // Eight payments here and eight deductions below let the tables end level: heading, eight
    // lines and total make 10 × 4.9 = 49. The names are the keys rowValues fills through its
    // helper both. C001C002 is the sum of two amounts of the row.
    const double payEnd = ledger(0, "지급내역", "차변",
        { { "기본급", "A001" }, { "기타수당", "OTH_AMT" }, { "O/T수당", "B022B033" }, { "상여", "C004" },
            { "년월차", "C001C002" }, { "적치휴무", "C003" }, { "퇴직금", "RCAL_RET_AMT" },
            { "퇴직위로금", "RCAL_HONR_AMT2" } },
        "TOT1");
    // The second table begins 2 to the right of the first and, as half is W / 2 - 1, ends exactly
    // at W. For W = 190 it runs from 96 to 190.
    const double deduEnd = ledger(half + 2, "공제내역", "대변",
        { { "소득세(근로소득)", "YCAL_TAX_RSLT_INCM_AMT" }, { "=LocalEarnedCaption", "YCAL_TAX_RSLT_RESD_AMT" },
            { "소득세(퇴직소득)", "RCAL_TAX_CALC_INCM_AMT" }, { "=LocalRetirementCaption", "RCAL_TAX_CALC_RESD_AMT" },
            { "고용보험", "A021" }, { "건강보험 정산분", "B011B012" }, { "국민연금", "B021B022" },
            { "기타공제", "OTH_DEDUAMT" } },
        "TOT2");
    // Continues below the longer table, so the net pay stays clear of both even if the lists come
    // to differ in length.
    y = std::max(payEnd, deduEnd) + 1;
    text(half + 2, y, 36, rh, QStringLiteral("공제후 지급액"), 9, left, true);
    value(half + 38, y, half - 36, rh, QStringLiteral("TOT3"), 9);
    y += rh + 3;

    // The average wage.
    text(0, y, 60, rh, QStringLiteral("*퇴직금산정"), 10, left, true);
    y += rh + 1;
    // The edges are derived from one another: labels run from 24 to 76, amounts to 110, notes from
    // 114 to the right margin. All blocks below reuse them, so widening one column shifts those
    // after it everywhere.
    const double px = 24, pw = 52, ax = px + pw, aw = 34, nx = ax + aw + 4;
    // Prints one wage block: the month lines, then the average. A field name is the stem plus the
    // month number, counted down, so three months give PERIOD3, PERIOD2, PERIOD1, and number 1 is
    // the latest month. The frame at the left is drawn last because its height, y - top, is known
    // only then.
    auto monthLines = [&](const char *caption, const char *periodStem, const char *amountStem, const char *avgCaption,
                          const char *avgField, const char *noteField) {
        const double top = y;
        // The pay months the calculation used, the earliest first.
        for (int n = months; n >= 1; --n) {
            value(px, y, pw, rh, QStringLiteral("%1%2").arg(QLatin1String(periodStem)).arg(n), 8, Qt::AlignCenter);
            value(ax, y, aw, rh, QStringLiteral("%1%2").arg(QLatin1String(amountStem)).arg(n), 8);
            y += rh;
        }
        text(px, y, pw, rh, QString::fromUtf8(avgCaption), 8.5, Qt::AlignCenter);
        value(ax, y, aw, rh, QString::fromUtf8(avgField), 8);
        value(nx, y, W - nx, rh, QString::fromUtf8(noteField), 8, left, false);
        y += rh;
        box(0, top, px, y - top);
        text(0, top, px, y - top, QString::fromUtf8(caption), 8.5);
    };
    // Both blocks use the PERIOD stem, so rowValues puts a month's period once for the two of
    // them.
    monthLines("기본급", "PERIOD", "A001_AMT", "월평균기본급", "A001_AVG", "A001_NOTE");
    monthLines("기타수당", "PERIOD", "OTH_AMT", "월평균기타수당", "OTH_AVG", "OTH_NOTE");
    {
        // The first two lines show stored totals and the third their monthly average. top is kept
        // so that the frame can span all three lines afterwards.
        const double top = y;
        line(px, y, pw, aw, rh, QStringLiteral("년차"), QStringLiteral("RCAL_YVAC_ALOW"), 8.5);
        y += rh;
        line(px, y, pw, aw, rh, QStringLiteral("상여"), QStringLiteral("RCAL_BON_TOT_AMT"), 8.5);
        y += rh;
        line(px, y, pw, aw, rh, QStringLiteral("월평균 년차및 상여"), QStringLiteral("BONUS_AVG"), 8.5);
        text(nx, y, W - nx, rh, QStringLiteral("1년 월평균 년차 및 상여"), 8, left);
        y += rh;
        box(0, top, px, y - top);
        text(0, top, px, y - top, QStringLiteral("년차,상여"), 8.5);
    }
    box(0, y, px, rh);
    text(0, y, px, rh, QStringLiteral("평균적치"), 8.5);
    line(px, y, pw, aw, rh, QStringLiteral("월평균 적치"), QStringLiteral("HOLI_AVG"), 8.5);
    y += rh;
    // The lines' total, or the ordinary wage where it set the average wage (TOT5_CAPTION).
    box(0, y, px, rh);
    print::ReportItem *totalCaption = value(0, y, px, rh, QStringLiteral("TOT5_CAPTION"), 8.5, Qt::AlignCenter, false);
    // Changes a copy of the item's font, which takes effect only once it is set back on the item.
    QFont bold = totalCaption->font();
    bold.setBold(true);
    totalCaption->setFont(bold);
    value(ax, y, aw, rh, QStringLiteral("TOT5"), 8.5);
    // The note of the average wage: one line beside the total, or two running into the free space
    // right of the heading below it (the ordinary wage's note).
    value(nx, y + 0.9, W - nx, 2 * rh, QStringLiteral("AVG_NOTE"), 8, Qt::AlignLeft | Qt::AlignTop, false)
        ->setWordWrap(true);
    // Advances one line and a gap although the note box is two lines high: the note starts at 114
    // and the heading below ends at 60, so they do not meet.
    y += rh + 3;

    // The retirement pay.
    text(0, y, 60, rh, QStringLiteral("퇴직금"), 10, left, true);
    y += rh + 1;
    line(px, y, pw, aw, rh, QStringLiteral("평균임금"), QStringLiteral("RCAL_PAY_AVG_AMT"), 8.5);
    y += rh;
    // The rule the retirement pay is calculated by: the average wage for each day of service.
    text(px, y, pw, rh, QStringLiteral("평균임금×재직일수÷365"), 8, left);
    // The amount column of 34 is divided here: 14 for the caption and 20 for the number of days.
    text(ax, y, 14, rh, QStringLiteral("재직일수"), 8, left);
    value(ax + 14, y, aw - 14, rh, QStringLiteral("ServiceDays"), 8, right, false);
    y += rh;
    line(px, y, pw, aw, rh, QStringLiteral("퇴직금"), QStringLiteral("RCAL_RET_AMT"), 8.5);
    y += rh;
    line(px, y, pw, aw, rh, QStringLiteral("퇴직위로금"), QStringLiteral("RCAL_HONR_AMT2"), 8.5);
    y += rh + 3;

    // The withholding tax steps by the method of the leaving date, each with how its figure comes
    // about (retirementTaxLines); a method with fewer steps leaves the last lines empty.
    text(0, y, 60, rh, QStringLiteral("퇴직소득원천징수"), 10, left, true);
    y += rh + 1;
    // Tax lines are numbered from 0, unlike the month lines, which start at 1. The count has to be
    // the one rowValues gives to putTaxSteps.
    for (int i = 0; i < kTaxLines; ++i) {
        value(px + 0.2, y, pw - 0.2, rh, QStringLiteral("TAX_CAPTION%1").arg(i), 8.5, left, false);
        value(ax, y, aw, rh, QStringLiteral("TAX_AMT%1").arg(i), 8.5);
        value(nx, y, W - nx, rh, QStringLiteral("TAX_NOTE%1").arg(i), 8, left, false);
        y += rh;
    }
}

// Collects the texts of one row under the field names used in buildForm. The month amounts and
// leave totals are gathered before the averages, which are computed from them.
QHash<QString, QString> TfrmQEP013::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v;
    const Posting p = posting(row);
    put(v, QStringLiteral("Department"), p.department);
    put(v, QStringLiteral("Position"), p.position);
    put(v, QStringLiteral("SocId"), socIdText(fieldText(row, "EMP_SOC_ID")));
    put(v, QStringLiteral("Address"), fieldText(row, "EMP_ADDR").trimmed());

    // Reads an amount of this row by column name. The settlement rules are given this reader too,
    // so they can look up the columns they need without the DataSet.
    auto a = [&row](const char *field) { return amount(row, field); };
    // Each payment and deduction in its amount column and again on its side of the ledger.
    auto both = [&](const QString &name, qint64 value) {
        put(v, name, amountText(value));
        put(v, name + QStringLiteral("_SIDE"), amountText(value));
    };
    // The values are matched by position, and as they come from the same reader a swapped pair
    // would compile and print under the wrong caption. C001 and C002 go in separately and are
    // added only for printing.
    const rules::StatementPayments pay { a("A001"), a("OTH_AMT"), a("B022B033"), a("C004"), a("C001"), a("C002"),
        a("C003"), a("RCAL_RET_AMT"), a("RCAL_HONR_AMT2") };
    // The retirement taxes deducted are those withheld, as the receipt prints them.
    const rules::ReceiptTaxes taxes
        = rules::receiptTaxes(a, [&row](const char *f) { return !fieldText(row, f).isEmpty(); });
    // The two retirement taxes come from receiptTaxes but keep the form's names
    // RCAL_TAX_CALC_INCM_AMT and RCAL_TAX_CALC_RESD_AMT. The second reader passed to receiptTaxes
    // reports whether a field has text, so an empty field can be told from a stored zero.
    const rules::StatementDeductions dedu { a("YCAL_TAX_RSLT_INCM_AMT"), a("YCAL_TAX_RSLT_RESD_AMT"),
        taxes.withheldIncome, taxes.withheldLocal, a("A021"), a("B011"), a("B012"), a("B021B022"), a("OTH_DEDUAMT") };
    // The names have to match those of the two ledgers. The braced list needs one element type, so
    // an added amount must have the type of the others. With C001 = 300,000 and C002 = 200,000,
    // the line C001C002 shows 500,000.
    for (const auto &[name, value] : { std::pair { "A001", pay.basic }, std::pair { "OTH_AMT", pay.otherAllowances },
             std::pair { "B022B033", pay.overtime }, std::pair { "C004", pay.bonus },
             std::pair { "C001C002", pay.annualLeave + pay.monthlyLeave }, std::pair { "C003", pay.accumulatedLeave },
             std::pair { "RCAL_RET_AMT", pay.retirementPay }, std::pair { "RCAL_HONR_AMT2", pay.extraPay },
             std::pair { "TOT1", pay.total() }, std::pair { "YCAL_TAX_RSLT_INCM_AMT", dedu.earnedIncomeTax },
             std::pair { "YCAL_TAX_RSLT_RESD_AMT", dedu.earnedResidentTax },
             std::pair { "RCAL_TAX_CALC_INCM_AMT", dedu.retirementIncomeTax },
             std::pair { "RCAL_TAX_CALC_RESD_AMT", dedu.retirementResidentTax },
             std::pair { "A021", dedu.employmentInsurance },
             std::pair { "B011B012", dedu.healthInsurance1 + dedu.healthInsurance2 },
             std::pair { "B021B022", dedu.pension }, std::pair { "OTH_DEDUAMT", dedu.other },
             std::pair { "TOT2", dedu.total() } })
        both(QLatin1String(name), value);
    // Uses the same totals the ledgers print: payments of 12,000,000 less deductions of 1,500,000
    // give 10,500,000. The result is negative when more is deducted than paid.
    put(v, QStringLiteral("TOT3"), amountText(pay.total() - dedu.total()));

    // The pay months the calculation used, with its windows; a malformed month prints no period.
    rules::AverageWageInputs in;
    const QVector<rules::StatementMonth> months = payMonths(row);
    putMonthRows(v, months);
    // Month numbers count from 1 and the arrays from 0, so month 4 goes into basic[3] and prints
    // as PERIOD4, A001_AMT4 and OTH_AMT4. A month without a start prints no period, yet its
    // amounts still enter the inputs.
    for (const rules::StatementMonth &m : months) {
        put(v, QStringLiteral("PERIOD%1").arg(m.n),
            m.from.isEmpty() ? QString() : m.from + QStringLiteral(" ~ ") + m.to);
        in.basic[m.n - 1] = m.basic;
        in.other[m.n - 1] = m.other;
        put(v, QStringLiteral("A001_AMT%1").arg(m.n), amountText(m.basic));
        put(v, QStringLiteral("OTH_AMT%1").arg(m.n), amountText(m.other));
    }
    // Counted from the two dates, not from the stored years, months and days of the header.
    put(v, QStringLiteral("ServiceDays"),
        amountText(qint64(rules::serviceDays(fieldText(row, "RCAL_BGN_DATE"), fieldText(row, "RCAL_END_DATE")))));
    in.bonusTotal = a("RCAL_BON_TOT_AMT");
    in.monthlyLeave = a("RCAL_MVAC_ALOW");
    in.annualLeave = a("RCAL_YVAC_ALOW");
    in.accumulatedLeave = a("RCAL_HOLI_ALOW");
    // Default notes. OTH_NOTE is put again below when the rules report otherFromSettlement, so
    // these lines must stay ahead of that.
    put(v, QStringLiteral("A001_NOTE"), QStringLiteral("3개월 평균기본급"));
    put(v, QStringLiteral("OTH_NOTE"), QStringLiteral("3개월 평균기타수당"));
    // The averages are the 30-day shares of the average wage the calculation used, over the days
    // it kept, and add up to it unless the ordinary wage set it (the note beside the total says so).
    const rules::AverageWageFigures figures = rules::averageWageFigures(a);
    if (figures.days > 0) {
        const rules::StatementAverageLines lines = rules::statementAverageLines(figures, in);
        put(v, QStringLiteral("A001_AVG"), amountText(lines.basic));
        put(v, QStringLiteral("OTH_AVG"), amountText(lines.other));
        put(v, QStringLiteral("BONUS_AVG"), amountText(lines.bonusLeave));
        put(v, QStringLiteral("HOLI_AVG"), amountText(lines.accumulated));
        put(v, QStringLiteral("TOT5"), amountText(lines.total));
        // floored stands for the case where the ordinary wage set the average wage; the caption
        // and the note beside the total follow the same flag.
        put(v, QStringLiteral("TOT5_CAPTION"), lines.floored ? QStringLiteral("통상임금") : QStringLiteral("합계"));
        if (lines.otherFromSettlement)
            put(v, QStringLiteral("OTH_NOTE"), QStringLiteral("3개월 정산급여 중 기본급 외"));
        put(v, QStringLiteral("AVG_NOTE"),
            rules::averageWageNote(figures.days, lines.floored, QStringLiteral("위 월평균의 합이")));
    } else {
        // A row calculated before the days were kept: the monthly averages of the months, shown
        // rounded by the display format; the total cuts them.
        put(v, QStringLiteral("A001_AVG"), amountText((in.basic[0] + in.basic[1] + in.basic[2] + in.basic[3]) / 3.0));
        // Four slots are added but divided by three, since three months counted back from
        // mid-month touch four calendar months: 500,000 + 1,000,000 + 1,000,000 + 500,000 gives
        // 1,000,000 a month. Dividing by 3.0 keeps the fraction for the display format to round.
        put(v, QStringLiteral("OTH_AVG"), amountText((in.other[0] + in.other[1] + in.other[2] + in.other[3]) / 3.0));
        // Yearly amounts, hence twelve: a bonus of 5,000,000 and annual leave of 1,000,000 give
        // 500,000 a month.
        put(v, QStringLiteral("BONUS_AVG"), amountText((in.bonusTotal + in.annualLeave) / 12.0));
        put(v, QStringLiteral("HOLI_AVG"), amountText(in.accumulatedLeave));
        put(v, QStringLiteral("TOT5"), amountText(rules::statementAverageWage(in)));
        put(v, QStringLiteral("TOT5_CAPTION"), QStringLiteral("합계"));
    }

    // These print as stored. The retirement pay block also shows RCAL_RET_AMT and RCAL_HONR_AMT2,
    // which were already put with the payments.
    for (const char *f : { "RCAL_YVAC_ALOW", "RCAL_BON_TOT_AMT", "RCAL_PAY_AVG_AMT" })
        putAmount(v, row, f);
    // The leaving date picks the local tax name for both captions, including the one for earned
    // income. They fill the fields that the '=' captions of the ledger refer to.
    const QString endDate = fieldText(row, "RCAL_END_DATE");
    put(v, QStringLiteral("LocalEarnedCaption"), rules::localTaxName(endDate) + QStringLiteral("(근로소득)"));
    put(v, QStringLiteral("LocalRetirementCaption"), rules::localTaxName(endDate) + QStringLiteral("(퇴직소득)"));
    putTaxSteps(v, row, kTaxLines, false);
    return v;
}
