-- The statutory figures of every date from 2020-01-01 to 2027-12-31 that the earlier figure files
-- leave out (docs/operations.md lists what each year has and what an installation loads itself):
-- the income-tax periods of 2021 and of the simplified table of 2024-03-01, the 45 % bracket of
-- 2021 and 2022, the card figures of 2020 to 2022, the daily exemption in every period, the
-- employment-insurance rates by period and the pension and health figures by month. A figure no source confirms, or one the tables can hold only approximately, carries
-- UNCONF_YN 'Y'. The simplified tables before 2026-03-01 are not here: no source gives their rows.

-- The periods: 2020 (the brackets without 45 %), 2021-2022 (with it), 2023 to the day before the
-- simplified table of 2024-03-01, that table's period (its child amounts from a secondary source
-- only), and the period of 2026-03-01. EXCE_DAIL is the daily exemption of day labourers (150,000
-- since 2019); the company's union-dues rate (LABO_RATE) is the demo's, 94-union-dues-demo.sql.
UPDATE QH020MS SET TODA_DATE = '2020-12-31' WHERE FROM_DATE = '2020-01-01';
UPDATE QH020MS SET TODA_DATE = '2024-02-29' WHERE FROM_DATE = '2023-01-01';
INSERT INTO QH020MS (FROM_DATE, TODA_DATE, PENS_LIMI, EDUC_KIDR, EDUC_GRAD, EDUC_UNVE, MEDI_RATE, MEDI_LIMI,
    INSU_LIMI, HOUS_LIMI, INSU_RATE, SPCO_RATE, ASCO_RATE, CRED_BASI, CRED_CRED, CRED_DEBI, CRED_LIMI, CRED_RATE,
    RESD_RATE, U_EMP_NO, U_DATE, U_IP)
SELECT '2021-01-01', '2022-12-31', PENS_LIMI, EDUC_KIDR, EDUC_GRAD, EDUC_UNVE, MEDI_RATE, MEDI_LIMI, INSU_LIMI,
       HOUS_LIMI, INSU_RATE, SPCO_RATE, ASCO_RATE, CRED_BASI, CRED_CRED, CRED_DEBI, CRED_LIMI, CRED_RATE, RESD_RATE,
       '10000001', '2020-12-20 09:00:00', '127.0.0.1'
  FROM QH020MS WHERE FROM_DATE = '2020-01-01'
ON CONFLICT (FROM_DATE) DO NOTHING;
INSERT INTO QH020MS (FROM_DATE, TODA_DATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD, UNCONF_YN, U_EMP_NO,
    U_DATE, U_IP)
VALUES ('2024-03-01', '2026-02-28', 10, 12500, 29160, 25000, 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE) DO NOTHING;
UPDATE QH020MS SET EXCE_DAIL = 150000 WHERE EXCE_DAIL IS NULL;
UPDATE QH020MS SET UNCONF_YN = 'N' WHERE UNCONF_YN IS NULL;

-- 2021's tables: the earned-income deduction, the credit and the service-years deduction as in
-- 2020, the basic rates with the 45 % bracket above 1,000,000,000 (also for retirements).
INSERT INTO QH021MS (FROM_DATE, Y_SALA_FROM, Y_SALA_TO, PENS_BASI, ADD_PENS, TAX_RATE, U_EMP_NO, U_DATE, U_IP)
SELECT '2021-01-01', Y_SALA_FROM, Y_SALA_TO, PENS_BASI, ADD_PENS, TAX_RATE, U_EMP_NO, '2020-12-20 09:00:00', U_IP
  FROM QH021MS WHERE FROM_DATE = '2020-01-01'
ON CONFLICT (FROM_DATE, Y_SALA_FROM, Y_SALA_TO) DO NOTHING;
INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, PENS_BASI, ADD_PENS, TAX_RATE, U_EMP_NO, U_DATE, U_IP)
SELECT '2021-01-01', TAX_CALC_FROM, TAX_CALC_TO, PENS_BASI, ADD_PENS, TAX_RATE, U_EMP_NO, '2020-12-20 09:00:00', U_IP
  FROM QH023MS WHERE FROM_DATE = '2020-01-01'
ON CONFLICT (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO) DO NOTHING;
INSERT INTO QH024MS (FROM_DATE, WORK_YEAR_FROM, WORK_YEAR_TO, PENS_BASI, ADD_PENS, EXCE_YEAR, U_EMP_NO, U_DATE, U_IP)
SELECT '2021-01-01', WORK_YEAR_FROM, WORK_YEAR_TO, PENS_BASI, ADD_PENS, EXCE_YEAR, U_EMP_NO, '2020-12-20 09:00:00',
       U_IP
  FROM QH024MS WHERE FROM_DATE = '2020-01-01'
ON CONFLICT (FROM_DATE, WORK_YEAR_FROM, WORK_YEAR_TO) DO NOTHING;
INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU, U_EMP_NO, U_DATE, U_IP) VALUES
    ('2021-01-01', 0, 12000000, 6, 0, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 12000000, 46000000, 15, 1080000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 46000000, 88000000, 24, 5220000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 88000000, 150000000, 35, 14900000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 150000000, 300000000, 38, 19400000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 300000000, 500000000, 40, 25400000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 500000000, 1000000000, 42, 35400000, '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 1000000000, 999999999999999, 45, 65400000, '10000001', '2020-12-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO) DO NOTHING;
INSERT INTO QH025MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU, U_EMP_NO, U_DATE, U_IP)
SELECT FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU, U_EMP_NO, U_DATE, U_IP FROM QH022MS
 WHERE FROM_DATE = '2021-01-01'
ON CONFLICT (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO) DO NOTHING;

-- The employment insurance of the employee by period: 0.8 % until 2022-06-30, 0.9 % after.
INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('2020-01-01', '2022-06-30', 0.8, '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2022-07-01', '2024-12-31', 0.9, '10000001', '2022-06-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE) DO NOTHING;

INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    -- The card deduction of 2020: the basic rates; the temporary rates of March to July 2020
    -- (March: credit 30 %, debit, cash and culture 60 %, market and transit 80 %; April to July:
    -- all 80 %) have no month split in the declaration, hence the flag.
    ('2020-01-01', 'CARD', 1, NULL, NULL, NULL, NULL, 25, '최저사용금액: 총급여의 %', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 2, NULL, NULL, NULL, NULL, 15, '신용카드 (3~7월 한시 공제율 미반영)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 3, NULL, NULL, NULL, NULL, 30, '직불카드 (3~7월 한시 공제율 미반영)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 4, NULL, NULL, NULL, NULL, 30, '현금영수증 (3~7월 한시 공제율 미반영)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 5, NULL, 70000000, NULL, NULL, 30, '도서공연 1~3월 (총급여 7천만원 이하)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 6, NULL, 70000000, NULL, NULL, 30, '도서공연 4~12월 (총급여 7천만원 이하)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 7, NULL, NULL, NULL, NULL, 40, '전통시장 1~3월', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 8, NULL, NULL, NULL, NULL, 40, '전통시장 4~12월', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 9, NULL, NULL, NULL, NULL, 40, '대중교통 1~3월', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD', 10, NULL, NULL, NULL, NULL, 40, '대중교통 4~12월', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    -- 2021: the basic rates and the spending-increase bonus, 10 % of the spending above 105 % of
    -- 2020's, within 1,000,000.
    ('2021-01-01', 'CARD', 1, NULL, NULL, NULL, NULL, 25, '최저사용금액: 총급여의 %', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 2, NULL, NULL, NULL, NULL, 15, '신용카드', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 3, NULL, NULL, NULL, NULL, 30, '직불카드', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 4, NULL, NULL, NULL, NULL, 30, '현금영수증', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 5, NULL, 70000000, NULL, NULL, 30, '도서공연 1~3월 (총급여 7천만원 이하)', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 6, NULL, 70000000, NULL, NULL, 30, '도서공연 4~12월 (총급여 7천만원 이하)', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 7, NULL, NULL, NULL, NULL, 40, '전통시장 1~3월', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 8, NULL, NULL, NULL, NULL, 40, '전통시장 4~12월', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 9, NULL, NULL, NULL, NULL, 40, '대중교통 1~3월', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 10, NULL, NULL, NULL, NULL, 40, '대중교통 4~12월', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'CARD', 11, NULL, NULL, NULL, 1000000, 10, '소비증가분: 전년 사용액의 105% 초과분의 10%', 'N', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    -- 2022: transit 80 % from July has no month split in the declaration (the basic 40 % is
    -- applied), and the increase bonus of 20 % is applied to the total only, hence the flag.
    ('2022-01-01', 'CARD', 1, NULL, NULL, NULL, NULL, 25, '최저사용금액: 총급여의 %', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 2, NULL, NULL, NULL, NULL, 15, '신용카드', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 3, NULL, NULL, NULL, NULL, 30, '직불카드', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 4, NULL, NULL, NULL, NULL, 30, '현금영수증', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 5, NULL, 70000000, NULL, NULL, 30, '도서공연 1~3월 (총급여 7천만원 이하)', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 6, NULL, 70000000, NULL, NULL, 30, '도서공연 4~12월 (총급여 7천만원 이하)', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 7, NULL, NULL, NULL, NULL, 40, '전통시장 1~3월', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 8, NULL, NULL, NULL, NULL, 40, '전통시장 4~12월', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 9, NULL, NULL, NULL, NULL, 40, '대중교통 1~6월', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 10, NULL, NULL, NULL, NULL, 40, '대중교통 (7~12월 80% 미반영)', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    ('2022-01-01', 'CARD', 11, NULL, NULL, NULL, 1000000, 20, '소비증가분: 전년 사용액의 105% 초과분의 20% (전통시장 별도분 미반영)', 'Y', '10000001', '2021-12-20 09:00:00', '127.0.0.1'),
    -- The card limits of 2020 to 2022: the basic limit by total pay (2020: the lower of 3,300,000
    -- and 20 % of the pay, kept as 3,300,000), the additional limits of 1,000,000 for each of
    -- market, transit and culture kept as their sum; hence the flag.
    ('2020-01-01', 'ECRD_LIM', 1, NULL, 70000000, NULL, 3300000, NULL, '기본한도 (총급여 7천만원 이하, 총급여 20% 이내)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ECRD_LIM', 2, 70000000, 120000000, NULL, 2800000, NULL, '기본한도 (7천만원 초과 1억2천만원 이하)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ECRD_LIM', 3, 120000000, NULL, NULL, 2300000, NULL, '기본한도 (1억2천만원 초과)', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ECRD_LIM', 4, NULL, 70000000, NULL, 3000000, NULL, '추가한도: 전통시장, 대중교통, 도서공연 각 1백만원', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ECRD_LIM', 5, 70000000, NULL, NULL, 2000000, NULL, '추가한도: 전통시장, 대중교통 각 1백만원', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 1, NULL, 70000000, NULL, 3000000, NULL, '기본한도 (총급여 7천만원 이하, 총급여 20% 이내)', 'Y', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 2, 70000000, 120000000, NULL, 2500000, NULL, '기본한도 (7천만원 초과 1억2천만원 이하)', 'Y', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 3, 120000000, NULL, NULL, 2000000, NULL, '기본한도 (1억2천만원 초과)', 'Y', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 4, NULL, 70000000, NULL, 3000000, NULL, '추가한도: 전통시장, 대중교통, 도서공연 각 1백만원', 'Y', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    ('2021-01-01', 'ECRD_LIM', 5, 70000000, NULL, NULL, 2000000, NULL, '추가한도: 전통시장, 대중교통 각 1백만원', 'Y', '10000001', '2020-12-20 09:00:00', '127.0.0.1'),
    -- The withholding tiers above the simplified table's top row in the period of 2024-03-01:
    -- the constants of the 2026 table; whether they held before it no source says.
    ('2024-03-01', 'WTAX_TOP', 1, 10000000, 14000000, 25000, NULL, 34.3, '1천만원 초과 1천4백만원 이하', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    ('2024-03-01', 'WTAX_TOP', 2, 14000000, 28000000, 1397000, NULL, 37.24, '1천4백만원 초과 2천8백만원 이하', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    ('2024-03-01', 'WTAX_TOP', 3, 28000000, 30000000, 6610600, NULL, 39.2, '2천8백만원 초과 3천만원 이하', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    ('2024-03-01', 'WTAX_TOP', 4, 30000000, 45000000, 7394600, NULL, 40, '3천만원 초과 4천5백만원 이하', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    ('2024-03-01', 'WTAX_TOP', 5, 45000000, 87000000, 13394600, NULL, 42, '4천5백만원 초과 8천7백만원 이하', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    ('2024-03-01', 'WTAX_TOP', 6, 87000000, NULL, 31034600, NULL, 45, '8천7백만원 초과', 'Y', '10000001', '2024-02-29 09:00:00', '127.0.0.1'),
    -- The national pension: the employee's rate (1 January) and the floor and cap of the
    -- standard monthly income (1 July), for reference on the figure list; the pay run takes the
    -- premiums on file.
    ('2020-01-01', 'PENS_RATE', 1, NULL, NULL, NULL, NULL, 4.5, '국민연금 근로자 부담률', 'N', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2026-01-01', 'PENS_RATE', 1, NULL, NULL, NULL, NULL, 4.75, '국민연금 근로자 부담률', 'N', '10000001', '2025-12-20 09:00:00', '127.0.0.1'),
    ('2027-01-01', 'PENS_RATE', 1, NULL, NULL, NULL, NULL, 5.0, '국민연금 근로자 부담률', 'N', '10000001', '2026-12-20 09:00:00', '127.0.0.1'),
    ('2019-07-01', 'PENS_BASE', 1, 310000, 4860000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'Y', '10000001', '2019-06-20 09:00:00', '127.0.0.1'),
    ('2020-07-01', 'PENS_BASE', 1, 320000, 5030000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'Y', '10000001', '2020-06-20 09:00:00', '127.0.0.1'),
    ('2021-07-01', 'PENS_BASE', 1, 330000, 5240000, NULL, NULL, NULL, '기준소득월액 하한(미확인), 상한', 'Y', '10000001', '2021-06-20 09:00:00', '127.0.0.1'),
    ('2022-07-01', 'PENS_BASE', 1, 350000, 5530000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'N', '10000001', '2022-06-20 09:00:00', '127.0.0.1'),
    ('2023-07-01', 'PENS_BASE', 1, 370000, 5900000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'N', '10000001', '2023-06-20 09:00:00', '127.0.0.1'),
    ('2024-07-01', 'PENS_BASE', 1, 390000, 6170000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'N', '10000001', '2024-06-20 09:00:00', '127.0.0.1'),
    ('2025-07-01', 'PENS_BASE', 1, 400000, 6370000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'N', '10000001', '2025-06-20 09:00:00', '127.0.0.1'),
    ('2026-07-01', 'PENS_BASE', 1, 410000, 6590000, NULL, NULL, NULL, '기준소득월액 하한, 상한', 'N', '10000001', '2026-06-20 09:00:00', '127.0.0.1'),
    -- The bounds of the employee's monthly health premium; those of other years no source gives.
    ('2026-01-01', 'HINS_LIM', 1, 10080, 4591740, NULL, NULL, NULL, '건강보험료 근로자 월 하한, 상한', 'N', '10000001', '2025-12-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE, PARM_CODE, SEQ_NO) DO NOTHING;

-- 2022's card limits are 2021's.
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP)
SELECT '2022-01-01', PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN, U_EMP_NO,
       '2021-12-20 09:00:00', U_IP
  FROM QH027MS WHERE FROM_DATE = '2021-01-01' AND PARM_CODE = 'ECRD_LIM'
ON CONFLICT (FROM_DATE, PARM_CODE, SEQ_NO) DO NOTHING;
