-- Demo meal ticket requests (one issued and printed) and canteen RF cards of an employee, a
-- labourer and contractor staff.
-- The requests are dated relative to today, both in the current month (the first and today), and
-- numbered by their month as the screen numbers them (YYMM and a serial).
INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT, FOOD_DINNER_CNT,
    U_EMP_NO, U_DATE, U_IP)
SELECT SUBSTR(REPLACE(SYS_DATE(), '-', ''), 3, 4) || R.SERIAL, R.APPL_DATE, R.DEPT, R.BREAKFAST, R.LUNCH, R.DINNER,
       '10000001', R.APPL_DATE || ' 09:00:00', '127.0.0.1'
  FROM (SELECT '0001' AS SERIAL, SUBSTR(SYS_DATE(), 1, 8) || '01' AS APPL_DATE, '1100' AS DEPT,
               2 AS BREAKFAST, 3 AS LUNCH, 0 AS DINNER
        UNION ALL SELECT '0002', SYS_DATE(), '2200', 0, 10, 5) R;

INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT, U_EMP_NO, U_DATE, U_IP)
SELECT A.FOOD_NO || T.SEQ, A.FOOD_NO, A.FOOD_APPL_DATE, T.KIND, 1, '10000001', A.FOOD_APPL_DATE || ' 10:00:00',
       '127.0.0.1'
  FROM QI130MS A,
       (SELECT '001' AS SEQ, '조식' AS KIND UNION ALL SELECT '002', '조식' UNION ALL SELECT '003', '중식'
        UNION ALL SELECT '004', '중식' UNION ALL SELECT '005', '중식') T
 WHERE A.FOOD_NO = SUBSTR(REPLACE(SYS_DATE(), '-', ''), 3, 4) || '0001';

INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN, MONTCNT, DAYCNT, LUNCHBOX,
    FOOD_BGN_DATE, FOOD_REM, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10000002', 'E004015001', 'Y', 'Y', 'Y', 'N', 'N', 60, 3, 'B', '2025-01-02', NULL, '10000001', '2025-01-02 09:00:00', '127.0.0.1'),
    ('16250002', 'E004015002', 'N', 'Y', 'N', 'N', 'N', 30, 1, 'B', '2025-04-01', '현장 근무', '10000001', '2025-03-02 09:00:00', '127.0.0.1'),
    ('17250001', 'E004015003', 'Y', 'Y', 'Y', 'Y', 'N', NULL, NULL, 'B', '2025-01-02', '야간 경비', '10000001', '2025-01-02 09:00:00', '127.0.0.1');
