-- Demo holiday points and coupons of the demo company, dated relative to today so that the point
-- reports' default periods show them: conversions of three employees, a room coupon, a facility
-- coupon (golf range and 벨로나), a food-and-beverage use and a cancelled facility coupon.
INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, POINT_AMT,
    REMARKS, U_EMP_NO, U_DATE, U_IP) VALUES
    (1, '10000001', SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -60), '-', ''), 1, 6), REPLACE(ADD_DAYS(SYS_DATE(), -60), '-', ''),
     'T', 3, 120000, 360000, NULL, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    (1, '10000002', SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -60), '-', ''), 1, 6), REPLACE(ADD_DAYS(SYS_DATE(), -60), '-', ''),
     'T', 2, 90000, 180000, NULL, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    (2, '10190001', SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -30), '-', ''), 1, 6), REPLACE(ADD_DAYS(SYS_DATE(), -30), '-', ''),
     'P', 1.5, 60000, 90000, NULL, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    (3, '10000002', SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -20), '-', ''), 1, 6), REPLACE(ADD_DAYS(SYS_DATE(), -20), '-', ''),
     'R', -0.5, 90000, -45000, NULL, '10000001', '2025-01-01 09:00:00', '127.0.0.1');

INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE, MENU_ITEM1, MENU_ITEM3,
    NIGHTS, USE_QTY, DANGA_AMT, USE_AMT, DC_RATE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('2025H 0001', 1, '10000001', REPLACE(ADD_DAYS(SYS_DATE(), -40), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -35), '-', ''),
     '1001', 'D1001', '2', '02', 1, 1, 150000, 150000, 0, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('2025F 0001', 1, '10000001', REPLACE(ADD_DAYS(SYS_DATE(), -25), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -25), '-', ''),
     '5038', 'G001', '1', '1', 0, 2, 18000, 36000, 10, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('2025F 0001', 2, '10000001', REPLACE(ADD_DAYS(SYS_DATE(), -25), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -25), '-', ''),
     '5073', 'V001', '1', '1', 0, 1, 30000, 30000, 0, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('2025S 0001', 1, '10000002', REPLACE(ADD_DAYS(SYS_DATE(), -10), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -10), '-', ''),
     '3001', '00000000', '1', '1', 0, 2, 15000, 30000, 0, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('2025F 0002', 1, '10190001', REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''),
     '4001', 'S001', '1', '1', 0, 1, 40000, 40000, 0, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('2025F 0002', 2, '10190001', REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''),
     '4001', 'S001', '1', '1', 0, -1, 40000, -40000, 0, '10000001', '2025-01-01 09:00:00', '127.0.0.1');

