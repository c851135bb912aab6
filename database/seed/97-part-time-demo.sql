-- Demo part-time staff: four part-timers, each with a contract period paid by the hour. The
-- demo database dates the periods to the month before it is made, records their work days and
-- settles them through the part-time settlement on the day it is made (app/launcher).
INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_RESI_NO, PART_FOREIGN, PART_SEX, PART_CNTRY_IO_TYPE, PART_ZIP,
    PART_ADDR1, PART_ADDR2, PART_TEL, PART_MOBI, PART_EMAIL, PART_BANK_CODE, PART_BANK_ACCT_NO, PART_SCH_NAME,
    PART_MJR_NAME, PART_AREA, U_EMP_NO, U_DATE, U_IP) VALUES
    ('18250001', '한소라', FN_ZA010MS_03('0203154234567'), FN_ZA010MS_03(' '), 'F', 'I', '25464',
     FN_ZA010MS_03('강원특별자치도 평창군 대관령면'), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '),
     FN_ZA010MS_03('010-4412-3381'), FN_ZA010MS_03(' '), '04', FN_ZA010MS_03('123-45-112233'), '강원대학교',
     '관광경영', '평창', '10000001', '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250002', '문태호', FN_ZA010MS_03('0108093234564'), FN_ZA010MS_03(' '), 'M', 'I', '25464',
     FN_ZA010MS_03('강원특별자치도 평창군 진부면'), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '),
     FN_ZA010MS_03('010-7720-1184'), FN_ZA010MS_03(' '), '20', FN_ZA010MS_03('1002-331-445566'), '가톨릭관동대학교',
     '호텔경영', '진부', '10000001', '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250003', '서지안', FN_ZA010MS_03('0311214234560'), FN_ZA010MS_03(' '), 'F', 'I', '25465',
     FN_ZA010MS_03('강원특별자치도 강릉시 교동'), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '),
     FN_ZA010MS_03('010-2298-6650'), FN_ZA010MS_03(' '), '88', FN_ZA010MS_03('110-442-778899'), '강릉원주대학교',
     '식품영양', '강릉', '10000001', '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250004', '노윤재', FN_ZA010MS_03('9905301234565'), FN_ZA010MS_03(' '), 'M', 'I', '25464',
     FN_ZA010MS_03('강원특별자치도 평창군 대관령면'), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '),
     FN_ZA010MS_03('010-5531-0092'), FN_ZA010MS_03(' '), '04', FN_ZA010MS_03('123-45-990011'), NULL, NULL,
     '평창', '10000001', '2025-11-20 09:00:00', '127.0.0.1');

-- The periods, dated by the demo database (the dates here are placeholders).
INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, PART_ACC_DEPT_CODE, WORK_TIME_PAY,
    WORK_TRAF_PAY, WORK_SET_PAY, WORK_OTH_PAY, PAY_DATE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('18250001', '2000-01-01', '2000-01-31', '2200', '2200', 10800, 50000, 20000, 5000, '2000-02-10', '10000001',
     '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250002', '2000-01-01', '2000-01-31', '2300', '2300', 11000, 50000, NULL, NULL, '2000-02-10', '10000001',
     '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250003', '2000-01-01', '2000-01-31', '2300', '2300', 10800, NULL, 30000, NULL, '2000-02-10', '10000001',
     '2025-11-20 09:00:00', '127.0.0.1'),
    ('18250004', '2000-01-01', '2000-01-31', '2100', '2100', 12000, 50000, NULL, 10000, '2000-02-10', '10000001',
     '2025-11-20 09:00:00', '127.0.0.1');

-- The daily-worker withholding reads the day exemption and the lowest income-tax bands that
-- 97-labour-pay-demo.sql seeds for the labourers' settlement.
