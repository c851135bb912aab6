-- The long-term care insurance share of the health premium (per cent), as a yearly figure read at
-- the end of each year by the insurance settlement of leaving labourers (docs/labour-pay.md).
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2008-07-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 4.05, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2020-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 10.25, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2021-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 11.52, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2022-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 12.27, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2023-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 12.8096, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2024-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 12.9506, '장기요양보험료율', 'N', NULL, NULL, NULL),
    ('2026-01-01', 'LTC_SHARE', 1, NULL, NULL, NULL, NULL, 13.1405, '장기요양보험료율', 'N', NULL, NULL, NULL);
