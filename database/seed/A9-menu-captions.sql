-- Menu entries and tab titles in the clerk's words: the entries that showed a form's internal
-- name ("frmQGS140") or nothing take the caption of the screen they open, or, where the screen's
-- own caption is its internal name, a Korean name of what it does.
UPDATE ZA050MS SET PROGRAM_NAME = CASE PROGRAM_ID
    WHEN 'QBS190' THEN '주간보고(전년 대비)'
    WHEN 'QDS185' THEN '급여 회계부서별 집계'
    WHEN 'QDI220' THEN '급여 회계부서 관리'
    WHEN 'QHI010' THEN '4대보험 요율'
    WHEN 'QHI020' THEN '소득세 세율'
    WHEN 'QES160' THEN '징수환급 내역'
    WHEN 'QGI020' THEN '지급장비 관리'
    WHEN 'QGI030' THEN '인적사항일괄등록'
    WHEN 'QGS040' THEN '노무자 리스트'
    WHEN 'QGS050' THEN '부서별 노무자 현황'
    WHEN 'QGI080' THEN '노무자 재증명 발급'
    WHEN 'QGS200' THEN '임시직 OT신청 월결재'
    WHEN 'QGI060' THEN '노무자 임금관리'
    WHEN 'QGI120' THEN '노무자 급여정산'
    WHEN 'QGI126' THEN '노무자 월별 조정'
    WHEN 'QGS130' THEN '노무자 급여내역'
    WHEN 'QGS140' THEN '노무자 급여명세서'
    WHEN 'QGS170' THEN '노무자 급여이력'
    WHEN 'QII150' THEN '휴무 포인트 전환'
    WHEN 'QII152' THEN '포인트 쿠폰 발행'
    WHEN 'QII160' THEN '생일케익 쿠폰 발급'
    WHEN 'JGS020' THEN '직원할인 조회'
    WHEN 'QMS010' THEN '직원 SMS 발송'
    WHEN 'QMS020' THEN '지원자/파트타임 SMS 발송'
    WHEN 'QMS030' THEN 'SMS 전송 통계'
    WHEN 'QMM111' THEN '급여명세서 메일발송'
    WHEN 'QMM222' THEN '홍보를 위한 회원용 메일발송 프로그램'
    ELSE PROGRAM_NAME END
 WHERE PROJECT_ID = 'INSA'
   AND PROGRAM_ID IN ('QBS190', 'QDS185', 'QDI220', 'QHI010', 'QHI020', 'QES160', 'QGI020', 'QGI030', 'QGS040',
       'QGS050', 'QGI080', 'QGS200', 'QGI060', 'QGI120', 'QGI126', 'QGS130', 'QGS140', 'QGS170', 'QII150', 'QII152',
       'QII160', 'JGS020', 'QMS010', 'QMS020', 'QMS030', 'QMM111', 'QMM222');
