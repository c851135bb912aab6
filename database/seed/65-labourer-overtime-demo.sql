-- Labourers' overtime applications in the demo company, dated back from the server's today so
-- that the overtime entry by department opens on rows: a temporary clerk of the personnel team
-- (the first department of the list) with the attendance of the last 13 days, and on every
-- second worked day of those 13 days an application of each labourer at work (09:00 to 21:00 on
-- the 09:00-18:00 shift: 3 hours less the half-hour break), the days older than a week approved
-- by the team and the personnel department.

INSERT INTO QG010MS (LAB_NO, REQU_DATE, LAB_CLAS, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_END_DATE, RESI_NO, LAB_K_NAME,
    LAB_SEX, LAB_CNTRY_IO_TYPE, MEDI_YN, NPNS_YN, EINS_YN, MEDI_RED_YN, CONT_TYPE, BANK_CODE,
    BANK_ACCT_NO, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250031', '2025-10-20', '01', '1100', '1100', '2025-11-01', NULL, FN_ZA010MS_03('9708212234562'), '윤채원', 'F', 'I',
     '0', '0', '0', '0', '2', '04', FN_ZA010MS_03('936611-48-205774'), '10000001', '2025-10-31 09:00:00', '127.0.0.1');

INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE, BANK_ACCT_NO, ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250031', '2025-11-01', 88000, 11000, '0', '04', FN_ZA010MS_03('936611-48-205774'), '1100', '1100', 'Y', '10000001', '2025-10-31 09:00:00', '127.0.0.1');

-- The clerk's attendance of the last 13 days: weekdays worked on shift '01', weekends off.
WITH RECURSIVE N (K) AS (SELECT -13 UNION ALL SELECT K + 1 FROM N WHERE K < -1),
DAYS (D, K) AS (SELECT ADD_DAYS(SYS_DATE(), K), K FROM N)
INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME, NI_TIME, TEAM_APPR_YN,
    BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, U_IP)
SELECT '16250031', DAYS.D, CASE WHEN DAY_OF_WEEK(DAYS.D) IN ('토', '일') THEN '1' ELSE '0' END, '01',
       CASE WHEN DAY_OF_WEEK(DAYS.D) IN ('토', '일') THEN NULL ELSE '0900' END,
       CASE WHEN DAY_OF_WEEK(DAYS.D) IN ('토', '일') THEN NULL ELSE '1800' END, 0, 0,
       CASE WHEN DAYS.K < -7 THEN 'Y' ELSE 'N' END, 'N', CASE WHEN DAYS.K < -7 THEN 'Y' ELSE 'N' END, 'N',
       DAYS.D || ' 09:00:00', '10000001', '10000001', DAYS.D || ' 09:00:00', '127.0.0.1'
  FROM DAYS
 WHERE DAYS.K < 0
ON CONFLICT (LAB_NO, LAB_DATE) DO NOTHING;

INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN, BON_APPR_YN,
    AFF_APPR_YN, FINA_APPR_YN, PART_APPR_YN, U_EMP_NO, U_DATE, U_IP)
SELECT G.LAB_DATE, G.LAB_NO, '0900', '2100', 2.5, 0, '행사 준비',
       CASE WHEN G.LAB_DATE < ADD_DAYS(SYS_DATE(), -7) THEN 'Y' ELSE 'N' END, 'N',
       CASE WHEN G.LAB_DATE < ADD_DAYS(SYS_DATE(), -7) THEN 'Y' ELSE 'N' END, 'N', 'N',
       '10000001', G.LAB_DATE || ' 21:30:00', '127.0.0.1'
  FROM QG100MS G
 WHERE G.WORK_KIND = '0' AND G.LAB_DATE >= ADD_DAYS(SYS_DATE(), -13) AND G.LAB_DATE < SYS_DATE()
   AND CAST(SUBSTR(G.LAB_DATE, 9, 2) AS INTEGER) % 2 = 0
ON CONFLICT (LAB_DATE, LAB_NO) DO NOTHING;
