-- Demo beauty salon visits of an employee, a labourer and contractor staff, dated relative to
-- today so that the current pay period lists some: today's and those of the days before (one
-- of the month before already deducted from pay).
INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_REM, HAIR_PAY_YN, U_EMP_NO, U_DATE,
    U_IP)
SELECT V.EMP_NO, ADD_DAYS(SYS_DATE(), V.DAYS), V.SEQ_NO, V.USE_TIME, V.HAIR_KIND, V.HAIR_AMT, V.HAIR_REM, V.PAID,
       '10000001', ADD_DAYS(SYS_DATE(), V.DAYS) || ' 18:00:00', '127.0.0.1'
  FROM (SELECT '10000002' AS EMP_NO, 0 AS DAYS, 1 AS SEQ_NO, '1030' AS USE_TIME, '커트' AS HAIR_KIND,
               12000 AS HAIR_AMT, NULL AS HAIR_REM, 'N' AS PAID
        UNION ALL SELECT '10000002', 0, 2, '1500', '드라이', 5000, '행사 전', 'N'
        UNION ALL SELECT '10000003', 0, 1, '1130', '염색', 35000, NULL, 'N'
        UNION ALL SELECT '16250002', 0, 1, '0900', '커트', 10000, NULL, 'N'
        UNION ALL SELECT '17250001', 0, 1, '1400', '커트', 10000, '용역 직원', 'N'
        UNION ALL SELECT '10000001', -2, 1, '1000', '펌', 45000, NULL, 'N'
        UNION ALL SELECT '16250005', -5, 1, '1600', '커트', 0, '무료 이용권', 'N'
        UNION ALL SELECT '10000002', -40, 1, '1030', '커트', 12000, NULL, 'Y') V;
