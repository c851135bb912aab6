/*
 * Sets up the shared pay-days form for another table: annualLeave() is a free function because
 * PayDaysForm needs its Settings while the base is being constructed, before this class has any
 * state.
 */
#include "labour/pay/QGI330.h"

namespace {

PayDaysForm::Settings annualLeave()
{
    PayDaysForm::Settings s;
    s.table = QStringLiteral("QG125DT");
    s.dayColumn = QStringLiteral("YEAR_HOLI_CNT");
    s.amountColumn = QStringLiteral("YEAR_HOLI_AMOU");
    s.menuWord = QStringLiteral("년차");
    s.preTitle = QStringLiteral("년치갯수");
    s.nowTitle = QStringLiteral("년차갯수");
    s.preFromResult = true;
    s.startColumn = true;
    return s;
}

} // namespace

TfrmQGI330::TfrmQGI330(QWidget *parent)
    : PayDaysForm(parent, annualLeave())
{
    setObjectName(QStringLiteral("frmQGI330"));
    setWindowTitle(QStringLiteral("노무자 년차수당 관리"));
}
