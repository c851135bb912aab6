-- The demo's work codes (Q009) by the team: the work code '01' (관리) lets its holder's department
-- lists show every department (DeptRightsFilter), so only the HR team (인사팀), whose clerks keep
-- every employee's records, holds it; a manager elsewhere sees the departments his posts cover.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q009', '07', '재무', '7');

UPDATE QA010MS SET EMP_WORK_CODE = CASE EMP_AFF_DEPT_CODE
    WHEN '1200' THEN '07' WHEN '2100' THEN '03' WHEN '2200' THEN '06' WHEN '2300' THEN '05'
    WHEN '2400' THEN '06' WHEN '3100' THEN '04' WHEN '3200' THEN '03' ELSE EMP_WORK_CODE END;
UPDATE QA140MS SET ANN_WORK_CODE = CASE ANN_AFF_DEPT_CODE
    WHEN '1200' THEN '07' WHEN '2100' THEN '03' WHEN '2200' THEN '06' WHEN '2300' THEN '05'
    WHEN '2400' THEN '06' WHEN '3100' THEN '04' WHEN '3200' THEN '03' ELSE ANN_WORK_CODE END;
UPDATE QA140HS SET ANN_WORK_CODE = CASE ANN_AFF_DEPT_CODE
    WHEN '1200' THEN '07' WHEN '2100' THEN '03' WHEN '2200' THEN '06' WHEN '2300' THEN '05'
    WHEN '2400' THEN '06' WHEN '3100' THEN '04' WHEN '3200' THEN '03' ELSE ANN_WORK_CODE END;
