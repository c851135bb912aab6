-- Figures of the law the year-end run reads beside the seeded ones (QH027MS), with the schema so
-- that every database has them:
--   HOUS_OLD    the interest caps (LIMIT_AMT) of the long-term mortgages taken before 2015, one
--               row per declared kind: 1 to 3 taken up to 2011 (6M, 10M, 15M), 4 taken from 2012
--               at a fixed rate or amortizing (15M), 5 the other loans taken from 2012 (5M);
--   VENT_SHARE  the share (RATE) of a venture investment that is deducted: 1 the investment funds
--               (10 %), 2 to 4 the direct investments above 50M, from 30M to 50M and up to 30M
--               (30 %, 70 %, 100 %);
--   DON_CARRY   the years (LIMIT_AMT) a donation beyond the year's cap is carried over (10);
--   DON_ESOP    the share of the income (RATE) within which the employee-ownership donations
--               count (30 %);
--   HOUS_CRD    the credit (RATE) on the interest of the housing loans of 1995 to 1997 (30 %);
--   CARD_INCR   the share (RATE) of last year's card spending above which the year's spending
--               increase counts for the bonus (105 %);
--   ACCT_CAP    the yearly caps (LIMIT_AMT) of the savings accounts beside the pension pool: 1 the
--               personal pension savings (1.8M), 2 the long-term collective investment savings (6M),
--               3 their young people's kind (6M).
-- All but the carry-over years and the card's share no source confirms yet: UNCONF_YN 'Y'.
INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN,
    U_EMP_NO, U_DATE, U_IP) VALUES
    ('2020-01-01', 'HOUS_OLD', 1, NULL, NULL, NULL, 6000000, NULL, '2011년 이전 차입분 600만원 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'HOUS_OLD', 2, NULL, NULL, NULL, 10000000, NULL, '2011년 이전 차입분 1,000만원 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'HOUS_OLD', 3, NULL, NULL, NULL, 15000000, NULL, '2011년 이전 차입분 1,500만원 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'HOUS_OLD', 4, NULL, NULL, NULL, 15000000, NULL, '2012년 이후 차입분 고정금리비거치상환대출', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'HOUS_OLD', 5, NULL, NULL, NULL, 5000000, NULL, '2012년 이후 차입분 기타대출', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'VENT_SHARE', 1, NULL, NULL, NULL, NULL, 10, '벤처투자 공제율: 투자조합 출자', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'VENT_SHARE', 2, NULL, NULL, NULL, NULL, 30, '벤처투자 공제율: 5천만원 초과분', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'VENT_SHARE', 3, NULL, NULL, NULL, NULL, 70, '벤처투자 공제율: 3천만원 초과 5천만원 이하분', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'VENT_SHARE', 4, NULL, NULL, NULL, NULL, 100, '벤처투자 공제율: 3천만원 이하분', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'DON_CARRY', 1, NULL, NULL, NULL, 10, NULL, '기부금 이월공제 기간(년)', 'N', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'DON_ESOP', 1, NULL, NULL, NULL, NULL, 30, '우리사주조합 기부금 한도: 근로소득금액의 %', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'HOUS_CRD', 1, NULL, NULL, NULL, NULL, 30, '주택자금차입금이자 세액공제: 이자 상환액의 %', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'CARD_INCR', 1, NULL, NULL, NULL, NULL, 105, '소비증가분: 전년 사용액의 % 초과분', 'N', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ACCT_CAP', 1, NULL, NULL, NULL, 1800000, NULL, '개인연금저축 납입 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ACCT_CAP', 2, NULL, NULL, NULL, 6000000, NULL, '장기집합투자증권저축 납입 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1'),
    ('2020-01-01', 'ACCT_CAP', 3, NULL, NULL, NULL, 6000000, NULL, '청년형 장기집합투자증권저축 납입 한도', 'Y', '10000001', '2019-12-20 09:00:00', '127.0.0.1');
