-- The income-tax period of March 2026 with the resident tax and the child amounts of the
-- simplified table, the withholding tiers above the table's top row, and the hourly minimum
-- wage. An installation loads the official tables and each year's figures as
-- docs/operations.md describes.
INSERT INTO QH020MS (FROM_DATE, TODA_DATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD, U_EMP_NO, U_DATE, U_IP)
VALUES ('2026-03-01', NULL, 10, 20830, 45830, 33330, '10000001', '2026-02-20 09:00:00', '127.0.0.1');

INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2026-03-01', 'WTAX_TOP', 1, 10000000, 14000000, 25000, NULL, 34.3, '1천만원 초과 1천4백만원 이하', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 'WTAX_TOP', 2, 14000000, 28000000, 1397000, NULL, 37.24, '1천4백만원 초과 2천8백만원 이하', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 'WTAX_TOP', 3, 28000000, 30000000, 6610600, NULL, 39.2, '2천8백만원 초과 3천만원 이하', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 'WTAX_TOP', 4, 30000000, 45000000, 7394600, NULL, 40, '3천만원 초과 4천5백만원 이하', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 'WTAX_TOP', 5, 45000000, 87000000, 13394600, NULL, 42, '4천5백만원 초과 8천7백만원 이하', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 'WTAX_TOP', 6, 87000000, NULL, 31034600, NULL, 45, '8천7백만원 초과', 'N', '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2025-01-01', 'MIN_WAGE', 1, NULL, NULL, 10030, NULL, NULL, '시간급', 'N', '10000001', '2024-12-20 09:00:00', '127.0.0.1'),
    ('2026-01-01', 'MIN_WAGE', 1, NULL, NULL, 10320, NULL, NULL, '시간급', 'N', '10000001', '2025-12-20 09:00:00', '127.0.0.1'),
    ('2027-01-01', 'MIN_WAGE', 1, NULL, NULL, 10700, NULL, NULL, '시간급', 'N', '10000001', '2026-12-20 09:00:00', '127.0.0.1');
