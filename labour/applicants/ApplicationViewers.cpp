/*
 * Hands TfrmReportViewer a window name, a title and one report definition per print; opening and
 * showing stay with that base, and the caller sets the parameters afterwards. Two of the three
 * also fix the zoom at 100.
 */
#include "labour/applicants/ApplicationViewers.h"

using insa::forms::ReportDefinition;

TfrmQGP035::TfrmQGP035(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP035"), QStringLiteral("입사지원서"),
        { ReportDefinition { QString(), QStringLiteral("lab_recruit.mrd") } }, parent)
{
    Zoom = 100;
}

TfrmQGP034::TfrmQGP034(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP034"), QStringLiteral("개인정보제공동의서"),
        { ReportDefinition { QString(), QStringLiteral("lab_print_info.mrd") } }, parent)
{
    Zoom = 100;
}

TfrmQGP033::TfrmQGP033(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP033"), QStringLiteral("면접표"),
        { ReportDefinition { QString(), QStringLiteral("lab_print.mrd") } }, parent)
{
}
