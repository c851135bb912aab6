-- Demo family facility passes of the demo company, issued relative to today: two passes of one
-- employee printed once, one printed again, one issued but not printed yet.
INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10000002', ADD_DAYS(SYS_DATE(), -40), SUBSTR(ADD_DAYS(SYS_DATE(), -40), 1, 4) || '0001', 1, 2, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000002', ADD_DAYS(SYS_DATE(), -40), SUBSTR(ADD_DAYS(SYS_DATE(), -40), 1, 4) || '0002', 2, 2, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10190001', ADD_DAYS(SYS_DATE(), -5), SUBSTR(ADD_DAYS(SYS_DATE(), -5), 1, 4) || '0003', 0, 2, '10000001', '2025-01-01 09:00:00', '127.0.0.1');
