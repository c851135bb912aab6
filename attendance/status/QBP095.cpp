/*
 * Gives the report viewer its table from kind to definition file, where the kAnyOtherKind entry
 * catches each kind without a line of its own.
 */
#include "attendance/status/QBP095.h"

using insa::forms::kAnyOtherKind;

TfrmQBP095::TfrmQBP095(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP095"), QStringLiteral("근무결과표"),
        { { QStringLiteral("2"), QStringLiteral("person_inout.mrd") },
            { QStringLiteral("3"), QStringLiteral("WORK_RESULT_tatal_2.mrd") },
            { QStringLiteral("4"), QStringLiteral("TEAM_WORK_RESULT.mrd") },
            { QString(kAnyOtherKind), QStringLiteral("WORK_RESULT2.mrd") } },
        parent)
{
    resize(870, 640);
}
