/*
 * Builds a one-page retirement pay statement in two separate steps. buildForm places captions and
 * named cells from the top down, and rowValues turns a row into a hash of texts under the same
 * names. A cell and its text meet only through that name, so renaming one side means renaming the
 * other. Some names are put together from a month number or from the stems Bgn and End, and a
 * plain text search won't find those whole. The figures are partly stored columns and partly
 * results of the shared settlement functions.
 */
#include "settlement/QEP011.h"

#include "database/procs/settlement/RetirementStatement.h"
#include "platform/data/DataSet.h"

using namespace insa;

TfrmQEP011::TfrmQEP011(QWidget *parent)
    : TfrmRetirementPrint(
        QStringLiteral("frmQEP011"), QStringLiteral("퇴직급여정산서 출력"), QStringLiteral("퇴직급여정산서"), parent)
{
    // The layout depends on the number of month rows, so buildForm is handed over as a callback
    // that takes that number instead of being called here directly.
    buildForMonthRows([this](int months) { buildForm(months); });
}

void TfrmQEP011::buildForm(int months)
{
    // Widths are taken from the content width, so the right-hand cells follow the page. The
    // vertical positions are a running y, and a change of one step moves everything below it.
    const double W = qrpReport.contentWidth();
    value(0, 4, W, 8, QStringLiteral("CompanyName"), 12, Qt::AlignCenter, false);
    text(0, 13, W, 14, QStringLiteral("퇴직급여정산서"), 22, Qt::AlignCenter, true);
    box(W / 2 - 40, 13, 80, 14, 0.6);

    // The employee.
    double y = 34;
    const char *header[][2] = { { "사원번호 :", "EMP_NO" }, { "소    속 :", "Department" },
        { "직    급 :", "ClassName" }, { "직    위 :", "Position" }, { "성    명 :", "EMP_K_NAME" },
        { "주민번호 :", "SocId" }, { "주    소 :", "Address" } };
    for (const auto &h : header) {
        text(8, y, 26, 7, QString::fromUtf8(h[0]), 11, left);
        value(34, y, W - 42, 7, QString::fromUtf8(h[1]), 11, left, false);
        y += 7.5;
    }

    // 1. The pay months the calculation used (`months` rows: three, or four with the partial ones),
    // each with its window, and their total.
    y += 4;
    // The left column of figures and the averages on the right, inside the frame.
    const double cw = 46, vw = 50, x0 = 14, xr = 116, crw = 32, vrw = W - 2 - xr - crw;
    // The left column runs from 14 to 110 (14 + 46 + 50) and the right one starts at 116. Widening
    // cw or vw by more than 6 together would make them overlap.
    text(4, y, 100, 8, QStringLiteral("1. 3개월 평균급여"), 12, left, true);
    y += 9;
    // Counting starts at 1 because rowValues names its month texts by the n of each
    // StatementMonth. A month with a number above `months` would have no cell here.
    for (int n = 1; n <= months; ++n) {
        value(x0, y, 16, 7, QStringLiteral("SAL_%1_YEAR").arg(n), 11, right, false);
        text(x0 + 16, y, 8, 7, QStringLiteral("년"), 11);
        value(x0 + 24, y, 10, 7, QStringLiteral("SAL_%1_MON").arg(n), 11, right, false);
        text(x0 + 34, y, 8, 7, QStringLiteral("월"), 11);
        value(x0 + cw, y, vw, 7, QStringLiteral("RCAL_SAL_%1_AMT").arg(n), 11);
        value(xr, y, W - 2 - xr, 7, QStringLiteral("SAL_%1_WINDOW").arg(n), 10, left, false);
        y += 7;
    }
    line(x0, y, cw, vw, 7, QStringLiteral("합    계"), QStringLiteral("RCAL_SAL_TOT_AMT"), 11);
    line(xr, y, crw, vrw, 7, QStringLiteral("1.평균급여"), QStringLiteral("AveragePay"), 11);
    y += 11;

    // 2. The year's bonus and annual leave, and the quarter of them the average wage counts.
    text(4, y, 100, 8, QStringLiteral("2. 년간 평균상여"), 12, left, true);
    y += 9;
    line(x0, y, cw, vw, 7, QStringLiteral("상여합계"), QStringLiteral("RCAL_BON_TOT_AMT"), 11);
    y += 7;
    line(x0, y, cw, vw, 7, QStringLiteral("년차수당"), QStringLiteral("LeaveTotal"), 11);
    y += 7;
    line(x0, y, cw, vw, 7, QStringLiteral("합    계"), QStringLiteral("RCAL_BON_YM_TOT_AMT"), 11);
    y += 7;
    line(x0, y, cw, vw, 7, QStringLiteral("3개월분(×3/12)"), QStringLiteral("BonusQuarter"), 11);
    line(xr, y, crw, vrw, 7, QStringLiteral("2.평균상여년차"), QStringLiteral("AverageBonusLeave"), 11);
    y += 7;
    line(xr, y, crw, vrw, 7, QStringLiteral("3.평균적치휴무"), QStringLiteral("AverageAccumulated"), 11);
    y += 11;

    // 3. The average wage.
    text(4, y, 100, 8, QStringLiteral("3. 평균임금(1＋2+3)"), 12, left, true);
    value(xr + crw, y, vrw, 8, QStringLiteral("RCAL_PAY_AVG_AMT"), 11);
    value(x0, y + 8, W - 2 - x0, 5, QStringLiteral("AverageNote"), 9, left, false);
    y += 14;

    // 4. The period.
    text(4, y, 100, 8, QStringLiteral("4. 기    간"), 12, left, true);
    y += 9;
    // The stem becomes part of the cell names, so "Bgn" gives BgnYear, BgnMon and BgnDay. The
    // Korean caption has to go through fromUtf8, while the ASCII stem may be read as Latin-1.
    for (const auto &[caption, stem] : { std::pair { "퇴직기산일", "Bgn" }, std::pair { "퇴  직  일", "End" } }) {
        text(x0, y, cw, 7, QString::fromUtf8(caption), 11, left);
        dateLine(x0 + cw, y, 7, QStringLiteral("%1Year").arg(QLatin1String(stem)),
            QStringLiteral("%1Mon").arg(QLatin1String(stem)), QStringLiteral("%1Day").arg(QLatin1String(stem)));
        y += 7;
    }
    text(x0, y, cw, 7, QStringLiteral("기      간"), 11, left);
    dateLine(x0 + cw, y, 7, QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("RCAL_CONT_MON"),
        QStringLiteral("RCAL_CONT_DAY"));
    y += 7;
    line(x0, y, cw, vw, 7, QStringLiteral("재직일수"), QStringLiteral("ServiceDays"), 11);
    y += 11;

    // 5. The retirement pay by the rule the calculation applies, and the other payments with it.
    text(4, y, 100, 8, QStringLiteral("5. 퇴직급여"), 12, left, true);
    y += 9;
    text(x0, y, W - x0, 7, QStringLiteral("＝ 평균임금 × 재직일수 ÷ 365"), 11, left);
    y += 9;
    line(x0, y, cw, vw, 7, QStringLiteral("퇴 직 금"), QStringLiteral("RCAL_RET_AMT"), 11);
    y += 7;
    line(x0, y, cw, vw, 7, QStringLiteral("명예퇴직금 등"), QStringLiteral("OtherPayments"), 11);
    y += 7;
    line(x0, y, cw, vw, 8, QStringLiteral("퇴직금계"), QStringLiteral("RCAL_RET_TOT_AMT"), 12);
    // The frame comes last because its height depends on the final y. With three month rows y ends
    // at 266.5 and the frame reaches 278.5; a fourth row moves both down by 7, to 273.5 and 285.5.
    box(0, 32, W, y + 12 - 32, 0.5);
}

QHash<QString, QString> TfrmQEP011::rowValues(const data::DataSet &row) const
{
    QHash<QString, QString> v;
    put(v, QStringLiteral("CompanyName"), identity().name);
    const Posting p = posting(row);
    put(v, QStringLiteral("Department"), p.department);
    put(v, QStringLiteral("ClassName"), p.className);
    put(v, QStringLiteral("Position"), p.position);
    put(v, QStringLiteral("SocId"), socIdText(fieldText(row, "EMP_SOC_ID")));
    put(v, QStringLiteral("Address"), fieldText(row, "EMP_ADDR").trimmed());
    namespace calc = insa::procs::settlement;
    const QVector<calc::StatementMonth> months = payMonths(row);
    putMonthRows(v, months);
    // Taking four characters from the left and two from the right reads both "2023-04" and
    // "202304" as 2023 and 04. The window text is set only when the month has a start date, and
    // its day count is left out when days is 0.
    for (const calc::StatementMonth &m : months) {
        put(v, QStringLiteral("SAL_%1_YEAR").arg(m.n), m.month.left(4));
        put(v, QStringLiteral("SAL_%1_MON").arg(m.n), m.month.right(2));
        put(v, QStringLiteral("RCAL_SAL_%1_AMT").arg(m.n), amountText(m.amount));
        if (!m.from.isEmpty())
            put(v, QStringLiteral("SAL_%1_WINDOW").arg(m.n),
                QStringLiteral("(%1 ~ %2%3)")
                    .arg(m.from, m.to, m.days > 0 ? QStringLiteral(", %1일").arg(m.days) : QString()));
    }
    for (const char *f :
        { "RCAL_SAL_TOT_AMT", "RCAL_BON_TOT_AMT", "RCAL_PAY_AVG_AMT", "RCAL_RET_AMT", "RCAL_RET_TOT_AMT" })
        putAmount(v, row, f);
    // The year's bonuses and annual-leave allowance, and the quarter of them the average wage
    // counts (as the calculation does: 3 x (bonuses + annual leave) of twelve months' pay).
    const qint64 bonusLeave = amount(row, "RCAL_BON_TOT_AMT") + amount(row, "RCAL_YVAC_ALOW");
    put(v, QStringLiteral("LeaveTotal"), amountText(amount(row, "RCAL_YVAC_ALOW")));
    put(v, QStringLiteral("RCAL_BON_YM_TOT_AMT"), amountText(bonusLeave));
    // Multiplying before dividing matters in whole numbers, as 3 / 12 alone would be 0. Bonuses of
    // 6,000,000 and leave of 1,200,000 give 7,200,000 × 3 / 12 = 1,800,000; a fraction is cut off.
    put(v, QStringLiteral("BonusQuarter"), amountText(bonusLeave * 3 / 12));
    put(v, QStringLiteral("OtherPayments"),
        amountText(amount(row, "RCAL_HONR_AMT") + amount(row, "RCAL_RET_INSU_AMT") + amount(row, "RCAL_OTH_PAYM_AMT")));
    // The days are counted from the same two dates that section 4 prints, whereas the years,
    // months and days of the period are stored columns.
    put(v, QStringLiteral("ServiceDays"),
        amountText(qint64(calc::serviceDays(fieldText(row, "RCAL_BGN_DATE"), fieldText(row, "RCAL_END_DATE")))));
    // "1＋2+3" are the 30-day shares of the average wage the calculation used, over its days; a
    // row calculated before the days were kept prints its stored averages.
    const calc::AverageWageFigures figures = calc::averageWageFigures([&row](const char *f) { return amount(row, f); });
    // The parts are worked out even for a row without days. Their amounts are then passed over
    // below, but parts.floored still goes to averageWageNote.
    const calc::AverageWageParts parts = calc::averageWageParts(figures);
    // One switch decides all three averages, so a statement shows either three computed shares or
    // three fallback figures and never a mixture. The average wage under them is the stored
    // RCAL_PAY_AVG_AMT in both cases.
    const bool shares = figures.days > 0;
    put(v, QStringLiteral("AveragePay"), amountText(shares ? parts.pay : amount(row, "RCAL_SAL_AVG_AMT")));
    put(v, QStringLiteral("AverageBonusLeave"),
        amountText(shares ? parts.bonusLeave : amount(row, "RCAL_BON_AVG_AMT")));
    put(v, QStringLiteral("AverageAccumulated"), amountText(shares ? parts.accumulated : figures.accumulatedLeave));
    put(v, QStringLiteral("AverageNote"),
        calc::averageWageNote(figures.days, parts.floored, QStringLiteral("1＋2+3 이")));
    // The positions expect dates like "2023-04-15": characters 0 to 3, 5 to 6 and 8 to 9 give
    // 2023, 04 and 15. An empty date yields three empty texts.
    for (const auto &[field, stem] : { std::pair { "RCAL_BGN_DATE", "Bgn" }, std::pair { "RCAL_END_DATE", "End" } }) {
        const QString date = fieldText(row, field);
        put(v, QLatin1String(stem) + QStringLiteral("Year"), date.left(4));
        put(v, QLatin1String(stem) + QStringLiteral("Mon"), date.mid(5, 2));
        put(v, QLatin1String(stem) + QStringLiteral("Day"), date.mid(8, 2));
    }
    for (const char *f : { "RCAL_CONT_YEAR", "RCAL_CONT_MON", "RCAL_CONT_DAY" })
        putAmount(v, row, f);
    return v;
}
