-- Demo accounting departments: the resort charges its pay to a cost department ('N', 원가) and
-- a sales and administration department ('P', 판관) of the current chart, the management staff
-- to the latter and everyone else to the former, so that the pay totals by accounting
-- department have departments to total. The demo's pay records already written follow.
INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('9100', '운영원가', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('9200', '관리판관', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1');

INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('9100', '운영원가', '9100', '2', 'N', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('9200', '관리판관', '9200', '2', 'P', 'Y', '10000001', '2024-12-31 09:00:00', '127.0.0.1');

INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP) VALUES
    ('2025-01-01', '9100', '0000', 13, '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('2025-01-01', '9200', '0000', 14, '10000001', '2024-12-31 09:00:00', '127.0.0.1');

UPDATE QA010MS SET EMP_ACC_DEPT_CODE = CASE WHEN EMP_AFF_DEPT_CODE IN ('1000', '1100', '1200') THEN '9200' ELSE '9100' END;

UPDATE QD110MS SET PAY_ACC_DEPT_CODE = (SELECT A.EMP_ACC_DEPT_CODE FROM QA010MS A WHERE A.EMP_NO = QD110MS.EMP_NO)
 WHERE EXISTS (SELECT 1 FROM QA010MS A WHERE A.EMP_NO = QD110MS.EMP_NO);
