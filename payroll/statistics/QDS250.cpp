/*
 * Opens the report pos_pay.mrd for a span of pay months. FormCreate sets the span to the previous
 * and the current work month, then checks the user's right to the screen. DoSearch turns the two
 * months into three further dates and hands all five values to the report. WorkVar is shared by
 * both and follows the month last given to InitWorkVar.
 */
#include "payroll/statistics/QDS250.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

QString monthText(const widgets::MaskEdit *edit)
{
    return edit->text().remove(u'-').trimmed();
}

// The first day of a 'YYYYMM' month; invalid for anything else.
QDate firstDay(const QString &month)
{
    // "202402" is read as "20240201"; "202413" also has six characters but names no month, so the
    // date is invalid.
    return month.size() == 6 ? QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")) : QDate();
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

TfrmQDS250::TfrmQDS250(QWidget *parent)
    : TfrmPayReportQuery(QStringLiteral("frmQDS250"), QStringLiteral("직급별 인건비 조회"),
        { { QString(), QStringLiteral("pos_pay.mrd") } }, parent)
{
    Builder s(panSearch);
    medSearchWORK_BGN_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_BGN_MONT"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    medSearchWORK_END_MONT
        = s.maskEdit(QStringLiteral("medSearchWORK_END_MONT"), QStringLiteral("-"), QStringLiteral("9999-99;0;_"), 70);
    s.layout()->addStretch(1);
}

void TfrmQDS250::FormCreate()
{
    TfrmPayReportQuery::FormCreate();
    InitFormControls(this);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_END_MONT->setText(WorkVar.CurMonth);
    // The second call sets WorkVar from the current month before PrevMonth is read.
    InitWorkVar(WorkVar, WorkVar.CurMonth, this);
    medSearchWORK_BGN_MONT->setText(WorkVar.PrevMonth);
    if (!CheckHrScreen(this))
        return;
    SetButtonState();
}

void TfrmQDS250::DoSearch()
{
    const QString from = monthText(medSearchWORK_BGN_MONT);
    const QString to = monthText(medSearchWORK_END_MONT);
    // The start date is taken from the from-month: a text that is no month opens nothing.
    const QDate fromFirst = firstDay(from);
    if (!fromFirst.isValid()) {
        Refuse(medSearchWORK_BGN_MONT, QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"));
        SetButtonState();
        return;
    }
    InitWorkVar(WorkVar, to, this);
    // The 16th of the month before the from-month: "202403" gives 2024-03-01, then 2024-02-01,
    // then 2024-02-16.
    const QDate start = fromFirst.addMonths(-1).addDays(15);
    // Stepping back from the first of the next month suits every month length: "202403" gives
    // 2024-02-29. An invalid month leaves the value empty.
    const QDate nextFirst = firstDay(WorkVar.NextMonth);
    const QString monthEnd = dateText(nextFirst.isValid() ? nextFirst.addDays(-1) : QDate());
    // The values carry no names, so their order must match what the report expects.
    OpenQueryReport(QString(),
        QStringLiteral("/rp [") + from + QStringLiteral("][") + to + QStringLiteral("] [") + dateText(start)
            + QStringLiteral("] [") + WorkVar.ToDate + QStringLiteral("] [") + monthEnd + QStringLiteral("] "));
    SetButtonState();
}
