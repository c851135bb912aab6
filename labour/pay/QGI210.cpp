/*
 * Sets up the shared pay-days form for one table: weeklyHolidays() fills the Settings that the
 * constructor hands to PayDaysForm, and beyond that only the object name and title are set here.
 */
#include "labour/pay/QGI210.h"

namespace {

PayDaysForm::Settings weeklyHolidays()
{
    PayDaysForm::Settings s;
    s.table = QStringLiteral("QG122DT");
    s.dayColumn = QStringLiteral("DAY_HOLI_CNT");
    s.amountColumn = QStringLiteral("DAY_HOLI_AMOU");
    s.menuWord = QStringLiteral("주휴");
    s.halfDay = true;
    s.preTitle = s.nowTitle = QStringLiteral("주휴갯수");
    return s;
}

} // namespace

TfrmQGI210::TfrmQGI210(QWidget *parent)
    : PayDaysForm(parent, weeklyHolidays())
{
    setObjectName(QStringLiteral("frmQGI210"));
    setWindowTitle(QStringLiteral("노무자 주휴수당 관리"));
}
