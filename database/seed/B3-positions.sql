-- The positions of a resort's staff (Q005), which the overtime and attendance screens count: the
-- supervisors '13' to '15', whose overtime entry ends with their promotion, and the staff '16' to
-- '19', '23' and '51'. The demo's employees below 과장 held the office positions 대리, 주임 and
-- 사원 (09 to 11), which none of those screens counts, so that a team's overtime matrix showed
-- nobody: they take the staff position of their work (the contract staff 계약사원; 식음팀 조리사;
-- 시설관리팀 and 곤돌라팀 기사), in the master and in every order. The first sign-in users keep theirs.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES
    ('Q005', '13', '지배인', '13'),
    ('Q005', '14', '부지배인', '14'),
    ('Q005', '15', '캡틴', '15'),
    ('Q005', '16', '주임', '16'),
    ('Q005', '17', '사원', '17'),
    ('Q005', '18', '조리사', '18'),
    ('Q005', '19', '기사', '19'),
    ('Q005', '23', '인턴', '23'),
    ('Q005', '51', '계약사원', '51');

UPDATE QA140MS SET ANN_POS_CODE = (
    SELECT CASE WHEN E.EMP_KIND_CODE = '03' THEN '51' WHEN QA140MS.ANN_POS_CODE IN ('09', '10') THEN '16'
                WHEN E.EMP_AFF_DEPT_CODE = '2300' THEN '18' WHEN E.EMP_AFF_DEPT_CODE IN ('3100', '3200') THEN '19'
                ELSE '17' END
      FROM QA010MS E WHERE E.EMP_NO = QA140MS.EMP_NO)
 WHERE ANN_POS_CODE IN ('09', '10', '11') AND EMP_NO NOT LIKE '1000000%';
UPDATE QA140HS SET ANN_POS_CODE = (
    SELECT CASE WHEN E.EMP_KIND_CODE = '03' THEN '51' WHEN QA140HS.ANN_POS_CODE IN ('09', '10') THEN '16'
                WHEN E.EMP_AFF_DEPT_CODE = '2300' THEN '18' WHEN E.EMP_AFF_DEPT_CODE IN ('3100', '3200') THEN '19'
                ELSE '17' END
      FROM QA010MS E WHERE E.EMP_NO = QA140HS.EMP_NO)
 WHERE ANN_POS_CODE IN ('09', '10', '11') AND EMP_NO NOT LIKE '1000000%';
UPDATE QA010MS SET EMP_POS_CODE = CASE WHEN EMP_KIND_CODE = '03' THEN '51' WHEN EMP_POS_CODE IN ('09', '10') THEN '16'
                WHEN EMP_AFF_DEPT_CODE = '2300' THEN '18' WHEN EMP_AFF_DEPT_CODE IN ('3100', '3200') THEN '19'
                ELSE '17' END
 WHERE EMP_POS_CODE IN ('09', '10', '11') AND EMP_NO NOT LIKE '1000000%';
