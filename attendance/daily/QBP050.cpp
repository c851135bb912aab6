/*
 * Sets up the report viewer with its single template, 출퇴근.mrd.
 */
#include "attendance/daily/QBP050.h"

TfrmQBP050::TfrmQBP050(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP050"), QStringLiteral("출퇴근기록"),
        { { QString(), QStringLiteral("출퇴근.mrd") } }, parent)
{
}
