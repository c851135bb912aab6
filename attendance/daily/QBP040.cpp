/*
 * Sets up the report viewer with its single template, 출퇴근_개인별.mrd.
 */
#include "attendance/daily/QBP040.h"

TfrmQBP040::TfrmQBP040(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP040"), QStringLiteral("출퇴근기록"),
        { { QString(), QStringLiteral("출퇴근_개인별.mrd") } }, parent)
{
}
