-- The card deduction limits of 2020 to 2022 as the law sets them (94-statutory-figures.sql kept
-- them approximately): the basic limit up to 70,000,000 of total pay is also held to 20 % of the
-- pay (RATE of row 1), and each additional category (traditional markets, public transit, books
-- and shows) is capped at 1,000,000 on its own (row 6), within the sum of rows 4 and 5.
UPDATE QH027MS SET RATE = 20, PARM_REM = '기본한도 (총급여 7천만원 이하): 한도와 총급여의 20% 중 적은 금액'
 WHERE PARM_CODE = 'ECRD_LIM' AND SEQ_NO = 1 AND FROM_DATE IN ('2020-01-01', '2021-01-01', '2022-01-01');
UPDATE QH027MS SET UNCONF_YN = 'N'
 WHERE PARM_CODE = 'ECRD_LIM' AND FROM_DATE IN ('2020-01-01', '2021-01-01', '2022-01-01');
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2020-01-01', 'ECRD_LIM', 6, NULL, NULL, NULL, 1000000, NULL, '추가한도: 항목별 한도', 'N', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 6, NULL, NULL, NULL, 1000000, NULL, '추가한도: 항목별 한도', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'ECRD_LIM', 6, NULL, NULL, NULL, 1000000, NULL, '추가한도: 항목별 한도', 'N', '10000001', '2021-12-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE, PARM_CODE, SEQ_NO) DO NOTHING;
