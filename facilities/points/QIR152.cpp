/*
 * Gives each of the two coupon viewers its form name, title and report file; both take the report
 * from the same folder.
 */
#include "facilities/points/QIR152.h"

TfrmQIR152H::TfrmQIR152H(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQIR152H"), QStringLiteral("객실이용쿠폰"),
        { { QString(), QStringLiteral("객실이용쿠폰.mrd") } }, parent)
{
    ReportFolder = QStringLiteral("REPORT");
}

TfrmQIR152F::TfrmQIR152F(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQIR152F"), QStringLiteral("시설이용쿠폰"),
        { { QString(), QStringLiteral("시설이용쿠폰.mrd") } }, parent)
{
    ReportFolder = QStringLiteral("REPORT");
}
