/*
 * Binds the report viewer to the single-labourer attendance book's definition.
 */
#include "labour/attendance/QGP107.h"

TfrmQGP107::TfrmQGP107(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP107"), QStringLiteral("출퇴근기록부"),
        { { QString(), QStringLiteral("AB_출퇴근_개인별.mrd") } }, parent)
{
}
