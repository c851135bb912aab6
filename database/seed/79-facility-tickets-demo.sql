-- Demo facility tickets of the demo company, dated relative to today: the allowances of the
-- three classes, the families of two employees and a contractor staff member, an issued and a
-- pending application, and gondola tickets (printed ones with a gate passage, unprinted ones).
INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT, SN_SLED_CNT, GONDORA_CNT, WA_SLED_CNT,
    HORSE_CNT, SAUNA_CNT, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10', '직원', 10, 6, 2, 4, 6, 4, 4, 6, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('17', '용역', 4, 2, 0, 2, 2, 2, 2, 2, '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('13', '용역(곤도라)', 4, 2, 0, 2, 10, 2, 2, 2, '10000001', '2025-01-01 09:00:00', '127.0.0.1');

INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10000001', 1, '03', '한지혜', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', 2, '04', '김하늘', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', 3, '04', '김바다', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000002', 1, '03', '정수민', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('17250001', 1, '03', '윤미경', '10000001', '2025-01-01 09:00:00', '127.0.0.1');

INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT, FACI_LIFT_NUM,
    FACI_RENT_SKI, FACI_RENT_BOARD, FACI_SCHOOL, FACI_SN_SLED, FACI_GONDORA, FACI_WA_SLED, FACI_HORSE, FACI_SAUNA,
    FACI_PUBL_DATE, FACI_PUBL_NO, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10000001', ADD_DAYS(SYS_DATE(), -10), 1, '한지혜', '1', '0', NULL, '1', '0', '0', '0', '1', '0', '0', '1',
     ADD_DAYS(SYS_DATE(), -12), REPLACE(ADD_DAYS(SYS_DATE(), -12), '-', '') || '0001', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', ADD_DAYS(SYS_DATE(), -10), 2, '김하늘', '1', '0', NULL, '0', '1', '1', '0', '1', '0', '0', '0',
     ADD_DAYS(SYS_DATE(), -12), REPLACE(ADD_DAYS(SYS_DATE(), -12), '-', '') || '0001', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', SYS_DATE(), 1, '김바다', '0', '1', NULL, '0', '0', '0', '1', '0', '0', '1', '0',
     NULL, NULL, '10000001', '2025-01-01 09:00:00', '127.0.0.1');

INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER, U_EMP_NO, U_DATE, U_IP) VALUES
    ('10000001', '14' || SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), 3, 6) || '0001', REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''),
     REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), '000000000001', '10000001',
     '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', '14' || SUBSTR(REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), 3, 6) || '0002', REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''),
     REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), REPLACE(ADD_DAYS(SYS_DATE(), -5), '-', ''), '000000000002', '10000001',
     '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', '14' || SUBSTR(REPLACE(SYS_DATE(), '-', ''), 3, 6) || '0001', REPLACE(SYS_DATE(), '-', ''), NULL,
     REPLACE(SYS_DATE(), '-', ''), '000000000003', '10000001', '2025-01-01 09:00:00', '127.0.0.1'),
    ('10000001', '14' || SUBSTR(REPLACE(SYS_DATE(), '-', ''), 3, 6) || '0002', REPLACE(SYS_DATE(), '-', ''), NULL,
     REPLACE(SYS_DATE(), '-', ''), '000000000004', '10000001', '2025-01-01 09:00:00', '127.0.0.1');

INSERT INTO GATELOG2 (SERIALNO, PASSTIME, RF_CODE, UPDOWN, REASON) VALUES
    ('000000000001', ADD_DAYS(SYS_DATE(), -5) || ' 10:12:30', 'B', '1', NULL);
