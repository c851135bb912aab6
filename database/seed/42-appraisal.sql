-- Demo codes of the language and training screens, the appraisal officer, two appraisal periods
-- (2024-12-31, closed; 2025-12-31, open for input until the end of 2026) and their evaluators.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES
    ('Q033', ' ', '교육과정', NULL),
    ('Q033', '01', '신입사원 입문', '1'),
    ('Q033', '02', '리더십', '2'),
    ('Q033', '03', '안전보건', '3'),
    ('Q033', '04', '고객서비스', '4'),
    ('Q034', ' ', '어학구분', NULL),
    ('Q034', '01', '영어', '1'),
    ('Q034', '02', '일본어', '2'),
    ('Q034', '03', '중국어', '3'),
    ('Q036', ' ', '교육실적', NULL),
    ('Q036', '01', '우수', '1'),
    ('Q036', '02', '보통', '2'),
    ('Q036', '03', '미흡', '3');

UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '10000001';

INSERT INTO QA200MS (EVAL_DATE, EVAL_TRG, EVAL_KIND, EVAL_FROM_DATE, EVAL_TO_DATE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('2024-12-31', '전 직원 (입사 3개월 미만 제외)', '정기 근무평정: 대표이사, 본부장, 팀장, 동료 평가',
     '2025-01-02', '2025-01-31', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('2025-12-31', '전 직원 (입사 3개월 미만 제외)', '정기 근무평정: 대표이사, 본부장, 팀장, 동료 평가',
     '2025-10-01', '2026-12-31', '10000001', '2025-09-30 09:00:00', '127.0.0.1');

INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES
    ('2024-12-31', '10000001'),
    ('2025-12-31', '10000001'),
    ('2025-12-31', '10000002'),
    ('2025-12-31', '10000003');
