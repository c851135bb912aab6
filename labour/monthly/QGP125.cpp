/*
 * Maps the report kinds to their definition files; any kind but "1" and "2" opens the results of
 * one department.
 */
#include "labour/monthly/QGP125.h"

TfrmQGP125::TfrmQGP125(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP125"), QStringLiteral("근무결과표"),
        { { QStringLiteral("1"), QStringLiteral("AB_plan_schedule.mrd") },
            { QStringLiteral("2"), QStringLiteral("ABWORK_RESULT_ALL.mrd") },
            { QString(insa::forms::kAnyOtherKind), QStringLiteral("ABWORK_RESULT.mrd") } },
        parent)
{
}
