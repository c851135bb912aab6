-- A demo lift labourer, insured for health, pension and employment, who leaves in the labourer
-- month the insurance settlement at leaving opens on: the demo activity dates his leaving, insurance
-- loss and last weeks of attendance relative to the day the database is made and settles his pay,
-- so that the settlement screens list him with the year's pay results. The settlement computes the
-- year before at that year's employment-insurance rate: the period of 2025 (0.9 %) before the
-- demo's 2026 one.

INSERT INTO QG010MS (LAB_NO, REQU_DATE, LAB_CLAS, WORK_GRAD, DEPT_CODE, WORK_AREA, EDUC_DATE, EDUC_TERM, LAB_BGN_DATE,
    LAB_END_DATE, RESI_NO, LAB_K_NAME, LAB_SEX, LAB_CNTRY_IO_TYPE, LAB_MOBI, LAB_ZIP, LAB_ADDR1, RLF_YN, LAB_OBS_YN,
    INSU_IN_DATE, NPNS_IN_DATE, EINS_IN_DATE, MEDI_YN, NPNS_YN, EINS_YN, MEDI_RED_YN, CONT_TYPE, BANK_CODE,
    BANK_ACCT_NO, LAB_SCH_CODE, LAB_RET_CODE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250025', '2025-10-16', '01', 'B1', '2100', '2100', '2025-10-16', 3, '2025-11-01', NULL,
     FN_ZA010MS_03('9108231234560'), '윤태호', 'M', 'I', FN_ZA010MS_03('010-4418-2675'), '25464',
     FN_ZA010MS_10('강원특별자치도 평창군 대관령면'), 'N', 'N', '2025-11-01', '2025-11-01', '2025-11-01', '0', '0', '0',
     '0', '0', '11', FN_ZA010MS_03('302-7745-0918-61'), '03', '01', '10000001', '2025-10-31 09:00:00', '127.0.0.1')
ON CONFLICT (LAB_NO) DO NOTHING;

INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ANNU_GRAD, MEDI_GRAD, BANK_CODE, BANK_ACCT_NO,
    ACCT_DEPT,
    AFF_DEPT, ADD_AMOU_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250025', '2025-11-01', 90000, 11250, '0', '2', '2', '11', FN_ZA010MS_03('302-7745-0918-61'), '2100', '2100', 'Y', '10000001', '2025-10-31 09:00:00',
     '127.0.0.1')
ON CONFLICT (LAB_NO, STAN_DATE) DO NOTHING;

INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE, U_EMP_NO, U_DATE, U_IP)
VALUES ('2025-01-01', '2025-12-31', 0.9, '10000001', '2024-12-20 09:00:00', '127.0.0.1')
ON CONFLICT (FROM_DATE) DO NOTHING;
