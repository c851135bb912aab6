-- The income-tax periods flag a figure no source confirms yet, as the yearly figures do
-- (UNCONF_YN 'Y'). The settlement and daily-income calculations now find each table by its own
-- FROM_DATE and each figure of the periods from the latest period that sets it, so an existing
-- database needs no other change: a period opened for a new simplified table no longer hides the
-- retirement and year-end figures of the periods before it (docs/operations.md).
ALTER TABLE QH020MS ADD COLUMN UNCONF_YN VARCHAR(1);

-- The employee's share of the health-insurance premium in per cent of pay (half the total rate),
-- changed on 1 January; a statutory figure every database needs (the insurance settlement at
-- leaving reads it). 2024 and 2025 kept 2023's rate; 2027 keeps 2026's.
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2020-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.335, '건강보험료율(근로자)', 'N', NULL, NULL, NULL),
    ('2021-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.43, '건강보험료율(근로자)', 'N', NULL, NULL, NULL),
    ('2022-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.495, '건강보험료율(근로자)', 'N', NULL, NULL, NULL),
    ('2023-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.545, '건강보험료율(근로자)', 'N', NULL, NULL, NULL),
    ('2026-01-01', 'HINS_RATE', 1, NULL, NULL, NULL, NULL, 3.595, '건강보험료율(근로자)', 'N', NULL, NULL, NULL)
ON CONFLICT (FROM_DATE, PARM_CODE, SEQ_NO) DO NOTHING;
