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
