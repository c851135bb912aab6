-- Demo payroll: the step tables of 2025 and 2026 for the company's classes (1급 to 6급), each
-- employee's salary step by years of service, a pay base with the basic pay of his class and step
-- and fixed allowances and deductions for every serving regular and contract employee, and the
-- payroll menu for the HR level. The pay itself is run by the program's own pay run when the demo
-- gets its working months (the closed month before today's).

-- Salary steps by years of service at the start of 2026 (or at leaving): a step every two years
-- from 1호봉, at most 10호봉. Every order of an employee carries his step, as the personnel orders
-- of a step change would; the step history (99-salary-steps-demo.sql) follows from them.
UPDATE QA010MS SET EMP_SAL_CLS_CODE =
       CASE WHEN CAST(SUBSTR(COALESCE(EMP_RET_DATE, '2026-01-01'), 1, 4) AS INTEGER)
                 - CAST(SUBSTR(EMP_ENT_DATE, 1, 4) AS INTEGER) >= 18 THEN '10'
            ELSE '0' || CAST(1 + (CAST(SUBSTR(COALESCE(EMP_RET_DATE, '2026-01-01'), 1, 4) AS INTEGER)
                 - CAST(SUBSTR(EMP_ENT_DATE, 1, 4) AS INTEGER)) / 2 AS VARCHAR(2)) END
 WHERE EMP_SAL_CLS_CODE IS NOT NULL AND EMP_ENT_DATE IS NOT NULL;
UPDATE QA140HS SET ANN_SAL_CLS_CODE = (SELECT A.EMP_SAL_CLS_CODE FROM QA010MS A WHERE A.EMP_NO = QA140HS.EMP_NO)
 WHERE ANN_SAL_CLS_CODE IS NOT NULL
   AND EXISTS (SELECT 1 FROM QA010MS A WHERE A.EMP_NO = QA140HS.EMP_NO AND A.EMP_SAL_CLS_CODE IS NOT NULL);

-- The step tables: a base by class, a step adds its class's increment, 2026 raised by 3 %; the
-- position allowance and the self-development allowance grow with the class.
INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT, SCLS_OT_AMT, SCLS_CLS_AMT,
    SCLS_TRA_AMT, SCLS_DEV_AMT, SCLS_BUSI_AMT, SCLS_ADJ_AMT, U_EMP_NO, U_DATE, U_IP)
SELECT Y.BGN_DATE, C.CLS, S.STEP,
       (C.BASE + S.N * C.STEP_AMT) * Y.RAISE / 100,
       0, C.POSITION, 100000, C.DEV, 50000, 0, '10000001', Y.U_DATE, '127.0.0.1'
  FROM (SELECT '2025-01-01' BGN_DATE, 100 RAISE, '2024-12-20 09:00:00' U_DATE
        UNION ALL SELECT '2026-01-01', 103, '2025-12-20 09:00:00') Y,
       (SELECT '01' CLS, 4600000 BASE, 70000 STEP_AMT, 400000 POSITION, 150000 DEV
        UNION ALL SELECT '02', 4100000, 65000, 300000, 130000
        UNION ALL SELECT '03', 3600000, 60000, 250000, 110000
        UNION ALL SELECT '04', 3100000, 55000, 200000, 90000
        UNION ALL SELECT '05', 2600000, 50000, 100000, 70000
        UNION ALL SELECT '06', 2200000, 45000, 0, 50000) C,
       (SELECT '01' STEP, 0 N UNION ALL SELECT '02', 1 UNION ALL SELECT '03', 2
        UNION ALL SELECT '04', 3 UNION ALL SELECT '05', 4 UNION ALL SELECT '06', 5
        UNION ALL SELECT '07', 6 UNION ALL SELECT '08', 7 UNION ALL SELECT '09', 8
        UNION ALL SELECT '10', 9) S;

INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT,
    PAY_HMND_OLD_CNT, PAY_HMND_OBS_CNT, PAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT, PAY_SPEC_PRT_YN, PAY_RET_CALC_YN,
    PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_HINS_GRADE, PAY_NPNS_GRADE, PAY_EINS_YN, PAY_BANK_CODE,
    PAY_TAX_RATE, U_EMP_NO, U_DATE, U_IP)
SELECT EMP_NO, 'N', 0, 0, 0, 0, 0, 'N', 0, 'Y', 'Y', 'Y', 'Y', 'N', 30, 30, 'Y', '04', '1', '10000001',
       '2025-12-20 09:00:00', '127.0.0.1'
  FROM QA010MS
 WHERE EMP_RET_DATE IS NULL AND EMP_KIND_CODE IN ('02', '03');

-- The basic pay of each year is the step table's amount of the employee's class and step (2,500,000
-- for one whose class has no table), from his entry for one who entered during the year.
INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT, PALW_REM, U_EMP_NO, U_DATE, U_IP)
SELECT P.EMP_NO, '01', 'A001', CASE WHEN A.EMP_ENT_DATE > Y.BGN_DATE THEN A.EMP_ENT_DATE ELSE Y.BGN_DATE END, Y.END_DATE,
       COALESCE((SELECT T.SCLS_BASIC_AMT FROM QD010MS T WHERE T.SCLS_BGN_DATE = Y.BGN_DATE
                    AND T.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND T.SCLS_SAL_CLS_CODE = A.EMP_SAL_CLS_CODE), 2500000),
       NULL, '10000001', Y.U_DATE, '127.0.0.1'
  FROM QD040MS P JOIN QA010MS A ON A.EMP_NO = P.EMP_NO,
       (SELECT '2025-01-01' BGN_DATE, '2025-12-31' END_DATE, '2024-12-20 09:00:00' U_DATE
        UNION ALL SELECT '2026-01-01', NULL, '2025-12-20 09:00:00') Y
 WHERE Y.END_DATE IS NULL OR Y.END_DATE >= A.EMP_ENT_DATE;
INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT, PALW_REM, U_EMP_NO, U_DATE, U_IP)
SELECT P.EMP_NO, '01', I.ALLW_CODE, CASE WHEN A.EMP_ENT_DATE > '2025-01-01' THEN A.EMP_ENT_DATE ELSE '2025-01-01' END,
       NULL, I.AMT, NULL, '10000001', '2025-12-20 09:00:00', '127.0.0.1'
  FROM QD040MS P JOIN QA010MS A ON A.EMP_NO = P.EMP_NO,
       (SELECT 'B011' ALLW_CODE, 200000 AMT UNION ALL SELECT 'B024', 50000) I;

-- The insurance premiums on file, as the agencies notify them from the reported monthly pay (the
-- basic pay and the taxable allowance, cut to the thousand): pension 4.75 % and health 3.595 %,
-- each cut to ten won, long-term care the health premium x 0.9448 / 7.19, cut to ten won.
UPDATE QD040MS SET
    PAY_NPNS_AMT = (SELECT (CAST(F.PALW_AMT AS BIGINT) + 50000) / 1000 * 1000 * 475 / 100000 * 10 FROM QD041DT F
                     WHERE F.EMP_NO = QD040MS.EMP_NO AND F.PAY_CODE = '01' AND F.ALLW_CODE = 'A001'
                       AND F.PALW_END_DATE IS NULL),
    PAY_HINS_AMT = (SELECT (CAST(F.PALW_AMT AS BIGINT) + 50000) / 1000 * 1000 * 3595 / 1000000 * 10 FROM QD041DT F
                     WHERE F.EMP_NO = QD040MS.EMP_NO AND F.PAY_CODE = '01' AND F.ALLW_CODE = 'A001'
                       AND F.PALW_END_DATE IS NULL),
    PAY_HINS_OLD_AMT = (SELECT (CAST(F.PALW_AMT AS BIGINT) + 50000) / 1000 * 1000 * 3595 / 1000000 * 10 * 9448 / 719000
                               * 10 FROM QD041DT F
                         WHERE F.EMP_NO = QD040MS.EMP_NO AND F.PAY_CODE = '01' AND F.ALLW_CODE = 'A001'
                           AND F.PALW_END_DATE IS NULL);

INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT, PDED_REM, U_EMP_NO, U_DATE, U_IP)
SELECT P.EMP_NO, '01', 'C001', CASE WHEN A.EMP_ENT_DATE > '2025-01-01' THEN SUBSTR(A.EMP_ENT_DATE, 1, 4)
       || SUBSTR(A.EMP_ENT_DATE, 6, 2) ELSE '202501' END, NULL, 10000, NULL, '10000001', '2025-12-20 09:00:00', '127.0.0.1'
  FROM QD040MS P JOIN QA010MS A ON A.EMP_NO = P.EMP_NO;

-- The HR level works the payroll menu too.
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'HR', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID = 'M05';

-- The serving regular staff are none on leave, so that the salary-step promotion and its preview
-- list them.
UPDATE QA010MS SET EMP_HOLI_YN = 'N'
 WHERE EMP_KIND_CODE = '02' AND EMP_RET_DATE IS NULL AND EMP_CLS_CODE IN ('04', '05', '06');
