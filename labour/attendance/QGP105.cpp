/*
 * Binds the report viewer to the department attendance book's single definition.
 */
#include "labour/attendance/QGP105.h"

TfrmQGP105::TfrmQGP105(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP105"), QStringLiteral("출퇴근기록부"),
        { { QString(), QStringLiteral("AB_출퇴근.mrd") } }, parent)
{
}
