/*
 * Holds the refusals that stop the creation of a labourer's overtime. Each function shows its own
 * message when it refuses, so callers simply stop; note the opposite senses, as otDayLocked
 * refuses with true and otCreationAllowed with false.
 */
#include "labour/overtime/LabourOtGates.h"

#include "framework/lib/MsgBox.h"
#include "workforce/OtEntry.h"

namespace insa::labour {

bool otDayLocked(const QString &table, const QString &day)
{
    if (!overtime::dayApprovedByHr(table, day, QStringLiteral("LAB_DATE")))
        return false;
    MsgBox(QStringLiteral("[") + day + QStringLiteral("] 이미 인사팀 결재가 완료 되었습니다."),
        QStringLiteral("OT입력불가"), MsgError);
    return true;
}

bool otCreationAllowed(const QString &day, const QString &kindName, bool hrApproved, bool kindEditable)
{
    // Either reason leads to the same message, which names day and kind.
    if (!hrApproved && kindEditable)
        return true;
    MsgBox(QStringLiteral("근태일자 : ") + day + QStringLiteral("\r근태구분 : ") + kindName
            + QStringLiteral("\r\r연장근로를 생성할 수 없습니다."),
        QStringLiteral("생성불가"), MsgError);
    return false;
}

} // namespace insa::labour
