/*
 * Ties the weekly plan viewer to its report templates: ReportKind picks the file, and
 * kAnyOtherKind catches kinds without an entry, so "2" opens plan_schedule_week.mrd.
 */
#include "attendance/plans/QBP150.h"

TfrmQBP150::TfrmQBP150(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP150"), QStringLiteral("주간근무계획표"),
        { { QStringLiteral("1"), QStringLiteral("plan_schedule_OT.mrd") },
            { QStringLiteral("3"), QStringLiteral("plan_schedule_week_team.mrd") },
            { QStringLiteral("4"), QStringLiteral("plan_schedule_week_si.mrd") },
            { QStringLiteral("5"), QStringLiteral("plan_schedule_week_All.mrd") },
            { QString(insa::forms::kAnyOtherKind), QStringLiteral("plan_schedule_week.mrd") } },
        parent)
{
}
