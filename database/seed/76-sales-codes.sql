-- Codes and demo rows of the resort's sales and member systems that the point coupons and the
-- staff-discount search read: season names (C0012), room types (DA009), member number kinds
-- (A0001), affiliates (A0026) and discount kinds (Z0006); the hotel's calendar from two weeks
-- back to two months ahead, its room rates, the outlets' discount rates, affiliate staff members
-- and their staff-discount sales of the last days.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM6, ITEM7, ITEM9) VALUES
    ('C0012', '1', '비수기', NULL, NULL, NULL),
    ('C0012', '2', '주말', NULL, NULL, NULL),
    ('C0012', '3', '성수기', NULL, NULL, NULL),
    ('DA009', '01', '스탠다드', NULL, '1', '1001'),
    ('DA009', '02', '디럭스', NULL, '2', '1001'),
    ('DA009', '03', '스위트', NULL, '3', '1001'),
    ('A0001', '10', '직원', '10', NULL, NULL),
    ('A0001', '20', '일반회원', '20', NULL, NULL),
    ('A0026', '00', '하린리조트', NULL, NULL, NULL),
    ('A0026', '01', '하린건설', NULL, NULL, NULL),
    ('A0026', '02', '하린레저', NULL, NULL, NULL),
    ('Z0006', '100', '직원우대', NULL, NULL, NULL),
    ('Z0006', '110', '계열사우대', NULL, NULL, NULL),
    ('Z0006', '200', '일반', NULL, NULL, NULL);

-- The demo hotel is the sales system's hotel outlet with a task date.
UPDATE JA010MS SET UPJANG_TYPE = '10' WHERE UPJANG_CODE = '1001';
INSERT INTO DZ010MS (UPJANG_CODE, TASK_DATE) VALUES ('1001', REPLACE(SYS_DATE(), '-', ''));

INSERT INTO JB010MS (UPJANG_CODE, MENU_CODE, MENU_NAME, UNIT_AMT, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, MENU_ITEM5) VALUES
    ('1001', 'R101', '스탠다드 비수기', 90000, '1', '109', '01', '1', '1'),
    ('1001', 'R102', '디럭스 비수기', 120000, '1', '109', '02', '1', '1'),
    ('1001', 'R103', '스위트 비수기', 200000, '1', '109', '03', '1', '1'),
    ('1001', 'R201', '스탠다드 주말', 110000, '2', '109', '01', '1', '1'),
    ('1001', 'R202', '디럭스 주말', 150000, '2', '109', '02', '1', '1'),
    ('1001', 'R203', '스위트 주말', 250000, '2', '109', '03', '1', '1');

-- Weekends ('2') and weekdays ('1') of the hotel around today.
INSERT INTO CX011MS (UPJANG_CODE, USE_DATE, SEASON_CODE)
WITH RECURSIVE D(N) AS (SELECT -14 UNION ALL SELECT N + 1 FROM D WHERE N < 60)
SELECT '1001', REPLACE(ADD_DAYS(SYS_DATE(), N), '-', ''),
       CASE WHEN DAY_OF_WEEK(ADD_DAYS(SYS_DATE(), N)) IN ('토', '일') THEN '2' ELSE '1' END
  FROM D;

INSERT INTO JC020MS (UPJANG_CODE, GUEST_TYPE, DC_RATE) VALUES
    ('4001', '100', 10), ('4001', '200', 0), ('5038', '100', 10), ('5038', '110', 5), ('3001', '100', 20);

-- Staff members of the affiliates ("10" numbers ending in the affiliate's code) and one of the
-- company itself; a general member.
INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, ID_NO, MOBILE_TEL, USE_DATE_FROM, USE_DATE_TO, GUEST_TYPE, U_EMP_NO, U_IP) VALUES
    ('1000000100', '관리자', FN_ZA010MS_03('8901211277959'), FN_ZA010MS_03('010-9750-4436'), '20240101', '20991231', '100', '10000001', '127.0.0.1'),
    ('1090000101', '최건설', FN_ZA010MS_03('8505051234567'), FN_ZA010MS_03('010-1234-0101'), '20240101', '20991231', '110', '10000001', '127.0.0.1'),
    ('1090000102', '윤레저', FN_ZA010MS_03('9102022345678'), FN_ZA010MS_03('010-1234-0201'), '20240101', '20991231', '110', '10000001', '127.0.0.1'),
    ('1090000301', '강퇴사', FN_ZA010MS_03('8803033456789'), FN_ZA010MS_03('010-1234-0301'), '20240101', '20240630', '110', '10000001', '127.0.0.1'),
    ('2000000101', '일반회원', FN_ZA010MS_03('7707074567890'), FN_ZA010MS_03('010-1234-7777'), '20240101', '20991231', '200', '10000001', '127.0.0.1');

INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, DC_RATE, UNIT_AMT, SALE_QTY, DC_AMT, SALE_AMT, ACCEPT_MEMBER_NO, MEMBER_ADD_NO) VALUES
    (REPLACE(ADD_DAYS(SYS_DATE(), -2), '-', ''), '3001', 20, 35000, 2, 14000, 56000, '9099999800', '1090000101'),
    (REPLACE(SYS_DATE(), '-', ''), '3002', 20, 6000, 3, 3600, 14400, '9099999800', '1090000101'),
    (REPLACE(SYS_DATE(), '-', ''), '4001', 10, 40000, 1, 4000, 36000, '9099999800', '1090000101');
INSERT INTO JC030ST (SALE_DATE, UPJANG_CODE, DC_RATE, UNIT_AMT, SALE_QTY, DC_AMT, SALE_AMT, ACCEPT_MEMBER_NO, MEMBER_ADD_NO) VALUES
    (REPLACE(SYS_DATE(), '-', ''), '3001', 20, 15000, 1, 3000, 12000, '9099999800', '1090000101'),
    (REPLACE(SYS_DATE(), '-', ''), '3001', 100, 15000, 1, 15000, 0, '9099999800', '1090000101');
