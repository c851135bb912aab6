-- The social insurance of the demo.
--
-- The employee's share of the health-insurance premium in per cent of pay (half of the total
-- rate), changed on 1 January: the insurance settlement at leaving (QGI340) starts its health
-- rate boxes at the figure in force on 31 December of the year before and in the settlement month.
-- An installation adds a row with a later FROM_DATE when the rate changes (docs/operations.md).
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2020-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.335, '건강보험료율(근로자)', 'N', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.43, '건강보험료율(근로자)', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.495, '건강보험료율(근로자)', 'N', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2023-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.545, '건강보험료율(근로자)', 'N', '10000001', '2022-12-20 09:00:00', '127.0.0.1'),
    ('2026-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.595, '건강보험료율(근로자)', 'N', '10000001', '2025-12-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE, PARM_CODE, SEQ_NO) DO NOTHING;

-- The staff's insurance notices of the pay month the database is made in (pay day 16), as the
-- agencies notify the premiums on file, so that the notices screen (QDI230) opens on rows and the
-- personal insurance query (QDS130) shows them beside the pay: health insurance and pension the
-- premiums of QD040MS, employment insurance 0.9 % of the reported monthly pay (the basic pay and
-- the taxable allowance, cut to the thousand) cut to ten won; pension and employment for the
-- employees and the month of the health notices.
INSERT INTO QD130MS (EMP_NO, PAY_YM, HEALTH_AMT, U_EMP_NO, U_DATE, U_IP)
SELECT P.EMP_NO, M.YM, P.PAY_HINS_AMT, '10000001', SYS_DATE() || ' 09:00:00', '127.0.0.1'
  FROM QD040MS P JOIN QA010MS A ON A.EMP_NO = P.EMP_NO,
       (SELECT CASE WHEN SUBSTR(SYS_DATE(), 9, 2) < '16' THEN SUBSTR(SYS_DATE(), 1, 4) || SUBSTR(SYS_DATE(), 6, 2)
                    ELSE SUBSTR(ADD_MONTHS(SYS_DATE(), 1), 1, 4) || SUBSTR(ADD_MONTHS(SYS_DATE(), 1), 6, 2) END AS YM) M
 WHERE A.EMP_STAY_CODE = '01' AND P.PAY_HINS_AMT IS NOT NULL
ON CONFLICT (EMP_NO, PAY_YM) DO NOTHING;
INSERT INTO QD140MS (EMP_NO, PAY_YM, RETIRE_AMT, U_EMP_NO, U_DATE, U_IP)
SELECT P.EMP_NO, H.PAY_YM, P.PAY_NPNS_AMT, '10000001', SYS_DATE() || ' 09:00:00', '127.0.0.1'
  FROM QD130MS H JOIN QD040MS P ON P.EMP_NO = H.EMP_NO
 WHERE P.PAY_NPNS_AMT IS NOT NULL
ON CONFLICT (EMP_NO, PAY_YM) DO NOTHING;
INSERT INTO QD160MS (EMP_NO, PAY_YM, EMPLOY_AMT, U_EMP_NO, U_DATE, U_IP)
SELECT H.EMP_NO, H.PAY_YM, (CAST(F.PALW_AMT AS BIGINT) + 50000) / 1000 * 1000 * 9 / 10000 * 10, '10000001',
       SYS_DATE() || ' 09:00:00', '127.0.0.1'
  FROM QD130MS H JOIN QD041DT F ON F.EMP_NO = H.EMP_NO AND F.PAY_CODE = '01' AND F.ALLW_CODE = 'A001'
                                AND F.PALW_END_DATE IS NULL
ON CONFLICT (EMP_NO, PAY_YM) DO NOTHING;
