/*
 * Gives the report viewer its table from kind to definition file; "4" has no line here and so
 * falls to the kAnyOtherKind entry.
 */
#include "attendance/status/QBP097.h"

using insa::forms::kAnyOtherKind;

TfrmQBP097::TfrmQBP097(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP097"), QStringLiteral("근무결과표"),
        { { QStringLiteral("2"), QStringLiteral("person_inout.mrd") },
            { QStringLiteral("3"), QStringLiteral("PL_WORK_RESULT.mrd") },
            { QString(kAnyOtherKind), QStringLiteral("WORK_RESULT2_OLD.mrd") } },
        parent)
{
    resize(870, 640);
}
