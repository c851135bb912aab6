-- The leaver 박퇴사's pay settlement at his leaving (10000009, left on 2024-04-30), as the pay
-- history an installation imports from the system it paid with before: the regular run of 202405
-- settles his fifteen days of April (pay date the leaving day). His retirement settlement
-- (95-retirement-query-demo.sql) is then calculated anew by the demo database (app/launcher).
INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN, CONT_PAY_YN,
    U_EMP_NO, U_DATE, U_IP)
VALUES ('202405', '01', '2024-05-25', 'N', 'N', 'Y', 'Y', '10000001', '2024-05-10 09:00:00', '127.0.0.1');

INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, PAY_EXCEPT_YN, PAY_NORM_AMT,
    PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE, PAY_DATE, U_EMP_NO, U_DATE, U_IP)
VALUES ('202405', '01', '10000009', 'Y', 'N', 'N', 'N', 3000000, 1500000, 287010, 1212990, '2200', '2024-04-30',
    '10000001', '2024-05-10 09:00:00', '127.0.0.1');

INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, U_EMP_NO, U_DATE, U_IP)
VALUES ('202405', '01', '10000009', 'A001', 1500000, '10000001', '2024-05-10 09:00:00', '127.0.0.1');

-- Income and resident tax, health and care insurance, national pension and employment insurance.
INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, U_EMP_NO, U_DATE, U_IP) VALUES
    ('202405', '01', '10000009', 'A011', 16720, '10000001', '2024-05-10 09:00:00', '127.0.0.1'),
    ('202405', '01', '10000009', 'A012', 1670, '10000001', '2024-05-10 09:00:00', '127.0.0.1'),
    ('202405', '01', '10000009', 'B011', 106350, '10000001', '2024-05-10 09:00:00', '127.0.0.1'),
    ('202405', '01', '10000009', 'B013', 13770, '10000001', '2024-05-10 09:00:00', '127.0.0.1'),
    ('202405', '01', '10000009', 'B021', 135000, '10000001', '2024-05-10 09:00:00', '127.0.0.1'),
    ('202405', '01', '10000009', 'A021', 13500, '10000001', '2024-05-10 09:00:00', '127.0.0.1');
