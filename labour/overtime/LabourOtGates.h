#pragma once

#include <QString>

// The refusals the labourers' overtime screens share before they write a row.
namespace insa::labour {

// Some labourer's row of the day in `table` carries the personnel approval: "[day] 이미 인사팀 결재가
// 완료 되었습니다." (caption "OT입력불가") and true.
bool otDayLocked(const QString &table, const QString &day);

// The night shift's own overtime is created only on a day that could be edited: not approved by
// personnel and of a kind that takes overtime. Otherwise "근태일자 : <day>\r근태구분 : <kind name>\r\r
// 연장근로를 생성할 수 없습니다." (caption "생성불가") and false.
bool otCreationAllowed(const QString &day, const QString &kindName, bool hrApproved, bool kindEditable);

} // namespace insa::labour
